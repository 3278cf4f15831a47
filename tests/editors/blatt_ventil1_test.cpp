// The first valve sheet of the standard design driven offscreen through its
// widgets, on the lists of the reference database.
#include "editors/blatt_ventil1.h"
#include "editors/dienste.h"
#include "sheets/form1.h"
#include "sheets/posdatei.h"
#include "editors/widgets.h"

#include "fields/codelisten.h"
#include "fields/comboBok_widgets.h"
#include "fields/numtext.h"
#include "valves/drucktemp.h"
#include "positions/posformat.h"
#include "valves/rechenzellen.h"
#include "support/positionsfenster_fixture.h"
#include "support/referenzdatenbank.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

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
        editors::RegistriereVentilblatt1();
        NeuePosition({.datenbank = "Frei", .bauart = "STD"});
        SetzeSpalte(positions::Tabelle::Ventil1, 1, {"3241", "P1", "15", "40", "", "", "4", "", "", "15", "10"});
        form->Satz().Zellen().Hub = 15;
        form->Satz().Zellen().Sitz = 10;
    }
    editors::Tvendaformstd1* oeffne() { return OeffneBlatt<editors::Tvendaformstd1>(editors::EditorArt::VentilStd1); }
    // The user types `text` into the combo and leaves it.
    static void tippeUndVerlasse(editors::Tvendaformstd1* s, QComboBox* c, const QString& text)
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
    form->Satz().MarkValveResultsCurrent();
    form->Satz().setgespeichert(true);
    editors::Tvendaformstd1* s = oeffne();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->dncbox->currentText(), QStringLiteral("15"));
    EXPECT_GE(s->dncbox->currentIndex(), 0);
    s->hubedit->setFocus();
    s->dncbox->setFocus();
    EXPECT_TRUE(s->Deaktivieren());
    EXPECT_TRUE(form->Satz().Gespeichert);
    EXPECT_TRUE(form->Satz().VentilErgebnisseAktuell());
    EXPECT_EQ(editors::Zelle(form->venda1grid, 1, 2), QStringLiteral("15"));
    EXPECT_EQ(editors::Zelle(form->venda1grid, 0, 2), QStringLiteral("D28"));
    EXPECT_EQ(editors::Zelle(form->venda1grid, 0, 9), QStringLiteral("D39 [mm]"));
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
        // The rated classes no list offers keep their stage.
        {"Class 125", 1, 1, "125", "10", "125", false},
        {"Class 250", 1, 1, "250", "25", "250", false},
        {"unlisted class", 1, 1, "75", "12.50", "75", false},
        {"PN", 1, 0, "40", "40", "40", false},
        {"listed Cv", 2, 1, "0.12", "0.1", "0.12", false},
        {"unlisted Cv", 2, 1, "1000", "865.00", "1000", false},
        {"empty clears", 2, 1, "", "", "", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        (f.feld == 0 ? form->Satz().dn_ui : f.feld == 1 ? form->Satz().pn_ui : form->Satz().kvs_ui) = f.standardIndex;
        editors::Tvendaformstd1* s = oeffne();
        ASSERT_NE(s, nullptr);
        platform::ScriptedAnswerer meldungen;
        QComboBox* c = f.feld == 0 ? s->dncbox : f.feld == 1 ? static_cast<QComboBox*>(s->pncbox) : s->kvscbox;
        tippeUndVerlasse(s, c, QLatin1String(f.eingabe));
        EXPECT_EQ(form->Satz().Eingabefehler, f.fehler);
        positions::Dateiwerte& w = editors::Dateiwerte(*form);
        const QString& code = f.feld == 0 ? w.dn_v : f.feld == 1 ? w.pn_v : w.kvs_v;
        if (f.fehler) {
            ASSERT_EQ(meldungen.count(), 1);
            EXPECT_TRUE(meldungen.requests()[0].text.startsWith(QStringLiteral("M161 ")));
            EXPECT_FALSE(s->Deaktivieren());
            // Emptying the field always lets the sheet go.
            tippeUndVerlasse(s, c, QString());
            EXPECT_FALSE(form->Satz().Eingabefehler);
        } else {
            EXPECT_EQ(meldungen.count(), 0);
            EXPECT_EQ(code, QLatin1String(f.code));
            EXPECT_EQ(c->currentText(), QLatin1String(f.shown));
        }
        EXPECT_TRUE(s->Deaktivieren());
        form->Satz().dn_ui = form->Satz().pn_ui = form->Satz().kvs_ui = 0;
    }
}

TEST_F(Ventilblatt1Test, NoiseReductionTwoRule)
{
    editors::Tvendaformstd1* s = oeffne();
    ASSERT_NE(s, nullptr);
    const int ii = s->stcbox->findText(QStringLiteral("Div II"));
    ASSERT_GE(ii, 0);
    EXPECT_EQ(s->stcbox->itemText(ii + 1), QStringLiteral("Div III"));
    s->stcbox->setFocus();
    s->stcbox->setCurrentIndex(ii);
    s->okbtn->setFocus();
    EXPECT_EQ(editors::Dateiwerte(*form).noisred_v, QStringLiteral("II"));
    s->stcbox->setFocus();
    s->stcbox->setCurrentIndex(ii + 1);
    s->okbtn->setFocus();
    EXPECT_EQ(editors::Dateiwerte(*form).noisred_v, QStringLiteral("III"));
}

// The shipped lists hold a "II" text of their own (the texts read as the
// identifiers): it is offered once, and stores its code.
TEST_F(Ventilblatt1Test, NoiseReductionTwoOfTheShippedListOnce)
{
    const QStringList geaendert = fields::Codelisten.Texte[fields::kListeST];
    fields::Codelisten.Texte[fields::kListeST] = fields::Codelisten.Kennungen[fields::kListeST];
    editors::Tvendaformstd1* s = oeffne();
    ASSERT_NE(s, nullptr);
    QStringList angeboten;
    for (int i = 0; i < s->stcbox->count(); ++i)
        angeboten << s->stcbox->itemText(i);
    fields::Codelisten.Texte[fields::kListeST] = geaendert;
    EXPECT_EQ(angeboten.count(QStringLiteral("II")), 1) << angeboten.join(u' ').toStdString();
    s->stcbox->setFocus();
    s->stcbox->setCurrentIndex(int(angeboten.indexOf(QStringLiteral("II"))));
    s->okbtn->setFocus();
    EXPECT_EQ(editors::Dateiwerte(*form).noisred_v, QStringLiteral("II"));
}

TEST_F(Ventilblatt1Test, StandardSwitches)
{
    editors::Tvendaformstd1* s = oeffne();
    ASSERT_NE(s, nullptr);
    tippeUndVerlasse(s, s->dncbox, QStringLiteral("15"));
    // 15 has an ANSI text: shown, nothing asked.
    standard(s->dnlcbox, 1);
    EXPECT_EQ(s->dncbox->currentText(), QStringLiteral("1/2\""));
    EXPECT_EQ(form->Satz().dn_ui, 1);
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
    EXPECT_TRUE(editors::Dateiwerte(*form).kvs_v.isEmpty());
    EXPECT_EQ(form->Satz().kvs_ui, 1);

    // The PN standard empties PN and material.
    tippeUndVerlasse(s, s->pncbox, QStringLiteral("40"));
    editors::Dateiwerte(*form).bodymat_v = QStringLiteral("1.0619");
    s->werkstoffcbox->setEditText(QStringLiteral("1.0619"));
    standard(s->pnlcbox, 1);
    EXPECT_TRUE(s->pncbox->currentText().isEmpty());
    EXPECT_TRUE(s->werkstoffcbox->currentText().isEmpty());
    EXPECT_TRUE(editors::Dateiwerte(*form).pn_v.isEmpty());
    EXPECT_TRUE(editors::Dateiwerte(*form).bodymat_v.isEmpty());
    EXPECT_TRUE(s->Deaktivieren());
    EXPECT_EQ(form->Satz().pn_ui, 1);
    EXPECT_EQ(editors::Zelle(form->venda1grid, 1, 2), QStringLiteral("1/2\""));
}

TEST_F(Ventilblatt1Test, InvalidTravelWritesNothing)
{
    editors::Tvendaformstd1* s = oeffne();
    ASSERT_NE(s, nullptr);
    platform::ScriptedAnswerer meldungen;
    s->typedit->setText(QStringLiteral("P2"));
    s->hubedit->setFocus();
    s->hubedit->setText(QStringLiteral("x"));
    EXPECT_FALSE(s->Deaktivieren());
    EXPECT_TRUE(form->Satz().Eingabefehler);
    EXPECT_EQ(meldungen.count(), 1);
    EXPECT_EQ(editors::Zelle(form->venda1grid, 1, 1), QStringLiteral("P1"));
    EXPECT_EQ(editors::Zelle(form->venda1grid, 1, 9), QStringLiteral("15"));
    s->hubedit->setText(QStringLiteral("20"));
    EXPECT_TRUE(s->Deaktivieren());
    EXPECT_EQ(form->Satz().Zellen().Hub, 20.0);
    EXPECT_EQ(editors::Zelle(form->venda1grid, 1, 1), QStringLiteral("P2"));
}

TEST_F(Ventilblatt1Test, TravelUnitConvertsAndEnterWalksTheRows)
{
    editors::Tvendaformstd1* s = oeffne();
    ASSERT_NE(s, nullptr);
    form->Satz().Zellen().Hub = 25.4;
    s->hubedit->setText(QStringLiteral("25.4"));
    s->hubecbox->setFocus();
    s->hubecbox->setCurrentIndex(1);
    emit s->hubecbox->activated(1);
    EXPECT_EQ(s->hubedit->text(), QStringLiteral("1"));
    EXPECT_EQ(form->Satz().travel_ui, 1);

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

// ---- Ratings of the PN and material entries ----

// The darkest channel of an entry as its combo's delegate draws it: the
// text of a grey entry is no darker than its grey.
int dunkelsterKanal(QComboBox* combo, QAbstractItemView* sicht, int zeile)
{
    QImage bild(200, 20, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter maler(&bild);
    QStyleOptionViewItem option;
    option.rect = bild.rect();
    option.palette = combo->palette();
    option.palette.setColor(QPalette::Base, Qt::white);
    option.palette.setColor(QPalette::Text, Qt::black);
    option.font = combo->font();
    sicht->itemDelegate()->paint(&maler, option, sicht->model()->index(zeile, 0));
    maler.end();
    int dunkel = 255;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            dunkel = std::min({dunkel, c.red(), c.green(), c.blue()});
        }
    return dunkel;
}

class Ventilblatt1Rating : public Ventilblatt1Test {
protected:
    void SetUp() override
    {
        Ventilblatt1Test::SetUp();
        valves::DruckTemp().Laden(valves::DruckTempRecords(QStringLiteral(TARVIK_BIN_DIR "/db/db4/drtke")));
        ASSERT_TRUE(valves::DruckTemp().Schaeden().isEmpty());
        werksTexte = fields::Codelisten.Texte[fields::kListeWERKS];
        fields::Codelisten.Texte[fields::kListeWERKS] = {
            "0.6025 / EN-GJL-250", "0.7043 / EN-GJS-400-18-LT", "1.0619 / GP240GH", "1.4408 / GX5CrNiMo19-11-2",
            "1.1138", "1.4308 / GX5CrNi19-10", "1.4571 / X6CrNiMoTi17-12-2", "1.0460 / P250GH", "A216 WCC",
            "A351 CF8M", "FC250", "A126 B", "1.4404 / X2CrNiMo17-12-2", "1.7357 / G17CrMo5-5",
            "1.7706 / G17CrMoV5-10", "A217 WC6", "A352 LCB", "A217 WC6", "A351 CF8", "CC491K"};
        // Water at 20 degC and 30 bar absolute in case 1.
        Setze(positions::Tabelle::Prozess, 1, 4, QStringLiteral("20"));
        form->Satz().t1[1] = 20;
        form->Satz().p1[1] = 30;
        form->Satz().t1_ui = form->Satz().p1_ui = 0;
    }
    void TearDown() override
    {
        fields::Codelisten.Texte[fields::kListeWERKS] = werksTexte;
        valves::DruckTemp().Leeren();
        Ventilblatt1Test::TearDown();
    }
    static std::vector<int> marken(QComboBox* c)
    {
        std::vector<int> m;
        for (int i = 0; i < c->count(); ++i)
            m.push_back(c->itemData(i, Qt::UserRole).toInt());
        return m;
    }
    QStringList werksTexte;
};

TEST_F(Ventilblatt1Rating, EnteringMarksStagesAndKeepsTheRatedMaterials)
{
    editors::Tvendaformstd1* s = oeffne();
    ASSERT_NE(s, nullptr);
    // No material yet: a stage is marked when any material holds 30 bar(a)
    // at it; PN 6 is no stage of the ratings.
    s->pncbox->setFocus();
    ASSERT_EQ(s->pncbox->itemText(0), QStringLiteral("6"));
    EXPECT_EQ(marken(s->pncbox), (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_GE(dunkelsterKanal(s->pncbox, s->pncbox->view(), 3), 0xA0); // PN 25 grey
    EXPECT_LT(dunkelsterKanal(s->pncbox, s->pncbox->view(), 4), 0x80); // PN 40 black

    // At PN 40 the material list keeps what holds 30 bar there: no grey
    // iron (not rated at PN 40), no bronze, no ASTM material.
    s->werkstoffcbox->setFocus();
    QStringList items;
    for (int i = 0; i < s->werkstoffcbox->count(); ++i)
        items << s->werkstoffcbox->itemText(i);
    EXPECT_EQ(items, (QStringList{"0.7043 / EN-GJS-400-18-LT", "1.0619 / GP240GH", "1.4408 / GX5CrNiMo19-11-2",
                                  "1.1138", "1.4308 / GX5CrNi19-10", "1.4571 / X6CrNiMoTi17-12-2", "1.0460 / P250GH",
                                  "1.4404 / X2CrNiMo17-12-2", "1.7357 / G17CrMo5-5", "1.7706 / G17CrMoV5-10"}));

    // The drop-down offers every material again, the unrated ones grey.
    s->werkstoffcbox->showPopup();
    ASSERT_EQ(s->werkstoffcbox->count(), 20);
    s->werkstoffcbox->hidePopup();
    EXPECT_GE(dunkelsterKanal(s->werkstoffcbox, s->werkstoffcbox->view(), 8), 0xC0); // A216 WCC
    EXPECT_LT(dunkelsterKanal(s->werkstoffcbox, s->werkstoffcbox->view(), 2), 0x80); // GP240GH

    // Choosing a material marks the stages for it: the steel at PN 40 and up.
    tippeUndVerlasse(s, s->werkstoffcbox, QStringLiteral("0.6025 / EN-GJL-250"));
    s->pncbox->setFocus();
    EXPECT_EQ(marken(s->pncbox), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    tippeUndVerlasse(s, s->werkstoffcbox, QStringLiteral("1.0619 / GP240GH"));
    s->pncbox->setFocus();
    EXPECT_EQ(marken(s->pncbox), (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(antworten.count(), 0);
}

TEST_F(Ventilblatt1Rating, TypingShowsTheMatchingMaterials)
{
    editors::Tvendaformstd1* s = oeffne();
    ASSERT_NE(s, nullptr);
    fields::TComboBok* c = s->werkstoffcbox;
    c->setFocus();
    c->setEditText(QString());
    QTest::keyClicks(c, QStringLiteral("gp"));
    EXPECT_TRUE(c->ListBox() == nullptr || !c->ListBox()->isVisible()); // two characters: no search
    QTest::keyClicks(c, QStringLiteral("2"));
    QListWidget* l = c->ListBox();
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(l->isVisible());
    QStringList treffer;
    for (int i = 0; i < l->count(); ++i)
        treffer << l->item(i)->text();
    EXPECT_EQ(treffer, (QStringList{"GP240GH", "1.0619 / GP240GH", "WN 1.0619 / GP240GH"}));
    const int zeile = l->sizeHintForRow(0);
    EXPECT_EQ(l->height(), (3 + 1) * zeile + 8);
    EXPECT_EQ(l->item(0)->sizeHint().width(), 400);
    EXPECT_EQ(l->geometry().top(), c->geometry().bottom() + 1);
    // A material not rated in the context (grey iron at PN 40) is grey in
    // the list as well; no hit hides the list.
    c->setEditText(QString());
    QTest::keyClicks(c, QStringLiteral("gjl"));
    ASSERT_TRUE(l->isVisible());
    ASSERT_EQ(l->item(0)->text(), QStringLiteral("EN-GJL-250"));
    EXPECT_GE(dunkelsterKanal(c, l, 0), 0xA0);
    c->setEditText(QString());
    QTest::keyClicks(c, QStringLiteral("xyz"));
    EXPECT_FALSE(l->isVisible());
    // Punctuation is typed as a letter is: its key searches too.
    c->setEditText(QString());
    QTest::keyClicks(c, QStringLiteral("en"));
    EXPECT_FALSE(l->isVisible());
    QTest::keyClicks(c, QStringLiteral("-"));
    ASSERT_TRUE(l->isVisible());
    EXPECT_TRUE(l->item(0)->text().contains(QStringLiteral("EN-"))) << l->item(0)->text().toStdString();
}

} // namespace
