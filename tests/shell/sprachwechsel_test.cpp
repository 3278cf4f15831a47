// What the language switch reaches beyond the program's own captions: Qt's
// own texts (standard buttons, file dialogs), the help window's buttons,
// the menu bar's mnemonics in every shipped language, and the unit
// indicator's hint.
#include "hauptfenster_fixture.h"

#include "editors/hilfe.h"
#include "fields/feldprop.h"
#include "sprache/sprache_tabellen.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

#include <map>

namespace {

class Sprachwechsel : public HauptfensterFixture {
protected:
    // The texts Qt gives its own widgets now.
    static QString abbrechen()
    {
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        return box.button(QDialogButtonBox::Cancel)->text();
    }
    static QString dateityp()
    {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        auto* l = dialog.findChild<QLabel*>(QStringLiteral("fileTypeLabel"));
        return l ? l->text() : QStringLiteral("(no label)");
    }
    QString hilfeKnopf(const char* name) const
    {
        QWidget* f = editors::HelpService::Instanz()->Fenster();
        auto* a = f ? f->findChild<QAction*>(QLatin1String(name)) : nullptr;
        return a ? a->text() : QStringLiteral("(none)");
    }
    void sprache(const char* code)
    {
        ASSERT_TRUE(main_->SetzeSprache(QLatin1String(code))) << code;
        ASSERT_EQ(main_->GetSprache(), QLatin1String(code));
    }
};

TEST_F(Sprachwechsel, QtsOwnTextsAndTheHelpWindowFollowTheLanguage)
{
    platform::helpCommand(editors::kHilfeInhalt, 0);
    ASSERT_NE(editors::HelpService::Instanz()->Fenster(), nullptr);

    struct Fall {
        const char* code;
        const char* abbrechen;
        const char* dateityp;
        const char* zurueck;
        const char* vor;
        const char* inhalt;
        const char* titel;
    };
    const Fall faelle[] = {
        {"e1", "Cancel", "Files of type:", "Back", "Forward", "Contents", "Help"},
        {"de", "Abbrechen", "Dateien des Typs:", "Zurück", "Vor", "Inhalt", "Hilfe"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.code);
        sprache(f.code);
        EXPECT_EQ(abbrechen().remove(QLatin1Char('&')), QString::fromUtf8(f.abbrechen));
        EXPECT_EQ(dateityp(), QString::fromUtf8(f.dateityp));
        // The help window open across the switch takes the new texts.
        EXPECT_EQ(hilfeKnopf("HilfeZurueck"), QString::fromUtf8(f.zurueck));
        EXPECT_EQ(hilfeKnopf("HilfeVor"), QString::fromUtf8(f.vor));
        EXPECT_EQ(hilfeKnopf("HilfeInhalt"), QString::fromUtf8(f.inhalt));
        EXPECT_EQ(editors::HelpService::Instanz()->Fenster()->windowTitle(), QString::fromUtf8(f.titel));
    }
    EXPECT_EQ(antworten_->count(), 0);
}

// Alt plus a letter opens one top menu: no two titles of the menu bar share
// their mnemonic, in any language shipped.
TEST_F(Sprachwechsel, TopMenusHaveUniqueMnemonicsInEveryLanguage)
{
    ASSERT_GE(main_->SprachCodes().size(), 2);
    for (const QString& code : main_->SprachCodes()) {
        SCOPED_TRACE(code.toStdString());
        ASSERT_TRUE(main_->SetzeSprache(code));
        std::map<QChar, QString> vergeben;
        int menues = 0;
        for (const QAction* a : main_->menuBar()->actions()) {
            if (!a->menu() || !a->isVisible())
                continue;
            ++menues;
            const QString titel = a->text();
            qsizetype i = 0;
            while ((i = titel.indexOf(QLatin1Char('&'), i)) >= 0 && i + 1 < titel.size()
                   && titel[i + 1] == QLatin1Char('&'))
                i += 2;
            ASSERT_TRUE(i >= 0 && i + 1 < titel.size()) << titel.toStdString() << " has no mnemonic";
            const QChar zeichen = titel[i + 1].toLower();
            const auto [it, neu] = vergeben.emplace(zeichen, titel);
            EXPECT_TRUE(neu) << titel.toStdString() << " and " << it->second.toStdString() << " share Alt+"
                             << QString(zeichen).toStdString();
        }
        EXPECT_GE(menues, 6);
    }
}

// The unit indicator shows the option, which is what new positions start
// in; its hint says so, in the language.
TEST_F(Sprachwechsel, TheUnitIndicatorSaysItIsForNewPositions)
{
    for (const char* code : {"de", "e1"}) {
        SCOPED_TRACE(code);
        sprache(code);
        const QString hinweis = main_->indikator(QStringLiteral("einheitanz"))->toolTip();
        EXPECT_FALSE(hinweis.isEmpty());
        EXPECT_EQ(hinweis, main_->Sprache().text(1292));
    }
    EXPECT_TRUE(main_->indikator(QStringLiteral("einheitanz"))->toolTip().contains(QLatin1String("new positions")));
}

// The inner parts' materials are named in the language switched to, not in
// the one it replaces (the lists are filled before the switch keeps its
// code).
TEST_F(Sprachwechsel, TheInnerPartMaterialsFollowTheLanguageSwitchedTo)
{
    const struct {
        const char* code;
        const char* letzter;
    } faelle[] = {{"de", "Siliziumnitrid-Keramik"}, {"e1", "Silicon Nitride-Ceramic"}, {"de", "Siliziumnitrid-Keramik"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.code);
        sprache(f.code);
        const QStringList& werkstoffe = fields::FeldPropListe.at(154).Eigenliste;
        ASSERT_EQ(werkstoffe.size(), 23);
        EXPECT_EQ(werkstoffe.last(), QString::fromUtf8(f.letzter));
    }
}

} // namespace
