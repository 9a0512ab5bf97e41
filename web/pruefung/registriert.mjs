// Fails when a test of the page's test files is not registered with CTest:
//   node registriert.mjs CTEST BUILD_FOLDER TEST_FOLDER
// Every *_test.mjs of TEST_FOLDER must be run by a registered test, and of
// each test file that the runner runs (`node FILE NAME ENGINE`, lauf.mjs)
// every name it lists for an engine (`--liste ENGINE`) must be registered in
// that engine, and nothing it does not list.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {readdirSync} from 'node:fs';
import path from 'node:path';

const [ctest, bauOrdner, pruefOrdner] = process.argv.slice(2);
const registriert = JSON.parse(execFileSync(ctest, ['--show-only=json-v1'], {cwd: bauOrdner, encoding: 'utf8'})).tests;

const ohneLauf = readdirSync(pruefOrdner).filter((datei) => datei.endsWith('_test.mjs')).filter(
    (datei) => !registriert.some(({command = []}) => command.some((teil) => path.basename(teil) === datei)));
assert.deepEqual(ohneLauf, [], 'test files that no registered test runs');

// The runner's tests: node, the file, a name and an engine.
const engines = ['chromium', 'firefox', 'webkit'];
const laeufe = registriert.filter(({command = []}) => command.length === 4 && engines.includes(command[3]));
for (const datei of new Set(laeufe.map(({command}) => command[1]))) {
  for (const engine of engines) {
    const gelistet = execFileSync(process.execPath, [datei, '--liste', engine], {encoding: 'utf8'}).split('\n').filter(Boolean);
    const hier = laeufe.filter(({command}) => command[1] === datei && command[3] === engine).map(({command}) => command[2]);
    assert.deepEqual([...hier].sort(), [...gelistet].sort(), `the tests of ${path.basename(datei)} in ${engine}`);
  }
}
console.log(`${registriert.length} tests registered, every test of ${pruefOrdner} among them`);
