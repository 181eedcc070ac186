// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The whole window under random input: presses, releases, drags, double
// clicks, wheel turns and keys, from inside the picture to far beyond the
// screen, with the state checked after every event. Mouse events go through
// the window as the platform sends them, so that Qt's own hit test and its
// implicit grab pick the receiving control; positions that no platform
// could report (past the int range, infinite, NaN) go straight to the
// control holding the mouse.
//
// REFRACTION_SEED=<number> repeats a run (a failure prints its seed);
// REFRACTION_EVENTS=<count> makes a longer one.

#include <QApplication>
#include <QDesktopServices>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "link_recorder.h"
#include "optics/experiment.h"
#include "optics/readouts.h"
#include "window/form1.h"
#include "window/logo.h"
#include "window/openlink.h"
#include "window/picture.h"
#include "window/scrollbar.h"

namespace {

constexpr std::uint64_t kDefaultSeed = 0x5EED'0F'11'6E'7ULL;
constexpr long kDefaultEvents = 100'000;

// The picture in the window and the point of incidence, half its size.
constexpr QPoint kPicOrigin{8, 8};
constexpr QSize kPicSize{450, 400};
constexpr std::int32_t kXi = 225;
constexpr std::int32_t kYi = 200;

// Qt's double-click interval is 400 ms: events further apart are single.
constexpr ulong kEventSpacingMs = 500;

// Within the window Qt itself works in int: positions stay where its own
// offsets cannot overflow.
constexpr double kFarInWindow = 1e9;

constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();

// splitmix64: the same sequence from a seed on every platform and library.
class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0 to n - 1; the bias of a 64-bit modulo is far below anything seen here.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool percent(int p) { return below(100) < p; }
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    template <typename T, std::size_t N>
    const T& pick(const std::array<T, N>& items) {
        return items[static_cast<std::size_t>(below(static_cast<int>(N)))];
    }

  private:
    std::uint64_t state_;
};

std::uint64_t seedFromEnvironment() {
    bool ok = false;
    const qulonglong seed = qEnvironmentVariable("REFRACTION_SEED").toULongLong(&ok, 0);
    return ok ? seed : kDefaultSeed;
}

long eventsFromEnvironment() {
    bool ok = false;
    const long events = qEnvironmentVariable("REFRACTION_EVENTS").toLong(&ok);
    return ok && events > 0 ? events : kDefaultEvents;
}

// The picture pixel a logical position lies in: its floor, saturated to the
// int32 range; NaN, which has no pixel, is taken as 0.
std::int32_t pixelOf(double logical) {
    if (std::isnan(logical)) {
        return 0;
    }
    const double floor = std::floor(logical);
    if (floor < -2147483648.0) {
        return kMin32;
    }
    if (floor > 2147483647.0) {
        return kMax32;
    }
    return static_cast<std::int32_t>(floor);
}

QString describe(QPointF p) {
    return QStringLiteral("(%1, %2)").arg(p.x(), 0, 'g', 17).arg(p.y(), 0, 'g', 17);
}

QString buttonName(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return QStringLiteral("left");
        case Qt::RightButton:
            return QStringLiteral("right");
        case Qt::MiddleButton:
            return QStringLiteral("middle");
        default:
            return QStringLiteral("button %1").arg(int(button));
    }
}

// "Incidence: 39.8 °" → 39.8; NaN when the text is not the caption, ": ",
// an angle with one decimal (0.0 to 90.0) and " °".
double angleIn(const QString& text, const QString& caption) {
    const QString suffix = QStringLiteral(" °");
    const QString prefix = caption + QStringLiteral(": ");
    if (!text.startsWith(prefix) || !text.endsWith(suffix)) {
        return std::nan("");
    }
    const QStringView number =
        QStringView(text).mid(prefix.size(), text.size() - prefix.size() - suffix.size());
    const qsizetype point = number.indexOf(QLatin1Char('.'));
    const bool shaped = point >= 1 && point <= 2 && point == number.size() - 2 &&
                        std::all_of(number.begin(), number.end(),
                                    [](QChar c) { return c.isDigit() || c == QLatin1Char('.'); });
    if (!shaped || (point == 2 && number.front() == QLatin1Char('0'))) {
        return std::nan("");
    }
    const double value = number.toDouble();
    return value <= 90.0 ? value : std::nan("");
}

// Empty when an angle readout fits the offset (dx, dy) from the point of
// incidence. The window holds the distance in single precision, so the
// ratio |dx| / distance it takes the angle's sine from may be off by one
// part in 2^24 either way; the readout is that angle rounded to 0.1.
QString checkAngle(double readout, std::int64_t dx, std::int64_t dy) {
    const double distance = std::hypot(static_cast<double>(dx), static_cast<double>(dy));
    const double ratio = std::fabs(static_cast<double>(dx)) / distance;
    constexpr double kSingle = 0x1.0p-24;
    constexpr double kDegrees = 57.295779513082320876798;
    const double lowest = std::asin(ratio / (1 + kSingle)) * kDegrees;
    const double highest = std::asin(std::min(1.0, ratio / (1 - kSingle))) * kDegrees;
    constexpr double kHalfDecimal = 0.05 + 1e-5;  // the rounding, and the float angle
    if (readout < lowest - kHalfDecimal || readout > highest + kHalfDecimal) {
        return QStringLiteral("%1 ° is not the angle of the offset (%2, %3), %4 to %5 °")
            .arg(readout)
            .arg(dx)
            .arg(dy)
            .arg(lowest, 0, 'f', 4)
            .arg(highest, 0, 'f', 4);
    }
    return {};
}

// Which of the logo's left presses Qt made the second press of a double
// click, whose release opens nothing: Qt decides it from the time and
// distance between presses, and this watch reads its decision.
class DoubleClickWatch : public QObject {
  public:
    explicit DoubleClickWatch(QWidget& watched) { watched.installEventFilter(this); }
    // Whether the left button's last press on the watched control came as a
    // double click.
    bool lastPressDouble() const { return lastPressDouble_; }

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        const auto type = event->type();
        if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            lastPressDouble_ = type == QEvent::MouseButtonDblClick;
        }
        return false;
    }

  private:
    bool lastPressDouble_ = false;
};

// Drives one window and keeps what its state must be: the source the
// picture last got with the left button held, whether any ray was drawn,
// the links the logo opened; and, to know where each mouse event goes, the
// buttons held and the control that took the first of them (Qt's implicit
// grab).
class Driver {
  public:
    Driver(TForm1& form, LinkRecorder& links)
        : form_(form),
          links_(links),
          logoPresses_(*form.Image1),
          n1Last_(form.n1scroll->value()),
          n2Last_(form.n2scroll->value()) {}

    // The source placed by a press that went straight to the picture.
    void expectSource(std::int32_t x, std::int32_t y) {
        source_ = {x, y};
        rayDrawn_ = true;
        ++frames_;
    }
    // Qt lets go of the mouse when the control holding it is hidden (the
    // notice hides when a slider changes the ray): until all buttons are up,
    // moves and releases then reach no control, presses the one under the
    // point.
    void forgetHiddenGrabber() {
        const QWidget* grabber = grabber_.data();
        if (grabber != nullptr && !grabber->isVisible()) {
            grabber_ = nullptr;
        }
    }
    void noteSliders() {
        frames_ += (form_.n1scroll->value() != n1Last_ ? 1 : 0) +
                   (form_.n2scroll->value() != n2Last_ ? 1 : 0);
        n1Changed_ = n1Changed_ || form_.n1scroll->value() != n1Last_;
        n2Changed_ = n2Changed_ || form_.n2scroll->value() != n2Last_;
        rayDrawn_ = rayDrawn_ || n1Changed_ || n2Changed_;
        n1Last_ = form_.n1scroll->value();
        n2Last_ = form_.n2scroll->value();
    }

    // Mouse events through the window, at window positions. The first
    // button pressed gives the mouse to the control under the point until
    // the last is released; while it holds the mouse, moves, presses and
    // releases go to it.
    void press(Qt::MouseButton button, QPointF at, Qt::KeyboardModifiers keys = {}) {
        impliedMove(at);
        if (buttons_ == Qt::NoButton) {
            grabber_ = under(at);
        }
        buttons_ |= button;
        place(grabber_ ? grabber_.data() : under(at), at);
        send(at, button, QEvent::MouseButtonPress, keys);
    }
    void release(Qt::MouseButton button, QPointF at, Qt::KeyboardModifiers keys = {}) {
        impliedMove(at);
        buttons_ &= ~Qt::MouseButtons(button);
        if (button == Qt::LeftButton && grabber_ == form_.Image1 &&
            form_.Image1->geometry().contains(at.toPoint()) && !logoPresses_.lastPressDouble()) {
            ++linksExpected_;
        }
        send(at, button, QEvent::MouseButtonRelease, keys);
        if (buttons_ == Qt::NoButton) {
            grabber_ = nullptr;
        }
    }
    // Qt drops a move to the position it last had from the platform.
    void move(QPointF at, Qt::KeyboardModifiers keys = {}) {
        if (lastAt_ != at) {
            moveTo(at);
        }
        send(at, Qt::NoButton, QEvent::MouseMove, keys);
    }
    // Press, release, press, release, the second press within Qt's
    // double-click interval and distance: the second press comes as a
    // double click.
    void doubleClick(Qt::MouseButton button, QPointF at, Qt::KeyboardModifiers keys = {}) {
        quick_ = true;
        press(button, at, keys);
        release(button, at, keys);
        press(button, at, keys);
        release(button, at, keys);
        quick_ = false;
    }

    // A move that no platform reports, sent to the control holding the
    // mouse, at `local` in its own coordinates.
    void farMove(QPointF local) {
        QWidget* receiver = grabber_ ? grabber_.data() : &form_;
        const QPointF global = receiver->mapToGlobal(QPointF(0, 0)) + local;
        QMouseEvent event(QEvent::MouseMove, local, global, Qt::NoButton, buttons_, Qt::NoModifier);
        if (receiver == form_.pic && buttons_.testFlag(Qt::LeftButton)) {
            expectSource(pixelOf(local.x()), pixelOf(local.y()));
        }
        QApplication::sendEvent(receiver, &event);
    }

    // A wheel turn over the control under `at` (a window position); Qt
    // hands it on to the parents while none takes it.
    void wheel(QPointF at, QPoint angleDelta, Qt::KeyboardModifiers keys) {
        QWidget* receiver = under(at);
        const QPointF local = receiver->mapFrom(&form_, at);
        QWheelEvent event(local, form_.mapToGlobal(at), QPoint(), angleDelta, buttons_, keys,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(receiver, &event);
    }

    // A key pressed and released on the control with the keyboard focus.
    void key(Qt::Key key, Qt::KeyboardModifiers keys) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &form_, key, keys);
    }

    Qt::MouseButtons buttons() const { return buttons_; }
    // Frames the window drew: one per source placed and per slider change.
    long frames() const { return frames_; }
    // The buttons held and the control holding the mouse, for the record.
    QString holding() const {
        const QWidget* grabber = grabber_.data();
        const std::pair<const QWidget*, const char*> names[] = {
            {form_.pic, "pic"},           {form_.n1scroll, "n1scroll"},
            {form_.n2scroll, "n2scroll"}, {form_.etiqreflex, "etiqreflex"},
            {form_.Image1, "Image1"},     {&form_, "the form"}};
        QString name = grabber ? QString::fromLatin1(grabber->metaObject()->className())
                               : QStringLiteral("none");
        for (const auto& [widget, field] : names) {
            if (widget == grabber) {
                name = QLatin1String(field);
            }
        }
        return QStringLiteral("buttons 0x%1 held by %2").arg(int(buttons_), 0, 16).arg(name);
    }
    bool holdsFarReceiver() const {
        return buttons_ != Qt::NoButton && grabber_ && grabber_ != &form_;
    }

    // Empty when the window's state is what it must be, otherwise the first
    // difference found.
    QString problem() const;

  private:
    QWidget* under(QPointF at) const {
        QWidget* child = form_.childAt(at.toPoint());
        return child ? child : &form_;
    }
    // A held left button places the source where the picture gets the
    // event.
    void place(const QWidget* receiver, QPointF at) {
        if (receiver == form_.pic && buttons_.testFlag(Qt::LeftButton)) {
            expectSource(static_cast<std::int32_t>(at.x()) - kPicOrigin.x(),
                         static_cast<std::int32_t>(at.y()) - kPicOrigin.y());
        }
    }
    // A move with a button held goes to the control holding the mouse; with
    // none holding it (see forgetHiddenGrabber) Qt drops it.
    void moveTo(QPointF at) {
        if (buttons_ == Qt::NoButton) {
            place(under(at), at);
        } else if (grabber_) {
            place(grabber_.data(), at);
        }
    }
    // A press or release away from the last position the platform reported
    // means the mouse moved there first: Qt sends that move, with the buttons
    // held before, ahead of the press or release.
    void impliedMove(QPointF at) {
        if (lastAt_ != at) {
            moveTo(at);
        }
    }
    // One event from the platform, delivered at once (qt_handleMouseEvent is
    // what the QTest mouse functions send with, without their processEvents).
    void send(QPointF at, Qt::MouseButton button, QEvent::Type type, Qt::KeyboardModifiers keys) {
        lastAt_ = at;
        timestamp_ += quick_ ? 1 : kEventSpacingMs;
        const QPointF global = QPointF(form_.mapToGlobal(QPoint(0, 0))) + at;
        qt_handleMouseEvent(form_.windowHandle(), at, global, buttons_, button, type, keys,
                            static_cast<int>(timestamp_));
    }

    TForm1& form_;
    LinkRecorder& links_;
    DoubleClickWatch logoPresses_;
    Qt::MouseButtons buttons_;
    QPointer<QWidget> grabber_;
    std::optional<QPointF> lastAt_;
    ulong timestamp_ = 0;
    bool quick_ = false;

    QPoint source_{0, 0};
    bool rayDrawn_ = false;
    int n1Last_;
    int n2Last_;
    bool n1Changed_ = false;
    bool n2Changed_ = false;
    std::size_t linksExpected_ = 0;
    long frames_ = 0;
};

QString Driver::problem() const {
    const optics::Experiment& e = form_.experiment();
    if (e.xsrc != source_.x() || e.ysrc != source_.y()) {
        return QStringLiteral("the source is (%1, %2), the last left-button position (%3, %4)")
            .arg(e.xsrc)
            .arg(e.ysrc)
            .arg(source_.x())
            .arg(source_.y());
    }

    // The notice shows exactly when the ray ends at the source's height.
    const bool reflected = e.emergey(e.xsrc, e.ysrc) == e.ysrc;
    if (form_.etiqreflex->isHidden() == reflected) {
        return QStringLiteral("the notice is %1 for the source (%2, %3), whose ray ends at y = %4")
            .arg(form_.etiqreflex->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown"))
            .arg(e.xsrc)
            .arg(e.ysrc)
            .arg(e.emergey(e.xsrc, e.ysrc));
    }

    // Index labels and indices follow the slider positions: index = position
    // / 10, held as a float. Until its first change a label keeps the
    // caption the window starts with.
    struct Index {
        const TScrollBar* scroll;
        const QLabel* label;
        float index;
        bool changed;
        const char* name;
        QString startCaption;
    };
    const Index indices[] = {
        {form_.n1scroll, form_.etiqn1, e.n1, n1Changed_, "n1", QStringLiteral("n1 = 1")},
        {form_.n2scroll, form_.etiqn2, e.n2, n2Changed_, "n2", QStringLiteral("n2 = 1.5")},
    };
    for (const Index& index : indices) {
        const int position = index.scroll->value();
        if (position < optics::kIndexPositionMin || position > optics::kIndexPositionMax) {
            return QStringLiteral("%1 slider at %2").arg(QLatin1String(index.name)).arg(position);
        }
        const QString label = QStringLiteral("%1 = %2.%3")
                                  .arg(QLatin1String(index.name))
                                  .arg(position / 10)
                                  .arg(position % 10);
        const QString shown = index.label->text();
        if (shown != label && !(shown == index.startCaption && !index.changed)) {
            return QStringLiteral("the label reads \"%1\" for the position %2")
                .arg(shown)
                .arg(position);
        }
        if (index.index != static_cast<float>(position / 10.0)) {
            return QStringLiteral("%1 = %2 for the position %3")
                .arg(QLatin1String(index.name))
                .arg(double(index.index), 0, 'g', 9)
                .arg(position);
        }
    }

    // The readouts: bare captions before the first ray and for a source at
    // the point of incidence; otherwise the angles of the incident and the
    // emergent ray.
    const QString incidenceCaption = QString::fromUtf8(optics::kIncidenceCaption);
    const QString refractionCaption = QString::fromUtf8(optics::kRefractionCaption);
    const QString incidence = form_.etiqi->text();
    const QString refraction = form_.etiqr->text();
    const std::int64_t sdx = std::int64_t{e.xsrc} - e.xi;
    const std::int64_t sdy = std::int64_t{e.ysrc} - e.yi;
    const std::int64_t edx = std::int64_t{e.emergex(e.xsrc, e.ysrc)} - e.xi;
    const std::int64_t edy = std::int64_t{e.emergey(e.xsrc, e.ysrc)} - e.yi;
    const bool atIncidence = sdx == 0 && sdy == 0;
    if (!rayDrawn_ || atIncidence) {
        if (incidence != incidenceCaption || refraction != refractionCaption) {
            return QStringLiteral("readouts \"%1\" and \"%2\" where no angle is measured")
                .arg(incidence, refraction);
        }
    } else {
        const double angle = angleIn(incidence, incidenceCaption);
        if (std::isnan(angle)) {
            return QStringLiteral("the incidence readout is \"%1\"").arg(incidence);
        }
        if (QString wrong = checkAngle(angle, sdx, sdy); !wrong.isEmpty()) {
            return QStringLiteral("incidence: ") + wrong;
        }
        if (edx == 0 && edy == 0) {
            if (refraction != refractionCaption) {
                return QStringLiteral(
                           "the refraction readout is \"%1\" for a ray ending at the "
                           "point of incidence")
                    .arg(refraction);
            }
        } else {
            const double emergent = angleIn(refraction, refractionCaption);
            if (std::isnan(emergent)) {
                return QStringLiteral("the refraction readout is \"%1\"").arg(refraction);
            }
            if (QString wrong = checkAngle(emergent, edx, edy); !wrong.isEmpty()) {
                return QStringLiteral("refraction: ") + wrong;
            }
        }
    }

    if (form_.pic->size() != kPicSize || form_.pic->canvas().width() != kPicSize.width() ||
        form_.pic->canvas().height() != kPicSize.height() || form_.pic->pos() != kPicOrigin) {
        return QStringLiteral("the picture is %1 x %2 at (%3, %4)")
            .arg(form_.pic->width())
            .arg(form_.pic->height())
            .arg(form_.pic->x())
            .arg(form_.pic->y());
    }

    const QUrl page(QStringLiteral("http://") + QString::fromUtf8(linkaddress));
    if (links_.urls.size() != linksExpected_) {
        return QStringLiteral("the logo opened %1 links, %2 clicks on it")
            .arg(links_.urls.size())
            .arg(linksExpected_);
    }
    if (!links_.urls.empty() && links_.urls.back() != page) {
        return QStringLiteral("the logo opened %1").arg(links_.urls.back().toString());
    }
    return {};
}

// Empty when the picture on the screen is its canvas, one to one.
QString shownDifference(TPicture& pic) {
    const QImage shown = pic.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (shown.size() != kPicSize) {
        return QStringLiteral("the picture shows %1 x %2 pixels")
            .arg(shown.width())
            .arg(shown.height());
    }
    for (int y = 0; y < shown.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            if (line[x] != pic.canvas().pixel(x, y)) {
                return QStringLiteral("the screen differs from the canvas at (%1, %2)")
                    .arg(x)
                    .arg(y);
            }
        }
    }
    return {};
}

}  // namespace

class TestRandom : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &links_, "record");
    }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }
    void init() {
        links_.urls.clear();
        form_.emplace();
        form_->show();
        QVERIFY(QTest::qWaitForWindowActive(&*form_));
    }
    void cleanup() { form_.reset(); }

    void randomEvents();
    void extremeSources_data();
    void extremeSources();
    void farReleaseOnLogo_data();
    void farReleaseOnLogo();

  private:
    LinkRecorder links_;
    std::optional<TForm1> form_;
};

namespace {

// Where the next event happens, in window coordinates: mostly on and around
// the picture and its axes, on the sliders, the logo and the notice, and
// sometimes far beyond the window.
QPointF somewhere(Random& random, const TForm1& form) {
    const auto within = [&random](const QRect& r) {
        return QPointF(random.between(r.left(), r.right()), random.between(r.top(), r.bottom()));
    };
    const QRect pic(kPicOrigin, kPicSize);
    const QPoint incidence = kPicOrigin + QPoint(kXi, kYi);
    switch (random.below(20)) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
            return within(pic);
        case 7: {  // the picture's edges, a pixel either side
            const QRect edges = pic.adjusted(-1, -1, 1, 1);
            QPointF p = within(edges);
            if (random.percent(50)) {
                p.setX(random.percent(50) ? edges.left() + random.below(3)
                                          : edges.right() - random.below(3));
            } else {
                p.setY(random.percent(50) ? edges.top() + random.below(3)
                                          : edges.bottom() - random.below(3));
            }
            return p;
        }
        case 8:
        case 9: {  // on the normal, on the boundary, at the point of incidence
            QPointF p = within(pic);
            const int axis = random.below(3);
            if (axis != 1) {
                p.setX(incidence.x() + random.between(-1, 1) * random.below(2));
            }
            if (axis != 0) {
                p.setY(incidence.y() + random.between(-1, 1) * random.below(2));
            }
            return p;
        }
        case 10:
        case 11:
            return within((random.percent(50) ? form.n1scroll : form.n2scroll)->geometry());
        case 12:
            return within(form.Image1->geometry());
        case 13:
            return within(form.etiqreflex->geometry());
        case 14:
        case 15:
        case 16:
            return within(form.rect().adjusted(-20, -20, 20, 20));
        default: {  // far out: up to 1e9 either way, log-uniformly
            const auto far = [&random]() {
                const double magnitude = std::pow(10.0, 9.0 * random.unit());
                return std::round(random.percent(50) ? -magnitude : magnitude);
            };
            QPointF p = within(pic);
            const int axis = random.below(3);
            if (axis != 1) {
                p.setX(far());
            }
            if (axis != 0) {
                p.setY(far());
            }
            return QPointF(std::clamp(p.x(), -kFarInWindow, kFarInWindow),
                           std::clamp(p.y(), -kFarInWindow, kFarInWindow));
        }
    }
}

// Positions no platform reports, in the coordinates of the control that
// holds the mouse: beyond the int range, infinite, NaN, and fractions near
// the picture's edges.
QPointF unreported(Random& random) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    static constexpr std::array<double, 16> kValues{
        -kInf,         kInf,          std::numeric_limits<double>::quiet_NaN(),
        -1e300,        1e300,         -1e12,
        3e12,          -2147483649.0, 2147483648.0,
        -2147483648.5, 2147483647.5,  2147483647.0,
        -0.25,         449.999,       399.5,
        224.75};
    const auto value = [&random]() {
        if (random.percent(30)) {
            return (random.unit() - 0.25) * 600.0;  // fractions around the picture
        }
        return random.pick(kValues);
    };
    return {value(), value()};
}

}  // namespace

void TestRandom::randomEvents() {
    const std::uint64_t seed = seedFromEnvironment();
    const long events = eventsFromEnvironment();
    TForm1& form = *form_;
    Random random(seed);
    Driver driver(form, links_);

    static constexpr std::array<Qt::Key, 10> kKeys{
        Qt::Key_Left,     Qt::Key_Right, Qt::Key_Up,  Qt::Key_Down, Qt::Key_PageUp,
        Qt::Key_PageDown, Qt::Key_Home,  Qt::Key_End, Qt::Key_Tab,  Qt::Key_Backtab};
    static constexpr std::array<Qt::MouseButton, 4> kButtons{Qt::LeftButton, Qt::LeftButton,
                                                             Qt::RightButton, Qt::MiddleButton};
    static constexpr std::array<QPoint, 8> kWheelTurns{
        QPoint(0, 120), QPoint(0, -120), QPoint(120, 0), QPoint(-120, 0),
        QPoint(0, 15),  QPoint(0, -15),  QPoint(0, 360), QPoint(0, -1200)};
    const auto modifiers = [&random]() {
        Qt::KeyboardModifiers keys;
        keys.setFlag(Qt::ShiftModifier, random.percent(8));
        keys.setFlag(Qt::ControlModifier, random.percent(8));
        keys.setFlag(Qt::AltModifier, random.percent(4));
        return keys;
    };

    // The last events, to tell what led to a failure.
    std::deque<QString> recent;
    long delivered = 0;
    for (long step = 0; step < events; ++step) {
        QString what;
        const Qt::KeyboardModifiers keys = modifiers();
        const Qt::MouseButtons held = driver.buttons();
        // Percentages: with a button held, releases come often, so that
        // drags stay short; frames cost the sanitizer build most of its time.
        enum Action { Press, Release, DoubleClick, FarMove, Wheel, Key, Move };
        static constexpr std::array<std::array<int, 6>, 2> kWeights{{
            {12, 0, 3, 0, 5, 7},  // nothing held
            {6, 40, 0, 6, 4, 5},  // a button held
        }};
        const auto& weights = kWeights[held == Qt::NoButton ? 0 : 1];
        int roll = random.below(100);
        int action = Press;
        while (action < Move && roll >= weights[static_cast<std::size_t>(action)]) {
            roll -= weights[static_cast<std::size_t>(action)];
            ++action;
        }
        switch (action) {
            case Press: {
                // A button not yet held; the left one most often.
                Qt::MouseButton button = random.pick(kButtons);
                for (const Qt::MouseButton other : kButtons) {
                    if (held.testFlag(button)) {
                        button = other;
                    }
                }
                if (!held.testFlag(button)) {
                    const QPointF at = somewhere(random, form);
                    what = QStringLiteral("press %1 at %2").arg(buttonName(button), describe(at));
                    driver.press(button, at, keys);
                }
                break;
            }
            case Release: {
                Qt::MouseButton button = random.pick(kButtons);
                for (const Qt::MouseButton other : kButtons) {
                    if (!held.testFlag(button)) {
                        button = other;
                    }
                }
                const QPointF at = somewhere(random, form);
                what = QStringLiteral("release %1 at %2").arg(buttonName(button), describe(at));
                driver.release(button, at, keys);
                break;
            }
            case DoubleClick: {
                const Qt::MouseButton button = random.pick(kButtons);
                const QPointF at = somewhere(random, form);
                what =
                    QStringLiteral("double click %1 at %2").arg(buttonName(button), describe(at));
                driver.doubleClick(button, at, keys);
                delivered += 3;
                break;
            }
            case FarMove:
                if (driver.holdsFarReceiver()) {
                    const QPointF local = unreported(random);
                    what = QStringLiteral("far move to %1").arg(describe(local));
                    driver.farMove(local);
                }
                break;
            case Wheel: {
                QPointF at = somewhere(random, form);
                if (random.percent(70)) {
                    const QRect slider =
                        (random.percent(50) ? form.n1scroll : form.n2scroll)->geometry();
                    at = QPointF(random.between(slider.left(), slider.right()),
                                 random.between(slider.top(), slider.bottom()));
                }
                const QPoint turn = random.pick(kWheelTurns);
                what = QStringLiteral("wheel (%1, %2) at %3")
                           .arg(turn.x())
                           .arg(turn.y())
                           .arg(describe(at));
                driver.wheel(at, turn, keys);
                break;
            }
            case Key: {
                const Qt::Key key = random.pick(kKeys);
                what = QStringLiteral("key %1").arg(QKeySequence(key).toString());
                driver.key(key, keys & ~Qt::AltModifier);
                break;
            }
            default:
                break;
        }
        if (what.isEmpty()) {
            const QPointF at = somewhere(random, form);
            what = QStringLiteral("move to %1").arg(describe(at));
            driver.move(at, keys);
        }
        ++delivered;
        driver.noteSliders();
        driver.forgetHiddenGrabber();

        recent.push_back(QStringLiteral("%1; %2, source (%3, %4)")
                             .arg(what, driver.holding())
                             .arg(form.experiment().xsrc)
                             .arg(form.experiment().ysrc));
        if (recent.size() > 12) {
            recent.pop_front();
        }
        QString problem = driver.problem();
        // Now and then the window paints what it holds, as the event loop
        // would.
        if (problem.isEmpty() && step % 5'000 == 4'999) {
            QCoreApplication::processEvents();
            problem = shownDifference(*form.pic);
        }
        if (!problem.isEmpty()) {
            QStringList history(recent.begin(), recent.end());
            QFAIL(qPrintable(QStringLiteral("seed %1 (REFRACTION_SEED=%1 repeats it), event %2: "
                                            "%3\nlast events:\n  %4")
                                 .arg(seed)
                                 .arg(step)
                                 .arg(problem, history.join(QStringLiteral("\n  ")))));
        }
    }
    qInfo("%ld events from seed %llu: %ld frames drawn, %zu links opened", delivered,
          static_cast<unsigned long long>(seed), driver.frames(), links_.urls.size());
    QVERIFY(delivered >= events);
}

// Sources on the axes, at the point of incidence and at the ends of the
// 32-bit range, placed by a press straight on the picture, for indices that
// refract, reflect and go straight on. Each draws in bounded time (ctest's
// timeout stands for "hangs") and leaves a sound window.
void TestRandom::extremeSources_data() {
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    struct Source {
        const char* name;
        std::int32_t x, y;
    };
    static constexpr Source kSources[] = {
        {"point of incidence", kXi, kYi},
        {"normal, top edge", kXi, 0},
        {"normal, bottom edge", kXi, 399},
        {"normal, just above", kXi, kYi - 1},
        {"normal, just below", kXi, kYi + 1},
        {"normal, int32 min", kXi, kMin32},
        {"normal, int32 max", kXi, kMax32},
        {"boundary, left edge", 0, kYi},
        {"boundary, right edge", 449, kYi},
        {"boundary, just left", kXi - 1, kYi},
        {"boundary, just right", kXi + 1, kYi},
        {"boundary, int32 min", kMin32, kYi},
        {"boundary, int32 max", kMax32, kYi},
        {"corner min min", kMin32, kMin32},
        {"corner min max", kMin32, kMax32},
        {"corner max min", kMax32, kMin32},
        {"corner max max", kMax32, kMax32},
        {"billion lower left", -1'000'000'000, 1'000'000'000},
        {"billion upper right", 1'000'000'000, -1'000'000'000},
        {"x int32 min, above", kMin32, 100},
        {"x int32 max, below", kMax32, 300},
        {"y int32 min, left", 100, kMin32},
        {"y int32 max, right", 300, kMax32},
    };
    for (const Source& source : kSources) {
        QTest::newRow(source.name) << source.x << source.y;
    }
}

void TestRandom::extremeSources() {
    QFETCH(int, x);
    QFETCH(int, y);
    TForm1& form = *form_;
    Driver driver(form, links_);
    // n1 < n2, n1 > n2 (total reflection from above), n1 = n2.
    static constexpr std::array<std::array<int, 2>, 3> kPositions{{{10, 15}, {25, 10}, {17, 17}}};
    for (const auto& [n1, n2] : kPositions) {
        form.n1scroll->setValue(n1);
        form.n2scroll->setValue(n2);
        driver.noteSliders();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(x, y),
                          form.pic->mapToGlobal(QPointF(x, y)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(form.pic, &press);
        driver.expectSource(x, y);
        const QString problem = driver.problem();
        QVERIFY2(
            problem.isEmpty(),
            qPrintable(
                QStringLiteral("n1 = %1, n2 = %2: %3").arg(n1 / 10.0).arg(n2 / 10.0).arg(problem)));
        const QString shown = shownDifference(*form.pic);
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
    }
}

// Pressed on the logo, released where no platform reports: beyond the int
// range, infinite, NaN. Only a release over the logo opens the link.
void TestRandom::farReleaseOnLogo_data() {
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<bool>("opens");
    constexpr double kInf = std::numeric_limits<double>::infinity();
    QTest::newRow("over the logo") << QPointF(25, 25) << true;
    QTest::newRow("past int32 right") << QPointF(2147483648.0, 25) << false;
    QTest::newRow("past int32 left") << QPointF(-2147483649.0, 25) << false;
    QTest::newRow("far below") << QPointF(25, 3e12) << false;
    QTest::newRow("far above left") << QPointF(-1e300, -1e300) << false;
    QTest::newRow("infinite") << QPointF(kInf, -kInf) << false;
    QTest::newRow("NaN") << QPointF(std::nan(""), 25) << false;
}

void TestRandom::farReleaseOnLogo() {
    QFETCH(QPointF, at);
    QFETCH(bool, opens);
    TLogo& logo = *form_->Image1;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(25, 25), logo.mapToGlobal(QPointF(25, 25)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&logo, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&logo, &release);
    QCOMPARE(links_.urls.size(), std::size_t{opens ? 1u : 0u});
}

QTEST_MAIN(TestRandom)
#include "random_test.moc"
