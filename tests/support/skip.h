// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A test that needs data the build does not (a locale, a font, a
// translation) is skipped where it is missing, with the reason, and never
// fails there. ctest reports the status 77 as skipped (SKIP_RETURN_CODE) and
// GoogleTest's "[  SKIPPED ]" likewise. Where REFRACTION_NO_SKIP=1
// (scripts/test and CI) every such skip is a failure, so that nothing is
// left out there. tests/support/skip.sh is the same for the scripts.

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace testsupport {

inline constexpr int kSkipStatus = 77;

inline bool skipsAreFailures() {
    const char* value = std::getenv("REFRACTION_NO_SKIP");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

// Ends the whole test program as skipped, or failed where skips are
// failures.
[[noreturn]] inline void skipProgram(const char* reason) {
    if (skipsAreFailures()) {
        std::fprintf(stderr,
                     "FAILED: %s (REFRACTION_NO_SKIP=1: a missing requirement is a failure)\n",
                     reason);
        std::fflush(stderr);
        std::_Exit(1);
    }
    std::printf("SKIPPED: %s\n", reason);
    std::fflush(stdout);
    std::_Exit(kSkipStatus);
}

}  // namespace testsupport

// In a GoogleTest body: skips this test with the reason, or fails it where
// skips are failures.
//   if (!found) REFRACTION_GTEST_SKIP("no locale with a decimal comma");
#define REFRACTION_GTEST_SKIP(reason)                                             \
    do {                                                                          \
        if (::testsupport::skipsAreFailures()) {                                  \
            GTEST_FAIL() << (reason)                                              \
                         << " (REFRACTION_NO_SKIP=1: a missing requirement is a " \
                            "failure)";                                           \
        }                                                                         \
        GTEST_SKIP() << (reason);                                                 \
    } while (false)
