#include "shell/mainform.h"

#include "editors/dienste.h"
#include "editors/medien.h"

#include "editors/widgets.h"

#include "shell/diagramme.h"
#include "shell/dialog_grenzwerte.h"
#include "shell/dialog_sicherheitsfaktor.h"
#include "editors/flashing.h"
#include "editors/hilfe.h"
#include "printing/druck.h"
#include "printing/druckdialog_widgets.h"
#include "printing/druckvorschau_widgets.h"
#include "valves/katalog.h"
#include "sheets/druck_auftrag.h"
#include "sheets/druck_ordner.h"
#include "sheets/form1.h"
#include "sheets/projektform.h"

#include "fields/felder.h"
#include "fields/positionmodel.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/settings.h"
#include "shell/info.h"
#include "shell/schwester.h"
#include "positions/programmlisten.h"
#include "sprache/sprache_tabellen.h"
#include "shell/startablauf.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QTranslator>

#include <algorithm>
#include <functional>

namespace shell {

namespace {

// Calls `anders` whenever the watched widget is resized or moved: the
// indicator line shifts when the status line's progress panel comes and
// goes, and its panels are placed from the window's right edge.
class GroessenWaechter : public QObject {
public:
    GroessenWaechter(QWidget* w, std::function<void()> anders) : QObject(w), anders_(std::move(anders))
    {
        w->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Resize || e->type() == QEvent::Move)
            anders_();
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> anders_;
};

} // namespace

TIndikator::TIndikator(const QString& objectName, const QString& caption, QWidget* parent) : QLabel(caption, parent)
{
    setObjectName(objectName);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAlignment(Qt::AlignCenter);
    setMouseTracking(true);
    setAutoFillBackground(true);
}

void TIndikator::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLabel::mouseDoubleClickEvent(event);
    emit doppelklick();
}

void TIndikator::mouseMoveEvent(QMouseEvent* event)
{
    QLabel::mouseMoveEvent(event);
    emit mausBewegt();
}

} // namespace shell

namespace {

TMainForm* instanz = nullptr;

// The help context of a command, kept on the action.
constexpr char kHilfe[] = "HelpContext";

} // namespace

TMainForm* TMainForm::Instanz()
{
    return instanz;
}

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent),
      mdiArea_(new QMdiArea(this)),
      sprache_(std::make_unique<shell::SprachTabellen>()),
      listen_(std::make_unique<shell::ProgrammListen>()),
      positionsZwischenspeicher_(std::make_unique<platform::IniFile>()),
      schwester_(std::make_unique<shell::SchwesterUebergabe>())
{
    instanz = this;
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("KORDAN Corvane 4"));
    mdiArea_->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(mdiArea_);
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this] { fensterAktiviert(); });

    menuesAnlegen();
    speedbarAnlegen();
    statuszeileAnlegen();
    resize(1024, 768);

    // Nothing that needs a language or a position works before either exists.
    for (const char* name :
         {"FileNewItem", "Vorlagenauswahl1", "FileOpenItem", "SpeedButton1", "SpeedButton2", "SpeedButton14",
          "FilePrintSetupItem", "SIEinheiten1", "USEinheiten1", "Datenbernahme1", "vorschlgebernehmen",
          "Projektdrucken1", "Projekterfassung1", "SpeedButton6"})
        if (QAction* a = aktion(QString::fromLatin1(name)))
            a->setEnabled(false);
    PositionsBefehleFreigeben(0);

    // The folder print reads its records itself; this window lends it the
    // folder, its title and its progress and status.
    sheets::OrdnerDruckHaken ordner;
    ordner.Suchverzeichnis = [] { return shell::Ordner().Suchverzeichnis; };
    ordner.Titel = [this] { return windowTitle(); };
    ordner.FortschrittMaximum = [this](int m) { progressBar1_->setMaximum(m); };
    ordner.Fortschritt = [this](int w) { progressBar1_->setValue(w); };
    ordner.Statustext = [this](const QString& t) { statusLabel_->setText(t); };
    ordner.PositionsBefehleFreigeben = [this] {
        PositionsBefehleFreigeben(static_cast<int>(mdiArea_->subWindowList().size()));
    };
    sheets::SetzeOrdnerDruckHaken(std::move(ordner));
    // The catalog loader says in the status line when its tables are ready
    // or one failed (not every desktop has a bell).
    valves::SetzeKatalogStatus([this](const QString& t) { statusLabel_->setText(t); });
    sheets::TProjektForm::SetzeVorlagenordner([] { return shell::Ordner().Vorlagenverzeichnis; });
    // The project window's own menu starts the project tool as the main
    // menu does.
    sheets::TProjektForm::SetzeProjekttool([this] { ProjekttoolverzeichnisClick(); });
    sheets::SetzeDialogVorlagenordner([] { return shell::Ordner().Vorlagenverzeichnis; });
    // The media window's OK refills the position's medium combo.
    sheets::TMedien::MediumComboErneuern = [](sheets::TPositionsfenster& p) {
        if (auto* t = qobject_cast<sheets::TForm1*>(&p))
            t->FuelleMediumCBox();
    };

    // The return from the sibling program is the application's activation.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState zustand) {
        if (zustand == Qt::ApplicationActive)
            AppEventsActivate();
    });
    sheets::SetzeDorvasseDruckBefehl([this](const QString& befehl) { return DorvasseDruckBefehl(befehl); });
}

TMainForm::~TMainForm()
{
    // Position windows go first, while the main window they report to is
    // still whole.
    // (Closed ones wait for their deferred deletion and are no longer listed;
    // released ones have left the area and go here if nothing freed them.)
    QList<QMdiSubWindow*> fenster = mdiArea_->findChildren<QMdiSubWindow*>();
    for (const QPointer<QMdiSubWindow>& s : freigegeben_)
        if (s)
            fenster << s;
    for (QMdiSubWindow* s : fenster) {
        s->disconnect(this);
        delete s;
    }
    fields::SetzeAktivePosition(nullptr);
    sheets::SetzeOrdnerDruckHaken({});
    sheets::SetzeDorvasseDruckBefehl({});
    sheets::SetzeDialogVorlagenordner({});
    valves::SetzeKatalogStatus({});
    sheets::TMedien::MediumComboErneuern = {};
    if (instanz == this)
        instanz = nullptr;
}

QAction* TMainForm::aktion(const QString& objectName) const
{
    return findChild<QAction*>(objectName);
}

shell::TIndikator* TMainForm::indikator(const QString& objectName) const
{
    return findChild<shell::TIndikator*>(objectName);
}

QAction* TMainForm::neueAktion(QMenu* menue, const char* name, const QString& text, int hilfe,
                               const QKeySequence& taste)
{
    auto* a = new QAction(text, this);
    a->setObjectName(QString::fromLatin1(name));
    a->setProperty(kHilfe, hilfe);
    if (!taste.isEmpty())
        a->setShortcut(taste);
    menue->addAction(a);
    return a;
}

void TMainForm::menuesAnlegen()
{
    QMenuBar* mb = menuBar();
    auto menue = [&](const char* name, const QString& titel, int hilfe) {
        QMenu* m = mb->addMenu(titel);
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setProperty(kHilfe, hilfe);
        return m;
    };
    auto untermenue = [&](QMenu* oben, const char* name, const QString& titel, int hilfe) {
        QMenu* m = oben->addMenu(titel);
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setProperty(kHilfe, hilfe);
        return m;
    };
    auto bei = [this](QAction* a, void (TMainForm::*f)()) { connect(a, &QAction::triggered, this, f); };

    // File
    QMenu* datei = menue("FileMenu", QStringLiteral("&Datei"), 1000);
    bei(neueAktion(datei, "FileNewItem", QStringLiteral("&Neu"), 1050, QKeySequence(Qt::CTRL | Qt::Key_N)),
        &TMainForm::FileNew);
    bei(neueAktion(datei, "Vorlagenauswahl1", QStringLiteral("&Vorlagenauswahl..."), 15125,
                   QKeySequence(Qt::CTRL | Qt::Key_T)),
        &TMainForm::SelectTemplate);
    connect(neueAktion(datei, "FileOpenItem", QStringLiteral("Ö&ffnen..."), 1100, QKeySequence(Qt::CTRL | Qt::Key_O)),
            &QAction::triggered, this, &TMainForm::OpenPositionFiles);
    bei(neueAktion(datei, "FileSaveItem", QStringLiteral("&Speichern"), 1150, QKeySequence(Qt::CTRL | Qt::Key_S)),
        &TMainForm::speichern);
    bei(neueAktion(datei, "FileSaveAsItem", QStringLiteral("Speichern &unter..."), 1200), &TMainForm::FileSaveAs);
    datei->addSeparator();
    bei(neueAktion(datei, "Projekterstellen1", QStringLiteral("Projekt &erstellen..."), 747558),
        &TMainForm::Projekterstellen1Click);
    bei(neueAktion(datei, "Projektffnen1", QStringLiteral("Projekt ö&ffnen..."), 747559),
        &TMainForm::Projektffnen1Click);
    untermenue(datei, "Import1", QStringLiteral("&Import"), 747550);
    untermenue(datei, "Export1", QStringLiteral("&Export"), 747551);
    datei->addSeparator();
    connect(neueAktion(datei, "Seiteeinrichten1", QStringLiteral("Seite ein&richten..."), 1250), &QAction::triggered,
            this, [this] {
                if (sheets::TForm1* f = AktivesFenster())
                    sheets::Seiteeinrichten().Zeigen(f->Satz(), sheets::DruckbefehlVon(*f));
            });
    connect(neueAktion(datei, "Druckvorschau1", QStringLiteral("Druck&vorschau"), 15130), &QAction::triggered, this,
            [this] {
                if (sheets::TForm1* f = AktivesFenster())
                    sheets::Druckvorschau().vorschauAufrufen(f->Satz(), sheets::DruckbefehlVon(*f));
            });
    connect(neueAktion(datei, "FilePrintItem", QStringLiteral("&Drucken..."), 1300, QKeySequence(Qt::CTRL | Qt::Key_P)),
            &QAction::triggered, this, [this] {
                if (sheets::TForm1* f = AktivesFenster())
                    f->FormDrucken();
            });
    neueAktion(datei, "FilePrintSetupItem", QStringLiteral("Drucker&einrichtung..."), 1350);
    datei->addSeparator();
    connect(neueAktion(datei, "Schlieen1", QStringLiteral("S&chließen"), 747707), &QAction::triggered, this,
            [this] { mdiArea_->closeActiveSubWindow(); });
    connect(neueAktion(datei, "FileExitItem", QStringLiteral("&Beenden"), 1400), &QAction::triggered, this,
            &QWidget::close);

    // Settings
    QMenu* optionen = menue("Optionen1", QStringLiteral("&Einstellungen"), 2000);
    QMenu* sprachen = untermenue(optionen, "Sprach1", QStringLiteral("&Sprache"), 2050);
    for (int i = 1; i <= shell::kSprachMenuePlaetze; ++i) {
        auto* a = new QAction(this);
        a->setObjectName(QStringLiteral("spr%1").arg(i));
        a->setProperty(kHilfe, 201);
        a->setVisible(false);
        connect(a, &QAction::triggered, this, [this, i] {
            if (i - 1 < sprachCodes_.size() && SetzeSprache(sprachCodes_[i - 1]))
                fields::SchreibeEinstellungText(QStringLiteral("Sprachen"), QStringLiteral("Sprachdatei"), GetSprache());
        });
        sprachen->addAction(a);
        sprachAktionen_ << a;
    }
    QAction* si = neueAktion(optionen, "SIEinheiten1", QStringLiteral("&SI-Einheiten"), 2350);
    QAction* us = neueAktion(optionen, "USEinheiten1", QStringLiteral("&US-Einheiten"), 2400);
    si->setCheckable(true);
    us->setCheckable(true);
    connect(si, &QAction::triggered, this, [this] { einheitWaehlen(QStringLiteral("SI")); });
    connect(us, &QAction::triggered, this, [this] { einheitWaehlen(QStringLiteral("US")); });
    QAction* ueb = neueAktion(optionen, "Datenbernahme1", QStringLiteral("&Datenübernahme"), 2450,
                              QKeySequence(Qt::CTRL | Qt::Key_D));
    ueb->setCheckable(true);
    connect(ueb, &QAction::triggered, this, [this] { indikatorDoppelklick(QStringLiteral("uebernahmeanz")); });
    connect(neueAktion(optionen, "vorschlgebernehmen", QStringLiteral("&Vorschläge übernehmen..."), 2500),
            &QAction::triggered, this, [this] { Uebernahmedialog()->exec(); });
    connect(neueAktion(optionen, "WeitereEinstellungen1", QStringLiteral("&Weitere Einstellungen..."), 16200),
            &QAction::triggered, this, [this] { Einstellungsdialog()->exec(); });

    // Position
    QMenu* position = menue("Position1", QStringLiteral("&Position"), 3000);
    bei(neueAktion(position, "ventilberechnen1", QStringLiteral("&Ventil berechnen"), 3050, QKeySequence(Qt::Key_F2)),
        &TMainForm::ventilberechnngssClick);
    bei(neueAktion(position, "Antriebberechnen1", QStringLiteral("&Antrieb berechnen"), 3100, QKeySequence(Qt::Key_F3)),
        &TMainForm::Antriebberechnen1Click);
    bei(neueAktion(position, "Mediumsdatenberechnen1", QStringLiteral("&Mediumsdaten berechnen"), 3150,
                   QKeySequence(Qt::Key_F4)),
        &TMainForm::Mediumsdatenberechnen1Click);
    QMenu* rueck = untermenue(position, "Rckwrtsberechnung1", QStringLiteral("&Rückwärtsberechnung"), 15155);
    bei(neueAktion(rueck, "Durchflu1", QStringLiteral("&Durchfluss"), 15155, QKeySequence(Qt::Key_F5)),
        &TMainForm::Durchflu1Click);
    bei(neueAktion(rueck, "deltap1", QStringLiteral("&Ausgangsdruck"), 15160, QKeySequence(Qt::Key_F6)),
        &TMainForm::deltap1Click);
    QMenu* standard = untermenue(position, "BerechnungsStandard1", QStringLiteral("Berechnungs&standard"), 3250);
    const std::pair<const char*, const char*> standards[] = {{"KORDANStandard1", "KORDAN"},
                                                             {"VDMA2442219791", "VDMA 79"},
                                                             {"VDMA2442219891", "VDMA 89"},
                                                             {"DINIEC534T831", "DIN IEC"}};
    int hilfe = 3260;
    for (const auto& [name, wert] : standards) {
        QAction* a = neueAktion(standard, name, QString::fromLatin1(wert), hilfe);
        hilfe += 10;
        const QString w = QString::fromLatin1(wert);
        // Checked for the active position's standard (its value as data).
        a->setCheckable(true);
        a->setData(w);
        connect(a, &QAction::triggered, this, [this, w] { RechenstandardSetzen(w); });
    }
    QMenu* datenbank = untermenue(position, "Datenbank1", QStringLiteral("&Datenbank"), 3300);
    const std::pair<const char*, const char*> kataloge[] = {{"FreieEingabe1", "Frei"}, {"KORDAN1", "KORDAN"}};
    const QString katalogTitel[] = {QStringLiteral("&Freie Eingabe"), QStringLiteral("&KORDAN")};
    for (int i = 0; i < 2; ++i) {
        QAction* a = neueAktion(datenbank, kataloge[i].first, katalogTitel[i], i == 0 ? 3311 : 3320);
        const QString k = QString::fromLatin1(kataloge[i].second);
        a->setCheckable(true);
        a->setData(k);
        connect(a, &QAction::triggered, this, [this, k] { KatalogSetzen(k); });
    }
    connect(neueAktion(position, "Diagrammenu", QStringLiteral("D&iagramme"), 0), &QAction::triggered, this, [this] {
        if (sheets::TForm1* f = AktivesFenster())
            shell::ZeigeDiagramme(*f);
    });
    neueAktion(position, "DynAntriebsauslegung1", QStringLiteral("Dyn. Antriebsauslegung"), 3350)->setVisible(false);
    position->addSeparator();
    connect(neueAktion(position, "SicherheitsFaktor1", QStringLiteral("&Sicherheitsfaktor..."), 3400), &QAction::triggered,
            this, [this] {
                if (sheets::TForm1* f = AktivesFenster())
                    shell::ZeigeSicherheitsfaktor(*f);
            });
    connect(neueAktion(position, "weitereKopfdaten1", QStringLiteral("weitere &Kopfdaten..."), 3450),
            &QAction::triggered, this, [this] {
                if (sheets::TForm1* f = AktivesFenster())
                    sheets::Druckkopfdatendialog().Zeigen(f->Satz());
            });
    connect(neueAktion(position, "Grenzwerte1", QStringLiteral("&Grenzwerte..."), 3500), &QAction::triggered, this,
            [this] {
                if (sheets::TForm1* f = AktivesFenster())
                    shell::ZeigeGrenzwerte(*f);
            });
    connect(neueAktion(position, "FlashingDaten1", QStringLiteral("&Flashing-Daten..."), 3550), &QAction::triggered,
            this, [this] {
                if (sheets::TForm1* f = AktivesFenster())
                    sheets::Flashdaten().Zeigen(*f);
            });

    // Project
    QMenu* projekt = menue("Projekt1", QStringLiteral("P&rojekt"), 15185);
    connect(neueAktion(projekt, "Projektdrucken1", QStringLiteral("Projekt &drucken"), 15165), &QAction::triggered,
            this, [] { sheets::OrdnerPositionenDrucken(); });
    QAction* listen = neueAktion(projekt, "Listenneuerzeugen1", QStringLiteral("Listen neu erzeugen"), 0);
    listen->setVisible(false);
    bei(listen, &TMainForm::PosDateienKonvertieren);
    bei(neueAktion(projekt, "Mestellensuche1", QStringLiteral("&Messstellensuche..."), 16100),
        &TMainForm::Mestellensuche1Click);
    QMenu* erfassung = untermenue(projekt, "Projekterfassung1", QStringLiteral("Projekt&erfassung"), 15170);
    const std::pair<const char*, int> exporte[] = {
        {"Projekttabelleerstellen1", 15210}, {"Ventildatentabelleerstellen1", 15205},
        {"Spezifikationsdateierzeugen1", 15195}};
    const QString exportTitel[] = {QStringLiteral("&Projekttabelle erstellen"),
                                   QStringLiteral("&Ventildatentabelle erstellen"),
                                   QStringLiteral("&Spezifikationsdatei erzeugen")};
    for (int i = 0; i < 3; ++i) {
        QAction* a = neueAktion(erfassung, exporte[i].first, exportTitel[i], exporte[i].second);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, i] { ExportUmschalten(i); });
    }
    neueAktion(projekt, "SchnittstellezuAccess1", QStringLiteral("Schnittstelle zu Access"), 0)->setVisible(false);
    bei(neueAktion(projekt, "Projekttoolverzeichnis", QStringLiteral("Projekt&tool"), 15190),
        &TMainForm::ProjekttoolverzeichnisClick);

    // Window
    QMenu* fenster = menue("WindowMenu", QStringLiteral("&Fenster"), 4000);
    bei(neueAktion(fenster, "WindowTileItem", QStringLiteral("&Nebeneinander"), 4050), &TMainForm::WindowTile);
    connect(neueAktion(fenster, "WindowCascadeItem", QStringLiteral("Ü&berlappend"), 4100), &QAction::triggered,
            mdiArea_, &QMdiArea::cascadeSubWindows);
    bei(neueAktion(fenster, "WindowArrangeItem", QStringLiteral("&Symbole anordnen"), 4150),
        &TMainForm::WindowArrange);
    // Below them the open windows, the active one checked; the list is made
    // each time the menu opens.
    fensterListe_ = fenster->addSeparator();
    connect(fenster, &QMenu::aboutToShow, this, &TMainForm::FensterlisteAufbauen);

    // Help
    QMenu* hilfeMenue = menue("HelpMenu", QStringLiteral("&Hilfe"), 5000);
    auto hilfeBefehl = [](int befehl) { return [befehl] { platform::helpCommand(befehl, 0); }; };
    connect(neueAktion(hilfeMenue, "HelpContentsItem", QStringLiteral("&Inhalt"), 5050), &QAction::triggered, this,
            hilfeBefehl(sheets::kHilfeInhalt));
    connect(neueAktion(hilfeMenue, "HelpSearchItem", QStringLiteral("&Suchen..."), 5100), &QAction::triggered, this,
            hilfeBefehl(sheets::kHilfeSuchen));
    connect(neueAktion(hilfeMenue, "HelpHowToUseItem", QStringLiteral("&Hilfe benutzen"), 5150), &QAction::triggered,
            this, hilfeBefehl(sheets::kHilfeKnopf));
    bei(neueAktion(hilfeMenue, "HelpAboutItem", QStringLiteral("Inf&o..."), 0), &TMainForm::HelpAbout);
    QAction* uebersetzer = neueAktion(hilfeMenue, "Translator1", QStringLiteral("&Translator"), 0);
    uebersetzer->setVisible(false);
    bei(uebersetzer, &TMainForm::Translator1Click);
    QAction* news = neueAktion(hilfeMenue, "News1", QStringLiteral("&News"), 0);
    news->setVisible(false);
    bei(news, &TMainForm::NeuigkeitenZeigen);
    connect(neueAktion(hilfeMenue, "Update1", QStringLiteral("&Update"), 0), &QAction::triggered, this,
            [this] { Update1Click(false); });
    neueAktion(hilfeMenue, "ProduktManager1", QStringLiteral("Produktmanager"), 0)->setVisible(false);
}

void TMainForm::speedbarAnlegen()
{
    speedBar_ = addToolBar(QStringLiteral("SpeedBar"));
    speedBar_->setObjectName(QStringLiteral("SpeedBar"));
    speedBar_->setMovable(false);
    QStyle* st = style();
    struct Knopf {
        const char* name;
        QStyle::StandardPixmap bild;
        const char* befehl; // the menu command it runs, if any
    };
    const Knopf knoepfe[] = {
        {"SpeedButton1", QStyle::SP_FileIcon, "FileNewItem"},
        {"SpeedButton14", QStyle::SP_FileDialogContentsView, "Vorlagenauswahl1"},
        {"SpeedButton2", QStyle::SP_DialogOpenButton, "FileOpenItem"},
        {"SpeedButton3", QStyle::SP_DialogSaveButton, "FileSaveItem"},
        {"SpeedButton4", QStyle::SP_DriveFDIcon, "FileSaveAsItem"},
        {nullptr, {}, nullptr},
        {"SpeedButton12", QStyle::SP_FileDialogDetailedView, "Druckvorschau1"},
        {"SpeedButton5", QStyle::SP_ComputerIcon, "FilePrintItem"},
        {"SpeedButton6", QStyle::SP_DesktopIcon, nullptr},
        {nullptr, {}, nullptr},
        {"ventilberechnungss", QStyle::SP_MediaPlay, "ventilberechnen1"},
        {"antriebberechnungss", QStyle::SP_MediaSeekForward, "Antriebberechnen1"},
        {"meddarechs", QStyle::SP_BrowserReload, "Mediumsdatenberechnen1"},
        {"SpeedButton13", QStyle::SP_MessageBoxWarning, "FlashingDaten1"},
        {nullptr, {}, nullptr},
        {"SpeedButton7", QStyle::SP_FileDialogListView, "Diagrammenu"},
        {"SpeedButton8", QStyle::SP_DirIcon, nullptr},
        {"kordanACbutton", QStyle::SP_DriveNetIcon, nullptr},
        {"SpeedExtra", QStyle::SP_ArrowRight, nullptr},
        {"aucobutton", QStyle::SP_TitleBarMenuButton, nullptr},
        {nullptr, {}, nullptr},
        {"SpeedButton10", QStyle::SP_DialogHelpButton, "HelpContentsItem"},
    };
    for (const Knopf& k : knoepfe) {
        if (!k.name) {
            speedBar_->addSeparator();
            continue;
        }
        auto* a = new QAction(st->standardIcon(k.bild), QString::fromLatin1(k.name), this);
        a->setObjectName(QString::fromLatin1(k.name));
        if (k.befehl) {
            const QString befehl = QString::fromLatin1(k.befehl);
            connect(a, &QAction::triggered, this, [this, befehl] {
                if (QAction* m = aktion(befehl); m && m->isEnabled())
                    m->trigger();
            });
        }
        speedBar_->addAction(a);
    }
    connect(aktion(QStringLiteral("SpeedButton8")), &QAction::triggered, this, [this] { MediumExplore(); });
    connect(aktion(QStringLiteral("kordanACbutton")), &QAction::triggered, this,
            [this] { indikatorDoppelklick(QStringLiteral("databasel")); });
    aktion(QStringLiteral("aucobutton"))->setVisible(false);
    // The flashing data are offered while the active position flashes.
    // The diagrams' analysis page is offered only where the news item shows.
    shell::SetzeNeuigkeitenSichtbar([this] {
        const QAction* n = aktion(QStringLiteral("News1"));
        return n && n->isVisible();
    });
    sheets::SetzeFlashingBefehl([this](bool frei) {
        freigeben(QStringLiteral("FlashingDaten1"), frei);
        freigeben(QStringLiteral("SpeedButton13"), frei);
    });
    // The hand-off to the sibling program; shown once the settings name an
    // executable for it.
    QAction* extra = aktion(QStringLiteral("SpeedExtra"));
    extra->setToolTip(QStringLiteral("->extra"));
    extra->setVisible(false);
    connect(extra, &QAction::triggered, this, [this] { SpeedExtraClick(); });
}

void TMainForm::statuszeileAnlegen()
{
    QStatusBar* sb = statusBar();
    sb->setObjectName(QStringLiteral("StatusLine"));
    sb->setSizeGripEnabled(false);

    statusPanel_ = new QWidget(sb);
    statusPanel_->setObjectName(QStringLiteral("StatusPanel"));
    auto* lay = new QHBoxLayout(statusPanel_);
    lay->setContentsMargins(0, 0, 0, 0);
    statusLabel_ = new QLabel(statusPanel_);
    statusLabel_->setObjectName(QStringLiteral("StatusLabel"));
    progressBar1_ = new QProgressBar(statusPanel_);
    progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar1_->setMaximumWidth(150);
    lay->addWidget(statusLabel_);
    lay->addWidget(progressBar1_);
    statusPanel_->hide();
    sb->addWidget(statusPanel_);

    // The indicator line: the position indicators from the left, the option
    // indicators from the right edge.
    auto* zeile = new QWidget(sb);
    zeile->setObjectName(QStringLiteral("Indikatoren"));
    zeile->setMinimumHeight(22);
    sb->addWidget(zeile, 1);
    new shell::GroessenWaechter(zeile, [this] { indikatorenAnordnen(); });
    const std::pair<const char*, const char*> indikatoren[] = {
        {"gespanz", ""},          {"rechstandardl", ""},        {"databasel", ""},
        {"kvsfanz", ""},          {"maxv2anz", ""},             {"dezimalanz", "Komma"},
        {"uebernahmeanz", "Übern."}, {"einheitanz", "ANSI"},    {"meddaanz", "Med."},
        {"rohrdaanz", "Rohr"},    {"venfaktanz", "Fakt."},      {"sekventanz", "s.Ven."},
        {"ventantanz", "V.u. A."},
    };
    QPalette pal = zeile->palette();
    pal.setColor(QPalette::Window, sheets::IndikatorGrund());
    for (const auto& [name, caption] : indikatoren) {
        auto* i = new shell::TIndikator(QString::fromLatin1(name), QString::fromUtf8(caption), zeile);
        i->setPalette(pal);
        const QString n = i->objectName();
        connect(i, &shell::TIndikator::doppelklick, this, [this, n] { indikatorDoppelklick(n); });
        connect(i, &shell::TIndikator::mausBewegt, this, [this, n] { indikatorHinweis(n); });
    }
    // A hint hides the indicator line; when it goes, the indicators that
    // apply come back.
    connect(sb, &QStatusBar::messageChanged, this, [this](const QString& text) {
        if (text.isEmpty())
            PositionsIndikatorenZeigen();
    });
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    indikatorenAnordnen();
}

void TMainForm::indikatorenAnordnen()
{
    QWidget* zeile = statusBar()->findChild<QWidget*>(QStringLiteral("Indikatoren"));
    if (!zeile)
        return;
    // Offsets from the right edge of the window; each panel reaches to the
    // next one.
    const int w = width();
    const std::pair<const char*, int> rechts[] = {{"ventantanz", 378}, {"sekventanz", 328}, {"venfaktanz", 277},
                                                  {"rohrdaanz", 238},  {"meddaanz", 199},   {"einheitanz", 157},
                                                  {"uebernahmeanz", 113}, {"dezimalanz", 65}};
    const int links = zeile->mapTo(this, QPoint(0, 0)).x();
    for (std::size_t i = 0; i < std::size(rechts); ++i) {
        const int x = w - rechts[i].second - links;
        const int ende = i + 1 < std::size(rechts) ? w - rechts[i + 1].second - links : w - 12 - links;
        if (auto* ind = indikator(QString::fromLatin1(rechts[i].first)))
            ind->setGeometry(x, 1, ende - x - 1, 20);
    }
    // The position's panels from the left, each wide enough for its text
    // (a catalog's name is longer than a number).
    int x = 0;
    for (const char* name : {"gespanz", "rechstandardl", "databasel", "kvsfanz", "maxv2anz"}) {
        if (auto* ind = indikator(QString::fromLatin1(name))) {
            const int text = ind->fontMetrics().horizontalAdvance(ind->text()) + 2 * ind->frameWidth() + 8;
            const int breite = std::max(90, text);
            ind->setGeometry(x, 1, breite, 20);
            x += breite + 2;
        }
    }
}
