#include "ui/TForm1.h"

#include "model/Version.h"

namespace osk::ui {

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName("Form1");
    setWindowTitle(QString::fromUtf8(kVersionText));
    resize(1024, 700);
}

TForm1::~TForm1() = default;

} // namespace osk::ui
