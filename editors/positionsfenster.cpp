/*
 * Only the QWidget base is built here; the record and unit choices start default-built.
 */
#include "editors/positionsfenster.h"

namespace editors {

TPositionsfenster::TPositionsfenster(QWidget* parent)
    : QWidget(parent)
{
}

TPositionsfenster::~TPositionsfenster() = default;

} // namespace editors
