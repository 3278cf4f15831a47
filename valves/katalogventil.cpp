// The catalog valve and its component columns, without widgets: the
// component list read from and written to section "config", the columns'
// rows and texts, and the grid-based valve's steps through the window.
#include "valves/katalogventil.h"

#include "valves/katalog.h"
#include "valves/komplettierung.h"
#include "valves/seiten.h"
#include "valves/uebernahme.h"

#include "fields/codelisten.h"
#include "fields/felder.h"
#include "fields/optionen.h"
#include "fields/positionmodel.h"
#include "fields/referenzdb.h"
#include "platform/inifile.h"
#include "positions/posdatei.h"
#include "positions/position.h"

#include <QRegularExpression>

#include <utility>

namespace valves {

namespace {

const QString kConfig = QStringLiteral("config");
const QString kPipe = QStringLiteral("pipe");

// While one lives, the position's fields read and write `datei` in place of
// its file.
class IniLeihe {
public:
    IniLeihe(positions::Position& pos, platform::IniFile& datei)
        : pos_(pos)
        , vorher_(std::exchange(pos.IniQuelle, &datei))
    {
    }
    ~IniLeihe() { pos_.IniQuelle = vorher_; }
    IniLeihe(const IniLeihe&) = delete;
    IniLeihe& operator=(const IniLeihe&) = delete;

private:
    positions::Position& pos_;
    platform::IniFile* vorher_;
};

// The features of a valve type whose options name the valve's body material
// (option codes of list WERKS) and characteristic.
const QString kMerkmalWerkstoff = QStringLiteral("Gehäusewerkstoff");
const QString kMerkmalKennlinie = QStringLiteral("Kennlinie");
// The stem seal, whose options name the packing.
const QString kMerkmalAbdichtung = QStringLiteral("Abdichtung");

// The characteristic's code of list KL for an option code of the catalog.
QString kennlinienCode(const QString& option)
{
    if (option == u"G")
        return QStringLiteral("glp");
    if (option == u"L")
        return QStringLiteral("lin");
    return {};
}

// The packing's code of list STOPFB for a stem-seal option of the catalog:
// a bellows (F) seals the stem without a packing of the list.
QString packungsCode(const QString& option)
{
    if (option == u"P")
        return QStringLiteral("PTFE");
    if (option == u"R")
        return QStringLiteral("Graphit");
    return {};
}

} // namespace

// ---- TSpalteAC ----

TSpalteAC::TSpalteAC(TAC_Ventil& ventil, Tifs* ifs)
    : TSpalte(&ventil)
    , Ifs(ifs)
    , ventil_(ventil)
{
}

TSpalteAC::~TSpalteAC()
{
    EditorLoesen();
}

void TSpalteAC::EditorLoesen()
{
    if (auto loesen = std::exchange(BeimEntfernen, {}))
        loesen();
}

int TSpalteAC::Zeilen() const
{
    if (!Ifs)
        return 5;
    return Ifs->MerkmalAnzahl() + int(Ifs->Kompatibel.size());
}

void TSpalteAC::Aktualisieren()
{
    if (Zeilen() <= 0) {
        // Nothing to show: the column goes (its owner's refresh walks a
        // copy of the list).
        delete this;
        return;
    }
    NeuAufbauen = true;
    Aufbauen();
}

QString TSpalteAC::Reitertext() const
{
    if (Beschriftung >= 1)
        return fields::DbSprachText(Beschriftung);
    const int i = -Beschriftung;
    return i < ventil_.KomponentenAnzahl() ? ventil_.Komponenten[i] : QString();
}

QString TSpalteAC::ZellText(int spalte, int zeile) const
{
    const int m = MerkmalIn(zeile);
    if (m < 0)
        return spalte == 0 ? QStringLiteral("Typ") : (Ifs ? Ifs->Typ : QString());
    if (!Ifs || m >= Ifs->MerkmalAnzahl())
        return {};
    if (spalte == 0)
        return Ifs->Merkmale[m];
    const std::size_t mu = std::size_t(m);
    const int option = mu < Ifs->Auswahl.size() ? Ifs->Auswahl[mu] : -1;
    if (option < 0 || mu >= Ifs->Texte.size() || option >= Ifs->Texte[mu].size())
        return {};
    return Ifs->Texte[mu][option];
}

void TSpalteAC::EditorOeffnen()
{
    ventil_.Fenster().KatalogEditorOeffnen(*this);
}

// ---- TAC_Ventil ----

TAC_Ventil::TAC_Ventil(TVentilFenster& fenster)
    : TVentilKern(fenster)
{
}

TAC_Ventil::~TAC_Ventil()
{
    // An editor open over a column works on its entry: it lets go first.
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* s = dynamic_cast<TSpalteAC*>(Components(i)))
            s->EditorLoesen();
    Eintraege.clear();
    Komponenten.clear();
}

Tifs* TAC_Ventil::Eintrag(int i) const
{
    return i >= 0 && std::size_t(i) < Eintraege.size() ? Eintraege[std::size_t(i)].get() : nullptr;
}

int TAC_Ventil::BeschriftungVon(int i) const
{
    const QString& name = Komponenten.at(i);
    if (name == u"valve")
        return TVentil1::kBeschriftung;
    if (name == u"actuator")
        return TAntrieb::kBeschriftung;
    return -i;
}

void TAC_Ventil::entfernen(int i)
{
    Komponenten.removeAt(i);
    Eintraege.erase(Eintraege.begin() + i);
}

void TAC_Ventil::CreateSpaltenUsw()
{
    Komponenten.clear();
    Eintraege.clear();
    TVentilKern::CreateSpaltenUsw();
    // The valve data live in the grids: only the pipe column stays.
    delete Ventil12;
    Ventil12 = nullptr;
    Baureihe = nullptr;
    VentilTyp = nullptr;
    DN = nullptr;
    PN = nullptr;
    Werkstoff = nullptr;
    Geraeuschminderung = nullptr;
    KVs = nullptr;
    // Those grids are laid out for the design, as the grid-based valve's.
    Fenster().VentilGridsBeschriften();
    // The pipe data live in the pipe grid as well, which the sizing reads
    // and the selection fills: the valve writes the section "pipe" once,
    // from the grid, and the pipe column shows what the grid holds.
    if (Rohr)
        Rohr->Speichern = false;
}

void TAC_Ventil::LadenSelbst()
{
    platform::IniFile* ini = Hook ? Hook->IniQuelle : nullptr;
    if (!ini)
        return;
    Komponenten = ini->ReadSection(kConfig);
    // "name=code" from a file, the bare code from a project-table row.
    const QStringList werte = ini->ReadSectionValues(kConfig);
    Eintraege.clear();
    Eintraege.resize(std::size_t(Komponenten.size()));
    for (qsizetype i = std::min(werte.size(), Komponenten.size()) - 1; i >= 0; --i) {
        const QString& zeile = werte[i];
        const qsizetype gleich = zeile.indexOf(u'=');
        const QString code = gleich < 0 ? zeile : zeile.mid(gleich + 1);
        if (code.isEmpty())
            entfernen(int(i));
        else
            Eintraege[std::size_t(i)] = Tifs::CreateAusArtikelCode(code);
    }
    if (Komponenten.isEmpty()) {
        Komponenten.append(QStringLiteral("valve"));
        Eintraege.clear();
        Eintraege.push_back(Tifs::CreateAusArtikelCode(QLatin1String(kStandardTyp)));
    }
    // The valve data the sizing gave the globe valve of the catalog (Kvs,
    // travel, trim...) stand in the standard design's sections.
    positions::Position& pos = Fenster().Position();
    if (pos.Ventilbauart == u"STD")
        positions::StandardVentilLesen(pos, *ini);
}

void TAC_Ventil::NachLaden()
{
    // A valve made without a source (the design changed while the catalog
    // is chosen) starts as a file without "config" does.
    if (Komponenten.isEmpty()) {
        Komponenten.append(QStringLiteral("valve"));
        Eintraege.clear();
        Eintraege.push_back(Tifs::CreateAusArtikelCode(QLatin1String(kStandardTyp)));
    }
    // After the user committed a field of the pipe column: what changed
    // there goes into the grid.
    RohrspalteInsGitter();
    VentildatenEintragen();
    if (ComponentCount() >= 2)
        return;
    RohrIndexeAlsText();
    rohrspalteGesehen_ = RohrspalteAlsText();
    TSpalteAC* erste = nullptr;
    for (int i = 0; i < KomponentenAnzahl(); ++i) {
        auto* s = new TSpalteAC(*this, Eintrag(i));
        s->Seiten = Fenster().RechteSeiteWidget();
        s->Beschriftung = BeschriftungVon(i);
        if (!erste)
            erste = s;
    }
    // The first component's page comes before the pipe's.
    if (erste && Rohr)
        Rohr->EinfuegenNach(erste);
}

void TAC_Ventil::RohrIndexeAlsText()
{
    // The grid-based valve keeps insulation and pipe type as list indexes
    // under the keys where these fields look for a code ("isolation_v",
    // "type_v"): an index that is no code is taken as the index it is, so
    // the pipe column shows its text and not the number.
    for (fields::TPFeldCombo* feld : {Iso, RohrTyp}) {
        if (!feld || feld->ListenIndex >= 0)
            continue;
        bool zahl = false;
        const int i = feld->Text.trimmed().toInt(&zahl);
        if (zahl && i >= 0 && feld->Anzeigeliste && i < feld->Anzeigeliste->size()) {
            feld->ListenIndex = i;
            feld->Text.clear();
        }
    }
}

void TAC_Ventil::RohrspalteAusGitter()
{
    if (!Rohr)
        return;
    positions::Position& pos = Fenster().Position();
    // The grid's section as a file holds it, read by the column's fields.
    platform::IniFile abschnitt;
    positions::VentilRohrAntriebSchreiben(pos, abschnitt);
    {
        const IniLeihe leihe(pos, abschnitt);
        Rohr->MacheAlle(fields::FeldOperation::LadenSelbst);
    }
    RohrIndexeAlsText();
    rohrspalteGesehen_ = RohrspalteAlsText();
    Rohr->GitterNeuZeichnen();
}

QString TAC_Ventil::RohrspalteAlsText()
{
    if (!Rohr)
        return {};
    positions::Position& pos = Fenster().Position();
    platform::IniFile abschnitt;
    {
        // The column writes nothing into the files; here it writes into a
        // scratch file of its own.
        const IniLeihe leihe(pos, abschnitt);
        Rohr->Speichern = true;
        struct Zurueck {
            TRohr* rohr;
            ~Zurueck() { rohr->Speichern = false; }
        } zurueck{Rohr};
        Rohr->MacheAlle(fields::FeldOperation::SpeichernSelbst);
    }
    return abschnitt.Text();
}

void TAC_Ventil::RohrspalteInsGitter()
{
    if (!Rohr || !rohrspalteGesehen_)
        return;
    const QString text = RohrspalteAlsText();
    if (text == *rohrspalteGesehen_)
        return;
    platform::IniFile jetzt;
    jetzt.SetText(text);
    platform::IniFile gesehen;
    gesehen.SetText(*rohrspalteGesehen_);
    rohrspalteGesehen_ = text;
    // Only the keys the user changed: the grid may have been edited on
    // its own sheet since the column last showed it, and those values stay.
    positions::Position& pos = Fenster().Position();
    platform::IniFile gitter;
    positions::VentilRohrAntriebSchreiben(pos, gitter);
    bool geaendert = false;
    for (const QString& key : jetzt.ReadSection(kPipe)) {
        const QString wert = jetzt.ReadString(kPipe, key, QString());
        if (gesehen.ValueExists(kPipe, key) && gesehen.ReadString(kPipe, key, QString()) == wert)
            continue;
        geaendert = true;
        // The grid keeps insulation and pipe type as list indexes under the
        // keys where the fields store their code.
        fields::TPFeldCombo* liste = key == u"isolation_v" ? Iso : key == u"type_v" ? RohrTyp : nullptr;
        if (liste)
            gitter.WriteInteger(kPipe, key, liste->ListenIndex);
        else
            gitter.WriteString(kPipe, key, wert);
    }
    if (geaendert)
        positions::RohrLesen(pos, gitter);
}

void TAC_Ventil::SpeichernSelbst()
{
    platform::IniFile* ini = Hook ? Hook->IniQuelle : nullptr;
    if (ini) {
        for (int i = 0; i < KomponentenAnzahl(); ++i) {
            const QString& name = Komponenten[i];
            if (const Tifs* t = Eintrag(i))
                ini->WriteString(kConfig, name, t->ArtikelCode());
            else if (!ini->ReadString(kConfig, name, QString()).isEmpty())
                ini->WriteString(kConfig, name, QString());
        }
        positions::Position& pos = Fenster().Position();
        if (pos.Ventilbauart == u"STD")
            positions::StandardVentilSchreiben(pos, *ini);
    }
    Fenster().KompatibelSpeichern();
}

// ---- what the grid-based valve does, through the window ----

void TAC_Ventil::BeschriftenSelbst()
{
    Fenster().VentilGridsBeschriften();
    AntriebsbefehlRichten(Fenster());
    if (!Lauf().WirdGeladen) {
        Fenster().AntriebsartenFuellen();
        AntBaufC();
    }
}

void TAC_Ventil::AntBaufC()
{
    AntriebsseiteRichten(Fenster());
}

void TAC_Ventil::SetzeDllWerte()
{
    Fenster().KompatibelDllWerteSetzen();
}

TAC_Ventil::Ventildaten TAC_Ventil::KatalogVentildaten() const
{
    Ventildaten r;
    const qsizetype i = Komponenten.indexOf(QStringLiteral("valve"));
    const Tifs* t = Eintrag(int(i));
    if (!t)
        return r;
    if (!t->Typ.isEmpty() && fields::Codelisten.Kennungen.size() > std::size_t(fields::kListeVTYP) &&
        fields::Codelisten.Kennungen[std::size_t(fields::kListeVTYP)].contains(t->Typ))
        r.typ = t->Typ;
    static const QRegularExpression muster(QStringLiteral("^\\s*(DN|PN)\\s*([0-9]+(?:[.,][0-9]+)?)\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (int m = 0; m < t->MerkmalAnzahl(); ++m) {
        const std::size_t mu = std::size_t(m);
        const int option = mu < t->Auswahl.size() ? t->Auswahl[mu] : -1;
        if (option < 0 || mu >= t->Texte.size() || option >= t->Texte[mu].size() || mu >= t->Codes.size() ||
            option >= t->Codes[mu].size())
            continue;
        const QString& code = t->Codes[mu][option];
        if (t->Merkmale[m] == kMerkmalWerkstoff) {
            if (r.werkstoff.isEmpty())
                r.werkstoff = code;
            continue;
        }
        if (t->Merkmale[m] == kMerkmalKennlinie) {
            if (r.kennlinie.isEmpty())
                r.kennlinie = kennlinienCode(code);
            continue;
        }
        if (t->Merkmale[m] == kMerkmalAbdichtung) {
            if (!r.dichtungGewaehlt) {
                r.dichtungGewaehlt = true;
                r.packung = packungsCode(code);
            }
            continue;
        }
        const QRegularExpressionMatch treffer = muster.match(t->Texte[mu][option]);
        if (!treffer.hasMatch())
            continue;
        QString& ziel = treffer.captured(1).toUpper() == u"DN" ? r.dn : r.pn;
        if (ziel.isEmpty())
            ziel = fields::DezimalPunkt(treffer.captured(2));
    }
    return r;
}

void TAC_Ventil::VentildatenEintragen(bool offeneLeeren)
{
    positions::Position& pos = Fenster().Position();
    // The rows are the standard design's valve page.
    if (pos.Ventilbauart != u"STD")
        return;
    const Ventildaten d = KatalogVentildaten();
    positions::Dateiwerte& w = pos.Dateidaten;
    positions::Gitter& v1 = pos.Tab(positions::Tabelle::Ventil1);
    const auto eintragen = [&](int zeile, QString& code, const QString& wert, const QString& text) {
        if (wert.isEmpty() && !offeneLeeren)
            return;
        code = wert;
        v1.SetzeZelle(1, zeile, wert.isEmpty() ? QString() : text);
    };
    const auto listentext = [](const char* liste, const QString& code) {
        QString text;
        if (!code.isEmpty())
            fields::TextOfCode(QLatin1String(liste), code, text);
        return text.isEmpty() ? code : text;
    };
    // Size and rating as the unit's list shows them, else as numbers.
    const auto tabellentext = [](const char* tabelle, const char* spalte, const QString& code) {
        QString text;
        fields::SqlTextOfCode(QLatin1String(tabelle), QLatin1String(spalte), code, text);
        return text.isEmpty() ? code : text;
    };
    eintragen(1, w.type_v, d.typ, listentext("VTYP", d.typ));
    eintragen(2, w.dn_v, d.dn,
              pos.dn_ui == 0 ? tabellentext("DNDIN1", "DN", d.dn) : tabellentext("DNANSI", "DN", d.dn));
    eintragen(3, w.pn_v, d.pn, pos.pn_ui == 0 ? tabellentext("PNDIN1", "PN", d.pn) : QStringLiteral("PN ") + d.pn);
    eintragen(4, w.bodymat_v, d.werkstoff, listentext(fields::Codeliste::WERKS, d.werkstoff));
    eintragen(7, w.charact_v, d.kennlinie, listentext(fields::Codeliste::KL, d.kennlinie));
    if (d.dichtungGewaehlt || offeneLeeren)
        PackungEintragen(d.packung);
}

void TAC_Ventil::PackungEintragen(const QString& packung)
{
    positions::Position& pos = Fenster().Position();
    positions::Dateiwerte& w = pos.Dateidaten;
    positions::Gitter& v2 = pos.Tab(positions::Tabelle::Ventil2);
    if (w.packing_v == packung && packung.isEmpty() == v2.Zelle(1, 1).isEmpty())
        return;
    w.packing_v = packung;
    if (packung.isEmpty()) {
        v2.SetzeZelle(1, 1, QString());
        return;
    }
    // The friction value follows the new packing: the sizing fills it in.
    w.reibung[0] = 0;
    QString text;
    fields::TextOfCode(QLatin1String(fields::Codeliste::STOPFB), packung, text);
    v2.SetzeZelle(1, 1, text.isEmpty() ? packung : text);
}

void TAC_Ventil::KonfigurationGeaendert(const Tifs* eintrag)
{
    if (eintrag && eintrag == Eintrag(int(Komponenten.indexOf(QStringLiteral("valve")))))
        VentildatenEintragen(true);
}

void TAC_Ventil::Auswahl()
{
    // The article code decides the valve's size, rating, material and
    // characteristic; the take-over proposes only what it leaves open.
    VentildatenEintragen();
    KompatibelAuswahl(Fenster().Position());
    // The take-over gives an empty packing row the series' packing: a
    // bellows seal has none.
    if (const Ventildaten d = KatalogVentildaten(); d.dichtungGewaehlt)
        PackungEintragen(d.packung);
    RohrspalteAusGitter();
}

void TAC_Ventil::Antriebberechnen()
{
    Fenster().AntriebBerechnen();
}

void TAC_Ventil::VentilDatenDruck(const TDruckDienste& dienste, platform::TDruckflaeche& canvas, int x0, int& y)
{
    dienste.KompatibelDaten(canvas, x0, y);
}

} // namespace valves
