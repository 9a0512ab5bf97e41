// The answer field: the line being typed, right after the prompt that asks
// for it, edited by the browser itself (without rich text where it can).
//
//   feldText()              the text in the field
//   setzeFeld(text, caret)  the field's text, the caret at `caret` if it has the focus
//   umCaret()               {vor, nach}: the text before and after the caret or selection
//   feldInSicht()           the field scrolled into view if it is not
//   benenneFeld(name)       the field named by its prompt ('' for no name)
//   feldBeendet()           the dialogue has ended: the field takes no text
//   feldOffen()             a new dialogue: the field takes text again
export const eingabe = document.getElementById('eingabe');

try {
  eingabe.contentEditable = 'plaintext-only';
}
catch (fehler) {
  eingabe.contentEditable = 'true';
}

export function feldText() {
  return eingabe.textContent;
}

export function setzeFeld(text, caret = text.length) {
  eingabe.textContent = text;
  if (document.activeElement === eingabe && eingabe.firstChild !== null) {
    getSelection().collapse(eingabe.firstChild, caret);
  }
}

export function umCaret() {
  const text = feldText();
  const auswahl = getSelection();
  if (auswahl.rangeCount === 0 || !eingabe.contains(auswahl.anchorNode) || !eingabe.contains(auswahl.focusNode)) {
    return {vor: text, nach: ''};
  }
  const bereich = auswahl.getRangeAt(0);
  const vor = document.createRange();
  vor.selectNodeContents(eingabe);
  vor.setEnd(bereich.startContainer, bereich.startOffset);
  const nach = document.createRange();
  nach.selectNodeContents(eingabe);
  nach.setStart(bereich.endContainer, bereich.endOffset);
  return {vor: vor.toString(), nach: nach.toString()};
}

// At a large zoom or under an on-screen keyboard, the field is brought into
// view when it gets the focus and while it is typed in.
export function feldInSicht() {
  const rahmen = eingabe.getBoundingClientRect();
  const sicht = window.visualViewport;
  const hoehe = sicht ? sicht.height : window.innerHeight;
  if (rahmen.top < 0 || rahmen.bottom > hoehe) {
    eingabe.scrollIntoView({block: 'nearest', inline: 'nearest'});
  }
}

// The field named by its prompt as a text of its own: a prompt that named
// it by reference would be an object of its own in the batch, which the
// screen reader then hears on its own as well.
export function benenneFeld(name) {
  if (name === '') {
    eingabe.removeAttribute('aria-label');
  }
  else {
    eingabe.setAttribute('aria-label', name);
  }
}

// After the dialogue the field stays where it is, with the focus if it has
// it (a screen reader is not taken elsewhere), and takes no text.
export function feldBeendet() {
  eingabe.setAttribute('aria-readonly', 'true');
}

export function feldOffen() {
  setzeFeld('');
  eingabe.removeAttribute('aria-readonly');
}
