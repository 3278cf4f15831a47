#include "platform/datendatei.h"

#include "platform/datentabelle.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <vector>

using platform::Variant;

namespace platform {

namespace {

// The packet's own bytes 0 to 8.
constexpr unsigned char kPaketKopf[9] = {'T', 'K', 'D', 'P', 1, 0, 0, 0, 0x1A};
constexpr unsigned char kOptionUtf8 = 0x01;
// zlib header of a stream at the highest compression level.
constexpr unsigned char kZlibKopf[2] = {0x78, 0xDA};

constexpr std::uint32_t kHoechstFelder = 4096;
// The format stores no length of the packet, so its inflated size has a
// stated limit, far above any table the program keeps (the largest are a
// few ten kilobytes); a stream that inflates beyond it is damaged. A valid
// stream is never larger than its packet, which bounds the file as well.
constexpr qsizetype kHoechstPaket = qsizetype(32) << 20;
constexpr qsizetype kHoechstDatei = kHoechstPaket + 64 * 1024;

std::uint16_t wort(const QByteArray& b, int i)
{
    return std::uint16_t(std::uint8_t(b[2 * i]) | (std::uint8_t(b[2 * i + 1]) << 8));
}

void setzeWort(QByteArray& b, int i, std::uint16_t w)
{
    b[2 * i] = char(w & 0xff);
    b[2 * i + 1] = char(w >> 8);
}

// Stream words 1 to 4 XOR the mask; the same step masks and unmasks.
void stromMaske(QByteArray& strom)
{
    for (int i = 0; i < 4; ++i)
        setzeWort(strom, i + 1, std::uint16_t(wort(strom, i + 1) ^ kStromMaske[size_t(i)]));
}

class Schreiber {
public:
    void u8(std::uint8_t v) { b_.append(char(v)); }
    void u16(std::uint16_t v)
    {
        u8(std::uint8_t(v));
        u8(std::uint8_t(v >> 8));
    }
    void u32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            u8(std::uint8_t(v >> (8 * i)));
    }
    void i64(std::int64_t v)
    {
        const auto u = std::uint64_t(v);
        for (int i = 0; i < 8; ++i)
            u8(std::uint8_t(u >> (8 * i)));
    }
    void f64(double d)
    {
        std::uint64_t u;
        std::memcpy(&u, &d, 8);
        i64(std::int64_t(u));
    }
    void bytes(const QByteArray& a)
    {
        u32(std::uint32_t(a.size()));
        b_.append(a);
    }
    QByteArray& puffer() { return b_; }

private:
    QByteArray b_;
};

class Leser {
public:
    Leser(const char* d, qsizetype n) : d_(reinterpret_cast<const unsigned char*>(d)), n_(n) {}

    [[noreturn]] static void kaputt(const char* was)
    {
        throw DatenDateiFehler(std::string("damaged table packet: ") + was);
    }
    void brauche(qsizetype k, const char* was)
    {
        if (k < 0 || n_ - p_ < k)
            kaputt(was);
    }
    std::uint8_t u8(const char* was)
    {
        brauche(1, was);
        return d_[p_++];
    }
    std::uint16_t u16(const char* was)
    {
        brauche(2, was);
        const std::uint16_t v = std::uint16_t(d_[p_] | (d_[p_ + 1] << 8));
        p_ += 2;
        return v;
    }
    std::uint32_t u32(const char* was)
    {
        brauche(4, was);
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= std::uint32_t(d_[p_ + i]) << (8 * i);
        p_ += 4;
        return v;
    }
    std::int64_t i64(const char* was)
    {
        brauche(8, was);
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i)
            v |= std::uint64_t(d_[p_ + i]) << (8 * i);
        p_ += 8;
        return std::int64_t(v);
    }
    double f64(const char* was)
    {
        const std::uint64_t u = std::uint64_t(i64(was));
        double d;
        std::memcpy(&d, &u, 8);
        return d;
    }
    QByteArray roh(qsizetype n, const char* was)
    {
        brauche(n, was);
        QByteArray a(reinterpret_cast<const char*>(d_ + p_), n);
        p_ += n;
        return a;
    }
    QByteArray bytes(const char* was) { return roh(qsizetype(u32(was)), was); }
    qsizetype rest() const { return n_ - p_; }

private:
    const unsigned char* d_;
    qsizetype n_;
    qsizetype p_ = 0;
};

bool typBekannt(std::uint8_t t)
{
    return t <= std::uint8_t(FeldTyp::LargeInt);
}

QByteArray entpacken(const QByteArray& strom, const QString& dateiName)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        throw DatenDateiFehler("zlib could not be started");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(strom.constData()));
    z.avail_in = uInt(strom.size());
    QByteArray aus;
    const auto zuGross = [&]() {
        inflateEnd(&z);
        return DatenDateiFehler(QStringLiteral("'%1' is not a data file or is damaged (its table would exceed %2 MiB)")
                                    .arg(dateiName)
                                    .arg(kHoechstPaket >> 20)
                                    .toStdString());
    };
    // Grows the buffer, but never past the limit.
    const auto wachsen = [&]() {
        if (aus.size() >= kHoechstPaket)
            throw zuGross();
        aus.resize(std::min(aus.size() * 2, kHoechstPaket));
    };
    aus.resize(std::min(std::max<qsizetype>(4 * strom.size(), 4096), kHoechstPaket));
    int rc = Z_OK;
    for (;;) {
        z.next_out = reinterpret_cast<Bytef*>(aus.data() + z.total_out);
        z.avail_out = uInt(aus.size() - qsizetype(z.total_out));
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc == Z_STREAM_END)
            break;
        if (rc == Z_BUF_ERROR && z.avail_out == 0) {
            wachsen();
            continue;
        }
        if (rc == Z_BUF_ERROR || (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0))
            rc = Z_DATA_ERROR; // the stream ends before its end mark
        if (rc != Z_OK) {
            const QString grund = z.msg ? QString::fromLatin1(z.msg) : QStringLiteral("unexpected end of the compressed data");
            inflateEnd(&z);
            throw DatenDateiFehler(QStringLiteral("'%1' is not a data file or is damaged (%2)")
                                       .arg(dateiName, grund)
                                       .toStdString());
        }
        if (z.avail_out == 0)
            wachsen();
    }
    const auto laenge = qsizetype(z.total_out);
    const bool rest = z.avail_in != 0;
    inflateEnd(&z);
    if (rest)
        throw DatenDateiFehler(
            QStringLiteral("'%1' is damaged: data after the end of the compressed table").arg(dateiName).toStdString());
    aus.resize(laenge);
    return aus;
}

} // namespace

QByteArray TabellenPaket(const DatenTabelle& tabelle)
{
    Schreiber w;
    for (unsigned char c : kPaketKopf)
        w.u8(c);
    w.u8(kOptionUtf8);
    const auto& felder = tabelle.FieldDefs();
    w.u32(std::uint32_t(felder.size()));
    for (const auto& f : felder) {
        const QByteArray name = f.Name.toUtf8();
        w.u16(std::uint16_t(name.size()));
        w.puffer().append(name);
        w.u8(std::uint8_t(f.Typ));
        w.u32(std::uint32_t(std::max(f.Groesse, 0)));
    }
    // Rows without fields hold nothing; the reader takes a packet without
    // fields only with no rows.
    const int zeilen = felder.empty() ? 0 : tabelle.ZeilenAnzahl();
    w.u32(std::uint32_t(zeilen));
    for (int r = 0; r < zeilen; ++r) {
        const auto& zeile = tabelle.Zeile(r);
        for (size_t i = 0; i < felder.size(); ++i) {
            const Variant& v = zeile[i];
            if (v.isNull() || v.isEmpty()) {
                w.u8(0);
                continue;
            }
            w.u8(1);
            switch (WertArtVon(felder[i].Typ)) {
            case WertArt::Text: w.bytes(v.text().toUtf8()); break;
            case WertArt::Ganzzahl: w.i64(v.toInt()); break;
            case WertArt::Zahl: w.f64(v.toDouble()); break;
            case WertArt::Wahrheitswert: w.u8(v.toBool() ? 1 : 0); break;
            case WertArt::Bytes: w.bytes(v.bytes()); break;
            }
        }
    }
    return w.puffer();
}

DatenTabelle TabelleAusPaket(const char* daten, qsizetype laenge)
{
    Leser r(daten, laenge);
    for (unsigned char c : kPaketKopf) {
        if (r.u8("header") != c)
            Leser::kaputt("header");
    }
    const std::uint8_t optionen = r.u8("header");
    if (!(optionen & kOptionUtf8))
        Leser::kaputt("unknown text encoding");
    const std::uint32_t nFelder = r.u32("field count");
    if (nFelder > kHoechstFelder)
        Leser::kaputt("field count");
    std::vector<FeldDefinition> felder;
    for (std::uint32_t i = 0; i < nFelder; ++i) {
        FeldDefinition f;
        f.Name = QString::fromUtf8(r.roh(r.u16("field name"), "field name"));
        const std::uint8_t t = r.u8("field type");
        if (!typBekannt(t))
            Leser::kaputt("field type");
        f.Typ = FeldTyp(t);
        const std::uint32_t g = r.u32("field size");
        if (g > 0x7fffffffu)
            Leser::kaputt("field size");
        f.Groesse = int(g);
        felder.push_back(f);
    }
    DatenTabelle tabelle;
    try {
        tabelle.SetzeFelder(felder);
    } catch (const DatenTabelleFehler& e) {
        throw DatenDateiFehler(std::string("damaged table packet: ") + e.what());
    }
    const std::uint32_t nZeilen = r.u32("row count");
    // Every value takes at least its one presence byte, which bounds the
    // rows by the bytes left; a packet without fields has no row to keep.
    if (nFelder == 0 ? nZeilen != 0 : qsizetype(nZeilen) > r.rest() / qsizetype(nFelder))
        Leser::kaputt("row count");
    std::vector<Variant> zeile(nFelder);
    for (std::uint32_t z = 0; z < nZeilen; ++z) {
        for (std::uint32_t i = 0; i < nFelder; ++i) {
            const std::uint8_t da = r.u8("row");
            if (da == 0) {
                zeile[i] = Variant::null();
                continue;
            }
            if (da != 1)
                Leser::kaputt("row");
            switch (WertArtVon(felder[i].Typ)) {
            case WertArt::Text: zeile[i] = Variant(QString::fromUtf8(r.bytes("text value"))); break;
            case WertArt::Ganzzahl: zeile[i] = Variant(r.i64("number value")); break;
            case WertArt::Zahl: zeile[i] = Variant(r.f64("number value")); break;
            case WertArt::Wahrheitswert: zeile[i] = Variant(r.u8("Boolean value") != 0); break;
            case WertArt::Bytes: zeile[i] = Variant(r.bytes("binary value")); break;
            }
        }
        tabelle.AppendRecord(zeile);
    }
    if (r.rest() != 0)
        Leser::kaputt("data after the last row");
    return tabelle;
}

void DatenDateiSpeichern(DatenTabelle& tabelle, const QString& dateiName)
{
    tabelle.LogChanges = false;
    QByteArray paket = TabellenPaket(tabelle);
    // packet header substitution
    setzeWort(paket, 0, kPaketMarke0);
    setzeWort(paket, 1, kPaketMarke1);
    setzeWort(paket, 2, std::uint16_t(QRandomGenerator::global()->bounded(65535)));
    setzeWort(paket, 3, std::uint16_t(QRandomGenerator::global()->bounded(65535)));
    paket[8] = char(kPaketFlagge);

    uLongf laenge = compressBound(uLong(paket.size()));
    QByteArray strom(qsizetype(laenge), Qt::Uninitialized);
    const int rc = compress2(reinterpret_cast<Bytef*>(strom.data()), &laenge,
                             reinterpret_cast<const Bytef*>(paket.constData()), uLong(paket.size()), 9);
    if (rc != Z_OK)
        throw DatenDateiFehler(QStringLiteral("'%1': the table could not be compressed").arg(dateiName).toStdString());
    strom.resize(qsizetype(laenge));
    // stream header substitution
    setzeWort(strom, 0, kStromMarke);
    stromMaske(strom);

    QSaveFile datei(dateiName);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(strom) != strom.size() || !datei.commit())
        throw DatenDateiFehler(
            QStringLiteral("'%1' could not be written: %2").arg(dateiName, datei.errorString()).toStdString());
}

DatenTabelle TabelleAusContainer(QByteArray strom, const QString& dateiName)
{
    if (strom.size() > kHoechstDatei)
        throw DatenDateiFehler(QStringLiteral("'%1' is not a data file or is damaged (larger than any table)")
                                   .arg(dateiName)
                                   .toStdString());
    if (strom.size() < 10)
        throw DatenDateiFehler(
            QStringLiteral("'%1' is damaged: too short for a data file").arg(dateiName).toStdString());
    strom[0] = char(kZlibKopf[0]);
    strom[1] = char(kZlibKopf[1]);
    stromMaske(strom);
    QByteArray paket = entpacken(strom, dateiName);
    strom = QByteArray();
    if (paket.size() < 10)
        throw DatenDateiFehler(
            QStringLiteral("'%1' is damaged: the table packet is too short").arg(dateiName).toStdString());
    for (int i = 0; i < 9; ++i)
        paket[i] = char(kPaketKopf[i]);
    try {
        return TabelleAusPaket(paket.constData(), paket.size());
    } catch (const DatenDateiFehler& e) {
        throw DatenDateiFehler(QStringLiteral("'%1': %2").arg(dateiName, QString::fromUtf8(e.what())).toStdString());
    }
}

void DatenDateiLaden(DatenTabelle& tabelle, const QString& dateiName)
{
    QFile datei(dateiName);
    if (!datei.open(QIODevice::ReadOnly))
        throw DatenDateiFehler(
            QStringLiteral("'%1' could not be opened: %2").arg(dateiName, datei.errorString()).toStdString());
    // Never more than the largest container can be (a larger file fails
    // below without being read whole), read in pieces: a buffer of the
    // limit's size would cost that much for every file.
    QByteArray strom;
    char stueck[64 * 1024];
    while (strom.size() <= kHoechstDatei) {
        const qint64 n = datei.read(stueck, std::min<qint64>(sizeof stueck, kHoechstDatei + 1 - strom.size()));
        if (n < 0)
            throw DatenDateiFehler(
                QStringLiteral("'%1' could not be read: %2").arg(dateiName, datei.errorString()).toStdString());
        if (n == 0)
            break;
        strom.append(stueck, qsizetype(n));
    }
    datei.close();
    DatenTabelle neu = TabelleAusContainer(std::move(strom), dateiName);
    // the new contents, the table's own filter settings
    const QString filter = tabelle.Filter();
    const bool filtered = tabelle.Filtered();
    const bool readOnly = tabelle.ReadOnly;
    tabelle = std::move(neu);
    tabelle.ReadOnly = readOnly;
    tabelle.LogChanges = false;
    try {
        tabelle.SetFilter(filter);
        tabelle.SetFiltered(filtered);
    } catch (const DatenTabelleFehler&) {
        // a filter that does not fit the new table is switched off
        tabelle.SetFiltered(false);
    }
}

QString JetFeldTyp(const FeldDefinition& feld)
{
    switch (feld.Typ) {
    case FeldTyp::String: return QStringLiteral("TEXT(%1)").arg(feld.Groesse);
    case FeldTyp::SmallInt: return QStringLiteral("SMALLINT");
    case FeldTyp::Integer:
    case FeldTyp::AutoInc: return QStringLiteral("INTEGER");
    case FeldTyp::Word: return QStringLiteral("WORD");
    case FeldTyp::Boolean: return QStringLiteral("YESNO");
    case FeldTyp::Float: return QStringLiteral("FLOAT");
    case FeldTyp::Currency: return QStringLiteral("CURRENCY");
    case FeldTyp::Date:
    case FeldTyp::Time:
    case FeldTyp::DateTime: return QStringLiteral("DATETIME");
    case FeldTyp::Blob:
    case FeldTyp::Graphic: return QStringLiteral("LONGBINARY");
    default: return QStringLiteral("MEMO");
    }
}

} // namespace platform
