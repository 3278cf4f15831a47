#include "fields/numtext.h"
#include "platform/settings.h"
#include "platform/dialogs.h"
#include "sprache/sprache.h"
#include "sprache/sprache_tabellen.h"
#include "shell/sprachstart.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

// A language folder with the authored files the test names, and a
// settings store of its own.
class SprachStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        fields::SetSettingsStoreFolder(dir_.filePath("config"));
        fields::SettingsIniPath = QString::fromLatin1(fields::kRegistryStore);
        alteMeldung_ = fields::MeldungFalscheZahl;
    }
    void TearDown() override
    {
        fields::SetSettingsStoreFolder(QString());
        fields::MeldungFalscheZahl = alteMeldung_;
        platform::setDialogTexts({});
    }
    QString ordnerMit(const QStringList& dateien)
    {
        const QString ordner = dir_.filePath("spr");
        QDir().mkpath(ordner);
        for (const QString& d : dateien)
            EXPECT_TRUE(QFile::copy(QStringLiteral(TARVIK_SOURCE_DIR "/data/lang/") + d, ordner + "/" + d));
        return ordner;
    }

    QTemporaryDir dir_;
    QString alteMeldung_;
};

TEST_F(SprachStart, SettingChoosesTheLanguageAndItSpeaksInDialogs)
{
    const QString ordner = ordnerMit({"Tarv2e1.spr", "Tarv2de.spr"});
    fields::WriteSettingString("Sprachen", "Sprachdatei", "de");
    shell::SprachTabellen t;
    platform::ScriptedAnswerer answers;
    ASSERT_TRUE(shell::SpracheBeimStartLaden(t, ordner, QLocale::English));
    EXPECT_EQ(answers.count(), 0);
    EXPECT_EQ(fields::MeldungFalscheZahl, t.Meldungen.MeldungFalscheZahl);
    EXPECT_FALSE(t.Meldungen.MeldungFalscheZahl.isEmpty());

    shell::SprachTabellen englisch;
    fields::WriteSettingString("Sprachen", "Sprachdatei", "e1");
    ASSERT_TRUE(shell::SpracheBeimStartLaden(englisch, ordner, QLocale::German));
    EXPECT_NE(englisch.Meldungen.MeldungFalscheZahl, t.Meldungen.MeldungFalscheZahl);
}

TEST_F(SprachStart, FreshInstallationTakesTheSystemLanguageAndKeepsIt)
{
    const QString ordner = ordnerMit({"Tarv2e1.spr", "Tarv2de.spr"});
    shell::SprachTabellen t;
    ASSERT_TRUE(shell::SpracheBeimStartLaden(t, ordner, QLocale::English));
    EXPECT_EQ(fields::ReadSettingString("Sprachen", "Sprachdatei", ""), "e1");

    const struct {
        QLocale::Language sprache;
        const char* code;
    } faelle[] = {{QLocale::German, "de"}, {QLocale::English, "e1"}, {QLocale::French, "fr"},
                  {QLocale::Spanish, "sp"}, {QLocale::Dutch, "nl"}, {QLocale::Polish, "pl"},
                  {QLocale::Hungarian, "un"}, {QLocale::Swahili, "de"}};
    for (const auto& f : faelle)
        EXPECT_EQ(shell::SprachcodeDesSystems(f.sprache), f.code) << f.code;
}

TEST_F(SprachStart, MissingEnglishFallBackIsAClearErrorNotACrash)
{
    const QString ordner = ordnerMit({"Tarv2de.spr"});
    fields::WriteSettingString("Sprachen", "Sprachdatei", "de");
    shell::SprachTabellen t;
    platform::ScriptedAnswerer answers;
    EXPECT_FALSE(shell::SpracheBeimStartLaden(t, ordner, QLocale::German));
    ASSERT_GE(answers.count(), 1);
    EXPECT_TRUE(answers.requests()[0].text.contains("Tarv2e1.spr")) << answers.requests()[0].text.toStdString();
    EXPECT_EQ(answers.requests()[0].kind, platform::MsgKind::Error);
}

// An English fall-back file that is no language file of this version is
// reported as the chosen language's own file would be, not passed over.
TEST_F(SprachStart, InvalidEnglishFallBackIsReported)
{
    const QString ordner = ordnerMit({"Tarv2de.spr"});
    const QString englisch = ordner + "/Tarv2e1.spr";
    fields::WriteSettingString("Sprachen", "Sprachdatei", "de");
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
         [&] { shell::SprachDateiSpeichern({"3.40", "English", "Title"}, englisch); }, "English"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.what);
        f.write();
        shell::SprachTabellen t;
        platform::ScriptedAnswerer answers;
        EXPECT_FALSE(shell::SpracheBeimStartLaden(t, ordner, QLocale::German));
        ASSERT_EQ(answers.count(), 1);
        EXPECT_EQ(answers.requests()[0].text,
                  QString("The language file 'Tarv2e1.spr' (%1) is not valid for version 4.70!").arg(f.name));
        EXPECT_EQ(answers.requests()[0].kind, platform::MsgKind::Error);
        EXPECT_EQ(answers.requests()[0].helpContext, 15090);
    }
}

TEST_F(SprachStart, ALanguageWithoutFileIsReportedAndNeverOpened)
{
    const QString ordner = ordnerMit({"Tarv2e1.spr"});
    for (const char* code : {"fr", "../../etc/passwd"}) {
        fields::WriteSettingString("Sprachen", "Sprachdatei", code);
        shell::SprachTabellen t;
        platform::ScriptedAnswerer answers;
        EXPECT_FALSE(shell::SpracheBeimStartLaden(t, ordner, QLocale::English));
        ASSERT_EQ(answers.count(), 1);
        EXPECT_TRUE(answers.requests()[0].text.contains("not found"));
    }
    EXPECT_EQ(shell::SprachcodesImOrdner(ordner), QStringList{"e1"});
}

} // namespace
