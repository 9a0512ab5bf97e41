// The page's side of varnolt, its entry module: the dialogue as the page's
// own text, typed in a field right after its prompt, and a chart and a
// table of the yearly lines. Its parts, each with one job:
//
//   feld.js       the answer field
//   protokoll.js  the log, and what a screen reader is told of it
//   verlauf.js    the chart and the table of the yearly lines
//   dialog.js     one dialogue: the program joined with the log, the chart
//                 and the line discipline (zeile.js)
//
// This module holds the page: its keys, the paste, the copy, the buttons,
// and the dialogue that has the page.
import {neuerDialog} from './dialog.js';
import {eingabe, feldInSicht, feldText, setzeFeld, umCaret} from './feld.js';
import {gezeigt, konsole, kopiert, protokollFlaeche, waehleAlles} from './protokoll.js';
import varnoltZeile from './zeile.js';

const statusZeile = document.getElementById('status');
const neustartKnopf = document.getElementById('neustart');
const speichernKnopf = document.getElementById('speichern');
function status(text) {
  statusZeile.textContent = text;
}

let dialog = null;
function neu() {
  if (dialog !== null) {
    dialog.verwirf();
  }
  dialog = neuerDialog(status);
  dialog.starte().catch((fehler) => status('Das Programm ist mit einem Fehler stehen geblieben: ' + fehler));
  eingabe.focus();
}

function gibZeile() {
  const text = feldText();
  setzeFeld('');
  dialog.zeile(text);
}

// Keys the field does not edit itself: Return gives the line, Ctrl+D ends
// the input, Ctrl+C with nothing selected ends the dialogue as in a console
// (with a selection it copies). Every other key is the browser's.
eingabe.addEventListener('keydown', (taste) => {
  if (taste.isComposing) {
    return;
  }
  const nurStrg = taste.ctrlKey && !taste.altKey && !taste.metaKey;
  if (taste.key === 'Enter') {
    taste.preventDefault();
    if (!dialog.beendet) {
      gibZeile();
    }
  }
  else if (nurStrg && (taste.key === 'd' || taste.key === 'D')) {
    taste.preventDefault();
    const text = feldText();
    setzeFeld('');
    dialog.ende(text);
  }
  // (Caps Lock makes it a "C" without Shift.)
  else if (nurStrg && !taste.shiftKey && (taste.key === 'c' || taste.key === 'C') && getSelection().isCollapsed) {
    taste.preventDefault();
    dialog.unterbrich();
  }
});
// Return as an on-screen keyboard gives it, and nothing after the end.
eingabe.addEventListener('beforeinput', (ereignis) => {
  if (dialog.beendet) {
    ereignis.preventDefault();
  }
  else if (ereignis.inputType === 'insertParagraph' || ereignis.inputType === 'insertLineBreak') {
    ereignis.preventDefault();
    gibZeile();
  }
});
// A paste is text only, its lines the answers; the field holds what the
// program can take of the rest.
eingabe.addEventListener('paste', (ereignis) => {
  ereignis.preventDefault();
  if (dialog.beendet) {
    return;
  }
  const text = ereignis.clipboardData ? ereignis.clipboardData.getData('text/plain') : '';
  const {vor, nach} = umCaret();
  const rest = varnoltZeile.kappe(dialog.fuegeEin(vor, text, nach));
  setzeFeld(rest, Math.max(0, rest.length - nach.length));
  feldInSicht();
});
eingabe.addEventListener('input', () => {
  const text = feldText();
  const gekappt = varnoltZeile.kappe(text);
  if (gekappt !== text || eingabe.children.length > 0) {
    setzeFeld(gekappt);
  }
  feldInSicht();
});
// Focused by Tab, the field goes on at the end of its line, as a console's
// would (WebKit starts at the front). An empty field of a dialogue that
// goes on gets the caret too: Firefox ESR 140 leaves a selection elsewhere
// (Ctrl+A in the dialogue) where it was, and the keys typed then would go
// nowhere. After the end the field takes no text, and a caret in it would
// scroll WebKit's frame to it.
eingabe.addEventListener('focus', () => {
  const text = eingabe.firstChild;
  if (text !== null) {
    getSelection().collapse(text, text.length);
  }
  else if (!dialog.beendet) {
    getSelection().collapse(eingabe, 0);
  }
  feldInSicht();
});
// Typing where no control has the focus (after a selection with the mouse,
// say) goes on in the field.
document.addEventListener('keydown', (taste) => {
  const ort = document.activeElement;
  const frei = ort === null || ort === document.body || ort === konsole;
  const strg = taste.ctrlKey || taste.altKey || taste.metaKey;
  if (!frei || strg || !(taste.key.length <= 2 || taste.key === 'Enter' || taste.key === 'Backspace')) {
    return;
  }
  eingabe.focus({preventScroll: true});
  if (taste.key === 'Enter') {
    taste.preventDefault();
    if (!dialog.beendet) {
      gibZeile();
    }
  }
  else if (dialog.beendet) {
    // The field takes no text after the end, and the key's text is refused
    // before WebKit scrolls to the field for it.
    taste.preventDefault();
  }
});
document.addEventListener('copy', (ereignis) => {
  const text = kopiert(getSelection());
  if (text !== null) {
    ereignis.clipboardData.setData('text/plain', text);
    ereignis.preventDefault();
  }
});
// A click into the dialogue's frame beside its text types on. A click into
// its text puts the focus on the frame and leaves the selection as the
// browser makes it, so that Shift+click and Shift+arrows extend it; keys
// that type still go on in the field.
konsole.addEventListener('click', (klick) => {
  if (getSelection().isCollapsed && document.activeElement !== eingabe && !protokollFlaeche.contains(klick.target)) {
    eingabe.focus({preventScroll: true});
  }
});
// Ctrl+A with the focus on the dialogue selects the dialogue alone.
konsole.addEventListener('keydown', (taste) => {
  if (taste.target === konsole && taste.ctrlKey && !taste.altKey && !taste.metaKey && (taste.key === 'a' || taste.key === 'A')) {
    taste.preventDefault();
    waehleAlles();
  }
});

neustartKnopf.addEventListener('click', neu);
speichernKnopf.addEventListener('click', () => {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(dialog.text());
  link.download = 'varnolt-dialog.txt';
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  eingabe.focus();   // typing goes on in the dialogue
});

// For the page's tests and benchmarks: the dialogue's lines as the page
// shows them, the field's text after the last prompt.
window.varnolt = {
  get dialog() { return dialog; },
  bildschirm() {
    return (gezeigt() + feldText()).split('\n');
  },
  zeilen() {
    return this.bildschirm();
  },
};

neu();
