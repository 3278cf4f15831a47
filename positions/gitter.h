#pragma once
// The cells of one summary table of a position (process, medium, valve,
// pipe, actuator, results) as text, addressed like the position window's
// grids: column 0 holds the row captions, columns 1 to 3 the operating
// cases (or, in the two-column tables, the value). An empty cell is "not
// entered". The window shows a table through a view that listens to it;
// everything else reads and writes the table itself.

#include <QString>

#include <functional>
#include <vector>

namespace positions {

class Gitter {
public:
    Gitter(int spalten = 0, int zeilen = 0);

    int Spalten() const { return spalten_; }
    int Zeilen() const { return zeilen_; }
    // Changes the size; cells inside both sizes keep their text.
    void SetzeGroesse(int spalten, int zeilen);
    void SetzeZeilen(int zeilen) { SetzeGroesse(spalten_, zeilen); }
    void SetzeSpalten(int spalten) { SetzeGroesse(spalten, zeilen_); }

    // The text of a cell; empty outside the table.
    QString Zelle(int spalte, int zeile) const;
    // Writes a cell inside the table; outside nothing happens.
    void SetzeZelle(int spalte, int zeile, const QString& text);
    // Empties every cell of columns `abSpalte` on.
    void Leeren(int abSpalte = 0);

    bool operator==(const Gitter& anderes) const;
    bool operator!=(const Gitter& anderes) const { return !(*this == anderes); }

    // Who shows the table is told of every change: a cell (spalte, zeile),
    // or the whole table (both -1, after a size change or a copy).
    using Beobachter = std::function<void(int spalte, int zeile)>;
    void SetzeBeobachter(Beobachter beobachter) { beobachter_ = std::move(beobachter); }
    // Copies the cells and size of `anderes`, keeps its own observer.
    void Uebernehmen(const Gitter& anderes);

private:
    void melden(int spalte, int zeile) const
    {
        if (beobachter_)
            beobachter_(spalte, zeile);
    }

    int spalten_ = 0;
    int zeilen_ = 0;
    std::vector<QString> zellen_; // row by row
    Beobachter beobachter_;
};

// Cells[col][row] of a table, in the words the program uses for grids.
inline QString Zelle(const Gitter& g, int spalte, int zeile)
{
    return g.Zelle(spalte, zeile);
}
inline void SetzeZelle(Gitter& g, int spalte, int zeile, const QString& text)
{
    g.SetzeZelle(spalte, zeile, text);
}

} // namespace positions
