// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The classroom's part of the browser test (page_test.mjs runs it in each
// browser at each ratio): the picture kept as PNG by Ctrl+S, the button and
// the menu, compared pixel for pixel with the scene's frame; the copy to the
// clipboard where the browser gives it back; the picture's menu by the right
// button, the Menu key and a long touch, with its keys; help and About
// opening and closing with the focus given back; the keyboard's source
// against the mouse at the same pixel, kept within the picture, starting in
// the upper left quadrant after a slider; the focus ring outside the
// picture's pixels; full screen, entered by the button, left by the menu's
// entry (Esc is the browser's own, which the drivers' keys do not reach;
// headless Chromium keeps the window's size there, Firefox takes its
// screen's: the layout's factor is checked against the window it has).
// Screenshots of the menu, the dialogs and full screen at 1366 x 768
// and 1920 x 1080 go to the screenshots folder.

import { writeFileSync } from 'node:fs';

import { decodePng } from './png.mjs';

const FACE = 0xefefef;
const RING = 0x1a4f8f;

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function luminance(rgb) {
  const channel = (c) => {
    const v = c / 255;
    return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * channel(rgb >> 16) + 0.7152 * channel((rgb >> 8) & 0xff) + 0.0722 * channel(rgb & 0xff);
}
function contrast(a, b) {
  const [high, low] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (high + 0.05) / (low + 0.05);
}

// What the classroom's elements show.
function readClassroom() {
  const $ = (id) => document.getElementById(id);
  const menu = $('menu');
  const r = menu.getBoundingClientRect();
  const shown = (e) => !e.hidden && e.getClientRects().length > 0;
  return {
    focus: document.activeElement?.id || document.activeElement?.textContent || '',
    focusAction: document.activeElement?.dataset?.action ?? '',
    menu: shown(menu),
    menuBox: [r.left, r.top],
    entries: [...menu.querySelectorAll('[role^="menuitem"]')].filter(shown)
      .map((e) => `${e.firstChild.textContent}|${e.querySelector('kbd').textContent}|${e.getAttribute('aria-keyshortcuts') ?? ''}`),
    // The languages' submenu, where shown: its name, and each choice's role,
    // language, state and text.
    languages: shown($('langues')) ? `${$('langues').getAttribute('aria-label')}: ${[...$('langues').children]
      .map((e) => `${e.getAttribute('role')} ${e.lang} ${e.getAttribute('aria-checked')} ${e.textContent}`).join(', ')}` : '',
    languagesExpanded: menu.querySelector('[data-action="languages"]').getAttribute('aria-expanded'),
    help: $('aide').open,
    about: $('apropos').open,
    modal: document.querySelector('dialog:modal')?.id ?? '',
    helpTitle: $('aide').getAttribute('aria-labelledby') === 'aide-titre' ? $('aide-titre').textContent : '',
    helpText: $('aide').textContent,
    aboutTitle: $('apropos-titre').textContent,
    aboutText: $('apropos').textContent,
    aboutLinks: [...$('apropos').querySelectorAll('a')].map((a) => [a.getAttribute('href'), a.target]),
    fullScreen: document.fullscreenElement !== null,
    fullScreenClass: document.documentElement.classList.contains('plein-ecran'),
    fullScreenChecked: document.querySelector('#menu [data-action="fullscreen"]').getAttribute('aria-checked'),
    footer: shown($('licence')),
    unit: getComputedStyle(document.documentElement).getPropertyValue('--u').trim(),
    // The largest whole factor at which the layout fits the whole window,
    // at a ratio of 1.
    fits: `${Math.max(1, Math.floor(Math.min(window.innerWidth / 677, window.innerHeight / 419)))}px`,
    window: [window.innerWidth, window.innerHeight],
    ratio: window.devicePixelRatio,
    copyOffered: !$('bouton-copier').hidden,
    annonce: $('annonce').textContent,
  };
}

// What the page shows once full screen has come (or gone), and the layout has
// been refitted to the window it leaves: browsers take their time.
// Asks for full screen with the keyboard on the focused full-screen button.
// Headless Firefox refuses full screen to a tab whose window has lost the
// focus (its downloads panel took it, until the tests turned the panel off;
// another tab or process may still): the tab is brought to the front and
// asked again, at most three times.
async function enterFullScreen(tab) {
  let shown;
  for (let attempt = 0; attempt < 3; ++attempt) {
    await tab.front();
    await tab.evaluate(() => { document.getElementById('bouton-plein').focus(); });
    await tab.press('Enter');
    shown = await settle(tab, true);
    if (shown.fullScreen) break;
  }
  return shown;
}

// What the live region says next, once `action` has made the page change
// it: the page is watched from before the action, and waited for as long as
// it takes (encoding the PNG and the clipboard's answer once took more than
// the three seconds a timed wait allowed, under load); null only if nothing
// is said in a minute, a page that would never say it.
export async function nextWords(tab, action) {
  await tab.evaluate(() => {
    const region = document.getElementById('annonce');
    window.refractionNextWords = new Promise((resolve) => {
      const observer = new MutationObserver(() => {
        observer.disconnect();
        resolve(region.textContent);
      });
      observer.observe(region, { childList: true, characterData: true, subtree: true });
      setTimeout(() => {
        observer.disconnect();
        resolve(null);
      }, 60000);
    });
  });
  await action();
  return tab.evaluate(() => window.refractionNextWords);
}

// The window's size must have held for three looks too: WebKit's
// MiniBrowser hides its toolbar after the page has gone full screen, which
// makes the page taller once more.
async function settle(tab, wanted) {
  let shown = await tab.evaluate(readClassroom);
  let held = 0;
  let before = '';
  for (let wait = 0; wait < 50; ++wait) {
    held = shown.window.join() === before ? held + 1 : 0;
    before = shown.window.join();
    if (shown.fullScreen === wanted && shown.fullScreenClass === wanted
      && (!wanted || shown.unit === shown.fits || shown.ratio !== 1) && held >= 2) {
      break;
    }
    await pause(100);
    shown = await tab.evaluate(readClassroom);
  }
  return shown;
}

export async function classroomScenario(h, browser, ratio) {
  const { o, check } = h;
  const name = `${o.browser} at ratio ${ratio}, classroom`;
  const tab = await browser.open(ratio);
  const state = h.newState();
  const step = async (what) => h.checkState(tab, state, `${name}, ${what}`);
  const read = () => tab.evaluate(readClassroom);
  const box = await h.pictureBox(tab);
  const click = async (px, py, button = 'left') => {
    await tab.move(...h.at(box, px, py));
    await tab.down(button);
    await tab.up(button);
  };
  // A control's centre, once its place has held for three looks: WebKit's
  // MiniBrowser shows its toolbar again a moment after full screen or a
  // download, and the page, fitted anew, moves under a pointer aimed at
  // where the control was.
  const clickOn = async (selector) => {
    const centre = () => tab.evaluate((s) => {
      const r = document.querySelector(s).getBoundingClientRect();
      return [r.x + r.width / 2, r.y + r.height / 2].join();
    }, selector);
    let at = await centre();
    for (let held = 0, look = 0; held < 2 && look < 50; ++look) {
      await pause(100);
      const again = await centre();
      held = again === at ? held + 1 : 0;
      at = again;
    }
    const [x, y] = at.split(',').map(Number);
    await tab.move(x, y);
    await tab.down();
    await tab.up();
  };

  // ---- The picture to keep ----

  await click(150, 80);
  state.source = [150, 80];
  await step('a click at (150, 80)');
  const checkPng = async (file, what) => {
    check(file.name === 'refraction.png', `${name}: ${what}: the file is named "${file.name}"`);
    const image = decodePng(file.bytes);
    const frame = await h.expected(state);
    check(image.width === h.WIDTH && image.height === h.HEIGHT,
      `${name}: ${what}: the PNG is ${image.width} x ${image.height}`);
    if (image.width === h.WIDTH && image.height === h.HEIGHT) {
      const difference = h.firstDifference(image.rgba, frame.rgba);
      check(difference === null, `${name}: ${what}: the PNG's ${difference}`);
    }
  };
  const offered = await read();

  // ---- The picture's menu ----

  const wanted = [
    ...(offered.copyOffered ? ['Copier l’image|Ctrl+C|Control+C'] : []),
    'Enregistrer l’image|Ctrl+S|Control+S',
    'Plein écran|F11|F11',
    'Langue|▸|',
    'Aide|F1|F1',
    'À propos de Réfraction||',
  ];
  // The right button, at the pointer; the source stays. (High enough in the
  // picture that the menu fits under the pointer at every ratio.)
  await tab.evaluate(() => { document.getElementById('n1scroll').focus(); });
  await click(200, 250, 'right');
  let shown = await read();
  await step('the right button');
  const [mx, my] = h.at(box, 200, 250);
  check(shown.menu && Math.abs(shown.menuBox[0] - mx) < 1.5 && Math.abs(shown.menuBox[1] - my) < 1.5,
    `${name}: the right button opens the menu at the pointer: ${shown.menu} at ${shown.menuBox}, not ${mx}, ${my}`);
  check(shown.entries.join(' / ') === wanted.join(' / '), `${name}: the menu's entries: ${shown.entries.join(' / ')}`);
  check(shown.languages === '' && shown.languagesExpanded === 'false', `${name}: the languages closed: "${shown.languages}"`);
  check(shown.focusAction === (offered.copyOffered ? 'copy' : 'save'),
    `${name}: the menu's first entry has the focus, not "${shown.focus}"`);
  await tab.press('End');
  check((await read()).focusAction === 'about', `${name}: End in the menu goes to its last entry`);
  await tab.press('ArrowDown');
  check((await read()).focusAction === (offered.copyOffered ? 'copy' : 'save'), `${name}: the arrows go round the menu`);
  await tab.press('ArrowUp');
  await tab.press('Home');
  await tab.press('ArrowDown');
  check((await read()).focusAction === (offered.copyOffered ? 'save' : 'fullscreen'), `${name}: Home, then down`);
  // The languages: the right arrow on their entry opens them, the focus on
  // the one shown; the arrows go round them; the left arrow closes them.
  for (let i = 0; i < 2 && (await read()).focusAction !== 'languages'; ++i) await tab.press('ArrowDown');
  await tab.press('ArrowRight');
  shown = await read();
  const languages = `Langue: ${[['fr', 'Français'], ['en', 'English'], ['es', 'Español'], ['de', 'Deutsch'], ['it', 'Italiano']]
    .map(([c, n]) => `menuitemradio ${c} ${c === 'fr'} ${n}`).join(', ')}`;
  check(shown.languages === languages && shown.languagesExpanded === 'true' && shown.focus === 'Français',
    `${name}: the right arrow on "Langue" opens "${shown.languages}", expanded ${shown.languagesExpanded}, the focus on "${shown.focus}"`);
  await tab.press('ArrowUp');
  check((await read()).focus === 'Italiano', `${name}: the arrows go round the languages`);
  await tab.press('ArrowLeft');
  shown = await read();
  check(shown.languages === '' && shown.menu && shown.focusAction === 'languages',
    `${name}: the left arrow closes the languages, the focus back on "${shown.focus}"`);
  await tab.press('Escape');
  shown = await read();
  check(!shown.menu && shown.focus === 'n1scroll', `${name}: Esc closes the menu, the focus back on "${shown.focus}"`);

  // A right press during a drag opens no menu.
  await tab.move(...h.at(box, 120, 90));
  await tab.down();
  await tab.down('right');
  shown = await read();
  await tab.up('right');
  await tab.up();
  state.source = [120, 90];
  check(!shown.menu, `${name}: a right press during a drag opens no menu`);
  await step('a right press during a drag');
  await tab.evaluate(() => { document.getElementById('n1scroll').focus(); });

  // ---- Help and About ----

  await tab.press('F1');
  shown = await read();
  check(shown.help && shown.modal === 'aide' && shown.helpTitle === 'Aide de Réfraction' && shown.focus === 'Fermer',
    `${name}: F1 opens the help, modal, titled, the focus on its button: ${shown.help} ${shown.modal} "${shown.helpTitle}" "${shown.focus}"`);
  for (const words of ['Snell-Descartes', 'Réflexion totale', 'Flèches (schéma)', 'de dix avec Maj', 'Ctrl+S',
    'refraction.png', 'F11', 'Échap', 'appui long']) {
    check(shown.helpText.includes(words), `${name}: the help tells "${words}"`);
  }
  await tab.press('Escape');
  shown = await read();
  check(!shown.help && shown.focus === 'n1scroll', `${name}: Esc closes the help, the focus back on "${shown.focus}"`);
  await clickOn('#bouton-aide');
  check((await read()).help, `${name}: the help button opens the help`);
  await clickOn('#aide .fermer');
  shown = await read();
  check(!shown.help && shown.focus === 'bouton-aide', `${name}: the help's button closes it, the focus back on "${shown.focus}"`);
  await tab.evaluate(() => { document.getElementById('n1scroll').focus(); });

  // About from the menu of the focused picture, by the Menu key.
  await tab.press('Shift+Tab');
  check((await read()).focus === 'pic', `${name}: Shift+Tab gives the picture the focus`);
  await tab.press(browser.menuKey);
  shown = await read();
  const centre = [box.x + box.width / 2, box.y + box.height / 2];
  check(shown.menu && Math.abs(shown.menuBox[0] - centre[0]) < 1.5 && Math.abs(shown.menuBox[1] - centre[1]) < 1.5,
    `${name}: ${browser.menuKey} opens the menu at the picture's middle: ${shown.menu} at ${shown.menuBox}`);
  await tab.press('End');
  await tab.press('Enter');
  shown = await read();
  check(shown.about && shown.modal === 'apropos' && shown.aboutTitle === 'À propos de Réfraction' && shown.focus === 'Fermer',
    `${name}: the menu's About opens "${shown.aboutTitle}", modal: ${shown.about} ${shown.modal} "${shown.focus}"`);
  check(/Réfraction \d+\.\d+/.test(shown.aboutText) && shown.aboutText.includes('GPL-3.0-or-later')
    && shown.aboutText.includes('Code source'), `${name}: About tells the version, the licence and the source: ${shown.aboutText}`);
  check(shown.aboutLinks.length === 2 && shown.aboutLinks[0][0].startsWith('http')
    && shown.aboutLinks[1][0] === `http://${h.linkAddress}` && shown.aboutLinks.every(([, t]) => t === '_blank'),
  `${name}: About's links ${JSON.stringify(shown.aboutLinks)}`);
  await tab.press('Escape');
  shown = await read();
  check(!shown.about && shown.focus === 'pic', `${name}: Esc closes About, the focus back on "${shown.focus}"`);

  // ---- The keyboard's source against the mouse at the same pixel ----

  await tab.press('ArrowLeft');
  await tab.press('Shift+ArrowUp');
  state.source = [119, 80];
  const byKeys = await step('the arrows from a source placed by the mouse');
  check(byKeys.annonce === h.spoken(byKeys), `${name}: the live region after the keys says "${byKeys.annonce}"`);
  await click(119, 80);
  const byMouse = await step('the mouse at the pixel the keys reached');
  check(byMouse.rgba === byKeys.rgba && byMouse.incidence === byKeys.incidence && byMouse.refraction === byKeys.refraction,
    `${name}: the keys and the mouse at (119, 80) show the same`);
  // Dragged out of the picture, the keys bring the source back to its edge.
  const [fx, fy] = [Math.ceil((2 - box.x) * h.WIDTH / box.width), Math.ceil((2 - box.y) * h.HEIGHT / box.height)];
  await tab.move(...h.at(box, 200, 200));
  await tab.down();
  await tab.move(...h.at(box, fx, fy));
  await tab.up();
  state.source = [fx, fy];
  await step(`a drag out to (${fx}, ${fy})`);
  check((await read()).focus === 'pic', `${name}: the picture keeps the focus through a drag`);
  await tab.press('ArrowRight');
  state.source = [Math.min(Math.max(fx + 1, 0), h.WIDTH - 1), Math.min(Math.max(fy, 0), h.HEIGHT - 1)];
  await step('an arrow from outside the picture');
  for (const [key, to] of [['Shift+ArrowUp', [state.source[0], 0]], ['ArrowLeft', [0, 0]]]) {
    await tab.press(key);
    state.source = to;
    await step(`${key} held at the picture's edge`);
  }

  // The focus ring: outside the picture's pixels, which stay as they are.
  await h.checkBlocks(tab, state, `${name}, the picture focused`, `${o.screenshots}/${o.browser}-${ratio}-focus.png`);
  const ring = await tab.evaluate(() => {
    const r = document.getElementById('pic').getBoundingClientRect();
    return [r.x, r.y, r.width, r.height];
  });
  const image = decodePng(await tab.screenshot());
  const scale = image.width / tab.viewport.width;
  const block = Math.round(ring[2] * scale / h.WIDTH);
  const [left, top, right, bottom] = [ring[0] * scale, ring[1] * scale, (ring[0] + ring[2]) * scale,
    (ring[1] + ring[3]) * scale].map(Math.round);
  const rgb = (x, y) => image.rgba.readUInt32BE((y * image.width + x) * 4) >>> 8;
  const midX = Math.round((left + right) / 2);
  const midY = Math.round((top + bottom) / 2);
  const samples = [
    ['gap left', rgb(left - 1, midY), FACE], ['ring left', rgb(left - block - 1, midY), RING],
    ['ring left, outer', rgb(left - 3 * block, midY), RING], ['beyond left', rgb(left - 3 * block - 1, midY), FACE],
    ['ring top', rgb(midX, top - 2 * block), RING], ['ring right', rgb(right + 2 * block - 1, midY), RING],
    ['ring bottom', rgb(midX, bottom + 2 * block - 1), RING],
  ];
  for (const [where, found, colour] of samples) {
    check(found === colour, `${name}: focus ring, ${where}: ${found.toString(16)}, not ${colour.toString(16)}`);
  }
  check(contrast(RING, FACE) >= 3, `${name}: the ring's contrast ${contrast(RING, FACE)}`);

  // ---- A long touch: the source where the finger is, then the menu (not
  // in WebKit, whose WebDriver has no touch: webkit.mjs) ----

  if (tab.touch) {
    await tab.touch('start', ...h.at(box, 300, 100));
    await pause(800);
    shown = await read();
    await tab.touch('end');
    state.source = [300, 100];
    await step('a long touch');
    check(shown.menu, `${name}: a long touch opens the menu`);
    await tab.press('Escape');
    check(!(await read()).menu, `${name}: Esc closes the menu of a long touch`);
  }

  // ---- Full screen ----

  await clickOn('#bouton-plein');
  shown = await settle(tab, true);
  check(shown.fullScreen && shown.fullScreenClass && !shown.footer && shown.fullScreenChecked === 'true' && shown.focus === 'pic',
    `${name}: the full-screen button: ${shown.fullScreen} ${shown.fullScreenClass}, footer ${shown.footer}, checked ${shown.fullScreenChecked}, focus "${shown.focus}"`);
  await step('in full screen');
  // Leaving by the menu's checked entry (Esc is the browser's own, which
  // the drivers' keys do not reach).
  const fullBox = await h.pictureBox(tab);
  await tab.move(...h.at(fullBox, 300, 300));
  await tab.down('right');
  await tab.up('right');
  await tab.evaluate(() => document.querySelector('#menu [data-action="fullscreen"]').focus());
  await tab.press('Enter');
  shown = await settle(tab, false);
  check(!shown.fullScreen && !shown.fullScreenClass && shown.footer && shown.fullScreenChecked === 'false',
    `${name}: the menu's full screen entry leaves it: ${shown.fullScreen} ${shown.fullScreenClass}, footer ${shown.footer}`);

  // ---- The picture to keep (last: full screen, the focus ring and Enter on
  // a button need the window's focus, which a download may take, as
  // Firefox's downloads panel did) ----

  await tab.evaluate(() => { document.getElementById('n1scroll').focus(); });
  await checkPng(await tab.download(() => tab.press('Control+s')), 'Ctrl+S');
  await step('after Ctrl+S');
  await checkPng(await tab.download(() => clickOn('#bouton-enregistrer')), 'the save button');

  // The clipboard, where the browser has images there.
  if (offered.copyOffered) {
    await tab.evaluate(() => { document.getElementById('n1scroll').focus(); });
    const said = await nextWords(tab, () => tab.press('Control+c'));
    check(said === 'Image copiée dans le presse-papiers.', `${name}: Ctrl+C says "${said}"`);
    if (tab.clipboardPng) {
      const png = await tab.clipboardPng();
      check(png !== null, `${name}: Ctrl+C puts a PNG on the clipboard`);
      if (png !== null) {
        await checkPng({ name: 'refraction.png', bytes: Buffer.from(png, 'base64') }, 'Ctrl+C');
      }
    }
  }

  // Text selected on the page is copied as text, the picture left alone and
  // nothing said; a press on the picture then unselects it, and Ctrl+C copies
  // the picture again.
  if (offered.copyOffered && tab.clipboard) {
    const before = (await read()).annonce;
    await tab.setClipboardText('—');
    const readout = await tab.evaluate(() => {
      const r = document.getElementById('etiqi').getBoundingClientRect();
      return [r.x + 4, r.y + r.height / 2];
    });
    await tab.move(...readout);
    await tab.down();
    await tab.move(readout[0] + 60, readout[1]);
    await tab.up();
    const selected = await tab.evaluate(() => window.getSelection().toString());
    check(selected.length > 0, `${name}: a drag over the readout selects "${selected}"`);
    await tab.press('Control+c');
    let board = await tab.clipboard();
    check(board.text === selected && !board.types.includes('image/png'),
      `${name}: Ctrl+C with "${selected}" selected puts ${JSON.stringify(board)} on the clipboard`);
    await pause(300);
    check((await read()).annonce === before, `${name}: Ctrl+C of the selected text says "${(await read()).annonce}"`);

    // A word selected by a double click on a label, then a press on the
    // picture.
    const labelled = await tab.evaluate(() => {
      const r = document.getElementById('etiqn2').getBoundingClientRect();
      return [r.x + 6, r.y + r.height / 2];
    });
    await tab.doubleClick(...labelled);
    const word = await tab.evaluate(() => window.getSelection().toString());
    await click(210, 95);
    state.source = [210, 95];
    await step('a press after a word was selected');
    const left = await tab.evaluate(() => window.getSelection().toString());
    check(word !== '' && left === '', `${name}: "${word}" selected, then a press on the picture leaves "${left}" selected`);
    const told = await nextWords(tab, () => tab.press('Control+c'));
    board = await tab.clipboard();
    check(told === 'Image copiée dans le presse-papiers.' && board.types.includes('image/png'),
      `${name}: Ctrl+C after the press says "${told}", the clipboard holding ${board.types}`);
    if (board.types.includes('image/png')) {
      await checkPng({ name: 'refraction.png', bytes: Buffer.from(await tab.clipboardPng(), 'base64') }, 'Ctrl+C after a selection');
    }
    await tab.evaluate(() => { document.getElementById('n1scroll').focus(); });
  }

  // Save from the menu, by a click on its entry.
  await click(200, 300, 'right');
  await checkPng(await tab.download(() => clickOn('#menu [data-action="save"]')), 'the menu\'s save');
  shown = await read();
  check(!shown.menu && shown.focus === 'n1scroll', `${name}: the menu closes once an entry is chosen, the focus on "${shown.focus}"`);

  const requests = tab.requests.filter((r) => !r.startsWith('data:') && !r.startsWith('blob:'));
  check(requests.every((r) => r === h.url), `${name}: requests ${requests.join(' ')}`);
  check(tab.errors.length === 0, `${name}: errors ${tab.errors.join(' | ')}`);
  await tab.close();

  // The slider alone places no source: the first arrow then starts in the
  // upper left quadrant, as on a fresh page.
  const fresh = await browser.open(ratio);
  const freshState = h.newState();
  const freshFocus = await h.firstFocus(fresh);
  check(freshFocus === 'n1scroll', `${name}: a fresh page's focus starts on n1scroll, not "${freshFocus}"`);
  await fresh.press('ArrowRight');
  Object.assign(freshState, { n1: 11, moved1: true, source: [0, 0] });
  await h.checkState(fresh, freshState, `${name}, a slider first`);
  await fresh.press('Shift+Tab');
  await fresh.press('ArrowDown');
  freshState.source = [112, 100];
  await h.checkState(fresh, freshState, `${name}, then an arrow on the picture`);
  await fresh.close();

  // Full screen without the footer refits the layout: at 1400 x 850 CSS
  // pixels the footer leaves too little height for twice, the whole window
  // not (where full screen keeps that size).
  if (ratio === 1) {
    const tall = await browser.open(1, { width: 1400, height: 850 });
    const before = await tall.evaluate(readClassroom);
    const during = await enterFullScreen(tall);
    // Chromium keeps the window's size; Firefox takes its screen's.
    check(before.unit === '1px' && during.fullScreen && during.unit === during.fits
      && (o.browser !== 'chromium' || during.unit === '2px'),
    `${name}: at 1400 x 850, ${before.unit} a layout pixel, ${during.unit} in full screen (${during.fullScreen}, fits ${during.fits}) at ${during.window}; console: ${tall.errors.concat(tall.warnings ?? []).join(' | ')}`);
    await tall.close();
  }
}

// The screenshots to look at: the page, full screen, the menu, the help and
// About, at 1366 x 768 and 1920 x 1080.
export async function screenshotsScenario(h, browser) {
  const { o, check } = h;
  for (const [width, height, unit] of [[1366, 768, '1px'], [1920, 1080, '2px']]) {
    const name = `${o.browser} at ${width} x ${height}`;
    const file = (what) => `${o.screenshots}/${o.browser}-${width}x${height}-${what}.png`;
    const tab = await browser.open(1, { width, height });
    const box = await h.pictureBox(tab);
    const state = h.newState();
    await tab.move(...h.at(box, 100, 50));
    await tab.down();
    await tab.up();
    state.source = [100, 50];
    writeFileSync(file('page'), await tab.screenshot());
    const shown = await enterFullScreen(tab);
    // Chromium keeps the window's size; Firefox takes its screen's.
    const wanted = o.browser === 'chromium' ? unit : shown.fits;
    check(shown.fullScreen && shown.unit === wanted,
      `${name}: full screen at ${shown.window}, ${shown.unit} a layout pixel, not ${wanted}`);
    await h.checkBlocks(tab, state, `${name}, full screen`, file('full-screen'));
    await tab.move(...h.at(await h.pictureBox(tab), 330, 250));
    await tab.down('right');
    await tab.up('right');
    writeFileSync(file('menu'), await tab.screenshot());
    await tab.press('Escape');
    await tab.press('F1');
    writeFileSync(file('help'), await tab.screenshot());
    await tab.press('Escape');
    await tab.evaluate(() => { document.getElementById('pic').focus(); });
    await tab.press(browser.menuKey);
    await tab.press('End');
    await tab.press('Enter');
    writeFileSync(file('about'), await tab.screenshot());
    await tab.press('Escape');
    await tab.close();
  }
}
