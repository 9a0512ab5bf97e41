// Mutation testing of the page's own modules (every .js of web/ but
// zeile.js, which has its cases in node: stryker.config.mjs) against the
// browser tests in Chromium: for each mutant, pruefung/mutant_im_browser.mjs
// builds the page from the sandbox and runs the tests until one fails.
// docs/Seite.md gives the command; a part of a file is `--mutate
// seite.js:100-200`.
export default {
  mutate: ['*.js', '!zeile.js'],
  // The sandbox holds what the page is built from.
  ignorePatterns: ['**', '!*.js', '!seite.css', '!varnolt.html.in', '!seite_bauen.mjs', '!package.json',
    '!pruefung/mutant_im_browser.mjs'],
  testRunner: 'command',
  commandRunner: {command: 'node pruefung/mutant_im_browser.mjs'},
  coverageAnalysis: 'off',
  concurrency: 2,
  timeoutMS: 120000,
  reporters: ['clear-text', 'progress'],
  clearTextReporter: {allowColor: false, logTests: false},
  thresholds: {high: 95, low: 90, break: null},
};
