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
#include "valves/faelle.h"
#include "valves/kompatibelcodes.h"
#include "valves/rechenzellen.h"
#include "valves/seiten.h"
#include "valves/uebernahme.h"
#include "valves/ventillisten.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace valves {

namespace {

using positions::Tabelle;

// The row of the Kvs in the first valve table for a design.
int kvsZeile(const QString& bauart)
{
    return IstRegler(bauart) ? ReglerZeilenVon(bauart, QString(), QString()).kvs : 6;
}

} // namespace

bool IstRegler(const QString& bauart)
{
    return bauart == u"ROHF" || bauart == u"ROHM" || bauart == u"R7450" || bauart == u"HLKM";
}

void TVentilPosition::VentilObjektErzeugen()
{
    if (Ventilbauer)
        Ventilbauer(*this);
    else
        ErzeugeVentilObjekt(*this);
}

int TVentilPosition::AngebotenerEinsatzbereich() const
{
    return Katalog == u"Frei" && IstRegler(Ventilbauart) ? EinsatzbereichIndex : -1;
}

void TVentilPosition::AustrittsgrenzeVorgeben()
{
    UpdateVelocityLimit(*this, Zellen(), 0, 0, AngebotenerEinsatzbereich(), Grenzwertanlass::Zustand);
    SetzeMaxAustrittsgeschwindigkeit(MaxAustrittsgeschwindigkeit);
}

void TVentilPosition::SetzeGrenzGeschwFluessig(double mProS)
{
    Zellen().GrenzGeschwFluessig = mProS;
}

void TVentilPosition::GrenzwerteAktualisieren()
{
    GrenzwerteMitEinsatzbereich(AngebotenerEinsatzbereich());
    SetzeMaxAustrittsgeschwindigkeit(MaxAustrittsgeschwindigkeit);
    SetzeSicherheitsfaktor(Sicherheitsfaktor);
}

void TVentilPosition::GrenzwerteMitEinsatzbereich(int einsatzbereich)
{
    Rechenzellen& z = Zellen();
    UpdateVelocityLimit(*this, z, Zustand, maxw_ui, einsatzbereich, Grenzwertanlass::Bauart);
    UpdateKvsSafetyFactor(*this, z);
}

void TVentilPosition::SicherePositionInTabelle()
{
    // Without the main window's scratch table the rebuilt valve keeps the
    // record's unit indexes.
    if (Lauf.Zwischenspeicher)
        fields::SicherePositionInTabelle(*this);
}

void TVentilPosition::KompatibelEinheitenLesen()
{
    // The previous valve's unit choices, from the snapshot taken before the
    // rebuild (else the file being read); a missing or unreadable key
    // gives 0. With neither the indexes stay as the record keeps them.
    const platform::IniFile* ini = Lauf.Zwischenspeicher ? Lauf.Zwischenspeicher : IniObjekt;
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
    // The regulators' flow divider reaches the library as a globe valve's.
    t.StroemungsteilerText = std || regler ? codes.noisred_v : QString();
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
    if (std) {
        z.Hub = zahl(ventil1, 9);
        z.Sitz = zahl(ventil1, 10);
    }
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

void TVentilPosition::AntriebsartUebernehmen(int i)
{
    if (i < 0 || i >= AntriebsbauformCodes.size())
        return;
    Rechenzellen& z = Zellen();
    z.AntriebBauform = AntriebsbauformCodes[i];
    Antriebbauart = AntriebsbauartVon(z.AntriebBauform);
}

QString TVentilPosition::DatenblattText(int n) const
{
    return fields::Text(fields::Texte().Datenblatt, n);
}

QString TVentilPosition::ErgebnisText(int n) const
{
    return fields::Text(fields::Texte().Ergebnis, n);
}

void TVentilPosition::VentilGridsBeschriften()
{
    SeitenKontext k = KontextVon(*this);
    BeschrifteVentilGrids(*this, k);
    // A rotary valve keeps its opening angle where the globe valve has its
    // travel: the row says so, as the valve's own page does.
    const TVentil* ventil = VentilVon(*this);
    if (fields::TPosFeld* hub = ventil && ventil->IstDrehventil() ? ventil->Datenfeld(Ventilfeld::Hub) : nullptr;
        hub && hub->Begleitfeld && Katalog == u"Frei" && Ventilbauart == u"STD")
        Tab(Tabelle::Ventil1).SetzeZelle(0, 9, hub->Begleitfeld->AnzeigeText(0));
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
    if (Lauf.WirdGeladen || Zustand == alterZustand || !Ventil)
        return;
    UpdateVelocityLimit(*this, Zellen(), alterZustand, altesMaxw, AngebotenerEinsatzbereich(),
                        Grenzwertanlass::Zustand);
    SetzeMaxAustrittsgeschwindigkeit(MaxAustrittsgeschwindigkeit);
}

// ---- views -------------------------------------------------------------

Seitenbindung TPositionsAnsicht::RechteSeitenbindung()
{
    return {};
}

void TVentilPosition::AnsichtAnmelden(TPositionsAnsicht& ansicht)
{
    if (std::find(ansichten_.begin(), ansichten_.end(), &ansicht) == ansichten_.end())
        ansichten_.push_back(&ansicht);
}

void TVentilPosition::AnsichtAbmelden(TPositionsAnsicht& ansicht)
{
    const auto it = std::find(ansichten_.begin(), ansichten_.end(), &ansicht);
    if (it != ansichten_.end())
        ansichten_.erase(it);
}

void TVentilPosition::MarkResultsOutdated()
{
    positions::Position::MarkResultsOutdated();
    fuerAnsichten([](TPositionsAnsicht& a) { a.ZeigeErgebnisseVeraltet(); });
}

void TVentilPosition::MarkActuatorResultsOutdated()
{
    positions::Position::MarkActuatorResultsOutdated();
    fuerAnsichten([](TPositionsAnsicht& a) { a.ZeigeAntriebsergebnisseVeraltet(); });
}

void TVentilPosition::MarkValveResultsCurrent()
{
    positions::Position::MarkValveResultsCurrent();
    fuerAnsichten([](TPositionsAnsicht& a) { a.ZeigeVentilergebnisseAktuell(); });
}

void TVentilPosition::MarkActuatorResultsCurrent()
{
    positions::Position::MarkActuatorResultsCurrent();
    fuerAnsichten([](TPositionsAnsicht& a) { a.ZeigeAntriebsergebnisseAktuell(); });
}

void TVentilPosition::setgespeichert(bool gespeichert)
{
    positions::Position::setgespeichert(gespeichert);
    fuerAnsichten([gespeichert](TPositionsAnsicht& a) { a.ZeigeGespeichert(gespeichert); });
}

void TVentilPosition::SetzeSicherheitsfaktor(double wert)
{
    positions::Position::SetzeSicherheitsfaktor(wert);
    fuerAnsichten([wert](TPositionsAnsicht& a) { a.ZeigeSicherheitsfaktor(wert); });
}

void TVentilPosition::SetzeMaxAustrittsgeschwindigkeit(double wert)
{
    positions::Position::SetzeMaxAustrittsgeschwindigkeit(wert);
    fuerAnsichten([wert](TPositionsAnsicht& a) { a.ZeigeAustrittsgeschwindigkeit(wert); });
}

void TVentilPosition::KopfZeigen()
{
    fuerAnsichten([](TPositionsAnsicht& a) { a.ZeigeKopf(); });
}

void TVentilPosition::GelesenZeigen()
{
    fuerAnsichten([](TPositionsAnsicht& a) { a.ZeigeGelesen(); });
}

void TVentilPosition::AntriebsbefehlFreigeben(bool frei)
{
    AntriebBerechenbar = frei;
    fuerAnsichten([frei](TPositionsAnsicht& a) { a.ZeigeAntriebsbefehl(frei); });
}

void TVentilPosition::RechteSeiteZeigen(bool zeigen)
{
    fuerAnsichten([zeigen](TPositionsAnsicht& a) { a.ZeigeRechteSeite(zeigen); });
}

void TVentilPosition::TeilZeigen(Fensterteil teil, bool an)
{
    fuerAnsichten([teil, an](TPositionsAnsicht& a) { a.ZeigeTeil(teil, an); });
}

void TVentilPosition::KopfVersetzen(int versatz)
{
    fuerAnsichten([versatz](TPositionsAnsicht& a) { a.VersetzeKopf(versatz); });
}

void TVentilPosition::ErsteVentilseiteZeigen()
{
    fuerAnsichten([](TPositionsAnsicht& a) { a.ZeigeErsteVentilseite(); });
}

void TVentilPosition::AntriebsseitenFreigeben(bool an)
{
    fuerAnsichten([an](TPositionsAnsicht& a) { a.GibAntriebsseitenFrei(an); });
}

void TVentilPosition::AntriebsseitenVerlassen()
{
    fuerAnsichten([](TPositionsAnsicht& a) { a.VerlasseAntriebsseiten(); });
}

void TVentilPosition::GitterEinpassen(positions::Tabelle tabelle, int zeilenhoehe)
{
    fuerAnsichten([tabelle, zeilenhoehe](TPositionsAnsicht& a) { a.PasseGitterEin(tabelle, zeilenhoehe); });
}

void TVentilPosition::AntriebsartenFuellen()
{
    fuerAnsichten([](TPositionsAnsicht& a) { a.FuelleAntriebsarten(); });
}

void TVentilPosition::AntriebsartAnbieten(const QString& text)
{
    fuerAnsichten([&text](TPositionsAnsicht& a) { a.BieteAntriebsartAn(text); });
}

Seitenbindung TVentilPosition::RechteSeiteWidget()
{
    for (TPositionsAnsicht* a : ansichten_)
        if (Seitenbindung seiten = a->RechteSeitenbindung())
            return seiten;
    return {};
}

QWidget* TVentilPosition::KatalogEditorOeffnen(TSpalteAC& spalte)
{
    for (std::size_t i = 0; i < ansichten_.size(); ++i)
        if (QWidget* fokus = ansichten_[i]->OeffneKatalogEditor(spalte))
            return fokus;
    return nullptr;
}

void TVentilPosition::AntriebBerechnen()
{
    fuerAnsichten([](TPositionsAnsicht& a) { a.BerechneAntrieb(); });
}

void TVentilPosition::AntriebsartenLaden()
{
    positions::Position::AntriebsartenLaden();
    fuerAnsichten([](TPositionsAnsicht& a) { a.ZeigeAntriebsarten(); });
}

bool TVentilPosition::FlussEingetragenBeimZustandswechsel() const
{
    for (const TPositionsAnsicht* a : ansichten_)
        if (const std::optional<bool> imBlatt = a->FlussImBlatt())
            return *imBlatt;
    return FlussEingetragen();
}

void TVentilPosition::ZustandGewechselt(bool flussGeleert)
{
    fuerAnsichten([flussGeleert](TPositionsAnsicht& a) { a.ZeigeZustand(flussGeleert); });
}

void TVentilPosition::SetzeRechenstandard(const QString& standardText)
{
    const QString standard = standardText.left(15);
    const bool wechsel = standard != Rechenstandard;
    const bool laden = Lauf.WirdGeladen;
    fuerAnsichten([this](TPositionsAnsicht& a) { a.ZeigeRechenstandard(Rechenstandard); });
    // Factors entered or shown under the old standard are no input of the
    // new one: the next sizing shows what it computes.
    if (wechsel && !laden)
        LoescheFallErgebnisse(Zellen());
    positions::Position::SetzeRechenstandard(standard);
    if (wechsel) {
        if (!laden)
            Change();
        fuerAnsichten([&standard](TPositionsAnsicht& a) { a.ZeigeRechenstandard(standard); });
    }
}

void TVentilPosition::SetzeDatenbank(const QString& katalogText)
{
    const QString katalog = katalogText.left(15);
    const QString gezeigt = Katalog.isEmpty() ? katalog : Katalog;
    fuerAnsichten([&gezeigt](TPositionsAnsicht& a) { a.ZeigeKatalog(gezeigt); });
    if (katalog.isEmpty() || katalog == Katalog)
        return;
    const bool wechsel = !Katalog.isEmpty();
    if (!wechsel)
        fuerAnsichten([](TPositionsAnsicht& a) { a.ZeigeVentilarten(); });
    positions::Position::SetzeDatenbank(katalog);
    fuerAnsichten([&katalog](TPositionsAnsicht& a) { a.ZeigeKatalog(katalog); });
    if (!Lauf.WirdGeladen) {
        if (wechsel)
            VentilFuerKatalogNeu();
        Change();
    }
}

void TVentilPosition::VentilFuerKatalogNeu()
{
    // Without the main window's scratch row a row of its own serves.
    std::unique_ptr<platform::IniFile> eigene;
    platform::IniFile* zeile = Lauf.Zwischenspeicher;
    if (zeile) {
        fields::SicherePositionInTabelle(*this);
    } else {
        eigene = std::make_unique<platform::IniFile>();
        SchreibePos35(*eigene, false);
        zeile = eigene.get();
    }
    {
        fields::WirdGeladen laden(*this);
        platform::IniFile* const vorher = std::exchange(IniObjekt, zeile);
        struct Zurueck {
            platform::IniFile*& ziel;
            platform::IniFile* wert;
            ~Zurueck() { ziel = wert; }
        } zurueck{IniObjekt, vorher};
        VentilObjektErzeugen();
    }
    // The kinds are those of the valve kind, not of the catalog: the
    // position keeps its actuator kind (loading the list clears the choice).
    const int antrieb = AntriebsartIndex;
    AntriebsartenLaden();
    AntriebsartIndex = antrieb >= -1 && antrieb < AntriebsbauformCodes.size() ? antrieb : -1;
    KopfZeigen();
    // As after reading the position: its limits and safety factor stay as
    // the record holds them.
    fields::RufeAntBaufC(*this);
}

} // namespace valves
