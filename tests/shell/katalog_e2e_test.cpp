// The maker's catalog from the main window: its menu command and button
// switch the active position, the catalog loader reports in the status
// line, and the language switch translates the catalog valve's rows.
#include "hauptfenster_fixture.h"
#include "support/katalog_konfigurieren.h"

#include "editors/katalogeditor.h"
#include "editors/widgets.h"
#include "platform/cp1252.h"
#include "platform/inifile.h"
#include "valves/katalog.h"
#include "valves/katalogventil.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>

namespace {

TEST_F(HauptfensterFixture, CatalogCommandsSwitchTheValveAndTheLoaderReportsInTheStatusLine)
{
    sheets::TForm1* f = NeuePosition();
    ASSERT_NE(f, nullptr);
    auto* kordan = main_->findChild<QAction*>(QStringLiteral("KORDAN1"));
    auto* knopf = main_->findChild<QAction*>(QStringLiteral("kordanACbutton"));
    ASSERT_NE(kordan, nullptr);
    ASSERT_NE(knopf, nullptr);
    EXPECT_TRUE(kordan->isEnabled());
    EXPECT_TRUE(knopf->isEnabled());

    kordan->trigger();
    EXPECT_EQ(f->Satz().Katalog, "KORDAN");
    EXPECT_NE(dynamic_cast<valves::TAC_Ventil*>(f->Satz().Ventil.get()), nullptr);
    auto* status = main_->findChild<QLabel*>(QStringLiteral("StatusLabel"));
    ASSERT_NE(status, nullptr);
    QTRY_COMPARE(status->text(), QStringLiteral("Katalogtabellen geladen"));

    // The button goes back and forth.
    knopf->trigger();
    EXPECT_EQ(f->Satz().Katalog, "Frei");
    EXPECT_NE(dynamic_cast<valves::TKompatibel*>(f->Satz().Ventil.get()), nullptr);
    knopf->trigger();
    EXPECT_NE(dynamic_cast<valves::TAC_Ventil*>(f->Satz().Ventil.get()), nullptr);
    EXPECT_EQ(antworten_->count(), 0) << antworten_->requests()[0].text.toStdString();
    valves::KatalogSchliessen();
}

// The catalog valve's rows that show a code (those its article code names,
// and those the selection proposes as for a valve of free entry) read in
// the language chosen in the settings, as the grid-based valve's do; the
// codes stay, and a file saved after the switch holds them.
TEST_F(HauptfensterFixture, LanguageSwitchTranslatesTheCatalogValvesCodedRowsAndKeepsTheirCodes)
{
    sheets::TForm1* f = NeuePosition();
    ASSERT_NE(f, nullptr);
    main_->aktion(QStringLiteral("KORDAN1"))->trigger();
    auto* v = dynamic_cast<valves::TAC_Ventil*>(f->Satz().Ventil.get());
    ASSERT_NE(v, nullptr);

    // The valve configured in its column's editor, as the user does.
    testsupport::KatalogventilKonfigurieren(*v, {QString::fromUtf8("Edelstahl 1.4408"), QStringLiteral("gleichprozentig")});
    const QString artikel = v->Eintrag(0)->ArtikelCode();
    // The flow direction as the selection proposes it.
    positions::Dateiwerte& w = f->Satz().Dateidaten;
    w.fdirection_v = QStringLiteral("FTC");
    f->Satz().Tab(positions::Tabelle::Ventil1).SetzeZelle(1, 8, QString::fromUtf8("in Schließrichtung"));

    struct Zeile {
        int zeile;
        const char* schluessel; // in section valve_1, its code beside it with "_v"
        QString positions::Dateiwerte::*gespeichert;
        const char* code;
        const char* de;
        const char* en;
    };
    using D = positions::Dateiwerte;
    const Zeile zeilen[] = {
        {4, "bodymat", &D::bodymat_v, "4", "WN 1.4408 / GX5CrNiMo19-11-2", "1.4408 / GX5CrNiMo19-11-2"},
        {7, "charact", &D::charact_v, "glp", "gleichprozentig", "equal percentage"},
        {8, "fdirection", &D::fdirection_v, "FTC", "in Schließrichtung", "flow to close"},
    };
    const auto pruefe = [&](bool englisch) {
        for (const Zeile& z : zeilen) {
            SCOPED_TRACE(z.schluessel);
            const QString text = QString::fromUtf8(englisch ? z.en : z.de);
            EXPECT_EQ(editors::Zelle(f->venda1grid, 1, z.zeile), text);
            EXPECT_EQ(f->Satz().Tab(positions::Tabelle::Ventil1).Zelle(1, z.zeile), text);
            EXPECT_EQ(w.*z.gespeichert, QLatin1String(z.code));
        }
    };
    {
        SCOPED_TRACE("de");
        pruefe(false);
    }

    // Settings > language: English.
    const int englisch = int(main_->SprachCodes().indexOf(QStringLiteral("e1")));
    ASSERT_GE(englisch, 0);
    main_->aktion(QStringLiteral("spr%1").arg(englisch + 1))->trigger();
    ASSERT_EQ(main_->GetSprache(), "e1");
    {
        SCOPED_TRACE("e1");
        pruefe(true);
    }

    // Saved now, the file holds the codes beside the English texts.
    const QString datei = dir_.filePath(QStringLiteral("katalog_e1.pos"));
    ASSERT_TRUE(f->SpeichereDatei(datei, false));
    QFile gelesen(datei);
    ASSERT_TRUE(gelesen.open(QIODevice::ReadOnly));
    platform::IniFile ini;
    ini.SetText(platform::fromCp1252(gelesen.readAll()));
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.schluessel);
        const QString key = QLatin1String(z.schluessel);
        EXPECT_EQ(ini.ReadString(QStringLiteral("valve_1"), key + QStringLiteral("_v"), QString()),
                  QLatin1String(z.code));
        EXPECT_EQ(ini.ReadString(QStringLiteral("valve_1"), key, QString()), QString::fromUtf8(z.en));
    }
    EXPECT_EQ(ini.ReadString(QStringLiteral("config"), QStringLiteral("valve"), QString()), artikel);

    // And back.
    ASSERT_TRUE(main_->SetzeSprache(QStringLiteral("de")));
    {
        SCOPED_TRACE("de again");
        pruefe(false);
    }
    EXPECT_EQ(antworten_->count(), 0) << antworten_->requests()[0].text.toStdString();
    valves::KatalogSchliessen();
}

} // namespace
