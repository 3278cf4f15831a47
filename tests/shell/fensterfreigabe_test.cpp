// The windows the main window lets go (at the program's end, after a batch
// run, the help window) are freed only once the event that let them go has
// returned: a handler of theirs may still be running.
#include "hauptfenster_fixture.h"

#include "editors/dienste.h"
#include "editors/hilfe.h"
#include "sheets/form1.h"
#include "shell/startablauf.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <algorithm>
#include <functional>

namespace {

class Fensterfreigabe : public HauptfensterFixture {
protected:
    void TearDown() override
    {
        editors::SetzeSpeicherDialog(speicherVorher_);
        HauptfensterFixture::TearDown();
    }
    // Runs `befehl` from a handler of `fenster`'s own (a queued call, as a
    // key or a click on it would run it), then lets the deferred deletes go.
    static void imEigenenHandler(QObject* fenster, const std::function<void()>& befehl)
    {
        bool gelaufen = false;
        QMetaObject::invokeMethod(
            fenster,
            [&] {
                befehl();
                gelaufen = true;
            },
            Qt::QueuedConnection);
        EXPECT_TRUE(QTest::qWaitFor([&] { return gelaufen; }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Whether the widget is still there for a handler that goes on with it.
    static bool ganz(const QPointer<QWidget>& w) { return !w.isNull() && w->parentWidget() != w.data(); }

    editors::SpeicherDialog speicherVorher_;
};

// The program's end, answered No (nothing saved) and Yes (each position
// saved, then released), while a handler of a position runs.
TEST_F(Fensterfreigabe, ThePositionsOfTheProgramsEndOutliveTheirRunningHandler)
{
    const QString datei = dir_.filePath("gesichert.pos");
    speicherVorher_ = editors::SetzeSpeicherDialog(
        [&datei](const editors::SpeicherAnfrage&) { return editors::SpeicherAntwort{datei, 1}; });
    for (const platform::ModalResult antwort : {platform::ModalResult::No, platform::ModalResult::Yes}) {
        SCOPED_TRACE(antwort == platform::ModalResult::Yes ? "Yes" : "No");
        antworten_.reset();
        antworten_ = std::make_unique<platform::ScriptedAnswerer>(std::deque{antwort});
        sheets::TForm1* f = NeuePosition();
        ASSERT_TRUE(f);
        QTest::keyClicks(f->posedit, QStringLiteral("7"));
        f->Satz().setgespeichert(false);
        f->Satz().Unbenannt = true; // Yes asks where to save it
        QPointer<QWidget> wache(f);
        bool geschlossen = false, imHandlerGanz = false;
        imEigenenHandler(f, [&] {
            geschlossen = main_->close();
            EXPECT_TRUE(main_->Positionsfenster().isEmpty()) << "gone from the window area at once";
            imHandlerGanz = ganz(wache);
        });
        EXPECT_TRUE(geschlossen);
        EXPECT_TRUE(imHandlerGanz);
        EXPECT_TRUE(wache.isNull()) << "freed once the handler returned";
        EXPECT_EQ(QFile::exists(datei), antwort == platform::ModalResult::Yes);
        main_->show();
    }
}

// The batch run over the search folder frees each position it opened; run
// from a handler of a window, every window it made is still whole until
// that handler is done, and none of them takes one of the five places.
TEST_F(Fensterfreigabe, TheBatchRunsWindowsGoAfterTheCommand)
{
    const QString ordner = dir_.filePath("stapel");
    ASSERT_TRUE(QDir().mkpath(ordner));
    for (int i = 1; i <= 6; ++i)
        ASSERT_TRUE(QFile::copy(QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/wasser_din_iec.pos"),
                                ordner + QStringLiteral("/p%1.pos").arg(i)));
    shell::Ordner().Suchverzeichnis = ordner;
    antworten_->push(platform::ModalResult::Yes);
    std::vector<QPointer<sheets::TForm1>> gemacht;
    auto* mdi = main_->mdiArea();
    auto merken = QObject::connect(mdi, &QMdiArea::subWindowActivated, [&](QMdiSubWindow* s) {
        if (auto* f = s ? qobject_cast<sheets::TForm1*>(s->widget()) : nullptr)
            if (std::find(gemacht.begin(), gemacht.end(), f) == gemacht.end())
                gemacht.emplace_back(f);
    });
    bool alleGanz = false;
    imEigenenHandler(main_.get(), [&] {
        main_->aktion(QStringLiteral("Listenneuerzeugen1"))->trigger();
        alleGanz = !gemacht.empty()
                   && std::all_of(gemacht.begin(), gemacht.end(), [](const auto& f) { return ganz(f.data()); });
        EXPECT_TRUE(main_->Positionsfenster().isEmpty());
    });
    QObject::disconnect(merken);
    EXPECT_EQ(gemacht.size(), 6u) << "each file got a window of its own";
    EXPECT_TRUE(alleGanz);
    for (const auto& f : gemacht)
        EXPECT_TRUE(f.isNull());
    EXPECT_EQ(antworten_->count(), 1) << antworten_->requests().back().text.toStdString();
}

// The program's end closes the help window, also while a handler of the
// help window runs.
TEST_F(Fensterfreigabe, TheHelpWindowOutlivesItsRunningHandler)
{
    platform::helpCommand(editors::kHilfeInhalt, 0);
    QPointer<QWidget> hilfe = editors::HelpService::Instanz()->Fenster();
    ASSERT_TRUE(hilfe);
    bool imHandlerGanz = false;
    imEigenenHandler(hilfe, [&] {
        EXPECT_TRUE(main_->close());
        imHandlerGanz = ganz(hilfe);
        EXPECT_FALSE(hilfe && hilfe->isVisible());
    });
    EXPECT_TRUE(imHandlerGanz);
    // Closed; the window is the run's.
    ASSERT_TRUE(hilfe);
    EXPECT_FALSE(hilfe->isVisible());
    main_->show();
}

} // namespace
