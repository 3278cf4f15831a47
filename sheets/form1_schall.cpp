// The noise values of a sized case, kept beside the result grids: what the
// position file's noise printout and actuator results hold and the extra
// sheet prints. Until F2 fills them they are only read from and written to
// files, so a position sized here would save and print zeros.
#include "sheets/form1.h"

#include "sheets/posdatei.h"
#include "sheets/widgets.h"

#include "fields/numtext.h"
#include "positions/posformat.h"
#include "valves/rechenzellen.h"

#include <QTableWidget>

#include <string_view>

namespace sheets {

namespace {

// The per-case values W1 to W13 (index W - 1).
enum WWert { W1, W2, W3, W4, W5, W6, W7, W8, W9, W10, W11, W12, W13 };

} // namespace

void TForm1::SchallwerteUebernehmen(int c)
{
    const valves::Rechenzellen& z = Zellen();
    positions::Dateiwerte& d = Dateiwerte(*this);
    const auto i = std::size_t(c - 1);

    auto& s = d.schall[i];
    auto stamm = [&s](std::string_view name, double wert) {
        for (std::size_t k = 0; k < positions::kSchallStamm.size(); ++k)
            if (name == positions::kSchallStamm[k])
                s[k] = wert;
    };
    stamm("fp", z.FallFp[c]);
    stamm("fr", z.FallFR[c]);
    stamm("rev", z.FallReynoldszahl[c]);
    // Uvc of a liquid, the Mach value of a gas method.
    stamm("uvc_mavc", z.Ergebnis104[c]);
    stamm("etaa", z.Ergebnis100[c]);
    stamm("regimet", z.Ergebnis98[c]);
    stamm("peakf", z.Ergebnis99[c]);
    stamm("x", z.FallX[c]);
    // The standards that share a method share the cells: LWi and the
    // A-weighted level at 1 m (the cell the sound level row shows) of the
    // 1989 method and the own one, Lw, LpW at the pipe wall and the level
    // with the radiating-area term of the IEC gas method.
    stamm("slpi89", z.Ergebnis49[c]);
    stamm("slpa1m89", z.FallSchallpegel[c]);
    stamm("sdpadin", z.Ergebnis53[c]);
    stamm("slpidin", z.Ergebnis52[c]);
    stamm("slpa1mdin", z.Ergebnis51[c]);
    stamm("yexp", z.FallExpansionsfaktor[c]);
    for (std::size_t b = 0; b < std::size_t(positions::kBaender); ++b) {
        d.lwi[b][i] = z.ReiheA[c][b];
        d.lwa[b][i] = z.ReiheB[c][b];
    }

    // W values: where a result grid shows the value, the cell it shows.
    auto w = [&d, i](WWert n, double wert) { d.w[std::size_t(n)][i] = wert; };
    const bool fluessig = Zustand == 0;
    w(W1, fluessig ? z.FaktorZy[c] : z.FallXFz[c]); // zy row (xFz at p1 for IEC)
    w(W2, z.FallXFz[c]);                             // xFz at the reference pressure
    w(W3, z.Ergebnis113[c]);                         // Lpi
    w(W4, z.Ergebnis114[c]);                         // internal level, 500 Hz to 8 kHz
    w(W5, z.Ergebnis112[c]);                         // outside level, 500 Hz to 8 kHz
    w(W6, z.FallSchallpegel[c]);                     // the sound level row
    w(W7, z.Ergebnis115[c]);                         // fp,turb
    w(W8, z.Ergebnis116[c]);                         // fp,cav
    w(W9, z.FallSchallpegel[c]);                     // the sound level row
    w(W10, z.SchallTerm1[c]);                        // noise term rows
    w(W11, z.SchallTerm2[c]);
    w(W12, z.Ergebnis50[c]); // LWA, outside the pipe over 500 Hz to 8 kHz
    // A gas case prints its Mach value only where its method computed one.
    w(W13, z.Ergebnis104[c]);

    // The actuator results as their grids show them; an open safety
    // position " -" keeps its value, as a read file does.
    for (int r = 0; r < 5; ++r)
        d.antriebErgebnis[std::size_t(r)] = fields::ParseFloatText(Zelle(ergebnis4grid, 1, r));
    for (int r = 0; r < 4; ++r)
        d.antriebErgebnis[std::size_t(5 + r)] = fields::ParseFloatText(Zelle(ergebnis5grid, 1, r));
    const QString offen = Zelle(ergebnis5grid, 1, 4);
    if (offen != u" -")
        d.antriebErgebnis[9] = fields::ParseFloatText(offen);
}

} // namespace sheets
