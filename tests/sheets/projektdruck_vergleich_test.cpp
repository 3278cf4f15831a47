// A project of fifty rows printed from its rows' records, with no window,
// and the same rows printed through one project window, the user stepping
// from row to row in it and printing each with the window's print command:
// both documents hold the same text, page for page. Globe and butterfly
// rows take turns, so each row is shown after a row of another kind.
#include "support/werkzeug.h"
#include "support/projekttabelle_erzeugen.h"
#include "support/pdf_wahl.h"
#include "support/pdftext.h"
#include "support/rechenumgebung.h"
#include "support/sprachtexte.h"

#include "printing/druck.h"
#include "printing/druckdialog_widgets.h"
#include "printing/projektdruck.h"
#include "sheets/druck_auftrag.h"
#include "sheets/projektform.h"

#include "fields/einheiten.h"
#include "fields/feldprop.h"
#include "fields/numtext.h"
#include "fields/positionmodel.h"
#include "fields/referenzdb.h"
#include "fields/textgruppen.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "positions/programmlisten.h"
#include "positions/projekttabelle.h"
#include "positions/projektzeile.h"
#include "sprache/sprache_tabellen.h"
#include "valves/antriebsauslegung.h"
#include "valves/dimensionierung.h"
#include "valves/ventilposition.h"

#include <QApplication>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kZeilen = 50;

class ProjektDruckVergleich : public testsupport::RechenumgebungTest {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            TARVIK_WERKZEUG_FEHLT("pdftotext is not installed");
        ASSERT_TRUE(tmp.isValid());
        ASSERT_TRUE(fields::Referenzdatenbank) << "reference database not built";
        fields::BuildUnitTables();
        platform::SetSettingsStoreFolder(tmp.filePath(QStringLiteral("settings")));
        fields::FeldPropLaden();
        Englisch();
        if (HasFatalFailure())
            return;
        printing::SetzeDruckDatum([] { return QStringLiteral("03.04.2025"); });
        printing::Druckauswahl() = {};
        printing::Druckauswahl().kordanzusatzblatt = true;
        printing::Druckauswahl().KordangrafikBlatt = true;
        printing::Druckerwahl() = {};
        printing::Druckerwahl().Pdf = true;
        // A question about stale results is answered yes (for all rows
        // where it offers that); every other box is recorded.
        vorher = platform::setMessageAnswerer([this](const platform::MessageRequest& r) {
            if (r.kind == platform::MsgKind::Confirmation)
                return r.buttons & platform::mbYesToAll ? platform::ModalResult::YesToAll
                                                        : platform::ModalResult::Yes;
            boxen << r.text;
            return platform::ModalResult::OK;
        });
    }
    void TearDown() override
    {
        if (fenster) {
            fenster->Satz().Gespeichert = true;
            fenster->ProjektGespeichert = true;
            fenster.reset();
        }
        printing::Tdruckendialog::SetzeAntwort({});
        if (vorher)
            platform::setMessageAnswerer(std::move(vorher));
        printing::SetzeDruckDatum({});
        printing::Druckauswahl() = {};
        printing::Druckerwahl() = {};
        fields::SetzeTextgruppen({});
        fields::SetzeDbTextQuellen({}, {}, {});
        platform::SetSettingsStoreFolder({});
    }

    // The English language file of the build with its lists, as the program
    // installs it.
    void Englisch()
    {
        listen.ladeSprache = QStringLiteral("en");
        sprache = testsupport::SprachtexteLaden(QStringLiteral("Tarv2e1.spr"), &listen);
        ASSERT_TRUE(sprache) << "language file not built";
        testsupport::TextgruppenInstallieren(*sprache);
    }

    // Fifty rows from three position fixtures (a globe valve on water, a
    // butterfly valve on water with and without its sizes), each with its
    // own tag and flow,
    // then sized (F2, and F3 where the valve has an actuator to choose) row
    // by row as a pass over the project does: every row's results current.
    void Projekt(positions::TTabTabelle& t)
    {
        const char* vorlagen[] = {"wasser_din_iec.pos", "klappe_wasser.pos", "klappe_auswahl.pos"};
        for (int r = 0; r < kZeilen; ++r) {
            const QString tag = QStringLiteral("FV-%1").arg(101 + r);
            ASSERT_TRUE(testsupport::ZeileAusPositionsdatei(
                t, QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/") + QLatin1String(vorlagen[r % 3]),
                tag));
            t.SchreibeWert(QStringLiteral("header\\tag_no"), tag);
            const double q = fields::ParseFloatText(t.LeseWert(u"process\\q_1"));
            ASSERT_GT(q, 0) << tag.toStdString();
            t.SchreibeWert(QStringLiteral("process\\q_1"), fields::FloatToFileText(q * (0.9 + 0.005 * r)));
        }
        platform::BatchAnswerer antworten;
        for (int r = 2; r < t.Count(); ++r) {
            t.GeheZuZeile(r);
            valves::TVentilPosition p;
            ASSERT_TRUE(positions::ZeileInPosition(t, p)) << "row " << r;
            valves::Dimensioniere(p);
            QStringList fragen;
            for (const auto& frage : antworten.requests())
                fragen << frage.text;
            ASSERT_TRUE(p.VentilErgebnisseAktuell())
                << p.MessNr.toStdString() << " not sized; boxes: " << fragen.join(u'|').toStdString();
            // The butterfly valves' rotary actuators are kept as the
            // files have them.
            valves::TAntriebsRechnung rechnung;
            valves::AntriebAuslegen(p, rechnung, true);
            positions::PositionInZeile(t, p, QStringLiteral("03.04.2025"));
        }
    }

    QTemporaryDir tmp;
    positions::ProgrammListen listen;
    std::unique_ptr<sprache::SprachTabellen> sprache;
    platform::MessageAnswerer vorher;
    QStringList boxen;
    std::unique_ptr<sheets::TProjektForm> fenster;
};

TEST_F(ProjektDruckVergleich, FiftyRowsPrintFromTheirRecordsAsThroughTheirWindows)
{
    positions::TTabTabelle t;
    Projekt(t);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(t.Count() - 2, kZeilen);
    const QString projekt = tmp.filePath(QStringLiteral("Projekt.spt"));
    ASSERT_TRUE(t.SpeichernInDatei(projekt).isEmpty());

    // From the records: the whole project into one document.
    const QString ohneFenster = tmp.filePath(QStringLiteral("ohne_fenster.pdf"));
    EXPECT_GT(printing::ProjektZeilenDrucken(t, 1, kZeilen, printing::Druckauswahl(), printing::Druckerwahl(), projekt,
                                           ohneFenster),
              kZeilen);

    // Through the window: the project opened in one project window, the
    // first row chosen, then each next one as the user steps to it.
    fenster = std::make_unique<sheets::TProjektForm>();
    sheets::TProjektForm& p = *fenster;
    p.resize(1000, 640);
    p.show();
    fields::SetzeAktivePosition(&p.Satz()); // as the main window does
    ASSERT_TRUE(p.Tabelle->LadenAusDatei(projekt).isEmpty());
    p.Satz().Unbenannt = false;
    p.Projektdatei = projekt;
    QStringList imFenster;
    QList<int> zeileDerSeite; // the row each page of the window's prints
    for (int zeile = 1; zeile <= kZeilen; ++zeile) {
        SCOPED_TRACE(zeile);
        if (zeile == 1)
            p.GotoNummer(2);
        else
            p.goNextClick();
        ASSERT_EQ(p.AktuellerIndex(), zeile + 1);
        ASSERT_TRUE(p.ZeigtPosition());
        ASSERT_EQ(p.Satz().MessNr, QStringLiteral("FV-%1").arg(100 + zeile));
        const QString pdf = tmp.filePath(QStringLiteral("zeile%1.pdf").arg(zeile));
        printing::Tdruckendialog::SetzeAntwort([&pdf](printing::Tdruckendialog& d) {
            testsupport::PdfWaehlen(d, pdf);
            return true;
        });
        sheets::PositionDrucken(p, false);
        const QStringList seiten = testsupport::PdfSeiten(pdf);
        ASSERT_FALSE(seiten.isEmpty()) << "row " << zeile << " printed no readable PDF";
        imFenster << seiten;
        for (qsizetype i = 0; i < seiten.size(); ++i)
            zeileDerSeite << zeile;
    }

    const QStringList ausSaetzen = testsupport::PdfSeiten(ohneFenster);
    ASSERT_FALSE(ausSaetzen.isEmpty()) << "no readable PDF of the project";
    EXPECT_TRUE(boxen.isEmpty()) << boxen.join(u'\n').toStdString();
    // Each row has its calculation, extra and diagram sheets.
    EXPECT_GE(ausSaetzen.size(), 3 * kZeilen);
    EXPECT_EQ(ausSaetzen.size(), imFenster.size());
    for (qsizetype i = 0; i < std::min(ausSaetzen.size(), imFenster.size()); ++i)
        if (ausSaetzen[i] != imFenster[i]) {
            ADD_FAILURE() << "page " << i + 1 << " (row " << zeileDerSeite[i] << ") differs\nfrom the records: " << ausSaetzen[i].toStdString()
                          << "\nthrough the window: " << imFenster[i].toStdString();
            break;
        }
    const QString alles = ausSaetzen.join(u' ');
    for (int zeile = 1; zeile <= kZeilen; ++zeile)
        EXPECT_TRUE(alles.contains(QStringLiteral("FV-%1").arg(100 + zeile))) << zeile;
}

} // namespace
