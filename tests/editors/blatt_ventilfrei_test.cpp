// The first valve sheet of the self-operated regulators driven offscreen
// through its widgets, on the regulators' lists of the reference database;
// the rows it shows and the list names it reads.
#include "editors/blatt_rohr.h"
#include "editors/blatt_ventilfrei.h"
#include "editors/dienste.h"
#include "sheets/form1.h"
#include "sheets/posdatei.h"
#include "editors/widgets.h"

#include "fields/codelisten.h"
#include "fields/comboBok_widgets.h"
#include "valves/drucktemp.h"
#include "positions/posformat.h"
#include "valves/rechenzellen.h"
#include "valves/ventil.h"
#include "valves/ventillisten.h"
#include "support/positionsfenster_fixture.h"
#include "support/referenzdatenbank.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace sheets;
using platform::ModalResult;

namespace {

// Rows: -1 not shown.
struct Layout {
    const char* bauart;
    const char* wirkweise;
    const char* typ;
    // st is checked against the stroemungsteiler row and pw against the wirkdruck row. anzahl is
    // the total row count, one past the last row, and ZeilenControl returns nullptr for it.
    int st, kvs, wirkweiseZeile, antrieb, mindp, pw, anzahl;
};
// Rows 0 to 4 are shared by every layout. Only R7450 and ROHF have an st row, and the kvs row
// follows it. Only ROHF has the wirkweise and antrieb rows, and only ROHF with "hilfsg" has mindp.
// pw appears only with "roh_volumen" and then comes last, so ROHF hilfsg roh_volumen has 11 rows
// (0 to 10).
const Layout kLayouts[] = {
    {"ROHM", "", "roh_druck", -1, 5, -1, -1, -1, -1, 6},
    {"ROHM", "hilfsg", "roh_volumen", -1, 5, -1, -1, -1, 6, 7},
    {"HLKM", "", "roh_volumen", -1, 5, -1, -1, -1, 6, 7},
    {"R7450", "hilfsg", "roh_volumen", 5, 6, -1, -1, -1, 7, 8},
    {"ROHF", "", "roh_druck", 5, 6, 7, 8, -1, -1, 9},
    {"ROHF", "direkt", "roh_volumen", 5, 6, 7, 8, -1, 9, 10},
    {"ROHF", "hilfsg", "roh_druck", 5, 6, 7, 8, 9, -1, 10},
    {"ROHF", "hilfsg", "roh_volumen", 5, 6, 7, 8, 9, 10, 11},
};

class VentilblattFreiTest : public testsupport::PositionsfensterTest {
protected:
    static void SetUpTestSuite()
    {
        // Opens the reference database once for the whole suite. The material texts are saved and
        // replaced, so the regulators' material combos show known texts.
        testsupport::ReferenzdatenbankOeffnen();
        // Material texts as the language gives them.
        werksTexte = fields::Codelisten.Texte[fields::kListeWERKS];
        fields::Codelisten.Texte[fields::kListeWERKS] = {
            "EN-JL1040", "EN-JS1049", "WN 1.0619", "WN 1.4408", "WN 1.1138", "WN 1.4308", "WN 1.4571",
            "WN 1.0460", "A216 WCC",  "A351 CF8M", "FC 250",    "A126 B",    "WN 1.4404", "WN 1.7357",
            "WN 1.7706", "A217 WC6",  "A352 LCB",  "A217 WC6",  "A351 CF8",  "CC491K"};
    }
    static void TearDownTestSuite()
    {
        // Restores the material texts that SetUpTestSuite saved.
        fields::Codelisten.Texte[fields::kListeWERKS] = werksTexte;
    }
    static inline QStringList werksTexte;

    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, so every test stops here if the database
        // was not built.
        ASSERT_TRUE(fields::Referenzdatenbank) << "reference database not built";
        PositionsfensterTest::SetUp();
        editors::RegistriereVentilblattRoh1();
        NeuePosition({.datenbank = "Frei"});
    }

    // A regulator position whose valve page shows `werte` in column 1 (an
    // empty entry: empty cell).
    void regler(const char* bauart, const char* wirkweise, const char* typ, const QStringList& werte)
    {
        form->Satz().Ventilbauart = QLatin1String(bauart);
        form->Satz().Zellen().Ausfallart = QLatin1String(wirkweise);
        form->Satz().Zellen().AntriebBauform = QLatin1String(typ);
        form->Satz().VentilGridsBeschriften();
        for (int r = 0; r < werte.size(); ++r)
            Setze(positions::Tabelle::Ventil1, 1, r, werte[r]);
        ErgebnisseAktuellUndGespeichert();
    }
    editors::Tvendaformroh1* oeffne() { return OeffneBlatt<editors::Tvendaformroh1>(editors::EditorArt::VentilRoh1); }
    // setEditText runs no key handlers. Moving the focus to the OK button is what makes the
    // combo's leave check read the text.
    static void tippeUndVerlasse(editors::Tvendaformroh1* s, QComboBox* c, const QString& text)
    {
        c->setFocus();
        c->setEditText(text);
        s->okbtn->setFocus();
    }
    // Emits activated by hand, because setCurrentIndex alone raises only the index-change signal.
    static void waehle(QComboBox* c, int index)
    {
        c->setFocus();
        c->setCurrentIndex(index);
        emit c->activated(index);
    }
    // Reads one column of the valve page, top to bottom, over all its current rows.
    QStringList spalte(int col) const
    {
        QStringList l;
        for (int r = 0; r < form->venda1grid->rowCount(); ++r)
            l << editors::Zelle(form->venda1grid, col, r);
        return l;
    }
};

TEST_F(VentilblattFreiTest, RowsByDesignModeAndTypeMatchTheValvePageAndTheSheet)
{
    for (const Layout& l : kLayouts) {
        SCOPED_TRACE(std::string(l.bauart) + " " + l.wirkweise + " " + l.typ);
        const valves::ReglerZeilen z =
            valves::ReglerZeilenVon(QLatin1String(l.bauart), QLatin1String(l.wirkweise), QLatin1String(l.typ));
        EXPECT_EQ(z.stroemungsteiler, l.st);
        EXPECT_EQ(z.kvs, l.kvs);
        EXPECT_EQ(z.wirkweise, l.wirkweiseZeile);
        EXPECT_EQ(z.antrieb, l.antrieb);
        EXPECT_EQ(z.mindp, l.mindp);
        EXPECT_EQ(z.wirkdruck, l.pw);
        EXPECT_EQ(z.anzahl, l.anzahl);

        // The window's valve page has as many rows; the sheet shows the
        // controls of exactly these rows.
        regler(l.bauart, l.wirkweise, l.typ, {});
        EXPECT_EQ(form->venda1grid->rowCount(), l.anzahl);
        editors::Tvendaformroh1* s = oeffne();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->stcbox->isVisible(), l.st >= 0);
        EXPECT_EQ(s->wirkweisecbox->isVisible(), l.wirkweiseZeile >= 0);
        EXPECT_EQ(s->antriebcbox->isVisible(), l.antrieb >= 0);
        EXPECT_EQ(s->mindpedit->isVisible(), l.mindp >= 0);
        EXPECT_EQ(s->wirkpcbox->isVisible(), l.pw >= 0);
        EXPECT_EQ(s->ZeilenControl(l.kvs), s->kvscbox);
        EXPECT_EQ(s->ZeilenControl(l.anzahl), nullptr);
        // The dnlcbox offers 4 entries for ROHM and HLKM and 2 for the other designs.
        EXPECT_EQ(s->dnlcbox->count(), std::string(l.bauart) == "ROHM" || std::string(l.bauart) == "HLKM" ? 4 : 2);
        EXPECT_TRUE(s->Deaktivieren());
    }
}

// The captions of the window's valve page stand in the rows the sheet and
// the position file put the values in: only "ROHF" has the mode and actuator
// rows, pw always comes last. The cases run on one window, so a longer
// layout before a shorter one must not leave rows behind.
TEST_F(VentilblattFreiTest, WindowCaptionsFollowTheRowsOfDesignModeAndType)
{
    // Short names of the rows after body material; the two pressure rows
    // carry their own units (required dp in bar, pw in psi here).
    const std::map<std::string, QString> text = {
        {"ST", "D9"}, {"KVS", "D32"}, {"WW", "D64"}, {"ANT", "D67"}, {"MINDP", "D65 [bar]"}, {"PW", "D66 [psi]"}};
    struct Fall {
        const char* bauart;
        const char* wirkweise;
        const char* typ;
        std::vector<std::string> rest;
    };
    const Fall faelle[] = {
        {"ROHF", "hilfsg", "roh_volumen", {"ST", "KVS", "WW", "ANT", "MINDP", "PW"}},
        {"ROHM", "", "roh_druck", {"KVS"}},
        {"ROHF", "hilfsg", "roh_druck", {"ST", "KVS", "WW", "ANT", "MINDP"}},
        {"ROHM", "hilfsg", "roh_volumen", {"KVS", "PW"}},
        {"HLKM", "", "roh_volumen", {"KVS", "PW"}},
        {"HLKM", "direkt", "roh_temp", {"KVS"}},
        {"R7450", "hilfsg", "roh_volumen", {"ST", "KVS", "PW"}},
        {"R7450", "", "roh_diffdruck", {"ST", "KVS"}},
        {"ROHF", "", "roh_druck", {"ST", "KVS", "WW", "ANT"}},
        {"ROHF", "direkt", "roh_volumen", {"ST", "KVS", "WW", "ANT", "PW"}},
    };
    // Units set once for all cases: dpmin_ui 1 and hilfsdruck_ui 0 give the "[psi]" and "[bar]"
    // captions of the map.
    form->Satz().SetzeEinheitensystem(QStringLiteral("SI"));
    form->Satz().dn_ui = form->Satz().pn_ui = form->Satz().kvs_ui = 0;
    form->Satz().Zellen().hilfsdruck_ui = 0;
    form->Satz().Zellen().dpmin_ui = 1;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.bauart) + " " + f.wirkweise + " " + f.typ);
        form->Satz().Ventilbauart = QLatin1String(f.bauart);
        form->Satz().Zellen().Ausfallart = QLatin1String(f.wirkweise);
        form->Satz().Zellen().AntriebBauform = QLatin1String(f.typ);
        form->Satz().VentilGridsBeschriften();
        // The five captions that begin every layout, followed by the rows of each case.
        QStringList erwartet = {"D4", "D10", "D28", "D30", "D8"};
        for (const std::string& r : f.rest)
            erwartet << text.at(r);
        EXPECT_EQ(spalte(0).join(" | ").toStdString(), erwartet.join(" | ").toStdString());
        // The page height follows its row count: 4 plus 25 per row, so 11 rows give 279.
        EXPECT_EQ(form->venda1grid->height(), 4 + 25 * int(erwartet.size()));
    }
}

// Switching the actuator kind of a regulator in and out of "roh_volumen"
// adds or drops exactly the pw row, wherever the layout puts it.
TEST_F(VentilblattFreiTest, ActuatorKindSwitchAddsAndDropsThePwRow)
{
    form->Satz().SetzeEinheitensystem(QStringLiteral("SI"));
    form->Satz().Zellen().dpmin_ui = 0;
    {
        // Blocks signals while the combo is refilled, so its change handler does not run on the
        // interim indices.
        const QSignalBlocker still(form->antriebbauformcbox);
        form->antriebbauformcbox->clear();
        form->antriebbauformcbox->addItems({"Druck", "Volumen"});
        form->Satz().AntriebsbauformCodes = {"roh_druck", "roh_volumen"};
    }
    // The grid-based valve lays out the page for the kind the record holds
    // (the combo's choice, which reaches the record as the user makes it).
    form->Satz().Ventil.reset(new valves::TKompatibel(form->Satz()));
    // Sets the combo and the record's index together and then calls the change handler directly,
    // because the blocker suppresses the signal the user's choice would raise.
    auto waehle = [&](int i) {
        const QSignalBlocker still(form->antriebbauformcbox);
        form->antriebbauformcbox->setCurrentIndex(i);
        form->Satz().AntriebsartIndex = i;
        form->antriebbauformcboxChange();
    };
    for (const char* bauart : {"ROHM", "R7450", "ROHF"}) {
        SCOPED_TRACE(bauart);
        form->Satz().Ventilbauart = QLatin1String(bauart);
        form->Satz().Zellen().Ausfallart = QStringLiteral("hilfsg");
        waehle(0);
        form->Satz().VentilGridsBeschriften();
        const QStringList ohne = spalte(0);
        waehle(1);
        // With dpmin_ui 0 the added pw row is captioned in bar and is appended after every other
        // row.
        EXPECT_EQ(spalte(0).join(" | ").toStdString(), (ohne + QStringList{"D66 [bar]"}).join(" | ").toStdString());
        EXPECT_EQ(form->venda1grid->height(), 4 + 25 * int(ohne.size() + 1));
        waehle(0);
        EXPECT_EQ(spalte(0).join(" | ").toStdString(), ohne.join(" | ").toStdString());
        EXPECT_EQ(form->venda1grid->height(), 4 + 25 * int(ohne.size()));
    }
}

TEST_F(VentilblattFreiTest, ListNamesByDesignAndStandard)
{
    struct Fall {
        const char* bauart;
        int einheit;
        const char *dn, *pn, *werkstoff;
    };
    const Fall faelle[] = {
        {"ROHF", 0, "DNRFDIN", "PNRFDIN", "WSRFDIN"},   {"ROHF", 1, "DNRFANSI", "PNRFANSI", "WSRFANSI"},
        {"R7450", 0, "DNR7DIN", "PNRFDIN", "WSRFDIN"},  {"R7450", 1, "DNR7ANSI", "PNRFANSI", "WSRFANSI"},
        {"ROHM", 0, "DNRMADIN", "PNRMDIN", "WSRMDIN"},  {"ROHM", 1, "DNRMAANS", "PNRMANSI", "WSRMANSI"},
        {"HLKM", 2, "DNRMIDIN", "PNRMANSI", "WSRMANSI"}, {"HLKM", 3, "DNRMIANS", "PNRMANSI", "WSRMANSI"},
        {"ROHM", 4, "-", "PNRMANSI", "WSRMANSI"},       {"STD", 1, "-", "-", "-"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.bauart) + " " + std::to_string(f.einheit));
        // Each name starts as "-". Where no list applies (design STD, or ROHM with unit 4 for DN),
        // the functions leave it as it is.
        QString dn = QStringLiteral("-"), pn = dn, werkstoff = dn;
        valves::DnListName(QLatin1String(f.bauart), f.einheit, dn);
        valves::PnListName(QLatin1String(f.bauart), f.einheit, pn);
        valves::MaterialListName(QLatin1String(f.bauart), f.einheit, werkstoff);
        EXPECT_EQ(dn, QLatin1String(f.dn));
        EXPECT_EQ(pn, QLatin1String(f.pn));
        EXPECT_EQ(werkstoff, QLatin1String(f.werkstoff));
    }

    // Materials in their order; the flow and HVAC regulators offer one body.
    QStringList texte;
    valves::WerkstoffListe(QStringLiteral("WSRFANSI"), texte);
    EXPECT_EQ(texte, (QStringList{"A126 B", "A216 WCC", "A351 CF8M"}));
    QComboBox combo;
    // ROHF with unit 0 offers four materials, the first and fourth of them shown here. HLKM with
    // unit 1 offers only CC491K, the last of the replaced texts.
    valves::FuelleWerkstoffCombo(QStringLiteral("ROHF"), 0, &combo);
    ASSERT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("EN-JL1040"));
    EXPECT_EQ(combo.itemText(3), QStringLiteral("WN 1.4408"));
    valves::FuelleWerkstoffCombo(QStringLiteral("HLKM"), 1, &combo);
    ASSERT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("CC491K"));
}

TEST_F(VentilblattFreiTest, OpenAndCloseUntouchedKeepsThePositionSavedAndCurrent)
{
    // Values for rows 0 to 10 of the ROHF hilfsg roh_volumen layout. Rows 7 and 8 (wirkweise and
    // antrieb) are left empty.
    const QStringList rohf{"R1", "T1", "25", "16", "EN-JL1040", "", "6.3", "", "", "1.2", "0.5"};
    regler("ROHF", "hilfsg", "roh_volumen", rohf);
    // The stored Kvs matches the cell text, so opening finds no change in it.
    editors::Dateiwerte(*form).kvs_v = QStringLiteral("6.3");
    const QStringList vorher0 = spalte(0);
    editors::Tvendaformroh1* s = oeffne();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->dncbox->currentText(), QStringLiteral("25"));
    EXPECT_GE(s->dncbox->currentIndex(), 0);
    EXPECT_EQ(s->kvscbox->currentText(), QStringLiteral("6.3"));
    EXPECT_EQ(s->wirkweisecbox->currentIndex(), 1);
    EXPECT_EQ(s->wirkpcbox->currentText(), QStringLiteral("0.5"));
    EXPECT_EQ(s->wirkpcbox->currentIndex(), 1);
    // Focus passes through three controls without editing; this must not count as a change.
    s->mindpedit->setFocus();
    s->kvscbox->setFocus();
    s->dncbox->setFocus();
    EXPECT_TRUE(s->Deaktivieren());
    EXPECT_TRUE(form->Satz().Gespeichert);
    EXPECT_TRUE(form->Satz().VentilErgebnisseAktuell());
    EXPECT_EQ(antworten.count(), 0);
    // On close the empty wirkweise and antrieb rows are filled with "A35" and "A39", yet the
    // position still counts as saved and current.
    QStringList erwartet = rohf;
    erwartet[7] = QStringLiteral("A35");
    erwartet[8] = QStringLiteral("A39");
    EXPECT_EQ(spalte(1), erwartet);
    // Closing relabels the page: six captions differ from those the layout had before opening.
    QStringList captions = vorher0;
    captions[2] = QStringLiteral("D28");
    captions[3] = QStringLiteral("D30");
    captions[6] = QStringLiteral("D32");
    captions[8] = QStringLiteral("D67");
    captions[9] = QStringLiteral("D65 [bar]");
    captions[10] = QStringLiteral("D66 [bar]");
    EXPECT_EQ(spalte(0), captions);
}

TEST_F(VentilblattFreiTest, UnreadableNumberShowsEntry64AndBlocksClosing)
{
    regler("ROHM", "", "roh_volumen", {"R1", "T1", "25", "16", "CC491K", "4", "0.2"});
    // Each control paired with its row in the ROHM roh_volumen layout: DN in row 2, pw in row 6.
    const std::pair<const char*, int> felder[] = {{"dncbox", 2}, {"wirkpcbox", 6}};
    for (const auto& [feld, zeile] : felder) {
        SCOPED_TRACE(feld);
        const QString vorher = editors::Zelle(form->venda1grid, 1, zeile);
        editors::Tvendaformroh1* s = oeffne();
        ASSERT_NE(s, nullptr);
        platform::ScriptedAnswerer meldungen;
        auto* c = s->findChild<QComboBox*>(QLatin1String(feld));
        tippeUndVerlasse(s, c, QStringLiteral("x1"));
        EXPECT_TRUE(form->Satz().Eingabefehler);
        ASSERT_EQ(meldungen.count(), 1);
        // The message text is exactly "M64 ". The sheet stays registered as open, and the cell
        // keeps its old value.
        EXPECT_EQ(meldungen.requests()[0].text, QStringLiteral("M64 "));
        EXPECT_FALSE(s->Deaktivieren());
        EXPECT_EQ(editors::TEditorBasis::Offen(editors::EditorArt::VentilRoh1), s);
        EXPECT_EQ(editors::Zelle(form->venda1grid, 1, zeile), vorher);
        // A readable value clears the error, and the sheet then closes and writes it.
        tippeUndVerlasse(s, c, QStringLiteral("32"));
        EXPECT_FALSE(form->Satz().Eingabefehler);
        EXPECT_TRUE(s->Deaktivieren());
    }
    EXPECT_EQ(editors::Zelle(form->venda1grid, 1, 2), QStringLiteral("32"));
    EXPECT_EQ(editors::Zelle(form->venda1grid, 1, 6), QStringLiteral("32"));
    // The pw value from wirkpcbox ends up in Zellen().DpMin.
    EXPECT_EQ(form->Satz().Zellen().DpMin, 32.0);
}

TEST_F(VentilblattFreiTest, NominalSizeAndKvsChecks)
{
    struct Fall {
        const char* name;
        const char* bauart;
        bool kvs; // else DN
        int standard;
        const char* eingabe;
        const char* code;
        const char* shown;
        bool fehler;
    };
    // With DN standard 1, a listed "4" stores code "100" and is shown with an inch mark. An
    // unlisted "3.7" is stored as 3.7 x 25.4 = 93.98. With standard 3, a small listed size stores
    // its code, and an unlisted one is converted but shown without a mark. Standard 2 keeps
    // millimetres. For Kvs, a comma decimal "4,0" is stored as "4". With Kvs unit 1, a listed 7.3
    // stores 6.3 and an unlisted 100 stores "86.50".
    const Fall faelle[] = {
        {"listed NPS", "ROHF", false, 1, "4", "100", "4\"", false},
        {"unlisted NPS in mm", "ROHF", false, 1, "3.7", "93.98", "3.7\"", false},
        {"small NPS listed", "ROHM", false, 3, "1/2\"", "15", "1/2\"", false},
        {"small NPS unlisted in mm, no mark", "ROHM", false, 3, "3.7", "93.98", "3.7", false},
        {"small DIN size stays millimetres", "ROHM", false, 2, "17", "17", "17", false},
        {"unreadable NPS", "ROHF", false, 1, "abc", "", "", true},
        {"Kvs in display form", "ROHM", true, 0, "4,0", "4", "4", false},
        {"unreadable Kvs", "ROHM", true, 0, "abc", "", "", true},
        {"listed Cv", "ROHF", true, 1, "7.3", "6.3", "7.3", false},
        {"unlisted Cv", "ROHF", true, 1, "100", "86.50", "100", false},
        {"empty clears", "ROHF", true, 1, "", "", "", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        regler(f.bauart, "", "", {});
        (f.kvs ? form->Satz().kvs_ui : form->Satz().dn_ui) = f.standard;
        editors::Tvendaformroh1* s = oeffne();
        ASSERT_NE(s, nullptr);
        platform::ScriptedAnswerer meldungen;
        QComboBox* c = f.kvs ? s->kvscbox : s->dncbox;
        tippeUndVerlasse(s, c, QString::fromUtf8(f.eingabe));
        EXPECT_EQ(form->Satz().Eingabefehler, f.fehler);
        const positions::Dateiwerte& w = editors::Dateiwerte(*form);
        if (f.fehler) {
            ASSERT_EQ(meldungen.count(), 1);
            // Unreadable DN and Kvs values both raise the message starting "M161 ", and the sheet
            // refuses to close.
            EXPECT_TRUE(meldungen.requests()[0].text.startsWith(QStringLiteral("M161 ")));
            EXPECT_FALSE(s->Deaktivieren());
            // Emptying the field clears the error, which lets the sheet close below.
            tippeUndVerlasse(s, c, QString());
            EXPECT_FALSE(form->Satz().Eingabefehler);
        } else {
            EXPECT_EQ(meldungen.count(), 0);
            EXPECT_EQ(f.kvs ? w.kvs_v : w.dn_v, QString::fromUtf8(f.code));
            EXPECT_EQ(c->currentText(), QString::fromUtf8(f.shown));
        }
        EXPECT_TRUE(s->Deaktivieren());
        // The fixture persists across the loop, so units and stored file values are reset for the
        // next case.
        form->Satz().dn_ui = form->Satz().kvs_ui = 0;
        editors::Dateiwerte(*form) = {};
    }
}

TEST_F(VentilblattFreiTest, ValueChangesGreyTheResultsAndMarkUnsaved)
{
    struct Fall {
        const char* name;
        const char* feld;
        int index;    // item chosen; -1: typed
        bool veraltet; // results stale (else only unsaved)
    };
    // Each case changes one control by choosing an item, or by typing "5" when index is -1. Every
    // change marks the position unsaved. All changes except actuator and series also make the
    // results stale.
    const Fall faelle[] = {
        {"Kvs typed", "kvscbox", -1, true},         {"Kvs chosen", "kvscbox", 3, true},
        {"material typed", "werkstoffcbox", -1, true}, {"noise reduction", "stcbox", 1, true},
        {"mode of operation", "wirkweisecbox", 0, true}, {"actuator", "antriebcbox", 1, false},
        {"series", "baureiheedit", -1, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        regler("ROHF", "hilfsg", "", {"R1", "T1", "25", "16", "", "", "4"});
        editors::Tvendaformroh1* s = oeffne();
        ASSERT_NE(s, nullptr);
        QWidget* w = s->findChild<QWidget*>(QLatin1String(f.feld));
        ASSERT_NE(w, nullptr);
        w->setFocus();
        if (f.index >= 0)
            waehle(static_cast<QComboBox*>(w), f.index);
        else
            QTest::keyClicks(w, QStringLiteral("5"));
        EXPECT_FALSE(form->Satz().Gespeichert);
        EXPECT_EQ(form->Satz().VentilErgebnisseAktuell(), !f.veraltet);
        EXPECT_TRUE(s->Deaktivieren());
    }
    // The actuator choice reaches the position.
    EXPECT_FALSE(editors::Dateiwerte(*form).sorAct);
}

TEST_F(VentilblattFreiTest, ModeSwitchDropsTheDifferentialPressureRow)
{
    regler("ROHF", "hilfsg", "roh_volumen", {"R1", "T1", "25", "16", "", "", "4", "", "", "1.2", "0.2"});
    editors::Tvendaformroh1* s = oeffne();
    ASSERT_NE(s, nullptr);
    // Item 0 of the mode combo stores "direkt".
    waehle(s->wirkweisecbox, 0);
    EXPECT_EQ(form->Satz().Zellen().Ausfallart, QStringLiteral("direkt"));
    EXPECT_TRUE(s->mindpedit->isHidden());
    // Dropping the mindp row moves pw from row 10 to row 9, so the page has 10 rows after closing.
    EXPECT_EQ(s->Zeilen().wirkdruck, 9);
    EXPECT_TRUE(s->Deaktivieren());
    EXPECT_EQ(form->venda1grid->rowCount(), 10);
    EXPECT_EQ(editors::Zelle(form->venda1grid, 1, 7), QStringLiteral("A34"));
    EXPECT_EQ(editors::Zelle(form->venda1grid, 1, 9), QStringLiteral("0.2"));
    EXPECT_EQ(editors::Zelle(form->venda1grid, 0, 9), QStringLiteral("D66 [bar]"));
}

TEST_F(VentilblattFreiTest, PwUnitConvertsTheOffersAndTheValue)
{
    struct Fall {
        const char* name;
        const char* system;
        int unit;          // pw unit when the sheet opens
        const char* zelle; // pw shown
        int neu;           // unit chosen; -1 none
        QStringList angebote;
        const char* danach;
        double pw;
    };
    // Offers are shown in psi: 2.90076 and 7.2519 are 0.2 and 0.5 times 14.5038. A chosen 0.5
    // follows as 7.2519. A typed 1 becomes 14.5038 when the unit switches to psi.
    const Fall faelle[] = {
        {"offers in psi from the start", "US", 0, "", -1, {"2.90076", "7.2519"}, "", 0},
        {"chosen offer follows", "SI", 0, "0.5", 1, {"2.90076", "7.2519"}, "7.2519", 7.2519},
        {"typed value shows pw", "SI", 0, "1", 1, {"2.90076", "7.2519"}, "14.5038", 14.5038},
        // A pw not given stays so: the sizing gives it its default.
        {"empty stays empty", "SI", 0, "", 1, {"2.90076", "7.2519"}, "", 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        form->Satz().SetzeEinheitensystem(QLatin1String(f.system));
        form->Satz().Zellen().dpmin_ui = f.unit;
        // Row 6 is the pw row of the ROHM roh_volumen layout.
        regler("ROHM", "", "roh_volumen", {"R1", "T1", "25", "16", "", "4", QLatin1String(f.zelle)});
        form->Satz().Zellen().DpMin = QString::fromLatin1(f.zelle).toDouble();
        editors::Tvendaformroh1* s = oeffne();
        ASSERT_NE(s, nullptr);
        if (f.neu >= 0) {
            s->wirkpcbox->setFocus();
            // PageDown on the pw combo moves to its unit combo.
            QTest::keyClick(s->wirkpcbox, Qt::Key_PageDown);
            ASSERT_EQ(s->focusWidget(), s->wirkpecbox);
            s->wirkpecbox->setCurrentIndex(f.neu);
            emit s->wirkpecbox->activated(f.neu);
            EXPECT_EQ(form->Satz().Zellen().dpmin_ui, f.neu);
            EXPECT_FALSE(form->Satz().Gespeichert);
            // A unit change marks the position unsaved but keeps the results current, since only
            // the unit in which the value is written changes.
            EXPECT_TRUE(form->Satz().VentilErgebnisseAktuell());
        }
        QStringList angebote;
        for (int i = 0; i < s->wirkpcbox->count(); ++i)
            angebote << s->wirkpcbox->itemText(i);
        EXPECT_EQ(angebote, f.angebote);
        EXPECT_EQ(s->wirkpcbox->currentText(), QLatin1String(f.danach));
        // The tolerance is 1e-9 absolute plus one part per million of the expected value.
        EXPECT_NEAR(form->Satz().Zellen().DpMin, f.pw, 1e-9 + f.pw * 1e-6);
        EXPECT_TRUE(s->Deaktivieren());
        EXPECT_EQ(editors::Zelle(form->venda1grid, 1, 6), QLatin1String(f.danach));
        EXPECT_EQ(editors::Zelle(form->venda1grid, 0, 6), QStringLiteral("D66 [psi]"));
    }
}

// The required differential pressure follows its unit (bar and psi,
// 1 bar = 14.5038 psi), as typed and as the valve page shows it.
TEST_F(VentilblattFreiTest, DifferentialPressureUnitConvertsTheValue)
{
    struct Fall {
        const char* system;
        int unit; // when the sheet opens
        const char* eingabe;
        int neu;
        const char* danach;
        double wert;
        const char* spalte0;
    };
    // 1.2 bar becomes 1.2 x 14.5038 = 17.40456, shown as "17.4046". 20 psi becomes 20 / 14.5038,
    // about 1.37895 bar. The caption of row 9 follows the new unit.
    const Fall faelle[] = {
        {"SI", 0, "1.2", 1, "17.4046", 17.40456, "D65 [psi]"},
        {"US", 0, "20", 1, "1.37895", 1.378948965, "D65 [bar]"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.system);
        form->Satz().SetzeEinheitensystem(QLatin1String(f.system));
        form->Satz().Zellen().hilfsdruck_ui = f.unit;
        // Row 9 is the mindp row of the ROHF hilfsg roh_druck layout.
        regler("ROHF", "hilfsg", "roh_druck", {"R1", "T1", "25", "16", "", "", "4", "", "", ""});
        editors::Tvendaformroh1* s = oeffne();
        ASSERT_NE(s, nullptr);
        s->mindpedit->setFocus();
        s->mindpedit->setText(QLatin1String(f.eingabe));
        QTest::keyClick(s->mindpedit, Qt::Key_PageDown);
        ASSERT_EQ(s->focusWidget(), s->mindpecbox);
        s->mindpecbox->setCurrentIndex(f.neu);
        emit s->mindpecbox->activated(f.neu);
        EXPECT_EQ(s->mindpedit->text(), QLatin1String(f.danach));
        EXPECT_NEAR(form->Satz().Zellen().Hilfsdruck, f.wert, 1e-6);
        EXPECT_EQ(form->Satz().Zellen().hilfsdruck_ui, f.neu);
        EXPECT_TRUE(form->Satz().VentilErgebnisseAktuell());
        EXPECT_TRUE(s->Deaktivieren());
        EXPECT_EQ(editors::Zelle(form->venda1grid, 1, 9), QLatin1String(f.danach));
        EXPECT_EQ(editors::Zelle(form->venda1grid, 0, 9), QLatin1String(f.spalte0));
    }
}

TEST_F(VentilblattFreiTest, EnterWalksTheShownRowsOnToThePipeSheet)
{
    // The pipe sheet must be registered, because Return on the last row opens it.
    editors::RegistriereRohrblatt();
    regler("ROHF", "hilfsg", "roh_volumen", {"R1", "T1", "25", "16", "", "", "4", "", "", "1.2", "0.2"});
    editors::Tvendaformroh1* s = oeffne();
    ASSERT_NE(s, nullptr);
    // Only the shown rows take part; the antrieb combo of this layout is not in the sequence.
    QWidget* folge[] = {s->baureiheedit, s->typedit,   s->dncbox,    s->pncbox,   s->werkstoffcbox,
                        s->stcbox,       s->kvscbox,   s->wirkweisecbox, s->mindpedit, s->wirkpcbox};
    folge[0]->setFocus();
    for (std::size_t i = 1; i < std::size(folge); ++i) {
        QTest::keyClick(folge[i - 1], Qt::Key_Return);
        EXPECT_EQ(s->focusWidget(), folge[i]) << i;
    }
    // PageDown on the Kvs combo jumps to its unit combo, and Return there goes back.
    QTest::keyClick(s->kvscbox, Qt::Key_PageDown);
    EXPECT_EQ(s->focusWidget(), s->kvslcbox);
    QTest::keyClick(s->kvslcbox, Qt::Key_Return);
    EXPECT_EQ(s->focusWidget(), s->kvscbox);
    // The last row: this sheet commits and the pipe sheet opens.
    s->wirkpcbox->setFocus();
    // Closing may delete the sheet, so a QPointer guards the later check: the sheet is either gone
    // or hidden.
    const QPointer<editors::Tvendaformroh1> blatt = s;
    QTest::keyClick(s->wirkpcbox, Qt::Key_Return);
    EXPECT_TRUE(!blatt || !blatt->isVisible());
    EXPECT_EQ(form->TabbedNotebook2->currentIndex(), 2);
    EXPECT_NE(editors::TEditorBasis::Offen(editors::EditorArt::Rohr), nullptr);
    // The pw value in row 10 is written to the page before the pipe sheet takes over.
    EXPECT_EQ(editors::Zelle(form->venda1grid, 1, 10), QStringLiteral("0.2"));
}

// The regulators' PN entries are marked and their material list keeps the
// rated materials: bronze at 120 degC is rated up to PN 25.
TEST_F(VentilblattFreiTest, RatingsMarkThePNAndKeepTheRatedMaterial)
{
    // Loads the pressure and temperature ratings; Leeren at the end of the test empties them
    // again.
    valves::DruckTemp().Laden(valves::DruckTempRecords(QStringLiteral(TARVIK_BIN_DIR "/db/db4/drtke")));
    // The process temperature of 120 is set both in the process cell and in the record.
    Setze(positions::Tabelle::Prozess, 1, 4, QStringLiteral("120"));
    form->Satz().t1[1] = 120;
    form->Satz().t1_ui = form->Satz().p1_ui = 0;
    struct Fall {
        double p1;
        std::vector<int> marken; // PN 16, 25, 40
        QStringList werkstoffe;
    };
    // The item data of each PN entry holds its mark (1 or 0) for PN 16, 25 and 40. At p1 10, PN 16
    // and 25 are marked and CC491K stays. At p1 20, only PN 25 is marked and the material list is
    // empty.
    for (const Fall& f : {Fall{10, {1, 1, 0}, {"CC491K"}}, Fall{20, {0, 1, 0}, {}}}) {
        SCOPED_TRACE(f.p1);
        form->Satz().p1[1] = f.p1;
        regler("ROHM", "", "roh_druck", {"", "", "25", "16", "CC491K"});
        editors::Tvendaformroh1* s = oeffne();
        ASSERT_NE(s, nullptr);
        // The marks and the material list are read after each combo gets focus.
        s->pncbox->setFocus();
        std::vector<int> marken;
        for (int i = 0; i < s->pncbox->count(); ++i)
            marken.push_back(s->pncbox->itemData(i, Qt::UserRole).toInt());
        EXPECT_EQ(marken, f.marken);
        s->werkstoffcbox->setFocus();
        QStringList werkstoffe;
        for (int i = 0; i < s->werkstoffcbox->count(); ++i)
            werkstoffe << s->werkstoffcbox->itemText(i);
        EXPECT_EQ(werkstoffe, f.werkstoffe);
        EXPECT_TRUE(s->Deaktivieren());
    }
    valves::DruckTemp().Leeren();
}

} // namespace
