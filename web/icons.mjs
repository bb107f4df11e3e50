// Draws the home-screen icons (PNG) from web/page/icon.svg in Chromium, run by hand after the
// picture changes; the PNGs are kept in web/page/ beside it:
//   node web/icons.mjs
// - icon-192.png, icon-512.png: the round picture on a clear ground;
// - icon-maskable-512.png: on a full square of the sky colour, the bird inside the middle 80 %
//   circle that every launcher's mask keeps;
// - apple-touch-icon.png (180): on a full square (the phone rounds the corners itself).
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

// The browser tests' driver (tests/web, installed by scripts/web.sh).
const here = path.dirname(fileURLToPath(import.meta.url));
const puppeteer = createRequire(path.join(here, '../tests/web/package.json'))('puppeteer-core');

const page = path.join(here, 'page');
const svg = fs.readFileSync(path.join(page, 'icon.svg'), 'utf8');
const icons = [
  { name: 'icon-192.png', size: 192, scale: 1, ground: 'transparent' },
  { name: 'icon-512.png', size: 512, scale: 1, ground: 'transparent' },
  { name: 'icon-maskable-512.png', size: 512, scale: 0.72, ground: '#a2d2ff' },
  { name: 'apple-touch-icon.png', size: 180, scale: 0.9, ground: '#a2d2ff' },
];
const args = ['--headless', '--disable-gpu', '--no-first-run'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
try {
  const tab = await browser.newPage();
  for (const icon of icons) {
    await tab.setViewport({ width: icon.size, height: icon.size, deviceScaleFactor: 1 });
    const side = Math.round(icon.size * icon.scale);
    await tab.setContent(`<html><body style="margin:0;background:${icon.ground};display:flex;align-items:center;justify-content:center;height:100vh">` +
                         `<div style="width:${side}px;height:${side}px">${svg.replace('<svg ', '<svg width="100%" height="100%" ')}</div></body></html>`);
    await tab.screenshot({ path: path.join(page, icon.name), omitBackground: icon.ground === 'transparent' });
  }
} finally {
  await browser.close();
}
