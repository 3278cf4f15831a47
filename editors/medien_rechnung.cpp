/*
 * Supplies the media window's computations that need no widgets. Tabellenspalte builds one
 * property-table column: Tabellenwert reads the row's value, pressure and density rows are
 * optionally converted to US units, and FormatTableCell formats the result. KurvenRechnen takes a
 * range from KurvenbereichVon and runs the medium procedure on a copy of the record at each curve
 * point, clearing its computed values first with RechenwerteLeeren. TabelleEinfuegen splits pasted
 * text into rows and cells of the user-medium table, and SichererMediumDateiname turns a medium
 * name into a file name. No function keeps state outside its arguments.
 */
#include "editors/medien_rechnung.h"

#include "fields/einheiten.h"
#include "fields/numtext.h"
#include "fluids/medien/mediumauswahl.h"

#include <algorithm>
#include <exception>

namespace editors {

void RechenwerteLeeren(fluids::MedConstData& d)
{
    d.Zustand = 0;
    d.T = d.P1 = d.P2 = 0;
    d.Rho2 = d.Rho1 = d.RhoDampf2 = d.Ts2 = d.Pv = d.Ts1 = 0;
    d.Eta = d.Kappa = d.Z = d.H = d.HFl2 = d.HDampf2 = d.Xd2 = 0;
}

double Tabellenwert(const fluids::MedConstData& d, int zeile)
{
    switch (zeile) {
    case 3: return d.T;
    case 4: return d.P1;
    case 6: return d.Rho1;
    case 7: return d.Pv;
    case 8: return d.Ts1;
    case 9: return d.Eta;
    case 10: return d.Kappa;
    case 11: return d.Z;
    case 12: return d.M;
    case 13: return d.Tc;
    case 14: return d.Pc;
    // For example, M 18 and Vc 0.000056 give 0.018 / 0.000056 ≈ 321.4.
    case 15: return d.Vc > 0 ? d.M / 1000 / d.Vc : 0;
    case 16: return d.Zc;
    case 17: return d.Omega;
    case 19: return d.P2;
    case 20: return d.Rho2;
    case 21: return d.Ts2;
    case 22: return d.RhoDampf2;
    case 23: return d.H;
    case 24: return d.HFl2;
    case 25: return d.HDampf2;
    case 26: return d.Xd2;
    default: return 0;
    }
}

QString FormatTableCell(int zeile, double wert, const TemperaturAnzeige& anzeige)
{
    const auto text = [](double x) { return fields::FloatToGeneralText(x, 5, fields::DecimalSeparator()); };
    switch (zeile) {
    case 3:
    case 8:
    case 13:
    case 21:
        // A value of 0 or below stays empty before any conversion, so an unset temperature is
        // never shown as its °C or °F equivalent.
        return wert > 0 ? text(anzeige ? anzeige(wert) : wert) : QString();
    case 23:
    case 24:
    case 25:
        // Enthalpies can be zero or negative, so -50 is shown; only values at or below -9999 stay
        // empty.
        return wert > -9999 ? text(wert) : QString();
    default:
        return wert > 0 ? text(wert) : QString();
    }
}

namespace {

bool istDruckzeile(int zeile)
{
    return zeile == 4 || zeile == 7 || zeile == 14 || zeile == 19;
}

bool istDichtezeile(int zeile)
{
    return zeile == 6 || zeile == 15 || zeile == 20 || zeile == 22;
}

double druckInTabelle(double bar, bool us)
{
    // Row 10 of the table is the first unit of the US list, psi(a).
    return us && bar > 0 ? fields::UnitTablePressure[10].FromBase(bar) : bar;
}

double dichteInTabelle(double kgm3, bool us)
{
    // Row 10: lb/ft³, the first unit of the US list.
    return us && kgm3 > 0 ? fields::UnitTableDensity[10].FromBase(kgm3) : kgm3;
}

} // namespace

QStringList Tabellenspalte(const fluids::MedConstData& d, const TemperaturAnzeige& anzeige,
                           const std::function<QString(int zustand)>& zustandText, bool us)
{
    QStringList spalte;
    for (int z = 0; z < kMedienTabellenZeilen; ++z) {
        switch (z) {
        case 0:
        case 18:
            spalte << QString();
            break;
        case 1:
            spalte << QString::fromStdString(d.Name);
            break;
        case 2:
            spalte << QString::fromStdString(d.Formel);
            break;
        case 5:
            // The state text appears only for states 1 to 3 and only when a text function is
            // given; any other state leaves the cell empty.
            spalte << (d.Zustand >= 1 && d.Zustand <= 3 && zustandText ? zustandText(d.Zustand) : QString());
            break;
        default: {
            double wert = Tabellenwert(d, z);
            // Conversion comes before formatting. A 0 stays 0 because the helpers skip values that
            // are not positive, so an unset cell stays empty in either unit system.
            if (istDruckzeile(z))
                wert = druckInTabelle(wert, us);
            else if (istDichtezeile(z))
                wert = dichteInTabelle(wert, us);
            spalte << FormatTableCell(z, wert, anzeige);
        }
        }
    }
    return spalte;
}

Kurvenbereich KurvenbereichVon(double T, double Tc)
{
    Kurvenbereich b;
    // With Tc 647 and T 300, von is min(323.5, 250) = 250 and bis is 970.5. With T 200, von drops
    // to 195. With T 3, von would be -2 and is raised to 1.
    b.von = std::min(Tc / 2, 250.0);
    if (b.von > T)
        b.von = T - 5;
    if (b.von < 0)
        b.von = 1;
    b.bis = 1.5 * Tc;
    if (b.bis < T)
        b.bis = T + 5;
    return b;
}

Medienkurven KurvenRechnen(const fluids::MedConstData& d, const TemperaturAnzeige& anzeige, bool us)
{
    Medienkurven k;
    const auto x = [&](double kelvin) { return anzeige ? anzeige(kelvin) : kelvin; };
    const auto p = [us](double bar) { return druckInTabelle(bar, us); };
    const auto rho = [us](double kgm3) { return dichteInTabelle(kgm3, us); };
    k.tc = x(d.Tc);
    k.pc = p(d.Pc);
    if (d.Pc > 0) {
        k.kritisch = true;
        k.kritischerPunkt = QPointF(x(d.Tc), p(d.Pc));
    }
    if (d.P1 > 0) {
        k.betrieb = true;
        k.betriebspunkt = QPointF(x(d.T), p(d.P1));
    }
    k.ts = d.Ts1 > 0 ? x(d.Ts1) : -1;
    // A fraction of the critical temperature in K: of a shown °C or °F value
    // it would be another temperature, above Tc where Tc is below zero.
    if (d.Tc > 0 && d.Pc > 0)
        k.textPunkte = {QPointF(x(0.7 * d.Tc), p(d.Pc) / 2), QPointF(x(0.82 * d.Tc), 0.1502 * p(d.Pc))};

    const Kurvenbereich b = KurvenbereichVon(d.T, d.Tc);
    k.xVon = x(b.von);
    k.xBis = x(b.bis);
    // The procedure writes into the copy `r`, so `d` is returned unchanged. P1 and P2 are saved
    // here because RechenwerteLeeren zeroes them before every point.
    fluids::MedConstData r = d;
    const double p1 = d.P1, p2 = d.P2;
    for (int i = 0; i < kKurvenPunkte; ++i) {
        // With 201 points, i = 0 gives exactly von and i = 200 gives exactly bis, in steps of (bis
        // - von) / 200.
        const double ti = b.von + (b.bis - b.von) * i / (kKurvenPunkte - 1);
        RechenwerteLeeren(r);
        r.P1 = p1;
        r.P2 = p2;
        r.T = ti;
        try {
            medien::MedCalcProc(r);
        } catch (const std::exception&) {
            continue;
        }
        const double xi = x(ti);
        auto setze = [&](int kurve, double wert, double grenze) {
            if (wert > grenze)
                k.linien[std::size_t(kurve)].append(QPointF(xi, wert));
        };
        // A point counts as liquid when it is at or below Tc, has a vapour pressure and P1 is at
        // least that pressure. Liquid points feed curves 6, 0 and 2; all other points feed 7, 1
        // and 3, and also curve 4 (kappa).
        if (ti <= d.Tc && r.Pv > 0 && p1 >= r.Pv) {
            setze(6, rho(r.Rho1), 0);
            setze(0, r.Eta, 0);
            setze(2, r.H, -9999);
        } else {
            setze(7, rho(r.Rho1), 0);
            setze(1, r.Eta, 0);
            setze(3, r.H, -9999);
            setze(4, r.Kappa, 0);
        }
        if (r.Pv > 0) {
            setze(5, p(r.Pv), 0);
            k.flaeche.append(QPointF(xi, p(r.Pv)));
        }
    }
    // Closes the shaded polygon. After the vapour-pressure points it goes to the critical point
    // (when Pc > 0), then up to 1000 bar at Tc, then across to 1000 K, all in display units.
    if (!k.flaeche.isEmpty()) {
        if (d.Pc > 0)
            k.flaeche.append(QPointF(x(d.Tc), p(d.Pc)));
        k.flaeche.append(QPointF(x(d.Tc), p(1000)));
        k.flaeche.append(QPointF(x(1000), p(1000)));
    }
    return k;
}

int NaechsteFreieZeile(const Tabellenzellen& zellen)
{
    // The scan runs from the bottom row upward and stops above row 2, so the header rows never
    // count as filled.
    for (int i = int(zellen.size()) - 1; i >= kErsteDatenzeile; --i)
        for (const QString& c : zellen[std::size_t(i)])
            if (!c.isEmpty())
                return i + 1;
    return kErsteDatenzeile;
}

int TabelleEinfuegen(Tabellenzellen& zellen, int spalten, QStringView text)
{
    // Padding every row to `spalten` cells keeps the z[spalte] writes below within range.
    spalten = std::max(spalten, 1);
    for (QStringList& z : zellen)
        while (z.size() < spalten)
            z << QString();
    // The lines as a memo holds them: CR LF, LF or CR ends one; a text that
    // ends with a line end has no further empty line.
    QList<QStringView> zeilen;
    qsizetype anfang = 0;
    for (qsizetype i = 0; i < text.size() && zeilen.size() < kEinfuegenZeilenHoechstens; ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r')
            continue;
        zeilen << text.mid(anfang, i - anfang);
        // CR LF is treated as a single line end, so "a\r\nb" gives two lines, while "a\n\nb" gives
        // three lines with an empty middle one.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        anfang = i + 1;
    }
    // Text after the last line end becomes a final line; "a\n" therefore yields only "a".
    if (anfang < text.size() && zeilen.size() < kEinfuegenZeilenHoechstens)
        zeilen << text.mid(anfang);

    int ziel = NaechsteFreieZeile(zellen);
    int geschrieben = 0;
    for (QStringView zeile : std::as_const(zeilen)) {
        while (int(zellen.size()) <= ziel)
            zellen.push_back(QStringList(spalten, QString()));
        QStringList& z = zellen[std::size_t(ziel)];
        int spalte = 0;
        qsizetype teilAnfang = 0;
        for (qsizetype i = 0; i <= zeile.size() && spalte < spalten; ++i) {
            // A position equal to the line length ends the last part. For example, "1\t\t3" sets
            // column 0 to "1", leaves column 1 unchanged and sets column 2 to "3".
            if (i < zeile.size() && zeile[i].unicode() > 13)
                continue;
            const QStringView teil = zeile.mid(teilAnfang, i - teilAnfang);
            if (!teil.isEmpty())
                z[spalte] = teil.toString();
            ++spalte;
            teilAnfang = i + 1;
        }
        // Appending here keeps one empty row after the last written row.
        if (ziel == int(zellen.size()) - 1)
            zellen.push_back(QStringList(spalten, QString()));
        ++ziel;
        ++geschrieben;
    }
    return geschrieben;
}

QString SichererMediumDateiname(const QString& name)
{
    QString s = name;
    for (QChar& c : s)
        if (c == u'/' || c == u'\\' || c.unicode() < 32 || c.unicode() == 127)
            c = u'_';
    // For example, "a/b" becomes "a_b" and "..x" becomes "_.x"; only the first dot is replaced.
    if (s.startsWith(u'.'))
        s[0] = u'_';
    return s;
}

} // namespace editors
