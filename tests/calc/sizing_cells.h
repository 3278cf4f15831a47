#pragma once
// Cells of one VentilBerechnung call, addressed by parameter number: every
// pointer parameter k points at d[k] (double) or i[k] (int32), as the
// caller's scratch cells do. Tests point several parameters at one cell
// where the caller does.

#include "calc/params.h"

#include <cstdint>

namespace sizingtest {

// The cells and the block, plain data: a copy is one block copy.
struct ZellenInhalt {
    double d[118] = {};
    int32_t i[118] = {};
    calc::VentilParams p;
};

struct Zellen : ZellenInhalt {
    Zellen() { binden(); }
    // The copy's pointers point at its own cells.
    Zellen(const Zellen& o) : ZellenInhalt(o) { binden(); }
    Zellen& operator=(const Zellen&) = delete;

    void binden()
    {
        calc::VentilParams& q = p;
        q.Reynoldsbereich = &i[4];
        q.Stroemungszustand = &i[5];
        q.Kennlinie = &i[7];
        q.Status = &i[8];
        q.VolumenstromFluessig = &d[9];
        q.Normvolumenstrom = &d[10];
        q.Massenstrom = &d[11];
        q.P2 = &d[14];
        q.DruckverhaeltnisXF = &d[15];
        q.DruckverhaeltnisX = &d[16];
        q.Kv = &d[29];
        q.FR = &d[31];
        q.KvRelativ = &d[32];
        q.Nennweite = &d[33];
        q.NennweiteErforderlich = &d[34];
        q.Nenndruck = &d[35];
        q.HubRelativ = &d[36];
        q.Sitzbohrung = &d[37];
        q.Stellverhaeltnis = &d[38];
        q.ZFaktor = &d[39];
        q.XFz = &d[40];
        q.FL = &d[41];
        q.XT = &d[42];
        q.Fd = &d[43];
        q.Austrittsgeschwindigkeit = &d[44];
        q.Geschwindigkeitsgrenze = &d[45];
        q.Schallgeschwindigkeit = &d[46];
        q.LpVDMA79 = &d[47];
        q.LpAe1m = &d[48];
        q.LWi = &d[49];
        q.LWA = &d[50];
        q.LpWandIEC = &d[51];
        q.LwIEC = &d[52];
        q.LpAe1mDiIEC = &d[53];
        q.LpAe1mIEC = &d[54];
        q.D1 = &d[55];
        q.D2 = &d[56];
        q.EtaAFluessig = &d[61];
        q.EtaBFluessig = &d[62];
        q.EtaAGas = &d[63];
        q.EtaBGas = &d[64];
        for (int k = 0; k < 5; ++k) {
            q.ReiheA4bis8[k] = &d[65 + k];
            q.ReiheB4bis8[k] = &d[70 + k];
        }
        q.KvNenn = &d[79];
        q.XTVoll = &d[81];
        q.Dichte2 = &d[83];
        q.KlassenExponent = &d[84];
        for (int k = 0; k < 4; ++k) {
            q.ReiheA0bis3[k] = &d[87 + k];
            q.ReiheB0bis3[k] = &d[92 + k];
        }
        q.ReiheA9 = &d[91];
        q.ReiheB9 = &d[96];
        q.PegelAbstand = &d[97];
        q.StroemungsbereichIEC = &i[98];
        q.Spitzenfrequenz = &d[99];
        q.Wirkungsgradpegel = &d[100];
        q.Konvergenzquotient = &d[102];
        q.Fp = &d[103];
        q.GeschwMach = &d[104];
        q.DeltaL = &d[105];
        q.KDN = &d[106];
        q.Reynoldszahl = &d[109];
        q.Expansionsfaktor = &d[110];
        for (int k = 0; k < 7; ++k)
            q.IECFluessig[k] = &d[111 + k];
    }
};

// The values the first sizing pass of the program passes (no valve chosen
// yet), with the norm state, pipe defaults and the scratch presets.
inline void vorbelegen(Zellen& z)
{
    calc::VentilParams& p = z.p;
    p.Normtemperatur = 273.15;
    p.Normdruck = 1.013;
    p.Sicherheitsfaktor = 1.3;
    p.WandSchallgeschwindigkeit = 5100.0;
    p.WandDichte = 7800.0;
    p.RohrInnendurchmesser = 10.0;
    p.Wanddicke = 2.0;
    p.Isolierwert = 100.0;
    p.Realgasfaktor = 1.0;
    p.Realgasfaktor2 = 1.0;
    p.Isentropenexponent = 1.4;
    *p.Nenndruck = 100.0;
    *p.ZFaktor = 0.5;
    *p.Fd = 1.0;
}

// One operating case: the flow goes into the three flow cells and the
// density into the inlet, outlet and norm densities, as the program's
// first pass passes them.
struct Fall {
    int32_t Mediumkennung;
    double menge;  // m3/h (liquid, gas: norm) or kg/h (steam)
    double T1, P1, P2;
    double dichte;  // kg/m3, or m3/kg for medium types 3 and 6
    double KinViskositaet, Dampfdruck, KritischerDruck, Mediumtyp;
};

// The case on the program's presets, globe valve kind 1, mode 0.
inline void fallSetzen(Zellen& z, const Fall& f)
{
    vorbelegen(z);
    calc::VentilParams& p = z.p;
    p.Mediumkennung = f.Mediumkennung;
    p.Ventilart = 1;
    p.Rechenart = 0;
    *p.VolumenstromFluessig = *p.Normvolumenstrom = *p.Massenstrom = f.menge;
    p.T1 = f.T1;
    p.P1 = f.P1;
    *p.P2 = f.P2;
    p.Dichte1 = *p.Dichte2 = p.Normdichte = f.dichte;
    p.KinViskositaet = f.KinViskositaet;
    p.Dampfdruck = f.Dampfdruck;
    p.KritischerDruck = f.KritischerDruck;
    p.Mediumtyp = f.Mediumtyp;
}

// Water at 20 C, 50 m3/h from 10 to 6 bar.
inline void wasserFall(Zellen& z)
{
    fallSetzen(z, {.Mediumkennung = 10, .menge = 50.0, .T1 = 293.15, .P1 = 10.0, .P2 = 6.0, .dichte = 998.2,
                   .KinViskositaet = 1.0, .Dampfdruck = 0.0234, .KritischerDruck = 221.2, .Mediumtyp = 1.0});
}

// Air, 1000 m3/h (norm) from 10 to 8 bar at 20 C.
inline void luftFall(Zellen& z)
{
    fallSetzen(z, {.Mediumkennung = 20, .menge = 1000.0, .T1 = 293.15, .P1 = 10.0, .P2 = 8.0, .dichte = 1.293,
                   .KinViskositaet = 1.5, .Dampfdruck = 0.0, .KritischerDruck = 37.7, .Mediumtyp = 2.0});
}

// Steam, 2000 kg/h at 200 C from 10 to 5 bar; the inlet given as specific
// volume (medium type 6).
inline void dampfFall(Zellen& z)
{
    fallSetzen(z, {.Mediumkennung = 30, .menge = 2000.0, .T1 = 473.15, .P1 = 10.0, .P2 = 5.0, .dichte = 0.2060,
                   .KinViskositaet = 3.3, .Dampfdruck = 0.0, .KritischerDruck = 220.6, .Mediumtyp = 6.0});
    z.p.Isentropenexponent = 1.3;
}

} // namespace sizingtest
