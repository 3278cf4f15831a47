// The metafile player: bitmaps (StretchDIBits, SetDIBitsToDevice, BitBlt,
// StretchBlt, MaskBlt, PlgBlt, TransparentBlt, AlphaBlend) and gradients.
#include "platform/druckflaeche.h"
#include "platform/emf_spieler.h"

#include <QPolygonF>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

namespace platform::emf {

namespace {

// Bitmaps: the pixels we decode at most (a scanned A4 page at 600 dpi has
// 35 million); a larger one is not drawn.
constexpr u64 kHoechstePixel = u64(1) << 26;
// Raster operations: the bitmap copied; the brush, black or white over the
// rectangle. As one byte (a MaskBlt's two operations): copy, and leave the
// page as it is.
constexpr u32 kSRCCOPY = 0x00CC0020u, kPATCOPY = 0x00F00021u, kBLACKNESS = 0x00000042u, kWHITENESS = 0x00FF0062u;
constexpr int kKopieren = 0xCC, kBelassen = 0xAA;
// Gradients: the pixels a gradient's picture has at most along a side,
// one every 0.2 mm (0.1 mm units) below that, so that a triangle's edge
// shows no steps on paper, and the pixels all gradients of one playing
// may compute; past those, triangles are filled flat in their mean colour.
constexpr int kVerlaufSeite = 512;
constexpr double kVerlaufSchritt = 2;
constexpr u64 kVerlaufBudget = u64(1) << 22;

// Whether the mask has a set bit at `p` (outside it: not set).
bool Gesetzt(const QImage& maske, QPoint p)
{
    if (!maske.valid(p))
        return false;
    return maske.depth() == 1 ? maske.pixelIndex(p) == 1 : qGray(maske.pixel(p)) >= 128;
}

// `teil` with the pixels whose operation is "leave the page" made
// transparent: `eins` for set mask bits, `null` for clear ones (each copy
// or leave); the mask pixel of teil's (0, 0) is `versatz`.
QImage Maskiert(const QImage& teil, const QImage& maske, QPoint versatz, int eins, int null)
{
    QImage bild = teil.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < bild.height(); ++y) {
        QRgb* z = reinterpret_cast<QRgb*>(bild.scanLine(y));
        for (int x = 0; x < bild.width(); ++x)
            if ((Gesetzt(maske, versatz + QPoint(x, y)) ? eins : null) == kBelassen)
                z[x] = 0;
    }
    return bild;
}

int Seite(double laenge)
{
    if (!(laenge > 0))
        return 2;
    return int(std::clamp(laenge / kVerlaufSchritt, 2.0, double(kVerlaufSeite)));
}

struct Ecke {
    QPointF p;             // logical units
    double r, g, b;        // 0 to 255
};

QRgb Mischung(const Ecke& a, const Ecke& b, double t)
{
    return qRgb(int(std::lround(a.r + (b.r - a.r) * t)), int(std::lround(a.g + (b.g - a.g) * t)),
                int(std::lround(a.b + (b.b - a.b) * t)));
}

// A convex polygon cut to a rectangle, in floating point: Qt's own path
// clipping loses its way with corners a million times beyond the
// rectangle, and a region of such a polygon would be scanned row by row.
QPolygonF Zugeschnitten(QPolygonF p, const QRectF& r)
{
    const auto schneide = [&p](auto innen, auto schnitt) {
        QPolygonF q;
        for (qsizetype i = 0; i < p.size(); ++i) {
            const QPointF a = p[i], b = p[(i + 1) % p.size()];
            if (innen(a))
                q << a;
            if (innen(a) != innen(b))
                q << schnitt(a, b);
        }
        p = q;
    };
    const auto aufX = [](QPointF a, QPointF b, double x) {
        return QPointF(x, a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x()));
    };
    const auto aufY = [](QPointF a, QPointF b, double y) {
        return QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y);
    };
    schneide([&](QPointF a) { return a.x() >= r.left(); }, [&](QPointF a, QPointF b) { return aufX(a, b, r.left()); });
    schneide([&](QPointF a) { return a.x() <= r.right(); }, [&](QPointF a, QPointF b) { return aufX(a, b, r.right()); });
    schneide([&](QPointF a) { return a.y() >= r.top(); }, [&](QPointF a, QPointF b) { return aufY(a, b, r.top()); });
    schneide([&](QPointF a) { return a.y() <= r.bottom(); }, [&](QPointF a, QPointF b) { return aufY(a, b, r.bottom()); });
    return p;
}

} // namespace

// The pixels of a device-independent bitmap, top row first (see the
// declaration for what gives a null image).
QImage Dib(const Datensatz& d, u32 offBmi, u32 cbBmi, u32 offBits, u32 cbBits, u32 verwendung, bool* vonUnten,
           const DibWahl& wahl)
{
    d.Bereich(offBmi, cbBmi, "the bitmap header");
    d.Bereich(offBits, cbBits, "the bitmap");
    if (cbBmi < 12)
        throw Schaden{QStringLiteral("%1 bytes are too few for a bitmap header").arg(cbBmi)};
    const u32 kopf = d.U32(offBmi);
    i32 breite, hoehe;
    u32 tiefe, kompression = 0, farbenGenutzt = 0, farbschritt = 4;
    if (kopf == 12) { // the old core header: 16-bit sizes, three-byte colours
        breite = d.U16(u64(offBmi) + 4);
        hoehe = d.U16(u64(offBmi) + 6);
        tiefe = d.U16(u64(offBmi) + 10);
        farbschritt = 3;
    } else {
        if (kopf < 40 || kopf > cbBmi)
            throw Schaden{QStringLiteral("its bitmap header of %1 bytes does not fit %2").arg(kopf).arg(cbBmi)};
        breite = d.I32(u64(offBmi) + 4);
        hoehe = d.I32(u64(offBmi) + 8);
        tiefe = d.U16(u64(offBmi) + 14);
        kompression = d.U32(u64(offBmi) + 16);
        farbenGenutzt = d.U32(u64(offBmi) + 32);
    }
    if (breite <= 0 || hoehe == 0 || hoehe == std::numeric_limits<i32>::min())
        throw Schaden{QStringLiteral("a bitmap of %1 x %2 pixels").arg(breite).arg(hoehe)};
    *vonUnten = hoehe > 0;
    const u64 w = u64(breite);
    // A band holds only some of the bitmap's rows.
    const u64 h = wahl.zeilen ? std::min<u64>(*wahl.zeilen, u64(std::abs(std::int64_t(hoehe))))
                              : u64(std::abs(std::int64_t(hoehe)));
    if (h == 0)
        return {};
    const bool felder = kompression == 3 && (tiefe == 16 || tiefe == 32);
    // Alpha is taken from plain 32-bit pixels only (blue, green, red, alpha).
    const bool alpha = wahl.alpha && tiefe == 32 && kompression == 0;
    if (verwendung != 0 || (kompression != 0 && !felder)
        || !(tiefe == 1 || tiefe == 4 || tiefe == 8 || tiefe == 16 || tiefe == 24 || tiefe == 32))
        return {};
    // The colour masks follow a plain header and lie inside a larger one.
    u64 tabelle = u64(offBmi) + kopf;
    u32 masken[3] = {0x7c00, 0x03e0, 0x001f}; // 16 bits without masks: 5-5-5
    if (tiefe == 32)
        masken[0] = 0xff0000, masken[1] = 0xff00, masken[2] = 0xff;
    if (felder) {
        const u64 m = kopf == 40 ? tabelle : u64(offBmi) + 40;
        d.Bereich(m, 12, "the colour masks");
        if (m + 12 > u64(offBmi) + cbBmi)
            throw Schaden{QStringLiteral("the colour masks lie beyond the bitmap header")};
        for (int i = 0; i < 3; ++i)
            masken[i] = d.U32(m + 4 * u64(i));
        if (kopf == 40)
            tabelle += 12;
    }
    QVector<QRgb> farben;
    if (tiefe <= 8) {
        const u32 moeglich = 1u << tiefe;
        const u32 n = farbenGenutzt == 0 ? moeglich : std::min(farbenGenutzt, moeglich);
        if (tabelle + u64(n) * farbschritt > u64(offBmi) + cbBmi)
            throw Schaden{QStringLiteral("its %1 colours lie beyond the bitmap header").arg(n)};
        for (u32 i = 0; i < n; ++i) {
            const u64 o = tabelle + u64(i) * farbschritt;
            farben << qRgb(d.U8(o + 2), d.U8(o + 1), d.U8(o));
        }
        while (farben.size() < qsizetype(moeglich))
            farben << qRgb(0, 0, 0);
    }
    const u64 zeile = (w * tiefe + 31) / 32 * 4;
    if (zeile * h > cbBits)
        throw Schaden{QStringLiteral("its %1 x %2 pixels need more than the bitmap's %3 bytes").arg(w).arg(h).arg(cbBits)};
    if (w * h > kHoechstePixel)
        return {};
    QImage bild;
    switch (tiefe) {
    case 1: bild = QImage(int(w), int(h), QImage::Format_Mono); break;
    case 4:
    case 8: bild = QImage(int(w), int(h), QImage::Format_Indexed8); break;
    default:
        bild = QImage(int(w), int(h), alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        break;
    }
    if (bild.isNull())
        return {};
    if (tiefe <= 8)
        bild.setColorTable(farben);
    const auto kanal = [](u32 wert, u32 maske) -> int {
        if (maske == 0)
            return 0;
        const int schieben = std::countr_zero(maske);
        const u32 hoechst = maske >> schieben;
        return int(u64((wert & maske) >> schieben) * 255 / hoechst);
    };
    const char* bits = d.Daten() + offBits;
    for (u64 y = 0; y < h; ++y) {
        const char* q = bits + (*vonUnten ? h - 1 - y : y) * zeile;
        uchar* z = bild.scanLine(int(y));
        switch (tiefe) {
        case 1: std::memcpy(z, q, std::size_t((w + 7) / 8)); break;
        case 8: std::memcpy(z, q, std::size_t(w)); break;
        case 4:
            for (u64 x = 0; x < w; ++x)
                z[x] = (x % 2 == 0) ? uchar(uchar(q[x / 2]) >> 4) : uchar(uchar(q[x / 2]) & 0x0f);
            break;
        case 24:
            for (u64 x = 0; x < w; ++x)
                reinterpret_cast<QRgb*>(z)[x] = qRgb(uchar(q[3 * x + 2]), uchar(q[3 * x + 1]), uchar(q[3 * x]));
            break;
        case 16:
            for (u64 x = 0; x < w; ++x) {
                const u32 v = qFromLittleEndian<std::uint16_t>(q + 2 * x);
                reinterpret_cast<QRgb*>(z)[x] = qRgb(kanal(v, masken[0]), kanal(v, masken[1]), kanal(v, masken[2]));
            }
            break;
        case 32:
            if (alpha) {
                for (u64 x = 0; x < w; ++x) {
                    // Premultiplied as stored; a colour above its alpha is damage, held to it.
                    const int a = uchar(q[4 * x + 3]);
                    reinterpret_cast<QRgb*>(z)[x] = qRgba(std::min(a, int(uchar(q[4 * x + 2]))),
                                                          std::min(a, int(uchar(q[4 * x + 1]))),
                                                          std::min(a, int(uchar(q[4 * x]))), a);
                }
                break;
            }
            for (u64 x = 0; x < w; ++x) {
                const u32 v = qFromLittleEndian<u32>(q + 4 * x);
                reinterpret_cast<QRgb*>(z)[x] = qRgb(kanal(v, masken[0]), kanal(v, masken[1]), kanal(v, masken[2]));
            }
            break;
        }
    }
    return bild;
}


void Spieler::BildZeichnen(const QImage& bild, const QTransform& bildZuLogisch)
{
    if (!m_c || m_pfadOffen || bild.isNull())
        return;
    Stil();
    m_c->BildAbbilden(bild, bildZuLogisch * Gesamt());
}

void Spieler::Abbilden(const QImage& bild, double xQuelle, double oben, double bQuelle, double hQuelle, double xZiel,
                       double yZiel, double bZiel, double hZiel)
{
    if (bild.isNull() || bZiel == 0 || hZiel == 0 || bQuelle == 0 || hQuelle == 0)
        return;
    const QRectF quellF = QRectF(QPointF(xQuelle, oben), QPointF(xQuelle + bQuelle, oben + hQuelle))
                              .normalized()
                              .intersected(QRectF(bild.rect()));
    const QRect quelle = quellF.toAlignedRect() & bild.rect();
    if (quelle.isEmpty())
        return;
    const QImage teil = quelle == bild.rect() ? bild : bild.copy(quelle);
    // Picture pixels to logical units.
    BildZeichnen(teil, QTransform::fromTranslate(quelle.left() - xQuelle, quelle.top() - oben)
                           * QTransform::fromScale(bZiel / bQuelle, hZiel / hQuelle)
                           * QTransform::fromTranslate(xZiel, yZiel));
}

// StretchDIBits, BitBlt, StretchBlt, TransparentBlt and AlphaBlend: the
// source rectangle of the bitmap onto the destination rectangle (logical
// units; a negative extent mirrors). A Blt without a bitmap fills its
// rectangle.
void Spieler::Bitmapdatensatz(const Datensatz& d)
{
    const u32 typ = d.Typ();
    i32 xZiel, yZiel, bZiel, hZiel, xQuelle, yQuelle, bQuelle, hQuelle;
    u32 rop, verwendung, offBmi, cbBmi, offBits, cbBits;
    if (typ == EMR_STRETCHDIBITS) {
        d.Mindestens(80);
        xZiel = d.I32(24), yZiel = d.I32(28), xQuelle = d.I32(32), yQuelle = d.I32(36);
        bQuelle = d.I32(40), hQuelle = d.I32(44);
        offBmi = d.U32(48), cbBmi = d.U32(52), offBits = d.U32(56), cbBits = d.U32(60);
        verwendung = d.U32(64), rop = d.U32(68), bZiel = d.I32(72), hZiel = d.I32(76);
    } else {
        // BitBlt, and the same with the source's size after it.
        const bool gestreckt = typ != EMR_BITBLT;
        d.Mindestens(gestreckt ? 108 : 100);
        xZiel = d.I32(24), yZiel = d.I32(28), bZiel = d.I32(32), hZiel = d.I32(36);
        rop = d.U32(40), xQuelle = d.I32(44), yQuelle = d.I32(48);
        verwendung = d.U32(80), offBmi = d.U32(84), cbBmi = d.U32(88), offBits = d.U32(92), cbBits = d.U32(96);
        // BitBlt copies as many pixels as the destination is wide and high.
        bQuelle = gestreckt ? d.I32(100) : i32(std::min<std::int64_t>(std::abs(std::int64_t(bZiel)), INT_MAX));
        hQuelle = gestreckt ? d.I32(104) : i32(std::min<std::int64_t>(std::abs(std::int64_t(hZiel)), INT_MAX));
    }
    const bool blt = typ == EMR_BITBLT || typ == EMR_STRETCHBLT;
    if (cbBmi == 0 && typ != EMR_STRETCHDIBITS) {
        if (!blt)
            return; // nothing to lay over the page
        // No source: the raster operation paints the rectangle.
        Pinsel pinsel = m_z.pinsel;
        if (rop == kBLACKNESS)
            pinsel = EinfacherPinsel(kBS_SOLID, 0x000000);
        else if (rop == kWHITENESS)
            pinsel = EinfacherPinsel(kBS_SOLID, 0xffffff);
        else if (rop != kPATCOPY)
            return;
        QPainterPath p;
        p.addRect(QRectF(QPointF(xZiel, yZiel), QPointF(double(xZiel) + bZiel, double(yZiel) + hZiel)).normalized());
        if (!m_pfadOffen)
            Fuellen(Gesamt().map(p), pinsel);
        return;
    }
    // AlphaBlend's blend function: operation (over), flags, constant
    // alpha, and whether the pixels carry their own alpha.
    const int konstant = int((rop >> 16) & 0xff);
    DibWahl wahl;
    wahl.alpha = typ == EMR_ALPHABLEND && ((rop >> 24) & 0xff) == 1;
    bool vonUnten = false;
    QImage bild = Dib(d, offBmi, cbBmi, offBits, cbBits, verwendung, &vonUnten, wahl);
    if (!m_c || m_pfadOffen || bild.isNull())
        return;
    if (blt || typ == EMR_STRETCHDIBITS) {
        if (rop != kSRCCOPY)
            return; // other operations read the page
    } else if (typ == EMR_TRANSPARENTBLT) {
        // The pixels of the one colour leave the page as it is.
        const QRgb durchsichtig = Farbe(rop).rgb();
        bild = bild.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < bild.height(); ++y) {
            QRgb* z = reinterpret_cast<QRgb*>(bild.scanLine(y));
            for (int x = 0; x < bild.width(); ++x)
                if ((z[x] | 0xff000000u) == (durchsichtig | 0xff000000u))
                    z[x] = 0;
        }
    } else { // AlphaBlend
        if ((rop & 0xff) != 0 || konstant == 0)
            return;
        bild = bild.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (konstant < 255)
            for (int y = 0; y < bild.height(); ++y) {
                uchar* z = bild.scanLine(y);
                for (int i = 0; i < 4 * bild.width(); ++i)
                    z[i] = uchar(z[i] * konstant / 255);
            }
    }
    // The source rectangle in the top-down picture: StretchDIBits counts
    // a bottom-up bitmap's rows from its bottom, a Blt's source is a
    // device context, counted from the top.
    const double oben = (typ == EMR_STRETCHDIBITS && vonUnten) ? double(bild.height()) - yQuelle - hQuelle
                                                               : double(yQuelle);
    Abbilden(bild, xQuelle, oben, bQuelle, hQuelle, xZiel, yZiel, bZiel, hZiel);
}

// SetDIBitsToDevice: pixels one to one onto device pixels from the
// destination point (the only logical thing about it); the bits may hold
// only a band of the bitmap's rows (from its bottom, for a bottom-up one).
void Spieler::BitsZumGeraet(const Datensatz& d)
{
    d.Mindestens(76);
    const i32 xZiel = d.I32(24), yZiel = d.I32(28), xQuelle = d.I32(32), yQuelle = d.I32(36);
    const i32 bQuelle = d.I32(40), hQuelle = d.I32(44);
    const u32 erste = d.U32(68);
    DibWahl wahl;
    wahl.zeilen = d.U32(72);
    bool vonUnten = false;
    const QImage bild = Dib(d, d.U32(48), d.U32(52), d.U32(56), d.U32(60), d.U32(64), &vonUnten, wahl);
    if (!m_c || m_pfadOffen || bild.isNull() || bQuelle <= 0 || hQuelle <= 0)
        return;
    const double oben = vonUnten ? double(erste) + bild.height() - yQuelle - hQuelle : double(yQuelle) - erste;
    const QRect quelle = QRectF(xQuelle, oben, bQuelle, hQuelle).intersected(QRectF(bild.rect())).toAlignedRect()
                         & bild.rect();
    if (quelle.isEmpty())
        return;
    const QPointF o = Gesamt().map(QPointF(xZiel, yZiel));
    Stil();
    m_c->BildAbbilden(bild.copy(quelle), QTransform::fromTranslate(quelle.left() - double(xQuelle), quelle.top() - oben)
                                             * QTransform::fromScale(m_ax, m_ay) * QTransform::fromTranslate(o.x(), o.y()));
}

// MaskBlt: where the mask is set the first raster operation, elsewhere the
// second; we draw the two that need no page pixels, copying and leaving
// the page. Without a mask it is a BitBlt.
void Spieler::Maskendatensatz(const Datensatz& d)
{
    d.Mindestens(128);
    const i32 xZiel = d.I32(24), yZiel = d.I32(28), bZiel = d.I32(32), hZiel = d.I32(36);
    const u32 rop = d.U32(40);
    const i32 xQuelle = d.I32(44), yQuelle = d.I32(48), xMaske = d.I32(100), yMaske = d.I32(104);
    bool vonUnten = false;
    const QImage bild =
        d.U32(88) == 0 ? QImage() : Dib(d, d.U32(84), d.U32(88), d.U32(92), d.U32(96), d.U32(80), &vonUnten);
    const QImage maske =
        d.U32(116) == 0 ? QImage() : Dib(d, d.U32(112), d.U32(116), d.U32(120), d.U32(124), d.U32(108), &vonUnten);
    if (!m_c || m_pfadOffen || bild.isNull())
        return;
    const int vorne = int((rop >> 16) & 0xff), hinten = int((rop >> 24) & 0xff);
    const auto gezeichnet = [](int op) { return op == kKopieren || op == kBelassen; };
    if (maske.isNull() ? vorne != kKopieren : !(gezeichnet(vorne) && gezeichnet(hinten)))
        return;
    const i32 b = i32(std::min<std::int64_t>(std::abs(std::int64_t(bZiel)), INT_MAX));
    const i32 h = i32(std::min<std::int64_t>(std::abs(std::int64_t(hZiel)), INT_MAX));
    const QRect quelle =
        QRectF(xQuelle, yQuelle, b, h).intersected(QRectF(bild.rect())).toAlignedRect() & bild.rect();
    if (quelle.isEmpty() || bZiel == 0 || hZiel == 0)
        return;
    QImage teil = bild.copy(quelle);
    if (!maske.isNull())
        teil = Maskiert(teil, maske,
                        QPoint(xMaske + (quelle.left() - xQuelle), yMaske + (quelle.top() - yQuelle)), vorne, hinten);
    BildZeichnen(teil, QTransform::fromTranslate(quelle.left() - double(xQuelle), quelle.top() - double(yQuelle))
                           * QTransform::fromScale(bZiel < 0 ? -1 : 1, hZiel < 0 ? -1 : 1)
                           * QTransform::fromTranslate(xZiel, yZiel));
}

// PlgBlt: the source rectangle onto the parallelogram whose first three
// corners the record gives (the source's upper-left, upper-right and
// lower-left); where a mask is given, only its set pixels.
void Spieler::Parallelogramm(const Datensatz& d)
{
    d.Mindestens(140);
    const QPointF p0(d.I32(24), d.I32(28)), p1(d.I32(32), d.I32(36)), p2(d.I32(40), d.I32(44));
    const i32 xQuelle = d.I32(48), yQuelle = d.I32(52), bQuelle = d.I32(56), hQuelle = d.I32(60);
    const i32 xMaske = d.I32(112), yMaske = d.I32(116);
    bool vonUnten = false;
    const QImage bild =
        d.U32(100) == 0 ? QImage() : Dib(d, d.U32(96), d.U32(100), d.U32(104), d.U32(108), d.U32(92), &vonUnten);
    const QImage maske =
        d.U32(128) == 0 ? QImage() : Dib(d, d.U32(124), d.U32(128), d.U32(132), d.U32(136), d.U32(120), &vonUnten);
    if (!m_c || m_pfadOffen || bild.isNull() || bQuelle == 0 || hQuelle == 0)
        return;
    const QRect quelle = QRectF(QPointF(xQuelle, yQuelle), QPointF(double(xQuelle) + bQuelle, double(yQuelle) + hQuelle))
                             .normalized()
                             .intersected(QRectF(bild.rect()))
                             .toAlignedRect()
                         & bild.rect();
    if (quelle.isEmpty())
        return;
    QImage teil = bild.copy(quelle);
    if (!maske.isNull())
        teil = Maskiert(teil, maske,
                        QPoint(xMaske + (quelle.left() - xQuelle), yMaske + (quelle.top() - yQuelle)), kKopieren,
                        kBelassen);
    const QPointF a = (p1 - p0) / bQuelle, b = (p2 - p0) / hQuelle;
    BildZeichnen(teil, QTransform::fromTranslate(quelle.left() - double(xQuelle), quelle.top() - double(yQuelle))
                           * QTransform(a.x(), a.y(), b.x(), b.y(), p0.x(), p0.y()));
}

// GradientFill: rectangles shaded from one corner's colour to the other's,
// across (mode 0) or down (mode 1), or triangles shaded between their
// corners' colours (mode 2). Drawn as pictures of the shading.
void Spieler::Verlauf(const Datensatz& d)
{
    d.Mindestens(36);
    const u32 ecken = d.U32(24), teile = d.U32(28), modus = d.U32(32);
    if (modus > 2)
        throw Schaden{QStringLiteral("gradient mode %1 does not exist").arg(modus)};
    d.Bereich(36, u64(ecken) * 16, "the gradient's corners");
    const u64 offTeile = 36 + u64(ecken) * 16;
    const u64 jeTeil = modus == 2 ? 12 : 8;
    d.Bereich(offTeile, u64(teile) * jeTeil, "the gradient's parts");
    for (u64 i = 0; i < u64(teile) * (jeTeil / 4); ++i)
        if (const u32 n = d.U32(offTeile + 4 * i); n >= ecken)
            throw Schaden{QStringLiteral("the gradient names corner %1 of %2").arg(n).arg(ecken)};
    if (!m_c || m_pfadOffen)
        return;
    const auto ecke = [&](u32 n) {
        const u64 o = 36 + u64(n) * 16;
        return Ecke{QPointF(d.I32(o), d.I32(o + 4)), d.U16(o + 8) / 257.0, d.U16(o + 10) / 257.0,
                    d.U16(o + 12) / 257.0};
    };
    const QTransform g = Gesamt();
    for (u64 i = 0; i < teile; ++i) {
        const u64 o = offTeile + i * jeTeil;
        if (modus < 2) {
            const Ecke a = ecke(d.U32(o)), b = ecke(d.U32(o + 4));
            const QPointF diag = b.p - a.p;
            if (diag.x() == 0 || diag.y() == 0)
                continue;
            const bool quer = modus == 0;
            const QPointF ende = g.map(quer ? QPointF(b.p.x(), a.p.y()) : QPointF(a.p.x(), b.p.y()));
            const QPointF d0 = ende - g.map(a.p);
            const int n = Seite(std::hypot(d0.x(), d0.y()));
            QImage bild(quer ? n : 1, quer ? 1 : n, QImage::Format_RGB32);
            for (int k = 0; k < n; ++k)
                bild.setPixel(quer ? k : 0, quer ? 0 : k, Mischung(a, b, (k + 0.5) / n));
            BildZeichnen(bild, QTransform::fromScale(quer ? diag.x() / n : diag.x(), quer ? diag.y() : diag.y() / n)
                                   * QTransform::fromTranslate(a.p.x(), a.p.y()));
            continue;
        }
        const Ecke e[3] = {ecke(d.U32(o)), ecke(d.U32(o + 4)), ecke(d.U32(o + 8))};
        const QPolygonF dreieck = g.map(QPolygonF{e[0].p, e[1].p, e[2].p});
        const QPointF u = dreieck[1] - dreieck[0], v = dreieck[2] - dreieck[0];
        const double flaeche = u.x() * v.y() - u.y() * v.x();
        if (!(std::abs(flaeche) > 1e-9))
            continue;
        // Only the part within the clipping field can reach the page.
        const QPolygonF sichtbar = Zugeschnitten(dreieck, QRectF(m_feld));
        if (sichtbar.size() < 3)
            continue;
        QPainterPath umriss;
        umriss.addPolygon(sichtbar);
        umriss.closeSubpath();
        const QRectF box = sichtbar.boundingRect();
        if (box.isEmpty())
            continue;
        const int bn = Seite(box.width()), hn = Seite(box.height());
        if (m_verlaufPixel + u64(bn) * u64(hn) > kVerlaufBudget) {
            const auto mittel = [&](double Ecke::*k) { return std::lround((e[0].*k + e[1].*k + e[2].*k) / 3); };
            Fuellen(umriss, EinfacherPinsel(kBS_SOLID, u32(mittel(&Ecke::r)) | u32(mittel(&Ecke::g)) << 8
                                                   | u32(mittel(&Ecke::b)) << 16));
            continue;
        }
        m_verlaufPixel += u64(bn) * u64(hn);
        // Each pixel's colour from its centre's weights to the three
        // corners; pixels whose centre lies outside stay transparent, so
        // the triangles of a mesh meet without gap or overlap.
        QImage bild(bn, hn, QImage::Format_ARGB32);
        for (int y = 0; y < hn; ++y) {
            QRgb* z = reinterpret_cast<QRgb*>(bild.scanLine(y));
            for (int x = 0; x < bn; ++x) {
                const QPointF q = QPointF(box.left() + (x + 0.5) * box.width() / bn,
                                          box.top() + (y + 0.5) * box.height() / hn)
                                  - dreieck[0];
                const double w1 = (q.x() * v.y() - q.y() * v.x()) / flaeche;
                const double w2 = (u.x() * q.y() - u.y() * q.x()) / flaeche;
                const double w0 = 1 - w1 - w2;
                if (!(w0 >= 0 && w1 >= 0 && w2 >= 0)) {
                    z[x] = 0;
                    continue;
                }
                z[x] = qRgb(int(std::lround(w0 * e[0].r + w1 * e[1].r + w2 * e[2].r)),
                            int(std::lround(w0 * e[0].g + w1 * e[1].g + w2 * e[2].g)),
                            int(std::lround(w0 * e[0].b + w1 * e[1].b + w2 * e[2].b)));
            }
        }
        Stil();
        m_c->BildAbbilden(bild, QTransform::fromScale(box.width() / bn, box.height() / hn)
                                    * QTransform::fromTranslate(box.left(), box.top()));
    }
}

} // namespace platform::emf
