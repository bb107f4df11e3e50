// The web build played in Debian's Chromium by DevTools touch events, as a phone's player would:
// the title, level 1 from Play, a stick dragged to its grid point, the bird tapped, a win with
// three stars and 50 coins, progress kept across a reload and a browser restart, and a phone's
// screen at three pixels per point, upright and turned. Screenshots of each step go under
// build-web/test-shots. The winning moves are the level's stored solution (assets/levels).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { command, dump, launch, letIn, newProfile, openGame, repo, serve, shot, sleep, touchDrag, touchTap, until, where } from './browser.mjs';

const phone = { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const level1 = JSON.parse(fs.readFileSync(path.join(repo, 'assets/levels/Theme01.json'), 'utf8')).levels[0];

const activeInTree = async (page, name) => (await dump(page, name)).activeInTree;
const prefs = async (page) => JSON.parse(await command(page, 'dump prefs'));
const savedToBrowser = (page) => page.evaluate(() => !window.Module.perchSaving());

async function continueToLevel2(page, step) {
  await letIn(page);
  await touchTap(page, 'Play');
  await until('level 2', () => activeInTree(page, '2').catch(() => false));
  assert.equal((await prefs(page)).OwnedCoins, 50);
  await shot(page, step);
}

let server;
let profile;
let browser;
before(async () => {
  server = await serve();
  profile = newProfile();
  browser = await launch(profile);
});
after(async () => {
  await browser?.close();
  await server?.close();
  fs.rmSync(profile, { recursive: true, force: true });
});

test('a whole visit: title, level 1 won by touch, progress kept across a reload and a restart', async (t) => {
  let page;
  await t.test('the page loads and shows the title', async () => {
    page = await openGame(browser, server.url, phone);
    assert.equal(await page.title(), 'Perch');
    assert.ok(await page.$('link[rel=icon]'));
    await shot(page, '01-cover');
    assert.equal(await activeInTree(page, 'Play'), true);
    // The browser tab cannot quit: the title has no Exit control there.
    assert.equal(await activeInTree(page, 'ExitBtn'), false);
    await letIn(page);
    await shot(page, '02-title');
  });

  await t.test('a touch on a toggle counts once', async () => {
    await touchTap(page, 'OptionsBtn');
    await until('the options', () => activeInTree(page, 'SoundsBtn'));
    const before = await prefs(page);
    await touchTap(page, 'SoundsBtn');
    await until('the sound toggle', async () => JSON.stringify(await prefs(page)) !== JSON.stringify(before));
    await sleep(300);
    const after = await prefs(page);
    const changed = Object.keys({ ...before, ...after }).filter((k) => before[k] !== after[k]);
    assert.equal(changed.length, 1, `one key changes: ${changed}`);
    await touchTap(page, 'SoundsBtn');  // back as it was
    await sleep(300);
    await touchTap(page, 'CloseButton');
    await until('the title again', () => activeInTree(page, 'Play'));
  });

  await t.test('Play opens level 1', async () => {
    await touchTap(page, 'Play');
    await until('level 1', () => activeInTree(page, '1').catch(() => false));
    await sleep(500);
    await shot(page, '03-level1');
  });

  await t.test('a stick dragged by touch snaps to its grid point', async () => {
    for (let i = 0; i < level1.sticks.length; ++i) {
      const name = `1/${level1.sticks[i].kind === 'Bump' ? 'BumpStick' : 'Stick'}${i + 1}`;
      const [x, y] = level1.solution[i];
      await touchDrag(page, name, [x, y]);
      const placed = await until(`${name} to settle`, async () => {
        const p = (await dump(page, name)).position;
        return p[0] === x && p[1] === y ? p : null;
      }, 5);
      assert.deepEqual(placed.slice(0, 2), [x, y]);
    }
    await shot(page, '04-stick-placed');
  });

  await t.test('the bird tapped flies', async () => {
    const start = (await dump(page, 'Default')).position;
    await touchTap(page, 'Default');
    await until('the bird to move', async () => {
      const p = (await dump(page, 'Default')).position;
      return Math.hypot(p[0] - start[0], p[1] - start[1]) > 0.5;
    }, 5);
    await shot(page, '05-bird-flying');
  });

  await t.test('the level won with its stored solution shows three stars and pays 50 coins', async () => {
    await until('the end screen', () => activeInTree(page, 'EndScreen'), 20);
    const saved = await prefs(page);
    assert.equal(saved.LevelStarsTheme011, 3);
    assert.equal(saved.OwnedCoins, 50);
    await sleep(1500);  // the stars appear one after another
    await shot(page, '06-won');
    await until('the save to reach the browser', () => savedToBrowser(page));
  });

  await t.test('a reload continues at level 2 with the coins kept', async () => {
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.perch && window.perch.titleShownAt !== null, { timeout: 60000 });
    await continueToLevel2(page, '07-after-reload');
  });

  await t.test('a browser restart on the same profile continues at level 2 with the coins kept', async () => {
    await browser.close();
    browser = await launch(profile);
    page = await openGame(browser, server.url, phone);
    await continueToLevel2(page, '08-after-restart');
    assert.deepEqual(page.problems, []);
  });
});

test('a phone at three pixels per point, upright and turned, is filled (its canvas at two)', async (t) => {
  const page = await openGame(browser, server.url, { ...phone, deviceScaleFactor: 3 });
  await letIn(page);
  for (const [name, width, height] of [['upright', 390, 844], ['landscape', 844, 390]]) {
    await t.test(name, async () => {
      await page.setViewport({ ...phone, width, height, deviceScaleFactor: 3, isLandscape: width > height });
      const size = await until('the canvas to follow', async () => {
        const s = await page.evaluate(() => {
          const c = document.getElementById('canvas');
          const r = c.getBoundingClientRect();
          return { pixels: [c.width, c.height], css: [r.width, r.height] };
        });
        return s.pixels[0] === width * 2 && s.pixels[1] === height * 2 ? s : null;
      }, 5);
      assert.deepEqual(size.css, [width, height]);
      const located = JSON.parse(await command(page, 'locate Play'));
      assert.deepEqual(located.size, [width * 2, height * 2]);
      await sleep(300);
      await shot(page, `09-phone-${name}`);
    });
  }
});

test('a desktop browser plays by mouse', async () => {
  const profileOfItsOwn = newProfile();
  const desktop = await launch(profileOfItsOwn);
  try {
    const page = await openGame(desktop, server.url, { width: 1280, height: 800, deviceScaleFactor: 1 });
    await page.click('#start');
    await until('the cover to go', () => page.evaluate(() => document.getElementById('cover').hidden));
    const play = await where(page, 'Play');
    await page.mouse.click(play.x, play.y);
    await until('level 1', () => activeInTree(page, '1').catch(() => false));
    const name = '1/Stick1';
    const [x, y] = level1.solution[0];
    const { grab } = JSON.parse(await command(page, `locate ${name}`));
    const a = await where(page, name);
    const b = await where(page, `${x + grab[0]} ${y + grab[1]}`);
    await page.mouse.move(a.x, a.y);
    await page.mouse.down();
    await page.mouse.move(b.x, b.y, { steps: 10 });
    await page.mouse.up();
    await until('the stick to settle', async () => {
      const p = (await dump(page, name)).position;
      return p[0] === x && p[1] === y;
    }, 5);
    await shot(page, '10-desktop-mouse');
  } finally {
    await desktop.close();
    fs.rmSync(profileOfItsOwn, { recursive: true, force: true });
  }
});

test('sound waits for the first touch and holds while the page is hidden; back and Escape go back', async (t) => {
  const page = await browser.newPage();
  // Every audio context the page makes, to read its state.
  await page.evaluateOnNewDocument(() => {
    const Original = window.AudioContext;
    window.audioContexts = [];
    window.AudioContext = class extends Original {
      constructor(...args) {
        super(...args);
        window.audioContexts.push(this);
      }
    };
    window.webkitAudioContext = window.AudioContext;
  });
  await page.setViewport(phone);
  await page.goto(server.url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.perch && window.perch.titleShownAt !== null, { timeout: 60000 });
  const sound = () => page.evaluate(() => window.audioContexts.map((c) => c.state).join(','));
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);

  await t.test('sound starts with the first touch', async () => {
    assert.notEqual(await sound(), '', 'the game made its audio output');
    await letIn(page);
    await until('the sound to run', async () => (await sound()) === 'running', 5);
  });

  await t.test('a hidden page holds the sound, and it plays on when the page is back', async () => {
    await setHidden(true);
    await until('the sound to hold', async () => (await sound()) === 'suspended', 5);
    await setHidden(false);
    await until('the sound to run again', async () => (await sound()) === 'running', 5);
  });

  await t.test('the back gesture and Escape press the back control; at the title the page is left', async () => {
    await touchTap(page, 'Play');
    await until('a level', () => activeInTree(page, 'MenuButton').catch(() => false));
    await page.goBack();
    await until('the title after the back gesture', () => activeInTree(page, 'Play').catch(() => false));
    await touchTap(page, 'Play');
    await until('a level again', () => activeInTree(page, 'MenuButton').catch(() => false));
    await page.keyboard.press('Escape');
    await until('the title after Escape', () => activeInTree(page, 'Play').catch(() => false));
    await page.goBack();
    await until('the back gesture at the title to leave the page', () => page.url() === 'about:blank', 10);
  });
  await page.close();
});
