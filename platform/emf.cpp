#include "platform/emf.h"

#include "platform/druckflaeche.h"
#include "platform/emf_spieler.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace emf {

float Datensatz::F32(u64 off) const
{
    const u32 w = U32(off);
    float f;
    std::memcpy(&f, &w, 4);
    return f;
}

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

Spieler::Spieler(const Kopf& kopf, TDruckflaeche* canvas, const QRect& ziel, QStringList* texte,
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
    // Clipping works within the target and a margin of its size around
    // it: nothing outside reaches a page, and the regions stay small.
    const QRect z = ziel.normalized();
    const int rand = std::max(z.width(), z.height());
    m_feld = z.adjusted(-rand, -rand, rand, rand);
}

void Spieler::Abspielen(const Datensatz& d)
{
    switch (d.Typ()) {
    // state and transforms
    case EMR_SETMAPMODE: Abbildungsmodus(d); break;
    case EMR_SETWINDOWEXTEX:
    case EMR_SETVIEWPORTEXTEX: Ausdehnung(d); break;
    case EMR_SETWINDOWORGEX:
    case EMR_SETVIEWPORTORGEX: Ursprung(d); break;
    case EMR_SCALEWINDOWEXTEX:
    case EMR_SCALEVIEWPORTEXTEX: AusdehnungSkalieren(d); break;
    case EMR_SAVEDC: Sichern(); break;
    case EMR_RESTOREDC: Zurueck(d); break;
    case EMR_SETWORLDTRANSFORM: Weltform(d); break;
    case EMR_MODIFYWORLDTRANSFORM: WeltformAendern(d); break;
    case EMR_SETTEXTCOLOR:
        d.Mindestens(12);
        m_z.textfarbe = d.U32(8);
        break;
    case EMR_SETBKCOLOR:
        d.Mindestens(12);
        m_z.hintergrundfarbe = d.U32(8);
        break;
    case EMR_SETBKMODE:
        d.Mindestens(12);
        m_z.deckend = d.U32(8) == 2; // OPAQUE; TRANSPARENT is 1
        break;
    case EMR_SETTEXTALIGN:
        d.Mindestens(12);
        m_z.ausrichtung = d.U32(8);
        break;
    case EMR_SETPOLYFILLMODE:
        d.Mindestens(12);
        m_z.winding = d.U32(8) == 2;
        break;
    case EMR_SETARCDIRECTION:
        d.Mindestens(12);
        m_z.imUhrzeigersinn = d.U32(8) == 2;
        break;
    case EMR_SETMITERLIMIT: Gehrungsgrenze(d); break;
    case EMR_CREATEPEN: StiftErzeugen(d); break;
    case EMR_EXTCREATEPEN: ErweitertenStiftErzeugen(d); break;
    case EMR_CREATEBRUSHINDIRECT: PinselErzeugen(d); break;
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT: MusterpinselErzeugen(d); break;
    case EMR_EXTCREATEFONTINDIRECTW: SchriftErzeugen(d); break;
    case EMR_CREATEPALETTE:
    case EMR_CREATECOLORSPACE:
    case EMR_CREATECOLORSPACEW: AnderesObjekt(d); break;
    case EMR_SELECTOBJECT:
        d.Mindestens(12);
        Waehlen(d.U32(8));
        break;
    case EMR_SELECTPALETTE: PaletteWaehlen(d); break;
    case EMR_DELETEOBJECT: ObjektLoeschen(d); break;
    // lines and shapes
    case EMR_MOVETOEX: Bewegen(d); break;
    case EMR_LINETO: LinieZu(d); break;
    case EMR_RECTANGLE: Rechteck(d); break;
    case EMR_ELLIPSE:
    case EMR_ROUNDRECT: EllipseOderRundrechteck(d); break;
    case EMR_ARC:
    case EMR_CHORD:
    case EMR_PIE:
    case EMR_ARCTO: Bogendatensatz(d); break;
    case EMR_ANGLEARC: Winkelbogen(d); break;
    case EMR_POLYBEZIER:
    case EMR_POLYBEZIERTO:
    case EMR_POLYBEZIER16:
    case EMR_POLYBEZIERTO16: Bezier(d); break;
    case EMR_POLYLINE16:
    case EMR_POLYGON16:
    case EMR_POLYLINETO16:
    case EMR_POLYLINE:
    case EMR_POLYGON:
    case EMR_POLYLINETO: Linienzug(d); break;
    case EMR_POLYPOLYLINE16:
    case EMR_POLYPOLYGON16:
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYGON: Linienzuege(d); break;
    case EMR_POLYDRAW:
    case EMR_POLYDRAW16: Polydraw(d); break;
    case EMR_SETPIXELV: Bildpunkt(d); break;
    // paths and regions
    case EMR_BEGINPATH: PfadBeginnen(); break;
    case EMR_ENDPATH: PfadBeenden(); break;
    case EMR_CLOSEFIGURE: FigurSchliessen(); break;
    case EMR_FLATTENPATH:
        // Our paths are drawn as they are; flat or curved, the same figure.
        break;
    case EMR_ABORTPATH: PfadVerwerfen(); break;
    case EMR_FILLPATH:
    case EMR_STROKEANDFILLPATH:
    case EMR_STROKEPATH: PfadMalen(d); break;
    case EMR_WIDENPATH: PfadVerbreitern(); break;
    case EMR_SELECTCLIPPATH: PfadAlsSchnitt(d); break;
    case EMR_INTERSECTCLIPRECT:
    case EMR_EXCLUDECLIPRECT: SchnittRechteck(d); break;
    case EMR_OFFSETCLIPRGN: SchnittVerschieben(d); break;
    case EMR_EXTSELECTCLIPRGN: Regionsdatensatz(d); break;
    case EMR_FILLRGN:
    case EMR_FRAMERGN:
    case EMR_PAINTRGN: RegionMalen(d); break;
    // text
    case EMR_EXTTEXTOUTW: Textdatensatz(d); break;
    case EMR_EXTTEXTOUTA: AnsiText(d); break;
    case EMR_POLYTEXTOUTA:
    case EMR_POLYTEXTOUTW: Texte(d); break;
    case EMR_SMALLTEXTOUT: KleinerText(d); break;
    // bitmaps
    case EMR_STRETCHDIBITS:
    case EMR_BITBLT:
    case EMR_STRETCHBLT:
    case EMR_TRANSPARENTBLT:
    case EMR_ALPHABLEND: Bitmapdatensatz(d); break;
    case EMR_MASKBLT: Maskendatensatz(d); break;
    case EMR_PLGBLT: Parallelogramm(d); break;
    case EMR_SETDIBITSTODEVICE: BitsZumGeraet(d); break;
    case EMR_GRADIENTFILL: Verlauf(d); break;
    case EMR_HEADER:
        throw Schaden{QStringLiteral("a second header")};
    default:
        // Skipped, and why:
        // - comments (EMF+ records ride in them; a dual file's GDI
        //   records, which we play, draw the same picture), palettes,
        //   colour spaces, colour adjustment, ICM and the graphics mode:
        //   nothing to do on our surfaces;
        // - ExtFloodFill and InvertRgn, and (in the bitmap records) raster
        //   operations other than copy, pattern, black and white: they read
        //   the page's own pixels, which a PDF or a printer never gives back;
        // - escapes and anything we do not know.
        break;
    }
}

namespace {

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

} // namespace emf

using namespace emf;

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
    std::optional<QRegion> beschnitt;
    DruckStift stiftform;
    DruckMuster pinselmuster;
    std::optional<QColor> hintergrund;
    if (canvas) {
        beschnitt = canvas->Beschnitt;
        schrift = canvas->Font;
        stiftbreite = canvas->Stiftbreite;
        stiftfarbe = canvas->Stiftfarbe;
        stiftLeer = canvas->StiftLeer;
        pinselfarbe = canvas->Pinselfarbe;
        pinselLeer = canvas->PinselLeer;
        stiftform = canvas->Stiftform;
        pinselmuster = canvas->Pinselmuster;
        hintergrund = canvas->Hintergrund;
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
        canvas->Beschnitt = beschnitt;
        canvas->Stiftform = stiftform;
        canvas->Pinselmuster = pinselmuster;
        canvas->Hintergrund = hintergrund;
    }
}

} // namespace platform
