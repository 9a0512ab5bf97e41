// Mutation testing of the line discipline (zeile.js) against its own cases
// in node (pruefung/zeile_test.mjs), with StrykerJS from the page's npm
// packages; docs/Seite.md gives the command. Each mutant is one change to
// zeile.js; the cases must fail on every change that a user could notice.
export default {
  mutate: ['zeile.js'],
  // The sandbox holds only what the cases load.
  ignorePatterns: ['**', '!zeile.js', '!pruefung/zeile_test.mjs', '!package.json'],
  testRunner: 'command',
  commandRunner: {command: 'node --test pruefung/zeile_test.mjs'},
  coverageAnalysis: 'off',
  concurrency: 2,
  reporters: ['clear-text', 'progress'],
  clearTextReporter: {allowColor: false, logTests: false},
  thresholds: {high: 95, low: 90, break: 90},
};
