#pragma once
// Inside the metafile player (platform/emf.h is its face): the checked
// record, the drawing state and the player itself. The player's work is
// split by record family, one file each:
//
//   emf.cpp          reading the header, framing the records, and the one
//                    switch that hands every record kind to its handler
//   emf_zustand.cpp  state and transforms: mapping, world transforms,
//                    saved states, objects (pens, brushes, fonts) and how
//                    they reach the drawing surface
//   emf_formen.cpp   lines and shapes: lines, rectangles, ellipses, arcs,
//                    Bezier curves, polylines, PolyDraw, single pixels
//   emf_pfade.cpp    paths and regions: path brackets, stroking, filling,
//                    widening, clipping, painted regions
//   emf_text.cpp     text records
//   emf_bitmaps.cpp  bitmaps and gradients
//
// Every read of a record goes through Datensatz, which checks it against
// the record's own size; a damaged record throws Schaden.

#include "platform/emf.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QTransform>
#include <QVector>
#include <QtEndian>

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::emf {

using u32 = std::uint32_t;
using i32 = std::int32_t;
using u64 = std::uint64_t;

// Record types.
enum : u32 {
    EMR_HEADER = 1,
    EMR_POLYBEZIER = 2,
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_POLYBEZIERTO = 5,
    EMR_POLYLINETO = 6,
    EMR_POLYPOLYLINE = 7,
    EMR_POLYPOLYGON = 8,
    EMR_SETWINDOWEXTEX = 9,
    EMR_SETWINDOWORGEX = 10,
    EMR_SETVIEWPORTEXTEX = 11,
    EMR_SETVIEWPORTORGEX = 12,
    EMR_EOF = 14,
    EMR_SETPIXELV = 15,
    EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18,
    EMR_SETPOLYFILLMODE = 19,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_SETBKCOLOR = 25,
    EMR_OFFSETCLIPRGN = 26,
    EMR_MOVETOEX = 27,
    EMR_EXCLUDECLIPRECT = 29,
    EMR_INTERSECTCLIPRECT = 30,
    EMR_SCALEVIEWPORTEXTEX = 31,
    EMR_SCALEWINDOWEXTEX = 32,
    EMR_SAVEDC = 33,
    EMR_RESTOREDC = 34,
    EMR_SETWORLDTRANSFORM = 35,
    EMR_MODIFYWORLDTRANSFORM = 36,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ANGLEARC = 41,
    EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43,
    EMR_ROUNDRECT = 44,
    EMR_ARC = 45,
    EMR_CHORD = 46,
    EMR_PIE = 47,
    EMR_SELECTPALETTE = 48,
    EMR_CREATEPALETTE = 49,
    EMR_LINETO = 54,
    EMR_ARCTO = 55,
    EMR_POLYDRAW = 56,
    EMR_SETARCDIRECTION = 57,
    EMR_SETMITERLIMIT = 58,
    EMR_BEGINPATH = 59,
    EMR_ENDPATH = 60,
    EMR_CLOSEFIGURE = 61,
    EMR_FILLPATH = 62,
    EMR_STROKEANDFILLPATH = 63,
    EMR_STROKEPATH = 64,
    EMR_FLATTENPATH = 65,
    EMR_WIDENPATH = 66,
    EMR_SELECTCLIPPATH = 67,
    EMR_ABORTPATH = 68,
    EMR_FILLRGN = 71,
    EMR_FRAMERGN = 72,
    EMR_PAINTRGN = 74,
    EMR_EXTSELECTCLIPRGN = 75,
    EMR_BITBLT = 76,
    EMR_STRETCHBLT = 77,
    EMR_MASKBLT = 78,
    EMR_PLGBLT = 79,
    EMR_SETDIBITSTODEVICE = 80,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTA = 83,
    EMR_EXTTEXTOUTW = 84,
    EMR_POLYBEZIER16 = 85,
    EMR_POLYGON16 = 86,
    EMR_POLYLINE16 = 87,
    EMR_POLYBEZIERTO16 = 88,
    EMR_POLYLINETO16 = 89,
    EMR_POLYPOLYLINE16 = 90,
    EMR_POLYPOLYGON16 = 91,
    EMR_POLYDRAW16 = 92,
    EMR_CREATEMONOBRUSH = 93,
    EMR_CREATEDIBPATTERNBRUSHPT = 94,
    EMR_EXTCREATEPEN = 95,
    EMR_POLYTEXTOUTA = 96,
    EMR_POLYTEXTOUTW = 97,
    EMR_CREATECOLORSPACE = 99,
    EMR_SMALLTEXTOUT = 108,
    EMR_ALPHABLEND = 114,
    EMR_TRANSPARENTBLT = 116,
    EMR_GRADIENTFILL = 118,
    EMR_CREATECOLORSPACEW = 122,
};

inline constexpr u32 kSignatur = 0x464D4520; // " EMF"
inline constexpr u32 kKopfMindestens = 88;
inline constexpr u32 kPS_NULL = 5;
inline constexpr u32 kBS_SOLID = 0, kBS_NULL = 1, kBS_HATCHED = 2;
inline constexpr u32 kStock = 0x80000000u;
// Pen widths on the target, in 0.1 mm (one metre), and font heights (a
// page): larger ones are damage, not drawings.
inline constexpr int kHoechstesMass = 10000;
inline constexpr int kHoechsteSchrift = 2820;
// Region operations of the clipping records.
inline constexpr u32 kRGN_AND = 1, kRGN_OR = 2, kRGN_XOR = 3, kRGN_DIFF = 4, kRGN_COPY = 5;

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
    float F32(u64 off) const;
    // A rectangle of logical units as a record stores it (left, top,
    // right, bottom), in floating point: integer corners at the extremes
    // would overflow its own width.
    QRectF RechteckF(u64 off) const
    {
        return QRectF(QPointF(I32(off), I32(off + 4)), QPointF(I32(off + 8), I32(off + 12))).normalized();
    }
    QTransform Xform(u64 off) const
    {
        return QTransform(F32(off), F32(off + 4), F32(off + 8), F32(off + 12), F32(off + 16), F32(off + 20));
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

QColor Farbe(u32 colorref);
int Runde(double v);

// How a device-independent bitmap is decoded: with its alpha channel (a
// 32-bit bitmap whose pixels carry premultiplied alpha), and with only
// `zeilen` of its rows present in the bits (a band).
struct DibWahl {
    bool alpha = false;
    std::optional<u64> zeilen;
};
// The pixels of a device-independent bitmap (header and colours at
// `offBmi`, pixels at `offBits`), top row first. Every size is checked
// against the record; a kind we do not decode (compressed, JPEG/PNG,
// colours from a palette) or a bitmap above the pixel cap gives a null
// image (emf_bitmaps.cpp).
QImage Dib(const Datensatz& d, u32 offBmi, u32 cbBmi, u32 offBits, u32 cbBits, u32 verwendung, bool* vonUnten,
           const DibWahl& wahl = {});

struct Stift {
    u32 stil = 0; // the style with its end and join bits
    i32 breite = 0;
    u32 farbe = 0;
    bool geometrisch = false;      // width in logical units; else one device pixel
    QVector<u32> striche;          // PS_USERSTYLE: dash and gap lengths
};
struct Pinsel {
    u32 stil = 0;
    u32 farbe = 0xffffff;
    u32 schraffur = 0;             // BS_HATCHED: which hatch
    QImage muster;                 // pattern brushes
    bool einfarbig = false;        // a 1-bit pattern: text colour for 0, background for 1
};
// A plain pen or brush: a style and a colour.
inline Stift EinfacherStift(u32 stil, u32 farbe)
{
    Stift s;
    s.stil = stil;
    s.farbe = farbe;
    return s;
}
inline Pinsel EinfacherPinsel(u32 stil, u32 farbe)
{
    Pinsel p;
    p.stil = stil;
    p.farbe = farbe;
    return p;
}
struct Schrift {
    i32 hoehe = 0;
    i32 neigung = 0; // escapement, tenths of a degree counter-clockwise
    i32 gewicht = 400;
    bool kursiv = false, unterstrichen = false, durchgestrichen = false;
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
    u32 hintergrundfarbe = 0xffffff;
    bool deckend = true;             // background mode OPAQUE, as a fresh device has it
    u32 ausrichtung = 0;
    u32 abbildung = 1; // MM_TEXT
    QPoint fensterOrg{0, 0}, fensterExt{1, 1}, sichtOrg{0, 0}, sichtExt{1, 1};
    QPoint stelle{0, 0};
    QTransform welt;                 // logical to page space
    std::optional<QRegion> schnitt;  // on the target, 0.1 mm; none: no clipping
    bool winding = false;            // polygon fill: alternate or winding
    bool imUhrzeigersinn = false;    // arc direction on the device
    double gehrung = 10;             // miter limit
};

// The text of one text record, wherever it came from.
struct Textfelder {
    u32 anzahl = 0, offText = 0, optionen = 0, offAbstand = 0;
    QPoint bezug;                    // reference point, logical units
    std::optional<QRectF> rechteck;  // the opaque or clipping rectangle, logical units
    bool stelleErlaubt = true;       // PolyTextOut neither uses nor moves the current position
    QString text;
};

// Plays records in order. Without a canvas it draws nothing but still
// follows the state and checks every record, which is how a metafile is
// checked before it is ever drawn.
class Spieler {
public:
    Spieler(const Kopf& kopf, TDruckflaeche* canvas, const QRect& ziel, QStringList* texte,
            const QStringList* ersatz, QVector<QRect>* rechtecke);

    int Textnummer() const { return m_nummer; }
    // The one dispatch of record kinds to their handlers (emf.cpp).
    void Abspielen(const Datensatz& d);

private:
    // ---- state and transforms (emf_zustand.cpp) ----
    void Abbildungsmodus(const Datensatz& d);
    void Ausdehnung(const Datensatz& d);
    void Ursprung(const Datensatz& d);
    void AusdehnungSkalieren(const Datensatz& d);
    void Sichern();
    void Zurueck(const Datensatz& d);
    void Weltform(const Datensatz& d);
    void WeltformAendern(const Datensatz& d);
    void Gehrungsgrenze(const Datensatz& d);
    void StiftErzeugen(const Datensatz& d);
    void ErweitertenStiftErzeugen(const Datensatz& d);
    void PinselErzeugen(const Datensatz& d);
    void MusterpinselErzeugen(const Datensatz& d);
    void SchriftErzeugen(const Datensatz& d);
    void AnderesObjekt(const Datensatz& d);
    void Waehlen(u32 h);
    void PaletteWaehlen(const Datensatz& d);
    void ObjektLoeschen(const Datensatz& d);
    Objekt& Objektplatz(u32 h, bool belegt);
    Objekt& NeuesObjekt(u32 h);
    // A brush from the object table or the stock brushes.
    Pinsel PinselAus(u32 h);
    // Logical units to 0.1 mm on the target, per axis: factor and offset.
    void Abbildung(double& fx, double& dx, double& fy, double& dy) const;
    // Logical units to the target: the world transform, then the page's
    // mapping.
    QTransform Gesamt() const;
    // Whether rectangles stay upright rectangles on the target.
    bool Achsentreu() const { return m_z.welt.m12() == 0 && m_z.welt.m21() == 0; }
    QPoint Ziel(QPoint p) const;
    // The length on the target of one logical unit along x and along y,
    // and of one pixel of the reference device.
    double SkalaX() const;
    double SkalaY() const;
    double Geraetepixel() const;
    void WeltSetzen(const QTransform& x);
    Qt::FillRule Fuellregel() const { return m_z.winding ? Qt::WindingFill : Qt::OddEvenFill; }
    bool StiftLeer() const { return (m_z.stift.stil & 0xf) == kPS_NULL; }
    // The pen's width on the target, in 0.1 mm (0: the thinnest line).
    double Stiftbreite() const;
    // Pen, brush, background and clipping onto the canvas.
    void Stil();
    void SchriftSetzen(double winkel);

    // ---- lines and shapes (emf_formen.cpp) ----
    void Bewegen(const Datensatz& d);
    void LinieZu(const Datensatz& d);
    void Rechteck(const Datensatz& d);
    void EllipseOderRundrechteck(const Datensatz& d);
    void Bogendatensatz(const Datensatz& d);
    void Bogen(u32 typ, const QRectF& box, QPointF start, QPointF ende);
    void Winkelbogen(const Datensatz& d);
    void Bezier(const Datensatz& d);
    void Linienzug(const Datensatz& d);
    void Linienzuege(const Datensatz& d);
    void Polydraw(const Datensatz& d);
    void Bildpunkt(const Datensatz& d);
    QVector<QPoint> Punkte(const Datensatz& d, u64 off, u32 anzahl, bool kurz) const;
    void Zeichnen(const QVector<QPoint>& logisch, bool flaeche);
    void PfadHinzu(const QVector<QPoint>& punkte, bool geschlossen, bool anschliessen);
    // A figure in logical units: into the open path, or drawn. Open
    // figures (arcs, curves) are never filled; `anschliessen` continues
    // the path's last figure.
    void Form(const QPainterPath& logisch, bool flaeche, bool anschliessen = false);
    // A figure on the target, filled with the brush and framed with the pen.
    void PfadZeichnen(const QPainterPath& ziel, bool fuellen, bool umranden);
    // A figure on the target filled with `pinsel`, without the pen.
    void Fuellen(const QPainterPath& ziel, const Pinsel& pinsel);

    // ---- paths and regions (emf_pfade.cpp) ----
    void PfadBeginnen();
    void PfadBeenden();
    void FigurSchliessen();
    void PfadVerwerfen();
    void PfadMalen(const Datensatz& d);
    void PfadVerbreitern();
    void PfadAlsSchnitt(const Datensatz& d);
    void SchnittRechteck(const Datensatz& d);
    void SchnittVerschieben(const Datensatz& d);
    void Regionsdatensatz(const Datensatz& d);
    void RegionMalen(const Datensatz& d);
    // A region's rectangles as stored (left, top, right, bottom, the last
    // two exclusive), all checked against the region's own size.
    static std::vector<QRect> RegionLesen(const Datensatz& d, u64 off, u32 laenge);
    QRegion Region(const QPainterPath& ziel) const;
    void SchnittVerknuepfen(const QRegion& neu, u32 modus);

    // ---- text (emf_text.cpp) ----
    void Textdatensatz(const Datensatz& d);
    void AnsiText(const Datensatz& d);
    void Texte(const Datensatz& d);
    void KleinerText(const Datensatz& d);
    void Text(const Textfelder& t);

    // ---- bitmaps (emf_bitmaps.cpp) ----
    void Bitmapdatensatz(const Datensatz& d);
    void Maskendatensatz(const Datensatz& d);
    void Parallelogramm(const Datensatz& d);
    void BitsZumGeraet(const Datensatz& d);
    void Verlauf(const Datensatz& d);
    // A picture (its pixels x right, y down) drawn where `bildZuLogisch`
    // puts it in logical units; transparent pixels leave the page as it is.
    void BildZeichnen(const QImage& bild, const QTransform& bildZuLogisch);
    // The source rectangle of a top-down picture (pixels; a negative extent
    // mirrors) onto the destination rectangle (logical units).
    void Abbilden(const QImage& bild, double xQuelle, double oben, double bQuelle, double hQuelle, double xZiel,
                  double yZiel, double bZiel, double hZiel);

    const Kopf& m_kopf;
    TDruckflaeche* m_c;
    QStringList* m_texte;
    const QStringList* m_ersatz;
    QVector<QRect>* m_rechtecke;
    std::vector<Objekt> m_objekte;
    std::vector<Zustand> m_gesichert;
    Zustand m_z;
    double m_ax = 1, m_bx = 0, m_ay = 1, m_by = 0;
    QRect m_feld;
    // The path being recorded (on the target) between BeginPath and
    // EndPath, and kept after it for the record that uses it.
    QPainterPath m_pfad;
    bool m_pfadOffen = false;
    int m_nummer = 0;
    // Gradient pixels computed so far: a file of many large gradients
    // gets flat ones past this.
    u64 m_verlaufPixel = 0;
};

} // namespace platform::emf
