// The print dialog, the page setup and the header data, driven through
// their widgets offscreen over a position record that has no window.
#include "support/druck_basis.h"

#include "editors/dienste.h"
#include "fields/positionmodel.h"
#include "printing/druckdialog_widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTimer>

#include <optional>
#include <vector>

namespace {

// A position record with no window, its file in the test's folder (the
// dialogs propose their files beside it), made the active position.
class DruckDialogFixture : public DruckBasis {
protected:
    void SetUp() override
    {
        DruckBasis::SetUp();
        satz.Dateiname = tmp.filePath(QStringLiteral("pos1.pos"));
        fields::SetzeAktivePosition(&satz);
    }
    void TearDown() override
    {
        fields::SetzeAktivePosition(nullptr);
        DruckBasis::TearDown();
    }

    Satz satz;
};

using DruckDialog = DruckDialogFixture;

TEST_F(DruckDialog, EnableRulesFollowTheStandardAndTheDesign)
{
    struct Fall {
        const char* standard;
        const char* bauart;
        bool zusatz, antrieb;
    };
    for (const Fall& f : {Fall{"KORDAN", "STD", true, true}, {"VDMA 79", "STD", false, true},
                          {"DIN IEC", "ROHM", true, false}, {"VDMA 89", "R7450", true, false},
                          {"KORDAN", "HLKM", true, false}, {"KORDAN", "ROHF", true, false}}) {
        SCOPED_TRACE(std::string(f.standard) + " " + f.bauart);
        satz.Rechenstandard = QString::fromLatin1(f.standard);
        satz.Ventilbauart = QString::fromLatin1(f.bauart);
        printing::Druckauswahl().kordanzusatzblatt = true;
        bool gezeigt = false;
        auto alt = printing::Tdruckendialog::SetzeAntwort([&](printing::Tdruckendialog& d) {
            gezeigt = true;
            EXPECT_EQ(d.kordanzusatzblatt->isEnabled(), f.zusatz);
            EXPECT_EQ(d.kordanzusatzblatt->isChecked(), f.zusatz);
            EXPECT_EQ(d.antriebsdaten->isEnabled(), f.antrieb);
            EXPECT_TRUE(d.antriebsdaten->isChecked());
            EXPECT_TRUE(d.KordangrafikBlatt->isEnabled());
            EXPECT_EQ(d.isablatt->isEnabled(), printing::EmfVorlageVorhanden(QStringLiteral("ISABLATT")));
            EXPECT_EQ(d.DINIECBLATT->isEnabled(), printing::EmfVorlageVorhanden(QStringLiteral("IECBLATT")));
            EXPECT_TRUE(d.kopienl->isHidden());
            // Captions from the print-dialog texts.
            EXPECT_EQ(d.windowTitle(), QStringLiteral("DD1"));
            EXPECT_EQ(d.formularauswahlbox->title(), QStringLiteral("DD3"));
            EXPECT_EQ(d.druckerbox->title(), QStringLiteral("DD2"));
            EXPECT_EQ(d.exemplarel->text(), QStringLiteral("DD7"));
            EXPECT_EQ(d.Kordanberchnungsblatt->text(), QStringLiteral("DD4"));
            EXPECT_EQ(d.vorschaubtn->text(), QStringLiteral("DD63"));
            EXPECT_EQ(d.KordangrafikBlatt->text(), QStringLiteral("KORDAN-L1081"));
            return false;
        });
        EXPECT_FALSE(printing::Druckendialog().DruckDialogZeigen(satz));
        printing::Tdruckendialog::SetzeAntwort(std::move(alt));
        EXPECT_TRUE(gezeigt);
    }
    for (const char* name : {"PanelZusatz", "formularauswahlbox", "optionenbox", "Kordanberchnungsblatt",
                             "kordanzusatzblatt", "KordangrafikBlatt", "isablatt", "DINIECBLATT",
                             "kavitationshinweis", "antriebsdaten", "kopienl", "vorschaubtn", "einrichtenbtn",
                             "kopfdabtn", "helpbtn"})
        EXPECT_NE(printing::Druckendialog().findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
}

TEST_F(DruckDialog, OkTakesTicksAndPrinterCancelKeepsThePrinter)
{
    satz.Rechenstandard = QStringLiteral("KORDAN");
    auto alt = printing::Tdruckendialog::SetzeAntwort([&](printing::Tdruckendialog& d) {
        // The PDF is offered beside the position.
        EXPECT_EQ(d.pdfdateiedit->text(), tmp.filePath(QStringLiteral("pos1.pdf")));
        d.Kordanberchnungsblatt->setChecked(false);
        d.kordanzusatzblatt->setChecked(true);
        d.kavitationshinweis->setChecked(false);
        d.druckercbox->setCurrentIndex(d.druckercbox->findData(QStringLiteral("pdf")));
        d.pdfdateiedit->setText(QStringLiteral("/x/y.pdf"));
        return true;
    });
    EXPECT_TRUE(printing::Druckendialog().DruckDialogZeigen(satz));
    EXPECT_FALSE(printing::Druckauswahl().Kordanberchnungsblatt);
    EXPECT_TRUE(printing::Druckauswahl().kordanzusatzblatt);
    EXPECT_FALSE(printing::Druckauswahl().kavitationshinweis);
    EXPECT_EQ(printing::Druckauswahl().Kopien, 1);
    EXPECT_TRUE(printing::Druckerwahl().Pdf);
    EXPECT_EQ(printing::Druckerwahl().PdfDatei, QStringLiteral("/x/y.pdf"));

    printing::Tdruckendialog::SetzeAntwort([&](printing::Tdruckendialog& d) {
        EXPECT_FALSE(d.Kordanberchnungsblatt->isChecked()); // the last choice again
        d.pdfdateiedit->setText(QStringLiteral("/anders.pdf"));
        return false;
    });
    EXPECT_FALSE(printing::Druckendialog().DruckDialogZeigen(satz));
    printing::Tdruckendialog::SetzeAntwort(std::move(alt));
    EXPECT_EQ(printing::Druckerwahl().PdfDatei, QStringLiteral("/x/y.pdf"));
}

// The PDF file is chosen through the save dialog of the program's dialog
// service, starting at the file proposed; a cancelled choice keeps it.
TEST_F(DruckDialog, PdfFileIsChosenThroughTheSaveDialogService)
{
    const QString vorschlag = tmp.filePath(QStringLiteral("pos1.pdf"));
    const QString gewaehlt = tmp.filePath(QStringLiteral("anders.pdf"));
    struct Fall {
        const char* name;
        bool abbrechen;
    };
    for (const Fall& f : {Fall{"chosen", false}, Fall{"cancelled", true}}) {
        SCOPED_TRACE(f.name);
        std::vector<editors::SpeicherAnfrage> anfragen;
        auto vorherSpeichern = editors::SetzeSpeicherDialog([&](const editors::SpeicherAnfrage& a) -> std::optional<editors::SpeicherAntwort> {
            anfragen.push_back(a);
            if (f.abbrechen)
                return std::nullopt;
            return editors::SpeicherAntwort{gewaehlt, 1};
        });
        // A file dialog of the platform would wait for a user: close it and
        // say so.
        bool plattformDialog = false;
        QTimer wache;
        wache.setSingleShot(true);
        QObject::connect(&wache, &QTimer::timeout, [&] {
            if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                plattformDialog = true;
                d->reject();
            }
        });
        QString nachher;
        auto alt = printing::Tdruckendialog::SetzeAntwort([&](printing::Tdruckendialog& d) {
            d.druckercbox->setCurrentIndex(d.druckercbox->findData(QStringLiteral("pdf")));
            wache.start(0);
            d.pdfdateibtn->click();
            nachher = d.pdfdateiedit->text();
            return false;
        });
        printing::Druckendialog().DruckDialogZeigen(satz);
        printing::Tdruckendialog::SetzeAntwort(std::move(alt));
        editors::SetzeSpeicherDialog(std::move(vorherSpeichern));
        EXPECT_FALSE(plattformDialog);
        ASSERT_EQ(anfragen.size(), 1u);
        EXPECT_EQ(anfragen[0].ordner, tmp.path());
        EXPECT_EQ(anfragen[0].dateiname, vorschlag);
        EXPECT_EQ(anfragen[0].filter, QStringList{QStringLiteral("PDF (*.pdf)")});
        EXPECT_EQ(nachher, f.abbrechen ? vorschlag : gewaehlt);
    }
}

class Seiteneinrichtung : public DruckDialogFixture {
protected:
    void SetUp() override
    {
        DruckDialogFixture::SetUp();
        satz.RandOben = 1.2;
        satz.RandLinks = 2.0;
        satz.top_ui = satz.left_ui = 0;
        satz.setgespeichert(true);
        d.FormActivate(satz);
        d.show();
    }
    void TearDown() override
    {
        d.close();
        DruckDialogFixture::TearDown();
    }
    printing::Tseiteeinrichten& d = printing::Seiteeinrichten();
};

TEST_F(Seiteneinrichtung, ShowsTheMarginsAndReadsUnitsFromTheProgramsSystem)
{
    EXPECT_EQ(d.obenedit->text(), QStringLiteral("1.2"));
    EXPECT_EQ(d.linksedit->text(), QStringLiteral("2.0"));
    EXPECT_EQ(d.obenecbox->itemText(0), QStringLiteral("cm"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("S1"));
    EXPECT_EQ(d.ruecksetzenb->text(), QStringLiteral("S6"));
    // Each margin's field is named by its margin, none by "Unit" (S5).
    EXPECT_EQ(d.Label1->text(), QStringLiteral("S4"));
    EXPECT_EQ(d.Label2->text(), QStringLiteral("S3"));
    d.close();
    fields::Optionen().Einheit = QStringLiteral("US");
    d.FormActivate(satz);
    EXPECT_EQ(d.obenecbox->itemText(0), QStringLiteral("inch"));
    EXPECT_EQ(d.obenecbox->currentText(), QStringLiteral("inch"));
}

TEST_F(Seiteneinrichtung, SpinStepsClampAndMarkThePositionUnsaved)
{
    struct Fall {
        const char* text;
        bool hoch;
        const char* ergebnis;
        double cm;
    };
    for (const Fall& f : {Fall{"29.95", true, "30.0", 30.0}, {"30.0", true, "30.0", 30.0}, {"0.05", false, "0.0", 0.0},
                          {"1.2", true, "1.3", 1.3}, {"2.04", false, "1.9", 1.9}, {"abc", true, "0.1", 0.1}}) {
        SCOPED_TRACE(f.text);
        satz.setgespeichert(true);
        const double vorher = satz.RandOben;
        d.obenedit->setText(QString::fromLatin1(f.text));
        QTest::mouseClick(d.SpinButton1->findChild<QWidget*>(f.hoch ? QStringLiteral("SpinButton1Up")
                                                                     : QStringLiteral("SpinButton1Down")),
                          Qt::LeftButton);
        EXPECT_EQ(d.obenedit->text(), QString::fromLatin1(f.ergebnis));
        EXPECT_DOUBLE_EQ(satz.RandOben, f.cm);
        EXPECT_EQ(satz.Gespeichert, vorher == f.cm) << "a changed margin leaves the position unsaved";
    }
    EXPECT_DOUBLE_EQ(satz.RandLinks, 2.0);
}

TEST_F(Seiteneinrichtung, UnitChangeConvertsTheShownMarginOnly)
{
    d.obenecbox->setCurrentIndex(1);
    emit d.obenecbox->activated(1);
    EXPECT_EQ(d.obenedit->text(), QStringLiteral("0.472441"));
    EXPECT_DOUBLE_EQ(satz.RandOben, 1.2);
    d.SpinButton1UpClick();
    EXPECT_EQ(d.obenedit->text(), QStringLiteral("0.6"));
    EXPECT_NEAR(satz.RandOben, 0.6 * 2.54, 1e-9);

    satz.setgespeichert(true);
    d.close(); // the unit index is the position's now
    EXPECT_EQ(satz.top_ui, 1);
    EXPECT_EQ(satz.left_ui, 0);
    EXPECT_FALSE(satz.Gespeichert);
}

TEST_F(Seiteneinrichtung, ResetAndTypedMarginsReachThePosition)
{
    d.linksedit->setText(QStringLiteral("5"));
    d.linksedit->setModified(true);
    d.ruecksetzenbClick();
    EXPECT_EQ(d.linksedit->text(), QStringLiteral("2.0"));

    satz.RandOben = 3.0;
    d.ruecksetzenbClick();
    EXPECT_EQ(d.obenedit->text(), QStringLiteral("1.2"));
    EXPECT_DOUBLE_EQ(satz.RandOben, 1.2);
    EXPECT_FALSE(satz.Gespeichert);

    // A margin typed and left without a spin step is kept when the dialog
    // closes.
    satz.setgespeichert(true);
    d.linksedit->setText(QStringLiteral("3.45"));
    d.linksedit->setModified(true);
    d.close();
    EXPECT_DOUBLE_EQ(satz.RandLinks, 3.5);
    EXPECT_FALSE(satz.Gespeichert);
}

TEST_F(Seiteneinrichtung, SmallPageShowsTheFirstTickedSheet)
{
    auto tinte = [this] {
        const QImage bild = d.druckvorschau->grab().toImage();
        int dunkel = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                dunkel += qGray(bild.pixel(x, y)) < 128;
        return dunkel;
    };
    printing::Druckauswahl().Kordanberchnungsblatt = false;
    EXPECT_EQ(tinte(), 0);
    printing::Druckauswahl().Kordanberchnungsblatt = true;
    EXPECT_GT(tinte(), 0);
}

class Kopfdaten : public DruckDialogFixture {
protected:
    void SetUp() override
    {
        DruckDialogFixture::SetUp();
        satz.Angebotsnr = QStringLiteral("A1");
        satz.Kunde = QString(40, QLatin1Char('k'));
        satz.MarkValveResultsCurrent();
        satz.setgespeichert(true);
        d.FormActivate(satz);
        d.show();
        QApplication::setActiveWindow(&d);
    }
    void TearDown() override
    {
        d.close();
        DruckDialogFixture::TearDown();
    }
    printing::Tdruckkopfdatendialog& d = printing::Druckkopfdatendialog();
};

TEST_F(Kopfdaten, ReturnWalksTheEditsAndTheLastClosesWithOk)
{
    d.angebotsnredit->setFocus();
    for (QLineEdit* naechste : {d.projektnredit, d.kundeedit, d.bearbeitetvonedit}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), naechste);
    }
    EXPECT_TRUE(d.isVisible());
    QTest::keyClick(d.bearbeitetvonedit, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(Kopfdaten, LongTextsShowWholeTypingStopsAndClosingCuts)
{
    EXPECT_EQ(d.kundeedit->text().size(), 40);
    EXPECT_EQ(d.angebotsnredit->text(), QStringLiteral("A1"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("DD14"));
    EXPECT_EQ(d.kundel->text(), QStringLiteral("DD17"));
    EXPECT_EQ(d.okbtn->text(), QStringLiteral("OKT"));
    d.angebotsnredit->setFocus();
    d.angebotsnredit->end(false);
    QTest::keyClicks(d.angebotsnredit, QStringLiteral("0123456789abcdefgh"));
    EXPECT_EQ(d.angebotsnredit->text(), QStringLiteral("A10123456789abc"));
    d.bearbeitetvonedit->setFocus();
    QTest::keyClicks(d.bearbeitetvonedit, QStringLiteral("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(d.bearbeitetvonedit->text(), QStringLiteral("ABCDEFGHIJKL"));
    // Deleting from a text longer than the limit works.
    d.kundeedit->setFocus();
    d.kundeedit->end(false);
    QTest::keyClick(d.kundeedit, Qt::Key_Backspace);
    EXPECT_EQ(d.kundeedit->text().size(), 39);

    d.close();
    EXPECT_EQ(satz.Kunde, QString(30, QLatin1Char('k')));
    EXPECT_EQ(satz.Angebotsnr, QStringLiteral("A10123456789abc"));
    EXPECT_EQ(satz.BearbeitetVon, QStringLiteral("ABCDEFGHIJKL"));
    EXPECT_FALSE(satz.Gespeichert);
    EXPECT_TRUE(satz.VentilErgebnisseAktuell()) << "the results stay current";
}

} // namespace
