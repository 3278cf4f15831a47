// The templates the build writes with no window, against what the program
// makes: a new position of the main window, with the template's medium
// chosen as a user chooses it, saves the same bytes, and no locale of the
// building machine changes them.
#include "hauptfenster_fixture.h"

#include "positions/posdatei.h"
#include "fields/numtext.h"
#include "platform/cp1252.h"
#include "platform/inifile.h"
#include "editors/dienste.h"
#include "shell/startablauf.h"
#include "fields/comboBok_widgets.h"
#include "editors/widgets.h"
#include "support/testdateien.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QProcess>
#include <QTest>
#include <QTemporaryDir>

#include <string>

namespace {

const QString kVorlagen = QStringLiteral(TARVIK_BIN_DIR "/vor/");

// Each template and how a user makes it: the medium picked from the medium
// list (none: the new position's water), then the state where the medium
// does not bring it.
struct Vorlagenfall {
    const char* datei;
    const char* medium;
    int zustand;
};
const Vorlagenfall kFaelle[] = {
    {"standard.vor", nullptr, 0}, {"Wasser.vor", nullptr, 0}, {"Dampf.vor", "Wasserdampf", 1},
    {"Erdgas.vor", "Methan", 2},  {"Luft.vor", "Luft", 2},
};

// The first line where two files differ, for the failure message.
std::string ersteAbweichung(const QByteArray& erwartet, const QByteArray& ist)
{
    const auto a = erwartet.split('\n'), b = ist.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
        if (a.value(i) != b.value(i))
            return "line " + std::to_string(i + 1) + ": template [" + a.value(i).trimmed().toStdString()
                   + "] got [" + b.value(i).trimmed().toStdString() + "]";
    return {};
}

using Vorlage = HauptfensterFixture;

TEST_F(Vorlage, ANewPositionOfTheMainWindowSavesTheBuiltTemplate)
{
    // The templates are German, SI and written with a decimal point.
    main_->SetDezimalzeichen(u'.');
    main_->show();
    QApplication::setActiveWindow(main_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
    for (const Vorlagenfall& fall : kFaelle) {
        SCOPED_TRACE(fall.datei);
        ASSERT_TRUE(main_->NewEmptyPosition());
        sheets::TForm1* f = main_->AktivesFenster();
        ASSERT_TRUE(f);
        if (fall.medium) {
            f->TabbedNotebook1->setCurrentIndex(0);
            f->MediumCBox->setFocus();
            const int i = f->MediumCBox->findText(QString::fromUtf8(fall.medium));
            ASSERT_GE(i, 0);
            f->MediumCBox->setCurrentIndex(i);
            emit f->MediumCBox->activated(i);
            // Leaving the combo for the state.
            f->zustandcbox->setFocus();
            QCoreApplication::processEvents();
            if (f->zustandcbox->currentIndex() != fall.zustand) {
                f->zustandcbox->setCurrentIndex(fall.zustand);
                emit f->zustandcbox->activated(fall.zustand);
            }
            EXPECT_EQ(f->Satz().Zustand, fall.zustand);
        }
        const QString ziel = dir_.filePath(QString::fromLatin1(fall.datei));
        ASSERT_EQ(positions::PositionDateiSpeichern(f->Satz(), ziel), QString());
        const QByteArray vorlage = testsupport::Dateiinhalt(kVorlagen + fall.datei), neu = testsupport::Dateiinhalt(ziel);
        EXPECT_TRUE(neu == vorlage) << ersteAbweichung(vorlage, neu);
        f->Satz().Gespeichert = true;
        main_->mdiArea()->closeActiveSubWindow();
        QCoreApplication::processEvents();
    }
}

// The Kvs safety factor and the outlet-velocity limit of a template's
// valve design, the standard globe valve: 1.1, and 5 m/s for a liquid,
// 0.3 Mach for steam and gas.
struct Grenzen {
    const char* datei;
    const char* faktor;
    const char* geschwindigkeit;
};
const Grenzen kGrenzen[] = {
    {"standard.vor", "1.1", "5"}, {"Wasser.vor", "1.1", "5"}, {"Dampf.vor", "1.1", "0.3"},
    {"Erdgas.vor", "1.1", "0.3"}, {"Luft.vor", "1.1", "0.3"},
};

void grenzenPruefen(const QString& datei, const Grenzen& g)
{
    platform::IniFile ini;
    ini.SetText(platform::fromCp1252(testsupport::Dateiinhalt(datei)));
    EXPECT_EQ(ini.ReadString(QStringLiteral("preferences"), QStringLiteral("safety_f"), QString()),
              QLatin1String(g.faktor));
    EXPECT_EQ(ini.ReadString(QStringLiteral("limits"), QStringLiteral("maxw"), QString()),
              QLatin1String(g.geschwindigkeit));
}

// Every built template, a new position of Ctrl+N, and the standard
// template that Ctrl+N makes from an empty position when the folder has
// none carry the limits of their design.
TEST_F(Vorlage, TemplatesAndNewPositionsCarryTheLimitsOfTheirDesign)
{
    for (const Grenzen& g : kGrenzen) {
        SCOPED_TRACE(g.datei);
        grenzenPruefen(kVorlagen + g.datei, g);
    }

    main_->SetDezimalzeichen(u'.');
    const QString vor = shell::Ordner().Vorlagenverzeichnis;
    ASSERT_TRUE(QDir().mkpath(vor));
    const QString standard = QDir(vor).filePath(QStringLiteral("standard.vor"));
    QFile::remove(standard);
    ASSERT_TRUE(QFile::copy(kVorlagen + "standard.vor", standard));
    QAction* neu = main_->findChild<QAction*>(QStringLiteral("FileNewItem"));
    ASSERT_TRUE(neu);
    neu->trigger();
    sheets::TForm1* f = main_->AktivesFenster();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Satz().Sicherheitsfaktor, 1.1);
    EXPECT_EQ(f->Satz().MaxAustrittsgeschwindigkeit, 5);
    EXPECT_TRUE(main_->indikator(QStringLiteral("kvsfanz"))->text().contains(QStringLiteral("1.1")))
        << main_->indikator(QStringLiteral("kvsfanz"))->text().toStdString();
    EXPECT_EQ(antworten_->count(), 0);

    // No standard template: Ctrl+N says so and saves the empty position it
    // makes as the template (the user keeps the name and picks the
    // templates filter).
    QFile::remove(standard);
    const auto vorher = editors::SetzeSpeicherDialog(
        [&standard](const editors::SpeicherAnfrage&) { return editors::SpeicherAntwort{standard, 3}; });
    neu->trigger();
    editors::SetzeSpeicherDialog(vorher);
    ASSERT_EQ(antworten_->count(), 1);
    ASSERT_TRUE(QFile::exists(standard));
    grenzenPruefen(standard, kGrenzen[0]);
    ASSERT_TRUE(main_->AktivesFenster());
    EXPECT_EQ(main_->AktivesFenster()->Satz().Sicherheitsfaktor, 1.1);
}

TEST(VorlagenWerkzeug, TheBuildingMachinesLocaleDoesNotReachTheTemplates)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    for (const char* locale : {"de_DE.UTF-8", "C"}) {
        SCOPED_TRACE(locale);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"})
            env.insert(QLatin1String(name), QLatin1String(locale));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), tmp.filePath(QStringLiteral("config")));
        const QString ziel = tmp.filePath(QLatin1String(locale));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(BUILDVORLAGE_PATH), {QStringLiteral(TARVIK_BIN_DIR), ziel});
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        QStringList erwartet;
        for (const Vorlagenfall& fall : kFaelle)
            erwartet << QString::fromLatin1(fall.datei);
        erwartet.sort();
        EXPECT_EQ(QDir(ziel).entryList(QDir::Files, QDir::Name), erwartet);
        for (const Vorlagenfall& fall : kFaelle) {
            SCOPED_TRACE(fall.datei);
            const QByteArray vorlage = testsupport::Dateiinhalt(kVorlagen + fall.datei), neu = testsupport::Dateiinhalt(QDir(ziel).filePath(fall.datei));
            EXPECT_TRUE(neu == vorlage) << ersteAbweichung(vorlage, neu);
        }
    }
}

} // namespace
