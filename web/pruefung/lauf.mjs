// Runs one browser test of a test file, in one engine:
//   node TESTDATEI NAME [chromium|firefox|webkit]   (chromium when left out)
//   node TESTDATEI --liste [ENGINE]                 the names, of one engine's
// Each test is an async function given the started browser (browser.mjs);
// its form for WebKit, where it has one, is its property `webkit`, given
// WebKit's browser (webkit.mjs).
// A test fails with a message and exit status 1; so does any uncaught
// error or console error in one of its pages, at once. A test that cannot
// run in the engine (`nichtIn[engine][NAME]`, its reason, or
// `ueberspringe(reason)` from within) ends with exit status 77, which CTest
// shows as skipped, and says why.
import {engines as puppeteerEngines, starteBrowser} from './browser.mjs';
import {starteWebKit} from './webkit.mjs';

const engines = [...puppeteerEngines, 'webkit'];

export const uebersprungen = 77;

class Uebersprungen extends Error {}

export function ueberspringe(grund) {
  throw new Uebersprungen(grund);
}

export async function fuehreAus(tests, {nichtIn = {}} = {}) {
  const [name, engine = 'chromium'] = process.argv.slice(2);
  if (name === '--liste') {
    const namen = Object.keys(tests).filter((n) => process.argv[3] !== 'webkit' || tests[n].webkit);
    console.log(namen.join('\n'));
    return;
  }
  if (!(name in tests)) {
    console.error(`unknown test ${name}; --liste names them`);
    process.exit(2);
  }
  if (!engines.includes(engine)) {
    console.error(`unknown browser ${engine}: one of ${engines.join(', ')}`);
    process.exit(2);
  }
  const grund = (nichtIn[engine] || {})[name];
  if (grund) {
    console.log(`${name}: skipped in ${engine}: ${grund}`);
    process.exit(uebersprungen);
  }
  const test = engine === 'webkit' ? tests[name].webkit : tests[name];
  if (!test) {
    console.log(`${name}: skipped in ${engine}: no form of it for WebKit`);
    process.exit(uebersprungen);
  }
  const browser = engine === 'webkit' ? await starteWebKit() : await starteBrowser(engine);
  try {
    const seitenFehler = new Promise((gut, schlecht) => {
      browser.beiFehler = (text) => schlecht(new Error(text));
    });
    await Promise.race([test(browser), seitenFehler]);
    if (browser.fehler.length > 0) {
      throw new Error(browser.fehler.join('\n'));
    }
    console.log(`${name}: passed in ${engine}`);
  }
  catch (fehler) {
    if (fehler instanceof Uebersprungen) {
      console.log(`${name}: skipped in ${engine}: ${fehler.message}`);
      process.exitCode = uebersprungen;
    }
    else {
      console.error(`${name}: FAILED in ${engine}\n${fehler.stack || fehler}`);
      process.exitCode = 1;
    }
  }
  finally {
    await browser.close();
  }
}
