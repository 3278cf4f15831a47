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
//     400 + i, 0 where the CSV (columns Nummer, Ident) names none.
//
// CSV: comma-separated, fields in double quotes may hold commas and quotes
// ("" is one quote), lines starting with "#" are comments, the first other
// line names the columns, an empty field is a Null. Text is UTF-8.
//
// Both go through the program's own engine and container writer, so the
// files are exactly what the program reads. Outputs are written under a
// temporary name and renamed when complete.

#include "platform/datendatei.h"
#include "platform/datentabelle.h"
#include "platform/dao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <memory>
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

void baueDatenbank(const QString& ziel, const QString& passwort, const QString& schema, const QString& ordner)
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
        db->Close();
    }
    QFile::remove(ziel);
    if (!QFile::rename(temp, ziel))
        abbruch(QStringLiteral("%1 could not be renamed to %2").arg(temp, ziel));
}

fields::FeldTyp feldTyp(const QString& name, const QString& wo)
{
    using fields::FeldTyp;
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
    std::vector<fields::FeldDefinition> felder;
    for (const QString& k : csv.kopf) {
        const QStringList teile = k.split(u':');
        if (teile.size() < 2)
            abbruch(QStringLiteral("%1: header field '%2' needs name:type").arg(quelle, k));
        fields::FeldDefinition f;
        f.Name = teile[0].trimmed();
        f.Typ = feldTyp(teile[1], quelle);
        f.Groesse = teile.value(2).toInt();
        if (f.Typ == fields::FeldTyp::String && f.Groesse <= 0)
            abbruch(QStringLiteral("%1: string field '%2' needs a size").arg(quelle, f.Name));
        felder.push_back(f);
    }
    fields::DatenTabelle t;
    t.SetzeFelder(felder);
    for (size_t z = 0; z < csv.zeilen.size(); ++z) {
        std::vector<Variant> werte;
        for (int s = 0; s < csv.kopf.size(); ++s) {
            const QString& w = csv.zeilen[z][s];
            if (felder[size_t(s)].Typ == fields::FeldTyp::String && w.size() > felder[size_t(s)].Groesse)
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
    fields::DatenDateiSpeichern(t, ziel);
}

// Medium numbers 400 to 1393 have a word in the index file.
constexpr int kMeminErste = 400;
constexpr int kMeminWorte = 994;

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
    const QString temp = ziel + QStringLiteral(".tmp");
    QFile f(temp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(daten) != daten.size() || !f.flush())
        abbruch(QStringLiteral("%1: %2").arg(temp, f.errorString()));
    f.close();
    QFile::remove(ziel);
    if (!QFile::rename(temp, ziel))
        abbruch(QStringLiteral("%1 could not be renamed to %2").arg(temp, ziel));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    try {
        if (a.size() == 6 && a[1] == QStringLiteral("db")) {
            baueDatenbank(a[2], a[3], a[4], a[5]);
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
        std::fprintf(stderr, "usage: buildrefdata db <out> <password> <schema.sql> <table folder>\n"
                             "       buildrefdata container <out> <table.csv>\n"
                             "       buildrefdata memin <out> <index.csv>\n");
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "buildrefdata: %s\n", e.what());
        return 1;
    }
}
