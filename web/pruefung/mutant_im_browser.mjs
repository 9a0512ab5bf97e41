// One run of the browser tests in Chromium on the page built from the
// sources in the current folder (StrykerJS's sandbox of web/, see
// web/stryker.seite.config.mjs), with the mutant $__STRYKER_ACTIVE_MUTANT__
// switched on: exit status 0 when every test passes (the mutant survived),
// 1 at the first that fails. The page is built by seite_bauen.mjs as the
// build does, with one script before the page's own that names the mutant.
//   VARNOLT_BAU   the build folder of the preset "web" (build/web, as an
//                 absolute path), for the npm packages, the program and the
//                 tests
import {execFileSync, spawnSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';

if (!process.env.VARNOLT_BAU) {
  console.error('VARNOLT_BAU names the build folder of the preset "web"');
  process.exit(2);
}
const bau = path.resolve(process.env.VARNOLT_BAU);
const npm = path.join(bau, 'web/npm');
const ordner = mkdtempSync(path.join(tmpdir(), 'varnolt-mutant-'));
const seite = path.join(ordner, 'varnolt.html');
try {
  execFileSync(process.execPath, ['seite_bauen.mjs', 'varnolt.html.in', 'seite.js', path.join(npm, 'node_modules'),
    path.join(bau, 'web/varnolt.js'), seite, path.join(ordner, 'varnolt.html.d')], {stdio: 'inherit'});
  const mutant = process.env.__STRYKER_ACTIVE_MUTANT__;
  if (mutant !== undefined) {
    const text = readFileSync(seite, 'utf8');
    writeFileSync(seite, text.replace('<head>', `<head>\n<script>globalThis.__stryker__ = {activeMutant: ${JSON.stringify(mutant)}};</script>`));
  }
  const tests = path.join(npm, 'pruefung/seite_test.mjs');
  const namen = execFileSync(process.execPath, [tests, '--liste', 'chromium'], {encoding: 'utf8'}).split('\n').filter(Boolean);
  for (const name of namen) {
    const lauf = spawnSync(process.execPath, [tests, name, 'chromium'], {
      stdio: 'inherit',
      env: {...process.env, VARNOLT_SEITE: seite, VARNOLT_NATIV: path.join(bau, 'web/nativ/varnolt/varnolt')},
    });
    if (lauf.status !== 0 && lauf.status !== 77) {
      process.exitCode = 1;
      break;
    }
  }
}
finally {
  rmSync(ordner, {recursive: true, force: true});
}
