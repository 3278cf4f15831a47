#pragma once
// The code lists' display texts come from the language file. A test that
// compares coded cells without one lets the identifiers stand for the texts
// for as long as it holds this, and gets the lists back afterwards.

#include "fields/codelisten.h"

namespace testsupport {

class KennungenAlsTexte {
public:
    KennungenAlsTexte() : vorher_(fields::Codelisten)
    {
        auto& l = fields::Codelisten;
        for (std::size_t i = 0; i < l.Texte.size() && i < l.Kennungen.size(); ++i)
            l.Texte[i] = l.Kennungen[i];
    }
    ~KennungenAlsTexte() { fields::Codelisten = vorher_; }
    KennungenAlsTexte(const KennungenAlsTexte&) = delete;
    KennungenAlsTexte& operator=(const KennungenAlsTexte&) = delete;

private:
    fields::TCodelisten vorher_;
};

} // namespace testsupport
