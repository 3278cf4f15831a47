// The test program of what runs with no window: it links no Qt Widgets (the
// build checks), so reading, sizing, writing and printing a position cannot
// reach a widget. A GUI application on the offscreen platform stands in for a
// program's, as a batch tool on a desk would have one.
//
// `test_ohnefenster --stand FILE SEPARATOR` reads the position file, sizes
// it and prints what the sizing left (testsupport::Positionsstand), one
// line each: the window's tests compare their F2 with it.
#include "ohnefenster/stand.h"

#include <QGuiApplication>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <cstring>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--stand") == 0)
        return testsupport::StandAusgeben(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    ::testing::InitGoogleTest(&argc, argv);
    const int ergebnis = RUN_ALL_TESTS();
    QThreadPool::globalInstance()->waitForDone(5000);
    return ergebnis;
}
