// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The browser tests' tally: each check counts as passed or is printed as a
// failure, and the run ends with the count and an exit status of 1 when any
// check failed.

let passed = 0;
const failures = [];

export function check(condition, what) {
  if (condition) {
    passed += 1;
  } else {
    failures.push(what);
    console.log(`FAIL ${what}`);
  }
}

export function finish() {
  console.log(`${passed} passed, ${failures.length} failed`);
  process.exit(failures.length === 0 ? 0 : 1);
}
