// The metafile player: text records (ExtTextOut wide and ANSI, PolyTextOut,
// SmallTextOut). Wide ExtTextOut records are the numbered ones a caller
// collects and replaces.
#include "platform/cp1252.h"
#include "platform/druckflaeche.h"
#include "platform/emf_spieler.h"

#include <cmath>

namespace platform::emf {

namespace {

// Fixed part of an ExtTextOut record, up to and including the spacing
// offset; its text part (reference point onwards) starts at byte 36.
constexpr u32 kTextFest = 76;
constexpr u64 kTextTeil = 36;
// A PolyTextOut record: its fixed part, then one text part per string.
constexpr u32 kVieleFest = 40;
constexpr u64 kTextteilGroesse = 40;
constexpr u32 kTA_UPDATECP = 1, kTA_RIGHT = 2, kTA_CENTER = 6, kTA_BOTTOM = 8, kTA_BASELINE = 24;
constexpr u32 kETO_OPAQUE = 0x2, kETO_CLIPPED = 0x4, kETO_NO_RECT = 0x100, kETO_SMALL_CHARS = 0x200,
              kETO_PDY = 0x2000;

// The text part at `teil` (reference point, count, text offset, options,
// rectangle, spacing offset); the offsets count from the record's start
// and must lie past its fixed part of `fest` bytes.
Textfelder TextLesen(const Datensatz& d, u64 teil, u32 fest, bool breit)
{
    Textfelder t;
    t.bezug = QPoint(d.I32(teil), d.I32(teil + 4));
    t.anzahl = d.U32(teil + 8);
    t.offText = d.U32(teil + 12);
    t.optionen = d.U32(teil + 16);
    if (t.optionen & (kETO_OPAQUE | kETO_CLIPPED))
        t.rechteck = d.RechteckF(teil + 20);
    t.offAbstand = d.U32(teil + 36);
    if (t.anzahl > 0) {
        if (t.offText < fest)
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
            if (t.offAbstand < fest)
                throw Schaden{QStringLiteral("its character spacing starts at byte %1, inside the record's fixed part")
                                  .arg(t.offAbstand)};
            d.Bereich(t.offAbstand, u64(t.anzahl) * ((t.optionen & kETO_PDY) ? 8 : 4), "the character spacing");
        }
    }
    return t;
}

} // namespace

void Spieler::Textdatensatz(const Datensatz& d)
{
    d.Mindestens(kTextFest);
    const Textfelder t = TextLesen(d, kTextTeil, kTextFest, true);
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
        Text(TextLesen(Datensatz(kopie.constData(), u32(kopie.size())), kTextTeil, kTextFest, true));
        return;
    }
    Text(t);
}

void Spieler::AnsiText(const Datensatz& d)
{
    d.Mindestens(kTextFest);
    Text(TextLesen(d, kTextTeil, kTextFest, false));
}

// PolyTextOut: several strings, each with its own text part.
void Spieler::Texte(const Datensatz& d)
{
    d.Mindestens(kVieleFest);
    const u32 n = d.U32(36);
    d.Bereich(kVieleFest, u64(n) * kTextteilGroesse, "the strings");
    const u64 fest = kVieleFest + u64(n) * kTextteilGroesse;
    for (u64 i = 0; i < n; ++i) {
        Textfelder t = TextLesen(d, kVieleFest + i * kTextteilGroesse, u32(fest), d.Typ() == EMR_POLYTEXTOUTW);
        t.stelleErlaubt = false;
        Text(t);
    }
}

// SmallTextOut: the text part without spacing; a rectangle only without
// ETO_NO_RECT, 8-bit characters (the low bytes of Unicode) with
// ETO_SMALL_CHARS.
void Spieler::KleinerText(const Datensatz& d)
{
    d.Mindestens(36);
    Textfelder t;
    t.bezug = QPoint(d.I32(8), d.I32(12));
    t.anzahl = d.U32(16);
    t.optionen = d.U32(20);
    const bool klein = (t.optionen & kETO_SMALL_CHARS) != 0;
    const u64 off = (t.optionen & kETO_NO_RECT) ? 36 : 52;
    d.Bereich(off, u64(t.anzahl) * (klein ? 1 : 2), "the text");
    t.text.resize(qsizetype(t.anzahl));
    for (u32 i = 0; i < t.anzahl; ++i)
        t.text[qsizetype(i)] = klein ? QChar(char16_t(d.U8(off + i))) : QChar(char16_t(d.U16(off + 2 * u64(i))));
    // Its rectangle is in device units and only bounds the text: no
    // background is painted and nothing is clipped by it.
    t.optionen &= ~(kETO_OPAQUE | kETO_CLIPPED);
    Text(t);
}

void Spieler::Text(const Textfelder& t)
{
    const bool mitStelle = t.stelleErlaubt && (m_z.ausrichtung & kTA_UPDATECP) != 0;
    const QPoint bezug = mitStelle ? m_z.stelle : t.bezug;
    if (!m_c)
        return;
    if ((t.optionen & kETO_OPAQUE) && t.rechteck) {
        // The rectangle in the background colour, whatever the background mode.
        QPainterPath r;
        r.addRect(*t.rechteck);
        Fuellen(Gesamt().map(r), EinfacherPinsel(kBS_SOLID, m_z.hintergrundfarbe));
    }
    if (t.text.isEmpty())
        return;
    const std::optional<QRegion> schnitt = m_z.schnitt;
    if ((t.optionen & kETO_CLIPPED) && t.rechteck) {
        QPainterPath r;
        r.addRect(*t.rechteck);
        SchnittVerknuepfen(Region(Gesamt().map(r)), kRGN_AND);
    }
    // The baseline's direction on the target: the font's escapement as the
    // page shows it, turned with the world transform.
    double fx, dx, fy, dy;
    Abbildung(fx, dx, fy, dy);
    const double e = m_z.schrift.neigung / 10.0 * M_PI / 180.0;
    const QPointF logisch(std::cos(e) / fx, std::sin(e) / fy);
    const QTransform g = Gesamt();
    const QPointF richtung = g.map(logisch) - g.map(QPointF(0, 0));
    double winkel = std::atan2(richtung.y(), richtung.x()) * 180.0 / M_PI;
    if (!std::isfinite(winkel) || std::abs(winkel) < 1e-9)
        winkel = 0;
    SchriftSetzen(winkel);
    const QPoint p = Ziel(bezug);
    const u32 h = m_z.ausrichtung & kTA_CENTER;
    const int breite = (h != 0 || mitStelle) ? m_c->TextBreite(t.text) : 0;
    // The cell's top-left corner from the reference point: along the
    // baseline by the alignment, up (y up) by the vertical one.
    int laengs = 0;
    if (h == kTA_CENTER)
        laengs = -(breite / 2);
    else if (h == kTA_RIGHT)
        laengs = -breite;
    int quer = 0;
    const u32 v = m_z.ausrichtung & kTA_BASELINE;
    if (v == kTA_BASELINE)
        quer = OberlaengeLogisch(m_c->Font);
    else if (v == kTA_BOTTOM)
        quer = m_c->Font.Hoehe;
    if (winkel == 0) {
        m_c->TextOut(p.x() + laengs, p.y() + quer, t.text);
    } else {
        const double c = std::cos(winkel * M_PI / 180.0), s = std::sin(winkel * M_PI / 180.0);
        m_c->TextOut(Runde(p.x() + laengs * c - quer * s), Runde(p.y() + laengs * s + quer * c), t.text);
    }
    m_z.schnitt = schnitt;
    if (mitStelle && h != kTA_CENTER) {
        const double gx = g.m11();
        if (std::abs(gx) > 1e-9) {
            const double schritt = breite / gx;
            m_z.stelle.rx() = Runde(m_z.stelle.x() + (h == kTA_RIGHT ? -schritt : schritt));
        }
    }
}

} // namespace platform::emf
