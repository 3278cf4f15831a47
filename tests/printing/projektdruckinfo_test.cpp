// The list of positions a folder print left out: its printed document, line
// by line, and its captions.
#include "support/druck_basis.h"

#include "printing/projektdruckinfo_widgets.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using platform::ModalResult;
using printing::TProjektDruckInfo;

namespace {

class ProjektDruckInfo : public DruckBasis {
protected:
    void SetUp() override
    {
        DruckBasis::SetUp();
        printing::SetzeDruckDatum([] { return QStringLiteral("01.02.2024"); });
    }
    void TearDown() override
    {
        printing::SetzeDruckDatum({});
        DruckBasis::TearDown();
    }
};

// The stale list's document, through a text printer that keeps the lines.
TEST_F(ProjektDruckInfo, StaleListDocumentLineByLine)
{
    QStringList zeilen;
    bool ok = true;
    const printing::TextDrucker vorher = printing::SetzeTextDrucker([&](const QStringList& z) {
        zeilen = z;
        return ok;
    });
    TProjektDruckInfo info;
    const QString rand(10, u' ');
    const QStringList kopf{QString(), rand + "M487M488", QString(), rand + "M489M490M491", rand + "M492M493", QString()};
    const QStringList fuss{QString(), rand + "M494 01.02.2024", QString()};

    info.BitBtn1->click();
    EXPECT_EQ(zeilen, kopf + fuss);

    const QString lang(200, u'x'); // not folded
    info.PosListBox->addItems({QStringLiteral("a.pos"), lang});
    info.BitBtn1->click();
    EXPECT_EQ(zeilen, (kopf + QStringList{rand + "a.pos", rand + lang} + fuss));

    // A refused write is reported.
    ok = false;
    platform::ScriptedAnswerer fehler{{}, ModalResult::OK};
    info.BitBtn1->click();
    ASSERT_EQ(fehler.count(), 1);
    EXPECT_EQ(fehler.requests()[0].text, QStringLiteral("M583M584M585"));
    EXPECT_EQ(fehler.requests()[0].kind, platform::MsgKind::Error);

    info.FormActivate();
    EXPECT_EQ(info.Label1->text(), QStringLiteral("DD25DD26DD27DD28"));
    EXPECT_EQ(info.BitBtn1->text(), QStringLiteral("DD29"));
    EXPECT_EQ(info.okbtn->text(), QStringLiteral("OKT"));
    EXPECT_EQ(info.HelpBtn->text(), QStringLiteral("HilfeT"));
    printing::SetzeTextDrucker(vorher);
}

} // namespace
