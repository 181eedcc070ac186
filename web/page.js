// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's shell over the core (web/exports.cpp): it hands the pointer,
// the keys and the sliders to the core, and shows what each call changed.
// Everything the demonstration decides (the source's pixel, the arrow keys'
// step, the ray, the picture, the texts, what a screen reader hears) comes
// from the core; this module moves pixels and events, and sizes the layout
// to the window.

import { refractionClassroom } from './classroom.js';

// The start check (web/startcheck.js) has said what this browser lacks:
// nothing starts.
if (window.refractionMissing === true) {
  throw new Error('Réfraction: this browser lacks what the page needs');
}

const $ = (id) => document.getElementById(id);

// What a call into the core changed: the bits of web/exports.cpp.
const PIXELS = 1;
const INDEX_LABELS = 2;
const READOUTS = 4;
const NOTICE = 8;
// The texts, by number.
const LABEL_N1 = 0;
const LABEL_N2 = 1;
const INCIDENCE = 2;
const REFRACTION = 3;
// The layout's size in its own pixels, the window's (set in the page by
// web/build.mjs).
const FORM_WIDTH = Number($('form1').dataset.width);
const FORM_HEIGHT = Number($('form1').dataset.height);
// Slider steps of the Page Up and Page Down keys.
const PAGE_STEPS = 10;

// ---- The core ----

function decodeBase64(text) {
  if (Uint8Array.fromBase64) {
    return Uint8Array.fromBase64(text.trim());
  }
  const binary = atob(text.trim());
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) {
    bytes[i] = binary.charCodeAt(i);
  }
  return bytes;
}

// The faces of "Refraction Serif", made from the bytes the page carries
// before anything is laid out: given to the style as data addresses, they
// only began to load when the first layout needed them, and that layout
// waited for them. A browser without FontFace shows the fallback serif.
if (typeof FontFace === 'function' && document.fonts) {
  for (const [id, style] of [['font-regular', 'normal'], ['font-italic', 'italic']]) {
    document.fonts.add(new FontFace('Refraction Serif', decodeBase64($(id).textContent),
      { style, display: 'block' }));
  }
}

// The module carried in the page. Of the system interface it imports, the
// core calls nothing while it runs; each call answers "not supported".
function loadCore() {
  const module = new WebAssembly.Module(decodeBase64($('core').textContent));
  const imports = {};
  for (const { module: from, name, kind } of WebAssembly.Module.imports(module)) {
    if (kind === 'function') {
      (imports[from] ??= {})[name] = () => 52; // ENOSYS
    }
  }
  const instance = new WebAssembly.Instance(module, imports);
  instance.exports._initialize?.();
  return instance.exports;
}

const core = loadCore();
const width = core.refraction_width();
const height = core.refraction_height();
const decoder = new TextDecoder();

function text(which) {
  return decoder.decode(
    new Uint8Array(core.memory.buffer, core.refraction_text(which),
      core.refraction_text_length(which)));
}
function spoken() {
  const length = core.refraction_speak();
  return decoder.decode(new Uint8Array(core.memory.buffer, core.refraction_spoken(), length));
}

// ---- Showing a frame ----

const form = $('form1');
const pic = $('pic');
// Kept in memory, not on the graphics card: WebKitGTK draws a canvas it
// keeps on the card through a layer of its own, which it smooths when
// enlarged, whatever image-rendering says, and whose last changed pixels it
// may show a frame late. Chromium and Firefox show the same pixels either
// way.
const picture = pic.getContext('2d', { alpha: false, willReadFrequently: true });
const etiqn1 = $('etiqn1');
const etiqn2 = $('etiqn2');
const etiqi = $('etiqi');
const etiqr = $('etiqr');
const etiqreflex = $('etiqreflex');
const n1scroll = $('n1scroll');
const n2scroll = $('n2scroll');
const annonce = $('annonce');

// The core's RGBA picture as ImageData: made again when the memory grows,
// which replaces its buffer. The core is asked first: its first call makes
// the demonstration, which may grow the memory.
let image = null;
function imageData() {
  const at = core.refraction_pixels();
  if (image === null || image.data.buffer !== core.memory.buffer) {
    image = new ImageData(new Uint8ClampedArray(core.memory.buffer, at, width * height * 4), width, height);
  }
  return image;
}

// The labels' and readouts' texts, each in a text node of its own made
// once, changed only when its text changed: replacing the node, as
// textContent does, and even reading a node back, cost a drag move markedly
// more than the string compared here.
function label(element) {
  const node = document.createTextNode(element.textContent);
  element.replaceChildren(node);
  return { node, text: node.data };
}
function setText(shown, value) {
  if (shown.text !== value) {
    shown.text = value;
    shown.node.data = value;
  }
}
const labelN1 = label(etiqn1);
const labelN2 = label(etiqn2);
const incidence = label(etiqi);
const refraction = label(etiqr);

// Shows what a call into the core changed.
function show(changed) {
  if (changed & PIXELS) {
    const pixels = imageData();
    const count = core.refraction_box_count();
    const boxes = new Int32Array(core.memory.buffer, core.refraction_boxes(), 4 * count);
    for (let i = 0; i < boxes.length; i += 4) {
      const left = boxes[i];
      const top = boxes[i + 1];
      picture.putImageData(pixels, 0, 0, left, top, boxes[i + 2] - left, boxes[i + 3] - top);
    }
  }
  if (changed & INDEX_LABELS) {
    setText(labelN1, text(LABEL_N1));
    setText(labelN2, text(LABEL_N2));
    // The sliders are named "n1" and "n2"; their value speaks as the label
    // reads, as the window's sliders do.
    n1scroll.setAttribute('aria-valuetext', labelN1.text);
    n2scroll.setAttribute('aria-valuetext', labelN2.text);
  }
  if (changed & READOUTS) {
    setText(incidence, text(INCIDENCE));
    setText(refraction, text(REFRACTION));
  }
  if (changed & NOTICE) {
    etiqreflex.hidden = core.refraction_notice() === 0;
  }
}

// ---- Languages ----

// Every text in every language, from the catalogue (po/), as build.mjs wrote
// it into the page; the codes in the catalogue's order, French first.
const catalogue = JSON.parse($('catalogue').textContent);
const LANGUAGES = Object.keys(catalogue);
let language = 'fr';

// %1, %2... of a text replaced by the arguments (web/startcheck.js).
const format = window.refractionFormat;

// A text of the catalogue as an element's content: its <b>...</b>, the only
// markup the catalogue's texts hold, in bold, as build.mjs writes them.
function showText(element, text) {
  const parts = text.split(/<b>|<\/b>/);
  element.replaceChildren(...parts.flatMap((part, i) => {
    if (part === '') {
      return [];
    }
    if (i % 2 === 0) {
      return [part];
    }
    const bold = document.createElement('b');
    bold.textContent = part;
    return [bold];
  }));
}

// The page's own texts in `texts`, where the page marks them as build.mjs
// reads the marks (web/build.mjs): the content, the accessible name, the
// tooltip, the alternative text, with the element's argument.
function showTexts(texts) {
  const shown = (element, key) => {
    const { arg, argKey } = element.dataset;
    if (arg !== undefined) {
      return format(texts[key], [arg]);
    }
    return argKey !== undefined ? format(texts[key], [texts[argKey]]) : texts[key];
  };
  for (const element of document.querySelectorAll('[data-text]')) {
    showText(element, shown(element, element.dataset.text));
  }
  for (const [data, name] of [['label', 'aria-label'], ['title', 'title'], ['alt', 'alt']]) {
    for (const element of document.querySelectorAll(`[data-${data}]`)) {
      element.setAttribute(name, shown(element, element.dataset[data]));
    }
  }
}

// The text of `key` in the language shown.
function words(key) {
  return catalogue[language][key];
}

// Shows every text in `code` at once: the demonstration's (the labels, the
// readouts, what the live region says), the page's own, the names a screen
// reader reads; the page's lang and the menu's choice follow. A live region
// that has said something says the angles again, in the new language, so
// that it holds none of the old.
function setLanguage(code) {
  if (!LANGUAGES.includes(code) || code === language) {
    return;
  }
  language = code;
  document.documentElement.lang = code;
  showTexts(catalogue[code]);
  for (const item of document.querySelectorAll('#menu [data-language]')) {
    item.setAttribute('aria-checked', String(item.dataset.language === code));
  }
  show(core.refraction_language(LANGUAGES.indexOf(code)));
  if (annonce.textContent !== '') {
    announce();
  }
}

// Tells a screen reader the angles, once a drag, a key or a slider's change
// has ended.
function announce() {
  annonce.textContent = spoken();
}

// ---- The picture: pointer and arrow keys ----

// The pointer's position in picture pixels (the core takes the pixel). The
// picture's box is read at each move: the window may have been resized, or
// the page scrolled, since the press. Moves come one a frame, after the
// frame has laid out what the last one changed.
function place(event) {
  const box = pic.getBoundingClientRect();
  show(core.refraction_place((event.clientX - box.left) * width / box.width,
    (event.clientY - box.top) * height / box.height));
}

// The pointer that places the source: a press of the primary button, a
// finger or a pen's tip on the picture, held until it is released, so that
// a drag beyond the picture keeps placing it.
let dragging = null;
let draggingType = '';
pic.addEventListener('pointerdown', (event) => {
  // No button gives the picture the focus: it stays where it was, on a
  // slider say, whose keys then work during the drag.
  event.preventDefault();
  if (event.button !== 0 || dragging !== null) {
    return;
  }
  // Nor does it keep a text selected before: Ctrl+C then copies the
  // picture, not that text.
  window.getSelection()?.removeAllRanges();
  pic.setPointerCapture(event.pointerId);
  dragging = event.pointerId;
  draggingType = event.pointerType;
  place(event);
});
pic.addEventListener('pointermove', (event) => {
  if (event.pointerId === dragging && (event.buttons & 1) !== 0) {
    place(event);
  }
});
const release = (event) => {
  if (event.pointerId === dragging) {
    dragging = null;
    announce();
  }
};
pic.addEventListener('pointerup', release);
pic.addEventListener('pointercancel', release);
pic.addEventListener('lostpointercapture', release);

const ARROWS = {
  ArrowLeft: [-1, 0],
  ArrowRight: [1, 0],
  ArrowUp: [0, -1],
  ArrowDown: [0, 1],
};
let keyMoving = false;
pic.addEventListener('keydown', (event) => {
  const direction = ARROWS[event.key];
  if (!direction || event.altKey || event.ctrlKey || event.metaKey) {
    return;
  }
  event.preventDefault();
  keyMoving = true;
  show(core.refraction_step(direction[0], direction[1], event.shiftKey ? 1 : 0));
});
pic.addEventListener('keyup', (event) => {
  if (ARROWS[event.key] && keyMoving) {
    keyMoving = false;
    announce();
  }
});
pic.addEventListener('blur', () => {
  if (keyMoving) {
    keyMoving = false;
    announce();
  }
});

// ---- The sliders ----

// The core takes the index a slider shows; one it stands at already, a key
// or a notch against an end, changes nothing.
const sliders = [n1scroll, n2scroll];
function slid(which) {
  show(core.refraction_slide(which, sliders[which].valueAsNumber));
}

// The desktop's keys: the right and down arrows add a step, the left and
// up arrows take one away, Page Down and Page Up ten, Home and End go to
// the ends.
const SLIDER_KEYS = {
  ArrowRight: (s) => s.stepUp(),
  ArrowDown: (s) => s.stepUp(),
  ArrowLeft: (s) => s.stepDown(),
  ArrowUp: (s) => s.stepDown(),
  PageDown: (s) => s.stepUp(PAGE_STEPS),
  PageUp: (s) => s.stepDown(PAGE_STEPS),
  Home: (s) => { s.value = s.min; },
  End: (s) => { s.value = s.max; },
};

// Wheel deltas that make one notch, by deltaMode (device pixels, lines,
// pages); smaller ones, from a touchpad, add up to a notch. Pixels are
// counted on the screen: the CSS pixels of a notch shrink as the ratio grows
// (44 at 2.25 in Chromium).
const NOTCH = [50, 1, 1];

sliders.forEach((slider, which) => {
  slider.addEventListener('input', () => slid(which));
  // The end of a change the browser made (the thumb let go, a screen
  // reader's step): the new angles are told.
  slider.addEventListener('change', announce);
  slider.addEventListener('keydown', (event) => {
    const key = SLIDER_KEYS[event.key];
    if (!key || event.altKey || event.ctrlKey || event.metaKey) {
      return;
    }
    event.preventDefault();
    key(slider);
    slid(which);
    announce();
  });
  let owed = 0;
  slider.addEventListener('wheel', (event) => {
    event.preventDefault();
    // Turning the wheel away from the user adds a step, as on the desktop.
    const delta = event.deltaY !== 0 ? -event.deltaY : event.deltaX;
    owed += event.deltaMode === 0 ? delta * (window.devicePixelRatio || 1) : delta;
    if (Math.abs(owed) >= NOTCH[event.deltaMode]) {
      if (owed > 0) {
        slider.stepUp();
      } else {
        slider.stepDown();
      }
      owed = 0;
      slid(which);
    }
  }, { passive: false });
});

// ---- The sliders by the pointer ----

// As the window's scroll bars: a press on an end's arrow moves one step,
// on the track a page (1.0) towards the press; held, the same again after
// 500 ms and then every 50 ms (Qt's scroll bar's times), the arrow's for
// as long as the pointer stays on it, the track's until the thumb reaches
// the pointer. The thumb is the browser's to drag. The mouse's left
// button, a finger or a pen alike.
const REPEAT_DELAY = 500;
const REPEAT_INTERVAL = 50;
// A slider's parts in its own pixels (web/page.css): 17 high, an arrow of
// 14 at each end, a thumb 24 wide travelling between them.
const SLIDER_HEIGHT = 17;
const SLIDER_ARROW = 14;
const SLIDER_THUMB = 24;
// What a point of a slider is: an arrow (-1, 1), the track on either side
// of the thumb (-PAGE_STEPS, PAGE_STEPS), or the thumb (0).
function sliderPart(slider, clientX) {
  const box = slider.getBoundingClientRect();
  const unit = box.height / SLIDER_HEIGHT;
  const x = (clientX - box.left) / unit;
  const length = box.width / unit;
  if (x < SLIDER_ARROW) {
    return -1;
  }
  if (x >= length - SLIDER_ARROW) {
    return 1;
  }
  const min = Number(slider.min);
  const along = (slider.valueAsNumber - min) / (Number(slider.max) - min);
  const thumb = SLIDER_ARROW + along * (length - 2 * SLIDER_ARROW - SLIDER_THUMB);
  if (x < thumb) {
    return -PAGE_STEPS;
  }
  return x < thumb + SLIDER_THUMB ? 0 : PAGE_STEPS;
}

// The press being held on a slider's arrow or track, if any.
let held = null;
function sliderAct() {
  const { slider, which, part } = held;
  if (part > 0) {
    slider.stepUp(part);
  } else {
    slider.stepDown(-part);
  }
  slid(which);
}
function sliderRepeat() {
  // On, while the pointer is where it pressed: on the same arrow, or on the
  // track beyond the thumb, on the same side.
  if (sliderPart(held.slider, held.x) === held.part) {
    sliderAct();
  }
  held.timer = setTimeout(sliderRepeat, REPEAT_INTERVAL);
}
function sliderRelease(event) {
  if (held !== null && event.pointerId === held.id) {
    clearTimeout(held.timer);
    held = null;
    announce();
  }
}
sliders.forEach((slider, which) => {
  slider.addEventListener('pointerdown', (event) => {
    if (held !== null || !event.isPrimary || event.button !== 0) {
      return;
    }
    const part = sliderPart(slider, event.clientX);
    if (part === 0) {
      return;
    }
    // Neither the browser's jump of the thumb to the press nor its focus
    // change: the slider takes the focus, as the window's does.
    event.preventDefault();
    slider.focus();
    slider.setPointerCapture(event.pointerId);
    held = { slider, which, part, id: event.pointerId, x: event.clientX, timer: 0 };
    sliderAct();
    held.timer = setTimeout(sliderRepeat, REPEAT_DELAY);
  });
  slider.addEventListener('pointermove', (event) => {
    if (held !== null && event.pointerId === held.id) {
      held.x = event.clientX;
    }
  });
  slider.addEventListener('pointerup', sliderRelease);
  slider.addEventListener('pointercancel', sliderRelease);
  slider.addEventListener('lostpointercapture', sliderRelease);
  // A finger's touch would move the thumb to it as well.
  for (const type of ['touchstart', 'touchmove']) {
    slider.addEventListener(type, (event) => {
      if (held !== null) {
        event.preventDefault();
      }
    }, { passive: false });
  }
});

// ---- The layout's size ----

// The whole layout enlarged by the largest whole factor that fits the
// window, with each of its pixels a block of whole device pixels: at a
// fractional device pixel ratio the block is the next whole number of
// device pixels above the factor, or the largest that fits. The layout is
// set out in blocks as CSS pixels and scaled by the inverse of the ratio:
// a transform, unlike CSS lengths, does not round positions to fractions
// of a CSS pixel, so every edge falls on a device pixel.
const root = document.documentElement;
const footer = $('licence');
// The whole number of device pixels that some browsers can place the layout
// at exactly: Firefox keeps CSS lengths, a transform's too, in sixtieths of
// a CSS pixel, which at 2.25 lands on a device pixel only every third one.
function placeable(ratio) {
  for (let step = 1; step <= 64; ++step) {
    const sixtieths = step * 60 / ratio;
    if (Math.abs(sixtieths - Math.round(sixtieths)) < 1e-6) {
      return step;
    }
  }
  return 1;
}
// Phones and small windows: where the window's layout would be smaller
// than one CSS pixel a pixel of it, the picture alone keeps whole device
// pixels, the largest number of them a picture pixel that fits, with the
// controls in CSS pixels under it or beside it, whichever leaves the larger
// picture (web/page.css, .petit). Everything is set out in device pixels
// and scaled as the window's layout is: --c is one CSS pixel, --b a picture
// pixel, --m the margin. The page scrolls where even one device pixel a
// picture pixel is more than the window.
const PICTURE_MARGIN = 8;
// The controls' column beside the picture, in CSS pixels at the least.
const COLUMN = 160;
const COLUMN_GAP = 12;
function fitSmall(ratio, step) {
  const up = (length) => Math.ceil(length / step) * step;
  const margin = up(PICTURE_MARGIN * ratio);
  const gap = Math.round(COLUMN_GAP * ratio);
  const windowWidth = root.clientWidth * ratio;
  const windowHeight = root.clientHeight * ratio;
  root.classList.add('petit');
  root.classList.remove('cote');
  root.style.setProperty('--u', `${ratio}px`);
  root.style.setProperty('--c', `${ratio}px`);
  root.style.setProperty('--z', '1');
  root.style.setProperty('--m', `${margin}px`);
  root.style.setProperty('--g', `${gap}px`);
  root.style.setProperty('--b', '1px');
  form.style.width = `${width + 2 * margin}px`;
  // The controls' height under a picture of one device pixel a pixel.
  const under = form.offsetHeight - height - 2 * margin;
  const column = COLUMN * ratio;
  const fits = (room, size) => Math.floor(room / size);
  const belowBlock = Math.min(fits(windowWidth - 2 * margin, width), fits(windowHeight - 2 * margin - under, height));
  const besideBlock = Math.min(fits(windowWidth - 2 * margin - gap - column, width), fits(windowHeight - 2 * margin, height));
  const beside = besideBlock > belowBlock || (besideBlock === belowBlock && windowWidth > windowHeight);
  const block = Math.max(1, beside ? besideBlock : belowBlock);
  root.classList.toggle('cote', beside);
  root.style.setProperty('--b', `${block}px`);
  // Under the picture the controls take the window's width at the most; a
  // picture wider than that is scrolled to.
  let formWidth = Math.min(block * width + 2 * margin, Math.max(windowWidth, COLUMN * ratio));
  if (beside) {
    formWidth = Math.max(formWidth + gap + column, windowWidth);
  }
  form.style.width = `${formWidth}px`;
  const left = Math.max(0, Math.floor((windowWidth - formWidth) / 2 / step) * step);
  form.style.transform = `translate(${left / ratio}px, 0px) scale(${1 / ratio})`;
  footer.style.top = `${form.offsetHeight / ratio}px`;
}
function fit() {
  const ratio = window.devicePixelRatio || 1;
  const step = placeable(ratio);
  if (root.classList.contains('petit')) {
    // The window's layout, to measure the footer under it.
    root.classList.remove('petit', 'cote');
    form.style.width = '';
  }
  const cssWidth = root.clientWidth;
  const cssHeight = Math.max(0, root.clientHeight - footer.offsetHeight);
  const factor = Math.max(1, Math.floor(Math.min(cssWidth / FORM_WIDTH, cssHeight / FORM_HEIGHT)));
  const fitting = Math.floor(Math.min(cssWidth * ratio / FORM_WIDTH, cssHeight * ratio / FORM_HEIGHT));
  if (fitting < Math.ceil(ratio - 1e-9)) {
    fitSmall(ratio, step);
    return;
  }
  const most = Math.max(1, fitting);
  const block = Math.max(1, Math.min(most, Math.ceil(factor * ratio - 1e-9)));
  root.style.setProperty('--u', `${block}px`);
  // CSS pixels a layout pixel, for what is shown beside the layout.
  root.style.setProperty('--z', `${block / ratio}`);
  // Centred, on whole device pixels.
  const centre = (room) => Math.max(0, Math.floor(room / 2 / step) * step);
  const left = centre(cssWidth * ratio - FORM_WIDTH * block);
  const top = centre(cssHeight * ratio - FORM_HEIGHT * block);
  form.style.transform = `translate(${left / ratio}px, ${top / ratio}px) scale(${1 / ratio})`;
  footer.style.top = `${(top + FORM_HEIGHT * block) / ratio}px`;
}
let ratioQuery = null;
function watchRatio() {
  ratioQuery?.removeEventListener('change', onRatio);
  ratioQuery = window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
  ratioQuery.addEventListener('change', onRatio);
}
function onRatio() {
  fit();
  watchRatio();
}
window.addEventListener('resize', fit);
watchRatio();

// ---- Start ----

show(PIXELS | INDEX_LABELS | READOUTS | NOTICE);
// The address's ?lang=, else the browser's languages (web/startcheck.js).
const chosen = window.refractionLanguage(LANGUAGES);
if (chosen !== language) {
  setLanguage(chosen);
}
// The classroom's actions (web/classroom.js): the picture to keep, the
// menu, help, full screen.
refractionClassroom({
  pic,
  annonce,
  words,
  // A language the menu chose: its texts, and the layout fitted again to the
  // footer's new height.
  setLanguage(code) {
    setLanguage(code);
    fit();
  },
  pixels: imageData,
  fit,
  // The pointer of the drag in progress, if any: 'mouse', 'touch', 'pen'.
  dragType: () => (dragging === null ? '' : draggingType),
  // Ends a drag where it is, as a release would.
  endDrag() {
    const id = dragging;
    if (id !== null) {
      dragging = null;
      announce();
      if (pic.hasPointerCapture(id)) {
        pic.releasePointerCapture(id);
      }
    }
  },
});
// Once, with the whole layout set out: reading its size lays it out.
fit();
window.refractionStarted = true;
performance.mark('refraction:first-picture');
