#pragma once
// The program-wide settings dialogs of the settings menu: the takeover modes
// (with the category of every single field in a detail dialog) and the
// further settings (folders, language order, colours, user defaults,
// technical variables and the codes of the hidden run modes). What belongs
// to the main window above them (its setters, folders, language menu) comes
// through the services the shell hands in.

#include <QColor>
#include <QDialog>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace shell {

// The colour dialog: the colour to start from in, the chosen one out,
// nothing when cancelled. Tests install a script; the previous one is
// returned (an empty one restores QColorDialog).
using FarbDialog = std::function<std::optional<QColor>(const QColor& farbe)>;
FarbDialog SetzeFarbDialog(FarbDialog dialog);

// Colours as the settings keep them (0x00BBGGRR) and back.
QColor AusFarbwert(int wert);
int ZuFarbwert(const QColor& farbe);

// ---- takeover ---------------------------------------------------------------

struct UebernahmeDienste {
    // The main window's setter of a takeover mode (category 4 .. 8).
    std::function<void(int kategorie, int modus)> setzen;
    // Writes a mode to its setting.
    std::function<void(int kategorie, int modus)> speichern;
    // Writes the category of every field.
    std::function<void()> kategorienSpeichern;
    // The main window's indicator caption of a category, for a language
    // without the dialog's own short names.
    std::function<QString(int kategorie)> anzeige;
};

class TPrgVUebern : public QDialog {
    Q_OBJECT
public:
    explicit TPrgVUebern(UebernahmeDienste dienste, QWidget* parent = nullptr);

    // By category 4 (valve and actuator) .. 8 (medium data), index 0 .. 4.
    std::array<QComboBox*, 5> combos{};
    std::array<QLabel*, 5> anzeigen{};
    QComboBox *VentDaComboBox = nullptr, *SekVentComboBox = nullptr, *VentFakComboBox = nullptr,
              *RohrDaComboBox = nullptr, *MedDaComboBox = nullptr;
    QCheckBox* SpeichernCheckBox = nullptr;
    QPushButton *okbtn = nullptr, *cancelbtn = nullptr, *HelpBtn = nullptr, *Button1 = nullptr;

    // "Advanced...": the detail dialog, modal; a test may look at it while
    // it runs through this hook (null: exec).
    static std::function<int(QDialog&)>& DetailAusfuehren();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void faerben(int index);
    void okbtnClick();
    void BitBtn1Click();

    UebernahmeDienste dienste_;
    QGroupBox* gruppe_ = nullptr;
    std::array<QLabel*, 5> labels_{};
};

// The category of every field with a name; a choice is kept at once (Cancel
// does not take it back), the settings get it when the takeover dialog is
// confirmed.
class TDetailPrgVorUe : public QDialog {
    Q_OBJECT
public:
    explicit TDetailPrgVorUe(QWidget* parent = nullptr);

    QListWidget* ListBox1 = nullptr;
    QGroupBox* Radio = nullptr;
    QButtonGroup* radioGruppe = nullptr;
    QPushButton *okb = nullptr, *cancelb = nullptr, *helbb = nullptr;

private:
    void Change();
    void RadioClick(int item);
};

// ---- further settings ---------------------------------------------------------

struct EinstellungsDienste {
    std::function<bool()> spracheGeladen;
    // The search, template and language folders.
    std::function<std::array<QString, 3>()> ordner;
    // Takes one of them (index as above); a new language folder rebuilds the
    // language menu.
    std::function<void(int welcher, const QString& pfad)> ordnerSetzen;
    // The captions of the language menu in menu order (empty: unused place)
    // and the move of one language (the main window's SpracheVerschieben).
    std::function<QStringList()> sprachen;
    std::function<bool(int von, int nach)> verschieben;
    // After the main colour or the focus colours changed in the options.
    std::function<void()> hauptfarbeAnwenden;
    std::function<void()> fokusAuffrischen;
    std::function<void(QChar zeichen)> dezimalzeichen;
    // The hidden codes: the translator's menu item, the update window.
    std::function<void()> uebersetzerZeigen;
    std::function<void()> updateZeigen;
};

class TWEinstel : public QDialog {
    Q_OBJECT
public:
    explicit TWEinstel(EinstellungsDienste dienste, QWidget* parent = nullptr);
    // Leaves the application's focus signal first: deleting the pages moves
    // the focus, which must not reach a dialog already half destroyed.
    ~TWEinstel() override;

    QTabWidget* WeinstelPageControl = nullptr;
    QWidget *DateiablTabSheet = nullptr, *DatbankTabSheet = nullptr, *SprachmenueTabSheet = nullptr,
            *FarbenTabSheet = nullptr, *BenutzerVTabSheet = nullptr, *techVarTabSheet = nullptr;
    QGroupBox *VerzeichnisGroupBox = nullptr, *sprGroupBox = nullptr;
    QLineEdit *suchveredit = nullptr, *vorveredit = nullptr, *sprveredit = nullptr;
    QLineEdit *aliaslistfreieeingabe = nullptr, *aliaslistkordan = nullptr, *aliaslistrohrmed = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton5 = nullptr;
    QListWidget* sprbox = nullptr;
    QPushButton *nobenBitBtn = nullptr, *nuntenBitBtn = nullptr;
    QLabel *Panel1 = nullptr, *Panel2 = nullptr;
    QPushButton *SpeedButton3 = nullptr, *SpeedButton4 = nullptr, *SpeedButton7 = nullptr;
    QRadioButton *KommaRadioButton = nullptr, *PunktRadioButton = nullptr;
    QComboBox* minAntAComboBox = nullptr;
    QCheckBox *sfMeldCheckBox = nullptr, *maxVMeldCheckBox = nullptr, *CheckVertauschungQBox = nullptr;
    QLineEdit *pathmEdit = nullptr, *kFaktorEdit = nullptr;
    QPushButton *OKBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The pieces of the constructor, called in the order the widgets are made.
    QWidget* seite(const char* name);
    void baueOrdnerSeite();
    void baueDatenbankSeite();
    void baueSprachmenueSeite();
    void baueFarbenSeite();
    void baueBenutzerSeite();
    void baueTechnikSeite();
    QHBoxLayout* baueKnoepfe();
    void verdrahten();

    void FormActivate();
    void OKBtnClick();
    void ordnerWaehlen(QLineEdit* edit);
    void bewegen(int schritt);
    void farbeWaehlen(int welche);
    // Leaving a folder group: a missing folder is reported and its edit
    // gets the focus back. False when one was missing.
    bool VerzeichnisGroupBoxExit();
    bool sprGroupBoxExit();
    void fokusWechsel(QWidget* alt, QWidget* neu);
    void pathmEditChange(const QString& text);
    void aliaslistfreieeingabeChange(const QString& text);

    EinstellungsDienste dienste_;
    QGroupBox *aliasGruppe_ = nullptr, *dezimalGruppe_ = nullptr, *meldungenGruppe_ = nullptr;
    QLabel *sprLabel_ = nullptr, *antriebLabel_ = nullptr, *druckLabel_ = nullptr, *faktorLabel_ = nullptr;
    QColor hauptfarbe_, eingabeHintergrund_, eingabeText_;
    bool pruefe_ = false; // folder checks only while the dialog is shown
};

} // namespace shell
