// The valve section of a self-operated regulator carries three values of
// the record under names of their own: the mode of action (`poo_v`), the
// unit of the auxiliary pressure (`mindp_ui`) and the unit of the minimum
// differential pressure (`dpr_ui`). Each goes from the file into its field
// and from its field into the file, and a section read and written again
// gives back the same bytes.
#include "platform/cp1252.h"
#include "platform/inifile.h"
#include "positions/enefile.h"
#include "positions/gitter.h"
#include "positions/posdatei.h"
#include "positions/position.h"
#include "positions/rechenzellen.h"
#include "support/testdateien.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using positions::Tabelle;

// The lines of one section, its header included, as the file has them.
QByteArray sektion(const QByteArray& datei, const QByteArray& kopf)
{
    QByteArray s;
    bool drin = false;
    for (const QByteArray& zeile : datei.split('\n')) {
        if (zeile.startsWith('['))
            drin = zeile.trimmed() == kopf;
        if (drin && !zeile.isEmpty())
            s += zeile + '\n';
    }
    return s;
}

// A regulator as the header of its file makes it: the design of the valve
// kind and the type code of the actuator kind (which decide the rows of the
// valve section), from the free catalog.
std::unique_ptr<positions::Position> regler(const char* bauart, const char* typ)
{
    auto p = std::make_unique<positions::Position>();
    p->Ventilbauart = QLatin1String(bauart);
    p->Katalog = QStringLiteral("Frei");
    p->Zellen().AntriebBauform = QLatin1String(typ);
    return p;
}

QByteArray ventildatenGeschrieben(positions::Position& p)
{
    positions::TEneFile ini{QString()};
    positions::VentilDatenSchreiben(p, ini);
    return platform::toCp1252(ini.Inhalt());
}

// File to record, and back byte for byte: the fixtures' valve sections.
TEST(Reglerdaten, FileValuesReachTheirFieldsAndWriteBackByteIdentical)
{
    struct Fall {
        const char* datei;
        const char* bauart;
        const char* typ;
        const char* ausfallart;
        int hilfsdruckEinheit, dpMinEinheit;
        // Rows of the valve table that hold the auxiliary pressure and the
        // minimum differential pressure (-1: none), and their texts.
        int hilfsdruckZeile, dpMinZeile;
        const char* hilfsdruck;
        const char* dpMin;
    };
    const Fall faelle[] = {
        // Flow regulator on auxiliary energy with the volume-flow actuator:
        // both rows, after the mode and the actuator-choice row.
        {"mengenregler_hilfsg.pos", "ROHF", "roh_volumen", "hilfsg", 1, 0, 9, 10, "7.3", "0.2"},
        // Pressure regulator acting directly: neither row, the units and
        // the mode are kept all the same.
        {"druckregler_direkt.pos", "ROHM", "roh_druck", "direkt", 0, 1, -1, -1, "", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei);
        const QByteArray bytes = testsupport::Dateiinhalt(QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/") +
                                      QLatin1String(f.datei));
        platform::IniFile ini;
        ini.SetTrimBlanks(true);
        ini.SetText(platform::fromCp1252(bytes));
        auto p = regler(f.bauart, f.typ);
        positions::VentilDatenLesen(*p, ini);
        const positions::Rechenzellen& z = p->Zellen();
        EXPECT_EQ(z.Ausfallart, QLatin1String(f.ausfallart));
        EXPECT_EQ(z.hilfsdruck_ui, f.hilfsdruckEinheit);
        EXPECT_EQ(z.dpmin_ui, f.dpMinEinheit);
        const positions::Gitter& v1 = p->Tab(Tabelle::Ventil1);
        if (f.hilfsdruckZeile >= 0) {
            EXPECT_EQ(positions::Zelle(v1, 1, f.hilfsdruckZeile), QLatin1String(f.hilfsdruck));
        }
        if (f.dpMinZeile >= 0) {
            EXPECT_EQ(positions::Zelle(v1, 1, f.dpMinZeile), QLatin1String(f.dpMin));
        }
        EXPECT_EQ(ventildatenGeschrieben(*p), sektion(bytes, "[valve_1]"));
    }
}

// Record to file, and back into a fresh record: each value under its own
// key, so that two units that differ are never exchanged, and a mode that
// has no row of its own on the design still travels.
TEST(Reglerdaten, FieldValuesReachTheirKeysAndReadBack)
{
    struct Fall {
        const char* name;
        const char* bauart;
        const char* typ;
        const char* ausfallart;
        int hilfsdruckEinheit, dpMinEinheit;
    };
    const Fall faelle[] = {
        {"flow regulator, auxiliary energy", "ROHF", "roh_volumen", "hilfsg", 1, 0},
        {"flow regulator, direct", "ROHF", "roh_druck", "direkt", 0, 1},
        {"HVAC valve keeps a mode it shows no row for", "HLKM", "hlkantrieb", "hilfsg", 1, 0},
        {"compact valve, no mode", "R7450", "kompaktantrieb", "", 0, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto p = regler(f.bauart, f.typ);
        positions::Rechenzellen& z = p->Zellen();
        z.Ausfallart = QLatin1String(f.ausfallart);
        z.hilfsdruck_ui = f.hilfsdruckEinheit;
        z.dpmin_ui = f.dpMinEinheit;
        positions::TEneFile ini{QString()};
        positions::VentilDatenSchreiben(*p, ini);
        platform::IniFile zurueck;
        zurueck.SetTrimBlanks(true);
        zurueck.SetText(ini.Inhalt());
        const QString v1 = QStringLiteral("valve_1");
        EXPECT_EQ(zurueck.ReadString(v1, QStringLiteral("poo_v"), QStringLiteral("<none>")), QLatin1String(f.ausfallart));
        EXPECT_EQ(zurueck.ReadInteger(v1, QStringLiteral("mindp_ui"), -1), f.hilfsdruckEinheit);
        EXPECT_EQ(zurueck.ReadInteger(v1, QStringLiteral("dpr_ui"), -1), f.dpMinEinheit);

        auto q = regler(f.bauart, f.typ);
        positions::VentilDatenLesen(*q, zurueck);
        EXPECT_EQ(q->Zellen().Ausfallart, QLatin1String(f.ausfallart));
        EXPECT_EQ(q->Zellen().hilfsdruck_ui, f.hilfsdruckEinheit);
        EXPECT_EQ(q->Zellen().dpmin_ui, f.dpMinEinheit);
        EXPECT_EQ(ventildatenGeschrieben(*q), platform::toCp1252(ini.Inhalt()));
    }
}

// A regulator's sheet has no travel, seat bore or stem, so their units are
// nobody's choice: one a file leaves unset (-1) is mm after the read, one
// it sets stays.
TEST(Reglerdaten, UnsetLengthUnitsBecomeMillimetres)
{
    struct Fall {
        const char* bauart;
        const char* typ;
        int vorher, nachher;
    };
    const Fall faelle[] = {
        {"ROHF", "roh_volumen", -1, 0},
        {"ROHM", "roh_druck", -1, 0},
        {"HLKM", "hlkantrieb", -1, 0},
        {"R7450", "kompaktantrieb", -1, 0},
        {"ROHM", "roh_druck", 1, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.bauart) + " " + std::to_string(f.vorher));
        auto p = regler(f.bauart, f.typ);
        // As the header's read leaves them from a file holding the value.
        p->travel_ui = p->sb_ui = p->kd_ui = f.vorher;
        platform::IniFile ini;
        ini.SetText(QStringLiteral("[valve_1]\r\ntravel_ui=%1\r\nsb_ui=%1\r\n[valve_2]\r\nkd_ui=%1\r\n").arg(f.vorher));
        positions::VentilDatenLesen(*p, ini);
        EXPECT_EQ(p->travel_ui, f.nachher);
        EXPECT_EQ(p->sb_ui, f.nachher);
        EXPECT_EQ(p->kd_ui, f.nachher);
    }
}

} // namespace
