#pragma once
// The fields of the project-table view: each column of the view gets a field
// object of the kind its field number calls for, and two operations translate
// a cell between its stored text (as the position file stores it: a list
// index, an identifier, a unit position, a number) and the text a user reads
// and edits (SPTTextToView, ViewToSPTText).
//
// The fields of one row are owned by a context field (TDummyPos) that holds
// the row's cells, the table's column keys, the row's state of matter
// (ListenIndex), whether the row is not SI (SIAbweichend) and what the
// conversions of its fields leave beside their texts (Umwandlung): each
// view or exchange run has its own context, so nothing one of them converts
// reaches another.

#include "fields/felder.h"
#include "fields/felder_db.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace positions {
class ProgrammListen;
} // namespace positions
namespace sprache {
class SprachTabellen;
} // namespace sprache

namespace positions {

// What the conversions of a row's fields leave beside their texts.
struct Umwandlungsstand {
    // Set when a shown text has no stored form; the project import reads and
    // resets it.
    bool fehler = false;
    // The side value of the last conversion: the medium number of the medium
    // column, the friction name and value of a friction column, the extra
    // text of an extra-text column. Before showing a cell the view puts the
    // cell's companion (the medium column's number) here.
    QString zusatzwert;
    // What the import applies to the row once the state of matter was taken:
    // "section\key=value", five entries.
    std::array<QString, 5> zustandsFolgen;
};

// The language code whose list texts the language column loaded last: the
// list texts are the program's, loaded once for all rows.
extern QString GeladeneSprache;

// The languages the language column knows, and how it loads the list texts
// of one of them: the start-up installs both (until then no language is
// known and nothing is loaded). The loader receives the language file's
// name ("TARV2" + code + ".SPR", the code as the program's list spells it),
// never a text of the table.
using Sprachcodes = std::function<QStringList()>;
using SprachlistenLader = std::function<void(const QString& dateiname)>;
void SetzeSprachlistenQuellen(Sprachcodes codes, SprachlistenLader laden);

// The loader the program installs: the list texts of language file `datei`
// in `ordner` go into the lists `listen` fills (code lists, field lists,
// unit lists), with the unit characters of the loaded language `aktuell`,
// whose text tables stay as they are. A file that fails to load is
// reported and leaves the lists as they were.
void SprachlistenLaden(const QString& ordner, const QString& datei, sprache::SprachTabellen& aktuell,
                       positions::ProgrammListen& listen);

// The context of one row. Its field number is 0 (a free column of the view
// is of this kind too); the view sets the field number of the column it
// creates next with SetzeFeldnummer, as the fields take their owner's.
class TDummyPos : public fields::TPosFeld {
public:
    explicit TDummyPos(fields::TBasisFeld* owner = nullptr);

    // The row (its cells) and the table's column keys; both stay the
    // caller's and must outlive the fields. A friction column may append a
    // key and extend the row.
    void SetzeZeile(QStringList* zeile, QStringList* kennungen);
    // The state of matter (0 liquid, 1 vapour, 2 gas) and whether the row's
    // unit system is not SI.
    void SetzeZustand(int zustand, bool nichtSI);
    // The field number the next column field takes.
    void SetzeFeldnummer(int feldnummer);

    QStringList* Zeile() const { return zeile_; }
    QStringList* Kennungen() const { return kennungen_; }
    // The row's cell, empty when the row is shorter.
    QString Zelle(int spalte) const;

    // What the fields of this context converted last.
    Umwandlungsstand Umwandlung;

private:
    QStringList* zeile_ = nullptr;
    QStringList* kennungen_ = nullptr;
};

// A list stored as its index.
class TPViewListe : public fields::TPFeldListe {
public:
    explicit TPViewListe(fields::TBasisFeld* owner, int feldnummer = 0);
    void SPTTextToView(const QString& stored, QString& shown) override;
    void ViewToSPTText(const QString& shown, QString& stored) override;
};

// The state of matter: an index; taking it sets the row's state and the
// follow-up entries of the units that depend on it.
class TPFeldflgada : public TPViewListe {
public:
    using TPViewListe::TPViewListe;
    void ViewToSPTText(const QString& shown, QString& stored) override;
    // What taking the stored state `zustand` (0 to 2) leaves for the row:
    // the follow-up entries and the row's state in the context. The import
    // calls it for a state given in its stored form.
    void ZustandUebernehmen(int zustand);
};

// A code list stored as its identifier; the medium column stores the name
// and keeps the medium number in its companion.
class TPViewListeIdent : public fields::TPFeldListe {
public:
    explicit TPViewListeIdent(fields::TBasisFeld* owner, int feldnummer = 0);
    void SPTTextToView(const QString& stored, QString& shown) override;
    void ViewToSPTText(const QString& shown, QString& stored) override;
};

// A friction list (balancing, packing, sealing) shown with the friction
// value of its partner column in parentheses.
class TPViewListeReib : public TPViewListeIdent {
public:
    // The owner must be the row's context (a TDummyPos with its column
    // keys): the partner column is looked up, or its key appended.
    explicit TPViewListeReib(fields::TBasisFeld* owner, int feldnummer = 0);
    void SPTTextToView(const QString& stored, QString& shown) override;
    void ViewToSPTText(const QString& shown, QString& stored) override;

    int Partnerspalte() const { return partnerspalte_; }

private:
    int partnerspalte_ = -1;
};

// The flow state of one case, shown as the sheet shows it: the text of the
// row's code of that state (the key with "_v") in the program's language.
// The text a row keeps was written in the language of its last save and
// may be older than its code. A case without a result shows nothing.
class TPViewStroemung : public fields::TPosFeld {
public:
    // The owner must be the row's context (a TDummyPos with its column
    // keys); `schluessel` is the case's key.
    TPViewStroemung(fields::TBasisFeld* owner, int feldnummer, const QString& schluessel);
    void SPTTextToView(const QString& stored, QString& shown) override;
    // The text is stored as shown; a state's text also sets its code, and
    // any other text is no entry (the row's conversion state says so).
    void ViewToSPTText(const QString& shown, QString& stored) override;

private:
    int codespalte_ = -1;
};

// A code list shown by its protocol texts.
class TPViewListeProt : public fields::TPFeldListe {
public:
    explicit TPViewListeProt(fields::TBasisFeld* owner, int feldnummer = 0);
    void SPTTextToView(const QString& stored, QString& shown) override;
    void ViewToSPTText(const QString& shown, QString& stored) override;

private:
    const QStringList* protokoll_ = nullptr;
};

// The language of the row: a shown language code loads that language's list
// texts (so the other columns of an imported row read in its language); the
// stored text is always "yy".
class TPFeldSprach : public fields::TPosFeld {
public:
    explicit TPFeldSprach(fields::TBasisFeld* owner, int feldnummer = 0);
    void ViewToSPTText(const QString& shown, QString& stored) override;

private:
    QStringList sprachen_;
};

// A number whose view shows its extra text column.
class TPFeldVaryExtra : public fields::TPFeldVaryExtra {
public:
    explicit TPFeldVaryExtra(fields::TBasisFeld* owner, int feldnummer = 0);
    // The row's column of the extra text (set by the view).
    int Zusatzspalte = -1;
    void SPTTextToView(const QString& stored, QString& shown) override;
    void ViewToSPTText(const QString& shown, QString& stored) override;
};

// Unit columns, stored as the unit's position: in a row that is not SI the
// first and second halves of the list trade places.
class TPViewEinheit : public fields::TPFeldEinheit {
public:
    explicit TPViewEinheit(fields::TPosFeld* kontext);
    void SPTTextToView(const QString& stored, QString& shown) override;
    void ViewToSPTText(const QString& shown, QString& stored) override;
};

// A unit list kept in one order in every row.
class TPViewNoSiAnsi : public fields::TPFeldNoSiAnsi {
public:
    explicit TPViewNoSiAnsi(fields::TPosFeld* kontext);
    void SPTTextToView(const QString& stored, QString& shown) override;
    void ViewToSPTText(const QString& shown, QString& stored) override;
};

// The unit of flow or density: the list depends on the row's state of
// matter and unit system.
class TPViewZustand : public fields::TPFeldZustand {
public:
    explicit TPViewZustand(fields::TPosFeld* kontext);
    void SPTTextToView(const QString& stored, QString& shown) override;
    void ViewToSPTText(const QString& shown, QString& stored) override;

private:
    void ListeWaehlen();
};

// What the view does with one column of a row. Showing: the companion cell
// (empty without one) goes to the context's side value, then the stored cell is
// converted. Taking an edit: the shown text is converted and stored; the
// companion cell takes the medium number for the medium column and the
// shown text for any other; the row is extended with empty cells as
// needed. A column of -1 takes nothing.
QString ZelleZeigen(fields::TPosFeld& feld, const QStringList& zeile, int spalte, int begleitspalte = -1);
void ZelleUebernehmen(fields::TPosFeld& feld, const QString& gezeigt, QStringList& zeile, int spalte,
                      int begleitspalte = -1);

} // namespace positions
