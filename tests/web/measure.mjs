// Figures of the web build (run by hand; prints them, asserts nothing):
//   node tests/web/measure.mjs [RUNS]
// - bytes on the wire (as sent, compressed) to the first playable level, and every file of the
//   game; each file's size raw, gzip and brotli;
// - time from navigation to the title on DevTools' "Fast 3G", a first visit (fresh profile)
//   and a second (the service worker's cache);
// - frames per second during a flight in level 1 at 1, 2 and 3 pixels per point, through the
//   2D canvas (the default) and through WebGL, on a 390 x 844 phone;
// - frames put on the canvas a second in a level waiting for the player and on a still title;
// - the browser's installability check;
// - with PERCH_MEASURE_PLAYTHROUGH=1, the headless playthrough of every level: the web build under
//   node against the desktop build.
// Medians of RUNS runs (default 3).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { command, dump, launch, newProfile, openGame, repo, serve, site } from './browser.mjs';

const runs = Number(process.argv[2] ?? 3);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const kb = (n) => `${(n / 1024).toFixed(0)} KiB`;
const list = (xs, digits = 0) => xs.map((x) => x.toFixed(digits)).join(', ');
const phone = { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
// DevTools' "Fast 3G": 1.6 Mbit/s down, 750 kbit/s up, each at 90 %, and 562.5 ms of latency.
const fast3g = { offline: false, latency: 562.5, downloadThroughput: (1.6e6 / 8) * 0.9, uploadThroughput: (750e3 / 8) * 0.9 };

console.log('files (raw / gzip / brotli):');
for (const name of fs.readdirSync(site).filter((n) => fs.existsSync(path.join(site, n + '.gz'))).sort()) {
  const size = (ext) => fs.statSync(path.join(site, name + ext)).size;
  console.log(`  ${name.padEnd(32)} ${kb(size('')).padStart(9)} / ${kb(size('.gz')).padStart(9)} / ${kb(size('.br')).padStart(9)}`);
}

async function untilLevel(page) {
  await page.waitForFunction(() => { try { return JSON.parse(window.perch.command('dump 1')).activeInTree; } catch { return false; } }, { timeout: 30000, polling: 50 });
}
const letIn = async (page) => {
  await page.tap('#start');
  await page.waitForFunction(() => document.getElementById('cover').hidden);
};

/** Bytes received (as sent) from navigation to level 1 being playable. */
async function wireToLevel(browser, url) {
  const page = await browser.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  let bytes = 0;
  const names = [];
  cdp.on('Network.loadingFinished', (e) => { bytes += e.encodedDataLength; });
  cdp.on('Network.responseReceived', (e) => names.push(`${path.basename(new URL(e.response.url).pathname) || '/'} (${e.response.headers['content-encoding'] ?? e.response.headers['Content-Encoding'] ?? 'none'})`));
  await page.setViewport(phone);
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.perch && window.perch.titleShownAt !== null, { timeout: 60000 });
  await letIn(page);
  await command(page, 'press Play');
  await untilLevel(page);
  await sleep(1500);  // what the page fetches after (the service worker's copies)
  await page.close();
  return { bytes, names };
}

/** Milliseconds from navigation to the title on Fast 3G, a first visit and then a second. */
async function titleOnFast3g(browser, url) {
  const times = [];
  for (let visit = 0; visit < 2; ++visit) {
    const page = await browser.newPage();
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', fast3g);
    await page.setViewport(phone);
    await page.goto(url, { waitUntil: 'load', timeout: 120000 });
    await page.waitForFunction(() => window.perch && window.perch.titleShownAt !== null, { timeout: 120000 });
    times.push(await page.evaluate(() => window.perch.titleShownAt));
    // The service worker has the files once it is active.
    await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller !== null ||
                                     (window.perch.serviceWorker && window.perch.serviceWorker.active), { timeout: 120000 });
    await page.close();
  }
  return times;
}

/** Animation frames a second during a flight of the bird in level 1 (tapped where it stands,
 *  so it flies off and falls), over three seconds. */
async function flightFrames(browser, url, ratio, renderer) {
  const page = await browser.newPage();
  await page.setViewport({ ...phone, deviceScaleFactor: ratio });
  await page.goto(`${url}?pixelratio=full${renderer ? `&renderer=${renderer}` : ''}`, { waitUntil: 'load' });
  await page.waitForFunction(() => window.perch && window.perch.titleShownAt !== null, { timeout: 60000 });
  await letIn(page);
  await command(page, 'press Play');
  await untilLevel(page);
  await sleep(500);
  const birdAt = JSON.parse(await command(page, 'locate Default')).screen;
  await page.touchscreen.tap(birdAt[0] / ratio, birdAt[1] / ratio);
  const frames = await page.evaluate(() => new Promise((done) => {
    let n = 0;
    const start = performance.now();
    const count = (now) => {
      ++n;
      if (now - start < 3000) requestAnimationFrame(count);
      else done(n / ((now - start) / 1000));
    };
    requestAnimationFrame(count);
  }));
  const flying = (await dump(page, 'Default')).position;
  await page.close();
  return { fps: frames, flying };
}

/** Frames put on the canvas a second over three seconds: in level 1 untouched, and on the title. */
async function idleFrames(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ ...phone, deviceScaleFactor: 2 });
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.perch && window.perch.titleShownAt !== null, { timeout: 60000 });
  await letIn(page);
  const rate = async () => {
    await sleep(1000);
    const before = await page.evaluate(() => window.Module.perchFramesPresented || 0);
    await sleep(3000);
    return ((await page.evaluate(() => window.Module.perchFramesPresented || 0)) - before) / 3;
  };
  const title = await rate();
  await command(page, 'press Play');
  await untilLevel(page);
  const level = await rate();
  await page.close();
  return { title, level };
}

const server = await serve();
const wire = [];
const titles = [[], []];
const flights = {};
const idle = { title: [], level: [] };
let installability;
for (let i = 0; i < runs; ++i) {
  for (const job of ['wire', 'fast3g', 'frames']) {
    const profile = newProfile();
    const browser = await launch(profile);
    try {
      if (job === 'wire') {
        const w = await wireToLevel(browser, server.url);
        wire.push(w.bytes);
        if (i === 0) console.log(`responses to level 1: ${w.names.join(', ')}`);
      } else if (job === 'fast3g') {
        const [first, second] = await titleOnFast3g(browser, server.url);
        titles[0].push(first);
        titles[1].push(second);
      } else {
        for (const renderer of ['', 'accelerated']) {
          for (const ratio of [1, 2, 3]) {
            const key = `${renderer || '2d canvas'} at ${ratio}`;
            (flights[key] ??= []).push((await flightFrames(browser, server.url, ratio, renderer)).fps);
          }
        }
        const f = await idleFrames(browser, server.url);
        idle.title.push(f.title);
        idle.level.push(f.level);
        if (i === 0) {
          const page = await browser.newPage();
          await page.goto(server.url, { waitUntil: 'load' });
          await page.waitForFunction(() => window.perch && window.perch.titleShownAt !== null, { timeout: 60000 });
          const cdp = await page.createCDPSession();
          installability = (await cdp.send('Page.getInstallabilityErrors')).installabilityErrors;
          await page.close();
        }
      }
    } finally {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  }
}
await server.close();
const all = fs.readdirSync(site).filter((n) => fs.existsSync(path.join(site, n + '.br')) || n.endsWith('.png'));
const whole = all.reduce((sum, n) => sum + fs.statSync(path.join(site, fs.existsSync(path.join(site, n + '.br')) ? n + '.br' : n)).size, 0);
console.log(`bytes on the wire to level 1 playable (fresh profile, headers included): ${kb(median(wire))} (median of ${runs}; ${wire.map(kb).join(', ')})`);
console.log(`the whole game, every file brotli-compressed where it compresses: ${kb(whole)}`);
console.log(`navigation to the title on Fast 3G: first visit ${median(titles[0]).toFixed(0)} ms (${list(titles[0])}), ` +
            `second visit ${median(titles[1]).toFixed(0)} ms (${list(titles[1])})`);
for (const [key, fps] of Object.entries(flights)) {
  console.log(`flight in level 1, 390x844 through the ${key} pixels per point: ${median(fps).toFixed(1)} frames/s (${list(fps, 1)})`);
}
console.log(`frames put on the canvas a second: title still ${median(idle.title).toFixed(1)} (${list(idle.title, 1)}), ` +
            `level 1 waiting ${median(idle.level).toFixed(1)} (${list(idle.level, 1)})`);
console.log(`installability check: ${installability.length === 0 ? 'no errors' : JSON.stringify(installability)}`);

const native = path.join(repo, 'build/perch');
if (fs.existsSync(native) && process.env.PERCH_MEASURE_PLAYTHROUGH) {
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
