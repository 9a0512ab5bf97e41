// Starts Debian's Chromium headless through puppeteer-core (which downloads
// no browser) and opens the page in it. The browser is found as
// $VARNOLT_CHROMIUM, else as chromium or chromium-browser on the PATH. Every
// start gets a fresh profile folder, removed when the browser closes; as
// root, Chromium runs only without its sandbox.
import {accessSync, constants, mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {createServer} from 'node:http';
import {tmpdir} from 'node:os';
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import puppeteer from 'puppeteer-core';

export function findeChromium() {
  if (process.env.VARNOLT_CHROMIUM) {
    return process.env.VARNOLT_CHROMIUM;
  }
  for (const ordner of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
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
  throw new Error('Chromium not found: install Debian\'s chromium or set VARNOLT_CHROMIUM');
}

export async function starteBrowser() {
  const profil = mkdtempSync(path.join(tmpdir(), 'varnolt-chromium-'));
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
  const browser = await puppeteer.launch({
    executablePath: findeChromium(),
    headless: true,
    args: argumente,
    userDataDir: profil,
    protocolTimeout: 120000,
  });
  const schliesse = browser.close.bind(browser);
  browser.close = async () => {
    try {
      await schliesse();
    }
    finally {
      rmSync(profil, {recursive: true, force: true});
    }
  };
  return browser;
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
