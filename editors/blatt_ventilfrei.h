#pragma once
// The first valve sheet of the self-operated regulators ("ROHF", "R7450",
// "ROHM", "HLKM"): series, type, nominal size, pressure rating, body
// material, noise reduction, Kvs (or Cv), and for the kinds that have them
// the mode of operation, the actuator choice, the required differential
// pressure and the actuating pressure pw. Sizes, ratings, materials and Kvs
// come from the regulators' own lists; which rows show follows
// valves::ReglerZeilenVon. Codes and numbers reach the position as each
// field is left, the texts the summary grid when the sheet closes; after
// the last row Enter goes on to the pipe sheet.

#include "editors/editorbasis.h"

#include "valves/drucktemp.h"
#include "valves/ventillisten.h"

#include <QStringList>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fields {
class TComboBok;
}

namespace sheets {

// Registers the sheet's factory for EditorArt::VentilRoh1.
void RegistriereVentilblattRoh1();

class Tvendaformroh1 : public TEditorBasis {
    Q_OBJECT
public:
    Tvendaformroh1(TPositionsfenster& form, QWidget* owner);

    // Components (objectName = member name).
    QLineEdit* baureiheedit = nullptr;
    QLineEdit* typedit = nullptr;
    QComboBox* dnlcbox = nullptr;
    QComboBox* dncbox = nullptr;
    QComboBox* pnlcbox = nullptr;
    fields::TComboBok* pncbox = nullptr;
    fields::TComboBok* werkstoffcbox = nullptr;
    QComboBox* stcbox = nullptr;
    QComboBox* kvslcbox = nullptr;
    QComboBox* kvscbox = nullptr;
    QComboBox* wirkweisecbox = nullptr;
    QComboBox* antriebcbox = nullptr;
    QLineEdit* mindpedit = nullptr;
    QComboBox* mindpecbox = nullptr;
    QComboBox* wirkpcbox = nullptr;
    QComboBox* wirkpecbox = nullptr;
    QLabel *baureihel = nullptr, *typl = nullptr, *werkstoffl = nullptr, *stroemungsteilerl = nullptr,
           *wirkweisel = nullptr, *antriebl = nullptr, *mindpl = nullptr, *wirkpl = nullptr;
    QFrame* Bevel1 = nullptr;
    QPushButton* okbtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    // The rows shown now (the required differential pressure comes and goes
    // with the mode of operation).
    const valves::ReglerZeilen& Zeilen() const { return zeilen_; }
    // The control of a summary row; null beyond the rows shown.
    QWidget* ZeilenControl(int zeile) const;

protected:
    void FeldBetreten(QWidget* w) override;
    void FeldVerlassen(QWidget* fokus) override;
    bool FeldTaste(QWidget* w, int key) override;
    void Zurueckschreiben() override;
    void showEvent(QShowEvent* event) override;

private:
    void baue();
    void fuelle();
    void zeigeZeilen();
    QString dnListe() const;
    void dnPruefen();
    void kvsPruefen();
    void wirkdruckVerlassen();
    void standardGewechselt(QComboBox* standard);
    void pnStandardGewechselt();
    void wirkweiseGewechselt(int index);
    void mindpEinheitGewechselt(int index);
    void wirkdruckEinheitGewechselt(int index);
    void weiterZumRohrblatt(QWidget* feld);

    valves::ReglerZeilen zeilen_;
    valves::EintragListe werkstoffe_;
    int standardBeimEintritt_ = 0;
};

} // namespace sheets
