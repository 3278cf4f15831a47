/*
 * Holds one valve position: tables sized from kGroessen, calculation cells in a heap Rechenzellen
 * that several reference members alias, and the file-only values in Dateidaten. A new position and
 * Zuruecksetzen reach the same starting values. SetzeZustand switches the state of matter and,
 * unless a file is loading, carries the flow unit over, clears results and relabels the grids.
 * Free helpers list the offered valve kinds, build header texts, test medium data and normalise
 * actuator size texts.
 */
#include "positions/position.h"

#include "fields/codelisten.h"
#include "fields/felder.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "fields/textgruppen.h"
#include "fluids/medien/mediennamen.h"
#include "positions/rechenzellen.h"

namespace positions {

namespace {
// Columns and rows of each table as a new position has them (a read file
// may add rows).
constexpr std::array<std::pair<int, int>, kTabellen> kGroessen{{
    {4, 5},  // Prozess
    {4, 5},  // Medium
    {2, 11}, // Ventil1
    {2, 6},  // Ventil2
    {2, 8},  // Rohr
    {2, 7},  // Antrieb
    {4, 5},  // Ergebnis1
    {4, 4},  // Ergebnis2
    {4, 3},  // Ergebnis3
    {2, 8},  // Ergebnis4
    {2, 8},  // Ergebnis5
}};
} // namespace

// The reference members below alias fields of the Rechenzellen object, so they stay bound only as
// long as zellen_ keeps pointing at that same object.
Position::Position()
    : medien::TMediumPosition(static_cast<fields::TPositionsModell&>(*this))
    , zellen_(std::make_unique<Rechenzellen>())
    , MaxSchalldruckpegel(zellen_->MaxSchalldruckpegel)
    , travel_ui(zellen_->travel_ui)
    , sb_ui(zellen_->sb_ui)
    , rhor_ui(zellen_->rhor_ui)
    , di_ui(zellen_->di_ui)
    , cr_ui(zellen_->cr_ui)
    , ws_ui(zellen_->ws_ui)
    , MaxAustrittsgeschwindigkeit(zellen_->MaxAustrittsgeschwindigkeit)
    , maxw_ui(zellen_->maxw_ui)
    , w_ui(zellen_->w_ui)
    , Sicherheitsfaktor(zellen_->Sicherheitsfaktor)
    , Rechenstandard(zellen_->Rechenstandard)
    , Katalog(zellen_->Katalog)
{
    // What a new position starts with.
    Sicherheitsfaktor = 1.0;
    MaxSchalldruckpegel = kSchallpegelgrenzeVorgabe;
    for (std::size_t i = 0; i < kGroessen.size(); ++i)
        tabellen_[i].SetzeGroesse(kGroessen[i].first, kGroessen[i].second);
}

void Position::Zuruecksetzen()
{
    // The field tree goes first: its fields refer to the record.
    Ventil.reset();
    for (std::size_t i = 0; i < kGroessen.size(); ++i) {
        // Sized back first, so a table that a file enlarged returns to its new-position size
        // before its cells are emptied.
        tabellen_[i].SetzeGroesse(kGroessen[i].first, kGroessen[i].second);
        tabellen_[i].Leeren();
    }
    *zellen_ = Rechenzellen{};
    Sicherheitsfaktor = 1.0;
    MaxSchalldruckpegel = kSchallpegelgrenzeVorgabe;
    Dateidaten = {};

    // The position model's and the medium's values.
    SetzeEinheitensystem(QStringLiteral("SI"));
    // Because of -1, the next SetzeZustand never finds the same state and returns early, even for
    // a negative argument, which becomes 0.
    Zustand = -1;
    for (fields::FallWerte* w : {&q, &p1, &p2, &t1, &rho, &z, &Schallgeschw, &pv, &pc, &ny, &kappa, &ts, &xd2,
                                 &dichteAustritt, &c_med})
        w->fill(0);
    q_ui = p1_ui = p2_ui = t1_ui = rho_ui = dn_ui = kvs_ui = 0;
    pv_ui = pc_ui = ny_ui = dichteAustritt_ui = 0;
    Ventilbauart.clear();
    Gehaeuseform.clear();
    NurLeereFelder = false;
    Mediumname.clear();
    MediumNr = -1;
    MediumAusDatenbank = {};

    // The position's own.
    Dateiversion = QStringLiteral("3.5");
    for (QString* text : {&Projektnr, &Kunde, &BearbeitetVon, &Angebotsnr, &PosNr, &MessNr, &KegelArt,
                          &Innenteilwerkstoff, &Antriebbauart, &AufgerufenVon, &SchwesterRohtext, &Eintrittstext})
        text->clear();
    MinNennweite = KvsKoeffizient = 0.0;
    Uebernahmemodi = {};
    RandOben = kRandObenVorgabe;
    RandLinks = kRandLinksVorgabe;
    BauformIndex = 0;
    ZustandIndex = VentilartIndex = AntriebsartIndex = EinsatzbereichIndex = -1;
    Fallanzahl = 3;
    pn_ui = kd_ui = dn1_ui = dn2_ui = dnreq_ui = kv_ui = top_ui = left_ui = 0;
    p1max_ui = p2min_ui = t1max_ui = diapha_ui = benchra_ui = supply_ui = 0;
    freq_wo_ui = freq_w_ui = fmax_ui = fa_ui = ps0req_ui = dps_ui = dpmax_ui = 0;
    Isolierung = Rohrtyp = 0;
    AntriebsbauformCodes.clear();
    MikroVorgaben = AntriebBerechenbar = Mikroventil = false;
    MediumAntwort = 0;
    FallAktiv = {};
    SchwesterStatus = 0;
    Eingabefehler = false;
    VentilImAufbau = false;
}

Position::~Position()
{
    // The field tree goes first: its fields may still refer to the record.
    Ventil.reset();
}

void Position::SetzeZustand(int zustand)
{
    // A negative state counts as liquid. ZustandIndex is set even when the early return follows.
    if (zustand < 0) {
        ZustandIndex = 0;
        zustand = 0;
    }
    if (zustand == Zustand)
        return;
    ZustandIndex = zustand;
    const int alterZustand = Zustand;
    Zustand = zustand;
    // Medium values of another state are none of the database's.
    MediumAusDatenbank.fill(false);
    bool flussGeleert = false;
    // While a file loads, the flow unit, velocity units and medium name stay as read.
    if (!Lauf.WirdGeladen) {
        flussGeleert = ZustandsfolgenAnwenden(alterZustand, FlussEingetragenBeimZustandswechsel());
        // Water turned vapour is steam, the second medium of the list: the
        // position names it, saves it and prints it as the header shows it.
        if (Zustand == 1 && MediumNr == 0 && medien::Mediumliste.Count() > 1) {
            MediumNr = medien::Mediumliste[1].nummer;
            Mediumname = medien::Mediumliste[1].name;
        }
    }
    ZustandGewechselt(flussGeleert);
    MarkResultsOutdated();
    setgespeichert(false);
}

namespace {

// The flow-unit lists of vapour and gas by the index of the same unit in
// the liquid list (-1: no such unit for a liquid).
constexpr std::array<int, 6> kDampfZuFluessig{1, 0, 3, 2, 4, 5};
constexpr std::array<int, 8> kGasZuFluessig{-1, 0, 1, -1, 2, 3, 4, 5};

// Maps a state's flow-unit index to the liquid list. An index outside the table gives 0, a gas
// unit without a liquid counterpart gives -1, and any state but 1 or 2 passes the index through.
int zuFluessig(int zustand, int index)
{
    auto nachschlagen = [index](const auto& tabelle) {
        return index >= 0 && index < int(tabelle.size()) ? tabelle[std::size_t(index)] : 0;
    };
    if (zustand == 1)
        return nachschlagen(kDampfZuFluessig);
    if (zustand == 2)
        return nachschlagen(kGasZuFluessig);
    return index;
}

int vonFluessig(int zustand, int fluessig)
{
    // Returns the first index holding that liquid index, or -1 when the list has none.
    auto suchen = [fluessig](const auto& tabelle) {
        for (std::size_t i = 0; i < tabelle.size(); ++i)
            if (tabelle[i] == fluessig)
                return int(i);
        return -1;
    };
    if (zustand == 1)
        return suchen(kDampfZuFluessig);
    if (zustand == 2)
        return suchen(kGasZuFluessig);
    return fluessig;
}

} // namespace

int UebersetzeFlusseinheit(int alt, int neu, int index)
{
    // Example: liquid 0 to vapour finds 0 at index 1 of kDampfZuFluessig and gives 1. Gas 3 to
    // liquid goes through -1 and gives -1, which makes ZustandsfolgenAnwenden clear the flow.
    return vonFluessig(neu, zuFluessig(alt, index));
}

bool Position::FlussEingetragen() const
{
    for (int c = 1; c <= 3; ++c)
        if (!Tab(Tabelle::Prozess).Zelle(c, 1).isEmpty())
            return true;
    return false;
}

bool Position::ZustandsfolgenAnwenden(int alterZustand, bool flussEingetragen)
{
    if (Zustand != 0) {
        w_ui = maxw_ui = 2; // velocity as Mach number
    } else {
        w_ui = maxw_ui = 0;
        // A liquid starts each of the three cases with a sound velocity of 1440.
        for (int c = 1; c <= 3; ++c)
            Schallgeschw[c] = 1440.0;
    }
    ClearPositionResults();
    bool flussGeleert = false;
    // With no flow entered, there is nothing to carry over, so the unit goes back to entry 0.
    if (!flussEingetragen)
        q_ui = 0;
    else {
        const int neu = UebersetzeFlusseinheit(alterZustand, Zustand, q_ui);
        // No counterpart in the new list: the flow of all three cases is cleared rather than kept
        // under another unit, and the return value tells the caller.
        if (neu < 0) {
            for (int c = 1; c <= 3; ++c) {
                Tab(Tabelle::Prozess).SetzeZelle(c, 1, QString());
                q[c] = 0;
            }
            q_ui = 0;
            flussGeleert = true;
        } else
            q_ui = neu;
    }
    rho_ui = 0;
    LoescheMediumsdaten();
    CaptionMediumGrid();
    CaptionProcessGrid();
    CaptionValveResultGrid();
    BeschrifteErgebnis2Grid();
    BeschrifteErgebnis3Grid();
    return flussGeleert;
}

void Position::SetzeDatenbank(const QString& katalogText)
{
    // Only the first 15 characters are kept; an empty text leaves the catalogue as it was.
    const QString katalog = katalogText.left(15);
    if (!katalog.isEmpty())
        Katalog = katalog;
}

void Position::SchwesterDatenVerwerfen()
{
    SchwesterRohtext.clear();
    // Only a positive status changes: a project row goes to -1, and any other position goes to 0.
    if (SchwesterStatus > 0)
        SchwesterStatus = IstProjektzeile() ? -1 : 0;
}

void Position::SetzeRechenstandard(const QString& standardText)
{
    const QString standard = standardText.left(15);
    // While loading, the standard is only stored. Otherwise the grids are relabelled on every
    // call, but results are cleared only when the standard changes.
    const bool laden = Lauf.WirdGeladen;
    if (standard != Rechenstandard) {
        Rechenstandard = standard;
        if (!laden)
            ClearPositionResults();
    }
    if (!laden) {
        BeschrifteErgebnis2Grid();
        BeschrifteErgebnis3Grid();
    }
}

void Position::AntriebsartenLaden()
{
    const int vorher = AntriebsartIndex;
    AntriebsbauformCodes.clear();
    // The valve kind enters the query as a quoted literal (quotes doubled).
    fields::SpalteLaden(QStringLiteral("SELECT BAUFORM FROM BAUFA WHERE BAUFV = ") + fields::SqlText(Gehaeuseform),
                        AntriebsbauformCodes, 0);
    // A valve kind without actuator kinds in the table still offers one entry.
    if (AntriebsbauformCodes.isEmpty())
        AntriebsbauformCodes << QStringLiteral("pneumatisch");
    // The old index survives only a labelling pass and may then point past a shorter list, which
    // KopfTexte checks.
    AntriebsartIndex = Lauf.NurBeschriften ? vorher : -1;
}

void Position::MarkActuatorResultsOutdated()
{
    // The model keeps one flag per result group; only the actuator's goes.
    const bool ventil = VentilErgebnisseAktuell();
    fields::TPositionsModell::MarkResultsOutdated();
    if (ventil)
        fields::TPositionsModell::MarkValveResultsCurrent();
}

bool Position::AntriebsergebnisseGezeigt() const
{
    const bool eigenerAntrieb =
        Antriebbauart == u"ROHA" || Antriebbauart == u"R7450A" || Antriebbauart == u"HLKMA";
    // Hidden only for the "Frei" catalogue with one of these three actuator kinds.
    return !(Katalog == u"Frei" && eigenerAntrieb);
}

namespace {

// The valve-kind texts of the language and the code-list indexes of the
// valid entries of the valve-kind order, in that order.
std::vector<int> angeboteneCodes(const QStringList& texte)
{
    std::vector<int> codes;
    // Keeps the configured order and any duplicates, and drops indexes outside the text list.
    for (int i : fields::Optionen().Ventilbauformfolge)
        if (i >= 0 && i < texte.size())
            codes.push_back(i);
    return codes;
}

QStringList ventilartTexte()
{
    QStringList texte;
    fields::FillCodeListTexts(QString::fromLatin1(fields::Codeliste::BAUFV), texte);
    return texte;
}

} // namespace

std::vector<int> AngeboteneVentilartCodes()
{
    return angeboteneCodes(ventilartTexte());
}

QStringList AngeboteneVentilartTexte()
{
    const QStringList texte = ventilartTexte();
    QStringList angeboten;
    // Same filter on the same texts, so position i here and in AngeboteneVentilartCodes name the
    // same valve kind.
    for (int i : angeboteneCodes(texte))
        angeboten.append(texte[i]);
    return angeboten;
}

Kopftexte KopfTexte(const Position& p)
{
    const fields::Textgruppen& t = fields::Texte();
    Kopftexte k;
    k.Medium = p.Mediumname;
    // A text the language lacks reads as the window's own.
    auto oder = [](const QString& text, const char* vorgabe) {
        return text.isEmpty() ? QString::fromUtf8(vorgabe) : text;
    };
    if (p.ZustandIndex >= 0 && p.ZustandIndex < Position::kZustaende)
        k.Zustand = oder(fields::Text(t.Auswahl, 4 + p.ZustandIndex), kZustandVorgaben[p.ZustandIndex]);
    if (p.VentilartIndex >= 0)
        k.Bauform = AngeboteneVentilartTexte().value(p.VentilartIndex);
    if (p.AntriebsartIndex >= 0 && p.AntriebsartIndex < p.AntriebsbauformCodes.size())
        fields::TextOfCode(QString::fromLatin1(fields::Codeliste::BAUFA), p.AntriebsbauformCodes[p.AntriebsartIndex],
                           k.Antriebsbauform);
    k.BauformCaption = oder(fields::Text(t.Positionsfenster, 10), kBauformCaptionVorgabe);
    k.AntriebsbauformCaption = oder(fields::Text(t.Positionsfenster, 8), kAntriebsbauformCaptionVorgabe);
    return k;
}

bool MediumdatenLeer(const Gitter& medium)
{
    // Column 0 and row 0 are not looked at, so a grid with no other cells counts as empty.
    for (int spalte = 1; spalte <= 3 && spalte < medium.Spalten(); ++spalte)
        for (int zeile = 1; zeile < medium.Zeilen(); ++zeile)
            if (!medium.Zelle(spalte, zeile).isEmpty())
                return false;
    return true;
}

QString GroessteMembranBezeichnung(const QString& text)
{
    // Compared on views of the designations: every read of a position asks.
    const QStringView t(text);
    for (const char* bezeichnung : kGroessteMembranBezeichnungen) {
        const QLatin1String b(bezeichnung);
        const qsizetype strich = b.indexOf(u'-');
        const QLatin1String flaeche = b.left(strich);
        const QLatin1String hub = b.mid(strich + 1);
        // The text must start with the part before '-' and have '.' or ',' where the designation
        // has '-'; the size test keeps that index in range.
        if (t.size() <= strich || !t.startsWith(flaeche) || (t[strich] != u'.' && t[strich] != u','))
            continue;
        const QStringView h = t.mid(strich + 1);
        // A trailing 0 of the stroke may be missing, so a text that gives 3 matches a stroke of
        // 30.
        if (h == hub || (hub.endsWith(u'0') && h == hub.chopped(1)))
            return b;
    }
    return text;
}

void NormiereAntriebsgroesse(Gitter& antrieb)
{
    const QString text = antrieb.Zelle(1, 5);
    const QString b = GroessteMembranBezeichnung(text);
    // Written back only on a match, so an unmatched cell stays untouched.
    if (b != text)
        antrieb.SetzeZelle(1, 5, b);
}

} // namespace positions
