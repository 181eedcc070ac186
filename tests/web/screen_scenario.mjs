// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page against its window and its browser (page_test.mjs runs it): no
// swipe leaves it; a drag goes on at the right pixel when the window changes
// under it; printed, it shows the demonstration alone; in forced colours the
// menu shows its focused entry; About tells the copyright, the warranty and
// the licence's text; a save refused to a sandboxed frame says so.

import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

import { nextWords } from './classroom_scenario.mjs';
import { decodePng } from './png.mjs';

// A finger's horizontal swipe from (x, y), `by` CSS pixels, in steps.
async function swipe(tab, x, y, by) {
  await tab.touch('start', x, y);
  for (let i = 1; i <= 8; ++i) {
    await tab.touch('move', x + (by * i) / 8, y);
  }
  await tab.touch('end');
}

export async function screenScenario(h, browser, ratio) {
  const { o, check } = h;
  const name = `${o.browser} at ratio ${ratio}, the page in its window`;
  const state = h.newState();

  // ---- Swipes: the browser takes none of them, so none goes Back ----
  // (WebKit's driver has no touch, nor a way to resize its window:
  // webkit.mjs.)
  if (browser.ratios === undefined) {
    const tab = await browser.open(ratio);
    const before = await tab.evaluate(() => {
      window.refractionCancels = 0;
      document.addEventListener('pointercancel', () => { window.refractionCancels += 1; }, true);
      return [location.href, history.length];
    });
    const points = await tab.evaluate(() => {
      const middle = (id) => {
        const r = document.getElementById(id).getBoundingClientRect();
        return [r.x + r.width / 2, r.y + r.height / 2];
      };
      const pic = document.getElementById('pic').getBoundingClientRect();
      // The face between the picture and the panel, the panel, the label.
      return [[pic.right + 12, pic.y + pic.height / 2], middle('Panel1'), middle('etiqn2')];
    });
    for (const [x, y] of points) {
      for (const by of [200, -200]) {
        await swipe(tab, x, y, Math.max(-x + 1, Math.min(by, tab.viewport.width - 1 - x)));
      }
    }
    const after = await tab.evaluate(() => [location.href, history.length, window.refractionCancels]);
    check(after[0] === before[0] && after[1] === before[1] && after[2] === 0,
      `${name}: swipes outside the picture: at ${after[0]}, history ${before[1]} -> ${after[1]}, taken by the browser ${after[2]} times`);
    // A headless browser has no Back gesture to take: what a browser with
    // one reads to decide, the page's overscroll and its pans, holds none.
    const rules = await tab.evaluate(() => ['html', 'body', '#Panel1', '#etiqn1', '#licence'].map((selector) => {
      const style = getComputedStyle(document.querySelector(selector));
      let sideways = false;
      for (let e = document.querySelector(selector); e !== null; e = e.parentElement) {
        const pans = getComputedStyle(e).touchAction;
        sideways = pans === 'auto' || pans === 'manipulation' || pans.includes('pan-x');
        if (!sideways) break;
      }
      return `${selector}: ${style.overscrollBehaviorX}, ${sideways ? 'pans sideways' : 'no sideways pan'}`;
    }));
    check(rules.slice(0, 2).every((r) => r.includes(': none,')) && rules.every((r) => r.endsWith('no sideways pan')),
      `${name}: overscroll and pans outside the picture: ${rules.join('; ')}`);
    await h.checkState(tab, state, `${name}, after the swipes`);
    await tab.close();
  }

  // ---- A drag while the window changes: the source under the pointer ----
  if (browser.ratios === undefined) {
    const tab = await browser.open(ratio);
    let box = await h.pictureBox(tab);
    await tab.move(...h.at(box, 100, 50));
    await tab.down();
    state.source = [100, 50];
    await h.checkState(tab, state, `${name}, a press`);
    for (const size of [{ width: 1400, height: 800 }, { width: 1600, height: 960 }]) {
      await tab.resize(size);
      await tab.evaluate(() => new Promise((resolve) => {
        requestAnimationFrame(() => requestAnimationFrame(resolve));
      }));
      box = await h.pictureBox(tab);
      await tab.move(...h.at(box, 300, 250));
      state.source = [300, 250];
      await h.checkState(tab, state, `${name}, the window made ${size.width} x ${size.height} during the drag`);
      await tab.move(...h.at(box, 120, 330));
      state.source = [120, 330];
      await h.checkState(tab, state, `${name}, the drag on in ${size.width} x ${size.height}`);
    }
    await tab.up();
    await tab.close();
  }

  // ---- About: copyright, warranty, the licence within the page ----
  {
    const tab = await browser.open(ratio);
    await tab.evaluate(() => document.getElementById('bouton-apropos').click());
    const about = await tab.evaluate(() => {
      const dialog = document.getElementById('apropos');
      const details = document.getElementById('licence-texte');
      return {
        open: dialog.open,
        text: dialog.textContent,
        licence: details?.querySelector('pre')?.textContent ?? '',
        inside: details !== null && dialog.contains(details),
      };
    });
    check(about.open && about.text.includes('Copyright © 2026 The Réfraction developers')
      && about.text.includes('sans aucune garantie'), `${name}: About tells the copyright and the warranty: ${about.text}`);
    check(about.inside && about.licence.includes('GNU GENERAL PUBLIC LICENSE') && about.licence.includes('Version 3, 29 June 2007')
      && about.licence.includes('END OF TERMS AND CONDITIONS') && about.licence.length > 30000,
    `${name}: About holds the licence's text (${about.licence.length} characters)`);
    await tab.close();
  }

  if (browser.drivesPage !== true) return;
  // Print, forced colours and frames, where the driver reaches them
  // (Chromium).
  {
    const tab = await browser.open(ratio);
    const page = tab.page;
    await tab.evaluate(() => document.getElementById('pic').focus());
    await page.emulateMedia({ media: 'print' });
    const printed = await tab.evaluate(() => {
      const shown = (id) => getComputedStyle(document.getElementById(id)).display !== 'none';
      const pic = getComputedStyle(document.getElementById('pic'));
      return {
        footer: shown('licence'),
        buttons: shown('outils'),
        ring: pic.outlineStyle !== 'none' && pic.outlineWidth !== '0px',
        focused: document.activeElement?.id,
        picture: shown('pic') && shown('Panel1'),
      };
    });
    check(!printed.footer && !printed.ring && printed.focused === 'pic' && printed.picture,
      `${name}: printed: footer ${printed.footer}, focus ring ${printed.ring} on "${printed.focused}", the demonstration ${printed.picture}`);
    await page.emulateMedia({ media: 'screen' });

    // The menu's entries in forced colours: the focused one stands out.
    // (High enough in the picture that the menu opens under the pointer, not
    // over it, where the hovered entry would stand out too.)
    await page.emulateMedia({ forcedColors: 'active' });
    const box = await h.pictureBox(tab);
    await tab.move(...h.at(box, 200, 250));
    await tab.down('right');
    await tab.up('right');
    const entries = await tab.evaluate(() => [...document.querySelectorAll('#menu [role^="menuitem"]')]
      .filter((e) => !e.hidden).slice(0, 2).map((e) => {
        const r = e.getBoundingClientRect();
        return [r.x + 4, r.y + r.height / 2];
      }));
    const image = decodePng(await tab.screenshot());
    const scale = image.width / tab.viewport.width;
    const rgb = ([x, y]) => image.rgba.readUInt32BE((Math.round(y * scale) * image.width + Math.round(x * scale)) * 4) >>> 8;
    const [focused, other] = entries.map(rgb);
    check(focused !== other, `${name}: in forced colours the focused entry is ${focused.toString(16)}, the next ${other.toString(16)}`);
    await tab.press('Escape');
    await page.emulateMedia({ forcedColors: 'none' });
    await tab.close();

    // In a sandboxed frame without downloads, Ctrl+S says that the
    // browser may refuse it.
    const folder = mkdtempSync(join(tmpdir(), 'refraction-frame-'));
    try {
      const host = join(folder, 'cadre.html');
      writeFileSync(host, `<!DOCTYPE html><title>cadre</title><iframe sandbox="allow-scripts" src="${h.url}" width="1200" height="700"></iframe>`);
      const framed = await browser.open(ratio, undefined, pathToFileURL(host).href);
      const frame = framed.page.frames().find((f) => f !== framed.page.mainFrame());
      await frame.waitForFunction(() => document.getElementById('pic')?.getContext !== undefined);
      const within = {
        ...framed,
        evaluate: (fn, arg) => frame.evaluate(fn, arg),
      };
      // A click on the panel gives the frame the focus (one on the picture
      // leaves the focus where it is).
      const panel = await frame.evaluate(() => {
        const r = document.getElementById('Panel1').getBoundingClientRect();
        return [r.x + r.width / 2, r.y + r.height / 2];
      });
      const frameBox = await framed.page.evaluate(() => {
        const r = document.querySelector('iframe').getBoundingClientRect();
        return [r.x + 2, r.y + 2];
      });
      await framed.move(frameBox[0] + panel[0], frameBox[1] + panel[1]);
      await framed.down();
      await framed.up();
      const said = await nextWords(within, () => framed.press('Control+s'));
      check(/refuse .*cadre/.test(said), `${name}: Ctrl+S in a sandboxed frame says "${said}"`);
      await framed.close();
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  }
}

// ---- Phones and small windows ----

// What a small screen shows: the boxes of the controls and targets in CSS
// pixels once each is scrolled into view, their texts' sizes, the block.
function readSmall() {
  const $ = (id) => document.getElementById(id);
  const shown = (e) => !e.hidden && e.getClientRects().length > 0;
  const targets = ['pic', 'n1scroll', 'n2scroll', 'Image1',
    ...[...document.querySelectorAll('#outils button')].filter(shown).map((b) => b.id)];
  const reached = targets.map((id) => {
    const e = $(id);
    e.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    const r = e.getBoundingClientRect();
    return { id, left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
  });
  window.scrollTo(0, 0);
  const texts = ['etiqn1', 'etiqn2', 'etiqi', 'etiqr', 'licence', 'bouton-aide', 'etiqreflex']
    .map((id) => [id, parseFloat(getComputedStyle($(id)).fontSize)]);
  return {
    small: document.documentElement.classList.contains('petit'),
    reached,
    texts,
    window: [window.innerWidth, window.innerHeight],
  };
}

// The picture pixel nearest (px, py), to its right and below, that holds a
// whole CSS pixel where the driver takes whole ones (Firefox's), and where
// to press it.
function near(h, box, px, py) {
  for (let dy = 0; dy < 4; ++dy) {
    for (let dx = 0; dx < 4; ++dx) {
      try {
        return { pixel: [px + dx, py + dy], point: h.at(box, px + dx, py + dy) };
      } catch {
        // no whole CSS pixel in this one
      }
    }
  }
  throw new Error(`no picture pixel near (${px}, ${py}) holds a whole CSS pixel`);
}

export async function smallScreensScenario(h, browser) {
  const { o, check } = h;
  // (WebKit's window scales by whole factors only, and has no touch.)
  if (browser.ratios !== undefined) return;
  for (const [width, height, ratio] of [[360, 640, 1], [360, 640, 3], [412, 915, 2.625], [640, 360, 1], [768, 1024, 1.5]]) {
    const name = `${o.browser} at ${width} x ${height}, ratio ${ratio}`;
    const tab = await browser.open(ratio, { width, height });
    const state = h.newState();
    const shown = await tab.evaluate(readSmall);
    check(shown.small, `${name}: the layout for small screens`);
    // Everything within the window, scrolled to where need be; the picture
    // too, unless even one device pixel a picture pixel is wider or taller
    // than the window.
    for (const r of shown.reached) {
      // (Scrolled by whole pixels, a box may stay a fraction of one out.)
      const within = r.left >= -0.5 && r.top >= -0.5 && r.right <= width + 0.5 && r.bottom <= height + 0.5;
      const atLeast = r.id === 'pic' && Math.round(r.width * ratio) === 450;
      check(within || atLeast, `${name}: ${r.id} at ${r.left}, ${r.top} to ${r.right}, ${r.bottom}, in a window of ${width} x ${height}`);
      const least = r.id === 'n1scroll' || r.id === 'n2scroll' ? 24 * 17 / 14 : 24;
      check(r.width >= 24 && r.height >= least, `${name}: ${r.id} is ${r.width} x ${r.height} CSS pixels`);
    }
    for (const [id, size] of shown.texts) {
      check(size >= 16, `${name}: the text of ${id} in ${size} CSS pixels`);
    }
    // The picture: whole blocks, the largest that leave it within the
    // window.
    const box = await h.pictureBox(tab);
    const block = Math.round(box.width * ratio / h.WIDTH);
    check(block >= 1 && (h.WIDTH * (block + 1) > width * ratio || h.HEIGHT * (block + 1) > height * ratio),
      `${name}: ${block} device pixels a picture pixel, where ${block + 1} would fit`);
    const tap = near(h, box, 100, 50);
    await tab.touch('start', ...tap.point);
    await tab.touch('end');
    state.source = tap.pixel;
    await h.checkState(tab, state, `${name}, a tap at (${tap.pixel})`);
    await h.checkBlocks(tab, state, `${name}, a tap at (${tap.pixel})`, `${o.screenshots}/${o.browser}-${width}x${height}-${ratio}.png`);
    // Total reflection: the notice over the picture, from where the
    // window's layout has it.
    const reflected = near(h, box, 320, 290);
    await tab.touch('start', ...reflected.point);
    await tab.touch('end');
    state.source = reflected.pixel;
    await h.checkState(tab, state, `${name}, a tap at (${reflected.pixel})`);
    const notice = await tab.evaluate(() => {
      const pic = document.getElementById('pic').getBoundingClientRect();
      const r = document.getElementById('etiqreflex').getBoundingClientRect();
      const b = pic.width / 450;
      return [(r.left - pic.left) / b, (r.top - pic.top) / b, (r.right - pic.left) / b, (r.bottom - pic.top) / b];
    });
    // (Its text never under 16 CSS pixels, it may reach beyond the picture.)
    check(Math.abs(notice[0] - 288) < 1 && Math.abs(notice[1] - 152) < 1,
      `${name}: the notice at (${notice.map((v) => v.toFixed(1))}) in the picture's pixels, not from (288, 152)`);
    // The menu and the help, readable and within the window.
    await tab.move(...near(h, box, 200, 150).point);
    await tab.down('right');
    await tab.up('right');
    // The entries shown of the menu, or of its languages once their entry
    // has been pressed.
    const readMenu = (id) => tab.evaluate((which) => {
      const list = document.getElementById(which);
      const entries = [...list.querySelectorAll(':scope > [role^="menuitem"]')].filter((e) => !e.hidden && e.getClientRects().length > 0);
      const r = list.getBoundingClientRect();
      const languages = document.querySelector('#menu [data-action="languages"]').getBoundingClientRect();
      return {
        count: entries.length,
        size: parseFloat(getComputedStyle(entries[0]).fontSize),
        least: Math.min(...entries.map((e) => e.getBoundingClientRect().height)),
        box: [r.left, r.top, r.right, r.bottom],
        languages: [languages.left + languages.width / 2, languages.top + languages.height / 2],
      };
    }, id);
    const menu = await readMenu('menu');
    check(menu.size >= 16 && menu.least >= 24 && menu.box[0] >= 0 && menu.box[2] <= width + 0.5 && menu.box[3] <= height + 0.5,
      `${name}: the menu's text ${menu.size} CSS pixels, its entries ${menu.least} high, at ${menu.box}`);
    await tab.move(...menu.languages);
    await tab.down();
    await tab.up();
    const languages = await readMenu('langues');
    check(languages.count === 5 && languages.size >= 16 && languages.least >= 24 && languages.box[0] >= 0
      && languages.box[1] >= 0 && languages.box[2] <= width + 0.5 && languages.box[3] <= height + 0.5,
    `${name}: the languages' ${languages.count} entries, text ${languages.size} CSS pixels, ${languages.least} high, at ${languages.box}`);
    await tab.press('Escape');
    await tab.press('Escape');
    await tab.press('F1');
    const help = await tab.evaluate(() => {
      const dialog = document.getElementById('aide');
      const r = dialog.getBoundingClientRect();
      const close = dialog.querySelector('.fermer').getBoundingClientRect();
      return { size: parseFloat(getComputedStyle(dialog.querySelector('p')).fontSize), box: [r.left, r.top, r.right, r.bottom], close: close.height };
    });
    check(help.size >= 16 && help.close >= 24 && help.box[0] >= 0 && help.box[2] <= width + 0.5 && help.box[3] <= height + 0.5,
      `${name}: the help's text ${help.size} CSS pixels, its button ${help.close} high, at ${help.box}`);
    writeFileSync(`${o.screenshots}/${o.browser}-${width}x${height}-${ratio}-help.png`, await tab.screenshot());
    await tab.press('Escape');
    check(tab.errors.length === 0, `${name}: errors ${tab.errors.join(' | ')}`);
    await tab.close();
  }
}
