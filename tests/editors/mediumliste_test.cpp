// The medium combo's entries: library media on their own backgrounds, the
// pictures of library media and of the "..." entry, the text 18 pixels in.

#include "editors/mediumliste.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

namespace sheets {
namespace {

// One drawn entry per row: the medium number stored under Qt::UserRole, whether the entry is drawn
// selected, and what the painted row must show.
struct Fall {
    int nummer;
    bool gewaehlt;
    QColor grund;        // expected background (invalid: the palette's)
    const QImage* bild;  // expected picture at the left, or none
};

TEST(MediumListe, BackgroundAndPicturePerMediumNumber)
{
    // The two non-palette backgrounds, compared exactly against pixels read back from the image.
    const QColor blau(166, 202, 240), gruen(192, 224, 192);
    const Fall faelle[] = {
        {1, false, QColor(), nullptr},
        {90000, false, blau, nullptr},
        {90000, true, QColor(), nullptr}, // a selected entry keeps the highlight
        {90001, false, gruen, &editors::MediumBildBibliothek()},
        {90003, false, gruen, &editors::MediumBildBibliothek()},
        {90004, false, QColor(), &editors::MediumBildBibliothek()},
        {89000, false, QColor(), &editors::MediumBildMehr()},
    };
    // Each case builds its own one-row model and 200x20 image, so nothing drawn in one case
    // carries into the next.
    for (const Fall& f : faelle) {
        QStandardItemModel modell;
        auto* item = new QStandardItem(QString());
        item->setData(f.nummer, Qt::UserRole);
        modell.appendRow(item);
        QImage bild(200, 20, QImage::Format_ARGB32);
        // The magenta prefill makes the colour checks fail on any pixel the drawer leaves
        // untouched.
        bild.fill(Qt::magenta);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 200, 20);
        option.palette = QApplication::palette();
        if (f.gewaehlt)
            option.state |= QStyle::State_Selected;
        {
            QPainter p(&bild);
            editors::MediumEintragZeichnen(&p, option, modell.index(0, 0));
        }
        // Cases without a listed background expect the palette's Highlight colour when selected
        // and its Base colour otherwise.
        const QColor erwartet = f.grund.isValid()
                                    ? f.grund
                                    : option.palette.color(f.gewaehlt ? QPalette::Highlight : QPalette::Base);
        // Pixel (150,10) lies right of the picture, and the item text is empty, so it should show
        // only background.
        EXPECT_EQ(bild.pixelColor(150, 10), erwartet) << f.nummer;
        // The 16x16 square at (1,2) is where the picture is expected.
        const QImage links = bild.copy(1, 2, 16, 16);
        // The expected square is the picture drawn over the expected background, so transparent
        // picture pixels must show that background.
        if (f.bild) {
            QImage erwartetBild(16, 16, QImage::Format_ARGB32);
            erwartetBild.fill(erwartet);
            QPainter p(&erwartetBild);
            p.drawImage(0, 0, *f.bild);
            p.end();
            EXPECT_TRUE(links == erwartetBild) << f.nummer;
        } else {
            // With no picture, the centre of the square must be plain background.
            EXPECT_EQ(links.pixelColor(8, 8), erwartet) << f.nummer;
        }
    }
}

} // namespace
} // namespace sheets
