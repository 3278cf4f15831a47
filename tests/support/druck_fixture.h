#pragma once
// DruckFixture: a shown position window over the windowless print fixture
// (support/druck_basis.h: numbered fake texts "M220", "DD4", ..., the
// print choices at their start values and printers that write PDFs into a
// folder of the test's own). GroessenDruckFixture: a position sized by the
// real library and printed in a real language.

#include "editors/dienste.h"
#include "editors/widgets.h"
#include "printing/druck.h"
#include "sheets/form1.h"
#include "sprache/sprache_tabellen.h"
#include "support/druck_basis.h"

#include "fields/codelisten.h"
#include "fields/einheiten.h"
#include "fields/felder.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "valves/drucktemp.h"
#include "valves/quelbolibrary.h"
#include "valves/rechenzellen.h"
#include "support/rechenumgebung.h"

#include <QComboBox>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>

#include "support/sprachtexte.h"

#include <gtest/gtest.h>

#include <memory>

class DruckFixture : public DruckBasis {
protected:
    void SetUp() override
    {
        DruckBasis::SetUp();
        form = new sheets::TForm1;
        form->resize(900, 600);
        form->show();
        form->setfilename(tmp.filePath(QStringLiteral("pos1.pos")));
        fields::SetzeAktivePosition(&form->Satz());
    }
    void TearDown() override
    {
        form->Satz().Gespeichert = true;
        fields::SetzeAktivePosition(nullptr);
        delete form;
        DruckBasis::TearDown();
    }

    // Valve and actuator results current (black) or stale (grey).
    void Ergebnisse(bool ventil, bool antrieb)
    {
        form->Satz().MarkResultsOutdated();
        if (ventil)
            form->Satz().MarkValveResultsCurrent();
        if (antrieb)
            form->Satz().MarkActuatorResultsCurrent();
    }

    sheets::TForm1* form = nullptr;
};

// A position window sized through F2 by the real calculation library, with
// the texts of a real language file: what a user prints.
class GroessenDruckFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // With the body materials' ratings, which the selection reads.
        const QString fehler = testsupport::Rechenumgebung::Oeffnen();
        fields::Codelisten.Texte[fields::kListeBAUFV] = fields::Codelisten.Kennungen[fields::kListeBAUFV];
        ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
    }
    static void TearDownTestSuite()
    {
        testsupport::Rechenumgebung::Schliessen();
        platform::SetSettingsStoreFolder(QString());
    }

    void SetUp() override
    {
        ASSERT_TRUE(fields::Referenzdatenbank) << "reference database not built";
        fields::BuildUnitTables();
        fields::Optionen().Einheit = QStringLiteral("SI");
        Sprache(QStringLiteral("Tarv2de.spr"));
        printing::Druckauswahl() = {};
        kategorie = fields::Optionen().Kategoriemodus[2];
        fields::Optionen().Kategoriemodus[2] = 0; // entered valve factors are kept
        form = new sheets::TForm1;
        form->resize(1000, 640);
        form->show();
        fields::SetzeAktivePosition(&form->Satz());
        form->Satz().SetzeDatenbank(QStringLiteral("Frei"));
        form->Satz().RandOben = 1.2;
        form->Satz().RandLinks = 2.0;
        form->Satz().PosNr = QStringLiteral("10.2");
        form->Satz().MessNr = QStringLiteral("FV-4711");
        form->Satz().Projektnr = QStringLiteral("PR-88");
        form->Satz().Kunde = QStringLiteral("Stadtwerke Nord");
        form->Satz().Angebotsnr = QStringLiteral("A-2024-17");
        form->Satz().BearbeitetVon = QStringLiteral("J. Weber");
    }
    void TearDown() override
    {
        form->Satz().Gespeichert = true;
        delete form;
        fields::SetzeAktivePosition(nullptr);
        fields::Optionen().Kategoriemodus[2] = kategorie;
        fields::SetzeDbTextQuellen({}, {}, {});
        fields::SetzeTextgruppen({});
        printing::SetzeDruckDatum({});
        printing::Druckauswahl() = {};
    }

    // Loads a language file of the build and installs its texts as the
    // program does.
    void Sprache(const QString& datei)
    {
        platform::ScriptedAnswerer keineBoxen;
        // Loaded beside the installed one, which the texts still read.
        auto neu = std::make_unique<sprache::SprachTabellen>();
        ASSERT_FALSE(neu->LoadLanguageFile(QStringLiteral(TARVIK_BIN_DIR "/spr"), datei));
        sprache::SprachTabellen* t = neu.get();
        testsupport::TextgruppenInstallieren(*t, QStringLiteral("4.70"));
        fields::SetzeDbTextQuellen([t](int n) { return t->text(n); }, [t](int n) { return t->MeldungsTexte[n]; },
                                   [code = datei.contains(QLatin1String("de"), Qt::CaseInsensitive)
                                               ? QStringLiteral("de")
                                               : QStringLiteral("en")] { return code; });
        sprache = std::move(neu);
    }

    void Tippe(editors::TGitter* grid, int spalte, int zeile, double wert)
    {
        editors::SetzeZelle(grid, spalte, zeile, fields::FloatToDisplayText(wert));
        valves::Rechenzellen& z = form->Satz().Zellen();
        if (grid == form->prodagrid && zeile >= 1 && zeile <= 4) {
            fields::FallWerte* werte[] = {nullptr, &form->Satz().q, &form->Satz().p1, &form->Satz().p2, &form->Satz().t1};
            (*werte[zeile])[spalte] = wert;
        } else if (grid == form->ergebnis2grid && zeile >= 2 && zeile <= 4) {
            fields::FallWerte* werte[] = {nullptr, nullptr, &z.FaktorFL, &z.FaktorXtKc, &z.FaktorFd};
            (*werte[zeile])[spalte] = wert;
        }
        form->Satz().Change();
    }

    // A globe valve DN 50, Kvs 10, in a DN 50 pipe (inner diameter and wall
    // entered), sized for operating cases 1 and 2 (flow, p1, p2; 20 °C);
    // case 3 stays empty.
    struct Fall {
        double q, p1, p2;
    };
    void Dimensioniere(int medium, const char* name, int zustand, const char* standard, Fall f1, Fall f2)
    {
        form->Satz().Mediumname = QLatin1String(name);
        form->Satz().MediumNr = medium;
        form->Satz().SetzeZustand(zustand);
        form->Satz().q_ui = 0;
        form->Satz().SetzeRechenstandard(QLatin1String(standard));
        form->FillValveKindCombo();
        const int i = form->ventilbauformcbox->findText(QStringLiteral("durchgang"));
        ASSERT_GE(i, 0);
        form->ventilbauformcbox->setCurrentIndex(i);
        form->ventilbauformcboxChange();
        Tippe(form->venda1grid, 1, 2, 50);
        Tippe(form->venda1grid, 1, 3, 16);
        editors::SetzeZelle(form->venda1grid, 1, 5, QStringLiteral("lin"));
        Tippe(form->venda1grid, 1, 6, 10);
        Tippe(form->rohrdagrid, 1, 2, 50);
        Tippe(form->rohrdagrid, 1, 3, 50);
        Tippe(form->rohrdagrid, 1, 6, 54.5);
        Tippe(form->rohrdagrid, 1, 7, 2.9);
        int c = 1;
        for (const Fall& f : {f1, f2}) {
            Tippe(form->prodagrid, c, 1, f.q);
            Tippe(form->prodagrid, c, 2, f.p1);
            Tippe(form->prodagrid, c, 3, f.p2);
            Tippe(form->prodagrid, c, 4, 20);
            Tippe(form->ergebnis2grid, c, 2, 0.9);
            Tippe(form->ergebnis2grid, c, 3, 0.7);
            ++c;
        }
        form->ventilberechnen();
        ASSERT_TRUE(form->Satz().VentilErgebnisseAktuell());
        ASSERT_FALSE(editors::Zelle(form->ergebnis1grid, 1, 0).isEmpty());
        ASSERT_FALSE(editors::Zelle(form->ergebnis1grid, 2, 0).isEmpty());
    }

    std::unique_ptr<sprache::SprachTabellen> sprache;
    sheets::TForm1* form = nullptr;
    int kategorie = 0;
    platform::ScriptedAnswerer antworten{{}, platform::ModalResult::OK};
};
