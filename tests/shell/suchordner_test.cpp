// The commands over the search folder driven through the main window: the
// tag search opens the position chosen, and the batch run writes the
// exports of every position file once.
#include "hauptfenster_fixture.h"

#include "shell/msnsuche.h"
#include "fields/einheiten.h"
#include "positions/posdatei.h"
#include "positions/position.h"
#include "shell/startablauf.h"
#include "sprache/sprache_tabellen.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {

// A function-local static list, so the export hook, which is a plain function, can reach it. It is
// cleared before each run.
QStringList& exportiert()
{
    static QStringList l;
    return l;
}

// The export hook records only the position's file name. Tests can then check which files were
// exported, in what order and how often, without writing any export.
void zaehleExport(positions::Position& p)
{
    exportiert() << p.Dateiname;
}

// The fixture puts its recording hook in place of the export list and restores the saved list in
// TearDown, so other tests keep the real exports.
class Suchordner : public HauptfensterFixture {
protected:
    void SetUp() override
    {
        HauptfensterFixture::SetUp();
        // If the base fixture failed fatally, there is no main window to show, so the rest of the
        // setup is skipped.
        if (HasFatalFailure())
            return;
        exportVorher_ = positions::ExporteNachSpeichern();
        positions::ExporteNachSpeichern() = {zaehleExport};
        exportiert().clear();
        main_->show();
    }
    void TearDown() override
    {
        positions::ExporteNachSpeichern() = exportVorher_;
        HauptfensterFixture::TearDown();
    }
    // A search folder of its own holding copies of the fixtures given.
    QString ordner(const char* name, std::initializer_list<std::pair<const char*, const char*>> dateien)
    {
        // Each call makes its own folder under the fixture's temporary folder. The fixture files
        // are copied in under the target names given.
        const QString pfad = dir_.filePath(QLatin1String(name));
        EXPECT_TRUE(QDir().mkpath(pfad));
        for (const auto& [fixture, ziel] : dateien)
            EXPECT_TRUE(QFile::copy(QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/") + fixture,
                                    pfad + u'/' + QLatin1String(ziel)));
        // The search folder is set directly, which is the folder the search and batch commands
        // scan.
        shell::Ordner().Suchverzeichnis = pfad;
        return pfad;
    }
    const sprache::TextGruppe& dd() { return main_->Sprache().DruckDialogTexte; }

    std::vector<positions::ExportFunktion> exportVorher_;
};

// trigger() blocks in the dialog's modal loop. The zero-delay timer therefore runs inside that
// loop, where the dialog is the active modal widget.
TEST_F(Suchordner, TagSearchOpensTheChosenPosition)
{
    const QString pfad = ordner("suche", {{"wasser_din_iec.pos", "b.pos"}, {"klappe_wasser.pos", "a.pos"}});
    bool gesehen = false;
    QTimer::singleShot(0, main_.get(), [&] {
        auto* d = qobject_cast<shell::TMSNSuchDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        gesehen = true;
        EXPECT_EQ(d->windowTitle(), main_->Sprache().SuchTexte[1]);
        EXPECT_FALSE(d->windowTitle().isEmpty());
        // The tag is typed in small letters; the search still finds b.pos.
        QTest::keyClicks(d->MStelleEdit, "fv-101");
        QTest::mouseClick(d->Button1, Qt::LeftButton);
        ASSERT_EQ(d->ergebnisgrid->item(1, 1)->text(), "b.pos");
        // OK opens the file of the chosen result as the one position window.
        QTest::mouseClick(d->OKBtn, Qt::LeftButton);
    });
    main_->aktion("Mestellensuche1")->trigger();
    ASSERT_TRUE(gesehen);
    ASSERT_EQ(main_->Positionsfenster().size(), 1);
    EXPECT_EQ(main_->AktivesFenster()->Satz().Dateiname, pfad + "/b.pos");
    EXPECT_EQ(antworten_->count(), 0);
}

// The label says what the search does: the whole tag, capitals and small
// letters alike; a part of a tag finds nothing, so the label offers none.
TEST_F(Suchordner, TagSearchLabelAsksForWhatTheSearchMatches)
{
    ordner("teil", {{"wasser_din_iec.pos", "b.pos"}});
    // Per language, the word for "part" that the label must not contain.
    const std::pair<const char*, const char*> sprachen[] = {{"de", "Teil"}, {"e1", "part"}};
    for (const auto& [code, teil] : sprachen) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(main_->SetzeSprache(QString::fromLatin1(code)));
        QString label;
        QStringList gefunden;
        QTimer::singleShot(0, main_.get(), [&] {
            auto* d = qobject_cast<shell::TMSNSuchDlg*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            label = d->Label1->text();
            // "FV-10" is only a part of the tag and finds nothing. The full tag "fv-101" finds
            // b.pos.
            for (const char* text : {"FV-10", "fv-101"}) {
                d->MStelleEdit->setText(QString::fromLatin1(text));
                QTest::mouseClick(d->Button1, Qt::LeftButton);
                const QTableWidgetItem* i = d->ergebnisgrid->item(1, 1);
                gefunden << (i ? i->text() : QString());
            }
            // The dialog is closed without opening anything.
            d->reject();
        });
        main_->aktion("Mestellensuche1")->trigger();
        EXPECT_EQ(gefunden, QStringList({QString(), QStringLiteral("b.pos")}));
        EXPECT_FALSE(label.isEmpty());
        EXPECT_FALSE(label.contains(QLatin1String(teil), Qt::CaseInsensitive)) << label.toStdString();
    }
}

// The run asks once for the whole folder; only Yes opens and exports each
// file, in name order, and frees its window again.
TEST_F(Suchordner, BatchRunExportsEveryPositionFileAfterYes)
{
    struct Fall {
        const char* name;
        bool dateien;
        platform::ModalResult antwort;
        QStringList exporte;
        // Marks a case where an extra file that cannot be read is added.
        bool unlesbar = false;
    };
    // A file the program cannot read keeps the exports it has: they would
    // be written from an empty position.
    const Fall faelle[] = {
        {"leer", false, platform::ModalResult::Yes, {}},
        {"ja", true, platform::ModalResult::Yes, {"a.pos", "b.pos"}},
        {"nein", true, platform::ModalResult::No, {}},
        {"unlesbar", true, platform::ModalResult::Yes, {"a.pos", "b.pos"}, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString pfad =
            f.dateien ? ordner(f.name, {{"wasser_din_iec.pos", "b.pos"}, {"klappe_wasser.pos", "a.pos"}})
                      : ordner(f.name, {});
        if (f.unlesbar) {
            QFile neu(pfad + "/a2.pos");
            ASSERT_TRUE(neu.open(QIODevice::WriteOnly));
            // A file format version the program does not read. It is counted in the question, so
            // three files are named, but it gives no export.
            neu.write("[program]\r\nfileformat_version=9.9\r\n");
        }
        exportiert().clear();
        // The single scripted answer goes to the question that covers the whole folder.
        platform::ScriptedAnswerer antworten({f.antwort});
        main_->aktion("Listenneuerzeugen1")->trigger();
        QStringList erwartet;
        for (const QString& d : f.exporte)
            erwartet << pfad + u'/' + d;
        EXPECT_EQ(exportiert().join(u'\n').toStdString(), erwartet.join(u'\n').toStdString());
        // Every window opened for an export is closed again after the run.
        EXPECT_TRUE(main_->Positionsfenster().isEmpty());
        // The unread file's own message comes after the question.
        ASSERT_EQ(antworten.count(), f.unlesbar ? 2 : 1);
        const platform::MessageRequest& r = antworten.requests()[0];
        if (!f.dateien) {
            // With no position file in the folder, the run reports an error and asks nothing.
            EXPECT_EQ(r.text, dd().verbunden(30, 33));
            EXPECT_EQ(r.kind, platform::MsgKind::Error);
            EXPECT_EQ(r.helpContext, 15045);
        } else {
            // The question names the file count between two text parts: "2 " for the two copies,
            // "3 " once the unreadable file is added.
            EXPECT_EQ(r.text, dd().verbunden(34, 35) + (f.unlesbar ? "3 " : "2 ") + dd().verbunden(36, 42) + "VALVEDAT & PROTTAB !!");
            EXPECT_EQ(r.kind, platform::MsgKind::Confirmation);
            EXPECT_EQ(r.buttons, unsigned(platform::mbYesNo | platform::mbHelp));
            EXPECT_EQ(r.helpContext, 15040);
        }
    }
}

TEST_F(Suchordner, BatchRunAddsTheUnknownVelocityUnitOnce)
{
    ordner("leer", {});
    for (int lauf = 0; lauf < 2; ++lauf)
        main_->aktion("Listenneuerzeugen1")->trigger();
    for (int liste : {32, 33}) {
        const QStringList& l = fields::UnitLists[static_cast<std::size_t>(liste)];
        EXPECT_EQ(l.count("???"), 1) << liste;
        EXPECT_EQ(l.size(), 3) << liste;
        EXPECT_EQ(l.last(), "???") << liste;
    }
}

} // namespace
