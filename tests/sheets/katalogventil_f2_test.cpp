// A valve of the maker's catalog configured as a user configures it (the
// editor over its valve column), sized by F2 through the real library and
// printed in German: its valve page shows what the article code names and
// the Kvs the sizing took, its travel is the grid-based valve's of the same
// Kvs and characteristic, the printed sheet carries its valve rows, and a
// save and a reopen, and a project holding the file, keep all of it.
#include "support/druck_fixture.h"
#include "support/werkzeug.h"
#include "support/katalog_konfigurieren.h"
#include "support/kennungen_als_texte.h"
#include "support/pdftext.h"
#include "support/projekttabelle_erzeugen.h"
#include "support/qstring_ausgabe.h"

#include "editors/editierfenster.h"
#include "editors/katalogeditor.h"
#include "fields/datenmodul.h"
#include "fields/feldprop.h"
#include "fields/numtext.h"
#include "positions/posdatei.h"
#include "positions/projektzeile.h"
#include "positions/projektansicht.h"
#include "positions/projekttabelle.h"
#include "positions/spezexport.h"
#include "platform/inifile.h"
#include "sheets/projektform.h"
#include "sheets/vgitter.h"
#include "valves/katalog.h"
#include "valves/katalogventil.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QToolButton>
#include <QStandardPaths>
#include <QTest>
#include <QLineEdit>

namespace katalogventil_f2_test {

using positions::Tabelle;

class KatalogventilF2 : public GroessenDruckFixture {
protected:
    void SetUp() override
    {
        GroessenDruckFixture::SetUp();
        fields::FeldPropLaden();
        // The curves and the pipe dimensions.
        eigenesModul_ = fields::DatenModul == nullptr;
        if (eigenesModul_)
            fields::DatenModulErzeugen(QStringLiteral(TARVIK_BIN_DIR));
        ASSERT_TRUE(fields::DatenModul && fields::DatenModul->KLData.RecordCount() > 0) << "curves not built";
        valves::KatalogSchliessen();
        valves::SetzeKatalogProgrammordner(QStringLiteral(TARVIK_BIN_DIR));
        printing::SetzeDruckDatum([] { return QStringLiteral("1.2.2026"); });
        // The sheet without the actuator, which is not sized here.
        printing::Druckauswahl().antriebsdaten = false;
    }
    void TearDown() override
    {
        for (sheets::TForm1* f : weitere_) {
            f->Satz().Gespeichert = true;
            delete f;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GroessenDruckFixture::TearDown();
        valves::KatalogSchliessen();
        valves::SetzeKatalogProgrammordner(QString());
        if (eigenesModul_)
            fields::DatenModulFreigeben();
    }

    // Water through a globe valve of the free catalog, two operating cases
    // typed; the valve page stays empty.
    void Wasserposition(sheets::TForm1& f)
    {
        f.Satz().Mediumname = QStringLiteral("Wasser");
        f.Satz().MediumNr = 0;
        f.Satz().SetzeZustand(0);
        f.Satz().q_ui = 0;
        f.Satz().SetzeRechenstandard(QStringLiteral("DIN IEC"));
        f.FillValveKindCombo();
        const int i = f.ventilbauformcbox->findText(QStringLiteral("durchgang"));
        ASSERT_GE(i, 0);
        f.ventilbauformcbox->setCurrentIndex(i);
        f.ventilbauformcboxChange();
        sheets::TForm1* alt = form;
        form = &f; // Tippe types into `form`
        const double faelle[][3] = {{12, 10, 5}, {4, 10, 7}};
        for (int c = 1; c <= 2; ++c) {
            Tippe(f.prodagrid, c, 1, faelle[c - 1][0]);
            Tippe(f.prodagrid, c, 2, faelle[c - 1][1]);
            Tippe(f.prodagrid, c, 3, faelle[c - 1][2]);
            Tippe(f.prodagrid, c, 4, 20);
        }
        form = alt;
    }

    // The valve column's editor: each option chosen as the user chooses it,
    // from the list the rules drop down.
    void Konfiguriere(const QStringList& optionen)
    {
        auto* v = dynamic_cast<valves::TAC_Ventil*>(form->Satz().Ventil.get());
        ASSERT_NE(v, nullptr);
        testsupport::KatalogventilKonfigurieren(*v, optionen);
    }

    std::vector<platform::MessageRequest> F2(sheets::TForm1& f)
    {
        platform::ScriptedAnswerer f2{{}, platform::ModalResult::OK};
        f.ventilberechnen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return f2.requests();
    }

    // The calculation sheet as a PDF, read back.
    QString Pdf(const positions::Position& pos, const QString& name)
    {
        printing::DruckerWahl wahl;
        wahl.Pdf = true;
        const QString datei = tmp.filePath(name);
        platform::ScriptedAnswerer keineBoxen;
        printing::DruckePosition(pos, printing::Druckauswahl(), wahl, QStringLiteral("Tarvik"), datei);
        EXPECT_EQ(keineBoxen.count(), 0);
        return testsupport::PdfText(datei);
    }

    sheets::TForm1& NeuesFenster()
    {
        weitere_.push_back(new sheets::TForm1);
        sheets::TForm1& f = *weitere_.back();
        f.resize(1000, 640);
        f.show();
        return f;
    }

    static QString Zeilen(const positions::Gitter& g)
    {
        QStringList l;
        for (int r = 0; r < g.Zeilen(); ++r)
            l << g.Zelle(0, r) + u'=' + g.Zelle(1, r);
        return l.join(u'\n');
    }

    QTemporaryDir tmp;
    std::vector<sheets::TForm1*> weitere_;
    bool eigenesModul_ = false;
};

TEST_F(KatalogventilF2, SizesAsTheGridValveOfItsKvsPrintsAndKeepsItsValveData)
{
    // Only the print checks read the PDF back: without pdftotext the sheet
    // is still printed, but what it holds is not looked at.
    const bool pdfLesbar = !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
    Wasserposition(*form);
    form->Satz().SetzeDatenbank(QStringLiteral("KORDAN"));
    ASSERT_NE(dynamic_cast<valves::TAC_Ventil*>(form->Satz().Ventil.get()), nullptr);
    form->Satz().setgespeichert(true);
    Konfiguriere({QStringLiteral("DN 40"), QStringLiteral("PN 40"), QString::fromUtf8("Edelstahl 1.4408"),
                  QStringLiteral("linear")});
    EXPECT_FALSE(form->Satz().Gespeichert) << "another article is a change to save";

    // The valve page shows what the article code names.
    QString typ, stahl, linear;
    fields::TextOfCode(QStringLiteral("VTYP"), QStringLiteral("PQJE"), typ);
    fields::TextOfCode(QLatin1String(fields::Codeliste::WERKS), QStringLiteral("4"), stahl);
    fields::TextOfCode(QLatin1String(fields::Codeliste::KL), QStringLiteral("lin"), linear);
    ASSERT_FALSE(stahl.isEmpty());
    const positions::Gitter& v1 = form->Satz().Tab(Tabelle::Ventil1);
    EXPECT_FALSE(v1.Zelle(0, 6).isEmpty()) << "the Kvs row has its caption";
    EXPECT_EQ(v1.Zelle(1, 1), typ);
    EXPECT_EQ(v1.Zelle(1, 2), QStringLiteral("40"));
    EXPECT_EQ(v1.Zelle(1, 3), QStringLiteral("40"));
    EXPECT_EQ(v1.Zelle(1, 4), stahl);
    EXPECT_EQ(v1.Zelle(1, 7), linear);

    for (const auto& m : F2(*form))
        EXPECT_FALSE(m.text.startsWith(u'-')) << "travel not determined: " << m.text.toStdString();
    ASSERT_TRUE(form->Satz().VentilErgebnisseAktuell());
    const valves::Rechenzellen& z = form->Satz().Zellen();
    const QString kvs = v1.Zelle(1, 6);
    ASSERT_FALSE(kvs.isEmpty()) << "the sizing's Kvs where the user sees it";
    EXPECT_EQ(form->Satz().Dateidaten.kvs_v, z.KvsText);
    for (int c = 1; c <= 2; ++c) {
        SCOPED_TRACE(c);
        EXPECT_GT(z.HubRel[c], 0);
        EXPECT_NE(editors::Zelle(form->ergebnis2grid, c, 0), QStringLiteral("->0"));
    }

    // The grid-based valve of the same Kvs and characteristic travels as far.
    sheets::TForm1& frei = NeuesFenster();
    fields::SetzeAktivePosition(&frei.Satz());
    frei.Satz().SetzeDatenbank(QStringLiteral("Frei"));
    Wasserposition(frei);
    positions::Dateiwerte& w = frei.Satz().Dateidaten;
    positions::Gitter& g = frei.Satz().Tab(Tabelle::Ventil1);
    w.type_v = QStringLiteral("PQJE");
    w.dn_v = w.pn_v = QStringLiteral("40");
    w.bodymat_v = QStringLiteral("4");
    w.charact_v = QStringLiteral("lin");
    w.kvs_v = z.KvsText;
    for (int r : {1, 2, 3, 4, 6, 7})
        g.SetzeZelle(1, r, v1.Zelle(1, r));
    for (const auto& m : F2(frei))
        EXPECT_FALSE(m.text.startsWith(u'-')) << m.text.toStdString();
    ASSERT_TRUE(frei.Satz().VentilErgebnisseAktuell());
    EXPECT_EQ(g.Zelle(1, 6), kvs);
    for (int c = 1; c <= 2; ++c) {
        SCOPED_TRACE(c);
        EXPECT_DOUBLE_EQ(frei.Satz().Zellen().KvErf[c], z.KvErf[c]);
        EXPECT_DOUBLE_EQ(frei.Satz().Zellen().HubRel[c], z.HubRel[c]);
    }
    fields::SetzeAktivePosition(&form->Satz());

    // The printed sheet holds the valve rows.
    const QString gedruckt = Pdf(form->Satz(), QStringLiteral("katalog.pdf"));
    if (pdfLesbar) {
        ASSERT_FALSE(gedruckt.isEmpty());
        for (const QString& t : {kvs, stahl, linear, v1.Zelle(0, 6).simplified()})
            EXPECT_TRUE(gedruckt.contains(t)) << t.toStdString();
    }

    // Saved and opened again: the same valve, results and sheet.
    const QString datei = tmp.filePath(QStringLiteral("katalog.pos"));
    ASSERT_TRUE(form->SpeichereDatei(datei, false));
    sheets::TForm1& wieder = NeuesFenster();
    fields::SetzeAktivePosition(&wieder.Satz());
    {
        platform::ScriptedAnswerer still({}, platform::ModalResult::OK);
        positions::PositionDateiLaden(wieder.Satz(), datei);
        EXPECT_EQ(still.count(), 0);
    }
    ASSERT_NE(dynamic_cast<valves::TAC_Ventil*>(wieder.Satz().Ventil.get()), nullptr);
    EXPECT_EQ(Zeilen(wieder.Satz().Tab(Tabelle::Ventil1)), Zeilen(v1));
    EXPECT_EQ(Zeilen(wieder.Satz().Tab(Tabelle::Ventil2)), Zeilen(form->Satz().Tab(Tabelle::Ventil2)));
    EXPECT_EQ(wieder.Satz().Dateidaten.kvs_v, z.KvsText);
    EXPECT_EQ(editors::Zelle(wieder.ergebnis2grid, 1, 0), editors::Zelle(form->ergebnis2grid, 1, 0));
    const QString wiederGedruckt = Pdf(wieder.Satz(), QStringLiteral("wieder.pdf"));
    if (pdfLesbar) {
        EXPECT_EQ(QString(wiederGedruckt).remove(QStringLiteral("katalog.pos")),
                  QString(gedruckt).remove(QStringLiteral("katalog.pos")));
    }
    // Sized again it travels as before (within the valve factors, which the
    // file keeps as shown, to two decimals).
    F2(wieder);
    for (int c = 1; c <= 2; ++c)
        EXPECT_NEAR(wieder.Satz().Zellen().HubRel[c] / z.HubRel[c], 1.0, 1e-3) << c;
    wieder.Satz().Gespeichert = true;

    // A project holding the file: its view shows the body material.
    sheets::TProjektForm p;
    p.resize(1000, 640);
    p.show();
    fields::SetzeAktivePosition(&p.Satz());
    ASSERT_TRUE(testsupport::ZeileAusPositionsdatei(*p.Tabelle, datei, QStringLiteral("katalog")));
    p.Tabelle->GeheZuZeile(1);
    p.GotoNummer(2);
    EXPECT_EQ(Zeilen(p.Satz().Tab(Tabelle::Ventil1)), Zeilen(v1));
    QTest::mouseClick(p.View, Qt::LeftButton);
    ASSERT_TRUE(p.Gitter->isVisible());
    int werkstoff = -1;
    for (int c = 0; c < p.Ansicht->Spaltenzahl(); ++c)
        if (p.Ansicht->Spalte(c).schluessel.startsWith(QLatin1String("valve_1\\bodymat")))
            werkstoff = c;
    ASSERT_GE(werkstoff, 0);
    EXPECT_EQ(p.Gitter->Text(0, werkstoff), stahl);
    p.Satz().Gespeichert = true;
    p.ProjektGespeichert = true;
    fields::SetzeAktivePosition(&form->Satz());
    if (!pdfLesbar)
        TARVIK_WERKZEUG_FEHLT("pdftotext is not installed: the printed sheets were not read");
}

// The article's stem seal is the valve's packing wherever the user meets
// it after F2: the valve page's packing row, the saved file, the
// specification file and the printed sheet. A bellows names no packing, and
// the series' default does not stand in for it.
TEST_F(KatalogventilF2, TheArticlesStemSealIsThePackingSizedSavedAndPrinted)
{
    struct Fall {
        const char* dichtung; // the option chosen
        const char* dn;
        const char* packung;  // code of list STOPFB, empty: none
    };
    const Fall faelle[] = {
        {"Reingraphit", "DN 40", "Graphit"},
        {"PTFE-Packung", "DN 40", "PTFE"},
        {"Faltenbalg", "DN 25", ""},
    };
    const bool pdfLesbar = !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
    // The actuator block's heading.
    const QString antriebsdaten = fields::Text(fields::Texte().Druck, 68).trimmed();
    ASSERT_FALSE(antriebsdaten.isEmpty());
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.dichtung);
        sheets::TForm1& fenster = NeuesFenster();
        fields::SetzeAktivePosition(&fenster.Satz());
        fenster.Satz().SetzeDatenbank(QStringLiteral("Frei"));
        Wasserposition(fenster);
        fenster.Satz().SetzeDatenbank(QStringLiteral("KORDAN"));
        auto* v = dynamic_cast<valves::TAC_Ventil*>(fenster.Satz().Ventil.get());
        ASSERT_NE(v, nullptr);
        testsupport::KatalogventilKonfigurieren(*v, {QLatin1String(f.dn), QStringLiteral("PN 40"),
                                                     QString::fromUtf8("Edelstahl 1.4408"), QStringLiteral("linear"),
                                                     QString::fromUtf8(f.dichtung)});
        F2(fenster);
        ASSERT_TRUE(fenster.Satz().VentilErgebnisseAktuell());
        const QString packung = QLatin1String(f.packung);
        QString text;
        if (!packung.isEmpty())
            fields::TextOfCode(QLatin1String(fields::Codeliste::STOPFB), packung, text);
        const positions::Gitter& v2 = fenster.Satz().Tab(Tabelle::Ventil2);
        EXPECT_EQ(fenster.Satz().Dateidaten.packing_v, packung);
        if (packung.isEmpty()) {
            EXPECT_EQ(v2.Zelle(1, 1), QString());
        } else {
            EXPECT_TRUE(v2.Zelle(1, 1).startsWith(text + QStringLiteral(" ("))) << v2.Zelle(1, 1).toStdString();
        }

        const QString datei = tmp.filePath(QStringLiteral("dichtung.pos"));
        ASSERT_TRUE(fenster.SpeichereDatei(datei, false));
        const platform::IniFile gespeichert(datei, platform::IniFile::Mode::Buffered);
        EXPECT_EQ(gespeichert.ReadString(QStringLiteral("valve_2"), QStringLiteral("packing_v"), QStringLiteral("?")),
                  packung);
        const QString spez = tmp.filePath(QStringLiteral("dichtung.spz"));
        positions::SpezDateiSchreiben(fenster.Satz(), spez);
        QFile spezDatei(spez);
        ASSERT_TRUE(spezDatei.open(QIODevice::ReadOnly));
        const QList<QByteArray> zeilen = spezDatei.readAll().split('\n');
        ASSERT_GT(zeilen.size(), 13);
        EXPECT_EQ(zeilen[13].trimmed(), QByteArray("\"") + f.packung + '"');

        // Printed with the actuator data asked for: the catalog valve has no
        // actuator here, so no actuator block either.
        printing::Druckauswahl().antriebsdaten = true;
        const QString gedruckt = Pdf(fenster.Satz(), QStringLiteral("dichtung.pdf"));
        printing::Druckauswahl().antriebsdaten = false;
        if (pdfLesbar) {
            for (const char* andere : {"PTFE", "Graphit"}) {
                if (packung != QLatin1String(andere)) {
                    EXPECT_FALSE(gedruckt.contains(QLatin1String(andere))) << andere;
                }
            }
            if (!packung.isEmpty()) {
                EXPECT_TRUE(gedruckt.contains(text)) << text.toStdString();
            }
            EXPECT_FALSE(gedruckt.contains(antriebsdaten)) << gedruckt.toStdString();
        }
        fenster.Satz().Gespeichert = true;
    }
    fields::SetzeAktivePosition(&form->Satz());
    form->Satz().Gespeichert = true;
    if (!pdfLesbar)
        TARVIK_WERKZEUG_FEHLT("pdftotext is not installed: the printed sheets were not read");
}

// The pipe of a catalog valve as of a valve of free entry: the selection
// fills the pipe grid (sizes, wall, diameters), the pipe column shows it,
// and a save, a project row and the project's "every row as a file" keep
// it, each key of the section "pipe" written once.
TEST_F(KatalogventilF2, PipeDataAsForFreeEntryWrittenOnce)
{
    Wasserposition(*form);
    form->Satz().SetzeDatenbank(QStringLiteral("KORDAN"));
    auto* v = dynamic_cast<valves::TAC_Ventil*>(form->Satz().Ventil.get());
    ASSERT_NE(v, nullptr);
    Konfiguriere({QStringLiteral("DN 50"), QStringLiteral("PN 40"), QString::fromUtf8("Edelstahl 1.4408"),
                  QStringLiteral("linear")});
    F2(*form);
    ASSERT_TRUE(form->Satz().VentilErgebnisseAktuell());
    const positions::Gitter& rohr = form->Satz().Tab(Tabelle::Rohr);
    // DN in and out, the wall's sound speed and density, di and s.
    for (int r = 2; r <= 7; ++r)
        EXPECT_FALSE(rohr.Zelle(1, r).trimmed().isEmpty()) << Zeilen(rohr).toStdString();
    v = dynamic_cast<valves::TAC_Ventil*>(form->Satz().Ventil.get());
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->di, nullptr);
    EXPECT_EQ(fields::ParseFloatText(v->di->AnzeigeText(0)), fields::ParseFloatText(rohr.Zelle(1, 6)))
        << "the pipe column shows the grid";

    const auto rohrAbschnitt = [](const QString& datei) {
        QFile f(datei);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList zeilen;
        bool drin = false;
        for (const QByteArray& z : f.readAll().split('\n')) {
            const QString zeile = QString::fromLatin1(z).trimmed();
            if (zeile.startsWith(u'['))
                drin = zeile == u"[pipe]";
            else if (drin && !zeile.isEmpty())
                zeilen << zeile;
        }
        return zeilen;
    };
    const auto schluessel = [](const QStringList& zeilen) {
        QStringList k;
        for (const QString& z : zeilen)
            k << z.section(u'=', 0, 0);
        return k;
    };
    const QString datei = tmp.filePath(QStringLiteral("katalog.pos"));
    ASSERT_TRUE(form->SpeichereDatei(datei, false));
    const QStringList gespeichert = rohrAbschnitt(datei);
    EXPECT_EQ(schluessel(gespeichert).removeDuplicates(), 0) << gespeichert.join(u' ').toStdString();
    EXPECT_TRUE(gespeichert.contains(QStringLiteral("di=") + rohr.Zelle(1, 6).trimmed()))
        << gespeichert.join(u' ').toStdString();

    // A project holding the file, every row saved as a file of its own.
    sheets::TProjektForm p;
    p.resize(1000, 640);
    p.show();
    fields::SetzeAktivePosition(&p.Satz());
    // The sized record written into a row, as the window writes its row.
    p.Tabelle->Zeilen().append(QStringLiteral("katalog"));
    p.Tabelle->GeheZuZeile(p.Tabelle->Count() - 1);
    positions::PositionInZeile(*p.Tabelle, form->Satz(), QStringLiteral("1.2.2026"));
    p.Tabelle->GeheZuZeile(1);
    p.GotoNummer(2);
    const auto werte = [](const positions::Gitter& g) {
        QStringList l;
        for (int r = 0; r < g.Zeilen(); ++r)
            l << g.Zelle(1, r);
        return l.join(u'|').toStdString();
    };
    EXPECT_EQ(werte(p.Satz().Tab(Tabelle::Rohr)), werte(rohr));
    const QString ordner = tmp.filePath(QStringLiteral("alle"));
    EXPECT_EQ(p.SaveProjektAlt(ordner), QString());
    const QStringList dateien = QDir(ordner).entryList({QStringLiteral("*.pos")}, QDir::Files);
    ASSERT_EQ(dateien.size(), 1);
    EXPECT_EQ(rohrAbschnitt(QDir(ordner).filePath(dateien[0])), gespeichert);
    p.Satz().Gespeichert = true;
    p.ProjektGespeichert = true;
    fields::SetzeAktivePosition(&form->Satz());
    form->Satz().Gespeichert = true;
}

// A value typed into the pipe column of a catalog valve reaches the pipe
// grid the sizing reads, and with it the file, the window that opens it
// and a project row; what the pipe sheet put into the grid after the column
// last showed it stays.
TEST_F(KatalogventilF2, PipeColumnEditReachesTheGridAndTheFiles)
{
    editors::RegistriereSpaltenEditor();
    struct Zurueck {
        ~Zurueck()
        {
            delete editors::TEditierFenster::Offen();
            valves::SetzeSpaltenEditor({});
        }
    } zurueck;
    // The column's lists (insulation, pipe type) need texts to show.
    testsupport::KennungenAlsTexte listen;
    Wasserposition(*form);
    form->Satz().SetzeDatenbank(QStringLiteral("KORDAN"));
    Konfiguriere({QStringLiteral("DN 50"), QStringLiteral("PN 40"), QString::fromUtf8("Edelstahl 1.4408"),
                  QStringLiteral("linear")});
    F2(*form);
    auto* v = dynamic_cast<valves::TAC_Ventil*>(form->Satz().Ventil.get());
    ASSERT_TRUE(v && v->Rohr && v->ws && v->di);
    positions::Gitter& rohr = form->Satz().Tab(Tabelle::Rohr);
    ASSERT_NE(fields::ParseFloatText(rohr.Zelle(1, 7)), 4.0);
    // The pipe sheet writes di into the grid; the column still shows the old one.
    ASSERT_NE(fields::ParseFloatText(rohr.Zelle(1, 6)), 60.0);
    rohr.SetzeZelle(1, 6, QStringLiteral("60"));

    v->Rohr->EditorOeffnen();
    editors::TEditierFenster* e = editors::TEditierFenster::Offen();
    ASSERT_NE(e, nullptr);
    e->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e));
    QWidget* wand = v->ws->Steuerelement.widget();
    ASSERT_NE(wand, nullptr);
    wand->setFocus();
    static_cast<QLineEdit*>(wand)->selectAll();
    QTest::keyClicks(wand, QStringLiteral("4"));
    form->Satz().setgespeichert(true);
    e->okBClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(fields::ParseFloatText(v->ws->Text), 4.0) << "the column took the value";
    EXPECT_EQ(fields::ParseFloatText(rohr.Zelle(1, 7)), 4.0) << Zeilen(rohr).toStdString();
    EXPECT_EQ(fields::ParseFloatText(rohr.Zelle(1, 6)), 60.0) << "the sheet's di stays";
    EXPECT_FALSE(form->Satz().Gespeichert);

    const QString datei = tmp.filePath(QStringLiteral("wand.pos"));
    ASSERT_TRUE(form->SpeichereDatei(datei, false));
    sheets::TForm1& wieder = NeuesFenster();
    fields::SetzeAktivePosition(&wieder.Satz());
    {
        platform::ScriptedAnswerer still({}, platform::ModalResult::OK);
        positions::PositionDateiLaden(wieder.Satz(), datei);
    }
    auto* w = dynamic_cast<valves::TAC_Ventil*>(wieder.Satz().Ventil.get());
    ASSERT_TRUE(w && w->ws);
    for (int r = 0; r < rohr.Zeilen(); ++r)
        EXPECT_EQ(wieder.Satz().Tab(Tabelle::Rohr).Zelle(1, r).toStdString(), rohr.Zelle(1, r).toStdString()) << r;
    EXPECT_EQ(fields::ParseFloatText(w->ws->AnzeigeText(0)), 4.0);
    wieder.Satz().Gespeichert = true;

    sheets::TProjektForm p;
    p.resize(1000, 640);
    p.show();
    fields::SetzeAktivePosition(&p.Satz());
    ASSERT_TRUE(testsupport::ZeileAusPositionsdatei(*p.Tabelle, datei, QStringLiteral("wand")));
    p.Tabelle->GeheZuZeile(1);
    p.GotoNummer(2);
    EXPECT_EQ(fields::ParseFloatText(p.Satz().Tab(Tabelle::Rohr).Zelle(1, 7)), 4.0);
    EXPECT_EQ(fields::ParseFloatText(p.Satz().Tab(Tabelle::Rohr).Zelle(1, 6)), 60.0);
    p.Satz().Gespeichert = true;
    p.ProjektGespeichert = true;
    fields::SetzeAktivePosition(&form->Satz());
    form->Satz().Gespeichert = true;
}

} // namespace katalogventil_f2_test
