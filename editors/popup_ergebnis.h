#pragma once
// The main-results popup: the required Kv (or Cv), nominal size, outlet
// velocity, sound pressure level and flow state of each operating case,
// with the display switches Kv/Cv, mm/inch and the velocity unit. It never
// recomputes: it shows what the sizing wrote and stores display choices.

#include "editors/editorbasis.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace editors {

class Tergebnis1form : public TEditorBasis {
    Q_OBJECT
public:
    Tergebnis1form(TPositionsfenster& form, QWidget* owner);

    // Rows 0-4 of ergebnis1grid, cases 1-3 (index 0 unused).
    std::array<std::array<QLineEdit*, 4>, 5> edits{};
    QComboBox *kvlcbox = nullptr, *dnerlcbox = nullptr, *v2ecbox = nullptr;
    QLabel *v2l = nullptr, *sdpl = nullptr, *stroemungl = nullptr;
    QPushButton *okbtn = nullptr, *HelpBtn = nullptr;

protected:
    void FeldBetreten(QWidget* w) override;
    void FeldVerlassenBeiFokusverlust(QWidget* w, const QFocusEvent* event) override;
    void Zurueckschreiben() override;

private:
    void kvGewechselt(int index);
    void dnGewechselt(int index);
    void geschwGewechselt(int index);

    bool aufbau_ = true;
};

// The valve-factor popup: Y and XF shown, FL, XT and Fd editable per case.
class Tergebnis2form : public TEditorBasis {
    Q_OBJECT
public:
    Tergebnis2form(TPositionsfenster& form, QWidget* owner);

    // Rows 0-4 of ergebnis2grid (Y, XF, FL, XT, Fd), cases 1-3.
    std::array<std::array<QLineEdit*, 4>, 5> edits{};
    QPushButton *okbtn = nullptr, *HelpBtn = nullptr;

protected:
    void FeldBetreten(QWidget* w) override;
    void FeldVerlassenBeiFokusverlust(QWidget* w, const QFocusEvent* event) override;
    void FeldVerlassen(QWidget* fokus) override;
    bool FeldTaste(QWidget* w, int key) override;
    void Zurueckschreiben() override;
    void showEvent(QShowEvent* event) override;

private:
    bool finde(const QWidget* w, int& zeile, int& fall) const;
    QWidget* letzterFokus_ = nullptr;
};

// The noise-coefficient popup: the rows zy, F1, F2 and delta LF that the
// state of matter and the calculation standard call for.
class Tergebnis3form : public TEditorBasis {
    Q_OBJECT
public:
    enum Groesse { Zy, F1, F2, DeltaLF };
    Tergebnis3form(TPositionsfenster& form, QWidget* owner);

    // By quantity, cases 1-3.
    std::array<std::array<QLineEdit*, 4>, 4> edits{};
    QPushButton *okbtn = nullptr, *HelpBtn = nullptr;
    // The grid row of each quantity, -1 when not shown.
    std::array<int, 4> zeilen{};
    int hilfeKontext = 0;

    int Hilfekontext() const override { return hilfeKontext; }

protected:
    void FeldBetreten(QWidget* w) override;
    void FeldVerlassenBeiFokusverlust(QWidget* w, const QFocusEvent* event) override;
    void FeldVerlassen(QWidget* fokus) override;
    bool FeldTaste(QWidget* w, int key) override;
    void Zurueckschreiben() override;
    void showEvent(QShowEvent* event) override;

private:
    bool finde(const QWidget* w, int& groesse, int& fall) const;
    QWidget* letzterFokus_ = nullptr;
};

// The rows of the noise popup for a state of matter and a calculation
// standard: the grid row of each quantity (-1 not shown), and whether only
// zy is editable (the maker's standard for liquids).
struct Geraeuschlayout {
    std::array<int, 4> zeilen{-1, -1, -1, -1};
    bool nurZy = false;
    int hilfe = 0;
};
Geraeuschlayout GeraeuschlayoutVon(int zustand, const QString& standard);

// Offers the popups to the position window (EditorArt::Ergebnis1, Ergebnis2, Ergebnis3).
void RegistriereErgebnispopups();

} // namespace editors
