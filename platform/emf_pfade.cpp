// The metafile player: paths (brackets, stroking, filling, widening),
// clipping, and regions painted with a brush.
#include "platform/druckflaeche.h"
#include "platform/emf_spieler.h"

#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

namespace platform::emf {

namespace {

// The region's rectangles joined pairwise, so that many rectangles cost
// n log n and not n squared.
QRegion Vereinigung(const std::vector<QRect>& r, std::size_t von, std::size_t bis)
{
    if (bis - von == 1)
        return QRegion(r[von]);
    if (bis == von)
        return QRegion();
    const std::size_t mitte = von + (bis - von) / 2;
    return Vereinigung(r, von, mitte) | Vereinigung(r, mitte, bis);
}

// Logical coordinates of painted regions are kept within this, so that
// every width and every shift below stays within 32 bits.
constexpr i32 kRegionsgrenze = 1 << 28;

i32 Begrenzt(i32 v)
{
    return std::clamp(v, -kRegionsgrenze, kRegionsgrenze);
}

} // namespace

// ---- paths ----

void Spieler::PfadBeginnen()
{
    m_pfadOffen = true;
    m_pfad = QPainterPath();
}

void Spieler::PfadBeenden()
{
    m_pfadOffen = false;
}

void Spieler::FigurSchliessen()
{
    if (m_pfadOffen)
        m_pfad.closeSubpath();
}

void Spieler::PfadVerwerfen()
{
    m_pfadOffen = false;
    m_pfad = QPainterPath();
}

void Spieler::PfadMalen(const Datensatz& d)
{
    d.Mindestens(24);
    if (m_pfadOffen)
        return;
    QPainterPath p = m_pfad;
    p.setFillRule(Fuellregel());
    PfadZeichnen(p, d.Typ() != EMR_STROKEPATH, d.Typ() != EMR_FILLPATH);
    m_pfad = QPainterPath();
}

// WidenPath: the path becomes the outline the pen would draw of it.
void Spieler::PfadVerbreitern()
{
    if (m_pfadOffen || m_pfad.isEmpty() || StiftLeer())
        return;
    QPainterPathStroker s;
    const bool geometrisch = m_z.stift.geometrisch || m_z.stift.breite > 1;
    s.setWidth(std::max(geometrisch ? Stiftbreite() : 0.0, Geraetepixel()));
    if (m_z.stift.geometrisch) {
        switch (m_z.stift.stil & 0xf00) {
        case 0x100: s.setCapStyle(Qt::SquareCap); break;
        case 0x200: s.setCapStyle(Qt::FlatCap); break;
        default: s.setCapStyle(Qt::RoundCap); break;
        }
        switch (m_z.stift.stil & 0xf000) {
        case 0x1000: s.setJoinStyle(Qt::BevelJoin); break;
        case 0x2000: s.setJoinStyle(Qt::MiterJoin); break;
        default: s.setJoinStyle(Qt::RoundJoin); break;
        }
    } else {
        s.setCapStyle(Qt::RoundCap);
        s.setJoinStyle(Qt::RoundJoin);
    }
    s.setMiterLimit(m_z.gehrung / 2);
    m_pfad = s.createStroke(m_pfad);
    // The outline's pieces overlap: all of them are inside.
    m_pfad.setFillRule(Qt::WindingFill);
}

void Spieler::PfadAlsSchnitt(const Datensatz& d)
{
    d.Mindestens(12);
    if (m_pfadOffen)
        return;
    QPainterPath p = m_pfad;
    p.setFillRule(Fuellregel());
    const u32 modus = d.U32(8);
    if (modus >= kRGN_AND && modus <= kRGN_COPY)
        SchnittVerknuepfen(Region(p), modus);
    m_pfad = QPainterPath();
}

// ---- clipping ----

void Spieler::SchnittRechteck(const Datensatz& d)
{
    d.Mindestens(24);
    QPainterPath p;
    p.addRect(d.RechteckF(8));
    SchnittVerknuepfen(Region(Gesamt().map(p)), d.Typ() == EMR_INTERSECTCLIPRECT ? kRGN_AND : kRGN_DIFF);
}

void Spieler::SchnittVerschieben(const Datensatz& d)
{
    d.Mindestens(16);
    if (m_z.schnitt) {
        const QTransform g = Gesamt();
        const QPointF v = g.map(QPointF(d.I32(8), d.I32(12))) - g.map(QPointF(0, 0));
        m_z.schnitt = m_z.schnitt->translated(Runde(v.x()), Runde(v.y())) & QRegion(m_feld);
    }
}

std::vector<QRect> Spieler::RegionLesen(const Datensatz& d, u64 off, u32 laenge)
{
    d.Bereich(off, laenge, "the region");
    if (laenge < 32)
        throw Schaden{QStringLiteral("%1 bytes are too few for a region").arg(laenge)};
    const u32 anzahl = d.U32(off + 8);
    if (u64(anzahl) * 16 > laenge - 32)
        throw Schaden{QStringLiteral("its %1 rectangles lie beyond the region's %2 bytes").arg(anzahl).arg(laenge)};
    std::vector<QRect> r;
    r.reserve(anzahl);
    for (u64 i = 0; i < anzahl; ++i) {
        const u64 o = off + 32 + 16 * i;
        // Corners as stored; QRect's own right and bottom are one less.
        r.push_back(QRect(QPoint(d.I32(o), d.I32(o + 4)), QPoint(d.I32(o + 8), d.I32(o + 12))));
    }
    return r;
}

void Spieler::Regionsdatensatz(const Datensatz& d)
{
    d.Mindestens(16);
    const u32 laenge = d.U32(8), modus = d.U32(12);
    if (modus < kRGN_AND || modus > kRGN_COPY)
        throw Schaden{QStringLiteral("region mode %1 does not exist").arg(modus)};
    d.Bereich(16, laenge, "the region");
    if (laenge == 0) {
        // Only a copy may come without a region: clipping ends.
        if (modus != kRGN_COPY)
            throw Schaden{QStringLiteral("a region operation without a region")};
        m_z.schnitt.reset();
        return;
    }
    std::vector<QRect> rechtecke;
    for (const QRect& g : RegionLesen(d, 16, laenge)) {
        // Device units onto the target.
        const QPointF a(m_ax * g.left() + m_bx, m_ay * g.top() + m_by);
        const QPointF b(m_ax * g.right() + m_bx, m_ay * g.bottom() + m_by);
        const QRect r = QRect(QPoint(Runde(a.x()), Runde(a.y())), QPoint(Runde(b.x()), Runde(b.y()))).normalized()
                            & m_feld;
        if (!r.isEmpty())
            rechtecke.push_back(r);
    }
    SchnittVerknuepfen(Vereinigung(rechtecke, 0, rechtecke.size()), modus);
}

// FillRgn (with a brush of the table), PaintRgn (with the selected one)
// and FrameRgn (a border of the given width and height inside the
// region's edges, with a brush of the table). Their regions are in
// logical units.
void Spieler::RegionMalen(const Datensatz& d)
{
    const u32 typ = d.Typ();
    const u64 offRegion = typ == EMR_FRAMERGN ? 40 : typ == EMR_FILLRGN ? 32 : 28;
    d.Mindestens(u32(offRegion));
    const u32 laenge = d.U32(24);
    const Pinsel pinsel = typ == EMR_PAINTRGN ? m_z.pinsel : PinselAus(d.U32(28));
    std::vector<QRect> rechtecke;
    for (const QRect& g : RegionLesen(d, offRegion, laenge)) {
        const QRect r = QRect(QPoint(Begrenzt(g.left()), Begrenzt(g.top())),
                              QPoint(Begrenzt(g.right()) - 1, Begrenzt(g.bottom()) - 1)).normalized();
        if (!r.isEmpty())
            rechtecke.push_back(r);
    }
    if (!m_c || rechtecke.empty())
        return;
    QRegion region = Vereinigung(rechtecke, 0, rechtecke.size());
    if (typ == EMR_FRAMERGN) {
        const int b = int(std::min<std::int64_t>(std::abs(std::int64_t(d.I32(32))), kRegionsgrenze));
        const int h = int(std::min<std::int64_t>(std::abs(std::int64_t(d.I32(36))), kRegionsgrenze));
        const QRegion innen = region & region.translated(b, 0) & region.translated(-b, 0) & region.translated(0, h)
                              & region.translated(0, -h);
        region -= innen;
    }
    QPainterPath p;
    p.addRegion(region);
    p.setFillRule(Qt::WindingFill);
    if (!m_pfadOffen)
        Fuellen(Gesamt().map(p), pinsel);
}

// A figure on the target as a region within the clipping field.
QRegion Spieler::Region(const QPainterPath& ziel) const
{
    QPainterPath feld;
    feld.addRect(QRectF(m_feld));
    const QPainterPath p = ziel.intersected(feld);
    return QRegion(p.toFillPolygon().toPolygon(), p.fillRule()) & QRegion(m_feld);
}

void Spieler::SchnittVerknuepfen(const QRegion& neu, u32 modus)
{
    // No clipping is the whole field.
    const QRegion alt = m_z.schnitt ? *m_z.schnitt : QRegion(m_feld);
    QRegion r;
    switch (modus) {
    case kRGN_AND: r = alt & neu; break;
    case kRGN_OR: r = alt | neu; break;
    case kRGN_XOR: r = alt ^ neu; break;
    case kRGN_DIFF: r = alt - neu; break;
    default: r = neu; break;
    }
    m_z.schnitt = r & QRegion(m_feld);
}

} // namespace platform::emf
