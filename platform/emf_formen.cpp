// The metafile player: lines and shapes (lines, rectangles, ellipses,
// arcs, Bezier curves, polylines, PolyDraw, single pixels) and how a
// figure reaches the open path or the canvas.
#include "platform/druckflaeche.h"
#include "platform/emf_spieler.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace platform::emf {

namespace {

bool Kurz16(u32 typ)
{
    return typ >= EMR_POLYGON16;
}

// PolyDraw point types.
constexpr std::uint8_t kPT_CLOSEFIGURE = 1, kPT_LINETO = 2, kPT_BEZIERTO = 4, kPT_MOVETO = 6;

} // namespace

void Spieler::Bewegen(const Datensatz& d)
{
    d.Mindestens(16);
    m_z.stelle = QPoint(d.I32(8), d.I32(12));
    if (m_pfadOffen)
        m_pfad.moveTo(Gesamt().map(QPointF(m_z.stelle)));
}

void Spieler::LinieZu(const Datensatz& d)
{
    d.Mindestens(16);
    const QPoint p(d.I32(8), d.I32(12));
    if (m_pfadOffen) {
        QPainterPath l;
        l.moveTo(m_z.stelle);
        l.lineTo(p);
        Form(l, false, true);
    } else if (m_c && !StiftLeer()) {
        Stil();
        const QPoint a = Ziel(m_z.stelle), b = Ziel(p);
        m_c->Linie(a.x(), a.y(), b.x(), b.y());
    }
    m_z.stelle = p;
}

void Spieler::Rechteck(const Datensatz& d)
{
    d.Mindestens(24);
    if (m_pfadOffen || !Achsentreu()) {
        QPainterPath p;
        p.addRect(d.RechteckF(8));
        Form(p, true);
        return;
    }
    const QPoint a = Ziel(QPoint(d.I32(8), d.I32(12))), b = Ziel(QPoint(d.I32(16), d.I32(20)));
    if (m_c && !(StiftLeer() && m_z.pinsel.stil == kBS_NULL)) {
        Stil();
        m_c->Rechteck(QRect(a, b));
    }
}

void Spieler::EllipseOderRundrechteck(const Datensatz& d)
{
    d.Mindestens(d.Typ() == EMR_ELLIPSE ? 24 : 32);
    const QRectF box = d.RechteckF(8);
    QPainterPath p;
    if (d.Typ() == EMR_ELLIPSE)
        p.addEllipse(box);
    else
        p.addRoundedRect(box, std::abs(d.I32(24)) / 2.0, std::abs(d.I32(28)) / 2.0, Qt::AbsoluteSize);
    Form(p, true);
}

void Spieler::Bogendatensatz(const Datensatz& d)
{
    d.Mindestens(40);
    Bogen(d.Typ(), d.RechteckF(8), QPointF(d.I32(24), d.I32(28)), QPointF(d.I32(32), d.I32(36)));
}

// Arc, chord, pie and ArcTo: the ellipse in `box`, from where the ray
// through `start` meets it to where the ray through `ende` does, in
// the arc direction as seen on the device.
void Spieler::Bogen(u32 typ, const QRectF& box, QPointF start, QPointF ende)
{
    if (box.width() <= 0 || box.height() <= 0)
        return;
    const QPointF c = box.center();
    const double rx = box.width() / 2, ry = box.height() / 2;
    // Angles as QPainterPath counts them (y down, counter-clockwise as
    // seen): the ellipse point at angle a is c + (rx cos a, -ry sin a).
    const auto winkel = [&](QPointF p) {
        const double x = (p.x() - c.x()) / rx, y = -(p.y() - c.y()) / ry;
        return (x == 0 && y == 0) ? 0.0 : std::atan2(y, x) * 180.0 / M_PI;
    };
    const double a0 = winkel(start), a1 = winkel(ende);
    // The device has y down; the target y up. An arc counter-clockwise
    // on the device runs in QPainterPath's positive sense in logical
    // units when logical to device keeps the orientation.
    const bool erhaelt = (Gesamt().determinant() > 0) == (m_ax * m_ay > 0);
    const bool positiv = erhaelt != m_z.imUhrzeigersinn;
    double sweep = positiv ? std::fmod(a1 - a0 + 720.0, 360.0) : -std::fmod(a0 - a1 + 720.0, 360.0);
    if (sweep == 0)
        sweep = positiv ? 360 : -360;
    QPainterPath p;
    if (typ == EMR_PIE) {
        p.moveTo(c);
        p.arcTo(box, a0, sweep);
        p.closeSubpath();
    } else {
        p.arcMoveTo(box, a0);
        if (typ == EMR_ARCTO) {
            // A line from the current position to the arc's start.
            QPainterPath l;
            l.moveTo(m_z.stelle);
            l.lineTo(p.currentPosition());
            l.arcTo(box, a0, sweep);
            p = l;
        } else {
            p.arcTo(box, a0, sweep);
        }
        if (typ == EMR_CHORD)
            p.closeSubpath();
    }
    if (typ == EMR_ARCTO) {
        const QPointF e = p.currentPosition();
        m_z.stelle = QPoint(Runde(e.x()), Runde(e.y()));
    }
    Form(p, typ == EMR_CHORD || typ == EMR_PIE, typ == EMR_ARCTO);
}

// AngleArc: a line from the current position to the circle's start,
// then the arc, counter-clockwise for a positive sweep in logical
// units (y up as GDI counts the angles).
void Spieler::Winkelbogen(const Datensatz& d)
{
    d.Mindestens(28);
    const QPointF c(d.I32(8), d.I32(12));
    const double r = d.U32(16), a0 = d.F32(20), sweep = d.F32(24);
    if (!std::isfinite(a0) || !std::isfinite(sweep) || std::abs(a0) > 1e6 || std::abs(sweep) > 1e6)
        return;
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    QPainterPath p;
    p.moveTo(m_z.stelle);
    p.arcTo(box, a0, std::clamp(sweep, -360.0, 360.0));
    const QPointF e = p.currentPosition();
    m_z.stelle = QPoint(Runde(e.x()), Runde(e.y()));
    Form(p, false, true);
}

// PolyBezier (start point and three points per curve) and PolyBezierTo
// (from the current position, three points per curve).
void Spieler::Bezier(const Datensatz& d)
{
    d.Mindestens(28);
    const u32 typ = d.Typ();
    const bool kurz = typ == EMR_POLYBEZIER16 || typ == EMR_POLYBEZIERTO16;
    const bool zu = typ == EMR_POLYBEZIERTO || typ == EMR_POLYBEZIERTO16;
    QVector<QPoint> p = Punkte(d, 28, d.U32(24), kurz);
    if (zu)
        p.prepend(m_z.stelle);
    if (p.size() < 4 || (p.size() - 1) % 3 != 0) {
        if (p.size() <= 1)
            return;
        throw Schaden{QStringLiteral("%1 points make no Bezier curves").arg(p.size() - (zu ? 1 : 0))};
    }
    QPainterPath pfad;
    pfad.moveTo(p[0]);
    for (qsizetype i = 1; i + 2 < p.size(); i += 3)
        pfad.cubicTo(p[i], p[i + 1], p[i + 2]);
    if (zu)
        m_z.stelle = p.last();
    Form(pfad, false, zu);
}

// ---- polylines and polygons ----
QVector<QPoint> Spieler::Punkte(const Datensatz& d, u64 off, u32 anzahl, bool kurz) const
{
    const u64 schritt = kurz ? 4 : 8;
    d.Bereich(off, u64(anzahl) * schritt, "the points");
    QVector<QPoint> p;
    p.reserve(qsizetype(anzahl));
    for (u64 i = 0; i < anzahl; ++i) {
        const u64 o = off + i * schritt;
        p << (kurz ? QPoint(d.I16(o), d.I16(o + 2)) : QPoint(d.I32(o), d.I32(o + 4)));
    }
    return p;
}

void Spieler::Zeichnen(const QVector<QPoint>& logisch, bool flaeche)
{
    if (!m_c || logisch.isEmpty() || (StiftLeer() && (!flaeche || m_z.pinsel.stil == kBS_NULL)))
        return;
    QVector<QPoint> p;
    p.reserve(logisch.size());
    for (const QPoint& q : logisch)
        p << Ziel(q);
    Stil();
    if (flaeche)
        m_c->Polygon(p);
    else
        m_c->Polyline(p);
}

void Spieler::PfadHinzu(const QVector<QPoint>& punkte, bool geschlossen, bool anschliessen)
{
    if (punkte.isEmpty())
        return;
    QPainterPath p;
    p.moveTo(punkte[0]);
    for (qsizetype i = 1; i < punkte.size(); ++i)
        p.lineTo(punkte[i]);
    if (geschlossen)
        p.closeSubpath();
    Form(p, geschlossen, anschliessen);
}

void Spieler::Linienzug(const Datensatz& d)
{
    d.Mindestens(28);
    const u32 typ = d.Typ();
    QVector<QPoint> p = Punkte(d, 28, d.U32(24), Kurz16(typ));
    const bool zu = typ == EMR_POLYLINETO16 || typ == EMR_POLYLINETO;
    if (zu) {
        if (p.isEmpty())
            return;
        p.prepend(m_z.stelle);
        m_z.stelle = p.last();
    }
    const bool flaeche = typ == EMR_POLYGON16 || typ == EMR_POLYGON;
    if (m_pfadOffen) {
        PfadHinzu(p, flaeche, zu);
        return;
    }
    Zeichnen(p, flaeche);
}

void Spieler::Linienzuege(const Datensatz& d)
{
    d.Mindestens(32);
    const u32 typ = d.Typ();
    const u32 zuege = d.U32(24), punkte = d.U32(28);
    d.Bereich(32, u64(zuege) * 4, "the polygon counts");
    u64 summe = 0;
    for (u64 i = 0; i < zuege; ++i)
        summe += d.U32(32 + 4 * i);
    if (summe != punkte)
        throw Schaden{QStringLiteral("its polygons count %1 points, the record %2").arg(summe).arg(punkte)};
    const QVector<QPoint> alle = Punkte(d, 32 + u64(zuege) * 4, punkte, Kurz16(typ));
    qsizetype von = 0;
    const bool flaeche = typ == EMR_POLYPOLYGON16 || typ == EMR_POLYPOLYGON;
    if (flaeche && !m_pfadOffen && zuege > 1) {
        // One figure with holes: the fill rule decides what is inside.
        QPainterPath p;
        for (u64 i = 0; i < zuege; ++i) {
            const qsizetype n = qsizetype(d.U32(32 + 4 * i));
            QPolygonF teil;
            for (const QPoint& q : alle.mid(von, n))
                teil << QPointF(q);
            p.addPolygon(teil);
            p.closeSubpath();
            von += n;
        }
        Form(p, true);
        return;
    }
    for (u64 i = 0; i < zuege; ++i) {
        const qsizetype n = qsizetype(d.U32(32 + 4 * i));
        if (m_pfadOffen)
            PfadHinzu(alle.mid(von, n), flaeche, false);
        else
            Zeichnen(alle.mid(von, n), flaeche);
        von += n;
    }
}

// ---- figures ----
// A figure in logical units: into the open path, or drawn. Open
// figures (arcs, curves) are never filled; `anschliessen` continues
// the path's last figure.
void Spieler::Form(const QPainterPath& logisch, bool flaeche, bool anschliessen)
{
    QPainterPath ziel = Gesamt().map(logisch);
    if (m_pfadOffen) {
        if (anschliessen && m_pfad.elementCount() > 0)
            m_pfad.connectPath(ziel);
        else
            m_pfad.addPath(ziel);
        return;
    }
    ziel.setFillRule(Fuellregel());
    PfadZeichnen(ziel, flaeche, true);
}

void Spieler::PfadZeichnen(const QPainterPath& ziel, bool fuellen, bool umranden)
{
    const bool pinsel = fuellen && m_z.pinsel.stil != kBS_NULL;
    const bool stift = umranden && !StiftLeer();
    if (!m_c || ziel.isEmpty() || !(pinsel || stift))
        return;
    Stil();
    m_c->PinselLeer = !pinsel;
    m_c->StiftLeer = !stift;
    m_c->Pfad(ziel);
}


// PolyDraw: lines and Bezier curves from the current position, each point
// with its type (move, line, curve, and whether the figure closes after
// it); drawn with the pen, never filled.
void Spieler::Polydraw(const Datensatz& d)
{
    d.Mindestens(28);
    const bool kurz = d.Typ() == EMR_POLYDRAW16;
    const u32 n = d.U32(24);
    const QVector<QPoint> p = Punkte(d, 28, n, kurz);
    const u64 offTypen = 28 + u64(n) * (kurz ? 4 : 8);
    d.Bereich(offTypen, n, "the point types");
    QPainterPath pfad;
    pfad.moveTo(m_z.stelle);
    QPointF start = m_z.stelle;
    for (u32 i = 0; i < n; ++i) {
        const std::uint8_t art = d.U8(offTypen + i);
        const QPointF q = p[qsizetype(i)];
        switch (art & ~kPT_CLOSEFIGURE) {
        case kPT_MOVETO:
            pfad.moveTo(q);
            start = q;
            break;
        case kPT_LINETO:
            pfad.lineTo(q);
            break;
        case kPT_BEZIERTO:
            if (i + 2 >= n || (d.U8(offTypen + i + 1) & ~kPT_CLOSEFIGURE) != kPT_BEZIERTO
                || (d.U8(offTypen + i + 2) & ~kPT_CLOSEFIGURE) != kPT_BEZIERTO)
                throw Schaden{QStringLiteral("point %1 starts a Bezier curve without its three points").arg(i)};
            pfad.cubicTo(q, p[qsizetype(i) + 1], p[qsizetype(i) + 2]);
            i += 2;
            break;
        default:
            throw Schaden{QStringLiteral("point %1 has the unknown type %2").arg(i).arg(art)};
        }
        if (d.U8(offTypen + i) & kPT_CLOSEFIGURE && art != kPT_MOVETO) {
            pfad.closeSubpath();
            pfad.moveTo(start);
        }
    }
    if (n > 0) {
        const QPointF e = pfad.currentPosition();
        m_z.stelle = QPoint(Runde(e.x()), Runde(e.y()));
    }
    Form(pfad, false, true);
}

// SetPixelV: one pixel of the reference device in the colour.
void Spieler::Bildpunkt(const Datensatz& d)
{
    d.Mindestens(20);
    const QPointF z = Gesamt().map(QPointF(d.I32(8), d.I32(12)));
    QPainterPath p;
    p.addRect(QRectF(z.x(), z.y(), std::abs(m_ax), -std::abs(m_ay)).normalized());
    Fuellen(p, EinfacherPinsel(kBS_SOLID, d.U32(16)));
}

void Spieler::Fuellen(const QPainterPath& ziel, const Pinsel& pinsel)
{
    if (!m_c)
        return;
    const Pinsel alt = m_z.pinsel;
    m_z.pinsel = pinsel;
    PfadZeichnen(ziel, true, false);
    m_z.pinsel = alt;
}

} // namespace platform::emf
