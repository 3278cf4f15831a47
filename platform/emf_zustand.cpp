// The metafile player: state and transforms (mapping, world transforms,
// saved states), the objects (pens, brushes, fonts) and how they reach the
// drawing surface.
#include "platform/druckflaeche.h"
#include "platform/emf_spieler.h"

#include <algorithm>
#include <cmath>

namespace platform::emf {

namespace {

// Nested SAVEDC levels we keep; a metafile needing more is damaged.
constexpr int kHoechsteSchachtelung = 10000;
// A world transform with a factor or offset beyond this is refused, as
// GDI refuses a singular one: no drawing needs it, and products of such
// transforms would overflow.
constexpr double kHoechsteWeltzahl = 1e7;
// Dash lengths a user style may give (GDI takes 16).
constexpr u32 kHoechsteStriche = 16;

} // namespace

// ---- mapping ----

void Spieler::Abbildungsmodus(const Datensatz& d)
{
    d.Mindestens(12);
    const u32 m = d.U32(8);
    if (m < 1 || m > 8)
        throw Schaden{QStringLiteral("map mode %1 does not exist").arg(m)};
    m_z.abbildung = m;
}

void Spieler::Ausdehnung(const Datensatz& d)
{
    d.Mindestens(16);
    const QPoint p(d.I32(8), d.I32(12));
    // A zero extent is refused, as GDI refuses it.
    if (p.x() != 0 && p.y() != 0)
        (d.Typ() == EMR_SETWINDOWEXTEX ? m_z.fensterExt : m_z.sichtExt) = p;
}

void Spieler::Ursprung(const Datensatz& d)
{
    d.Mindestens(16);
    (d.Typ() == EMR_SETWINDOWORGEX ? m_z.fensterOrg : m_z.sichtOrg) = QPoint(d.I32(8), d.I32(12));
}

void Spieler::AusdehnungSkalieren(const Datensatz& d)
{
    d.Mindestens(24);
    const std::int64_t xz = d.I32(8), xn = d.I32(12), yz = d.I32(16), yn = d.I32(20);
    if (xn == 0 || yn == 0)
        return; // GDI refuses a zero denominator
    QPoint& ext = d.Typ() == EMR_SCALEWINDOWEXTEX ? m_z.fensterExt : m_z.sichtExt;
    const std::int64_t x = ext.x() * xz / xn, y = ext.y() * yz / yn;
    // An extent that comes out zero or beyond 32 bits is refused like a set one.
    if (x == 0 || y == 0 || std::abs(x) > INT32_MAX || std::abs(y) > INT32_MAX)
        return;
    ext = QPoint(int(x), int(y));
}

void Spieler::Abbildung(double& fx, double& dx, double& fy, double& dy) const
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

QTransform Spieler::Gesamt() const
{
    double fx, dx, fy, dy;
    Abbildung(fx, dx, fy, dy);
    return m_z.welt * QTransform(fx, 0, 0, fy, dx, dy);
}

QPoint Spieler::Ziel(QPoint p) const
{
    const QPointF z = Gesamt().map(QPointF(p));
    return {Runde(z.x()), Runde(z.y())};
}

double Spieler::SkalaX() const
{
    const QTransform g = Gesamt();
    return std::hypot(g.m11(), g.m12());
}

double Spieler::SkalaY() const
{
    const QTransform g = Gesamt();
    return std::hypot(g.m21(), g.m22());
}

double Spieler::Geraetepixel() const
{
    return std::min(std::abs(m_ax), std::abs(m_ay));
}

// ---- saved states and world transforms ----

void Spieler::Sichern()
{
    if (int(m_gesichert.size()) >= kHoechsteSchachtelung)
        throw Schaden{QStringLiteral("more than %1 nested saved states").arg(kHoechsteSchachtelung)};
    m_gesichert.push_back(m_z);
}

void Spieler::Zurueck(const Datensatz& d)
{
    d.Mindestens(12);
    const i32 rel = d.I32(8);
    if (rel >= 0 || -std::int64_t(rel) > std::int64_t(m_gesichert.size()))
        throw Schaden{QStringLiteral("restores saved state %1 of %2").arg(rel).arg(m_gesichert.size())};
    m_z = m_gesichert[m_gesichert.size() - std::size_t(-std::int64_t(rel))];
    m_gesichert.resize(m_gesichert.size() - std::size_t(-std::int64_t(rel)));
}

void Spieler::Weltform(const Datensatz& d)
{
    d.Mindestens(32);
    WeltSetzen(d.Xform(8));
}

void Spieler::WeltformAendern(const Datensatz& d)
{
    d.Mindestens(36);
    const QTransform x = d.Xform(8);
    switch (d.U32(32)) {
    case 1: m_z.welt = QTransform(); break;          // identity
    case 2: WeltSetzen(x * m_z.welt); break;         // x first, then the current one
    case 3: WeltSetzen(m_z.welt * x); break;         // the current one first
    case 4: WeltSetzen(x); break;                    // set
    default: break;                                  // GDI refuses other modes
    }
}

void Spieler::WeltSetzen(const QTransform& x)
{
    for (const double v : {x.m11(), x.m12(), x.m21(), x.m22(), x.dx(), x.dy()})
        if (!(std::abs(v) <= kHoechsteWeltzahl))
            return;
    if (!(std::abs(x.determinant()) > 1e-12))
        return;
    m_z.welt = x;
}

void Spieler::Gehrungsgrenze(const Datensatz& d)
{
    d.Mindestens(12);
    // Written as a float by most programs, as an integer by some: the one
    // reading that gives a sound limit is taken. GDI refuses one below 1.
    const float f = d.F32(8);
    const u32 n = d.U32(8);
    if (std::isfinite(f) && f >= 1 && f <= 1e4)
        m_z.gehrung = f;
    else if (n >= 1 && n <= 10000)
        m_z.gehrung = n;
}

// ---- objects ----

Objekt& Spieler::Objektplatz(u32 h, bool belegt)
{
    if (h == 0 || h >= m_objekte.size())
        throw Schaden{QStringLiteral("object handle %1 is outside the table of %2").arg(h).arg(m_objekte.size())};
    Objekt& o = m_objekte[h];
    if (belegt && o.art == Objekt::Art::Leer)
        throw Schaden{QStringLiteral("object handle %1 holds no object").arg(h)};
    return o;
}

Objekt& Spieler::NeuesObjekt(u32 h)
{
    Objekt& o = Objektplatz(h, false);
    o = Objekt{};
    return o;
}

void Spieler::StiftErzeugen(const Datensatz& d)
{
    d.Mindestens(28);
    Objekt& o = NeuesObjekt(d.U32(8));
    o.art = Objekt::Art::Stift;
    const i32 breite = d.I32(16);
    // A pen wider than one unit is geometric; its dashes become solid, as
    // GDI draws them.
    const bool geometrisch = std::abs(std::int64_t(breite)) > 1;
    const u32 stil = d.U32(12) & 0xf;
    o.stift.stil = geometrisch && stil >= 1 && stil <= 4 ? 0 : stil;
    o.stift.breite = breite;
    o.stift.farbe = d.U32(24);
    o.stift.geometrisch = geometrisch;
}

void Spieler::ErweitertenStiftErzeugen(const Datensatz& d)
{
    d.Mindestens(52);
    // The pattern bitmap, when there is one, must lie in the record.
    if (d.U32(16) != 0)
        d.Bereich(d.U32(12), d.U32(16), "the pen's bitmap header");
    if (d.U32(24) != 0)
        d.Bereich(d.U32(20), d.U32(24), "the pen's bitmap");
    const u32 anzahl = d.U32(48);
    d.Bereich(52, u64(anzahl) * 4, "the pen's dash lengths");
    const u32 stil = d.U32(28);
    Objekt& o = NeuesObjekt(d.U32(8));
    o.art = Objekt::Art::Stift;
    // A cosmetic pen is one device pixel wide; a pen with a null brush
    // draws nothing.
    o.stift.geometrisch = (stil & 0x00010000u) != 0;
    o.stift.stil = d.U32(36) == kBS_NULL ? kPS_NULL : (stil & 0xffff);
    o.stift.breite = o.stift.geometrisch ? d.I32(32) : 0;
    o.stift.farbe = d.U32(40);
    if ((stil & 0xf) == 7) // PS_USERSTYLE
        for (u32 i = 0; i < std::min(anzahl, kHoechsteStriche); ++i)
            o.stift.striche << d.U32(52 + 4 * u64(i));
}

void Spieler::PinselErzeugen(const Datensatz& d)
{
    d.Mindestens(24);
    Objekt& o = NeuesObjekt(d.U32(8));
    o.art = Objekt::Art::Pinsel;
    o.pinsel.stil = d.U32(12);
    o.pinsel.farbe = d.U32(16);
    o.pinsel.schraffur = d.U32(20);
}

void Spieler::MusterpinselErzeugen(const Datensatz& d)
{
    d.Mindestens(32);
    const u32 h = d.U32(8);
    bool vonUnten = false;
    const QImage muster = Dib(d, d.U32(16), d.U32(20), d.U32(24), d.U32(28), d.U32(12), &vonUnten);
    Objekt& o = NeuesObjekt(h);
    if (muster.isNull()) {
        // A kind of bitmap we do not decode: the handle is taken, the brush
        // draws with what was selected before.
        o.art = Objekt::Art::Anderes;
        return;
    }
    o.art = Objekt::Art::Pinsel;
    o.pinsel.stil = 3; // BS_PATTERN
    o.pinsel.muster = muster;
    o.pinsel.einfarbig = d.Typ() == EMR_CREATEMONOBRUSH && muster.depth() == 1;
}

void Spieler::SchriftErzeugen(const Datensatz& d)
{
    d.Mindestens(104);
    Objekt& o = NeuesObjekt(d.U32(8));
    o.art = Objekt::Art::Schrift;
    o.schrift.hoehe = d.I32(12);
    o.schrift.neigung = d.I32(20);
    o.schrift.gewicht = d.I32(28);
    o.schrift.kursiv = d.U8(32) != 0;
    o.schrift.unterstrichen = d.U8(33) != 0;
    o.schrift.durchgestrichen = d.U8(34) != 0;
    o.schrift.zeichensatz = d.U8(35);
    QString name;
    for (int i = 0; i < 32; ++i) {
        const char16_t z = d.U16(40 + 2 * u64(i));
        if (z == 0)
            break;
        name += QChar(z);
    }
    o.schrift.name = name.trimmed().isEmpty() ? QStringLiteral("Arial") : name;
}

void Spieler::AnderesObjekt(const Datensatz& d)
{
    // Objects we do not draw with still take their handle.
    d.Mindestens(12);
    NeuesObjekt(d.U32(8)).art = Objekt::Art::Anderes;
}

Pinsel Spieler::PinselAus(u32 h)
{
    if (h & kStock) {
        switch (h & ~kStock) {
        case 0: return EinfacherPinsel(kBS_SOLID, 0xffffff);
        case 1: return EinfacherPinsel(kBS_SOLID, 0xc0c0c0);
        case 2: return EinfacherPinsel(kBS_SOLID, 0x808080);
        case 3: return EinfacherPinsel(kBS_SOLID, 0x404040);
        case 4: return EinfacherPinsel(kBS_SOLID, 0x000000);
        case 5: return EinfacherPinsel(kBS_NULL, 0);
        default: throw Schaden{QStringLiteral("stock object %1 is no brush").arg(h & ~kStock)};
        }
    }
    const Objekt& o = Objektplatz(h, true);
    if (o.art == Objekt::Art::Anderes)
        return m_z.pinsel; // a brush we could not decode
    if (o.art != Objekt::Art::Pinsel)
        throw Schaden{QStringLiteral("object handle %1 holds no brush").arg(h)};
    return o.pinsel;
}

void Spieler::Waehlen(u32 h)
{
    if (h & kStock) {
        switch (h & ~kStock) {
        case 0: case 1: case 2: case 3: case 4: case 5:
            m_z.pinsel = PinselAus(h);
            break;
        case 6: m_z.stift = EinfacherStift(0, 0xffffff); break;
        case 7: m_z.stift = EinfacherStift(0, 0); break;
        case 8: m_z.stift = EinfacherStift(kPS_NULL, 0); break;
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

void Spieler::PaletteWaehlen(const Datensatz& d)
{
    // Palettes change nothing on our surfaces; the handle must still be sound.
    d.Mindestens(12);
    if (!(d.U32(8) & kStock))
        Objektplatz(d.U32(8), true);
}

void Spieler::ObjektLoeschen(const Datensatz& d)
{
    d.Mindestens(12);
    const u32 h = d.U32(8);
    if (!(h & kStock))
        Objektplatz(h, true) = Objekt{};
}

// ---- drawing state onto the canvas ----

double Spieler::Stiftbreite() const
{
    return std::clamp(std::abs(double(m_z.stift.breite)) * SkalaX(), 0.0, double(kHoechstesMass));
}

void Spieler::Stil()
{
    const Stift& s = m_z.stift;
    m_c->StiftLeer = StiftLeer();
    m_c->Stiftfarbe = Farbe(s.farbe);
    m_c->Stiftbreite = Runde(Stiftbreite());
    // Dashes: a cosmetic pen's in device pixels as GDI draws them, a
    // geometric one's in its own widths; a user style in logical units
    // (geometric) or device pixels (cosmetic).
    DruckStift form;
    const double pixel = Geraetepixel();
    const double einheit = s.geometrisch ? std::max(Stiftbreite(), pixel) : pixel;
    QVector<double> muster;
    switch (s.stil & 0xf) {
    case 1: muster = s.geometrisch ? QVector<double>{3, 1} : QVector<double>{18, 6}; break;
    case 2: muster = s.geometrisch ? QVector<double>{1, 1} : QVector<double>{3, 3}; break;
    case 3: muster = s.geometrisch ? QVector<double>{3, 1, 1, 1} : QVector<double>{9, 6, 3, 6}; break;
    case 4: muster = s.geometrisch ? QVector<double>{3, 1, 1, 1, 1, 1} : QVector<double>{9, 3, 3, 3, 3, 3}; break;
    case 7: {
        const double je = s.geometrisch ? SkalaX() : pixel;
        double summe = 0;
        for (const u32 l : s.striche) {
            form.Striche << std::min(double(l) * je, double(kHoechstesMass));
            summe += l;
        }
        if (summe == 0)
            form.Striche.clear();
        else if (form.Striche.size() % 2)
            form.Striche += form.Striche; // an odd pattern repeats with dash and gap swapped
        break;
    }
    case 8: muster = {1, 1}; break; // PS_ALTERNATE: every other pixel
    default: break;
    }
    for (const double l : muster)
        form.Striche << l * einheit;
    if (s.geometrisch) {
        switch (s.stil & 0xf00) {
        case 0x100: form.Ende = Qt::SquareCap; break;
        case 0x200: form.Ende = Qt::FlatCap; break;
        default: form.Ende = Qt::RoundCap; break;
        }
        switch (s.stil & 0xf000) {
        case 0x1000: form.Ecke = Qt::BevelJoin; break;
        case 0x2000: form.Ecke = Qt::MiterJoin; break;
        default: form.Ecke = Qt::RoundJoin; break;
        }
    } else if (!form.Striche.isEmpty()) {
        form.Ende = Qt::FlatCap;
    }
    form.Gehrung = m_z.gehrung;
    m_c->Stiftform = form;

    // The brush: solid, hatched (hatch lines eight device pixels apart) or
    // a pattern (one pattern pixel a device pixel).
    const Pinsel& p = m_z.pinsel;
    m_c->PinselLeer = p.stil == kBS_NULL;
    m_c->Pinselfarbe = Farbe(p.farbe);
    DruckMuster pm;
    pm.Raster = pixel;
    if (p.stil == kBS_HATCHED) {
        static constexpr Qt::BrushStyle schraffuren[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                          Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        if (p.schraffur < 6)
            pm.Stil = schraffuren[p.schraffur];
    } else if (!p.muster.isNull()) {
        pm.Bild = p.muster;
        if (p.einfarbig) {
            pm.Bild = p.muster.convertToFormat(QImage::Format_Mono);
            pm.Bild.setColorTable({Farbe(m_z.textfarbe).rgb(), Farbe(m_z.hintergrundfarbe).rgb()});
        }
    }
    m_c->Pinselmuster = pm;
    m_c->Hintergrund = m_z.deckend ? std::optional<QColor>(Farbe(m_z.hintergrundfarbe)) : std::nullopt;
    m_c->Beschnitt = m_z.schnitt;
}

void Spieler::SchriftSetzen(double winkel)
{
    DruckSchrift s;
    s.Name = m_z.schrift.name;
    s.Fett = m_z.schrift.gewicht >= 600;
    s.Kursiv = m_z.schrift.kursiv;
    s.Unterstrichen = m_z.schrift.unterstrichen;
    s.Durchgestrichen = m_z.schrift.durchgestrichen;
    s.Zeichensatz = m_z.schrift.zeichensatz;
    s.Farbe = Farbe(m_z.textfarbe);
    s.Winkel = winkel;
    // A positive height is the cell, a negative one the em.
    double h = std::abs(double(m_z.schrift.hoehe)) * SkalaY();
    if (m_z.schrift.hoehe < 0)
        h *= ZelleProGeviert(s);
    s.Hoehe = m_z.schrift.hoehe == 0 ? DruckSchrift{}.Hoehe : std::clamp(Runde(h), 1, kHoechsteSchrift);
    m_c->Font = s;
    m_c->Hintergrund = m_z.deckend ? std::optional<QColor>(Farbe(m_z.hintergrundfarbe)) : std::nullopt;
    m_c->Beschnitt = m_z.schnitt;
}

} // namespace platform::emf
