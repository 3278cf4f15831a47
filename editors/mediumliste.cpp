/*
 * Paints the rows of a medium list and supplies the two 16 x 16 pictures used on them.
 * MediumEintragZeichnen reads the medium number from the item's Qt::UserRole data and fills the
 * background; a selected row takes the palette highlight. It then adds a picture and draws the
 * display text. Each picture is painted once, on first request, and kept for the rest of the run.
 */
#include "editors/mediumliste.h"

#include "fluids/medien/bibliothek.h"
#include "fluids/medien/mediennamen.h"

#include <QImage>
#include <QModelIndex>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionViewItem>

namespace editors {

namespace {

// The library's own medium (90000) and the media it carries (90001-90003)
// stand out from the program's media by their background.
const QColor kBibliothekHintergrund(166, 202, 240);
const QColor kBibliotheksmedienHintergrund(192, 224, 192);

// The shared 16 x 16 canvas for both pictures; it starts transparent, so any pixel left unpainted
// lets the row background show through.
QImage Leer()
{
    QImage bild(16, 16, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    return bild;
}

// A small flask: the medium comes from the calculation library.
QImage ZeichneKolben()
{
    QImage bild = Leer();
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // The coordinates lie inside the 16-pixel canvas, and the .5 values put the antialiased
    // outline on pixel centres.
    QPainterPath kolben;
    kolben.moveTo(6, 1.5);
    kolben.lineTo(10, 1.5);
    kolben.lineTo(10, 6);
    kolben.lineTo(14.5, 14.5);
    kolben.lineTo(1.5, 14.5);
    kolben.lineTo(6, 6);
    kolben.closeSubpath();
    p.setPen(QPen(QColor(40, 40, 90), 1.2));
    p.setBrush(QColor(250, 250, 255));
    p.drawPath(kolben);
    // The liquid is drawn after the outline and without a pen, so it covers the lower part of the
    // flask. Its corners at x 2 and 14 stay inside the flask's base, which runs from 1.5 to 14.5.
    QPainterPath fuellung;
    fuellung.moveTo(4, 10);
    fuellung.lineTo(12, 10);
    fuellung.lineTo(14, 14);
    fuellung.lineTo(2, 14);
    fuellung.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 120, 220));
    p.drawPath(fuellung);
    return bild;
}

// Three dots on a folder-like tab: more media are found in the media window.
QImage ZeichnePunkte()
{
    QImage bild = Leer();
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(QColor(255, 236, 160));
    p.drawRoundedRect(QRectF(1.5, 3.5, 13, 10), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 30));
    // Gives dots centred at x 4.5, 8 and 11.5 on y 8.5, the middle of the tab, which runs from 3.5
    // to 13.5.
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(4.5 + 3.5 * i, 8.5), 1.2, 1.2);
    return bild;
}

} // namespace

const QImage& MediumBildBibliothek()
{
    // A function-local static: it is drawn on the first call, and the returned reference stays
    // valid until the program ends.
    static const QImage bild = ZeichneKolben();
    return bild;
}

const QImage& MediumBildMehr()
{
    static const QImage bild = ZeichnePunkte();
    return bild;
}

void MediumEintragZeichnen(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // An item without user data reads as 0.
    const int nummer = index.data(Qt::UserRole).toInt();
    const bool gewaehlt = option.state & QStyle::State_Selected;
    QColor grund = option.palette.color(gewaehlt ? QPalette::Highlight : QPalette::Base);
    // A selected row always keeps the highlight colour; only unselected rows get the special
    // backgrounds.
    if (!gewaehlt && nummer == medien::kBibliothekNummer)
        grund = kBibliothekHintergrund;
    else if (!gewaehlt && nummer > medien::kBibliothekNummer && nummer <= medien::kBibliothekNummer + 3)
        grund = kBibliotheksmedienHintergrund;
    maler->fillRect(option.rect, grund);

    const QImage* bild = nullptr;
    // Only numbers strictly above kBibliothekNummer get the flask, so the library's own number
    // gets its background but no picture.
    if (nummer == medien::kKeinMediumNummer)
        bild = &MediumBildMehr();
    else if (nummer > medien::kBibliothekNummer)
        bild = &MediumBildBibliothek();
    if (bild)
        maler->drawImage(QPoint(option.rect.left() + 1, option.rect.top() + (option.rect.height() - 16) / 2), *bild);

    maler->setPen(option.palette.color(gewaehlt ? QPalette::HighlightedText : QPalette::Text));
    maler->setFont(option.font);
    // Every row's text starts 18 pixels in, so it clears the picture (pixels 1 to 16) and lines up
    // with rows that have no picture.
    maler->drawText(option.rect.adjusted(18, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                    index.data(Qt::DisplayRole).toString());
}

} // namespace editors
