// SIGTERM while a message box runs its own event loop inside a handler:
// the box is closed, the handler finishes on living windows, and only then
// does the main window close.

#include "shell/startup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <csignal>

#include <gtest/gtest.h>

namespace {

class ZaehlendesHauptfenster : public QWidget {
public:
    int geschlossen = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++geschlossen;
        // The main window frees its children when it closes, as the real
        // one frees its positions.
        qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
        QWidget::closeEvent(event);
    }
};

TEST(Beenden, SignalDuringAModalDialogClosesTheDialogBeforeTheMainWindow)
{
    ZaehlendesHauptfenster haupt;
    auto* position = new QWidget(&haupt);
    haupt.show();
    shell::closeOnTerminationSignals(&haupt);

    bool dialogZurueck = false, positionLebte = false, hauptOffenNachDialog = false;
    QTimer::singleShot(0, position, [&, position] {
        QPointer<QWidget> wache(position);
        QDialog frage(position);
        // The signal arrives while the box waits for its answer.
        QTimer::singleShot(20, [] { std::raise(SIGTERM); });
        frage.exec();
        dialogZurueck = true;
        positionLebte = !wache.isNull();
        hauptOffenNachDialog = haupt.geschlossen == 0;
    });
    for (int i = 0; i < 200 && haupt.geschlossen == 0; ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);

    EXPECT_TRUE(dialogZurueck);
    EXPECT_TRUE(positionLebte);
    EXPECT_TRUE(hauptOffenNachDialog);
    EXPECT_EQ(haupt.geschlossen, 1);
}

} // namespace
