#include "positions/ansichtsfelder.h"

#include "fields/codelisten.h"
#include "fields/einheiten.h"
#include "fields/felder_quellen.h"
#include "fields/feldnummern.h"
#include "fields/numtext.h"
#include "fields/zahltexte.h"
#include "fluids/medien/benutzermedien.h"
#include "fluids/medien/mediennamen.h"
#include "positions/position.h"
#include "positions/programmlisten.h"
#include "positions/projekttabelle.h"
#include "sprache/sprache.h"
#include "sprache/sprache_tabellen.h"

#include <utility>

namespace positions {

QString GeladeneSprache;

namespace {

Sprachcodes& sprachcodes()
{
    static Sprachcodes q;
    return q;
}

SprachlistenLader& sprachlistenLader()
{
    static SprachlistenLader l;
    return l;
}

constexpr int kFeldMedium = 17;
constexpr int kFeldDichte = 31;
constexpr int kFeldDurchfluss = 54;

int alsZahl(const QString& s, int sonst)
{
    bool ok = false;
    const int n = s.trimmed().toInt(&ok);
    return ok ? n : sonst;
}

TDummyPos* kontextVon(const fields::TBasisFeld& feld)
{
    return dynamic_cast<TDummyPos*>(feld.Owner());
}

// A field without a row's context converts, and keeps nothing beside.
void fehlerMelden(const fields::TBasisFeld& feld)
{
    if (TDummyPos* k = kontextVon(feld))
        k->Umwandlung.fehler = true;
}

QString zusatzwert(const fields::TBasisFeld& feld)
{
    const TDummyPos* k = kontextVon(feld);
    return k ? k->Umwandlung.zusatzwert : QString();
}

void zusatzwertSetzen(const fields::TBasisFeld& feld, QString wert)
{
    if (TDummyPos* k = kontextVon(feld))
        k->Umwandlung.zusatzwert = std::move(wert);
}

int anzahl(const QStringList* liste)
{
    return liste ? static_cast<int>(liste->size()) : 0;
}

int positionIn(const QStringList* liste, const QString& text)
{
    return liste ? static_cast<int>(liste->indexOf(text)) : -1;
}

// Unit positions of a row that is not SI: the first and second halves of
// the list trade places; positions beyond both halves stay.
int getauscht(int p, int n)
{
    if (p < n)
        return p + n;
    if (p < 2 * n)
        return p - n;
    return p;
}

// An empty cell stays empty: it needs no stored form.
bool leer(const QString& shown, QString& stored)
{
    if (!shown.isEmpty())
        return false;
    stored.clear();
    return true;
}

void einheitZeigen(const fields::TPosFeld& feld, bool tauschen, const QString& stored, QString& shown)
{
    int p = alsZahl(stored, -1);
    if (p < 0) {
        shown.clear();
        return;
    }
    if (tauschen)
        p = getauscht(p, static_cast<int>(feld.Indexliste.size()) / 2);
    // A position the list does not have is kept as it is.
    shown = p < anzahl(feld.Anzeigeliste) ? feld.Anzeigeliste->at(p) : stored;
}

void einheitSpeichern(const fields::TPosFeld& feld, bool tauschen, const QString& shown, QString& stored)
{
    if (leer(shown, stored))
        return;
    int p = positionIn(feld.Anzeigeliste, shown);
    if (p < 0) {
        stored.clear();
        fehlerMelden(feld);
        return;
    }
    if (tauschen)
        p = getauscht(p, static_cast<int>(feld.Indexliste.size()) / 2);
    stored = QString::number(p);
}

bool nichtSI(const fields::TBasisFeld& feld)
{
    const TDummyPos* k = kontextVon(feld);
    return k && k->SIAbweichend;
}

// The medium number of a shown medium name: the number the selection list
// holds with it, else the number of the language's medium name, else the
// user medium's when its file is in one of the media folders (the list
// holds only the user media that were there when it was built); -1 for a
// name the program does not know.
int mediumNummerVon(const QString& name)
{
    const medien::MediumListe& liste = medien::Mediumliste;
    for (int i = 0; i < liste.Count(); ++i)
        if (liste[i].name == name)
            return liste[i].nummer;
    const qsizetype j = medien::Mediennamen.indexOf(name);
    if (j >= 0)
        return 400 + static_cast<int>(j);
    return medien::BenutzerMediumPfad(name).isEmpty() ? -1 : medien::kBenutzerMediumNummer;
}

} // namespace

void SetzeSprachlistenQuellen(Sprachcodes codes, SprachlistenLader laden)
{
    sprachcodes() = std::move(codes);
    sprachlistenLader() = std::move(laden);
}

void SprachlistenLaden(const QString& ordner, const QString& datei, sprache::SprachTabellen& aktuell,
                       positions::ProgrammListen& listen)
{
    // The language's own tables are loaded beside the program's and only
    // their lists are kept; the program's texts stay in its language.
    sprache::SprachTabellen neu;
    neu.Ersatzzeichen = aktuell.Ersatzzeichen;
    listen.ladeSprache = datei.mid(5, datei.size() - 9);
    const bool fehler = neu.LoadLanguageFile(ordner, datei, &listen);
    listen.ladeSprache.clear();
    if (fehler)
        return;
    aktuell.Ersatzzeichen = neu.Ersatzzeichen;
    sprache::TrimListTexts(listen);
}

// ---- TDummyPos ----

TDummyPos::TDummyPos(fields::TBasisFeld* owner)
    : fields::TPosFeld(owner, 0)
{
    Feldnummer = 0;
    Tag = 0;
    ListenIndex = 0;
}

void TDummyPos::SetzeZeile(QStringList* zeile, QStringList* kennungen)
{
    zeile_ = zeile;
    kennungen_ = kennungen;
    Anzeigeliste = zeile;
    Kennungsliste = kennungen;
}

void TDummyPos::SetzeZustand(int zustand, bool nichtSI)
{
    ListenIndex = zustand;
    SIAbweichend = nichtSI;
}

void TDummyPos::SetzeFeldnummer(int feldnummer)
{
    Feldnummer = feldnummer;
    Tag = feldnummer;
}

QString TDummyPos::Zelle(int spalte) const
{
    if (!zeile_ || spalte < 0 || spalte >= zeile_->size())
        return {};
    return zeile_->at(spalte);
}

// ---- lists ----

TPViewListe::TPViewListe(fields::TBasisFeld* owner, int feldnummer)
    : fields::TPFeldListe(owner, feldnummer)
{
}

void TPViewListe::SPTTextToView(const QString& stored, QString& shown)
{
    const int p = alsZahl(stored, -1);
    shown = p >= 0 && p < anzahl(Anzeigeliste) ? Anzeigeliste->at(p) : stored;
}

void TPViewListe::ViewToSPTText(const QString& shown, QString& stored)
{
    if (leer(shown, stored))
        return;
    const int p = positionIn(Anzeigeliste, shown);
    if (p >= 0) {
        stored = QString::number(p);
    } else {
        stored.clear();
        fehlerMelden(*this);
    }
}

void TPFeldflgada::ViewToSPTText(const QString& shown, QString& stored)
{
    TPViewListe::ViewToSPTText(shown, stored);
    const int zustand = alsZahl(stored, -1);
    // A text that is no state leaves the row's state and units as they are.
    if (zustand >= 0)
        ZustandUebernehmen(zustand);
}

void TPFeldflgada::ZustandUebernehmen(int zustand)
{
    const QString v = zustand > 0 ? QStringLiteral("2") : QStringLiteral("0");
    if (TDummyPos* k = kontextVon(*this)) {
        k->Umwandlung.zustandsFolgen = {QStringLiteral("process\\q_ui=0"), QStringLiteral("medium\\rho_ui=0"),
                                        QStringLiteral("limits\\maxw_ui=") + v,
                                        QStringLiteral("results_1\\w_ui=") + v, QStringLiteral("limits\\maxw=0")};
        k->ListenIndex = zustand;
    }
}

TPViewListeIdent::TPViewListeIdent(fields::TBasisFeld* owner, int feldnummer)
    : fields::TPFeldListe(owner, feldnummer)
{
}

void TPViewListeIdent::SPTTextToView(const QString& stored, QString& shown)
{
    if (Feldnummer == kFeldMedium) {
        shown = medien::MediumDisplayName(alsZahl(zusatzwert(*this), -1), stored);
        return;
    }
    const int p = positionIn(Kennungsliste, stored);
    if (p >= 0 && p < anzahl(Anzeigeliste)) {
        shown = Anzeigeliste->at(p);
    } else {
        // A code the list does not have (a body material of the rating
        // tables) is shown by the name its companion keeps, as the sheet
        // shows it.
        const QString name = zusatzwert(*this);
        shown = name.isEmpty() ? stored : name;
    }
}

void TPViewListeIdent::ViewToSPTText(const QString& shown, QString& stored)
{
    if (Feldnummer == kFeldMedium) {
        zusatzwertSetzen(*this, QString::number(mediumNummerVon(shown)));
        stored = shown;
        return;
    }
    if (leer(shown, stored))
        return;
    const int p = positionIn(Anzeigeliste, shown);
    if (p >= 0 && p < anzahl(Kennungsliste)) {
        stored = Kennungsliste->at(p);
    } else {
        stored = shown;
        fehlerMelden(*this);
    }
}

// ---- friction lists ----

TPViewListeReib::TPViewListeReib(fields::TBasisFeld* owner, int feldnummer)
    : TPViewListeIdent(owner, feldnummer)
{
    // Balancing's value is f3, packing's f1, sealing's f2.
    static constexpr int kPartner[4] = {146, 0, 145, 147};
    const int partner = kPartner[Feldnummer & 3];
    TDummyPos* k = kontextVon(*this);
    if (!k || !k->Kennungen() || partner == 0)
        return;
    const QString schluessel = fields::HoleTeilString(fields::quellen::feldEigenschaften(partner).schluessel, u';', 1);
    partnerspalte_ = static_cast<int>(k->Kennungen()->indexOf(schluessel));
    if (partnerspalte_ < 0) {
        k->Kennungen()->append(schluessel);
        partnerspalte_ = static_cast<int>(k->Kennungen()->size()) - 1;
    }
}

void TPViewListeReib::SPTTextToView(const QString& stored, QString& shown)
{
    const TDummyPos* k = kontextVon(*this);
    const QString e = k ? k->Zelle(partnerspalte_) : QString();
    // The companion holds the name with its value: the value is added below.
    const QString zusatz = zusatzwert(*this);
    zusatzwertSetzen(*this, QString());
    TPViewListeIdent::SPTTextToView(stored, shown);
    zusatzwertSetzen(*this, zusatz);
    if (!e.isEmpty())
        shown += QStringLiteral(" (") + e + u')';
}

void TPViewListeReib::ViewToSPTText(const QString& shown, QString& stored)
{
    QString name = shown;
    QString extra;
    const qsizetype auf = shown.indexOf(u'(');
    if (auf >= 0) {
        name = shown.left(auf);
        while (!name.isEmpty() && name.back() == u' ')
            name.chop(1);
        const qsizetype zu = shown.indexOf(u')', auf + 1);
        const QString zahl = zu >= 0 ? shown.mid(auf + 1, zu - auf - 1) : shown.mid(auf + 1);
        const double wert = fields::ParseFloatText(zahl);
        if (wert > 0)
            extra = fields::KurzZahlText(wert);
    }

    int p = -1;
    for (int i = anzahl(Anzeigeliste) - 1; i >= 0 && !name.isEmpty(); --i) {
        if (Anzeigeliste->at(i).startsWith(name)) {
            p = i;
            break;
        }
    }
    if (p >= 0 && p < anzahl(Kennungsliste)) {
        stored = Kennungsliste->at(p);
    } else {
        stored = shown;
        // An empty cell stays empty without an error.
        if (!shown.isEmpty())
            fehlerMelden(*this);
    }

    zusatzwertSetzen(*this, extra.isEmpty() ? name : name + QStringLiteral(" (") + extra + u')');
    TDummyPos* k = kontextVon(*this);
    QStringList* zeile = k ? k->Zeile() : nullptr;
    if (!zeile || partnerspalte_ < 0)
        return;
    if (!extra.isEmpty()) {
        while (zeile->size() <= partnerspalte_)
            zeile->append(QString());
        (*zeile)[partnerspalte_] = extra;
    } else if (partnerspalte_ < zeile->size()) {
        (*zeile)[partnerspalte_].clear();
    }
}

// ---- flow state ----

TPViewStroemung::TPViewStroemung(fields::TBasisFeld* owner, int feldnummer, const QString& schluessel)
    : fields::TPosFeld(owner, feldnummer)
{
    const TDummyPos* k = kontextVon(*this);
    if (k && k->Kennungen())
        codespalte_ = IndexOhneFall(*k->Kennungen(), schluessel + QStringLiteral("_v"));
}

void TPViewStroemung::SPTTextToView(const QString& stored, QString& shown)
{
    const TDummyPos* k = kontextVon(*this);
    bool zahl = false;
    const int code = k ? k->Zelle(codespalte_).trimmed().toInt(&zahl) : 0;
    shown = stored.isEmpty() || !zahl ? stored : StroemungszustandText(code, k->ListenIndex);
}

void TPViewStroemung::ViewToSPTText(const QString& shown, QString& stored)
{
    stored = shown;
    TDummyPos* k = kontextVon(*this);
    if (!k || shown.isEmpty())
        return;
    // A table without the code column (a row typed by hand that was never
    // sized) takes only a state of the list all the same.
    QStringList* zeile = k->Zeile();
    for (int code = 0; code <= 10; ++code) {
        if (StroemungszustandText(code, k->ListenIndex) != shown)
            continue;
        if (!zeile || codespalte_ < 0)
            return;
        while (zeile->size() <= codespalte_)
            zeile->append(QString());
        (*zeile)[codespalte_] = QString::number(code);
        return;
    }
    // No state of the list: its code would show a state nobody chose.
    fehlerMelden(*this);
}

// ---- protocol texts ----

TPViewListeProt::TPViewListeProt(fields::TBasisFeld* owner, int feldnummer)
    : fields::TPFeldListe(owner, feldnummer)
{
    const int l = fields::quellen::feldEigenschaften(Feldnummer).listenreferenz;
    if (l >= 0 && l < static_cast<int>(fields::Codelisten.Protokoll.size()))
        protokoll_ = &fields::Codelisten.Protokoll[static_cast<std::size_t>(l)];
}

void TPViewListeProt::SPTTextToView(const QString& stored, QString& shown)
{
    const int p = positionIn(Kennungsliste, stored);
    shown = p >= 0 && p < anzahl(protokoll_) ? protokoll_->at(p) : stored;
}

void TPViewListeProt::ViewToSPTText(const QString& shown, QString& stored)
{
    if (leer(shown, stored))
        return;
    const int p = positionIn(protokoll_, shown);
    if (p >= 0 && p < anzahl(Kennungsliste)) {
        stored = Kennungsliste->at(p);
    } else {
        stored = shown;
        fehlerMelden(*this);
    }
}

// ---- language ----

TPFeldSprach::TPFeldSprach(fields::TBasisFeld* owner, int feldnummer)
    : fields::TPosFeld(owner, feldnummer)
{
}

void TPFeldSprach::ViewToSPTText(const QString& shown, QString& stored)
{
    sprachen_ = sprachcodes() ? sprachcodes()() : QStringList();
    Anzeigeliste = &sprachen_;
    stored = QStringLiteral("yy");
    // Only a language of the program's list is loaded, by the list's
    // spelling: the cell comes from an imported table and must never name
    // a file.
    const QString datei = sprache::languageFileNameOfCode(shown, sprachen_);
    if (datei.isEmpty()) {
        fehlerMelden(*this);
        return;
    }
    const QString code = datei.mid(5, datei.size() - 9); // "TARV2" + code + ".SPR"
    if (code == GeladeneSprache)
        return;
    GeladeneSprache = code;
    if (sprachlistenLader())
        sprachlistenLader()(datei);
}

// ---- extra text ----

TPFeldVaryExtra::TPFeldVaryExtra(fields::TBasisFeld* owner, int feldnummer)
    : fields::TPFeldVaryExtra(owner, feldnummer)
{
    Feldflags |= fields::feldflag::Zusatzspalte;
}

void TPFeldVaryExtra::SPTTextToView(const QString&, QString& shown)
{
    const TDummyPos* k = kontextVon(*this);
    shown = k ? k->Zelle(Zusatzspalte) : QString();
}

void TPFeldVaryExtra::ViewToSPTText(const QString& shown, QString& stored)
{
    zusatzwertSetzen(*this, shown);
    stored.clear();
}

// ---- units ----

TPViewEinheit::TPViewEinheit(fields::TPosFeld* kontext)
    : fields::TPFeldEinheit(kontext)
{
}

void TPViewEinheit::SPTTextToView(const QString& stored, QString& shown)
{
    einheitZeigen(*this, nichtSI(*this), stored, shown);
}

void TPViewEinheit::ViewToSPTText(const QString& shown, QString& stored)
{
    einheitSpeichern(*this, nichtSI(*this), shown, stored);
}

TPViewNoSiAnsi::TPViewNoSiAnsi(fields::TPosFeld* kontext)
    : fields::TPFeldNoSiAnsi(kontext)
{
}

void TPViewNoSiAnsi::SPTTextToView(const QString& stored, QString& shown)
{
    einheitZeigen(*this, false, stored, shown);
}

void TPViewNoSiAnsi::ViewToSPTText(const QString& shown, QString& stored)
{
    einheitSpeichern(*this, false, shown, stored);
}

TPViewZustand::TPViewZustand(fields::TPosFeld* kontext)
    : fields::TPFeldZustand(kontext)
{
}

void TPViewZustand::ListeWaehlen()
{
    // Lists by state (liquid, vapour, gas), SI row and other row. A state
    // that is none of the three takes the liquid's.
    static constexpr int kDurchfluss[3][2] = {{0, 3}, {1, 4}, {2, 5}};
    static constexpr int kDichte[3][2] = {{9, 10}, {13, 14}, {11, 12}};
    const TDummyPos* k = kontextVon(*this);
    int zustand = k ? k->ListenIndex : 0;
    if (zustand < 0 || zustand > 2)
        zustand = 0;
    const int us = nichtSI(*this) ? 1 : 0;
    int liste = -1;
    if (Feldnummer == kFeldDurchfluss)
        liste = kDurchfluss[zustand][us];
    else if (Feldnummer == kFeldDichte)
        liste = kDichte[zustand][us];
    if (liste < 0)
        return;
    Anzeigeliste = &fields::UnitLists[static_cast<std::size_t>(liste)];
    const int n = anzahl(Anzeigeliste);
    Indexliste.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        Indexliste[static_cast<std::size_t>(i)] = i;
}

void TPViewZustand::SPTTextToView(const QString& stored, QString& shown)
{
    ListeWaehlen();
    einheitZeigen(*this, false, stored, shown);
}

void TPViewZustand::ViewToSPTText(const QString& shown, QString& stored)
{
    ListeWaehlen();
    einheitSpeichern(*this, false, shown, stored);
}

// ---- one column of a row ----

QString ZelleZeigen(fields::TPosFeld& feld, const QStringList& zeile, int spalte, int begleitspalte)
{
    zusatzwertSetzen(feld, begleitspalte >= 0 ? zeile.value(begleitspalte) : QString());
    QString gezeigt;
    feld.SPTTextToView(spalte >= 0 ? zeile.value(spalte) : QString(), gezeigt);
    return gezeigt;
}

void ZelleUebernehmen(fields::TPosFeld& feld, const QString& gezeigt, QStringList& zeile, int spalte,
                      int begleitspalte)
{
    if (spalte < 0)
        return;
    QString gespeichert;
    feld.ViewToSPTText(gezeigt, gespeichert);
    while (zeile.size() <= spalte)
        zeile.append(QString());
    zeile[spalte] = gespeichert;
    if (begleitspalte < 0)
        return;
    while (zeile.size() <= begleitspalte)
        zeile.append(QString());
    // The medium column's companion is the medium number, which the
    // conversion found for the name; the name itself is the stored cell.
    zeile[begleitspalte] = feld.Feldnummer == kFeldMedium ? zusatzwert(feld) : gezeigt;
}

} // namespace positions
