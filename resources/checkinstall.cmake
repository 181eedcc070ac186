# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# cmake -DBUILD=<build folder> -DPREFIX=<scratch folder>
#       -DBINDIR=<CMAKE_INSTALL_BINDIR> -DDATADIR=<CMAKE_INSTALL_DATADIR>
#       -DMANDIR=<CMAKE_INSTALL_MANDIR> -DDOCDIR=<CMAKE_INSTALL_DOCDIR>
#       -P checkinstall.cmake
#
# Installs the build into PREFIX and checks that exactly the expected files
# land in the folders the build was configured with: the program, its desktop
# entry, its AppStream metadata, its icons, its manual pages, the copyright
# file and the changelog; not the licence's text, which the copyright file
# names in /usr/share/common-licenses (the tests resources.desktop_entry and
# resources.metainfo validate those two files).
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(id org.example.Refraction)
set(entry ${DATADIR}/applications/${id}.desktop)
set(metainfo ${DATADIR}/metainfo/${id}.metainfo.xml)
set(expected
  ${BINDIR}/refraction ${entry} ${metainfo}
  ${DATADIR}/icons/hicolor/scalable/apps/${id}.svg
  ${MANDIR}/man1/refraction.1.gz ${MANDIR}/fr/man1/refraction.1.gz
  ${MANDIR}/es/man1/refraction.1.gz ${MANDIR}/de/man1/refraction.1.gz
  ${MANDIR}/it/man1/refraction.1.gz
  ${DOCDIR}/copyright ${DOCDIR}/changelog.gz)
set(sizes 16 22 24 32 48 64 128 256)
foreach(size ${sizes})
  list(APPEND expected ${DATADIR}/icons/hicolor/${size}x${size}/apps/${id}.png)
endforeach()
file(GLOB_RECURSE installed RELATIVE ${PREFIX} ${PREFIX}/*)
list(SORT installed)
list(SORT expected)
if(NOT installed STREQUAL expected)
  set(missing ${expected})
  list(REMOVE_ITEM missing ${installed})
  set(extra ${installed})
  list(REMOVE_ITEM extra ${expected})
  message(FATAL_ERROR "installed files differ: missing [${missing}], unexpected [${extra}]")
endif()
execute_process(COMMAND test -x ${PREFIX}/${BINDIR}/refraction RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${BINDIR}/refraction is not executable")
endif()

# Each PNG is as wide and as high as the folder it is in says.
foreach(size ${sizes})
  set(png ${PREFIX}/${DATADIR}/icons/hicolor/${size}x${size}/apps/${id}.png)
  file(READ ${png} header OFFSET 16 LIMIT 8 HEX)
  math(EXPR want "(${size} << 32) | ${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${want}" 2 -1 want)
  string(LENGTH "${want}" length)
  while(length LESS 16)
    string(PREPEND want 0)
    math(EXPR length "${length} + 1")
  endwhile()
  if(NOT header STREQUAL want)
    message(FATAL_ERROR "${png}: size ${header}, not ${size} × ${size}")
  endif()
endforeach()

file(READ ${PREFIX}/${entry} text)
# Looked up one by one: the categories' semicolons would split a list.
function(expectline line)
  string(FIND "\n${text}" "\n${line}\n" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${entry} lacks the line ${line}")
  endif()
endfunction()
expectline("Name=Refraction")
expectline("Name[fr]=Réfraction")
expectline("Exec=refraction")
expectline("Icon=${id}")
# The X11 class the window carries, for desktops that match windows by it.
expectline("StartupWMClass=refraction")
