/*
 * Reads and writes Excel 5.0 and Excel 97 workbooks (BIFF5 and BIFF8 record streams) inside an OLE
 * compound container. On the read side, a file is size-checked and its directory is walked by
 * hand. libgsf then opens the container and finds the "Workbook" or "Book" stream. Leser reads the
 * globals (code page, sheet list, shared strings) and then jumps to each sheet's offset to fill
 * its rows. On the write side, the workbook is checked first. The sheets are written before the
 * globals so that their shared strings and start offsets are known, and the stream is then wrapped
 * by libgsf and saved through QSaveFile. Failures are thrown as BiffFehler through fehler, and the
 * Leser keeps a byte budget and a cell count that bound the work done on damaged input.
 */
#include "platform/biff.h"

#include "platform/cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <cstring>

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output.h>
#include <gsf/gsf-utils.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace platform {

namespace {

// Record numbers.
constexpr quint16 kBof = 0x0809;
constexpr quint16 kEof = 0x000A;
constexpr quint16 kBoundsheet = 0x0085;
constexpr quint16 kCodepage = 0x0042;
constexpr quint16 kFilepass = 0x002F;
constexpr quint16 kSst = 0x00FC;
constexpr quint16 kContinue = 0x003C;
constexpr quint16 kLabel = 0x0204;
constexpr quint16 kLabelSst = 0x00FD;
constexpr quint16 kRString = 0x00D6;
constexpr quint16 kNumber = 0x0203;
constexpr quint16 kRk = 0x027E;
constexpr quint16 kMulRk = 0x00BD;
constexpr quint16 kBoolErr = 0x0205;
constexpr quint16 kFormula = 0x0006;
constexpr quint16 kString = 0x0207;
constexpr quint16 kWindow1 = 0x003D;
constexpr quint16 kWindow2 = 0x023E;
constexpr quint16 kFont = 0x0031;
constexpr quint16 kXf = 0x00E0;
constexpr quint16 kStyle = 0x0293;
constexpr quint16 kDimensions = 0x0200;

// Format limits used by both reading and writing: column count, row counts for BIFF8 and BIFF5,
// text lengths per version, and sheet name length.
constexpr int kMaxSpalten = 256;
constexpr int kMaxZeilen8 = 65536;
constexpr int kMaxZeilen5 = 16384;
constexpr int kMaxText5 = 255;
constexpr int kMaxText8 = 32767;
constexpr int kMaxBlattname = 31;

// Every error in this file goes through here, so callers see one exception type whose text carries
// the offset or path where one is known.
[[noreturn]] void fehler(const std::string& was)
{
    throw BiffFehler(was);
}

// Little-endian reads from raw bytes. The caller must already have checked that the bytes are
// there; these helpers never check bounds.
quint16 u16(const char* p)
{
    return quint16(quint8(p[0]) | (quint8(p[1]) << 8));
}

quint32 u32(const char* p)
{
    return quint32(u16(p)) | (quint32(u16(p + 2)) << 16);
}

// Assembles the eight little-endian bytes into an integer first, so the result does not depend on
// the host's byte order. memcpy then reinterprets the integer as an IEEE double.
double f64(const char* p)
{
    quint64 bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | quint8(p[i]);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// One record: its number, a view of its data (valid only while the stream's bytes live), and where
// its header starts, which error texts report.
struct Satz {
    quint16 id = 0;
    QByteArrayView daten;
    qsizetype beginn = 0; // offset of the header in the stream
};

// The records of a stream, one after the other, each length checked.
class SatzLeser {
public:
    // The reader only views the stream, so the caller's bytes must outlive it. setze lets the
    // Leser jump to a sheet's BOUNDSHEET offset and reuse the same reader.
    explicit SatzLeser(QByteArrayView strom) : strom_(strom) {}
    void setze(qsizetype pos) { pos_ = pos; }
    qsizetype pos() const { return pos_; }
    bool ende() const { return pos_ >= strom_.size(); }
    // Checks the 4-byte header and then the declared length against what is left. Example: with 10
    // bytes left and a length of 8, 10 - 4 < 8 throws, and pos_ does not move.
    Satz naechster()
    {
        if (strom_.size() - pos_ < 4)
            fehler("record header cut off at offset " + std::to_string(pos_));
        Satz s;
        s.beginn = pos_;
        s.id = u16(strom_.data() + pos_);
        const quint16 laenge = u16(strom_.data() + pos_ + 2);
        if (strom_.size() - pos_ - 4 < laenge)
            fehler("record 0x" + hex(s.id) + " at offset " + std::to_string(pos_) + " runs past the end of the stream");
        s.daten = strom_.sliced(pos_ + 4, laenge);
        pos_ += 4 + laenge;
        return s;
    }
    // A record of the given number follows.
    bool folgt(quint16 id) const
    {
        // Only peeks at the record number and does not consume it. sstLesen uses this to take
        // CONTINUE records for as long as they follow.
        return strom_.size() - pos_ >= 4 && u16(strom_.data() + pos_) == id;
    }
    static std::string hex(quint16 id)
    {
        char b[8];
        std::snprintf(b, sizeof b, "%04X", unsigned(id));
        return b;
    }

private:
    QByteArrayView strom_;
    qsizetype pos_ = 0;
};

// Guards the fixed-offset reads of each record case. A record shorter than n bytes is treated as
// damage, not padded.
void mindestens(const Satz& s, qsizetype n)
{
    if (s.daten.size() < n)
        fehler("record 0x" + SatzLeser::hex(s.id) + " at offset " + std::to_string(s.beginn) + " is too short");
}

// Bytes read across a record and its CONTINUE records. A run of
// characters that goes on in the next part starts there with a new option
// byte (compressed or not); everything else runs straight across.
class TeilLeser {
public:
    // The parts are the record's data after any fixed header, followed by each CONTINUE record's
    // data. t_ and p_ are the current part and the position in it.
    explicit TeilLeser(std::vector<QByteArrayView> teile) : teile_(std::move(teile)) {}
    // Numeric fields run straight across part boundaries with no option byte. An empty part is
    // skipped, and running out of parts throws.
    quint8 u8()
    {
        naechsterTeilWennLeer();
        return quint8(teile_[t_][p_++]);
    }
    quint16 u16()
    {
        const quint8 a = u8();
        return quint16(a | (u8() << 8));
    }
    quint32 u32()
    {
        const quint16 a = u16();
        return quint32(a) | (quint32(u16()) << 16);
    }
    // Skips rich-text runs and extra bytes, which can span several parts. The count is 64-bit
    // because runs*4 + extra can exceed 32 bits.
    void ueberspringe(quint64 n)
    {
        while (n > 0) {
            naechsterTeilWennLeer();
            const quint64 hier = std::min<quint64>(n, quint64(teile_[t_].size() - p_));
            p_ += qsizetype(hier);
            n -= hier;
        }
    }
    // `anzahl` counts characters, not bytes. `breit` selects two bytes per character.
    QString zeichen(quint32 anzahl, bool breit)
    {
        QString text;
        // The reserve is capped, so a damaged count cannot force a large allocation before the
        // characters are actually found.
        text.reserve(qsizetype(std::min<quint32>(anzahl, 8224)));
        while (anzahl > 0) {
            // Only here does a new part start with an option byte, and its low bit can switch the
            // width mid-string. Example: 10 narrow characters with 4 bytes left read 4, then a
            // next part with option 0x01 supplies the other 6 as 12 bytes.
            if (p_ >= teile_[t_].size()) {
                if (t_ + 1 >= teile_.size())
                    fehler("text runs past its record");
                ++t_;
                p_ = 0;
                if (teile_[t_].isEmpty())
                    fehler("continued text lacks its option byte");
                breit = (quint8(teile_[t_][p_++]) & 0x01) != 0;
            }
            const qsizetype rest = teile_[t_].size() - p_;
            const char* p = teile_[t_].data() + p_;
            if (breit) {
                // rest / 2 rounds down. An odd byte at the end of a part makes n zero when it is
                // the only byte left, and that throws rather than joining half-characters.
                const qsizetype n = std::min<qsizetype>(anzahl, rest / 2);
                if (n == 0)
                    fehler("a two-byte character is split between records");
                for (qsizetype i = 0; i < n; ++i)
                    text.append(QChar(platform::u16(p + 2 * i)));
                p_ += 2 * n;
                anzahl -= quint32(n);
            } else {
                const qsizetype n = std::min<qsizetype>(anzahl, rest);
                for (qsizetype i = 0; i < n; ++i)
                    text.append(QChar(char16_t(quint8(p[i]))));
                p_ += n;
                anzahl -= quint32(n);
            }
        }
        return text;
    }
    // True only when the last part is used up. Earlier empty parts are not counted.
    bool ende() const { return t_ + 1 >= teile_.size() && p_ >= teile_[t_].size(); }

private:
    // Loops rather than stepping once, so consecutive empty CONTINUE parts are passed over.
    void naechsterTeilWennLeer()
    {
        while (p_ >= teile_[t_].size()) {
            if (t_ + 1 >= teile_.size())
                fehler("string data runs past its record");
            ++t_;
            p_ = 0;
        }
    }
    std::vector<QByteArrayView> teile_;
    size_t t_ = 0;
    qsizetype p_ = 0;
};

// A Unicode string of Excel 97: count (one or two bytes), options, the
// counts of rich-text runs and extra bytes when flagged, the characters,
// then the runs and extra bytes, which are skipped.
QString unicodeText(TeilLeser& l, bool zweiByteLaenge)
{
    // The option bits are taken as the code uses them: 0x01 for two-byte characters, 0x08 for a
    // 16-bit count of 4-byte rich-text runs, 0x04 for a 32-bit count of extra bytes. Example: 2
    // runs and 6 extra bytes skip 2*4 + 6 = 14 bytes after the characters.
    const quint32 anzahl = zweiByteLaenge ? l.u16() : l.u8();
    const quint8 optionen = l.u8();
    quint32 laeufe = 0;
    quint32 extra = 0;
    if (optionen & 0x08)
        laeufe = l.u16();
    if (optionen & 0x04)
        extra = l.u32();
    QString text = l.zeichen(anzahl, (optionen & 0x01) != 0);
    l.ueberspringe(quint64(laeufe) * 4 + extra);
    return text;
}

// A string inside a single record, with no CONTINUE parts. Running past the record's end throws
// instead of reading further.
QString unicodeText(QByteArrayView daten, bool zweiByteLaenge)
{
    TeilLeser l({daten});
    return unicodeText(l, zweiByteLaenge);
}

// Turns BIFF5 byte texts into QString by the workbook's CODEPAGE. An empty name_ means the
// built-in CP1252 conversion is used.
class Dekodierer {
public:
    void setzeCodepage(quint16 cp)
    {
        name_.clear();
        // Any call resets the name first. A later CODEPAGE record replaces an earlier one, and
        // these values fall back to the built-in conversion.
        if (cp == 1252 || cp == 367 || cp == 1200 || cp == 0x8001)
            return; // CP1252 or what it covers; 1200 is Unicode, whose texts are not bytes
        // Tries "macintosh" for 0x8000 and otherwise "windows-N", then "cpN", and keeps the first
        // name Qt's decoder accepts. Example: 1251 first tries "windows-1251".
        for (const std::string& name : {cp == 0x8000 ? std::string("macintosh") : "windows-" + std::to_string(cp),
                                        "cp" + std::to_string(cp)}) {
            if (QStringDecoder(name.c_str()).isValid()) {
                name_ = name;
                return;
            }
        }
        fehler("code page " + std::to_string(cp) + " is not supported");
    }
    QString text(QByteArrayView bytes) const
    {
        if (name_.empty())
            return fromCp1252(bytes);
        // A fresh decoder for each text, so no state from one cell's bytes carries over into the
        // next.
        QStringDecoder d(name_.c_str());
        return d.decode(bytes);
    }

private:
    std::string name_;
};

// A length-prefixed byte text of Excel 5.0 (count of `breite` bytes).
QByteArrayView byteText(QByteArrayView daten, qsizetype beginn, int breite, const Satz& s)
{
    // The count is one or two bytes, little-endian. The slice is returned only after checking that
    // the count fits in the record, so the view never runs past it.
    mindestens(s, beginn + breite);
    const qsizetype n = breite == 1 ? quint8(daten[beginn]) : u16(daten.data() + beginn);
    if (daten.size() - beginn - breite < n)
        fehler("text of record 0x" + SatzLeser::hex(s.id) + " at offset " + std::to_string(s.beginn) + " runs past the record");
    return daten.sliced(beginn + breite, n);
}

// The low bit divides by 100 and the second bit marks a 30-bit signed integer; otherwise the top
// 30 bits are the high bits of a double. Example: rk 503 has both low bits set, so it gives (503
// >> 2) / 100 = 1.25.
double rkWert(quint32 rk)
{
    double d;
    if (rk & 0x02) {
        // The signed shift keeps the sign, so negative integers stay negative.
        d = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&d, &bits, sizeof d);
    }
    return (rk & 0x01) ? d / 100 : d;
}

// Reads one workbook stream into a BiffMappe. It is meant for a single lesen() call, since mappe_
// is moved out at the end.
class Leser {
public:
    // Every record read costs its 4 header bytes plus its data. Reading more than about twice the
    // stream means BOUNDSHEET offsets make sheets reread each other's bytes. Example: a 1000-byte
    // stream has a budget of 2064.
    explicit Leser(QByteArrayView strom) : strom_(strom), budget_(2 * strom.size() + 64) {}

    // The globals run from the first BOF to its EOF. The sheets are then read in BOUNDSHEET order,
    // each from the offset that BOUNDSHEET gives.
    BiffMappe lesen()
    {
        SatzLeser r(strom_);
        const Satz bof = r.naechster();
        if (bof.id != kBof) {
            // These header numbers are told apart only to give a clearer error. Any other first
            // record is refused as not being a workbook.
            if (bof.id == 0x0009 || bof.id == 0x0209 || bof.id == 0x0409)
                fehler("workbook of an Excel version before 5.0");
            fehler("the stream does not start with a workbook header");
        }
        mindestens(bof, 4);
        const quint16 vers = u16(bof.daten.data());
        if (vers == 0x0600)
            mappe_.version = BiffVersion::Biff8;
        else if (vers == 0x0500)
            mappe_.version = BiffVersion::Biff5;
        else
            fehler("workbook version 0x" + SatzLeser::hex(vers) + " is not Excel 5.0 or 97");
        // The second header field must mark the workbook globals. A stream that begins with a
        // sheet is refused here.
        if (u16(bof.daten.data() + 2) != 0x0005)
            fehler("the stream does not start with the workbook globals");
        biff8_ = mappe_.version == BiffVersion::Biff8;

        // Sheet entries are only collected during the globals loop. The names are decoded after
        // the loop, because the CODEPAGE record may come after a BOUNDSHEET.
        struct Eintrag {
            quint32 pos;
            QByteArrayView name;
        };
        std::vector<Eintrag> blaetter;
        for (;;) {
            if (r.ende())
                fehler("workbook globals end without their end record");
            const Satz s = r.naechster();
            verbrauche(s);
            if (s.id == kEof)
                break;
            switch (s.id) {
            case kFilepass:
                fehler("the workbook is protected by a password");
            case kCodepage:
                mindestens(s, 2);
                // BIFF8 text is Unicode, so the code page matters only for BIFF5 byte texts.
                if (!biff8_)
                    dekodierer_.setzeCodepage(u16(s.daten.data()));
                break;
            case kBoundsheet: {
                mindestens(s, 7);
                // The byte at 5 is the sheet type. Only 0 is kept, which is also what
                // BiffStromSchreiben writes.
                if (quint8(s.daten[5]) != 0)
                    break; // a chart, macro or module sheet: no table
                // The 32-bit offset at 0 is an absolute stream position. The name view still
                // points into the stream and is decoded later.
                blaetter.push_back({u32(s.daten.data()), s.daten.sliced(6)});
                break;
            }
            case kSst:
                sstLesen(s, r);
                break;
            default:
                break;
            }
        }

        // Two entries with the same offset would read one sheet twice, so a repeated offset
        // throws.
        std::set<quint32> gesehen;
        for (const Eintrag& e : blaetter) {
            if (!gesehen.insert(e.pos).second)
                fehler("two sheets start at the same offset");
            BiffBlatt blatt;
            if (biff8_) {
                // BIFF8 sheet names carry a one-byte count and an option byte.
                blatt.name = unicodeText(e.name, false);
            } else {
                // mindestens(s, 7) guaranteed at least one byte of name, so the count byte can be
                // read. The count is then checked against the bytes that follow.
                const qsizetype n = quint8(e.name[0]);
                if (e.name.size() - 1 < n)
                    fehler("sheet name runs past its record");
                blatt.name = dekodierer_.text(e.name.sliced(1, n));
            }
            // Checked before setze, so the next naechster call never starts past the stream. Its
            // header check still catches offsets in the last 3 bytes.
            if (e.pos >= quint64(strom_.size()))
                fehler("a sheet starts past the end of the stream");
            r.setze(qsizetype(e.pos));
            blattLesen(r, blatt);
            mappe_.blaetter.push_back(std::move(blatt));
        }
        // mappe_ is moved out, which leaves this Leser empty.
        return std::move(mappe_);
    }

private:
    // Called for each record consumed in the globals, in sheets and in CONTINUE runs, so rereading
    // bytes draws the budget down.
    void verbrauche(const Satz& s)
    {
        budget_ -= 4 + s.daten.size();
        if (budget_ < 0)
            fehler("sheets overlap in the stream");
    }

    // Takes the SST record and all CONTINUE records directly after it. The unique-string count at
    // offset 4 decides how many strings are read, and running out of parts throws.
    void sstLesen(const Satz& sst, SatzLeser& r)
    {
        if (!biff8_)
            fehler("shared strings in an Excel 5.0 workbook");
        mindestens(sst, 8);
        // The first 8 bytes are two counts (total uses, then unique strings). The characters begin
        // after them.
        std::vector<QByteArrayView> teile{sst.daten.sliced(8)};
        while (r.folgt(kContinue)) {
            const Satz c = r.naechster();
            verbrauche(c);
            teile.push_back(c.daten);
        }
        const quint32 anzahl = u32(sst.daten.data() + 4);
        TeilLeser l(std::move(teile));
        for (quint32 i = 0; i < anzahl; ++i) {
            // Each string takes at least three bytes: a count beyond the
            // data is damage, not a reason to reserve.
            sst_.push_back(unicodeText(l, true));
            // Each shared string counts toward the cell cap as 1 plus one per 16 characters.
            // Example: a 40-character string adds 3, so a huge SST cannot escape the limit.
            zellen_ += 1 + sst_.back().size() / 16;
            if (zellen_ > kBiffMaxZellen)
                fehler("the workbook holds too many cells");
        }
    }

    // Reads from the sheet's BOF up to its matching EOF. It fills cells and skips anything inside
    // nested BOF/EOF pairs.
    void blattLesen(SatzLeser& r, BiffBlatt& blatt)
    {
        const Satz bof = r.naechster();
        verbrauche(bof);
        if (bof.id != kBof)
            fehler("a sheet does not start with its header");
        // The depth of nested substreams. Their records are skipped, and only the EOF at depth 0
        // ends the sheet.
        int verschachtelt = 0; // charts embedded in the sheet
        bool formelText = false;
        int formelZeile = 0;
        int formelSpalte = 0;
        for (;;) {
            if (r.ende())
                fehler("a sheet ends without its end record");
            const Satz s = r.naechster();
            verbrauche(s);
            if (s.id == kBof) {
                ++verschachtelt;
                continue;
            }
            if (s.id == kEof) {
                if (verschachtelt == 0)
                    return;
                --verschachtelt;
                continue;
            }
            if (verschachtelt > 0)
                continue;
            const char* d = s.daten.data();
            switch (s.id) {
            case kLabel:
                mindestens(s, 8);
                // Both versions store row, column and XF index in the first 6 bytes. The BIFF8
                // text has a two-byte count; the BIFF5 text is code-page bytes with a two-byte
                // count.
                if (biff8_)
                    setze(blatt, s, BiffZelle::Text(unicodeText(s.daten.sliced(6), true)));
                else
                    setze(blatt, s, BiffZelle::Text(dekodierer_.text(byteText(s.daten, 6, 2, s))));
                break;
            case kRString:
                mindestens(s, 8);
                if (biff8_)
                    setze(blatt, s, BiffZelle::Text(unicodeText(s.daten.sliced(6), true)));
                else
                    setze(blatt, s, BiffZelle::Text(dekodierer_.text(byteText(s.daten, 6, 2, s))));
                break;
            case kLabelSst: {
                // The 32-bit index at 6 refers to strings already read from the globals. An index
                // not yet read throws.
                mindestens(s, 10);
                const quint32 i = u32(d + 6);
                if (i >= sst_.size())
                    fehler("shared string " + std::to_string(i) + " does not exist (" + std::to_string(sst_.size()) + " read)");
                setze(blatt, s, BiffZelle::Text(sst_[i]));
                break;
            }
            case kNumber:
                mindestens(s, 14);
                setze(blatt, s, BiffZelle::Zahl(f64(d + 6)));
                break;
            case kRk:
                mindestens(s, 10);
                setze(blatt, s, BiffZelle::Zahl(rkWert(u32(d + 6))));
                break;
            // Layout as read here: row, first column, then n groups of 6 bytes (XF index, RK
            // value), then the last column. Example: 24 bytes give n = (24 - 6) / 6 = 3, and the
            // last column must be first + 2.
            case kMulRk: {
                mindestens(s, 6);
                const qsizetype n = (s.daten.size() - 6) / 6;
                const int erste = u16(d + 2);
                if ((s.daten.size() - 6) % 6 != 0 || n < 1 || u16(d + s.daten.size() - 2) != erste + n - 1)
                    fehler("multiple-number record at offset " + std::to_string(s.beginn) + " has a wrong size");
                for (qsizetype k = 0; k < n; ++k)
                    setze(blatt, s, u16(d), int(erste + k), BiffZelle::Zahl(rkWert(u32(d + 4 + 6 * k + 2))));
                break;
            }
            case kBoolErr:
                mindestens(s, 8);
                // A zero at 7 marks a boolean, stored as the number 0 or 1. A nonzero byte there
                // leaves the cell unset.
                if (d[7] == 0)
                    setze(blatt, s, BiffZelle::Zahl(d[6] ? 1 : 0));
                break;
            case kFormula: {
                mindestens(s, 14);
                formelText = false;
                // 0xFFFF in the top two bytes of the result means it is not a double. The byte at
                // 6 then selects the kind: 0 is text in a following STRING record, 1 is a boolean
                // at 8, 3 is empty text, and other values set nothing.
                if (u16(d + 12) != 0xFFFF) {
                    setze(blatt, s, BiffZelle::Zahl(f64(d + 6)));
                } else if (d[6] == 0) { // the text follows in its own record
                    formelText = true;
                    formelZeile = u16(d);
                    formelSpalte = u16(d + 2);
                } else if (d[6] == 1) {
                    setze(blatt, s, BiffZelle::Zahl(d[8] ? 1 : 0));
                } else if (d[6] == 3) {
                    setze(blatt, s, BiffZelle::Text(QString()));
                }
                // continue skips the reset at the bottom of the loop, so formelText set just above
                // survives until its STRING record.
                continue;
            }
            case kString:
                // A STRING record without a preceding text formula is ignored. Its text goes to
                // the formula's remembered row and column, not to any position in the STRING
                // record.
                if (formelText) {
                    const QString t = biff8_ ? unicodeText(s.daten, true) : dekodierer_.text(byteText(s.daten, 0, 2, s));
                    setze(blatt, s, formelZeile, formelSpalte, BiffZelle::Text(t));
                }
                break;
            default:
                // The default case also skips the reset, so unknown records between a formula and
                // its STRING keep the pending text. Any handled cell record clears it.
                continue; // shared formulas and the like may sit between a formula and its text
            }
            formelText = false;
        }
    }

    // Takes row and column from the first two 16-bit fields, which every single-cell record here
    // starts with.
    void setze(BiffBlatt& blatt, const Satz& s, BiffZelle z)
    {
        setze(blatt, s, u16(s.daten.data()), u16(s.daten.data() + 2), std::move(z));
    }

    // Grows rows and columns as needed and charges each new slot, plus one per 16 characters of
    // text, to zellen_. Example: a first cell at row 99, column 9 adds 100 + 10 slots.
    void setze(BiffBlatt& blatt, const Satz& s, int zeile, int spalte, BiffZelle z)
    {
        if (z.art == BiffZelle::Art::Zahl && !std::isfinite(z.zahl))
            fehler("number that is not finite at offset " + std::to_string(s.beginn));
        if (spalte >= kMaxSpalten)
            fehler("cell in column " + std::to_string(spalte + 1) + " at offset " + std::to_string(s.beginn));
        // The row is 16-bit, so at most 65536 rows exist. A row cannot run away; only the total
        // cell count is bounded.
        if (blatt.zeilen.size() <= size_t(zeile)) {
            zellen_ += qint64(zeile) + 1 - qint64(blatt.zeilen.size());
            if (zellen_ > kBiffMaxZellen)
                fehler("the workbook holds too many cells");
            blatt.zeilen.resize(size_t(zeile) + 1);
        }
        auto& reihe = blatt.zeilen[size_t(zeile)];
        if (reihe.size() <= size_t(spalte)) {
            zellen_ += qint64(spalte) + 1 - qint64(reihe.size());
            if (zellen_ > kBiffMaxZellen)
                fehler("the workbook holds too many cells");
            reihe.resize(size_t(spalte) + 1);
        }
        // Text weight is added even when the cell replaces an existing one, so repeated writes to
        // one cell still count.
        zellen_ += z.text.size() / 16;
        if (zellen_ > kBiffMaxZellen)
            fehler("the workbook holds too many cells");
        reihe[size_t(spalte)] = std::move(z);
    }

    QByteArrayView strom_;
    qint64 budget_;
    // Counts row slots, cell slots and text weight across all sheets and the SST, against
    // kBiffMaxZellen.
    qint64 zellen_ = 0;
    bool biff8_ = false;
    BiffMappe mappe_;
    Dekodierer dekodierer_;
    std::vector<QString> sst_;
};

// ---- writing ----

class Schreiber {
public:
    // The length goes out as 16 bits. Callers keep the data small enough; the SST, for example, is
    // split at 8224 bytes.
    void satz(quint16 id, const QByteArray& daten)
    {
        u16an(aus, id);
        u16an(aus, quint16(daten.size()));
        aus.append(daten);
    }
    static void u16an(QByteArray& b, quint16 v)
    {
        b.append(char(v & 0xFF));
        b.append(char(v >> 8));
    }
    static void u32an(QByteArray& b, quint32 v)
    {
        u16an(b, quint16(v & 0xFFFF));
        u16an(b, quint16(v >> 16));
    }
    // The bit pattern goes out low byte first, the byte order that f64 reads back.
    static void f64an(QByteArray& b, double d)
    {
        quint64 bits;
        std::memcpy(&bits, &d, sizeof bits);
        for (int i = 0; i < 8; ++i)
            b.append(char((bits >> (8 * i)) & 0xFF));
    }
    QByteArray aus;
};

// Chooses the compressed one-byte form when every UTF-16 unit fits in 8 bits.
bool nurLatin1(const QString& t)
{
    for (QChar c : t)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

// A Unicode string of Excel 97 with a count of `breite` bytes.
void unicodeAn(QByteArray& b, const QString& t, int breite)
{
    // The count is in UTF-16 units, and the one-byte form keeps only the low 8 bits of the size.
    if (breite == 1)
        b.append(char(t.size()));
    else
        Schreiber::u16an(b, quint16(t.size()));
    const bool latin1 = nurLatin1(t);
    b.append(char(latin1 ? 0 : 1));
    for (QChar c : t) {
        if (latin1)
            b.append(char(c.unicode()));
        else
            Schreiber::u16an(b, c.unicode());
    }
}

// The shared strings with the CONTINUE records their size needs. A header
// stays whole in one record; characters that go on in the next one start
// it with their option byte.
void sstSchreiben(Schreiber& w, const std::vector<QString>& texte, quint32 gesamt)
{
    // The most data one SST or CONTINUE record carries here. The split rules keep each part at or
    // below it.
    constexpr qsizetype kMax = 8224;
    QByteArray teil;
    Schreiber::u32an(teil, gesamt);
    Schreiber::u32an(teil, quint32(texte.size()));
    quint16 id = kSst;
    // The first call emits the SST record; every later call emits a CONTINUE record with the next
    // part.
    auto abschliessen = [&] {
        w.satz(id, teil);
        teil.clear();
        id = kContinue;
    };
    for (const QString& t : texte) {
        const bool latin1 = nurLatin1(t);
        const int breite = latin1 ? 1 : 2;
        // Makes sure the count, the option byte and at least one character fit. Otherwise the
        // record is closed before the string starts, so a header is never split, which is what the
        // reader expects.
        if (kMax - teil.size() < 3 + breite)
            abschliessen();
        Schreiber::u16an(teil, quint16(t.size()));
        teil.append(char(latin1 ? 0 : 1));
        for (QChar c : t) {
            // A mid-string break starts the next part with a fresh option byte of the same width,
            // matching the rule in TeilLeser::zeichen.
            if (kMax - teil.size() < breite) {
                abschliessen();
                teil.append(char(latin1 ? 0 : 1));
            }
            if (latin1)
                teil.append(char(c.unicode()));
            else
                Schreiber::u16an(teil, c.unicode());
        }
    }
    // Flushes the last part. With no texts, this is the SST record with its 8 header bytes alone.
    abschliessen();
}

// `art` is the substream kind: 0x0005 for the globals, which the reader insists on, and 0x0010 for
// each sheet.
QByteArray bof(bool biff8, quint16 art)
{
    QByteArray b;
    Schreiber::u16an(b, biff8 ? 0x0600 : 0x0500);
    Schreiber::u16an(b, art);
    // Build and year of Excel 5.0 itself, so readers that tell Excel 5.0
    // from Excel 95 by them see the version we write.
    Schreiber::u16an(b, biff8 ? 0x0DBB : 2412);
    Schreiber::u16an(b, biff8 ? 0x07CC : 1993);
    // BIFF8 headers carry 8 more bytes than BIFF5 headers.
    if (biff8) {
        Schreiber::u32an(b, 0);
        Schreiber::u32an(b, 0x06); // lowest version that reads it
    }
    return b;
}

// BIFF8 writes Unicode; BIFF5 writes the CP1252 bytes. The count is the byte count of the
// converted text, in `breite` bytes.
QByteArray textBytes(bool biff8, const QString& t, int breite)
{
    QByteArray b;
    if (biff8) {
        unicodeAn(b, t, breite);
    } else {
        const QByteArray roh = toCp1252(t);
        if (breite == 1)
            b.append(char(roh.size()));
        else
            Schreiber::u16an(b, quint16(roh.size()));
        b.append(roh);
    }
    return b;
}

// Fixed WINDOW1, FONT, XF and STYLE records written into the globals. Every cell written later
// refers to XF 15.
void globaleFormate(Schreiber& w, bool biff8)
{
    QByteArray fenster;
    // The WINDOW1 fields are written as fixed values.
    for (quint16 v : {0, 0, 0x3A5C, 0x2328, 0x0038, 0, 0, 1, 0x0258})
        Schreiber::u16an(fenster, v);
    w.satz(kWindow1, fenster);
    // Four fonts, since font 4 is never used; 15 style formats and the one
    // the cells take (15).
    for (int i = 0; i < 4; ++i) {
        QByteArray f;
        for (quint16 v : {200, 0, 0x7FFF, 400, 0})
            Schreiber::u16an(f, v);
        f.append(QByteArray(4, '\0'));
        f.append(textBytes(biff8, QStringLiteral("Arial"), 1));
        w.satz(kFont, f);
    }
    for (int i = 0; i < 16; ++i) {
        // The first 15 XF records are style formats and the 16th (index 15) is the cell format the
        // cells use.
        const quint16 art = i < 15 ? 0xFFF5 : 0x0001;
        QByteArray x;
        Schreiber::u16an(x, 0);
        Schreiber::u16an(x, 0);
        Schreiber::u16an(x, art);
        // The same attribute words are laid out in a different order for BIFF8 and BIFF5.
        if (biff8) {
            for (quint16 v : {0x0020, 0, 0, 0, 0})
                Schreiber::u16an(x, v);
            Schreiber::u16an(x, 0x20C0);
            Schreiber::u16an(x, 0);
        } else {
            for (quint16 v : {0x0020, 0x20C0, 0, 0, 0})
                Schreiber::u16an(x, v);
        }
        w.satz(kXf, x);
    }
    // One STYLE record with fixed bytes.
    QByteArray stil;
    Schreiber::u16an(stil, 0x8000);
    stil.append(char(0));
    stil.append(char(0xFF));
    w.satz(kStyle, stil);
}

// call_once runs gsf_init once per process, even when several threads read or write at the same
// time.
void init()
{
    static std::once_flag einmal;
    std::call_once(einmal, [] { gsf_init(); });
}

// The container's directory as libgsf would walk it, checked first: from
// the root entry's child down, every entry reached once through its left,
// right and child links, and the root with no siblings. libgsf builds an
// entry for each link before it looks at where it hangs, and one that
// hangs nowhere (a sibling of the root) or is reached twice stays
// allocated, so such a directory is damage before libgsf sees it. A
// container whose sectors cannot be followed is damage too.
void verzeichnisPruefen(QByteArrayView datei)
{
    static const char kKennung[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    if (datei.size() < 512 || std::memcmp(datei.data(), kKennung, 8) != 0)
        return; // not a container: libgsf says so
    const char* kopf = datei.data();
    // The sector shift at header offset 30 must be 9 or 12, that is 512- or 4096-byte sectors.
    const int schiebung = u16(kopf + 30);
    if (schiebung != 9 && schiebung != 12)
        fehler("not a workbook file (sector size 2^" + std::to_string(schiebung) + ")");
    const qsizetype groesse = qsizetype(1) << schiebung;
    const quint32 je = quint32(groesse / 4);
    // The first sector holds the header, so sector s begins at (s + 1) * size. Example: a
    // 2560-byte file with 512-byte sectors has (2559) / 512 = 4 sectors.
    const qsizetype sektoren = (datei.size() - 1) / groesse; // after the header's sector
    constexpr quint32 kEnde = 0xFFFFFFFA; // this and above: no sector
    const auto sektor = [&](quint32 s) -> const char* {
        // Values from kEnde upward are markers, not sectors. A sector must also lie wholly inside
        // the file, or reading it throws.
        if (s >= kEnde || qsizetype(s) >= sektoren || (qsizetype(s) + 2) * groesse > datei.size())
            fehler("not a workbook file (sector " + std::to_string(s) + " outside the file)");
        return datei.data() + (qsizetype(s) + 1) * groesse;
    };

    // The allocation table from its sectors: 109 in the header, the rest in
    // a chain of its own.
    const quint32 fatSektoren = u32(kopf + 44);
    // The table sector count at header offset 44 cannot exceed the sectors present. This also
    // bounds the reserve below.
    if (qsizetype(fatSektoren) > sektoren)
        fehler("not a workbook file (more table sectors than sectors)");
    std::vector<quint32> fat;
    fat.reserve(size_t(fatSektoren) * je);
    quint32 gelesen = 0;
    // The header's table at 76 lists up to 109 table sectors. Each sector supplies `je` 32-bit
    // entries.
    for (int i = 0; i < 109 && gelesen < fatSektoren; ++i, ++gelesen) {
        const char* p = sektor(u32(kopf + 76 + 4 * i));
        for (quint32 k = 0; k < je; ++k)
            fat.push_back(u32(p + 4 * k));
    }
    quint32 difat = u32(kopf + 68);
    // The rest come from a chain starting at header offset 68. Each link sector holds je - 1 table
    // sector numbers plus the next link in its last slot, and more steps than sectors means a
    // loop.
    for (qsizetype schritte = 0; gelesen < fatSektoren; ++schritte) {
        if (schritte > sektoren)
            fehler("not a workbook file (the table's chain runs in a loop)");
        const char* d = sektor(difat);
        for (quint32 i = 0; i + 1 < je && gelesen < fatSektoren; ++i, ++gelesen) {
            const char* p = sektor(u32(d + 4 * i));
            for (quint32 k = 0; k < je; ++k)
                fat.push_back(u32(p + 4 * k));
        }
        difat = u32(d + 4 * (je - 1));
    }

    // The directory's sectors, then its entries.
    QByteArray verzeichnis;
    // The directory chain starts at header offset 48 and follows the table. Both a step limit and
    // a range check on each entry stop broken chains.
    quint32 s = u32(kopf + 48);
    for (qsizetype schritte = 0; s < kEnde; ++schritte) {
        if (schritte > sektoren || s >= fat.size())
            fehler("not a workbook file (the directory's chain is broken)");
        verzeichnis.append(sektor(s), groesse);
        s = fat[s];
    }
    // Each directory entry is 128 bytes, and a trailing partial entry is dropped.
    const quint32 eintraege = quint32(verzeichnis.size() / 128);
    if (eintraege == 0)
        fehler("not a workbook file (no directory)");
    constexpr quint32 kKeiner = 0xFFFFFFFF;
    // Fields 0, 1 and 2 are the left, right and child links, read at offset 68 of the entry.
    const auto verweis = [&](quint32 e, int feld) { return u32(verzeichnis.constData() + e * 128 + 68 + 4 * feld); };
    // Entry 0 is the root. Links from it to siblings would be built by libgsf yet hang nowhere, so
    // they are refused.
    if (verweis(0, 0) != kKeiner || verweis(0, 1) != kKeiner)
        fehler("not a workbook file (the root entry has siblings)");
    std::vector<bool> gesehen(eintraege, false);
    gesehen[0] = true;
    // Depth-first over a stack from the root's child. Each entry reached is marked once, and its
    // three links are queued.
    std::vector<quint32> offen{verweis(0, 2)};
    while (!offen.empty()) {
        const quint32 e = offen.back();
        offen.pop_back();
        // No link here. The walk ends when every branch reaches this marker.
        if (e == kKeiner)
            continue;
        if (e >= eintraege || gesehen[e])
            fehler("not a workbook file (directory entry " + std::to_string(e) + " linked twice or missing)");
        gesehen[e] = true;
        for (int feld = 0; feld < 3; ++feld)
            offen.push_back(verweis(e, feld));
    }
}

QByteArray containerSchreiben(const QByteArray& strom, bool biff8)
{
    init();
    GsfOutput* speicher = gsf_output_memory_new();
    GsfOutfile* ole = gsf_outfile_msole_new(speicher);
    // The single stream is "Workbook" for BIFF8 and "Book" for BIFF5, the names the reader looks
    // for.
    GsfOutput* kind = gsf_outfile_new_child(ole, biff8 ? "Workbook" : "Book", FALSE);
    // `gut` collects every step's success. Closing still happens on failure, so the objects are
    // released before any throw.
    bool gut = kind && gsf_output_write(kind, gsize(strom.size()), reinterpret_cast<const guint8*>(strom.constData()));
    if (kind) {
        gut = gsf_output_close(kind) && gut;
        g_object_unref(kind);
    }
    // Closing the container writes out its structure. The bytes are taken only after that, and
    // only when all steps succeeded.
    gut = gsf_output_close(GSF_OUTPUT(ole)) && gut;
    g_object_unref(ole);
    QByteArray datei;
    if (gut) {
        const auto* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(speicher));
        datei = QByteArray(reinterpret_cast<const char*>(bytes), qsizetype(gsf_output_size(speicher)));
    }
    // The memory output may already have been closed by closing the container, so it is closed
    // here only if it is still open.
    if (!gsf_output_is_closed(speicher))
        gsf_output_close(speicher);
    g_object_unref(speicher);
    // Thrown after all unrefs, so a failure leaks none of the libgsf objects.
    if (!gut)
        fehler("the workbook container could not be built");
    return datei;
}

void dateiSchreiben(const QString& pfad, const QByteArray& datei, bool sichern)
{
    // The backup goes next to the file, with "~" before the suffix. Example: "a.b.xls" becomes
    // "a.b~.xls", and "Makefile" becomes "Makefile~". Any older backup is removed first, since
    // QFile::copy does not overwrite.
    if (sichern && QFileInfo::exists(pfad)) {
        const QFileInfo fi(pfad);
        const QString suffix = fi.suffix();
        const QString basis = suffix.isEmpty() ? fi.fileName() : fi.completeBaseName();
        const QString sicherung =
            fi.dir().filePath(suffix.isEmpty() ? basis + QLatin1Char('~') : basis + QStringLiteral("~.") + suffix);
        QFile::remove(sicherung);
        if (!QFile::copy(pfad, sicherung))
            fehler("the backup " + sicherung.toStdString() + " could not be written");
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed write
    // leaves the old file in place.
    QSaveFile f(pfad);
    if (!f.open(QIODevice::WriteOnly) || f.write(datei) != datei.size() || !f.commit())
        fehler(pfad.toStdString() + " could not be written: " + f.errorString().toStdString());
}


// Refuses what the format cannot hold, before anything is written: no
// sheet, a bad or repeated sheet name, too many rows or columns, a number
// that is not finite.
void mappePruefen(const BiffMappe& mappe, bool biff8, int maxZeilen)
{
    // The checks run in sheet order and the first failure throws, so nothing is written for a
    // workbook that fails any one of them.
    if (mappe.blaetter.empty())
        fehler("a workbook needs at least one sheet");
    std::set<QString> namen;
    for (const BiffBlatt& b : mappe.blaetter) {
        if (b.name.isEmpty() || b.name.size() > kMaxBlattname)
            fehler("sheet name '" + b.name.toStdString() + "' is empty or longer than 31 characters");
        // Two names that Excel 5.0's code page makes one are one name.
        const QString gespeichert = biff8 ? b.name : fromCp1252(toCp1252(b.name));
        // Names are compared case-folded after a round trip through CP1252 for BIFF5. Example:
        // "Daten" and "daten" collide, as do two characters that CP1252 maps to the same byte.
        if (!namen.insert(gespeichert.toCaseFolded()).second)
            fehler("sheet name '" + b.name.toStdString() + "' is given twice");
        if (b.zeilen.size() > size_t(maxZeilen))
            fehler("sheet '" + b.name.toStdString() + "' has more than " + std::to_string(maxZeilen) + " rows");
        for (const auto& reihe : b.zeilen) {
            if (reihe.size() > size_t(kMaxSpalten))
                fehler("sheet '" + b.name.toStdString() + "' has more than 256 columns");
            for (const BiffZelle& z : reihe)
                if (z.art == BiffZelle::Art::Zahl && !std::isfinite(z.zahl))
                    fehler("sheet '" + b.name.toStdString() + "' holds a number that is not finite");
        }
    }
}

// The shared strings of a BIFF8 workbook, gathered while the sheets are
// written: each text once, in order of first use, and how many cells use
// one.
struct SstSammlung {
    // The distinct texts in order of first use. Their positions are the indexes written into
    // LABELSST records.
    std::vector<QString> texte;
    // Maps each text to its position in `texte`, so a repeated text reuses its first index.
    std::map<QString, quint32> index;
    // The number of LABELSST cells written, including repeats. It goes into the SST header's first
    // count.
    quint32 gesamt = 0;
};

// DIMENSIONS: the used rows and columns.
QByteArray blattMasse(const BiffBlatt& b, bool biff8)
{
    // The last column is the widest row's size. Rows run from 0 to the number of rows, both given
    // one past the last used.
    int spalten = 0;
    for (const auto& reihe : b.zeilen)
        spalten = std::max(spalten, int(reihe.size()));
    QByteArray dim;
    // BIFF8 row bounds are 32-bit and BIFF5 row bounds are 16-bit. The column bounds and the
    // trailing zero are the same in both.
    if (biff8) {
        Schreiber::u32an(dim, 0);
        Schreiber::u32an(dim, quint32(b.zeilen.size()));
    } else {
        Schreiber::u16an(dim, 0);
        Schreiber::u16an(dim, quint16(b.zeilen.size()));
    }
    Schreiber::u16an(dim, 0);
    Schreiber::u16an(dim, quint16(spalten));
    Schreiber::u16an(dim, 0);
    return dim;
}

// One sheet's substream. Texts longer than the version holds are cut and
// reported in `gekuerzt`; the first sheet's window is the selected one.
QByteArray blattSchreiben(const BiffBlatt& b, bool biff8, int maxText, bool erstes, SstSammlung& sst,
                          std::vector<BiffGekuerzt>* gekuerzt)
{
    // A sheet substream is BOF, DIMENSIONS, one record per non-empty cell in row-major order,
    // WINDOW2 and EOF. Offsets inside it are relative to its own start until BiffStromSchreiben
    // places it.
    Schreiber w;
    w.satz(kBof, bof(biff8, 0x0010));
    w.satz(kDimensions, blattMasse(b, biff8));
    for (size_t r = 0; r < b.zeilen.size(); ++r) {
        for (size_t c = 0; c < b.zeilen[r].size(); ++c) {
            const BiffZelle& z = b.zeilen[r][c];
            if (z.art == BiffZelle::Art::Leer)
                continue;
            QByteArray d;
            Schreiber::u16an(d, quint16(r));
            Schreiber::u16an(d, quint16(c));
            // Every cell refers to XF 15, the last of the 16 written by globaleFormate.
            Schreiber::u16an(d, 15);
            if (z.art == BiffZelle::Art::Zahl) {
                Schreiber::f64an(d, z.zahl);
                w.satz(kNumber, d);
                continue;
            }
            QString t = z.text;
            // Truncation counts UTF-16 units. The report keeps the original length, for example
            // 40000 characters cut to 32767 in BIFF8.
            if (t.size() > maxText) {
                if (gekuerzt)
                    gekuerzt->push_back({b.name, int(r), int(c), int(t.size())});
                t.truncate(maxText);
            }
            if (biff8) {
                // The truncated text is the key, so two long texts that share their first maxText
                // units share one SST entry.
                auto [it, neu] = sst.index.try_emplace(t, quint32(sst.texte.size()));
                if (neu)
                    sst.texte.push_back(t);
                ++sst.gesamt;
                Schreiber::u32an(d, it->second);
                w.satz(kLabelSst, d);
            } else {
                d.append(textBytes(false, t, 2));
                w.satz(kLabel, d);
            }
        }
    }
    QByteArray fenster;
    // Only the first sheet gets the extra flag bits. The other bits are the same for every sheet.
    Schreiber::u16an(fenster, erstes ? 0x06B6 : 0x00B6);
    Schreiber::u16an(fenster, 0);
    Schreiber::u16an(fenster, 0);
    Schreiber::u32an(fenster, 0x40);
    if (biff8)
        fenster.append(QByteArray(8, '\0'));
    w.satz(kWindow2, fenster);
    w.satz(kEof, {});
    // The buffer is moved out instead of being copied.
    return std::move(w.aus);
}

} // namespace

// A text cell; its zahl is left as BiffZelle's default.
BiffZelle BiffZelle::Text(const QString& text)
{
    BiffZelle z;
    z.art = Art::Text;
    z.text = text;
    return z;
}

BiffZelle BiffZelle::Zahl(double zahl)
{
    BiffZelle z;
    z.art = Art::Zahl;
    z.zahl = zahl;
    // A number cell also carries its text form, which setze weighs toward the cell cap.
    z.text = BiffZahlText(zahl);
    return z;
}

QString BiffZahlText(double zahl)
{
    char b[64];
    // std::to_chars without a format gives the shortest text that reads back to the same double.
    // Example: 125.0 gives "125" and 1.25 gives "1.25".
    const auto r = std::to_chars(b, b + sizeof b, zahl);
    return QString::fromLatin1(b, r.ptr - b);
}

BiffMappe BiffStromLesen(QByteArrayView strom)
{
    // The stream cap is checked before any record is read. The Leser's budget and cell count then
    // bound the work within it.
    if (strom.size() > kBiffMaxDateigroesse)
        fehler("the workbook is larger than " + std::to_string(kBiffMaxDateigroesse) + " bytes");
    return Leser(strom).lesen();
}

BiffMappe BiffBytesLesen(QByteArrayView datei)
{
    if (datei.size() > kBiffMaxDateigroesse)
        fehler("the file is larger than " + std::to_string(kBiffMaxDateigroesse) + " bytes");
    // The directory is walked before libgsf sees the bytes, so damaged link structures fail here
    // rather than inside libgsf.
    verzeichnisPruefen(datei);
    init();
    // The memory input views `datei` without taking ownership, so the bytes must outlive every
    // libgsf object made from it.
    GsfInput* eingabe = gsf_input_memory_new(reinterpret_cast<const guint8*>(datei.data()), gsf_off_t(datei.size()), FALSE);
    if (!eingabe)
        fehler("the file is empty");
    GError* err = nullptr;
    GsfInfile* ole = gsf_infile_msole_new(eingabe, &err);
    g_object_unref(eingabe);
    if (!ole) {
        std::string was = err ? err->message : "unknown";
        if (err)
            g_error_free(err);
        fehler("not a workbook file (" + was + ")");
    }
    GsfInput* strom = nullptr;
    // "Workbook" is searched before "Book", and names match case-insensitively. When both exist,
    // the Excel 97 stream is taken.
    for (const char* name : {"Workbook", "Book"}) {
        for (int i = 0, n = gsf_infile_num_children(ole); i < n && !strom; ++i) {
            const char* kind = gsf_infile_name_by_index(ole, i);
            if (kind && g_ascii_strcasecmp(kind, name) == 0)
                strom = gsf_infile_child_by_index(ole, i);
        }
        if (strom)
            break;
    }
    g_object_unref(ole);
    if (!strom)
        fehler("the file holds no workbook stream");
    // The stream's size is checked against the cap again before the buffer is sized. A zero-length
    // stream skips the read and then fails in the Leser on its missing header.
    const gsf_off_t groesse = gsf_input_size(strom);
    QByteArray bytes;
    bool gut = groesse >= 0 && groesse <= kBiffMaxDateigroesse;
    if (gut) {
        bytes.resize(qsizetype(groesse));
        gut = groesse == 0 || gsf_input_read(strom, gsize(groesse), reinterpret_cast<guint8*>(bytes.data()));
    }
    g_object_unref(strom);
    if (!gut)
        fehler("the workbook stream cannot be read");
    return BiffStromLesen(bytes);
}

// Opens the file, refuses one above the cap by its reported size, reads at most cap + 1 bytes, and
// prefixes every reading error with the path.
BiffMappe BiffDateiLesen(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        fehler(pfad.toStdString() + " cannot be opened: " + f.errorString().toStdString());
    if (f.size() > kBiffMaxDateigroesse)
        fehler(pfad.toStdString() + " is larger than " + std::to_string(kBiffMaxDateigroesse) + " bytes");
    // One byte past the cap lets BiffBytesLesen catch a file that grew past the cap after size()
    // was checked.
    const QByteArray datei = f.read(kBiffMaxDateigroesse + 1);
    try {
        return BiffBytesLesen(datei);
    } catch (const BiffFehler& e) {
        fehler(pfad.toStdString() + ": " + e.what());
    }
}

QByteArray BiffStromSchreiben(const BiffMappe& mappe, std::vector<BiffGekuerzt>* gekuerzt)
{
    const bool biff8 = mappe.version == BiffVersion::Biff8;
    const int maxZeilen = biff8 ? kMaxZeilen8 : kMaxZeilen5;
    const int maxText = biff8 ? kMaxText8 : kMaxText5;
    mappePruefen(mappe, biff8, maxZeilen);

    // Sheets first, since the globals hold the shared strings they use.
    SstSammlung sst;
    std::vector<QByteArray> blattStroeme;
    // Sheets are written first, so the shared strings are known before the globals hold them. Only
    // the first sheet gets the selected window.
    for (const BiffBlatt& b : mappe.blaetter)
        blattStroeme.push_back(blattSchreiben(b, biff8, maxText, blattStroeme.empty(), sst, gekuerzt));

    Schreiber g;
    g.satz(kBof, bof(biff8, 0x0005));
    QByteArray cp;
    // The CODEPAGE value names Unicode for BIFF8 and CP1252 for BIFF5, matching how textBytes
    // encodes each version.
    Schreiber::u16an(cp, biff8 ? 1200 : 1252);
    g.satz(kCodepage, cp);
    globaleFormate(g, biff8);
    std::vector<qsizetype> verweise;
    for (const BiffBlatt& b : mappe.blaetter) {
        QByteArray d;
        Schreiber::u32an(d, 0); // filled in below
        d.append(char(0));
        d.append(char(0));
        d.append(textBytes(biff8, b.name, 1));
        // Remembers where each BOUNDSHEET offset field lies in the globals: past the 4-byte record
        // header, at data offset 0.
        verweise.push_back(g.aus.size() + 4);
        g.satz(kBoundsheet, d);
    }
    // The SST follows the sheet list and precedes the globals' EOF. BIFF5 has no SST, since its
    // cells carry their own text.
    if (biff8)
        sstSchreiben(g, sst.texte, sst.gesamt);
    g.satz(kEof, {});

    QByteArray strom = g.aus;
    for (size_t i = 0; i < blattStroeme.size(); ++i) {
        const quint32 pos = quint32(strom.size());
        for (int k = 0; k < 4; ++k)
            strom[verweise[i] + k] = char((pos >> (8 * k)) & 0xFF);
        strom.append(blattStroeme[i]);
    }
    return strom;
}

// Builds the stream and container, and keeps a "~" backup of an existing file. It returns the
// cells whose text was truncated.
std::vector<BiffGekuerzt> BiffDateiSchreiben(const QString& pfad, const BiffMappe& mappe)
{
    std::vector<BiffGekuerzt> gekuerzt;
    const QByteArray strom = BiffStromSchreiben(mappe, &gekuerzt);
    dateiSchreiben(pfad, containerSchreiben(strom, mappe.version == BiffVersion::Biff8), true);
    return gekuerzt;
}

// A BIFF5 workbook with one empty sheet named "Table1". It is written without a backup,
// overwriting any existing file through QSaveFile.
void BiffLeereVorlageSchreiben(const QString& pfad)
{
    BiffMappe mappe;
    mappe.version = BiffVersion::Biff5;
    mappe.blaetter.push_back({QStringLiteral("Table1"), {}});
    dateiSchreiben(pfad, containerSchreiben(BiffStromSchreiben(mappe), false), false);
}

} // namespace platform
