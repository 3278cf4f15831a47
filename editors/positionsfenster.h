#pragma once
// What the editor layer asks of a position window. The data sheets, popups
// and small dialogs edit the position record behind a window and show it in
// the window's summary grids; they reach the window only through this
// interface, so that they live below the window layer (sheets/form1.h,
// editors::TPositionsfenster implements it).
//
// The window holds its position record (Satz(), with its valve object) and
// is one of the record's views; here are the window's components the
// editors write into or show (objectName = member name), the operations
// they call on it and the signal they raise through it.

#include "valves/dimensionierung.h"
#include "valves/positionsansicht.h"
#include "valves/ventilposition.h"

#include <QString>
#include <QWidget>

class QLineEdit;

namespace editors {

class TGitter;
class TTabNotebook;

// The editors the position window opens from its summary grids and page
// buttons (one instance of each at a time).
enum class EditorArt {
    Prozess,
    Medium,
    VentilStd1,
    VentilRoh1,
    VentilStd2,
    Rohr,
    Antrieb,
    Ergebnis1,
    Ergebnis2,
    Ergebnis3,
    // The configuration editor of a catalog component.
    Katalog,
};

// The unit combos of a position window's sheets and dialogs. The window
// keeps one for all of them: the case a key was pressed in on one sheet is
// the active case of the next sheet it opens, until a unit combo is left.
// Another position's window keeps its own.
struct TEinheitenwahl {
    // The operating case (1 to 3) of the sheet row in which a key was last
    // pressed; 0 when none.
    int fall = 0;
    // The item index the unit combo being edited had before its change: the
    // combo's when it was entered (or the sheet built), then each new one.
    int vorher = 0;
};

class TPositionsfenster : public QWidget,
                          public valves::TPositionsAnsicht,
                          public valves::TDimensionierungsAnsicht {
    Q_OBJECT
public:
    explicit TPositionsfenster(QWidget* parent = nullptr);
    ~TPositionsfenster() override;

    // The position record this window shows.
    valves::TVentilPosition& Satz() { return satz_; }
    const valves::TVentilPosition& Satz() const { return satz_; }

    // ---- Change notifications ----------------------------------------
    // (All results stale and the position unsaved: the record's Change().)
    void ChangeSS() { Satz().Change(); }
    // Unsaved only (a unit change, the position and tag numbers).
    virtual void Changeohnegrau() = 0;
    // Actuator results stale, unsaved.
    virtual void antChange() = 0;
    // The position's file name (and the window's title).
    virtual void setfilename(const QString& name) = 0;

    // ---- Drivers ------------------------------------------------------
    // F2: commits an open sheet of the position, then sizes the valve for
    // every complete operating case.
    virtual void ventilberechnen() = 0;
    // Brings the medium data of case `fall` up to date from the medium
    // engine.
    virtual void ComputeMediumProperties(QWidget* control, int fall, bool fragen, int modus,
                                         bool blattAktualisieren) = 0;

    // ---- Editing --------------------------------------------------------
    // Opens the editor of a summary grid / page button (when the catalog,
    // design and standard allow it); opening alone changes nothing.
    virtual void OeffneEditor(EditorArt art) = 0;
    // Takes the focus from the focused control and gives it back, so that
    // its exit handler stores its text.
    virtual void CommitFocusedControl() = 0;

    // ---- Components the editors reach (objectName = member name) ------
    TTabNotebook* TabbedNotebook1 = nullptr;
    QLineEdit* posedit = nullptr;
    TGitter* prodagrid = nullptr;
    TGitter* meddagrid = nullptr;
    TTabNotebook* TabbedNotebook2 = nullptr;
    TGitter* venda1grid = nullptr;
    TGitter* venda2grid = nullptr;
    TGitter* rohrdagrid = nullptr;
    TGitter* antdagrid = nullptr;
    TTabNotebook* TabbedNotebook3 = nullptr;
    TGitter* ergebnis1grid = nullptr;
    TGitter* ergebnis2grid = nullptr;
    TGitter* ergebnis3grid = nullptr;
    TGitter* ergebnis4grid = nullptr;
    TGitter* ergebnis5grid = nullptr;

    TEinheitenwahl& Einheitenwahl() { return einheitenwahl_; }

signals:
    // The medium-calculation command (menu and speed button).
    void mediumBerechnungFreigeben(bool frei);

private:
    // Built before the window's widgets and gone after them.
    valves::TVentilPosition satz_;
    TEinheitenwahl einheitenwahl_;
};

// The values only the position file and the data sheets keep.
inline positions::Dateiwerte& Dateiwerte(TPositionsfenster& form)
{
    return form.Satz().Dateidaten;
}

} // namespace editors
