#pragma once
// Text groups whose entries name their group and number ("D12" for entry 12
// of the data-sheet texts, "E3" of the result texts, "A7" of the selection
// texts), so that a test sees which text a window took.

#include "fields/textgruppen.h"

inline fields::Textgruppen NummerierteTextgruppen()
{
    fields::Textgruppen g;
    g.Datenblatt = [](int n) { return QStringLiteral("D%1").arg(n); };
    g.Ergebnis = [](int n) { return QStringLiteral("E%1").arg(n); };
    g.Auswahl = [](int n) { return QStringLiteral("A%1").arg(n); };
    return g;
}
