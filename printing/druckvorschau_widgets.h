#pragma once
// The print preview: the sheets the print dialog has ticked, one below the
// other in a scrolling window, drawn by the routines that print them. It
// zooms, fits a page to the window and can start printing.

#include <QDialog>
#include <QPointer>
#include <QSize>

#include <array>
#include <functional>

class QAction;
class QPainter;
class QMenu;
class QMenuBar;
class QScrollArea;
class QToolButton;

namespace platform {
class TDruckflaeche;
}

namespace positions {
class Position;
}

namespace printing {

// A paint box: paints and reports double clicks through its callbacks.
class TMalKasten : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void(QPainter&)> Malen;
    std::function<void()> Doppelklick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// Draws a sheet into a box of `groesse` pixels: the page's 2100 x 2820
// units (0.1 mm) fill the box. A sheet that fails leaves what it drew.
void ZeichneBlattInKasten(QPainter& maler, QSize groesse, const std::function<void(platform::TDruckflaeche&)>& blatt);

// A page as the preview shows it: height over width.
inline constexpr double kSeitenverhaeltnis = 1.3594;
inline constexpr double kZoomFaktor = 1.1;

// The page size that fits a scroll box of `breite` x `hoehe` pixels.
QSize SeiteEinpassen(int breite, int hoehe);
// One zoom step in (true) or out.
QSize SeiteZoomen(QSize seite, bool vergroessern);

class Tdruckvorschauachema : public QDialog {
    Q_OBJECT
public:
    Tdruckvorschauachema();

    // Remembers `pos`, fits the page to the window and shows the preview
    // modally. `drucken` is what the print button does when the preview
    // was not opened from the print dialog (the window's print command;
    // none: nothing).
    void vorschauAufrufen(positions::Position& pos, std::function<void()> drucken = {});
    // Lays out the pages and shows those the print dialog has ticked.
    void aktuell();
    void FormActivate(positions::Position& pos);

    void ganzeSeiteanzeigen1Click();
    void Vergrern1Click();
    void Verkleinern1Click();
    void SpeedButton3Click();
    void Scrollup();
    void Scrolldown();

    // The record shown; null once the window it belongs to is gone.
    positions::Position* Position() const;

    QMenuBar* MainMenu1 = nullptr;
    QMenu* Vorschau1 = nullptr;
    QAction *Vergrern1 = nullptr, *Verkleinern1 = nullptr, *ganzeSeiteanzeigen1 = nullptr, *Beenden1 = nullptr;
    QWidget* ButtonPanel = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr, *SpeedButton4 = nullptr,
                *SpeedButton5 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    std::array<QWidget*, 5> Panel{}, PanelS{}, PaintBox{};

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void done(int r) override;

private:
    void zeichneSeite(int seite, QPainter& maler, QSize groesse);
    void merke(positions::Position& pos);
    positions::Position* pos_ = nullptr;
    // The object the record belongs to when it is one (its window).
    QPointer<QObject> halter_;
    std::function<void()> drucken_;
    QSize seite_{391, 532};
};

// The single instance of the run.
Tdruckvorschauachema& Druckvorschau();

} // namespace printing
