// The standard template the build writes with no window, against what the
// program makes: a new position of the main window saves the same bytes,
// and no locale of the building machine changes them.
#include "hauptfenster_fixture.h"

#include "positions/posdatei.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <string>

namespace {

const QString kVorlage = QStringLiteral(TARVIK_BIN_DIR "/vor/standard.vor");

QByteArray lies(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The first line where two files differ, for the failure message.
std::string ersteAbweichung(const QByteArray& erwartet, const QByteArray& ist)
{
    const auto a = erwartet.split('\n'), b = ist.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
        if (a.value(i) != b.value(i))
            return "line " + std::to_string(i + 1) + ": template [" + a.value(i).trimmed().toStdString()
                   + "] got [" + b.value(i).trimmed().toStdString() + "]";
    return {};
}

using Vorlage = HauptfensterFixture;

TEST_F(Vorlage, ANewPositionOfTheMainWindowSavesTheBuiltTemplate)
{
    // The template is German, SI and written with a decimal point.
    main_->SetDezimalzeichen(u'.');
    ASSERT_TRUE(main_->NewEmptyPosition());
    sheets::TForm1* f = main_->AktivesFenster();
    ASSERT_TRUE(f);
    const QString ziel = dir_.filePath("neu.vor");
    ASSERT_EQ(positions::PositionDateiSpeichern(*f, ziel), QString());
    const QByteArray vorlage = lies(kVorlage), neu = lies(ziel);
    EXPECT_TRUE(neu == vorlage) << ersteAbweichung(vorlage, neu);
    EXPECT_EQ(antworten_->count(), 0);
}

TEST(VorlagenWerkzeug, TheBuildingMachinesLocaleDoesNotReachTheTemplate)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    for (const char* locale : {"de_DE.UTF-8", "C"}) {
        SCOPED_TRACE(locale);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"})
            env.insert(QLatin1String(name), QLatin1String(locale));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), tmp.filePath(QStringLiteral("config")));
        const QString ziel = tmp.filePath(QStringLiteral("%1.vor").arg(QLatin1String(locale)));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(BUILDVORLAGE_PATH), {QStringLiteral(TARVIK_BIN_DIR), ziel});
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QByteArray vorlage = lies(kVorlage), neu = lies(ziel);
        EXPECT_TRUE(neu == vorlage) << ersteAbweichung(vorlage, neu);
    }
}

} // namespace
