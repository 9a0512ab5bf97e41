// Measures the web page in headless Chromium as on a slow phone, its CPU
// throttled (DevTools' Emulation.setCPUThrottlingRate, 4 times slower by
// default); bench/seite.sh builds it and starts this script from the source
// tree, with the folder of the page's test modules in the build, which find
// the npm packages beside them:
//   size        bytes of varnolt.html, and of its largest parts
//   first       from the start of loading to the first prompt on the screen
//   table       from the Return of the last answer (100000, 0, 10) to the
//               10,000th yearly line on the screen
// Each time is the median of RUNDEN runs, each cold: a fresh browser with a
// fresh profile, so that no compiled code is kept from run to run.
// Usage: node bench/seite_messen.mjs PAGE TESTMODULES [RUNDEN [DROSSEL]]
import {readFileSync, statSync} from 'node:fs';
import path from 'node:path';
import {pathToFileURL} from 'node:url';

const seite = process.argv[2];
const {seitenAdresse, starteBrowser} = await import(pathToFileURL(path.resolve(process.argv[3], 'browser.mjs')).href);
const runden = Number(process.argv[4] || 5);
const drossel = Number(process.argv[5] || 4);
const adresse = seitenAdresse(seite);

function median(werte) {
  const sortiert = [...werte].sort((a, b) => a - b);
  return sortiert[Math.floor(sortiert.length / 2)];
}

// The page's size, and how much of it each inlined script takes.
const html = readFileSync(seite, 'utf8');
const skripte = [...html.matchAll(/<script>([\s\S]*?)<\/script>/g)].map((t) => t[1].length);
const groesse = statSync(seite).size;

// Resolves in the page, at the first frame after `text` has reached the
// terminal's rows around the cursor, with the time of that frame.
function sobaldAufDemSchirm(text) {
  const inDenLetztenZeilen = () => {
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

const ersteFrage = [];
const tabelle = [];
for (let i = 0; i < runden; ++i) {
  const browser = await starteBrowser('chromium');
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 1280, height: 800});
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: drossel});
    // performance.now() counts from the start of the navigation.
    await page.goto(adresse, {waitUntil: 'domcontentloaded'});
    ersteFrage.push(await page.evaluate(sobaldAufDemSchirm, 'Kreditsumme: '));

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
    tabelle.push(ende - await page.evaluate(() => window.returnZeit));
  }
  finally {
    await browser.close();
  }
}

// Each figure beside its target.
const kb = (bytes) => `${(bytes / 1000).toFixed(0)} KB`;
const ms = (werte) => `${median(werte).toFixed(0)} ms median of ${runden} (${werte.map((t) => t.toFixed(0)).join(' ')})`;
console.log(`CPU ${drossel}x slower`);
console.log(`size   ${kb(groesse)} (${groesse} bytes; scripts ${skripte.map(kb).join(' + ')}), target at most 600 KB`);
console.log(`first  ${ms(ersteFrage)}, target at most 600 ms`);
console.log(`table  ${ms(tabelle)}, target at most 1000 ms`);
