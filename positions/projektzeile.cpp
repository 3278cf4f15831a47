// A project row read into a position record and written back from it.
#include "positions/projektzeile.h"

#include "fields/optionen.h"
#include "positions/lesedienste.h"
#include "positions/posdatei.h"
#include "positions/posformat.h"
#include "positions/position.h"
#include "positions/projekttabelle.h"

#include <QDateTime>
#include <QLocale>

#include <exception>

namespace positions {

bool ZeileInPosition(TTabTabelle& tabelle, Position& position)
{
    auto ini = tabelle.NeueIniSicht();
    // Names asked for and values read lose their surrounding blanks, as when a position file is
    // read.
    ini->SetTrimBlanks(true);
    bool gelesen = false;
    fields::WirdGeladen laden(position);
    position.IniObjekt = ini.get();
    position.MediumAntwort = 0;
    // The version comes from "fileformat_version" and falls back to "version" (default "2.0-2.4").
    // It is cut to 15 characters before the reader is chosen.
    QString version =
        ini->ReadString(QStringLiteral("program"), QStringLiteral("fileformat_version"), QString()).left(15);
    if (version.isEmpty())
        version = ini->ReadString(QStringLiteral("program"), QStringLiteral("version"), QStringLiteral("2.0-2.4")).left(15);
    const QString programm =
        ini->ReadString(QStringLiteral("program"), QStringLiteral("program_version"), QStringLiteral("2.0-2.4"));
    const Leser leser = LeserFuerVersion(version, programm, true);
    Fortschrittsschritt(2);
    // Unbekannt and Altformat get no read, so the result stays false.
    if (leser != Leser::Unbekannt && leser != Leser::Altformat) {
        position.Dateiversion = version;
        Fortschrittsschritt(2);
        try {
            PositionLesen(position, *ini, nullptr, leser);
            // Set before the velocity default: if AustrittsgrenzeVorgeben throws, the row still
            // counts as read.
            gelesen = true;
            // A row without a velocity limit gets the default of its state
            // while it is read, as a position file does, so that no box
            // comes up over the reading.
            if (position.MaxAustrittsgeschwindigkeit == 0) {
                position.maxw_ui = position.Zustand == 0 ? 0 : 2;
                position.AustrittsgrenzeVorgeben();
            }
        } catch (const std::exception&) {
        } catch (...) {
        }
    }
    // A row the plant-engineering tool handed over calls its mode as a
    // file does.
    if (RuftAnlagenplanung(*ini))
        AnlagenplanungGerufen();
    position.IniObjekt = nullptr;
    position.IniQuelle = nullptr;
    return gelesen;
}

QString RevisionsDatumJetzt()
{
    return QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
}

void RevisionSetzen(TTabTabelle& tabelle, const QString& revisionsdatum)
{
    tabelle.SchreibeWert(QStringLiteral("RevisionDate"), revisionsdatum);
    tabelle.SchreibeWert(QStringLiteral("RevisionCount"), QStringLiteral("0"));
    // Writing each column's own value adds the column to the identifiers when it is missing,
    // padding the row up to it.
    for (const QString& spalte : {QStringLiteral("valve_2\\flange_form"), QStringLiteral("actuator\\manual")})
        tabelle.SchreibeWert(spalte, tabelle.LeseWert(spalte));
}

bool PositionInZeile(TTabTabelle& tabelle, Position& position, const QString& revisionsdatum)
{
    RevisionSetzen(tabelle, revisionsdatum);
    if (position.Dateiversion.isEmpty())
        position.Dateiversion = QLatin1String(kDateiformat);
    const bool geschrieben = PositionInZeileSchreiben(tabelle, position, true);
    tabelle.GeheZuZeile(tabelle.AktuellerIndex());
    return geschrieben;
}

bool PositionInZeileSchreiben(TTabTabelle& tabelle, Position& position, bool alsGespeichert)
{
    auto ini = tabelle.NeueIniSicht();
    return PositionSchreiben(position, *ini, alsGespeichert,
                             position.Dateiversion == QLatin1String(kDateiformat25) ? Leser::Pos25 : Leser::Pos35);
}

} // namespace positions
