#pragma once
// A small article-code catalog in a temporary program folder:
// db/ac/catalog (a table packet) with its companions catalog.ars and
// catalog.prix (containers), and a settings store of its own.
//
// Types of the catalog:
//   TST  features Größe (10, 20, 30; code position 2, price number 1),
//        Werkstoff (G, S; position 1, price number 3) and Dichtung (1, 2;
//        position 3 behind a dash, price number 2): "TST-G20-1";
//        two technical records with 1 and 2 match entries.
//   BAD  two features whose first Encod line (0) and first BezM0 line (M5)
//        are out of range; a daten2 count far beyond its blob.
// Variants: 100000 = TST-G10-1, 123456 = TST-S30-2.
// Prices: PQJE first (another type), then TSM (a malformed condition),
// then TST, the table's last rows.

#include "platform/datendatei.h"
#include "platform/datentabelle.h"
#include "platform/settings.h"
#include "valves/katalog.h"
#include "valves/katalogfelder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace katalogtest {

using platform::Variant;

inline QByteArray le32(std::initializer_list<std::uint32_t> werte)
{
    QByteArray b;
    for (std::uint32_t w : werte)
        b.append(reinterpret_cast<const char*>(&w), 4);
    return b;
}

inline platform::DatenTabelle katalogTabelle()
{
    platform::DatenTabelle t;
    t.SetzeFelder(valves::KatalogFelder());
    t.AppendRecord({"TST", "Größe\r\nWerkstoff\r\nDichtung\r\n", "\"DN 10\",\"DN 20\",\"DN 30\"\r\nGuss,Stahl\r\nweich,hart",
                    "10,20,30\r\nG,S\r\n1,2", "X101,X102,X103\r\nY201,Y202\r\nZ301,Z302", "Y201 X103\r\nX103 Y201",
                    "2\r\n1\r\n3 ", "Groesse_M1\r\nWerkstoff_M3\r\nDichtung_M2", QByteArray(32, '\x11'),
                    le32({1, 2}) + QByteArray(24, '\x22')});
    t.AppendRecord({"BAD", "Stufe\r\nHub", "a,b\r\nc,d", "1,2\r\n7,8", "Q1,Q2\r\nR1,R2", Variant::null(), "0\r\n1",
                    "Stufe_M5\r\nHub_M1", QByteArray(16, '\x01'), le32({0xFFFFFFFFu})});
    return t;
}

inline platform::DatenTabelle variantenTabelle()
{
    platform::DatenTabelle t;
    t.SetzeFelder({{"variant_id", platform::FeldTyp::Integer, 0}, {"Article_code", platform::FeldTyp::String, 60}});
    t.AppendRecord({100000, "TST-G10-1"});
    t.AppendRecord({123456, "TST-S30-2"});
    return t;
}

inline platform::DatenTabelle preisTabelle()
{
    platform::DatenTabelle t;
    t.SetzeFelder({{"PART_NO", platform::FeldTyp::String, 10},
                   {"doppelte", platform::FeldTyp::Integer, 0},
                   {"bedingung", platform::FeldTyp::String, 80},
                   {"PRICE_5", platform::FeldTyp::Float, 0}});
    t.AppendRecord({"PQJE", 1, "1_015", 820.0});
    t.AppendRecord({"TSM", 1, "1_10", 100.0});
    t.AppendRecord({"TSM", 2, "kaputt", 5.0});
    t.AppendRecord({"TSM", 3, "2_5", 30.0});
    t.AppendRecord({"TST", 1, "1_1020", 100.0});
    t.AppendRecord({"TST", 2, "1_30", 150.0});
    t.AppendRecord({"TST", 3, "3_SA2_2", 40.0});
    t.AppendRecord({"TST", 4, "2_2V3_S", 7.0});
    return t;
}

inline void schreibe(const QString& pfad, const QByteArray& daten)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(daten);
}

// The program folder with the catalog; the run's catalog is closed again
// and the folder and settings store restored at the end.
struct KatalogOrdner {
    QTemporaryDir dir;

    KatalogOrdner()
    {
        valves::KatalogSchliessen();
        QDir(dir.path()).mkpath(QStringLiteral("db/ac"));
        schreibe(katalog(), platform::TabellenPaket(katalogTabelle()));
        platform::DatenTabelle v = variantenTabelle();
        platform::DatenDateiSpeichern(v, katalog() + QStringLiteral(".ars"));
        platform::DatenTabelle p = preisTabelle();
        platform::DatenDateiSpeichern(p, katalog() + QStringLiteral(".prix"));
        valves::SetzeKatalogProgrammordner(dir.path());
        platform::SetSettingsStoreFolder(dir.filePath(QStringLiteral("config")));
    }
    ~KatalogOrdner()
    {
        valves::KatalogSchliessen();
        valves::SetzeKatalogProgrammordner(QString());
        valves::SetzeKatalogStatus({});
        platform::SetSettingsStoreFolder(QString());
    }
    QString katalog() const { return dir.filePath(QStringLiteral("db/ac/catalog")); }
};

} // namespace katalogtest
