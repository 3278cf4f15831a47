// The print dialog, the page setup and the header data, driven through
// their widgets offscreen over a position record that has no window.
#include "support/druck_basis.h"
#include "support/pdf_wahl.h"

#include "editors/dienste.h"
#include "editors/hilfe.h"
#include "fields/positionmodel.h"
#include "platform/dialogs.h"
#include "printing/druckdialog_widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <optional>
#include <utility>
#include <vector>
#include <functional>

namespace {

// A position record with no window, its file in the test's folder (the
// dialogs propose their files beside it), made the active position.
class DruckDialogFixture : public DruckBasis {
protected:
    // The record's file lies in the temporary folder, so the proposed PDF is pos1.pdf beside it.
    // The record is made the active position for the dialogs.
    void SetUp() override
    {
        DruckBasis::SetUp();
        satz.Dateiname = tmp.filePath(QStringLiteral("pos1.pos"));
        fields::SetzeAktivePosition(&satz);
    }
    void TearDown() override
    {
        // Clears the active position before the base teardown, so no global pointer is left to the
        // record, which is a member of the fixture.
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
    // Only "VDMA 79" turns the extra sheet off, and only the "STD" design keeps the actuator data
    // on.
    for (const Fall& f : {Fall{"KORDAN", "STD", true, true}, {"VDMA 79", "STD", false, true},
                          {"DIN IEC", "ROHM", true, false}, {"VDMA 89", "R7450", true, false},
                          {"KORDAN", "HLKM", true, false}, {"KORDAN", "ROHF", true, false}}) {
        SCOPED_TRACE(std::string(f.standard) + " " + f.bauart);
        satz.Rechenstandard = QString::fromLatin1(f.standard);
        satz.Ventilbauart = QString::fromLatin1(f.bauart);
        // The extra sheet is ticked beforehand, so its tick afterwards shows whether the dialog
        // kept it or cleared it.
        printing::Druckauswahl().kordanzusatzblatt = true;
        bool gezeigt = false;
        // The answer stands in for the user. It is called with the open dialog, and its return
        // value is what DruckDialogZeigen returns. The previous answer comes back and is put back
        // after the dialog.
        auto alt = printing::Tdruckendialog::SetzeAntwort([&](printing::Tdruckendialog& d) {
            gezeigt = true;
            EXPECT_EQ(d.kordanzusatzblatt->isEnabled(), f.zusatz);
            EXPECT_EQ(d.kordanzusatzblatt->isChecked(), f.zusatz);
            EXPECT_EQ(d.antriebsdaten->isEnabled(), f.antrieb);
            EXPECT_TRUE(d.antriebsdaten->isChecked());
            EXPECT_TRUE(d.KordangrafikBlatt->isEnabled());
            // These two sheets are enabled only when their templates exist, so the expectation
            // asks for the templates too.
            EXPECT_EQ(d.isablatt->isEnabled(), printing::EmfVorlageVorhanden(QStringLiteral("ISABLATT")));
            EXPECT_EQ(d.DINIECBLATT->isEnabled(), printing::EmfVorlageVorhanden(QStringLiteral("IECBLATT")));
            EXPECT_TRUE(d.kopienl->isHidden());
            // Captions from the print-dialog texts.
            EXPECT_EQ(d.Dialog()->windowTitle(), QStringLiteral("DD1"));
            EXPECT_EQ(d.formularauswahlbox->title(), QStringLiteral("DD3"));
            EXPECT_EQ(d.kopienl->text(), QStringLiteral("DD7"));
            // The panel is a page of Qt's print dialog, open and in front,
            // named as its sheets are.
            EXPECT_TRUE(d.Dialog()->isAncestorOf(d.PanelZusatz));
            // gtest's ASSERT macros need a void function and cannot be used here, so a missing tab
            // widget is reported and the answer cancels.
            QTabWidget* reiter = d.Dialog()->findChild<QTabWidget*>();
            if (!reiter) {
                ADD_FAILURE() << "no pages in Qt's print dialog";
                return false;
            }
            EXPECT_EQ(reiter->currentWidget(), d.PanelZusatz);
            EXPECT_EQ(reiter->tabText(reiter->currentIndex()), QStringLiteral("DD3"));
            EXPECT_FALSE(reiter->isHidden());
            EXPECT_EQ(d.Kordanberchnungsblatt->text(), QStringLiteral("DD4"));
            EXPECT_EQ(d.vorschaubtn->text(), QStringLiteral("DD63"));
            EXPECT_EQ(d.KordangrafikBlatt->text(), QStringLiteral("KORDAN-L1081"));
            return false;
        });
        // The answer returned false, so the dialog reports a cancel.
        EXPECT_FALSE(printing::Druckendialog().DruckDialogZeigen(satz));
        printing::Tdruckendialog::SetzeAntwort(std::move(alt));
        EXPECT_TRUE(gezeigt);
        // Back home when the dialog has gone.
        EXPECT_EQ(printing::Druckendialog().PanelZusatz->parentWidget(), &printing::Druckendialog());
    }
    // Each widget is found by its object name, so these names must stay as listed.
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
        // No printer is installed: the PDF is offered beside the position,
        // on A4 until the user chose a paper.
        EXPECT_EQ(d.Drucker()->outputFormat(), QPrinter::PdfFormat);
        EXPECT_EQ(d.Drucker()->outputFileName(), tmp.filePath(QStringLiteral("pos1.pdf")));
        EXPECT_EQ(d.Drucker()->pageLayout().pageSize().id(), QPageSize::A4);
        d.Kordanberchnungsblatt->setChecked(false);
        d.kordanzusatzblatt->setChecked(true);
        d.kavitationshinweis->setChecked(false);
        // Chooses the PDF file through the test helper, the way the user would name it.
        testsupport::PdfWaehlen(d, QStringLiteral("/x/y.pdf"));
        return true;
    });
    // Accepting stores the ticks in the print choice and the PDF file in the printer choice.
    // Copies stay 1.
    EXPECT_TRUE(printing::Druckendialog().DruckDialogZeigen(satz));
    EXPECT_FALSE(printing::Druckauswahl().Kordanberchnungsblatt);
    EXPECT_TRUE(printing::Druckauswahl().kordanzusatzblatt);
    EXPECT_FALSE(printing::Druckauswahl().kavitationshinweis);
    EXPECT_EQ(printing::Druckauswahl().Kopien, 1);
    EXPECT_TRUE(printing::Druckerwahl().Pdf);
    EXPECT_EQ(printing::Druckerwahl().PdfDatei, QStringLiteral("/x/y.pdf"));

    // No paper was picked in the dialog, so no paper is stored.
    EXPECT_FALSE(printing::Druckerwahl().Papier.isValid());

    // The second dialog opens with the ticks of the first. A cancel drops both the new file and
    // the A3 paper.
    printing::Tdruckendialog::SetzeAntwort([&](printing::Tdruckendialog& d) {
        EXPECT_FALSE(d.Kordanberchnungsblatt->isChecked()); // the last choice again
        testsupport::PdfWaehlen(d, QStringLiteral("/anders.pdf"));
        d.Drucker()->setPageSize(QPageSize(QPageSize::A3));
        return false;
    });
    EXPECT_FALSE(printing::Druckendialog().DruckDialogZeigen(satz));
    EXPECT_EQ(printing::Druckerwahl().PdfDatei, QStringLiteral("/x/y.pdf"));
    EXPECT_FALSE(printing::Druckerwahl().Papier.isValid());

    // Copies and the paper of the dialog's own page set-up hold for the
    // print, and the next dialog opens on that paper.
    printing::Tdruckendialog::SetzeAntwort([&](printing::Tdruckendialog& d) {
        d.Drucker()->setCopyCount(3);
        d.Drucker()->setPageSize(QPageSize(QPageSize::A5));
        d.Drucker()->setPageOrientation(QPageLayout::Landscape);
        return true;
    });
    EXPECT_TRUE(printing::Druckendialog().DruckDialogZeigen(satz));
    EXPECT_EQ(printing::Druckerwahl().Kopien, 3);
    EXPECT_EQ(printing::Druckerwahl().Papier.id(), QPageSize::A5);
    EXPECT_EQ(printing::Druckerwahl().Ausrichtung, QPageLayout::Landscape);
    // The next dialog's printer starts from the stored A5, landscape and 3 copies.
    printing::Tdruckendialog::SetzeAntwort([&](printing::Tdruckendialog& d) {
        EXPECT_EQ(d.Drucker()->pageLayout().pageSize().id(), QPageSize::A5);
        EXPECT_EQ(d.Drucker()->pageLayout().orientation(), QPageLayout::Landscape);
        EXPECT_EQ(d.Drucker()->copyCount(), 3);
        return false;
    });
    EXPECT_FALSE(printing::Druckendialog().DruckDialogZeigen(satz));
    printing::Tdruckendialog::SetzeAntwort(std::move(alt));
}

// The PDF file is named in Qt's own print dialog, shown: its file row
// offers the position's PDF, and what the user types there is the file
// printed to once Print is pressed; Cancel keeps the file chosen before.
TEST_F(DruckDialog, PdfFileIsNamedInQtsPrintDialog)
{
    const QString vorschlag = tmp.filePath(QStringLiteral("pos1.pdf"));
    const QString getippt = tmp.filePath(QStringLiteral("anders.pdf"));
    struct Fall {
        const char* name;
        QDialogButtonBox::ButtonRole knopf;
        bool ok;
        QString danach;
    };
    // A file set beforehand, so the cancel case can show that it is kept.
    printing::Druckerwahl().PdfDatei = QStringLiteral("/vorher.pdf");
    for (const Fall& f : {Fall{"cancel", QDialogButtonBox::RejectRole, false, QStringLiteral("/vorher.pdf")},
                          Fall{"print", QDialogButtonBox::AcceptRole, true, getippt}}) {
        SCOPED_TRACE(f.name);
        printing::Druckerwahl().Pdf = true;
        QString angeboten;
        // DruckDialogZeigen blocks in a modal loop, so a 10 ms timer, running inside that loop,
        // looks for the modal QPrintDialog and acts on it once.
        QTimer wache;
        QObject::connect(&wache, &QTimer::timeout, [&] {
            auto* q = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!q)
                return;
            wache.stop();
            // "filename" is the object name of the file row inside Qt's print dialog. Only the
            // dialog's direct button box is searched, so no nested box is found.
            auto* datei = q->findChild<QLineEdit*>(QStringLiteral("filename"));
            auto* knoepfe = q->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
            if (!datei || !knoepfe) {
                ADD_FAILURE() << "Qt's print dialog lacks its file row or buttons";
                // Rejecting ends the modal loop, so a dialog without the expected widgets fails
                // the check instead of hanging it.
                q->reject();
                return;
            }
            angeboten = datei->text();
            datei->setText(getippt);
            // Clicks the button with the case's role: Reject for cancel, Accept for print.
            for (QAbstractButton* k : knoepfe->buttons())
                if (knoepfe->buttonRole(k) == f.knopf)
                    QTest::mouseClick(k, Qt::LeftButton);
        });
        wache.start(10);
        EXPECT_EQ(printing::Druckendialog().DruckDialogZeigen(satz), f.ok);
        EXPECT_EQ(angeboten, vorschlag);
        EXPECT_EQ(printing::Druckerwahl().PdfDatei, f.danach);
        EXPECT_TRUE(printing::Druckerwahl().Pdf);
        // The dialog only names the file and does not write it.
        EXPECT_FALSE(QFile::exists(getippt)) << "the dialog only names the file";
    }
}

// What Qt says while a dialog opens; handed on to the handler before.
QStringList& qtMeldungen()
{
    // Shared between the handler and the test, because a Qt message handler is a plain function
    // and cannot capture.
    static QStringList m;
    return m;
}
QtMessageHandler& vorherigerHandler()
{
    static QtMessageHandler h = nullptr;
    return h;
}
// Keeps warnings and worse, except the offscreen platform's size-hint notice. Debug and info
// messages are not kept.
void qtMeldungMerken(QtMsgType typ, const QMessageLogContext& ort, const QString& text)
{
    // (The offscreen platform says it cannot size windows by their hints.)
    if (typ != QtDebugMsg && typ != QtInfoMsg && !text.contains(QLatin1String("propagateSizeHints")))
        qtMeldungen() << text;
    // Forwards every message, kept or not, to the handler that was installed before.
    if (vorherigerHandler())
        vorherigerHandler()(typ, ort, text);
}

// The print dialog and the printer set-up open as Qt's print dialog, shown
// for real: Qt says nothing (its page set-up dialog warns on a PDF printer),
// the sheets are a page on view in the one, and the other offers no PDF
// file, copies or pages, but OK and Help.
TEST_F(DruckDialog, QtsPrintDialogOpensQuietlyAsPrintAndAsSetUp)
{
    struct Fall {
        const char* name;
        std::function<void()> oeffnen;
        std::function<void(QPrintDialog&)> pruefen;
    };
    // Returns the dialog's direct button with the given role, or null when there is no button box
    // or no such button.
    auto knopf = [](QPrintDialog& q, QDialogButtonBox::ButtonRole rolle) -> QAbstractButton* {
        auto* knoepfe = q.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
        for (QAbstractButton* k : knoepfe ? knoepfe->buttons() : QList<QAbstractButton*>{})
            if (knoepfe->buttonRole(k) == rolle)
                return k;
        return nullptr;
    };
    const Fall faelle[] = {
        {"print", [this] { printing::Druckendialog().DruckDialogZeigen(satz); },
         [](QPrintDialog&) {
             EXPECT_TRUE(printing::Druckendialog().PanelZusatz->isVisible());
             EXPECT_TRUE(printing::Druckendialog().Kordanberchnungsblatt->isVisible());
         }},
        {"set-up", [] { printing::DruckerEinrichtung(nullptr, QStringLiteral("Einrichtung")); },
         [&knopf](QPrintDialog& q) {
             EXPECT_EQ(q.windowTitle(), QStringLiteral("Einrichtung"));
             auto* datei = q.findChild<QLineEdit*>(QStringLiteral("filename"));
             ASSERT_NE(datei, nullptr);
             EXPECT_FALSE(datei->isVisible());
             QAbstractButton* ok = knopf(q, QDialogButtonBox::AcceptRole);
             ASSERT_NE(ok, nullptr);
             EXPECT_EQ(ok->text(), fields::OKText());
             EXPECT_NE(knopf(q, QDialogButtonBox::HelpRole), nullptr);
             QAbstractButton* seiten = knopf(q, QDialogButtonBox::ResetRole);
             // A button with the reset role may be missing; if it is there, it must be hidden in
             // the set-up dialog.
             EXPECT_TRUE(!seiten || !seiten->isVisible());
             EXPECT_FALSE(printing::Druckendialog().PanelZusatz->isVisible());
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Resets the printer choice, so each case opens from the defaults.
        printing::Druckerwahl() = {};
        qtMeldungen().clear();
        // Catches Qt's messages while the dialog opens. The previous handler is kept so it can be
        // put back right after.
        vorherigerHandler() = qInstallMessageHandler(qtMeldungMerken);
        bool gesehen = false;
        QTimer wache;
        QObject::connect(&wache, &QTimer::timeout, [&] {
            auto* q = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!q)
                return;
            wache.stop();
            gesehen = true;
            f.pruefen(*q);
            q->reject();
        });
        wache.start(10);
        // Returns only once the timer has found the dialog and rejected it.
        f.oeffnen();
        // The old handler is back before the checks, so a failed check does not leave this one
        // installed.
        qInstallMessageHandler(vorherigerHandler());
        EXPECT_TRUE(gesehen);
        EXPECT_EQ(qtMeldungen(), QStringList{});
    }
}

// Each dialog's help button asks the help for its own context: the print
// dialog for the topic, page setup and header data as a dialog's help
// button (which shows the contents).
TEST_F(DruckDialog, HelpButtonsAskWithTheirCommandAndContext)
{
    struct Fall {
        const char* dialog;
        QPushButton* knopf;
        std::pair<int, int> anfrage; // command, help context
    };
    const Fall faelle[] = {
        {"print dialog", printing::Druckendialog().helpbtn, {editors::kHilfeThema, 1300}},
        {"page setup", printing::Seiteeinrichten().HelpBtn, {editors::kHilfeKnopf, 1250}},
        {"header data", printing::Druckkopfdatendialog().HelpBtn, {editors::kHilfeKnopf, 3450}},
    };
    std::vector<std::pair<int, int>> anfragen;
    // Records every help request as a pair of command and context, so each button's request can be
    // compared exactly.
    platform::setHelpHandler([&](int befehl, int daten) { anfragen.emplace_back(befehl, daten); });
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.dialog);
        anfragen.clear();
        f.knopf->click();
        EXPECT_EQ(anfragen, (std::vector<std::pair<int, int>>{f.anfrage}));
    }
    // Removes the handler, so no later test calls into the vector, which goes out of scope here.
    platform::setHelpHandler(nullptr);
}

// Opens the page set-up with margins of 1.2 and 2.0 cm, both shown in unit index 0, over a saved
// record, so any change shows as unsaved.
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
    // A reference to the one shared page set-up dialog. TearDown closes it, and closing writes the
    // dialog's values to the record.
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
    // Closes the dialog and switches the program's units to US; activating the dialog again lists
    // inches first and selects them.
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
    // The step is 0.1 and the margin stays within 0 to 30. 29.95 up clamps to 30.0, 0.05 down
    // clamps to 0.0, 2.04 down gives 1.94 shown as 1.9, and "abc" counts as 0, so a step up gives
    // 0.1.
    for (const Fall& f : {Fall{"29.95", true, "30.0", 30.0}, {"30.0", true, "30.0", 30.0}, {"0.05", false, "0.0", 0.0},
                          {"1.2", true, "1.3", 1.3}, {"2.04", false, "1.9", 1.9}, {"abc", true, "0.1", 0.1}}) {
        SCOPED_TRACE(f.text);
        satz.setgespeichert(true);
        const double vorher = satz.RandOben;
        d.obenedit->setText(QString::fromLatin1(f.text));
        // The up and down arrows are children of the spin button, found by their object names.
        QTest::mouseClick(d.SpinButton1->findChild<QWidget*>(f.hoch ? QStringLiteral("SpinButton1Up")
                                                                     : QStringLiteral("SpinButton1Down")),
                          Qt::LeftButton);
        EXPECT_EQ(d.obenedit->text(), QString::fromLatin1(f.ergebnis));
        EXPECT_DOUBLE_EQ(satz.RandOben, f.cm);
        // The record stays saved only when the margin did not change. In the second case it was
        // 30.0 already after the first case.
        EXPECT_EQ(satz.Gespeichert, vorher == f.cm) << "a changed margin leaves the position unsaved";
    }
    // Steps on the top margin leave the left margin alone.
    EXPECT_DOUBLE_EQ(satz.RandLinks, 2.0);
}

TEST_F(Seiteneinrichtung, UnitChangeConvertsTheShownMarginOnly)
{
    d.obenecbox->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the signal is raised by hand as a user's choice
    // would raise it.
    emit d.obenecbox->activated(1);
    // Index 1 is inches: 1.2 cm / 2.54 is shown as 0.472441, while the record keeps the
    // centimetres.
    EXPECT_EQ(d.obenedit->text(), QStringLiteral("0.472441"));
    EXPECT_DOUBLE_EQ(satz.RandOben, 1.2);
    d.SpinButton1UpClick();
    // The step rounds to one decimal: 0.472441 + 0.1 is shown as 0.6 inch and stored as 0.6 × 2.54
    // = 1.524 cm.
    EXPECT_EQ(d.obenedit->text(), QStringLiteral("0.6"));
    EXPECT_NEAR(satz.RandOben, 0.6 * 2.54, 1e-9);

    satz.setgespeichert(true);
    // Closing writes the unit indexes to the record and marks it unsaved.
    d.close(); // the unit index is the position's now
    EXPECT_EQ(satz.top_ui, 1);
    EXPECT_EQ(satz.left_ui, 0);
    EXPECT_FALSE(satz.Gespeichert);
}

TEST_F(Seiteneinrichtung, ResetAndTypedMarginsReachThePosition)
{
    d.linksedit->setText(QStringLiteral("5"));
    // setText clears the modified flag, so it is set again, as typing would set it.
    d.linksedit->setModified(true);
    d.ruecksetzenbClick();
    EXPECT_EQ(d.linksedit->text(), QStringLiteral("2.0"));

    satz.RandOben = 3.0;
    // Reset goes back to the margins read when the dialog was activated: 1.2, not the 3.0 set on
    // the record later. It writes that value back and marks the record unsaved.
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
    // A typed margin is rounded to one decimal when the dialog closes: 3.45 is stored as 3.5.
    EXPECT_DOUBLE_EQ(satz.RandLinks, 3.5);
    EXPECT_FALSE(satz.Gespeichert);
}

TEST_F(Seiteneinrichtung, SmallPageShowsTheFirstTickedSheet)
{
    // Counts the preview's dark pixels (gray below 128) as a measure of what it drew.
    auto tinte = [this] {
        const QImage bild = d.druckvorschau->grab().toImage();
        int dunkel = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                dunkel += qGray(bild.pixel(x, y)) < 128;
        return dunkel;
    };
    printing::Druckauswahl().Kordanberchnungsblatt = false;
    // With the calculation sheet unticked the preview stays blank; ticking it draws that sheet.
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
        // 40 characters, more than the customer field's 30, to show how a text over the limit is
        // shown and stored.
        satz.Kunde = QString(40, QLatin1Char('k'));
        satz.MarkValveResultsCurrent();
        satz.setgespeichert(true);
        d.FormActivate(satz);
        d.show();
        // Makes the dialog the active window, so key clicks and focus reach its edits offscreen.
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
        // Return moves the focus to the next edit in the order offer, project, customer, editor.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), naechste);
    }
    EXPECT_TRUE(d.isVisible());
    // Return in the last edit accepts the dialog and closes it.
    QTest::keyClick(d.bearbeitetvonedit, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(Kopfdaten, LongTextsShowWholeTypingStopsAndClosingCuts)
{
    // A stored text longer than its field is shown whole.
    EXPECT_EQ(d.kundeedit->text().size(), 40);
    EXPECT_EQ(d.angebotsnredit->text(), QStringLiteral("A1"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("DD14"));
    EXPECT_EQ(d.kundel->text(), QStringLiteral("DD17"));
    EXPECT_EQ(d.okbtn->text(), QStringLiteral("OKT"));
    d.angebotsnredit->setFocus();
    d.angebotsnredit->end(false);
    QTest::keyClicks(d.angebotsnredit, QStringLiteral("0123456789abcdefgh"));
    // The offer field holds 15 characters: "A1" plus the first 13 typed characters, and the rest
    // is refused.
    EXPECT_EQ(d.angebotsnredit->text(), QStringLiteral("A10123456789abc"));
    d.bearbeitetvonedit->setFocus();
    QTest::keyClicks(d.bearbeitetvonedit, QStringLiteral("ABCDEFGHIJKLMNOP"));
    // The editor field holds 12 characters, so 16 typed characters give the first 12.
    EXPECT_EQ(d.bearbeitetvonedit->text(), QStringLiteral("ABCDEFGHIJKL"));
    // Deleting from a text longer than the limit works.
    d.kundeedit->setFocus();
    d.kundeedit->end(false);
    QTest::keyClick(d.kundeedit, Qt::Key_Backspace);
    // Backspace still works on a text over the limit: 40 characters become 39.
    EXPECT_EQ(d.kundeedit->text().size(), 39);

    d.close();
    // Closing cuts the customer text to the field's 30 characters and stores all four fields.
    EXPECT_EQ(satz.Kunde, QString(30, QLatin1Char('k')));
    EXPECT_EQ(satz.Angebotsnr, QStringLiteral("A10123456789abc"));
    EXPECT_EQ(satz.BearbeitetVon, QStringLiteral("ABCDEFGHIJKL"));
    EXPECT_FALSE(satz.Gespeichert);
    // Editing the header data leaves the valve results current.
    EXPECT_TRUE(satz.VentilErgebnisseAktuell()) << "the results stay current";
}

// Each edit takes as many characters as its field holds on the sheet and no
// more, wherever the typing goes: at the end, or in the middle of a full
// text; closing stores what was typed.
TEST_F(Kopfdaten, TypingStopsAtEachFieldsLength)
{
    struct Fall {
        QLineEdit* edit;
        int laenge;
    };
    const QString getippt(40, QLatin1Char('x'));
    // Lengths of the four fields: offer 15, project 25, customer 30 and editor 12.
    for (const Fall& f : {Fall{d.angebotsnredit, 15},
                          Fall{d.projektnredit, 25},
                          Fall{d.kundeedit, 30},
                          Fall{d.bearbeitetvonedit, 12}}) {
        SCOPED_TRACE(f.laenge);
        f.edit->setFocus();
        f.edit->clear();
        QTest::keyClicks(f.edit, getippt);
        EXPECT_EQ(f.edit->text(), QString(f.laenge, QLatin1Char('x')));
        // Typing in the middle of a full text is refused as well, so the text stays the same.
        f.edit->setCursorPosition(1);
        QTest::keyClicks(f.edit, QStringLiteral("y"));
        EXPECT_EQ(f.edit->text(), QString(f.laenge, QLatin1Char('x')));
    }
    d.close();
    // Closing stores each field at its full length.
    EXPECT_EQ(satz.Angebotsnr.size(), 15);
    EXPECT_EQ(satz.Projektnr.size(), 25);
    EXPECT_EQ(satz.Kunde, QString(30, QLatin1Char('x')));
    EXPECT_EQ(satz.BearbeitetVon.size(), 12);
}

} // namespace
