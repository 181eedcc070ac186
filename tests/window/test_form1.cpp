/*
 * Checks that a newly built main window, never shown, already has its accented title.
 */
#include <QTest>

#include "window/form1.h"

class TestForm1 : public QObject {
    Q_OBJECT

private slots:
    void title() {
        TForm1 form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Réfraction"));
    }
};

QTEST_MAIN(TestForm1)
#include "test_form1.moc"
