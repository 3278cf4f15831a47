#include "sheets/druck.h"

#include <QDate>
#include <QLocale>

namespace sheets {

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
    return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
}

} // namespace sheets
