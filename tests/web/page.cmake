# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# cmake -DWEB_BUILD=<the web preset's build folder> -P page.cmake
#
# Brings the page the browser tests open up to date with its sources: where
# the web build is configured, builds its page (the core, the page's data and
# build.mjs's output) and the page's folder form, failing when that build
# fails. Where it is not, there
# is nothing to rebuild: the browser tests open the page as it is, or skip
# when there is none.
if(EXISTS ${WEB_BUILD}/CMakeCache.txt)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${WEB_BUILD} --target page site RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the page in ${WEB_BUILD} did not build: ${result}")
  endif()
else()
  message(STATUS "no web build in ${WEB_BUILD} (cmake --preset web): the page is not rebuilt")
endif()
