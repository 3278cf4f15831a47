// The help in the real main window: every action's help context and every
// help button of the sheets, popups and dialogs leads to a page and anchor
// that exist in both languages; the Help menu, its speed button and F1 show
// the contents; a help button inside a running modal dialog reaches the help
// window; the program's end closes it.
#include "hauptfenster_fixture.h"

#include "support/hilfeseiten.h"

#include "shell/austauschdialoge.h"
#include "shell/diagramme.h"
#include "shell/dialog_grenzwerte.h"
#include "shell/dialog_sicherheitsfaktor.h"
#include "editors/editorbasis.h"
#include "editors/flashing.h"
#include "editors/hilfe.h"
#include "editors/viewoptions.h"
#include "editors/vorlagenauswahl.h"
#include "printing/druckdialog_widgets.h"
#include "printing/druckvorschau_widgets.h"

#include <QAbstractButton>
#include <QAction>
#include <QChartView>
#include <QFile>
#include <QMdiArea>
#include <QPrintDialog>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

#include <utility>
#include <vector>

namespace {

class HilfeImHauptfenster : public HauptfensterFixture {
protected:
    void SetUp() override
    {
        HauptfensterFixture::SetUp();
        ASSERT_NE(editors::HelpService::Instanz(), nullptr);
        ordner_ = dir_.filePath("help");
        // Every request is noted on its way to the help.
        platform::setHelpHandler([this](int befehl, int daten) {
            anfragen_.emplace_back(befehl, daten);
            editors::HelpService::Instanz()->HelpCommand(befehl, daten);
        });
    }
    editors::HelpService& dienst() const { return *editors::HelpService::Instanz(); }

    // Empty when the context has a map row whose page and anchor exist in
    // both languages.
    QString fehlt(int kontext) const
    {
        const auto it = dienst().Karte().ziele.find(kontext);
        if (it == dienst().Karte().ziele.end())
            return QStringLiteral("no map row");
        for (const char* sprache : {"en", "de"})
            if (QString f = testsupport::HilfezielFehlt(ordner_, QLatin1String(sprache), it->second); !f.isEmpty())
                return f;
        return {};
    }
    std::string url(const char* pfad, const char* anker = nullptr) const
    {
        QUrl u = QUrl::fromLocalFile(ordner_ + QLatin1String(pfad));
        if (anker)
            u.setFragment(QLatin1String(anker));
        return u.toString().toStdString();
    }
    std::string gezeigt() const
    {
        const QTextBrowser* b = testsupport::HilfeBrowser(dienst());
        return b && dienst().Fenster()->isVisible() ? b->source().toString().toStdString() : std::string("(none)");
    }

    // Clicks the help button and returns the context it asked with.
    int klick(QWidget* fenster, const char* name = "HelpBtn")
    {
        auto* knopf = fenster->findChild<QAbstractButton*>(QLatin1String(name));
        EXPECT_NE(knopf, nullptr) << fenster->objectName().toStdString();
        if (!knopf)
            return -1;
        anfragen_.clear();
        QTest::mouseClick(knopf, Qt::LeftButton);
        EXPECT_EQ(anfragen_.size(), 1u) << fenster->objectName().toStdString();
        return anfragen_.empty() ? -1 : anfragen_.back().second;
    }

    QString ordner_;
    std::vector<std::pair<int, int>> anfragen_;
};

TEST_F(HilfeImHauptfenster, EveryActionOfTheMainWindowResolvesInBothLanguages)
{
    int mitKontext = 0;
    for (const QAction* a : main_->findChildren<QAction*>()) {
        const int k = a->property("HelpContext").toInt();
        if (k == 0)
            continue;
        ++mitKontext;
        EXPECT_EQ(fehlt(k), QString()) << a->objectName().toStdString() << " " << k;
    }
    EXPECT_GT(mitKontext, 50);
    EXPECT_TRUE(dienst().Karte().fehler.isEmpty()) << dienst().Karte().fehler.toStdString();
}

TEST_F(HilfeImHauptfenster, HelpMenuSpeedButtonAndF1ShowTheContentsInTheLanguage)
{
    main_->show();
    const std::string inhalt = url("/de/index.html");
    for (const char* name : {"HelpContentsItem", "HelpSearchItem", "HelpHowToUseItem", "SpeedButton10"}) {
        dienst().CloseHtmlHelp();
        QAction* a = main_->aktion(QLatin1String(name));
        ASSERT_NE(a, nullptr) << name;
        EXPECT_TRUE(a->isEnabled()) << name;
        a->trigger();
        EXPECT_EQ(gezeigt(), inhalt) << name;
    }
    dienst().CloseHtmlHelp();
    anfragen_.clear();
    QTest::keyClick(main_.get(), Qt::Key_F1);
    EXPECT_EQ(anfragen_, (std::vector<std::pair<int, int>>{{editors::kHilfeInhalt, 100}}));
    EXPECT_EQ(gezeigt(), inhalt);

    // The language switch takes the help along.
    ASSERT_TRUE(main_->SetzeSprache(QStringLiteral("en")));
    platform::helpCommand(editors::kHilfeThema, 15090);
    EXPECT_EQ(gezeigt(), url("/en/languages.html", "sprachen"));

    // The program's end closes the help window.
    main_->close();
    EXPECT_FALSE(dienst().Fenster() && dienst().Fenster()->isVisible());
}

// The topic of Exit tells what the program does: with several positions
// unsaved it asks one question, and the topic names each of its answers as
// the box shows them, in either language.
TEST_F(HilfeImHauptfenster, ExitTopicNamesTheAnswersOfTheOneCloseQuestion)
{
    main_->show();
    const int kontext = main_->aktion(QStringLiteral("FileExitItem"))->property("HelpContext").toInt();
    const auto ziel = dienst().Karte().ziele.find(kontext);
    ASSERT_NE(ziel, dienst().Karte().ziele.end());
    for (const auto& [code, ordner] : {std::pair{"de", "de"}, std::pair{"e1", "en"}}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(main_->SetzeSprache(QString::fromLatin1(code)));
        // The text under the topic's heading.
        QFile seite(ordner_ + u'/' + QLatin1String(ordner) + u'/' + ziel->second.seite);
        ASSERT_TRUE(seite.open(QIODevice::ReadOnly));
        QTextDocument doc;
        doc.setHtml(QString::fromUtf8(seite.readAll()));
        QString thema;
        for (QTextBlock b = doc.begin(); b.isValid() && thema.isEmpty(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().anchorNames().contains(ziel->second.anker) && b.next().isValid())
                    thema = b.next().text();
        ASSERT_FALSE(thema.isEmpty());

        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(main_->NewEmptyPosition());
            main_->AktivesFenster()->Satz().Gespeichert = false;
        }
        antworten_->push(platform::ModalResult::Cancel);
        const int vorher = antworten_->count();
        EXPECT_FALSE(main_->close());
        ASSERT_EQ(antworten_->count(), vorher + 1);
        const unsigned knoepfe = antworten_->requests().back().buttons;
        for (platform::MsgButton k : {platform::mbYes, platform::mbNo, platform::mbCancel}) {
            ASSERT_TRUE(knoepfe & k);
            const QString text = QString(platform::dialogButtonText(k)).remove(u'&');
            EXPECT_TRUE(thema.contains(text)) << text.toStdString() << " in: " << thema.toStdString();
        }
        for (sheets::TForm1* f : main_->Positionsfenster())
            f->Satz().Gespeichert = true;
        main_->mdiArea()->closeAllSubWindows();
        QCoreApplication::processEvents();
    }
}

TEST_F(HilfeImHauptfenster, EveryHelpButtonAsksForAContextThatResolves)
{
    sheets::TForm1* f = NeuePosition();
    ASSERT_NE(f, nullptr);
    struct Fall {
        QString wo;
        int kontext;
    };
    std::vector<Fall> faelle;
    using editors::EditorArt;
    for (EditorArt art : {EditorArt::Prozess, EditorArt::Medium, EditorArt::VentilStd1, EditorArt::VentilRoh1,
                          EditorArt::VentilStd2, EditorArt::Rohr, EditorArt::Antrieb, EditorArt::Ergebnis1,
                          EditorArt::Ergebnis2, EditorArt::Ergebnis3}) {
        f->OeffneEditor(art);
        editors::TEditorBasis* blatt = editors::TEditorBasis::Offen(art);
        if (!blatt)
            continue; // not offered for this valve
        faelle.push_back({blatt->objectName(), klick(blatt)});
        blatt->Deaktivieren();
    }
    EXPECT_GE(faelle.size(), 8u);

    shell::TSFDialog sf;
    shell::TGrenzwerte grenzen;
    editors::Tflashdaten flash;
    editors::Tvorlagenauswahl vorlagen;
    shell::Tvdatform revision;
    editors::TViewOptions ansicht({}, {});
    for (QWidget* d : std::initializer_list<QWidget*>{&sf, &grenzen, &flash, &vorlagen, &revision, &ansicht,
                                                      &printing::Seiteeinrichten(), &printing::Druckkopfdatendialog()})
        faelle.push_back({d->metaObject()->className(), klick(d)});
    // The print dialog's help button is on its sheets' page inside Qt's
    // print dialog. (Clicked, not pressed with the mouse: the panel has been
    // in a dialog shown before, and Qt does not deliver the mouse to a
    // window it never showed.)
    int druckKontext = -1;
    const auto antwortVorher = printing::Tdruckendialog::SetzeAntwort([&](printing::Tdruckendialog& d) {
        EXPECT_TRUE(d.Dialog()->isAncestorOf(d.helpbtn));
        anfragen_.clear();
        d.helpbtn->click();
        EXPECT_EQ(anfragen_.size(), 1u);
        druckKontext = anfragen_.empty() ? -1 : anfragen_.back().second;
        return false;
    });
    printing::Druckendialog().DruckDialogZeigen(f->Satz());
    printing::Tdruckendialog::SetzeAntwort(antwortVorher);
    faelle.push_back({QStringLiteral("Tdruckendialog"), druckKontext});
    faelle.push_back({QStringLiteral("Tdruckvorschauachema"), klick(&printing::Druckvorschau(), "SpeedButton5")});

    for (const Fall& fall : faelle)
        EXPECT_EQ(fehlt(fall.kontext), QString()) << fall.wo.toStdString() << " " << fall.kontext;
}

// The safety-factor dialog runs modally from the Position menu; its help
// button shows the help window, which stays when the dialog has ended.
TEST_F(HilfeImHauptfenster, HelpButtonOfARunningModalDialogReachesTheHelpWindow)
{
    ASSERT_NE(NeuePosition(), nullptr);
    bool gezeigtBeimDialog = false;
    std::string seite;
    QTimer::singleShot(0, main_.get(), [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        klick(modal);
        gezeigtBeimDialog = dienst().Fenster() && dienst().Fenster()->isVisible();
        seite = gezeigt();
        modal->close();
    });
    main_->aktion(QStringLiteral("SicherheitsFaktor1"))->trigger();
    EXPECT_TRUE(gezeigtBeimDialog);
    EXPECT_EQ(seite, url("/de/results.html", "sicherheitsfaktor"));
    EXPECT_EQ(gezeigt(), seite);
}

// The printer set-up is Qt's dialog with a Help button of ours: it and F1
// show the command's own topic while the dialog runs.
TEST_F(HilfeImHauptfenster, TheHelpButtonOfThePrinterSetUpShowsItsTopic)
{
    int kontext = 0, f1 = 0;
    std::string seite;
    QTimer::singleShot(0, main_.get(), [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        anfragen_.clear();
        QWidget* feld = QApplication::focusWidget() ? QApplication::focusWidget() : modal;
        QTest::keyClick(feld, Qt::Key_F1);
        f1 = anfragen_.empty() ? -1 : anfragen_.back().second;
        kontext = klick(modal);
        seite = gezeigt();
        modal->close();
    });
    main_->aktion(QStringLiteral("FilePrintSetupItem"))->trigger();
    EXPECT_EQ(kontext, 1350);
    EXPECT_EQ(f1, 1350);
    EXPECT_EQ(seite, url("/de/printing.html", "drucker"));
}

// F1 on each tab of the diagrams window (opened from the Position menu)
// asks for that tab's topic, with the focus on the tab strip or on the
// tab's chart.
TEST_F(HilfeImHauptfenster, F1OnEachDiagramTabShowsItsTopic)
{
    ASSERT_NE(NeuePosition(), nullptr);
    std::vector<int> kontexte;
    QTimer::singleShot(0, main_.get(), [&] {
        auto* d = qobject_cast<shell::TDiagramme*>(QApplication::activeModalWidget());
        if (!d) {
            ADD_FAILURE() << "no diagrams window";
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
            return;
        }
        QTabBar* reiter = d->PageControl1->tabBar();
        for (const auto& [tab, diagramm] : {std::pair<int, QWidget*>{0, d->Chart1View}, {1, d->ChartTPView}}) {
            QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(tab).center());
            for (QWidget* w : {static_cast<QWidget*>(reiter), diagramm}) {
                w->setFocus();
                anfragen_.clear();
                QTest::keyClick(w, Qt::Key_F1);
                kontexte.push_back(anfragen_.size() == 1 && anfragen_[0].first == editors::kHilfeThema
                                       ? anfragen_[0].second
                                       : -1);
                dienst().CloseHtmlHelp();
            }
        }
        d->Button1->click();
    });
    main_->aktion(QStringLiteral("Diagrammenu"))->trigger();
    EXPECT_EQ(kontexte, (std::vector<int>{747712, 747712, 747713, 747713}));
    for (int k : {747712, 747713})
        EXPECT_EQ(fehlt(k), QString()) << k;
}

} // namespace
