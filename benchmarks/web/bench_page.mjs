// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// node bench_page.mjs --page refraction.html --wasm refraction.wasm --runs N
//
// The web page against its floors in Debian's headless Chromium, one run,
// and prints one line a measure, "name program floor unit" (medians), for
// scripts/bench's table:
// - load to the first picture (the page's mark after its first putImageData)
//   against a floor page of the same size whose script only puts one filled
//   picture;
// - a drag move (the time in the page's pointermove handlers, from a
//   capturing listener on the window to a bubbling one) against a floor page
//   that puts the same changed boxes, known beforehand, with no computation;
// - a slider change (a key on the slider, the same way) against a floor that
//   puts the whole picture;
// - the same first picture and drag move against fair floors: the page's own
//   markup and style, with its labels, texts and fonts (the faces built from
//   their bytes), laid out at the page's factor, and a stand-in for the core
//   that fills the picture and, for the drag, reads the picture's box, puts
//   the same boxes and makes the same changes of the readouts' texts and of
//   the notice, known beforehand;
// and the sizes of the module and of the page, plain and gzipped.

import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

const o = {};
for (let i = 2; i < process.argv.length; i += 2) o[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const runs = Number(o.runs ?? 21);
const require = createRequire(new URL('../../tests/web/package.json', import.meta.url));
const { chromium } = require('playwright-core');

const page = readFileSync(o.page);
const wasm = readFileSync(o.wasm);
// The browser gives a page its clock in steps of 100 us, with a jitter: the
// mean of many events, not their median, comes close to their time.
const mean = (values) => values.reduce((a, b) => a + b, 0) / values.length;
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

// ---- The drag: its path in picture pixels, and the boxes each move puts ----

const path = [];
for (let i = 0; i <= 200; ++i) {
  const a = (i / 200) * 2 * Math.PI;
  path.push([Math.round(225 + 180 * Math.cos(a)), Math.round(200 + 150 * Math.sin(a))]);
}
// The same core, outside the browser: the boxes of each move, and the texts
// of the readouts and the notice after it.
function movesOfPath() {
  const module = new WebAssembly.Module(wasm);
  const imports = {};
  for (const { module: from, name } of WebAssembly.Module.imports(module)) {
    (imports[from] ??= {})[name] = () => 52;
  }
  const core = new WebAssembly.Instance(module, imports).exports;
  core._initialize?.();
  const boxes = (count) => Array.from(new Int32Array(core.memory.buffer, core.refraction_boxes(), 4 * count));
  const decoder = new TextDecoder();
  const text = (which) => decoder.decode(
    new Uint8Array(core.memory.buffer, core.refraction_text(which), core.refraction_text_length(which)));
  core.refraction_place(path[0][0] + 0.5, path[0][1] + 0.5);
  return path.slice(1).map(([x, y]) => {
    core.refraction_place(x + 0.5, y + 0.5);
    return { boxes: boxes(core.refraction_box_count()), incidence: text(2), refraction: text(3),
      notice: core.refraction_notice() !== 0 };
  });
}
const moves = movesOfPath();
const boxesOfPath = () => moves.map((m) => m.boxes);

// ---- The floor pages, as large as the page ----

// The padding comes first, where the page carries its module, so that the
// floor's script too runs once the file's bytes are parsed.
function floorPage(script) {
  const head = '<!DOCTYPE html><html lang="fr"><head><meta charset="utf-8"><title>floor</title></head>'
    + '<body style="margin:0;background:#efefef"><canvas id="pic" width="450" height="400"'
    + ' style="position:fixed;left:8px;top:8px;width:450px;height:400px;image-rendering:pixelated;touch-action:none"></canvas><!--';
  const tail = `--><script>${script}</script></body></html>`;
  const padding = Math.max(0, page.length - Buffer.byteLength(head) - Buffer.byteLength(tail));
  return head + 'x'.repeat(padding) + tail;
}
const fill = `
  const pic = document.getElementById('pic');
  const context = pic.getContext('2d', { alpha: false });
  const image = new ImageData(450, 400);
  new Uint32Array(image.data.buffer).fill(0xff800000);`;
const loadFloor = floorPage(`${fill}
  context.putImageData(image, 0, 0);
  performance.mark('refraction:first-picture');`);
const dragFloor = floorPage(`${fill}
  context.putImageData(image, 0, 0);
  const boxes = ${JSON.stringify(boxesOfPath())};
  let move = 0;
  let dragging = null;
  pic.addEventListener('pointerdown', (e) => { e.preventDefault(); pic.setPointerCapture(e.pointerId); dragging = e.pointerId; });
  pic.addEventListener('pointermove', (e) => {
    if (e.pointerId !== dragging || (e.buttons & 1) === 0) return;
    const b = boxes[move++ % boxes.length];
    for (let i = 0; i < b.length; i += 4) context.putImageData(image, 0, 0, b[i], b[i + 1], b[i + 2] - b[i], b[i + 3] - b[i + 1]);
  });
  const input = document.createElement('input');
  input.type = 'range';
  input.id = 'n1scroll';
  document.body.append(input);
  input.addEventListener('keydown', (e) => { e.preventDefault(); context.putImageData(image, 0, 0); });
  performance.mark('refraction:first-picture');`);

// The page's own markup and style, with no script, no policy (the stand-in's
// script has no hash in it) and no @font-face rule: the stand-in builds the
// faces from their bytes before anything is laid out, the quickest way known
// to show the texts in their fonts. The padding stands where the page
// carries its module and its script.
const html = page.toString('utf8')
  .replace(/<meta http-equiv="Content-Security-Policy"[^>]*>/, '')
  .replace(/@font-face\s*\{[^}]*\}/g, '')
  .replace(/<script\b[^>]*>[\s\S]*?<\/script>/g, '');
const fonts = new URL('../../web/fonts/', import.meta.url);
const fontBase64 = (name) => readFileSync(fileURLToPath(new URL(name, fonts))).toString('base64');
function labelledPage(script) {
  const faces = `
  const decode = (text) => {
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  };
  for (const [bytes, style] of [['${fontBase64('RefractionSerif-Regular.woff2')}', 'normal'],
    ['${fontBase64('RefractionSerif-Italic.woff2')}', 'italic']]) {
    document.fonts.add(new FontFace('Refraction Serif', decode(bytes), { style, display: 'block' }));
  }`;
  // The page's fit: the layout at the largest whole factor, on whole device pixels.
  const fit = `
  const root = document.documentElement;
  const form = document.getElementById('form1');
  const footer = document.getElementById('licence');
  const fit = () => {
    const W = Number(form.dataset.width);
    const H = Number(form.dataset.height);
    const ratio = window.devicePixelRatio || 1;
    const cssWidth = root.clientWidth;
    const cssHeight = Math.max(0, root.clientHeight - footer.offsetHeight);
    const factor = Math.max(1, Math.floor(Math.min(cssWidth / W, cssHeight / H)));
    const most = Math.max(1, Math.floor(Math.min(cssWidth * ratio / W, cssHeight * ratio / H)));
    const block = Math.max(1, Math.min(most, Math.ceil(factor * ratio - 1e-9)));
    root.style.setProperty('--u', block + 'px');
    root.style.setProperty('--z', String(block / ratio));
    const left = Math.max(0, Math.floor((cssWidth * ratio - W * block) / 2));
    const top = Math.max(0, Math.floor((cssHeight * ratio - H * block) / 2));
    form.style.transform = 'translate(' + left / ratio + 'px, ' + top / ratio + 'px) scale(' + 1 / ratio + ')';
    footer.style.top = (top + H * block) / ratio + 'px';
  };`;
  const tail = `--><script>${faces}${fill}${fit}${script}
  fit();
  performance.mark('refraction:first-picture');</script></body></html>`;
  const at = html.lastIndexOf('</body>');
  const head = `${html.slice(0, at)}<!--`;
  const padding = Math.max(0, page.length - Buffer.byteLength(head) - Buffer.byteLength(tail));
  return head + 'x'.repeat(padding) + tail;
}
const labelledLoad = labelledPage(`
  context.putImageData(image, 0, 0);`);
const labelledDrag = labelledPage(`
  context.putImageData(image, 0, 0);
  const moves = ${JSON.stringify(moves)};
  const label = (id) => {
    const element = document.getElementById(id);
    const node = document.createTextNode(element.textContent);
    element.replaceChildren(node);
    return { node, text: node.data };
  };
  const setText = (shown, value) => {
    if (shown.text !== value) {
      shown.text = value;
      shown.node.data = value;
    }
  };
  const incidence = label('etiqi');
  const refraction = label('etiqr');
  const notice = document.getElementById('etiqreflex');
  let shownNotice = !notice.hidden;
  let move = 0;
  let dragging = null;
  let box = null;
  pic.addEventListener('pointerdown', (e) => { e.preventDefault(); pic.setPointerCapture(e.pointerId); dragging = e.pointerId; });
  pic.addEventListener('pointermove', (e) => {
    if (e.pointerId !== dragging || (e.buttons & 1) === 0) return;
    // The picture's box, which the page reads at each move to find the pixel.
    box = pic.getBoundingClientRect();
    const m = moves[move++ % moves.length];
    const b = m.boxes;
    for (let i = 0; i < b.length; i += 4) context.putImageData(image, 0, 0, b[i], b[i + 1], b[i + 2] - b[i], b[i + 3] - b[i + 1]);
    setText(incidence, m.incidence);
    setText(refraction, m.refraction);
    if (m.notice !== shownNotice) {
      shownNotice = m.notice;
      notice.hidden = !m.notice;
    }
  });`);

const folder = mkdtempSync(join(tmpdir(), 'refraction-bench-'));
const files = {
  page: o.page,
  load: join(folder, 'load.html'),
  drag: join(folder, 'drag.html'),
  labelledLoad: join(folder, 'labelled-load.html'),
  labelledDrag: join(folder, 'labelled-drag.html'),
};
writeFileSync(files.load, loadFloor);
writeFileSync(files.drag, dragFloor);
writeFileSync(files.labelledLoad, labelledLoad);
writeFileSync(files.labelledDrag, labelledDrag);

// ---- Measures ----

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
async function open(file) {
  // The French page, whatever the machine's language: the page follows the browser's.
  const context = await browser.newContext({ viewport: { width: 1300, height: 820 }, deviceScaleFactor: 1, locale: 'fr-FR' });
  const tab = await context.newPage();
  await tab.goto(pathToFileURL(file).href);
  await tab.waitForFunction(() => performance.getEntriesByName('refraction:first-picture').length > 0);
  return { context, tab };
}
// The first paint of the picture: the first contentful paint, which for both
// pages is the canvas's.
async function firstPicture(file) {
  const { context, tab } = await open(file);
  const at = await tab.evaluate(() => new Promise((resolve) => {
    new PerformanceObserver((list) => {
      const paint = list.getEntries().find((e) => e.name === 'first-contentful-paint');
      if (paint) resolve(paint.startTime);
    }).observe({ type: 'paint', buffered: true });
  }));
  await context.close();
  return at;
}
// Times of the handlers of `type` events, in microseconds.
async function timeHandlers(tab, type) {
  await tab.evaluate((t) => {
    window.benchTimes = [];
    let start = 0;
    window.addEventListener(t, () => { start = performance.now(); }, { capture: true });
    window.addEventListener(t, () => { window.benchTimes.push((performance.now() - start) * 1000); });
  }, type);
}
async function drag(file) {
  const { context, tab } = await open(file);
  await timeHandlers(tab, 'pointermove');
  const box = await tab.evaluate(() => {
    const r = document.getElementById('pic').getBoundingClientRect();
    return [r.x, r.y, r.width / 450];
  });
  const at = ([x, y]) => [box[0] + (x + 0.5) * box[2], box[1] + (y + 0.5) * box[2]];
  await tab.mouse.move(...at(path[0]));
  await tab.mouse.down();
  for (const point of path.slice(1)) await tab.mouse.move(...at(point));
  await tab.mouse.up();
  const times = await tab.evaluate(() => window.benchTimes);
  await context.close();
  return mean(times);
}
async function slider(file) {
  const { context, tab } = await open(file);
  await timeHandlers(tab, 'keydown');
  await tab.focus('#n1scroll');
  for (let i = 0; i < 30; ++i) await tab.keyboard.press(i % 30 < 15 ? 'ArrowRight' : 'ArrowLeft');
  const times = await tab.evaluate(() => window.benchTimes);
  await context.close();
  return mean(times);
}

const results = {
  load: [], loadFloor: [], loadLabelled: [], drag: [], dragFloor: [], dragLabelled: [], slider: [], sliderFloor: [],
};
// One load of each first, not counted.
await firstPicture(files.page);
await firstPicture(files.load);
await firstPicture(files.labelledLoad);
for (let i = 0; i < runs; ++i) {
  results.load.push(await firstPicture(files.page));
  results.loadFloor.push(await firstPicture(files.load));
  results.loadLabelled.push(await firstPicture(files.labelledLoad));
}
for (let i = 0; i < 5; ++i) {
  results.drag.push(await drag(files.page));
  results.dragFloor.push(await drag(files.drag));
  results.dragLabelled.push(await drag(files.labelledDrag));
  results.slider.push(await slider(files.page));
  results.sliderFloor.push(await slider(files.drag));
}
await browser.close();
rmSync(folder, { recursive: true, force: true });

const print = (name, program, floor, unit) => console.log(`${name}\t${program}\t${floor}\t${unit}`);
print('load', median(results.load) * 1000, median(results.loadFloor) * 1000, 'us');
print('drag', median(results.drag), median(results.dragFloor), 'us');
print('load-labelled', median(results.load) * 1000, median(results.loadLabelled) * 1000, 'us');
print('drag-labelled', median(results.drag), median(results.dragLabelled), 'us');
print('slider', median(results.slider), median(results.sliderFloor), 'us');
print('wasm', wasm.length, gzipSync(wasm, { level: 9 }).length, 'B');
print('page', page.length, gzipSync(page, { level: 9 }).length, 'B');
