// The pipe and actuator sections the grid-based valve writes with its own.
#include "support/referenzdatenbank.h"
#include "fields/numtext.h"
#include "platform/inifile.h"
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

// An ANSI nominal value that its list table holds becomes the table's DIN
// code (the factor is only for values the table lacks: 2 1/2" is DN 65, not
// 63.5; class 900 is PN 150).
TEST(Nennwerte, AnsiTextsOfTheListTablesGiveTheirDinCodes)
{
    testsupport::ReferenzdatenbankOeffnen();
    platform::IniFile ini;
    ini.SetText(QStringLiteral("[valve_1]\r\ndn=2 1/2\"\r\npn=900\r\nkvs=2.9\r\n"
                               "[pipe]\r\ndn1=1/2\"\r\ndn2=12\"\r\n"));
    positions::Position p;
    p.dn_ui = p.pn_ui = p.kvs_ui = p.dn1_ui = p.dn2_ui = 1;
    positions::NennwerteNachDinLesen(p, ini);
    const positions::Dateiwerte& d = p.Dateidaten;
    const std::pair<const QString*, const char*> faelle[] = {
        {&d.dn_v, "65"}, {&d.pn_v, "150"}, {&d.kvs_v, "2.5"}, {&d.dn1_v, "15"}, {&d.dn2_v, "300"}};
    for (const auto& [ist, soll] : faelle)
        EXPECT_EQ(ist->toStdString(), soll);
}

} // namespace
