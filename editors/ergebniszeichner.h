#pragma once
// How the valve-result grid (ergebnis1grid) draws its cells.

#include <QStyledItemDelegate>

namespace editors {

// The text stands 2 pixels in from the cell's left and top edges, in a
// narrow face when it is wider than its cell, so that a long result still
// shows whole.
class TErgebnisZeichner : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The face `text` is drawn in within a cell `zellbreite` pixels wide.
    static QFont Schrift(const QFont& basis, const QString& text, int zellbreite);
};

} // namespace editors
