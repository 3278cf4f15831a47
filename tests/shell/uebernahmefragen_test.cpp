// The take-over questions of a sizing run keep what the user entered on Yes
// and take the proposal on No: their texts in the program's language must
// say so, or a user answering the question as asked gets the opposite.
#include "hauptfenster_fixture.h"

#include "fields/referenzdb.h"

#include <gtest/gtest.h>

namespace {

class Uebernahmefragen : public HauptfensterFixture {};

TEST_F(Uebernahmefragen, YesKeepsWhatWasEnteredAndTheTextSaysSo)
{
    // First message entry of each question: size, rating and material,
    // Kvs, travel, seat bore, stem, leakage class, inlet and outlet pipe
    // size, pipe dimensions, minimum differential pressure.
    for (int n : {25, 28, 31, 241, 244, 269, 272, 315, 318, 321, 568}) {
        const QString text = fields::DbMeldungsText(n);
        EXPECT_TRUE(text.contains(QStringLiteral("behalten?")) && text.contains(QStringLiteral("(Nein:")))
            << "entry " << n << ": " << text.toStdString();
    }
}

} // namespace
