#include <QApplication>

#include "window/application.h"
#include "window/form1.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    setUpApplication();

    TForm1 form1;
    form1.show();
    return QApplication::exec();
}
