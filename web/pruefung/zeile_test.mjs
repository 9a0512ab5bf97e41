// The page's line discipline (web/zeile.js) on its own, without a browser:
//   node --test web/pruefung/zeile_test.mjs
// What needs the terminal and the program (the echo on the screen, keys as
// the browser sends them) is tested in the browser (seite_test.mjs).
import assert from 'node:assert/strict';
import {createRequire} from 'node:module';
import {test} from 'node:test';

const {breite, maxVoraus, maxZeile, nachSteuerfolge, neueLeitung} = createRequire(import.meta.url)('../zeile.js');

const text = (bytes) => Buffer.from(bytes).toString();

// A line discipline with its echo, its answers and its Ctrl-C recorded.
function leitung() {
  const echo = [];
  const antworten = [];
  let unterbrochen = 0;
  const l = neueLeitung({
    ausgabe: (t) => echo.push(t),
    antwort: (t) => antworten.push(t),
    unterbrechung: () => ++unterbrochen,
  });
  return {l, echo: () => echo.join(''), antworten, unterbrochen: () => unterbrochen};
}

// Whether a promise has settled, after everything already queued has run.
async function erledigt(versprechen) {
  let fertig = false;
  versprechen.then(() => {
    fertig = true;
  });
  await new Promise((weiter) => setImmediate(weiter));
  return fertig;
}

test('a line typed at the prompt is echoed as typed and read with its line end', async () => {
  const {l, echo, antworten} = leitung();
  const gelesen = l.lies(4096);
  l.tippe('1');
  l.tippe('00\r');
  assert.equal(text(await gelesen), '100\n');
  assert.equal(echo(), '100\n');
  assert.deepEqual(antworten, ['100']);
});

test('lines typed ahead wait for their reads, each echoed when it is read', async () => {
  const {l, echo, antworten} = leitung();
  l.tippe('100\r\n10\n3');
  assert.equal(echo(), '', 'nothing is shown before the program asks');
  assert.equal(text(await l.lies(4096)), '100\n');
  assert.equal(text(await l.lies(4096)), '10\n');
  assert.equal(echo(), '100\n10\n');
  const dritte = l.lies(4096);
  assert.equal(echo(), '100\n10\n3', 'the line begun appears at its prompt');
  l.tippe('0\r');
  assert.equal(text(await dritte), '30\n');
  assert.deepEqual(antworten, ['100', '10', '30']);
});

test('a line longer than a read is handed over in parts, in order', async () => {
  const {l} = leitung();
  l.tippe('123456789\n');
  const teile = [];
  for (const groesse of [4, 4, 4]) {
    teile.push(text(await l.lies(groesse)));
  }
  assert.deepEqual(teile, ['1234', '5678', '9\n']);
});

test('Backspace takes the last character with its marks, and erases its cells', async () => {
  // typed, the line left, the echo of the Backspace
  const faelle = [
    ['100€', '100', '\b\x1b[1X'],             // three bytes
    ['1ä', '1', '\b\x1b[1X'],
    ['30😀', '30', '\b\x1b[1X'],              // one code point of two UTF-16 units
    ['1中', '1', '\b\b\x1b[2X'],              // two cells
    ['1e\u0301', '1', '\b\x1b[1X'],          // e and a combining acute: one cell
    ['', '', ''],                            // nothing to erase, nothing echoed
  ];
  for (const [getippt, bleibt, loeschen] of faelle) {
    const {l, echo} = leitung();
    const gelesen = l.lies(4096);
    l.tippe(getippt);
    const vorher = echo();
    l.tippe('\x7f');
    assert.equal(echo().slice(vorher.length), loeschen, JSON.stringify(getippt));
    assert.equal(l.zeile, bleibt);
    assert.equal(l.zeilenBytes, Buffer.byteLength(bleibt));
    l.tippe('\r');
    assert.equal(text(await gelesen), bleibt + '\n');
  }
});

test('keys that send escape sequences or control characters put nothing into the line', async () => {
  const {l, echo} = leitung();
  const gelesen = l.lies(4096);
  l.tippe('1\x1b[D\x1b[1;5A\x1bOP\x1b[15~\x1b]0;Titel\x07\x1bP1$r\x1b\\\x1bx\x01\x0c\t\x9b\r');
  assert.equal(text(await gelesen), '1\n');
  assert.equal(echo(), '1\n');
  assert.equal(nachSteuerfolge('\x1b[', 0), 3, 'a sequence cut off at the end of a paste');
});

test('the line holds at most maxZeile bytes and one character, so a cut line stays too long', () => {
  const {l} = leitung();
  l.tippe('9'.repeat(maxZeile + 10));
  assert.equal(l.zeilenBytes, maxZeile);
  l.tippe('ä');
  assert.equal(l.zeilenBytes, maxZeile);
  const mehrbyte = leitung().l;
  mehrbyte.tippe('9'.repeat(maxZeile - 1) + 'ää');
  assert.equal(mehrbyte.zeilenBytes, maxZeile + 1, 'the character that crosses the limit is kept whole');
});

test('lines ahead beyond maxVoraus bytes are dropped', async () => {
  const {l} = leitung();
  const zeile = '1'.repeat(1023) + '\n';
  l.tippe(zeile.repeat(maxVoraus / zeile.length + 3));
  let zeilen = 0;
  l.tippe('\x04');   // after the lines kept, the end of input
  while ((await l.lies(4096)).length > 0) {
    ++zeilen;
  }
  assert.equal(zeilen, maxVoraus / zeile.length);
});

test('Ctrl-D ends the input: text before it is the last line, without a line end', async () => {
  const faelle = [
    ['', []],
    ['100', ['100']],
    ['1000\n5\n600', ['1000\n', '5\n', '600']],
  ];
  for (const [getippt, zeilen] of faelle) {
    const {l} = leitung();
    l.tippe(getippt + '\x04more\n');
    for (const zeile of zeilen) {
      assert.equal(text(await l.lies(4096)), zeile, JSON.stringify(getippt));
    }
    for (let i = 0; i < 3; ++i) {
      assert.equal((await l.lies(4096)).length, 0, 'every later read is at the end');
    }
  }
});

test('Ctrl-C ends the dialogue: the pending read never returns, and no key counts any more', async () => {
  const {l, echo, unterbrochen} = leitung();
  l.tippe('100\n');
  assert.equal(text(await l.lies(4096)), '100\n');
  const gelesen = l.lies(4096);
  l.tippe('1\x03');
  assert.equal(unterbrochen(), 1);
  assert.equal(l.zeile, '1', 'the line as it stood, for the page to show');
  l.tippe('0\n30\n\x04');
  assert.equal(await erledigt(gelesen), false);
  assert.equal(await erledigt(l.lies(4096)), false, 'nor does any later read');
  assert.equal(echo(), '100\n1');
  assert.equal(unterbrochen(), 1);
});

test('after the program has ended, keys change nothing', async () => {
  const {l, echo, antworten} = leitung();
  l.schliesse();
  l.tippe('100\n');
  assert.equal(echo(), '');
  assert.deepEqual(antworten, []);
});

test('cells per character, as the terminal counts them', () => {
  const faelle = [['a', 1], ['ä', 1], ['\u0301', 0], ['\u200b', 0], ['中', 2], ['😀', 1], ['𠀀', 2], ['\uff01', 2]];
  for (const [zeichen, zellen] of faelle) {
    assert.equal(breite(zeichen), zellen, `U+${zeichen.codePointAt(0).toString(16)}`);
  }
});
