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

#include "editors/ventilblattkopf.h"

#include "valves/ventillisten.h"

#include <QStringList>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;

namespace editors {

// Registers the sheet's factory for EditorArt::VentilRoh1.
void RegistriereVentilblattRoh1();

class Tvendaformroh1 : public TVentilblattKopf {
    Q_OBJECT
public:
    Tvendaformroh1(TPositionsfenster& form, QWidget* owner);

    // Components beyond the shared rows (objectName = member name).
    QComboBox* wirkweisecbox = nullptr;
    QComboBox* antriebcbox = nullptr;
    QLineEdit* mindpedit = nullptr;
    QComboBox* mindpecbox = nullptr;
    QComboBox* wirkpcbox = nullptr;
    QComboBox* wirkpecbox = nullptr;
    QLabel *wirkweisel = nullptr, *antriebl = nullptr, *mindpl = nullptr, *wirkpl = nullptr;
    QFrame* Bevel1 = nullptr;

    // The rows shown now (the required differential pressure comes and goes
    // with the mode of operation).
    const valves::ReglerZeilen& Zeilen() const { return zeilen_; }
    // The control of a summary row; null beyond the rows shown.
    QWidget* ZeilenControl(int zeile) const override;

protected:
    void FeldBetreten(QWidget* w) override;
    void FeldVerlassen(QWidget* fokus) override;
    bool FeldTaste(QWidget* w, int key) override;
    void Zurueckschreiben() override;
    QString Listenname(bool dn) const override;
    void PNListeFuellen() override;
    QStringList WerkstoffTexte() override;

private:
    void baue();
    void fuelle();
    void zeigeZeilen();
    QString dnListe() const;
    void dnPruefen();
    void kvsPruefen();
    void wirkdruckVerlassen();
    void pnStandardGewechselt();
    void wirkweiseGewechselt(int index);
    void mindpEinheitGewechselt(int index);
    void wirkdruckEinheitGewechselt(int index);
    void weiterZumRohrblatt(QWidget* feld);

    valves::ReglerZeilen zeilen_;
};

} // namespace editors
