// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// node language_test.mjs --page refraction.html
//
// The page in each of its languages in headless Chromium: ?lang= chooses
// one (French where it names none of the page's), the page's lang follows,
// the readouts, the notice, the live region and the names a screen reader
// reads are the catalogue's texts in that language, every text fits its
// box as in the window (the notice's 134 layout pixels, the readouts' 138).
// Skipped (77) where Chromium or the test's node modules are missing.

import { existsSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

function skip(reason) {
  if (process.env.REFRACTION_NO_SKIP === '1') {
    console.error(`language_test: ${reason} (REFRACTION_NO_SKIP=1: a failure)`);
    process.exit(1);
  }
  console.log(`language_test: skipped: ${reason}`);
  process.exit(77);
}

const at = process.argv.indexOf('--page');
if (at < 0 || at + 1 >= process.argv.length) {
  console.error('usage: language_test.mjs --page refraction.html');
  process.exit(2);
}
const page = process.argv[at + 1];
const executable = '/usr/bin/chromium';
if (!existsSync(executable)) {
  skip(`${executable} is not installed (Debian package chromium)`);
}
let client;
try {
  client = await import('playwright-core');
} catch {
  skip('the node module playwright-core is missing (source scripts/setup.sh; ensure_web_test_modules)');
}

let failures = 0;
function check(condition, what) {
  if (!condition) {
    failures += 1;
    console.error(`FAIL: ${what}`);
  }
}

// What the page shows and names, read in the page; `french` the French
// notice, whose width in the page's face is measured beside the shown one.
function look(french) {
  const $ = (id) => document.getElementById(id);
  const width = (element) => {
    const range = document.createRange();
    range.selectNodeContents(element);
    return range.getBoundingClientRect().width / (element.getBoundingClientRect().width / element.offsetWidth || 1);
  };
  return {
    lang: document.documentElement.lang,
    incidence: $('etiqi').textContent,
    refraction: $('etiqr').textContent,
    notice: $('etiqreflex').textContent,
    noticeShown: !$('etiqreflex').hidden,
    noticeWidth: width($('etiqreflex')),
    frenchNoticeWidth: (() => {
      const notice = $('etiqreflex');
      const [shown, hidden] = [notice.textContent, notice.hidden];
      notice.hidden = false;
      notice.textContent = french;
      const measured = width(notice);
      notice.textContent = shown;
      notice.hidden = hidden;
      return measured;
    })(),
    readoutWidth: Math.max(width($('etiqi')), width($('etiqr'))),
    readoutBox: $('etiqi').offsetWidth,
    spoken: $('annonce').textContent,
    picture: $('pic').getAttribute('aria-label'),
    panel: $('Panel1').getAttribute('aria-label'),
    logo: $('Image1').querySelector('img').alt,
  };
}

const browser = await client.chromium.launch({ executablePath: executable, args: ['--no-sandbox'] });
try {
  const context = await browser.newContext({ viewport: { width: 677, height: 419 }, locale: 'fr-FR' });
  const tab = await context.newPage();
  await tab.goto(pathToFileURL(page).href);
  await tab.waitForFunction(() => window.refractionStarted === true);
  const catalogue = await tab.evaluate(() => JSON.parse(document.getElementById('catalogue').textContent));
  const codes = Object.keys(catalogue);
  check(codes.join() === 'fr,en,es,de,it', `the catalogue's languages: ${codes}`);

  for (const [asked, code] of [...codes.map((c) => [c, c]), ['DE-at', 'de'], ['pt', 'fr'], ['', 'fr']]) {
    const address = `${pathToFileURL(page).href}${asked === '' ? '' : `?lang=${asked}`}`;
    await tab.goto(address);
    await tab.waitForFunction(() => window.refractionStarted === true);
    const texts = catalogue[code];
    let seen = await tab.evaluate(look, catalogue.fr.notice);
    const where = `?lang=${asked}`;
    check(seen.lang === code, `${where}: lang ${seen.lang}, not ${code}`);
    check(seen.incidence === texts['readout.incidence'] && seen.refraction === texts['readout.refraction'],
      `${where}: the bare captions ${seen.incidence} / ${seen.refraction}`);
    check(seen.picture === texts['picture.name'] && seen.panel === texts['panel.name'] && seen.logo === texts['logo.name'],
      `${where}: the accessible names ${seen.picture} / ${seen.panel} / ${seen.logo}`);
    // A press at (400, 300) of the picture: total reflection.
    const box = await tab.evaluate(() => {
      const r = document.getElementById('pic').getBoundingClientRect();
      return { x: r.left, y: r.top, scale: r.width / 450 };
    });
    await tab.mouse.move(box.x + 400.5 * box.scale, box.y + 300.5 * box.scale);
    await tab.mouse.down();
    await tab.mouse.up();
    await tab.waitForFunction(() => document.getElementById('annonce').textContent !== '');
    seen = await tab.evaluate(look, catalogue.fr.notice);
    check(seen.noticeShown && seen.notice === texts.notice, `${where}: the notice ${seen.notice}`);
    check(seen.incidence === `${texts['readout.incidence']}: 60.3 °`, `${where}: ${seen.incidence}`);
    check(seen.refraction === `${texts['readout.refraction']}: 60.3 °`, `${where}: ${seen.refraction}`);
    check(seen.spoken === `${seen.incidence}, ${seen.refraction}, ${texts['notice.spoken']}`, `${where}: spoken ${seen.spoken}`);
    // In layout pixels: the notice within its 134 (the French may take a
    // pixel more in this face, as in the window), the readouts within theirs.
    const noticeBox = Math.max(134, seen.frenchNoticeWidth);
    check(seen.noticeWidth <= noticeBox + 0.01, `${where}: the notice ${seen.noticeWidth} wide in ${noticeBox}`);
    check(seen.readoutWidth <= seen.readoutBox, `${where}: a readout ${seen.readoutWidth} wide in ${seen.readoutBox}`);
  }

} finally {
  await browser.close();
}
if (failures > 0) {
  process.exit(1);
}
console.log('language_test: every language');
