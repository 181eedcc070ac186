// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

// Writes `bytes` as the file `path`, whole or not at all: into a new file
// beside it first, every byte written and flushed to the disk and the file
// closed, each step checked, then renamed over `path` in one step. A file
// already there keeps its content until then and its permissions after (one
// that may not be written is left as it is, EACCES); a link is followed to
// the file it names. On any failure the new file goes: the folder is as it
// was. Returns 0, or the error number of the step that failed (ENOSPC,
// EACCES, ENOENT for a missing folder, EROFS, ...).
int writeWholeFile(const QString& path, const QByteArray& bytes);
