#include "editors/positionsfenster.h"

#include "fields/positionmodel.h"

namespace sheets {

TPositionsfenster::TPositionsfenster(QWidget* parent)
    : QWidget(parent)
{
}

TPositionsfenster::~TPositionsfenster() = default;

TPositionsfenster* AktivesPositionsfenster()
{
    return dynamic_cast<TPositionsfenster*>(fields::AktivePosition());
}

} // namespace sheets
