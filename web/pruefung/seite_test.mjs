// The tests of varnolt.html in headless Chromium and Firefox, and those with
// a form for WebKit (webkit.mjs) in WebKitGTK, one per call:
//   node seite_test.mjs NAME [chromium|firefox|webkit]
// with VARNOLT_SEITE the page, VARNOLT_NATIV the native program to compare
// with and VARNOLT_AUSGABE a folder for the screenshot. `--liste ENGINE`
// prints the names that run in an engine; lauf.mjs says how a test fails or
// is skipped.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import path from 'node:path';

import {bedieneDatei, seitenAdresse, starteBrowser, zuDenSeiten} from './browser.mjs';
import {fuehreAus} from './lauf.mjs';
import {beispiel, ende, erwarteterDialog, gleicheBytes, logStelle, mitEcho, nativ, oeffneSeite} from './seite.mjs';
import {beispielJahre, fragen, fragenText, notizZeilen, schlusszeile} from './texte.mjs';
import {pruefungen as inWebKit} from './webkit.mjs';

const seitenDatei = process.env.VARNOLT_SEITE;
const programm = process.env.VARNOLT_NATIV;

async function gespeichert(seite) {
  const {name, bytes} = await seite.speichere();
  assert.equal(name, 'varnolt-dialog.txt');
  return bytes;
}

// The page's accessibility tree as Chromium gives it to screen readers.
async function vorleseBaum(page) {
  return page.accessibility.snapshot({interestingOnly: false});
}
// The nodes of a tree that `passt`, in document order.
function knoten(baum, passt, gefunden = []) {
  if (baum === null) {
    return gefunden;
  }
  if (passt(baum)) {
    gefunden.push(baum);
  }
  for (const kind of baum.children || []) {
    knoten(kind, passt, gefunden);
  }
  return gefunden;
}
// The texts a screen reader reads in a node, one per paragraph or cell.
function vorgelesen(baum) {
  return knoten(baum, (k) => k.role === 'StaticText').map((k) => k.name);
}

// What a screen reader gets of each element of the ARIA role `rolle` (and
// the name `name`, if given): its texts, one per paragraph or cell, or with
// `teile` a role of its parts, the texts of each part. Chromium gives its
// accessibility tree; in Firefox the elements are found through its own
// accessibility tree (puppeteer's aria/ selectors), and their texts are those
// Firefox renders and does not hide from screen readers; a live region must
// announce what is added.
async function vorgelesenIn(page, rolle, {name, teile} = {}) {
  if (zuDenSeiten(page).browser.engine === 'chromium') {
    const gefunden = knoten(await vorleseBaum(page), (k) => k.role === rolle && (name === undefined || k.name === name));
    return gefunden.map((k) => (teile ? knoten(k, (t) => t.role === teile).map(vorgelesen) : vorgelesen(k)));
  }
  const texte = (element) => element.evaluate((e) => {
    const verborgen = (k) => !k.checkVisibility({visibilityProperty: true}) || k.closest('[aria-hidden="true"]');
    if (verborgen(e)) {
      return [`${e.id || e.localName} is hidden from screen readers`];
    }
    const live = e.getAttribute('aria-live');
    const relevant = e.getAttribute('aria-relevant');
    if (live === 'off' || (relevant !== null && !/additions|all/.test(relevant))) {
      return [`${e.id || e.localName} announces no new text (aria-live=${live}, aria-relevant=${relevant})`];
    }
    const gelesen = [];
    const gang = document.createTreeWalker(e, NodeFilter.SHOW_TEXT);
    while (gang.nextNode()) {
      const text = gang.currentNode.data.trim();
      if (text !== '' && !verborgen(gang.currentNode.parentElement)) {
        gelesen.push(text);
      }
    }
    return gelesen;
  });
  const gefunden = await page.$$(`aria/${name ?? ''}[role="${rolle}"]`);
  return Promise.all(gefunden.map(async (element) => (teile
    ? Promise.all((await element.$$(`aria/[role="${teile}"]`)).map(texte))
    : texte(element))));
}

// Runs `test` on the page as a web server serves it, since the clipboard
// wants a secure origin, with the clipboard open to it.
async function mitZwischenablage(browser, test) {
  const server = await bedieneDatei(seitenDatei);
  try {
    if (browser.engine === 'chromium') {
      // Firefox's are its preferences (browser.mjs).
      await browser.kontext.overridePermissions(new URL(server.adresse).origin,
          ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    }
    await test(await oeffneSeite(browser, server.adresse));
  }
  finally {
    await server.schliesse();
  }
}

// The program's notes on answers that are not numbers, as the page shows them.
async function hinweise(seite) {
  return seite.page.$$eval('#hinweise p', (absaetze) => absaetze.map((a) => a.textContent));
}
const abbruch = 'Der Dialog ist mit Strg+C abgebrochen.';

// Runs axe-core in the page with the rules of WCAG 2.2 A and AA and returns
// the violations, each with the elements it found.
const axeQuelle = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
async function axeVerstoesse(page) {
  await page.evaluate(axeQuelle);
  return page.evaluate(async () => {
    const ergebnis = await window.axe.run(document, {
      runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22a', 'wcag22aa']},
    });
    return ergebnis.violations.map((v) => `${v.id}: ${v.help} (${v.nodes.map((n) => n.target.join(' ')).join(', ')})`);
  });
}

// The element that has the focus, named by its id or its place.
async function fokus(page) {
  return page.evaluate(() => {
    const e = document.activeElement;
    return e.id || e.tagName.toLowerCase();
  });
}

// A small seeded random source (SplitMix64), the same on every machine.
class Zufall {
  constructor(saat) {
    this.zustand = BigInt.asUintN(64, BigInt(saat));
  }
  bits() {
    this.zustand = BigInt.asUintN(64, this.zustand + 0x9e3779b97f4a7c15n);
    let z = this.zustand;
    z = BigInt.asUintN(64, (z ^ (z >> 30n)) * 0xbf58476d1ce4e5b9n);
    z = BigInt.asUintN(64, (z ^ (z >> 27n)) * 0x94d049bb133111ebn);
    return z ^ (z >> 31n);
  }
  bis(n) {
    return Number(this.bits() % BigInt(n));
  }
  gleich(von, bis) {
    return von + (bis - von) * (Number(this.bits() >> 11n) / 2 ** 53);
  }
}

// Three answers and the Return for the closing notice: mostly a loan that is
// paid off, sometimes any doubles by their bits, ends of the range, or text.
function zufallsdialog(zufall) {
  const dezimal = (wert) => wert.toPrecision(3 + zufall.bis(15));
  if (zufall.bis(4) !== 0) {
    const kreditsumme = 10 ** zufall.gleich(0, 15);
    const zins = zufall.gleich(0, 30);
    const tilgung = kreditsumme * (zins / 100 + 10 ** zufall.gleich(-5, 0));
    return [dezimal(kreditsumme), dezimal(zins), dezimal(tilgung), ''];
  }
  const raender = ['5e-324', '-0', '0', '1e308', '-1.7976931348623157e308', 'inf', '-inf', 'nan', 'x',
    '2.2250738585072014e-308', '12,5', '1_000'];
  const randwert = () => {
    if (zufall.bis(3) === 0) {
      return raender[zufall.bis(raender.length)];
    }
    const bits = new DataView(new ArrayBuffer(8));
    bits.setBigUint64(0, zufall.bits());
    const wert = bits.getFloat64(0);
    return Number.isNaN(wert) ? 'nan' : dezimal(wert);
  };
  return [randwert(), randwert(), randwert(), ''];
}

const tests = {
  // The sample dialogue typed key by key into the page as a web server
  // serves it: focus on load, echo, the saved file, the rows in the page.
  async BeispielGetippt(browser) {
    const server = await bedieneDatei(seitenDatei);
    try {
      const seite = await oeffneSeite(browser, server.adresse, {breite: 1200, hoehe: 640});
      assert.equal(await fokus(seite.page), 'eingabe', 'the answer field has the focus on load');
      await seite.tippe(beispiel.join('\n') + '\n');
      await seite.warteAufEnde();
      gleicheBytes(await gespeichert(seite), erwarteterDialog(beispiel), 'the saved dialogue');
      // The same text in the page.
      gleicheBytes(await seite.page.$eval('#protokoll', (e) => e.textContent), erwarteterDialog(beispiel), 'the log');
      if (process.env.VARNOLT_AUSGABE) {
        await seite.page.screenshot({path: path.join(process.env.VARNOLT_AUSGABE, 'varnolt-im-browser.png'),
          fullPage: true});
      }
      assert.deepEqual(seite.fehler, []);
    }
    finally {
      await server.schliesse();
    }
  },

  // Opened from disk, with the answers pasted at once.
  async BeispielAusDatei(browser) {
    const seite = await oeffneSeite(browser, seitenAdresse(seitenDatei));
    await seite.fuegeEin('100\n10\n30\n');
    await seite.warteAufText(schlusszeile);
    await seite.tippe('\n');
    await seite.warteAufEnde();
    gleicheBytes(await gespeichert(seite), erwarteterDialog(beispiel), 'the saved dialogue');
    assert.deepEqual(seite.fehler, []);
  },

  // Backspace takes the last character, however many bytes it has, also
  // across the row a long line wrapped to.
  async Ruecktaste(browser) {
    const seite = await oeffneSeite(browser, seitenAdresse(seitenDatei), {breite: 360, hoehe: 700});
    await seite.tippe('100€');             // three bytes
    await seite.taste('Backspace');
    await seite.tippe('\n');
    await seite.tippe('1ä');               // two bytes
    await seite.taste('Backspace');
    await seite.taste('Backspace');
    await seite.tippe('10\n');
    await seite.tippe('30😀');             // four bytes, two cells
    await seite.taste('Backspace');
    await seite.tippe('\n');
    await seite.warteAufText(schlusszeile);
    assert.deepEqual((await seite.zeilen()).slice(0, 3), fragen.map((frage, i) => frage + beispiel[i]));
    // A line longer than the screen is wide, erased back over its wrap.
    const lang = '7'.repeat(80);
    await seite.tippe(lang);
    for (let i = 0; i < lang.length; ++i) {
      await seite.taste('Backspace');
    }
    await seite.tippe('\n');
    await seite.warteAufEnde();
    const zeilen = await seite.zeilen();
    const notiz = zeilen.indexOf(schlusszeile);
    assert.deepEqual(zeilen.slice(notiz, notiz + 3), [schlusszeile, '', ende.trim()], 'no 7 is left');
    gleicheBytes(await gespeichert(seite), erwarteterDialog(beispiel), 'the saved dialogue');
  },

  // The field edits the line as any text field does (arrows, Home, End,
  // Delete); keys without a character put nothing into it (Tab leaves the
  // field: see Tastatur).
  async Steuertasten(browser) {
    const seite = await oeffneSeite(browser, seitenAdresse(seitenDatei));
    await seite.tippe('10');
    await seite.taste('ArrowLeft');
    await seite.tippe('0');                  // 100
    await seite.taste('Home');
    await seite.tippe('5');
    await seite.taste('Home');
    await seite.taste('Delete');             // 100 again
    await seite.taste('End');
    for (const taste of ['ArrowUp', 'F1', 'F12', 'Escape', 'PageUp', 'Insert']) {
      await seite.taste(taste);
    }
    await seite.taste('x', 'Alt');
    // A paste goes in at the caret.
    await seite.tippe('\n0');
    await seite.taste('Home');
    await seite.fuegeEin('1');
    await seite.tippe('\n30\n\n');
    await seite.warteAufEnde();
    gleicheBytes(await gespeichert(seite), erwarteterDialog(beispiel), 'the saved dialogue');
  },

  // Several lines pasted at once become the answers in order, each shown
  // after its prompt; so do lines pasted before the program asks.
  async Einfuegen(browser) {
    const seite = await oeffneSeite(browser, seitenAdresse(seitenDatei));
    // The rest after the last line end stays in the field, and typing goes
    // on after it.
    await seite.fuegeEin('1000\n5\n5');
    await seite.warteAufText(`${fragen[2]}5`);
    await seite.tippe('0');
    // Saved before its end, the dialogue holds what has gone out so far.
    gleicheBytes(await gespeichert(seite), Buffer.from(`${fragen[0]}1000\n${fragen[1]}5\n${fragen[2]}`),
        'the dialogue saved at the third prompt');
    // After saving, keys go on into the field.
    await seite.tippe('0\n\n');
    await seite.warteAufEnde();
    const antworten = ['1000', '5', '500', ''];
    gleicheBytes(await gespeichert(seite), erwarteterDialog(antworten), 'the saved dialogue');
    const zeilen = await seite.zeilen();
    assert.deepEqual(zeilen.slice(0, 4), [`${fragen[0]}1000`, `${fragen[1]}5`, `${fragen[2]}500`,
      '1.Jahr Restkredit: 550.000000, gezahlte Zinsen: 50.000000']);

    // A megabyte of lines pasted at once costs the page work in proportion
    // to its lines: judged against a tenth of it in the same page, not by a
    // clock, which a busy machine slows (a paste that cost work per line in
    // proportion to the lines before it took a tenth of the time for a
    // tenth of the lines). Each size is pasted at the first prompt of a
    // fresh dialogue, the sizes alternating, and its quickest run counts.
    // The lines the program does not read are dropped with its end.
    const gross = await oeffneSeite(browser, seitenAdresse(seitenDatei));
    const einfuegenDauer = (bytes) => gross.page.evaluate((n) => {
      const daten = new DataTransfer();
      daten.setData('text/plain', '100\n10\n30\n'.padEnd(n, '1234567\n'));
      const ereignis = new ClipboardEvent('paste', {bubbles: true, cancelable: true});
      Object.defineProperty(ereignis, 'clipboardData', {value: daten});
      const beginn = performance.now();
      document.getElementById('eingabe').dispatchEvent(ereignis);
      return performance.now() - beginn;
    }, bytes);
    const schnellste = {[1 << 17]: Infinity, [1 << 20]: Infinity};
    for (let lauf = 0; lauf < 3; ++lauf) {
      for (const bytes of [1 << 17, 1 << 20]) {
        await gross.page.click('#neustart');
        await gross.warteAufText(fragen[0]);
        schnellste[bytes] = Math.min(schnellste[bytes], await einfuegenDauer(bytes));
        await gross.warteAufEnde();
      }
    }
    // Linear is 8 times the work; a paste that costs per line in
    // proportion to the lines before it would be 64 times.
    assert.ok(schnellste[1 << 20] <= 24 * Math.max(schnellste[1 << 17], 1),
        `a megabyte pasted against an eighth of it: ${JSON.stringify(schnellste)} (ms, the quickest of three each)`);
    await gross.warteAufEnde();
    gleicheBytes(await gespeichert(gross), erwarteterDialog(beispiel.slice(0, 3).concat(['1234567'])),
        'the dialogue of the pasted megabyte');
  },

  // 20 MB of lines pasted at once are taken in pieces, as a console takes
  // them, so that the page answers in between: the paste itself hands the
  // line discipline no more lines than a piece holds (counted as the lines
  // it encodes for the program), and the dialogue is the program's.
  async Einfuegen20MB(browser) {
    const seite = await oeffneSeite(browser, seitenAdresse(seitenDatei), {vorher: () => {
      const encode = TextEncoder.prototype.encode;
      window.kodiert = 0;
      TextEncoder.prototype.encode = function (text) {
        ++window.kodiert;
        return encode.call(this, text);
      };
    }});
    const zeilen = 5 << 20;
    const inDerEinfuegung = await seite.page.evaluate((n) => {
      const daten = new DataTransfer();
      daten.setData('text/plain', '100\n'.repeat(n));
      const ereignis = new ClipboardEvent('paste', {bubbles: true, cancelable: true});
      Object.defineProperty(ereignis, 'clipboardData', {value: daten});
      window.kodiert = 0;
      document.getElementById('eingabe').dispatchEvent(ereignis);
      return window.kodiert;
    }, zeilen);
    assert.ok(inDerEinfuegung <= 1 << 16, `${inDerEinfuegung} of ${zeilen} pasted lines taken at once`);
    await seite.warteAufEnde();
    gleicheBytes(await gespeichert(seite), erwarteterDialog(['100', '100', '100', '100']),
        'the dialogue of the pasted 20 MB');
  },

  // A pasted megabyte without line end is one overlong line: it reads as
  // not a number, whole, and the tab answers at once.
  async UeberlangeZeile(browser) {
    const seite = await oeffneSeite(browser, seitenAdresse(seitenDatei));
    const lang = '9'.repeat(1 << 20);
    await seite.fuegeEin(lang);
    // The field holds what the program can take and one character more.
    assert.equal(await seite.page.$eval('#eingabe', (e) => e.textContent.length), 65536);
    await seite.tippe('\n');
    await seite.warteAufText(fragen[1]);
    await seite.fuegeEin('10\n30\n\n');
    await seite.warteAufEnde();
    // What was kept of the line is what the page sent; both are rejected.
    const gesendet = lang.slice(0, 65536);
    const antworten = [gesendet, '10', '30', ''];
    gleicheBytes(await gespeichert(seite), erwarteterDialog(antworten, lang + '\n10\n30\n\n'), 'the saved dialogue');

    // A pasted line of 70,000 bytes with its line end is an answer whole,
    // in the saved file as in the console, and so is one of 3 MB; neither
    // is a number. What is typed at once after the paste comes after its
    // lines, and so does what is typed once they are taken.
    for (const laenge of [70000, 3 << 20]) {
      const zeile = '8'.repeat(laenge);
      const ganz = await oeffneSeite(browser, seitenAdresse(seitenDatei));
      await ganz.fuegeEin(`${zeile}\n10\n`);
      await ganz.tippe('30\n');
      await ganz.warteAufText(schlusszeile);
      await ganz.tippe('\n');
      await ganz.warteAufEnde();
      assert.ok(((await hinweise(ganz))[0] ?? '').startsWith(`${fragen[0]}„${'8'.repeat(40)} …“ ist keine Zahl`));
      gleicheBytes(await gespeichert(ganz), erwarteterDialog([zeile, '10', '30', '']), `the saved dialogue (${laenge} bytes)`);
      await ganz.page.close();
    }
  },

  // Ctrl-D is the end of input: at the first prompt every read is at the
  // end; after text, that text is the last answer, with no line end.
  async CtrlD(browser) {
    const faelle = [
      {tippen: '', antworten: [], eingabe: ''},
      {tippen: '100', antworten: ['100'], eingabe: '100'},
      {tippen: '1000\n5\n600', antworten: ['1000', '5', '600'], eingabe: '1000\n5\n600'},
    ];
    for (const fall of faelle) {
      const seite = await oeffneSeite(browser, seitenAdresse(seitenDatei));
      await seite.tippe(fall.tippen);
      await seite.taste('d', 'Control');
      await seite.warteAufEnde();
      const soll = Buffer.concat([mitEcho(nativ(programm, fall.eingabe), fall.antworten), Buffer.from(ende)]);
      // The program ends without waiting at the closing notice: every read
      // after Ctrl-D is at the end.
      gleicheBytes(await gespeichert(seite), soll, `the saved dialogue after ${JSON.stringify(fall.tippen)} and Ctrl-D`);
      await seite.page.close();
    }
  },

  // "Neu starten" begins a fresh dialogue in the same page, at any time:
  // after a dialogue, and in the middle of one, where the old program says
  // nothing more.
  async NeuStarten(browser) {
    const seite = await oeffneSeite(browser, seitenAdresse(seitenDatei));
    const sichtbar = () => seite.page.$eval('#neustart', (k) => !k.hidden && k.getBoundingClientRect().height > 0);
    assert.ok(await sichtbar(), 'a restart while the program waits for the first answer');
    await seite.tippe('100\n10\n3');
    await seite.warteAufText(`${fragen[2]}3`);
    assert.ok(await sichtbar(), 'a restart in the middle of the dialogue');
    await seite.page.click('#neustart');
    await seite.warteAufText(fragen[0]);
    assert.equal(await seite.bildschirm(), fragen[0]);
    assert.equal(await fokus(seite.page), 'eingabe', 'typing goes on in the new dialogue');
    await seite.tippe('100\n10\n30\n\n');
    await seite.warteAufEnde();
    gleicheBytes(await gespeichert(seite), erwarteterDialog(beispiel), 'the dialogue after a restart in the middle');
    assert.equal(await seite.page.$eval('#status', (e) => e.textContent), '„Neu starten“ beginnt einen neuen Dialog.');
    const vorher = await seite.page.evaluateHandle(() => window.varnolt.dialog);
    // By keyboard: Tab leads from the field to the buttons.
    await seite.taste('Tab');
    await seite.taste('Tab');
    assert.equal(await fokus(seite.page), 'neustart');
    await seite.taste('Enter');
    await seite.page.waitForFunction((d) => d !== window.varnolt.dialog, {polling: 20}, vorher);
    await seite.warteAufText(fragen[0]);
    assert.equal(await seite.bildschirm(), fragen[0]);
    assert.ok(await seite.page.$eval('#verlauf', (e) => e.hidden), 'the last chart is gone');
    assert.ok(await sichtbar());
    await seite.tippe('1000\n5\n500\n\n');
    await seite.warteAufEnde();
    gleicheBytes(await gespeichert(seite), erwarteterDialog(['1000', '5', '500', '']), 'the second dialogue');
    await seite.warteAufTabelle();
    assert.equal(await seite.page.$$eval('#werte tbody tr', (z) => z.length), 3);
  },

  // One point per yearly line, its value on hover, the same digits in the
  // table; an answer draws nothing, nor does a refusal.
  async Diagramm(browser) {
    const seite = await oeffneSeite(browser, seitenAdresse(seitenDatei));
    await seite.fuegeEin('100\n10\n30\n');
    await seite.warteAufText(schlusszeile);
    await seite.page.waitForSelector('#diagramm canvas', {visible: true});
    const jahreszeilen = (await seite.zeilen()).filter((z) => /^\d+\.Jahr /.test(z));
    assert.equal(jahreszeilen.length, 5);
    const daten = await seite.page.evaluate(() => window.varnolt.dialog.verlauf.diagramm.data);
    assert.deepEqual(daten, [[1, 2, 3, 4, 5], [80, 58, 33.8, 7.18, -22.102], [10, 18, 23.8, 27.18, 27.898]]);
    await seite.warteAufTabelle();
    const tabelle = await seite.page.$$eval('#werte tbody tr',
        (zeilen) => zeilen.map((z) => [...z.cells].map((c) => c.textContent)));
    assert.deepEqual(tabelle, jahreszeilen.map((z) => /^(\d+)\.Jahr Restkredit: (\S+), gezahlte Zinsen: (\S+)$/
        .exec(z).slice(1)));
    const achsen = await seite.page.evaluate(() => window.varnolt.dialog.verlauf.diagramm.axes.map((a) => a.label));
    assert.deepEqual(achsen, ['Jahr', 'Betrag']);
    // Hovering over year 3 shows its values as the line printed them.
    // hover() scrolls the chart into view first: below the dialogue, part
    // of it is off the screen, and Firefox gives no mouse events beyond it.
    await (await seite.page.$('#diagramm .u-over')).hover();
    const legende = await seite.page.$$eval('#diagramm .u-legend .u-value', (w) => w.map((e) => e.textContent));
    assert.deepEqual(legende, ['3', '33.800000', '23.800000']);
    // An answer is never a yearly line, even one that reads like it.
    await seite.fuegeEin('6.Jahr Restkredit: 1.000000, gezahlte Zinsen: 1.000000\n');
    await seite.warteAufEnde();
    // Whatever the page took is in the table once nothing is waiting for it.
    await seite.page.waitForFunction(() => window.varnolt.dialog.verlauf.ausstehend === 0, {polling: 20});
    assert.equal(await seite.page.$$eval('#werte tbody tr', (z) => z.length), 5);
    assert.equal(await seite.page.evaluate(() => window.varnolt.dialog.verlauf.punkte), 5);

    const ablehnung = await oeffneSeite(browser, seitenAdresse(seitenDatei));
    await ablehnung.fuegeEin('100\n5\n5\n');
    await ablehnung.warteAufText(schlusszeile);
    // Nothing taken, so nothing is to be drawn.
    assert.deepEqual(await ablehnung.page.evaluate(() => [window.varnolt.dialog.verlauf.punkte,
      window.varnolt.dialog.verlauf.ausstehend]), [0, 0]);
    assert.ok(await ablehnung.page.$eval('#verlauf', (e) => e.hidden), 'a refusal draws no chart');
    assert.equal(await ablehnung.page.$('#diagramm canvas'), null);
  },

  // The 10,000-line table: all of it in the page's text, which scrolls in its
  // frame, in the chart and in the saved file; the whole log copied is the
  // saved file.
  async Tabelle10000(browser) {
    const seite = await oeffneSeite(browser, seitenAdresse(seitenDatei), {breite: 360, hoehe: 700});
    await seite.fuegeEin('10000\n0\n1\n\n');
    await seite.warteAufEnde(60000);
    const antworten = ['10000', '0', '1', ''];
    const soll = erwarteterDialog(antworten);
    gleicheBytes(await gespeichert(seite), soll, 'the saved dialogue');
    // The log's text as shown: the summary a screen reader hears of the
    // long batch is in it for the screen reader alone.
    const [gezeigt, summen] = await seite.page.$eval('#protokoll', (e) => {
      const kopie = e.cloneNode(true);
      const nurVorlesen = [...kopie.querySelectorAll('.nurVorlesen')].map((k) => k.remove() || k.dataset.vorlesen);
      return [kopie.textContent, nurVorlesen];
    });
    gleicheBytes(gezeigt, soll, 'the text of the log');
    assert.equal(summen.length, 1);
    // It names the lines after the 20 read out: the table's and the
    // notice's, but the last, which the page keeps as the batch's prompt.
    const stapel = nativ(programm, '10000\n0\n1\n\n').toString('latin1').slice(fragen.join('').length);
    const weitere = stapel.replace(/\n+$/, '').split('\n').length - 1 - 20;
    assert.match(summen[0], new RegExp(`^… und ${weitere} weitere Zeilen, zuletzt:`));
    // Copied as a user copies it, the selection through the copy event.
    const kopiert = await seite.page.evaluate(() => {
      getSelection().selectAllChildren(document.getElementById('protokoll'));
      let text = null;
      const fang = (e) => {
        text = e.clipboardData.getData('text/plain');
      };
      document.addEventListener('copy', fang);
      const daten = new DataTransfer();
      document.dispatchEvent(new ClipboardEvent('copy', {bubbles: true, cancelable: true, clipboardData: daten}));
      document.removeEventListener('copy', fang);
      return text ?? daten.getData('text/plain');
    });
    gleicheBytes(kopiert, soll, 'the log selected and copied');
    assert.equal(await seite.page.evaluate(() => window.varnolt.dialog.verlauf.punkte), 10000);
    await seite.warteAufTabelle();
    assert.equal(await seite.page.$$eval('#werte tbody tr', (z) => z.length), 10000);
    // Opened, the table shows its rows group by group, down to the last.
    await seite.page.click('#tabelle summary');
    await seite.page.waitForFunction(() => [...document.querySelectorAll('#werte tbody')].every((g) => !g.hidden),
        {polling: 20});
    const letzte = await seite.page.$eval('#werte tbody:last-of-type tr:last-child', (z) => [z.textContent, z.getBoundingClientRect().height]);
    assert.equal(letzte[0], '100000.0000000.000000');
    assert.ok(letzte[1] > 0, 'the last row is laid out');
    // The dialogue scrolls in its frame, at its end; its first line is
    // there to scroll to and to find.
    const rahmen = await seite.page.$eval('#konsole', (k) => [k.scrollHeight, k.clientHeight, k.scrollTop]);
    assert.ok(rahmen[0] > 20 * rahmen[1], `the log is ${rahmen[0]} pixels high in a frame of ${rahmen[1]}`);
    assert.ok(rahmen[2] + rahmen[1] >= rahmen[0] - 2, 'at its end');
    if (browser.engine === 'chromium') {
      const gefunden = await seite.page.evaluate(() => window.find('1.Jahr Restkredit: 9999.000000', false, true));
      assert.ok(gefunden, 'find in the page finds the first line');
    }
    // What is there for the screen reader alone is neither found nor in
    // the browser's own text of a selection.
    const versteckt = await seite.page.evaluate(() => {
      getSelection().removeAllRanges();
      const gefunden = window.find('weitere', false, false, true);
      getSelection().selectAllChildren(document.body);
      return {gefunden, ausgewaehlt: getSelection().toString().includes('weitere')};
    });
    assert.deepEqual(versteckt, {gefunden: false, ausgewaehlt: false}, 'the summary for the screen reader');
    const breite = await seite.page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(breite <= 360, `the page is ${breite} pixels wide on a 360-pixel screen`);
  },

  // On a screen 360 pixels wide and at 200% zoom (a 1280-pixel window seen
  // as 640 pixels), nothing runs off the side.
  async SchmalUndVergroessert(browser) {
    for (const [breite, hoehe, faktor] of [[360, 640, 1], [640, 400, 2]]) {
      const seite = await oeffneSeite(browser, seitenAdresse(seitenDatei), {breite, hoehe, faktor});
      const page = seite.page;
      // Amounts of 309 digits, in the table opened.
      await seite.fuegeEin('1e308\n50\n1e308\n');
      await page.waitForSelector('#diagramm canvas', {visible: true});
      await page.click('#tabelle summary');
      const masse = await page.evaluate(() => {
        const rechts = (sel) => document.querySelector(sel).getBoundingClientRect().right;
        return {
          seite: document.documentElement.scrollWidth,
          dialog: rechts('#konsole'),
          zeilen: rechts('#protokoll'),
          speichern: rechts('#speichern'),
          neustart: rechts('#neustart'),
          diagramm: rechts('#diagramm canvas'),
          tabelle: rechts('.tabellenRahmen'),
        };
      });
      for (const [was, rechts] of Object.entries(masse)) {
        assert.ok(rechts <= breite, `${was} ends at ${rechts}, beyond ${breite} pixels`);
      }
      await page.close();
    }
  },

  // Dozens of random dialogues, typed or pasted, each in a fresh dialogue of
  // the same page, against the native program.
  async Zufallsdialoge(browser) {
    const anzahl = Number(process.env.VARNOLT_DIALOGE || 40);
    const zufall = new Zufall(process.env.VARNOLT_SAAT || 1);
    const seite = await oeffneSeite(browser, seitenAdresse(seitenDatei));
    for (let i = 0; i < anzahl; ++i) {
      const antworten = zufallsdialog(zufall);
      const text = antworten.join('\n') + '\n';
      if (i % 2 === 0) {
        await seite.tippe(text);
      }
      else {
        await seite.fuegeEin(text);
      }
      await seite.warteAufEnde(60000);
      gleicheBytes(await gespeichert(seite), erwarteterDialog(antworten), `dialogue ${i} (${JSON.stringify(antworten)})`);
      await seite.page.click('#neustart');
      await seite.warteAufText(fragen[0]);
    }
  },

  // A screen reader gets the dialogue from the page's own text: one log, a
  // live region, that grows by one element per batch of output (a screen
  // reader hears an element whole and in order, where lines added one by
  // one come out of order or not at all), each answer in the element of its
  // prompt; the answer field named by its prompt; nothing else in the page
  // that says the program's output a second time.
  async Vorlesen(browser) {
    const seite = await oeffneSeite(browser, seitenAdresse(seitenDatei));
    const mitschrift = async () => {
      const logs = await vorgelesenIn(seite.page, 'log', {name: 'Dialog'});
      assert.equal(logs.length, 1, 'one log of the dialogue, read out as it grows');
      return logs[0].join('\n').split('\n').map((z) => z.trim()).filter((z) => z !== '');
    };
    const live = await seite.page.$eval('#protokoll', (e) => [e.getAttribute('role'), e.getAttribute('aria-live')]);
    assert.deepEqual(live, ['log', 'polite']);
    assert.deepEqual(await mitschrift(), [fragenText[0]], 'the first prompt, before any key');
    // (Chromium keeps the blank after the colon in the name, Firefox not.)
    const feldName = async (name) => (await seite.page.$$(`aria/${name}[role="textbox"]`)).length +
        (await seite.page.$$(`aria/${name} [role="textbox"]`)).length;
    assert.equal(await feldName(fragenText[0]), 1, 'the field is named by its prompt');
    await seite.tippe('100\n10\n');
    await seite.warteAufText(fragen[2]);
    assert.equal(await feldName(fragenText[2]), 1, 'the field is named by the prompt it answers');
    await seite.tippe('30\n');
    await seite.warteAufText(schlusszeile);
    // (Each answer a text of its own after its prompt, in a part that is
    // not live: the screen reader has echoed its keys.)
    assert.deepEqual(await mitschrift(), [
      ...fragenText.flatMap((frage, i) => [frage, beispiel[i]]), ...beispielJahre, ...notizZeilen,
    ]);
    // One element per batch: each prompt with its answer, and the five
    // years with the notice in one.
    const elemente = () => seite.page.$$eval('#protokoll [aria-atomic]', (e) => e.map((k) => k.textContent));
    assert.deepEqual(await elemente(), [...fragen.map((frage, i) => `${frage}${beispiel[i]}\n`),
      nativ(programm, '100\n10\n30\n').toString().split(fragen[2])[1]]);
    // An answer that reads like a yearly line is the answer in its prompt's
    // element, not output: no element of its own, no point in the chart.
    const falsch = '6.Jahr Restkredit: 123.000000, gezahlte Zinsen: 4.000000';
    await seite.tippe(falsch + '\n');
    await seite.warteAufEnde();
    const danach = await elemente();
    assert.equal(danach.length, 5);
    assert.ok(danach[3].endsWith(`${schlusszeile}\n${falsch}\n`), danach[3]);
    assert.equal(danach[4], ende);
    assert.equal(await seite.page.$eval('#eingabe', (e) => e.getAttribute('aria-readonly')), 'true',
        'after the end the field is read-only to a screen reader');
    assert.equal(await seite.page.evaluate(() => window.varnolt.dialog.verlauf.punkte), 5);
    // The other live regions say nothing of the program's output.
    for (const rolle of ['status', 'log']) {
      for (const texte of await vorgelesenIn(seite.page, rolle)) {
        if (texte.some((t) => t.trim() === fragenText[0])) {
          continue;                   // the dialogue's own log
        }
        assert.ok(!texte.some((t) => /Jahr Restkredit|Das Programm ist beendet/.test(t)), `${rolle}: ${JSON.stringify(texte)}`);
      }
    }
    assert.equal((await vorgelesenIn(seite.page, 'log')).length, 2, 'the dialogue and the notes');
  },

  // The boundary of a long batch: the 23 lines before the closing notice's
  // prompt (19 years) are announced whole, 24 (20 years) by their first 20
  // lines and a summary for the screen reader alone, which ends with the
  // last lines and the prompt; the log's text is the program's all the same.
  async LangerStapel(browser) {
    for (const [tilgung, summe] of [['5.3', null], ['5', 4]]) {
      const antworten = ['100', '0', tilgung, ''];
      const seite = await oeffneSeite(browser, seitenAdresse(seitenDatei));
      await seite.fuegeEin(antworten.join('\n') + '\n');
      await seite.warteAufEnde();
      const [summen, gezeigt] = await seite.page.$eval('#protokoll', (e) => [
        [...e.querySelectorAll('.nurVorlesen')].map((k) => k.dataset.vorlesen), e.textContent]);
      gleicheBytes(gezeigt, erwarteterDialog(antworten), `the log's text (${tilgung})`);
      const schluss = gezeigt.split('\n').slice(-7, -3);
      assert.deepEqual(summen, summe === null ? [] : [`… und ${summe} weitere Zeilen, zuletzt:\n${schluss.join('\n')}\n`],
          `the batch of ${20 + (summe ?? 3)} lines`);
      await seite.page.close();
    }
  },

  // The table of the years under the chart, opened by keyboard: the digits
  // of each line, right-aligned, rendered, and a table to screen readers.
  async Wertetabelle(browser) {
    const seite = await oeffneSeite(browser, seitenAdresse(seitenDatei), {breite: 360, hoehe: 740, telefon: true});
    await seite.tippe('100\n10\n30\n');
    await seite.warteAufText(schlusszeile);
    await seite.page.waitForFunction(() => window.varnolt.dialog.verlauf.ausstehend === 0, {polling: 20});
    // From the field by Tab: the two buttons, then the table's summary.
    for (let i = 0; i < 3; ++i) {
      await seite.taste('Tab');
    }
    assert.equal(await fokus(seite.page), 'summary');
    await seite.taste('Enter');
    await seite.page.waitForFunction(() => [...document.querySelectorAll('#werte tbody')].every((g) => !g.hidden),
        {polling: 20});
    const zellen = await seite.page.$$eval('#werte tbody tr', (zeilen) => zeilen.map((z) => [...z.cells].map((c) => {
      const rahmen = c.getBoundingClientRect();
      return {text: c.textContent, rechts: getComputedStyle(c).textAlign, sichtbar: rahmen.width > 0 && rahmen.height > 0};
    })));
    const jahreszeilen = (await seite.page.evaluate(() => window.varnolt.zeilen())).filter((z) => /^\d+\.Jahr /.test(z));
    assert.equal(jahreszeilen.length, 5);
    assert.deepEqual(zellen.map((z) => z.map((c) => c.text)),
        jahreszeilen.map((z) => /^(\d+)\.Jahr Restkredit: (\S+), gezahlte Zinsen: (\S+)$/.exec(z).slice(1)));
    assert.ok(zellen.flat().every((c) => c.sichtbar && c.rechts === 'right'), JSON.stringify(zellen));
    const tabellen = await vorgelesenIn(seite.page, 'table', {teile: 'row'});
    assert.equal(tabellen.length, 1);
    assert.deepEqual(tabellen[0], [['Jahr', 'Restkredit', 'gezahlte Zinsen'], ...zellen.map((z) => z.map((c) => c.text))]);
    // Selected and copied, it is one line per year with its cells apart.
    const kopiert = await seite.page.evaluate(() => {
      getSelection().selectAllChildren(document.querySelector('#werte tbody'));
      return getSelection().toString();
    });
    assert.equal(kopiert.split('\n')[1].split('\t').join(' '), '2 58.000000 18.000000');
    if (process.env.VARNOLT_AUSGABE) {
      await seite.page.evaluate(() => getSelection().removeAllRanges());
      await seite.page.screenshot({path: path.join(process.env.VARNOLT_AUSGABE, 'varnolt-telefon.png'), fullPage: true});
    }
  },

  // A value table wider than its frame (amounts of 309 digits): its frame
  // comes after the summary in the Tab order and scrolls by the arrows.
  async Tabellenrahmen(browser) {
    const seite = await oeffneSeite(browser, seitenAdresse(seitenDatei));
    await seite.fuegeEin('1e308\n50\n1e308\n');
    await seite.warteAufText(schlusszeile);
    await seite.warteAufTabelle();
    await seite.page.focus('#tabelle summary');
    await seite.taste('Enter');
    await seite.taste('Tab');
    assert.equal(await seite.page.evaluate(() => document.activeElement.className), 'tabellenRahmen');
    // (Chromium's arrows scroll what had the focus at the last frame.)
    await seite.page.evaluate(() => new Promise((weiter) => requestAnimationFrame(() => requestAnimationFrame(weiter))));
    for (let i = 0; i < 3; ++i) {
      await seite.taste('ArrowRight');
    }
    await seite.page.waitForFunction(() => document.querySelector('.tabellenRahmen').scrollLeft > 0, {polling: 20, timeout: 5000})
        .catch(() => assert.fail('the arrows do not scroll the table'));
  },

  // Tab and Shift+Tab lead out of the field and back, as on any page; the
  // field's focus is to be seen.
  async Tastatur(browser) {
    const seite = await oeffneSeite(browser, seitenAdresse(seitenDatei));
    const rahmen = () => seite.page.$eval('#konsole', (e) => {
      const stil = getComputedStyle(e);
      return stil.outlineStyle === 'none' ? 0 : parseFloat(stil.outlineWidth);
    });
    assert.equal(await fokus(seite.page), 'eingabe');
    assert.ok(await rahmen() >= 2, 'the dialogue shows that it has the focus');
    await seite.tippe('100');
    await seite.taste('Tab');
    assert.equal(await fokus(seite.page), 'speichern');
    assert.equal(await rahmen(), 0, 'no focus ring when the focus is elsewhere');
    await seite.taste('Tab', 'Shift');
    assert.equal(await fokus(seite.page), 'eingabe');
    await seite.taste('Tab', 'Shift');
    assert.notEqual(await fokus(seite.page), 'eingabe', 'Shift+Tab leaves the field backwards');
    await seite.taste('Tab');
    if (browser.engine === 'firefox' && await fokus(seite.page) === 'speichern') {
      // Headless Firefox from ESR 153 on has no window around the page to
      // take the focus: Shift+Tab leaves it on the page's body, and Tab goes
      // on from where it left, the field, to the next control (ESR 140
      // comes back to the field at once); Shift+Tab is back.
      await seite.taste('Tab', 'Shift');
    }
    assert.equal(await fokus(seite.page), 'eingabe');
    await seite.taste('Escape');
    await seite.tippe('\n10\n30\n\n');
    await seite.warteAufEnde();
    gleicheBytes(await gespeichert(seite), erwarteterDialog(beispiel), 'the dialogue typed around the Tabs');
  },

  // The clipboard as in a console: Ctrl+V and Ctrl+Shift+V paste, Ctrl+C
  // copies what the mouse selected; Ctrl+C with nothing selected ends the
  // dialogue where it stands. Served, since the clipboard wants a secure
  // origin.
  async Zwischenablage(browser) {
    await mitZwischenablage(browser, async (seite) => {
      const ablage = (text) => seite.page.evaluate((t) => navigator.clipboard.writeText(t), text);
      await ablage('100\n10\n');
      await seite.taste('v', 'Control');
      await seite.warteAufText(fragen[2]);
      await ablage('30\n');
      await seite.page.keyboard.down('Control');
      await seite.taste('V', 'Shift');
      await seite.page.keyboard.up('Control');
      await seite.warteAufText(schlusszeile);

      // The third yearly line, selected with the mouse from its first
      // character to its last.
      const zeilen = await seite.zeilen();
      const zeile = zeilen.findIndex((z) => z.startsWith('3.Jahr '));
      const {links, rechts, mitte} = await seite.page.evaluate((z) => {
        const gang = document.createTreeWalker(document.getElementById('protokoll'), NodeFilter.SHOW_TEXT);
        while (gang.nextNode() && !gang.currentNode.data.includes(z)) {
          // on to the text that holds the line
        }
        const bereich = document.createRange();
        const ab = gang.currentNode.data.indexOf(z);
        bereich.setStart(gang.currentNode, ab);
        bereich.setEnd(gang.currentNode, ab + z.length);
        const r = bereich.getClientRects()[0];
        return {links: r.left, rechts: r.right, mitte: r.top + r.height / 2};
      }, zeilen[zeile]);
      await seite.page.mouse.move(links + 1, mitte);
      await seite.page.mouse.down();
      await seite.page.mouse.move(rechts - 1, mitte, {steps: 5});
      await seite.page.mouse.up();
      await seite.taste('c', 'Control');
      assert.equal(await seite.page.evaluate(() => navigator.clipboard.readText()), zeilen[zeile]);      await seite.taste('c', 'Control');
      assert.equal(await seite.page.evaluate(() => navigator.clipboard.readText()), zeilen[zeile]);
      assert.equal(await seite.page.evaluate(() => window.varnolt.dialog.abgebrochen), false, 'copying ends nothing');
      await seite.tippe('\n');
      await seite.warteAufEnde();
      gleicheBytes(await gespeichert(seite), erwarteterDialog(beispiel), 'the pasted dialogue');

      // Ctrl+C at the second prompt, with nothing selected.
      await seite.page.click('#neustart');
      await seite.warteAufText(fragen[0]);
      await seite.tippe('100\n1');
      await seite.warteAufText(`${fragen[1]}1`);
      await seite.taste('c', 'Control');
      await seite.page.waitForFunction(() => window.varnolt.dialog.abgebrochen, {polling: 20});
      await seite.tippe('0\n30\n\n');
      await seite.fuegeEin('30\n\n');
      gleicheBytes(await gespeichert(seite), Buffer.from(`${fragen[0]}100\n${fragen[1]}1^C\n${abbruch}\n`),
          'the dialogue ended by Ctrl+C');
      assert.equal(await seite.bildschirm(), `${fragen[0]}100\n${fragen[1]}1^C\n${abbruch}`, 'no output after Ctrl+C');
      assert.equal(await seite.page.$eval('#status', (e) => e.textContent), '„Neu starten“ beginnt einen neuen.');
      await seite.page.click('#neustart');
      await seite.warteAufText(fragen[0]);
      await seite.tippe('1000\n5\n500\n\n');
      await seite.warteAufEnde();
      gleicheBytes(await gespeichert(seite), erwarteterDialog(['1000', '5', '500', '']), 'the dialogue after Ctrl+C');
    });
  },

  // Text of the dialogue selected as in any text: click and Shift+click,
  // Shift+arrows, Ctrl+A with the focus in the dialogue, and a drag; Ctrl+C
  // then copies it and never ends the dialogue, nor after its end.
  async Auswahl(browser) {
    await mitZwischenablage(browser, async (seite) => {
      const page = seite.page;
      const kopiert = async () => {
        await page.evaluate(() => navigator.clipboard.writeText('-'));
        await seite.taste('c', 'Control');
        return page.evaluate(() => navigator.clipboard.readText());
      };
      // Return with the focus on the dialogue's frame gives the field's
      // line, once.
      await seite.tippe(beispiel.slice(0, 2).join('\n'));
      await seite.warteAufText(`${fragen[1]}10`);
      await page.mouse.click(...await page.evaluate(logStelle, fragenText[0], 0));
      await seite.taste('Enter');
      await seite.warteAufText(fragen[2]);
      const [erste, zweite] = (await seite.zeilen()).slice(0, 2);
      for (const fertig of [false, true]) {
        await page.mouse.click(...await page.evaluate(logStelle, erste, 0));
        await page.keyboard.down('Shift');
        await page.mouse.click(...await page.evaluate(logStelle, zweite, zweite.length));
        await page.keyboard.up('Shift');
        assert.equal(await kopiert(), `${erste}\n${zweite}`, `click and Shift+click (${fertig ? 'after' : 'in'} the dialogue)`);
        for (let i = 0; i < 2; ++i) {
          await seite.taste('ArrowLeft', 'Shift');
        }
        assert.equal(await kopiert(), `${erste}\n${zweite.slice(0, -2)}`, 'Shift+arrows');
        await seite.taste('a', 'Control');
        assert.equal(await kopiert(), await page.evaluate(() => window.varnolt.bildschirm().join('\n')), 'Ctrl+A');
        assert.equal(await page.evaluate(() => window.varnolt.dialog.abgebrochen), false, 'copying ends nothing');
        if (!fertig) {
          await seite.tippe('30\n\n');
          await seite.warteAufEnde();
        }
      }
      // Dragged from the first character to the frame's end: the dialogue
      // whole, and nothing of the page around it.
      const rahmen = await (await page.$('#konsole')).boundingBox();
      await page.mouse.move(...await page.evaluate(logStelle, erste, 0));
      await page.mouse.down();
      await page.mouse.move(rahmen.x + rahmen.width - 20, rahmen.y + rahmen.height - 5, {steps: 10});
      await page.mouse.up();
      gleicheBytes(await kopiert(), erwarteterDialog(beispiel), 'dragged to the end of the frame');
      gleicheBytes(await gespeichert(seite), erwarteterDialog(beispiel), 'the saved dialogue');
    });
  },

  // An answer that is not a number by the program's own rules gets a note:
  // the program goes on with -1. The rules are the program's, not those of
  // JavaScript: " 100" is no number, "1_000" and "0x1p4" are.
  async KeineZahl(browser) {
    const seite = await oeffneSeite(browser, seitenAdresse(seitenDatei));
    const einleitung = await seite.page.$eval('header', (e) => e.textContent);
    assert.ok(einleitung.includes('mit „.“ als Dezimalpunkt'), einleitung);
    const faelle = [
      {antworten: ['1_000', '12,5', ''], hinweise: [
        `${fragen[1]}„12,5“ ist keine Zahl, das Programm rechnet mit -1 weiter.`,
        `${fragen[2]}Die leere Antwort ist keine Zahl, das Programm rechnet mit -1 weiter.`]},
      {antworten: [' 100', '0x1p4', '1e309'], hinweise: [
        `${fragen[0]}„ 100“ ist keine Zahl, das Programm rechnet mit -1 weiter.`,
        `${fragen[2]}„1e309“ ist keine Zahl, das Programm rechnet mit -1 weiter.`]},     // too large for a double
      {antworten: ['100 €', 'nan', '1.000'], hinweise: [
        `${fragen[0]}„100 €“ ist keine Zahl, das Programm rechnet mit -1 weiter.`]},  // 1.000 is one
      {antworten: ['1'.repeat(50), 'inf', 'x'.repeat(41)], hinweise: [
        `${fragen[2]}„${'x'.repeat(40)} …“ ist keine Zahl, das Programm rechnet mit -1 weiter.`]},
    ];
    for (const fall of faelle) {
      await seite.tippe(fall.antworten.join('\n') + '\n');
      await seite.warteAufText(schlusszeile);
      await seite.page.waitForFunction((n) => document.querySelectorAll('#hinweise p').length >= n,
          {polling: 20}, fall.hinweise.length);
      await seite.tippe('\n');
      await seite.warteAufEnde();
      assert.deepEqual(await hinweise(seite), fall.hinweise, JSON.stringify(fall.antworten));
      gleicheBytes(await gespeichert(seite), erwarteterDialog([...fall.antworten, '']), JSON.stringify(fall.antworten));
      await seite.page.click('#neustart');
      await seite.warteAufText(fragen[0]);
      assert.deepEqual(await hinweise(seite), [], 'a new dialogue, no notes');
    }
    const live = await vorgelesenIn(seite.page, 'log', {name: 'Hinweise zu den Antworten'});
    assert.equal(live.length, 1, 'the notes are read out');

    // The amounts' axis in the program's notation, whatever the browser's
    // language.
    const deutsch = await oeffneSeite(browser, seitenAdresse(seitenDatei), {
      vorher: () => Object.defineProperty(navigator, 'language', {get: () => 'de-DE'}),
    });
    await deutsch.fuegeEin('250000\n5\n30000\n');
    await deutsch.page.waitForSelector('#diagramm canvas', {visible: true});
    const achse = await deutsch.page.evaluate(() => {
      const u = window.varnolt.dialog.verlauf.diagramm;
      return u.axes[1].values(u, [-20000, 0, 2500.5, 100000, 250000], 1, 50, 100000);
    });
    assert.deepEqual(achse, ['-20000', '0', '2500.5', '100000', '250000']);
  },

  // On a phone: a finger dragged through the browser driver (the touch
  // screen's own events, not events made in the page) scrolls the dialogue
  // and not the page, and a tap on the chart shows that year's values.
  async Beruehren(browser) {
    const seite = await oeffneSeite(browser, seitenAdresse(seitenDatei), {breite: 360, hoehe: 740, telefon: true});
    await seite.fuegeEin('1000\n0\n10\n\n');
    await seite.warteAufEnde();
    const lage = () => seite.page.evaluate(() => ({dialog: document.getElementById('konsole').scrollTop, seite: scrollY}));
    const vorher = await lage();
    assert.ok(vorher.dialog > 500, `the dialogue runs off its frame (${vorher.dialog})`);
    const rahmen = await (await seite.page.$('#konsole')).boundingBox();
    const x = rahmen.x + rahmen.width / 2;
    const y = rahmen.y + 20;
    const cdp = await seite.page.createCDPSession();
    const finger = (type, dy) => cdp.send('Input.dispatchTouchEvent',
        {type, touchPoints: type === 'touchEnd' ? [] : [{x, y: y + dy, id: 1}]});
    await finger('touchStart', 0);
    for (let dy = 10; dy <= 200; dy += 10) {
      await finger('touchMove', dy);
    }
    await finger('touchEnd', 200);
    await seite.page.waitForFunction((v) => document.getElementById('konsole').scrollTop < v - 100,
        {polling: 20, timeout: 5000}, vorher.dialog)
        .catch(async () => assert.fail(`a 200-pixel drag: ${JSON.stringify(vorher)} became ${JSON.stringify(await lage())}`));
    assert.equal((await lage()).seite, vorher.seite, 'the page stays where it was');
    // Until the dialogue stands still: a fast drag flings it on.
    await seite.page.waitForFunction(() => new Promise((fertig) => {
      const k = document.getElementById('konsole');
      const oben = k.scrollTop;
      requestAnimationFrame(() => requestAnimationFrame(() => fertig(k.scrollTop === oben)));
    }), {polling: 20});

    await seite.page.$eval('#diagramm', (e) => e.scrollIntoView());
    const flaeche = await (await seite.page.$('#diagramm .u-over')).boundingBox();
    await seite.page.touchscreen.tap(flaeche.x + flaeche.width / 2, flaeche.y + flaeche.height / 2);
    const legende = await seite.page.$$eval('#diagramm .u-legend .u-value', (w) => w.map((e) => e.textContent));
    const jahr = Number(legende[0]);
    assert.ok(jahr > 1 && jahr < 100, JSON.stringify(legende));
    const gedruckt = (await seite.zeilen()).find((z) => z.startsWith(`${jahr}.Jahr `));
    assert.equal(`${jahr}.Jahr Restkredit: ${legende[1]}, gezahlte Zinsen: ${legende[2]}`, gedruckt);
  },

  // A long answer stays in view whole while it is typed: it wraps at the
  // side of the dialogue (on a 360-pixel screen, and after the window
  // changes), nothing scrolls sideways, and the program gets all of it.
  async Umbruch(browser) {
    const seite = await oeffneSeite(browser, seitenAdresse(seitenDatei), {breite: 360, hoehe: 700});
    const ziffern = '1234567890'.repeat(12);
    await seite.tippe(ziffern);
    await seite.warteAufText(ziffern);
    const masse = () => seite.page.evaluate(() => {
      const k = document.getElementById('konsole');
      const f = document.getElementById('eingabe').getBoundingClientRect();
      const r = k.getBoundingClientRect();
      return {links: f.left >= r.left, rechts: f.right <= r.right, hoch: f.height, zeile: parseFloat(getComputedStyle(k).lineHeight),
        seitwaerts: k.scrollWidth - k.clientWidth, text: document.getElementById('eingabe').textContent};
    });
    for (const breite of [360, 1000, 360]) {
      await seite.page.setViewport({width: breite, height: 700});
      // Measured once the page has its new width: Firefox ESR 140 can
      // answer before the layout follows.
      await seite.page.waitForFunction((b) => document.documentElement.clientWidth <= b &&
          document.documentElement.clientWidth > b - 30, {}, breite);
      await seite.page.evaluate(() => new Promise((fertig) => requestAnimationFrame(() => requestAnimationFrame(fertig))));
      const m = await masse();
      assert.ok(m.links && m.rechts && m.seitwaerts <= 0, `${breite} pixels: ${JSON.stringify(m)}`);
      assert.equal(m.text, ziffern);
      if (breite === 360) {
        assert.ok(m.hoch > 2 * m.zeile, `the answer wraps over lines at ${breite} pixels: ${JSON.stringify(m)}`);
      }
    }
    await seite.taste('Backspace');
    await seite.tippe('\n10\n30\n\n');
    await seite.warteAufEnde();
    const antworten = [ziffern.slice(0, -1), '10', '30', ''];
    gleicheBytes(await gespeichert(seite), erwarteterDialog(antworten), 'the dialogue typed across the resizes');
  },

  // The amounts' axis is readable for any amount: labels in exponent
  // notation once they would grow long, and labels at all where the amounts
  // reach the double's limit.
  async Achsen(browser) {
    const faelle = [
      ['1e20', '10', '3e19'],
      ['1e308', '50', '1e308'],
      ['250000', '5', '30000'],
    ];
    for (const antworten of faelle) {
      const seite = await oeffneSeite(browser, seitenAdresse(seitenDatei));
      await seite.fuegeEin(antworten.join('\n') + '\n');
      await seite.warteAufText(schlusszeile);
      await seite.page.waitForSelector('#diagramm canvas', {visible: true});
      const achse = await seite.page.evaluate(() => {
        const u = window.varnolt.dialog.verlauf.diagramm;
        const a = u.axes[1];
        u.ctx.font = a.font[0];
        // The room for a label: the axis's width less its ticks and gap.
        const platz = (a._size - a.ticks.size - a.gap) * devicePixelRatio;
        return {labels: a._values, breiten: a._values.map((w) => u.ctx.measureText(w).width), platz};
      });
      const was = `${antworten.join('/')}: ${JSON.stringify(achse)}`;
      assert.ok(achse.labels.length >= 3, was);
      assert.ok(achse.labels.every((l) => /^-?\d+(\.\d+)?(e-?\d+)?$/.test(l)), was);
      assert.ok(achse.breiten.every((b) => b <= achse.platz), was);
      await seite.page.close();
    }
  },

  // Amounts of 309 digits fit the chart's legend: pointed at on a wide
  // screen and tapped on a phone, the page stays as wide as the screen and
  // where it was, and the legend shows the year's values as printed.
  async GrosseBetraege(browser) {
    for (const [breite, telefon] of [[1280, false], [360, true]]) {
      if (telefon && browser.engine === 'firefox') {
        continue;                 // no touch events in Firefox on the desktop
      }
      const seite = await oeffneSeite(browser, seitenAdresse(seitenDatei), {breite, hoehe: 740, telefon});
      await seite.fuegeEin('1e308\n50\n1e308\n');
      await seite.warteAufText(schlusszeile);
      await seite.page.waitForSelector('#diagramm canvas', {visible: true});
      await seite.page.$eval('#diagramm', (e) => e.scrollIntoView());
      const vorher = await seite.page.evaluate(() => scrollY);
      const flaeche = await (await seite.page.$('#diagramm .u-over')).boundingBox();
      const mitte = [flaeche.x + flaeche.width / 2, flaeche.y + flaeche.height / 2];
      if (telefon) {
        await seite.page.touchscreen.tap(...mitte);
      }
      else {
        await seite.page.mouse.move(...mitte);
      }
      const stand = await seite.page.evaluate(() => ({
        breite: document.documentElement.scrollWidth,
        oben: scrollY,
        legende: [...document.querySelectorAll('#diagramm .u-legend .u-value')].map((e) => e.textContent),
      }));
      const was = `${breite} pixels: ${JSON.stringify(stand).slice(0, 300)}`;
      assert.ok(stand.breite <= breite, was);
      assert.equal(stand.oben, vorher, was);
      const gedruckt = (await seite.zeilen()).find((z) => z.startsWith(`${stand.legende[0]}.Jahr `));
      assert.equal(`${stand.legende[0]}.Jahr Restkredit: ${stand.legende[1]}, gezahlte Zinsen: ${stand.legende[2]}`, gedruckt, was);
      await seite.page.close();
    }
  },

  // Amounts that are not numbers (NaN, +Inf, -Inf), which the chart cannot
  // draw: the page says under the chart what it leaves out, and why.
  async NaNZins(browser) {
    const leer = /^Das Diagramm bleibt leer: .*NaN/;
    const teils = /^Beträge NaN, \+Inf und -Inf zeichnet/;
    for (const [eingabe, hinweis] of [
      ['100\nnan\n30\n',     leer],    // a rate of nan: one line, NaN twice
      ['1e308\n50\n1e308\n', teils],   // the interest +Inf on both lines, the balances drawn
      ['100\n10\nnan\n',     teils],   // one amount alone: the one line's balance NaN, its interest drawn
    ]) {
      const seite = await oeffneSeite(browser, seitenAdresse(seitenDatei));
      await seite.fuegeEin(eingabe);
      await seite.warteAufText(schlusszeile);
      await seite.page.waitForFunction(() => !document.getElementById('verlauf').hidden, {polling: 20});
      const text = await seite.page.waitForSelector('#diagrammHinweis', {visible: true, timeout: 5000})
          .then((e) => e.evaluate((h) => h.textContent), () => assert.fail(`no word on what the chart leaves out of ${JSON.stringify(eingabe)}`));
      assert.match(text, hinweis, JSON.stringify(eingabe));
      await seite.page.close();
    }
  },

  // Forced colours (a high-contrast theme; Chromium's emulation, Firefox's
  // colour override): the caret is in the text's colour, the chart's axes
  // too, and neither is the background's.
  async Kontrast(browser) {
    let eigener = null;
    try {
      let seite;
      if (browser.engine === 'chromium') {
        seite = await oeffneSeite(browser, seitenAdresse(seitenDatei), {breite: 1200, hoehe: 900});
        const cdp = await seite.page.createCDPSession();
        // A dark high-contrast theme, where black on the canvas vanishes.
        await cdp.send('Emulation.setEmulatedMedia', {features: [{name: 'forced-colors', value: 'active'},
          {name: 'prefers-color-scheme', value: 'dark'}]});
      }
      else {
        eigener = await starteBrowser(browser.engine, {farbenErzwungen: true});
        seite = await oeffneSeite(eigener, seitenAdresse(seitenDatei), {breite: 1200, hoehe: 900});
      }
      assert.ok(await seite.page.evaluate(() => matchMedia('(forced-colors: active)').matches), 'forced colours');
      await seite.tippe('100\n10\n30\n');
      await seite.warteAufText(schlusszeile);
      await seite.page.waitForSelector('#diagramm canvas', {visible: true});
      await seite.tippe('12');
      const farben = await seite.page.evaluate(() => {
        const stil = (e) => getComputedStyle(document.querySelector(e));
        const u = window.varnolt.dialog.verlauf.diagramm;
        return {
          caret: stil('#eingabe').caretColor,
          text: stil('#eingabe').color,
          grund: stil('#konsole').backgroundColor,
          seite: stil('body').backgroundColor,
          achsen: u.axes.map((a) => a.stroke(u, 0)),
        };
      });
      const was = JSON.stringify(farben);
      assert.equal(farben.caret, farben.text, was);
      assert.notEqual(farben.caret, farben.grund, was);
      for (const achse of farben.achsen) {
        assert.notEqual(achse, farben.seite, was);
        assert.equal(achse, await seite.page.evaluate(() => getComputedStyle(document.body).color), was);
      }
      // The legend still tells the lines apart: each marker as its line is
      // drawn, the interest's dashed.
      const marken = await seite.page.$$eval('#diagramm .u-legend .u-series:not(:first-child) .u-marker', (m) => m.map((e) => {
        const stil = getComputedStyle(e);
        return `${stil.borderTopStyle} ${stil.borderTopColor}`;
      }));
      assert.equal(marken.length, 2, JSON.stringify(marken));
      assert.notEqual(marken[0], marken[1], `the legend's markers: ${JSON.stringify(marken)}`);
      assert.match(marken[1], /^dashed /, JSON.stringify(marken));
      if (process.env.VARNOLT_AUSGABE) {
        await seite.page.screenshot({path: path.join(process.env.VARNOLT_AUSGABE, `varnolt-kontrast-${browser.engine}.png`),
          fullPage: true});
      }
    }
    finally {
      if (eigener !== null) {
        await eigener.close();
      }
    }
  },

  // A high-contrast theme turned on after "Neu starten" draws the chart of
  // the new dialogue alone: the one before stays gone (Chromium's emulation;
  // Firefox's forced colours are a preference of its start).
  async KontrastNachNeustart(browser) {
    const seite = await oeffneSeite(browser, seitenAdresse(seitenDatei));
    await seite.fuegeEin('100\n10\n30\n');
    await seite.page.waitForSelector('#diagramm canvas', {visible: true});
    const vorher = await seite.page.evaluateHandle(() => window.varnolt.dialog);
    await seite.page.click('#neustart');
    await seite.page.waitForFunction((d) => d !== window.varnolt.dialog, {polling: 20}, vorher);
    await seite.warteAufText(fragen[0]);
    await seite.page.evaluate(() => matchMedia('(forced-colors: active)').addEventListener('change', () => {
      window.farbenGewechselt = true;
    }));
    const cdp = await seite.page.createCDPSession();
    await cdp.send('Emulation.setEmulatedMedia', {features: [{name: 'forced-colors', value: 'active'}]});
    await seite.page.waitForFunction(() => window.farbenGewechselt, {polling: 20});
    assert.equal(await seite.page.$('#diagramm canvas'), null, 'the last dialogue\'s chart is drawn anew');
    await seite.fuegeEin('1000\n5\n500\n');
    await seite.warteAufText(schlusszeile);
    await seite.page.waitForFunction(() => window.varnolt.dialog.verlauf.diagramm !== null, {polling: 20});
    assert.equal(await seite.page.$$eval('#diagramm .uplot', (d) => d.length), 1);
    assert.deepEqual(await seite.page.evaluate(() => window.varnolt.dialog.verlauf.diagramm.data[0]), [1, 2, 3]);
  },

  // Return with the focus on the page (after a click into its heading)
  // gives the field's line once: the line break the key would put into the
  // field, which now has the focus, is no second, empty answer.
  async ReturnVonDerSeite(browser) {
    const seite = await oeffneSeite(browser, seitenAdresse(seitenDatei));
    await seite.tippe('100\n10');
    await seite.page.click('header h1');
    assert.equal(await fokus(seite.page), 'body');
    await seite.tippe('\n30\n\n');
    await seite.warteAufEnde();
    gleicheBytes(await gespeichert(seite), erwarteterDialog(beispiel), 'the dialogue with Return from the page');
  },

  // A key typed with the focus on the page after the dialogue's end (after
  // a click into the heading) leaves the page and the dialogue's frame
  // where the user scrolled them, though the field, which takes the focus,
  // is out of the frame's view. (While the dialogue runs, the browser
  // brings the caret into view as the key is typed into the field.)
  async TippenOhneSprung(browser) {
    const seite = await oeffneSeite(browser, seitenAdresse(seitenDatei));
    await seite.fuegeEin('100\n0\n2\n\n');   // 50 yearly lines
    await seite.warteAufEnde();
    await seite.page.click('header h1');
    const lage = () => seite.page.evaluate(() => new Promise((fertig) => requestAnimationFrame(() => {
      const konsole = document.getElementById('konsole');
      const feld = document.getElementById('eingabe').getBoundingClientRect();
      fertig({fenster: window.scrollY, rahmen: konsole.scrollTop, verdeckt: feld.top > konsole.getBoundingClientRect().bottom,
        imFenster: feld.top >= 0 && feld.bottom <= window.innerHeight});
    })));
    // Scrolled so that the field is hidden below the frame's end, on the
    // screen (which alone would bring it into view).
    await seite.page.evaluate(() => {
      const konsole = document.getElementById('konsole');
      window.scrollTo(0, 20);
      konsole.scrollTop = konsole.scrollHeight - konsole.clientHeight - 100;
    });
    const vorher = await lage();
    assert.deepEqual([vorher.verdeckt, vorher.imFenster, vorher.fenster > 0], [true, true, true], JSON.stringify(vorher));
    await seite.tippe('1');
    await seite.page.waitForFunction(() => document.activeElement.id === 'eingabe', {polling: 20});
    assert.deepEqual(await lage(), vorher);
    assert.equal(await seite.page.$eval('#eingabe', (e) => e.textContent), '', 'the field takes no text after the end');
  },

  // On a phone: the keyboard a number answer needs, the value table fits a
  // 360-pixel screen, and at 400 % zoom (320 × 200 CSS pixels) the field is
  // brought into view when it gets the focus and while it is typed in.
  async Telefon(browser) {
    const seite = await oeffneSeite(browser, seitenAdresse(seitenDatei), {breite: 360, hoehe: 740, telefon: true});
    const attribute = await seite.page.$eval('#eingabe', (e) => Object.fromEntries(
        ['autocapitalize', 'autocorrect', 'spellcheck', 'enterkeyhint', 'inputmode'].map((a) => [a, e.getAttribute(a)])));
    assert.deepEqual(attribute, {autocapitalize: 'none', autocorrect: 'off', spellcheck: 'false', enterkeyhint: 'send',
      inputmode: 'text'});
    await seite.fuegeEin('200000\n3.5\n12000\n');
    await seite.warteAufText(schlusszeile);
    await seite.warteAufTabelle();
    await seite.page.click('#tabelle summary');
    await seite.page.waitForFunction(() => [...document.querySelectorAll('#werte tbody')].every((g) => !g.hidden),
        {polling: 20});
    const tabelle = await seite.page.$eval('.tabellenRahmen', (r) => [r.scrollWidth, r.clientWidth]);
    assert.ok(tabelle[0] <= tabelle[1], `the table is ${tabelle[0]} pixels wide in a frame of ${tabelle[1]}`);
    await seite.page.close();

    // With amounts of 309 digits the table scrolls in its frame, and the
    // header of each column in view is in view with it.
    const breit = await oeffneSeite(browser, seitenAdresse(seitenDatei), {breite: 360, hoehe: 740, telefon: true});
    await breit.fuegeEin('1e308\n50\n1e308\n');
    await breit.warteAufText(schlusszeile);
    await breit.warteAufTabelle();
    await breit.page.click('#tabelle summary');
    for (const ende of [false, true]) {
      const koepfe = await breit.page.$eval('.tabellenRahmen', (r, e) => {
        r.scrollLeft = e ? r.scrollWidth : 0;
        const rahmen = r.getBoundingClientRect();
        return [...r.querySelectorAll('th')].filter((k) => {
          const spalte = k.getBoundingClientRect();
          return spalte.right > rahmen.left && spalte.left < rahmen.right;
        }).map((k) => {
          const bereich = document.createRange();
          bereich.selectNodeContents(k);
          const text = bereich.getBoundingClientRect();
          return `${k.textContent} ${text.left >= rahmen.left && text.right <= rahmen.right ? 'in view' : `at ${text.left}..${text.right} of ${rahmen.left}..${rahmen.right}`}`;
        });
      }, ende);
      const was = `scrolled to the ${ende ? 'end' : 'start'}: ${JSON.stringify(koepfe)}`;
      assert.ok(koepfe.every((k) => k.endsWith(' in view')), was);
      assert.ok(koepfe.includes(ende ? 'gezahlte Zinsen in view' : 'Restkredit in view'), was);
    }
    await breit.page.close();

    const klein = await oeffneSeite(browser, seitenAdresse(seitenDatei), {breite: 320, hoehe: 200});
    const imBild = () => klein.page.$eval('#eingabe', (e) => {
      const r = e.getBoundingClientRect();
      // (a pixel's part over the edge aside)
      return r.top >= -1 && r.bottom <= innerHeight + 1 ? true : `${r.top}..${r.bottom} of ${innerHeight}`;
    });
    assert.equal(await imBild(), true, 'focused at load');
    await klein.page.evaluate(() => scrollTo(0, 0));
    assert.notEqual(await imBild(), true, 'scrolled away');
    await klein.tippe('1');
    await klein.page.waitForFunction(() => {
      const r = document.getElementById('eingabe').getBoundingClientRect();
      return r.top >= -1 && r.bottom <= innerHeight + 1;
    }, {polling: 20, timeout: 5000}).catch(async () => assert.fail(`typed: ${await imBild()}`));
    await klein.page.click('#neustart');
    await klein.warteAufText(fragen[0]);
    assert.equal(await imBild(), true, 'focused after "Neu starten"');
  },

  // A browser language that Intl does not know ("C", as WebKitGTK reports
  // under LANG=C.UTF-8) changes nothing; and a chart that cannot be drawn
  // leaves the table whole.
  async Sprache(browser) {
    const faelle = [
      {name: 'language C', vorher: () => {
        Object.defineProperty(navigator, 'language', {get: () => 'C'});
        Object.defineProperty(navigator, 'languages', {get: () => ['C']});
      }, diagramm: true},
      {name: 'no chart', vorher: () => {
        HTMLCanvasElement.prototype.getContext = () => {
          throw new Error('no chart here');
        };
      }, diagramm: false},
    ];
    for (const fall of faelle) {
      const seite = await oeffneSeite(browser, seitenAdresse(seitenDatei), {vorher: fall.vorher});
      await seite.tippe('100\n10\n30\n\n');
      await seite.warteAufEnde();
      gleicheBytes(await gespeichert(seite), erwarteterDialog(beispiel), fall.name);
      await seite.page.waitForFunction(() => window.varnolt.dialog.verlauf.ausstehend === 0, {polling: 20});
      assert.equal(await seite.page.$$eval('#werte tbody tr', (z) => z.length), 5, fall.name);
      assert.equal(await seite.page.$('#diagramm canvas') !== null, fall.diagramm, fall.name);
      await seite.page.close();
    }
  },

  // axe-core finds nothing against WCAG 2.2 A and AA: at load, after a
  // dialogue with the table open, and after Ctrl+C.
  async Barrierefreiheit(browser) {
    const seite = await oeffneSeite(browser, seitenAdresse(seitenDatei));
    assert.deepEqual(await axeVerstoesse(seite.page), [], 'at load');
    await seite.tippe('100\n10,5\n30\n');
    await seite.warteAufText(schlusszeile);
    await seite.page.waitForSelector('#hinweise p');
    await seite.page.click('#tabelle summary');
    await seite.page.click('#eingabe');
    await seite.tippe('\n');
    await seite.warteAufEnde();
    assert.deepEqual(await axeVerstoesse(seite.page), [], 'after a dialogue');
    await seite.page.click('#neustart');
    await seite.warteAufText(fragen[0]);
    await seite.taste('c', 'Control');
    await seite.page.waitForFunction(() => window.varnolt.dialog.abgebrochen, {polling: 20});
    assert.deepEqual(await axeVerstoesse(seite.page), [], 'after Ctrl+C');
  },
};

if (process.argv[2] !== '--liste' && (!seitenDatei || !programm)) {
  console.error('VARNOLT_SEITE and VARNOLT_NATIV name the page and the native program');
  process.exit(2);
}
// What Firefox, driven over WebDriver BiDi, cannot do for a test.
const nichtIn = {
  firefox: {
    Beruehren: 'Firefox on the desktop has no touch events',
    KontrastNachNeustart: 'WebDriver BiDi cannot turn forced colours on in a running page',
  },
};
// Each WebKit form under the name of the test it stands for.
for (const [name, test] of Object.entries(inWebKit)) {
  if (!(name in tests)) {
    throw new Error(`webkit.mjs: ${name} is no test of seite_test.mjs`);
  }
  tests[name].webkit = test;
}
await fuehreAus(tests, {nichtIn});
