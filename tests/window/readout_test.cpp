// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The two angle readouts of the window look exactly as labels with their
// settings look, for every text they can show, whether painted whole or
// after a change of a few digits; and screen readers get their text. Run on
// the offscreen platform, at device pixel ratios 1 and 2, and under Xvfb, so
// that each platform's font settings are covered.

#include "window/readout.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QRandomGenerator>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <memory>
#include <optional>
#include <vector>

#include "form_support.h"
#include "window/form1.h"
#include "window/panel.h"

namespace {

// Every text a readout shows: its caption alone (before the first ray, or
// with no angle to measure) and the caption with each angle from 0.0 to
// 90.0 degrees.
QStringList readoutTexts(const QString& caption) {
    QStringList texts{caption};
    for (int tenths = 0; tenths <= 900; ++tenths) {
        texts.append(QStringLiteral("%1: %2.%3 °").arg(caption).arg(tenths / 10).arg(tenths % 10));
    }
    return texts;
}

// What `widget` paints on its own, at its device pixel ratio.
QImage rendered(QWidget& widget) {
    const qreal ratio = widget.devicePixelRatioF();
    QImage image(widget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::magenta);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

// The accessibility events sent while one is alive.
class EventRecorder {
  public:
    struct Event {
        QObject* object;
        QAccessible::Event type;
    };

    EventRecorder() {
        current_ = this;
        previous_ = QAccessible::installUpdateHandler(&EventRecorder::record);
    }
    ~EventRecorder() {
        QAccessible::installUpdateHandler(previous_);
        current_ = nullptr;
    }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    bool has(QObject* object, QAccessible::Event type) const {
        for (const Event& event : events) {
            if (event.object == object && event.type == type) return true;
        }
        return false;
    }

    std::vector<Event> events;

  private:
    static void record(QAccessibleEvent* event) {
        if (current_ != nullptr) current_->events.push_back({event->object(), event->type()});
    }

    static inline EventRecorder* current_ = nullptr;
    QAccessible::UpdateHandler previous_ = nullptr;
};

}  // namespace

class TestReadout : public windowtest::FormTest {
    Q_OBJECT

  public:
    TestReadout() : FormTest(false) {}

  private:
    // A label as the window would hold in place of `readout`: same parent,
    // font, box, alignment and opaque background.
    std::unique_ptr<QLabel> labelLike(const TReadout& readout) {
        auto label = std::make_unique<QLabel>(readout.text(), readout.parentWidget());
        label->setFont(readout.font());
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setAutoFillBackground(readout.autoFillBackground());
        label->setGeometry(readout.geometry());
        label->setPalette(readout.palette());
        return label;
    }

    // The readout's box as the window's backing store holds it, or a null
    // image where the platform's grab does not reach it.
    QImage stored(const TReadout& readout) {
        const qreal ratio = form().devicePixelRatioF();
        const QPoint at = readout.mapTo(&form(), QPoint(0, 0));
        QImage part =
            form()
                .windowHandle()
                ->screen()
                ->grabWindow(form().winId(), at.x(), at.y(), readout.width(), readout.height())
                .toImage()
                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (part.size() != readout.size() * ratio) return {};
        part.setDevicePixelRatio(ratio);
        return part;
    }

  private slots:
    void matchesLabelForEveryText_data() {
        QTest::addColumn<bool>("incidence");
        QTest::newRow("etiqi") << true;
        QTest::newRow("etiqr") << false;
    }
    // Painted whole, each text shows as a label shows it.
    void matchesLabelForEveryText() {
        QFETCH(bool, incidence);
        TReadout& readout = incidence ? *form().etiqi : *form().etiqr;
        const std::unique_ptr<QLabel> label = labelLike(readout);
        const QString caption =
            incidence ? QStringLiteral("Incidence") : QStringLiteral("Réfraction");
        QCOMPARE(readout.text(), caption);
        for (const QString& text : readoutTexts(caption)) {
            readout.setText(text);
            label->setText(text);
            QCOMPARE(readout.text(), text);
            const QString diff = windowtest::difference(rendered(readout), rendered(*label));
            QVERIFY2(diff.isEmpty(), qPrintable(text + QStringLiteral(": ") + diff));
        }
    }

    // Changed digit by digit in the shown window, the readouts hold what a
    // label painted afresh would show: along a sweep of the angles up and
    // down, from and to the bare caption, and in jumps.
    void repaintsWhatChanged() {
        TReadout* readouts[] = {form().etiqi, form().etiqr};
        const QString captions[] = {QStringLiteral("Incidence"), QStringLiteral("Réfraction")};
        QRandomGenerator random(13);
        for (int k = 0; k < 2; ++k) {
            TReadout& readout = *readouts[k];
            const std::unique_ptr<QLabel> label = labelLike(readout);
            const QStringList texts = readoutTexts(captions[k]);
            std::vector<qsizetype> order;
            for (qsizetype i = 0; i < texts.size(); ++i) order.push_back(i);
            for (qsizetype i = texts.size() - 1; i >= 0; --i) order.push_back(i);
            for (int i = 0; i < 300; ++i) order.push_back(random.bounded(texts.size()));
            for (const qsizetype at : order) {
                readout.setText(texts[at]);
                QCoreApplication::processEvents();
                const QImage shown = stored(readout);
                if (shown.isNull()) {
                    QSKIP("the platform's grab does not reach the readouts");
                }
                label->setText(texts[at]);
                const QString diff = windowtest::difference(shown, rendered(*label));
                QVERIFY2(diff.isEmpty(), qPrintable(texts[at] + QStringLiteral(": ") + diff));
            }
        }
    }

    void accessibleText() {
        TReadout& readout = *form().etiqi;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&readout);
        QVERIFY(iface != nullptr);
        QCOMPARE(iface->role(), QAccessible::StaticText);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Incidence"));
        readout.setText(QStringLiteral("Incidence: 39.8 °"));
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Incidence: 39.8 °"));
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("Incidence: 39.8 °"));
        // A name of its own stands; the value still reads the text.
        readout.setAccessibleName(QStringLiteral("Angle d'incidence"));
        readout.setText(QStringLiteral("Incidence: 60.3 °"));
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Angle d'incidence"));
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("Incidence: 60.3 °"));
    }

    // Qt sends accessibility events only while its platform's accessibility
    // is active: under Xvfb with the accessibility bus (under_xvfb.sh), which
    // asks for them.
    void accessibilityEvents() {
        if (!qEnvironmentVariableIsSet("REFRACTION_EXPECT_ACCESSIBILITY")) {
            QSKIP("no active accessibility on this platform");
        }
        QVERIFY2(QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000),
                 "the platform's accessibility never became active");
        TReadout& readout = *form().etiqi;
        {
            EventRecorder recorder;
            readout.setText(QStringLiteral("Incidence: 39.8 °"));
            QVERIFY(recorder.has(&readout, QAccessible::NameChanged));
        }
        {
            // The same text again is no change.
            EventRecorder recorder;
            readout.setText(QStringLiteral("Incidence: 39.8 °"));
            QVERIFY(recorder.events.empty());
        }
        // A name of its own does not change with the text.
        readout.setAccessibleName(QStringLiteral("Angle d'incidence"));
        {
            EventRecorder recorder;
            readout.setText(QStringLiteral("Incidence: 60.3 °"));
            QVERIFY(!recorder.has(&readout, QAccessible::NameChanged));
        }
    }

    // A new font lays the text out again.
    void followsFont() {
        TReadout& readout = *form().etiqr;
        readout.setText(QStringLiteral("Réfraction: 25.3 °"));
        (void)rendered(readout);
        QFont bigger = readout.font();
        bigger.setPixelSize(19);
        readout.setFont(bigger);
        const std::unique_ptr<QLabel> label = labelLike(readout);
        const QString diff = windowtest::difference(rendered(readout), rendered(*label));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }
};

QTEST_MAIN(TestReadout)
#include "readout_test.moc"
