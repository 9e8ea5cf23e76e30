// The main window on Qt's offscreen platform.
#include "ui/TForm1.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

TEST(MainWindow, OpensWithItsCaptionAndCloses) {
    osk::ui::TForm1 w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QString("Ostrakon for Wow 4.2+ | v1.07a"));
    EXPECT_TRUE(w.close());
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
