// The whole game played headless by the web build under node, against the desktop build: the
// playthrough of `perch levels script` (every level by its stored solution, in order), with the
// bird's full state dumped at the end of each level, must print exactly the same.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { repo } from './browser.mjs';

const native = process.env.PERCH_NATIVE ?? path.join(repo, 'build/perch');
const web = process.env.PERCH_WEB_NODE ?? path.join(repo, 'build-web/perch-node.js');

function play(command, args, folder) {
  return execFileSync(command, [...args, '--save-dir', folder], { encoding: 'utf8', maxBuffer: 1 << 28, stdio: ['ignore', 'pipe', 'ignore'] });
}

test('the web build plays the whole game exactly as the desktop build', { skip: !fs.existsSync(native) && `no desktop build at ${native}` }, () => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'perch-playthrough-'));
  try {
    const script = execFileSync(native, ['levels', 'script'], { encoding: 'utf8', maxBuffer: 1 << 26 })
      .replace(/^frames 480$/gm, 'frames 480\ndump Default');
    const file = path.join(work, 'playthrough.script');
    fs.writeFileSync(file, script);
    const desktop = play(native, ['script', file], path.join(work, 'desktop'));
    const browser = play(process.execPath, [web, 'script', file], path.join(work, 'web'));
    const lines = desktop.split('\n');
    assert.equal(lines.filter((l) => l.includes('"name":"Default"')).length, 300, 'one bird per level');
    assert.match(desktop, /"OwnedCoins":15000/);
    const differ = browser.split('\n').findIndex((l, i) => l !== lines[i]);
    assert.equal(differ, -1, `first difference at output line ${differ + 1}`);
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
});
