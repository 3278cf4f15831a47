#include "sheets/widgets.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableWidget>
#include <QWheelEvent>

#include <algorithm>
#include <vector>

namespace sheets {

namespace {

// A summary grid of the position window. Every row always shows (the grid
// never gets less height than its rows), the caption column is as wide as
// its longest caption, and the value columns share the width that is left:
// each gets what its texts need and an equal part of any width beyond that,
// so that they grow with the window; with less width than their texts need
// each keeps up to ten digits and they share the rest by what they lack.
class TUebersichtsGitter : public QTableWidget {
public:
    TUebersichtsGitter(int rows, int cols, QWidget* parent)
        : QTableWidget(rows, cols, parent)
    {
        horizontalHeader()->setMinimumSectionSize(0);
        horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        // Rows and texts change the widths the columns need and the size
        // the grid asks for.
        const auto neu = [this] {
            spaltenVerteilen();
            updateGeometry();
        };
        connect(model(), &QAbstractItemModel::dataChanged, this, neu);
        connect(model(), &QAbstractItemModel::rowsInserted, this, neu);
        connect(model(), &QAbstractItemModel::rowsRemoved, this, neu);
        connect(model(), &QAbstractItemModel::columnsInserted, this, neu);
        connect(model(), &QAbstractItemModel::columnsRemoved, this, neu);
        connect(model(), &QAbstractItemModel::modelReset, this, neu);
    }

    // The model goes with the grid's children, after this class is gone.
    ~TUebersichtsGitter() override { disconnect(model(), nullptr, this, nullptr); }

    QSize sizeHint() const override { return groesse(true); }
    QSize minimumSizeHint() const override { return groesse(false); }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QTableWidget::resizeEvent(event);
        spaltenVerteilen();
    }

private:
    // What column c needs for its widest text; a value column at least a
    // few digits.
    int bedarf(int c) const
    {
        const int text = std::max(sizeHintForColumn(c), 0);
        return c == 0 ? text : std::max(text, fontMetrics().horizontalAdvance(QStringLiteral("00000000")));
    }
    // What a value column keeps however narrow the grid: its need up to ten
    // digits (a number, the padded column heads of the case columns).
    int sockel(int c) const
    {
        return std::min(bedarf(c), fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
    }

    QSize groesse(bool werteGanz) const
    {
        int breite = 0;
        for (int c = 0; c < columnCount(); ++c)
            breite += c == 0 || werteGanz ? bedarf(c) : sockel(c);
        const int rahmen = 2 * frameWidth();
        return {breite + rahmen, verticalHeader()->length() + rahmen};
    }

    void spaltenVerteilen()
    {
        const int n = columnCount();
        if (n == 0)
            return;
        const int beschriftung = bedarf(0);
        horizontalHeader()->resizeSection(0, beschriftung);
        const int werte = n - 1;
        if (werte == 0)
            return;
        std::vector<int> bedarfe, sockel_;
        int summe = 0, sockelSumme = 0;
        for (int c = 1; c < n; ++c) {
            summe += bedarfe.emplace_back(bedarf(c));
            sockelSumme += sockel_.emplace_back(sockel(c));
        }
        const int rest = std::max(viewport()->width() - beschriftung, 0);
        int vergeben = 0;
        for (int i = 0; i < werte; ++i) {
            const auto k = std::size_t(i);
            int b = 0;
            if (rest >= summe)
                b = bedarfe[k] + (rest - summe) / werte;
            else if (rest >= sockelSumme)
                b = sockel_[k]
                    + int(qint64(bedarfe[k] - sockel_[k]) * (rest - sockelSumme) / std::max(summe - sockelSumme, 1));
            else
                b = int(qint64(sockel_[k]) * rest / std::max(sockelSumme, 1));
            if (i == werte - 1)
                b = std::max(rest - vergeben, 0); // the last one takes what rounding left
            vergeben += b;
            horizontalHeader()->resizeSection(i + 1, b);
        }
    }
};

} // namespace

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
    auto* grid = new TUebersichtsGitter(rows, cols, parent);
    grid->setObjectName(name);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(24);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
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
    // Every page's name stays readable: the notebook asks for the width of
    // all its tabs instead of scrolling them.
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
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
