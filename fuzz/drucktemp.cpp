#include "fuzz/ziele.h"

#include "platform/datendatei.h"
#include "platform/datentabelle.h"
#include "valves/drucktemp.h"

#include <cmath>
#include <vector>

namespace tarvikfuzz {

namespace {

// The records of a data file as the bytes lay them out here: a count
// (mod 48), then per record a 16-bit little-endian length and its bytes,
// cut at the end of the input. So the mutations reach the names, bytes and
// rows behind the container's compression.
std::vector<QByteArray> alsRecords(const char* d, std::size_t n)
{
    std::vector<QByteArray> records;
    if (n == 0)
        return records;
    const int anzahl = quint8(d[0]) % 48;
    std::size_t i = 1;
    for (int r = 0; r < anzahl; ++r) {
        std::size_t laenge = 0;
        if (i + 2 <= n) {
            laenge = quint8(d[i]) | std::size_t(quint8(d[i + 1])) << 8;
            i += 2;
        } else {
            i = n;
        }
        laenge = std::min(laenge, n - i);
        records.emplace_back(d + i, qsizetype(laenge));
        i += laenge;
    }
    return records;
}

// What the loader promises of any records: every name's table is none or
// a whole table, every rating finite and 0 outside the table, every name
// found again, and the sheets' list helpers run.
void pruefeGeladen(const std::vector<QByteArray>& records)
{
    valves::TDruckTemp r;
    r.Laden(records);
    const auto& tabellen = r.Tabellen();
    for (const valves::DruckTempTabelle& t : tabellen) {
        pruefe(t.empty() || t.size() >= 2, "a table has no row or at least two");
        for (std::size_t i = 1; i < t.size(); ++i)
            pruefe(t[i].t > t[i - 1].t, "a table's temperatures rise");
    }
    for (const bool ansi : {false, true}) {
        r.SetzeDruckTempNorm(ansi);
        const valves::EintragListe& namen = r.Werkstoffe();
        for (std::size_t i = 0; i < namen.size(); ++i) {
            const int t = namen[i].objekt;
            pruefe(t == -1 || (t >= 0 && t < int(tabellen.size()) && !tabellen[std::size_t(t)].empty()),
                   "a name's table is none or a whole one");
            const int k = r.WerkstoffIndex(namen[i].text);
            pruefe(k >= 0 && k <= int(i), "a name is found at or before its place");
        }
        for (int t = -1; t <= int(tabellen.size()); ++t)
            for (int s = -1; s <= 10; ++s)
                for (const double temp : {-400.0, -29.0, 0.0, 20.0, 37.95, 538.0, 3276.7, 4000.0}) {
                    const double p = r.NenndruckBeiTemperatur(s, t, temp);
                    pruefe(std::isfinite(p), "a rating is finite");
                    const bool drin = t >= 0 && t < int(tabellen.size()) && s >= 0 && s < 10
                                      && tabellen[std::size_t(t)].size() >= 2
                                      && temp * 10 >= tabellen[std::size_t(t)].front().t
                                      && temp * 10 <= tabellen[std::size_t(t)].back().t;
                    pruefe(drin || p == 0, "no rating outside a table");
                }
        r.RahmenTemperatur = 20;
        r.RahmenDruck = 10;
        r.RahmenStufe = 1;
        valves::EintragListe liste;
        r.WeiseWerkstoffListeZu(liste);
        r.TrageWerkstoffIndizesEin(liste);
        r.FiltereWerkstoffListe(liste);
        valves::EintragListe stufen;
        for (const QString& s : r.StufenTexte())
            stufen.push_back({s, 0});
        r.MarkiereStufenListe(stufen);
        valves::EintragListe treffer;
        r.SucheWerkstoffe(QStringLiteral("1.0"), treffer);
    }
}

} // namespace

int fuzzDruckTemp(const std::uint8_t* data, std::size_t size)
{
    const char* d = reinterpret_cast<const char*>(data);
    pruefeGeladen(alsRecords(d, size));
    // The bytes as the data file itself.
    try {
        const platform::DatenTabelle t =
            platform::TabelleAusContainer(QByteArray(d, qsizetype(size)), QStringLiteral("fuzz"));
        std::vector<QByteArray> records;
        for (int i = 0; i < t.ZeilenAnzahl() && t.FieldCount() > 0; ++i)
            records.push_back(t.Zeile(i)[0].bytes());
        pruefeGeladen(records);
    } catch (const platform::DatenDateiFehler&) {
    }
    return 0;
}

} // namespace tarvikfuzz
