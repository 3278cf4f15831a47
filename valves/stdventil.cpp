// The field-object valves: the valve core (valve and pipe columns) and the
// standard globe valve (further valve fields, actuator column), their field
// reactions and their calculation inputs. Their selection from the
// reference tables is in stdauswahl.cpp.
#include "valves/druckstufen.h"
#include "valves/kompatibelcodes.h"
#include "valves/rechenzellen.h"
#include "valves/seiten.h"
#include "valves/ventil.h"

#include "positions/position.h"

#include "fields/codelisten.h"
#include "fields/datenmodul.h"
#include "fields/einheiten.h"
#include "fields/felder_db.h"
#include "fields/feldnummern.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/positionmodel.h"
#include "fields/referenzdb.h"
#include "fields/zahltexte.h"
#include "platform/dialogs.h"

#include <cmath>
#include <stdexcept>

namespace valves {

using namespace fields;

namespace {

// The pipe schedule shares its field number with the pipe type; it has its
// own key and list.
constexpr const char* kSchedlSchluessel = "pipe\\schedule";
// The caption number given to the schedule's label field, which replaces the one the pipe-type
// field number would bring.
constexpr int kSchedlBeschriftung = 85;

// The value a numeric field shows (0 when empty or unreadable).
double gezeigt(TPosFeld* f)
{
    // Reads the text the field displays rather than its stored Wert, so the calculation gets the
    // value as shown; a null field gives 0.
    return f ? ParseFloatText(f->AnzeigeText(0)) : 0.0;
}

// The schedule shown; a stored index the list does not hold (a file from
// another pipe table) shows none.
QString scheduleText(TPosFeld* schedl)
{
    try {
        // Trimmed so that padding does not count as a name; an empty result means no schedule is
        // chosen, which SetzDi_s and D2Anders take as "rate the pipe by PN".
        return schedl ? schedl->AnzeigeText(0).trimmed() : QString();
    } catch (const std::out_of_range&) {
        return {};
    }
}

// The list index of the field's unit companion, 0 without field or companion; SetzSchedlList and
// SetzDi_s treat any non-zero unit of PN as ANSI.
int einheitVon(const TPosFeld* f)
{
    return f && f->Begleitfeld ? f->Begleitfeld->ListenIndex : 0;
}

// The names a stored schedule index counts in, as position files have
// them: the schedules, then the ten PN ratings. The list is fixed, so that
// an index means the same name whatever pipe table reads it; a name the
// table offers beyond it is added behind (SetzSchedlList).
QStringList alleSchedulenamen()
{
    // 27 names: indices 0 to 16 are the schedules, 17 to 26 the PN ratings.
    static const char* const kNamen[] = {
        "Schedule 10", "Schedule 100", "Schedule 10S", "Schedule 120", "Schedule 140", "Schedule 160",
        "Schedule 20", "Schedule 30",  "Schedule 40",  "Schedule 5S",  "Schedule 60",  "Schedule 80",
        "Schedule 40S", "Schedule 80S", "STD", "XS", "XXS", "PN 10", "PN 16", "PN 25", "PN 40", "PN 63",
        "PN 100", "PN 160", "PN 250", "PN 320", "PN 400"};
    // Built once on first call; each caller gets its own list, so appending to schedulenamen_
    // leaves this one unchanged.
    static const QStringList namen = [] {
        QStringList l;
        for (const char* name : kNamen)
            l.append(QString::fromLatin1(name));
        return l;
    }();
    return namen;
}

} // namespace

// Maps the characteristic list index 0 to 3 to the calculation codes 2, 1, 2, 0; -1 (nothing
// chosen, or no field) and any other index give 0. Example: index 1 gives code 1.
int KennlinieCodeVonIndex(int index)
{
    static const int kCodes[] = {2, 1, 2, 0};
    return index >= 0 && index < 4 ? kCodes[index] : 0;
}

// ---- Columns ----

fields::TMitReib* TVentil1::DazuReib(int feldnummer, int reibnummer)
{
    auto* feld = Dazu12<TMitReib, TPFeldLabel>(feldnummer);
    // The friction value is a numeric second field of the list field, created under its number
    // `reibnummer`.
    feld->Zweitfeld = new TPFeldNumerisch(feld, reibnummer);
    // A list with its friction value edited beside it.
    feld->Steuerart = 6;
    return feld;
}

// ---- TVentilKern ----

void TVentilKern::CreateSpaltenUsw()
{
    TVentilFenster& f = Fenster();
    f.RechteSeiteZeigen(true);
    // The valve's columns hold the valve, pipe and actuator; the catalog
    // valve keeps its valve data in the grids' pages beside them.
    f.TeilZeigen(Fensterteil::Datenseiten, true);
    const Seitenbindung seiten = f.RechteSeiteWidget();
    // While a position loads, its stored results and actuator choice are not cleared or
    // re-offered.
    if (!Lauf().WirdGeladen) {
        QString text;
        TextOfCode(QString::fromLatin1(Codeliste::BAUFA), QStringLiteral("pneumatisch"), text);
        f.AntriebsartAnbieten(text);
        f.PositionsergebnisseLoeschen();
        LoescheAntriebsErgebnisse(f);
        AntBaufC();
    }
    // Without the application area (RichteKopfEin hides it).
    RichteKopfEin(f);
    f.Ergebnis2GridBeschriften();

    Ventil12 = new TVentil1(this);
    Ventil12->Seiten = seiten;
    Ventil12->CreateAlleFelder();
    Baureihe = Ventil12->Dazu12<TPFeldEdit, TPFeldLabel>(feld::kBaureihe);
    auto* typ = Ventil12->Dazu12<TPFeldCombo, TPFeldLabel>(feld::kVentilTyp);
    VentilTyp = typ;
    DN = Ventil12->Dazu12<TDNFeld, TPFeldEinheit>(feld::kDN);
    PN = Ventil12->Dazu12<TPNFeld, TPFeldEinheit>(feld::kPN);
    Werkstoff = Ventil12->Dazu12<TPFeldCombo, TPFeldLabel>(feld::kWerkstoff);
    // Only these material indices (4 and 5 are left out) are allowed; WaehleDruckstufe builds its
    // material filter from this list, so no other material is ever proposed.
    Werkstoff->Indexliste = {0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    Geraeuschminderung = Ventil12->Dazu12<TPFeldListe, TPFeldLabel>(feld::kGeraeuschminderung);
    KVs = Ventil12->Dazu12<TKvsFeld, TPFeldEinheit>(feld::kKVs);

    Rohr = new TRohr(this);
    Rohr->Seiten = seiten;
    Rohr->CreateAlleFelder();
    Iso = Rohr->NeuesFeld<TPFeldCombo, TPFeldLabel>(feld::kIso);
    Iso->Begleitfeld->Feldflags |= feldflag::Gruppenende;
    Iso->Indexliste = {0, 1, 2};
    RohrTyp = Rohr->NeuesFeld<TPFeldCombo, TPFeldLabel>(feld::kRohrTyp);
    // Created under the pipe-type number, then given its own flags, key, display list and an empty
    // index list until SetzSchedlList fills it.
    Schedl = Rohr->NeuesFeld<TPFeldCombo, TPFeldLabel>(feld::kRohrTyp);
    Schedl->Feldflags = 0;
    Schedl->Schluessel = QLatin1String(kSchedlSchluessel);
    schedulenamen_ = alleSchedulenamen();
    // The field points at the member list, so names SetzSchedlList appends show at once; the
    // member must live as long as the field.
    Schedl->Anzeigeliste = &schedulenamen_;
    Schedl->Kennungsliste = nullptr;
    Schedl->Indexliste.clear();
    Schedl->Begleitfeld->Beschriftungsnummer = kSchedlBeschriftung;
    // A new schedule recomputes the inner diameter and wall thickness.
    Schedl->Aenderungsmeldung = [this](TPosFeld*) { SetzDi_s(); };
    D1 = Rohr->NeuesFeld<TDNFeld, TPFeldEinheit>(feld::kD1);
    D1->Listenabfrage = RohrDNString;
    D2 = Rohr->NeuesFeld<TDNFeld, TPFeldEinheit>(feld::kD2);
    D2->Listenabfrage = RohrDNString;
    // A new outlet size recomputes the pipe dimensions and the schedules offered.
    D2->Aenderungsmeldung = [this](TPosFeld* feld) { D2Anders(feld); };
    cr = Rohr->NeuesFeld<TPFeldNumerisch, TPFeldEinheit>(feld::kCr);
    Rho = Rohr->NeuesFeld<TPFeldNumerisch, TPFeldEinheit>(feld::kRhoWand);
    di = Rohr->NeuesFeld<TPFeldNumerisch, TPFeldEinheit>(feld::kDi);
    ws = Rohr->NeuesFeld<TPFeldNumerisch, TPFeldEinheit>(feld::kWs);
    // Called last, once Schedl, D2 and PN all exist; before that it would return without effect.
    SetzSchedlList();
    // The Kvs list is filtered by valve type and, when set, by DN; WaehleKvs in the selection
    // reads this same query.
    KVs->Listenabfrage = [this](TPosFeld* feld, QString& sql) { KernKVS(feld, sql); };
}

// Fields this class does not map are looked up in the base class; a field that was never created
// comes back null.
TPosFeld* TVentilKern::Datenfeld(Ventilfeld welches) const
{
    switch (welches) {
    case Ventilfeld::DN: return DN;
    case Ventilfeld::PN: return PN;
    case Ventilfeld::Werkstoff: return Werkstoff;
    case Ventilfeld::Geraeuschminderung: return Geraeuschminderung;
    case Ventilfeld::KVs: return KVs;
    // The insulation belongs to the pipe column: none without it.
    case Ventilfeld::Iso: return Rohr ? Iso : nullptr;
    case Ventilfeld::SitzWerk: return SitzWerk;
    case Ventilfeld::KegelWerk: return KegelWerk;
    case Ventilfeld::InnenteileWerk: return InnenteileWerk;
    default: return TVentil::Datenfeld(welches);
    }
}

void TVentilKern::SetzSchedlList()
{
    if (!Schedl || !D2 || !PN)
        return;
    QStringList angebot;
    // Schedules the pipe table offers for D2's size and text, in the DIN (0) or ANSI (1) table as
    // PN's unit says.
    SchedulesLaden(angebot, FormatiereSQLZahl(D2->Wert), D2->Text, einheitVon(PN) == 0 ? 0 : 1);
    std::vector<int> erlaubt;
    for (const QString& name : angebot) {
        // An offered name maps to its index in the fixed list. Example: "Schedule 40" and "STD"
        // give the index list {8, 14}; an empty offer leaves no schedule selectable.
        qsizetype i = schedulenamen_.indexOf(name);
        if (i < 0) { // a name the table got since the list was built
            schedulenamen_.append(name);
            i = schedulenamen_.size() - 1;
        }
        erlaubt.push_back(int(i));
    }
    Schedl->Indexliste = std::move(erlaubt);
}

void TVentilKern::D2Anders(TPosFeld*)
{
    // The dimensions are recomputed with the schedule still chosen, before the list is rebuilt for
    // the new size; without a schedule nothing is recomputed here.
    if (!scheduleText(Schedl).isEmpty())
        SetzDi_s();
    SetzSchedlList();
}

void TVentilKern::SetzDi_s()
{
    if (!D2 || !PN || !Schedl || !di || !ws)
        return;
    QString rating = scheduleText(Schedl);
    // Needs an outlet size and either a schedule or a PN; otherwise di and ws stay as they are.
    if (D2->Wert == 0 || (PN->Wert == 0 && rating.isEmpty()))
        return;
    if (rating.isEmpty()) {
        const bool ansi = einheitVon(PN) != 0;
        // Without a schedule the pipe is rated by PN's rounded value, mapped to its pressure
        // stage, and named "CLASS n" for ANSI or "PN n" for DIN.
        const int stufe = StufeAbPN(int(std::lround(PN->Wert)), ansi);
        rating = (ansi ? QStringLiteral("CLASS ") : QStringLiteral("PN ")) +
                 QString::number(StufenNennwert(stufe, ansi));
    }
    double d = 0, s = 0;
    // Nothing is set when the lookup fails or the product of diameter and wall is not positive.
    if (!RohrMasseHolen(d, s, rating, FormatiereSQLZahl(D2->Wert), D2->Text) || !(d * s > 0))
        return;
    di->Setz(d);
    ws->Setz(s);
}

void TVentilKern::SetzeDllWerte()
{
    Rechenzellen* z = Fenster().ZellenDerPosition();
    if (!z)
        return;
    TPositionsModell& pos = Fenster().Position();
    int code = z->RechenMediumCode;
    // The medium code changes only when MediumCode finds one; otherwise the previous code stays.
    if (MediumCode(pos.Zustand, z->Rechenstandard, code))
        z->RechenMediumCode = code;
    z->Nennweite = DN ? DN->Wert : 0;
    z->RechenPN = PN ? PN->Wert : 0;
    z->RechenD1 = D1 ? D1->Wert : 0;
    z->RechenD2 = D2 ? D2->Wert : 0;
    // Reset first, so a valve without these fields or outside both series hands over 0.
    z->DrehGeraeuschStufe = 0;
    z->DrehKennlinienArt = 0;
    z->GeraeuschCode = 0;
    const double kvs = KVs ? KVs->Wert : 0;
    z->KvsText = FeldZahlText(kvs);
    z->KennlinieText.clear();
    if (Geraeuschminderung && Geraeuschminderung->ListenIndex >= 0) {
        const int i = Geraeuschminderung->ListenIndex;
        if (z->BaureiheNr == kVQA)
            z->GeraeuschCode = i * 2;
        else if (z->BaureiheNr == kVQB)
            z->GeraeuschCode = int(std::lround(i * 2.4));
    }
    const QString kegel = Fenster().KegelArtText();
    z->VentilArtCode = kegel == u"pb" ? 1 : 2;
    // Very small Kvs (above 0 and below 0.1) override the plug kind with code 7.
    if (kvs > 0 && kvs < 0.1)
        z->VentilArtCode = 7;
    double v = z->MaxAustrittsgeschwindigkeit;
    if (pos.Zustand == 0) // a liquid's limit is a velocity; gas and vapour keep the Mach number
        ConvertUnit(pos, QStringLiteral("v"), v, UnitTableVelocity, z->maxw_ui, pos.Einheitenoffset, 1);
    z->RechenGrenzGeschw = v;
    // Each of the states 0, 1 and 2 maps to its calculation value (1, 3, 2); any other state keeps
    // the previous value.
    switch (pos.Zustand) {
    case 0: z->RechenZustand = 1.0; break;
    case 1: z->RechenZustand = 3.0; break;
    case 2: z->RechenZustand = 2.0; break;
    default: break;
    }
    z->RechenCr = gezeigt(cr);
    z->RechenRhoWand = gezeigt(Rho);
    z->RechenDi = gezeigt(di);
    z->RechenWs = gezeigt(ws);
    z->RechenIso = Iso ? Iso->ListenIndex : 0;
}

void TVentilKern::AntBaufC()
{
    Fenster().AntriebsbefehlFreigeben(true);
    SeitenKontext k = KontextVon(Fenster());
    BeschrifteAntriebsErgebnisGrids(Fenster(), k);
}

void TVentilKern::BeschriftenSelbst()
{
    Fenster().VentilGridsBeschriften();
    Fenster().Ergebnis2GridBeschriften();
    if (!Lauf().WirdGeladen) {
        Fenster().AntriebsartenFuellen();
        AntBaufC();
    }
}

// ---- TSTDVentil ----

void TSTDVentil::CreateSpaltenUsw()
{
    // The core builds its columns first, so Ventil12 exists and these fields follow the core's in
    // the same column.
    TVentilKern::CreateSpaltenUsw();
    KL = Ventil12->Dazu12<TPFeldListe, TPFeldLabel>(feld::kKL);
    FLR = Ventil12->Dazu12<TPFeldListe, TPFeldLabel>(feld::kFLR);
    Hub = Ventil12->Dazu12<TPFeldNumerisch, TPFeldEinheit>(feld::kHub);
    Sb = Ventil12->Dazu12<TPFeldNumerisch, TPFeldEinheit>(feld::kSb);
    Kd = Ventil12->Dazu12<TPFeldNumerisch, TPFeldEinheit>(feld::kKd);
    Stopfb = Ventil12->DazuReib(feld::kStopfb, feld::kStopfbReib);
    Dichtk = Ventil12->DazuReib(feld::kDichtk, feld::kDichtkReib);
    Druckentl = Ventil12->DazuReib(feld::kDruckentl, feld::kDruckentlReib);
    Leckagekl = Ventil12->Dazu12<TPFeldCombo, TPFeldLabel>(feld::kLeckagekl);
    Oberteil = Ventil12->Dazu12<TPFeldCombo, TPFeldLabel>(feld::kOberteil);

    Antrieb = new TAntrieb(this);
    Antrieb->Seiten = Fenster().RechteSeiteWidget();
    Antrieb->CreateAlleFelder();
    p1max = Antrieb->NeuesFeld<TPFeldNumerisch, TUnitBara>(feld::kP1max);
    p2min = Antrieb->NeuesFeld<TPFeldNumerisch, TUnitBara>(feld::kP2min);
    t1max = Antrieb->NeuesFeld<TPFeldNumerisch, TUnitCFK>(feld::kT1max);
    t1max->Begleitfeld->Feldflags |= feldflag::Gruppenende;
    AntriebsTyp = Antrieb->NeuesFeld<TPFeldCombo, TPFeldLabel>(feld::kAntriebsTyp);
    SicherheitsSt = Antrieb->NeuesFeld<TPFeldListe, TPFeldLabel>(feld::kSicherheitsSt);
    MembranF = Antrieb->NeuesFeld<TPFeldComboVary, TPFeldEinheit>(feld::kMembranF);
    // No diaphragm size chosen at first.
    MembranF->ListenIndex = -1;
    StellDruckB = Antrieb->NeuesFeld<TPFeldBench, TPFeldEinheit>(feld::kStellDruckB);
    // The bench range's from and to values are its third and second field, edited beside it.
    StellDruckB->Drittfeld = new TPFeldNumerisch(StellDruckB, feld::kStellDruckBVon);
    StellDruckB->Zweitfeld = new TPFeldNumerisch(StellDruckB, feld::kStellDruckBBis);
    StellDruckB->Steuerart = 7;
    Zuluft = Antrieb->NeuesFeld<TPFeldNumerisch, TPFeldEinheit>(feld::kZuluft);
}

void TSTDVentil::SetzeDllWerte()
{
    TVentilKern::SetzeDllWerte();
    Rechenzellen* z = Fenster().ZellenDerPosition();
    if (!z)
        return;
    z->RechenHub = gezeigt(Hub);
    z->RechenSitz = gezeigt(Sb);
    // The low bit of the flow-direction index: odd indices give 1, even ones and no choice give 0;
    // index 3 gives 1.
    z->FTC = FLR && FLR->ListenIndex >= 0 ? (FLR->ListenIndex & 1) : 0;
    // Without a characteristic field the index -1 gives code 0.
    z->KennlinieCode = KennlinieCodeVonIndex(KL ? KL->ListenIndex : -1);
}

void TSTDVentil::Antriebberechnen()
{
    platform::beep();
}

TPosFeld* TSTDVentil::Datenfeld(Ventilfeld welches) const
{
    switch (welches) {
    case Ventilfeld::KL: return KL;
    case Ventilfeld::FLR: return FLR;
    case Ventilfeld::Hub: return Hub;
    case Ventilfeld::Stopfb: return Stopfb;
    case Ventilfeld::Dichtk: return Dichtk;
    case Ventilfeld::Leckagekl: return Leckagekl;
    case Ventilfeld::Oberteil: return Oberteil;
    case Ventilfeld::p1max: return p1max;
    case Ventilfeld::t1max: return t1max;
    case Ventilfeld::AntriebsTyp: return AntriebsTyp;
    case Ventilfeld::SicherheitsSt: return SicherheitsSt;
    case Ventilfeld::MembranF: return MembranF;
    case Ventilfeld::StellDruckB: return StellDruckB;
    // Fields not listed here, such as Sb, Kd, Druckentl, p2min and Zuluft, go to the core's lookup
    // and on to its base.
    default: return TVentilKern::Datenfeld(welches);
    }
}

} // namespace valves
