#pragma once
// A project table of many rows for measurements and tests: every row holds
// the keys of one position file, with its own title, tag and flow, so that
// rows differ where a view or a search would look.

#include "platform/cp1252.h"
#include "platform/inifile.h"
#include "positions/projekttabelle.h"

#include <QFile>

namespace testsupport {

// Writes `zeilen` rows built from the position file `vorlage` to `ziel`;
// empty on success, else why not.
inline QString ProjekttabelleErzeugen(const QString& vorlage, const QString& ziel, int zeilen)
{
    QFile f(vorlage);
    if (!f.open(QIODevice::ReadOnly))
        return vorlage + QStringLiteral(": ") + f.errorString();
    platform::IniFile pos;
    pos.SetText(platform::fromCp1252(f.readAll()));

    positions::TTabTabelle t;
    const auto sicht = t.NeueIniSicht();
    for (int r = 0; r < zeilen; ++r) {
        t.Zeilen().append(QString());
        t.GeheZuZeile(t.Count() - 1);
        const QString tag = QStringLiteral("FV-%1").arg(1001 + r);
        t.SchreibeWert(QStringLiteral("!Titel"), tag);
        for (const QString& abschnitt : pos.ReadSections())
            for (const QString& key : pos.ReadSection(abschnitt))
                sicht->WriteString(abschnitt, key, pos.ReadString(abschnitt, key, QString()));
        sicht->WriteString(QStringLiteral("header"), QStringLiteral("tag_no"), tag);
        sicht->WriteString(QStringLiteral("process"), QStringLiteral("q_1"), QString::number(10 + r % 97));
    }
    return t.SpeichernInDatei(ziel);
}

} // namespace testsupport
