// The view options dialog offscreen: adding, refusing, removing and
// dragging columns, a new free column, and the list OK hands over and
// stores.
#include "editors/viewoptions.h"

#include "fields/feldprop.h"
#include "fields/referenzdb.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "positions/programmlisten.h"
#include "sprache/sprache_tabellen.h"
#include "support/sprachtexte.h"
#include "support/referenzdatenbank.h"

#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using positions::AnsichtsEintrag;

// Counts the beeps routed through platform::setBeep, so that a refused column can be checked.
// SetUp resets the count to 0 for each test.
int piepser = 0;
void zaehlePiepser() { ++piepser; }

class ViewOptionsTest : public ::testing::Test {
protected:
    // The reference database and field properties are loaded once for the whole suite. SetUp fails
    // each test if the database was not built.
    static void SetUpTestSuite()
    {
        testsupport::ReferenzdatenbankOeffnen();
        fields::FeldPropLaden();
    }

    void SetUp() override
    {
        ASSERT_TRUE(fields::Referenzdatenbank) << "reference database not built";
        sprache_ = testsupport::SprachtexteLaden(QStringLiteral("Tarv2e1.spr"), &listen_);
        ASSERT_TRUE(sprache_);
        piepser = 0;
        platform::setBeep(&zaehlePiepser);
        altesIni_ = platform::SettingsIniPath;
        // The settings file is redirected into the temporary folder so the view stored on OK stays
        // out of the real settings. TearDown restores the old path.
        platform::SettingsIniPath = ordner_.filePath(QStringLiteral("einstellungen.ini"));
    }

    void TearDown() override
    {
        platform::setBeep(nullptr);
        platform::SettingsIniPath = altesIni_;
        // The installed texts read the tables that go with the fixture.
        fields::SetzeDbTextQuellen({}, {}, {});
    }

    // The text the dialog lists for field number n: the language text of that field's name in
    // FeldPropListe. at() throws if n is out of range.
    static QString name(int n) { return fields::DbSprachText(fields::FeldPropListe.at(std::size_t(n)).Namenstext); }

    static void waehle(QListWidget* liste, const QString& text)
    {
        const auto treffer = liste->findItems(text, Qt::MatchExactly);
        ASSERT_FALSE(treffer.isEmpty()) << text.toStdString();
        // When a text appears more than once, the last match is selected. The table's own column
        // names come at the end of VerfBox.
        treffer.back()->setSelected(true);
    }

    static QStringList texte(const QListWidget* liste)
    {
        QStringList t;
        for (int i = 0; i < liste->count(); ++i)
            t << liste->item(i)->text();
        return t;
    }

    positions::ProgrammListen listen_;
    std::unique_ptr<sprache::SprachTabellen> sprache_;
    QTemporaryDir ordner_;
    QString altesIni_;
};

TEST_F(ViewOptionsTest, ColumnsAreAddedRemovedAndStored)
{
    const QStringList kennungen{"!Titel", "header\\tag_no", "header\\comment"};
    // The entries are field 21, a free column with field number 0 and an identifier, and field 22.
    // kennungen lists the table's column identifiers.
    editors::TViewOptions d({{21, {}}, {0, "header\\comment"}, {22, {}}}, kennungen);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(texte(d.ViewListBox), (QStringList{name(21), "header\\comment", name(22)}));
    EXPECT_EQ(texte(d.VerfBox).mid(d.VerfBox->count() - 3), kennungen) << "the table's columns come last";

    // Two new entries after the selected first one; one already shown.
    d.ViewListBox->item(0)->setSelected(true);
    waehle(d.VerfBox, name(17));
    waehle(d.VerfBox, "header\\tag_no");
    waehle(d.VerfBox, "header\\comment");
    QTest::mouseClick(d.SpaltenDazu, Qt::LeftButton);
    EXPECT_EQ(piepser, 1) << "a column shown already is refused";
    EXPECT_EQ(texte(d.ViewListBox), (QStringList{name(21), name(17), "header\\tag_no", "header\\comment", name(22)}));

    // A new free column goes after the selection; an empty or known name
    // adds nothing.
    d.ViewListBox->clearSelection();
    // The three answers are an empty name, a name already shown and a new one. Only the third adds
    // a column, and with no selection it goes to the end, taking the list from 5 to 6 entries.
    QStringList antworten{"", "header\\tag_no", "p_marg\\left"};
    QStringList gefragt;
    d.Eingabe = [&](const QString& titel, const QString& frage, const QString&) -> std::optional<QString> {
        gefragt << titel << frage;
        return antworten.takeFirst();
    };
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(d.Button1, Qt::LeftButton);
    EXPECT_EQ(gefragt.mid(0, 2), (QStringList{fields::DbSprachText(973), fields::DbSprachText(1008)}));
    EXPECT_EQ(texte(d.ViewListBox).size(), 6);
    EXPECT_EQ(texte(d.ViewListBox).back(), "p_marg\\left");

    // "<" removes the selected entries.
    d.ViewListBox->clearSelection();
    // Rows 2 and 3, "header\\tag_no" and "header\\comment", are both removed, and the current row
    // afterwards is 1.
    d.ViewListBox->setCurrentRow(3);
    d.ViewListBox->item(2)->setSelected(true);
    QTest::mouseClick(d.SpaltenWeg, Qt::LeftButton);
    EXPECT_EQ(texte(d.ViewListBox), (QStringList{name(21), name(17), name(22), "p_marg\\left"}));
    EXPECT_EQ(d.ViewListBox->currentRow(), 1);

    std::vector<AnsichtsEintrag> uebernommen;
    d.Uebernehmen = [&](const std::vector<AnsichtsEintrag>& s) { uebernommen = s; };
    d.SaveEinstellungen->setChecked(true);
    QTest::mouseClick(d.okbtn, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The free column is handed over as field number 0 with its identifier, the others by field
    // number.
    const std::vector<AnsichtsEintrag> erwartet{{21, {}}, {17, {}}, {22, {}}, {0, "p_marg\\left"}};
    EXPECT_EQ(uebernommen, erwartet);
    // The stored view is a comma list of field numbers and free-column identifiers. The next key,
    // written empty, ends the list.
    EXPECT_EQ(platform::ReadSettingString("Projekt", "ProjektAnsicht1", "-"), "21,17,22,p_marg\\left");
    EXPECT_EQ(platform::ReadSettingString("Projekt", "ProjektAnsicht2", "-"), "") << "the end mark";
}

// Dragging an entry and dropping it on another moves it there.
TEST_F(ViewOptionsTest, DragMovesAColumn)
{
    editors::TViewOptions d({}, {});
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const QStringList vorher = texte(d.ViewListBox);
    ASSERT_EQ(vorher.size(), 8) << "the default columns";
    QListWidget* liste = d.ViewListBox;
    liste->clearSelection();
    liste->setCurrentRow(0);
    liste->item(0)->setSelected(true);
    // The first entry is dragged as the model's mime data. It is dropped just above the bottom of
    // entry 3's rectangle, which moves it to index 3.
    std::unique_ptr<QMimeData> daten(liste->model()->mimeData({liste->model()->index(0, 0)}));
    const QRect ziel = liste->visualItemRect(liste->item(3));
    const QPoint punkt(ziel.center().x(), ziel.bottom() - 1);
    QDragEnterEvent betreten(punkt, Qt::MoveAction, daten.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(liste->viewport(), &betreten);
    QDragMoveEvent bewegen(punkt, Qt::MoveAction, daten.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(liste->viewport(), &bewegen);
    QDropEvent fallen(QPointF(punkt), Qt::MoveAction, daten.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(liste->viewport(), &fallen);
    QCoreApplication::processEvents();
    QStringList erwartet = vorher;
    erwartet.move(0, 3);
    EXPECT_EQ(texte(liste), erwartet);
    // The entry that was first, field 21, now sits at index 3 of the columns the dialog returns.
    EXPECT_EQ(d.Spalten().at(3).feldnummer, 21);
}

} // namespace
