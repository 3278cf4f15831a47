#pragma once
// A project table of many rows for measurements and tests: every row holds
// the keys of one position file, with its own title, tag and flow, so that
// rows differ where a view or a search would look.

#include "platform/cp1252.h"
#include "platform/inifile.h"
#include "positions/projekttabelle.h"

#include <QFile>

namespace testsupport {

// Appends a row titled `titel` holding every key with a value of the
// position file `datei`, as an import of the file makes it; the new row is
// the table's current one. False when the file cannot be read.
inline bool ZeileAusPositionsdatei(positions::TTabTabelle& t, const QString& datei, const QString& titel)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    t.Zeilen().append(titel);
    t.GeheZuZeile(t.Count() - 1);
    positions::PositionsTextInZeile(t.AktuelleZeile(), platform::fromCp1252(f.readAll()));
    return true;
}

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
