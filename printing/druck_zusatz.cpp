// The extra sheet: the noise results of every operating case by the
// position's calculation standard, the octave spectra and the A-weighting
// table. The values are the ones the position keeps beside its result
// grids (filled by F2 or read from the file).
#include "printing/druck.h"

#include "fields/einheiten.h"
#include "fields/textgruppen.h"
#include "fields/zahltexte.h"
#include "platform/druckflaeche.h"
#include "positions/gitter.h"
#include "positions/position.h"
#include "positions/posformat.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>

namespace printing {

using fields::Text;
using fields::Texte;

namespace {

using namespace Qt::Literals::StringLiterals;

QString E(int n)
{
    return Text(Texte().BlattDruck, n);
}
QString Zeile(int n)
{
    return Text(Texte().Sprache, n);
}

int SchallIndex(std::string_view stamm)
{
    for (std::size_t k = 0; k < positions::kSchallStamm.size(); ++k)
        if (stamm == positions::kSchallStamm[k])
            return int(k);
    return -1;
}

// One sheet being drawn: the running Y, the columns and the cases that
// have results.
class Zusatzblatt {
public:
    Zusatzblatt(const positions::Position& pos, TDruckflaeche& flaeche)
        : pos_(pos), cv_(flaeche), d_(pos.Dateidaten), fluessig_(pos.Zustand == 0),
          gas_(pos.Zustand == 1 || pos.Zustand == 2), din_(pos.Rechenstandard == u"DIN IEC"),
          kordan_(pos.Rechenstandard == u"KORDAN"), vdma89_(pos.Rechenstandard == u"VDMA 89"),
          iecFluessig_(din_ && fluessig_), us_(pos.Einheitensystem != u"SI")
    {
    }

    void Zeichnen();

private:
    // A case's value as text; a null text leaves the cell empty.
    using Wert = std::function<QString(int fall)>;

    void Text(int x, int y, const QString& t)
    {
        if (!t.isEmpty())
            cv_.TextOut(x, -y, t);
    }
    void Fett(bool an) { cv_.Font.Fett = an; }
    void Hoehe(int h) { cv_.Font.Hoehe = h; }
    // A section rule from the column `links` to the right edge.
    void Regel(int links)
    {
        Y += 65;
        cv_.Linie(links, -Y, X0 + 1910, -Y);
        Y -= 5;
    }
    // One row of the case table: label, symbol and unit, then the value
    // of every case with results. `vorschub` is the distance from the row
    // before; a row whose condition does not hold is left out and takes no
    // room.
    struct Reihe {
        QString label, symbol, einheit;
        Wert wert;
        bool wenn = true;
        int vorschub = 40;
        bool fett = false;
    };
    void Reihen(std::initializer_list<Reihe> reihen)
    {
        for (const Reihe& r : reihen) {
            if (!r.wenn)
                continue;
            if (r.fett)
                Fett(true);
            Y += r.vorschub;
            Text(K, Y, r.label);
            Text(M, Y, r.symbol);
            Text(S, Y, r.einheit);
            for (int c = 1; c <= 3; ++c)
                if (vorhanden_[std::size_t(c - 1)])
                    Text(spalte_[std::size_t(c - 1)], Y, r.wert(c));
            if (r.fett)
                Fett(false);
        }
    }
    // The spectrum rows of the bands von..bis (indexes 0 to 9).
    void Spektrum(const std::array<std::array<double, 3>, positions::kBaender>& pegel, int von, int bis)
    {
        for (int b = von; b <= bis; ++b) {
            Y += 40;
            Text(J + 532, Y, E(104 + b));
            Text(S, Y, E(69));
            for (int c = 1; c <= 3; ++c)
                if (vorhanden_[std::size_t(c - 1)])
                    Text(spalte_[std::size_t(c - 1)], Y, fields::FormatiereGrob(pegel[std::size_t(b)][std::size_t(c - 1)]));
        }
    }
    // The heading over the octave spectra (bold, height 38), then height 34.
    void SpektrenKopf()
    {
        Regel(K);
        Y += 40;
        Fett(true);
        Hoehe(38);
        Text(K, Y, E(26));
        Hoehe(34);
    }
    void SpektrumTitel(const QString& titel)
    {
        Y += 15 + 40;
        Fett(true);
        Text(K, Y, titel);
        Fett(false);
    }

    double Schall(int c, std::string_view stamm) const
    {
        return d_.schall[std::size_t(c - 1)][std::size_t(SchallIndex(stamm))];
    }
    double W(int n, int c) const { return d_.w[std::size_t(n - 1)][std::size_t(c - 1)]; }
    Wert Grob(std::string_view stamm) const
    {
        return [this, stamm](int c) { return fields::FormatiereGrob(Schall(c, stamm)); };
    }
    Wert GrobW(int n) const
    {
        return [this, n](int c) { return fields::FormatiereGrob(W(n, c)); };
    }

    const positions::Position& pos_;
    TDruckflaeche& cv_;
    const positions::Dateiwerte& d_;
    std::array<bool, 3> vorhanden_{};
    std::array<int, 3> spalte_{};
    int Y = 0, X0 = 0, J = 0, K = 0, M = 0, S = 0;
    // The state of matter and the calculation standard; a liquid after IEC
    // is sized by part 8-4 and has rows and spectra of its own.
    const bool fluessig_, gas_, din_, kordan_, vdma89_, iecFluessig_;
    // A position in US units.
    const bool us_;

    void Seitenkopf();
    void Standardkopf();
    void Fallwerte();
    void IecFluessigWerte();
    void Pegel();
    void Methodenwerte();
    void Spektren();
    void AGewichtung();
};

void Zusatzblatt::Zeichnen()
{
    Seitenkopf();
    Fallwerte();
    if (iecFluessig_)
        IecFluessigWerte();
    Pegel();
    if (!iecFluessig_)
        Methodenwerte();
    if (kordan_ || vdma89_)
        Spektren();
    AGewichtung();
}

// Font, pen, origin, the page header, the title and the case captions.
void Zusatzblatt::Seitenkopf()
{
    cv_.TextOut(0, 0, QString());
    cv_.Font = platform::DruckSchrift{};
    cv_.Font.Zeichensatz = Texte().Zeichensatz;
    cv_.Font.Hoehe = 39;
    cv_.Stiftbreite = 2;
    Y = DruckY0(pos_);
    X0 = DruckX0(pos_);
    int textIndex = 0;
    DruckeSeitenkopf(pos_, cv_, Y, X0, textIndex);
    J = X0 + 210;
    K = J + 40;
    M = J + 526;
    S = J + 742;
    spalte_ = {J + 1022, J + 1272, J + 1522};
    for (int c = 1; c <= 3; ++c)
        vorhanden_[std::size_t(c - 1)] = !Zelle(pos_.Tab(positions::Tabelle::Ergebnis1), c, 0).isEmpty();

    Y += 270;
    Fett(true);
    Text(J, Y + 15, E(1) + E(2));
    cv_.Linie(J, -(Y + 65), X0 + 1910, -(Y + 65));
    Y += 65 - 5 + 40;
    Text(J, Y, E(13));
    Hoehe(34);
    for (int c = 0; c < 3; ++c)
        Text(spalte_[std::size_t(c)], Y, E(14 + c));
    Fett(false);
}

// The standard's heading between the flow values and the pressure ratios.
void Zusatzblatt::Standardkopf()
{
    Regel(J);
    Fett(true);
    Hoehe(39);
    QString kopf;
    if (vdma89_)
        kopf = E(19) + E(20);
    else if (din_) {
        kopf = E(24) + E(25);
        if (fluessig_)
            kopf.replace(u"8-3"_s, u"8-4"_s);
    } else if (kordan_)
        kopf = E(21) + E(22) + E(23);
    if (!kopf.isNull()) {
        Y += 40;
        Text(J, Y, kopf);
    }
    Fett(false);
    Hoehe(34);
}

// Flow values, the standard's heading and the pressure ratios.
void Zusatzblatt::Fallwerte()
{
    Y += 15;
    Reihen({
        {E(40) + E(41), E(42), E(36), Grob("fp")},
        {E(43), E(44), E(36), Grob("fr")},
        {E(45), E(46), E(36), Grob("rev")},
        {E(52), E(53), E(36), Grob("yexp"), gas_},
    });
    Standardkopf();
    Y += 15;
    auto zweiDezimal = [this](std::string_view stamm) -> Wert {
        return [this, stamm](int c) { return fields::FormatiereZweiDezimal(Schall(c, stamm)); };
    };
    Reihen({
        {E(33) + E(34), E(35), E(36), zweiDezimal("x"), gas_},
        {E(37) + E(38), E(39), E(36), zweiDezimal("x"), fluessig_},
        {iecFluessig_ ? Zeile(1122) : Zeile(1127), iecFluessig_ ? Zeile(1129) : E(55), E(36),
         [this](int c) { return fields::FormatiereZweiDezimal(W(1, c)); }},
    });
}

// A liquid after IEC 60534-8-4: levels, peak frequencies, both ten-band
// spectra.
void Zusatzblatt::IecFluessigWerte()
{
    Reihen({
        {Zeile(1123), E(55), E(36), GrobW(2)},
        {Zeile(1124), u"Lpi"_s, u"[dB]"_s, GrobW(3), true, 80},
        {Zeile(1125), Zeile(1130), u"[dB]"_s, GrobW(4)},
        {Zeile(1126), Zeile(1131), u"[dB]"_s, GrobW(5)},
        {E(96) + E(97), E(98), E(74), GrobW(6), true, 40, true},
        {E(66), u"eta"_s, E(69), Grob("etaa")},
        {Zeile(821) + u" ("_s + Zeile(1132) + u")"_s, u"fp,turb"_s, u"[Hz]"_s, GrobW(7)},
        {Zeile(821) + u" ("_s + Zeile(301) + u")"_s, u"fp,cav"_s, u"[Hz]"_s, GrobW(8)},
    });
    SpektrenKopf();
    SpektrumTitel(Zeile(1133));
    Spektrum(d_.lwi, 0, 9);
    SpektrumTitel(Zeile(1134));
    Spektrum(d_.lwa, 0, 9);
}

// The sound levels by the standard; the bold row is the one the results
// grid shows.
void Zusatzblatt::Pegel()
{
    const bool m89 = vdma89_ || kordan_;
    const bool din = din_ && !iecFluessig_;
    Y += 15;
    Reihen({
        {E(81) + E(82), E(83), E(69), Grob("slpi89"), m89},
        {E(84) + E(85), E(86), E(74), Grob("slpa1m89"), m89},
        {E(78) + E(79), E(80), E(74), GrobW(9), m89, 40, true},
        {E(81) + E(82), E(83), E(69), Grob("slpidin"), din},
        {E(93) + E(94), E(95), E(74), Grob("slpa1mdin"), din},
        {E(96) + E(97), E(98), E(74), GrobW(9), din, 40, true},
    });
}

// Velocity or Mach value, then the method's own values.
void Zusatzblatt::Methodenwerte()
{
    const bool m89 = vdma89_ || kordan_;
    Y += 15;
    Reihen({
        {E(50), E(51), E(36),
         [this](int c) { return W(13, c) != 0 ? fields::FormatiereGrob(Schall(c, "uvc_mavc")) : QString(); }, gas_},
        // The library gives Uvc in m/s; a US position reads it in its own
        // velocity unit, the first of its list.
        {E(47), E(48), us_ ? u"["_s + fields::UnitLists.at(33).value(0) + u"]"_s : E(49),
         [this](int c) {
             const double uvc = Schall(c, "uvc_mavc");
             return fields::FormatiereGrob(us_ ? fields::UnitTableVelocity[10].FromBase(uvc) : uvc);
         },
         fluessig_},
        {E(99), E(100), QString(), [this](int c) { return QString::number(qRound(Schall(c, "regimet"))); }, din_},
        {E(101), E(102), E(103), Grob("peakf"), din_},
        {E(66), gas_ ? E(68) : E(67), E(69), Grob("etaa"), m89, 15 + 40},
        {E(56), E(57), E(36), GrobW(10), m89 && gas_},
        {E(58) + E(59), E(60), E(36), GrobW(11), m89 && gas_},
        {E(61), E(62), E(36), GrobW(10), m89 && !gas_},
        {E(63) + E(64), E(65), E(36), GrobW(11), m89 && !gas_},
        {E(70) + E(71), E(72), E(74), GrobW(12), m89, 15 + 40},
    });
}

// The spectra of the 1989 method and the own one: the own method gives all
// ten bands, the 1989 one the bands 500 Hz to 8 kHz.
void Zusatzblatt::Spektren()
{
    const int von = kordan_ ? 0 : 4, bis = kordan_ ? 9 : 8;
    SpektrenKopf();
    SpektrumTitel(E(27) + E(28));
    Spektrum(d_.lwi, von, bis);
    SpektrumTitel(E(29) + E(30));
    Spektrum(d_.lwa, von, bis);
}

// The A-weighting table: the bands of the spectra above and their weights.
void Zusatzblatt::AGewichtung()
{
    Regel(K);
    Y += 40;
    Fett(true);
    Text(K, Y, E(114) + E(115) + E(116));
    Fett(false);
    struct Band {
        int x;
        const char16_t* frequenz;
        const char16_t* gewicht;
    };
    static constexpr Band zehn[] = {{495, u"31.5", u"-41.0"}, {640, u"63", u"-26.2"},   {785, u"125", u"-16.1"},
                                    {930, u"250", u"-8.6"},   {1075, u"500", u"-3.2"},  {1220, u"1000", u"0.0"},
                                    {1365, u"2000", u"+1.2"}, {1510, u"4000", u"+1.0"}, {1655, u"8000", u"-1.2"},
                                    {1800, u"16000", u"-6.5"}};
    static constexpr Band fuenf[] = {{540, u"500", u"-3.2"},
                                     {830, u"1000", u"0.0"},
                                     {1120, u"2000", u"+1.2"},
                                     {1410, u"4000", u"+1.0"},
                                     {1700, u"8000", u"-1.2"}};
    const std::span<const Band> tabelle = kordan_ ? std::span<const Band>(zehn) : std::span<const Band>(fuenf);
    Y += 15 + 40;
    Text(K, Y, E(32));
    for (const Band& b : tabelle)
        Text(X0 + b.x, Y, QString::fromUtf16(b.frequenz));
    Y += 40;
    cv_.Stiftbreite = 1;
    cv_.Linie(K, -Y, X0 + 1900, -Y);
    Y += -30 + 40;
    Text(K, Y, E(31));
    for (const Band& b : tabelle)
        Text(X0 + b.x, Y, QString::fromUtf16(b.gewicht));
}

} // namespace

void DruckeZusatzblatt(const positions::Position& pos, TDruckflaeche& canvas)
{
    Zusatzblatt(pos, canvas).Zeichnen();
}

} // namespace printing
