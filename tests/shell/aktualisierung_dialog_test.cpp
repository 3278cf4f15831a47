// The update link and window, and the news readers and window.
#include "shell/aktualisierung.h"
#include "shell/neuigkeiten.h"

#include "fields/textgruppen.h"
#include "platform/dialogs.h"
#include "platform/settings.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace shell;

namespace {

// Each number counts minutes from 1.3.2008 00:00. For example, 1441 is one day and one minute,
// giving 2.3.2008_00.01, and 432002 is 300 days and two minutes, giving 26.12.2008_00.02. Day
// numbers take 30.12.1899 as zero, so 31.12.1899 is 1.
TEST(Aktualisierung, InstallationStampCountsMinutesFromTheFirstOfMarch2008)
{
    const struct {
        int nummer;
        const char* stempel;
    } faelle[] = {
        {1441, "2.3.2008_00.01"},
        {0, "15.8.2008_00.00"},  // no number: a date of its own
        {1, "1.3.2008_00.01"},
        {432002, "26.12.2008_00.02"}, // the largest number drawn
        {-1, "29.2.2008_23.59"},      // a hand-edited setting
    };
    for (const auto& f : faelle)
        EXPECT_EQ(InstallationsStempel(f.nummer), f.stempel) << f.nummer;
    EXPECT_EQ(Tagesnummer(QDate(1899, 12, 31)), 1);
    EXPECT_EQ(Tagesnummer(QDate(2009, 4, 1)), 39904);
}

// The server setting may carry an http or https scheme in any case, surrounding blanks and a port
// such as 8080. A path, query, fragment, user part, inner blank, other scheme, empty host or a
// port of 0 or 99999 refuses the link.
TEST(Aktualisierung, LinkOnlyToAPlainWebHost)
{
    const QString seite = QStringLiteral("/v44/update/cp.php?version=4.70&inst=2.3.2008_00.01&lang=de");
    const struct {
        const char* server;
        QString link; // empty: refused
    } faelle[] = {
        {"updates.example.org", "http://updates.example.org" + seite},
        {"  updates.example.org ", "http://updates.example.org" + seite},
        {"HTTPS://updates.example.org", "https://updates.example.org" + seite},
        {"http://updates.example.org:8080", "http://updates.example.org:8080" + seite},
        {"", {}},
        {"ftp://updates.example.org", {}},
        {"file:///etc/passwd", {}},
        {"javascript:alert(1)", {}},
        {"updates.example.org/other/page", {}},
        {"updates.example.org?x=1", {}},
        {"updates.example.org#x", {}},
        {"user@updates.example.org", {}},
        {"updates example.org", {}},
        {"updates.example.org:0", {}},
        {"updates.example.org:99999", {}},
        {"http://", {}},
    };
    // Every link is built for installation number 1441 and language de, so each accepted case
    // expects the same page appended to the host.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.server);
        const std::optional<QUrl> link = UpdateLink(QString::fromUtf8(f.server), 1441, QStringLiteral("de"));
        if (f.link.isEmpty())
            EXPECT_FALSE(link) << link->toString().toStdString();
        else
            EXPECT_EQ(link ? link->toString() : QString(), f.link);
    }
}

class UpdateFenster : public ::testing::Test {
protected:
    // Settings go to a fresh temporary folder in the registry-style store, and text groups answer
    // "L<n>" so the captions show which text number each control uses. Today is fixed at 17.5.2020
    // and beeps are counted.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        platform::SetSettingsStoreFolder(dir.path());
        platform::SettingsIniPath = QString::fromLatin1(platform::kRegistryStore);
        fields::Textgruppen t;
        t.Sprache = [](int n) { return QStringLiteral("L%1").arg(n); };
        fields::SetzeTextgruppen(std::move(t));
        SetzeHeute(QDate(2020, 5, 17));
        platform::setBeep([] { ++piepser; });
        piepser = 0;
    }
    // Resets today, the beep hook, the opener, the text groups and the settings folder, so later
    // tests get the defaults back.
    void TearDown() override
    {
        SetzeHeute({});
        platform::setBeep(nullptr);
        TUpdateNow::SetzeOeffner({});
        fields::SetzeTextgruppen({});
        platform::SetSettingsStoreFolder(QString());
    }
    // Static so the captureless lambda passed as the beep hook can reach it.
    static inline int piepser = 0;
    QTemporaryDir dir;
};

// Only the reminder offers "don't show again"; checked it switches the
// reminder off, unchecked it starts counting from today.
TEST_F(UpdateFenster, DontAskAgainOnlyFromTheReminder)
{
    const QUrl link(QStringLiteral("http://updates.example.org/v44/update/cp.php"));
    // The window opened by the command (false) and by the reminder (true) differ only in the check
    // box.
    for (const bool ausErinnerung : {false, true}) {
        QPointer<TUpdateNow> f = new TUpdateNow(link, ausErinnerung, {});
        f->show();
        EXPECT_EQ(f->windowTitle(), "L1135");
        EXPECT_EQ(f->Later->text(), "L1136");
        EXPECT_EQ(f->jetzt->text(), "L1137");
        EXPECT_EQ(f->CloseProg->text(), "L1138");
        EXPECT_EQ(f->Ansage->text(), "L1139");
        EXPECT_EQ(f->Link->text(), link.toString());
        EXPECT_EQ(f->DontAskAgain->isVisible(), ausErinnerung);
        if (ausErinnerung) {
            EXPECT_EQ(f->DontAskAgain->text(), "L1241");
            // The first click checks the box and stores 0, switching the reminder off. The second
            // unchecks it and stores today's day number, so counting restarts from 17.5.2020.
            f->DontAskAgain->click();
            EXPECT_EQ(platform::ReadSettingInteger("Benutzervorgaben", "update", 1), 0);
            f->DontAskAgain->click();
            EXPECT_EQ(platform::ReadSettingInteger("Benutzervorgaben", "update", 1), Tagesnummer(QDate(2020, 5, 17)));
        }
        f->Later->click();
        // Later deletes the window through a posted deferred delete, so the QPointer only turns
        // null once that event is flushed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(f);
    }
}

// "Now" and a click on the link open the page and then ask to end the
// program; a page the system does not open gives a beep and the window
// stays; without a link there is nothing to open.
TEST_F(UpdateFenster, NowOpensTheLinkThenEndsOrBeepsAndStays)
{
    const QUrl link(QStringLiteral("http://updates.example.org/v44/update/cp.php"));
    // All four combinations of opener result and trigger, Now button or label click, must behave
    // alike.
    for (const bool oeffnet : {true, false}) {
        for (const bool perLink : {false, true}) {
            SCOPED_TRACE(testing::Message() << oeffnet << perLink);
            QList<QUrl> geoeffnet;
            // The stub records each URL and reports whether the system opened it.
            TUpdateNow::SetzeOeffner([&](const QUrl& u) {
                geoeffnet << u;
                return oeffnet;
            });
            int beendet = 0;
            QPointer<TUpdateNow> f = new TUpdateNow(link, false, [&] { ++beendet; });
            f->show();
            // Reset after show so only the click's beep is counted.
            piepser = 0;
            if (perLink)
                QTest::mouseClick(f->Link, Qt::LeftButton);
            else
                f->jetzt->click();
            EXPECT_EQ(geoeffnet, QList<QUrl>{link});
            EXPECT_EQ(beendet, oeffnet ? 1 : 0);
            EXPECT_EQ(piepser, oeffnet ? 0 : 1);
            EXPECT_EQ(f->isVisible(), !oeffnet);
            if (f)
                f->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Without a link, Now is disabled and the label stays empty.
    TUpdateNow f(std::nullopt, false, {});
    EXPECT_FALSE(f.jetzt->isEnabled());
    EXPECT_TRUE(f.Link->text().isEmpty());
}

TEST(Neuigkeiten, ReadersTakeAnyBytes)
{
    // CRLF, LF and the mixed LF then CRLF all end a line; a blank line in between is kept, while
    // the final line break adds no entry.
    EXPECT_EQ(NeuigkeitenLesen("Neu:\r\n- mehr Ventile\n\r\nEnde\r\n"),
              (QStringList{"Neu:", "- mehr Ventile", "", "Ende"}));
    // Not UTF-8: the Windows code page.
    EXPECT_EQ(NeuigkeitenLesen("Gr\xfc\xdf" "e\r\n\x80"), (QStringList{"Grüße", "€"}));
    // Input three times the limit is cut to exactly kNeuigkeitenBytesMax characters.
    EXPECT_EQ(NeuigkeitenLesen(QByteArray(3 * kNeuigkeitenBytesMax, 'x')).join("").size(), kNeuigkeitenBytesMax);
    // Empty lines are dropped from the seen list.
    EXPECT_EQ(GesehenLesen("anna\r\n\r\nbert_\nbert_nw\n"), (QStringList{"anna", "bert_", "bert_nw"}));
    // Found by the fuzzer: a key ending in a carriage return read back
    // without it once saved (fuzz/corpus/gesehen/crash-8490...).
    EXPECT_EQ(GesehenLesen("a\ra\r\r\n\r\r\n"), (QStringList{"a\ra"}));
    // NUL bytes give at most one entry and no failure.
    EXPECT_TRUE(GesehenLesen(QByteArray("\0\0\0", 3)).size() <= 1);
}

// A user sees the news once; another key sees them again; a seen list that
// cannot be read or written shows them every time; without a news file
// there is no window.
TEST(Neuigkeiten, WindowShowsOncePerUserKey)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString news = dir.filePath("news.txt");
    const QString liste = dir.filePath("nnd.lock");
    // No news file yet, so no window is made.
    EXPECT_EQ(TNewsForm::Erzeugen(news, liste, "anna"), nullptr);
    QFile f(news);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Version 4.70\r\nNeue Ventile\r\n");
    f.close();

    const struct {
        const char* fall;
        QByteArray liste; // written before; "-" leaves it, "dir" makes it a folder
        const char* schluessel;
        bool gezeigt;
    } faelle[] = {
        {"first start", "-", "anna", true},
        {"second start", "-", "anna", false},
        {"another key", "-", "anna_nw", true},
        {"garbage list", QByteArray("\xff\0anna\x01\r", 8), "anna", true},
        {"after garbage", "-", "anna", false},
        {"unreadable list", "dir", "anna", true},
        {"still unreadable", "dir", "anna", true},
    };
    // The cases share one list file and run in order: "second start" relies on "first start"
    // having added anna, and "after garbage" on the garbage case having rewritten the list.
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.fall);
        if (c.liste == "dir") {
            QFile::remove(liste);
            QDir().mkpath(liste);
        } else if (c.liste != "-") {
            QFile l(liste);
            ASSERT_TRUE(l.open(QIODevice::WriteOnly));
            l.write(c.liste);
        }
        // The test owns the form; it is created visible or hidden depending on the list.
        std::unique_ptr<TNewsForm> w(TNewsForm::Erzeugen(news, liste, c.schluessel));
        ASSERT_TRUE(w);
        EXPECT_EQ(w->isVisible(), c.gezeigt);
        // The news text is shown whether or not the window appears, with CRLF turned into newlines
        // and the last line break dropped.
        EXPECT_EQ(w->Memo1->toPlainText(), "Version 4.70\nNeue Ventile");
        w->Button1->click();
        EXPECT_FALSE(w->isVisible());
    }
    // Showing the news never replaced the unreadable folder with a file.
    EXPECT_TRUE(QFileInfo(liste).isDir());
}

} // namespace
