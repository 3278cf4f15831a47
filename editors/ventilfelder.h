#pragma once
// What the valve sheets (standard series and self-operated regulators)
// share: the rows they are built of, list combos filled from reference
// tables, the checks of nominal size and pressure rating as a field is left,
// the code of a coded combo's text, and the switch of a list's standard
// (DIN/ANSI, Kvs/Cv) with its question when the value has no text in the new
// list.

#include <QString>
#include <QStringList>

#include <initializer_list>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace editors {

class TPositionsfenster;

// Builds a valve sheet's rows into its grid, one call a row: the caption (a
// label, or the combo that chooses a list's standard) in column 0, the value
// (an edit or a combo) in column 1, then a unit combo or a further caption
// and value. The widgets are the sheet's children under the objectNames by
// which the program addresses them, and the sheet watches every edit and
// combo (field exits, keys). The focus order is the order of creation.
class TZeilenbau {
public:
    TZeilenbau(QWidget* blatt, QGridLayout* raster)
        : blatt_(blatt)
        , raster_(raster)
    {
    }

    QLabel* Label(const char* name) const;
    QLineEdit* Edit(const char* name) const;
    // An editable combo takes typed text without adding it to its items.
    QComboBox* Combo(const char* name, bool editierbar) const;
    // The same for a combo of a class of its own.
    template <class C>
    C* Combo(C* box, const char* name, bool editierbar) const
    {
        einrichten(box, name, editierbar);
        return box;
    }
    // A button that Enter never presses.
    QPushButton* Knopf(const char* name) const;
    // Places the next row, its cells from column 0 (null: an empty cell);
    // returns its index.
    int Zeile(std::initializer_list<QWidget*> zellen);

private:
    void einrichten(QComboBox* box, const char* name, bool editierbar) const;

    QWidget* blatt_;
    QGridLayout* raster_;
    int zeile_ = 0;
};

// The TEXT column of a list table ordered by the numeric value of `spalte`.
QStringList SortierteListe(const QString& tabelle, const QString& spalte);

// Replaces the combo's items and keeps the text it shows (its item
// selected when listed); no signal.
void NeueEintraege(QComboBox* combo, const QStringList& eintraege);
// Selects the item equal to `text`; when there is none an editable combo
// with `freierText` shows the text, any other shows no item.
void WaehleEintrag(QComboBox* combo, const QString& text, bool freierText);

// A text that is neither a list text nor a number: the input-error flag
// set, message entries 161-163, the focus back on `feld`, so that the sheet
// stays open until the field is corrected or emptied.
void MeldeNichtLesbar(TPositionsfenster& form, QWidget* feld, QWidget* blatt);

// The nominal size as `dncbox` is left, into the position's DN code. An
// empty text clears code and input-error flag. Without `liste` the size is
// in millimetres and read as a number. With a list the text is looked up
// there (column DN), after a trailing inch mark is added when `zoll`; a
// text the list lacks is an inch size, kept as its millimetres while the
// combo shows the number (with the mark when `zoll`); unreadable:
// MeldeNichtLesbar.
void PruefeNennweite(TPositionsfenster& form, QComboBox* dncbox, const QString& liste, bool zoll, QWidget* blatt);

// The pressure rating as `pncbox` is left, into the position's PN code.
// Empty: code and input-error flag cleared. PN: read as a number. Class
// (`klasse`): the PN of the class in table PNANSI, else of the rated class
// (fields::kKlassenstufen), else class / 6; unreadable: MeldeNichtLesbar.
void PruefeNenndruck(TPositionsfenster& form, QComboBox* pncbox, bool klasse, QWidget* blatt);

// The code a coded combo stores for its text: the identifier in the code
// list, else (`zweiRegel` for the noise-reduction element) "II" for a text
// containing "II", else the text itself.
QString CodeDesTextes(const char* codeliste, const QString& text, bool zweiRegel);

// A new standard for the list value shown in `wert` (code `code`): its text
// in the list table `tabelle` (looked up by code in `spalte`) is shown and
// the items come from that table. A code the new list lacks asks message
// entries `von`-`bis` (Yes/No): Yes clears text and code, No puts
// `standard` back on `alterIndex` and returns false. An empty value only
// takes the new items.
bool WechsleListenstandard(QComboBox* standard, QComboBox* wert, QString& code, const QString& tabelle,
                           const QString& spalte, int von, int bis, int alterIndex, QWidget* blatt);

} // namespace editors
