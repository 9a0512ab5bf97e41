// The program's texts as its tests expect them: the build reads them from
// the program's own code (tests/Texte.cmake) into texte.json beside these
// scripts.
import {readFileSync} from 'node:fs';

const texte = JSON.parse(readFileSync(new URL('./texte.json', import.meta.url), 'utf8'));

// The prompts as written ('Kreditsumme: ', …), the refusal, the closing
// notice, and the sample dialogue: its input, its table, the whole output.
export const {fragen, ablehnung, notiz, beispielEingabe, beispielTabelle, beispielAusgabe} = texte;

// As a page shows them line by line and a screen reader speaks them: the
// prompts without their blank, the sample's yearly lines, the notice's lines
// (without the empty one it starts with, and without a blank at their end);
// the last of them is where the notice waits for Return.
export const fragenText = fragen.map((frage) => frage.trimEnd());
export const beispielJahre = beispielTabelle.split('\n').filter((zeile) => zeile !== '');
export const notizZeilen = notiz.split('\n').filter((zeile) => zeile !== '').map((zeile) => zeile.trimEnd());
export const schlusszeile = notizZeilen[notizZeilen.length - 1];
