// The pipe and actuator sections the grid-based valve writes with its own.
#include "fields/numtext.h"
#include "positions/enefile.h"
#include "positions/gitter.h"
#include "positions/posdatei.h"
#include "positions/position.h"

#include <gtest/gtest.h>

namespace {

// The actuator's size designation (area and travel, "1400-60") is stored
// with the decimal sign in place of its first hyphen.
TEST(Antriebsabschnitt, SizeIsStoredWithTheDecimalSignForItsHyphen)
{
    const struct {
        char16_t zeichen;
        const char* gezeigt;
        const char* gespeichert;
    } faelle[] = {
        {u'.', "1400-60", "diapha=1400.60"},
        {u',', "1400-60", "diapha=1400,60"},
        {u'.', "350", "diapha=350"},
        {u'.', "1400-60-2", "diapha=1400.60-2"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.gezeigt);
        fields::DecimalSeparatorScope zeichen{QChar(fall.zeichen)};
        positions::Position p;
        positions::Gitter& antrieb = p.Tab(positions::Tabelle::Antrieb);
        if (antrieb.Zeilen() < 8)
            antrieb.SetzeZeilen(8);
        antrieb.SetzeZelle(1, 5, QLatin1String(fall.gezeigt));
        positions::TEneFile ini{QString()};
        positions::VentilRohrAntriebSchreiben(p, ini);
        const QStringList zeilen = ini.Inhalt().split(QStringLiteral("\r\n"));
        EXPECT_TRUE(zeilen.contains(QLatin1String(fall.gespeichert))) << ini.Inhalt().toStdString();
    }
}

} // namespace
