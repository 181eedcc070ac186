// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/platformstart.h"

#include <QMessageLogContext>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The one line for a start with no display (tests/e2e/start_test.sh expects it).
constexpr const char* kNoDisplayMessage =
    "refraction : aucun affichage à ouvrir (ni serveur X ni compositeur Wayland joignable).";

// A message of Qt's, kept with its context until it can be passed on.
struct HeldMessage {
    QtMsgType type;
    std::string file;
    int line;
    std::string function;
    std::string category;
    QString text;
};

std::mutex heldMutex;
std::vector<HeldMessage> held;

std::string copy(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

// Qt's fatal message in the making of the application object is its giving
// up on every platform it tried; it would abort once this handler returns.
void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", kNoDisplayMessage);
        std::fflush(stderr);
        std::_Exit(1);
    }
    const std::lock_guard lock(heldMutex);
    held.push_back({type, copy(context.file), context.line, copy(context.function),
                    copy(context.category), text});
}

}  // namespace

std::unique_ptr<QApplication> openApplication(int& argc, char* argv[]) {
    const QtMessageHandler previous = qInstallMessageHandler(holdMessage);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);

    std::vector<HeldMessage> messages;
    {
        const std::lock_guard lock(heldMutex);
        messages.swap(held);
    }
    for (const HeldMessage& message : messages) {
        const QMessageLogContext context(
            message.file.empty() ? nullptr : message.file.c_str(), message.line,
            message.function.empty() ? nullptr : message.function.c_str(),
            message.category.empty() ? nullptr : message.category.c_str());
        if (previous != nullptr) {
            previous(message.type, context, message.text);
        } else {
            std::fprintf(stderr, "%s\n", message.text.toLocal8Bit().constData());
        }
    }
    return app;
}
