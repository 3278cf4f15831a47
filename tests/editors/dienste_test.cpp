// The file dialogs of the run as the user meets them (no script installed):
// a dialog given a help context has a Help button, and it and F1 anywhere
// in the dialog show that context's topic; a dialog without one offers no
// button, and F1 shows the contents.
#include "editors/dienste.h"
#include "editors/hilfe.h"

#include "support/hilfeseiten.h"
#include "support/qstring_ausgabe.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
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

// The save dialog as the position window asks it, with "All files" last.
editors::SpeicherAnfrage positionSpeichern(const QString& ordner, const QString& name)
{
    editors::SpeicherAnfrage a;
    a.titel = QStringLiteral("Position speichern unter");
    a.filter = {QStringLiteral("Positionsdateien (*.pos)"), QStringLiteral("Vorlagen (*.vor)"),
                QStringLiteral("Alle Dateien (*.*)")};
    a.indizes = {1, 3, 4};
    a.ordner = ordner;
    a.dateiname = name.isEmpty() ? QString() : QDir(ordner).filePath(name);
    a.hilfekontext = 1200;
    return a;
}

// Qt's dialog puts the filter's "*" in place of a typed suffix when "All
// files (*.*)" is chosen after it: the name the user typed (or was offered)
// stays in the field and comes back, with its suffix.
TEST_F(Dateidialoghilfe, AllFilesChosenAfterTheNameKeepsItsSuffix)
{
    struct Fall {
        const char* angeboten; // the name the dialog is given
        const char* getippt;   // typed over it (nullptr: nothing typed)
        const char* gespeichert;
    };
    const Fall faelle[] = {
        {"alt.pos", "neu.pos", "neu.pos"},
        {"alt.pos", nullptr, "alt.pos"},
        {"alt.pos", "neu.txt", "neu.txt"},
        {"", "neu.vor", "neu.vor"},
        {"alt.pos", "neu", "neu"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.angeboten) + " / " + (f.getippt ? f.getippt : "-"));
        QString gezeigt;
        QTimer::singleShot(0, qApp, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            auto* name = d->findChild<QLineEdit*>();
            QComboBox* typen = nullptr;
            for (QComboBox* c : d->findChildren<QComboBox*>())
                if (c->count() == 3 && c->itemText(2) == u"Alle Dateien (*.*)")
                    typen = c;
            if (!name || !typen) {
                d->reject();
                return;
            }
            if (f.getippt) {
                name->selectAll();
                QTest::keyClicks(name, QLatin1String(f.getippt));
            }
            typen->setFocus();
            QTest::keyClick(typen, Qt::Key_End);
            gezeigt = name->text();
            QTest::keyClick(name, Qt::Key_Return);
            if (d->isVisible())
                d->reject();
        });
        const auto antwort = editors::FrageSpeichername(positionSpeichern(ordner.path(), QLatin1String(f.angeboten)));
        EXPECT_EQ(gezeigt, QLatin1String(f.gespeichert));
        ASSERT_TRUE(antwort.has_value());
        EXPECT_EQ(antwort->dateiname, ordner.filePath(QLatin1String(f.gespeichert)));
        EXPECT_EQ(antwort->filterIndex, 4);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Whoever answers the save question, no name with "*" or "?" comes back: a
// suffix with a pattern becomes the offered name's suffix, else the first
// filter's; a pattern in the name itself is no name to save under.
TEST(Speichername, ANameWithAPatternNeverComesBack)
{
    struct Fall {
        const char* angeboten;
        const char* antwort;
        const char* erwartet; // nullptr: nothing to save
        bool projekt = false;
    };
    const Fall faelle[] = {
        {"/d/alt.pos", "/d/neu.*", "/d/neu.pos"},
        {"/d/alt.vor", "/d/neu.*", "/d/neu.vor"},
        {"", "/d/neu.*", "/d/neu.pos"},
        {"/d/alt", "/d/neu.p?s", "/d/neu.pos"},
        {"/d/p.spt", "/d/neu.*", "/d/neu.spt", true},
        {"", "/d/neu.*", "/d/neu.spt", true},
        {"/d/alt.pos", "/d/n*u.pos", nullptr},
        {"/d/alt.pos", "/d/*.*", nullptr},
        {"/d/alt.pos", "/d/neu.txt", "/d/neu.txt"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.angeboten) + " -> " + f.antwort);
        editors::SpeicherAnfrage a;
        a.ordner = QDir::tempPath();
        a.dateiname = QLatin1String(f.angeboten);
        if (f.projekt) {
            a.filter = {QStringLiteral("Projekt (*.spt)"), QStringLiteral("Positionsdateien (*.pos)"),
                        QStringLiteral("Alle Dateien (*.*)"), QStringLiteral("Ordner (*)")};
            a.indizes = {1, 2, 5, 6};
        } else {
            a.filter = positionSpeichern(QDir::tempPath(), QString()).filter;
            a.indizes = {1, 3, 4};
        }
        const auto vorher = editors::SetzeSpeicherDialog(
            [&f](const editors::SpeicherAnfrage&) { return editors::SpeicherAntwort{QLatin1String(f.antwort), 4}; });
        const auto antwort = editors::FrageSpeichername(a);
        editors::SetzeSpeicherDialog(vorher);
        if (!f.erwartet) {
            EXPECT_FALSE(antwort.has_value()) << antwort->dateiname.toStdString();
            continue;
        }
        ASSERT_TRUE(antwort.has_value());
        EXPECT_EQ(antwort->dateiname, QLatin1String(f.erwartet));
        EXPECT_EQ(antwort->filterIndex, 4);
    }
}

} // namespace
