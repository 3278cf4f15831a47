// The actuator export and the two water and steam exports: each fills its
// argument block or forwards its arguments to the named steps.
#define QUELBO_BUILDING 1
#include "calc/quelbo/quelbo.h"

#include "calc/actuator.h"
#include "calc/constants.h"
#include "calc/wasserdampf.h"

extern "C" QUELBO_EXPORT int32_t Antriebssteuerung(
    int32_t FTC, int32_t Entlastet, int32_t MitBalg, int32_t DoppelteFlaeche, int32_t /*Unbenutzt*/,
    int32_t Ausfahrend, double Sitzbohrung, double Stangendurchmesser, double Hub, double BewegteMasse,
    double* Balgflaeche, double* Balgkraft, double P1max, double P2min, double T1max,
    double Membranflaeche, double FederbereichAnfang, double FederbereichEnde, double Zuluftdruck,
    double Stopfbuchsreibung, double Sitzkraftbeiwert, double* Entlastungsreibung, double* Stellkraft,
    double* ZulStangenkraft, double* EinfahrKraft, double* AusfahrKraft, double* FederdruckBedarf,
    double* LuftdruckBedarf, double* MaxDifferenzdruck, double* ReserveEinfahren,
    double* ReserveAusfahren, double* Reibungsanteil, double LuftleistungFuellen,
    double LuftleistungEntlueften, double LeitungslaengeFuellen, double LeitungsweiteFuellen,
    double LeitungslaengeEntlueften, double LeitungsweiteEntlueften, double* Stellzeit1,
    double* Stellzeit2, double* Stellzeit3, double* Stellzeit4, double Spannungsvorgabe)
{
    calc::TAntriebssteuerungParameter par;
    par.FTC = FTC;
    par.Entlastet = Entlastet;
    par.MitBalg = MitBalg;
    par.DoppelteFlaeche = DoppelteFlaeche;
    par.Ausfahrend = Ausfahrend;
    par.Sitzbohrung = Sitzbohrung;
    par.Stangendurchmesser = Stangendurchmesser;
    par.Hub = Hub;
    par.BewegteMasse = BewegteMasse;
    par.Balgflaeche = Balgflaeche;
    par.Balgkraft = Balgkraft;
    par.P1max = P1max;
    par.P2min = P2min;
    par.T1max = T1max;
    par.Membranflaeche = Membranflaeche;
    par.FederbereichAnfang = FederbereichAnfang;
    par.FederbereichEnde = FederbereichEnde;
    par.Zuluftdruck = Zuluftdruck;
    par.Stopfbuchsreibung = Stopfbuchsreibung;
    par.Sitzkraftbeiwert = Sitzkraftbeiwert;
    par.Entlastungsreibung = Entlastungsreibung;
    par.Stellkraft = Stellkraft;
    par.ZulStangenkraft = ZulStangenkraft;
    par.EinfahrKraft = EinfahrKraft;
    par.AusfahrKraft = AusfahrKraft;
    par.FederdruckBedarf = FederdruckBedarf;
    par.LuftdruckBedarf = LuftdruckBedarf;
    par.MaxDifferenzdruck = MaxDifferenzdruck;
    par.ReserveEinfahren = ReserveEinfahren;
    par.ReserveAusfahren = ReserveAusfahren;
    par.Reibungsanteil = Reibungsanteil;
    par.LuftleistungFuellen = LuftleistungFuellen;
    par.LuftleistungEntlueften = LuftleistungEntlueften;
    par.LeitungslaengeFuellen = LeitungslaengeFuellen;
    par.LeitungsweiteFuellen = LeitungsweiteFuellen;
    par.LeitungslaengeEntlueften = LeitungslaengeEntlueften;
    par.LeitungsweiteEntlueften = LeitungsweiteEntlueften;
    par.Stellzeit1 = Stellzeit1;
    par.Stellzeit2 = Stellzeit2;
    par.Stellzeit3 = Stellzeit3;
    par.Stellzeit4 = Stellzeit4;
    par.Spannungsvorgabe = Spannungsvorgabe;
    return calc::Antriebssteuerung(par);
}

extern "C" QUELBO_EXPORT int32_t DampfgehaltWasserAusgang(double p1, double p2, double ps, double T1,
                                                          double x1, double* Mischdichte,
                                                          double* Dampfgehalt, double* VolumenSattdampf2)
{
    calc::DampfgehaltAusgang(p1, p2, ps, T1, x1, *Mischdichte, *Dampfgehalt, *VolumenSattdampf2);
    return 0;
}

extern "C" QUELBO_EXPORT int32_t KochscheGleichungen(int32_t Medium, double t, double p,
                                                     double* Saettigungstemperatur,
                                                     double* DichteOderVolumen, double* Saettigungsdruck,
                                                     double* KritischerDruck, double* Realgasfaktor,
                                                     double* KinViskositaet, double* Isentropenexponent)
{
    const double T = t + calc::kNullGradCelsius_K;
    switch (Medium) {
    case 1: { // water
        const double dichte = calc::DichteWasserEinfach(t);
        *DichteOderVolumen = dichte;
        *Saettigungsdruck = calc::Saettigungsdruck(T);
        *KritischerDruck = 221.2;
        *KinViskositaet = calc::ViskositaetWasser(T) / dichte;
        break;
    }
    case 2: // air, at its normal density whatever t and p
        *DichteOderVolumen = calc::kNormdichteLuft;
        *Realgasfaktor = 1.0;
        *Isentropenexponent = 1.4;
        *KinViskositaet = calc::KinViskositaetLuft(T, p);
        break;
    case 3: { // steam: the specific volume goes to the density cell
        const double v = calc::VolumenDampf(T, p);
        *DichteOderVolumen = v;
        const double ts = calc::SaettigungstemperaturDampf(p);
        *Saettigungstemperatur = ts;
        *Isentropenexponent = 0.999 * t > ts ? 1.315 : 1.25;
        *KinViskositaet = calc::ViskositaetDampf(T) * v;
        break;
    }
    default:
        break;
    }
    return 0;
}
