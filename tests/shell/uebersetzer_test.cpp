// The translation editor from the real main window: opened once by its
// command, and its test load relabels the program in the edited texts.
#include "hauptfenster_fixture.h"

#include "shell/uebersetzer.h"
#include "sprache/sprache.h"
#include "sprache/sprache_tabellen.h"
#include "support/testdateien.h"

#include <QAction>

#include <optional>

namespace {

using Uebersetzer = HauptfensterFixture;

TEST_F(Uebersetzer, BefehlOeffnetEinenUebersetzerUndTestLaedtSeineTexte)
{
    QAction* befehl = main_->aktion(QStringLiteral("Translator1"));
    ASSERT_TRUE(befehl);
    EXPECT_FALSE(befehl->isVisible()); // only with the setting Sprachen/Translator
    befehl->setVisible(true);
    EXPECT_TRUE(befehl->isEnabled());
    befehl->trigger();
    befehl->trigger(); // the same editor comes to the front
    const auto alle = main_->findChildren<shell::TTranslator*>();
    ASSERT_EQ(alle.size(), 1);
    shell::TTranslator* t = alle[0];
    ASSERT_EQ(t->Sprachdateien().size(), 2); // the medium-name files only on request
    const int de = t->Bearbeitungssprache();
    ASSERT_GE(de, 0);
    EXPECT_EQ(t->Sprachlisten()[de][1], main_->Sprache().text(1));

    t->Setze(de, 5, QStringLiteral("Probe"));
    t->Setze(de, 1130, QString());
    t->TestClick();
    EXPECT_EQ(antworten_->count(), 0);
    EXPECT_EQ(main_->Sprache().text(5), QStringLiteral("Probe"));
    EXPECT_EQ(main_->Sprache().text(1130), QStringLiteral("<TEXT1130>"));
    EXPECT_FALSE(main_->Sprache().Uebersetzertest);

    // The next real switch reads the file again.
    ASSERT_TRUE(main_->SetzeSprache(QStringLiteral("de")));
    EXPECT_NE(main_->Sprache().text(5), QStringLiteral("Probe"));
    antworten_->push(platform::ModalResult::No); // close without saving
    t->close();
}

// Saving writes the changed file into the user's own language folder and
// leaves the installation's as it was; the program then reads the user's
// copy, and the editor shows it.
TEST_F(Uebersetzer, SpeichernSchreibtDieEigeneKopieDieDasProgrammLiest)
{
    QAction* befehl = main_->aktion(QStringLiteral("Translator1"));
    befehl->setVisible(true);
    befehl->trigger();
    auto* t = main_->findChild<shell::TTranslator*>();
    ASSERT_TRUE(t);
    const int de = t->Bearbeitungssprache();
    ASSERT_GE(de, 0);
    const QString installiert = dir_.filePath("spr/Tarv2de.spr");
    const QString eigene = dir_.filePath("daten/KORDAN/spr/Tarv2de.spr");
    EXPECT_EQ(t->Sprachdateien()[de], installiert);
    const QByteArray vorher = testsupport::Dateiinhalt(installiert);

    t->Setze(de, 5, QStringLiteral("Probe"));
    const auto frageVorher = shell::SetzeUebersetzerFrage(
        [](const QString&, const QString&, const QString&) { return std::optional<QString>(".spr"); });
    t->Button1Click();
    shell::SetzeUebersetzerFrage(frageVorher);
    // The save is confirmed in the session's language, naming the copy.
    ASSERT_EQ(antworten_->count(), 1);
    EXPECT_EQ(antworten_->requests()[0].kind, platform::MsgKind::Information);
    EXPECT_EQ(antworten_->requests()[0].text,
              main_->Sprache().text(1381) + u'\n' + QDir::toNativeSeparators(eigene));
    EXPECT_EQ(main_->Sprache().text(1381), QStringLiteral("Die Sprachdateien wurden gespeichert:"));
    EXPECT_FALSE(t->DateiGeaendert()[de]);
    EXPECT_EQ(testsupport::Dateiinhalt(installiert), vorher);
    QStringList gespeichert;
    sprache::SprachDateiLaden(gespeichert, eigene);
    EXPECT_EQ(gespeichert.value(5), QStringLiteral("Probe"));

    ASSERT_TRUE(main_->SetzeSprache(QStringLiteral("de")));
    EXPECT_EQ(main_->Sprache().text(5), QStringLiteral("Probe"));
    t->Reload();
    EXPECT_EQ(t->Sprachdateien()[t->Bearbeitungssprache()], eigene);
    EXPECT_EQ(t->Sprachlisten()[t->Bearbeitungssprache()][5], QStringLiteral("Probe"));
    t->close();
}

// Closing the program asks the editor about its changed files first: Cancel
// keeps both open, No lets the program close.
TEST_F(Uebersetzer, ProgrammendeFragtNachGeaendertenSprachdateien)
{
    QAction* befehl = main_->aktion(QStringLiteral("Translator1"));
    befehl->setVisible(true);
    befehl->trigger();
    auto* t = main_->findChild<shell::TTranslator*>();
    ASSERT_TRUE(t);
    t->Setze(t->Bearbeitungssprache(), 5, QStringLiteral("Probe"));

    antworten_->push(platform::ModalResult::Cancel);
    EXPECT_FALSE(main_->close());
    EXPECT_EQ(antworten_->count(), 1);
    EXPECT_TRUE(t->isVisible());

    antworten_->push(platform::ModalResult::No);
    EXPECT_TRUE(main_->close());
    EXPECT_EQ(antworten_->count(), 2);
}

} // namespace
