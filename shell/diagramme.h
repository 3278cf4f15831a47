#pragma once
// The diagrams window of a position: the valve characteristic with the
// operating points, the body material's rating curves and, for the
// training users only, the analysis sweep of the valve calculation. One
// window per command, modal, freed on close; each tab is built the first
// time it is shown.

#include <QDialog>

#include <functional>

class QAction;
class QChart;
class QChartView;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QToolBar;

namespace editors {
class TPositionsfenster;
} // namespace editors

namespace shell {


class TDiagramme : public QDialog {
    Q_OBJECT
public:
    explicit TDiagramme(editors::TPositionsfenster* eigner, QWidget* parent = nullptr);
    ~TDiagramme() override;

    QTabWidget* PageControl1 = nullptr;
    QWidget *Character = nullptr, *Bodymat = nullptr, *Analyse = nullptr;
    QChart *Chart1 = nullptr, *ChartTP = nullptr, *Chart2 = nullptr;
    QChartView *Chart1View = nullptr, *ChartTPView = nullptr, *Chart2View = nullptr;
    QPushButton* Button3 = nullptr;
    QWidget* Panel5 = nullptr;
    QTableView* DBGrid1 = nullptr;
    QStandardItemModel* DataSource1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QCheckBox* Punkte = nullptr;
    QLabel* Label1 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QAction *CopyTo = nullptr, *ToolButton8 = nullptr, *ToolButton9 = nullptr, *ToolButton4 = nullptr;
    QPushButton* Button1 = nullptr;
    // The variable names and their units (hidden lists).
    QStringList Memo2, Memo3;


    void PageControl1Change();
    void CharacterShow();
    void Button3Click();
    void BodymatShow();
    void AnalyseShow();
    void CopytoClick();
    void ToolButton8Click();
    void ToolButton9Click();
    void ToolButton4Click();
    void PunkteClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FormShow();
    void tabelleZeigen();
    editors::TPositionsfenster* eigner_;
    // The chart the tool buttons act on: that of the current tab.
    QChart* aktuell_ = nullptr;
    bool gezeigt_ = false;
};

// Opens the window for a position window, modally; it frees itself.
void ZeigeDiagramme(editors::TPositionsfenster& fenster);

// Whether the main menu shows its news item (the analysis tab's first
// gate); the shell installs it, none: false.
void SetzeNeuigkeitenSichtbar(std::function<bool()> sichtbar);

} // namespace shell
