/*
 * Tests the number-text helpers: formatting doubles as display and file text in the current
 * decimal sign, strict and lenient reading of number text, the token helpers, the decimal-sign
 * scope guard, and reading a line edit's value. The decimal sign is global state, so tests that
 * change it use SeparatorTest, which puts the point back after each test. Two randomized tests use
 * fixed seeds, so a failure repeats on the next run. One checks FloatToGeneralText against
 * DezimalZiffernVon rounded by RundeZiffern, and the other checks TextToFloat against
 * std::from_chars. The edit tests record message boxes through a ScriptedAnswerer instead of
 * showing them.
 */
#include "fields/numtext.h"

#include "platform/dialogs.h"

#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>
#include <limits>

using namespace fields;

namespace {

struct SeparatorTest : ::testing::Test {
    // Runs even when an EXPECT in the test failed, so a comma left set by one test cannot change
    // the results of the next.
    void TearDown() override { SetDecimalSeparator(u'.'); }
};

using FloatToDisplayTextTest = SeparatorTest;
using ParseFloatTextTest = SeparatorTest;
using ParseEditValueTest = SeparatorTest;

TEST_F(FloatToDisplayTextTest, GeneralFormatWithSixDigits)
{
    struct Case {
        double value;
        const char* point;
    };
    // The expected texts use a point; the loop checks the comma form by swapping the sign. 1234567
    // has seven digits, more than the six-digit precision, so it shows as 1.23457E6. 0.0001 still
    // shows plain, but 0.00001 switches to exponent form.
    const Case cases[] = {
        {0, "0"},
        {0.5, "0.5"},
        {-2.5, "-2.5"},
        {100, "100"},
        {123456, "123456"},
        {1234567, "1.23457E6"},
        {1e6, "1E6"},
        {999999.4, "999999"},
        {999999.5, "1E6"}, // rounding carries into a seventh digit
        {1e20, "1E20"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {0.000012345678, "1.23457E-5"},
        {-1e-300, "-1E-300"},
        {0.1 + 0.2, "0.3"},
        {1.000135, "1.00014"}, // half away from zero on the 18-digit decimal form
        {2.675, "2.675"},
        {1.23456789, "1.23457"},
        {std::numeric_limits<double>::infinity(), "INF"},
    };
    for (const Case& c : cases) {
        SetDecimalSeparator(u'.');
        EXPECT_EQ(FloatToDisplayText(c.value), QString::fromLatin1(c.point)) << c.value;
        SetDecimalSeparator(u',');
        EXPECT_EQ(FloatToDisplayText(c.value), QString::fromLatin1(c.point).replace(u'.', u',')) << c.value;
    }
    // An explicit fourth argument of 2 pads the exponent to two digits. A precision of 15 lets all
    // seven digits of 1234567 show without an exponent.
    EXPECT_EQ(FloatToGeneralText(0.00001, 6, u'.', 2), "1E-05");
    EXPECT_EQ(FloatToGeneralText(1234567.0, 15, u'.'), "1234567");
}

TEST_F(FloatToDisplayTextTest, FileFormSignsTheExponentWithTwoDigits)
{
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {1.5, "1.5"}, {0.0001, "0.0001"}, {0.00001, "1E-05"}, {1234567, "1.23457E+06"},
        {1e20, "1E+20"}, {-1e-300, "-1E-300"}, {0, "0"}, {std::numeric_limits<double>::infinity(), "INF"},
    };
    for (const Case& c : cases) {
        SetDecimalSeparator(u'.');
        EXPECT_EQ(FloatToFileText(c.value), QString::fromLatin1(c.text)) << c.value;
        double back = 0;
        // Infinity has no number to read back. The tolerance is relative because file text keeps
        // only six significant digits. For 0 the tolerance is 0, so the read must be exact.
        if (std::isfinite(c.value)) {
            EXPECT_TRUE(TextToFloat(FloatToFileText(c.value), u'.', back));
            EXPECT_NEAR(back, c.value, std::abs(c.value) * 1e-5);
        }
    }
    // File text also follows the user's decimal sign.
    SetDecimalSeparator(u',');
    EXPECT_EQ(FloatToFileText(1234567), "1,23457E+06");
}

// The digits and exponent a general text shows: "-1.23457E-5" is 123457
// and -4 (0.123457 * 10^-4), trailing zeros dropped.
std::pair<std::string, int> gezeigteZiffern(const QString& text)
{
    QString mantisse = text;
    if (mantisse.startsWith(u'-'))
        mantisse.remove(0, 1);
    int exponent = 0;
    // The exponent is split off first, so the point search below sees only the mantissa.
    if (const qsizetype e = mantisse.indexOf(u'E'); e >= 0) {
        exponent = mantisse.mid(e + 1).toInt();
        mantisse.truncate(e);
    }
    const qsizetype punkt = mantisse.indexOf(u'.');
    // Counting the digits before the point turns the text into the 0.ddd form. "1E6" has one digit
    // before the point, so the exponent becomes 7, meaning 0.1 * 10^7.
    exponent += int(punkt < 0 ? mantisse.size() : punkt);
    std::string ziffern = mantisse.remove(u'.').toStdString();
    // Leading zeros move the exponent down. For "0.0001" the exponent is 1 after the point step,
    // the digits are "00001", and four zeros are dropped, leaving "1" with exponent -3.
    const std::size_t erste = ziffern.find_first_not_of('0');
    ziffern.erase(0, erste);
    exponent -= int(erste);
    // With trailing zeros dropped, "1E6" and "1000000" both give "1" and 7.
    ziffern.erase(ziffern.find_last_not_of('0') + 1);
    return {ziffern, exponent};
}

// The general format rounds the value's 18-digit decimal form half away from
// zero, however it gets there: over random doubles, short decimals and the
// values on both sides of the points halfway between two numbers of the
// precision, and denormals, the digits shown are those of DezimalZiffernVon rounded by
// RundeZiffern.
TEST(FloatToGeneralTextTest, DigitsAreTheRoundedEighteenDigitForm)
{
    std::mt19937_64 zufall(46);
    // denormals, whose shortest digits lie far from their 18 digits
    std::vector<double> werte = {std::numeric_limits<double>::denorm_min(), 3 * std::numeric_limits<double>::denorm_min(),
                                 1e-320, 2.2250738585072009e-308, std::numeric_limits<double>::min()};
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns reach every binary exponent. NaN, infinity and zero are skipped.
        const double x = std::bit_cast<double>(zufall());
        if (std::isfinite(x) && x != 0)
            werte.push_back(x);
    }
    for (int i = 0; i < 20000; ++i) {
        // d digits over a power of ten, and the doubles next to it
        const int d = 1 + int(zufall() % 16);
        // m has at most d digits and is scaled by 10^(k - 20 - d), with k from 0 to 39.
        const double m = double(zufall() % std::uint64_t(std::pow(10.0, d)));
        const double x = m * std::pow(10.0, int(zufall() % 40) - 20 - d);
        if (x == 0)
            continue;
        werte.insert(werte.end(), {x, std::nextafter(x, 0.0), std::nextafter(x, 2 * x)});
    }
    for (int i = 0; i < 20000; ++i) {
        // halfway between two numbers of 1 to 14 digits
        const int n = 1 + int(zufall() % 14);
        // Adding 0.5 to an n-digit integer puts the value on a tie for that digit count. Its
        // neighbours below fall on either side of the rounding point.
        const double m = double(zufall() % std::uint64_t(std::pow(10.0, n))) + 0.5;
        const double x = m * std::pow(10.0, int(zufall() % 30) - 15);
        werte.insert(werte.end(), {x, std::nextafter(x, 0.0), std::nextafter(x, 2 * x)});
    }
    for (const double x : werte)
        for (const int genauigkeit : {1, 3, 6, 7, 14, 15, 17}) {
            DezimalZiffern erwartet = DezimalZiffernVon(x);
            RundeZiffern(erwartet, genauigkeit);
            // DezimalZiffern keeps trailing zeros but gezeigteZiffern drops them, so both are cut
            // the same way before comparing.
            erwartet.digits.erase(erwartet.digits.find_last_not_of('0') + 1);
            const QString text = FloatToGeneralText(x, genauigkeit, u'.');
            const auto [ziffern, exponent] = gezeigteZiffern(text);
            // ASSERT stops at the first mismatch, instead of reporting each of the many values
            // that follow it.
            ASSERT_EQ(ziffern, erwartet.digits) << text.toStdString() << " " << genauigkeit;
            ASSERT_EQ(exponent, erwartet.exponent) << text.toStdString() << " " << genauigkeit;
        }
}

// Whatever way a number is read, it is the double nearest to its decimal
// value, as from_chars gives it: random numbers of 1 to 17 digits, a point
// anywhere, exponents around the range a double holds exactly.
TEST(TextToFloatTest, ReadsAsFromChars)
{
    std::mt19937_64 zufall(4646);
    for (int i = 0; i < 100000; ++i) {
        std::string zahl = zufall() % 2 ? "-" : "";
        const int stellen = 1 + int(zufall() % 17);
        // A point goes before digit k only when k equals punkt and k > 0. So punkt values of 0 and
        // stellen give a number with no point.
        const int punkt = int(zufall() % std::uint64_t(stellen + 1));
        for (int k = 0; k < stellen; ++k) {
            if (k == punkt && k > 0)
                zahl += '.';
            zahl += char('0' + zufall() % 10);
        }
        if (zufall() % 2)
            zahl += "e" + std::to_string(int(zufall() % 61) - 30);
        double erwartet = 0;
        std::from_chars(zahl.data(), zahl.data() + zahl.size(), erwartet);
        // Starting at -7 proves the read wrote a value.
        double gelesen = -7;
        ASSERT_TRUE(TextToFloat(QString::fromStdString(zahl), u'.', gelesen)) << zahl;
        // Comparing bits demands the same double exactly, including the sign of a zero from text
        // like "-0".
        ASSERT_EQ(std::bit_cast<std::uint64_t>(gelesen), std::bit_cast<std::uint64_t>(erwartet)) << zahl;
    }
}

TEST(TextToFloatTest, StrictSyntax)
{
    struct Case {
        const char* text;
        QChar separator;
        bool ok;
        double value;
    };
    // Only spaces are trimmed, so a tab fails. A point or an exponent with no digits fails.
    // Underflow reads as 0, while overflow fails. On any failure v keeps -123.
    const Case cases[] = {
        {"1.5", u'.', true, 1.5},    {"1,5", u',', true, 1.5},     {"1.5", u',', false, 0},
        {" -7 ", u'.', true, -7},    {"+.5", u'.', true, 0.5},     {"5.", u'.', true, 5},
        {"1e3", u'.', true, 1000},   {"2E-2", u'.', true, 0.02},   {"1e", u'.', false, 0},
        {".", u'.', false, 0},       {"", u'.', false, 0},         {"1 000", u'.', false, 0},
        {"1.2.3", u'.', false, 0},   {"1e-400", u'.', true, 0},    {"1e400", u'.', false, 0},
        {"12a", u'.', false, 0},     {"\t1", u'.', false, 0},
    };
    for (const Case& c : cases) {
        double v = -123;
        EXPECT_EQ(TextToFloat(QString::fromLatin1(c.text), c.separator, v), c.ok) << c.text;
        EXPECT_DOUBLE_EQ(v, c.ok ? c.value : -123) << c.text;
    }
}

TEST_F(ParseFloatTextTest, EitherSignQuotesAndRubbish)
{
    struct Case {
        const char* text;
        double value;
    };
    // Either sign is accepted whatever the setting. Quotes and spaces around the number are
    // removed. Anything else unreadable gives 0, including text that has both signs.
    const Case cases[] = {
        {"1.5", 1.5},     {"2,5", 2.5},       {"\"2,5\"", 2.5}, {"\"2.5\"", 2.5}, {" \"3\" ", 3},
        {"-1,5", -1.5},   {" 3.5 ", 3.5},     {"1e3", 1000},    {"", 0},          {"abc", 0},
        {"1.2.3", 0},     {"1,234.5", 0},     {"12 bar", 0},
    };
    for (const QChar sep : {QChar(u'.'), QChar(u',')}) {
        SetDecimalSeparator(sep);
        for (const Case& c : cases)
            EXPECT_DOUBLE_EQ(ParseFloatText(QString::fromLatin1(c.text)), c.value) << c.text << " sep " << char(sep.unicode());
    }
    // The caller's text is left as it was.
    SetDecimalSeparator(u',');
    // The text is const, so the test also shows the reading works on a copy and leaves the
    // caller's string as it was.
    const QString text = "1.5";
    EXPECT_DOUBLE_EQ(ParseFloatText(text), 1.5);
    EXPECT_EQ(text, "1.5");
}

TEST(ParseImportNumberTest, DropsWhatStopsTheReading)
{
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"1a2", 12},  {"12.5 bar", 12.5}, {"12,5", 12.5}, {"1,234.5", 1.2345}, {"  7", 7},
        {"", 0},      {"abc", 0},         {"1e", 1},      {"-", 0},            {"2e+", 2},
        {"1e400", 1e40}, {"DN 50", 50},   {"-3,5 %", -3.5},
    };
    // With a comma as the sign, "1,234.5" reads its comma as the decimal sign and drops the point,
    // giving 1.2345. Letters are dropped, so "1a2" gives 12, and a bare sign or a bare exponent
    // mark adds nothing.
    SetDecimalSeparator(u',');
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ParseImportNumber(QString::fromLatin1(c.text)), c.value) << c.text;
    // This test has no fixture, so it resets the sign itself. The EXPECTs above never abort, so
    // this line is always reached.
    SetDecimalSeparator(u'.');
}

TEST(TokenHelpers, HoleTeilString)
{
    // Parts are counted from 1. Part 0, or a part past the end, is empty.
    EXPECT_EQ(HoleTeilString("valve_1\\kvs", u'\\', 1), "valve_1");
    EXPECT_EQ(HoleTeilString("valve_1\\kvs", u'\\', 2), "kvs");
    EXPECT_EQ(HoleTeilString("valve_1\\kvs", u'\\', 3), "");
    EXPECT_EQ(HoleTeilString("kvs", u'\\', 2), "");
    // An empty part between two separators still counts.
    EXPECT_EQ(HoleTeilString("a;;c", u';', 2), "");
    EXPECT_EQ(HoleTeilString("a;;c", u';', 3), "c");
    EXPECT_EQ(HoleTeilString("a;b", u';', 0), "");
    // The out-parameter form overwrites what the string held before.
    QString part = "old";
    HoleTeilString("key;unit", u';', 2, part);
    EXPECT_EQ(part, "unit");
}

TEST(TokenHelpers, PosNtesVorkommen)
{
    struct Case {
        const char* text;
        const char* sub;
        int n;
        int pos;
    };
    const Case cases[] = {
        {",a,b", ",", 1, 3}, // a hit at position 1 does not count
        {",a,b", ",", 2, 0},
        {"a,b,c", ",", 2, 4},
        {"abc", ",", 1, 0},
        {"abc", ",", 0, 1},
        {"aaaa", "aa", 2, 3}, // each search starts one after the last hit
        {"", ",", 1, 0},
        {"a,b", "", 1, 0},
    };
    // Positions are 1-based, and 0 means no hit. An empty text or an empty search string gives 0.
    for (const Case& c : cases)
        EXPECT_EQ(PosNtesVorkommen(c.text, c.sub, c.n), c.pos) << c.text << " / " << c.sub << " / " << c.n;
}

TEST(DecimalSeparatorScopeTest, RestoresOnEveryWayOut)
{
    SetDecimalSeparator(u',');
    try {
        // The guard's destructor runs while the throw unwinds the stack, so the comma is back
        // before the catch.
        DecimalSeparatorScope scope(u'.');
        EXPECT_EQ(DecimalSeparator(), u'.');
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(DecimalSeparator(), u',');
    SetDecimalSeparator(u'.');
}

TEST_F(ParseEditValueTest, ReadsEitherSignAndRewritesTheBox)
{
    // The edit has the form as its parent, so it is deleted along with the form at the end of the
    // test.
    QWidget form;
    auto* edit = new QLineEdit(&form);
    platform::ScriptedAnswerer answerer;
    struct Case {
        QChar separator;
        const char* entry;
        double value;
        const char* shown;
    };
    // The box is rewritten in display form: "12.50" becomes "12.5" and 1234567 becomes 1.23457E6.
    // An empty entry is not an error and gives 0.
    const Case cases[] = {
        {u'.', "1,5", 1.5, "1.5"},   {u',', "1.5", 1.5, "1,5"},     {u'.', "12.50", 12.5, "12.5"},
        {u',', " 2e3 ", 2000, "2000"}, {u'.', "1234567", 1234567, "1.23457E6"}, {u'.', "", 0, ""},
    };
    for (const Case& c : cases) {
        SetDecimalSeparator(c.separator);
        edit->setText(QString::fromLatin1(c.entry));
        double value = -1;
        bool error = true;
        ParseEditValue(edit, value, error, &form);
        EXPECT_FALSE(error) << c.entry;
        EXPECT_DOUBLE_EQ(value, c.value) << c.entry;
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown)) << c.entry;
        // Reading either sign does not change the user's setting.
        EXPECT_EQ(DecimalSeparator(), c.separator);
    }
    EXPECT_EQ(answerer.count(), 0);
}

TEST_F(ParseEditValueTest, UnreadableEntryIsReported)
{
    QWidget form;
    auto* edit = new QLineEdit(&form);
    platform::ScriptedAnswerer answerer;
    const QString bad = "1.2,5 is not a number at all";
    edit->setText(bad);
    double value = 7;
    bool error = false;
    ParseEditValue(edit, value, error, &form);

    EXPECT_TRUE(error);
    EXPECT_DOUBLE_EQ(value, 7);
    EXPECT_EQ(edit->text(), bad);
    // The first 20 characters of the bad entry are selected, and the value and text are left as
    // they were.
    EXPECT_EQ(edit->selectedText(), bad.left(20));
    EXPECT_EQ(DecimalSeparator(), u'.');
    ASSERT_EQ(answerer.count(), 1);
    const platform::MessageRequest& msg = answerer.requests()[0];
    EXPECT_EQ(msg.text, MeldungFalscheZahl);
    EXPECT_EQ(msg.kind, platform::MsgKind::Error);
    EXPECT_EQ(msg.buttons, unsigned(platform::mbOK | platform::mbHelp));
    // The box offers OK and Help and carries this help context.
    EXPECT_EQ(msg.helpContext, 0x332C);

    // Both signs before the last digit: point tried, then comma; both fail.
    edit->setText("1.2,5");
    ParseEditValue(edit, value, error, &form);
    EXPECT_TRUE(error);
    // Each failed read shows one more box.
    EXPECT_EQ(answerer.count(), 2);
}

} // namespace
