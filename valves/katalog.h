#pragma once
// The maker's article-code catalog: one configured component (valve,
// actuator, accessory) as a `Tifs` — its type, features, options and rules
// and the current selection — filled from the catalog, written and read as
// an article code and priced from the price table.
//
// The catalog is a table packet (platform/datendatei.h) with one record per
// type; its companions "<catalog>.ars" (variant numbers to article codes)
// and "<catalog>.prix" (prices by conditions) are data-file containers that
// a background thread loads (VariantenLader). The catalog itself is loaded
// on the user-interface thread.
//
// Everything here runs on the user-interface thread, except the loader's
// own body.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class DatenTabelle;
} // namespace platform

namespace valves {

class VariantenLader;

// Prices the price search gives for a type the price table does not hold
// (or a price table that could not be loaded). Callers show them as "no
// price", never as an amount.
inline constexpr double kKeinPreis = 999999;
inline constexpr double kKeinOffenerPreis = -1000000;

// A compatibility entry of a component; the catalog reader never fills
// them, the component columns count them.
struct TOLMAKompatibel {
    int Art = 0;
    QString Text;
    int Wert = 0;
};

class Tifs {
public:
    Tifs() = default;
    // An entry loaded from an article code (or a variant number).
    static std::unique_ptr<Tifs> CreateAusArtikelCode(const QString& code);

    // Loads the type of the code and selects the options it names. A code
    // of the type already loaded changes nothing.
    void LadeTyp(const QString& code);
    // The article code of the current selection: type, "-", the option
    // codes in code order, "*" as wide as a feature's codes where nothing
    // is selected.
    QString ArtikelCode() const;
    // Selects the options the code names (warnings for a short code and
    // for an unknown numeric option).
    void ArtikelCodeZerlegen(const QString& code);
    // The price of the selection and of the conditions that depend on
    // unselected features.
    void Preis(double& preis, double& offenerPreis) const;
    // The price-table scan over one code per price number ("*": none).
    // A type without prices gives kKeinPreis / kKeinOffenerPreis; a
    // malformed condition makes the open price -(sum + 1).
    void PreisSuchen(const QStringList& codes, double& preis, double& offenerPreis) const;

    int MerkmalAnzahl() const { return int(Merkmale.size()); }
    // The selected option's code of a feature, empty with none.
    QString AusgewaehlterCode(int merkmal) const;

    QString Typ;
    QStringList Merkmale;                // feature names
    std::vector<QStringList> Texte;      // per feature: options' display texts
    std::vector<QStringList> Codes;      // per feature: options' codes
    std::vector<QStringList> RegelIds;   // per feature: options' rule identifiers
    QStringList Regeln;                  // rule lines
    std::vector<int> Auswahl;            // per feature: option, -1 none
    std::vector<int> Strich;             // per feature: 1 = a dash precedes its code
    std::vector<int> CodeReihenfolge;    // per code position: feature, -1 unset
    std::vector<int> PreisMerkmal;       // per price number 0..n: feature
    QByteArray Technisch;                // 16-byte technical records
    std::vector<std::vector<std::uint64_t>> Treffer; // per record: match entries
    std::vector<TOLMAKompatibel> Kompatibel;

private:
    void leeren();
};

// One price condition over the codes of the price numbers ("*": none):
// clauses joined by "A", alternatives by "V", an alternative a price number,
// "_" and a run of codes. `offen`: a clause was satisfied by an unselected
// feature; `fehlerhaft`: the text broke the syntax (or named a price number
// the codes do not have), and the condition does not hold.
struct BedingungErgebnis {
    bool gilt = false;
    bool offen = false;
    bool fehlerhaft = false;
};
BedingungErgebnis PreisBedingung(const QString& bedingung, const QStringList& codes);

// Makes sure the catalog is loaded: the program folder's "db/ac/catalog",
// or the file the setting Eigenschaften/Katalog names (asking when the
// standard one is newer); starts the loader of the companion tables. True
// when the catalog is open.
bool OpenCatalog();

// The catalog of the run (open or not), its path and its companion tables.
// Katalogtabelle is for this thread only; Variantentabelle and
// Preistabelle wait until their table has been loaded (or failed, which
// leaves it empty); without a loader they are empty.
platform::DatenTabelle& Katalogtabelle();
QString KatalogPfad();
platform::DatenTabelle& Variantentabelle();
platform::DatenTabelle& Preistabelle();

// Ends the run's catalog: stops and joins the loader, closes the tables,
// clears the path. The program calls it when it ends; tests between cases.
void KatalogSchliessen();

// Makes the table the run's open catalog (after KatalogSchliessen), with no
// loader, so no variants and no prices: tests, tools and the fuzz targets.
void KatalogUebernehmen(platform::DatenTabelle katalog, const QString& pfad);

// The folder OpenCatalog looks in for "db/ac/catalog": the data module's
// program folder, else the executable's; a non-empty text set here wins
// (tests, tools).
void SetzeKatalogProgrammordner(const QString& ordner);

// Where the loader's status texts go (the main window's status bar): a
// failed table names its file, the end says the tables are ready. Called
// on the user-interface thread (queued); empty: not shown.
void SetzeKatalogStatus(std::function<void(const QString&)> status);

// The loader of the two companion tables: one thread, started at once,
// lower priority (nice +10), named "VariantenLaden". Each table has its own
// completion, so a variant look-up waits only for the variant table, a
// price search only for the price table. A table that fails to load stays
// empty and its completion is still signalled. The destructor sets the
// stop flag and joins.
class VariantenLader {
public:
    // `verzoegerung` runs in the thread before each table, with the stop
    // flag (tests: a slow disk, a quit while loading).
    using Verzoegerung = std::function<void(int tabelle, const std::atomic<bool>& stop)>;
    explicit VariantenLader(const QString& katalogPfad, Verzoegerung verzoegerung = {});
    ~VariantenLader();
    VariantenLader(const VariantenLader&) = delete;
    VariantenLader& operator=(const VariantenLader&) = delete;

    // Wait for the table concerned, then give it (read-only afterwards;
    // only the user-interface thread moves their cursors).
    platform::DatenTabelle& Varianten();
    platform::DatenTabelle& Preise();
    bool VariantenGeladen() const;
    bool PreiseGeladen() const;

private:
    struct Zustand;
    std::unique_ptr<Zustand> z_;
};

} // namespace valves
