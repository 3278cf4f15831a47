// The exchange's mapping file read into plain data, and the normal form of
// the similarity match.

#include "positions/zuordnung.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace {

using positions::NurBuchstaben;
using positions::ZuordnungLesen;
using positions::ZuordnungsFehlerArt;
using positions::ZuordnungsSpalte;

// Converts a UTF-8 literal to QString, so that expectations holding ä, ß or ö compare as text
// rather than as raw bytes.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The header line gives the table name up to its first "=". Fragemodus is set only when the second
// field is exactly "?": a trailing space or "!" leaves it false, and a third field is ignored.
TEST(Zuordnung, KopfzeileTabelleUndFragemodus)
{
    struct Fall {
        const char* zeile1;
        const char* tabelle;
        bool fragemodus;
    };
    const Fall faelle[] = {
        {"Liste", "Liste", false},
        {"Liste=?", "Liste", true},
        {"Liste=?=x", "Liste", true},
        {"Liste=? ", "Liste", false}, // the whole field, not a prefix
        {"Liste=!", "Liste", false},
        {"=?", "", true},
    };
    for (const Fall& f : faelle) {
        // A column line is appended so that every case is a complete file.
        const auto r = ZuordnungLesen(QByteArray(f.zeile1) + "\r\nk==C\r\n");
        ASSERT_TRUE(r.zuordnung) << f.zeile1;
        EXPECT_EQ(r.zuordnung->tabelle, U(f.tabelle)) << f.zeile1;
        EXPECT_EQ(r.zuordnung->fragemodus, f.fragemodus) << f.zeile1;
    }
}

TEST(Zuordnung, Spaltenzeilen)
{
    struct Fall {
        const char* zeile;
        // The fields are, in order: line number (1-based), schluessel, the flag set by a "_PRO" or
        // "_P" prefix, the value field, zielspalte and the group name. Fields after the group,
        // such as "=rest", are dropped.
        ZuordnungsSpalte erwartet; // zeile is always 2
        bool berechnet;
    };
    // berechnet() holds only when the prefix flag is set and nothing is left of the key.
    // "_PROvalve_2\\packing" keeps a key, so it stays false.
    const Fall faelle[] = {
        {"header\\tagnum==TAG", {2, "header\\tagnum", false, "", "TAG", ""}, false},
        {"valve_1\\dn=50=DN=Groessen", {2, "valve_1\\dn", false, "50", "DN", "Groessen"}, false},
        {"process\\q_1==Q1=G=rest", {2, "process\\q_1", false, "", "Q1", "G"}, false},
        {"_PROvalve_2\\packing==PACKING", {2, "valve_2\\packing", true, "", "PACKING", ""}, false},
        {"_PRO==STANDARDS", {2, "", true, "", "STANDARDS", ""}, true},
        {"_P==X", {2, "", true, "", "X", ""}, true}, // a short prefix leaves nothing
        {"k=", {2, "k", false, "", "", ""}, false},  // no column: the exchange drops it
        {"=v=C", {2, "", false, "v", "C", ""}, false},
    };
    for (const Fall& f : faelle) {
        // The column line carries no line end here, so the last line of a file is read without
        // one.
        const auto r = ZuordnungLesen(QByteArray("T\r\n") + f.zeile);
        ASSERT_TRUE(r.zuordnung) << f.zeile;
        ASSERT_EQ(r.zuordnung->spalten.size(), 1u) << f.zeile;
        EXPECT_EQ(r.zuordnung->spalten[0], f.erwartet) << f.zeile;
        EXPECT_EQ(r.zuordnung->spalten[0].berechnet(), f.berechnet) << f.zeile;
    }
}

// Column lines end at the first line without "="; everything after is
// group entries, column-shaped lines too. A group named again gathers on.
TEST(Zuordnung, Wertgruppen)
{
    // A group header is either bracketed form, and a line that starts a group loses its first and
    // last character as its name. "[stufen]" finds the existing group "Stufen", so only three
    // groups result.
    const QByteArray datei = "Liste\r\n"
                             "valve_1\\pn==PN=Stufen\r\n"
                             "valve_1\\dn==DN\r\n"
                             "[Stufen]\r\n"
                             "PN16=$16\r\n"
                             "=leer\r\n"               // no exchange value: left out
                             "PN40=$40=PN 40\r\n"      // a learned line's display part
                             "valve_1\\kvs==KVS\r\n"   // after a group: an entry
                             "<Werkstoff>\r\n"
                             "Stahl=1.0619\r\n"
                             "ohne Gleichheitszeichen\r\n" // starts a group "hne Gleichheitszeiche"
                             "[stufen]\r\n"
                             "PN25=$25\r\n";
    const auto r = ZuordnungLesen(datei);
    ASSERT_TRUE(r.zuordnung);
    const auto& z = *r.zuordnung;
    ASSERT_EQ(z.spalten.size(), 2u);
    EXPECT_EQ(z.spalten[1].zielspalte, U("DN"));
    EXPECT_EQ(z.spalten[1].zeile, 3);
    ASSERT_EQ(z.gruppen.size(), 3u);
    // Group lookup ignores case. A name that is not found, the empty one included, gives -1.
    EXPECT_EQ(z.Gruppe(U("STUFEN")), 0);
    EXPECT_EQ(z.Gruppe(U("")), -1);
    EXPECT_EQ(z.gruppen[0].name, U("Stufen"));
    // "=leer" has no first field and is skipped. "PN40=$40=PN 40" keeps only "$40".
    // "valve_1\\kvs==KVS" lands here with an empty program value.
    EXPECT_EQ(z.gruppen[0].fremdwerte, (QStringList{"PN16", "PN40", "valve_1\\kvs", "PN25"}));
    EXPECT_EQ(z.gruppen[0].programmwerte, (QStringList{"$16", "$40", "", "$25"}));
    EXPECT_EQ(z.gruppen[1].name, U("Werkstoff"));
    EXPECT_EQ(z.gruppen[1].fremdwerte, QStringList{"Stahl"});
    EXPECT_EQ(z.gruppen[2].name, U("hne Gleichheitszeiche"));
    EXPECT_TRUE(z.gruppen[2].fremdwerte.isEmpty());
}

// Lines 4 and 5 name the export's sort and key columns once the file has
// more than five lines.
TEST(Zuordnung, ExportSchluessel)
{
    // This file has exactly five lines, so no export data is taken from it.
    const QByteArray fuenf = "T\r\na==A\r\nb==B\r\nc==SORT\r\nheader\\tagnum==TAG\r\n";
    const auto kurz = ZuordnungLesen(fuenf);
    ASSERT_TRUE(kurz.zuordnung);
    EXPECT_FALSE(kurz.zuordnung->exportierbar);
    EXPECT_TRUE(kurz.zuordnung->zielschluessel.isEmpty());

    const auto lang = ZuordnungLesen(fuenf + "d==D");
    ASSERT_TRUE(lang.zuordnung);
    EXPECT_TRUE(lang.zuordnung->exportierbar);
    EXPECT_EQ(lang.zuordnung->sortierspalte, U("SORT"));
    EXPECT_EQ(lang.zuordnung->zeilenschluessel, U("header\\tagnum"));
    EXPECT_EQ(lang.zuordnung->zielschluessel, U("TAG"));
}

TEST(Zuordnung, ProtabZeilenNurImGanzenErsetzt)
{
    // Only the second argument of true fills the empty keys of a "protab" file. FLANGE and MANUAL
    // get fixed keys, while STANDARDS, PLUG_SEAT and PROTECTION become calculated. "FLANGE " with
    // its space, and "x==FLANGE" with its own key, stay as written.
    const QByteArray datei = "protab\r\n==STANDARDS\r\n==FLANGE\r\n==MANUAL\r\n==PLUG_SEAT\r\n"
                             "==PROTECTION\r\n==FLANGE \r\nx==FLANGE\r\n";
    const auto ohne = ZuordnungLesen(datei);
    ASSERT_TRUE(ohne.zuordnung);
    EXPECT_EQ(ohne.zuordnung->spalten[1].schluessel, U(""));

    const auto r = ZuordnungLesen(datei, true);
    ASSERT_TRUE(r.zuordnung);
    const auto& s = r.zuordnung->spalten;
    ASSERT_EQ(s.size(), 7u);
    const ZuordnungsSpalte erwartet[] = {
        {2, "", true, "", "STANDARDS", ""},
        {3, "valve_2\\flange_form", false, "", "FLANGE", ""},
        {4, "actuator\\manual", false, "", "MANUAL", ""},
        {5, "", true, "", "PLUG_SEAT", ""},
        {6, "", true, "", "PROTECTION", ""},
        {7, "", false, "", "FLANGE ", ""},
        {8, "x", false, "", "FLANGE", ""},
    };
    for (std::size_t i = 0; i < s.size(); ++i)
        EXPECT_EQ(s[i], erwartet[i]) << i;
    EXPECT_EQ(r.zuordnung->zeilen[2], U("valve_2\\flange_form==FLANGE"));
}

// Line ends of any of the three kinds, CP1252 text.
TEST(Zuordnung, ZeilenendenUndZeichensatz)
{
    // The cases are CRLF, LF without a final end, CR, and a mix. In each, byte 0xE4 is read as
    // CP1252 ä.
    const char* dateien[] = {
        "T\r\nk==C\xe4\r\n[G]\r\nx=y\r\n",
        "T\nk==C\xe4\n[G]\nx=y",
        "T\rk==C\xe4\r[G]\rx=y\r",
        "T\r\nk==C\xe4\n[G]\rx=y\n",
    };
    for (const char* d : dateien) {
        const auto r = ZuordnungLesen(QByteArray(d));
        ASSERT_TRUE(r.zuordnung) << d;
        EXPECT_EQ(r.zuordnung->zeilen, (QStringList{"T", U("k==Cä"), "[G]", "x=y"})) << d;
        ASSERT_EQ(r.zuordnung->spalten.size(), 1u);
        EXPECT_EQ(r.zuordnung->spalten[0].zielspalte, U("Cä"));
    }
    // An empty line is a line: here it starts a nameless group.
    const auto leer = ZuordnungLesen("T\r\n\r\nk==C\r\n");
    ASSERT_TRUE(leer.zuordnung);
    EXPECT_TRUE(leer.zuordnung->spalten.empty());
    EXPECT_EQ(leer.zuordnung->zeilen.size(), 3);
}

TEST(Zuordnung, FehlerMitZeileUndGrund)
{
    struct Fall {
        QByteArray datei;
        int zeile;
        ZuordnungsFehlerArt art;
    };
    const QByteArray langeZeile(positions::kZuordnungZeileMax + 1, 'x');
    const Fall faelle[] = {
        {"", 0, ZuordnungsFehlerArt::Leer},
        {"T\r\nk==C\r\n" + langeZeile + "\r\n", 3, ZuordnungsFehlerArt::ZeileZuLang},
        {"T\r\n" + langeZeile, 2, ZuordnungsFehlerArt::ZeileZuLang},
        {QByteArray("T\r\nk==C\0D\r\n", 10), 2, ZuordnungsFehlerArt::Steuerzeichen},
        {"T\nk==C\n\x1a", 3, ZuordnungsFehlerArt::Steuerzeichen},
        {QByteArray(positions::kZuordnungBytesMax + 1, '='), 0, ZuordnungsFehlerArt::ZuGross},
    };
    for (const Fall& f : faelle) {
        const auto r = ZuordnungLesen(f.datei);
        EXPECT_FALSE(r.zuordnung) << f.datei.left(20).toStdString();
        EXPECT_EQ(r.fehler.zeile, f.zeile) << f.datei.left(20).toStdString();
        EXPECT_EQ(r.fehler.art, f.art) << f.datei.left(20).toStdString();
    }
    // Right at the limit, and a tab, are still text.
    const QByteArray grenze = "T\t1\r\n" + QByteArray(positions::kZuordnungZeileMax, 'x');
    const auto r = ZuordnungLesen(grenze);
    ASSERT_TRUE(r.zuordnung);
    EXPECT_EQ(r.zuordnung->tabelle, U("T\t1"));
}

TEST(Zuordnung, NurBuchstaben)
{
    struct Fall {
        const char* a;
        const char* b;
        bool gleich;
    };
    // NurBuchstaben keeps only letters and digits, lowercased. "DN 50" and "DN 5" therefore
    // differ, while ß stays ß and accented letters keep their accent.
    const Fall faelle[] = {
        {"PN 16", "PN 40", false},
        {"pn-16", "PN 16", true},
        {"PN16", "P.N. 1 6", true},
        {"Gußeisen", "GUßEISEN", true},
        {"Messing", "Méssing", false}, // accents are letters of their own
        {"Kükenhahn", "Kukenhahn", false},
        {"1.0619", "10619", true},
        {"DN 50", "DN 5", false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(NurBuchstaben(U(f.a)) == NurBuchstaben(U(f.b)), f.gleich) << f.a << " / " << f.b;

    const struct {
        const char* text;
        const char* normal;
    } formen[] = {
        {"PN 16", "pn16"},
        {" Ö-Ventil (ÄÜ) ", "öventiläü"},
        {"- / ( ) _ %", ""},
        {"", ""},
    };
    for (const auto& f : formen)
        EXPECT_EQ(NurBuchstaben(U(f.text)), U(f.normal)) << f.text;
}

} // namespace
