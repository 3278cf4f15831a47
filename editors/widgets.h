#pragma once
// Small widgets the position window and its sheets are built from: grid
// cells addressed as Cells[col][row], a tabbed notebook whose page change
// can be refused, and a panel that serves as a page button.

#include <QColor>
#include <QLabel>
#include <QString>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

#include <functional>

class QComboBox;
class QTableWidget;

namespace positions {
class Gitter;
}

namespace editors {

// The ground of the take-over indicators (main window and the take-over
// dialog's copies): their white and grey mode colours need a darker ground
// than a status line or dialog.
inline QColor IndikatorGrund()
{
    return QColor(0x6c, 0x8c, 0xb8);
}

// A summary grid of the position window: a view of one table of the
// position record. It always shows all its rows, its caption column
// (column 0) fits the longest caption and its value columns share the rest
// of its width. Reading and writing cells goes to the table; the view
// follows every change.
class TGitter : public QTableView {
    Q_OBJECT
public:
    TGitter(positions::Gitter& tabelle, QWidget* parent = nullptr);
    ~TGitter() override;

    positions::Gitter& Tabelle() const { return *tabelle_; }

    int rowCount() const;
    int columnCount() const;
    // The table's size (the view follows).
    void setRowCount(int zeilen);
    void setColumnCount(int spalten);
    void setCurrentCell(int zeile, int spalte);
    int currentRow() const;
    int currentColumn() const;
    // The grid's height by its rows, kept whenever the table's size changes
    // (empty: the grid asks for the height of its rows).
    void SetzeHoehenregel(std::function<int(int zeilen)> regel);

    QSize sizeHint() const override { return groesse(true); }
    QSize minimumSizeHint() const override { return groesse(false); }

signals:
    void cellDoubleClicked(int zeile, int spalte);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int bedarf(int c) const;
    int sockel(int c) const;
    QSize groesse(bool werteGanz) const;
    void spaltenVerteilen();
    void verteilenVormerken();
    void hoeheAnwenden();

    positions::Gitter* tabelle_;
    std::function<int(int)> hoehenregel_;
    bool verteilenVorgemerkt_ = false;
};

// Cells[col][row] of a grid: the text of one cell (empty when the cell has
// no item or lies outside the grid); writing creates the item.
QString Zelle(const QTableWidget* grid, int col, int row);
void SetzeZelle(QTableWidget* grid, int col, int row, const QString& text);
// The same for a summary grid: its table's cell.
QString Zelle(const TGitter* grid, int col, int row);
void SetzeZelle(TGitter* grid, int col, int row, const QString& text);
// A new child widget under the objectName by which the program addresses it.
template <class W>
W* Benannt(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}
// The widget with `filter` watching its events (field exits, keys).
template <class W>
W* Beobachtet(W* w, QObject* filter)
{
    w->installEventFilter(filter);
    return w;
}

// A sheet's combo box: named, watched by `filter`; an editable one takes
// typed text without adding it to its items.
void RichteAuswahlboxEin(QComboBox* box, bool editierbar);
template <class C>
C* Auswahlbox(C* box, const char* name, bool editierbar, QObject* filter)
{
    Beobachtet(Benannt(box, name), filter);
    RichteAuswahlboxEin(box, editierbar);
    return box;
}

// A summary grid over `tabelle`: no headers, read-only, one row height.
TGitter* NeuesGitter(QWidget* parent, const QString& name, positions::Gitter& tabelle);

// A tab bar that asks before it changes the page: the veto returns false to
// keep the current page.
class TVetoTabBar : public QTabBar {
    Q_OBJECT
public:
    using QTabBar::QTabBar;
    std::function<bool(int neueSeite)> Veto;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool erlaubt(int seite) const { return !Veto || Veto(seite); }
};

// A tabbed notebook with a vetoing tab bar. setCurrentIndex from code asks
// the veto too (a page button cannot reach a blocked page either).
class TTabNotebook : public QTabWidget {
    Q_OBJECT
public:
    explicit TTabNotebook(QWidget* parent = nullptr);
    TVetoTabBar* Leiste() const { return leiste_; }
    void setVeto(std::function<bool(int)> veto) { leiste_->Veto = std::move(veto); }
    // Shows page `seite` unless the veto refuses it; true when shown.
    bool ZeigeSeite(int seite);

private:
    TVetoTabBar* leiste_;
};

// A panel used as a page button: a click selects a page, a double-click
// opens the page's editor.
class TSeitenKnopf : public QLabel {
    Q_OBJECT
public:
    explicit TSeitenKnopf(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

} // namespace editors
