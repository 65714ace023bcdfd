#include "updater/TFormUpdate.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

TEST(InstallWindow, ShowsTitledWindowAndQuitsCleanly)
{
    TFormUpdate window;
    EXPECT_EQ(window.windowTitle(), "Online Updater");
    window.show();
    QTimer::singleShot(0, &window, &QWidget::close);
    QTimer::singleShot(50, qApp, &QCoreApplication::quit);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(window.isVisible());
}

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
