// A settings store the program reads but cannot write: every command that
// keeps a setting says so once and does its work all the same; the program
// and its positions go on.
#include "benutzerweg_fixture.h"

#include "editors/dienste.h"
#include "editors/medien.h"
#include "editors/viewoptions.h"
#include "fields/referenzdb.h"
#include "fields/comboBok_widgets.h"
#include "fluids/medien/mediennamen.h"
#include "positions/projektansicht.h"
#include "sheets/projektform.h"
#include "shell/einstellungsdialoge.h"
#include "shell/startablauf.h"
#include "valves/katalog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

// Fixture whose settings store is an INI file the program can read but cannot replace, naming an
// older catalog copy. SetUp swaps several global hooks and settings, and TearDown must put each
// one back so that later tests again use the registry store, the real folder dialog, empty view
// columns and a closed catalog.
class Schreibfehler : public BenutzerwegFixture {
protected:
    void SetUp() override
    {
        BenutzerwegFixture::SetUp();
        // On a fatal failure in the base set-up there is no usable main window, so nothing below
        // may run.
        if (HasFatalFailure())
            return;
        // Every folder dialog now returns ordnerWahl_, which a case sets just before it triggers a
        // project command. The previous hook is kept so TearDown can restore it.
        ordnerVorher_ = editors::SetzeOrdnerDialog([this](const QString&) { return ordnerWahl_; });
        // View columns and the open catalog are global. They are cleared here so that no earlier
        // test decides which catalog question appears or what the view options show.
        positions::ViewSpalten().clear();
        valves::KatalogSchliessen();
        // An older copy of the catalog, which the settings name: the program
        // asks whether to load the standard one instead.
        const QString standard = dir_.filePath("db/ac/catalog");
        alterKatalog_ = dir_.filePath("alter_katalog");
        ASSERT_TRUE(QFile::copy(standard, alterKatalog_));
        QFile alt(alterKatalog_);
        // The file is opened read-write because setFileTime works through an open handle.
        ASSERT_TRUE(alt.open(QIODevice::ReadWrite));
        ASSERT_TRUE(alt.setFileTime(QFileInfo(standard).lastModified().addDays(-2), QFileDevice::FileModificationTime));
        alt.close();

        // The store: an INI file that reads, and that no writer can replace,
        // whoever runs the program (file permissions do not bind the
        // superuser): its name leaves no room for the writer's lock file and
        // temporary file beside it.
        ini_ = dir_.filePath(QString(251 - 4, QLatin1Char('e')) + QStringLiteral(".ini"));
        QFile f(ini_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The two sections use CRLF line endings. Katalog names the backdated copy, so loading a
        // catalog later runs into the question about the older file.
        f.write(QStringLiteral("[Sprachen]\r\nSprachdatei=de\r\n[Eigenschaften]\r\nKatalog=%1\r\n")
                    .arg(alterKatalog_)
                    .toUtf8());
        f.close();
        // From here on every platform setting call reads and writes this file, until TearDown
        // restores kRegistryStore.
        platform::SettingsIniPath = ini_;
        // Both preconditions are checked: reading works and writing throws SettingsWriteError. If
        // the store were writable, none of the assertions below would prove anything.
        ASSERT_EQ(platform::ReadSettingString("Eigenschaften", "Katalog", ""), alterKatalog_);
        ASSERT_THROW(platform::WriteSettingString("Sprachen", "Charset", "no"), platform::SettingsWriteError);
        // This snapshot is what each case compares against to show the file was never rewritten.
        inhalt_ = datei();
    }
    void TearDown() override
    {
        platform::SettingsIniPath = QString::fromLatin1(platform::kRegistryStore);
        // Project windows are marked saved so that closing them in the base TearDown asks no save
        // question; no answers are queued at that point.
        for (sheets::TForm1* f : main_ ? main_->Positionsfenster() : QList<sheets::TForm1*>())
            if (auto* p = qobject_cast<sheets::TProjektForm*>(f))
                p->ProjektGespeichert = true;
        if (editors::TMedien* m = editors::TMedien::Vorhanden())
            m->hide();
        BenutzerwegFixture::TearDown();
        editors::SetzeOrdnerDialog(ordnerVorher_);
        // The global hooks and options are reset only after the base TearDown, because closing the
        // windows could still read them.
        fields::Optionen().Projektdateimodus = false;
        positions::ViewSpalten().clear();
        valves::KatalogSchliessen();
    }
    QByteArray datei() const
    {
        QFile f(ini_);
        // Returns an empty array when the file cannot be opened, which then fails the comparison
        // with inhalt_.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The boxes that said the store could not be written.
    int schreibfehler() const
    {
        int n = 0;
        // A box counts only if it starts with "Unable to write" and names ini_, so errors about
        // any other file are not counted.
        for (const platform::MessageRequest& r : antworten_->requests())
            if (r.text.startsWith(QStringLiteral("Unable to write")) && r.text.contains(ini_))
                ++n;
        return n;
    }

    QString ini_, alterKatalog_;
    QByteArray inhalt_;
    std::optional<QString> ordnerWahl_;
    editors::OrdnerDialog ordnerVorher_;
};

TEST_F(Schreibfehler, EveryCommandThatKeepsASettingSaysSoOnceAndDoesItsWork)
{
    sheets::TForm1* f = neuePosition();
    ASSERT_NE(f, nullptr);
    const QString projekte = dir_.filePath("projekte");
    ASSERT_TRUE(QDir().mkpath(projekte));
    // A medium the program remembers as recently used (numbers 3 to 19999),
    // other than `ausser`.
    auto einMedium = [](const QComboBox& c, int ausser = -1) {
        for (int i = 1; i < c.count(); ++i)
            if (const int n = c.itemData(i).toInt(); n > 2 && n < 20000 && n != ausser)
                return i;
        return -1;
    };
    // Shared across cases: the combo case passes it as ausser, so its choice differs from the one
    // the media window just made and the medium really changes.
    int gewaehlt = -1;

    // The cases run in order and share f, gewaehlt and ordnerWahl_. The F2 and catalog cases
    // replace f with the window they open, and the checks read that f.
    const struct {
        const char* befehl;
        std::function<void()> tun;
        std::function<void()> pruefen; // what the command did all the same
    } faelle[] = {
        {"OK of the media window",
         [&] {
             main_->aktion(QStringLiteral("SpeedButton8"))->trigger();
             editors::TMedien* m = editors::TMedien::Vorhanden();
             ASSERT_TRUE(m);
             // The position is marked saved first, so the later EXPECT_FALSE shows that this OK
             // itself marked it changed.
             f->Satz().setgespeichert(true);
             const int i = einMedium(*m->MediumBox);
             ASSERT_GE(i, 0);
             m->MediumBox->setCurrentIndex(i);
             // setCurrentIndex does not emit activated, so the signal is emitted by hand to act
             // like a user's choice.
             emit m->MediumBox->activated(i);
             gewaehlt = m->MediumBox->itemData(i).toInt();
             QTest::mouseClick(m->OkB, Qt::LeftButton);
         },
         [&] {
             EXPECT_EQ(f->Satz().MediumNr, gewaehlt);
             EXPECT_EQ(f->MediumCBox->currentText(), f->Satz().Mediumname);
             EXPECT_FALSE(f->Satz().Gespeichert);
             EXPECT_TRUE(medien::MedLastUsed.startsWith(QStringLiteral("%1,").arg(gewaehlt)));
         }},
        {"the medium combo",
         [&] {
             aktivieren(f->window());
             const int i = einMedium(*f->MediumCBox, gewaehlt);
             ASSERT_GT(i, 0);
             f->MediumCBox->setFocus();
             // The index is set one above the target, and the Down key then moves the combo onto
             // it through its own key handling.
             f->MediumCBox->setCurrentIndex(i - 1);
             QTest::keyClick(f->MediumCBox, Qt::Key_Down);
             gewaehlt = f->MediumCBox->itemData(i).toInt();
         },
         [&] {
             EXPECT_EQ(f->Satz().MediumNr, gewaehlt);
             EXPECT_EQ(f->Satz().Mediumname, f->MediumCBox->currentText());
             EXPECT_TRUE(medien::MedLastUsed.startsWith(QStringLiteral("%1,").arg(gewaehlt)))
                 << medien::MedLastUsed.toStdString();
         }},
        {"create project",
         [&] {
             ordnerWahl_ = projekte;
             main_->aktion(QStringLiteral("Projekterstellen1"))->trigger();
         },
         [&] { EXPECT_EQ(shell::Ordner().Suchverzeichnis, projekte); }},
        {"open project",
         [&] {
             ordnerWahl_ = dir_.path();
             main_->aktion(QStringLiteral("Projektffnen1"))->trigger();
         },
         [&] { EXPECT_EQ(shell::Ordner().Suchverzeichnis, dir_.path()); }},
        {"OK of the view options, kept for later runs",
         [&] {
             // Project file mode is on only while the project is created, so that this command
             // opens a project window; it is switched off again at once.
             fields::Optionen().Projektdateimodus = true;
             main_->aktion(QStringLiteral("Projekterstellen1"))->trigger();
             fields::Optionen().Projektdateimodus = false;
             auto* p = qobject_cast<sheets::TProjektForm*>(main_->AktivesFenster());
             ASSERT_TRUE(p);
             // The dialog is modal, so the handler is queued and runs inside its event loop. It
             // removes the first column, ticks "keep for later runs" and presses OK. If OK leaves
             // the dialog open, reject closes it so the test cannot hang.
             QTimer::singleShot(0, p, [] {
                 auto* d = qobject_cast<editors::TViewOptions*>(QApplication::activeModalWidget());
                 ASSERT_TRUE(d);
                 d->ViewListBox->setCurrentRow(0);
                 QTest::mouseClick(d->SpaltenWeg, Qt::LeftButton);
                 d->SaveEinstellungen->setChecked(true);
                 QTest::mouseClick(d->okbtn, Qt::LeftButton);
                 if (d->isVisible()) // OK gave up
                     d->reject();
             });
             p->AnsichtOpt->trigger();
         },
         [&] {
             // Expected columns are the standard view without its first entry, compared by field
             // number only.
             std::vector<positions::AnsichtsEintrag> ohneErste = positions::StandardAnsicht();
             ohneErste.erase(ohneErste.begin());
             ASSERT_EQ(positions::ViewSpalten().size(), ohneErste.size());
             for (std::size_t i = 0; i < ohneErste.size(); ++i)
                 EXPECT_EQ(positions::ViewSpalten()[i].feldnummer, ohneErste[i].feldnummer);
         }},
        {"Ignore to the case-order question of F2",
         [&] {
             ASSERT_TRUE(main_->LoadPositionFile(
                 QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/wasser_din_iec.pos"), false));
             f = main_->AktivesFenster();
             // The file's medium data stay; the cases keep their order.
             antworten_->push(platform::ModalResult::No);
             antworten_->push(platform::ModalResult::Ignore);
             befehl(Qt::Key_F2);
         },
         [&] {
             ASSERT_GE(antworten_->count(), 2);
             EXPECT_EQ(antworten_->requests()[1].helpContext, 747410) << "the case-order question";
             EXPECT_TRUE(f->Satz().VentilErgebnisseAktuell());
         }},
        {"Yes to the catalog question",
         [&] {
             // Ctrl+N opens a new position, and f follows it so the check reads that window's
             // catalog.
             befehl(Qt::Key_N, Qt::ControlModifier);
             f = main_->AktivesFenster();
             antworten_->push(platform::ModalResult::Yes);
             main_->aktion(QStringLiteral("KORDAN1"))->trigger();
         },
         [&] {
             ASSERT_GE(antworten_->count(), 1);
             EXPECT_TRUE(antworten_->requests()[0].text.contains(alterKatalog_));
             EXPECT_EQ(f->Satz().Katalog, QStringLiteral("KORDAN"));
             // Answering Yes loads the standard catalog in place of the older copy the store
             // names.
             EXPECT_EQ(valves::KatalogPfad(), dir_.filePath("db/ac/catalog"));
         }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.befehl);
        antworten_.reset(); // before the next takes its place
        antworten_ = std::make_unique<platform::ScriptedAnswerer>();
        fall.tun();
        ruhe();
        // Exactly one write-failure box per command, not none and not one per key.
        EXPECT_EQ(schreibfehler(), 1);
        // The box came from the command, not from a handler that gave up.
        for (const platform::MessageRequest& r : antworten_->requests())
            if (r.kind == platform::MsgKind::Error && !r.text.contains(ini_))
                ADD_FAILURE() << r.text.toStdString();
        fall.pruefen();
        EXPECT_EQ(datei(), inhalt_) << "the store is never written over";
        EXPECT_TRUE(main_->isVisible());
    }
}

// A settings dialog's OK writes many keys: one box names every key not
// written and the cause, not a box for each key.
TEST_F(Schreibfehler, ASettingsDialogsOkShowsOneBoxNamingEveryKeyNotWritten)
{
    const struct {
        const char* dialog;
        std::function<void()> ok;
        QStringList schluessel; // some of the keys the box names
    } faelle[] = {
        {"further settings",
         [&] {
             auto* d = static_cast<shell::TWEinstel*>(main_->Einstellungsdialog());
             d->show();
             d->OKBtn->click();
             EXPECT_FALSE(d->isVisible());
         },
         {QStringLiteral("Verzeichnisse/Suchverzeichnis"), QStringLiteral("Farben/Textfarbe"),
          QStringLiteral("Meldungen/QVertauschung"), QStringLiteral("technische Variablen/Specific Gravity")}},
        {"takeover, kept",
         [&] {
             auto* d = static_cast<shell::TPrgVUebern*>(main_->Uebernahmedialog());
             d->show();
             d->SpeichernCheckBox->setChecked(true);
             d->okbtn->click();
             EXPECT_FALSE(d->isVisible());
         },
         {QStringLiteral("Eigenschaften/Ventil und Antrieb immer übernehmen"),
          QStringLiteral("Eigenschaften/Rohrdaten immer übernehmen")}},
    };
    // If the heading were empty, the startsWith check below would pass for any text.
    const QString kopf = fields::DbSprachText(1382);
    ASSERT_FALSE(kopf.isEmpty());
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.dialog);
        antworten_.reset();
        antworten_ = std::make_unique<platform::ScriptedAnswerer>();
        fall.ok();
        ruhe();
        // A single box per OK, however many keys failed.
        ASSERT_EQ(antworten_->count(), 1);
        const platform::MessageRequest& box = antworten_->requests()[0];
        EXPECT_EQ(box.kind, platform::MsgKind::Error);
        EXPECT_TRUE(box.text.startsWith(kopf + u'\n')) << box.text.toStdString();
        for (const QString& k : fall.schluessel)
            EXPECT_TRUE(box.text.contains(u'\n' + k + u'\n')) << k.toStdString();
        // The cause once, naming the store.
        EXPECT_EQ(box.text.count(QStringLiteral("Unable to write")), 1) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(ini_));
        EXPECT_EQ(datei(), inhalt_);
    }
}

} // namespace
