// The application object holds back deferred deletes while a handler runs,
// also those posted inside a nested event loop that the handler started.
#include "platform/anwendung.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace {

// An object whose handler runs a nested event loop (as a message box does)
// during which something asks to free the object.
class Fenster : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        QEventLoop schleife;
        QTimer::singleShot(0, this, [this] { deleteLater(); });
        QTimer::singleShot(5, &schleife, &QEventLoop::quit);
        schleife.exec();
        // Still here: the handler goes on using the object.
        nachDerSchleife = true;
        return true;
    }
    bool nachDerSchleife = false;
};

TEST(Anwendung, AnObjectFreedInsideItsOwnHandlersNestedLoopLivesUntilTheHandlerReturns)
{
    ASSERT_TRUE(dynamic_cast<platform::TAnwendung*>(QCoreApplication::instance()));
    QPointer<Fenster> f = new Fenster;
    QEvent ereignis(QEvent::User);
    QCoreApplication::sendEvent(f, &ereignis);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->nachDerSchleife);
    EXPECT_EQ(platform::TAnwendung::Ereignistiefe(), 0);
    EXPECT_EQ(platform::TAnwendung::ZurueckgehalteneFreigaben(), 0);
    // Freed as soon as the event loop runs again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(f);
}

TEST(Anwendung, AnObjectFreedOutsideEveryHandlerGoesAtTheNextLoop)
{
    QPointer<QObject> o = new QObject;
    o->deleteLater();
    EXPECT_TRUE(o);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(o);
}

} // namespace
