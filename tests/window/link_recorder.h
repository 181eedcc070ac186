// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Records every address handed to QDesktopServices::openUrl, instead of a
// browser. Install it with QDesktopServices::setUrlHandler(scheme, &recorder,
// "record").

#include <QObject>
#include <QUrl>
#include <vector>

class LinkRecorder : public QObject {
    Q_OBJECT

  public:
    std::vector<QUrl> urls;

  public slots:
    void record(const QUrl& url) { urls.push_back(url); }
};
