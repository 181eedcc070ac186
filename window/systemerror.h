// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include "catalogue/catalogue.h"

// The cause of a failed system call, in `language`, to follow a colon or
// stand in brackets in the program's own sentence: "le disque est plein" for
// ENOSPC. The C library's own text (strerror) is in the language of the
// locale's messages, English wherever its French translation is not
// installed; an error number without a text of its own gets a neutral one
// that gives the number.
QString systemErrorText(int error, catalogue::Language language);
