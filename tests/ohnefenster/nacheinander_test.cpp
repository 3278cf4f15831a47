// Positions sized one after the other in one process: each must come out as
// it does alone, in a process of its own, whatever was sized before it. What
// a sizing leaves behind outside its record (modes, the active case, the
// characteristic, the scratch position) would show here as a difference.
#include "ohnefenster/stand.h"
#include "support/testdateien.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct Datei {
    const char* name;
    char16_t zeichen;
};

// Water, US gas with and without the selection, steam of the other
// program, a mixed file, air with a dropped case and a butterfly with its
// selection.
const std::vector<Datei> kDateien{{"wasser_din_iec.pos", u'.'},         {"erdgas_us_komma.pos", u','},
                                  {"erdgas_us_auswahl.pos", u','},      {"dampf_kordan_schwester.pos", u'.'},
                                  {"peer_gemischt.pos", u'.'},          {"luft_fall2_verworfen.pos", u'.'},
                                  {"klappe_auswahl.pos", u'.'}};

// The position sized alone: this program started again on the one file.
QStringList allein(const Datei& d, QString* fehler)
{
    return testsupport::StandImEigenenProzess(QCoreApplication::applicationFilePath(), testsupport::Positionsfixture(d.name),
                                              QChar(d.zeichen), fehler);
}

class Nacheinander : public testsupport::RechenumgebungTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fields::Referenzdatenbank) << "reference database not built";
        ASSERT_TRUE(tmp_.isValid());
        testsupport::NummerierteUmgebung(tmp_.filePath(QStringLiteral("settings")));
        fields::FeldPropLaden();
    }

    QTemporaryDir tmp_;
};

TEST_F(Nacheinander, EachPositionSizesAsItDoesAloneInEitherOrder)
{
    std::vector<QStringList> einzeln;
    for (const Datei& d : kDateien) {
        QString fehler;
        einzeln.push_back(allein(d, &fehler));
        ASSERT_TRUE(fehler.isEmpty()) << d.name << ": " << fehler.toStdString();
        ASSERT_FALSE(einzeln.back().isEmpty()) << d.name;
    }
    std::vector<std::size_t> folge(kDateien.size());
    for (std::size_t i = 0; i < folge.size(); ++i)
        folge[i] = i;
    for (const bool rueckwaerts : {false, true}) {
        SCOPED_TRACE(rueckwaerts ? "last to first" : "first to last");
        if (rueckwaerts)
            std::reverse(folge.begin(), folge.end());
        for (const std::size_t i : folge) {
            SCOPED_TRACE(kDateien[i].name);
            QString fehler;
            const QStringList hier = testsupport::WindowlessStand(testsupport::Positionsfixture(kDateien[i].name),
                                                                  QChar(kDateien[i].zeichen), &fehler);
            ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
            for (qsizetype z = 0; z < std::max(hier.size(), einzeln[i].size()); ++z)
                if (hier.value(z) != einzeln[i].value(z)) {
                    ADD_FAILURE() << "after others [" << hier.value(z).toStdString() << "] alone ["
                                  << einzeln[i].value(z).toStdString() << "]";
                    break;
                }
        }
    }
}

} // namespace
