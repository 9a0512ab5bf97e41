// The page's line discipline (web/zeile.js) on its own, without a browser:
//   node --test web/pruefung/zeile_test.mjs
// What needs the page and the program (the answer field, keys as the
// browser sends them) is tested in the browser (seite_test.mjs).
import assert from 'node:assert/strict';
import {test} from 'node:test';
import varnoltZeile from '../zeile.js';

const {kappe, maxVoraus, maxZeile, neueLeitung, teile} = varnoltZeile;

const text = (bytes) => Buffer.from(bytes).toString();

// A line discipline with its answers and its Ctrl-C recorded.
function leitung() {
  const antworten = [];
  let unterbrochen = 0;
  const l = neueLeitung({
    antwort: (t) => antworten.push(t),
    unterbrechung: () => ++unterbrochen,
  });
  return {l, antworten, unterbrochen: () => unterbrochen};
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

test('a line given at the prompt is read with its line end, and is the answer to that prompt', async () => {
  const {l, antworten} = leitung();
  const gelesen = l.lies(4096);
  assert.equal(l.bereit, true, 'the field stands at the prompt');
  l.zeile('100');
  assert.equal(text(await gelesen), '100\n');
  assert.deepEqual(antworten, ['100']);
  assert.equal(l.bereit, false, 'the program is busy');
});

test('lines given ahead wait for their reads, each the answer when it is read', async () => {
  const {l, antworten} = leitung();
  for (const zeile of teile('100\r\n10\n3').zeilen) {
    l.zeile(zeile);
  }
  assert.deepEqual(antworten, [], 'no answer before the program asks');
  assert.equal(text(await l.lies(4096)), '100\n');
  assert.deepEqual(antworten, ['100']);
  assert.equal(text(await l.lies(4096)), '10\n');
  const dritte = l.lies(4096);
  assert.equal(l.bereit, true);
  l.zeile('30');
  assert.equal(text(await dritte), '30\n');
  assert.deepEqual(antworten, ['100', '10', '30']);
});

test('a pasted text is its lines, by any line end, and the rest after the last', () => {
  // pasted, the lines, what stays in the field
  // clang-format off
  const faelle = [
    ['100',              [],                   '100'],
    ['100\n',            ['100'],              ''],
    ['1\r\n2\r3\n\n4',   ['1', '2', '3', ''], '4'],
    ['\r\n\r\n',         ['', ''],             ''],       // CR LF is one line end, not two
  ];
  // clang-format on
  for (const [eingefuegt, zeilen, rest] of faelle) {
    assert.deepEqual(teile(eingefuegt), {zeilen, rest}, JSON.stringify(eingefuegt));
  }
});

test('a line longer than a read is handed over in parts, in order, and then the next', async () => {
  const {l, antworten} = leitung();
  l.zeile('123456789');
  l.zeile('10');
  const teileGelesen = [];
  for (const groesse of [4, 4, 4, 4]) {
    teileGelesen.push(text(await l.lies(groesse)));
  }
  assert.deepEqual(teileGelesen, ['1234', '5678', '9\n', '10\n']);
  assert.deepEqual(antworten, ['123456789', '10']);
});

test('a line holds at most maxZeile bytes and one character, so a cut line stays too long', async () => {
  assert.equal(kappe('9'.repeat(maxZeile + 10)).length, maxZeile);
  assert.equal(kappe('9'.repeat(maxZeile) + 'ä'), '9'.repeat(maxZeile));
  assert.equal(Buffer.byteLength(kappe('9'.repeat(maxZeile - 1) + 'ää')), maxZeile + 1,
      'the character that crosses the limit is kept whole');
  assert.equal(kappe('9'.repeat(maxZeile - 2) + '😀x'), '9'.repeat(maxZeile - 2) + '😀', 'a surrogate pair whole');
  const {l, antworten} = leitung();
  l.zeile('9'.repeat(3 * maxZeile));
  const gelesen = [];
  for (let n = 0; n <= maxZeile;) {
    const bytes = await l.lies(4096);
    gelesen.push(text(bytes));
    n += bytes.length;
  }
  assert.equal(gelesen.join(''), '9'.repeat(maxZeile) + '\n');
  assert.equal(antworten[0].length, 3 * maxZeile, 'the answer is the line as typed');
});

test('a line is cut by the UTF-8 bytes of its characters, at each boundary of their widths', () => {
  // a character, its bytes in UTF-8
  // clang-format off
  const faelle = [
    ['\x7f',      1],
    ['\x80',      2],
    ['\u07ff',    2],
    ['\u0800',    3],
    ['\uffff',    3],
    ['\u{10000}', 4],   // a surrogate pair, two code units
  ];
  // clang-format on
  for (const [zeichen, breite] of faelle) {
    const bisZurGrenze = '9'.repeat(maxZeile - breite);
    assert.equal(kappe(bisZurGrenze + zeichen + 'xy'), bisZurGrenze + zeichen, `${breite} bytes reach the limit`);
    const einesDavor = '9'.repeat(maxZeile - breite - 1);
    assert.equal(kappe(einesDavor + zeichen + 'xy'), einesDavor + zeichen + 'x', `${breite} bytes, one short`);
  }
});

test('lines ahead beyond maxVoraus bytes are dropped', async () => {
  const {l} = leitung();
  const zeile = '1'.repeat(1023);
  for (let i = 0; i < maxVoraus / 1024 + 3; ++i) {
    l.zeile(zeile);
  }
  l.ende('');   // after the lines kept, the end of input
  let zeilen = 0;
  while ((await l.lies(4096)).length > 0) {
    ++zeilen;
  }
  assert.equal(zeilen, maxVoraus / 1024);
});

test('the lines read make room ahead for as many again', async () => {
  const {l} = leitung();
  const zeile = '1'.repeat(1023);
  for (let i = 0; i < maxVoraus / 1024; ++i) {
    l.zeile(zeile);
  }
  for (let i = 0; i < maxVoraus / 1024; ++i) {
    await l.lies(4096);
  }
  l.zeile(zeile);
  assert.equal(await erledigt(l.lies(4096)), true, 'a line given after the others were read');
});

test('Ctrl-D ends the input: text before it is the last line, without a line end', async () => {
  // lines given, the text in the field at Ctrl-D, what the reads get
  // clang-format off
  const faelle = [
    [[],            '',    []],
    [[],            '100', ['100']],
    [['1000', '5'], '600', ['1000\n', '5\n', '600']],
  ];
  // clang-format on
  for (const [zeilen, feld, gelesen] of faelle) {
    const {l, antworten} = leitung();
    zeilen.forEach((z) => l.zeile(z));
    l.ende(feld);
    l.zeile('more');
    l.ende('more');
    for (const zeile of gelesen) {
      assert.equal(text(await l.lies(4096)), zeile, JSON.stringify(feld));
    }
    for (let i = 0; i < 3; ++i) {
      assert.equal((await l.lies(4096)).length, 0, 'every later read is at the end');
    }
    assert.deepEqual(antworten, gelesen.map((z) => z.replace('\n', '')), 'an empty field at Ctrl-D is no answer');
  }
});

test('Ctrl-C ends the dialogue: the pending read never returns, and no line counts any more', async () => {
  const {l, antworten, unterbrochen} = leitung();
  l.zeile('100');
  l.zeile('10');
  assert.equal(text(await l.lies(4096)), '100\n');
  l.unterbrich();
  assert.equal(unterbrochen(), 1);
  const gelesen = l.lies(4096);
  l.zeile('30');
  l.ende('');
  l.unterbrich();
  assert.equal(await erledigt(gelesen), false, 'nor the line given ahead, nor any later');
  assert.deepEqual(antworten, ['100']);
  assert.equal(unterbrochen(), 1);
});

test('Ctrl-C in the middle of a long line or after Ctrl-D: no read returns any more', async () => {
  // what is given before Ctrl-C, and the reads before it
  // clang-format off
  const faelle = [
    [(l) => l.zeile('123456789'), 1],   // its rest is not handed over
    [(l) => l.ende(''),           0],   // nor the end of input
  ];
  // clang-format on
  for (const [gib, reads] of faelle) {
    const {l} = leitung();
    gib(l);
    for (let i = 0; i < reads; ++i) {
      await l.lies(4);
    }
    l.unterbrich();
    assert.equal(await erledigt(l.lies(4)), false, String(gib));
  }
});

test('after the program has ended, lines change nothing', async () => {
  const {l, antworten} = leitung();
  l.schliesse();
  l.zeile('100');
  assert.deepEqual(antworten, []);
  assert.equal(await erledigt(l.lies(4096)), false);
});
