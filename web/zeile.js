// The page's line discipline, as a console's is: the keys and pastes of the
// terminal become lines of the program's standard input, with the echo of
// what is typed. It knows neither the terminal nor the program, only the
// functions it is given, so it runs unchanged in the page and in node's tests
// (web/pruefung/zeile_test.mjs).
//
//   const leitung = varnoltZeile.neueLeitung({ausgabe, antwort, unterbrechung});
//   leitung.tippe(daten)       what the terminal sends for keys and pastes
//   leitung.lies(groesse)      the program's read: a promise of at most
//                              `groesse` bytes, empty at the end of input
//   leitung.zeigeJetzt()       hands the echo not yet shown to `ausgabe`
//   leitung.schliesse()        the program has ended: no key counts any more
//
// ausgabe(text)   the echo, for the terminal (text and control sequences)
// antwort(text)   a line goes to the program's read, as the answer to the
//                 prompt before it; called once per line, in order
// unterbrechung() Ctrl-C: the line discipline takes no key any more
'use strict';

const varnoltZeile = (function () {
  // The program's longest line: one with this many bytes or more reads as
  // the empty text. The line being typed holds at most this much and one
  // character more; what is typed beyond that is dropped, so a line that was
  // cut is still too long and is rejected whole, as it would be uncut.
  const maxZeile = 65536;
  // Lines given ahead of the program's reads, in bytes; more are dropped.
  const maxVoraus = 1 << 20;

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

  function neueLeitung({ausgabe, antwort = () => {}, unterbrechung = () => {}}) {
    let zeile = '';              // the line being typed
    let zeilenBytes = 0;
    const voraus = [];           // lines typed ahead of a read, {text, bytes}
    let vorausBytes = 0;
    let offen = null;            // a line handed over in parts: {bytes, ab}
    let eingabeZuEnde = false;   // Ctrl-D: after the lines ahead, the end
    let wartet = null;           // the program's pending read: {groesse, gib}
    let sichtbar = false;        // the line being typed is shown at its prompt
    let geschlossen = false;     // the program has ended, or Ctrl-C ended it
    let anzeige = '';            // echo not yet handed to the terminal

    function zeige(text) {
      anzeige += text;
    }
    function zeigeJetzt() {
      if (anzeige !== '') {
        const text = anzeige;
        anzeige = '';
        ausgabe(text);
      }
    }
    // An answer goes out: shown after its prompt, followed by a line end;
    // the text of a line typed live is already on the screen.
    function gehtHinaus(text, schonGezeigt) {
      if (!schonGezeigt) {
        zeige(text);
      }
      zeige('\n');
      antwort(text);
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
        gehtHinaus(naechste.text, false);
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
        gehtHinaus(text, true);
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

    // Return sends the line, Backspace erases, Ctrl-D ends the input, Ctrl-C
    // ends the dialogue; other control characters and the escape sequences
    // of keys such as the arrows or F1 are dropped.
    function tippe(daten) {
      if (geschlossen || eingabeZuEnde) {
        return;
      }
      let i = 0;
      while (i < daten.length && !eingabeZuEnde && !geschlossen) {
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
        else if (c === 0x03) {
          // As a console's Ctrl-C: the dialogue ends where it stands, the
          // pending read is never served, and what was typed ahead is lost.
          geschlossen = true;
          wartet = null;
          zeigeJetzt();
          unterbrechung();
          return;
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
        if (geschlossen) {
          return;   // ended by Ctrl-C: the read never returns
        }
        wartet = {groesse, gib: gibZurueck};
        bediene();
        zeigeJetzt();
      });
    }

    return {
      tippe,
      lies,
      zeigeJetzt,
      schliesse() {
        geschlossen = true;
        zeigeJetzt();
      },
      // The line being typed, and whether it stands at its prompt on the
      // screen (the program waits for it).
      get zeile() { return zeile; },
      get zeilenBytes() { return zeilenBytes; },
      get sichtbar() { return sichtbar; },
      get wartet() { return wartet !== null; },
    };
  }

  return {maxZeile, maxVoraus, breite, letzterCodepunkt, nachSteuerfolge, neueLeitung};
})();

if (typeof module === 'object' && module.exports) {
  module.exports = varnoltZeile;   // node's tests load this file with require
}
