// The coded rows of the standard valve's first page in the real program
// with the built language files, German and English: each row's caption
// names the field whose list the row offers and whose value it shows, in
// the data sheet, in the position window's grid and in the printed valve
// block. The field's name comes from the field-property table, which binds
// it to the row's position-file key.
#include "hauptfenster_fixture.h"

#include "fields/codelisten.h"
#include "fields/feldnummern.h"
#include "fields/feldprop.h"
#include "fields/referenzdb.h"
#include "platform/druckflaeche.h"
#include "editors/blatt_ventil1.h"
#include "printing/druck.h"
#include "editors/editorbasis.h"
#include "sheets/form1.h"
#include "editors/widgets.h"
#include "shell/mainform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QTableWidget>
#include <QTest>

namespace {

using editors::EditorArt;
using editors::Tvendaformstd1;

struct CodierteZeile {
    int zeile;                  // row of venda1grid, as the position file counts it
    int feld;                   // field number of the row's key
    const char* liste;          // code list its combo offers (nullptr: filled on entry)
    QLabel* Tvendaformstd1::*label;
};

const CodierteZeile kZeilen[] = {
    {4, fields::feld::kWerkstoff, nullptr, &Tvendaformstd1::werkstoffl},
    {5, fields::feld::kGeraeuschminderung, fields::Codeliste::ST, &Tvendaformstd1::stroemungsteilerl},
    {7, fields::feld::kKL, fields::Codeliste::KL, &Tvendaformstd1::kennliniel},
    {8, fields::feld::kFLR, fields::Codeliste::FLR, &Tvendaformstd1::fliessrichtl},
};

class Ventilzeilen : public HauptfensterFixture {
protected:
    static std::string feldname(int feld)
    {
        return fields::DbSprachText(fields::FeldPropListe.at(std::size_t(feld)).Namenstext).toStdString();
    }
    static int layoutZeile(QGridLayout* g, QWidget* w)
    {
        int zeile = -1, spalte = 0, zeilen = 0, spalten = 0;
        const int i = g->indexOf(w);
        if (i >= 0)
            g->getItemPosition(i, &zeile, &spalte, &zeilen, &spalten);
        return zeile;
    }
    // The text printed directly left of `text` on its line.
    static std::string links(const platform::TAufnahmeFlaeche& a, const QString& text)
    {
        const platform::TAufnahmeFlaeche::Eintrag* wert = a.FindeText(text);
        if (!wert)
            return "<not printed>";
        const platform::TAufnahmeFlaeche::Eintrag* davor = nullptr;
        for (const auto& e : a.eintraege)
            if (e.art == platform::TAufnahmeFlaeche::Art::Text && e.punkte[0].y() == wert->punkte[0].y()
                && e.punkte[0].x() < wert->punkte[0].x() && (!davor || e.punkte[0].x() > davor->punkte[0].x()))
                davor = &e;
        return davor ? davor->text.toStdString() : "<nothing>";
    }
};

TEST_F(Ventilzeilen, EachCaptionStandsBesideItsOwnListAndValue)
{
    sheets::TForm1* f = NeuePosition();
    ASSERT_TRUE(f);
    ASSERT_EQ(f->Satz().Ventilbauart, QStringLiteral("STD"));
    ASSERT_EQ(f->Satz().Katalog, QStringLiteral("Frei"));
    auto pruefen = [&](const char* sprache) {
        SCOPED_TRACE(sprache);
        // Window grid.
        for (const CodierteZeile& z : kZeilen) {
            ASSERT_FALSE(feldname(z.feld).empty()) << z.feld;
            EXPECT_EQ(editors::Zelle(f->venda1grid, 0, z.zeile).toStdString(), feldname(z.feld)) << "grid row " << z.zeile;
        }

        // Data sheet: the label beside the row's combo, and the list the
        // combo offers.
        f->venda1grid->setCurrentCell(0, 0);
        f->OeffneEditor(EditorArt::VentilStd1);
        QPointer<Tvendaformstd1> s = dynamic_cast<Tvendaformstd1*>(editors::TEditorBasis::Offen(EditorArt::VentilStd1));
        ASSERT_TRUE(s);
        auto* layout = qobject_cast<QGridLayout*>(s->layout());
        ASSERT_TRUE(layout);
        for (const CodierteZeile& z : kZeilen) {
            SCOPED_TRACE(z.zeile);
            QLabel* label = s->*z.label;
            auto* combo = qobject_cast<QComboBox*>(s->ZeilenControl(z.zeile));
            ASSERT_TRUE(combo);
            EXPECT_EQ(label->text().toStdString(), feldname(z.feld));
            EXPECT_EQ(layoutZeile(layout, label), layoutZeile(layout, combo));
            if (!z.liste)
                continue;
            QStringList texte;
            fields::FillCodeListTexts(QLatin1String(z.liste), texte);
            ASSERT_FALSE(texte.isEmpty());
            for (const QString& t : texte)
                EXPECT_GE(combo->findText(t), 0) << z.liste << " " << t.toStdString();
        }
        s->Deaktivieren();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(s);

        // Printed valve block: the caption printed left of each row's value.
        for (const CodierteZeile& z : kZeilen)
            editors::SetzeZelle(f->venda1grid, 1, z.zeile, QStringLiteral("<row %1>").arg(z.zeile));
        platform::TAufnahmeFlaeche a;
        printing::DruckeBerechnungsblatt(f->Satz(), printing::Druckauswahl(), a, true);
        for (const CodierteZeile& z : kZeilen)
            EXPECT_EQ(links(a, QStringLiteral("<row %1>").arg(z.zeile)), feldname(z.feld)) << "printed row " << z.zeile;

        // The second valve grid's rows print beside the captions the window
        // shows them with (packing, sealing, balancing, leakage, bonnet).
        for (int zeile = 1; zeile <= 5; ++zeile)
            editors::SetzeZelle(f->venda2grid, 1, zeile, QStringLiteral("<v2 %1>").arg(zeile));
        platform::TAufnahmeFlaeche b;
        printing::DruckeBerechnungsblatt(f->Satz(), printing::Druckauswahl(), b, true);
        for (int zeile = 1; zeile <= 5; ++zeile)
            EXPECT_EQ(QString::fromStdString(links(b, QStringLiteral("<v2 %1>").arg(zeile))).trimmed(),
                      editors::Zelle(f->venda2grid, 0, zeile).trimmed())
                << "printed row " << zeile << " of the second grid";
    };
    pruefen("de");
    ASSERT_TRUE(main_->SetzeSprache("e1"));
    pruefen("e1");
    EXPECT_EQ(antworten_->count(), 0);
}

} // namespace
