// Every field with a unit column offers units in the running program: its
// unit companion reads a unit list or the field's own list, which the
// language fills. A field whose companion has neither shows an error text
// in place of its caption in the data-sheet columns.
#include "hauptfenster_fixture.h"

#include "fields/einheiten.h"
#include "fields/feldprop.h"
#include "fields/felder_quellen.h"

#include <gtest/gtest.h>

namespace {

class Feldeinheiten : public HauptfensterFixture {};

TEST_F(Feldeinheiten, EveryFieldWithAUnitColumnHasUnitsToOffer)
{
    ASSERT_FALSE(fields::FeldPropListe.empty());
    constexpr int kEinheitenspalte = 8;
    constexpr int kEinheitenNachZustand = 4096; // lists by state of matter
    for (std::size_t nr = 0; nr < fields::FeldPropListe.size(); ++nr) {
        const fields::TFeldProp& p = fields::FeldPropListe[nr];
        if (!(p.Flags & kEinheitenspalte) || (p.Flags & kEinheitenNachZustand))
            continue;
        const int r = p.Listenbezug;
        if (r >= 1001 && r - 1000 < fields::kUnitListCount) {
            EXPECT_FALSE(fields::UnitLists[std::size_t(r - 1000)].isEmpty()) << "field " << nr;
            continue;
        }
        const fields::TFeldProp& eigene =
            r > fields::quellen::hoechsteCodeliste() && r < 1001 && std::size_t(r) < fields::FeldPropListe.size()
                ? fields::FeldPropListe[std::size_t(r)]
                : p;
        EXPECT_GE(eigene.Eigenliste.size(), 2) << "field " << nr << " (" << p.Schluessel.toStdString()
                                               << ") has a unit column and no units";
    }
}

} // namespace
