// The real export, loaded as the program loads it, called with the cells of
// the program's calculation passes.
#include "calc/params.h"
#include "calc/quelbo/quelbo.h"
#include "calc/sizing.h"
#include "platform/fpguard.h"
#include "quelbo_geladen.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <cstring>

namespace {

using VentilBerechnungZeiger = decltype(&VentilBerechnung);

using quelbotest::rufe;

// The position fields that the program's passes bind to the call, for
// operating case 1 (arrays indexed 1 to 3 as the program's are).
struct Position {
    int32_t RechenMediumCode = 13;  // liquid, the maker's noise method
    int32_t VentilArtCode = 1;
    int32_t KennlinieCode = 2;
    int32_t Stroemungszustand[4] = {};
    int32_t Ergebnis98[4] = {};
    double RechenQ = 0, RechenQ2 = 0, RechenP1 = 0, RechenP2 = 0, RechenT1 = 0;
    double RechenDichte = 0, RechenDichte2 = 0, RechenNy = 0, RechenPv = 0, RechenPc = 0;
    double RechenDN = 0, RechenPN = 0, RechenSitz = 0, RechenD1 = 0, RechenD2 = 0, RechenGrenzGeschw = 0;
    double RechenCr = 0, RechenRhoWand = 0, RechenDi = 0, RechenWs = 0;
    double KvVorgabe = 0, Konvergenzquotient = 0;
    double KvErf[4] = {}, DnErf[4] = {}, HubRel[4] = {}, Austrittsgeschw[4] = {}, Schallgeschw[4] = {};
    double FallX[4] = {}, FallFR[4] = {}, FallXFz[4] = {}, FallFL[4] = {}, FallXT[4] = {}, FallFd[4] = {};
    double FallSchallpegel[4] = {}, FallFp[4] = {}, FallReynoldszahl[4] = {}, FallExpansionsfaktor[4] = {};
    double Ergebnis49[4] = {}, Ergebnis50[4] = {}, Ergebnis51[4] = {}, Ergebnis52[4] = {}, Ergebnis53[4] = {};
    double Ergebnis61[4] = {}, Ergebnis62[4] = {}, Ergebnis99[4] = {}, Ergebnis100[4] = {};
    double Ergebnis104[4] = {}, Ergebnis105[4] = {};
    double Ergebnis111[4][7] = {};
    double ReiheA[4][10] = {}, ReiheB[4][10] = {};
    double FallZ = 1.0, FallKappa = 1.4;

    // What SetzeMediumEingaben and SetzeRohrEingaben leave for water at
    // 20 C, 50 m3/h from 10 to 6 bar.
    void eingaben()
    {
        RechenQ = 50.0;
        RechenQ2 = RechenQ;
        RechenT1 = 293.15;
        RechenP1 = 10.0;
        RechenP2 = 6.0;
        RechenDichte = 998.2;
        RechenDichte2 = RechenDichte;
        RechenNy = 1.0;
        RechenPv = 0.0234;
        RechenPc = 221.2;
        RechenCr = 5100.0;
        RechenRhoWand = 7800.0;
        RechenDi = 54.5;
        RechenWs = 2.9;
        Schallgeschw[1] = 1483.0;  // a liquid's speed of sound, read by its noise methods
    }
};

enum class Pass { Vor, MitAuswahl, Nach, Differenzdruck };

// Scratch cells: a fresh zeroed cell per unbound pointer parameter.
struct Scratch {
    double d[118] = {};
    int32_t i[118] = {};
};

calc::VentilParams argumente(Position& f, Scratch& s, Pass pass, double Kvs)
{
    const int c = 1;
    const bool auswahl = pass == Pass::MitAuswahl || pass == Pass::Nach;
    calc::VentilParams p;
    p.Mediumkennung = f.RechenMediumCode;
    p.Baureihe = auswahl ? 7 : 0;
    p.Stroemungsteiler = 0;
    p.Ventilart = pass == Pass::Nach ? -f.VentilArtCode : f.VentilArtCode;
    p.Reynoldsbereich = &s.i[4];
    p.Stroemungszustand = pass == Pass::MitAuswahl ? &f.Stroemungszustand[c] : (pass == Pass::Nach ? &s.i[8] : &s.i[5]);
    p.Isolierung = pass == Pass::Differenzdruck ? 0 : 1;
    p.Kennlinie = auswahl ? &f.KennlinieCode : &s.i[7];
    p.Status = &s.i[8];
    p.VolumenstromFluessig = &f.RechenQ;
    s.d[10] = f.RechenQ;
    p.Normvolumenstrom = pass == Pass::Differenzdruck ? &f.RechenQ : &s.d[10];
    p.Massenstrom = &f.RechenQ2;
    p.T1 = f.RechenT1;
    p.P1 = f.RechenP1;
    p.P2 = &f.RechenP2;
    p.DruckverhaeltnisXF = pass == Pass::Nach ? &f.FallX[c] : &s.d[15];
    p.DruckverhaeltnisX = pass == Pass::Nach ? &f.FallX[c] : &s.d[16];
    p.Dichte1 = f.RechenDichte;
    p.Realgasfaktor = f.FallZ;
    p.Isentropenexponent = f.FallKappa;
    p.KinViskositaet = f.RechenNy;
    p.Dampfdruck = f.RechenPv;
    p.KritischerDruck = f.RechenPc;
    p.Mediumtyp = 1.0;
    p.Normtemperatur = 273.15;
    p.Normdichte = f.RechenDichte;
    p.Realgasfaktor2 = f.FallZ;
    p.Normdruck = 1.013;
    p.Sicherheitsfaktor = 1.3;
    p.Kv = pass == Pass::Differenzdruck ? &f.KvVorgabe : &f.KvErf[c];
    p.Kvs = auswahl ? Kvs : 0.0;
    p.FR = pass == Pass::Nach ? &f.FallFR[c] : &s.d[31];
    p.KvRelativ = &s.d[32];
    p.Nennweite = pass == Pass::Vor ? &s.d[33] : &f.RechenDN;
    p.NennweiteErforderlich = &f.DnErf[c];
    s.d[35] = 100.0;
    p.Nenndruck = auswahl ? &f.RechenPN : &s.d[35];
    p.HubRelativ = auswahl ? &f.HubRel[c] : &s.d[36];
    p.Sitzbohrung = auswahl ? &f.RechenSitz : &s.d[37];
    p.Stellverhaeltnis = &s.d[38];
    s.d[39] = auswahl ? 0.0 : 0.5;
    p.ZFaktor = &s.d[39];
    p.XFz = auswahl ? &f.FallXFz[c] : &s.d[40];
    p.FL = auswahl ? &f.FallFL[c] : &s.d[41];
    p.XT = auswahl ? &f.FallXT[c] : &s.d[42];
    s.d[43] = 1.0;
    p.Fd = auswahl ? &f.FallFd[c] : &s.d[43];
    p.Austrittsgeschwindigkeit = pass == Pass::Nach ? &f.Austrittsgeschw[c] : &s.d[44];
    p.Geschwindigkeitsgrenze = &f.RechenGrenzGeschw;
    p.Schallgeschwindigkeit = &f.Schallgeschw[c];
    const bool nach = pass == Pass::Nach;
    p.LpVDMA79 = nach ? &f.FallSchallpegel[c] : &s.d[47];
    p.LpAe1m = nach ? &f.FallSchallpegel[c] : &s.d[48];
    p.LWi = nach ? &f.Ergebnis49[c] : &s.d[49];
    p.LWA = nach ? &f.Ergebnis50[c] : &s.d[50];
    p.LpWandIEC = nach ? &f.Ergebnis51[c] : &s.d[51];
    p.LwIEC = nach ? &f.Ergebnis52[c] : &s.d[52];
    p.LpAe1mDiIEC = nach ? &f.Ergebnis53[c] : &s.d[53];
    p.LpAe1mIEC = nach ? &f.FallSchallpegel[c] : &s.d[54];
    p.D1 = auswahl ? &f.RechenD1 : &s.d[55];
    p.D2 = auswahl ? &f.RechenD2 : &s.d[56];
    p.WandSchallgeschwindigkeit = auswahl ? f.RechenCr : 5100.0;
    p.WandDichte = auswahl ? f.RechenRhoWand : 7800.0;
    p.RohrInnendurchmesser = auswahl ? f.RechenDi : 10.0;
    p.Wanddicke = auswahl ? f.RechenWs : 2.0;
    p.EtaAFluessig = auswahl ? &f.Ergebnis61[c] : &s.d[61];
    p.EtaBFluessig = auswahl ? &f.Ergebnis62[c] : &s.d[62];
    p.EtaAGas = auswahl ? &f.Ergebnis61[c] : &s.d[63];
    p.EtaBGas = auswahl ? &f.Ergebnis62[c] : &s.d[64];
    for (int k = 0; k < 5; ++k) {
        p.ReiheA4bis8[k] = nach ? &f.ReiheA[c][4 + k] : &s.d[65 + k];
        p.ReiheB4bis8[k] = nach ? &f.ReiheB[c][4 + k] : &s.d[70 + k];
    }
    p.XFzVorgabe = 0;
    p.FTC = 0;
    p.DrehGeraeuschStufe = 0;
    p.DrehKennlinienArt = 0;
    p.KvNenn = &s.d[79];
    p.ElementKennzahl = 0.0;
    p.XTVoll = &s.d[81];
    p.Isolierwert = pass == Pass::Differenzdruck ? 0.0 : 100.0;
    p.Dichte2 = &f.RechenDichte2;
    p.KlassenExponent = &s.d[84];
    p.PegelImAbstand = 0;
    p.Abstand = 0.0;
    for (int k = 0; k < 4; ++k) {
        p.ReiheA0bis3[k] = nach ? &f.ReiheA[c][k] : &s.d[87 + k];
        p.ReiheB0bis3[k] = nach ? &f.ReiheB[c][k] : &s.d[92 + k];
    }
    p.ReiheA9 = nach ? &f.ReiheA[c][9] : &s.d[91];
    p.ReiheB9 = nach ? &f.ReiheB[c][9] : &s.d[96];
    p.PegelAbstand = &s.d[97];
    p.StroemungsbereichIEC = &f.Ergebnis98[c];
    p.Spitzenfrequenz = &f.Ergebnis99[c];
    p.Wirkungsgradpegel = &f.Ergebnis100[c];
    p.Rechenart = pass == Pass::Differenzdruck ? 2 : 0;
    p.Konvergenzquotient = &f.Konvergenzquotient;
    p.Fp = auswahl ? &f.FallFp[c] : &s.d[103];
    p.GeschwMach = nach ? &f.Ergebnis104[c] : &s.d[104];
    p.DeltaL = &f.Ergebnis105[c];
    p.KDN = &s.d[106];
    p.Dampfanteil2 = 0.0;
    p.Dampfvolumen2 = 0.0;
    p.Reynoldszahl = nach ? &f.FallReynoldszahl[c] : &s.d[109];
    p.Expansionsfaktor = nach ? &f.FallExpansionsfaktor[c] : &s.d[110];
    for (int k = 0; k < 7; ++k)
        p.IECFluessig[k] = pass == Pass::Differenzdruck ? &s.d[111] : &f.Ergebnis111[c][k];
    return p;
}

// The driver's order for one case: first pass, one selection pass with a
// chosen valve (DN 50 in DN 50 pipes, Kvs 40), the closing pass, then the
// pressure-drop pass from the required Kv.
template <class Aufruf>
void sizingFolge(Position& f, Aufruf aufruf)
{
    f.eingaben();
    f.KvErf[1] = 0;
    f.DnErf[1] = 0;
    {
        Scratch s;
        EXPECT_EQ(aufruf(argumente(f, s, Pass::Vor, 0.0)), 0);
    }
    f.RechenDN = 50;
    f.RechenD1 = 50;
    f.RechenD2 = 50;
    f.RechenPN = 16;
    f.RechenSitz = 0;
    for (Pass pass : {Pass::MitAuswahl, Pass::Nach}) {
        f.eingaben();
        Scratch s;
        EXPECT_EQ(aufruf(argumente(f, s, pass, 40.0)), 0);
    }
    f.eingaben();
    f.KvVorgabe = f.KvErf[1];
    Scratch s;
    EXPECT_EQ(aufruf(argumente(f, s, Pass::Differenzdruck, 0.0)), 0);
}

class SizingExport : public quelbotest::GeladeneBibliothek {};

TEST_F(SizingExport, ExportsExactlyTheFourNames)
{
    for (const char* name : {"VentilBerechnung", "Antriebssteuerung", "DampfgehaltWasserAusgang", "KochscheGleichungen"})
        EXPECT_NE(dlsym(handle_, name), nullptr) << name;
    for (const char* name : {"VentilAuslegung", "_ZN4calc15VentilAuslegungERNS_12VentilParamsEiRA10_dS3_",
                             "_ZN4calc26VentilBerechnungAusfuehrenERNS_12VentilParamsE",
                             "_ZN4calc7FLundXTERdS0_S0_S0_iiiiidddddd"})
        EXPECT_EQ(dlsym(handle_, name), nullptr) << name;
}

TEST_F(SizingExport, CallsOfTheProgramsPassesThroughTheLoadedLibrary)
{
    const auto fn = reinterpret_cast<VentilBerechnungZeiger>(dlsym(handle_, "VentilBerechnung"));
    ASSERT_NE(fn, nullptr);

    // Each call under the program's floating-point traps.
    Position geladen;
    sizingFolge(geladen, [fn](const calc::VentilParams& p) {
        platform::FpGuard guard;
        return rufe(fn, p);
    });
    Position intern;
    sizingFolge(intern, [](calc::VentilParams p) {
        platform::FpGuard guard;
        return calc::VentilBerechnungAusfuehren(p);
    });

    // The loaded library and the library's own code agree on every field.
    EXPECT_EQ(std::memcmp(&geladen, &intern, sizeof(Position)), 0);

    // Required Kv of the selection loop; the pressure-drop pass gives p2 back.
    EXPECT_NEAR(geladen.KvErf[1], 50 * std::sqrt(0.9982 / 4), 0.5);
    EXPECT_NEAR(geladen.RechenP2, 6.0, 1e-6);
    EXPECT_GT(geladen.DnErf[1], 0.0);
    EXPECT_GT(geladen.HubRel[1], 0.0);
    EXPECT_LT(geladen.HubRel[1], 100.0);
    // 15 and 16 share FallX: the liquid ratio.
    EXPECT_NEAR(geladen.FallX[1], 4.0 / (10 - 0.0234), 1e-12);
    // The selection pass wrote the flow state into the position (incipient
    // cavitation in the chosen valve); the closing pass pointed it at the
    // Status cell, so the position keeps that value.
    EXPECT_EQ(geladen.Stroemungszustand[1], 1);
    EXPECT_EQ(geladen.Schallgeschw[1], 1483.0);  // not written for a liquid
    // 47, 48 and 54 share FallSchallpegel: the maker's method wrote its level there.
    EXPECT_GT(geladen.FallSchallpegel[1], 0.0);
    EXPECT_EQ(geladen.FallFp[1], 1.0);
    EXPECT_EQ(geladen.RechenQ, 50.0);
    EXPECT_NEAR(geladen.RechenQ2, 50 * 998.2, 1e-9);
}

TEST_F(SizingExport, FaultLeavesTheLoadedLibraryAsAnException)
{
    const auto fn = reinterpret_cast<VentilBerechnungZeiger>(dlsym(handle_, "VentilBerechnung"));
    ASSERT_NE(fn, nullptr);

    // The pressure-drop pass from a negative Kv (what a failed piping factor
    // leaves): the Reynolds factor has no square root.
    Position f;
    f.eingaben();
    f.RechenDN = 50;
    f.RechenD1 = 50;
    f.RechenD2 = 50;
    f.KvVorgabe = -25.0;
    f.RechenQ2 = -1;
    Scratch s;
    const calc::VentilParams p = argumente(f, s, Pass::Differenzdruck, 0.0);
    try {
        platform::FpGuard guard;
        rufe(fn, p);
        FAIL() << "no fault";
    } catch (const platform::FloatingPointFault& e) {
        EXPECT_EQ(e.kind(), platform::FpFaultKind::InvalidOperation);
    }
    EXPECT_NEAR(f.RechenQ2, 50 * 998.2, 1e-9);  // the mass flow was written before
    EXPECT_EQ(f.RechenP2, 6.0);
}

} // namespace
