#include "platform/emf.h"

#include "platform/cp1252.h"
#include "platform/druckflaeche.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {

namespace {

using u32 = std::uint32_t;
using i32 = std::int32_t;
using u64 = std::uint64_t;

// Record types we act on.
enum : u32 {
    EMR_HEADER = 1,
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_POLYLINETO = 6,
    EMR_POLYPOLYLINE = 7,
    EMR_POLYPOLYGON = 8,
    EMR_SETWINDOWEXTEX = 9,
    EMR_SETWINDOWORGEX = 10,
    EMR_SETVIEWPORTEXTEX = 11,
    EMR_SETVIEWPORTORGEX = 12,
    EMR_EOF = 14,
    EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_SETBKCOLOR = 25,
    EMR_MOVETOEX = 27,
    EMR_SAVEDC = 33,
    EMR_RESTOREDC = 34,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_RECTANGLE = 43,
    EMR_SELECTPALETTE = 48,
    EMR_CREATEPALETTE = 49,
    EMR_LINETO = 54,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTA = 83,
    EMR_EXTTEXTOUTW = 84,
    EMR_POLYGON16 = 86,
    EMR_POLYLINE16 = 87,
    EMR_POLYLINETO16 = 89,
    EMR_POLYPOLYLINE16 = 90,
    EMR_POLYPOLYGON16 = 91,
    EMR_CREATEMONOBRUSH = 93,
    EMR_CREATEDIBPATTERNBRUSHPT = 94,
    EMR_EXTCREATEPEN = 95,
    EMR_CREATECOLORSPACE = 99,
    EMR_CREATECOLORSPACEW = 122,
};

constexpr u32 kSignatur = 0x464D4520; // " EMF"
constexpr u32 kKopfMindestens = 88;
// Fixed part of a text record, up to and including the spacing offset.
constexpr u32 kTextFest = 76;
constexpr u32 kPS_NULL = 5;
constexpr u32 kBS_NULL = 1;
constexpr u32 kTA_UPDATECP = 1, kTA_RIGHT = 2, kTA_CENTER = 6, kTA_BOTTOM = 8, kTA_BASELINE = 24;
constexpr u32 kETO_PDY = 0x2000;
constexpr u32 kStock = 0x80000000u;
// Nested SAVEDC levels we keep; a metafile needing more is damaged.
constexpr int kHoechsteSchachtelung = 10000;
// Pen widths on the target, in 0.1 mm (one metre), and font heights (a
// page): larger ones are damage, not drawings.
constexpr int kHoechstesMass = 10000;
constexpr int kHoechsteSchrift = 2820;

struct Schaden {
    QString was;
};

// One record: every read is checked against the record's own size.
class Datensatz {
public:
    Datensatz(const char* p, u32 groesse) : m_p(p), m_groesse(groesse) {}
    u32 Typ() const { return U32(0); }
    u32 Groesse() const { return m_groesse; }
    const char* Daten() const { return m_p; }

    void Bereich(u64 off, u64 n, const char* was) const
    {
        if (off > m_groesse || n > m_groesse - off)
            throw Schaden{QStringLiteral("%1 lies beyond the record's %2 bytes").arg(QLatin1String(was)).arg(m_groesse)};
    }
    void Mindestens(u32 n) const
    {
        if (m_groesse < n)
            throw Schaden{QStringLiteral("%1 bytes are too few for this record (it needs %2)").arg(m_groesse).arg(n)};
    }
    u32 U32(u64 off) const
    {
        Bereich(off, 4, "a field");
        return qFromLittleEndian<u32>(m_p + off);
    }
    i32 I32(u64 off) const { return static_cast<i32>(U32(off)); }
    std::int16_t I16(u64 off) const
    {
        Bereich(off, 2, "a field");
        return qFromLittleEndian<std::int16_t>(m_p + off);
    }
    std::uint16_t U16(u64 off) const
    {
        Bereich(off, 2, "a field");
        return qFromLittleEndian<std::uint16_t>(m_p + off);
    }
    std::uint8_t U8(u64 off) const
    {
        Bereich(off, 1, "a field");
        return static_cast<std::uint8_t>(m_p[off]);
    }

private:
    const char* m_p;
    u32 m_groesse;
};

struct Kopf {
    QRect rahmen; // 0.01 mm
    double pixelProMmX = 1, pixelProMmY = 1;
    int handles = 1;
    u32 bytes = 0;
    u32 datensaetze = 0;
};

QColor Farbe(u32 colorref)
{
    return QColor(int(colorref & 0xff), int((colorref >> 8) & 0xff), int((colorref >> 16) & 0xff));
}

int Runde(double v)
{
    if (!(v > -1e9))
        return -1000000000;
    if (v > 1e9)
        return 1000000000;
    return static_cast<int>(std::lround(v));
}

struct Stift {
    u32 stil = 0;
    i32 breite = 0;
    u32 farbe = 0;
};
struct Pinsel {
    u32 stil = 0;
    u32 farbe = 0xffffff;
};
struct Schrift {
    i32 hoehe = 0;
    i32 gewicht = 400;
    bool kursiv = false;
    int zeichensatz = -1;
    QString name = QStringLiteral("Arial");
};
struct Objekt {
    enum class Art { Leer, Stift, Pinsel, Schrift, Anderes } art = Art::Leer;
    Stift stift;
    Pinsel pinsel;
    Schrift schrift;
};

struct Zustand {
    Stift stift;
    Pinsel pinsel;
    Schrift schrift;
    u32 textfarbe = 0;
    u32 ausrichtung = 0;
    u32 abbildung = 1; // MM_TEXT
    QPoint fensterOrg{0, 0}, fensterExt{1, 1}, sichtOrg{0, 0}, sichtExt{1, 1};
    QPoint stelle{0, 0};
};

// Plays records in order. Without a canvas it draws nothing but still
// follows the state and checks every record, which is how a metafile is
// checked before it is ever drawn.
class Spieler {
public:
    Spieler(const Kopf& kopf, TDruckflaeche* canvas, const QRect& ziel, QStringList* texte,
            const QStringList* ersatz, QVector<QRect>* rechtecke)
        : m_kopf(kopf), m_c(canvas), m_texte(texte), m_ersatz(ersatz), m_rechtecke(rechtecke),
          m_objekte(static_cast<std::size_t>(std::max(1, kopf.handles)))
    {
        // Picture frame in reference-device pixels onto the target.
        const double fl = kopf.rahmen.left() * kopf.pixelProMmX / 100.0;
        const double fr = kopf.rahmen.right() * kopf.pixelProMmX / 100.0;
        const double ft = kopf.rahmen.top() * kopf.pixelProMmY / 100.0;
        const double fb = kopf.rahmen.bottom() * kopf.pixelProMmY / 100.0;
        m_ax = (ziel.right() - ziel.left()) / (fr - fl);
        m_bx = ziel.left() - fl * m_ax;
        m_ay = (ziel.bottom() - ziel.top()) / (fb - ft);
        m_by = ziel.top() - ft * m_ay;
    }

    int Textnummer() const { return m_nummer; }

    void Abspielen(const Datensatz& d)
    {
        switch (d.Typ()) {
        case EMR_SETMAPMODE: {
            d.Mindestens(12);
            const u32 m = d.U32(8);
            if (m < 1 || m > 8)
                throw Schaden{QStringLiteral("map mode %1 does not exist").arg(m)};
            m_z.abbildung = m;
            break;
        }
        case EMR_SETWINDOWEXTEX:
        case EMR_SETVIEWPORTEXTEX: {
            d.Mindestens(16);
            const QPoint p(d.I32(8), d.I32(12));
            // A zero extent is refused, as GDI refuses it.
            if (p.x() != 0 && p.y() != 0)
                (d.Typ() == EMR_SETWINDOWEXTEX ? m_z.fensterExt : m_z.sichtExt) = p;
            break;
        }
        case EMR_SETWINDOWORGEX:
        case EMR_SETVIEWPORTORGEX:
            d.Mindestens(16);
            (d.Typ() == EMR_SETWINDOWORGEX ? m_z.fensterOrg : m_z.sichtOrg) = QPoint(d.I32(8), d.I32(12));
            break;
        case EMR_SAVEDC:
            if (int(m_gesichert.size()) >= kHoechsteSchachtelung)
                throw Schaden{QStringLiteral("more than %1 nested saved states").arg(kHoechsteSchachtelung)};
            m_gesichert.push_back(m_z);
            break;
        case EMR_RESTOREDC: {
            d.Mindestens(12);
            const i32 rel = d.I32(8);
            if (rel >= 0 || -std::int64_t(rel) > std::int64_t(m_gesichert.size()))
                throw Schaden{QStringLiteral("restores saved state %1 of %2").arg(rel).arg(m_gesichert.size())};
            m_z = m_gesichert[m_gesichert.size() - std::size_t(-std::int64_t(rel))];
            m_gesichert.resize(m_gesichert.size() - std::size_t(-std::int64_t(rel)));
            break;
        }
        case EMR_SETTEXTCOLOR:
            d.Mindestens(12);
            m_z.textfarbe = d.U32(8);
            break;
        case EMR_SETTEXTALIGN:
            d.Mindestens(12);
            m_z.ausrichtung = d.U32(8);
            break;
        case EMR_SETBKMODE:
        case EMR_SETBKCOLOR:
            // Text is drawn without a background on our surfaces.
            d.Mindestens(12);
            break;
        case EMR_CREATEPEN: {
            d.Mindestens(28);
            Objekt& o = NeuesObjekt(d.U32(8));
            o.art = Objekt::Art::Stift;
            o.stift = {d.U32(12), d.I32(16), d.U32(24)};
            break;
        }
        case EMR_EXTCREATEPEN: {
            d.Mindestens(52);
            // The pattern bitmap, when there is one, must lie in the record.
            if (d.U32(16) != 0)
                d.Bereich(d.U32(12), d.U32(16), "the pen's bitmap header");
            if (d.U32(24) != 0)
                d.Bereich(d.U32(20), d.U32(24), "the pen's bitmap");
            d.Bereich(52, u64(d.U32(48)) * 4, "the pen's dash lengths");
            const u32 stil = d.U32(28);
            Objekt& o = NeuesObjekt(d.U32(8));
            o.art = Objekt::Art::Stift;
            // A cosmetic pen is one device pixel wide; a pen with a null
            // brush draws nothing.
            const bool geometrisch = (stil & 0x00010000u) != 0;
            o.stift = {d.U32(36) == kBS_NULL ? kPS_NULL : (stil & 0xf), geometrisch ? d.I32(32) : 0, d.U32(40)};
            break;
        }
        case EMR_CREATEBRUSHINDIRECT: {
            d.Mindestens(24);
            Objekt& o = NeuesObjekt(d.U32(8));
            o.art = Objekt::Art::Pinsel;
            o.pinsel = {d.U32(12), d.U32(16)};
            break;
        }
        case EMR_EXTCREATEFONTINDIRECTW: {
            d.Mindestens(104);
            Objekt& o = NeuesObjekt(d.U32(8));
            o.art = Objekt::Art::Schrift;
            o.schrift.hoehe = d.I32(12);
            o.schrift.gewicht = d.I32(28);
            o.schrift.kursiv = d.U8(32) != 0;
            o.schrift.zeichensatz = d.U8(35);
            QString name;
            for (int i = 0; i < 32; ++i) {
                const char16_t z = d.U16(40 + 2 * u64(i));
                if (z == 0)
                    break;
                name += QChar(z);
            }
            o.schrift.name = name.trimmed().isEmpty() ? QStringLiteral("Arial") : name;
            break;
        }
        case EMR_CREATEPALETTE:
        case EMR_CREATEMONOBRUSH:
        case EMR_CREATEDIBPATTERNBRUSHPT:
        case EMR_CREATECOLORSPACE:
        case EMR_CREATECOLORSPACEW:
            // Objects we do not draw with still take their handle.
            d.Mindestens(12);
            NeuesObjekt(d.U32(8)).art = Objekt::Art::Anderes;
            break;
        case EMR_SELECTOBJECT:
            d.Mindestens(12);
            Waehlen(d.U32(8));
            break;
        case EMR_SELECTPALETTE:
            // Palettes change nothing on our surfaces; the handle must still be sound.
            d.Mindestens(12);
            if (!(d.U32(8) & kStock))
                Objektplatz(d.U32(8), true);
            break;
        case EMR_DELETEOBJECT: {
            d.Mindestens(12);
            const u32 h = d.U32(8);
            if (!(h & kStock))
                Objektplatz(h, true) = Objekt{};
            break;
        }
        case EMR_MOVETOEX:
            d.Mindestens(16);
            m_z.stelle = QPoint(d.I32(8), d.I32(12));
            break;
        case EMR_LINETO: {
            d.Mindestens(16);
            const QPoint p(d.I32(8), d.I32(12));
            if (m_c && !StiftLeer()) {
                Stil();
                const QPoint a = Ziel(m_z.stelle), b = Ziel(p);
                m_c->Linie(a.x(), a.y(), b.x(), b.y());
            }
            m_z.stelle = p;
            break;
        }
        case EMR_RECTANGLE: {
            d.Mindestens(24);
            const QPoint a = Ziel(QPoint(d.I32(8), d.I32(12))), b = Ziel(QPoint(d.I32(16), d.I32(20)));
            if (m_c && !(StiftLeer() && m_z.pinsel.stil == kBS_NULL)) {
                Stil();
                m_c->Rechteck(QRect(a, b));
            }
            break;
        }
        case EMR_POLYLINE16:
        case EMR_POLYGON16:
        case EMR_POLYLINETO16:
        case EMR_POLYLINE:
        case EMR_POLYGON:
        case EMR_POLYLINETO:
            Linienzug(d);
            break;
        case EMR_POLYPOLYLINE16:
        case EMR_POLYPOLYGON16:
        case EMR_POLYPOLYLINE:
        case EMR_POLYPOLYGON:
            Linienzuege(d);
            break;
        case EMR_EXTTEXTOUTW:
            Textdatensatz(d);
            break;
        case EMR_EXTTEXTOUTA:
            Text(d, false);
            break;
        case EMR_HEADER:
            throw Schaden{QStringLiteral("a second header")};
        default:
            // Records we do not know (palettes, clipping, bitmaps, comments, ...).
            break;
        }
    }

private:
    // ---- objects ----
    Objekt& Objektplatz(u32 h, bool belegt)
    {
        if (h == 0 || h >= m_objekte.size())
            throw Schaden{QStringLiteral("object handle %1 is outside the table of %2").arg(h).arg(m_objekte.size())};
        Objekt& o = m_objekte[h];
        if (belegt && o.art == Objekt::Art::Leer)
            throw Schaden{QStringLiteral("object handle %1 holds no object").arg(h)};
        return o;
    }
    Objekt& NeuesObjekt(u32 h)
    {
        Objekt& o = Objektplatz(h, false);
        o = Objekt{};
        return o;
    }
    void Waehlen(u32 h)
    {
        if (h & kStock) {
            switch (h & ~kStock) {
            case 0: m_z.pinsel = {0, 0xffffff}; break;
            case 1: m_z.pinsel = {0, 0xc0c0c0}; break;
            case 2: m_z.pinsel = {0, 0x808080}; break;
            case 3: m_z.pinsel = {0, 0x404040}; break;
            case 4: m_z.pinsel = {0, 0x000000}; break;
            case 5: m_z.pinsel = {kBS_NULL, 0}; break;
            case 6: m_z.stift = {0, 0, 0xffffff}; break;
            case 7: m_z.stift = {0, 0, 0}; break;
            case 8: m_z.stift = {kPS_NULL, 0, 0}; break;
            case 10: case 11: case 12: case 13: case 14: case 16: case 17:
                m_z.schrift = Schrift{};
                break;
            case 15: // the default palette
            case 18: // DC brush and pen: their colours are not recorded
            case 19:
                break;
            default:
                throw Schaden{QStringLiteral("stock object %1 does not exist").arg(h & ~kStock)};
            }
            return;
        }
        const Objekt& o = Objektplatz(h, true);
        switch (o.art) {
        case Objekt::Art::Stift: m_z.stift = o.stift; break;
        case Objekt::Art::Pinsel: m_z.pinsel = o.pinsel; break;
        case Objekt::Art::Schrift: m_z.schrift = o.schrift; break;
        default: break;
        }
    }

    // ---- mapping ----
    // Logical units to 0.1 mm on the target, per axis: factor and offset.
    void Abbildung(double& fx, double& dx, double& fy, double& dy) const
    {
        double sx = 1, sy = 1;
        switch (m_z.abbildung) {
        case 2: sx = 0.1; sy = -0.1; break;        // MM_LOMETRIC
        case 3: sx = 0.01; sy = -0.01; break;      // MM_HIMETRIC
        case 4: sx = 0.254; sy = -0.254; break;    // MM_LOENGLISH
        case 5: sx = 0.0254; sy = -0.0254; break;  // MM_HIENGLISH
        case 6: sx = 25.4 / 1440; sy = -25.4 / 1440; break; // MM_TWIPS
        default: break;
        }
        if (m_z.abbildung >= 2 && m_z.abbildung <= 6) {
            sx *= m_kopf.pixelProMmX;
            sy *= m_kopf.pixelProMmY;
        } else if (m_z.abbildung >= 7) {
            sx = double(m_z.sichtExt.x()) / m_z.fensterExt.x();
            sy = double(m_z.sichtExt.y()) / m_z.fensterExt.y();
            if (m_z.abbildung == 7) { // MM_ISOTROPIC: the smaller scale on both axes
                const double m = std::min(std::abs(sx), std::abs(sy));
                sx = std::copysign(m, sx);
                sy = std::copysign(m, sy);
            }
        }
        // device = (logical - window origin) * s + viewport origin; target = a * device + b
        fx = m_ax * sx;
        dx = m_ax * (m_z.sichtOrg.x() - m_z.fensterOrg.x() * sx) + m_bx;
        fy = m_ay * sy;
        dy = m_ay * (m_z.sichtOrg.y() - m_z.fensterOrg.y() * sy) + m_by;
    }
    QPoint Ziel(QPoint p) const
    {
        double fx, dx, fy, dy;
        Abbildung(fx, dx, fy, dy);
        return {Runde(p.x() * fx + dx), Runde(p.y() * fy + dy)};
    }
    double SkalaX() const
    {
        double fx, dx, fy, dy;
        Abbildung(fx, dx, fy, dy);
        return std::abs(fx);
    }
    double SkalaY() const
    {
        double fx, dx, fy, dy;
        Abbildung(fx, dx, fy, dy);
        return std::abs(fy);
    }

    // ---- drawing state onto the canvas ----
    bool StiftLeer() const { return (m_z.stift.stil & 0xf) == kPS_NULL; }
    void Stil()
    {
        m_c->StiftLeer = StiftLeer();
        m_c->Stiftfarbe = Farbe(m_z.stift.farbe);
        m_c->Stiftbreite = std::clamp(Runde(std::abs(double(m_z.stift.breite)) * SkalaX()), 0, kHoechstesMass);
        m_c->PinselLeer = m_z.pinsel.stil == kBS_NULL;
        m_c->Pinselfarbe = Farbe(m_z.pinsel.farbe);
    }
    void SchriftSetzen()
    {
        DruckSchrift s;
        s.Name = m_z.schrift.name;
        s.Fett = m_z.schrift.gewicht >= 600;
        s.Kursiv = m_z.schrift.kursiv;
        s.Zeichensatz = m_z.schrift.zeichensatz;
        s.Farbe = Farbe(m_z.textfarbe);
        // A positive height is the cell, a negative one the em.
        double h = std::abs(double(m_z.schrift.hoehe)) * SkalaY();
        if (m_z.schrift.hoehe < 0)
            h *= ZelleProGeviert(s);
        s.Hoehe = m_z.schrift.hoehe == 0 ? DruckSchrift{}.Hoehe : std::clamp(Runde(h), 1, kHoechsteSchrift);
        m_c->Font = s;
    }

    // ---- polylines and polygons ----
    QVector<QPoint> Punkte(const Datensatz& d, u64 off, u32 anzahl, bool kurz) const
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
    static bool Kurz(u32 typ) { return typ >= EMR_POLYGON16; }

    void Zeichnen(const QVector<QPoint>& logisch, bool flaeche)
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

    void Linienzug(const Datensatz& d)
    {
        d.Mindestens(28);
        const u32 typ = d.Typ();
        QVector<QPoint> p = Punkte(d, 28, d.U32(24), Kurz(typ));
        if (typ == EMR_POLYLINETO16 || typ == EMR_POLYLINETO) {
            if (p.isEmpty())
                return;
            p.prepend(m_z.stelle);
            m_z.stelle = p.last();
        }
        Zeichnen(p, typ == EMR_POLYGON16 || typ == EMR_POLYGON);
    }

    void Linienzuege(const Datensatz& d)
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
        const QVector<QPoint> alle = Punkte(d, 32 + u64(zuege) * 4, punkte, Kurz(typ));
        qsizetype von = 0;
        for (u64 i = 0; i < zuege; ++i) {
            const qsizetype n = qsizetype(d.U32(32 + 4 * i));
            Zeichnen(alle.mid(von, n), typ == EMR_POLYPOLYGON16 || typ == EMR_POLYPOLYGON);
            von += n;
        }
    }

    // ---- text ----
    struct Textfelder {
        u32 anzahl = 0, offText = 0, optionen = 0, offAbstand = 0;
        QString text;
    };
    static Textfelder TextLesen(const Datensatz& d, bool breit)
    {
        d.Mindestens(kTextFest);
        Textfelder t;
        t.anzahl = d.U32(44);
        t.offText = d.U32(48);
        t.optionen = d.U32(52);
        t.offAbstand = d.U32(72);
        if (t.anzahl > 0) {
            if (t.offText < kTextFest)
                throw Schaden{QStringLiteral("its text starts at byte %1, inside the record's fixed part").arg(t.offText)};
            d.Bereich(t.offText, u64(t.anzahl) * (breit ? 2 : 1), "the text");
            if (breit) {
                t.text.resize(qsizetype(t.anzahl));
                for (u32 i = 0; i < t.anzahl; ++i)
                    t.text[qsizetype(i)] = QChar(char16_t(d.U16(t.offText + 2 * u64(i))));
            } else {
                t.text = fromCp1252(QByteArrayView(d.Daten() + t.offText, qsizetype(t.anzahl)));
            }
            // The spacing array is not used (our fonts measure the same as
            // the writer's), but must lie in the record.
            if (t.offAbstand != 0) {
                if (t.offAbstand < kTextFest)
                    throw Schaden{QStringLiteral("its character spacing starts at byte %1, inside the record's fixed part")
                                      .arg(t.offAbstand)};
                d.Bereich(t.offAbstand, u64(t.anzahl) * ((t.optionen & kETO_PDY) ? 8 : 4), "the character spacing");
            }
        }
        return t;
    }

    void Textdatensatz(const Datensatz& d)
    {
        const Textfelder t = TextLesen(d, true);
        const int n = m_nummer++;
        if (m_texte) {
            while (m_texte->size() <= n)
                m_texte->append(QString());
            (*m_texte)[n] = t.text;
        }
        if (m_rechtecke) {
            if (m_rechtecke->size() < n + 1)
                m_rechtecke->resize(n + 1);
            (*m_rechtecke)[n] = QRect(QPoint(d.I32(8), d.I32(12)), QPoint(d.I32(16), d.I32(20)));
        }
        if (m_c && m_ersatz && n < m_ersatz->size() && !m_ersatz->at(n).isEmpty()) {
            // A copy of the record with the replacement as its text, built
            // only from the record's fixed part and the replacement.
            const QString& neu = m_ersatz->at(n);
            const u32 fest = t.anzahl > 0 ? t.offText : kTextFest;
            QByteArray kopie(d.Daten(), qsizetype(fest));
            for (const QChar z : neu) {
                char b[2];
                qToLittleEndian<std::uint16_t>(z.unicode(), b);
                kopie.append(b, 2);
            }
            while (kopie.size() % 4)
                kopie.append('\0');
            if (kopie.size() > kEmfHoechstgroesse)
                return; // a replacement no sheet would ever hold
            qToLittleEndian<u32>(u32(kopie.size()), kopie.data() + 4);
            qToLittleEndian<u32>(u32(neu.size()), kopie.data() + 44);
            qToLittleEndian<u32>(fest, kopie.data() + 48);
            qToLittleEndian<u32>(0, kopie.data() + 72);
            Text(Datensatz(kopie.constData(), u32(kopie.size())), true);
            return;
        }
        Text(d, true);
    }

    void Text(const Datensatz& d, bool breit)
    {
        const Textfelder t = TextLesen(d, breit);
        const bool mitStelle = (m_z.ausrichtung & kTA_UPDATECP) != 0;
        const QPoint bezug = mitStelle ? m_z.stelle : QPoint(d.I32(36), d.I32(40));
        if (!m_c || t.text.isEmpty())
            return;
        SchriftSetzen();
        const QPoint p = Ziel(bezug);
        const u32 h = m_z.ausrichtung & kTA_CENTER;
        const int breite = (h != 0 || mitStelle) ? m_c->TextBreite(t.text) : 0;
        int x = p.x();
        if (h == kTA_CENTER)
            x -= breite / 2;
        else if (h == kTA_RIGHT)
            x -= breite;
        int y = p.y(); // the cell's top, y up
        const u32 v = m_z.ausrichtung & kTA_BASELINE;
        if (v == kTA_BASELINE)
            y += OberlaengeLogisch(m_c->Font);
        else if (v == kTA_BOTTOM)
            y += m_c->Font.Hoehe;
        m_c->TextOut(x, y, t.text);
        if (mitStelle && h != kTA_CENTER) {
            double fx, dx, fy, dy;
            Abbildung(fx, dx, fy, dy);
            if (std::abs(fx) > 1e-9) {
                const double schritt = breite / fx;
                m_z.stelle.rx() = Runde(m_z.stelle.x() + (h == kTA_RIGHT ? -schritt : schritt));
            }
        }
    }

    const Kopf& m_kopf;
    TDruckflaeche* m_c;
    QStringList* m_texte;
    const QStringList* m_ersatz;
    QVector<QRect>* m_rechtecke;
    std::vector<Objekt> m_objekte;
    std::vector<Zustand> m_gesichert;
    Zustand m_z;
    double m_ax = 1, m_bx = 0, m_ay = 1, m_by = 0;
    int m_nummer = 0;
};

Kopf KopfLesen(const QByteArray& bytes)
{
    if (bytes.size() < qsizetype(kKopfMindestens))
        throw Schaden{QStringLiteral("%1 bytes are too few for a metafile").arg(bytes.size())};
    if (bytes.size() > kEmfHoechstgroesse)
        throw Schaden{QStringLiteral("larger than %1 MiB").arg(kEmfHoechstgroesse / (1024 * 1024))};
    const Datensatz vorab(bytes.constData(), u32(bytes.size()));
    if (vorab.U32(0) != EMR_HEADER || vorab.U32(40) != kSignatur)
        throw Schaden{QStringLiteral("no metafile header")};
    Kopf k;
    k.bytes = vorab.U32(48);
    if (k.bytes > u32(bytes.size()))
        throw Schaden{QStringLiteral("cut short: the header counts %1 bytes, there are %2").arg(k.bytes).arg(bytes.size())};
    const u32 groesse = vorab.U32(4);
    if (groesse < kKopfMindestens || groesse % 4 || groesse > k.bytes)
        throw Schaden{QStringLiteral("the header's size %1 is impossible").arg(groesse)};
    const Datensatz d(bytes.constData(), groesse);
    k.rahmen = QRect(QPoint(d.I32(24), d.I32(28)), QPoint(d.I32(32), d.I32(36)));
    if (k.rahmen.right() <= k.rahmen.left() || k.rahmen.bottom() <= k.rahmen.top())
        throw Schaden{QStringLiteral("the picture frame is empty")};
    k.datensaetze = d.U32(52);
    k.handles = d.U16(56);
    if (const u32 n = d.U32(60); n != 0) {
        const u32 off = d.U32(64);
        if (off < kKopfMindestens)
            throw Schaden{QStringLiteral("the description starts inside the header's fixed part")};
        d.Bereich(off, u64(n) * 2, "the description");
    }
    const i32 px = d.I32(72), py = d.I32(76), mx = d.I32(80), my = d.I32(84);
    if (px <= 0 || py <= 0 || mx <= 0 || my <= 0)
        throw Schaden{QStringLiteral("the reference device has no size")};
    k.pixelProMmX = double(px) / mx;
    k.pixelProMmY = double(py) / my;
    return k;
}

// Calls `tun` for every record after the header, up to and including the
// end record; the framing of each record is checked here.
template<class F>
void Datensaetze(const QByteArray& bytes, const Kopf& k, F&& tun)
{
    const char* const daten = bytes.constData();
    u64 pos = qFromLittleEndian<u32>(daten + 4);
    u32 nummer = 2; // the header is the first
    while (true) {
        if (pos + 8 > k.bytes)
            throw Schaden{QStringLiteral("the end record is missing")};
        const u32 typ = qFromLittleEndian<u32>(daten + pos);
        const u32 groesse = qFromLittleEndian<u32>(daten + pos + 4);
        try {
            if (groesse < 8 || groesse % 4 || groesse > k.bytes - pos)
                throw Schaden{QStringLiteral("its size %1 is impossible").arg(groesse)};
            const Datensatz d(daten + pos, groesse);
            if (typ == EMR_EOF) {
                d.Mindestens(20);
                if (d.U32(8) != 0)
                    d.Bereich(d.U32(12), u64(d.U32(8)) * 4, "the palette");
            } else {
                tun(d);
            }
        } catch (Schaden& s) {
            s.was = QStringLiteral("record %1 (type %2) at byte %3: %4").arg(nummer).arg(typ).arg(pos).arg(s.was);
            throw;
        }
        ++nummer;
        pos += groesse;
        if (typ == EMR_EOF)
            break;
    }
    if (nummer - 1 != k.datensaetze)
        throw Schaden{QStringLiteral("the header counts %1 records, there are %2").arg(k.datensaetze).arg(nummer - 1)};
}

} // namespace

std::optional<TEmf> EmfLesen(const QByteArray& bytes, QString* fehler)
{
    try {
        const Kopf k = KopfLesen(bytes);
        Spieler pruefer(k, nullptr, QRect(QPoint(0, 0), QPoint(1, -1)), nullptr, nullptr, nullptr);
        Datensaetze(bytes, k, [&](const Datensatz& d) { pruefer.Abspielen(d); });
        TEmf emf;
        emf.m_bytes = bytes;
        emf.m_rahmen = k.rahmen;
        emf.m_datensaetze = int(k.datensaetze);
        emf.m_texte = pruefer.Textnummer();
        return emf;
    } catch (const Schaden& s) {
        if (fehler)
            *fehler = QStringLiteral("not a metafile or damaged: %1").arg(s.was);
        return std::nullopt;
    }
}

std::optional<TEmf> EmfLadeDatei(const QString& pfad, QString* fehler)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) {
        if (fehler)
            *fehler = QStringLiteral("'%1' cannot be opened: %2").arg(pfad, f.errorString());
        return std::nullopt;
    }
    if (f.size() > kEmfHoechstgroesse) {
        if (fehler)
            *fehler = QStringLiteral("'%1' is not a metafile or is damaged: larger than %2 MiB")
                          .arg(pfad)
                          .arg(kEmfHoechstgroesse / (1024 * 1024));
        return std::nullopt;
    }
    const QByteArray bytes = f.read(kEmfHoechstgroesse + 1);
    QString warum;
    std::optional<TEmf> emf = EmfLesen(bytes, &warum);
    if (!emf && fehler)
        *fehler = QStringLiteral("'%1' is %2").arg(pfad, warum);
    return emf;
}

void PlayEmfText(TDruckflaeche* canvas, const TEmf* metafile, const QRect& rect, QStringList* texts,
                 const QStringList* replacements, QVector<QRect>* rects)
{
    if (!metafile)
        return;
    DruckSchrift schrift;
    int stiftbreite = 0;
    QColor stiftfarbe, pinselfarbe;
    bool stiftLeer = false, pinselLeer = false;
    if (canvas) {
        schrift = canvas->Font;
        stiftbreite = canvas->Stiftbreite;
        stiftfarbe = canvas->Stiftfarbe;
        stiftLeer = canvas->StiftLeer;
        pinselfarbe = canvas->Pinselfarbe;
        pinselLeer = canvas->PinselLeer;
    }
    try {
        const Kopf k = KopfLesen(metafile->Bytes());
        Spieler spieler(k, canvas, rect, texts, replacements, rects);
        Datensaetze(metafile->Bytes(), k, [&](const Datensatz& d) { spieler.Abspielen(d); });
    } catch (const Schaden&) {
        // Cannot happen: the metafile was checked when it was read.
    }
    if (canvas) {
        canvas->Font = schrift;
        canvas->Stiftbreite = stiftbreite;
        canvas->Stiftfarbe = stiftfarbe;
        canvas->StiftLeer = stiftLeer;
        canvas->Pinselfarbe = pinselfarbe;
        canvas->PinselLeer = pinselLeer;
    }
}

} // namespace platform
