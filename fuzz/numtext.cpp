#include "fuzz/ziele.h"

#include "fields/numtext.h"
#include "fields/zahltexte.h"
#include "platform/inifile.h"

#include <cmath>

namespace tarvikfuzz {

namespace {

void formate(double x)
{
    for (int p : {1, 6, 15, 18}) {
        const QString dot = fields::FloatToGeneralText(x, p, u'.');
        const QString comma = fields::FloatToGeneralText(x, p, u',', 3);
        // Fewer digits may round past the largest double; 18 never do.
        if (p == 18 && std::isfinite(x)) {
            double back = 0;
            pruefe(fields::TextToFloat(dot, u'.', back), "a general text reads back");
            pruefe(fields::TextToFloat(comma, u',', back), "a general text with comma reads back");
        }
    }
    (void)fields::FloatToDisplayText(x);
    (void)fields::FormatiereZweiDezimal(x);
    (void)fields::FormatiereSignifikant(x);
    (void)fields::FormatiereGrob(x);
    (void)fields::FormatiereSchallpegel(x);
    (void)fields::FormatiereSQLZahl(x);
    fields::DezimalZiffern d = fields::DezimalZiffernVon(x);
    pruefe(d.digits.size() == 18, "18 digits");
    for (int n : {-1, 0, 5, 17, 18})
        fields::RundeZiffern(d, n);
}

} // namespace

int fuzzNumText(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);
    const fields::DecimalSeparatorScope komma(size % 2 ? u',' : u'.');

    for (QChar sep : {QChar(u'.'), QChar(u',')}) {
        double x = 0;
        if (fields::TextToFloat(text, sep, x))
            formate(x);
    }
    formate(fields::ParseFloatText(text));
    formate(fields::ParseImportNumber(text));
    formate(fields::ParseImportNumber(QString::fromLatin1(bytes)));

    int n = 0;
    if (platform::IniFile::ParseInteger(text, n))
        formate(n);

    (void)fields::GleicheDezimalzeichenAn(text);
    (void)fields::KommaZuPunkt(text);
    (void)fields::MinusZuDezimalzeichen(text);
    const int k = size ? int(data[0]) - 8 : 0;
    (void)fields::HoleTeilString(text, u';', k);
    (void)fields::PosNtesVorkommen(text, text.left(2), k);
    return 0;
}

} // namespace tarvikfuzz
