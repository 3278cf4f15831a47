// The tag search driven offscreen through its widgets over a folder of
// small position files.
#include "shell/msnsuche.h"

#include "fields/textgruppen.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "positions/posformat.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace shell;

namespace {

QString zelle(const QTableWidget* g, int spalte, int zeile)
{
    const QTableWidgetItem* i = g->item(zeile, spalte);
    return i ? i->text() : QString();
}

class MSNSuche : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        fields::Textgruppen t;
        t.Meldung = [](int n) { return QStringLiteral("M%1").arg(n); };
        t.OK = QStringLiteral("Ok");
        t.Abbrechen = QStringLiteral("Abbruch");
        t.Hilfe = QStringLiteral("Hilfe");
        fields::SetzeTextgruppen(std::move(t));
        // Names in an order that the listing must sort (without regard to
        // case); tags in the code page of the files.
        const std::pair<const char*, const char*> dateien[] = {
            {"c.pos", "FIC 1012"},  {"b.POS", "fic 101"}, {"a.pos", "FIC 101"},    {"d.pos", "KIT"},
            {"e.pos", "straße"},    {"f.pos", "µ-1"},     {"g.pos", "  TV 9  "},   {"h.pos", "TV 9"},
            {"i.pos", "tv 9"},      {"j.pos", "Tv 9"},    {"k.txt", "FIC 101"},
        };
        for (const auto& [name, tag] : dateien)
            schreibe(name, "[program]\r\nfileformat_version=3.5\r\n[header]\r\ntag_no=" + platform::toCp1252(QString::fromUtf8(tag)) + "\r\n");
        dialog_ = std::make_unique<TMSNSuchDlg>(dir_.path(), [](int n) { return QStringLiteral("S%1").arg(n); },
                                                [this](const QString& d) { geoeffnet_ << d; });
        dialog_->show();
    }
    void TearDown() override
    {
        dialog_.reset();
        fields::SetzeTextgruppen({});
    }
    void schreibe(const QString& name, const QByteArray& inhalt)
    {
        QFile f(dir_.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    void suche(const QString& text)
    {
        dialog_->MStelleEdit->clear();
        // Typed key by key, letters beyond ASCII too.
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, dialog_->MStelleEdit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        ASSERT_EQ(dialog_->MStelleEdit->text(), text);
        QTest::mouseClick(dialog_->Button1, Qt::LeftButton);
    }
    // Column `spalte` of the result rows (from row 1) up to the first empty one.
    QStringList ergebnisse(int spalte) const
    {
        QStringList l;
        for (int z = 1; z < dialog_->ergebnisgrid->rowCount() && !zelle(dialog_->ergebnisgrid, 1, z).isEmpty(); ++z)
            l << zelle(dialog_->ergebnisgrid, spalte, z);
        return l;
    }
    void klickeZeile(int zeile)
    {
        QTableWidget* g = dialog_->ergebnisgrid;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(zeile, 0)).center());
    }

    QTemporaryDir dir_;
    platform::ScriptedAnswerer antworten_;
    std::unique_ptr<TMSNSuchDlg> dialog_;
    QStringList geoeffnet_;
};

TEST_F(MSNSuche, ShowsItsTextsAndStartsWithFourEmptyRows)
{
    suche(QStringLiteral("TV 9"));
    ASSERT_EQ(dialog_->ergebnisgrid->rowCount(), 5);
    // Shown again: the results of the last search are gone.
    dialog_->hide();
    dialog_->show();
    EXPECT_EQ(dialog_->windowTitle(), "S1");
    EXPECT_EQ(dialog_->GroupBox1->title(), " S2 ");
    EXPECT_EQ(dialog_->Label1->text(), "S3S4S5S6S7");
    EXPECT_EQ(dialog_->Button1->text(), "S8");
    EXPECT_EQ(dialog_->GroupBox2->title(), " S9 ");
    EXPECT_EQ(dialog_->OKBtn->text(), "Ok");
    EXPECT_EQ(dialog_->CancelBtn->text(), "Abbruch");
    EXPECT_EQ(dialog_->HelpBtn->text(), "Hilfe");
    QTableWidget* g = dialog_->ergebnisgrid;
    ASSERT_EQ(g->rowCount(), 4);
    ASSERT_EQ(g->columnCount(), 2);
    EXPECT_EQ(zelle(g, 0, 0), "S10");
    EXPECT_EQ(zelle(g, 1, 0), "S11");
    for (int z = 1; z < 4; ++z)
        EXPECT_EQ(zelle(g, 0, z) + zelle(g, 1, z), QString()) << z;
    EXPECT_EQ(antworten_.count(), 0);
}

// The whole tag, without regard to case, in the files' name order; the
// grid grows past its four rows when more files match.
TEST_F(MSNSuche, FindsTheWholeTagWithoutRegardToCase)
{
    struct Fall {
        QString gesucht;
        QStringList dateien;
        int zeilen;
    };
    const Fall faelle[] = {
        {QStringLiteral("fic 101"), {"a.pos", "b.POS"}, 4},
        {QStringLiteral("FIC 1012"), {"c.pos"}, 4},
        {QStringLiteral("FIC 10"), {}, 4},
        // No part of a tag, and a dotless i is no i.
        {QStringLiteral("101"), {}, 4},
        {QStringLiteral("k\u0131t"), {}, 4},
        {QStringLiteral("kit"), {"d.pos"}, 4},
        // Capital sharp s, and a Greek capital mu against the micro sign:
        // one letter in folded form.
        {QStringLiteral("STRA\u1E9EE"), {"e.pos"}, 4},
        {QStringLiteral("\u039C-1"), {"f.pos"}, 4},
        // The stored tag is read without its surrounding blanks.
        {QStringLiteral("tv 9"), {"g.pos", "h.pos", "i.pos", "j.pos"}, 5},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.gesucht.toStdString());
        suche(f.gesucht);
        EXPECT_EQ(ergebnisse(1).join(u',').toStdString(), f.dateien.join(u',').toStdString());
        EXPECT_EQ(dialog_->ergebnisgrid->rowCount(), f.zeilen);
        for (const QString& tag : ergebnisse(0)) {
            EXPECT_TRUE(GleicheMessstelle(tag, f.gesucht)) << tag.toStdString();
        }
    }
    EXPECT_EQ(antworten_.count(), 0);
}

TEST_F(MSNSuche, AFileThatCannotBeReadIsReportedAndTheSearchGoesOn)
{
    // Beyond the size any position file has: not read.
    {
        QFile gross(dir_.filePath("b2.pos"));
        ASSERT_TRUE(gross.open(QIODevice::WriteOnly));
        ASSERT_TRUE(gross.resize(positions::kMaxDateigroesse + 1));
    }
    suche(QStringLiteral("FIC 1012"));
    EXPECT_EQ(ergebnisse(1), QStringList{"c.pos"});
    ASSERT_EQ(antworten_.count(), 1);
    const platform::MessageRequest& r = antworten_.requests()[0];
    EXPECT_EQ(r.text, "M86M87" + dir_.filePath("b2.pos"));
    EXPECT_EQ(r.kind, platform::MsgKind::Error);
    EXPECT_EQ(r.buttons, unsigned(platform::mbOK | platform::mbHelp));
    EXPECT_EQ(r.helpContext, 13050);
}

// OK opens the file of the current result row and closes; a row without a
// file, the title row or a file gone since the search opens nothing.
TEST_F(MSNSuche, OkOpensTheFileOfTheChosenRow)
{
    struct Fall {
        int zeile;
        const char* geloescht;
        QString datei;
    };
    const Fall faelle[] = {
        {2, nullptr, QStringLiteral("b.POS")},
        {1, nullptr, QStringLiteral("a.pos")},
        {3, nullptr, QString()},
        {0, nullptr, QString()},
        {2, "b.POS", QString()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        dialog_->show();
        suche(QStringLiteral("fic 101"));
        if (f.zeile > 0) {
            klickeZeile(f.zeile);
        } else {
            dialog_->ergebnisgrid->setCurrentCell(0, 1);
        }
        if (f.geloescht) {
            ASSERT_TRUE(QFile::rename(dir_.filePath(f.geloescht), dir_.filePath("weg.txt")));
        }
        geoeffnet_.clear();
        QTest::mouseClick(dialog_->OKBtn, Qt::LeftButton);
        EXPECT_FALSE(dialog_->isVisible());
        EXPECT_EQ(geoeffnet_, f.datei.isEmpty() ? QStringList() : QStringList{dir_.filePath(f.datei)});
    }
    EXPECT_EQ(antworten_.count(), 0);
}

// Return where the user types the tag searches and the dialog stays; in
// the results it opens the chosen file, as OK does.
TEST_F(MSNSuche, ReturnInTheTagSearchesAndInTheResultsOpens)
{
    for (Qt::Key taste : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(taste);
        dialog_->show();
        geoeffnet_.clear();
        dialog_->MStelleEdit->setFocus();
        QTest::keyClicks(dialog_->MStelleEdit, QStringLiteral("fic 101"));
        QTest::keyClick(dialog_->MStelleEdit, taste);
        EXPECT_TRUE(dialog_->isVisible());
        EXPECT_EQ(ergebnisse(1), (QStringList{"a.pos", "b.POS"}));
        EXPECT_TRUE(geoeffnet_.isEmpty());

        klickeZeile(2);
        QTest::keyClick(dialog_->ergebnisgrid, taste);
        EXPECT_FALSE(dialog_->isVisible());
        EXPECT_EQ(geoeffnet_, QStringList{dir_.filePath("b.POS")});
    }
    EXPECT_EQ(antworten_.count(), 0);
}

} // namespace
