// The first valve sheet of the standard design driven offscreen through its
// widgets, on the lists of the reference database.
#include "sheets/blatt_ventil1.h"
#include "sheets/dienste.h"
#include "sheets/form1.h"
#include "sheets/posdatei.h"
#include "sheets/widgets.h"

#include "fields/codelisten.h"
#include "fields/comboBok_widgets.h"
#include "fields/numtext.h"
#include "positions/posformat.h"
#include "valves/rechenzellen.h"
#include "support/positionsfenster_fixture.h"
#include "support/referenzdatenbank.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace sheets;
using platform::ModalResult;

namespace {

class Ventilblatt1Test : public testsupport::PositionsfensterTest {
protected:
    static void SetUpTestSuite()
    {
        testsupport::ReferenzdatenbankOeffnen();
        fields::Codelisten.Texte[fields::kListeBAUFV] = fields::Codelisten.Kennungen[fields::kListeBAUFV];
        // A noise-reduction list with a "III" element but no "II" text.
        QStringList st = fields::Codelisten.Kennungen[fields::kListeST];
        st[2] = QStringLiteral("Div 2");
        st[3] = QStringLiteral("Div III");
        stTexte = fields::Codelisten.Texte[fields::kListeST];
        fields::Codelisten.Texte[fields::kListeST] = st;
    }
    static void TearDownTestSuite()
    {
        fields::Codelisten.Texte[fields::kListeST] = stTexte;
    }
    static inline QStringList stTexte;

    void SetUp() override
    {
        ASSERT_TRUE(fields::Referenzdatenbank) << "reference database not built";
        PositionsfensterTest::SetUp();
        RegistriereVentilblatt1();
        NeuePosition({.datenbank = "Frei", .bauart = "STD"});
        SetzeSpalte(positions::Tabelle::Ventil1, 1, {"3241", "P1", "15", "40", "", "", "4", "", "", "15", "10"});
        form->Zellen().Hub = 15;
        form->Zellen().Sitz = 10;
    }
    Tvendaformstd1* oeffne() { return OeffneBlatt<Tvendaformstd1>(EditorArt::VentilStd1); }
    // The user types `text` into the combo and leaves it.
    static void tippeUndVerlasse(Tvendaformstd1* s, QComboBox* c, const QString& text)
    {
        c->setFocus();
        c->setEditText(text);
        s->okbtn->setFocus();
    }
    static void standard(QComboBox* c, int index)
    {
        c->setFocus();
        c->setCurrentIndex(index);
        emit c->activated(index);
    }
};

TEST_F(Ventilblatt1Test, OpenAndCloseUntouchedKeepsThePositionSavedAndCurrent)
{
    form->MarkValveResultsCurrent();
    form->setgespeichert(true);
    Tvendaformstd1* s = oeffne();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->dncbox->currentText(), QStringLiteral("15"));
    EXPECT_GE(s->dncbox->currentIndex(), 0);
    s->hubedit->setFocus();
    s->dncbox->setFocus();
    EXPECT_TRUE(s->Deaktivieren());
    EXPECT_TRUE(form->Gespeichert);
    EXPECT_TRUE(form->GridAktuell(form->ergebnis1grid));
    EXPECT_EQ(Zelle(form->venda1grid, 1, 2), QStringLiteral("15"));
    EXPECT_EQ(Zelle(form->venda1grid, 0, 2), QStringLiteral("D28"));
    EXPECT_EQ(Zelle(form->venda1grid, 0, 9), QStringLiteral("D39 [mm]"));
    EXPECT_EQ(antworten.count(), 0);
}

TEST_F(Ventilblatt1Test, NominalSizePressureAndKvsChecks)
{
    struct Fall {
        const char* name;
        int feld; // 0 DN, 1 PN, 2 Kvs
        int standardIndex;
        const char* eingabe;
        const char* code;  // stored code
        const char* shown; // the combo afterwards
        bool fehler;
    };
    const Fall faelle[] = {
        {"DIN size", 0, 0, "25", "25", "25", false},
        {"listed ANSI size", 0, 1, "4", "100", "4\"", false},
        {"unlisted ANSI size in mm", 0, 1, "3.7", "93.98", "3.7\"", false},
        {"unreadable ANSI size", 0, 1, "abc", "", "", true},
        {"listed class", 1, 1, "150", "20", "150", false},
        {"unlisted class", 1, 1, "75", "12.50", "75", false},
        {"PN", 1, 0, "40", "40", "40", false},
        {"listed Cv", 2, 1, "0.12", "0.1", "0.12", false},
        {"unlisted Cv", 2, 1, "1000", "865.00", "1000", false},
        {"empty clears", 2, 1, "", "", "", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        (f.feld == 0 ? form->dn_ui : f.feld == 1 ? form->pn_ui : form->kvs_ui) = f.standardIndex;
        Tvendaformstd1* s = oeffne();
        ASSERT_NE(s, nullptr);
        platform::ScriptedAnswerer meldungen;
        QComboBox* c = f.feld == 0 ? s->dncbox : f.feld == 1 ? static_cast<QComboBox*>(s->pncbox) : s->kvscbox;
        tippeUndVerlasse(s, c, QLatin1String(f.eingabe));
        EXPECT_EQ(form->Eingabefehler, f.fehler);
        positions::Dateiwerte& w = Dateiwerte(*form);
        const QString& code = f.feld == 0 ? w.dn_v : f.feld == 1 ? w.pn_v : w.kvs_v;
        if (f.fehler) {
            ASSERT_EQ(meldungen.count(), 1);
            EXPECT_TRUE(meldungen.requests()[0].text.startsWith(QStringLiteral("M161 ")));
            EXPECT_FALSE(s->Deaktivieren());
            // Emptying the field always lets the sheet go.
            tippeUndVerlasse(s, c, QString());
            EXPECT_FALSE(form->Eingabefehler);
        } else {
            EXPECT_EQ(meldungen.count(), 0);
            EXPECT_EQ(code, QLatin1String(f.code));
            EXPECT_EQ(c->currentText(), QLatin1String(f.shown));
        }
        EXPECT_TRUE(s->Deaktivieren());
        form->dn_ui = form->pn_ui = form->kvs_ui = 0;
    }
}

TEST_F(Ventilblatt1Test, NoiseReductionTwoRule)
{
    Tvendaformstd1* s = oeffne();
    ASSERT_NE(s, nullptr);
    const int ii = s->stcbox->findText(QStringLiteral("Div II"));
    ASSERT_GE(ii, 0);
    EXPECT_EQ(s->stcbox->itemText(ii + 1), QStringLiteral("Div III"));
    s->stcbox->setFocus();
    s->stcbox->setCurrentIndex(ii);
    s->okbtn->setFocus();
    EXPECT_EQ(Dateiwerte(*form).noisred_v, QStringLiteral("II"));
    s->stcbox->setFocus();
    s->stcbox->setCurrentIndex(ii + 1);
    s->okbtn->setFocus();
    EXPECT_EQ(Dateiwerte(*form).noisred_v, QStringLiteral("III"));
}

TEST_F(Ventilblatt1Test, StandardSwitches)
{
    Tvendaformstd1* s = oeffne();
    ASSERT_NE(s, nullptr);
    tippeUndVerlasse(s, s->dncbox, QStringLiteral("15"));
    // 15 has an ANSI text: shown, nothing asked.
    standard(s->dnlcbox, 1);
    EXPECT_EQ(s->dncbox->currentText(), QStringLiteral("1/2\""));
    EXPECT_EQ(form->dn_ui, 1);
    EXPECT_EQ(antworten.count(), 0);

    // A Kvs without a Cv text: No reverts the switch, Yes clears.
    tippeUndVerlasse(s, s->kvscbox, QStringLiteral("4.123"));
    antworten.push(ModalResult::No);
    standard(s->kvslcbox, 1);
    ASSERT_EQ(antworten.count(), 1);
    EXPECT_TRUE(antworten.requests()[0].text.startsWith(QStringLiteral("M549 ")));
    EXPECT_EQ(s->kvslcbox->currentIndex(), 0);
    EXPECT_EQ(s->kvscbox->currentText(), QStringLiteral("4.123"));
    antworten.push(ModalResult::Yes);
    standard(s->kvslcbox, 1);
    EXPECT_EQ(s->kvscbox->currentText(), QString());
    EXPECT_TRUE(Dateiwerte(*form).kvs_v.isEmpty());
    EXPECT_EQ(form->kvs_ui, 1);

    // The PN standard empties PN and material.
    tippeUndVerlasse(s, s->pncbox, QStringLiteral("40"));
    Dateiwerte(*form).bodymat_v = QStringLiteral("1.0619");
    s->werkstoffcbox->setEditText(QStringLiteral("1.0619"));
    standard(s->pnlcbox, 1);
    EXPECT_TRUE(s->pncbox->currentText().isEmpty());
    EXPECT_TRUE(s->werkstoffcbox->currentText().isEmpty());
    EXPECT_TRUE(Dateiwerte(*form).pn_v.isEmpty());
    EXPECT_TRUE(Dateiwerte(*form).bodymat_v.isEmpty());
    EXPECT_TRUE(s->Deaktivieren());
    EXPECT_EQ(form->pn_ui, 1);
    EXPECT_EQ(Zelle(form->venda1grid, 1, 2), QStringLiteral("1/2\""));
}

TEST_F(Ventilblatt1Test, InvalidTravelWritesNothing)
{
    Tvendaformstd1* s = oeffne();
    ASSERT_NE(s, nullptr);
    platform::ScriptedAnswerer meldungen;
    s->typedit->setText(QStringLiteral("P2"));
    s->hubedit->setFocus();
    s->hubedit->setText(QStringLiteral("x"));
    EXPECT_FALSE(s->Deaktivieren());
    EXPECT_TRUE(form->Eingabefehler);
    EXPECT_EQ(meldungen.count(), 1);
    EXPECT_EQ(Zelle(form->venda1grid, 1, 1), QStringLiteral("P1"));
    EXPECT_EQ(Zelle(form->venda1grid, 1, 9), QStringLiteral("15"));
    s->hubedit->setText(QStringLiteral("20"));
    EXPECT_TRUE(s->Deaktivieren());
    EXPECT_EQ(form->Zellen().Hub, 20.0);
    EXPECT_EQ(Zelle(form->venda1grid, 1, 1), QStringLiteral("P2"));
}

TEST_F(Ventilblatt1Test, TravelUnitConvertsAndEnterWalksTheRows)
{
    Tvendaformstd1* s = oeffne();
    ASSERT_NE(s, nullptr);
    form->Zellen().Hub = 25.4;
    s->hubedit->setText(QStringLiteral("25.4"));
    s->hubecbox->setFocus();
    s->hubecbox->setCurrentIndex(1);
    emit s->hubecbox->activated(1);
    EXPECT_EQ(s->hubedit->text(), QStringLiteral("1"));
    EXPECT_EQ(form->travel_ui, 1);

    QWidget* w = s->baureiheedit;
    w->setFocus();
    for (int r = 1; r < 11; ++r) {
        QTest::keyClick(w, Qt::Key_Return);
        w = s->ZeilenControl(r);
        EXPECT_EQ(s->focusWidget(), w) << r;
    }
    QTest::keyClick(s->dncbox, Qt::Key_PageDown);
    EXPECT_EQ(s->focusWidget(), s->dnlcbox);
    QTest::keyClick(s->dnlcbox, Qt::Key_Return);
    EXPECT_EQ(s->focusWidget(), s->dncbox);
}

} // namespace
