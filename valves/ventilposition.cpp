#include "valves/ventilposition.h"

#include "fields/codelisten.h"
#include "fields/einheiten.h"
#include "fields/felder.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "fields/textgruppen.h"
#include "fields/zahltexte.h"
#include "platform/inifile.h"
#include "positions/posdatei.h"
#include "valves/drehventil.h"
#include "valves/faelle.h"
#include "valves/kompatibelcodes.h"
#include "valves/rechenzellen.h"
#include "valves/uebernahme.h"
#include "valves/ventillisten.h"

#include <algorithm>

namespace valves {

namespace {

using positions::Tabelle;

void leereSpalte(positions::Gitter& g, int spalte, int bisZeile)
{
    for (int r = 0; r < g.Zeilen() && r <= bisZeile; ++r)
        g.SetzeZelle(spalte, r, QString());
}

// The row of the Kvs in the first valve table for a design.
int kvsZeile(const QString& bauart)
{
    return IstRegler(bauart) ? ReglerZeilenVon(bauart, QString(), QString()).kvs : 6;
}

// Caption D n of the valve and actuator tables: entry n + 1 of the data
// captions.
QString D(int n)
{
    return fields::Text(fields::Texte().Datenblatt, n + 1);
}

QString einheit(int liste, int index)
{
    const QStringList& l = fields::UnitLists.at(std::size_t(liste));
    return index >= 0 && index < l.size() ? l[index] : QString();
}

// A regulator's pressure-difference row: caption D n and its unit.
QString dpBeschriftung(int n, bool si, int einheitIndex)
{
    return D(n) + QStringLiteral(" [") + einheit(si ? 23 : 24, einheitIndex) + QStringLiteral("]");
}

} // namespace

bool IstRegler(const QString& bauart)
{
    return bauart == u"ROHF" || bauart == u"ROHM" || bauart == u"R7450" || bauart == u"HLKM";
}

QString TVentilPosition::BauformComboText() const
{
    return positions::AngeboteneVentilartTexte().value(VentilartIndex);
}

void TVentilPosition::KopfZeigen()
{
    const fields::Textgruppen& t = fields::Texte();
    // A text the language lacks leaves what stood there.
    auto setze = [](QString& ziel, const QString& text) {
        if (!text.isEmpty())
            ziel = text;
    };
    MediumText = Mediumname;
    ZustandText = ZustandIndex >= 0 && ZustandIndex < kZustaende ? fields::Text(t.Auswahl, 4 + ZustandIndex) : QString();
    BauformText = BauformComboText();
    AntriebsbauformText.clear();
    if (AntriebsartIndex >= 0 && AntriebsartIndex < AntriebsbauformCodes.size())
        fields::TextOfCode(QString::fromLatin1(fields::Codeliste::BAUFA), AntriebsbauformCodes[AntriebsartIndex],
                           AntriebsbauformText);
    setze(BauformCaption, fields::Text(t.Positionsfenster, 10));
    setze(AntriebsbauformCaption, fields::Text(t.Positionsfenster, 8));
}

void TVentilPosition::VentilObjektErzeugen()
{
    ErzeugeVentilObjekt(*this);
}

int TVentilPosition::AngebotenerEinsatzbereich() const
{
    return Katalog == u"Frei" && IstRegler(Ventilbauart) ? EinsatzbereichIndex : -1;
}

void TVentilPosition::AustrittsgrenzeVorgeben()
{
    UpdateVelocityLimit(*this, Zellen(), 0, 0, AngebotenerEinsatzbereich());
}

void TVentilPosition::SetzeGrenzGeschwFluessig(double mProS)
{
    Zellen().GrenzGeschwFluessig = mProS;
}

void TVentilPosition::GrenzwerteAktualisieren()
{
    GrenzwerteMitEinsatzbereich(AngebotenerEinsatzbereich());
}

void TVentilPosition::GrenzwerteMitEinsatzbereich(int einsatzbereich)
{
    Rechenzellen& z = Zellen();
    z.Sicherheitsfaktor = Sicherheitsfaktor;
    UpdateVelocityLimit(*this, z, Zustand, maxw_ui, einsatzbereich);
    UpdateKvsSafetyFactor(*this, z);
    Sicherheitsfaktor = z.Sicherheitsfaktor;
}

void TVentilPosition::SicherePositionInTabelle()
{
    // Without the main window's scratch table the rebuilt valve keeps the
    // record's unit indexes.
    if (fields::PositionsZwischenspeicher)
        fields::SicherePositionInTabelle(*this);
}

void TVentilPosition::KompatibelDatenLoeschen()
{
    Rechenzellen& z = Zellen();
    // Valve data of both sections.
    for (Tabelle t : {Tabelle::Ventil1, Tabelle::Ventil2})
        leereSpalte(Tab(t), 1, Tab(t).Zeilen());
    Typtext.clear();
    Innenteilwerkstoff.clear();
    z.Hub = z.Sitz = z.DpMin = z.Hilfsdruck = 0;
    z.Ausfallart.clear();
    ClearPositionResults();
    // Pipe data.
    leereSpalte(Tab(Tabelle::Rohr), 1, Tab(Tabelle::Rohr).Zeilen());
    z.RohrCr = z.RohrRhoWand = z.RohrDi = z.RohrWs = 0;
    Isolierung = Rohrtyp = 0;
    // Actuator data and results.
    leereSpalte(Tab(Tabelle::Antrieb), 1, Tab(Tabelle::Antrieb).Zeilen());
    p1max_ui = p2min_ui = t1max_ui = diapha_ui = benchra_ui = supply_ui = 0;
    leereSpalte(Tab(Tabelle::Ergebnis4), 1, 4);
    leereSpalte(Tab(Tabelle::Ergebnis5), 1, 4);
}

void TVentilPosition::KompatibelEinheitenLesen()
{
    // The previous valve's unit choices, from the snapshot taken before the
    // rebuild (else the file being read); a missing or unreadable key
    // gives 0. With neither the indexes stay as the record keeps them.
    const platform::IniFile* ini = fields::PositionsZwischenspeicher ? fields::PositionsZwischenspeicher : IniObjekt;
    if (!ini)
        return;
    struct Schluessel {
        const char* abschnitt;
        const char* name;
        int* index;
    };
    const Schluessel schluessel[] = {
        {"pipe", "cr_ui", &cr_ui},           {"pipe", "rhor_ui", &rhor_ui},
        {"pipe", "di_ui", &di_ui},           {"pipe", "ws_ui", &ws_ui},
        {"valve_1", "travel_ui", &travel_ui}, {"valve_1", "sb_ui", &sb_ui},
        {"pipe", "dn1_ui", &dn1_ui},         {"pipe", "dn2_ui", &dn2_ui},
        {"valve_1", "dn_ui", &dn_ui},        {"valve_1", "pn_ui", &pn_ui},
        {"valve_1", "kvs_ui", &kvs_ui},      {"valve_2", "kd_ui", &kd_ui},
        {"actuator", "p1max_ui", &p1max_ui}, {"actuator", "p2min_ui", &p2min_ui},
        {"actuator", "t1max_ui", &t1max_ui}, {"actuator", "diapha_ui", &diapha_ui},
        {"actuator", "benchra_ui", &benchra_ui}, {"actuator", "supply_ui", &supply_ui},
    };
    for (const Schluessel& k : schluessel)
        *k.index = ini->ReadInteger(QLatin1String(k.abschnitt), QLatin1String(k.name), 0);
}

void TVentilPosition::KompatibelDllWerteSetzen()
{
    Rechenzellen& z = Zellen();
    const bool std = Ventilbauart == u"STD";
    const bool regler = IstRegler(Ventilbauart);
    const positions::Gitter& ventil1 = Tab(Tabelle::Ventil1);
    const positions::Gitter& rohr = Tab(Tabelle::Rohr);

    // What the run takes from the position.
    z.Sicherheitsfaktor = Sicherheitsfaktor;
    z.MaxSchalldruckpegel = MaxSchalldruckpegel;
    z.Rechenstandard = Rechenstandard;
    z.Katalog = Katalog;

    // Characteristic, noise-reduction element and flow direction reach the
    // calculation as the codes the valve sheet stored, not as the table's
    // texts in the language shown.
    const positions::Dateiwerte& codes = Dateidaten;
    KompatibelTexte t;
    t.Ventilbauart = Ventilbauart;
    t.Rechenstandard = Rechenstandard;
    t.KennlinieText = std ? codes.charact_v : QString();
    // Sizes, rating and Kvs go to the library in its own units: the codes
    // the sheets store beside the shown cells (DN in mm, PN, Kvs), not the
    // cells, which show inches, classes and Cv in US units.
    auto code = [](const QString& c, const QString& zelle) { return c.isEmpty() ? zelle : c; };
    t.DNText = DNText(*this);
    t.PNText = PNText(*this);
    t.RohrDN1Text = code(codes.dn1_v, positions::Zelle(rohr, 1, 2));
    t.RohrDN2Text = code(codes.dn2_v, positions::Zelle(rohr, 1, 3));
    t.StroemungsteilerText = std ? codes.noisred_v : QString();
    t.KvsText = std || regler ? code(codes.kvs_v, positions::Zelle(ventil1, 1, kvsZeile(Ventilbauart))) : z.KvsText;
    t.FlussrichtungText = std ? codes.fdirection_v : QString();
    t.KegelArt = KegelArt;
    t.AntriebBauform = z.AntriebBauform;
    t.MaxAustrittsgeschwindigkeit = MaxAustrittsgeschwindigkeit;
    t.GeschwEinheit = maxw_ui;
    t.Mikroventil = Mikroventil;
    t.BaureiheNr = z.BaureiheNr;

    KompatibelCodes c;
    c.RechenMediumCode = z.RechenMediumCode;
    c.KennlinieCode = z.KennlinieCode;
    c.RechenDN = z.Nennweite;
    c.RechenPN = z.RechenPN;
    c.RechenD1 = z.RechenD1;
    c.RechenD2 = z.RechenD2;
    c.GeraeuschCode = z.GeraeuschCode;
    c.VentilArtCode = z.VentilArtCode;
    c.FTC = z.FTC;
    c.RechenGrenzGeschw = z.RechenGrenzGeschw;
    c.RechenZustand = z.RechenZustand;
    c.EinheitHub = travel_ui;
    c.EinheitSitz = sb_ui;
    c.KdEinheit = kd_ui;
    SetzeKompatibelDllWerte(*this, t, c);
    z.RechenMediumCode = c.RechenMediumCode;
    z.KennlinieCode = c.KennlinieCode;
    z.Nennweite = c.RechenDN;
    z.RechenPN = c.RechenPN;
    z.RechenD1 = c.RechenD1;
    z.RechenD2 = c.RechenD2;
    z.GeraeuschCode = c.GeraeuschCode;
    z.VentilArtCode = c.VentilArtCode;
    z.FTC = c.FTC;
    z.RechenGrenzGeschw = c.RechenGrenzGeschw;
    z.RechenZustand = c.RechenZustand;
    z.DrehGeraeuschStufe = c.DrehGeraeuschStufe;
    z.DrehKennlinienArt = c.DrehKennlinienArt;
    travel_ui = c.EinheitHub;
    sb_ui = c.EinheitSitz;
    kd_ui = c.KdEinheit;
    z.KvsText = t.KvsText;
    z.KennlinieText = t.KennlinieText;

    // Pipe wall and valve dimensions, from their display units into the
    // calculation units.
    auto zahl = [](const positions::Gitter& g, int zeile) { return fields::ParseFloatText(positions::Zelle(g, 1, zeile)); };
    z.RohrCr = zahl(rohr, 4);
    z.RohrRhoWand = zahl(rohr, 5);
    z.RohrDi = zahl(rohr, 6);
    z.RohrWs = zahl(rohr, 7);
    z.cr_ui = cr_ui;
    z.rhor_ui = rhor_ui;
    z.di_ui = di_ui;
    z.ws_ui = ws_ui;
    if (std) {
        z.Hub = zahl(ventil1, 9);
        z.Sitz = zahl(ventil1, 10);
    }
    z.travel_ui = travel_ui;
    z.sb_ui = sb_ui;
    auto umgerechnet = [this](const char* groesse, double wert, const fields::TUnitTable& tabelle, int von) {
        fields::ConvertUnit(*this, QString::fromLatin1(groesse), wert, tabelle, von, Einheitenoffset, 1);
        return wert;
    };
    z.RechenCr = umgerechnet("rhor", z.RohrCr, fields::UnitTableVelocity, cr_ui);
    z.RechenRhoWand = umgerechnet("dichteohneextra", z.RohrRhoWand, fields::UnitTableDensity, rhor_ui);
    z.RechenDi = umgerechnet("dn", z.RohrDi, fields::UnitTableMmInch, di_ui);
    z.RechenWs = umgerechnet("dn", z.RohrWs, fields::UnitTableMmInch, ws_ui);
    z.RechenHub = umgerechnet("dn", z.Hub, fields::UnitTableMmInch, travel_ui);
    z.RechenSitz = umgerechnet("dn", z.Sitz, fields::UnitTableMmInch, sb_ui);
}

void TVentilPosition::AntriebsartGewechselt()
{
    AntriebsartUebernehmen(AntriebsartIndex);
}

bool TVentilPosition::ReglerAntrieb() const
{
    return Antriebbauart == u"ROHA" || Antriebbauart == u"R7450A" || Antriebbauart == u"HLKMA";
}

void TVentilPosition::AntriebsartUebernehmen(int i)
{
    Rechenzellen& z = Zellen();
    const QString alt = z.AntriebBauform;
    if (i >= 0 && i < AntriebsbauformCodes.size()) {
        z.AntriebBauform = AntriebsbauformCodes[i];
        Antriebbauart = AntriebsbauartVon(z.AntriebBauform);
    }
    if (Katalog != u"Frei")
        return;
    if (ReglerAntrieb())
        AntriebsbefehlFreigeben(false);
    else if (Antriebbauart == u"PNEU")
        Tab(Tabelle::Antrieb).SetzeZeilen(8);
    // A volume regulator has one more valve row: its actuating pressure.
    const bool volumenNeu = z.AntriebBauform == u"roh_volumen";
    const bool volumenAlt = alt == u"roh_volumen";
    if (volumenNeu != volumenAlt && IstRegler(Ventilbauart)) {
        const ReglerZeilen rz = ReglerZeilenVon(Ventilbauart, z.Ausfallart, z.AntriebBauform);
        Tab(Tabelle::Ventil1).SetzeZeilen(rz.anzahl);
        if (rz.wirkdruck >= 0)
            Tab(Tabelle::Ventil1).SetzeZelle(0, rz.wirkdruck,
                                             dpBeschriftung(65, Einheitensystem == u"SI", z.dpmin_ui));
    }
}

void TVentilPosition::VentilGridsBeschriften()
{
    const bool si = Einheitensystem == u"SI";
    positions::Gitter& v1 = Tab(Tabelle::Ventil1);
    if (Katalog == u"Frei" && Ventilbauart == u"STD") {
        for (int* ui : {&travel_ui, &sb_ui, &kd_ui})
            if (*ui == -1)
                *ui = 0;
        const int laengen = si ? 36 : 37;
        v1.SetzeZeilen(11);
        const std::pair<int, QString> zeilen[] = {
            {0, D(3)},
            {1, D(9)},
            {2, D(dn_ui == 0 ? 27 : 28)},
            {3, D(pn_ui == 0 ? 29 : 30)},
            {4, D(7)},
            {5, D(8)},
            {6, D(kvs_ui == 0 ? 31 : 32)},
            {7, D(6)},
            {8, D(5)},
            {9, D(38) + QStringLiteral(" [") + einheit(laengen, travel_ui) + QStringLiteral("]")},
            {10, D(39) + QStringLiteral(" [") + einheit(laengen, sb_ui) + QStringLiteral("]")},
        };
        for (const auto& [zeile, text] : zeilen)
            v1.SetzeZelle(0, zeile, text);
        // A rotary valve keeps its opening angle where the globe valve has
        // its travel: the row says so, as the valve's own page does.
        if (const auto* dreh = dynamic_cast<const TDrehVentil*>(Ventil.get());
            dreh && dreh->Hub && dreh->Hub->Begleitfeld)
            v1.SetzeZelle(0, 9, dreh->Hub->Begleitfeld->AnzeigeText(0));
        positions::Gitter& v2 = Tab(Tabelle::Ventil2);
        v2.SetzeZeilen(7);
        v2.SetzeZelle(0, 0,
                      D(40) + (si ? QStringLiteral(" [") : QStringLiteral("[")) + einheit(laengen, kd_ui)
                          + QStringLiteral("]"));
        const int texte[] = {41, 42, 60, 43, 59};
        for (int k = 0; k < 5; ++k)
            v2.SetzeZelle(0, k + 1, D(texte[k]));
        v2.SetzeZelle(0, 6, fields::DbSprachText(1000));
    } else if (Katalog == u"Frei" && IstRegler(Ventilbauart)) {
        // The rows come from the one layout the regulator sheet and the
        // position file use, so that each caption stands beside its value.
        const Rechenzellen& z = Zellen();
        const ReglerZeilen rz = ReglerZeilenVon(Ventilbauart, z.Ausfallart, z.AntriebBauform);
        v1.SetzeZeilen(rz.anzahl);
        const int dn[] = {27, 28, 61, 62};
        v1.SetzeZelle(0, 0, D(3));
        v1.SetzeZelle(0, 1, D(9));
        v1.SetzeZelle(0, 2, D(dn[std::clamp(dn_ui, 0, 3)]));
        v1.SetzeZelle(0, 3, D(pn_ui == 0 ? 29 : 30));
        v1.SetzeZelle(0, 4, D(7));
        const std::pair<int, QString> beschriftungen[] = {
            {rz.stroemungsteiler, D(8)},
            {rz.kvs, D(kvs_ui == 0 ? 31 : 32)},
            {rz.wirkweise, D(63)},
            {rz.antrieb, D(66)},
            {rz.mindp, dpBeschriftung(64, si, z.hilfsdruck_ui)},
            {rz.wirkdruck, dpBeschriftung(65, si, z.dpmin_ui)},
        };
        for (const auto& [zeile, text] : beschriftungen)
            if (zeile >= 0)
                v1.SetzeZelle(0, zeile, text);
    }
    BeschrifteErgebnis2Grid();
    BeschrifteErgebnis3Grid();
}

void TVentilPosition::KompatibelSpeichern()
{
    if (IniQuelle)
        positions::VentilRohrAntriebSchreiben(*this, *IniQuelle);
}

void TVentilPosition::SchreibePos35(platform::IniFile& ini, bool nachSpeichern)
{
    positions::PositionSchreiben(*this, ini, nachSpeichern);
}

void TVentilPosition::SetzeZustand(int zustand)
{
    const int alterZustand = Zustand;
    const int altesMaxw = maxw_ui;
    positions::Position::SetzeZustand(zustand);
    if (fields::PositionWirdGeladen || Zustand == alterZustand || !Ventil)
        return;
    UpdateVelocityLimit(*this, Zellen(), alterZustand, altesMaxw, AngebotenerEinsatzbereich());
    SetzeMaxAustrittsgeschwindigkeit(MaxAustrittsgeschwindigkeit);
}

} // namespace valves
