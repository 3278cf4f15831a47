// The language of the run as the main window's start chooses and loads it:
// the setting, else the system's language, with the switch's fall-back.
#include "fields/numtext.h"
#include "platform/settings.h"
#include "platform/dialogs.h"
#include "shell/mainform.h"
#include "shell/programmstart.h"
#include "shell/startablauf.h"
#include "sprache/sprache.h"
#include "sprache/sprache_tabellen.h"
#include "shell/sprachstart.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

// A program folder with the built language files the test names, and a
// settings store of its own.
class SprachStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        platform::SetSettingsStoreFolder(dir_.filePath("config"));
        platform::SettingsIniPath = QString::fromLatin1(platform::kRegistryStore);
        alteMeldung_ = fields::MeldungFalscheZahl;
        ASSERT_TRUE(QDir().mkpath(dir_.filePath("spr")));
        for (const char* d : {"MedE1.spr", "Medde.spr"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(TARVIK_BIN_DIR "/spr/") + d, dir_.filePath("spr/") + d)) << d;
    }
    void TearDown() override
    {
        main_.reset();
        platform::SetSettingsStoreFolder(QString());
        fields::MeldungFalscheZahl = alteMeldung_;
        platform::setDialogTexts({});
    }
    void sprachdateien(const QStringList& dateien)
    {
        for (const QString& d : dateien)
            ASSERT_TRUE(QFile::copy(QStringLiteral(TARVIK_BIN_DIR "/spr/") + d, dir_.filePath("spr/") + d)) << d.toStdString();
    }
    // The main window's half of the start, as the program runs it.
    TMainForm& starten()
    {
        main_.reset();
        main_ = std::make_unique<TMainForm>();
        shell::HauptfensterStarten(*main_, {dir_.path(), dir_.path(), QString()});
        return *main_;
    }
    static QString gespeichert() { return platform::ReadSettingString("Sprachen", "Sprachdatei", ""); }

    QTemporaryDir dir_;
    QString alteMeldung_;
    std::unique_ptr<TMainForm> main_;
};

TEST_F(SprachStart, SettingChoosesTheLanguageAndItSpeaksInDialogs)
{
    sprachdateien({"Tarv2e1.spr", "Tarv2de.spr"});
    platform::WriteSettingString("Sprachen", "Sprachdatei", "de");
    platform::ScriptedAnswerer answers;
    TMainForm& deutsch = starten();
    ASSERT_TRUE(deutsch.SpracheGeladen());
    EXPECT_EQ(answers.count(), 0);
    EXPECT_EQ(deutsch.GetSprache(), "de");
    const QString falscheZahl = deutsch.Sprache().Meldungen.MeldungFalscheZahl;
    EXPECT_FALSE(falscheZahl.isEmpty());
    EXPECT_EQ(fields::MeldungFalscheZahl, falscheZahl);

    platform::WriteSettingString("Sprachen", "Sprachdatei", "e1");
    TMainForm& englisch = starten();
    ASSERT_TRUE(englisch.SpracheGeladen());
    EXPECT_EQ(englisch.GetSprache(), "e1");
    EXPECT_EQ(fields::MeldungFalscheZahl, englisch.Sprache().Meldungen.MeldungFalscheZahl);
    EXPECT_NE(fields::MeldungFalscheZahl, falscheZahl);
    EXPECT_EQ(answers.count(), 0);
}

TEST_F(SprachStart, FreshInstallationTakesTheSystemLanguageAndKeepsIt)
{
    sprachdateien({"Tarv2e1.spr", "Tarv2de.spr"});
    platform::ScriptedAnswerer answers;
    TMainForm& h = starten();
    ASSERT_TRUE(h.SpracheGeladen());
    EXPECT_EQ(h.GetSprache(),
              shell::SprachcodeMitRueckfall(shell::SprachcodeDesSystems(QLocale::system().language()), h.SprachCodes()));
    EXPECT_EQ(gespeichert(), h.GetSprache());

    const struct {
        QLocale::Language sprache;
        const char* code;
    } faelle[] = {{QLocale::German, "de"}, {QLocale::English, "e1"}, {QLocale::French, "fr"},
                  {QLocale::Spanish, "sp"}, {QLocale::Dutch, "nl"}, {QLocale::Polish, "pl"},
                  {QLocale::Hungarian, "un"}, {QLocale::Swahili, "de"}};
    for (const auto& f : faelle)
        EXPECT_EQ(shell::SprachcodeDesSystems(f.sprache), f.code) << f.code;
}

// A setting that names a language without a file here (or something that
// is no language code at all) gets the switch's fall-back; the name is never
// opened.
TEST_F(SprachStart, ALanguageWithoutFileFallsBackToEnglish)
{
    sprachdateien({"Tarv2e1.spr", "Tarv2de.spr"});
    for (const char* code : {"fr", "../../etc/passwd"}) {
        SCOPED_TRACE(code);
        platform::WriteSettingString("Sprachen", "Sprachdatei", code);
        platform::ScriptedAnswerer answers;
        TMainForm& h = starten();
        ASSERT_TRUE(h.SpracheGeladen());
        EXPECT_EQ(h.GetSprache(), "e1");
        EXPECT_EQ(gespeichert(), "e1");
        EXPECT_EQ(answers.count(), 0);
    }
}

TEST_F(SprachStart, MissingEnglishFallBackIsAClearErrorNotACrash)
{
    sprachdateien({"Tarv2de.spr"});
    platform::WriteSettingString("Sprachen", "Sprachdatei", "de");
    platform::ScriptedAnswerer answers;
    TMainForm& h = starten();
    EXPECT_FALSE(h.SpracheGeladen());
    ASSERT_GE(answers.count(), 1);
    EXPECT_TRUE(answers.requests()[0].text.contains("Tarv2e1.spr")) << answers.requests()[0].text.toStdString();
    EXPECT_EQ(answers.requests()[0].kind, platform::MsgKind::Error);
    EXPECT_EQ(gespeichert(), "de") << "a language that did not load is not stored";
}

// An English fall-back file that is no language file of this version is
// reported when the chosen language needs it, not passed over.
TEST_F(SprachStart, InvalidEnglishFallBackIsReported)
{
    sprachdateien({"Tarv2de.spr"});
    const QString englisch = dir_.filePath("spr/Tarv2e1.spr");
    platform::WriteSettingString("Sprachen", "Sprachdatei", "de");
    const struct {
        const char* what;
        std::function<void()> write;
        const char* name; // the language name the message shows
    } faelle[] = {
        {"no head",
         [&] {
             QFile f(englisch);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write("PK\3\4 not a language file");
         },
         ""},
        {"another version",
         [&] { sprache::SprachDateiSpeichern({"3.40", "English", "Title"}, englisch); }, "English"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.what);
        f.write();
        platform::ScriptedAnswerer answers;
        TMainForm& h = starten();
        EXPECT_FALSE(h.SpracheGeladen());
        ASSERT_GE(answers.count(), 1);
        const platform::MessageRequest& letzte = answers.requests().back();
        EXPECT_EQ(letzte.text,
                  QString("The language file 'Tarv2e1.spr' (%1) is not valid for version 4.70!").arg(f.name));
        EXPECT_EQ(letzte.kind, platform::MsgKind::Error);
        EXPECT_EQ(letzte.helpContext, 15090);
    }
}

} // namespace
