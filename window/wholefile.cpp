// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/wholefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>

namespace {

// A new file of a name of its own in `folder`, opened for writing with the
// permissions a new file gets (0666 less the umask); -1 and errno set when
// it cannot be made.
int createBeside(const QString& folder, QByteArray& name) {
    constexpr int kTries = 100;
    for (int i = 0; i < kTries; ++i) {
        name = QFile::encodeName(QDir(folder).filePath(
            QStringLiteral(".refraction-%1.part")
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// Every byte, through interruptions and short writes.
int writeAll(int fd, const QByteArray& bytes) {
    const char* next = bytes.constData();
    auto left = static_cast<std::size_t>(bytes.size());
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (written == 0) {
            return EIO;
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return 0;
}

}  // namespace

int writeWholeFile(const QString& path, const QByteArray& bytes) {
    QString target = QFileInfo(path).absoluteFilePath();
    if (const QFileInfo link(target); link.isSymLink()) {
        // A link to a file is followed; a dangling one is replaced.
        if (const QString resolved = link.canonicalFilePath(); !resolved.isEmpty()) {
            target = resolved;
        }
    }
    const QByteArray file = QFile::encodeName(target);
    struct stat existing = {};
    const bool replacing = ::stat(file.constData(), &existing) == 0;
    if (replacing) {
        if (S_ISDIR(existing.st_mode)) {
            return EISDIR;
        }
        if (::access(file.constData(), W_OK) != 0) {
            return errno;
        }
    }

    QByteArray temporary;
    const int fd = createBeside(QFileInfo(target).absolutePath(), temporary);
    if (fd < 0) {
        return errno;
    }
    int error = writeAll(fd, bytes);
    if (error == 0 && replacing) {
        // As the file it replaces; not being able to is no reason to fail.
        (void)::fchmod(fd, existing.st_mode & 07777);
    }
    // Written through to the disk before it takes the old file's place; a
    // file system that cannot sync (EINVAL) has nothing more to write.
    if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL) {
        error = errno;
    }
    // On Linux the descriptor is closed even when close() fails; a failure
    // may still report a write that did not reach the disk.
    if (::close(fd) != 0 && error == 0 && errno != EINTR) {
        error = errno;
    }
    if (error == 0 && std::rename(temporary.constData(), file.constData()) != 0) {
        error = errno;
    }
    if (error != 0) {
        (void)::unlink(temporary.constData());
    }
    return error;
}
