// The import and export commands of the file menu: their submenus list the
// mapping files of the template folder; an import fills a new project
// window, an export writes the rows of the active one.

#include "shell/mainform.h"

#include "shell/austauschdialoge.h"
#include "editors/dienste.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "fields/zahltexte.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "positions/ansichtsfelder.h"
#include "positions/austausch.h"
#include "positions/programmlisten.h"
#include "positions/projekttabelle.h"
#include "sheets/projektform.h"
#include "shell/sanduhr.h"
#include "shell/startablauf.h"
#include "sprache/sprache_listen.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>

namespace {

// The mapping files of one kind in the template folder, by name.
QFileInfoList zuordnungsdateien(const QString& endung)
{
    QDir ordner(shell::Ordner().Vorlagenverzeichnis);
    return ordner.entryInfoList({QStringLiteral("*.") + endung}, QDir::Files | QDir::Readable,
                                QDir::Name | QDir::IgnoreCase);
}

// A mapping for the plant tool's XML files offers XML files only; its name
// says so in capitals.
bool istXmlZuordnung(const QString& zuordnung)
{
    return QFileInfo(zuordnung).fileName().contains(QLatin1String("NE100"));
}

// "%s rows were exported to %s."
constexpr int kTextExportiert = 1301;

using shell::OhneSanduhr;
using shell::Sanduhr;

} // namespace

void TMainForm::austauschMenueAufbauen(const char* menueName, const QString& endung, bool import)
{
    auto* menue = findChild<QMenu*>(QString::fromLatin1(menueName));
    if (!menue)
        return;
    menue->clear();
    const QFileInfoList dateien = zuordnungsdateien(endung);
    for (const QFileInfo& d : dateien) {
        QAction* a = menue->addAction(d.completeBaseName());
        const QString pfad = d.absoluteFilePath();
        a->setStatusTip(QDir::toNativeSeparators(pfad));
        a->setToolTip(a->statusTip());
        if (import)
            connect(a, &QAction::triggered, this, [this, pfad] { Importieren1Click(pfad); });
        else
            connect(a, &QAction::triggered, this, [this, pfad] { Exportieren1Click(pfad); });
    }
    menue->menuAction()->setEnabled(!dateien.isEmpty() && (import || exportFreigegeben_));
}

void TMainForm::ImportMenueAufbauen()
{
    austauschMenueAufbauen("Import1", QStringLiteral("imp"), true);
}

void TMainForm::ExportMenueAufbauen()
{
    austauschMenueAufbauen("Export1", QStringLiteral("exp"), false);
}

void TMainForm::ExportFreigeben(bool an)
{
    exportFreigegeben_ = an;
    if (auto* menue = findChild<QMenu*>(QStringLiteral("Export1")))
        menue->menuAction()->setEnabled(an && !menue->actions().isEmpty());
}

positions::AustauschDienste TMainForm::austauschDienste()
{
    positions::AustauschDienste d;
    d.tabelleWaehlen = [](const QStringList& tabellen) {
        OhneSanduhr pfeil;
        return shell::TabelleWaehlen(tabellen);
    };
    d.listeFragen = [](const QStringList& eintraege) {
        OhneSanduhr pfeil;
        return shell::ListeFragen(eintraege);
    };
    // The log goes beside the exchange file, else into the settings' folder.
    if (const QString store = platform::SettingsStoreFile(); !store.isEmpty())
        d.protokollordner = QFileInfo(store).absolutePath();
    const QPointer<QProgressBar> balken(progressBar1_);
    d.fortschritt = [balken](int wert, int maximum) {
        if (!balken)
            return;
        balken->setMaximum(std::max(maximum, 1));
        balken->setValue(std::clamp(wert, 0, std::max(maximum, 1)));
    };
    return d;
}

void TMainForm::Importieren1Click(const QString& zuordnung)
{
    editors::OeffnenAnfrage anfrage;
    anfrage.titel = QFileInfo(zuordnung).completeBaseName();
    anfrage.filter = istXmlZuordnung(zuordnung)
                         ? QStringList{QStringLiteral("*.XML (*.XML)"), QStringLiteral("*.* (*)")}
                         : QStringList{QStringLiteral("*.dbf;*.xls;*.mdb (*.dbf *.xls *.mdb)")};
    anfrage.ordner = shell::Ordner().Suchverzeichnis;
    const auto antwort = editors::FrageOeffnen(anfrage);
    if (antwort && !antwort->dateien.isEmpty())
        ImportInNeuesProjekt(antwort->dateien.first(), zuordnung);
}

bool TMainForm::ImportInNeuesProjekt(const QString& quelle, const QString& zuordnung)
{
    const QFileInfo info(quelle);
    // The rows are read into a table of their own first: a file that gives
    // none opens no window, and none stands empty behind the table chooser
    // or an error while the file is read.
    auto tabelle = std::make_unique<positions::TTabTabelle>();
    statusPanel_->show();
    progressBar1_->setValue(0);
    positions::AustauschLauf lauf;
    {
        Sanduhr sanduhr;
        lauf = positions::ProjektImportieren(*tabelle, zuordnung, info.absoluteFilePath(), austauschDienste(),
                                             shell::Ordner().Vorlagenverzeichnis);
    }
    statusPanel_->hide();
    // A run stopped before its first row leaves nothing worth a window (a
    // table always holds its header and identifier lines).
    if (lauf.abgebrochen && tabelle->Count() <= 2)
        return false;
    auto* p = NeuesProjektFenster();
    if (!p)
        return false;
    p->setfilename(info.absoluteFilePath());
    p->Projektdatei = info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(".spt"));
    p->Tabelle = std::move(tabelle);
    {
        fields::WirdGeladen laden(p->Satz());
        p->GotoNummer(p->Tabelle->Count() >= 3 ? 2 : 1);
    }
    ProjektfensterBeschriften(*p);
    // The rows exist only in memory until the user saves the project.
    p->setpgespeichert(lauf.zeilen == 0);
    return true;
}

void TMainForm::Exportieren1Click(const QString& zuordnung)
{
    auto* p = qobject_cast<sheets::TProjektForm*>(AktivesFenster());
    if (!p)
        return;
    editors::SpeicherAnfrage anfrage;
    anfrage.titel = QFileInfo(zuordnung).completeBaseName();
    if (istXmlZuordnung(zuordnung)) {
        anfrage.filter = {QStringLiteral("*.XML (*.XML)"), QStringLiteral("*.* (*)")};
        anfrage.indizes = {1, 2};
    } else {
        // Access files are read, never written: the dialog offers none.
        anfrage.filter = {QStringLiteral("*.dbf (*.dbf)"), QStringLiteral("*.xls (*.xls)")};
        anfrage.indizes = {1, 2};
    }
    const QFileInfo tabelle(p->Projektdatei);
    anfrage.ordner = !p->Projektdatei.isEmpty() && tabelle.absoluteDir().exists() ? tabelle.absolutePath()
                                                                                   : shell::Ordner().Suchverzeichnis;
    const auto antwort = editors::FrageSpeichername(anfrage);
    if (antwort && !antwort->dateiname.isEmpty()) {
        // The shown row's edits go into the table before its rows are read.
        if (!p->Satz().Gespeichert)
            p->Speichern();
        statusPanel_->show();
        progressBar1_->setValue(0);
        positions::AustauschLauf lauf;
        {
            Sanduhr sanduhr;
            lauf = positions::ProjektExportieren(*p->Tabelle, zuordnung, antwort->dateiname,
                                                 p->revision1 && p->revision1->isChecked(),
                                                 shell::Ordner().Vorlagenverzeichnis, austauschDienste());
        }
        statusPanel_->hide();
        // The export says when it is done, and where the rows went.
        if (!lauf.abgebrochen && lauf.zeilen > 0)
            platform::messageDlg(fields::MitArgumenten(fields::DbSprachText(kTextExportiert),
                                                       {QString::number(lauf.zeilen),
                                                        QDir::toNativeSeparators(antwort->dateiname)}),
                                 platform::MsgKind::Information, platform::mbOK);
    }
}

void TMainForm::ImportVorbereitungEinrichten()
{
    // Imported texts are compared with the list texts of the program's
    // language, without the blanks some language files pad them with.
    const QPointer<TMainForm> fenster(this);
    positions::SetzeImportVorbereitung([fenster] {
        if (!fenster)
            return;
        positions::GeladeneSprache = fenster->GetSprache();
        sprache::TrimListTexts(fenster->Listen());
    });
}
