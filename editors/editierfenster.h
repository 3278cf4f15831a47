#pragma once
// The popup editor of a data-sheet column: a small dialog over the column's
// grid with one real control per field (edit, combo box, label), each bound
// to its field. Leaving a control commits its field; while the user types,
// a single-shot timer commits after a pause (1.2 s after a key, 200 ms after
// a combo change or a commit, at once for the first combo change of an
// editor; an editor opened over another goes on with its delay). The editor
// closes when its window is deactivated, committing first, and stays while
// the help window or its own message is in front. One editor exists at a time.
//
// The column opens it through the hook the valve layer declares
// (valves::TSpaltenEditor); RegistriereSpaltenEditor installs this editor
// there at start. It is an editor of the editor base without a position
// window (a column belongs to any holder of a valve): the base runs its
// focus and key dispatch, the commit on deactivation, the veto and the
// deferred delete. Every commit goes through fields::FeldVerlassen, which
// commits only while the editor's "the current control changed" flag is set.

#include "editors/editorbasis.h"
#include "valves/ventil.h"

#include <QPointer>

#include <vector>

class QComboBox;
class QFrame;
class QKeyEvent;
class QPushButton;
class QTimer;

namespace fields {
class TPosFeld;
}

namespace editors {

class TEditierFenster : public TEditorBasis, public valves::TSpaltenEditor {
public:
    // Builds the editor over `spalte`, owned by the column's page control;
    // `verzoegerung` is the delay (ms) of its first commit timer start.
    explicit TEditierFenster(valves::TSpalte& spalte, int verzoegerung = 0);
    ~TEditierFenster() override;

    // The editor of the run, or null.
    static TEditierFenster* Offen();
    // Opens the editor over `spalte`, shown and active with the focus on its
    // active control. An editor open over another column commits and closes
    // first; when it stays (a help or message window is over it) none opens.
    static void OeffnenUeber(valves::TSpalte& spalte);

    valves::TSpalte* Spalte() const override { return spalte_; }
    // The column went away: the editor only closes.
    void SpalteVerloren() override;
    QWidget* Fenster() override { return this; }

    QPushButton* okB = nullptr;
    QPushButton* helpB = nullptr;
    QFrame* Bevel1 = nullptr;

    // Builds (or rebuilds) the controls from the column.
    void FormUpdate() override;
    // A combo box of a field changed.
    void CChange(QComboBox* box);
    // The commit timer (timer 222) ran out.
    void ZeitZeit();
    // Commits the active control and closes.
    void okBClick();
    // Shows the help of the column's page; the help window taking the
    // activation does not close the editor.
    void helpBClick();
    // The help context of the column's page.
    int Hilfekontext() const override;

    // Key handling of a field control, in the order a key takes: key down
    // (remembers the control's commit, Enter walks on), the form's key
    // preview (false: the key is swallowed), the numeric filter (false:
    // rejected; may replace the decimal sign).
    void TasteDown(QWidget* control, int taste);
    bool FormKeyPress(QChar zeichen);
    bool TastePress(QChar& zeichen);

    // Focus colours of a field control.
    void Enter(QWidget* control);
    void Exxit(QWidget* control);

    // ---- Layout of the last build, for the window and its tests ----
    int Zeilenhoehe() const { return r_; }
    int Steuerbreite() const { return w_; }
    int Zeilen() const { return zeilen_; }
    int Spaltenzahl() const { return spalten_; }
    // Controls in order: okB, helpB, Bevel1, then the built ones.
    const std::vector<QPointer<QWidget>>& Steuerelemente() const { return steuer_; }
    // The frames closing field groups.
    const std::vector<QPointer<QFrame>>& Rahmen() const { return rahmen_; }
    // The field a control edits (null for labels of text numbers).
    fields::TPosFeld* FeldVon(const QWidget* control) const;
    // The control that got the focus when the editor was built.
    QWidget* AktivesSteuerelement() const override { return aktiv_; }
    QTimer* Zeitgeber() const { return zeitgeber_; }
    // The delay (ms) of the next commit timer start: 0 until the editor's
    // first change (unless it took another's), 1200 after typing, 200 after a
    // combo change or a commit.
    int Commitverzoegerung() const { return verzoegerung_; }
    // Whether the current control changed since it was last committed
    // (typing, a combo change); the timer commits only then.
    void SetzeEditiert(bool editiert) { editiert_ = editiert; }
    int AbgelehnteTasten() const { return abgelehnt_; }
    bool DarfSchliessen() const { return darfSchliessen_; }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // The editor base's hooks: the focus colours and the commit of a field
    // control, the key down of any watched control, the veto.
    void FeldBetreten(QWidget* feld) override;
    void FeldVerlassen(QWidget* feld) override;
    bool FeldTaste(QWidget* feld, int key) override;
    bool Einspruch() const override;
    // Every deactivation commits, also one its own message box causes (the
    // veto keeps the editor then).
    bool Verlassen() const override;

private:
    // The typed character of a key in a field control; true when it is
    // swallowed.
    bool zeichenFiltern(QWidget* w, const QKeyEvent& k);
    // Leaves the open-editor slot and the controls' event filters.
    void abmelden();
    struct Steuer {
        QPointer<QWidget> w;
        fields::TPosFeld* feld = nullptr;
    };
    QWidget* kreate(fields::TPosFeld* feld, int art, const QPoint& ort, int breite, int spalte);
    void verdrahte(QWidget* control, fields::TPosFeld* feld, int spalte);
    fields::TPosFeld* gueltig(fields::TPosFeld* feld) const;
    QWidget* feldBauen(fields::TPosFeld* f, int p, const QPoint& ort);
    // Frames the group ending in editor row `zeile` from `bevelTop` down;
    // returns the next group's top.
    int gruppeSchliessen(int zeile, int bevelTop);
    // Size, bevel, frames and buttons for the rows built, and the place over
    // the column's page.
    void einpassen(int bevelTop);
    void weiterZurNaechstenSeite();

    valves::TSpalte* spalte_ = nullptr;
    QTimer* zeitgeber_ = nullptr;
    std::vector<QPointer<QWidget>> steuer_;
    std::vector<Steuer> felder_;
    std::vector<QPointer<QFrame>> rahmen_;
    QPointer<QWidget> aktiv_;
    fields::TPosFeld* letzterAusgang_ = nullptr; // remembered by TasteDown
    fields::TPosFeld* ausstehend_ = nullptr;     // the pending commit
    int abgelehnt_ = 0;
    int verzoegerung_ = 0;
    bool editiert_ = false;
    int r_ = 0, w_ = 0, zeilen_ = 0, spalten_ = 2;
    // The width of a list's unit combo behind its caption (kind 5).
    int listeBreite_ = 0;
    bool darfSchliessen_ = true;
    bool freigegeben_ = false;
};

// Installs this editor as the one the data-sheet columns open.
void RegistriereSpaltenEditor();

} // namespace editors
