#include "fluids/medien/mediumauswahl.h"

#include "fluids/medien/bibliothek.h"
#include "fluids/medien/benutzermedien.h"
#include "fluids/medien/dbmedien.h"
#include "fluids/medien/intern.h"
#include "fluids/medium_engine.h"
#include "fluids/water.h"
#include "platform/dialogs.h"

#include <exception>

namespace medien {

namespace {

// Counts the writes of media files of the run: a record loaded before the
// last one may hold a file's old table.
std::uint64_t medienstand = 0;

} // namespace

void MedienGeaendert()
{
    ++medienstand;
}

std::uint64_t Medienstand()
{
    return medienstand;
}

void SelectMedium(fluids::MedConstData& d, const QString& name, int nummer)
{
    d = fluids::MedConstData{};
    d.Name = name.toStdString();
    d.MediumNummer = nummer;
    d.Ladestand = medienstand;

    QString fehler;
    try {
        switch (fluids::QuelleVonNummer(nummer)) {
        case fluids::MediumQuelle::Wasser:
            d.MedCalcProc = &fluids::CalcWater;
            break;
        case fluids::MediumQuelle::Luft:
            fehler = LoadAirMedium(d);
            break;
        case fluids::MediumQuelle::Datenbank:
            fehler = LoadDBMedium(d);
            break;
        case fluids::MediumQuelle::Bibliothek:
            fehler = LoadMediumDll(d);
            break;
        case fluids::MediumQuelle::Benutzer:
            fehler = LoadUserMedium(d);
            break;
        case fluids::MediumQuelle::Keine:
            break;
        }
    } catch (const std::exception& e) {
        fehler = QString::fromUtf8(e.what());
        d.MedCalcProc = nullptr;
    }

    if (!d.MedCalcProc || !fehler.isEmpty()) {
        d.MedCalcProc = &fluids::CalcNothing;
        QString text = intern::Text(1100);
        if (!fehler.isEmpty())
            text += QStringLiteral("\n") + fehler;
        platform::messageDlg(text, platform::MsgKind::Error, platform::mbOK, 0);
    }
}

void SelectMediumIfChanged(fluids::MedConstData& d, const QString& name, int nummer)
{
    if (d.MediumNummer == nummer && d.Name == name.toStdString() && d.MedCalcProc && d.Ladestand == medienstand)
        return;
    SelectMedium(d, name, nummer);
}

void MedCalcProc(fluids::MedConstData& d)
{
    if (d.MedCalcProc)
        d.MedCalcProc(d);
}

} // namespace medien
