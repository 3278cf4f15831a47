#include "fields/zahltexte.h"

#include "fields/felder.h"
#include "fields/numtext.h"
#include "fields/positionmodel.h"

#include <QTableWidget>

#include <gtest/gtest.h>

#include <limits>

using namespace fields;
using namespace Qt::Literals::StringLiterals;

namespace {

struct ZahltexteTest : ::testing::Test {
    void TearDown() override { SetDecimalSeparator(u'.'); }
};

struct Fall {
    double x;
    const char* text;
};

void pruefe(QString (*f)(double), const char* name, std::initializer_list<Fall> faelle)
{
    for (const Fall& c : faelle)
        EXPECT_EQ(f(c.x), QString::fromLatin1(c.text)) << name << "(" << c.x << ")";
}

TEST_F(ZahltexteTest, FormatiereZweiDezimal)
{
    pruefe(FormatiereZweiDezimal, "FormatiereZweiDezimal",
           {{0, "0"},
            {0.005, "0.00500"},
            {-0.005, "-0.00500"},
            {-0.02, "-0.02"},
            {0.01, "0.01"},
            {3.14159, "3.14"},
            {2.375, "2.38"},        // half away from zero
            {1234.567, "1234.60"},  // five significant digits, padded
            {99999.4, "99999.00"},
            {123456.7, "1.2346E5"}, // more than five digits before the point
            {0.0000001, "0.00000"}});
}

TEST_F(ZahltexteTest, FormatiereSignifikant)
{
    pruefe(FormatiereSignifikant, "FormatiereSignifikant",
           {{0, "0"},
            {-1, "-1.000E+000"},
            {-250, "-2.500E+002"},
            {0.0009, "9.000E-004"},
            {0.001, "0.00100"},
            {0.0123, "0.0123"},
            {0.5, "0.500"},
            {1, "1.00"},
            {12.34, "12.3"},
            {99.96, "100.0"},
            {150.6, "151"},
            {2500000, "2.5E6"}});
}

TEST_F(ZahltexteTest, FormatiereGrobUndSchallpegel)
{
    pruefe(FormatiereGrob, "FormatiereGrob",
           {{12.6, "13"}, {-12.6, "-13"}, {10, "10"}, {1.234, "1.2"}, {0.0456, "0.046"}, {-3.45, "-3.5"}});
    pruefe(FormatiereSchallpegel, "FormatiereSchallpegel",
           {{29.9, "<30"}, {30, "30"}, {85.5, "86"}, {-5, "<30"}, {104.49, "104"}});
}

TEST_F(ZahltexteTest, TextsUseTheProgramsDecimalSign)
{
    SetDecimalSeparator(u',');
    EXPECT_EQ(FormatiereZweiDezimal(3.14159), u"3,14"_s);
    EXPECT_EQ(FormatiereSignifikant(0.0009), u"9,000E-004"_s);
    EXPECT_EQ(FormatiereGrob(1.234), u"1,2"_s);
}

TEST_F(ZahltexteTest, FormatiereSQLZahlAlwaysWithPoint)
{
    SetDecimalSeparator(u',');
    EXPECT_EQ(FormatiereSQLZahl(2.5), u"2.5"_s);
    EXPECT_EQ(FormatiereSQLZahl(31.75), u"31.75"_s);
    EXPECT_EQ(FormatiereSQLZahl(1.1560693641618498), u"1.1561"_s);
    EXPECT_EQ(FormatiereSQLZahl(1234567), u"1.2346E6"_s);
    EXPECT_EQ(DecimalSeparator(), QChar(u',')); // the user's sign stays
}

TEST_F(ZahltexteTest, DecimalSignHelpers)
{
    SetDecimalSeparator(u',');
    EXPECT_EQ(GleicheDezimalzeichenAn(u"1.5.2"_s), u"1,5.2"_s);
    EXPECT_EQ(MinusZuDezimalzeichen(u"10-5-2"_s), u"10,5-2"_s);
    SetDecimalSeparator(u'.');
    EXPECT_EQ(GleicheDezimalzeichenAn(u"1,5"_s), u"1.5"_s);
    EXPECT_EQ(GleicheDezimalzeichenAn(u"1.5"_s), u"1.5"_s);
    EXPECT_EQ(KommaZuPunkt(u"1,5,6"_s), u"1.5,6"_s);
    EXPECT_EQ(KommaZuPunkt(u"16"_s), u"16"_s);
}

TEST_F(ZahltexteTest, KvsListName)
{
    struct Case {
        const char* bauart;
        int kvs_ui;
        const char* name;
    };
    const Case cases[] = {
        {"ROHF", 0, "KVSFDIN"},  {"R7450", 1, "KVSFANSI"}, {"ROHM", 0, "KVSMDIN"},
        {"HLKM", 1, "KVSMANSI"}, {"STD", 1, "unchanged"},  {"ZVQ", 0, "unchanged"},
    };
    TPositionsModell pos;
    for (const Case& c : cases) {
        pos.Ventilbauart = QString::fromLatin1(c.bauart);
        pos.kvs_ui = c.kvs_ui;
        QString name = u"unchanged"_s;
        KvsListName(pos, name);
        EXPECT_EQ(name, QString::fromLatin1(c.name)) << c.bauart;
    }
}

struct ZaehlVentil : TVentilBasis {
    using TVentilBasis::TVentilBasis;
    int aufrufe = 0;
    void AntBaufC() override { ++aufrufe; }
};

TEST_F(ZahltexteTest, RufeAntBaufC)
{
    TPositionsModell pos;
    RufeAntBaufC(pos); // no valve: nothing
    auto* ventil = new ZaehlVentil(&pos);
    pos.Ventil.reset(ventil);
    RufeAntBaufC(pos);
    EXPECT_EQ(ventil->aufrufe, 1);
}

TEST(KurzZahlText, TwoSignificantDigits)
{
    DecimalSeparatorScope punkt(u'.');
    struct Fall {
        double wert;
        const char* kurz;
        const char* positiv;
    };
    const Fall faelle[] = {
        {0, "", "0.0"},         {0.3, "0.3", "0.3"},        {3.27, "3.3", "3.3"},     {0.25, "0.3", "0.3"},
        {20, "20", "20"},       {37.6, "38", "38"},         {99.4, "99", "99"},       {150, "1.5E2", "1.5E2"},
        {99.5, "1E2", "1E2"},   {-99.5, "-1E2", ""},        {-3.27, "-3.3", ""},      {-20, "-20.0", ""},
        {9.96, "10.0", "10.0"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(KurzZahlText(f.wert), QLatin1String(f.kurz)) << f.wert;
        EXPECT_EQ(KurzZahlTextPositiv(f.wert), QLatin1String(f.positiv)) << f.wert;
    }
    DecimalSeparatorScope komma(u',');
    EXPECT_EQ(KurzZahlText(3.27), QStringLiteral("3,3"));
}

// The short text of the data-sheet columns: as few decimals as the value
// needs, never the exponent's zeros taken for decimals.
TEST_F(ZahltexteTest, CompactFloatText)
{
    pruefe(CompactFloatText, "CompactFloatText",
           {{0, "0"},
            {0.00099, "9.900E-004"},
            {-2.5, "-2.500E+000"}, // every negative value in the exponent form
            {0.001, "0.001"},
            {0.0012345, "0.0012"},
            {0.25, "0.25"},
            {0.1, "0.1"},
            {1.0, "1"},
            {2.50, "2.5"},
            {9.96, "10"},  // rounds up into the next digit, zeros go
            {12.4, "12"},
            {99.6, "100"},
            {100, "100"}, // the zeros of the whole number stay
            {1234.56, "1235"},
            {12345678, "1.2346E7"},
            {1e10, "1E10"}}); // too large for five digits: the exponent stays whole
    SetDecimalSeparator(u',');
    EXPECT_EQ(CompactFloatText(2.50), u"2,5"_s);
    EXPECT_EQ(CompactFloatText(3.0), u"3"_s);
    EXPECT_EQ(CompactFloatText(0.00099), u"9,900E-004"_s);
}

// The cell and caption helpers: the text before a value in parentheses, and
// a caption without its accelerator marks.
TEST(Zelltexte, TextBeforeParenthesesAndCaptionsWithoutMarks)
{
    const std::pair<const char*, const char*> klammer[] = {
        {"PTFE (3.2)", "PTFE"}, {"PTFE", "PTFE"}, {"PTFE(3.2)", "PTFE(3.2)"}, {"a (1) (2)", "a"}, {"", ""},
    };
    for (const auto& [text, erwartet] : klammer)
        EXPECT_EQ(TextVorKlammer(QString::fromUtf8(text)), QString::fromUtf8(erwartet)) << text;
    const std::pair<const char*, const char*> marken[] = {
        {"&Datei && Ende", "Datei & Ende"}, {"Med&ium&", "Medium"}, {"&&&", "&"}, {"&&&&", "&&"},
        {"ohne", "ohne"},                   {"", ""},
    };
    for (const auto& [text, erwartet] : marken)
        EXPECT_EQ(EntferneAmpersand(QString::fromUtf8(text)), QString::fromUtf8(erwartet)) << text;
}

// A message text's "%s" places take their arguments in order; an argument
// that itself holds "%s" is not filled again, a place without an argument
// stays.
TEST(Zelltexte, ArgumentsFillThePlacesInOrder)
{
    EXPECT_EQ(MitArgumenten(u"%s/DN %s"_s, {u"Schedule 40"_s, u"100"_s}), u"Schedule 40/DN 100"_s);
    EXPECT_EQ(MitArgumenten(u"a %s b %s"_s, {u"%s"_s}), u"a %s b %s"_s);
    EXPECT_EQ(MitArgumenten(u"ohne"_s, {u"x"_s}), u"ohne"_s);
}

} // namespace

// A value that is not finite is shown, not thrown: the formatters run in
// grid refreshes, where an exception would end the program.
TEST_F(ZahltexteTest, NonFiniteValuesAreWrittenNotThrown)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (auto* f : {&FormatiereZweiDezimal, &FormatiereSignifikant, &FormatiereGrob}) {
        EXPECT_EQ(f(inf), "INF");
        EXPECT_EQ(f(nan), "NAN");
    }
    EXPECT_EQ(FormatiereSignifikant(-inf), "-INF");
    EXPECT_EQ(CompactFloatText(inf), "INF");
    EXPECT_EQ(CompactFloatText(nan), "NAN");
    EXPECT_EQ(FormatiereSchallpegel(inf), "INF");
    EXPECT_EQ(FormatiereSchallpegel(nan), "<30"); // by its rule: not at least 30
}
