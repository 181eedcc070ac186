// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/systemerror.h"

#include <cerrno>

QString systemErrorText(int error) {
    switch (error) {
        case ENOSPC:
            return QStringLiteral("le disque est plein");
        case EDQUOT:
            return QStringLiteral("le quota d'espace disque est atteint");
        case EACCES:
        case EPERM:
            return QStringLiteral("l'accès est refusé");
        case EROFS:
            return QStringLiteral("le disque est en lecture seule");
        case ENOENT:
            return QStringLiteral("le dossier n'existe pas");
        case ENOTDIR:
            return QStringLiteral("une partie du chemin n'est pas un dossier");
        case EISDIR:
            return QStringLiteral("c'est un dossier");
        case ENAMETOOLONG:
            return QStringLiteral("le nom est trop long");
        case ELOOP:
            return QStringLiteral("le chemin a trop de liens symboliques");
        case EEXIST:
            return QStringLiteral("le fichier existe déjà");
        case EMFILE:
        case ENFILE:
            return QStringLiteral("trop de fichiers sont ouverts");
        case EFBIG:
            return QStringLiteral("le fichier dépasse la taille permise");
        case EIO:
            return QStringLiteral("erreur de lecture ou d'écriture sur le disque");
        case ENOMEM:
            return QStringLiteral("la mémoire manque");
        case EBUSY:
        case ETXTBSY:
            return QStringLiteral("le fichier est occupé");
        case EBADF:
            return QStringLiteral("la sortie est fermée");
        case EPIPE:
            return QStringLiteral("le lecteur de la sortie est parti");
        case ENXIO:
        case ENODEV:
            return QStringLiteral("le périphérique n'est pas disponible");
        default:
            return QStringLiteral("erreur système n° %1").arg(error);
    }
}
