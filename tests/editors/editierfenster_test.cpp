// The popup editor of a data-sheet column, on real widgets offscreen and
// opened as the columns open it (through the installed hook): its layout,
// commits while typing, the numeric key filter, Enter across the pages, the
// close on deactivation and when its column goes, its help button.

#include "editors/editierfenster.h"
#include "editors/hilfe.h"

#include "support/hilfeseiten.h"
#include "valves/seiten_fenster.h"

#include "fields/feldnummern.h"
#include "fields/feldprop.h"
#include "fields/numtext.h"
#include "fields/optionen.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <functional>
#include <memory>

namespace sheets {
namespace {

using valves::TSpalte;
using valves::TVentil;
using valves::testfenster::Fenster;

class Editierfenster : public ::testing::Test {
protected:
    static void SetUpTestSuite() { valves::testfenster::ReferenzdatenLaden(); }
    static void TearDownTestSuite() { valves::testfenster::ReferenzdatenFreigeben(); }

    void SetUp() override
    {
        ASSERT_TRUE(fields::Referenzdatenbank) << "reference database not built";
        fenster = std::make_unique<Fenster>();
        ventil = new TVentil(*fenster);
        fenster->Ventil.reset(ventil);
        fenster->show();
        fenster->rechteSeite->show();
        editors::RegistriereSpaltenEditor();
    }
    void TearDown() override
    {
        delete editors::TEditierFenster::Offen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fenster.reset();
        valves::SetzeSpaltenEditor({});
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

    editors::TEditierFenster* Oeffnen(TSpalte* s)
    {
        s->EditorOeffnen();
        editors::TEditierFenster* e = editors::TEditierFenster::Offen();
        if (e) {
            e->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(e));
        }
        return e;
    }

    static QWidget* Steuer(fields::TPosFeld* f) { return f->Steuerelement.widget(); }

    std::unique_ptr<Fenster> fenster;
    TVentil* ventil = nullptr;
    std::vector<fields::TPosFeld*> felder;
};

TEST_F(Editierfenster, Layout)
{
    // Twelve fields, then the same with the fifth field's caption closing a
    // group: a frame and one empty editor row after it.
    for (bool gruppe : {false, true}) {
        SCOPED_TRACE(gruppe);
        felder.clear();
        TSpalte* s = NeueSpalte(12);
        if (gruppe) {
            felder[4]->Begleitfeld->Feldflags |= fields::feldflag::Gruppenende;
        }
        editors::TEditierFenster* e = Oeffnen(s);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->windowTitle(), u"T209");
        const int h = QFontMetrics(e->font()).height();
        const int r = h + 8;
        const int w = (100 * h + 800) / 16;
        EXPECT_EQ(e->Zeilenhoehe(), r);
        EXPECT_EQ(e->Steuerbreite(), w);
        const int zeilen = gruppe ? 13 : 12;
        EXPECT_EQ(e->Zeilen(), zeilen);
        EXPECT_EQ(e->size(), QSize((w + 16) * 2 + 24, (r + 2) * zeilen + 68));
        for (int i = 0; i < 12; ++i) {
            const int s_ = gruppe && i > 4 ? i + 1 : i;
            QWidget* c = Steuer(felder[std::size_t(i)]);
            ASSERT_NE(c, nullptr) << i;
            EXPECT_EQ(c->geometry(), QRect(w + 36, s_ * (r + 2) + 20, w, r)) << i;
            EXPECT_EQ(c->property("Tag").toInt(), 1);
        }
        // Captions in the left column, as labels.
        QWidget* caption = e->Steuerelemente()[3 + 6];
        EXPECT_EQ(caption->geometry().topLeft(), QPoint(20, ((gruppe ? 7 : 6)) * (r + 2) + 20));
        if (gruppe) {
            ASSERT_EQ(e->Rahmen().size(), 1u);
            EXPECT_EQ(e->Rahmen()[0]->y(), 8);
            EXPECT_EQ(e->Rahmen()[0]->height(), 5 * (r + 2) + (r - 8) / 2 - 8 + 20);
            EXPECT_EQ(e->Bevel1->y(), 5 * (r + 2) + (8 + r) / 2 + 20);
        } else {
            EXPECT_TRUE(e->Rahmen().empty());
            EXPECT_EQ(e->Bevel1->y(), 8);
        }
        delete e;
        delete s;
    }
}

// The field kinds with more than one control in a row: a list with its
// caption before it (5), a list with its friction value and that one's
// caption beside it, which widens the editor to three columns (6), and a
// range of two numbers (7).
TEST_F(Editierfenster, CompositeFieldsLayOutTheirControls)
{
    auto* s = new TSpalte(ventil);
    s->Seiten = fenster->rechteSeite;
    auto* liste = s->NeuesFeld<fields::TPFeldCombo, fields::TPFeldLabel>(fields::feld::kAntriebsTyp);
    liste->Steuerart = 5;
    auto* reib = s->NeuesFeld<fields::TMitReib, fields::TPFeldLabel>(fields::feld::kStopfb);
    reib->Zweitfeld = new fields::TPFeldNumerisch(reib, fields::feld::kStopfbReib);
    reib->Steuerart = 6;
    auto* bereich = s->NeuesFeld<fields::TPFeldBench, fields::TPFeldLabel>(fields::feld::kStellDruckB);
    bereich->Drittfeld = new fields::TPFeldNumerisch(bereich, fields::feld::kStellDruckBVon);
    bereich->Zweitfeld = new fields::TPFeldNumerisch(bereich, fields::feld::kStellDruckBBis);
    bereich->Steuerart = 7;
    s->Aufbauen();
    editors::TEditierFenster* e = Oeffnen(s);
    ASSERT_NE(e, nullptr);
    const int r = e->Zeilenhoehe();
    const int w = e->Steuerbreite();
    const int links = w + 36; // the value column
    const int c = w * 60 / 100;
    auto oben = [r](int zeile) { return zeile * (r + 2) + 20; };
    EXPECT_EQ(e->Spaltenzahl(), 3);
    EXPECT_EQ(e->width(), (w + 16) * 3 + 24);

    const struct {
        const char* name;
        fields::TPosFeld* feld;
        QRect ort;
    } steuer[] = {
        {"list after its caption", liste, QRect(links + c, oben(0), w - c, r)},
        {"list with friction", reib, QRect(links, oben(1), w, r)},
        {"friction", reib->Zweitfeld, QRect(links + 5 * w / 3 + 16, oben(1), w / 3, r)},
        {"range from", bereich->Drittfeld, QRect(links, oben(2), w * 4 / 10, r)},
        {"range to", bereich->Zweitfeld, QRect(links + w * 6 / 10, oben(2), w * 4 / 10, r)},
    };
    for (const auto& st : steuer) {
        SCOPED_TRACE(st.name);
        QWidget* c_ = Steuer(st.feld);
        ASSERT_NE(c_, nullptr);
        EXPECT_EQ(c_->parentWidget(), e);
        EXPECT_EQ(c_->geometry(), st.ort);
    }
    // The labels the kinds add: the list's caption, the friction's caption,
    // the dots between the range's numbers.
    std::vector<QRect> labels;
    for (const QPointer<QWidget>& w_ : e->Steuerelemente())
        if (auto* l = qobject_cast<QLabel*>(w_.data()); l && l->x() >= links)
            labels.push_back(l->geometry());
    EXPECT_EQ(labels, (std::vector<QRect>{QRect(links, oben(0), c, r), QRect(links + w + 16, oben(1), 2 * w / 3, r),
                                          QRect(links + w * 4 / 10, oben(2), w * 2 / 10, r)}));
}

// Captions as long as a language makes them ("Nennweite der
// Eintrittsleitung"): the editor widens so that every caption is read whole,
// a list's caption before its list as a caption row's, and the list keeps
// its width.
TEST_F(Editierfenster, LongCaptionsAreReadWhole)
{
    fields::SetzeDbTextQuellen([](int n) { return QStringLiteral("Nennweite der Eintrittsleitung T%1").arg(n); }, {}, {});
    auto* s = new TSpalte(ventil);
    s->Seiten = fenster->rechteSeite;
    auto* liste = s->NeuesFeld<fields::TPFeldCombo, fields::TPFeldLabel>(fields::feld::kAntriebsTyp);
    liste->Steuerart = 5;
    s->NeuesFeld<fields::TPFeldNumerisch, fields::TPFeldLabel>(fields::feld::kDi);
    s->Aufbauen();
    editors::TEditierFenster* e = Oeffnen(s);
    ASSERT_NE(e, nullptr);
    const int h = QFontMetrics(e->font()).height();
    const int w = (100 * h + 800) / 16;
    int captions = 0;
    for (const QPointer<QWidget>& c : e->Steuerelemente())
        if (auto* l = qobject_cast<QLabel*>(c.data()); l && l->text().startsWith(u"Nennweite")) {
            ++captions;
            EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << l->text().toStdString();
            EXPECT_LE(l->geometry().right(), e->width());
        }
    EXPECT_GE(captions, 2);
    QWidget* box = Steuer(liste);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->width(), w - w * 60 / 100);
    EXPECT_LE(box->geometry().right(), e->width());
    delete e;
    delete s;
    fields::SetzeDbTextQuellen([](int n) { return QStringLiteral("T%1").arg(n); }, {}, {});
}

TEST_F(Editierfenster, CommitDelaysWhileTyping)
{
    auto* s = new TSpalte(ventil);
    s->Seiten = fenster->rechteSeite;
    auto* kl = s->NeuesFeld<fields::TPFeldListe, fields::TPFeldLabel>(fields::feld::kKL);
    auto* werkstoff = s->NeuesFeld<fields::TPFeldCombo, fields::TPFeldLabel>(fields::feld::kWerkstoff);
    auto* hub = s->NeuesFeld<fields::TPFeldNumerisch, fields::TPFeldLabel>(fields::feld::kHub);
    s->Aufbauen();
    editors::TEditierFenster* e = Oeffnen(s);
    ASSERT_NE(e, nullptr);
    QTimer* t = e->Zeitgeber();
    auto* box = kl->Steuerelement.combo();
    ASSERT_NE(box, nullptr);

    // The first combo change of the editor commits at once, the next after
    // 200 ms; the timer's commit goes to the changed field.
    box->setCurrentIndex(1);
    emit box->activated(1);
    EXPECT_TRUE(t->isActive());
    EXPECT_EQ(t->interval(), 0);
    e->ZeitZeit();
    EXPECT_EQ(kl->ListenIndex, kl->Indexliste[1]);
    EXPECT_FALSE(t->isActive());
    box->setCurrentIndex(2);
    emit box->activated(2);
    EXPECT_EQ(t->interval(), 200);
    e->ZeitZeit();
    EXPECT_EQ(kl->ListenIndex, kl->Indexliste[2]);

    // A key in an edit: 1.2 s, then the commit takes the typed text.
    QWidget* edit = Steuer(hub);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_5);
    EXPECT_EQ(t->interval(), 1200);
    EXPECT_TRUE(hub->Text.isEmpty());
    e->ZeitZeit();
    EXPECT_EQ(hub->Text, u"5");
    EXPECT_EQ(e->Commitverzoegerung(), 200);

    // Typing into a combo: 1.2 s as well.
    QWidget* wbox = Steuer(werkstoff);
    wbox->setFocus();
    QTest::keyClick(wbox, Qt::Key_A);
    EXPECT_EQ(t->interval(), 1200);
    // A timer without anything edited commits nothing.
    e->SetzeEditiert(false);
    e->ZeitZeit();
    EXPECT_TRUE(werkstoff->Text.isEmpty());

    // The delay carries to an editor opened over this one: its first combo
    // change is not the first of the chain.
    e = Oeffnen(s);
    ASSERT_NE(e, nullptr);
    emit kl->Steuerelement.combo()->activated(2);
    EXPECT_EQ(e->Zeitgeber()->interval(), 200);
}

TEST_F(Editierfenster, FiveRejectedKeysGiveOneMessage)
{
    felder.clear();
    TSpalte* s = NeueSpalte(1);
    editors::TEditierFenster* e = Oeffnen(s);
    ASSERT_NE(e, nullptr);
    auto* edit = qobject_cast<QLineEdit*>(Steuer(felder[0]));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    fields::DecimalSeparatorScope punkt(u'.');
    platform::ScriptedAnswerer antworten;
    QTest::keyClicks(edit, QStringLiteral("x1y2,z3q4w"));
    EXPECT_EQ(edit->text(), u"12.34");
    ASSERT_EQ(antworten.count(), 1);
    EXPECT_EQ(antworten.requests()[0].kind, platform::MsgKind::Error);
    EXPECT_EQ(antworten.requests()[0].helpContext, fields::kHelpFalscheZahl);
    EXPECT_EQ(e->AbgelehnteTasten(), 0);
    QTest::keyClicks(edit, QStringLiteral("v"));
    EXPECT_EQ(antworten.count(), 1);
    EXPECT_EQ(e->AbgelehnteTasten(), 1);
    EXPECT_EQ(editors::TEditierFenster::Offen(), e); // the message did not close it
}

TEST_F(Editierfenster, EnterWalksToTheNextPagesEditor)
{
    felder.clear();
    TSpalte* a = NeueSpalte(2, 209);
    TSpalte* b = NeueSpalte(2, 210);
    editors::TEditierFenster* e = Oeffnen(a);
    ASSERT_NE(e, nullptr);

    // Within the editor: to the next value, committing the one left.
    Steuer(felder[0])->setFocus();
    QTest::keyClicks(Steuer(felder[0]), QStringLiteral("7"));
    QTest::keyClick(Steuer(felder[0]), Qt::Key_Return);
    // The field left runs its exit once the focus change is over.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_TRUE(Steuer(felder[1])->hasFocus());
    EXPECT_EQ(felder[0]->Text, u"7");

    // Past the last control: the next page's editor.
    QTest::keyClick(Steuer(felder[1]), Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(fenster->rechteSeite->currentIndex(), 1);
    editors::TEditierFenster* e2 = editors::TEditierFenster::Offen();
    ASSERT_NE(e2, nullptr);
    EXPECT_EQ(e2->Spalte(), b);
    EXPECT_TRUE(b->EditorOffen);
    EXPECT_FALSE(a->EditorOffen);

    // From the last page: back to the first, opening nothing.
    e2->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e2));
    Steuer(felder[3])->setFocus();
    QTest::keyClick(Steuer(felder[3]), Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(fenster->rechteSeite->currentIndex(), 0);
    EXPECT_EQ(editors::TEditierFenster::Offen(), e2);
    EXPECT_FALSE(a->EditorOffen);
}

TEST_F(Editierfenster, EnterPastTheLastControlWithoutFurtherGridsOpensNothing)
{
    felder.clear();
    TSpalte* a = NeueSpalte(1, 209);
    fenster->rechteSeite->addTab(new QWidget, QStringLiteral("leer"));
    fenster->rechteSeite->addTab(new QWidget, QStringLiteral("leer"));
    editors::TEditierFenster* e = Oeffnen(a);
    ASSERT_NE(e, nullptr);
    Steuer(felder[0])->setFocus();
    QTest::keyClick(Steuer(felder[0]), Qt::Key_Return);
    EXPECT_EQ(fenster->rechteSeite->currentIndex(), 0);
    EXPECT_EQ(editors::TEditierFenster::Offen(), e);
}

TEST_F(Editierfenster, DeactivationCommitsAndCloses)
{
    felder.clear();
    TSpalte* s = NeueSpalte(2);
    QPointer<editors::TEditierFenster> e = Oeffnen(s);
    ASSERT_TRUE(e);
    Steuer(felder[1])->setFocus();
    QTest::keyClicks(Steuer(felder[1]), QStringLiteral("42"));
    EXPECT_TRUE(felder[1]->Text.isEmpty());
    fenster->Gespeichert = true;
    // Committed once the activation has gone over to the window below.
    QApplication::setActiveWindow(fenster.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(felder[1]->Text, u"42");
    EXPECT_FALSE(fenster->Gespeichert); // the commit marked the position changed
    EXPECT_EQ(editors::TEditierFenster::Offen(), nullptr);
    EXPECT_FALSE(s->EditorOffen);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(e);
    // A second deactivation event of the closing window commits nothing.
    EXPECT_EQ(felder[1]->Text, u"42");
}

// Help shows the page's topic; the help window taking the activation
// commits the field but leaves the editor open, any other window closes it.
TEST_F(Editierfenster, HelpShowsThePagesTopicAndKeepsTheEditor)
{
    editors::HelpService hilfe(QStringLiteral(TARVIK_BIN_DIR "/help"));
    felder.clear();
    TSpalte* s = NeueSpalte(2);
    ASSERT_TRUE(s->Seite);
    s->Seite->setProperty("helpContext", 9100);
    QPointer<editors::TEditierFenster> e = Oeffnen(s);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->Hilfekontext(), 9100);
    Steuer(felder[1])->setFocus();
    QTest::keyClicks(Steuer(felder[1]), QStringLiteral("42"));

    QTest::mouseClick(e->helpB, Qt::LeftButton);
    ASSERT_NE(testsupport::HilfeBrowser(hilfe), nullptr);
    EXPECT_EQ(testsupport::HilfeBrowser(hilfe)->source().fileName(), QStringLiteral("valve.html"));
    EXPECT_EQ(testsupport::HilfeBrowser(hilfe)->source().fragment(), QStringLiteral("ventilseiten"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(hilfe.Fenster()));
    QCoreApplication::processEvents();
    EXPECT_EQ(felder[1]->Text, u"42");
    ASSERT_EQ(editors::TEditierFenster::Offen(), e.data());

    fenster->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
    QEvent aus(QEvent::WindowDeactivate);
    QApplication::sendEvent(e, &aus);
    QCoreApplication::processEvents();
    EXPECT_EQ(editors::TEditierFenster::Offen(), nullptr);
}

// A field's row of the field properties gives its controls a hint and the
// help topic of F1; a field without them shows no hint and F1 the page's
// topic.
TEST_F(Editierfenster, FieldsHintAndHelpContextFromTheirProperties)
{
    struct Fall {
        int hinweis;
        int hilfe;
        QString tooltip;
        int f1; // 0: the page's topic
    };
    const Fall faelle[] = {{300, 4711, QStringLiteral("T300"), 4711}, {0, 0, {}, 0}, {301, 0, QStringLiteral("T301"), 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.hinweis);
        felder.clear();
        fields::TFeldProp& zeile = fields::FeldPropListe[std::size_t(fields::feld::kHub)];
        const fields::TFeldProp alt = zeile;
        zeile.Hinweistext = f.hinweis;
        zeile.Hilfekontext = f.hilfe;
        TSpalte* s = NeueSpalte(2);
        s->Seite->setProperty("helpContext", 9100);
        editors::TEditierFenster* e = Oeffnen(s);
        zeile = alt;
        ASSERT_NE(e, nullptr);
        QWidget* wert = Steuer(felder[0]);
        QWidget* beschriftung = nullptr;
        for (const auto& w : e->Steuerelemente())
            if (w && e->FeldVon(w) == felder[0]->Begleitfeld)
                beschriftung = w;
        ASSERT_NE(wert, nullptr);
        ASSERT_NE(beschriftung, nullptr);
        EXPECT_EQ(wert->toolTip(), f.tooltip);
        EXPECT_EQ(beschriftung->toolTip(), f.tooltip);
        EXPECT_EQ(editors::Hilfekontext(wert), f.f1 ? f.f1 : 9100);
        // The other field's row has neither.
        EXPECT_EQ(Steuer(felder[1])->toolTip(), QString());
        EXPECT_EQ(editors::Hilfekontext(Steuer(felder[1])), 9100);
        delete e;
        delete s;
    }
}

// The ways out of a field: Tab and Shift+Tab walk on and commit (also from a
// number, whose key filter must not take them for typing), OK and Escape
// commit and close; a command key of the window under the editor does not act
// from it (the typed value is not committed yet).
TEST_F(Editierfenster, LeavingAFieldCommitsIt)
{
    struct Fall {
        const char* name;
        bool inListe;     // act from the list combo instead of the number
        bool aendern;     // type into the field (or change the list) first
        std::function<void(editors::TEditierFenster&, QWidget& feld)> tun;
        bool uebernommen; // the field's value is in the record
        bool offen;       // the editor is still open
    };
    const Fall faelle[] = {
        {"Tab", false, true, [](editors::TEditierFenster&, QWidget& f) { QTest::keyClick(&f, Qt::Key_Tab); }, true, true},
        {"Tab through an unchanged list", true, false,
         [](editors::TEditierFenster&, QWidget& f) { QTest::keyClick(&f, Qt::Key_Backtab); }, false, true},
        {"OK", false, true, [](editors::TEditierFenster& e, QWidget&) { QTest::mouseClick(e.okB, Qt::LeftButton); }, true,
         false},
        {"Escape in a list", true, true, [](editors::TEditierFenster&, QWidget& f) { QTest::keyClick(&f, Qt::Key_Escape); },
         true, false},
        {"Shift+Tab", true, true, [](editors::TEditierFenster&, QWidget& f) { QTest::keyClick(&f, Qt::Key_Backtab); }, true,
         true},
        {"Escape in a number", false, true,
         [](editors::TEditierFenster&, QWidget& f) { QTest::keyClick(&f, Qt::Key_Escape); }, true, false},
        {"command key", false, true, [](editors::TEditierFenster&, QWidget& f) { QTest::keyClick(&f, Qt::Key_F2); }, false,
         true},
    };
    auto* befehl = new QAction(fenster.get());
    befehl->setShortcut(Qt::Key_F2);
    fenster->addAction(befehl);
    int befehle = 0;
    QObject::connect(befehl, &QAction::triggered, [&befehle] { ++befehle; });

    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        auto* s = new TSpalte(ventil);
        s->Seiten = fenster->rechteSeite;
        auto* hub = s->NeuesFeld<fields::TPFeldNumerisch, fields::TPFeldLabel>(fields::feld::kHub);
        auto* kl = s->NeuesFeld<fields::TPFeldListe, fields::TPFeldLabel>(fields::feld::kKL);
        s->Aufbauen();
        QPointer<editors::TEditierFenster> e = Oeffnen(s);
        ASSERT_TRUE(e);
        QWidget* edit = Steuer(hub);
        QWidget* liste = Steuer(kl);
        ASSERT_TRUE(edit && liste);
        QWidget* feld = fall.inListe ? liste : edit;
        const int vorherIndex = kl->ListenIndex;
        feld->setFocus();
        EXPECT_EQ(feld->palette().color(QPalette::Base), fields::Fokushintergrund());
        if (fall.aendern && fall.inListe)
            QTest::keyClick(feld, Qt::Key_Down);
        else if (fall.aendern)
            QTest::keyClicks(feld, QStringLiteral("42"));
        fenster->Gespeichert = true;
        fall.tun(*e, *feld);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        EXPECT_EQ(fenster->Gespeichert, !fall.uebernommen); // a commit marks the position changed
        if (fall.inListe)
            EXPECT_EQ(kl->ListenIndex != vorherIndex, fall.uebernommen);
        else
            EXPECT_EQ(hub->Text == u"42", fall.uebernommen) << hub->Text.toStdString();
        EXPECT_EQ(editors::TEditierFenster::Offen() == e.data(), fall.offen);
        EXPECT_EQ(s->EditorOffen, fall.offen);
        if (fall.offen && feld->hasFocus())
            EXPECT_EQ(feld->palette().color(QPalette::Base), fields::Fokushintergrund());
        else if (fall.offen) {
            // Walked on: the field left has its colours back, the next one
            // shows the focus.
            EXPECT_EQ(feld->palette().color(QPalette::Base), QColor(Qt::white));
            QWidget* anderes = fall.inListe ? edit : liste;
            EXPECT_TRUE(anderes->hasFocus());
            EXPECT_EQ(anderes->palette().color(QPalette::Base), fields::Fokushintergrund());
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(bool(e), fall.offen); // a closed editor goes with the next round of events
        delete e.data();
        delete s;
        QApplication::setActiveWindow(fenster.get());
    }
    EXPECT_EQ(befehle, 0);
}

TEST_F(Editierfenster, AColumnFreedUnderItsEditorClosesIt)
{
    // A commit may rebuild the valve: its columns go while the editor is
    // open over one of them.
    felder.clear();
    TSpalte* s = NeueSpalte(2);
    QPointer<editors::TEditierFenster> e = Oeffnen(s);
    ASSERT_TRUE(e);
    QTableWidget* g = s->Tabelle();
    delete s;
    EXPECT_EQ(editors::TEditierFenster::Offen(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(e);
    g->grab(); // the kept page draws without the column
}

TEST_F(Editierfenster, TypedCharacterOpensTheEditorAndReachesItsControl)
{
    felder.clear();
    TSpalte* s = NeueSpalte(2);
    s->Tabelle()->setCurrentCell(1, 1);
    s->Tabelle()->setFocus();
    QTest::keyClick(s->Tabelle(), Qt::Key_3);
    editors::TEditierFenster* e = editors::TEditierFenster::Offen();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->AktivesSteuerelement(), Steuer(felder[1]));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(qobject_cast<QLineEdit*>(Steuer(felder[1]))->text(), u"3");
}

} // namespace
} // namespace sheets
