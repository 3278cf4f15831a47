// The position window driven offscreen through its widgets.
#include "editors/dienste.h"
#include "editors/editorbasis.h"
#include "editors/ergebniszeichner.h"
#include "sheets/form1.h"
#include "editors/routinen.h"
#include "editors/widgets.h"

#include "fields/comboBok_widgets.h"
#include "fields/felder.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/zahltexte.h"
#include "fields/referenzdb.h"
#include "fluids/medien/mediennamen.h"
#include "fluids/medien/medienordner.h"
#include "platform/dialogs.h"
#include "positions/lesedienste.h"
#include "valves/rechenzellen.h"
#include "valves/ventil.h"
#include "valves/ventilposition.h"
#include "support/positionsfenster_fixture.h"
#include "support/testdateien.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace sheets;
using platform::ModalResult;

namespace {

class Form1Test : public testsupport::PositionsfensterTest {
protected:
    void SetUp() override
    {
        PositionsfensterTest::SetUp();
        NeuePosition();
    }
    // Results computed and the position saved, as after F2 and a save.
    void berechnetUndGespeichert()
    {
        form->Satz().MarkValveResultsCurrent();
        form->Satz().MarkActuatorResultsCurrent();
        form->Satz().setgespeichert(true);
    }
};

TEST_F(Form1Test, CreationGivesTheComponentsAndANewPosition)
{
    struct Gitter {
        const char* name;
        int spalten, zeilen;
    };
    for (const Gitter& g : {Gitter{"prodagrid", 4, 5}, {"meddagrid", 4, 5}, {"venda1grid", 2, 11},
                            {"venda2grid", 2, 6}, {"rohrdagrid", 2, 8}, {"antdagrid", 2, 7}, {"ergebnis3grid", 4, 3}}) {
        auto* grid = form->findChild<editors::TGitter*>(QLatin1String(g.name));
        ASSERT_NE(grid, nullptr) << g.name;
        EXPECT_EQ(grid->columnCount(), g.spalten) << g.name;
        EXPECT_EQ(grid->rowCount(), g.zeilen) << g.name;
    }
    for (const char* name : {"PanelAlles", "TabbedNotebook1", "TabbedNotebook2", "TabbedNotebook3", "posedit",
                             "messedit", "MediumCBox", "zustandcbox", "ventilbauformcbox", "antriebbauformcbox",
                             "einsatzbercbox", "kopfdp", "prozessdp", "mediumsdp", "ventd1l", "ventd2l", "rohrdl",
                             "antdal", "ergebnis1l", "ergebnis4l", "antpanel", "ergebnis4panel", "RechteSeite",
                             "DomDRUXPanel", "Panel1", "Label2", "ergebnis5grid"})
        EXPECT_NE(form->findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(form->zustandcbox->itemText(1), QStringLiteral("dampfförmig"));
    EXPECT_EQ(form->Satz().Zustand, -1);
    EXPECT_EQ(form->Satz().Fallanzahl, 3);
    EXPECT_TRUE(form->Satz().Unbenannt);
    EXPECT_FALSE(form->Satz().Gespeichert);
    EXPECT_FALSE(form->Satz().VentilErgebnisseAktuell());
    EXPECT_EQ(editors::Zelle(form->prodagrid, 2, 0), QStringLiteral("             2"));
}

TEST_F(Form1Test, ChangeNotificationsMarkResultsAndSavedFlag)
{
    struct Fall {
        const char* name;
        void (*meldung)(TForm1&);
        bool ventilAktuell, antriebAktuell;
    };
    for (const Fall& f : {Fall{"Change", [](TForm1& w) { w.Satz().Change(); }, false, false},
                          {"antChange", [](TForm1& w) { w.antChange(); }, true, false},
                          {"Changeohnegrau", [](TForm1& w) { w.Changeohnegrau(); }, true, true}}) {
        berechnetUndGespeichert();
        QSignalSpy spy(form, &TForm1::gespeichertGeaendert);
        f.meldung(*form);
        EXPECT_FALSE(form->Satz().Gespeichert) << f.name;
        ASSERT_EQ(spy.count(), 1) << f.name;
        EXPECT_FALSE(spy.at(0).at(0).toBool());
        EXPECT_EQ(form->Satz().VentilErgebnisseAktuell(), f.ventilAktuell) << f.name;
        EXPECT_EQ(form->Satz().VentilErgebnisseAktuell(), f.ventilAktuell) << f.name;
        EXPECT_EQ(form->Satz().VentilErgebnisseAktuell(), f.ventilAktuell) << f.name;
        EXPECT_EQ(form->Satz().AntriebErgebnisseAktuell(), f.antriebAktuell) << f.name;
        EXPECT_EQ(form->Satz().AntriebErgebnisseAktuell(), f.antriebAktuell) << f.name;
        EXPECT_EQ(form->Satz().AntriebErgebnisseAktuell(), f.antriebAktuell) << f.name;
    }
}

TEST_F(Form1Test, StateChangeTranslatesTheFlowUnit)
{
    struct Fall {
        int alt, qui;
        bool fluss;
        int neu, erwartetQui;
        bool geleert;
    };
    const Fall faelle[] = {
        {0, 0, true, 2, 1, false},  // liquid m³/h -> gas m³/h
        {2, 0, true, 0, 0, true},   // gas m³/h(N) -> liquid: flows cleared
        {1, 0, true, 0, 1, false},  // vapour kg/h -> liquid kg/h
        {0, 2, true, 1, 3, false},  // liquid gpm -> vapour gpm
        {2, 3, true, 1, -9, true},  // gas scfh -> vapour: no such unit
        {1, 4, false, 2, 0, false}, // no flow: first unit
        {2, 9, true, 0, 0, false},  // an index outside the table counts as 0
        {1, 0, true, 2, 2, false},  // vapour kg/h -> gas kg/h
        {2, 7, true, 1, 5, false},  // gas kg/s -> vapour kg/s
    };
    for (const Fall& f : faelle) {
        form->Satz().Lauf.WirdGeladen = true;
        form->Satz().SetzeZustand(f.alt);
        form->Satz().Lauf.WirdGeladen = false;
        form->Satz().q_ui = f.qui;
        for (int c = 1; c <= 3; ++c) {
            editors::SetzeZelle(form->prodagrid, c, 1, f.fluss ? QStringLiteral("5") : QString());
            form->Satz().q[c] = f.fluss ? 5 : 0;
        }
        form->Satz().SetzeZustand(f.neu);
        EXPECT_EQ(form->Satz().Zustand, f.neu);
        EXPECT_EQ(form->zustandcbox->currentIndex(), f.neu);
        EXPECT_EQ(form->Satz().q_ui, f.erwartetQui < 0 ? 0 : f.erwartetQui) << f.alt << "->" << f.neu << " q_ui " << f.qui;
        EXPECT_EQ(editors::Zelle(form->prodagrid, 2, 1).isEmpty(), f.geleert || !f.fluss);
        EXPECT_EQ(form->Satz().q[3] == 0, f.geleert || !f.fluss);
        EXPECT_EQ(form->Satz().w_ui, f.neu == 0 ? 0 : 2);

        // A record without a window changes alike: units, flows and the
        // captions of its tables.
        valves::TVentilPosition satz;
        {
            fields::WirdGeladen laden(satz);
            satz.SetzeZustand(f.alt);
        }
        satz.q_ui = f.qui;
        for (int c = 1; c <= 3; ++c) {
            satz.Tab(positions::Tabelle::Prozess).SetzeZelle(c, 1, f.fluss ? QStringLiteral("5") : QString());
            satz.q[c] = f.fluss ? 5 : 0;
        }
        satz.SetzeZustand(f.neu);
        EXPECT_EQ(satz.q_ui, form->Satz().q_ui) << f.alt << "->" << f.neu;
        EXPECT_EQ(satz.w_ui, form->Satz().w_ui);
        EXPECT_EQ(satz.q[3], form->Satz().q[3]);
        for (positions::Tabelle t : {positions::Tabelle::Prozess, positions::Tabelle::Medium})
            for (int r = 0; r < satz.Tab(t).Zeilen(); ++r)
                for (int c = 0; c < satz.Tab(t).Spalten(); ++c)
                    EXPECT_EQ(satz.Tab(t).Zelle(c, r), form->Satz().Tab(t).Zelle(c, r))
                        << f.alt << "->" << f.neu << " table " << int(t) << " cell " << c << "," << r;
    }
    EXPECT_DOUBLE_EQ(form->Satz().Schallgeschw[2], 1440.0); // last case ends liquid
}

// The main window's progress bar steps by two as a window is made, and by
// one each time a window that is not being read becomes the active one.
TEST_F(Form1Test, CreationAndActivationStepTheProgressBar)
{
    std::vector<int> schritte;
    positions::SetzeFortschrittsschritt([&schritte](int n) { schritte.push_back(n); });
    struct Weg {
        ~Weg() { positions::SetzeFortschrittsschritt({}); }
    } weg;
    fields::Laufkontext lauf;
    lauf.WirdGeladen = true;
    auto neu = std::make_unique<TForm1>(nullptr, lauf);
    EXPECT_EQ(schritte, std::vector<int>{2});
    schritte.clear();
    neu->FormActivate();
    EXPECT_TRUE(schritte.empty()) << "a window being read";
    neu->Satz().Gespeichert = true;
    neu.reset();
    form->FormActivate();
    EXPECT_EQ(schritte, std::vector<int>{1});
}

TEST_F(Form1Test, SettingWhatIsSetChangesNothing)
{
    form->Satz().SetzeZustand(2);
    form->Satz().SetzeRechenstandard(QStringLiteral("DIN IEC"));
    form->Satz().Lauf.WirdGeladen = true;
    form->Satz().SetzeDatenbank(QStringLiteral("Frei"));
    form->Satz().Lauf.WirdGeladen = false;
    editors::SetzeZelle(form->ergebnis1grid, 1, 0, QStringLiteral("12.3"));
    berechnetUndGespeichert();
    form->Satz().SetzeZustand(2);
    form->Satz().SetzeRechenstandard(QStringLiteral("DIN IEC"));
    form->Satz().SetzeDatenbank(QStringLiteral("Frei"));
    form->Satz().SetzeDatenbank(QString());
    form->FormActivate();
    EXPECT_TRUE(form->Satz().Gespeichert);
    EXPECT_TRUE(form->Satz().VentilErgebnisseAktuell());
    EXPECT_EQ(editors::Zelle(form->ergebnis1grid, 1, 0), QStringLiteral("12.3"));
    // A different standard clears and greys.
    form->Satz().SetzeRechenstandard(QStringLiteral("VDMA 79"));
    EXPECT_FALSE(form->Satz().Gespeichert);
    EXPECT_FALSE(form->Satz().VentilErgebnisseAktuell());
    EXPECT_TRUE(editors::Zelle(form->ergebnis1grid, 1, 0).isEmpty());
}

TEST_F(Form1Test, ClosingAsksPerAnswer)
{
    struct Fall {
        ModalResult antwort;
        bool unbenannt, schliesst, gespeichert;
    };
    // Yes saves a titled position under its name and closes; an untitled one
    // asks for a name first (cancelled here: it stays open).
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("x.pos"));
    for (const Fall& f : {Fall{ModalResult::Cancel, false, false, false}, {ModalResult::No, false, true, true},
                          {ModalResult::Yes, false, true, true}, {ModalResult::Yes, true, false, false}}) {
        auto* w = new TForm1;
        w->Satz().Unbenannt = f.unbenannt;
        w->setfilename(datei);
        w->show();
        int dialoge = 0;
        editors::SetzeSpeicherDialog([&](const editors::SpeicherAnfrage& a) -> std::optional<editors::SpeicherAntwort> {
            ++dialoge;
            EXPECT_EQ(a.indizes, (QList<int>{1, 2, 3, 4}));
            return std::nullopt; // cancelled
        });
        platform::ScriptedAnswerer skript({f.antwort, ModalResult::OK});
        QPointer<TForm1> p(w);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(p.isNull(), f.schliesst);
        ASSERT_GE(skript.count(), 1);
        EXPECT_TRUE(skript.requests()[0].text.startsWith(QStringLiteral("M14 M15 ") + datei + QStringLiteral("M16")));
        EXPECT_EQ(QFileInfo::exists(datei), f.antwort == ModalResult::Yes && !f.unbenannt);
        QFile::remove(datei);
        EXPECT_EQ(dialoge, f.unbenannt && f.antwort == ModalResult::Yes ? 1 : 0);
        if (p) {
            EXPECT_EQ(p->Satz().Gespeichert, f.gespeichert);
            p->Satz().Gespeichert = true;
            delete p;
        }
        editors::SetzeSpeicherDialog({});
    }
}

// Save As by the dialog's filter: 1 a position file (".pos", version 3.5,
// the run's search folder kept in the settings), 2 format 2.5 (".pos", the
// window's version stays), 3 a template (".vor", format 3.5; the window keeps
// its name and version and holds no file of it), 4 the name as typed
// (version 3.5). Afterwards the window holds the file it is named after.
TEST_F(Form1Test, SaveAsByFilter)
{
    QTemporaryDir dir;
    const QString alt = dir.filePath(QStringLiteral("alt.pos"));
    const QString such = dir.filePath(QStringLiteral("suche"));
    TForm1::SetzeSuchordner([&] { return such; });
    struct Fall {
        int filter;
        const char* eingabe;
        const char* datei;  // written
        bool umbenannt;     // the window takes its name
        const char* version; // the window's afterwards
        const char* format;  // of the file
        bool suchordner;     // written to the settings
    };
    const Fall faelle[] = {
        {1, "a.txt", "a.pos", true, "3.5", "3.5", true},
        {2, "b", "b.pos", true, "2.5", "2.5", false},
        {3, "c.pos", "c.vor", false, "2.5", "3.5", false},
        {4, "d.txt", "d.txt", true, "3.5", "3.5", false},
        // "All files (*.*)" chosen after the name: Qt's dialog gives "e.*".
        {4, "e.*", "e.pos", true, "3.5", "3.5", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.filter);
        form->setfilename(alt);
        form->Satz().Dateiversion = QStringLiteral("2.5");
        form->Satz().Unbenannt = true;
        form->Satz().Gespeichert = false;
        platform::WriteSettingString("Verzeichnisse", "Suchverzeichnis", "");
        const QString eingabe = dir.filePath(QLatin1String(f.eingabe));
        editors::SetzeSpeicherDialog([&](const editors::SpeicherAnfrage& a) {
            EXPECT_EQ(a.dateiname, alt);
            return std::optional<editors::SpeicherAntwort>(editors::SpeicherAntwort{eingabe, f.filter});
        });
        platform::ScriptedAnswerer boxen;
        EXPECT_TRUE(form->SpeichernUnter());
        EXPECT_EQ(boxen.count(), 0);
        const QString datei = dir.filePath(QLatin1String(f.datei));
        EXPECT_TRUE(testsupport::Dateiinhalt(datei).contains("fileformat_version=" + QByteArray(f.format)));
        EXPECT_EQ(form->Satz().Dateiname, f.umbenannt ? datei : alt);
        EXPECT_EQ(form->windowTitle(), form->Satz().Dateiname);
        EXPECT_EQ(form->Satz().Dateiversion, QLatin1String(f.version));
        EXPECT_TRUE(form->Satz().Gespeichert);
        EXPECT_FALSE(form->Satz().Unbenannt);
        EXPECT_EQ(form->GehalteneDatei(), f.umbenannt ? datei : QString());
        EXPECT_EQ(platform::ReadSettingString("Verzeichnisse", "Suchverzeichnis", ""), f.suchordner ? such : "");
    }
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*[*?]*")}, QDir::Files), QStringList{});
    editors::SetzeSpeicherDialog({});
    TForm1::SetzeSuchordner({});
}

// Leaving the item number: the first number names the window's file after
// it without a question; a changed one asks (message entries 17, 18 and 19
// around the caption and the new name; Yes, No, Help; help context 11050)
// and only Yes renames; the same number changes nothing, and one that can
// make no file name is reported (an error) and changes no name. The number
// itself is always taken. The exit asks once the focus change is over,
// never inside it.
TEST_F(Form1Test, ItemNumberNamesTheFileAndAChangeAsks)
{
    QTemporaryDir dir;
    const QString alt = dir.filePath(QStringLiteral("alt.pos"));
    struct Fall {
        const char* vorher;
        const char* getippt;
        ModalResult antwort; // to the question; None: no question
        bool fehler;         // the name is reported as one no file can have
        const char* name;    // the window's file afterwards (in dir)
    };
    const Fall faelle[] = {
        {"", "FV-1", ModalResult::None, false, "FV-1.pos"},
        {"FV-1", "FV-2", ModalResult::Yes, false, "FV-2.pos"},
        {"FV-1", "FV-2", ModalResult::No, false, "alt.pos"},
        {"FV-1", "FV-1", ModalResult::None, false, "alt.pos"},
        {"", "a/b", ModalResult::None, true, "alt.pos"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.vorher) + " -> " + f.getippt);
        form->setfilename(alt);
        form->Satz().PosNr = QLatin1String(f.vorher);
        form->posedit->setText(QLatin1String(f.vorher));
        QApplication::setActiveWindow(form);
        form->posedit->setFocus();
        form->posedit->selectAll();
        QTest::keyClicks(form->posedit, QLatin1String(f.getippt));
        platform::ScriptedAnswerer boxen({f.antwort});
        form->messedit->setFocus(); // the item number is left
        // Nothing asks inside the focus change; the exit runs after it.
        EXPECT_EQ(boxen.count(), 0);
        QCoreApplication::processEvents();
        EXPECT_EQ(form->Satz().PosNr, QLatin1String(f.getippt));
        EXPECT_EQ(form->Satz().Dateiname, dir.filePath(QLatin1String(f.name)));
        const bool frage = f.antwort != ModalResult::None;
        ASSERT_EQ(boxen.count(), (frage ? 1 : 0) + (f.fehler ? 1 : 0));
        if (frage) {
            const platform::MessageRequest& m = boxen.requests()[0];
            EXPECT_EQ(m.text, "M17 " + alt + "M18 " + QLatin1String(f.getippt) + ".pos" + "M19 ");
            EXPECT_EQ(m.kind, platform::MsgKind::Confirmation);
            EXPECT_EQ(m.buttons, unsigned(platform::mbYesNo | platform::mbHelp));
            EXPECT_EQ(m.helpContext, 11050);
        }
        if (f.fehler) {
            EXPECT_EQ(boxen.requests().back().kind, platform::MsgKind::Error);
        }
    }
}

// A probe sheet: counts its write-backs; its field exit can raise the
// input-error flag.
class ProbeEditor : public editors::TEditorBasis {
public:
    ProbeEditor(editors::TPositionsfenster& f, editors::EditorArt art, QWidget* owner)
        : TEditorBasis(f, art, owner)
    {
        edit = new QLineEdit(this);
        resize(200, 100);
    }
    QLineEdit* edit;
    bool fehler = false;
    int zurueckgeschrieben = 0;

protected:
    void FeldVerlassen(QWidget*) override { Form().Satz().Eingabefehler = fehler; }
    void Zurueckschreiben() override { ++zurueckgeschrieben; }
};

TEST_F(Form1Test, EditorDispatchOpensByCatalogDesignAndStandard)
{
    for (editors::EditorArt a : {editors::EditorArt::Prozess, editors::EditorArt::VentilStd1, editors::EditorArt::VentilRoh1, editors::EditorArt::Ergebnis3})
        editors::RegistriereEditor(a, [a](editors::TPositionsfenster& f, QWidget* o) { return new ProbeEditor(f, a, o); });
    form->Satz().Ventilbauart = QStringLiteral("STD");
    struct Fall {
        const char* katalog;
        const char* standard;
        editors::TGitter* TForm1::*grid;
        editors::EditorArt art;
        bool offen;
    };
    const Fall faelle[] = {
        {"Frei", "KORDAN", &TForm1::prodagrid, editors::EditorArt::Prozess, true},
        {"KORDAN", "KORDAN", &TForm1::prodagrid, editors::EditorArt::Prozess, true},
        {"Frei", "KORDAN", &TForm1::venda1grid, editors::EditorArt::VentilStd1, true},
        {"KORDAN", "KORDAN", &TForm1::venda1grid, editors::EditorArt::VentilStd1, false},
        {"Frei", "KORDAN", &TForm1::ergebnis3grid, editors::EditorArt::Ergebnis3, true},
        {"Frei", "DIN IEC", &TForm1::ergebnis3grid, editors::EditorArt::Ergebnis3, false},
    };
    for (const Fall& f : faelle) {
        form->Satz().Katalog = QLatin1String(f.katalog);
        form->Satz().Rechenstandard = QLatin1String(f.standard);
        berechnetUndGespeichert();
        editors::TGitter* g = form->*f.grid;
        g->setFocus();
        g->setCurrentCell(1, 1);
        QTest::keyClick(g, Qt::Key_Return);
        auto* e = static_cast<ProbeEditor*>(editors::TEditorBasis::Offen(f.art));
        ASSERT_EQ(e != nullptr, f.offen) << f.katalog << " " << f.standard;
        EXPECT_TRUE(form->Satz().Gespeichert);
        EXPECT_TRUE(form->Satz().VentilErgebnisseAktuell());
        EXPECT_TRUE(form->Satz().AntriebErgebnisseAktuell());
        if (!e)
            continue;
        EXPECT_EQ(e->windowType(), Qt::Dialog);
        EXPECT_TRUE(e->windowTitle().endsWith(QStringLiteral("  [") + form->windowTitle() + QStringLiteral("]")));
        // The input-error flag vetoes closing; cleared, it commits once.
        form->Satz().Eingabefehler = true;
        EXPECT_FALSE(e->close());
        EXPECT_FALSE(e->Deaktivieren());
        EXPECT_EQ(editors::TEditorBasis::Offen(f.art), e);
        form->Satz().Eingabefehler = false;
        EXPECT_TRUE(e->Deaktivieren());
        EXPECT_TRUE(e->Deaktivieren());
        EXPECT_EQ(e->zurueckgeschrieben, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(editors::TEditorBasis::Offen(f.art), nullptr);
        EXPECT_TRUE(form->Satz().Gespeichert);
        EXPECT_TRUE(form->Satz().VentilErgebnisseAktuell());
    }
    for (editors::EditorArt a : {editors::EditorArt::Prozess, editors::EditorArt::VentilStd1, editors::EditorArt::VentilRoh1, editors::EditorArt::Ergebnis3})
        editors::RegistriereEditor(a, {});
}

TEST_F(Form1Test, EditorSitsAtItsOffsetFromTheMainWindowCentre)
{
    editors::RegistriereEditor(editors::EditorArt::Rohr, [](editors::TPositionsfenster& f, QWidget* o) { return new ProbeEditor(f, editors::EditorArt::Rohr, o); });
    form->OeffneEditor(editors::EditorArt::Rohr);
    editors::TEditorBasis* e = editors::TEditorBasis::Offen(editors::EditorArt::Rohr);
    ASSERT_NE(e, nullptr);
    const QRect h = form->window()->frameGeometry();
    EXPECT_EQ(e->pos(), QPoint(h.width() / 2 + h.left() - e->width() / 2 + 172,
                               h.height() / 2 + h.top() - e->height() / 2 + 18));
    e->Deaktivieren();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    RegistriereEditor(editors::EditorArt::Rohr, {});
}

TEST_F(Form1Test, BlockedPagesRefuseTheChange)
{
    // The valve object locks the actuator pages as it shows their cover.
    form->Satz().TeilZeigen(valves::Fensterteil::AntriebSperre, true);
    EXPECT_FALSE(form->antpanel->isHidden());
    form->TabbedNotebook2->setCurrentIndex(0);
    QTest::mouseClick(form->antdal, Qt::LeftButton);
    EXPECT_EQ(form->TabbedNotebook2->currentIndex(), 0);
    const QRect tab = form->TabbedNotebook2->tabBar()->tabRect(3);
    QTest::mouseClick(form->TabbedNotebook2->tabBar(), Qt::LeftButton, {}, tab.center());
    EXPECT_EQ(form->TabbedNotebook2->currentIndex(), 0);
    form->Satz().TeilZeigen(valves::Fensterteil::AntriebSperre, false);
    QTest::mouseClick(form->antdal, Qt::LeftButton);
    EXPECT_EQ(form->TabbedNotebook2->currentIndex(), 3);
    EXPECT_EQ(form->TabbedNotebook3->currentIndex(), 3);
}

TEST_F(Form1Test, MediumPropertiesFollowTheTakeoverPermission)
{
    // Water at 10 bar(a), 20 °C in case 1.
    struct Fall {
        int modus; // Kategoriemodus of the medium data
        bool fragen, blatt, spalteBelegt;
        ModalResult antwort;
        bool gerechnet;
        int fragenGestellt;
    };
    const Fall faelle[] = {
        {0, false, true, true, ModalResult::OK, true, 0},  // the menu command
        {0, true, false, false, ModalResult::OK, true, 0}, // empty column from the process sheet
        {0, true, false, true, ModalResult::OK, false, 0},
        {2, true, false, true, ModalResult::OK, true, 0},
        {1, true, false, true, ModalResult::No, false, 1},
        {1, true, false, true, ModalResult::Yes, true, 1},
    };
    const int alt = fields::Optionen().Kategoriemodus[4];
    for (const Fall& f : faelle) {
        form->Satz().Lauf.WirdGeladen = true;
        form->Satz().SetzeZustand(0);
        form->Satz().Lauf.WirdGeladen = false;
        form->Satz().Mediumname = QStringLiteral("Water");
        form->Satz().MediumNr = 0;
        form->Satz().MediumAntwort = 0;
        form->Satz().p1[1] = 10;
        form->Satz().t1[1] = 20;
        form->Satz().LoescheMediumsdaten();
        if (f.spalteBelegt)
            editors::SetzeZelle(form->meddagrid, 1, 1, QStringLiteral("1"));
        fields::Optionen().Kategoriemodus[4] = f.modus;
        platform::ScriptedAnswerer skript({f.antwort});
        for (int i = 0; i < 2; ++i) // asked once per reset
            form->ComputeMediumProperties(nullptr, 1, f.fragen, 0, f.blatt);
        EXPECT_EQ(skript.count(), f.fragenGestellt) << f.modus;
        if (f.gerechnet) {
            EXPECT_NEAR(form->Satz().rho[1], 998.2, 0.5);
            EXPECT_EQ(editors::Zelle(form->meddagrid, 1, 1), fields::FormatiereSignifikant(form->Satz().rho[1]));
        } else
            EXPECT_EQ(form->Satz().rho[1], 0);
    }
    // p1 = 0 is never computed.
    form->Satz().p1[2] = 0;
    form->Satz().t1[2] = 20;
    form->ComputeMediumProperties(nullptr, 2, false, 0, true);
    EXPECT_FALSE(form->Satz().MediumAusDatenbank[1]);
    fields::Optionen().Kategoriemodus[4] = alt;
}

TEST_F(Form1Test, CaptionsShowTheSelectedUnits)
{
    struct Fall {
        int zustand;
        const char* system;
        int qui, p2ui;
        const char* zeile1;
        const char* zeile3;
        int mediumZeilen, hoehe;
    };
    const Fall faelle[] = {
        {0, "SI", 0, 0, " Q   [m³/h]", " p2 [bar(a)]", 5, 129},
        {2, "SI", 0, 4, " Qn [m³/h(N)]", " dp [bar]", 5, 129},
        {1, "US", 0, 1, " W  [lb/hr]", " p2 [psi(g)]", 4, 104},
    };
    for (const Fall& f : faelle) {
        form->Satz().Lauf.WirdGeladen = true;
        form->Satz().SetzeEinheitensystem(QLatin1String(f.system));
        form->Satz().SetzeZustand(f.zustand);
        form->Satz().Lauf.WirdGeladen = false;
        form->Satz().q_ui = f.qui;
        form->Satz().p2_ui = f.p2ui;
        form->Satz().CaptionProcessGrid();
        form->Satz().CaptionMediumGrid();
        EXPECT_EQ(editors::Zelle(form->prodagrid, 0, 1), QString::fromUtf8(f.zeile1));
        EXPECT_EQ(editors::Zelle(form->prodagrid, 0, 3), QString::fromUtf8(f.zeile3));
        EXPECT_EQ(form->meddagrid->rowCount(), f.mediumZeilen);
        EXPECT_EQ(form->meddagrid->height(), f.hoehe);
    }
    EXPECT_EQ(editors::Zelle(form->prodagrid, 0, 4), QStringLiteral(" t1   [°F]"));
    // Result grid: flow-state code 11 shows as its number.
    editors::SetzeZelle(form->ergebnis1grid, 2, 4, QStringLiteral("x"));
    form->Satz().Zellen().Stroemungszustand[2] = 11;
    form->Satz().kv_ui = 1;
    form->Satz().CaptionValveResultGrid();
    EXPECT_EQ(editors::Zelle(form->ergebnis1grid, 2, 4), QStringLiteral("11"));
    EXPECT_EQ(editors::Zelle(form->ergebnis1grid, 0, 0), QStringLiteral("E11"));
    EXPECT_EQ(editors::Zelle(form->ergebnis1grid, 0, 1), QStringLiteral("E12"));
    // Pipe grid: the wall thickness follows its own unit.
    form->Satz().di_ui = 0;
    form->Satz().ws_ui = 1;
    form->Satz().CaptionPipeGrid();
    EXPECT_EQ(editors::Zelle(form->rohrdagrid, 0, 7), QStringLiteral("D27 [") + fields::UnitLists[37][1] + QStringLiteral("]"));
}

// The folders and the medium names are global: a test that loads the
// built media (English names, the template folder `vorlagen`) gives them back
// when it ends.
struct EnglischeMedien {
    medien::MedienOrdner vorher = medien::AktuelleMedienOrdner();
    QStringList namen = medien::Mediennamen;
    medien::MediumListe liste = medien::Mediumliste;
    QString zuletzt = medien::MedLastUsed;
    explicit EnglischeMedien(const QString& vorlagen)
    {
        const QString bin = QStringLiteral(TARVIK_BIN_DIR);
        medien::SetzeMedienOrdner({bin, vorlagen, bin + QStringLiteral("/spr")});
        fields::SetzeDbTextQuellen(
            [](int n) {
                return n == 532   ? QStringLiteral("Water")
                       : n == 533 ? QStringLiteral("Steam")
                       : n == 534 ? QStringLiteral("Air")
                                  : QString();
            },
            [](int n) { return QStringLiteral("M%1 ").arg(n); }, [] { return QStringLiteral("en"); });
        medien::LoadMediumNames(QStringLiteral("E1"));
    }
    ~EnglischeMedien()
    {
        medien::SetzeMedienOrdner(vorher);
        medien::Mediennamen = namen;
        medien::Mediumliste = liste;
        medien::MedLastUsed = zuletzt;
    }
};

TEST_F(Form1Test, MediumComboListsTheBuiltMedia)
{
    const EnglischeMedien englisch(tmp.path());
    form->FuelleMediumCBox();
    fields::TComboBok* c = form->MediumCBox;
    ASSERT_GT(c->count(), 10);
    EXPECT_EQ(c->itemText(0), QStringLiteral("Water"));
    EXPECT_EQ(c->itemText(1), QStringLiteral("Steam"));
    EXPECT_EQ(c->itemText(2), QStringLiteral("Air"));
    EXPECT_EQ(c->itemData(c->count() - 1).toInt(), medien::kKeinMediumNummer);
    for (int i = 4; i < c->count() - 1; ++i)
        EXPECT_LE(c->itemText(i - 1).compare(c->itemText(i), Qt::CaseInsensitive), 0) << i;

    // "..." changes nothing and asks for the media window.
    form->Satz().Mediumname = QStringLiteral("Water");
    form->Satz().MediumNr = 0;
    QSignalSpy medienfenster(form, &TForm1::mediumFensterOeffnen);
    c->setCurrentIndex(c->count() - 1);
    form->MediumCBoxChange();
    EXPECT_EQ(medienfenster.count(), 1);
    EXPECT_EQ(form->Satz().MediumNr, 0);
    EXPECT_EQ(c->currentText(), QStringLiteral("Water"));
    // Steam sets vapour; a free text keeps the state and has number -1.
    c->setCurrentIndex(1);
    form->MediumCBoxChange();
    EXPECT_EQ(form->Satz().Zustand, 1);
    EXPECT_EQ(form->Satz().MediumNr, 1);
    c->setEditText(QStringLiteral("Brine 12"));
    form->MediumCBoxChange();
    EXPECT_EQ(form->Satz().MediumNr, -1);
    EXPECT_EQ(form->Satz().Zustand, 1);
    EXPECT_EQ(form->Satz().Mediumname, QStringLiteral("Brine 12"));
}

// After a language change the medium is found again by its number, or by
// its name where the number says nothing: an old file's German name of the
// first media gets that medium's current number, a free name is looked up
// in the selection and in the language's names, a number of the language's
// names that the selection lacks takes its name from there.
TEST_F(Form1Test, MediumNamesFindTheirMediumAfterALanguageChange)
{
    const EnglischeMedien englisch(tmp.path());
    ASSERT_GT(medien::Mediennamen.size(), 30);
    // A name of the language the selection offers neither by number nor by
    // name.
    const auto angeboten = [](const QString& name) {
        for (int i = 0; i < medien::Mediumliste.Count(); ++i)
            if (medien::Mediumliste[i].name == name)
                return true;
        return false;
    };
    int fremd = -1;
    for (int j = 1; j < medien::Mediennamen.size() && fremd < 0; ++j)
        if (!medien::Mediennamen[j].isEmpty() && medien::Mediumliste.IndexVonNummer(400 + j) < 0 &&
            !angeboten(medien::Mediennamen[j]))
            fremd = j;
    ASSERT_GT(fremd, 0);
    const QString fremdName = medien::Mediennamen[fremd];

    struct Fall {
        const char* name;
        int nummer;
        QString mediumname;
        int nummerNachher;
        QString nameNachher; // also the combo's text
    };
    const Fall faelle[] = {
        {"old file, old German name", 7, QStringLiteral(" Propan "), 400, medien::Mediennamen[0]},
        {"free name of a listed medium", -1, QStringLiteral("Water"), 0, QStringLiteral("Water")},
        {"free name of the language's names", -1, fremdName, 400 + fremd, fremdName},
        {"free name", -1, QStringLiteral("Brine 12"), -1, QStringLiteral("Brine 12")},
        {"listed number, previous language's name", 1, QStringLiteral("Dampf"), 1, QStringLiteral("Steam")},
        {"number of the language's names, not listed", 400 + fremd, QStringLiteral("alt"), 400 + fremd, fremdName},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        form->Satz().MediumNr = f.nummer;
        form->Satz().Mediumname = f.mediumname;
        form->RelabelMediumNames();
        EXPECT_EQ(form->Satz().MediumNr, f.nummerNachher);
        EXPECT_EQ(form->Satz().Mediumname.toStdString(), f.nameNachher.toStdString());
        EXPECT_EQ(form->MediumCBox->currentText().toStdString(), f.nameNachher.toStdString());
    }
}

// Leaving the medium after a free name replaced one whose data were typed
// in asks whether to keep them (messages 192-194), once the focus change is
// over: the next header combo's entry does not hide the change, and No
// clears the data.
TEST_F(Form1Test, LeavingAChangedMediumAsksAfterTheFocusChange)
{
    for (const ModalResult antwort : {ModalResult::Yes, ModalResult::No}) {
        SCOPED_TRACE(antwort == ModalResult::Yes ? "Yes" : "No");
        form->Satz().Mediumname = QStringLiteral("Sole alt");
        form->Satz().MediumNr = -1;
        form->Satz().Tab(positions::Tabelle::Medium).SetzeZelle(1, 1, QStringLiteral("1180"));
        QFocusEvent hinein(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(form->MediumCBox->lineEdit(), &hinein);
        ASSERT_EQ(form->Satz().Eintrittstext, QStringLiteral("Sole alt"));
        ASSERT_FALSE(positions::MediumdatenLeer(form->Satz().Tab(positions::Tabelle::Medium)));
        form->Satz().Mediumname = QStringLiteral("Sole neu"); // as a typed free name is taken
        platform::ScriptedAnswerer boxen({antwort});
        // Tab: the medium's field loses the focus, the state's combo gets it.
        QFocusEvent aus(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(form->MediumCBox->lineEdit(), &aus);
        QFocusEvent ein(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(form->zustandcbox, &ein);
        EXPECT_EQ(boxen.count(), 0);
        QCoreApplication::processEvents();
        ASSERT_EQ(boxen.count(), 1);
        EXPECT_EQ(boxen.requests()[0].helpContext, 11100);
        EXPECT_EQ(positions::MediumdatenLeer(form->Satz().Tab(positions::Tabelle::Medium)),
                  antwort == ModalResult::No);
    }
}

// A double click on the column pages, on a tab or on a page's free area,
// opens the editor of the active page's column, as a double click on its
// grid does; a single click opens nothing.
TEST_F(Form1Test, DoubleClickOnAColumnPageOpensItsColumnsEditor)
{
    static valves::TSpalte* geoeffnet = nullptr;
    valves::SetzeSpaltenEditor({nullptr, [](valves::TSpalte& s) { geoeffnet = &s; }});
    struct Zurueck {
        ~Zurueck() { valves::SetzeSpaltenEditor({}); }
    } zurueck;
    auto* ventil = new valves::TVentil(form->Satz());
    form->Satz().Ventil.reset(ventil);
    QTabWidget* seiten = form->RechteSeite;
    seiten->show();
    std::vector<valves::TSpalte*> spalten;
    for (int i = 0; i < 2; ++i) {
        auto* s = new valves::TSpalte(ventil);
        s->Seiten = seiten;
        s->Aufbauen();
        spalten.push_back(s);
    }
    ASSERT_EQ(seiten->count(), 2);
    QTabBar* reiter = seiten->tabBar();

    const QPoint zweiter = reiter->tabRect(1).center();
    QTest::mouseClick(reiter, Qt::LeftButton, {}, zweiter);
    EXPECT_EQ(geoeffnet, nullptr);
    QTest::mouseDClick(reiter, Qt::LeftButton, {}, zweiter);
    EXPECT_EQ(seiten->currentIndex(), 1);
    EXPECT_EQ(geoeffnet, spalten[1]);

    seiten->setCurrentIndex(0);
    geoeffnet = nullptr;
    QWidget* seite = seiten->widget(0);
    const QPoint frei(seite->width() / 2, seite->height() - 3);
    ASSERT_FALSE(spalten[0]->Tabelle()->geometry().contains(frei));
    QTest::mouseClick(seite, Qt::LeftButton, {}, frei);
    EXPECT_EQ(geoeffnet, nullptr);
    QTest::mouseDClick(seite, Qt::LeftButton, {}, frei);
    EXPECT_EQ(geoeffnet, spalten[0]);
}

// A result wider than its cell is drawn in a narrow face; one that fits
// keeps the grid's.
TEST_F(Form1Test, AResultWiderThanItsCellIsDrawnNarrow)
{
    editors::TGitter* g = form->ergebnis1grid;
    auto* zeichner = dynamic_cast<editors::TErgebnisZeichner*>(g->itemDelegate());
    ASSERT_NE(zeichner, nullptr);
    const QString lang = QStringLiteral("1234567890").repeated(12);
    editors::SetzeZelle(g, 1, 0, lang);
    editors::SetzeZelle(g, 2, 0, QStringLiteral("1.5"));
    QApplication::processEvents();
    const QFont basis = g->font();
    const int breite = g->visualRect(g->model()->index(0, 1)).width();
    ASSERT_GT(QFontMetrics(basis).horizontalAdvance(lang), breite);
    const QFont schmal = editors::TErgebnisZeichner::Schrift(basis, lang, breite);
    EXPECT_LT(QFontMetrics(schmal).horizontalAdvance(lang), QFontMetrics(basis).horizontalAdvance(lang));
    EXPECT_EQ(editors::TErgebnisZeichner::Schrift(basis, QStringLiteral("1.5"), g->visualRect(g->model()->index(0, 2)).width()),
              basis);
    EXPECT_FALSE(g->grab().isNull());
}

// The application area of a regulator sets its liquid velocity limit: a
// choice at once (the position changed), Delete back to none; a change of
// state made while the header page is not shown still counts the area.
TEST_F(Form1Test, ApplicationAreaSetsTheLiquidVelocityLimit)
{
    form->Satz().SetzeDatenbank(QStringLiteral("Frei"));
    Zustand(0);
    form->Satz().Ventilbauart = QStringLiteral("ROHM");
    form->Satz().VentilGridsBeschriften();
    ASSERT_FALSE(form->einsatzbercbox->isHidden());
    // (The limit follows a change of state only with a valve object.)
    form->Satz().Ventil.reset(new valves::TVentil(form->Satz()));
    berechnetUndGespeichert();
    QSignalSpy anzeige(form, &TForm1::austrittsgeschwindigkeitGeaendert);

    form->einsatzbercbox->setFocus();
    form->einsatzbercbox->setCurrentIndex(2);
    emit form->einsatzbercbox->activated(2);
    EXPECT_EQ(form->Satz().EinsatzbereichIndex, 2);
    EXPECT_DOUBLE_EQ(form->Satz().MaxAustrittsgeschwindigkeit, 2.0);
    ASSERT_FALSE(anzeige.isEmpty());
    EXPECT_DOUBLE_EQ(anzeige.last().at(0).toDouble(), 2.0);
    EXPECT_FALSE(form->Satz().Gespeichert);
    EXPECT_FALSE(form->Satz().VentilErgebnisseAktuell());

    form->TabbedNotebook1->ZeigeSeite(1);
    ASSERT_FALSE(form->einsatzbercbox->isVisible());
    form->Satz().SetzeZustand(1);
    EXPECT_DOUBLE_EQ(form->Satz().MaxAustrittsgeschwindigkeit, 0.3);
    form->Satz().SetzeZustand(0);
    EXPECT_DOUBLE_EQ(form->Satz().MaxAustrittsgeschwindigkeit, 2.0);

    form->TabbedNotebook1->ZeigeSeite(0);
    form->einsatzbercbox->setFocus();
    QTest::keyClick(form->einsatzbercbox, Qt::Key_Delete);
    EXPECT_EQ(form->einsatzbercbox->currentIndex(), -1);
    EXPECT_EQ(form->Satz().EinsatzbereichIndex, -1);
    EXPECT_DOUBLE_EQ(form->Satz().MaxAustrittsgeschwindigkeit, 3.0);
    EXPECT_DOUBLE_EQ(anzeige.last().at(0).toDouble(), 3.0);
}

} // namespace
