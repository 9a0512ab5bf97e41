// The dialogue as the page's text, and what a screen reader is told of it:
// the program's output in a log that screen readers read as it grows, each
// answer's echo after its prompt, and the text that a copy takes.
//
//   beginne()            a new dialogue: the log empty
//   zeigeText(text)      a batch of the program's output, its last line the prompt
//   haengeAn(text)       an answer's echo, after the prompt it answers
//   gezeigt()            the log's text as shown (what is saved)
//   kopiert(auswahl)     the text a copy of the selection takes, or null
//                        where the selection holds nothing of the log
import {benenneFeld, eingabe, feldText} from './feld.js';

export const konsole = document.getElementById('konsole');
export const protokollFlaeche = document.getElementById('protokoll');

// Lines of a long batch of output per block, each laid out only when it is
// near the view (content-visibility), so that 10,000 lines do not hold up
// the page; all of them stay in the page's text, for reading and finding.
const blockZeilen = 500;

// The dialogue's text as one element per batch of output: what the program
// writes between two reads goes in at once, its lines split by line ends
// inside it. A screen reader hears such a batch whole and in order, where
// lines added one by one come out of order or not at all (aria-atomic only
// makes the batch an object of its own for it). The batch's last line is
// the prompt, an element of its own inside the batch, whose text names the
// answer field; the answer's echo goes into a part of the prompt that is
// not live, as the screen reader has already echoed the keys.
//
// A batch of more than vorleseZeilen + schlussZeilen lines before its
// prompt is read out by its first vorleseZeilen lines and a summary for the
// screen reader alone, which ends with the batch's last schlussZeilen lines
// and the prompt (the prompt that follows a long table), as one object: two
// objects added at once come to the screen reader in an order of their own.
// The batch's other lines go into a part that is not live and was in the
// page before, so that adding them announces nothing (and does not flood
// the screen reader with events, which makes it drop the batch's start),
// while they stay in the text for reading commands, finding, copying and
// saving. The summary is generated content (its text in data-vorlesen): the
// screen reader reads it, the browser's find, selection and copy do not
// take it as the page's text.
const vorleseZeilen = 20;
const schlussZeilen = 3;

// Where batches go: before stilleStelle, the part that is not live, at the
// end of a live part of its own. After a long batch, the next pair of them
// goes inside the part that is not live, as a live part of its own: added
// next to the batch, it would be a second change of the same object at
// once, for which the screen reader drops the first (Firefox).
let stilleStelle = null;
// The prompt of the last batch, where the next answer's echo goes.
let letzteFrage = null;

function neueStilleStelle(ort) {
  const laut = document.createElement('span');
  laut.setAttribute('aria-live', 'polite');
  stilleStelle = document.createElement('span');
  stilleStelle.setAttribute('aria-live', 'off');
  laut.append(stilleStelle);
  ort.append(laut);
}

export function beginne() {
  protokollFlaeche.textContent = '';
  letzteFrage = null;
  neueStilleStelle(protokollFlaeche);
}

// Lines as text, in blocks of blockZeilen lines laid out only near the view.
function fuelle(ziel, text) {
  let ab = 0;
  let zeilen = 0;
  let blockAb = 0;
  for (;;) {
    const zeilenende = text.indexOf('\n', ab);
    if (zeilenende < 0) {
      break;
    }
    ab = zeilenende + 1;
    if (++zeilen === blockZeilen) {
      zeilen = 0;
      const block = document.createElement('span');
      block.className = 'block';
      block.style.containIntrinsicBlockSize = `auto ${blockZeilen * 1.3}em`;
      block.textContent = text.slice(blockAb, ab);
      ziel.append(block);
      blockAb = ab;
    }
  }
  if (blockAb < text.length) {
    ziel.append(text.slice(blockAb));
  }
}

function neueFrage(text) {
  const frage = document.createElement('span');
  const echo = document.createElement('span');
  echo.setAttribute('aria-live', 'off');
  frage.append(text, echo);
  return frage;
}

// Where the n-th line end of text is (its index after it), or -1.
function nachZeile(text, n) {
  let ab = 0;
  for (let i = 0; i < n; ++i) {
    const zeilenende = text.indexOf('\n', ab);
    if (zeilenende < 0) {
      return -1;
    }
    ab = zeilenende + 1;
  }
  return ab;
}

// A batch into the log; its prompt is returned. After the 10,000 yearly
// lines of a long table, the log holds ("⏎" a line end; a live part is
// aria-live="polite", a still one aria-live="off"):
//
//   <div id="protokoll" role="log" aria-live="polite">
//     <span live>                                 the first live part
//       <span aria-atomic="false">Kreditsumme: <span still>100⏎</span></span>
//       …                                         the short batches, each with its prompt and echo
//       <span aria-atomic="false">                the long batch as it is announced:
//         1.Jahr …⏎ … 20.Jahr …⏎                   its first vorleseZeilen lines
//         <span class="nurVorlesen" data-vorlesen="… und 9984 weitere Zeilen, zuletzt:⏎
//             (its last schlussZeilen lines)(its prompt)"></span>
//       </span>
//       <span still>                              stilleStelle, in the page before the batch:
//         21.Jahr …⏎ <span class="block">(500 lines)</span> …   the batch's other lines
//         <span>gedrueckt werden.⏎<span still></span></span>      its prompt, and its echo's place
//         <span live>                             the next live part
//           <span aria-atomic="false">…</span>    the batches after the long one
//           <span still></span>                   the next stilleStelle
//         </span>
//       </span>
//     </span>
//   </div>
function neuerStapel(text) {
  const zuletzt = text.replace(/\n+$/, '').lastIndexOf('\n') + 1;
  const davor = text.slice(0, zuletzt);
  const frage = neueFrage(text.slice(zuletzt));
  let zeilen = 0;
  for (let i = davor.indexOf('\n'); i >= 0; i = davor.indexOf('\n', i + 1)) {
    ++zeilen;
  }
  // aria-atomic only makes the batch an object of its own for the screen reader.
  const stapel = document.createElement('span');
  stapel.setAttribute('aria-atomic', 'false');
  if (zeilen <= vorleseZeilen + schlussZeilen) {
    fuelle(stapel, davor);
    stapel.append(frage);
    stilleStelle.before(stapel);
  }
  else {
    const kopfEnde = nachZeile(davor, vorleseZeilen);
    const schlussAb = nachZeile(davor, zeilen - schlussZeilen);
    const summe = document.createElement('span');
    summe.className = 'nurVorlesen';
    summe.dataset.vorlesen = `… und ${zeilen - vorleseZeilen} weitere Zeilen, zuletzt:\n` +
        davor.slice(schlussAb) + text.slice(zuletzt);
    stapel.append(davor.slice(0, kopfEnde), summe);
    stilleStelle.before(stapel);
    fuelle(stilleStelle, davor.slice(kopfEnde));
    stilleStelle.append(frage);
    neueStilleStelle(stilleStelle);
  }
  benenneFeld(frage.firstChild.data.trim());
  return frage;
}

// The newest line and the field stay in view, as in a console.
function zumEnde() {
  konsole.scrollTop = konsole.scrollHeight;
}

export function zeigeText(text) {
  letzteFrage = neuerStapel(text);
  zumEnde();
}

export function haengeAn(text) {
  if (letzteFrage === null) {
    letzteFrage = neuerStapel('');
  }
  const echo = letzteFrage.lastChild;
  if (echo.lastChild !== null) {
    echo.lastChild.appendData(text);
  }
  else {
    echo.append(text);
  }
  zumEnde();
}

// (The summary for the screen reader has no text of its own in the page.)
export function gezeigt() {
  return protokollFlaeche.textContent;
}

// A selection that reaches the end of the dialogue's last line takes its
// line end too, as the saved file has it: WebKit ends a selection dragged to
// the end of the frame before it.
function letztesZeilenende(bereich) {
  if (!protokollFlaeche.contains(bereich.endContainer)) {
    return '';
  }
  const danach = document.createRange();
  danach.selectNodeContents(protokollFlaeche);
  danach.setStart(bereich.endContainer, bereich.endOffset);
  return danach.toString() === '\n' && feldText() === '' ? '\n' : '';
}

// Copied from the dialogue, the text is its characters as they are, line
// ends and all: the browsers' own copy leaves out the lines of blocks not
// laid out (Firefox) or the last line end (Chromium, WebKit).
export function kopiert(auswahl) {
  if (auswahl.rangeCount === 0 || auswahl.isCollapsed || !auswahl.getRangeAt(0).intersectsNode(protokollFlaeche)) {
    return null;
  }
  const texte = [];
  for (let i = 0; i < auswahl.rangeCount; ++i) {
    const bereich = auswahl.getRangeAt(i);
    texte.push(bereich.intersectsNode(protokollFlaeche)
      ? bereich.cloneContents().textContent + letztesZeilenende(bereich)
      : bereich.toString());
  }
  return texte.join('\n');
}

// Ctrl+A with the focus on the dialogue: the dialogue alone, its lines and
// the answer being typed.
export function waehleAlles() {
  getSelection().setBaseAndExtent(protokollFlaeche, 0, eingabe, eingabe.childNodes.length);
}
