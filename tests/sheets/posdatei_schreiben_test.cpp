// The position writer: file order per state, numbers, failures, and every
// fixture read and written again byte for byte.
#include "posdatei_support.h"

#include "positions/enefile.h"
#include "positions/posformat.h"

#include <QComboBox>
#include <QCryptographicHash>

using namespace posdateitest;

namespace {

// (section, key) of every line of a written text, in order.
QStringList schluessel(const QString& text, const QString& nurSektion = {})
{
    // Splits at CRLF and drops empty lines. A line starting with '[' sets the current section and
    // is listed as '[name]' only when no filter is given. Any other line gives the text before its
    // '=', for every section or only the filtered one.
    QStringList out;
    QString sektion;
    for (const QString& zeile : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        if (zeile.startsWith(u'[')) {
            // Drops the first and last character, the brackets: '[pipe]' gives 'pipe'.
            sektion = zeile.mid(1, zeile.size() - 2);
            if (nurSektion.isEmpty())
                out << u'[' + sektion + u']';
            continue;
        }
        if (nurSektion.isEmpty() || sektion == nurSektion)
            out << zeile.left(zeile.indexOf(u'='));
    }
    return out;
}

// With keyWeise set, each stem runs through cases 1 to 3 before the next: {rho, pv} gives rho_1
// rho_2 rho_3 pv_1 pv_2 pv_3. Otherwise the list goes case by case: {kv, w} gives kv_1 w_1 kv_2
// w_2 kv_3 w_3.
QStringList faelle(std::initializer_list<const char*> staemme, bool keyWeise = false)
{
    QStringList out;
    if (keyWeise) {
        for (const char* s : staemme)
            for (int c = 1; c <= 3; ++c)
                out << QStringLiteral("%1_%2").arg(QLatin1String(s)).arg(c);
    } else {
        for (int c = 1; c <= 3; ++c)
            for (const char* s : staemme)
                out << QStringLiteral("%1_%2").arg(QLatin1String(s)).arg(c);
    }
    return out;
}

class Schreiben : public PosDateiTest {
protected:
    QString schreibe(int zustand, const QString& standard)
    {
        // State, standard and the Frei catalogue are set before writing, because the keys written
        // depend on them.
        form->Satz().Zustand = zustand;
        form->Satz().Rechenstandard = standard;
        form->Satz().Katalog = QStringLiteral("Frei");
        // A valve is built only if none exists yet, so a valve set up earlier is kept.
        if (!form->Satz().Ventil)
            BaueVentil(form->Satz());
        positions::TEneFile ini(tmp.filePath(QStringLiteral("nie.pos")));
        positions::PositionSchreiben(form->Satz(), ini, false);
        // The text comes from the TEneFile's Inhalt(), so the written keys can be checked without
        // loading them again.
        return ini.Inhalt();
    }
};

TEST_F(Schreiben, SectionsAndStateDependentKeysPerState)
{
    // The section order expected for every state.
    const QStringList sektionen{"[program]", "[preferences]", "[header]", "[process]", "[medium]", "[flashing]",
                                "[valve_1]", "[valve_2]", "[pipe]", "[actuator]", "[results_1]", "[results_2]",
                                "[results_3]", "[results_4]", "[p_header]", "[p_borders]", "[limits]",
                                "[sdp_printout]"};
    struct Fall {
        int zustand;
        QStringList medium; // after the four unit keys, before meddadbact
        const char* faktor;
    };
    const Fall faelleTabelle[] = {
        {0, faelle({"rho", "pv", "pc", "ny"}, true), "kc"},
        {1, faelle({"rho", "gamma", "ny"}, true), "xt"},
        {2, faelle({"rho", "gamma", "z", "ny"}, true), "xt"},
        {-1, faelle({"rho"}, true), "xt"},
    };
    for (const Fall& f : faelleTabelle) {
        SCOPED_TRACE(f.zustand);
        const QString text = schreibe(f.zustand, QStringLiteral("KORDAN"));
        QStringList gefunden;
        // Only the first occurrence of each header is kept, in order, so a repeated section does
        // not change the list.
        for (const QString& k : schluessel(text))
            if (k.startsWith(u'[') && !gefunden.contains(k))
                gefunden << k;
        QStringList erwartet = sektionen;
        // State -1 writes no results_3.
        if (f.zustand == -1)
            erwartet.removeAll(QStringLiteral("[results_3]"));
        EXPECT_EQ(gefunden, erwartet);
        // The medium keys: the four unit keys, then each state-dependent stem for cases 1 to 3,
        // then meddadbact for each case.
        EXPECT_EQ(schluessel(text, "medium"),
                  QStringList({"rho_ui", "pv_ui", "pc_ui", "ny_ui"}) + f.medium + faelle({"meddadbact"}));
        // results_2 is written case by case. Only state 0 writes kc where the other states write
        // xt.
        EXPECT_EQ(schluessel(text, "results_2"), faelle({"reltrav", "x", "fl", f.faktor, "fd"}));
        EXPECT_EQ(schluessel(text, "process"),
                  QStringList({"q_ui", "p1_ui", "p2_ui", "t1_ui"}) + faelle({"q", "p1", "p2", "t1"}));
        // The first three keys of results_1 are skipped. The next 15 are 5 stems times 3 cases.
        EXPECT_EQ(schluessel(text, "results_1").mid(3, 15), faelle({"kv", "dnreq", "w", "spl", "flow"}));
        // 3 × 14 + 60 + 39 = 141 keys in sdp_printout, for every state.
        EXPECT_EQ(schluessel(text, "sdp_printout").size(), 3 * 14 + 60 + 39);
        frisch();
    }
}

TEST_F(Schreiben, Results3KeysByStateAndStandard)
{
    struct Fall {
        int zustand;
        const char* standard;
        QStringList keys;
    };
    // State -1 writes no results_3 keys. For state 0 the standard chooses between four, two and
    // one stem.
    const Fall tabelle[] = {
        {0, "KORDAN", faelle({"zy", "f1", "f2", "dlf"})}, {0, "VDMA 89", faelle({"zy", "f1", "f2", "dlf"})},
        {0, "VDMA 79", faelle({"zy", "dlf"})},           {0, "DIN IEC", faelle({"zy"})},
        {1, "KORDAN", faelle({"g1", "g2"})},             {2, "VDMA 89", faelle({"g1", "g2"})},
        {2, "VDMA 79", faelle({"dlg"})},                 {2, "DIN IEC", faelle({"dlg"})},
        {1, "DIN IEC", faelle({"dlg"})},                 {-1, "KORDAN", {}},
    };
    for (const Fall& f : tabelle) {
        SCOPED_TRACE(std::string(f.standard) + " " + std::to_string(f.zustand));
        EXPECT_EQ(schluessel(schreibe(f.zustand, QLatin1String(f.standard)), "results_3"), f.keys);
        frisch();
    }
}

TEST_F(Schreiben, NumbersTakeTheDecimalSignGridTextsStayAsShown)
{
    // Numbers are written with a comma as the decimal sign for the rest of this test.
    fields::DecimalSeparatorScope komma(u',');
    form->Satz().Katalog = QStringLiteral("Frei");
    BaueVentil(form->Satz()); // first: building sets defaults
    form->Satz().Sicherheitsfaktor = 1.2;
    form->Satz().xd2[1] = 0.5;
    form->Satz().RandOben = 0.00001;
    editors::Dateiwerte(*form).reibung = {1.23456e6, 0, 0};
    // The cell text '12.5' keeps its point in the file: cell texts go out as shown and are not
    // formatted again.
    editors::SetzeZelle(form->prodagrid, 1, 1, QStringLiteral("12.5"));
    editors::SetzeZelle(form->antdagrid, 1, 5, QStringLiteral("1400-60-1"));
    const QString text = schreibe(0, QStringLiteral("DIN IEC"));
    // 1.2 gives '1,2'. 0.00001 is written in exponent form as 1E-05, and 1.23456e6 as 1,23456E+06.
    for (const char* zeile : {"safety_f=1,2\r\n", "xd2_1=0,5\r\n", "top=1E-05\r\n", "f1=1,23456E+06\r\n",
                              "q_1=12.5\r\n", "diapha=1400,60-1\r\n"})
        EXPECT_TRUE(text.contains(QLatin1String(zeile))) << zeile;
}

TEST_F(Schreiben, FailureInTheValveStepLeavesTheOldFileAndTheMark)
{
    // alt.pos holds 'alt' before the save and must still hold it after the failure.
    const QString pfad = datei(QStringLiteral("alt.pos"), "alt");
    form->Satz().Katalog = QStringLiteral("Frei");
    // A valve whose own part of the save fails.
    struct WerfendesVentil : valves::TKompatibel {
        using TKompatibel::TKompatibel;
        // Throws in the valve's own step, so the save fails partway through.
        void SpeichernSelbst() override { throw std::runtime_error("field object failed"); }
    };
    form->Satz().Ventilbauart = Bauart();
    auto* ventil = new WerfendesVentil(form->Satz());
    form->Satz().Ventil.reset(ventil);
    ventil->Erstellen();
    // Marked unsaved, so the test can see that a failed save does not set the mark.
    form->Satz().setgespeichert(false);
    const QString meldung = positions::PositionDateiSpeichern(form->Satz(), pfad);
    // The returned message carries the exception's text.
    EXPECT_TRUE(meldung.contains(QLatin1String("field object failed")));
    EXPECT_EQ(lies(pfad), QByteArray("alt"));
    EXPECT_FALSE(form->Satz().Gespeichert);
    // Without a file before: none after.
    const QString neuPfad = tmp.filePath(QStringLiteral("neu.pos"));
    EXPECT_FALSE(positions::PositionDateiSpeichern(form->Satz(), neuPfad).isEmpty());
    // With no earlier file, the failed save leaves no file behind.
    EXPECT_FALSE(QFile::exists(neuPfad));
}

TEST_F(Schreiben, ExportOnlyAfterTheCommitAndOnlyForPosFiles)
{
    // A static, so the captureless hook can count without capturing anything.
    static int exporte;
    exporte = 0;
    const auto vorher = positions::ExporteNachSpeichern();
    positions::ExporteNachSpeichern() = {[](positions::Position& f) {
        // Checked at the moment the hook runs, so an export run before the save is committed fails
        // here.
        EXPECT_TRUE(f.Gespeichert);
        ++exporte;
    }};
    form->Satz().setgespeichert(false);
    EXPECT_EQ(positions::PositionDateiSpeichern(form->Satz(), tmp.filePath(QStringLiteral("a.pos"))), QString());
    EXPECT_TRUE(form->Satz().Gespeichert);
    // The .vor save succeeds but runs no export, so exporte stays 1.
    EXPECT_EQ(positions::PositionDateiSpeichern(form->Satz(), tmp.filePath(QStringLiteral("a.vor"))), QString());
    EXPECT_EQ(exporte, 1);
    // A project row (an INI object without a file): marked saved, no export.
    form->Satz().setgespeichert(false);
    platform::IniFile zeile;
    // Writing into an IniFile row marks the position saved but runs no export.
    positions::PositionSchreiben(form->Satz(), zeile, true);
    EXPECT_TRUE(form->Satz().Gespeichert);
    EXPECT_EQ(exporte, 1);
    // The hooks in place before the test are put back.
    positions::ExporteNachSpeichern() = vorher;
}

TEST_F(Schreiben, TextsOutsideTheCodePageAreNamed)
{
    // Characters outside the file's code page are written as '?', and each such field is named as
    // section\key in the warning. The save itself still succeeds.
    form->Satz().Kunde = QStringLiteral("Łódź €");
    form->Satz().PosNr = QStringLiteral("Ω-1");
    QString warnung;
    const QString pfad = tmp.filePath(QStringLiteral("w.pos"));
    EXPECT_EQ(positions::PositionDateiSpeichern(form->Satz(), pfad, &warnung), QString());
    EXPECT_TRUE(warnung.contains(QLatin1String("header\\item_no")));
    EXPECT_TRUE(warnung.contains(QLatin1String("p_header\\customer")));
    EXPECT_TRUE(lies(pfad).contains("customer=?\xf3" "d? \x80\r\n"));
}

TEST_F(Schreiben, EveryFixtureReadAndWrittenAgainIsByteIdentical)
{
    struct Fall {
        const char* name;
        char16_t zeichen;
    };
    for (const Fall& f : {Fall{"wasser_din_iec.pos", u'.'}, Fall{"erdgas_us_komma.pos", u','},
                          Fall{"dampf_kordan_schwester.pos", u'.'}}) {
        SCOPED_TRACE(f.name);
        // Each fixture is read and written with the decimal sign it was saved with.
        fields::DecimalSeparatorScope zeichen{QChar(f.zeichen)};
        const QByteArray vorher = lies(fixture(f.name));
        const auto ergebnis = positions::PositionDateiLaden(form->Satz(), fixture(f.name));
        ASSERT_TRUE(ergebnis.geladen) << ergebnis.meldung.toStdString();
        EXPECT_FALSE(form->Satz().Lauf.WirdGeladen);
        EXPECT_TRUE(form->Satz().Gespeichert);
        const QString ziel = tmp.filePath(QLatin1String(f.name));
        ASSERT_EQ(positions::PositionDateiSpeichern(form->Satz(), ziel), QString());
        const QByteArray nachher = lies(ziel);
        EXPECT_EQ(lies(fixture(f.name)), vorher); // the read left the file alone
        // Only the first differing line is reported, counted from 1, so one message shows where
        // the bytes part.
        if (nachher != vorher) {
            const auto a = vorher.split('\n'), b = nachher.split('\n');
            for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
                if (a.value(i) != b.value(i)) {
                    ADD_FAILURE() << "line " << i + 1 << ": expected [" << a.value(i).toStdString() << "] got ["
                                  << b.value(i).toStdString() << "]";
                    break;
                }
        }
        frisch();
    }
}

// A window that held one position and reads another saves exactly what a
// fresh window saves of the second: nothing of the first stays behind.
TEST_F(Schreiben, AReusedWindowSavesWhatAFreshOneSaves)
{
    const char* namen[] = {"wasser_din_iec.pos", "erdgas_us_komma.pos", "dampf_kordan_schwester.pos"};
    auto speichere = [&](const QString& ziel) {
        EXPECT_EQ(positions::PositionDateiSpeichern(form->Satz(), ziel), QString());
        return lies(ziel);
    };
    for (const char* a : namen)
        for (const char* b : namen) {
            // a and b point into the same array, so equal pointers mean the same name.
            if (a == b)
                continue;
            SCOPED_TRACE(std::string(a) + " then " + b);
            frisch();
            // b alone in a fresh window gives the bytes to match.
            ASSERT_TRUE(positions::PositionDateiLaden(form->Satz(), fixture(b)).geladen);
            const QByteArray frischGespeichert = speichere(tmp.filePath(QStringLiteral("frisch.pos")));
            frisch();
            ASSERT_TRUE(positions::PositionDateiLaden(form->Satz(), fixture(a)).geladen);
            // b is read over a, and its save must match the fresh one byte for byte.
            ASSERT_TRUE(positions::PositionDateiLaden(form->Satz(), fixture(b)).geladen);
            const QByteArray wieder = speichere(tmp.filePath(QStringLiteral("wieder.pos")));
            if (wieder != frischGespeichert) {
                const auto x = frischGespeichert.split('\n'), y = wieder.split('\n');
                for (qsizetype i = 0; i < std::max(x.size(), y.size()); ++i)
                    if (x.value(i) != y.value(i)) {
                        ADD_FAILURE() << "line " << i + 1 << ": fresh [" << x.value(i).toStdString()
                                      << "] reused [" << y.value(i).toStdString() << "]";
                        break;
                    }
            }
        }
}

// What a file opens as saves the same bytes when saved, opened and saved
// again: the fixtures (the other writer's file too, which the first save
// changes by design), values with a line break of their own, which the
// writer can only write as a blank, and texts longer than their field.
TEST_F(Schreiben, FirstSaveResavesByteIdentical)
{
    struct Fall {
        const char* was;
        QByteArray datei;
        const char* zeile = nullptr; // a line of the first save
    };
    const QByteArray kopf = "[program]\r\nfileformat_version=3.5\r\n";
    const Fall faelle[] = {
        {"wasser_din_iec.pos", lies(fixture("wasser_din_iec.pos"))},
        {"erdgas_us_komma.pos", lies(fixture("erdgas_us_komma.pos"))},
        {"dampf_kordan_schwester.pos", lies(fixture("dampf_kordan_schwester.pos"))},
        {"peer_gemischt.pos", lies(fixture("peer_gemischt.pos"))},
        {"CR before a value", kopf + "[header]\r\nitem_no=\rA\r\ntag_no=B\r\r\n",
         "\r\nitem_no=A\r\ntag_no=B\r\n"},
        {"CR inside texts and cells", kopf + "[header]\r\nstate_index=0\r\nmedium=Was\rser\r\n[process]\r\nq_1=\r12\r\n"
                                             "[valve_1]\r\nseries=S\r1\r\n[p_header]\r\ncustomer= X\r \r\n",
         "\r\ncustomer=X\r\n"},
        {"CR in the sibling text", kopf + "[limits]\r\nmaxsdp=85\r\n\r\n[Pellomar]\r\nDRUX_Version=2\rx\r\n"},
        {"texts cut to their field's length before a blank",
         kopf + "[preferences]\r\ndatabase=KORDAN Frei ab d\r\ncalc_std=VDMA 89 abcdef x\r\n"
                "[p_header]\r\ncustomer=Stadtwerke Ost-West Nordkreis Sued\r\n",
         "\r\ncustomer=Stadtwerke Ost-West Nordkreis\r\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const QString quelle = datei(QStringLiteral("quelle.pos"), f.datei);
        QByteArray gespeichert[2];
        for (int i = 0; i < 2; ++i) {
            // Round 0 loads the source and saves 1.pos. Round 1 loads 1.pos and saves 2.pos, and
            // the two saves must match.
            const auto ergebnis = positions::PositionDateiLaden(form->Satz(), i == 0 ? quelle : tmp.filePath("1.pos"));
            ASSERT_TRUE(ergebnis.geladen) << ergebnis.meldung.toStdString();
            const QString ziel = tmp.filePath(QString::number(i + 1) + QStringLiteral(".pos"));
            ASSERT_EQ(positions::PositionDateiSpeichern(form->Satz(), ziel), QString());
            gespeichert[i] = lies(ziel);
            frisch();
        }
        if (f.zeile) {
            // Shows how the first save wrote the input: for example, the CR before 'A' is gone,
            // and the customer text is cut at the blank before its field's end.
            EXPECT_TRUE(gespeichert[0].contains(f.zeile)) << gespeichert[0].toStdString();
        }
        if (gespeichert[1] != gespeichert[0]) {
            const auto a = gespeichert[0].split('\n'), b = gespeichert[1].split('\n');
            for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
                if (a.value(i) != b.value(i)) {
                    ADD_FAILURE() << "line " << i + 1 << ": first save [" << a.value(i).toStdString()
                                  << "], second [" << b.value(i).toStdString() << "]";
                    break;
                }
        }
    }
}

} // namespace
