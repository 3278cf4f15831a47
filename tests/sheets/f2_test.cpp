// F2 in the real position window offscreen: a grid-based globe valve built by
// the factory, cells typed as the data sheets store them, the passes through
// the real calculation library; the selection loop over a scripted
// selection; the display of the results.
#include "shell/dialog_grenzwerte.h"
#include "editors/dienste.h"
#include "editors/editorbasis.h"
#include "editors/flashing.h"
#include "sheets/form1.h"
#include "editors/popup_ergebnis.h"
#include "sheets/posdatei.h"
#include "editors/widgets.h"

#include "fields/codelisten.h"
#include "fields/datenmodul.h"
#include "fields/einheiten.h"
#include "fields/felder.h"
#include "fields/felder_db.h"
#include "fields/feldprop.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "fields/zahltexte.h"
#include "fluids/medien/medienordner.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "positions/posformat.h"
#include "valves/checks.h"
#include "valves/katalog.h"
#include "valves/katalogventil.h"
#include "valves/faelle.h"
#include "valves/passes.h"
#include "valves/quelbolibrary.h"
#include "valves/rechenzellen.h"
#include "valves/ventil.h"
#include "support/positionsfenster_fixture.h"
#include "support/referenzdatenbank.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "support/rechenumgebung.h"
#include "valves/dimensionierung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace sheets;
using namespace shell;
using platform::ModalResult;

namespace {

// A grid valve whose selection is a script: each call of Auswahl runs the
// next step (the last one again when the script is used up).
class SkriptVentil : public valves::TKompatibel {
public:
    explicit SkriptVentil(TForm1& fenster)
        : valves::TKompatibel(fenster.Satz())
        , fenster_(fenster)
    {
    }
    std::vector<std::function<void(TForm1&)>> schritte;
    int aufrufe = 0;
    // SetzeDllWerte raises on this call (0: never).
    int werfenBeiAufruf = 0;
    int dllAufrufe = 0;
    void Auswahl() override
    {
        if (!schritte.empty())
            schritte[std::min<std::size_t>(std::size_t(aufrufe), schritte.size() - 1)](fenster_);
        ++aufrufe;
    }
    void SetzeDllWerte() override
    {
        if (++dllAufrufe == werfenBeiAufruf)
            throw std::runtime_error("stand-in fault");
        valves::TKompatibel::SetzeDllWerte();
    }

private:
    // The window the valve was built for: the script steps work on it.
    TForm1& fenster_;
};

// The data module (curves, pipe dimensions) for the length of a test that
// needs it; most tests run without one.
struct EigenesDatenmodul {
    const bool eigenes = fields::DatenModul == nullptr;
    EigenesDatenmodul()
    {
        if (eigenes) {
            try {
                fields::DatenModulErzeugen(QStringLiteral(TARVIK_BIN_DIR));
            } catch (const std::exception&) {
                // checked by the test
            }
        }
    }
    ~EigenesDatenmodul()
    {
        if (eigenes)
            fields::DatenModulFreigeben();
    }
};

class F2Test : public testsupport::PositionsfensterTest {
protected:
    static void SetUpTestSuite()
    {
        const QString fehler = testsupport::Rechenumgebung::Oeffnen();
        ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
        fields::Codelisten.Texte[fields::kListeBAUFV] = fields::Codelisten.Kennungen[fields::kListeBAUFV];
    }
    static void TearDownTestSuite()
    {
        testsupport::Rechenumgebung::Schliessen();
    }

    void SetUp() override
    {
        ASSERT_TRUE(fields::Referenzdatenbank) << "reference database not built";
        PositionsfensterTest::SetUp();
        nieImmer_ = fields::NieImmerListe;
        fields::Optionen().Kategoriemodus[2] = 0; // entered valve factors are kept
        NeuePosition({.datenbank = "Frei", .rechenstandard = "DIN IEC"});
    }
    void TearDown() override
    {
        PositionsfensterTest::TearDown();
        fields::NieImmerListe = nieImmer_;
    }

    // The take-over choice of a field number, as the settings give it.
    static void Uebernahmewahl(int feldnummer, fields::TNieImmer wahl)
    {
        auto& liste = fields::NieImmerListe;
        if (liste.size() <= std::size_t(feldnummer))
            liste.resize(std::size_t(feldnummer) + 1, fields::nix);
        liste[std::size_t(feldnummer)] = wahl;
    }

    // The globe valve through the valve-kind combo and the factory.
    void Durchgangsventil()
    {
        form->FillValveKindCombo();
        const int i = form->ventilbauformcbox->findText(QStringLiteral("durchgang"));
        ASSERT_GE(i, 0);
        form->ventilbauformcbox->setCurrentIndex(i);
        form->ventilbauformcboxChange();
        ASSERT_NE(dynamic_cast<valves::TKompatibel*>(form->Satz().Ventil.get()), nullptr);
        ASSERT_EQ(form->Satz().Ventilbauart, QStringLiteral("STD"));
    }
    // The pressure regulator with the volume actuator, through both kind
    // combos and the factory: its valve table ends with the minimum
    // differential pressure.
    void Volumenregler()
    {
        form->FillValveKindCombo();
        const int i = form->ventilbauformcbox->findText(QStringLiteral("druckregler"));
        ASSERT_GE(i, 0);
        form->ventilbauformcbox->setCurrentIndex(i);
        form->ventilbauformcboxChange();
        ASSERT_EQ(form->Satz().Ventilbauart, QStringLiteral("ROHM"));
        const int a = int(form->Satz().AntriebsbauformCodes.indexOf(QStringLiteral("roh_volumen")));
        ASSERT_GE(a, 0);
        form->antriebbauformcbox->setCurrentIndex(a);
        form->antriebbauformcboxChange();
        ASSERT_EQ(form->Satz().Zellen().AntriebBauform, QStringLiteral("roh_volumen"));
    }
    // The same valve class with a scripted selection.
    SkriptVentil& Skriptventil()
    {
        form->Satz().Ventilbauart = QStringLiteral("STD");
        auto* v = new SkriptVentil(*form);
        form->Satz().Ventil.reset(v);
        v->Erstellen();
        return *v;
    }

    // What a data sheet's close stores: the cell text and, for the values
    // the position keeps beside its grids, the value; then the change.
    void Tippe(editors::TGitter* grid, int spalte, int zeile, double wert)
    {
        SetzeZelle(grid, spalte, zeile, fields::FloatToDisplayText(wert));
        valves::Rechenzellen& z = form->Satz().Zellen();
        if (grid == form->prodagrid && zeile >= 1 && zeile <= 4) {
            fields::FallWerte* werte[] = {nullptr, &form->Satz().q, &form->Satz().p1, &form->Satz().p2, &form->Satz().t1};
            (*werte[zeile])[spalte] = wert;
        } else if (grid == form->ergebnis2grid && zeile >= 2 && zeile <= 4) {
            fields::FallWerte* werte[] = {nullptr, nullptr, &z.FaktorFL, &z.FaktorXtKc, &z.FaktorFd};
            (*werte[zeile])[spalte] = wert;
        }
        form->Satz().Change();
    }
    void Betriebsfall(int c, double q, double p1, double p2, double t1)
    {
        Tippe(form->prodagrid, c, 1, q);
        Tippe(form->prodagrid, c, 2, p1);
        Tippe(form->prodagrid, c, 3, p2);
        Tippe(form->prodagrid, c, 4, t1);
    }
    // What the first valve sheet stores for a coded row as it closes: the
    // chosen item's text in the grid and its code in the position.
    void Waehle(int zeile, const char* liste, QString positions::Dateiwerte::*feld, const QString& code)
    {
        QString text;
        fields::TextOfCode(QLatin1String(liste), code, text);
        editors::SetzeZelle(form->venda1grid, 1, zeile, text.isEmpty() ? QStringLiteral("(%1)").arg(code) : text);
        editors::Dateiwerte(*form).*feld = code;
        form->Satz().Change();
    }
    // Globe valve DN 50 PN 16 without a noise-reduction element, flow to
    // open, Kvs and characteristic as given, in a DN 50 pipe whose inner
    // diameter and wall are entered (the selection fills the other pipe
    // rows).
    void Ventildaten(double kvs, const QString& kennlinie = QStringLiteral("lin"))
    {
        Tippe(form->venda1grid, 1, 2, 50);
        Tippe(form->venda1grid, 1, 3, 16);
        Waehle(5, fields::Codeliste::ST, &positions::Dateiwerte::noisred_v, QStringLiteral("-"));
        Tippe(form->venda1grid, 1, 6, kvs);
        Waehle(7, fields::Codeliste::KL, &positions::Dateiwerte::charact_v, kennlinie);
        Waehle(8, fields::Codeliste::FLR, &positions::Dateiwerte::fdirection_v, QStringLiteral("FTO"));
        Tippe(form->rohrdagrid, 1, 2, 50);
        Tippe(form->rohrdagrid, 1, 3, 50);
        Tippe(form->rohrdagrid, 1, 6, 54.5);
        Tippe(form->rohrdagrid, 1, 7, 2.9);
    }
    void Medium(int nummer, const char* name, int zustand)
    {
        form->Satz().Mediumname = QLatin1String(name);
        form->Satz().MediumNr = nummer;
        form->Satz().SetzeZustand(zustand);
        form->Satz().q_ui = 0; // m³/h, m³/h(N)
    }
    // The messages of F2 alone.
    std::vector<platform::MessageRequest> F2()
    {
        platform::ScriptedAnswerer f2{{}, ModalResult::OK};
        form->ventilberechnen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return f2.requests();
    }
    double Zahl(editors::TGitter* g, int c, int r) const { return fields::ParseFloatText(Zelle(g, c, r)); }
    int Meldungen(const QString& text) const
    {
        int n = 0;
        for (const auto& r : antworten.requests())
            n += r.text == text;
        return n;
    }

private:
    std::vector<fields::TNieImmer> nieImmer_;
};

// End to end, checked against hand calculations after IEC 60534-2-1 with
// Fp = 1 (valve and pipe DN 50), FL 0.9 and xT 0.7 entered:
//  - water, 20 C (rho 998.2 kg/m3), p1 10 bar, p2 5 bar, Q 10 m3/h; not
//    choked (FL^2 (p1 - FF pv) = 8.08 bar > 5 bar), turbulent:
//    Kv = Q sqrt((rho / 1000) / dp) = 10 sqrt(0.9982 / 5) = 4.468;
//  - air, 20 C (293.15 K, M 28.96 g/mol, Z 1, kappa 1.4 so Fgamma 1),
//    p1 6 bar, p2 4 bar, 500 m3/h(n) at 0 C, 1.01325 bar:
//    x = 2 / 6 = 0.3333 < Fgamma xT, Y = 1 - x / (3 Fgamma xT) = 0.8413,
//    Kv = Q / (N9 p1 Y) sqrt(M T1 Z / x) with N9 = 24.6 (p1 in kPa)
//       = 500 / (24.6 * 600 * 0.8413) * sqrt(28.96 * 293.15 / 0.3333)
//       = 6.427.
TEST_F(F2Test, WaterAndAirCasesGiveTheHandCalculatedKvInBlack)
{
    struct Fall {
        int medium;
        const char* name;
        int zustand;
        double q, p1, p2, kv;
    };
    for (const Fall& f : {Fall{0, "Wasser", 0, 10, 10, 5, 4.468}, Fall{2, "Luft", 2, 500, 6, 4, 6.427}}) {
        SCOPED_TRACE(f.name);
        Medium(f.medium, f.name, f.zustand);
        Durchgangsventil();
        Ventildaten(10);
        Betriebsfall(1, f.q, f.p1, f.p2, 20);
        Tippe(form->ergebnis2grid, 1, 2, 0.9);
        Tippe(form->ergebnis2grid, 1, 3, 0.7);
        form->Satz().setgespeichert(true);
        const auto meldungen = F2();
        EXPECT_TRUE(form->Satz().VentilErgebnisseAktuell());
        EXPECT_TRUE(form->Satz().VentilErgebnisseAktuell());
        EXPECT_FALSE(form->Satz().Gespeichert);
        EXPECT_NEAR(form->Satz().Zellen().KvErf[1] / f.kv, 1.0, 0.01) << form->Satz().Zellen().KvErf[1];
        EXPECT_NEAR(Zahl(form->ergebnis1grid, 1, 0) / f.kv, 1.0, 0.01) << editors::Zelle(form->ergebnis1grid, 1, 0).toStdString();
        EXPECT_EQ(editors::Zelle(form->ergebnis2grid, 1, 2), fields::FormatiereZweiDezimal(0.9));
        EXPECT_FALSE(editors::Zelle(form->ergebnis2grid, 1, 0).isEmpty()); // travel
        EXPECT_FALSE(editors::Zelle(form->ergebnis1grid, 1, 4).isEmpty()); // flow state
        EXPECT_TRUE(editors::Zelle(form->ergebnis1grid, 2, 0).isEmpty());  // case 2 not entered
        // No error; the checks may inform (velocity, noise).
        for (const auto& m : meldungen)
            EXPECT_NE(m.kind, platform::MsgKind::Error) << m.text.toStdString();
        // Any edit greys them again.
        form->Satz().Change();
        EXPECT_FALSE(form->Satz().VentilErgebnisseAktuell());
    }
}

// The relative travel of a sized globe valve of Kvs 40 at a Kv of about
// 0.4 Kvs (water: Kv = Q sqrt(0.9982 / 5) = 16 for Q 35.8 m3/h; air: 1245
// m3/h(n) is 16 / 6.427 times the hand-calculated case above; steam: about
// 16 for 1415 kg/h at 10 bar(a), 200 C, x 0.2). Without a type the
// selection gives the valve the standard series, whose curves are those of
// type PQJE, no flow divider, in the characteristic data file
// (data/containers/spezk.csv); a type text names its own. Equal percentage,
// Kvs 40 (PQJE and PQJF alike): Kv 12.41 at 70 % and 18.59 at 80 % travel,
// so a Kv k gives 80 - (18.59 - k) / (18.59 - 12.41) * 10 %, 75.8 % for
// Kv 16. Without a curve: Kvs 41 has none, and the library's
// equal-percentage travel with rangeability 50 stands,
// 100 ln(50 k / 41) / ln 50. The modified equal percentage takes PQJE's
// curve of the other characteristics (Kv 13.28 at 10 %, 18.18 at 20 %);
// type PQJF has none and the library no rule for it, so its travel cannot
// be determined.
TEST_F(F2Test, TravelFromTheCharacteristic)
{
    // The data module holds the curves; the other tests run without one.
    EigenesDatenmodul datenmodul;
    ASSERT_TRUE(fields::DatenModul && fields::DatenModul->KLData.RecordCount() > 0) << "characteristic data not built";
    struct Fall {
        int medium;
        const char* name;
        int zustand;
        double q, p1, p2, t1;
        const char* kennlinie;
        double kvs;
        std::function<double(double)> hub; // of the Kv; -1: not determinable
        const char* typ = "";
    };
    const auto kurve = [](double kv) { return 80 - (18.59 - kv) / (18.59 - 12.41) * 10; };
    const auto gleichprozentig = [](double kv) { return 100 * std::log(50 * kv / 41) / std::log(50.0); };
    const auto andere = [](double kv) { return 10 + (kv - 13.28) / (18.18 - 13.28) * 10; };
    const auto unbestimmt = [](double) { return -1.0; };
    const Fall faelle[] = {
        {0, "Wasser", 0, 35.8, 10, 5, 20, "glp", 40, kurve},
        {2, "Luft", 2, 1245, 6, 4, 20, "glp", 40, kurve},
        {1, "Steam", 1, 1415, 10, 8, 200, "glp", 40, kurve},
        {0, "Wasser", 0, 35.8, 10, 5, 20, "glp", 40, kurve, "PQJF"},
        {0, "Wasser", 0, 35.8, 10, 5, 20, "glp", 41, gleichprozentig},
        {0, "Wasser", 0, 35.8, 10, 5, 20, "mglp", 40, andere},
        {0, "Wasser", 0, 35.8, 10, 5, 20, "mglp", 40, unbestimmt, "PQJF"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.name) + " " + f.kennlinie + " Kvs " + std::to_string(f.kvs) + " " + f.typ);
        Medium(f.medium, f.name, f.zustand);
        Durchgangsventil();
        form->Satz().Dateidaten.type_v = QLatin1String(f.typ);
        Ventildaten(f.kvs, QLatin1String(f.kennlinie));
        Betriebsfall(1, f.q, f.p1, f.p2, f.t1);
        Tippe(form->ergebnis2grid, 1, 2, 0.9);
        Tippe(form->ergebnis2grid, 1, 3, 0.7);
        const auto meldungen = F2();
        ASSERT_TRUE(form->Satz().VentilErgebnisseAktuell());
        const double kv = form->Satz().Zellen().KvErf[1];
        EXPECT_NEAR(kv / 16, 1.0, 0.03) << kv;
        const double hub = f.hub(kv);
        int unbestimmtGemeldet = 0;
        for (const auto& m : meldungen)
            unbestimmtGemeldet += m.text.startsWith(u'-');
        if (hub < 0) {
            EXPECT_EQ(form->Satz().Zellen().HubRel[1], -1.0);
            EXPECT_EQ(editors::Zelle(form->ergebnis2grid, 1, 0).toStdString(), "->0");
            EXPECT_EQ(unbestimmtGemeldet, 1);
        } else {
            EXPECT_NEAR(form->Satz().Zellen().HubRel[1], hub, 0.05) << kv;
            EXPECT_NEAR(Zahl(form->ergebnis2grid, 1, 0), hub, 0.1) << editors::Zelle(form->ergebnis2grid, 1, 0).toStdString();
            EXPECT_EQ(unbestimmtGemeldet, 0);
        }
    }
}

TEST_F(F2Test, SelectionLoopIsBounded)
{
    const QString text1015 = QStringLiteral("T1015");
    // A selection step: DN, Kvs, Kvs coefficient.
    auto waehle = [](double dn, double kvs, double koeff) {
        return [=](TForm1& f) {
            editors::SetzeZelle(f.venda1grid, 1, 2, fields::FloatToDisplayText(dn));
            editors::SetzeZelle(f.venda1grid, 1, 6, QString::number(kvs, 'g', 17));
            f.Satz().KvsKoeffizient = koeff;
        };
    };
    // Kvs relative to the required Kv: the water case needs Kv 4.468.
    auto relativ = [](double faktor) {
        return [=](TForm1& f) {
            editors::SetzeZelle(f.venda1grid, 1, 6, QString::number(f.Satz().Zellen().MaxKv / 1.0001 * faktor, 'g', 17));
        };
    };
    struct Fall {
        const char* name;
        std::vector<std::function<void(TForm1&)>> schritte;
        int kvsModus;
        int aufrufe, meldungen1015;
    };
    const Fall faelle[] = {
        {"accepted", {waehle(50, 10, 0.01)}, 0, 1, 0},
        {"coefficient 0 accepts any Kvs", {waehle(50, 1000, 0)}, 0, 1, 0},
        {"restart with a larger DN", {waehle(50, 40, 0.01), waehle(65, 40, 0.01)}, 0, 2, 0},
        {"DN that does not grow", {waehle(50, 40, 0.01)}, 0, 2, 1},
        {"DN growing for ever", {[waehle](TForm1& f) {
             const double dn = fields::ParseFloatText(editors::Zelle(f.venda1grid, 1, 2)) + 10;
             waehle(dn, 1e6, 1e-9)(f);
         }},
         0, valves::AuswahlDurchlaeufeHoechstens(), 1},
        {"user Kvs runs once", {waehle(50, 1, 0)}, 0, 1, 0},
        {"Kvs repeat until large enough", {waehle(50, 1, 0), waehle(50, 6.3, 0)}, 2, 2, 0},
        {"within 1.0001", {waehle(50, 1, 0), relativ(1 + 1e-9)}, 2, 2, 0},
        {"Kvs that does not grow", {waehle(50, 1, 0), relativ(1 - 1e-6)}, 2, 3, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        platform::ScriptedAnswerer skript{{}, ModalResult::OK};
        Medium(0, "Wasser", 0);
        SkriptVentil& v = Skriptventil();
        v.schritte = f.schritte;
        Ventildaten(10);
        Betriebsfall(1, 10, 10, 5, 20);
        Uebernahmewahl(133, fields::wieVuA); // the Kvs
        fields::Optionen().Kategoriemodus[0] = f.kvsModus;
        form->Satz().SetzeSicherheitsfaktor(1.0);
        form->ventilberechnen();
        EXPECT_EQ(v.aufrufe, f.aufrufe);
        int n1015 = 0;
        for (const auto& r : skript.requests())
            n1015 += r.text == text1015;
        EXPECT_EQ(n1015, f.meldungen1015);
        // Accepted or not, the last choice is shown.
        EXPECT_TRUE(form->Satz().VentilErgebnisseAktuell());
        EXPECT_FALSE(editors::Zelle(form->ergebnis1grid, 1, 0).isEmpty());
    }
}

// A volume regulator's entered minimum differential pressure (0.5 bar)
// against the default of 0.2 bar: F2 decides by the field's take-over
// choice and, for a category choice, by the mode the category has now.
TEST_F(F2Test, MinimumDifferentialPressureFollowsTheTakeOverSettings)
{
    const QString frage = QStringLiteral("M564 M565 M566 M567 ");
    struct Fall {
        const char* name;
        fields::TNieImmer wahl; // of the minimum differential pressure
        int kategorie;          // mode of the secondary valve data
        ModalResult antwort;
        bool gefragt;
        double danach;
    };
    const Fall faelle[] = {
        {"category never", fields::wiesVent, 0, ModalResult::OK, false, 0.5},
        {"category always", fields::wiesVent, 2, ModalResult::OK, false, 0.2},
        {"after a message, No takes the default", fields::wiesVent, 1, ModalResult::No, true, 0.2},
        {"after a message, Yes keeps", fields::wiesVent, 1, ModalResult::Yes, true, 0.5},
        {"the field always, its category never", fields::immerimmer, 0, ModalResult::OK, false, 0.2},
        {"the field never, its category always", fields::nieNie, 2, ModalResult::OK, false, 0.5},
    };
    Medium(0, "Wasser", 0);
    Volumenregler();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Uebernahmewahl(137, f.wahl);
        fields::Optionen().Kategoriemodus[1] = f.kategorie;
        valves::Rechenzellen& z = form->Satz().Zellen();
        z.dpmin_ui = 0; // bar
        z.DpMin = 0.5;
        const int letzte = form->venda1grid->rowCount() - 1;
        editors::SetzeZelle(form->venda1grid, 1, letzte, fields::FormatiereZweiDezimal(0.5));
        Betriebsfall(1, 10, 10, 5, 20);
        platform::ScriptedAnswerer skript({f.antwort}, ModalResult::OK);
        form->ventilberechnen();
        int fragen = 0;
        for (const auto& r : skript.requests())
            fragen += r.text == frage;
        EXPECT_EQ(fragen, f.gefragt ? 1 : 0);
        if (f.gefragt) {
            EXPECT_EQ(skript.requests()[0].text, frage); // the answer went to it
        }
        EXPECT_DOUBLE_EQ(z.DpMin, f.danach);
        EXPECT_EQ(editors::Zelle(form->venda1grid, 1, letzte), fields::FormatiereZweiDezimal(f.danach));
    }
}

TEST_F(F2Test, NoCompleteCaseLeavesOnlyTheUnsavedMark)
{
    SkriptVentil& v = Skriptventil();
    Medium(0, "Wasser", 0);
    Ventildaten(10);
    Tippe(form->prodagrid, 1, 1, 10); // flow only: incomplete
    form->Satz().setgespeichert(true);
    const auto meldungen = F2();
    EXPECT_EQ(v.aufrufe, 0);
    EXPECT_FALSE(form->Satz().Gespeichert);
    EXPECT_FALSE(form->Satz().VentilErgebnisseAktuell());
    EXPECT_TRUE(editors::Zelle(form->ergebnis1grid, 1, 0).isEmpty());
    ASSERT_EQ(meldungen.size(), 1u); // case 1 incomplete
    EXPECT_EQ(meldungen[0].text, QStringLiteral("M77 M78 M79 "));
}

// A fault of one case, in the library call or in a step around it, is
// reported with that case's text and drops it; the other case is shown and
// nothing leaves F2.
TEST_F(F2Test, AFaultDropsItsCaseOnly)
{
    struct Fall {
        const char* name;
        int werfenBeiAufruf; // of SetzeDllWerte; 0: the library faults (p2 = p1)
    };
    for (const Fall& f : {Fall{"library", 0}, Fall{"valve inputs", 3}}) {
        SCOPED_TRACE(f.name);
        platform::ScriptedAnswerer skript{{}, ModalResult::OK};
        Medium(0, "Wasser", 0);
        SkriptVentil& v = Skriptventil();
        Ventildaten(10);
        Betriebsfall(1, 10, 10, 5, 20);
        Betriebsfall(2, 10, 10, f.werfenBeiAufruf ? 5 : 10, 20);
        // Calls: the run's inputs, then the first pass of case 1, of case 2.
        v.werfenBeiAufruf = f.werfenBeiAufruf;
        form->ventilberechnen();
        EXPECT_FALSE(QApplication::overrideCursor());
        EXPECT_FALSE(editors::Zelle(form->ergebnis1grid, 1, 0).isEmpty());
        EXPECT_TRUE(editors::Zelle(form->ergebnis1grid, 2, 0).isEmpty());
        EXPECT_FALSE(form->Satz().FallAktiv[1]);
        EXPECT_TRUE(form->Satz().VentilErgebnisseAktuell());
        int fehler2 = 0;
        for (const auto& r : skript.requests())
            fehler2 += r.text == valves::VentilBerechnungFehlertext(2);
        EXPECT_EQ(fehler2, 1);
    }
}

// An editor of the position with an uncommitted value: F2 commits it first,
// and an editor held open by an input error stops F2.
class ProzessEditor : public editors::TEditorBasis {
public:
    ProzessEditor(editors::TPositionsfenster& f, QWidget* owner, std::function<void()> schreiben)
        : TEditorBasis(f, editors::EditorArt::Prozess, owner)
        , schreiben_(std::move(schreiben))
    {
    }

protected:
    void Zurueckschreiben() override { schreiben_(); }

private:
    std::function<void()> schreiben_;
};

TEST_F(F2Test, F2CommitsAnOpenSheetFirst)
{
    Medium(0, "Wasser", 0);
    Durchgangsventil();
    Ventildaten(10);
    Betriebsfall(1, 10, 10, 5, 20);
    Tippe(form->prodagrid, 1, 1, 0); // the sheet holds the flow
    editors::SetzeZelle(form->prodagrid, 1, 1, QString());
    editors::RegistriereEditor(editors::EditorArt::Prozess, [this](editors::TPositionsfenster& f, QWidget* owner) -> editors::TEditorBasis* {
        return new ProzessEditor(f, owner, [this] { Tippe(form->prodagrid, 1, 1, 10); });
    });
    form->OeffneEditor(editors::EditorArt::Prozess);
    for (bool eingabefehler : {true, false}) {
        SCOPED_TRACE(eingabefehler);
        ASSERT_NE(editors::TEditorBasis::Offen(editors::EditorArt::Prozess), nullptr);
        form->Satz().Eingabefehler = eingabefehler;
        F2();
        EXPECT_EQ(editors::TEditorBasis::Offen(editors::EditorArt::Prozess) != nullptr, eingabefehler);
        EXPECT_EQ(editors::Zelle(form->ergebnis1grid, 1, 0).isEmpty(), eingabefehler);
    }
    EXPECT_NEAR(form->Satz().Zellen().KvErf[1], 4.468, 0.045);
    RegistriereEditor(editors::EditorArt::Prozess, {});
}

// The display of one case's results, from the cells the passes fill.
TEST_F(F2Test, ResultDisplayByCaptionStandardAndState)
{
    valves::Rechenzellen& z = form->Satz().Zellen();
    Medium(0, "Wasser", 0);
    form->Satz().SetzeRechenstandard(QStringLiteral("VDMA 79"));
    z.KvErf[1] = 10;
    z.DnErf[1] = 50;
    // Kv/Cv and mm/inch as the rows are captioned.
    struct Einheit {
        const char* kvZeile;
        const char* dnZeile;
        QString kv, dn;
    };
    for (const Einheit& e : {Einheit{"E10", "E12", fields::FormatiereSignifikant(10), fields::FormatiereSignifikant(50)},
                             Einheit{"E11", "E13", fields::FormatiereSignifikant(10 * fields::KvCvFaktor),
                                     fields::FormatiereSignifikant(50 * 0.03937) + u'"'}}) {
        form->Satz().kv_ui = QLatin1String(e.kvZeile) == u"E11";
        form->Satz().dnreq_ui = QLatin1String(e.dnZeile) == u"E13";
        form->Satz().CaptionValveResultGrid();
        ASSERT_EQ(editors::Zelle(form->ergebnis1grid, 0, 0), QLatin1String(e.kvZeile));
        ASSERT_EQ(editors::Zelle(form->ergebnis1grid, 0, 1), QLatin1String(e.dnZeile));
        valves::KvErgebnisEintragen(form->Satz(), 1);
        EXPECT_EQ(editors::Zelle(form->ergebnis1grid, 1, 0), e.kv) << e.kvZeile;
        EXPECT_EQ(editors::Zelle(form->ergebnis1grid, 1, 1), e.dn) << e.dnZeile;
    }

    // Exchange rule and the kc floor of a liquid by valve kind.
    struct Faktoren {
        double eingabeFL, berechnetFL, eingabeZy;
        int ventilArt;
        double fl, kc;
    };
    for (const Faktoren& f : {Faktoren{0, 0.85, 0, 2, 0.85, 0.7}, Faktoren{0.9, 0.85, 0, 3, 0.9, 0.4},
                              Faktoren{0, 0.85, 0, 5, 0.85, 0.25}, Faktoren{0, 0.85, 0.8, 2, 0.85, 0.8}}) {
        z.FaktorFL[1] = f.eingabeFL;
        z.FallFL[1] = f.berechnetFL;
        z.FaktorZy[1] = f.eingabeZy;
        z.FaktorXtKc[1] = 0;
        z.VentilArtCode = f.ventilArt;
        valves::Ergebnisse23Eintragen(form->Satz(), 1);
        EXPECT_EQ(z.FallFL[1], f.fl);
        EXPECT_EQ(editors::Zelle(form->ergebnis2grid, 1, 2), fields::FormatiereZweiDezimal(f.fl));
        EXPECT_EQ(editors::Zelle(form->ergebnis2grid, 1, 3), fields::FormatiereZweiDezimal(f.kc)) << f.ventilArt;
    }

    // zy above FL^2 is dropped with a message naming the case.
    z.FaktorFL[1] = 0.9;
    z.FaktorZy[1] = 0.82;
    valves::BegrenzeErgebnis3Wert(form->Satz(), z, 1);
    EXPECT_EQ(z.FaktorZy[1], 0);
    EXPECT_EQ(antworten.count(), 1);
    z.FaktorZy[1] = 0.81;
    valves::BegrenzeErgebnis3Wert(form->Satz(), z, 1);
    EXPECT_EQ(z.FaktorZy[1], 0.81);

    // Travel texts and flow states.
    struct Hub {
        double hub;
        const char* kennlinie;
        int zustand;
        QString hubText, zustandText;
    };
    for (const Hub& h : {Hub{-1, "lin", 11, QStringLiteral("->0"), QStringLiteral("11")},
                         Hub{50, "az", -1, QStringLiteral("               -"), QStringLiteral("-1")},
                         Hub{101, "lin", 11, fields::FormatiereSignifikant(101), QStringLiteral("11")}}) {
        z.HubRel[1] = h.hub;
        z.KennlinieText = QLatin1String(h.kennlinie);
        z.Stroemungszustand[1] = h.zustand;
        z.Austrittsgeschw[1] = 3;
        valves::FallErgebnisseEintragen(form->Satz(), 1);
        EXPECT_EQ(editors::Zelle(form->ergebnis2grid, 1, 0), h.hubText) << h.hub;
        EXPECT_EQ(editors::Zelle(form->ergebnis1grid, 1, 4), h.zustandText) << h.zustand;
    }
}

// The question whether to keep entered valve factors is about factors the
// user entered: sizing again after a changed limit, with the factors the
// last run showed, asks nothing, also after a look at them in their popup;
// an entered factor that the calculation does not give asks once per run,
// and once kept it stays the user's: the next run asks again, and Yes
// keeps it again.
TEST_F(F2Test, OnlyEnteredValveFactorsRaiseTheQuestion)
{
    editors::RegistriereErgebnispopups();
    fields::Optionen().Kategoriemodus[2] = 1; // ask
    QString frage;
    for (int n = 203; n <= 206; ++n)
        frage += fields::DbMeldungsText(n);
    auto fragen = [&frage](const platform::ScriptedAnswerer& a) {
        int n = 0;
        for (const auto& r : a.requests())
            n += r.text == frage;
        return n;
    };
    auto grenzwertAendern = [this](const char* text) {
        TGrenzwerte& d = GrenzwerteDialog();
        d.Vorbereiten(*form, true);
        d.show();
        d.maxv2edit->setText(QLatin1String(text));
        emit d.maxv2edit->textEdited(d.maxv2edit->text());
        d.okbtn->click();
        ASSERT_FALSE(d.isVisible());
    };
    auto faktorenpopup = [this](const char* fl) {
        form->TabbedNotebook3->setCurrentIndex(1);
        form->ergebnis2grid->setCurrentCell(2, 1);
        form->OeffneEditor(editors::EditorArt::Ergebnis2);
        editors::TEditorBasis* e = editors::TEditorBasis::Offen(editors::EditorArt::Ergebnis2);
        ASSERT_NE(e, nullptr);
        auto* edit = e->findChild<QLineEdit*>(QStringLiteral("fl1edit"));
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        if (fl) {
            edit->setText(QLatin1String(fl));
            emit edit->textEdited(edit->text());
        }
        ASSERT_TRUE(e->Deaktivieren());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    struct Fall {
        int medium;
        const char* name;
        int zustand;
        double q, p1, p2;
        const char* standard;
    };
    const Fall faelle[] = {{0, "Wasser", 0, 10, 10, 5, "DIN IEC"},
                           {0, "Wasser", 0, 10, 10, 5, "VDMA 89"},
                           {2, "Luft", 2, 500, 6, 4, "DIN IEC"},
                           {2, "Luft", 2, 500, 6, 4, "KORDAN"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.name) + " " + f.standard);
        Medium(f.medium, f.name, f.zustand);
        form->Satz().SetzeRechenstandard(QLatin1String(f.standard));
        Durchgangsventil();
        Ventildaten(10);
        Betriebsfall(1, f.q, f.p1, f.p2, 20);
        platform::ScriptedAnswerer ja{{}, ModalResult::Yes};
        form->ventilberechnen();
        ASSERT_TRUE(form->Satz().VentilErgebnisseAktuell());
        const double berechnetFL = form->Satz().Zellen().FaktorFL[1];
        ASSERT_GT(berechnetFL, 0.85);

        grenzwertAendern(f.zustand == 0 ? "4" : "0.4");
        faktorenpopup(nullptr);
        form->ventilberechnen();
        EXPECT_EQ(fragen(ja), 0) << "nothing entered";

        faktorenpopup("0.8");
        grenzwertAendern(f.zustand == 0 ? "5" : "0.5");
        form->ventilberechnen();
        EXPECT_EQ(fragen(ja), 1) << "FL entered";
        EXPECT_EQ(form->Satz().Zellen().FaktorFL[1], 0.8);
        EXPECT_EQ(editors::Zelle(form->ergebnis2grid, 1, 2), fields::FormatiereZweiDezimal(0.8));

        form->ventilberechnen();
        EXPECT_EQ(fragen(ja), 2) << "kept, still the user's";
        EXPECT_EQ(form->Satz().Zellen().FaktorFL[1], 0.8);
        valves::LoescheFallErgebnisse(form->Satz().Zellen()); // the next one starts afresh
    }
    editors::RegistriereEditor(editors::EditorArt::Ergebnis2, {});
}

// Water flashing from 150 C, 10 bar(a) to 0.5 bar(a), its medium data
// already computed and taken over again by the run ("always"): a vapour
// fraction the user entered is sized with as it stands; a missing one is
// computed by the flashing check, which says so and shows the flashing
// popup.
TEST_F(F2Test, TheRunKeepsAnEnteredVapourFractionAndShowsAMissingOne)
{
    struct Fall {
        const char* name;
        double xd2;     // before F2
        double xd2Nach; // sized with
        bool popup;     // message and popup
    };
    const Fall faelle[] = {
        {"entered", 20, 20, false},
        {"empty", 0, 12.7, true}, // the library's water fits
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        NeuePosition({.datenbank = "Frei", .rechenstandard = "DIN IEC"});
        Medium(0, "Wasser", 0);
        Durchgangsventil();
        Ventildaten(25);
        Betriebsfall(1, 5, 10, 0.5, 150);
        fields::Optionen().Kategoriemodus[4] = 2;
        form->ComputeMediumProperties(nullptr, 1, true, 0, false);
        ASSERT_GT(form->Satz().xd2[1], 0.0);
        ASSERT_GT(form->Satz().dichteAustritt[1], 0.0);
        form->Satz().xd2[1] = f.xd2;

        int popups = 0;
        QString popupXd2;
        QTimer wache;
        QObject::connect(&wache, &QTimer::timeout, [&] {
            editors::Tflashdaten& p = editors::Flashdaten();
            if (!p.isVisible())
                return;
            ++popups;
            popupXd2 = p.xd2edit1->text();
            p.okbtn->click();
        });
        wache.start(10);
        const auto meldungen = F2();
        wache.stop();

        EXPECT_NEAR(form->Satz().xd2[1], f.xd2Nach, 0.5);
        EXPECT_EQ(popups, f.popup ? 1 : 0);
        const bool gemeldet = std::any_of(meldungen.begin(), meldungen.end(), [](const platform::MessageRequest& m) {
            return m.text.startsWith(fields::Meldungen(228, 232));
        });
        EXPECT_EQ(gemeldet, f.popup);
        if (f.popup) {
            EXPECT_EQ(popupXd2, fields::FormatiereSignifikant(form->Satz().xd2[1]));
        }
        EXPECT_FALSE(editors::Zelle(form->ergebnis1grid, 1, 0).isEmpty()) << "case 1 is sized";
    }
}

// A catalog valve, sized: the nominal size and rating chosen for its valve
// component are the valve's, so the pipe follows them as it follows a
// free-entry valve's and velocity, noise and flow state come out. Without
// a size the message says so by its own text and no case goes on.
TEST_F(F2Test, CatalogValveSizesThroughToVelocityNoiseAndFlowState)
{
    // The catalog valve's pipe column is made of field objects; the pipe's
    // dimensions come from the data module.
    fields::FeldPropLaden();
    EigenesDatenmodul datenmodul;
    ASSERT_TRUE(fields::DatenModul && fields::DatenModul->RohrDat.RecordCount() > 0) << "pipe data not built";
    valves::SetzeKatalogProgrammordner(QStringLiteral(TARVIK_BIN_DIR));
    struct Fall {
        const char* name;
        QStringList optionen; // chosen on the valve component
        bool fertig;
        int meldung; // the text of the one error, 0: none
    };
    const Fall faelle[] = {
        {"DN 50, 1.0619, PN 25", {"DN 50", "Stahlguss 1.0619", "PN 25"}, true, 0},
        {"no size", {"Stahlguss 1.0619", "PN 25"}, false, 1307},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        NeuePosition({.datenbank = "Frei", .rechenstandard = "DIN IEC"});
        Medium(0, "Wasser", 0);
        Durchgangsventil();
        form->Satz().SetzeDatenbank(QStringLiteral("KORDAN"));
        auto* v = dynamic_cast<valves::TAC_Ventil*>(form->Satz().Ventil.get());
        ASSERT_NE(v, nullptr);
        valves::Tifs& t = *v->Eintrag(0);
        for (const QString& o : f.optionen) {
            bool gewaehlt = false;
            for (int m = 0; m < t.MerkmalAnzahl() && !gewaehlt; ++m)
                if (const qsizetype i = t.Texte[std::size_t(m)].indexOf(o); i >= 0) {
                    t.Auswahl[std::size_t(m)] = int(i);
                    gewaehlt = true;
                }
            ASSERT_TRUE(gewaehlt) << o.toStdString();
        }
        Betriebsfall(1, 40, 10, 5, 20);
        const auto meldungen = F2();
        EXPECT_NEAR(form->Satz().Zellen().KvErf[1], 40 * std::sqrt(0.9982 / 5), 0.1);
        std::vector<QString> fehler;
        for (const auto& m : meldungen)
            if (m.kind == platform::MsgKind::Error)
                fehler.push_back(m.text);
        if (f.fertig) {
            EXPECT_TRUE(fehler.empty()) << fehler.front().toStdString();
            EXPECT_EQ(editors::Zelle(form->rohrdagrid, 1, 2), "50");
            EXPECT_EQ(editors::Zelle(form->rohrdagrid, 1, 3), "50");
            EXPECT_FALSE(editors::Zelle(form->rohrdagrid, 1, 6).isEmpty());
        } else {
            ASSERT_FALSE(fehler.empty());
            EXPECT_EQ(fehler.front(), fields::MitArgumenten(fields::DbSprachText(f.meldung), {"PN 25"}));
        }
        for (int zeile : {2, 3, 4}) // velocity, noise, flow state
            EXPECT_EQ(editors::Zelle(form->ergebnis1grid, 1, zeile).isEmpty(), !f.fertig) << zeile;
        form->Satz().setgespeichert(true);
    }
    valves::KatalogSchliessen();
    valves::SetzeKatalogProgrammordner(QString());
}

} // namespace
