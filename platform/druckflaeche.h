#pragma once
// The surface printed sheets are drawn on (our stand-in for the GDI canvas). Sheets are laid out in
// 0.1 mm with y pointing up, so a row at offset Y+k is drawn at y = -(Y+k);
// the origin is the paper's top-left corner. Text stands by the top-left
// corner of its cell (turned about that corner by the font's angle); a
// font's height is the cell height (ascent plus descent). Text widths are measured in the same 0.1 mm
// on every device, because the sheets fold lines by width.
//
// Back ends: TMalerFlaeche paints through a QPainter (printer, PDF, preview,
// page-setup box); TAufnahmeFlaeche records what was drawn (tests, and the
// print jobs, which record a sheet first so a failing sheet leaves no half
// page on paper).

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <QVector>

#include <memory>
#include <optional>
#include <vector>

class QFont;
class QPainter;
class QPicture;

namespace platform {

struct DruckSchrift {
    QString Name = QStringLiteral("Arial");
    int Hoehe = 39; // cell height in 0.1 mm
    bool Fett = false;
    bool Kursiv = false;
    int Zeichensatz = -1; // the language's charset; -1 when it sets none
    QColor Farbe = Qt::black;
    bool Unterstrichen = false;
    bool Durchgestrichen = false;
    double Winkel = 0; // the baseline's angle in degrees, counter-clockwise
    bool operator==(const DruckSchrift&) const = default;
};

// A pen beyond its width and colour: dashes and gaps in 0.1 mm (empty:
// solid), its ends, its corners and the miter limit (in widths).
struct DruckStift {
    QVector<double> Striche;
    Qt::PenCapStyle Ende = Qt::RoundCap;
    Qt::PenJoinStyle Ecke = Qt::RoundJoin;
    double Gehrung = 10;
    bool operator==(const DruckStift&) const = default;
};

// A brush beyond its colour: one of Qt's hatches drawn in the brush
// colour, or a pattern picture (which wins), its cells `Raster` 0.1 mm
// (a hatch repeats every eight cells).
struct DruckMuster {
    Qt::BrushStyle Stil = Qt::SolidPattern;
    QImage Bild;
    double Raster = 1;
};

// The Qt font for a sheet font at `pixelProEinheit` device pixels per 0.1 mm
// ("Arial" maps to the metric-compatible Liberation Sans).
QFont QtSchrift(const DruckSchrift& schrift, double pixelProEinheit);

// Width of a text in 0.1 mm, the same on every device.
int TextBreiteLogisch(const DruckSchrift& schrift, const QString& text);
// The part of the cell above the baseline, in 0.1 mm.
int OberlaengeLogisch(const DruckSchrift& schrift);
// Cell height per em of the font face (metafiles may give a font's size as
// its em rather than its cell).
double ZelleProGeviert(const DruckSchrift& schrift);

class TDruckflaeche {
public:
    virtual ~TDruckflaeche();

    DruckSchrift Font;
    int Stiftbreite = 1;
    QColor Stiftfarbe = Qt::black;
    bool StiftLeer = false; // a null pen draws no lines and no frames
    QColor Pinselfarbe = Qt::white;
    bool PinselLeer = false; // a hollow brush draws no fill
    // Nothing is drawn outside this region (0.1 mm, y up); none: no clipping.
    // Only the metafile player sets it, and gives the old one back.
    std::optional<QRegion> Beschnitt;
    // Dashes, hatches, patterns and an opaque background: also set only by
    // the metafile player. The background, when there is one, fills the
    // gaps of dashed lines, behind hatches and behind text.
    DruckStift Stiftform;
    DruckMuster Pinselmuster;
    std::optional<QColor> Hintergrund;

    virtual void TextOut(int x, int y, const QString& text) = 0;
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    void Linie(int x1, int y1, int x2, int y2)
    {
        MoveTo(x1, y1);
        LineTo(x2, y2);
    }
    // Filled with the brush, framed with the pen.
    virtual void Rechteck(const QRect& r) = 0;
    virtual void Polygon(const QVector<QPoint>& punkte) = 0;
    virtual void Polyline(const QVector<QPoint>& punkte) = 0;
    // Stretches the picture into the rectangle (corners in 0.1 mm, y up:
    // top() is the upper edge's y, bottom() the lower one's, so a rectangle
    // may have negative height as the sheets give them).
    virtual void BildStrecken(int x1, int y1, int x2, int y2, const QImage& bild) = 0;
    // The same for a vector picture: its bounding rectangle fills the
    // rectangle, so lines and text stay sharp on paper and in a PDF.
    virtual void VektorbildStrecken(int x1, int y1, int x2, int y2, const QPicture& bild) = 0;
    // A path in 0.1 mm, y up (curves stay curves on paper): its closed
    // figures filled with the brush by the path's fill rule, every figure
    // framed with the pen.
    virtual void Pfad(const QPainterPath& pfad) = 0;
    // A picture whose pixels (x right, y down from its top-left corner) land
    // where `bildZuFlaeche` maps them: stretched, mirrored or turned.
    virtual void BildAbbilden(const QImage& bild, const QTransform& bildZuFlaeche) = 0;
    virtual int TextBreite(const QString& text) { return TextBreiteLogisch(Font, text); }
    // Starts a new page (paper and PDF); surfaces of one page ignore it.
    virtual void NeueSeite() {}
};

// Paints onto a QPainter whose device is mapped so that the paper corner
// is at the device's origin. `pixelProEinheit` is device pixels per 0.1 mm
// in x and y (a preview box scales both to its size). Pen widths are in
// 0.1 mm (0: the thinnest line the device draws). Text is laid out in the
// same font that measures `TextBreite` and scaled onto the device, so it
// fills exactly the width the sheets computed, at any scale.
class TMalerFlaeche : public TDruckflaeche {
public:
    TMalerFlaeche(QPainter& maler, double pixelProEinheitX, double pixelProEinheitY);
    ~TMalerFlaeche() override;

    void TextOut(int x, int y, const QString& text) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rechteck(const QRect& r) override;
    void Polygon(const QVector<QPoint>& punkte) override;
    void Polyline(const QVector<QPoint>& punkte) override;
    void BildStrecken(int x1, int y1, int x2, int y2, const QImage& bild) override;
    void VektorbildStrecken(int x1, int y1, int x2, int y2, const QPicture& bild) override;
    void Pfad(const QPainterPath& pfad) override;
    void BildAbbilden(const QImage& bild, const QTransform& bildZuFlaeche) override;

    QPainter& Maler() { return m_maler; }
    QPointF Geraet(int x, int y) const;

private:
    void StiftUndPinsel();
    // Before a figure (device pixels) is drawn: the background behind a
    // hatched brush and in the gaps of a dashed pen, when there is one.
    void HintergrundMalen(const QPainterPath& geraet, bool flaeche);
    // Whether the brush draws as a hatch or pattern on this device.
    bool MusterSichtbar() const;
    // Clips the painter to `Beschnitt` while it lives.
    class Beschneiden;
    QPainter& m_maler;
    double m_sx, m_sy;
    QPoint m_stelle;
};

// Records every drawing call with the state it was drawn in.
class TAufnahmeFlaeche : public TDruckflaeche {
public:
    enum class Art { Text, Linie, Rechteck, Polygon, Polyline, Bild, Vektorbild, Pfad, Bildabbildung, Seite };
    struct Eintrag {
        Art art;
        QVector<QPoint> punkte; // Text: its point; Linie: from, to; Bild: two corners
        QString text;
        DruckSchrift schrift;
        int stiftbreite = 1;
        QColor stiftfarbe, pinselfarbe;
        bool pinselLeer = false;
        bool stiftLeer = false;
        QImage bild;
        std::shared_ptr<const QPicture> vektorbild; // Vektorbild only
        QPainterPath pfad;                         // Pfad only
        QTransform abbildung;                      // Bildabbildung only
        std::optional<QRegion> beschnitt;
        DruckStift stiftform;
        DruckMuster pinselmuster;
        std::optional<QColor> hintergrund;
    };

    void TextOut(int x, int y, const QString& text) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rechteck(const QRect& r) override;
    void Polygon(const QVector<QPoint>& punkte) override;
    void Polyline(const QVector<QPoint>& punkte) override;
    void BildStrecken(int x1, int y1, int x2, int y2, const QImage& bild) override;
    void VektorbildStrecken(int x1, int y1, int x2, int y2, const QPicture& bild) override;
    void Pfad(const QPainterPath& pfad) override;
    void BildAbbilden(const QImage& bild, const QTransform& bildZuFlaeche) override;
    void NeueSeite() override;

    // Draws everything recorded onto another surface, state included.
    void AbspielenAuf(TDruckflaeche& ziel) const;

    // Test helpers: the texts in drawing order, and the first entry whose
    // text is `text` (null when none).
    QStringList Texte() const;
    const Eintrag* FindeText(const QString& text) const;

    std::vector<Eintrag> eintraege;

private:
    Eintrag Neu(Art art) const;
    QPoint m_stelle;
};

} // namespace platform
