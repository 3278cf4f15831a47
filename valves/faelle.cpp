/*
 * Runs the per-case steps of valve sizing on a medium position. It checks that the three cases'
 * flows and pressure values are ordered consistently, and runs one case's calculation from a given
 * Kv and nominal size back to a flow. It recalculates flow or outlet pressure from the Kvs text,
 * clears and maximises per-case results, and resets the outlet-velocity limit and the Kvs safety
 * factor. Cases are numbered 1 to 3 and index the model's arrays directly. Results go back through
 * the callers' cell writers in display units, and limit changes are announced only outside loading
 * and when the options ask.
 */
#include "valves/faelle.h"

#include "fields/einheiten.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "fields/zahltexte.h"
#include "fluids/medien/mediumposition.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "valves/passes.h"
#include "valves/rechenzellen.h"


#include <algorithm>
#include <vector>

namespace valves {

namespace {

// The reasons a changed limit's message gives besides the state of matter
// (message entry 431).
constexpr int kTextNeueBauart = 1377;
// The text numbers are language-text entries read through DbSprachText.
constexpr int kTextNeuerEinsatzbereich = 1378;

// Converts `wert` of the named quantity for case `fall` from unit index `von` to `nach` and
// returns the result; callers that can tolerate a failed conversion wrap it in a catch of
// std::exception.
double umgerechnet(fields::TPositionsModell& m, const char* groesse, double wert, const fields::TUnitTable& tabelle,
                   int von, int nach, int fall)
{
    fields::ConvertUnit(m, QString::fromLatin1(groesse), wert, tabelle, von, nach, fall);
    return wert;
}

// State 1 picks the steam table, 2 the gas table, and any other value the liquid table.
const fields::TUnitTable& flussTabelle(int zustand)
{
    return zustand == 1 ? fields::UnitTableFlowSteam
                        : zustand == 2 ? fields::UnitTableFlowGas : fields::UnitTableFlowLiquid;
}

// These four type codes get the fixed liquid velocity limits in UpdateVelocityLimit.
bool selbsttaetig(const QString& bauart)
{
    return bauart == QLatin1String("ROHM") || bauart == QLatin1String("ROHF") || bauart == QLatin1String("HLKM") ||
           bauart == QLatin1String("R7450");
}

} // namespace

void CheckCaseOrder(medien::TMediumPosition& pos, const std::array<bool, 3>& aktiv, const ProzessZelleSchreiben& zelle)
{
    // The setting defaults to true, and answering Ignore below stores false, so the check stays
    // off from then on.
    if (!platform::ReadSettingBool(QStringLiteral("Meldungen"), QStringLiteral("QVertauschung"), true))
        return;
    fields::TPositionsModell& m = pos.Modell;
    std::array<double, 3> fluss{}, dp{};
    std::vector<int> faelle;
    // The case's p2 is converted twice: from p2_ui to unit 4, then as "p" from p1_ui to the
    // model's unit offset.
    for (int c = 1; c <= 3; ++c) {
        if (!aktiv[static_cast<std::size_t>(c - 1)])
            continue;
        double d = umgerechnet(m, "p2", m.p2[c], fields::UnitTablePressure, m.p2_ui, 4, c);
        d = umgerechnet(m, "p", d, fields::UnitTablePressure, m.p1_ui, m.Einheitenoffset, c);
        dp[static_cast<std::size_t>(c - 1)] = d;
        fluss[static_cast<std::size_t>(c - 1)] = m.q[c];
        faelle.push_back(c);
    }
    // The check only runs when all three cases are active.
    if (faelle.size() != 3)
        return;
    auto q = [&](int c) { return fluss[static_cast<std::size_t>(c - 1)]; };
    auto p = [&](int c) { return dp[static_cast<std::size_t>(c - 1)]; };
    std::vector<int> nachFluss = faelle, nachDp = faelle;
    // Flows are sorted descending and pressure values ascending, both stably, so the rank k pairs
    // the k-th largest flow with the k-th smallest value.
    std::stable_sort(nachFluss.begin(), nachFluss.end(), [&](int a, int b) { return q(a) > q(b); });
    std::stable_sort(nachDp.begin(), nachDp.end(), [&](int a, int b) { return p(a) < p(b); });
    bool widerspruch = false;
    for (std::size_t k = 0; k < 3; ++k) {
        const int a = nachFluss[k], b = nachDp[k];
        // A rank counts as a contradiction only when both its flows and its values differ, so ties
        // never trigger. Example: flows 10, 20, 30 and values 1, 2, 3 for cases 1 to 3 give
        // nachFluss 3,2,1 and nachDp 1,2,3, so k=0 compares cases 3 and 1 and flags it.
        if (a != b && q(a) != q(b) && p(a) != p(b))
            widerspruch = true;
    }
    if (!widerspruch)
        return;
    const platform::ModalResult r =
        platform::messageDlg(fields::DbSprachText(1003), platform::MsgKind::Warning,
                             platform::mbYes | platform::mbNo | platform::mbIgnore | platform::mbHelp, 747410);
    if (r == platform::ModalResult::Yes) {
        // On Yes, the largest flow moves to the case with the smallest value. In the example
        // above, case 1 gets 30, case 2 gets 20 and case 3 gets 10. All three column-1 cells are
        // then rewritten.
        for (std::size_t k = 0; k < 3; ++k)
            m.q[nachDp[k]] = fluss[static_cast<std::size_t>(nachFluss[k] - 1)];
        for (int c = 1; c <= 3; ++c)
            if (zelle)
                zelle(c, 1, fields::FormatiereZweiDezimal(m.q[c]));
    } else if (r == platform::ModalResult::Ignore) {
        platform::SchreibeEinstellungBool(QStringLiteral("Meldungen"), QStringLiteral("QVertauschung"), false);
    }
}

bool RunValveCalculationCase(medien::TMediumPosition& pos, Rechenzellen& z, int fall)
{
    try {
        SetzeRohrEingaben(pos, z, fall);
        const int zustand = pos.Modell.Zustand;
        // The pipe inputs are set first, and the medium code follows the model's state.
        z.RechenMediumCode = detail::MediumCodeVonZustand(zustand);
        using namespace Param;
        detail::Argumente a;
        detail::GemeinsameArgumente(a, pos, z, fall);
        detail::OhneVentilArgumente(a);
        // The flow comes back in the cell of the state's flow; the three
        // flow slots get scratch copies, so the other two leave the cells
        // alone.
        a.d[VolumenstromFluessig] = &a.kratzD[VolumenstromFluessig];
        a.kratzD[VolumenstromFluessig] = z.RechenQ;
        a.d[Massenstrom] = &a.kratzD[Massenstrom];
        a.kratzD[Massenstrom] = z.RechenQ2;
        // Kv and nominal size are inputs read from the cells: z.KvVorgabe is set by the caller
        // before each case.
        a.d[Kv] = &z.KvVorgabe;
        a.d[Nennweite] = &z.Nennweite;
        a.ganz[Rechenart] = 1;
        a.d[Expansionsfaktor] = &a.kratzD[Expansionsfaktor];
        // The expansion factor and the seven slots from IECFluessig on all share one scratch
        // value, so none of their outputs reach a cell.
        for (std::size_t k = 0; k < 7; ++k)
            a.d[IECFluessig + k] = &a.kratzD[Expansionsfaktor];
        detail::Rufen(a);
        // State 0 takes the liquid volume flow, 1 the mass flow, and any other state the standard
        // volume flow.
        z.RechenQ = zustand == 0   ? a.kratzD[VolumenstromFluessig]
                    : zustand == 1 ? a.kratzD[Massenstrom]
                                   : a.kratzD[Normvolumenstrom];
        return true;
    } catch (...) {
        // Any exception marks the case outdated and reports it, and the case yields false instead
        // of propagating.
        z.SetzeVeraltet(fall, true);
        detail::FehlerMelden(fall);
        return false;
    }
}

void RecalculateFlowOrDeltaP(medien::TMediumPosition& pos, Rechenzellen& z, int modus, const NachrechnenDienste& dienste)
{
    fields::TPositionsModell& m = pos.Modell;
    if (dienste.SetzeDllWerte)
        dienste.SetzeDllWerte();
    // Without a Kvs text or a nominal size nothing is calculated, and the position is not marked
    // unsaved.
    if (z.KvsText.trimmed().isEmpty() || z.Nennweite == 0) {
        platform::messageDlg(fields::Meldungen(327, 330), platform::MsgKind::Error, platform::mbOK, 0);
        return;
    }
    for (int c = 1; c <= 3; ++c) {
        if (dienste.Vollstaendig && !dienste.Vollstaendig(c, modus))
            continue;
        // The given Kv is the Kvs divided by the safety factor, e.g. Kvs 13 with factor 1.3 gives
        // 10.
        z.KvVorgabe = fields::ParseFloatText(z.KvsText) / z.Sicherheitsfaktor;
        if (modus == 1) {
            if (!RunValveCalculationCase(pos, z, c))
                continue;
            double q = z.RechenQ;
            try {
                // The flow is converted from the calculation unit to the display unit, and a
                // failed conversion leaves that case's cell and value untouched.
                q = umgerechnet(m, "q", q, flussTabelle(m.Zustand), m.Einheitenoffset, m.q_ui, c);
            } catch (const std::exception&) {
                continue;
            }
            m.q[c] = q;
            if (dienste.Zelle)
                dienste.Zelle(c, 1, fields::FormatiereZweiDezimal(q));
            m.MarkResultsOutdated();
        } else if (modus == 2) {
            if (!RechneDifferenzdruckFall(pos, z, c))
                continue;
            // An outlet pressure equal to the inlet pressure is refused with a message naming the
            // case, and its column-3 cell is emptied.
            if (z.RechenP2 == z.RechenP1) {
                platform::messageDlg(fields::Meldungen(543, 544) + u' ' + QString::number(c) + u' ' +
                                         fields::Meldungen(545, 548),
                                     platform::MsgKind::Error, platform::mbOK | platform::mbHelp, 15060);
                if (dienste.Zelle)
                    dienste.Zelle(c, 3, QString());
                continue;
            }
            double p2 = z.RechenP2;
            try {
                p2 = umgerechnet(m, "p2", p2, fields::UnitTablePressure, m.Einheitenoffset, m.p2_ui, c);
            } catch (const std::exception&) {
                continue;
            }
            m.p2[c] = p2;
            if (dienste.Zelle)
                dienste.Zelle(c, 3,
                              z.RechenP1 - z.RechenP2 <= 0.01 ? fields::FloatToDisplayText(p2)
                                                              : fields::FormatiereZweiDezimal(p2));
            m.MarkResultsOutdated();
        }
    }
    // Any mode other than 1 or 2 still passes the checks above and marks the position unsaved.
    m.setgespeichert(false);
}

void LoescheFallErgebnisse(Rechenzellen& z)
{
    // Each of the seven per-case result arrays is zeroed in full.
    for (fields::FallWerte* w : {&z.FaktorFL, &z.FaktorXtKc, &z.FaktorFd, &z.FaktorZy, &z.SchallTerm1,
                                 &z.SchallTerm2, &z.SchallDelta})
        w->fill(0);
}

void SetzeMaxKv(Rechenzellen& z)
{
    // Only cases 1 to 3 are compared, e.g. KvErf 4, 7, 5 gives MaxKv 7.
    z.MaxKv = z.KvErf[1];
    for (int c = 2; c <= 3; ++c)
        if (z.KvErf[c] > z.MaxKv)
            z.MaxKv = z.KvErf[c];
}

namespace {
// " Mach" for gas and vapour, else a blank and the unit's name.
QString geschwEinheit(const fields::TPositionsModell& m, int zustand, int einheit)
{
    if (zustand == 1 || zustand == 2)
        return QStringLiteral(" Mach");
    // List 35 holds the US unit names and list 34 the others; an index outside the list gives a
    // blank with no name.
    const QStringList& liste = fields::UnitLists[m.Einheitensystem == QLatin1String("US") ? 35 : 34];
    return u' ' + (einheit >= 0 && einheit < liste.size() ? liste[einheit] : QString());
}

// The end of a limit's message: "to" and the new value come before it.
QString anlassText(Grenzwertanlass anlass)
{
    switch (anlass) {
    case Grenzwertanlass::Bauart:
        return fields::DbSprachText(kTextNeueBauart);
    case Grenzwertanlass::Einsatzbereich:
        return fields::DbSprachText(kTextNeuerEinsatzbereich);
    case Grenzwertanlass::Zustand:
        break;
    }
    // A change of state of matter ends the message with message entry 431.
    return fields::Meldungen(431, 431);
}
} // namespace

void UpdateVelocityLimit(medien::TMediumPosition& pos, Rechenzellen& z, int alterZustand, int alteEinheit,
                         int einsatzbereich, Grenzwertanlass anlass)
{
    fields::TPositionsModell& m = pos.Modell;
    const double alt = z.MaxAustrittsgeschwindigkeit;
    double neu = alt;
    bool geaendert = false;
    // For gas and vapour the limit is 0.3 Mach, and a change is judged on the displayed text, so
    // differences below display precision are not reported.
    if (m.Zustand == 1 || m.Zustand == 2) {
        neu = 0.3;
        geaendert = fields::FloatToDisplayText(alt) != fields::FloatToDisplayText(0.3);
    } else {
        if (selbsttaetig(m.Ventilbauart)) {
            // A range of 0 or less gives 3.0 and 1 or 2 give 2.0; higher ranges keep the previous
            // liquid limit.
            if (einsatzbereich <= 0)
                z.GrenzGeschwFluessig = 3.0;
            else if (einsatzbereich <= 2)
                z.GrenzGeschwFluessig = 2.0;
        }
        neu = z.GrenzGeschwFluessig;
        try {
            // The liquid limit is converted for case 1 from the calculation unit into the limit's
            // display unit maxw_ui.
            neu = umgerechnet(m, "v", neu, fields::UnitTableVelocity, m.Einheitenoffset, z.maxw_ui, 1);
        } catch (const std::exception&) {
            // m/s into a length-per-time unit needs nothing that could be missing.
        }
        geaendert = neu != alt;
    }
    z.MaxAustrittsgeschwindigkeit = neu;
    // The message shows the old value in the old state's unit and the new one in the current
    // state's unit.
    if (geaendert && !pos.Modell.Lauf.WirdGeladen && fields::Optionen().AustrittsgeschwMeldung) {
        const QString text = fields::Meldungen(424, 429) + u' ' + fields::FloatToDisplayText(alt) +
                             geschwEinheit(m, alterZustand, alteEinheit) + u' ' + fields::Meldungen(430, 430) + u' ' +
                             fields::FloatToDisplayText(neu) + geschwEinheit(m, m.Zustand, z.maxw_ui) + u' ' +
                             anlassText(anlass);
        platform::messageDlg(text, platform::MsgKind::Information, platform::mbOK | platform::mbHelp, 15050);
    }
}

void UpdateKvsSafetyFactor(medien::TMediumPosition& pos, Rechenzellen& z)
{
    const QString& bauart = pos.Modell.Ventilbauart;
    const double alt = z.Sicherheitsfaktor;
    // The types ROHM and ROHF get 1.3 and every other type 1.1; the message always names the type
    // as its reason.
    const double neu = bauart == QLatin1String("ROHM") || bauart == QLatin1String("ROHF") ? 1.3 : 1.1;
    z.Sicherheitsfaktor = neu;
    if (fields::FloatToDisplayText(neu) != fields::FloatToDisplayText(alt) && !pos.Modell.Lauf.WirdGeladen &&
        fields::Optionen().KvsFaktorMeldung) {
        const QString text = fields::Meldungen(432, 435) + u' ' + fields::FloatToDisplayText(alt) + u' ' +
                             fields::Meldungen(430, 430) + u' ' + fields::FloatToDisplayText(neu) + u' ' +
                             anlassText(Grenzwertanlass::Bauart);
        platform::messageDlg(text, platform::MsgKind::Information, platform::mbOK, 15055);
    }
}

} // namespace valves
