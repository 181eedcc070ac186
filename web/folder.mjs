// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// node folder.mjs --page refraction.html --icons resources/icons --version 1.0.0.0 --out DIR
//
// Writes the page as a folder a web server serves: the single file as
// index.html, with a web app manifest (manifest.webmanifest, the program's
// icons in icons/) and a service worker (sw.js) that keeps every file of
// the folder, so that a browser installs it as an app and opens it with no
// network once it has been visited. The page's policy is the single file's,
// with what the folder needs besides: its own manifest, worker and icons
// (the browser loads the manifest's icons under the page's img-src), and the
// hash of the few lines that register the worker. The single file stays as
// it is: a service worker cannot run from file://. The same inputs give the
// same bytes.

import { createHash } from 'node:crypto';
import { mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

function options(argv) {
  const wanted = ['page', 'icons', 'version', 'out'];
  const found = {};
  for (let i = 0; i < argv.length; i += 2) {
    const name = argv[i].replace(/^--/, '');
    if (!wanted.includes(name) || i + 1 >= argv.length) {
      throw new Error(`folder.mjs: unknown or incomplete option ${argv[i]}`);
    }
    found[name] = argv[i + 1];
  }
  for (const name of wanted) {
    if (!(name in found)) {
      throw new Error(`folder.mjs: --${name} is missing`);
    }
  }
  return found;
}
const o = options(process.argv.slice(2));

const sha256 = (text) => `'sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}'`;
// Replaces the one occurrence of `what`, which must be there.
function replaceOnce(text, what, by) {
  const at = text.indexOf(what);
  if (at < 0 || text.indexOf(what, at + 1) >= 0) {
    throw new Error(`folder.mjs: the page holds ${at < 0 ? 'no' : 'more than one'} ${what}`);
  }
  return text.slice(0, at) + by + text.slice(at + what.length);
}

const single = readFileSync(o.page, 'utf8');
const policyMatch = /<meta http-equiv="Content-Security-Policy" content="([^"]+)">/.exec(single);
if (!policyMatch) {
  throw new Error('folder.mjs: the page has no Content-Security-Policy');
}
// The page's texts (po/, as web/build.mjs carries them): the manifest's
// description is About's line, in French, the page's own language.
const catalogueMatch = /<script type="application\/json" id="catalogue">([^<]*)<\/script>/.exec(single);
if (!catalogueMatch) {
  throw new Error('folder.mjs: the page carries no catalogue');
}
const french = JSON.parse(catalogueMatch[1]).fr;

// The icons: the desktop's, each PNG with its size, and the SVG.
const icons = readdirSync(o.icons).sort().flatMap((name) => {
  const size = /^(\d+)x\1\.png$/.exec(name);
  if (size) return [{ file: `icons/${name}`, src: join(o.icons, name), sizes: `${size[1]}x${size[1]}`, type: 'image/png' }];
  if (name.endsWith('.svg')) return [{ file: `icons/${name}`, src: join(o.icons, name), sizes: 'any', type: 'image/svg+xml' }];
  return [];
});
if (!icons.some((icon) => icon.type === 'image/png' && Number(icon.sizes.split('x')[0]) >= 192)) {
  throw new Error(`folder.mjs: no icon of 192 pixels or more in ${o.icons}`);
}

const manifest = `${JSON.stringify({
  name: 'Réfraction',
  short_name: 'Réfraction',
  description: french['about.tagline'],
  lang: 'fr',
  dir: 'ltr',
  id: './',
  start_url: './',
  scope: './',
  display: 'standalone',
  background_color: '#efefef',
  theme_color: '#efefef',
  categories: ['education'],
  icons: icons.map(({ file, sizes, type }) => ({ src: file, sizes, type, purpose: 'any' })),
}, null, 2)}\n`;

// The page, as the single file, with the manifest and the worker's
// registration; a browser without service workers shows it all the same.
const register = "if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});";
const policy = `${policyMatch[1].replace(/script-src /, `script-src ${sha256(register)} `)
  .replace(/img-src /, "img-src 'self' ")}; manifest-src 'self'; worker-src 'self'`;
let page = replaceOnce(single, policyMatch[0], `<meta http-equiv="Content-Security-Policy" content="${policy}">`);
// The tab's icon too, which a browser would otherwise ask of /favicon.ico.
page = replaceOnce(page, '</head>',
  '<link rel="manifest" href="manifest.webmanifest">\n<link rel="icon" href="icons/scalable.svg" type="image/svg+xml">\n</head>');
page = replaceOnce(page, '</body>', `<script>${register}</script>\n</body>`);

// The worker keeps the folder's files under a name that changes with
// them, serves them from there, and drops the caches of other versions.
const kept = ['./', 'index.html', 'manifest.webmanifest', ...icons.map((icon) => icon.file)];
const version = createHash('sha256').update(page).update(manifest)
  .update(Buffer.concat(icons.map((icon) => readFileSync(icon.src)))).digest('hex').slice(0, 16);
const worker = `// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Réfraction ${o.version}: the folder's files kept on the first visit and
// served from there, with no network, afterwards.
const CACHE = 'refraction-${version}';
const FILES = ${JSON.stringify(kept)};

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('refraction-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((kept) => kept ?? fetch(event.request)));
});
`;

rmSync(o.out, { recursive: true, force: true });
mkdirSync(join(o.out, 'icons'), { recursive: true });
writeFileSync(join(o.out, 'index.html'), page);
writeFileSync(join(o.out, 'manifest.webmanifest'), manifest);
writeFileSync(join(o.out, 'sw.js'), worker);
for (const icon of icons) {
  writeFileSync(join(o.out, icon.file), readFileSync(icon.src));
}
