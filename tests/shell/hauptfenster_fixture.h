#pragma once
// A program folder with the built language files and reference database, a
// settings store of its own, and a started main window in German.

#include "fields/optionen.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "sheets/form1.h"
#include "shell/mainform.h"
#include "shell/programmstart.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

class HauptfensterFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        fields::SetSettingsStoreFolder(dir_.filePath("config"));
        fields::SettingsIniPath = QString::fromLatin1(fields::kRegistryStore);
        const QString spr = dir_.filePath("spr");
        ASSERT_TRUE(QDir().mkpath(spr));
        for (const char* d : {"Tarv2e1.spr", "Tarv2de.spr", "MedE1.spr", "Medde.spr", "db1.mdb"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(TARVIK_BIN_DIR "/spr/") + d, spr + "/" + d)) << d;
        fields::WriteSettingString("Sprachen", "Sprachdatei", "de");
        fields::WriteSettingString("Verzeichnisse", "Suchverzeichnis", dir_.path());

        antworten_ = std::make_unique<platform::ScriptedAnswerer>();
        main_ = std::make_unique<TMainForm>();
        shell::HauptfensterStarten(*main_, {dir_.path(), dir_.path(), QString()});
        shell::ZweiteStarthaelfte(*main_, {"tarvik"});
        ASSERT_TRUE(main_->SpracheGeladen());
        ASSERT_EQ(antworten_->count(), 0) << antworten_->requests()[0].text.toStdString();
    }
    void TearDown() override
    {
        if (main_) {
            for (sheets::TForm1* f : main_->Positionsfenster())
                f->Gespeichert = true;
            main_->close();
        }
        main_.reset();
        antworten_.reset();
        TMainForm::SetzePositionLader({});
        fields::SetSettingsStoreFolder(QString());
        fields::PositionWirdGeladen = false;
        platform::setDialogTexts({});
    }

    QTemporaryDir dir_;
    std::unique_ptr<platform::ScriptedAnswerer> antworten_;
    std::unique_ptr<TMainForm> main_;
};
