// The page's side of varnolt: a terminal that behaves like a console with
// its own line editing (zeile.js), the program's standard input and output
// through it, a record of the dialogue to save, the dialogue for screen
// readers, notes on answers that are not numbers, and a chart and a table of
// the yearly lines.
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

  // Keys the program never reads are the browser's, as on any page: Tab and
  // Shift+Tab move the focus out of the terminal, Ctrl+V and Ctrl+Shift+V
  // paste, and Ctrl+C copies what is selected. Ctrl+C with nothing selected
  // reaches the line discipline, which ends the dialogue as a console does.
  term.attachCustomKeyEventHandler((taste) => {
    if (taste.key === 'Tab') {
      return false;
    }
    const nurStrg = taste.ctrlKey && !taste.altKey && !taste.metaKey;
    if (nurStrg && (taste.key === 'v' || taste.key === 'V')) {
      return false;
    }
    // (Caps Lock makes it a "C" without Shift.)
    if (nurStrg && !taste.shiftKey && (taste.key === 'c' || taste.key === 'C') && term.hasSelection()) {
      return false;
    }
    return true;
  });

  // Everything the terminal shows goes through here, so that it can be held
  // while the line at the cursor is drawn anew for a new width.
  let neuZeichnen = false;
  let nochmalAnpassen = false;
  const zurueckgehalten = [];
  function aufsTerminal(daten) {
    if (neuZeichnen) {
      zurueckgehalten.push(daten);
    }
    else {
      term.write(daten);
    }
  }

  // A new width: xterm.js reflows the rows above, but cuts the line the
  // cursor stands in (a console's shell draws that line anew itself). So the
  // page takes that line's text from the screen, erases it, changes the
  // width, and writes the text again, which wraps it for the new width; what
  // is written meanwhile follows it.
  function passeAn() {
    const masse = einpassen.proposeDimensions();
    if (!masse || !(masse.cols > 0) || !(masse.rows > 0) || (masse.cols === term.cols && masse.rows === term.rows)) {
      return;
    }
    if (neuZeichnen) {
      nochmalAnpassen = true;
      return;
    }
    if (masse.cols === term.cols) {
      einpassen.fit();
      return;
    }
    neuZeichnen = true;
    term.write('', () => {
      const puffer = term.buffer.active;
      const y = puffer.baseY + puffer.cursorY;
      let oben = y;
      while (oben > 0 && puffer.getLine(oben).isWrapped) {
        --oben;
      }
      let text = '';
      for (let i = oben; i < y; ++i) {
        text += puffer.getLine(i).translateToString(false);
      }
      text += puffer.getLine(y).translateToString(false, 0, puffer.cursorX);
      const hoch = Math.min(y - oben, puffer.cursorY);
      term.write('\r' + (hoch > 0 ? `\x1b[${hoch}A` : '') + '\x1b[J', () => {
        einpassen.fit();
        term.write(text, () => {
          neuZeichnen = false;
          for (const daten of zurueckgehalten.splice(0)) {
            term.write(daten);
          }
          if (nochmalAnpassen) {
            nochmalAnpassen = false;
            passeAn();
          }
        });
      });
    });
  }
  new ResizeObserver(passeAn).observe(terminalFlaeche);

  // Reverse wrap-around: a backspace at the start of a row goes back to the
  // end of the row that the line wrapped from, so a long line can be erased.
  function terminalVorbereiten() {
    aufsTerminal('\x1b[?45h');
  }
  terminalVorbereiten();

  // ---------------------------------------------------------------------
  // The chart and the table of the yearly lines

  const verlauf = document.getElementById('verlauf');
  const diagrammFlaeche = document.getElementById('diagramm');
  const tabelle = document.getElementById('werte');
  const tabellenKlappe = document.getElementById('tabelle');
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
  function achsenText(wert) {
    if (achsenZahl === null) {
      achsenZahl = new Intl.NumberFormat('en-US', {maximumSignificantDigits: 6, useGrouping: false});
    }
    return achsenZahl.format(wert);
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

    function zeichne() {
      geplant = false;
      if (verworfen || imDiagramm === jahre.length) {
        return;
      }
      imDiagramm = jahre.length;
      verlauf.hidden = false;
      zeichneDiagramm();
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
      return {
        width: Math.max(diagrammFlaeche.clientWidth, 200),
        height: 300,
        scales: {x: {time: false}},
        axes: [
          {label: 'Jahr', incrs: jahresSchritte, values: (u, werte) => werte.map((w) => String(w))},
          {label: 'Betrag', size: 90, values: (u, werte) => werte.map(achsenText)},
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
        if (diagramm !== null) {
          diagramm.destroy();
        }
        diagrammFlaeche.textContent = '';
        diagrammFlaeche.setAttribute('aria-hidden', 'true');
        for (const gruppe of [...tabelle.tBodies]) {
          gruppe.remove();
        }
        verlauf.hidden = true;
      },
    };
  }

  // ---------------------------------------------------------------------
  // The dialogue for screen readers: a log of its lines, each prompt with
  // its answer, read out as it grows. A long table is read out by its first
  // lines and a summary; all its years are in the table of the years.

  const mitschrift = document.getElementById('mitschrift');
  const vorleseJahre = 20;
  const vorleseLaenge = 300;

  function neueMitschrift() {
    let zeile = '';              // the line begun
    let offen = null;            // its entry while the program waits for the answer
    let jahre = 0;
    let ausgelassen = 0;
    let letzteJahreszeile = '';

    function eintrag(text) {
      const absatz = document.createElement('p');
      absatz.textContent = text.length > vorleseLaenge ? text.slice(0, vorleseLaenge) + ' …' : text;
      mitschrift.append(absatz);
      return absatz;
    }
    function fasseZusammen() {
      if (ausgelassen > 0) {
        eintrag(`… und ${ausgelassen} weitere Jahreszeilen bis ${letzteJahreszeile}; ` +
                'alle stehen in der Tabelle „Restkredit und gezahlte Zinsen je Jahr“.');
        ausgelassen = 0;
      }
    }
    function zeileZuEnde() {
      const text = zeile;
      zeile = '';
      if (jahreszeile.test(text) && offen === null) {
        if (++jahre > vorleseJahre) {
          ++ausgelassen;
          letzteJahreszeile = text;
          return;
        }
      }
      else {
        fasseZusammen();
      }
      if (offen !== null) {
        offen.textContent = text.length > vorleseLaenge ? text.slice(0, vorleseLaenge) + ' …' : text;
        offen = null;
      }
      else if (text !== '') {
        eintrag(text);
      }
    }

    return {
      // The program's output.
      ausgabe(text) {
        const teile = text.split('\n');
        const letzter = teile.pop();
        for (const teil of teile) {
          zeile += teil;
          zeileZuEnde();
        }
        zeile += letzter;
      },
      // An answer, which ends its prompt's line.
      antwort(text) {
        zeile += text;
        zeileZuEnde();
      },
      // The program waits for input: its prompt is read out.
      wartet() {
        fasseZusammen();
        if (zeile !== '' && offen === null) {
          offen = eintrag(zeile);
        }
      },
      ende() {
        fasseZusammen();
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

  function neuerDialog() {
    const protokoll = [];        // the dialogue as saved: output, answers
    const zeilenVerlauf = neuerVerlauf();
    const vorlesen = neueMitschrift();
    const decoder = new TextDecoder();
    let programmZeile = '';      // the program's output since its last line end
    let modul = null;
    let beendet = false;
    let abgebrochen = false;

    const leitung = varnoltZeile.neueLeitung({
      ausgabe: aufsTerminal,
      // The chart takes only the line end, which ends the prompt's line:
      // what the user types is never read as a yearly line.
      antwort(text) {
        protokoll.push(text + '\n');
        zeilenVerlauf.nimm('\n');
        vorlesen.antwort(text);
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
        aufsTerminal('^C\n' + abbruch + '\n');
        const getippt = leitung.sichtbar ? leitung.zeile : '';
        protokoll.push(getippt + '^C\n' + abbruch + '\n');
        vorlesen.antwort(getippt + '^C');
        vorlesen.ende();
        status(abbruch + ' „Neu starten“ beginnt einen neuen.');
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
    // reads, so that nothing can come between, and the terminal, the
    // record, the chart and the screen readers' log take the 10,000 lines
    // of a long table in one piece instead of line by line.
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
        // frame that shows the prompt (xterm.js draws in the frame after
        // it has taken the text).
        term.write('', () => requestAnimationFrame(() => imLeerlauf(holeUPlot)));
      }
      vorlesen.wartet();
      return leitung.lies(groesse);
    }

    function zeigeAusgabe(bytes) {
      if (abgebrochen) {
        return;
      }
      leitung.zeigeJetzt();
      aufsTerminal(bytes);
      protokoll.push(bytes);
      const text = decoder.decode(bytes, {stream: true});
      const zeilenende = text.lastIndexOf('\n');
      programmZeile = zeilenende < 0 ? programmZeile + text : text.slice(zeilenende + 1);
      zeilenVerlauf.nimm(text);
      vorlesen.ausgabe(text);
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
      aufsTerminal(ende + '\n');
      protokoll.push(ende + '\n');
      vorlesen.ende();
      status(ende);
    }

    return {
      tippe: leitung.tippe,
      starte,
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

  let dialog = null;
  function neu() {
    if (dialog !== null) {
      dialog.verwirf();
      term.reset();               // a fresh terminal needs none
      terminalVorbereiten();
    }
    mitschrift.textContent = '';
    hinweise.textContent = '';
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
    // The line at the cursor is being drawn anew for a new width.
    get neuZeichnen() { return neuZeichnen; },
    bildschirm() {
      const puffer = term.buffer.active;
      const zeilen = [];
      for (let i = 0; i < puffer.length; ++i) {
        zeilen.push(puffer.getLine(i).translateToString(true));
      }
      return zeilen;
    },
    // The lines as they were written, a line wrapped over rows as one.
    zeilen() {
      const puffer = term.buffer.active;
      const zeilen = [];
      let zeile = '';
      for (let i = 0; i < puffer.length; ++i) {
        const weiter = i + 1 < puffer.length && puffer.getLine(i + 1).isWrapped;
        zeile += puffer.getLine(i).translateToString(!weiter);
        if (!weiter) {
          zeilen.push(zeile);
          zeile = '';
        }
      }
      return zeilen;
    },
  };

  neu();
})();
