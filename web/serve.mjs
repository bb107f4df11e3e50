// Serves the web build on this machine only: node web/serve.mjs SITE [PORT]
// - a file with a brotli (FILE.br) or gzip (FILE.gz) copy beside it goes compressed to browsers
//   that accept it, brotli first;
// - a file whose name carries its contents' hash (web/site.mjs) may be kept for a year; every
//   other file (index.html, the manifest, the service worker) is revalidated on each use, by an
//   ETag that answers 304 Not Modified while it is unchanged.
// Port 0 takes any free port. The first line printed gives the address.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.css': 'text/css; charset=utf-8', '.svg': 'image/svg+xml', '.png': 'image/png', '.ico': 'image/x-icon',
  '.webmanifest': 'application/manifest+json',
};

// A name that web/site.mjs gave: NAME.<12 hex digits>.EXT
const hashed = /\.[0-9a-f]{12}\.[a-z]+$/;

export function startServer(site, port = 0, host = '127.0.0.1') {
  const root = path.resolve(site);
  const server = http.createServer((req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    // Only files inside the site folder, never a way out of it.
    const file = path.resolve(root, '.' + path.posix.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    const headers = {
      'Content-Type': types[path.extname(file)] ?? 'application/octet-stream',
      'Cache-Control': hashed.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
      Vary: 'Accept-Encoding',
    };
    const accepted = req.headers['accept-encoding'] ?? '';
    let body = file;
    for (const [encoding, ext] of [['br', '.br'], ['gzip', '.gz']]) {
      if (new RegExp(`\\b${encoding}\\b`).test(accepted) && fs.existsSync(file + ext)) {
        body = file + ext;
        headers['Content-Encoding'] = encoding;
        break;
      }
    }
    const stat = fs.statSync(body);
    headers.ETag = `"${stat.size.toString(36)}-${Math.floor(stat.mtimeMs).toString(36)}"`;
    if (req.headers['if-none-match'] === headers.ETag) {
      res.writeHead(304, { ETag: headers.ETag, 'Cache-Control': headers['Cache-Control'], Vary: 'Accept-Encoding' }).end();
      return;
    }
    headers['Content-Length'] = stat.size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') res.end();
    else fs.createReadStream(body).pipe(res);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [site, port] = process.argv.slice(2);
  if (!site) {
    console.error('usage: node web/serve.mjs SITE [PORT]');
    process.exit(2);
  }
  const server = await startServer(site, Number(port ?? 8080));
  const { address, port: bound } = server.address();
  console.log(`Perch is served at http://${address}:${bound}/ (Ctrl+C stops it)`);
}
