/*
 * Keeps the text cells of a table row by row in one vector, a cell at row times column count plus
 * column, and tells subscribed views of each change through melden. A write that changes nothing
 * sends no notice. Size changes, copies and moves into a table, and clearing that emptied
 * something, send the whole-table notice (-1, -1). While views are being told, unsubscribing only
 * marks an entry, and the outermost notice removes the marked entries when it ends.
 */
#include "positions/gitter.h"

#include <algorithm>

namespace positions {

Gitter::Gitter(int spalten, int zeilen)
{
    SetzeGroesse(spalten, zeilen);
}

void Gitter::SetzeGroesse(int spalten, int zeilen)
{
    spalten = std::max(spalten, 0);
    zeilen = std::max(zeilen, 0);
    // With the same size no cell moves and no view is told.
    if (spalten == spalten_ && zeilen == zeilen_)
        return;
    // Example: going from 4x3 to 5x3 moves the 4x3 overlap into the new row stride, at z*5+s.
    // Cells outside the overlap are dropped or start empty.
    std::vector<QString> neu(std::size_t(spalten) * std::size_t(zeilen));
    for (int z = 0; z < std::min(zeilen, zeilen_); ++z)
        for (int s = 0; s < std::min(spalten, spalten_); ++s)
            neu[std::size_t(z) * std::size_t(spalten) + std::size_t(s)] =
                std::move(zellen_[std::size_t(z) * std::size_t(spalten_) + std::size_t(s)]);
    zellen_ = std::move(neu);
    spalten_ = spalten;
    zeilen_ = zeilen;
    melden(-1, -1);
}

QString Gitter::Zelle(int spalte, int zeile) const
{
    return ZellenText(spalte, zeile);
}

const QString& Gitter::ZellenText(int spalte, int zeile) const
{
    // The result is returned by reference, so the empty string for cells outside the table must
    // outlive the call.
    static const QString leer;
    if (spalte < 0 || zeile < 0 || spalte >= spalten_ || zeile >= zeilen_)
        return leer;
    return zellen_[std::size_t(zeile) * std::size_t(spalten_) + std::size_t(spalte)];
}

void Gitter::SetzeZelle(int spalte, int zeile, const QString& text)
{
    if (spalte < 0 || zeile < 0 || spalte >= spalten_ || zeile >= zeilen_)
        return;
    QString& zelle = zellen_[std::size_t(zeile) * std::size_t(spalten_) + std::size_t(spalte)];
    // A null string and an empty string compare equal. The isNull test makes writing one over the
    // other a change that views hear of.
    if (zelle == text && zelle.isNull() == text.isNull())
        return;
    zelle = text;
    melden(spalte, zeile);
}

void Gitter::Leeren(int abSpalte)
{
    bool geaendert = false;
    for (int z = 0; z < zeilen_; ++z)
        for (int s = std::max(abSpalte, 0); s < spalten_; ++s) {
            QString& zelle = zellen_[std::size_t(z) * std::size_t(spalten_) + std::size_t(s)];
            // Only the notice depends on this flag; every cell is cleared either way.
            geaendert = geaendert || !zelle.isEmpty();
            zelle.clear();
        }
    if (geaendert)
        melden(-1, -1);
}

bool Gitter::operator==(const Gitter& anderes) const
{
    return spalten_ == anderes.spalten_ && zeilen_ == anderes.zeilen_ && zellen_ == anderes.zellen_;
}

Gitter::Gitter(const Gitter& anderes)
    : spalten_(anderes.spalten_)
    , zeilen_(anderes.zeilen_)
    , zellen_(anderes.zellen_)
{
}

// The source is left an empty 0x0 table and keeps its own subscribers untold. The new table starts
// with no views and its own life token.
Gitter::Gitter(Gitter&& anderes) noexcept
    : spalten_(anderes.spalten_)
    , zeilen_(anderes.zeilen_)
    , zellen_(std::move(anderes.zellen_))
{
    anderes.spalten_ = 0;
    anderes.zeilen_ = 0;
    anderes.zellen_.clear();
}

Gitter& Gitter::operator=(Gitter&& anderes)
{
    if (this == &anderes)
        return *this;
    spalten_ = anderes.spalten_;
    zeilen_ = anderes.zeilen_;
    zellen_ = std::move(anderes.zellen_);
    anderes.spalten_ = 0;
    anderes.zeilen_ = 0;
    anderes.zellen_.clear();
    melden(-1, -1);
    return *this;
}

Gitter& Gitter::operator=(const Gitter& anderes)
{
    if (this != &anderes)
        Uebernehmen(anderes);
    return *this;
}

void Gitter::Uebernehmen(const Gitter& anderes)
{
    spalten_ = anderes.spalten_;
    zeilen_ = anderes.zeilen_;
    zellen_ = anderes.zellen_;
    melden(-1, -1);
}

int Gitter::Abonnieren(Beobachter beobachter)
{
    // The shared pointer lets allenMelden keep a called function alive if it is erased meanwhile.
    // Numbers start at 1, so 0 never names a live subscription.
    abos_.push_back({++letztesAbo_, std::make_shared<const Beobachter>(std::move(beobachter))});
    return letztesAbo_;
}

void Gitter::Abbestellen(int abo)
{
    if (abo <= 0)
        return;
    const auto it = std::find_if(abos_.begin(), abos_.end(), [abo](const Abo& a) { return a.nummer == abo; });
    if (it == abos_.end())
        return;
    // While the views are told, the list keeps its places.
    if (meldetiefe_ > 0)
        it->nummer = 0;
    else
        abos_.erase(it);
}

int Gitter::Beobachterzahl() const
{
    return int(std::count_if(abos_.begin(), abos_.end(), [](const Abo& a) { return a.nummer != 0; }));
}

void Gitter::allenMelden(int spalte, int zeile) const
{
    // A view may subscribe or unsubscribe from within its own call: the
    // views of this change are those subscribed when it began, and the one
    // being told stays alive until its call returns.
    const std::size_t anzahl = abos_.size();
    ++meldetiefe_;
    try {
        for (std::size_t i = 0; i < anzahl; ++i) {
            if (abos_[i].nummer == 0)
                continue;
            const std::shared_ptr<const Beobachter> b = abos_[i].beobachter;
            if (*b)
                (*b)(spalte, zeile);
        }
    } catch (...) {
        // If a view throws, the depth is restored, but marked entries stay until a later notice
        // ends.
        --meldetiefe_;
        throw;
    }
    if (--meldetiefe_ == 0)
        std::erase_if(abos_, [](const Abo& a) { return a.nummer == 0; });
}

} // namespace positions
