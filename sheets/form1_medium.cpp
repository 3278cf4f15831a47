// The medium-property driver and the result state of the position window.
#include "sheets/form1.h"

#include "editors/blatt_medium.h"
#include "editors/editorbasis.h"
#include "editors/flashing.h"
#include "editors/medien.h"
#include "fields/comboBok_widgets.h"
#include "sheets/posdatei.h"
#include "editors/routinen.h"
#include "editors/widgets.h"

#include "fields/felder.h"
#include "fields/referenzdb.h"
#include "fields/zahltexte.h"
#include "fluids/medconstdata.h"
#include "fluids/medien/mediennamen.h"
#include "fluids/medien/mediumauswahl.h"
#include "platform/dialogs.h"
#include "positions/posformat.h"
#include "valves/rechenzellen.h"

#include <QTableWidget>

namespace sheets {

namespace {

const QColor kSchwarz(0, 0, 0);
const QColor kGrau(0x80, 0x80, 0x80); // 8421504

// Sets the grid's text colour through its palette: black marks current results, grey outdated
// ones.
void setzeSchrift(editors::TGitter* grid, const QColor& farbe)
{
    QPalette pal = grid->palette();
    pal.setColor(QPalette::Text, farbe);
    grid->setPalette(pal);
}

} // namespace

void TForm1::speedExtraRegel()
{
    // The extra button goes off only without a positive sister status and with outdated valve
    // results, or outdated results of a computable actuator; a sister status of 1 keeps it on.
    const bool aus = Satz().SchwesterStatus <= 0
                     && (!Satz().VentilErgebnisseAktuell() || (Satz().AntriebBerechenbar && !Satz().AntriebErgebnisseAktuell()));
    emit speedExtraFreigeben(!aus);
}

void TForm1::ZeigeErgebnisseVeraltet()
{
    for (editors::TGitter* g : {ergebnis1grid, ergebnis2grid, ergebnis3grid, ergebnis4grid, ergebnis5grid})
        setzeSchrift(g, kGrau);
    // With a positive sister status the button keeps its state.
    if (Satz().SchwesterStatus <= 0)
        emit speedExtraFreigeben(false);
}

void TForm1::ZeigeAntriebsergebnisseVeraltet()
{
    setzeSchrift(ergebnis4grid, kGrau);
    setzeSchrift(ergebnis5grid, kGrau);
    // Without a computable actuator, outdated actuator results leave the button alone.
    if (Satz().SchwesterStatus <= 0 && Satz().AntriebBerechenbar)
        emit speedExtraFreigeben(false);
}

void TForm1::ZeigeVentilergebnisseAktuell()
{
    for (editors::TGitter* g : {ergebnis1grid, ergebnis2grid, ergebnis3grid})
        setzeSchrift(g, kSchwarz);
    // A computable actuator's button waits for current actuator results as well.
    if (!Satz().AntriebBerechenbar)
        emit speedExtraFreigeben(true);
}

void TForm1::ZeigeAntriebsergebnisseAktuell()
{
    setzeSchrift(ergebnis4grid, kSchwarz);
    setzeSchrift(ergebnis5grid, kSchwarz);
    // This call enables the button whatever the sister status or valve results are.
    emit speedExtraFreigeben(true);
}



void TForm1::FuelleMediumCBox()
{
    // The same fill as the media window's combo, from the position's list.
    const QString text = Satz().Mediumname;
    // The record's name is read before the fill.
    editors::MediumComboFuellen(*MediumCBox, medien::Mediumliste);
    // No list entry stays chosen; the name then comes back as edit text, so a name missing from
    // the list still shows.
    MediumCBox->setCurrentIndex(-1);
    MediumCBox->setEditText(text);
}

void TForm1::ComputeMediumProperties(QWidget* control, int fall, bool fragen, int modus, bool blattAktualisieren)
{
    Q_UNUSED(control);
    // The work runs on the record and this window; the calling control plays no part.
    valves::MediumEigenschaften(Satz(), *this, fall, fragen, modus, blattAktualisieren);
}

} // namespace sheets
