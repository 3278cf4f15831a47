// Position files of the older INI format 2.5: what the writer refuses and
// converts, what the reader converts back, the round trip of our own files,
// and the window's Save As that offers the format.
#include "posdatei_support.h"

#include "editors/dienste.h"
#include "fields/codelisten.h"
#include "positions/enefile.h"
#include "positions/posformat.h"
#include "valves/rechenzellen.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRegularExpression>

#include <functional>
#include <memory>

using namespace posdateitest;

namespace {

QByteArray mitCrlf(QByteArray text)
{
    return text.replace("\n", "\r\n");
}

QByteArray hash(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// "key=value" lines of one section of a written file, in order.
QStringList sektion(const QByteArray& datei, const char* name)
{
    QStringList out;
    bool drin = false;
    for (const QByteArray& zeile : datei.split('\n')) {
        const QByteArray z = zeile.trimmed();
        if (z.startsWith('['))
            drin = z == QByteArray("[") + name + "]";
        else if (drin && !z.isEmpty())
            out << QString::fromLatin1(z);
    }
    return out;
}

class Pos25 : public PosDateiTest {
protected:
    // A liquid position under "DIN IEC" with a little in every section.
    void fuellen(Fenster& f)
    {
        f.Satz().Katalog = QStringLiteral("Frei");
        f.Satz().Rechenstandard = QStringLiteral("DIN IEC");
        f.Satz().Mediumname = QStringLiteral("Wasser");
        f.Satz().PosNr = QStringLiteral("25");
        f.Satz().Zustand = 0;
        f.Satz().ZustandIndex = 0;
        if (!f.Satz().Ventil)
            BaueVentil(f.Satz());
        const char* prozess[] = {"100", "10", "4", "80"};
        for (int r = 1; r <= 4; ++r)
            f.Satz().Tab(positions::Tabelle::Prozess).SetzeZelle(1, r, QLatin1String(prozess[r - 1]));
        f.Satz().Tab(positions::Tabelle::Medium).SetzeZelle(1, 1, QStringLiteral("971.8"));
        f.Satz().Tab(positions::Tabelle::Antrieb).SetzeZelle(1, 0, QStringLiteral("87"));
        f.Satz().Tab(positions::Tabelle::Ergebnis1).SetzeZelle(1, 0, QStringLiteral("12.5"));
        f.Satz().Zellen().KvErf[1] = 12.5;
    }
    positions::SpeicherErgebnis schreibe25(Fenster& f, const QString& pfad)
    {
        return positions::PositionDateiSpeichern(f.Satz(), pfad, positions::Leser::Pos25);
    }
};

// A position whose pressure unit has no place in the older numbering is
// refused before anything is written: the file keeps its bytes (and a new
// one is not made), the saved mark stays, the message is the refusal's.
TEST_F(Pos25, RefusedWriteLeavesTheFileAndTheSavedMark)
{
    struct Fall {
        const char* was;
        std::function<void(Fenster&)> setze;
    };
    const Fall faelle[] = {
        {"inlet in bar(g)", [](Fenster& f) { f.Satz().p1_ui = 1; }},
        {"inlet as a drop", [](Fenster& f) { f.Satz().p1_ui = 4; }},
        {"outlet in psi(g)", [](Fenster& f) { f.Satz().p2_ui = 3; }},
        {"vapour pressure in bar(g)", [](Fenster& f) { f.Satz().pv_ui = 1; }},
        {"critical pressure unit 5", [](Fenster& f) { f.Satz().pc_ui = 5; }},
        {"actuator supply max in bar(g)", [](Fenster& f) { f.Satz().p1max_ui = 1; }},
        {"actuator supply min as a drop", [](Fenster& f) { f.Satz().p2min_ui = 4; }},
    };
    const QByteArray alt = "[program]\r\nfileformat_version=3.5\r\n";
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        frisch();
        fuellen(*form);
        fall.setze(*form);
        form->Satz().Gespeichert = false;
        const QString pfad = datei(QStringLiteral("alt.pos"), alt);
        const auto ergebnis = schreibe25(*form, pfad);
        EXPECT_TRUE(ergebnis.verweigert);
        EXPECT_FALSE(ergebnis.geschrieben);
        EXPECT_EQ(ergebnis.meldung, QStringLiteral("M572 M573 M574 M575 M576 M577 M578 "));
        EXPECT_EQ(hash(lies(pfad)), hash(alt));
        EXPECT_FALSE(form->Satz().Gespeichert);
        const QString neu = tmp.filePath(QStringLiteral("neu.pos"));
        EXPECT_TRUE(schreibe25(*form, neu).verweigert);
        EXPECT_FALSE(QFileInfo::exists(neu));
    }
}

// The six pressure units in the older numbering, each key once; the other
// differences of the format's head.
TEST_F(Pos25, WriterStoresPressureUnitsInTheOlderNumbering)
{
    fuellen(*form);
    form->Satz().p1_ui = 2;     // psi(a) -> 1
    form->Satz().p2_ui = 4;     // the drop -> 2
    form->Satz().pv_ui = 0;
    form->Satz().pc_ui = 2;
    form->Satz().p1max_ui = 2;  // -> 1
    form->Satz().p2min_ui = 0;
    form->Satz().AufgerufenVon = QStringLiteral("aucoplan");
    form->Satz().Gespeichert = false;
    const QString pfad = tmp.filePath(QStringLiteral("w.pos"));
    const auto ergebnis = schreibe25(*form, pfad);
    ASSERT_TRUE(ergebnis.geschrieben) << ergebnis.meldung.toStdString();
    EXPECT_TRUE(form->Satz().Gespeichert);
    EXPECT_EQ(form->Satz().Dateiversion, "3.5"); // the writer leaves the version alone
    const QByteArray text = lies(pfad);
    const QStringList program = sektion(text, "program");
    EXPECT_TRUE(program.contains("fileformat_version=2.5"));
    EXPECT_FALSE(program.join(' ').contains("called_by"));
    EXPECT_TRUE(sektion(text, "process").contains("p1_ui=1"));
    EXPECT_TRUE(sektion(text, "process").contains("p2_ui=2"));
    EXPECT_TRUE(sektion(text, "medium").contains("pv_ui=0"));
    EXPECT_TRUE(sektion(text, "medium").contains("pc_ui=1"));
    const QStringList antrieb = sektion(text, "actuator");
    EXPECT_EQ(antrieb.filter(QRegularExpression("^p1max_ui=")), QStringList{"p1max_ui=1"});
    EXPECT_EQ(antrieb.filter(QRegularExpression("^p2min_ui=")), QStringList{"p2min_ui=0"});
    // The record keeps its own units.
    EXPECT_EQ(form->Satz().p1max_ui, 2);
    EXPECT_EQ(form->Satz().p2_ui, 4);

    // Read back as a file of this program: the current positions again,
    // and the position goes on in format 3.5.
    frisch();
    const auto gelesen = positions::PositionDateiLaden(form->Satz(), pfad);
    ASSERT_TRUE(gelesen.geladen) << gelesen.meldung.toStdString();
    EXPECT_EQ(form->Satz().p1_ui, 2);
    EXPECT_EQ(form->Satz().p2_ui, 4);
    EXPECT_EQ(form->Satz().pc_ui, 2);
    EXPECT_EQ(form->Satz().p1max_ui, 2);
    EXPECT_EQ(form->Satz().Dateiversion, "3.5");
    EXPECT_TRUE(form->Satz().Gespeichert);
}

// Hand-made files: the reading side's fix-ups.
TEST_F(Pos25, ReaderEdgeCasesAndMends)
{
    using Pruefung = std::function<void(Fenster&)>;
    struct Fall {
        const char* was;
        QByteArray datei;
        Pruefung pruefe;
    };
    const QByteArray v25 = "[program]\nfileformat_version=2.5\n";
    const Fall faelle[] = {
        {"version 3.05 keeps index 1", "[program]\nfileformat_version=2.5\nprogram_version=3.05\n[process]\np1_ui=1\n",
         [](Fenster& f) { EXPECT_EQ(f.Satz().p1_ui, 1); }},
        {"version 4.70 makes 1 into 2", "[program]\nfileformat_version=2.5\nprogram_version=4.70\n[process]\np1_ui=1\n",
         [](Fenster& f) { EXPECT_EQ(f.Satz().p1_ui, 2); }},
        {"another version text", "[program]\nfileformat_version=2.5\nprogram_version=3.0\n[process]\np1_ui=1\n",
         [](Fenster& f) { EXPECT_EQ(f.Satz().p1_ui, 2); }},
        {"no program version, the drop", v25 + "[process]\np2_ui=2\n[medium]\npv_ui=1\npc_ui=2\n",
         [](Fenster& f) {
             EXPECT_EQ(f.Satz().p2_ui, 4);
             EXPECT_EQ(f.Satz().pv_ui, 2);
             EXPECT_EQ(f.Satz().pc_ui, 4);
         }},
        {"3 stays 3", "[program]\nfileformat_version=2.5\nprogram_version=4.70\n[process]\np1_ui=3\n",
         [](Fenster& f) { EXPECT_EQ(f.Satz().p1_ui, 3); }},
        {"actuator units", v25 + "[actuator]\np1max_ui=1\np2min_ui=2\nt1max_ui=1\n",
         [](Fenster& f) {
             EXPECT_EQ(f.Satz().p1max_ui, 2);
             EXPECT_EQ(f.Satz().p2min_ui, 4);
             EXPECT_EQ(f.Satz().t1max_ui, 1); // not a pressure
         }},
        {"only the older version key", "[program]\nversion=2.5\n[process]\np1_ui=1\n",
         [](Fenster& f) {
             EXPECT_EQ(f.Satz().p1_ui, 2);
             EXPECT_EQ(f.Satz().Dateiversion, "3.5");
         }},
        {"Kv from a Cv text", v25 + "[results_1]\nkv_ui=1\nkv_1=11.56\n",
         [](Fenster& f) { EXPECT_NEAR(f.Satz().Zellen().KvErf[1], 11.56 / 1.1560693641618498, 1e-12); }},
        {"results zeroed before they are read", v25 + "[header]\nstate_index=0\n",
         [](Fenster& f) {
             EXPECT_EQ(f.Satz().Zellen().FaktorXtKc[1], 0); // set before reading, no cell in the file
             EXPECT_EQ(f.Satz().Zellen().SchallDelta[2], 0);
         }},
        {"travel marker keeps the value", v25 + "[results_2]\nreltrav_1=->0\nreltrav_2=1 : 1.5\n",
         [](Fenster& f) {
             EXPECT_EQ(positions::Zelle(f.Satz().Tab(positions::Tabelle::Ergebnis2), 1, 0), "->0");
             EXPECT_EQ(f.Satz().Zellen().HubRel[1], 0.5);
             EXPECT_EQ(f.Satz().Zellen().HubRel[2], 0.5);
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        frisch();
        form->Satz().Zellen().FaktorXtKc.fill(0.7);
        form->Satz().Zellen().SchallDelta.fill(3);
        form->Satz().Zellen().HubRel.fill(0.5);
        form->Satz().Dateiversion = QStringLiteral("?");
        const QString pfad = datei(QStringLiteral("r.pos"), mitCrlf(fall.datei));
        const auto ergebnis = positions::PositionDateiLaden(form->Satz(), pfad);
        ASSERT_TRUE(ergebnis.geladen) << ergebnis.meldung.toStdString();
        EXPECT_FALSE(ergebnis.versionOhneLeser);
        EXPECT_FALSE(form->Satz().Lauf.WirdGeladen);
        EXPECT_EQ(form->Satz().Dateiversion, "3.5");
        fall.pruefe(*form);
    }

    // Format 3.5 keeps what a file does not say, and its units as they are.
    frisch();
    form->Satz().Zellen().FaktorXtKc.fill(0.7);
    ASSERT_TRUE(positions::PositionDateiLaden(form->Satz(), datei(QStringLiteral("r.pos"),
                                                        mitCrlf("[program]\nfileformat_version=3.5\n[process]\np1_ui=1\n")))
                    .geladen);
    EXPECT_EQ(form->Satz().p1_ui, 1);
    EXPECT_EQ(form->Satz().Zellen().FaktorXtKc[1], 0.7);
}

// The position being read goes on in format 3.5, not whichever position is
// active at the time (another window, or none).
TEST_F(Pos25, VersionAfterReadingIsTheReadPositions)
{
    Fenster* aktiv = neu();
    aktiv->Satz().Dateiversion = QStringLiteral("2.5");
    form->Satz().Dateiversion = QStringLiteral("?");
    const QString pfad = datei(QStringLiteral("r.pos"), mitCrlf("[program]\nfileformat_version=2.5\n[process]\np1_ui=2\n"));
    const auto ergebnis = positions::PositionDateiLaden(form->Satz(), pfad);
    ASSERT_TRUE(ergebnis.geladen) << ergebnis.meldung.toStdString();
    EXPECT_EQ(form->Satz().Dateiversion, "3.5");
    EXPECT_EQ(aktiv->Satz().Dateiversion, "2.5");
    fields::SetzeAktivePosition(&form->Satz());
    delete aktiv;
}

// Air given as a gas with a kinematic viscosity: the viscosity goes from
// normal to operating density once per case that has both values.
TEST_F(Pos25, AirViscosityIsConvertedOnlyInKinematicUnits)
{
    const QByteArray kopf = "[program]\nfileformat_version=2.5\n[header]\nmedium=Luft\nstate_index=2\n"
                            "[process]\nq_ui=0\np1_ui=0\np2_ui=0\nt1_ui=0\n"
                            "q_1=500\np1_1=6\np2_1=4\nt1_1=20\nq_2=500\np1_2=6\np2_2=4\nt1_2=20\n"
                            "q_3=500\np1_3=6\np2_3=4\nt1_3=20\n";
    struct Fall {
        const char* was;
        const char* nyUi;
        bool umgerechnet;
    };
    for (const Fall& fall : {Fall{"mm2/s", "0", true}, Fall{"mPas", "1", false}}) {
        SCOPED_TRACE(fall.was);
        frisch();
        const QByteArray medium = QByteArray("[medium]\nrho_ui=0\nny_ui=") + fall.nyUi
                                  + "\nrho_1=1.293\nrho_2=0\nrho_3=1.293\nny_1=13.3\nny_2=13.3\nny_3=0\n";
        const auto ergebnis = positions::PositionDateiLaden(form->Satz(), datei(QStringLiteral("l.pos"), mitCrlf(kopf + medium)));
        ASSERT_TRUE(ergebnis.geladen) << ergebnis.meldung.toStdString();
        ASSERT_EQ(form->Satz().Zustand, 2);
        EXPECT_EQ(form->Satz().ny[1] != 13.3, fall.umgerechnet) << form->Satz().ny[1];
        if (fall.umgerechnet) {
            // 13.3 / (6 bar * 273 / 1.013 / 293.15 K), worked by hand.
            EXPECT_NEAR(form->Satz().ny[1], 2.4112213888888885, 1e-12);
            EXPECT_EQ(editors::Zelle(form->meddagrid, 1, 4), "2.41122");
        }
        EXPECT_EQ(form->Satz().ny[2], 13.3); // no density
        EXPECT_EQ(form->Satz().ny[3], 0);    // no viscosity
    }
}

// Our own 2.5 files read and written again in format 2.5 give the same
// bytes; the fixture was made by this writer.
TEST_F(Pos25, OwnFilesRoundTripByteIdentical)
{
    for (const char* name : {"format25_wasser.pos", "format25_hand.pos"}) {
        SCOPED_TRACE(name);
        frisch();
        const QByteArray vorher = lies(fixture(name));
        const auto ergebnis = positions::PositionDateiLaden(form->Satz(), fixture(name));
        ASSERT_TRUE(ergebnis.geladen) << ergebnis.meldung.toStdString();
        EXPECT_EQ(form->Satz().Dateiversion, "3.5");
        if (std::string(name) == "format25_hand.pos") {
            // Written by version 3.05: its units are current positions.
            EXPECT_EQ(form->Satz().p1_ui, 2);
            EXPECT_EQ(form->Satz().p1max_ui, 2);
            EXPECT_EQ(form->Satz().MessNr, "PIC 305");
        }
        const QString ziel = tmp.filePath(QLatin1String(name));
        ASSERT_TRUE(schreibe25(*form, ziel).geschrieben);
        if (std::string(name) == "format25_wasser.pos") {
            EXPECT_EQ(lies(ziel), vorher);
        }
        // Whatever the source, a second round gives the first one's bytes.
        frisch();
        ASSERT_TRUE(positions::PositionDateiLaden(form->Satz(), ziel).geladen);
        const QString nochmal = tmp.filePath(QStringLiteral("n.pos"));
        ASSERT_TRUE(schreibe25(*form, nochmal).geschrieben);
        EXPECT_EQ(lies(nochmal), lies(ziel));
    }
}

// Save As offers format 2.5 as filter 2: the file is written in it, the
// window keeps its version; a refusal is shown with its help and writes
// nothing. Save writes the format the position was read in.
TEST_F(Pos25, SaveAsOffersTheOlderFormat)
{
    fuellen(*form);
    form->setfilename(tmp.filePath(QStringLiteral("a.pos")));
    form->Satz().Unbenannt = false;
    QList<int> angeboten;
    const QString ziel = tmp.filePath(QStringLiteral("b"));
    auto dialogVorher = editors::SetzeSpeicherDialog([&](const editors::SpeicherAnfrage& a) {
        angeboten = a.indizes;
        return std::optional<editors::SpeicherAntwort>(editors::SpeicherAntwort{ziel, 2});
    });
    form->Satz().Gespeichert = false;
    EXPECT_TRUE(form->SpeichernUnter());
    EXPECT_EQ(angeboten, (QList<int>{1, 2, 3, 4}));
    const QString pos = ziel + QStringLiteral(".pos");
    EXPECT_TRUE(sektion(lies(pos), "program").contains("fileformat_version=2.5"));
    EXPECT_EQ(form->Satz().Dateiname, pos);
    EXPECT_EQ(form->Satz().Dateiversion, "3.5");
    EXPECT_TRUE(form->Satz().Gespeichert);

    // Refused: the box with its help, the file as it was, still unsaved.
    form->Satz().p1_ui = 1;
    form->Satz().Gespeichert = false;
    const QByteArray vorher = lies(pos);
    platform::ScriptedAnswerer boxen({platform::ModalResult::Yes}, platform::ModalResult::OK); // replace it
    EXPECT_FALSE(form->SpeichernUnter());
    EXPECT_EQ(hash(lies(pos)), hash(vorher));
    EXPECT_FALSE(form->Satz().Gespeichert);
    ASSERT_EQ(boxen.count(), 2);
    EXPECT_EQ(boxen.requests()[1].helpContext, 15030);
    EXPECT_EQ(boxen.requests()[1].kind, platform::MsgKind::Error);
    EXPECT_EQ(boxen.requests()[1].buttons, unsigned(platform::mbOK | platform::mbHelp));

    // Save in the version the position has: 2.5 refuses the same way, 3.5
    // writes.
    form->Satz().Dateiversion = QStringLiteral("2.5");
    EXPECT_FALSE(form->NSpeichern());
    EXPECT_EQ(hash(lies(pos)), hash(vorher));
    form->Satz().p1_ui = 0;
    EXPECT_TRUE(form->NSpeichern());
    EXPECT_TRUE(sektion(lies(pos), "program").contains("fileformat_version=2.5"));
    form->Satz().Dateiversion = QStringLiteral("3.5");
    form->Satz().p1_ui = 1;
    EXPECT_TRUE(form->NSpeichern());
    EXPECT_TRUE(sektion(lies(pos), "program").contains("fileformat_version=3.5"));
    editors::SetzeSpeicherDialog(dialogVorher);
}

// Save of a position read from the legacy line text asks which format to
// write, for the valve kinds that text can hold; others are not saved.
TEST_F(Pos25, LegacyPositionAsksBeforeSaving)
{
    const fields::TCodelisten vorher = fields::Codelisten;
    fields::TCodelisten listen;
    listen.Namen = {QString(), QString(), QString(), QStringLiteral("BAUFV")};
    listen.Anzahl.assign(4, 0);
    listen.Texte.assign(4, QStringList());
    listen.Kennungen.assign(4, QStringList());
    listen.Protokoll.assign(4, QStringList());
    listen.Kennungen[3] = QStringList{"durchgang", "eck", "dreiwege", "druckregler", "mengenregler", "hlk",
                                      "kompakt", "mikro", "segmentkugel", "klappe"};
    listen.Texte[3] = QStringList{"Durchgangsventil", "Eckventil", "Dreiwegeventil", "Druckregler", "Mengenregler",
                                  "HLK", "Kompakt", "Mikroventil", "Segmentkugel", "Klappe"};
    listen.Anzahl[3] = int(listen.Texte[3].size());
    fields::Codelisten = listen;

    struct Fall {
        const char* was;
        int art;
        platform::ModalResult antwort;
        const char* beginn; // of the file afterwards
        const char* version; // of the position afterwards
        int hilfe;           // of the box
    };
    const Fall faelle[] = {
        {"angle valve, Yes: format 2.5", 1, platform::ModalResult::Yes, "[program]\r\nfileformat_version=2.5", "2.5",
         15010},
        {"angle valve, No: the line text", 1, platform::ModalResult::No, "", "2.0-2.4", 15010},
        {"angle valve, cancelled", 1, platform::ModalResult::Cancel, "alt", "2.0-2.4", 15010},
        {"butterfly valve: not saved", 9, platform::ModalResult::OK, "alt", "2.0-2.4", 15015},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        frisch();
        fuellen(*form);
        form->Satz().BauformIndex = fall.art;
        form->Satz().Dateiversion = QStringLiteral("2.0-2.4");
        const QString pfad = datei(QStringLiteral("alt.pos"), "alt");
        form->setfilename(pfad);
        form->Satz().Unbenannt = false;
        form->Satz().Gespeichert = false;
        platform::ScriptedAnswerer boxen({fall.antwort});
        const bool gespeichert = form->NSpeichern();
        ASSERT_EQ(boxen.count(), 1);
        EXPECT_EQ(boxen.requests()[0].helpContext, fall.hilfe);
        if (fall.hilfe == 15010)
            EXPECT_EQ(boxen.requests()[0].text, "M413 M414 M415  2.0-2.4 M416 M417 M418 ");
        else
            EXPECT_EQ(boxen.requests()[0].text, "M483 KlappeM484 M485 M486 ");
        EXPECT_EQ(form->Satz().Dateiversion, fall.version);
        const QByteArray danach = lies(pfad);
        if (*fall.beginn)
            EXPECT_TRUE(danach.startsWith(fall.beginn)) << danach.left(40).toStdString();
        else
            EXPECT_FALSE(danach.startsWith("[") || danach == "alt") << danach.left(40).toStdString();
        EXPECT_EQ(gespeichert, danach != "alt");
        EXPECT_EQ(form->Satz().Gespeichert, gespeichert);
    }
    fields::Codelisten = vorher;
}

// A 2.5 write always ends as a save: into a file it runs the exports once
// the file is written, into an INI object without a file (a project row)
// it only marks the position saved; a refused one does neither.
int exporte = 0;
void zaehleExport(positions::Position&)
{
    ++exporte;
}

TEST_F(Pos25, WriteEndsAsASaveWithExportsOnlyForFiles)
{
    const std::vector<positions::ExportFunktion> vorher = positions::ExporteNachSpeichern();
    positions::ExporteNachSpeichern() = {zaehleExport};
    fuellen(*form);
    struct Fall {
        const char* was;
        int p1;
        bool datei;
        bool gespeichert;
        int exporte;
    };
    for (const Fall& fall : {Fall{"file", 0, true, true, 1}, Fall{"row", 0, false, true, 0},
                             Fall{"refused file", 1, true, false, 0}, Fall{"refused row", 1, false, false, 0}}) {
        SCOPED_TRACE(fall.was);
        exporte = 0;
        form->Satz().p1_ui = fall.p1;
        form->Satz().Gespeichert = false;
        form->setfilename(tmp.filePath(QStringLiteral("e.pos")));
        const QString pfad = tmp.filePath(QStringLiteral("e.pos"));
        QFile::remove(pfad);
        std::unique_ptr<platform::IniFile> ini;
        if (fall.datei)
            ini = std::make_unique<positions::TEneFile>(pfad);
        else
            ini = std::make_unique<platform::IniFile>();
        const bool geschrieben = positions::PositionSchreiben(form->Satz(), *ini, false, positions::Leser::Pos25);
        EXPECT_EQ(geschrieben, fall.gespeichert);
        EXPECT_EQ(form->Satz().Gespeichert, fall.gespeichert);
        EXPECT_EQ(exporte, fall.exporte);
        EXPECT_EQ(QFileInfo::exists(pfad), fall.datei && fall.gespeichert);
        if (!fall.datei) {
            EXPECT_EQ(ini->ReadSections().isEmpty(), !fall.gespeichert);
        }
    }
    positions::ExporteNachSpeichern() = vorher;
}

} // namespace
