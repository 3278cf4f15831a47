#include "valves/dimensionierung.h"

#include "valves/checks.h"
#include "valves/drucktemp.h"
#include "valves/faelle.h"
#include "valves/komplettierung.h"
#include "valves/kvkennlinie.h"
#include "valves/passes.h"
#include "valves/quelbolibrary.h"
#include "valves/rechenzellen.h"
#include "valves/ventil.h"
#include "valves/ventilposition.h"
#include "valves/vorderauswahl.h"

#include "fields/datenmodul.h"
#include "fields/einheiten.h"
#include "fields/felder.h"
#include "fields/felder_db.h"
#include "fields/felder_quellen.h"
#include "fields/innenteile.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "fields/zahltexte.h"
#include "fluids/medconstdata.h"
#include "fluids/medium_engine.h"
#include "fluids/water.h"
#include "fluids/medien/mediumauswahl.h"
#include "platform/fpguard.h"
#include "positions/posformat.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace valves {

namespace {

using positions::Tabelle;

constexpr double kMmZollFaktor = 0.03937;

positions::Gitter& tab(positions::Position& pos, Tabelle t)
{
    return pos.Tab(t);
}

// A message with the arrow cursor; the previous cursor comes back after.
void zeige(TDimensionierungsAnsicht& a, const QString& text, platform::MsgKind art, unsigned knoepfe, int hilfe,
           QWidget* fenster)
{
    a.PfeilCursor();
    platform::messageDlg(text, art, knoepfe, hilfe, fenster);
    a.CursorWiederherstellen();
}

// A box within a sizing run: no busy cursor while it is up, the wait
// cursor back after it; the button pressed.
template <class Box>
platform::ModalResult ohneWarteCursor(TDimensionierungsAnsicht& a, const Box& box)
{
    a.CursorZurueck();
    const platform::ModalResult antwort = box();
    a.WarteCursor();
    return antwort;
}

bool spalteLeer(const positions::Gitter& g, int spalte, int von, int bis)
{
    for (int r = von; r <= bis; ++r)
        if (!positions::Zelle(g, spalte, r).isEmpty())
            return false;
    return true;
}

void fallMeldung(int spalte, TDimensionierungsAnsicht& a)
{
    const int basis = 77 + 3 * (std::clamp(spalte, 1, 3) - 1);
    zeige(a, fields::Meldungen(basis, basis + 2), platform::MsgKind::Error, platform::mbOK, 0, a.Meldungsfenster());
}

// A pressure of case `fall` in bar absolute ("p2" turns a drop into an
// absolute pressure).
double inBarAbs(positions::Position& pos, const char* groesse, double wert, int ui, int fall)
{
    fields::ConvertUnit(pos, QLatin1String(groesse), wert, fields::UnitTablePressure, ui, pos.Einheitenoffset, fall);
    return wert;
}

// Texts of the checks that name why a case is not sized.
constexpr int kTextFlussNull = 1293;
constexpr int kTextP1NichtPositiv = 1294;
constexpr int kTextP2NichtPositiv = 1295;
constexpr int kTextP2UeberP1 = 1296;
constexpr int kTextT1UnterNullpunkt = 1297;
constexpr int kTextWasserBereich = 1298;
constexpr int kTextZuGross = 1316;

// No plant's flow, pressure, temperature or medium value comes near this in
// any unit: a larger one is a typing error (1e308), whose squares and
// products would leave the range of the calculation's numbers.
constexpr double kGroessterWert = 1e100;

QString fallText(int text, int fall, const QStringList& weitere = {})
{
    return fields::MitArgumenten(fields::DbSprachText(text), QStringList{QString::number(fall)} + weitere);
}

// A limit of a check, given in bar(a) or degC, in the position's unit system
// with the unit's name: a US position's messages speak psi(a) and degF.
// The first unit of the position's list for a check's limits (`siListe`
// is the SI list, the US list follows it).
QString grenzeinheit(const positions::Position& pos, int siListe)
{
    const bool us = pos.Einheitensystem == u"US";
    return fields::UnitLists[std::size_t(siListe + (us ? 1 : 0))].value(0).trimmed();
}

QString grenzeInEinheiten(const positions::Position& pos, const fields::TUnitTable& tabelle, int siListe,
                          double wert)
{
    const bool us = pos.Einheitensystem == u"US";
    // Row 0 is the first unit of the SI list (the base), row 10 that of the US list.
    return fields::FloatToDisplayText(tabelle[us ? 10 : 0].FromBase(wert)) + u' ' + grenzeinheit(pos, siListe);
}

QString absoluterDruck(const positions::Position& pos, double bar)
{
    return grenzeInEinheiten(pos, fields::UnitTablePressure, 21, bar);
}

// The row of the process or medium table whose value of case `c` is too
// large to calculate with (-1: none), and its table.
int zuGrosseZeile(positions::Position& pos, int c, Tabelle& tabelle)
{
    struct Zeile {
        Tabelle tabelle;
        int zeile;
        const fields::FallWerte* werte;
    };
    std::vector<Zeile> zeilen = {{Tabelle::Prozess, 1, &pos.q}, {Tabelle::Prozess, 2, &pos.p1},
                                 {Tabelle::Prozess, 3, &pos.p2}, {Tabelle::Prozess, 4, &pos.t1},
                                 {Tabelle::Medium, 1, &pos.rho}};
    if (pos.Zustand == 0)
        zeilen.insert(zeilen.end(), {{Tabelle::Medium, 2, &pos.pv}, {Tabelle::Medium, 3, &pos.pc},
                                     {Tabelle::Medium, 4, &pos.ny}});
    else if (pos.Zustand == 1)
        zeilen.insert(zeilen.end(), {{Tabelle::Medium, 2, &pos.kappa}, {Tabelle::Medium, 3, &pos.ny}});
    else
        zeilen.insert(zeilen.end(), {{Tabelle::Medium, 2, &pos.kappa}, {Tabelle::Medium, 3, &pos.z},
                                     {Tabelle::Medium, 4, &pos.ny}});
    for (const Zeile& z : zeilen)
        if (!(std::abs((*z.werte)[c]) <= kGroessterWert)) {
            tabelle = z.tabelle;
            return z.zeile;
        }
    return -1;
}

// A process value of a complete case that no sizing can take is named
// before the library is asked, which could only say that the case failed:
// a value too large to calculate with (named by its row), a flow not above
// 0, a pressure not above 0 bar(a), p2 above p1, t1 below absolute zero.
bool EingabenPlausibel(positions::Position& pos, TDimensionierungsAnsicht& a, int c)
{
    Tabelle tabelle = Tabelle::Prozess;
    if (const int zeile = zuGrosseZeile(pos, c, tabelle); zeile >= 0) {
        const QString zeilenname = positions::Zelle(pos.Tab(tabelle), 0, zeile).simplified();
        zeige(a, fields::MitArgumenten(fields::DbSprachText(kTextZuGross), {QString::number(c), zeilenname}),
              platform::MsgKind::Error, platform::mbOK, 0, a.Meldungsfenster());
        return false;
    }
    const double p1 = inBarAbs(pos, "p", pos.p1[c], pos.p1_ui, c);
    const double p2 = inBarAbs(pos, "p2", pos.p2[c], pos.p2_ui, c);
    double t1K = pos.t1[c];
    fields::ConvertUnit(pos, QStringLiteral("t"), t1K, fields::UnitTableTemperature, pos.t1_ui,
                        pos.Einheitenoffset + 2, c);
    int text = 0;
    if (!(pos.q[c] > 0))
        text = kTextFlussNull;
    else if (!(p1 > 0))
        text = kTextP1NichtPositiv;
    else if (!(p2 > 0))
        text = kTextP2NichtPositiv;
    else if (p2 > p1)
        text = kTextP2UeberP1;
    else if (!(t1K > 0))
        text = kTextT1UnterNullpunkt;
    if (text == 0)
        return true;
    // The pressure checks name the unit of the 0 they compare with; the
    // texts hold the 0 themselves.
    const QStringList weitere = text == kTextP1NichtPositiv || text == kTextP2NichtPositiv
                                    ? QStringList{grenzeinheit(pos, 21)}
                                    : QStringList{};
    zeige(a, fallText(text, c, weitere), platform::MsgKind::Error, platform::mbOK, 0, a.Meldungsfenster());
    return false;
}

// What the significant-digit format shows, as a number again.
double gerundet(double wert)
{
    return fields::ParseFloatText(fields::FormatiereSignifikant(wert));
}

class KeineAnsicht : public TDimensionierungsAnsicht {};

} // namespace

void ValueCellText(bool negativErlaubt, QString& text, double wert)
{
    if (wert == 0 || (wert < 0 && !negativErlaubt))
        text.clear();
    else
        text = fields::FormatiereSignifikant(wert);
}

int AuswahlDurchlaeufeHoechstens()
{
    // The count is kept while the reference database stays as it was.
    static std::uint64_t gezaehltBei = 0;
    static int gezaehlt = 0;
    const std::uint64_t stand = fields::Referenzstand();
    if (stand != 0 && stand == gezaehltBei)
        return gezaehlt;
    // A count that showed an error is asked again, and shows it again.
    platform::MessageRecorder meldungen;
    platform::Variant anzahl;
    fields::HoleEinzelwert(QStringLiteral("SELECT COUNT(*) FROM NDNTyp"), 0, anzahl);
    const int n = std::max(1, anzahl.isNumber() ? int(anzahl.toInt()) : 0);
    if (meldungen.requests().empty()) {
        gezaehltBei = stand;
        gezaehlt = n;
    }
    return n;
}

TDimensionierungsAnsicht& OhneAnsicht()
{
    static KeineAnsicht ansicht;
    return ansicht;
}

// ---- the medium and the checks before the passes -----------------------

bool MediumspalteLeer(const positions::Position& pos, int spalte)
{
    return spalteLeer(pos.Tab(Tabelle::Medium), spalte, 1, pos.Zustand == 1 ? 3 : 4);
}

bool MediumEigenschaften(TVentilPosition& pos, TDimensionierungsAnsicht& a, int fall, bool fragen, int modus,
                         bool blattAktualisieren)
{
    const bool rechnen = [&] {
        if (pos.p1[fall] == 0)
            return false;
        if (modus <= 0 && pos.t1[fall] == 0 && positions::Zelle(pos.Tab(Tabelle::Prozess), fall, 4).isEmpty())
            return false;
        if (pos.MediumNr < 0)
            return false;
        if (!fragen)
            return true;
        if (!blattAktualisieren && MediumspalteLeer(pos, fall))
            return true;
        // Takeover of medium data: category wieMed (never, after a
        // message, always).
        switch (fields::Optionen().Kategoriemodus[4]) {
        case 2:
            return true;
        case 1:
            if (pos.MediumAntwort == 0) {
                const auto antwort = platform::messageDlg(fields::DbMeldungsText(75) + fields::DbMeldungsText(76),
                                                          platform::MsgKind::Confirmation,
                                                          platform::mbYesNo | platform::mbHelp, 11150,
                                                          a.Meldungsfenster());
                pos.MediumAntwort = int(antwort);
            }
            return pos.MediumAntwort == int(platform::ModalResult::Yes);
        default:
            return false;
        }
    }();
    if (rechnen) {
        fluids::MedConstData& d = pos.Zellen().Medium;
        medien::SelectMediumIfChanged(d, pos.Mediumname, pos.MediumNr);
        medien::ReadOperatingCase(pos, fall, d);
        if (!d.MedCalcProc)
            return true;
        medien::MedCalcProc(d);
        if (modus > 0) {
            pos.ts[fall] = d.Ts1;
            return true;
        }
        if (fluids::QuelleVonNummer(pos.MediumNr) == fluids::MediumQuelle::Wasser
            && !fluids::WaterInRange(d.P1, d.T)) {
            // Some of the procedure's values would still look valid (the
            // vapour pressure depends on t1 alone): none is kept.
            pos.MediumAusDatenbank[std::size_t(fall - 1)] = false;
            for (fields::FallWerte* w : {&pos.rho, &pos.pv, &pos.pc, &pos.ny, &pos.kappa, &pos.z})
                (*w)[fall] = 0;
            for (int r = 1; r <= 4; ++r)
                positions::SetzeZelle(pos.Tab(Tabelle::Medium), fall, r, QString());
            if (blattAktualisieren)
                a.MediumblattAktualisieren(fall);
            a.FlashingBefehl(FlashingAktualisieren(pos));
            const QStringList bereich = {
                absoluterDruck(pos, fluids::kWasserDruckHoechstens),
                grenzeInEinheiten(pos, fields::UnitTableTemperature, 27, fluids::kWasserTemperaturMindestens - 273.15),
                grenzeInEinheiten(pos, fields::UnitTableTemperature, 27, fluids::kWasserTemperaturHoechstens - 273.15)};
            zeige(a, fallText(kTextWasserBereich, fall, bereich), platform::MsgKind::Error, platform::mbOK, 0,
                  a.Meldungsfenster());
            return false;
        }
        pos.MediumAusDatenbank[std::size_t(fall - 1)] = true;
        medien::WriteMediumResults(pos, fall, d);

        // The medium table, then, when the call asks for it (the medium
        // command), an open medium sheet, whose write-back would otherwise
        // put its old values over these. The other callers run from the
        // process sheet or after the open sheets were committed.
        struct Zeile {
            int zeile;
            double wert;
            bool negativ;
        };
        std::vector<Zeile> zeilen;
        if (pos.Zustand == 0)
            zeilen = {{1, pos.rho[fall], false}, {2, pos.pv[fall], true}, {3, pos.pc[fall], false},
                      {4, pos.ny[fall], false}};
        else if (pos.Zustand == 1)
            zeilen = {{1, pos.rho[fall], false}, {2, pos.kappa[fall], false}, {3, pos.ny[fall], false}};
        else if (pos.Zustand == 2)
            zeilen = {{1, pos.rho[fall], false}, {2, pos.kappa[fall], false}, {3, pos.z[fall], false},
                      {4, pos.ny[fall], false}};
        for (const Zeile& z : zeilen) {
            QString text;
            ValueCellText(z.negativ, text, z.wert);
            positions::SetzeZelle(pos.Tab(Tabelle::Medium), fall, z.zeile, text);
        }
        if (blattAktualisieren)
            a.MediumblattAktualisieren(fall);
    }
    a.FlashingBefehl(FlashingAktualisieren(pos));
    return true;
}

bool ProzessdatenVollstaendig(const positions::Position& pos, int modus, int spalte, bool melden, bool& leerOut,
                              TDimensionierungsAnsicht& a)
{
    const positions::Gitter& g = pos.Tab(Tabelle::Prozess);
    leerOut = spalteLeer(g, spalte, 1, 4);
    if (leerOut)
        return false;
    static const std::vector<int> zeilen[3] = {{1, 2, 3, 4}, {2, 3, 4}, {1, 2, 4}};
    const auto& noetig = zeilen[std::clamp(modus, 0, 2)];
    const bool voll = std::all_of(noetig.begin(), noetig.end(),
                                  [&](int r) { return !positions::Zelle(g, spalte, r).isEmpty(); });
    if (!voll && melden)
        fallMeldung(spalte, a);
    return voll;
}

bool MediumdatenVollstaendig(const positions::Position& pos, int spalte, bool melden, TDimensionierungsAnsicht& a)
{
    if (MediumspalteLeer(pos, spalte))
        return false;
    const int bis = pos.Zustand == 1 ? 2 : 3;
    bool voll = true;
    for (int r = 1; r <= bis; ++r)
        voll = voll && !positions::Zelle(pos.Tab(Tabelle::Medium), spalte, r).isEmpty();
    if (!voll && melden)
        fallMeldung(spalte, a);
    return voll;
}

bool Dampfdruckfehler(positions::Position& pos, int fall, TDimensionierungsAnsicht& a)
{
    if (pos.Zustand != 0 || pos.p1[fall] == 0 || pos.pv[fall] == 0)
        return false;
    double p1 = pos.p1[fall];
    double pv = pos.pv[fall];
    // bar(a) is entry 0 of the SI pressure list, entry 2 of the US list.
    const int barA = pos.Einheitensystem == u"SI" ? 0 : 2;
    fields::ConvertUnit(pos, QStringLiteral("p1"), p1, fields::UnitTablePressure, pos.p1_ui, barA, fall);
    fields::ConvertUnit(pos, QStringLiteral("p"), pv, fields::UnitTablePressure, pos.pv_ui, barA, fall);
    if (pv <= p1 + std::min(0.05 * p1, 0.2))
        return false;
    zeige(a,
          fields::DbMeldungsText(218) + QString::number(fall) + fields::DbMeldungsText(219) + fields::Meldungen(70, 74),
          platform::MsgKind::Error, platform::mbOK | platform::mbHelp, 13650, a.Meldungsfenster());
    return true;
}

bool DampfUnterSaettigung(TVentilPosition& pos, int fall, TDimensionierungsAnsicht& a)
{
    if (pos.Zustand != 1 || pos.p1[fall] == 0)
        return false;
    // A saturation temperature of an earlier p1 must not count when the
    // engine gives none now.
    pos.ts[fall] = 0;
    MediumEigenschaften(pos, a, fall, false, 1, false);
    if (pos.ts[fall] <= 0)
        return false;
    double t1K = pos.t1[fall];
    try {
        fields::ConvertUnit(pos, QStringLiteral("t"), t1K, fields::UnitTableTemperature, pos.t1_ui, pos.Einheitenoffset + 2, fall);
    } catch (const fields::EinheitenFehler&) {
        return false;
    }
    return t1K * 1.0001 < pos.ts[fall];
}

bool DampfSaettigungPruefen(TVentilPosition& f, int k, TDimensionierungsAnsicht& a)
{
    // The inlet temperature as the user sees it: an open process sheet,
    // else the process table.
    QString t1Text;
    const bool blatt = a.ProzessblattT1(k, t1Text);
    if (!blatt)
        t1Text = positions::Zelle(f.Tab(Tabelle::Prozess), k, 4);
    if (!(f.MediumNr == 1 || (f.t1[k] == 0 && t1Text.isEmpty())))
        return false;
    if (!DampfUnterSaettigung(f, k, a))
        return false;
    double ts = f.ts[k];
    fields::ConvertUnit(f, QStringLiteral("t"), ts, fields::UnitTableTemperature, f.Einheitenoffset + 2, f.t1_ui, k);
    bool gemeldet = false;
    if (f.MediumNr == 1 && f.t1[k] != 0) {
        zeige(a,
              fields::DbMeldungsText(218) + QString::number(k) + fields::DbMeldungsText(219)
                  + fields::Meldungen(67, 68),
              platform::MsgKind::Error, platform::mbOK | platform::mbHelp, 13150, a.Prozessblattfenster());
        gemeldet = true;
    }
    f.t1[k] = ts;
    MediumEigenschaften(f, a, k, true, 0, false);
    const QString text = fields::FormatiereZweiDezimal(ts);
    if (blatt)
        a.ProzessblattT1Setzen(k, text);
    else
        positions::SetzeZelle(f.Tab(Tabelle::Prozess), k, 4, text);
    return gemeldet;
}

bool Flasht(positions::Position& pos, int fall)
{
    if (pos.Zustand != 0)
        return false;
    const double p1 = inBarAbs(pos, "p", pos.p1[fall], pos.p1_ui, fall);
    const double p2 = inBarAbs(pos, "p2", pos.p2[fall], pos.p2_ui, fall);
    const double pv = inBarAbs(pos, "p", pos.pv[fall], pos.pv_ui, fall);
    if (pv <= p2)
        return false;
    return pv <= p1 + std::min(0.05 * p1, 0.2);
}

bool FlashingAktualisieren(positions::Position& pos)
{
    std::array<bool, 3> flasht{};
    for (int c = 1; c <= 3; ++c)
        flasht[std::size_t(c - 1)] = Flasht(pos, c);
    for (int c = 1; c <= 3; ++c)
        if (!flasht[std::size_t(c - 1)]) {
            pos.xd2[c] = 0;
            pos.dichteAustritt[c] = 0;
        }
    return flasht[0] || flasht[1] || flasht[2];
}

void FlashingdatenBerechnen(positions::Position& pos, int fall)
{
    const double p1 = inBarAbs(pos, "p", pos.p1[fall], pos.p1_ui, fall);
    const double p2 = inBarAbs(pos, "p2", pos.p2[fall], pos.p2_ui, fall);
    const double pv = inBarAbs(pos, "p", pos.pv[fall], pos.pv_ui, fall);
    double t1 = pos.t1[fall];
    fields::ConvertUnit(pos, QStringLiteral("t"), t1, fields::UnitTableTemperature, pos.t1_ui, pos.Einheitenoffset + 2, fall);

    const auto fn = QuelboLibrary::instance().dampfgehaltWasserAusgang();
    if (!fn)
        throw std::runtime_error("the calculation library is not loaded");
    // The cells: the mixture density (kg/m3), the vapour quality and the
    // specific volume of saturated steam at p2. The outlet row holds the
    // saturated vapour, as the medium data fill it and as the calculation
    // takes it (it makes the mixture from it and the quality itself).
    double mischdichte = 0, dampfgehalt = 0, volumen = 0;
    {
        platform::FpGuard guard;
        fn(p1, p2, pv, t1, 0.0, &mischdichte, &dampfgehalt, &volumen);
    }

    // Item 4 is a molar mass, no density: the list's first unit instead.
    if (pos.dichteAustritt_ui == 4)
        pos.dichteAustritt_ui = 0;
    // m3/kg, the table's base, is row 0 of the outlet table in either unit
    // system.
    fields::ConvertUnit(pos, QStringLiteral("dichteausd"), volumen, fields::UnitTableVolumeSteam, pos.Einheitenoffset + 0,
                        pos.dichteAustritt_ui, fall);
    pos.dichteAustritt[fall] = gerundet(volumen);
    pos.xd2[fall] = gerundet(dampfgehalt * 100);
}

void PruefeFlashing(positions::Position& pos, TDimensionierungsAnsicht& a, FallFlags& aktiv)
{
    std::array<bool, 3> flasht{};
    QString faelle;
    for (int c = 1; c <= 3; ++c) {
        if (!aktiv[std::size_t(c - 1)])
            continue;
        flasht[std::size_t(c - 1)] = Flasht(pos, c);
        if (!flasht[std::size_t(c - 1)] || (pos.xd2[c] != 0 && pos.dichteAustritt[c] != 0))
            continue;
        // The quality is filled when missing; the saturated vapour's value
        // is the medium's (the medium data give it) or the user's, never the
        // water fits' of the library: an empty one stays empty for the
        // popup, and a case still without it is not sized.
        const double xd2 = pos.xd2[c];
        const double dichte = pos.dichteAustritt[c];
        const int ui = pos.dichteAustritt_ui;
        FlashingdatenBerechnen(pos, c);
        if (xd2 != 0)
            pos.xd2[c] = xd2;
        pos.dichteAustritt[c] = dichte;
        pos.dichteAustritt_ui = ui;
        faelle += QStringLiteral(" %1").arg(c);
    }
    if (!faelle.isEmpty()) {
        a.PfeilCursor();
        platform::messageDlg(fields::Meldungen(228, 232) + faelle + QStringLiteral(" )"),
                             platform::MsgKind::Information, platform::mbOK | platform::mbHelp, 13500,
                             a.Meldungsfenster());
        a.FlashingdatenZeigen();
        a.CursorWiederherstellen();
    }
    for (int c = 1; c <= 3; ++c)
        if (flasht[std::size_t(c - 1)])
            aktiv[std::size_t(c - 1)] = pos.xd2[c] != 0 && pos.dichteAustritt[c] != 0;
}

// ---- results into the cells and tables ------------------------------------

void KvErgebnisEintragen(positions::Position& pos, int c)
{
    const Rechenzellen& z = pos.Zellen();
    positions::Gitter& g = tab(pos, Tabelle::Ergebnis1);
    if (z.KvErf[c] != 0)
        g.SetzeZelle(c, 0, fields::FormatiereSignifikant(pos.ErgebnisInCv() ? z.KvErf[c] * fields::KvCvFaktor : z.KvErf[c]));
    if (z.DnErf[c] != 0)
        g.SetzeZelle(c, 1,
                     pos.ErgebnisInZoll() ? fields::FormatiereSignifikant(z.DnErf[c] * kMmZollFaktor) + u'"'
                                        : fields::FormatiereSignifikant(z.DnErf[c]));
}

void Ergebnisse23Eintragen(positions::Position& pos, int c)
{
    Rechenzellen& z = pos.Zellen();
    positions::Gitter& e2 = tab(pos, Tabelle::Ergebnis2);
    positions::Gitter& e3 = tab(pos, Tabelle::Ergebnis3);
    // A calculated value put into a display cell is noted as shown, so that
    // the next run tells it from an entry.
    const auto paare = z.FaktorPaare();
    auto berechnetGezeigt = [&z, &paare, c](const fields::FallWerte& anzeige) {
        for (std::size_t k = 0; k < paare.size(); ++k)
            if (paare[k].first == &anzeige)
                z.FaktorGezeigt[k][c] = anzeige[c];
    };
    // An entered value (display cell not 0) is kept for the calculation;
    // otherwise the calculated one is shown.
    auto tausch = [c, &berechnetGezeigt](fields::FallWerte& anzeige, fields::FallWerte& kopie) {
        if (anzeige[c] != 0)
            kopie[c] = anzeige[c];
        else {
            anzeige[c] = kopie[c];
            berechnetGezeigt(anzeige);
        }
        return fields::FormatiereZweiDezimal(anzeige[c]);
    };
    e2.SetzeZelle(c, 2, tausch(z.FaktorFL, z.FallFL));
    e2.SetzeZelle(c, 4, tausch(z.FaktorFd, z.FallFd));
    const QString& s = pos.Rechenstandard;
    if (pos.Zustand == 1 || pos.Zustand == 2) {
        if (s == u"DIN IEC") {
            z.SchallDelta[c] = z.Ergebnis105[c];
            berechnetGezeigt(z.SchallDelta);
            e3.SetzeZelle(c, 0, fields::FormatiereZweiDezimal(z.SchallDelta[c]));
        } else if (s == u"VDMA 79")
            e3.SetzeZelle(c, 0, tausch(z.SchallDelta, z.Ergebnis105));
        else if (s == u"VDMA 89" || s == u"KORDAN") {
            e3.SetzeZelle(c, 0, tausch(z.SchallTerm1, z.Ergebnis61));
            e3.SetzeZelle(c, 1, tausch(z.SchallTerm2, z.Ergebnis62));
        }
    } else if (pos.Zustand == 0) {
        if (s == u"DIN IEC") {
            z.FaktorZy[c] = z.Ergebnis117[c];
            berechnetGezeigt(z.FaktorZy);
            e3.SetzeZelle(c, 0, fields::FormatiereZweiDezimal(z.FaktorZy[c]));
        } else if (s == u"VDMA 79") {
            e3.SetzeZelle(c, 0, tausch(z.FaktorZy, z.FallXFz));
            e3.SetzeZelle(c, 1, tausch(z.SchallDelta, z.Ergebnis105));
        } else {
            e3.SetzeZelle(c, 0, tausch(z.FaktorZy, z.FallXFz));
            e3.SetzeZelle(c, 1, tausch(z.SchallTerm1, z.Ergebnis61));
            e3.SetzeZelle(c, 2, tausch(z.SchallTerm2, z.Ergebnis62));
            e3.SetzeZelle(c, 3, tausch(z.SchallDelta, z.Ergebnis105));
        }
        // A liquid's kc: the floor of the valve kind, or zy when larger.
        const double boden = z.VentilArtCode == 3 || z.VentilArtCode == 4 ? 0.4 : z.VentilArtCode == 5 ? 0.25 : 0.7;
        z.FallXT[c] = std::max(boden, z.FaktorZy[c]);
    }
    e2.SetzeZelle(c, 3, tausch(z.FaktorXtKc, z.FallXT));
}

void FallErgebnisseEintragen(positions::Position& pos, int c)
{
    Rechenzellen& z = pos.Zellen();
    positions::Gitter& e1 = tab(pos, Tabelle::Ergebnis1);
    positions::Gitter& e2 = tab(pos, Tabelle::Ergebnis2);
    // From here on the cell holds the display value.
    fields::ConvertUnit(pos, QStringLiteral("v"), z.Austrittsgeschw[c], fields::UnitTableVelocity, pos.Einheitenoffset, pos.w_ui, c);
    e1.SetzeZelle(c, 2, fields::FormatiereSignifikant(z.Austrittsgeschw[c]));
    if (pos.Zustand == 0 && pos.Rechenstandard == u"DIN IEC")
        z.FallSchallpegel[c] = z.Ergebnis111[c];
    e1.SetzeZelle(c, 3, fields::FormatiereSchallpegel(z.FallSchallpegel[c]));
    QString hub;
    if (IstRegler(pos.Ventilbauart))
        hub = fields::FormatiereSignifikant(fields::ParseFloatText(z.KvsText) / z.KvErf[c]);
    else if (z.KennlinieText != u"az")
        hub = z.HubRel[c] == -1 ? QStringLiteral("->0") : fields::FormatiereSignifikant(z.HubRel[c]);
    else
        hub = QStringLiteral("               -");
    e2.SetzeZelle(c, 0, hub);
    e1.SetzeZelle(c, 4, positions::StroemungszustandText(z.Stroemungszustand[c], pos.Zustand));
    e2.SetzeZelle(c, 1, fields::FormatiereZweiDezimal(z.FallX[c]));
}

void SchallwerteUebernehmen(positions::Position& pos, int c)
{
    // The per-case values W1 to W13 (index W - 1).
    enum WWert { W1, W2, W3, W4, W5, W6, W7, W8, W9, W10, W11, W12, W13 };
    const Rechenzellen& z = pos.Zellen();
    positions::Dateiwerte& d = pos.Dateidaten;
    const auto i = std::size_t(c - 1);

    auto& s = d.schall[i];
    auto stamm = [&s](std::string_view name, double wert) {
        for (std::size_t k = 0; k < positions::kSchallStamm.size(); ++k)
            if (name == positions::kSchallStamm[k])
                s[k] = wert;
    };
    stamm("fp", z.FallFp[c]);
    stamm("fr", z.FallFR[c]);
    stamm("rev", z.FallReynoldszahl[c]);
    // Uvc of a liquid, the Mach value of a gas method.
    stamm("uvc_mavc", z.Ergebnis104[c]);
    stamm("etaa", z.Ergebnis100[c]);
    stamm("regimet", z.Ergebnis98[c]);
    stamm("peakf", z.Ergebnis99[c]);
    stamm("x", z.FallX[c]);
    // The standards that share a method share the cells: LWi and the
    // A-weighted level at 1 m (the cell the sound level row shows) of the
    // 1989 method and the own one, Lw, LpW at the pipe wall and the level
    // with the radiating-area term of the IEC gas method.
    stamm("slpi89", z.Ergebnis49[c]);
    stamm("slpa1m89", z.FallSchallpegel[c]);
    stamm("sdpadin", z.Ergebnis53[c]);
    stamm("slpidin", z.Ergebnis52[c]);
    stamm("slpa1mdin", z.Ergebnis51[c]);
    stamm("yexp", z.FallExpansionsfaktor[c]);
    for (std::size_t b = 0; b < std::size_t(positions::kBaender); ++b) {
        d.lwi[b][i] = z.ReiheA[c][b];
        d.lwa[b][i] = z.ReiheB[c][b];
    }

    // W values: where a result table shows the value, the cell it shows.
    auto w = [&d, i](WWert n, double wert) { d.w[std::size_t(n)][i] = wert; };
    const bool fluessig = pos.Zustand == 0;
    w(W1, fluessig ? z.FaktorZy[c] : z.FallXFz[c]); // zy row (xFz at p1 for IEC)
    w(W2, z.FallXFz[c]);                             // xFz at the reference pressure
    w(W3, z.Ergebnis113[c]);                         // Lpi
    w(W4, z.Ergebnis114[c]);                         // internal level, 500 Hz to 8 kHz
    w(W5, z.Ergebnis112[c]);                         // outside level, 500 Hz to 8 kHz
    w(W6, z.FallSchallpegel[c]);                     // the sound level row
    w(W7, z.Ergebnis115[c]);                         // fp,turb
    w(W8, z.Ergebnis116[c]);                         // fp,cav
    w(W9, z.FallSchallpegel[c]);                     // the sound level row
    w(W10, z.SchallTerm1[c]);                        // noise term rows
    w(W11, z.SchallTerm2[c]);
    w(W12, z.Ergebnis50[c]); // LWA, outside the pipe over 500 Hz to 8 kHz
    // A gas case prints its Mach value only where its method computed one.
    w(W13, z.Ergebnis104[c]);

    // The actuator results as their tables show them; an open safety
    // position " -" keeps its value, as a read file does.
    const positions::Gitter& e4 = pos.Tab(Tabelle::Ergebnis4);
    const positions::Gitter& e5 = pos.Tab(Tabelle::Ergebnis5);
    for (int r = 0; r < 5; ++r)
        d.antriebErgebnis[std::size_t(r)] = fields::ParseFloatText(positions::Zelle(e4, 1, r));
    for (int r = 0; r < 4; ++r)
        d.antriebErgebnis[std::size_t(5 + r)] = fields::ParseFloatText(positions::Zelle(e5, 1, r));
    const QString offen = positions::Zelle(e5, 1, 4);
    if (offen != u" -")
        d.antriebErgebnis[9] = fields::ParseFloatText(offen);
}

// ---- the sizing ------------------------------------------------------------

// Trim material for cavitating cases of the standard design.
void InnenteilWerkstoffWaehlen(TVentilPosition& pos, TDimensionierungsAnsicht& a)
{
    Rechenzellen& z = pos.Zellen();
    auto& FallAktiv = pos.FallAktiv;
    if (pos.Ventilbauart != u"STD" || !(FallAktiv[0] || FallAktiv[1] || FallAktiv[2]))
        return;
    // The index as a number, -1 when the text is none.
    auto index = [&pos] {
        bool zahl = false;
        const int i = pos.Innenteilwerkstoff.toInt(&zahl);
        return zahl ? i : -1;
    };
    const int vorher = index();
    bool kavitierend = false;
    for (int c = 1; c <= 3; ++c)
        kavitierend = kavitierend || (FallAktiv[std::size_t(c - 1)] && z.Stroemungszustand[c] == 6);
    int modus = pos.Uebernahmemodi[18];
    positions::Gitter& ventil2 = tab(pos, Tabelle::Ventil2);
    if (positions::Zelle(ventil2, 1, 6).isEmpty()) {
        modus = 2;
        pos.Innenteilwerkstoff = kavitierend ? QStringLiteral("15") : QStringLiteral("9");
    } else if (kavitierend && vorher < 13) {
        if (modus == 1) {
            const QString frage = fields::MitArgumenten(fields::DbSprachText(1013), {fields::DbSprachText(997)});
            const auto antwort = ohneWarteCursor(a, [&] {
                return platform::messageDlg(frage, platform::MsgKind::Confirmation,
                                            platform::mbYes | platform::mbNo | platform::mbHelp, 484805,
                                            a.Meldungsfenster());
            });
            modus = antwort == platform::ModalResult::No ? 2 : 0;
        }
        if (modus == 2)
            pos.Innenteilwerkstoff = QStringLiteral("15");
    }
    const int neu = index();
    const QStringList liste = fields::InnenteilWerkstoffe(fields::DbSprachcode());
    if (neu != vorher && neu >= 0 && neu < liste.size())
        ventil2.SetzeZelle(1, 6, liste[neu]);
    if (!kavitierend)
        return;
    positions::Gitter& e1 = tab(pos, Tabelle::Ergebnis1);
    for (int c = 1; c <= 3; ++c) {
        if (!FallAktiv[std::size_t(c - 1)] || z.Stroemungszustand[c] != 6)
            continue;
        if (neu < 13 || (neu > 19 && z.Sitz > 4))
            z.Stroemungszustand[c] = 2;
        e1.SetzeZelle(c, 4, positions::StroemungszustandText(z.Stroemungszustand[c], pos.Zustand));
    }
}

// The check of one case before the first pass (vapour: saturation, liquid:
// vapour pressure); false drops the case.
bool PruefeFallVor(TVentilPosition& pos, TDimensionierungsAnsicht& a, int c)
{
    if (pos.Zustand == 1) {
        DampfSaettigungPruefen(pos, c, a);
        return true;
    }
    if (pos.Zustand == 0)
        return !Dampfdruckfehler(pos, c, a);
    return true;
}

// Self-operated volume regulators: vapour and gas drop every case; a liquid
// case whose outlet pressure is not above the minimum differential pressure
// drops out.
void PruefeMindestDifferenzdruck(TVentilPosition& pos, TDimensionierungsAnsicht& a)
{
    Rechenzellen& z = pos.Zellen();
    if (!MindestDifferenzdruckGilt(pos, z))
        return;
    if (pos.Zustand == 1 || pos.Zustand == 2) {
        ohneWarteCursor(a, [&] {
            return platform::messageDlg(fields::DbSprachText(1007), platform::MsgKind::Error,
                                        platform::mbOK | platform::mbHelp, 484802, a.Meldungsfenster());
        });
        pos.FallAktiv.fill(false);
        return;
    }
    // The default of 0.2 bar in the unit of the minimum differential
    // pressure, which the last valve row shows.
    double vorgabe = 0.2;
    fields::ConvertUnit(pos, QStringLiteral("p"), vorgabe, fields::UnitTableDp, pos.Einheitenoffset, z.dpmin_ui, 1);
    positions::Gitter& ventil1 = tab(pos, Tabelle::Ventil1);
    const int letzte = ventil1.Zeilen() - 1;
    const bool leer = positions::Zelle(ventil1, 1, letzte).isEmpty();
    int modus = leer ? 2 : pos.Uebernahmemodi[16];
    if (modus == 1 && z.DpMin != vorgabe) {
        const auto antwort = ohneWarteCursor(a, [&] {
            return platform::messageDlg(fields::Meldungen(564, 567), platform::MsgKind::Confirmation,
                                        platform::mbYes | platform::mbNo, 0, a.Meldungsfenster());
        });
        if (antwort == platform::ModalResult::No)
            modus = 2;
    }
    if (modus == 2) {
        z.DpMin = vorgabe;
        ventil1.SetzeZelle(1, letzte, fields::FormatiereZweiDezimal(vorgabe));
    }
    PruefeMindestDifferenzdruckFaelle(pos, z, pos.FallAktiv);
}

namespace {

void setzeDllWerte(TVentilPosition& pos)
{
    if (pos.Ventil)
        pos.Ventil->MacheAlle(fields::FeldOperation::SetzeDllWerte);
}

// A case without an entered viscosity is sized with a vanishing one (this
// value in mm²/s), so that its flow counts as fully turbulent. Its Reynolds
// number scales with the inverse viscosity: the viscosity at which the flow
// would leave the turbulent range (Rev 10000) tells how far that holds.
constexpr double kOhneViskositaet = 1e-5;
constexpr double kTurbulentAb = 10000;

// The cases without an entered viscosity: the smallest viscosity at which
// one of them leaves the turbulent range. It is a kinematic viscosity, so
// it is shown in the position's viscosity unit when that is a kinematic
// one, else in the unit system's first kinematic unit (mm²/s, cSt). Far
// below any real liquid's the sizing is meaningless and every case drops;
// below 20 the user is told that no viscosity is known and up to which
// value the turbulent sizing holds.
void ViskositaetPruefen(TVentilPosition& pos, TDimensionierungsAnsicht& a, FallFlags& aktiv)
{
    const Rechenzellen& z = pos.Zellen();
    const bool kinematisch = pos.ny_ui == 0 || pos.ny_ui == 2;
    const int einheitIndex = kinematisch ? pos.ny_ui : 0;
    QString faelle;
    double kleinste = 9e9;
    for (int c = 1; c <= 3; ++c) {
        if (!aktiv[std::size_t(c - 1)] || pos.ny[c] != 0)
            continue;
        faelle += QString::number(c) + u' ';
        double ny = z.FallReynoldszahl[c] * kOhneViskositaet / kTurbulentAb;
        fields::ConvertUnit(pos, QStringLiteral("ny"), ny, fields::UnitTableViscosity, pos.Einheitenoffset,
                            einheitIndex, c);
        kleinste = std::min(kleinste, ny);
    }
    if (kleinste >= 9e9)
        return;
    const QStringList& einheiten = fields::UnitLists[pos.Einheitensystem == u"US" ? 30 : 29];
    const QString einheit = u' ' + einheiten.value(einheitIndex);
    const QString text = fields::MitArgumenten(fields::DbSprachText(1347), {faelle.trimmed()}) + QStringLiteral(", \n");
    if (kleinste < 0.01) {
        // Two decimals would show 0 here.
        const QString wert = fields::FloatToDisplayText(kleinste) + einheit;
        zeige(a, text + fields::MitArgumenten(fields::DbSprachText(1349), {wert}), platform::MsgKind::Error,
              platform::mbOK, 0, a.Meldungsfenster());
        aktiv.fill(false);
    } else if (kleinste < 20) {
        const QString wert = fields::FormatiereZweiDezimal(kleinste) + einheit;
        zeige(a, text + fields::MitArgumenten(fields::DbSprachText(1348), {wert}), platform::MsgKind::Warning,
              platform::mbOK, 0, a.Meldungsfenster());
    }
}

// The wait cursor of a sizing run: on for as long as the run lasts. A box
// the run shows itself lifts it while the box is up; a step whose boxes
// take every busy cursor down themselves (the questions of the selection
// and of the checks) gets it back when the step is done.
class WarteCursorHalter {
public:
    explicit WarteCursorHalter(TDimensionierungsAnsicht& a)
        : a_(a)
    {
        a_.WarteCursor();
    }
    ~WarteCursorHalter() { a_.CursorZurueck(); }
    WarteCursorHalter(const WarteCursorHalter&) = delete;
    WarteCursorHalter& operator=(const WarteCursorHalter&) = delete;

    // A box of the run, with no busy cursor while it is up.
    template <class Box>
    void Meldung(const Box& box)
    {
        ohneWarteCursor(a_, box);
    }
    // A step whose boxes may take the cursor down.
    template <class Schritt>
    void Danach(const Schritt& schritt)
    {
        schritt();
        a_.WarteCursor();
    }

private:
    TDimensionierungsAnsicht& a_;
};

// What the selection loop keeps from turn to turn.
struct AuswahlStand {
    int hoechstens = 1;      // turns at most
    double letzteDN = 0;     // the size of the last restart
    double vorigeKvs = -1;   // the Kvs of the last repeat
    int faktorAntwort = 0;   // the answer on entered valve factors: asked once a run
    bool gemeldet1015 = false;
    std::array<AuswahlErgebnis, 3> auswahl{}; // how each case's pass with the selection ended
};

// One sizing run of a position, in its phases: the cases prepared and
// given their first pass, the selection loop, the results and checks after
// it. The record's FallAktiv says which cases go on; every step that drops
// one says why in the run's outcome.
class Dimensionierungslauf {
public:
    Dimensionierungslauf(TVentilPosition& pos, TDimensionierungsAnsicht& a, WarteCursorHalter& warten,
         std::array<FallAusgang, 3>& ausgang)
        : pos_(pos)
        , a_(a)
        , warten_(warten)
        , z_(pos.Zellen())
        , ausgang_(ausgang)
    {
    }

    void Ausfuehren();

private:
    bool& aktiv(int c) { return pos_.FallAktiv[std::size_t(c - 1)]; }
    bool einer() const { return pos_.FallAktiv[0] || pos_.FallAktiv[1] || pos_.FallAktiv[2]; }
    // Why a case went: the first step that dropped it says.
    void fallenLassen(int c, FallAusgang grund)
    {
        if (ausgang_[std::size_t(c - 1)] == FallAusgang::Berechnet)
            ausgang_[std::size_t(c - 1)] = grund;
    }
    // Marks the cases a step left without their flag.
    void nachSchritt(const FallFlags& vorher, FallAusgang grund)
    {
        for (int c = 1; c <= 3; ++c)
            if (vorher[std::size_t(c - 1)] && !aktiv(c))
                fallenLassen(c, grund);
    }
    void melden(int c)
    {
        warten_.Meldung([&] {
            return platform::messageDlg(VentilBerechnungFehlertext(c), platform::MsgKind::Error, platform::mbOK, 1,
                                        a_.Meldungsfenster());
        });
    }
    // A step of one case: whatever it raises (the medium engine, a unit
    // conversion, the library) stays here; the case is reported and drops
    // out, the others go on.
    template <class Schritt>
    bool fallSchritt(int c, const Schritt& schritt)
    {
        try {
            schritt();
            return true;
        } catch (...) {
            z_.SetzeVeraltet(c, true);
            aktiv(c) = false;
            fallenLassen(c, FallAusgang::Rechenfehler);
            melden(c);
            return false;
        }
    }

    // Preparing the cases.
    void EingabenPruefen();
    void VorDenDurchgaengen();
    double ErsterDurchgang();
    // The selection loop.
    std::array<AuswahlErgebnis, 3> Auswahlschleife(double mindestNennweite);
    bool Durchlauf(int durchlauf, AuswahlStand& s);
    void Waehlen(std::array<AuswahlErgebnis, 3>& auswahl);
    bool GroesseAngenommen() const;
    bool GroesserNeuStarten(int durchlauf, AuswahlStand& s);
    void MitDerWahlRechnen(int& faktorAntwort);
    void Melde1015(AuswahlStand& s);
    // After the loop.
    void NachDerSchleife(const std::array<AuswahlErgebnis, 3>& auswahl);
    void ErgebnisseEintragen();
    void Nachpruefungen();

    TVentilPosition& pos_;
    TDimensionierungsAnsicht& a_;
    WarteCursorHalter& warten_;
    Rechenzellen& z_;
    std::array<FallAusgang, 3>& ausgang_;
};

void Dimensionierungslauf::Ausfuehren()
{
    pos_.ClearPositionResults();
    z_.FallVeraltet.fill(false);
    pos_.FallAktiv.fill(false);
    try {
        EingabenPruefen();
        VorDenDurchgaengen();
        const double mindestNennweite = ErsterDurchgang();
        NachDerSchleife(Auswahlschleife(mindestNennweite));
    } catch (...) {
        // A step of the whole position raised: no case has a result.
        for (int c = 1; c <= 3; ++c)
            if (aktiv(c)) {
                aktiv(c) = false;
                fallenLassen(c, FallAusgang::Rechenfehler);
                melden(c);
            }
        pos_.MarkResultsOutdated();
    }
    pos_.setgespeichert(false);
}

// ---- preparing the cases ---------------------------------------------------

// The medium data of every case, then which cases are complete and
// plausible: those go on.
void Dimensionierungslauf::EingabenPruefen()
{
    setzeDllWerte(pos_);
    std::array<bool, 3> medium{};
    for (int c = 1; c <= 3; ++c) {
        bool imBereich = true;
        // The run's medium step leaves the outlet vapour fraction as the
        // position holds it: an entered one is the user's, and a missing
        // one is the flashing check's to fill and show. The medium data
        // fill it as the process data are typed, and clear it where a case
        // stops flashing.
        const auto schritt = [&] {
            const double xd2 = pos_.xd2[c];
            imBereich = MediumEigenschaften(pos_, a_, c, true, 0, false);
            if (Flasht(pos_, c))
                pos_.xd2[c] = xd2;
        };
        if (!(medium[std::size_t(c - 1)] = fallSchritt(c, schritt) && imBereich))
            ausgang_[std::size_t(c - 1)] = FallAusgang::Mediumfehler;
    }
    for (int c = 1; c <= 3; ++c) {
        bool leer = false;
        aktiv(c) = medium[std::size_t(c - 1)] && ProzessdatenVollstaendig(pos_, 0, c, true, leer, a_)
                   && MediumdatenVollstaendig(pos_, c, true, a_);
        if (aktiv(c))
            ausgang_[std::size_t(c - 1)] = FallAusgang::Berechnet;
        else if (medium[std::size_t(c - 1)] && !leer)
            ausgang_[std::size_t(c - 1)] = FallAusgang::Unvollstaendig;
    }
    for (int c = 1; c <= 3; ++c)
        if (aktiv(c) && fallSchritt(c, [&] { aktiv(c) = EingabenPlausibel(pos_, a_, c); }) && !aktiv(c))
            ausgang_[std::size_t(c - 1)] = FallAusgang::Unplausibel;
}

// The checks of the cases that go on, before their first pass.
void Dimensionierungslauf::VorDenDurchgaengen()
{
    CheckCaseOrder(pos_, pos_.FallAktiv, [this](int fall, int zeile, const QString& text) {
        positions::SetzeZelle(pos_.Tab(Tabelle::Prozess), fall, zeile, text);
    });
    // A flashing case is sized only with its vapour fraction and outlet
    // density (computed where missing, an entered value kept).
    FallFlags vorher = pos_.FallAktiv;
    PruefeFlashing(pos_, a_, pos_.FallAktiv);
    nachSchritt(vorher, FallAusgang::Flashing);
    // The run's take-over modes, before the first step that reads one.
    if (const TVentil* v = VentilVon(pos_); v && v->DatenInGittern())
        VorDerAuswahl(pos_);
    vorher = pos_.FallAktiv;
    PruefeMindestDifferenzdruck(pos_, a_);
    nachSchritt(vorher, FallAusgang::Mindestdifferenzdruck);
    for (int c = 1; c <= 3; ++c)
        if (aktiv(c)) {
            fallSchritt(c, [&] { aktiv(c) = PruefeFallVor(pos_, a_, c); });
            if (!aktiv(c))
                fallenLassen(c, FallAusgang::Vorpruefung);
        }
}

// The first pass gives each case its required Kv and size; the largest
// size is the smallest the selection may take.
double Dimensionierungslauf::ErsterDurchgang()
{
    for (int c = 1; c <= 3; ++c) {
        z_.KvErf[c] = z_.DnErf[c] = 0;
        if (aktiv(c))
            fallSchritt(c, [&] {
                setzeDllWerte(pos_);
                aktiv(c) = RechneFallVor(pos_, z_, c);
            });
    }
    nachSchritt({true, true, true}, FallAusgang::Rechenfehler);
    for (int c = 1; c <= 3; ++c)
        if (aktiv(c))
            KvErgebnisEintragen(pos_, c);
    return std::max({z_.DnErf[1], z_.DnErf[2], z_.DnErf[3]});
}

// ---- the selection loop ----------------------------------------------------

// While a case is active the valve object picks a valve for the required Kv
// (its Auswahl sets the Kv-per-DN² coefficient and may raise the smallest
// size) and the cases are sized with it. A turn is taken again in two
// ways: restarted with a larger size when the Kvs is too large for the size
// the coefficient allows, repeated while the Kvs is still below the
// required one and the selection finds a larger one. No more turns than the
// reference data know sizes.
std::array<AuswahlErgebnis, 3> Dimensionierungslauf::Auswahlschleife(double mindestNennweite)
{
    AuswahlStand s;
    pos_.MinNennweite = mindestNennweite;
    s.hoechstens = AuswahlDurchlaeufeHoechstens();
    // The library leaves the travel alone for a characteristic it has no
    // rule for; unless a measured curve settles it later, such a case
    // shows that its travel could not be determined, not the 0 of the
    // cleared results.
    for (int c = 1; c <= 3; ++c)
        if (aktiv(c))
            z_.HubRel[c] = -1;
    int durchlauf = 1;
    while (Durchlauf(durchlauf, s))
        ++durchlauf;
    return s.auswahl;
}

// One turn of the selection loop; true when another one follows.
bool Dimensionierungslauf::Durchlauf(int durchlauf, AuswahlStand& s)
{
    Waehlen(s.auswahl);
    if (einer() && !GroesseAngenommen()) {
        if (GroesserNeuStarten(durchlauf, s))
            return true;
        Melde1015(s);
    }
    if (einer())
        MitDerWahlRechnen(s.faktorAntwort);
    SetzeMaxKv(z_);
    const double kvs = fields::ParseFloatText(z_.KvsText);
    if (einer() && z_.MaxKv * pos_.Sicherheitsfaktor > kvs * 1.0001 && pos_.Uebernahmemodi[2] != 0) {
        // Repeated only while the selection takes a larger Kvs.
        if (kvs > s.vorigeKvs && durchlauf < s.hoechstens) {
            s.vorigeKvs = kvs;
            return true;
        }
        Melde1015(s);
    }
    return false;
}

// The valve object's choice, then each case's pass with it.
void Dimensionierungslauf::Waehlen(std::array<AuswahlErgebnis, 3>& auswahl)
{
    pos_.KvsKoeffizient = 0;
    if (einer())
        if (TVentil* ventil = VentilVon(pos_))
            ventil->Auswahl();
    for (int c = 1; c <= 3; ++c)
        if (aktiv(c))
            fallSchritt(c, [&] {
                setzeDllWerte(pos_);
                auswahl[std::size_t(c - 1)] = RechneFallMitAuswahl(pos_, z_, c);
                if (auswahl[std::size_t(c - 1)] == AuswahlErgebnis::Fehlgeschlagen)
                    aktiv(c) = false;
            });
}

// Every case kept a piping factor, and the Kvs fits the size the
// coefficient allows.
bool Dimensionierungslauf::GroesseAngenommen() const
{
    bool fpPositiv = true;
    for (int c = 1; c <= 3; ++c)
        fpPositiv = fpPositiv && (!pos_.FallAktiv[std::size_t(c - 1)] || z_.FallFp[c] >= 0);
    const double dn = z_.Nennweite;
    return fpPositiv
           && (pos_.KvsKoeffizient == 0 || fields::ParseFloatText(z_.KvsText) <= pos_.KvsKoeffizient * dn * dn + 0.4);
}

// A restart needs a nominal size the selection found at or above the
// smallest one asked for, larger than the last; the next turn asks for a
// size above it.
bool Dimensionierungslauf::GroesserNeuStarten(int durchlauf, AuswahlStand& s)
{
    const double dn = z_.Nennweite;
    if (!(durchlauf < s.hoechstens && dn >= pos_.MinNennweite && dn > s.letzteDN && dn != s.letzteDN + 1))
        return false;
    s.letzteDN = dn;
    pos_.MinNennweite = dn + 1;
    return true;
}

// The cases with the chosen valve: its factors against the entered ones,
// the results, the pass after the selection.
void Dimensionierungslauf::MitDerWahlRechnen(int& faktorAntwort)
{
    // The library makes the characteristic of a very small Kvs linear.
    if (z_.KennlinieCode == 1 || z_.KennlinieCode == 3)
        SetzeKennlinieLinear(pos_);
    warten_.Danach([&] { GleicheVentilfaktorenAb(z_, faktorAntwort); });
    for (int c = 1; c <= 3; ++c)
        if (aktiv(c))
            Ergebnisse23Eintragen(pos_, c);
    for (int c = 1; c <= 3; ++c)
        if (aktiv(c))
            BegrenzeErgebnis3Wert(pos_, z_, c);
    for (int c = 1; c <= 3; ++c)
        if (aktiv(c))
            fallSchritt(c, [&] {
                setzeDllWerte(pos_);
                if (!RechneFallNach(pos_, z_, c))
                    aktiv(c) = false;
                else if (z_.FallFp[c] < 0) {
                    // Never dropped silently.
                    aktiv(c) = false;
                    melden(c);
                }
            });
    for (int c = 1; c <= 3; ++c)
        if (aktiv(c)) {
            KvErgebnisEintragen(pos_, c);
            Ergebnisse23Eintragen(pos_, c);
        }
}

// No valve of the required size: said once a run.
void Dimensionierungslauf::Melde1015(AuswahlStand& s)
{
    if (s.gemeldet1015)
        return;
    s.gemeldet1015 = true;
    warten_.Meldung([&] {
        return platform::messageDlg(fields::DbSprachText(1015), platform::MsgKind::Error,
                                    platform::mbOK | platform::mbHelp, 484801, a_.Meldungsfenster());
    });
}

// ---- after the loop --------------------------------------------------------

void Dimensionierungslauf::NachDerSchleife(const std::array<AuswahlErgebnis, 3>& auswahl)
{
    // A case the run leaves with a negative piping factor has no result.
    for (int c = 1; c <= 3; ++c)
        if (aktiv(c) && (auswahl[std::size_t(c - 1)] == AuswahlErgebnis::FpNegativ || z_.FallFp[c] < 0)) {
            aktiv(c) = false;
            melden(c);
        }
    nachSchritt({true, true, true}, FallAusgang::Rechenfehler);
    if (!einer())
        return;
    ErgebnisseEintragen();
    InnenteilWerkstoffWaehlen(pos_, a_);
    if (einer())
        pos_.MarkValveResultsCurrent();
    warten_.Danach([this] { Nachpruefungen(); });
    // The result pages stay on the valve data.
    a_.ErgebnisseitenZeigen();
}

// Travel, velocity, noise and flow state of each case into the tables and
// the position file's values.
void Dimensionierungslauf::ErgebnisseEintragen()
{
    const KennlinienPosition kp = KennlinienPositionVon(pos_);
    TKvKennlinie kennlinie;
    if (fields::DatenModul)
        LadeKvKennlinie(fields::DatenModul->KLData, kp, kennlinie);
    for (int c = 1; c <= 3; ++c)
        if (aktiv(c))
            fallSchritt(c, [&] {
                const double hub = BerechneHubAusKv(kp, kennlinie, z_.HubRel[c], z_.KvErf[c]);
                z_.HubRel[c] = hub >= 0 ? hub : -1;
                FallErgebnisseEintragen(pos_, c);
                SchallwerteUebernehmen(pos_, c);
            });
}

// The checks of the sized cases: the viscosity and the auxiliary pressure
// can still drop a case, the others only tell.
void Dimensionierungslauf::Nachpruefungen()
{
    FallFlags vorher = pos_.FallAktiv;
    ViskositaetPruefen(pos_, a_, pos_.FallAktiv);
    nachSchritt(vorher, FallAusgang::Nachpruefung);
    // A viscosity far below the usable range leaves no case with a valid
    // result: what the run showed is stale, not printed or exported as
    // current.
    if (!einer())
        pos_.MarkResultsOutdated();
    vorher = pos_.FallAktiv;
    PruefeHilfsdruck(pos_, z_, pos_.FallAktiv);
    nachSchritt(vorher, FallAusgang::Nachpruefung);
    MeldeHubGrenzen(z_, pos_.FallAktiv);
    PruefeAustrittsgeschwindigkeit(pos_, z_, pos_.FallAktiv);
    PruefeSchallpegelGrenze(z_, pos_.FallAktiv);
}

} // namespace

// The view shows the wait cursor for as long as the run lasts, lifted while
// a box of the run is up.
DimensionierungsErgebnis Dimensioniere(TVentilPosition& pos, TDimensionierungsAnsicht& ansicht)
{
    DimensionierungsErgebnis ergebnis;
    platform::MessageRecorder protokoll;
    // A position without any process data has nothing to size: the first
    // case's message says what is missing, and the position stays as it
    // was (its results, the sibling's data, saved or not).
    bool ohneProzessdaten = true;
    for (int c = 1; c <= 3; ++c)
        ohneProzessdaten = ohneProzessdaten && spalteLeer(pos.Tab(Tabelle::Prozess), c, 1, 4);
    if (ohneProzessdaten) {
        fallMeldung(1, ansicht);
        ergebnis.meldungen = protokoll.requests();
        return ergebnis;
    }
    // The run reads the same reference tables many times; nothing writes
    // them meanwhile.
    fields::ReferenzLesung lesung;
    // What the run finds wrong with the rating it says, even when the last
    // run said the same.
    DruckTemp().StufenmeldungVergessen();
    pos.SchwesterDatenVerwerfen();
    ansicht.SchwesterPanelVerbergen();
    pos.Mikroventil = pos.Gehaeuseform == u"mikro" || pos.Dateidaten.type_v.contains(u"PQZA");
    {
        WarteCursorHalter warten(ansicht);
        Dimensionierungslauf(pos, ansicht, warten, ergebnis.faelle).Ausfuehren();
    }
    pos.Lauf.Uebernahmekategorie = 0;
    if (pos.Ventil)
        pos.Ventil->MacheAlle(fields::FeldOperation::HoleVentAntImmerChange);
    ergebnis.meldungen = protokoll.requests();
    return ergebnis;
}

} // namespace valves
