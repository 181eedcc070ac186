// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sliders by the pointer, as the window's scroll bars go (page_test.mjs
// runs it in each browser at each ratio): a click or a tap on an end's arrow
// moves one step (0.1), on the track a page (1.0) towards it; held, the arrow
// goes on to its end and the track until the thumb reaches the pointer; the
// thumb drags. After a change by the keyboard the live region gives the new
// angles.

// The points of a slider to press, in CSS pixels, from its box: the slider
// is 17 of its pixels high, with an arrow of 14 at each end and a thumb of
// 24 between them (web/page.css).
async function sliderPoints(tab, id) {
  return tab.evaluate((which) => {
    const r = document.getElementById(which).getBoundingClientRect();
    const unit = r.height / 17;
    const y = r.y + r.height / 2;
    const travel = r.width - (2 * 14 + 24) * unit;
    // The middle of the thumb at an index.
    const thumb = (index) => r.x + (14 + 12) * unit + ((index - 1) / 1.5) * travel;
    return {
      left: [r.x + 7 * unit, y],
      right: [r.right - 7 * unit, y],
      trackLeft: [r.x + 16 * unit, y],
      trackRight: [r.right - 16 * unit, y],
      thumbs: [1, 1.5, 2, 2.5].map((index) => [thumb(index), y]),
    };
  }, id);
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The texts a label reads, every one in turn, from the moment it is
// watched: a held press moves it on by 50 ms steps, past any one text
// before a slow driver's next command reaches the page (under load, more
// than the half second between the first two steps), so the label is
// watched from before the press. The waits look from node, a short look at
// a time, so that none outlasts the driver's bound on a script (WebKit's is
// 30 s).
async function watchLabel(tab, id) {
  await tab.evaluate((which) => {
    const label = document.getElementById(which);
    window.refractionLabelWatch?.disconnect();
    const before = [];
    const observer = new MutationObserver((records) => {
      before.push(...records.map((r) => r.oldValue).filter((t) => t !== null));
    });
    observer.observe(label, { characterData: true, characterDataOldValue: true, subtree: true });
    window.refractionLabelWatch = observer;
    window.refractionLabelReadings = () => {
      before.push(...observer.takeRecords().map((r) => r.oldValue).filter((t) => t !== null));
      return [...before, label.textContent];
    };
  }, id);
  const readings = () => tab.evaluate(() => window.refractionLabelReadings());
  return {
    readings,
    // Once the label has read `text`, or half a minute has passed.
    async until(text) {
      for (const end = Date.now() + 30000; ;) {
        if ((await readings()).includes(text) || Date.now() >= end) return;
        await pause(20);
      }
    },
  };
}

// The label's texts from an index to another, in tenths, a step at a time.
const texts = (n, from, to) => Array.from({ length: Math.abs(to - from) + 1 },
  (_, i) => `${n} = ${((from + Math.sign(to - from) * i) / 10).toFixed(1)}`);

export async function sliderScenario(h, browser, ratio) {
  const { o, check } = h;
  const name = `${o.browser} at ratio ${ratio}, sliders`;
  const tab = await browser.open(ratio);
  const state = h.newState();
  const step = async (what) => h.checkState(tab, state, `${name}, ${what}`);
  const n1 = await sliderPoints(tab, 'n1scroll');
  const n2 = await sliderPoints(tab, 'n2scroll');
  const click = async ([x, y]) => {
    await tab.move(x, y);
    await tab.down();
    await tab.up();
  };
  const tap = async ([x, y]) => {
    await tab.touch('start', x, y);
    await tab.touch('end');
  };

  // Clicks and taps, from 1.0: each press one step or one page.
  Object.assign(state, { moved1: true, source: [0, 0] });
  // (WebKit's driver has no touch: webkit.mjs.)
  for (const [press, how] of tab.touch ? [[click, 'a click'], [tap, 'a tap']] : [[click, 'a click']]) {
    for (const [point, where, to] of [['right', 'the right arrow', 11], ['left', 'the left arrow', 10],
      ['left', 'the left arrow at the start', 10], ['trackRight', 'the track near its right end', 20],
      ['trackRight', 'the track again', 25], ['right', 'the right arrow at the end', 25],
      ['trackLeft', 'the track near its left end', 15], ['trackLeft', 'the track again', 10]]) {
      await press(n1[point]);
      state.n1 = to;
      await step(`${how} on ${where}`);
    }
  }
  const focused = await tab.evaluate(h.readPage);
  check(focused.focus === 'n1scroll', `${name}: a press on a slider gives it the focus, not "${focused.focus}"`);

  // The thumb drags, to the end and back to the middle.
  await tab.move(...n1.thumbs[0]);
  await tab.down();
  await tab.move(...n1.thumbs[3]);
  state.n1 = 25;
  await step('the thumb dragged to the end');
  await tab.move(...n1.thumbs[1]);
  await tab.up();
  state.n1 = 15;
  await step('the thumb dragged back to 1.5');

  // Held: the label reads the steps in turn, each once, from before the
  // press (`from`), on to `to` at least, and no other text.
  const held = async (watch, what, path, to) => {
    const read = await watch.readings();
    check(read.length > path.indexOf(to) && read.every((t, i) => t === path[i]),
      `${name}: ${what} reads ${read.join(', ')}, not ${path.slice(0, Math.max(read.length, path.indexOf(to) + 1)).join(', ')}`);
  };
  // Held on an arrow: on step by step, until let go.
  await tab.move(...n1.right);
  let watch = await watchLabel(tab, 'etiqn1');
  await tab.down();
  await watch.until('n1 = 1.8');
  await tab.up();
  await held(watch, 'the right arrow held', texts('n1', 15, 25), 'n1 = 1.8');
  state.n1 = Math.round(Number((await tab.evaluate(h.readPage)).n1value) * 10);
  check(state.n1 >= 18, `${name}: the right arrow held goes on to ${state.n1 / 10}`);
  await step('the right arrow held');
  // Held on the track beyond the thumb: a page, then on to the end.
  await tab.press('Home');
  await tab.move(...n1.trackRight);
  watch = await watchLabel(tab, 'etiqn1');
  await tab.down();
  await watch.until('n1 = 2.5');
  await tab.up();
  await held(watch, 'the track held beyond the thumb', ['n1 = 1.0', 'n1 = 2.0', 'n1 = 2.5'], 'n1 = 2.5');
  state.n1 = 25;
  await step('the track held beyond the thumb');
  // Held on the track where the thumb comes after one page: it stops there.
  await tab.press('Home');
  await tab.move(...n1.thumbs[2]);
  watch = await watchLabel(tab, 'etiqn1');
  await tab.down();
  await watch.until('n1 = 2.0');
  await pause(1000);
  await tab.up();
  await held(watch, 'the track held until the thumb reaches the pointer', ['n1 = 1.0', 'n1 = 2.0'], 'n1 = 2.0');
  state.n1 = 20;
  await step('the track held until the thumb reaches the pointer');
  // A finger held on the lower slider's left arrow.
  if (tab.touch) {
    watch = await watchLabel(tab, 'etiqn2');
    await tab.touch('start', ...n2.left);
    await watch.until('n2 = 1.2');
    await tab.touch('end');
    await held(watch, 'a finger held on the left arrow', texts('n2', 15, 10), 'n2 = 1.2');
    state.n2 = Math.round(Number((await tab.evaluate(h.readPage)).n2value) * 10);
    state.moved2 = true;
    check(state.n2 <= 12, `${name}: a finger held on the left arrow goes down to ${state.n2 / 10}`);
    await step('a finger held on the left arrow');
  }

  // By the keyboard after the source was placed: the live region gives the
  // new angles, not the last drag's.
  const box = await h.pictureBox(tab);
  await tab.move(...h.at(box, 100, 50));
  await tab.down();
  await tab.up();
  state.source = [100, 50];
  await step('a click on the picture');
  await click(n1.right);
  state.n1 += 1;
  await tab.press('ArrowRight');
  state.n1 += 1;
  const keyed = await step('a key on the slider');
  check(keyed.annonce === h.spoken(keyed), `${name}: after the key the live region says "${keyed.annonce}", not "${h.spoken(keyed)}"`);
  check(tab.errors.length === 0, `${name}: errors ${tab.errors.join(' | ')}`);
  await tab.close();
}
