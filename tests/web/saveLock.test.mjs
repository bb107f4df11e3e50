// One tab saves: a second tab of the same browser says the game is open elsewhere and waits,
// without starting the game; once the first tab closes, it reads what the first one saved and
// starts.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { after, before, test } from 'node:test';
import { command, launch, newProfile, openGame, serve, shot } from './browser.mjs';

let server, profile, browser;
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

test('a second tab waits with a message while the first one holds the saves', async () => {
  const first = await openGame(browser, server.url);
  await command(first, 'prefs int OwnedCoins 4321');
  await command(first, 'frames 2');
  await first.waitForFunction(() => !window.Module.perchSaving(), { timeout: 20000 });

  const second = await browser.newPage();
  await second.setViewport({ width: 390, height: 844, deviceScaleFactor: 1 });
  await second.goto(server.url, { waitUntil: 'load' });
  await second.waitForSelector('#perch-open-elsewhere', { timeout: 60000 });
  const text = await second.$eval('#perch-open-elsewhere', (e) => e.textContent);
  assert.match(text, /already open in another tab/);
  await shot(second, 'second-tab-waits');
  assert.equal(await second.evaluate(() => window.perch.titleShownAt), null, 'the second tab has not started the game');

  await first.close();
  await second.waitForFunction(() => window.perch && window.perch.titleShownAt !== null, { timeout: 60000 });
  assert.equal(await second.$('#perch-open-elsewhere'), null);
  const prefs = JSON.parse(await command(second, 'dump prefs'));
  assert.equal(prefs.OwnedCoins, 4321, 'the second tab reads what the first one saved');
});
