// Force model of the spring-return diaphragm actuator.
//
// Nothing is checked: a zero area or span divides by zero, and under a
// caller with traps enabled that fault ends the calculation where it
// happens, with the outputs written before it kept.

#include "calc/actuator.h"

#include "calc/constants.h"
#include "calc/stroking.h"

#include <cmath>

namespace calc {

namespace {

constexpr double kAtmosphaere = kNormdruck_bar;  // bar
constexpr double kAtmosphaerePa = kNormdruck_Pa; // Pa
constexpr double kErdbeschleunigung = 9.8067; // m/s2
constexpr double kStahlReserve = 1.05;       // margin on the stem stress
constexpr double kSignalReserve = 1.1;       // margin on the signal pressures
constexpr double kWeichdichtungGrenze = 0.2261; // kN per mm of seat bore

double kreisflaeche(double d)
{
    return kPi / 4.0 * d * d;
}

// Stress curve of one steel over temperature, constant up to 20 C.
struct TSpannungskurve {
    double bei20, bei120, bei550;
};

double spannung(const TSpannungskurve& k, double t)
{
    if (t <= 20.0)
        return k.bei20;
    if (t <= 120.0)
        return Interpoliere(20.0, k.bei20, 120.0, k.bei120, t);
    return Interpoliere(120.0, k.bei120, 550.0, k.bei550, t);
}

constexpr TSpannungskurve kS16{442.0, 368.0, 270.0};
constexpr TSpannungskurve kS25{295.0, 245.0, 178.0};

double spannungS40(double t)
{
    if (t <= 20.0)
        return 195.0;
    if (t <= 120.0)
        return Interpoliere(20.0, 195.0, 120.0, 184.0, t);
    return 0.00028007451 * t * t - 0.3147937 * t + 216.18573;
}

} // namespace

int Stroemungsvorzeichen(int32_t FTC)
{
    return FTC == 1 ? -1 : 1;
}

int Stangenvorzeichen(int32_t Ausfahrend)
{
    return Ausfahrend != 0 ? -1 : 1;
}

int Flaechenfaktor(int32_t DoppelteFlaeche)
{
    return DoppelteFlaeche == 1 ? 2 : 1;
}

double WirksameSitzbohrung(double sb)
{
    // The smallest seats share the plug geometry of the 8 mm seat.
    return sb == 6.0 ? 8.0 : sb;
}

TVentilGroessen VentilGroessen(const TAntriebssteuerungParameter& par)
{
    TVentilGroessen v;
    v.sb = WirksameSitzbohrung(par.Sitzbohrung);
    v.kd = par.Stangendurchmesser;
    v.m = par.BewegteMasse;
    v.Ab = *par.Balgflaeche;
    v.Fb = *par.Balgkraft;
    v.p1 = par.P1max;
    v.p2 = par.P2min;
    v.t = par.T1max;
    v.mup = par.Stopfbuchsreibung;
    v.q = par.Sitzkraftbeiwert;
    v.mue = *par.Entlastungsreibung;
    v.sigmaS = Stroemungsvorzeichen(par.FTC);
    v.e = par.Entlastet;
    v.b = par.MitBalg;
    return v;
}

double Unwuchtkraft(const TVentilGroessen& v)
{
    const double aSb = kreisflaeche(v.sb) * 1e-6; // m2
    const double aKd = kreisflaeche(v.kd) * 1e-6;
    const double P1 = v.p1 * 1e5;
    const double P2 = v.p2 * 1e5;
    const double P0 = kAtmosphaerePa;
    if (aKd < aSb && v.e == 0) {
        if (v.sigmaS == 1)
            return (P1 * aSb - P2 * (aSb - aKd) - P0 * aKd) / 1000.0;
        return (P2 * aSb - P1 * (aSb - aKd) - P0 * aKd) / 1000.0;
    }
    if (aKd >= aSb || v.e == 1)
        return (P1 - P0) * aKd / 1000.0;
    return 0.0;
}

double Reibkraft(const TVentilGroessen& v)
{
    return kPi * (v.kd * v.mup + v.sb * v.mue) / 1000.0;
}

double Sitzkraft(const TVentilGroessen& v)
{
    const double d = v.kd > v.sb ? v.kd : v.sb;
    return kPi * d * v.q / 1000.0;
}

double Balgkraft(const TVentilGroessen& v)
{
    if (v.b == 0)
        return 0.0;
    const double aSb = kreisflaeche(v.sb);
    const double aKd = kreisflaeche(v.kd);
    const double p = (v.Ab < aSb && v.sigmaS == 1 && v.e == 0) ? v.p2 : v.p1;
    return ((v.Ab - aKd) * 1e-6 * (p - kAtmosphaere) * 1e5 + v.Fb) / 1000.0;
}

double Gewichtskraft(const TVentilGroessen& v)
{
    return kErdbeschleunigung * v.m / 1000.0;
}

TVentilKraefte VentilKraefte(const TVentilGroessen& v)
{
    TVentilKraefte f;
    f.E = Unwuchtkraft(v);
    f.D = Reibkraft(v);
    f.B = Sitzkraft(v);
    f.FB = Balgkraft(v);
    f.G = Gewichtskraft(v);
    return f;
}

double Stellkraft(const TVentilKraefte& f)
{
    return f.B + std::fabs(f.D) + std::fabs(f.FB) + std::fabs(f.G) + (f.E > 0.0 ? f.E : 0.0);
}

double Interpoliere(double x1, double y1, double x2, double y2, double x)
{
    const double xa = x1 < x2 ? x1 : x2;
    const double xb = x1 < x2 ? x2 : x1;
    return y1 + (y2 - y1) * (x - xa) / (xb - xa);
}

double Kernquerschnittsdurchmesser(double kd)
{
    // Standard stems carry their thread's core diameter; any other stem is
    // interpolated between the neighbouring standard stems.
    const double ganz = std::trunc(kd);
    if (ganz == 10.0)
        return 9.25;
    if (ganz == 12.0)
        return 10.16;
    if (ganz == 16.0)
        return 14.16;
    if (ganz == 25.0)
        return 20.16;
    if (ganz == 40.0)
        return 34.16;
    if (kd < 12.0)
        return Interpoliere(10.0, 9.25, 12.0, 10.16, kd);
    if (kd < 16.0)
        return Interpoliere(12.0, 10.16, 16.0, 14.16, kd);
    if (kd < 25.0)
        return Interpoliere(16.0, 14.16, 25.0, 20.16, kd);
    return Interpoliere(25.0, 20.16, 40.0, 34.16, kd);
}

double Stangenfestigkeit(double t, double kd)
{
    double sigma;
    if (kd <= 16.0)
        sigma = spannung(kS16, t);
    else if (kd <= 25.0)
        sigma = Interpoliere(16.0, spannung(kS16, t), 25.0, spannung(kS25, t), kd);
    else
        sigma = Interpoliere(25.0, spannung(kS25, t), 40.0, spannungS40(t), kd);
    if (sigma < 0.0)
        return 0.0;
    if (sigma > 442.0)
        return 442.0;
    return sigma;
}

double ZulStangenkraft(const TVentilGroessen& v, double Spannungsvorgabe)
{
    const double sigma = Spannungsvorgabe != 0.0 ? Spannungsvorgabe : Stangenfestigkeit(v.t, v.kd);
    const double dk = Kernquerschnittsdurchmesser(v.kd);
    const double F = kreisflaeche(dk) * sigma / 1000.0 / kStahlReserve;
    // A soft seat must not be pressed harder than its material allows.
    const double weichGrenze = kWeichdichtungGrenze * v.sb;
    if (v.q < 1.0 && weichGrenze < F)
        return weichGrenze;
    return F;
}

double EinfahrKraft(double A, double X2, double X3, double ps, int sigmaA, int k)
{
    const double Ak = A * k;
    const double kraft = sigmaA == -1 ? Ak * (ps - X3) * 0.01 : Ak * X2 * 0.01;
    return kraft < 0.0 ? 0.0 : kraft;
}

double AusfahrKraft(double A, double X2, double X3, double ps, int sigmaA, int k)
{
    const double Ak = A * k;
    const double kraft = sigmaA == -1 ? Ak * X2 * 0.01 : Ak * (ps - X3) * 0.01;
    return kraft < 0.0 ? 0.0 : kraft;
}

double MaxDifferenzdruck(const TVentilGroessen& v, const TVentilKraefte& f, double Fein, double Faus,
                         double zul)
{
    const double aSb = kreisflaeche(v.sb); // mm2
    const double aKd = kreisflaeche(v.kd);
    const double p0 = kAtmosphaere;
    const double Ab = v.Ab;
    const double Fb = v.Fb;
    const double p1 = v.p1;
    const double p2 = v.p2;
    const int b = v.b;

    // Forces in N. With flow to close the plug is pushed open and the
    // retracting force holds it against the seat too.
    const double Rp = v.mup * kPi * v.kd;
    const double Re = v.mue * kPi * v.sb;
    const double Gw = kErdbeschleunigung * v.m;
    const double Bn = 1000.0 * f.B;
    const double Fbn = b != 0 ? 1000.0 * f.FB : 0.0;
    double Fa;
    double Fc;
    if (v.sigmaS == 1 || aSb <= aKd) {
        Fa = Faus;
        Fc = 0.0;
    } else {
        Fa = Fein;
        Fc = Faus;
    }
    Fa = (Fa > zul ? zul : Fa) * 1000.0;
    Fc = (Fc > zul ? zul : Fc) * 1000.0;

    // 1 N/mm2 = 10 bar.
    if (aKd < aSb) {
        if (v.e == 0) {
            if (v.sigmaS == 1) {
                if (b != 0 && (b != 1 || aSb <= Ab))
                    return ((p0 - p2) * Ab + 10.0 * (Fa - Rp - Gw - Bn - Fb)) / (aSb - aKd + Ab);
                return ((p0 - p2) * aKd + 10.0 * (Fa - Rp - Fbn - Gw - Bn)) / aSb;
            }
            if (b == 0)
                return (aSb * p2 + 10.0 * (Fa - Rp - Gw) - p0 * aKd) / (aSb - aKd) - p2;
            return (aSb * p2 + p0 * (Ab - 2.0 * aKd) + 10.0 * (Fa - Rp - Gw - Fb)) / (aSb - 2.0 * aKd + Ab)
                - p2;
        }
        if (v.e == 1) {
            if (v.sigmaS == 1) {
                const double V = Fa - Rp - Re - Gw - Bn;
                if (b == 0)
                    return ((p0 - p2) * aKd + 10.0 * V) / aKd;
                return ((p0 - p2) * Ab + 10.0 * (V - Fb)) / Ab;
            }
            // Balanced plug, flow to close: the weaker of holding it shut
            // against p1 and holding it open against the spring.
            double d1;
            double d2;
            if (b == 0) {
                d1 = ((p1 - p0) * aKd + 10.0 * (Fa - Rp - Re - Gw)) / aKd;
                d2 = ((p0 - p2) * aKd + 10.0 * (Fc - Rp - Re - Gw - Bn)) / aKd;
            } else {
                const double W = Ab - 2.0 * aKd;
                d1 = p1 - (p0 * W + 10.0 * (Fa - Rp - Re - Fb - Gw)) / W;
                d2 = ((p0 - p2) * Ab + 10.0 * (Fc - Rp - Re - Fb - Gw - Bn)) / Ab;
            }
            return d1 < d2 ? d1 : d2;
        }
        return 0.0;
    }
    if (b != 1)
        return ((p0 - p2) * aKd + 10.0 * (Fa - Rp - Re - Gw - Bn)) / aKd;
    if (Ab < aSb && v.sigmaS == 1 && v.e == 1)
        return ((p0 - p2) * Ab + 10.0 * (Fa - Rp - Gw - Bn - Fb)) / aKd;
    return ((p0 - p2) * Ab + 10.0 * (Fa - Rp - Gw - Bn - Fb)) / Ab;
}

double Reibungsanteil(const TVentilKraefte& f, double X2, double X3, double A)
{
    // 2 D over the bench-range force (X3 - X2) A 0.01 kN, in percent.
    return f.D * 20000.0 / ((X3 - X2) * A);
}

namespace {

// Load the spring or the air must overcome: with the plug moving against
// the seat (closing load and positive unbalance) or away from it.
double lastZumSitz(const TVentilKraefte& f)
{
    return std::fabs(f.D) + std::fabs(f.FB) + std::fabs(f.G) + f.B + (f.E > 0.0 ? f.E : 0.0);
}

double lastVomSitz(const TVentilKraefte& f)
{
    return std::fabs(f.D) + std::fabs(f.FB) + std::fabs(f.G) + (-f.E > 0.0 ? -f.E : 0.0);
}

} // namespace

double FederdruckBedarf(const TVentilKraefte& f, double A, int sigmaA)
{
    const double last = sigmaA == -1 ? lastZumSitz(f) : lastVomSitz(f);
    const double druck = last / A * kSignalReserve * 100.0;
    return druck < 0.0 ? 0.0 : druck;
}

double LuftdruckBedarf(const TVentilKraefte& f, double A, int sigmaA)
{
    const double last = sigmaA == 1 ? lastZumSitz(f) : lastVomSitz(f);
    return last / A * kSignalReserve * 100.0;
}

double ReserveEinfahren(const TVentilKraefte& f, double Einfahr, int sigmaA)
{
    double last = std::fabs(f.D) + std::fabs(f.G);
    if (sigmaA != 1)
        last += std::fabs(f.FB);
    if (f.E < 0.0)
        last += std::fabs(f.E);
    return Einfahr / last;
}

double ReserveAusfahren(const TVentilKraefte& f, double Ausfahr)
{
    double last = std::fabs(f.D) + std::fabs(f.FB) + std::fabs(f.G) + f.B;
    if (f.E >= 0.0)
        last += f.E;
    return Ausfahr / last;
}

int32_t Antriebssteuerung(const TAntriebssteuerungParameter& par)
{
    // The flags clear the caller's cells first, so that every later step
    // sees the zeros: no balancing seal on an unbalanced plug, no bellows
    // without one.
    if (par.Entlastet == 0)
        *par.Entlastungsreibung = 0.0;
    if (par.MitBalg == 0) {
        *par.Balgflaeche = 0.0;
        *par.Balgkraft = 0.0;
    }

    const int sigmaA = Stangenvorzeichen(par.Ausfahrend);
    const int k = Flaechenfaktor(par.DoppelteFlaeche);
    const double A = par.Membranflaeche * k;
    const double X2 = par.FederbereichAnfang;
    const double X3 = par.FederbereichEnde;
    const double ps = par.Zuluftdruck;

    const TVentilGroessen v = VentilGroessen(par);
    const TVentilKraefte f = VentilKraefte(v);
    *par.Stellkraft = Stellkraft(f);
    const double zul = ZulStangenkraft(v, par.Spannungsvorgabe);
    *par.ZulStangenkraft = zul;
    const double ein = EinfahrKraft(par.Membranflaeche, X2, X3, ps, sigmaA, k);
    const double aus = AusfahrKraft(par.Membranflaeche, X2, X3, ps, sigmaA, k);
    *par.MaxDifferenzdruck = MaxDifferenzdruck(v, f, ein, aus, zul);

    *par.Reibungsanteil = Reibungsanteil(f, X2, X3, A);
    *par.FederdruckBedarf = FederdruckBedarf(f, A, sigmaA);
    *par.LuftdruckBedarf = LuftdruckBedarf(f, A, sigmaA);
    *par.EinfahrKraft = ein;
    *par.AusfahrKraft = aus;
    *par.ReserveEinfahren = ReserveEinfahren(f, ein, sigmaA);
    *par.ReserveAusfahren = ReserveAusfahren(f, aus);

    if (par.LuftleistungFuellen > 0.0 && par.LuftleistungEntlueften > 0.0) {
        TStellzeitEingaben s;
        s.kraefte = f;
        s.Membranflaeche = par.Membranflaeche;
        s.k = k;
        s.Hub = par.Hub;
        s.X2 = X2;
        s.X3 = X3;
        s.ps = ps;
        s.sigmaA = sigmaA;
        s.Qf = Reihenleistung(par.LuftleistungFuellen,
                              Leitungsleistung(par.LeitungsweiteFuellen, par.LeitungslaengeFuellen));
        s.Qv = Reihenleistung(par.LuftleistungEntlueften,
                              Leitungsleistung(par.LeitungsweiteEntlueften, par.LeitungslaengeEntlueften));
        const TStellzeiten z = Stellzeiten(s);
        *par.Stellzeit1 = z.Stellzeit1;
        *par.Stellzeit2 = z.Stellzeit2;
        *par.Stellzeit3 = z.Stellzeit3;
        *par.Stellzeit4 = z.Stellzeit4;
    } else {
        *par.Stellzeit1 = 0.0;
        *par.Stellzeit2 = 0.0;
        *par.Stellzeit3 = 0.0;
        *par.Stellzeit4 = 0.0;
    }
    return 1;
}

} // namespace calc
