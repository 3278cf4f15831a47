// F4 in the real main window, German loaded: the medium data of every case
// whose process data allow it are computed, an empty case is passed over
// silently, a partly filled one is reported; an open process sheet commits
// its typed value first.
#include "hauptfenster_fixture.h"

#include "platform/dialogs.h"
#include "editors/editorbasis.h"
#include "sheets/form1.h"
#include "editors/widgets.h"
#include "shell/mainform.h"
#include "sprache/sprache_tabellen.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <array>
#include <string>

namespace {

using editors::EditorArt;
using editors::TEditorBasis;

// One case's process values as the file holds them (q, p1, p2, t1; empty:
// not entered).
using Fall = std::array<const char*, 4>;
constexpr Fall kLeer = {"", "", "", ""};
constexpr Fall kWasser20 = {"10", "10", "5", "20"};

class Mediumsdaten : public HauptfensterFixture {
protected:
    void SetUp() override
    {
        HauptfensterFixture::SetUp();
        if (HasFatalFailure())
            return;
        main_->show();
        QApplication::setActiveWindow(main_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
    }

    // A water position from the standard template with the given process
    // values, opened as the user opens a file.
    sheets::TForm1* position(const std::array<Fall, 3>& faelle)
    {
        QFile vorlage(QStringLiteral(TARVIK_BIN_DIR "/vor/standard.vor"));
        EXPECT_TRUE(vorlage.open(QIODevice::ReadOnly));
        QByteArray text = vorlage.readAll();
        const char* namen[] = {"q", "p1", "p2", "t1"};
        for (int c = 0; c < 3; ++c)
            for (int g = 0; g < 4; ++g) {
                const QByteArray key = QByteArray(namen[g]) + '_' + QByteArray::number(c + 1) + '=';
                EXPECT_TRUE(text.contains("\r\n" + key + "\r\n")) << key.constData();
                text.replace("\r\n" + key + "\r\n", "\r\n" + key + faelle[c][g] + "\r\n");
            }
        const QString pfad = dir_.filePath(QStringLiteral("f4_%1.pos").arg(++dateien_));
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        const int vorher = antworten_->count();
        EXPECT_TRUE(main_->LoadPositionFile(pfad, false));
        EXPECT_EQ(antworten_->count(), vorher);
        sheets::TForm1* form = main_->AktivesFenster();
        if (form)
            form->Satz().setgespeichert(true);
        return form;
    }
    void f4()
    {
        main_->aktion(QStringLiteral("Mediumsdatenberechnen1"))->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The message F4 gives for an incomplete case.
    QString unvollstaendig(int fall) const
    {
        QString text = main_->Sprache().Meldungen.MediumBerechnungUnvollstaendig;
        text.replace(text.indexOf(QLatin1Char('1')), 1, QString::number(fall));
        return text;
    }

    int dateien_ = 0;
};

TEST_F(Mediumsdaten, ComputedEmptyAndPartialCases)
{
    ASSERT_GE(main_->Sprache().Meldungen.MediumBerechnungUnvollstaendig.indexOf(QLatin1Char('1')), 0);
    enum Erwartung { Berechnet, Still, Gemeldet };
    struct Position {
        const char* was;
        std::array<Fall, 3> faelle;
        std::array<Erwartung, 3> erwartet;
    };
    const Position positionen[] = {
        {"complete, empty, without t1",
         {kWasser20, kLeer, Fall{"10", "10", "5", ""}},
         {Berechnet, Still, Gemeldet}},
        {"empty, t1 only, complete",
         {kLeer, Fall{"", "", "", "20"}, kWasser20},
         {Still, Gemeldet, Berechnet}},
        {"without p1, complete, complete",
         {Fall{"10", "", "5", "20"}, kWasser20, kWasser20},
         {Gemeldet, Berechnet, Berechnet}},
        {"all empty", {kLeer, kLeer, kLeer}, {Still, Still, Still}},
    };
    for (const Position& p : positionen) {
        SCOPED_TRACE(p.was);
        sheets::TForm1* f = position(p.faelle);
        ASSERT_TRUE(f);
        const int vorher = antworten_->count();
        f4();
        QStringList gemeldet, erwartet;
        for (int i = vorher; i < antworten_->count(); ++i) {
            EXPECT_EQ(antworten_->requests()[std::size_t(i)].kind, platform::MsgKind::Error);
            gemeldet << antworten_->requests()[std::size_t(i)].text;
        }
        bool einerBerechnet = false;
        for (int c = 1; c <= 3; ++c) {
            SCOPED_TRACE(c);
            const Erwartung e = p.erwartet[std::size_t(c - 1)];
            if (e == Berechnet) {
                // Water at 20 °C and 10 bar.
                EXPECT_NEAR(f->Satz().rho[c], 998.6, 1.0);
                EXPECT_FALSE(editors::Zelle(f->meddagrid, c, 1).isEmpty());
                einerBerechnet = true;
            } else {
                EXPECT_EQ(f->Satz().rho[c], 0);
                EXPECT_TRUE(editors::Zelle(f->meddagrid, c, 1).isEmpty());
            }
            if (e == Gemeldet)
                erwartet << unvollstaendig(c);
        }
        EXPECT_EQ(gemeldet, erwartet);
        // Only a computation leaves the position unsaved.
        EXPECT_EQ(f->Satz().Gespeichert, !einerBerechnet);
    }
}

// The process sheet stays open with a new inlet temperature typed but not
// yet left: F4 commits it and computes with it; a value the sheet cannot
// read keeps the sheet open and computes nothing.
TEST_F(Mediumsdaten, OpenProcessSheetCommitsItsTypedValueFirst)
{
    sheets::TForm1* f = position({kWasser20, kWasser20, kWasser20});
    ASSERT_TRUE(f);
    f4();
    ASSERT_NEAR(f->Satz().rho[1], 998.6, 1.0);
    ASSERT_EQ(antworten_->count(), 0);

    auto tippe = [&](const char* text) -> TEditorBasis* {
        f->prodagrid->setCurrentCell(4, 1);
        f->OeffneEditor(EditorArt::Prozess);
        TEditorBasis* p = TEditorBasis::Offen(EditorArt::Prozess);
        if (!p)
            return nullptr;
        p->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(p));
        auto* t1 = p->findChild<QLineEdit*>(QStringLiteral("t1edit1"));
        EXPECT_TRUE(t1);
        if (!t1)
            return p;
        t1->setFocus();
        t1->selectAll();
        QTest::keyClicks(t1, QLatin1String(text));
        return p;
    };
    ASSERT_TRUE(tippe("80"));
    f4();
    EXPECT_FALSE(TEditorBasis::Offen(EditorArt::Prozess));
    EXPECT_EQ(f->Satz().t1[1], 80);
    EXPECT_EQ(editors::Zelle(f->prodagrid, 1, 4), QStringLiteral("80"));
    // Water at 80 °C and 10 bar; cases 2 and 3 keep 20 °C.
    EXPECT_NEAR(f->Satz().rho[1], 972.2, 1.0);
    EXPECT_NEAR(f->Satz().rho[2], 998.6, 1.0);
    for (const auto& r : antworten_->requests())
        EXPECT_NE(r.kind, platform::MsgKind::Error) << r.text.toStdString();

    const double rho = f->Satz().rho[1];
    const int vorher = antworten_->count();
    TEditorBasis* p = tippe("8x");
    ASSERT_TRUE(p);
    f4();
    EXPECT_EQ(TEditorBasis::Offen(EditorArt::Prozess), p);
    EXPECT_TRUE(f->Satz().Eingabefehler);
    EXPECT_EQ(f->Satz().rho[1], rho);
    ASSERT_EQ(antworten_->count(), vorher + 1); // the number message, no other
    EXPECT_NE(antworten_->requests().back().text, unvollstaendig(1));
    f->Satz().Eingabefehler = false;
    p->findChild<QLineEdit*>(QStringLiteral("t1edit1"))->setText(QStringLiteral("80"));
    EXPECT_TRUE(p->Deaktivieren());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
