#include "fuzz/ziele.h"

#include "platform/datendatei.h"
#include "platform/datentabelle.h"
#include "platform/dialogs.h"
#include "valves/katalog.h"
#include "valves/katalogfelder.h"
#include "valves/katalogregeln.h"

#include <QStringList>

#include <algorithm>

namespace tarvikfuzz {

namespace {

using platform::Variant;

// The entry's lists agree with its features and its selection stays in
// range.
void stimmig(const valves::Tifs& t)
{
    const size_t n = size_t(t.MerkmalAnzahl());
    pruefe(t.Texte.size() == n && t.Codes.size() == n && t.RegelIds.size() == n, "one list per feature");
    pruefe(t.Auswahl.size() == n && t.Strich.size() == n && t.CodeReihenfolge.size() == n, "one entry per feature");
    // A damaged catalog may give a feature more display texts than codes
    // (or the other way round): the rules choose by text, the code is read
    // by code, and an option without a code is written as open.
    for (size_t f = 0; f < n; ++f)
        pruefe(t.Auswahl[f] >= -1 && t.Auswahl[f] < std::max(t.Codes[f].size(), t.Texte[f].size()),
               "a selection is an option or none");
    for (int f : t.CodeReihenfolge)
        pruefe(f >= -1 && f < int(n), "a code position names a feature or none");
}

// The engine over a loaded entry: a choice per feature terminates and
// leaves the selection in range.
void regeln(valves::Tifs& t)
{
    const int n = t.MerkmalAnzahl();
    size_t optionen = 0;
    for (const auto& c : t.Texte)
        optionen += size_t(c.size());
    if (n > 24 || optionen > 200 || t.Regeln.size() > 200)
        return; // the engine's cost grows fast; a catalog type is far smaller
    valves::TRegelIFS e(t, [](int, int, const QStringList&, int) {});
    for (int m = 0; m < n; ++m) {
        if (!t.Texte[size_t(m)].isEmpty())
            e.SetzeWert(m, t.Texte[size_t(m)].last());
    }
    QStringList ids;
    std::vector<valves::MarkierteOption> texte;
    for (int m = 0; m < n; ++m) {
        e.ErlaubteOptionen(true, m, ids, texte);
        e.ErlaubteOptionen(true, m, ids, texte);
    }
    e.MerkmalZuruecksetzen(0);
    for (int a : t.Auswahl)
        pruefe(a >= -1, "the engine leaves no clash unreported");
}

// The small catalog the article codes are read against: PQJE with a dash
// before its third feature and codes of widths 3, 1 and 2.
platform::DatenTabelle kleinerKatalog()
{
    platform::DatenTabelle t;
    t.SetzeFelder(valves::KatalogFelder());
    t.AppendRecord({"PQJE", "DN\r\nWerkstoff\r\nAnschluss", "\"DN 15\",\"DN 20\"\r\nGuss,Stahl\r\nFlansch,Schweiss",
                    "015,020\r\n1,3\r\nFL,SW", "A101,A102\r\nB201,B202\r\nC301,C302", "B201 C302\r\nC302 B201",
                    "2\r\n1\r\n3 ", "DN_M1\r\nWerkstoff_M2\r\nAnschluss_M3", QByteArray(), QByteArray()});
    return t;
}

} // namespace

int fuzzKatalog(const std::uint8_t* data, std::size_t size)
{
    platform::BatchAnswerer antworten;
    platform::DatenTabelle katalog;
    try {
        katalog = platform::TabelleAusPaket(reinterpret_cast<const char*>(data), qsizetype(size));
    } catch (const platform::DatenDateiFehler&) {
        return 0;
    }
    QStringList typen;
    const int typ = katalog.FeldIndex(QStringLiteral("Typ"));
    if (typ < 0)
        return 0;
    for (katalog.First(); !katalog.Eof(); katalog.Next())
        typen << katalog.FieldValue(typ).text();
    valves::KatalogUebernehmen(std::move(katalog), QStringLiteral("fuzz"));
    for (const QString& t : typen) {
        valves::Tifs eintrag;
        try {
            eintrag.LadeTyp(t);
        } catch (const platform::DatenTabelleFehler&) {
            continue; // a field of the wrong kind
        }
        stimmig(eintrag);
        const QString code = eintrag.ArtikelCode();
        eintrag.ArtikelCodeZerlegen(code);
        stimmig(eintrag);
        double preis = 0, offen = 0;
        eintrag.Preis(preis, offen);
        pruefe(preis == valves::kKeinPreis, "no price table, no price");
        regeln(eintrag);
        stimmig(eintrag);
    }
    valves::KatalogSchliessen();
    return 0;
}

int fuzzArtikelCode(const std::uint8_t* data, std::size_t size)
{
    platform::BatchAnswerer antworten;
    valves::KatalogUebernehmen(kleinerKatalog(), QStringLiteral("fuzz"));
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    valves::Tifs a;
    a.LadeTyp(text);
    stimmig(a);
    valves::Tifs b;
    b.LadeTyp(QStringLiteral("PQJE"));
    b.ArtikelCodeZerlegen(text);
    stimmig(b);
    // What the entry writes, it reads back to the same selection.
    for (const valves::Tifs* t : {&a, &b}) {
        const QString code = t->ArtikelCode();
        valves::Tifs c;
        c.LadeTyp(code);
        if (c.Typ == t->Typ && c.MerkmalAnzahl() == t->MerkmalAnzahl())
            pruefe(c.Auswahl == t->Auswahl && c.ArtikelCode() == code, "an article code reads back to itself");
    }
    valves::KatalogSchliessen();
    return 0;
}

int fuzzPreisBedingung(const std::uint8_t* data, std::size_t size)
{
    // The first line is the condition, the others the codes of price
    // numbers 0, 1, ...
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList zeilen = text.split(u'\n');
    const QString bedingung = zeilen.takeFirst();
    const auto e = valves::PreisBedingung(bedingung, zeilen);
    pruefe(!(e.fehlerhaft && e.gilt), "a malformed condition does not hold");
    return 0;
}

} // namespace tarvikfuzz
