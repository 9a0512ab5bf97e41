// The page in a browser tab, as its tests and benchmarks use it: keys typed
// one by one, text pasted into the answer field, the dialogue's lines, the
// saved dialogue; and the native program for comparison.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import {readdirSync, readFileSync, rmSync} from 'node:fs';
import path from 'node:path';

import {zuDenSeiten} from './browser.mjs';
import {fragen, notiz} from './texte.mjs';

export const ende = 'Das Programm ist beendet.\n';

// The sample dialogue's answers, the last one for the closing notice.
export const beispiel = ['100', '10', '30', ''];

// The saved dialogue must be the native program's bytes, each answer echoed
// after its prompt, and the page's closing line.
export function erwarteterDialog(antworten, eingabe = antworten.map((a) => a + '\n').join('')) {
  return Buffer.concat([mitEcho(nativ(process.env.VARNOLT_NATIV, eingabe), antworten), Buffer.from(ende)]);
}

export function gleicheBytes(ist, soll, was) {
  if (!Buffer.from(ist).equals(Buffer.from(soll))) {
    assert.fail(`${was} differs:\n--- expected\n${Buffer.from(soll).toString()}\n--- got\n${Buffer.from(ist).toString()}`);
  }
}

// Opens the page in a new tab: `breite` × `hoehe` CSS pixels at `faktor`
// device pixels each, as a phone with a touch screen when `telefon` is set;
// `vorher` runs in the page before its own scripts.
export async function oeffneSeite(browser, adresse,
    {breite = 1000, hoehe = 800, faktor = 1, telefon = false, vorher = null} = {}) {
  const page = await browser.newPage();
  await page.setViewport({width: breite, height: hoehe, deviceScaleFactor: faktor, isMobile: telefon, hasTouch: telefon});
  if (vorher !== null) {
    await page.evaluateOnNewDocument(vorher);
  }
  await page.goto(adresse);
  const seite = new Seite(page);
  await seite.warteAufText(fragen[0]);
  return seite;
}

export class Seite {
  // `page` is one of starteBrowser's pages; `fehler` are its errors.
  constructor(page) {
    this.page = page;
    this.fehler = zuDenSeiten(page).fehler;
  }

  // The dialogue's lines as the page shows them, the answer being typed
  // after its prompt.
  async zeilen() {
    return this.page.evaluate(() => window.varnolt.bildschirm());
  }

  async bildschirm() {
    return (await this.zeilen()).join('\n').replace(/\n+$/, '');
  }

  async warteAufText(text, timeout = 20000) {
    await this.page.waitForFunction((t) => window.varnolt && window.varnolt.bildschirm().join('\n').includes(t),
        {timeout, polling: 20}, text);
  }

  // Until the table of the years holds every yearly line so far: a closed
  // table is filled when the page is idle.
  async warteAufTabelle(timeout = 20000) {
    await this.page.waitForFunction(() => window.varnolt.dialog.verlauf.ausstehend === 0, {timeout, polling: 20});
  }

  async warteAufEnde(timeout = 20000) {
    await this.page.waitForFunction(() => window.varnolt && window.varnolt.dialog && window.varnolt.dialog.beendet,
        {timeout, polling: 20});
    await this.warteAufText(ende.trim(), timeout);
  }

  // Types `text` key by key; "\n" is the Return key.
  async tippe(text) {
    for (const zeichen of text) {
      if (zeichen === '\n') {
        await this.page.keyboard.press('Enter');
      }
      else if (/^[\x20-\x7e]$/.test(zeichen)) {
        await this.page.keyboard.type(zeichen);
      }
      else {
        await this.page.keyboard.sendCharacter(zeichen);
      }
    }
  }

  async taste(name, modifikator) {
    if (modifikator) {
      await this.page.keyboard.down(modifikator);
      await this.page.keyboard.press(name);
      await this.page.keyboard.up(modifikator);
    }
    else {
      await this.page.keyboard.press(name);
    }
  }

  // Pastes `text` as the browser does: a paste event on the answer field.
  // Firefox gives a page's own paste
  // event an empty copy of the data it is made with, so the event carries
  // the data as a property of its own.
  async fuegeEin(text) {
    await this.page.evaluate((t) => {
      const daten = new DataTransfer();
      daten.setData('text/plain', t);
      const ereignis = new ClipboardEvent('paste', {bubbles: true, cancelable: true});
      Object.defineProperty(ereignis, 'clipboardData', {value: daten});
      document.getElementById('eingabe').dispatchEvent(ereignis);
    }, text);
  }

  // Clicks "Dialog speichern" and returns the downloaded file's name and
  // bytes, once the browser has finished it: Chromium writes a download to
  // a ".crdownload" file and Firefox to a ".part" file beside an empty one,
  // and each renames it when it is complete.
  async speichere() {
    const ordner = zuDenSeiten(this.page).browser.downloads;
    const leere = () => {
      for (const datei of readdirSync(ordner)) {
        rmSync(path.join(ordner, datei), {force: true});
      }
    };
    leere();
    try {
      await this.page.click('#speichern');
      const teilweise = /\.(crdownload|part)$/;
      const bis = Date.now() + 20000;
      let dateien = readdirSync(ordner);
      while (dateien.length === 0 || dateien.some((d) => teilweise.test(d))) {
        if (Date.now() > bis) {
          throw new Error(`no finished download after 20 s: ${dateien.join(', ') || 'nothing'} in ${ordner}`);
        }
        await new Promise((weiter) => setTimeout(weiter, 20));   // polls the folder, as waitForFunction the page
        dateien = readdirSync(ordner);
      }
      if (dateien.length !== 1) {
        throw new Error(`one download expected, found: ${dateien.join(', ')}`);
      }
      return {name: dateien[0], bytes: readFileSync(path.join(ordner, dateien[0]))};
    }
    finally {
      leere();
    }
  }
}

// Run in the page: where the character `ab` of the log's line `zeile` is
// in the view, [x, y], at half its height; its left edge, or the right
// edge of the character before where `ab` is the line's end.
export function logStelle(zeile, ab) {
  const gang = document.createTreeWalker(document.getElementById('protokoll'), NodeFilter.SHOW_TEXT);
  let text = '';
  const knoten = [];
  while (gang.nextNode()) {
    knoten.push([gang.currentNode, text.length]);
    text += gang.currentNode.data;
  }
  const stelle = text.indexOf(zeile) + ab;
  const [k, vor] = knoten.filter(([t, v]) => v <= stelle && t.length > 0).pop();
  const i = Math.min(stelle - vor, k.length - 1);
  const bereich = document.createRange();
  bereich.setStart(k, i);
  bereich.setEnd(k, i + 1);
  const r = bereich.getClientRects()[0];
  return [i < stelle - vor ? r.right - 1 : r.left + 1, r.top + r.height / 2];
}

// The native program's output for `eingabe` on a pipe.
export function nativ(programm, eingabe) {
  const lauf = spawnSync(programm, [], {input: eingabe, maxBuffer: 1 << 30});
  if (lauf.status !== 0) {
    throw new Error(`${programm} ended with ${lauf.status}: ${lauf.stderr}`);
  }
  return lauf.stdout;
}

// What a terminal that echoes shows of a dialogue: the native program's
// output with each answer after the prompt that reads it, and a line end.
// `antworten` are the lines the program reads (a missing one is the end
// of input); the fourth answers the closing notice.
export function mitEcho(ausgabe, antworten) {
  const lesestellen = [...fragen, notiz];
  let text = Buffer.from(ausgabe).toString('latin1');
  let ab = 0;
  antworten.forEach((antwort, i) => {
    const stelle = text.indexOf(lesestellen[i], ab);
    if (stelle < 0) {
      throw new Error(`no "${lesestellen[i]}" in the output`);
    }
    const einfuegen = stelle + lesestellen[i].length;
    const echo = Buffer.from(antwort + '\n', 'utf8').toString('latin1');
    text = text.slice(0, einfuegen) + echo + text.slice(einfuegen);
    ab = einfuegen + echo.length;
  });
  return Buffer.from(text, 'latin1');
}
