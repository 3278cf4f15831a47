// The main window's commands: the menu bar as one table, the speed bar as
// another, each walked by a small loop. The menu items keep their German
// captions only until a language is loaded; the language's texts find
// them by object name.
#include "shell/mainform.h"

#include "shell/diagramme.h"
#include "shell/dialog_grenzwerte.h"
#include "shell/dialog_sicherheitsfaktor.h"
#include "editors/dienste.h"
#include "editors/flashing.h"
#include "editors/hilfe.h"
#include "fields/zahltexte.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "printing/druckdialog_widgets.h"
#include "printing/druckvorschau_widgets.h"
#include "sheets/befehlstabelle.h"
#include "sheets/druck_auftrag.h"
#include "sheets/druck_ordner.h"
#include "sheets/form1.h"
#include "shell/startablauf.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

namespace {

using Zeile = sheets::Befehlszeile<TMainForm>;

// The help commands of the Help menu.
template <int befehl>
void hilfeBefehl(TMainForm&)
{
    // The command number is a template argument, so every Help row gets a plain function with no
    // capture, the same shape as the table's lambdas. The window argument is not used.
    platform::helpCommand(befehl, 0);
}

} // namespace

// The menu bar's rows, one table per menu in the bar's order. A friend of
// the main window: its commands reach what the window keeps to itself. The
// commands on the active position window do nothing without one.
struct TMainFormMenues {
    using enum sheets::Zeilenart;
    using enum sheets::Befehlsmerkmal;

    // Rows of the File menu, read top to bottom. A Menue row starts a submenu and the matching
    // Ende row closes it. Import1 and Export1 are therefore empty pairs: austauschMenueAufbauen
    // finds them later by object name and fills them.
    static std::span<const Zeile> datei()
    {
        // Being static constexpr, the array is built at compile time and lives for the whole
        // program, so the span returned below never dangles. Each row gives the kind, the object
        // name, the German caption, a number, and then optionally a shortcut and a command.
        static constexpr Zeile zeilen[] = {
            {Menue, "FileMenu", "&Datei", 1000},
            {Befehl, "FileNewItem", "&Neu", 1050, Qt::CTRL | Qt::Key_N, [](TMainForm& m) { m.FileNew(); }},
            {Befehl, "Vorlagenauswahl1", "&Vorlagenauswahl...", 15125, Qt::CTRL | Qt::Key_T,
             [](TMainForm& m) { m.SelectTemplate(); }},
            {Befehl, "FileOpenItem", "Ö&ffnen...", 1100, Qt::CTRL | Qt::Key_O,
             [](TMainForm& m) { m.OpenPositionFiles(); }},
            {Befehl, "FileSaveItem", "&Speichern", 1150, Qt::CTRL | Qt::Key_S, [](TMainForm& m) { m.speichern(); }},
            {Befehl, "FileSaveAsItem", "Speichern &unter...", 1200, {}, [](TMainForm& m) { m.FileSaveAs(); }},
            {Trenner},
            {Befehl, "Projekterstellen1", "Projekt &erstellen...", 747558, {},
             [](TMainForm& m) { m.Projekterstellen1Click(); }},
            {Befehl, "Projektffnen1", "Projekt ö&ffnen...", 747559, {}, [](TMainForm& m) { m.Projektffnen1Click(); }},
            // Filled with the mapping files of the template folder.
            {Menue, "Import1", "&Import", 747550},
            {Ende},
            {Menue, "Export1", "&Export", 747551},
            {Ende},
            {Trenner},
            {Befehl, "Seiteeinrichten1", "Seite ein&richten...", 1250, {},
             [](TMainForm& m) {
                 // Page setup and the print preview both receive the same pair: the window's
                 // record and the print command that DruckbefehlVon builds from the window.
                 if (sheets::TForm1* f = m.AktivesFenster())
                     printing::Seiteeinrichten().Zeigen(f->Satz(), sheets::DruckbefehlVon(*f));
             }},
            {Befehl, "Druckvorschau1", "Druck&vorschau", 15130, {},
             [](TMainForm& m) {
                 if (sheets::TForm1* f = m.AktivesFenster())
                     printing::Druckvorschau().vorschauAufrufen(f->Satz(), sheets::DruckbefehlVon(*f));
             }},
            {Befehl, "FilePrintItem", "&Drucken...", 1300, Qt::CTRL | Qt::Key_P,
             [](TMainForm& m) {
                 // Printing itself is left to the window through FormDrucken; no record or print
                 // command is handed over here.
                 if (sheets::TForm1* f = m.AktivesFenster())
                     f->FormDrucken();
             }},
            {Befehl, "FilePrintSetupItem", "Drucker&einrichtung...", 1350, {},
             [](TMainForm& m) { m.FilePrintSetup(); }},
            {Trenner},
            {Befehl, "Schlieen1", "S&chließen", 747707, {}, [](TMainForm& m) { m.mdiArea_->closeActiveSubWindow(); }},
            {Befehl, "FileExitItem", "&Beenden", 1400, {}, [](TMainForm& m) { m.close(); }},
            {Ende},
        };
        // The array converts to a span of its full length, so a row added to the table needs no
        // count kept anywhere else.
        return zeilen;
    }

    // The Sprache submenu holds a single Einschub row. Its callback receives the submenu being
    // built, and sprachplaetzeAnlegen puts the hidden language places into it.
    static std::span<const Zeile> einstellungen()
    {
        // The Einschub row uses designated initializers because it sets only the kind and the
        // callback; every other field keeps its default.
        static constexpr Zeile zeilen[] = {
            {Menue, "Optionen1", "&Einstellungen", 2000},
            {Menue, "Sprach1", "&Sprache", 2050},
            {.art = Einschub, .einschub = [](TMainForm& m, QMenu& menue) { m.sprachplaetzeAnlegen(menue); }},
            {Ende},
            {Befehl, "SIEinheiten1", "&SI-Einheiten", 2350, {},
             [](TMainForm& m) { m.einheitWaehlen(QStringLiteral("SI")); }, Ankreuzbar},
            {Befehl, "USEinheiten1", "&US-Einheiten", 2400, {},
             [](TMainForm& m) { m.einheitWaehlen(QStringLiteral("US")); }, Ankreuzbar},
            {Befehl, "Datenbernahme1", "&Datenübernahme", 2450, Qt::CTRL | Qt::Key_D,
             [](TMainForm& m) { m.indikatorDoppelklick(QStringLiteral("uebernahmeanz")); }, Ankreuzbar},
            {Befehl, "vorschlgebernehmen", "&Vorschläge übernehmen...", 2500, {},
             [](TMainForm& m) { m.Uebernahmedialog()->exec(); }},
            {Befehl, "WeitereEinstellungen1", "&Weitere Einstellungen...", 16200, {},
             [](TMainForm& m) { m.Einstellungsdialog()->exec(); }},
            {Ende},
        };
        return zeilen;
    }

    // Commands on the active position. The Rückwärtsberechnung submenu holds the two F5 and F6
    // commands between its Menue and Ende rows.
    static std::span<const Zeile> position()
    {
        // KORDAN appears as data in both the standard submenu and the catalog submenu. The object
        // names still differ (KORDANStandard1, KORDAN1), so looking an action up by name stays
        // unambiguous.
        static constexpr Zeile zeilen[] = {
            {Menue, "Position1", "&Position", 3000},
            {Befehl, "ventilberechnen1", "&Ventil berechnen", 3050, Qt::Key_F2,
             [](TMainForm& m) { m.ventilberechnngssClick(); }},
            {Befehl, "Antriebberechnen1", "&Antrieb berechnen", 3100, Qt::Key_F3,
             [](TMainForm& m) { m.Antriebberechnen1Click(); }},
            {Befehl, "Mediumsdatenberechnen1", "&Mediumsdaten berechnen", 3150, Qt::Key_F4,
             [](TMainForm& m) { m.Mediumsdatenberechnen1Click(); }},
            {Menue, "Rckwrtsberechnung1", "&Rückwärtsberechnung", 15155},
            {Befehl, "Durchflu1", "&Durchfluss", 15155, Qt::Key_F5, [](TMainForm& m) { m.Durchflu1Click(); }},
            {Befehl, "deltap1", "&Ausgangsdruck", 15160, Qt::Key_F6, [](TMainForm& m) { m.deltap1Click(); }},
            {Ende},
            // Checked for the active position's standard and catalog (their
            // values as data).
            {Menue, "BerechnungsStandard1", "Berechnungs&standard", 3250},
            {Befehl, "KORDANStandard1", "KORDAN", 3260, {},
             [](TMainForm& m) { m.RechenstandardSetzen(QStringLiteral("KORDAN")); }, Ankreuzbar, "KORDAN"},
            {Befehl, "VDMA2442219791", "VDMA 79", 3270, {},
             [](TMainForm& m) { m.RechenstandardSetzen(QStringLiteral("VDMA 79")); }, Ankreuzbar, "VDMA 79"},
            {Befehl, "VDMA2442219891", "VDMA 89", 3280, {},
             [](TMainForm& m) { m.RechenstandardSetzen(QStringLiteral("VDMA 89")); }, Ankreuzbar, "VDMA 89"},
            {Befehl, "DINIEC534T831", "DIN IEC", 3290, {},
             [](TMainForm& m) { m.RechenstandardSetzen(QStringLiteral("DIN IEC")); }, Ankreuzbar, "DIN IEC"},
            {Ende},
            {Menue, "Datenbank1", "&Datenbank", 3300},
            {Befehl, "FreieEingabe1", "&Freie Eingabe", 3311, {},
             [](TMainForm& m) { m.KatalogSetzen(QStringLiteral("Frei")); }, Ankreuzbar, "Frei"},
            {Befehl, "KORDAN1", "&KORDAN", 3320, {}, [](TMainForm& m) { m.KatalogSetzen(QStringLiteral("KORDAN")); },
             Ankreuzbar, "KORDAN"},
            {Ende},
            {Befehl, "Diagrammenu", "D&iagramme", 0, {},
             [](TMainForm& m) {
                 // SpeedButton7 on the speed bar runs this row by its name, Diagrammenu. It does
                 // so only while this action is enabled.
                 if (sheets::TForm1* f = m.AktivesFenster())
                     shell::ZeigeDiagramme(*f);
             }},
            {Befehl, "DynAntriebsauslegung1", "Dyn. Antriebsauslegung", 3350, {}, nullptr, Verborgen},
            {Trenner},
            {Befehl, "SicherheitsFaktor1", "&Sicherheitsfaktor...", 3400, {},
             [](TMainForm& m) {
                 if (sheets::TForm1* f = m.AktivesFenster())
                     shell::ZeigeSicherheitsfaktor(*f);
             }},
            {Befehl, "weitereKopfdaten1", "weitere &Kopfdaten...", 3450, {},
             [](TMainForm& m) {
                 if (sheets::TForm1* f = m.AktivesFenster())
                     printing::Druckkopfdatendialog().Zeigen(f->Satz());
             }},
            {Befehl, "Grenzwerte1", "&Grenzwerte...", 3500, {},
             [](TMainForm& m) {
                 if (sheets::TForm1* f = m.AktivesFenster())
                     shell::ZeigeGrenzwerte(*f);
             }},
            {Befehl, "FlashingDaten1", "&Flashing-Daten...", 3550, {},
             [](TMainForm& m) {
                 // Whether this command is enabled is switched by the callback that
                 // speedbarAnlegen passes to editors::SetzeFlashingBefehl, together with
                 // SpeedButton13.
                 if (sheets::TForm1* f = m.AktivesFenster())
                     editors::Flashdaten().Zeigen(*f);
             }},
            {Ende},
        };
        return zeilen;
    }

    // Projektdrucken1 ignores the window argument. The print goes through
    // sheets::OrdnerPositionenDrucken rather than through the active position window.
    static std::span<const Zeile> projekt()
    {
        // The three Projekterfassung rows are checkable and call ExportUmschalten with 0, 1 and 2,
        // one index for each table a save can write.
        static constexpr Zeile zeilen[] = {
            {Menue, "Projekt1", "P&rojekt", 15185},
            {Befehl, "Projektdrucken1", "Projekt &drucken", 15165, {},
             [](TMainForm&) { sheets::OrdnerPositionenDrucken(); }},
            {Befehl, "Listenneuerzeugen1", "Listen neu erzeugen", 0, {},
             [](TMainForm& m) { m.PosDateienKonvertieren(); }, Verborgen},
            {Befehl, "Mestellensuche1", "&Messstellensuche...", 16100, {},
             [](TMainForm& m) { m.Mestellensuche1Click(); }},
            // Which tables a save writes besides the position file.
            {Menue, "Projekterfassung1", "Projekt&erfassung", 15170},
            {Befehl, "Projekttabelleerstellen1", "&Projekttabelle erstellen", 15210, {},
             [](TMainForm& m) { m.ExportUmschalten(0); }, Ankreuzbar},
            {Befehl, "Ventildatentabelleerstellen1", "&Ventildatentabelle erstellen", 15205, {},
             [](TMainForm& m) { m.ExportUmschalten(1); }, Ankreuzbar},
            {Befehl, "Spezifikationsdateierzeugen1", "&Spezifikationsdatei erzeugen", 15195, {},
             [](TMainForm& m) { m.ExportUmschalten(2); }, Ankreuzbar},
            {Ende},
            {Befehl, "SchnittstellezuAccess1", "Schnittstelle zu Access", 0, {}, nullptr, Verborgen},
            {Befehl, "Projekttoolverzeichnis", "Projekt&tool", 15190, {},
             [](TMainForm& m) { m.ProjekttoolverzeichnisClick(); }},
            {Ende},
        };
        return zeilen;
    }

    // The Einschub row comes last, so fensterlisteAnlegen adds its separator after the three
    // arrangement commands.
    static std::span<const Zeile> fenster()
    {
        static constexpr Zeile zeilen[] = {
            {Menue, "WindowMenu", "&Fenster", 4000},
            {Befehl, "WindowTileItem", "&Nebeneinander", 4050, {}, [](TMainForm& m) { m.WindowTile(); }},
            {Befehl, "WindowCascadeItem", "Ü&berlappend", 4100, {},
             [](TMainForm& m) { m.mdiArea_->cascadeSubWindows(); }},
            {Befehl, "WindowArrangeItem", "&Symbole anordnen", 4150, {}, [](TMainForm& m) { m.WindowArrange(); }},
            {.art = Einschub, .einschub = [](TMainForm& m, QMenu& menue) { m.fensterlisteAnlegen(menue); }},
            {Ende},
        };
        return zeilen;
    }

    // Update1 calls Update1Click(false). Translator1, News1 and ProduktManager1 are rows marked
    // Verborgen.
    static std::span<const Zeile> hilfe()
    {
        static constexpr Zeile zeilen[] = {
            {Menue, "HelpMenu", "&Hilfe", 5000},
            {Befehl, "HelpContentsItem", "&Inhalt", 5050, {}, hilfeBefehl<editors::kHilfeInhalt>},
            {Befehl, "HelpSearchItem", "&Suchen...", 5100, {}, hilfeBefehl<editors::kHilfeSuchen>},
            {Befehl, "HelpHowToUseItem", "&Hilfe benutzen", 5150, {}, hilfeBefehl<editors::kHilfeKnopf>},
            {Befehl, "HelpAboutItem", "Inf&o...", 0, {}, [](TMainForm& m) { m.HelpAbout(); }},
            {Befehl, "Translator1", "&Translator", 0, {}, [](TMainForm& m) { m.Translator1Click(); }, Verborgen},
            {Befehl, "News1", "&News", 0, {}, [](TMainForm& m) { m.NeuigkeitenZeigen(); }, Verborgen},
            {Befehl, "Update1", "&Update", 0, {}, [](TMainForm& m) { m.Update1Click(false); }},
            {Befehl, "ProduktManager1", "Produktmanager", 0, {}, nullptr, Verborgen},
            {Ende},
        };
        return zeilen;
    }
};

// The braced list holds six static functions of the same type, so it deduces to a list of function
// pointers. Its order is the order of the menus along the bar. Each call adds one menu's rows to
// the menu bar, with this window passed as the last argument.
void TMainForm::menuesAnlegen()
{
    for (auto menue : {TMainFormMenues::datei, TMainFormMenues::einstellungen, TMainFormMenues::position,
                       TMainFormMenues::projekt, TMainFormMenues::fenster, TMainFormMenues::hilfe})
        sheets::BefehleAnlegen<TMainForm>(*this, *menuBar(), menue(), this);
}

// Creates kSprachMenuePlaetze actions named spr1, spr2 and so on. Each starts hidden, is owned by
// the window and has HelpContext 201. The i-th place later stands for the (i-1)-th entry of
// sprachCodes_.
void TMainForm::sprachplaetzeAnlegen(QMenu& menue)
{
    // Places for the languages of the language folder, shown once it is
    // read (SprachMenueAufbauen).
    for (int i = 1; i <= shell::kSprachMenuePlaetze; ++i) {
        auto* a = new QAction(this);
        a->setObjectName(QStringLiteral("spr%1").arg(i));
        a->setProperty("HelpContext", 201);
        a->setVisible(false);
        connect(a, &QAction::triggered, this, [this, i] {
            // The size check lets a click on an unused place do nothing. For example, with three
            // codes read, spr4 finds index 3 out of range. The setting Sprachen/Sprachdatei is
            // written only when SetzeSprache reports success, and it stores what GetSprache
            // returns after the switch.
            if (i - 1 < sprachCodes_.size() && SetzeSprache(sprachCodes_[i - 1]))
                platform::SchreibeEinstellungText(QStringLiteral("Sprachen"), QStringLiteral("Sprachdatei"),
                                                GetSprache());
        });
        menue.addAction(a);
        // sprachAktionen_ keeps the places in number order, so the place for a given code can be
        // reached by its index.
        sprachAktionen_ << a;
    }
}

// The separator action is kept in fensterListe_, between the arrangement commands and the list of
// windows.
void TMainForm::fensterlisteAnlegen(QMenu& menue)
{
    // Below the arrangement commands the open windows, the active one
    // checked; the list is made each time the menu opens.
    fensterListe_ = menue.addSeparator();
    // The connection belongs to this menu only, with the window as context, so it ends when the
    // window is destroyed.
    connect(&menue, &QMenu::aboutToShow, this, &TMainForm::FensterlisteAufbauen);
}

// The title follows the action's current text, so it also follows a caption set by a loaded
// language. If no FilePrintSetupItem action is found, the title stays empty.
void TMainForm::FilePrintSetup()
{
    // The dialog is captioned as the command that opened it.
    QString titel;
    if (const QAction* a = aktion(QStringLiteral("FilePrintSetupItem"))) {
        titel = fields::EntferneAmpersand(a->text()).trimmed();
        // Trailing dots are removed one at a time. For example, "Druckereinrichtung..." loses all
        // three dots.
        while (titel.endsWith(QLatin1Char('.')))
            titel.chop(1);
    }
    // The second trim covers a blank left before the dots. For example, "Setup ..." becomes "Setup
    // " after chopping and then "Setup".
    printing::DruckerEinrichtung(this, titel.trimmed());
}

// With a null menu, QMainWindow shows no context menu at all over its bars.
QMenu* TMainForm::createPopupMenu()
{
    // The speed bar is fixed: Qt's menu over the menu bar and the speed bar
    // offered only to hide it, under its object name, with no way back.
    return nullptr;
}

void TMainForm::speedbarAnlegen()
{
    // The bar is named SpeedBar and cannot be moved. Its buttons are listed in the table below,
    // from left to right.
    speedBar_ = addToolBar(QStringLiteral("SpeedBar"));
    speedBar_->setObjectName(QStringLiteral("SpeedBar"));
    speedBar_->setMovable(false);
    QStyle* st = style();
    // A null name marks a separator. A null befehl means the button runs no menu command: it is
    // either wired by hand after the loop or given nothing.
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
        {"SpeedButton6", QStyle::SP_DesktopIcon, "FilePrintSetupItem"},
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
        {"SpeedButton10", QStyle::SP_DialogHelpButton, "HelpContentsItem"},
    };
    // Separators and buttons go onto the bar in table order. Each button's text and object name
    // are both its table name.
    for (const Knopf& k : knoepfe) {
        if (!k.name) {
            speedBar_->addSeparator();
            continue;
        }
        // An expanding spacer before SpeedButton10 pushes the help button to the right end. The
        // spacer widget and its tool bar action get the same object name.
        if (qstrcmp(k.name, "SpeedButton10") == 0) {
            // The help button stands apart, near the right edge (placed by
            // hilfeKnopfAnordnen).
            auto* frei = new QWidget(speedBar_);
            frei->setObjectName(QStringLiteral("SpeedBarFrei"));
            frei->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            speedBar_->addWidget(frei)->setObjectName(QStringLiteral("SpeedBarFrei"));
        }
        auto* a = new QAction(st->standardIcon(k.bild), QString::fromLatin1(k.name), this);
        a->setObjectName(QString::fromLatin1(k.name));
        if (k.befehl) {
            const QString befehl = QString::fromLatin1(k.befehl);
            // The menu action is looked up when the button is clicked, not when it is built. The
            // click is passed on only while that menu action is enabled, so a disabled menu
            // command also blocks its speed button. Trigger runs the menu action's own command
            // and, for checkable rows, toggles its check.
            connect(a, &QAction::triggered, this, [this, befehl] {
                if (QAction* m = aktion(befehl); m && m->isEnabled())
                    m->trigger();
            });
        }
        speedBar_->addAction(a);
    }
    // This zero-width widget after the help button is the gap whose width hilfeKnopfAnordnen
    // adjusts.
    hilfeAbstand_ = new QWidget(speedBar_);
    hilfeAbstand_->setObjectName(QStringLiteral("SpeedBarRand"));
    hilfeAbstand_->setFixedWidth(0);
    speedBar_->addWidget(hilfeAbstand_)->setObjectName(QStringLiteral("SpeedBarRand"));
    // These lines dereference aktion's result directly. They depend on the loop above having
    // created SpeedButton8, kordanACbutton and aucobutton, so they must stay after it.
    connect(aktion(QStringLiteral("SpeedButton8")), &QAction::triggered, this, [this] { MediumExplore(); });
    connect(aktion(QStringLiteral("kordanACbutton")), &QAction::triggered, this,
            [this] { indikatorDoppelklick(QStringLiteral("databasel")); });
    // aucobutton has no command and stays hidden.
    aktion(QStringLiteral("aucobutton"))->setVisible(false);
    // The flashing data are offered while the active position flashes.
    // The diagrams' analysis page is offered only where the news item shows.
    shell::SetzeNeuigkeitenSichtbar([this] {
        const QAction* n = aktion(QStringLiteral("News1"));
        return n && n->isVisible();
    });
    // Enabling or disabling goes to the menu command and its speed button together, so the two
    // cannot disagree.
    editors::SetzeFlashingBefehl([this](bool frei) {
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

