#include "valves/druckstufen.h"

#include <array>

namespace valves {

namespace {

constexpr std::array<int, 10> kPNDin{10, 16, 25, 40, 63, 100, 160, 250, 320, 400};
// The PN each ANSI class stands for.
constexpr std::array<int, 8> kPNAnsi{10, 16, 25, 40, 63, 100, 160, 400};
constexpr std::array<int, 8> kKlassenAnsi{125, 150, 250, 300, 600, 900, 1500, 2500};

template <std::size_t N>
int ErsteStufeAb(const std::array<int, N>& pn, int n)
{
    for (std::size_t i = 0; i < N; ++i)
        if (pn[i] >= n)
            return int(i);
    return -1;
}

} // namespace

int StufeZuPN(const QString& pnText, bool ansi)
{
    bool ok = false;
    int n = pnText.trimmed().toInt(&ok);
    if (!ok)
        n = 401;
    if (n > 400)
        return -1;
    return ansi ? ErsteStufeAb(kPNAnsi, n) : ErsteStufeAb(kPNDin, n);
}

int StufenNennwert(int stufe, bool ansi)
{
    if (stufe < 0)
        return 0;
    if (ansi)
        return stufe < int(kKlassenAnsi.size()) ? kKlassenAnsi[std::size_t(stufe)] : 0;
    return stufe < int(kPNDin.size()) ? kPNDin[std::size_t(stufe)] : 0;
}

} // namespace valves
