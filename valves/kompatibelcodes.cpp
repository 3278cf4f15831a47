#include "valves/kompatibelcodes.h"

#include "fields/einheiten.h"
#include "fields/numtext.h"
#include "fields/positionmodel.h"

#include <array>
#include <limits>

namespace valves {

namespace {

bool IstRegler(const QString& bauart)
{
    return bauart == u"ROHF" || bauart == u"ROHM" || bauart == u"R7450" || bauart == u"HLKM";
}

// The outlet-velocity limit in calculation units: a liquid's limit is a
// velocity in the limit's display unit, vapour and gas keep the Mach number.
double GrenzGeschwindigkeit(fields::TPositionsModell& position, const KompatibelTexte& t)
{
    double v = t.MaxAustrittsgeschwindigkeit;
    if (position.Zustand == 0)
        fields::ConvertUnit(position, QStringLiteral("v"), v, fields::UnitTableVelocity, t.GeschwEinheit,
                            position.Einheitenoffset, 1);
    return v;
}

void SetzeZustandCodes(fields::TPositionsModell& position, const KompatibelTexte& t, KompatibelCodes& c)
{
    c.RechenGrenzGeschw = GrenzGeschwindigkeit(position, t);
    switch (position.Zustand) {
    case 0: c.RechenZustand = 1.0; break;
    case 1: c.RechenZustand = 3.0; break;
    case 2: c.RechenZustand = 2.0; break;
    default: break;
    }
}

void SetzeGroessen(const KompatibelTexte& t, KompatibelCodes& c)
{
    c.RechenDN = fields::ParseFloatText(t.DNText);
    c.RechenPN = fields::ParseFloatText(t.PNText);
    c.RechenD1 = fields::ParseFloatText(t.RohrDN1Text);
    c.RechenD2 = fields::ParseFloatText(t.RohrDN2Text);
}

// One row of bellows areas and forces per travel class 7.5, 15, 30, 60,
// 120 mm; a row of four covers the first four classes.
struct BalgZeile {
    bool vqa;     // the row of series VQA (any PN)
    double pnMax; // VQB rows: the row holds for PN up to this
    int anzahl;
    std::array<double, 5> flaeche;
    std::array<double, 5> kraft;
};

constexpr double kOhneGrenze = std::numeric_limits<double>::max();

constexpr std::array<BalgZeile, 7> kBalgTabelle{{
    {true, kOhneGrenze, 4, {330, 330, 1030, 2030, 0}, {94.5, 94.5, 207.0, 148.1, 0}},
    {false, 40, 5, {330, 330, 1030, 2030, 2030}, {94.5, 94.5, 207.0, 148.1, 252.3}},
    {false, 63, 5, {380, 330, 1000, 2000, 2000}, {263.0, 94.5, 268.1, 404.2, 408.3}},
    {false, 100, 5, {380, 370, 1070, 1980, 1980}, {263.0, 335.8, 258.1, 450.5, 456.9}},
    {false, 160, 4, {380, 370, 984, 2000, 0}, {263.0, 335.8, 385.2, 463.0, 0}},
    {false, 250, 4, {380, 362, 1000, 2000, 0}, {390.0, 357.5, 400.0, 463.0, 0}},
    {false, kOhneGrenze, 4, {397, 364, 1000, 2000, 0}, {406.0, 578.6, 400.0, 463.0, 0}},
}};

const BalgZeile& BalgZeileFuer(int baureiheNr, double pn)
{
    if (baureiheNr == kVQA)
        return kBalgTabelle[0];
    for (std::size_t i = 1; i < kBalgTabelle.size(); ++i)
        if (pn <= kBalgTabelle[i].pnMax)
            return kBalgTabelle[i];
    return kBalgTabelle.back(); // a PN that compares with nothing (NaN)
}

} // namespace

int StandardCode(const QString& s)
{
    if (s == u"VDMA 79")
        return 1;
    if (s == u"VDMA 89")
        return 2;
    if (s == u"KORDAN")
        return 3;
    if (s == u"DIN IEC")
        return 4;
    return 0;
}

bool MediumCode(int zustand, const QString& rechenstandard, int& code)
{
    int basis = 0;
    switch (zustand) {
    case 0: basis = 10; break;
    case 1: basis = 30; break;
    case 2: basis = 20; break;
    default: return false;
    }
    code = basis + StandardCode(rechenstandard);
    return true;
}

int KennlinieCode(const QString& k)
{
    if (k == u"lin")
        return 1;
    if (k == u"glp" || k == u"az")
        return 2;
    return 0;
}

bool StroemungsteilerCode(const QString& teiler, bool dreiFuenf, int& code)
{
    if (teiler == u"-")
        code = 0;
    else if (teiler == u"I")
        code = 2;
    else if (teiler == u"II")
        code = 9;
    else if (teiler == u"III")
        code = dreiFuenf ? 5 : 4;
    else
        return false;
    return true;
}

void SetzeVentilArtCode(const QString& bauart, const QString& antrieb, double kvs, int& code)
{
    if (bauart == u"ROHM") {
        if (antrieb == u"roh_druck" || antrieb == u"roh_temp" || antrieb == u"roh_diffdruck")
            code = 10;
        else if (antrieb == u"roh_volumen")
            code = 11;
    } else if (bauart == u"ROHF") {
        code = (antrieb == u"roh_druck" && kvs < 0.1) ? 7 : 13;
    } else if (bauart == u"R7450" || bauart == u"HLKM") {
        code = 1;
    }
}

void SetzeKompatibelDllWerte(fields::TPositionsModell& position, const KompatibelTexte& t, KompatibelCodes& c)
{
    c.DrehGeraeuschStufe = 0;
    c.DrehKennlinienArt = 0;
    const double kvs = fields::ParseFloatText(t.KvsText);
    if (t.Ventilbauart == u"STD") {
        MediumCode(position.Zustand, t.Rechenstandard, c.RechenMediumCode);
        c.KennlinieCode = KennlinieCode(t.KennlinieText);
        SetzeGroessen(t, c);
        if (t.BaureiheNr == kVQA || t.BaureiheNr == kVQB)
            StroemungsteilerCode(t.StroemungsteilerText, t.BaureiheNr == kVQB, c.GeraeuschCode);
        c.VentilArtCode = 2;
        if (t.KegelArt == u"pb")
            c.VentilArtCode = 1;
        if (t.Mikroventil || (kvs > 0 && kvs < 0.1))
            c.VentilArtCode = 7;
        c.FTC = t.FlussrichtungText == u"FTC" ? 1 : 0;
        SetzeZustandCodes(position, t, c);
        return;
    }
    if (!IstRegler(t.Ventilbauart))
        return;
    MediumCode(position.Zustand, t.Rechenstandard, c.RechenMediumCode);
    c.KennlinieCode = 2;
    SetzeGroessen(t, c);
    // The self-operated designs have no series of their own: "III" is 4.
    StroemungsteilerCode(t.StroemungsteilerText, false, c.GeraeuschCode);
    SetzeVentilArtCode(t.Ventilbauart, t.AntriebBauform, kvs, c.VentilArtCode);
    c.FTC = 0;
    SetzeZustandCodes(position, t, c);
    c.EinheitHub = 0;
    c.EinheitSitz = 0;
    c.KdEinheit = 0;
}

int BaureiheVorgabe(const QString& pnText, const QString& dnText, const QString& kvsText, const QString& typtext)
{
    if (fields::ParseFloatText(pnText) > 50 || fields::ParseFloatText(dnText) > 250 ||
        fields::ParseFloatText(kvsText) > 630)
        return kVQB;
    return typtext.contains(QString::number(kVQB).left(2)) ? kVQB : kVQA;
}

int HubKlasse(double hubMm, int letzterIndex)
{
    int c = 0;
    double grenze = 7.5;
    while (c < letzterIndex && grenze < hubMm) {
        ++c;
        grenze *= 2;
    }
    return c;
}

double BalgHub(int baureiheNr, double dn, double hubMm)
{
    if (baureiheNr == kVQA)
        return hubMm;
    // Largest range first, so that each range keeps its own travel.
    if (dn >= 250)
        return 120;
    if (dn >= 125)
        return 60;
    if (dn >= 50)
        return 30;
    if (dn >= 32)
        return 15;
    return hubMm;
}

BalgWerte BalgVorgabe(bool mikro, int baureiheNr, double pn, double dn, double hubMm)
{
    if (mikro)
        return pn > 100 ? BalgWerte{90, 44} : BalgWerte{84, 34};
    const BalgZeile& z = BalgZeileFuer(baureiheNr, pn);
    const int c = HubKlasse(BalgHub(baureiheNr, dn, hubMm), z.anzahl - 1);
    return {z.flaeche[std::size_t(c)], z.kraft[std::size_t(c)]};
}

BalgWerte SetzeBalgVorgabe(bool mikro, int baureiheNr, const QString& pnText, const QString& dnText, double hubMm)
{
    return BalgVorgabe(mikro, baureiheNr, fields::ParseFloatText(pnText), fields::ParseFloatText(dnText), hubMm);
}

} // namespace valves
