#pragma once
// Text groups whose entries name their group and number ("D12" for entry 12
// of the data-sheet texts, "E3" of the result texts, "A7" of the selection
// texts), so that a test sees which text a window took.

#include "fields/einheiten.h"
#include "fields/numtext.h"
#include "fields/referenzdb.h"
#include "fields/textgruppen.h"
#include "platform/settings.h"

inline fields::Textgruppen NummerierteTextgruppen()
{
    fields::Textgruppen g;
    g.Datenblatt = [](int n) { return QStringLiteral("D%1").arg(n); };
    g.Ergebnis = [](int n) { return QStringLiteral("E%1").arg(n); };
    g.Auswahl = [](int n) { return QStringLiteral("A%1").arg(n); };
    return g;
}

namespace testsupport {

// What the window tests size and show under, set for a window or for a run
// with none: unit tables, a settings folder of the test's own, language and
// message texts that name their number ("T12", "M64 ") and numbered text
// groups.
inline void NummerierteUmgebung(const QString& einstellungsordner)
{
    fields::BuildUnitTables();
    platform::SetSettingsStoreFolder(einstellungsordner);
    fields::SetzeDbTextQuellen([](int n) { return QStringLiteral("T%1").arg(n); },
                               [](int n) { return QStringLiteral("M%1 ").arg(n); },
                               [] { return QStringLiteral("en"); });
    fields::MeldungFalscheZahl = fields::DbMeldungsText(64);
    fields::SetzeTextgruppen(NummerierteTextgruppen());
}

} // namespace testsupport
