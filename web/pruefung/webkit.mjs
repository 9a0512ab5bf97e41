// The page in WebKit, the engine of every browser on an iPhone: Debian's
// WebKitGTK, driven through its WebDriver server WebKitWebDriver, which
// shows its browser window on a display of its own (xvfb-run), with
// LANG=C.UTF-8, so that it reports the language "C", and with a fresh HOME,
// where it saves downloads. starteWebKit() is the browser that lauf.mjs
// gives a test in the engine "webkit"; `pruefungen` are the tests' WebKit
// forms, each under the name of the test it stands for in seite_test.mjs.
//
// What WebKitGTK does not show of an iPhone: touch (it gets mouse and key
// events only), the on-screen keyboard and the way it narrows the page, and
// the iPhone's fonts.
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import {existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync} from 'node:fs';
import {createServer} from 'node:net';
import {tmpdir} from 'node:os';
import path from 'node:path';

import {seitenAdresse} from './browser.mjs';
import {beispiel, ende, erwarteterDialog, gleicheBytes, logStelle} from './seite.mjs';
import {fragen, schlusszeile} from './texte.mjs';

const seitenDatei = process.env.VARNOLT_SEITE;

// The keys of the WebDriver standard that the checks press.
const taste = {Return: '\uE007', Tab: '\uE004', Shift: '\uE008', Control: '\uE009', Links: '\uE012', Rechts: '\uE014'};

async function freierPort() {
  const server = createServer();
  await new Promise((fertig) => server.listen(0, '127.0.0.1', fertig));
  const {port} = server.address();
  await new Promise((fertig) => server.close(fertig));
  return port;
}

// WebDriver's commands, as plain HTTP requests to the driver.
class Sitzung {
  constructor(basis) {
    this.basis = basis;
  }

  static async neu(basis) {
    // --replace-on-new-session: a session left by a check that died is
    // replaced, not refused.
    const {sessionId} = await anfrage('POST', `${basis}/session`, {capabilities: {alwaysMatch: {}}});
    return new Sitzung(`${basis}/session/${sessionId}`);
  }

  befehl(methode, pfad, daten) {
    return anfrage(methode, this.basis + pfad, daten);
  }

  oeffne(adresse) {
    return this.befehl('POST', '/url', {url: adresse});
  }

  // A function's text run in the page, with `args`.
  fuehreAus(funktion, ...args) {
    return this.befehl('POST', '/execute/sync', {script: `return (${funktion})(...arguments);`, args});
  }

  // Until `funktion` returns true in the page; polled as waitForFunction polls.
  async warte(funktion, was, args = [], timeout = 20000) {
    const bis = Date.now() + timeout;
    while (!(await this.fuehreAus(funktion, ...args))) {
      if (Date.now() > bis) {
        throw new Error(`waited ${timeout} ms for ${was}`);
      }
      await new Promise((weiter) => setTimeout(weiter, 20));
    }
  }

  warteAufText(text) {
    return this.warte((t) => !!window.varnolt && window.varnolt.bildschirm().join('\n').includes(t), `"${text}"`,
        [text]);
  }

  warteAufEnde() {
    return this.warte((e) => !!window.varnolt && window.varnolt.dialog.beendet &&
        window.varnolt.bildschirm().join('\n').includes(e), 'the end of the dialogue', [ende.trim()]);
  }

  // Keys pressed one after the other; `mit` is held down around them.
  tasten(tasten, mit) {
    const folge = [];
    if (mit) {
      folge.push({type: 'keyDown', value: mit});
    }
    for (const t of tasten) {
      folge.push({type: 'keyDown', value: t}, {type: 'keyUp', value: t});
    }
    if (mit) {
      folge.push({type: 'keyUp', value: mit});
    }
    return this.befehl('POST', '/actions', {actions: [{type: 'key', id: 'tastatur', actions: folge}]});
  }

  // Text typed key by key; "\n" is Return.
  tippe(text) {
    return this.tasten([...text].map((z) => (z === '\n' ? taste.Return : z)));
  }

  // The mouse pressed at `von` (x, y in the page's view), moved to `bis`
  // and let go there, with `mit` held down throughout if given.
  zeige(von, bis = von, mit) {
    const zeiger = [
      {type: 'pointerMove', x: Math.round(von[0]), y: Math.round(von[1]), origin: 'viewport'},
      {type: 'pointerDown', button: 0},
      ...(bis === von ? [] : [{type: 'pointerMove', x: Math.round(bis[0]), y: Math.round(bis[1]), origin: 'viewport', duration: 200}]),
      {type: 'pointerUp', button: 0},
    ];
    const aktionen = [{type: 'pointer', id: 'maus', parameters: {pointerType: 'mouse'}, actions: zeiger}];
    if (mit) {
      aktionen.push({type: 'key', id: 'taste', actions: [{type: 'keyDown', value: mit},
        ...zeiger.slice(1).map(() => ({type: 'pause'})), {type: 'keyUp', value: mit}]});
    }
    return this.befehl('POST', '/actions', {actions: aktionen});
  }

  async klicke(selektor) {
    const element = await this.befehl('POST', '/element', {using: 'css selector', value: selektor});
    await this.befehl('POST', `/element/${Object.values(element)[0]}/click`, {});
  }

  schliesse() {
    return this.befehl('DELETE', '');
  }
}

async function anfrage(methode, adresse, daten) {
  const antwort = await fetch(adresse, {
    method: methode,
    headers: {'Content-Type': 'application/json'},
    body: daten === undefined ? undefined : JSON.stringify(daten),
  });
  const {value} = await antwort.json();
  if (!antwort.ok) {
    throw new Error(`${methode} ${adresse}: ${value.error}: ${value.message}`);
  }
  return value;
}

// The page loaded anew, at its first prompt, with the answer field focused.
async function frisch(sitzung) {
  await sitzung.oeffne(seitenAdresse(seitenDatei));
  await sitzung.warteAufText(fragen[0]);
  await sitzung.warte(() => document.activeElement === document.getElementById('eingabe'), 'the field\'s focus');
}

// Clicks "Dialog speichern" and compares what WebKit saves to HOME with
// `soll`. WebKit writes the file under its own name as the download goes
// on, so it is complete once it holds as many bytes as expected (or more,
// which is wrong at once).
async function pruefeGespeichert(sitzung, home, soll, was) {
  const datei = path.join(home, 'varnolt-dialog.txt');
  rmSync(datei, {force: true});
  await sitzung.klicke('#speichern');
  const bis = Date.now() + 20000;
  const groesse = () => (existsSync(datei) ? statSync(datei).size : -1);
  while (groesse() < soll.length) {
    if (Date.now() > bis) {
      const da = readdirSync(home).join(', ');
      throw new Error(`${was}: after 20 s, ${existsSync(datei) ? readFileSync(datei) : 'nothing'} in ${datei} (${da})`);
    }
    await new Promise((weiter) => setTimeout(weiter, 20));
  }
  const bytes = readFileSync(datei);
  rmSync(datei);
  gleicheBytes(bytes, soll, was);
}

const jahreszeile = /^(\d+)\.Jahr Restkredit: (\S+), gezahlte Zinsen: (\S+)$/;

export const pruefungen = {
  // The sample dialogue typed key by key: the same lines in the page as
  // the native program's output with the answers echoed.
  async BeispielGetippt({sitzung}) {
    await frisch(sitzung);
    await sitzung.tippe(beispiel.join('\n') + '\n');
    await sitzung.warteAufEnde();
    const zeilen = await sitzung.fuehreAus(() => window.varnolt.bildschirm());
    assert.equal(zeilen.join('\n').replace(/\n+$/, ''), erwarteterDialog(beispiel).toString().trimEnd());
  },

  // Saved in the middle and at the end, the dialogue is what went out so
  // far, byte for byte; after saving, keys go on into the field.
  async Einfuegen({sitzung, home}) {
    await frisch(sitzung);
    await sitzung.tippe('100\n10\n');
    await sitzung.warteAufText(fragen[2]);
    await pruefeGespeichert(sitzung, home, Buffer.from(`${fragen[0]}100\n${fragen[1]}10\n${fragen[2]}`),
        'the dialogue saved at the third prompt');
    await sitzung.tippe('30\n\n');
    await sitzung.warteAufEnde();
    await pruefeGespeichert(sitzung, home, erwarteterDialog(beispiel), 'the saved dialogue');
  },

  // Tab leaves the field for the page's next control, Shift+Tab comes
  // back; neither puts anything into the answer.
  async Tastatur({sitzung, home}) {
    await frisch(sitzung);
    await sitzung.tippe('10');
    await sitzung.tasten([taste.Tab]);
    await sitzung.warte(() => document.activeElement.id !== 'eingabe' &&
        document.activeElement !== document.body, 'a control of the page focused after Tab');
    await sitzung.tasten([taste.Tab], taste.Shift);
    await sitzung.warte(() => document.activeElement === document.getElementById('eingabe'),
        'the field\'s focus after Shift+Tab');
    await sitzung.tippe('0\n10\n30\n\n');
    await sitzung.warteAufEnde();
    await pruefeGespeichert(sitzung, home, erwarteterDialog(beispiel), 'the saved dialogue');
  },

  // Click and Shift+click, Shift+arrows and a drag select the dialogue's
  // text; Ctrl+C copies it, line ends and all, and ends nothing.
  async Auswahl({sitzung, home}) {
    await frisch(sitzung);
    await sitzung.fuehreAus(() => document.addEventListener('copy', (e) => {
      window.kopiert = e.clipboardData.getData('text/plain');
    }));
    const kopiert = async () => {
      await sitzung.fuehreAus(() => {
        window.kopiert = null;
      });
      await sitzung.tasten(['c'], taste.Control);
      await sitzung.warte(() => window.kopiert !== null, 'the copy');
      return sitzung.fuehreAus(() => window.kopiert);
    };
    await sitzung.tippe(beispiel.slice(0, 2).join('\n') + '\n');
    await sitzung.warteAufText(fragen[2]);
    const [erste, zweite] = (await sitzung.fuehreAus(() => window.varnolt.bildschirm())).slice(0, 2);
    await sitzung.zeige(await sitzung.fuehreAus(logStelle, erste, 0));
    await sitzung.zeige(await sitzung.fuehreAus(logStelle, zweite, zweite.length), undefined, taste.Shift);
    assert.equal(await kopiert(), `${erste}\n${zweite}`, 'click and Shift+click');
    await sitzung.tasten([taste.Links, taste.Links], taste.Shift);
    assert.equal(await kopiert(), `${erste}\n${zweite.slice(0, -2)}`, 'Shift+arrows');
    assert.equal(await sitzung.fuehreAus(() => window.varnolt.dialog.abgebrochen), false, 'copying ends nothing');
    await sitzung.fuehreAus(() => document.getElementById('eingabe').focus());
    await sitzung.tippe('30\n\n');
    await sitzung.warteAufEnde();
    const rahmen = await sitzung.fuehreAus(() => {
      const r = document.getElementById('konsole').getBoundingClientRect();
      return [r.right - 20, r.bottom - 5];
    });
    await sitzung.zeige(await sitzung.fuehreAus(logStelle, erste, 0), rahmen);
    gleicheBytes(await kopiert(), erwarteterDialog(beispiel), 'dragged to the end of the frame');
    await pruefeGespeichert(sitzung, home, erwarteterDialog(beispiel), 'the saved dialogue');
  },

  // Return with the focus on the page gives the field's line once.
  async ReturnVonDerSeite({sitzung, home}) {
    await frisch(sitzung);
    await sitzung.tippe('100\n10');
    await sitzung.klicke('header h1');
    await sitzung.warte(() => document.activeElement === document.body, 'the focus on the page');
    await sitzung.tippe('\n30\n\n');
    await sitzung.warteAufEnde();
    await pruefeGespeichert(sitzung, home, erwarteterDialog(beispiel), 'the dialogue with Return from the page');
  },

  // A key typed with the focus on the page after the end leaves the page
  // and the frame where they were scrolled, the field hidden below (the
  // page is scrolled only where WebKit's window is too small for it).
  async TippenOhneSprung({sitzung}) {
    await frisch(sitzung);
    await sitzung.tippe('100\n0\n2\n\n');
    await sitzung.warteAufEnde();
    await sitzung.klicke('header h1');
    const lage = () => sitzung.fuehreAus(() => new Promise((fertig) => requestAnimationFrame(() => {
      const konsole = document.getElementById('konsole');
      const feld = document.getElementById('eingabe').getBoundingClientRect();
      fertig({fenster: window.scrollY, rahmen: konsole.scrollTop, verdeckt: feld.top > konsole.getBoundingClientRect().bottom,
        imFenster: feld.top >= 0 && feld.bottom <= window.innerHeight});
    })));
    await sitzung.fuehreAus(() => {
      const konsole = document.getElementById('konsole');
      window.scrollTo(0, 20);
      konsole.scrollTop = konsole.scrollHeight - konsole.clientHeight - 100;
    });
    const vorher = await lage();
    assert.deepEqual([vorher.verdeckt, vorher.imFenster], [true, true], JSON.stringify(vorher));
    await sitzung.tippe('1');
    await sitzung.warte(() => document.activeElement.id === 'eingabe', 'the field\'s focus');
    assert.deepEqual(await lage(), vorher);
  },

  // In a 10,000-line dialogue, find in the page finds the first line, and
  // neither find nor the browser's own selection takes the summary that is
  // there for the screen reader alone.
  async Tabelle10000({sitzung}) {
    await frisch(sitzung);
    await sitzung.tippe('10000\n0\n1\n\n');
    await sitzung.warteAufEnde();
    const gefunden = await sitzung.fuehreAus(() => {
      getSelection().removeAllRanges();
      const erste = window.find('1.Jahr Restkredit: 9999.000000', false, false, true);
      getSelection().removeAllRanges();
      const summe = window.find('weitere', false, false, true);
      getSelection().selectAllChildren(document.body);
      return {erste, summe, ausgewaehlt: getSelection().toString().includes('weitere')};
    });
    assert.deepEqual(gefunden, {erste: true, summe: false, ausgewaehlt: false});
  },

  // The table of the years holds each yearly line's digits as printed.
  async Wertetabelle({sitzung}) {
    await frisch(sitzung);
    await sitzung.tippe(beispiel.join('\n') + '\n');
    await sitzung.warteAufEnde();
    const jahreszeilen = (await sitzung.fuehreAus(() => window.varnolt.bildschirm()))
        .filter((z) => jahreszeile.test(z)).map((z) => jahreszeile.exec(z).slice(1));
    assert.equal(jahreszeilen.length, 5);
    await sitzung.warte((n) => document.querySelectorAll('#werte tbody tr').length === n, 'the table\'s rows',
        [jahreszeilen.length]);
    const tabelle = await sitzung.fuehreAus(() => [...document.querySelectorAll('#werte tbody tr')]
        .map((z) => [...z.cells].map((c) => c.textContent)));
    assert.deepEqual(tabelle, jahreszeilen);
  },

  // The frame of a value table wider than the page is in the Tab order
  // and scrolls by the arrows.
  async Tabellenrahmen({sitzung}) {
    await frisch(sitzung);
    await sitzung.tippe('1e308\n50\n1e308\n');
    await sitzung.warteAufText(schlusszeile);
    await sitzung.fuehreAus(() => document.querySelector('#tabelle summary').focus());
    await sitzung.tasten([taste.Return, taste.Tab]);
    await sitzung.warte(() => document.activeElement.className === 'tabellenRahmen', 'the table\'s frame focused by Tab');
    await sitzung.tasten([taste.Rechts, taste.Rechts, taste.Rechts]);
    await sitzung.warte(() => document.querySelector('.tabellenRahmen').scrollLeft > 0, 'the table scrolled by the arrows');
  },

  // With the browser's language "C", which no Intl function knows, the
  // chart is drawn all the same, and the page says nothing of an error.
  async Sprache({sitzung}) {
    await frisch(sitzung);
    assert.equal(await sitzung.fuehreAus(() => navigator.language), 'C', 'the browser runs with LANG=C.UTF-8');
    await sitzung.tippe(beispiel.slice(0, 3).join('\n') + '\n');
    await sitzung.warteAufText(schlusszeile);
    await sitzung.warte(() => {
      const flaeche = document.querySelector('#diagramm canvas');
      return flaeche !== null && flaeche.width > 0 && !document.querySelector('#verlauf').hidden;
    }, 'the chart');
    assert.deepEqual(await sitzung.fuehreAus(() => window.varnolt.dialog.verlauf.diagramm.data[0]), [1, 2, 3, 4, 5]);
    assert.equal(await sitzung.fuehreAus(() => document.querySelector('#status').textContent), '');
  },
};

// WebKitWebDriver under xvfb-run, and one browser session in it, as the
// browser of one test.
export async function starteWebKit() {
  const home = mkdtempSync(path.join(tmpdir(), 'varnolt-webkit-'));
  const port = await freierPort();
  // A process group of its own (detached), so that the display, the driver
  // and the browser it starts end together.
  const treiber = spawn('xvfb-run', ['-a', '-s', '-screen 0 1280x1024x24', 'WebKitWebDriver', `--port=${port}`,
    '--replace-on-new-session'], {
    detached: true,
    stdio: ['ignore', 'ignore', 'inherit'],
    env: {...process.env, HOME: home, LANG: 'C.UTF-8', LC_ALL: 'C.UTF-8', LANGUAGE: ''},
  });
  const treiberEnde = new Promise((fertig) => treiber.on('exit', fertig));
  const schliesse = async () => {
    process.kill(-treiber.pid, 'SIGTERM');
    await treiberEnde;
    rmSync(home, {recursive: true, force: true});
  };
  try {
    const basis = `http://127.0.0.1:${port}`;
    const bis = Date.now() + 30000;
    for (;;) {
      try {
        if ((await anfrage('GET', `${basis}/status`)).ready) {
          break;
        }
      }
      catch {
        // not listening yet
      }
      if (Date.now() > bis || treiber.exitCode !== null) {
        throw new Error('WebKitWebDriver did not start (needs webkit2gtk-driver, xvfb and xauth)');
      }
      await new Promise((weiter) => setTimeout(weiter, 50));
    }
    const sitzung = await Sitzung.neu(basis);
    return {
      engine: 'webkit',
      sitzung,
      home,
      // The page's errors are not seen over WebDriver.
      fehler: [],
      set beiFehler(f) {},
      async close() {
        try {
          await sitzung.schliesse();
        }
        finally {
          await schliesse();
        }
      },
    };
  }
  catch (fehler) {
    await schliesse();
    throw fehler;
  }
}
