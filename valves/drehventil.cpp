// The rotary valves: their columns and lists, field reactions, calculation
// codes and the defaults they set after the standard selection.
#include "valves/drehventil.h"

#include "valves/rechenzellen.h"

#include "positions/position.h"

#include "fields/feldnummern.h"
#include "fields/felder_db.h"
#include "fields/numtext.h"
#include "fields/referenzdb.h"
#include "fields/zahltexte.h"
#include "platform/daovariant.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace valves {

using namespace fields;

namespace {

constexpr const char* kOrrinFTC = "YQ.X PundoraFTC";
constexpr const char* kOrrinFTCW = "YQ.X PundoraFTCW";
constexpr const char* kOrrinFTO = "YQ.X PundoraFTO";
// The key of a combination that does not exist: no rows carry it.
constexpr const char* kKeinTyp = "x";
constexpr const char* kKugelSegmentTyp = "PQXA";

// Outlet-velocity limits for liquids, m/s.
constexpr double kGrenzOrrin = 10.0;
constexpr double kGrenzKlappe = 4.0;
constexpr double kGrenzKugelSegment = 4.0;

// Valve-type indexes (code list 16) the rotary classes name.
constexpr int kTypPQXA = 3;
constexpr int kTypPQXDD = 4;
constexpr int kTypWG35B = 5;
constexpr int kTypWG31A = 7;
constexpr int kTypPQJC = 8;
constexpr int kTypMXF88 = 9;
constexpr int kTypWG31E = 12;

// Noise-reduction index 20: the low-noise disc; butterfly type 1: the
// low-noise butterfly that carries it.
constexpr int kLochscheibe = 20;
constexpr int kKlappeGeraeuscharm = 1;
constexpr int kKlappeDreifachExz = 2;

// The butterfly type index of each valve-type index 0 to 12.
constexpr int kTypIndexNachVentilTyp[13] = {0, 0, 0, 0, 0, 8, 5, 6, 3, 11, 0, 0, 7};
// The butterfly type (KlappeTyp index) each valve-type index proposes; -1
// none.
constexpr int kKlappeTypNachVentilTyp[13] = {0, 0, 0, 0, -1, 8, 0, 5, -1, 8, 0, 0, 5};

constexpr int kWeichdichtend = TOrrinVentil::kWeichdichtend;

int index(const TPosFeld* f)
{
    return f ? f->ListenIndex : -1;
}

double gezeigt(TPosFeld* f)
{
    return f ? ParseFloatText(f->AnzeigeText(0)) : 0.0;
}

int einheitVon(const TPosFeld* f)
{
    return f && f->Begleitfeld ? f->Begleitfeld->ListenIndex : 0;
}

TPFeldListe* liste(TPosFeld* f)
{
    return dynamic_cast<TPFeldListe*>(f);
}

void erlaube(TPosFeld* f, const std::vector<int>& indizes)
{
    if (auto* l = liste(f))
        l->SetzeErlaubteIndizes(indizes);
}

std::vector<int> vonBis(std::vector<int> vorne, int von, int bis)
{
    for (int i = von; i <= bis; ++i)
        vorne.push_back(i);
    return vorne;
}

// Moves `feld` to place `platz` among its owner's components; a place past
// the last is the last.
void anPlatz(TBasisFeld* feld, int platz)
{
    TBasisFeld* owner = feld ? feld->Owner() : nullptr;
    if (!owner)
        return;
    std::vector<TBasisFeld*> andere;
    for (int i = 0; i < owner->ComponentCount(); ++i)
        if (owner->Components(i) != feld)
            andere.push_back(owner->Components(i));
    if (andere.empty())
        return;
    platz = std::clamp(platz, 0, int(andere.size()));
    if (platz > 0) {
        feld->EinfuegenNach(andere[std::size_t(platz - 1)]);
    } else {
        feld->EinfuegenNach(andere.front());
        andere.front()->EinfuegenNach(feld);
    }
    if (auto* spalte = dynamic_cast<TSpalte*>(owner))
        spalte->NeuAufbauen = true;
}

int platzVon(const TBasisFeld* feld)
{
    const TBasisFeld* owner = feld ? feld->Owner() : nullptr;
    for (int i = 0; owner && i < owner->ComponentCount(); ++i)
        if (owner->Components(i) == feld)
            return i;
    return -1;
}

// A reaction forces a list: the index goes in whatever the takeover rules
// say, it becomes the user's own value, and the field shows it. No change
// callback runs (the reactions call each other's fields).
void erzwinge(TPFeldListe* feld, int i)
{
    if (!feld)
        return;
    feld->ListenIndex = i;
    feld->Text = QStringLiteral(" "); // a value is there (as a program write leaves it)
    feld->MerkeEingabe();
    if (feld->Steuerelement)
        feld->FuelleListe();
    if (TSpalteBasis* spalte = feld->Spalte())
        spalte->GitterNeuZeichnen();
}

// The start of the Kvs list query: the Cv column when the Kvs field shows
// Cv, else the Kvs column of the valve-type rows.
QString kvsAbfrageAnfang(const TPosFeld* kvs)
{
    return einheitVon(kvs) == 1 ? QStringLiteral("SELECT DISTINCT CVS FROM KVS_HUB b, KVSDIN a WHERE (a.KVS=b.KVS) AND ")
                                : QStringLiteral("SELECT DISTINCT KVS FROM KVS_HUB b WHERE ");
}

QString inAnfuehrung(const QString& text)
{
    return u'"' + text + u'"';
}

} // namespace

// ---- TDrehVentil ----

void TDrehVentil::CreateSpaltenUsw()
{
    TSTDVentil::CreateSpaltenUsw();

    FeldEntfernen(Hub);
    FeldEntfernen(Druckentl);
    FeldEntfernen(Oberteil);
    // The opening angle in place of the travel.
    Hub = Ventil12->Dazu12<TPFeldNumerisch, TPFeldLabel>(feld::kHubDreh);
    anPlatz(Hub, 9);
    // Seal and packing without friction values: a friction list without its
    // friction part is a plain list.
    FeldEntfernen(Dichtk);
    FeldEntfernen(Stopfb);
    Dichtk = Ventil12->Dazu12<TMitReib, TPFeldLabel>(feld::kDichtkDreh);
    Stopfb = Ventil12->Dazu12<TMitReib, TPFeldLabel>(feld::kStopfb);

    FeldEntfernen(MembranF);
    FeldEntfernen(StellDruckB);
    MembranF = Antrieb->NeuesFeld<TPFeldComboVary, TPFeldLabel>(feld::kMembranFDreh);
    MembranF->ListenIndex = -1;
    MembranF->Listenabfrage = [this](TPosFeld* f, QString& sql) { MembranListe(f, sql); };
    StellDruckBDreh = Antrieb->NeuesFeld<TPFeldNumerisch, TPFeldLabel>(feld::kStellDruckBDreh);

    // Fail open, fail close or in place; the rotary actuator types.
    SicherheitsSt->SetzeErlaubteIndizes({2, 3, 4});
    AntriebsTyp->SetzeErlaubteIndizes({3, 4, 5, 6, 7});
    anPlatz(Zuluft, 10);
    // The valve grid sums up the valve's page: its rows are named for this
    // valve, whether it was opened from a file or chosen in place of another.
    Fenster().VentilGridsBeschriften();
    // The columns hold the valve's data: the grids' pages beside them would
    // show a second copy, empty until the file is read again.
    Fenster().TeilZeigen(Fensterteil::Datenseiten, false);
}

void TDrehVentil::AntBaufC()
{
    TVentilFenster& f = Fenster();
    f.AntriebsseitenVerlassen();
    f.TeilZeigen(Fensterteil::AntriebGitter, false);
    f.TeilZeigen(Fensterteil::AntriebSperre, true);
    f.AntriebsbefehlFreigeben(false);
    f.TeilZeigen(Fensterteil::AntriebsergebnisGitter, false);
    f.TeilZeigen(Fensterteil::AntriebsergebnisSperre, true);
}

void TDrehVentil::Auswahl()
{
    TSTDVentil::Auswahl();
}

void TDrehVentil::NachLaden()
{
    TSTDVentil::NachLaden();
}

void TDrehVentil::MembranListe(TPosFeld*, QString& sql)
{
    QString typ = QStringLiteral("default");
    const int i = index(AntriebsTyp);
    if (i >= 0 && AntriebsTyp->Kennungsliste && i < AntriebsTyp->Kennungsliste->size())
        typ = AntriebsTyp->Kennungsliste->at(i);
    sql = QStringLiteral("SELECT MEMBRAN FROM AMemN WHERE TYP=") + inAnfuehrung(typ);
}

// ---- TOrrinVentil ----

void TOrrinVentil::CreateSpaltenUsw()
{
    VTyp = QLatin1String(kOrrinFTC);
    Fenster().SetzeGrenzGeschwFluessig(kGrenzOrrin);
    TDrehVentil::CreateSpaltenUsw();

    auto* sitz = Ventil12->Dazu12<TPFeldCombo, TPFeldLabel>(feld::kSitzWerk);
    auto* kegel = Ventil12->Dazu12<TPFeldCombo, TPFeldLabel>(feld::kKegelWerk);
    SitzWerk = sitz;
    KegelWerk = kegel;

    erlaube(VentilTyp, {10, 11});
    sitz->SetzeErlaubteIndizes({2});
    kegel->SetzeErlaubteIndizes({3});
    Stopfb->SetzeErlaubteIndizes({0, 1});
    Dichtk->SetzeErlaubteIndizes({0, kWeichdichtend});
    Leckagekl->SetzeErlaubteIndizes({6, 7});
    FLR->SetzeErlaubteIndizes({0, 1});
    erlaube(Geraeuschminderung, vonBis({0}, 3, 19));
    Werkstoff->SetzeErlaubteIndizes(vonBis({0, 1, 2, 3}, 6, 19));
    KL->SetzeErlaubteIndizes({3});

    Dichtk->Aenderungsmeldung = [this](TPosFeld* f) { DichtungAnders(f); };
    KVs->Listenabfrage = [this](TPosFeld* f, QString& sql) { KvsListe(f, sql); };
}

void TOrrinVentil::DichtungAnders(TPosFeld*)
{
    if (index(Dichtk) == kWeichdichtend)
        erzwinge(FLR, 1);
    VTyp = QLatin1String(kOrrinFTCW);
}

void TOrrinVentil::KvsListe(TPosFeld* feld, QString& sql)
{
    const bool weich = index(Dichtk) == kWeichdichtend;
    if (index(FLR) != 0)
        VTyp = QLatin1String(weich ? kOrrinFTCW : kOrrinFTC);
    else
        VTyp = QLatin1String(weich ? kKeinTyp : kOrrinFTO);
    KernKVS(feld, sql);
}

void TOrrinVentil::SetzeDllWerte()
{
    TDrehVentil::SetzeDllWerte();
    Rechenzellen* z = Fenster().ZellenDerPosition();
    if (!z)
        return;
    z->VentilArtCode = 3;
    z->BaureiheNr = 0;
    // No noise reduction chosen: no stage.
    int stufe = std::max(index(Geraeuschminderung), 0);
    if (stufe > 1)
        --stufe;
    z->DrehGeraeuschStufe = stufe;
}

void TOrrinVentil::Auswahl()
{
    // Gas and vapour flow to close; a liquid closes metal to metal flowing
    // to open unless the user keeps the soft seal.
    const int zustand = Fenster().Position().Zustand;
    if (zustand == 1 || zustand == 2) {
        FLR->SetzIndex(1);
    } else if (zustand == 0) {
        Dichtk->SetzIndex(0);
        FLR->SetzIndex(index(Dichtk) == 0 ? 0 : 1);
    }
    TDrehVentil::Auswahl();
    for (TPosFeld* trim : {SitzWerk, KegelWerk})
        if (auto* l = liste(trim); l && !l->Indexliste.empty())
            l->SetzIndex(l->Indexliste.front());
    Leckagekl->SetzIndex(index(Dichtk) == 0 ? 6 : 7);
    Hub->Setz(75);
}

// ---- TKlappe ----

void TKlappe::CreateSpaltenUsw()
{
    VTyp = QLatin1String(kKlappenVTypen[0]);
    TypIndex = -1;
    Fenster().SetzeGrenzGeschwFluessig(kGrenzKlappe);
    TDrehVentil::CreateSpaltenUsw();

    FeldEntfernen(Kd);
    FeldEntfernen(Sb);
    KlappeTyp = Ventil12->Dazu12<TPFeldListe, TPFeldLabel>(feld::kKlappeTyp);
    anPlatz(KlappeTyp, 6);
    Sb = Ventil12->Dazu12<TPFeldNumerisch, TPFeldEinheit>(feld::kSb);
    anPlatz(Leckagekl, 4);
    AFlansch = Ventil12->Dazu12<TPFeldCombo, TPFeldLabel>(feld::kAFlansch);
    Lagerung = Ventil12->Dazu12<TPFeldCombo, TPFeldLabel>(feld::kLagerung);

    // In this order: the combo offers them so.
    erlaube(VentilTyp, {kTypPQXDD, kTypWG35B, kTypMXF88, kTypPQJC, 6, kTypWG31E, kTypWG31A});
    KL->SetzeErlaubteIndizes({3});
    Stopfb->SetzeErlaubteIndizes({0, 1, 3});
    erlaube(Geraeuschminderung, {0, kLochscheibe});
    FLR->SetzeErlaubteIndizes({2, 3});
    KlappeTyp->SetzeErlaubteIndizes({0, kKlappeGeraeuscharm, kKlappeDreifachExz, 8});
    Dichtk->SetzeErlaubteIndizes({0, 2, 3, 4, 5});
    Leckagekl->SetzeErlaubteIndizes({0, 1, 2, 3, 4, 5, 8});

    if (Geraeuschminderung)
        Geraeuschminderung->Aenderungsmeldung = [this](TPosFeld* f) { GeraeuschAnders(f); };
    KlappeTyp->Aenderungsmeldung = [this](TPosFeld* f) { KlappeTypAnders(f); };
    KVs->Listenabfrage = [this](TPosFeld* f, QString& sql) { KvsListe(f, sql); };
}

void TKlappe::GeraeuschminderungAnlegen()
{
    auto* g = Ventil12->Dazu12<TPFeldListe, TPFeldLabel>(feld::kGeraeuschminderung);
    g->SetzeErlaubteIndizes({0, kLochscheibe});
    anPlatz(g, 5);
    g->Aenderungsmeldung = [this](TPosFeld* f) { GeraeuschAnders(f); };
    Geraeuschminderung = g;
}

void TKlappe::NachLaden()
{
    TDrehVentil::NachLaden();
    const int typ = index(VentilTyp);
    const bool schlicht = typ == kTypPQXDD || (typ < 0 && TypIndex >= 0 && TypIndex <= 2);
    if (!schlicht)
        FeldEntfernen(Geraeuschminderung);
    else if (!Geraeuschminderung)
        GeraeuschminderungAnlegen();
}

void TKlappe::KlappeTypAnders(TPosFeld*)
{
    if (Geraeuschminderung)
        erzwinge(Geraeuschminderung, index(KlappeTyp) == kKlappeGeraeuscharm ? kLochscheibe : 0);
}

void TKlappe::GeraeuschAnders(TPosFeld*)
{
    if (index(Geraeuschminderung) == kLochscheibe)
        erzwinge(KlappeTyp, kKlappeGeraeuscharm);
}

void TKlappe::KvsListe(TPosFeld*, QString& sql)
{
    sql = kvsAbfrageAnfang(KVs);
    const int typ = index(VentilTyp);
    const double dn = DN ? DN->Wert : 0;
    if (typ >= 0 && typ < int(std::size(kTypIndexNachVentilTyp)))
        TypIndex = kTypIndexNachVentilTyp[typ];
    else if (typ < 0 && TypIndex < 0)
        TypIndex = dn > 400 ? 3 : dn >= 100 ? 0 : 5;

    if (TypIndex >= 0 && TypIndex <= 2) {
        const int k = index(KlappeTyp);
        TypIndex = k == kKlappeGeraeuscharm || k == kKlappeDreifachExz ? k : 0;
    } else if (TypIndex >= 9) {
        const double pn = PN ? PN->Wert : 0;
        const bool din = einheitVon(PN) == 0;
        TypIndex = pn <= 25 ? 9 : pn <= 50 ? 10 : pn < 100 ? 11 : pn == 100 ? (din ? 11 : 12) : 12;
    }
    if (TypIndex < 0 || TypIndex >= int(kKlappenVTypen.size()))
        return; // a stored type outside the table: no rows
    VTyp = QLatin1String(kKlappenVTypen[std::size_t(TypIndex)]);
    sql += QStringLiteral("(VTYP=") + inAnfuehrung(VTyp) + u')';
    if (dn != 0)
        sql += QStringLiteral(" AND (DN=") + FormatiereSQLZahl(dn) + u')';
    const double hub = gezeigt(Hub);
    if (hub != 0 && Hub && (Hub->Feldflags & feldflag::Geschuetzt))
        sql += QStringLiteral(" AND (HUB=") + FormatiereSQLZahl(hub) + u')';
}

void TKlappe::SetzeDllWerte()
{
    TDrehVentil::SetzeDllWerte();
    Rechenzellen* z = Fenster().ZellenDerPosition();
    if (!z)
        return;
    z->VentilArtCode = 5;
    z->BaureiheNr = 0;
    z->DrehKennlinienArt = TypIndex;
}

void TKlappe::Auswahl()
{
    // No type chosen: the type whose Kvs rows hold the size and Kvs.
    if (index(VentilTyp) < 0 && DN && DN->Wert != 0 && KVs && KVs->Wert != 0) {
        platform::Variant wert;
        HoleEinzelwert(QStringLiteral("SELECT VTYP FROM KVS_HUB WHERE (KVS=") + FormatiereSQLZahl(KVs->Wert) +
                           QStringLiteral(") AND (DN=") + FormatiereSQLZahl(DN->Wert) + u')',
                       0, wert);
        const QString antwort = wert.kind() == platform::Variant::Kind::Text ? wert.text() : QString();
        TypIndex = -1;
        for (int i = int(kKlappenVTypen.size()) - 1; i >= 0; --i)
            if (antwort == QLatin1String(kKlappenVTypen[std::size_t(i)])) {
                TypIndex = i;
                break;
            }
    }

    TDrehVentil::Auswahl();

    const int typ = index(VentilTyp);
    if (Sb && DN)
        Sb->Setz(DN->Wert);
    if (typ == kTypPQXDD)
        Dichtk->SetzIndex(5);
    else if (typ == kTypWG31E)
        Dichtk->SetzIndex(4);

    Lagerung->SetzIndex(typ == kTypMXF88 ? 3 : typ == kTypWG35B || typ == kTypWG31A ? 2 : 0);

    const int vorschlag = typ >= 0 && typ < int(std::size(kKlappeTypNachVentilTyp)) ? kKlappeTypNachVentilTyp[typ] : -1;
    if (vorschlag >= 0)
        KlappeTyp->SetzIndex(vorschlag);
    else if (KlappeTyp->ListenIndex < 0)
        KlappeTyp->SetzIndex(0);

    const int klappe = index(KlappeTyp);
    int leckage = 1;
    switch (typ) {
    case kTypPQXDD:
        leckage = (DN && DN->Wert >= 190 ? 9 : 10) + 2 * (klappe == kKlappeGeraeuscharm);
        break;
    case kTypWG35B: leckage = index(Dichtk) == 0 ? 5 : 0; break;
    case kTypWG31A: {
        // An odd direction flows to close; none is no direction.
        const int r = index(FLR);
        leckage = r >= 0 && r % 2 == 1 ? 1 : 0;
        break;
    }
    case kTypPQJC: leckage = klappe == kKlappeDreifachExz ? 13 : 9; break;
    case kTypMXF88: leckage = 8; break;
    case kTypWG31E: leckage = 5; break;
    default: break;
    }
    Leckagekl->SetzIndex(leckage);
}

// ---- TKugelSegment ----

void TKugelSegment::CreateSpaltenUsw()
{
    VTyp = QLatin1String(kKugelSegmentTyp);
    Fenster().SetzeGrenzGeschwFluessig(kGrenzKugelSegment);
    TDrehVentil::CreateSpaltenUsw();

    AFlansch = Ventil12->Dazu12<TPFeldCombo, TPFeldLabel>(feld::kAFlansch);
    // The stem diameter in the plug diameter's place.
    const int platz = platzVon(Kd);
    FeldEntfernen(Kd);
    Kd = Ventil12->Dazu12<TPFeldNumerisch, TPFeldEinheit>(feld::kKdKugel);
    Kd->Schluessel = QStringLiteral("valve_2\\sd");
    anPlatz(Kd, platz);

    erlaube(VentilTyp, {kTypPQXA});
    KL->SetzeErlaubteIndizes({0, 1});
    FLR->SetzeErlaubteIndizes({2, 3});
    Stopfb->SetzeErlaubteIndizes({0, 1});
    Leckagekl->SetzeErlaubteIndizes({1, 0});
    Dichtk->SetzeErlaubteIndizes({kWeichdichtend, 0});
    AFlansch->SetzeErlaubteIndizes({0, 1, 2, 3, 4});
    FeldEntfernen(Geraeuschminderung);
}

void TKugelSegment::SetzeDllWerte()
{
    TDrehVentil::SetzeDllWerte();
    Rechenzellen* z = Fenster().ZellenDerPosition();
    if (!z)
        return;
    z->VentilArtCode = 4;
    z->BaureiheNr = 0;
    z->DrehKennlinienArt = index(VentilTyp) == kTypPQXA ? 21 : 20;
}

void TKugelSegment::Auswahl()
{
    TDrehVentil::Auswahl();
    SetzIndex(VentilTyp, kTypPQXA);
    if (Sb && DN)
        Sb->Setz(DN->Wert);
    Dichtk->SetzIndex(kWeichdichtend);
    Leckagekl->SetzIndex(index(Dichtk) == kWeichdichtend ? 1 : 0);
}

} // namespace valves
