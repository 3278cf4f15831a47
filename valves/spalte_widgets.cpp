// The data-sheet column on a page control: its page and grid, the grid's
// drawing from the column's cells, and its keys.
#include "valves/katalogventil.h"
#include "valves/ventil.h"

#include "fields/referenzdb.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <qdrawutil.h>

#include <exception>

namespace valves {

namespace {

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
        const bool gewaehlt = option.state & QStyle::State_Selected;
        if (auto* ac = dynamic_cast<TSpalteAC*>(&spalte_))
            ac->ZelleZeichnen(*painter, index.column(), index.row(), option.rect, gewaehlt);
        else
            spalte_.ZelleZeichnen(*painter, index.column(), index.row(), option.rect, gewaehlt);
        painter->restore();
    }

protected:
    // Watches the grid itself, which is no item editor: the base class's
    // filter would commit and close it as one when it loses the focus.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            spalte_.TasteUnten(k->key());
            return true;
        }
        const QString t = k->text();
        if (!t.isEmpty() && t[0].isPrint()) {
            if (auto* ac = dynamic_cast<TSpalteAC*>(&spalte_))
                ac->TasteGedrueckt(t);
            else
                spalte_.TasteGedrueckt(t);
            return true;
        }
        return false;
    }

private:
    TSpalte& spalte_;
};

void alleFelder(fields::TBasisFeld& wurzel, std::vector<fields::TPosFeld*>& aus)
{
    for (int i = 0; i < wurzel.ComponentCount(); ++i) {
        if (auto* f = dynamic_cast<fields::TPosFeld*>(wurzel.Components(i)))
            aus.push_back(f);
        alleFelder(*wurzel.Components(i), aus);
    }
}

class WidgetSpaltenAnsicht final : public SpaltenAnsicht {
public:
    void Aufbauen(TSpalte& s) const override
    {
        QTableWidget* grid = s.Tabelle();
        if (!s.Seite) {
            // A page left by a freed column is reused before a new one is made.
            for (int i = 0; i < s.Seiten->count() && !s.Seite; ++i) {
                if (s.Seiten->isTabVisible(i))
                    continue;
                QWidget* seite = s.Seiten->widget(i);
                const auto kinder = seite->findChildren<QTableWidget*>(Qt::FindDirectChildrenOnly);
                if (kinder.isEmpty())
                    continue;
                s.Seite = seite;
                grid = kinder.first();
            }
            if (!s.Seite) {
                s.Seite = new QWidget;
                s.Seiten->addTab(s.Seite, QString());
                // The page lays its grid out at the top, as wide as the page.
                auto* lage = new QVBoxLayout(s.Seite);
                lage->setContentsMargins(kRand, kRand, kRand, kRand);
                grid = new QTableWidget(s.Seite);
                lage->addWidget(grid);
                lage->addStretch(1);
            }
            s.Gitter = grid;
        }
        if (!grid)
            return;

        auto* zeichner = new Zellzeichner(s, grid);
        grid->setItemDelegate(zeichner);
        delete s.Verbindung.data(); // a rebuild replaces the previous one
        s.Verbindung = zeichner;
        QObject::connect(grid, &QTableWidget::cellDoubleClicked, zeichner, [&s] { s.EditorOeffnen(); });
        grid->horizontalHeader()->hide();
        grid->verticalHeader()->hide();
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setColumnCount(2);
        grid->setRowCount(s.GitterZeilen());
        grid->setProperty("Tag", 2);
        grid->clearContents();
        s.FelderInsGitter();
        for (int i = 0; i < grid->rowCount(); ++i)
            for (int j = 0; j < 2; ++j)
                grid->setItem(i, j, new QTableWidgetItem);

        // The page's client area inside its border; the height of the
        // content plus 4; two equal columns, each with room for about 18
        // characters (a caption, a material's name), so the page asks the
        // window for room instead of cutting them.
        int inhalt = 0;
        for (int i = 0; i < grid->rowCount(); ++i)
            inhalt += grid->rowHeight(i);
        grid->setFixedHeight(inhalt + 4);
        grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        grid->setMinimumWidth(2 * 18 * grid->fontMetrics().averageCharWidth());
        grid->show();
        if (const int i = s.Seiten->indexOf(s.Seite); i >= 0)
            s.Seiten->setTabVisible(i, true);

        s.BeschriftenSelbst();
        s.NeuAufbauen = false;
    }

    void Abbauen(TSpalte& s) const override
    {
        // The grid stays with its page: it must not draw through this column.
        if (QTableWidget* g = s.Tabelle())
            g->setItemDelegate(new QStyledItemDelegate(g));
        delete s.Verbindung.data();
        if (s.Seiten && s.Seite) {
            const int i = s.Seiten->indexOf(s.Seite);
            if (i >= 0)
                s.Seiten->setTabVisible(i, false);
        }
    }

    void Beschriften(TSpalte& s) const override
    {
        if (const int i = s.Seiten->indexOf(s.Seite); i >= 0)
            s.Seiten->setTabText(i, s.Reitertext());
    }

    void SteuerelementeAuffrischen(TSpalte& s, TSpaltenEditor& editor) const override
    {
        const QWidget* fenster = editor.Fenster();
        std::vector<fields::TPosFeld*> felder;
        alleFelder(s, felder);
        for (fields::TPosFeld* f : felder) {
            QWidget* w = f->Steuerelement.widget();
            if (w && w->window() == fenster && !w->hasFocus())
                f->StarteInitControl(f->Steuerelement);
        }
    }
};

} // namespace

Seitenbindung::Seitenbindung(QTabWidget* seiten)
    : objekt_(seiten)
{
    static const WidgetSpaltenAnsicht ansicht;
    SetzeSpaltenAnsicht(&ansicht);
}

QTabWidget* Seitenbindung::data() const
{
    return qobject_cast<QTabWidget*>(objekt_.data());
}

QTableWidget* TSpalte::Tabelle() const
{
    return qobject_cast<QTableWidget*>(Gitter.data());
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

void TSpalte::ZellGrundMalen(QPainter& painter, const QPalette& pal, const QRect& rect, bool ausgewaehlt, bool fest)
{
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
}

void TSpalte::ZelleZeichnen(QPainter& painter, int spalte, int zeile, const QRect& rect, bool ausgewaehlt)
{
    QTableWidget* g = Tabelle();
    if (!g)
        return;
    const Zellobjekt o = ObjektIn(spalte, zeile);
    const bool fest = !o.feld;
    const QPalette& pal = g->palette();
    ZellGrundMalen(painter, pal, rect, ausgewaehlt, fest);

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

} // namespace valves
