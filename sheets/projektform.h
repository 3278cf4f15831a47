#pragma once
// The project window: a position window over a project table, one row shown
// at a time. Moving to a row reads the row through its INI view into the
// window's record; a changed record goes back into its row (by the position
// writer, in project mode) when the row is left, the project saved or the
// window closed. Rows 0 and 1 of the table are its header and identifiers:
// with no row shown the cover panel Panel1 hides the position sheets and
// carries the load error, if any.

#include "sheets/form1.h"

#include <QString>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;
class QToolButton;

namespace positions {
class Position;
class TTabTabelle;
class TProjektAnsicht;
class TZweiteZeile;
}

namespace sheets {

class VGitter;

class TProjektForm : public TForm1 {
    Q_OBJECT
public:
    explicit TProjektForm(QWidget* parent = nullptr, const fields::Laufkontext& lauf = {});
    ~TProjektForm() override;

    // The table is saved (the main window's saved indicator).
    bool ProjektGespeichert = true;
    std::unique_ptr<positions::TTabTabelle> Tabelle;
    // The project file; for a new project a name "Project<n>" not yet written.
    QString Projektdatei;
    // The autosave file ("#" before the extension), empty until first used.
    QString Sicherungsdatei;
    // Clock reading (ms) of the last autosave; 0 for none yet.
    qint64 LetzteSicherung = 0;

    // The autosave's clock: the system's tick count in milliseconds (empty
    // puts it back); tests put their own in.
    using Uhr = std::function<qint64()>;
    static Uhr SetzeUhr(Uhr uhr);
    // Autosave when this long has passed since the last one.
    static constexpr qint64 kSicherungsabstand = 240000;

    // Writes the table to a file (TTabTabelle::SpeichernInDatei: empty on
    // success, else the reason); tests put a failing one in.
    using Schreiber = std::function<QString(positions::TTabTabelle&, const QString&)>;
    static Schreiber SetzeSchreiber(Schreiber schreiber);

    // ---- virtual operations of the position window --------------------
    // A row could not be read: the message, and its text on the cover
    // panel; the window stays.
    void LadeFehler() override;
    bool NSpeichern() override;
    bool SpeichernUnter() override;
    void setfilename(const QString& name) override;
    void ZeigeGespeichert(bool gespeichert) override;
    bool IstGespeichert() const override;
    bool FormCloseQuery() override;

    // ---- rows -----------------------------------------------------------
    int AktuellerIndex() const;
    // Makes line `n` current, writing a changed record back first; no read.
    void GotoNumA(int n);
    // GotoNumA, then reads the row (n > 1) and runs the autosave check.
    void GotoNummer(int n);
    // Writes the record into the current row (only when a row is shown).
    void Speichern();
    void NurSpeichern();
    void goFirstClick();
    void goPriorClick();
    void goNextClick();
    void goLastClick();
    // A copy of row 2 (tag 1), of the last row (2) or of the current row
    // (3), appended and shown; its title is prefixed with its number.
    void useFirstLastClick(int tag);

    // Deletes the shown row after asking; the next row (or the one before)
    // is shown.
    void doDeleteClick();
    // Drops the shown row's changes after asking and reads it again.
    void DoUndoClick();
    // Appends a row made of a position file's text: every key with a value
    // becomes the cell "section\key" (a new column when unknown), the row's
    // title `titel`. The current row stays. Empty on success, else the
    // load error (nothing appended).
    QString DirektLaden(const QString& datei, const QString& titel);
    // Imports position files chosen in the open dialog as rows titled with
    // their names, "_POS" in place of the extension; the first is shown.
    void ffnen1Click();

    // ---- the project --------------------------------------------------
    void setpgespeichert(bool gespeichert);
    // Any change of the table's lines.
    void ProjektChange();
    // Saves to `datei`: the new file is written first, then the old one
    // becomes the "~" backup; a failure keeps the old file and opens
    // ProjektSaveTo. True when saved.
    bool ProjektSave(const QString& datei);
    // The save dialog. True when saved.
    bool ProjektSaveTo(const QString& datei);
    // Every row as a position file into a new folder `ordner` ("~" appended
    // while a folder of that name exists), named by its tag made a bare
    // file name (DateinameAusTag), "(k)" added while the name is taken.
    // Each row is read into a record of its own, not into the window; a row
    // of a version that is neither 3.5 nor 2.5 is written in format 3.5
    // after the note PosSave shows. Empty on success, else the message that
    // was shown.
    QString SaveProjektAlt(const QString& ordner);
    // A tag as a bare file name: "/", "\", control characters and
    // :*?"<>| become "_", no leading dots or blanks, at most 100
    // characters; empty: "pos" + the row number.
    static QString DateinameAusTag(const QString& tag, int zeile);
    // Name with `zeichen` before the extension.
    static QString MitZeichen(const QString& datei, QChar zeichen);

    QLabel* Panel1Text = nullptr;

    // ---- tool bar, project menu, templates and the table view ---------
    // Where the window finds the program's template folder and the project
    // tool command (installed by the main window; empty: none).
    static void SetzeVorlagenordner(std::function<QString()> ordner);
    static void SetzeProjekttool(std::function<void()> befehl);
    // The main window's status line, which the commands that read rows from
    // files (position files, templates) set as the main window's own
    // reading does: the progress bar's maximum and value, the status text,
    // and the panel that shows them, shown while such a command runs.
    // Installed by the main window; an empty member does nothing.
    struct Statuszeile {
        std::function<void(int maximum)> FortschrittMaximum;
        std::function<void(int wert)> Fortschritt;
        std::function<void(const QString& text)> Statustext;
        std::function<void(bool sichtbar)> Zeigen;
    };
    static void SetzeStatuszeile(Statuszeile zeile);

    void Beschriften() override;
    bool ZeigtPosition() const override { return AktuellerIndex() > 1; }
    bool HatEigeneDatei() const override { return false; }
    bool GelesenNimmtFokus() const override { return !(AnsichtSichtbar && AnsichtHatteFokus); }
    // Appends a row read from the template file `vorlage`, titled `titel`,
    // and shows it; false (nothing appended) when the file cannot be read.
    bool LadeDazu(const QString& vorlage, const QString& titel);
    // Appends an empty position row with the run's defaults and shows it.
    void leereDatei();
    // A row from "standard.vor" of the template folder, else (after a
    // message) an empty one.
    void Neu1Click();
    // Fills the template menu: the fixed items, then the templates of the
    // template folder; "STANDARD" becomes the default the first time.
    void PopupVorlagePopup();
    void VorlageClick(QAction* item);
    // The tool button: the template menu's default item.
    void newPosClick();
    void leereDateiClick();
    void Vorlagenauswahl1Click();
    void saveChangesClick();
    void SetzUndo();
    // The table view: shown or hidden, built from the view's column list,
    // refreshed (0 all rows, -1 rows added or removed, 2 the current row).
    void ViewClick();
    void VViewCreate();
    void ProjektAnders(int modus);
    // Edits of the view go into the position at once; nothing is pending
    // when a command runs.
    void ViewSave();
    void MenuViewOptionsClick();
    void projtools1Click();
    bool AnsichtSichtbar = false;
    // The user opened the view and works in it: a row read into the
    // sheets leaves the keyboard focus where it is.
    bool AnsichtHatteFokus = false;
    bool Klickauswahl = false;

    QToolBar* Werkzeugleiste = nullptr;
    QToolButton *goFirst = nullptr, *goPrior = nullptr, *goNext = nullptr, *goLast = nullptr, *newPos = nullptr,
                *doDelete = nullptr, *DoUndo = nullptr, *saveChanges = nullptr, *View = nullptr, *Proj = nullptr;
    QMenu* ProjMenu = nullptr;
    QMenu* ProjErfassung = nullptr;
    QMenu* PopupVorlage = nullptr;
    QAction *Neu1 = nullptr, *Vorlagenauswahl1 = nullptr, *ffnen1 = nullptr, *Lschen1 = nullptr,
            *Projektdrucken1 = nullptr, *AnsichtOpt = nullptr, *projtools1 = nullptr, *revision1 = nullptr,
            *alternativ1 = nullptr, *frag1 = nullptr;
    // The template menu's fixed items: use first, last, this; the standard.
    QAction *useFirst = nullptr, *useLast = nullptr, *useThis = nullptr, *leereDateiItem = nullptr;
    // -1 until the template menu found a STANDARD template and made it its
    // default item (clicked by newPos), then 0. While it is -1 the standard
    // template item makes a row as New does (standard.vor, else a message
    // and an empty row), whichever item was chosen before.
    int VorlageTag = -1;
    VGitter* Gitter = nullptr;
    std::unique_ptr<positions::TProjektAnsicht> Ansicht;
    // ---- position files of rows ----
    // The current row as the text of a position file, written to `datei`
    // at once (CP1252, CR LF): a changed record goes into the row first.
    // The sections of a position file stand in their fixed order, each
    // present ("[program]" first) even without keys; every column
    // "section\key" writes "key=cell" into its section (an unknown section
    // is added at the end), keys in column order, at most 99 characters of
    // the key, the cell empty beyond the row. Columns without a "\" after
    // their first character (the title, the revision) are not written.
    // Empty on success, else why not; no file is then left behind.
    QString DirektSpeichern(const QString& datei);
    // A position file's text into the row object `zeile` by the rules of
    // DirektLaden above (every key with a value becomes the cell
    // "section\key", a new column when unknown); nothing else changes, no
    // line is appended and `titel` goes nowhere. Empty on success, else the
    // load error (the row untouched).
    QString DirektLaden(const QString& datei, const QString& titel, positions::TZweiteZeile& zeile);
    // The shown row replaced by the position file `datei` (its title
    // stays) and read into the record, which is then unsaved. Empty on
    // success, else the load error (the row untouched).
    QString ZeileNeuLaden(const QString& datei);
    // The shown row as a position (or template) file `datei`: in format
    // 2.5 when the row is of that version, else in this format after a
    // note for a version that is neither. Shows how it ended (a refusal of
    // format 2.5, a failure, characters the code page cannot hold). True
    // when the file was written.
    bool PosSave(const QString& datei);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // What the table view of the rows hooks into (empty without a view):
    // its pending cell edits go into the rows before a row is left, the
    // project saved or the window closed; it follows the current row.
    void AnsichtUebernehmen();
    void AnsichtZeileGewechselt(int zeile);

private:
    // The record as a new window's, before a row is read into it or an
    // empty row is filled with defaults.
    void wieNeu();
    void zeileLesen();
    // Reads the current row into `position` by its version; false when the
    // row has no reader or its reader failed.
    bool zeileInPosition(positions::Position& position);
    // The note before a row is written in format 3.5 when its version is
    // neither 3.5 nor 2.5 (OK and Help), naming the row's valve design;
    // nothing for those two or an empty version.
    void andereVersionMelden(const positions::Position& position);
    void sicherungPruefen();
    // Before the table is written to its file: the shown row goes into its
    // line, and the cells whose characters the file's code page cannot hold
    // are named in a warning (the file stores "?" for them).
    void verlusteMelden();
    // The main window's status line (Statuszeile) while rows are read from
    // files: the progress bar at 0, of `maximum` unless it is negative, the
    // status text unless it is null, the panel shown; a step moves the bar
    // on by one; the end hides the panel.
    void fortschrittBeginnen(int maximum, const QString& text);
    void fortschrittSchritt();
    void fortschrittEnde();
    // The status text of reading: status texts 2 and 3.
    static QString lesenStatustext();
    // Where the progress bar stands.
    int fortschritt_ = 0;
    void deckelZeigen(const QString& text);
    void beschriftung();
    void baueWerkzeugleiste();
    void knoepfeSetzen();
    void ansichtZeileGeaendert(int zeile);
    void ansichtZeileGewaehlt(int zeile);
    void zeileInAnsicht();
    QSplitter* teiler_ = nullptr;
    bool laedt_ = false;
    bool zeigtZeile_ = false;
    bool schreibtInAnsicht_ = false;
    // Ended before the window's parts go: focus moves while they are freed.
    QMetaObject::Connection fokusVerbindung_;
    QString ladefehler_;

public:
    // ---- printing -------------------------------------------------------
    // The print dialog over the rows, then the chosen rows, each read into
    // a record of its own (printing/projektdruck_widgets.h). The shown row
    // goes into its line first.
    void Projdrucken();
    // The print command: the rows from the shown one on, as pages.
    void Ausdrucken() override;
};

} // namespace sheets
