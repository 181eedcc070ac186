# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# cmake -DMAKEIMAGES=<program> -DSOURCE=<resources folder> -DOUTPUT=<scratch folder> -P checkimages.cmake
#
# Runs makeimages into OUTPUT and fails unless every picture it writes is
# byte for byte the one committed in SOURCE.
file(REMOVE_RECURSE ${OUTPUT})
file(MAKE_DIRECTORY ${OUTPUT})
execute_process(COMMAND ${MAKEIMAGES} ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "makeimages failed: ${result}")
endif()
set(names zorvel.bmp logo.png refraction.ico refraction.png icons/scalable.svg)
foreach(size 16 22 24 32 48 64 128 256)
  list(APPEND names icons/${size}x${size}.png)
endforeach()
foreach(name ${names})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT}/${name} ${SOURCE}/${name}
    RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${name} differs from what makeimages writes; run makeimages ${SOURCE} and commit")
  endif()
endforeach()
