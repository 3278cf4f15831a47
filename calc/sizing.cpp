#include "calc/sizing.h"

#include "calc/cavitation.h"
#include "calc/coefficients.h"
#include "calc/densities.h"
#include "calc/gas.h"
#include "calc/liquid.h"
#include "calc/noise.h"
#include "calc/sizing_state.h"
#include "calc/travel.h"
#include "calc/valve_kinds.h"

namespace calc {

namespace {

constexpr int kMaxDurchgaenge = 200;

bool istGasOderDampf(int klasse) { return klasse == KlasseGas || klasse == KlasseDampf; }

void Durchgang(Auslegung& a, int rechenart)
{
    if (a.klasse == KlasseFluessig)
        FluessigDurchgang(a, rechenart);
    else if (istGasOderDampf(a.klasse))
        GasDurchgang(a, rechenart);
}

NoiseSizingValues geraeuschEingaben(const Auslegung& a)
{
    NoiseSizingValues s;
    s.ventilart = a.p.Ventilart;
    s.hubArt = a.hubArt;
    s.FLP = a.FLP;
    s.FF = a.FF;
    s.xTP = a.xTP;
    s.Y = a.Y;
    s.Fst = a.Fst;
    s.machAustritt = a.machAustritt;
    s.machRohr = a.machRohr;
    s.e2 = a.e2;
    return s;
}

} // namespace

void VorzeichenDerVentilart(Auslegung& a)
{
    // A negative kind marks a repeat pass: coefficients of kind 0, travel
    // of the kind itself.
    if (a.p.Ventilart < 0) {
        a.hubArt = -a.p.Ventilart;
        a.p.Ventilart = 0;
    } else {
        a.hubArt = 0;
    }
}

void DampfdruckBegrenzen(Auslegung& a)
{
    if (a.p.P1 <= a.p.Dampfdruck)
        a.p.Dampfdruck = a.p.P1 - 0.05;
}

void MediumkennungZerlegen(Auslegung& a)
{
    *a.p.Status = 0;
    const int code = a.p.Mediumkennung;
    a.geraeuschMethode = 3;
    a.klasse = KeineKlasse;
    if (code >= 10 && code <= 54) {
        const int ziffer = code % 10;
        a.geraeuschMethode = (ziffer == 0 || ziffer == 1 || ziffer == 2 || ziffer == 4) ? ziffer : 3;
        if (ziffer <= 4)
            a.klasse = code / 10;  // 10-14 liquid, 20-24 gas, 30-34 steam, 40-44 and 50-54 no branch
    }
}

void GrenzwerteUebernehmen(Auslegung& a)
{
    if (a.klasse == KlasseFluessig) {
        a.zulGeschwindigkeit = *a.p.Geschwindigkeitsgrenze;
    } else if (istGasOderDampf(a.klasse)) {
        a.xT = *a.p.XT;
        a.machGrenze = *a.p.Geschwindigkeitsgrenze;
    }
}

void Druckverhaeltnisse(Auslegung& a)
{
    VentilParams& p = a.p;
    if (a.klasse == KlasseFluessig)
        *p.DruckverhaeltnisX = (p.P1 - *p.P2) / (p.P1 - p.Dampfdruck);
    else if (istGasOderDampf(a.klasse))
        *p.DruckverhaeltnisX = (p.P1 - *p.P2) / p.P1;
    *p.DruckverhaeltnisXF = *p.DruckverhaeltnisX;
}

void Durchgangsschleife(Auslegung& a)
{
    VentilParams& p = a.p;
    const int rechenart = p.Rechenart;
    for (int durchgang = 0; durchgang < kMaxDurchgaenge; ++durchgang) {
        const double startwert = *p.Kv;
        if (*p.Kv > 0.0) {
            if (p.Kvs <= 0.0)
                p.Kvs = p.Sicherheitsfaktor * *p.Kv;
            *p.KvRelativ = p.Kvs > 0.0 ? 100.0 * *p.Kv / p.Kvs : 100.0;
        }
        if (*p.Sitzbohrung <= 0.0)
            SitzbohrungBestimmen(p.Ventilart, *p.Nennweite, p.Kvs, *p.Sitzbohrung);
        Durchgang(a, rechenart);
        if (rechenart == RechenartDurchfluss)
            break;
        if (p.Kvs <= 0.0) {
            p.Kvs = *p.Kv;
            break;
        }
        if (*p.Kv > 0.0) {
            const double q = startwert / *p.Kv;
            if (q > 0.99 && q < 1.01)
                break;
        }
    }
}

void GeraeuschBerechnen(Auslegung& a, double (&ReiheA)[10], double (&ReiheB)[10])
{
    VentilParams& p = a.p;
    if (a.geraeuschMethode == 0)
        return;

    // Pipe defaults of the noise methods.
    if (p.Wanddicke <= 0.0)
        p.Wanddicke = 2.0;
    if (p.WandSchallgeschwindigkeit <= 0.0)
        p.WandSchallgeschwindigkeit = 5100.0;
    if (p.WandDichte <= 0.0)
        p.WandDichte = 7800.0;
    if (p.Isolierung > 1 && p.Isolierwert <= 0.0)
        p.Isolierwert = 100.0;

    noise::runNoise(p, geraeuschEingaben(a), ReiheA, ReiheB);

    const int code = p.Mediumkennung;
    if (code == 24 || code == 34) {
        // A first pass keeps the difference of the IEC level to the maker's
        // own level; a repeat pass takes it back out of the IEC levels.
        if (a.hubArt == 0)
            *p.DeltaL = *p.LpAe1mIEC - *p.LpAe1m;
        *p.LpAe1mIEC = *p.LpAe1mIEC - *p.DeltaL;
        *p.LpAe1mDiIEC = *p.LpAe1mDiIEC - *p.DeltaL;
    }
}

void GrenzwerteZurueckschreiben(Auslegung& a)
{
    VentilParams& p = a.p;
    if (a.klasse == KlasseFluessig) {
        const double FL = *p.FL;
        const double FL3 = FL * FL * FL;
        *p.XT = FL3 < *p.XFz ? FL * FL : FL3;
        *p.Geschwindigkeitsgrenze = a.zulGeschwindigkeit;
    } else if (istGasOderDampf(a.klasse)) {
        *p.XT = a.xT;
        *p.Geschwindigkeitsgrenze = a.machGrenze;
    }
}

void EinzelLoesung(Auslegung& a)
{
    VentilParams& p = a.p;
    if (a.klasse == KlasseFluessig)
        *p.Massenstrom = *p.VolumenstromFluessig * p.Dichte1;
    else if (a.klasse == KlasseGas)
        *p.Massenstrom = p.Normdichte * *p.Normvolumenstrom;

    if (*p.D1 <= 0.0)
        *p.D1 = *p.Nennweite;
    if (*p.D2 <= 0.0)
        *p.D2 = *p.Nennweite;
    if (p.Kvs <= 0.0)
        p.Kvs = *p.Kv;

    if (*p.Sitzbohrung <= 0.0)
        SitzbohrungBestimmen(p.Ventilart, *p.Nennweite, p.Kvs, *p.Sitzbohrung);
    if (*p.FL <= 0.0)
        FLundXT(*p.FL, a.Fst, *p.KvNenn, a.xT, p.FTC, p.DrehGeraeuschStufe, p.Stroemungsteiler, p.DrehKennlinienArt,
                p.Ventilart, *p.KvRelativ, *p.Nennweite, *p.Kv, p.Kvs, p.ElementKennzahl, *p.Sitzbohrung);
    if (*p.Fd <= 0.0)
        FdBestimmen(*p.Fd, p.Ventilart, p.FTC, *p.KvRelativ, *p.Kv, *p.Sitzbohrung, *p.FL);

    if (p.Rechenart == RechenartP2) {
        if (a.klasse == KlasseFluessig)
            AusgangsdruckFluessig(a);
        else if (istGasOderDampf(a.klasse))
            AusgangsdruckGas(a);
    } else {
        if (a.klasse == KlasseFluessig)
            EingangsdruckFluessig(a);
        else if (istGasOderDampf(a.klasse))
            EingangsdruckGas(a);
    }

    if (a.klasse == KlasseFluessig)
        *p.DruckverhaeltnisXF = *p.DruckverhaeltnisX;
}

int32_t VentilAuslegung(VentilParams& p, int32_t Mediumtyp, double (&ReiheA)[10], double (&ReiheB)[10])
{
    Auslegung a(p);
    a.mediumtyp = Mediumtyp;

    VorzeichenDerVentilart(a);
    DampfdruckBegrenzen(a);
    MediumkennungZerlegen(a);
    GrenzwerteUebernehmen(a);
    Druckverhaeltnisse(a);
    if (p.Ventilart == ventilart::Keine)
        p.Stroemungsteiler = 0;
    if (*p.KvRelativ <= 0.0)
        *p.KvRelativ = 100.0;
    if (p.Dichte1 == *p.Dichte2) {
        DichtenNachMediumtyp(a.mediumtyp, *p.DruckverhaeltnisXF, p.P1, *p.P2, p.Normdruck, p.T1,
                             p.Normtemperatur, p.Dampfvolumen2, p.Realgasfaktor, p.Dampfanteil2, p.Dichte1,
                             *p.Dichte2, p.Normdichte);
    }

    if (p.Rechenart == RechenartP2 || p.Rechenart == RechenartP1) {
        EinzelLoesung(a);
        return 0;
    }
    if (p.Rechenart == RechenartKv || p.Rechenart == RechenartDurchfluss)
        Durchgangsschleife(a);

    HubBestimmen(*p.Kennlinie, *p.Stellverhaeltnis, *p.HubRelativ, p.Ventilart, a.hubArt, p.DrehKennlinienArt,
                 p.DrehGeraeuschStufe, *p.Nennweite, p.Kvs, *p.KvRelativ, p.ElementKennzahl);
    KavitationUndZustand(a.klasse, p.XFzVorgabe, p.Ventilart, *p.Sitzbohrung, *p.Nennweite, *p.Kv, p.Kvs,
                         *p.KvRelativ, *p.FL, *p.DruckverhaeltnisXF, *p.DruckverhaeltnisX, a.xTP, p.Dampfdruck,
                         a.FLP, *p.Fp, p.P1, *p.P2, *p.Stroemungszustand, *p.ZFaktor, *p.XFz);
    if (*p.Sitzbohrung <= 0.0)
        SitzbohrungBestimmen(p.Ventilart, *p.Nennweite, p.Kvs, *p.Sitzbohrung);
    GeraeuschBerechnen(a, ReiheA, ReiheB);
    GrenzwerteZurueckschreiben(a);
    return 0;
}

int32_t VentilBerechnungAusfuehren(VentilParams& p)
{
    *p.Status = 0;
    const int32_t mediumtyp = static_cast<int32_t>(p.Mediumtyp);  // towards zero
    double A[10] = {};
    double B[10] = {};
    VentilAuslegung(p, mediumtyp, A, B);
    double* const zielA[10] = {p.ReiheA0bis3[0], p.ReiheA0bis3[1], p.ReiheA0bis3[2], p.ReiheA0bis3[3],
                               p.ReiheA4bis8[0], p.ReiheA4bis8[1], p.ReiheA4bis8[2], p.ReiheA4bis8[3],
                               p.ReiheA4bis8[4], p.ReiheA9};
    double* const zielB[10] = {p.ReiheB0bis3[0], p.ReiheB0bis3[1], p.ReiheB0bis3[2], p.ReiheB0bis3[3],
                               p.ReiheB4bis8[0], p.ReiheB4bis8[1], p.ReiheB4bis8[2], p.ReiheB4bis8[3],
                               p.ReiheB4bis8[4], p.ReiheB9};
    for (int i = 0; i < 10; ++i)
        *zielA[i] = A[i];
    for (int i = 0; i < 10; ++i)
        *zielB[i] = B[i];
    *p.Status = 0;
    return 0;
}

} // namespace calc
