// Measures the web page in headless Chromium as on a slow phone, its CPU
// throttled (DevTools' Emulation.setCPUThrottlingRate, 4 times slower by
// default), beside an earlier build of it; bench/seite.sh builds both and
// starts this script from the source tree, with the folder of the page's
// test modules in the build, which find the npm packages beside them:
//   size        bytes of each varnolt.html, and gzipped
//   first       from the start of loading to the first prompt on the screen
//   table       from the Return of the last answer (100000, 0, 10) to the
//               10,000th yearly line on the screen
// Each time is the median of RUNDEN runs of each page, the pages taking
// turns, each run cold: a fresh browser with a fresh profile, so that no
// compiled code is kept from run to run.
// Usage: node bench/seite_messen.mjs PAGE EARLIER_PAGE TESTMODULES [RUNDEN [DROSSEL]]
import {readFileSync} from 'node:fs';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import {gzipSync} from 'node:zlib';

const seiten = [process.argv[2], process.argv[3]];
const {seitenAdresse, starteBrowser} = await import(pathToFileURL(path.resolve(process.argv[4], 'browser.mjs')).href);
const runden = Number(process.argv[5] || 7);
const drossel = Number(process.argv[6] || 4);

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
    return {erste, tabelle: ende - await page.evaluate(() => window.returnZeit)};
  }
  finally {
    await browser.close();
  }
}

const werte = seiten.map(() => ({erste: [], tabelle: []}));
for (let i = 0; i < runden; ++i) {
  for (const [n, seite] of seiten.entries()) {
    const {erste, tabelle} = await miss(seite);
    werte[n].erste.push(erste);
    werte[n].tabelle.push(tabelle);
  }
}

// Each figure of both pages side by side, beside its target.
const kb = (bytes) => `${(bytes / 1000).toFixed(0)} KB`;
const ms = (liste) => `${median(liste).toFixed(0)} ms (${liste.map((t) => t.toFixed(0)).join(' ')})`;
const spalte = (text) => text.padEnd(44);
const groessen = seiten.map((seite) => {
  const bytes = readFileSync(seite);
  return `${kb(bytes.length)}, ${kb(gzipSync(bytes, {level: 9}).length)} gzip (${bytes.length} B)`;
});
console.log(`CPU ${drossel}x slower, median of ${runden} runs of each page, taking turns`);
console.log(`       ${spalte('this page')}earlier page                                target`);
console.log(`size   ${spalte(groessen[0])}${spalte(groessen[1])}at most 200 KB, 80 KB gzip`);
console.log(`first  ${spalte(ms(werte[0].erste))}${spalte(ms(werte[1].erste))}at most 400 ms`);
console.log(`table  ${spalte(ms(werte[0].tabelle))}${spalte(ms(werte[1].tabelle))}at most 250 ms`);
