// The main window driven through its widgets: indicators, position windows,
// command enabling, the language switch.
#include "hauptfenster_fixture.h"

#include "fields/felder.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "shell/diagramme.h"
#include "shell/dialog_grenzwerte.h"
#include "shell/dialog_sicherheitsfaktor.h"
#include "sheets/form1.h"
#include "editors/widgets.h"
#include "fields/comboBok_widgets.h"
#include "positions/ansichtsfelder.h"
#include "positions/posdatei.h"
#include "valves/ventilposition.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <functional>
#include "shell/mainform.h"
#include "shell/programmstart.h"
#include "sprache/sprache_tabellen.h"
#include "shell/startablauf.h"
#include "support/testdateien.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QToolBar>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

using platform::ModalResult;

// Adds three helpers to the fixture: lookups of actions and status-line indicators by their object
// names, and a reading of a widget's text colour. With them each test can reach the main window as
// a user sees it.
class Hauptfenster : public HauptfensterFixture {
protected:
    // Uses EXPECT rather than ASSERT. A missing name records a failure that carries the name, and
    // the test goes on with the null result.
    QAction* a(const char* name) const
    {
        QAction* x = main_->aktion(QString::fromLatin1(name));
        EXPECT_TRUE(x) << name;
        return x;
    }
    // Unlike a(), this makes no check. A test that needs the indicator to exist asserts on it
    // itself, as the takeover test does.
    shell::TIndikator* ind(const char* name) const { return main_->indikator(QString::fromLatin1(name)); }
    // An indicator's state is read from the colour of its window-text role. This is how the tests
    // tell black, white and grey apart.
    static QColor farbe(QWidget* w) { return w->palette().color(QPalette::WindowText); }
};

// Each takeover indicator cycles black, white, grey, black on double-click. The test expects the
// stored category mode to stay 0 and the settings file to stay byte-identical, so the cycling
// changes the run only, not the options or the store.
TEST_F(Hauptfenster, TakeoverIndicatorsCycleForTheRunOnly)
{
    const QColor schwarz(0, 0, 0), weiss(255, 255, 255), grau(128, 128, 128);
    // Pairs each indicator's object name with its takeover category. Categories 4 to 8 index
    // Kategoriemodus through kategorie - 4, so "meddaanz" with 8 reads slot 4.
    const std::pair<const char*, int> indikatoren[] = {
        {"ventantanz", 4}, {"sekventanz", 5}, {"venfaktanz", 6}, {"rohrdaanz", 7}, {"meddaanz", 8}};
    // The open position's walk is limited to the category clicked.
    ASSERT_TRUE(main_->NewEmptyPosition());
    sheets::TForm1* f = main_->AktivesFenster();
    ASSERT_TRUE(f);
    // The settings store is read before any click. The final comparison can then show that no
    // double-click wrote to it.
    const QByteArray store = testsupport::Dateiinhalt(platform::SettingsStoreFile());
    for (const auto& [name, kategorie] : indikatoren) {
        // The category's mode is reset to 0 first, so each indicator starts black whatever an
        // earlier iteration left.
        main_->SetUebernahmemodus(kategorie, 0);
        shell::TIndikator* i = ind(name);
        ASSERT_TRUE(i) << name;
        EXPECT_EQ(farbe(i), schwarz) << name;
        // Three double-clicks walk the whole cycle, and the last one lands back on the starting
        // black.
        for (const QColor& erwartet : {weiss, grau, schwarz}) {
            QTest::mouseDClick(i, Qt::LeftButton);
            EXPECT_EQ(farbe(i), erwartet) << name;
        }
        EXPECT_EQ(fields::Optionen().Kategoriemodus[kategorie - 4], 0) << name;
        // The active position's takeover category follows the indicator clicked last, so after the
        // loop it holds 8.
        EXPECT_EQ(f->Satz().Lauf.Uebernahmekategorie, kategorie) << name;
        // Only the media-data indicator (category 8) has its tooltip checked. For every other
        // category the condition passes through kategorie != 8.
        EXPECT_TRUE(i->toolTip().startsWith("Mediumsdaten") || kategorie != 8) << i->toolTip().toStdString();
    }
    EXPECT_EQ(testsupport::Dateiinhalt(platform::SettingsStoreFile()), store);
}

// Each option indicator toggles its option on double-click, sets the matching menu action and
// writes the new value to the settings store at once.
TEST_F(Hauptfenster, OptionIndicatorsSwitchAndAreWritten)
{
    // A unit system other than SI and US becomes US.
    main_->SetEinheit("XX");
    // The unit starts at "XX", which is neither SI nor US. One double-click must give US, check
    // the US menu entry and store "US".
    QTest::mouseDClick(ind("einheitanz"), Qt::LeftButton);
    EXPECT_EQ(fields::Optionen().Einheit, "US");
    EXPECT_TRUE(a("USEinheiten1")->isChecked());
    EXPECT_FALSE(a("SIEinheiten1")->isChecked());
    EXPECT_EQ(platform::ReadSettingString("Eigenschaften", "Einheit", ""), "US");

    main_->SetDezimalzeichen(',');
    // Starting from a comma, one double-click gives a point. The label reads "Punkt" because the
    // fixture starts the window in German.
    QTest::mouseDClick(ind("dezimalanz"), Qt::LeftButton);
    EXPECT_EQ(fields::Optionen().Dezimalzeichen, QChar('.'));
    EXPECT_EQ(ind("dezimalanz")->text(), "Punkt");
    EXPECT_EQ(platform::ReadSettingString("Eigenschaften", "Dezimalseparator", ""), ".");

    main_->SetDatenuebernahme(1);
    // Takeover is on (1) before the click and off after it. The stored bool must read false even
    // though its read defaults to true, so the value was really written.
    QTest::mouseDClick(ind("uebernahmeanz"), Qt::LeftButton);
    EXPECT_FALSE(fields::Optionen().Datenuebernahme);
    EXPECT_EQ(farbe(ind("uebernahmeanz")), QColor(128, 128, 128));
    EXPECT_FALSE(a("Datenbernahme1")->isChecked());
    EXPECT_FALSE(platform::ReadSettingBool("Eigenschaften", "Datenübernahme", true));
}

// The safety-factor indicator opens the safety-factor dialog with the
// active position's factor, the outlet-velocity indicator the limits dialog
// at the velocity.
TEST_F(Hauptfenster, FactorAndVelocityIndicatorsOpenTheirDialogs)
{
    // The window is shown because each case asserts that its indicator is visible.
    main_->show();
    ASSERT_TRUE(main_->NewEmptyPosition());
    sheets::TForm1* f = main_->AktivesFenster();
    ASSERT_TRUE(f);
    // The factor is set to 1.25 and the position marked saved. The last check can then show that
    // opening and cancelling both dialogs leaves the position unmodified.
    f->Satz().SetzeSicherheitsfaktor(1.25);
    f->Satz().setgespeichert(true);
    // Each case gives an indicator, the dialog it must open, the widget expected to hold focus,
    // the edit whose text is read, and the value expected in that edit.
    struct Fall {
        const char* indikator;
        QDialog* dialog;
        QWidget* fokus;
        QLineEdit* wert;
        double erwartet;
    };
    // The dialogs come from the shell's accessors. The pointers compared with activeModalWidget
    // below are then the same objects the indicators open.
    shell::TSFDialog& sf = shell::SFDialog();
    shell::TGrenzwerte& grenzen = shell::GrenzwerteDialog();
    // The expected velocity is read from the new position itself, so the case holds whatever
    // default that position carries.
    const Fall faelle[] = {
        {"kvsfanz", &sf, sf.sfedit, sf.sfedit, 1.25},
        {"maxv2anz", &grenzen, grenzen.maxv2edit, grenzen.maxv2edit, f->Satz().MaxAustrittsgeschwindigkeit},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.indikator);
        ASSERT_TRUE(ind(fall.indikator)->isVisible());
        QWidget* offen = nullptr;
        QWidget* fokus = nullptr;
        QString wert;
        // Answers the dialog once it is up; gone with the loop when none came.
        QTimer antwort;
        // A zero-interval single-shot timer fires only when an event loop runs. Here that is the
        // modal dialog's own loop, started inside the double-click. There it records the dialog,
        // its focus and the edit's text, then rejects the dialog so the double-click returns.
        antwort.setSingleShot(true);
        QObject::connect(&antwort, &QTimer::timeout, [&] {
            offen = QApplication::activeModalWidget();
            if (auto* d = qobject_cast<QDialog*>(offen)) {
                fokus = d->focusWidget();
                wert = fall.wert->text();
                d->reject();
            }
        });
        antwort.start(0);
        QTest::mouseDClick(ind(fall.indikator), Qt::LeftButton);
        // If no modal dialog came up, nothing has filled offen yet, so this expectation fails and
        // names the indicator through the trace.
        EXPECT_EQ(offen, fall.dialog);
        EXPECT_EQ(fokus, fall.fokus);
        // The expected value goes through the same display formatting as the edit. The current
        // decimal sign then applies to both sides.
        EXPECT_EQ(wert, fields::FloatToDisplayText(fall.erwartet));
    }
    // Cancelling both dialogs must leave the saved flag set as above.
    EXPECT_TRUE(f->Satz().Gespeichert);
    EXPECT_EQ(antworten_->count(), 0);
}

// Five position windows are the limit. A sixth attempt is refused with one message, yet it still
// advances the window counter, and the numbering of later files continues from that counter.
TEST_F(Hauptfenster, SixthPositionWindowIsRefusedAndStillCounted)
{
    // Until the position files can be read, "loading" the template makes an
    // empty position.
    TMainForm::SetzePositionLader([](TMainForm& h, const QString&, bool) { return h.NewEmptyPosition(); });
    // An empty standard.vor is created so the new-position command finds a template. Because of
    // the loader above, its content is never read.
    ASSERT_TRUE(QDir().mkpath(shell::Ordner().Vorlagenverzeichnis));
    QFile vorlage(shell::Ordner().Vorlagenverzeichnis + "/standard.vor");
    ASSERT_TRUE(vorlage.open(QIODevice::WriteOnly));
    vorlage.close();

    for (int i = 1; i <= 5; ++i) {
        a("FileNewItem")->trigger();
        ASSERT_EQ(main_->Positionsfenster().size(), i);
        // New files are named posN.pos in the test folder, where N is the window counter, 1 to 5
        // here.
        EXPECT_EQ(main_->AktivesFenster()->Satz().Dateiname, QDir(dir_.path()).filePath(QString("pos%1.pos").arg(i)));
    }
    EXPECT_EQ(antworten_->count(), 0);
    a("FileNewItem")->trigger();
    EXPECT_EQ(main_->Positionsfenster().size(), 5);
    // The counter reads 6 even though the sixth window was refused.
    EXPECT_EQ(main_->Fensterzaehler(), 6);
    ASSERT_EQ(antworten_->count(), 1);
    // The refusal text is compared with the language's message texts joined by verbunden, not with
    // a literal, so it holds in any language.
    EXPECT_EQ(antworten_->requests()[0].text, main_->Sprache().MeldungsTexte.verbunden(403, 406));
    // The refused attempt must not leave any window flagged as still loading.
    EXPECT_FALSE(EinFensterLaedt());
    // The next position after one is closed is numbered on.
    main_->AktivesFenster()->Satz().Gespeichert = true;
    main_->mdiArea()->closeActiveSubWindow();
    QCoreApplication::processEvents();
    ASSERT_EQ(main_->Positionsfenster().size(), 4);
    a("FileNewItem")->trigger();
    // Counter value 6 was spent on the refusal, so the next position is pos7, not pos5 or pos6.
    EXPECT_EQ(main_->AktivesFenster()->Satz().Dateiname, QDir(dir_.path()).filePath("pos7.pos"));
}

// While a new position is prepared the status line says so in one text,
// the language's preparation text, also while the sixth window is refused;
// then it goes.
TEST_F(Hauptfenster, TheStatusLineShowsOneTextWhileAPositionIsPrepared)
{
    // NeuePosition copies the standard template once and presses Ctrl+N, so the five windows are
    // made as a user makes them.
    for (int i = 1; i <= 5; ++i)
        ASSERT_TRUE(NeuePosition());
    auto* panel = main_->findChild<QWidget*>(QStringLiteral("StatusPanel"));
    auto* text = main_->findChild<QLabel*>(QStringLiteral("StatusLabel"));
    ASSERT_TRUE(panel && text);
    QStringList gesehen;
    // Replaces the message answerer for the sixth Ctrl+N only. When the refusal is asked, it
    // records the status text if the panel is visible, else an empty string, and answers OK. The
    // previous answerer is put back afterwards.
    const auto vorher = platform::setMessageAnswerer([&](const platform::MessageRequest&) {
        gesehen << (panel->isVisible() ? text->text() : QString());
        return ModalResult::OK;
    });
    QTest::keyClick(main_.get(), Qt::Key_N, Qt::ControlModifier);
    platform::setMessageAnswerer(vorher);
    const sprache::TextGruppe& status = main_->Sprache().StatusTexte;
    ASSERT_FALSE(status[1].isEmpty());
    // Exactly one message must have come. At that moment the status line showed status texts 2 to
    // 3 joined, and the next line rules out text 1 being in it.
    EXPECT_EQ(gesehen, QStringList{status.verbunden(2, 3)});
    EXPECT_FALSE(gesehen.value(0).contains(status[1]));
    // Once the refusal is answered, the panel is hidden again.
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(main_->Positionsfenster().size(), 5);
}

// Position commands follow the windows. Save and calculate are off with no window and on with one.
// PositionsBefehleFreigeben(-1) turns the position commands off but keeps Tile, Cascade and
// Arrange on, and 0 turns those off too.
TEST_F(Hauptfenster, PositionCommandsFollowTheWindows)
{
    const char* fensterBefehle[] = {"WindowTileItem", "WindowCascadeItem", "WindowArrangeItem"};
    EXPECT_FALSE(a("FileSaveItem")->isEnabled());
    EXPECT_FALSE(a("ventilberechnen1")->isEnabled());

    ASSERT_TRUE(main_->NewEmptyPosition());
    EXPECT_TRUE(a("FileSaveItem")->isEnabled());
    EXPECT_TRUE(a("ventilberechnen1")->isEnabled());
    EXPECT_TRUE(ind("gespanz")->isVisibleTo(main_.get()));
    // The standard globe valve of a new position offers the actuator
    // command.
    EXPECT_TRUE(a("Antriebberechnen1")->isEnabled());
    EXPECT_TRUE(a("antriebberechnungss")->isEnabled());
    EXPECT_TRUE(a("FilePrintItem")->isEnabled());
    EXPECT_TRUE(a("FilePrintSetupItem")->isEnabled());
    EXPECT_TRUE(a("Diagrammenu")->isEnabled());

    // With -1, Save, valve calculation and the saved indicator go off, though a window is still
    // open. The three arranging commands stay on.
    main_->PositionsBefehleFreigeben(-1);
    EXPECT_FALSE(a("FileSaveItem")->isEnabled());
    EXPECT_FALSE(a("ventilberechnungss")->isEnabled());
    EXPECT_FALSE(ind("gespanz")->isVisibleTo(main_.get()));
    for (const char* n : fensterBefehle)
        EXPECT_TRUE(a(n)->isEnabled()) << n;

    // With 0 the arranging commands go off as well, and so does Export.
    main_->PositionsBefehleFreigeben(0);
    for (const char* n : fensterBefehle)
        EXPECT_FALSE(a(n)->isEnabled()) << n;
    EXPECT_FALSE(a("Export1")->isEnabled());
}

// The menu command and its speed button open the diagrams window of the
// active position, modally, once per use.
TEST_F(Hauptfenster, DiagramCommandAndButtonOpenTheDiagramsWindow)
{
    ASSERT_TRUE(main_->NewEmptyPosition());
    // The menu action and the speed button are tried in turn, and each must open its own modal
    // TDiagramme.
    for (const char* befehl : {"Diagrammenu", "SpeedButton7"}) {
        SCOPED_TRACE(befehl);
        QPointer<shell::TDiagramme> gesehen;
        QObject* eigner = nullptr;
        QObject kontext;
        // Polls every 10 ms until the diagrams window is the active modal widget. It then records
        // the window and its parent and clicks Button1, which lets the trigger return. The timers
        // hang on kontext, so none outlives its iteration.
        std::function<void()> schauen = [&] {
            if (auto* d = qobject_cast<shell::TDiagramme*>(QApplication::activeModalWidget())) {
                gesehen = d;
                eigner = d->parent();
                d->Button1->click();
            } else
                QTimer::singleShot(10, &kontext, schauen);
        };
        // The first check is started before the trigger, because the trigger blocks in the modal
        // loop. The check therefore runs inside that loop.
        QTimer::singleShot(0, &kontext, schauen);
        a(befehl)->trigger();
        // The diagrams window's parent must be the active position window.
        EXPECT_EQ(eigner, main_->AktivesFenster());
        // Runs the pending deferred deletes, so a deleteLater issued on close has taken effect
        // before the QPointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(gesehen.isNull()); // freed on close
    }
}

TEST_F(Hauptfenster, SmallMainWindowOpensPositionsMaximised)
{
    // 646x600 must open a new position maximised and 900x700 must not. The test takes one size on
    // each side of the threshold without fixing where the threshold lies.
    for (const auto& [groesse, maximiert] : {std::pair{QSize(646, 600), true}, std::pair{QSize(900, 700), false}}) {
        main_->showNormal();
        // The main window is made normal before the resize, and events are processed so the new
        // size applies before it is asserted.
        main_->resize(groesse);
        QCoreApplication::processEvents();
        ASSERT_EQ(main_->size(), groesse);
        ASSERT_TRUE(main_->NewEmptyPosition());
        EXPECT_EQ(main_->mdiArea()->activeSubWindow()->isMaximized(), maximiert) << groesse.width();
        // The position is marked saved so closing asks nothing. The list must be empty before the
        // next size, so each case starts with exactly one window.
        main_->AktivesFenster()->Satz().Gespeichert = true;
        main_->mdiArea()->closeAllSubWindows();
        QCoreApplication::processEvents();
        ASSERT_TRUE(main_->Positionsfenster().isEmpty());
    }
}

// Position windows opened one after another in a main window of a desk's
// size stay inside the window area: none opens with its right or lower
// part out of reach.
TEST_F(Hauptfenster, NewPositionWindowsOpenInsideTheWindowArea)
{
    main_->showNormal();
    main_->resize(1000, 650);
    QCoreApplication::processEvents();
    for (int n = 1; n <= 4; ++n) {
        ASSERT_TRUE(main_->NewEmptyPosition());
        QCoreApplication::processEvents();
        QMdiSubWindow* sub = main_->mdiArea()->activeSubWindow();
        ASSERT_TRUE(sub);
        ASSERT_FALSE(sub->isMaximized());
        // The viewport's rect is in the subwindows' coordinates, so contains() compares like with
        // like.
        const QRect bereich = main_->mdiArea()->viewport()->rect();
        EXPECT_TRUE(bereich.contains(sub->geometry())) << "window " << n << ": " << sub->geometry().x() << ","
                                                      << sub->geometry().y() << " " << sub->width() << "x"
                                                      << sub->height() << " in " << bereich.width() << "x"
                                                      << bereich.height();
        // Each position is marked saved so the close at the end asks nothing.
        main_->AktivesFenster()->Satz().Gespeichert = true;
    }
    main_->mdiArea()->closeAllSubWindows();
    QCoreApplication::processEvents();
}

// "Side by side" puts the windows into a grid of the window area: the main
// window keeps its size, every tile lies inside the area and none covers
// another; a minimised window stays an icon, and arranging the icons lines
// it up along the area's lower edge.
TEST_F(Hauptfenster, TileKeepsTheMainWindowAndFitsTheWindowsIntoItsArea)
{
    main_->showNormal();
    main_->resize(1000, 650);
    QCoreApplication::processEvents();
    // The size is recorded before tiling to show that Tile never resizes the main window.
    const QSize haupt = main_->size();
    // Each case gives how many windows are tiled, whether the active one is maximised first, and
    // whether an extra window is opened and minimised beforehand.
    struct Fall {
        int fenster;
        bool maximiert; // the active window maximised before
        bool einSymbol; // one more window, minimised
    };
    for (const Fall& f : {Fall{1, false, false}, Fall{2, true, false}, Fall{3, false, false}, Fall{4, false, false},
                          Fall{4, true, true}}) {
        SCOPED_TRACE(std::to_string(f.fenster) + (f.maximiert ? " maximised" : "") + (f.einSymbol ? " +icon" : ""));
        QMdiSubWindow* symbol = nullptr;
        if (f.einSymbol) {
            // The icon's window is opened before the others. One of the later windows is then the
            // active one when maximising.
            ASSERT_TRUE(main_->NewEmptyPosition());
            symbol = main_->mdiArea()->activeSubWindow();
            symbol->showMinimized();
        }
        for (int n = 0; n < f.fenster; ++n)
            ASSERT_TRUE(main_->NewEmptyPosition());
        if (f.maximiert)
            main_->mdiArea()->activeSubWindow()->showMaximized();
        QCoreApplication::processEvents();
        a("WindowTileItem")->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(main_->size(), haupt);
        const QRect bereich = main_->mdiArea()->viewport()->rect();
        std::vector<QRect> kacheln;
        // Every window except the icon must lie inside the area and must not intersect any tile
        // checked before it. The icon must still be minimised.
        for (QMdiSubWindow* s : main_->mdiArea()->subWindowList()) {
            if (s == symbol) {
                EXPECT_TRUE(s->isMinimized());
                continue;
            }
            EXPECT_FALSE(s->isMaximized());
            const QRect g = s->geometry();
            EXPECT_TRUE(bereich.contains(g)) << g.x() << "," << g.y() << " " << g.width() << "x" << g.height()
                                             << " in " << bereich.width() << "x" << bereich.height();
            for (const QRect& k : kacheln)
                EXPECT_FALSE(k.intersects(g));
            kacheln.push_back(g);
        }
        // Only the tiles are counted. In the case {4, true, true} there are five subwindows but
        // four tiles.
        EXPECT_EQ(int(kacheln.size()), f.fenster);
        if (symbol) {
            a("WindowArrangeItem")->trigger();
            QCoreApplication::processEvents();
            EXPECT_EQ(main_->size(), haupt);
            // After Arrange icons, the icon's lower-left corner must sit at the area's lower-left
            // corner.
            EXPECT_EQ(symbol->geometry().bottomLeft(), bereich.bottomLeft());
        }
        for (sheets::TForm1* p : main_->Positionsfenster())
            p->Satz().Gespeichert = true;
        main_->mdiArea()->closeAllSubWindows();
        QCoreApplication::processEvents();
        ASSERT_TRUE(main_->Positionsfenster().isEmpty());
    }
}

// A position opened while the main window is not shown yet (a file named
// on the command line) keeps the size it asks for: there is no window area
// to fit it into yet.
TEST_F(Hauptfenster, APositionOpenedBeforeTheMainWindowShowsKeepsItsSize)
{
    // The main window is hidden first, so the position opens with no window area to fit into, as a
    // file named on the command line does.
    main_->hide();
    QCoreApplication::processEvents();
    ASSERT_TRUE(main_->NewEmptyPosition());
    QMdiSubWindow* sub = main_->mdiArea()->subWindowList().value(0);
    ASSERT_TRUE(sub);
    // The subwindow must be at least as large as its content's minimum size hint in both width and
    // height.
    EXPECT_GE(sub->width(), sub->widget()->minimumSizeHint().width());
    EXPECT_GE(sub->height(), sub->widget()->minimumSizeHint().height());
    main_->AktivesFenster()->Satz().Gespeichert = true;
    main_->mdiArea()->closeAllSubWindows();
    QCoreApplication::processEvents();
}

// The position's panels of the status line hold their texts whole, side by
// side, whichever catalog and language.
TEST_F(Hauptfenster, PositionIndicatorsShowTheirTextsWhole)
{
    main_->show();
    ASSERT_TRUE(main_->NewEmptyPosition());
    // Each language is combined with each catalog. The position's panels are checked left to right
    // for full text width and for strictly increasing positions.
    for (const char* sprache : {"de", "e1"}) {
        ASSERT_TRUE(main_->SetzeSprache(QString::fromLatin1(sprache)));
        for (const char* katalog : {"KORDAN1", "FreieEingabe1"}) {
            SCOPED_TRACE(std::string(sprache) + " " + katalog);
            a(katalog)->trigger();
            QCoreApplication::processEvents();
            // rechts starts at -1, so the first panel passes the EXPECT_GT even at x = 0.
            int rechts = -1;
            for (const char* name : {"gespanz", "rechstandardl", "databasel", "kvsfanz", "maxv2anz"}) {
                const shell::TIndikator* i = ind(name);
                ASSERT_TRUE(i->isVisible()) << name;
                // The contents width must be at least the text's advance in the panel's own font,
                // so no label is clipped.
                EXPECT_GE(i->contentsRect().width(), i->fontMetrics().horizontalAdvance(i->text()))
                    << name << ": " << i->text().toStdString();
                EXPECT_GT(i->x(), rechts) << name;
                rechts = i->geometry().right();
            }
        }
    }
    // A file opened shows its progress in the status line for a while; the
    // option panels stay at the right edge afterwards, clear of the
    // position's panels.
    ASSERT_TRUE(main_->LoadPositionFile(
        QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/erdgas_us_komma.pos"), false));
    QCoreApplication::processEvents();
    const shell::TIndikator* letzter = ind("dezimalanz");
    // The rightmost option indicator must end within 30 pixels of the main window's right edge,
    // measured in main-window coordinates.
    EXPECT_NEAR(letzter->mapTo(main_.get(), QPoint(letzter->width(), 0)).x(), main_->width(), 30);
    // The last position panel must end left of the first option indicator.
    EXPECT_LT(ind("maxv2anz")->geometry().right(), ind("ventantanz")->x());
    for (sheets::TForm1* f : main_->Positionsfenster())
        f->Satz().Gespeichert = true;
}

// The option indicators stand at fixed distances from the main window's
// right edge, whatever its width: the left edges, worked by hand.
TEST_F(Hauptfenster, OptionIndicatorsStandAtTheirDistancesFromTheRightEdge)
{
    // The two rows differ by exactly 300, which is the width difference. ventantanz is at 622 for
    // width 1000 and at 922 for 1300, so each indicator keeps a fixed distance from the right edge
    // (378 pixels for ventantanz).
    const struct {
        int breite;
        int ventant, sekvent, venfakt, rohrda, medda, einheit, uebernahme, dezimal;
    } faelle[] = {
        {1000, 622, 672, 723, 762, 801, 843, 887, 935},
        {1300, 922, 972, 1023, 1062, 1101, 1143, 1187, 1235},
    };
    main_->show();
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.breite);
        main_->resize(f.breite, 700);
        QCoreApplication::processEvents();
        // The width is asserted, so a window manager that refuses the size stops the case clearly
        // instead of failing every indicator.
        ASSERT_EQ(main_->width(), f.breite);
        const std::pair<const char*, int> links[] = {
            {"ventantanz", f.ventant}, {"sekventanz", f.sekvent}, {"venfaktanz", f.venfakt},
            {"rohrdaanz", f.rohrda},   {"meddaanz", f.medda},     {"einheitanz", f.einheit},
            {"uebernahmeanz", f.uebernahme}, {"dezimalanz", f.dezimal},
        };
        for (const auto& [name, x] : links) {
            const shell::TIndikator* i = ind(name);
            ASSERT_TRUE(i) << name;
            // Mapping (0, 0) to the main window gives the indicator's left edge in main-window
            // coordinates.
            EXPECT_EQ(i->mapTo(main_.get(), QPoint(0, 0)).x(), x) << name;
        }
        // The speed bar's help button stands 50 pixels left of the edge.
        QCoreApplication::processEvents();
        const QWidget* hilfe = main_->findChild<QToolBar*>(QStringLiteral("SpeedBar"))
                                   ->widgetForAction(main_->aktion(QStringLiteral("SpeedButton10")));
        ASSERT_TRUE(hilfe);
        // At width 1000 the help button must start at 950.
        EXPECT_EQ(hilfe->mapTo(main_.get(), QPoint(0, 0)).x(), f.breite - 50);
    }
}

TEST_F(Hauptfenster, NewEmptyPositionHasTheDefaults)
{
    // US is set first, so the new position must take its unit system from the current options.
    main_->SetEinheit("US");
    ASSERT_TRUE(main_->NewEmptyPosition());
    sheets::TForm1* f = main_->AktivesFenster();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Satz().Dateiversion, "3.5");
    EXPECT_EQ(f->Satz().Einheitensystem, "US");
    EXPECT_EQ(f->Satz().Zustand, 0);
    EXPECT_EQ(f->Satz().Katalog, "Frei");
    EXPECT_EQ(f->Satz().Rechenstandard, "KORDAN");
    EXPECT_EQ(f->Satz().dn_ui, 1);
    EXPECT_EQ(f->Satz().ny_ui, 1);
    EXPECT_EQ(f->Satz().MaxSchalldruckpegel, 85.0);
    EXPECT_FALSE(EinFensterLaedt());
    // The new position becomes the fields module's active position.
    EXPECT_EQ(fields::AktivePosition(), &f->Satz());
    // The catalog panel shows the language's text for the free catalog.
    EXPECT_EQ(ind("databasel")->text(), main_->Sprache().KatalogFreiText);
}

TEST_F(Hauptfenster, NewPositionComesFromTheStandardTemplate)
{
    // The template the build wrote with the program's own writer.
    ASSERT_TRUE(QDir(dir_.path()).mkpath("vor"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TARVIK_BIN_DIR "/vor/standard.vor"), dir_.filePath("vor/standard.vor")));
    // FileNew goes through the real template reader and must ask nothing. The streamed request
    // text is evaluated only when the count is not 0.
    main_->FileNew();
    EXPECT_EQ(antworten_->count(), 0) << antworten_->requests()[0].text.toStdString();
    sheets::TForm1* f = main_->AktivesFenster();
    ASSERT_TRUE(f);
    // Only the folder, the "pos" prefix and the extension are checked, not the number.
    EXPECT_TRUE(f->Satz().Dateiname.startsWith(QDir(dir_.path()).filePath("pos"))) << f->Satz().Dateiname.toStdString();
    EXPECT_TRUE(f->Satz().Dateiname.endsWith(".pos"));
    EXPECT_EQ(f->Satz().Dateiversion, "3.5");
    // Water and SI come from the template. The empty position above took its unit from the options
    // instead.
    EXPECT_EQ(f->Satz().Mediumname, "Wasser");
    EXPECT_EQ(f->Satz().Zustand, 0);
    EXPECT_EQ(f->Satz().Einheitensystem, "SI");
    EXPECT_EQ(f->Satz().Katalog, "Frei");
    EXPECT_EQ(f->Satz().Rechenstandard, "KORDAN");
    EXPECT_FALSE(EinFensterLaedt());
}

TEST_F(Hauptfenster, GermanAndEnglishRelabelTheMainWindow)
{
    EXPECT_EQ(a("FileNewItem")->text(), "&Neue Position");
    EXPECT_EQ(main_->windowTitle(), "KORDAN Corvane 4 - Stellventilauslegung");
    main_->SetDezimalzeichen(',');
    EXPECT_EQ(ind("dezimalanz")->text(), "Komma");
    EXPECT_EQ(ind("meddaanz")->text(), "Med.");
    ASSERT_TRUE(main_->NewEmptyPosition());

    // Through the language menu, as a user switches.
    const int englisch = int(main_->SprachCodes().indexOf("e1"));
    ASSERT_GE(englisch, 0);
    QAction* eintrag = a(qPrintable(QString("spr%1").arg(englisch + 1)));
    EXPECT_TRUE(eintrag->isVisible());
    eintrag->trigger();
    EXPECT_EQ(main_->GetSprache(), "e1");
    // After a switch, Quellsprache holds the language switched from: "de" here, and "e1" after
    // switching back.
    EXPECT_EQ(fields::Optionen().Quellsprache, "de");
    EXPECT_EQ(platform::ReadSettingString("Sprachen", "Sprachdatei", ""), "e1");
    EXPECT_EQ(a("FileNewItem")->text(), "&New position");
    EXPECT_EQ(main_->windowTitle(), "KORDAN Corvane 4 - control valve sizing");
    EXPECT_EQ(ind("dezimalanz")->text(), "Comma");
    EXPECT_EQ(ind("uebernahmeanz")->text(), "Takeov.");
    // The saved-indicator text is checked against the position's flag in either state, so it holds
    // whether or not a new position counts as saved.
    EXPECT_EQ(ind("gespanz")->text(), main_->AktivesFenster()->Satz().Gespeichert ? main_->Sprache().GespeichertText
                                                                            : main_->Sprache().UngespeichertText);

    ASSERT_TRUE(main_->SetzeSprache("de"));
    EXPECT_EQ(a("FileNewItem")->text(), "&Neue Position");
    EXPECT_EQ(fields::Optionen().Quellsprache, "e1");
    EXPECT_EQ(antworten_->count(), 0);
}

TEST_F(Hauptfenster, LanguageSwitchRelabelsAnOpenGasPosition)
{
    ASSERT_TRUE(main_->NewEmptyPosition());
    sheets::TForm1* f = main_->AktivesFenster();
    ASSERT_TRUE(f);
    // A gas position as the user sets it, with gauge pressures, an
    // insulation chosen, sized valve results and stale actuator results.
    f->zustandcbox->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand. This runs the
    // window's handler as a user's choice does.
    emit f->zustandcbox->activated(2);
    ASSERT_EQ(f->Satz().Zustand, 2);
    // Sets gauge pressures for p1 and p2 and rebuilds the process grid's captions, so the headers
    // show gauge units.
    f->Satz().p1_ui = 1;
    f->Satz().p2_ui = 1;
    f->Satz().CaptionProcessGrid();
    f->Satz().Isolierung = 0;
    editors::SetzeZelle(f->rohrdagrid, 1, 0, "ohne Isolierung");
    ASSERT_GE(f->ventilbauformcbox->count(), 3);
    f->ventilbauformcbox->setCurrentIndex(2);
    ASSERT_GE(f->antriebbauformcbox->count(), 2);
    f->antriebbauformcbox->setCurrentIndex(1);
    // Valve results are marked current, actuator results outdated and the position saved. All
    // three must survive both switches.
    f->Satz().MarkValveResultsCurrent();
    f->Satz().MarkActuatorResultsOutdated();
    f->Satz().setgespeichert(true);
    // (The state change reports the new velocity limit.)
    const int meldungen = antworten_->count();

    using editors::Zelle;
    // Each case gives a label, a getter reading the live widget, and the expected German and
    // English texts.
    const struct {
        const char* was;
        std::function<QString()> ist;
        QString de, en;
    } faelle[] = {
        {"kopfdp", [f] { return f->kopfdp->text(); }, "Kopfdaten", "Header data"},
        {"kopfdp hint", [f] { return f->kopfdp->toolTip(); }, "Doppelklick: Kopfdaten bearbeiten",
         "Double-click to edit the header data"},
        {"prozessdp", [f] { return f->prozessdp->text(); }, "Prozessdaten", "Process data"},
        {"ventd1l", [f] { return f->ventd1l->text(); }, "Ventildaten", "Valve data"},
        {"ergebnis1l", [f] { return f->ergebnis1l->text(); }, "Ventilergebnisse", "Valve results"},
        {"posnrl", [f] { return f->posnrl->text(); }, "Pos.-Nr.", "Item no."},
        {"prodagrid corner", [f] { return Zelle(f->prodagrid, 0, 0); }, "Betriebsfall", "Operating case"},
        {"prodagrid p1", [f] { return Zelle(f->prodagrid, 0, 2); }, " p1 [bar(ü)]", " p1 [bar(g)]"},
        {"prodagrid p2", [f] { return Zelle(f->prodagrid, 0, 3); }, " p2 [bar(ü)]", " p2 [bar(g)]"},
        {"rohrdagrid insulation", [f] { return Zelle(f->rohrdagrid, 0, 0); }, "Isolierung", "Insulation"},
        {"rohrdagrid DN inlet", [f] { return Zelle(f->rohrdagrid, 0, 2); }, "DN Eintritt", "DN inlet"},
        {"rohrdagrid insulation value", [f] { return Zelle(f->rohrdagrid, 1, 0); }, "ohne Isolierung",
         "without insulation"},
        {"ergebnis1grid velocity", [f] { return Zelle(f->ergebnis1grid, 0, 2); },
         "Austrittsgeschwindigkeit            [Mach]", "Outlet velocity            [Mach]"},
        {"zustandcbox", [f] { return f->zustandcbox->itemText(0) + "/" + f->zustandcbox->itemText(2); },
         "flüssig/gasförmig", "liquid/gas"},
        {"medium", [f] { return f->MediumCBox->currentText(); }, "Wasser", "Water"},
    };
    // Compares every case for the given language, then checks that selections, result state and
    // saved flag are unchanged.
    auto pruefe = [&](const char* sprache, bool englisch) {
        SCOPED_TRACE(sprache);
        for (const auto& c : faelle)
            EXPECT_EQ(c.ist(), englisch ? c.en : c.de) << c.was;
        // The selections, the result state and the saved flag survive.
        EXPECT_EQ(f->Satz().Zustand, 2);
        EXPECT_EQ(f->zustandcbox->currentIndex(), 2);
        EXPECT_EQ(f->ventilbauformcbox->currentIndex(), 2);
        EXPECT_EQ(f->antriebbauformcbox->currentIndex(), 1);
        EXPECT_TRUE(f->Satz().VentilErgebnisseAktuell());
        EXPECT_TRUE(f->Satz().VentilErgebnisseAktuell());
        EXPECT_FALSE(f->Satz().AntriebErgebnisseAktuell());
        EXPECT_TRUE(f->Satz().Gespeichert);
    };
    ASSERT_TRUE(main_->SetzeSprache("e1"));
    pruefe("e1", true);
    ASSERT_TRUE(main_->SetzeSprache("de"));
    pruefe("de", false);
    EXPECT_EQ(antworten_->count(), meldungen);
}

TEST_F(Hauptfenster, MissingLanguageFallsBackAndAFailedLoadKeepsTheOldTexts)
{
    // Polish has no file: English is taken.
    ASSERT_TRUE(main_->SetzeSprache("pl"));
    EXPECT_EQ(main_->GetSprache(), "e1");

    // A damaged German file: the load fails, English stays.
    QFile de(shell::Ordner().SprVerzeichnis + "/Tarv2de.spr");
    // The German file is overwritten with just two lines. Loading it fails with at least one
    // message, and the English texts stay in both the actions and the language table.
    ASSERT_TRUE(de.open(QIODevice::WriteOnly | QIODevice::Truncate));
    de.write("3.40\r\nDeutsch\r\n");
    de.close();
    EXPECT_FALSE(main_->SetzeSprache("de"));
    EXPECT_GE(antworten_->count(), 1);
    EXPECT_EQ(a("FileNewItem")->text(), "&New position");
    EXPECT_EQ(main_->Sprache().text(3), "&New position");
}

} // namespace

namespace {

TEST_F(Hauptfenster, ClosingWithAnUnsavedPositionAsks)
{
    main_->show();
    ASSERT_TRUE(main_->NewEmptyPosition());
    main_->AktivesFenster()->Satz().Gespeichert = false;

    // Cancel to the yes/no/cancel question keeps the main window open and its one position.
    antworten_->push(ModalResult::Cancel);
    EXPECT_FALSE(main_->close());
    EXPECT_TRUE(main_->isVisible());
    ASSERT_EQ(antworten_->count(), 1);
    EXPECT_EQ(antworten_->requests()[0].text, main_->Sprache().Meldungen.SchliessenAbfrage);
    EXPECT_EQ(antworten_->requests()[0].buttons, platform::mbYesNoCancel);
    EXPECT_EQ(main_->Positionsfenster().size(), 1);

    // No closes the main window without saving and removes every position window.
    antworten_->push(ModalResult::No);
    EXPECT_TRUE(main_->close());
    EXPECT_TRUE(main_->Positionsfenster().isEmpty());
    EXPECT_FALSE(EinFensterLaedt());
}

// After the start-up the project view's language column knows the languages
// of the menu: a row's language code loads that language's list texts, so
// the row's list cells read in its language, while the program's own texts
// stay in the program's language; a code the menu does not offer is
// flagged and loads nothing.
TEST_F(Hauptfenster, ProjectViewLanguageColumnLoadsTheListsOfARowsLanguage)
{
    // The loaded-language state is cleared before and after, so no language loaded here reaches
    // another test.
    positions::GeladeneSprache.clear();
    QStringList kennungen{QStringLiteral("header\\language"), QStringLiteral("header\\state_index")};
    // A one-row context holds the language code "de" under header\language and state index 1 under
    // header\state_index.
    QStringList zeile{QStringLiteral("de"), QStringLiteral("1")};
    positions::TDummyPos kontext;
    kontext.SetzeZeile(&zeile, &kennungen);
    // The field number is set to match the number each constructor is given: 60 for the language
    // field, 20 for the state field.
    kontext.SetzeFeldnummer(60);
    auto* sprache = new positions::TPFeldSprach(&kontext, 60);
    kontext.SetzeFeldnummer(20);
    auto* zustand = new positions::TPFeldflgada(&kontext, 20);
    const QString deutsch = positions::ZelleZeigen(*zustand, zeile, 1);
    ASSERT_FALSE(deutsch.isEmpty());
    // The German display of state index 1 must be a text, not the raw "1".
    ASSERT_NE(deutsch, QStringLiteral("1"));
    // The program's own text 1 is recorded to show it never changes across the cases.
    const QString programmname = main_->Sprache().text(1);

    const struct {
        const char* code;
        bool fehler;
        bool englisch; // the state of matter reads in English afterwards
    } faelle[] = {{"e1", false, true}, {"fr", true, true}, {"de", false, false}};
    QString englisch;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.code);
        // The error flag is reset before each conversion, so each case reports only its own.
        kontext.Umwandlung.fehler = false;
        QString gespeichert;
        sprache->ViewToSPTText(QString::fromLatin1(f.code), gespeichert);
        // The stored text is the same in every case, valid code or not.
        EXPECT_EQ(gespeichert, QStringLiteral("yy"));
        EXPECT_EQ(kontext.Umwandlung.fehler, f.fehler);
        ASSERT_TRUE(sprache->Anzeigeliste);
        // The field's display list must equal the menu's language codes.
        EXPECT_EQ(*sprache->Anzeigeliste, main_->SprachCodes());
        const QString gezeigt = positions::ZelleZeigen(*zustand, zeile, 1);
        if (f.englisch) {
            EXPECT_NE(gezeigt, deutsch);
            EXPECT_FALSE(gezeigt.isEmpty());
            // The first English reading is kept, and later ones must equal it. So the rejected
            // "fr" leaves the e1 lists in place.
            if (englisch.isEmpty())
                englisch = gezeigt;
            EXPECT_EQ(gezeigt, englisch);
        } else {
            EXPECT_EQ(gezeigt, deutsch);
        }
        EXPECT_EQ(main_->Sprache().text(1), programmname);
    }
    EXPECT_EQ(antworten_->count(), 0);
    positions::GeladeneSprache.clear();
}

} // namespace

// Water turned vapour in the header is steam: the medium the combo shows is
// the one the position names, saves and reads back.
TEST_F(Hauptfenster, WaterTurnedVapourIsSavedAsTheSteamTheHeaderShows)
{
    ASSERT_TRUE(main_->NewEmptyPosition());
    sheets::TForm1* f = main_->AktivesFenster();
    ASSERT_TRUE(f);
    ASSERT_GT(f->MediumCBox->count(), 1);
    f->MediumCBox->setCurrentIndex(0);
    // Water is chosen at index 0 with the signal emitted by hand. Item 1's text is then taken as
    // the steam the state change must select.
    emit f->MediumCBox->activated(0);
    ASSERT_EQ(f->Satz().MediumNr, 0);
    const QString dampf = f->MediumCBox->itemText(1);

    f->zustandcbox->setCurrentIndex(1);
    // Switching the state to 1 must select item 1. The position takes its name from that item and
    // its number from the item's data.
    emit f->zustandcbox->activated(1);
    ASSERT_EQ(f->Satz().Zustand, 1);
    EXPECT_EQ(f->MediumCBox->currentText(), dampf);
    EXPECT_EQ(f->Satz().Mediumname, dampf);
    EXPECT_EQ(f->Satz().MediumNr, f->MediumCBox->itemData(1).toInt());

    const QString datei = dir_.filePath(QStringLiteral("dampf.pos"));
    // The position is saved to dampf.pos and read back into a fresh TVentilPosition, which must
    // carry the steam name and state 1.
    ASSERT_TRUE(f->SpeichereDatei(datei, false));
    valves::TVentilPosition gelesen;
    ASSERT_TRUE(positions::PositionDateiLaden(gelesen, datei).geladen);
    EXPECT_EQ(gelesen.Mediumname, dampf);
    EXPECT_EQ(gelesen.Zustand, 1);
    f->Satz().setgespeichert(true);
}
