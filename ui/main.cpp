// ostrakon: the desktop window.
#include "ui/TForm1.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    osk::ui::TForm1 window;
    window.show();
    return app.exec();
}
