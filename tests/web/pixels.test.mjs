// The page draws what the desktop build draws: the title, a level waiting for the player and the
// end panel of a won level, taken from the web page's canvas at one pixel per point and compared
// with the desktop build's `perch screenshot` of the same scene at the same size.
// Tolerance: at most 2 % of the pixels may differ by more than 40 in a colour channel (the
// bird's wing and the end panel's celebration move with time, which the two runs do not share;
// a picture drawn in the wrong place, at the wrong scale or in the wrong colours differs in far
// more). Needs the desktop build (build/perch).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { command, launch, letIn, newProfile, openGame, repo, serve, shots, sleep, until } from './browser.mjs';

const native = path.join(repo, 'build/perch');
const size = { width: 390, height: 844 };
const level5 = JSON.parse(fs.readFileSync(path.join(repo, 'assets/levels/Theme01.json'), 'utf8')).levels[4];
const sticks = level5.sticks.map((s, i) => `5/${s.kind === 'Bump' ? 'BumpStick' : 'Stick'}${i + 1}`);
// The same lines in both builds: level 5 (no first-play hints), waiting, then won.
const toLevel = ['prefs int ProgressedLevel 4', 'press Play', 'frames 60'];
const toWin = [...sticks.map((name, i) => `place ${name} ${level5.solution[i][0]} ${level5.solution[i][1]}`), 'tap Default', 'seconds 8'];

let server, profile, browser, work;
before(async () => {
  server = await serve();
  profile = newProfile();
  browser = await launch(profile);
  work = fs.mkdtempSync(path.join(os.tmpdir(), 'perch-pixels-'));
});
after(async () => {
  await browser?.close();
  await server?.close();
  fs.rmSync(profile, { recursive: true, force: true });
  fs.rmSync(work, { recursive: true, force: true });
});

/** The desktop build's picture after `lines`, as a PNG file. */
function desktopShot(name, lines) {
  const script = path.join(work, `${name}.script`);
  fs.writeFileSync(script, lines.join('\n') + '\n');
  const png = path.join(work, `${name}.png`);
  execFileSync(native, ['screenshot', '--scene', 'MainMenu', '--script', script, '--size', `${size.width}x${size.height}`, '--touch', '-o', png],
               { stdio: ['ignore', 'ignore', 'inherit'] });
  return png;
}

/** The share of pixels of the page's canvas that differ from `png` by more than 40 in a channel. */
function differing(page, png) {
  const url = 'data:image/png;base64,' + fs.readFileSync(png).toString('base64');
  return page.evaluate(async (source) => {
    const picture = new Image();
    picture.src = source;
    await picture.decode();
    const canvas = document.getElementById('canvas');
    const other = new OffscreenCanvas(canvas.width, canvas.height).getContext('2d');
    other.drawImage(picture, 0, 0);
    const a = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const b = other.getImageData(0, 0, canvas.width, canvas.height).data;
    if (picture.width !== canvas.width || picture.height !== canvas.height) return 1;
    let off = 0;
    for (let i = 0; i < a.length; i += 4) {
      if (Math.abs(a[i] - b[i]) > 40 || Math.abs(a[i + 1] - b[i + 1]) > 40 || Math.abs(a[i + 2] - b[i + 2]) > 40) ++off;
    }
    return off / (a.length / 4);
  }, url);
}

test('the title, a waiting level and the end panel match the desktop build within 2 % of the pixels', { skip: !fs.existsSync(native) && 'no desktop build' }, async (t) => {
  const page = await openGame(browser, server.url, { ...size, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
  await letIn(page);
  await sleep(500);
  const compare = async (name, png) => {
    const share = await differing(page, png);
    fs.mkdirSync(shots, { recursive: true });
    fs.copyFileSync(png, path.join(shots, `30-desktop-${name}.png`));
    await page.screenshot({ path: path.join(shots, `30-web-${name}.png`) });
    console.log(`${name}: ${(share * 100).toFixed(2)} % of the pixels differ`);
    assert.ok(share <= 0.02, `${name}: ${(share * 100).toFixed(2)} % of the pixels differ`);
  };
  await t.test('title', () => compare('title', desktopShot('title', [])));
  await t.test('level 5 waiting', async () => {
    for (const line of toLevel) await command(page, line);
    await until('level 5', async () => JSON.parse(await command(page, 'dump 5')).activeInTree);
    await sleep(500);
    await compare('level', desktopShot('level', toLevel));
  });
  await t.test('level 5 won', async () => {
    for (const line of toWin) await command(page, line);
    await sleep(300);
    await compare('won', desktopShot('won', [...toLevel, ...toWin]));
  });
});
