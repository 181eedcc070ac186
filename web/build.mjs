// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// node build.mjs --template page.html --style page.css --script page.js
//   --classroom-style classroom.css --classroom-script classroom.js --start-check startcheck.js --wasm refraction.wasm --logo logo.png --font-regular a.woff2
//   --font-italic b.woff2 --page-data pagedata.wasm --copyright copyright
//   --licence COPYING --version 1.0.0.0 --out refraction.html
//
// Writes the page as one file that needs nothing else: the module and the
// fonts in base64, the script and the style inline, the logo (the window's
// own picture, resources/logo.png) as a data address, and a
// Content-Security-Policy that allows exactly these and no request at all. The same inputs give the same bytes. The layout's geometry,
// the start texts and the maker's address come from pagedata.wasm, built from
// the headers the desktop's window is built from (web/pagedata.cpp).

import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';

function options(argv) {
  const wanted = ['template', 'style', 'script', 'classroom-style', 'classroom-script', 'start-check', 'wasm', 'logo', 'font-regular', 'font-italic',
    'page-data', 'copyright', 'licence', 'version', 'out'];
  const found = {};
  for (let i = 0; i < argv.length; i += 2) {
    const name = argv[i].replace(/^--/, '');
    if (!wanted.includes(name) || i + 1 >= argv.length) {
      throw new Error(`build.mjs: unknown or incomplete option ${argv[i]}`);
    }
    found[name] = argv[i + 1];
  }
  for (const name of wanted) {
    if (!(name in found)) {
      throw new Error(`build.mjs: --${name} is missing`);
    }
  }
  return found;
}

// ---- What the page shares with the window ----

// The JSON object of web/pagedata.cpp. The module calls nothing of the
// system interface it imports; each call would answer "not supported".
function pageData(bytes) {
  const module = new WebAssembly.Module(bytes);
  const imports = {};
  for (const { module: from, name, kind } of WebAssembly.Module.imports(module)) {
    if (kind === 'function') {
      (imports[from] ??= {})[name] = () => 52; // ENOSYS
    }
  }
  const { exports } = new WebAssembly.Instance(module, imports);
  exports._initialize?.();
  const at = exports.refraction_page_data();
  const length = exports.refraction_page_data_length();
  return JSON.parse(new TextDecoder().decode(new Uint8Array(exports.memory.buffer, at, length)));
}

// The controls' places and sizes, and the font heights of those with a text,
// in layout pixels (--u, web/page.css). A readout sits within the panel's
// bevels, which the page draws as borders of the panel and of its inner box.
function layoutStyle(data) {
  const u = (value) => `calc(${value} * var(--u))`;
  const rules = [`#form1 { width: ${u(data.form[0])}; height: ${u(data.form[1])}; }`];
  for (const [name, { box, font, withinPanel }] of Object.entries(data.controls)) {
    const inset = withinPanel ? data.bevel : 0;
    const declarations = [`left: ${u(box[0] - inset)}`, `top: ${u(box[1] - inset)}`];
    if (box[2] !== 0 || box[3] !== 0) {
      declarations.push(`width: ${u(box[2])}`, `height: ${u(box[3])}`);
    }
    if (font !== 0) {
      declarations.push(`font-size: ${u(font)}`);
    }
    rules.push(`#${name} { ${declarations.join('; ')}; }`);
  }
  return rules.join('\n');
}

function escapeHtml(text) {
  const entities = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };
  return text.replace(/[&<>"']/g, (c) => entities[c]);
}

// ---- The texts ----

// The page's texts are the catalogue's (po/, as pagedata.wasm gives them).
// The template marks each element that shows one: data-text="key" for its
// content, data-label for its aria-label, data-title for its title, data-alt
// for its alt; a text's %1 is the element's data-arg, or the text of the
// key its data-arg-key names (a data-arg may be a value the build fills in
// after, "@VERSION@"). The page as written is French, its own
// language, and reads so with no script; the module shows the others
// (web/page.js), from the same marks.

function unescapeHtml(text) {
  const entities = { amp: '&', lt: '<', gt: '>', quot: '"', '#39': "'" };
  return text.replace(/&(amp|lt|gt|quot|#39);/g, (whole, name) => entities[name]);
}
// A text as HTML: escaped, but for the <b> and </b> it may hold, the only
// markup of the catalogue's texts.
function textHtml(text) {
  return escapeHtml(text).replace(/&lt;(\/?)b&gt;/g, '<$1b>');
}
// %1, %2... replaced by the arguments in one pass, as catalogue::format does.
function format(pattern, args) {
  return pattern.replace(/%([1-9])/g, (whole, n) => (Number(n) <= args.length ? args[n - 1] : whole));
}

function frenchTexts(template, texts) {
  const text = (key) => {
    if (!(key in texts)) {
      throw new Error(`build.mjs: the page shows the key ${key}, which the catalogue lacks`);
    }
    return texts[key];
  };
  const attribute = (tag, name) => {
    const found = new RegExp(`\\sdata-${name}="([^"]*)"`).exec(tag);
    return found ? unescapeHtml(found[1]) : null;
  };
  // The text of `key` for the element whose start tag is `tag`.
  const shown = (tag, key) => {
    const arg = attribute(tag, 'arg');
    const argKey = attribute(tag, 'arg-key');
    if (arg !== null) {
      return format(text(key), [arg]);
    }
    return argKey !== null ? format(text(key), [text(argKey)]) : text(key);
  };
  let marked = 0;
  let filled = 0;
  const page = template.replace(/<([a-z][a-z0-9]*)\b[^>]*>/g, (tag) => {
    let out = tag;
    for (const [data, name] of [['label', 'aria-label'], ['title', 'title'], ['alt', 'alt']]) {
      const key = attribute(tag, data);
      if (key !== null) {
        out = out.replace(/>$/, ` ${name}="${escapeHtml(shown(tag, key))}">`);
      }
    }
    marked += attribute(tag, 'text') !== null ? 1 : 0;
    return out;
  }).replace(/(<([a-z][a-z0-9]*)\b[^>]*\sdata-text="([^"]+)"[^>]*>)(?=<\/\2>)/g, (whole, tag, name, key) => {
    filled += 1;
    return tag + textHtml(shown(tag, key));
  });
  if (filled !== marked) {
    throw new Error(`build.mjs: of the template's ${marked} elements with a data-text, ${marked - filled} are not empty`);
  }
  return page;
}

// The menu's languages, each in its own name, French chosen; and what a
// browser that runs no script shows, in every language at once, French
// first: no script chooses one there, and a reader of any of them finds
// their own.
function languageItems(languages) {
  return languages.map(({ code, name }) => `<button type="button" role="menuitemradio" data-action="language" data-language="${code}" lang="${code}" aria-checked="${code === 'fr'}" tabindex="-1"><span>${escapeHtml(name)}</span><kbd></kbd></button>`).join('\n    ');
}
function noScript(languages, catalogue) {
  const lines = languages.map(({ code }) => {
    const texts = catalogue[code];
    return `<span lang="${code}">${escapeHtml(format(texts['page.noscript'], [texts['page.browsers']]))}</span>`;
  });
  return `<p class="manque">${lines.join('<br>')}</p>`;
}

// ---- The page ----

function dataAddress(type, bytes) {
  return `data:${type};base64,${Buffer.from(bytes).toString('base64')}`;
}
function sha256(text) {
  return `'sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}'`;
}
function fill(template, values) {
  return template.replace(/@([A-Z][A-Z0-9_]*)@/g, (whole, name) => {
    if (!(name in values)) {
      throw new Error(`build.mjs: no value for ${whole}`);
    }
    return values[name];
  });
}

const o = options(process.argv.slice(2));
const read = (name) => readFileSync(o[name]);

const data = pageData(read('page-data'));
const sourceMatch = /^Source:\s*(\S+)/m.exec(read('copyright').toString('utf8'));
if (!sourceMatch) {
  throw new Error('build.mjs: no Source: line in the copyright file');
}

// The classroom's style and script follow the page's, in the same elements.
const style = fill(`${read('style').toString('utf8')}\n${read('classroom-style').toString('utf8')}`, {
  LAYOUT: layoutStyle(data),
});
// The page's module and the classroom's, which it imports, as the one inline
// module the page carries (a page from one file has no address to import
// from): the classroom's first, its export a plain declaration, then the
// page's without its import.
function joinModules(page, classroom) {
  const importLine = /^import \{ refractionClassroom \} from '\.\/classroom\.js';\n/m;
  const exportWord = /^export (function refractionClassroom\b)/m;
  if (!importLine.test(page) || !exportWord.test(classroom)) {
    throw new Error('build.mjs: the page no longer imports the classroom as build.mjs joins them');
  }
  return `${classroom.replace(exportWord, '$1')}\n${page.replace(importLine, '')}`;
}
const script = joinModules(read('script').toString('utf8'), read('classroom-script').toString('utf8'));
// The classic script before the module that says what an old browser lacks.
const startCheck = read('start-check').toString('utf8');
const csp = [
  "default-src 'none'",
  `script-src ${sha256(script)} ${sha256(startCheck)} 'wasm-unsafe-eval'`,
  `style-src ${sha256(style)}`,
  'img-src data:',
  "base-uri 'none'",
  "form-action 'none'",
].join('; ');
// The French texts first, in the template alone: the values filled in after
// them (the script, the style, the licence...) are no part of the markup.
const page = fill(frenchTexts(read('template').toString('utf8'), data.catalogue.fr), {
  CSP: csp,
  VERSION: o.version,
  STYLE: style,
  SCRIPT: script,
  START_CHECK: startCheck,
  WASM: read('wasm').toString('base64'),
  FONT_REGULAR: read('font-regular').toString('base64'),
  FONT_ITALIC: read('font-italic').toString('base64'),
  LOGO: dataAddress('image/png', read('logo')),
  LINK: escapeHtml(data.link),
  LINK_TEXT: escapeHtml(data.linkText),
  FORM_WIDTH: String(data.form[0]),
  FORM_HEIGHT: String(data.form[1]),
  PIC_WIDTH: String(data.controls.pic.box[2]),
  PIC_HEIGHT: String(data.controls.pic.box[3]),
  LOGO_WIDTH: String(data.controls.Image1.box[2]),
  LOGO_HEIGHT: String(data.controls.Image1.box[3]),
  TEXT_ETIQN1: escapeHtml(data.texts.etiqn1),
  TEXT_ETIQN2: escapeHtml(data.texts.etiqn2),
  TEXT_ETIQI: escapeHtml(data.texts.etiqi),
  TEXT_ETIQR: escapeHtml(data.texts.etiqr),
  INDEX_MIN: String(data.sliders.min),
  INDEX_MAX: String(data.sliders.max),
  INDEX_STEP: String(data.sliders.step),
  INDEX_N1: String(data.sliders.n1),
  INDEX_N2: String(data.sliders.n2),
  SOURCE: sourceMatch[1],
  // Every text in every language, for the page's script: a data block,
  // which runs nothing, '<' written as JSON's escape so that it ends no element.
  CATALOGUE: JSON.stringify(data.catalogue).replace(/</g, '\\u003c'),
  LANGUAGE_ITEMS: languageItems(data.languages),
  NOSCRIPT: noScript(data.languages, data.catalogue),
  // The licence's text, to read offline.
  LICENCE: escapeHtml(read('licence').toString('utf8')),
});
writeFileSync(o.out, page);
