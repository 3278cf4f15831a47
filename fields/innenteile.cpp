/*
 * Builds the trim-material list for one language, where each entry's index is the value a position
 * stores.
 */
#include "fields/innenteile.h"

namespace fields {

QStringList InnenteilWerkstoffe(const QString& sprachcode)
{
    // The comparison is exact and case-sensitive, so "DE" or "de-CH" gets the English wording.
    const bool de = sprachcode == QLatin1String("de");
    // Reordering or inserting entries would change which material every stored index names, so
    // both languages keep the same order and only the wording differs.
    return {
        QStringLiteral("0566 / LF2"),
        QStringLiteral("3.7035 / B348-2"),
        QStringLiteral("4006 / 410-2"),
        QStringLiteral("4301 / 304"),
        QStringLiteral("4360 / N04400"),
        QStringLiteral("4401 / 316"),
        QStringLiteral("4404 / 316L"),
        QStringLiteral("4462 / S31803"),
        QStringLiteral("4539 / N08904"),
        de ? QStringLiteral("4571 / 316L") : QStringLiteral("4571 / 316Ti"),
        QStringLiteral("4610 / N06455"),
        QStringLiteral("4816 / N06600"),
        QStringLiteral("7380 / F22Cl.3"),
        QStringLiteral("4112 / S44003"),
        QStringLiteral("4006 / 410-2 stell."),
        de ? QStringLiteral("4571 / 316L stell.") : QStringLiteral("4571 / 316Ti stell."),
        QStringLiteral("4301 / 304 stell."),
        QStringLiteral("4404 / 316L stell."),
        QStringLiteral("7380 / F22Cl.3 stell."),
        QStringLiteral("Stellite 6B"),
        de ? QStringLiteral("Wolframkarbid") : QStringLiteral("Tungsten Carbide"),
        de ? QStringLiteral("Zirkonoxid-Keramik") : QStringLiteral("Zirconia-Ceramic"),
        de ? QStringLiteral("Siliziumnitrid-Keramik") : QStringLiteral("Silicon Nitride-Ceramic"),
    };
}

} // namespace fields
