// The main window's print commands: enabled with a position, each opening
// its dialog for the active position.
#include "hauptfenster_fixture.h"

#include "fields/numtext.h"
#include "printing/druck.h"
#include "printing/druckdialog_widgets.h"
#include "printing/druckvorschau_widgets.h"
#include "printing/projektdruckinfo_widgets.h"
#include "positions/posdatei.h"
#include "shell/startablauf.h"
#include "support/druckinfo.h"
#include "support/pdftext.h"
#include "support/qstring_ausgabe.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QStandardPaths>
#include <QToolBar>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <QAction>
#include <QLineEdit>
#include <QTimer>

#include <functional>

namespace {

class Druckbefehle : public HauptfensterFixture {
protected:
    QAction* a(const char* name) const { return main_->aktion(QString::fromLatin1(name)); }
};

TEST_F(Druckbefehle, FollowThePositionWindowsAndOpenTheirDialogs)
{
    const char* befehle[] = {"FilePrintItem", "Druckvorschau1", "Seiteeinrichten1", "weitereKopfdaten1",
                             "SpeedButton5", "SpeedButton12"};
    for (const char* n : befehle)
        EXPECT_FALSE(a(n)->isEnabled()) << n;
    ASSERT_TRUE(main_->NewEmptyPosition());
    for (const char* n : befehle)
        EXPECT_TRUE(a(n)->isEnabled()) << n;
    sheets::TForm1* f = main_->AktivesFenster();
    ASSERT_TRUE(f);

    f->Satz().setgespeichert(true);
    QTimer::singleShot(0, [] {
        auto& d = printing::Druckkopfdatendialog();
        d.kundeedit->setText(QStringLiteral("Kunde A"));
        d.accept();
    });
    a("weitereKopfdaten1")->trigger();
    EXPECT_EQ(f->Satz().Kunde, QStringLiteral("Kunde A"));
    EXPECT_FALSE(f->Satz().Gespeichert);

    QString oben;
    QTimer::singleShot(0, [&oben] {
        auto& d = printing::Seiteeinrichten();
        oben = d.obenedit->text();
        d.accept();
    });
    a("Seiteeinrichten1")->trigger();
    EXPECT_EQ(oben, QStringLiteral("1") + fields::DecimalSeparator() + QStringLiteral("2"));

    const positions::Position* gezeigt = nullptr;
    QTimer::singleShot(0, [&gezeigt] {
        gezeigt = printing::Druckvorschau().Position();
        printing::Druckvorschau().close();
    });
    a("SpeedButton12")->trigger();
    EXPECT_EQ(gezeigt, &f->Satz());
}

// The printer set-up is there once a language is loaded, with or without a
// position, from the menu and from the speed bar, in either language. It
// opens on the printer the print dialog prints on, showing what was chosen
// before; the paper and orientation chosen there are those of the next
// print, and a cancelled set-up changes nothing.
TEST_F(Druckbefehle, ThePrinterSetUpChoosesThePrinterAndPaperOfTheNextPrint)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is missing";
    EXPECT_TRUE(a("FilePrintSetupItem")->isEnabled());
    EXPECT_TRUE(a("SpeedButton6")->isEnabled());
    ASSERT_TRUE(main_->NewEmptyPosition());
    const QString pdf = dir_.filePath(QStringLiteral("seite.pdf"));
    auto drucken = [&] {
        QFile::remove(pdf);
        const PdfDruckdialog dialog(pdf);
        platform::ScriptedAnswerer ja({}, platform::ModalResult::Yes); // stale results: print anyway
        a("FilePrintItem")->trigger();
        return testsupport::PdfSeitengroesse(pdf);
    };
    // The print dialog's choice, a PDF, is the printer the set-up works on.
    const QSizeF a4 = drucken();
    EXPECT_NEAR(a4.width(), 595.3, 1);
    EXPECT_NEAR(a4.height(), 841.9, 1);

    struct Fall {
        const char* sprache;
        const char* befehl;
        QPageSize::PageSizeId papier;
        QPageLayout::Orientation ausrichtung;
        bool ok;
        double breite, hoehe; // of the next print, in points
    };
    const Fall faelle[] = {
        {"de", "FilePrintSetupItem", QPageSize::A5, QPageLayout::Landscape, true, 595.3, 419.5},
        {"de", "SpeedButton6", QPageSize::Letter, QPageLayout::Portrait, true, 612, 792},
        {"e1", "FilePrintSetupItem", QPageSize::A3, QPageLayout::Landscape, true, 1190.6, 841.9},
        // Cancelled: the paper stays that of the set-up before.
        {"e1", "SpeedButton6", QPageSize::A5, QPageLayout::Portrait, false, 1190.6, 841.9},
    };
    QPageSize gezeigtVorher(QPageSize::A4);
    QPageLayout::Orientation ausrichtungVorher = QPageLayout::Portrait;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.sprache) + " " + f.befehl + (f.ok ? " OK" : " Cancel"));
        ASSERT_TRUE(main_->SetzeSprache(QLatin1String(f.sprache)));
        int geoeffnet = 0;
        QPageLayout gezeigt;
        QPrinter::OutputFormat format = QPrinter::NativeFormat;
        QString gezeigterDrucker;
        const auto vorher = printing::SetzeEinrichtungsAntwort([&](QPrinter& drucker, QString& wahl) {
            ++geoeffnet;
            gezeigterDrucker = wahl;
            gezeigt = drucker.pageLayout();
            format = drucker.outputFormat();
            drucker.setPageSize(QPageSize(f.papier));
            drucker.setPageOrientation(f.ausrichtung);
            return f.ok;
        });
        a(f.befehl)->trigger();
        printing::SetzeEinrichtungsAntwort(vorher);
        EXPECT_EQ(geoeffnet, 1);
        EXPECT_EQ(format, QPrinter::PdfFormat);
        EXPECT_EQ(gezeigterDrucker, QStringLiteral("pdf"));
        EXPECT_EQ(gezeigt.pageSize().id(), gezeigtVorher.id());
        EXPECT_EQ(gezeigt.orientation(), ausrichtungVorher);
        if (f.ok) {
            gezeigtVorher = QPageSize(f.papier);
            ausrichtungVorher = f.ausrichtung;
        }
        const QSizeF seite = drucken();
        EXPECT_NEAR(seite.width(), f.breite, 1);
        EXPECT_NEAR(seite.height(), f.hoehe, 1);
    }

    // The printer chosen in the set-up's list is the print dialog's next
    // choice; a cancelled set-up keeps the one before.
    for (const bool ok : {false, true}) {
        printing::Druckerwahl().Pdf = true;
        const auto vorher = printing::SetzeEinrichtungsAntwort([ok](QPrinter&, QString& wahl) {
            wahl = QStringLiteral("Werkstattdrucker");
            return ok;
        });
        a("FilePrintSetupItem")->trigger();
        printing::SetzeEinrichtungsAntwort(vorher);
        EXPECT_EQ(printing::Druckerwahl().Pdf, !ok);
        if (ok) {
            EXPECT_EQ(printing::Druckerwahl().Drucker, QStringLiteral("Werkstattdrucker"));
        }
    }
    printing::Druckerwahl().Pdf = true;
    main_->AktivesFenster()->Satz().setgespeichert(true);
}

// The folder print leaves out positions whose results are stale; the list
// it shows afterwards says that they were not printed, in either language.
TEST_F(Druckbefehle, TheFolderPrintListsStalePositionsAsNotPrinted)
{
    ASSERT_TRUE(main_->NewEmptyPosition());
    ASSERT_TRUE(positions::PositionDateiSpeichern(main_->AktivesFenster()->Satz(), dir_.filePath("alt.pos")).isEmpty());
    for (const char* code : {"de", "e1"}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(main_->SetzeSprache(QLatin1String(code)));
        QString erklaerung;
        QStringList gelistet;
        const auto liste = testsupport::DruckInfoBestaetigen([&](printing::TProjektDruckInfo& d) {
            erklaerung = d.Label1->text();
            gelistet = testsupport::DruckInfoListe(d);
        });
        platform::ScriptedAnswerer ja{{platform::ModalResult::Yes}, platform::ModalResult::OK};
        a("Projektdrucken1")->trigger();
        EXPECT_EQ(gelistet, QStringList{QStringLiteral("alt.pos")});
        EXPECT_TRUE(erklaerung.contains(QLatin1String(code[0] == 'd' ? "nicht gedruckt" : "not printed")))
            << erklaerung.toStdString();
    }
}

// A click on the item number's caption shows the print preview of the
// window's position, as the preview command does; only a click: pressing
// the button elsewhere and letting go there opens nothing.
TEST_F(Druckbefehle, AClickOnTheItemNumberCaptionShowsThePreview)
{
    sheets::TForm1* f = NeuePosition();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->posnrl->isVisible());
    const positions::Position* gezeigt = nullptr;
    QTimer::singleShot(0, [&gezeigt] {
        gezeigt = printing::Druckvorschau().Position();
        printing::Druckvorschau().close();
    });
    QTest::mouseClick(f->posnrl, Qt::LeftButton);
    EXPECT_EQ(gezeigt, &f->Satz());

    bool offen = false;
    QTimer::singleShot(0, [&offen] {
        offen = printing::Druckvorschau().isVisible();
        printing::Druckvorschau().close();
    });
    QTest::mouseClick(f->posnrl, Qt::RightButton);
    QTest::mouseRelease(f->posnrl, Qt::LeftButton, {}, QPoint(-5, -5));
    QApplication::processEvents();
    EXPECT_FALSE(offen);
}

// The actuator of a rotary valve is not sized here, so its results can never
// be current: printing such a position asks nothing about them, from its
// window or from the folder, where it is printed and not listed as stale.
// The globe valve with stale actuator results is asked about and listed.
TEST_F(Druckbefehle, ARotaryValvesActuatorResultsAreNeverAskedAbout)
{
    struct Fall {
        const char* datei;
        bool gefragt; // the stale actuator results are asked about
    };
    const Fall faelle[] = {{"wasser_din_iec.pos", true}, {"klappe_wasser.pos", false}};
    const QString ordner = dir_.filePath(QStringLiteral("suche"));
    ASSERT_TRUE(QDir().mkpath(ordner));
    const QString antriebFrage = fields::Meldungen(394, 398);
    QStringList veraltet;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei);
        const QString pos = QDir(ordner).filePath(QLatin1String(f.datei));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/") + f.datei, pos));
        ASSERT_TRUE(main_->LoadPositionFile(pos, false));
        sheets::TForm1* w = main_->AktivesFenster();
        ASSERT_TRUE(w);
        // Valve results current, actuator results stale, as the file keeps them.
        w->Satz().MarkResultsOutdated();
        w->Satz().MarkValveResultsCurrent();
        ASSERT_TRUE(positions::PositionDateiSpeichern(w->Satz(), pos).isEmpty());
        if (f.gefragt)
            veraltet << QLatin1String(f.datei);

        const QString pdf = dir_.filePath(QStringLiteral("fenster.pdf"));
        QFile::remove(pdf);
        QStringList gefragt;
        {
            const PdfDruckdialog dialog(pdf);
            platform::ScriptedAnswerer ja({}, platform::ModalResult::Yes);
            a("FilePrintItem")->trigger();
            for (const auto& r : ja.requests())
                gefragt << r.text;
        }
        EXPECT_EQ(gefragt, f.gefragt ? QStringList{antriebFrage} : QStringList{});
        EXPECT_EQ(testsupport::PdfSeiten(pdf).size(), 1);
        w->Satz().setgespeichert(true);
    }

    // The folder: the rotary valve is printed, the globe valve listed.
    shell::Ordner().Suchverzeichnis = ordner;
    QStringList gelistet;
    const auto liste = testsupport::DruckInfoBestaetigen(
        [&](printing::TProjektDruckInfo& d) { gelistet = testsupport::DruckInfoListe(d); });
    int gedruckt = 0;
    const auto vorher = printing::Tdruckendialog::SetzeAntwort([&](printing::Tdruckendialog& d) {
        ++gedruckt;
        d.druckercbox->setCurrentIndex(d.druckercbox->count() - 1);
        d.pdfdateiedit->setText(dir_.filePath(QStringLiteral("ordner.pdf")));
        return true;
    });
    platform::ScriptedAnswerer ja({platform::ModalResult::Yes}, platform::ModalResult::Yes);
    a("Projektdrucken1")->trigger();
    printing::Tdruckendialog::SetzeAntwort(vorher);
    EXPECT_EQ(gelistet, veraltet);
    EXPECT_EQ(gedruckt, 1);
    EXPECT_EQ(testsupport::PdfSeiten(dir_.filePath(QStringLiteral("ordner.pdf"))).size(), 1);
}

} // namespace

namespace {

// Printing the search folder asks about the number of files in words the
// user reads as a sentence, in either language.
TEST_F(Druckbefehle, TheFolderPrintAsksWithTheNumberOfFilesBetweenItsWords)
{
    const QString ordner = dir_.filePath(QStringLiteral("suche"));
    ASSERT_TRUE(QDir().mkpath(ordner));
    for (const char* name : {"a.pos", "b.pos"}) {
        QFile f(QDir(ordner).filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    shell::Ordner().Suchverzeichnis = ordner;
    for (const auto& [sprache, erwartet] :
         {std::pair{"de", "Alle 2 Positionsdateien"}, std::pair{"e1", "Process all 2 position files"}}) {
        SCOPED_TRACE(sprache);
        ASSERT_TRUE(main_->SetzeSprache(QLatin1String(sprache)));
        platform::ScriptedAnswerer nein({platform::ModalResult::No}, platform::ModalResult::OK);
        a("Projektdrucken1")->trigger();
        ASSERT_GE(nein.count(), 1);
        EXPECT_TRUE(nein.requests()[0].text.contains(QLatin1String(erwartet))) << nein.requests()[0].text.toStdString();
    }
}

} // namespace
