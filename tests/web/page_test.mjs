// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// node page_test.mjs --browser chromium|firefox|webkit --page refraction.html
//   --expected expected_page --link-source demonstration/layout.h --screenshots DIR
//
// Opens the page from file:// in Debian's Chromium (through playwright-core)
// or Firefox ESR (through puppeteer-core over WebDriver BiDi), neither of
// which downloads a browser, at device pixel ratios 1, 1.25 (Windows' 125 %),
// 1.5, 1.75, 2 and 2.25, or in WebKitGTK's MiniBrowser over WebDriver at 1, 2
// and 3 (webkit.mjs says what WebDriver cannot drive there, and why). Drives it
// with real mouse, touch, key and wheel input; after every step reads the
// canvas back and compares it, pixel for pixel, and the texts, with what the
// scene draws for the same state (expected_page); checks that the picture's
// pixels are whole blocks of device pixels on screen, the accessibility
// tree (Chromium), the link and the licence, and that the browser made no
// request but the page itself. Screenshots go to DIR.
//
// Exits 77 when the browser, node's modules or the page are missing, unless
// REFRACTION_NO_SKIP=1, where that is a failure.

import { spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { pathToFileURL } from 'node:url';

import { classroomScenario, screenshotsScenario } from './classroom_scenario.mjs';
import { decodePng } from './png.mjs';
import { MINIBROWSER, webkit, webkitMissing } from './webkit.mjs';
import { screenScenario, smallScreensScenario } from './screen_scenario.mjs';
import { sliderScenario } from './slider_scenario.mjs';
import { startScenario } from './start_scenario.mjs';
import { skipper } from './skip.mjs';

const WIDTH = 450;
const HEIGHT = 400;
const RATIOS = [1, 1.25, 1.5, 1.75, 2, 2.25];
const VIEWPORT = { width: 1300, height: 820 };

function options(argv) {
  const found = {};
  for (let i = 0; i < argv.length; i += 2) {
    found[argv[i].replace(/^--/, '')] = argv[i + 1];
  }
  for (const name of ['browser', 'page', 'expected', 'link-source', 'screenshots']) {
    if (!found[name]) {
      console.error(`page_test: --${name} is missing`);
      process.exit(2);
    }
  }
  return found;
}
const o = options(process.argv.slice(2));

const skip = skipper('page_test');

const executables = { chromium: '/usr/bin/chromium', firefox: '/usr/bin/firefox-esr', webkit: MINIBROWSER };
const executable = executables[o.browser];
if (!executable) {
  console.error(`page_test: no browser named ${o.browser}`);
  process.exit(2);
}
if (o.browser === 'webkit') {
  const missing = webkitMissing();
  if (missing) skip(missing);
} else if (!existsSync(executable)) {
  skip(`${executable} is not installed (Debian package ${o.browser === 'firefox' ? 'firefox-esr' : 'chromium'})`);
}
if (!existsSync(o.page)) {
  skip(`the page ${o.page} is not built (the web preset needs clang-19, lld-19 and the wasm32 libraries)`);
}
let client;
try {
  // WebKit takes plain WebDriver, over node's fetch.
  client = o.browser === 'chromium' ? await import('playwright-core')
    : o.browser === 'firefox' ? await import('puppeteer-core') : null;
} catch (error) {
  skip(`node's modules of tests/web are not installed (npm ci there): ${error.message}`);
}
mkdirSync(o.screenshots, { recursive: true });
const url = pathToFileURL(o.page).href;

// ---- What the page should show: expected_page, one state a line ----

const expectedTool = spawn(o.expected, [], { stdio: ['pipe', 'pipe', 'inherit'] });
const expectedLines = createInterface({ input: expectedTool.stdout })[Symbol.asyncIterator]();
const expectedCache = new Map();
async function expected(state) {
  const key = state.source ? `${state.n1} ${state.n2} ${state.source[0]} ${state.source[1]}`
    : `${state.n1} ${state.n2}`;
  if (!expectedCache.has(key)) {
    expectedTool.stdin.write(`${key}\n`);
    const { value, done } = await expectedLines.next();
    if (done) {
      throw new Error('expected_page ended early');
    }
    const frame = JSON.parse(value);
    frame.rgba = Buffer.from(frame.rgba, 'base64');
    expectedCache.set(key, frame);
  }
  return expectedCache.get(key);
}

// ---- The two browsers behind one interface ----

async function chromium() {
  const browser = await client.chromium.launch({ executablePath: executable, args: ['--no-sandbox'] });
  return {
    farOutside: true,
    menuKey: 'ContextMenu',
    drivesPage: true, // a tab's page is Playwright's own
    // `setup`: { javaScript: false } for a browser that runs none, `init`
    // a script run before the page's own in each of its documents.
    async open(ratio, viewport = VIEWPORT, address = url, setup = {}) {
      // The browser's language French, whatever the machine's: the page
      // follows it.
      const context = await browser.newContext({
        viewport, deviceScaleFactor: ratio, hasTouch: true, acceptDownloads: true, javaScriptEnabled: setup.javaScript !== false,
        locale: 'fr-FR',
      });
      if (setup.init) await context.addInitScript(setup.init);
      await context.grantPermissions(['clipboard-read', 'clipboard-write']);
      const page = await context.newPage();
      const cdp = await context.newCDPSession(page);
      const tab = record(page);
      await page.goto(address);
      return Object.assign(tab, {
        // For what only Chromium is driven to: print, forced colours, frames.
        page,
        evaluate: (fn, arg) => page.evaluate(fn, arg),
        front: () => page.bringToFront(),
        move: (x, y) => page.mouse.move(x, y),
        down: (button = 'left') => page.mouse.down({ button }),
        up: (button = 'left') => page.mouse.up({ button }),
        doubleClick: (x, y) => page.mouse.dblclick(x, y),
        // The browser may acknowledge a touch before the page has handled
        // it: two frames later it has.
        async touch(type, x, y) {
          await cdp.send('Input.dispatchTouchEvent', {
            type: { start: 'touchStart', move: 'touchMove', end: 'touchEnd' }[type],
            touchPoints: type === 'end' ? [] : [{ x, y }],
          });
          await page.evaluate(() => new Promise((resolve) => {
            requestAnimationFrame(() => requestAnimationFrame(resolve));
          }));
        },
        press: (keys) => page.keyboard.press(keys),
        wheel: (deltaY) => page.mouse.wheel(0, deltaY),
        resize: (size) => page.setViewportSize(size),
        screenshot: () => page.screenshot(),
        accessibility: async () => (await cdp.send('Accessibility.getFullAXTree')).nodes,
        viewport,
        // The file a download started by `action` writes, and its name.
        async download(action) {
          const [download] = await Promise.all([page.waitForEvent('download', { timeout: 10000 }), action()]);
          return { name: download.suggestedFilename(), bytes: readFileSync(await download.path()) };
        },
        // The PNG on the clipboard, as base64.
        clipboardPng: () => page.evaluate(async () => {
          const items = await navigator.clipboard.read();
          const item = items.find((i) => i.types.includes('image/png'));
          if (!item) return null;
          const bytes = new Uint8Array(await (await item.getType('image/png')).arrayBuffer());
          let binary = '';
          for (let i = 0; i < bytes.length; i += 0x8000) {
            binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
          }
          return btoa(binary);
        }),
        // The clipboard's types and its text, if any.
        clipboard: () => page.evaluate(async () => {
          const items = await navigator.clipboard.read();
          const types = items.flatMap((i) => i.types);
          const item = items.find((i) => i.types.includes('text/plain'));
          return { types, text: item ? await (await item.getType('text/plain')).text() : null };
        }),
        setClipboardText: (text) => page.evaluate((t) => navigator.clipboard.writeText(t), text),
        close: () => context.close(),
      });
    },
    close: () => browser.close(),
  };
}

async function firefox() {
  // Downloads go to a folder of the test's own, without asking and without
  // the downloads panel, which would take the window's focus (and Firefox
  // refuses full screen to a window without it); WebDriver BiDi's clicks do
  // not count as the user's for full screen, which takes the headless
  // screen's size: a 1080p projector's.
  const downloads = mkdtempSync(join(tmpdir(), 'refraction-downloads-'));
  const browser = await client.default.launch({
    browser: 'firefox', executablePath: executable, headless: true, protocol: 'webDriverBiDi',
    env: { ...process.env, MOZ_HEADLESS_WIDTH: '1920', MOZ_HEADLESS_HEIGHT: '1080' },
    extraPrefsFirefox: {
      // The browser's languages French, whatever the machine's: the page
      // follows them.
      'intl.accept_languages': 'fr-FR, fr',
      'browser.download.dir': downloads,
      'browser.download.folderList': 2,
      'browser.download.useDownloadDir': true,
      'browser.download.always_ask_before_handling_new_types': false,
      'browser.download.alwaysOpenPanel': false,
      'full-screen-api.allow-trusted-requests-only': false,
      'full-screen-api.transition-duration.enter': '0 0',
      'full-screen-api.transition-duration.leave': '0 0',
    },
  });
  return {
    farOutside: false, // WebDriver keeps the pointer within the viewport
    wholePointer: true, // and takes it at whole CSS pixels
    menuKey: 'Shift+F10', // BiDi has no Menu key
    async open(ratio, viewport = VIEWPORT) {
      const page = await browser.newPage();
      try {
        await page.setViewport({ ...viewport, deviceScaleFactor: ratio });
      } catch (error) {
        // Firefox ESR 140 sets the viewport and the ratio but knows no
        // screen orientation override, which puppeteer sends with them.
        if (!/setScreenOrientationOverride|unknown command/.test(String(error.message))) throw error;
      }
      const tab = record(page);
      await page.goto(url);
      const shown = await page.evaluate(() => [window.devicePixelRatio, window.innerWidth]);
      check(shown[0] === ratio && shown[1] === viewport.width,
        `firefox at ratio ${ratio}: the page has the ratio ${shown[0]} and the width ${shown[1]}`);
      return Object.assign(tab, {
        evaluate: (fn, arg) => page.evaluate(fn, arg),
        front: () => page.bringToFront(),
        move: (x, y) => page.mouse.move(x, y),
        down: (button = 'left') => page.mouse.down({ button }),
        up: (button = 'left') => page.mouse.up({ button }),
        doubleClick: (x, y) => page.mouse.click(x, y, { count: 2 }),
        touch: (type, x, y) => (type === 'start' ? page.touchscreen.touchStart(x, y)
          : type === 'move' ? page.touchscreen.touchMove(x, y) : page.touchscreen.touchEnd()),
        async press(keys) {
          const parts = keys.split('+');
          const key = parts.pop();
          for (const modifier of parts) await page.keyboard.down(modifier);
          await page.keyboard.press(key);
          for (const modifier of parts.reverse()) await page.keyboard.up(modifier);
        },
        wheel: (deltaY) => page.mouse.wheel({ deltaY }),
        resize: async (size) => {
          try {
            await page.setViewport({ ...size, deviceScaleFactor: ratio });
          } catch (error) {
            if (!/setScreenOrientationOverride|unknown command/.test(String(error.message))) throw error;
          }
        },
        screenshot: () => page.screenshot(),
        accessibility: null,
        viewport,
        async download(action) {
          for (const name of readdirSync(downloads)) rmSync(join(downloads, name));
          await action();
          for (let wait = 0; wait < 100; ++wait) {
            const names = readdirSync(downloads);
            if (names.length > 0 && !names.some((n) => n.endsWith('.part'))) {
              // Written whole once the part file is renamed.
              return { name: names[0], bytes: readFileSync(join(downloads, names[0])) };
            }
            await new Promise((resolve) => setTimeout(resolve, 100));
          }
          throw new Error(`no download in ${downloads}: ${readdirSync(downloads).join(' ')}`);
        },
        // Headless Firefox's clipboard keeps no image to read back.
        clipboardPng: null,
        clipboard: null,
        close: () => page.close(),
      });
    },
    async close() {
      await browser.close();
      rmSync(downloads, { recursive: true, force: true });
    },
  };
}

// The requests a tab makes and the errors it reports.
function record(page) {
  const tab = { requests: [], errors: [], warnings: [] };
  page.on('request', (request) => tab.requests.push(request.url()));
  page.on('console', (message) => {
    if (message.type() === 'error') tab.errors.push(message.text());
    else if (message.type() === 'warn' || message.type() === 'warning') tab.warnings.push(message.text());
  });
  page.on('pageerror', (error) => tab.errors.push(String(error.message ?? error)));
  return tab;
}

// ---- Checks ----

let passed = 0;
const failures = [];
function check(condition, what) {
  if (condition) {
    passed += 1;
  } else {
    failures.push(what);
    console.log(`FAIL ${what}`);
  }
}

// What the page shows, read back.
function readPage() {
  const $ = (id) => document.getElementById(id);
  const pic = $('pic');
  const data = pic.getContext('2d').getImageData(0, 0, pic.width, pic.height).data;
  let binary = '';
  for (let i = 0; i < data.length; i += 0x8000) {
    binary += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
  }
  return {
    rgba: btoa(binary),
    n1: $('etiqn1').textContent,
    n2: $('etiqn2').textContent,
    incidence: $('etiqi').textContent,
    refraction: $('etiqr').textContent,
    notice: !$('etiqreflex').hidden,
    n1value: $('n1scroll').value,
    n2value: $('n2scroll').value,
    focus: document.activeElement?.id ?? '',
    annonce: $('annonce').textContent,
  };
}

function firstDifference(actual, wanted) {
  for (let i = 0; i < wanted.length; i += 4) {
    if (actual.readUInt32BE(i) !== wanted.readUInt32BE(i)) {
      const pixel = i / 4;
      return `pixel (${pixel % WIDTH}, ${Math.floor(pixel / WIDTH)}) is ${actual.readUInt32BE(i).toString(16)}, not ${wanted.readUInt32BE(i).toString(16)}`;
    }
  }
  return null;
}

// What the live region says once a move has ended.
function spoken(shown) {
  return [shown.incidence, shown.refraction].concat(shown.notice ? ['Réflexion totale'] : []).join(', ');
}

// The state the test has driven the page to, and what follows from it.
function newState() {
  return { n1: 10, n2: 15, moved1: false, moved2: false, source: null };
}

async function checkState(tab, state, where) {
  const shown = await tab.evaluate(readPage);
  const frame = await expected(state);
  const difference = firstDifference(Buffer.from(shown.rgba, 'base64'), frame.rgba);
  check(difference === null, `${where}: picture: ${difference}`);
  check(shown.n1 === (state.moved1 ? frame.n1 : 'n1 = 1'), `${where}: upper label "${shown.n1}"`);
  check(shown.n2 === (state.moved2 ? frame.n2 : 'n2 = 1.5'), `${where}: lower label "${shown.n2}"`);
  check(shown.incidence === frame.incidence, `${where}: incidence "${shown.incidence}", not "${frame.incidence}"`);
  check(shown.refraction === frame.refraction, `${where}: refraction "${shown.refraction}", not "${frame.refraction}"`);
  check(shown.notice === frame.notice, `${where}: notice ${shown.notice}`);
  check(Math.round(Number(shown.n1value) * 10) === state.n1 && Math.round(Number(shown.n2value) * 10) === state.n2,
    `${where}: slider values ${shown.n1value}, ${shown.n2value}`);
  return shown;
}

// The picture's box on the page, in CSS pixels, and the CSS point in the
// middle of a picture pixel (a whole CSS pixel within it where the driver
// takes whole ones).
async function pictureBox(tab) {
  return tab.evaluate(() => {
    const r = document.getElementById('pic').getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height, ratio: window.devicePixelRatio };
  });
}
let wholePointer = false;
function at(box, px, py) {
  const within = (start, size, pixel) => {
    const low = start + pixel * size;
    const middle = low + size / 2;
    if (!wholePointer) return middle;
    const whole = Math.ceil(low - 1e-6);
    if (whole >= low + size - 1e-6) throw new Error(`no whole CSS pixel within picture pixel ${pixel}`);
    return whole;
  };
  return [within(box.x, box.width / WIDTH, px), within(box.y, box.height / HEIGHT, py)];
}

// The device pixels of the picture on screen: each picture pixel a block of
// whole device pixels, exactly its colour.
async function checkBlocks(tab, state, where, file) {
  const box = await pictureBox(tab);
  // The notice, when shown, lies over the picture.
  const notice = await tab.evaluate(() => {
    const element = document.getElementById('etiqreflex');
    const r = element.getBoundingClientRect();
    return element.hidden ? null : [r.left, r.top, r.right, r.bottom];
  });
  const shot = await tab.screenshot();
  writeFileSync(file, shot);
  const image = decodePng(shot);
  const frame = await expected(state);
  // Device pixels per CSS pixel of the screenshot (full screen may have
  // changed the viewport).
  // A window whose device width is no whole number (412 CSS pixels at
  // 2.625) gives a screenshot of the next whole one: the ratio stands.
  const shotScale = image.width / await tab.evaluate(() => window.innerWidth);
  const scale = Math.abs(shotScale - box.ratio) < 0.01 ? box.ratio : shotScale;
  const left = box.x * scale;
  const top = box.y * scale;
  const block = box.width * scale / WIDTH;
  // Firefox keeps lengths in sixtieths of a CSS pixel: at 1.75, say, a box
  // painted on a device pixel reads back within half of one of them (the
  // screenshot below is exact).
  const slack = o.browser === 'firefox' && !Number.isInteger(scale * 2) ? scale / 120 : 1e-3;
  check(Math.abs(block - Math.round(block)) < slack && Math.abs(left - Math.round(left)) < slack
    && Math.abs(top - Math.round(top)) < slack,
  `${where}: the picture at (${left}, ${top}) device pixels, ${block} a picture pixel`);
  let bad = null;
  const b = Math.round(block);
  // The layout is never smaller than the largest whole factor at which it
  // fits the window in CSS pixels: each of its pixels is that many CSS
  // pixels rounded up to whole device pixels, or, where that does not fit,
  // the most that does. (Rounded to the nearest, 1.25 and 2.25 would show
  // it at 80 % and 89 %.)
  const room = await tab.evaluate(() => {
    const footer = document.getElementById('licence');
    const shown = footer.getClientRects().length > 0;
    return {
      width: window.innerWidth,
      height: window.innerHeight - (shown ? footer.offsetHeight : 0),
      small: document.documentElement.classList.contains('petit'),
    };
  });
  const factor = Math.floor(Math.min(room.width / 677, room.height / 419));
  const fits = (k) => k * 677 <= room.width * scale + 1e-6 && k * 419 <= room.height * scale + 1e-6;
  // (The layout of phones and small windows has a rule of its own,
  // screen_scenario.mjs.)
  if (factor >= 1 && !room.small) {
    check(fits(b) && (b >= factor * scale - 1e-6 || !fits(b + 1)),
      `${where}: ${b} device pixels a layout pixel in a window of ${room.width} x ${room.height} CSS pixels at ${scale}, where the layout fits ${factor} times`);
  }
  const covered = (x, y) => notice !== null
    && x >= Math.floor(notice[0] * scale) - left && x < Math.ceil(notice[2] * scale) - left
    && y >= Math.floor(notice[1] * scale) - top && y < Math.ceil(notice[3] * scale) - top;
  // The picture's pixels within the window (on a small screen the page
  // scrolls to the rest of it).
  const rows = Math.min(HEIGHT * b, image.height - Math.round(top));
  const columns = Math.min(WIDTH * b, image.width - Math.round(left));
  for (let y = 0; y < rows && bad === null; ++y) {
    for (let x = 0; x < columns; ++x) {
      if (covered(x, y)) continue;
      const device = ((Math.round(top) + y) * image.width + Math.round(left) + x) * 4;
      const pixel = (Math.floor(y / b) * WIDTH + Math.floor(x / b)) * 4;
      if (image.rgba.readUInt32BE(device) !== frame.rgba.readUInt32BE(pixel)) {
        bad = `device pixel (${x}, ${y}) of the picture is ${image.rgba.readUInt32BE(device).toString(16)}, not ${frame.rgba.readUInt32BE(pixel).toString(16)}`;
        break;
      }
    }
  }
  check(bad === null, `${where}: on screen: ${bad}`);
}

// ---- The scenarios ----

// A fresh page's focus, once it has been rendered: the slider's autofocus
// takes effect at the page's first rendering, which a key sent at once
// would race.
function firstFocus(tab) {
  return tab.evaluate(() => new Promise((resolve) => {
    requestAnimationFrame(() => requestAnimationFrame(() => resolve(document.activeElement?.id ?? '')));
  }));
}

// The pointer, the sliders and the wheel, from a fresh page.
async function pointerScenario(browser, tab, ratio) {
  const name = `${o.browser} at ratio ${ratio}`;
  const state = newState();
  const box = await pictureBox(tab);
  const step = async (what) => checkState(tab, state, `${name}, ${what}`);

  await firstFocus(tab);
  const start = await step('at start');
  check(start.focus === 'n1scroll', `${name}: the focus starts on n1scroll, not "${start.focus}"`);

  // A slider before any press: the ray from the picture's corner.
  await tab.press('ArrowRight');
  Object.assign(state, { n1: 11, moved1: true, source: [0, 0] });
  await step('n1 up one step before any press');
  await tab.press('ArrowLeft');
  state.n1 = 10;
  await step('n1 back');

  // Press and drag with the mouse.
  const press = async (px, py) => {
    await tab.move(...at(box, px, py));
    await tab.down();
    state.source = [px, py];
  };
  const drag = async (px, py, what) => {
    await tab.move(...at(box, px, py));
    state.source = [px, py];
    return step(what ?? `drag to (${px}, ${py})`);
  };
  await press(100, 50);
  const first = await step('press at (100, 50)');
  check(first.incidence === 'Incidence: 39.8 °' && first.refraction === 'Réfraction: 25.3 °',
    `${name}: the readouts of (100, 50): "${first.incidence}", "${first.refraction}"`);
  await checkBlocks(tab, state, `${name}, (100, 50)`, `${o.screenshots}/${o.browser}-${ratio}-press.png`);
  await drag(314, 300, 'still refracted at (314, 300)');
  const reflected = await drag(315, 300, 'reflected at (315, 300)');
  check(reflected.notice, `${name}: the notice at (315, 300)`);
  if (tab.accessibility) {
    const nodes = await tab.accessibility();
    const text = (n) => n.name?.value;
    check(nodes.some((n) => !n.ignored && n.role?.value === 'StaticText' && text(n) === 'Réflexion totale'),
      `${name}: the shown notice in the accessible tree`);
    check(nodes.some((n) => !n.ignored && n.role?.value === 'StaticText' && text(n) === reflected.incidence),
      `${name}: the incidence readout "${reflected.incidence}" in the accessible tree`);
    // Named "n1" whatever its label says, the label's text beside it.
    const slider = nodes.find((n) => n.role?.value === 'slider' && text(n) === 'n1');
    check(slider && Number(slider.value?.value) === 1, `${name}: the upper slider, relabelled, in the accessible tree`);
    check(nodes.some((n) => !n.ignored && n.role?.value === 'StaticText' && text(n) === 'n1 = 1.0'),
      `${name}: the upper slider's new label in the accessible tree`);
  }
  await drag(400, 300);
  await checkBlocks(tab, state, `${name}, (400, 300)`, `${o.screenshots}/${o.browser}-${ratio}-reflected.png`);
  await drag(449, 399, 'the last pixel');
  await drag(0, 0, 'the first pixel');

  // Far outside the picture: the drag goes on.
  const far = browser.farOutside
    ? [[-20000, 15000], [90000, -40000], [-1, 450]]
    : [[Math.ceil((2 - box.x) * WIDTH / box.width), Math.ceil((2 - box.y) * HEIGHT / box.height)],
      [Math.floor((VIEWPORT.width - 3 - box.x) * WIDTH / box.width), 450]];
  for (const [px, py] of far) {
    await drag(px, py, `drag outside, to (${px}, ${py})`);
  }
  // The sliders moved during the drag: the focused one takes its keys.
  await tab.press('PageDown');
  Object.assign(state, { n1: 20 });
  await step('n1 ten steps on during the drag');
  await drag(60, 80, 'drag on after the slider moved');
  await tab.up();
  await new Promise((resolve) => setTimeout(resolve, 50));
  const ended = await tab.evaluate(readPage);
  check(ended.annonce === spoken(ended),
    `${name}: after the drag the live region says "${ended.annonce}"`);

  // No button, or another button: nothing changes.
  await tab.move(...at(box, 200, 300));
  await step('a move without a button');
  await tab.move(...at(box, 300, 320));
  await tab.down('right');
  await tab.move(...at(box, 310, 330));
  await tab.up('right');
  await step('the right button');
  // It opened the picture's menu, which Esc closes, the focus back on the slider.
  const menuOpen = await tab.evaluate(() => !document.getElementById('menu').hidden);
  check(menuOpen, `${name}: the right button opens the picture's menu`);
  await tab.press('Escape');
  const menuClosed = await tab.evaluate(readPage);
  check(menuClosed.focus === 'n1scroll', `${name}: Esc closes the menu, the focus back on "${menuClosed.focus}"`);

  // The keys of the sliders: End, Tab to the other slider, the wheel.
  await tab.press('End');
  state.n1 = 25;
  await step('n1 to its end');
  await tab.press('Tab');
  await tab.press('End');
  Object.assign(state, { n2: 25, moved2: true });
  await step('equal indices 2.5');
  await tab.press('ArrowDown');
  await step('n2 held at its end');
  const slider = await tab.evaluate(() => {
    const r = document.getElementById('n2scroll').getBoundingClientRect();
    return [r.x + r.width / 2, r.y + r.height / 2];
  });
  await tab.move(...slider);
  await tab.wheel(100);
  state.n2 = 24;
  await step('a wheel notch towards the user on n2');
  await tab.wheel(100);
  state.n2 = 23;
  await step('another notch');
  await tab.wheel(-100);
  state.n2 = 24;
  await step('a notch away from the user');
  await tab.press('PageUp');
  state.n2 = 14;
  await step('n2 ten steps back');
  await tab.press('Shift+Tab');
  await tab.press('Home');
  state.n1 = 10;
  await step('n1 home');
  await tab.press('ArrowUp');
  await step('n1 held at its start');

  // The axes and the point of incidence.
  for (const [px, py, what] of [[225, 100, 'on the normal'], [100, 200, 'on the boundary'],
    [225, 200, 'at the point of incidence'], [100, 200, 'on the boundary again']]) {
    await press(px, py);
    await tab.up();
    const clicked = await step(`a click ${what}`);
    // There the readouts keep their bare captions, and the live region says
    // there is no angle rather than reading them out.
    const spokenThere = px === 225 && py === 200
      ? 'Source au point d’incidence : pas d’angle à mesurer' : spoken(clicked);
    check(clicked.annonce === spokenThere, `${name}: after a click ${what} the live region says "${clicked.annonce}"`);
  }
  // The notice takes a press over its text; the source stays.
  await tab.move(...at(box, 355, 163));
  await tab.down();
  await tab.up();
  await step('a press on the notice');

  // A finger: a touch drag, beyond the picture too (not in WebKit, whose
  // WebDriver has no touch: webkit.mjs).
  if (!tab.touch) return;
  await tab.touch('start', ...at(box, 300, 100));
  state.source = [300, 100];
  await step('a touch at (300, 100)');
  await tab.touch('move', ...at(box, 350, 350));
  state.source = [350, 350];
  await step('a touch drag to (350, 350)');
  // Touch points stay within the viewport in both browsers.
  const [fx, fy] = [Math.ceil((2 - box.x) * WIDTH / box.width), Math.ceil((2 - box.y) * HEIGHT / box.height)];
  await tab.touch('move', ...at(box, fx, fy));
  state.source = [fx, fy];
  await step(`a touch drag outside, to (${fx}, ${fy})`);
  await tab.touch('end');
  await step('the finger lifted');
  await checkBlocks(tab, state, `${name}, touch`, `${o.screenshots}/${o.browser}-${ratio}-touch.png`);
}

// The arrow keys on the picture, from a fresh page.
async function keyScenario(browser, tab, ratio) {
  const name = `${o.browser} at ratio ${ratio}, keys on the picture`;
  const state = newState();
  const step = async (what) => checkState(tab, state, `${name}, ${what}`);
  const focus = await firstFocus(tab);
  check(focus === 'n1scroll', `${name}: the focus starts on n1scroll, not "${focus}"`);
  // A slider first: the ray from the corner, which places no source.
  await tab.press('ArrowRight');
  Object.assign(state, { n1: 11, moved1: true, source: [0, 0] });
  await step('n1 up one step');
  await tab.press('Shift+Tab');
  const focused = await tab.evaluate(readPage);
  check(focused.focus === 'pic', `${name}: Shift+Tab from n1scroll reaches the picture, not "${focused.focus}"`);
  await tab.press('ArrowRight');
  state.source = [112, 100];
  await step('the first arrow places the source');
  await tab.press('ArrowRight');
  state.source = [113, 100];
  await step('one pixel right');
  await tab.press('Shift+ArrowDown');
  state.source = [113, 110];
  await step('ten pixels down');
  await tab.press('Shift+ArrowLeft');
  state.source = [103, 110];
  const moved = await step('ten pixels left');
  check(moved.annonce === spoken(moved),
    `${name}: the live region after the key says "${moved.annonce}"`);
  // Dragged out of the picture, the source comes back to its edge by key.
  const box = await pictureBox(tab);
  const outside = browser.farOutside ? -5000 : Math.ceil((2 - box.x) * WIDTH / box.width);
  await tab.move(...at(box, 5, 300));
  await tab.down();
  await tab.move(...at(box, outside, 300));
  await tab.up();
  state.source = [outside, 300];
  const still = await step(`dragged out to (${outside}, 300)`);
  check(still.focus === 'pic', `${name}: the drag leaves the focus on the picture, not "${still.focus}"`);
  await tab.press('ArrowUp');
  state.source = [0, 299];
  await step('an arrow brings it back to the edge');
  await tab.press('Shift+ArrowLeft');
  await step('and holds it there');
  // Near the last row, ten rows down stop on it.
  await tab.move(...at(box, 5, 395));
  await tab.down();
  await tab.up();
  await tab.press('Shift+ArrowDown');
  state.source = [5, 399];
  await step('held on the bottom row');
}

// What does not change with the state: language, link, licence, the
// accessible tree, the layout's size.
async function checkPage(tab, ratio, linkAddress) {
  const name = `${o.browser} at ratio ${ratio}`;
  const page = await tab.evaluate(() => {
    const logo = document.getElementById('Image1');
    const img = logo.querySelector('img');
    return {
      lang: document.documentElement.lang,
      languages: [...navigator.languages],
      href: logo.getAttribute('href'),
      target: logo.target,
      title: logo.title,
      alt: img.alt,
      licence: document.getElementById('licence').textContent,
      csp: document.querySelector('meta[http-equiv="Content-Security-Policy"]')?.content ?? '',
      labelled: [...document.querySelectorAll('input[type=range]')].map((i) => i.labels[0]?.id),
      unit: getComputedStyle(document.documentElement).getPropertyValue('--u').trim(),
    };
  });
  check(page.languages[0] === 'fr-FR', `${name}: the browser's languages ${page.languages}, French first`);
  check(page.lang === 'fr', `${name}: lang "${page.lang}"`);
  check(page.href === `http://${linkAddress}` && page.target === '_blank' && page.title === `Site du fabricant\u00a0: ${linkAddress}`
    && page.alt === 'Ouvrir le site du fabricant', `${name}: the logo's link ${JSON.stringify(page)}`);
  check(page.licence.includes('logiciel libre') && page.licence.includes('GPL-3.0-or-later'),
    `${name}: the licence line "${page.licence}"`);
  check(page.csp.startsWith("default-src 'none'"), `${name}: the page's policy "${page.csp}"`);
  check(page.labelled.join() === 'etiqn1,etiqn2', `${name}: the sliders' labels ${page.labelled}`);

  // Every control where the window has it, in layout pixels from the
  // layout's corner: left, top, and the size of those whose size is fixed.
  // The hidden notice has no box: its place is read from its style.
  const places = await tab.evaluate(() => {
    const root = getComputedStyle(document.documentElement);
    const perPixel = Number(root.getPropertyValue('--z'));
    const form = document.getElementById('form1').getBoundingClientRect();
    const ids = ['pic', 'etiqn1', 'etiqn2', 'Image1', 'Panel1', 'etiqi', 'etiqr', 'n1scroll', 'n2scroll'];
    const found = { form1: [0, 0, form.width, form.height].map((v) => Math.round(v / perPixel)) };
    for (const id of ids) {
      const r = document.getElementById(id).getBoundingClientRect();
      found[id] = [r.left - form.left, r.top - form.top, r.width, r.height].map((v) => Math.round(v / perPixel));
    }
    const notice = getComputedStyle(document.getElementById('etiqreflex'));
    const unit = parseFloat(root.getPropertyValue('--u'));
    found.etiqreflex = [parseFloat(notice.left) / unit, parseFloat(notice.top) / unit];
    return found;
  });
  const windowPlaces = {
    form1: [0, 0, 677, 419],
    pic: [8, 8, 450, 400],
    etiqn1: [520, 64],
    etiqn2: [528, 288],
    etiqreflex: [296, 160],
    Image1: [616, 360, 50, 50],
    Panel1: [488, 152, 177, 113],
    etiqi: [488 + 23, 152 + 24, 138, 17],
    etiqr: [488 + 23, 152 + 72, 138, 17],
    n1scroll: [488, 104, 177, 17],
    n2scroll: [488, 328, 177, 17],
  };
  for (const [id, wanted] of Object.entries(windowPlaces)) {
    const shown = places[id].slice(0, wanted.length);
    check(shown.join() === wanted.join(), `${name}: ${id} at ${shown}, not ${wanted} as in the window`);
  }

  if (tab.accessibility) {
    const nodes = await tab.accessibility();
    const value = (n, key) => n[key]?.value;
    const find = (role, name) => nodes.find((n) => value(n, 'role') === role && value(n, 'name') === name);
    // Named by the index, not by the label whose text changes with it.
    const n1 = find('slider', 'n1');
    const n2 = find('slider', 'n2');
    check(n1 && Number(value(n1, 'value')) === 1, `${name}: the upper slider in the accessible tree`);
    check(n2 && Number(value(n2, 'value')) === 1.5, `${name}: the lower slider in the accessible tree`);
    check(find('link', 'Ouvrir le site du fabricant'), `${name}: the logo's link in the accessible tree`);
    check(find('image', 'Schéma des deux milieux') ?? find('img', 'Schéma des deux milieux'),
      `${name}: the picture in the accessible tree`);
    check(find('StaticText', 'Incidence') && find('StaticText', 'Réfraction'),
      `${name}: the readouts in the accessible tree`);
    check(find('group', 'Angles mesurés depuis la normale'), `${name}: the readouts' panel`);
    check(!nodes.some((n) => value(n, 'name') === 'Réflexion totale' && !n.ignored),
      `${name}: the hidden notice is not in the accessible tree`);
  }
}

const linkAddress = /kMakerAddress\s*=\s*"([^"]+)"/.exec(readFileSync(o['link-source'], 'utf8'))[1];
const launch = () => ({ chromium, firefox, webkit: () => webkit({ url, check, viewport: VIEWPORT }) })[o.browser]();
let browser = await launch();
wholePointer = browser.wholePointer === true;
// What the classroom's tests (classroom_scenario.mjs) take from here.
const helpers = {
  o, check, checkState, checkBlocks, firstFocus, expected, readPage, pictureBox, at, spoken, newState, firstDifference,
  linkAddress, url, WIDTH, HEIGHT,
};
try {
  for (const ratio of browser.ratios ?? RATIOS) {
    const tab = await browser.open(ratio);
    await checkPage(tab, ratio, linkAddress);
    await pointerScenario(browser, tab, ratio);
    if (tab.accessibility) {
      const nodes = await tab.accessibility();
      const live = nodes.find((n) => n.properties?.some((p) => p.name === 'live' && p.value.value === 'polite'));
      check(live, `${o.browser} at ratio ${ratio}: a polite live region`);
    }
    const requests = tab.requests.filter((r) => !r.startsWith('data:'));
    check(requests.every((r) => r === url), `${o.browser} at ratio ${ratio}: requests ${requests.join(' ')}`);
    check(tab.errors.length === 0, `${o.browser} at ratio ${ratio}: errors ${tab.errors.join(' | ')}`);
    await tab.close();

    const keys = await browser.open(ratio);
    await keyScenario(browser, keys, ratio);
    await keys.close();

    await sliderScenario(helpers, browser, ratio);
    await screenScenario(helpers, browser, ratio);

    await classroomScenario(helpers, browser, ratio);
  }
  await smallScreensScenario(helpers, browser);
  if (browser.drivesPage === true) {
    await startScenario(helpers, browser);
  }
  // In a browser of its own: should the classroom's downloads have taken
  // the window's focus, full screen would be refused to it.
  await browser.close();
  browser = await launch();
  await screenshotsScenario(helpers, browser);
} finally {
  await browser.close();
  expectedTool.stdin.end();
}
console.log(`${passed} passed, ${failures.length} failed`);
process.exit(failures.length === 0 ? 0 : 1);
