#include "editors/ergebniszeichner.h"

#include "valves/ventil.h"

#include <QApplication>
#include <QPainter>

namespace editors {

void TErgebnisZeichner::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    const QString text = o.text;
    // The style draws the cell without its text: background, selection,
    // focus frame.
    o.text.clear();
    const QWidget* w = o.widget;
    (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &o, painter, w);

    const QFont schrift = Schrift(o.font, text, o.rect.width());
    painter->save();
    painter->setClipRect(o.rect);
    painter->setFont(schrift);
    // The grid's text colour is the result state.
    const bool ausgewaehlt = o.state & QStyle::State_Selected;
    painter->setPen(o.palette.color(ausgewaehlt ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(o.rect.left() + 2, o.rect.top() + 2 + QFontMetrics(schrift).ascent(), text);
    painter->restore();
}

QFont TErgebnisZeichner::Schrift(const QFont& basis, const QString& text, int zellbreite)
{
    // The same rule as the column pages' cells.
    return valves::TSpalte::ZellSchrift(basis, text, zellbreite);
}

} // namespace editors
