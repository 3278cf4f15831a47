// The position reader: the edge cases of the format and the mends, the
// version dispatch and the refusals, each through a file on disk.
#include "posdatei_support.h"

#include "positions/posformat.h"
#include "fields/felder.h"
#include "fields/optionen.h"
#include "platform/dialogs.h"
#include "valves/checks.h"
#include "valves/rechenzellen.h"

#include <QCoreApplication>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace posdateitest;

namespace {

// Replaces each LF with CRLF in the copy taken by value, so the cases can be written with plain \n
// and still reach the reader with the CRLF line ends the files use. Text that already holds CRLF
// would come out as CR CR LF, so only LF-only text goes in.
QByteArray crlf(QByteArray text)
{
    return text.replace("\n", "\r\n");
}

class Lesen : public PosDateiTest {
protected:
    // Writes the bytes through datei under t.pos and loads them. Every load must clear the loading
    // flag and leave the file's bytes exactly as given, so both checks are made here. The result
    // goes back for each case's own checks.
    positions::LadeErgebnis lade(const QByteArray& inhalt)
    {
        const QString pfad = datei(QStringLiteral("t.pos"), inhalt);
        const auto ergebnis = positions::PositionDateiLaden(form->Satz(), pfad);
        EXPECT_FALSE(form->Satz().Lauf.WirdGeladen);
        EXPECT_EQ(lies(pfad), inhalt);
        return ergebnis;
    }
};

TEST_F(Lesen, EdgeCasesAndMends)
{
    using Pruefung = std::function<void(Fenster&)>;
    struct Fall {
        const char* was;
        const char* bauart;
        QByteArray datei;
        Pruefung pruefe;
    };
    // Every case starts from this program section naming format 3.5 and appends its own sections
    // to it.
    const QByteArray kopf = "[program]\nfileformat_version=3.5\n";
    const Fall faelle[] = {
        {"program section only", "STD", kopf,
         [](Fenster& f) {
             // With no unit keys in the file, no unit selector is set, so the six of them sum to
             // 0.
             EXPECT_EQ(f.Satz().q_ui + f.Satz().p1_ui + f.Satz().rho_ui + f.Satz().kv_ui + f.Satz().dn_ui + f.Satz().maxw_ui, 0);
             // Sample cells of cases 1 to 3: with no process or result sections, none of them is
             // filled.
             EXPECT_EQ(f.Satz().q[1] + f.Satz().p1[2] + f.Satz().rho[3] + f.Satz().Zellen().KvErf[1], 0);
             EXPECT_EQ(f.Satz().RandOben, 1.2); // a cut-off file: as a new position
             EXPECT_EQ(f.Satz().Sicherheitsfaktor, 0);
             EXPECT_FALSE(f.Satz().VentilErgebnisseAktuell());
             EXPECT_FALSE(f.Satz().Gespeichert); // the sections every writer writes are missing
             EXPECT_EQ(f.Satz().SchwesterStatus, 0);
         }},
        {"sound level '<70', travel markers", "STD",
         kopf + "[results_1]\nspl_1=<70\n[results_2]\nreltrav_1=0.5\nreltrav_2=->0\nreltrav_3=1 : 4\n",
         [](Fenster& f) {
             // The '<' in front is dropped and the number after it kept: '<70' gives 70.
             EXPECT_EQ(f.Satz().Zellen().FallSchallpegel[1], 70);
             EXPECT_EQ(f.Satz().Zellen().HubRel[1], 0.5);
             // '->0' and '1 : 4' are not read as numbers, so the 0.33 put in before the load
             // stays. The plain 0.5 of reltrav_1 replaces it.
             EXPECT_EQ(f.Satz().Zellen().HubRel[2], 0.33); // kept
             EXPECT_EQ(f.Satz().Zellen().HubRel[3], 0.33);
         }},
        {"Kv from its text in Cv", "STD", kopf + "[results_1]\nkv_ui=1\nkv_1=11.56\nkv_2=11.56\nkv_2_v=3\n",
         [](Fenster& f) {
             // kv_ui=1 marks the text as Cv, so 11.56 is turned into Kv: 11.56 × 0.865 = 9.9994.
             // For case 2 the kv_2_v value of 3 is taken instead of its converted text.
             EXPECT_NEAR(f.Satz().Zellen().KvErf[1], 9.9994, 1e-4);
             EXPECT_EQ(f.Satz().Zellen().KvErf[2], 3);
         }},
        {"Kv from its text in Kv", "STD", kopf + "[results_1]\nkv_ui=0\nkv_1=11,56\n",
         [](Fenster& f) { EXPECT_EQ(f.Satz().Zellen().KvErf[1], 11.56); }},
        {"pipe rows", "STD",
         kopf + "[pipe]\ncr_ui=1\nisolation=mit\ntype=ANSI\ndn1=DN 50\ndn2=DN 65\ncr=1.5\nrhor=7850\ndi=37,2\ns=2.6\n"
                "isolation_v=2\ntype_v=1\nschedule=80S\ndn1_v=50\n",
         [](Fenster& f) {
             const valves::Rechenzellen& z = f.Satz().Zellen();
             EXPECT_EQ(z.RohrCr, 1.5);
             EXPECT_EQ(z.RohrRhoWand, 7850);
             // di=37,2 is read with its comma as 37.2, while cr and s use a point: both decimal
             // signs are accepted in the same section.
             EXPECT_EQ(z.RohrDi, 37.2);
             EXPECT_EQ(z.RohrWs, 2.6);
             EXPECT_EQ(f.Satz().cr_ui, 1);
             // isolation and type come from their _v index keys (2 and 1), not from the texts
             // 'mit' and 'ANSI'.
             EXPECT_EQ(f.Satz().Isolierung, 2);
             EXPECT_EQ(f.Satz().Rohrtyp, 1);
             // Column 1, row 3 of the pipe grid shows dn2's text as it stood in the file.
             EXPECT_EQ(editors::Zelle(f.rohrdagrid, 1, 3), "DN 65");
             EXPECT_EQ(editors::Dateiwerte(f).schedule, "80S");
             EXPECT_EQ(editors::Dateiwerte(f).dn1_v, "50");
             // dn1_v was in the file and is kept as is. dn2_v was not, so it falls back to dn2's
             // text.
             EXPECT_EQ(editors::Dateiwerte(f).dn2_v, "DN 65"); // DIN: the text as read
         }},
        {"ANSI values to DIN", "STD",
         kopf + "[valve_1]\ndn_ui=1\npn_ui=1\nkvs_ui=1\ndn=2.5\npn=400\nkvs=11.56\n[pipe]\ndn1_ui=1\ndn1=3\ndn2_ui=1\ndn2=4\n"
                "dn2_v=100\n",
         [](Fenster& f) {
             const positions::Dateiwerte& w = editors::Dateiwerte(f);
             // dn_ui=1 marks inches: 2.5 × 25.4 = 63.5. dn1=3 gives 76.2 the same way.
             EXPECT_EQ(w.dn_v, "63.5");
             // pn=400 matches no class, so only the factor applies: 400 / 6 = 66.6667.
             EXPECT_EQ(w.pn_v, "66.6667"); // no such class: the factor
             // kvs is converted like a Cv text: 11.56 × 0.865 = 9.9994.
             EXPECT_EQ(w.kvs_v, "9.9994");
             EXPECT_EQ(w.dn1_v, "76.2");
             // dn2_v came from the file, so dn2=4 is not converted over it.
             EXPECT_EQ(w.dn2_v, "100"); // already filled
         }},
        {"lwi61_3 for case 3's 63 Hz band only", "STD",
         kopf + "[sdp_printout]\nlwi63_3=0\nlwi61_3=77.5\nlwa61_3=66\nlwi61_1=12\nregimet_2=4\nw13_3=2,5\n",
         [](Fenster& f) {
             const positions::Dateiwerte& w = editors::Dateiwerte(f);
             // lwi61_1 carries 12, yet lwi[1][0] stays 0: the key is taken for case 3 only.
             EXPECT_EQ(w.lwi[1][2], 77.5);
             EXPECT_EQ(w.lwa[1][2], 66);
             EXPECT_EQ(w.lwi[1][0], 0);
             // regimet_2 lands at schall[1], with case 2 counted from 0.
             EXPECT_EQ(w.schall[1][positions::kRegimetIndex], 4);
             // w13_3 lands at w[12][2], with key and case both counted from 0. Its comma is read
             // as the decimal sign.
             EXPECT_EQ(w.w[12][2], 2.5);
         }},
        {"empty sibling markers give status 0", "STD",
         kopf + "[preferences_additional]\nmaxw=\n[Pellomar]\nDRUX_Version=\n",
         [](Fenster& f) {
             // The sections are present but their values are empty, which marks no sibling data:
             // the status is 0. The raw text from [preferences_additional] on is still kept.
             EXPECT_EQ(f.Satz().SchwesterStatus, 0);
             EXPECT_TRUE(f.Satz().SchwesterRohtext.startsWith(QLatin1String("[preferences_additional]")));
         }},
        {"sibling header in other letter case", "STD",
         kopf + "[limits]\nmaxw=2\nnote=[Pellomar]\n[pellomar]\ndrux_version=2\n",
         [](Fenster& f) {
             // The real header matches in lower case. A copy of the header standing inside a value
             // in [limits] does not count. The raw sibling text starts at the real header and
             // keeps its CRLF lines.
             EXPECT_EQ(f.Satz().SchwesterStatus, 1);
             EXPECT_EQ(f.Satz().SchwesterRohtext, "[pellomar]\r\ndrux_version=2\r\n");
         }},
        {"units of the pipe design's pressure rows", "ROHF",
         kopf + "[preferences]\ndatabase=Frei\n[valve_1]\nmindp_ui=2\ndpr_ui=3\nsor_act=0\n",
         [](Fenster& f) {
             // For ROHF the pipe design's pressure rows take their units from mindp_ui and dpr_ui,
             // here 2 and 3. sor_act=0 reads as false.
             EXPECT_EQ(f.Satz().Zellen().hilfsdruck_ui, 2);
             EXPECT_EQ(f.Satz().Zellen().dpmin_ui, 3);
             EXPECT_FALSE(editors::Dateiwerte(f).sorAct);
         }},
        {"shared values from the last non-empty case", "STD",
         kopf + "[header]\nstate_index=0\n[preferences]\ncalc_std=KORDAN\n[results_2]\nkc_1=0.7\nkc_2=0.65\n"
                "[results_3]\nzy_1=0.4\nf1_1=1\nf1_2=2\nf2_1=3\ndlf_1=4\ndlf_2=5\nf1_3=\n",
         [](Fenster& f) {
             const valves::Rechenzellen& z = f.Satz().Zellen();
             // kc_2 is the last case with a value, so the shared factor is 0.65 and not 0.7.
             EXPECT_EQ(z.FaktorXtKc[1], 0.65);
             // f1_3 is empty and skipped, so f1_2's 2 is taken. f2 and dlf follow the same rule
             // and give 3 and 5.
             EXPECT_EQ(z.SchallTerm1[1], 2);
             EXPECT_EQ(z.SchallTerm2[1], 3);
             EXPECT_EQ(z.SchallDelta[1], 5);
             EXPECT_EQ(z.FaktorZy[1], 0.4);
             EXPECT_EQ(editors::Zelle(f.ergebnis3grid, 2, 3), "5"); // the fourth row is kept
         }},
        {"gas reads z", "STD", kopf + "[header]\nstate_index=2\n[medium]\nz_1=0.9\nz_3=0,8\n",
         [](Fenster& f) {
             // With state_index 2 the z keys of cases 1 and 3 are read, and z_3's comma gives 0.8.
             EXPECT_EQ(f.Satz().Zustand, 2);
             EXPECT_EQ(f.Satz().z[1], 0.9);
             EXPECT_EQ(f.Satz().z[3], 0.8);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Bauart() is read by the valve builder during the load, so it is set for each case before
        // lade.
        Bauart() = QLatin1String(f.bauart);
        // HubRel is prefilled before each load so the travel case can tell a kept value from one
        // the reader wrote.
        form->Satz().Zellen().HubRel.fill(0.33);
        const auto ergebnis = lade(crlf(f.datei));
        // A refused load prints its message with the case's trace.
        ASSERT_TRUE(ergebnis.geladen) << ergebnis.meldung.toStdString();
        f.pruefe(*form);
        // frisch() resets the window, so no case sees the previous case's values.
        frisch();
    }
}

// A regulator's valve page read back: each value stands beside its caption
// (the mode and actuator rows only for "ROHF", pw last) and the page has no
// row more. The pressure rows name their own units (mindp_ui bar, dpr_ui psi).
TEST_F(Lesen, RegulatorValvePageShowsEachValueBesideItsCaption)
{
    // The program offers the actuator kinds of the reference data; here the
    // one kind of the case, chosen as the file's actuator index chooses.
    static QString typ;
    // Before the base fills the actuator rows, each build replaces the actuator kinds with the
    // case's one kind. typ is a static local because a member of a local struct cannot use the
    // test's automatic locals.
    struct Regler : valves::TKompatibel {
        using TKompatibel::TKompatibel;
        void AntBaufC() override
        {
            Fenster().Position().AntriebsbauformCodes = {typ};
            TKompatibel::AntBaufC();
        }
    };
    // Gives each position built during a load a Regler of the current Bauart(), and calls
    // Erstellen only once the position owns it.
    bauer = [](valves::TVentilPosition& f) {
        f.Ventilbauart = Bauart();
        auto* v = new Regler(f);
        f.Ventil.reset(v);
        v->Erstellen();
    };
    // Set on the window's position so that the loads below build their valves through it.
    form->Satz().Ventilbauer = bauer;
    struct Fall {
        const char* bauart;
        const char* poo;
        const char* typ;
        // Rows from 5 on: caption, value.
        std::vector<std::pair<const char*, const char*>> zeilen;
    };
    const Fall faelle[] = {
        {"ROHM", "", "roh_volumen", {{"D32", "4"}, {"D66 [psi]", "3"}}},
        {"HLKM", "direkt", "roh_volumen", {{"D32", "4"}, {"D66 [psi]", "3"}}},
        {"ROHM", "", "roh_druck", {{"D32", "4"}}},
        // A mode kept from an earlier flow regulator adds no row.
        {"ROHM", "hilfsg", "roh_volumen", {{"D32", "4"}, {"D66 [psi]", "3"}}},
        {"R7450", "", "roh_volumen", {{"D9", "N1"}, {"D32", "4"}, {"D66 [psi]", "3"}}},
        // The mode of operation is a coded cell: it shows in the program's
        // language (the file names none).
        {"ROHF", "hilfsg", "roh_volumen",
         {{"D9", "N1"}, {"D32", "4"}, {"D64", "A35"}, {"D67", "A39"}, {"D65 [bar]", "2"}, {"D66 [psi]", "3"}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.bauart) + " " + f.poo + " " + f.typ);
        Bauart() = QLatin1String(f.bauart);
        typ = QLatin1String(f.typ);
        // mindp_ui=0 and dpr_ui=1 put bar and psi into the captions. poo_v carries the case's
        // mode, which is empty for most cases.
        const QByteArray datei = "[program]\nfileformat_version=3.5\n[preferences]\ndatabase=Frei\n[valve_1]\n"
                                 "dn_ui=0\npn_ui=0\nkvs_ui=0\nmindp_ui=0\ndpr_ui=1\npoo_v="
                                 + QByteArray(f.poo)
                                 + "\nseries=S1\ntype=T1\ndn=25\npn=16\nbodymat=W1\nnoisred=N1\nkvs=4\npoo=P1\n"
                                   "sor_act=1\nmindp=2\ndpr=3\n";
        const auto ergebnis = lade(crlf(datei));
        ASSERT_TRUE(ergebnis.geladen) << ergebnis.meldung.toStdString();
        // The first five rows are the same in every case: captions D4 to D8 with the file's
        // series, type, dn, pn and body material.
        QStringList beschriftung = {"D4", "D10", "D28", "D30", "D8"}, werte = {"S1", "T1", "25", "16", "W1"};
        for (const auto& [text, wert] : f.zeilen) {
            beschriftung << QLatin1String(text);
            werte << QLatin1String(wert);
        }
        QStringList spalte0, spalte1;
        // Every row of both columns is gathered. The comparison is then of whole columns, so a row
        // too many or too few fails as well.
        for (int r = 0; r < form->venda1grid->rowCount(); ++r) {
            spalte0 << editors::Zelle(form->venda1grid, 0, r);
            spalte1 << editors::Zelle(form->venda1grid, 1, r);
        }
        // Joined with ' | ' so that a failure prints both columns in full.
        EXPECT_EQ(spalte0.join(" | ").toStdString(), beschriftung.join(" | ").toStdString());
        EXPECT_EQ(spalte1.join(" | ").toStdString(), werte.join(" | ").toStdString());
        frisch();
    }
}

TEST_F(Lesen, PeerFileWithBlanksCaseAndLfOnly)
{
    const auto ergebnis = positions::PositionDateiLaden(form->Satz(), fixture("peer_gemischt.pos"));
    ASSERT_TRUE(ergebnis.geladen) << ergebnis.meldung.toStdString();
    // The file mixes blanks, letter case and LF-only line ends, yet its version and values come
    // through.
    EXPECT_EQ(form->Satz().Dateiversion, "3.5");
    EXPECT_EQ(form->Satz().PosNr, "40");
    EXPECT_EQ(form->Satz().q[1], 5000); // the first of two equal keys
    EXPECT_EQ(form->Satz().t1[1], 20);
    EXPECT_EQ(form->Satz().Sicherheitsfaktor, 1.3);
    EXPECT_EQ(form->Satz().Rechenstandard, "VDMA 79");
    EXPECT_EQ(form->Satz().pv[1], 0.0234);
    EXPECT_EQ(form->Satz().z[1], 0); // not a gas
    EXPECT_NEAR(form->Satz().Zellen().KvErf[1], 9.9994, 1e-4);
    EXPECT_EQ(form->Satz().Zellen().FallSchallpegel[1], 70);
    EXPECT_EQ(form->Satz().Zellen().SchallDelta[1], 4.5);
    EXPECT_EQ(editors::Dateiwerte(*form).lwi[1][2], 77.5);
    EXPECT_EQ(editors::Dateiwerte(*form).w[12][2], 2.5);
    EXPECT_EQ(editors::Dateiwerte(*form).pn_v, "66.6667");
    // A whole file loads with its valve results counted as current.
    EXPECT_TRUE(form->Satz().VentilErgebnisseAktuell());
}

TEST_F(Lesen, SiblingStateMinusOneReadsBackAsNone)
{
    // On save, -1 becomes empty marker keys, which the byte check below shows. On reading, empty
    // markers give status 0.
    form->Satz().SchwesterStatus = -1;
    const QString pfad = tmp.filePath(QStringLiteral("s.pos"));
    // The save returns an empty string on success and a message otherwise.
    ASSERT_EQ(positions::PositionDateiSpeichern(form->Satz(), pfad), QString());
    const QByteArray bytes = lies(pfad);
    EXPECT_TRUE(bytes.contains("[preferences_additional]\r\nmaxw=\r\n[Pellomar]\r\nDRUX_Version=\r\n[results_4]"));
    frisch();
    ASSERT_TRUE(positions::PositionDateiLaden(form->Satz(), pfad).geladen);
    EXPECT_EQ(form->Satz().SchwesterStatus, 0);
}

TEST_F(Lesen, DispatchByVersionAndRefusals)
{
    // unbekannt is the message for a version that has no reader. ladefehler is the general
    // refusal, which ends with the file's path.
    const QString unbekannt = QStringLiteral("M579 M580 M581 M582 ");
    const QString ladefehler = QStringLiteral("M86 M87 ") + tmp.filePath(QStringLiteral("t.pos"));
    struct Fall {
        QByteArray datei;
        bool geladen;
        bool aucoplan;
        bool versionOhneLeser = false;
    };
    const Fall faelle[] = {
        {"[program]\nfileformat_version=3.5\n", true, false},
        {"[program]\nversion=2.5\nprogram_version=3.06\n", true, false},
        {"[program]\nfileformat_version=3.6\nprogram_version=3.06\n", true, false},
        {"[program]\nfileformat_version=3.6\ncalled_by=aucoplan\n", false, true, true},
        {"[program]\nversion=2.5\naucoplan=1\n", true, true},          // format 2.5
        {"[header]\nitem_no=7\n", false, false},                      // no version: the legacy text
        {"\x00\xff garbage", false, false},
        {"", false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei.toStdString());
        const auto ergebnis = lade(crlf(f.datei));
        EXPECT_EQ(ergebnis.geladen, f.geladen);
        EXPECT_EQ(ergebnis.aucoplan, f.aucoplan);
        EXPECT_EQ(ergebnis.versionOhneLeser, f.versionOhneLeser);
        // A refused load must leave the position empty, so PosNr stays blank.
        if (!f.geladen) {
            EXPECT_EQ(ergebnis.meldung, f.versionOhneLeser ? unbekannt : ladefehler);
            EXPECT_TRUE(form->Satz().PosNr.isEmpty()); // nothing was read
        }
        frisch();
    }

    // Missing and oversize files: a message, no read.
    auto ergebnis = positions::PositionDateiLaden(form->Satz(), tmp.filePath(QStringLiteral("fehlt.pos")));
    // A path with no file behind it gives a message and still clears the loading flag.
    EXPECT_FALSE(ergebnis.geladen);
    EXPECT_FALSE(ergebnis.meldung.isEmpty());
    EXPECT_FALSE(form->Satz().Lauf.WirdGeladen);
    const QString gross = tmp.filePath(QStringLiteral("gross.pos"));
    {
        QFile f(gross);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[program]\r\nfileformat_version=3.5\r\n");
        // resize pads past the valid header to one byte over kMaxDateigroesse. The refusal must
        // therefore come from the size alone, and versionOhneLeser stays false.
        ASSERT_TRUE(f.resize(positions::kMaxDateigroesse + 1));
    }
    ergebnis = positions::PositionDateiLaden(form->Satz(), gross);
    EXPECT_FALSE(ergebnis.geladen);
    EXPECT_FALSE(ergebnis.versionOhneLeser);
    EXPECT_TRUE(ergebnis.meldung.contains(QLatin1String("16 MiB")));
    EXPECT_FALSE(form->Satz().Lauf.WirdGeladen);
}

// A file cut off loads unsaved, with a warning that names every section the
// program writes that it lacks and the section the cut went through; what
// it lacks starts as in a new position (sound level limit, margins), and a
// save gives a whole file again. Whole files (the other writer's among
// them, which leaves out sections of its own) load saved and without a
// word, and so does a file of the older format this reader reads.
TEST_F(Lesen, CutOffFileLoadsUnsavedNamingTheMissingSections)
{
    const QByteArray ganz = lies(fixture("wasser_din_iec.pos"));
    // bis gives the file up to, not including, the named section's header.
    auto bis = [&](const char* abschnitt) { return ganz.left(ganz.indexOf(QByteArray("[") + abschnitt + "]")); };
    // Two lines into the second results section, and inside a key of the
    // last section's last line.
    const qsizetype r2 = ganz.indexOf("[results_2]");
    // The first \r\n after r2 ends the header line, and the next one ends the first key line; +2
    // keeps that CRLF. The cut therefore holds the header and one key line.
    const QByteArray inResults2 = ganz.left(ganz.indexOf("\r\n", ganz.indexOf("\r\n", r2) + 2) + 2);
    // Searching back from size-3 skips the final CRLF and finds the one before the last line. +4
    // keeps that CRLF plus two characters of the last line's key.
    const QByteArray inLetzterZeile = ganz.left(ganz.lastIndexOf("\r\n", ganz.size() - 3) + 4);
    struct Fall {
        const char* was;
        QByteArray datei;
        QStringList fehlend;
        const char* abgebrochen;
    };
    const Fall faelle[] = {
        {"cut inside the second results section", inResults2,
         {"results_3", "results_4", "p_header", "p_borders", "limits", "sdp_printout"}, "results_2"},
        {"cut inside the last line", inLetzterZeile, {}, "sdp_printout"},
        {"cut before the noise printout", bis("sdp_printout"), {"sdp_printout"}, ""},
        {"cut after the noise printout's head", bis("sdp_printout") + "[sdp_printout]\r\n", {"sdp_printout"}, ""},
        {"program section only",
         "[program]\r\nfileformat_version=3.5\r\n",
         {"preferences", "header", "process", "medium", "flashing", "pipe", "actuator", "results_1", "results_2",
          "results_3", "results_4", "p_header", "p_borders", "limits", "sdp_printout"},
         "program"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // The cut texts are already in CRLF and are loaded as they are.
        const auto ergebnis = lade(f.datei);
        ASSERT_TRUE(ergebnis.geladen) << ergebnis.meldung.toStdString();
        // The missing sections are listed in the order the program writes them.
        EXPECT_EQ(ergebnis.fehlendeAbschnitte, f.fehlend);
        // A cut exactly before a header names no cut section. So does a header with no key line
        // under it, which still counts the section as missing.
        EXPECT_EQ(ergebnis.abgebrochenerAbschnitt, QLatin1String(f.abgebrochen));
        EXPECT_FALSE(form->Satz().Gespeichert);
        EXPECT_TRUE(ergebnis.warnung.contains(tmp.filePath(QStringLiteral("t.pos"))));
        // With no missing section the join is empty, and every warning contains that. The check on
        // the cut section then carries the case.
        EXPECT_TRUE(ergebnis.warnung.contains(f.fehlend.join(QStringLiteral(", ")))) << ergebnis.warnung.toStdString();
        EXPECT_TRUE(ergebnis.warnung.contains(QLatin1String(f.abgebrochen))) << ergebnis.warnung.toStdString();
        // Sections the file lacks start as in a new position: a sound pressure limit of 85, and
        // margins of 1.2 and 2.0.
        if (f.fehlend.contains(QStringLiteral("limits"))) {
            EXPECT_EQ(form->Satz().MaxSchalldruckpegel, 85);
            EXPECT_GT(form->Satz().MaxAustrittsgeschwindigkeit, 0);
        }
        if (f.fehlend.contains(QStringLiteral("p_borders"))) {
            EXPECT_EQ(form->Satz().RandOben, 1.2);
            EXPECT_EQ(form->Satz().RandLinks, 2.0);
        }
        // Saved and read again: whole, with the same values.
        const QString wieder = tmp.filePath(QStringLiteral("wieder.pos"));
        ASSERT_TRUE(positions::PositionDateiSpeichern(form->Satz(), wieder).isEmpty());
        // Taken before frisch(), so the second load can be compared with what the first one held.
        const double schall = form->Satz().MaxSchalldruckpegel, oben = form->Satz().RandOben;
        frisch();
        const auto zweites = positions::PositionDateiLaden(form->Satz(), wieder);
        ASSERT_TRUE(zweites.geladen);
        // The save wrote every section, so the second load finds nothing to warn about.
        EXPECT_TRUE(zweites.warnung.isEmpty()) << zweites.warnung.toStdString();
        EXPECT_EQ(form->Satz().MaxSchalldruckpegel, schall);
        EXPECT_EQ(form->Satz().RandOben, oben);
        frisch();
    }

    for (const char* name : {"wasser_din_iec.pos", "erdgas_us_komma.pos", "dampf_kordan_schwester.pos",
                             "peer_gemischt.pos"}) {
        SCOPED_TRACE(name);
        const auto ergebnis = positions::PositionDateiLaden(form->Satz(), fixture(name));
        ASSERT_TRUE(ergebnis.geladen) << ergebnis.meldung.toStdString();
        // Whole files, including the other writer's, report no missing or cut section and load as
        // saved.
        EXPECT_TRUE(ergebnis.fehlendeAbschnitte.isEmpty()) << ergebnis.fehlendeAbschnitte.join(' ').toStdString();
        EXPECT_TRUE(ergebnis.abgebrochenerAbschnitt.isEmpty());
        EXPECT_TRUE(ergebnis.warnung.isEmpty());
        EXPECT_TRUE(form->Satz().Gespeichert);
        frisch();
    }
    // A whole file that only lacks its last line break.
    ASSERT_TRUE(lade(ganz.left(ganz.size() - 2)).warnung.isEmpty());
    frisch();
    // A 2.5-format file lacks the newer sections, yet it loads saved and silent.
    const auto aelter = lade(crlf("[program]\nversion=2.5\nprogram_version=3.06\n"));
    ASSERT_TRUE(aelter.geladen);
    EXPECT_TRUE(aelter.warnung.isEmpty());
    EXPECT_TRUE(form->Satz().Gespeichert);
}

// Factors a file shows beside current results are what their run showed,
// not entries: sizing the read position again does not ask about them.
// Beside stale results they may have been typed since, and still count.
TEST_F(Lesen, FactorsBesideCurrentResultsAreNoEntries)
{
    // The old mode is kept here and put back at the end of the test.
    const int modus = fields::Optionen().Kategoriemodus[2];
    fields::Optionen().Kategoriemodus[2] = 1; // ask
    const std::pair<const char*, int> faelle[] = {{"wasser_din_iec.pos", 0}, {"dampf_kordan_schwester.pos", 1}};
    // fragen is how many questions GleicheVentilfaktorenAb must ask: none for the first file, one
    // for the second.
    for (const auto& [name, fragen] : faelle) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(positions::PositionDateiLaden(form->Satz(), fixture(name)).geladen);
        valves::Rechenzellen& z = form->Satz().Zellen();
        // The next run calculates other factors.
        for (int c = 1; c <= 3; ++c)
            z.FallFL[c] = z.FallXT[c] = z.FallFd[c] = 0.5;
        // Answers Yes to each dialog shown while it exists and counts them.
        platform::ScriptedAnswerer antworten({platform::ModalResult::Yes});
        int antwort = 0;
        valves::GleicheVentilfaktorenAb(z, antwort);
        // count() gives the number of dialogs actually shown.
        EXPECT_EQ(antworten.count(), fragen);
        frisch();
    }
    fields::Optionen().Kategoriemodus[2] = modus;
}

} // namespace

namespace {

// The marker of a position that carries the sibling program's data is shown
// beside the page buttons, never over one of them.
TEST_F(Lesen, TheSiblingMarkerStandsClearOfThePageButtons)
{
    form->resize(1000, 700);
    // The panels get real geometry only once the window is shown at a fixed size and exposed.
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    const auto ergebnis = positions::PositionDateiLaden(form->Satz(), fixture("dampf_kordan_schwester.pos"));
    ASSERT_TRUE(ergebnis.geladen);
    ASSERT_TRUE(form->DomDRUXPanel->isVisible());
    // Lets the marker panel, made visible by the load, be laid out before it is measured.
    QCoreApplication::processEvents();
    const QWidget* rahmen = form->PanelAlles;
    // The marker and the buttons are mapped into PanelAlles so that all the rectangles share one
    // origin.
    const QRect marke(form->DomDRUXPanel->mapTo(rahmen, QPoint(0, 0)), form->DomDRUXPanel->size());
    for (const editors::TSeitenKnopf* k :
         {form->kopfdp, form->prozessdp, form->mediumsdp, form->ventd1l, form->ventd2l, form->rohrdl, form->antdal,
          form->ergebnis1l, form->ergebnis2l, form->ergebnis3l, form->ergebnis4l}) {
        SCOPED_TRACE(k->objectName().toStdString());
        const QRect knopf(k->mapTo(rahmen, QPoint(0, 0)), k->size());
        EXPECT_FALSE(marke.intersects(knopf));
    }
    // An empty marker would intersect nothing and pass the loop, so it must have width.
    EXPECT_GT(marke.width(), 0);
}

} // namespace
