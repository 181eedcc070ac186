# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Two builds of the same sources in different folders give the same program:
# the compiler writes the paths of the source and build folders, in debug
# information and in __FILE__, as "." (the build folder's, the more
# specific when it lies inside the sources, is given last and wins).
add_compile_options(
  -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
  -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
