// The page's line discipline, as a console's is: the lines typed or pasted
// into the answer field become lines of the program's standard input. The
// field edits the line itself (the browser's own editing); this file takes
// the finished lines. It knows neither the page nor the program, only the
// functions it is given, so it runs unchanged in the page and in node's tests
// (web/pruefung/zeile_test.mjs).
//
//   const leitung = varnoltZeile.neueLeitung({antwort, unterbrechung});
//   leitung.zeile(text)        Return: `text` is a line of input
//   leitung.ende(text)         Ctrl-D: `text`, if any, is the last line, then
//                              the end of input
//   leitung.unterbrich()       Ctrl-C: the dialogue ends where it stands
//   leitung.lies(groesse)      the program's read: a promise of at most
//                              `groesse` bytes, empty at the end of input
//   leitung.schliesse()        the program has ended: no line counts any more
//   leitung.bereit             the program waits for a line and none is ahead:
//                              the field stands at the program's prompt
//
// antwort(text)   a line goes to the program's read, as the answer to the
//                 prompt before it (the line as typed, however long);
//                 called once per line, in order
// unterbrechung() Ctrl-C: the line discipline takes no line any more
'use strict';

const varnoltZeile = (function () {
  // The program's longest line: one with this many bytes or more reads as
  // the empty text. A line holds at most this much and one character more;
  // what is typed beyond that is dropped, so a line that was cut is still
  // too long and is rejected whole, as it would be uncut.
  const maxZeile = 65536;
  // Lines given ahead of the program's reads, in bytes; more are dropped.
  const maxVoraus = 1 << 20;

  const kodierer = new TextEncoder();

  // `text` cut after the character that reaches maxZeile bytes, and its
  // bytes as UTF-8.
  function kappe(text) {
    if (text.length * 3 < maxZeile) {
      return text;                          // short enough whatever it holds
    }
    let bytes = 0;
    let i = 0;
    while (i < text.length && bytes < maxZeile) {
      const c = text.codePointAt(i);
      bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
      i += c >= 0x10000 ? 2 : 1;
    }
    return text.slice(0, i);
  }

  // A pasted text as lines: every line that a line end closes (CR, LF or
  // CR LF), and the rest after the last line end, which stays in the field.
  function teile(text) {
    const zeilen = text.split(/\r\n|\r|\n/);
    const rest = zeilen.pop();
    return {zeilen, rest};
  }

  function neueLeitung({antwort = () => {}, unterbrechung = () => {}}) {
    const voraus = [];           // lines ahead of a read, {text, bytes}
    let vorausBytes = 0;
    let offen = null;            // a line handed over in parts: {bytes, ab}
    let eingabeZuEnde = false;   // Ctrl-D: after the lines ahead, the end
    let wartet = null;           // the program's pending read: {groesse, gib}
    let geschlossen = false;     // the program has ended, or Ctrl-C ended it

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
        antwort(naechste.text);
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
        gib(new Uint8Array(0));
      }
    }

    // A line is complete: to the read that waits for it, or else ahead of
    // the next read, where lines beyond maxVoraus bytes are dropped. The
    // program gets what it can take of the line, which reads as it would
    // whole; its answer is the line as typed.
    function sende(text, mitZeilenende) {
      const gekappt = kappe(text);
      const bytes = kodierer.encode(mitZeilenende ? gekappt + '\n' : gekappt);
      if (vorausBytes + bytes.length > maxVoraus) {
        return;
      }
      voraus.push({text, bytes});
      vorausBytes += bytes.length;
      bediene();
    }

    function nimmt() {
      return !geschlossen && !eingabeZuEnde;
    }

    return {
      zeile(text) {
        if (nimmt()) {
          sende(text, true);
        }
      },
      ende(text) {
        if (!nimmt()) {
          return;
        }
        if (text !== '') {
          sende(text, false);
        }
        eingabeZuEnde = true;
        bediene();
      },
      // As a console's Ctrl-C: the dialogue ends where it stands, the
      // pending read is never served, and what was typed ahead is lost.
      unterbrich() {
        if (geschlossen) {
          return;
        }
        geschlossen = true;
        wartet = null;
        voraus.length = 0;
        unterbrechung();
      },
      lies(groesse) {
        return new Promise((gibZurueck) => {
          if (geschlossen) {
            return;   // ended by Ctrl-C: the read never returns
          }
          wartet = {groesse, gib: gibZurueck};
          bediene();
        });
      },
      schliesse() {
        geschlossen = true;
        wartet = null;
      },
      get bereit() { return wartet !== null && offen === null && voraus.length === 0; },
    };
  }

  return {maxZeile, maxVoraus, kappe, teile, neueLeitung};
})();

export default varnoltZeile;
