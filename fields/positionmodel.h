#pragma once
// The part of a position record that the field objects, the unit converter
// and the small sizing helpers work on: unit system, state of matter, the
// per-case values the conversions need, the field-object tree with the INI
// source it reads from and writes to, the result and saved flags and the
// state of the run over the record. The field layer needs no more of a
// record than this.
//
// The record is positions::Position, which derives from this class;
// valves::TVentilPosition adds the valve and the views, and overrides the
// virtual members here so that a change of the flags reaches its views.

#include "fields/laufkontext.h"

#include <QString>

#include <array>
#include <memory>

namespace platform {
class IniFile;
}

namespace fields {

class TVentilBasis;

// One value per operating case, indexed 1 to 3.
class FallWerte {
public:
    double& operator[](int fall) { return werte_.at(static_cast<std::size_t>(fall - 1)); }
    double operator[](int fall) const { return werte_.at(static_cast<std::size_t>(fall - 1)); }
    void fill(double v) { werte_.fill(v); }

private:
    std::array<double, 3> werte_{};
};

class TPositionsModell {
public:
    TPositionsModell();
    virtual ~TPositionsModell();
    TPositionsModell(const TPositionsModell&) = delete;
    TPositionsModell& operator=(const TPositionsModell&) = delete;

    // Unit system "SI" or "US" (at most two characters) and the matching
    // unit-list offset: 0 in SI, -10 otherwise.
    QString Einheitensystem = QStringLiteral("SI");
    int Einheitenoffset = 0;
    // Takes the first two characters of `text`; the offset follows.
    void SetzeEinheitensystem(const QString& text);

    // State of matter: -1 none, 0 liquid, 1 vapour, 2 gas.
    int Zustand = -1;

    // Per-case values in their display units, named by their position keys.
    FallWerte q, p1, p2, t1, rho, z;
    // Sonic speed of each case in m/s.
    FallWerte Schallgeschw;

    // Display-unit indexes (positions in the unit list of the unit system).
    int q_ui = 0;
    int p1_ui = 0;
    int p2_ui = 0;
    int t1_ui = 0;
    int rho_ui = 0;
    int dn_ui = 0;  // nominal-size kind: 0 DIN, otherwise ANSI
    int kvs_ui = 0; // flow-coefficient standard: 0 Kvs, otherwise Cv

    // Valve design code ("STD", "ROHF", "ROHM", "HLKM", "R7450", "ZVQ") and
    // valve kind code (code list BAUFV).
    QString Ventilbauart;
    QString Gehaeuseform;

    // Root of the field-object tree (the valve object); freed with the
    // position, before anything else of it.
    std::unique_ptr<TVentilBasis> Ventil;
    // The INI source of the tree's reads and writes (a position file, a
    // project-table row or the position writer); not owned, may be null.
    platform::IniFile* IniQuelle = nullptr;

    // Nesting of change notifications and its limit (listeners run only while
    // the depth does not exceed the limit).
    int Meldetiefe = 0;
    int AenderungsTiefe = 0;
    // While set, program writes reach only empty, unprotected fields.
    bool NurLeereFelder = false;

    // Result state: whether the valve and the actuator results shown are
    // current.
    bool VentilErgebnisseAktuell() const { return ventilAktuell_; }
    bool AntriebErgebnisseAktuell() const { return antriebAktuell_; }
    virtual void MarkValveResultsCurrent();
    virtual void MarkActuatorResultsCurrent();
    virtual void MarkResultsOutdated();

    // The state of the run over this position (loading, takeover walk,
    // snapshot, relabelling).
    Laufkontext Lauf;

    // Saved flag.
    bool Gespeichert = false;
    virtual void setgespeichert(bool gespeichert);
    // A committed change: every result stale, the position unsaved.
    virtual void Change();

    // Writes the whole position in file format 3.5 into `ini`; without
    // `nachSpeichern` no export runs and the saved flag stays as it is. Here
    // only the field tree writes its values; the valve record writes the
    // whole file (positions::PositionSchreiben), the tree's part through
    // this one.
    virtual void SchreibePos35(platform::IniFile& ini, bool nachSpeichern);

private:
    bool ventilAktuell_ = false;
    bool antriebAktuell_ = false;
};

// Sets one flag of a record's run state for the length of a scope and puts
// the old value back on every way out.
template <bool Laufkontext::*Flagge>
class Laufmarke {
public:
    explicit Laufmarke(TPositionsModell& position)
        : lauf_(position.Lauf), vorher_(position.Lauf.*Flagge)
    {
        lauf_.*Flagge = true;
    }
    ~Laufmarke() { lauf_.*Flagge = vorher_; }
    Laufmarke(const Laufmarke&) = delete;
    Laufmarke& operator=(const Laufmarke&) = delete;

private:
    Laufkontext& lauf_;
    bool vorher_;
};

// The position is being read or prepared: what runs meanwhile sets it up
// and changes nothing the user made.
using WirdGeladen = Laufmarke<&Laufkontext::WirdGeladen>;
// A position file or a project is being read into the position: the unit
// fields built meanwhile take their units from what is read, not from the
// snapshot of the position shown before.
using LeseModus = Laufmarke<&Laufkontext::LeseModus>;

// The position window in front, as the main window sees it: set when a
// position window is activated, null when none is open. Nothing below the
// shell works through it: what works on a record is passed the record, so a
// loop over records without windows leaves it alone.
TPositionsModell* AktivePosition();
void SetzeAktivePosition(TPositionsModell* position);

} // namespace fields
