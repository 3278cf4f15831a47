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

fluids::MedConstData MedKonst;

void SelectMedium(const QString& name, int nummer)
{
    MedKonst = fluids::MedConstData{};
    MedKonst.Name = name.toStdString();
    MedKonst.MediumNummer = nummer;

    QString fehler;
    try {
        switch (fluids::QuelleVonNummer(nummer)) {
        case fluids::MediumQuelle::Wasser:
            MedKonst.MedCalcProc = &fluids::CalcWater;
            break;
        case fluids::MediumQuelle::Luft:
            fehler = LoadAirMedium(MedKonst);
            break;
        case fluids::MediumQuelle::Datenbank:
            fehler = LoadDBMedium(MedKonst);
            break;
        case fluids::MediumQuelle::Bibliothek:
            fehler = LoadMediumDll(MedKonst);
            break;
        case fluids::MediumQuelle::Benutzer:
            fehler = LoadUserMedium(MedKonst);
            break;
        case fluids::MediumQuelle::Keine:
            break;
        }
    } catch (const std::exception& e) {
        fehler = QString::fromUtf8(e.what());
        MedKonst.MedCalcProc = nullptr;
    }

    if (!MedKonst.MedCalcProc || !fehler.isEmpty()) {
        MedKonst.MedCalcProc = &fluids::CalcNothing;
        QString text = intern::Text(1100);
        if (!fehler.isEmpty())
            text += QStringLiteral("\n") + fehler;
        platform::messageDlg(text, platform::MsgKind::Error, platform::mbOK, 0);
    }
}

void SelectMediumIfChanged(const QString& name, int nummer)
{
    if (MedKonst.MediumNummer == nummer && MedKonst.Name == name.toStdString() && MedKonst.MedCalcProc)
        return;
    SelectMedium(name, nummer);
}

void MedCalcProc(fluids::MedConstData& d)
{
    if (d.MedCalcProc)
        d.MedCalcProc(d);
}

} // namespace medien
