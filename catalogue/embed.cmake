# SPDX-FileCopyrightText: 2026 The Réfraction developers
# SPDX-License-Identifier: GPL-3.0-or-later

# cmake -DOUT=catalogue_files.cpp -DFILES=a.pot;b.po;... [-DONLY=<regex>] -P embed.cmake
# Writes each file's text as a raw string, in the order given, without its
# comments: the translators' notes and the files' headers are for the
# translators, and would only weigh on the program and the web module; nor
# the texts of the desktop entry, the AppStream metadata and the manual
# page, which neither shows.
set(body "")
foreach(file IN LISTS FILES)
  file(READ ${file} text)
  string(REGEX REPLACE "\n#[^\n]*" "" text "\n${text}")
  string(REGEX REPLACE "^\n+" "" text "${text}")
  # The desktop entry's, AppStream's and the manual page's texts are the
  # build's alone (resources/makemetadata.cpp reads them from po/): a
  # message is its lines up to the next empty one.
  string(REGEX REPLACE "\n\nmsgctxt \"(desktop|appstream|man)\\.[^\n]*(\n[^\n]+)*" "" text "${text}")
  # With ONLY, the messages whose key it matches and no other (the web
  # module's own texts: the page carries the rest).
  if(DEFINED ONLY)
    string(REPLACE ";" "@SEMICOLON@" text "${text}")
    string(FIND "${text}" "\n\nmsgctxt" first)
    string(SUBSTRING "${text}" 0 ${first} header)
    string(REGEX MATCHALL "\n\nmsgctxt \"(${ONLY})\"(\n[^\n]+)*" kept "${text}")
    list(JOIN kept "" text)
    string(PREPEND text "${header}")
    string(APPEND text "\n")
    string(REPLACE "@SEMICOLON@" ";" text "${text}")
  endif()
  string(FIND "${text}" ")po\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${file} holds )po\", which ends the raw string it is carried in")
  endif()
  string(APPEND body "    R\"po(${text})po\",\n")
endforeach()
file(WRITE ${OUT}.new
  "// Written by catalogue/embed.cmake from po/: do not edit.\n"
  "#include <string_view>\n"
  "namespace catalogue::detail {\n"
  "extern const std::string_view kFiles[];\n"
  "const std::string_view kFiles[] = {\n${body}};\n"
  "}  // namespace catalogue::detail\n")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
