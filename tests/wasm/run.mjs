// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// node run.mjs <program.wasm> [arguments...]
//
// Runs a WebAssembly command (a test program built by the web preset) under
// node's WASI, with the arguments, the environment, the standard streams and
// the file system from "/" (as a native test program has it),
// and exits with its status. Started by run.sh, which gives node 18 the
// switch its WASI still needs.

import { readFile } from 'node:fs/promises';
import { argv, env, exit } from 'node:process';
import { WASI } from 'node:wasi';

const [program, ...args] = argv.slice(2);
if (!program) {
  console.error('usage: run.mjs <program.wasm> [arguments...]');
  exit(2);
}
const wasi = new WASI({
  version: 'preview1',
  args: [program, ...args],
  env,
  preopens: { '/': '/' },
  returnOnExit: true,
});
const module = await WebAssembly.compile(await readFile(program));
const instance = await WebAssembly.instantiate(module, { wasi_snapshot_preview1: wasi.wasiImport });
exit(wasi.start(instance));
