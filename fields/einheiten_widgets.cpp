// Unit conversion of the value an edit shows.
#include "fields/einheiten.h"

#include "fields/numtext.h"
#include "fields/positionmodel.h"

#include <QLineEdit>

namespace fields {

namespace {

bool sichtbar(const QLineEdit* edit)
{
    // Visible unless hidden on purpose: an edit of an editor that is not
    // shown yet still counts, as the control's own flag would.
    return !(edit->testAttribute(Qt::WA_WState_ExplicitShowHide) && edit->testAttribute(Qt::WA_WState_Hidden));
}

} // namespace

void ConvertUnit(TPositionsModell& pos, const QString& quantity, double& value, QLineEdit* edit,
                 const TUnitTable& table, int fromIndex, int toIndex, int caseIndex, bool valueOnly)
{
    if (!edit || edit->text().isEmpty() || !sichtbar(edit))
        return;
    ConvertUnit(pos, quantity, value, table, fromIndex, toIndex, caseIndex);
    if (valueOnly)
        return;
    // Writing the edit fires its change notification, which marks the
    // results stale; the same quantity in another unit changes nothing, so
    // what was current stays current.
    const bool ventilAktuell = pos.VentilErgebnisseAktuell();
    const bool antriebAktuell = pos.AntriebErgebnisseAktuell();
    edit->setText(FloatToDisplayText(value));
    if (ventilAktuell)
        pos.MarkValveResultsCurrent();
    if (antriebAktuell)
        pos.MarkActuatorResultsCurrent();
}

} // namespace fields
