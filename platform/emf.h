#pragma once
// Enhanced metafiles (EMF): our own reader and player. A metafile is a
// sequence of GDI records; we read it from bytes, check every record
// (sizes, offsets, counts, handles) before anything is drawn, and play the
// records onto a print surface: mapping (map mode, window and viewport,
// their scaling, world transforms), pens (dashed, user styles, ends, joins,
// miter limit), brushes (solid, hatched, pattern), fonts (turned,
// underlined, struck out), lines, rectangles with square and round
// corners, ellipses, arcs, chords, pies, Bezier curves, polylines,
// polygons and PolyDraw, paths (widened too), clipping (rectangles,
// regions, paths), painted and framed regions, saved device states,
// bitmaps (StretchDIBits, SetDIBitsToDevice, BitBlt, StretchBlt, MaskBlt,
// PlgBlt, TransparentBlt, AlphaBlend with a device-independent bitmap of 1
// to 32 bits a pixel), gradients, single pixels and text (ExtTextOut with
// its opaque rectangle and clipping, PolyTextOut, SmallTextOut, and the
// background of the background mode). What it skips, and why, is listed
// where the one record switch ends (emf.cpp); the player's parts are
// described in emf_spieler.h. The picture frame stored in the header is
// mapped onto the rectangle the caller gives.
//
// Wide-character text records (type 84) are numbered from 0 in file order;
// a caller may collect their texts and bounding rectangles and have
// replacement texts drawn in their place (the data-sheet templates).

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace platform {

class TDruckflaeche;

// The largest metafile we read.
inline constexpr qsizetype kEmfHoechstgroesse = 16 * 1024 * 1024;

// A metafile whose records have all been checked; only the readers below
// make one, so whatever plays it meets only sound records.
class TEmf {
public:
    const QByteArray& Bytes() const { return m_bytes; }
    // The picture frame in 0.01 mm as stored (left, top, right, bottom).
    QRect Rahmen() const { return m_rahmen; }
    int Datensaetze() const { return m_datensaetze; }
    int Textdatensaetze() const { return m_texte; }

private:
    friend std::optional<TEmf> EmfLesen(const QByteArray& bytes, QString* fehler);
    QByteArray m_bytes;
    QRect m_rahmen;
    int m_datensaetze = 0;
    int m_texte = 0;
};

// Reads a metafile from its bytes. Damaged or foreign bytes give nothing
// and a message saying which record is wrong and how.
std::optional<TEmf> EmfLesen(const QByteArray& bytes, QString* fehler = nullptr);
// The same from a file (at most kEmfHoechstgroesse bytes); the message
// names the file.
std::optional<TEmf> EmfLadeDatei(const QString& pfad, QString* fehler = nullptr);

// Plays the metafile into `rect` (corners in 0.1 mm, y up: topLeft() is
// the picture's upper-left corner, bottomRight() its lower-right one).
//
// With a canvas, every record is drawn; a text record n for which
// `replacements` has a non-empty entry n is drawn with that text in place
// of its own (same place, font and alignment). Without a canvas nothing is
// drawn. Either way, for every text record n: `texts` (when given) grows
// with empty entries to hold index n and gets the record's text there;
// `rects` (when given) grows to n+1 entries and gets the record's bounding
// rectangle as stored (reference-device pixels, left, top, right, bottom).
// The canvas's pen, brush, font and clipping are restored afterwards.
void PlayEmfText(TDruckflaeche* canvas, const TEmf* metafile, const QRect& rect, QStringList* texts,
                 const QStringList* replacements, QVector<QRect>* rects);

} // namespace platform
