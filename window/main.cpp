#include <QApplication>
#include <QIcon>

#include "window/form1.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Réfraction"));
    QApplication::setApplicationDisplayName(QStringLiteral("Réfraction"));
    QApplication::setApplicationVersion(QStringLiteral(REFRACTION_VERSION));
    // resources/refraction.desktop, for desktops that match windows to it.
    QGuiApplication::setDesktopFileName(QStringLiteral("refraction"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/refraction.png")));

    TForm1 form1;
    form1.show();
    return QApplication::exec();
}
