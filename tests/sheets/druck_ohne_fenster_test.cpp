// What the sheets print of a window comes from its record: the window keeps
// its header in the record (a record without a window prints in
// tests/printing).
#include "support/druck_fixture.h"
#include "support/ventilarten.h"

#include "fields/comboBok_widgets.h"
#include "valves/ventil.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace sheets;

namespace {

using DruckOhneFenster = DruckFixture;

// What the window's header shows and what the sheets print of its record
// are one: the header's texts are a function of the record, however the
// header changes: typed, chosen, emptied, offered by the program or
// relabelled.
TEST_F(DruckOhneFenster, TheWindowShowsTheHeaderTextsTheRecordPrints)
{
    auto gezeigt = [this] {
        const positions::Kopftexte k = positions::KopfTexte(form->Satz());
        return std::vector<QString>{k.Medium, k.Zustand, k.Bauform, k.BauformCaption, k.AntriebsbauformCaption};
    };
    auto imFenster = [this] {
        auto combo = [](const QComboBox* c) { return c->currentIndex() < 0 ? QString() : c->currentText(); };
        return std::vector<QString>{form->MediumCBox->currentText(), combo(form->zustandcbox),
                                    combo(form->ventilbauformcbox), form->ventilbauforml->text(),
                                    form->antriebbauforml->text()};
    };

    // A medium name being typed prints as typed.
    form->MediumCBox->setFocus();
    form->MediumCBox->lineEdit()->clear();
    QTest::keyClicks(form->MediumCBox->lineEdit(), QStringLiteral("Heizwasser"));
    EXPECT_EQ(positions::KopfTexte(form->Satz()).Medium, QStringLiteral("Heizwasser"));
    EXPECT_EQ(gezeigt(), imFenster());
    form->zustandcbox->setCurrentIndex(2);
    EXPECT_EQ(positions::KopfTexte(form->Satz()).Zustand, form->zustandcbox->itemText(2));
    EXPECT_EQ(gezeigt(), imFenster());
    form->zustandcbox->setCurrentIndex(-1);
    EXPECT_EQ(positions::KopfTexte(form->Satz()).Zustand, QString());

    const testsupport::VentilartenListe arten({QStringLiteral("Eckform"), QStringLiteral("Dreiwege")});
    form->FillValveKindCombo();
    ASSERT_GE(form->ventilbauformcbox->count(), 2);
    form->ventilbauformcbox->setCurrentIndex(1);
    EXPECT_EQ(positions::KopfTexte(form->Satz()).Bauform, positions::AngeboteneVentilartTexte().value(1));
    EXPECT_EQ(gezeigt(), imFenster());
    form->ventilbauformcbox->setCurrentIndex(-1);
    EXPECT_EQ(positions::KopfTexte(form->Satz()).Bauform, QString());
    form->Satz().AntriebsartenLaden();
    form->antriebbauformcbox->setCurrentIndex(0);
    EXPECT_EQ(positions::KopfTexte(form->Satz()).Antriebsbauform, form->antriebbauformcbox->currentText());

    fields::Textgruppen t = fields::Texte();
    t.Positionsfenster = [](int n) { return QStringLiteral("P%1").arg(n); };
    fields::SetzeTextgruppen(t);
    RelabelPositionWindow(*form);
    EXPECT_EQ(positions::KopfTexte(form->Satz()).BauformCaption, QStringLiteral("P10"));
    EXPECT_EQ(positions::KopfTexte(form->Satz()).AntriebsbauformCaption, QStringLiteral("P8"));
    EXPECT_EQ(gezeigt(), imFenster());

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
        form->Satz().Katalog = QLatin1String(f.katalog);
        form->Satz().Antriebbauart = QLatin1String(f.antrieb);
        EXPECT_EQ(form->Satz().AntriebsergebnisseGezeigt(), f.gezeigt) << f.katalog << " " << f.antrieb;
    }
}

} // namespace
