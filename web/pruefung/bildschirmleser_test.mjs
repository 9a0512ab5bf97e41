// What a real screen reader hears of the page's dialogue, in one engine:
//   node bildschirmleser_test.mjs chromium|firefox PAGE
// PAGE is the page's file or its address. The page is driven only by real
// key presses and judged only by what the screen reader says, so that the
// test holds whatever the page's markup is.
//
// The stack, all started here and ended by the ids they got: Xvfb, a session
// bus (dbus-run-session; at-spi2-core's bus launcher starts on it when asked),
// Debian's Orca with speech-dispatcher, whose audio goes to libao's null
// driver, and the browser in a window of its own (not headless), all in a
// temporary HOME and runtime folder. Keys are pressed through xdotool. Orca
// writes each utterance to its debug file as a "SPEECH OUTPUT:" line; the
// test waits on those lines, never on a clock.
//
// Three dialogues, each in a fresh browser: the sample (the prompts
// when asked, each answer announced at most once, the yearly lines and the
// notice once each and in order, the closing line), the 10,000-line table
// (its first lines in order, then the page's summary, then the notice), and
// an answer that is not a number followed by Ctrl+C (the page's note and its
// message).
//
// Only one Orca runs per user: another one, which this test never ends, is
// waited for and, if it stays, the test is skipped. Orca 43 now and then
// hangs while it stops speech at a key, and its debug output then stays
// still after the key (or after Shift, pressed when a wait runs out); the
// whole stack is then started once more.
import {spawn, spawnSync} from 'node:child_process';
import {accessSync, constants, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {pathToFileURL} from 'node:url';

import {findeBrowser} from './browser.mjs';
import {beispielJahre, fragenText, notizZeilen as hinweisZeilen} from './texte.mjs';

const uebersprungen = 77;
const [engine, seitenArgument] = process.argv.slice(2);
if (!['chromium', 'firefox'].includes(engine) || !seitenArgument) {
  console.error('usage: node bildschirmleser_test.mjs chromium|firefox PAGE');
  process.exit(2);
}
const adresse = /^[a-z]+:/.test(seitenArgument) ? seitenArgument : pathToFileURL(path.resolve(seitenArgument)).href;

class Uebersprungen extends Error {}
class Haengt extends Error {}

// How long a wait may take before it counts as a fault: generous, since it
// only bounds a test that fails.
const grenze = 30000;
// How long Orca may leave its debug file still after a key before it counts
// as hung: it logs every key at once.
const tasteGrenze = 15000;

function findeProgramm(name, paket) {
  for (const ordner of (process.env.PATH || '').split(path.delimiter)) {
    try {
      accessSync(path.join(ordner || '.', name), constants.X_OK);
      return path.join(ordner || '.', name);
    }
    catch {
      // not here
    }
  }
  throw new Uebersprungen(`${name} not found: install Debian's ${paket}`);
}

// ---------------------------------------------------------------------
// What was said: Orca's utterances, normalised for comparing, as Orca may
// space and voice the punctuation of numbers its own way.

function normal(text) {
  return text.toLowerCase().replace(/[^\p{L}\p{N}]+/gu, ' ').trim();
}

// Orca's debug output, parsed as it comes. An utterance of the page is
// "SPEECH OUTPUT: 'text'" followed by its voice ("{...}" or " voice=..."); the
// echo of a typed key or character has a blank before the voice.
function neuesProtokoll() {
  let empfangen = 0;
  let rest = Buffer.alloc(0);
  const gesagt = [];           // {zeit, text, echo}
  const muster = /^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '([\s\S]*?)'( ?)(\{[^\n]*\}| voice=[^\n]*)$/gm;
  return {
    gesagt,
    get groesse() {
      return empfangen;
    },
    dazu(stueck) {
      empfangen += stueck.length;
      rest = Buffer.concat([rest, stueck]);
      // Only up to the last complete line: an utterance may hold line breaks.
      const letzte = rest.lastIndexOf(0x0a);
      if (letzte < 0) {
        return;
      }
      const fertig = rest.subarray(0, letzte + 1).toString('utf8').replace(/\r\n/g, '\n');
      let ende = 0;
      muster.lastIndex = 0;
      for (let m; (m = muster.exec(fertig)) !== null;) {
        gesagt.push({zeit: m[1], text: m[2], echo: m[3] === ' '});
        ende = muster.lastIndex;
      }
      // What follows the last utterance may be the start of a longer one.
      const offen = fertig.lastIndexOf('SPEECH OUTPUT:');
      const behalte = offen >= ende ? fertig.slice(fertig.lastIndexOf('\n', offen) + 1) : '';
      rest = Buffer.concat([Buffer.from(behalte), rest.subarray(letzte + 1)]);
    },
  };
}

// ---------------------------------------------------------------------
// The stack

function warteAufProzess(kind) {
  return new Promise((fertig) => {
    if (kind.exitCode !== null || kind.signalCode !== null) {
      fertig();
    }
    else {
      kind.once('exit', () => fertig());
    }
  });
}

async function beende(kind) {
  if (!kind || kind.exitCode !== null || kind.signalCode !== null) {
    return;
  }
  kind.kill('SIGTERM');
  const weg = warteAufProzess(kind);
  const zeit = setTimeout(() => kind.kill('SIGKILL'), 5000);
  await weg;
  clearTimeout(zeit);
}

// A signal to a process this test started, which may have ended already.
function signal(pid, name) {
  try {
    process.kill(pid, name);
  }
  catch {
    // ended already
  }
}

// The Orcas of this user, while this test's own does not run.
function andereOrcas() {
  const r = spawnSync('pgrep', ['-u', String(process.getuid()), '-x', 'orca'], {encoding: 'utf8'});
  return (r.stdout || '').split(/\s+/).filter((p) => p !== '');
}

// Polls `bedingung` until it holds; gives up after `ms` with `fehler()`.
async function bisDann(bedingung, ms, fehler) {
  const bis = Date.now() + ms;
  for (;;) {
    const wert = bedingung();
    if (wert) {
      return wert;
    }
    if (Date.now() > bis) {
      throw fehler();
    }
    await new Promise((weiter) => setTimeout(weiter, 25));
  }
}

async function starteStapel(arbeit) {
  const home = path.join(arbeit, 'home');
  const laufzeit = path.join(arbeit, 'laufzeit');
  mkdirSync(path.join(home, '.config', 'speech-dispatcher'), {recursive: true});
  mkdirSync(laufzeit, {mode: 0o700});
  writeFileSync(path.join(home, '.libao'), 'default_driver=null\n');
  writeFileSync(path.join(home, '.config', 'speech-dispatcher', 'speechd.conf'),
      'AudioOutputMethod "libao"\nAddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n');
  const umgebung = {...process.env, HOME: home, XDG_RUNTIME_DIR: laufzeit,
    XDG_CONFIG_HOME: path.join(home, '.config'), XDG_DATA_HOME: path.join(home, '.local', 'share'),
    XDG_CACHE_HOME: path.join(home, '.cache'), GNOME_ACCESSIBILITY: '1', LANG: 'C.UTF-8'};
  for (const fremd of ['AT_SPI_BUS_ADDRESS', 'NO_AT_BRIDGE', 'WAYLAND_DISPLAY', 'DBUS_SESSION_BUS_ADDRESS',
    'SESSION_MANAGER', 'LC_ALL']) {
    delete umgebung[fremd];
  }
  const prozesse = [];
  const stapel = {umgebung, prozesse, arbeit};

  // Xvfb on a free display, which it names itself.
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
      {env: umgebung, stdio: ['ignore', 'ignore', 'pipe', 'pipe']});
  prozesse.push(xvfb);
  let anzeige = '';
  xvfb.stdio[3].on('data', (d) => { anzeige += d; });
  let xvfbFehler = '';
  xvfb.stderr.on('data', (d) => { xvfbFehler += d; });
  await bisDann(() => /\n/.test(anzeige) || xvfb.exitCode !== null, grenze,
      () => new Uebersprungen('Xvfb did not start'));
  if (!/\n/.test(anzeige)) {
    throw new Uebersprungen(`Xvfb did not start: ${xvfbFehler.trim().split('\n').pop()}`);
  }
  umgebung.DISPLAY = ':' + anzeige.trim();

  // A session bus that lives as long as its child, which gives its address
  // and waits on its input.
  const bus = spawn('dbus-run-session', ['--', 'sh', '-c', 'printf "%s\\n" "$DBUS_SESSION_BUS_ADDRESS"; exec cat >/dev/null'],
      {env: umgebung, stdio: ['pipe', 'pipe', 'ignore']});
  prozesse.push(bus);
  let busAdresse = '';
  bus.stdout.on('data', (d) => { busAdresse += d; });
  await bisDann(() => /\n/.test(busAdresse) || bus.exitCode !== null, grenze,
      () => new Uebersprungen('dbus-run-session did not start'));
  if (!/\n/.test(busAdresse)) {
    throw new Uebersprungen('dbus-run-session did not start');
  }
  umgebung.DBUS_SESSION_BUS_ADDRESS = busAdresse.trim();
  // The pointer inside the browser's window: without a window manager the
  // keys go to the window under it.
  spawnSync('xdotool', ['mousemove', '400', '300'], {env: umgebung});

  // Orca, once no other one of this user runs.
  await bisDann(() => andereOrcas().length === 0, 120000, () => new Uebersprungen(
      `another Orca runs for this user (pid ${andereOrcas().join(', ')}), and only one can; this test ends none it did not start`));
  // Orca writes its debug output unbuffered only to a terminal: it runs on
  // the pseudo-terminal of script(1), and its debug file is that terminal.
  stapel.protokoll = neuesProtokoll();
  const terminal = spawn('script', ['-q', '-f', '-e', '-c', 'exec orca --debug-file=/dev/tty', '/dev/null'],
      {env: umgebung, stdio: ['ignore', 'pipe', 'pipe']});
  prozesse.push(terminal);
  let orcaAusgabe = '';
  terminal.stdout.on('data', (d) => {
    stapel.protokoll.dazu(d);
    if (orcaAusgabe.length < 4096) {
      orcaAusgabe += d;
    }
  });
  terminal.stderr.on('data', (d) => { orcaAusgabe += d; });
  stapel.orca = terminal;
  await bisDann(() => stapel.protokoll.gesagt.length > 0 || terminal.exitCode !== null, grenze,
      () => new Haengt('Orca said nothing after its start'));
  if (terminal.exitCode !== null) {
    const grund = orcaAusgabe.trim().split('\n').pop().trim();
    throw andereOrcas().length > 0 ? new Haengt(`another Orca started meanwhile: ${grund}`)
                                   : new Uebersprungen(`Orca did not start: ${grund}`);
  }
  // Orca itself, to end it by its id: script's child.
  stapel.orcaPid = Number(spawnSync('pgrep', ['-P', String(terminal.pid), '-x', 'orca'], {encoding: 'utf8'}).stdout.trim());
  return stapel;
}

function starteBrowser(stapel) {
  const profil = mkdtempSync(path.join(stapel.arbeit, 'profil-'));
  let argumente;
  if (engine === 'chromium') {
    argumente = [`--user-data-dir=${profil}`, '--no-first-run', '--no-default-browser-check', '--disable-gpu',
      '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-dev-shm-usage',
      '--password-store=basic', '--force-renderer-accessibility', '--window-position=0,0', '--window-size=1000,800'];
    if (process.getuid() === 0) {
      argumente.push('--no-sandbox');
    }
  }
  else {
    writeFileSync(path.join(profil, 'user.js'), [
      ['browser.shell.checkDefaultBrowser', false],
      ['browser.startup.homepage_override.mstone', '"ignore"'],
      ['datareporting.policy.dataSubmissionEnabled', false],
      ['toolkit.telemetry.reportingpolicy.firstRun', false],
      ['browser.aboutwelcome.enabled', false],
      ['app.update.disabledForTesting', true],
      ['browser.sessionstore.resume_from_crash', false],
      // Firefox ESR 140 offers to translate the German page after the first
      // answer, and loads a new tab in the background: Orca follows either
      // out of its focus mode and takes the next key as a command.
      ['browser.translations.enable', false],
      ['browser.translations.automaticallyPopup', false],
      ['browser.newtab.preload', false],
    ].map(([name, wert]) => `user_pref("${name}", ${wert});\n`).join(''));
    argumente = ['--profile', profil, '--no-remote', '--new-instance', '--width', '1000', '--height', '800'];
  }
  const browser = spawn(findeBrowser(engine), [...argumente, adresse], {env: stapel.umgebung, stdio: 'ignore'});
  stapel.prozesse.push(browser);
  return browser;
}

async function beendeStapel(stapel) {
  for (const kind of [...stapel.prozesse].reverse()) {
    if (kind.spawnargs[0] === 'dbus-run-session') {
      kind.stdin.end();     // its child ends, and with it the bus
      const zeit = setTimeout(() => kind.kill('SIGTERM'), 5000);
      await warteAufProzess(kind);
      clearTimeout(zeit);
    }
    else if (kind === stapel.orca && stapel.orcaPid > 0) {
      // script(1) ends with Orca; a stopped Orca stops it too, so that it
      // ends only by force then.
      const weg = warteAufProzess(kind);
      signal(stapel.orcaPid, 'SIGTERM');
      const zeit = setTimeout(() => {
        signal(stapel.orcaPid, 'SIGKILL');
        kind.kill('SIGKILL');
      }, 5000);
      await weg;
      clearTimeout(zeit);
    }
    else {
      await beende(kind);
    }
  }
  // speech-dispatcher, which Orca's client started in the runtime folder.
  const pidDatei = path.join(stapel.umgebung.XDG_RUNTIME_DIR, 'speech-dispatcher', 'pid', 'speech-dispatcher.pid');
  if (existsSync(pidDatei)) {
    signal(Number(readFileSync(pidDatei, 'utf8')), 'SIGTERM');
  }
}

// ---------------------------------------------------------------------
// The dialogues

// The program's lines of the sample and of its end.
const ende = 'Das Programm ist beendet.';
const abbruch = 'Der Dialog ist mit Strg+C abgebrochen.';
// The page reads out a long table by its first lines and a summary of the rest.
const zusammenfassung = /\bweitere\b/;
const keineZahl = /\b12 5\b.*\bkeine zahl\b/;

function neuerDialogLauf(stapel) {
  const protokoll = stapel.protokoll;
  let beginn = 0;
  let browser = null;
  const zeiten = [];
  const start = Date.now();

  // The page's utterances since the dialogue began, normalised.
  const seite = () => protokoll.gesagt.slice(beginn).filter((u) => !u.echo).map((u) => ' ' + normal(u.text) + ' ');
  const gehoert = (text) => seite().some((u) => u.includes(' ' + normal(text) + ' '));
  const gehoertMuster = (muster) => seite().some((u) => muster.test(u));

  async function taste(...argumente) {
    const vorher = protokoll.groesse;
    const r = spawnSync('xdotool', argumente, {env: stapel.umgebung, encoding: 'utf8'});
    if (r.status !== 0) {
      throw new Error(`xdotool ${argumente.join(' ')} failed: ${r.stderr}`);
    }
    // Orca logs each key at once; a debug file that stays still is a hung Orca.
    await bisDann(() => protokoll.groesse > vorher, tasteGrenze, () => new Haengt(`Orca wrote nothing after the key(s) ${argumente.slice(-1)[0]}`));
  }
  async function tippe(text) {
    for (const zeichen of text) {
      await taste('type', '--', zeichen);
    }
  }
  async function warte(was, bedingung) {
    try {
      await bisDann(() => {
        if (stapel.orca.exitCode !== null) {
          throw new Haengt('Orca ended');
        }
        return bedingung();
      }, grenze, () => new Error(`not heard within ${grenze / 1000} s: ${was}\n${mitschrift()}`));
    }
    catch (fehler) {
      // Whether Orca still takes keys: Shift alone, which the page ignores.
      if (!(fehler instanceof Haengt)) {
        await taste('key', 'shift');
      }
      throw fehler;
    }
    zeiten.push([was, Date.now() - start]);
  }
  function mitschrift() {
    return protokoll.gesagt.slice(beginn).map((u) => `  ${u.zeit} ${u.echo ? '(key) ' : ''}${u.text}`).join('\n');
  }

  return {
    zeiten,
    mitschrift,
    seite,
    // Starts a dialogue in a fresh browser, which the one before ends.
    async neu() {
      if (browser) {
        await beende(browser);
      }
      beginn = protokoll.gesagt.length;
      browser = starteBrowser(stapel);
      await warte('the first prompt', () => gehoert(fragenText[0]));
    },
    taste,
    tippe,
    warte,
    gehoert,
    gehoertMuster,
  };
}

// Where the normalised `text` occurs in the utterances, as a whole run of
// words: the utterance's index, plus the place in it as a fraction.
function vorkommen(utterances, text) {
  return stellen(utterances, new RegExp(' ' + normal(text) + ' ', 'g'));
}
function stellen(utterances, muster) {
  const gefunden = [];
  utterances.forEach((u, i) => {
    for (const m of u.matchAll(new RegExp(muster.source, 'g'))) {
      gefunden.push(i + m.index / (u.length + 1));
    }
  });
  return gefunden;
}

// Each text once, each after the one before (and after `nach`); the faults
// found, as text.
function einmalInFolge(utterances, texte, nach = -1) {
  const fehler = [];
  let vorher = nach;
  for (const text of texte) {
    const stellen = vorkommen(utterances, text);
    if (stellen.length !== 1) {
      fehler.push(`"${text}" heard ${stellen.length} times`);
    }
    else if (stellen[0] < vorher) {
      fehler.push(`"${text}" heard out of order`);
    }
    if (stellen.length > 0) {
      vorher = Math.max(vorher, stellen[0]);
    }
  }
  return {fehler, letzte: vorher};
}

async function beispiel(lauf) {
  await lauf.neu();
  const antworten = fragenText.map((frage, i) => [frage, ['100', '10', '30'][i]]);
  for (const [i, [frage, antwort]] of antworten.entries()) {
    if (i > 0) {
      await lauf.warte(`the prompt "${frage}"`, () => lauf.gehoert(frage));
    }
    await lauf.tippe(antwort);
    await lauf.taste('key', 'Return');
  }
  await lauf.warte('the yearly lines and the notice',
      () => [...beispielJahre, ...hinweisZeilen].every((z) => lauf.gehoert(z)));
  await lauf.taste('key', 'Return');
  await lauf.warte(`"${ende}"`, () => lauf.gehoert(ende));
  const gesagt = lauf.seite();
  const fehler = [];
  for (const [frage, antwort] of antworten) {
    // The answer alone (after the name of its region, as Orca says it in
    // Firefox), or after its prompt as a confirmation.
    const allein = new RegExp(`^ (\\S+ )?${normal(antwort)} $`);
    const bestaetigt = ` ${normal(frage)} ${normal(antwort)} `;
    const mal = gesagt.filter((u) => allein.test(u) || u.includes(bestaetigt)).length;
    if (mal > 1) {
      fehler.push(`the answer "${antwort}" announced ${mal} times`);
    }
  }
  const jahre = einmalInFolge(gesagt, beispielJahre);
  const hinweis = einmalInFolge(gesagt, hinweisZeilen, jahre.letzte);
  const schluss = einmalInFolge(gesagt, [ende], hinweis.letzte);
  return [...fehler, ...jahre.fehler, ...hinweis.fehler, ...schluss.fehler];
}

async function langeTabelle(lauf) {
  await lauf.neu();
  for (const [frage, antwort] of fragenText.map((f, i) => [f, ['100000', '0', '10'][i]])) {
    await lauf.warte(`the prompt "${frage}"`, () => lauf.gehoert(frage));
    await lauf.tippe(antwort);
    await lauf.taste('key', 'Return');
  }
  await lauf.warte('the summary and the notice',
      () => lauf.gehoertMuster(zusammenfassung) && hinweisZeilen.every((z) => lauf.gehoert(z)));
  // The closing line, after which nothing of the table may come.
  await lauf.taste('key', 'Return');
  await lauf.warte(`"${ende}"`, () => lauf.gehoert(ende));
  const gesagt = lauf.seite();
  // The yearly lines heard, by their years (not the one the summary names).
  const jahre = [];
  for (const u of gesagt) {
    for (const m of u.split(zusammenfassung)[0].matchAll(/ (\d+) jahr restkredit /g)) {
      jahre.push(Number(m[1]));
    }
  }
  const zeilen = jahre.map((_, i) => `${i + 1}.Jahr Restkredit: ${(100000 - 10 * (i + 1)).toFixed(6)}, gezahlte Zinsen: 0.000000`);
  const erste = einmalInFolge(gesagt, zeilen);
  const fehler = [...erste.fehler];
  if (jahre.length < 3) {
    fehler.push(`only ${jahre.length} yearly lines heard before the summary`);
  }
  const summen = stellen(gesagt, zusammenfassung);
  const summe = summen.length > 0 ? summen[0] : Infinity;
  if (summen.length !== 1 || summe < erste.letzte) {
    fehler.push(`the summary heard ${summen.length} times${summen.length > 0 && summe < erste.letzte ? ', before the yearly lines' : ''}`);
  }
  const hinweis = einmalInFolge(gesagt, hinweisZeilen, summe);
  fehler.push(...hinweis.fehler, ...einmalInFolge(gesagt, [ende], hinweis.letzte).fehler);
  return fehler;
}

async function keineZahlUndAbbruch(lauf) {
  await lauf.neu();
  await lauf.tippe('12,5');
  await lauf.taste('key', 'Return');
  await lauf.warte(`the note on "12,5" and the prompt "${fragenText[1]}"`,
      () => lauf.gehoertMuster(keineZahl) && lauf.gehoert(fragenText[1]));
  await lauf.taste('key', 'ctrl+c');
  await lauf.warte(`"${abbruch}"`, () => lauf.gehoert(abbruch));
  const gesagt = lauf.seite();
  const fehler = [];
  if (gesagt.filter((u) => keineZahl.test(u)).length !== 1) {
    fehler.push('the note on "12,5" not heard once');
  }
  fehler.push(...einmalInFolge(gesagt, [abbruch]).fehler);
  return fehler;
}

async function einLauf() {
  const arbeit = mkdtempSync(path.join(tmpdir(), `varnolt-orca-${engine}-`));
  let stapel;
  try {
    stapel = await starteStapel(arbeit);
    const beginn = Date.now();
    const lauf = neuerDialogLauf(stapel);
    const fehler = [];
    for (const [name, dialog] of [['the sample', beispiel], ['100000, 0, 10', langeTabelle],
      ['"12,5" and Ctrl+C', keineZahlUndAbbruch]]) {
      const von = lauf.zeiten.length;
      // A dialogue that fails does not hold up the next, in a fresh browser.
      let gefunden;
      try {
        gefunden = await dialog(lauf);
      }
      catch (fehler) {
        if (fehler instanceof Haengt) {
          throw fehler;
        }
        gefunden = [fehler.message.split('\n')[0]];
      }
      console.log(`--- ${name}: heard\n${lauf.mitschrift()}`);
      console.log(`    waited on: ${lauf.zeiten.slice(von).map(([was, ms]) => `${was} ${ms} ms`).join('; ')}`);
      fehler.push(...gefunden.map((f) => `${name}: ${f}`));
    }
    console.log(`the three dialogues took ${Date.now() - beginn} ms`);
    return fehler;
  }
  finally {
    if (stapel) {
      await beendeStapel(stapel);
    }
    rmSync(arbeit, {recursive: true, force: true});
  }
}

async function main() {
  for (const [programm, paket] of [['Xvfb', 'xvfb'], ['dbus-run-session', 'dbus'], ['xdotool', 'xdotool'],
    ['orca', 'orca'], ['speech-dispatcher', 'speech-dispatcher'], ['pgrep', 'procps'], ['script', 'bsdutils']]) {
    findeProgramm(programm, paket);
  }
  if (!existsSync('/usr/libexec/at-spi-bus-launcher')) {
    throw new Uebersprungen("at-spi-bus-launcher not found: install Debian's at-spi2-core");
  }
  try {
    findeBrowser(engine);
  }
  catch (fehler) {
    throw new Uebersprungen(fehler.message);
  }
  const start = Date.now();
  for (let versuch = 1; ; ++versuch) {
    try {
      const fehler = await einLauf();
      if (fehler.length > 0) {
        throw new Error(fehler.join('\n'));
      }
      console.log(`Bildschirmleser: passed in ${engine} (${Date.now() - start} ms)`);
      return;
    }
    catch (fehler) {
      if (!(fehler instanceof Haengt) || versuch === 2) {
        throw fehler;
      }
      console.log(`Orca hung (${fehler.message}); the stack once more`);
    }
  }
}

main().catch((fehler) => {
  if (fehler instanceof Uebersprungen) {
    console.log(`Bildschirmleser: skipped in ${engine}: ${fehler.message}`);
    process.exitCode = uebersprungen;
  }
  else {
    console.error(`Bildschirmleser: FAILED in ${engine}\n${fehler.stack || fehler}`);
    process.exitCode = 1;
  }
});
