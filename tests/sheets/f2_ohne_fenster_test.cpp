// F2 through the position window and the sizing of the program that links no
// widgets give the same position: every fixture read and sized both ways,
// then the tables, the calculation cells that matter, the header texts and
// the messages compared line by line.
#include "support/positionsfenster_fixture.h"
#include "support/referenzdatenbank.h"

#include "sheets/posdatei.h"

#include "fields/codelisten.h"
#include "fields/felder_db.h"
#include "fields/feldprop.h"
#include "fields/numtext.h"
#include "fluids/medien/medienordner.h"
#include "positions/posdatei.h"
#include "valves/dimensionierung.h"
#include "valves/quelbolibrary.h"
#include "valves/rechenzellen.h"
#include "valves/ventilposition.h"

#include "support/positionsstand.h"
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
        fields::FeldPropLaden(); // as the windowless side: field-object valves need them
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

    // The windowless side: the program that links no widgets reads, sizes
    // and sums up the same file.
    static QStringList ohneFenster(const QString& datei, QChar zeichen, QString* fehler)
    {
        return testsupport::StandImEigenenProzess(QStringLiteral(OHNEFENSTER_PATH), datei, zeichen, fehler);
    }
};

TEST_F(F2OhneFenster, TheWindowAndTheRecordSizeEveryFixtureAlike)
{
    // The steam fixture's cases end in the library's error messages, the
    // other program's file lacks data and the US gas fixture keeps its 2"
    // valve (Cv 46) for a flow that needs Cv 235: both sides must say so
    // alike.
    struct Fall {
        const char* name;
        char16_t zeichen;
        bool bemessen;
    };
    for (const Fall& f : {Fall{"wasser_din_iec.pos", u'.', true}, Fall{"erdgas_us_komma.pos", u',', false},
                          Fall{"erdgas_us_auswahl.pos", u',', true},
                          Fall{"dampf_kordan_schwester.pos", u'.', false}, Fall{"peer_gemischt.pos", u'.', false},
                          Fall{"luft_fall2_verworfen.pos", u'.', true}, Fall{"klappe_auswahl.pos", u'.', true}}) {
        SCOPED_TRACE(f.name);
        QStringList imFenster;
        {
            fields::DecimalSeparatorScope zeichen{QChar(f.zeichen)};
            NeuePosition({});
            ASSERT_TRUE(positions::PositionDateiLaden(form->Satz(), fixture(f.name)).geladen);
            platform::ScriptedAnswerer antworten{{}, platform::ModalResult::No};
            form->ventilberechnen();
            imFenster = testsupport::Positionsstand(form->Satz(), antworten.requests());
            EXPECT_EQ(form->Satz().Zellen().KvErf[1] + form->Satz().Zellen().KvErf[2] + form->Satz().Zellen().KvErf[3] > 0, f.bemessen);
        }
        QString fehler;
        const QStringList ohne = ohneFenster(fixture(f.name), QChar(f.zeichen), &fehler);
        ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
        for (qsizetype i = 0; i < std::max(imFenster.size(), ohne.size()); ++i)
            if (imFenster.value(i) != ohne.value(i)) {
                ADD_FAILURE() << "window [" << imFenster.value(i).toStdString() << "] record ["
                              << ohne.value(i).toStdString() << "]";
                break;
            }
    }
}

} // namespace
