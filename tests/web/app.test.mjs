// The web build as an app on a phone: cached and offline, installable, drawn right at any pixel
// ratio, and followed finger by finger. Each test drives Debian's Chromium as a player would and
// looks at what is drawn, not only at what the game says.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { command, dump, launch, letIn, newProfile, openGame, repo, serve, shot, sleep, touchDrag, touchTap, until } from './browser.mjs';

const phone = { width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
const level1 = JSON.parse(fs.readFileSync(path.join(repo, 'assets/levels/Theme01.json'), 'utf8')).levels[0];
const stickName = (i) => `1/${level1.sticks[i].kind === 'Bump' ? 'BumpStick' : 'Stick'}${i + 1}`;
const activeInTree = async (page, name) => (await dump(page, name).catch(() => ({}))).activeInTree === true;

let server;
before(async () => { server = await serve(); });
after(async () => { await server?.close(); });

/** A browser on a profile of its own for `body`, closed and removed after it. */
async function withBrowser(body, extraArgs = []) {
  const profile = newProfile();
  const browser = await launch(profile, extraArgs);
  try {
    return await body(browser);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

/** Level 1 from the title by touch: Play, every stick to its solution, the bird tapped, won. */
async function winLevel1(page) {
  await touchTap(page, 'Play');
  await until('level 1', () => activeInTree(page, '1'));
  for (let i = 0; i < level1.sticks.length; ++i) await touchDrag(page, stickName(i), level1.solution[i]);
  await touchTap(page, 'Default');
  await until('the end screen', () => activeInTree(page, 'EndScreen'), 20);
}

/** GET of `name` on the test server with `headers`: status, headers and body length. */
function get(name, headers = {}) {
  return new Promise((done, fail) => {
    http.get(new URL(name, server.url), { headers }, (res) => {
      let length = 0;
      res.on('data', (chunk) => { length += chunk.length; });
      res.on('end', () => done({ status: res.statusCode, headers: res.headers, length }));
    }).on('error', fail);
  });
}

test('the server: hashed names kept a year, the page revalidated, brotli first', async () => {
  const index = await get('/');
  assert.equal(index.headers['cache-control'], 'no-cache');
  assert.ok(index.headers.etag);
  assert.equal((await get('/', { 'If-None-Match': index.headers.etag })).status, 304);
  const html = await (await fetch(server.url)).text();
  const files = JSON.parse(html.match(/<script id="perch-files" type="application\/json">(.*?)<\/script>/)[1]);
  const wasm = files.names['perch.wasm'];
  assert.match(wasm, /^perch\.[0-9a-f]{12}\.wasm$/);
  const br = await get(wasm, { 'Accept-Encoding': 'gzip, br' });
  assert.equal(br.headers['cache-control'], 'public, max-age=31536000, immutable');
  assert.equal(br.headers['content-encoding'], 'br');
  assert.equal((await get(wasm, { 'Accept-Encoding': 'gzip' })).headers['content-encoding'], 'gzip');
  assert.ok(br.length < files.sizes[wasm] / 2, 'brotli sends less than half');
});

test('installable: a clean installability check, PNG and maskable icons, an apple-touch-icon', async () => {
  await withBrowser(async (browser) => {
    const page = await openGame(browser, server.url, phone);
    const cdp = await page.createCDPSession();
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const { data } = await cdp.send('Page.getAppManifest');
    const manifest = JSON.parse(data);
    assert.equal(manifest.display, 'fullscreen');
    const png = (size, purpose) => manifest.icons.some((i) => i.type === 'image/png' && i.sizes === size && i.purpose === purpose);
    assert.ok(png('192x192', 'any') && png('512x512', 'any') && png('512x512', 'maskable'), JSON.stringify(manifest.icons));
    const touchIcon = await page.$eval('link[rel=apple-touch-icon]', (l) => l.href);
    const icon = await fetch(touchIcon);
    assert.equal(icon.headers.get('content-type'), 'image/png');
    await page.close();
  });
});

test('a second visit with the network gone starts from the cache and plays level 1, vibrating on the win', async () => {
  const own = await serve();  // a server of this test's own, stopped halfway
  try {
    await withBrowser(async (browser) => {
      const page = await browser.newPage();
      await page.evaluateOnNewDocument(() => {
        window.vibrations = [];
        navigator.vibrate = (pattern) => { window.vibrations.push(pattern); return true; };
      });
      await page.setViewport(phone);
      await page.goto(own.url, { waitUntil: 'load' });
      await page.waitForFunction(() => window.perch && window.perch.titleShownAt !== null, { timeout: 60000 });
      await until('the service worker to keep the game', () => page.evaluate(() => navigator.serviceWorker.controller !== null), 30);
      await own.close();
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => window.perch && window.perch.titleShownAt !== null, { timeout: 60000 });
      await letIn(page);
      await winLevel1(page);
      assert.equal(JSON.parse(await command(page, 'dump prefs')).LevelStarsTheme011, 3);
      assert.ok((await page.evaluate(() => window.vibrations.length)) >= 1, 'the win vibrated through navigator.vibrate');
      await sleep(1500);
      await shot(page, '20-offline-won');
      await page.close();
    });
  } finally {
    await own.close().catch(() => {});
  }
});

/** The bounding box, in canvas pixels, of the pixels within `tolerance` of `rgb`. */
function findColour(page, rgb, tolerance = 6) {
  return page.evaluate(([r, g, b], tol) => {
    const canvas = document.getElementById('canvas');
    const image = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    let x0 = Infinity, y0 = Infinity, x1 = -1, y1 = -1;
    for (let y = 0; y < image.height; y += 2) {
      for (let x = 0; x < image.width; x += 2) {
        const i = (y * image.width + x) * 4;
        const d = image.data;
        if (Math.abs(d[i] - r) <= tol && Math.abs(d[i + 1] - g) <= tol && Math.abs(d[i + 2] - b) <= tol) {
          x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y);
        }
      }
    }
    return x1 < 0 ? null : { x0, y0, x1, y1, width: canvas.width, height: canvas.height };
  }, rgb, tolerance);
}

test('without WebGL at three pixels per point the picture fills the canvas and a tap on the drawn Play button plays', async () => {
  await withBrowser(async (browser) => {
    const page = await browser.newPage();
    await page.setViewport({ ...phone, deviceScaleFactor: 3 });
    await page.goto(`${server.url}?pixelratio=full`, { waitUntil: 'load' });
    await page.waitForFunction(() => window.perch && window.perch.titleShownAt !== null, { timeout: 60000 });
    assert.equal(await page.evaluate(() => !!document.createElement('canvas').getContext('webgl')), false);
    await letIn(page);
    await sleep(300);
    // The Play button's green, found in the drawn pixels: it spans the middle of the canvas.
    const play = await until('the Play button drawn', () => findColour(page, [0x06, 0xd6, 0xa0]), 5);
    assert.deepEqual([play.width, play.height], [390 * 3, 844 * 3]);
    const middle = (play.x0 + play.x1) / 2 / play.width;
    assert.ok(Math.abs(middle - 0.5) < 0.02 && play.x1 - play.x0 > play.width * 0.5, JSON.stringify(play));
    await shot(page, '21-no-webgl-3x');
    await page.touchscreen.tap((play.x0 + play.x1) / 2 / 3, (play.y0 + play.y1) / 2 / 3);
    await until('level 1', () => activeInTree(page, '1'));

    // A flight at three pixels per point: the bird tapped where it stands, the frames counted.
    await sleep(500);
    const standing = (await dump(page, 'Default')).position;
    await touchTap(page, 'Default');
    const fps = await page.evaluate(() => new Promise((done) => {
      let n = 0;
      const start = performance.now();
      const count = (now) => (++n, now - start < 2000 ? requestAnimationFrame(count) : done(n / ((now - start) / 1000)));
      requestAnimationFrame(count);
    }));
    console.log(`flight at 3 pixels per point without WebGL: ${fps.toFixed(1)} frames/s`);
    const flown = (await dump(page, 'Default')).position;
    assert.ok(Math.hypot(flown[0] - standing[0], flown[1] - standing[1]) > 0.5, 'the bird flew');
    await page.close();
  }, ['--disable-3d-apis']);
});

/** DevTools touch events with their own identifiers: `points` are [{id, x, y}] still down. */
function touches(cdp) {
  const send = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map((p) => ({ id: p.id, x: p.x, y: p.y })) });
  return { start: (points) => send('touchStart', points), move: (points) => send('touchMove', points), end: (points) => send('touchEnd', points) };
}

test('a second finger pressed on another stick and lifted during a drag neither drops nor picks up a stick', async () => {
  await withBrowser(async (browser) => {
    const page = await openGame(browser, server.url, phone);
    await letIn(page);
    await touchTap(page, 'Play');
    await until('level 1', () => activeInTree(page, '1'));
    await sleep(300);
    const cdp = await page.createCDPSession();
    const finger = touches(cdp);
    const moved = stickName(0);
    const [x, y] = level1.solution[0];
    const { grab } = JSON.parse(await command(page, `locate ${moved}`));
    const pos = async (target) => {
      const { screen } = JSON.parse(await command(page, `locate ${target}`));
      return { x: screen[0], y: screen[1] };  // one pixel per point here
    };
    const a = await pos(moved);
    const b = await pos(`${x + grab[0]} ${y + grab[1]}`);
    const other = level1.sticks.length > 1 ? stickName(1) : null;
    const otherBefore = other ? (await dump(page, other)).position : null;
    const second = other ? await pos(other) : { x: 20, y: 400 };
    const first = (t) => ({ id: 1, x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t });

    await finger.start([first(0)]);
    for (let i = 1; i <= 4; ++i) { await finger.move([first(i / 10)]); await sleep(20); }
    await finger.start([first(0.4), { id: 2, ...second }]);
    await sleep(50);
    await finger.move([first(0.5), { id: 2, x: second.x + 30, y: second.y + 30 }]);
    await sleep(50);
    // The second finger lifts (DevTools' touchEnd names the points that end); the first stays down.
    await finger.end([{ id: 2, x: second.x + 30, y: second.y + 30 }]);
    await sleep(50);
    const held = (await dump(page, moved)).position;
    assert.ok(held[0] !== Math.round(held[0]) || held[1] !== Math.round(held[1]), 'still carried, not dropped on a grid point');
    for (let i = 6; i <= 10; ++i) { await finger.move([first(i / 10)]); await sleep(20); }
    await sleep(50);
    await finger.end([first(1)]);
    await sleep(200);
    const placed = await until(`${moved} to settle where the first finger left it`, async () => {
      const p = (await dump(page, moved)).position;
      return p[0] === x && p[1] === y ? p : null;
    }, 5);
    assert.deepEqual(placed.slice(0, 2), [x, y]);
    if (other) assert.deepEqual((await dump(page, other)).position, otherBefore, 'the second finger moved no stick');
    await page.close();
  });
});

test('on a notched phone on its side the canvas keeps clear of the safe-area insets, and so do the controls', async () => {
  await withBrowser(async (browser) => {
    const page = await browser.newPage();
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { left: 44, right: 44, top: 0, bottom: 21 } });
    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true });
    await page.goto(server.url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.perch && window.perch.titleShownAt !== null, { timeout: 60000 });
    const box = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { left: r.left, right: r.right, bottom: r.bottom, pixels: [c.width, c.height] };
    });
    assert.deepEqual(box, { left: 44, right: 844 - 44, bottom: 390 - 21, pixels: [(844 - 88) * 2, (390 - 21) * 2] });
    await letIn(page);
    await touchTap(page, 'Play');
    await until('a level', () => activeInTree(page, 'MenuButton'));
    await sleep(300);
    await shot(page, '22-notch-landscape');
    await touchTap(page, 'MenuButton');  // reachable, and it works
    await until('the title', () => activeInTree(page, 'Play'));
    await page.close();
  });
});
