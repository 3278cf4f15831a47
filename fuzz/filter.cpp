#include "fuzz/ziele.h"

#include "platform/datentabelle.h"

#include <vector>

namespace tarvikfuzz {

namespace {

using platform::Variant;

// A few rows shaped like the characteristic and pipe tables, with a field
// of every kind of value and Nulls.
platform::DatenTabelle tabelle()
{
    platform::DatenTabelle t;
    t.SetzeFelder({{"TYP", platform::FeldTyp::String, 20},
                   {"KVs", platform::FeldTyp::Float, 0},
                   {"KL", platform::FeldTyp::String, 2},
                   {"ST", platform::FeldTyp::SmallInt, 0},
                   {"DN", platform::FeldTyp::Integer, 0},
                   {"schedule", platform::FeldTyp::String, 10},
                   {"Ja", platform::FeldTyp::Boolean, 0},
                   {"Bild", platform::FeldTyp::Blob, 0},
                   {"Class Name", platform::FeldTyp::Memo, 0}});
    t.AppendRecord({"PQJE", 100.0, "%", 0, 50, "", true, QByteArray("\x01", 1), "a"});
    t.AppendRecord({"PQXA", 6.3, "L", 2, 80, "40", false, Variant::null(), Variant::null()});
    t.AppendRecord({"O'Brien", Variant::null(), "N", Variant::null(), 50, "STD", Variant::null(), QByteArray(), "1.5"});
    t.AppendRecord({Variant::null(), -1e300, "%", 3, Variant::null(), "XS", true, QByteArray("ab"), "-"});
    return t;
}

} // namespace

int fuzzFilter(const std::uint8_t* data, std::size_t size)
{
    static const QString vorher = QStringLiteral("KL='%'");
    platform::DatenTabelle t = tabelle();
    t.SetFilter(vorher);
    t.SetFiltered(true);
    const QString filter = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        t.SetFilter(filter);
    } catch (const platform::DatenTabelleFehler&) {
        pruefe(t.Filter() == vorher && t.RecordCount() == 2, "a bad filter keeps the previous one");
    }
    try {
        t.SetFiltered(false);
        t.SetFiltered(true);
    } catch (const platform::DatenTabelleFehler&) {
    }
    pruefe(t.RecordCount() <= t.ZeilenAnzahl(), "the view is part of the table");
    for (t.First(); !t.Eof(); t.Next())
        (void)t.FieldValue(0);
    try {
        (void)t.Locate(QStringLiteral("KL"), Variant(filter));
        t.AppendRecord({filter, 1.0, filter.left(2), 1, 1, filter, false, QByteArray(), filter});
    } catch (const platform::DatenTabelleFehler&) {
    }
    return 0;
}

} // namespace tarvikfuzz
