// Figures of the web build (run by hand; prints them, asserts nothing):
//   node tests/web/measure.mjs [RUNS]
// - download size of the program's script, WebAssembly and content, raw and gzipped;
// - time from navigation to the first drawn title screen, over loopback, fresh profile each run;
// - frames per second in level 1 with the CPU slowed four times (DevTools throttling);
// - the headless playthrough of every level: the web build under node against the desktop build.
// Medians of RUNS runs (default 5).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { command, launch, newProfile, openGame, repo, serve, site } from './browser.mjs';

const runs = Number(process.argv[2] ?? 5);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const kb = (n) => `${(n / 1024).toFixed(0)} KiB`;
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

console.log('download sizes (raw / gzip):');
for (const name of ['perch.js', 'perch.wasm', 'perch.data']) {
  const raw = fs.statSync(path.join(site, name)).size;
  const gz = fs.statSync(path.join(site, name + '.gz')).size;
  console.log(`  ${name.padEnd(11)} ${kb(raw).padStart(9)} / ${kb(gz).padStart(9)}`);
}

/** Frames per second in level 1 at 4x CPU throttling, and the page's own script time (the game's
 *  WebAssembly and its JavaScript) per frame, over five seconds. */
async function levelFrames(page) {
  await command(page, 'press Play');
  await page.waitForFunction(() => JSON.parse(window.perch.command('dump 1')).activeInTree, { timeout: 20000 });
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  const scriptSeconds = async () => (await cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'ScriptDuration').value;
  const before = await scriptSeconds();
  const frames = await page.evaluate(() => new Promise((done) => {
    let n = 0;
    const start = performance.now();
    const count = (now) => {
      ++n;
      if (now - start < 5000) requestAnimationFrame(count);
      else done({ n, seconds: (now - start) / 1000 });
    };
    requestAnimationFrame(count);
  }));
  const script = (await scriptSeconds()) - before;
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  return { fps: frames.n / frames.seconds, scriptMs: (1000 * script) / frames.n };
}

const server = await serve();
const titles = [];
const level = { 1: [], 3: [] };
for (let i = 0; i < runs; ++i) {
  const profile = newProfile();
  const browser = await launch(profile);
  try {
    for (const dpr of [3, 1]) {
      const page = await openGame(browser, server.url, { ...phone, deviceScaleFactor: dpr });
      if (dpr === 3) titles.push(await page.evaluate(() => window.perch.titleShownAt));  // ms since navigation
      level[dpr].push(await levelFrames(page));
      await page.close();
    }
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}
await server.close();
console.log(`navigation to the title screen (fresh profile, 390x844 at 3 pixels per point): ${median(titles).toFixed(0)} ms (median of ${runs}; ${titles.map((t) => t.toFixed(0)).join(', ')})`);
for (const dpr of [3, 1]) {
  const fps = level[dpr].map((r) => r.fps);
  const ms = level[dpr].map((r) => r.scriptMs);
  console.log(`level 1 at 4x CPU throttling, 390x844 at ${dpr} pixel(s) per point: ${median(fps).toFixed(1)} frames/s ` +
              `(${fps.map((f) => f.toFixed(1)).join(', ')}); the page's scripts ${median(ms).toFixed(1)} ms a frame`);
}

const native = path.join(repo, 'build/perch');
if (fs.existsSync(native)) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'perch-measure-'));
  const script = path.join(work, 'playthrough.script');
  fs.writeFileSync(script, execFileSync(native, ['levels', 'script'], { encoding: 'utf8', maxBuffer: 1 << 26 }));
  const time = (cmd, args) => {
    const samples = [];
    for (let i = 0; i < runs; ++i) {
      const folder = path.join(work, `save-${i}`);
      const t0 = process.hrtime.bigint();
      execFileSync(cmd, [...args, script, '--save-dir', folder], { stdio: 'ignore', maxBuffer: 1 << 28 });
      samples.push(Number(process.hrtime.bigint() - t0) / 1e9);
      fs.rmSync(folder, { recursive: true, force: true });
    }
    return median(samples);
  };
  const desktop = time(native, ['script']);
  const web = time(process.execPath, [path.join(repo, 'build-web/perch-node.js'), 'script']);
  console.log(`playthrough of 300 levels: desktop ${desktop.toFixed(2)} s, web under node ${web.toFixed(2)} s (${(web / desktop).toFixed(2)}x)`);
  fs.rmSync(work, { recursive: true, force: true });
}
