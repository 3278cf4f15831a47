#include "platform/datendatei.h"
#include "platform/datentabelle.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <zlib.h>

using platform::DatenDateiFehler;
using platform::DatenTabelle;
using platform::FeldDefinition;
using platform::FeldTyp;
using platform::Variant;

namespace {

DatenTabelle alleTypen()
{
    DatenTabelle t;
    t.SetzeFelder({{"Name", FeldTyp::String, 20},
                   {"Anzahl", FeldTyp::Integer, 0},
                   {"Klein", FeldTyp::SmallInt, 0},
                   {"Wert", FeldTyp::Float, 0},
                   {"Preis", FeldTyp::Currency, 0},
                   {"Ja", FeldTyp::Boolean, 0},
                   {"Datum", FeldTyp::DateTime, 0},
                   {"Notiz", FeldTyp::Memo, 0},
                   {"Daten", FeldTyp::Blob, 0}});
    t.AppendRecord({"Wasser", 400, -3, 0.1, 12.5, true, 45000.25, "Zeile 1\r\nZeile 2", QByteArray("\x00\x01\xff", 3)});
    t.AppendRecord({QString::fromUtf8("Ölbad ü"), Variant::null(), 0, -1.5e-300, Variant(), false, 0.0, "", QByteArray()});
    t.AppendRecord({Variant::null(), std::int64_t(1) << 40, 32767, 1e300, 0.0, Variant::null(), Variant::null(),
                    Variant::null(), Variant::null()});
    return t;
}

QByteArray lies(const QString& pfad)
{
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

void schreibe(const QString& pfad, const QByteArray& b)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

// Stream words 1 to 4 XOR the container's mask (masks and unmasks).
void maske(QByteArray& strom)
{
    for (int i = 0; i < 4; ++i) {
        const auto w = quint16(quint8(strom[2 + 2 * i]) | (quint8(strom[3 + 2 * i]) << 8)) ^ platform::kStromMaske[i];
        strom[2 + 2 * i] = char(w & 0xff);
        strom[3 + 2 * i] = char(w >> 8);
    }
}

// The packet inside a container, as the reader sees it before restoring
// the packet header.
QByteArray paketAus(QByteArray strom)
{
    strom[0] = char(0x78);
    strom[1] = char(0xDA);
    maske(strom);
    QByteArray out(1 << 20, 0);
    uLongf n = uLongf(out.size());
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(strom.constData()),
                         uLong(strom.size())),
              Z_OK);
    out.resize(qsizetype(n));
    return out;
}

void gleich(const DatenTabelle& a, const DatenTabelle& b)
{
    ASSERT_EQ(a.FieldCount(), b.FieldCount());
    for (int i = 0; i < a.FieldCount(); ++i) {
        EXPECT_EQ(a.FieldDefs()[size_t(i)].Name, b.FieldDefs()[size_t(i)].Name);
        EXPECT_EQ(a.FieldDefs()[size_t(i)].Typ, b.FieldDefs()[size_t(i)].Typ);
        EXPECT_EQ(a.FieldDefs()[size_t(i)].Groesse, b.FieldDefs()[size_t(i)].Groesse);
    }
    ASSERT_EQ(a.ZeilenAnzahl(), b.ZeilenAnzahl());
    for (int r = 0; r < a.ZeilenAnzahl(); ++r)
        for (int i = 0; i < a.FieldCount(); ++i)
            EXPECT_EQ(a.Zeile(r)[size_t(i)], b.Zeile(r)[size_t(i)]) << "row " << r << " field " << i;
}

} // namespace

TEST(DatenDatei, WriteThenReadGivesTheSameTable)
{
    QTemporaryDir dir;
    DatenTabelle t = alleTypen();
    platform::DatenDateiSpeichern(t, dir.filePath("a"));
    platform::DatenDateiSpeichern(t, dir.filePath("b"));
    DatenTabelle gelesen;
    gelesen.SetFilter("Anzahl>100");
    platform::DatenDateiLaden(gelesen, dir.filePath("a"));
    gleich(t, gelesen);
    EXPECT_FALSE(gelesen.LogChanges);
    // the table's own filter applies to what it loaded
    EXPECT_EQ(gelesen.Filter(), "Anzahl>100");

    // the two files differ in the random words 2 and 3 of the packet only
    const QByteArray pa = paketAus(lies(dir.filePath("a")));
    const QByteArray pb = paketAus(lies(dir.filePath("b")));
    EXPECT_EQ(pa.left(4), pb.left(4));
    EXPECT_EQ(pa.mid(8), pb.mid(8));
    EXPECT_NE(pa.mid(4, 4), pb.mid(4, 4)); // chance of equal draws: 1 in 4e9
    EXPECT_EQ(quint8(pa[8]), platform::kPaketFlagge);
    EXPECT_EQ(quint16(quint8(pa[0]) | quint8(pa[1]) << 8), platform::kPaketMarke0);
    EXPECT_EQ(quint16(quint8(lies(dir.filePath("a"))[0]) | quint8(lies(dir.filePath("a"))[1]) << 8),
              platform::kStromMarke);
}

TEST(DatenDatei, DamagedOrForeignFilesFailClearly)
{
    QTemporaryDir dir;
    DatenTabelle t = alleTypen();
    platform::DatenDateiSpeichern(t, dir.filePath("gut"));
    const QByteArray gut = lies(dir.filePath("gut"));
    QByteArray gekippt = gut;
    gekippt[gekippt.size() / 2] = char(gekippt[gekippt.size() / 2] ^ 0x40);
    QByteArray plainZlib(200, 0);
    {
        // a zlib stream that is not a table packet
        const QByteArray text("just some text that is no table at all");
        uLongf n = uLongf(plainZlib.size());
        compress2(reinterpret_cast<Bytef*>(plainZlib.data()), &n, reinterpret_cast<const Bytef*>(text.constData()),
                  uLong(text.size()), 9);
        plainZlib.resize(qsizetype(n));
        maske(plainZlib);
    }
    struct Case {
        const char* name;
        QByteArray inhalt;
        const char* meldung;
    } cases[] = {
        {"kurz", QByteArray("123456789"), "too short"},
        {"text", QByteArray("[program]\r\nfileformat_version=3.5\r\n"), "is not a data file"},
        {"abgeschnitten", gut.left(gut.size() - 10), "is not a data file or is damaged"},
        {"gekippt", gekippt, "is not a data file or is damaged"},
        {"fremd", plainZlib, "damaged table packet"},
    };
    for (const auto& c : cases) {
        schreibe(dir.filePath(c.name), c.inhalt);
        DatenTabelle ziel = alleTypen();
        try {
            platform::DatenDateiLaden(ziel, dir.filePath(c.name));
            ADD_FAILURE() << c.name << " loaded";
        } catch (const DatenDateiFehler& e) {
            const QString m = QString::fromUtf8(e.what());
            EXPECT_TRUE(m.contains(c.meldung)) << c.name << ": " << e.what();
            EXPECT_TRUE(m.contains(c.name)) << c.name << ": " << e.what();
        }
        EXPECT_EQ(ziel.ZeilenAnzahl(), 3) << c.name; // the table is left as it was
    }
    DatenTabelle leer;
    EXPECT_THROW(platform::DatenDateiLaden(leer, dir.filePath("fehlt")), DatenDateiFehler);
}

TEST(DatenDatei, PacketLayoutIsChecked)
{
    DatenTabelle t = alleTypen();
    const QByteArray p = platform::TabellenPaket(t);
    gleich(t, platform::TabelleAusPaket(p.constData(), p.size()));
    const QByteArray kaputt[] = {
        p + QByteArray(1, 0),          // data after the last row
        p.left(p.size() - 1),          // last value cut
        QByteArray(p).replace(14, 2, QByteArray("\xff\xff", 2)), // field name longer than the packet
    };
    for (const QByteArray& k : kaputt)
        EXPECT_THROW(platform::TabelleAusPaket(k.constData(), k.size()), DatenDateiFehler);
}

// A container of the packet bytes as the writer makes one.
QByteArray containerAus(const QByteArray& paket)
{
    QByteArray strom(qsizetype(compressBound(uLong(paket.size()))), 0);
    uLongf n = uLongf(strom.size());
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(strom.data()), &n, reinterpret_cast<const Bytef*>(paket.constData()),
                        uLong(paket.size()), 9),
              Z_OK);
    strom.resize(qsizetype(n));
    maske(strom);
    return strom;
}

TEST(DatenDatei, PacketWithoutFieldsHoldsNoRows)
{
    // Found by fuzzing: without fields the row count went unchecked and a
    // packet asked for up to 4 294 967 295 empty rows.
    const QByteArray ohneFelder("TKDP\x01\x00\x00\x00\x1a\x01" "\x00\x00\x00\x00" "\xff\xff\xff\xff", 18);
    EXPECT_THROW(platform::TabelleAusPaket(ohneFelder.constData(), ohneFelder.size()), DatenDateiFehler);
    EXPECT_THROW(platform::TabelleAusContainer(containerAus(ohneFelder), "leer"), DatenDateiFehler);

    // So the writer keeps no rows of a table without fields.
    DatenTabelle t;
    t.AppendRecord({});
    t.AppendRecord({});
    const QByteArray p = platform::TabellenPaket(t);
    EXPECT_EQ(p.mid(10), QByteArray(8, 0));
    EXPECT_EQ(platform::TabelleAusPaket(p.constData(), p.size()).ZeilenAnzahl(), 0);
}

TEST(DatenDatei, InflatedSizeAndFileSizeAreBounded)
{
    QTemporaryDir dir;
    // A few ten kilobytes that would inflate to 40 MiB: one text field and
    // a text value far beyond any table.
    QByteArray paket("TKDP\x01\x00\x00\x00\x1a\x01" "\x01\x00\x00\x00" "\x01\x00" "a" "\x01" "\x00\x00\x00\x00"
                     "\x01\x00\x00\x00" "\x01" "\x00\x00\x80\x02", 31);
    paket.append(QByteArray(40 << 20, 'x'));
    const QByteArray bombe = containerAus(paket);
    ASSERT_LT(bombe.size(), 100 * 1024);
    const QString nah = dir.filePath("bombe");
    schreibe(nah, bombe);
    // A file larger than any container is refused without being read.
    const QString gross = dir.filePath("gross");
    {
        QFile f(gross);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(containerAus(platform::TabellenPaket(alleTypen())));
        ASSERT_TRUE(f.resize(qint64(40) << 20));
    }
    for (const QString& pfad : {nah, gross}) {
        DatenTabelle ziel = alleTypen();
        try {
            platform::DatenDateiLaden(ziel, pfad);
            ADD_FAILURE() << pfad.toStdString() << " loaded";
        } catch (const DatenDateiFehler& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains("is not a data file or is damaged")) << e.what();
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(pfad)) << e.what();
        }
        EXPECT_EQ(ziel.ZeilenAnzahl(), 3);
    }
}

TEST(DatenDatei, JetColumnTypes)
{
    struct Case {
        FeldTyp typ;
        int groesse;
        const char* jet;
    } cases[] = {
        {FeldTyp::String, 20, "TEXT(20)"},   {FeldTyp::SmallInt, 0, "SMALLINT"}, {FeldTyp::Integer, 0, "INTEGER"},
        {FeldTyp::AutoInc, 0, "INTEGER"},    {FeldTyp::Word, 0, "WORD"},         {FeldTyp::Boolean, 0, "YESNO"},
        {FeldTyp::Float, 0, "FLOAT"},        {FeldTyp::Currency, 0, "CURRENCY"}, {FeldTyp::Time, 0, "DATETIME"},
        {FeldTyp::Graphic, 0, "LONGBINARY"}, {FeldTyp::Memo, 0, "MEMO"},         {FeldTyp::Bcd, 0, "MEMO"},
        {FeldTyp::WideString, 0, "MEMO"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::JetFeldTyp(FeldDefinition{"x", c.typ, c.groesse}), c.jet);
}
