// Cuts the game's fonts down to the characters it shows, for the web package: printable ASCII
// (every number, name and label the code writes), the few other characters the code writes,
// and every character of the packed scenes and templates. A missing glyph would show as a box,
// so the set errs on the wide side; the cut fonts are a few percent of the full ones.
//   node web/fonts.mjs PACKAGE OUTPUT FONT...   (writes OUTPUT/<font's file name>)
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

const [pkg, output, ...fonts] = process.argv.slice(2);
if (!pkg || !output || fonts.length === 0) {
  console.error('usage: node web/fonts.mjs PACKAGE OUTPUT FONT...');
  process.exit(2);
}
const shown = new Set();
for (let c = 0x20; c < 0x7f; ++c) shown.add(String.fromCodePoint(c));
for (const c of '…×—–·−±✓★☆') shown.add(c);
for (const entry of fs.readdirSync(pkg, { withFileTypes: true, recursive: true })) {
  if (!entry.isFile() || !entry.name.endsWith('.json')) continue;
  for (const c of fs.readFileSync(path.join(entry.parentPath ?? entry.path, entry.name), 'utf8')) {
    if (c.codePointAt(0) >= 0x20) shown.add(c);
  }
}
fs.mkdirSync(output, { recursive: true });
const unicodes = [...shown].map((c) => 'U+' + c.codePointAt(0).toString(16).toUpperCase()).join(',');
for (const font of fonts) {
  const out = path.join(output, path.basename(font));
  // The hinting stays: the game draws small text with FreeType's hinter.
  // (Its warnings about tables it drops, such as FontForge's timestamps, are not shown.)
  try {
    execFileSync('pyftsubset', [font, `--unicodes=${unicodes}`, `--output-file=${out}`, '--layout-features=*', '--notdef-outline'], { stdio: ['ignore', 'inherit', 'pipe'] });
  } catch (error) {
    console.error(`web/fonts.mjs: pyftsubset could not cut ${font}: ${error.stderr ?? error.message}`);
    process.exit(1);
  }
}
