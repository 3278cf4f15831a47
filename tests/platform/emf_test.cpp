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

const QRect kSeite(QPoint(0, 0), QPoint(2100, -2820));

platform::TEmf Lesen(const QByteArray& bytes)
{
    QString fehler;
    std::optional<platform::TEmf> emf = platform::EmfLesen(bytes, &fehler);
    EXPECT_TRUE(emf.has_value()) << fehler.toStdString();
    return emf ? *emf : platform::TEmf{};
}

TAufnahmeFlaeche Spielen(const QByteArray& bytes, const QRect& ziel = kSeite, const QStringList* ersatz = nullptr)
{
    const platform::TEmf emf = Lesen(bytes);
    TAufnahmeFlaeche a;
    platform::PlayEmfText(&a, &emf, ziel, nullptr, ersatz, nullptr);
    return a;
}

// ---- records, one kind per case ----

struct Datensatzfall {
    const char* name;
    std::function<void(EmfSchreiber&)> schreibe;
    std::function<void(const TAufnahmeFlaeche&)> pruefe;
};

const Datensatzfall kDatensatzfaelle[] = {
    {"LineInPensWidthAndColour",
     [](EmfSchreiber& e) {
         e.Abbildung(2);
         e.Waehlen(e.Stift(5, 0x0000ff));
         e.Linie(100, -200, 500, -250);
     },
     [](const TAufnahmeFlaeche& a) {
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
         e.Rechteck(40, -40, 50, -50);
     },
     [](const TAufnahmeFlaeche& a) {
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
         ASSERT_EQ(a.eintraege.size(), 1u);
         EXPECT_EQ(a.eintraege[0].art, Art::Rechteck);
         EXPECT_TRUE(a.eintraege[0].stiftLeer);
         EXPECT_EQ(a.eintraege[0].pinselfarbe, QColor(Qt::green));
     }},
    {"PolylineAndPolygon16",
     [](EmfSchreiber& e) {
         e.Abbildung(2);
         e.Linienzug({{0, 0}, {100, -50}, {200, 0}});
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
         for (int v : {2, 3}) // counts
             roh.append(QByteArray::fromRawData(reinterpret_cast<const char*>(&v), 4));
         for (short v : {0, 0, 10, -10, 20, 0, 30, -30, 40, -40}) {
             char c[2];
             qToLittleEndian(v, c);
             roh.append(c, 2);
         }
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
         e.Sichern();
         e.Waehlen(e.Stift(9));
         e.Abbildung(1);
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
         e.Waehlen(e.Schrift(34, QStringLiteral("Arial"), true, true));
         e.Textfarbe(0x0000ff);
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
         ASSERT_EQ(a.eintraege.size(), 1u);
         EXPECT_EQ(a.eintraege[0].art, Art::Linie);
     }},
};

class Datensaetze : public ::testing::TestWithParam<Datensatzfall> {};

TEST_P(Datensaetze, PlayOntoTheRecording)
{
    EmfSchreiber e;
    GetParam().schreibe(e);
    GetParam().pruefe(Spielen(e.Fertig()));
}

INSTANTIATE_TEST_SUITE_P(Arten, Datensaetze, ::testing::ValuesIn(kDatensatzfaelle),
                         [](const ::testing::TestParamInfo<Datensatzfall>& i) { return std::string(i.param.name); });

TEST(Emf, TextAlignmentMovesTheCellFromTheReferencePoint)
{
    struct Fall {
        std::uint32_t ta;
        int dx;   // in text widths: 0 left, -1 right, -0.5 centre (as halves)
        int dy;   // 0 top, 1 baseline (ascent), 2 bottom (height)
    };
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
        EXPECT_EQ(t.punkte[0].x(), 1000 + f.dx * breite / 2);
        EXPECT_EQ(t.punkte[0].y(), -1000 + hoch[f.dy]);
    }
}

// ---- the picture frame onto the target rectangle ----

TEST(Emf, FrameIsMappedOntoTheTarget)
{
    struct Fall {
        const char* name;
        std::function<void(EmfSchreiber&)> abbildung;
        QPoint von, nach;            // logical
        QPoint zielVon, zielNach;    // 0.1 mm on (0,0)-(2100,-2820)
        int stiftbreite;             // a pen of 1 logical unit
    };
    // A picture of 100 x 100 mm on a device of 10 pixels per mm.
    const QRect rahmen(QPoint(0, 0), QPoint(10000, 10000));
    const Fall faelle[] = {
        {"anisotropic: 1 unit = 1 mm",
         [](EmfSchreiber& e) {
             e.Abbildung(8);
             e.FensterExt(100, 100);
             e.SichtExt(1000, 1000);
         },
         {0, 0}, {100, 100}, {0, 0}, {2100, -2820}, 21},
        {"text mode with origins",
         [](EmfSchreiber& e) {
             e.Abbildung(1);
             e.FensterOrg(100, 100);
             e.SichtOrg(500, 0);
         },
         {100, 100}, {600, 1100}, {1050, 0}, {2100, -2820}, 2},
        {"isotropic keeps the smaller scale",
         [](EmfSchreiber& e) {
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
        EmfSchreiber e(rahmen, QSize(1000, 1000), QSize(100, 100));
        f.abbildung(e);
        e.Waehlen(e.Stift(1));
        e.Linie(f.von.x(), f.von.y(), f.nach.x(), f.nach.y());
        const TAufnahmeFlaeche a = Spielen(e.Fertig());
        ASSERT_EQ(a.eintraege.size(), 1u);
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
    EXPECT_EQ(Lesen(bytes).Rahmen(), QRect(QPoint(0, 0), QPoint(21000, 28200)));

    const TAufnahmeFlaeche ganz = Spielen(bytes);
    ASSERT_EQ(ganz.eintraege.size(), 2u);
    EXPECT_EQ(ganz.eintraege[0].punkte, QVector<QPoint>({{150, -60}, {1950, -2760}}));
    EXPECT_EQ(ganz.eintraege[1].punkte[0], QPoint(210, -100));
    EXPECT_EQ(ganz.eintraege[1].schrift.Hoehe, 30);

    const TAufnahmeFlaeche halb = Spielen(bytes, QRect(QPoint(100, -100), QPoint(1150, -1510)));
    EXPECT_EQ(halb.eintraege[0].punkte, QVector<QPoint>({{175, -130}, {1075, -1480}}));
    EXPECT_EQ(halb.eintraege[1].punkte[0], QPoint(205, -150));
    EXPECT_EQ(halb.eintraege[1].schrift.Hoehe, 15);
}

// ---- text records: numbers, texts, rectangles, replacements ----

QByteArray DreiTexte()
{
    EmfSchreiber e;
    e.Abbildung(2);
    e.Waehlen(e.Schrift(30, QStringLiteral("Arial"), true));
    e.Text(100, -100, QStringLiteral("Alpha"), 30, QRect(QPoint(1, 2), QPoint(3, 4)));
    e.Linie(0, -150, 2000, -150);
    e.Text(100, -200, QStringLiteral("Be"), 30, QRect(QPoint(5, 6), QPoint(7, 8)));
    e.Text(100, -300, QStringLiteral("Gamma"), 30, QRect(QPoint(9, 10), QPoint(11, 12)), false);
    return e.Fertig();
}

TEST(Emf, TextRecordsAreNumberedAndCollectedWithoutACanvas)
{
    const platform::TEmf emf = Lesen(DreiTexte());
    EXPECT_EQ(emf.Textdatensaetze(), 3);
    QStringList texte = {QStringLiteral("alt")};
    QVector<QRect> rechtecke;
    platform::PlayEmfText(nullptr, &emf, kSeite, &texte, nullptr, &rechtecke);
    EXPECT_EQ(texte, QStringList({"Alpha", "Be", "Gamma"}));
    EXPECT_EQ(rechtecke, QVector<QRect>({QRect(QPoint(1, 2), QPoint(3, 4)), QRect(QPoint(5, 6), QPoint(7, 8)),
                                         QRect(QPoint(9, 10), QPoint(11, 12))}));
    // A longer list keeps its entries beyond the records.
    QStringList lang = {"a", "b", "c", "d", "e"};
    platform::PlayEmfText(nullptr, &emf, kSeite, &lang, nullptr, nullptr);
    EXPECT_EQ(lang, QStringList({"Alpha", "Be", "Gamma", "d", "e"}));
    // No metafile: nothing happens.
    platform::PlayEmfText(nullptr, nullptr, kSeite, &lang, nullptr, nullptr);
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
    a.Font.Hoehe = 99;
    a.Stiftbreite = 3;
    platform::PlayEmfText(&a, &emf, kSeite, &texte, &ersatz, nullptr);
    EXPECT_EQ(a.Texte(), QStringList({"Alpha", lang, "Gamma"}));
    const auto* neu = a.FindeText(lang);
    ASSERT_NE(neu, nullptr);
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
    return qFromLittleEndian<std::uint32_t>(b.constData() + off);
}
void Setze(QByteArray& b, int off, std::uint32_t v)
{
    qToLittleEndian(v, b.data() + off);
}

// Byte offset of the n-th record after the header.
int Datensatz(const QByteArray& b, int n)
{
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
};

class Schaeden : public ::testing::TestWithParam<Schadensfall> {};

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
    ASSERT_TRUE(gross.resize(platform::kEmfHoechstgroesse + 1));
    gross.close();
    EXPECT_FALSE(platform::EmfLadeDatei(gross.fileName(), &fehler));
    EXPECT_TRUE(fehler.contains("larger than 16 MiB")) << fehler.toStdString();

    QFile gut(dir.filePath("gut.emf"));
    ASSERT_TRUE(gut.open(QIODevice::WriteOnly));
    gut.write(Gesund());
    gut.close();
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
        const auto emf = platform::EmfLadeDatei(QStringLiteral(TARVIK_BIN_DIR "/vor/%1.emf").arg(name), &fehler);
        ASSERT_TRUE(emf) << fehler.toStdString();
        QStringList texte;
        TAufnahmeFlaeche a;
        platform::PlayEmfText(&a, &*emf, kSeite, &texte, nullptr, nullptr);
        EXPECT_EQ(a.Texte().join('|').toStdString(), texte.join('|').toStdString());
        EXPECT_GT(texte.size(), 40);
        // The title: the key of the language line that names the form.
        EXPECT_EQ(texte[0], QLatin1String(name) == QLatin1String("ISABLATT") ? "{L598}" : "{L597}");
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
            platform::PlayEmfText(&f, &*emf, kSeite, nullptr, nullptr, nullptr);
        }
        std::printf("template page: %s\n", qPrintable(png));
        EXPECT_GT(QFileInfo(artefakte + QStringLiteral("/%1.pdf").arg(name)).size(), 1000);
    }
}

} // namespace
