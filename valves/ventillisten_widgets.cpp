// Filling the material combo box of a valve sheet.
#include "valves/ventillisten.h"

#include <QComboBox>

namespace valves {

void FuelleWerkstoffCombo(const QString& bauart, int pnEinheit, QComboBox* combo)
{
    QString name;
    MaterialListName(bauart, pnEinheit, name);
    QStringList texte;
    if (name.contains(QStringLiteral("wsrm"), Qt::CaseInsensitive))
        texte = {QStringLiteral("CC491K")};
    else
        WerkstoffListe(name, texte);
    combo->clear();
    combo->addItems(texte);
}

} // namespace valves
