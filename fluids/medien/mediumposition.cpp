#include "fluids/medien/mediumposition.h"

#include "fields/einheiten.h"
#include "fields/zahltexte.h"
#include "fluids/medconstdata.h"
#include "fluids/medien/intern.h"
#include "fluids/medien/mediumauswahl.h"
#include "platform/dialogs.h"

#include <algorithm>

namespace medien {

namespace {

using fields::ConvertUnit;

// Converts from the engine's unit row to the field's display unit and
// stores the value when it is above 0; otherwise (or when the conversion
// cannot be made) the entry stays and the case's flag is cleared.
void speichern(TMediumPosition& pos, int fall, double wert, double& ziel, const char* groesse,
               const fields::TUnitTable* tabelle, int von, int nach)
{
    if (wert > 0 && tabelle) {
        try {
            ConvertUnit(pos.Modell, QString::fromLatin1(groesse), wert, *tabelle, von, nach, fall);
        } catch (const fields::EinheitenFehler&) {
            wert = 0;
        }
    }
    if (wert > 0)
        ziel = wert;
    else
        pos.MediumAusDatenbank[std::size_t(fall - 1)] = false;
}

void speichernOhneEinheit(TMediumPosition& pos, int fall, double wert, double& ziel)
{
    speichern(pos, fall, wert, ziel, "", nullptr, 0, 0);
}

bool ersterGefuellterFall(const fields::TPositionsModell& m, int fall)
{
    return fall == 1 || (fall == 2 && m.p1[1] == 0) || (fall == 3 && m.p1[1] == 0 && m.p1[2] == 0);
}

// "1.01%": a rise in percent as the nudge messages show it.
QString anstieg(double verhaeltnis)
{
    return fields::FormatiereSignifikant((verhaeltnis - 1) * 100) + u'%';
}

// The entry contradicts the medium: the first filled case may switch the
// state of matter, a later one is told.
void widerspruch(TMediumPosition& pos, int fall, fluids::MedConstData& d, int neuerZustand, int fehlertext)
{
    if (ersterGefuellterFall(pos.Modell, fall)) {
        const platform::ModalResult r = platform::messageDlg(intern::Text(1102), platform::MsgKind::Confirmation,
                                                             platform::mbYes | platform::mbCancel, 0);
        if (r == platform::ModalResult::Yes) {
            pos.SetzeZustand(neuerZustand);
            MedCalcProc(d);
        }
    } else {
        platform::messageDlg(intern::Text(fehlertext, QString::number(fall)), platform::MsgKind::Error,
                             platform::mbOK, 0);
    }
}

} // namespace

void ReadOperatingCase(TMediumPosition& pos, int fall, fluids::MedConstData& d)
{
    fields::TPositionsModell& m = pos.Modell;
    double p1 = m.p1[fall];
    ConvertUnit(m, QStringLiteral("p"), p1, fields::UnitTablePressure, m.p1_ui, m.Einheitenoffset, fall);
    d.P1 = p1;
    double t = m.t1[fall];
    ConvertUnit(m, QStringLiteral("t"), t, fields::UnitTableTemperature, m.t1_ui, m.Einheitenoffset + 2, fall);
    d.T = t;
    d.Name = pos.Mediumname.toStdString();
    d.MediumNummer = pos.MediumNr;
    double p2 = m.p2[fall];
    ConvertUnit(m, QStringLiteral("p2"), p2, fields::UnitTablePressure, m.p2_ui, m.Einheitenoffset, fall);
    d.P2 = p2;
    d.Zustand = std::uint8_t(std::clamp(m.Zustand + 1, 0, 255));
}

void WriteMediumResults(TMediumPosition& pos, int fall, fluids::MedConstData& d)
{
    fields::TPositionsModell& m = pos.Modell;
    const int versatz = m.Einheitenoffset;

    if (m.Zustand == 0) {
        if (d.P1 <= d.Pv && d.Pv <= d.P1 + std::min(0.05 * d.P1, 0.2)) {
            // Just below the vapour pressure: computed just above it.
            const double p = 1.0001 * d.Pv;
            if ((p / d.P1 - 1) * 1000 > 1)
                platform::messageDlg(intern::Text(1101, anstieg(p / d.P1)), platform::MsgKind::Confirmation,
                                     platform::mbOK, 0);
            d.P1 = p;
            MedCalcProc(d);
        } else if (d.Pv >= d.P1 || (d.Pv < d.P1 && d.Tc > 0 && d.T > d.Tc)) {
            widerspruch(pos, fall, d, 1, 1103);
        }
    } else if (m.Zustand == 1 || m.Zustand == 2) {
        if (d.T < d.Ts1 && d.Ts1 <= d.T + 1) {
            const double t = d.Ts1 + 0.0001;
            if (t - d.T > 0.011)
                platform::messageDlg(intern::Text(1104, anstieg(t / d.T)), platform::MsgKind::Confirmation,
                                     platform::mbOK, 0);
            d.T = t;
            MedCalcProc(d);
        } else if (d.Ts1 > d.T || (d.Ts1 < 0 && d.P1 > d.Pc && d.T < d.Tc)) {
            widerspruch(pos, fall, d, 0, 1105);
        }
    }

    const bool fluessig = m.Zustand == 0;
    const bool gasfoermig = m.Zustand == 1 || m.Zustand == 2;
    if ((d.Zustand == 0 || d.Zustand == 1) && fluessig) {
        speichern(pos, fall, d.Rho1, m.rho[fall], "dichte", &fields::UnitTableDensityLiquid, versatz, m.rho_ui);
        speichern(pos, fall, d.Pv, pos.pv[fall], "p", &fields::UnitTablePressure, versatz, pos.pv_ui);
        speichern(pos, fall, d.Pc, pos.pc[fall], "p", &fields::UnitTablePressure, versatz, pos.pc_ui);
        speichern(pos, fall, d.Eta, pos.ny[fall], "ny", &fields::UnitTableViscosity, versatz + 1, pos.ny_ui);
        if (d.Pv > d.P2) {
            // The molar-mass row needs a normal density the outlet has not.
            if (pos.dichteAustritt_ui == 4)
                pos.dichteAustritt_ui = versatz;
            speichern(pos, fall, d.RhoDampf2, pos.dichteAustritt[fall], "dichteausd", &fields::UnitTableVolumeSteam,
                      versatz + 1, pos.dichteAustritt_ui);
            speichernOhneEinheit(pos, fall, d.Xd2, pos.xd2[fall]);
        }
    } else if ((d.Zustand == 2 || d.Zustand == 3) && gasfoermig) {
        speichernOhneEinheit(pos, fall, d.Kappa, pos.kappa[fall]);
        if (d.Z <= 0)
            d.Z = 1.0;
        speichernOhneEinheit(pos, fall, d.Z, m.z[fall]);
        const fields::TUnitTable& tabelle =
            m.Zustand == 1 ? fields::UnitTableVolumeSteam : fields::UnitTableDensityGas;
        speichern(pos, fall, d.Rho1, m.rho[fall], "dichte", &tabelle, versatz + 1, m.rho_ui);
        speichern(pos, fall, d.Eta, pos.ny[fall], "ny", &fields::UnitTableViscosity, versatz + 1, pos.ny_ui);
        speichernOhneEinheit(pos, fall, d.Ts1, pos.ts[fall]);
    }
}

} // namespace medien
