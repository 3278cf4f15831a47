#pragma once
// Numbers between text and value, and two helpers that cut keys
// ("section\ident", "key;unit key") into their parts.
//
// The decimal sign is the program's own setting (DecimalSeparator), never
// the C library's locale. Numbers are written in the general format: the
// shorter of fixed and exponent form, trailing zeros removed.

#include <QString>

#include <string>

class QLineEdit;
class QWidget;

namespace fields {

// The decimal sign in force ('.' until the user's choice is applied).
QChar DecimalSeparator();
void SetDecimalSeparator(QChar separator);

// Sets the decimal sign for the lifetime of the object and restores the
// previous one on every way out.
class DecimalSeparatorScope {
public:
    explicit DecimalSeparatorScope(QChar separator);
    ~DecimalSeparatorScope();
    DecimalSeparatorScope(const DecimalSeparatorScope&) = delete;
    DecimalSeparatorScope& operator=(const DecimalSeparatorScope&) = delete;

private:
    QChar saved_;
};

// The message shown for an unreadable entry; the language loader replaces
// it with the language's text.
extern QString MeldungFalscheZahl;
inline constexpr int kHelpFalscheZahl = 0x332C;

// |x| as its 18 significant decimal digits: |x| = 0.digits * 10^exponent
// (x = 0 gives digits of zeros). The number formats round on this form.
struct DezimalZiffern {
    std::string digits;
    int exponent = 0;
};
DezimalZiffern DezimalZiffernVon(double x);

// Keeps the first n digits, rounding half away from zero; n may be 0 (the
// value rounds to one unit of the next higher place or to nothing) or
// negative (nothing left).
void RundeZiffern(DezimalZiffern& d, int n);

// General format with `precision` significant digits (1 to 18): fixed
// notation while the value has at most `precision` digits before the point
// and is at least 0.0001 in magnitude, exponent notation otherwise
// ("1.23457E6", "1E-5": the exponent with at least `minExponentDigits`
// digits and a sign only when negative). Decimal rounding half away from
// zero on the value's 18-digit decimal form. 0 gives "0"; NAN, INF, -INF.
QString FloatToGeneralText(double value, int precision, QChar separator, int minExponentDigits = 0);

// General format, 6 significant digits, the current decimal sign.
QString FloatToDisplayText(double value);

// The number form of position files: as FloatToDisplayText, but the
// exponent always signed and of at least two digits ("1E-05",
// "1.23456E+06"), as the files of the Windows program have it.
QString FloatToFileText(double value);
// The same written into `puffer`, no string of its own, for writers that
// store many numbers; the view is valid while `puffer` lives unchanged.
struct ZahlPuffer {
    char16_t z[32];
};
QStringView FloatToFileText(double value, ZahlPuffer& puffer);

// Strict conversion with the given decimal sign: blanks around the number,
// an optional sign, digits with at most one decimal sign, an optional
// exponent ("E" or "e", optional sign, digits). No thousands separators.
// False (value untouched) for anything else and for numbers beyond the
// range of a double; numbers too small for a double read as 0.
bool TextToFloat(QStringView text, QChar separator, double& value);

// Tolerant reading: the current decimal sign, then the other one, then
// without the surrounding double quotes; 0 when empty or unreadable.
double ParseFloatText(const QString& text);

// Reads the number of an edit box with either decimal sign and rewrites the
// box in display form. An empty box gives 0. An unreadable entry leaves
// `value` as it was, brings `form` to the front, shows MeldungFalscheZahl,
// sets `error`, and puts the focus on the edit with its first 20 characters
// selected.
void ParseEditValue(QLineEdit* edit, double& value, bool& error, QWidget* form);

// Numbers of imported tables: "," is taken as the decimal point and every
// character that stops the reading is dropped ("12.5 bar" gives 12.5, "1a2"
// gives 12); 0 when nothing readable is left.
double ParseImportNumber(const QString& text);

// Field n (counted from 1) of `text` cut at `separator`; empty when the text
// has fewer fields.
QString HoleTeilString(const QString& text, QChar separator, int n);
void HoleTeilString(const QString& text, QChar separator, int n, QString& part);

// 1-based position of the n-th occurrence of `sub` in `text`, searching from
// the second character on (a hit at position 1 never counts) and each
// further search one character after the previous hit; 0 when there are
// fewer hits, 1 for n <= 0.
int PosNtesVorkommen(const QString& text, const QString& sub, int n);

} // namespace fields
