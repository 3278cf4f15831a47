// The position window as the valve object's window: the grid-based valve
// keeps its data in the valve, pipe and actuator grids; these hooks answer
// from the window's combos and show the parts the valve pages switch.
#include "sheets/form1.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiSubWindow>

#include <algorithm>
#include "sheets/posdatei.h"

#include "editors/dienste.h"
#include "editors/katalogeditor.h"
#include "editors/widgets.h"

#include "fields/einheiten.h"
#include "fields/numtext.h"
#include "fields/felder.h"
#include "fields/referenzdb.h"
#include "fields/zahltexte.h"
#include "platform/inifile.h"
#include "positions/posformat.h"
#include "valves/faelle.h"
#include "valves/kompatibelcodes.h"
#include "valves/rechenzellen.h"
#include "valves/ventillisten.h"

#include <QComboBox>
#include <QTableWidget>

namespace sheets {

void TForm1::ZeigeAntriebsbefehl(bool frei)
{
    emit antriebBerechnenFreigeben(frei);
}

QWidget* TForm1::OeffneKatalogEditor(valves::TSpalteAC& spalte)
{
    return editors::KatalogEditorOeffnen(*this, spalte);
}

valves::Seitenbindung TForm1::RechteSeitenbindung()
{
    return RechteSeite;
}

void TForm1::ZeigeRechteSeite(bool zeigen)
{
    RechteSeite->setVisible(zeigen);
    // The column pages take room beside the grids: a window shown
    // narrower than that grows (its container keeps a size it was given).
    if (zeigen)
        RahmenWachsenLassen(false);
}

void TForm1::RahmenWachsenLassen(bool nurMindestens)
{
    auto* rahmen = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!rahmen || rahmen->isMaximized() || rahmen->isMinimized())
        return;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    rahmen->resize(rahmen->size().expandedTo(nurMindestens ? rahmen->minimumSizeHint() : rahmen->sizeHint()));
    ImBereichHalten(rahmen);
}

void ImBereichHalten(QWidget* rahmen)
{
    // An area not shown yet (a file opened at start, before the main window
    // is laid out) has no size to keep a frame in.
    const QWidget* bereich = rahmen ? rahmen->parentWidget() : nullptr;
    if (!bereich || !bereich->isVisible() || bereich->width() <= 0 || bereich->height() <= 0)
        return;
    const QSize groesse = rahmen->size().boundedTo(bereich->size());
    if (groesse != rahmen->size())
        rahmen->resize(groesse);
    const QRect g = rahmen->geometry();
    const int x = std::max(0, std::min(g.x(), bereich->width() - g.width()));
    const int y = std::max(0, std::min(g.y(), bereich->height() - g.height()));
    if (x != g.x() || y != g.y())
        rahmen->move(x, y);
}

void TForm1::FuelleAntriebsarten()
{
    FillActuatorKindCombo();
    if (!Satz().Lauf.NurBeschriften && antriebbauformcbox->count() > 0)
        antriebbauformcbox->setCurrentIndex(0);
}

} // namespace sheets
