// The one place that starts a browser for the page's tests and benchmarks:
// Debian's Chromium (over the DevTools protocol) or Firefox ESR (over
// WebDriver BiDi), both headless through puppeteer-core, which downloads no
// browser. A browser is found as $VARNOLT_CHROMIUM or $VARNOLT_FIREFOX, else
// by its names on the PATH. Every start gets a fresh profile and a fresh
// download folder, both removed when the browser closes; as root, Chromium
// runs only without its sandbox.
//
// What the tests get is the same for both engines: newPage(), whose pages
// report every uncaught error and every console error to `fehler` (and to
// `beiFehler`, so that a test ends at the first), downloads in the folder
// `downloads`, the pages' context `kontext`, and close(). zuDenSeiten(page)
// finds them from a page.
import {accessSync, constants, mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import puppeteer from 'puppeteer-core';

export const engines = ['chromium', 'firefox'];

// Each page's browser, and the errors of that page alone.
const seiten = new WeakMap();
export function zuDenSeiten(page) {
  return seiten.get(page);
}

const programme = {
  chromium: {variable: 'VARNOLT_CHROMIUM', namen: ['chromium', 'chromium-browser'], paket: 'chromium'},
  firefox: {variable: 'VARNOLT_FIREFOX', namen: ['firefox-esr', 'firefox'], paket: 'firefox-esr'},
};

export function findeBrowser(engine) {
  const {variable, namen, paket} = programme[engine];
  if (process.env[variable]) {
    return process.env[variable];
  }
  for (const ordner of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of namen) {
      const datei = path.join(ordner || '.', name);
      try {
        accessSync(datei, constants.X_OK);
        return datei;
      }
      catch {
        // not here
      }
    }
  }
  throw new Error(`${engine} not found: install Debian's ${paket} or set ${variable}`);
}

function startOptionen(engine, profil, downloads, {farbenErzwungen = false} = {}) {
  if (engine === 'firefox') {
    // Downloads go to the fresh folder by the profile's settings: Firefox
    // ESR 140, bookworm's own, knows no download behaviour over WebDriver
    // BiDi. No downloads panel: headless, it would take the keys' default
    // actions (Enter on a button) from the page after each download.
    // WebDriver BiDi grants no clipboard permissions: the page reads the
    // clipboard without asking (no paste menu to click), as Chromium does
    // with its permissions.
    return {browser: 'firefox', protocol: 'webDriverBiDi', extraPrefsFirefox: {
      'browser.download.folderList': 2,
      'browser.download.dir': downloads,
      'browser.download.useDownloadDir': true,
      'browser.download.always_ask_before_handling_new_types': false,
      'browser.download.alwaysOpenPanel': false,
      'dom.events.testing.asyncClipboard': true,
      'dom.events.asyncClipboard.readText': true,
      'dom.events.asyncClipboard.clipboardItem': true,
      // The page's colours overridden by the user's, as a high-contrast
      // theme does: white on black, where black lines on the page's own
      // light ground would vanish.
      ...(farbenErzwungen ? {
        'browser.display.document_color_use': 2,
        'browser.display.use_system_colors': false,
        'browser.display.foreground_color': '#ffffff',
        'browser.display.background_color': '#000000',
      } : {}),
    }};
  }
  const argumente = [
    `--user-data-dir=${profil}`,
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-dev-shm-usage',   // a container's /dev/shm is often too small
  ];
  if (typeof process.getuid === 'function' && process.getuid() === 0) {
    argumente.push('--no-sandbox');
  }
  return {browser: 'chrome', args: argumente};
}

// puppeteer-core sets a page's size over WebDriver BiDi together with the
// screen's orientation, which Firefox ESR 140, bookworm's own, does not know
// yet; there the size alone is set, as the tests need no orientation.
function passeFensterAn(page) {
  const setzeGroesse = page.setViewport.bind(page);
  page.setViewport = async (ansicht) => {
    try {
      await setzeGroesse(ansicht);
    }
    catch (fehler) {
      if (!/unknown command emulation\.setScreenOrientationOverride/.test(String(fehler?.message))) {
        throw fehler;
      }
      await page.mainFrame().browsingContext.setViewport({
        viewport: {width: ansicht.width, height: ansicht.height},
        devicePixelRatio: ansicht.deviceScaleFactor ?? null,
      });
    }
  };
}

// `optionen.farbenErzwungen`: Firefox with its colour override on ("Override
// the colours: always"); Chromium emulates forced colours per page.
export async function starteBrowser(engine = 'chromium', optionen = {}) {
  if (!(engine in programme)) {
    throw new Error(`unknown browser ${engine}: one of ${engines.join(', ')}`);
  }
  const profil = mkdtempSync(path.join(tmpdir(), `varnolt-${engine}-`));
  const downloads = mkdtempSync(path.join(tmpdir(), 'varnolt-download-'));
  const raeumeAuf = () => {
    rmSync(profil, {recursive: true, force: true});
    rmSync(downloads, {recursive: true, force: true});
  };
  let browser;
  try {
    browser = await puppeteer.launch({
      ...startOptionen(engine, profil, downloads, optionen),
      executablePath: findeBrowser(engine),
      headless: true,
      userDataDir: profil,
      protocolTimeout: 120000,
    });
  }
  catch (fehler) {
    raeumeAuf();
    throw fehler;
  }
  const kontext = engine === 'firefox'
    ? await browser.createBrowserContext()
    : await browser.createBrowserContext({downloadBehavior: {policy: 'allow', downloadPath: downloads}});
  const fehler = [];
  let melde = () => {};
  const gestartet = {
    engine,
    browser,
    kontext,                    // the context of every page, for its permissions
    downloads,
    fehler,
    // Called with each error as it comes.
    set beiFehler(f) { melde = f; },
    async newPage() {
      const page = await kontext.newPage();
      const eigene = [];
      seiten.set(page, {browser: gestartet, fehler: eigene});
      const merke = (text) => {
        eigene.push(text);
        fehler.push(text);
        melde(text);
      };
      if (engine === 'firefox') {
        passeFensterAn(page);
      }
      page.on('pageerror', (f) => merke(`uncaught in the page: ${f.message || f}`));
      page.on('console', (m) => {
        if (m.type() === 'error') {
          merke(`console error in the page: ${m.text()}`);
        }
      });
      return page;
    },
    async close() {
      try {
        await browser.close();
      }
      finally {
        raeumeAuf();
      }
    },
  };
  return gestartet;
}

export function seitenAdresse(datei) {
  return pathToFileURL(path.resolve(datei)).href;
}

// A plain static web server for one file, on a free port of 127.0.0.1: no
// headers but the content type, as any server would send.
export async function bedieneDatei(datei) {
  const inhalt = readFileSync(datei);
  const server = createServer((anfrage, antwort) => {
    if (anfrage.url === '/' + path.basename(datei)) {
      antwort.writeHead(200, {'Content-Type': 'text/html; charset=utf-8'});
      antwort.end(inhalt);
    }
    else {
      antwort.writeHead(404);
      antwort.end();
    }
  });
  await new Promise((fertig) => server.listen(0, '127.0.0.1', fertig));
  return {
    adresse: `http://127.0.0.1:${server.address().port}/${path.basename(datei)}`,
    schliesse: () => new Promise((fertig) => {
      server.close(fertig);
      server.closeAllConnections();   // the browser keeps its connection open
    }),
  };
}
