// The news at start of the real main window: once per user key, on request
// from the News command afterwards, nothing without a news file.
#include "hauptfenster_fixture.h"

#include "shell/neuigkeiten.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

class NeuigkeitenBeimStart : public HauptfensterFixture {
protected:
    void SetUp() override
    {
        user_ = qgetenv("USER");
        nw_ = qgetenv("NWUSERNAME");
        qputenv("USER", "anna");
        qunsetenv("NWUSERNAME");
        HauptfensterFixture::SetUp();
    }
    void TearDown() override
    {
        HauptfensterFixture::TearDown();
        qputenv("USER", user_);
        if (nw_.isNull())
            qunsetenv("NWUSERNAME");
        else
            qputenv("NWUSERNAME", nw_);
    }
    // The program ends and starts again.
    void neuStarten()
    {
        main_->close();
        main_.reset();
        main_ = std::make_unique<TMainForm>();
        shell::HauptfensterStarten(*main_, {dir_.path(), dir_.path(), QString(), QString()});
    }
    shell::TNewsForm* news() { return main_->findChild<shell::TNewsForm*>(); }
    bool gezeigt() { return news() && news()->isVisible(); }

    QByteArray user_, nw_;
};

TEST_F(NeuigkeitenBeimStart, ShownOncePerUserKeyThenOnRequest)
{
    // No news file: no window, no command.
    EXPECT_FALSE(news());
    main_->NeuigkeitenZeigen();
    EXPECT_FALSE(news());
    EXPECT_FALSE(main_->aktion("News1")->isVisible());

    QFile datei(dir_.filePath("news.txt"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("Neu in 4.70:\r\nmehr Ventile\r\n");
    datei.close();
    const struct {
        const char* fall;
        const char* nw; // NWUSERNAME; null: not set
        bool gezeigt;
    } starts[] = {
        {"first start", nullptr, true}, // key "anna_": no network name differs from USER
        {"second start", nullptr, false},
        {"empty network name", "", false},
        {"same as USER", "anna", true}, // key "anna"
        {"network name", "a.b", true},
        {"network name again", "a.b", false},
    };
    for (const auto& s : starts) {
        SCOPED_TRACE(s.fall);
        if (s.nw)
            qputenv("NWUSERNAME", s.nw);
        else
            qunsetenv("NWUSERNAME");
        neuStarten();
        ASSERT_TRUE(news());
        EXPECT_EQ(gezeigt(), s.gezeigt);
        EXPECT_TRUE(main_->aktion("News1")->isVisible());
        EXPECT_EQ(news()->Memo1->toPlainText(), "Neu in 4.70:\nmehr Ventile");
        // Closed it hides; the command shows it again.
        news()->Button1->click();
        EXPECT_FALSE(gezeigt());
        main_->aktion("News1")->trigger();
        EXPECT_TRUE(gezeigt());
        EXPECT_EQ(main_->findChildren<shell::TNewsForm*>().size(), 1);
    }
    EXPECT_EQ(shell::GesehenListeLaden(TMainForm::GesehenListe()), (QStringList{"anna_", "anna", "anna_a.b"}));
    EXPECT_EQ(QFileInfo(TMainForm::GesehenListe()).absolutePath(), QFileInfo(platform::SettingsStoreFile()).absolutePath());
    EXPECT_EQ(antworten_->count(), 0);
}

} // namespace
