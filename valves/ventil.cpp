#include "valves/ventil.h"

#include "valves/drehventil.h"
#include "valves/katalogventil.h"
#include "valves/rechenzellen.h"
#include "valves/seiten.h"

#include "positions/lesedienste.h"
#include "positions/position.h"
#include "valves/komplettierung.h"
#include "valves/uebernahme.h"

#include "fields/codelisten.h"
#include "fields/optionen.h"
#include "fields/positionmodel.h"
#include "fields/referenzdb.h"
#include "platform/daovariant.h"
#include "platform/dialogs.h"


#include <array>
#include <tuple>
#include <utility>
#include <vector>

namespace valves {


namespace {

// The largest Kvs a grid valve of nominal size DN may have is this times
// DN^2 (plus 0.4): a larger Kvs asks for the next size.
constexpr double kKvsKoeffizient = 0.01667;

} // namespace

// ---- Columns ----

void TVentil1::CreateAlleFelder()
{
    Beschriftung = kBeschriftung;
}

TVentil1* TVentil1::NaechsteFreieSpalte()
{
    if (ComponentCount() <= kFelderJeSpalte)
        return this;
    fields::TBasisFeld* ventil = Owner();
    if (!ventil) // a column outside a valve has nowhere to continue
        return this;
    int ich = 0;
    while (ventil->Components(ich) != this)
        ++ich;
    TVentil1* naechste = nullptr;
    if (ich + 1 < ventil->ComponentCount())
        naechste = dynamic_cast<TVentil1*>(ventil->Components(ich + 1));
    if (!naechste) {
        naechste = new TVentil1(ventil);
        naechste->EinfuegenNach(this);
        naechste->Beschriftung = kBeschriftungWeitere;
        naechste->Seiten = Seiten;
    }
    return naechste->NaechsteFreieSpalte();
}

void TAntrieb::CreateAlleFelder()
{
    Beschriftung = kBeschriftung;
}

void TRohr::CreateAlleFelder()
{
    Beschriftung = kBeschriftung;
}

// ---- TVentil ----

TVentil::TVentil(TVentilFenster& fenster)
    : fields::TVentilBasis(&fenster.Position())
    , fenster_(fenster)
{
}

fields::Laufkontext& TVentil::Lauf() const
{
    return fenster_.Position().Lauf;
}

void TVentil::LadeAusIni(platform::IniFile* ini)
{
    if (!ini)
        return;
    Hook->IniQuelle = ini;
    MacheAlle(fields::FeldOperation::LadenSelbst);
}

void TVentil::SpaltenAktualisieren()
{
    std::vector<fields::TSpalteBasis*> spalten;
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* s = dynamic_cast<fields::TSpalteBasis*>(Components(i)))
            spalten.push_back(s);
    for (auto* s : spalten) {
        if (auto* spalte = dynamic_cast<TSpalte*>(s))
            spalte->Aktualisieren();
        else
            s->GitterNeuZeichnen();
    }
}

void TVentil::Erstellen()
{
    // Until the steps are done, a change of the valve kind (picked while a
    // box of a step runs its own event loop) builds no other valve: the
    // window's handler asks this flag.
    positions::Position& pos = fenster_.Position();
    pos.VentilImAufbau = true;
    struct Fertig {
        positions::Position& pos;
        ~Fertig() { pos.VentilImAufbau = false; }
    } fertig{pos};
    fenster_.SetzeGrenzGeschwFluessig(5.0);
    CreateSpaltenUsw();
    LadeAusIni(fenster_.IniObjektWert());
    NachLaden();
    pos.Lauf.Uebernahmekategorie = 0;
    MacheAlle(fields::FeldOperation::HoleVentAntImmerChange);
    SpaltenAktualisieren();
    if (!pos.Lauf.WirdGeladen)
        fenster_.GrenzwerteAktualisieren();
    Tag = 1;
}

// ---- TKompatibel: its data live in the position's grids ----

void AntriebsbefehlRichten(TVentilFenster& fenster)
{
    fenster.AntriebsbefehlFreigeben(AntriebsbefehlFuerDesign(KontextVon(fenster)));
}

void AntriebsseiteRichten(TVentilFenster& fenster)
{
    const Rechenzellen* z = fenster.ZellenDerPosition();
    const QString vorher = z ? z->AntriebBauform : QString();
    positions::Fortschrittsschritt(1);
    fenster.AntriebsartGewechselt();
    BeschrifteAntriebGrids(fenster, KontextVon(fenster), vorher);
    AntriebsbefehlRichten(fenster);
}

void TKompatibel::CreateSpaltenUsw()
{
    TVentilFenster& f = Fenster();
    f.RechteSeiteZeigen(false);
    f.TeilZeigen(Fensterteil::Datenseiten, true);
    if (!Lauf().WirdGeladen) {
        // Nothing of the previous valve stays behind an emptied cell.
        LoescheVentildaten(f);
        f.PositionsergebnisseLoeschen();
        LoescheRohrdaten(f);
        LoescheAntriebsdaten(f);
        f.KompatibelEinheitenLesen();
        LoescheAntriebsErgebnisse(f);
        f.AntriebsartenFuellen();
        AntBaufC();
    }
    f.VentilGridsBeschriften();
    AntriebsbefehlRichten(f);
}

void TKompatibel::BeschriftenSelbst()
{
    Fenster().VentilGridsBeschriften();
    AntriebsbefehlRichten(Fenster());
    if (!Lauf().WirdGeladen) {
        Fenster().AntriebsartenFuellen();
        AntBaufC();
    }
}

void TKompatibel::AntBaufC()
{
    AntriebsseiteRichten(Fenster());
}

void TKompatibel::SetzeDllWerte()
{
    Fenster().KompatibelDllWerteSetzen();
}

void TKompatibel::SpeichernSelbst()
{
    Fenster().KompatibelSpeichern();
}

void TKompatibel::Auswahl()
{
    KompatibelAuswahl(Fenster().Position());
}

void KompatibelAuswahl(positions::Position& pos)
{
    TakeOverSelectedValve(pos);
    pos.KvsKoeffizient = kKvsKoeffizient;
    // The take-over never reports a valve as taken, so the rating check
    // that would follow one never runs: the pipe follows the chosen size.
    UebernehmeRohrdaten(pos);
    if (!RohrdatenVollstaendig(pos))
        pos.FallAktiv.fill(false);
}

void TKompatibel::Antriebberechnen()
{
    Fenster().AntriebBerechnen();
}

// ---- Factory ----

namespace {

template <class V>
VentilErzeuger klasse()
{
    return [](TVentilFenster& f) -> TVentil* { return new V(f); };
}

// Design index 0 to 10, then the catalog valve: the grid-based valve, the
// segmented ball valve (8), the butterfly valve (9), the eccentric rotary
// plug valve (10); last the catalog valve.
std::array<VentilErzeuger, kKatalogPlatz + 1>& Klassentabelle()
{
    static std::array<VentilErzeuger, kKatalogPlatz + 1> tabelle{
        klasse<TKompatibel>(),   klasse<TKompatibel>(), klasse<TKompatibel>(),    klasse<TKompatibel>(),
        klasse<TKompatibel>(),   klasse<TKompatibel>(), klasse<TKompatibel>(),    klasse<TKompatibel>(),
        klasse<TKugelSegment>(), klasse<TKlappe>(),     klasse<TOrrinVentil>(),   klasse<TAC_Ventil>(),
    };
    return tabelle;
}

QString DatenbankcodeLesen(const QString& tabelle, const QString& bauform)
{
    platform::Variant wert;
    fields::HoleEinzelwert("SELECT DATENBANK FROM " + tabelle + " WHERE BAUFORM=" + fields::SqlText(bauform), 0,
                           wert);
    return wert.kind() == platform::Variant::Kind::Text ? wert.text() : QString();
}

// Every sizing asks for the actuator kind's code: the codes are kept while
// the reference database stays as it was.
QString Datenbankcode(const QString& tabelle, const QString& bauform)
{
    static fields::ReferenzMerker<std::pair<QString, QString>, QString> gemerkt;
    return gemerkt.Holen({tabelle, bauform}, [&] { return DatenbankcodeLesen(tabelle, bauform); });
}

} // namespace

VentilErzeuger RegistriereVentilklasse(int platz, VentilErzeuger erzeuger)
{
    auto& t = Klassentabelle();
    if (platz < 0 || platz > kKatalogPlatz)
        return {};
    std::swap(t[std::size_t(platz)], erzeuger);
    return erzeuger;
}

QString VentilbauartVon(const QString& bauform)
{
    return Datenbankcode(QStringLiteral("Baufv"), bauform);
}

QString AntriebsbauartVon(const QString& bauform)
{
    return Datenbankcode(QStringLiteral("BAUFA"), bauform);
}

TVentil* VentilVon(fields::TPositionsModell& pos)
{
    // Every valve object is built as a TVentil (ErzeugeVentilObjekt); the
    // record holds it under the field layer's base, below this folder.
    return dynamic_cast<TVentil*>(pos.Ventil.get());
}

const TVentil* VentilVon(const fields::TPositionsModell& pos)
{
    return dynamic_cast<const TVentil*>(pos.Ventil.get());
}

TVentil* ErzeugeVentilObjekt(TVentilFenster& fenster)
{
    fields::TPositionsModell& pos = fenster.Position();
    if (pos.Lauf.NurBeschriften) {
        if (pos.Ventil)
            pos.Ventil->MacheAlle(fields::FeldOperation::BeschriftenSelbst);
        return VentilVon(pos);
    }
    if (!pos.Lauf.WirdGeladen)
        fenster.SicherePositionInTabelle();

    // The record's entry of the offered valve kinds gives the kind's code
    // and design; with no entry (or one the kinds lack) the design stands.
    const int eintrag = fenster.Position().VentilartIndex;
    const std::vector<int> codes = positions::AngeboteneVentilartCodes();
    if (const QString text = positions::AngeboteneVentilartTexte().value(eintrag); !text.isEmpty()) {
        fields::CodeOfText(QString::fromLatin1(fields::Codeliste::BAUFV), text, pos.Gehaeuseform);
        pos.Ventilbauart = VentilbauartVon(pos.Gehaeuseform);
        fenster.BauformIndexWert() = codes[std::size_t(eintrag)];
    }

    pos.Ventil.reset();

    int platz = fenster.BauformIndexWert();
    if (fenster.KatalogWert() == QLatin1String(kKatalogKordan))
        platz = kKatalogPlatz;
    else if (platz < 0 || platz > kBauformIndexMax)
        return nullptr;
    else if (platz == 7)
        pos.Ventilbauart = QStringLiteral("STD");

    const VentilErzeuger& erzeuger = Klassentabelle()[std::size_t(platz)];
    if (!erzeuger)
        return nullptr;
    TVentil* ventil = erzeuger(fenster);
    pos.Ventil.reset(ventil);
    ventil->Erstellen();
    return ventil;
}

} // namespace valves
