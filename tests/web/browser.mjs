// What the browser tests share: the web build served on 127.0.0.1, Debian's Chromium started
// headless on a profile folder of the test's own, and the game's state read through the page's
// `perch.command` (the script commands of docs/script-format.md).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import assert from 'node:assert/strict';
import puppeteer from 'puppeteer-core';
import { startServer } from '../../web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repo = path.resolve(here, '../..');
export const site = process.env.PERCH_WEB_SITE ?? path.join(repo, 'build-web/site');
export const shots = process.env.PERCH_WEB_SHOTS ?? path.join(repo, 'build-web/test-shots');
const chromium = process.env.PERCH_CHROMIUM ?? '/usr/bin/chromium';

/** The site on a free port of 127.0.0.1; `close()` stops it. */
export async function serve() {
  const server = await startServer(site, 0);
  const { port } = server.address();
  // (Closing also drops the browser's open connections: a test can take the network away.)
  return {
    url: `http://127.0.0.1:${port}/`,
    close: () => new Promise((done) => { server.close(done); server.closeAllConnections(); }),
  };
}

/** A new profile folder (saves live in it across browser restarts). */
export function newProfile() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'perch-chromium-'));
}

/** Debian's Chromium, headless, on `profile` (and `extraArgs`); the machine's network is never used. */
export async function launch(profile, extraArgs = []) {
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
    // Software WebGL, so the game draws as a phone's browser would, without a GPU.
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', ...extraArgs,
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: chromium, headless: true, args, userDataDir: profile });
}

/** Opens the game and waits for its title screen (the first frame). */
export async function openGame(browser, url, viewport = { width: 390, height: 844, deviceScaleFactor: 1 }) {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') problems.push(m.text()); });
  await page.setViewport(viewport);
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.perch && window.perch.titleShownAt !== null, { timeout: 60000 });
  page.problems = problems;
  return page;
}

/** Runs a script line on the live game and returns what it printed. */
export function command(page, line) {
  return page.evaluate((l) => window.perch.command(l), line);
}

/** The JSON line of `dump NAME`, parsed. */
export async function dump(page, name) {
  return JSON.parse(await command(page, `dump ${name}`));
}

/** Saves a screenshot under the test output folder and returns its path. */
export async function shot(page, name) {
  fs.mkdirSync(shots, { recursive: true });
  const file = path.join(shots, `${name}.png`);
  await page.screenshot({ path: file });
  return file;
}

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
export async function until(what, check, seconds = 20) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) assert.fail(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

/** Where `target` (a name, or a world point "X Y") is, in the page's CSS pixels. */
export async function where(page, target) {
  const { screen, size } = JSON.parse(await command(page, `locate ${target}`));
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  return { x: box.left + (screen[0] * box.width) / size[0], y: box.top + (screen[1] * box.height) / size[1] };
}

export async function touchTap(page, target) {
  const p = await where(page, target);
  await page.touchscreen.tap(p.x, p.y);
}

/** Takes the "Tap to start" cover off. */
export async function letIn(page) {
  await page.tap('#start');
  await until('the cover to go', () => page.evaluate(() => document.getElementById('cover').hidden));
}

/** A finger pressed on the object `name` and moved over several frames so that the object's
 *  origin comes to the world point [x, y], then lifted. */
export async function touchDrag(page, name, [x, y]) {
  const { grab } = JSON.parse(await command(page, `locate ${name}`));
  const a = await where(page, name);
  const b = await where(page, `${x + grab[0]} ${y + grab[1]}`);
  await page.touchscreen.touchStart(a.x, a.y);
  await sleep(50);
  for (let i = 1; i <= 10; ++i) {
    await page.touchscreen.touchMove(a.x + ((b.x - a.x) * i) / 10, a.y + ((b.y - a.y) * i) / 10);
    await sleep(20);
  }
  await sleep(50);
  await page.touchscreen.touchEnd();
}
