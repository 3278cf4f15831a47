// The catalog valve in a position window offscreen, with the shipped
// catalog: its component columns, the configuration editor over them, the
// article codes in files and project rows, and the switch of the catalog.
#include "support/positionsfenster_fixture.h"
#include "support/referenzdatenbank.h"

#include "editors/katalogeditor.h"
#include "fields/feldprop.h"
#include "platform/cp1252.h"
#include "platform/datendatei.h"
#include "platform/inifile.h"
#include "positions/projekttabelle.h"
#include "positions/projektzeile.h"
#include "sheets/posdatei.h"
#include "valves/katalog.h"
#include "valves/katalogregeln.h"
#include "valves/katalogventil.h"
#include "valves/ventilposition.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QPainter>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableWidget>

namespace {

using editors::EditorArt;
using editors::TAC_EditFenster;
using valves::TAC_Ventil;
using valves::TSpalteAC;

class KatalogVentilTest : public testsupport::PositionsfensterTest {
protected:
    static void SetUpTestSuite()
    {
        testsupport::ReferenzdatenbankOeffnen();
        fields::FeldPropLaden();
    }
    void SetUp() override
    {
        PositionsfensterTest::SetUp();
        valves::KatalogSchliessen();
        valves::SetzeKatalogProgrammordner(QStringLiteral(TARVIK_BIN_DIR));
    }
    void TearDown() override
    {
        PositionsfensterTest::TearDown();
        platform::setHelpHandler({});
        valves::KatalogSchliessen();
        valves::SetzeKatalogProgrammordner(QString());
    }

    // A position of the free catalog switched to the maker's.
    TAC_Ventil& KatalogPosition()
    {
        NeuePosition({.zustand = 0, .datenbank = "Frei", .bauart = "STD"});
        form->Satz().SetzeDatenbank(QStringLiteral("KORDAN"));
        auto* v = dynamic_cast<TAC_Ventil*>(form->Satz().Ventil.get());
        EXPECT_NE(v, nullptr);
        return *v;
    }

    // The valve a position reads from `config` (lines of the section).
    TAC_Ventil& GelesenAus(const QString& config)
    {
        NeuePosition({.zustand = 0, .datenbank = "KORDAN", .bauart = "STD"});
        platform::IniFile ini;
        ini.SetText(config.isEmpty() ? QString() : QStringLiteral("[config]\n") + config);
        {
            fields::WirdGeladen laden(form->Satz());
            form->Satz().IniObjekt = &ini;
            valves::ErzeugeVentilObjekt(form->Satz());
            form->Satz().IniObjekt = nullptr;
        }
        auto* v = dynamic_cast<TAC_Ventil*>(form->Satz().Ventil.get());
        EXPECT_NE(v, nullptr);
        return *v;
    }

    QStringList SichtbareReiter() const
    {
        QStringList r;
        for (int i = 0; i < form->RechteSeite->count(); ++i)
            if (form->RechteSeite->isTabVisible(i))
                r << form->RechteSeite->tabText(i);
        return r;
    }

    static TSpalteAC* Spalte(TAC_Ventil& v, int komponente)
    {
        int k = 0;
        for (int i = 0; i < v.ComponentCount(); ++i)
            if (auto* s = dynamic_cast<TSpalteAC*>(v.Components(i)); s && k++ == komponente)
                return s;
        return nullptr;
    }

    // Opens the editor over a column as a double click does.
    TAC_EditFenster* Oeffne(TSpalteAC& s)
    {
        s.EditorOeffnen();
        auto* e = dynamic_cast<TAC_EditFenster*>(editors::TEditorBasis::Offen(EditorArt::Katalog));
        if (e) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(e));
        }
        return e;
    }

    // Chooses an option as the user does: the list drops down (filled by
    // the rules) and an entry is taken.
    // `alle`: from the full list (the list dropped down twice in a row).
    static void Waehle(TAC_EditFenster& e, int zeile, const QString& text, bool alle = false)
    {
        QComboBox* c = e.Combo(zeile);
        e.DropDown(c);
        if (alle)
            e.DropDown(c);
        const int i = c->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        c->setCurrentIndex(i);
        emit c->activated(i);
    }

    static int Feature(const valves::Tifs& t, const char* name) { return int(t.Merkmale.indexOf(QString::fromUtf8(name))); }
};

// What "config" names becomes the component list; an empty value drops its
// component, and none at all gives the standard valve.
TEST_F(KatalogVentilTest, ComponentsAndCaptionsFromConfig)
{
    struct Fall {
        const char* config;
        QStringList namen;
        QStringList typen;
        QStringList reiter; // the component tabs, then the pipe's
    };
    const Fall faelle[] = {
        {"", {"valve"}, {"PQJE"}, {"T209", "T210"}},
        {"valve=PQJF-020\nactuator=QWA\nzubehoer=ZSP\n",
         {"valve", "actuator", "zubehoer"},
         {"PQJF", "QWA", "ZSP"},
         {"T209", "T210", "T244", "zubehoer"}},
        {"valve=\nactuator=QWL\n", {"actuator"}, {"QWL"}, {"T244", "T210"}},
        {"valve=\n", {"valve"}, {"PQJE"}, {"T209", "T210"}},
        // A type the catalog does not hold has no rows: no column shows it.
        {"valve=XYZ-1\n", {"valve"}, {"XYZ"}, {"T210"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.config);
        TAC_Ventil& v = GelesenAus(QString::fromUtf8(f.config));
        EXPECT_EQ(v.Komponenten, f.namen);
        QStringList typen;
        for (int i = 0; i < v.KomponentenAnzahl(); ++i)
            typen << (v.Eintrag(i) ? v.Eintrag(i)->Typ : QString());
        EXPECT_EQ(typen, f.typen);
        EXPECT_EQ(SichtbareReiter(), f.reiter);
        form->Satz().Gespeichert = true;
        delete form;
        form = nullptr;
    }
}

// A valve made with no source (the catalog switched on, the design changed)
// starts with the standard type in the valve column, whose grid shows the
// type and every feature.
TEST_F(KatalogVentilTest, SwitchedOnGivesStandardValveColumn)
{
    TAC_Ventil& v = KatalogPosition();
    ASSERT_EQ(v.Komponenten, QStringList{"valve"});
    EXPECT_EQ(v.Ventil12, nullptr);
    ASSERT_NE(v.Rohr, nullptr);
    EXPECT_EQ(SichtbareReiter(), (QStringList{"T209", "T210"}));
    TSpalteAC* s = Spalte(v, 0);
    ASSERT_NE(s, nullptr);
    const valves::Tifs& t = *v.Eintrag(0);
    ASSERT_NE(s->Tabelle(), nullptr);
    EXPECT_EQ(s->Tabelle()->rowCount(), t.MerkmalAnzahl() + 1);
    EXPECT_EQ(s->ZellText(0, 0), "Typ");
    EXPECT_EQ(s->ZellText(1, 0), "PQJE");
    EXPECT_EQ(s->ZellText(0, 1), t.Merkmale[0]);
    EXPECT_EQ(s->ZellText(1, 1), "");
}

// A character typed on a feature row opens the editor and picks from that
// feature's list.
TEST_F(KatalogVentilTest, TypedCharacterReachesEditor)
{
    TAC_Ventil& v = KatalogPosition();
    TSpalteAC* s = Spalte(v, 0);
    ASSERT_NE(s, nullptr);
    QTableWidget* g = s->Tabelle();
    form->RechteSeite->setCurrentWidget(s->Seite);
    const valves::Tifs& t = *v.Eintrag(0);
    const int dn = Feature(t, "Nennweite");
    g->setCurrentCell(dn + 1, 1);
    g->setFocus();
    // Enter opens it on the row's feature.
    QTest::keyClick(g, Qt::Key_Return);
    QPointer<TAC_EditFenster> enter = dynamic_cast<TAC_EditFenster*>(editors::TEditorBasis::Offen(EditorArt::Katalog));
    ASSERT_TRUE(enter);
    EXPECT_EQ(enter->Startfeld(), enter->Combo(dn + 1));
    enter->okBClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(enter);

    g->setFocus();
    QTest::keyClick(g, Qt::Key_D, Qt::NoModifier);
    auto* e = dynamic_cast<TAC_EditFenster*>(editors::TEditorBasis::Offen(EditorArt::Katalog));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Startfeld(), e->Combo(dn + 1));
    QCoreApplication::processEvents();
    EXPECT_EQ(t.Auswahl[std::size_t(dn)], 0);
    EXPECT_EQ(e->Combo(dn + 1)->currentText(), "DN 15");
    EXPECT_EQ(s->ZellText(1, dn + 1), "DN 15");
}

// A character typed into a feature's combo drops its list, the options the
// rules allow, with the typed one taken; Escape closes the list and leaves
// the editor open. The key a column passes on while the editor opens drops
// nothing (TypedCharacterReachesEditor).
TEST_F(KatalogVentilTest, ATypedCharacterDropsTheAllowedList)
{
    TAC_Ventil& v = KatalogPosition();
    TAC_EditFenster* e = Oeffne(*Spalte(v, 0));
    ASSERT_NE(e, nullptr);
    const valves::Tifs& t = *v.Eintrag(0);
    const int dn = Feature(t, "Nennweite");
    QComboBox* c = e->Combo(dn + 1);
    c->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([c] { return c->hasFocus(); }));
    QTest::keyClick(c, Qt::Key_D, Qt::NoModifier);
    EXPECT_TRUE(QTest::qWaitFor([c] { return c->view()->isVisible(); }));
    EXPECT_EQ(c->currentText(), "DN 15");
    EXPECT_GT(c->count(), 1);
    QTest::keyClick(c->view(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([c] { return !c->view()->isVisible(); }));
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(c->currentText(), "DN 15");
}

// Grey cast iron leaves PN 16 alone, which the rules select; Delete on the
// material clears it and the pressure rating offers every option again. The
// valve page shows the material while it is chosen.
TEST_F(KatalogVentilTest, DeleteResetsFeatureAndRulesRecompute)
{
    TAC_Ventil& v = KatalogPosition();
    TAC_EditFenster* e = Oeffne(*Spalte(v, 0));
    ASSERT_NE(e, nullptr);
    const valves::Tifs& t = *v.Eintrag(0);
    const int werkstoff = Feature(t, "Gehäusewerkstoff");
    const int pn = Feature(t, "Nenndruck");
    form->Satz().setgespeichert(true);
    Waehle(*e, werkstoff + 1, QString::fromUtf8("Grauguss EN-JL1040"));
    EXPECT_EQ(e->Combo(pn + 1)->currentText(), "PN 16");
    const positions::Gitter& v1 = form->Satz().Tab(positions::Tabelle::Ventil1);
    EXPECT_EQ(form->Satz().Dateidaten.bodymat_v, "1");
    EXPECT_FALSE(v1.Zelle(1, 4).isEmpty());
    EXPECT_FALSE(form->Satz().Gespeichert);

    QComboBox* c = e->Combo(werkstoff + 1);
    c->setFocus();
    QTest::keyClick(c, Qt::Key_Delete);
    EXPECT_EQ(t.Auswahl[std::size_t(werkstoff)], -1);
    EXPECT_EQ(e->Combo(werkstoff + 1)->currentIndex(), -1);
    EXPECT_EQ(form->Satz().Dateidaten.bodymat_v, "");
    EXPECT_EQ(v1.Zelle(1, 4), "");
    e->DropDown(e->Combo(pn + 1));
    EXPECT_EQ(e->Combo(pn + 1)->count(), 3);
    // The type row is cleared as a selection only.
    QComboBox* typ = e->Combo(0);
    typ->setFocus();
    QTest::keyClick(typ, Qt::Key_Backspace);
    EXPECT_EQ(typ->currentIndex(), -1);
    EXPECT_EQ(t.Typ, "PQJE");
}

// A choice that clashes with another feature's is dropped with mark 8 and
// its image; the full list shows excluded options marked.
TEST_F(KatalogVentilTest, ClashMarksAndFullList)
{
    TAC_Ventil& v = KatalogPosition();
    TAC_EditFenster* e = Oeffne(*Spalte(v, 0));
    ASSERT_NE(e, nullptr);
    const valves::Tifs& t = *v.Eintrag(0);
    const int dn = Feature(t, "Nennweite");
    const int dichtung = Feature(t, "Abdichtung");
    Waehle(*e, dichtung + 1, QStringLiteral("Faltenbalg"));
    // DN 32 and up exclude the bellows: the full list marks them.
    QComboBox* c = e->Combo(dn + 1);
    e->DropDown(c);
    const int gefiltert = c->count();
    e->DropDown(c);
    EXPECT_GT(c->count(), gefiltert);
    const int i32 = c->findText(QStringLiteral("DN 32"));
    ASSERT_GE(i32, 0);
    EXPECT_EQ(c->itemData(i32, Qt::UserRole + 1).toInt(), valves::kMarkeGewaehlt);

    // DN 50 chosen first, then the bellows: the size clashes and goes, its
    // row marked 8 with the green mark beside its caption.
    Waehle(*e, dichtung + 1, QStringLiteral("PTFE-Packung"));
    Waehle(*e, dn + 1, QStringLiteral("DN 50"));
    Waehle(*e, dichtung + 1, QStringLiteral("Faltenbalg"), true);
    EXPECT_EQ(t.Auswahl[std::size_t(dn)], -1);
    EXPECT_EQ(e->Combo(dn + 1)->currentIndex(), -1);
    EXPECT_EQ(TAC_EditFenster::Zustandscode(e->Combo(dn + 1)), valves::kMeldungKollision);
    auto* malflaeche = e->findChild<QWidget*>(QStringLiteral("PaintBox1"));
    ASSERT_NE(malflaeche, nullptr);
    const QImage gemalt = malflaeche->grab().toImage();
    EXPECT_EQ(gemalt.pixel(1 + 4, e->Combo(dn + 1)->y() + 1 + 8) & 0xFFFFFF, qRgb(48, 160, 0) & 0xFFFFFF);
    EXPECT_FALSE(editors::Zustandsbild(8).isNull());
    EXPECT_FALSE(editors::Zustandsbild(7).isNull());
    EXPECT_FALSE(editors::Zustandsbild(9).isNull());
    EXPECT_TRUE(editors::Zustandsbild(0).isNull());
}

// The delegate draws an excluded option in italics and one marked 8 in
// green.
TEST_F(KatalogVentilTest, DelegateItalicsAndGreen)
{
    TAC_Ventil& v = KatalogPosition();
    TAC_EditFenster* e = Oeffne(*Spalte(v, 0));
    ASSERT_NE(e, nullptr);
    QComboBox* c = e->Combo(1);
    QAbstractItemDelegate* d = c->itemDelegate();
    QStandardItemModel m;
    const auto bild = [&](int marke) {
        auto* item = new QStandardItem(QStringLiteral("WWWWW"));
        item->setData(marke, Qt::UserRole + 1);
        m.appendRow(item);
        QImage img(120, 24, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        QStyleOptionViewItem o;
        o.rect = img.rect();
        o.font = c->font();
        o.palette = c->palette();
        o.palette.setColor(QPalette::Base, Qt::white);
        o.palette.setColor(QPalette::Text, Qt::black);
        d->paint(&p, o, m.index(m.rowCount() - 1, 0));
        p.end();
        return img;
    };
    const auto hatFarbe = [](const QImage& img, QRgb farbe) {
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) == (farbe & 0xFFFFFF))
                    return true;
        return false;
    };
    const QImage erlaubt = bild(valves::kMarkeErlaubt);
    const QImage alle = bild(valves::kMarkeAlle);
    const QImage gewaehlt = bild(valves::kMarkeGewaehlt);
    EXPECT_TRUE(hatFarbe(erlaubt, qRgb(0, 0, 0)));
    EXPECT_NE(erlaubt, alle); // the slant
    EXPECT_TRUE(hatFarbe(alle, qRgb(0, 0, 0)));
    EXPECT_TRUE(hatFarbe(gewaehlt, qRgb(0x30, 0xE0, 0x00)));
    EXPECT_FALSE(hatFarbe(erlaubt, qRgb(0x30, 0xE0, 0x00)));
}

// The price label: after a choice the price and, signed once, what the
// open features add (weld ends on stainless steel cost less, so the open
// part of that choice is negative); on a click both plain. Without a
// readable price table the text says so instead of a number.
TEST_F(KatalogVentilTest, PriceLabelTexts)
{
    struct Fall {
        QStringList optionen;
        const char* klammern;
        const char* klick;
    };
    // PQJE's rows of data/containers/catalog.prix.csv: DN 15 820; the open
    // features add 60 + 390 + 45 + 280 - 35. DN 40 1040, stainless 720,
    // bellows 280; open only the connection, -35 with weld ends.
    const Fall faelle[] = {
        {{"DN 15"}, "Preis: (820)  (+740)", "Preis: 820  740"},
        {{"DN 15", "Edelstahl 1.4408", "Faltenbalg"}, "Preis: (1490)  (-35)", "Preis: 1490  -35"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.klammern);
        TAC_Ventil& v = GelesenAus(QStringLiteral("valve=PQJE\n"));
        TAC_EditFenster* e = Oeffne(*Spalte(v, 0));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->PreisLabel()->text(), "Preis");
        const valves::Tifs& t = *v.Eintrag(0);
        for (const QString& o : f.optionen)
            for (int m = 0; m < t.MerkmalAnzahl(); ++m)
                if (t.Texte[std::size_t(m)].contains(o))
                    Waehle(*e, m + 1, o);
        EXPECT_EQ(e->PreisLabel()->text(), QString::fromUtf8(f.klammern));
        QTest::mouseClick(e->PreisLabel(), Qt::LeftButton);
        EXPECT_EQ(e->PreisLabel()->text(), QString::fromUtf8(f.klick));
        e->okBClick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        form->Satz().Gespeichert = true;
        delete form;
        form = nullptr;
    }
    TAC_Ventil& v = KatalogPosition();
    TAC_EditFenster* e = nullptr;

    // The same catalog with no price table.
    QFile f(QStringLiteral(TARVIK_BIN_DIR "/db/ac/catalog"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray daten = f.readAll();
    valves::KatalogUebernehmen(platform::TabelleAusPaket(daten.constData(), daten.size()), QStringLiteral("catalog"));
    e = Oeffne(*Spalte(v, 0));
    ASSERT_NE(e, nullptr);
    e->PreisClick();
    EXPECT_EQ(e->PreisLabel()->text(), "Preis: T1246");
    e->okBClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A price table that has no row of the type.
    QTemporaryDir ordner;
    ASSERT_TRUE(QDir(ordner.path()).mkpath(QStringLiteral("db/ac")));
    for (const char* datei : {"catalog", "catalog.ars"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(TARVIK_BIN_DIR "/db/ac/") + QLatin1String(datei),
                                ordner.filePath(QStringLiteral("db/ac/")) + QLatin1String(datei)));
    platform::DatenTabelle preise;
    preise.SetzeFelder({{"PART_NO", platform::FeldTyp::String, 10},
                        {"doppelte", platform::FeldTyp::Integer, 0},
                        {"bedingung", platform::FeldTyp::String, 80},
                        {"PRICE_5", platform::FeldTyp::Float, 0}});
    preise.AppendRecord({"QQQ", 1, "1_1", 1.0});
    platform::DatenDateiSpeichern(preise, ordner.filePath(QStringLiteral("db/ac/catalog.prix")));
    valves::KatalogSchliessen();
    valves::SetzeKatalogProgrammordner(ordner.path());
    ASSERT_TRUE(valves::OpenCatalog());
    e = Oeffne(*Spalte(v, 0));
    ASSERT_NE(e, nullptr);
    e->PreisClick();
    EXPECT_EQ(e->PreisLabel()->text(), "Preis: T1245");
}

// The editor closes when the user goes elsewhere and with its button, but
// stays while help is shown over it.
TEST_F(KatalogVentilTest, DeactivationClosesHelpKeepsOpen)
{
    TAC_Ventil& v = KatalogPosition();
    TSpalteAC* s = Spalte(v, 0);
    QPointer<TAC_EditFenster> e = Oeffne(*s);
    ASSERT_TRUE(e);
    EXPECT_TRUE(s->EditorOffen);
    EXPECT_EQ(e->windowTitle(), "T209");

    int gezeigt = 0;
    int kontext = -1;
    platform::setHelpHandler([&](int, int k) {
        ++gezeigt;
        kontext = k;
        form->activateWindow();
        (void)QTest::qWaitForWindowActive(form);
    });
    ASSERT_TRUE(e->findChild<QPushButton*>(QStringLiteral("helpB"))->isEnabled());
    e->helpBClick();
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(kontext, 3320); // the catalog's topic: the component page has none
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->isVisible());

    e->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    QCoreApplication::processEvents();
    EXPECT_FALSE(e && e->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(e);
    EXPECT_FALSE(s->EditorOffen);

    e = Oeffne(*s);
    ASSERT_TRUE(e);
    QTest::mouseClick(e->findChild<QPushButton*>(QStringLiteral("okB")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(e);
}

// Reopening the editor on the same column before the old one is deleted:
// the old one's end leaves the new one hooked to the column.
TEST_F(KatalogVentilTest, ReopenedEditorOutlivesTheOldOnesEnd)
{
    TAC_Ventil& v = KatalogPosition();
    TSpalteAC* s = Spalte(v, 0);
    QPointer<TAC_EditFenster> alt = Oeffne(*s);
    ASSERT_TRUE(alt);
    QPointer<TAC_EditFenster> neu = Oeffne(*s);
    ASSERT_TRUE(neu);
    ASSERT_NE(alt, neu);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alt);
    ASSERT_TRUE(neu);
    EXPECT_TRUE(s->EditorOffen);
    EXPECT_EQ(neu->Spalte(), s);
    neu->okBClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Focus colours come from the settings and go when the combo is left.
TEST_F(KatalogVentilTest, FocusColours)
{
    TAC_Ventil& v = KatalogPosition();
    TAC_EditFenster* e = Oeffne(*Spalte(v, 0));
    ASSERT_NE(e, nullptr);
    QComboBox* a = e->Combo(1);
    QComboBox* b = e->Combo(2);
    a->setFocus();
    b->setFocus();
    EXPECT_EQ(b->palette().color(QPalette::Base), fields::Fokushintergrund());
    EXPECT_EQ(a->palette().color(QPalette::Base), QColor(Qt::white));
}

// A save writes each component's article code, with asterisks where nothing
// is chosen; a file and a project row read back the same codes.
TEST_F(KatalogVentilTest, ArticleCodesRoundTrip)
{
    TAC_Ventil& v = GelesenAus(QStringLiteral("valve=PQJE-020\nactuator=QWA\n"));
    const QString datei = tmp.filePath(QStringLiteral("kat.pos"));
    ASSERT_TRUE(form->SpeichereDatei(datei, false));
    platform::IniFile ini;
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ini.SetText(platform::fromCp1252(f.readAll()));
    const QString ventil = ini.ReadString(QStringLiteral("config"), QStringLiteral("valve"), QString());
    const QString antrieb = ini.ReadString(QStringLiteral("config"), QStringLiteral("actuator"), QString());
    EXPECT_EQ(ventil, v.Eintrag(0)->ArtikelCode());
    EXPECT_TRUE(ventil.startsWith(QStringLiteral("PQJE-020"))) << ventil.toStdString();
    EXPECT_TRUE(ventil.contains(u'*'));
    EXPECT_EQ(antrieb, v.Eintrag(1)->ArtikelCode());

    // The file into a new window.
    form->Satz().Gespeichert = true;
    delete form;
    form = nullptr;
    NeuePosition();
    {
        platform::ScriptedAnswerer still({}, platform::ModalResult::OK);
        positions::PositionDateiLaden(form->Satz(), datei);
    }
    auto* gelesen = dynamic_cast<TAC_Ventil*>(form->Satz().Ventil.get());
    ASSERT_NE(gelesen, nullptr);
    EXPECT_EQ(gelesen->Komponenten, (QStringList{"valve", "actuator"}));
    EXPECT_EQ(gelesen->Eintrag(0)->ArtikelCode(), ventil);
    EXPECT_EQ(gelesen->Eintrag(1)->ArtikelCode(), antrieb);

    // The file as a project row, read into a record and written back.
    positions::TTabTabelle t;
    t.Zeilen().append(QStringLiteral("A"));
    t.GeheZuZeile(0);
    for (const QString& abschnitt : ini.ReadSections())
        for (const QString& key : ini.ReadSection(abschnitt))
            if (const QString w = ini.ReadString(abschnitt, key, QString()); !w.isEmpty())
                t.SchreibeWert(abschnitt + u'\\' + key, w);
    valves::TVentilPosition zeile;
    ASSERT_TRUE(positions::ZeileInPosition(t, zeile));
    auto* ausZeile = dynamic_cast<TAC_Ventil*>(zeile.Ventil.get());
    ASSERT_NE(ausZeile, nullptr);
    EXPECT_EQ(ausZeile->Komponenten, (QStringList{"valve", "actuator"}));
    EXPECT_EQ(ausZeile->Eintrag(0)->ArtikelCode(), ventil);
    positions::PositionInZeile(t, zeile, QStringLiteral("1.1.2026"));
    EXPECT_EQ(t.LeseWert(QStringLiteral("config\\valve")), ventil);
    EXPECT_EQ(t.LeseWert(QStringLiteral("config\\actuator")), antrieb);
}

// Frei -> KORDAN -> Frei: each switch builds the valve object the catalog
// asks for; the process data stay.
TEST_F(KatalogVentilTest, CatalogSwitchRebuildsValveKeepsProcessData)
{
    NeuePosition({.zustand = 0, .datenbank = "Frei", .bauart = "STD"});
    Setze(positions::Tabelle::Prozess, 1, 1, QStringLiteral("12.5"));
    Setze(positions::Tabelle::Rohr, 1, 2, QStringLiteral("50"));
    form->FillActuatorKindCombo();
    ASSERT_GT(form->Satz().AntriebsbauformCodes.size(), 0);
    form->Satz().AntriebsartIndex = 0;
    form->Satz().KopfZeigen();
    struct Schritt {
        const char* katalog;
        bool katalogventil;
    };
    for (const Schritt& s : {Schritt{"KORDAN", true}, Schritt{"Frei", false}, Schritt{"KORDAN", true}}) {
        SCOPED_TRACE(s.katalog);
        form->Satz().SetzeDatenbank(QLatin1String(s.katalog));
        ASSERT_NE(form->Satz().Ventil, nullptr);
        EXPECT_EQ(dynamic_cast<TAC_Ventil*>(form->Satz().Ventil.get()) != nullptr, s.katalogventil);
        EXPECT_EQ(dynamic_cast<valves::TKompatibel*>(form->Satz().Ventil.get()) != nullptr, !s.katalogventil);
        EXPECT_EQ(form->RechteSeite->isVisibleTo(form), s.katalogventil);
        EXPECT_EQ(form->Satz().Tab(positions::Tabelle::Prozess).Zelle(1, 1), "12.5");
        EXPECT_EQ(form->Satz().Tab(positions::Tabelle::Rohr).Zelle(1, 2), "50");
        // The actuator kind is the position's, whatever the catalog.
        EXPECT_EQ(form->Satz().AntriebsartIndex, 0);
        EXPECT_EQ(form->antriebbauformcbox->currentIndex(), 0);
        EXPECT_FALSE(form->Satz().Gespeichert);
    }

    // An editor open over a column lets go of its entry when the switch
    // takes the valve away.
    auto* v = dynamic_cast<TAC_Ventil*>(form->Satz().Ventil.get());
    ASSERT_NE(v, nullptr);
    QPointer<TAC_EditFenster> e = Oeffne(*Spalte(*v, 0));
    ASSERT_TRUE(e);
    form->Satz().SetzeDatenbank(QStringLiteral("Frei"));
    EXPECT_TRUE(!e || !e->isVisible());
    EXPECT_TRUE(!e || e->Spalte() == nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(e);
}

// The pipe column shows insulation and pipe type by their texts, whether
// the file keeps them as the grid-based valve writes them (list indexes) or
// as codes; nothing stored shows nothing.
TEST_F(KatalogVentilTest, PipeColumnShowsInsulationAndPipeTypeTexts)
{
    struct Fall {
        const char* pipe;
        int iso, typ; // list index shown, -1: blank
    };
    const Fall faelle[] = {
        {"isolation_v=1\ntype_v=0\n", 1, 0},
        {"isolation_v=0\ntype_v=2\n", 0, 2},
        {"isolation_v=waerme\ntype_v=edelstahl\n", 1, 1},
        {"", -1, -1},
    };
    // The codes stand in for the language's texts.
    for (int liste : {fields::kListeISO, fields::kListeRTYP})
        fields::Codelisten.Texte[std::size_t(liste)] = fields::Codelisten.Kennungen[std::size_t(liste)];
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.pipe);
        TAC_Ventil& v = GelesenAus(QStringLiteral("valve=PQJE\n[pipe]\n") + QLatin1String(f.pipe));
        ASSERT_NE(v.Iso, nullptr);
        ASSERT_NE(v.RohrTyp, nullptr);
        for (fields::TPFeldCombo* feld : {v.Iso, v.RohrTyp})
            ASSERT_TRUE(feld->Anzeigeliste && feld->Anzeigeliste->size() >= 3) << "code lists not loaded";
        const auto text = [](fields::TPFeldCombo* feld, int i) {
            return i < 0 ? QString() : feld->Anzeigeliste->at(i);
        };
        EXPECT_EQ(v.Iso->AnzeigeText(0), text(v.Iso, f.iso));
        EXPECT_EQ(v.RohrTyp->AnzeigeText(0), text(v.RohrTyp, f.typ));
        form->Satz().Gespeichert = true;
        delete form;
        form = nullptr;
    }
}

} // namespace
