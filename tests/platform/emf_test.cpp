// The metafile player: records played onto the recording surface, the
// frame mapping, the text records of the templates (numbers, texts,
// rectangles, replacements) and damaged files.
#include "platform/emf.h"

#include "platform/druckflaeche.h"
#include "tools/emfschreiber.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

namespace {

using emfschreiber::EmfSchreiber;
using platform::TAufnahmeFlaeche;
using Art = platform::TAufnahmeFlaeche::Art;

// The default target: an A4 page in 0.1 mm with y pointing up, from (0,0) to (2100,-2820).
const QRect kSeite(QPoint(0, 0), QPoint(2100, -2820));

// Parses the bytes. On failure it records a non-fatal test failure with the parser's message and
// returns a default TEmf, so the test goes on.
platform::TEmf Lesen(const QByteArray& bytes)
{
    QString fehler;
    std::optional<platform::TEmf> emf = platform::EmfLesen(bytes, &fehler);
    EXPECT_TRUE(emf.has_value()) << fehler.toStdString();
    return emf ? *emf : platform::TEmf{};
}

// Plays onto a new recording surface mapped onto ziel. Going by the calls below, the fourth
// argument of PlayEmfText collects texts, the fifth gives replacements and the sixth collects
// rectangles. Only the replacements are passed here.
TAufnahmeFlaeche Spielen(const QByteArray& bytes, const QRect& ziel = kSeite, const QStringList* ersatz = nullptr)
{
    const platform::TEmf emf = Lesen(bytes);
    TAufnahmeFlaeche a;
    // Passing null for the collected texts and rectangles means only the drawing is recorded.
    platform::PlayEmfText(&a, &emf, ziel, nullptr, ersatz, nullptr);
    return a;
}

// ---- records, one kind per case ----

struct Datensatzfall {
    const char* name;
    // Writes the records of the case onto a writer that uses the default frame.
    std::function<void(EmfSchreiber&)> schreibe;
    // Checks the entries that playing the written picture left on the recording.
    std::function<void(const TAufnahmeFlaeche&)> pruefe;
};

const Datensatzfall kDatensatzfaelle[] = {
    {"LineInPensWidthAndColour",
     [](EmfSchreiber& e) {
         // Mode 2 is MM_LOMETRIC: 0.1 mm with y up. The default frame maps it one to one onto
         // kSeite, so the points come back unchanged.
         e.Abbildung(2);
         // 0x0000ff in the records' 0x00bbggrr order is red. That is why the check expects
         // Qt::red.
         e.Waehlen(e.Stift(5, 0x0000ff));
         e.Linie(100, -200, 500, -250);
     },
     [](const TAufnahmeFlaeche& a) {
         // Selecting a pen adds no entry. Only the line does.
         ASSERT_EQ(a.eintraege.size(), 1u);
         EXPECT_EQ(a.eintraege[0].art, Art::Linie);
         EXPECT_EQ(a.eintraege[0].punkte, QVector<QPoint>({{100, -200}, {500, -250}}));
         EXPECT_EQ(a.eintraege[0].stiftbreite, 5);
         EXPECT_EQ(a.eintraege[0].stiftfarbe, QColor(Qt::red));
     }},
    {"RectangleWithStockBrushes",
     [](EmfSchreiber& e) {
         e.Abbildung(2);
         e.WaehlenVorrat(4); // black brush
         e.Rechteck(10, -10, 110, -60);
         e.WaehlenVorrat(5); // hollow brush
         e.Rechteck(20, -20, 30, -30);
         e.WaehlenVorrat(8); // null pen: the hollow rectangle draws nothing
         // The null pen and the hollow brush together leave nothing to draw, so this rectangle
         // records no entry.
         e.Rechteck(40, -40, 50, -50);
     },
     [](const TAufnahmeFlaeche& a) {
         // Two entries: the black filled rectangle and the hollow one with the default pen.
         ASSERT_EQ(a.eintraege.size(), 2u);
         EXPECT_EQ(a.eintraege[0].art, Art::Rechteck);
         EXPECT_EQ(a.eintraege[0].punkte, QVector<QPoint>({{10, -10}, {110, -60}}));
         EXPECT_EQ(a.eintraege[0].pinselfarbe, QColor(Qt::black));
         EXPECT_FALSE(a.eintraege[0].pinselLeer);
         EXPECT_TRUE(a.eintraege[1].pinselLeer);
     }},
    {"NullPenDrawsNoLineButFills",
     [](EmfSchreiber& e) {
         e.Abbildung(2);
         e.Waehlen(e.Stift(3, 0, 5)); // PS_NULL
         e.Linie(0, 0, 100, -100);
         e.Waehlen(e.Pinsel(0x00ff00));
         e.Rechteck(0, 0, 100, -100);
     },
     [](const TAufnahmeFlaeche& a) {
         // The line drawn with the null pen records nothing. The rectangle is recorded with
         // stiftLeer set and the green fill.
         ASSERT_EQ(a.eintraege.size(), 1u);
         EXPECT_EQ(a.eintraege[0].art, Art::Rechteck);
         EXPECT_TRUE(a.eintraege[0].stiftLeer);
         EXPECT_EQ(a.eintraege[0].pinselfarbe, QColor(Qt::green));
     }},
    {"PolylineAndPolygon16",
     [](EmfSchreiber& e) {
         e.Abbildung(2);
         e.Linienzug({{0, 0}, {100, -50}, {200, 0}});
         // The true flag closes the points into a polygon instead of an open polyline.
         e.Linienzug({{10, -10}, {20, -30}, {30, -10}}, true);
     },
     [](const TAufnahmeFlaeche& a) {
         ASSERT_EQ(a.eintraege.size(), 2u);
         EXPECT_EQ(a.eintraege[0].art, Art::Polyline);
         EXPECT_EQ(a.eintraege[0].punkte, QVector<QPoint>({{0, 0}, {100, -50}, {200, 0}}));
         EXPECT_EQ(a.eintraege[1].art, Art::Polygon);
         EXPECT_EQ(a.eintraege[1].punkte, QVector<QPoint>({{10, -10}, {20, -30}, {30, -10}}));
     }},
    {"PolyPolyline16DrawsEachPart",
     [](EmfSchreiber& e) {
         e.Abbildung(2);
         QByteArray roh;
         // The payload starts with the 32-bit point count of each part, here 2 and 3.
         for (int v : {2, 3}) // counts
             roh.append(QByteArray::fromRawData(reinterpret_cast<const char*>(&v), 4));
         // Then come the five points as little-endian 16-bit x/y pairs.
         for (short v : {0, 0, 10, -10, 20, 0, 30, -30, 40, -40}) {
             char c[2];
             qToLittleEndian(v, c);
             roh.append(c, 2);
         }
         // The bounds are followed by 2 parts and 5 points. The first two points form the first
         // polyline and the next three the second.
         e.Datensatz(90, {0, 0, 40, 40, 2, 5}, roh);
     },
     [](const TAufnahmeFlaeche& a) {
         ASSERT_EQ(a.eintraege.size(), 2u);
         EXPECT_EQ(a.eintraege[0].punkte, QVector<QPoint>({{0, 0}, {10, -10}}));
         EXPECT_EQ(a.eintraege[1].punkte, QVector<QPoint>({{20, 0}, {30, -30}, {40, -40}}));
     }},
    {"ExtCreatePenGeometricWidth",
     [](EmfSchreiber& e) {
         e.Abbildung(2);
         // ih, offBmi, cbBmi, offBits, cbBits, style (geometric, solid), width, brush style, colour, hatch, entries
         const int h = e.Handle();
         // The width is 12, and 0x00ff0000 in bbggrr order is blue. The line below shows that the
         // pen is then in use.
         e.Datensatz(95, {h, 0, 0, 0, 0, 0x00010000, 12, 0, 0x00ff0000, 0, 0});
         e.Datensatz(37, {h});
         e.Linie(0, 0, 10, 0);
     },
     [](const TAufnahmeFlaeche& a) {
         ASSERT_EQ(a.eintraege.size(), 1u);
         EXPECT_EQ(a.eintraege[0].stiftbreite, 12);
         EXPECT_EQ(a.eintraege[0].stiftfarbe, QColor(Qt::blue));
     }},
    {"SaveAndRestoreState",
     [](EmfSchreiber& e) {
         e.Abbildung(2);
         e.Waehlen(e.Stift(5));
         // The state saved here holds pen 5 and map mode 2.
         e.Sichern();
         e.Waehlen(e.Stift(9));
         e.Abbildung(1);
         // The restore undoes both pen 9 and map mode 1. The line is drawn with width 5 at its
         // lometric points.
         e.Zurueck();
         e.Linie(0, -10, 10, -10);
     },
     [](const TAufnahmeFlaeche& a) {
         ASSERT_EQ(a.eintraege.size(), 1u);
         EXPECT_EQ(a.eintraege[0].stiftbreite, 5);
         EXPECT_EQ(a.eintraege[0].punkte[0], QPoint(0, -10)); // MM_LOMETRIC again
     }},
    {"TextAtTopLeftInItsFont",
     [](EmfSchreiber& e) {
         e.Abbildung(2);
         // The two true flags ask for bold and italic, as the checks below expect.
         e.Waehlen(e.Schrift(34, QStringLiteral("Arial"), true, true));
         e.Textfarbe(0x0000ff);
         // With the default alignment the reference point is the top-left corner of the text cell,
         // so the recorded point equals it.
         e.Text(300, -400, QStringLiteral("Ventil"), 34);
     },
     [](const TAufnahmeFlaeche& a) {
         const auto* t = a.FindeText("Ventil");
         ASSERT_NE(t, nullptr);
         EXPECT_EQ(t->punkte[0], QPoint(300, -400));
         EXPECT_EQ(t->schrift.Hoehe, 34);
         EXPECT_EQ(t->schrift.Name, "Arial");
         EXPECT_TRUE(t->schrift.Fett);
         EXPECT_TRUE(t->schrift.Kursiv);
         EXPECT_EQ(t->schrift.Farbe, QColor(Qt::red));
     }},
    {"TextHeightAsEmGivesALargerCell",
     [](EmfSchreiber& e) {
         e.Abbildung(2);
         // A negative height gives the em height. The recorded cell height is then 34 times
         // ZelleProGeviert of the font, which is more than 34.
         e.Waehlen(e.Schrift(-34));
         e.Text(0, 0, QStringLiteral("em"), 34);
     },
     [](const TAufnahmeFlaeche& a) {
         ASSERT_EQ(a.eintraege.size(), 1u);
         EXPECT_NEAR(a.eintraege[0].schrift.Hoehe, 34 * platform::ZelleProGeviert(a.eintraege[0].schrift), 1);
         EXPECT_GT(a.eintraege[0].schrift.Hoehe, 34);
     }},
    {"PalettesCommentsAndUnknownRecordsChangeNothing",
     [](EmfSchreiber& e) {
         e.Abbildung(2);
         // A handle for a palette, which is deleted again at the end.
         const int h = e.Handle();
         e.Datensatz(49, {h, 0x01000300, 0}); // CREATEPALETTE, one entry
         e.Datensatz(48, {h});                // SELECTPALETTE
         e.Datensatz(52, {});                 // REALIZEPALETTE
         e.Datensatz(70, {4, 0x12345678});    // GDICOMMENT
         e.Datensatz(4000, {1, 2, 3});        // a type we do not know
         e.Datensatz(40, {h});                // DELETEOBJECT of the palette
         e.Linie(0, 0, 1, -1);
     },
     [](const TAufnahmeFlaeche& a) {
         // None of the palette, comment or unknown records draws anything or fails the read. Only
         // the line is recorded.
         ASSERT_EQ(a.eintraege.size(), 1u);
         EXPECT_EQ(a.eintraege[0].art, Art::Linie);
     }},
};

class Datensaetze : public ::testing::TestWithParam<Datensatzfall> {};

TEST_P(Datensaetze, PlayOntoTheRecording)
{
    EmfSchreiber e;
    // Each case gets a new writer, so no state carries over from the case before.
    GetParam().schreibe(e);
    GetParam().pruefe(Spielen(e.Fertig()));
}

INSTANTIATE_TEST_SUITE_P(Arten, Datensaetze, ::testing::ValuesIn(kDatensatzfaelle),
                         [](const ::testing::TestParamInfo<Datensatzfall>& i) { return std::string(i.param.name); });

TEST(Emf, TextAlignmentMovesTheCellFromTheReferencePoint)
{
    struct Fall {
        std::uint32_t ta;
        // In halves, so that centring stays an integer. For example, -1 means half the text width
        // to the left.
        int dx;   // in text widths: 0 left, -1 right, -0.5 centre (as halves)
        int dy;   // 0 top, 1 baseline (ascent), 2 bottom (height)
    };
    // The alignment values, matched with the shifts they must cause: 0 none; 2 a whole width left;
    // 6 half a width left; 24 the ascent; 8 the full height; and 2|24 both left and ascent.
    const Fall faelle[] = {{0, 0, 0}, {2, -2, 0}, {6, -1, 0}, {24, 0, 1}, {8, 0, 2}, {2 | 24, -2, 1}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ta);
        EmfSchreiber e;
        e.Abbildung(2);
        e.Waehlen(e.Schrift(40));
        e.Ausrichtung(f.ta);
        e.Text(1000, -1000, QStringLiteral("Kennlinie"), 40);
        const TAufnahmeFlaeche a = Spielen(e.Fertig());
        ASSERT_EQ(a.eintraege.size(), 1u);
        const auto& t = a.eintraege[0];
        const int breite = platform::TextBreiteLogisch(t.schrift, t.text);
        const int hoch[] = {0, platform::OberlaengeLogisch(t.schrift), t.schrift.Hoehe};
        // For ta 6 with a width of 301, x is 1000 + (-1*301)/2 = 1000 - 150, because integer
        // division truncates.
        EXPECT_EQ(t.punkte[0].x(), 1000 + f.dx * breite / 2);
        // With y up, a reference point at the baseline puts the cell's top one ascent above it, at
        // -1000 + ascent.
        EXPECT_EQ(t.punkte[0].y(), -1000 + hoch[f.dy]);
    }
}

// ---- the picture frame onto the target rectangle ----

TEST(Emf, FrameIsMappedOntoTheTarget)
{
    struct Fall {
        const char* name;
        std::function<void(EmfSchreiber&)> abbildung;
        // The line's ends in the picture's logical units.
        QPoint von, nach;            // logical
        // Where the ends must land on kSeite.
        QPoint zielVon, zielNach;    // 0.1 mm on (0,0)-(2100,-2820)
        // How wide a pen of one logical unit must come out. It scales with the x scale of the
        // mapping.
        int stiftbreite;             // a pen of 1 logical unit
    };
    // A picture of 100 x 100 mm on a device of 10 pixels per mm.
    const QRect rahmen(QPoint(0, 0), QPoint(10000, 10000));
    const Fall faelle[] = {
        {"anisotropic: 1 unit = 1 mm",
         [](EmfSchreiber& e) {
             // Mode 8 is anisotropic. A window of 100 over a viewport of 1000 pixels gives 10
             // pixels, or 1 mm, per unit. The picture's 100 mm stretch over 210 mm of page, so a
             // pen of 1 mm becomes 2.1 mm, which is 21.
             e.Abbildung(8);
             e.FensterExt(100, 100);
             e.SichtExt(1000, 1000);
         },
         {0, 0}, {100, 100}, {0, 0}, {2100, -2820}, 21},
        {"text mode with origins",
         [](EmfSchreiber& e) {
             // Mode 1 has one pixel per unit and y down. Logical (100,100) goes to the viewport
             // origin (500,0) in pixels, which is 50 mm, or half the page width: 1050. Logical
             // (600,1100) goes to the far corner. A pen of 0.1 mm times 2.1 gives 2.
             e.Abbildung(1);
             e.FensterOrg(100, 100);
             e.SichtOrg(500, 0);
         },
         {100, 100}, {600, 1100}, {1050, 0}, {2100, -2820}, 2},
        {"isotropic keeps the smaller scale",
         [](EmfSchreiber& e) {
             // The x scale would be 10 pixels per unit and the y scale 5. Both axes use 5, so
             // (100,200) lands at 500 x 1000 pixels: x 1050, y -2820. A pen of 0.5 mm times 2.1 is
             // 10.5, which rounds to 11.
             e.Abbildung(7);
             e.FensterExt(100, 200);
             e.SichtExt(1000, 1000);
         },
         {0, 0}, {100, 200}, {0, 0}, {1050, -2820}, 11},
        {"lometric: y up",
         [](EmfSchreiber& e) { e.Abbildung(2); },
         {0, -1000}, {500, 0}, {0, -2820}, {1050, 0}, 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The frame, then the reference device's size in pixels and then in mm. That makes 10
        // pixels per mm.
        EmfSchreiber e(rahmen, QSize(1000, 1000), QSize(100, 100));
        f.abbildung(e);
        e.Waehlen(e.Stift(1));
        e.Linie(f.von.x(), f.von.y(), f.nach.x(), f.nach.y());
        const TAufnahmeFlaeche a = Spielen(e.Fertig());
        ASSERT_EQ(a.eintraege.size(), 1u);
        // Each of the four mappings must send both ends exactly to the expected page points.
        EXPECT_EQ(a.eintraege[0].punkte, QVector<QPoint>({f.zielVon, f.zielNach}));
        EXPECT_EQ(a.eintraege[0].stiftbreite, f.stiftbreite);
    }
}

TEST(Emf, KnownPictureOntoTheSheetAndOntoAHalfSizeBox)
{
    // Our own writer's pictures are A4 forms in the sheets' own units: played
    // onto the sheet they land where they were drawn.
    EmfSchreiber e;
    e.Abbildung(2);
    e.Waehlen(e.Schrift(30));
    e.Rechteck(150, -60, 1950, -2760);
    e.Text(210, -100, QStringLiteral("Titel"), 30);
    const QByteArray bytes = e.Fertig();
    // The default frame of 21000 x 28200 in 0.01 mm is the 2100 x 2820 sheet, so playing onto
    // kSeite maps 1:1.
    EXPECT_EQ(Lesen(bytes).Rahmen(), QRect(QPoint(0, 0), QPoint(21000, 28200)));

    const TAufnahmeFlaeche ganz = Spielen(bytes);
    ASSERT_EQ(ganz.eintraege.size(), 2u);
    EXPECT_EQ(ganz.eintraege[0].punkte, QVector<QPoint>({{150, -60}, {1950, -2760}}));
    EXPECT_EQ(ganz.eintraege[1].punkte[0], QPoint(210, -100));
    EXPECT_EQ(ganz.eintraege[1].schrift.Hoehe, 30);

    // The box is 1050 wide and 1410 high, which is half the sheet in each direction. Worked out:
    // (150,-60) maps to (100+75, -100-30) = (175,-130), and the text height of 30 maps to 15.
    const TAufnahmeFlaeche halb = Spielen(bytes, QRect(QPoint(100, -100), QPoint(1150, -1510)));
    EXPECT_EQ(halb.eintraege[0].punkte, QVector<QPoint>({{175, -130}, {1075, -1480}}));
    EXPECT_EQ(halb.eintraege[1].punkte[0], QPoint(205, -150));
    EXPECT_EQ(halb.eintraege[1].schrift.Hoehe, 15);
}

// ---- every record kind an office program draws with, as a picture ----

// Colours as the records store them (0x00bbggrr).
constexpr std::uint32_t kRot = 0x0000ff, kGruen = 0x00ff00, kBlau = 0xff0000, kGelb = 0x00ffff, kMagenta = 0xff00ff,
                        kCyan = 0xffff00, kSchwarz = 0x000000;

// Turns a colour in the records' 0x00bbggrr layout into a QColor. For example, kBlau (0xff0000)
// gives (0,0,255).
QColor Qt(std::uint32_t colorref)
{
    return QColor(int(colorref & 0xff), int((colorref >> 8) & 0xff), int((colorref >> 16) & 0xff));
}

// A 4 x 4 bitmap of four quadrants: red, green / blue, yellow.
QVector<std::uint32_t> Viertel()
{
    // The 16 colours go row by row from the top. Rows 0 and 1 are red then green, and rows 2 and 3
    // are blue then yellow.
    QVector<std::uint32_t> f;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            f << (y < 2 ? (x < 2 ? kRot : kGruen) : (x < 2 ? kBlau : kGelb));
    return f;
}

// A picture of 100 x 200 mm in MM_LOMETRIC: 50 cells of 20 mm, each with
// one record kind (see the checks below).
QByteArray AlleArten()
{
    // A 100 x 200 mm frame on a reference device of 10 pixels per mm. One pixel is then 0.1 mm,
    // which is one MM_LOMETRIC unit. Cells are 200 units apart: five across and ten down.
    EmfSchreiber e(QRect(QPoint(0, 0), QPoint(10000, 20000)), QSize(1000, 2000), QSize(100, 200));
    e.Abbildung(2);
    const auto pinsel = [&](std::uint32_t farbe) { e.Waehlen(e.Pinsel(farbe)); };
    // With stock object 8, the null pen, the shapes below are fills without outlines.
    e.WaehlenVorrat(8); // null pen: fills only
    // Row 0: ellipse, round rectangle, arc, chord, pie.
    pinsel(kRot);
    e.Ellipse(20, -20, 180, -120);
    pinsel(kGruen);
    e.RundRechteck(220, -20, 380, -180, 80, 80);
    e.Waehlen(e.Stift(10, kBlau));
    // The brush is red, but the arc is never filled, so its centre must stay white in the checks.
    pinsel(kRot); // an arc is never filled
    // Record 45 runs from the east point (580,-100) to the north point (500,-20),
    // counter-clockwise by default.
    e.Bogen(45, QRect(QPoint(420, -20), QPoint(580, -180)), {580, -100}, {500, -20});
    e.WaehlenVorrat(8);
    pinsel(kGelb);
    // Record 46, the chord, runs from east to west and fills the upper half.
    e.Bogen(46, QRect(QPoint(620, -20), QPoint(780, -180)), {780, -100}, {620, -100});
    pinsel(kMagenta);
    // Record 47, the pie, runs from east to north and fills the upper right quarter.
    e.Bogen(47, QRect(QPoint(820, -20), QPoint(980, -180)), {980, -100}, {900, -20});
    // Row 1: Bezier curves (16-bit, 32-bit, To), world transforms.
    e.Waehlen(e.Stift(10, kSchwarz));
    pinsel(kRot);
    e.Bezier({{20, -300}, {20, -220}, {180, -220}, {180, -300}});
    // The two false flags give the 32-bit form of the record, which the check labels "Bezier 32".
    e.Bezier({{220, -300}, {220, -220}, {380, -220}, {380, -300}}, false, false);
    // A zero-length line sets the current position to (420,-300). The three-point form of the
    // curve starts from there.
    e.Linie(420, -300, 420, -300);
    e.Bezier({{420, -220}, {580, -220}, {580, -300}}, true);
    // The line continues from where the curve ended, (580,-300), down to (580,-380). The check at
    // (580,-340) finds it.
    e.Datensatz(54, {580, -380}); // LineTo on from where the curve ended
    e.WaehlenVorrat(8);
    pinsel(kBlau);
    const float c = 0.70710678f;
    // A 45-degree turn about (700,-300). The square's corner at ±60 then lies about 85 units above
    // the centre, so (700,-228) is inside it. The unturned corner at (640,-240) is not.
    e.Weltform({c, c, -c, c, 700, -300}); // turned by 45 degrees about the cell's centre
    e.Rechteck(-60, 60, 60, -60);
    pinsel(kGruen);
    e.Weltform({1, 0, 0, 1, 900, -300});
    // Mode 2 multiplies on the left, so x is doubled before the move. The ±30 ellipse becomes 120
    // wide and 60 high around (900,-300).
    e.WeltformAendern({2, 0, 0, 1, 0, 0}, 2); // scaled first, then moved
    e.Ellipse(-30, 30, 30, -30);
    // Mode 1 resets to identity, so the black rectangle lies at its plain page points.
    e.WeltformAendern({}, 1);
    pinsel(kSchwarz);
    e.Rechteck(850, -360, 950, -390);
    // Row 2: clipping and saved states, a filled path.
    e.Sichern();
    // An intersecting clip from x 20 to 100 leaves only the left part of the red rectangle.
    e.SchnittRechteck(20, -420, 100, -580);
    pinsel(kRot);
    e.Rechteck(20, -420, 180, -580);
    // The restore drops the clip, so the black rectangle at x 150 to 180 is drawn.
    e.Zurueck();
    pinsel(kSchwarz);
    e.Rechteck(150, -560, 180, -580);
    e.Sichern();
    // The true flag excludes this rectangle, leaving a hole in the green fill.
    e.SchnittRechteck(260, -460, 340, -540, true);
    pinsel(kGruen);
    e.Rechteck(220, -420, 380, -580);
    e.Zurueck();
    // Mode 5 copies a region. The region's rectangles are given with y down, which here is the
    // logical position with the sign of y turned. They make two bars, 420-479 and 520-579.
    e.SchnittRegion(5, {QRect(QPoint(420, 420), QPoint(479, 579)), QRect(QPoint(520, 420), QPoint(579, 579))});
    pinsel(kBlau);
    e.Rechteck(420, -420, 580, -580);
    // A copy with no rectangles ends the clipping, so the small black square at 585 to 598 shows.
    e.SchnittRegion(5, {});
    pinsel(kSchwarz);
    e.Rechteck(585, -585, 598, -598);
    e.Sichern();
    e.Weltform({1, 0, 0, 1, 1000, 0});
    // The restore undoes the shift of 1000, so the yellow ellipse lands in its own cell.
    e.Zurueck();
    pinsel(kGelb);
    e.Ellipse(620, -420, 780, -580);
    e.PfadAnfang();
    e.Linie(820, -420, 980, -420);
    // The line continues from (980,-420) down to (900,-580), and the figure is closed back to its
    // start, giving a triangle.
    e.Datensatz(54, {900, -580});
    e.FigurSchliessen();
    e.PfadEnde();
    pinsel(kMagenta);
    e.PfadFuellen();
    // Row 3: bitmaps.
    const auto viertel24 = EmfSchreiber::Bitmap(4, 4, Viertel(), 24, true);
    // A negative height reaches down in y-up units: the bitmap covers x 20 to 180 and y -620 to
    // -780.
    e.StretchDIBits(QRect(20, -620, 160, -160), viertel24, QRect(0, 0, 4, 4));
    QVector<std::uint32_t> gross;
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 160; ++x)
            gross << Viertel()[(y / 80) * 8 + (x / 80) * 2];
    const auto gross8 = EmfSchreiber::Bitmap(160, 160, gross, 8, false);
    // Without a source size the 160 x 160 bitmap is copied one pixel to one unit.
    e.Blt(QRect(220, -620, 160, -160), &gross8);
    const auto viertel4 = EmfSchreiber::Bitmap(4, 4, Viertel(), 4, true);
    // The 4 x 4 source is stretched over the 160-unit cell.
    e.Blt(QRect(420, -620, 160, -160), &viertel4, {0, 0}, QSize(4, 4));
    const auto viertel32 = EmfSchreiber::Bitmap(4, 4, Viertel(), 32, false);
    // The source rectangle starts at column 2 and is 2 wide, so the green and yellow half fills
    // the whole cell.
    e.StretchDIBits(QRect(620, -620, 160, -160), viertel32, QRect(2, 0, 2, 4)); // the right half only
    pinsel(kCyan);
    // With no bitmap, this raster operation paints the selected cyan brush.
    e.Blt(QRect(820, -620, 160, -160), nullptr, {}, {}, 0x00F00021); // PATCOPY: the brush
    // Row 4: clockwise arcs, a polygon with a hole, a path as the clipping.
    e.Bogenrichtung(2);
    pinsel(kMagenta);
    e.Bogen(47, QRect(QPoint(20, -820), QPoint(180, -980)), {180, -900}, {100, -820});
    e.Bogenrichtung(1);
    {
        QByteArray roh;
        // Two polygons of four points each.
        for (int v : {4, 4})
            roh.append(QByteArray::fromRawData(reinterpret_cast<const char*>(&v), 4));
        // The outer square, then the inner one.
        for (short v : {220, -820, 380, -820, 380, -980, 220, -980, 260, -860, 340, -860, 340, -940, 260, -940}) {
            char b[2];
            qToLittleEndian(v, b);
            roh.append(b, 2);
        }
        pinsel(kBlau);
        // Alternate filling leaves the inner square as a hole in the blue ring.
        e.Datensatz(91, {220, 820, 380, 980, 2, 8}, roh); // POLYPOLYGON16, alternate fill
    }
    e.PfadAnfang();
    e.Ellipse(420, -820, 580, -980);
    e.PfadEnde();
    // The ellipse path becomes the clip with mode 5, so the red rectangle shows only inside the
    // ellipse.
    e.PfadAlsSchnitt(5);
    pinsel(kRot);
    e.Rechteck(420, -820, 580, -980);
    // The clip is cleared before the next row.
    e.SchnittRegion(5, {});

    // Row 5: dashed pens, hatched and pattern brushes.
    e.Hintergrund(1); // transparent, but where a cell says otherwise
    // The checks expect dashes three pen widths long (20 to 80) with a gap of one width, and flat
    // ends that stop at 160.
    e.Waehlen(e.ErweiterterStift(20, kRot, 0x10000 | 0x200 | 1)); // geometric, flat ends, dashed
    e.Linie(20, -1100, 180, -1100);
    e.Hintergrund(2);
    e.Hintergrundfarbe(kGelb);
    // The user style has a dash of 30 and a gap of 10. With the opaque background, the gap shows
    // yellow.
    e.Waehlen(e.ErweiterterStift(20, kBlau, 0x10000 | 0x200 | 7, {30, 10})); // a user style
    e.Linie(220, -1100, 380, -1100);
    e.WaehlenVorrat(8);
    // A hatched blue brush. The opaque background makes the spaces between the hatch lines yellow.
    e.Waehlen(e.Pinsel(kBlau, 2, 4)); // hatched cross on the opaque background
    e.Rechteck(420, -1020, 580, -1180);
    e.Hintergrund(1);
    QVector<std::uint32_t> streifen, haelften;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Vertical stripes: red on the left, green on the right.
            streifen << (x < 4 ? kRot : kGruen);
            // Top half black, bottom half white.
            haelften << (y < 4 ? kSchwarz : 0xffffff);
        }
    e.Waehlen(e.Musterpinsel(EmfSchreiber::Bitmap(8, 8, streifen, 24)));
    e.Rechteck(620, -1020, 780, -1180);
    e.Textfarbe(kMagenta);
    e.Hintergrundfarbe(kCyan);
    // Because the brush takes the text and background colours, the cell may show magenta and cyan
    // but no white and no black.
    e.Waehlen(e.Musterpinsel(EmfSchreiber::Bitmap(8, 8, haelften, 1), true)); // text colour for 0, background for 1
    e.Rechteck(820, -1020, 980, -1180);
    e.Textfarbe(kSchwarz);
    // Row 6: painted regions (logical units), PolyDraw, a widened path.
    e.RegionFuellen(e.Pinsel(kRot), {QRect(20, -1380, 60, 160), QRect(120, -1380, 60, 160)});
    // A frame 20 units wide in green around the square, leaving its inside white.
    e.RegionUmranden(e.Pinsel(kGruen), {QRect(220, -1380, 160, 160)}, 20, 20);
    pinsel(kBlau);
    // Painting a region uses the brush that is selected, here blue.
    e.RegionMalen({QRect(420, -1380, 160, 160)});
    e.Waehlen(e.Stift(10, kSchwarz));
    pinsel(kRot); // never used: PolyDraw does not fill
    // One move, then a line along the bottom, then a Bezier curve through the next three points,
    // ending where the figure started. The red brush shows that PolyDraw does not fill.
    e.Polydraw({{620, -1380}, {780, -1380}, {780, -1220}, {620, -1220}, {620, -1380}}, {6, 2, 4, 4, 4 | 1});
    e.Waehlen(e.Stift(40, kSchwarz));
    e.PfadAnfang();
    e.Linie(820, -1300, 980, -1300);
    e.PfadEnde();
    // Widening turns the line at y -1300 into a band as wide as the 40-unit pen. It reaches down
    // to about -1320, so -1315 is filled and -1330 is not.
    e.PfadVerbreitern();
    pinsel(kMagenta);
    e.PfadFuellen();
    e.WaehlenVorrat(8);
    // Row 7: SetDIBitsToDevice with a band of rows, MaskBlt, PlgBlt,
    // TransparentBlt, AlphaBlend.
    const auto gross24 = EmfSchreiber::Bitmap(160, 160, gross, 24, true);
    // A row of 160 pixels at 3 bytes is 480 bytes, which is already a multiple of four. Skipping
    // 80 rows from the bottom-up bits keeps the top half of the picture.
    EmfSchreiber::Dib band{gross24.kopf, gross24.pixel.mid(80 * 480)}; // rows 80 to 159 from the bottom
    e.BitsZumGeraet({20, -1420}, band, QRect(0, 0, 160, 160), 80, 80);
    QVector<std::uint32_t> links;
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 160; ++x)
            links << (x < 80 ? kSchwarz : 0xffffff);
    const auto maske = EmfSchreiber::Bitmap(160, 160, links, 1, false); // left half 0, right half 1
    // Going by the checks, the source is copied where the mask is clear (left half) and the page
    // is left where it is set (right half).
    e.MaskBlt(QRect(220, -1420, 160, -160), gross8, {0, 0}, &maske, {0, 0}, 0xCC000000u | 0x00AA0029u);
    // The three points are the top-left, top-right and bottom-left corners. Their order mirrors
    // the picture from left to right.
    e.PlgBlt({580, -1420}, {420, -1420}, {580, -1580}, viertel24, QRect(0, 0, 4, 4)); // mirrored
    pinsel(kSchwarz);
    // A black ground, so that the red parts left out by the transparent copy show as black.
    e.Rechteck(620, -1420, 780, -1580);
    e.TransparentBlt(QRect(620, -1420, 160, -160), viertel24, QRect(0, 0, 4, 4), kRot);
    // A constant alpha of 128 puts half blue over white. The area check expects 0xff7f7f within 3.
    e.AlphaBlend(QRect(820, -1420, 160, -70), EmfSchreiber::Bitmap(1, 1, {kBlau}, 32), QRect(0, 0, 1, 1), 128, false);
    // The second flag uses each pixel's alpha: the red pixel is opaque, and the one with alpha 0
    // leaves the page white.
    e.AlphaBlend(QRect(820, -1500, 160, -80), EmfSchreiber::Bitmap(2, 1, {0xff000000u | kRot, 0}, 32),
                 QRect(0, 0, 2, 1), 255, true);
    // Row 8: gradients, turned text, underline and strike-out.
    e.Verlauf({{{20, -1620}, kRot}, {{180, -1780}, kBlau}}, {0, 1}, 0);
    // Mode 2 shades a triangle from its three coloured corners.
    e.Verlauf({{{220, -1780}, kRot}, {{380, -1780}, kGruen}, {{300, -1620}, kBlau}}, {0, 1, 2}, 2);
    // The escapement is given in tenths of a degree, so 900 is 90 degrees and the text runs
    // upwards.
    e.Waehlen(e.Schrift(60, QStringLiteral("Arial"), false, false, 900)); // escapement 90 degrees
    e.Text(430, -1790, QStringLiteral("HHH"), 60);
    e.Waehlen(e.Schrift(60));
    e.Sichern();
    // The same upward text, made by turning the world instead of the font.
    e.Weltform({0, 1, -1, 0, 630, -1790}); // turned by 90 degrees
    e.Text(0, 0, QStringLiteral("HHH"), 60);
    e.Zurueck();
    // Underline. The text is two dots with spaces between them, so the ink between the dots can
    // only come from the line.
    e.Waehlen(e.Schrift(60, QStringLiteral("Arial"), false, false, 0, true));
    e.Text(820, -1620, QStringLiteral(".    ."), 60);
    // Strike-out, checked the same way between the dots.
    e.Waehlen(e.Schrift(60, QStringLiteral("Arial"), false, false, 0, false, true));
    e.Text(820, -1710, QStringLiteral(".    ."), 60);
    // Row 9: an opaque text rectangle, text on an opaque background,
    // PolyTextOut and SmallTextOut, scaled extents, a pixel, miter limits.
    e.Hintergrundfarbe(kCyan);
    // Empty text with option 2 fills the rectangle in the cyan background colour.
    e.TextMitRechteck(20, -1820, QString(), 2, QRect(QPoint(20, -1820), QPoint(180, -1980)));
    e.Waehlen(e.Schrift(80));
    e.Hintergrund(2);
    e.Hintergrundfarbe(kGelb);
    // Drawn with the opaque yellow background.
    e.Text(220, -1820, QStringLiteral("M"), 80);
    e.Hintergrund(1);
    // Drawn with the background transparent again, so no yellow may show.
    e.Text(220, -1910, QStringLiteral("M"), 80);
    e.Waehlen(e.Schrift(60));
    e.Texte({{{420, -1820}, QStringLiteral("M")}, {{420, -1910}, QStringLiteral("M")}});
    // The true flag gives the 8-bit characters, which the check places at y -1825.
    e.KleinerText(510, -1820, QStringLiteral("M"), true);
    e.KleinerText(510, -1910, QStringLiteral("M"), false);
    e.Sichern();
    e.Abbildung(8); // MM_ANISOTROPIC, one logical unit a device pixel, y down
    e.FensterExt(1000, 1000);
    e.SichtExt(1000, 1000);
    // The viewport origin in pixels lies at logical (620,-1820) of the lometric picture.
    e.SichtOrg(620, 1820);
    // Halving the viewport extent makes 160 units 80 pixels, so red covers 620 to 700.
    e.SichtSkalieren(1, 2, 1, 2);
    pinsel(kRot);
    e.Rechteck(0, 0, 160, 160);
    // Doubling the window extent halves the scale again, so blue covers 620 to 660.
    e.FensterSkalieren(2, 1, 2, 1);
    pinsel(kBlau);
    e.Rechteck(0, 0, 160, 160);
    e.Zurueck();
    // One pixel only: the checks find red at (990,-1810) and white 5 units away.
    e.Bildpunkt(990, -1810, kRot);
    e.Waehlen(e.ErweiterterStift(20, kSchwarz, 0x10000 | 0x2000 | 0x200)); // mitred corners
    // A limit of 1 cuts the sharp corner off, so the point above the join stays white. A limit of
    // 10 lets the corner reach it.
    e.Gehrungsgrenze(1.0f);
    e.Linienzug({{810, -1990}, {850, -1870}, {890, -1990}});
    e.Gehrungsgrenze(10.0f);
    e.Linienzug({{900, -1990}, {940, -1870}, {980, -1990}});
    return e.Fertig();
}

struct Bildpunkt {
    const char* was;
    // The logical point. The picture is read at image column x and image row -y.
    QPoint logisch; // MM_LOMETRIC, 0.1 mm
    std::uint32_t farbe;
};

// Each point is read from the painted picture and must match its colour exactly.
const Bildpunkt kBildpunkte[] = {
    {"ellipse: centre", {100, -70}, kRot},
    {"ellipse: near its left end", {30, -70}, kRot},
    {"ellipse: the box's corner stays empty", {25, -25}, 0xffffff},
    {"round rectangle: centre", {300, -100}, kGruen},
    {"round rectangle: the middle of an edge", {225, -100}, kGruen},
    {"round rectangle: the rounded corner stays empty", {224, -24}, 0xffffff},
    {"arc: counter-clockwise from east to north", {557, -43}, kBlau},
    {"arc: not the other way round", {557, -157}, 0xffffff},
    {"arc: never filled", {500, -100}, 0xffffff},
    {"chord: the upper half", {700, -60}, kGelb},
    {"chord: not the lower half", {700, -140}, 0xffffff},
    {"pie: the upper right quarter", {930, -70}, kMagenta},
    {"pie: not the upper left", {870, -70}, 0xffffff},
    {"pie: not the lower right", {930, -130}, 0xffffff},
    {"Bezier 16: through the curve's middle", {100, -240}, kSchwarz},
    {"Bezier 16: open, never filled", {100, -290}, 0xffffff},
    {"Bezier 32", {300, -240}, kSchwarz},
    {"BezierTo from the current position", {500, -240}, kSchwarz},
    {"BezierTo leaves the position at its end", {580, -340}, kSchwarz},
    {"world transform: the turned square's top corner", {700, -228}, kBlau},
    {"world transform: the unturned square's corner stays empty", {645, -245}, 0xffffff},
    {"left multiply: scaled, then moved", {945, -300}, kGruen},
    {"left multiply: the ellipse is only 60 high", {900, -340}, 0xffffff},
    {"modify to identity", {900, -375}, kSchwarz},
    {"intersect clip: inside", {60, -500}, kRot},
    {"intersect clip: outside", {140, -500}, 0xffffff},
    {"restore ends the clipping", {165, -570}, kSchwarz},
    {"exclude clip: the hole", {300, -500}, 0xffffff},
    {"exclude clip: around it", {240, -440}, kGruen},
    {"region: first bar", {450, -500}, kBlau},
    {"region: between the bars", {500, -500}, 0xffffff},
    {"region: second bar", {550, -500}, kBlau},
    {"region copy without rectangles ends the clipping", {591, -591}, kSchwarz},
    {"restore gives the world transform back", {700, -500}, kGelb},
    {"filled path", {900, -470}, kMagenta},
    {"filled path: outside its triangle", {830, -570}, 0xffffff},
    {"StretchDIBits 24 bit bottom-up: top left", {60, -660}, kRot},
    {"StretchDIBits 24 bit bottom-up: top right", {140, -660}, kGruen},
    {"StretchDIBits 24 bit bottom-up: bottom left", {60, -740}, kBlau},
    {"StretchDIBits 24 bit bottom-up: bottom right", {140, -740}, kGelb},
    {"BitBlt 8 bit top-down: top left", {260, -660}, kRot},
    {"BitBlt 8 bit top-down: bottom right", {340, -740}, kGelb},
    {"StretchBlt 4 bit bottom-up: top right", {540, -660}, kGruen},
    {"StretchBlt 4 bit bottom-up: bottom left", {460, -740}, kBlau},
    {"StretchDIBits source rectangle: its left is the picture's right", {660, -660}, kGruen},
    {"StretchDIBits source rectangle: bottom", {740, -740}, kGelb},
    {"BitBlt without a bitmap paints the brush", {900, -700}, kCyan},
    {"clockwise pie: three quarters", {70, -930}, kMagenta},
    {"clockwise pie: not the upper right", {130, -870}, 0xffffff},
    {"polygon with a hole: the ring", {230, -830}, kBlau},
    {"polygon with a hole: the hole", {300, -900}, 0xffffff},
    {"path as clipping: inside the ellipse", {500, -900}, kRot},
    {"path as clipping: the box's corner", {425, -825}, 0xffffff},
    {"dashed pen: first dash", {50, -1100}, kRot},
    {"dashed pen: the gap after three widths", {90, -1100}, 0xffffff},
    {"dashed pen: second dash", {130, -1100}, kRot},
    {"dashed pen: no round ends", {170, -1100}, 0xffffff},
    {"user style: dash", {235, -1100}, kBlau},
    {"user style: the gap in the opaque background colour", {255, -1100}, kGelb},
    {"user style: next dash", {275, -1100}, kBlau},
    {"fill region: first bar", {50, -1300}, kRot},
    {"fill region: between the bars", {100, -1300}, 0xffffff},
    {"fill region: second bar", {150, -1300}, kRot},
    {"frame region: the left border", {230, -1300}, kGruen},
    {"frame region: the top border", {300, -1230}, kGruen},
    {"frame region: inside stays empty", {300, -1300}, 0xffffff},
    {"paint region with the selected brush", {500, -1300}, kBlau},
    {"PolyDraw: the line", {700, -1380}, kSchwarz},
    {"PolyDraw: the Bezier curve's middle", {700, -1260}, kSchwarz},
    {"PolyDraw: never filled", {700, -1300}, 0xffffff},
    {"widened path: the outline filled", {900, -1315}, kMagenta},
    {"widened path: as wide as the pen", {900, -1330}, 0xffffff},
    {"SetDIBitsToDevice band: top left", {60, -1460}, kRot},
    {"SetDIBitsToDevice band: top right", {140, -1460}, kGruen},
    {"SetDIBitsToDevice band: the rows not in the band", {60, -1540}, 0xffffff},
    {"MaskBlt: copied where the mask is clear", {260, -1460}, kRot},
    {"MaskBlt: the page left where it is set", {340, -1460}, 0xffffff},
    {"PlgBlt mirrored: the source's top right at the left", {460, -1460}, kGruen},
    {"PlgBlt mirrored: the source's top left at the right", {540, -1460}, kRot},
    {"PlgBlt mirrored: the source's bottom left", {540, -1540}, kBlau},
    {"TransparentBlt: the transparent colour leaves the page", {660, -1460}, kSchwarz},
    {"TransparentBlt: other colours copied", {740, -1460}, kGruen},
    {"TransparentBlt: bottom left", {660, -1540}, kBlau},
    {"AlphaBlend with the pixels' alpha: opaque pixel", {860, -1540}, kRot},
    {"AlphaBlend with the pixels' alpha: transparent pixel", {940, -1540}, 0xffffff},
    {"gradient triangle: clipped to its edge", {230, -1630}, 0xffffff},
    {"opaque text rectangle", {100, -1900}, kCyan},
    {"scaled viewport and window: both halved", {640, -1840}, kBlau},
    {"scaled viewport: halved", {680, -1880}, kRot},
    {"scaled viewport: not beyond", {720, -1920}, 0xffffff},
    {"SetPixelV: the pixel", {990, -1810}, kRot},
    {"SetPixelV: only the pixel", {995, -1815}, 0xffffff},
    {"miter limit 1: the corner is cut", {850, -1852}, 0xffffff},
    {"miter limit 10: the corner is mitred", {940, -1848}, kSchwarz},
};

// Areas of the picture (logical corners) that must show some colours
// (each within `toleranz` per channel) and none of others: hatches,
// patterns, blends, gradients and text, whose pixels lie in between.
struct Bildflaeche {
    const char* was;
    QRect logisch;
    // Each colour in muss must appear at least once. No pixel may be near any colour in nicht.
    std::vector<std::uint32_t> muss, nicht;
    // The largest difference allowed per channel.
    int toleranz = 0;
};

const Bildflaeche kBildflaechen[] = {
    {"hatched brush on the opaque background", QRect(QPoint(440, -1040), QPoint(560, -1160)), {kBlau, kGelb}, {0xffffff}},
    {"pattern brush", QRect(QPoint(640, -1040), QPoint(760, -1160)), {kRot, kGruen}, {0xffffff}},
    {"monochrome brush in text and background colour", QRect(QPoint(840, -1040), QPoint(960, -1160)),
     {kMagenta, kCyan}, {0xffffff, kSchwarz}},
    {"AlphaBlend with a constant alpha: half blue", QRect(QPoint(830, -1430), QPoint(970, -1480)), {0xff7f7f},
     {0xffffff, kBlau}, 3},
    {"gradient across: red at the left", QRect(QPoint(22, -1650), QPoint(25, -1750)), {kRot}, {kBlau}, 16},
    {"gradient across: blue at the right", QRect(QPoint(175, -1650), QPoint(178, -1750)), {kBlau}, {kRot}, 16},
    {"gradient across: between in the middle", QRect(QPoint(99, -1650), QPoint(101, -1750)), {0x7f007f},
     {kRot, kBlau}, 16},
    {"gradient triangle: red corner", QRect(QPoint(228, -1772), QPoint(232, -1776)), {kRot}, {kGruen, kBlau}, 60},
    {"gradient triangle: green corner", QRect(QPoint(368, -1772), QPoint(372, -1776)), {kGruen}, {kRot, kBlau}, 60},
    {"gradient triangle: blue corner", QRect(QPoint(298, -1632), QPoint(302, -1636)), {kBlau}, {kRot, kGruen}, 60},
    {"escapement: the text runs upwards", QRect(QPoint(435, -1780), QPoint(485, -1690)), {kSchwarz}, {}, 60},
    {"escapement: nothing beside it", QRect(QPoint(500, -1780), QPoint(575, -1700)), {}, {kSchwarz}, 60},
    {"turned world transform: the text runs upwards", QRect(QPoint(635, -1780), QPoint(685, -1690)), {kSchwarz}, {},
     60},
    {"turned world transform: nothing beside it", QRect(QPoint(700, -1780), QPoint(775, -1700)), {}, {kSchwarz}, 60},
    {"underline below the spaces", QRect(QPoint(850, -1670), QPoint(880, -1690)), {kSchwarz}, {}, 60},
    {"strike-out through the spaces", QRect(QPoint(850, -1740), QPoint(880, -1765)), {kSchwarz}, {}, 60},
    {"opaque background behind text", QRect(QPoint(222, -1822), QPoint(278, -1895)), {kGelb, kSchwarz}, {}, 60},
    {"transparent background behind text", QRect(QPoint(222, -1912), QPoint(278, -1985)), {kSchwarz}, {kGelb}, 60},
    {"PolyTextOut: first string", QRect(QPoint(423, -1825), QPoint(460, -1870)), {kSchwarz}, {}, 60},
    {"PolyTextOut: second string", QRect(QPoint(423, -1915), QPoint(460, -1960)), {kSchwarz}, {}, 60},
    {"SmallTextOut with 8-bit characters", QRect(QPoint(513, -1825), QPoint(550, -1870)), {kSchwarz}, {}, 60},
    {"SmallTextOut with 16-bit characters", QRect(QPoint(513, -1915), QPoint(550, -1960)), {kSchwarz}, {}, 60},
};

// The fixture played onto a picture at one pixel per 0.1 mm (one pixel of
// its reference device), through the recording surface as the print job
// does it.
QImage AlleArtenGemalt()
{
    // A 1000 x 2000 target for a picture of 100 x 200 mm, with a painter scale of 1. One logical
    // unit is one image pixel, at row -y.
    const TAufnahmeFlaeche a = Spielen(AlleArten(), QRect(QPoint(0, 0), QPoint(1000, -2000)));
    QImage bild(1000, 2000, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    platform::TMalerFlaeche f(p, 1, 1);
    a.AbspielenAuf(f);
    return bild;
}

// True when every channel lies within the tolerance. A tolerance of 16 around 0x7f007f accepts red
// and blue from 111 to 143.
bool Nahe(QColor a, std::uint32_t colorref, int toleranz)
{
    const QColor b = Qt(colorref);
    return std::abs(a.red() - b.red()) <= toleranz && std::abs(a.green() - b.green()) <= toleranz
           && std::abs(a.blue() - b.blue()) <= toleranz;
}

TEST(Emf, EveryRecordKindPlaysToTheExpectedPicture)
{
    const QImage bild = AlleArtenGemalt();
    const QString artefakte = QStringLiteral(TARVIK_BINARY_DIR "/test-artifacts/emf");
    QDir().mkpath(artefakte);
    // The picture, the raw file and a PDF are written out for a person to look at. They take no
    // part in the checks.
    bild.save(artefakte + QStringLiteral("/alle_arten.png"));
    QFile roh(artefakte + QStringLiteral("/alle_arten.emf"));
    if (roh.open(QIODevice::WriteOnly))
        roh.write(AlleArten());
    // And as a PDF page for the reviewer, one point of the page per 0.1 mm.
    {
        QPdfWriter pdf(artefakte + QStringLiteral("/alle_arten.pdf"));
        pdf.setPageSize(QPageSize(QSizeF(100, 200), QPageSize::Millimeter));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        // 254 dots per inch is 10 per mm, so each dot is 0.1 mm.
        pdf.setResolution(254);
        QPainter p(&pdf);
        platform::TMalerFlaeche f(p, 1, 1);
        Spielen(AlleArten(), QRect(QPoint(0, 0), QPoint(1000, -2000))).AbspielenAuf(f);
    }
    for (const Bildpunkt& b : kBildpunkte) {
        SCOPED_TRACE(b.was);
        // Logical y points up, so the image row is -y.
        const QColor ist = bild.pixelColor(b.logisch.x(), -b.logisch.y());
        EXPECT_EQ(ist.name().toStdString(), Qt(b.farbe).name().toStdString());
    }
    for (const Bildflaeche& f : kBildflaechen) {
        SCOPED_TRACE(f.was);
        // Turning y around swaps top and bottom, and normalized() puts them back in order.
        const QRect pixel = QRect(QPoint(f.logisch.left(), -f.logisch.top()), QPoint(f.logisch.right(), -f.logisch.bottom()))
                                .normalized();
        std::vector<bool> gesehen(f.muss.size());
        int verboten = 0;
        QString erstes;
        for (int y = pixel.top(); y <= pixel.bottom(); ++y)
            for (int x = pixel.left(); x <= pixel.right(); ++x) {
                const QColor ist = bild.pixelColor(x, y);
                for (std::size_t i = 0; i < f.muss.size(); ++i)
                    gesehen[i] = gesehen[i] || Nahe(ist, f.muss[i], f.toleranz);
                for (const std::uint32_t n : f.nicht)
                    if (Nahe(ist, n, f.toleranz) && verboten++ == 0)
                        erstes = QStringLiteral("%1 at %2, %3").arg(ist.name()).arg(x).arg(y);
            }
        EXPECT_EQ(verboten, 0) << "pixels of a colour that must not be there, the first " << erstes.toStdString();
        for (std::size_t i = 0; i < f.muss.size(); ++i)
            EXPECT_TRUE(gesehen[i]) << "no pixel of " << Qt(f.muss[i]).name().toStdString();
    }
}

TEST(Emf, BitmapsOfEveryDepthAndBothRowOrders)
{
    for (const int tiefe : {1, 4, 8, 24, 32})
        for (const bool vonUnten : {true, false}) {
            SCOPED_TRACE(testing::Message() << tiefe << " bits, " << (vonUnten ? "bottom-up" : "top-down"));
            // One bit holds two colours: a checkerboard of red and blue.
            QVector<std::uint32_t> farben = Viertel();
            // One bit holds only two colours. The quadrants where row and column are on the same
            // side get red: top-left and bottom-right.
            if (tiefe == 1)
                for (int i = 0; i < farben.size(); ++i)
                    farben[i] = ((i / 4 < 2) == (i % 4 < 2)) ? kRot : kBlau;
            EmfSchreiber e(QRect(QPoint(0, 0), QPoint(10000, 10000)), QSize(1000, 1000), QSize(100, 100));
            e.Abbildung(2);
            e.StretchDIBits(QRect(0, 0, 1000, -1000), EmfSchreiber::Bitmap(4, 4, farben, tiefe, vonUnten),
                            QRect(0, 0, 4, 4));
            // The 1000 x 1000 target is painted at 0.1, giving a 100 x 100 image with 25 pixels
            // per quadrant.
            const TAufnahmeFlaeche a = Spielen(e.Fertig(), QRect(QPoint(0, 0), QPoint(1000, -1000)));
            QImage bild(100, 100, QImage::Format_RGB32);
            bild.fill(Qt::white);
            {
                QPainter p(&bild);
                platform::TMalerFlaeche f(p, 0.1, 0.1);
                a.AbspielenAuf(f);
            }
            // Indices 0, 3, 12 and 15 are the corner pixels of the four quadrants. They are
            // compared at the centre of each quadrant.
            EXPECT_EQ(bild.pixelColor(25, 25), Qt(farben[0]));
            EXPECT_EQ(bild.pixelColor(75, 25), Qt(farben[3]));
            EXPECT_EQ(bild.pixelColor(25, 75), Qt(farben[12]));
            EXPECT_EQ(bild.pixelColor(75, 75), Qt(farben[15]));
        }
}

// ---- text records: numbers, texts, rectangles, replacements ----

QByteArray DreiTexte()
{
    EmfSchreiber e;
    e.Abbildung(2);
    e.Waehlen(e.Schrift(30, QStringLiteral("Arial"), true));
    e.Text(100, -100, QStringLiteral("Alpha"), 30, QRect(QPoint(1, 2), QPoint(3, 4)));
    // A line between the texts, which is not counted as a text record.
    e.Linie(0, -150, 2000, -150);
    e.Text(100, -200, QStringLiteral("Be"), 30, QRect(QPoint(5, 6), QPoint(7, 8)));
    e.Text(100, -300, QStringLiteral("Gamma"), 30, QRect(QPoint(9, 10), QPoint(11, 12)), false);
    return e.Fertig();
}

TEST(Emf, TextRecordsAreNumberedAndCollectedWithoutACanvas)
{
    const platform::TEmf emf = Lesen(DreiTexte());
    // Only the three text records are counted, not the line.
    EXPECT_EQ(emf.Textdatensaetze(), 3);
    // "alt" is overwritten by the first record's text. The lists are filled by text record number.
    QStringList texte = {QStringLiteral("alt")};
    QVector<QRect> rechtecke;
    // With no canvas nothing is drawn; only texts and rectangles are collected.
    platform::PlayEmfText(nullptr, &emf, kSeite, &texte, nullptr, &rechtecke);
    EXPECT_EQ(texte, QStringList({"Alpha", "Be", "Gamma"}));
    EXPECT_EQ(rechtecke, QVector<QRect>({QRect(QPoint(1, 2), QPoint(3, 4)), QRect(QPoint(5, 6), QPoint(7, 8)),
                                         QRect(QPoint(9, 10), QPoint(11, 12))}));
    // A longer list keeps its entries beyond the records.
    QStringList lang = {"a", "b", "c", "d", "e"};
    platform::PlayEmfText(nullptr, &emf, kSeite, &lang, nullptr, nullptr);
    // Entries past the third record are kept as they were.
    EXPECT_EQ(lang, QStringList({"Alpha", "Be", "Gamma", "d", "e"}));
    // No metafile: nothing happens.
    platform::PlayEmfText(nullptr, nullptr, kSeite, &lang, nullptr, nullptr);
    // With no metafile the list stays as it was.
    EXPECT_EQ(lang.size(), 5);
}

TEST(Emf, ReplacementsAreDrawnInPlaceOfTheStoredTexts)
{
    const QString lang = QStringLiteral("a replacement far longer than the stored text, drawn whole");
    // Record 0 keeps its text (empty entry), 1 is replaced by a longer text
    // (its record had a spacing array for two characters only), 2 has no
    // entry and keeps its text.
    const QStringList ersatz = {QString(), lang};
    // The copy is built from the record's fixed part and the replacement
    // alone; reading the stored text or spacing past their ends would show
    // in the sanitizer builds.
    QStringList texte;
    const platform::TEmf emf = Lesen(DreiTexte());
    TAufnahmeFlaeche a;
    // The state set here must be back after playing, even though the records change the font and
    // the pen.
    a.Font.Hoehe = 99;
    a.Stiftbreite = 3;
    platform::PlayEmfText(&a, &emf, kSeite, &texte, &ersatz, nullptr);
    EXPECT_EQ(a.Texte(), QStringList({"Alpha", lang, "Gamma"}));
    const auto* neu = a.FindeText(lang);
    ASSERT_NE(neu, nullptr);
    // The replacement is drawn at the replaced record's point and in its font.
    EXPECT_EQ(neu->punkte[0], QPoint(100, -200));
    EXPECT_EQ(neu->schrift.Hoehe, 30);
    EXPECT_TRUE(neu->schrift.Fett);
    // The collected texts are the stored ones; the canvas gets its state back.
    EXPECT_EQ(texte, QStringList({"Alpha", "Be", "Gamma"}));
    EXPECT_EQ(a.Font.Hoehe, 99);
    EXPECT_EQ(a.Stiftbreite, 3);
}

// ---- damaged files ----

std::uint32_t Wort(const QByteArray& b, int off)
{
    // A little-endian 32-bit value at the given byte offset.
    return qFromLittleEndian<std::uint32_t>(b.constData() + off);
}
void Setze(QByteArray& b, int off, std::uint32_t v)
{
    qToLittleEndian(v, b.data() + off);
}

// Byte offset of the n-th record after the header.
int Datensatz(const QByteArray& b, int n)
{
    // Records follow the writer's 88-byte header. Each record's 32-bit size at its offset 4 steps
    // on to the next record.
    int pos = 88;
    for (int i = 0; i < n; ++i)
        pos += int(Wort(b, pos + 4));
    return pos;
}

struct Schadensfall {
    const char* name;
    std::function<QByteArray()> bytes;
    const char* meldung;
};

// A valid file: 0 map mode, 1 pen, 2 select, 3 moveto, 4 lineto, 5 text, 6 polyline, 7 end.
QByteArray Gesund()
{
    EmfSchreiber e;
    e.Abbildung(2);
    e.Waehlen(e.Stift(2));
    e.Linie(0, 0, 10, -10);
    e.Text(0, 0, QStringLiteral("Text"), 30);
    e.Linienzug({{0, 0}, {1, -1}});
    return e.Fertig();
}

QByteArray Mit(std::function<void(QByteArray&)> aendern)
{
    QByteArray b = Gesund();
    aendern(b);
    return b;
}

QByteArray Mit(std::function<void(EmfSchreiber&)> schreibe)
{
    EmfSchreiber e;
    schreibe(e);
    return e.Fertig();
}

// Each case damages one part of a sound file and names a fragment of the expected message.
// HeaderSizeBeyondFile, for example, sets the header's size field at offset 4 to 2^30.
const Schadensfall kSchaeden[] = {
    {"Empty", [] { return QByteArray(); }, "too few"},
    {"NotAMetafile", [] { return QByteArray(200, 'x'); }, "no metafile header"},
    {"CutShort", [] { return Gesund().chopped(8); }, "cut short"},
    {"HeaderSizeBeyondFile", [] { return Mit([](QByteArray& b) { Setze(b, 4, 1u << 30); }); }, "header's size"},
    {"EmptyFrame", [] { return Mit([](QByteArray& b) { Setze(b, 32, 0); }); }, "frame is empty"},
    {"NoReferenceDevice", [] { return Mit([](QByteArray& b) { Setze(b, 80, 0); }); }, "reference device"},
    {"DescriptionBeyondHeader",
     [] { return Mit([](QByteArray& b) { Setze(b, 60, 10), Setze(b, 64, 88); }); }, "description"},
    {"RecordSizeZero", [] { return Mit([](QByteArray& b) { Setze(b, Datensatz(b, 1) + 4, 0); }); }, "size 0 is impossible"},
    {"RecordSizeOdd", [] { return Mit([](QByteArray& b) { Setze(b, Datensatz(b, 1) + 4, 30); }); }, "impossible"},
    {"RecordBeyondFile", [] { return Mit([](QByteArray& b) { Setze(b, Datensatz(b, 6) + 4, 4096); }); }, "impossible"},
    {"NoEndRecord",
     [] {
         return Mit([](QByteArray& b) {
             // Chopping 20 bytes removes the end record. Setting the size field at 48 to the new
             // length makes that the only fault.
             b.chop(20);
             Setze(b, 48, std::uint32_t(b.size()));
         });
     },
     "end record is missing"},
    {"RecordCountWrong", [] { return Mit([](QByteArray& b) { Setze(b, 52, Wort(b, 52) + 1); }); }, "counts"},
    {"TextLongerThanItsRecord", [] { return Mit([](QByteArray& b) { Setze(b, Datensatz(b, 5) + 44, 1000); }); }, "the text lies beyond"},
    {"TextCountHuge", [] { return Mit([](QByteArray& b) { Setze(b, Datensatz(b, 5) + 44, 0xffffffffu); }); }, "the text lies beyond"},
    {"TextInsideFixedPart", [] { return Mit([](QByteArray& b) { Setze(b, Datensatz(b, 5) + 48, 8); }); }, "fixed part"},
    {"SpacingBeyondRecord", [] { return Mit([](QByteArray& b) { Setze(b, Datensatz(b, 5) + 72, 92); }); }, "character spacing"},
    {"TextRecordTooShort", [] { return Mit([](EmfSchreiber& e) { e.Datensatz(84, {0, 0, 0, 0, 1, 0, 0, 5, 5, 1}); }); }, "too few"},
    {"PointsBeyondRecord", [] { return Mit([](QByteArray& b) { Setze(b, Datensatz(b, 6) + 24, 0x40000000u); }); }, "the points"},
    {"SelectsAHandleNeverMade", [] { return Mit([](EmfSchreiber& e) { e.Stift(1), e.Waehlen(e.Stift(1)), e.Loeschen(1), e.Waehlen(1); }); }, "holds no object"},
    {"HandleOutsideTheTable", [] { return Mit([](QByteArray& b) { Setze(b, Datensatz(b, 2) + 8, 7); }); }, "outside the table"},
    {"HandleZero", [] { return Mit([](EmfSchreiber& e) { e.Datensatz(38, {0, 0, 1, 0, 0}); }); }, "outside the table"},
    {"UnknownStockObject", [] { return Mit([](EmfSchreiber& e) { e.WaehlenVorrat(42); }); }, "stock object 42"},
    {"RestoreWithoutSave", [] { return Mit([](EmfSchreiber& e) { e.Sichern(), e.Zurueck(-2); }); }, "restores saved state"},
    {"UnknownMapMode", [] { return Mit([](EmfSchreiber& e) { e.Abbildung(99); }); }, "map mode 99"},
    {"SecondHeader", [] { return Mit([](EmfSchreiber& e) { e.Datensatz(1, {0, 0, 0, 0}); }); }, "second header"},
    {"PolyPolylineCountsDisagree",
     [] { return Mit([](EmfSchreiber& e) { e.Datensatz(90, {0, 0, 0, 0, 1, 3, 2, 0, 0, 0}); }); }, "count"},
    {"BezierPointsMakeNoCurves",
     [] { return Mit([](EmfSchreiber& e) { e.Bezier({{0, 0}, {1, 1}, {2, 2}}); }); }, "make no Bezier curves"},
    {"RegionModeUnknown", [] { return Mit([](EmfSchreiber& e) { e.SchnittRegion(9, {QRect(0, 0, 5, 5)}); }); }, "region mode 9"},
    {"RegionOperationWithoutRegion", [] { return Mit([](EmfSchreiber& e) { e.SchnittRegion(1, {}); }); }, "without a region"},
    {"RegionRectanglesBeyondTheRegion",
     [] {
         EmfSchreiber e;
         e.SchnittRegion(5, {QRect(0, 0, 5, 5)});
         QByteArray b = e.Fertig();
         // The region claims 1000 rectangles, far more than the record holds.
         Setze(b, Datensatz(b, 0) + 24, 1000); // nCount
         return b;
     },
     "rectangles lie beyond"},
    {"BitmapHeaderBeyondTheRecord",
     [] {
         EmfSchreiber e;
         e.StretchDIBits(QRect(0, 0, 10, 10), EmfSchreiber::Bitmap(1, 1, {0}, 24), QRect(0, 0, 1, 1));
         QByteArray b = e.Fertig();
         Setze(b, Datensatz(b, 0) + 52, 4096); // cbBmiSrc
         return b;
     },
     "bitmap header lies beyond"},
    {"BitmapPixelsFewerThanItsSize",
     [] {
         EmfSchreiber e;
         e.StretchDIBits(QRect(0, 0, 10, 10), EmfSchreiber::Bitmap(2, 2, {0, 0, 0, 0}, 24), QRect(0, 0, 2, 2));
         QByteArray b = e.Fertig();
         // 3000 rows at the given width need more bytes than the record holds.
         Setze(b, Datensatz(b, 0) + 80 + 8, 3000); // biHeight
         return b;
     },
     "need more than"},
    {"BitmapOfNoWidth",
     [] {
         EmfSchreiber e;
         e.Blt(QRect(0, 0, 10, 10), nullptr);
         e.StretchDIBits(QRect(0, 0, 10, 10), EmfSchreiber::Bitmap(1, 1, {0}, 8), QRect(0, 0, 1, 1));
         QByteArray b = e.Fertig();
         // Record 1 is the bitmap here, because record 0 is the copy without a bitmap.
         Setze(b, Datensatz(b, 1) + 80 + 4, 0); // biWidth
         return b;
     },
     "a bitmap of 0 x 1"},
    {"ColoursBeyondTheBitmapHeader",
     [] {
         EmfSchreiber e;
         e.StretchDIBits(QRect(0, 0, 10, 10), EmfSchreiber::Bitmap(1, 1, {0}, 8), QRect(0, 0, 1, 1));
         QByteArray b = e.Fertig();
         Setze(b, Datensatz(b, 0) + 80 + 32, 200); // biClrUsed
         return b;
     },
     "colours lie beyond"},
    {"DashLengthsBeyondThePen",
     [] {
         EmfSchreiber e;
         e.ErweiterterStift(10, 0, 0x10000 | 7, {5, 5});
         QByteArray b = e.Fertig();
         Setze(b, Datensatz(b, 0) + 48, 100); // NumStyleEntries
         return b;
     },
     "dash lengths lies beyond"},
    {"PatternBrushBitmapBeyondTheRecord",
     [] {
         EmfSchreiber e;
         e.Musterpinsel(EmfSchreiber::Bitmap(2, 2, {0, 0, 0, 0}, 24));
         QByteArray b = e.Fertig();
         Setze(b, Datensatz(b, 0) + 28, 4096); // cbBits
         return b;
     },
     "the bitmap lies beyond"},
    {"PaintedRegionBeyondTheRecord",
     [] {
         EmfSchreiber e;
         e.RegionFuellen(e.Pinsel(0), {QRect(0, 0, 5, 5)});
         QByteArray b = e.Fertig();
         Setze(b, Datensatz(b, 1) + 24, 4096); // RgnDataSize
         return b;
     },
     "the region lies beyond"},
    {"FrameRegionWithAPen",
     [] { return Mit([](EmfSchreiber& e) { e.RegionUmranden(e.Stift(1), {QRect(0, 0, 5, 5)}, 1, 1); }); },
     "holds no brush"},
    {"PolyDrawTypesBeyondTheRecord",
     [] {
         EmfSchreiber e;
         e.Polydraw({{0, 0}, {5, 5}}, {6, 2});
         QByteArray b = e.Fertig();
         Setze(b, Datensatz(b, 0) + 24, 3); // three points need 24 + 3 bytes
         return b;
     },
     "beyond"},
    {"PolyDrawUnknownPointType", [] { return Mit([](EmfSchreiber& e) { e.Polydraw({{0, 0}, {5, 5}}, {6, 8}); }); },
     "unknown type 8"},
    {"PolyDrawCurveWithoutItsPoints",
     [] { return Mit([](EmfSchreiber& e) { e.Polydraw({{0, 0}, {5, 5}, {9, 9}}, {6, 4, 4}); }); },
     "without its three points"},
    {"GradientModeUnknown",
     [] { return Mit([](EmfSchreiber& e) { e.Verlauf({{{0, 0}, 0}, {{5, 5}, 0}}, {0, 1}, 7); }); }, "gradient mode 7"},
    {"GradientNamesACornerItHasNot",
     [] { return Mit([](EmfSchreiber& e) { e.Verlauf({{{0, 0}, 0}, {{5, 5}, 0}}, {0, 2}, 0); }); },
     "names corner 2 of 2"},
    {"GradientPartsBeyondTheRecord",
     [] {
         EmfSchreiber e;
         e.Verlauf({{{0, 0}, 0}, {{5, 5}, 0}}, {0, 1}, 0);
         QByteArray b = e.Fertig();
         Setze(b, Datensatz(b, 0) + 28, 1000); // nTri
         return b;
     },
     "the gradient's parts lies beyond"},
    {"PolyTextOutStringsBeyondTheRecord",
     [] {
         EmfSchreiber e;
         e.Texte({{{0, 0}, QStringLiteral("a")}});
         QByteArray b = e.Fertig();
         Setze(b, Datensatz(b, 0) + 36, 50); // cStrings
         return b;
     },
     "the strings lies beyond"},
    {"PolyTextOutTextInsideItsStrings",
     [] {
         EmfSchreiber e;
         e.Texte({{{0, 0}, QStringLiteral("a")}, {{0, 9}, QStringLiteral("b")}});
         QByteArray b = e.Fertig();
         Setze(b, Datensatz(b, 0) + 40 + 40 + 12, 60); // the second string's text inside the first string's part
         return b;
     },
     "fixed part"},
    {"SmallTextBeyondTheRecord",
     [] {
         EmfSchreiber e;
         e.KleinerText(0, 0, QStringLiteral("abc"), false);
         QByteArray b = e.Fertig();
         Setze(b, Datensatz(b, 0) + 16, 200); // cChars
         return b;
     },
     "the text lies beyond"},
    {"MaskBeyondTheRecord",
     [] {
         EmfSchreiber e;
         const auto b1 = EmfSchreiber::Bitmap(1, 1, {0}, 24), m = EmfSchreiber::Bitmap(1, 1, {0}, 1);
         e.MaskBlt(QRect(0, 0, 1, 1), b1, {}, &m, {}, 0xCCAA0029u);
         QByteArray b = e.Fertig();
         Setze(b, Datensatz(b, 0) + 116, 4096); // cbBmiMask
         return b;
     },
     "bitmap header lies beyond"},
    {"BandOfMoreRowsThanItsBits",
     [] {
         EmfSchreiber e;
         e.BitsZumGeraet({0, 0}, EmfSchreiber::Bitmap(2, 2, {0, 0, 0, 0}, 24), QRect(0, 0, 2, 2), 0, 2);
         QByteArray b = e.Fertig();
         Setze(b, Datensatz(b, 0) + 76 + 8, 100); // biHeight: 100 rows, and the band claims up to 2 ...
         Setze(b, Datensatz(b, 0) + 72, 50);      // ... then 50 of them
         return b;
     },
     "need more than"},
};

class Schaeden : public ::testing::TestWithParam<Schadensfall> {};

// Each damaged file must be refused, with a message that contains the case's fragment.
TEST_P(Schaeden, AreRefusedWithAMessage)
{
    QString fehler;
    const QByteArray bytes = GetParam().bytes();
    EXPECT_FALSE(platform::EmfLesen(bytes, &fehler).has_value());
    EXPECT_TRUE(fehler.contains(QLatin1String(GetParam().meldung))) << fehler.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Faelle, Schaeden, ::testing::ValuesIn(kSchaeden),
                         [](const ::testing::TestParamInfo<Schadensfall>& i) { return std::string(i.param.name); });

TEST(Emf, TheSoundFileOfTheDamageCasesReads)
{
    const platform::TEmf emf = Lesen(Gesund());
    // Nine: one more than the eight records listed at Gesund.
    EXPECT_EQ(emf.Datensaetze(), 9);
    EXPECT_EQ(emf.Textdatensaetze(), 1);
}

TEST(Emf, FilesMissingOrTooLargeAreRefused)
{
    QTemporaryDir dir;
    QString fehler;
    EXPECT_FALSE(platform::EmfLadeDatei(dir.filePath("fehlt.emf"), &fehler));
    EXPECT_TRUE(fehler.contains("cannot be opened")) << fehler.toStdString();

    QFile gross(dir.filePath("gross.emf"));
    ASSERT_TRUE(gross.open(QIODevice::WriteOnly));
    gross.write(Gesund());
    // One byte over the limit. resize pads the file with zeros.
    ASSERT_TRUE(gross.resize(platform::kEmfHoechstgroesse + 1));
    gross.close();
    EXPECT_FALSE(platform::EmfLadeDatei(gross.fileName(), &fehler));
    EXPECT_TRUE(fehler.contains("larger than 16 MiB")) << fehler.toStdString();

    QFile gut(dir.filePath("gut.emf"));
    ASSERT_TRUE(gut.open(QIODevice::WriteOnly));
    gut.write(Gesund());
    gut.close();
    // The same content within the limit loads.
    EXPECT_TRUE(platform::EmfLadeDatei(gut.fileName(), &fehler));
}

// ---- the built templates ----

TEST(Emf, BuiltTemplatesPlayOntoThePage)
{
    const QString artefakte = QStringLiteral(TARVIK_BINARY_DIR "/test-artifacts/emf");
    ASSERT_TRUE(QDir().mkpath(artefakte));
    for (const char* name : {"ISABLATT", "IECBLATT"}) {
        SCOPED_TRACE(name);
        QString fehler;
        // The templates built next to the program.
        const auto emf = platform::EmfLadeDatei(QStringLiteral(TARVIK_BIN_DIR "/vor/%1.emf").arg(name), &fehler);
        ASSERT_TRUE(emf) << fehler.toStdString();
        QStringList texte;
        TAufnahmeFlaeche a;
        platform::PlayEmfText(&a, &*emf, kSeite, &texte, nullptr, nullptr);
        // The texts drawn on the canvas are the same texts, in the same order, as those collected.
        EXPECT_EQ(a.Texte().join('|').toStdString(), texte.join('|').toStdString());
        EXPECT_GT(texte.size(), 40);
        // The title: the key of the language line that names the form.
        EXPECT_EQ(texte[0], QLatin1String(name) == QLatin1String("ISABLATT") ? "{L598}" : "{L597}");
        // Every point of every entry lies on the A4 page.
        for (const auto& eintrag : a.eintraege)
            for (const QPoint& p : eintrag.punkte) {
                EXPECT_GE(p.x(), 0);
                EXPECT_LE(p.x(), 2100);
                EXPECT_LE(p.y(), 0);
                EXPECT_GE(p.y(), -2820);
            }

        // The page as a picture and as a PDF page for the reviewer.
        QImage bild(1050, 1410, QImage::Format_RGB32);
        bild.fill(Qt::white);
        {
            QPainter p(&bild);
            p.setRenderHint(QPainter::Antialiasing);
            // At 0.5 the 2100 x 2820 page fits the 1050 x 1410 image.
            platform::TMalerFlaeche f(p, 0.5, 0.5);
            a.AbspielenAuf(f);
        }
        const QString png = artefakte + QStringLiteral("/%1.png").arg(name);
        ASSERT_TRUE(bild.save(png));
        QPdfWriter pdf(artefakte + QStringLiteral("/%1.pdf").arg(name));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setResolution(254); // one pixel per 0.1 mm
        {
            QPainter p(&pdf);
            platform::TMalerFlaeche f(p, 1, 1);
            // The PDF is played straight onto the painter surface, without a recording in between.
            platform::PlayEmfText(&f, &*emf, kSeite, nullptr, nullptr, nullptr);
        }
        std::printf("template page: %s\n", qPrintable(png));
        // More than 1000 bytes shows that the page holds drawing.
        EXPECT_GT(QFileInfo(artefakte + QStringLiteral("/%1.pdf").arg(name)).size(), 1000);
    }
}

} // namespace
