#include "fields/optionen.h"

namespace fields {

Laufoptionen& Optionen()
{
    static Laufoptionen optionen;
    return optionen;
}

bool PositionWirdGeladen = false;

} // namespace fields
