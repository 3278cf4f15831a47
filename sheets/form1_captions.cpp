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





// The combo is cleared first, so a repeated call does not add the offered valve-kind texts a
// second time.
void TForm1::FillValveKindCombo()
{
    ventilbauformcbox->clear();
    ventilbauformcbox->addItems(positions::AngeboteneVentilartTexte());
}

void TForm1::ZeigeAntriebsarten()
{
    // Filling the combo moves its choice, which the record follows: the
    // record's choice is put back afterwards.
    const int gewaehlt = AntriebsartIndex;
    antriebbauformcbox->clear();
    for (const QString& code : std::as_const(AntriebsbauformCodes)) {
        QString text;
        // Each code becomes one row in the order of AntriebsbauformCodes, so row i of the combo
        // stands for code i; the restored index below relies on that.
        fields::TextOfCode(QString::fromLatin1(fields::Codeliste::BAUFA), code, text);
        antriebbauformcbox->addItem(text);
    }
    antriebbauformcbox->setCurrentIndex(gewaehlt);
}


void TForm1::RelabelMediumNames()
{
    const medien::MediumListe& liste = medien::Mediumliste;
    // The numbers 3 to 49 are first mapped through the old-name lookup to a current id; when that
    // lookup fails, the number stays as it was.
    if (MediumNr >= 3 && MediumNr <= 49) {
        int nummer = 0;
        if (medien::MediumIdOfOldName(Mediumname, nummer))
            MediumNr = nummer;
    }
    int gefunden = -1;
    // Without a number, the first list entry with the same name supplies it; otherwise the name's
    // place in Mediennamen is offset by 400 (a name at index 5 gives 405).
    if (MediumNr == -1) {
        for (int i = 0; i < liste.Count() && gefunden < 0; ++i)
            if (liste[i].name == Mediumname)
                gefunden = i;
        if (gefunden >= 0)
            MediumNr = liste[gefunden].nummer;
        else if (const qsizetype j = medien::Mediennamen.indexOf(Mediumname); j >= 0)
            MediumNr = 400 + int(j);
    } else if (MediumNr > 19999) {
        for (int i = 0; i < liste.Count() && gefunden < 0; ++i)
            if (liste[i].nummer == MediumNr && liste[i].name == Mediumname)
                gefunden = i;
    } else {
        // A number missing from the list is mapped back to a name when it lies in the 400 range:
        // 405 gives Mediennamen[5]. Index 0 (400) is left out, because j must be above 0.
        gefunden = liste.IndexVonNummer(MediumNr);
        const int j = MediumNr - 400;
        if (gefunden < 0 && j > 0 && j < medien::Mediennamen.size())
            Mediumname = medien::Mediennamen[j];
    }
    FuelleMediumCBox();
    // The combo is set to the list position that was found, and the name is then taken from the
    // combo's text. Without a match, the name is only shown as edit text and no row is selected.
    if (gefunden >= 0 && MediumNr != -1) {
        MediumCBox->setCurrentIndex(gefunden);
        Mediumname = MediumCBox->currentText();
    } else
        MediumCBox->setEditText(Mediumname);
}

} // namespace sheets
