// The hand-off to the sibling program over the real main window: the file
// handed over, the return at the next activation, the cutting of a project
// row's sibling sections, the print command.

#include "hauptfenster_fixture.h"

#include "platform/cp1252.h"
#include "platform/druckflaeche.h"
#include "fields/referenzdb.h"
#include "positions/enefile.h"
#include "positions/posdatei.h"
#include "positions/projekttabelle.h"
#include "printing/druck.h"
#include "sheets/projektform.h"
#include "shell/schwester.h"
#include "shell/startablauf.h"
#include "support/testdateien.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

struct FakeLink : shell::SiblingLink {
    long long antwort = -1;         // what a paste finds
    std::function<void()> beimSave; // the sibling saving when asked to
    bool startet = true;
    QStringList eingefuegt;
    QStringList gestartet;
    long long paste(const QString& text, int mode) override
    {
        eingefuegt << text + QStringLiteral("|") + QString::number(mode);
        if (text == QLatin1String("save") && beimSave)
            beimSave();
        return antwort;
    }
    bool launch(const QString& programm, const QString& datei, const QString& ordner) override
    {
        gestartet << programm << datei << ordner;
        return startet;
    }
};

QByteArray geschrieben(sheets::TForm1& f)
{
    positions::TEneFile ini(QStringLiteral("/nowhere/x.pos"));
    positions::PositionSchreiben(f.Satz(), ini, false);
    return platform::toCp1252(ini.Inhalt());
}

class SchwesterTest : public HauptfensterFixture {
protected:
    void SetUp() override
    {
        HauptfensterFixture::SetUp();
        link_ = std::make_shared<FakeLink>();
        shell::SchwesterUebergabe::SetzeLink(link_);
        shell::SchwesterUebergabe::SetzeUhr([this] { return uhr_; });
        platform::WriteSettingString("Verzeichnisse", "Schwesterprogramm", dir_.filePath("drux"));
        datei_ = dir_.filePath("TMP/TEMP.pos");
    }
    void TearDown() override
    {
        shell::SchwesterUebergabe::SetzeLink({});
        shell::SchwesterUebergabe::SetzeUhr({});
        HauptfensterFixture::TearDown();
    }
    // A new position handed over at clock 0.
    sheets::TForm1* Uebergeben()
    {
        sheets::TForm1* f = NeuePosition();
        EXPECT_TRUE(f);
        uhr_ = 0;
        main_->SpeedExtraClick();
        EXPECT_TRUE(main_->Schwester().Ausstehend());
        uhr_ = 5000;
        return f;
    }
    std::shared_ptr<FakeLink> link_;
    qint64 uhr_ = 0;
    QString datei_;
};

TEST_F(SchwesterTest, HandsOverTheRecordWritersBytesWithoutExportsAndStartsTheProgram)
{
    fields::Optionen().ProjekttabelleErzeugen = true;
    fields::Optionen().SpezifikationsdateiErzeugen = true;
    sheets::TForm1* f = NeuePosition();
    ASSERT_TRUE(f);
    f->Satz().setgespeichert(false);
    const QByteArray erwartet = geschrieben(*f);
    main_->SpeedExtraClick();

    EXPECT_EQ(testsupport::Dateiinhalt(datei_), erwartet);
    EXPECT_TRUE(main_->Schwester().Ausstehend());
    EXPECT_EQ(link_->eingefuegt, QStringList{datei_ + "|1"});
    EXPECT_EQ(link_->gestartet, (QStringList{dir_.filePath("drux"), datei_, dir_.filePath("TMP")}));
    EXPECT_EQ(QDir(dir_.filePath("TMP")).entryList(QDir::Files), QStringList{"TEMP.pos"}) << "no export";
    EXPECT_FALSE(f->Satz().Gespeichert);
    EXPECT_EQ(antworten_->count(), 0);
    // The clipboard is never used.
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}

TEST_F(SchwesterTest, TheButtonFollowsTheWindowsRuleAndHandsOver)
{
    QAction* extra = main_->aktion("SpeedExtra");
    sheets::TForm1* f = NeuePosition();
    ASSERT_TRUE(f);
    QFile(dir_.filePath("drux")).open(QIODevice::WriteOnly);
    main_->SchwesterKnopfZeigen();
    EXPECT_FALSE(extra->isVisible()) << "not executable";
    QFile::setPermissions(dir_.filePath("drux"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    main_->SchwesterKnopfZeigen();
    EXPECT_TRUE(extra->isVisible());
    ASSERT_FALSE(f->Satz().VentilErgebnisseAktuell());
    EXPECT_FALSE(extra->isEnabled()); // stale results, no sibling data
    f->Satz().SchwesterStatus = 1;
    f->speedExtraRegel();
    EXPECT_TRUE(extra->isEnabled());
    extra->trigger();
    EXPECT_TRUE(main_->Schwester().Ausstehend());
    EXPECT_EQ(main_->Schwester().Fenster(), f);
    EXPECT_EQ(extra->toolTip(), "->extra");
}

TEST_F(SchwesterTest, AFailedHandOffShowsTheErrorAndLeavesNothingPending)
{
    struct Fall {
        const char* name;
        bool startet;
        bool ordnerBlockiert; // the file's folder cannot be written
    };
    for (const Fall& fall : {Fall{"not started", false, false}, Fall{"not written", true, true}}) {
        sheets::TForm1* f = NeuePosition();
        ASSERT_TRUE(f) << fall.name;
        link_->startet = fall.startet;
        const QString ziel = fall.ordnerBlockiert ? dir_.filePath("blockiert/TEMP.pos") : datei_;
        if (fall.ordnerBlockiert) {
            QFile block(dir_.filePath("blockiert"));
            ASSERT_TRUE(block.open(QIODevice::WriteOnly));
        }
        antworten_->push(platform::ModalResult::OK);
        EXPECT_FALSE(main_->Schwester().Uebergeben(*f, ziel, dir_.filePath("drux"))) << fall.name;
        ASSERT_EQ(antworten_->count(), 1) << fall.name;
        EXPECT_EQ(antworten_->requests().back().text, "Error executing Merivex") << fall.name;
        EXPECT_EQ(antworten_->requests().back().kind, platform::MsgKind::Error);
        EXPECT_FALSE(main_->Schwester().Ausstehend()) << fall.name;
        uhr_ = 10000;
        main_->AppEventsActivate();
        EXPECT_EQ(antworten_->count(), 1) << fall.name;
        antworten_.reset();
        antworten_ = std::make_unique<platform::ScriptedAnswerer>();
    }
}

TEST_F(SchwesterTest, TheReturnReadsAChangedFileBackAndExplainsAnUnchangedOne)
{
    const QString nichtZurueck = QString::fromUtf8(shell::kNichtZurueck);
    const QString hinweis = nichtZurueck + "\n" + QString::fromUtf8(shell::kNichtSchliessen);
    enum Aenderung { Keine, Anhaengen, GleicheZeit, BeimSave, Unlesbar, FensterZu };
    struct Fall {
        const char* name;
        qint64 rueckkehr; // ms after the hand-off
        Aenderung aenderung;
        long long link;   // what a paste of "save" finds
        bool gelesen;
        const char* meldung; // null: none
    };
    const QByteArray hinweisUtf8 = hinweis.toUtf8();
    const QByteArray bitte = QByteArray(shell::kBitteAktualisieren);
    const Fall faelle[] = {
        {"changed", 5000, Anhaengen, -1, true, nullptr},
        {"same mtime, other bytes", 5000, GleicheZeit, -1, true, nullptr},
        {"saved when asked", 5000, BeimSave, 77, true, nullptr},
        {"unchanged, no window", 5000, Keine, -1, false, hinweisUtf8.constData()},
        {"unchanged, no box", 5000, Keine, 0, false, bitte.constData()},
        {"unchanged, box", 5000, Keine, 77, false, shell::kNichtZurueck},
        {"refused", 5000, Unlesbar, -1, false, "86/87"},
        {"window closed", 5000, FensterZu, -1, false, nullptr},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        sheets::TForm1* f = Uebergeben();
        ASSERT_TRUE(f);
        f->setfilename(dir_.filePath("eigen.pos"));
        f->Satz().setgespeichert(true);
        link_->antwort = fall.link;
        link_->eingefuegt.clear();
        const QByteArray vorher = testsupport::Dateiinhalt(datei_);
        const QByteArray neu = QByteArray(vorher).replace("tag_no=", "tag_no=XR");
        auto schreiben = [&](const QByteArray& bytes) {
            QFile d(datei_);
            ASSERT_TRUE(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
            d.write(bytes);
        };
        link_->beimSave = {};
        switch (fall.aenderung) {
        case Anhaengen: schreiben(neu); break;
        case GleicheZeit: {
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(datei_).constData(), &st), 0);
            schreiben(QByteArray(vorher).replace("[header]", "[HEADER]"));
            const timespec zeiten[2] = {st.st_atim, st.st_mtim};
            ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(datei_).constData(), zeiten, 0), 0);
            break;
        }
        case BeimSave: link_->beimSave = [&] { schreiben(neu); }; break;
        case Unlesbar: schreiben("\x01 no position\r\n"); break;
        case FensterZu:
            main_->mdiArea()->closeAllSubWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            break;
        case Keine: break;
        }
        if (fall.meldung)
            antworten_->push(platform::ModalResult::OK);
        const QString titel = main_->windowTitle();
        uhr_ = 1500;
        main_->AppEventsActivate(); // within 2 s: only the caption
        EXPECT_EQ(main_->windowTitle(), titel + "°");
        EXPECT_TRUE(main_->Schwester().Ausstehend());
        uhr_ = fall.rueckkehr;
        main_->AppEventsActivate();
        EXPECT_FALSE(main_->Schwester().Ausstehend());

        const bool saveGefragt = fall.aenderung == Keine || fall.aenderung == BeimSave;
        EXPECT_EQ(link_->eingefuegt.contains("save|2"), saveGefragt);
        if (fall.meldung) {
            ASSERT_EQ(antworten_->count(), 1);
            if (QByteArray(fall.meldung) == "86/87")
                EXPECT_TRUE(antworten_->requests().back().text.startsWith(fields::Meldungen(86, 87)))
                    << antworten_->requests().back().text.toStdString();
            else
                EXPECT_EQ(antworten_->requests().back().text, QString::fromUtf8(fall.meldung));
        } else {
            EXPECT_EQ(antworten_->count(), 0) << antworten_->requests()[0].text.toStdString();
        }
        EXPECT_EQ(QFile::exists(datei_), !fall.gelesen);
        if (fall.aenderung != FensterZu) {
            EXPECT_EQ(f->Satz().Dateiname, dir_.filePath("eigen.pos"));
            EXPECT_EQ(f->Satz().Gespeichert, !fall.gelesen);
            if (fall.aenderung == Anhaengen || fall.aenderung == BeimSave) {
                EXPECT_TRUE(f->Satz().MessNr.startsWith("XR")) << f->Satz().MessNr.toStdString();
            }
        }
        antworten_.reset();
        antworten_ = std::make_unique<platform::ScriptedAnswerer>();
        for (sheets::TForm1* w : main_->Positionsfenster())
            w->Satz().Gespeichert = true;
        main_->mdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QFile::remove(datei_);
    }
}

TEST_F(SchwesterTest, TheReadBackEqualsAFreshReadOfTheFile)
{
    sheets::TForm1* f = Uebergeben();
    ASSERT_TRUE(f);
    QByteArray text = testsupport::Dateiinhalt(datei_);
    text.replace("tag_no=", "tag_no=FV-7");
    {
        QFile d(datei_);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
        d.write(text);
    }
    const QString kopie = dir_.filePath("kopie.pos");
    ASSERT_TRUE(QFile::copy(datei_, kopie));
    main_->AppEventsActivate();
    ASSERT_EQ(antworten_->count(), 0);
    ASSERT_TRUE(main_->LoadPositionFile(kopie, false));
    sheets::TForm1* frisch = main_->AktivesFenster();
    ASSERT_NE(frisch, f);
    EXPECT_EQ(geschrieben(*f), geschrieben(*frisch));
}

TEST_F(SchwesterTest, AProjectRowGoesWithoutSiblingSectionsUnlessItHasSiblingDataAndComesBackIntoItsRow)
{
    const QString pfad = dir_.filePath("vier.spt");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/projekt_vier_zeilen.spt"), pfad));
    main_->ProjektOeffnen(pfad);
    auto* p = qobject_cast<sheets::TProjektForm*>(main_->AktivesFenster());
    ASSERT_TRUE(p);
    ASSERT_GT(p->AktuellerIndex(), 1);
    const QString titel = p->Tabelle->LeseWert(u"!Titel");
    const int zeilen = p->Tabelle->Count();
    p->Tabelle->SchreibeWert("Pellomar\\DRUX_Version", "5.1");
    for (const int status : {0, -1, 1}) {
        p->Satz().SchwesterStatus = status;
        main_->SpeedExtraClick();
        ASSERT_TRUE(main_->Schwester().Ausstehend());
        const QByteArray text = testsupport::Dateiinhalt(datei_);
        EXPECT_TRUE(text.contains("\r\ntag_no=")) << status;
        EXPECT_EQ(text.contains("[Pellomar]\r\nDRUX_Version=5.1\r\n"), status == 1) << status;
        EXPECT_FALSE(text.contains("[Pellomar]\r\n") && status < 1) << status;
    }
    // The sibling gives it back with another tag number.
    QByteArray text = testsupport::Dateiinhalt(datei_);
    const qsizetype tag = text.indexOf("\r\ntag_no=") + 9;
    text.insert(tag, "DX-");
    {
        QFile d(datei_);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
        d.write(text);
    }
    p->setpgespeichert(true);
    uhr_ = 5000;
    main_->AppEventsActivate();
    EXPECT_EQ(antworten_->count(), 0) << antworten_->requests()[0].text.toStdString();
    EXPECT_TRUE(p->Satz().MessNr.startsWith("DX-")) << p->Satz().MessNr.toStdString();
    EXPECT_EQ(p->Tabelle->LeseWert(u"!Titel"), titel);
    EXPECT_EQ(p->Tabelle->Count(), zeilen);
    EXPECT_FALSE(p->Satz().Gespeichert);
    EXPECT_FALSE(main_->IstGespeichert(p));
    EXPECT_FALSE(QFile::exists(datei_));
}

TEST(SchwesterAbschnitte, CutsAtTheFirstSiblingHeaderAfterTheFirstLine)
{
    struct Fall {
        QStringList zeilen;
        qsizetype bleiben; // -1: not cut
    };
    const Fall faelle[] = {
        {{"[program]", "a=1", "[accessories]", "x=1", "[Pellomar]"}, 2},
        {{"[Pellomar]", "a=1"}, -1}, // line 0 is never cut
        {{"[program]", "[2PhaseFlow]"}, 1},
        {{"[program]", "[pellomar]", " [Pellomar]", "[limits]"}, -1}, // exactly equal only
    };
    for (const Fall& fall : faelle) {
        QStringList z = fall.zeilen;
        EXPECT_EQ(shell::AbschnitteAbschneiden(shell::SchwesterKopfzeilen(), z), fall.bleiben >= 0)
            << fall.zeilen.join('|').toStdString();
        EXPECT_EQ(z, fall.bleiben >= 0 ? fall.zeilen.mid(0, fall.bleiben) : fall.zeilen);
    }
    EXPECT_EQ(shell::SchwesterKopfzeilen().size(), 8);
}

TEST_F(SchwesterTest, ThePrintCommandAnswersFalse)
{
    // A position with sibling data and no process data of its own prints
    // the fallback text in place of the sibling's page, and why.
    sheets::TForm1* f = NeuePosition();
    ASSERT_TRUE(f);
    f->Satz().SchwesterStatus = 1;
    f->Satz().MessNr = QStringLiteral("T7");
    printing::SchwesterBilder() = {};
    platform::TAufnahmeFlaeche blatt;
    printing::DruckeBerechnungsblatt(f->Satz(), printing::Druckauswahl(), blatt, true);
    const QStringList texte = blatt.Texte();
    ASSERT_FALSE(texte.isEmpty());
    EXPECT_EQ(texte.first(), "Dorvasse Data   Tag:T7");
    EXPECT_EQ(texte.mid(1).join(u' '),
              fields::DbSprachText(1311).simplified() + u' ' + fields::DbSprachText(1312).simplified());
    EXPECT_FALSE(printing::DorvasseDruckBefehl(QStringLiteral("p1")));
    EXPECT_FALSE(printing::DorvasseDruckBefehl(QStringLiteral("p2")));
    EXPECT_TRUE(link_->eingefuegt.isEmpty());
    EXPECT_TRUE(link_->gestartet.isEmpty());
}

TEST_F(SchwesterTest, EndToEndAScriptAsSiblingEditsTheFileAndTheReturnReadsItBack)
{
    shell::SchwesterUebergabe::SetzeLink({}); // the system's: starts the program
    const QString skript = dir_.filePath("drux");
    {
        QFile s(skript);
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        // Sets the tag number and marks itself done.
        s.write("#!/bin/sh\nsed -i 's/^tag_no=.*/tag_no=DRUX-1\\r/' \"$1\"\ntouch \"$1.fertig\"\n");
    }
    QFile::setPermissions(skript, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(shell::IstAusfuehrbar(shell::SchwesterProgramm()));
    sheets::TForm1* f = Uebergeben();
    ASSERT_TRUE(f);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(datei_ + ".fertig"), 20000);
    main_->AppEventsActivate();
    EXPECT_EQ(antworten_->count(), 0);
    EXPECT_EQ(f->Satz().MessNr, "DRUX-1");
    EXPECT_FALSE(QFile::exists(datei_));
    EXPECT_FALSE(f->Satz().Gespeichert);
}

TEST(SchwesterProgramm, OnlyAnExecutableFileCounts)
{
    QTemporaryDir d;
    QFile(d.filePath("nurlesen")).open(QIODevice::WriteOnly);
    EXPECT_FALSE(shell::IstAusfuehrbar(d.filePath("nurlesen")));
    EXPECT_FALSE(shell::IstAusfuehrbar(d.path())); // a folder
    EXPECT_FALSE(shell::IstAusfuehrbar(d.filePath("fehlt")));
    EXPECT_FALSE(shell::IstAusfuehrbar(QString()));
    EXPECT_TRUE(shell::IstAusfuehrbar(QStringLiteral("/bin/sh")));
}

} // namespace
