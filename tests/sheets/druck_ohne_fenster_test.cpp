// What the sheets print of a window comes from its record: the window keeps
// its header in the record (a record without a window prints in
// tests/printing).
#include "support/druck_fixture.h"

#include "fields/comboBok_widgets.h"
#include "valves/ventil.h"

#include <QComboBox>

using namespace sheets;

namespace {

using DruckOhneFenster = DruckFixture;

// The window keeps what its header shows in the record the sheets print,
// however the header changes: typed, chosen, emptied, offered by the
// program, relabelled, or a design hiding the actuator results.
TEST_F(DruckOhneFenster, TheWindowKeepsWhatItsHeaderShowsInTheRecord)
{
    form->MediumCBox->setEditText(QStringLiteral("Heizwasser"));
    EXPECT_EQ(form->MediumText, QStringLiteral("Heizwasser"));
    form->zustandcbox->setCurrentIndex(2);
    EXPECT_EQ(form->ZustandText, form->zustandcbox->itemText(2));
    form->zustandcbox->setCurrentIndex(-1);
    EXPECT_EQ(form->ZustandText, QString());

    form->ventilbauformcbox->addItems({QStringLiteral("Eckform"), QStringLiteral("Dreiwege")});
    form->ventilbauformcbox->setCurrentIndex(1);
    EXPECT_EQ(form->BauformText, QStringLiteral("Dreiwege"));
    form->ventilbauformcbox->setItemText(1, QStringLiteral("Dreiwegeform"));
    EXPECT_EQ(form->BauformText, QStringLiteral("Dreiwegeform"));
    form->ventilbauformcbox->setCurrentIndex(-1);
    EXPECT_EQ(form->BauformText, QString());
    form->AntriebsartAnbieten(QStringLiteral("Kolben"));
    EXPECT_EQ(form->AntriebsbauformText, QStringLiteral("Kolben"));

    Textgruppen t = Texte();
    t.Positionsfenster = [](int n) { return QStringLiteral("P%1").arg(n); };
    SetzeTextgruppen(t);
    RelabelPositionWindow(*form);
    EXPECT_EQ(form->BauformCaption, QStringLiteral("P10"));
    EXPECT_EQ(form->AntriebsbauformCaption, QStringLiteral("P8"));

    // Actuator results follow the actuator design, with or without a
    // window: a self-operated regulator's own actuator of the free catalog
    // has none.
    struct Fall {
        const char* katalog;
        const char* antrieb;
        bool gezeigt;
    };
    for (const Fall& f : {Fall{"Frei", "PNEU", true}, Fall{"Frei", "ROHA", false}, Fall{"Frei", "HLKMA", false},
                          Fall{"KORDAN", "ROHA", true}}) {
        form->Katalog = QLatin1String(f.katalog);
        form->Antriebbauart = QLatin1String(f.antrieb);
        EXPECT_EQ(form->AntriebsergebnisseGezeigt(), f.gezeigt) << f.katalog << " " << f.antrieb;
    }
}

} // namespace
