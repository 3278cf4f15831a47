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

class QLabel;

namespace positions {
class Position;
class TTabTabelle;
}

namespace sheets {

class TProjektForm : public TForm1 {
    Q_OBJECT
public:
    explicit TProjektForm(QWidget* parent = nullptr);
    ~TProjektForm() override;

    // The table is saved (the main window's saved indicator).
    bool ProjektGespeichert = true;
    std::unique_ptr<positions::TTabTabelle> Tabelle;
    // The project file; for a new project a name "Project<n>" not yet written.
    QString Projektdatei;
    // The autosave file ("#" before the extension), empty until first used.
    QString Sicherungsdatei;
    // Clock reading (ms) of the last autosave.
    qint64 LetzteSicherung = 0;

    // A steady millisecond clock for the autosave; tests put their own in.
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
    void setgespeichert(bool gespeichert) override;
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
    // Each row is read into a record of its own, not into the window.
    // Empty on success, else the message that was shown.
    QString SaveProjektAlt(const QString& ordner);
    // A tag as a bare file name: "/", "\", control characters and
    // :*?"<>| become "_", no leading dots or blanks, at most 100
    // characters; empty: "pos" + the row number.
    static QString DateinameAusTag(const QString& tag, int zeile);
    // Name with `zeichen` before the extension.
    static QString MitZeichen(const QString& datei, QChar zeichen);

    QLabel* Panel1Text = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // What the table view of the rows hooks into (empty without a view):
    // its pending cell edits go into the rows before a row is left, the
    // project saved or the window closed; it follows the current row.
    virtual void AnsichtUebernehmen() {}
    virtual void AnsichtZeileGewechselt(int /*zeile*/) {}

private:
    void zeileLesen();
    // Reads the current row into `position` by its version; false when the
    // row has no reader or its reader failed.
    bool zeileInPosition(positions::Position& position);
    void sicherungPruefen();
    void deckelZeigen(const QString& text);
    void beschriftung();
    bool laedt_ = false;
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
