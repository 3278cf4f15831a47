// The captions of the two required forces of the actuator results follow
// one rule after the actuator sizing and after a read: once forces are
// shown, the plug variant the valve does not have stands in parentheses; a
// save and a read give the same captions again.
#include "sheets/form1.h"
#include "sheets/posdatei.h"
#include "editors/widgets.h"

#include "fields/codelisten.h"
#include "fields/felder.h"
#include "platform/dialogs.h"
#include "valves/seiten.h"
#include "support/positionsfenster_fixture.h"
#include "support/referenzdatenbank.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

class Stellkraftbeschriftung : public testsupport::PositionsfensterTest {
protected:
    static void SetUpTestSuite()
    {
        testsupport::ReferenzdatenbankOeffnen();
        fields::Codelisten.Texte[fields::kListeBAUFV] = fields::Codelisten.Kennungen[fields::kListeBAUFV];
    }
    void SetUp() override
    {
        ASSERT_TRUE(fields::Referenzdatenbank) << "reference database not built";
        PositionsfensterTest::SetUp();
    }
    // A fresh window with the file read into it.
    void Oeffne(const QString& pfad)
    {
        if (form) {
            form->Satz().Gespeichert = true;
            delete form;
        }
        NeuePosition();
        ASSERT_TRUE(positions::PositionDateiLaden(form->Satz(), pfad).geladen);
    }
    QString Datei(const char* name, const QByteArray& inhalt)
    {
        const QString pfad = tmp.filePath(QLatin1String(name));
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return pfad;
    }
    QStringList Beschriftungen() const
    {
        return {editors::Zelle(form->ergebnis4grid, 0, 0), editors::Zelle(form->ergebnis4grid, 0, 1)};
    }
    platform::ScriptedAnswerer antworten{{}, platform::ModalResult::OK};
};

TEST_F(Stellkraftbeschriftung, AfterAReadAsTheActuatorSizingLeavesThem)
{
    QFile f(QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/erdgas_us_komma.pos"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray ganz = f.readAll(); // balanced (PTFE), forces shown
    QByteArray ohne = ganz;
    ohne.replace("balanced_v=PTFE", "balanced_v=ohne");
    QByteArray keineKraefte = ganz;
    keineKraefte.replace("freq_wo=12,5", "freq_wo=").replace("freq_w=14", "freq_w=");
    struct Fall {
        const char* was;
        QByteArray datei;
        bool klammerOhne, klammerMit;
    };
    const Fall faelle[] = {
        {"balanced plug", ganz, true, false},
        {"unbalanced plug", ohne, false, true},
        {"no forces shown", keineKraefte, false, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        Oeffne(Datei("t.pos", fall.datei));
        const QStringList gelesen = Beschriftungen();
        ASSERT_FALSE(gelesen[0].isEmpty());
        EXPECT_EQ(gelesen[0].startsWith(u'('), fall.klammerOhne) << gelesen.join(u'|').toStdString();
        EXPECT_EQ(gelesen[1].startsWith(u'('), fall.klammerMit) << gelesen.join(u'|').toStdString();
        if (fall.klammerOhne || fall.klammerMit) {
            // What the actuator sizing shows for this valve.
            valves::BeschrifteStellkraefte(form->Satz(), valves::KontextVon(form->Satz()),
                                           form->Satz().Dateidaten.balanced_v != u"ohne");
            EXPECT_EQ(Beschriftungen(), gelesen);
        }
        const QString wieder = tmp.filePath(QStringLiteral("wieder.pos"));
        ASSERT_TRUE(positions::PositionDateiSpeichern(form->Satz(), wieder).isEmpty());
        Oeffne(wieder);
        EXPECT_EQ(Beschriftungen(), gelesen);
    }
}

} // namespace
