#pragma once
// The cells of one summary table of a position (process, medium, valve,
// pipe, actuator, results) as text, addressed like the position window's
// grids: column 0 holds the row captions, columns 1 to 3 the operating
// cases (or, in the two-column tables, the value). An empty cell is "not
// entered". The window shows a table through a view that listens to it;
// everything else reads and writes the table itself.

#include <QString>

#include <functional>
#include <memory>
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
    // The same without a copy, for readers that take it at once (the
    // reference stays good until the table changes).
    const QString& ZellenText(int spalte, int zeile) const;
    // Writes a cell inside the table; outside nothing happens.
    void SetzeZelle(int spalte, int zeile, const QString& text);
    // Empties every cell of columns `abSpalte` on.
    void Leeren(int abSpalte = 0);

    bool operator==(const Gitter& anderes) const;
    bool operator!=(const Gitter& anderes) const { return !(*this == anderes); }

    // Whoever shows the table is told of every change: a cell (spalte, zeile),
    // or the whole table (both -1, after a size change or a copy). Any
    // number of views listen; each subscribes and gets the number by which it
    // unsubscribes, and a view that goes away must unsubscribe. They are told
    // in the order they subscribed; one that subscribes or unsubscribes while
    // being told takes effect with the next change.
    using Beobachter = std::function<void(int spalte, int zeile)>;
    int Abonnieren(Beobachter beobachter);
    void Abbestellen(int abo);
    int Beobachterzahl() const;
    // Expires when the table goes: a view that may outlive its table (its
    // widget freed after the record it showed) asks it before unsubscribing.
    std::weak_ptr<const void> Lebenszeichen() const { return lebt_; }
    // A copy is a table of its own that nobody watches yet; assigning copies
    // cells and size and keeps the target's views, which hear of it as a
    // whole-table change (as Uebernehmen).
    Gitter(const Gitter& anderes);
    Gitter(Gitter&& anderes) noexcept;
    Gitter& operator=(const Gitter& anderes);
    Gitter& operator=(Gitter&& anderes);
    // Copies the cells and size of `anderes`, keeps its own observers.
    void Uebernehmen(const Gitter& anderes);

private:
    void melden(int spalte, int zeile) const
    {
        if (!abos_.empty())
            allenMelden(spalte, zeile);
    }
    void allenMelden(int spalte, int zeile) const;

    struct Abo {
        int nummer; // 0: unsubscribed while being told, removed after
        std::shared_ptr<const Beobachter> beobachter;
    };

    int spalten_ = 0;
    int zeilen_ = 0;
    std::vector<QString> zellen_; // row by row
    mutable std::vector<Abo> abos_;
    mutable int meldetiefe_ = 0;
    std::shared_ptr<const char> lebt_ = std::make_shared<const char>('\0'); // each table its own
    int letztesAbo_ = 0;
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
