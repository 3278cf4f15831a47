#pragma once
// A program folder with the built language files, reference database and
// data files and help, a settings store of its own, and a started main window in
// German; a new position in it as Ctrl+N makes one.

#include "editors/flashing.h"
#include "support/pdf_wahl.h"
#include "fields/datenmodul.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "fields/textgruppen.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "printing/druck.h"
#include "printing/druckdialog_widgets.h"
#include "sheets/form1.h"
#include "sheets/projektform.h"
#include "shell/diagramme.h"
#include "shell/mainform.h"
#include "shell/programmstart.h"
#include "valves/quelbolibrary.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// While one lives, the print dialog answers as a user who chooses the PDF
// file (the printer list's last entry) named `pdf` and presses OK.
class PdfDruckdialog {
public:
    explicit PdfDruckdialog(const QString& pdf)
        : vorher_(printing::Tdruckendialog::SetzeAntwort([pdf](printing::Tdruckendialog& d) {
            testsupport::PdfWaehlen(d, pdf);
            return true;
        }))
    {
    }
    ~PdfDruckdialog() { printing::Tdruckendialog::SetzeAntwort(std::move(vorher_)); }
    PdfDruckdialog(const PdfDruckdialog&) = delete;
    PdfDruckdialog& operator=(const PdfDruckdialog&) = delete;

private:
    printing::Tdruckendialog::Antwort vorher_;
};

class HauptfensterFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // The start makes the search folder the process's current folder;
        // it goes with the test.
        arbeitsordner_ = QDir::currentPath();
        // The clipboard is the desktop's, not the window's: a window starts
        // on an empty one, and what its test copied goes with the test.
        QGuiApplication::clipboard()->clear();
        platform::SetSettingsStoreFolder(dir_.filePath("config"));
        platform::SettingsIniPath = QString::fromLatin1(platform::kRegistryStore);
        const QString spr = dir_.filePath("spr");
        ASSERT_TRUE(QDir().mkpath(spr));
        for (const char* d : {"Tarv2e1.spr", "Tarv2de.spr", "MedE1.spr", "Medde.spr", "db1.mdb"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(TARVIK_BIN_DIR "/spr/") + d, spr + "/" + d)) << d;
        // The program's data files: media, pipes, ratings.
        ASSERT_TRUE(QFile::link(QStringLiteral(TARVIK_BIN_DIR "/db"), dir_.filePath("db")));
        ASSERT_TRUE(QFile::link(QStringLiteral(TARVIK_BIN_DIR "/help"), dir_.filePath("help")));
        platform::WriteSettingString("Sprachen", "Sprachdatei", "de");
        platform::WriteSettingString("Verzeichnisse", "Suchverzeichnis", dir_.path());

        antworten_ = std::make_unique<platform::ScriptedAnswerer>();
        main_ = std::make_unique<TMainForm>();
        shell::HauptfensterStarten(*main_, benutzerordner());
        shell::ZweiteStarthaelfte(*main_, {"tarvik"});
        shell::DatenModulAnlegen();
        ASSERT_TRUE(main_->SpracheGeladen());
        // Both dBase tables are written after every save by default; a test
        // that saves a position asks for them when it wants them.
        fields::Optionen().ProjekttabelleErzeugen = false;
        fields::Optionen().VentildatentabelleErzeugen = false;
        ASSERT_EQ(antworten_->count(), 0) << antworten_->requests()[0].text.toStdString();
    }
    void TearDown() override
    {
        if (main_) {
            for (sheets::TForm1* f : main_->Positionsfenster())
                f->Satz().Gespeichert = true;
            main_->close();
        }
        main_.reset();
        // The window's language lent its tables to the run's texts, and the
        // window itself to the commands of other windows: both are gone, and
        // the next test of the process must not reach them.
        fields::SetzeTextgruppen({});
        fields::SetzeDbTextQuellen({}, {}, {});
        shell::SetzeNeuigkeitenSichtbar({});
        editors::SetzeFlashingBefehl({});
        sheets::TProjektForm::SetzeProjekttool({});
        sheets::TProjektForm::SetzeVorlagenordner({});
        fields::DatenModulFreigeben();
        antworten_.reset();
        TMainForm::SetzePositionLader({});
        platform::SetSettingsStoreFolder(QString());
        platform::setDialogTexts({});
        // The printer and its paper are the run's: what a test chose in the
        // print dialog or the printer set-up goes with it.
        printing::Druckerwahl() = {};
        QGuiApplication::clipboard()->clear();
        QDir::setCurrent(arbeitsordner_);
    }

    // The program folder and the user's folders of the start: the test's
    // folder, with the user's data folder in it.
    shell::Benutzerordner benutzerordner() const
    {
        return {dir_.path(), dir_.path(), QString(), dir_.filePath("daten")};
    }

    // Whether an open position window is still marked as being read or
    // prepared.
    bool EinFensterLaedt() const
    {
        for (sheets::TForm1* f : main_->Positionsfenster())
            if (f->Satz().Lauf.WirdGeladen)
                return true;
        return false;
    }

    // The built calculation library, for the tests that size.
    void RechenbibliothekLaden()
    {
        QString fehler;
        ASSERT_TRUE(valves::QuelboLibrary::instance().load(QStringLiteral(TARVIK_BIN_DIR), &fehler))
            << fehler.toStdString();
    }

    // A new position from the standard template, as Ctrl+N makes it.
    sheets::TForm1* NeuePosition()
    {
        if (!QFile::exists(dir_.filePath("vor/standard.vor"))) {
            EXPECT_TRUE(QDir(dir_.path()).mkpath("vor"));
            EXPECT_TRUE(
                QFile::copy(QStringLiteral(TARVIK_BIN_DIR "/vor/standard.vor"), dir_.filePath("vor/standard.vor")));
        }
        main_->show();
        QApplication::setActiveWindow(main_.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(main_.get()));
        QTest::keyClick(main_.get(), Qt::Key_N, Qt::ControlModifier);
        EXPECT_EQ(antworten_->count(), 0);
        return main_->AktivesFenster();
    }

    QTemporaryDir dir_;
    QString arbeitsordner_;
    std::unique_ptr<platform::ScriptedAnswerer> antworten_;
    std::unique_ptr<TMainForm> main_;
};
