// The data-sheet column: its page on the right-hand page control, its grid
// and the grid's drawing from the column's fields.
#include "valves/ventil.h"

#include "fields/referenzdb.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <qdrawutil.h>

#include <exception>

namespace valves {

namespace {

// The cell object (a field's address, or a text number up to 2999).
constexpr int kObjektRolle = Qt::UserRole + 7;
constexpr quintptr kHoechsteTextnummer = 2999;
constexpr int kRand = 8;

// The protection mark drawn beside a protected value's caption.
const QPixmap& Schutzzeichen()
{
    static const QPixmap bild = [] {
        QPixmap p(7, 8);
        p.fill(Qt::transparent);
        QPainter m(&p);
        m.setPen(QColor(128, 0, 0));
        m.drawArc(1, 0, 4, 6, 0, 180 * 16);
        m.fillRect(0, 3, 7, 5, QColor(128, 0, 0));
        return p;
    }();
    return bild;
}

// Draws the grid's cells through the column and forwards its keys; freed
// with the column, which detaches the grid from it.
class Zellzeichner : public QStyledItemDelegate {
public:
    Zellzeichner(TSpalte& spalte, QTableWidget* grid)
        : QStyledItemDelegate(grid)
        , spalte_(spalte)
    {
        grid->installEventFilter(this);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        spalte_.ZelleZeichnen(*painter, index.column(), index.row(), option.rect,
                              option.state & QStyle::State_Selected);
        painter->restore();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return QStyledItemDelegate::eventFilter(watched, e);
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            spalte_.TasteUnten(k->key());
            return true;
        }
        const QString t = k->text();
        if (!t.isEmpty() && t[0].isPrint()) {
            spalte_.TasteGedrueckt(t);
            return true;
        }
        return false;
    }

private:
    TSpalte& spalte_;
};

bool enthaeltIn(const fields::TBasisFeld& wurzel, const fields::TBasisFeld* gesucht)
{
    for (int i = 0; i < wurzel.ComponentCount(); ++i) {
        const fields::TBasisFeld* k = wurzel.Components(i);
        if (k == gesucht || enthaeltIn(*k, gesucht))
            return true;
    }
    return false;
}

void alleFelder(fields::TBasisFeld& wurzel, std::vector<fields::TPosFeld*>& aus)
{
    for (int i = 0; i < wurzel.ComponentCount(); ++i) {
        if (auto* f = dynamic_cast<fields::TPosFeld*>(wurzel.Components(i)))
            aus.push_back(f);
        alleFelder(*wurzel.Components(i), aus);
    }
}

SpaltenEditorHaken& editorHaken()
{
    static SpaltenEditorHaken haken;
    return haken;
}

} // namespace

void SetzeSpaltenEditor(SpaltenEditorHaken haken)
{
    editorHaken() = haken;
}

TSpaltenEditor* EditorUeber(const TSpalte& spalte)
{
    TSpaltenEditor* e = editorHaken().offen ? editorHaken().offen() : nullptr;
    return e && e->Spalte() == &spalte ? e : nullptr;
}

TSpalte::TSpalte(fields::TBasisFeld* owner)
    : fields::TSpalteBasis(owner)
{
    EditorOffen = false;
}

TSpalte::~TSpalte()
{
    if (TSpaltenEditor* e = EditorUeber(*this))
        e->SpalteVerloren();
    // The grid stays with its page: it must not draw through this column.
    if (QTableWidget* g = Tabelle())
        g->setItemDelegate(new QStyledItemDelegate(g));
    delete verbindung_.data();
    if (Seiten && Seite) {
        const int i = Seiten->indexOf(Seite);
        if (i >= 0)
            Seiten->setTabVisible(i, false);
    }
    // The fields go with the base.
}

QTableWidget* TSpalte::Tabelle() const
{
    return qobject_cast<QTableWidget*>(Gitter.data());
}

bool TSpalte::Enthaelt(const fields::TBasisFeld* feld) const
{
    return feld && enthaeltIn(*this, feld);
}

TSpalte::Zellobjekt TSpalte::ObjektIn(int spalte, int zeile) const
{
    Zellobjekt o;
    QTableWidget* g = Tabelle();
    const QTableWidgetItem* item = g ? g->item(zeile, spalte) : nullptr;
    if (!item)
        return o;
    const auto wert = static_cast<quintptr>(item->data(kObjektRolle).toULongLong());
    if (wert == 0)
        return o;
    if (wert <= kHoechsteTextnummer) {
        o.textnummer = static_cast<int>(wert);
        return o;
    }
    // Compared by address first: a cell may still name a freed field until
    // the grid is rebuilt.
    const auto* basis = reinterpret_cast<const fields::TBasisFeld*>(wert);
    if (Enthaelt(basis))
        o.feld = dynamic_cast<fields::TPosFeld*>(const_cast<fields::TBasisFeld*>(basis));
    return o;
}

void TSpalte::SetzeText(int spalte, int zeile, int textnummer)
{
    QTableWidget* g = Tabelle();
    if (!g || textnummer < 1 || textnummer > int(kHoechsteTextnummer))
        return;
    auto* item = new QTableWidgetItem;
    item->setData(kObjektRolle, QVariant::fromValue<qulonglong>(qulonglong(textnummer)));
    g->setItem(zeile, spalte, item);
}

void TSpalte::FelderInsGitter()
{
    QTableWidget* g = Tabelle();
    if (!g)
        return;
    auto setze = [g](int zeile, int spalte, fields::TBasisFeld* o) {
        auto* item = new QTableWidgetItem;
        item->setData(kObjektRolle, QVariant::fromValue<qulonglong>(qulonglong(reinterpret_cast<quintptr>(o))));
        g->setItem(zeile, spalte, item);
    };
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* feld = dynamic_cast<fields::TPosFeld*>(Components(i));
        setze(i, 1, feld);
        setze(i, 0, feld ? feld->Begleitfeld : nullptr);
    }
}

void TSpalte::Aufbauen()
{
    if (!Seiten) {
        NeuAufbauen = false;
        return;
    }
    QTableWidget* grid = Tabelle();
    if (!Seite) {
        // A page left by a freed column is reused before a new one is made.
        for (int i = 0; i < Seiten->count() && !Seite; ++i) {
            if (Seiten->isTabVisible(i))
                continue;
            QWidget* seite = Seiten->widget(i);
            const auto kinder = seite->findChildren<QTableWidget*>(Qt::FindDirectChildrenOnly);
            if (kinder.isEmpty())
                continue;
            Seite = seite;
            grid = kinder.first();
        }
        if (!Seite) {
            Seite = new QWidget;
            Seiten->addTab(Seite, QString());
            grid = new QTableWidget(Seite);
        }
        Gitter = grid;
    }
    if (!grid)
        return;

    auto* zeichner = new Zellzeichner(*this, grid);
    grid->setItemDelegate(zeichner);
    delete verbindung_.data(); // a rebuild replaces the previous one
    verbindung_ = zeichner;
    QObject::connect(grid, &QTableWidget::cellDoubleClicked, zeichner, [this] { EditorOeffnen(); });
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setColumnCount(2);
    grid->setRowCount(ComponentCount());
    grid->setProperty("Tag", 2);
    grid->clearContents();
    FelderInsGitter();

    // Bounds: the page's client area inside its border; the height of the
    // content plus 4; two equal columns.
    const QRect innen = Seite->rect().adjusted(kRand, kRand, -kRand, -kRand);
    int inhalt = 0;
    for (int i = 0; i < grid->rowCount(); ++i)
        inhalt += grid->rowHeight(i);
    grid->setGeometry(innen.left(), innen.top(), innen.width(), inhalt + 4);
    const int spaltenbreite = innen.width() / 2 - 3;
    grid->setColumnWidth(0, spaltenbreite);
    grid->setColumnWidth(1, spaltenbreite);
    grid->show();
    if (const int i = Seiten->indexOf(Seite); i >= 0)
        Seiten->setTabVisible(i, true);

    BeschriftenSelbst();
    NeuAufbauen = false;
}

void TSpalte::BeschriftenSelbst()
{
    if (Seiten && Seite) {
        if (const int i = Seiten->indexOf(Seite); i >= 0)
            Seiten->setTabText(i, fields::DbSprachText(Beschriftung));
    }
    GitterNeuZeichnen();
}

void TSpalte::Aktualisieren()
{
    TSpaltenEditor* editor = EditorUeber(*this);
    if (NeuAufbauen) {
        Aufbauen();
        if (editor)
            editor->FormUpdate();
        return;
    }
    if (!editor)
        return;
    const QWidget* fenster = editor->Fenster();
    std::vector<fields::TPosFeld*> felder;
    alleFelder(*this, felder);
    for (fields::TPosFeld* f : felder) {
        QWidget* w = f->Steuerelement.widget();
        if (w && w->window() == fenster && !w->hasFocus())
            f->StarteInitControl(f->Steuerelement);
    }
}

QFont TSpalte::ZellSchrift(const QFont& basis, const QString& text, int zellbreite)
{
    if (QFontMetrics(basis).horizontalAdvance(text) <= zellbreite)
        return basis;
    QFont schmal = basis;
    schmal.setFamily(QStringLiteral("Arial Narrow"));
    // Condensed also where the face is missing.
    schmal.setStretch(QFont::Condensed);
    return schmal;
}

void TSpalte::ZelleZeichnen(QPainter& painter, int spalte, int zeile, const QRect& rect, bool ausgewaehlt)
{
    QTableWidget* g = Tabelle();
    if (!g)
        return;
    const Zellobjekt o = ObjektIn(spalte, zeile);
    const bool fest = !o.feld;
    const QPalette& pal = g->palette();
    QColor hintergrund = pal.color(QPalette::Base);
    QColor schrift = pal.color(QPalette::Text);
    if (ausgewaehlt) {
        hintergrund = pal.color(QPalette::Highlight);
        schrift = pal.color(QPalette::HighlightedText);
    } else if (fest) {
        hintergrund = pal.color(QPalette::Button);
    }
    painter.fillRect(rect, hintergrund);
    painter.setPen(schrift);
    painter.setClipRect(rect);

    QString text;
    if (o.feld) {
        try {
            text = o.feld->AnzeigeText(spalte);
        } catch (const std::exception&) {
            text = fields::DbSprachText(856);
            o.feld->Feldflags |= fields::feldflag::NichtInListe;
        }
    } else if (o.textnummer) {
        text = fields::DbSprachText(o.textnummer);
    }
    painter.setFont(ZellSchrift(g->font(), text, rect.width()));
    const QFontMetrics fm(painter.font());
    painter.drawText(rect.left() + 2, rect.top() + 2 + fm.ascent(), text);

    if (o.feld && (o.feld->Feldflags & fields::feldflag::NurLesen)) {
        auto* besitzer = dynamic_cast<fields::TPosFeld*>(o.feld->Owner());
        if (besitzer && (besitzer->Feldflags & fields::feldflag::Geschuetzt))
            painter.drawPixmap(rect.right() - 8, rect.top() + 1, Schutzzeichen());
    }
    if (fest)
        qDrawShadePanel(&painter, rect, pal, false, 1);
}

void TSpalte::EditorOeffnen()
{
    if (editorHaken().oeffnen)
        editorHaken().oeffnen(*this);
}

void TSpalte::TasteGedrueckt(const QString& zeichen)
{
    EditorOeffnen();
    TSpaltenEditor* editor = EditorUeber(*this);
    if (!editor || zeichen.isEmpty())
        return;
    QWidget* ziel = editor->AktivesSteuerelement();
    if (!ziel)
        return;
    QCoreApplication::postEvent(ziel, new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, zeichen));
}

void TSpalte::TasteUnten(int taste)
{
    if (taste == Qt::Key_Return || taste == Qt::Key_Enter)
        EditorOeffnen();
}

} // namespace valves
