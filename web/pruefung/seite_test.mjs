// The tests of varnolt.html in headless Chromium, one per call:
//   node seite_test.mjs NAME
// with VARNOLT_SEITE the page, VARNOLT_NATIV the native program to compare
// with and VARNOLT_AUSGABE a folder for the screenshot. `--liste` prints the
// names. A test fails with a message and exit status 1.
import assert from 'node:assert/strict';
import {writeFileSync} from 'node:fs';
import path from 'node:path';

import {bedieneDatei, seitenAdresse, starteBrowser} from './chromium.mjs';
import {ende, mitEcho, nativ, oeffneSeite} from './seite.mjs';

const seitenDatei = process.env.VARNOLT_SEITE;
const programm = process.env.VARNOLT_NATIV;

const beispiel = ['100', '10', '30', ''];

// The saved dialogue must be the native program's bytes, each answer echoed
// after its prompt, and the page's closing line.
function erwarteterDialog(antworten, eingabe = antworten.map((a) => a + '\n').join('')) {
  return Buffer.concat([mitEcho(nativ(programm, eingabe), antworten), Buffer.from(ende)]);
}

async function gespeichert(seite) {
  const {name, bytes} = await seite.speichere();
  assert.equal(name, 'varnolt-dialog.txt');
  return bytes;
}

function gleicheBytes(ist, soll, was) {
  if (!Buffer.from(ist).equals(Buffer.from(soll))) {
    assert.fail(`${was} differs:\n--- expected\n${Buffer.from(soll).toString()}\n--- got\n${Buffer.from(ist).toString()}`);
  }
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
      assert.ok(await seite.page.evaluate(() => document.activeElement === document.querySelector('#terminal textarea')),
          'the terminal has the focus on load');
      await seite.tippe(beispiel.join('\n') + '\n');
      await seite.warteAufEnde();
      gleicheBytes(await gespeichert(seite), erwarteterDialog(beispiel), 'the saved dialogue');
      // The same lines on the screen, and as text in the page.
      assert.equal(await seite.bildschirm(), erwarteterDialog(beispiel).toString().trimEnd());
      const seitenText = await seite.page.$eval('#terminal', (e) => e.textContent);
      assert.ok(seitenText.includes('5.Jahr Restkredit: -22.102000, gezahlte Zinsen: 27.898000'), seitenText);
      if (process.env.VARNOLT_AUSGABE) {
        await seite.page.screenshot({path: path.join(process.env.VARNOLT_AUSGABE, 'varnolt-beispiel.png'),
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
    await seite.warteAufText('gedrueckt werden.');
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
    await seite.warteAufText('gedrueckt werden.');
    assert.deepEqual((await seite.zeilen()).slice(0, 3), ['Kreditsumme: 100', 'Zinssatz: 10', 'Tilgung: 30']);
    // A line longer than the screen is wide, erased back over its wrap.
    const cols = await seite.page.evaluate(() => window.varnolt.term.cols);
    const lang = '7'.repeat(cols + 5);
    await seite.tippe(lang);
    for (let i = 0; i < lang.length; ++i) {
      await seite.taste('Backspace');
    }
    await seite.tippe('\n');
    await seite.warteAufEnde();
    const zeilen = await seite.zeilen();
    const notiz = zeilen.indexOf('gedrueckt werden.');
    assert.deepEqual(zeilen.slice(notiz, notiz + 3), ['gedrueckt werden.', '', ende.trim()], 'no 7 is left');
    gleicheBytes(await gespeichert(seite), erwarteterDialog(beispiel), 'the saved dialogue');
  },

  // Keys that send control characters or escape sequences put nothing into
  // the line (Tab leaves the terminal: see Tastatur).
  async Steuertasten(browser) {
    const seite = await oeffneSeite(browser, seitenAdresse(seitenDatei));
    await seite.tippe('1');
    for (const taste of ['ArrowLeft', 'ArrowUp', 'F1', 'F12', 'Escape', 'Home', 'Delete', 'PageUp', 'Insert']) {
      await seite.taste(taste);
    }
    await seite.taste('a', 'Control');
    await seite.taste('l', 'Control');
    await seite.taste('x', 'Alt');
    await seite.tippe('00\n10\n30\n\n');
    await seite.warteAufEnde();
    gleicheBytes(await gespeichert(seite), erwarteterDialog(beispiel), 'the saved dialogue');
  },

  // Several lines pasted at once become the answers in order, each shown
  // after its prompt; so do lines pasted before the program asks.
  async Einfuegen(browser) {
    const seite = await oeffneSeite(browser, seitenAdresse(seitenDatei));
    await seite.fuegeEin('1000\n5\n');
    await seite.warteAufText('Tilgung: ');
    // Saved before its end, the dialogue holds what has gone out so far.
    gleicheBytes(await gespeichert(seite), Buffer.from('Kreditsumme: 1000\nZinssatz: 5\nTilgung: '),
        'the dialogue saved at the third prompt');
    // After saving, keys go on into the terminal.
    await seite.tippe('500\n\n');
    await seite.warteAufEnde();
    const antworten = ['1000', '5', '500', ''];
    gleicheBytes(await gespeichert(seite), erwarteterDialog(antworten), 'the saved dialogue');
    const zeilen = await seite.zeilen();
    assert.deepEqual(zeilen.slice(0, 4), ['Kreditsumme: 1000', 'Zinssatz: 5', 'Tilgung: 500',
      '1.Jahr Restkredit: 550.000000, gezahlte Zinsen: 50.000000']);
  },

  // A pasted megabyte without line end is one overlong line: it reads as
  // not a number, whole, and the tab answers at once.
  async UeberlangeZeile(browser) {
    const seite = await oeffneSeite(browser, seitenAdresse(seitenDatei));
    const lang = '9'.repeat(1 << 20);
    await seite.fuegeEin(lang);
    const vorher = Date.now();
    await seite.page.evaluate(() => 1);
    assert.ok(Date.now() - vorher < 2000, 'the tab answers');
    await seite.tippe('\n');
    await seite.warteAufText('Zinssatz: ');
    await seite.fuegeEin('10\n30\n\n');
    await seite.warteAufEnde();
    // What was kept of the line is what the page sent; both are rejected.
    const gesendet = lang.slice(0, 65536);
    const antworten = [gesendet, '10', '30', ''];
    gleicheBytes(await gespeichert(seite), erwarteterDialog(antworten, lang + '\n10\n30\n\n'), 'the saved dialogue');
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

  // "Neu starten" begins a fresh dialogue in the same page.
  async NeuStarten(browser) {
    const seite = await oeffneSeite(browser, seitenAdresse(seitenDatei));
    assert.ok(await seite.page.$eval('#neustart', (k) => k.hidden), 'no restart while the program runs');
    await seite.fuegeEin('100\n10\n30\n\n');
    await seite.warteAufEnde();
    assert.equal(await seite.page.$eval('#status', (e) => e.textContent), ende.trim());
    const vorher = await seite.page.evaluate(() => window.varnolt.dialog);
    await seite.page.click('#neustart');
    await seite.warteAufText('Kreditsumme: ');
    assert.equal(await seite.bildschirm(), 'Kreditsumme: ');
    assert.ok(await seite.page.$eval('#verlauf', (e) => e.hidden), 'the last chart is gone');
    assert.ok(await seite.page.$eval('#neustart', (k) => k.hidden));
    assert.ok(await seite.page.evaluate((d) => d !== window.varnolt.dialog, vorher));
    await seite.tippe('1000\n5\n500\n\n');
    await seite.warteAufEnde();
    gleicheBytes(await gespeichert(seite), erwarteterDialog(['1000', '5', '500', '']), 'the second dialogue');
    assert.equal(await seite.page.$$eval('#werte tbody tr', (z) => z.length), 3);
  },

  // One point per yearly line, its value on hover, the same digits in the
  // table; an answer draws nothing, nor does a refusal.
  async Diagramm(browser) {
    const seite = await oeffneSeite(browser, seitenAdresse(seitenDatei));
    await seite.fuegeEin('100\n10\n30\n');
    await seite.warteAufText('gedrueckt werden.');
    await seite.page.waitForSelector('#diagramm canvas', {visible: true});
    const jahreszeilen = (await seite.zeilen()).filter((z) => /^\d+\.Jahr /.test(z));
    assert.equal(jahreszeilen.length, 5);
    const daten = await seite.page.evaluate(() => window.varnolt.dialog.verlauf.diagramm.data);
    assert.deepEqual(daten, [[1, 2, 3, 4, 5], [80, 58, 33.8, 7.18, -22.102], [10, 18, 23.8, 27.18, 27.898]]);
    const tabelle = await seite.page.$$eval('#werte tbody tr',
        (zeilen) => zeilen.map((z) => [...z.cells].map((c) => c.textContent)));
    assert.deepEqual(tabelle, jahreszeilen.map((z) => /^(\d+)\.Jahr Restkredit: (\S+), gezahlte Zinsen: (\S+)$/
        .exec(z).slice(1)));
    const achsen = await seite.page.evaluate(() => window.varnolt.dialog.verlauf.diagramm.axes.map((a) => a.label));
    assert.deepEqual(achsen, ['Jahr', 'Betrag']);
    // Hovering over year 3 shows its values as the line printed them.
    const flaeche = await seite.page.$('#diagramm .u-over');
    const box = await flaeche.boundingBox();
    await seite.page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    const legende = await seite.page.$$eval('#diagramm .u-legend .u-value', (w) => w.map((e) => e.textContent));
    assert.deepEqual(legende, ['3', '33.800000', '23.800000']);
    // An answer is never a yearly line, even one that reads like it.
    await seite.fuegeEin('6.Jahr Restkredit: 1.000000, gezahlte Zinsen: 1.000000\n');
    await seite.warteAufEnde();
    await new Promise((fertig) => setTimeout(fertig, 300));
    assert.equal(await seite.page.$$eval('#werte tbody tr', (z) => z.length), 5);
    assert.equal(await seite.page.evaluate(() => window.varnolt.dialog.verlauf.punkte), 5);

    const ablehnung = await oeffneSeite(browser, seitenAdresse(seitenDatei));
    await ablehnung.fuegeEin('100\n5\n5\n');
    await ablehnung.warteAufText('gedrueckt werden.');
    await new Promise((fertig) => setTimeout(fertig, 300));
    assert.ok(await ablehnung.page.$eval('#verlauf', (e) => e.hidden), 'a refusal draws no chart');
    assert.equal(await ablehnung.page.$('#diagramm canvas'), null);
  },

  // The 10,000-line table: all of it in the terminal's rows, which scroll,
  // in the chart and in the saved file.
  async Tabelle10000(browser) {
    const seite = await oeffneSeite(browser, seitenAdresse(seitenDatei), {breite: 360, hoehe: 700});
    await seite.fuegeEin('10000\n0\n1\n\n');
    await seite.warteAufEnde(60000);
    const antworten = ['10000', '0', '1', ''];
    gleicheBytes(await gespeichert(seite), erwarteterDialog(antworten), 'the saved dialogue');
    const zeilen = (await seite.zeilen()).join('\n');
    assert.ok(zeilen.includes('1.Jahr Restkredit: 9999.000000'), 'the first line is still there');
    assert.ok(zeilen.includes('10000.Jahr Restkredit: 0.000000'), 'the last line is there');
    assert.equal(await seite.page.evaluate(() => window.varnolt.dialog.verlauf.punkte), 10000);
    assert.equal(await seite.page.$$eval('#werte tbody tr', (z) => z.length), 10000);
    const rollt = await seite.page.evaluate(() => {
      const sicht = window.varnolt.term.buffer.active;
      return sicht.baseY > 10000;
    });
    assert.ok(rollt, 'the terminal holds the rows above its screen');
    const breite = await seite.page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(breite <= 360, `the page is ${breite} pixels wide on a 360-pixel screen`);
  },

  // On a screen 360 pixels wide and at 200% zoom (a 1280-pixel window seen
  // as 640 pixels), nothing runs off the side.
  async SchmalUndVergroessert(browser) {
    for (const [breite, hoehe, faktor] of [[360, 640, 1], [640, 400, 2]]) {
      const page = await browser.newPage();
      await page.setViewport({width: breite, height: hoehe, deviceScaleFactor: faktor});
      await page.goto(seitenAdresse(seitenDatei));
      const seite = new (await import('./seite.mjs')).Seite(page, []);
      await seite.warteAufText('Kreditsumme: ');
      await seite.fuegeEin('100\n10\n30\n');
      await page.waitForSelector('#diagramm canvas', {visible: true});
      const masse = await page.evaluate(() => {
        const rechts = (sel) => document.querySelector(sel).getBoundingClientRect().right;
        return {
          seite: document.documentElement.scrollWidth,
          terminal: rechts('#terminal'),
          zeilen: rechts('#terminal .xterm-screen'),
          speichern: rechts('#speichern'),
          diagramm: rechts('#diagramm canvas'),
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
      await seite.warteAufText('Kreditsumme: ');
    }
  },
};

const name = process.argv[2];
if (name === '--liste') {
  console.log(Object.keys(tests).join('\n'));
  process.exit(0);
}
if (!(name in tests)) {
  console.error(`unknown test ${name}; --liste names them`);
  process.exit(2);
}
if (!seitenDatei || !programm) {
  console.error('VARNOLT_SEITE and VARNOLT_NATIV name the page and the native program');
  process.exit(2);
}
const browser = await starteBrowser();
try {
  await tests[name](browser);
  console.log(`${name}: passed`);
}
catch (fehler) {
  console.error(`${name}: FAILED\n${fehler.stack || fehler}`);
  process.exitCode = 1;
}
finally {
  await browser.close();
}
