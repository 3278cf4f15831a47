// The valve-kind and actuator-kind combos and the medium list of the
// position window (the tables' captions are the record's).
#include "sheets/form1.h"

#include "editors/dienste.h"
#include "editors/widgets.h"

#include "fields/codelisten.h"
#include "fields/comboBok_widgets.h"
#include "fields/einheiten.h"
#include "fields/felder_quellen.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "fields/innenteile.h"
#include "fields/zahltexte.h"
#include "positions/posformat.h"
#include "sheets/posdatei.h"
#include "fluids/medien/mediennamen.h"
#include "valves/rechenzellen.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QTableWidget>

namespace sheets {





void TForm1::FillValveKindCombo()
{
    ventilbauformcbox->clear();
    ventilbauformcbox->addItems(positions::AngeboteneVentilartTexte());
}

void TForm1::ZeigeAntriebsarten()
{
    // Filling the combo moves its choice, which the record follows: the
    // record's choice is put back afterwards.
    const int gewaehlt = Satz().AntriebsartIndex;
    antriebbauformcbox->clear();
    for (const QString& code : std::as_const(Satz().AntriebsbauformCodes)) {
        QString text;
        fields::TextOfCode(QString::fromLatin1(fields::Codeliste::BAUFA), code, text);
        antriebbauformcbox->addItem(text);
    }
    antriebbauformcbox->setCurrentIndex(gewaehlt);
}


void TForm1::RelabelMediumNames()
{
    const medien::MediumListe& liste = medien::Mediumliste;
    if (Satz().MediumNr >= 3 && Satz().MediumNr <= 49) {
        int nummer = 0;
        if (medien::MediumIdOfOldName(Satz().Mediumname, nummer))
            Satz().MediumNr = nummer;
    }
    int gefunden = -1;
    if (Satz().MediumNr == -1) {
        for (int i = 0; i < liste.Count() && gefunden < 0; ++i)
            if (liste[i].name == Satz().Mediumname)
                gefunden = i;
        if (gefunden >= 0)
            Satz().MediumNr = liste[gefunden].nummer;
        else if (const qsizetype j = medien::Mediennamen.indexOf(Satz().Mediumname); j >= 0)
            Satz().MediumNr = 400 + int(j);
    } else if (Satz().MediumNr > 19999) {
        for (int i = 0; i < liste.Count() && gefunden < 0; ++i)
            if (liste[i].nummer == Satz().MediumNr && liste[i].name == Satz().Mediumname)
                gefunden = i;
    } else {
        gefunden = liste.IndexVonNummer(Satz().MediumNr);
        const int j = Satz().MediumNr - 400;
        if (gefunden < 0 && j > 0 && j < medien::Mediennamen.size())
            Satz().Mediumname = medien::Mediennamen[j];
    }
    FuelleMediumCBox();
    if (gefunden >= 0 && Satz().MediumNr != -1) {
        MediumCBox->setCurrentIndex(gefunden);
        Satz().Mediumname = MediumCBox->currentText();
    } else
        MediumCBox->setEditText(Satz().Mediumname);
}

} // namespace sheets
