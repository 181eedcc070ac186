// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Left-button drag moves through the main window against two floors, on the
// offscreen platform at the device pixel ratio of QT_SCALE_FACTOR (1 unless
// set):
// - BM_DragFloor, any repaint of the picture: a bare widget of the picture's
//   size that blits an image of that size;
// - BM_SameRegionsFloor, what Qt must do to show the same drag: a bare window
//   of the program's size that repaints, move by move, exactly the regions
//   the program repainted during the same drag (recorded first), copying each
//   box of them alone from an image, as the picture does.
// BM_DragJump and BM_SameRegionsJumpFloor are the same pair for a drag that
// jumps across the picture at every move, two long rays repainted each time.
// Each step is an event followed by the repaint the event loop makes once the
// handler has returned (the pending update requests are processed), so what
// is timed is what a user waits for between two moves: the handler, the
// scene, the readouts' new texts and the paint of every dirty region into the
// window. Prints the ratios to BM_DragFloor after the table.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <utility>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include "benchmarks/ratio_reporter.h"
#include "optics/experiment.h"
#include "window/form1.h"
#include "window/picture.h"

namespace {

constexpr int kWidth = optics::kPictureWidth;
constexpr int kHeight = optics::kPictureHeight;
// Device rows the floors copy at a time.
constexpr int kBand = 64;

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

// Collects, in the window's coordinates, what the window and its controls
// repaint.
class RegionRecorder : public QObject {
  public:
    explicit RegionRecorder(QWidget& window) : window_(window) {
        window.installEventFilter(this);
        for (QWidget* child : window.findChildren<QWidget*>()) child->installEventFilter(this);
    }
    QRegion take() { return std::exchange(region_, QRegion()); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* widget = static_cast<QWidget*>(watched);
            region_ += static_cast<QPaintEvent*>(event)->region().translated(
                widget->mapTo(&window_, QPoint(0, 0)));
        }
        return false;
    }

  private:
    QWidget& window_;
    QRegion region_;
};

// The drag of the window tests, from (100, 50) to (400, 300) one column at a
// time: refracted at first, reflected (the notice shown) from about x = 315.
QPoint dragPoint(long long step) {
    const int k = static_cast<int>(step % 300);
    return {100 + k, 50 + k * 250 / 300};
}

// A drag that jumps across the picture at every move (a teacher's quick
// gestures, a touch screen's strokes): each source a few hundred pixels
// from the last, in all four quadrants, the notice coming and going; 300
// moves before it comes round again.
QPoint jumpPoint(long long step) {
    const int k = static_cast<int>(step % 300);
    return {10 + (k * 173) % 430, 10 + (k * 131) % 380};
}

using Path = QPoint (*)(long long);

void sendMouse(QWidget& target, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    const QPointF local(at);
    QMouseEvent event(type, local, target.mapTo(target.window(), local), target.mapToGlobal(local),
                      button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &event);
}

// The regions the window repaints at each move of a drag along `path`, once
// the glyphs of the readouts are cached: those of the second pass over it.
std::vector<QRegion>& recorded(Path path) {
    static std::vector<QRegion> drag;
    static std::vector<QRegion> jump;
    return path == jumpPoint ? jump : drag;
}

bool record(Path path) {
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) return false;
    QWidget& pic = *form.findChild<TPicture*>();
    sendMouse(pic, QEvent::MouseButtonPress, path(0), Qt::LeftButton, Qt::LeftButton);
    paintPending();
    RegionRecorder recorder(form);
    for (long long step = 0; step < 600; ++step) {
        sendMouse(pic, QEvent::MouseMove, path(step), Qt::NoButton, Qt::LeftButton);
        paintPending();
        QRegion repainted = recorder.take();
        if (step >= 300) {
            if (repainted.isEmpty()) return false;
            recorded(path).push_back(repainted);
        }
    }
    sendMouse(pic, QEvent::MouseButtonRelease, path(0), Qt::LeftButton, Qt::NoButton);
    return true;
}

// Repaints what it is asked to, box by box from an image of its own size in
// device pixels, each box copied alone as the picture copies its boxes.
class SameRegions : public QWidget {
  public:
    explicit SameRegions(QSize size) {
        setFixedSize(size);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        const qreal ratio = devicePixelRatioF();
        if (image_.size() != size() * ratio) {
            image_ = QImage(size() * ratio, QImage::Format_RGB32);
            image_.setDevicePixelRatio(ratio);
            image_.fill(QColor(0, 0, 128));
        }
        // At most kBand device rows at a time, as the picture does: a blend
        // of more row spans goes to Qt's thread pool, whose wake-up costs far
        // more than the copy.
        const int band = std::max(1, static_cast<int>(kBand / ratio));
        QPainter painter(this);
        for (const QRect& box : event->region()) {
            for (int top = box.top(); top <= box.bottom(); top += band) {
                const QRect part(box.left(), top, box.width(),
                                 std::min(band, box.bottom() + 1 - top));
                painter.drawImage(
                    part.topLeft(), image_,
                    QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio));
            }
        }
    }

  private:
    QImage image_;
};

void sameRegions(benchmark::State& state, Path path) {
    const std::vector<QRegion>& regions = recorded(path);
    if (regions.empty()) {
        state.SkipWithError("the drag was not recorded");
        return;
    }
    const QSize windowSize = TForm1().size();
    SameRegions bare(windowSize);
    bare.show();
    if (!QTest::qWaitForWindowExposed(&bare)) {
        state.SkipWithError("the bare window was never exposed");
        return;
    }
    paintPending();
    PaintCounter counter(bare);
    std::size_t step = 0;
    CALLGRIND_TOGGLE_COLLECT;
    for (auto _ : state) {
        bare.update(regions[step++ % regions.size()]);
        paintPending();
    }
    CALLGRIND_TOGGLE_COLLECT;
    if (counter.paints != state.iterations()) {
        state.SkipWithError("not every step was painted");
    }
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

void BM_SameRegionsFloor(benchmark::State& state) { sameRegions(state, dragPoint); }
void BM_SameRegionsJumpFloor(benchmark::State& state) { sameRegions(state, jumpPoint); }

void drag(benchmark::State& state, Path path) {
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        state.SkipWithError("the window was never exposed");
        return;
    }
    QWidget& pic = *form.findChild<TPicture*>();
    sendMouse(pic, QEvent::MouseButtonPress, path(0), Qt::LeftButton, Qt::LeftButton);
    paintPending();
    // One pass over the drag first, so that the glyphs of every readout are
    // cached as they are after the first seconds of use.
    for (long long step = 0; step < 300; ++step) {
        sendMouse(pic, QEvent::MouseMove, path(step), Qt::NoButton, Qt::LeftButton);
        paintPending();
    }
    PaintCounter counter(pic);
    long long step = 0;
    // Under valgrind --tool=callgrind --collect-atstart=no, only the timed
    // moves are counted (and the floor's steps, when it runs too).
    CALLGRIND_TOGGLE_COLLECT;
    for (auto _ : state) {
        sendMouse(pic, QEvent::MouseMove, path(step++), Qt::NoButton, Qt::LeftButton);
        paintPending();
    }
    CALLGRIND_TOGGLE_COLLECT;
    // At least one paint a move: hiding the notice adds a paint of the strip
    // of the picture it uncovers when the move itself repaints only the rays.
    if (counter.paints < state.iterations()) {
        state.SkipWithError("not every move was painted");
    }
    sendMouse(pic, QEvent::MouseButtonRelease, path(step), Qt::LeftButton, Qt::NoButton);
}

void BM_Drag(benchmark::State& state) { drag(state, dragPoint); }
void BM_DragJump(benchmark::State& state) { drag(state, jumpPoint); }

BENCHMARK(BM_DragFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SameRegionsFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Drag)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SameRegionsJumpFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragJump)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!record(dragPoint) || !record(jumpPoint)) {
        std::cerr << "the drag could not be recorded\n";
        return 1;
    }
    RatioReporter reporter("BM_DragFloor");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(std::cout);
    benchmark::Shutdown();
    return 0;
}
