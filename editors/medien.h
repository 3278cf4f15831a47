#pragma once
// The media window: pick a medium, set a temperature and two pressures, see
// the properties in a table that grows column by column and in eight charts
// over temperature, and edit the table of a user medium (tab TabSheet5). OK
// gives the chosen medium to the position it was opened for.
//
// One window for the run, made at first use; every showing binds it to the
// active position, and it keeps the editor base's rules: it commits once when
// it closes (the user table, when its page is open) and a deactivation
// closes it. Component names are the widgets' object names.

#include "editors/editorbasis.h"
#include "editors/medien_rechnung.h"

#include <array>
#include <functional>

class QAction;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QTabWidget;
class QTableWidget;
class QWidget;
class QAreaSeries;
class QChartView;
class QComboBox;
class QScatterSeries;
class QUrl;
class QXYSeries;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class QKeyEvent;
class QBoxLayout;
class QLayout;
class QVBoxLayout;

namespace fields {
class TComboBok;
struct TUnitTable;
}
namespace medien {
class MediumListe;
struct BenutzerMediumDatei;
}

namespace editors {

class TPositionsfenster;

// Fills a medium combo from a list: each entry's name with its medium
// number as the item's data (the position window's combo and this
// window's draw them by that number).
void MediumComboFuellen(QComboBox& box, const medien::MediumListe& liste);

class TMedien : public TEditorBasis {
    Q_OBJECT
public:
    // The window of the run, made on the first call over `owner` (the main
    // window; it goes with its owner).
    static TMedien& Instanz(QWidget* owner = nullptr);
    // The window when it has been made, else null.
    static TMedien* Vorhanden();

    // Binds the window to `form` and shows it (FormShow).
    void Zeigen(TPositionsfenster& form);
    TPositionsfenster* Position() const { return Gebunden(); }

    // Refills the medium combo of a position window from Mediumliste with
    // its medium as text; the shell installs it.
    static std::function<void(TPositionsfenster&)> MediumComboErneuern;
    // Opens a folder in the desktop's file manager (tests install their
    // own).
    static std::function<bool(const QUrl&)> OrdnerOeffnen;
    // Saves a changed user-medium table; a failed save is reported and the
    // table stays changed.
    void SaveUserDaten();

    // Property table and charts.
    void DoTundP();
    void Malen();
    void FillMediumBox();
    // The medium the window computes with: the one its name box names,
    // selected into the window's own record and kept while the name stays.
    fluids::MedConstData& Medium() { return medium_; }

    // User-medium editor.
    void AnzeigenUserGrid(const QString& name);
    void WerteAusFormZuGrid(int fall, int zeile);
    void GetDataExecute();
    void UserAnders();
    bool Geaendert() const { return geaendert_; }
    // True when the file was written.
    bool saveButtonClick();
    QString Dateipfad() const { return pfad_; }
    void MenuCopyClick();
    void MenuCutClick();
    void MenuPasteClick();
    void OpenFolderClick();

    // The kinematic viscosity units (table rows): a viscosity shown in one
    // is converted through the row's density.
    static bool IstKinematisch(int tabellenzeile);
    // The quantities the window shows in a unit the position chose: the
    // temperature, the inlet and outlet pressure, the critical and the vapour
    // pressure, the viscosity.
    enum class Groesse { T, P1, P2, Pc, Pv, Ny };

    // ---- Components ---------------------------------------------------
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet4 = nullptr;
    QWidget* Kurven = nullptr;
    QWidget* TabSheet5 = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QPushButton* PlusGrid = nullptr;
    QPushButton* ClearGrid = nullptr;
    std::array<QChartView*, kKurven> Chart{};
    QCheckBox* DonTClear = nullptr;
    QCheckBox* ShowPoints = nullptr;
    fields::TComboBok* MediumBox = nullptr;
    fields::TComboBok* usermedien = nullptr;
    QLabel* MedName = nullptr;
    QLabel* Panel14 = nullptr;
    QLabel* Panel15 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QSlider* TrackBar1 = nullptr;
    QSlider* TrackBar2 = nullptr;
    QGroupBox* Betriebsfall = nullptr;
    QButtonGroup* BetriebsfallGruppe = nullptr;
    QPushButton* OkB = nullptr;
    QPushButton* Cancelb = nullptr;
    // Editor tab.
    QTableWidget* UserGrid = nullptr;
    QTableWidget* ConstUserGrid = nullptr;
    QPlainTextEdit* ErrorLog = nullptr;
    QGroupBox* RadioUserTyp = nullptr;
    QButtonGroup* RadioUserTypGruppe = nullptr;
    QLabel* FilenameLabel = nullptr;
    QLabel* Label7 = nullptr; // the editor's captions
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QPushButton* Button12 = nullptr;
    QPushButton* OpenFolder = nullptr;
    QAction* GetData = nullptr;
    QMenu* CutPaste = nullptr;
    QAction* MenuCut = nullptr;
    QAction* MenuCopy = nullptr;
    QAction* MenuPaste = nullptr;

    // The shading of the isentropic-exponent chart's two-phase side (shown
    // only while the chart holds one series).
    QGraphicsRectItem* Chart5Flaeche = nullptr;

protected:
    // Closing saves a changed user table whose page is open and, when the
    // position has no medium name, refills its medium combo.
    void Zurueckschreiben() override;
    // The window edits none of the position's fields: the position's input
    // error never holds it open.
    bool Einspruch() const override { return false; }
    // Its context menu open, the window has not been left.
    bool Verlassen() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TMedien(QWidget* parent = nullptr);

    // Building: the widgets, in their focus order, then their wiring.
    void aufbauen();
    void auswahlAufbauen(QVBoxLayout& haupt);
    QLayout* punktAufbauen();
    QWidget* tabelleAufbauen();
    QWidget* kurvenAufbauen();
    void chart6Aufbauen();
    QWidget* editorAufbauen();
    void aktionenAufbauen();
    QButtonGroup* knopfGruppe(QGroupBox& box, QBoxLayout* layout, int von, int bis, bool nummerText);
    QLayout* knoepfeAufbauen();
    void verbinden();
    bool userGridMaus(QEvent* event);

    void beschriften();
    void einheitenUndLabel();
    void tabelleBeschriften();
    void BetriebsfallClick(int fall);
    // The edits take case `fall` of the position without computing; false
    // for no case.
    bool fallInEdits(int fall);
    // The user-media combo names the position's medium when it is a user
    // medium, else nothing.
    void usermedienZeigen();
    void Edit1Change();
    void TrackBar1Change(int k);
    void TrackBar2Change(int k);
    void mediumGewaehlt(int nummer, const QString& name);
    void usermedienFuellen();
    void PageControl1Change(int index);
    void OkBClick();
    void chart5Flaeche();
    void chart6Beschriftung();
    void userGridKoepfe();
    void konstantenAnzeigen(const medien::BenutzerMediumDatei& inhalt);
    void konstantenLesen(medien::BenutzerMediumDatei& datei);
    Tabellenzellen userZellen() const;
    void userZellenSetzen(const Tabellenzellen& z);
    int userTabellenzeileViskositaet() const;

    // Converts between the unit the medium computes in (K, bar(a), mPa s)
    // and the position's display unit; false when the conversion cannot be
    // made (a unit index outside its table, or no position bound).
    bool inAnzeige(Groesse g, double& wert) const;
    bool ausAnzeige(Groesse g, double& wert) const;
    // A computed temperature (K) in the display unit, converted exactly.
    double kelvinInAnzeige(double kelvin) const;
    bool umrechnen(Groesse g, double& wert, bool zurAnzeige) const;
    bool umrechnen(const char* groesse, double& wert, const fields::TUnitTable& tabelle, int von, int nach,
                   int fall = 1) const;

    int nummer_ = -1;
    int spalte_ = 2;
    bool unterdrueckt_ = false;
    bool geaendert_ = false;
    int editorSeite_ = -1;
    fluids::MedConstData medium_;
    QString pfad_;
    double ts_ = -1;
    // Unit captions: temperature, inlet, outlet, critical and vapour
    // pressure, density, viscosity.
    QString tEinheit_, p1Einheit_, p2Einheit_, pcEinheit_, pvEinheit_, rhoEinheit_, nyEinheit_;
    QList<QGraphicsSimpleTextItem*> chart6Texte_;
    QList<QPointF> chart6TextPunkte_;
    int mausZeile_ = -1, mausSpalte_ = -1;
    std::array<QList<QXYSeries*>, kKurven> kurvenSerien_;
    QAreaSeries* flaeche_ = nullptr;
    QScatterSeries* kritisch_ = nullptr;
    QScatterSeries* betrieb_ = nullptr;
    QList<QPair<QString, QString>> gelesenParameter_;
};


} // namespace editors
