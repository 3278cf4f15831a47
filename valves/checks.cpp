/*
 * Runs the plausibility checks of a sizing run and settles entered against calculated valve
 * factors. Per-case arrays of the model and of Rechenzellen are read at indexes 1 to 3, while each
 * FallFlags holds case c at c - 1. Each check walks the three cases, gathers the ones it concerns
 * into a local FallFlags and, when any is set, restores the cursors and shows one message ending
 * in the FallListe text. The auxiliary-pressure and minimum-differential checks also clear those
 * cases in the caller's `aktiv`; the velocity and sound checks return their list instead.
 * Pressures and velocities are compared after conversion into the unit slot Einheitenoffset.
 */
#include "valves/checks.h"

#include "fields/einheiten.h"
#include "fields/felder.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "fields/zahltexte.h"
#include "fluids/medien/mediumposition.h"
#include "platform/dialogs.h"
#include "valves/rechenzellen.h"

namespace valves {

namespace {

// True when no case is flagged, so a check shows its message only when at least one case is
// listed.
bool leer(const FallFlags& f)
{
    return !f[0] && !f[1] && !f[2];
}

// ConvertUnit changes its value argument in place; converting a by-value copy and returning it
// leaves the caller's stored value untouched. `fall` is handed through, so a conversion that
// depends on a case uses that case's data.
double umgerechnet(fields::TPositionsModell& m, const char* groesse, double wert, const fields::TUnitTable& tabelle,
                   int von, int nach, int fall)
{
    fields::ConvertUnit(m, QString::fromLatin1(groesse), wert, tabelle, von, nach, fall);
    return wert;
}

// True only for the designs ROHF, ROHM and HLKM, and for R7450 when its catalog is "Frei". The
// auxiliary-pressure and minimum-differential checks apply only to these.
bool selbsttaetig(const fields::TPositionsModell& m, const Rechenzellen& z)
{
    const QString& b = m.Ventilbauart;
    return b == QLatin1String("ROHF") || b == QLatin1String("ROHM") || b == QLatin1String("HLKM") ||
           (b == QLatin1String("R7450") && z.Katalog == QLatin1String("Frei"));
}

// A case's outlet pressure in calculation units: into the inlet pressure's
// unit first (a "delta" entry becomes absolute), then into calculation
// units. (Going through the list's third unit instead would read psi as
// bar in SI.)
double austrittsdruck(fields::TPositionsModell& m, int c)
{
    // The first step goes from p2's own unit into p1's unit for this case. The second step then
    // converts with p1's unit as the source, so both pressures pass through one conversion path.
    const double p2 = umgerechnet(m, "p2", m.p2[c], fields::UnitTablePressure, m.p2_ui, m.p1_ui, c);
    return umgerechnet(m, "p", p2, fields::UnitTablePressure, m.p1_ui, m.Einheitenoffset, c);
}

} // namespace

// Each flagged case adds " c " and a ')' closes the text. Flags {true, false, true} give "  (" + "
// 1 " + " 3 " + ")" = "  ( 1  3 )". No flags give "  ()".
QString FallListe(const FallFlags& faelle)
{
    QString s = QStringLiteral("  (");
    for (int c = 1; c <= 3; ++c)
        if (faelle[std::size_t(c - 1)])
            s += QStringLiteral(" %1 ").arg(c);
    return s + u')';
}

void GleicheVentilfaktorenAb(Rechenzellen& z, int& antwort)
{
    // Each pair points to a shown factor array (first) and its copy (second). Both are read at
    // cases 1 to 3.
    const auto paare = z.FaktorPaare();
    // The grids and popups show these texts: a value parsed back from
    // the text it showed is the same value to the user.
    auto eingegeben = [&z](std::size_t k, int c, double wert) {
        // A zero never counts as an entry. Any other value counts only when its formatted text
        // differs from the text FaktorGezeigt holds for that factor and case. A value that merely
        // went back and forth through the display keeps the same text, so it is not taken as an
        // entry.
        return wert != 0
               && fields::FormatiereZweiDezimal(wert) != fields::FormatiereZweiDezimal(z.FaktorGezeigt[k][c]);
    };
    // A value still showing what an earlier run calculated is nobody's
    // entry: it makes way for what the library gives the valve chosen now,
    // which may be another one.
    for (std::size_t k = 0; k < paare.size(); ++k)
        for (int c = 1; c <= 3; ++c)
            if (!eingegeben(k, c, (*paare[k].first)[c]))
                (*paare[k].first)[c] = 0;
    // After the clearing above, the question concerns only the remaining non-zero values that
    // differ from their copies.
    bool abweichend = false;
    for (const auto& [anzeige, kopie] : paare)
        for (int c = 1; c <= 3; ++c)
            abweichend = abweichend || ((*anzeige)[c] != 0 && (*anzeige)[c] != (*kopie)[c]);
    // When nothing differs there is no question, and the shown factors keep what the first loop
    // left.
    if (!abweichend)
        return;
    bool loeschen = false;
    // Mode 2 clears without asking, mode 1 asks, and any other mode keeps the entries.
    switch (fields::Optionen().Kategoriemodus[2]) { // the valve factors' take-over mode
    case 2:
        loeschen = true;
        break;
    case 1:
        // An `antwort` of 0 means the question has not been asked in this run. Yes is stored as 1
        // and any other result as 2, so later calls in the same run reuse the answer instead of
        // asking again.
        if (antwort == 0) {
            platform::restoreCursors();
            const platform::ModalResult r =
                platform::messageDlg(fields::Meldungen(203, 206), platform::MsgKind::Confirmation,
                                     platform::mbYes | platform::mbNo | platform::mbHelp, 11650);
            antwort = r == platform::ModalResult::Yes ? 1 : 2;
        }
        loeschen = antwort == 2;
        break;
    default:
        break;
    }
    // This clears every shown factor array in full, index 0 included, not just the differing
    // values.
    if (loeschen)
        for (const auto& paar : paare)
            paar.first->fill(0);
}

void BegrenzeErgebnis3Wert(const medien::TMediumPosition& pos, Rechenzellen& z, int c)
{
    // The check applies only to state 0. For any other state, zy is left as it is.
    if (pos.Modell.Zustand != 0)
        return;
    // For example, FL 0.9 gives a limit of 0.81. A zy of 0.85 is then set to 0 and the message
    // names this case; a zy of exactly 0.81 stays.
    if (z.FaktorZy[c] > z.FaktorFL[c] * z.FaktorFL[c]) {
        z.FaktorZy[c] = 0;
        platform::restoreCursors();
        platform::messageDlg(fields::Meldungen(209, 209) + QString::number(c) + fields::Meldungen(210, 211),
                             platform::MsgKind::Information, platform::mbOK, 0);
    }
}

void PruefeHilfsdruck(medien::TMediumPosition& pos, const Rechenzellen& z, FallFlags& aktiv)
{
    fields::TPositionsModell& m = pos.Modell;
    // The check applies only to the self-operated designs and only when the failure kind is
    // "hilfsg"; every other valve leaves `aktiv` unchanged.
    if (!selbsttaetig(m, z) || z.Ausfallart != QLatin1String("hilfsg"))
        return;
    const int ziel = m.Einheitenoffset;
    // The auxiliary pressure is converted once, with case 1, and that value is compared against
    // all three cases.
    const double hilfsdruck = umgerechnet(m, "p", z.Hilfsdruck, fields::UnitTableDp, z.hilfsdruck_ui, ziel, 1);
    const bool volumen = z.AntriebBauform == QLatin1String("roh_volumen");
    FallFlags liste{};
    for (int c = 1; c <= 3; ++c) {
        if (!aktiv[std::size_t(c - 1)])
            continue;
        double p2 = austrittsdruck(m, c);
        // With a volume actuator, DpMin is subtracted first. For example, p2 5, DpMin 0.5 and an
        // auxiliary pressure of 4.8 give 4.5 < 4.8, so the case is dropped.
        if (volumen)
            p2 -= umgerechnet(m, "p", z.DpMin, fields::UnitTableDp, z.dpmin_ui, ziel, c);
        if (p2 < hilfsdruck) {
            aktiv[std::size_t(c - 1)] = false;
            liste[std::size_t(c - 1)] = true;
        }
    }
    if (!leer(liste)) {
        platform::restoreCursors();
        platform::messageDlg(fields::Meldungen(509, 514) + FallListe(liste), platform::MsgKind::Error,
                             platform::mbOK | platform::mbHelp, 15085);
    }
}

bool MindestDifferenzdruckGilt(const medien::TMediumPosition& pos, const Rechenzellen& z)
{
    return selbsttaetig(pos.Modell, z) && z.AntriebBauform == QLatin1String("roh_volumen");
}

void PruefeMindestDifferenzdruckFaelle(medien::TMediumPosition& pos, const Rechenzellen& z, FallFlags& aktiv)
{
    fields::TPositionsModell& m = pos.Modell;
    // DpMin is converted once, with case 1, for all cases.
    const double dpMin = umgerechnet(m, "p", z.DpMin, fields::UnitTableDp, z.dpmin_ui, m.Einheitenoffset, 1);
    FallFlags liste{};
    for (int c = 1; c <= 3; ++c) {
        const auto i = std::size_t(c - 1);
        // The condition is "not above", so an outlet pressure equal to DpMin also drops the case.
        if (aktiv[i] && !(austrittsdruck(m, c) > dpMin)) {
            aktiv[i] = false;
            liste[i] = true;
        }
    }
    if (!leer(liste)) {
        platform::restoreCursors();
        platform::messageDlg(fields::Meldungen(500, 504) + u' ' + fields::Meldungen(505, 508) + FallListe(liste),
                             platform::MsgKind::Error, platform::mbOK | platform::mbHelp, 15080);
    }
}

FallFlags PruefeAustrittsgeschwindigkeit(medien::TMediumPosition& pos, const Rechenzellen& z, const FallFlags& aktiv)
{
    fields::TPositionsModell& m = pos.Modell;
    // For states 1 and 2 the limit is read in unit index 2 rather than in maxw_ui.
    const bool gas = m.Zustand == 1 || m.Zustand == 2;
    const int ziel = m.Einheitenoffset;
    FallFlags liste{};
    for (int c = 1; c <= 3; ++c) {
        if (!aktiv[std::size_t(c - 1)])
            continue;
        // A Mach limit and the velocity convert with this case's speed of
        // sound: the cases of one position can differ in it.
        const double grenze = umgerechnet(m, "v", z.MaxAustrittsgeschwindigkeit, fields::UnitTableVelocity,
                                          gas ? 2 : z.maxw_ui, ziel, c);
        const double w = umgerechnet(m, "v", z.Austrittsgeschw[c], fields::UnitTableVelocity, z.w_ui, ziel, c);
        // Flow state 4 ignores the configured limit and uses a fixed 60 in calculation units: a
        // velocity of 61 is flagged, 60 is not.
        if (z.Stroemungszustand[c] == 4 ? w > 60.0 : w > grenze)
            liste[std::size_t(c - 1)] = true;
    }
    if (!leer(liste)) {
        platform::restoreCursors();
        platform::messageDlg(fields::Meldungen(495, 499) + FallListe(liste), platform::MsgKind::Information,
                             platform::mbOK | platform::mbHelp, 15075);
    }
    return liste;
}

FallFlags PruefeSchallpegelGrenze(const Rechenzellen& z, const FallFlags& aktiv)
{
    FallFlags liste{};
    for (int c = 1; c <= 3; ++c)
        liste[std::size_t(c - 1)] = aktiv[std::size_t(c - 1)] && z.FallSchallpegel[c] > z.MaxSchalldruckpegel;
    if (!leer(liste)) {
        platform::restoreCursors();
        platform::messageDlg(fields::Meldungen(233, 236) + FallListe(liste), platform::MsgKind::Information,
                             platform::mbOK | platform::mbHelp, 13400);
    }
    return liste;
}

void MeldeHubGrenzen(const Rechenzellen& z, const FallFlags& aktiv)
{
    FallFlags weit{}, klein{};
    for (int c = 1; c <= 3; ++c) {
        const auto i = std::size_t(c - 1);
        if (!aktiv[i])
            continue;
        // Because of the else, a case lands in at most one of the two lists. Values from 0 to 100,
        // and negative values other than -1, are not reported.
        if (z.HubRel[c] >= 101)
            weit[i] = true;
        else if (z.HubRel[c] == -1)
            klein[i] = true;
    }
    if (!leer(weit)) {
        platform::restoreCursors();
        platform::messageDlg(fields::Meldungen(331, 333) + FallListe(weit), platform::MsgKind::Information,
                             platform::mbOK, 0);
    }
    if (!leer(klein)) {
        platform::restoreCursors();
        platform::messageDlg(u'-' + fields::Meldungen(559, 563) + FallListe(klein), platform::MsgKind::Information,
                             platform::mbOK, 0);
    }
}

} // namespace valves
