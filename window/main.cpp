#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include "window/form1.h"
#include "window/resourceimage.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Réfraction"));
    QApplication::setApplicationDisplayName(QStringLiteral("Réfraction"));
    QApplication::setApplicationVersion(QStringLiteral(REFRACTION_VERSION));
    // resources/refraction.desktop, for desktops that match windows to it.
    QGuiApplication::setDesktopFileName(QStringLiteral("refraction"));
    QApplication::setWindowIcon(
        QIcon(QPixmap::fromImage(resourceImage(QStringLiteral(":/refraction.png"), "png"))));

    TForm1 form1;
    form1.show();
    return QApplication::exec();
}
