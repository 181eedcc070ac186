// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// WebKit for page_test.mjs: WebKitGTK's MiniBrowser driven by Debian's
// WebKitWebDriver (package webkit2gtk-driver) over plain WebDriver HTTP with
// node's fetch, under an Xvfb of its own; the same interface as the
// Chromium and Firefox drivers there.
//
// What WebDriver can drive in WebKitGTK, and what it cannot:
// - the mouse (WebDriver Actions: real pointer, mouse and contextmenu
//   events, the button held across calls), keys and the wheel: yes, at whole
//   CSS pixels and within the viewport, as in Firefox. But WebKitGTK's
//   automation releases every button as the left one (a mouseup with button
//   0, the button still held in `buttons`), after which the page gets no
//   pointer event at all: the right button is pressed and released on the
//   X server instead (xdotool), where the browser takes it as from a mouse;
// - touch: no. WebKitGTK's automation turns a "touch" pointer into mouse
//   events (pointerType "mouse", no touchstart), so the finger's rows (a
//   touch drag, a long touch) are not run: tab.touch is null;
// - the Menu key: WebDriver has no key code for it; Shift+F10 stands in;
// - the accessible tree: WebDriver classic has no access to it;
// - requests and console: WebDriver classic reports neither. Every request
//   that would leave the machine goes through a recording proxy of the
//   test's own (the session's proxy capability), and the page's own
//   requests are read from its resource timing; errors, rejections and
//   policy violations are caught by listeners put in the page once it has
//   loaded (what goes wrong while it loads shows in its first state);
// - device pixel ratios: GTK 3 scales a window by whole factors only
//   (GDK_SCALE), so WebKit runs at 1, 2 and 3, not at 1.5;
// - the browser's languages: WebKitGTK takes navigator.languages from the C
//   library's locale of character types alone (not from LANGUAGE), which
//   must exist: the browser runs with LC_CTYPE=fr_FR.UTF-8, from the French
//   locale the tests build where LOCPATH points (tests/CMakeLists.txt), and
//   without LC_ALL, which would override it (scripts/test sets C.UTF-8).

import { execFile, spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import http from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const WEBDRIVER = '/usr/bin/WebKitWebDriver';
export const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// WebDriver's key codes for the key names the scenarios press.
const KEYS = {
  Shift: '\uE008', Control: '\uE009', Alt: '\uE00A', Tab: '\uE004', Enter: '\uE007', Escape: '\uE00C',
  PageUp: '\uE00E', PageDown: '\uE00F', End: '\uE010', Home: '\uE011',
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
  ...Object.fromEntries(Array.from({ length: 12 }, (_, i) => [`F${i + 1}`, String.fromCharCode(0xe031 + i)])),
};
const BUTTONS = { left: 0, middle: 1, right: 2 };

// An Xvfb on a free display, which it names on a pipe; -noreset, or the
// server resets when a tab's browser leaves and refuses the next one while
// it does. Its screen holds the whole window at a ratio of 3, where the X
// server's pointer must reach every pixel of the page.
async function startXvfb() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '4000x2700x24', '-nolisten', 'tcp', '-noreset'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const display = await new Promise((resolve, reject) => {
    let text = '';
    xvfb.stdio[3].on('data', (data) => {
      text += data;
      if (text.includes('\n')) resolve(`:${text.trim()}`);
    });
    xvfb.on('exit', (code) => reject(new Error(`Xvfb ended (${code}) before it named its display`)));
  });
  return { xvfb, display };
}

// A free port on 127.0.0.1 for WebKitWebDriver, which takes a number.
async function freePort() {
  const server = http.createServer();
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

// The proxy every request to the network goes through: it answers none and
// keeps their addresses.
async function startProxy(seen) {
  const proxy = http.createServer((request, response) => {
    seen(request.url);
    response.writeHead(502);
    response.end();
  });
  proxy.on('connect', (request, socket) => {
    seen(`https://${request.url}`);
    socket.destroy();
  });
  await new Promise((resolve) => proxy.listen(0, '127.0.0.1', resolve));
  return proxy;
}

// Put in the page once it has loaded: what goes wrong from then on.
function probe() {
  const kept = { errors: [], warnings: [], blocked: [], mousedown: 0, mouseup: 0, events: [] };
  window.refractionProbe = kept;
  addEventListener('error', (e) => kept.errors.push(String(e.message ?? e)));
  // A press or release the page has had, whether as a pointer event or, for
  // a second button, as a mouse event alone.
  for (const [type, count] of [['pointerdown', 'mousedown'], ['mousedown', 'mousedown'], ['contextmenu', 'mousedown'],
    ['pointerup', 'mouseup'], ['mouseup', 'mouseup']]) {
    addEventListener(type, () => { kept[count] += 1; }, true);
  }
  // The last events, to tell what the page had when a step fails.
  for (const type of ['pointerdown', 'pointerup', 'mousedown', 'mouseup', 'contextmenu', 'keydown', 'focusin']) {
    addEventListener(type, (e) => {
      kept.events.push(`${type} ${e.button ?? e.key ?? ''} on ${e.target?.id || e.target?.nodeName}`);
      kept.events.splice(0, kept.events.length - 12);
    }, true);
  }
  addEventListener('unhandledrejection', (e) => kept.errors.push(`unhandled rejection: ${e.reason}`));
  document.addEventListener('securitypolicyviolation', (e) => {
    kept.errors.push(`refused by ${e.violatedDirective}: ${e.blockedURI}`);
    kept.blocked.push(e.blockedURI);
  });
  for (const [level, list] of [['error', kept.errors], ['warn', kept.warnings]]) {
    const original = console[level].bind(console);
    console[level] = (...args) => {
      list.push(args.map(String).join(' '));
      original(...args);
    };
  }
}

// What the probe and the resource timing hold since the last call.
function gather(start) {
  const kept = window.refractionProbe ?? { errors: [], warnings: [], blocked: [] };
  const resources = performance.getEntriesByType('resource').map((e) => e.name);
  return {
    errors: kept.errors.splice(0),
    warnings: kept.warnings.splice(0),
    requests: kept.blocked.splice(0).concat(resources.slice(start)),
    resources: resources.length,
  };
}

export async function webkit({ url, check, viewport: defaultViewport }) {
  const { xvfb, display } = await startXvfb();
  const port = await freePort();
  const driver = spawn(WEBDRIVER, [`--port=${port}`], { stdio: ['ignore', 'ignore', 'inherit'], env: { ...process.env, DISPLAY: display } });
  // The open tab's list of requests, which the proxy adds to as they come.
  let sink = [];
  const proxy = await startProxy((address) => sink.push(address));
  const base = `http://127.0.0.1:${port}`;
  const homes = [];

  async function command(method, path, body) {
    const response = await fetch(base + path, {
      method,
      headers: { 'content-type': 'application/json; charset=utf-8' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (answer.value?.error) {
      throw new Error(`WebDriver ${method} ${path}: ${answer.value.error}: ${answer.value.message}`);
    }
    return answer.value;
  }
  for (let wait = 0; ; ++wait) {
    try {
      await command('GET', '/status');
      break;
    } catch (error) {
      if (wait === 100) throw new Error(`WebKitWebDriver does not answer on ${base}: ${error.message}`);
      await pause(50);
    }
  }

  return {
    farOutside: false, // WebDriver keeps the pointer within the viewport
    wholePointer: true, // and takes it at whole CSS pixels
    menuKey: 'Shift+F10', // WebDriver has no Menu key
    ratios: [1, 2, 3], // GTK 3 scales by whole factors
    async open(ratio, viewport = defaultViewport) {
      if (!Number.isInteger(ratio)) throw new Error(`WebKitGTK has no device pixel ratio ${ratio}`);
      // Downloads go to the browser's home, one of the tab's own.
      const home = mkdtempSync(join(tmpdir(), 'refraction-webkit-'));
      homes.push(home);
      const capabilities = {
        capabilities: {
          alwaysMatch: {
            proxy: { proxyType: 'manual', httpProxy: `127.0.0.1:${proxy.address().port}`, sslProxy: `127.0.0.1:${proxy.address().port}` },
            'webkitgtk:browserOptions': {
              binary: '/usr/bin/env',
              args: ['-u', 'LC_ALL', `GDK_SCALE=${ratio}`, `HOME=${home}`, `XDG_CONFIG_HOME=${home}/.config`, 'LC_CTYPE=fr_FR.UTF-8',
                MINIBROWSER, '--automation'],
            },
          },
        },
      };
      let session = await command('POST', '/session', capabilities);
      let at = `/session/${session.sessionId}`;
      // A left press waits for what comes next: a release right after it
      // goes with it in one sequence, a click as quick as a hand's. Sent on
      // their own, WebKit's press and release may lie more than the page's
      // half second apart under load, which the page takes for a press held.
      let pressed = false;
      const send = async (method, path, body) => {
        if (pressed) {
          pressed = false;
          await mouse([{ type: 'pointerDown', button: 0 }]);
        }
        return command(method, path, body);
      };
      const mouse = (actions) => command('POST', `${at}/actions`, {
        actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }],
      });
      const run = (fn, arg) => send('POST', `${at}/execute/sync`, {
        script: `return (${fn}).apply(null, arguments)`, args: arg === undefined ? [] : [arg],
      });
      // The window's size gives the viewport asked for, the toolbar aside.
      // WebKitGTK's web process at times dies as it draws its first blank
      // page (Skia fails to compile a shader of its own), before the page
      // under test is loaded: then a new session, three at the most.
      let rect;
      let inner;
      for (let attempt = 1; ; ++attempt) {
        try {
          rect = await command('POST', `${at}/window/rect`, { width: viewport.width, height: viewport.height });
          inner = await run(() => [innerWidth, innerHeight]);
          break;
        } catch (error) {
          if (attempt === 3) throw error;
          console.log(`webkit at ratio ${ratio}: the blank page's web process failed (${error.message}); a new session`);
          await command('DELETE', at).catch(() => {});
          session = await command('POST', '/session', capabilities);
          at = `/session/${session.sessionId}`;
        }
      }
      rect = await command('POST', `${at}/window/rect`, {
        width: rect.width + viewport.width - inner[0], height: rect.height + viewport.height - inner[1],
      });
      await command('POST', `${at}/url`, { url });
      const shown = await run(() => [window.devicePixelRatio, innerWidth, innerHeight]);
      check(shown[0] === ratio && shown[1] === viewport.width && shown[2] === viewport.height,
        `webkit at ratio ${ratio}: the page has the ratio ${shown[0]} and the size ${shown[1]} x ${shown[2]}`);
      await run(probe);

      const tab = { requests: [url], errors: [], warnings: [], viewport };
      sink = tab.requests;
      let resources = 0;
      let pointer = [0, 0];
      let wheels = 0;
      // Another button on the X server, at the pointer, once the page has
      // had the event, which it always has: as a pointer event, or as a
      // mouse event alone while the left button is held.
      const offset = await run(() => [outerWidth - innerWidth, outerHeight - innerHeight]);
      const xButton = async (type, button) => {
        const count = () => run((t) => window.refractionProbe[t], type);
        const before = await count();
        const [x, y] = pointer.map((c, i) => String((rect[i === 0 ? 'x' : 'y'] + offset[i] + c) * ratio));
        await new Promise((resolve, reject) => {
          execFile('xdotool', ['mousemove', x, y, type, String(BUTTONS[button] + 1)], { env: { ...process.env, DISPLAY: display } },
            (error) => (error ? reject(error) : resolve()));
        });
        for (let wait = 0; (await count()) === before; ++wait) {
          if (wait === 500) throw new Error(`webkit: the page had no ${type} of the ${button} button in 10 s`);
          await pause(20);
        }
      };
      const keys = (actions) => send('POST', `${at}/actions`, { actions: [{ type: 'key', id: 'keyboard', actions }] });
      return Object.assign(tab, {
        async evaluate(fn, arg) {
          const value = await run(fn, arg);
          const seen = await run(gather, resources);
          resources = seen.resources;
          tab.errors.push(...seen.errors);
          tab.warnings.push(...seen.warnings);
          tab.requests.push(...seen.requests);
          return value;
        },
        front: async () => {},
        async move(x, y) {
          pointer = [Math.round(x), Math.round(y)];
          await send('POST', `${at}/actions`, {
            actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
              actions: [{ type: 'pointerMove', x: pointer[0], y: pointer[1], origin: 'viewport' }] }],
          });
        },
        async down(button = 'left') {
          if (button !== 'left') return xButton('mousedown', button);
          if (pressed) await mouse([{ type: 'pointerDown', button: 0 }]);
          pressed = true;
          return undefined;
        },
        async up(button = 'left') {
          if (button !== 'left') return xButton('mouseup', button);
          const actions = [{ type: 'pointerUp', button: 0 }];
          if (pressed) actions.unshift({ type: 'pointerDown', button: 0 });
          pressed = false;
          return mouse(actions);
        },
        touch: null,
        press(combination) {
          const parts = combination.split('+').map((k) => KEYS[k] ?? k);
          return keys([...parts.map((value) => ({ type: 'keyDown', value })),
            ...parts.reverse().map((value) => ({ type: 'keyUp', value }))]);
        },
        // A wheel of its own for each notch: WebKit takes a wheel's deltas
        // as running totals, so that a second notch of the same size on
        // one wheel would scroll nothing.
        wheel: (deltaY) => send('POST', `${at}/actions`, {
          actions: [{
            type: 'wheel', id: `wheel${++wheels}`,
            actions: [{ type: 'scroll', x: pointer[0], y: pointer[1], deltaX: 0, deltaY, origin: 'viewport' }],
          }],
        }),
        // Once the page has been drawn twice more: WebKit's screenshot shows
        // the canvas as last drawn, which under load may be a step behind.
        async screenshot() {
          await run(() => new Promise((resolve) => { requestAnimationFrame(() => requestAnimationFrame(resolve)); }));
          return Buffer.from(await send('GET', `${at}/screenshot`), 'base64');
        },
        accessibility: null,
        // The file a download writes in the tab's home, once whole (its size
        // the same twice over).
        async download(action) {
          const saved = () => readdirSync(home).filter((n) => !n.startsWith('.'));
          for (const name of saved()) rmSync(join(home, name));
          await action();
          let last = -1;
          for (let wait = 0; wait < 300; ++wait) {
            const names = saved();
            if (names.length === 1 && !/\.(wkdownload|part|download)$/.test(names[0])) {
              const size = statSync(join(home, names[0])).size;
              if (size > 0 && size === last) return { name: names[0], bytes: readFileSync(join(home, names[0])) };
              last = size;
            }
            await pause(100);
          }
          const page = await run(() => [document.activeElement?.id || document.activeElement?.nodeName,
            document.hasFocus(), document.fullscreenElement !== null, window.refractionProbe.events.join(', ')]);
          throw new Error(`no download in ${home}: ${readdirSync(home).join(' ')}; the focus on "${page[0]}", the page focused ${page[1]}, full screen ${page[2]}; its last events: ${page[3]}`);
        },
        // The X server's clipboard, which the browser owns once it copied.
        clipboardPng: () => new Promise((resolve) => {
          execFile('xclip', ['-display', display, '-selection', 'clipboard', '-t', 'image/png', '-o'],
            { encoding: 'buffer', timeout: 5000, maxBuffer: 1 << 24 },
            (error, stdout) => resolve(error || stdout.length === 0 ? null : stdout.toString('base64')));
        }),
        close: () => send('DELETE', at),
      });
    },
    // The driver, then the X server, each once it has ended: a browser
    // still on the display would see it go, or the next one's take it.
    async close() {
      for (const child of [driver, xvfb]) {
        if (child.exitCode === null && child.signalCode === null) {
          await new Promise((resolve) => {
            child.once('exit', resolve);
            child.kill();
          });
        }
      }
      await new Promise((resolve) => proxy.close(resolve));
      // The browser's last processes may still be writing their caches
      // there for a moment after the driver has ended.
      for (const home of homes) rmSync(home, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
    },
  };
}

// What is missing to run WebKit, or null.
export function webkitMissing() {
  for (const [file, what] of [[WEBDRIVER, 'Debian package webkit2gtk-driver'], [MINIBROWSER, 'Debian package webkit2gtk-driver'],
    ['/usr/bin/Xvfb', 'Debian package xvfb'], ['/usr/bin/xclip', 'Debian package xclip'],
    ['/usr/bin/xdotool', 'Debian package xdotool']]) {
    if (!existsSync(file)) return `${file} is not installed (${what})`;
  }
  return null;
}
