// The data-sheet column on real widgets offscreen: its grid rows and page,
// the cell drawing, and how it opens, refreshes and closes the popup editor
// through the hook the editor layer installs (here a stand-in editor; the
// real one is tested in tests/sheets/).

#include "seiten_fenster.h"

#include "fields/feldnummern.h"

#include "support/qstring_ausgabe.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace valves {
namespace {

using testfenster::Fenster;

// A stand-in editor that records what the column asks of it.
class ProbeEditor : public TSpaltenEditor {
public:
    TSpalte* Spalte() const override { return spalte; }
    void SpalteVerloren() override
    {
        ++verloren;
        spalte = nullptr;
    }
    void FormUpdate() override { ++aufgebaut; }
    QWidget* AktivesSteuerelement() const override { return aktiv; }
    QWidget* Fenster() override { return &fenster; }

    QWidget fenster;
    QLineEdit* aktiv = new QLineEdit(&fenster);
    TSpalte* spalte = nullptr;
    std::vector<TSpalte*> geoeffnet;
    int verloren = 0;
    int aufgebaut = 0;
    bool bleibt = false; // stays over its column when another opens
};

ProbeEditor* probe = nullptr;

void ProbeInstallieren()
{
    SetzeSpaltenEditor({[]() -> TSpaltenEditor* { return probe; },
                        [](TSpalte& s) {
                            probe->geoeffnet.push_back(&s);
                            if (!probe->bleibt)
                                probe->spalte = &s;
                        }});
}

class Spalte : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testfenster::ReferenzdatenLaden(); }
    static void TearDownTestSuite() { testfenster::ReferenzdatenFreigeben(); }

    void SetUp() override
    {
        ASSERT_TRUE(fields::Referenzdatenbank) << "reference database not built";
        fenster = std::make_unique<Fenster>();
        ventil = new TVentil(*fenster);
        fenster->Ventil.reset(ventil);
        fenster->show();
        fenster->rechteSeite->show();
        editor = std::make_unique<ProbeEditor>();
        probe = editor.get();
        ProbeInstallieren();
    }
    void TearDown() override
    {
        SetzeSpaltenEditor({});
        fenster.reset();
        probe = nullptr;
        editor.reset();
    }

    // A column with `n` numeric fields (caption companions) on the next page.
    TSpalte* NeueSpalte(int n, int beschriftung = 209)
    {
        static const int nummern[] = {fields::feld::kHub,   fields::feld::kSb,    fields::feld::kKd,
                                      fields::feld::kP1max, fields::feld::kP2min, fields::feld::kZuluft,
                                      fields::feld::kT1max, fields::feld::kCr,    fields::feld::kDi,
                                      fields::feld::kRhoWand, fields::feld::kWs,  fields::feld::kBaureihe};
        auto* s = new TSpalte(ventil);
        s->Seiten = fenster->rechteSeite;
        s->Beschriftung = beschriftung;
        for (int i = 0; i < n; ++i)
            felder.push_back(s->NeuesFeld<fields::TPFeldNumerisch, fields::TPFeldLabel>(nummern[i % 12]));
        s->Aufbauen();
        return s;
    }

    std::unique_ptr<Fenster> fenster;
    TVentil* ventil = nullptr;
    std::unique_ptr<ProbeEditor> editor;
    std::vector<fields::TPosFeld*> felder;
};

TEST_F(Spalte, GridRows)
{
    TSpalte* s = NeueSpalte(12);
    QTableWidget* g = s->Tabelle();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->rowCount(), 12);
    EXPECT_EQ(g->columnCount(), 2);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(s->ObjektIn(1, i).feld, felder[std::size_t(i)]);
        EXPECT_EQ(s->ObjektIn(0, i).feld, felder[std::size_t(i)]->Begleitfeld);
    }
    EXPECT_EQ(fenster->rechteSeite->tabText(fenster->rechteSeite->indexOf(s->Seite)), u"T209");
}

TEST_F(Spalte, AFreedColumnsPageIsReused)
{
    TSpalte* a = NeueSpalte(2, 209);
    QWidget* seite = a->Seite;
    delete a;
    EXPECT_FALSE(fenster->rechteSeite->isTabVisible(0));
    TSpalte* b = NeueSpalte(3, 210);
    EXPECT_EQ(fenster->rechteSeite->count(), 1);
    EXPECT_EQ(b->Seite, seite);
    EXPECT_TRUE(fenster->rechteSeite->isTabVisible(0));
    EXPECT_EQ(fenster->rechteSeite->tabText(0), u"T210");
    EXPECT_EQ(b->Tabelle()->rowCount(), 3);
}

TEST_F(Spalte, CellDrawing)
{
    // A text wider than its cell takes the condensed face.
    const QFont basis(QStringLiteral("Sans"), 9);
    EXPECT_EQ(TSpalte::ZellSchrift(basis, QStringLiteral("DN"), 200), basis);
    const QFont schmal = TSpalte::ZellSchrift(basis, QString(60, u'W'), 50);
    EXPECT_EQ(schmal.family(), u"Arial Narrow");
    EXPECT_EQ(schmal.stretch(), int(QFont::Condensed));

    // A list index beyond the list cannot be shown: the cell draws the
    // "not available" text and the field is marked as not in its list.
    auto* s = new TSpalte(ventil);
    s->Seiten = fenster->rechteSeite;
    auto* kl = s->NeuesFeld<fields::TPFeldListe, fields::TPFeldLabel>(fields::feld::kKL);
    kl->ListenIndex = 999;
    s->Aufbauen();
    ASSERT_FALSE(kl->Feldflags & fields::feldflag::NichtInListe);
    s->Tabelle()->grab();
    EXPECT_TRUE(kl->Feldflags & fields::feldflag::NichtInListe);
}

TEST_F(Spalte, DoubleClickEnterAndTypingOpenTheInstalledEditor)
{
    struct Fall {
        const char* name;
        void (*tun)(QTableWidget* g);
    };
    const Fall faelle[] = {
        {"double click", [](QTableWidget* g) { emit g->cellDoubleClicked(0, 1); }},
        {"Enter", [](QTableWidget* g) { QTest::keyClick(g, Qt::Key_Return); }},
        {"typed character", [](QTableWidget* g) { QTest::keyClick(g, Qt::Key_7); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        editor->geoeffnet.clear();
        TSpalte* s = NeueSpalte(2);
        s->Tabelle()->setFocus();
        f.tun(s->Tabelle());
        ASSERT_EQ(editor->geoeffnet.size(), 1u);
        EXPECT_EQ(editor->geoeffnet[0], s);
        EXPECT_EQ(EditorUeber(*s), editor.get());
        delete s;
    }
}

// The grid is no item editor: when the focus leaves it (as when the popup
// editor opening over it takes the activation) nothing is committed or
// closed as if it were, and Qt has nothing to complain about.
QStringList qtMeldungen;
void qtMeldungMerken(QtMsgType, const QMessageLogContext&, const QString& text) { qtMeldungen << text; }

TEST_F(Spalte, TheGridLosingTheFocusIsNoEditorLeft)
{
    TSpalte* s = NeueSpalte(2);
    QLineEdit anderswo(fenster.get());
    anderswo.show();
    QApplication::setActiveWindow(fenster.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
    s->Tabelle()->setFocus();
    ASSERT_TRUE(s->Tabelle()->hasFocus());
    qtMeldungen.clear();
    const QtMessageHandler vorher = qInstallMessageHandler(qtMeldungMerken);
    anderswo.setFocus();
    QCoreApplication::processEvents();
    qInstallMessageHandler(vorher);
    EXPECT_FALSE(s->Tabelle()->hasFocus());
    EXPECT_EQ(qtMeldungen, QStringList());
    delete s;
}

TEST_F(Spalte, ATypedCharacterGoesToTheEditorsActiveControl)
{
    TSpalte* s = NeueSpalte(2);
    s->Tabelle()->setFocus();
    QTest::keyClick(s->Tabelle(), Qt::Key_3);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(editor->aktiv->text(), u"3");

    // An editor that stays over another column gets no key.
    TSpalte* b = NeueSpalte(1, 210);
    editor->spalte = b;
    editor->bleibt = true;
    editor->aktiv->clear();
    s->Tabelle()->setFocus();
    QTest::keyClick(s->Tabelle(), Qt::Key_4);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(editor->aktiv->text().isEmpty());
}

TEST_F(Spalte, WithNoEditorInstalledNothingOpens)
{
    SetzeSpaltenEditor({});
    TSpalte* s = NeueSpalte(2);
    editor->spalte = s; // not installed, so not asked
    const auto vorher = QApplication::topLevelWidgets().size();
    s->Tabelle()->setFocus();
    emit s->Tabelle()->cellDoubleClicked(0, 1);
    QTest::keyClick(s->Tabelle(), Qt::Key_Return);
    QTest::keyClick(s->Tabelle(), Qt::Key_5);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(QApplication::topLevelWidgets().size(), vorher);
    EXPECT_TRUE(editor->geoeffnet.empty());
    EXPECT_EQ(EditorUeber(*s), nullptr);
    s->Aktualisieren();
    delete s;
    EXPECT_EQ(editor->verloren, 0);
}

TEST_F(Spalte, TheEditorOverAColumnIsRebuiltAndToldWhenItGoes)
{
    TSpalte* a = NeueSpalte(2, 209);
    TSpalte* b = NeueSpalte(2, 210);
    a->EditorOeffnen();

    // A rebuild of another column leaves the editor alone; of its own, it
    // rebuilds the controls.
    b->NeuAufbauen = true;
    b->Aktualisieren();
    EXPECT_EQ(editor->aufgebaut, 0);
    a->NeuAufbauen = true;
    a->Aktualisieren();
    EXPECT_EQ(editor->aufgebaut, 1);

    // Another column goes: nothing; its own column goes: told once.
    delete b;
    EXPECT_EQ(editor->verloren, 0);
    delete a;
    EXPECT_EQ(editor->verloren, 1);
}

} // namespace
} // namespace valves
