#include "editors/widgets.h"

#include "positions/gitter.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QAbstractTableModel>
#include <QTableWidget>
#include <QWheelEvent>

#include <algorithm>
#include <vector>

namespace editors {

namespace {

// The table of a position as the model of its grid.
class TGitterModell : public QAbstractTableModel {
public:
    TGitterModell(positions::Gitter& tabelle, QObject* eltern)
        : QAbstractTableModel(eltern)
        , tabelle_(tabelle)
    {
        abo_ = tabelle_.Abonnieren([this](int spalte, int zeile) {
            if (spalte < 0) {
                beginResetModel();
                endResetModel();
            } else {
                const QModelIndex i = index(zeile, spalte);
                emit dataChanged(i, i, {Qt::DisplayRole});
            }
        });
    }
    ~TGitterModell() override
    {
        // A window frees its grids after the record it derives from.
        if (!tabelleLebt_.expired())
            tabelle_.Abbestellen(abo_);
    }

    int rowCount(const QModelIndex& eltern) const override { return eltern.isValid() ? 0 : tabelle_.Zeilen(); }
    int columnCount(const QModelIndex& eltern) const override { return eltern.isValid() ? 0 : tabelle_.Spalten(); }
    QVariant data(const QModelIndex& i, int rolle) const override
    {
        if (!i.isValid() || (rolle != Qt::DisplayRole && rolle != Qt::EditRole))
            return {};
        return tabelle_.Zelle(i.column(), i.row());
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        return i.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

private:
    positions::Gitter& tabelle_;
    std::weak_ptr<const void> tabelleLebt_ = tabelle_.Lebenszeichen();
    int abo_ = 0;
};

} // namespace

TGitter::TGitter(positions::Gitter& tabelle, QWidget* parent)
    : QTableView(parent)
    , tabelle_(&tabelle)
{
    setModel(new TGitterModell(tabelle, this));
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows and texts change the widths the columns need and the size the
    // grid asks for. A record shown sets its cells one by one, and
    // measuring every column's texts again after each would cost far more
    // than the cells: the columns are spread once the cells of the batch
    // are in, when the events posted meanwhile are handled (before the grid
    // is painted).
    const auto neu = [this] {
        verteilenVormerken();
        updateGeometry();
    };
    connect(model(), &QAbstractItemModel::dataChanged, this, neu);
    connect(model(), &QAbstractItemModel::modelReset, this, neu);
    connect(model(), &QAbstractItemModel::modelReset, this, [this] { hoeheAnwenden(); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { emit cellDoubleClicked(i.row(), i.column()); });
}

TGitter::~TGitter()
{
    // The model goes with the view's children, after this class is gone.
    disconnect(model(), nullptr, this, nullptr);
}

int TGitter::rowCount() const
{
    return tabelle_->Zeilen();
}

int TGitter::columnCount() const
{
    return tabelle_->Spalten();
}

void TGitter::setRowCount(int zeilen)
{
    tabelle_->SetzeZeilen(zeilen);
}

void TGitter::setColumnCount(int spalten)
{
    tabelle_->SetzeSpalten(spalten);
}

void TGitter::setCurrentCell(int zeile, int spalte)
{
    setCurrentIndex(model()->index(zeile, spalte));
}

int TGitter::currentRow() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

int TGitter::currentColumn() const
{
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

void TGitter::SetzeHoehenregel(std::function<int(int zeilen)> regel)
{
    hoehenregel_ = std::move(regel);
    hoeheAnwenden();
}

void TGitter::hoeheAnwenden()
{
    if (hoehenregel_)
        setFixedHeight(hoehenregel_(rowCount()));
}

void TGitter::verteilenVormerken()
{
    if (verteilenVorgemerkt_)
        return;
    verteilenVorgemerkt_ = true;
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

bool TGitter::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest && verteilenVorgemerkt_)
        spaltenVerteilen();
    return QTableView::event(event);
}

void TGitter::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    spaltenVerteilen();
}

// Every row always shows (the grid never gets less height than its rows),
// the caption column is as wide as its longest caption, and the value
// columns share the width that is left: each gets what its texts need and
// an equal part of any width beyond that, so that they grow with the
// window; with less width than their texts need each keeps up to ten digits
// and they share the rest by what they lack.

// What column c needs for its widest text; a value column at least a few
// digits.
int TGitter::bedarf(int c) const
{
    const int text = std::max(sizeHintForColumn(c), 0);
    return c == 0 ? text : std::max(text, fontMetrics().horizontalAdvance(QStringLiteral("00000000")));
}

// What a value column keeps however narrow the grid: its need up to ten
// digits (a number, the padded column heads of the case columns).
int TGitter::sockel(int c) const
{
    return std::min(bedarf(c), fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
}

QSize TGitter::groesse(bool werteGanz) const
{
    int breite = 0;
    for (int c = 0; c < columnCount(); ++c)
        breite += c == 0 || werteGanz ? bedarf(c) : sockel(c);
    const int rahmen = 2 * frameWidth();
    return {breite + rahmen, verticalHeader()->length() + rahmen};
}

void TGitter::spaltenVerteilen()
{
    verteilenVorgemerkt_ = false;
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
            b = sockel_[k] + int(qint64(bedarfe[k] - sockel_[k]) * (rest - sockelSumme) / std::max(summe - sockelSumme, 1));
        else
            b = int(qint64(sockel_[k]) * rest / std::max(sockelSumme, 1));
        if (i == werte - 1)
            b = std::max(rest - vergeben, 0); // the last one takes what rounding left
        vergeben += b;
        horizontalHeader()->resizeSection(i + 1, b);
    }
}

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

QString Zelle(const TGitter* grid, int col, int row)
{
    return grid ? grid->Tabelle().Zelle(col, row) : QString();
}

void SetzeZelle(TGitter* grid, int col, int row, const QString& text)
{
    if (grid)
        grid->Tabelle().SetzeZelle(col, row, text);
}

TGitter* NeuesGitter(QWidget* parent, const QString& name, positions::Gitter& tabelle)
{
    auto* grid = new TGitter(tabelle, parent);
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

} // namespace editors
