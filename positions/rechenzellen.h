#pragma once
// The cells of a position that the valve calculation passes hand to the
// calculation library: the calculation inputs of the case being calculated
// (one set, overwritten for every case), the codes the valve object writes,
// the per-case results the library writes back, and the display-side values
// of the valve and pipe that the inputs are converted from.
//
// The position owns one of these; the library writes through pointers into
// it during a call, so its address must not change while a call runs. The
// position's settings that the calculation reads (safety factor, sound
// level limit, catalog, standard, the units of pipe wall, travel and seat
// bore, the outlet-velocity limit and its unit) have their one home here:
// the record's members of those names refer to these cells.
// Pressures bar absolute, temperatures K, lengths mm, flows per hour (the
// calculation units) unless a member says otherwise.

#include "fields/positionmodel.h"
#include "fluids/medconstdata.h"

#include <QString>

#include <array>
#include <utility>
#include <cstdint>

namespace positions {

// One integer cell per operating case, indexed 1 to 3 (the library writes
// 32-bit integers).
class FallGanzzahlen {
public:
    std::int32_t& operator[](int fall) { return werte_.at(static_cast<std::size_t>(fall - 1)); }
    std::int32_t operator[](int fall) const { return werte_.at(static_cast<std::size_t>(fall - 1)); }
    void fill(std::int32_t v) { werte_.fill(v); }

private:
    std::array<std::int32_t, 3> werte_{};
};

// Ten result values per operating case (the library's result arrays A, B).
class FallReihen {
public:
    std::array<double, 10>& operator[](int fall) { return werte_.at(static_cast<std::size_t>(fall - 1)); }
    const std::array<double, 10>& operator[](int fall) const
    {
        return werte_.at(static_cast<std::size_t>(fall - 1));
    }

private:
    std::array<std::array<double, 10>, 3> werte_{};
};

struct Rechenzellen {
    // --- calculation inputs of the case being calculated -------------------
    double RechenQ = 0;  // m3/h liquid, m3/h (norm) gas, kg/h vapour
    double RechenQ2 = 0; // RechenQ after its conversion
    double RechenT1 = 0;
    double RechenP1 = 0;
    double RechenP2 = 0; // also the result of the outlet-pressure run
    double RechenDichte = 0;  // kg/m3, kg/m3 (norm) gas, m3/kg vapour
    double RechenDichte2 = 0; // outlet density cell
    double RechenNy = 0;
    double RechenPv = 0;
    double RechenPc = 0;
    double RechenDichteAustritt = 0;
    double RechenXd2 = 0; // fraction
    double RechenCr = 0, RechenRhoWand = 0, RechenDi = 0, RechenWs = 0;
    double RechenHub = 0, RechenSitz = 0;
    double RechenGrenzGeschw = 0; // m/s liquid, Mach gas and vapour
    double RechenZustand = 0;     // 1.0 liquid, 2.0 gas, 3.0 vapour (medium type)

    // --- written by the valve object or the pass ----------------------------
    std::int32_t RechenMediumCode = 0; // 10 liquid, 30 vapour, 20 gas, + noise method
    std::int32_t BaureiheNr = 0;
    std::int32_t GeraeuschCode = 0; // flow-divider code
    std::int32_t VentilArtCode = 0; // 10 to 16: self-operated kinds
    std::int32_t KennlinieCode = 0; // the library may rewrite it
    std::int32_t RechenIso = 0;
    std::int32_t FTC = 0;
    std::int32_t DrehGeraeuschStufe = 0;
    std::int32_t DrehKennlinienArt = 0;
    // The position's Kvs safety factor (the record names this cell
    // Position::Sicherheitsfaktor).
    double Sicherheitsfaktor = 1.1;
    QString KvsText; // Kvs of the chosen valve as text
    double Nennweite = 0; // nominal size passed to the calculation
    double RechenPN = 0, RechenD1 = 0, RechenD2 = 0;
    double KvVorgabe = 0; // flow coefficient of the flow and outlet-pressure runs
    double Konvergenzquotient = 0;

    // --- display-side values of valve and pipe, with their unit indexes -----
    // (the unit indexes are the record's cr_ui, rhor_ui, di_ui, ws_ui,
    // travel_ui and sb_ui)
    double RohrCr = 0, RohrRhoWand = 0, RohrDi = 0, RohrWs = 0;
    int cr_ui = 0, rhor_ui = 0, di_ui = 0, ws_ui = 0;
    double Hub = 0, Sitz = 0;
    int travel_ui = 0, sb_ui = 0;
    double DpMin = 0; // minimum differential pressure of self-operated regulators
    int dpmin_ui = 0;
    QString AntriebBauform; // actuator kind; for regulators a type text such as "roh_volumen"

    // --- results per case ---------------------------------------------------
    fields::FallWerte KvErf, DnErf, HubRel, Austrittsgeschw;
    int w_ui = 0; // display unit of the outlet velocity once it is shown
    FallGanzzahlen Stroemungszustand;
    fields::FallWerte FallX, FallFR, FallXFz, FallFL, FallXT, FallFd, FallSchallpegel, FallFp;
    fields::FallWerte FallReynoldszahl, FallExpansionsfaktor;
    fields::FallWerte Ergebnis49, Ergebnis50, Ergebnis51, Ergebnis52, Ergebnis53;
    fields::FallWerte Ergebnis61, Ergebnis62;
    FallGanzzahlen Ergebnis98;
    fields::FallWerte Ergebnis99, Ergebnis100, Ergebnis104, Ergebnis105;
    fields::FallWerte Ergebnis111, Ergebnis112, Ergebnis113, Ergebnis114, Ergebnis115, Ergebnis116, Ergebnis117;
    FallReihen ReiheA, ReiheB;

    // The valve factors and noise values shown, each beside its calculated
    // copy above (FL, xT or kc, Fd, zy, the two noise terms and the delta).
    fields::FallWerte FaktorFL, FaktorXtKc, FaktorFd, FaktorZy, SchallTerm1, SchallTerm2, SchallDelta;
    // What a sizing run calculated and showed of each of these seven, in
    // that order (an entered value it kept leaves its note as it was): a
    // value that no longer shows as noted was entered since.
    std::array<fields::FallWerte, 7> FaktorGezeigt;
    // The display cell and the calculated copy of each of those seven.
    std::array<std::pair<fields::FallWerte*, fields::FallWerte*>, 7> FaktorPaare()
    {
        return {{{&FaktorFL, &FallFL},
                 {&FaktorXtKc, &FallXT},
                 {&FaktorFd, &FallFd},
                 {&FaktorZy, &FallXFz},
                 {&SchallTerm1, &Ergebnis61},
                 {&SchallTerm2, &Ergebnis62},
                 {&SchallDelta, &Ergebnis105}}};
    }
    // Notes what case `fall` shows of them now as calculated (a position
    // read with current results).
    void MerkeGezeigteFaktoren(int fall)
    {
        const auto paare = FaktorPaare();
        for (std::size_t k = 0; k < paare.size(); ++k)
            FaktorGezeigt[k][fall] = (*paare[k].first)[fall];
    }

    // A case whose last library call failed: what the library wrote before
    // the fault stays in the cells, and the shown results of the case are
    // not current (the position window greys them).
    std::array<bool, 3> FallVeraltet{};
    bool Veraltet(int fall) const { return FallVeraltet.at(static_cast<std::size_t>(fall - 1)); }
    void SetzeVeraltet(int fall, bool v) { FallVeraltet.at(static_cast<std::size_t>(fall - 1)) = v; }

    // --- limits and further values of the operating-case helpers ------------
    double MaxKv = 0; // largest required Kv of the cases
    double MaxAustrittsgeschwindigkeit = 0; // in its display unit (maxw_ui)
    int maxw_ui = 0;
    double GrenzGeschwFluessig = 0; // liquid limit of the valve class, m/s
    double MaxSchalldruckpegel = 0; // the record's sound level limit, dB(A)
    double Hilfsdruck = 0; // auxiliary pressure of regulators (display unit dpmin_ui's table: dp)
    int hilfsdruck_ui = 0;
    QString Ausfallart;
    QString Katalog;        // the record's catalog
    QString Rechenstandard; // the record's: "DIN IEC", "VDMA 79", "VDMA 89" or the maker's
    QString KennlinieText;  // "glp", "lin", "az", ...

    // --- the medium ---------------------------------------------------------
    // The record's medium as the sizing loaded it (medien::SelectMediumIfChanged
    // with the record's name and number) and its properties at the case being
    // calculated: kept with the record, so that records of different media
    // sized one after the other load theirs once.
    fluids::MedConstData Medium;
};

} // namespace positions
