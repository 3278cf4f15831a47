// What the position file format fixes without a window: the reader a
// version takes and where the sibling program's raw text begins.
#include "positions/posformat.h"

#include <gtest/gtest.h>

using positions::Leser;

namespace {

TEST(PosFormat, ReaderByVersionKeys)
{
    struct Fall {
        const char* datei;
        const char* programm;
        bool projektzeile;
        Leser leser;
    };
    const Fall faelle[] = {
        {"3.5", "4.70", false, Leser::Pos35},       {"3.5", "2.0-2.4", true, Leser::Pos35},
        {"2.5", "3.06", false, Leser::Pos35},       {"3.6", "3.06", false, Leser::Pos35},
        {"2.5", "4.70", false, Leser::Pos25},       {"2.5", "2.0-2.4", true, Leser::Pos25},
        {"2.0-2.4", "3.06", false, Leser::Altformat}, {"2.0-2.4", "4.70", true, Leser::Pos35},
        {"3.6", "4.70", false, Leser::Unbekannt},   {"", "", false, Leser::Unbekannt},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(positions::LeserFuerVersion(QLatin1String(f.datei), QLatin1String(f.programm), f.projektzeile), f.leser)
            << f.datei << " " << f.programm << " " << f.projektzeile;
}

// The older format's pressure unit numbering: what a unit is stored as,
// and how a stored index reads back by the version of the program that
// wrote it.
TEST(PosFormat, OlderPressureUnitNumbering)
{
    struct Fall {
        int einheit;
        bool einlass, auslass; // has an older index as inlet / as outlet pressure
        int alt;
    };
    for (const Fall& f : {Fall{0, true, true, 0}, Fall{1, false, false, -1}, Fall{2, true, true, 1},
                          Fall{3, false, false, -1}, Fall{4, false, true, 2}, Fall{5, false, false, -1}}) {
        EXPECT_EQ(positions::HatEinheitIndexAlt(f.einheit, false), f.einlass) << f.einheit;
        EXPECT_EQ(positions::HatEinheitIndexAlt(f.einheit, true), f.auslass) << f.einheit;
        if (f.alt >= 0) {
            EXPECT_EQ(positions::EinheitIndexAlt(f.einheit), f.alt) << f.einheit;
        }
    }
    struct Lesen {
        const char* version;
        int gespeichert, gelesen;
    };
    const Lesen faelle[] = {
        {"3.01", 1, 1}, {"3.02", 2, 2}, {"3.05", 1, 1}, {"3.06", 2, 2}, {"4.70", 1, 2},
        {"4.70", 2, 4}, {"4.70", 0, 0}, {"4.70", 3, 3}, {"", 1, 2},     {"3.05 ", 1, 2},
    };
    for (const Lesen& f : faelle)
        EXPECT_EQ(positions::VersionAnpassen(QLatin1String(f.version), f.gespeichert), f.gelesen)
            << f.version << " " << f.gespeichert;
}

TEST(PosFormat, SiblingTextStartsAtTheFirstMarkerHeaderLine)
{
    struct Fall {
        const char* text;
        const char* roh;
    };
    const Fall faelle[] = {
        {"[a]\r\nx=1\r\n", ""},
        {"[a]\r\nx=[Pellomar]\r\n", ""},                              // not a header line
        {"[a]\r\n[Pellomar]x\r\n", ""},                               // not the whole line
        {"[a]\r\n\r\n[Pellomar]\r\nDRUX_Version=2\r\n", "[Pellomar]\r\nDRUX_Version=2\r\n"},
        {"[a]\n[pellomar]\nk=1", "[pellomar]\nk=1"},                   // any case, LF only
        {"[a]\r\n[preferences_additional]\r\n[Pellomar]\r\n", "[preferences_additional]\r\n[Pellomar]\r\n"},
        {"[PELLOMAR] \r\n", "[PELLOMAR] \r\n"},
        {"[a]\r\nk=1\r\n \t[Pellomar]\r\n", " \t[Pellomar]\r\n"}, // blanks before it
        {"[a] [Pellomar]\r\n", ""},                                  // a '[' inside a line
        {"[a]\r\nk [Pellomar]\r\n[Pellomar]\r\n", "[Pellomar]\r\n"},   // the next line's counts
        {"[a]\r\n\r[Pellomar]\r\n", "\r[Pellomar]\r\n"},              // a lone CR is white space
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(positions::SchwesterTextSuchen(QString::fromLatin1(f.text)), QString::fromLatin1(f.roh)) << f.text;
}

} // namespace
