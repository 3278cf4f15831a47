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
#include "fluids/medien/mediennamen.h"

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
        arbeitsordner_ = QDir::currentPath();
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
        sprache::SetzeEigeneSprachdateien(QString());
        QDir::setCurrent(arbeitsordner_);
    }
    void sprachdateien(const QStringList& dateien)
    {
        for (const QString& d : dateien)
            ASSERT_TRUE(QFile::copy(QStringLiteral(TARVIK_BIN_DIR "/spr/") + d, dir_.filePath("spr/") + d)) << d.toStdString();
    }
    // The main window's half of the start, as the program runs it (with
    // the user's data folder `daten`).
    TMainForm& starten(const QString& daten = QString())
    {
        main_.reset();
        main_ = std::make_unique<TMainForm>();
        shell::HauptfensterStarten(*main_, {dir_.path(), dir_.path(), QString(), daten});
        return *main_;
    }
    static QString gespeichert() { return platform::ReadSettingString("Sprachen", "Sprachdatei", ""); }

    QTemporaryDir dir_;
    QString arbeitsordner_;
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
    } faelle[] = {
        // The system's languages in the order of their primary numbers.
        {QLocale::Arabic, "fr"}, {QLocale::Bulgarian, "e1"}, {QLocale::Catalan, "sp"}, {QLocale::Chinese, "e1"},
        {QLocale::Czech, "e1"}, {QLocale::Danish, "e1"}, {QLocale::German, "de"}, {QLocale::Greek, "de"},
        {QLocale::English, "e1"}, {QLocale::Spanish, "sp"}, {QLocale::Finnish, "e1"}, {QLocale::French, "fr"},
        {QLocale::Hebrew, "e1"}, {QLocale::Hungarian, "un"}, {QLocale::Icelandic, "e1"}, {QLocale::Italian, "e1"},
        {QLocale::Japanese, "e1"}, {QLocale::Korean, "e1"}, {QLocale::Dutch, "nl"},
        {QLocale::NorwegianBokmal, "de"}, {QLocale::NorwegianNynorsk, "de"}, {QLocale::Polish, "pl"},
        {QLocale::Portuguese, "de"}, {QLocale::Romanian, "de"}, {QLocale::Russian, "de"}, {QLocale::Croatian, "de"},
        {QLocale::Slovak, "de"}, {QLocale::Albanian, "de"}, {QLocale::Swedish, "de"}, {QLocale::Swahili, "de"}};
    for (const auto& f : faelle)
        EXPECT_EQ(shell::SprachcodeDesSystems(f.sprache), f.code) << QLocale::languageToString(f.sprache).toStdString();
}

// A language file of the user's own ("KORDAN/spr" in the user's data
// folder, where the translation editor saves) is read in place of the
// installed one of that name, and one the installation lacks joins the
// language menu; a medium-name file too. Without such a folder the installed
// files count.
TEST_F(SprachStart, TheUsersOwnLanguageFilesAreReadFirst)
{
    sprachdateien({"Tarv2e1.spr", "Tarv2de.spr"});
    const QString daten = dir_.filePath("daten");
    const QString eigene = daten + "/KORDAN/spr";
    ASSERT_TRUE(QDir().mkpath(eigene));
    QStringList deutsch, englisch, namen;
    sprache::SprachDateiLaden(deutsch, dir_.filePath("spr/Tarv2de.spr"));
    sprache::SprachDateiLaden(englisch, dir_.filePath("spr/Tarv2e1.spr"));
    sprache::SprachDateiLaden(namen, dir_.filePath("spr/Medde.spr"));
    const QString installiert = deutsch[5];
    deutsch[1] = "Deutsch (eigen)";
    deutsch[5] = "Eigener Text";
    sprache::SprachDateiSpeichern(deutsch, eigene + "/Tarv2de.spr");
    englisch[1] = "Nederlands";
    sprache::SprachDateiSpeichern(englisch, eigene + "/Tarv2nl.spr");
    namen[2] = "Eigenes Wasser";
    sprache::SprachDateiSpeichern(namen, eigene + "/Medde.spr");
    platform::WriteSettingString("Sprachen", "Sprachdatei", "de");
    platform::ScriptedAnswerer answers;

    TMainForm& h = starten(daten);
    ASSERT_TRUE(h.SpracheGeladen());
    EXPECT_EQ(h.Sprache().text(1), "Deutsch (eigen)");
    EXPECT_EQ(h.Sprache().text(5), "Eigener Text");
    EXPECT_TRUE(h.SprachCodes().contains("nl"));
    EXPECT_EQ(medien::Mediennamen.value(0), "Eigenes Wasser");
    ASSERT_TRUE(h.SetzeSprache("nl"));
    EXPECT_EQ(h.Sprache().text(1), "Nederlands");

    TMainForm& ohne = starten();
    ASSERT_TRUE(ohne.SpracheGeladen());
    EXPECT_EQ(ohne.GetSprache(), "de");
    EXPECT_EQ(ohne.Sprache().text(5), installiert);
    EXPECT_FALSE(ohne.SprachCodes().contains("nl"));
    EXPECT_NE(medien::Mediennamen.value(0), "Eigenes Wasser");
    EXPECT_EQ(answers.count(), 0);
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
