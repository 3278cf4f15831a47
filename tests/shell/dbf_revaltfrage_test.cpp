// The revision question of the dBase tables as the program installs it: the
// real dialog, answered with Esc, leaves the table as it was.
#include "shell/austauschdialoge.h"
#include "valves/dbfexport.h"

#include "fields/referenzdb.h"
#include "platform/dialogs.h"
#include "positions/position.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Hashes the whole file with SHA-256, or gives the marker "<missing>" when it can't be opened, so
// a table that vanished never matches the hash taken before.
QByteArray hash(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray("<missing>");
}

TEST(DbfRevAltFrage, EscInTheRealQuestionWritesNothing)
{
    // Each text number comes back as "T" or "M" plus the number, so the dialog title can be
    // checked as plain numbers: the expected "M533M534" is two "M" texts put together.
    fields::SetzeDbTextQuellen([](int n) { return QStringLiteral("T%1").arg(n); },
                               [](int n) { return QStringLiteral("M%1").arg(n); },
                               [] { return QStringLiteral("en"); });
    // Counts the message boxes raised while it lives; the end of the test expects none, so Esc
    // must not lead to a follow-up box.
    platform::ScriptedAnswerer boxen;
    QTemporaryDir tmp;
    positions::Position p;
    p.MessNr = QStringLiteral("FV-7");
    p.Dateiname = tmp.filePath(QStringLiteral("a.pos"));
    // The first write creates the table, so there is a baseline to compare against.
    valves::ValvedatSchreiben(p);
    const QString tabelle = tmp.filePath(QStringLiteral("valvedat.dbf"));
    const QByteArray vorher = hash(tabelle);
    ASSERT_NE(vorher, QByteArray("<missing>"));

    // Only from here on does a write ask the installed question; the hook and the text sources are
    // reset after the second write so later tests don't see them.
    valves::SetzeRevAltFrage(shell::RevAltFrage);
    shell::Tvdatform& d = shell::vdatform();
    QString titel;
    QObject lauf;
    // A zero-delay timer fires only once an event loop runs, here the loop of the question that
    // the second write shows, so the lambda finds the dialog open.
    QTimer::singleShot(0, &lauf, [&] {
        EXPECT_TRUE(d.isVisible());
        titel = d.windowTitle();
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key_Escape);
        // Runs after the Esc has been handled; if the dialog is still open, it is closed with -99
        // so the write returns and the test cannot hang.
        QTimer::singleShot(0, &lauf, [&] {
            if (d.isVisible()) {
                ADD_FAILURE() << "the question stayed open";
                d.done(-99);
            }
        });
    });
    valves::ValvedatSchreiben(p);
    valves::SetzeRevAltFrage({});
    fields::SetzeDbTextQuellen({}, {}, {});

    EXPECT_EQ(titel, QStringLiteral("M533M534"));
    EXPECT_EQ(d.Wahl(), shell::kRevAltAbbruch);
    // The same hash means Esc left the table's bytes exactly as they were.
    EXPECT_EQ(hash(tabelle), vorher);
    EXPECT_EQ(boxen.count(), 0);
}

} // namespace
