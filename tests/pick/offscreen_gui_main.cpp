#include <gtest/gtest.h>

#include <QGuiApplication>

// The pick's tests without a display: a QGuiApplication on the offscreen platform, for the
// fonts the magnifier's size and caption depend on.
int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
