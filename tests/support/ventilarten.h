#pragma once
// A valve-kind code list of a test's own (texts and identifiers alike), for
// records whose header texts name their valve kind where no reference
// database is open; the lists before it come back when it goes.

#include "fields/codelisten.h"

#include <QStringList>

namespace testsupport {

class VentilartenListe {
public:
    explicit VentilartenListe(const QStringList& texte)
        : alt_(fields::Codelisten)
    {
        auto& l = fields::Codelisten;
        const auto n = std::size_t(fields::kListeBAUFV) + 1;
        if (std::size_t(l.Namen.size()) < n)
            l.Namen.resize(qsizetype(n));
        if (l.Anzahl.size() < n)
            l.Anzahl.resize(n);
        if (l.Texte.size() < n)
            l.Texte.resize(n);
        if (l.Kennungen.size() < n)
            l.Kennungen.resize(n);
        l.Namen[fields::kListeBAUFV] = QString::fromLatin1(fields::Codeliste::BAUFV);
        l.Anzahl[fields::kListeBAUFV] = int(texte.size());
        l.Texte[fields::kListeBAUFV] = texte;
        l.Kennungen[fields::kListeBAUFV] = texte;
    }
    ~VentilartenListe() { fields::Codelisten = alt_; }
    VentilartenListe(const VentilartenListe&) = delete;
    VentilartenListe& operator=(const VentilartenListe&) = delete;

private:
    fields::TCodelisten alt_;
};

} // namespace testsupport
