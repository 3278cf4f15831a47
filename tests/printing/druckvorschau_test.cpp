// The print preview's arithmetic: a page fitted into the scroll box and
// its zoom steps, with no window.
#include "printing/druckvorschau_widgets.h"

#include <QSize>

#include <gtest/gtest.h>

namespace {

TEST(DruckvorschauRechnung, FitAndZoomSteps)
{
    struct Einpassen {
        int breite, hoehe;
        QSize seite;
    };
    for (const Einpassen& e : {Einpassen{1000, 552, {391, 532}}, {300, 800, {280, 381}}, {391, 552, {391, 532}},
                               {390, 552, {370, 503}}})
        EXPECT_EQ(printing::SeiteEinpassen(e.breite, e.hoehe), e.seite) << e.breite << "x" << e.hoehe;

    QSize s(391, 532);
    for (int breite : {430, 473, 520}) {
        s = printing::SeiteZoomen(s, true);
        EXPECT_EQ(s.width(), breite);
    }
    EXPECT_EQ(printing::SeiteZoomen(QSize(430, 585), false), QSize(391, 532));
}

} // namespace
