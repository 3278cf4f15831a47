#pragma once
// The first valve sheet of the standard design: series, type, nominal size
// (DN or inch), nominal pressure (PN or Class), body material,
// noise-reduction element, Kvs (or Cv), characteristic, flow direction,
// travel and seat bore. Codes and numbers reach the position as each field
// is left; the texts reach the summary grid when the sheet closes.

#include "editors/ventilblattkopf.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;

namespace editors {

// Registers the sheet's factory for EditorArt::VentilStd1.
void RegistriereVentilblatt1();

class Tvendaformstd1 : public TVentilblattKopf {
    Q_OBJECT
public:
    Tvendaformstd1(TPositionsfenster& form, QWidget* owner);

    // Components beyond the shared rows (objectName = member name).
    QComboBox* klcbox = nullptr;
    QComboBox* flrcbox = nullptr;
    QLineEdit* hubedit = nullptr;
    QComboBox* hubecbox = nullptr;
    QLineEdit* sbedit = nullptr;
    QComboBox* sbecbox = nullptr;
    QLabel *kennliniel = nullptr, *fliessrichtl = nullptr, *hubl = nullptr, *sbl = nullptr;

    // The control of a summary row (0 to 10).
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
    void dnPruefen();
    void kvsPruefen();
    void codeSpeichern(QComboBox* combo);
    void pnStandardGewechselt();
    void einheitGewechselt(QComboBox* combo, int index);

    QStringList pnListe_;
};

} // namespace editors
