// The page's side of varnolt: a terminal that behaves like a console with
// its own line editing, the program's standard input and output through it,
// a record of the dialogue to save, and a chart of the yearly lines.
//
// The program (Emscripten's module varnoltModul) asks for input through
// Module.varnoltLies and writes through Module.varnoltSchreibe; see
// einUndAusgabe/plattform_browser.cpp. Every dialogue runs in a fresh
// instance of the module.
'use strict';

(function () {
  // The program's longest line: one with this many bytes or more reads as
  // the empty text. The line being typed holds at most this much and one
  // character more; what is typed beyond that is dropped, so a line that was
  // cut is still too long and is rejected whole, as it would be uncut.
  const maxZeile = 65536;
  // Lines given ahead of the program's reads, in bytes; more are dropped.
  const maxVoraus = 1 << 20;

  const ende = 'Das Programm ist beendet.';
  const kodierer = new TextEncoder();

  // Cells a character takes in the terminal, as xterm.js counts them by
  // default (Unicode 6): 0 for combining marks and other zero-width
  // characters, 2 for East Asian wide and full-width ones.
  function breite(zeichen) {
    const c = zeichen.codePointAt(0);
    if (/^[\p{Mn}\p{Me}\p{Cf}]$/u.test(zeichen) || (c >= 0x1160 && c <= 0x11ff)) {
      return 0;
    }
    if ((c >= 0x1100 && c <= 0x115f) || c === 0x2329 || c === 0x232a ||
        (c >= 0x2e80 && c <= 0xa4cf && c !== 0x303f) || (c >= 0xac00 && c <= 0xd7a3) ||
        (c >= 0xf900 && c <= 0xfaff) || (c >= 0xfe10 && c <= 0xfe19) || (c >= 0xfe30 && c <= 0xfe6f) ||
        (c >= 0xff00 && c <= 0xff60) || (c >= 0xffe0 && c <= 0xffe6) ||
        (c >= 0x20000 && c <= 0x2fffd) || (c >= 0x30000 && c <= 0x3fffd)) {
      return 2;
    }
    return 1;
  }

  // The last code point of a text, a surrogate pair whole.
  function letzterCodepunkt(text) {
    const n = text.length;
    const c = text.charCodeAt(n - 1);
    if (n >= 2 && c >= 0xdc00 && c <= 0xdfff) {
      const hoch = text.charCodeAt(n - 2);
      if (hoch >= 0xd800 && hoch <= 0xdbff) {
        return text.slice(n - 2);
      }
    }
    return text.slice(n - 1);
  }

  // The index after the escape sequence that starts at daten[i]: a control
  // sequence (ESC [, parameters, one final character), a key of the SS3 kind
  // (ESC O and one character), a string sequence (ESC ], P, _ or ^) through
  // its end, or else ESC and the one character after it (Alt with a key).
  function nachSteuerfolge(daten, i) {
    const art = daten[i + 1];
    let j = i + 2;
    if (art === '[') {
      while (j < daten.length && !(daten.charCodeAt(j) >= 0x40 && daten.charCodeAt(j) <= 0x7e)) {
        ++j;
      }
      return j + 1;
    }
    if (art === ']' || art === 'P' || art === '_' || art === '^') {
      while (j < daten.length && daten[j] !== '\x07' && !(daten[j] === '\x1b' && daten[j + 1] === '\\')) {
        ++j;
      }
      return daten[j] === '\x07' ? j + 1 : j + 2;
    }
    return art === 'O' ? i + 3 : i + 2;
  }

  // ---------------------------------------------------------------------
  // The terminal

  // The terminal's own texts for screen readers, in the page's language.
  Terminal.strings.promptLabel = 'Eingabe für das Programm';
  Terminal.strings.tooMuchOutput = 'Zu viel Ausgabe zum Vorlesen, die Zeilen bitte einzeln lesen';

  const terminalFlaeche = document.getElementById('terminal');
  const term = new Terminal({
    convertEol: true,         // the program's "\n" starts a new row at its start
    scrollback: 30000,        // the 10,000-line table, also wrapped on a narrow screen
    fontFamily: 'DejaVu Sans Mono, Menlo, Consolas, monospace',
    fontSize: 15,
    cursorBlink: false,
  });
  const einpassen = new FitAddon.FitAddon();
  term.loadAddon(einpassen);
  term.open(terminalFlaeche);
  einpassen.fit();
  new ResizeObserver(() => einpassen.fit()).observe(terminalFlaeche);

  // Reverse wrap-around: a backspace at the start of a row goes back to the
  // end of the row that the line wrapped from, so a long line can be erased.
  function terminalVorbereiten() {
    term.write('\x1b[?45h');
  }
  terminalVorbereiten();

  // ---------------------------------------------------------------------
  // The chart and the table of the yearly lines

  const verlauf = document.getElementById('verlauf');
  const diagrammFlaeche = document.getElementById('diagramm');
  const tabelle = document.querySelector('#werte tbody');
  // A yearly line as the program prints it; an amount is a decimal with six
  // places, "NaN", "+Inf" or "-Inf".
  const betrag = String.raw`-?\d+\.\d{6}|NaN|[+-]Inf`;
  const jahreszeile = new RegExp(String.raw`^(-?\d+)\.Jahr Restkredit: (${betrag}), gezahlte Zinsen: (${betrag})$`);
  // Whole years between the ticks of the year axis.
  const jahresSchritte = [1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000];
  const achsenZahl = new Intl.NumberFormat('de-DE', {maximumSignificantDigits: 6});

  function wert(text) {
    const zahl = Number(text);
    return Number.isFinite(zahl) ? zahl : null;
  }

  // Collects the yearly lines of one dialogue and draws them once per frame.
  function neuerVerlauf() {
    const jahre = [];
    const rest = [];
    const zinsen = [];
    const texte = {rest: [], zinsen: []};
    let gezeichnet = 0;          // lines already in the chart and the table
    let diagramm = null;
    let geplant = false;
    let angefangen = '';         // the line begun and not yet ended

    function zeichne() {
      geplant = false;
      if (gezeichnet === jahre.length) {
        return;
      }
      // The chart first: it measures its place, which is quick before the
      // table has grown.
      verlauf.hidden = false;
      if (diagramm === null) {
        diagramm = new uPlot(optionen(), [jahre, rest, zinsen], diagrammFlaeche);
      }
      else {
        diagramm.setData([jahre, rest, zinsen]);
      }
      const zeilen = [];
      for (let i = gezeichnet; i < jahre.length; ++i) {
        // Only digits, signs, points and the words NaN and Inf pass the pattern.
        zeilen.push(`<tr><td>${jahre[i]}</td><td>${texte.rest[i]}</td><td>${texte.zinsen[i]}</td></tr>`);
      }
      tabelle.insertAdjacentHTML('beforeend', zeilen.join(''));
      gezeichnet = jahre.length;
    }

    function optionen() {
      const exakt = (liste) => (u, roh, reihe, i) => (i === null || i === undefined ? '–' : liste[i]);
      return {
        width: Math.max(diagrammFlaeche.clientWidth, 200),
        height: 300,
        scales: {x: {time: false}},
        axes: [
          {label: 'Jahr', incrs: jahresSchritte, values: (u, werte) => werte.map((w) => String(w))},
          {label: 'Betrag', size: 90, values: (u, werte) => werte.map((w) => achsenZahl.format(w))},
        ],
        series: [
          {label: 'Jahr', value: (u, roh) => (roh === null ? '–' : String(roh))},
          {label: 'Restkredit', stroke: '#0b5cad', width: 2, value: exakt(texte.rest)},
          {label: 'gezahlte Zinsen', stroke: '#b35900', width: 2, dash: [8, 4], value: exakt(texte.zinsen)},
        ],
      };
    }

    const groessenBeobachter = new ResizeObserver(() => {
      if (diagramm !== null) {
        diagramm.setSize({width: Math.max(diagrammFlaeche.clientWidth, 200), height: 300});
      }
    });
    groessenBeobachter.observe(diagrammFlaeche);

    return {
      // Text of the dialogue as it goes out, in order.
      nimm(text) {
        const teile = (angefangen + text).split('\n');
        angefangen = teile.pop();
        if (angefangen.length > 1024) {
          angefangen = '';     // longer than any yearly line
        }
        for (const zeile of teile) {
          const treffer = jahreszeile.exec(zeile);
          if (treffer !== null) {
            jahre.push(Number(treffer[1]));
            texte.rest.push(treffer[2]);
            texte.zinsen.push(treffer[3]);
            rest.push(wert(treffer[2]));
            zinsen.push(wert(treffer[3]));
          }
        }
        if (!geplant && jahre.length > gezeichnet) {
          geplant = true;
          requestAnimationFrame(zeichne);
        }
      },
      get diagramm() { return diagramm; },
      get punkte() { return jahre.length; },
      loesche() {
        groessenBeobachter.disconnect();
        if (diagramm !== null) {
          diagramm.destroy();
        }
        tabelle.textContent = '';
        verlauf.hidden = true;
      },
    };
  }

  // ---------------------------------------------------------------------
  // One dialogue: the line discipline between the keys and the program's
  // reads, the record of the dialogue, and the program's instance.

  function neuerDialog() {
    const protokoll = [];        // the dialogue as saved: output, answers
    const zeilenVerlauf = neuerVerlauf();
    const decoder = new TextDecoder();
    let zeile = '';              // the line being typed
    let zeilenBytes = 0;
    const voraus = [];           // lines typed ahead of a read, {text, bytes}
    let vorausBytes = 0;
    let offen = null;            // a line handed over in parts: {bytes, ab}
    let eingabeZuEnde = false;   // Ctrl-D: after the lines ahead, the end
    let wartet = null;           // the program's pending read: {groesse, gib}
    let sichtbar = false;        // the line being typed is shown at its prompt
    let beendet = false;
    let anzeige = '';            // echo not yet handed to the terminal

    function zeige(text) {
      anzeige += text;
    }
    function zeigeJetzt() {
      if (anzeige !== '') {
        term.write(anzeige);
        anzeige = '';
      }
    }
    // An answer goes out: shown after its prompt and recorded, followed by a
    // line end; the text of a line typed live is already on the screen. The
    // chart takes only the line end, which ends the prompt's line: what the
    // user types is never read as a yearly line.
    function antwort(text, schonGezeigt) {
      if (!schonGezeigt) {
        zeige(text);
      }
      zeige('\n');
      protokoll.push(text + '\n');
      zeilenVerlauf.nimm('\n');
    }

    function gib(bytes) {
      const leser = wartet;
      wartet = null;
      leser.gib(bytes);
    }

    // Serves the pending read, if it can be served now.
    function bediene() {
      if (wartet === null) {
        return;
      }
      if (offen === null && voraus.length > 0) {
        const naechste = voraus.shift();
        vorausBytes -= naechste.bytes.length;
        antwort(naechste.text, false);
        offen = {bytes: naechste.bytes, ab: 0};
      }
      if (offen !== null) {
        const n = Math.min(wartet.groesse, offen.bytes.length - offen.ab);
        const teil = offen.bytes.subarray(offen.ab, offen.ab + n);
        offen.ab += n;
        if (offen.ab === offen.bytes.length) {
          offen = null;
        }
        gib(teil);
      }
      else if (eingabeZuEnde) {
        sichtbar = false;
        gib(new Uint8Array(0));
      }
      else if (!sichtbar) {
        sichtbar = true;       // the line typed so far appears at the prompt
        zeige(zeile);
      }
    }

    // A line is complete: at once to the read that waits for it, or else
    // ahead of the next read.
    function sende(text, mitZeilenende) {
      const bytes = kodierer.encode(mitZeilenende ? text + '\n' : text);
      zeile = '';
      zeilenBytes = 0;
      if (sichtbar) {
        sichtbar = false;
        antwort(text, true);
        offen = {bytes, ab: 0};
        bediene();
      }
      else if (vorausBytes + bytes.length <= maxVoraus) {
        voraus.push({text, bytes});
        vorausBytes += bytes.length;
      }
    }

    function zeichen(z) {
      if (zeilenBytes >= maxZeile) {
        return;
      }
      zeile += z;
      zeilenBytes += kodierer.encode(z).length;
      if (sichtbar) {
        zeige(z);
      }
    }

    // Backspace: the last character goes, with the combining marks on it,
    // so that the cell it took on the screen is empty again.
    function loescheZeichen() {
      let zellen = 0;
      while (zeile !== '' && zellen === 0) {
        const letztes = letzterCodepunkt(zeile);
        zeile = zeile.slice(0, zeile.length - letztes.length);
        zeilenBytes -= kodierer.encode(letztes).length;
        zellen = breite(letztes);
      }
      if (sichtbar && zellen > 0) {
        // Erased in place (ECH): erasing to the end of the row would also
        // undo the row's wrap, and the next backspace could not go back.
        zeige('\b'.repeat(zellen) + `\x1b[${zellen}X`);
      }
    }

    // What the terminal sends for keys and pastes. Return sends the line,
    // Backspace erases, Ctrl-D ends the input; other control characters and
    // the escape sequences of keys such as the arrows or F1 are dropped.
    function tippe(daten) {
      if (beendet || eingabeZuEnde) {
        return;
      }
      let i = 0;
      while (i < daten.length && !eingabeZuEnde) {
        const c = daten.charCodeAt(i);
        if (c === 0x1b) {
          i = nachSteuerfolge(daten, i);
          continue;
        }
        if (c === 0x0d || c === 0x0a) {
          sende(zeile, true);
          i += c === 0x0d && daten.charCodeAt(i + 1) === 0x0a ? 2 : 1;
          continue;
        }
        if (c === 0x7f || c === 0x08) {
          loescheZeichen();
        }
        else if (c === 0x04) {
          if (zeile !== '') {
            sende(zeile, false);
          }
          eingabeZuEnde = true;
          bediene();
        }
        else if (c >= 0x20 && !(c >= 0x80 && c <= 0x9f)) {
          const z = String.fromCodePoint(daten.codePointAt(i));
          zeichen(z);
          i += z.length;
          continue;
        }
        ++i;
      }
      zeigeJetzt();
    }

    function lies(groesse) {
      return new Promise((gibZurueck) => {
        wartet = {groesse, gib: gibZurueck};
        bediene();
        zeigeJetzt();
      });
    }

    function schreibe(bytes) {
      zeigeJetzt();
      term.write(bytes);
      protokoll.push(bytes);
      zeilenVerlauf.nimm(decoder.decode(bytes, {stream: true}));
    }

    async function starte() {
      status('Das Programm wird geladen …');
      const modul = await varnoltModul({
        varnoltLies: lies,
        varnoltSchreibe: schreibe,
        print: (text) => console.log(text),
        printErr: (text) => console.error(text),
      });
      status('');
      await modul.ccall('main', 'number', [], [], {async: true});
      beendet = true;
      zeigeJetzt();
      term.write(ende + '\n');
      protokoll.push(ende + '\n');
      status(ende);
      neustartKnopf.hidden = false;
    }

    return {
      tippe,
      starte,
      get beendet() { return beendet; },
      get verlauf() { return zeilenVerlauf; },
      text() { return new Blob(protokoll, {type: 'text/plain;charset=utf-8'}); },
      loesche() { zeilenVerlauf.loesche(); },
    };
  }

  // ---------------------------------------------------------------------
  // The page

  const statusZeile = document.getElementById('status');
  const neustartKnopf = document.getElementById('neustart');
  const speichernKnopf = document.getElementById('speichern');
  function status(text) {
    statusZeile.textContent = text;
  }

  let dialog = null;
  function neu() {
    if (dialog !== null) {
      dialog.loesche();
    }
    term.reset();
    terminalVorbereiten();
    neustartKnopf.hidden = true;
    dialog = neuerDialog();
    dialog.starte().catch((fehler) => status('Das Programm ist mit einem Fehler stehen geblieben: ' + fehler));
    term.focus();
  }

  term.onData((daten) => dialog.tippe(daten));
  neustartKnopf.addEventListener('click', neu);
  speichernKnopf.addEventListener('click', () => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(dialog.text());
    link.download = 'varnolt-dialog.txt';
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    term.focus();   // typing goes on in the dialogue
  });

  // For the page's tests and benchmarks.
  window.varnolt = {
    term,
    get dialog() { return dialog; },
    bildschirm() {
      const puffer = term.buffer.active;
      const zeilen = [];
      for (let i = 0; i < puffer.length; ++i) {
        zeilen.push(puffer.getLine(i).translateToString(true));
      }
      return zeilen;
    },
  };

  neu();
})();
