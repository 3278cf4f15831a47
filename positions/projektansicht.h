#pragma once
// The table view of a project: one view row per table row (table line r + 2
// is view row r), one view column per chosen position field. Each column
// owns a field object that converts between the cell the table stores and
// the text the view shows (positions/ansichtsfelder.h). Everything here
// works on the table's cells, never on a position record, so a grid widget
// only draws what TProjektAnsicht hands it and gives edits back to it.
//
// View rows and columns below count from 0; a selection is a rectangle of
// them, both ends included.

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace fields {
class TPosFeld;
}

namespace positions {

class TDummyPos;
class TTabTabelle;

// One entry of the column list: a field number, or 0 and a column
// identifier of the table (a free column).
struct AnsichtsEintrag {
    int feldnummer = 0;
    QString text;
    bool operator==(const AnsichtsEintrag&) const = default;
};

// The field object of field `feldnummer`'s unit column, and of a column
// holding one of its list entries, owned by the row's context (whose field
// number they set). The view and the project exchange choose alike.
fields::TPosFeld* EinheitenfeldNeu(TDummyPos& kontext, int feldnummer);
fields::TPosFeld* ListenfeldNeu(TDummyPos& kontext, int feldnummer);

// The columns a view shows when no list was chosen.
std::vector<AnsichtsEintrag> StandardAnsicht();
// Entries of the given field numbers (the list the settings keep).
std::vector<AnsichtsEintrag> AnsichtAusFeldnummern(const std::vector<int>& feldnummern);

// The view's column list of the run (the settings' list once loaded; empty:
// the defaults).
std::vector<AnsichtsEintrag>& ViewSpalten();
// The column list of the settings' comma text: a number is a field, any
// other text a free column.
std::vector<AnsichtsEintrag> AnsichtAusText(const QString& kommatext);

// The settings values of a column list: the comma text of the entries (a
// field number stands for an entry that has one), cut into pieces of at
// most kAnsichtsTeillaenge characters, then one empty piece as the end
// mark. Stored in order as ProjektAnsicht1, 2, ...
inline constexpr int kAnsichtsTeillaenge = 989;
QStringList AnsichtsEinstellung(const std::vector<AnsichtsEintrag>& eintraege);

struct Ansichtsspalte {
    fields::TPosFeld* feld = nullptr; // owned by the view
    QString schluessel;
    QString ueberschrift;
    int spalte = -1;       // the table column
    int begleitspalte = -1;// a companion column, -1 none
    bool nurLesen = false; // another view column shows the same table column
    // The column holds a number: shown in the program's decimal sign,
    // whichever sign the row was written with.
    bool zahl = false;
};

class TProjektAnsicht {
public:
    explicit TProjektAnsicht(TTabTabelle& tabelle);
    ~TProjektAnsicht();
    TProjektAnsicht(const TProjektAnsicht&) = delete;
    TProjektAnsicht& operator=(const TProjektAnsicht&) = delete;

    // Builds the columns of `eintraege` (the defaults when empty). A key the
    // table lacks becomes a new column of the table.
    void Aufbauen(const std::vector<AnsichtsEintrag>& eintraege);

    int Spaltenzahl() const { return int(spalten_.size()); }
    const Ansichtsspalte& Spalte(int i) const { return spalten_.at(std::size_t(i)); }

    // View rows: the table's rows from line 2 on.
    int Zeilenzahl() const;
    // The cells of view row `zeile` (the current row's live cells when it is
    // the current one).
    QStringList Zellen(int zeile) const;
    // The shown texts of a row's cells, one per view column.
    QStringList Zeigen(const QStringList& zellen);

    // Takes the edited shown texts into the cells of a row (see
    // VGitterAuslesen), then writes the cells back into view row `zeile`:
    // into the current row's cells when it is the current row, else into
    // its line. Returns what was refused (see VGitterAuslesen).
    QStringList InsTabelle(int zeile, const QStringList& gezeigt, const std::vector<bool>& bearbeitet,
                           bool direktSchreiben);

    TTabTabelle& Tabelle() { return tabelle_; }

private:
    friend QStringList VGitterAuslesen(TProjektAnsicht&, QStringList&, const QStringList&, const std::vector<bool>&,
                                       bool);
    void spalteDazu(fields::TPosFeld* feld, const QString& schluessel, const QString& ueberschrift,
                    const QString& begleitung);
    void eintragDazu(const AnsichtsEintrag& e);
    void zustandSetzen(const QStringList& zellen);
    int kennung(const QString& schluessel);
    void kennungenZurueck();

    TTabTabelle& tabelle_;
    QStringList kennungen_;
    QStringList zeile_; // the row the fields convert
    std::unique_ptr<TDummyPos> kontext_;
    std::vector<Ansichtsspalte> spalten_;
    int zustandSpalte_ = -1;
    int einheitSpalte_ = -1;
};

// Takes the shown texts of the view columns marked in `bearbeitet` into the
// cells of a row. The state-of-matter column resets the units that depend
// on it when its stored value changes; an edit of a calculation value
// clears the row's valve and actuator results unless the user may write
// results directly. A column of a list (a code, a unit, the state of
// matter, the flow state) takes only a text of its list: any other leaves
// the row's cells as they were, and is returned as "caption: text".
QStringList VGitterAuslesen(TProjektAnsicht& ansicht, QStringList& zellen, const QStringList& gezeigt,
                            const std::vector<bool>& bearbeitet, bool direktSchreiben);

struct Auswahl {
    int oben = 0, links = 0, unten = 0, rechts = 0;
};

// One cell a paste or fill writes.
struct Zelleintrag {
    int zeile = 0, spalte = 0;
    QString text;
    bool operator==(const Zelleintrag&) const = default;
};

// The clipboard text of the selected cells: a line per row, cells joined by
// TAB; the captions first when `mitUeberschrift`.
QString KopierText(const std::vector<QStringList>& zeilen, const QStringList& ueberschriften, const Auswahl& a,
                   bool mitUeberschrift);
// What a paste of `text` writes: its lines to the selected rows from the
// top, each split at every character up to CR into the columns from the
// left, never beyond the selection; an empty piece or a read-only column
// leaves the cell.
std::vector<Zelleintrag> Einfuegen(const QString& text, const Auswahl& a, const std::vector<bool>& nurLesen);
// What a fill with `wert` writes: every selected cell of a column that is
// not read-only.
std::vector<Zelleintrag> Auffuellen(const QString& wert, const Auswahl& a, const std::vector<bool>& nurLesen);

// The order of view rows after sorting by their shown texts: the view row
// indexes in sorted order, ties in their old order. Numerisch: texts that
// begin with a number come first, by that number and then by the rest;
// the others follow in text order.
std::vector<int> SortierteZeilen(const QStringList& texte, bool numerisch);

// Puts the table's rows into the order `reihe` (view rows, as
// SortierteZeilen gives them) and keeps the current row current: it is
// written back first and the table then stands on its new line.
void ZeilenUmordnen(TTabTabelle& tabelle, const std::vector<int>& reihe);

} // namespace positions
