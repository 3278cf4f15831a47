// tarvik-mdbread: reads Access (Jet) files for the project import.
//
//   tarvik-mdbread FILE          the user tables, one name per line
//   tarvik-mdbread FILE TABLE    the table: its column names, then its rows
//
// Output in the form of platform/mdbformat.h on standard output; exit code 0
// on success, otherwise a message on standard error and a non-zero code.
// The reader runs as a process of its own, so that a damaged file that
// makes the library fault or loop costs the program nothing but a message
// (platform/mdblesen.h holds the caller's side).
#include "platform/mdbformat.h"

#include <mdbtools.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fmt = platform::mdbformat;

// Values up to this size are read whole (a memo may hold 64 KiB of text,
// twice that once it is turned into UTF-8).
constexpr std::size_t kBindGroesse = 3 * 65536;

enum Ausgang { kOk = 0, kFehler = 1, kAufruf = 2, kKeineTabelle = 3 };

std::string GueltigesUtf8(const char* text, std::size_t laenge)
{
    gchar* gut = g_utf8_make_valid(text, gssize(laenge));
    std::string aus(gut);
    g_free(gut);
    return aus;
}

bool Schreibe(std::string_view s)
{
    return std::fwrite(s.data(), 1, s.size(), stdout) == s.size();
}

bool IstSystemname(const char* name)
{
    return g_ascii_strncasecmp(name, "MSys", 4) == 0;
}

bool GleicherName(const char* a, const char* b)
{
    gchar* fa = g_utf8_casefold(a, -1);
    gchar* fb = g_utf8_casefold(b, -1);
    const bool gleich = std::strcmp(fa, fb) == 0;
    g_free(fa);
    g_free(fb);
    return gleich;
}

// The user tables; false when the catalog cannot be read (every Jet file
// lists at least its own system tables there).
bool Benutzertabellen(MdbHandle* mdb, std::vector<MdbCatalogEntry*>& aus)
{
    if (!mdb_read_catalog(mdb, MDB_TABLE) || mdb->num_catalog == 0) {
        std::fprintf(stderr, "tarvik-mdbread: the table catalog cannot be read\n");
        return false;
    }
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto* e = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, i));
        if (e->object_type == MDB_TABLE && mdb_is_user_table(e) && !IstSystemname(e->object_name))
            aus.push_back(e);
    }
    return true;
}

int TabellenListe(MdbHandle* mdb)
{
    std::vector<MdbCatalogEntry*> tabellen;
    if (!Benutzertabellen(mdb, tabellen))
        return kFehler;
    for (MdbCatalogEntry* e : tabellen) {
        const std::string name = GueltigesUtf8(e->object_name, std::strlen(e->object_name));
        if (!Schreibe(fmt::FeldText(name)) || !Schreibe("\n"))
            return kFehler;
    }
    return kOk;
}

int TabelleAusgeben(MdbHandle* mdb, const char* gesucht)
{
    std::vector<MdbCatalogEntry*> tabellen;
    if (!Benutzertabellen(mdb, tabellen))
        return kFehler;
    MdbCatalogEntry* eintrag = nullptr;
    for (MdbCatalogEntry* e : tabellen)
        if (GleicherName(e->object_name, gesucht)) {
            eintrag = e;
            break;
        }
    if (!eintrag) {
        std::fprintf(stderr, "tarvik-mdbread: no table '%s'\n", gesucht);
        return kKeineTabelle;
    }
    MdbTableDef* tabelle = mdb_read_table(eintrag);
    if (!tabelle || !mdb_read_columns(tabelle)) {
        std::fprintf(stderr, "tarvik-mdbread: cannot read the definition of '%s'\n", gesucht);
        if (tabelle)
            mdb_free_tabledef(tabelle);
        return kFehler;
    }
    const unsigned n = tabelle->num_cols;
    std::vector<std::unique_ptr<char[]>> werte;
    std::vector<int> laengen(n, 0);
    std::string zeile;
    for (unsigned i = 0; i < n; ++i) {
        auto* spalte = static_cast<MdbColumn*>(g_ptr_array_index(tabelle->columns, i));
        werte.push_back(std::make_unique<char[]>(kBindGroesse + 1));
        mdb_bind_column(tabelle, int(i + 1), werte.back().get(), &laengen[i]);
        if (i)
            zeile += '\t';
        zeile += fmt::FeldText(GueltigesUtf8(spalte->name, std::strlen(spalte->name)));
    }
    int rc = Schreibe(zeile) && Schreibe("\n") ? kOk : kFehler;

    // The bound values do not tell Null from an empty text: the row's null
    // mask does. (A Yes/No column keeps its value in that mask and is never
    // Null.)
    std::vector<MdbField> felder(n);
    mdb_rewind_table(tabelle);
    while (rc == kOk && mdb_fetch_row(tabelle)) {
        int start = 0;
        std::size_t groesse = 0;
        const bool geknackt = tabelle->cur_row > 0
                              && mdb_find_row(mdb, int(tabelle->cur_row - 1), &start, &groesse) == 0
                              && mdb_crack_row(tabelle, start, groesse, felder.data()) == int(n);
        zeile.clear();
        for (unsigned i = 0; i < n; ++i) {
            auto* spalte = static_cast<MdbColumn*>(g_ptr_array_index(tabelle->columns, i));
            if (i)
                zeile += '\t';
            const bool null = geknackt && spalte->col_type != MDB_BOOL && felder[i].is_null;
            if (null) {
                zeile += fmt::kNull;
                continue;
            }
            const int laenge = laengen[i];
            const std::size_t l = laenge > 0 ? std::min<std::size_t>(std::size_t(laenge), kBindGroesse) : 0;
            zeile += fmt::FeldText(GueltigesUtf8(werte[i].get(), l));
        }
        zeile += '\n';
        if (!Schreibe(zeile))
            rc = kFehler;
    }
    mdb_free_tabledef(tabelle);
    return rc;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: tarvik-mdbread FILE [TABLE]\n");
        return kAufruf;
    }
    // Jet 3 files carry no character set of their own: the program's
    // tables are Windows Western European text. Output is UTF-8.
    setenv("MDB_JET3_CHARSET", "CP1252", 0);
    setenv("MDB_ICONV", "UTF-8", 0);

    MdbHandle* mdb = mdb_open(argv[1], MDB_NOFLAGS);
    if (!mdb) {
        std::fprintf(stderr, "tarvik-mdbread: '%s' cannot be opened as an Access file\n", argv[1]);
        return kFehler;
    }
    mdb_set_bind_size(mdb, kBindGroesse);
    mdb_set_date_fmt(mdb, "%Y-%m-%d %H:%M:%S");
    mdb_set_shortdate_fmt(mdb, "%Y-%m-%d");
    int rc = argc == 2 ? TabellenListe(mdb) : TabelleAusgeben(mdb, argv[2]);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "tarvik-mdbread: writing the output failed\n");
        rc = kFehler;
    }
    mdb_close(mdb);
    return rc;
}
