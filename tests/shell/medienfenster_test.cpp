// The media window from the main window: the speed button and the medium
// combo's "..." open it for the active position.
#include "hauptfenster_fixture.h"

#include "editors/medien.h"
#include "fields/comboBok_widgets.h"
#include "fluids/medien/mediennamen.h"
#include "sheets/form1.h"
#include "shell/mainform.h"
#include "shell/programmstart.h"
#include "shell/startablauf.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QDirIterator>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

namespace {

class Medienfenster : public HauptfensterFixture {};

TEST_F(Medienfenster, SpeedButtonAndDotsOpenItForTheActivePosition)
{
    ASSERT_TRUE(main_->NewEmptyPosition());
    sheets::TForm1* f = main_->AktivesFenster();
    ASSERT_TRUE(f);
    const std::pair<const char*, std::function<void()>> wege[] = {
        {"SpeedButton8", [&] {
             QAction* a = main_->aktion(QStringLiteral("SpeedButton8"));
             ASSERT_TRUE(a->isEnabled());
             a->trigger();
         }},
        {"...", [&] {
             f->FuelleMediumCBox();
             fields::TComboBok* c = f->MediumCBox;
             ASSERT_EQ(c->itemData(c->count() - 1).toInt(), medien::kKeinMediumNummer);
             c->setCurrentIndex(c->count() - 1);
             f->MediumCBoxChange();
         }},
    };
    for (const auto& [name, weg] : wege) {
        SCOPED_TRACE(name);
        if (editors::TMedien* m = editors::TMedien::Vorhanden())
            m->hide();
        weg();
        editors::TMedien* m = editors::TMedien::Vorhanden();
        ASSERT_TRUE(m);
        EXPECT_TRUE(m->isVisible());
        EXPECT_EQ(m->Position(), f);
        m->hide();
    }
    EXPECT_EQ(antworten_->count(), 0);

    // OK gives the chosen medium to the position and its combo.
    main_->aktion(QStringLiteral("SpeedButton8"))->trigger();
    editors::TMedien* m = editors::TMedien::Vorhanden();
    ASSERT_TRUE(m);
    f->Satz().setgespeichert(true);
    ASSERT_EQ(m->MediumBox->itemData(0).toInt(), 0);
    emit m->MediumBox->activated(0);
    m->OkB->click();
    EXPECT_FALSE(m->isVisible());
    EXPECT_EQ(f->Satz().MediumNr, 0);
    EXPECT_EQ(f->MediumCBox->currentText(), m->MediumBox->itemText(0));
    EXPECT_FALSE(f->Satz().Gespeichert);
}

// F4 in the media window takes the cases into the user table; the main
// window's F4 (medium data of the position) must not make it ambiguous.
TEST_F(Medienfenster, F4InTheWindowIsItsOwn)
{
    ASSERT_TRUE(main_->NewEmptyPosition());
    main_->show();
    main_->aktion(QStringLiteral("SpeedButton8"))->trigger();
    editors::TMedien* m = editors::TMedien::Vorhanden();
    ASSERT_TRUE(m);
    m->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m));
    QSignalSpy eigenes(m->GetData, &QAction::triggered);
    QSignalSpy haupt(main_->aktion(QStringLiteral("Mediumsdatenberechnen1")), &QAction::triggered);
    m->UserGrid->setFocus();
    QTest::keyClick(m->UserGrid, Qt::Key_F4);
    EXPECT_EQ(eigenes.count(), 1);
    EXPECT_EQ(haupt.count(), 0);
    m->hide();
}

// The window is not one of the position's sheets: the main window's command
// keys do nothing in it, whichever of its controls holds the focus.
TEST_F(Medienfenster, TheMainWindowsCommandKeysDoNotActInIt)
{
    ASSERT_TRUE(main_->NewEmptyPosition());
    main_->show();
    main_->aktion(QStringLiteral("SpeedButton8"))->trigger();
    editors::TMedien* m = editors::TMedien::Vorhanden();
    ASSERT_TRUE(m);
    m->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m));
    const std::pair<const char*, QKeyCombination> befehle[] = {
        {"ventilberechnen1", QKeyCombination(Qt::Key_F2)},
        {"Antriebberechnen1", QKeyCombination(Qt::Key_F3)},
        {"FileSaveItem", QKeyCombination(Qt::ControlModifier, Qt::Key_S)},
    };
    for (const auto& [aktion, taste] : befehle) {
        SCOPED_TRACE(aktion);
        QAction* a = main_->aktion(QString::fromLatin1(aktion));
        ASSERT_TRUE(a);
        a->setEnabled(true);
        QSignalSpy ausgeloest(a, &QAction::triggered);
        for (QWidget* feld : {static_cast<QWidget*>(m->Edit1), static_cast<QWidget*>(m->UserGrid)}) {
            feld->setFocus();
            QTest::keyClick(feld, taste.key(), taste.keyboardModifiers());
        }
        EXPECT_EQ(ausgeloest.count(), 0);
        EXPECT_TRUE(m->isVisible());
    }
    m->hide();
}

// The first start of a user whose desktop names no templates folder, with
// fresh settings: the template folder is one of the user's own, filled from
// the installation's, the settings name it, and a user medium saved from
// the media window goes there; the installation is left as it was.
TEST_F(Medienfenster, AFreshStartKeepsTheTemplatesAndUserMediaOutOfTheInstallation)
{
    // The installation's templates, and a user without a desktop folder list.
    ASSERT_TRUE(QDir(dir_.path()).mkpath("vor"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TARVIK_BIN_DIR "/vor/standard.vor"), dir_.filePath("vor/standard.vor")));
    QTemporaryDir benutzer;
    ASSERT_TRUE(benutzer.isValid());
    struct Umgebung {
        const char* name;
        QByteArray vorher;
        bool gesetzt;
    };
    std::vector<Umgebung> umgebung;
    for (const char* name : {"XDG_TEMPLATES_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        umgebung.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
    struct Zurueck {
        std::vector<Umgebung>& u;
        ~Zurueck()
        {
            for (const Umgebung& e : u)
                e.gesetzt ? qputenv(e.name, e.vorher) : qunsetenv(e.name);
        }
    } zurueck{umgebung};
    qunsetenv("XDG_TEMPLATES_DIR");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(benutzer.filePath("config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(benutzer.filePath("daten")));
    // What the installation holds where the program could write.
    auto installation = [this] {
        QStringList dateien;
        for (const char* teil : {"vor", "spr", "db/MediaData"})
            for (QDirIterator i(dir_.filePath(teil), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                QDirIterator::Subdirectories);
                 i.hasNext();)
                dateien << i.next();
        dateien.sort();
        return dateien;
    };

    // The program starts again with fresh settings.
    for (sheets::TForm1* f : main_->Positionsfenster())
        f->Satz().Gespeichert = true;
    main_->close();
    main_.reset();
    platform::SetSettingsStoreFolder(dir_.filePath("frisch"));
    platform::WriteSettingString("Sprachen", "Sprachdatei", "de");
    const QStringList vorher = installation();
    main_ = std::make_unique<TMainForm>();
    shell::Benutzerordner ordner = shell::SystemBenutzerordner();
    ordner.programm = ordner.dokumente = dir_.path();
    shell::HauptfensterStarten(*main_, ordner);
    shell::ZweiteStarthaelfte(*main_, {"tarvik"});
    ASSERT_TRUE(main_->SpracheGeladen());

    const QString eigene = shell::Ordner().Vorlagenverzeichnis;
    EXPECT_TRUE(eigene.startsWith(benutzer.path() + u'/')) << eigene.toStdString();
    EXPECT_EQ(platform::ReadSettingString("Verzeichnisse", "Vorlagen-Verzeichnis", ""), eigene);
    EXPECT_TRUE(QFile::exists(eigene + "/standard.vor"));

    // A user medium: water's table edited and saved by leaving the tab.
    ASSERT_TRUE(main_->NewEmptyPosition());
    main_->aktion(QStringLiteral("SpeedButton8"))->trigger();
    editors::TMedien* m = editors::TMedien::Vorhanden();
    ASSERT_TRUE(m);
    emit m->MediumBox->activated(0);
    m->PageControl1->setCurrentWidget(m->TabSheet5);
    const QStringList zeile{"26.85", "10", "", "0.5", "990", "1", "", "100"};
    for (int c = 0; c < zeile.size(); ++c)
        m->UserGrid->setItem(2, c, new QTableWidgetItem(zeile[c]));
    ASSERT_TRUE(m->Geaendert());
    m->PageControl1->setCurrentWidget(m->TabSheet4);
    EXPECT_FALSE(m->Geaendert());
    m->hide();
    EXPECT_TRUE(m->Dateipfad().startsWith(eigene + "/MediaData/")) << m->Dateipfad().toStdString();
    EXPECT_TRUE(QFile::exists(m->Dateipfad()));
    EXPECT_EQ(installation().join(u'\n').toStdString(), vorher.join(u'\n').toStdString());
    EXPECT_EQ(antworten_->count(), 0);
}

} // namespace
