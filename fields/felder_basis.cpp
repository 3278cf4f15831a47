// The component tree of the field objects and the binding of a field to its
// control.
#include "fields/felder.h"

#include "fields/positionmodel.h"


#include <algorithm>
#include <iterator>

namespace fields {


namespace {
const SteuerZugriff* zugriffSlot = nullptr;
} // namespace

// One process-wide slot: installing another access replaces the first, and while it is null every
// binding operation returns its empty default.
const SteuerZugriff* Steuerzugriff() { return zugriffSlot; }
void SetzeSteuerzugriff(const SteuerZugriff* zugriff) { zugriffSlot = zugriff; }

// ---- Steuerbindung ----
// A non-empty binding was made by the widget library, which installed the
// access before; an empty one (or one whose control went) does nothing.

namespace {
// An installed access is handed only to bindings whose control still exists, since the QPointer
// turns null when the control is destroyed; the widget code thus never sees a vanished control.
const SteuerZugriff* zugriffFuer(const Steuerbindung& b)
{
    return b ? zugriffSlot : nullptr;
}
} // namespace

Steuerbindung::operator bool() const
{
    return !objekt_.isNull();
}

// Two bindings of the same grid differ when their cells differ; a widget binding keeps row and
// column at -1.
bool Steuerbindung::operator==(const Steuerbindung& other) const
{
    return objekt_ == other.objekt_ && row_ == other.row_ && column_ == other.column_;
}

// Without access the getters answer neutrally: empty text, tag 0, no focus, no list and entry -1;
// setters do nothing.
QString Steuerbindung::text() const
{
    const SteuerZugriff* z = zugriffFuer(*this);
    return z ? z->text(*this) : QString();
}

void Steuerbindung::setText(const QString& text) const
{
    if (const SteuerZugriff* z = zugriffFuer(*this))
        z->setText(*this, text);
}

int Steuerbindung::tag() const
{
    const SteuerZugriff* z = zugriffFuer(*this);
    return z ? z->tag(*this) : 0;
}

void Steuerbindung::setTag(int tag) const
{
    if (const SteuerZugriff* z = zugriffFuer(*this))
        z->setTag(*this, tag);
}

bool Steuerbindung::hasFocus() const
{
    const SteuerZugriff* z = zugriffFuer(*this);
    return z && z->hasFocus(*this);
}

bool Steuerbindung::istListe() const
{
    const SteuerZugriff* z = zugriffFuer(*this);
    return z && z->istListe(*this);
}

int Steuerbindung::gewaehlterEintrag() const
{
    const SteuerZugriff* z = zugriffFuer(*this);
    return z ? z->gewaehlterEintrag(*this) : -1;
}

int Steuerbindung::eintragMitText(const QString& text) const
{
    const SteuerZugriff* z = zugriffFuer(*this);
    return z ? z->eintragMitText(*this, text) : -1;
}

void Steuerbindung::listeFuellen(const QStringList& eintraege, int gewaehlt) const
{
    if (const SteuerZugriff* z = zugriffFuer(*this))
        z->listeFuellen(*this, eintraege, gewaehlt);
}

void Steuerbindung::listeLeeren() const
{
    if (const SteuerZugriff* z = zugriffFuer(*this))
        z->listeLeeren(*this);
}

void Steuerbindung::setzeBearbeitbar(bool bearbeitbar) const
{
    if (const SteuerZugriff* z = zugriffFuer(*this))
        z->setzeBearbeitbar(*this, bearbeitbar);
}

void Steuerbindung::setzeLoeschtaste(bool an) const
{
    if (const SteuerZugriff* z = zugriffFuer(*this))
        z->setzeLoeschtaste(*this, an);
}

void Steuerbindung::farbeZuruecksetzen() const
{
    if (const SteuerZugriff* z = zugriffFuer(*this))
        z->farbeZuruecksetzen(*this);
}

void Steuerbindung::schutzmarkeNeuZeichnen() const
{
    if (const SteuerZugriff* z = zugriffFuer(*this))
        z->schutzmarkeNeuZeichnen(*this);
}

// ---- TBasisFeld ----

TBasisFeld::TBasisFeld(TBasisFeld* owner)
    : owner_(owner)
{
    // The position is copied from the owner once, at construction. Registering the child lets the
    // owner's walks reach it and the owner's destructor delete it.
    if (owner) {
        Hook = owner->Hook;
        owner->components_.push_back(this);
    }
}

// A root has no owner, so its destructor has no list to leave.
TBasisFeld::TBasisFeld(TPositionsModell* position)
    : Hook(position)
{
}

// Each child's destructor erases itself from this list through its own owner_ branch, so the loop
// shrinks the list and ends when it is empty.
TBasisFeld::~TBasisFeld()
{
    while (!components_.empty())
        delete components_.back(); // removes itself from the list
    if (owner_) {
        auto& liste = owner_->components_;
        liste.erase(std::remove(liste.begin(), liste.end(), this), liste.end());
    }
}

namespace {

// The virtual operation each FeldOperation names, in the enum's order.
constexpr void (TBasisFeld::*kOperationen[])() = {
    &TBasisFeld::BeschriftenSelbst,
    &TBasisFeld::LadenSelbst,
    &TBasisFeld::HoleVentAntImmerChange,
    &TBasisFeld::SetzeDllWerte,
    &TBasisFeld::SpeichernSelbst,
};
// This catches a count mismatch between the table and the enum but not a reordering; both must
// keep the same order.
static_assert(std::size(kOperationen) == static_cast<std::size_t>(FeldOperation::SpeichernSelbst) + 1);

} // namespace

// For a root with components A (holding A1) and B, the order is root, A, A1, B.
void TBasisFeld::MacheAlle(FeldOperation operation)
{
    // Returning before the loop skips this object's whole subtree, not just itself.
    if (operation == FeldOperation::SpeichernSelbst && !Speichern)
        return;
    const auto selbst = kOperationen[static_cast<std::size_t>(operation)];
    (this->*selbst)();
    // By index: an operation may add or remove components of this object.
    for (std::size_t i = 0; i < components_.size(); ++i)
        components_[i]->MacheAlle(operation);
}

// Unlike MacheAlle with BeschriftenSelbst, this also calls testl on each node.
void TBasisFeld::Beschriften()
{
    BeschriftenSelbst();
    testl();
    for (std::size_t i = 0; i < components_.size(); ++i)
        components_[i]->Beschriften();
}

// Gitter becomes null when the grid is destroyed; then nothing is repainted.
void TSpalteBasis::GitterNeuZeichnen()
{
    if (zugriffSlot && Gitter)
        zugriffSlot->gitterNeuZeichnen(Gitter.get());
}

// The first match counts: in {4, 7, 7}, the value 7 gives 1 and the value 9 gives -1.
int SucheIndex(const std::vector<int>& array, int value)
{
    const auto it = std::find(array.begin(), array.end(), value);
    return it == array.end() ? -1 : static_cast<int>(it - array.begin());
}

} // namespace fields
