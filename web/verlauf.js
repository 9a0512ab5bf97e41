// The chart and the table of the yearly lines of one dialogue, which take
// the dialogue's text as it goes out and show its yearly lines, the table
// the digits as printed, the chart the amounts as numbers (uPlot, loaded
// only when the page first needs it: the template's ladeUPlot).
//
//   const verlauf = neuerVerlauf();
//   verlauf.nimm(text)     text of the dialogue, in order, as it goes out
//   verlauf.loesche()      another dialogue takes the page: nothing of this one shows
//   verlauf.diagramm       the uPlot chart, once drawn; verlauf.punkte its years
//   verlauf.ausstehend     the lines taken that the table does not show yet
//   ladeDiagrammVorab()    uPlot made ready in the page's next idle time
/* global ladeUPlot */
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
// Ready for the first chart, in the first idle time after the frame that
// shows the prompt.
export function ladeDiagrammVorab() {
  if (uPlotKlasse === null) {
    requestAnimationFrame(() => imLeerlauf(holeUPlot));
  }
}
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
  const groesse = Math.abs(wert);
  if (groesse >= 1e7 || (groesse > 0 && groesse < 1e-4)) {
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
export function neuerVerlauf() {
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
