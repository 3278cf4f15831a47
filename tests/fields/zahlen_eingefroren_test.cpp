// Numbers to text and back over a table of awkward values (denormals, -0,
// the largest doubles, many digits, halves that round, every format of the
// number helpers, both decimal signs) give the texts and the bits they gave
// before the helpers were made faster. The table is frozen in
// fixtures/zahlen_eingefroren.txt; a difference writes the new table to the
// build folder (zahlen_eingefroren.neu.txt) to be compared line by line.
#include "fields/numtext.h"
#include "fields/zahltexte.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <bit>
#include <exception>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

QString bits(double x)
{
    return QString::number(std::bit_cast<std::uint64_t>(x), 16).rightJustified(16, u'0');
}

const double kWerte[] = {
    0.0,
    -0.0,
    std::numeric_limits<double>::denorm_min(),
    -std::numeric_limits<double>::denorm_min(),
    2.2250738585072009e-308, // the largest denormal
    std::numeric_limits<double>::min(),
    std::numeric_limits<double>::max(),
    -std::numeric_limits<double>::max(),
    std::numeric_limits<double>::epsilon(),
    1e300,
    -1e-300,
    1e-5,
    9.99999e-5,
    0.0001,
    0.00009999995,
    0.1,
    0.1 + 0.2,
    1.0 / 3.0,
    -2.0 / 3.0,
    0.5,
    2.675,
    1.000135,
    1.23456789,
    9.9999995,
    99.995,
    999999.4,
    999999.5,
    1234567.0,
    123456789.0123456789,
    -1.5e-7,
    1e15,
    1e16,
    1e17,
    123456789012345678.0,
    9007199254740993.0,
    4.35,
    0.045,
    1.15606936416185,
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(),
};

const char* const kTexte[] = {
    "",
    " ",
    "0",
    "-0",
    "+0",
    "1.5",
    "1,5",
    " 1.5 ",
    "\"1.5\"",
    "\"1,5\"",
    "1.",
    ".5",
    ",5",
    "-.5",
    "1e5",
    "1E+05",
    "1E-05",
    "1.23456E+06",
    "1e",
    "1e+",
    "e5",
    "1.5.5",
    "1,5,5",
    "1.5,5",
    "--1",
    "+-1",
    "4.9E-324",
    "2.4703282292062327E-324", // half the smallest denormal
    "2.4703282292062328E-324",
    "1E-400",
    "1.7976931348623157E308",
    "1.7976931348623159E308",
    "1E309",
    "-1E309",
    "0.1000000000000000055511151231257827021181583404541015625",
    "123456789012345678901234567890",
    // Longer than the digits a number of a file has.
    "0.000000000000000000000000000000000000000000000000000000000000000000000012345678901234567890123456789e-250",
    "-1234567890123456789012345678901234567890123456789012345678901234567890.5e+000000000000000000000000000230",
    "1234567890123456789012345678901234567890123456789012345678901234567890e240",
    "9007199254740993",
    "0x10",
    "INF",
    "NAN",
    "1 000",
    "12.5 bar",
    "1a2",
    "\t7\t",
    "<70",
    "1 : 1.5",
};

// A helper's text, or what it threw: some formats refuse the largest
// values, and that stays as it was too.
template <class F>
QString text(F f)
{
    try {
        return f();
    } catch (const std::exception& e) {
        return QStringLiteral("threw ") + QString::fromLatin1(e.what());
    }
}

QStringList tabelle()
{
    QStringList z;
    for (const QChar trenner : {QChar(u'.'), QChar(u',')}) {
        fields::DecimalSeparatorScope scope{trenner};
        const QString t = QString(trenner) + u' ';
        for (const double x : kWerte) {
            const QString v = t + bits(x) + u' ';
            z << v + QStringLiteral("display ") + fields::FloatToDisplayText(x);
            z << v + QStringLiteral("file ") + fields::FloatToFileText(x);
            fields::ZahlPuffer puffer;
            z << v + QStringLiteral("file-view ") + fields::FloatToFileText(x, puffer).toString();
            for (int stellen = 1; stellen <= 18; ++stellen)
                for (int exponent : {0, 2, 3})
                    z << v + QStringLiteral("general %1 %2 ").arg(stellen).arg(exponent)
                             + fields::FloatToGeneralText(x, stellen, trenner, exponent);
            z << v + QStringLiteral("two ") + text([x] { return fields::FormatiereZweiDezimal(x); });
            z << v + QStringLiteral("significant ") + text([x] { return fields::FormatiereSignifikant(x); });
            z << v + QStringLiteral("coarse ") + text([x] { return fields::FormatiereGrob(x); });
            z << v + QStringLiteral("short ") + text([x] { return fields::KurzZahlText(x); });
            z << v + QStringLiteral("short-positive ") + text([x] { return fields::KurzZahlTextPositiv(x); });
            z << v + QStringLiteral("compact ") + text([x] { return fields::CompactFloatText(x); });
            z << v + QStringLiteral("sound ") + text([x] { return fields::FormatiereSchallpegel(x); });
            z << v + QStringLiteral("sql ") + text([x] { return fields::FormatiereSQLZahl(x); });
            // What a file or a cell written so reads back as.
            z << v + QStringLiteral("file-back ") + bits(fields::ParseFloatText(fields::FloatToFileText(x)));
            z << v + QStringLiteral("display-back ") + bits(fields::ParseFloatText(fields::FloatToDisplayText(x)));
        }
        for (const char* text : kTexte) {
            const QString s = QString::fromLatin1(text);
            const QString v = t + u'[' + s + QStringLiteral("] ");
            z << v + QStringLiteral("parse ") + bits(fields::ParseFloatText(s));
            z << v + QStringLiteral("import ") + bits(fields::ParseImportNumber(s));
            for (const QChar zeichen : {QChar(u'.'), QChar(u',')}) {
                double wert = -7.25;
                const bool ok = fields::TextToFloat(s, zeichen, wert);
                z << v + QStringLiteral("strict ") + zeichen + u' ' + (ok ? u'1' : u'0') + u' ' + bits(wert);
            }
        }
    }
    return z;
}

TEST(ZahlenEingefroren, TextsAndBitsAsFrozen)
{
    QFile f(QStringLiteral(TARVIK_SOURCE_DIR "/tests/fields/fixtures/zahlen_eingefroren.txt"));
    const QString eingefroren = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    const QString jetzt = tabelle().join(u'\n') + u'\n';
    if (jetzt != eingefroren) {
        QFile neu(QStringLiteral(TARVIK_BINARY_DIR "/zahlen_eingefroren.neu.txt"));
        if (neu.open(QIODevice::WriteOnly | QIODevice::Truncate))
            neu.write(jetzt.toUtf8());
    }
    ASSERT_GT(jetzt.count(u'\n'), 5000);
    EXPECT_TRUE(jetzt == eingefroren) << "see " TARVIK_BINARY_DIR "/zahlen_eingefroren.neu.txt";
}

} // namespace
