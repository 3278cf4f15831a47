// The template sheets: where the forms are looked for, and what a missing
// or damaged one does.
#include "sheets/druck.h"

#include "fields/einheiten.h"
#include "fluids/medien/medienordner.h"
#include "platform/dialogs.h"
#include "platform/druckflaeche.h"
#include "platform/settings.h"
#include "sheets/form1.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::TAufnahmeFlaeche;

class DruckVorlageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fields::BuildUnitTables();
        fields::SetSettingsStoreFolder(tmp.path() + QStringLiteral("/settings"));
        form = std::make_unique<sheets::TForm1>();
        vorher = medien::AktuelleMedienOrdner();
        ASSERT_TRUE(QDir().mkpath(vorlagen()));
        ASSERT_TRUE(QDir().mkpath(programm() + QStringLiteral("/vor")));
        medien::SetzeMedienOrdner({programm(), vorlagen(), programm() + QStringLiteral("/spr")});
    }
    void TearDown() override
    {
        form->Gespeichert = true;
        form.reset();
        medien::SetzeMedienOrdner(vorher);
        fields::SetSettingsStoreFolder(QString());
    }
    QString vorlagen() const { return tmp.path() + QStringLiteral("/vorlagen"); }
    QString programm() const { return tmp.path() + QStringLiteral("/programm"); }
    static void kopiere(const QString& name, const QString& nach)
    {
        QFile::remove(nach);
        ASSERT_TRUE(QFile::copy(QStringLiteral(TARVIK_BIN_DIR "/vor/") + name, nach));
    }

    QTemporaryDir tmp;
    std::unique_ptr<sheets::TForm1> form;
    medien::MedienOrdner vorher;
};

TEST_F(DruckVorlageTest, TemplateFolderFirstThenTheProgramsVorFolderWhateverTheCase)
{
    // IECBLATT only in the program folder; ISABLATT in both, the template
    // folder's one spelt in other case and holding the other form.
    kopiere(QStringLiteral("IECBLATT.emf"), programm() + QStringLiteral("/vor/IECBLATT.emf"));
    kopiere(QStringLiteral("ISABLATT.emf"), programm() + QStringLiteral("/vor/ISABLATT.emf"));
    kopiere(QStringLiteral("IECBLATT.emf"), vorlagen() + QStringLiteral("/isablatt.EMF"));

    EXPECT_TRUE(sheets::EmfVorlageVorhanden(QStringLiteral("ISABLATT")));
    EXPECT_TRUE(sheets::EmfVorlageVorhanden(QStringLiteral("IECBLATT")));
    EXPECT_FALSE(sheets::EmfVorlageVorhanden(QStringLiteral("ANDERES")));
    EXPECT_FALSE(sheets::EmfVorlageVorhanden(QStringLiteral("../vor/ISABLATT")));

    TAufnahmeFlaeche isa, iec;
    EXPECT_TRUE(sheets::DruckeEmfVorlage(*form, isa, QStringLiteral("ISABLATT")));
    EXPECT_TRUE(sheets::DruckeEmfVorlage(*form, iec, QStringLiteral("IECBLATT")));
    ASSERT_FALSE(isa.Texte().isEmpty());
    EXPECT_EQ(isa.Texte().first(), QStringLiteral("CONTROL VALVE DATA SHEET")); // the template folder's file
    EXPECT_EQ(iec.Texte().first(), QStringLiteral("CONTROL VALVE DATA SHEET"));
    // Played onto the 210 x 282 mm page.
    for (const auto& e : isa.eintraege)
        for (const QPoint& p : e.punkte)
            EXPECT_TRUE(p.x() >= 0 && p.x() <= 2100 && p.y() <= 0 && p.y() >= -2820) << p.x() << "," << p.y();
}

TEST_F(DruckVorlageTest, MissingTemplateDrawsNothing)
{
    platform::ScriptedAnswerer antworten;
    TAufnahmeFlaeche a;
    EXPECT_FALSE(sheets::DruckeEmfVorlage(*form, a, QStringLiteral("ISABLATT")));
    EXPECT_TRUE(a.eintraege.empty());
    EXPECT_EQ(antworten.count(), 0);
}

TEST_F(DruckVorlageTest, DamagedTemplateDrawsNothingAndSaysWhy)
{
    QFile f(vorlagen() + QStringLiteral("/ISABLATT.emf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QFile gut(QStringLiteral(TARVIK_BIN_DIR "/vor/ISABLATT.emf"));
    ASSERT_TRUE(gut.open(QIODevice::ReadOnly));
    f.write(gut.readAll().chopped(100));
    f.close();

    platform::ScriptedAnswerer antworten;
    TAufnahmeFlaeche a;
    EXPECT_FALSE(sheets::DruckeEmfVorlage(*form, a, QStringLiteral("ISABLATT")));
    EXPECT_TRUE(a.eintraege.empty());
    ASSERT_EQ(antworten.count(), 1);
    EXPECT_EQ(antworten.requests()[0].kind, platform::MsgKind::Error);
    EXPECT_TRUE(antworten.requests()[0].text.contains(QStringLiteral("ISABLATT.emf")));
    EXPECT_TRUE(antworten.requests()[0].text.contains(QStringLiteral("cut short")));
}

} // namespace
