// Copies what the game loads into a folder for the web package: the scenes and templates (JSON
// written compactly: the files in the repository are indented for people) and the build order.
// The level descriptions and sample scenes stay behind (only the tools read them), and so do the
// sounds: the page makes them with the game's own synthesiser.
//   node web/pack.mjs ASSETS OUTPUT   (writes OUTPUT/assets)
import fs from 'node:fs';
import path from 'node:path';

const [assets, output] = process.argv.slice(2);
if (!assets || !output) {
  console.error('usage: node web/pack.mjs ASSETS OUTPUT');
  process.exit(2);
}
const target = path.join(output, 'assets');
fs.rmSync(target, { recursive: true, force: true });

function copy(folder) {
  const from = path.join(assets, folder);
  for (const entry of fs.readdirSync(from, { withFileTypes: true, recursive: true })) {
    if (!entry.isFile()) continue;
    const source = path.join(entry.parentPath ?? entry.path, entry.name);
    const dest = path.join(target, path.relative(assets, source));
    fs.mkdirSync(path.dirname(dest), { recursive: true });
    if (source.endsWith('.json')) {
      // A file that does not parse is copied as it is: the game reports it with its name.
      const text = fs.readFileSync(source, 'utf8');
      let out = text;
      try { out = JSON.stringify(JSON.parse(text)); } catch { /* left for the game to report */ }
      fs.writeFileSync(dest, out);
    } else {
      fs.copyFileSync(source, dest);
    }
  }
}
for (const folder of ['scenes', 'resources']) copy(folder);
