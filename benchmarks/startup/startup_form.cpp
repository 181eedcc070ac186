// The program's own start-up, as window/main.cpp makes it, up to the first
// painted frame of the main window; see firstpaint.h for what it prints.

#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include "benchmarks/startup/firstpaint.h"
#include "window/form1.h"
#include "window/resourceimage.h"

int main(int argc, char* argv[]) {
    startup::choosePlatform();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Réfraction"));
    QApplication::setApplicationDisplayName(QStringLiteral("Réfraction"));
    QApplication::setApplicationVersion(QStringLiteral(REFRACTION_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("refraction"));
    QApplication::setWindowIcon(
        QIcon(QPixmap::fromImage(resourceImage(QStringLiteral(":/refraction.png"), "png"))));

    TForm1 form1;
    startup::FirstPaint firstPaint(form1);
    form1.show();
    return QApplication::exec();
}
