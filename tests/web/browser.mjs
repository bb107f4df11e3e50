// What the browser tests share: the web build served on 127.0.0.1, Debian's Chromium started
// headless on a profile folder of the test's own, and the game's state read through the page's
// `perch.command` (the script commands of docs/script-format.md).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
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
  return { url: `http://127.0.0.1:${port}/`, close: () => new Promise((done) => server.close(done)) };
}

/** A new profile folder (saves live in it across browser restarts). */
export function newProfile() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'perch-chromium-'));
}

/** Debian's Chromium, headless, on `profile`; the machine's network is never used. */
export async function launch(profile) {
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
    // Software WebGL, so the game draws as a phone's browser would, without a GPU.
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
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
