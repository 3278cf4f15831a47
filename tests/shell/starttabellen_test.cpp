// The start-up steps that need no window: command line, unit system,
// valve-kind order, language fall-back and language menu, takeover
// categories, project view and the codes kept as settings.
#include "fields/feldprop.h"
#include "fields/optionen.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "sprache/sprache.h"
#include "sprache/sprache_tabellen.h"
#include "shell/startablauf.h"

#include "sprache/sprache_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using platform::ModalResult;

// Each test gets a fresh temporary folder, and the settings store is pointed at its "config"
// subfolder, so settings written by one test never reach another.
class StartTabellen : public ::testing::Test {
protected:
    void SetUp() override
    {
        // If the temporary folder cannot be made, the test stops here, before any setting could be
        // redirected into a folder that does not exist.
        ASSERT_TRUE(dir_.isValid());
        // The store folder is set before anything reads or writes a setting; every later
        // ReadSettingString and WriteSettingString in the test works on this folder.
        platform::SetSettingsStoreFolder(dir_.filePath("config"));
        platform::SettingsIniPath = QString::fromLatin1(platform::kRegistryStore);
    }
    // Clearing the store folder keeps it from pointing at dir_ after the temporary folder has been
    // removed.
    void TearDown() override { platform::SetSettingsStoreFolder(QString()); }

    QTemporaryDir dir_;
};

// From the cases: the program name is skipped, and plain arguments in a row are joined with single
// spaces. An option ends the current name. "-f" starts a new name at once, while "-i" and "-x"
// each swallow the next argument as their value. So "a b -x wert c" gives "a b" and "c", and a
// lone "-i" gives no name.
TEST_F(StartTabellen, CommandLineJoinsNamesUpToTheNextOption)
{
    struct Fall {
        QStringList argumente;
        QStringList namen;
    };
    const Fall faelle[] = {
        {{"tarvik", "-f", "C:\\My", "Files\\a.pos"}, {"C:\\My Files\\a.pos"}},
        {{"tarvik", "-i", "s.ini", "x.pos"}, {"x.pos"}},
        {{"tarvik", "a", "b", "-x", "wert", "c"}, {"a b", "c"}},
        {{"tarvik", "a.pos", "-f", "b.pos"}, {"a.pos", "b.pos"}},
        {{"tarvik", "-i"}, {}},
        {{"tarvik"}, {}},
    };
    // The joined argument list is printed with each failure, so the message shows which case went
    // wrong.
    for (const Fall& f : faelle)
        EXPECT_EQ(shell::BefehlszeilenNamen(f.argumente), f.namen) << f.argumente.join(' ').toStdString();
}

// Entries 201 and 202 are the head and tail of the report for a name that cannot be opened. The
// path is set between them, as the check on the first request shows.
TEST_F(StartTabellen, NamedFilesFoldersAndProjectTables)
{
    sprache::SprachTabellen texte;
    texte.MeldungsTexte.setze(201, "Name ");
    texte.MeldungsTexte.setze(202, " unknown");
    const QString ordner = dir_.filePath("positionen");
    ASSERT_TRUE(QDir().mkpath(ordner));
    QFile pos(ordner + "/a.pos"), spt(ordner + "/p.SPT");
    ASSERT_TRUE(pos.open(QIODevice::WriteOnly) && spt.open(QIODevice::WriteOnly));
    pos.close();
    spt.close();

    // The loader callback only records the paths it is given, so the test can see which names
    // reached it.
    QStringList geladen;
    auto laden = [&](const QString& d) { geladen << d; };
    // The answerer collects the message boxes the calls raise instead of showing them. A count of
    // zero means nothing was reported.
    platform::ScriptedAnswerer antworten;
    // The search folder is cleared first, so the check below proves that opening a folder name set
    // it.
    shell::Ordner().Suchverzeichnis.clear();

    // A name ending in a slash is taken as a folder: it becomes the search folder, stored without
    // the slash, and nothing is loaded.
    shell::NamenOeffnen(ordner + "/", texte, laden);
    EXPECT_EQ(shell::Ordner().Suchverzeichnis, ordner);
    shell::NamenOeffnen(ordner + "/a.pos", texte, laden);
    EXPECT_EQ(geladen, QStringList{ordner + "/a.pos"});
    EXPECT_EQ(antworten.count(), 0);

    // A project table and a name that is nothing are reported and skipped.
    shell::NamenOeffnen(ordner + "/p.SPT", texte, laden);
    // A file that does not exist is reported as an error with its own help context.
    shell::NamenOeffnen(ordner + "/fehlt.pos", texte, laden);
    ASSERT_EQ(antworten.count(), 2);
    EXPECT_EQ(antworten.requests()[0].text, "Name " + ordner + "/p.SPT unknown");
    EXPECT_EQ(antworten.requests()[1].helpContext, 13200);
    EXPECT_EQ(antworten.requests()[1].kind, platform::MsgKind::Error);
    // Only a.pos was loaded; neither reported name reached the loader.
    EXPECT_EQ(geladen.size(), 1);
}

// Only the exact "US" selects US units. Lower case "us", an empty value and any unknown value all
// give SI.
TEST_F(StartTabellen, UnitSystemAndValveKindOrderFromTheSettings)
{
    for (const auto& [wert, einheit] : std::vector<std::pair<QString, QString>>{
             {"XX", "SI"}, {"US", "US"}, {"SI", "SI"}, {"", "SI"}, {"us", "SI"}})
        EXPECT_EQ(shell::EinheitAusEinstellung(wert), einheit) << wert.toStdString();

    // The fixed order the word "roh" selects, whatever its case. An empty setting gives the
    // standard order in the line below.
    const std::vector<int> roh{3, 4, 5, 6, 0, 1, 2, 9, 10, 8, 7};
    const std::vector<int> standard{0, 1, 2, 9, 10, 8, 7, 3, 4, 5, 6};
    for (const char* w : {"roh", "ROH", "rOh"})
        EXPECT_EQ(shell::VentilbauformFolge(w), roh) << w;
    EXPECT_EQ(shell::VentilbauformFolge(""), standard);
    // Other text is read letter by letter: "ba" gives {1, 0}, b being 1 and a being 0.
    EXPECT_EQ(shell::VentilbauformFolge("ba"), (std::vector<int>{1, 0}));

    // OptionenLaden takes the order from the BodyTypeOrder key in the Benutzereinstellungen
    // section.
    platform::WriteSettingString("Benutzereinstellungen", "BodyTypeOrder", "roh");
    shell::OptionenLaden();
    EXPECT_EQ(fields::Optionen().Ventilbauformfolge, roh);
}

// The requested code wins if the menu has it. Otherwise e1, then de, then the menu's first entry
// is taken, and an empty menu gives an empty code. Matching ignores case but returns the menu's
// spelling: "DE" against {"e1", "de"} gives "de", and an empty code against {"nl", "DE"} gives
// "DE".
TEST_F(StartTabellen, LanguageFallsBackToE1ThenDEThenTheFirst)
{
    struct Fall {
        QString code;
        QStringList menue;
        QString gesetzt;
    };
    const Fall faelle[] = {
        {"pl", {"pl", "de", "e1"}, "pl"}, {"pl", {"de", "e1"}, "e1"}, {"pl", {"de", "fr"}, "de"},
        {"pl", {"fr", "nl"}, "fr"},       {"pl", {}, ""},             {"DE", {"e1", "de"}, "de"},
        {"", {"nl", "DE"}, "DE"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(shell::SprachcodeMitRueckfall(f.code, f.menue), f.gesetzt)
            << f.code.toStdString() << " in " << f.menue.join(',').toStdString();
}

TEST_F(StartTabellen, LanguageMenuTakesFifteenValidFilesInThePreferredOrder)
{
    const QString ordner = dir_.filePath("spr");
    ASSERT_TRUE(QDir().mkpath(ordner));
    // Sixteen valid files (one compressed), one of an older version, and
    // names the scan does not take.
    for (int i = 0; i < 16; ++i) {
        // The codes run from "ax" (i = 0) to "px" (i = 15). The file for i == 3, "dx", is the one
        // written compressed.
        const QString code = QString(QChar('a' + i)) + "x";
        sprachtest::write(ordner, "Tarv2" + code + ".spr", {sprache::kSprachVersion, "Sprache " + code}, i == 3);
    }
    // Version "3.40" does not match kSprachVersion, so this file is reported as invalid and left
    // out.
    sprachtest::write(ordner, "Tarv2zz.spr", {"3.40", "Alt"});
    // The lower-case "tarv2" prefix and the four-letter code "long" are both names the scan skips
    // without a message.
    sprachtest::write(ordner, "tarv2yy.spr", {sprache::kSprachVersion, "klein"});
    sprachtest::write(ordner, "Tarv2long.spr", {sprache::kSprachVersion, "lang"});
    // Menue1 to Menue3 list preferred codes. "nope" names no file, and "CX" matches "cx"
    // regardless of case.
    platform::WriteSettingString("Sprachen", "Menue1 ", "kx");
    platform::WriteSettingString("Sprachen", "Menue2 ", "nope");
    platform::WriteSettingString("Sprachen", "Menue3 ", "CX");

    platform::ScriptedAnswerer antworten;
    const shell::SprachMenue m = shell::SprachMenueAufbauen(ordner);
    // Sixteen files are valid, but the menu stops at fifteen and reports "To many language-files"
    // once.
    ASSERT_EQ(m.codes.size(), 15);
    int ungueltig = 0, zuViele = 0;
    for (const auto& r : antworten.requests()) {
        if (r.text == "The language file 'Tarv2zz.spr' is not valid for this version!") {
            ++ungueltig;
            EXPECT_EQ(r.helpContext, 15090);
        }
        zuViele += r.text == "To many language-files (*.spr)!";
    }
    EXPECT_EQ(ungueltig, 1);
    EXPECT_EQ(zuViele, 1);
    EXPECT_FALSE(m.codes.contains("zz"));
    EXPECT_FALSE(m.codes.contains("yy"));
    // Preferred first (the unknown one dropped), then the folder's order.
    EXPECT_EQ(m.codes[0], "kx");
    EXPECT_EQ(m.codes[1], "cx");
    EXPECT_EQ(m.captions[0], "Sprache kx");
    const int d = int(m.codes.indexOf("dx"));
    ASSERT_GE(d, 0);
    EXPECT_EQ(m.captions[d], "Sprache dx"); // the compressed file's name comes from its head
}

TEST_F(StartTabellen, TakeoverCategoriesProjectViewAndBuiltInCodes)
{
    // Two hundred entries, all set to nix, so every number checked below starts from a known
    // category.
    fields::NieImmerListe.assign(200, fields::nix);
    // 128 is built into wieVuA, which comes after nieNie: its built-in number
    // wins over the nieNie list; 77 stays as listed.
    platform::WriteSettingString("Eigenschaften", "nieNie", "128,77");
    platform::WriteSettingString("Eigenschaften", "wieMed", "46");
    // Each category's settings key holds a comma list of numbers. Built-in numbers are applied per
    // category in category order, so a later category's built-in number overrides an earlier list.
    shell::NieImmerLaden();
    EXPECT_EQ(fields::NieImmerListe[128], fields::wieVuA);
    EXPECT_EQ(fields::NieImmerListe[77], fields::nieNie);
    EXPECT_EQ(fields::NieImmerListe[46], fields::wieMed);
    // 41 was written by no setting; wieRohr comes from the built-in numbers alone.
    EXPECT_EQ(fields::NieImmerListe[41], fields::wieRohr);
    // Saving writes each category's list back to the settings. The wieMed entry reads back as
    // "46".
    shell::NieImmerSpeichern();
    EXPECT_EQ(platform::ReadSettingString("Eigenschaften", "wieMed", ""), "46");
    // The list is emptied so later tests do not see these categories.
    fields::NieImmerListe.clear();

    // With no ProjektAnsicht keys in the store, the built-in view list is returned.
    EXPECT_EQ(shell::ProjektAnsichtLaden(), (std::vector<int>{21, 20, 17, 22, 142, 128, 66, 64}));
    platform::WriteSettingString("Projekt", "ProjektAnsicht1", "3,0,x,1");
    platform::WriteSettingString("Projekt", "ProjektAnsicht2", "2,4");
    // Once ProjektAnsicht1 and ProjektAnsicht2 exist, they replace the built-in list. Their entry
    // "x" is not a number.
    EXPECT_EQ(shell::ProjektAnsichtLaden(), (std::vector<int>{3, 12, 4}));

    // With no settings written, OptionenLaden yields the built-in codes and all three permissions
    // off.
    shell::OptionenLaden();
    const auto& o = fields::Optionen();
    EXPECT_EQ(o.UebersetzerCode, "QUIVERMOSS71");
    EXPECT_EQ(o.DirektschreibCode, " PLUMBOKETRIX");
    EXPECT_EQ(o.KennlinienCode, "MUNGEL");
    EXPECT_EQ(o.UpdateCode, "QUARNZ");
    EXPECT_FALSE(o.Direktschreibrecht || o.TheoretischeKennlinie || o.Projektdateimodus);
    platform::WriteSettingString(shell::kCodeAbschnitt, "Analysebenutzer2", "kim");
    shell::OptionenLaden();
    // Names from the Analysebenutzer keys are stored in capitals: "kim" becomes "KIM".
    EXPECT_EQ(o.Analysebenutzer, QStringList{"KIM"});
}

// The program folder's vor subfolder holds the shipped templates, including a hidden file. The
// user's KORDAN folder already has its own standard.vor.
TEST_F(StartTabellen, TemplatesAreCopiedWithoutReplacingAndTheFolderIsWrittenBack)
{
    const QString programm = dir_.filePath("prog");
    ASSERT_TRUE(QDir().mkpath(programm + "/vor"));
    for (const char* n : {"standard.vor", ".versteckt"}) {
        QFile f(programm + "/vor/" + n);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("neu");
    }
    const QString vorlagen = dir_.filePath("Templates");
    ASSERT_TRUE(QDir().mkpath(vorlagen + "/KORDAN"));
    {
        QFile eigene(vorlagen + "/KORDAN/standard.vor");
        ASSERT_TRUE(eigene.open(QIODevice::WriteOnly));
        eigene.write("eigene");
    }
    ASSERT_TRUE(QDir().mkpath(dir_.filePath("docs")));
    // The arguments are the program folder, the documents folder and the user's templates folder.
    // The templates folder used is its KORDAN subfolder, and that path is written to the
    // Vorlagen-Verzeichnis setting.
    shell::OrdnerFestlegen(programm, dir_.filePath("docs"), vorlagen);
    const auto& o = shell::Ordner();
    EXPECT_EQ(o.Vorlagenverzeichnis, vorlagen + "/KORDAN");
    EXPECT_EQ(platform::ReadSettingString("Verzeichnisse", "Vorlagen-Verzeichnis", ""), vorlagen + "/KORDAN");
    QFile eigene(vorlagen + "/KORDAN/standard.vor");
    ASSERT_TRUE(eigene.open(QIODevice::ReadOnly));
    // The user's own standard.vor keeps its content. The file of the same name is not copied over
    // it.
    EXPECT_EQ(eigene.readAll(), "eigene");
    // Hidden files are copied along with the rest.
    EXPECT_TRUE(QFile::exists(vorlagen + "/KORDAN/.versteckt"));
    EXPECT_EQ(o.SprVerzeichnis, programm + "/spr");
    // A search folder that does not exist becomes the documents folder.
    EXPECT_EQ(o.Suchverzeichnis, dir_.filePath("docs"));

    // Without a templates folder of the user's the program's own is taken.
    platform::WriteSettingString("Verzeichnisse", "Vorlagen-Verzeichnis", "");
    // With an empty setting and no user templates folder, the program's vor folder is used as it
    // is.
    shell::OrdnerFestlegen(programm, dir_.filePath("docs"), "");
    EXPECT_EQ(o.Vorlagenverzeichnis, programm + "/vor");
}

// The templates the program ships reach a user's template folder at the
// first start only, when the folder is made: a template the user changed
// stays, a folder inside the program's templates stays behind, and once the
// setting names a folder no later start copies anything (the README says
// where the shipped templates are for a user who wants the new ones).
TEST_F(StartTabellen, ShippedTemplatesArriveOnceAndNeverReplaceTheUsers)
{
    const QString programm = dir_.filePath("prog");
    // The templates the build puts next to the program. The list is sorted by name with capitals
    // first, which is why standard.vor comes last.
    const QDir gebaut(QStringLiteral(TARVIK_BIN_DIR "/vor"));
    const QStringList vorlagen = gebaut.entryList({"*.vor"}, QDir::Files, QDir::Name);
    ASSERT_EQ(vorlagen, QStringList({"Dampf.vor", "Erdgas.vor", "Luft.vor", "Wasser.vor", "standard.vor"}));
    // MediaData is a folder inside the program's templates. It must not be copied along with the
    // files.
    ASSERT_TRUE(QDir().mkpath(programm + "/vor/MediaData"));
    for (const QString& n : vorlagen)
        ASSERT_TRUE(QFile::copy(gebaut.filePath(n), programm + "/vor/" + n));
    auto lies = [](const QString& pfad) {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    };
    const QString eigene = dir_.filePath("Templates/KORDAN");
    ASSERT_TRUE(QDir().mkpath(eigene));
    {
        QFile f(eigene + "/standard.vor");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[program]\r\n; the user's own\r\n");
    }
    ASSERT_TRUE(QDir().mkpath(dir_.filePath("docs")));

    shell::OrdnerFestlegen(programm, dir_.filePath("docs"), dir_.filePath("Templates"));
    EXPECT_EQ(shell::Ordner().Vorlagenverzeichnis, eigene);
    for (const QString& n : vorlagen) {
        // standard.vor is skipped here; the user's version must stay, and that is checked on its
        // own below.
        if (n != "standard.vor") {
            EXPECT_EQ(lies(eigene + "/" + n), lies(gebaut.filePath(n))) << n.toStdString();
        }
    }
    EXPECT_EQ(lies(eigene + "/standard.vor"), "[program]\r\n; the user's own\r\n");
    EXPECT_FALSE(QFileInfo::exists(eigene + "/MediaData"));

    // A later version ships another template: the folder the setting names
    // is left as it is.
    {
        // An empty new template stands in for one that a later start finds in the program folder.
        QFile f(programm + "/vor/Kaeltemittel.vor");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    shell::OrdnerFestlegen(programm, dir_.filePath("docs"), dir_.filePath("Templates"));
    EXPECT_EQ(shell::Ordner().Vorlagenverzeichnis, eigene);
    EXPECT_FALSE(QFileInfo::exists(eigene + "/Kaeltemittel.vor"));

    // The program's own folder as the template folder copies nothing either.
    platform::WriteSettingString("Verzeichnisse", "Vorlagen-Verzeichnis", programm + "/vor");
    // The templates folder is removed. The check after the call shows that no start makes it again
    // once the setting names the program's folder.
    QDir(dir_.filePath("Templates")).removeRecursively();
    shell::OrdnerFestlegen(programm, dir_.filePath("docs"), dir_.filePath("Templates"));
    EXPECT_EQ(shell::Ordner().Vorlagenverzeichnis, programm + "/vor");
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath("Templates")));
}

} // namespace
