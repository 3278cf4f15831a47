// The application object holds back deferred deletes while a handler runs,
// also those posted inside a nested event loop that the handler started.
#include "platform/anwendung.h"
#include "platform/dialogs.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <stdexcept>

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

// What a handler throws ends that handler only: the dispatch shows it in an
// error box, and events go on being handled.
TEST(Anwendung, WhatAHandlerThrowsIsShownAndTheEventsGoOn)
{
    class Werfer : public QObject {
    public:
        bool event(QEvent* e) override
        {
            if (e->type() == QEvent::User)
                throw std::runtime_error("Unable to write the settings");
            if (e->type() == QEvent::Type(QEvent::User + 1))
                throw 42; // no text of its own
            if (e->type() == QEvent::Type(QEvent::User + 2)) {
                ++danach;
                return true;
            }
            return QObject::event(e);
        }
        int danach = 0;
    } w;
    platform::ScriptedAnswerer antworten;
    QEvent gesendet(QEvent::User);
    EXPECT_TRUE(QCoreApplication::sendEvent(&w, &gesendet));
    for (int typ : {QEvent::User + 1, QEvent::User + 2})
        QCoreApplication::postEvent(&w, new QEvent(QEvent::Type(typ)));
    QCoreApplication::sendPostedEvents(&w);
    EXPECT_EQ(w.danach, 1);
    ASSERT_EQ(antworten.count(), 2);
    EXPECT_EQ(antworten.requests()[0].text, "Unable to write the settings");
    EXPECT_EQ(antworten.requests()[1].text, platform::unexpectedErrorText());
    for (const platform::MessageRequest& r : antworten.requests()) {
        EXPECT_EQ(r.kind, platform::MsgKind::Error);
        EXPECT_EQ(r.buttons, platform::mbOK);
    }
    EXPECT_EQ(platform::TAnwendung::Ereignistiefe(), 0);
}

} // namespace
