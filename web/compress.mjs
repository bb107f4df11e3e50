// Finishes the site folder: files.json (each file's size, which the page's progress bar counts
// the received bytes against) and a gzip copy beside each file (FILE.gz), for servers that send
// a compressed file as it is when the browser accepts gzip.
//   node web/compress.mjs SITE
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const site = process.argv[2];
const files = () => fs.readdirSync(site).filter((name) => !name.endsWith('.gz') && fs.statSync(path.join(site, name)).isFile());
const sizes = {};
for (const name of files()) if (name !== 'files.json') sizes[name] = fs.statSync(path.join(site, name)).size;
fs.writeFileSync(path.join(site, 'files.json'), JSON.stringify(sizes));
for (const name of files()) {
  const file = path.join(site, name);
  fs.writeFileSync(file + '.gz', zlib.gzipSync(fs.readFileSync(file), { level: 9 }));
}
