#include "sheets/widgets.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableWidget>
#include <QWheelEvent>

namespace sheets {

QString Zelle(const QTableWidget* grid, int col, int row)
{
    if (!grid || row < 0 || col < 0 || row >= grid->rowCount() || col >= grid->columnCount())
        return {};
    const QTableWidgetItem* item = grid->item(row, col);
    return item ? item->text() : QString();
}

void SetzeZelle(QTableWidget* grid, int col, int row, const QString& text)
{
    if (!grid || row < 0 || col < 0 || row >= grid->rowCount() || col >= grid->columnCount())
        return;
    if (QTableWidgetItem* item = grid->item(row, col)) {
        item->setText(text);
        return;
    }
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    grid->setItem(row, col, item);
}

void RichteAuswahlboxEin(QComboBox* box, bool editierbar)
{
    box->setEditable(editierbar);
    box->setInsertPolicy(QComboBox::NoInsert);
}

QTableWidget* NeuesGitter(QWidget* parent, const QString& name, int cols, int rows)
{
    auto* grid = new QTableWidget(rows, cols, parent);
    grid->setObjectName(name);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(24);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

void TVetoTabBar::mousePressEvent(QMouseEvent* event)
{
    const int seite = tabAt(event->position().toPoint());
    if (seite >= 0 && seite != currentIndex() && !erlaubt(seite))
        return;
    QTabBar::mousePressEvent(event);
}

void TVetoTabBar::keyPressEvent(QKeyEvent* event)
{
    int ziel = -1;
    if (event->key() == Qt::Key_Left)
        ziel = currentIndex() - 1;
    else if (event->key() == Qt::Key_Right)
        ziel = currentIndex() + 1;
    if (ziel >= 0 && ziel < count() && !erlaubt(ziel))
        return;
    QTabBar::keyPressEvent(event);
}

void TVetoTabBar::wheelEvent(QWheelEvent* event)
{
    // The wheel would walk over a blocked page; pages change by click only.
    event->ignore();
}

TTabNotebook::TTabNotebook(QWidget* parent)
    : QTabWidget(parent)
    , leiste_(new TVetoTabBar(this))
{
    setTabBar(leiste_);
}

bool TTabNotebook::ZeigeSeite(int seite)
{
    if (seite < 0 || seite >= count())
        return false;
    if (seite != currentIndex() && leiste_->Veto && !leiste_->Veto(seite))
        return false;
    setCurrentIndex(seite);
    return true;
}

TSeitenKnopf::TSeitenKnopf(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
}

void TSeitenKnopf::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QLabel::mousePressEvent(event);
}

void TSeitenKnopf::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}

} // namespace sheets
