// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// node language_test.mjs --page refraction.html --screenshots DIR
//
// The page in each of its languages in headless Chromium:
// - chosen by ?lang= (French where it names none of the page's), and by the
//   browser's languages (navigator.languages, in order, the first the page
//   has; French where it has none; ?lang= first): the page's lang follows;
// - the readouts, the notice, the live region, the help, About, the menu,
//   the footer, the tooltips and the names a screen reader reads in that
//   language, and no French text of the catalogue left where the language
//   has another;
// - what an old browser lacks said in the page's language;
// - the menu's languages changing every text at once, by the keys and by the
//   pointer, the accessible tree and the live region with them, and French
//   again exactly the French page;
// - every text of a fixed layout within its box, in its own face (the
//   notice's 134 layout pixels, the readouts' 138, the labels within the
//   layout), the tool buttons', the menu's entries and the dialogs' button
//   within theirs, the menu within the window; in the window's layout and
//   in a phone's on its side.
// Screenshots of each language, total reflection and the help open, go to DIR.
// Skipped (77) where Chromium or the test's node modules are missing.

import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';
import { skipper } from './skip.mjs';

const skip = skipper('language_test');

const option = (name) => {
  const at = process.argv.indexOf(`--${name}`);
  return at < 0 || at + 1 >= process.argv.length ? null : process.argv[at + 1];
};
const page = option('page');
const screenshots = option('screenshots');
if (page === null || screenshots === null) {
  console.error('usage: language_test.mjs --page refraction.html --screenshots DIR');
  process.exit(2);
}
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
mkdirSync(screenshots, { recursive: true });
const url = pathToFileURL(page).href;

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
  const menu = $('menu');
  return {
    lang: document.documentElement.lang,
    languages: [...navigator.languages],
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
    pictureHelp: $('pic-help').textContent,
    panel: $('Panel1').getAttribute('aria-label'),
    logo: $('Image1').querySelector('img').alt,
    logoTitle: $('Image1').title,
    menuName: menu.getAttribute('aria-label'),
    menuEntries: [...menu.querySelectorAll('[role^="menuitem"]')].map((e) => e.firstChild.textContent),
    menuLanguage: $('langues').getAttribute('aria-label'),
    checked: [...menu.querySelectorAll('[aria-checked="true"][data-language]')].map((e) => e.dataset.language),
    tools: [...$('outils').querySelectorAll('button')].map((b) => b.textContent),
    toolsName: $('outils').getAttribute('aria-label'),
    helpTitle: $('aide-titre').textContent,
    aboutTitle: $('apropos-titre').textContent,
    close: [...document.querySelectorAll('dialog .fermer')].map((b) => b.textContent),
    footer: $('licence').textContent,
  };
}

// Every text the page shows or names, each text node and each title,
// aria-label and alt whole, but the licence's own text (English), what only
// a browser without scripts reads, and the live region (checked on its own).
function pageWords() {
  const found = [];
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node !== null; node = walker.nextNode()) {
    const within = node.parentElement;
    if (within.closest('script, style, noscript, pre, #annonce') === null && node.data.trim() !== '') {
      found.push(node.data.trim());
    }
  }
  for (const element of document.body.querySelectorAll('[title], [aria-label], [alt]')) {
    for (const name of ['title', 'aria-label', 'alt']) {
      if (element.hasAttribute(name)) found.push(element.getAttribute(name));
    }
  }
  return found;
}

// The French texts that `texts` has nowhere (the catalogue's French of a key
// whose translation differs, and no key's translation), as patterns of a
// whole text: each part between bold marks, with its %1... as anything.
// Patterns with no word of their own ("%1, %2") match too much to tell; the
// program's name is every language's.
function frenchOnly(catalogue, code) {
  const own = new Set(Object.values(catalogue[code]).flatMap((t) => t.split(/<\/?b>/).map((p) => p.trim())));
  const patterns = [];
  for (const text of new Set(Object.values(catalogue.fr))) {
    for (const part of text.split(/<\/?b>/).map((p) => p.trim())) {
      if (part === '' || part === 'Réfraction' || own.has(part) || !/\p{L}{3}/u.test(part.replace(/%\d/g, ''))) continue;
      const source = part.split(/%\d/).map((p) => p.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')).join('[\\s\\S]*');
      patterns.push({ part, pattern: new RegExp(`^${source}$`) });
    }
  }
  return patterns;
}

// The page's texts that overflow their box, in layout or CSS pixels: the
// text's width in its face against the box's room for it.
function overflows() {
  const $ = (id) => document.getElementById(id);
  const textWidth = (element) => {
    const range = document.createRange();
    range.selectNodeContents(element);
    return range.getBoundingClientRect().width;
  };
  const room = (element) => {
    const style = getComputedStyle(element);
    return element.getBoundingClientRect().width - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight)
      - parseFloat(style.borderLeftWidth) - parseFloat(style.borderRightWidth);
  };
  const lines = (element) => {
    const range = document.createRange();
    range.selectNodeContents(element);
    return new Set([...range.getClientRects()].map((r) => Math.round(r.top))).size;
  };
  const out = [];
  const form = $('form1').getBoundingClientRect();
  // The labels, as the window's, sized to their text: within the layout.
  for (const id of ['etiqn1', 'etiqn2']) {
    const r = $(id).getBoundingClientRect();
    if (r.right > form.right + 0.01) out.push(`${id} ends at ${r.right}, beyond the layout's ${form.right}`);
  }
  // The buttons: the text on one line, within the button's room (a button
  // sized to its text may show it a few 64ths of a pixel wider than its
  // box's parts add up to).
  const menu = $('menu');
  menu.hidden = false;
  $('langues').hidden = false;
  const buttons = [...$('outils').querySelectorAll('button'), ...document.querySelectorAll('dialog .fermer')];
  for (const dialog of document.querySelectorAll('dialog')) dialog.setAttribute('open', '');
  for (const button of buttons.filter((b) => !b.hidden)) {
    if (textWidth(button) > room(button) + 0.05 || lines(button) !== 1) {
      out.push(`the button "${button.textContent}": ${textWidth(button)} wide on ${lines(button)} lines in ${room(button)}`);
    }
  }
  for (const dialog of document.querySelectorAll('dialog')) dialog.removeAttribute('open');
  // The menu's entries: text and keys within the entry, the menu within
  // the window.
  for (const entry of menu.querySelectorAll('[role^="menuitem"]')) {
    if (entry.scrollWidth > entry.clientWidth || lines(entry.firstChild) !== 1) {
      out.push(`the menu's "${entry.firstChild.textContent}": ${entry.scrollWidth} wide in ${entry.clientWidth}`);
    }
  }
  const box = menu.getBoundingClientRect();
  if (box.width > window.innerWidth || box.height > window.innerHeight) {
    out.push(`the menu is ${box.width} x ${box.height} in a window of ${window.innerWidth} x ${window.innerHeight}`);
  }
  $('langues').hidden = true;
  menu.hidden = true;
  return out;
}

// A press at (x, y) of the picture.
async function press(tab, x, y) {
  const box = await tab.evaluate(() => {
    const r = document.getElementById('pic').getBoundingClientRect();
    return { x: r.left, y: r.top, scale: r.width / 450 };
  });
  await tab.mouse.move(box.x + (x + 0.5) * box.scale, box.y + (y + 0.5) * box.scale);
  await tab.mouse.down();
  await tab.mouse.up();
}

// A page, its browser's languages `languages` (the first the locale, all of
// them as the browser's Accept-Language), at `address`.
async function open(browser, languages, address = url) {
  // The window's layout at one CSS pixel a pixel of it.
  const context = await browser.newContext({ viewport: { width: 1300, height: 820 }, locale: languages[0] });
  const tab = await context.newPage();
  const errors = [];
  tab.on('pageerror', (error) => errors.push(String(error.message ?? error)));
  tab.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  if (languages.length > 1) {
    const cdp = await context.newCDPSession(tab);
    await cdp.send('Emulation.setUserAgentOverride', {
      userAgent: await tab.evaluate(() => navigator.userAgent), acceptLanguage: languages.join(','),
    });
  }
  await tab.goto(address);
  await tab.waitForFunction(() => window.refractionStarted === true);
  return { context, tab, errors };
}

const browser = await client.chromium.launch({ executablePath: executable, args: ['--no-sandbox'] });
try {
  const first = await open(browser, ['fr-FR']);
  const catalogue = await first.tab.evaluate(() => JSON.parse(document.getElementById('catalogue').textContent));
  const frenchPage = await first.tab.evaluate(pageWords);
  await first.context.close();
  const codes = Object.keys(catalogue);
  check(codes.join() === 'fr,en,es,de,it', `the catalogue's languages: ${codes}`);
  const names = { fr: 'Français', en: 'English', es: 'Español', de: 'Deutsch', it: 'Italiano' };

  // What the page shows in `code`, by `where`; the readouts' bare captions
  // on a `fresh` page, before any press.
  async function checkLanguage(tab, code, where, fresh = true) {
    const texts = catalogue[code];
    let seen = await tab.evaluate(look, catalogue.fr.notice);
    check(seen.lang === code, `${where}: lang ${seen.lang}, not ${code}`);
    check(!fresh || (seen.incidence === texts['readout.incidence'] && seen.refraction === texts['readout.refraction']),
      `${where}: the bare captions ${seen.incidence} / ${seen.refraction}`);
    check(seen.picture === texts['picture.name'] && seen.panel === texts['panel.name'] && seen.logo === texts['logo.name']
      && seen.pictureHelp === texts['page.picture.help'] && seen.menuName === texts['page.menu.name']
      && seen.toolsName === texts['page.tools.name'],
    `${where}: the accessible names and description ${JSON.stringify([seen.picture, seen.panel, seen.logo, seen.menuName, seen.toolsName, seen.pictureHelp])}`);
    const entries = [texts['page.copy'], texts['page.save'], texts['menu.full_screen'], texts['menu.language'],
      ...Object.values(names), texts['menu.help'], texts['menu.about']];
    check(seen.menuEntries.join(' / ') === entries.join(' / ') && seen.menuLanguage === texts['menu.language']
      && seen.checked.join() === code,
    `${where}: the menu ${seen.menuEntries.join(' / ')}, "${seen.menuLanguage}", ${seen.checked} chosen`);
    check(seen.tools.join(' / ') === [texts['menu.full_screen'], texts['page.save'], texts['page.copy'], texts['menu.help'],
      texts['page.tools.about']].join(' / '), `${where}: the tools ${seen.tools.join(' / ')}`);
    check(seen.helpTitle === texts['help.title'] && seen.aboutTitle === texts['menu.about']
      && seen.close.every((c) => c === texts['page.close']), `${where}: the dialogs ${seen.helpTitle} / ${seen.aboutTitle} / ${seen.close}`);
    check(seen.logoTitle.startsWith(texts['page.logo.title'].replace('%1', '')) && seen.logoTitle.includes('www.'),
      `${where}: the logo's tooltip ${seen.logoTitle}`);
    check(seen.footer.includes(texts['page.footer.font']), `${where}: the footer ${seen.footer}`);
    if (code !== 'fr') {
      const left = await tab.evaluate(pageWords);
      const french = frenchOnly(catalogue, code);
      const untranslated = left.filter((words) => french.some(({ pattern }) => pattern.test(words)));
      check(untranslated.length === 0, `${where}: French left: ${untranslated.join(' | ')}`);
    }
    // In layout pixels: the notice within its 134 (the French may take a
    // pixel more in this face, as in the window), the readouts within theirs;
    // then the other boxes.
    await press(tab, 400, 300);
    await tab.waitForFunction(() => document.getElementById('annonce').textContent !== '');
    seen = await tab.evaluate(look, catalogue.fr.notice);
    check(seen.noticeShown && seen.notice === texts.notice, `${where}: the notice ${seen.notice}`);
    check(seen.incidence === `${texts['readout.incidence']}: 60.3 °`, `${where}: ${seen.incidence}`);
    check(seen.refraction === `${texts['readout.refraction']}: 60.3 °`, `${where}: ${seen.refraction}`);
    check(seen.spoken === `${seen.incidence}, ${seen.refraction}, ${texts['notice.spoken']}`, `${where}: spoken ${seen.spoken}`);
    const noticeBox = Math.max(134, seen.frenchNoticeWidth);
    check(seen.noticeWidth <= noticeBox + 0.01, `${where}: the notice ${seen.noticeWidth} wide in ${noticeBox}`);
    check(seen.readoutBox === 138 && seen.readoutWidth <= seen.readoutBox, `${where}: a readout ${seen.readoutWidth} wide in ${seen.readoutBox}`);
    let over = await tab.evaluate(overflows);
    check(over.length === 0, `${where}: ${over.join('; ')}`);
    // A phone's window on its side: the controls beside the picture in CSS
    // pixels, the readouts in boxes of their own width.
    await tab.setViewportSize({ width: 640, height: 360 });
    await tab.evaluate(() => new Promise((resolve) => { requestAnimationFrame(() => requestAnimationFrame(resolve)); }));
    seen = await tab.evaluate(look, catalogue.fr.notice);
    check(seen.readoutWidth <= seen.readoutBox, `${where}, 640 x 360: a readout ${seen.readoutWidth} wide in ${seen.readoutBox}`);
    over = await tab.evaluate(overflows);
    check(over.length === 0, `${where}, 640 x 360: ${over.join('; ')}`);
    await tab.setViewportSize({ width: 1300, height: 820 });
  }

  // ---- ?lang= ----

  for (const [asked, code] of [...codes.map((c) => [c, c]), ['DE-at', 'de'], ['pt', 'fr'], ['', 'fr']]) {
    const { context, tab, errors } = await open(browser, ['fr-FR'], `${url}${asked === '' ? '' : `?lang=${asked}`}`);
    await checkLanguage(tab, code, `?lang=${asked}`);
    if (code === asked) {
      // Total reflection, then the help over it.
      writeFileSync(`${screenshots}/language-${code}-reflected.png`, await tab.screenshot());
      await tab.keyboard.press('F1');
      writeFileSync(`${screenshots}/language-${code}-help.png`, await tab.screenshot());
    }
    check(errors.length === 0, `?lang=${asked}: errors ${errors.join(' | ')}`);
    await context.close();
  }

  // ---- The browser's languages ----

  for (const [languages, address, code] of [
    [['es-ES'], url, 'es'], [['de-AT'], url, 'de'], [['it-IT'], url, 'it'], [['en-GB'], url, 'en'],
    // The first the page has, in order.
    [['pt-BR', 'it', 'de'], url, 'it'],
    [['pt-BR', 'ja'], url, 'fr'],
    // ?lang= first; one that names none of the page's leaves the browser's.
    [['de-AT'], `${url}?lang=es`, 'es'],
    [['de-AT'], `${url}?lang=pt`, 'de'],
  ]) {
    const where = `the browser in ${languages}, ${address.slice(url.length) || 'no ?lang='}`;
    const { context, tab, errors } = await open(browser, languages, address);
    const seen = await tab.evaluate(look, catalogue.fr.notice);
    check(seen.languages.join() === languages.join(), `${where}: navigator.languages ${seen.languages}`);
    await checkLanguage(tab, code, where);
    check(errors.length === 0, `${where}: errors ${errors.join(' | ')}`);
    await context.close();
  }

  // ---- What an old browser lacks, said in the page's language ----

  const format = (pattern, args) => pattern.replace(/%([1-9])/g, (whole, n) => args[n - 1] ?? whole);
  for (const [languages, address, init, code, wanted] of [
    [['fr-FR'], `${url}?lang=de`, 'delete window.WebAssembly;', 'de', (t) => format(t['page.start.old'], ['WebAssembly', t['page.browsers']])],
    [['es-ES'], url, 'Object.defineProperty(MediaQueryList.prototype, "addEventListener", { value: undefined });', 'es',
      (t) => format(t['page.start.old'], [t['page.start.media'], t['page.browsers']])],
    [['it-IT'], url, 'Object.defineProperty(window, "refractionStarted", { get: () => false, set: () => {} });', 'it',
      (t) => format(t['page.start.failed'], [t['page.browsers']])],
  ]) {
    const context = await browser.newContext({ viewport: { width: 1300, height: 820 }, locale: languages[0] });
    await context.addInitScript(init);
    const tab = await context.newPage();
    await tab.goto(address);
    await tab.waitForFunction(() => !document.getElementById('manque').hidden);
    const said = await tab.evaluate(() => [document.getElementById('manque').textContent, document.documentElement.lang]);
    check(said[0] === wanted(catalogue[code]) && said[1] === code, `${init} in ${code}: the page says "${said[0]}", lang ${said[1]}`);
    await context.close();
  }

  // ---- The menu's languages, at once ----

  {
    const { context, tab, errors } = await open(browser, ['fr-FR']);
    const cdp = await context.newCDPSession(tab);
    const accessible = async () => {
      const { nodes } = await cdp.send('Accessibility.getFullAXTree');
      const named = (role) => nodes.filter((n) => !n.ignored && n.role?.value === role).map((n) => n.name?.value);
      return { images: named('image').concat(named('img')), groups: named('group'), links: named('link'), menus: named('menu') };
    };
    await press(tab, 400, 300);
    await tab.waitForFunction(() => document.getElementById('annonce').textContent !== '');
    // By the keys: the Menu key on the focused picture, down to "Sprache"
    // (in French, "Langue"), the right arrow, down to Deutsch, Enter.
    await tab.evaluate(() => document.getElementById('pic').focus());
    await tab.keyboard.press('ContextMenu');
    const focusedText = () => tab.evaluate(() => document.activeElement.firstChild.textContent);
    for (let step = 0; step < 6 && await focusedText() !== catalogue.fr['menu.language']; ++step) {
      await tab.keyboard.press('ArrowDown');
    }
    await tab.keyboard.press('ArrowRight');
    let focused = await focusedText();
    for (let step = 0; step < 6 && focused !== 'Deutsch'; ++step) {
      await tab.keyboard.press('ArrowDown');
      focused = await focusedText();
    }
    check(focused === 'Deutsch', `the menu's arrows reach "${focused}", not Deutsch`);
    // The live region watched from before the key.
    await tab.evaluate(() => {
      const region = document.getElementById('annonce');
      window.nextWords = new Promise((resolve) => {
        new MutationObserver(() => resolve(region.textContent))
          .observe(region, { childList: true, characterData: true, subtree: true });
      });
    });
    await tab.keyboard.press('Enter');
    const said = await tab.evaluate(() => window.nextWords);
    const de = catalogue.de;
    let seen = await tab.evaluate(look, catalogue.fr.notice);
    check(seen.lang === 'de' && seen.incidence === `${de['readout.incidence']}: 60.3 °` && seen.notice === de.notice,
      `Deutsch from the menu: lang ${seen.lang}, ${seen.incidence}, ${seen.notice}`);
    check(said === `${seen.incidence}, ${seen.refraction}, ${de['notice.spoken']}`, `Deutsch from the menu: the live region says "${said}"`);
    const focus = await tab.evaluate(() => [document.activeElement.id, document.getElementById('menu').hidden]);
    check(focus[0] === 'pic' && focus[1], `Deutsch from the menu: the menu closed (${focus[1]}), the focus back on "${focus[0]}"`);
    let tree = await accessible();
    check(tree.images.includes(de['picture.name']) && tree.groups.includes(de['panel.name']) && tree.groups.includes(de['page.tools.name'])
      && tree.links.includes(de['logo.name']), `Deutsch from the menu: the accessible tree ${JSON.stringify(tree)}`);
    await checkLanguage(tab, 'de', 'Deutsch from the menu', false);
    // The classroom's words follow: Ctrl+C's.
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    await tab.evaluate(() => {
      const region = document.getElementById('annonce');
      window.nextWords = new Promise((resolve) => {
        new MutationObserver(() => resolve(region.textContent))
          .observe(region, { childList: true, characterData: true, subtree: true });
      });
      document.getElementById('n1scroll').focus();
    });
    await tab.keyboard.press('Control+c');
    const copied = await tab.evaluate(() => window.nextWords);
    check(copied === de['page.copy.done'], `Deutsch from the menu: Ctrl+C says "${copied}"`);

    // By the pointer: Italiano, then Français.
    for (const code of ['it', 'fr']) {
      await press(tab, 100, 50);
      const box = await tab.evaluate(() => {
        const r = document.getElementById('pic').getBoundingClientRect();
        return [r.left + 200, r.top + 20];
      });
      await tab.mouse.click(box[0], box[1], { button: 'right' });
      const entry = await tab.evaluate(() => {
        const r = document.querySelector('#menu [data-action="languages"]').getBoundingClientRect();
        return [r.left + r.width / 2, r.top + r.height / 2];
      });
      await tab.mouse.click(entry[0], entry[1]);
      const item = await tab.evaluate((c) => {
        const r = document.querySelector(`#menu [data-language="${c}"]`).getBoundingClientRect();
        return [r.left + r.width / 2, r.top + r.height / 2];
      }, code);
      await tab.mouse.click(item[0], item[1]);
      seen = await tab.evaluate(look, catalogue.fr.notice);
      const texts = catalogue[code];
      check(seen.lang === code && seen.incidence === `${texts['readout.incidence']}: 39.8 °` && seen.spoken.startsWith(seen.incidence),
        `${names[code]} by the pointer: lang ${seen.lang}, ${seen.incidence}, the live region "${seen.spoken}"`);
      tree = await accessible();
      check(tree.images.includes(texts['picture.name']) && tree.menus.length === 0,
        `${names[code]} by the pointer: the accessible tree ${JSON.stringify(tree)}`);
    }
    // French again: the French page's every text and name.
    const again = await tab.evaluate(pageWords);
    const changed = again.filter((w, i) => w !== frenchPage[i] && !/°|^n[12] = /.test(w));
    check(again.length === frenchPage.length && changed.length === 0, `French again from the menu: ${changed.join(' | ')}`);
    check(errors.length === 0, `the menu's languages: errors ${errors.join(' | ')}`);
    await context.close();
  }
} finally {
  await browser.close();
}
if (failures > 0) {
  process.exit(1);
}
console.log('language_test: every language');
