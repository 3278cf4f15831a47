#pragma once
// How the medium combo draws its entries: the media of the calculation
// library on their own background colours with a small picture, the "..."
// entry (open the media window) with another one, the text 18 pixels in.

class QImage;
class QModelIndex;
class QPainter;
class QStyleOptionViewItem;

namespace editors {

// Picture 5 (a library medium) and picture 6 (the "..." entry), 16 x 16.
const QImage& MediumBildBibliothek();
const QImage& MediumBildMehr();

// The combo's owner-draw handler; the item's data holds the medium number.
void MediumEintragZeichnen(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index);

} // namespace editors
