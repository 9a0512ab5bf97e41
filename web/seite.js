// The page's side of varnolt: the dialogue as the page's own text, the
// program's output in a log that screen readers read as it grows, the
// answer typed in a field right after its prompt, the lines of the field
// turned into the program's standard input (zeile.js), a record of the
// dialogue to save, notes on answers that are not numbers, and a chart and a
// table of the yearly lines.
//
// The program (Emscripten's module varnoltModul) asks for input through
// Module.varnoltLies and writes through Module.varnoltSchreibe; see
// einUndAusgabe/src/plattform_browser.cpp. Whether an answer is a number it
// says itself (web/seite.cpp). Every dialogue runs in a fresh instance of the
// module.
'use strict';

(function () {
  const ende = 'Das Programm ist beendet.';
  const abbruch = 'Der Dialog ist mit Strg+C abgebrochen.';
  const kodierer = new TextEncoder();
  // The prompts of the program's three numbers; the answer after one of them
  // is read as a number.
  const zahlenfragen = ['Kreditsumme: ', 'Zinssatz: ', 'Tilgung: '];

  // ---------------------------------------------------------------------
  // The dialogue as the page's text

  const konsole = document.getElementById('konsole');
  const protokollFlaeche = document.getElementById('protokoll');
  const eingabe = document.getElementById('eingabe');
  // Lines of a long batch of output per block, each laid out only when it is
  // near the view (content-visibility), so that 10,000 lines do not hold up
  // the page; all of them stay in the page's text, for reading and finding.
  const blockZeilen = 500;
  // The browser's own editing of a line, without rich text where it has it.
  try {
    eingabe.contentEditable = 'plaintext-only';
  }
  catch (fehler) {
    eingabe.contentEditable = 'true';
  }

  // The text in the answer field, and the field emptied.
  function feldText() {
    return eingabe.textContent;
  }
  function setzeFeld(text, caret = text.length) {
    eingabe.textContent = text;
    if (document.activeElement === eingabe && eingabe.firstChild !== null) {
      getSelection().collapse(eingabe.firstChild, caret);
    }
  }

  // The dialogue's text as one element per batch of output: what the
  // program writes between two reads goes in at once, its lines split by
  // line ends inside it. A screen reader hears such a batch whole and in
  // order, where lines added one by one come out of order or not at all
  // (aria-atomic only makes the batch an object of its own for it). The
  // batch's last line is the prompt, an element of its own inside the
  // batch, whose text names the answer field; the answer's echo goes into
  // a part of the prompt that is not live, as the screen reader has
  // already echoed the keys.
  //
  // A batch longer than vorleseZeilen lines is read out by its first lines
  // and a summary for the screen reader alone, which ends with the batch's
  // last lines (the prompt that follows a long table), as one object: two
  // objects added at once come to the screen reader in an order of their
  // own. The batch's other lines go into a part that is not live and was in
  // the page before, so that adding them announces nothing (and does not
  // flood the screen reader with events, which makes it drop the batch's
  // start), while they stay in the text for reading commands, finding,
  // copying and saving.
  const vorleseZeilen = 20;
  const schlussZeilen = 3;
  // Where batches go: before stilleStelle, the part that is not live, at
  // the end of a live part of its own. After a long batch, the next pair of
  // them goes inside the part that is not live, as a live part of its own:
  // added next to the batch, it would be a second change of the same object
  // at once, for which the screen reader drops the first (Firefox).
  let stilleStelle = null;
  function neueStilleStelle(ort) {
    const laut = document.createElement('span');
    laut.setAttribute('aria-live', 'polite');
    stilleStelle = document.createElement('span');
    stilleStelle.setAttribute('aria-live', 'off');
    laut.append(stilleStelle);
    ort.append(laut);
  }
  // Lines as text, in blocks of blockZeilen lines laid out only near the view.
  function fuelle(ziel, text) {
    let ab = 0;
    let zeilen = 0;
    let blockAb = 0;
    for (;;) {
      const ende = text.indexOf('\n', ab);
      if (ende < 0) {
        break;
      }
      ab = ende + 1;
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
    frage.textContent = text;
    const echo = document.createElement('span');
    echo.setAttribute('aria-live', 'off');
    frage.append(echo);
    return frage;
  }
  // Where the n-th line end of text is (its index after it), or -1.
  function nachZeile(text, n) {
    let ab = 0;
    for (let i = 0; i < n; ++i) {
      const ende = text.indexOf('\n', ab);
      if (ende < 0) {
        return -1;
      }
      ab = ende + 1;
    }
    return ab;
  }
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
      // Generated content: the screen reader reads it, the browser's find,
      // selection and copy do not take it as the page's text.
      summe.dataset.vorlesen = `… und ${zeilen - vorleseZeilen} weitere Zeilen, zuletzt:\n` +
          davor.slice(schlussAb) + text.slice(zuletzt);
      stapel.append(davor.slice(0, kopfEnde), summe);
      stilleStelle.before(stapel);
      fuelle(stilleStelle, davor.slice(kopfEnde));
      stilleStelle.append(frage);
      neueStilleStelle(stilleStelle);
    }
    // The field named by its prompt as a text of its own: a prompt that
    // named it by reference would be an object of its own in the batch,
    // which the screen reader then hears on its own as well.
    const name = frage.firstChild.data.trim();
    if (name === '') {
      eingabe.removeAttribute('aria-label');
    }
    else {
      eingabe.setAttribute('aria-label', name);
    }
    return frage;
  }
  let letzteFrage = null;
  // Output of the program: a batch of its own.
  function zeigeText(text) {
    letzteFrage = neuerStapel(text);
    zumEnde();
  }
  // An answer's echo: after the prompt it answers, in its part that is not live.
  function haengeAn(text) {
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
  // The dialogue's text as shown, without what is there for the screen
  // reader alone.
  function ohneVorlesen(wurzel) {
    const weg = wurzel.querySelectorAll('.nurVorlesen');
    if (weg.length === 0) {
      return wurzel.textContent;
    }
    const teile = [];
    const gang = document.createTreeWalker(wurzel, NodeFilter.SHOW_TEXT);
    for (let knoten = gang.nextNode(); knoten !== null; knoten = gang.nextNode()) {
      if (knoten.parentNode.className !== 'nurVorlesen') {
        teile.push(knoten.data);
      }
    }
    return teile.join('');
  }
  // The newest line and the field stay in view, as in a console.
  function zumEnde() {
    konsole.scrollTop = konsole.scrollHeight;
  }
  // At a large zoom or under an on-screen keyboard, the field is brought
  // into view when it gets the focus and while it is typed in.
  function feldInSicht() {
    const rahmen = eingabe.getBoundingClientRect();
    const sicht = window.visualViewport;
    const hoehe = sicht ? sicht.height : window.innerHeight;
    if (rahmen.top < 0 || rahmen.bottom > hoehe) {
      eingabe.scrollIntoView({block: 'nearest', inline: 'nearest'});
    }
  }

  // ---------------------------------------------------------------------
  // The chart and the table of the yearly lines

  const verlauf = document.getElementById('verlauf');
  const diagrammFlaeche = document.getElementById('diagramm');
  const tabelle = document.getElementById('werte');
  const tabellenKlappe = document.getElementById('tabelle');
  const diagrammHinweis = document.getElementById('diagrammHinweis');
  // The table's rows, in groups of this many. Laying out 10,000 rows at once
  // takes a second, so an opened table shows its first group at once and
  // one more at each frame after; closed, it lays out nothing.
  const gruppenGroesse = 500;

  // Shows the next hidden group of rows, and the one after it at the next
  // frame, while the table is open.
  let gruppeGeplant = false;
  function zeigeGruppen() {
    gruppeGeplant = false;
    const gruppen = tabelle.tBodies;
    if (!tabellenKlappe.open) {
      // Closed, the rows are hidden again, so that opening is as quick the
      // next time.
      for (let i = 0; i < gruppen.length; ++i) {
        gruppen[i].hidden = true;
      }
      return;
    }
    for (let i = 0; i < gruppen.length; ++i) {
      if (gruppen[i].hidden) {
        gruppen[i].hidden = false;
        if (i + 1 < gruppen.length && !gruppeGeplant) {
          gruppeGeplant = true;
          requestAnimationFrame(zeigeGruppen);
        }
        return;
      }
    }
  }
  tabellenKlappe.addEventListener('toggle', zeigeGruppen);
  let uPlotKlasse = null;
  function holeUPlot() {
    if (uPlotKlasse === null) {
      uPlotKlasse = ladeUPlot({language: 'en-US'});
    }
    return uPlotKlasse;
  }
  // WebKit has no requestIdleCallback: there, a task of its own with a
  // time of 10 ms to use.
  const imLeerlauf = window.requestIdleCallback ? (f) => window.requestIdleCallback(f, {timeout: 1000}) : (f) => setTimeout(() => {
    const bis = performance.now() + 10;
    f({timeRemaining: () => Math.max(0, bis - performance.now())});
  });
  // A yearly line as the program prints it; an amount is a decimal with six
  // places, "NaN", "+Inf" or "-Inf".
  const betrag = String.raw`-?\d+\.\d{6}|NaN|[+-]Inf`;
  const jahreszeile = new RegExp(String.raw`^(-?\d+)\.Jahr Restkredit: (${betrag}), gezahlte Zinsen: (${betrag})$`);
  // Whole years between the ticks of the year axis.
  const jahresSchritte = [1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000];
  // The amounts' axis in the program's notation: "." as the decimal point,
  // no grouping of thousands, whatever the browser's language.
  // Made with the first chart: the first prompt does not wait for Intl.
  let achsenZahl = null;
  // Large and tiny amounts in exponent notation, as the program reads them
  // ("1.5e20"), so that a label never grows beyond the axis.
  function achsenText(wert) {
    const betrag = Math.abs(wert);
    if (betrag >= 1e7 || (betrag > 0 && betrag < 1e-4)) {
      return wert.toExponential(3).replace(/\.?0*e\+?/, 'e');
    }
    if (achsenZahl === null) {
      achsenZahl = new Intl.NumberFormat('en-US', {maximumSignificantDigits: 6, useGrouping: false});
    }
    return achsenZahl.format(wert);
  }
  // The amounts' range with a margin, and its ticks at round steps, both
  // computed so that nothing overflows where the amounts reach the
  // double's limit (uPlot's own steps end long before).
  function betragsBereich(u, min, max) {
    if (min === null || max === null) {
      return [0, 1];
    }
    const rand = max / 20 - min / 20 || Math.abs(max) / 10 || 1;
    return [Math.max(-Number.MAX_VALUE, min - rand), Math.min(Number.MAX_VALUE, max + rand)];
  }
  // Steps for every amount a double holds: uPlot draws no axis where none
  // of its steps fits.
  const betragsSchritte = [];
  for (let stelle = -300; stelle <= 308; ++stelle) {
    for (const f of [1, 2, 2.5, 5]) {
      const schritt = f * 10 ** stelle;
      if (Number.isFinite(schritt)) {
        betragsSchritte.push(schritt);
      }
    }
  }
  function betragsTeilung(u, achse, min, max) {
    const roh = max / 5 - min / 5;
    if (!(roh > 0) || !Number.isFinite(roh)) {
      return [min];
    }
    const stelle = 10 ** Math.floor(Math.log10(roh));
    const schritt = [1, 2, 2.5, 5, 10].map((f) => f * stelle).find((s) => s >= roh) || roh;
    const teilung = [];
    for (let i = Math.ceil(min / schritt); i * schritt <= max && teilung.length < 20; ++i) {
      teilung.push(i * schritt || 0);   // 0, not -0
    }
    return teilung;
  }
  // The axes in the page's text colour, which a high-contrast theme sets:
  // the canvas keeps its colours, and black on black shows nothing.
  function achsenFarbe() {
    return getComputedStyle(diagrammFlaeche).color;
  }

  function wert(text) {
    const zahl = Number(text);
    return Number.isFinite(zahl) ? zahl : null;
  }

  // Collects the yearly lines of one dialogue and puts them into the table
  // and the chart once per frame. The table does not depend on the chart: a
  // chart that cannot be drawn leaves the table whole.
  function neuerVerlauf() {
    const jahre = [];
    const rest = [];
    const zinsen = [];
    const texte = {rest: [], zinsen: []};
    let inTabelle = 0;           // lines already in the table
    let imDiagramm = 0;          // and in the chart
    let diagramm = null;
    let diagrammFehler = false;
    let geplant = false;
    let verworfen = false;       // another dialogue has the page
    let angefangen = '';         // the line begun and not yet ended
    let ohneWert = 0;            // amounts of the yearly lines that are no number

    function zeichne() {
      geplant = false;
      if (verworfen || imDiagramm === jahre.length) {
        return;
      }
      imDiagramm = jahre.length;
      verlauf.hidden = false;
      zeichneDiagramm();
      // What the chart leaves out, and why.
      if (ohneWert > 0) {
        diagrammHinweis.textContent = ohneWert === 2 * jahre.length
          ? 'Das Diagramm bleibt leer: kein Betrag ist eine Zahl, die es zeichnen kann (NaN, +Inf oder -Inf). Die Werte stehen in der Tabelle.'
          : 'Beträge NaN, +Inf und -Inf zeichnet das Diagramm nicht; sie stehen in der Tabelle.';
        diagrammHinweis.hidden = false;
      }
      if (tabellenKlappe.open) {
        fuelleTabelle(jahre.length);
      }
      else if (!imLeerlaufGeplant) {
        imLeerlaufGeplant = true;
        imLeerlauf(fuelleImLeerlauf);
      }
    }

    // Rows up to `bis` into the table, in hidden groups, shown group by
    // group while the table is open.
    function fuelleTabelle(bis) {
      while (inTabelle < bis) {
        if (inTabelle % gruppenGroesse === 0) {
          const gruppe = tabelle.createTBody();
          gruppe.hidden = true;
        }
        const gruppe = tabelle.tBodies[tabelle.tBodies.length - 1];
        const gruppenEnde = Math.min(bis, inTabelle - (inTabelle % gruppenGroesse) + gruppenGroesse);
        const zeilen = [];
        for (let i = inTabelle; i < gruppenEnde; ++i) {
          // Only digits, signs, points and the words NaN and Inf pass the pattern.
          zeilen.push(`<tr><td>${jahre[i]}</td><td>${texte.rest[i]}</td><td>${texte.zinsen[i]}</td></tr>`);
        }
        gruppe.insertAdjacentHTML('beforeend', zeilen.join(''));
        inTabelle = gruppenEnde;
      }
      if (!gruppeGeplant) {
        zeigeGruppen();
      }
    }

    // A closed table is filled when the page has nothing else to do, a few
    // hundred rows at a time, so that the rows of a long table do not hold
    // up its lines in the terminal; opened, it gets the rest at once.
    let imLeerlaufGeplant = false;
    function fuelleImLeerlauf(frist) {
      imLeerlaufGeplant = false;
      while (!verworfen && inTabelle < jahre.length && frist.timeRemaining() > 0) {
        fuelleTabelle(Math.min(jahre.length, inTabelle + gruppenGroesse));
      }
      if (!verworfen && inTabelle < jahre.length) {
        imLeerlaufGeplant = true;
        imLeerlauf(fuelleImLeerlauf);
      }
    }
    function geoeffnet() {
      if (tabellenKlappe.open && !verworfen) {
        fuelleTabelle(jahre.length);
      }
    }
    tabellenKlappe.addEventListener('toggle', geoeffnet);

    // The chart first: it measures its place, which is quick before the
    // table has grown.
    function zeichneDiagramm() {
      if (diagrammFehler) {
        return;
      }
      try {
        if (diagramm === null) {
          const UPlot = holeUPlot();
          diagramm = new UPlot(optionen(), [jahre, rest, zinsen], diagrammFlaeche);
        }
        else {
          diagramm.setData([jahre, rest, zinsen]);
        }
      }
      catch (fehler) {
        diagrammFehler = true;
        diagrammFlaeche.textContent = 'Das Diagramm lässt sich hier nicht zeichnen; die Werte stehen in der Tabelle.';
        diagrammFlaeche.removeAttribute('aria-hidden');
      }
    }

    function optionen() {
      const exakt = (liste) => (u, roh, reihe, i) => (i === null || i === undefined ? '–' : liste[i]);
      const farbe = achsenFarbe();
      const achse = {stroke: farbe, ticks: {stroke: farbe}, grid: {stroke: farbe, width: 0.3}};
      return {
        width: Math.max(diagrammFlaeche.clientWidth, 200),
        height: 300,
        scales: {x: {time: false}, y: {range: betragsBereich}},
        // Each marker as its line is drawn, dashed for the dashed one.
        legend: {markers: {dash: (u, i) => (u.series[i].dash ? 'dashed' : 'solid')}},
        axes: [
          {...achse, label: 'Jahr', incrs: jahresSchritte, values: (u, werte) => werte.map((w) => String(w))},
          {...achse, label: 'Betrag', size: 90, incrs: betragsSchritte, splits: betragsTeilung, values: (u, werte) => werte.map(achsenText)},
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
    // A high-contrast theme turned on or off: the chart anew in its colours.
    const kontrast = window.matchMedia('(forced-colors: active)');
    function neueFarben() {
      if (diagramm !== null) {
        diagramm.destroy();
        diagramm = null;
        zeichneDiagramm();
      }
    }
    kontrast.addEventListener('change', neueFarben);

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
            ohneWert += (rest[rest.length - 1] === null) + (zinsen[zinsen.length - 1] === null);
          }
        }
        if (!geplant && jahre.length > imDiagramm) {
          geplant = true;
          imLeerlauf(zeichne);
        }
      },
      get diagramm() { return diagramm; },
      get punkte() { return jahre.length; },
      // Lines taken that the table does not show yet.
      get ausstehend() { return jahre.length - inTabelle; },
      loesche() {
        verworfen = true;
        tabellenKlappe.removeEventListener('toggle', geoeffnet);
        groessenBeobachter.disconnect();
        kontrast.removeEventListener('change', neueFarben);
        if (diagramm !== null) {
          diagramm.destroy();
        }
        diagrammFlaeche.textContent = '';
        diagrammFlaeche.setAttribute('aria-hidden', 'true');
        diagrammHinweis.hidden = true;
        for (const gruppe of [...tabelle.tBodies]) {
          gruppe.remove();
        }
        verlauf.hidden = true;
      },
    };
  }

  // ---------------------------------------------------------------------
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

  // ---------------------------------------------------------------------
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

  function neuerDialog() {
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
      if (uPlotKlasse === null) {
        // Ready for the first chart, in the first idle time after the
        // frame that shows the prompt.
        requestAnimationFrame(() => imLeerlauf(holeUPlot));
      }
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
      zeigeText(ende + '\n');
      protokoll.push(ende + '\n');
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
      if (leitung.geschlossen) {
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

  // ---------------------------------------------------------------------
  // The page

  const statusZeile = document.getElementById('status');
  const neustartKnopf = document.getElementById('neustart');
  const speichernKnopf = document.getElementById('speichern');
  function status(text) {
    statusZeile.textContent = text;
  }

  // After the dialogue the field stays where it is, with the focus if it
  // has it (a screen reader is not taken elsewhere), and takes no text.
  function feldBeendet() {
    eingabe.setAttribute('aria-readonly', 'true');
  }

  let dialog = null;
  function neu() {
    if (dialog !== null) {
      dialog.verwirf();
    }
    protokollFlaeche.textContent = '';
    hinweise.textContent = '';
    letzteFrage = null;
    neueStilleStelle(protokollFlaeche);
    setzeFeld('');
    eingabe.removeAttribute('aria-readonly');
    dialog = neuerDialog();
    dialog.starte().catch((fehler) => status('Das Programm ist mit einem Fehler stehen geblieben: ' + fehler));
    eingabe.focus();
  }

  // The text before and after the caret (or the selection) in the field.
  function umCaret() {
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

  function gibZeile() {
    const text = feldText();
    setzeFeld('');
    dialog.zeile(text);
  }

  // Keys the field does not edit itself: Return gives the line, Ctrl+D ends
  // the input, Ctrl+C with nothing selected ends the dialogue as in a
  // console (with a selection it copies). Every other key is the browser's.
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
  // Focused by Tab, the field goes on at the end of its line, as a
  // console's would (WebKit starts at the front).
  eingabe.addEventListener('focus', () => {
    if (eingabe.firstChild !== null) {
      getSelection().collapse(eingabe.firstChild, eingabe.firstChild.length);
    }
    feldInSicht();
  });
  // Typing where no control has the focus (after a selection with the
  // mouse, say) goes on in the field.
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
  });
  // A selection that reaches the end of the dialogue's last line takes its
  // line end too, as the saved file has it: WebKit ends a selection dragged
  // to the end of the frame before it.
  function letztesZeilenende(bereich) {
    if (!protokollFlaeche.contains(bereich.endContainer)) {
      return '';
    }
    const danach = document.createRange();
    danach.selectNodeContents(protokollFlaeche);
    danach.setStart(bereich.endContainer, bereich.endOffset);
    return ohneVorlesen(danach.cloneContents()) === '\n' && feldText() === '' ? '\n' : '';
  }
  // Copied from the dialogue, the text is its characters as they are, line
  // ends and all: the browsers' own copy leaves out the lines of blocks not
  // laid out (Firefox) or the last line end (Chromium).
  document.addEventListener('copy', (ereignis) => {
    const auswahl = getSelection();
    if (auswahl.rangeCount === 0 || auswahl.isCollapsed || !auswahl.getRangeAt(0).intersectsNode(protokollFlaeche)) {
      return;
    }
    const texte = [];
    for (let i = 0; i < auswahl.rangeCount; ++i) {
      const bereich = auswahl.getRangeAt(i);
      texte.push(bereich.intersectsNode(protokollFlaeche) ? ohneVorlesen(bereich.cloneContents()) + letztesZeilenende(bereich) : bereich.toString());
    }
    ereignis.clipboardData.setData('text/plain', texte.join('\n'));
    ereignis.preventDefault();
  });
  // A click into the dialogue's frame beside its text types on. A click
  // into its text puts the focus on the frame and leaves the selection as
  // the browser makes it, so that Shift+click and Shift+arrows extend it;
  // keys that type still go on in the field.
  konsole.addEventListener('click', (klick) => {
    if (getSelection().isCollapsed && document.activeElement !== eingabe && !protokollFlaeche.contains(klick.target)) {
      eingabe.focus({preventScroll: true});
    }
  });
  // Ctrl+A with the focus on the dialogue selects the dialogue alone, its
  // lines and the answer being typed.
  konsole.addEventListener('keydown', (taste) => {
    if (taste.target === konsole && taste.ctrlKey && !taste.altKey && !taste.metaKey && (taste.key === 'a' || taste.key === 'A')) {
      taste.preventDefault();
      getSelection().setBaseAndExtent(protokollFlaeche, 0, eingabe, eingabe.childNodes.length);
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
      return (ohneVorlesen(protokollFlaeche) + feldText()).split('\n');
    },
    zeilen() {
      return this.bildschirm();
    },
  };

  neu();
})();
