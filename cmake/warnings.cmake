# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# refraction_warnings(<target> [STRICT])
#
# The common warning set. STRICT adds the numeric-conversion warnings for the
# plain libraries, whose arithmetic is precision-exact on purpose: every
# narrowing there has to be spelled out. They stay off for the Qt layer, where
# Qt's own int/qreal mix would bury real findings.
function(refraction_warnings target)
  cmake_parse_arguments(ARG "STRICT" "" "" ${ARGN})
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic
    -Wshadow -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual
    -Wnull-dereference -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)
  if(ARG_STRICT)
    target_compile_options(${target} PRIVATE -Wconversion -Wsign-conversion -Wold-style-cast)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wuseless-cast)
    endif()
  endif()
  if(REFRACTION_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    # Clang for wasm32 also warns of the core's 64-bit offsets narrowed to
    # its 32-bit sizes (all of them within the picture) and of doubles
    # widened to long double; shown, but not fatal there.
    if(CMAKE_SYSTEM_NAME STREQUAL "WASI")
      target_compile_options(${target} PRIVATE -Wno-error=shorten-64-to-32 -Wno-error=double-promotion)
    endif()
  endif()
endfunction()
