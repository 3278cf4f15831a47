#include "sheets/vgitter.h"

#include "editors/dienste.h"
#include "fields/comboBok_widgets.h"
#include "fields/referenzdb.h"
#include "platform/dialogs.h"
#include "positions/projektansicht.h"
#include "positions/projekttabelle.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTimer>
#include <QStyledItemDelegate>

#include <exception>
#include <map>

namespace sheets {

namespace {

// "These entries are not in their column's list and were not taken:"
constexpr int kTextNichtInListe = 1337;

// Text n of the language without the accelerator mark (a box title).
QString ohneKuerzel(int n)
{
    QString t = fields::DbSprachText(n);
    t.remove(u'&');
    return t;
}

// Cells of the current row are drawn on the colour of fixed cells, their
// text a little in, unless they are selected.
class AktuelleZeileDelegat : public QStyledItemDelegate {
public:
    AktuelleZeileDelegat(const VGitter* gitter, QObject* parent)
        : QStyledItemDelegate(parent), gitter_(gitter)
    {
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.row() != gitter_->AktuelleZeile() || (option.state & QStyle::State_Selected)) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        p->fillRect(option.rect, option.palette.button());
        QStyleOptionViewItem o(option);
        o.rect.adjust(2, 0, 0, 0);
        QStyledItemDelegate::paint(p, o, index);
    }

private:
    const VGitter* gitter_;
};

// What lies under a point of the screen: a column's header or a cell.
struct Treffer {
    bool kopf = false;
    int zeile = -1;
    int spalte = -1;
};

std::optional<Treffer> trefferIn(const QTableView* v, const QPoint& global)
{
    const QHeaderView* kopf = v->horizontalHeader();
    const QPoint k = kopf->mapFromGlobal(global);
    if (kopf->isVisible() && kopf->rect().contains(k)) {
        const int spalte = kopf->logicalIndexAt(k);
        return spalte < 0 ? std::nullopt : std::optional<Treffer>(Treffer{true, -1, spalte});
    }
    const QPoint p = v->viewport()->mapFromGlobal(global);
    const QModelIndex i = v->viewport()->rect().contains(p) ? v->indexAt(p) : QModelIndex();
    return i.isValid() ? std::optional<Treffer>(Treffer{false, i.row(), i.column()}) : std::nullopt;
}

// The fixed column lies over the grid's first column and answers for it.
std::optional<Treffer> trefferBei(const QTableView* gitter, const QTableView* fest, const QPoint& global)
{
    if (fest->isVisible() && fest->rect().contains(fest->mapFromGlobal(global)))
        return trefferIn(fest, global);
    return trefferIn(gitter, global);
}

} // namespace

VGitter::VGitter(QWidget* parent)
    : QTableView(parent), modell_(new QStandardItemModel(this)), fest_(new QTableView(this))
{
    setModel(modell_);
    setItemDelegate(new AktuelleZeileDelegat(this, this));
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);

    fest_->setObjectName(QStringLiteral("VGitterFest"));
    fest_->setModel(modell_);
    fest_->setSelectionModel(selectionModel());
    fest_->setItemDelegate(new AktuelleZeileDelegat(this, fest_));
    fest_->setFocusPolicy(Qt::NoFocus);
    fest_->verticalHeader()->hide();
    fest_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    fest_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fest_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fest_->setVerticalScrollMode(ScrollPerPixel);
    fest_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    fest_->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
    viewport()->stackUnder(fest_);
    fest_->hide();

    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int i, int, int breite) {
        if (i == 0) {
            fest_->setColumnWidth(0, breite);
            festspalteEinpassen();
        }
    });
    connect(fest_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, fest_->verticalScrollBar(),
            &QAbstractSlider::setValue);
    // A press on a column header selects the column and dragging over the
    // headers extends it. The toolkit's own column selection would also put
    // the current cell on the top row, and so choose another project row.
    for (QTableView* v : {static_cast<QTableView*>(this), fest_}) {
        QHeaderView* kopf = v->horizontalHeader();
        disconnect(kopf, SIGNAL(sectionPressed(int)), v, nullptr);
        disconnect(kopf, SIGNAL(sectionEntered(int)), v, nullptr);
        connect(kopf, &QHeaderView::sectionPressed, this, [this](int spalte) {
            anker_ = spalte;
            spaltenBis(spalte);
        });
        connect(kopf, &QHeaderView::sectionEntered, this, &VGitter::spaltenBis);
    }
    if (auto* ecke = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        disconnect(ecke, nullptr, this, nullptr);
        connect(ecke, &QAbstractButton::pressed, this, &VGitter::eckeGedrueckt);
    }
    // A right click on a header or on the fixed column reaches the grid's
    // own menu: the grid takes no mouse menu that a child passes up.
    for (QWidget* w : {horizontalHeader()->viewport(), fest_->horizontalHeader()->viewport(), fest_->viewport()})
        w->installEventFilter(this);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { mitUeberschrift_ = false; });

    connect(modell_, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
        if (!laden_)
            zelleGeaendert(item->row(), item->column());
    });

    Eingabe = [this](const QString& titel, const QString& frage, const QString& vorgabe) {
        return editors::FrageText(this, titel, frage, vorgabe);
    };
}

VGitter::~VGitter() = default;

void VGitter::Zeigen(positions::TProjektAnsicht* ansicht, int aktuell)
{
    ansicht_ = ansicht;
    aktuell_ = aktuell;
    laden_ = true;
    modell_->clear();
    const int spalten = ansicht ? ansicht->Spaltenzahl() : 0;
    const int zeilen = ansicht ? ansicht->Zeilenzahl() : 0;
    modell_->setColumnCount(spalten);
    modell_->setRowCount(zeilen);
    for (int c = 0; c < spalten; ++c) {
        const positions::Ansichtsspalte& s = ansicht->Spalte(c);
        modell_->setHorizontalHeaderItem(c, new QStandardItem(s.ueberschrift));
        for (int r = 0; r < zeilen; ++r) {
            auto* item = new QStandardItem;
            if (s.nurLesen)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            modell_->setItem(r, c, item);
        }
    }
    laden_ = false;
    for (int r = 0; r < zeilen; ++r)
        ZeileZeigen(r);
    for (int c = 1; c < spalten; ++c)
        fest_->setColumnHidden(c, true);
    for (int c = 0; c < spalten; ++c) {
        resizeColumnToContents(c);
        const int mindestens = fontMetrics().horizontalAdvance(ansicht->Spalte(c).ueberschrift) + 4;
        if (columnWidth(c) < mindestens)
            setColumnWidth(c, mindestens);
    }
    if (spalten > 0)
        fest_->setColumnWidth(0, columnWidth(0));
    fest_->setVisible(spalten > 1);
    markierungen();
    festspalteEinpassen();
    if (aktuell >= 0 && aktuell < zeilen && spalten > 0) {
        laden_ = true;
        setCurrentIndex(modell_->index(aktuell, currentIndex().isValid() ? currentIndex().column() : 0));
        laden_ = false;
    }
}

void VGitter::ZeileZeigen(int zeile)
{
    if (!ansicht_ || zeile < 0 || zeile >= modell_->rowCount())
        return;
    laden_ = true;
    bool gezeigt = true;
    try {
        const QStringList texte = ansicht_->Zeigen(ansicht_->Zellen(zeile));
        for (int c = 0; c < modell_->columnCount(); ++c) {
            QStandardItem* item = modell_->item(zeile, c);
            item->setText(texte.value(c));
            item->setData(false, kBearbeitetRolle);
        }
    } catch (const std::exception&) {
        gezeigt = false;
    }
    modell_->setVerticalHeaderItem(
        zeile, new QStandardItem(!gezeigt ? QStringLiteral("?") : zeile == aktuell_ ? QStringLiteral(">") : QString()));
    laden_ = false;
}

void VGitter::markierungen()
{
    const bool vorher = laden_;
    laden_ = true;
    for (int r = 0; r < modell_->rowCount(); ++r) {
        QStandardItem* h = modell_->verticalHeaderItem(r);
        if (h && h->text() == u"?")
            continue;
        modell_->setVerticalHeaderItem(r, new QStandardItem(r == aktuell_ ? QStringLiteral(">") : QString()));
    }
    laden_ = vorher;
}

void VGitter::SetzeAktuelleZeile(int zeile)
{
    aktuell_ = zeile;
    markierungen();
    viewport()->update();
    fest_->viewport()->update();
}

QString VGitter::Text(int zeile, int spalte) const
{
    const QStandardItem* item = modell_->item(zeile, spalte);
    return item ? item->text() : QString();
}

bool VGitter::Bearbeitet(int zeile, int spalte) const
{
    const QStandardItem* item = modell_->item(zeile, spalte);
    return item && item->data(kBearbeitetRolle).toBool();
}

bool VGitter::nurLesen(int spalte) const
{
    return ansicht_ && spalte >= 0 && spalte < ansicht_->Spaltenzahl() && ansicht_->Spalte(spalte).nurLesen;
}

void VGitter::zelleGeaendert(int zeile, int spalte)
{
    laden_ = true;
    modell_->item(zeile, spalte)->setData(true, kBearbeitetRolle);
    laden_ = false;
    InsTabelle(zeile);
}

void VGitter::InsTabelle(int zeile)
{
    if (!ansicht_)
        return;
    QStringList gezeigt;
    std::vector<bool> bearbeitet;
    for (int c = 0; c < modell_->columnCount(); ++c) {
        gezeigt << Text(zeile, c);
        bearbeitet.push_back(Bearbeitet(zeile, c));
    }
    const QStringList abgelehnt = ansicht_->InsTabelle(zeile, gezeigt, bearbeitet, DirektSchreiben);
    ZeileZeigen(zeile);
    emit ZeileGeaendert(zeile);
    if (abgelehnt.isEmpty())
        return;
    // Said once the edit is over: the cell editor that committed it is
    // still ending, and a box's loop inside that would end it twice.
    QTimer::singleShot(0, this, [this, abgelehnt] {
        platform::messageDlg(fields::DbSprachText(kTextNichtInListe) + QStringLiteral("\n\n") + abgelehnt.join(u'\n'),
                             platform::MsgKind::Warning, platform::mbOK, 0, this);
    });
}

positions::Auswahl VGitter::auswahl() const
{
    positions::Auswahl a{-1, -1, -1, -1};
    const QModelIndexList gewaehlt = selectionModel()->selectedIndexes();
    const QModelIndexList liste = gewaehlt.isEmpty() && currentIndex().isValid() ? QModelIndexList{currentIndex()} : gewaehlt;
    for (const QModelIndex& i : liste) {
        if (a.oben < 0) {
            a = {i.row(), i.column(), i.row(), i.column()};
            continue;
        }
        a.oben = std::min(a.oben, i.row());
        a.unten = std::max(a.unten, i.row());
        a.links = std::min(a.links, i.column());
        a.rechts = std::max(a.rechts, i.column());
    }
    return a;
}

void VGitter::Kopieren()
{
    const positions::Auswahl a = auswahl();
    if (a.oben < 0)
        return;
    std::vector<QStringList> zeilen;
    QStringList ueberschriften;
    for (int c = 0; c < modell_->columnCount(); ++c)
        ueberschriften << modell_->horizontalHeaderItem(c)->text();
    for (int r = 0; r < modell_->rowCount(); ++r) {
        QStringList z;
        for (int c = 0; c < modell_->columnCount(); ++c)
            z << Text(r, c);
        zeilen.push_back(z);
    }
    QGuiApplication::clipboard()->setText(
        positions::KopierText(zeilen, ueberschriften, a, mitUeberschrift_ && alleGewaehlt()));
}

namespace {

std::map<int, std::vector<positions::Zelleintrag>> nachZeilen(const std::vector<positions::Zelleintrag>& e)
{
    std::map<int, std::vector<positions::Zelleintrag>> z;
    for (const positions::Zelleintrag& x : e)
        z[x.zeile].push_back(x);
    return z;
}

} // namespace

void VGitter::Einfuegen()
{
    const positions::Auswahl a = auswahl();
    if (a.oben < 0 || !ansicht_)
        return;
    eintragen(positions::Einfuegen(QGuiApplication::clipboard()->text(), a, gesperrteSpalten()));
}

void VGitter::Auffuellen()
{
    const positions::Auswahl a = auswahl();
    if (a.oben < 0 || !ansicht_ || !Eingabe)
        return;
    const std::optional<QString> wert = Eingabe(ohneKuerzel(979), fields::DbSprachText(980), QStringLiteral("?"));
    if (!wert || *wert == u"?")
        return;
    eintragen(positions::Auffuellen(*wert, a, gesperrteSpalten()));
}

std::vector<bool> VGitter::gesperrteSpalten() const
{
    std::vector<bool> gesperrt;
    for (int c = 0; c < modell_->columnCount(); ++c)
        gesperrt.push_back(nurLesen(c));
    return gesperrt;
}

void VGitter::eintragen(const std::vector<positions::Zelleintrag>& eintraege)
{
    // Row by row: each row's cells marked edited, then the row into the table.
    for (const auto& [zeile, zellen] : nachZeilen(eintraege)) {
        laden_ = true;
        for (const positions::Zelleintrag& e : zellen) {
            modell_->item(e.zeile, e.spalte)->setText(e.text);
            modell_->item(e.zeile, e.spalte)->setData(true, kBearbeitetRolle);
        }
        laden_ = false;
        InsTabelle(zeile);
    }
}

void VGitter::Sortieren(int spalte, bool numerisch)
{
    if (!ansicht_ || spalte < 0 || spalte >= modell_->columnCount())
        return;
    QStringList texte;
    for (int r = 0; r < modell_->rowCount(); ++r)
        texte << Text(r, spalte);
    positions::TTabTabelle& tabelle = ansicht_->Tabelle();
    positions::ZeilenUmordnen(tabelle, positions::SortierteZeilen(texte, numerisch));
    const int aktuell = tabelle.AktuellerIndex() >= 2 ? tabelle.AktuellerIndex() - 2 : -1;
    Zeigen(ansicht_, aktuell);
    setCurrentIndex(modell_->index(std::max(aktuell, 0), spalte));
    emit ZeilenUmgeordnet();
}

void VGitter::EditorSchliessen()
{
    // An editor whose commit is running ends when that is over; closing it
    // from inside would leave the delegate a second close of an editor the
    // grid has already let go (a Qt warning, and a second commit).
    if (state() != EditingState || uebernimmt_)
        return;
    // Leaving the cell commits the editor; coming back to the same row
    // chooses no other row.
    const QModelIndex i = currentIndex();
    setCurrentIndex(QModelIndex());
    setCurrentIndex(i);
}

bool VGitter::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (index.isValid() && nurLesen(index.column()) && (trigger & editTriggers())) {
        platform::beep();
        return false;
    }
    return QTableView::edit(index, trigger, event);
}

void VGitter::keyPressEvent(QKeyEvent* event)
{
    if (state() != EditingState) {
        if (event->matches(QKeySequence::Copy)) {
            Kopieren();
            return;
        }
        if (event->matches(QKeySequence::Paste)) {
            Einfuegen();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void VGitter::mousePressEvent(QMouseEvent* event)
{
    // A right press chooses no cell: its menu works on the selection as it
    // stands.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

bool VGitter::eventFilter(QObject* watched, QEvent* event)
{
    const bool kind = watched == horizontalHeader()->viewport() || watched == fest_->horizontalHeader()->viewport()
                      || watched == fest_->viewport();
    if (kind && event->type() == QEvent::ContextMenu) {
        contextMenuEvent(static_cast<QContextMenuEvent*>(event));
        return true;
    }
    if (watched == fest_->viewport() && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
        return true;
    return QTableView::eventFilter(watched, event);
}

void VGitter::contextMenuEvent(QContextMenuEvent* event)
{
    if (state() == EditingState || !ansicht_)
        return;
    const std::optional<Treffer> t = trefferBei(this, fest_, event->globalPos());
    if (!t)
        return;
    QMenu menue(this);
    const auto bearbeiten = [&] {
        menue.addAction(fields::DbSprachText(977), this, &VGitter::Kopieren);
        menue.addAction(fields::DbSprachText(978), this, &VGitter::Einfuegen);
        menue.addAction(fields::DbSprachText(979), this, &VGitter::Auffuellen);
    };
    if (!t->kopf) {
        // A cell outside the selection has no menu.
        if (!selectionModel()->isSelected(modell_->index(t->zeile, t->spalte)))
            return;
        bearbeiten();
    } else {
        const int spalte = t->spalte;
        if (modell_->rowCount() > 0 && selectionModel()->isColumnSelected(spalte, QModelIndex())) {
            bearbeiten();
            menue.addSeparator();
        }
        // The sort orders are named by their symbols in every language.
        menue.addAction(QStringLiteral("A .. Z"), this, [this, spalte] { Sortieren(spalte, false); });
        menue.addAction(QStringLiteral("1,2,3..."), this, [this, spalte] { Sortieren(spalte, true); });
        menue.addAction(fields::DbSprachText(949), this, [this, spalte] { Suchen(spalte); });
    }
    menue.exec(event->globalPos());
}

void VGitter::spaltenBis(int spalte)
{
    const int zeilen = modell_->rowCount();
    if (anker_ < 0 || spalte < 0 || spalte >= modell_->columnCount() || zeilen == 0)
        return;
    selectionModel()->select(QItemSelection(modell_->index(0, std::min(anker_, spalte)),
                                            modell_->index(zeilen - 1, std::max(anker_, spalte))),
                             QItemSelectionModel::ClearAndSelect);
    // The current cell goes to the column and stays in its row.
    const int zeile = currentIndex().isValid() ? currentIndex().row() : aktuell_;
    if (zeile >= 0)
        selectionModel()->setCurrentIndex(modell_->index(zeile, spalte), QItemSelectionModel::NoUpdate);
}

bool VGitter::alleGewaehlt() const
{
    if (modell_->rowCount() == 0)
        return false;
    for (int c = 0; c < modell_->columnCount(); ++c)
        if (!selectionModel()->isColumnSelected(c, QModelIndex()))
            return false;
    return modell_->columnCount() > 0;
}

void VGitter::eckeGedrueckt()
{
    if (alleGewaehlt()) {
        mitUeberschrift_ = true;
        return;
    }
    selectAll();
}

std::optional<std::pair<int, int>> VGitter::AusgewaehlteZeilen() const
{
    int oben = -1, unten = -1;
    for (const QItemSelectionRange& r : selectionModel()->selection()) {
        if (!r.isValid())
            continue;
        oben = oben < 0 ? r.top() : std::min(oben, r.top());
        unten = std::max(unten, r.bottom());
    }
    if (oben < 0)
        return std::nullopt;
    return std::pair{oben, unten};
}

void VGitter::Suchen(int spalte)
{
    if (!ansicht_ || spalte < 0 || spalte >= modell_->columnCount() || modell_->rowCount() == 0)
        return;
    QStringList texte;
    for (int r = 0; r < modell_->rowCount(); ++r)
        texte << Text(r, spalte);
    const std::vector<int> reihe = positions::SortierteZeilen(texte, false);
    // Frees itself once chosen or closed.
    QPointer<fields::TInputModal> wahl = new fields::TInputModal(this);
    wahl->setWindowTitle(ohneKuerzel(947));
    for (const int r : reihe)
        wahl->Suchbox()->addItem(texte[r]);
    wahl->Suchbox()->setCurrentIndex(-1);
    // Over the column's first row.
    const QTableView* v = spalte == 0 && fest_->isVisible() ? fest_ : this;
    wahl->move(v->viewport()->mapToGlobal(v->visualRect(modell_->index(0, spalte)).topLeft()));
    const int k = wahl->exec() - 3;
    if (k < 0 || k >= int(reihe.size()))
        return;
    setCurrentIndex(modell_->index(reihe[std::size_t(k)], spalte));
}

void VGitter::commitData(QWidget* editor)
{
    const bool vorher = uebernimmt_;
    uebernimmt_ = true;
    QTableView::commitData(editor);
    uebernimmt_ = vorher;
}

void VGitter::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (laden_ || !current.isValid() || current.row() == aktuell_)
        return;
    SetzeAktuelleZeile(current.row());
    emit ZeileGewaehlt(current.row());
}

void VGitter::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    festspalteEinpassen();
}

void VGitter::updateGeometries()
{
    QTableView::updateGeometries();
    festspalteEinpassen();
}

void VGitter::festspalteEinpassen()
{
    if (!fest_)
        return;
    fest_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    fest_->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), columnWidth(0),
                       viewport()->height() + horizontalHeader()->height());
}

} // namespace sheets
