// The data-sheet column: its page on the right-hand page control, its grid
// and the grid's drawing from the column's fields.
#include "valves/ventil.h"

#include "fields/referenzdb.h"


namespace valves {

namespace {

// A cell's object is a field's address or a text number up to this.
constexpr quintptr kHoechsteTextnummer = 2999;

// Searches the field tree below `wurzel` depth-first; the root itself never matches. It compares
// addresses only and never dereferences `gesucht`, so a freed field's address can be tested.
bool enthaeltIn(const fields::TBasisFeld& wurzel, const fields::TBasisFeld* gesucht)
{
    for (int i = 0; i < wurzel.ComponentCount(); ++i) {
        const fields::TBasisFeld* k = wurzel.Components(i);
        if (k == gesucht || enthaeltIn(*k, gesucht))
            return true;
    }
    return false;
}

// The view shared by all columns. While it is null, Aufbauen only clears NeuAufbauen, and the
// destructor and BeschriftenSelbst skip the view.
const SpaltenAnsicht* ansichtSlot = nullptr;

SpaltenEditorHaken& editorHaken()
{
    // Created on first use. An empty hook leaves EditorUeber returning null and EditorOeffnen
    // doing nothing.
    static SpaltenEditorHaken haken;
    return haken;
}

} // namespace

void SetzeSpaltenAnsicht(const SpaltenAnsicht* ansicht)
{
    ansichtSlot = ansicht;
}

void SetzeSpaltenEditor(SpaltenEditorHaken haken)
{
    editorHaken() = haken;
}

TSpaltenEditor* EditorUeber(const TSpalte& spalte)
{
    // Only the one open editor counts, and only when it edits this very column.
    TSpaltenEditor* e = editorHaken().offen ? editorHaken().offen() : nullptr;
    return e && e->Spalte() == &spalte ? e : nullptr;
}

TSpalte::TSpalte(fields::TBasisFeld* owner)
    : fields::TSpalteBasis(owner)
{
    EditorOffen = false;
}

TSpalte::~TSpalte()
{
    // The editor is told first, so it drops this column before the view detaches the grid.
    if (TSpaltenEditor* e = EditorUeber(*this))
        e->SpalteVerloren();
    if (ansichtSlot)
        ansichtSlot->Abbauen(*this);
    // The fields go with the base.
}

bool TSpalte::Enthaelt(const fields::TBasisFeld* feld) const
{
    return feld && enthaeltIn(*this, feld);
}

TSpalte::Zellobjekt TSpalte::ObjektIn(int spalte, int zeile) const
{
    Zellobjekt o;
    // Rows outside the grid and any column but 0 and 1 give an empty object.
    if (zeile < 0 || zeile >= int(zellen_.size()) || spalte < 0 || spalte > 1)
        return o;
    const quintptr wert = zellen_[std::size_t(zeile)][std::size_t(spalte)];
    if (wert == 0)
        return o;
    // Values 1 to 2999 are text numbers; larger values are field addresses.
    if (wert <= kHoechsteTextnummer) {
        o.textnummer = static_cast<int>(wert);
        return o;
    }
    // Compared by address first: a cell may still name a freed field until
    // the grid is rebuilt.
    const auto* basis = reinterpret_cast<const fields::TBasisFeld*>(wert);
    if (Enthaelt(basis))
        o.feld = dynamic_cast<fields::TPosFeld*>(const_cast<fields::TBasisFeld*>(basis));
    return o;
}

void TSpalte::SetzeText(int spalte, int zeile, int textnummer)
{
    // Text number 0 is refused, because 0 marks an empty cell.
    if (textnummer < 1 || textnummer > int(kHoechsteTextnummer) || zeile < 0 || zeile >= int(zellen_.size()) ||
        spalte < 0 || spalte > 1)
        return;
    zellen_[std::size_t(zeile)][std::size_t(spalte)] = quintptr(textnummer);
}

void TSpalte::FelderInsGitter()
{
    // One row per direct component: column 0 holds the field's companion field and column 1 the
    // field. A component that is not a TPosFeld leaves its row empty.
    zellen_.assign(std::size_t(ComponentCount()), {});
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* feld = dynamic_cast<fields::TPosFeld*>(Components(i));
        zellen_[std::size_t(i)] = {reinterpret_cast<quintptr>(feld ? feld->Begleitfeld : nullptr),
                                   reinterpret_cast<quintptr>(feld)};
    }
}

void TSpalte::Aufbauen()
{
    // Without a page control or a view nothing can be built, and the pending rebuild is dropped.
    if (!Seiten || !ansichtSlot) {
        NeuAufbauen = false;
        return;
    }
    ansichtSlot->Aufbauen(*this);
}

void TSpalte::BeschriftenSelbst()
{
    if (ansichtSlot && Seiten && !Seite.isNull())
        ansichtSlot->Beschriften(*this);
    // The grid is redrawn even when no view can set the tab caption.
    GitterNeuZeichnen();
}

QString TSpalte::Reitertext() const
{
    return fields::DbSprachText(Beschriftung);
}

void TSpalte::Aktualisieren()
{
    TSpaltenEditor* editor = EditorUeber(*this);
    // A pending rebuild comes before everything else and refreshes the whole editor form;
    // otherwise only the open editor's controls are refreshed.
    if (NeuAufbauen) {
        Aufbauen();
        if (editor)
            editor->FormUpdate();
        return;
    }
    if (editor && ansichtSlot)
        ansichtSlot->SteuerelementeAuffrischen(*this, *editor);
}

void TSpalte::EditorOeffnen()
{
    if (editorHaken().oeffnen)
        editorHaken().oeffnen(*this);
}

void TSpalte::TasteUnten(int taste)
{
    if (taste == Qt::Key_Return || taste == Qt::Key_Enter)
        EditorOeffnen();
}

} // namespace valves
