// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// node folder_test.mjs --folder site --single refraction.html --expected expected_page
//
// The folder form of the page, served from a small server of the test's own
// on 127.0.0.1, in Debian's Chromium (through playwright-core): the first
// visit shows the exact first picture and a press's; the browser finds the
// manifest valid and the page installable; the service worker takes the
// page over. Then the server is stopped and the page reloaded: it shows the
// same exact pictures with no network. Its policy is the single file's, with
// only the manifest, the worker, its registration and the icons added, and the
// browser asks nothing of any other host. The server and the test stop by
// themselves after two minutes at most.
//
// Exits 77 when Chromium, node's modules or the folder are missing, unless
// REFRACTION_NO_SKIP=1, where that is a failure.

import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import http from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { createInterface } from 'node:readline';
import { skipper } from './skip.mjs';

const WIDTH = 450;
const HEIGHT = 400;
const CHROMIUM = '/usr/bin/chromium';

const o = {};
for (let i = 2; i < process.argv.length; i += 2) o[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
for (const name of ['folder', 'single', 'expected']) {
  if (!o[name]) {
    console.error(`folder_test: --${name} is missing`);
    process.exit(2);
  }
}
const skip = skipper('folder_test');
if (!existsSync(CHROMIUM)) skip(`${CHROMIUM} is not installed (Debian package chromium)`);
if (!existsSync(join(o.folder, 'index.html'))) skip(`the folder ${o.folder} is not built (the web preset)`);
let client;
try {
  client = await import('playwright-core');
} catch (error) {
  skip(`node's modules of tests/web are not installed (npm ci there): ${error.message}`);
}
// However it goes, it ends.
setTimeout(() => {
  console.error('folder_test: still running after two minutes');
  process.exit(1);
}, 120000).unref();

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

// ---- The server: the folder's files, nothing else ----

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.webmanifest': 'application/manifest+json', '.js': 'text/javascript',
  '.png': 'image/png', '.svg': 'image/svg+xml',
};
const served = [];
const server = http.createServer((request, response) => {
  const path = new URL(request.url, 'http://127.0.0.1').pathname;
  served.push(path);
  const file = normalize(join(o.folder, path.endsWith('/') ? `${path}index.html` : path));
  if (!file.startsWith(normalize(o.folder)) || !existsSync(file) || !TYPES[extname(file)]) {
    response.writeHead(404);
    response.end();
    return;
  }
  response.writeHead(200, { 'content-type': TYPES[extname(file)], 'cache-control': 'no-cache' });
  response.end(readFileSync(file));
});
const sockets = new Set();
server.on('connection', (socket) => {
  sockets.add(socket);
  socket.on('close', () => sockets.delete(socket));
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;
const url = `${origin}/`;
async function stopServer() {
  for (const socket of sockets) socket.destroy();
  await new Promise((resolve) => server.close(resolve));
}

// ---- What the page should show (expected_page) ----

const expectedTool = spawn(o.expected, [], { stdio: ['pipe', 'pipe', 'inherit'] });
const expectedLines = createInterface({ input: expectedTool.stdout })[Symbol.asyncIterator]();
async function expected(key) {
  expectedTool.stdin.write(`${key}\n`);
  const { value } = await expectedLines.next();
  const frame = JSON.parse(value);
  return Buffer.from(frame.rgba, 'base64');
}

function readPicture() {
  const pic = document.getElementById('pic');
  const data = pic.getContext('2d').getImageData(0, 0, pic.width, pic.height).data;
  let binary = '';
  for (let i = 0; i < data.length; i += 0x8000) binary += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
  return { rgba: btoa(binary), incidence: document.getElementById('etiqi').textContent };
}
function firstDifference(actual, wanted) {
  for (let i = 0; i < wanted.length; i += 4) {
    if (actual.readUInt32BE(i) !== wanted.readUInt32BE(i)) {
      return `pixel (${(i / 4) % WIDTH}, ${Math.floor(i / 4 / WIDTH)}) is ${actual.readUInt32BE(i).toString(16)}, not ${wanted.readUInt32BE(i).toString(16)}`;
    }
  }
  return null;
}

// The first picture, then a press at (100, 50), each exact.
async function checkPictures(page, where) {
  const start = await page.evaluate(readPicture);
  check(firstDifference(Buffer.from(start.rgba, 'base64'), await expected('10 15')) === null,
    `${where}: the first picture: ${firstDifference(Buffer.from(start.rgba, 'base64'), await expected('10 15'))}`);
  const box = await page.evaluate(() => {
    const r = document.getElementById('pic').getBoundingClientRect();
    return [r.x, r.y, r.width / 450, r.height / 400];
  });
  await page.mouse.click(box[0] + (100 + 0.5) * box[2], box[1] + (50 + 0.5) * box[3]);
  const pressed = await page.evaluate(readPicture);
  const difference = firstDifference(Buffer.from(pressed.rgba, 'base64'), await expected('10 15 100 50'));
  check(difference === null && pressed.incidence === 'Incidence: 39.8 °',
    `${where}: a press at (100, 50): ${difference}, "${pressed.incidence}"`);
}

const policyOf = (html) => /<meta http-equiv="Content-Security-Policy" content="([^"]+)">/.exec(html)?.[1] ?? '';
const directives = (policy) => new Map(policy.split(';').map((d) => d.trim().split(/\s+/)).map(([name, ...values]) => [name, values]));

// A profile of its own on disk: an incognito context installs nothing.
const profile = mkdtempSync(join(tmpdir(), 'refraction-folder-'));
// The browser's language French, whatever the machine's: the page follows it.
const context = await client.chromium.launchPersistentContext(profile, {
  executablePath: CHROMIUM, args: ['--no-sandbox'], viewport: { width: 1300, height: 820 }, locale: 'fr-FR',
});
try {
  const requests = [];
  context.on('request', (request) => requests.push(request.url()));
  const errors = [];
  const page = context.pages()[0] ?? await context.newPage();
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error.message ?? error)));
  const cdp = await context.newCDPSession(page);

  // ---- The first visit ----

  await page.goto(url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await checkPictures(page, 'first visit');

  // The policy: the single file's, with the folder's own three things.
  const single = directives(policyOf(readFileSync(o.single, 'utf8')));
  const folder = directives(await page.evaluate(
    () => document.querySelector('meta[http-equiv="Content-Security-Policy"]')?.content ?? ''));
  for (const [name, values] of single) {
    const added = (folder.get(name) ?? []).filter((v) => !values.includes(v));
    // The worker's registration in script-src, the icons in img-src.
    const allowed = { 'script-src': /^'sha256-[A-Za-z0-9+/=]+'$/, 'img-src': /^'self'$/ }[name];
    check(values.every((v) => folder.get(name)?.includes(v)) && added.length <= (allowed ? 1 : 0)
      && added.every((v) => allowed.test(v)),
    `the folder's ${name} is "${folder.get(name)?.join(' ')}", the single file's "${values.join(' ')}"`);
  }
  const extra = [...folder.keys()].filter((name) => !single.has(name));
  check(extra.sort().join() === 'manifest-src,worker-src'
    && extra.every((name) => folder.get(name).join(' ') === "'self'"),
  `the folder's own directives: ${extra.map((name) => `${name} ${folder.get(name).join(' ')}`).join('; ')}`);

  // The manifest as the browser reads it, and installability.
  const manifest = await cdp.send('Page.getAppManifest');
  check(manifest.url === `${origin}/manifest.webmanifest` && manifest.errors.length === 0,
    `the manifest ${manifest.url}: ${JSON.stringify(manifest.errors)}`);
  const parsed = JSON.parse(manifest.data);
  check(parsed.name === 'Réfraction' && parsed.display === 'standalone' && parsed.lang === 'fr'
    && parsed.icons.some((i) => i.sizes === '256x256' && i.type === 'image/png'),
  `the manifest's name, display, language and icons: ${manifest.data}`);
  let installability;
  for (let wait = 0; wait < 50; ++wait) {
    installability = (await cdp.send('Page.getInstallabilityErrors')).installabilityErrors;
    if (installability.length === 0) break;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  check(installability.length === 0, `installability: ${JSON.stringify(installability)}`);
  const controlled = await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return [registration?.active?.state ?? '', registration?.scope ?? ''];
  });
  check(controlled[0] === 'activated' && controlled[1] === url, `the service worker: ${controlled}`);
  const servedFirst = [...new Set(served)].sort();
  check(['/', '/manifest.webmanifest', '/sw.js', '/icons/256x256.png'].every((p) => servedFirst.includes(p)),
    `the server gave ${servedFirst.join(' ')}`);

  // ---- No network: the server stopped, the page reloaded ----

  await stopServer();
  const servedBefore = served.length;
  await page.reload();
  const offline = await page.evaluate(() => [navigator.serviceWorker.controller?.state ?? '', document.title]);
  check(offline[0] === 'activated' && offline[1] === 'Réfraction', `offline, the page ${offline}`);
  await checkPictures(page, 'offline');
  // And in a new tab of the same browser.
  const again = await context.newPage();
  await again.goto(url);
  await checkPictures(again, 'offline, a new tab');
  check(served.length === servedBefore, `the stopped server was asked ${served.slice(servedBefore).join(' ')}`);

  const elsewhere = requests.filter((r) => !r.startsWith(`${origin}/`) && !r.startsWith('data:'));
  check(elsewhere.length === 0, `requests to other hosts: ${elsewhere.join(' ')}`);
  check(errors.length === 0, `errors: ${errors.join(' | ')}`);
} finally {
  await context.close();
  rmSync(profile, { recursive: true, force: true });
  expectedTool.stdin.end();
  if (server.listening) await stopServer();
}
console.log(`${passed} passed, ${failures.length} failed`);
process.exit(failures.length === 0 ? 0 : 1);
