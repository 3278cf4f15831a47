#pragma once
// What the printed sheets share of a row's captions: the unit texts of the
// position's quantities and the density row, whose label follows the
// density symbol the position shows.

#include <QString>

namespace positions {
class Position;
}

namespace sheets {

namespace druckzeilen {

// Entry `index` of unit list `liste`; empty outside the list.
QString Einheit(int liste, int index);
// The SI list `si`, or the US list right after it, by the position's unit
// system.
int Liste(const positions::Position& pos, int si);
QString Klammer(const QString& einheitText);
// A pressure unit without its gauge or absolute mark.
QString OhneDruckzeichen(const QString& einheitText);

// The first medium row: label (empty when the symbol names none), symbol
// and bracketed unit, by state of matter (none without one).
struct Dichtezeile {
    QString label, symbol, einheit;
};
Dichtezeile DichteZeile(const positions::Position& pos);

} // namespace druckzeilen
} // namespace sheets
