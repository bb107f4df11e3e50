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

const server = await serve();
const titles = [];
const fps = [];
for (let i = 0; i < runs; ++i) {
  const profile = newProfile();
  const browser = await launch(profile);
  try {
    const page = await openGame(browser, server.url, phone);
    titles.push(await page.evaluate(() => window.perch.titleShownAt));  // ms since navigation
    await command(page, 'press Play');
    await page.waitForFunction(() => JSON.parse(window.perch.command('dump 1')).activeInTree, { timeout: 20000 });
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    fps.push(await page.evaluate(() => new Promise((done) => {
      let frames = 0;
      const start = performance.now();
      const count = (now) => {
        ++frames;
        if (now - start < 5000) requestAnimationFrame(count);
        else done((frames * 1000) / (now - start));
      };
      requestAnimationFrame(count);
    })));
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}
await server.close();
console.log(`navigation to the title screen: ${median(titles).toFixed(0)} ms (median of ${runs}; ${titles.map((t) => t.toFixed(0)).join(', ')})`);
console.log(`level 1 at 4x CPU throttling, 390x844 at 3 pixels per point: ${median(fps).toFixed(1)} frames/s (${fps.map((f) => f.toFixed(1)).join(', ')})`);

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
