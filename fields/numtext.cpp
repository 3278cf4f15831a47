#include "fields/numtext.h"

#include "platform/dialogs.h"

#include <QStringList>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <string>

namespace fields {

QString MeldungFalscheZahl = QStringLiteral("Invalid number");

namespace {

// Atomic so that a worker thread reading numbers sees a whole value.
std::atomic<char16_t>& separatorSlot()
{
    static std::atomic<char16_t> separator{u'.'};
    return separator;
}

QChar otherSeparator(QChar separator)
{
    return separator == u',' ? QChar(u'.') : QChar(u',');
}

struct Scan {
    bool ok = false;
    qsizetype stop = 0; // where the reading stopped (text size: at the end)
    double value = 0;
};

// Reads a decimal number: leading blanks, optional sign, digits with at most
// one `separator`, optional exponent. With `trailingBlanks` blanks may
// follow; anything else after the number stops the reading there.
Scan scanNumber(QStringView text, QChar separator, bool trailingBlanks)
{
    Scan r;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i] == u' ')
        ++i;
    std::string buf;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            buf += '-';
        ++i;
    }
    auto isDigit = [&](qsizetype k) { return k < n && text[k] >= u'0' && text[k] <= u'9'; };
    int intDigits = 0;        // significant digits before the point
    long leadingFracZeros = 0; // zeros after the point before the first non-zero digit
    bool anyDigit = false;
    bool nonZeroSeen = false;
    for (; isDigit(i); ++i) {
        anyDigit = true;
        const char c = static_cast<char>(text[i].unicode());
        if (c != '0' || nonZeroSeen) {
            nonZeroSeen = true;
            ++intDigits;
        }
        buf += c;
    }
    if (i < n && text[i] == separator) {
        buf += '.';
        ++i;
        for (; isDigit(i); ++i) {
            anyDigit = true;
            const char c = static_cast<char>(text[i].unicode());
            if (c != '0')
                nonZeroSeen = true;
            else if (!nonZeroSeen)
                ++leadingFracZeros;
            buf += c;
        }
    }
    if (!anyDigit) {
        r.stop = i;
        return r;
    }
    long exponent = 0;
    if (i < n && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        bool negative = false;
        std::string exp = "e";
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            negative = text[i] == u'-';
            if (negative)
                exp += '-';
            ++i;
        }
        if (!isDigit(i)) {
            r.stop = i;
            return r;
        }
        for (; isDigit(i); ++i) {
            exp += static_cast<char>(text[i].unicode());
            if (exponent < 100000)
                exponent = exponent * 10 + (text[i].unicode() - u'0');
        }
        if (negative)
            exponent = -exponent;
        buf += exp;
    }
    const qsizetype end = i;
    if (trailingBlanks) {
        while (i < n && text[i] == u' ')
            ++i;
    }
    if (i < n) {
        r.stop = i;
        return r;
    }
    double value = 0;
    const auto res = std::from_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Too small for a double reads as 0; too large is unreadable.
        const long magnitude = (intDigits > 0 ? intDigits : -leadingFracZeros) + exponent;
        if (magnitude > 0) {
            r.stop = end - 1;
            return r;
        }
        value = buf[0] == '-' ? -0.0 : 0.0;
    } else if (res.ec != std::errc() || res.ptr != buf.data() + buf.size()) {
        r.stop = end;
        return r;
    }
    r.ok = true;
    r.stop = n;
    r.value = value;
    return r;
}

} // namespace

QChar DecimalSeparator()
{
    return QChar(separatorSlot().load());
}

void SetDecimalSeparator(QChar separator)
{
    separatorSlot().store(separator.unicode());
}

DecimalSeparatorScope::DecimalSeparatorScope(QChar separator)
    : saved_(DecimalSeparator())
{
    SetDecimalSeparator(separator);
}

DecimalSeparatorScope::~DecimalSeparatorScope()
{
    SetDecimalSeparator(saved_);
}

DezimalZiffern DezimalZiffernVon(double x)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 17);
    const std::string sci(buf, res.ptr); // d.ddddddddddddddddde[+-]xx
    const std::size_t e = sci.find('e');
    DezimalZiffern d;
    d.digits = sci.substr(0, 1) + sci.substr(2, e - 2);
    d.exponent = std::stoi(sci.substr(e + 1)) + 1;
    return d;
}

void RundeZiffern(DezimalZiffern& d, int n)
{
    if (n < 0) {
        d.digits.clear();
        return;
    }
    const bool auf = n < static_cast<int>(d.digits.size()) && d.digits[static_cast<std::size_t>(n)] >= '5';
    d.digits.resize(static_cast<std::size_t>(n));
    if (!auf)
        return;
    int k = n - 1;
    while (k >= 0 && d.digits[static_cast<std::size_t>(k)] == '9')
        d.digits[static_cast<std::size_t>(k--)] = '0';
    if (k < 0) {
        d.digits.insert(d.digits.begin(), '1');
        if (n > 0)
            d.digits.pop_back();
        ++d.exponent;
    } else {
        ++d.digits[static_cast<std::size_t>(k)];
    }
}

QString FloatToGeneralText(double value, int precision, QChar separator, int minExponentDigits)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0)
        return QStringLiteral("0");
    precision = std::clamp(precision, 1, 18);

    // The value's 18 significant decimal digits, then rounded half away from
    // zero to the precision asked for.
    DezimalZiffern d = DezimalZiffernVon(value);
    RundeZiffern(d, precision);
    std::string& digits = d.digits;
    const int exponent = d.exponent; // value = 0.digits * 10^exponent
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    QString out;
    if (value < 0)
        out += u'-';
    const int nDigits = static_cast<int>(digits.size());
    if (exponent > precision || exponent < -3) {
        out += QLatin1Char(digits[0]);
        if (nDigits > 1) {
            out += separator;
            out += QLatin1String(digits.data() + 1, nDigits - 1);
        }
        const int e = exponent - 1;
        out += u'E';
        if (e < 0)
            out += u'-';
        out += QString::number(std::abs(e)).rightJustified(minExponentDigits, u'0');
    } else if (exponent <= 0) {
        out += u'0';
        out += separator;
        out += QString(-exponent, u'0');
        out += QLatin1String(digits.data(), nDigits);
    } else {
        out += QLatin1String(digits.data(), std::min(nDigits, exponent));
        if (nDigits > exponent) {
            out += separator;
            out += QLatin1String(digits.data() + exponent, nDigits - exponent);
        } else {
            out += QString(exponent - nDigits, u'0');
        }
    }
    return out;
}

QString FloatToDisplayText(double value)
{
    return FloatToGeneralText(value, 6, DecimalSeparator());
}

QString FloatToFileText(double value)
{
    QString text = FloatToGeneralText(value, 6, DecimalSeparator(), 2);
    const qsizetype e = text.indexOf(u'E');
    if (e >= 0 && e + 1 < text.size() && text[e + 1] != u'-')
        text.insert(e + 1, u'+');
    return text;
}

bool TextToFloat(QStringView text, QChar separator, double& value)
{
    const Scan s = scanNumber(text, separator, true);
    if (s.ok)
        value = s.value;
    return s.ok;
}

double ParseFloatText(const QString& text)
{
    if (text.isEmpty())
        return 0;
    const QChar separator = DecimalSeparator();
    double value = 0;
    if (TextToFloat(text, separator, value))
        return value;
    QString copy = text;
    const qsizetype other = copy.indexOf(otherSeparator(separator));
    if (other >= 0) {
        copy[other] = separator;
        if (TextToFloat(copy, separator, value))
            return value;
    }
    // A quoted number: without its opening quote and, where there is one,
    // its closing quote.
    const qsizetype quote = copy.indexOf(u'"');
    if (quote >= 0)
        copy.remove(quote, 1);
    copy = copy.trimmed();
    if (quote >= 0 && copy.endsWith(u'"')) {
        copy.chop(1);
        copy = copy.trimmed();
    }
    if (TextToFloat(copy, separator, value))
        return value;
    return 0;
}

double ParseImportNumber(const QString& text)
{
    if (text.isEmpty())
        return 0;
    QString s = text;
    const qsizetype comma = s.indexOf(u',');
    if (comma >= 0)
        s[comma] = u'.';
    while (!s.isEmpty()) {
        const Scan r = scanNumber(s, u'.', false);
        if (r.ok)
            return r.value;
        // A reading that ran off the end (a sign or exponent with no digits)
        // drops the last character, so that the loop always ends.
        s.remove(std::min(r.stop, s.size() - 1), 1);
    }
    return 0;
}

QString HoleTeilString(const QString& text, QChar separator, int n)
{
    if (n < 1)
        return {};
    const QStringList parts = text.split(separator);
    return n <= parts.size() ? parts[n - 1] : QString();
}

void HoleTeilString(const QString& text, QChar separator, int n, QString& part)
{
    part = HoleTeilString(text, separator, n);
}

int PosNtesVorkommen(const QString& text, const QString& sub, int n)
{
    if (n <= 0)
        return 1;
    if (sub.isEmpty())
        return 0;
    qsizetype from = 1;
    qsizetype hit = -1;
    for (int k = 0; k < n; ++k) {
        hit = text.indexOf(sub, from);
        if (hit < 0)
            return 0;
        from = hit + 1;
    }
    return static_cast<int>(hit + 1);
}

} // namespace fields
