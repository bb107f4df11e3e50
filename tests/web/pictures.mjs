// Draws the web build's pictures for the README into docs/images/ (run by hand after the web
// build; asserts nothing): a 360 x 640 phone upright and an 844 x 390 one on its side, each at
// two pixels per point, showing a level, the shop, the level map and the end panel; the game as
// a notched phone on its side (the game inside the safe-area insets); an installed app (display
// mode "fullscreen": no full screen button on the cover); and a level
// played offline, the server gone, from the service worker's cache.
//   node tests/web/pictures.mjs
import fs from 'node:fs';
import path from 'node:path';
import { command, launch, letIn, newProfile, repo, serve, sleep, until } from './browser.mjs';

const out = path.join(repo, 'docs/images');
const level5 = JSON.parse(fs.readFileSync(path.join(repo, 'assets/levels/Theme01.json'), 'utf8')).levels[4];
const sticks = level5.sticks.map((s, i) => `5/${s.kind === 'Bump' ? 'BumpStick' : 'Stick'}${i + 1}`);

async function open(browser, url, width, height) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: width > height });
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.perch && window.perch.titleShownAt !== null, { timeout: 60000 });
  return page;
}
const save = async (page, name) => {
  await page.screenshot({ path: path.join(out, `${name}.png`) });
  console.log(`wrote docs/images/${name}.png`);
};
const active = async (page, name) => JSON.parse(await command(page, `dump ${name}`)).activeInTree;

const server = await serve();
const profile = newProfile();
const browser = await launch(profile);
try {
  for (const [shape, width, height] of [['upright', 360, 640], ['turned', 844, 390]]) {
    const page = await open(browser, server.url, width, height);
    await letIn(page);
    await command(page, 'prefs int OwnedCoins 400');
    await command(page, 'press ShopBtn');
    await sleep(400);
    await save(page, `web-${shape}-shop`);
    await command(page, 'press BackButton');
    await command(page, 'press LevelsBtn');
    await sleep(400);
    await save(page, `web-${shape}-map`);
    await command(page, 'press BackButton');
    for (const line of ['prefs int ProgressedLevel 4', 'press Play']) await command(page, line);
    await until('level 5', () => active(page, '5').catch(() => false));
    await sleep(600);
    await save(page, `web-${shape}-level`);
    for (const [i, name] of sticks.entries()) await command(page, `place ${name} ${level5.solution[i][0]} ${level5.solution[i][1]}`);
    await command(page, 'tap Default');
    await command(page, 'seconds 8');
    await sleep(300);
    await save(page, `web-${shape}-won`);
    await page.close();
  }

  // A notched phone on its side: the game inside the safe area.
  const notched = await browser.newPage();
  await (await notched.createCDPSession()).send('Emulation.setSafeAreaInsetsOverride', { insets: { left: 44, right: 44, top: 0, bottom: 21 } });
  await notched.setViewport({ width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true });
  await notched.goto(server.url, { waitUntil: 'load' });
  await notched.waitForFunction(() => window.perch && window.perch.titleShownAt !== null, { timeout: 60000 });
  await letIn(notched);
  await command(notched, 'press Play');
  await until('a level', () => active(notched, 'MenuButton').catch(() => false));
  await sleep(600);
  await save(notched, 'web-turned-notch');
  await notched.close();

  // Installed: an installed app's page matches the display mode its manifest asks for. This
  // Chromium can neither install an app headless nor emulate that media feature, so the page's
  // matchMedia answers as the installed app's would.
  const app = await browser.newPage();
  await app.evaluateOnNewDocument(() => {
    const own = window.matchMedia.bind(window);
    window.matchMedia = (query) => (/display-mode:\s*fullscreen/.test(query) ? { matches: true, media: query } : own(query));
  });
  await app.setViewport({ width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await app.goto(server.url, { waitUntil: 'load' });
  await app.waitForFunction(() => window.perch && window.perch.titleShownAt !== null, { timeout: 60000 });
  await sleep(300);
  await save(app, 'web-installed-cover');
  await app.close();

  // Offline: the server stopped, the page reloaded from the service worker's cache.
  const own = await serve();
  const page = await open(browser, own.url, 360, 640);
  await until('the service worker', () => page.evaluate(() => navigator.serviceWorker.controller !== null), 30);
  await own.close();
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => window.perch && window.perch.titleShownAt !== null, { timeout: 60000 });
  await letIn(page);
  await command(page, 'press Play');
  await until('a level', () => active(page, 'MenuButton').catch(() => false));
  await sleep(600);
  const offline = await page.evaluate(async () => (await fetch('index.html?probe', { cache: 'no-store' }).then(() => 'served').catch(() => 'no network')));
  console.log(`offline check: a fetch past the cache gets ${offline}`);
  await save(page, 'web-offline-level');
} finally {
  await browser.close();
  await server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
