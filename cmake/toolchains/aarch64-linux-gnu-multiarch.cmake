# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross build for arm64 against Debian's multiarch libraries: the arm64 -dev
# packages (dpkg --add-architecture arm64) in /usr/lib/aarch64-linux-gnu and
# /usr/include/aarch64-linux-gnu, Debian's g++-aarch64-linux-gnu, and the
# build machine's own Qt tools (moc, rcc, uic of qt6-base-dev-tools, and
# their CMake files of qt6-base-dev). scripts/cross-package installs all of
# it and makes the Debian package; the preset package-arm64 names this file.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# The arm64 folders of /usr, and those alone, for libraries and packages.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "")

# Qt's tools run on the build machine: its multiarch folder holds their
# CMake files.
execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH
  OUTPUT_VARIABLE build_multiarch OUTPUT_STRIP_TRAILING_WHITESPACE
  ERROR_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR build_multiarch STREQUAL "")
  message(FATAL_ERROR "dpkg-architecture (Debian package dpkg-dev) cannot name the build machine's multiarch folder")
endif()
set(QT_HOST_PATH /usr CACHE PATH "")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${build_multiarch}/cmake CACHE PATH "")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
