/*
 * Propagates the option rules of a Tifs selection. An option's rule is the first rule line
 * starting with its identifier, and the option is dropped when that line contains the identifier
 * of an option chosen or fixed in another feature. SetzeWert and MerkmalZuruecksetzen change one
 * feature; KollisionenMarkieren marks other selections the rules now forbid (-2), and
 * RegelnAnwenden repeats regelRunde until no feature is newly fixed. Per feature, wirksam_ holds
 * the effective option (-1 open, -2 none left) and erlaubt_ the identifiers still allowed. Each
 * outcome goes to the Meldung callback.
 */
#include "valves/katalogregeln.h"

#include "valves/katalog.h"

#include <cassert>
#include <utility>

namespace valves {

// wirksam_ starts with every feature open (-1), and erlaubt_ starts empty.
TRegelIFS::TRegelIFS(Tifs& quelle, Meldung meldung) : t_(quelle), meldung_(std::move(meldung))
{
    const size_t n = size_t(t_.MerkmalAnzahl());
    // An entry loaded from the catalog has one of each per feature; an
    // empty one is brought to that shape.
    t_.Auswahl.resize(n, -1);
    t_.Texte.resize(n);
    t_.RegelIds.resize(n);
    t_.Codes.resize(n);
    wirksam_.assign(n, -1);
    erlaubt_.assign(n, {});
}

// An option without an identifier has no rule and is never excluded.
QString TRegelIFS::regelVon(int merkmal, int option) const
{
    const QStringList& ids = t_.RegelIds[size_t(merkmal)];
    if (option < 0 || option >= ids.size() || ids[option].isEmpty())
        return {};
    const QString& id = ids[option];
    for (const QString& regel : t_.Regeln) {
        if (regel.startsWith(id))
            return regel;
    }
    return {};
}

bool TRegelIFS::nennt(const QString& regel, int merkmal, int option) const
{
    const QStringList& ids = t_.RegelIds[size_t(merkmal)];
    // A plain substring test: the option counts as named when its identifier occurs anywhere in
    // the rule line.
    return option >= 0 && option < ids.size() && !ids[option].isEmpty() && regel.contains(ids[option]);
}

int TRegelIFS::ErlaubteOptionen(bool fuerListe, int k, QStringList& regelIds, std::vector<MarkierteOption>& texte)
{
    const int n = t_.MerkmalAnzahl();
    texte.clear();
    if (k < 0 || k >= n) {
        regelIds.clear();
        return -1;
    }
    for (const QString& s : t_.Texte[size_t(k)])
        texte.push_back({s, kMarkeErlaubt});

    // The feature's own selection must not narrow its own list: take it
    // away for the look, silently.
    const int eigene = t_.Auswahl[size_t(k)];
    Meldung gemerkt;
    if (eigene >= 0) {
        t_.Auswahl[size_t(k)] = -1;
        gemerkt = std::exchange(meldung_, Meldung([](int, int, const QStringList&, int) {}));
        RegelnAnwenden();
    }

    QStringList ids = t_.RegelIds[size_t(k)];
    const int optionen = int(texte.size());
    // Runs backwards, so removing the identifier at o leaves the indices of earlier options in ids
    // unchanged.
    for (int o = optionen - 1; o >= 0; --o) {
        const QString regel = regelVon(k, o);
        if (regel.isEmpty())
            continue;
        for (int j = 0; j < n; ++j) {
            if (j == k)
                continue;
            int opt = t_.Auswahl[size_t(j)];
            if (opt == -1)
                opt = wirksam_[size_t(j)];
            int marke = kMarkeErlaubt;
            // The option is excluded when its rule names another feature's selected or fixed
            // option, or, for an open feature, every identifier still allowed there.
            if (opt >= 0) {
                if (nennt(regel, j, opt))
                    marke = kMarkeGewaehlt;
            } else if (!erlaubt_[size_t(j)].isEmpty()) {
                bool alle = true;
                for (const QString& id : erlaubt_[size_t(j)])
                    alle = alle && !id.isEmpty() && regel.contains(id);
                if (alle)
                    marke = kMarkeAlle;
            }
            if (marke != kMarkeErlaubt) {
                texte[size_t(o)].Marke = marke;
                if (o < ids.size())
                    ids.removeAt(o);
                break;
            }
        }
    }

    if (eigene >= 0) {
        t_.Auswahl[size_t(k)] = eigene;
        RegelnAnwenden();
        meldung_ = std::move(gemerkt);
    }
    regelIds = ids;

    // A second list request for the same feature closes the list: -1 is returned, and texte keeps
    // all options with their marks.
    if (fuerListe && offenesMerkmal_ == k) {
        offenesMerkmal_ = -1;
        return -1;
    }
    if (fuerListe)
        offenesMerkmal_ = k;
    int erste = -1;
    std::vector<MarkierteOption> gefiltert;
    for (int o = 0; o < optionen; ++o) {
        if (texte[size_t(o)].Marke != kMarkeErlaubt)
            continue;
        if (erste < 0)
            erste = o;
        gefiltert.push_back(texte[size_t(o)]);
    }
    texte = std::move(gefiltert);
    // The index refers to the feature's full option list, not to the filtered texte.
    return erste;
}

bool TRegelIFS::regelRunde()
{
    bool geaendert = false;
    const int n = t_.MerkmalAnzahl();
    for (int i = 0; i < n; ++i) {
        if (wirksam_[size_t(i)] != -1)
            continue;
        QStringList ids;
        std::vector<MarkierteOption> optionen;
        const int option = ErlaubteOptionen(false, i, ids, optionen);
        erlaubt_[size_t(i)] = ids;
        QStringList texte;
        for (const auto& o : optionen)
            texte << o.Text;
        // Exactly one option left fixes the feature, and a collision mark (-2) is cleared and
        // reported as such. With no option left, the selection is cleared and the feature marked
        // -2.
        if (texte.size() == 1) {
            int code = kMeldungGesetzt;
            if (t_.Auswahl[size_t(i)] == -2) {
                t_.Auswahl[size_t(i)] = -1;
                code = kMeldungKollision;
            }
            meldung_(i, 0, texte, code);
            wirksam_[size_t(i)] = option;
            geaendert = true;
        } else if (texte.isEmpty()) {
            t_.Auswahl[size_t(i)] = -1;
            meldung_(i, -1, texte, kMeldungKeine);
            wirksam_[size_t(i)] = -2;
        }
    }
    // True means no feature was fixed in this pass; a feature found with no option left does not
    // count as a change.
    return !geaendert;
}

void TRegelIFS::RegelnAnwenden()
{
    const int n = t_.MerkmalAnzahl();
    for (int i = 0; i < n; ++i) {
        // Collision-marked features keep the open state KollisionenMarkieren gave them; every
        // other feature starts from its own selection.
        if (t_.Auswahl[size_t(i)] != -2)
            wirksam_[size_t(i)] = t_.Auswahl[size_t(i)];
    }
    for (auto& e : erlaubt_)
        e.clear();
    // Every changing pass fixes one more feature for good (its effective
    // option leaves -1 and never returns within this propagation), so one
    // pass more than there are features reaches the fixed point.
    int runden = 0;
    bool fest = false;
    while (!fest && runden <= n) {
        ++runden;
        fest = regelRunde();
    }
    assert(fest);
    // Features still open are reported without a value, and selected ones as an own choice.
    for (int i = 0; i < n; ++i) {
        if (wirksam_[size_t(i)] == -1) {
            int code = kMeldungGesetzt;
            if (t_.Auswahl[size_t(i)] == -2) {
                t_.Auswahl[size_t(i)] = -1;
                code = kMeldungKollision;
            }
            meldung_(i, -1, {}, code);
        } else if (t_.Auswahl[size_t(i)] != -1) {
            meldung_(i, kEigeneAuswahl, {}, kMeldungEigene);
        }
    }
}

void TRegelIFS::KollisionenMarkieren(int k)
{
    const int n = t_.MerkmalAnzahl();
    for (int i = 0; i < n; ++i) {
        // Each other selected feature whose rule names another feature's selection, including the
        // new one at k, is marked -2 and reopened, so the choice at k stands.
        if (i == k || t_.Auswahl[size_t(i)] == -1)
            continue;
        const QString regel = regelVon(i, t_.Auswahl[size_t(i)]);
        if (regel.isEmpty())
            continue;
        for (int j = 0; j < n; ++j) {
            if (j != i && t_.Auswahl[size_t(j)] >= 0 && nennt(regel, j, t_.Auswahl[size_t(j)])) {
                t_.Auswahl[size_t(i)] = -2;
                wirksam_[size_t(i)] = -1;
                break;
            }
        }
    }
}

void TRegelIFS::SetzeWert(int k, const QString& text)
{
    if (k < 0 || k >= t_.MerkmalAnzahl())
        return;
    // A text not among the options gives -1, the same as no selection.
    t_.Auswahl[size_t(k)] = int(t_.Texte[size_t(k)].indexOf(text));
    KollisionenMarkieren(k);
    RegelnAnwenden();
}

void TRegelIFS::MerkmalZuruecksetzen(int k)
{
    if (k < 0 || k >= t_.MerkmalAnzahl())
        return;
    t_.Auswahl[size_t(k)] = -1;
    wirksam_[size_t(k)] = -1;
    RegelnAnwenden();
    // Reported after the propagation, so this is the last message.
    meldung_(k, -1, {}, kMeldungGesetzt);
}

} // namespace valves
