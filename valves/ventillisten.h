#pragma once
// The self-operated regulators ("ROHF", "R7450", "ROHM", "HLKM") keep their
// sizes, pressure ratings, materials and Kvs values in lists of their own
// per design: which reference table serves a design and standard, the
// material texts of such a table, and the rows their first valve page
// shows. (The Kvs list is fields::KvsListName.)

#include <QString>
#include <QStringList>

class QComboBox;

namespace valves {

// The nominal-size list: "ROHF" "DNRFDIN" / "DNRFANSI" and "R7450"
// "DNR7DIN" / "DNR7ANSI" (ANSI for any nonzero `dnEinheit`); "ROHM" and
// "HLKM" by the size kind 0 to 3: "DNRMADIN", "DNRMAANS" (regular sizes),
// "DNRMIDIN", "DNRMIANS" (small sizes). Any other design or kind leaves
// `name` unchanged.
void DnListName(const QString& bauart, int dnEinheit, QString& name);
// The pressure-rating list: "PNRFDIN" / "PNRFANSI" for "ROHF" and "R7450",
// "PNRMDIN" / "PNRMANSI" for "ROHM" and "HLKM" (class for nonzero
// `pnEinheit`); otherwise unchanged.
void PnListName(const QString& bauart, int pnEinheit, QString& name);
// The material list, as PnListName with "WSRF..." and "WSRM...".
void MaterialListName(const QString& bauart, int pnEinheit, QString& name);

// The texts of the materials a list table (columns WERKS, FOLGE) names, in
// FOLGE order compared as text: for each code, the text of every entry of
// code list WERKS with that identifier. A code the list lacks adds nothing.
void WerkstoffListe(const QString& tabelle, QStringList& texte);

// Fills the material combo of a regulator: the flow and HVAC regulators'
// lists ("WSRM...") offer the single body "CC491K", every other list its
// WerkstoffListe. (The caller keeps the text it shows: clearing the items
// clears an editable combo's text.)
void FuelleWerkstoffCombo(const QString& bauart, int pnEinheit, QComboBox* combo);

// The rows of a regulator's first valve page, for its design, mode of
// operation ("direkt", "hilfsg", empty) and valve type (an identifier of
// code list BAUFA, e.g. "roh_volumen"). Rows 0 to 4 are always series,
// type, DN, PN and body material; then, each only when shown and in this
// order, noise reduction ("ROHF", "R7450"), Kvs, mode of operation and
// actuator ("ROHF"), the required differential pressure ("ROHF" with mode
// "hilfsg"), the actuating pressure pw ("roh_volumen"). -1: not shown.
struct ReglerZeilen {
    int stroemungsteiler = -1;
    int kvs = -1;
    int wirkweise = -1;
    int antrieb = -1;
    int mindp = -1;
    int wirkdruck = -1;
    int anzahl = 0; // rows in all
};
ReglerZeilen ReglerZeilenVon(const QString& bauart, const QString& wirkweise, const QString& ventiltyp);

} // namespace valves
