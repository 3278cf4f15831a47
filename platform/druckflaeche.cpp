#include "platform/druckflaeche.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPaintDevice>
#include <QPicture>

#include <cmath>

namespace platform {

namespace {

// Widths are measured on a font this many pixels per 0.1 mm, large enough
// that hinting rounds away nothing the sheets could see.
constexpr double kMessPixel = 4.0;
// Measuring fonts above this pixel size (cells above some 11 cm) are drawn as
// outlines.
constexpr int kGlyphenGrenze = 4096;

QString Familie(const QString& name)
{
    if (name.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (name.compare(QLatin1String("Arial Narrow"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans Narrow");
    if (name.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    if (name.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Mono");
    return name;
}

} // namespace

QFont QtSchrift(const DruckSchrift& schrift, double pixelProEinheit)
{
    QFont f(Familie(schrift.Name));
    f.setStyleHint(QFont::SansSerif);
    f.setBold(schrift.Fett);
    f.setItalic(schrift.Kursiv);
    f.setUnderline(schrift.Unterstrichen);
    f.setStrikeOut(schrift.Durchgestrichen);
    f.setHintingPreference(QFont::PreferNoHinting);
    // The cell height is ascent + descent: scale the pixel size so the
    // font's own line box matches it.
    const double ziel = std::max(1.0, schrift.Hoehe * pixelProEinheit);
    const double px = ziel / ZelleProGeviert(schrift);
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
    return f;
}

double ZelleProGeviert(const DruckSchrift& schrift)
{
    // Asked for every text drawn and measured; a face's answer never changes.
    thread_local QHash<QString, double> bekannt;
    const QString schluessel = schrift.Name + QLatin1Char(schrift.Fett ? 'b' : '-') + QLatin1Char(schrift.Kursiv ? 'i' : '-');
    if (const auto it = bekannt.constFind(schluessel); it != bekannt.constEnd())
        return *it;
    QFont f(Familie(schrift.Name));
    f.setStyleHint(QFont::SansSerif);
    f.setBold(schrift.Fett);
    f.setItalic(schrift.Kursiv);
    f.setHintingPreference(QFont::PreferNoHinting);
    const int probe = 1000;
    f.setPixelSize(probe);
    const QFontMetricsF m(f);
    const double box = m.ascent() + m.descent();
    const double z = box > 0 ? box / probe : 1.0;
    bekannt.insert(schluessel, z);
    return z;
}

int TextBreiteLogisch(const DruckSchrift& schrift, const QString& text)
{
    if (text.isEmpty())
        return 0;
    const QFontMetricsF m(QtSchrift(schrift, kMessPixel));
    return static_cast<int>(std::lround(m.horizontalAdvance(text) / kMessPixel));
}

int OberlaengeLogisch(const DruckSchrift& schrift)
{
    const QFontMetricsF m(QtSchrift(schrift, kMessPixel));
    return static_cast<int>(std::lround(m.ascent() / kMessPixel));
}

TDruckflaeche::~TDruckflaeche() = default;

// ---- QPainter ----

class TMalerFlaeche::Beschneiden {
public:
    explicit Beschneiden(TMalerFlaeche& f) : m_maler(f.m_maler), m_aktiv(f.Beschnitt.has_value())
    {
        if (!m_aktiv)
            return;
        m_maler.save();
        const QTransform alt = m_maler.worldTransform();
        m_maler.setWorldTransform(QTransform::fromScale(f.m_sx, -f.m_sy) * alt);
        m_maler.setClipRegion(*f.Beschnitt, Qt::IntersectClip);
        m_maler.setWorldTransform(alt);
    }
    ~Beschneiden()
    {
        if (m_aktiv)
            m_maler.restore();
    }
    Beschneiden(const Beschneiden&) = delete;
    Beschneiden& operator=(const Beschneiden&) = delete;

private:
    QPainter& m_maler;
    bool m_aktiv;
};

TMalerFlaeche::TMalerFlaeche(QPainter& maler, double sx, double sy)
    : m_maler(maler), m_sx(sx), m_sy(sy)
{
}

TMalerFlaeche::~TMalerFlaeche() = default;

QPointF TMalerFlaeche::Geraet(int x, int y) const
{
    return {x * m_sx, -y * m_sy};
}

void TMalerFlaeche::StiftUndPinsel()
{
    const double skala = std::min(m_sx, m_sy);
    if (StiftLeer) {
        m_maler.setPen(Qt::NoPen);
    } else {
        // Round ends and joins unless the pen says otherwise, as GDI draws its pens.
        const double breite = std::max(1.0, Stiftbreite * skala);
        QPen pen(QBrush(Stiftfarbe), breite, Qt::SolidLine, Stiftform.Ende, Stiftform.Ecke);
        pen.setMiterLimit(std::max(0.5, Stiftform.Gehrung / 2)); // Qt counts from the corner point
        if (!Stiftform.Striche.isEmpty()) {
            // In pen widths, as Qt counts dashes; an odd pattern repeats.
            QVector<qreal> muster;
            for (const double l : Stiftform.Striche)
                muster << std::max(0.01, l * skala / breite);
            if (muster.size() % 2)
                muster += muster;
            pen.setDashPattern(muster);
        }
        m_maler.setPen(pen);
    }
    if (PinselLeer) {
        m_maler.setBrush(Qt::NoBrush);
    } else if (MusterSichtbar()) {
        QBrush b = Pinselmuster.Bild.isNull() ? QBrush(Pinselfarbe, Pinselmuster.Stil) : QBrush(Pinselmuster.Bild);
        b.setTransform(QTransform::fromScale(Pinselmuster.Raster * m_sx, Pinselmuster.Raster * m_sy));
        m_maler.setBrush(b);
    } else if (!Pinselmuster.Bild.isNull()) {
        // A pattern too fine or too coarse for the device: its first colour.
        m_maler.setBrush(QBrush(Pinselmuster.Bild.pixelColor(0, 0)));
    } else {
        m_maler.setBrush(QBrush(Pinselfarbe));
    }
}

bool TMalerFlaeche::MusterSichtbar() const
{
    if (Pinselmuster.Bild.isNull() && Pinselmuster.Stil == Qt::SolidPattern)
        return false;
    // Cells below a twentieth of a device pixel cannot be seen (and their
    // inverse scale would overflow the painter's texture arithmetic);
    // cells of thousands of pixels are a plain fill.
    const double zelle = Pinselmuster.Raster * std::min(m_sx, m_sy);
    return zelle >= 0.05 && zelle <= 1e4;
}

void TMalerFlaeche::HintergrundMalen(const QPainterPath& geraet, bool flaeche)
{
    if (!Hintergrund)
        return;
    if (flaeche && !PinselLeer && Pinselmuster.Bild.isNull() && MusterSichtbar())
        m_maler.fillPath(geraet, *Hintergrund);
    if (!StiftLeer && !Stiftform.Striche.isEmpty()) {
        QPen pen = m_maler.pen();
        pen.setStyle(Qt::SolidLine);
        pen.setColor(*Hintergrund);
        m_maler.strokePath(geraet, pen);
    }
}

void TMalerFlaeche::TextOut(int x, int y, const QString& text)
{
    if (text.isEmpty())
        return;
    Beschneiden schnitt(*this);
    // Laid out in the measuring font and scaled onto the device: the cell
    // keeps its height in y and the text the width TextBreite gave in x,
    // whatever the two scales are (a preview box may stretch one of them).
    // Whole-pixel font sizes at a small preview scale would miss both.
    const QFont f = QtSchrift(Font, kMessPixel);
    const QFontMetricsF m(f);
    const QPointF p = Geraet(x, y);
    m_maler.save();
    m_maler.setFont(f);
    m_maler.setPen(Font.Farbe);
    m_maler.translate(p);
    // Counter-clockwise on paper is clockwise in the device's y-down sense.
    if (Font.Winkel != 0 && std::isfinite(Font.Winkel))
        m_maler.rotate(-Font.Winkel);
    m_maler.scale(m_sx / kMessPixel, m_sy / kMessPixel);
    if (Hintergrund)
        m_maler.fillRect(QRectF(0, 0, m.horizontalAdvance(text), m.ascent() + m.descent()), *Hintergrund);
    if (f.pixelSize() <= kGlyphenGrenze) {
        m_maler.drawText(QPointF(0, m.ascent()), text);
    } else {
        // Glyphs this large would be rasterised at their own size before
        // being scaled down (a gigabyte for a page-high letter); their
        // outlines cost nothing.
        QPainterPath umriss;
        umriss.addText(QPointF(0, m.ascent()), f, text);
        m_maler.fillPath(umriss, Font.Farbe);
    }
    m_maler.restore();
}

void TMalerFlaeche::MoveTo(int x, int y)
{
    m_stelle = {x, y};
}

void TMalerFlaeche::LineTo(int x, int y)
{
    Beschneiden schnitt(*this);
    StiftUndPinsel();
    if (Hintergrund) {
        QPainterPath l(Geraet(m_stelle.x(), m_stelle.y()));
        l.lineTo(Geraet(x, y));
        HintergrundMalen(l, false);
    }
    m_maler.drawLine(Geraet(m_stelle.x(), m_stelle.y()), Geraet(x, y));
    m_stelle = {x, y};
}

void TMalerFlaeche::Rechteck(const QRect& r)
{
    Beschneiden schnitt(*this);
    StiftUndPinsel();
    const QRectF g = QRectF(Geraet(r.left(), r.top()), Geraet(r.right(), r.bottom())).normalized();
    if (Hintergrund) {
        QPainterPath p;
        p.addRect(g);
        HintergrundMalen(p, true);
    }
    m_maler.drawRect(g);
}

void TMalerFlaeche::Polygon(const QVector<QPoint>& punkte)
{
    Beschneiden schnitt(*this);
    StiftUndPinsel();
    QPolygonF p;
    for (const QPoint& q : punkte)
        p << Geraet(q.x(), q.y());
    if (Hintergrund) {
        QPainterPath h;
        h.addPolygon(p);
        h.closeSubpath();
        HintergrundMalen(h, true);
    }
    m_maler.drawPolygon(p);
}

void TMalerFlaeche::Polyline(const QVector<QPoint>& punkte)
{
    Beschneiden schnitt(*this);
    StiftUndPinsel();
    QPolygonF p;
    for (const QPoint& q : punkte)
        p << Geraet(q.x(), q.y());
    if (Hintergrund) {
        QPainterPath h;
        h.addPolygon(p);
        HintergrundMalen(h, false);
    }
    m_maler.drawPolyline(p);
}

void TMalerFlaeche::BildStrecken(int x1, int y1, int x2, int y2, const QImage& bild)
{
    if (bild.isNull() || x1 == x2 || y1 == y2)
        return;
    Beschneiden schnitt(*this);
    m_maler.drawImage(QRectF(Geraet(x1, y1), Geraet(x2, y2)).normalized(), bild);
}

void TMalerFlaeche::VektorbildStrecken(int x1, int y1, int x2, int y2, const QPicture& bild)
{
    const QRect quelle = bild.boundingRect();
    if (bild.isNull() || quelle.isEmpty() || x1 == x2 || y1 == y2)
        return;
    const QRectF ziel = QRectF(Geraet(x1, y1), Geraet(x2, y2)).normalized();
    Beschneiden schnitt(*this);
    // A picture replays its coordinates as if the device had the picture's
    // own resolution (96 dpi): on a finer device that would grow it by the
    // ratio, so the mapping takes it back out.
    const QPaintDevice* geraet = m_maler.device();
    const double rx = geraet && geraet->logicalDpiX() > 0 ? double(bild.logicalDpiX()) / geraet->logicalDpiX() : 1.0;
    const double ry = geraet && geraet->logicalDpiY() > 0 ? double(bild.logicalDpiY()) / geraet->logicalDpiY() : 1.0;
    m_maler.save();
    m_maler.translate(ziel.topLeft());
    m_maler.scale(ziel.width() / quelle.width() * rx, ziel.height() / quelle.height() * ry);
    m_maler.translate(-quelle.topLeft());
    m_maler.drawPicture(0, 0, bild);
    m_maler.restore();
}

void TMalerFlaeche::Pfad(const QPainterPath& pfad)
{
    if (pfad.isEmpty())
        return;
    Beschneiden schnitt(*this);
    StiftUndPinsel();
    const QPainterPath g = QTransform::fromScale(m_sx, -m_sy).map(pfad);
    HintergrundMalen(g, true);
    m_maler.drawPath(g);
}

void TMalerFlaeche::BildAbbilden(const QImage& bild, const QTransform& bildZuFlaeche)
{
    if (bild.isNull() || !bildZuFlaeche.isInvertible())
        return;
    Beschneiden schnitt(*this);
    // A picture mirrored on the device is drawn as the mirrored picture
    // the right way round: Qt's scaling of a mirrored picture writes past
    // the device's memory when the picture lands less than a pixel high
    // or wide.
    QImage gedreht = bild;
    QTransform abbildung = bildZuFlaeche;
    const QTransform geraet = bildZuFlaeche * QTransform::fromScale(m_sx, -m_sy) * m_maler.worldTransform();
    if (geraet.m12() == 0 && geraet.m21() == 0 && (geraet.m11() < 0 || geraet.m22() < 0)) {
        const bool waagrecht = geraet.m11() < 0, senkrecht = geraet.m22() < 0;
        gedreht = bild.mirrored(waagrecht, senkrecht);
        abbildung = QTransform(waagrecht ? -1 : 1, 0, 0, senkrecht ? -1 : 1, waagrecht ? bild.width() : 0,
                               senkrecht ? bild.height() : 0)
                    * bildZuFlaeche;
    }
    m_maler.save();
    m_maler.setTransform(abbildung * QTransform::fromScale(m_sx, -m_sy), true);
    m_maler.drawImage(QPointF(0, 0), gedreht);
    m_maler.restore();
}

// ---- Recording ----

TAufnahmeFlaeche::Eintrag TAufnahmeFlaeche::Neu(Art art) const
{
    Eintrag e{};
    e.art = art;
    e.schrift = Font;
    e.stiftbreite = Stiftbreite;
    e.stiftfarbe = Stiftfarbe;
    e.stiftLeer = StiftLeer;
    e.pinselfarbe = Pinselfarbe;
    e.pinselLeer = PinselLeer;
    e.beschnitt = Beschnitt;
    e.stiftform = Stiftform;
    e.pinselmuster = Pinselmuster;
    e.hintergrund = Hintergrund;
    return e;
}

void TAufnahmeFlaeche::TextOut(int x, int y, const QString& text)
{
    Eintrag e = Neu(Art::Text);
    e.punkte = {QPoint(x, y)};
    e.text = text;
    eintraege.push_back(std::move(e));
}

void TAufnahmeFlaeche::MoveTo(int x, int y)
{
    m_stelle = {x, y};
}

void TAufnahmeFlaeche::LineTo(int x, int y)
{
    Eintrag e = Neu(Art::Linie);
    e.punkte = {m_stelle, QPoint(x, y)};
    eintraege.push_back(std::move(e));
    m_stelle = {x, y};
}

void TAufnahmeFlaeche::Rechteck(const QRect& r)
{
    Eintrag e = Neu(Art::Rechteck);
    e.punkte = {r.topLeft(), r.bottomRight()};
    eintraege.push_back(std::move(e));
}

void TAufnahmeFlaeche::Polygon(const QVector<QPoint>& punkte)
{
    Eintrag e = Neu(Art::Polygon);
    e.punkte = punkte;
    eintraege.push_back(std::move(e));
}

void TAufnahmeFlaeche::Polyline(const QVector<QPoint>& punkte)
{
    Eintrag e = Neu(Art::Polyline);
    e.punkte = punkte;
    eintraege.push_back(std::move(e));
}

void TAufnahmeFlaeche::BildStrecken(int x1, int y1, int x2, int y2, const QImage& bild)
{
    Eintrag e = Neu(Art::Bild);
    e.punkte = {QPoint(x1, y1), QPoint(x2, y2)};
    e.bild = bild;
    eintraege.push_back(std::move(e));
}

void TAufnahmeFlaeche::VektorbildStrecken(int x1, int y1, int x2, int y2, const QPicture& bild)
{
    Eintrag e = Neu(Art::Vektorbild);
    e.punkte = {QPoint(x1, y1), QPoint(x2, y2)};
    e.vektorbild = std::make_shared<const QPicture>(bild);
    eintraege.push_back(std::move(e));
}

void TAufnahmeFlaeche::Pfad(const QPainterPath& pfad)
{
    Eintrag e = Neu(Art::Pfad);
    e.pfad = pfad;
    eintraege.push_back(std::move(e));
}

void TAufnahmeFlaeche::BildAbbilden(const QImage& bild, const QTransform& bildZuFlaeche)
{
    Eintrag e = Neu(Art::Bildabbildung);
    e.bild = bild;
    e.abbildung = bildZuFlaeche;
    eintraege.push_back(std::move(e));
}

void TAufnahmeFlaeche::NeueSeite()
{
    eintraege.push_back(Neu(Art::Seite));
}

void TAufnahmeFlaeche::AbspielenAuf(TDruckflaeche& ziel) const
{
    for (const Eintrag& e : eintraege) {
        ziel.Font = e.schrift;
        ziel.Stiftbreite = e.stiftbreite;
        ziel.Stiftfarbe = e.stiftfarbe;
        ziel.StiftLeer = e.stiftLeer;
        ziel.Pinselfarbe = e.pinselfarbe;
        ziel.PinselLeer = e.pinselLeer;
        ziel.Beschnitt = e.beschnitt;
        ziel.Stiftform = e.stiftform;
        ziel.Pinselmuster = e.pinselmuster;
        ziel.Hintergrund = e.hintergrund;
        switch (e.art) {
        case Art::Text:
            ziel.TextOut(e.punkte[0].x(), e.punkte[0].y(), e.text);
            break;
        case Art::Linie:
            ziel.Linie(e.punkte[0].x(), e.punkte[0].y(), e.punkte[1].x(), e.punkte[1].y());
            break;
        case Art::Rechteck:
            ziel.Rechteck(QRect(e.punkte[0], e.punkte[1]));
            break;
        case Art::Polygon:
            ziel.Polygon(e.punkte);
            break;
        case Art::Polyline:
            ziel.Polyline(e.punkte);
            break;
        case Art::Bild:
            ziel.BildStrecken(e.punkte[0].x(), e.punkte[0].y(), e.punkte[1].x(), e.punkte[1].y(), e.bild);
            break;
        case Art::Vektorbild:
            ziel.VektorbildStrecken(e.punkte[0].x(), e.punkte[0].y(), e.punkte[1].x(), e.punkte[1].y(),
                                    *e.vektorbild);
            break;
        case Art::Pfad:
            ziel.Pfad(e.pfad);
            break;
        case Art::Bildabbildung:
            ziel.BildAbbilden(e.bild, e.abbildung);
            break;
        case Art::Seite:
            ziel.NeueSeite();
            break;
        }
    }
}

QStringList TAufnahmeFlaeche::Texte() const
{
    QStringList t;
    for (const Eintrag& e : eintraege)
        if (e.art == Art::Text)
            t << e.text;
    return t;
}

const TAufnahmeFlaeche::Eintrag* TAufnahmeFlaeche::FindeText(const QString& text) const
{
    for (const Eintrag& e : eintraege)
        if (e.art == Art::Text && e.text == text)
            return &e;
    return nullptr;
}

} // namespace platform
