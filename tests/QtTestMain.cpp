#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // The widget tests need no display; listing the tests (at ctest's discovery) runs without the
    // test environment, so the platform is chosen here unless one was asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
