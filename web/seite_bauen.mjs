// Puts varnolt.html together from its template: each @NAME@ in it becomes
// the text of one part, the styles and scripts inline, so that the page is
// one file that works when opened from disk as when served.
//   node seite_bauen.mjs VORLAGE EINSTIEG MODULE PROGRAMM SEITE ABHAENGIGKEITEN
// VORLAGE is the template, EINSTIEG the page's entry module (seite.js), whose
// imports esbuild follows and bundles, minified, into one script; MODULE is
// node_modules (esbuild, uPlot); PROGRAMM is Emscripten's varnolt.js with the
// wasm inside; SEITE is the page to write and ABHAENGIGKEITEN the list of
// every file it was made of (a make rule, CMake's DEPFILE), so that a change
// to any module, also one imported later, builds the page anew.
//
// The same inputs give the same bytes: esbuild's output depends on nothing
// but its input files and options, and no time or path goes into the page.
import {readFileSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';

const [vorlage, einstieg, module, programm, seite, abhaengigkeiten] = process.argv.slice(2);
if (abhaengigkeiten === undefined) {
  console.error('usage: node seite_bauen.mjs VORLAGE EINSTIEG MODULE PROGRAMM SEITE ABHAENGIGKEITEN');
  process.exit(2);
}
const esbuild = createRequire(path.resolve(module, 'Pakete'))('esbuild');
const quellen = path.dirname(path.resolve(einstieg));

// The page's own code in one script: its modules in their order of import,
// run as one function (no global names but the ones the page uses on
// purpose), without comments, with short local names. Legal comments (/*!,
// @license) would stay; the page's own modules have none. The program's
// module (varnoltModul) and uPlot's loader (ladeUPlot) are the template's
// scripts, named here as globals.
const buendel = await esbuild.build({
  entryPoints: [path.resolve(einstieg)],
  bundle: true,
  minify: true,
  format: 'iife',
  platform: 'browser',
  target: ['es2020'],
  charset: 'utf8',
  legalComments: 'inline',
  write: false,
  metafile: true,
  absWorkingDir: quellen,
  logLevel: 'warning',
});

// The page's styles, minified as well.
const stil = await esbuild.transform(readFileSync(path.join(quellen, 'seite.css'), 'utf8'), {
  loader: 'css',
  minify: true,
  charset: 'utf8',
});

// A script's text ends at the first "</script" whatever the quotes around
// it; "<\/" means the same in every place of a script where it can occur.
const eingebettet = (text) => text.replaceAll('</script', '<\\/script').replaceAll('</style', '<\\/style');
// Source maps are not part of the page.
const ohneQuellkarte = (text) => text.replace(/\n\/\/# sourceMappingURL=[^\n]*/g, '\n');
const lies = (datei) => readFileSync(datei, 'utf8');

const teile = {
  UPLOT_CSS: lies(path.join(module, 'uplot/dist/uPlot.min.css')),
  SEITE_CSS: stil.code.trimEnd(),
  // uPlot's own minified build is smaller than esbuild makes it from uPlot's
  // module (51,081 against 52,473 bytes), and it stays a function of its own
  // that runs only when the page first draws.
  UPLOT_JS: ohneQuellkarte(lies(path.join(module, 'uplot/dist/uPlot.iife.min.js'))),
  PROGRAMM_JS: ohneQuellkarte(lies(programm)),
  SEITE_JS: buendel.outputFiles[0].text.trimEnd(),
};

let text = lies(vorlage);
// Every placeholder of the template is one of these; the check runs on the
// template alone, since the libraries' texts may hold anything.
const unbekannt = text.replace(/@([A-Z_]+)@/g, (ganz, name) => (name in teile ? '' : ganz)).match(/@[A-Z_]+@/);
if (unbekannt) {
  console.error(`${vorlage}: unknown placeholder ${unbekannt[0]}`);
  process.exit(1);
}
text = text.replace(/@([A-Z_]+)@/g, (ganz, name) => eingebettet(teile[name]));
writeFileSync(seite, text);

// The make rule of every file the page was made of.
const dateien = [
  path.resolve(vorlage),
  path.join(quellen, 'seite.css'),
  path.resolve(programm),
  ...Object.keys(buendel.metafile.inputs).map((datei) => path.resolve(quellen, datei)),
];
const alsZiel = (datei) => datei.replace(/\$/g, '$$$$').replace(/([ #])/g, '\\$1');
writeFileSync(abhaengigkeiten, `${alsZiel(path.resolve(seite))}: ${dateien.map(alsZiel).join(' \\\n  ')}\n`);
