// Finishes the site folder after the program is linked and the page copied beside it:
// - every file that does not change under its name gets its contents' hash in the name
//   (perch.wasm becomes perch.<hash>.wasm), so a server may let browsers keep it for a year;
//   index.html, the manifest and the service worker keep their names and are revalidated;
// - index.html, the manifest and the service worker are written with those names; the page
//   finds its files and their sizes (for the progress bar) in index.html itself;
// - a brotli (FILE.br) and a gzip (FILE.gz) copy beside each file that compresses, for servers
//   that send a compressed file as it is.
//   node web/site.mjs SITE
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const site = process.argv[2];
if (!site) {
  console.error('usage: node web/site.mjs SITE');
  process.exit(2);
}
const at = (name) => path.join(site, name);
const hashed = /\.[0-9a-f]{12}\.[a-z]+$/;
// What an earlier build left: its hashed files and compressed copies.
for (const name of fs.readdirSync(site)) {
  if (hashed.test(name) || /\.(gz|br)$/.test(name) || name === 'files.json') fs.rmSync(at(name));
}

const kept = ['index.html', 'manifest.webmanifest', 'sw.js'];
const names = {};
const sizes = {};
for (const name of fs.readdirSync(site)) {
  if (kept.includes(name) || !fs.statSync(at(name)).isFile()) continue;
  const bytes = fs.readFileSync(at(name));
  const hash = crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 12);
  const ext = path.extname(name);
  names[name] = `${path.basename(name, ext)}.${hash}${ext}`;
  sizes[names[name]] = bytes.length;
  fs.renameSync(at(name), at(names[name]));
}

const rename = (text) => text.replace(/(["'])([\w.-]+)\1/g, (whole, quote, name) => (names[name] ? quote + names[name] + quote : whole));
const index = rename(fs.readFileSync(at('index.html'), 'utf8')).replace('<!--files-->',
  `<script id="perch-files" type="application/json">${JSON.stringify({ names, sizes })}</script>`);
fs.writeFileSync(at('index.html'), index);
fs.writeFileSync(at('manifest.webmanifest'), rename(fs.readFileSync(at('manifest.webmanifest'), 'utf8')));
// The worker's version is the page's: a new build of anything is a new cache.
const version = crypto.createHash('sha256').update(index).update(fs.readFileSync(at('manifest.webmanifest'))).digest('hex').slice(0, 12);
const cached = ['./', 'manifest.webmanifest', ...Object.values(names)];
fs.writeFileSync(at('sw.js'), fs.readFileSync(at('sw.js'), 'utf8')
  .replace("'@VERSION@'", JSON.stringify(version)).replace("['@FILES@']", JSON.stringify(cached)));

for (const name of fs.readdirSync(site)) {
  if (/\.(png|gz|br)$/.test(name)) continue;
  const bytes = fs.readFileSync(at(name));
  fs.writeFileSync(at(name) + '.gz', zlib.gzipSync(bytes, { level: 9 }));
  fs.writeFileSync(at(name) + '.br', zlib.brotliCompressSync(bytes, {
    params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }));
}
