// The page in a browser tab, as its tests and benchmarks use it: keys typed
// one by one, text pasted through xterm's own paste handling, the terminal's
// rows, the saved dialogue; and the native program for comparison.
import {spawnSync} from 'node:child_process';
import {mkdtempSync, readdirSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';

export const ende = 'Das Programm ist beendet.\n';

// Every error of every page opened here, for the tests' runner: a test that
// passes with an error in its page fails all the same.
export const alleFehler = [];

// Opens the page in a new tab: `breite` × `hoehe` CSS pixels at `faktor`
// device pixels each, as a phone with a touch screen when `telefon` is set;
// `vorher` runs in the page before its own scripts.
export async function oeffneSeite(browser, adresse,
    {breite = 1000, hoehe = 800, faktor = 1, telefon = false, vorher = null} = {}) {
  const page = await browser.newPage();
  const fehler = [];
  const merke = (text) => {
    fehler.push(text);
    alleFehler.push(`${adresse}: ${text}`);
  };
  page.on('pageerror', (f) => merke(f.message));
  page.on('console', (m) => {
    if (m.type() === 'error') {
      merke(m.text());
    }
  });
  await page.setViewport({width: breite, height: hoehe, deviceScaleFactor: faktor, isMobile: telefon, hasTouch: telefon});
  if (vorher !== null) {
    await page.evaluateOnNewDocument(vorher);
  }
  await page.goto(adresse);
  const seite = new Seite(page, fehler);
  await seite.warteAufText('Kreditsumme: ');
  return seite;
}

export class Seite {
  constructor(page, fehler) {
    this.page = page;
    this.fehler = fehler;
  }

  // The terminal's rows, from its buffer, without trailing blanks.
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

  // Pastes `text` as the browser does: a paste event on the terminal's
  // input field, handled by xterm.js.
  async fuegeEin(text) {
    await this.page.evaluate((t) => {
      const daten = new DataTransfer();
      daten.setData('text/plain', t);
      const feld = document.querySelector('#terminal textarea');
      feld.dispatchEvent(new ClipboardEvent('paste', {clipboardData: daten, bubbles: true, cancelable: true}));
    }, text);
  }

  // Clicks "Dialog speichern" and returns the downloaded file's name and bytes.
  async speichere() {
    const ordner = mkdtempSync(path.join(tmpdir(), 'varnolt-download-'));
    try {
      const cdp = await this.page.createCDPSession();
      await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: ordner, eventsEnabled: true});
      const fertig = new Promise((gut, schlecht) => {
        cdp.on('Browser.downloadProgress', (e) => {
          if (e.state === 'completed') {
            gut();
          }
          else if (e.state === 'canceled') {
            schlecht(new Error('download canceled'));
          }
        });
      });
      await this.page.click('#speichern');
      await fertig;
      const dateien = readdirSync(ordner);
      if (dateien.length !== 1) {
        throw new Error(`one download expected, found: ${dateien.join(', ')}`);
      }
      return {name: dateien[0], bytes: readFileSync(path.join(ordner, dateien[0]))};
    }
    finally {
      rmSync(ordner, {recursive: true, force: true});
    }
  }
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
  const lesestellen = ['Kreditsumme: ', 'Zinssatz: ', 'Tilgung: ', '\ngedrueckt werden.\n'];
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
