// Measures the web page in headless Chromium as on a slow phone, its CPU
// throttled (DevTools' Emulation.setCPUThrottlingRate, 4 times slower by
// default), beside earlier builds of it; bench/seite.sh builds them and
// starts this script from the source tree, with the folder of the page's
// test modules in the build, which find the npm packages beside them:
//   size        bytes of each varnolt.html, and gzipped
//   first       from the start of loading to the first prompt on the screen
//   table       from the Return of the last answer (100000, 0, 10) to the
//               10,000th yearly line on the screen
//   paste 1 MB  the handler of a pasted megabyte of lines (the sample's
//               three answers, then lines of "1234567"), from the paste event
//               to its return, and from the paste event to the dialogue's end
//               on the screen
//   paste 100 KB the same for 100 KiB of lines
// Each time is the median of RUNDEN runs of each page, the pages taking
// turns, each run cold: a fresh browser with a fresh profile, so that no
// compiled code is kept from run to run (the pastes in fresh pages of it).
// Usage: node bench/seite_messen.mjs TESTMODULES RUNDEN DROSSEL PAGE [EARLIER_PAGE...]
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import {gzipSync} from 'node:zlib';

const {seitenAdresse, starteBrowser} = await import(pathToFileURL(path.resolve(process.argv[2], 'browser.mjs')).href);
const runden = Number(process.argv[3] || 7);
const drossel = Number(process.argv[4] || 4);
const seiten = process.argv.slice(5);

function median(werte) {
  const sortiert = [...werte].sort((a, b) => a - b);
  return sortiert[Math.floor(sortiert.length / 2)];
}

// Resolves in the page, at the first frame after `text` has reached the
// dialogue's last lines (the last batch of the page's log, or the terminal's
// rows around the cursor in the earlier page), with the time of that frame.
function sobaldAufDemSchirm(text) {
  const inDenLetztenZeilen = () => {
    if (!window.varnolt.term) {
      const letzter = document.getElementById('protokoll').lastElementChild;
      return letzter !== null && letzter.textContent.includes(text);
    }
    const puffer = window.varnolt.term.buffer.active;
    const bis = puffer.baseY + puffer.cursorY;
    for (let i = Math.max(0, bis - 30); i <= bis; ++i) {
      if (puffer.getLine(i).translateToString(true).includes(text)) {
        return true;
      }
    }
    return false;
  };
  return new Promise((fertig) => {
    const pruefe = () => {
      if (window.varnolt && inDenLetztenZeilen()) {
        requestAnimationFrame(() => fertig(performance.now()));
      }
      else {
        requestAnimationFrame(pruefe);
      }
    };
    pruefe();
  });
}

// A paste of `bytes` bytes of lines into the answer field at the first
// prompt, as the clipboard's paste event brings it: the time of its handler
// and the time to the dialogue's end on the screen.
async function missEinfuegen(browser, seite, bytes) {
  const page = await browser.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: drossel});
  await page.goto(seitenAdresse(seite), {waitUntil: 'domcontentloaded'});
  await page.evaluate(sobaldAufDemSchirm, 'Kreditsumme: ');
  const ende = page.evaluate(sobaldAufDemSchirm, 'Das Programm ist beendet.');
  const {beginn, handler} = await page.evaluate((groesse) => {
    const daten = new DataTransfer();
    daten.setData('text/plain', '100\n10\n30\n'.padEnd(groesse, '1234567\n'));
    const ereignis = new ClipboardEvent('paste', {bubbles: true, cancelable: true});
    Object.defineProperty(ereignis, 'clipboardData', {value: daten});
    const anfang = performance.now();
    document.getElementById('eingabe').dispatchEvent(ereignis);
    return {beginn: anfang, handler: performance.now() - anfang};
  }, bytes);
  const fertig = await ende;
  await page.close();
  return {handler, ende: fertig - beginn};
}

async function miss(seite) {
  const browser = await starteBrowser('chromium');
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 1280, height: 800});
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: drossel});
    // performance.now() counts from the start of the navigation.
    await page.goto(seitenAdresse(seite), {waitUntil: 'domcontentloaded'});
    const erste = await page.evaluate(sobaldAufDemSchirm, 'Kreditsumme: ');

    await page.keyboard.type('100000');
    await page.keyboard.press('Enter');
    await page.keyboard.type('0');
    await page.keyboard.press('Enter');
    await page.keyboard.type('10');
    await page.evaluate(() => {
      document.addEventListener('keydown', (e) => {
        if (e.key === 'Enter') {
          window.returnZeit = performance.now();
        }
      }, {capture: true, once: true});
    });
    const letzte = page.evaluate(sobaldAufDemSchirm, '10000.Jahr Restkredit: ');
    await page.keyboard.press('Enter');
    const ende = await letzte;
    const tabelle = ende - await page.evaluate(() => window.returnZeit);
    await page.close();
    const mb = await missEinfuegen(browser, seite, 1 << 20);
    const kb100 = await missEinfuegen(browser, seite, 100 << 10);
    return {erste, tabelle, mbHandler: mb.handler, mbEnde: mb.ende, kbHandler: kb100.handler, kbEnde: kb100.ende};
  }
  finally {
    await browser.close();
  }
}

const figuren = ['erste', 'tabelle', 'mbHandler', 'mbEnde', 'kbHandler', 'kbEnde'];
const werte = seiten.map(() => Object.fromEntries(figuren.map((f) => [f, []])));
for (let i = 0; i < runden; ++i) {
  for (const [n, seite] of seiten.entries()) {
    const gemessen = await miss(seite);
    for (const f of figuren) {
      werte[n][f].push(gemessen[f]);
    }
  }
}

// Each figure of the pages side by side, beside its target.
const kb = (bytes) => `${(bytes / 1000).toFixed(0)} KB`;
const ms = (liste) => `${median(liste).toFixed(0)} ms (${liste.map((t) => t.toFixed(0)).join(' ')})`;
const breite = 50;
const zeile = (name, spalten, ziel) => console.log(`${name.padEnd(14)}${spalten.map((t) => t.padEnd(breite)).join('')}${ziel}`);
const groessen = seiten.map((seite) => {
  const bytes = readFileSync(seite);
  return `${kb(bytes.length)}, ${kb(gzipSync(bytes, {level: 9}).length)} gzip (${bytes.length} B)`;
});
console.log(`CPU ${drossel}x slower, median of ${runden} runs of each page, taking turns`);
// An earlier page by its commit (build/seite-vergleich/COMMIT/...).
const name = (seite) => (seite.match(/seite-vergleich\/([^/]+)\//) || [null, path.relative('.', seite)])[1];
zeile('', seiten.map((seite, n) => (n === 0 ? 'this page' : name(seite))), 'target');
zeile('size', groessen, 'at most 150 KB');
zeile('first', werte.map((w) => ms(w.erste)), 'at most 200 ms');
zeile('table', werte.map((w) => ms(w.tabelle)), 'at most 150 ms');
zeile('paste 1 MB', werte.map((w) => ms(w.mbHandler)), 'the handler');
zeile('  to its end', werte.map((w) => ms(w.mbEnde)), 'to the end on the screen');
zeile('paste 100 KB', werte.map((w) => ms(w.kbHandler)), 'the handler');
zeile('  to its end', werte.map((w) => ms(w.kbEnde)), 'to the end on the screen');
