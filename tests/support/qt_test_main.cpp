// Test main for folders whose code needs a QApplication. Window tests run on
// the offscreen platform and never block on a dialog.
#include "platform/anwendung.h"

#include <QThreadPool>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::TAnwendung app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int ergebnis = RUN_ALL_TESTS();
    // Threads Qt started on its own (printer lists, fonts) end before the
    // leak check walks the process.
    QThreadPool::globalInstance()->waitForDone(5000);
    return ergebnis;
}
