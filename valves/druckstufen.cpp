/*
 * Converts between the stage indexes of the DIN and ANSI sets and their PN values, nominal values
 * and texts. The DIN set reads kPNDin and the ANSI set reads the field layer's class table;
 * lookups by value scan only within Stufenzahl, and lookups by index give 0 or an empty text
 * outside the set.
 */
#include "valves/druckstufen.h"

#include "fields/felder_db.h"

#include <array>

namespace valves {

namespace {

// A DIN stage's nominal value is its PN, so this one array serves both StufenPN and StufenNennwert
// for DIN.
constexpr std::array<int, kStufenDin> kPNDin{10, 16, 25, 40, 63, 100, 160, 250, 320, 400};
// The ANSI stages are the rated classes, with the PN each stands for.
static_assert(fields::kKlassenstufen.size() == kStufenAnsi);

bool imSatz(int stufe, bool ansi)
{
    return stufe >= 0 && stufe < Stufenzahl(ansi);
}

int pnVon(int stufe, bool ansi)
{
    // Reads without a range check; callers pass an index already inside the set.
    return ansi ? fields::kKlassenstufen[std::size_t(stufe)].pn : kPNDin[std::size_t(stufe)];
}

QString ohneBlanks(const QString& text)
{
    QString s = text.toUpper();
    s.remove(u' ');
    return s;
}

} // namespace

int StufeZuPN(const QString& pnText, bool ansi)
{
    bool ok = false;
    // Only a bare integer parses: "PN 16" fails toInt and gives -1, while " 40 " trims to 40 and
    // is DIN stage 3.
    const int n = pnText.trimmed().toInt(&ok);
    if (!ok)
        return -1;
    for (int i = 0; i < Stufenzahl(ansi); ++i)
        if (pnVon(i, ansi) == n)
            return i;
    return -1;
}

int StufeAbPN(int pn, bool ansi)
{
    // Example, DIN: pn 30 passes 10, 16 and 25 and stops at 40, stage 3; pn 500 gives -1.
    for (int i = 0; i < Stufenzahl(ansi); ++i)
        if (pnVon(i, ansi) >= pn)
            return i;
    return -1;
}

int StufeAusText(const QString& text, bool ansi)
{
    const QString t = ohneBlanks(text);
    if (t.isEmpty())
        return -1;
    for (int i = 0; i < Stufenzahl(ansi); ++i)
        if (t == QString::number(StufenNennwert(i, ansi)) || t == ohneBlanks(StufenText(i, ansi)))
            return i;
    return -1;
}

int StufenPN(int stufe, bool ansi)
{
    return imSatz(stufe, ansi) ? pnVon(stufe, ansi) : 0;
}

int StufenNennwert(int stufe, bool ansi)
{
    if (!imSatz(stufe, ansi))
        return 0;
    return ansi ? fields::kKlassenstufen[std::size_t(stufe)].klasse : kPNDin[std::size_t(stufe)];
}

QString StufenText(int stufe, bool ansi)
{
    if (!imSatz(stufe, ansi))
        return {};
    return (ansi ? QStringLiteral("Class ") : QStringLiteral("PN ")) + QString::number(StufenNennwert(stufe, ansi));
}

} // namespace valves
