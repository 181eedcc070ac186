# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# One switch for the whole tree: mixing instrumented and plain objects of our
# own code would hide exactly the faults this build is for. GCC leaves
# float-to-integer overflow out of -fsanitize=undefined; mouse positions are
# floating point and end up as pixel coordinates, so it is asked for by name.
if(REFRACTION_SANITIZE)
  set(_refraction_sanitizers -fsanitize=address,undefined,float-cast-overflow)
  add_compile_options(${_refraction_sanitizers} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(${_refraction_sanitizers})
endif()
