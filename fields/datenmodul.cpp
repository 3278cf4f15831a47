/*
 * Converts the program's data between Jet databases and data files at start-up, then loads two
 * fixed data files. DatenModulErzeugen replaces the global DatenModul and runs DataModuleCreate,
 * which first writes every table of each database in db/db4/mdb to a data file named after the
 * table, then writes every other file in the folder of db/db4/dat.mdb into that database as a
 * table of the same name, and finally loads KLData and RohrDat. Skipped items go into
 * Umkopierbericht and are shown as one message; the remaining failures are collected and thrown
 * together after every step has run.
 */
#include "fields/datenmodul.h"

#include "platform/dateisuche.h"

#include "platform/datendatei.h"
#include "fields/referenzdb.h"
#include "platform/dao.h"
#include "platform/daosql.h"
#include "platform/dialogs.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

using platform::DAOEmptyParam;
using platform::EDAOError;
using platform::Variant;

namespace fields {

// Owned through DatenModulErzeugen and DatenModulFreigeben; if DataModuleCreate throws, it still
// points at the new module.
TDatenModul* DatenModul = nullptr;

namespace {

platform::FeldTyp feldTypVon(int daoTyp, int groesse, int& feldGroesse)
{
    // Only text fields carry a size; every other type reports 0. Types not listed, such as memo
    // fields, become Memo.
    feldGroesse = 0;
    switch (daoTyp) {
    case platform::dbBoolean: return platform::FeldTyp::Boolean;
    case platform::dbByte:
    case platform::dbInteger: return platform::FeldTyp::SmallInt;
    case platform::dbLong: return platform::FeldTyp::Integer;
    case platform::dbCurrency: return platform::FeldTyp::Currency;
    case platform::dbSingle:
    case platform::dbDouble: return platform::FeldTyp::Float;
    case platform::dbDate: return platform::FeldTyp::DateTime;
    case platform::dbText: feldGroesse = groesse; return platform::FeldTyp::String;
    case platform::dbBinary:
    case platform::dbLongBinary: return platform::FeldTyp::Blob;
    default: return platform::FeldTyp::Memo;
    }
}

// A table name that can be used as a file name next to the databases:
// no folder parts, no dots only, no control characters, and not the name
// of a database, which the container file would replace (or which the next
// run would take for one).
bool schlichterDateiname(const QString& name)
{
    // Example: "Kunden" passes, while "a/b", "..", "x.MDB" and a name holding a tab are rejected.
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..") ||
        name.endsWith(QStringLiteral(".mdb"), Qt::CaseInsensitive))
        return false;
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20)
            return false;
    }
    return true;
}

QString fehlerText(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

} // namespace

TDatenModul::TDatenModul(QString programmordner) : programmordner_(std::move(programmordner))
{
    KLData.ReadOnly = true;
}

QString TDatenModul::ProgrammDatei(const QString& relativ) const
{
    QString pfad = programmordner_;
    // Each part is looked up without regard to case in the folder found so far; a part that is not
    // found is appended as written, and the parts after it are then appended as written too.
    // Example: with a folder "DB" present, "db/db4" starts with ".../DB".
    const QStringList teile = QString(relativ).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
    for (const QString& teil : teile) {
        const QString gefunden = platform::findEntryNoCase(pfad, teil, QDir::AllEntries);
        pfad = gefunden.isEmpty() ? pfad + u'/' + teil : gefunden;
    }
    return pfad;
}

QStringList TDatenModul::umkopieren1()
{
    QStringList bericht;
    const QString ordner = ProgrammDatei(QStringLiteral("db/db4/mdb"));
    if (!QFileInfo(ordner).isDir())
        return bericht;
    QDir dir(ordner);
    dir.setNameFilters({QStringLiteral("*.mdb")});
    dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    const QStringList datenbanken = dir.entryList();
    if (datenbanken.isEmpty())
        return bericht;
    ZugriffDAOStart();
    for (const QString& datei : datenbanken) {
        std::unique_ptr<platform::DAODatabase> db;
        try {
            // DAO's parameters here are exclusive = false and read-only = true: the source
            // databases are only read.
            db = DAOEngine->OpenDatabase(dir.filePath(datei), Variant(false), Variant(true),
                                         Variant(QStringLiteral(";pwd=") + DatenbankPasswort()));
        } catch (const EDAOError& e) {
            // A database that does not open is reported and the rest are still converted.
            bericht << QStringLiteral("%1: not opened (%2)").arg(datei, fehlerText(e));
            continue;
        }
        QStringList tabellen;
        try {
            platform::DAOTableDefs& defs = db->GetTableDefs();
            const int n = defs.GetCount();
            for (int i = 0; i < n; ++i)
                tabellen << defs.GetItem(Variant(i))->GetName();
        } catch (const EDAOError& e) {
            bericht << QStringLiteral("%1: tables not listed (%2)").arg(datei, fehlerText(e));
        }
        for (const QString& tabelle : tabellen) {
            const QString name = platform::JetQuotedName(tabelle);
            // JetQuotedName returns empty for a name it cannot quote; both checks must pass
            // because the table name also becomes the output file name.
            if (!schlichterDateiname(tabelle) || name.isEmpty()) {
                bericht << QStringLiteral("%1: table '%2' skipped, its name is no plain file name").arg(datei, tabelle);
                continue;
            }
            try {
                auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM ") + name, platform::dbOpenSnapshot,
                                            DAOEmptyParam);
                platform::DAOFields& felder = rs->GetFields();
                const int nFelder = felder.GetCount();
                std::vector<platform::FeldDefinition> defs;
                for (int i = 0; i < nFelder; ++i) {
                    auto f = felder.GetItem(Variant(i));
                    platform::FeldDefinition d;
                    d.Name = f->GetName();
                    // The declared size is kept only for text fields (see feldTypVon).
                    d.Typ = feldTypVon(f->GetType(), f->GetSize(), d.Groesse);
                    defs.push_back(d);
                }
                platform::DatenTabelle t;
                t.SetzeFelder(defs);
                // One row buffer is reused for every record, sized to the field count of this
                // table.
                std::vector<Variant> zeile(static_cast<size_t>(nFelder));
                while (!rs->GetEOF()) {
                    for (int i = 0; i < nFelder; ++i)
                        zeile[size_t(i)] = rs->GetCollect(Variant(i));
                    t.AppendRecord(zeile);
                    rs->MoveNext();
                }
                rs->Close();
                t.LogChanges = false;
                // The data file lands in the same folder as the databases, named after the table
                // without an extension.
                platform::DatenDateiSpeichern(t, dir.filePath(tabelle));
            } catch (const std::exception& e) {
                bericht << QStringLiteral("%1: table '%2' not converted (%3)").arg(datei, tabelle, fehlerText(e));
            }
        }
        try {
            db->Close();
        } catch (const EDAOError&) {
        }
    }
    return bericht;
}

QStringList TDatenModul::umkopieren2()
{
    QStringList bericht;
    const QString ziel = ProgrammDatei(QStringLiteral("db/db4/dat.mdb"));
    if (!QFileInfo(ziel).isFile())
        return bericht;
    QDir dir(QFileInfo(ziel).absolutePath());
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    QStringList dateien = dir.entryList();
    // The target database itself is not read as a data file; every other file is tried, and those
    // that do not load are reported and skipped.
    dateien.removeIf([&](const QString& d) { return d.compare(QFileInfo(ziel).fileName(), Qt::CaseInsensitive) == 0; });

    ZugriffDAOStart();
    std::unique_ptr<platform::DAODatabase> db;
    try {
        // Opened for writing (read-only = false), since tables are dropped and recreated.
        db = DAOEngine->OpenDatabase(ziel, Variant(false), Variant(false),
                                     Variant(QStringLiteral(";pwd=") + DatenbankPasswort()));
    } catch (const EDAOError& e) {
        bericht << QStringLiteral("%1: not opened (%2)").arg(QFileInfo(ziel).fileName(), fehlerText(e));
        return bericht;
    }
    for (const QString& datei : dateien) {
        platform::DatenTabelle t;
        try {
            platform::DatenDateiLaden(t, dir.filePath(datei));
        } catch (const std::exception& e) {
            bericht << QStringLiteral("%1: skipped, no data file (%2)").arg(datei, fehlerText(e));
            continue;
        }
        const QString tabelle = platform::JetQuotedName(datei);
        if (tabelle.isEmpty()) {
            bericht << QStringLiteral("%1: skipped, the name cannot be a table name").arg(datei);
            continue;
        }
        QString spalten;
        bool namenGut = true;
        for (const platform::FeldDefinition& f : t.FieldDefs()) {
            const QString spalte = platform::JetQuotedName(f.Name);
            if (spalte.isEmpty()) {
                bericht << QStringLiteral("%1: skipped, the field name '%2' cannot be a column name").arg(datei, f.Name);
                namenGut = false;
                break;
            }
            // Example: fields A and B give " [A] t1, [B] t2," (with their quoted names and Jet
            // types); the chop below removes the trailing comma.
            spalten += u' ' + spalte + u' ' + JetFeldTyp(f) + u',';
        }
        if (!namenGut)
            continue;
        if (spalten.isEmpty()) {
            bericht << QStringLiteral("%1: skipped, the table has no fields").arg(datei);
            continue;
        }
        spalten.chop(1);
        try {
            // An existing table is dropped so that the file's fields and rows replace it
            // completely.
            db->Execute(QStringLiteral("DROP TABLE ") + tabelle, DAOEmptyParam);
        } catch (const EDAOError&) {
            // there was no such table yet
        }
        std::unique_ptr<platform::DAORecordset> rs;
        bool transaktion = false;
        try {
            db->Execute(QStringLiteral("CREATE TABLE ") + tabelle + QStringLiteral(" (") + spalten + u')',
                        DAOEmptyParam);
            rs = db->OpenRecordset(tabelle, platform::dbOpenDynaset, DAOEmptyParam);
            // all rows of a table go to the database in one batch
            db->Execute(QStringLiteral("BEGIN TRANSACTION"), DAOEmptyParam);
            // Set only after BEGIN succeeded, so COMMIT below is sent only for an open
            // transaction.
            transaktion = true;
            const auto& felder = t.FieldDefs();
            for (int r = 0; r < t.ZeilenAnzahl(); ++r) {
                rs->AddNew();
                for (size_t i = 0; i < felder.size(); ++i) {
                    try {
                        // A value that cannot be stored is reported per field, and the row is
                        // still added with the other fields.
                        rs->SetCollect(Variant(felder[i].Name), t.Zeile(r)[i]);
                    } catch (const EDAOError& e) {
                        bericht << QStringLiteral("%1: row %2, field '%3' not stored (%4)")
                                       .arg(datei)
                                       .arg(r + 1)
                                       .arg(felder[i].Name, fehlerText(e));
                    }
                }
                rs->Update();
            }
        } catch (const EDAOError& e) {
            // After an error in the middle, the rows added so far are still committed below.
            bericht << QStringLiteral("%1: not completely converted (%2)").arg(datei, fehlerText(e));
        }
        if (transaktion) {
            try {
                db->Execute(QStringLiteral("COMMIT"), DAOEmptyParam);
            } catch (const EDAOError& e) {
                bericht << QStringLiteral("%1: rows not stored (%2)").arg(datei, fehlerText(e));
            }
        }
        if (rs) {
            try {
                rs->Close();
            } catch (const EDAOError&) {
            }
        }
    }
    try {
        db->Close();
    } catch (const EDAOError&) {
    }
    return bericht;
}

void TDatenModul::DataModuleCreate()
{
    QStringList fehler;
    // Cleared first, so the report holds only this run's conversions.
    Umkopierbericht.clear();
    // Each step sits in its own try, so a failure in one does not prevent the others from running;
    // the errors are raised together at the end.
    try {
        Umkopierbericht += umkopieren1();
    } catch (const std::exception& e) {
        fehler << fehlerText(e);
    }
    try {
        Umkopierbericht += umkopieren2();
    } catch (const std::exception& e) {
        fehler << fehlerText(e);
    }
    try {
        platform::DatenDateiLaden(KLData, ProgrammDatei(QStringLiteral("db/db4/spezk")));
    } catch (const std::exception& e) {
        fehler << fehlerText(e);
    }
    try {
        platform::DatenDateiLaden(RohrDat, ProgrammDatei(QStringLiteral("db/db4/dnspe")));
    } catch (const std::exception& e) {
        fehler << fehlerText(e);
    }
    // The conversion report is only informational and does not stop start-up; the collected errors
    // do.
    if (!Umkopierbericht.isEmpty())
        platform::messageDlg(QStringLiteral("Converting the data files skipped:\n") + Umkopierbericht.join(u'\n'),
                             platform::MsgKind::Information, platform::mbOK);
    if (!fehler.isEmpty())
        throw DatenModulFehler(fehler.join(u'\n').toStdString());
}

TDatenModul& DatenModulErzeugen(const QString& programmordner)
{
    // Any previous module is freed first, so at most one exists at a time.
    DatenModulFreigeben();
    DatenModul = new TDatenModul(programmordner);
    DatenModul->DataModuleCreate();
    return *DatenModul;
}

void DatenModulFreigeben()
{
    // Deleting nullptr is a no-op, so this can be called again or before any module exists.
    delete DatenModul;
    DatenModul = nullptr;
}

} // namespace fields
