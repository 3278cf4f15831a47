// F2 through the position window and F2 on the record alone give the same
// position: every fixture read both ways and sized, then the result tables,
// the calculation cells that matter and the messages compared.
#include "support/positionsfenster_fixture.h"
#include "support/referenzdatenbank.h"

#include "sheets/posdatei.h"

#include "fields/codelisten.h"
#include "fields/felder_db.h"
#include "fields/numtext.h"
#include "fluids/medien/medienordner.h"
#include "positions/posdatei.h"
#include "valves/dimensionierung.h"
#include "valves/quelbolibrary.h"
#include "valves/rechenzellen.h"
#include "valves/ventilposition.h"

#include "support/rechenumgebung.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using positions::Tabelle;

class F2OhneFenster : public testsupport::PositionsfensterTest {
protected:
    static void SetUpTestSuite()
    {
        const QString fehler = testsupport::Rechenumgebung::Oeffnen();
        ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
    }
    static void TearDownTestSuite() { testsupport::Rechenumgebung::Schliessen(); }

    void SetUp() override
    {
        ASSERT_TRUE(fields::Referenzdatenbank) << "reference database not built";
        PositionsfensterTest::SetUp();
    }

    static QString fixture(const char* name)
    {
        return QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/") + QLatin1String(name);
    }

    // What a run leaves that a user sees or a file keeps.
    struct Stand {
        QStringList zellen;
        QStringList meldungen;
        std::array<double, 3> kv{}, schall{};
        std::array<int, 3> zustand{};
        bool aktuell = false;
        QStringList kopf;
    };
    static Stand stand(const positions::Position& p, const std::vector<platform::MessageRequest>& meldungen)
    {
        Stand s;
        for (Tabelle t : {Tabelle::Prozess, Tabelle::Medium, Tabelle::Ventil1, Tabelle::Ventil2, Tabelle::Ergebnis1,
                          Tabelle::Ergebnis2, Tabelle::Ergebnis3}) {
            const positions::Gitter& g = p.Tab(t);
            for (int spalte = 0; spalte < g.Spalten(); ++spalte)
                for (int zeile = 0; zeile < g.Zeilen(); ++zeile)
                    s.zellen << QStringLiteral("%1/%2/%3 %4").arg(int(t)).arg(spalte).arg(zeile).arg(
                        g.Zelle(spalte, zeile));
        }
        for (const platform::MessageRequest& m : meldungen)
            s.meldungen << m.text;
        const positions::Rechenzellen& z = p.Zellen();
        for (int c = 1; c <= 3; ++c) {
            s.kv[std::size_t(c - 1)] = z.KvErf[c];
            s.schall[std::size_t(c - 1)] = z.FallSchallpegel[c];
            s.zustand[std::size_t(c - 1)] = z.Stroemungszustand[c];
        }
        s.aktuell = p.VentilErgebnisseAktuell();
        // What printing reads of the header (the state's text follows the
        // language's relabelling, which this window has not had).
        s.kopf = QStringList{p.MediumText, p.BauformText, p.AntriebsbauformText};
        return s;
    }
};

TEST_F(F2OhneFenster, TheWindowAndTheRecordSizeEveryFixtureAlike)
{
    // The steam fixture's cases end in the library's error messages and the
    // other program's file lacks data: both sides must say so alike.
    struct Fall {
        const char* name;
        char16_t zeichen;
        bool bemessen;
    };
    for (const Fall& f : {Fall{"wasser_din_iec.pos", u'.', true}, Fall{"erdgas_us_komma.pos", u',', true},
                          Fall{"dampf_kordan_schwester.pos", u'.', false}, Fall{"peer_gemischt.pos", u'.', false}}) {
        SCOPED_TRACE(f.name);
        fields::DecimalSeparatorScope zeichen{QChar(f.zeichen)};

        Stand imFenster;
        {
            NeuePosition({});
            ASSERT_TRUE(sheets::PositionDateiLaden(*form, fixture(f.name)).geladen);
            platform::ScriptedAnswerer antworten{{}, platform::ModalResult::No};
            form->ventilberechnen();
            imFenster = stand(*form, antworten.requests());
        }
        Stand ohneFenster;
        {
            auto p = std::make_unique<valves::TVentilPosition>();
            fields::SetzeAktivePosition(p.get());
            ASSERT_TRUE(positions::PositionDateiLaden(*p, fixture(f.name)).geladen);
            platform::ScriptedAnswerer antworten{{}, platform::ModalResult::No};
            valves::Dimensioniere(*p);
            ohneFenster = stand(*p, antworten.requests());
            fields::SetzeAktivePosition(form);
        }
        EXPECT_EQ(ohneFenster.meldungen, imFenster.meldungen);
        EXPECT_EQ(ohneFenster.kv, imFenster.kv);
        EXPECT_EQ(ohneFenster.schall, imFenster.schall);
        EXPECT_EQ(ohneFenster.zustand, imFenster.zustand);
        EXPECT_EQ(ohneFenster.aktuell, imFenster.aktuell);
        EXPECT_EQ(ohneFenster.kopf, imFenster.kopf);
        for (qsizetype i = 0; i < std::max(imFenster.zellen.size(), ohneFenster.zellen.size()); ++i)
            if (imFenster.zellen.value(i) != ohneFenster.zellen.value(i)) {
                ADD_FAILURE() << "window [" << imFenster.zellen.value(i).toStdString() << "] record ["
                              << ohneFenster.zellen.value(i).toStdString() << "]";
                break;
            }
        EXPECT_EQ(imFenster.kv[0] + imFenster.kv[1] + imFenster.kv[2] > 0, f.bemessen)
            << imFenster.meldungen.join(QStringLiteral(" | ")).toStdString();
    }
}

} // namespace
