// The file dialogs of the run as the user meets them (no script installed):
// a dialog given a help context has a Help button, and it and F1 anywhere
// in the dialog show that context's topic; a dialog without one offers no
// button, and F1 shows the contents.
#include "editors/dienste.h"
#include "editors/hilfe.h"

#include "support/hilfeseiten.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

class Dateidialoghilfe : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        fields::Textgruppen t;
        t.Hilfe = QStringLiteral("Hilfe!");
        fields::SetzeTextgruppen(std::move(t));
        dienst = std::make_unique<editors::HelpService>(QStringLiteral(TARVIK_BIN_DIR "/help"));
        dienst->SetzeSprache(QStringLiteral("en"));
    }
    void TearDown() override
    {
        dienst.reset();
        fields::SetzeTextgruppen({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString gezeigt() const
    {
        return testsupport::HilfeGezeigt(dienst.get());
    }

    QTemporaryDir ordner;
    std::unique_ptr<editors::HelpService> dienst;
};

TEST_F(Dateidialoghilfe, AHelpContextGivesTheDialogAHelpButtonAndItsTopicOnF1)
{
    struct Fall {
        const char* was;
        int kontext;
        bool speichern;
        const char* seite; // what F1 and the button show
    };
    const Fall faelle[] = {
        {"open a position", 1100, false, "projects.html#dateimenue"},
        {"save a project", 741200, true, "projects.html#projekte"},
        {"open without a context", 0, false, "index.html"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        bool gefunden = false;
        QString knopfText, nachF1, nachKnopf;
        QTimer::singleShot(0, qApp, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            gefunden = true;
            auto* knoepfe = d->findChild<QDialogButtonBox*>();
            QPushButton* hilfe = knoepfe ? knoepfe->button(QDialogButtonBox::Help) : nullptr;
            knopfText = hilfe && hilfe->isVisible() ? hilfe->text() : QString();
            // F1 where the dialog has the keys: its file name.
            QWidget* fokus = QApplication::focusWidget();
            QTest::keyClick(fokus ? fokus : d, Qt::Key_F1);
            nachF1 = gezeigt();
            dienst->CloseHtmlHelp();
            if (hilfe) {
                QTest::mouseClick(hilfe, Qt::LeftButton);
                nachKnopf = gezeigt();
            }
            d->reject();
        });
        bool abgebrochen = false;
        if (f.speichern) {
            editors::SpeicherAnfrage a;
            a.titel = QStringLiteral("Speichern");
            a.filter = {QStringLiteral("Projekt (*.spt)")};
            a.indizes = {1};
            a.ordner = ordner.path();
            a.dateiname = ordner.filePath(QStringLiteral("p.spt"));
            a.hilfekontext = f.kontext;
            abgebrochen = !editors::FrageSpeichername(a);
        } else {
            editors::OeffnenAnfrage a;
            a.titel = QStringLiteral("Öffnen");
            a.filter = {QStringLiteral("Positionen (*.pos)")};
            a.ordner = ordner.path();
            a.hilfekontext = f.kontext;
            abgebrochen = !editors::FrageOeffnen(a);
        }
        ASSERT_TRUE(gefunden);
        EXPECT_TRUE(abgebrochen);
        EXPECT_EQ(nachF1, QLatin1String(f.seite));
        if (f.kontext) {
            EXPECT_EQ(knopfText, QStringLiteral("Hilfe!"));
            EXPECT_EQ(nachKnopf, QLatin1String(f.seite));
        } else {
            EXPECT_TRUE(knopfText.isEmpty()) << "a Help button without a topic";
        }
        dienst->CloseHtmlHelp();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
