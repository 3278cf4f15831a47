#pragma once
// A small writer of enhanced metafiles (EMF): the records our data-sheet
// templates use, and the shapes, curves, paths, transforms, clipping and
// bitmaps an office program writes into a user's own template. It writes in the sheets' own units: MM_LOMETRIC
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

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <map>
#include <vector>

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
    void Hintergrund(int modus) { Datensatz(18, {modus}); } // 1 transparent, 2 opaque
    void Hintergrundfarbe(std::uint32_t colorref) { Datensatz(25, {std::int32_t(colorref)}); }
    // SCALEVIEWPORTEXTEX / SCALEWINDOWEXTEX: each extent times num / denom.
    void SichtSkalieren(int xZ, int xN, int yZ, int yN) { Datensatz(31, {xZ, xN, yZ, yN}); }
    void FensterSkalieren(int xZ, int xN, int yZ, int yN) { Datensatz(32, {xZ, xN, yZ, yN}); }
    void Gehrungsgrenze(float grenze)
    {
        std::int32_t w;
        std::memcpy(&w, &grenze, 4);
        Datensatz(58, {w});
    }
    void Bildpunkt(int x, int y, std::uint32_t colorref) { Datensatz(15, {x, y, std::int32_t(colorref)}); }

    // A handle for an object a raw record makes.
    int Handle() { return ++m_handles; }

    // Objects: each returns its handle.
    int Stift(int breite, std::uint32_t colorref = 0, int stil = 0)
    {
        const int h = ++m_handles;
        Datensatz(38, {h, stil, breite, 0, std::int32_t(colorref)});
        return h;
    }
    // Style 0 solid, 1 null, 2 hatched (`schraffur` 0 horizontal to 5
    // diagonal cross).
    int Pinsel(std::uint32_t colorref, int stil = 0, int schraffur = 0)
    {
        const int h = ++m_handles;
        Datensatz(39, {h, stil, std::int32_t(colorref), schraffur});
        return h;
    }
    // EXTCREATEPEN: `stil` with its type (0x10000 geometric), end, join and
    // dash bits; `striche` the lengths of a user style (7).
    int ErweiterterStift(int breite, std::uint32_t colorref, int stil, const QVector<int>& striche = {})
    {
        const int h = ++m_handles;
        QByteArray roh;
        for (int l : striche)
            Wort(roh, std::uint32_t(l));
        Datensatz(95, {h, 0, 0, 0, 0, stil, breite, 0, std::int32_t(colorref), 0, std::int32_t(striche.size())}, roh);
        return h;
    }
    // `hoehe` > 0 is the cell height, < 0 the em, in logical units.
    // `neigung` is the escapement in tenths of a degree, counter-clockwise.
    int Schrift(int hoehe, const QString& name = QStringLiteral("Arial"), bool fett = false, bool kursiv = false,
                int neigung = 0, bool unterstrichen = false, bool durchgestrichen = false)
    {
        const int h = ++m_handles;
        QByteArray roh;
        roh.append(char(kursiv ? 1 : 0)).append(char(unterstrichen ? 1 : 0)).append(char(durchgestrichen ? 1 : 0))
            .append('\0'); // italic, underline, strike-out, charset
        roh.append(4, '\0'); // precisions, quality, pitch and family
        QByteArray name16(64, '\0');
        for (qsizetype i = 0; i < name.size() && i < 31; ++i)
            qToLittleEndian<std::uint16_t>(name.at(i).unicode(), name16.data() + 2 * i);
        roh += name16;
        Datensatz(82, {h, hoehe, 0, neigung, neigung, fett ? 700 : 400}, roh);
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

    void Fuellmodus(int modus) { Datensatz(19, {modus}); }        // 1 alternate, 2 winding
    void Bogenrichtung(int richtung) { Datensatz(57, {richtung}); } // 1 counter-clockwise, 2 clockwise

    // Shapes in a bounding box.
    void Ellipse(int links, int oben, int rechts, int unten) { Datensatz(42, {links, oben, rechts, unten}); }
    void RundRechteck(int links, int oben, int rechts, int unten, int eckeBreite, int eckeHoehe)
    {
        Datensatz(44, {links, oben, rechts, unten, eckeBreite, eckeHoehe});
    }
    // ARC (45), CHORD (46), PIE (47) or ARCTO (55): the ellipse in the box
    // from the ray through `start` to the ray through `ende`.
    void Bogen(int typ, QRect box, QPoint start, QPoint ende)
    {
        Datensatz(std::uint32_t(typ), {box.left(), box.top(), box.right(), box.bottom(), start.x(), start.y(), ende.x(),
                                       ende.y()});
    }
    // POLYBEZIER (2), POLYBEZIERTO (5) or their 16-bit forms (85, 88).
    void Bezier(const QVector<QPoint>& punkte, bool zu = false, bool kurz = true)
    {
        QByteArray roh;
        for (const QPoint& p : punkte) {
            if (kurz) {
                Halb(roh, std::int16_t(p.x()));
                Halb(roh, std::int16_t(p.y()));
            } else {
                Wort(roh, std::uint32_t(p.x()));
                Wort(roh, std::uint32_t(p.y()));
            }
        }
        const QRect b = Grenzen(punkte);
        const int typ = kurz ? (zu ? 88 : 85) : (zu ? 5 : 2);
        Datensatz(std::uint32_t(typ), {b.left(), b.top(), b.right(), b.bottom(), std::int32_t(punkte.size())}, roh);
    }
    // A polygon of 32-bit points (POLYGON), or a polyline (POLYLINE).
    void Linienzug32(const QVector<QPoint>& punkte, bool flaeche = false)
    {
        QByteArray roh;
        for (const QPoint& p : punkte) {
            Wort(roh, std::uint32_t(p.x()));
            Wort(roh, std::uint32_t(p.y()));
        }
        const QRect b = Grenzen(punkte);
        Datensatz(flaeche ? 3 : 4, {b.left(), b.top(), b.right(), b.bottom(), std::int32_t(punkte.size())}, roh);
    }

    // World transforms: x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy.
    struct Xform {
        float m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;
    };
    void Weltform(const Xform& x)
    {
        QByteArray roh;
        for (std::int32_t f : XformWerte(x))
            Wort(roh, std::uint32_t(f));
        Datensatz(35, {}, roh);
    }
    // Mode 1 identity, 2 left multiply (x first), 3 right multiply, 4 set.
    void WeltformAendern(const Xform& x, int modus)
    {
        QByteArray roh;
        for (std::int32_t f : XformWerte(x))
            Wort(roh, std::uint32_t(f));
        Wort(roh, std::uint32_t(modus));
        Datensatz(36, {}, roh);
    }

    // Clipping: INTERSECTCLIPRECT / EXCLUDECLIPRECT in logical units, and
    // EXTSELECTCLIPRGN with rectangles in device pixels (mode 1 and, 2 or,
    // 3 xor, 4 diff, 5 copy; copy without rectangles ends clipping).
    void SchnittRechteck(int links, int oben, int rechts, int unten, bool ausschliessen = false)
    {
        Datensatz(ausschliessen ? 29 : 30, {links, oben, rechts, unten});
    }
    void SchnittRegion(int modus, const QVector<QRect>& geraetRechtecke)
    {
        if (geraetRechtecke.isEmpty()) {
            Datensatz(75, {0, modus});
            return;
        }
        const QByteArray roh = Region(geraetRechtecke);
        Datensatz(75, {std::int32_t(roh.size()), modus}, roh);
    }
    // Regions painted in logical units (rectangles as corner points, the
    // right and bottom ones exclusive): FILLRGN and FRAMERGN with a brush,
    // PAINTRGN with the selected one.
    void RegionFuellen(int pinsel, const QVector<QRect>& rechtecke)
    {
        const QByteArray roh = Region(rechtecke);
        Datensatz(71, {0, 0, 0, 0, std::int32_t(roh.size()), pinsel}, roh);
    }
    void RegionUmranden(int pinsel, const QVector<QRect>& rechtecke, int breite, int hoehe)
    {
        const QByteArray roh = Region(rechtecke);
        Datensatz(72, {0, 0, 0, 0, std::int32_t(roh.size()), pinsel, breite, hoehe}, roh);
    }
    void RegionMalen(const QVector<QRect>& rechtecke)
    {
        const QByteArray roh = Region(rechtecke);
        Datensatz(74, {0, 0, 0, 0, std::int32_t(roh.size())}, roh);
    }

    // Paths: the drawing records between the two brackets make the path.
    void PfadAnfang() { Datensatz(59, {}); }
    void PfadEnde() { Datensatz(60, {}); }
    void FigurSchliessen() { Datensatz(61, {}); }
    void PfadFuellen() { Datensatz(62, {0, 0, 0, 0}); }
    void PfadFuellenUndUmranden() { Datensatz(63, {0, 0, 0, 0}); }
    void PfadUmranden() { Datensatz(64, {0, 0, 0, 0}); }
    void PfadAlsSchnitt(int modus) { Datensatz(67, {modus}); }
    void PfadVerbreitern() { Datensatz(66, {}); }
    // POLYDRAW (32-bit points): each point with its type (6 move, 2 line,
    // 4 Bezier, plus 1 to close the figure after it).
    void Polydraw(const QVector<QPoint>& punkte, const QVector<int>& arten)
    {
        QByteArray roh;
        for (const QPoint& p : punkte) {
            Wort(roh, std::uint32_t(p.x()));
            Wort(roh, std::uint32_t(p.y()));
        }
        for (int a : arten)
            roh.append(char(a));
        const QRect b = Grenzen(punkte);
        Datensatz(56, {b.left(), b.top(), b.right(), b.bottom(), std::int32_t(punkte.size())}, roh);
    }

    // A device-independent bitmap: its header with colours, and its pixels.
    struct Dib {
        QByteArray kopf, pixel;
    };
    // From colours (0x00bbggrr, top row first) at 1, 4, 8, 24 or 32 bits a
    // pixel, stored bottom-up or top-down; up to 2^bits colours for the
    // palette depths. At 32 bits the top byte is the pixel's alpha.
    static Dib Bitmap(int breite, int hoehe, const QVector<std::uint32_t>& farben, int tiefe, bool vonUnten = true)
    {
        std::map<std::uint32_t, int> index;
        QVector<std::uint32_t> palette;
        if (tiefe <= 8)
            for (std::uint32_t f : farben)
                if (index.emplace(f, int(palette.size())).second)
                    palette << f;
        Dib d;
        for (std::int32_t f : {40, breite, vonUnten ? hoehe : -hoehe})
            Wort(d.kopf, std::uint32_t(f));
        Halb(d.kopf, 1);
        Halb(d.kopf, std::int16_t(tiefe));
        for (std::int32_t f : {0, 0, 3780, 3780, std::int32_t(palette.size()), 0})
            Wort(d.kopf, std::uint32_t(f));
        for (std::uint32_t f : palette) // RGBQUAD: blue, green, red, 0
            Wort(d.kopf, ((f & 0xff) << 16) | (f & 0xff00) | ((f >> 16) & 0xff));
        const int zeile = (breite * tiefe + 31) / 32 * 4;
        d.pixel = QByteArray(zeile * hoehe, '\0');
        for (int y = 0; y < hoehe; ++y) {
            char* z = d.pixel.data() + (vonUnten ? hoehe - 1 - y : y) * zeile;
            for (int x = 0; x < breite; ++x) {
                const std::uint32_t f = farben[y * breite + x];
                const std::uint8_t r = f & 0xff, g = (f >> 8) & 0xff, b = (f >> 16) & 0xff;
                switch (tiefe) {
                case 1: z[x / 8] = char(z[x / 8] | (index[f] << (7 - x % 8))); break;
                case 4: z[x / 2] = char(z[x / 2] | (index[f] << (x % 2 ? 0 : 4))); break;
                case 8: z[x] = char(index[f]); break;
                case 24: z[3 * x] = char(b), z[3 * x + 1] = char(g), z[3 * x + 2] = char(r); break;
                default:
                    z[4 * x] = char(b), z[4 * x + 1] = char(g), z[4 * x + 2] = char(r);
                    z[4 * x + 3] = char(f >> 24); // alpha, for AlphaBlend
                    break;
                }
            }
        }
        return d;
    }
    // CREATEDIBPATTERNBRUSHPT, or with `einfarbig` CREATEMONOBRUSH (a 1-bit
    // bitmap drawn in the text colour for 0 and the background colour for 1).
    int Musterpinsel(const Dib& dib, bool einfarbig = false)
    {
        const int h = ++m_handles;
        const std::int32_t offBmi = 32;
        Datensatz(einfarbig ? 93 : 94,
                  {h, 0, offBmi, std::int32_t(dib.kopf.size()), offBmi + std::int32_t(dib.kopf.size()),
                   std::int32_t(dib.pixel.size())},
                  dib.kopf + dib.pixel);
        return h;
    }
    // STRETCHDIBITS: the source rectangle (pixels; for a bottom-up bitmap
    // counted from its bottom row) onto the destination (logical units).
    void StretchDIBits(QRect ziel, const Dib& dib, QRect quelle, std::uint32_t rop = 0x00CC0020)
    {
        const std::int32_t offBmi = 80, offBits = offBmi + std::int32_t(dib.kopf.size());
        Datensatz(81,
                  {0, 0, 0, 0, ziel.x(), ziel.y(), quelle.x(), quelle.y(), quelle.width(), quelle.height(), offBmi,
                   std::int32_t(dib.kopf.size()), offBits, std::int32_t(dib.pixel.size()), 0, std::int32_t(rop),
                   ziel.width(), ziel.height()},
                  dib.kopf + dib.pixel);
    }
    // BITBLT (one pixel per logical unit of the destination) or, with a
    // source size, STRETCHBLT; the source is counted from the top row.
    // Without a bitmap the raster operation paints the rectangle.
    void Blt(QRect ziel, const Dib* dib, QPoint quelle = {}, QSize quellGroesse = {}, std::uint32_t rop = 0x00CC0020)
    {
        BltArt(quellGroesse.isValid() ? 77 : 76, ziel, dib, quelle, quellGroesse, rop);
    }
    // TRANSPARENTBLT: the pixels of one colour leave the page as it is.
    void TransparentBlt(QRect ziel, const Dib& dib, QRect quelle, std::uint32_t colorref)
    {
        BltArt(116, ziel, &dib, quelle.topLeft(), quelle.size(), colorref);
    }
    // ALPHABLEND with a constant alpha, and with the pixels' own alpha.
    void AlphaBlend(QRect ziel, const Dib& dib, QRect quelle, int konstant, bool pixelAlpha)
    {
        BltArt(114, ziel, &dib, quelle.topLeft(), quelle.size(),
               std::uint32_t(konstant) << 16 | (pixelAlpha ? 1u << 24 : 0u));
    }
    // MASKBLT: `rop` the operation where the mask is set, in its top byte
    // the one where it is not; the mask is a 1-bit bitmap.
    void MaskBlt(QRect ziel, const Dib& dib, QPoint quelle, const Dib* maske, QPoint maskenStelle, std::uint32_t rop)
    {
        const std::int32_t offBmi = 128, offBits = offBmi + std::int32_t(dib.kopf.size());
        const std::int32_t offMaske = offBits + std::int32_t(dib.pixel.size());
        QByteArray roh;
        for (std::int32_t f : EinheitsXform())
            Wort(roh, std::uint32_t(f));
        const std::int32_t kMaske = maske ? std::int32_t(maske->kopf.size()) : 0;
        for (std::int32_t f : {0, 0, offBmi, std::int32_t(dib.kopf.size()), offBits, std::int32_t(dib.pixel.size()),
                               maskenStelle.x(), maskenStelle.y(), 0, maske ? offMaske : 0, kMaske,
                               maske ? offMaske + kMaske : 0, maske ? std::int32_t(maske->pixel.size()) : 0})
            Wort(roh, std::uint32_t(f));
        roh += dib.kopf + dib.pixel;
        if (maske)
            roh += maske->kopf + maske->pixel;
        Datensatz(78, {0, 0, 0, 0, ziel.x(), ziel.y(), ziel.width(), ziel.height(), std::int32_t(rop), quelle.x(),
                       quelle.y()},
                  roh);
    }
    // PLGBLT: the source rectangle onto the parallelogram whose corners
    // for the source's upper-left, upper-right and lower-left are given.
    void PlgBlt(QPoint obenLinks, QPoint obenRechts, QPoint untenLinks, const Dib& dib, QRect quelle)
    {
        const std::int32_t offBmi = 140, offBits = offBmi + std::int32_t(dib.kopf.size());
        QByteArray roh;
        for (std::int32_t f : EinheitsXform())
            Wort(roh, std::uint32_t(f));
        for (std::int32_t f : {0, 0, offBmi, std::int32_t(dib.kopf.size()), offBits, std::int32_t(dib.pixel.size()), 0,
                               0, 0, 0, 0, 0, 0})
            Wort(roh, std::uint32_t(f));
        roh += dib.kopf + dib.pixel;
        Datensatz(79, {0, 0, 0, 0, obenLinks.x(), obenLinks.y(), obenRechts.x(), obenRechts.y(), untenLinks.x(),
                       untenLinks.y(), quelle.x(), quelle.y(), quelle.width(), quelle.height()},
                  roh);
    }
    // SETDIBITSTODEVICE: `zeilen` rows from row `erste` (counted from the
    // bottom of a bottom-up bitmap) are in `dib.pixel`.
    void BitsZumGeraet(QPoint ziel, const Dib& dib, QRect quelle, int erste, int zeilen)
    {
        const std::int32_t offBmi = 76, offBits = offBmi + std::int32_t(dib.kopf.size());
        Datensatz(80,
                  {0, 0, 0, 0, ziel.x(), ziel.y(), quelle.x(), quelle.y(), quelle.width(), quelle.height(), offBmi,
                   std::int32_t(dib.kopf.size()), offBits, std::int32_t(dib.pixel.size()), 0, erste, zeilen},
                  dib.kopf + dib.pixel);
    }
    // GRADIENTFILL: corners (logical point, colour 0x00bbggrr) and the
    // parts by corner numbers: pairs for rectangles (mode 0 across, 1 down),
    // triples for triangles (mode 2).
    struct Verlaufsecke {
        QPoint p;
        std::uint32_t farbe;
    };
    void Verlauf(const QVector<Verlaufsecke>& ecken, const QVector<int>& teile, int modus)
    {
        QByteArray roh;
        for (const Verlaufsecke& e : ecken) {
            Wort(roh, std::uint32_t(e.p.x()));
            Wort(roh, std::uint32_t(e.p.y()));
            for (int k = 0; k < 3; ++k)
                Halb(roh, std::int16_t(std::uint16_t(((e.farbe >> (8 * k)) & 0xff) * 257)));
            Halb(roh, 0);
        }
        for (int t : teile)
            Wort(roh, std::uint32_t(t));
        const std::int32_t n = modus == 2 ? 3 : 2;
        Datensatz(118, {0, 0, 0, 0, std::int32_t(ecken.size()), std::int32_t(teile.size() / n), modus}, roh);
    }

    void BltArt(int typ, QRect ziel, const Dib* dib, QPoint quelle, QSize quellGroesse, std::uint32_t rop)
    {
        const bool strecken = typ != 76;
        const std::int32_t offBmi = strecken ? 108 : 100;
        const std::int32_t cbBmi = dib ? std::int32_t(dib->kopf.size()) : 0;
        const std::int32_t cbBits = dib ? std::int32_t(dib->pixel.size()) : 0;
        QByteArray roh;
        for (float f : {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}) {
            std::uint32_t w;
            std::memcpy(&w, &f, 4);
            Wort(roh, w);
        }
        for (std::int32_t f : {0, 0, dib ? offBmi : 0, cbBmi, dib ? offBmi + cbBmi : 0, cbBits})
            Wort(roh, std::uint32_t(f));
        if (strecken) {
            Wort(roh, std::uint32_t(quellGroesse.width()));
            Wort(roh, std::uint32_t(quellGroesse.height()));
        }
        if (dib)
            roh += dib->kopf + dib->pixel;
        Datensatz(std::uint32_t(typ),
                  {0, 0, 0, 0, ziel.x(), ziel.y(), ziel.width(), ziel.height(), std::int32_t(rop), quelle.x(), quelle.y()},
                  roh);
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

    // EXTTEXTOUTW with text options (2 opaque, 4 clipped) and their
    // rectangle in logical units; no spacing.
    void TextMitRechteck(int x, int y, const QString& text, std::uint32_t optionen, QRect rechteck)
    {
        QByteArray roh;
        for (QChar z : text)
            Halb(roh, std::int16_t(z.unicode()));
        Datensatz(84,
                  {0, 0, 0, 0, 1, 0, 0, x, y, std::int32_t(text.size()), 76, std::int32_t(optionen), rechteck.left(),
                   rechteck.top(), rechteck.right(), rechteck.bottom(), 0},
                  roh);
    }
    // POLYTEXTOUTW: strings at their reference points.
    struct Textstelle {
        QPoint p;
        QString text;
    };
    void Texte(const QVector<Textstelle>& texte)
    {
        const std::int32_t fest = 40 + 40 * std::int32_t(texte.size());
        QByteArray teile, zeichen;
        for (const Textstelle& t : texte) {
            for (std::int32_t f : {t.p.x(), t.p.y(), std::int32_t(t.text.size()), fest + std::int32_t(zeichen.size()), 0,
                                   0, 0, 0, 0, 0})
                Wort(teile, std::uint32_t(f));
            for (QChar z : t.text)
                Halb(zeichen, std::int16_t(z.unicode()));
            while (zeichen.size() % 4)
                zeichen.append('\0');
        }
        Datensatz(97, {0, 0, 0, 0, 1, 0, 0, std::int32_t(texte.size())}, teile + zeichen);
    }
    // SMALLTEXTOUT without a rectangle, in 8-bit characters when `klein`.
    void KleinerText(int x, int y, const QString& text, bool klein)
    {
        QByteArray roh;
        for (QChar z : text) {
            if (klein)
                roh.append(char(z.unicode() & 0xff));
            else
                Halb(roh, std::int16_t(z.unicode()));
        }
        Datensatz(108, {x, y, std::int32_t(text.size()), std::int32_t(0x100 | (klein ? 0x200 : 0)), 1, 0, 0}, roh);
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
    static std::vector<std::int32_t> EinheitsXform() { return XformWerte(Xform{}); }
    // Region data: its header (bounds exclusive) and the rectangles.
    static QByteArray Region(const QVector<QRect>& rechtecke)
    {
        QByteArray roh;
        QRect alle;
        for (const QRect& r : rechtecke)
            alle |= r;
        for (std::int32_t f : {32, 1, std::int32_t(rechtecke.size()), std::int32_t(16 * rechtecke.size()), alle.left(),
                               alle.top(), alle.right() + 1, alle.bottom() + 1})
            Wort(roh, std::uint32_t(f));
        for (const QRect& r : rechtecke)
            for (std::int32_t f : {r.left(), r.top(), r.right() + 1, r.bottom() + 1})
                Wort(roh, std::uint32_t(f));
        return roh;
    }
    static std::vector<std::int32_t> XformWerte(const Xform& x)
    {
        std::vector<std::int32_t> w;
        for (float f : {x.m11, x.m12, x.m21, x.m22, x.dx, x.dy}) {
            std::int32_t i;
            std::memcpy(&i, &f, 4);
            w.push_back(i);
        }
        return w;
    }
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
