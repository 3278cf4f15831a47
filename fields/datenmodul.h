#pragma once
// The data module: the two tables every position needs at hand, loaded
// from data-file containers at start, and the two maintenance conversions
// between databases and container files.
//
//  KLData   measured valve characteristics, "db/db4/spezk" (read-only);
//           fields TYP, KVs, KL, ST, Hub, Kv0, Kv5, Kv10 ... Kv120
//  RohrDat  pipe dimensions, "db/db4/dnspe"; fields DN, ANSI, schedule, PN,
//           Class, Di_SI, s_SI, Di_ANSI, s_ANSI
// Paths are under the program folder; the program's own files are found
// without regard to the case of their names. A filter set on a table by
// one user stays until the next user sets its own.

#include "platform/datentabelle.h"

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace fields {

class DatenModulFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TDatenModul {
public:
    explicit TDatenModul(QString programmordner);

    // The creation handler: umkopieren1, umkopieren2, then KLData from
    // "spezk" and RohrDat from "dnspe". Each step runs whatever happened
    // in the steps before it, so a missing "spezk" does not leave RohrDat
    // empty. What the conversions skipped is shown in one information box.
    // Afterwards, when any step failed, DatenModulFehler names every
    // failure; the module is usable all the same.
    void DataModuleCreate();

    // Every table of every database "db/db4/mdb/*.mdb" becomes a container
    // file named like the table in that folder. Returns what was skipped
    // (a database that does not open, a table whose name is no plain file
    // name, a table that cannot be read or written), one line each.
    QStringList umkopieren1();

    // Only when "db/db4/dat.mdb" exists: every plain file of "db/db4"
    // (dat.mdb excepted) is loaded as a container and written into dat.mdb
    // as a table named like the file (dropped and created again, every
    // table and column name quoted as a name, never pasted into the SQL).
    // Returns what was skipped: files that are no container, names that
    // cannot be table or column names, values a column did not take, rows
    // that could not be stored.
    QStringList umkopieren2();

    const QString& Programmordner() const { return programmordner_; }
    // The path of a program file below the program folder ("db/db4/spezk"),
    // each part matched without regard to case when it is not there as
    // written; the path as written when nothing matches.
    QString ProgrammDatei(const QString& relativ) const;

    platform::DatenTabelle KLData;
    platform::DatenTabelle RohrDat;
    QStringList Umkopierbericht;

private:
    QString programmordner_;
};

// The data module of the run; null until DatenModulErzeugen.
extern TDatenModul* DatenModul;

// Creates the data module of the run and runs its creation handler. The
// handler's exception passes on (for the application's standard report);
// the module exists all the same.
TDatenModul& DatenModulErzeugen(const QString& programmordner);
void DatenModulFreigeben();

} // namespace fields
