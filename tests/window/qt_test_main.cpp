#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "form1_session.h"

// The window tests run in a real QApplication, on the offscreen platform unless the caller
// chose another.
int main(int argc, char* argv[]) {
    // The windows keep their recent colours and copy formats in folders of the tests' own,
    // never the user's.
    const QTemporaryDir state;
    qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
    const QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    quorvel::window::DropOffscreenSizeHintWarnings();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
