# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# cmake -DBUILD=<build folder> -DPREFIX=<scratch folder> -P checkinstall.cmake
#
# Installs the build into PREFIX and checks that the program, its desktop
# entry and its icon land in the freedesktop places, and that the entry
# passes desktop-file-validate when that tool is there.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(entry ${PREFIX}/share/applications/refraction.desktop)
foreach(path bin/refraction share/applications/refraction.desktop share/icons/hicolor/32x32/apps/refraction.png)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

file(READ ${entry} text)
# Looked up one by one: the categories' semicolons would split a list.
function(expectline line)
  string(FIND "\n${text}" "\n${line}\n" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${entry} lacks the line ${line}")
  endif()
endfunction()
expectline("Name=Réfraction")
expectline("Exec=refraction")
expectline("Icon=refraction")
expectline("Categories=Education;Science;Physics;")

find_program(VALIDATE desktop-file-validate)
if(VALIDATE)
  execute_process(COMMAND ${VALIDATE} ${entry} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate rejects ${entry}")
  endif()
endif()
