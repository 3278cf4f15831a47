#pragma once
// A small writer of enhanced metafiles (EMF), just the records our
// data-sheet templates use. It writes in the sheets' own units: MM_LOMETRIC
// (0.1 mm, y up, rows at negative y) on an A4 reference device of 10
// pixels per mm, with a picture frame of 210 x 282 mm, so a picture played
// into (0, 0)-(2100, -2820) lands where it was drawn. Used by the build
// tool that writes the templates and by the player's tests (which may also
// add raw records and patch the bytes).

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>
#include <QtEndian>

#include <cstdint>
#include <initializer_list>

namespace emfschreiber {

class EmfSchreiber {
public:
    // The frame in 0.01 mm; the reference device in pixels and mm.
    explicit EmfSchreiber(QRect rahmen = QRect(QPoint(0, 0), QPoint(21000, 28200)),
                          QSize geraetPixel = QSize(2100, 2970), QSize geraetMm = QSize(210, 297))
        : m_rahmen(rahmen), m_pixel(geraetPixel), m_mm(geraetMm)
    {
    }

    // A record of the given type whose body (after type and size) is the
    // 32-bit fields; `roh` appended after them as it is.
    void Datensatz(std::uint32_t typ, std::initializer_list<std::int32_t> felder, const QByteArray& roh = {})
    {
        QByteArray r;
        Wort(r, typ);
        Wort(r, 0);
        for (std::int32_t f : felder)
            Wort(r, std::uint32_t(f));
        r += roh;
        while (r.size() % 4)
            r.append('\0');
        qToLittleEndian<std::uint32_t>(std::uint32_t(r.size()), r.data() + 4);
        m_rumpf += r;
        ++m_datensaetze;
    }

    void Abbildung(int modus) { Datensatz(17, {modus}); }
    void FensterExt(int x, int y) { Datensatz(9, {x, y}); }
    void FensterOrg(int x, int y) { Datensatz(10, {x, y}); }
    void SichtExt(int x, int y) { Datensatz(11, {x, y}); }
    void SichtOrg(int x, int y) { Datensatz(12, {x, y}); }
    void Sichern() { Datensatz(33, {}); }
    void Zurueck(int relativ = -1) { Datensatz(34, {relativ}); }
    void Textfarbe(std::uint32_t colorref) { Datensatz(24, {std::int32_t(colorref)}); }
    void Ausrichtung(std::uint32_t ta) { Datensatz(22, {std::int32_t(ta)}); }
    void Hintergrund(int modus) { Datensatz(18, {modus}); }

    // A handle for an object a raw record makes.
    int Handle() { return ++m_handles; }

    // Objects: each returns its handle.
    int Stift(int breite, std::uint32_t colorref = 0, int stil = 0)
    {
        const int h = ++m_handles;
        Datensatz(38, {h, stil, breite, 0, std::int32_t(colorref)});
        return h;
    }
    int Pinsel(std::uint32_t colorref, int stil = 0)
    {
        const int h = ++m_handles;
        Datensatz(39, {h, stil, std::int32_t(colorref), 0});
        return h;
    }
    // `hoehe` > 0 is the cell height, < 0 the em, in logical units.
    int Schrift(int hoehe, const QString& name = QStringLiteral("Arial"), bool fett = false, bool kursiv = false)
    {
        const int h = ++m_handles;
        QByteArray roh;
        roh.append(char(kursiv ? 1 : 0)).append('\0').append('\0').append('\0'); // italic, underline, strike-out, charset
        roh.append(4, '\0'); // precisions, quality, pitch and family
        QByteArray name16(64, '\0');
        for (qsizetype i = 0; i < name.size() && i < 31; ++i)
            qToLittleEndian<std::uint16_t>(name.at(i).unicode(), name16.data() + 2 * i);
        roh += name16;
        Datensatz(82, {h, hoehe, 0, 0, 0, fett ? 700 : 400}, roh);
        return h;
    }
    void Waehlen(int handle) { Datensatz(37, {handle}); }
    void WaehlenVorrat(int nummer) { Datensatz(37, {std::int32_t(0x80000000u | std::uint32_t(nummer))}); }
    void Loeschen(int handle) { Datensatz(40, {handle}); }

    void Linie(int x1, int y1, int x2, int y2)
    {
        Datensatz(27, {x1, y1});
        Datensatz(54, {x2, y2});
    }
    void Rechteck(int links, int oben, int rechts, int unten) { Datensatz(43, {links, oben, rechts, unten}); }
    // POLYLINE16 or POLYGON16.
    void Linienzug(const QVector<QPoint>& punkte, bool flaeche = false)
    {
        QByteArray roh;
        for (const QPoint& p : punkte) {
            Halb(roh, std::int16_t(p.x()));
            Halb(roh, std::int16_t(p.y()));
        }
        const QRect b = Grenzen(punkte);
        Datensatz(flaeche ? 86 : 87, {b.left(), b.top(), b.right(), b.bottom(), std::int32_t(punkte.size())}, roh);
    }

    // EXTTEXTOUTW at (x, y) in logical units. The bounds are stored as
    // given (device pixels); without them they are estimated from `hoehe`.
    // With `abstaende` the character spacing array is written.
    void Text(int x, int y, const QString& text, int hoehe = 30, QRect grenzen = {}, bool abstaende = true)
    {
        if (grenzen.isNull())
            grenzen = QRect(QPoint(x, -y), QPoint(x + hoehe * int(text.size()) / 2, -y + hoehe));
        const std::int32_t n = std::int32_t(text.size());
        const std::int32_t offText = 76;
        const std::int32_t textBytes = (2 * n + 3) / 4 * 4;
        const std::int32_t offDx = abstaende && n > 0 ? offText + textBytes : 0;
        QByteArray roh;
        for (QChar z : text)
            Halb(roh, std::int16_t(z.unicode()));
        while (roh.size() % 4)
            roh.append('\0');
        if (offDx)
            for (std::int32_t i = 0; i < n; ++i)
                Wort(roh, std::uint32_t(hoehe / 2));
        Datensatz(84,
                  {grenzen.left(), grenzen.top(), grenzen.right(), grenzen.bottom(), 1 /* GM_COMPATIBLE */, 0, 0, x, y,
                   n, offText, 0, 0, 0, 0, 0, offDx},
                  roh);
    }

    // The finished file: header, the records, the end record.
    QByteArray Fertig() const
    {
        QByteArray kopf;
        Wort(kopf, 1);
        Wort(kopf, 88);
        const QRect b(QPoint(0, 0), QPoint(m_pixel.width() - 1, m_pixel.height() - 1));
        for (int v : {b.left(), b.top(), b.right(), b.bottom(), m_rahmen.left(), m_rahmen.top(), m_rahmen.right(),
                      m_rahmen.bottom()})
            Wort(kopf, std::uint32_t(v));
        QByteArray ende;
        Wort(ende, 14);
        Wort(ende, 20);
        Wort(ende, 0);
        Wort(ende, 16);
        Wort(ende, 20);
        Wort(kopf, 0x464D4520);
        Wort(kopf, 0x10000);
        Wort(kopf, std::uint32_t(88 + m_rumpf.size() + ende.size()));
        Wort(kopf, std::uint32_t(m_datensaetze + 2));
        Halb(kopf, std::int16_t(m_handles + 1));
        Halb(kopf, 0);
        Wort(kopf, 0); // no description
        Wort(kopf, 0);
        Wort(kopf, 0); // no palette
        Wort(kopf, std::uint32_t(m_pixel.width()));
        Wort(kopf, std::uint32_t(m_pixel.height()));
        Wort(kopf, std::uint32_t(m_mm.width()));
        Wort(kopf, std::uint32_t(m_mm.height()));
        return kopf + m_rumpf + ende;
    }

private:
    static void Wort(QByteArray& b, std::uint32_t v)
    {
        char c[4];
        qToLittleEndian(v, c);
        b.append(c, 4);
    }
    static void Halb(QByteArray& b, std::int16_t v)
    {
        char c[2];
        qToLittleEndian(v, c);
        b.append(c, 2);
    }
    // Device-pixel bounds of logical MM_LOMETRIC points at 10 pixels per mm.
    static QRect Grenzen(const QVector<QPoint>& punkte)
    {
        if (punkte.isEmpty())
            return {};
        int l = punkte[0].x(), r = l, o = -punkte[0].y(), u = o;
        for (const QPoint& p : punkte) {
            l = std::min(l, p.x());
            r = std::max(r, p.x());
            o = std::min(o, -p.y());
            u = std::max(u, -p.y());
        }
        return QRect(QPoint(l, o), QPoint(r, u));
    }

    QRect m_rahmen;
    QSize m_pixel, m_mm;
    QByteArray m_rumpf;
    int m_datensaetze = 0;
    int m_handles = 0;
};

} // namespace emfschreiber
