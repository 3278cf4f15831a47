#pragma once
// Access to the reference database db1.mdb (in the "spr" folder under the
// program folder): the one database engine of the run, the open reference
// database, the readers that turn a table or an SQL text into string lists
// or values, the report of database errors (one message box per error of
// the engine), and the two questions about pipes that the pipe table of the
// data module answers.
//
// Every reader opens its recordset as a dynaset, reads it from the first
// record, and closes it also when reading fails. A database error is shown
// with DAOFehlerMelden and the reader returns normally, its outputs keeping
// what was written before the failure. Without an open reference database
// (every opening attempt failed) the readers return at once, outputs
// untouched, without a message.
//
// Values become text as the program's variants do: numbers in the general
// format with up to 15 significant digits and the current decimal sign,
// Booleans as "True"/"False", an empty value as the empty text; a Null
// cannot be turned into text (VariantText raises), and each reader says what
// it does with one.

#include "platform/daovariant.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace platform {
class DAOLocalEngine;
class DAODatabase;
class DAORecordset;
} // namespace platform

namespace fields {

// --- unit state ------------------------------------------------------------

// The engine of the run (ZugriffDAOStart), the open reference database
// (DatenbankOeffnen; null until then and when every attempt failed), and
// the temporary copy made by the third opening attempt (empty when none).
extern std::unique_ptr<platform::DAOLocalEngine> DAOEngine;
extern std::unique_ptr<platform::DAODatabase> Referenzdatenbank;
extern QString TempDatenbankDatei;

// Program start: creates the engine (raises EDAOError
// "DAO.CreateEngineFactory failed" when none can be created).
void ZugriffDAOStart();
// Program end: closes and frees the database and the engine and deletes
// the temporary copy.
void ZugriffDAOEnde();

// --- texts -------------------------------------------------------------------

// Texts of the language's text table (SprachTexte) and message table
// (MeldungsTexte) and the current language code, as this layer and the
// code lists show them. The language loader installs its tables here;
// until then English stand-ins are used for the entries this layer cites
// (text 856, 918; messages 129-134, 536-541) and "en" as the language.
using TextQuelle = std::function<QString(int)>;
void SetzeDbTextQuellen(TextQuelle sprachTexte, TextQuelle meldungsTexte, std::function<QString()> sprachcode);
QString DbSprachText(int nummer);
QString DbMeldungsText(int nummer);
QString DbSprachcode();
// Entries von..bis of a text table joined into one text, as a message or
// caption made of several entries is shown; nothing when von > bis or the
// table is not installed.
QString Eintraege(const TextQuelle& quelle, int von, int bis);
// Message entries von..bis joined (DbMeldungsText).
QString Meldungen(int von, int bis);

// --- opening and errors -----------------------------------------------------

// The database password: setting "technische Variablen"/"Datenbankpasswort",
// by default the value the shipped database needs.
inline constexpr const char* kPasswortAbschnitt = "technische Variablen";
inline constexpr const char* kPasswortSchluessel = "Datenbankpasswort";
QString DatenbankPasswort();

// Opens the reference database: read-write, else read-only, else a copy in
// a new temporary file of its own (deleted at program end) opened
// read-write. Failures of the first two attempts are not shown; a failing
// copy shows "Database missing - " and the database path; an engine error
// of the third attempt is shown with DAOFehlerMelden.
void DatenbankOeffnen(const QString& pfad);

// Shows the engine's current errors: for each error one box with the
// error icon and one OK button, its text the heading (text 918 + ": " +
// text 856) and one line "> " + description for this and every earlier
// error of the collection. True when a box was closed with its window
// close command: the user asks to stop what showed it (an import or export
// of project tables ends its run; other callers go on).
bool DAOFehlerMelden();

// Opens SQL as a dynaset on the reference database; the caller closes and
// frees it. A database failure raises EDAOError and is not reported here.
std::unique_ptr<platform::DAORecordset> RecordsetOeffnen(const QString& sql);

// The frame of every reader here and of the table loaders: opens SQL as a
// dynaset on the reference database, calls `geoeffnet` (when given) once it
// is open, then `proDatensatz` for each record from the first until it
// returns false, and closes the recordset also when reading fails. A
// database error is shown with DAOFehlerMelden and ends the reading; any
// other exception passes on after the recordset is closed. Without a
// reference database nothing is called.
void DatensaetzeLesen(const QString& sql, const std::function<bool(platform::DAORecordset&)>& proDatensatz,
                      const std::function<void()>& geoeffnet = {});

// --- what was read, kept ----------------------------------------------------------

// A number that changes whenever a read of the reference database could
// give something else than before: another database (or none) in
// Referenzdatenbank, or its file written since (by this run or another
// program: the file's size, times and header). 0 says that nothing read may
// be kept: a database that DatenbankOeffnen did not open, or one whose
// changes do not show in its file (a write-ahead log). Kept results key on
// it; every call looks at the file, unless a ReferenzLesung is open.
std::uint64_t Referenzstand();

// While one lives, the reference database counts as unchanged once
// Referenzstand has looked at it: a sizing run reads the same tables many
// times, and nothing writes them meanwhile. They nest.
class ReferenzLesung {
public:
    ReferenzLesung();
    ~ReferenzLesung();
    ReferenzLesung(const ReferenzLesung&) = delete;
    ReferenzLesung& operator=(const ReferenzLesung&) = delete;
};

// Runs `lesen` and says whether what it read may be kept for `stand`: it
// showed no message (what showed one is read again, and shows it again)
// and the database is still at that stand.
bool OhneMeldungGelesen(std::uint64_t stand, const std::function<void()>& lesen);

// What a look-up read from the reference tables, kept per key while
// Referenzstand stays (at most `Hoechstens` keys; past that, all are read
// again). The key holds everything the read depends on besides the
// database (the decimal sign, where the texts are read as numbers).
template <class Schluessel, class Wert, std::size_t Hoechstens = 64>
class ReferenzMerker {
public:
    template <class Lesen>
    Wert Holen(const Schluessel& schluessel, Lesen&& lesen)
    {
        const std::uint64_t jetzt = Referenzstand();
        if (jetzt == 0)
            return lesen();
        if (jetzt != stand_ || gemerkt_.size() >= Hoechstens) {
            gemerkt_.clear();
            stand_ = jetzt;
        }
        for (const auto& [k, w] : gemerkt_)
            if (k == schluessel)
                return w;
        Wert w;
        if (OhneMeldungGelesen(stand_, [&] { w = lesen(); }))
            gemerkt_.emplace_back(schluessel, w);
        return w;
    }

private:
    std::uint64_t stand_ = 0;
    std::vector<std::pair<Schluessel, Wert>> gemerkt_;
};

// --- readers -----------------------------------------------------------------

// A Null or another value that is no text (VariantText).
class VariantFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
QString VariantText(const platform::Variant& wert);
// Field `feldindex` of the current record as text (VariantText); false,
// and `text` as passed, when the value cannot be read or is a Null.
bool FeldTextLesen(platform::DAORecordset& rs, int feldindex, QString& text);

// SQL text helpers: a text as an SQL string literal ('text', each single
// quote doubled), the first "," of a number text turned into ".", and the
// digits of a text.
QString SqlText(const QString& text);
QString DezimalPunkt(const QString& text);
QString NurZiffern(const QString& text);

// Appends the text of every field of the first record from firstField
// (counted from 0) on; a value that cannot be read or is Null is appended
// as the empty text; no record: list unchanged.
void ErstenDatensatzLesen(const QString& sql, QStringList& liste, int ersterFeldindex);

// "SELECT * FROM " + table; the lists are cleared (in order) once the table
// is open, then each record appends the text of each named column to its
// list. A Null gives the empty text. A record whose value cannot be read
// adds nothing to any list, so the lists always stay the same length.
// A table read whole without an error is kept (per Referenzstand and
// decimal sign) and given again without asking the database.
void ZweiSpaltenLaden(const QString& tabelle, const QString& spalteA, const QString& spalteB, QStringList& listeA,
                      QStringList& listeB);
void DreiSpaltenLaden(const QString& tabelle, const QString& spalteA, const QString& spalteB, const QString& spalteC,
                      QStringList& listeA, QStringList& listeB, QStringList& listeC);
void VierSpaltenLaden(const QString& tabelle, const QString& spalteA, const QString& spalteB, const QString& spalteC,
                      const QString& spalteD, QStringList& listeA, QStringList& listeB, QStringList& listeC,
                      QStringList& listeD);
// ZweiSpaltenLaden with the second column "TEXT".
void SpalteMitTextLaden(const QString& tabelle, const QString& codeSpalte, QStringList& codes, QStringList& texte);
// The TEXT values of the table ordered by the numeric value of the code
// column (equal codes keep their table order).
void ListeSortiertLaden(const QString& tabelle, const QString& codeSpalte, QStringList& liste);

// Appends field fieldIndex of every record; a value that cannot be read or
// is Null is appended as "??". The list is not cleared. A query read whole
// without an error is kept like a table (ZweiSpaltenLaden).
void SpalteLaden(const QString& sql, QStringList& liste, int feldindex);

// Value := field fieldIndex of the first record; Empty when there is no
// record, the value cannot be read or is Null; a failing query leaves Value
// as passed (and shows the errors).
void HoleEinzelwert(const QString& sql, int feldindex, platform::Variant& wert);

// Empties every value first, then value i := field i of the first record;
// a value that cannot be read stays Empty, a Null stays Null.
void HoleWerte(const QString& sql, const std::vector<platform::Variant*>& werte);

// --- pipe table --------------------------------------------------------------

// Appends to the list the pipe schedules of the pipe table for a nominal
// size (DN as a number with "."; empty or "0" means 50), falling back to
// the ANSI size when the DN has none and the size text carries an inch
// mark; the list is sorted without regard to case; then the ten PN ratings
// "PN 10" ... "PN 400" go in front (ratingUnit 0) or at the end. Any
// failure (no data module, a DN that is no number) ends quietly.
void SchedulesLaden(QStringList& liste, const QString& dn, const QString& ansiGroesse, int ratingEinheit);

// Inner diameter and wall thickness in mm of the first pipe-table row for
// the size and rating ("Class 300", "PN 40", "Schedule 40S", "XS", or
// empty: the rating of the active position window). True when both were
// found; otherwise both stay as passed.
bool RohrMasseHolen(double& di, double& s, const QString& rating, const QString& dn, const QString& ansiGroesse);

// The rating that RohrMasseHolen takes for an empty one: "CLASS n" or
// "PN n" of the active position window, none without one. Installed by the
// main window; none is installed by default.
using AktivesRatingQuelle = std::function<std::optional<QString>()>;
void SetzeAktivesRatingQuelle(AktivesRatingQuelle quelle);

} // namespace fields
