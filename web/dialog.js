// One dialogue, which joins the page with the program: the program's
// instance, its output into the log (protokoll.js) and the chart
// (verlauf.js), the lines typed and pasted to its reads through the line
// discipline (zeile.js), the record of the dialogue to save, and the notes
// on answers that are not numbers.
//
// The program (Emscripten's module varnoltModul, a script of the template)
// asks for input through Module.varnoltLies and writes through
// Module.varnoltSchreibe; see einUndAusgabe/src/plattform_browser.cpp.
// Whether an answer is a number it says itself (web/seite.cpp). Every
// dialogue runs in a fresh instance of the module.
//
//   const dialog = neuerDialog(status);   status(text): the page's state line
//   dialog.starte()             the program run (a promise of its end)
//   dialog.zeile(text)          Return: the field's text, each line of it an answer
//   dialog.fuegeEin(vor, text, nach)   a paste at the caret: its lines
//                               answers, the rest returned for the field
//   dialog.ende(text)           Ctrl+D;  dialog.unterbrich()  Ctrl+C
//   dialog.text()               the dialogue as saved, a Blob
//   dialog.verwirf()            another dialogue takes the page
//   dialog.beendet, .abgebrochen, .verlauf (the chart), .leitung
/* global varnoltModul */
import {feldBeendet, feldOffen, feldText, setzeFeld} from './feld.js';
import {beginne, haengeAn, zeigeText} from './protokoll.js';
import {ladeDiagrammVorab, neuerVerlauf} from './verlauf.js';
import varnoltZeile from './zeile.js';

// The page's own closing lines.
const endeText = 'Das Programm ist beendet.';
const abbruch = 'Der Dialog ist mit Strg+C abgebrochen.';
const kodierer = new TextEncoder();
// The prompts of the program's three numbers; the answer after one of them
// is read as a number.
const zahlenfragen = ['Kreditsumme: ', 'Zinssatz: ', 'Tilgung: '];

// Notes on answers that are not numbers: the program reads them as -1 and
// says nothing, the page says it.

const hinweise = document.getElementById('hinweise');
function hinweis(text) {
  const absatz = document.createElement('p');
  absatz.textContent = text;
  hinweise.append(absatz);
}
function keineZahl(frage, antwort) {
  const name = frage.replace(/: $/, '');
  const zeichen = [...antwort];
  if (zeichen.length === 0) {
    return `${name}: Die leere Antwort ist keine Zahl, das Programm rechnet mit -1 weiter.`;
  }
  const gezeigt = zeichen.length > 40 ? zeichen.slice(0, 40).join('') + ' …' : antwort;
  return `${name}: „${gezeigt}“ ist keine Zahl, das Programm rechnet mit -1 weiter.`;
}

// One dialogue: the line discipline between the keys and the program's
// reads, the record of the dialogue, and the program's instance.

// Pasted text is given to the line discipline in pieces of about this
// many characters, each ending with a line end.
const stueckZeichen = 1 << 16;
// Where the piece of `text` that starts at `ab` ends: after the last line
// end within stueckZeichen characters, or after the first one beyond, or
// at the text's end. A CR LF is never split.
function stueckEnde(text, ab) {
  if (text.length - ab <= stueckZeichen) {
    return text.length;
  }
  for (let i = ab + stueckZeichen; i > ab; --i) {
    if (text[i - 1] === '\n' || (text[i - 1] === '\r' && text[i] !== '\n')) {
      return i;
    }
  }
  const weiter = /\n|\r(?!\n)/g;
  weiter.lastIndex = ab + stueckZeichen;
  return weiter.exec(text) === null ? text.length : weiter.lastIndex;
}

export function neuerDialog(status) {
  beginne();
  hinweise.textContent = '';
  feldOffen();
  const protokoll = [];        // the dialogue as saved: output, answers
  const zeilenVerlauf = neuerVerlauf();
  const decoder = new TextDecoder();
  let programmZeile = '';      // the program's output since its last line end
  let modul = null;
  let beendet = false;
  let abgebrochen = false;
  let amAbbruch = '';          // the line at its prompt when Ctrl+C came

  const leitung = varnoltZeile.neueLeitung({
    // The answer after its prompt, as a console echoes it. The chart
    // takes only the line end, which ends the prompt's line: what the
    // user types is never read as a yearly line.
    antwort(text) {
      haengeAn(text + '\n');
      protokoll.push(text + '\n');
      zeilenVerlauf.nimm('\n');
      const frage = programmZeile;
      programmZeile = '';
      if (zahlenfragen.includes(frage)) {
        // Asked between the program's steps, when no call of it is under way.
        queueMicrotask(() => pruefeZahl(frage, text));
      }
    },
    unterbrechung() {
      abgebrochen = true;
      beendet = true;
      const getippt = amAbbruch;
      setzeFeld('');
      haengeAn(getippt + '^C\n');
      zeigeText(abbruch + '\n');
      protokoll.push(getippt + '^C\n' + abbruch + '\n');
      feldBeendet();
      status('„Neu starten“ beginnt einen neuen.');
    },
  });

  // The program's own parser says whether the answer is a number.
  function pruefeZahl(frage, text) {
    const bytes = kodierer.encode(text);
    let zahl = false;
    if (bytes.length < varnoltZeile.maxZeile && modul !== null) {
      modul.varnoltPruefling = bytes;
      // Called directly: Emscripten's ccall takes every call made while
      // the program waits for input for an asynchronous one.
      zahl = modul._varnoltIstZahl(bytes.length) === 1;
      delete modul.varnoltPruefling;
    }
    if (!zahl && !abgebrochen) {
      hinweis(keineZahl(frage, text));
    }
  }

  // The program's output, gathered from its writes and handed on at once
  // when it reads or ends: the program runs without a pause between two
  // reads, so that nothing can come between, and the page, the record and
  // the chart take the 10,000 lines of a long table in one piece instead
  // of line by line.
  let gesammelt = [];
  let gesammeltBytes = 0;

  function schreibe(bytes) {
    if (gesammelt.length === 0) {
      // Should the program stop without reading or ending, the next frame
      // shows what it wrote.
      requestAnimationFrame(gibAus);
    }
    gesammelt.push(bytes);
    gesammeltBytes += bytes.length;
  }

  function gibAus() {
    if (gesammelt.length === 0) {
      return;
    }
    let bytes = gesammelt[0];
    if (gesammelt.length > 1) {
      bytes = new Uint8Array(gesammeltBytes);
      let ab = 0;
      for (const teil of gesammelt) {
        bytes.set(teil, ab);
        ab += teil.length;
      }
    }
    gesammelt = [];
    gesammeltBytes = 0;
    zeigeAusgabe(bytes);
  }

  function lies(groesse) {
    gibAus();
    ladeDiagrammVorab();
    return leitung.lies(groesse);
  }

  function zeigeAusgabe(bytes) {
    if (abgebrochen) {
      return;
    }
    protokoll.push(bytes);
    const text = decoder.decode(bytes, {stream: true});
    zeigeText(text);
    const zeilenende = text.lastIndexOf('\n');
    programmZeile = zeilenende < 0 ? programmZeile + text : text.slice(zeilenende + 1);
    zeilenVerlauf.nimm(text);
  }

  async function starte() {
    status('Das Programm wird geladen …');
    modul = await varnoltModul({
      varnoltLies: lies,
      varnoltSchreibe: schreibe,
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
    });
    if (abgebrochen) {
      return;
    }
    status('');
    try {
      await modul.ccall('main', 'number', [], [], {async: true});
    }
    finally {
      gibAus();
    }
    beendet = true;
    leitung.schliesse();
    zeigeText(endeText + '\n');
    protokoll.push(endeText + '\n');
    feldBeendet();
    status('„Neu starten“ beginnt einen neuen Dialog.');
  }

  // Input not yet given to the line discipline, in order: the lines of a
  // long paste, taken a piece at a time, one piece per task, so that the
  // page answers in between, as a console takes a paste; and what was
  // typed after it. Each is a text of whole lines, or {ende} for Ctrl+D.
  const ausstehend = [];
  let ausstehendAb = 0;        // where the first text's next piece starts
  let pumpeGeplant = false;
  function gibWeiter() {
    pumpeGeplant = false;
    if (beendet || abgebrochen) {
      ausstehend.length = 0;   // the program has ended: no line counts
      return;
    }
    while (ausstehend.length > 0) {
      const vorn = ausstehend[0];
      if (typeof vorn !== 'string') {
        ausstehend.shift();
        leitung.ende(vorn.ende);
        continue;
      }
      const bis = stueckEnde(vorn, ausstehendAb);
      const {zeilen} = varnoltZeile.teile(vorn.slice(ausstehendAb, bis));
      for (const zeile of zeilen) {
        leitung.zeile(zeile);
      }
      if (bis < vorn.length) {
        ausstehendAb = bis;
        pumpeGeplant = true;
        setTimeout(gibWeiter);
        return;
      }
      ausstehend.shift();
      ausstehendAb = 0;
    }
  }
  function nimmAuf(eintrag) {
    ausstehend.push(eintrag);
    if (!pumpeGeplant) {
      gibWeiter();
    }
  }

  return {
    starte,
    // Return in the field: each line of it an answer (a drop can bring
    // several).
    zeile(text) {
      nimmAuf(text + '\n');
    },
    // Pasted: every line that a line end closes is an answer, the rest
    // stays in the field.
    fuegeEin(vor, text, nach) {
      const voll = vor + text + nach;
      const letztes = Math.max(voll.lastIndexOf('\n'), voll.lastIndexOf('\r')) + 1;
      if (letztes > 0) {
        nimmAuf(voll.slice(0, letztes));
      }
      return voll.slice(letztes);
    },
    ende(text) {
      nimmAuf({ende: text});
    },
    unterbrich() {
      amAbbruch = leitung.bereit && ausstehend.length === 0 ? feldText() : '';
      ausstehend.length = 0;   // what was typed ahead is lost
      leitung.unterbrich();
    },
    get beendet() { return beendet; },
    get abgebrochen() { return abgebrochen; },
    get verlauf() { return zeilenVerlauf; },
    get leitung() { return leitung; },
    text() { return new Blob(protokoll, {type: 'text/plain;charset=utf-8'}); },
    // Another dialogue takes the page: nothing of this one shows any more.
    verwirf() {
      abgebrochen = true;
      leitung.schliesse();
      zeilenVerlauf.loesche();
    },
  };
}
