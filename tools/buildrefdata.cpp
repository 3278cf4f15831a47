// Builds the program's reference data from the text sources in data/:
//
//   buildrefdata db <out.mdb> <password> <schema.sql> <table folder>
//     creates the reference database: runs every statement of the schema
//     (Jet SQL, statements end with ";", "--" starts a comment) and fills
//     each table that has a file <table>.csv in the folder;
//   buildrefdata container <out> <table.csv>
//     writes one data-file container from a CSV whose header gives each
//     field as name:type[:size] (string, smallint, integer, word, boolean,
//     float, currency, datetime, memo, blob);
//   buildrefdata memin <out> <index.csv>
//     writes the medium index file: kMeminWorte unsigned 16-bit
//     little-endian words, word i the database identifier of medium number
//     400 + i, 0 where the CSV (columns Nummer, Ident) names none;
//   buildrefdata ratings <ratings folder> <NPNTyp.csv> <drtke out> <csv out folder>
//     writes, from the one file per rating table of the folder (format in
//     data/ratings/README.md), the data file drtke and the rows of the
//     reference tables DRTEDIN and DRTEANSI as <csv out folder>/DRTEDIN.csv
//     and DRTEANSI.csv; NPNTyp.csv gives each stage's PN value there;
//   buildrefdata catalog <out> <catalog folder>
//     writes the article-code catalog, a table packet with one record per
//     type, from the folder's type files (*.txt, in file-name order; the
//     format in data/catalog/README.md);
//   buildrefdata excel <out.xls>
//     writes the empty workbook that exports into a new Excel file start
//     from (one empty sheet "Table1").
//
// The db mode takes further table folders after the first (the generated
// rating tables).
//
// CSV: comma-separated, fields in double quotes may hold commas and quotes
// ("" is one quote), lines starting with "#" are comments, the first other
// line names the columns, an empty field is a Null. Text is UTF-8.
//
// Both go through the program's own engine and container writer, so the
// files are exactly what the program reads. Outputs are written under a
// temporary name and renamed when complete.

#include "platform/biff.h"
#include "platform/cp1252.h"
#include "platform/datendatei.h"
#include "platform/datentabelle.h"
#include "platform/dao.h"
#include "valves/katalogfelder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>

using platform::Variant;

namespace {

struct Csv {
    QStringList kopf;
    std::vector<QStringList> zeilen;
    std::vector<int> zeilenNummern;
};

[[noreturn]] void abbruch(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

QString lies(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        abbruch(QStringLiteral("%1: %2").arg(pfad, f.errorString()));
    return QString::fromUtf8(f.readAll());
}

// Splits CSV text into records; quoted fields may span lines.
Csv liesCsv(const QString& pfad)
{
    const QString text = lies(pfad);
    Csv csv;
    QStringList feld;
    QString cur;
    bool inQuote = false;
    bool zeileLeer = true;
    bool kommentar = false;
    int zeile = 1;
    int zeilenStart = 1;
    const auto zeileFertig = [&] {
        if (!kommentar && !(zeileLeer && feld.isEmpty() && cur.isEmpty())) {
            feld << cur;
            if (csv.kopf.isEmpty()) {
                csv.kopf = feld;
            } else {
                if (feld.size() != csv.kopf.size())
                    abbruch(QStringLiteral("%1:%2: %3 fields, the header has %4")
                                .arg(pfad)
                                .arg(zeilenStart)
                                .arg(feld.size())
                                .arg(csv.kopf.size()));
                csv.zeilen.push_back(feld);
                csv.zeilenNummern.push_back(zeilenStart);
            }
        }
        feld.clear();
        cur.clear();
        zeileLeer = true;
        kommentar = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inQuote) {
            if (c == u'"') {
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    cur += u'"';
                    ++i;
                } else {
                    inQuote = false;
                }
            } else {
                if (c == u'\n')
                    ++zeile;
                cur += c;
            }
            continue;
        }
        if (zeileLeer && cur.isEmpty() && feld.isEmpty() && c == u'#')
            kommentar = true;
        if (c == u'\r')
            continue;
        if (c == u'\n') {
            zeileFertig();
            ++zeile;
            zeilenStart = zeile;
            continue;
        }
        if (kommentar)
            continue;
        zeileLeer = false;
        if (c == u'"' && cur.isEmpty()) {
            inQuote = true;
        } else if (c == u',') {
            feld << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (inQuote)
        abbruch(QStringLiteral("%1: a quoted field is not closed").arg(pfad));
    zeileFertig();
    if (csv.kopf.isEmpty())
        abbruch(QStringLiteral("%1: no header line").arg(pfad));
    return csv;
}

// Statements of the schema: ";" at the end of a statement, outside
// literals; "--" comments to the end of the line.
QStringList schemaAnweisungen(const QString& text)
{
    QStringList out;
    QString cur;
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            cur += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'-' && i + 1 < text.size() && text[i + 1] == u'-') {
            while (i < text.size() && text[i] != u'\n')
                ++i;
            cur += u'\n';
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'[') {
            quote = c == u'[' ? QChar(u']') : c;
            cur += c;
            continue;
        }
        if (c == u';') {
            if (!cur.trimmed().isEmpty())
                out << cur.trimmed();
            cur.clear();
            continue;
        }
        cur += c;
    }
    if (!cur.trimmed().isEmpty())
        out << cur.trimmed();
    return out;
}

void baueDatenbank(const QString& ziel, const QString& passwort, const QString& schema, const QStringList& ordnerListe)
{
    const QString temp = ziel + QStringLiteral(".tmp");
    QFile::remove(temp);
    auto engine = platform::CreateDefaultEngine();
    {
        auto db = engine->CreateDatabase(temp, QStringLiteral(";LANGID=0x0409;CP=1252;COUNTRY=0;pwd=") + passwort,
                                         platform::DAOEmptyParam);
        const auto fehler = [&](const QString& wo, const std::exception& e) {
            QString text = wo + QStringLiteral(": ") + QString::fromUtf8(e.what());
            auto& errs = engine->GetErrors();
            for (int i = 0; i < errs.GetCount(); ++i)
                text += QStringLiteral("\n  > ") + errs.GetItem(Variant(i))->GetDescription();
            abbruch(text);
        };
        for (const QString& anweisung : schemaAnweisungen(lies(schema))) {
            try {
                db->Execute(anweisung, platform::DAOEmptyParam);
            } catch (const platform::EDAOError& e) {
                fehler(schema + QStringLiteral(": ") + anweisung.left(60), e);
            }
        }
        auto& defs = db->GetTableDefs();
        QStringList tabellen;
        for (int i = 0; i < defs.GetCount(); ++i)
            tabellen << defs.GetItem(Variant(i))->GetName();
        for (const QString& ordner : ordnerListe) {
        QDir dir(ordner);
        const QStringList dateien = dir.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
        for (const QString& datei : dateien) {
            const QString tabelle = QFileInfo(datei).completeBaseName();
            if (!tabellen.contains(tabelle, Qt::CaseInsensitive))
                abbruch(QStringLiteral("%1: the schema has no table %2").arg(dir.filePath(datei), tabelle));
            const Csv csv = liesCsv(dir.filePath(datei));
            db->Execute(QStringLiteral("BEGIN TRANSACTION"), platform::DAOEmptyParam);
            auto rs = db->OpenRecordset(tabelle, platform::dbOpenDynaset, platform::DAOEmptyParam);
            for (size_t z = 0; z < csv.zeilen.size(); ++z) {
                try {
                    rs->AddNew();
                    for (int s = 0; s < csv.kopf.size(); ++s) {
                        const QString& wert = csv.zeilen[z][s];
                        rs->SetCollect(Variant(csv.kopf[s].trimmed()), wert.isEmpty() ? Variant::null() : Variant(wert));
                    }
                    rs->Update();
                } catch (const platform::EDAOError& e) {
                    fehler(QStringLiteral("%1:%2").arg(dir.filePath(datei)).arg(csv.zeilenNummern[z]), e);
                }
            }
            rs->Close();
            db->Execute(QStringLiteral("COMMIT"), platform::DAOEmptyParam);
        }
        }
        db->Close();
    }
    QFile::remove(ziel);
    if (!QFile::rename(temp, ziel))
        abbruch(QStringLiteral("%1 could not be renamed to %2").arg(temp, ziel));
}

platform::FeldTyp feldTyp(const QString& name, const QString& wo)
{
    using platform::FeldTyp;
    static const struct {
        const char* name;
        FeldTyp typ;
    } kTypen[] = {
        {"string", FeldTyp::String},     {"smallint", FeldTyp::SmallInt}, {"integer", FeldTyp::Integer},
        {"word", FeldTyp::Word},         {"boolean", FeldTyp::Boolean},   {"float", FeldTyp::Float},
        {"currency", FeldTyp::Currency}, {"datetime", FeldTyp::DateTime}, {"memo", FeldTyp::Memo},
        {"blob", FeldTyp::Blob},
    };
    const QString n = name.trimmed().toLower();
    for (const auto& t : kTypen) {
        if (n == QLatin1String(t.name))
            return t.typ;
    }
    abbruch(QStringLiteral("%1: unknown field type '%2'").arg(wo, name));
}

void baueContainer(const QString& ziel, const QString& quelle)
{
    const Csv csv = liesCsv(quelle);
    std::vector<platform::FeldDefinition> felder;
    for (const QString& k : csv.kopf) {
        const QStringList teile = k.split(u':');
        if (teile.size() < 2)
            abbruch(QStringLiteral("%1: header field '%2' needs name:type").arg(quelle, k));
        platform::FeldDefinition f;
        f.Name = teile[0].trimmed();
        f.Typ = feldTyp(teile[1], quelle);
        f.Groesse = teile.value(2).toInt();
        if (f.Typ == platform::FeldTyp::String && f.Groesse <= 0)
            abbruch(QStringLiteral("%1: string field '%2' needs a size").arg(quelle, f.Name));
        felder.push_back(f);
    }
    platform::DatenTabelle t;
    t.SetzeFelder(felder);
    for (size_t z = 0; z < csv.zeilen.size(); ++z) {
        std::vector<Variant> werte;
        for (int s = 0; s < csv.kopf.size(); ++s) {
            const QString& w = csv.zeilen[z][s];
            if (felder[size_t(s)].Typ == platform::FeldTyp::String && w.size() > felder[size_t(s)].Groesse)
                abbruch(QStringLiteral("%1:%2: '%3' is longer than field %4 allows")
                            .arg(quelle)
                            .arg(csv.zeilenNummern[z])
                            .arg(w, felder[size_t(s)].Name));
            werte.push_back(w.isEmpty() ? Variant::null() : Variant(w));
        }
        try {
            t.AppendRecord(werte);
        } catch (const std::exception& e) {
            abbruch(QStringLiteral("%1:%2: %3").arg(quelle).arg(csv.zeilenNummern[z]).arg(QString::fromUtf8(e.what())));
        }
    }
    platform::DatenDateiSpeichern(t, ziel);
}

// Medium numbers 400 to 1393 have a word in the index file.
constexpr int kMeminErste = 400;
constexpr int kMeminWorte = 994;

// Writes the file through a temporary one, so that a failed build leaves
// no half-written file.
void schreibeDatei(const QString& ziel, const QByteArray& daten)
{
    const QString temp = ziel + QStringLiteral(".tmp");
    QFile f(temp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(daten) != daten.size() || !f.flush())
        abbruch(QStringLiteral("%1: %2").arg(temp, f.errorString()));
    f.close();
    QFile::remove(ziel);
    if (!QFile::rename(temp, ziel))
        abbruch(QStringLiteral("%1 could not be renamed to %2").arg(temp, ziel));
}

void baueMediumIndex(const QString& ziel, const QString& quelle)
{
    const Csv csv = liesCsv(quelle);
    const int spNummer = csv.kopf.indexOf(QStringLiteral("Nummer"));
    const int spIdent = csv.kopf.indexOf(QStringLiteral("Ident"));
    if (spNummer < 0 || spIdent < 0)
        abbruch(QStringLiteral("%1: the header needs the columns Nummer and Ident").arg(quelle));
    std::vector<quint16> worte(kMeminWorte, 0);
    for (size_t z = 0; z < csv.zeilen.size(); ++z) {
        const QString wo = QStringLiteral("%1:%2").arg(quelle).arg(csv.zeilenNummern[z]);
        bool ok1 = false;
        bool ok2 = false;
        const int nummer = csv.zeilen[z][spNummer].trimmed().toInt(&ok1);
        const int ident = csv.zeilen[z][spIdent].trimmed().toInt(&ok2);
        if (!ok1 || nummer < kMeminErste || nummer >= kMeminErste + kMeminWorte)
            abbruch(QStringLiteral("%1: medium number '%2' is not between %3 and %4")
                        .arg(wo, csv.zeilen[z][spNummer])
                        .arg(kMeminErste)
                        .arg(kMeminErste + kMeminWorte - 1));
        if (!ok2 || ident < 1 || ident > 65535)
            abbruch(QStringLiteral("%1: identifier '%2' is not between 1 and 65535").arg(wo, csv.zeilen[z][spIdent]));
        quint16& wort = worte[size_t(nummer - kMeminErste)];
        if (wort != 0)
            abbruch(QStringLiteral("%1: medium number %2 is given twice").arg(wo).arg(nummer));
        wort = quint16(ident);
    }
    QByteArray daten;
    daten.reserve(kMeminWorte * 2);
    for (const quint16 w : worte) {
        daten.append(char(w & 0xFF));
        daten.append(char(w >> 8));
    }
    schreibeDatei(ziel, daten);
}

// ---- Pressure-temperature ratings ----


// The nominal values of the stages: DIN PN, ANSI class. The data file keeps
// ten pressure columns per row; ANSI leaves the last two at 0.
constexpr std::array<int, 10> kStufenDin{10, 16, 25, 40, 63, 100, 160, 250, 320, 400};
constexpr std::array<int, 8> kStufenAnsi{125, 150, 250, 300, 600, 900, 1500, 2500};

struct RatingMaterial {
    QStringList codes;
    QString name;
    QStringList aliase;
};

struct RatingTabelle {
    QString datei;
    bool ansi = false;
    std::vector<RatingMaterial> materialien;
    // Temperature and the ten stage pressures, each in tenths; 0: not rated.
    std::vector<std::array<int, 11>> zeilen;
};

int stufenzahl(bool ansi)
{
    return ansi ? int(kStufenAnsi.size()) : int(kStufenDin.size());
}

int nennwert(bool ansi, int stufe)
{
    return ansi ? kStufenAnsi[size_t(stufe)] : kStufenDin[size_t(stufe)];
}

// A number of the file in tenths: "." as decimal sign, at most one decimal,
// within a signed 16-bit number of tenths.
int zehntel(const QString& text, const QString& wo)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    const double z = std::round(v * 10);
    if (!ok || std::fabs(v * 10 - z) > 1e-6 || z < -32768 || z > 32767)
        abbruch(QStringLiteral("%1: '%2' is no number with at most one decimal in range").arg(wo, text));
    return int(z);
}

// The form in which the program compares material names.
QString namensSchluessel(const QString& name)
{
    QString s = name.toUpper();
    s.remove(u' ');
    return s;
}

RatingTabelle liesRatingDatei(const QString& pfad)
{
    RatingTabelle t;
    t.datei = pfad;
    bool satzGesehen = false;
    bool kopfGesehen = false;
    const QStringList zeilen = lies(pfad).split(u'\n');
    for (int i = 0; i < zeilen.size(); ++i) {
        const QString zeile = zeilen[i].trimmed();
        const QString wo = QStringLiteral("%1:%2").arg(pfad).arg(i + 1);
        if (zeile.isEmpty() || zeile.startsWith(u'#'))
            continue;
        if (zeile.startsWith(QStringLiteral("@set "))) {
            const QString satz = zeile.mid(5).trimmed();
            if (satz != u"DIN" && satz != u"ANSI")
                abbruch(QStringLiteral("%1: the set is DIN or ANSI").arg(wo));
            t.ansi = satz == u"ANSI";
            satzGesehen = true;
            continue;
        }
        if (zeile.startsWith(QStringLiteral("@material "))) {
            const QStringList teile = zeile.mid(10).split(u'|');
            if (teile.size() < 2 || teile.size() > 3)
                abbruch(QStringLiteral("%1: @material <codes> | <name> | <aliases>").arg(wo));
            RatingMaterial m;
            m.codes = teile[0].split(u' ', Qt::SkipEmptyParts);
            m.name = teile[1].trimmed();
            if (teile.size() == 3)
                for (const QString& a : teile[2].split(u';'))
                    if (!a.trimmed().isEmpty())
                        m.aliase << a.trimmed();
            if (m.codes.isEmpty() || m.name.isEmpty())
                abbruch(QStringLiteral("%1: a material needs a code and a name").arg(wo));
            t.materialien.push_back(m);
            continue;
        }
        if (zeile.startsWith(u'@'))
            abbruch(QStringLiteral("%1: unknown line").arg(wo));
        if (!satzGesehen)
            abbruch(QStringLiteral("%1: @set comes first").arg(wo));
        const QStringList felder = zeile.split(u',');
        if (!kopfGesehen) {
            QStringList erwartet{QStringLiteral("T")};
            for (int s = 0; s < stufenzahl(t.ansi); ++s)
                erwartet << QString::number(nennwert(t.ansi, s));
            if (felder != erwartet)
                abbruch(QStringLiteral("%1: the header is %2").arg(wo, erwartet.join(u',')));
            kopfGesehen = true;
            continue;
        }
        if (felder.size() != 1 + stufenzahl(t.ansi))
            abbruch(QStringLiteral("%1: %2 fields, the header has %3")
                        .arg(wo)
                        .arg(felder.size())
                        .arg(1 + stufenzahl(t.ansi)));
        std::array<int, 11> z{};
        z[0] = zehntel(felder[0], wo);
        for (int s = 0; s < stufenzahl(t.ansi); ++s) {
            const QString& f = felder[s + 1];
            z[size_t(s + 1)] = f.trimmed().isEmpty() ? 0 : zehntel(f, wo);
            if (z[size_t(s + 1)] < 0 || (z[size_t(s + 1)] == 0 && !f.trimmed().isEmpty()))
                abbruch(QStringLiteral("%1: a rating is above 0 (an empty field: not rated)").arg(wo));
        }
        if (!t.zeilen.empty() && z[0] <= t.zeilen.back()[0])
            abbruch(QStringLiteral("%1: the temperatures do not rise").arg(wo));
        t.zeilen.push_back(z);
    }
    if (t.materialien.empty() || t.zeilen.size() < 2)
        abbruch(QStringLiteral("%1: a table needs a material and at least two rows").arg(pfad));
    // A stage rated in some rows only would be interpolated towards 0.
    for (int s = 1; s <= stufenzahl(t.ansi); ++s) {
        const bool erste = t.zeilen.front()[size_t(s)] > 0;
        for (const auto& z : t.zeilen)
            if ((z[size_t(s)] > 0) != erste)
                abbruch(QStringLiteral("%1: stage %2 is rated in some rows only")
                            .arg(pfad)
                            .arg(nennwert(t.ansi, s - 1)));
    }
    return t;
}

void anhaengen16(QByteArray& b, int wert)
{
    const auto w = quint16(qint16(wert));
    b.append(char(w & 0xFF));
    b.append(char(w >> 8));
}

// The program's interpolation of a stage between the rows of a table
// (tenths in, bar out); only for a temperature inside the table.
double rating(const RatingTabelle& t, int stufe, int temperatur)
{
    size_t r = 0;
    while (r + 2 < t.zeilen.size() && t.zeilen[r + 1][0] < temperatur)
        ++r;
    const auto& a = t.zeilen[r];
    const auto& b = t.zeilen[r + 1];
    const double p0 = a[size_t(stufe + 1)];
    const double p1 = b[size_t(stufe + 1)];
    return ((p1 - p0) / double(b[0] - a[0]) * double(temperatur - a[0]) + p0) * 0.1;
}

QString zahlText(double v)
{
    return QString::number(v, 'g', 15);
}

void baueRatings(const QString& ordner, const QString& npnTyp, const QString& drtkeZiel, const QString& csvOrdner)
{
    const QDir dir(ordner);
    std::vector<RatingTabelle> tabellen;
    for (const QString& datei : dir.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name))
        tabellen.push_back(liesRatingDatei(dir.filePath(datei)));
    if (tabellen.empty() || tabellen.size() > 255)
        abbruch(QStringLiteral("%1: between 1 and 255 rating tables").arg(ordner));

    std::set<QString> codes;
    for (const RatingTabelle& t : tabellen)
        for (const RatingMaterial& m : t.materialien)
            for (const QString& c : m.codes)
                if (!codes.insert(c).second)
                    abbruch(QStringLiteral("%1: material code %2 is given twice").arg(t.datei, c));

    // The eight name records, then one record per table.
    std::vector<QByteArray> records;
    for (const bool ansi : {false, true}) {
        QByteArray namen, namenIndex, aliase, aliasIndex;
        std::map<QString, QString> schluessel; // spelling -> where it stands
        int hauptNamen = 0;
        const auto eindeutig = [&](const QString& name, const QString& datei) {
            const auto [it, neu] = schluessel.emplace(namensSchluessel(name), datei);
            if (!neu)
                abbruch(QStringLiteral("%1: the spelling '%2' is also one of %3").arg(datei, name, it->second));
        };
        for (size_t i = 0; i < tabellen.size(); ++i) {
            const RatingTabelle& t = tabellen[i];
            if (t.ansi != ansi)
                continue;
            for (const RatingMaterial& m : t.materialien) {
                eindeutig(m.name, t.datei);
                namen += platform::toCp1252(m.name) + "\r\n";
                namenIndex.append(char(i));
                for (const QString& a : m.aliase) {
                    eindeutig(a, t.datei);
                    aliase += platform::toCp1252(a) + "\r\n";
                    aliasIndex.append(char(hauptNamen));
                }
                if (++hauptNamen > 256)
                    abbruch(QStringLiteral("%1: more than 256 material names in a set").arg(t.datei));
            }
        }
        records.insert(records.end(), {namen, namenIndex, aliase, aliasIndex});
    }
    for (const RatingTabelle& t : tabellen) {
        QByteArray b;
        for (const auto& z : t.zeilen)
            for (int w : z)
                anhaengen16(b, w);
        records.push_back(b);
    }
    platform::DatenTabelle drtke;
    drtke.SetzeFelder({platform::FeldDefinition{QStringLiteral("DATEN"), platform::FeldTyp::Blob, 0}});
    for (const QByteArray& r : records)
        drtke.AppendRecord({Variant(r)});
    platform::DatenDateiSpeichern(drtke, drtkeZiel);

    // Each stage's PN in NPNTyp: DIN the PN row without a class, ANSI the
    // row of the class.
    const Csv npn = liesCsv(npnTyp);
    const int spPn = npn.kopf.indexOf(QStringLiteral("PNVAL"));
    const int spSi = npn.kopf.indexOf(QStringLiteral("PNsi"));
    const int spKlasse = npn.kopf.indexOf(QStringLiteral("CLASS"));
    if (spPn < 0 || spSi < 0 || spKlasse < 0)
        abbruch(QStringLiteral("%1: the header needs PNVAL, PNsi and CLASS").arg(npnTyp));
    const auto pnWert = [&](bool ansi, int stufe) -> std::optional<double> {
        for (const QStringList& z : npn.zeilen) {
            const int klasse = z[spKlasse].toInt();
            if (ansi ? klasse == nennwert(true, stufe) : (klasse == 0 && z[spSi].toDouble() == nennwert(false, stufe)))
                return z[spPn].toDouble();
        }
        return std::nullopt;
    };

    QDir().mkpath(csvOrdner);
    for (const bool ansi : {false, true}) {
        std::vector<std::pair<double, int>> stufen; // PN value, stage
        for (int s = 0; s < stufenzahl(ansi); ++s)
            if (const auto pn = pnWert(ansi, s))
                stufen.emplace_back(*pn, s);
        std::sort(stufen.begin(), stufen.end());
        const auto hatZeilen = [&](const RatingTabelle& t, int s) {
            return t.ansi == ansi && t.zeilen.front()[size_t(s + 1)] > 0;
        };
        // The temperatures of every table that gives rows.
        std::set<int> temperaturen;
        for (const RatingTabelle& t : tabellen)
            for (const auto& [pn, s] : stufen)
                if (hatZeilen(t, s))
                    for (const auto& z : t.zeilen)
                        temperaturen.insert(z[0]);
        QStringList kopf{QStringLiteral("WERKSTOFF"), QStringLiteral("PN")};
        QStringList temperaturZeile{QStringLiteral("TEMPERATUR"), QString()};
        for (const int t : temperaturen) {
            kopf << QStringLiteral("R%1").arg(kopf.size() - 1, 2, 10, QChar(u'0'));
            temperaturZeile << zahlText(t * 0.1);
        }
        QStringList zeilen{QStringLiteral("# Generated by buildrefdata from data/ratings; do not edit."),
                           kopf.join(u','), temperaturZeile.join(u',')};
        for (const auto& [pn, s] : stufen)
            for (const RatingTabelle& t : tabellen) {
                if (!hatZeilen(t, s))
                    continue;
                QStringList werte;
                for (const int temp : temperaturen)
                    werte << (temp < t.zeilen.front()[0] || temp > t.zeilen.back()[0] ? QString()
                                                                                       : zahlText(rating(t, s, temp)));
                for (const RatingMaterial& m : t.materialien)
                    for (const QString& code : m.codes)
                        zeilen << (QStringList{code, zahlText(pn)} + werte).join(u',');
            }
        schreibeDatei(QDir(csvOrdner).filePath(ansi ? QStringLiteral("DRTEANSI.csv") : QStringLiteral("DRTEDIN.csv")),
                      (zeilen.join(u'\n') + u'\n').toUtf8());
    }
}

// A comma text as a string list writes it: an item that holds a blank, a
// comma or a quote (or is empty) in double quotes, quotes doubled.
QString kommaText(const QStringList& items)
{
    QStringList r;
    for (const QString& i : items) {
        if (i.isEmpty() || i.contains(u' ') || i.contains(u',') || i.contains(u'"'))
            r << u'"' + QString(i).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
        else
            r << i;
    }
    return r.join(u',');
}

QByteArray hexBytes(const QString& text, const QString& wo)
{
    QString h = text;
    h.remove(u' ');
    const QByteArray b = QByteArray::fromHex(h.toLatin1());
    if (h.size() % 2 != 0 || b.toHex().toUpper() != h.toUpper().toLatin1())
        abbruch(QStringLiteral("%1: not hex bytes: %2").arg(wo, text));
    return b;
}

struct KatalogMerkmal {
    QString name;
    int position = 0;
    int preisNummer = 0;
    bool strich = false;
    QStringList texte, codes, ids;
};

// One type file into a catalog record (Typ, BezDE, ValDE, ValID, ValPID,
// regeln, Encod, BezM0, technisch, daten2), checked as the catalog reader
// and the price conditions need it.
std::vector<Variant> katalogTyp(const QString& datei)
{
    QString typ;
    std::vector<KatalogMerkmal> merkmale;
    QStringList regeln;
    QByteArray technisch, daten2;
    std::set<QString> alleIds;
    const QStringList zeilen = lies(datei).split(u'\n');
    for (int nr = 0; nr < zeilen.size(); ++nr) {
        const QString zeile = zeilen[nr].trimmed();
        const QString wo = QStringLiteral("%1:%2").arg(datei).arg(nr + 1);
        if (zeile.isEmpty() || zeile.startsWith(u'#'))
            continue;
        const qsizetype blank = zeile.indexOf(u' ');
        const QString wort = blank < 0 ? zeile : zeile.left(blank);
        const QString rest = blank < 0 ? QString() : zeile.mid(blank + 1).trimmed();
        QStringList teile = rest.split(u'|');
        for (QString& t : teile)
            t = t.trimmed();
        if (wort == u"Typ") {
            typ = rest;
        } else if (wort == u"Merkmal") {
            if (teile.size() < 3 || teile.size() > 4 || (teile.size() == 4 && teile[3] != u"Strich"))
                abbruch(wo + QStringLiteral(": Merkmal <name> | <position> | <price number> [| Strich]"));
            KatalogMerkmal m;
            m.name = teile[0];
            m.position = teile[1].toInt();
            m.preisNummer = teile[2].toInt();
            m.strich = teile.size() == 4;
            merkmale.push_back(m);
        } else if (wort == u"Option") {
            if (merkmale.empty() || teile.size() != 3)
                abbruch(wo + QStringLiteral(": Option <code> | <text> | <rule id> after a Merkmal"));
            KatalogMerkmal& m = merkmale.back();
            const QString& code = teile[0];
            static const QRegularExpression kCode(QStringLiteral("^[^AV*\\-\\s]+$"));
            static const QRegularExpression kId(QStringLiteral("^[A-Z][0-9]{3}$"));
            if (!kCode.match(code).hasMatch())
                abbruch(wo + QStringLiteral(": option code '%1' must not hold A, V, - or *").arg(code));
            if (!m.codes.isEmpty() && code.size() != m.codes.first().size())
                abbruch(wo + QStringLiteral(": option code '%1' is not as wide as the feature's first").arg(code));
            if (m.codes.contains(code))
                abbruch(wo + QStringLiteral(": option code '%1' twice").arg(code));
            if (!kId.match(teile[2]).hasMatch() || !alleIds.insert(teile[2]).second)
                abbruch(wo + QStringLiteral(": rule id '%1' must be a letter and three digits, once").arg(teile[2]));
            m.codes << code;
            m.texte << teile[1];
            m.ids << teile[2];
        } else if (wort == u"Regel") {
            regeln << rest;
        } else if (wort == u"Technisch") {
            technisch += hexBytes(rest, wo);
        } else if (wort == u"Daten2") {
            daten2 += hexBytes(rest, wo);
        } else {
            abbruch(wo + QStringLiteral(": unknown line '%1'").arg(wort));
        }
    }
    const int n = int(merkmale.size());
    if (typ.isEmpty() || typ.contains(u'-') || n == 0)
        abbruch(datei + QStringLiteral(": a type (without dash) and features needed"));
    std::set<int> positionen, nummern;
    for (const KatalogMerkmal& m : merkmale) {
        if (m.codes.isEmpty())
            abbruch(datei + QStringLiteral(": feature '%1' has no options").arg(m.name));
        if (m.position < 1 || m.position > n || !positionen.insert(m.position).second)
            abbruch(datei + QStringLiteral(": feature '%1': code position 1 to %2, each once").arg(m.name).arg(n));
        if (m.preisNummer < 1 || m.preisNummer > n || !nummern.insert(m.preisNummer).second)
            abbruch(datei + QStringLiteral(": feature '%1': price number 1 to %2, each once").arg(m.name).arg(n));
    }
    for (const QString& r : regeln) {
        for (const QString& id : r.split(u' ', Qt::SkipEmptyParts)) {
            if (!alleIds.count(id))
                abbruch(datei + QStringLiteral(": rule '%1' names the unknown id %2").arg(r, id));
        }
    }
    if (technisch.size() % 16 != 0)
        abbruch(datei + QStringLiteral(": technical records are 16 bytes each"));
    QStringList bez, valDE, valID, valPID, encod, bezM0;
    for (const KatalogMerkmal& m : merkmale) {
        bez << m.name;
        valDE << kommaText(m.texte);
        valID << kommaText(m.codes);
        valPID << kommaText(m.ids);
        encod << QString::number(m.position) + (m.strich ? QStringLiteral(" ") : QString());
        bezM0 << m.name + QStringLiteral("_M") + QString::number(m.preisNummer);
    }
    const QString crlf = QStringLiteral("\r\n");
    return {typ,
            bez.join(crlf),
            valDE.join(crlf),
            valID.join(crlf),
            valPID.join(crlf),
            regeln.join(crlf),
            encod.join(crlf),
            bezM0.join(crlf),
            technisch,
            daten2};
}

void baueKatalog(const QString& ziel, const QString& ordner)
{
    platform::DatenTabelle t;
    t.SetzeFelder(valves::KatalogFelder());
    const QDir d(ordner);
    const QStringList dateien = d.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    if (dateien.isEmpty())
        abbruch(ordner + QStringLiteral(": no type files"));
    for (const QString& f : dateien)
        t.AppendRecord(katalogTyp(d.filePath(f)));
    schreibeDatei(ziel, platform::TabellenPaket(t));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    try {
        if (a.size() >= 6 && a[1] == QStringLiteral("db")) {
            baueDatenbank(a[2], a[3], a[4], a.mid(5));
            return 0;
        }
        if (a.size() == 4 && a[1] == QStringLiteral("container")) {
            baueContainer(a[2], a[3]);
            return 0;
        }
        if (a.size() == 4 && a[1] == QStringLiteral("memin")) {
            baueMediumIndex(a[2], a[3]);
            return 0;
        }
        if (a.size() == 4 && a[1] == QStringLiteral("catalog")) {
            baueKatalog(a[2], a[3]);
            return 0;
        }
        if (a.size() == 3 && a[1] == QStringLiteral("excel")) {
            platform::BiffLeereVorlageSchreiben(a[2]);
            return 0;
        }
        if (a.size() == 6 && a[1] == QStringLiteral("ratings")) {
            baueRatings(a[2], a[3], a[4], a[5]);
            return 0;
        }
        std::fprintf(stderr, "usage: buildrefdata db <out> <password> <schema.sql> <table folder>...\n"
                             "       buildrefdata container <out> <table.csv>\n"
                             "       buildrefdata memin <out> <index.csv>\n"
                             "       buildrefdata catalog <out> <catalog folder>\n"
                             "       buildrefdata excel <empty workbook out>\n"
                             "       buildrefdata ratings <ratings folder> <NPNTyp.csv> <drtke out>"
                             " <csv out folder>\n");
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "buildrefdata: %s\n", e.what());
        return 1;
    }
}
