#pragma once
// What a sizing run leaves of a position that a user sees or a file keeps,
// as lines of text: the tables of the sheets, Kv, sound level and flow
// state per case, whether the results are current, the header texts
// printing reads, and the messages raised. The window's F2 and the
// windowless sizing (run in a program without widgets) are compared by
// these lines.

#include "platform/dialogs.h"
#include "positions/gitter.h"
#include "positions/position.h"
#include "positions/rechenzellen.h"

#include <QProcess>
#include <QStringList>

#include <vector>

namespace testsupport {

inline QStringList Positionsstand(const positions::Position& p, const std::vector<platform::MessageRequest>& meldungen)
{
    using positions::Tabelle;
    QStringList s;
    for (const platform::MessageRequest& m : meldungen)
        s << QStringLiteral("message %1: %2").arg(int(m.kind)).arg(QString(m.text).replace(u'\n', u'|'));
    const positions::Rechenzellen& z = p.Zellen();
    for (int c = 1; c <= 3; ++c)
        s << QStringLiteral("case %1: Kv %2 sound %3 flow state %4")
                 .arg(c)
                 .arg(z.KvErf[c], 0, 'g', 17)
                 .arg(z.FallSchallpegel[c], 0, 'g', 17)
                 .arg(z.Stroemungszustand[c]);
    s << QStringLiteral("results current: %1").arg(p.VentilErgebnisseAktuell());
    // What printing reads of the header (the state's text follows the
    // language's relabelling, which a test window has not had).
    const positions::Kopftexte kopf = positions::KopfTexte(p);
    s << QStringLiteral("header: %1 / %2 / %3").arg(kopf.Medium, kopf.Bauform, kopf.Antriebsbauform);
    for (Tabelle t : {Tabelle::Prozess, Tabelle::Medium, Tabelle::Ventil1, Tabelle::Ventil2, Tabelle::Ergebnis1,
                      Tabelle::Ergebnis2, Tabelle::Ergebnis3}) {
        const positions::Gitter& g = p.Tab(t);
        for (int spalte = 0; spalte < g.Spalten(); ++spalte)
            for (int zeile = 0; zeile < g.Zeilen(); ++zeile)
                s << QStringLiteral("cell %1/%2/%3: %4").arg(int(t)).arg(spalte).arg(zeile).arg(g.Zelle(spalte, zeile));
    }
    return s;
}

// What `programm --stand datei zeichen` prints: a position read, sized and
// summed up by the program without windows in a process of its own. Empty,
// with `fehler` set, when that program failed.
inline QStringList StandImEigenenProzess(const QString& programm, const QString& datei, QChar zeichen,
                                         QString* fehler)
{
    QProcess p;
    p.start(programm, {QStringLiteral("--stand"), datei, QString(zeichen)});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *fehler = QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    QStringList zeilen = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

} // namespace testsupport
