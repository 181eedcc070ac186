// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// skipper(name): the browser test `name`'s skip(reason). It ends the test
// with ctest's skip status (77) and the reason, or, where
// REFRACTION_NO_SKIP=1 asks that nothing be skipped, as a failure.
export function skipper(name) {
  return (reason) => {
    if (process.env.REFRACTION_NO_SKIP === '1') {
      console.error(`${name}: ${reason} (REFRACTION_NO_SKIP=1: a failure)`);
      process.exit(1);
    }
    console.log(`${name}: skipped: ${reason}`);
    process.exit(77);
  };
}
