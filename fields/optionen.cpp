#include "fields/optionen.h"

namespace fields {

Laufoptionen& Optionen()
{
    static Laufoptionen optionen;
    return optionen;
}

namespace {

QColor windowsFarbe(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

} // namespace

QColor Fokushintergrund()
{
    return windowsFarbe(Optionen().FocusColor);
}

QColor Fokustext()
{
    return windowsFarbe(Optionen().FocusTextColor);
}

} // namespace fields
