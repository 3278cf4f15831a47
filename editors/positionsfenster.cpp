#include "editors/positionsfenster.h"

namespace sheets {

TPositionsfenster::TPositionsfenster(QWidget* parent)
    : QWidget(parent)
{
}

TPositionsfenster::~TPositionsfenster() = default;

} // namespace sheets
