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

#include "random.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeySequence>
#include <QMouseEvent>
#include <QStringList>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <optional>

#include "link_recorder.h"
#include "tests/window/test_form.h"
#include "window_model.h"

using namespace windowtest;

namespace {

constexpr std::uint64_t kDefaultSeed = 0x5EED'0F'11'6E'7ULL;
constexpr long kDefaultEvents = 100'000;

// Within the window Qt itself works in int: positions stay where its own
// offsets cannot overflow.
constexpr double kFarInWindow = 1e9;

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

}  // namespace

class TestRandom : public FormTest {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &links_, "record");
    }
    void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }

    void randomEvents();

  private:
    LinkRecorder links_;
};

namespace {

// Where the next event happens, in window coordinates: mostly on and around
// the picture and its axes, on the sliders, the logo and the notice, and
// sometimes far beyond the window.
QPointF somewhere(Random& random, const TestForm& form) {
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
    TestForm& form = this->form();
    links_.urls.clear();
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
                             .arg(form.demonstration().source().x)
                             .arg(form.demonstration().source().y));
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

QTEST_MAIN(TestRandom)
#include "random_test.moc"
