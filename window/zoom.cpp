// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/zoom.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <string_view>

#include "window/form1.h"
#include "window/pictureimage.h"
#include "window/texts.h"

int largestWholeFactor(QSize screen, QSize client) {
    if (client.width() <= 0 || client.height() <= 0) {
        return 1;
    }
    return std::max(1,
                    std::min(screen.width() / client.width(), screen.height() / client.height()));
}

namespace {

// QT_SCALE_FACTOR as Qt reads it: a number in the C locale's notation.
std::optional<double> factorValue(const QString& value) {
    bool ok = false;
    const double factor = value.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(factor) : std::nullopt;
}

QString named(const QString& factor, int zoom, catalogue::Language language) {
    QString what = factor.isEmpty() ? catalogueText(language, "start.screen_ratio")
                                    : QStringLiteral("QT_SCALE_FACTOR=%1").arg(factor);
    if (zoom != 1) {
        what = catalogueText(language, "start.with_zoom").arg(what).arg(zoom);
    }
    return what;
}

// "refraction : " and the text.
QString refusal(const QString& text, catalogue::Language language) {
    return catalogueText(language, "cli.line").arg(QStringLiteral("refraction"), text);
}

}  // namespace

std::optional<QString> scaleFactorRefusal(const QString& value, int zoom,
                                          catalogue::Language language) {
    const std::optional<double> factor = factorValue(value);
    if (!factor) {
        return std::nullopt;
    }
    if (!(std::isfinite(*factor) && *factor > 0)) {
        return refusal(catalogueText(language, "start.factor_invalid").arg(value), language);
    }
    // Far beyond what any screen's own ratio could bring back into bounds:
    // refused before Qt works out its screens' sizes with it, which
    // overflow.
    const double product = *factor * zoom;
    if (product < kMinEnlargement / kScreenRatioRoom ||
        product > kMaxEnlargement * kScreenRatioRoom) {
        return ratioRefusal(product, {}, value, zoom, language);
    }
    return std::nullopt;
}

void multiplyScaleFactor(int zoom) {
    const std::optional<double> factor = factorValue(qEnvironmentVariable("QT_SCALE_FACTOR"));
    const double base = factor && std::isfinite(*factor) && *factor > 0 ? *factor : 1.0;
    qputenv("QT_SCALE_FACTOR", QByteArray::number(base * zoom, 'g', 17));
}

std::optional<QString> ratioRefusal(qreal ratio, const QList<QSize>& screens, const QString& factor,
                                    int zoom, catalogue::Language language) {
    const QString what = named(factor, zoom, language);
    const auto said = [language](std::string_view key) { return catalogueText(language, key); };
    const QSize layout = TForm1::layoutSize();
    if (!(ratio >= kMinEnlargement)) {
        return refusal(said("start.too_small").arg(what).arg(ratio, 0, 'g', 3).arg(kMinEnlargement),
                       language);
    }
    if (ratio > kMaxEnlargement + 1e-9) {
        return refusal(said("start.too_large").arg(what).arg(ratio, 0, 'g', 4).arg(kMaxEnlargement),
                       language);
    }
    const QSizeF window = QSizeF(layout) * ratio;
    for (const QSize& screen : screens) {
        if (window.width() <= 2.0 * screen.width() && window.height() <= 2.0 * screen.height()) {
            return std::nullopt;
        }
    }
    return refusal(said("start.too_large_for_screens")
                       .arg(what)
                       .arg(qRound(window.width()))
                       .arg(qRound(window.height())),
                   language);
}

TFullScreen::TFullScreen(TForm1& window) : QObject(&window), window_(window) {
    window_.installEventFilter(this);
}

void TFullScreen::enter() {
    if (active_ || window_.screen() == nullptr) {
        return;
    }
    normal_ = window_.geometry();
    active_ = true;
    window_.setMinimumSize(0, 0);
    window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    takeScreen();
    watchScreen(window_.screen());
    if (QWindow* handle = window_.windowHandle()) {
        // On another screen, maybe of another ratio.
        connect(handle, &QWindow::screenChanged, this, &TFullScreen::followScreen,
                Qt::UniqueConnection);
    }
    fit();
    emit changed(true);
}

void TFullScreen::leave() {
    if (!active_) {
        return;
    }
    active_ = false;
    watchScreen(nullptr);
    window_.showNormal();
    window_.layOut(1, QPointF(0, 0));
    origin_ = QPoint();
    // The client area where it was: the frame's own size may not be known
    // yet, just out of full screen.
    window_.setFixedSize(normal_.size());
    // The size hints as the window opened with them: at a fractional ratio
    // Qt hands the window manager a resize step of 2 device pixels, from
    // the base size it had then (none), by which the size comes back a
    // pixel short otherwise.
    window_.setBaseSize(-1, -1);
    if (QWindow* handle = window_.windowHandle()) {
        handle->setPosition(normal_.topLeft());
    } else {
        window_.move(normal_.topLeft());
    }
    emit changed(false);
}

QImage TFullScreen::windowImage() {
    if (!active_) {
        return ::windowImage(window_);
    }
    // Laid out for a moment as out of full screen, then back: nothing is
    // painted on the screen in between.
    window_.layOut(1, QPointF(0, 0));
    QImage image = ::windowImage(window_, TForm1::layoutSize());
    fit();
    return image;
}

void TFullScreen::fit() {
    const qreal ratio = window_.devicePixelRatioF();
    const QSize device = (QSizeF(window_.size()) * ratio).toSize();
    const QSize layout = TForm1::layoutSize();
    factor_ = std::min(kMaxEnlargement, largestWholeFactor(device, layout));
    // Centred, the margins whole blocks, as the blocks of the picture fall.
    const QSize room = device / factor_;
    origin_ = QPoint(std::max(0, (room.width() - layout.width()) / 2),
                     std::max(0, (room.height() - layout.height()) / 2)) *
              factor_;
    window_.layOut(factor_ / ratio, QPointF(origin_) / ratio);
}

void TFullScreen::takeScreen() {
    // Without a window manager nobody acts on the request: the window takes
    // the screen itself, first, since a new geometry ends a full screen's
    // state, which the request then sets again.
    if (const QScreen* screen = window_.screen();
        screen != nullptr && window_.geometry() != screen->geometry()) {
        window_.setGeometry(screen->geometry());
    }
    window_.showFullScreen();
}

void TFullScreen::followScreen() {
    if (!active_) {
        return;
    }
    watchScreen(window_.screen());
    takeScreen();
    fit();
}

void TFullScreen::watchScreen(QScreen* screen) {
    if (watched_ == screen) {
        return;
    }
    if (watched_ != nullptr) {
        disconnect(watched_, nullptr, this, nullptr);
    }
    watched_ = screen;
    if (screen != nullptr) {
        // A new mode (a projector plugged in, xrandr): the window takes the
        // screen again, and its resize lays it out.
        connect(screen, &QScreen::geometryChanged, this, &TFullScreen::followScreen);
    }
}

bool TFullScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && active_ && event->type() == QEvent::Resize) {
        fit();
    }
    return QObject::eventFilter(watched, event);
}
