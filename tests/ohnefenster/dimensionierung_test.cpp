// F2 on a position without a window: a record filled as a reader fills it
// (fields and tables), its grid valve built by the factory, the passes
// through the real calculation library and the media of the build.
#include "valves/antriebsauslegung.h"
#include "valves/dimensionierung.h"
#include "valves/drehventil.h"
#include "valves/kompatibelcodes.h"
#include "valves/quelbolibrary.h"
#include "valves/rechenzellen.h"
#include "valves/ventillisten.h"
#include "valves/ventilposition.h"

#include "fields/codelisten.h"
#include "fields/datenmodul.h"
#include "fields/einheiten.h"
#include "fields/felder.h"
#include "fields/felder_db.h"
#include "fields/feldprop.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/positionmodel.h"
#include "fields/referenzdb.h"
#include "fields/zahltexte.h"
#include "fluids/medien/medienordner.h"
#include "platform/dialogs.h"
#include "platform/dynlib.h"
#include "platform/inifile.h"
#include "platform/settings.h"
#include "positions/posdatei.h"
#include "support/kennungen_als_texte.h"
#include "support/referenzdatenbank.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "support/nummerierte_textgruppen.h"
#include "support/rechenumgebung.h"

#include "lib/aufzeichnung.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <exception>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using positions::Tabelle;
using valves::FallAusgang;

class DimensionierungTest : public testsupport::RechenumgebungTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fields::Referenzdatenbank) << "reference database not built";
        fields::BuildUnitTables();
        fields::SetzeDbTextQuellen([](int n) { return QStringLiteral("T%1").arg(n); },
                                   [](int n) { return QStringLiteral("M%1 ").arg(n); },
                                   [] { return QStringLiteral("en"); });
        const auto& modus = fields::Optionen().Kategoriemodus;
        kategorien = {modus[0], modus[2], modus[4]};
        nieImmer = fields::NieImmerListe;
        fields::Optionen().Kategoriemodus[2] = 0; // entered valve factors are kept
        // The entered Kvs is kept: the valve is sized as entered.
        if (fields::NieImmerListe.size() <= 133)
            fields::NieImmerListe.resize(134, fields::nix);
        fields::NieImmerListe[133] = fields::wieVuA;
        fields::Optionen().Kategoriemodus[0] = 0;
    }
    void TearDown() override
    {
        fields::Optionen().Kategoriemodus[0] = kategorien[0];
        fields::Optionen().Kategoriemodus[2] = kategorien[1];
        fields::Optionen().Kategoriemodus[4] = kategorien[2];
        fields::NieImmerListe = nieImmer;
        fields::SetzeDbTextQuellen({}, {}, {});
        fields::SetzeTextgruppen({});
    }

    // A globe valve (or regulator) DN 50 PN 16 of the free catalog in a DN 50
    // pipe (all its data entered: the sizing needs them), flow to open, no
    // noise-reduction element; FL 0.9 and xT 0.7
    // entered for case 1; the medium's state set before the valve is built,
    // as a reader does.
    std::unique_ptr<valves::TVentilPosition> Position(int mediumNr, const char* medium, int zustand, double kvs,
                                                      const char* bauart = "STD")
    {
        auto p = std::make_unique<valves::TVentilPosition>();
        valves::TVentilPosition& pos = *p;
        pos.Katalog = QStringLiteral("Frei");
        pos.Rechenstandard = QStringLiteral("DIN IEC");
        pos.Sicherheitsfaktor = 1.0;
        pos.Gehaeuseform = QStringLiteral("durchgang");
        pos.Ventilbauart = QLatin1String(bauart);
        pos.BauformIndex = 0;
        pos.Mediumname = QLatin1String(medium);
        pos.MediumNr = mediumNr;
        pos.Zustand = zustand;
        pos.w_ui = pos.maxw_ui = zustand == 0 ? 0 : 2;
        if (!valves::ErzeugeVentilObjekt(pos))
            return nullptr;
        const bool regler = valves::IstRegler(pos.Ventilbauart);
        positions::Gitter& v1 = pos.Tab(Tabelle::Ventil1);
        const int kvsZeile = regler ? valves::ReglerZeilenVon(pos.Ventilbauart, {}, {}).kvs : 6;
        // The valve lays its tables out for the design, as in a window.
        EXPECT_EQ(v1.Zeilen(), regler ? valves::ReglerZeilenVon(pos.Ventilbauart, {}, {}).anzahl : 11);
        v1.SetzeZelle(1, 2, QStringLiteral("50"));
        v1.SetzeZelle(1, 3, QStringLiteral("16"));
        v1.SetzeZelle(1, kvsZeile, fields::FloatToDisplayText(kvs));
        if (!regler) {
            v1.SetzeZelle(1, 5, QStringLiteral("-"));
            v1.SetzeZelle(1, 7, QStringLiteral("lin"));
            v1.SetzeZelle(1, 8, QStringLiteral("FTO"));
            pos.Dateidaten.noisred_v = QStringLiteral("-");
            pos.Dateidaten.charact_v = QStringLiteral("lin");
            pos.Dateidaten.fdirection_v = QStringLiteral("FTO");
        }
        // Insulation, pipe type, DN in and out, wall sound speed and density,
        // inner diameter and wall thickness.
        const char* rohr[] = {"-", "steel", "50", "50", "5100", "7800", "54.5", "2.9"};
        for (int r = 0; r < 8; ++r)
            pos.Tab(Tabelle::Rohr).SetzeZelle(1, r, QLatin1String(rohr[r]));
        Ergebnisfaktor(pos, 2, pos.Zellen().FaktorFL, 0.9);
        Ergebnisfaktor(pos, 3, pos.Zellen().FaktorXtKc, 0.7);
        return p;
    }
    static void Ergebnisfaktor(valves::TVentilPosition& pos, int zeile, fields::FallWerte& werte, double wert)
    {
        pos.Tab(Tabelle::Ergebnis2).SetzeZelle(1, zeile, fields::FloatToDisplayText(wert));
        werte[1] = wert;
    }
    static void Betriebsfall(valves::TVentilPosition& pos, int c, double q, double p1, double p2, double t1)
    {
        fields::FallWerte* werte[] = {&pos.q, &pos.p1, &pos.p2, &pos.t1};
        const double zahlen[] = {q, p1, p2, t1};
        for (int r = 1; r <= 4; ++r) {
            pos.Tab(Tabelle::Prozess).SetzeZelle(c, r, fields::FloatToDisplayText(zahlen[r - 1]));
            (*werte[r - 1])[c] = zahlen[r - 1];
        }
    }
    // Medium data entered for case c (liquid: density, pv, pc, viscosity);
    // with take-over "never" the medium engine leaves them.
    static void Mediumdaten(valves::TVentilPosition& pos, int c, double rho, double pv)
    {
        fields::Optionen().Kategoriemodus[4] = 0;
        fields::FallWerte* werte[] = {&pos.rho, &pos.pv, &pos.pc, &pos.ny};
        const double zahlen[] = {rho, pv, 220.64, 0.2};
        for (int r = 1; r <= 4; ++r) {
            pos.Tab(Tabelle::Medium).SetzeZelle(c, r, fields::FloatToDisplayText(zahlen[r - 1]));
            (*werte[r - 1])[c] = zahlen[r - 1];
        }
    }
    static int Anzahl(const valves::DimensionierungsErgebnis& e, platform::MsgKind art)
    {
        int n = 0;
        for (const auto& m : e.meldungen)
            n += m.kind == art;
        return n;
    }

    // The field objects' properties as the program loads them, and (for
    // a field-object valve) the identifiers as the list texts; put back
    // after.
    struct WieImProgramm {
        std::vector<fields::TFeldProp> prop = fields::FeldPropListe;
        std::optional<testsupport::KennungenAlsTexte> kennungen;
        explicit WieImProgramm(bool kennungenAlsTexte = true)
        {
            fields::FeldPropLaden();
            if (kennungenAlsTexte)
                kennungen.emplace();
        }
        ~WieImProgramm() { fields::FeldPropListe = prop; }
    };

    // A position fixture with some keys of its sections replaced
    // ("section/key", value), written into `ordner`; its path.
    static QString Variante(const QTemporaryDir& ordner, const char* name,
                            std::initializer_list<std::pair<const char*, const char*>> werte)
    {
        QFile f(QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/") + QLatin1String(name));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QList<QByteArray> zeilen = f.readAll().split('\n');
        QByteArray sektion;
        for (QByteArray& z : zeilen) {
            const QByteArray t = z.trimmed();
            if (t.startsWith('[')) {
                sektion = t.mid(1, t.size() - 2);
                continue;
            }
            for (const auto& [wo, wert] : werte) {
                const QByteArray w(wo);
                const qsizetype i = w.indexOf('/');
                if (w.left(i) == sektion && t.startsWith(w.mid(i + 1) + '='))
                    z = w.mid(i + 1) + '=' + wert + (z.endsWith('\r') ? "\r" : "");
            }
        }
        const QString pfad = ordner.filePath(QLatin1String(name));
        QFile aus(pfad);
        if (!aus.open(QIODevice::WriteOnly) || aus.write(zeilen.join('\n')) < 0)
            return {};
        return pfad;
    }
    static bool Lesen(valves::TVentilPosition& pos, const QString& datei)
    {
        return positions::PositionDateiLaden(pos, datei).geladen;
    }
    // The characteristic table of the data module, as the program opens it
    // at start.
    struct Datenmodul {
        Datenmodul()
        {
            try {
                fields::DatenModulErzeugen(QStringLiteral(TARVIK_BIN_DIR));
            } catch (const std::exception&) {
                // checked by the test
            }
        }
        ~Datenmodul() { fields::DatenModulFreigeben(); }
        bool offen() const { return fields::DatenModul && fields::DatenModul->KLData.RecordCount() > 0; }
    };

    std::array<int, 3> kategorien{};
    std::vector<fields::TNieImmer> nieImmer;
};

// The hand-calculated cases of the window's F2 tests (water 10 -> 5 bar,
// Kv 4.468; air 6 -> 4 bar, Kv 6.427; steam 10 -> 8 bar at 200 C, Kv about
// 16), a self-operated regulator on the water case (its travel cell is
// Kvs / Kv) and a flashing water case (150 C, its medium data entered with
// pv 4.76 bar between p2 and p1 and the saturated vapour's volume at p2:
// the vapour fraction is computed and the user is told).
TEST_F(DimensionierungTest, SizesARecordWithoutAWindow)
{
    struct Fall {
        const char* name;
        int mediumNr;
        const char* medium;
        int zustand;
        const char* bauart;
        double q, p1, p2, t1;
        double kv, toleranz;
        int hinweise; // information boxes expected at least
    };
    const Fall faelle[] = {
        {"water", 0, "Wasser", 0, "STD", 10, 10, 5, 20, 4.468, 0.01, 0},
        {"air", 2, "Luft", 2, "STD", 500, 6, 4, 20, 6.427, 0.01, 0},
        {"steam", 1, "Steam", 1, "STD", 1415, 10, 8, 200, 16, 0.03, 0},
        {"regulator", 0, "Wasser", 0, "ROHF", 10, 10, 5, 20, 4.468, 0.01, 0},
        {"flashing", 0, "Wasser", 0, "STD", 10, 10, 3, 150, 0, 0, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        platform::ScriptedAnswerer antworten{{}, platform::ModalResult::OK};
        auto pos = Position(f.mediumNr, f.medium, f.zustand, 10, f.bauart);
        ASSERT_TRUE(pos);
        Betriebsfall(*pos, 1, f.q, f.p1, f.p2, f.t1);
        if (f.hinweise) {
            Mediumdaten(*pos, 1, 917.3, 4.761);
            pos->dichteAustritt_ui = 0; // m³/kg
            pos->dichteAustritt[1] = 0.6058;
        }
        const int vorher = antworten.count(); // the valve's own notices
        const valves::DimensionierungsErgebnis e = valves::Dimensioniere(*pos);

        EXPECT_EQ(e.Fall(1), FallAusgang::Berechnet);
        EXPECT_EQ(e.Fall(2), FallAusgang::NichtEingegeben);
        EXPECT_TRUE(pos->VentilErgebnisseAktuell());
        EXPECT_FALSE(pos->Gespeichert);
        EXPECT_FALSE(QGuiApplication::overrideCursor());
        EXPECT_EQ(Anzahl(e, platform::MsgKind::Error), 0);
        EXPECT_GE(Anzahl(e, platform::MsgKind::Information), f.hinweise);
        EXPECT_EQ(int(e.meldungen.size()), antworten.count() - vorher);
        const double kv = pos->Zellen().KvErf[1];
        const QString kvText = positions::Zelle(pos->Tab(Tabelle::Ergebnis1), 1, 0);
        EXPECT_EQ(kvText, fields::FormatiereSignifikant(kv));
        if (f.kv > 0) {
            EXPECT_NEAR(kv / f.kv, 1.0, f.toleranz) << kv;
        }
        EXPECT_FALSE(positions::Zelle(pos->Tab(Tabelle::Ergebnis1), 1, 4).isEmpty()); // flow state
        EXPECT_TRUE(positions::Zelle(pos->Tab(Tabelle::Ergebnis1), 2, 0).isEmpty());
        const QString hub = positions::Zelle(pos->Tab(Tabelle::Ergebnis2), 1, 0);
        if (valves::IstRegler(pos->Ventilbauart))
            EXPECT_EQ(hub, fields::FormatiereSignifikant(10 / kv));
        else
            EXPECT_FALSE(hub.isEmpty());
        if (f.hinweise) {
            EXPECT_GT(pos->xd2[1], 0);
            EXPECT_GT(pos->dichteAustritt[1], 0);
        }
        // The required Cv when the record shows Cv.
        pos->kv_ui = 1;
        pos->CaptionValveResultGrid();
        valves::KvErgebnisEintragen(*pos, 1);
        EXPECT_EQ(positions::Zelle(pos->Tab(Tabelle::Ergebnis1), 1, 0),
                  fields::FormatiereSignifikant(kv * fields::KvCvFaktor));
    }
}

// A flashing case whose saturated vapour at the outlet nobody gave (medium
// data typed without it) gets its vapour fraction and the notice, but is
// not sized: the library's water fits give no other medium's vapour, and
// the calculation makes the outlet mixture from that vapour.
TEST_F(DimensionierungTest, AFlashingCaseWithoutItsVapourAtTheOutletIsNotSized)
{
    platform::ScriptedAnswerer antworten{{}, platform::ModalResult::OK};
    auto pos = Position(0, "Wasser", 0, 10);
    ASSERT_TRUE(pos);
    Betriebsfall(*pos, 1, 10, 10, 3, 150);
    Mediumdaten(*pos, 1, 917.3, 4.761);
    const valves::DimensionierungsErgebnis e = valves::Dimensioniere(*pos);
    EXPECT_EQ(e.Fall(1), FallAusgang::Flashing);
    EXPECT_GT(pos->xd2[1], 0);
    EXPECT_EQ(pos->dichteAustritt[1], 0);
    EXPECT_TRUE(positions::Zelle(pos->Tab(Tabelle::Ergebnis1), 1, 0).isEmpty());
    EXPECT_GE(Anzahl(e, platform::MsgKind::Information), 1);
}

// A case whose liquid boils at the inlet (water at 200 C, 10 bar) drops out
// before the passes with its message; the other case is sized, and an
// incomplete case is reported as such.
TEST_F(DimensionierungTest, ACaseDroppedBeforeThePassesSaysWhy)
{
    platform::ScriptedAnswerer antworten{{}, platform::ModalResult::OK};
    auto pos = Position(0, "Wasser", 0, 10);
    ASSERT_TRUE(pos);
    Betriebsfall(*pos, 1, 10, 10, 5, 20);
    Betriebsfall(*pos, 2, 10, 10, 5, 200);
    Mediumdaten(*pos, 2, 864.7, 15.54);
    pos->Tab(Tabelle::Prozess).SetzeZelle(3, 1, QStringLiteral("10")); // flow only
    pos->q[3] = 10;
    const valves::DimensionierungsErgebnis e = valves::Dimensioniere(*pos);
    EXPECT_EQ(e.Fall(1), FallAusgang::Berechnet);
    EXPECT_EQ(e.Fall(2), FallAusgang::Vorpruefung);
    EXPECT_EQ(e.Fall(3), FallAusgang::Unvollstaendig);
    EXPECT_FALSE(positions::Zelle(pos->Tab(Tabelle::Ergebnis1), 1, 0).isEmpty());
    EXPECT_TRUE(positions::Zelle(pos->Tab(Tabelle::Ergebnis1), 2, 0).isEmpty());
    int dampfdruck = 0, unvollstaendig = 0;
    for (const auto& m : e.meldungen) {
        dampfdruck += m.text.startsWith(QStringLiteral("M218 2M219 "));
        unvollstaendig += m.text == QStringLiteral("M83 M84 M85 ");
    }
    EXPECT_EQ(dampfdruck, 1);
    EXPECT_EQ(unvollstaendig, 1);
}

// Batch work: every question is declined by policy, so a run that asks
// (the medium data of a filled medium column, each case) finishes without
// anyone answering, and the entered medium data stay.
TEST_F(DimensionierungTest, ABatchRunNeverWaitsOnAQuestion)
{
    auto pos = [this] {
        platform::ScriptedAnswerer bau; // the valve's own notices
        return Position(0, "Wasser", 0, 10);
    }();
    ASSERT_TRUE(pos);
    fields::Optionen().Kategoriemodus[4] = 1; // medium data: ask
    platform::BatchAnswerer batch;
    Betriebsfall(*pos, 1, 10, 10, 5, 20);
    const double zahlen[] = {998.2, 0.0234, 220.64, 1.0};
    for (int r = 1; r <= 4; ++r)
        pos->Tab(Tabelle::Medium).SetzeZelle(1, r, fields::FloatToDisplayText(zahlen[r - 1]));
    pos->rho[1] = 998.2;
    pos->pv[1] = 0.0234;
    pos->pc[1] = 220.64;
    pos->ny[1] = 1.0;
    const valves::DimensionierungsErgebnis e = valves::Dimensioniere(*pos);
    ASSERT_FALSE(batch.requests().empty());
    EXPECT_EQ(batch.requests().front().kind, platform::MsgKind::Confirmation);
    EXPECT_EQ(pos->MediumAntwort, int(platform::ModalResult::No));
    EXPECT_EQ(e.meldungen.size(), batch.requests().size());
    EXPECT_EQ(e.Fall(1), FallAusgang::Berechnet);
    EXPECT_EQ(positions::Zelle(pos->Tab(Tabelle::Medium), 1, 1), fields::FloatToDisplayText(998.2));
    EXPECT_NEAR(pos->Zellen().KvErf[1], 4.468, 0.045);
}

// The questions of a whole run in the order the user meets them, each
// answer taking its path (two water cases, DN 50 and the Kvs entered): the
// medium data of the filled columns (asked once for both cases), the
// selection's proposals of size and Kvs (asked on the first turn only: a
// size taken that is too small for the entered Kvs restarts the turn with
// the next larger size, up to the largest the data know, then "no valve
// fits" once), the entered valve factors (asked once, after the size is
// settled) and the notices of the checks after the loop. Escape always
// keeps what was entered.
TEST_F(DimensionierungTest, AsksEachQuestionOnceInTheOrderOfTheRun)
{
    using platform::ModalResult;
    const ModalResult Ja = ModalResult::Yes, Nein = ModalResult::No, Esc = ModalResult::Close;
    struct Fall {
        const char* name;
        double kvs; // entered
        std::deque<ModalResult> antworten;
        QStringList fragen; // the first number of each message
        const char* dn;     // the size and Kvs the run leaves
        const char* kvsDanach;
        double neustartAb; // the size the last restart asked for (0: none)
    };
    const QStringList ueblich{"M75", "M31", "M28", "M203"};
    const Fall faelle[] = {
        {"every entry kept", 10, {Ja, Ja, Ja, Ja}, ueblich, "50", "10", 0},
        {"the proposed size restarts", 40, {Ja, Nein, Ja, Ja}, ueblich, "50", "40", 41},
        {"the proposed Kvs taken", 1, {Nein, Ja, Nein, Nein}, ueblich, "50", "6.3", 0},
        {"no size fits the Kvs", 1e4, {Ja, Nein, Ja, Ja}, {"M75", "M31", "M28", "T1015", "M203", "-M559"}, "601",
         "10000", 601},
        {"Escape keeps", 40, {Esc, Esc, Esc, Esc}, ueblich, "50", "40", 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto pos = [&] {
            platform::ScriptedAnswerer bau; // the valve's own notices
            return Position(0, "Wasser", 0, f.kvs);
        }();
        ASSERT_TRUE(pos);
        Betriebsfall(*pos, 1, 10, 10, 5, 20);
        Betriebsfall(*pos, 2, 8, 10, 6, 20);
        Mediumdaten(*pos, 1, 998.2, 0.0234);
        Mediumdaten(*pos, 2, 998.2, 0.0234);
        fields::NieImmerListe[130] = fields::wieVuA; // the size, as the Kvs
        auto& modus = fields::Optionen().Kategoriemodus;
        modus[0] = 1; // size and Kvs: ask
        modus[2] = 1; // valve factors: ask
        modus[4] = 1; // medium data: ask
        platform::ScriptedAnswerer skript{f.antworten, ModalResult::OK};
        const valves::DimensionierungsErgebnis e = valves::Dimensioniere(*pos);

        QStringList fragen;
        for (const auto& m : e.meldungen)
            fragen << m.text.section(u' ', 0, 0);
        EXPECT_EQ(fragen, f.fragen);
        EXPECT_EQ(e.Fall(1), FallAusgang::Berechnet);
        EXPECT_EQ(e.Fall(2), FallAusgang::Berechnet);
        EXPECT_EQ(pos->MediumAntwort, int(f.antworten.front()));
        EXPECT_EQ(positions::Zelle(pos->Tab(Tabelle::Ventil1), 1, 2), QLatin1String(f.dn));
        EXPECT_EQ(positions::Zelle(pos->Tab(Tabelle::Ventil1), 1, 6), QLatin1String(f.kvsDanach));
        EXPECT_EQ(pos->MinNennweite, f.neustartAb ? f.neustartAb : pos->Zellen().DnErf[1]);
        EXPECT_TRUE(pos->VentilErgebnisseAktuell());
        EXPECT_FALSE(QGuiApplication::overrideCursor());
    }
}

// Cases sized without an entered viscosity (1 and 3; case 2 has one): the
// message says that no viscosity is known and names the kinematic
// viscosity at which the smallest of their Reynolds numbers would leave the
// turbulent range, in the position's unit when that is a kinematic one,
// else in mm²/s (never a dynamic unit beside a kinematic value: the density
// of 500 kg/m³ would halve the number). The recording stand-in of the
// library gives the Reynolds number, so each row lands where it should:
// 0.005 mm²/s drops every case and leaves the results stale (nothing is
// printed or exported as sized), 10 warns with value and unit, 100 says
// nothing.
TEST_F(DimensionierungTest, ACaseWithoutViscositySaysHowFarTheSizingHolds)
{
    struct Fall {
        const char* name;
        int nyUi; // the position's viscosity unit
        double reynolds;
        platform::MsgKind art;
        const char* wert; // the value and unit the message names
        FallAusgang ausgang;
        bool aktuell; // the valve results
    };
    const Fall faelle[] = {
        {"0.005 mm²/s, shown in mPas", 1, 5e6, platform::MsgKind::Error, "0.005 mm²/s", FallAusgang::Nachpruefung,
         false},
        {"10 mm²/s, shown in mPas", 1, 1e10, platform::MsgKind::Warning, "10.00 mm²/s", FallAusgang::Berechnet, true},
        {"10 mm²/s, shown in cSt", 2, 1e10, platform::MsgKind::Warning, "10.00 cSt", FallAusgang::Berechnet, true},
        {"100 mm²/s", 1, 1e11, platform::MsgKind::Information, nullptr, FallAusgang::Berechnet, true},
    };
    fields::SetzeDbTextQuellen(
        [](int n) { return n >= 1347 && n <= 1349 ? QStringLiteral("T%1(%s)").arg(n) : QStringLiteral("T%1").arg(n); },
        [](int n) { return QStringLiteral("M%1 ").arg(n); }, [] { return QStringLiteral("en"); });
    QString fehler;
    ASSERT_TRUE(valves::QuelboLibrary::instance().load(QStringLiteral(QUELBO_AUFZEICHNUNG_ORDNER), &fehler))
        << fehler.toStdString();
    struct EchteBibliothek {
        ~EchteBibliothek() { valves::QuelboLibrary::instance().load(QStringLiteral(TARVIK_BIN_DIR), nullptr); }
    } zurueck;
    platform::DynLib zugriff;
    ASSERT_TRUE(zugriff.load(QUELBO_AUFZEICHNUNG_ORDNER "/libquelbo.so")) << zugriff.error();
    auto* aufzeichnung =
        reinterpret_cast<aufzeichnung::Aufzeichnung* (*)()>(zugriff.symbol("QuelboAufzeichnung"))();

    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        platform::ScriptedAnswerer antworten{{}, platform::ModalResult::OK};
        auto pos = Position(-1, "Frei", 0, 10);
        ASSERT_TRUE(pos);
        *aufzeichnung = {};
        aufzeichnung->verhalten.schreibAnzahl = 1;
        aufzeichnung->verhalten.schreibNr[0] = 109;
        aufzeichnung->verhalten.schreibWert[0] = f.reynolds;
        fields::Optionen().Kategoriemodus[4] = 0; // the entered medium data stay
        pos->ny_ui = f.nyUi;
        for (int c = 1; c <= 3; ++c) {
            Betriebsfall(*pos, c, 40.0 - 10 * c, 10, 4 + c, 20);
            const double zahlen[] = {500, 0.0234, 220.64, c == 2 ? 0.2 : 0};
            fields::FallWerte* werte[] = {&pos->rho, &pos->pv, &pos->pc, &pos->ny};
            for (int r = 1; r <= 4; ++r) {
                if (zahlen[r - 1] != 0)
                    pos->Tab(Tabelle::Medium).SetzeZelle(c, r, fields::FloatToDisplayText(zahlen[r - 1]));
                (*werte[r - 1])[c] = zahlen[r - 1];
            }
        }
        const valves::DimensionierungsErgebnis e = valves::Dimensioniere(*pos);
        ASSERT_GT(aufzeichnung->anzahl, 0);

        std::vector<platform::MessageRequest> viskositaet;
        for (const auto& m : e.meldungen)
            if (m.text.startsWith(QStringLiteral("T1347")))
                viskositaet.push_back(m);
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(e.Fall(c), f.ausgang) << c;
        EXPECT_EQ(pos->VentilErgebnisseAktuell(), f.aktuell);
        if (f.art == platform::MsgKind::Information) {
            EXPECT_TRUE(viskositaet.empty());
            continue;
        }
        ASSERT_EQ(viskositaet.size(), 1u);
        EXPECT_EQ(viskositaet[0].kind, f.art);
        EXPECT_EQ(viskositaet[0].buttons, unsigned(platform::mbOK));
        const int zweiter = f.art == platform::MsgKind::Error ? 1349 : 1348;
        EXPECT_EQ(viskositaet[0].text, QStringLiteral("T1347(1 3), \nT%1(").arg(zweiter) + QString::fromUtf8(f.wert)
                                           + u')');
    }
}

// The butterfly valve of the window's end-to-end test, read from its file
// (no valve data), sized with no window and written: the same valve from
// the reference tables as in the window (DN 100, key PQXDD, Kvs 160 with
// travel 90, PN 16 with body material "2" for 15 bar at 150 C; see
// tests/sheets/klappe_e2e_test.cpp for the hand calculation), the same Kv
// (99.94 and 38.32), and the file keeps what was chosen.
TEST_F(DimensionierungTest, SizesAButterflyReadFromItsFileFromItsTables)
{
    WieImProgramm programm;

    platform::ScriptedAnswerer antworten{{}, platform::ModalResult::No};
    valves::TVentilPosition pos;
    ASSERT_TRUE(positions::PositionDateiLaden(pos, QStringLiteral(TARVIK_SOURCE_DIR
                                                                  "/tests/positions/fixtures/klappe_auswahl.pos"))
                    .geladen);
    auto* v = dynamic_cast<valves::TKlappe*>(pos.Ventil.get());
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->DN->Wert, 0);
    ASSERT_EQ(v->KVs->Wert, 0);

    const valves::DimensionierungsErgebnis e = valves::Dimensioniere(pos);
    EXPECT_EQ(e.Fall(1), FallAusgang::Berechnet);
    EXPECT_EQ(e.Fall(2), FallAusgang::Berechnet);
    EXPECT_EQ(Anzahl(e, platform::MsgKind::Error), 0);
    EXPECT_TRUE(pos.VentilErgebnisseAktuell());
    EXPECT_NEAR(pos.Zellen().KvErf[1] / 99.94, 1.0, 0.005) << pos.Zellen().KvErf[1];
    EXPECT_NEAR(pos.Zellen().KvErf[2] / 38.32, 1.0, 0.005) << pos.Zellen().KvErf[2];
    EXPECT_EQ(v->VTyp, QStringLiteral("PQXDD"));
    EXPECT_EQ(v->DN->Wert, 100);
    EXPECT_EQ(v->PN->Wert, 16);
    EXPECT_EQ(v->Werkstoff->ListenIndex, 1);
    EXPECT_EQ(v->KVs->Wert, 160);
    EXPECT_EQ(v->Hub->Wert, 90);
    EXPECT_FALSE(pos.AntriebBerechenbar);

    QTemporaryDir tmp;
    const QString datei = tmp.filePath(QStringLiteral("klappe.pos"));
    ASSERT_TRUE(positions::PositionDateiSpeichern(pos, datei).isEmpty());
    const platform::IniFile ini(datei);
    struct Schluessel {
        const char* sektion;
        const char* name;
        const char* wert;
    };
    for (const Schluessel& k : {Schluessel{"valve_1", "dn", "100"}, Schluessel{"valve_1", "pn", "16"},
                                Schluessel{"valve_1", "bodymat", "2"}, Schluessel{"valve_1", "kvs", "160"},
                                Schluessel{"valve_1", "travel", "90"}, Schluessel{"valve_1", "sb", "100"},
                                Schluessel{"pipe", "dn1", "100"}, Schluessel{"pipe", "dn2", "100"}})
        EXPECT_EQ(ini.ReadString(QLatin1String(k.sektion), QLatin1String(k.name), QStringLiteral("<none>")),
                  QLatin1String(k.wert))
            << k.sektion << "/" << k.name;
    EXPECT_EQ(ini.ReadString(QStringLiteral("results_1"), QStringLiteral("kv_1"), QString()),
              fields::FormatiereSignifikant(pos.Zellen().KvErf[1]));
}

// A valve of field objects (the butterfly of the file above) is sized with
// the record's own calculation standard and sound level limit, whatever it
// was read with: the standard picks the noise method the library runs, and
// the limit decides which cases are reported as too loud.
TEST_F(DimensionierungTest, AButterflyIsSizedWithTheRecordsStandardAndSoundLimit)
{
    WieImProgramm programm;
    struct Fall {
        const char* standard;
        const char* grenze;
        int mediumcode;
        bool zuLaut;
    };
    const Fall faelle[] = {
        {"DIN IEC", "85", 14, false},
        {"DIN IEC", "40", 14, true},
        {"VDMA 89", "85", 12, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.standard) + " " + f.grenze);
        QTemporaryDir tmp;
        const QString datei = Variante(tmp, "klappe_auswahl.pos",
                                       {{"preferences/calc_std", f.standard}, {"limits/maxsdp", f.grenze}});
        platform::ScriptedAnswerer antworten{{}, platform::ModalResult::No};
        valves::TVentilPosition pos;
        ASSERT_TRUE(Lesen(pos, datei));
        ASSERT_EQ(pos.Rechenstandard, QLatin1String(f.standard));
        const valves::DimensionierungsErgebnis e = valves::Dimensioniere(pos);
        ASSERT_EQ(e.Fall(1), FallAusgang::Berechnet);
        const valves::Rechenzellen& z = pos.Zellen();
        EXPECT_EQ(z.RechenMediumCode, f.mediumcode);
        EXPECT_GT(z.FallSchallpegel[1], 40.0);
        EXPECT_LT(z.FallSchallpegel[1], 85.0);
        int zuLaut = 0;
        for (const auto& m : e.meldungen)
            zuLaut += m.text.startsWith(QStringLiteral("M233 "));
        EXPECT_EQ(zuLaut, f.zuLaut ? 1 : 0);
    }
}

// F2 works the travel out with the valve as it stands:
//  - a butterfly valve rated for 70 degrees shows 90/70 of the travel it
//    shows rated for 90 (the library gives the same opening angle for the
//    same Kv and size, whichever Kvs the selection takes);
//  - a segmented ball valve reads the curve of its own characteristic,
//    scaled by 100/90 to its rated opening: the valve of the butterfly
//    file, Kvs 160, puts case 1 (Kv 99.94) between the 60 and 70 % points
//    of its linear curve (91.03, 107.6) and between the 90 and 100 %
//    points of its equal-percentage one (96.35, 156.8);
//  - in the theoretical-characteristic mode a globe valve of series VQA
//    above DN 50 takes no measured curve: its travel is the
//    equal-percentage formula 100 ln(30 Kv/Kvs) / ln 30.
TEST_F(DimensionierungTest, F2TravelFollowsTheValvesOwnOpeningAndCharacteristic)
{
    Datenmodul modul;
    ASSERT_TRUE(modul.offen()) << "characteristic table not built";
    QTemporaryDir ordner;
    // Case `fall` sized: its travel as the result table shows it, and its Kv.
    auto hubNachF2 = [](valves::TVentilPosition& pos, int fall) {
        platform::ScriptedAnswerer antworten{{}, platform::ModalResult::OK};
        const valves::DimensionierungsErgebnis e = valves::Dimensioniere(pos);
        EXPECT_EQ(e.Fall(fall), FallAusgang::Berechnet);
        const double hub = pos.Zellen().HubRel[fall];
        EXPECT_EQ(positions::Zelle(pos.Tab(Tabelle::Ergebnis2), fall, 0), fields::FormatiereSignifikant(hub));
        return std::pair{hub, pos.Zellen().KvErf[fall]};
    };
    auto gelesenNachF2 = [this, &hubNachF2](const QString& datei, int fall) {
        valves::TVentilPosition pos;
        EXPECT_TRUE(Lesen(pos, datei));
        return hubNachF2(pos, fall);
    };
    {
        SCOPED_TRACE("butterfly valve rated for 70 degrees");
        WieImProgramm programm;
        // The opening angle is secondary valve data: entered, it stays.
        fields::NieImmerListe[156] = fields::wiesVent;
        const int modus = std::exchange(fields::Optionen().Kategoriemodus[1], 0);
        for (int fall = 1; fall <= 2; ++fall) {
            const double bei90 = gelesenNachF2(Variante(ordner, "klappe_wasser.pos", {}), fall).first;
            const double bei70 =
                gelesenNachF2(Variante(ordner, "klappe_wasser.pos", {{"valve_1/travel", "70"}}), fall).first;
            ASSERT_GT(bei90, 0) << fall;
            EXPECT_NEAR(bei70 / bei90, 90.0 / 70.0, 1e-9) << fall << ": " << bei70 << " against " << bei90;
        }
        fields::Optionen().Kategoriemodus[1] = modus;
    }
    struct Kugel {
        const char* kennlinie;
        double von, bis; // the curve points around case 1, % of the rated opening
    };
    for (const Kugel& k : {Kugel{"lin", 60, 70}, Kugel{"glp", 90, 100}}) {
        SCOPED_TRACE(std::string("segmented ball valve, ") + k.kennlinie);
        WieImProgramm programm;
        const QString datei = Variante(ordner, "klappe_auswahl.pos",
                                       {{"header/valvet_index", "8"},
                                        {"valve_1/charact", k.kennlinie},
                                        {"valve_1/charact_v", k.kennlinie}});
        valves::TVentilPosition pos;
        ASSERT_TRUE(Lesen(pos, datei));
        const auto [hub, kv] = hubNachF2(pos, 1);
        EXPECT_EQ(pos.Zellen().KvsText, QStringLiteral("160"));
        EXPECT_NEAR(kv, 99.94, 0.5);
        EXPECT_GT(hub, k.von * 100 / 90);
        EXPECT_LT(hub, k.bis * 100 / 90);
    }
    {
        SCOPED_TRACE("theoretical characteristic");
        const bool vorher = fields::Optionen().TheoretischeKennlinie;
        for (bool theoretisch : {true, false}) {
            fields::Optionen().TheoretischeKennlinie = theoretisch;
            platform::ScriptedAnswerer bau; // the valve's own notices
            auto pos = Position(0, "Wasser", 0, 63);
            ASSERT_TRUE(pos);
            positions::Gitter& v1 = pos->Tab(Tabelle::Ventil1);
            v1.SetzeZelle(1, 2, QStringLiteral("80"));
            v1.SetzeZelle(1, 7, QStringLiteral("glp"));
            pos->Dateidaten.charact_v = QStringLiteral("glp");
            const char* rohr[] = {"80", "80", "5100", "7800", "82.5", "2.9"};
            for (int r = 2; r < 8; ++r)
                pos->Tab(Tabelle::Rohr).SetzeZelle(1, r, QLatin1String(rohr[r - 2]));
            Betriebsfall(*pos, 1, 20, 10, 5, 20);
            const auto [hub, kv] = hubNachF2(*pos, 1);
            EXPECT_EQ(pos->Zellen().BaureiheNr, valves::kVQA);
            const double formel = 100 * std::log(30 * kv / 63) / std::log(30.0);
            if (theoretisch)
                EXPECT_NEAR(hub, formel, 1e-9);
            else
                EXPECT_GT(std::abs(hub - formel), 1.0) << "the measured curve gives another travel";
        }
        fields::Optionen().TheoretischeKennlinie = vorher;
    }
}

// A second F2 after the flow changed so much that another valve is chosen
// shows the factors of that valve: the same as a first F2 with that flow.
// What the first run showed was calculated, not entered, so nothing is
// asked (the take-over option asks).
TEST_F(DimensionierungTest, ASecondF2ShowsTheFactorsOfTheValveItChose)
{
    WieImProgramm programm;
    fields::Optionen().Kategoriemodus[2] = 1;
    const QString datei = QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/klappe_auswahl.pos");
    struct Stand {
        double kvs = 0;
        std::vector<QString> zellen;
    };
    auto stand = [](valves::TVentilPosition& pos) {
        Stand s;
        s.kvs = fields::ParseFloatText(pos.Zellen().KvsText);
        for (Tabelle t : {Tabelle::Ergebnis2, Tabelle::Ergebnis3})
            for (int c = 1; c <= 2; ++c)
                for (int r = 0; r < pos.Tab(t).Zeilen(); ++r)
                    s.zellen.push_back(positions::Zelle(pos.Tab(t), c, r));
        const valves::Rechenzellen& z = pos.Zellen();
        for (const fields::FallWerte* w : {&z.FaktorFL, &z.FaktorXtKc, &z.FaktorFd, &z.FaktorZy, &z.SchallTerm1,
                                           &z.SchallTerm2, &z.SchallDelta})
            for (int c = 1; c <= 2; ++c)
                s.zellen.push_back(fields::FloatToGeneralText((*w)[c], 15, u'.'));
        return s;
    };
    auto f2 = [](valves::TVentilPosition& pos) {
        const valves::DimensionierungsErgebnis e = valves::Dimensioniere(pos);
        for (const auto& m : e.meldungen)
            EXPECT_NE(m.kind, platform::MsgKind::Confirmation) << m.text.toStdString();
        EXPECT_EQ(e.Fall(1), FallAusgang::Berechnet);
        EXPECT_EQ(e.Fall(2), FallAusgang::Berechnet);
    };

    platform::ScriptedAnswerer antworten{{}, platform::ModalResult::Yes};
    valves::TVentilPosition zweimal;
    ASSERT_TRUE(Lesen(zweimal, datei));
    f2(zweimal);
    const Stand erst = stand(zweimal);
    Betriebsfall(zweimal, 1, 400, 14, 13, 20);
    f2(zweimal);
    const Stand danach = stand(zweimal);

    valves::TVentilPosition einmal;
    ASSERT_TRUE(Lesen(einmal, datei));
    Betriebsfall(einmal, 1, 400, 14, 13, 20);
    f2(einmal);
    const Stand frisch = stand(einmal);

    EXPECT_NE(danach.kvs, erst.kvs) << "the larger flow takes another valve";
    EXPECT_EQ(danach.kvs, frisch.kvs);
    EXPECT_EQ(danach.zellen, frisch.zellen);
}

// F3 on a position read from its file sizes the actuator as F3 after F2:
// the actuator step takes the valve's default series itself (DN 25 PN 40
// Kvs 10 and DN 50 class 300 Kvs 40: VQA). An unbalanced plug's balanced
// variant is figured with the series' balancing friction (VQA 1.0 N/mm),
// a bellows seal with the bellows row of the series at the travel class
// (VQA by its rated travel).
TEST_F(DimensionierungTest, F3OnAReadPositionGivesTheForcesOfF3AfterF2)
{
    struct Fall {
        const char* datei;
        char16_t zeichen;
        bool balg; // a bellows seal
    };
    for (const Fall& f : {Fall{"wasser_din_iec.pos", u'.', false}, Fall{"erdgas_us_komma.pos", u',', true}}) {
        SCOPED_TRACE(f.datei);
        WieImProgramm programm{false};
        fields::DecimalSeparatorScope zeichen{QChar(f.zeichen)};
        platform::ScriptedAnswerer antworten{{}, platform::ModalResult::No};
        const QString datei = QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/") + QLatin1String(f.datei);
        auto kraefte = [](valves::TVentilPosition& pos) {
            valves::TAntriebsRechnung r;
            EXPECT_TRUE(valves::AntriebAuslegen(pos, r, true));
            EXPECT_TRUE(pos.AntriebErgebnisseAktuell());
            return std::vector<double>{r.StellkraftUnentlastet, r.StellkraftEntlastet, r.ZulStangenkraft,
                                       r.Balgflaeche, r.Balgkraft};
        };
        valves::TVentilPosition gelesen;
        ASSERT_TRUE(Lesen(gelesen, datei));
        const std::vector<double> ohneF2 = kraefte(gelesen);

        valves::TVentilPosition gerechnet;
        ASSERT_TRUE(Lesen(gerechnet, datei));
        valves::Dimensioniere(gerechnet);
        ASSERT_TRUE(gerechnet.VentilErgebnisseAktuell());
        const std::vector<double> nachF2 = kraefte(gerechnet);
        EXPECT_EQ(gelesen.Zellen().BaureiheNr, valves::kVQA);
        EXPECT_EQ(ohneF2, nachF2);
        EXPECT_EQ(ohneF2[3] > 0, f.balg) << ohneF2[3];
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(positions::Zelle(gelesen.Tab(Tabelle::Ergebnis4), 1, r),
                      positions::Zelle(gerechnet.Tab(Tabelle::Ergebnis4), 1, r));
    }
}

TEST(ValueCellText, KeepsOnlyWhatTheTableShows)
{
    struct Fall {
        bool negativErlaubt;
        double wert;
        bool leer;
    };
    for (const Fall& f : {Fall{false, -1.5, true}, Fall{true, -1.5, false}, Fall{true, 0, true},
                          Fall{false, 2.25, false}}) {
        QString t = QStringLiteral("x");
        valves::ValueCellText(f.negativErlaubt, t, f.wert);
        EXPECT_EQ(t.isEmpty(), f.leer) << f.wert;
        if (!f.leer) {
            EXPECT_EQ(t, fields::FormatiereSignifikant(f.wert));
        }
    }
}

} // namespace

// Sizes, rating and Kvs reach the library in its own units whatever the
// valve sheet shows: a US position shows 2", class 300 and Cv 46 and stores
// DN 50, PN 50 and Kvs 40 beside them; a DIN sheet shows "DN 25" and
// "PN 40", which read as no number at all.
TEST_F(DimensionierungTest, TheLibraryGetsSizesInMillimetresInEitherUnitSystem)
{
    struct Fall {
        const char* datei;
        char16_t zeichen;
        double dn, pn, d1, d2;
        const char* kvs;
    };
    for (const Fall& f : {Fall{"erdgas_us_komma.pos", u',', 50, 50, 80, 100, "40"},
                          Fall{"wasser_din_iec.pos", u'.', 25, 40, 32, 40, "10"},
                          Fall{"luft_fall2_verworfen.pos", u'.', 50, 16, 50, 50, "10"}}) {
        SCOPED_TRACE(f.datei);
        WieImProgramm programm{false};
        fields::DecimalSeparatorScope zeichen{QChar(f.zeichen)};
        platform::ScriptedAnswerer antworten{{}, platform::ModalResult::No};
        valves::TVentilPosition pos;
        ASSERT_TRUE(positions::PositionDateiLaden(pos, QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/")
                                                           + QLatin1String(f.datei))
                        .geladen);
        pos.KompatibelDllWerteSetzen();
        const valves::Rechenzellen& z = pos.Zellen();
        EXPECT_EQ(z.Nennweite, f.dn);
        EXPECT_EQ(z.RechenPN, f.pn);
        EXPECT_EQ(z.RechenD1, f.d1);
        EXPECT_EQ(z.RechenD2, f.d2);
        EXPECT_EQ(z.KvsText, QLatin1String(f.kvs));
    }
}

// The self-operated regulators pass their flow divider as the globe valves
// of a series do, "III" as 4 whatever the series; a text that is no divider
// leaves the code.
TEST_F(DimensionierungTest, RegulatorsPassTheirFlowDivider)
{
    struct Fall {
        const char* datei;
        const char* bauart;
        const char* teiler;
        int code;
    };
    for (const Fall& f : {Fall{"mengenregler_hilfsg.pos", "ROHF", "II", 9},
                          Fall{"mengenregler_hilfsg.pos", "ROHF", "III", 4},
                          Fall{"druckregler_direkt.pos", "R7450", "I", 2},
                          Fall{"druckregler_direkt.pos", "ROHM", "-", 0},
                          Fall{"mengenregler_hilfsg.pos", "ROHF", "ohne", 77}}) {
        SCOPED_TRACE(std::string(f.bauart) + " " + f.teiler);
        WieImProgramm programm{false};
        platform::ScriptedAnswerer antworten{{}, platform::ModalResult::No};
        valves::TVentilPosition pos;
        ASSERT_TRUE(positions::PositionDateiLaden(pos, QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/")
                                                           + QLatin1String(f.datei))
                        .geladen);
        pos.Ventilbauart = QLatin1String(f.bauart);
        pos.Dateidaten.noisred_v = QLatin1String(f.teiler);
        pos.Zellen().GeraeuschCode = 77;
        pos.KompatibelDllWerteSetzen();
        EXPECT_EQ(pos.Zellen().GeraeuschCode, f.code);
    }
}

// F2 selects a valve for a US gas position as it would for the same
// position in SI: the hand-calculated Kv, the ANSI size and class that hold
// it, and no case lost on the way.
TEST_F(DimensionierungTest, SelectsAValveForAUSGasPosition)
{
    WieImProgramm programm{false};
    fields::SetzeTextgruppen(NummerierteTextgruppen());
    fields::DecimalSeparatorScope zeichen{QChar(u',')};
    platform::ScriptedAnswerer antworten{{}, platform::ModalResult::No};
    valves::TVentilPosition pos;
    ASSERT_TRUE(positions::PositionDateiLaden(
                    pos, QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/erdgas_us_auswahl.pos"))
                    .geladen);
    const valves::DimensionierungsErgebnis e = valves::Dimensioniere(pos);
    EXPECT_EQ(e.Fall(1), FallAusgang::Berechnet);
    EXPECT_EQ(e.Fall(2), FallAusgang::Berechnet);
    EXPECT_EQ(Anzahl(e, platform::MsgKind::Error), 0);
    EXPECT_TRUE(pos.VentilErgebnisseAktuell());
    // IEC 60534-2-1 by hand: Kv 203.1 and 157.7 (Cv 234.8 and 182.3).
    EXPECT_NEAR(pos.Zellen().KvErf[1] / 203.1, 1.0, 0.005) << pos.Zellen().KvErf[1];
    EXPECT_NEAR(pos.Zellen().KvErf[2] / 157.7, 1.0, 0.005) << pos.Zellen().KvErf[2];
    EXPECT_EQ(pos.Tab(Tabelle::Ergebnis1).Zelle(1, 0), QStringLiteral("235"));
    // Kvs 400 (Cv 460) is the next step above 1.25 x 203; the series takes
    // it from DN 200 on. WCC at 60 bar(g) and 149 degC needs class 600.
    const positions::Gitter& v1 = pos.Tab(Tabelle::Ventil1);
    EXPECT_EQ(pos.Dateidaten.dn_v, QStringLiteral("200"));
    EXPECT_EQ(v1.Zelle(1, 2), QStringLiteral("8\""));
    EXPECT_EQ(v1.Zelle(1, 3), QStringLiteral("600"));
    EXPECT_EQ(pos.Dateidaten.kvs_v, QStringLiteral("400"));
    EXPECT_EQ(v1.Zelle(1, 6), QStringLiteral("460"));
    // The outlet velocity of a gas is a Mach number: well below 1 in 8".
    EXPECT_LT(fields::ParseFloatText(pos.Tab(Tabelle::Ergebnis1).Zelle(1, 2)), 0.2);
}
