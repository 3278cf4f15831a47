// The batch run over the search folder: every position file is opened once
// and its exports after saving are written again.

#include "shell/mainform.h"

#include "fields/einheiten.h"
#include "platform/dialogs.h"
#include "positions/posdatei.h"
#include "sheets/form1.h"
#include "sprache/sprache_tabellen.h"
#include "shell/startablauf.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>

#include <exception>

namespace {

// The liquid velocity lists (SI and US order) get an entry for a unit index
// they do not hold, so that a position with such an index still exports.
// Once: a second run must not add a second entry.
void unbekannteGeschwindigkeitseinheit()
{
    const QString unbekannt = QStringLiteral("???");
    for (int liste : {32, 33}) {
        QStringList& l = fields::UnitLists[static_cast<std::size_t>(liste)];
        if (!l.contains(unbekannt))
            l.append(unbekannt);
    }
}

} // namespace

void TMainForm::PosDateienKonvertieren()
{
    unbekannteGeschwindigkeitseinheit();
    const sprache::SprachTabellen& t = *sprache_;
    const QDir dir(shell::Ordner().Suchverzeichnis);
    const QStringList namen =
        dir.entryList({QStringLiteral("*.pos")}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    if (namen.isEmpty()) {
        platform::messageDlg(t.DruckDialogTexte.verbunden(30, 33), platform::MsgKind::Error, platform::mbOK, 15045);
        return;
    }
    const QString frage = t.DruckDialogTexte.verbunden(34, 35) + QString::number(namen.size()) + u' '
                          + t.DruckDialogTexte.verbunden(36, 42) + QStringLiteral("VALVEDAT & PROTTAB !!");
    if (platform::messageDlg(frage, platform::MsgKind::Confirmation, platform::mbYesNo | platform::mbHelp, 15040)
        != platform::ModalResult::Yes)
        return;

    // Without a question: each file was only read and its exports written.
    auto loslassen = [this](sheets::TForm1* f) {
        for (QMdiSubWindow* s : mdiArea_->subWindowList())
            if (s->widget() == f) {
                fensterFreigeben(s);
                break;
            }
        fensterAktiviert();
    };
    progressBar1_->setMaximum(100 * static_cast<int>(namen.size()));
    progressBar1_->setValue(0);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    bool sanduhr = true;
    sheets::TForm1* gemacht = nullptr;
    try {
        for (const QString& name : namen) {
            const QList<sheets::TForm1*> vorher = Positionsfenster();
            const bool gelesen = LoadPositionFile(dir.filePath(name), true);
            gemacht = nullptr;
            for (sheets::TForm1* f : Positionsfenster())
                if (!vorher.contains(f))
                    gemacht = f;
            // No window (five are open; the refusal was shown): the user's
            // windows are left alone, and no further file would get one.
            if (!gemacht)
                break;
            // A file that could not be read keeps its exports: they would be
            // written from an empty position.
            if (gelesen)
                positions::ExporteNachSpeichernAusfuehren(gemacht->Satz());
            sheets::TForm1* frei = gemacht;
            gemacht = nullptr;
            loslassen(frei);
            progressBar1_->setValue(progressBar1_->value() + 100);
        }
    } catch (const std::exception& e) {
        // Ends the run; the position's own window goes with it.
        if (gemacht)
            loslassen(gemacht);
        QGuiApplication::restoreOverrideCursor();
        sanduhr = false;
        platform::messageDlg(QString::fromLocal8Bit(e.what()), platform::MsgKind::Error, platform::mbOK);
    }
    if (sanduhr)
        QGuiApplication::restoreOverrideCursor();
    progressBar1_->setValue(0);
    statusLabel_->setText(t.StatusTexte.verbunden(2, 3));
    PositionsBefehleFreigeben(static_cast<int>(mdiArea_->subWindowList().size()));
}
