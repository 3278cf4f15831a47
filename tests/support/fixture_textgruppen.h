#pragma once
// Numbered data and result captions, and the selection texts the position
// fixtures' pipe type and insulation hold, as the pipe grid's value captions
// give them back: what reading and re-saving a fixture byte for byte needs.

#include "fields/textgruppen.h"

namespace testsupport {

inline fields::Textgruppen FixtureTextgruppen()
{
    fields::Textgruppen texte;
    texte.Datenblatt = [](int n) { return QStringLiteral("D%1").arg(n); };
    texte.Ergebnis = [](int n) { return QStringLiteral("E%1").arg(n); };
    texte.Auswahl = [](int n) {
        if (n == 29)
            return QStringLiteral("DIN");
        if (n == 30)
            return QStringLiteral("ohne");
        return QStringLiteral("A%1").arg(n);
    };
    return texte;
}

} // namespace testsupport
