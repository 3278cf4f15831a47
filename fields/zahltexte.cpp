#include "fields/zahltexte.h"

#include "fields/felder.h"
#include "fields/numtext.h"
#include "fields/positionmodel.h"
#include "platform/inifile.h"


#include <cmath>
#include <stdexcept>
#include <string>

namespace fields {

namespace {

QString kurzText(double wert)
{
    const int dezimalen = wert < 10 ? 1 : 0;
    DezimalZiffern d = DezimalZiffernVon(wert);
    const int stellen = std::min(2, d.exponent + dezimalen);
    RundeZiffern(d, stellen);
    // Three digits before the point do not fit two significant digits.
    if (!d.digits.empty() && d.exponent > 2)
        return FloatToGeneralText(wert, 2, DecimalSeparator());
    // The digits as a whole number of 10^-dezimalen.
    long long einheiten = 0;
    const int n = d.exponent + dezimalen; // digits of the value at that scale
    for (int k = 0; k < n; ++k) {
        const char c = k < static_cast<int>(d.digits.size()) ? d.digits[std::size_t(k)] : '0';
        einheiten = einheiten * 10 + (c - '0');
    }
    QString ziffern = QString::number(einheiten);
    if (dezimalen > 0) {
        while (ziffern.size() <= dezimalen)
            ziffern.prepend(u'0');
        ziffern.insert(ziffern.size() - dezimalen, DecimalSeparator());
    }
    return wert < 0 ? QStringLiteral("-") + ziffern : ziffern;
}

} // namespace

QString KurzZahlText(double wert)
{
    if (wert == 0)
        return {};
    return kurzText(wert);
}

QString KurzZahlTextPositiv(double wert)
{
    if (wert < 0)
        return {};
    return kurzText(wert);
}

namespace {

constexpr int kFestStellen = 5;

// Fixed-point text with `decimals` decimals and at most five significant
// digits; the general exponent form when more than five digits stand before
// the point.
QString fest(double x, int decimals)
{
    const QChar sep = DecimalSeparator();
    if (!std::isfinite(x)) // a value no calculation should deliver: "INF"/"NAN" as the general form writes it
        return FloatToGeneralText(x, kFestStellen, sep);
    DezimalZiffern d = DezimalZiffernVon(x);
    if (x != 0) {
        if (d.exponent > kFestStellen)
            return FloatToGeneralText(x, kFestStellen, sep);
        RundeZiffern(d, std::min(kFestStellen, d.exponent + decimals));
        if (d.exponent > kFestStellen)
            return FloatToGeneralText(x, kFestStellen, sep);
    } else {
        d.digits.clear();
    }
    const bool null = d.digits.find_first_not_of('0') == std::string::npos;
    auto ziffer = [&](int stelle) -> char { // stelle 0 = first digit of d.digits
        return stelle >= 0 && stelle < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(stelle)]
                                                                          : '0';
    };
    QString out;
    if (x < 0 && !null)
        out += u'-';
    if (null || d.exponent <= 0) {
        out += u'0';
    } else {
        for (int i = 0; i < d.exponent; ++i)
            out += QLatin1Char(ziffer(i));
    }
    if (decimals > 0) {
        out += sep;
        for (int i = 0; i < decimals; ++i)
            out += QLatin1Char(null ? '0' : ziffer(d.exponent + i));
    }
    return out;
}

// Exponent form: one digit, the decimal sign, precision - 1 digits, "E", the
// exponent's sign and at least `exponentDigits` digits.
QString exponentForm(double x, int precision, int exponentDigits)
{
    const QChar sep = DecimalSeparator();
    if (!std::isfinite(x))
        return FloatToGeneralText(x, precision, sep);
    DezimalZiffern d = DezimalZiffernVon(x);
    int e = 0;
    if (x != 0) {
        RundeZiffern(d, precision);
        e = d.exponent - 1;
    } else {
        d.digits.assign(static_cast<std::size_t>(precision), '0');
    }
    QString out;
    if (x < 0)
        out += u'-';
    out += QLatin1Char(d.digits[0]);
    if (precision > 1) {
        out += sep;
        out += QLatin1String(d.digits.data() + 1, precision - 1);
    }
    out += u'E';
    out += e < 0 ? u'-' : u'+';
    out += QString::number(std::abs(e)).rightJustified(exponentDigits, u'0');
    return out;
}

QChar andereZeichen(QChar sep)
{
    return sep == u',' ? QChar(u'.') : QChar(u',');
}

QString ersetzeErstes(QString text, QChar was, QChar womit)
{
    const qsizetype i = text.indexOf(was);
    if (i >= 0)
        text[i] = womit;
    return text;
}

} // namespace

QString FormatiereZweiDezimal(double x)
{
    if (x == 0)
        return QStringLiteral("0");
    const double a = std::fabs(x);
    return fest(x, a < 0.01 ? 5 : 2);
}

QString FormatiereSignifikant(double x)
{
    if (x == 0)
        return QStringLiteral("0");
    if (x >= 100)
        return fest(x, 0);
    if (x >= 10)
        return fest(x, 1);
    if (x >= 1)
        return fest(x, 2);
    if (x >= 0.1)
        return fest(x, 3);
    if (x >= 0.01)
        return fest(x, 4);
    if (x >= 0.001)
        return fest(x, 5);
    return exponentForm(x, 4, 3);
}

QString CompactFloatText(double x)
{
    if (x == 0)
        return QStringLiteral("0");
    if (!(x >= 0.001))
        return exponentForm(x, 4, 3);
    const int decimals = x >= 10 ? 0 : x >= 1 ? 1 : x >= 0.1 ? 2 : x >= 0.01 ? 3 : 4;
    QString text = fest(x, decimals);
    // A value too large for five digits comes back in the exponent form,
    // whose zeros belong to the exponent.
    if (text.contains(u'E') || !(text.contains(u'.') || text.contains(u',')))
        return text;
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.') || text.endsWith(u','))
        text.chop(1);
    return text;
}

QString FormatiereGrob(double x)
{
    if (std::fabs(x) >= 10)
        return fest(x, 0);
    return FloatToGeneralText(x, 2, DecimalSeparator());
}

QString FormatiereSchallpegel(double x)
{
    if (x >= 30)
        return fest(x, 0);
    return QStringLiteral("<30");
}

QString FormatiereSQLZahl(double x)
{
    return FloatToGeneralText(x, 5, u'.');
}

QString GleicheDezimalzeichenAn(const QString& text)
{
    const QChar sep = DecimalSeparator();
    return ersetzeErstes(text, andereZeichen(sep), sep);
}

QString KommaZuPunkt(const QString& text)
{
    return ersetzeErstes(text, u',', u'.');
}

QString MinusZuDezimalzeichen(const QString& text)
{
    return ersetzeErstes(text, u'-', DecimalSeparator());
}

void KvsListName(const TPositionsModell& form, QString& name)
{
    const bool ansi = form.kvs_ui != 0;
    const QString& bauart = form.Ventilbauart;
    if (bauart == u"ROHF" || bauart == u"R7450")
        name = ansi ? QStringLiteral("KVSFANSI") : QStringLiteral("KVSFDIN");
    else if (bauart == u"ROHM" || bauart == u"HLKM")
        name = ansi ? QStringLiteral("KVSMANSI") : QStringLiteral("KVSMDIN");
}

void SicherePositionInTabelle(TPositionsModell& form)
{
    platform::IniFile* zeile = form.Lauf.Zwischenspeicher;
    if (!zeile)
        throw std::logic_error("SicherePositionInTabelle: no scratch table for the position");
    // One row only: emptying the view empties the row.
    zeile->SetText(QString());
    form.SchreibePos35(*zeile, false);
}

void RufeAntBaufC(TPositionsModell& form)
{
    if (form.Ventil)
        form.Ventil->AntBaufC();
}

QString TextVorKlammer(const QString& zelle)
{
    const qsizetype i = zelle.indexOf(QStringLiteral(" ("));
    return i < 0 ? zelle : zelle.left(i);
}

QString TextInKlammern(const QString& zelle)
{
    const qsizetype auf = zelle.indexOf(u'(');
    if (auf < 0)
        return {};
    const qsizetype zu = zelle.indexOf(u')', auf + 1);
    return zu < 0 ? QString() : zelle.mid(auf + 1, zu - auf - 1);
}

QString EntferneAmpersand(const QString& text)
{
    QString ohne;
    ohne.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (++i == text.size())
                break;
        }
        ohne += text[i];
    }
    return ohne;
}

QString MitArgumenten(QString muster, const QStringList& argumente)
{
    qsizetype ab = 0;
    for (const QString& a : argumente) {
        const qsizetype i = muster.indexOf(u"%s", ab);
        if (i < 0)
            break;
        muster.replace(i, 2, a);
        ab = i + a.size();
    }
    return muster;
}

} // namespace fields
