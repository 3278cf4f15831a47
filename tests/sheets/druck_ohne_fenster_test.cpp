// Printing a position that never had a window: a record filled in as a
// reader fills it, with a grid-based valve object over it, printed to a PDF
// by the print job.
#include "druck_fixture.h"

#include "fields/comboBok.h"
#include "positions/gitter.h"
#include "positions/position.h"
#include "valves/ventil.h"

#include <QComboBox>
#include <QProcess>

using namespace sheets;

namespace {

// A position without a window: the record and what its valve object asks
// of it, with nothing shown.
class Satz : public positions::Position, public valves::TVentilFenster {
public:
    ~Satz() override { Ventil.reset(); }
    positions::Position& Position() override { return *this; }
    QString BauformComboText() const override { return BauformText; }
    int BauformComboEintrag() const override { return VentilartIndex; }
    int& BauformIndexWert() override { return BauformIndex; }
    QString KatalogWert() const override { return Katalog; }
    platform::IniFile* IniObjektWert() const override { return IniObjekt; }
    void SetzeGrenzGeschwFluessig(double) override {}
};

// The text of a PDF, by poppler's pdftotext.
QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

using DruckOhneFenster = DruckFixture;

TEST_F(DruckOhneFenster, ARecordPrintsItsHeaderTablesAndValveBlockToPdf)
{
    Satz pos;
    pos.PosNr = QStringLiteral("PV-17");
    pos.MessNr = QStringLiteral("FIC-204");
    pos.Kunde = QStringLiteral("Nordwerk");
    pos.Dateiname = tmp.filePath(QStringLiteral("ohne.pos"));
    pos.SetzeEinheitensystem(QStringLiteral("SI"));
    pos.Zustand = 2;
    pos.MediumText = QStringLiteral("Stickstoffgemisch");
    pos.ZustandText = QStringLiteral("Gasphase");
    pos.Rechenstandard = QStringLiteral("DIN IEC");
    pos.Ventilbauart = QStringLiteral("STD");
    pos.Katalog = QStringLiteral("Frei");
    pos.BauformCaption = QStringLiteral("Bauformtext");
    pos.BauformText = QStringLiteral("Eckventil");
    using T = positions::Tabelle;
    const struct {
        T tabelle;
        int spalte, zeile;
        const char* text;
    } zellen[] = {
        {T::Prozess, 1, 1, "1234.5"},  {T::Prozess, 1, 2, "6.5"}, {T::Prozess, 1, 3, "4.25"},
        {T::Prozess, 2, 1, "987.25"},  {T::Medium, 1, 1, "1.165"}, {T::Ergebnis1, 1, 0, "17.75"},
        {T::Ventil1, 1, 2, "DN65"},   {T::Rohr, 1, 1, "Edelstahlrohr"},
    };
    for (const auto& z : zellen)
        positions::SetzeZelle(pos.Tab(z.tabelle), z.spalte, z.zeile, QLatin1String(z.text));
    pos.MarkValveResultsCurrent();
    pos.Ventil = std::make_unique<valves::TKompatibel>(pos);

    DruckAuswahl auswahl;
    auswahl.antriebsdaten = false;
    DruckerWahl wahl;
    wahl.Pdf = true;
    const QString pdf = tmp.filePath(QStringLiteral("ohne.pdf"));
    DruckePosition(pos, auswahl, wahl, QStringLiteral("ohne"), pdf);

    EXPECT_EQ(Seiten(pdf), 1);
    const QString text = pdfText(pdf);
    for (const char* wert : {"PV-17", "FIC-204", "Nordwerk", "Stickstoffgemisch", "Gasphase", "1234.5", "987.25",
                             "4.25", "1.165", "17.75", "Bauformtext", "Eckventil", "DN65", "Edelstahlrohr"})
        EXPECT_TRUE(text.contains(QLatin1String(wert))) << wert << "\n" << text.toStdString();
}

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

    EXPECT_TRUE(form->AntriebsergebnisseGezeigt);
    form->TeilZeigen(valves::Fensterteil::AntriebsergebnisGitter, false);
    EXPECT_FALSE(form->AntriebsergebnisseGezeigt);
    form->ergebnis4grid->show();
    EXPECT_TRUE(form->AntriebsergebnisseGezeigt);
}

} // namespace
