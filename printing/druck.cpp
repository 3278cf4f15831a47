#include "printing/druck.h"

#include <QDate>
#include <QLocale>

namespace printing {

namespace {
DruckBefehl& Befehl()
{
    static DruckBefehl b;
    return b;
}
std::function<QString()>& Heute()
{
    static std::function<QString()> h;
    return h;
}
} // namespace

DruckAuswahl& Druckauswahl()
{
    static DruckAuswahl a;
    return a;
}

Schwesterseiten& SchwesterBilder()
{
    static Schwesterseiten s;
    return s;
}

void SetzeDorvasseDruckBefehl(DruckBefehl befehl)
{
    Befehl() = std::move(befehl);
}

bool DorvasseDruckBefehl(const QString& befehl)
{
    return Befehl() ? Befehl()(befehl) : false;
}

void SetzeDruckDatum(std::function<QString()> heute)
{
    Heute() = std::move(heute);
}

QString DruckDatumText()
{
    if (Heute())
        return Heute()();
    const QLocale ort;
    const QDate heute = QDate::currentDate();
    // Without a locale of its own (C) the short format spells the month,
    // wider than the header leaves the date before "edited by": then the
    // date goes in digits.
    if (ort.language() == QLocale::C)
        return heute.toString(Qt::ISODate);
    return ort.toString(heute, QLocale::ShortFormat);
}

} // namespace printing
