#pragma once
// A position file read, sized and summed up with no window, under the same
// texts and settings as the window's tests (support/positionsfenster_fixture.h):
// language and message texts that name their number, numbered text groups,
// a settings folder of its own, the build's reference data, calculation
// library and media; every question answered No.

#include "support/nummerierte_textgruppen.h"
#include "support/positionsstand.h"
#include "support/rechenumgebung.h"

#include "fields/einheiten.h"
#include "fields/feldprop.h"
#include "fields/numtext.h"
#include "fields/referenzdb.h"
#include "platform/settings.h"
#include "positions/posdatei.h"
#include "valves/dimensionierung.h"
#include "valves/ventilposition.h"

#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace testsupport {

inline QStringList WindowlessStand(const QString& datei, QChar dezimalzeichen, QString* fehler)
{
    fields::DecimalSeparatorScope zeichen{dezimalzeichen};
    auto p = std::make_unique<valves::TVentilPosition>();
    const auto gelesen = positions::PositionDateiLaden(*p, datei);
    QStringList stand;
    if (!gelesen.geladen) {
        *fehler = gelesen.meldung.isEmpty() ? QStringLiteral("not read") : gelesen.meldung;
    } else {
        platform::ScriptedAnswerer antworten{{}, platform::ModalResult::No};
        valves::Dimensioniere(*p);
        stand = Positionsstand(*p, antworten.requests());
    }
    return stand;
}

inline int StandAusgeben(const QString& datei, const QString& zeichen)
{
    QTemporaryDir tmp;
    const QString umgebung = Rechenumgebung::Oeffnen();
    if (!umgebung.isEmpty() || !fields::Referenzdatenbank || zeichen.size() != 1) {
        std::fprintf(stderr, "no sizing environment: %s\n", qPrintable(umgebung));
        return 2;
    }
    NummerierteUmgebung(tmp.filePath(QStringLiteral("settings")));
    QString fehler;
    const QStringList stand = WindowlessStand(datei, zeichen.at(0), &fehler);
    if (!fehler.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(fehler));
        return 1;
    }
    QTextStream aus(stdout);
    aus.setEncoding(QStringConverter::Utf8);
    for (const QString& zeile : stand)
        aus << zeile << '\n';
    return 0;
}

} // namespace testsupport
