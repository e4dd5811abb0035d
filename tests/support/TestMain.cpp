#include <QApplication>

#include <gtest/gtest.h>

// One application object for every test of a binary. Tests run without a
// display: the offscreen platform is used unless one is set explicitly.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
