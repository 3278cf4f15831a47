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
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(positions::SchwesterTextSuchen(QString::fromLatin1(f.text)), QString::fromLatin1(f.roh)) << f.text;
}

} // namespace
