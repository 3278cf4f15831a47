// Position windows, the commands on them, and the shutdown.

#include "shell/mainform.h"

#include "fields/codelisten.h"
#include "fields/felder.h"
#include "fields/optionen.h"
#include "fields/zahltexte.h"
#include "platform/dialogs.h"
#include "positions/einheitenvorgabe.h"
#include "fields/comboBok_widgets.h"
#include "editors/dienste.h"
#include "editors/editorbasis.h"
#include "editors/flashing.h"
#include "editors/hilfe.h"
#include "editors/medien.h"
#include "shell/msnsuche.h"
#include "shell/uebersetzer.h"
#include "sheets/form1.h"
#include "sheets/posdatei.h"
#include "sheets/projektform.h"
#include "platform/settings.h"
#include "positions/projekttabelle.h"
#include "editors/routinen.h"
#include "editors/vorlagenauswahl.h"
#include "editors/widgets.h"
#include "sprache/sprache_tabellen.h"
#include "shell/startablauf.h"
#include "valves/dimensionierung.h"
#include "valves/faelle.h"
#include "valves/neueposition.h"
#include "valves/rechenzellen.h"
#include "valves/ventil.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <exception>
#include <set>

namespace {

// The first entry of the template picker: an empty position.
constexpr int kLeerePositionText = 1145;
// The folder chooser's titles for opening a project and for a new one.
constexpr int kProjektordnerText = 582;
constexpr int kNeuerProjektordnerText = 583;

TMainForm::PositionLader& lader()
{
    static TMainForm::PositionLader l;
    return l;
}

// New, open, save and save as, which the plant-engineering tool's call
// switches off for the rest of the run: the tool owns the file.
const std::set<QString>& anlagenModusAus()
{
    static const std::set<QString> aus{QStringLiteral("SpeedButton1"), QStringLiteral("SpeedButton2"),
                                       QStringLiteral("SpeedButton3"), QStringLiteral("SpeedButton4"),
                                       QStringLiteral("FileNewItem"),  QStringLiteral("FileSaveItem"),
                                       QStringLiteral("FileSaveAsItem"), QStringLiteral("FileOpenItem")};
    return aus;
}

QString ohneEndblanks(QString text)
{
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

// A window just made or read shows the program's language: its form, the
// files and the standard template carry the texts they were written in.
void inProgrammsprache(sheets::TForm1& f)
{
    fields::WirdGeladen laden(f.Satz());
    sheets::RelabelPositionWindow(f);
    // Longer captions ask for more room than the window was shown with
    // (tab bars report their new width through a posted layout request).
    auto* sub = qobject_cast<QMdiSubWindow*>(f.parentWidget());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (sub && !sub->isMaximized() && !sub->isMinimized()) {
        sub->resize(sub->size().expandedTo(sub->sizeHint()));
        sheets::ImBereichHalten(sub);
    }
}

// A position read from a template of the other unit system takes the run's:
// the unit choices a new position has, every caption that names a unit, and
// the velocity limit, which is held in the system's unit.
void einheitensystemUebernehmen(sheets::TForm1& f)
{
    fields::WirdGeladen laden(f.Satz());
    f.Satz().SetzeEinheitensystem(fields::Optionen().Einheit);
    positions::EinheitenVorbelegen(f.Satz());
    f.Satz().CaptionPipeGrid();
    f.Satz().CaptionValveResultGrid();
    f.Satz().VentilGridsBeschriften();
    // The actuator pages' units too, as reading the position again would.
    fields::RufeAntBaufC(f.Satz());
    valves::Rechenzellen& z = f.Satz().Zellen();
    valves::UpdateVelocityLimit(f.Satz(), z, f.Satz().Zustand, f.Satz().maxw_ui, f.Satz().AngebotenerEinsatzbereich(),
                                valves::Grenzwertanlass::Zustand);
    f.Satz().SetzeMaxAustrittsgeschwindigkeit(z.MaxAustrittsgeschwindigkeit);
}

} // namespace

void TMainForm::MediumExplore()
{
    sheets::TForm1* f = AktivesFenster();
    if (!f)
        return;
    editors::TMedien::Instanz(this).Zeigen(*f);
}

void TMainForm::fensterFreigeben(QMdiSubWindow* fenster)
{
    // Out of the area at once, so that it neither counts among the five
    // windows nor becomes the active one again; gone once no handler runs.
    mdiArea_->removeSubWindow(fenster);
    fenster->deleteLater();
    freigegeben_.removeAll(nullptr);
    freigegeben_ << fenster;
}

void TMainForm::freigeben(const QString& name, bool an)
{
    if (QAction* a = aktion(name))
        a->setEnabled(an && !(anlagenModus_ && anlagenModusAus().count(name) > 0));
}

sheets::TForm1* TMainForm::AktivesFenster() const
{
    if (QMdiSubWindow* s = mdiArea_->activeSubWindow()) {
        // A project's view edit still in its cell editor goes into its row
        // before anything works on the window.
        if (auto* p = qobject_cast<sheets::TProjektForm*>(s->widget()))
            p->ViewSave();
        return qobject_cast<sheets::TForm1*>(s->widget());
    }
    // Without focus (another application in front) the last activated one.
    const auto fenster = Positionsfenster();
    return fenster.contains(aktuellesFenster_) ? aktuellesFenster_ : nullptr;
}

QList<sheets::TForm1*> TMainForm::Positionsfenster() const
{
    QList<sheets::TForm1*> liste;
    for (QMdiSubWindow* s : mdiArea_->subWindowList())
        if (auto* f = qobject_cast<sheets::TForm1*>(s->widget()))
            liste << f;
    return liste;
}

void TMainForm::fensterAktiviert()
{
    sheets::TForm1* f = AktivesFenster();
    if (f) {
        aktuellesFenster_ = f;
        f->FormActivate(); // the indicators follow the window's own values
    }
    fields::SetzeAktivePosition(f ? &f->Satz() : nullptr);
    ExportFreigeben(qobject_cast<sheets::TProjektForm*>(f) != nullptr);
    PositionsBefehleFreigeben(static_cast<int>(mdiArea_->subWindowList().size()));
    PositionsIndikatorenZeigen();
}

bool TMainForm::NeuesFenster(bool quiet, bool projekt)
{
    ++fensterZaehler_;
    ShowHint(QString());
    progressBar1_->setValue(progressBar1_->value() + 1);

    if (mdiArea_->subWindowList().size() >= 5) {
        platform::messageDlg(sprache_->MeldungsTexte.verbunden(403, 406), platform::MsgKind::Error, platform::mbOK);
        statusPanel_->hide();
        return false;
    }
    try {
        // The window is built as a position being prepared, so that
        // building it asks nothing; its creator ends that. It keeps its
        // snapshot in the main window's scratch row.
        fields::Laufkontext lauf;
        lauf.WirdGeladen = true;
        lauf.Zwischenspeicher = positionsZwischenspeicher_.get();
        auto* f = projekt ? new sheets::TProjektForm(nullptr, lauf) : new sheets::TForm1(nullptr, lauf);
        QMdiSubWindow* sub = mdiArea_->addSubWindow(f);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        aktuellesFenster_ = f;
        auto zeigen = [this] { PositionsIndikatorenZeigen(); };
        connect(f, &sheets::TForm1::gespeichertGeaendert, this, zeigen);
        connect(f, &sheets::TForm1::sicherheitsfaktorGeaendert, this, zeigen);
        connect(f, &sheets::TForm1::austrittsgeschwindigkeitGeaendert, this, zeigen);
        connect(f, &sheets::TForm1::rechenstandardGeaendert, this, zeigen);
        connect(f, &sheets::TForm1::katalogGeaendert, this, zeigen);
        connect(f, &sheets::TForm1::zustandGeaendert, this, zeigen);
        connect(f, &sheets::TForm1::mediumFensterOeffnen, this, [this] { MediumExplore(); });
        connect(f, &sheets::TForm1::mediumBerechnungFreigeben, this, [this, f](bool frei) {
            if (AktivesFenster() == f) {
                freigeben(QStringLiteral("Mediumsdatenberechnen1"), frei);
                freigeben(QStringLiteral("meddarechs"), frei);
            }
        });
        connect(f, &sheets::TForm1::antriebBerechnenFreigeben, this, [this, f](bool frei) {
            if (AktivesFenster() == f)
                AntriebsbefehlFreigeben(frei);
        });
        connect(f, &sheets::TForm1::speedExtraFreigeben, this, [this, f](bool frei) {
            if (AktivesFenster() == f)
                freigeben(QStringLiteral("SpeedExtra"), frei);
        });
        connect(f, &sheets::TForm1::positionGezeigt, this, [this, f] {
            if (AktivesFenster() == f)
                PositionsBefehleFreigeben(static_cast<int>(mdiArea_->subWindowList().size()));
        });
        connect(sub, &QObject::destroyed, this, [this] {
            if (mdiArea_->subWindowList().isEmpty()) {
                fields::SetzeAktivePosition(nullptr);
                PositionsBefehleFreigeben(0);
            }
        });
        if (quiet) {
            statusPanel_->show();
            sub->showMinimized();
            mdiArea_->setActiveSubWindow(sub);
        } else if (width() < 647 || height() < 488) {
            sub->showMaximized();
        } else {
            sub->showNormal();
            sheets::ImBereichHalten(sub);
        }
        mdiArea_->setActiveSubWindow(sub);
        fields::SetzeAktivePosition(&f->Satz());
        PositionsBefehleFreigeben(static_cast<int>(mdiArea_->subWindowList().size()));
        progressBar1_->setValue(progressBar1_->value() + 1);
        return true;
    } catch (const std::exception&) {
        platform::messageDlg(sprache_->Meldungen.FensterNeuFehler, platform::MsgKind::Information, platform::mbOK);
        return false;
    }
}

void TMainForm::WindowTile()
{
    // Our own grid: the area's tiler grows the main window until every
    // window gets the size it asks for, far beyond the screen.
    QList<QMdiSubWindow*> fenster;
    for (QMdiSubWindow* s : mdiArea_->subWindowList(QMdiArea::StackingOrder))
        if (s->isVisible() && !s->isMinimized())
            fenster.prepend(s); // the active one first, at the top left
    const int n = static_cast<int>(fenster.size());
    if (n == 0)
        return;
    const QRect bereich = mdiArea_->viewport()->rect();
    const int spalten = static_cast<int>(std::ceil(std::sqrt(double(n))));
    const int zeilen = (n + spalten - 1) / spalten;
    const int hoehe = bereich.height() / zeilen;
    for (int i = 0; i < n; ++i) {
        const int zeile = i / spalten;
        // The last row's windows share its whole width.
        const int inZeile = zeile == zeilen - 1 ? n - zeile * spalten : spalten;
        const int spalte = i % spalten;
        const int breite = bereich.width() / inZeile;
        QMdiSubWindow* s = fenster[i];
        if (s->isMaximized())
            s->showNormal();
        // A window smaller than it would like shows what fits; its sheets
        // stay reachable through the pages.
        s->setMinimumSize(0, 0);
        s->setGeometry(bereich.x() + spalte * breite, bereich.y() + zeile * hoehe, breite, hoehe);
    }
}

void TMainForm::WindowArrange()
{
    // Icons side by side from the lower left corner, rows upwards.
    const QRect bereich = mdiArea_->viewport()->rect();
    int x = bereich.left(), y = bereich.bottom() + 1;
    int zeilenhoehe = 0;
    for (QMdiSubWindow* s : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
        if (!s->isMinimized())
            continue;
        const QSize g = s->size();
        if (x > bereich.left() && x + g.width() > bereich.right() + 1) {
            x = bereich.left();
            y -= zeilenhoehe;
            zeilenhoehe = 0;
        }
        zeilenhoehe = std::max(zeilenhoehe, g.height());
        s->move(x, y - g.height());
        x += g.width();
    }
}

void TMainForm::FensterlisteAufbauen()
{
    auto* menue = qobject_cast<QMenu*>(fensterListe_->parent());
    if (!menue)
        return;
    const QList<QAction*> alle = menue->actions();
    for (qsizetype i = alle.indexOf(fensterListe_) + 1; i < alle.size(); ++i) {
        menue->removeAction(alle[i]);
        alle[i]->deleteLater();
    }
    const QList<QMdiSubWindow*> fenster = mdiArea_->subWindowList(QMdiArea::CreationOrder);
    fensterListe_->setVisible(!fenster.isEmpty());
    int n = 0;
    for (QMdiSubWindow* s : fenster) {
        const QWidget* w = s->widget();
        const QString titel = w ? w->windowTitle() : s->windowTitle();
        // The first nine are chosen by their digit.
        const QString nummer = ++n < 10 ? QStringLiteral("&%1 ").arg(n) : QStringLiteral("%1 ").arg(n);
        QAction* a = menue->addAction(nummer + QString(titel).replace(QLatin1Char('&'), QStringLiteral("&&")));
        a->setObjectName(QStringLiteral("Fenster%1").arg(n));
        a->setCheckable(true);
        a->setChecked(s == mdiArea_->activeSubWindow());
        const QPointer<QMdiSubWindow> ziel(s);
        connect(a, &QAction::triggered, this, [this, ziel] {
            if (ziel)
                fensterNachVorn(ziel);
        });
    }
}

void TMainForm::PositionVorbelegen()
{
    sheets::TForm1* f = AktivesFenster();
    if (!f)
        return;
    // The record's defaults; the window's header follows its choices, and
    // the valve object of the first valve kind lays out its pages.
    valves::NeuePositionVorbelegen(f->Satz());
    if (f->MediumCBox)
        f->MediumCBox->setCurrentIndex(0);
    editors::UpdateFlashingMenu(*f);
}

bool TMainForm::NewEmptyPosition()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = NeuesFenster(false);
    if (ok) {
        if (sheets::TForm1* f = AktivesFenster()) {
            // A name of the search folder that Save proposes; nothing is
            // written until then.
            f->setfilename(
                QDir(shell::Ordner().Suchverzeichnis).filePath(QStringLiteral("pos%1.pos").arg(fensterZaehler_)));
            progressBar1_->setValue(progressBar1_->value() + 1);
            PositionVorbelegen();
            progressBar1_->setValue(progressBar1_->value() + 49);
            inProgrammsprache(*f);
            progressBar1_->setValue(progressBar1_->value() + 1);
            // Nothing entered yet, so nothing to save.
            f->Satz().setgespeichert(true);
            for (QTabWidget* seiten : {f->TabbedNotebook1, f->TabbedNotebook2, f->TabbedNotebook3}) {
                seiten->show();
                seiten->setCurrentIndex(0);
            }
            f->posedit->setFocus();
            progressBar1_->setValue(progressBar1_->value() + 1);
            f->Satz().Lauf.WirdGeladen = false;
        }
    }
    statusPanel_->hide();
    QGuiApplication::restoreOverrideCursor();
    PositionsIndikatorenZeigen();
    return ok;
}

void TMainForm::PositionsBefehleFreigeben(int n)
{
    // A project window between its rows shows no position.
    if (sheets::TForm1* f = AktivesFenster(); n > 0 && f && !f->ZeigtPosition())
        n = -1;
    const bool an = n > 0;
    for (const char* name :
         {"FileSaveItem", "FileSaveAsItem", "Seiteeinrichten1", "Druckvorschau1", "FilePrintItem",
          "ventilberechnen1", "Antriebberechnen1", "SicherheitsFaktor1", "Grenzwerte1", "weitereKopfdaten1",
          "Mediumsdatenberechnen1", "Rckwrtsberechnung1", "Durchflu1", "deltap1", "Datenbank1", "Diagrammenu", "BerechnungsStandard1",
          "ventilberechnungss", "antriebberechnungss", "kordanACbutton", "meddarechs", "SpeedButton3",
          "SpeedButton4", "SpeedButton5", "SpeedButton12", "SpeedExtra"})
        freigeben(QString::fromLatin1(name), an);
    // Close needs a window, not a position: a project window without
    // positions (n = -1) is closed by it as any other window.
    freigeben(QStringLiteral("Schlieen1"), n != 0);
    // The window arrangement and the two window buttons stay for a project
    // window without positions (n = -1).
    if (an || n == 0)
        for (const char* name :
             {"WindowTileItem", "WindowCascadeItem", "WindowArrangeItem", "SpeedButton7", "SpeedButton8"})
            freigeben(QString::fromLatin1(name), an);
    if (!an)
        for (const char* name : {"DynAntriebsauslegung1", "FlashingDaten1", "Export1", "SpeedButton13"})
            freigeben(QString::fromLatin1(name), false);
    else
        ExportFreigeben(exportFreigegeben_); // back once a project shows a row again
    // The actuator command follows what the active position's valve offers.
    if (sheets::TForm1* f = AktivesFenster(); an && f) {
        AntriebsbefehlFreigeben(f->Satz().AntriebBerechenbar);
        f->speedExtraRegel(); // the sibling button follows the results' state
    }
    for (const char* name : {"gespanz", "rechstandardl", "databasel", "kvsfanz", "maxv2anz"})
        if (auto* i = indikator(QString::fromLatin1(name)))
            i->setVisible(an);
    if (an)
        progressBar1_->setValue(progressBar1_->value() + 8);
}

void TMainForm::SetzePositionLader(PositionLader l)
{
    lader() = std::move(l);
}

void TMainForm::fensterNachVorn(QMdiSubWindow* fenster)
{
    if (fenster->isMinimized())
        fenster->showNormal();
    mdiArea_->setActiveSubWindow(fenster);
}

QMdiSubWindow* TMainForm::FensterMitDatei(const QString& datei, const QWidget* ausser) const
{
    // The same file by any spelling: relative, through a link, "..".
    const QString gesucht = QFileInfo(datei).canonicalFilePath();
    if (gesucht.isEmpty())
        return nullptr;
    for (QMdiSubWindow* s : mdiArea_->subWindowList()) {
        if (ausser && s->widget() == ausser)
            continue;
        QString gehalten;
        if (auto* p = qobject_cast<sheets::TProjektForm*>(s->widget()))
            gehalten = p->Projektdatei;
        else if (auto* f = qobject_cast<sheets::TForm1*>(s->widget()))
            gehalten = f->GehalteneDatei();
        if (!gehalten.isEmpty() && QFileInfo(gehalten).canonicalFilePath() == gesucht)
            return s;
    }
    return nullptr;
}

bool TMainForm::PositionOeffnen(const QString& datei)
{
    if (QMdiSubWindow* s = FensterMitDatei(datei)) {
        fensterNachVorn(s);
        return true;
    }
    return LoadPositionFile(datei, false);
}

void TMainForm::AnlagenModusEin()
{
    // The plant-engineering tool called: no new, open or save for the rest
    // of the run, whatever window or language comes next.
    aktion(QStringLiteral("aucobutton"))->setVisible(true);
    anlagenModus_ = true;
    for (const QString& name : anlagenModusAus())
        freigeben(name, false);
}

bool TMainForm::LoadPositionFile(const QString& datei, bool quiet)
{
    if (lader())
        return lader()(*this, datei, quiet);
    statusPanel_->show();
    progressBar1_->setValue(progressBar1_->value() + 1);
    if (!NeuesFenster(quiet))
        return false;
    progressBar1_->setValue(progressBar1_->value() + 2);
    sheets::TForm1* f = AktivesFenster();
    if (!f)
        return false;
    f->setfilename(datei);
    progressBar1_->setValue(progressBar1_->value() + 2);
    if (!QFileInfo::exists(datei)) {
        // A missing file is not reported: the empty window carries the name.
        inProgrammsprache(*f);
        f->Satz().Lauf.WirdGeladen = false;
        statusPanel_->hide();
        return true;
    }
    if (!quiet) {
        progressBar1_->setMaximum(100);
        statusLabel_->setText(sprache_->StatusTexte.verbunden(2, 3));
    }
    const positions::LadeErgebnis ergebnis = positions::PositionDateiLaden(f->Satz(), datei);
    // The reader ends the window's loading state; a file it could not open
    // ends it here.
    f->Satz().Lauf.WirdGeladen = false;
    if (ergebnis.geladen)
        f->DateiGelesen(datei);
    inProgrammsprache(*f);
    statusPanel_->hide();
    if (!ergebnis.geladen) {
        if (!ergebnis.versionOhneLeser && !quiet) {
            // A load error: reported with the file's name, and the window
            // goes, so that it neither lingers empty nor takes one of the
            // five places.
            f->LadeFehler();
            return false;
        }
        // The window stays, empty and untitled, so that Save cannot replace
        // the file that was not read: a version without a reader keeps what
        // the window had, and in batch use the caller frees every window it
        // opened, this one too, and goes on with the next file.
        f->Satz().Unbenannt = true;
    }
    return sheets::LadeErgebnisMelden(ergebnis);
}

void TMainForm::OpenPositionFiles()
{
    const sprache::SprachTabellen& t = *sprache_;
    progressBar1_->setMaximum(100);
    progressBar1_->setValue(0);
    statusLabel_->setText(t.StatusTexte.verbunden(2, 3));
    // Filters 1 positions (with project tables), 2 project tables,
    // 3 templates, 4 any file.
    editors::OeffnenAnfrage anfrage;
    anfrage.titel = t.DateiTexte[2];
    anfrage.filter = editors::DateiFilter(ohneEndblanks(t.DateiTexte[8]) + QStringLiteral(";*.spt|") + t.text(1028)
                                         + QStringLiteral("|*.spt") + ohneEndblanks(t.DateiTexte[12])
                                         + ohneEndblanks(t.DateiTexte[11]));
    anfrage.ordner = shell::Ordner().Suchverzeichnis;
    anfrage.vorlagenFilter = 3;
    anfrage.hilfekontext = 1100;
    const std::optional<editors::OeffnenAntwort> antwort = editors::FrageOeffnen(anfrage);
    if (!antwort || antwort->dateien.isEmpty())
        return;
    // The status line shows the reading whichever way the files go.
    statusPanel_->show();
    statusPanel_->raise();
    const QStringList& dateien = antwort->dateien;
    if (antwort->filterIndex == 1 || antwort->filterIndex == 2)
        shell::Ordner().Suchverzeichnis = QFileInfo(dateien.constFirst()).absolutePath();
    if (dateien.size() == 1
        && (QFileInfo(dateien.constFirst()).suffix().toLower() == QLatin1String("pos") || antwort->filterIndex == 3)) {
        PositionOeffnen(dateien.constFirst());
        statusPanel_->hide();
        return;
    }
    // Several files: each project table in a window of its own, the other
    // files as rows of one new project; the window limit ends the list
    // with its message.
    sheets::TProjektForm* projekt = nullptr;
    bool abgewiesen = false;
    for (const QString& datei : dateien) {
        const qsizetype vorher = mdiArea_->subWindowList().size();
        if (QFileInfo(datei).suffix().toLower() == QLatin1String("spt")) {
            ProjektOeffnen(datei);
            abgewiesen = vorher >= 5 && mdiArea_->subWindowList().size() == vorher;
        } else {
            if (!projekt) {
                if (!NeuesLeeresProjekt()) {
                    abgewiesen = true;
                    break;
                }
                projekt = qobject_cast<sheets::TProjektForm*>(AktivesFenster());
                if (!projekt)
                    break;
                projekt->setfilename(datei);
            }
            const QString fehler =
                projekt->DirektLaden(datei, QFileInfo(datei).completeBaseName() + QStringLiteral("_POS"));
            if (!fehler.isEmpty())
                platform::messageDlg(fehler, platform::MsgKind::Error, platform::mbOK | platform::mbHelp, 13050);
            progressBar1_->setValue(progressBar1_->value() + 1);
        }
        if (abgewiesen)
            break;
    }
    if (projekt && projekt->Tabelle->Count() > 2) {
        mdiArea_->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(projekt->parentWidget()));
        projekt->GotoNummer(2);
        inProgrammsprache(*projekt);
        projekt->setpgespeichert(false);
    }
    // Read, as one file's window ends its reading.
    statusPanel_->hide();
}

void TMainForm::Projekterstellen1Click()
{
    if (fields::Optionen().Projektdateimodus) {
        NeuesLeeresProjekt();
        return;
    }
    suchordnerWaehlen(true);
}

void TMainForm::Projektffnen1Click()
{
    if (!fields::Optionen().Projektdateimodus) {
        // An existing project folder is opened: no new one is made here.
        suchordnerWaehlen(false);
        return;
    }
    const sprache::SprachTabellen& t = *sprache_;
    editors::OeffnenAnfrage anfrage;
    // The dialog is titled as the command that opened it.
    const sprache::HauptfensterEintrag* befehl = t.Hauptfenster.eintrag(QStringLiteral("Projektffnen1"));
    anfrage.titel = fields::EntferneAmpersand(befehl ? befehl->caption : QString());
    anfrage.filter = editors::DateiFilter(t.text(1028) + QStringLiteral("|*.spt"));
    anfrage.ordner = shell::Ordner().Suchverzeichnis;
    const std::optional<editors::OeffnenAntwort> antwort = editors::FrageOeffnen(anfrage);
    if (!antwort)
        return;
    for (const QString& datei : antwort->dateien)
        if (!ProjektOeffnen(datei))
            break;
}

void TMainForm::suchordnerWaehlen(bool neuerOrdner)
{
    // The chooser says which folder it asks for, once a language is loaded.
    const QString titel =
        spracheGeladen_ ? sprache_->text(neuerOrdner ? kNeuerProjektordnerText : kProjektordnerText) : QString();
    const std::optional<QString> ordner =
        editors::FrageOrdner(this, shell::Ordner().Suchverzeichnis, neuerOrdner, titel);
    if (!ordner || ordner->isEmpty())
        return;
    QString pfad = QDir::fromNativeSeparators(*ordner);
    while (pfad.size() > 1 && pfad.endsWith(QLatin1Char('/')))
        pfad.chop(1);
    shell::Ordner().Suchverzeichnis = pfad;
    platform::SchreibeEinstellungText(QStringLiteral("Verzeichnisse"), QStringLiteral("Suchverzeichnis"), pfad);
}

void TMainForm::ProjektfensterBeschriften(sheets::TForm1& f)
{
    inProgrammsprache(f);
}

sheets::TProjektForm* TMainForm::NeuesProjektFenster()
{
    if (!NeuesFenster(false, true))
        return nullptr;
    sheets::TForm1* f = AktivesFenster();
    if (f)
        f->Satz().Lauf.WirdGeladen = false;
    return qobject_cast<sheets::TProjektForm*>(f);
}

bool TMainForm::NeuesLeeresProjekt()
{
    auto* p = NeuesProjektFenster();
    if (!p)
        return false;
    fields::WirdGeladen laden(p->Satz());
    // Counted through the run: a name is tried once, taken or not.
    static int zaehler = 1;
    QString datei;
    do
        datei = QDir(shell::Ordner().Suchverzeichnis).absoluteFilePath(QStringLiteral("Project%1.spt").arg(zaehler++));
    while (QFileInfo::exists(datei));
    p->Projektdatei = datei;
    p->GotoNummer(1);
    inProgrammsprache(*p);
    p->setpgespeichert(true);
    return true;
}

bool TMainForm::ProjektOeffnen(const QString& datei)
{
    if (QMdiSubWindow* s = FensterMitDatei(datei)) {
        fensterNachVorn(s);
        return true;
    }
    // The table is read first: a file that is none opens no window.
    auto tabelle = std::make_unique<positions::TTabTabelle>();
    const QString fehler = tabelle->LadenAusDatei(datei);
    if (!fehler.isEmpty()) {
        platform::messageDlg(fehler, platform::MsgKind::Error, platform::mbOK);
        return false;
    }
    auto* p = NeuesProjektFenster();
    if (!p)
        return false;
    p->Satz().Unbenannt = false;
    p->Projektdatei = QFileInfo(datei).absoluteFilePath();
    // A table of header and identifiers alone has no rows: the window
    // starts a new table, with a new one's columns.
    p->Tabelle = tabelle->Count() > 2 ? std::move(tabelle) : std::make_unique<positions::TTabTabelle>();
    p->GotoNummer(p->Tabelle->Count() > 2 ? 2 : 1);
    inProgrammsprache(*p);
    p->setpgespeichert(true);
    return true;
}

void TMainForm::FileNew()
{
    const QString vorlage = QDir(shell::Ordner().Vorlagenverzeichnis).filePath(QStringLiteral("standard.vor"));
    if (QFileInfo(vorlage).isFile()) {
        progressBar1_->setMaximum(100);
        progressBar1_->setValue(0);
        // The preparation text alone, as every command that reads a file
        // shows it.
        statusLabel_->setText(sprache_->StatusTexte.verbunden(2, 3));
        if (LoadPositionFile(vorlage, false)) {
            if (sheets::TForm1* f = AktivesFenster()) {
                f->setfilename(QDir(shell::Ordner().Suchverzeichnis)
                                   .filePath(QStringLiteral("pos%1.pos").arg(fensterZaehler_)));
                // The template is kept in one unit system; the new position
                // takes the one the user chose, as an empty one does.
                if (f->Satz().Einheitensystem != fields::Optionen().Einheit)
                    einheitensystemUebernehmen(*f);
            }
        }
        statusPanel_->hide();
        return;
    }
    platform::messageDlg(sprache_->MeldungsTexte.verbunden(407, 412), platform::MsgKind::Error, platform::mbOK, 15020);
    if (!NewEmptyPosition())
        return;
    // The new position becomes the missing template: saved under its name
    // (an untitled position asks where), then it gets its own name back.
    if (sheets::TForm1* f = AktivesFenster()) {
        const QString vorher = f->Satz().Dateiname;
        f->setfilename(vorlage);
        speichern();
        if (AktivesFenster() == f)
            f->setfilename(vorher);
    }
}

void TMainForm::SelectTemplate()
{
    // Every "*.vor" of the template folder, whatever the case of its
    // extension, by its name without the extension; the file itself is kept
    // beside it, so that "Wasser.VOR" opens as it is spelled.
    const QFileInfoList dateien =
        QDir(shell::Ordner().Vorlagenverzeichnis).entryInfoList({QStringLiteral("*.vor")}, QDir::Files, QDir::NoSort);
    QStringList namen, pfade, nichts;
    for (const QFileInfo& d : dateien) {
        namen << d.fileName().chopped(4);
        pfade << d.absoluteFilePath();
        nichts << QString();
    }
    fields::SortParallelListsAlpha(namen, pfade, nichts);
    namen.prepend(sprache_->text(kLeerePositionText));
    pfade.prepend(QString());

    editors::Tvorlagenauswahl& auswahl = editors::Vorlagenauswahl();
    auswahl.SetzeEintraege(namen);
    if (!auswahl.execute())
        return;
    const int index = auswahl.Index();
    if (index == 0) {
        NewEmptyPosition();
        return;
    }
    if (index < 0 || index >= pfade.size())
        return;
    progressBar1_->setValue(0);
    if (!LoadPositionFile(pfade[index], false))
        return;
    // The template is where the position came from, never where it goes:
    // Save proposes a position file of the search folder.
    if (sheets::TForm1* f = AktivesFenster())
        f->setfilename(
            QDir(shell::Ordner().Suchverzeichnis).filePath(QStringLiteral("pos%1.pos").arg(fensterZaehler_)));
}

void TMainForm::speichern()
{
    if (mdiArea_->subWindowList().isEmpty())
        return;
    if (sheets::TForm1* f = AktivesFenster())
        f->NSpeichern();
}

void TMainForm::FileSaveAs()
{
    if (sheets::TForm1* f = AktivesFenster())
        f->SpeichernUnter();
}

void TMainForm::AntriebsbefehlFreigeben(bool frei)
{
    freigeben(QStringLiteral("Antriebberechnen1"), frei);
    freigeben(QStringLiteral("antriebberechnungss"), frei);
}

void TMainForm::Antriebberechnen1Click()
{
    sheets::TForm1* f = AktivesFenster();
    valves::TVentil* ventil = f ? valves::VentilVon(f->Satz()) : nullptr;
    if (!ventil)
        return;
    // The focused edit commits its text when it loses the focus.
    f->CommitFocusedControl();
    ventil->Antriebberechnen();
    f->Satz().setgespeichert(false);
}

void TMainForm::ventilberechnngssClick()
{
    sheets::TForm1* f = AktivesFenster();
    if (!f)
        return;
    // The focused edit commits its text when it loses the focus.
    f->CommitFocusedControl();
    f->ventilberechnen();
}

sheets::TForm1* TMainForm::FensterMitUebernommenenBlaettern()
{
    sheets::TForm1* f = AktivesFenster();
    if (!f)
        return nullptr;
    f->CommitFocusedControl();
    // A value typed into an open sheet of the position counts, as for F2
    // (an open sheet would otherwise write its old values back over what
    // the command computes); a sheet that keeps an input error stays open
    // and nothing is computed.
    return editors::TEditorBasis::AlleSchliessen(f) ? f : nullptr;
}

void TMainForm::Mediumsdatenberechnen1Click()
{
    sheets::TForm1* f = FensterMitUebernommenenBlaettern();
    if (!f)
        return;
    f->Satz().MediumAntwort = 0;
    bool berechnet = false;
    for (int fall = 1; fall <= 3; ++fall) {
        if (f->Satz().p1[fall] != 0.0 && !editors::Zelle(f->prodagrid, fall, 4).isEmpty()) {
            f->ComputeMediumProperties(nullptr, fall, false, 0, true);
            berechnet = true;
            continue;
        }
        bool spalteLeer = false;
        editors::ProcessDataComplete(0, fall, *f, false, spalteLeer);
        if (spalteLeer)
            continue;
        QString text = sprache_->Meldungen.MediumBerechnungUnvollstaendig;
        const qsizetype eins = text.indexOf(QLatin1Char('1'));
        if (eins >= 0)
            text.replace(eins, 1, QString::number(fall));
        platform::messageDlg(text, platform::MsgKind::Error, platform::mbOK);
    }
    if (berechnet)
        f->Satz().setgespeichert(false);
}

void TMainForm::Durchflu1Click()
{
    rueckwaertsRechnen(1);
}

void TMainForm::deltap1Click()
{
    rueckwaertsRechnen(2);
}

void TMainForm::rueckwaertsRechnen(int modus)
{
    sheets::TForm1* f = FensterMitUebernommenenBlaettern();
    if (!f)
        return;
    valves::NachrechnenDienste dienste;
    dienste.SetzeDllWerte = [f] {
        if (f->Satz().Ventil)
            f->Satz().Ventil->MacheAlle(fields::FeldOperation::SetzeDllWerte);
    };
    dienste.Vollstaendig = [f](int fall, int m) {
        bool leer = false;
        return valves::ProzessdatenVollstaendig(f->Satz(), m, fall, true, leer, *f)
               && valves::MediumdatenVollstaendig(f->Satz(), fall, true, *f);
    };
    dienste.Zelle = [f](int fall, int zeile, const QString& text) {
        positions::SetzeZelle(f->Satz().Tab(positions::Tabelle::Prozess), fall, zeile, text);
    };
    valves::RecalculateFlowOrDeltaP(f->Satz(), f->Satz().Zellen(), modus, dienste);
}

void TMainForm::ProjekttoolverzeichnisClick()
{
    const QString ordner = shell::Ordner().ProjekttoolOrdner;
    const QString datei = QDir(ordner).filePath(QLatin1String(shell::kProjekttoolDatei));
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(datei)))
        return;
    const auto& m = sprache_->MeldungsTexte;
    // The desktop service gives no error number; 2 is "file not found".
    const int fehler = QFileInfo::exists(datei) ? 31 : 2;
    platform::messageDlg(m.verbunden(155, 156) + QStringLiteral(" '") + datei + QStringLiteral("' ") + m[157]
                             + QString::number(fehler) + m[158],
                         platform::MsgKind::Error, platform::mbOK | platform::mbHelp, 15035);
}

void TMainForm::Mestellensuche1Click()
{
    sprache::SprachTabellen* t = sprache_.get();
    shell::TMSNSuchDlg dialog(
        shell::Ordner().Suchverzeichnis, [t](int n) { return t->SuchTexte[n]; },
        [this](const QString& datei) { PositionOeffnen(datei); }, this);
    dialog.exec();
}

bool TMainForm::IstGespeichert(const QWidget* kind) const
{
    if (const auto* f = qobject_cast<const sheets::TForm1*>(kind))
        return f->IstGespeichert();
    return true; // a child without a position of its own has nothing to save
}

bool TMainForm::FormCloseQuery()
{
    // The translation editor asks for its changed language files first; its
    // Cancel keeps the whole program open, as a position's Cancel does.
    if (auto* t = findChild<shell::TTranslator*>(QStringLiteral("Translator")); t && t->isVisible() && !t->close())
        return false;
    // Positions handed over by the project tool save without a question.
    for (sheets::TForm1* f : Positionsfenster()) {
        if (!IstGespeichert(f) && f->Satz().AufgerufenVon == QLatin1String("PRODOK_Verilan")) {
            // In front, so that a name asked for is asked for this one.
            if (auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget()))
                fensterNachVorn(sub);
            if (f->NSpeichern())
                f->parentWidget()->close();
        }
    }
    auto ungespeichert = [this] {
        for (QMdiSubWindow* s : mdiArea_->subWindowList())
            if (!IstGespeichert(s->widget()))
                return true;
        return false;
    };
    if (!ungespeichert())
        return true;
    const auto antwort = platform::messageDlg(sprache_->Meldungen.SchliessenAbfrage, platform::MsgKind::Confirmation,
                                              platform::mbYesNoCancel, 0, this);
    if (antwort == platform::ModalResult::No)
        return true;
    if (antwort != platform::ModalResult::Yes)
        return false;
    for (sheets::TForm1* f : Positionsfenster()) {
        auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
        if (sub)
            mdiArea_->setActiveSubWindow(sub);
        // Released as the window's own close releases it; saved, it asks
        // nothing again.
        if ((IstGespeichert(f) || f->NSpeichern()) && sub)
            sub->close();
    }
    return !ungespeichert();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    // No window reacts to changes while everything is taken down. The
    // windows leave the area now and are freed once the event that closes
    // the program has returned: a handler of one of them may be running.
    const QList<sheets::TForm1*> fenster = Positionsfenster();
    for (sheets::TForm1* f : fenster)
        f->Satz().Lauf.WirdGeladen = true;
    for (QMdiSubWindow* s : mdiArea_->subWindowList())
        fensterFreigeben(s);
    fields::SetzeAktivePosition(nullptr);
    // They are freed once the closing event has returned.
    for (sheets::TForm1* f : fenster)
        f->Satz().Lauf.WirdGeladen = false;
    if (editors::HelpService* hilfe = editors::HelpService::Instanz())
        hilfe->CloseHtmlHelp();
    shell::EndeProtokollieren();
    event->accept();
}
