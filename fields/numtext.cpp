#include "fields/numtext.h"

#include "platform/dialogs.h"

#include <QStringList>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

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

// The characters handed to from_chars: on the stack for the numbers files
// and cells hold, on the heap for longer ones.
class Zahlzeichen {
public:
    Zahlzeichen() = default;
    Zahlzeichen(const Zahlzeichen&) = delete;
    Zahlzeichen& operator=(const Zahlzeichen&) = delete;
    void operator+=(char c)
    {
        if (lang_.empty() && n_ < kPlatz) {
            z_[n_++] = c;
            return;
        }
        if (lang_.empty())
            lang_.assign(z_, n_);
        lang_ += c;
        ++n_;
    }
    const char* data() const { return lang_.empty() ? z_ : lang_.data(); }
    std::size_t size() const { return n_; }
    char operator[](std::size_t i) const { return data()[i]; }

private:
    static constexpr std::size_t kPlatz = 64;
    char z_[kPlatz];
    std::size_t n_ = 0;
    std::string lang_;
};

// Reads a decimal number: leading blanks, optional sign, digits with at most
// one `separator`, optional exponent. With `trailingBlanks` blanks may
// follow; anything else after the number stops the reading there.
//
// A number of at most 15 significant digits whose power of ten, the
// exponent less the digits after the point, is at most 22 either way is
// the one rounding of two doubles held exactly, its digits as an integer
// times or over that power, which from_chars rounds alike (the value
// nearest to the decimal number); the others go through from_chars.
Scan scanNumber(QStringView text, QChar separator, bool trailingBlanks)
{
    Scan r;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i] == u' ')
        ++i;
    const qsizetype anfang = i;
    bool negativ = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negativ = text[i] == u'-';
        ++i;
    }
    auto isDigit = [&](qsizetype k) { return k < n && text[k] >= u'0' && text[k] <= u'9'; };
    int intDigits = 0;        // significant digits before the point
    long leadingFracZeros = 0; // zeros after the point before the first non-zero digit
    bool anyDigit = false;
    bool nonZeroSeen = false;
    std::uint64_t ziffern = 0; // the significant digits as an integer
    int signifikant = 0;       // how many
    int nachkomma = 0;         // digits after the point
    const auto ziffer = [&](char16_t c) {
        if (c != u'0' || signifikant > 0) {
            if (++signifikant <= 15)
                ziffern = ziffern * 10 + (c - u'0');
        }
    };
    for (; isDigit(i); ++i) {
        anyDigit = true;
        const char16_t c = text[i].unicode();
        if (c != u'0' || nonZeroSeen) {
            nonZeroSeen = true;
            ++intDigits;
        }
        ziffer(c);
    }
    qsizetype punkt = -1, e = -1; // where the decimal sign and the exponent's letter stand
    if (i < n && text[i] == separator) {
        punkt = i++;
        for (; isDigit(i); ++i) {
            anyDigit = true;
            const char16_t c = text[i].unicode();
            if (c != u'0')
                nonZeroSeen = true;
            else if (!nonZeroSeen)
                ++leadingFracZeros;
            ziffer(c);
            ++nachkomma;
        }
    }
    if (!anyDigit) {
        r.stop = i;
        return r;
    }
    long exponent = 0;
    if (i < n && (text[i] == u'E' || text[i] == u'e')) {
        e = i++;
        bool negative = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            negative = text[i] == u'-';
            ++i;
        }
        // Without digits of its own the exponent ends the reading.
        if (!isDigit(i)) {
            r.stop = i;
            return r;
        }
        for (; isDigit(i); ++i) {
            if (exponent < 100000)
                exponent = exponent * 10 + (text[i].unicode() - u'0');
        }
        if (negative)
            exponent = -exponent;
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
    static constexpr double kZehner[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const long zehner = exponent - nachkomma;
    if (signifikant <= 15 && zehner >= -22 && zehner <= 22) {
        double value = double(ziffern);
        value = zehner < 0 ? value / kZehner[-zehner] : value * kZehner[zehner];
        r.ok = true;
        r.stop = n;
        r.value = negativ ? -value : value;
        return r;
    }
    // The number as from_chars reads it: the decimal sign a point, the
    // exponent's 'e' small, no '+'.
    Zahlzeichen buf;
    for (qsizetype k = anfang; k < end; ++k) {
        const char16_t c = text[k].unicode();
        if (k == punkt)
            buf += '.';
        else if (k == e)
            buf += 'e';
        else if (c != u'+')
            buf += static_cast<char>(c);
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
        value = negativ ? -0.0 : 0.0;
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

namespace {

// The 18 significant decimal digits of a finite |x| on the stack, as
// DezimalZiffern holds them: the number formats run for every value a file
// stores, and strings of their own for the digits would cost more than the
// formatting.
struct Ziffern {
    char z[18];
    int n = 18;
    int exponent = 0; // |x| = 0.z * 10^exponent
};

Ziffern zifferVon(double x)
{
    // d.ddddddddddddddddde[+-]xx: one digit, the point, seventeen digits.
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 17);
    Ziffern d;
    d.z[0] = buf[0];
    std::copy(buf + 2, buf + 19, d.z + 1);
    int e = 0;
    for (const char* p = buf + 21; p < res.ptr; ++p)
        e = e * 10 + (*p - '0');
    d.exponent = (buf[20] == '-' ? -e : e) + 1;
    return d;
}

// RundeZiffern on the stack form, for 0 <= n <= 18.
void runde(Ziffern& d, int n);

// The same for a value that is a number m of at most n <= 6 digits over a
// power of ten 10^j, j <= 9, to within a ten-millionth of a unit of its
// last digit (most values a file stores: "1.5", "998.2", "0"): the digits
// of m. |x| then lies within 1.1e-7 units of m / 10^j and its 18 digits
// within 5e-12 units more, far from the halfway points of n digits, half a
// unit of the n-th digit of m away or more: they round to m. False where
// it is none.
bool kleineZiffern(double x, int n, Ziffern& d)
{
    static constexpr double kZehner[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    if (n > 6)
        return false;
    const double betrag = std::fabs(x);
    const double grenze = kZehner[n];
    for (int j = 0; j < int(std::size(kZehner)); ++j) {
        const double y = betrag * kZehner[j];
        if (y >= grenze)
            return false;
        // The nearest integer (y below a million: the truncation is
        // exact, no call of the library's rounding).
        const double m = double(static_cast<std::int64_t>(y + 0.5));
        if (m < 1 || std::fabs(y - m) > 1e-7)
            continue;
        // m's digits, last first, without the zeros at its end.
        char rueckwaerts[8];
        int k = 0;
        auto rest = static_cast<unsigned>(m);
        int nullen = 0;
        while (rest % 10 == 0) {
            rest /= 10;
            ++nullen;
        }
        while (rest != 0) {
            rueckwaerts[k++] = char('0' + rest % 10);
            rest /= 10;
        }
        for (int i = 0; i < k; ++i)
            d.z[i] = rueckwaerts[k - 1 - i];
        d.n = k;
        d.exponent = k + nullen - j;
        return true;
    }
    return false;
}

// The same rounding as zifferVon and runde(d, n) give, from the shortest
// digits that read back as x (std::to_chars without a precision, several
// times faster than seventeen digits exactly); false where the two could
// differ, and the long way must be taken. x finite and not 0.
//
// Let S be those k digits, R the 18 digits of x. A number S that reads back
// as x lies within half a unit of x's last binary place of it, less than
// 1.2e-16 of a normal x; R lies within 5e-18 of x. A number the first n digits hold
// (k <= n) is the rounding of anything nearer to it than half a unit of its
// n-th digit, 5e-15 of it or more while n <= 14: R rounds to S. The
// roundings of S and R to n digits can only differ when a point halfway
// between two n-digit numbers (n + 1 digits, the last a 5) lies between S
// and R or on one of them. Not on S when k >= n + 2; not between x and S
// nor on R (R within 5e-18 of x), since that point would then read back as
// x too and have fewer digits than S, which is the shortest.
bool kurzeZiffern(double x, int n, Ziffern& d)
{
    // A denormal's last binary place is no small part of it.
    if (n > 14 || std::fabs(x) < std::numeric_limits<double>::min())
        return false;
    // d[.ddd]e[+-]dd(d): one digit, the others after the point.
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
    const char* p = buf;
    int k = 0;
    d.z[k++] = *p++;
    if (*p == '.')
        for (++p; *p != 'e'; ++p)
            d.z[k++] = *p;
    if (k > n && k < n + 2)
        return false;
    const bool negativ = p[1] == '-';
    int e = 0;
    for (p += 2; p < res.ptr; ++p)
        e = e * 10 + (*p - '0');
    d.n = k;
    d.exponent = (negativ ? -e : e) + 1;
    if (k > n)
        runde(d, n);
    return true;
}

void runde(Ziffern& d, int n)
{
    const bool auf = n < d.n && d.z[n] >= '5';
    d.n = n;
    if (!auf)
        return;
    int k = n - 1;
    while (k >= 0 && d.z[k] == '9')
        d.z[k--] = '0';
    if (k < 0) {
        // All nines: one unit of the next place, "1" and zeros (n of them
        // in all, at least the one).
        d.z[0] = '1';
        d.n = std::max(n, 1);
        ++d.exponent;
    } else {
        ++d.z[k];
    }
}

// FloatToGeneralText, with a '+' before a positive exponent when
// `plusImExponenten`, written in one piece to where `ziel(laenge)` says
// (room for `laenge` characters); returns the length.
template <class Ziel>
qsizetype allgemeinSchreiben(double value, int precision, QChar separator, int minExponentDigits,
                             bool plusImExponenten, Ziel&& ziel)
{
    const auto wort = [&ziel](std::u16string_view w) {
        std::copy(w.begin(), w.end(), ziel(qsizetype(w.size())));
        return qsizetype(w.size());
    };
    if (std::isnan(value))
        return wort(u"NAN");
    if (std::isinf(value))
        return wort(value < 0 ? u"-INF" : u"INF");
    if (value == 0)
        return wort(u"0");
    precision = std::clamp(precision, 1, 18);

    // The value's 18 significant decimal digits, then rounded half away from
    // zero to the precision asked for.
    Ziffern d;
    if (!kleineZiffern(value, precision, d) && !kurzeZiffern(value, precision, d)) {
        d = zifferVon(value);
        runde(d, precision);
    }
    while (d.n > 1 && d.z[d.n - 1] == '0')
        --d.n;
    const int nDigits = d.n;
    const int exponent = d.exponent; // value = 0.digits * 10^exponent
    const char16_t sep = separator.unicode();

    // The exponent's digits, last first.
    char16_t expZiffern[12];
    int nExp = 0;
    const bool exponentform = exponent > precision || exponent < -3;
    const int e = exponent - 1;
    if (exponentform) {
        unsigned betrag = e < 0 ? 0u - unsigned(e) : unsigned(e);
        do {
            expZiffern[nExp++] = char16_t(u'0' + betrag % 10);
            betrag /= 10;
        } while (betrag != 0);
    }
    const int expNullen = exponentform ? std::max(0, minExponentDigits - nExp) : 0;

    qsizetype laenge = value < 0 ? 1 : 0;
    if (exponentform)
        laenge += 1 + (nDigits > 1 ? nDigits : 0) + 1 + ((e < 0 || plusImExponenten) ? 1 : 0) + expNullen + nExp;
    else if (exponent <= 0)
        laenge += 2 - exponent + nDigits;
    else
        laenge += std::max(nDigits, exponent) + (nDigits > exponent ? 1 : 0);

    char16_t* p = ziel(laenge);
    const auto ziffern = [&p, &d](int von, int bis) {
        for (int i = von; i < bis; ++i)
            *p++ = char16_t(d.z[i]);
    };
    const auto nullen = [&p](int anzahl) {
        for (int i = 0; i < anzahl; ++i)
            *p++ = u'0';
    };
    if (value < 0)
        *p++ = u'-';
    if (exponentform) {
        ziffern(0, 1);
        if (nDigits > 1) {
            *p++ = sep;
            ziffern(1, nDigits);
        }
        *p++ = u'E';
        if (e < 0)
            *p++ = u'-';
        else if (plusImExponenten)
            *p++ = u'+';
        nullen(expNullen);
        while (nExp > 0)
            *p++ = expZiffern[--nExp];
    } else if (exponent <= 0) {
        *p++ = u'0';
        *p++ = sep;
        nullen(-exponent);
        ziffern(0, nDigits);
    } else {
        ziffern(0, std::min(nDigits, exponent));
        if (nDigits > exponent) {
            *p++ = sep;
            ziffern(exponent, nDigits);
        } else {
            nullen(exponent - nDigits);
        }
    }
    return laenge;
}

QString allgemeinText(double value, int precision, QChar separator, int minExponentDigits, bool plusImExponenten)
{
    QString out;
    allgemeinSchreiben(value, precision, separator, minExponentDigits, plusImExponenten, [&out](qsizetype laenge) {
        out = QString(laenge, Qt::Uninitialized);
        return reinterpret_cast<char16_t*>(out.data());
    });
    return out;
}

} // namespace

DezimalZiffern DezimalZiffernVon(double x)
{
    if (std::isfinite(x)) {
        const Ziffern z = zifferVon(x);
        return {std::string(z.z, std::size_t(z.n)), z.exponent};
    }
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
    return allgemeinText(value, precision, separator, minExponentDigits, false);
}

QString FloatToDisplayText(double value)
{
    return FloatToGeneralText(value, 6, DecimalSeparator());
}

QString FloatToFileText(double value)
{
    return allgemeinText(value, 6, DecimalSeparator(), 2, true);
}

QStringView FloatToFileText(double value, ZahlPuffer& puffer)
{
    // Six digits and a two-digit exponent need far less than the buffer.
    const qsizetype n = allgemeinSchreiben(value, 6, DecimalSeparator(), 2, true, [&puffer](qsizetype laenge) {
        Q_ASSERT(laenge <= qsizetype(std::size(puffer.z)));
        return puffer.z;
    });
    return QStringView(puffer.z, n);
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
