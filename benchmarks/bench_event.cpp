// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Left-button drag moves through the main window against the floor of any
// repaint of the picture: a bare widget of the picture's size that blits an
// image of that size. Both run on the offscreen platform. Each step is an
// event followed by the repaint the event loop makes once the handler has
// returned (the pending update requests are processed), so what is timed is
// what a user waits for between two moves: the handler, the scene, the
// labels' new texts and the paint of every dirty region into the window.
// Prints the ratio drag / floor after the table; it should stay within 1.2.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <cstdint>
#include <iostream>

#include "benchmarks/ratio_reporter.h"
#include "window/form1.h"
#include "window/picture.h"

namespace {

constexpr int kWidth = 450;
constexpr int kHeight = 400;

// Counts the paint events a widget gets, so that a run whose repaints did
// not happen reports an error instead of a flattering time.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    long long paints = 0;

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

// The floor: a widget that only blits an image of the picture's size.
class BareBlit : public QWidget {
  public:
    BareBlit() {
        setFixedSize(kWidth, kHeight);
        setAttribute(Qt::WA_OpaquePaintEvent);
        image_.fill(QColor(0, 0, 128));
    }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), image_);
    }

  private:
    QImage image_{kWidth, kHeight, QImage::Format_RGB32};
};

void paintPending() { QCoreApplication::processEvents(); }

// The drag of the window tests, from (100, 50) to (400, 300) one column at a
// time: refracted at first, reflected (the notice shown) from about x = 315.
QPoint dragPoint(long long step) {
    const int k = static_cast<int>(step % 300);
    return {100 + k, 50 + k * 250 / 300};
}

void sendMouse(QWidget& target, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    const QPointF local(at);
    QMouseEvent event(type, local, target.mapTo(target.window(), local), target.mapToGlobal(local),
                      button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &event);
}

void BM_DragFloor(benchmark::State& state) {
    BareBlit bare;
    bare.show();
    if (!QTest::qWaitForWindowExposed(&bare)) {
        state.SkipWithError("the bare widget was never exposed");
        return;
    }
    paintPending();
    PaintCounter counter(bare);
    for (auto _ : state) {
        bare.update();
        paintPending();
    }
    if (counter.paints != state.iterations()) {
        state.SkipWithError("not every step was painted");
    }
}

void BM_Drag(benchmark::State& state) {
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        state.SkipWithError("the window was never exposed");
        return;
    }
    QWidget& pic = *form.pic;
    sendMouse(pic, QEvent::MouseButtonPress, dragPoint(0), Qt::LeftButton, Qt::LeftButton);
    paintPending();
    // One pass over the drag first, so that the glyphs of every readout are
    // cached as they are after the first seconds of use.
    for (long long step = 0; step < 300; ++step) {
        sendMouse(pic, QEvent::MouseMove, dragPoint(step), Qt::NoButton, Qt::LeftButton);
        paintPending();
    }
    PaintCounter counter(pic);
    long long step = 0;
    for (auto _ : state) {
        sendMouse(pic, QEvent::MouseMove, dragPoint(step++), Qt::NoButton, Qt::LeftButton);
        paintPending();
    }
    // At least one paint a move: hiding the notice adds a paint of the strip
    // of the picture it uncovers when the move itself repaints only the rays.
    if (counter.paints < state.iterations()) {
        state.SkipWithError("not every move was painted");
    }
    sendMouse(pic, QEvent::MouseButtonRelease, dragPoint(step), Qt::LeftButton, Qt::NoButton);
}

BENCHMARK(BM_DragFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Drag)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    RatioReporter reporter("BM_DragFloor");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(std::cout);
    benchmark::Shutdown();
    return 0;
}
