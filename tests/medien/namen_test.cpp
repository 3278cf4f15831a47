// Medium names and lists: the name files of the languages and their master,
// the recently used media, old position files' names and language codes.
#include "medien_fixture.h"

#include "fluids/medien/mediennamen.h"
#include "sprache/sprache.h"

namespace {

using medien::Mediennamen;
using medien::Mediumliste;

// Name files: the master names 400 .. 1393 "E<n>", with line 403 empty; a
// German file with a name for 403, an empty line for 401 and fewer lines.
class MedienNamen : public ::testing::Test {
protected:
    // Every test starts from one master of 994 names (numbers 400 to 1393, so a name's index is
    // its number minus 400) and a shorter German file; both sit in the program folder, which also
    // serves as the language folder.
    void SetUp() override
    {
        medientest::TexteInstallieren();
        platform::SetSettingsStoreFolder(dir.path() + QStringLiteral("/settings"));
        QStringList master{QStringLiteral("3.53"), QStringLiteral("English")};
        for (int n = 400; n <= 1393; ++n)
            master << (n == 403 ? QString() : QStringLiteral("E%1").arg(n));
        sprache::SprachDateiSpeichernText(master, dir.path() + QStringLiteral("/MedE1.spr"));
        const QStringList deutsch{QStringLiteral("3.53"), QStringLiteral("Deutsch"), QStringLiteral("Propan"),
                                  QString(), QStringLiteral("Benzol"), QStringLiteral("Stickstoff")};
        sprache::SprachDateiSpeichern(deutsch, dir.path() + QStringLiteral("/Medde.spr"));
        medien::MedienOrdner o{dir.path(), dir.path() + QStringLiteral("/vorlagen"), dir.path()};
        medien::SetzeMedienOrdner(o);
    }
    // The settings folder lies inside the temporary directory, so it is reset before that
    // directory is removed.
    void TearDown() override { platform::SetSettingsStoreFolder({}); }
    QTemporaryDir dir;
};

TEST_F(MedienNamen, DefaultListShowsTheFortyFiveMediaSortedBetweenBasicsAndDots)
{
    platform::ScriptedAnswerer antworten;
    medien::LoadMediumNames(QStringLiteral("E1"));
    EXPECT_EQ(antworten.count(), 0);
    // 994 is one name per number from 400 to 1393, counting the empty line of 403.
    ASSERT_EQ(Mediennamen.size(), 994);
    EXPECT_EQ(Mediennamen[0], QStringLiteral("E400"));
    EXPECT_EQ(medien::MedLastUsed, medien::StandardLetzteMedien());
    EXPECT_TRUE(medien::MedLastUsed.startsWith(QStringLiteral("440,427,442,405,403,")));
    EXPECT_TRUE(medien::MedLastUsed.endsWith(QStringLiteral(",401,416,455,")));
    // Each entry of the stored list ends in a comma, so the comma count is the list's length.
    EXPECT_EQ(medien::MedLastUsed.count(u','), 46);

    // water, steam, air; 45 media (Benzin has no number, 403 no name) ...
    ASSERT_EQ(Mediumliste.Count(), 3 + 44 + 1);
    // The first three entries are program texts, not names from the name files.
    EXPECT_EQ(Mediumliste[0].name, QStringLiteral("T532[%s]"));
    EXPECT_EQ(Mediumliste[2].nummer, 2);
    EXPECT_EQ(Mediumliste[Mediumliste.Count() - 1].name, QStringLiteral("..."));
    // 89000 is the number the closing "..." entry carries.
    EXPECT_EQ(Mediumliste[Mediumliste.Count() - 1].nummer, 89000);
    QStringList mitte;
    for (int i = 3; i < Mediumliste.Count() - 1; ++i) {
        mitte << Mediumliste[i].name;
        // Each middle entry's name is the master's name for its number.
        EXPECT_EQ(Mediumliste[i].name, QStringLiteral("E%1").arg(Mediumliste[i].nummer));
    }
    QStringList sortiert = mitte;
    sortiert.sort(Qt::CaseInsensitive);
    EXPECT_EQ(mitte, sortiert);
    EXPECT_TRUE(mitte.contains(QStringLiteral("E1393")));
}

TEST_F(MedienNamen, ALanguageFileIsCompletedByTheMaster)
{
    medien::LoadMediumNames(QStringLiteral("De")); // file found as "Medde.spr"
    ASSERT_EQ(Mediennamen.size(), 994);
    // The German file's names replace the master's for 400 and 402.
    EXPECT_EQ(Mediennamen[0], QStringLiteral("Propan"));
    EXPECT_EQ(Mediennamen[1], QStringLiteral("E401")); // empty line takes the master's
    EXPECT_EQ(Mediennamen[2], QStringLiteral("Benzol"));
    // The German file names 403, yet the master's empty line keeps it unnamed, so a language file
    // cannot add a number the master lacks.
    EXPECT_EQ(Mediennamen[3], QString()); // the master has no name for 403
    EXPECT_EQ(Mediennamen[4], QStringLiteral("E404")); // beyond the file
    // For a number in the range, the loaded name wins over the stored name "x".
    EXPECT_EQ(medien::MediumDisplayName(400, QStringLiteral("x")), QStringLiteral("Propan"));

    // Loading a language replaces the names of the previous load.
    medien::LoadMediumNames(QStringLiteral("fr")); // no file: the master
    EXPECT_EQ(Mediennamen[0], QStringLiteral("E400"));
}

TEST_F(MedienNamen, MissingMasterShowsTheMediaDatabaseError)
{
    QFile::remove(dir.path() + QStringLiteral("/MedE1.spr"));
    platform::ScriptedAnswerer antworten;
    medien::LoadMediumNames(QStringLiteral("E1"));
    // The message text is the one shown, unaffected by the installed "T<n>" texts.
    ASSERT_EQ(antworten.count(), 1);
    EXPECT_EQ(antworten.requests()[0].text, QStringLiteral("Mediumdatabase Error (mednames)"));
}

// Without the master a language's file serves alone, and the recently used
// media are built from it: Aethan (401) has an empty line and no entry.
TEST_F(MedienNamen, ALanguageFileWithoutTheMasterServesAlone)
{
    QFile::remove(dir.path() + QStringLiteral("/MedE1.spr"));
    platform::ScriptedAnswerer antworten;
    medien::LoadMediumNames(QStringLiteral("de"));
    EXPECT_EQ(antworten.count(), 0);
    // With no master to complete it, the list has the file's length (4): 403 keeps its German name
    // and 401 stays empty.
    EXPECT_EQ(Mediennamen, (QStringList{QStringLiteral("Propan"), QString(), QStringLiteral("Benzol"),
                                        QStringLiteral("Stickstoff")}));
    QStringList namen;
    for (int i = 0; i < Mediumliste.Count(); ++i)
        namen << Mediumliste[i].name;
    // Benzol, Propan and Stickstoff are sorted between the three program texts and the dots; 401
    // has no name and no entry.
    EXPECT_EQ(namen, (QStringList{QStringLiteral("T532[%s]"), QStringLiteral("T533[%s]"), QStringLiteral("T534[%s]"),
                                  QStringLiteral("Benzol"), QStringLiteral("Propan"), QStringLiteral("Stickstoff"),
                                  QStringLiteral("...")}));
}

TEST_F(MedienNamen, RememberingMovesToTheFrontAndAddsOnlyNewMedia)
{
    medien::LoadMediumNames(QStringLiteral("E1"));
    const int anzahl = Mediumliste.Count();

    medien::RememberMediumUsed(400, QStringLiteral("E400")); // listed already
    EXPECT_EQ(Mediumliste.Count(), anzahl);
    // Moving 400 to the front removes it from its old place, so the length stays 46.
    EXPECT_TRUE(medien::MedLastUsed.startsWith(QStringLiteral("400,440,")));
    EXPECT_EQ(medien::MedLastUsed.count(QStringLiteral(",400,")), 0);
    EXPECT_EQ(medien::MedLastUsed.count(u','), 46);

    medien::RememberMediumUsed(999, QStringLiteral("E999")); // new: before "..."
    EXPECT_EQ(Mediumliste.Count(), anzahl + 1);
    // A new medium goes in just before the "..." entry, so the dots stay last.
    EXPECT_EQ(Mediumliste[anzahl - 1].nummer, 999);
    EXPECT_EQ(Mediumliste[anzahl].name, QStringLiteral("..."));
    EXPECT_TRUE(medien::MedLastUsed.startsWith(QStringLiteral("999,400,440,")));
    EXPECT_EQ(medien::MedLastUsed.count(u','), 46); // the oldest fell off
    // 455 was the last of the default list, so it is the one dropped.
    EXPECT_FALSE(medien::MedLastUsed.contains(QStringLiteral(",455,")));
    EXPECT_EQ(platform::ReadSettingString(QStringLiteral("Eigenschaften"), QStringLiteral("MedLastUsed"), {}),
              medien::MedLastUsed);

    const QString vorher = medien::MedLastUsed;
    // The basics 0 to 2, 20000 and 90001 change neither the stored list nor the medium list.
    for (int n : {0, 1, 2, 20000, 90001}) {
        medien::RememberMediumUsed(n, QStringLiteral("x"));
        EXPECT_EQ(medien::MedLastUsed, vorher) << n;
    }
    EXPECT_EQ(Mediumliste.Count(), anzahl + 1);

    // The stored list is read back at the next language load.
    medien::LoadMediumNames(QStringLiteral("E1"));
    EXPECT_TRUE(medien::MedLastUsed.startsWith(QStringLiteral("999,400,")));
    // Index 3 or above puts 999 after water, steam and air.
    EXPECT_GE(Mediumliste.IndexVonNummer(999), 3);
}

TEST_F(MedienNamen, DisplayNameOfOldAndCurrentNumbers)
{
    medien::LoadMediumNames(QStringLiteral("E1"));
    struct Fall {
        int nummer;
        const char* gespeichert;
        QString erwartet;
    };
    // Numbers below 400 are read as an old index whose stored name is looked up (trimmed, " Propan
    // " gives 400; "Luft" gives 434). An old name without a current number, an unknown name,
    // numbers past 1393 and user numbers such as 90001 keep the stored name. Numbers 0 to 2 give
    // program texts.
    const Fall faelle[] = {
        {7, "Benzin", QStringLiteral("Benzin")},  // old name without a current number
        {5, " Propan ", QStringLiteral("E400")},   // old index and name
        {40, "Luft", QStringLiteral("E434")},
        {12, "Unbekannt", QStringLiteral("Unbekannt")},
        {1, "x", QStringLiteral("T533[%s]")},
        {1393, "x", QStringLiteral("E1393")},
        {1394, "x", QStringLiteral("x")},
        {90001, "eigen", QStringLiteral("eigen")},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(medien::MediumDisplayName(f.nummer, QString::fromLatin1(f.gespeichert)), f.erwartet) << f.nummer;
}

TEST(MedienNamenTabelle, OldNamesInTheirOrder)
{
    EXPECT_STREQ(medien::kAlteMediumNamen[0].name, "Aceton");
    EXPECT_STREQ(medien::kAlteMediumNamen[15].name, "Dichlormethan");
    EXPECT_STREQ(medien::kAlteMediumNamen[45].name, "Xylol");
    EXPECT_STREQ(medien::kAlteMediumNamen[48].name, "Luft");
    // A strict less-than over the first 46 entries means they are sorted and none repeats; entry
    // 48, "Luft", lies outside that sorted part.
    for (int i = 1; i < 46; ++i)
        EXPECT_LT(QString::compare(QString::fromLatin1(medien::kAlteMediumNamen[i - 1].name),
                                   QString::fromLatin1(medien::kAlteMediumNamen[i].name), Qt::CaseInsensitive),
                  0)
            << i;
    int n = 0;
    // The lookup ignores case: "freon 22" finds 1393.
    EXPECT_TRUE(medien::MediumIdOfOldName(QStringLiteral("freon 22"), n));
    EXPECT_EQ(n, 1393);
}

TEST(SprachCodes, IndexOfTheFirstTwoLetters)
{
    const QStringList codes{QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("fr")};
    // Only the first two letters count and case is ignored; the result is 1-based, so "De" gives 2
    // and "frx" gives 3. An unknown or empty code gives -1.
    EXPECT_EQ(medien::LanguageIndexOfCode(QStringLiteral("De"), codes), 2);
    EXPECT_EQ(medien::LanguageIndexOfCode(QStringLiteral("frx"), codes), 3);
    EXPECT_EQ(medien::LanguageIndexOfCode(QStringLiteral("it"), codes), -1);
    EXPECT_EQ(medien::LanguageIndexOfCode(QString(), codes), -1);
}

} // namespace
