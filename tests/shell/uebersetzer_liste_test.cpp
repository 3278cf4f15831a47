// The translator's list editor over a copy of the built reference database:
// a list's row of NIdents and its texts edited cell by cell, a new list
// appended, and a failed write said while the texts still come back.
#include "shell/uebersetzer_liste.h"

#include "fields/referenzdb.h"
#include "platform/dialogs.h"
#include "platform/settings.h"

#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace shell;

namespace {

// Checks that KommaListe undoes KommaText for the empty list, empty entries, and entries holding a
// space, a comma or a quote, and that plain words are joined with bare commas.
TEST(KommaText, HinUndZurueck)
{
    const QStringList faelle[] = {{}, {"a"}, {"a", "b c", "", "d,e", "f\"g"}, {"", ""}};
    for (const QStringList& l : faelle) {
        // Names the joined text, so the failing case can be told apart from the others.
        SCOPED_TRACE(KommaText(l).toStdString());
        EXPECT_EQ(KommaListe(KommaText(l)), l);
    }
    EXPECT_EQ(KommaText({"ohne", "waerme"}), QStringLiteral("ohne,waerme"));
}

class ListenEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        // Settings go into the temporary folder; TearDown sets the folder back to empty.
        platform::SetSettingsStoreFolder(ordner.filePath(QStringLiteral("config")));
        const QString kopie = ordner.filePath(QStringLiteral("db1.mdb"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TARVIK_BIN_DIR "/spr/db1.mdb"), kopie)) << "reference database not built";
        // The copy is made owner-writable so that OKClick can write into it.
        QFile::setPermissions(kopie, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Ends any access still open from an earlier test before starting it again.
        fields::ZugriffDAOEnde();
        fields::ZugriffDAOStart();
        platform::ScriptedAnswerer keineBoxen;
        fields::DatenbankOeffnen(kopie);
        ASSERT_TRUE(fields::Referenzdatenbank);
    }
    void TearDown() override
    {
        fields::ZugriffDAOEnde();
        platform::SetSettingsStoreFolder(QString());
    }
    static QStringList satz(int nummer)
    {
        QStringList l;
        // Reads the first NIdents row with that TextIndex into l; l stays empty when there is
        // none, which the test for list 99 relies on.
        fields::ErstenDatensatzLesen(QStringLiteral("SELECT * FROM NIdents WHERE TextIndex=%1").arg(nummer), l, 0);
        return l;
    }
    static QString zelle(TListenEdit& d, int r, int c)
    {
        // Cells never set have no item, and they read as an empty string.
        const QTableWidgetItem* i = d.Gitter->item(r, c);
        return i ? i->text() : QString();
    }
    static void setze(TListenEdit& d, int r, int c, const QString& text)
    {
        d.Gitter->setItem(r, c, new QTableWidgetItem(text));
    }

    QTemporaryDir ordner;
};

TEST_F(ListenEdit, BearbeitetZeileUndTexte)
{
    const QStringList vorher = satz(1);
    ASSERT_EQ(vorher.value(2), QStringLiteral("ohne,waerme,schall"));
    // Row 1 holds the list name, row 2 the language's texts split at commas (the quoted "sound
    // damped" lands whole in column 3), and rows 3 and 4 the record's columns 2 and 3 split the
    // same way.
    TListenEdit d(1, QStringLiteral("English"), QStringLiteral("none,heat,\"sound damped\""));
    d.FormShow();
    EXPECT_EQ(zelle(d, 0, 0), QStringLiteral("1"));
    EXPECT_EQ(zelle(d, 0, 17), QStringLiteral("16"));
    EXPECT_EQ(zelle(d, 1, 0), QStringLiteral("[ListName]"));
    EXPECT_EQ(zelle(d, 1, 1), vorher[1]);
    EXPECT_EQ(zelle(d, 2, 0), QStringLiteral("English"));
    EXPECT_EQ(zelle(d, 2, 3), QStringLiteral("sound damped"));
    EXPECT_EQ(zelle(d, 3, 2), QStringLiteral("waerme"));
    EXPECT_EQ(zelle(d, 4, 1), QStringLiteral("NONE"));
    EXPECT_GE(d.Gitter->rowCount(), 6);

    setze(d, 2, 2, QStringLiteral("warmth"));
    setze(d, 4, 3, QStringLiteral("SOUND"));
    // In this view row 3 is the record's column 2 joined again, so an edit here replaces the
    // separate cells of that row.
    d.ZwoClick(); // comma view: one cell a row
    EXPECT_EQ(d.Gitter->columnCount(), 2);
    EXPECT_EQ(zelle(d, 3, 1), QStringLiteral("ohne,waerme,schall"));
    setze(d, 3, 1, QStringLiteral("ohne,waerme,laerm"));
    platform::ScriptedAnswerer boxen;
    d.OKClick(); // leaves the comma view first
    EXPECT_EQ(boxen.count(), 0);
    // Only the language row is joined into Texte(); "sound damped" is quoted again because it
    // holds a space.
    EXPECT_EQ(d.Texte(), QStringLiteral("none,warmth,\"sound damped\""));
    const QStringList nachher = satz(1);
    EXPECT_EQ(nachher[1], vorher[1]);
    EXPECT_EQ(nachher[2], QStringLiteral("ohne,waerme,laerm"));
    // Row 4 read NONE, THERMAL and a third entry; the cell set to SOUND gives
    // "NONE,THERMAL,SOUND".
    EXPECT_EQ(nachher[3], QStringLiteral("NONE,THERMAL,SOUND"));
    EXPECT_EQ(nachher.last(), vorher.last()); // the entry count is not the editor's
}

TEST_F(ListenEdit, NeueListeWirdAngehaengt)
{
    // No row exists for 99, so OKClick has to append one.
    ASSERT_TRUE(satz(99).isEmpty());
    TListenEdit d(99, QStringLiteral("English"), QString());
    d.FormShow();
    EXPECT_EQ(zelle(d, 1, 1), QString());
    setze(d, 1, 1, QStringLiteral("NEU"));
    setze(d, 2, 1, QStringLiteral("one"));
    setze(d, 3, 1, QStringLiteral("a"));
    setze(d, 3, 2, QStringLiteral("b b"));
    d.OKClick();
    const QStringList s = satz(99);
    ASSERT_GE(s.size(), 4);
    EXPECT_EQ(s[0], QStringLiteral("99"));
    EXPECT_EQ(s[1], QStringLiteral("NEU"));
    // "b b" is quoted because of its space, while "a" is not.
    EXPECT_EQ(s[2], QStringLiteral("a,\"b b\""));
    EXPECT_EQ(d.Texte(), QStringLiteral("one"));
}

TEST_F(ListenEdit, FehlgeschlagenesSchreibenWirdGemeldet)
{
    TListenEdit d(1, QStringLiteral("English"), QStringLiteral("none,heat"));
    d.FormShow();
    setze(d, 2, 1, QStringLiteral("nothing"));
    // With access ended, OKClick's write fails, yet Texte() still returns the edited row,
    // "nothing,heat".
    fields::ZugriffDAOEnde(); // the database is gone
    platform::ScriptedAnswerer boxen;
    d.OKClick();
    ASSERT_EQ(boxen.count(), 1);
    EXPECT_TRUE(boxen.requests()[0].text.startsWith(QStringLiteral("Error writing NIdents")));
    EXPECT_EQ(d.Texte(), QStringLiteral("nothing,heat"));
}

} // namespace
