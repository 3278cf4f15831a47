#include "editors/widgets.h"
#include "positions/gitter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>

#include <memory>
#include <vector>

namespace {

// The cells a position shows in a summary grid: captions of every length
// in column 0, values, empty cells and one long text in the cases.
void Fuellen(positions::Gitter& t)
{
    const char* zeilen[][4] = {
        {"Flow", "12.5", "20", "3.75"},
        {"Inlet pressure (absolute)", "16", "", "14.2"},
        {"dp", "2.5", "4", ""},
        {"Temperature", "180", "200", "220"},
        {"Flow state", "choked flow (liquid)", "turbulent", "cavitation"},
    };
    for (int r = 0; r < t.Zeilen(); ++r)
        for (int c = 0; c < t.Spalten(); ++c)
            t.SetzeZelle(c, r, QString::fromUtf8(zeilen[r][c]));
}

// A grid shown at a width, on an empty table or on one filled before.
struct GezeigtesGitter {
    GezeigtesGitter(int breite, bool gefuellt) : tabelle(4, 5)
    {
        if (gefuellt)
            Fuellen(tabelle);
        gitter.reset(editors::NeuesGitter(nullptr, "grid", tabelle));
        gitter->resize(breite, 160);
        gitter->show();
        QCoreApplication::sendPostedEvents();
    }
    std::vector<int> Breiten() const
    {
        std::vector<int> b;
        for (int c = 0; c < gitter->columnCount(); ++c)
            b.push_back(gitter->columnWidth(c));
        return b;
    }
    positions::Gitter tabelle;
    std::unique_ptr<editors::TGitter> gitter;
};

} // namespace

// A record shown sets its grid's cells one by one: the columns are spread
// once after the cells are in, and as wide as in a grid that was made on
// the filled table, however wide the grid.
TEST(Gitter, ColumnsAreSpreadOnceAfterTheCellsAreSet)
{
    for (int breite : {900, 330, 120}) {
        SCOPED_TRACE(breite);
        GezeigtesGitter g(breite, false);
        int verteilt = 0;
        QObject::connect(g.gitter->horizontalHeader(), &QHeaderView::sectionResized, [&] { ++verteilt; });
        Fuellen(g.tabelle);
        EXPECT_EQ(verteilt, 0) << "columns measured while the cells came in";
        QCoreApplication::sendPostedEvents();
        EXPECT_GT(verteilt, 0);
        EXPECT_LE(verteilt, g.gitter->columnCount());

        const GezeigtesGitter vorher(breite, true);
        EXPECT_EQ(g.Breiten(), vorher.Breiten());
        EXPECT_GE(g.gitter->columnWidth(0),
                  g.gitter->fontMetrics().horizontalAdvance(QStringLiteral("Inlet pressure (absolute)")));
    }
}
