// The update reminder at start and the update window of the real main
// window: the link opens through the system's URL handler and the program
// then ends through its exit command.
#include "hauptfenster_fixture.h"

#include "shell/aktualisierung.h"
#include "shell/startablauf.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>

namespace {

using shell::Tagesnummer;

class Updateerinnerung : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        alt_ = shell::Ordner();
        shell::Ordner().ProgrammOrdner = dir_.path();
        platform::SetSettingsStoreFolder(dir_.filePath("config"));
        platform::SettingsIniPath = QString::fromLatin1(platform::kRegistryStore);
    }
    void TearDown() override
    {
        shell::Ordner() = alt_;
        platform::SetSettingsStoreFolder(QString());
    }
    QTemporaryDir dir_;
    shell::Verzeichnisse alt_;
};

// The reminder's table: "noupdate" hides the command and touches nothing; no
// server, nothing; a first start after 1 April 2009 starts the count; 30
// days after the last check the window is due and today is written; 0
// keeps it off.
TEST_F(Updateerinnerung, ReminderOnceAMonthAfterTheFirstCheck)
{
    const QDate heute(2020, 5, 17);
    const int tag = Tagesnummer(heute);
    const struct {
        const char* fall;
        bool noupdate;
        const char* server;
        QDate datum;
        int vorher; // -1: not set
        int nachher;
        bool verborgen, faellig;
    } faelle[] = {
        {"noupdate", true, "updates.example.org", heute, tag - 40, tag - 40, true, false},
        {"no server", false, "", heute, tag - 40, tag - 40, false, false},
        {"no server, never checked", false, "", heute, -1, 1, false, false},
        {"1 April 2009", false, "updates.example.org", QDate(2009, 4, 1), -1, 1, false, false},
        {"2 April 2009", false, "updates.example.org", QDate(2009, 4, 2), -1, Tagesnummer(QDate(2009, 4, 2)) - 30,
         false, false},
        {"29 days", false, "updates.example.org", heute, tag - 29, tag - 29, false, false},
        {"30 days", false, "updates.example.org", heute, tag - 30, tag, false, true},
        {"a year", false, "updates.example.org", heute, tag - 365, tag, false, true},
        {"off", false, "updates.example.org", heute, 0, 0, false, false},
        {"below 0", false, "updates.example.org", heute, -5, -5, false, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        QFile::remove(dir_.filePath("noupdate"));
        if (f.noupdate) {
            QFile datei(dir_.filePath("noupdate"));
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        }
        QFile::remove(platform::SettingsStoreFile());
        platform::WriteSettingString("Benutzervorgaben", "Update-Server", f.server);
        if (f.vorher != -1)
            platform::WriteSettingInteger("Benutzervorgaben", "update", f.vorher);
        const shell::UpdateErinnerung e = shell::UpdatePruefen(f.datum);
        EXPECT_EQ(e.menueVerbergen, f.verborgen);
        EXPECT_EQ(e.fensterOeffnen, f.faellig);
        EXPECT_EQ(platform::ReadSettingInteger("Benutzervorgaben", "update", 1), f.nachher);
    }
    // The first start after 1 April 2009 makes the next one remind.
    QFile::remove(dir_.filePath("noupdate"));
    QFile::remove(platform::SettingsStoreFile());
    platform::WriteSettingString("Benutzervorgaben", "Update-Server", "updates.example.org");
    EXPECT_FALSE(shell::UpdatePruefen(heute).fensterOeffnen);
    EXPECT_TRUE(shell::UpdatePruefen(heute).fensterOeffnen);
    EXPECT_FALSE(shell::UpdatePruefen(heute).fensterOeffnen);
}

// Receives the links the program opens, as a browser would.
class Browser : public QObject {
    Q_OBJECT
public:
    QList<QUrl> links;
public slots:
    void oeffnen(const QUrl& url) { links << url; }
};

class UpdateBefehl : public HauptfensterFixture {
protected:
    void SetUp() override
    {
        HauptfensterFixture::SetUp();
        platform::WriteSettingString("Benutzervorgaben", "Update-Server", "updates.example.org");
        platform::WriteSettingString("Eigenschaften", "wieExp", "1441");
        QDesktopServices::setUrlHandler("http", &browser_, "oeffnen");
        shell::SetzeHeute(QDate(2020, 5, 17));
    }
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler("http");
        shell::SetzeHeute({});
        HauptfensterFixture::TearDown();
    }
    shell::TUpdateNow* fenster() { return main_->findChild<shell::TUpdateNow*>(); }

    Browser browser_;
};

// "Now" opens the page of this installation and asks the program to end: a
// close query answered Cancel keeps it running (the window is gone), with
// nothing unsaved it ends. The command opens one window at a time, without
// the reminder's check box.
TEST_F(UpdateBefehl, NowOpensThePageAndEndsThroughTheCloseQuery)
{
    sheets::TForm1* f = NeuePosition();
    ASSERT_TRUE(f);
    f->Satz().Gespeichert = false;
    main_->aktion("Update1")->trigger();
    main_->aktion("Update1")->trigger();
    EXPECT_EQ(main_->findChildren<shell::TUpdateNow*>().size(), 1);
    ASSERT_TRUE(fenster());
    EXPECT_FALSE(fenster()->DontAskAgain->isVisibleTo(fenster()));
    EXPECT_EQ(fenster()->windowTitle(), "Aktualisierung");

    antworten_->push(platform::ModalResult::Cancel);
    fenster()->jetzt->click();
    const QUrl erwartet(
        QStringLiteral("http://updates.example.org/v44/update/cp.php?version=4.70&inst=2.3.2008_00.01&lang=de"));
    EXPECT_EQ(browser_.links, QList<QUrl>{erwartet});
    EXPECT_EQ(antworten_->count(), 1);
    EXPECT_TRUE(main_->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(fenster());

    f->Satz().Gespeichert = true;
    main_->aktion("Update1")->trigger();
    ASSERT_TRUE(fenster());
    QTest::mouseClick(fenster()->Link, Qt::LeftButton);
    EXPECT_EQ(browser_.links.size(), 2);
    EXPECT_FALSE(main_->isVisible());
    EXPECT_EQ(antworten_->count(), 1);
}

// At start the reminder opens the window with its check box; "noupdate"
// hides the command.
TEST_F(UpdateBefehl, StartOpensTheReminderOrHidesTheCommand)
{
    platform::WriteSettingInteger("Benutzervorgaben", "update", Tagesnummer(QDate(2020, 4, 1)));
    shell::ZweiteStarthaelfte(*main_, {"tarvik"});
    ASSERT_TRUE(fenster());
    EXPECT_TRUE(fenster()->isVisible());
    EXPECT_TRUE(fenster()->DontAskAgain->isVisible());
    EXPECT_TRUE(main_->aktion("Update1")->isVisible());
    fenster()->DontAskAgain->click();
    fenster()->Later->click();
    EXPECT_EQ(platform::ReadSettingInteger("Benutzervorgaben", "update", 1), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(fenster());

    platform::WriteSettingInteger("Benutzervorgaben", "update", Tagesnummer(QDate(2020, 4, 1)));
    QFile datei(dir_.filePath("noupdate"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    shell::ZweiteStarthaelfte(*main_, {"tarvik"});
    EXPECT_FALSE(fenster());
    EXPECT_FALSE(main_->aktion("Update1")->isVisible());
    EXPECT_EQ(antworten_->count(), 0);
}

} // namespace

#include "aktualisierung_test.moc"
