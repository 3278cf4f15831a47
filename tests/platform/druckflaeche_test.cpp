// The print surface: the QPainter back end checked on the pixels of a
// QImage, the recording back end by replaying it.
#include "platform/druckflaeche.h"

#include <QImage>
#include <QPainter>
#include <QPicture>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::DruckSchrift;
using platform::TAufnahmeFlaeche;
using platform::TMalerFlaeche;

// Bounding box of every pixel that is not white (null when none).
QRect Tinte(const QImage& bild)
{
    QRect r;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (bild.pixel(x, y) != qRgb(255, 255, 255))
                r = r.united(QRect(x, y, 1, 1));
    return r;
}

int InkInRow(const QImage& bild, int y)
{
    int n = 0;
    for (int x = 0; x < bild.width(); ++x)
        n += bild.pixel(x, y) != qRgb(255, 255, 255);
    return n;
}

QImage Weiss(int w, int h)
{
    QImage bild(w, h, QImage::Format_RGB32);
    bild.fill(Qt::white);
    return bild;
}

struct Skala {
    double sx, sy;
};

class TextImZelle : public ::testing::TestWithParam<Skala> {};

// The ink of a text lies in its cell: from the top-left corner down by the
// font height and right by TextBreite, with each axis at its own scale
// (the page-setup box scales x and y differently).
TEST_P(TextImZelle, InkStaysInTheCellAndFillsItsWidth)
{
    const Skala s = GetParam();
    QImage bild = Weiss(int(2100 * s.sx), int(600 * s.sy));
    const int x = 200, y = -150;
    const QString text = QStringLiteral("Hg Ventil Äqj");
    int breite = 0;
    {
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing);
        TMalerFlaeche f(p, s.sx, s.sy);
        f.Font.Hoehe = 39;
        f.TextOut(x, y, text);
        breite = f.TextBreite(text);
    }
    const QRect ink = Tinte(bild);
    ASSERT_FALSE(ink.isNull());
    EXPECT_GE(ink.left(), x * s.sx - 1);
    EXPECT_GE(ink.top(), -y * s.sy - 1);
    EXPECT_LE(ink.bottom(), (-y + 39) * s.sy + 1);
    EXPECT_LE(ink.right(), (x + breite) * s.sx + 1);
    // The glyphs span the measured width (less the side bearings) and most
    // of the cell (Ä reaches above the capitals, j and q below the baseline).
    EXPECT_GE(ink.width(), 0.9 * breite * s.sx);
    EXPECT_GE(ink.height(), 0.75 * 39 * s.sy);
}

INSTANTIATE_TEST_SUITE_P(Skalen, TextImZelle,
                         ::testing::Values(Skala{1, 1}, Skala{0.25, 0.25}, Skala{2, 2}, Skala{0.3, 0.6},
                                           Skala{0.8, 0.2}));

TEST(Druckflaeche, TextStaysUprightWithYUp)
{
    // An "L": its foot is the widest row and lies at the bottom.
    QImage bild = Weiss(400, 400);
    {
        QPainter p(&bild);
        TMalerFlaeche f(p, 1, 1);
        f.Font.Hoehe = 200;
        f.TextOut(50, -50, QStringLiteral("L"));
    }
    const QRect ink = Tinte(bild);
    ASSERT_FALSE(ink.isNull());
    EXPECT_GT(InkInRow(bild, ink.bottom() - 2), 3 * InkInRow(bild, ink.top() + 2));
}

TEST(Druckflaeche, TextWidthIsTheSameOnEveryDeviceAndScale)
{
    const QStringList texte = {QStringLiteral("Position"), QStringLiteral("Messstellen-Nr. 4711-FV-0815"),
                               QStringLiteral("W")};
    QImage bild = Weiss(10, 10);
    QPainter p(&bild);
    TMalerFlaeche klein(p, 0.1, 0.3), gross(p, 3, 3);
    TAufnahmeFlaeche aufnahme;
    for (const QString& t : texte) {
        for (int hoehe : {22, 34, 39}) {
            klein.Font.Hoehe = gross.Font.Hoehe = aufnahme.Font.Hoehe = hoehe;
            const int b = aufnahme.TextBreite(t);
            EXPECT_GT(b, 0);
            EXPECT_EQ(klein.TextBreite(t), b) << t.toStdString();
            EXPECT_EQ(gross.TextBreite(t), b) << t.toStdString();
        }
    }
    // Bold is wider; widths grow with the height.
    DruckSchrift fett;
    fett.Fett = true;
    EXPECT_GT(platform::TextBreiteLogisch(fett, texte[1]), platform::TextBreiteLogisch(DruckSchrift{}, texte[1]));
}

struct Linienfall {
    double skala;
    int stiftbreite;
    int zeileOben, zeileUnten; // the rows the ink must cover, and no other
};

class LinieAufZeile : public ::testing::TestWithParam<Linienfall> {};

// A line from (0, -100) to (1000, -100) is drawn 100 units below the paper
// corner, as thick as its pen (0.1 mm, at least one device pixel); its
// round end reaches half the pen's width beyond its last point.
TEST_P(LinieAufZeile, LandsOnTheRowOfItsY)
{
    const Linienfall c = GetParam();
    QImage bild = Weiss(int(1200 * c.skala), int(300 * c.skala));
    {
        QPainter p(&bild);
        TMalerFlaeche f(p, c.skala, c.skala);
        f.Stiftbreite = c.stiftbreite;
        f.Linie(0, -100, 1000, -100);
    }
    const QRect ink = Tinte(bild);
    ASSERT_FALSE(ink.isNull());
    EXPECT_EQ(ink.top(), c.zeileOben);
    EXPECT_EQ(ink.bottom(), c.zeileUnten);
    EXPECT_EQ(ink.left(), 0);
    EXPECT_NEAR(ink.right(), (1000 + c.stiftbreite / 2.0) * c.skala, 1);
}

INSTANTIATE_TEST_SUITE_P(Faelle, LinieAufZeile,
                         ::testing::Values(Linienfall{0.5, 1, 50, 50}, Linienfall{1, 0, 100, 100},
                                           Linienfall{2, 2, 198, 201}, Linienfall{1, 10, 95, 104}));

TEST(Druckflaeche, ImageIsStretchedIntoARectangleGivenWithYUp)
{
    QImage rot(3, 2, QImage::Format_RGB32);
    rot.fill(Qt::red);
    QImage bild = Weiss(300, 300);
    {
        QPainter p(&bild);
        TMalerFlaeche f(p, 0.5, 0.5);
        f.BildStrecken(100, -200, 300, -400, rot);
        // A rectangle of no height draws nothing.
        f.BildStrecken(400, -100, 500, -100, rot);
    }
    EXPECT_EQ(Tinte(bild), QRect(QPoint(50, 100), QPoint(149, 199)));
    EXPECT_EQ(bild.pixel(100, 150), qRgb(255, 0, 0));
}

// A picture mapped with a mirror lands mirrored, and one that lands less
// than a device pixel high or wide is drawn without harm (Qt's scaling of
// such a mirrored picture wrote past the page's memory).
struct Abbildungsfall {
    const char* name;
    QTransform bildZuFlaeche; // picture pixels to 0.1 mm, y up; the surface maps 0.1 mm to one pixel
    QPoint rot, blau;          // device pixels of the top and bottom rows (none: only survive)
};

class BildAbbildung : public ::testing::TestWithParam<Abbildungsfall> {};

TEST_P(BildAbbildung, LandsMirroredAndNeverBeyondThePage)
{
    QImage zweifarbig(1, 3, QImage::Format_RGB32); // red, red, blue from the top
    zweifarbig.setPixel(0, 0, qRgb(255, 0, 0));
    zweifarbig.setPixel(0, 1, qRgb(255, 0, 0));
    zweifarbig.setPixel(0, 2, qRgb(0, 0, 255));
    QImage bild = Weiss(105, 141);
    {
        QPainter p(&bild);
        TMalerFlaeche f(p, 1, 1);
        f.BildAbbilden(zweifarbig, GetParam().bildZuFlaeche);
    }
    if (!GetParam().rot.isNull()) {
        EXPECT_EQ(bild.pixel(GetParam().rot), qRgb(255, 0, 0));
        EXPECT_EQ(bild.pixel(GetParam().blau), qRgb(0, 0, 255));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, BildAbbildung,
    ::testing::Values(
        // Rows 10 pixels high going down the page, and the same mirrored.
        Abbildungsfall{"Upright", QTransform(20, 0, 0, -10, 10, -10), {20, 15}, {20, 35}},
        Abbildungsfall{"MirroredTopToBottom", QTransform(20, 0, 0, 10, 10, -40), {20, 35}, {20, 15}},
        Abbildungsfall{"MirroredLeftToRight", QTransform(-20, 0, 0, -10, 30, -10), {20, 15}, {20, 35}},
        Abbildungsfall{"MirroredAndUnderAPixelHigh", QTransform(4.5, 0, 0, 0.25, 0.5, -8.25), {}, {}}),
    [](const ::testing::TestParamInfo<Abbildungsfall>& i) { return std::string(i.param.name); });

// A vector picture fills the rectangle with its bounding box whatever the
// device's resolution (a picture replays in its own 96 dpi).
class VektorbildAufGeraet : public ::testing::TestWithParam<int> {};

TEST_P(VektorbildAufGeraet, FillsTheRectangleGivenWithYUp)
{
    QPicture bild;
    {
        QPainter m(&bild);
        m.fillRect(QRect(34, 0, 34, 50), Qt::red); // the right half
    }
    bild.setBoundingRect(QRect(0, 0, 68, 50));
    QImage ziel = Weiss(300, 300);
    const int dpm = int(std::lround(GetParam() / 0.0254));
    ziel.setDotsPerMeterX(dpm);
    ziel.setDotsPerMeterY(dpm);
    {
        QPainter p(&ziel);
        TMalerFlaeche f(p, 0.5, 0.5);
        f.VektorbildStrecken(100, -200, 372, -400, bild);
        f.VektorbildStrecken(400, -100, 500, -100, bild); // no height: nothing
    }
    EXPECT_EQ(Tinte(ziel), QRect(QPoint(118, 100), QPoint(185, 199)));
}

INSTANTIATE_TEST_SUITE_P(Aufloesungen, VektorbildAufGeraet, ::testing::Values(96, 300, 1200));

TEST(Druckflaeche, NullPenAndHollowBrush)
{
    QImage bild = Weiss(200, 200);
    {
        QPainter p(&bild);
        TMalerFlaeche f(p, 1, 1);
        f.StiftLeer = true;
        f.Pinselfarbe = Qt::blue;
        f.Rechteck(QRect(QPoint(20, -20), QPoint(80, -80)));
        f.Linie(0, -150, 200, -150); // no pen: no line
        f.StiftLeer = false;
        f.PinselLeer = true;
        f.Stiftfarbe = Qt::red;
        f.Rechteck(QRect(QPoint(100, -100), QPoint(180, -180)));
    }
    EXPECT_EQ(bild.pixel(50, 50), qRgb(0, 0, 255));
    EXPECT_EQ(bild.pixel(20, 50), qRgb(0, 0, 255)); // no frame in the pen's colour
    EXPECT_EQ(InkInRow(bild, 150), 2); // the red frame's two sides, no line
    EXPECT_EQ(bild.pixel(140, 140), qRgb(255, 255, 255));
    EXPECT_EQ(bild.pixel(100, 140), qRgb(255, 0, 0));
}

TEST(Druckflaeche, RecordingReplaysEveryCallWithItsState)
{
    TAufnahmeFlaeche a;
    a.Font.Hoehe = 34;
    a.Font.Fett = true;
    a.TextOut(10, -20, QStringLiteral("eins"));
    a.Stiftbreite = 7;
    a.Stiftfarbe = Qt::green;
    a.Linie(1, -2, 3, -4);
    a.StiftLeer = true;
    a.Pinselfarbe = Qt::yellow;
    a.Rechteck(QRect(QPoint(5, -5), QPoint(50, -60)));
    a.StiftLeer = false;
    a.PinselLeer = true;
    a.Polygon({{0, 0}, {10, -10}, {20, 0}});
    a.Polyline({{1, 1}, {2, 2}});
    a.NeueSeite();
    QImage bild(2, 2, QImage::Format_RGB32);
    bild.fill(Qt::red);
    a.BildStrecken(0, 0, 100, -100, bild);
    a.Font.Kursiv = true;
    a.TextOut(0, 0, QStringLiteral("zwei"));
    QPicture vektor;
    {
        QPainter m(&vektor);
        m.drawLine(0, 0, 10, 10);
    }
    a.VektorbildStrecken(0, 0, 170, -125, vektor);

    TAufnahmeFlaeche b;
    a.AbspielenAuf(b);
    ASSERT_EQ(b.eintraege.size(), a.eintraege.size());
    for (std::size_t i = 0; i < a.eintraege.size(); ++i) {
        const auto &x = a.eintraege[i], &y = b.eintraege[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(x.art, y.art);
        EXPECT_EQ(x.punkte, y.punkte);
        EXPECT_EQ(x.text, y.text);
        EXPECT_EQ(x.schrift, y.schrift);
        EXPECT_EQ(x.stiftbreite, y.stiftbreite);
        EXPECT_EQ(x.stiftfarbe, y.stiftfarbe);
        EXPECT_EQ(x.stiftLeer, y.stiftLeer);
        EXPECT_EQ(x.pinselfarbe, y.pinselfarbe);
        EXPECT_EQ(x.pinselLeer, y.pinselLeer);
        EXPECT_EQ(x.bild, y.bild);
        EXPECT_EQ(x.vektorbild != nullptr, y.vektorbild != nullptr);
        if (x.vektorbild && y.vektorbild) {
            EXPECT_EQ(x.vektorbild->data(), y.vektorbild->data());
        }
    }
    EXPECT_TRUE(b.eintraege[2].stiftLeer);
    EXPECT_EQ(b.Texte(), QStringList({"eins", "zwei"}));
    ASSERT_NE(b.FindeText("zwei"), nullptr);
    EXPECT_TRUE(b.FindeText("zwei")->schrift.Kursiv);
}

} // namespace
