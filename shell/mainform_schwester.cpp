// The main window's side of the hand-off to the sibling program.
#include "shell/mainform.h"

#include "sheets/form1.h"
#include "shell/schwester.h"
#include "shell/startablauf.h"

#include <QAction>

void TMainForm::SchwesterKnopfZeigen()
{
    aktion(QStringLiteral("SpeedExtra"))->setVisible(shell::IstAusfuehrbar(shell::SchwesterProgramm()));
}

void TMainForm::SpeedExtraClick()
{
    sheets::TForm1* f = AktivesFenster();
    if (!f)
        return;
    schwester_->Uebergeben(*f, shell::Uebergabedatei(shell::Ordner().PersoenlicherOrdner), shell::SchwesterProgramm());
}

void TMainForm::AppEventsActivate()
{
    schwester_->Aktiviert([this] { setWindowTitle(windowTitle() + QStringLiteral("°")); });
}

bool TMainForm::DorvasseDruckBefehl(const QString& befehl)
{
    // No window of the sibling program can take a command on this system.
    Q_UNUSED(befehl);
    return false;
}
