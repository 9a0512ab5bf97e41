// Mutation testing of the page's modules against its browser tests in
// Chromium: each mutant is one small change to one line of code (a
// comparison, a condition, a constant, a step, a statement left out), the
// page built with it and the tests run on it until one fails. A mutant that
// no test notices is a change no test sees.
//   node mutanten.mjs BUILD [ANZAHL] [SAAT] [DATEI...]
// BUILD is the build folder of the preset "web" (build/web), ANZAHL the
// mutants drawn per file (seeded, SAAT), DATEI the modules (all but
// zeile.js, whose own tests are node's). It prints each mutant, the test
// that noticed it, and the figure per file; a change that does not build is
// no mutant and counts for nothing.
import {spawn, spawnSync} from 'node:child_process';
import {cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const quellen = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const [bau, anzahl = '30', saat = '1', ...gewaehlt] = process.argv.slice(2);
if (!bau) {
  console.error('usage: node mutanten.mjs BUILD [ANZAHL] [SAAT] [DATEI...]');
  process.exit(2);
}
const dateien = gewaehlt.length > 0 ? gewaehlt : ['feld.js', 'protokoll.js', 'verlauf.js', 'dialog.js', 'seite.js'];
const webBau = path.resolve(bau, 'web');
const pruefung = path.join(webBau, 'npm/pruefung/seite_test.mjs');
const umgebung = {...process.env, VARNOLT_NATIV: path.join(webBau, 'nativ/varnolt/varnolt'), VARNOLT_DIALOGE: '6'};

// The changes, each a pattern and what it becomes.
const aenderungen = [
  [/===/, '!=='], [/!==/, '==='], [/ < /, ' <= '], [/ <= /, ' < '], [/ > /, ' >= '], [/ >= /, ' > '],
  [/ && /, ' || '], [/ \|\| /, ' && '], [/\btrue\b/, 'false'], [/\bfalse\b/, 'true'],
  [/ \+ 1\b/, ' - 1'], [/ - 1\b/, ' + 1'], [/\+\+/, '--'], [/\bif \(!/, 'if ('], [/\b0\b/, '1'],
  [/'[^']+'/, "''"],
];

function mutanten(datei) {
  const zeilen = readFileSync(path.join(quellen, datei), 'utf8').split('\n');
  const liste = [];
  zeilen.forEach((zeile, i) => {
    const code = zeile.trim();
    if (code === '' || code.startsWith('//') || code.startsWith('import ') || code.startsWith('export {')) {
      return;
    }
    for (const [muster, ersatz] of aenderungen) {
      if (muster.test(code)) {
        liste.push({datei, zeile: i, neu: zeile.replace(muster, ersatz)});
      }
    }
    // A statement left out.
    if (/;$/.test(code) && !/^(const|let|var|return|export|import)\b/.test(code)) {
      liste.push({datei, zeile: i, neu: ''});
    }
  });
  return liste;
}

// A seeded draw (SplitMix32-like), the same on every machine.
function zieheAus(liste, n, s) {
  let zustand = s >>> 0;
  const zufall = () => {
    zustand = (zustand + 0x9e3779b9) >>> 0;
    let z = zustand;
    z = Math.imul(z ^ (z >>> 16), 0x85ebca6b) >>> 0;
    z = Math.imul(z ^ (z >>> 13), 0xc2b2ae35) >>> 0;
    return ((z ^ (z >>> 16)) >>> 0) / 2 ** 32;
  };
  const kopie = [...liste];
  for (let i = kopie.length - 1; i > 0; --i) {
    const j = Math.floor(zufall() * (i + 1));
    [kopie[i], kopie[j]] = [kopie[j], kopie[i]];
  }
  return kopie.slice(0, n);
}

const testNamen = spawnSync(process.execPath, [pruefung, '--liste', 'chromium'], {encoding: 'utf8', env: umgebung})
    .stdout.trim().split('\n');

function lauf(seite, name) {
  return new Promise((fertig) => {
    const kind = spawn(process.execPath, [pruefung, name, 'chromium'], {env: {...umgebung, VARNOLT_SEITE: seite}, stdio: 'ignore'});
    const uhr = setTimeout(() => kind.kill('SIGKILL'), 300000);
    kind.on('exit', (status) => {
      clearTimeout(uhr);
      fertig(status === 0 || status === 77);
    });
  });
}

// The tests, four at a time, until the first that fails: its name, or null.
async function bemerkt(seite) {
  const offen = [...testNamen];
  let gefunden = null;
  const arbeiter = async () => {
    while (gefunden === null && offen.length > 0) {
      const name = offen.shift();
      if (!(await lauf(seite, name)) && gefunden === null) {
        gefunden = name;
      }
    }
  };
  await Promise.all([arbeiter(), arbeiter(), arbeiter(), arbeiter()]);
  return gefunden;
}

const arbeit = mkdtempSync(path.join(tmpdir(), 'varnolt-mutanten-'));
try {
  cpSync(quellen, path.join(arbeit, 'web'), {recursive: true, filter: (q) => !q.includes('node_modules')});
  const seite = path.join(arbeit, 'varnolt.html');
  const ergebnis = {};
  for (const datei of dateien) {
    const original = readFileSync(path.join(quellen, datei), 'utf8');
    const gezogen = zieheAus(mutanten(datei), Number(anzahl), Number(saat));
    ergebnis[datei] = {bemerkt: 0, gesamt: 0, ueberlebt: []};
    for (const m of gezogen) {
      const zeilen = original.split('\n');
      const alt = zeilen[m.zeile];
      zeilen[m.zeile] = m.neu;
      writeFileSync(path.join(arbeit, 'web', datei), zeilen.join('\n'));
      const gebaut = spawnSync(process.execPath, [path.join(arbeit, 'web/seite_bauen.mjs'),
        path.join(arbeit, 'web/varnolt.html.in'), path.join(arbeit, 'web/seite.js'),
        path.join(webBau, 'npm/node_modules'), path.join(webBau, 'varnolt.js'), seite,
        path.join(arbeit, 'varnolt.html.d')], {encoding: 'utf8'});
      const was = `${datei}:${m.zeile + 1}: ${alt.trim()}  →  ${m.neu.trim() || '(left out)'}`;
      if (gebaut.status !== 0) {
        console.log(`not built ${was}`);   // not code any more: no mutant
        continue;
      }
      ++ergebnis[datei].gesamt;
      const wer = await bemerkt(seite);
      if (wer === null) {
        ergebnis[datei].ueberlebt.push(was);
        console.log(`survived  ${was}`);
      }
      else {
        ++ergebnis[datei].bemerkt;
        console.log(`noticed   ${was}  [${wer}]`);
      }
    }
    writeFileSync(path.join(arbeit, 'web', datei), original);
  }
  for (const [datei, e] of Object.entries(ergebnis)) {
    console.log(`${datei}: ${e.bemerkt} of ${e.gesamt} noticed (${Math.round(100 * e.bemerkt / Math.max(e.gesamt, 1))} %)`);
  }
}
finally {
  rmSync(arbeit, {recursive: true, force: true});
}
