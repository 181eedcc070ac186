// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page in a browser that lacks what it needs (page_test.mjs runs it in
// Chromium, which it can make lack things): without JavaScript, without
// WebAssembly, without the media query's listeners or replaceChildren, or
// where the page's module does not start, a French sentence says what is
// missing and which browsers the page runs in; without the dialogs' modal
// form the help opens and closes all the same.

const OLDEST = 'Chrome ou Edge 97, Firefox 102, Safari 16';

function readStart() {
  const box = document.getElementById('manque');
  const help = document.getElementById('aide');
  return {
    said: box === null || box.hidden ? '' : box.textContent,
    shown: box !== null && !box.hidden && box.getClientRects().length > 0,
    help: help.hasAttribute('open') && help.getClientRects().length > 0,
    focus: document.activeElement?.id || document.activeElement?.textContent || '',
  };
}

export async function startScenario(h, browser) {
  const { o, check } = h;
  const name = `${o.browser}, a browser lacking what the page needs`;

  // No JavaScript: the page's own words, in the accessible tree.
  {
    const tab = await browser.open(1, undefined, h.url, { javaScript: false });
    const words = (await tab.accessibility()).map((n) => n.name?.value ?? '').join(' | ');
    check(words.includes('La démonstration a besoin de JavaScript') && words.includes(OLDEST),
      `${name}: without JavaScript the page says: ${words.slice(0, 400)}`);
    await tab.close();
  }

  for (const [what, init, wanted] of [
    ['WebAssembly', 'delete window.WebAssembly;', 'WebAssembly'],
    // (Safari before 14: a media query is no event target.)
    ['the media query\'s listeners', 'Object.defineProperty(MediaQueryList.prototype, "addEventListener", { value: undefined });',
      'MediaQueryList.addEventListener'],
    ['replaceChildren', 'delete Element.prototype.replaceChildren;', 'Element.replaceChildren'],
    // What a browser that cannot read the module (??=) shows: the module
    // never says it started.
    ['a module that does not start', 'Object.defineProperty(window, "refractionStarted", { get: () => false, set: () => {} });', '??='],
  ]) {
    const tab = await browser.open(1, undefined, h.url, { init });
    await tab.evaluate(() => new Promise((resolve) => {
      if (document.readyState === 'complete') resolve();
      else window.addEventListener('load', () => setTimeout(resolve, 0));
    }));
    const shown = await tab.evaluate(readStart);
    check(shown.shown && shown.said.includes(wanted) && shown.said.includes(OLDEST),
      `${name}: without ${what} the page says "${shown.said}"`);
    await tab.close();
  }

  // No modal dialogs: F1 shows the help over the page, Esc closes it and
  // the focus comes back.
  {
    const tab = await browser.open(1, undefined, h.url, { init: 'delete HTMLDialogElement.prototype.showModal;' });
    let shown = await tab.evaluate(readStart);
    check(!shown.shown, `${name}: without modal dialogs the page says "${shown.said}"`);
    await tab.press('F1');
    shown = await tab.evaluate(readStart);
    check(shown.help && shown.focus === 'Fermer', `${name}: without modal dialogs F1 shows the help (${shown.help}), the focus on "${shown.focus}"`);
    await tab.press('Escape');
    shown = await tab.evaluate(readStart);
    check(!shown.help && shown.focus === 'n1scroll', `${name}: Esc closes it (${!shown.help}), the focus back on "${shown.focus}"`);
    check(tab.errors.length === 0, `${name}: without modal dialogs, errors ${tab.errors.join(' | ')}`);
    await tab.close();
  }
}
