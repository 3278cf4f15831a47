// F2 then F3 in the real main window offscreen, with the real calculation
// library and the built actuator tables: a new water globe valve of the
// free catalog is sized, then its actuator is sized and chosen. The
// actuator results are black, the valve results keep their state, the
// chosen type, diaphragm, bench range and supply hold the valve; saved and
// opened again the position shows F3's results, and its printed sheet
// carries the actuator block.
#include "hauptfenster_fixture.h"

#include "editors/dienste.h"
#include "editors/widgets.h"
#include "fields/comboBok_widgets.h"
#include "fields/codelisten.h"
#include "fields/numtext.h"
#include "platform/druckflaeche.h"
#include "positions/posdatei.h"
#include "printing/druck.h"
#include "sheets/posdatei.h"
#include "valves/quelbolibrary.h"
#include "valves/rechenzellen.h"
#include "valves/ventil.h"

#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>

#include <functional>
#include <utility>
#include <vector>

namespace {

using positions::Tabelle;
using sheets::TForm1;

class AntriebE2E : public HauptfensterFixture {
protected:
    void SetUp() override
    {
        HauptfensterFixture::SetUp();
        if (HasFatalFailure())
            return;
        RechenbibliothekLaden();
    }

    static QString Z(const TForm1& f, Tabelle t, int zeile) { return positions::Zelle(f.Satz().Tab(t), 1, zeile); }
    static double W(const TForm1& f, Tabelle t, int zeile) { return fields::ParseFloatText(Z(f, t, zeile)); }
    static bool schwarz(const editors::TGitter* g) { return g->palette().color(QPalette::Text) == Qt::black; }

    // Water from p1 to p2 bar(a) at 20 degC, q m3/h, in case 1.
    static void Wasser(TForm1& f, double q, double p1, double p2)
    {
        const int i = f.MediumCBox->findText(QStringLiteral("Wasser"));
        ASSERT_GE(i, 0);
        f.MediumCBox->setCurrentIndex(i);
        emit f.MediumCBox->activated(i);
        const double fall[] = {q, p1, p2, 20};
        fields::FallWerte* werte[] = {&f.Satz().q, &f.Satz().p1, &f.Satz().p2, &f.Satz().t1};
        for (int r = 1; r <= 4; ++r) {
            editors::SetzeZelle(f.prodagrid, 1, r, fields::FloatToDisplayText(fall[r - 1]));
            (*werte[r - 1])[1] = fall[r - 1];
        }
        f.Satz().Change();
    }
};

TEST_F(AntriebE2E, F2ThenF3SizesAndChoosesTheActuator)
{
    struct Fall {
        const char* name;
        double q, p1, p2;
        const char* entlastung; // "" as F2 leaves it
        const char* sicherheit; // the spring's action
        const char* dn;
        const char* typ;
        double flaeche, anfang, ende, zuluft;
    };
    const Fall faelle[] = {
        {"DN 25, spring extends", 7, 10, 5, "", "ausfahrend", "25", "QWA", 120, 0.4, 1.2, 1.4},
        {"DN 100, balanced plug", 120, 10, 8, "PTFE", "ausfahrend", "100", "QWA", 350, 0.4, 1.2, 1.4},
        {"DN 25, spring retracts", 7, 10, 5, "", "einfahrend", "25", "QWA", 120, 0.2, 1, 1.3041},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        TForm1* f = NeuePosition();
        ASSERT_TRUE(f);
        ASSERT_TRUE(dynamic_cast<valves::TKompatibel*>(f->Satz().Ventil.get()));
        ASSERT_EQ(f->Satz().Ventilbauart, QStringLiteral("STD"));
        ASSERT_TRUE(main_->aktion(QStringLiteral("Antriebberechnen1"))->isEnabled());
        Wasser(*f, fall.q, fall.p1, fall.p2);

        main_->aktion(QStringLiteral("ventilberechnen1"))->trigger();
        ASSERT_TRUE(f->Satz().VentilErgebnisseAktuell()) << antworten_->requests().size();
        EXPECT_EQ(Z(*f, Tabelle::Ventil1, 2), QLatin1String(fall.dn));
        const QString kv = Z(*f, Tabelle::Ergebnis1, 0);

        // What the valve sheet and the actuator sheet would leave.
        positions::Dateiwerte& w = f->Satz().Dateidaten;
        if (*fall.entlastung) {
            w.balanced_v = QLatin1String(fall.entlastung);
            QString text;
            fields::TextOfCode(QLatin1String(fields::Codeliste::DRENTL), w.balanced_v, text);
            editors::SetzeZelle(f->venda2grid, 1, 3, text);
        }
        w.failsafe_v = QLatin1String(fall.sicherheit);
        QString text;
        fields::TextOfCode(QLatin1String(fields::Codeliste::SICHST), w.failsafe_v, text);
        editors::SetzeZelle(f->antdagrid, 1, 4, text);

        // A window of the size a new one gets on a desktop.
        f->parentWidget()->resize(730, 636);
        const int vorher = antworten_->count();
        QTest::keyClick(main_.get(), Qt::Key_F3);
        QStringList meldungen;
        for (int i = vorher; i < antworten_->count(); ++i)
            meldungen << antworten_->requests()[std::size_t(i)].text;
        EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(QStringLiteral(" / ")).toStdString();

        // The actuator results are current and black; the valve's are as
        // F2 left them.
        ASSERT_TRUE(f->Satz().AntriebErgebnisseAktuell());
        EXPECT_TRUE(schwarz(f->ergebnis4grid));
        EXPECT_TRUE(schwarz(f->ergebnis5grid));
        EXPECT_TRUE(f->Satz().VentilErgebnisseAktuell());
        EXPECT_TRUE(schwarz(f->ergebnis1grid));
        EXPECT_EQ(Z(*f, Tabelle::Ergebnis1, 0), kv);
        EXPECT_FALSE(f->Satz().Gespeichert);
        EXPECT_EQ(f->TabbedNotebook2->currentIndex(), 3);
        EXPECT_EQ(f->TabbedNotebook3->currentIndex(), 3);
        // Every force, pressure and factor reads whole beside its caption.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (const editors::TGitter* g : {f->ergebnis4grid, f->ergebnis5grid})
            for (int r = 0; r < g->rowCount(); ++r) {
                const QString wert = editors::Zelle(g, 1, r);
                EXPECT_GE(g->columnWidth(1), g->fontMetrics().horizontalAdvance(wert))
                    << g->objectName().toStdString() << " row " << r << " " << wert.toStdString();
            }

        // The chosen actuator.
        EXPECT_EQ(w.antriebTyp_v, QLatin1String(fall.typ));
        EXPECT_DOUBLE_EQ(w.membranflaeche, fall.flaeche);
        EXPECT_DOUBLE_EQ(w.benchras, fall.anfang);
        EXPECT_DOUBLE_EQ(w.benchrae, fall.ende);
        EXPECT_NEAR(w.supply, fall.zuluft, 1e-4);
        EXPECT_EQ(Z(*f, Tabelle::Antrieb, 6), fields::FloatToDisplayText(fall.anfang) + QStringLiteral(" ... ") +
                                                  fields::FloatToDisplayText(fall.ende));
        const bool entlastet = *fall.entlastung != 0;
        const bool ausfahrend = QLatin1String(fall.sicherheit) == u"ausfahrend";
        // The force of the valve's own plug is below what the stem carries;
        // the other plug's caption is bracketed.
        const double kraft = W(*f, Tabelle::Ergebnis4, entlastet ? 1 : 0);
        EXPECT_GT(kraft, 0);
        EXPECT_LT(kraft, W(*f, Tabelle::Ergebnis4, 2));
        const positions::Gitter& e4 = f->Satz().Tab(Tabelle::Ergebnis4);
        EXPECT_TRUE(e4.Zelle(0, entlastet ? 0 : 1).startsWith(u'(')) << e4.Zelle(0, 1).toStdString();
        EXPECT_FALSE(e4.Zelle(0, entlastet ? 1 : 0).startsWith(u'('));
        EXPECT_TRUE(e4.Zelle(0, 2).endsWith(QStringLiteral(" [kN]"))) << e4.Zelle(0, 2).toStdString();
        const positions::Gitter& a = f->Satz().Tab(Tabelle::Antrieb);
        EXPECT_TRUE(a.Zelle(0, 5).endsWith(QStringLiteral(" [cm²]"))) << a.Zelle(0, 5).toStdString();
        EXPECT_TRUE(a.Zelle(0, 6).endsWith(QStringLiteral(" [bar]"))) << a.Zelle(0, 6).toStdString();
        // A spring that extends the stem starts at or above the spring
        // pressure the valve needs; either spring holds the valve.
        if (ausfahrend) {
            EXPECT_GE(fall.anfang, W(*f, Tabelle::Ergebnis4, 4));
            EXPECT_EQ(Z(*f, Tabelle::Ergebnis5, 4), QStringLiteral(" -"));
        } else {
            EXPECT_GT(W(*f, Tabelle::Ergebnis5, 4), 1.0);
        }
        EXPECT_GT(W(*f, Tabelle::Ergebnis5, 2), 1.0);

        // Saved, opened again: F3's results, current.
        QStringList ergebnisse;
        for (Tabelle t : {Tabelle::Ergebnis4, Tabelle::Ergebnis5})
            for (int r = 0; r < 5; ++r)
                ergebnisse << Z(*f, t, r);
        const QString datei = dir_.filePath(QStringLiteral("antrieb.pos"));
        QFile::remove(datei);
        const auto vorherSpeichern = editors::SetzeSpeicherDialog(
            [&datei](const editors::SpeicherAnfrage&) { return editors::SpeicherAntwort{datei, 1}; });
        const bool gespeichert = f->NSpeichern();
        editors::SetzeSpeicherDialog(vorherSpeichern);
        ASSERT_TRUE(gespeichert);
        ASSERT_TRUE(QFile::exists(datei));
        f->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(main_->LoadPositionFile(datei, false));
        TForm1* g = main_->AktivesFenster();
        ASSERT_TRUE(g);
        ASSERT_EQ(g->Satz().Dateiname, datei);
        QStringList gelesen;
        for (Tabelle t : {Tabelle::Ergebnis4, Tabelle::Ergebnis5})
            for (int r = 0; r < 5; ++r)
                gelesen << Z(*g, t, r);
        EXPECT_EQ(gelesen, ergebnisse);
        EXPECT_TRUE(g->Satz().AntriebErgebnisseAktuell());
        EXPECT_EQ(g->Satz().Dateidaten.antriebTyp_v, QLatin1String(fall.typ));

        // Its printed sheet carries the actuator block with the force.
        platform::TAufnahmeFlaeche blatt;
        printing::DruckeBerechnungsblatt(g->Satz(), printing::Druckauswahl(), blatt, true);
        EXPECT_TRUE(blatt.FindeText(Z(*g, Tabelle::Ergebnis4, entlastet ? 1 : 0)));
        EXPECT_TRUE(blatt.FindeText(Z(*g, Tabelle::Ergebnis5, 2)));
        g->Satz().setgespeichert(true);
        g->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// F3 on a position opened from its file gives the forces F3 gave after F2:
// the actuator command takes the valve's default series itself (DN 25, Kvs
// 6.3: VQA), so the balanced variant of the unbalanced plug is figured with
// the series' balancing friction, not with that of no series.
TEST_F(AntriebE2E, F3OnAReopenedPositionGivesTheForcesOfF3AfterF2)
{
    TForm1* f = NeuePosition();
    ASSERT_TRUE(f);
    Wasser(*f, 7, 10, 5);
    QTest::keyClick(main_.get(), Qt::Key_F2);
    ASSERT_TRUE(f->Satz().VentilErgebnisseAktuell());
    QTest::keyClick(main_.get(), Qt::Key_F3);
    ASSERT_TRUE(f->Satz().AntriebErgebnisseAktuell());
    ASSERT_EQ(f->Satz().Dateidaten.balanced_v, QStringLiteral("ohne"));
    QStringList kraefte;
    for (int r = 0; r < 3; ++r)
        kraefte << Z(*f, Tabelle::Ergebnis4, r);

    const QString datei = dir_.filePath(QStringLiteral("wieder.pos"));
    const auto vorherSpeichern = editors::SetzeSpeicherDialog(
        [&datei](const editors::SpeicherAnfrage&) { return editors::SpeicherAntwort{datei, 1}; });
    const bool gespeichert = f->NSpeichern();
    editors::SetzeSpeicherDialog(vorherSpeichern);
    ASSERT_TRUE(gespeichert);
    f->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(main_->LoadPositionFile(datei, false));
    TForm1* g = main_->AktivesFenster();
    ASSERT_TRUE(g);
    QTest::keyClick(main_.get(), Qt::Key_F3);
    ASSERT_TRUE(g->Satz().AntriebErgebnisseAktuell());
    QStringList wieder;
    for (int r = 0; r < 3; ++r)
        wieder << Z(*g, Tabelle::Ergebnis4, r);
    EXPECT_EQ(wieder, kraefte);
    g->Satz().setgespeichert(true);
}

// F3 and its button follow the active position: on for the standard globe
// valve, off for a butterfly valve, whose actuator is not sized here, as
// the windows take turns.
TEST_F(AntriebE2E, ActuatorCommandFollowsTheActiveWindow)
{
    QAction* f3 = main_->aktion(QStringLiteral("Antriebberechnen1"));
    QAction* knopf = main_->aktion(QStringLiteral("antriebberechnungss"));
    TForm1* durchgang = NeuePosition();
    ASSERT_TRUE(durchgang);
    EXPECT_TRUE(f3->isEnabled());
    EXPECT_TRUE(knopf->isEnabled());
    ASSERT_TRUE(main_->LoadPositionFile(
        QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/klappe_wasser.pos"), false));
    TForm1* klappe = main_->AktivesFenster();
    ASSERT_TRUE(klappe && klappe != durchgang);
    EXPECT_FALSE(f3->isEnabled());
    EXPECT_FALSE(knopf->isEnabled());
    for (TForm1* f : {durchgang, klappe, durchgang}) {
        main_->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(f->parentWidget()));
        ASSERT_EQ(main_->AktivesFenster(), f);
        EXPECT_EQ(f3->isEnabled(), f == durchgang);
        EXPECT_EQ(knopf->isEnabled(), f == durchgang);
    }
    for (TForm1* f : main_->Positionsfenster())
        f->Satz().setgespeichert(true);
}

// A new position in US units, from the template (kept in SI) or empty:
// the actuator pages caption their rows in US units from the start, so what
// F3 writes there reads in the units it is in, and the position opened again
// shows the same captions.
TEST_F(AntriebE2E, ANewUSPositionCaptionsItsActuatorPagesInUSUnits)
{
    main_->aktion(QStringLiteral("USEinheiten1"))->trigger();
    struct Fall {
        const char* name;
        std::function<TForm1*()> neu;
    };
    const Fall faelle[] = {
        {"from the template", [this] { return NeuePosition(); }},
        {"empty", [this] { return main_->NewEmptyPosition() ? main_->AktivesFenster() : nullptr; }},
    };
    // Row by row, the unit each caption ends with.
    const std::vector<std::pair<Tabelle, std::vector<const char*>>> einheiten = {
        {Tabelle::Antrieb, {"[psi(a)]", "[psi(a)]", "[°F]", "", "", "[in²]", "[psi]", "[psi]"}},
        {Tabelle::Ergebnis4, {"[lbf]", "[lbf]", "[lbf]", "[psi]", "[psi]"}},
        {Tabelle::Ergebnis5, {"[psi]", "[lbf]", "", "[%]", ""}},
    };
    auto captions = [&einheiten](const TForm1& f) {
        QStringList c;
        for (const auto& [t, zeilen] : einheiten)
            for (std::size_t r = 0; r < zeilen.size(); ++r)
                c << positions::Zelle(f.Satz().Tab(t), 0, int(r));
        return c;
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        TForm1* f = fall.neu();
        ASSERT_TRUE(f);
        ASSERT_EQ(f->Satz().Einheitensystem, QStringLiteral("US"));
        // Water at 68 degF, 40 gpm from 145 to 72 psi(a).
        const int i = f->MediumCBox->findText(QStringLiteral("Wasser"));
        ASSERT_GE(i, 0);
        f->MediumCBox->setCurrentIndex(i);
        emit f->MediumCBox->activated(i);
        const double werte[] = {40, 145, 72, 68};
        fields::FallWerte* felder[] = {&f->Satz().q, &f->Satz().p1, &f->Satz().p2, &f->Satz().t1};
        for (int r = 1; r <= 4; ++r) {
            editors::SetzeZelle(f->prodagrid, 1, r, fields::FloatToDisplayText(werte[r - 1]));
            (*felder[r - 1])[1] = werte[r - 1];
        }
        f->Satz().Change();
        main_->aktion(QStringLiteral("ventilberechnen1"))->trigger();
        ASSERT_TRUE(f->Satz().VentilErgebnisseAktuell());
        QTest::keyClick(main_.get(), Qt::Key_F3);
        ASSERT_TRUE(f->Satz().AntriebErgebnisseAktuell());
        EXPECT_FALSE(Z(*f, Tabelle::Antrieb, 0).isEmpty());
        EXPECT_FALSE(Z(*f, Tabelle::Ergebnis4, 2).isEmpty());

        const QStringList neu = captions(*f);
        int k = 0;
        for (const auto& [t, zeilen] : einheiten)
            for (const char* e : zeilen) {
                QString c = neu[k++];
                if (c.startsWith(u'(') && c.endsWith(u')')) // the plug the valve does not have
                    c = c.mid(1).chopped(1);
                EXPECT_FALSE(c.trimmed().isEmpty()) << int(t) << " row " << k;
                if (*e)
                    EXPECT_TRUE(c.endsWith(QString::fromUtf8(e))) << c.toStdString();
                else
                    EXPECT_FALSE(c.endsWith(u']')) << c.toStdString();
            }

        // Saved and opened again: the same captions.
        const QString datei = dir_.filePath(QStringLiteral("us.pos"));
        QFile::remove(datei);
        ASSERT_TRUE(positions::PositionDateiSpeichern(f->Satz(), datei).isEmpty());
        f->Satz().setgespeichert(true);
        ASSERT_TRUE(main_->LoadPositionFile(datei, false));
        TForm1* g = main_->AktivesFenster();
        ASSERT_TRUE(g && g != f);
        EXPECT_EQ(captions(*g), neu);
        g->Satz().setgespeichert(true);
    }
}

} // namespace
