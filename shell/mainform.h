#pragma once
// The MDI main window of Tarvik: menus and speed bar, the run options with
// their status indicators, the position windows (at most five), the
// language switch and the shutdown.
//
// Code by concern: mainform.cpp (start, actions by name, indicators),
// mainform_befehle.cpp (the menu and speed bar tables),
// mainform_optionen.cpp (option setters and indicator double-clicks),
// mainform_fenster.cpp (position windows and commands, shutdown),
// mainform_konvertieren.cpp (the batch run over the search folder),
// mainform_sprache.cpp (language menu and switch, relabelling).

#include <QLabel>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;
class QDialog;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QProgressBar;
class QTranslator;
class QToolBar;
namespace platform {
class IniFile;
}
namespace positions {
struct AustauschDienste;
}
namespace sheets {
class TForm1;
class TProjektForm;
}
namespace shell {
class SchwesterUebergabe;
class TInfo;
} // namespace shell
namespace sprache {
class SprachTabellen;
} // namespace sprache
namespace positions {
class ProgrammListen;
} // namespace positions

namespace shell {

// A status-bar indicator: a label that reports double-clicks and, while the
// mouse moves over it, asks for its hint.
class TIndikator : public QLabel {
    Q_OBJECT
public:
    TIndikator(const QString& objectName, const QString& caption, QWidget* parent);

signals:
    void doppelklick();
    void mausBewegt();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

} // namespace shell

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // The main window of the run (null before it exists and after it ends).
    static TMainForm* Instanz();

    QMdiArea* mdiArea() const { return mdiArea_; }

    // The language's text tables of the run and the lists a load fills.
    sprache::SprachTabellen& Sprache() { return *sprache_; }
    positions::ProgrammListen& Listen() { return *listen_; }

    // A named action, menu item or speed button of the window.
    QAction* aktion(const QString& objectName) const;
    shell::TIndikator* indikator(const QString& objectName) const;

    // ---- options (getters read fields::Optionen()) ---------------------
    void SetDezimalzeichen(QChar c);
    void SetEinheit(const QString& s);
    void SetDatenuebernahme(int v);
    // The five takeover modes by category 4 (valve and actuator) .. 8
    // (medium data): store the mode and colour the indicator.
    void SetUebernahmemodus(int kategorie, int modus);
    void SetProjekttabelleErzeugen(bool v);
    void SetSpezifikationsdateiErzeugen(bool v);
    void SetVentildatentabelleErzeugen(bool v);
    void SetKvsFaktorMeldung(bool v);
    void SetAustrittsgeschwMeldung(bool v);
    QString GetSprache() const;

    // Writes the takeover mode of a category to its setting.
    void UebernahmemodusSpeichern(int kategorie);
    // The text of a take-over category's indicator (4 .. 8), "" for others.
    QString Uebernahmeanzeige(int kategorie) const;
    // The takeover and further-settings dialogs of the settings menu (made
    // on first use, kept for the run).
    QDialog* Uebernahmedialog();
    QDialog* Einstellungsdialog();

    // Loads the options that have setters from the settings (the first
    // steps of the settings load).
    void OptionenAusEinstellungen();

    // ---- language ---------------------------------------------------------
    // Builds the language menu from the language folder.
    void SprachMenueAufbauen();
    const QStringList& SprachCodes() const { return sprachCodes_; }
    // Moves the language at menu place `von` to `nach` (codes and captions
    // together) and stores the order (Sprachen/Menue1 .. Menue15). Nothing
    // (false) unless both are places of a language and differ.
    bool SpracheVerschieben(int von, int nach);
    // The language-order dialog, shown modeless (made on first use).
    void SprachFolgeZeigen();
    // Loads the language of `code` (with its fall-back), relabels the window
    // and every open position. False when no language could be loaded.
    bool SetzeSprache(const QString& code);
    bool SpracheGeladen() const { return spracheGeladen_; }
    // Qt's own texts (file dialogs, standard buttons) in the language of
    // `code`, from Qt's translations; a language Qt has none for leaves
    // them in English. Called by SetzeSprache.
    void QtTexteLaden(const QString& code);
    // The translator's test: the language switch for the current language
    // on `texte` (its empty lines show their numbers).
    void SpracheTesten(const QStringList& texte);
    // The translation editor, brought to the front or made.
    void Translator1Click();

    // ---- windows ----------------------------------------------------------
    // The active position window, or null.
    sheets::TForm1* AktivesFenster() const;
    QList<sheets::TForm1*> Positionsfenster() const;
    // Creates a position window (with `projekt` a project window); false
    // when five are open or creating failed.
    bool NeuesFenster(bool quiet, bool projekt = false);
    // A new project window over an empty table named "Project<n>.spt" in
    // the search folder (n counts through the run, past existing files).
    bool NeuesLeeresProjekt();
    // A new project window, made while positions load; null when five
    // windows are open or it could not be made.
    sheets::TProjektForm* NeuesProjektFenster();
    // A project window over the table in `datei`, its first row shown (a
    // table without rows keeps its columns); a file that is no table gives
    // its message and no window. A window already over it comes to the
    // front instead.
    bool ProjektOeffnen(const QString& datei);
    // The project commands of the file menu: with project files a new or
    // an opened project table, else the folder of projects (the search
    // folder) is chosen.
    void Projekterstellen1Click();
    void Projektffnen1Click();
    int Fensterzaehler() const { return fensterZaehler_; }
    // Defaults of a new position, on the active window.
    void PositionVorbelegen();
    // A new empty position with the defaults, in a new window.
    bool NewEmptyPosition();
    // "New from template": the picker over the templates of the template
    // folder, with an empty position as its first entry; the chosen
    // template opens as a new position under a name of its own.
    void SelectTemplate();
    void PositionsBefehleFreigeben(int n);
    // The window menu: the open windows side by side in a grid that fills
    // the window area (never beyond it, whatever size the windows ask
    // for); minimised ones stay icons. Arrange icons lines the minimised
    // windows up along the area's lower edge.
    void WindowTile();
    void WindowArrange();
    // Refreshes the position indicators from the active window, and the
    // Position menu's items that follow it (its standard and catalog
    // checked, the noise standard's part by its state of matter).
    void PositionsIndikatorenZeigen();
    // Whether the child window `kind` (the widget of a sub-window) holds
    // nothing unsaved.
    bool IstGespeichert(const QWidget* kind) const;

    // Opens a position file into a new window with the position-file
    // reader; a test may put a loader of its own in its place.
    using PositionLader = std::function<bool(TMainForm& main, const QString& datei, bool quiet)>;
    static void SetzePositionLader(PositionLader lader);
    bool LoadPositionFile(const QString& datei, bool quiet);
    // The open window that holds `datei` (the same file by its canonical
    // path): a position window read from it or saved to it under its name,
    // a project window over it; null when none does.
    // `ausser`: a window not to count (the one asking).
    QMdiSubWindow* FensterMitDatei(const QString& datei, const QWidget* ausser = nullptr) const;
    // A position file the user names (the open command, the command line,
    // the tag search): the window that holds it comes to the front, else
    // the file is read into a new window. One file is never open twice, so
    // that no window's save writes over another's edits.
    bool PositionOeffnen(const QString& datei);

    // ---- commands -----------------------------------------------------
    void FileNew();
    // The open command: the open dialog (editors::FrageOeffnen), then one
    // window per chosen position file or project table, at most five
    // windows in all.
    void OpenPositionFiles();
    void speichern();
    void FileSaveAs();
    // The printer set-up (printing::DruckerEinrichtung): the paper and
    // orientation chosen there are those of the next print.
    void FilePrintSetup();
    void ventilberechnngssClick();
    // F3: the active position's valve sizes its actuator; the position is
    // unsaved afterwards.
    void Antriebberechnen1Click();
    // The actuator command (menu item and speed button).
    void AntriebsbefehlFreigeben(bool frei);
    void Mediumsdatenberechnen1Click();
    // The media window for the active position (speed button and the
    // medium combo's "...").
    void MediumExplore();
    // F5 and F6: the flow, or the outlet pressure, of every complete case
    // from the valve's Kvs.
    void Durchflu1Click();
    void deltap1Click();
    void ProjekttoolverzeichnisClick();
    // The tag search over the search folder; the position chosen opens in a
    // window of its own.
    void Mestellensuche1Click();
    // Every position file of the search folder opened once, without
    // questions, and its exports after saving written again.
    void PosDateienKonvertieren();
    // The import and export submenus: one item per mapping file (".imp",
    // ".exp") of the template folder, by name; an empty one is disabled.
    void ImportMenueAufbauen();
    void ExportMenueAufbauen();
    // Export works on a project window only.
    void ExportFreigeben(bool an);
    // The import command of a mapping file: the exchange file is chosen,
    // then imported into a new project window.
    void Importieren1Click(const QString& zuordnung);
    // A new project window (its table named after `quelle`, ".spt") with
    // the records of `quelle` as rows; a run that ends before any row
    // closes it again (false).
    bool ImportInNeuesProjekt(const QString& quelle, const QString& zuordnung);
    // The export command: the target is chosen and the active project's
    // rows written into it.
    void Exportieren1Click(const QString& zuordnung);
    // Installs what an import does before its first record.
    void ImportVorbereitungEinrichten();

    // Shows a hint in the status line (empty: the indicators again).
    void ShowHint(const QString& hint);

    // The splash window while it is shown; the about box afterwards.
    void HelpAbout();

    // ---- the sibling program (mainform_schwester.cpp) -------------------
    // SpeedExtra is shown when the sibling program is an executable file
    // (the settings load).
    void SchwesterKnopfZeigen();
    // SpeedExtra: the active position goes to the sibling program through
    // the hand-off file.
    void SpeedExtraClick();
    // The application became active: a pending hand-off is marked in the
    // caption (within 2 s) or ends, reading a changed file back.
    void AppEventsActivate();
    // The sibling program cannot be asked to print here: always false, so
    // the sheets print their fallback text.
    bool DorvasseDruckBefehl(const QString& befehl);
    shell::SchwesterUebergabe& Schwester() { return *schwester_; }

    // ---- update link and news ---------------------------------------------
    // The update window, unless one is open; `ausErinnerung` when the
    // start-up reminder opens it (it then offers "don't ask again").
    void Update1Click(bool ausErinnerung);
    // The news window: an existing one is shown and raised; otherwise it is
    // made over <program>/news.txt, which shows it only to a user who has
    // not seen the news (and the News command appears).
    void NeuigkeitenZeigen();
    // The list of users who have seen the news: "nnd.lock" in the folder of
    // the settings store.
    static QString GesehenListe();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // None over the bars (see the speed bar).
    QMenu* createPopupMenu() override;

private:
    // The menu tables, whose commands call the window's own handlers.
    friend struct TMainFormMenues;
    void menuesAnlegen();
    void speedbarAnlegen();
    void statuszeileAnlegen();
    // Places the status line's panels: the option panels by their offsets
    // from the right edge, the position's panels from the left.
    void indikatorenAnordnen();
    void hilfeKnopfAnordnen();
    // What the menu table cannot list: the places of the language menu,
    // and the window menu's list of open windows.
    void sprachplaetzeAnlegen(QMenu& menue);
    void fensterlisteAnlegen(QMenu& menue);
    void indikatorDoppelklick(const QString& name);
    void einheitWaehlen(const QString& einheit);
    void RechenstandardSetzen(const QString& standard);
    void KatalogSetzen(const QString& katalog);
    void positionsMenueZeigen(const sheets::TForm1& f);
    void ExportUmschalten(int welcher);
    // Enables a command unless its work comes later.
    void freigeben(const QString& name, bool an);
    // The window menu's list of the open windows ("&1 title", ...), the
    // active one checked; choosing one brings it to the front.
    void FensterlisteAufbauen();
    // Releases a window without its close question: it leaves the window
    // area at once and is freed once no handler runs.
    void fensterFreigeben(QMdiSubWindow* fenster);
    // Brings a window of the area to the front (a minimised one restored).
    void fensterNachVorn(QMdiSubWindow* fenster);
    // The search folder from the folder chooser (`neuerOrdner`: with its
    // new-folder button), written to the settings.
    void suchordnerWaehlen(bool neuerOrdner);
    void indikatorHinweis(const QString& name);
    void mainFormBeschriften();
    void positionenBeschriften();
    bool FormCloseQuery();
    void rueckwaertsRechnen(int modus);
    // The active position window with its focused control and open sheets
    // committed; null without one or while a sheet keeps an input error.
    sheets::TForm1* FensterMitUebernommenenBlaettern();
    void fensterAktiviert();
    // The plant-engineering tool's call mode: its button shown, New, Open,
    // Save and Save As off for the rest of the run.
    void AnlagenModusEin();
    void austauschMenueAufbauen(const char* menueName, const QString& endung, bool import);
    positions::AustauschDienste austauschDienste();
    // A project window just filled shows the program's language.
    void ProjektfensterBeschriften(sheets::TForm1& f);

    QMdiArea* mdiArea_;
    std::unique_ptr<sprache::SprachTabellen> sprache_;
    std::unique_ptr<positions::ProgrammListen> listen_;
    // The one-row snapshot of the position whose valve object is rebuilt.
    std::unique_ptr<platform::IniFile> positionsZwischenspeicher_;
    QToolBar* speedBar_ = nullptr;
    // The room after the help button, which keeps it at its distance from
    // the right edge.
    QWidget* hilfeAbstand_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    QProgressBar* progressBar1_ = nullptr;
    QWidget* statusPanel_ = nullptr;
    QLabel* hinweisLabel_ = nullptr;
    QList<QAction*> sprachAktionen_;
    QStringList sprachCodes_;
    bool spracheGeladen_ = false;
    // The texts a translator test loads (SpracheTesten), null otherwise.
    const QStringList* testTexte_ = nullptr;
    // Qt's translation of the language in use (installed while it lives).
    std::unique_ptr<QTranslator> qtTexte_;
    int fensterZaehler_ = 0;
    sheets::TForm1* aktuellesFenster_ = nullptr;
    bool nochNichtGemeldet_ = true;
    std::unique_ptr<shell::TInfo> info_;
    bool exportFreigegeben_ = false;
    // The plant-engineering tool called (a position it handed over was
    // read): New, Open, Save and Save As stay off for the rest of the run.
    bool anlagenModus_ = false;
    QPointer<QWidget> updateFenster_;
    QPointer<QWidget> newsFenster_;
    QPointer<QWidget> sprachFolge_;
    std::unique_ptr<shell::SchwesterUebergabe> schwester_;
    QPointer<QDialog> uebernahmeDialog_;
    QPointer<QDialog> einstellungsDialog_;
    // The separator above the window menu's list of windows.
    QAction* fensterListe_ = nullptr;
    // Windows released and not yet freed (no longer the area's children).
    QList<QPointer<QMdiSubWindow>> freigegeben_;
};
