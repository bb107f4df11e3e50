// Writes a gzip copy beside each file the page loads (FILE.gz), for servers that send a
// compressed file as it is when the browser accepts gzip.
//   node web/compress.mjs SITE
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const site = process.argv[2];
for (const name of fs.readdirSync(site)) {
  if (name.endsWith('.gz')) continue;
  const file = path.join(site, name);
  if (!fs.statSync(file).isFile()) continue;
  const packed = zlib.gzipSync(fs.readFileSync(file), { level: 9 });
  fs.writeFileSync(file + '.gz', packed);
}
