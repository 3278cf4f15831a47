// Completing a chosen grid valve on its record: nominal size and Kvs from
// their lists, body material and rating by the built ratings, friction
// defaults, the regulators' own steps, the linear characteristic of a small
// Kvs, and the grid valve's selection step that ends in the pipe data.
#include "valves/komplettierung.h"

#include "auswahl_fixture.h"

#include "fields/einheiten.h"
#include "fields/felder_db.h"
#include "fields/zahltexte.h"
#include "platform/cp1252.h"
#include "positions/enefile.h"
#include "positions/posdatei.h"
#include "support/sprachtexte.h"
#include "support/testdateien.h"

#include <QFile>
#include "valves/dimensionierung.h"
#include "valves/kompatibelcodes.h"
#include "valves/uebernahme.h"
#include "valves/ventil.h"
#include "valves/ventillisten.h"

#include "support/rechenumgebung.h"

#include <optional>
#include <string>
#include <string_view>

namespace {

using platform::ModalResult;
using positions::Tabelle;

class Komplettierung : public testsupport::AuswahlTest {
public:
    // The largest required Kv of the run (case 1).
    void KvErf(double kv) { pos->Zellen().KvErf[1] = kv; }
    void Werkstoffzellen(const char* pn, const char* werkstoff)
    {
        SetzeZelle(Tabelle::Ventil1, 3, QLatin1String(pn));
        SetzeZelle(Tabelle::Ventil1, 4, QLatin1String(werkstoff));
        pos->Dateidaten.pn_v = QLatin1String(pn);
        pos->Dateidaten.bodymat_v = QLatin1String(werkstoff);
    }
};

// DN list 15, 20, 25, 32 (ANSI texts 1/2" to 1 1/4"), Kvs list 4, 6.3, 10,
// 16 (Cv texts 4.6 to 18): the smallest entry not below what is needed, else
// the need itself.
TEST_F(Komplettierung, NominalSizeAndKvsFromTheirLists)
{
    Tabellenzeilen("DNDIN1", {"15,'15'", "20,'20'", "25,'25'", "32,'32'"});
    Tabellenzeilen("DNANSI", {"15,'1/2\"'", "20,'3/4\"'", "25,'1\"'", "32,'1 1/4\"'"});
    Tabellenzeilen("KVSDIN1", {"4,'4'", "6.3,'6.3'", "10,'10'", "16,'16'"});
    Tabellenzeilen("KVSANSI", {"4,'4.6'", "6.3,'7.3'", "10,'12'", "16,'18'"});
    struct Fall {
        const char* name;
        double dnMin;
        int dnEinheit;
        double kv, faktor;
        int kvsEinheit;
        QString dnCode, dnZelle, kvsCode, kvsZelle;
    };
    const QString zoll40 = fields::FloatToDisplayText(40 * 0.03937) + u'"';
    const Fall faelle[] = {
        {"DN 21 takes 25, Kvs equal to the need", 21, 0, 10, 1.0, 0, "25", "25", "10", "10"},
        {"DN equal to an entry, Kvs with its factor", 25, 0, 10, 1.1, 0, "25", "25", "16", "16"},
        {"DN 40 beyond the list: itself, Kvs too", 40, 0, 20, 1.0, 0, "40", "40", "20",
         fields::FormatiereSignifikant(20)},
        {"ANSI and Cv texts", 21, 1, 9, 1.0, 1, "25", "1\"", "10", "12"},
        {"ANSI and Cv beyond the lists", 40, 1, 20, 1.0, 1, "40", zoll40, "20",
         fields::FormatiereSignifikant(20 * fields::KvCvFaktor)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        NeuePosition();
        pos->MinNennweite = f.dnMin;
        pos->dn_ui = f.dnEinheit;
        pos->kvs_ui = f.kvsEinheit;
        pos->Sicherheitsfaktor = f.faktor;
        KvErf(f.kv);
        valves::TakeOverSelectedValve(*pos);
        EXPECT_EQ(pos->Dateidaten.dn_v, f.dnCode);
        EXPECT_EQ(Zelle(Tabelle::Ventil1, 2), f.dnZelle);
        EXPECT_EQ(pos->Dateidaten.kvs_v, f.kvsCode);
        EXPECT_EQ(pos->Zellen().KvsText, f.kvsCode);
        EXPECT_EQ(Zelle(Tabelle::Ventil1, 6), f.kvsZelle);
        EXPECT_DOUBLE_EQ(pos->Zellen().MaxKv, f.kv);
    }
    EXPECT_EQ(boxen.count(), 0);

    // An entered size under "after a message": the same text asks nothing,
    // another asks and No takes the proposal.
    for (const char* eingegeben : {"25", "20"}) {
        SCOPED_TRACE(eingegeben);
        NeuePosition();
        pos->MinNennweite = 21;
        KvErf(10);
        pos->Dateidaten.dn_v = QLatin1String(eingegeben);
        SetzeZelle(Tabelle::Ventil1, 2, QLatin1String(eingegeben));
        pos->Uebernahmemodi[0] = 1;
        platform::ScriptedAnswerer antworten({ModalResult::No});
        valves::TakeOverSelectedValve(*pos);
        EXPECT_EQ(Zelle(Tabelle::Ventil1, 2), QStringLiteral("25"));
        const bool gleich = QLatin1String(eingegeben) == u"25";
        int fragen = 0;
        for (const auto& r : antworten.requests())
            if (r.text == QStringLiteral("M31 M32 M33 ")) {
                ++fragen;
                EXPECT_EQ(r.helpContext, 11350);
            }
        EXPECT_EQ(fragen, gleich ? 0 : 1);
    }
}

// The question on an entered Kvs names the coefficient its row shows, in
// either language: Cv in a Cv row, Kvs in a Kvs row.
TEST_F(Komplettierung, TheKvsQuestionNamesTheRowsCoefficient)
{
    Tabellenzeilen("KVSDIN1", {"4,'4'", "6.3,'6.3'", "10,'10'", "16,'16'"});
    Tabellenzeilen("KVSANSI", {"4,'4.6'", "6.3,'7.3'", "10,'12'", "16,'18'"});
    struct Fall {
        const char* datei;
        int kvsEinheit;
        const char* genannt;
        const char* nicht;
    };
    const Fall faelle[] = {
        {"Tarv2e1.spr", 0, "Keep the Kvs value entered? (No: the proposed Kvs value is taken)", "Cv"},
        {"Tarv2e1.spr", 1, "Keep the Cv value entered? (No: the proposed Cv value is taken)", "Kvs"},
        {"Tarv2de.spr", 0, "Eingegebenen Kvs-Wert", "Cv"},
        {"Tarv2de.spr", 1, "Eingegebenen Cv-Wert behalten? (Nein: der vorgeschlagene Cv-Wert", "Kvs"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.datei) + (f.kvsEinheit ? " Cv" : " Kvs"));
        NeuePosition();
        const auto sprache = testsupport::SprachtexteLaden(QLatin1String(f.datei));
        ASSERT_TRUE(sprache);
        testsupport::TextgruppenInstallieren(*sprache);
        pos->kvs_ui = f.kvsEinheit;
        KvErf(9);
        pos->Dateidaten.kvs_v = QStringLiteral("4");
        SetzeZelle(Tabelle::Ventil1, 6, f.kvsEinheit ? QStringLiteral("4.6") : QStringLiteral("4"));
        pos->Uebernahmemodi[2] = 1;
        platform::ScriptedAnswerer antworten({ModalResult::Yes});
        valves::TakeOverSelectedValve(*pos);
        QStringList fragen;
        for (const auto& r : antworten.requests())
            if (r.helpContext == 11450)
                fragen << r.text;
        ASSERT_EQ(fragen.size(), 1) << fragen.join(u'|').toStdString();
        EXPECT_TRUE(fragen[0].startsWith(QString::fromUtf8(f.genannt))) << fragen[0].toStdString();
        EXPECT_FALSE(fragen[0].contains(QLatin1String(f.nicht))) << fragen[0].toStdString();
        EXPECT_EQ(pos->Dateidaten.kvs_v, QStringLiteral("4")) << "Yes keeps the entered Kvs";
        fields::SetzeTextgruppen({});
        fields::SetzeDbTextQuellen({}, {}, {});
    }
}

// The lists are kept between take-overs: an edited list table and another
// decimal sign (the codes are numbers of the table) are still seen.
TEST_F(Komplettierung, ListsFollowAnEditedTableAndTheDecimalSign)
{
    Tabellenzeilen("DNDIN1", {"15,'15'", "20,'20'"});
    Tabellenzeilen("KVSDIN1", {"4,'4'", "6.3,'6.3'", "10,'10'"});
    const auto vorgeschlagen = [this] {
        NeuePosition();
        pos->MinNennweite = 15;
        KvErf(5);
        valves::TakeOverSelectedValve(*pos);
        return pos->Dateidaten.kvs_v + u'/' + Zelle(Tabelle::Ventil1, 6);
    };
    EXPECT_EQ(vorgeschlagen(), "6.3/6.3");
    {
        fields::DecimalSeparatorScope komma(u',');
        EXPECT_EQ(vorgeschlagen(), "6,3/6.3");
    }
    Tabellenzeilen("KVSDIN1", {"4,'4'", "8,'acht'"});
    EXPECT_EQ(vorgeschlagen(), "8/acht");
    EXPECT_EQ(boxen.count(), 0);
}

// The actuator kind's code is kept between sizings, and read again once its
// table was edited.
TEST_F(Komplettierung, TheActuatorKindsCodeFollowsAnEditedTable)
{
    EXPECT_EQ(valves::AntriebsbauartVon(QStringLiteral("pneumatisch")), u"PNEU");
    EXPECT_EQ(valves::AntriebsbauartVon(QStringLiteral("pneumatisch")), u"PNEU");
    ausfuehren(QStringLiteral("UPDATE BAUFA SET DATENBANK = 'NEU' WHERE BAUFORM = 'pneumatisch'"));
    EXPECT_EQ(valves::AntriebsbauartVon(QStringLiteral("pneumatisch")), u"NEU");
    EXPECT_EQ(boxen.count(), 0);
}

// The actuator kinds a valve kind offers come from its rows of BAUFA, in
// table order; a kind without rows offers "pneumatisch" alone, also when
// its name holds a quote. Relabelling keeps the chosen kind, anything else
// leaves none chosen.
TEST_F(Komplettierung, AValveKindOffersItsActuatorKindsOrPneumaticAlone)
{
    ausfuehren(QStringLiteral("INSERT INTO BAUFA VALUES ('hand', 'o''hara', 'PNEU')"));
    struct Fall {
        const char* bauform;
        QStringList codes;
    };
    const Fall faelle[] = {
        {"eck", {"pneumatisch", "elektrisch", "hydraulisch", "hand"}},
        {"o'hara", {"hand"}},
        {"keine", {"pneumatisch"}},
        {"o'", {"pneumatisch"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.bauform);
        pos->Gehaeuseform = QString::fromUtf8(f.bauform);
        for (const bool beschriften : {false, true}) {
            pos->AntriebsartIndex = 1;
            pos->Lauf.NurBeschriften = beschriften;
            pos->AntriebsartenLaden();
            pos->Lauf.NurBeschriften = false;
            EXPECT_EQ(pos->AntriebsbauformCodes, f.codes);
            EXPECT_EQ(pos->AntriebsartIndex, beschriften ? 1 : -1);
        }
    }
    EXPECT_EQ(boxen.count(), 0);
}

// The trial order on the built ratings, each from empty rating and material
// rows: the first material of the order 1, 2, 3, 5, 14, 15, 6, 4, ... that
// some stage admits at the operating data, at its first such stage (DIN:
// never PN 10). English drops "WN" and the blank after it; the German code
// list keeps both.
TEST_F(Komplettierung, BodyMaterialByTheTrialOrderOnTheBuiltRatings)
{
    struct Fall {
        const char* name;
        bool ansi;
        double t1, p1;
        const char *werkstoff, *pnZelle, *pnCode;
        bool deutsch = false;
    };
    const Fall faelle[] = {
        {"cold water", false, 20, 10, "EN-JL1040", "16", "16"},
        {"beyond grey iron's PN 25", false, 20, 30, "EN-JS1049", "40", "40"},
        {"above grey iron's 300 degC", false, 320, 10, "EN-JS1049", "16", "16"},
        {"above ductile iron's 350 degC", false, 380, 10, "1.0619", "16", "16"},
        {"German keeps WN", false, 380, 10, "WN 1.0619", "16", "16", true},
        {"creep range", false, 500, 10, "1.7357", "25", "25"},
        {"cryogenic", false, -50, 10, "1.4308", "16", "16"},
        {"class 125", true, 20, 10, "A126 B", "125", "10"},
        {"class 250", true, 20, 30, "A126 B", "250", "25"},
        {"above cast iron's 178 degC", true, 300, 10, "A216 WCC", "150", "20"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        NeuePosition();
        pos->pn_ui = f.ansi ? 1 : 0;
        Betriebsfall(1, f.t1, f.p1);
        // Text 1060 is code list WERKS: German writes "WN", English not.
        const QString liste1060 = f.deutsch ? QStringLiteral("\"WN 0.6025 / EN-GJL-250\",\"WN 0.7043\"")
                                            : QStringLiteral("\"0.6025 / EN-GJL-250\",\"0.7043\"");
        fields::SetzeDbTextQuellen(
            [liste1060](int n) { return n == 1060 ? liste1060 : QStringLiteral("T%1").arg(n); },
            [](int n) { return QStringLiteral("M%1 ").arg(n); }, [] { return QStringLiteral("en"); });
        valves::ChooseBodyMaterial(*pos, fields::Codelisten.Kennungen[fields::kListeWERKS]);
        EXPECT_EQ(Zelle(Tabelle::Ventil1, 4), QLatin1String(f.werkstoff));
        EXPECT_EQ(pos->Dateidaten.bodymat_v, QLatin1String(f.werkstoff));
        EXPECT_EQ(Zelle(Tabelle::Ventil1, 3), QLatin1String(f.pnZelle));
        EXPECT_EQ(pos->Dateidaten.pn_v, QLatin1String(f.pnCode));
        EXPECT_EQ(pos->Uebernahmemodi[1], 2);
    }
    EXPECT_EQ(boxen.count(), 0);
    // Only the materials offered count: without 1 and 2 the first steel.
    NeuePosition();
    Betriebsfall(1, 20, 10);
    valves::ChooseBodyMaterial(*pos, {QStringLiteral("3"), QStringLiteral("20")});
    EXPECT_EQ(Zelle(Tabelle::Ventil1, 4), QStringLiteral("1.0619"));
}

// A material the selection chose without "WN" is saved without a blank
// before it, so that the file opens and saves again byte for byte.
TEST_F(Komplettierung, ChosenBodyMaterialSavesOpensAndSavesAgainUnchanged)
{
    // A position as a file gives it, its rating and material left open.
    pos = std::make_unique<valves::TVentilPosition>();
    {
        QFile f(testsupport::Positionsfixture("wasser_din_iec.pos"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        ASSERT_TRUE(positions::PositionTextLaden(*pos, f.readAll(), f.fileName()).geladen);
    }
    Werkstoffzellen("", "");
    Betriebsfall(1, 380, 10);
    valves::ChooseBodyMaterial(*pos, fields::Codelisten.Kennungen[fields::kListeWERKS]);
    ASSERT_TRUE(Zelle(Tabelle::Ventil1, 4).endsWith(QStringLiteral("1.0619")));
    EXPECT_FALSE(Zelle(Tabelle::Ventil1, 4).startsWith(u' '));
    EXPECT_FALSE(pos->Dateidaten.bodymat_v.startsWith(u' '));
    positions::TEneFile erste(QString{});
    positions::PositionSchreiben(*pos, erste, false);
    valves::TVentilPosition wieder;
    ASSERT_TRUE(positions::PositionTextLaden(wieder, platform::toCp1252(erste.Inhalt()), QStringLiteral("p.pos")).geladen);
    EXPECT_EQ(wieder.Tab(Tabelle::Ventil1).Zelle(1, 4), Zelle(Tabelle::Ventil1, 4));
    EXPECT_EQ(wieder.Dateidaten.bodymat_v, pos->Dateidaten.bodymat_v);
    positions::TEneFile zweite(QString{});
    positions::PositionSchreiben(wieder, zweite, false);
    EXPECT_EQ(zweite.Inhalt().toStdString(), erste.Inhalt().toStdString());
}

// An entered rating and material at 20 degC and 10 bar: what "never",
// "always" and "after a message" make of it.
TEST_F(Komplettierung, EnteredRatingAndMaterialByTheirMode)
{
    struct Fall {
        const char* name;
        const char *pn, *werkstoff;
        double p1;
        int modus;
        ModalResult antwort;
        bool gefragt;
        const char *pnDanach, *werkstoffDanach;
    };
    const Fall faelle[] = {
        {"an admissible pair stays, never", "40", "EN-JS1049", 10, 0, ModalResult::OK, false, "40", "EN-JS1049"},
        {"an admissible pair stays after a message", "40", "EN-JS1049", 10, 1, ModalResult::OK, false, "40",
         "EN-JS1049"},
        {"always: the first of the order", "40", "EN-JS1049", 10, 2, ModalResult::OK, false, "16", "EN-JL1040"},
        {"an empty rating beside its material is filled, never", "", "EN-JS1049", 10, 0, ModalResult::OK, false,
         "16", "EN-JS1049"},
        {"a stage too low, never: kept", "16", "EN-JL1040", 20, 0, ModalResult::OK, false, "16", "EN-JL1040"},
        {"a stage too low, after a message, Yes keeps", "16", "EN-JL1040", 20, 1, ModalResult::Yes, true, "16",
         "EN-JL1040"},
        {"a stage too low, after a message, No takes", "16", "EN-JL1040", 20, 1, ModalResult::No, true, "25",
         "EN-JL1040"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        NeuePosition();
        Betriebsfall(1, 20, f.p1);
        Werkstoffzellen(f.pn, f.werkstoff);
        pos->Uebernahmemodi[1] = f.modus;
        platform::ScriptedAnswerer antworten({f.antwort});
        valves::ChooseBodyMaterial(*pos, fields::Codelisten.Kennungen[fields::kListeWERKS]);
        ASSERT_EQ(antworten.count(), f.gefragt ? 1 : 0);
        if (f.gefragt) {
            EXPECT_EQ(antworten.requests()[0].text, QStringLiteral("M25 M26 M27 "));
            EXPECT_EQ(antworten.requests()[0].helpContext, 11400);
        }
        EXPECT_EQ(Zelle(Tabelle::Ventil1, 3), QLatin1String(f.pnDanach));
        EXPECT_EQ(Zelle(Tabelle::Ventil1, 4), QLatin1String(f.werkstoffDanach));
    }
}

// No stage admits any material: an error at every choice (each turn of the
// selection asks again), the rows and the take-over mode as they were.
TEST_F(Komplettierung, AMaterialNoStageAdmitsIsReportedAtEveryChoice)
{
    fields::SetzeDbTextQuellen(
        [](int n) { return n == 1117 ? QStringLiteral("T1117 <%s> <%s>") : QStringLiteral("T%1").arg(n); },
        [](int n) { return QStringLiteral("M%1 ").arg(n); }, [] { return QStringLiteral("en"); });
    struct Fall {
        const char* name;
        const char *pn, *werkstoff;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"rows filled", "16", "EN-JL1040", "T1117 <EN-JL1040> <D30 16>"},
        {"rows empty", "", "", "T1143"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        NeuePosition();
        Betriebsfall(1, 20, 1000);
        Werkstoffzellen(f.pn, f.werkstoff);
        const int modus = pos->Uebernahmemodi[1];
        platform::ScriptedAnswerer antworten{{}, ModalResult::OK};
        for (int lauf = 0; lauf < 3; ++lauf)
            valves::ChooseBodyMaterial(*pos, fields::Codelisten.Kennungen[fields::kListeWERKS]);
        ASSERT_EQ(antworten.count(), 3);
        for (const auto& meldung : antworten.requests()) {
            EXPECT_EQ(meldung.text, QLatin1String(f.meldung));
            EXPECT_EQ(meldung.kind, platform::MsgKind::Error);
        }
        EXPECT_EQ(Zelle(Tabelle::Ventil1, 3), QLatin1String(f.pn));
        EXPECT_EQ(Zelle(Tabelle::Ventil1, 4), QLatin1String(f.werkstoff));
        EXPECT_EQ(pos->Uebernahmemodi[1], modus);
    }
}

TEST_F(Komplettierung, FrictionDefaultsOfPackingSeatAndBalancing)
{
    struct Fall {
        const char* name;
        int zeile; // 1 packing, 2 seat, 3 balancing
        const char* teil;
        double vorher;
        int baureihe;
        double nachher;
        const char* zelle; // "" left as it was
    };
    const int vqa = valves::kVQA, vqb = valves::kVQB;
    const Fall faelle[] = {
        {"PTFE packing on the standard series", 1, "PTFE", 0, vqa, 1.6, "t:PTFE (1.6)"},
        {"PTFE over a negative value, standard series", 1, "PTFE", -5, vqa, 1.6, "t:PTFE (1.6)"},
        {"PTFE over a negative value, high pressure", 1, "PTFE", -5, vqb, 3.2, "t:PTFE (3.2)"},
        {"graphite on the standard series", 1, "Graphit", 0, vqa, 5, "t:Graphit (5.0)"},
        {"graphite, high pressure", 1, "Graphit", 0, vqb, 10, "t:Graphit (10)"},
        {"another packing, none given", 1, "O-Ring", 0, vqb, 3.2, "t:O-Ring (3.2)"},
        {"another packing, a negative value: its magnitude", 1, "O-Ring", -5, vqa, 5, "t:O-Ring (5.0)"},
        {"a positive value stays", 1, "PTFE", 4, vqa, 4, ""},
        {"metal seat", 2, "metallisch", 0, vqa, 2, "t:metallisch (2.0)"},
        {"soft seat, short form", 2, "weichd.", 0, vqa, 0.3, "t:weichd. (0.3)"},
        {"soft seat, long form", 2, "weichdichtend", 0, vqa, 0.3, "weichdichtend (0.3)"},
        {"lapped seat, short form", 2, "eingeschl.", 0, vqa, 20, "t:eingeschl. (20)"},
        {"lapped seat, long form", 2, "eingeschliffen", 0, vqa, 20, "eingeschliffen (20)"},
        {"another seat", 2, "PTFE", 0, vqa, 0, ""},
        {"a seat load given stays", 2, "weichd.", 5, vqa, 5, ""},
        {"PTFE balancing, high pressure", 3, "PTFE", 0, vqb, 3, "t:PTFE (3.0)"},
        {"PTFE balancing, standard series", 3, "PTFE", 0, vqa, 1, "t:PTFE (1.0)"},
        {"graphite balancing over a negative value", 3, "Graphit", -1, vqb, 10, "t:Graphit (10)"},
        {"graphite balancing, standard series", 3, "Graphit", 0, vqa, 3, "t:Graphit (3.0)"},
        {"no balancing", 3, "ohne", 0, vqa, 0, ""},
        {"no balancing, a negative value", 3, "ohne", -2, vqa, 2, "t:ohne (2.0)"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        NeuePosition();
        positions::Dateiwerte& w = pos->Dateidaten;
        QString* teil[] = {nullptr, &w.packing_v, &w.sealing_v, &w.balanced_v};
        *teil[f.zeile] = QLatin1String(f.teil);
        w.reibung[std::size_t(f.zeile - 1)] = f.vorher;
        pos->Zellen().BaureiheNr = f.baureihe;
        SetzeZelle(Tabelle::Ventil2, f.zeile, QStringLiteral("as entered"));
        valves::SetzeReibwerteVorgabe(*pos);
        EXPECT_DOUBLE_EQ(w.reibung[std::size_t(f.zeile - 1)], f.nachher);
        EXPECT_EQ(Zelle(Tabelle::Ventil2, f.zeile), *f.zelle ? QLatin1String(f.zelle) : QStringLiteral("as entered"));
    }
}

TEST_F(Komplettierung, ValveKindCodeOfTheRegulators)
{
    struct Fall {
        const char *bauart, *antrieb, *kvs;
        int code;
    };
    for (const Fall& f : {Fall{"ROHF", "roh_druck", "0.063", 7}, Fall{"ROHF", "roh_druck", "0.1", 13},
                          Fall{"ROHF", "roh_temp", "0.063", 13}, Fall{"ROHM", "roh_volumen", "1", 11},
                          Fall{"HLKM", "roh_druck", "1", 1}}) {
        SCOPED_TRACE(std::string(f.bauart) + " " + f.antrieb + " " + f.kvs);
        NeuePosition(f.bauart);
        pos->Zellen().AntriebBauform = QLatin1String(f.antrieb);
        pos->Dateidaten.kvs_v = QLatin1String(f.kvs);
        valves::SetzeVentilArtCode(*pos);
        EXPECT_EQ(pos->Zellen().VentilArtCode, f.code);
    }
}

// A pressure regulator of the free catalog: its Kvs list, a size no smaller
// than a small Kvs, its material list, the defaults of its rows, and with
// auxiliary energy the default pressure difference by size and application
// range.
TEST_F(Komplettierung, RegulatorsTakeTheirOwnLists)
{
    NeuePosition("ROHF");
    Betriebsfall(1, 20, 10);
    pos->MinNennweite = 50;
    KvErf(60);
    valves::TakeOverSelectedValve(*pos);
    const valves::ReglerZeilen rz = valves::ReglerZeilenVon(QStringLiteral("ROHF"), QStringLiteral("direkt"), {});
    EXPECT_EQ(Zelle(Tabelle::Ventil1, rz.kvs), QStringLiteral("63"));
    EXPECT_DOUBLE_EQ(pos->MinNennweite, 63);
    EXPECT_EQ(Zelle(Tabelle::Ventil1, 2), QStringLiteral("65"));
    EXPECT_EQ(Zelle(Tabelle::Ventil1, 4), QStringLiteral("EN-JL1040"));
    EXPECT_EQ(Zelle(Tabelle::Ventil1, rz.stroemungsteiler), QStringLiteral("t:-"));
    EXPECT_EQ(Zelle(Tabelle::Ventil1, rz.wirkweise), QStringLiteral("A34"));
    EXPECT_EQ(pos->Zellen().Ausfallart, QStringLiteral("direkt"));
    EXPECT_EQ(Zelle(Tabelle::Ventil1, rz.antrieb), QStringLiteral("A39"));
    EXPECT_EQ(pos->Zellen().BaureiheNr, valves::kVQA);
    EXPECT_EQ(pos->Dateidaten.charact_v, QStringLiteral("glp"));
    EXPECT_EQ(pos->Dateidaten.fdirection_v, QStringLiteral("FTO"));
    EXPECT_EQ(boxen.count(), 0);

    // Kvs beyond the list: a little more than the need.
    NeuePosition("ROHM");
    KvErf(700);
    valves::TakeOverSelectedValve(*pos);
    EXPECT_EQ(pos->Dateidaten.kvs_v, fields::FloatToDisplayText(700 * 1.0001));

    struct Hilfsenergie {
        const char* dn;
        int bereich;
        double bar;
    };
    for (const Hilfsenergie& h : {Hilfsenergie{"125", -1, 1.2}, Hilfsenergie{"150", 0, 1.0},
                                  Hilfsenergie{"200", -1, 0.8}, Hilfsenergie{"300", 0, 0.5},
                                  Hilfsenergie{"100", 1, 0.4}, Hilfsenergie{"150", 2, 0.5},
                                  Hilfsenergie{"200", 1, 0.6}}) {
        SCOPED_TRACE(std::string("DN ") + h.dn + " range " + std::to_string(h.bereich));
        NeuePosition("ROHF");
        pos->Zellen().Ausfallart = QStringLiteral("hilfsg");
        pos->VentilGridsBeschriften();
        const valves::ReglerZeilen hz = valves::ReglerZeilenVon(QStringLiteral("ROHF"), QStringLiteral("hilfsg"), {});
        SetzeZelle(Tabelle::Ventil1, hz.wirkweise, QStringLiteral("A35"));
        pos->EinsatzbereichIndex = h.bereich;
        pos->Dateidaten.dn_v = QLatin1String(h.dn);
        SetzeZelle(Tabelle::Ventil1, 2, QLatin1String(h.dn));
        KvErf(10);
        valves::TakeOverSelectedValve(*pos);
        EXPECT_EQ(Zelle(Tabelle::Ventil1, hz.mindp), fields::FormatiereZweiDezimal(h.bar));
        EXPECT_EQ(pos->Zellen().Ausfallart, QStringLiteral("hilfsg"));
        EXPECT_DOUBLE_EQ(pos->Zellen().Hilfsdruck, h.bar);
    }
}

// A regulator has no travel or seat-bore row: their units become mm, the
// calculation's, whichever unit they had and in either unit system (in US
// units mm is the second of the length list, the first is inch).
TEST_F(Komplettierung, ARegulatorsTravelAndSeatUnitsBecomeMm)
{
    for (const char* system : {"SI", "US"}) {
        for (int vorher : {0, 1}) {
            SCOPED_TRACE(std::string(system) + " from unit " + std::to_string(vorher));
            NeuePosition("ROHM");
            pos->SetzeEinheitensystem(QLatin1String(system));
            Betriebsfall(1, 20, 10);
            KvErf(10);
            pos->travel_ui = pos->sb_ui = vorher;
            valves::TakeOverSelectedValve(*pos);
            const QStringList& laengen = fields::UnitLists.at(std::string_view(system) == "SI" ? 36 : 37);
            EXPECT_EQ(laengen.value(pos->travel_ui), QStringLiteral("mm"));
            EXPECT_EQ(laengen.value(pos->sb_ui), QStringLiteral("mm"));
        }
    }
}

TEST_F(Komplettierung, ALinearCharacteristicOnTheGridValveOnly)
{
    struct Fall {
        const char* name;
        const char* bauart;
        bool gitterventil;
        const char *code, *zelle;
    };
    for (const Fall& f : {Fall{"standard valve", "STD", true, "lin", "t:lin"},
                          Fall{"regulator: no characteristic row", "ROHF", true, "lin", "row 7"},
                          Fall{"no grid valve", "STD", false, "glp", "row 7"}}) {
        SCOPED_TRACE(f.name);
        NeuePosition(f.bauart);
        if (f.gitterventil)
            pos->Ventil.reset(new valves::TKompatibel(*pos));
        pos->Dateidaten.charact_v = QStringLiteral("glp");
        SetzeZelle(Tabelle::Ventil1, 7, QStringLiteral("row 7"));
        valves::SetzeKennlinieLinear(*pos);
        EXPECT_EQ(pos->Dateidaten.charact_v, QLatin1String(f.code));
        EXPECT_EQ(Zelle(Tabelle::Ventil1, 7), QLatin1String(f.zelle));
    }
}

// The grid valve's selection step on its record: the Kvs coefficient of the
// run, and pipe data it cannot complete end every case.
TEST_F(Komplettierung, TheGridValvesSelectionEndsInThePipeData)
{
    auto* ventil = new valves::TKompatibel(*pos);
    pos->Ventil.reset(ventil);
    Betriebsfall(1, 20, 10);
    pos->FallAktiv = {true, true, false};
    KvErf(10);
    platform::ScriptedAnswerer antworten{{}, ModalResult::OK};
    ventil->Auswahl();
    EXPECT_DOUBLE_EQ(pos->KvsKoeffizient, 0.01667);
    EXPECT_EQ(pos->FallAktiv, (std::array<bool, 3>{false, false, false}));
    ASSERT_FALSE(antworten.requests().empty());
    EXPECT_EQ(antworten.requests().back().text, QStringLiteral("M207 M208 "));
    // The valve and the pipe sizes were taken all the same.
    EXPECT_FALSE(Zelle(Tabelle::Ventil1, 2).isEmpty());
    EXPECT_EQ(Zelle(Tabelle::Rohr, 3), Zelle(Tabelle::Ventil1, 2));
}

// A very small Kvs (at most 0.0063) comes back from the sizing with a
// linear characteristic, whatever the valve had.
class KleinerKvs : public Komplettierung {
protected:
    void SetUp() override
    {
        Komplettierung::SetUp();
        const QString fehler = testsupport::Rechenumgebung::Oeffnen();
        ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
        Codelistentexte(); // the environment loaded the lists again
    }
    void TearDown() override
    {
        testsupport::Rechenumgebung::Schliessen();
        Komplettierung::TearDown();
    }

    // A water globe valve of Kvs 0.0063, equal-percentage, on a small steel
    // pipe, with one operating case; `hub` is its travel row. False when no
    // valve object could be made for it.
    bool KleinesWasserventil(const char* hub)
    {
        pos->Gehaeuseform = QStringLiteral("durchgang");
        pos->Mediumname = QStringLiteral("Wasser");
        pos->MediumNr = 0;
        pos->Zustand = 0;
        pos->Rechenstandard = QStringLiteral("DIN IEC");
        if (!valves::ErzeugeVentilObjekt(*pos))
            return false;
        const char* ventil[] = {"", "", "15", "16", "EN-JL1040", "t:-", "0.0063", "t:glp", "t:FTO", hub, "2"};
        for (int r = 0; r < 11; ++r)
            SetzeZelle(Tabelle::Ventil1, r, QLatin1String(ventil[r]));
        positions::Dateiwerte& w = pos->Dateidaten;
        w.noisred_v = QStringLiteral("-");
        w.charact_v = QStringLiteral("glp");
        w.fdirection_v = QStringLiteral("FTO");
        const char* rohr[] = {"-", "steel", "15", "15", "5100", "7800", "17.3", "2"};
        for (int r = 0; r < 8; ++r)
            SetzeZelle(Tabelle::Rohr, r, QLatin1String(rohr[r]));
        const double fall[] = {0.01, 10, 5, 20};
        for (int r = 1; r <= 4; ++r)
            positions::SetzeZelle(pos->Tab(Tabelle::Prozess), 1, r, fields::FloatToDisplayText(fall[r - 1]));
        pos->q[1] = 0.01;
        pos->p1[1] = 10;
        pos->p2[1] = 5;
        pos->t1[1] = 20;
        return true;
    }
};

TEST_F(KleinerKvs, SizingMakesTheCharacteristicLinear)
{
    ASSERT_TRUE(KleinesWasserventil("15"));
    ASSERT_TRUE(dynamic_cast<valves::TKompatibel*>(pos->Ventil.get()));
    const valves::DimensionierungsErgebnis e = valves::Dimensioniere(*pos);
    ASSERT_EQ(e.Fall(1), valves::FallAusgang::Berechnet);
    EXPECT_EQ(pos->Dateidaten.charact_v, QStringLiteral("lin"));
    EXPECT_EQ(Zelle(Tabelle::Ventil1, 7), QStringLiteral("t:lin"));
}

// A rating code that is no stage of the ratings (a class read as a number,
// 125 / 6) is said at every sizing, not once a program run: F2 always
// answers.
TEST_F(KleinerKvs, ARatingThatIsNoStageIsSaidAtEverySizing)
{
    ASSERT_TRUE(KleinesWasserventil("15"));
    pos->Dateidaten.pn_v = QStringLiteral("20.83");
    for (int lauf = 1; lauf <= 2; ++lauf) {
        SCOPED_TRACE(lauf);
        platform::ScriptedAnswerer antworten{{}, ModalResult::OK};
        valves::Dimensioniere(*pos);
        int gesagt = 0;
        QStringList texte;
        for (const auto& r : antworten.requests()) {
            gesagt += r.text.startsWith(QStringLiteral("T1149")) ? 1 : 0; // the stage that is none
            texte << r.text;
        }
        EXPECT_EQ(gesagt, 1) << texte.join(u'|').toStdString();
    }
}

// Two sizings of a fresh water valve whose travel the HUB table proposes:
// the second sees the table as it is then, edited in its database or in
// another database file.
class ZweiBemessungen : public KleinerKvs {
protected:
    // The travel the sizing proposes for the valve of KleinerKvs with an
    // empty travel row.
    QString Hub()
    {
        NeuePosition();
        if (!KleinesWasserventil(""))
            return QStringLiteral("no valve");
        if (valves::Dimensioniere(*pos).Fall(1) != valves::FallAusgang::Berechnet)
            return QStringLiteral("not sized");
        return Zelle(Tabelle::Ventil1, 9);
    }
};

TEST_F(ZweiBemessungen, TheSecondSeesTheTableAsItIsThen)
{
    Tabellenzeilen("HUB", {"'1100', 1, 12"});
    EXPECT_EQ(Hub(), "12");
    Tabellenzeilen("HUB", {"'1100', 1, 25"});
    EXPECT_EQ(Hub(), "25");

    // Another database file, whose table says otherwise.
    QTemporaryDir anderer;
    const QString datei = anderer.filePath("db1.mdb");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TARVIK_BIN_DIR "/spr/db1.mdb"), datei));
    QFile::setPermissions(datei, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        auto db = fields::DAOEngine->OpenDatabase(datei, platform::Variant(false), platform::Variant(false),
                                                  platform::Variant(QStringLiteral(";pwd=") +
                                                                    fields::DatenbankPasswort()));
        db->Execute(QStringLiteral("DELETE FROM HUB"), platform::DAOEmptyParam);
        db->Execute(QStringLiteral("INSERT INTO HUB VALUES ('1100', 1, 40)"), platform::DAOEmptyParam);
        db->Close();
    }
    fields::DatenbankOeffnen(datei);
    ASSERT_TRUE(fields::Referenzdatenbank);
    EXPECT_EQ(Hub(), "40");
}

} // namespace
