// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/systemerror.h"

#include <cerrno>

#include "window/texts.h"

// Turns an errno value into a phrase in the language asked for: the switch picks a catalogue key,
// and catalogueText() fetches the words. The number comes as an argument, so errno may change in
// the meantime without harm.
QString systemErrorText(int error, catalogue::Language language) {
    switch (error) {
        case ENOSPC:
            return catalogueText(language, "error.disk_full");
        case EDQUOT:
            return catalogueText(language, "error.quota");
        case EACCES:
        case EPERM:
            return catalogueText(language, "error.access");
        case EROFS:
            return catalogueText(language, "error.read_only");
        // With O_CREAT, open() gives this for a missing folder on the path, not for a missing
        // file.
        case ENOENT:
            return catalogueText(language, "error.no_folder");
        case ENOTDIR:
            return catalogueText(language, "error.not_folder");
        case EISDIR:
            return catalogueText(language, "error.is_folder");
        case ENAMETOOLONG:
            return catalogueText(language, "error.name_too_long");
        case ELOOP:
            return catalogueText(language, "error.link_loop");
        case EEXIST:
            return catalogueText(language, "error.exists");
        // EMFILE is the limit of the process, ENFILE that of the whole system.
        case EMFILE:
        case ENFILE:
            return catalogueText(language, "error.too_many_files");
        case EFBIG:
            return catalogueText(language, "error.too_big");
        case EIO:
            return catalogueText(language, "error.io");
        case ENOMEM:
            return catalogueText(language, "error.memory");
        case EBUSY:
        case ETXTBSY:
            return catalogueText(language, "error.busy");
        case EBADF:
            return catalogueText(language, "error.output_closed");
        // Seen only where SIGPIPE is ignored, blocked or handled; by default the signal ends the
        // process first.
        case EPIPE:
            return catalogueText(language, "error.reader_gone");
        case ENXIO:
        case ENODEV:
            return catalogueText(language, "error.no_device");
        default:
            // Zero has no case and lands here too.
            return catalogueText(language, "error.other").arg(error);
    }
}
