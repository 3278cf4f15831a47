// The help: the command table, the map reader, the shipped pages and map in
// both languages, the help window (one, reused, back and forward, closed),
// the rule that finds a control's help context, F1 and a help button inside
// a running modal dialog.
#include "editors/hilfe.h"

#include "support/hilfeseiten.h"

#include "platform/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

using namespace editors;

namespace {

const QString kHilfeOrdner = QStringLiteral(TARVIK_BIN_DIR "/help");

TEST(Hilfe, CommandTableTurnsRequestsIntoWindowCommands)
{
    const struct {
        int befehl, daten;
        editors::HilfeBefehl erwartet;
    } faelle[] = {
        {editors::kHilfeThema, 15090, {editors::kFensterThema, 15090}},
        {editors::kHilfeThema, 0, {editors::kFensterThema, 0}},
        {editors::kHilfeInhalt, 100, {editors::kFensterInhalt, 0}},
        {editors::kHilfeKnopf, 3400, {editors::kFensterInhalt, 0}},
        {editors::kHilfeSuchen, 7, {editors::kFensterInhalt, 0}},
        {2, 9, {2, 9}},
        {editors::kFensterSchliessen, 0, {editors::kFensterSchliessen, 0}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(editors::HtmlHelpCommand(f.befehl, f.daten), f.erwartet) << f.befehl << " " << f.daten;
}

TEST(Hilfe, MapReaderTakesGoodRowsAndNamesTheFirstRefusedLine)
{
    const struct {
        const char* text;
        std::size_t zeilen;
        const char* fehler; // start of the error, "" none
    } faelle[] = {
        {"context,page,anchor\n15090,languages.html,sprachen\n", 1, ""},
        {"# comment\r\n\r\nCONTEXT,PAGE,ANCHOR\r\n 1 , a.html , \r\n", 1, ""},
        {"7,a.html,x\n7,b.html,y\n", 1, "line 2: help context given twice"},
        {"-1,a.html,x\n", 0, "line 1: no help context"},
        {"2147483648,a.html,x\n", 0, "line 1: no help context"},
        {"context,page,anchor\n7,../secret.html,x\n8,a.html,x\n", 1, "line 2: no page name"},
        {"7,a.htm,x\n", 0, "line 1: no page name"},
        {"7,a.html,two words\n", 0, "line 1: no anchor name"},
        {"7,a.html\n", 0, "line 1: not three fields"},
        {"7,a.html,x,y\n", 0, "line 1: not three fields"},
        {"\xff\xfe\x00,\x01", 0, "line 1: not three fields"},
    };
    for (const auto& f : faelle) {
        const editors::HilfeKarte k = editors::HilfeKarteLesen(QByteArrayView(f.text, qsizetype(std::strlen(f.text))));
        EXPECT_EQ(k.ziele.size(), f.zeilen) << f.text;
        EXPECT_TRUE(*f.fehler ? k.fehler.startsWith(QLatin1String(f.fehler)) : k.fehler.isEmpty())
            << f.text << " -> " << k.fehler.toStdString();
    }
    const editors::HilfeKarte k = editors::HilfeKarteLesen("1,a.html,\n");
    ASSERT_EQ(k.ziele.count(1), 1u);
    EXPECT_EQ(k.ziele.at(1).seite, QStringLiteral("a.html"));
    EXPECT_TRUE(k.ziele.at(1).anker.isEmpty());

    // More than the cap is not read, and said.
    QByteArray lang = "1,a.html,x\n";
    lang += QByteArray(editors::kHilfeKarteBytesMax, '#');
    const editors::HilfeKarte gross = editors::HilfeKarteLesen(lang);
    EXPECT_EQ(gross.ziele.size(), 1u);
    EXPECT_TRUE(gross.fehler.contains(QLatin1String("too long")));
}

// Every row of the shipped map leads to a page and an anchor that exist, in
// both languages, and every page links only to pages that exist.
TEST(Hilfe, ShippedMapResolvesInBothLanguages)
{
    QFile datei(kHilfeOrdner + QStringLiteral("/contexts.csv"));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly)) << "help not built";
    const editors::HilfeKarte karte = editors::HilfeKarteLesen(datei.readAll());
    EXPECT_TRUE(karte.fehler.isEmpty()) << karte.fehler.toStdString();
    EXPECT_GE(karte.ziele.size(), 150u);
    for (const auto& [kontext, ziel] : karte.ziele)
        for (const char* sprache : {"en", "de"})
            EXPECT_EQ(testsupport::HilfezielFehlt(kHilfeOrdner, QLatin1String(sprache), ziel), QString())
                << kontext;
    for (const char* sprache : {"en", "de"})
        EXPECT_EQ(testsupport::HilfeverweiseFehlen(kHilfeOrdner, QLatin1String(sprache)), QString()) << sprache;
}

class HilfeFenster : public ::testing::Test {
protected:
    void TearDown() override
    {
        dienst.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString gezeigt() const
    {
        return testsupport::HilfeGezeigt(dienst.get());
    }
    QAction* knopf(const char* name) const { return dienst->Fenster()->findChild<QAction*>(QLatin1String(name)); }

    std::unique_ptr<editors::HelpService> dienst = std::make_unique<editors::HelpService>(kHilfeOrdner);
};

TEST_F(HilfeFenster, RequestsShowTheirPageInTheLanguageInOneWindow)
{
    EXPECT_EQ(editors::HelpService::Instanz(), dienst.get());
    const struct {
        const char* sprache;
        int befehl, daten;
        const char* seite;
        const char* ordner;
    } faelle[] = {
        {"en", editors::kHilfeThema, 15090, "languages.html#sprachen", "en"},
        {"DE", editors::kHilfeThema, 15090, "languages.html#sprachen", "de"},
        {"fr", editors::kHilfeThema, 9450, "actuator.html#antriebsblatt", "en"},
        {"de", editors::kHilfeThema, 424242, "index.html", "de"}, // unmapped
        {"en", editors::kHilfeThema, 0, "index.html", "en"},
        {"en", editors::kHilfeKnopf, 3400, "index.html", "en"},   // help buttons open the contents
        {"en", editors::kHilfeInhalt, 100, "index.html", "en"},
        {"en", editors::kHilfeSuchen, 0, "index.html", "en"},
    };
    QWidget* fenster = nullptr;
    for (const auto& f : faelle) {
        dienst->SetzeSprache(QLatin1String(f.sprache));
        platform::helpCommand(f.befehl, f.daten);
        EXPECT_EQ(gezeigt(), QLatin1String(f.seite)) << f.sprache << " " << f.befehl << " " << f.daten;
        EXPECT_TRUE(testsupport::HilfeBrowser(*dienst)->source().path().contains(QLatin1Char('/') + QLatin1String(f.ordner) + u'/'));
        if (fenster) {
            EXPECT_EQ(dienst->Fenster(), fenster) << "one window, reused";
        }
        fenster = dienst->Fenster();
    }
}

TEST_F(HilfeFenster, BackForwardContentsAndClose)
{
    platform::helpCommand(editors::kHilfeThema, 3400);
    platform::helpCommand(editors::kHilfeThema, 9300);
    EXPECT_EQ(gezeigt(), QStringLiteral("pipe.html#rohrblatt"));
    knopf("HilfeZurueck")->trigger();
    EXPECT_EQ(gezeigt(), QStringLiteral("results.html#sicherheitsfaktor"));
    knopf("HilfeVor")->trigger();
    EXPECT_EQ(gezeigt(), QStringLiteral("pipe.html#rohrblatt"));
    knopf("HilfeInhalt")->trigger();
    EXPECT_EQ(gezeigt(), QStringLiteral("index.html"));
    EXPECT_TRUE(knopf("HilfeZurueck")->isEnabled());

    // The window command 18 and the program's end close it; it is kept for
    // the run, and opened again its way back starts anew.
    QWidget* fenster = dienst->Fenster();
    platform::helpCommand(editors::kFensterSchliessen, 0);
    EXPECT_FALSE(fenster->isVisible());
    platform::helpCommand(editors::kHilfeThema, 9300);
    EXPECT_EQ(dienst->Fenster(), fenster);
    EXPECT_EQ(gezeigt(), QStringLiteral("pipe.html#rohrblatt"));
    EXPECT_FALSE(knopf("HilfeZurueck")->isEnabled());
    dienst->CloseHtmlHelp();
    EXPECT_FALSE(fenster->isVisible());
    // Without a service a request does nothing.
    dienst.reset();
    platform::helpCommand(editors::kHilfeThema, 9300);
}

// The one rule: a control's own context, else its parents' up to its window;
// an action's property; an editor's own; nothing past the window.
TEST_F(HilfeFenster, RuleFindsTheNearestContextUpToTheWindow)
{
    struct Quelle : QWidget, editors::THilfeQuelle {
        int k = 0;
        int Hilfekontext() const override { return k; }
    };
    QWidget haupt;
    haupt.setProperty("helpContext", 1000);
    auto* fenster = new Quelle;
    fenster->setParent(&haupt, Qt::Window);
    auto* rahmen = new QWidget(fenster);
    auto* feld = new QLineEdit(rahmen);
    QAction aktion;
    aktion.setProperty("HelpContext", 5050);

    EXPECT_EQ(editors::Hilfekontext(feld), 0) << "the rule stops at the window";
    fenster->k = 7600;
    EXPECT_EQ(editors::Hilfekontext(feld), 7600);
    rahmen->setProperty("helpContext", 9100);
    EXPECT_EQ(editors::Hilfekontext(feld), 9100);
    feld->setProperty("helpContext", 9150);
    EXPECT_EQ(editors::Hilfekontext(feld), 9150);
    EXPECT_EQ(editors::Hilfekontext(&aktion), 5050);
    EXPECT_EQ(editors::Hilfekontext(nullptr), 0);
}

TEST_F(HilfeFenster, F1AsksTheFocusedControlElseTheContentsInTheMainWindow)
{
    dienst->SetzeSprache(QStringLiteral("en"));
    QWidget haupt;
    haupt.setProperty("helpContext", 9450); // the main window's F1 still means the contents
    auto* hauptFeld = new QLineEdit(&haupt);
    dienst->SetzeHauptfenster(&haupt);
    QDialog blatt;
    blatt.setProperty("helpContext", 9350);
    auto* feld = new QLineEdit(&blatt);
    auto* anderes = new QLineEdit(&blatt);
    anderes->setProperty("helpContext", 7250);

    const struct {
        QWidget* ziel;
        const char* seite;
    } faelle[] = {
        {feld, "pipe.html#rohrblatt"},
        {anderes, "process.html#prozessblatt"},
        {hauptFeld, "index.html"},
    };
    for (const auto& f : faelle) {
        dienst->CloseHtmlHelp();
        QTest::keyClick(f.ziel, Qt::Key_F1);
        EXPECT_EQ(gezeigt(), QLatin1String(f.seite));
    }

    // On an open menu F1 asks for its highlighted item. A menu opens over
    // the active main window; a window an earlier test left active (even
    // hidden) must not stand in for it.
    haupt.show();
    QApplication::setActiveWindow(&haupt);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&haupt));
    QMenu menue;
    QAction* a = menue.addAction(QStringLiteral("Print"));
    a->setProperty("HelpContext", 1300);
    menue.popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menue));
    menue.setActiveAction(a);
    QTest::keyClick(&menue, Qt::Key_F1);
    EXPECT_EQ(gezeigt(), QStringLiteral("printing.html#drucken"));
    menue.close();
}

// While a modal dialog runs, its help button shows the help window, which
// takes input meanwhile (Alt+Left through the window system goes back) and
// is not the dialog's: it outlives the dialog.
TEST_F(HilfeFenster, HelpButtonInARunningModalDialogReachesTheWindowThatOutlivesIt)
{
    dienst->SetzeSprache(QStringLiteral("de"));
    platform::helpCommand(editors::kHilfeThema, 9300);
    auto* dialog = new QDialog;
    auto* knopf = new QPushButton(QStringLiteral("Hilfe"), dialog);
    knopf->setProperty("helpContext", 3500);
    editors::HilfeKnopf(knopf);
    bool sichtbar = false;
    QString seite, zurueck;
    QTimer::singleShot(0, dialog, [&] {
        QTest::mouseClick(knopf, Qt::LeftButton);
        sichtbar = dienst->Fenster() && dienst->Fenster()->isVisible();
        seite = gezeigt();
        QTest::keyClick(dienst->Fenster()->windowHandle(), Qt::Key_Left, Qt::AltModifier);
        zurueck = gezeigt();
        dialog->reject();
    });
    dialog->exec();
    EXPECT_TRUE(sichtbar);
    EXPECT_EQ(seite, QStringLiteral("results.html#grenzwerte"));
    EXPECT_EQ(zurueck, QStringLiteral("pipe.html#rohrblatt"));

    const QPointer<QWidget> fenster = dienst->Fenster();
    delete dialog;
    ASSERT_TRUE(fenster);
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_EQ(fenster->parentWidget(), nullptr);
    // Once the dialog has ended nothing blocks it.
    QTest::keyClick(fenster->windowHandle(), Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(gezeigt(), QStringLiteral("results.html#grenzwerte"));
}

} // namespace
