#pragma once
// The three dialogs that prepare printing: the print dialog (printer,
// sheets and options in one window), the page setup with its small page
// and the print header data. Each is one instance for the run, working on
// the position record it is opened for: the choices go into Druckauswahl()
// and Druckerwahl() (printing/druck.h), margins and header data into the
// record, which a change leaves unsaved. The window's print commands are in
// sheets/druck_auftrag.h.

#include "editors/felddialog.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPrintDialog;
class QPrinter;
class QPushButton;

namespace positions {
class Position;
class TTabTabelle;
}

namespace printing {

// The PDF a position prints to unless the dialog chose another: its file
// name with ".pdf", beside it.
QString PdfDateiFuer(const positions::Position& pos);

// Sets the position's margins to top 1.2 cm, left 2.0 cm.
void SeitenraenderVorgabe(positions::Position& pos);

// Kind 0 copies the margins (their unit indexes and values in cm), kind 4
// the header data of `pos` into every row of `tabelle` but its current one
// (the row whose record `pos` is), into the columns the table has. True
// when a row changed.
bool KopiereDruckdatenInZeilen(int art, const positions::Position& pos, positions::TTabTabelle& tabelle);

// Where the page setup and the header data also go on OK: the rows of a
// project table. A project's print installs its table while its print
// dialog is up; `geaendert` is told when rows changed. Returns the previous
// one.
struct DruckdatenZeilen {
    positions::TTabTabelle* tabelle = nullptr;
    std::function<void()> geaendert;
};
DruckdatenZeilen SetzeDruckdatenZeilen(DruckdatenZeilen ziel);
// KopiereDruckdatenInZeilen into the installed table; nothing without one.
void KopiereDruckdatenInZeilen(int art, const positions::Position& pos);

// The sheets and options of a print: a panel that lives in this form while
// no print is asked for and becomes a page of Qt's print dialog while one
// is, so the user picks printer, copies, pages and sheets in one window.
class Tdruckendialog : public QDialog {
    Q_OBJECT
public:
    Tdruckendialog();

    // Shows Qt's print dialog with the panel for `pos`; true when the user
    // confirmed. The ticks go into Druckauswahl(), the printer (or PDF
    // file), copies and paper into Druckerwahl().
    bool DruckDialogZeigen(positions::Position& pos);
    // Relabels and applies the enable rules of `pos`.
    void FormActivate(positions::Position& pos);
    // The template files decide whether their boxes can be ticked (at
    // creation; again when tests move the template folder).
    void VorlagenPruefen();

    void kopfdabtnClick();
    void einrichtenbtnClick();
    void vorschaubtnClick();

    // Answers the dialog in tests in place of the user: gets the prepared
    // dialog (Dialog() and Drucker() are set), may change the panel's
    // widgets and the printer, returns true for OK. Empty: the dialog is
    // shown. Returns the previous hook.
    using Antwort = std::function<bool(Tdruckendialog& dialog)>;
    static Antwort SetzeAntwort(Antwort antwort);

    QWidget* PanelZusatz = nullptr;
    QGroupBox* formularauswahlbox = nullptr;
    QCheckBox *Kordanberchnungsblatt = nullptr, *kordanzusatzblatt = nullptr, *KordangrafikBlatt = nullptr,
              *isablatt = nullptr, *DINIECBLATT = nullptr;
    QGroupBox* optionenbox = nullptr;
    QCheckBox *kavitationshinweis = nullptr, *antriebsdaten = nullptr;
    QLabel* kopienl = nullptr;
    QPushButton *vorschaubtn = nullptr, *einrichtenbtn = nullptr, *kopfdabtn = nullptr, *helpbtn = nullptr;

    // The pages a print over numbered pages offers (a project's rows): the
    // print dialog's page range while Seitenzahlen is set; Auswahl offers
    // the selected pages as well. OK leaves the choice in art, Von and Bis.
    struct Druckbereich {
        enum class Art { Alle, Auswahl, Seiten };
        Art art = Art::Alle;
        bool Seitenzahlen = false;
        bool Auswahl = false;
        int Erste = 1, Letzte = 1;
        int Von = 1, Bis = 1;
        // The PDF offered; empty: the position's (PdfDateiFuer).
        QString PdfDatei;
    };
    Druckbereich Bereich;

    // Qt's dialog and the printer it sets up, while the dialog is up.
    QPrintDialog* Dialog() const { return dialog_; }
    QPrinter* Drucker() const { return drucker_; }
    // True while the dialog is up (the preview's print button then only
    // closes the preview).
    bool Laeuft() const { return laeuft_; }

private:
    void auswahlLesen();
    void auswahlSchreiben();
    // Puts the panel into `dialog` as its own page, shown first.
    void panelEinsetzen(QPrintDialog& dialog);
    positions::Position* pos_ = nullptr;
    QPrintDialog* dialog_ = nullptr;
    QPrinter* drucker_ = nullptr;
    bool laeuft_ = false;
};

class Tseiteeinrichten : public QDialog {
    Q_OBJECT
public:
    Tseiteeinrichten();

    // Shows the page setup for `pos` modally; true on OK (then the margins
    // also go into a project window's rows). `drucken` is the print command
    // of the preview its small page opens (none: its print button does
    // nothing unless the print dialog is up).
    bool Zeigen(positions::Position& pos, std::function<void()> drucken = {});
    void FormActivate(positions::Position& pos);
    void FormDeactivate();
    void SpinButton1UpClick() { spin(true, 0.1); }
    void SpinButton1DownClick() { spin(true, -0.1); }
    void SpinButton2UpClick() { spin(false, 0.1); }
    void SpinButton2DownClick() { spin(false, -0.1); }
    void obenecboxChange() { einheitWechsel(true); }
    void linksecboxChange() { einheitWechsel(false); }
    void ruecksetzenbClick();

    QComboBox *obenecbox = nullptr, *linksecbox = nullptr;
    QLineEdit *obenedit = nullptr, *linksedit = nullptr;
    QWidget *SpinButton1 = nullptr, *SpinButton2 = nullptr;
    QGroupBox *GroupBox1 = nullptr, *GroupBox2 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QPushButton *ruecksetzenb = nullptr, *OKBtn = nullptr, *HelpBtn = nullptr;
    QWidget* druckvorschau = nullptr;

    positions::Position* Position() const { return pos_; }

protected:
    void done(int r) override;

private:
    void spin(bool oben, double schritt);
    void einheitWechsel(bool oben);
    void zeigeRaender();
    positions::Position* pos_ = nullptr;
    std::function<void()> drucken_;
};

class Tdruckkopfdatendialog : public editors::TFeldDialog {
    Q_OBJECT
public:
    Tdruckkopfdatendialog();

    // Shows the header data of `pos` modally; true on OK (then they also
    // go into a project window's rows). Closing in any way stores them.
    bool Zeigen(positions::Position& pos);
    void FormActivate(positions::Position& pos);

    QLineEdit *angebotsnredit = nullptr, *projektnredit = nullptr, *kundeedit = nullptr,
              *bearbeitetvonedit = nullptr;
    QLabel *angebotsnrl = nullptr, *projektnrl = nullptr, *kundel = nullptr, *bearbeitetvonl = nullptr;
    QPushButton *okbtn = nullptr, *HelpBtn = nullptr;

protected:
    void done(int r) override;
    // The edits have no focus colours and no exits; Return walks them.
    void FeldBetreten(QWidget*) override {}
    void FeldVerlassenBeiFokusverlust(QWidget*, const QFocusEvent*) override {}
    bool FeldTaste(QWidget* w, int key) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    positions::Position* pos_ = nullptr;
};

// The printer set-up: Qt's print dialog over the printer the last print
// chose (a PDF printer when that was the PDF file or no printer is
// installed), reduced to the choice of the printer and, behind its
// Properties, that printer's paper and orientation; changing the printer
// there gives its own page set-up. On OK the printer, paper and orientation
// go into Druckerwahl(), so the next print is on them; the margins stay the
// position's own (Tseiteeinrichten), the sheets measure from the paper's
// corner. `titel` captions the dialog (empty: Qt's own). True on OK.
bool DruckerEinrichtung(QWidget* ueber, const QString& titel);
// Answers the set-up in tests in place of the user: gets the printer as the
// dialog would show it and the printer chosen in its list (a printer's name,
// or "pdf" for the PDF file), may change both, returns true for OK. Empty:
// the dialog is shown. Returns the previous hook.
using EinrichtungsAntwort = std::function<bool(QPrinter& drucker, QString& wahl)>;
EinrichtungsAntwort SetzeEinrichtungsAntwort(EinrichtungsAntwort antwort);
// The help context of the printer set-up.
inline constexpr int kDruckereinrichtungHilfe = 1350;

// The single instances of the run.
Tdruckendialog& Druckendialog();
Tseiteeinrichten& Seiteeinrichten();
Tdruckkopfdatendialog& Druckkopfdatendialog();

} // namespace printing
