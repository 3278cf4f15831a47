// The commands a user sees, pinned as a whole: the main window's menu tree
// and speed bar, and a project window's tool bar, keys and menus, written
// out line by line and compared with the stored picture in
// fixtures/befehlsbaum.txt. Names, captions, keys, help contexts, order and
// enabled states are what tests and users find the commands by; a change
// in any of them shows here as the first differing line.
#include "hauptfenster_fixture.h"

#include "editors/dienste.h"
#include "sheets/projektform.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QWidgetAction>
#include <QToolButton>

#include <map>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

QString schalter(bool an, const char* name)
{
    return an ? QStringLiteral(" ") + QLatin1String(name) : QString();
}

QString aktionsZeile(const QAction& a)
{
    QString z = a.objectName() + QStringLiteral(" \"") + a.text() + QLatin1Char('"');
    if (!a.shortcut().isEmpty())
        z += QStringLiteral(" key=") + a.shortcut().toString(QKeySequence::PortableText);
    if (const QVariant h = a.property("HelpContext"); h.isValid())
        z += QStringLiteral(" help=") + QString::number(h.toInt());
    if (a.data().isValid())
        z += QStringLiteral(" data=") + a.data().toString();
    z += schalter(!a.isEnabled(), "off") + schalter(!a.isVisible(), "hidden") + schalter(a.isCheckable(), "checkable")
         + schalter(a.isChecked(), "checked") + schalter(!a.icon().isNull(), "icon");
    z += QStringLiteral(" tip=\"") + a.toolTip() + QStringLiteral("\" status=\"") + a.statusTip() + QLatin1Char('"');
    return z;
}

void menueSchreiben(const QMenu& m, int tiefe, QStringList& aus)
{
    const QString einzug(tiefe * 2, QLatin1Char(' '));
    for (const QAction* a : m.actions()) {
        if (a->isSeparator()) {
            aus << einzug + QStringLiteral("----") + schalter(!a->isVisible(), "hidden");
            continue;
        }
        aus << einzug + (a->menu() ? QStringLiteral("menu ") : QString()) + aktionsZeile(*a);
        if (const QMenu* unter = a->menu())
            menueSchreiben(*unter, tiefe + 1, aus);
    }
}

QStringList hauptfenster(const TMainForm& main)
{
    QStringList aus{QStringLiteral("[menu bar]")};
    for (const QAction* a : main.menuBar()->actions()) {
        aus << QStringLiteral("menu ") + aktionsZeile(*a);
        menueSchreiben(*a->menu(), 1, aus);
    }
    aus << QStringLiteral("[speed bar]");
    const auto leisten = main.findChildren<QToolBar*>(Qt::FindDirectChildrenOnly);
    for (const QToolBar* leiste : leisten) {
        aus << QStringLiteral("bar ") + leiste->objectName();
        for (const QAction* a : leiste->actions())
            aus << (a->isSeparator() ? QStringLiteral("  ----") : QStringLiteral("  ") + aktionsZeile(*a));
    }
    return aus;
}

QStringList projektfenster(const sheets::TProjektForm& p)
{
    QStringList aus{QStringLiteral("[project tool bar]")};
    for (QAction* a : p.Werkzeugleiste->actions()) {
        if (a->isSeparator()) {
            aus << QStringLiteral("----");
            continue;
        }
        const auto* k = qobject_cast<const QToolButton*>(p.Werkzeugleiste->widgetForAction(a));
        if (!k) {
            aus << QStringLiteral("(no button)");
            continue;
        }
        QString z = k->objectName() + QStringLiteral(" \"") + k->text() + QStringLiteral("\" tip=\"") + k->toolTip()
                    + QStringLiteral("\" status=\"") + k->statusTip() + QLatin1Char('"');
        z += schalter(!k->isEnabled(), "off") + schalter(k->isHidden(), "hidden") + schalter(!k->icon().isNull(), "icon")
             + schalter(k->autoRaise(), "raised");
        z += QStringLiteral(" style=") + QString::number(k->toolButtonStyle());
        if (k->menu())
            z += QStringLiteral(" menu=") + k->menu()->objectName() + QStringLiteral(" popup=")
                 + QString::number(k->popupMode());
        aus << z;
    }
    aus << QStringLiteral("[project keys]");
    for (const QAction* a : p.actions())
        aus << a->shortcut().toString(QKeySequence::PortableText) + QStringLiteral(" context=")
                   + QString::number(a->shortcutContext()) + schalter(!a->isEnabled(), "off");
    for (const QMenu* m : {p.ProjMenu, p.PopupVorlage}) {
        aus << QStringLiteral("[menu ") + m->objectName() + QLatin1Char(']');
        menueSchreiben(*m, 0, aus);
    }
    return aus;
}

// Compares `ist` with the stored picture `name` in fixtures/; on a
// difference the first differing line fails, and the whole picture as it
// is now goes to the build folder, to compare or (for a wanted change) to
// copy over the stored one.
void mitBildVergleichen(const char* name, const QStringList& ist)
{
    const QString bildDatei = QStringLiteral(TARVIK_SOURCE_DIR "/tests/shell/fixtures/") + QLatin1String(name);
    QFile f(bildDatei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << bildDatei.toStdString();
    const QStringList soll = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (soll == ist)
        return;
    const QString istDatei = QStringLiteral(TARVIK_BINARY_DIR "/") + QLatin1String(name);
    QFile aus(istDatei);
    if (aus.open(QIODevice::WriteOnly))
        aus.write(ist.join(QLatin1Char('\n')).toUtf8() + '\n');
    for (qsizetype i = 0; i < std::max(soll.size(), ist.size()); ++i)
        if (soll.value(i) != ist.value(i)) {
            ADD_FAILURE() << name << " line " << i + 1 << "\n stored: " << soll.value(i).toStdString()
                          << "\n now:    " << ist.value(i).toStdString() << "\n(all of it in "
                          << istDatei.toStdString() << ")";
            return;
        }
}

class Befehlsbaum : public HauptfensterFixture {
protected:
    void SetUp() override
    {
        HauptfensterFixture::SetUp();
        if (HasFatalFailure())
            return;
        oeffnenVorher_ = editors::SetzeOeffnenDialog([this](const editors::OeffnenAnfrage&) { return wahl_; });
        main_->show();
        QApplication::setActiveWindow(main_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main_.get()));
    }
    void TearDown() override
    {
        for (sheets::TForm1* f : main_ ? main_->Positionsfenster() : QList<sheets::TForm1*>())
            if (auto* p = qobject_cast<sheets::TProjektForm*>(f))
                p->ProjektGespeichert = true;
        HauptfensterFixture::TearDown();
        editors::SetzeOeffnenDialog(oeffnenVorher_);
    }
    QString kopie(const char* fixture)
    {
        const QString ziel = dir_.filePath(QString::fromLatin1(fixture));
        EXPECT_TRUE(QFile::copy(QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/") + fixture, ziel));
        QFile(ziel).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return ziel;
    }

    std::optional<editors::OeffnenAntwort> wahl_;
    editors::OeffnenDialog oeffnenVorher_;
};

TEST_F(Befehlsbaum, MenusAndToolBarsMatchTheStoredPicture)
{
    QStringList ist{QStringLiteral("=== main window at start")};
    ist << hauptfenster(*main_);

    // Two position files opened at once make a project of two rows.
    wahl_ = editors::OeffnenAntwort{{kopie("wasser_din_iec.pos"), kopie("erdgas_us_komma.pos")}, 1};
    QTest::keyClick(main_.get(), Qt::Key_O, Qt::ControlModifier);
    auto* p = qobject_cast<sheets::TProjektForm*>(main_->AktivesFenster());
    ASSERT_NE(p, nullptr);
    ist << QStringLiteral("=== main window with a project open") << hauptfenster(*main_);
    ist << QStringLiteral("=== project window, first row") << projektfenster(*p);

    // The same commands in the other language.
    ASSERT_TRUE(main_->SetzeSprache(QStringLiteral("e1")));
    ist << QStringLiteral("=== main window in English") << hauptfenster(*main_);
    ist << QStringLiteral("=== project window in English") << projektfenster(*p);

    mitBildVergleichen("befehlsbaum.txt", ist);
}

// The key Alt or an open menu takes for `text` ("" when it has none).
QString buchstabe(const QString& text)
{
    return QKeySequence::mnemonic(text).toString(QKeySequence::PortableText);
}

// Items named by what the user has, not by the language: the languages
// found, the open windows, the template files. (A submenu without a name
// is the language's.)
bool vonDenDateien(const QAction& a)
{
    return !a.menu() && (a.objectName().isEmpty() || a.objectName().startsWith(QLatin1String("spr")));
}

// Every item of `menue` that a user can meet has a letter, and no two items
// share one (hidden items count when they carry a letter: they may show).
void buchstabenPruefen(const QList<QAction*>& aktionen, const QString& pfad, QStringList& fehler)
{
    std::map<QString, QString> vergeben;
    for (const QAction* a : aktionen) {
        if (a->isSeparator() || vonDenDateien(*a))
            continue;
        const QString b = buchstabe(a->text());
        const QString wo = pfad + QStringLiteral(" > ") + a->text();
        if (b.isEmpty()) {
            if (a->isVisible())
                fehler << wo + QStringLiteral(": no letter");
        } else if (const auto [it, neu] = vergeben.emplace(b, a->text()); !neu) {
            fehler << wo + QStringLiteral(": ") + b + QStringLiteral(" also opens ") + it->second;
        }
        if (const QMenu* unter = a->menu())
            buchstabenPruefen(unter->actions(), wo, fehler);
    }
}

// The keys that act in the main window while the project window is active
// in it: the menu bar's letters, every action's key there, the letters of
// the project window's tool buttons. A key given twice does nothing (Qt:
// "Ambiguous shortcut overload") or one thing at one press and another at
// the next.
QStringList doppelteTasten(const TMainForm& main, const sheets::TProjektForm& p)
{
    std::map<QString, QString> vergeben;
    QStringList fehler;
    auto nehmen = [&](const QString& taste, const QString& wer) {
        if (taste.isEmpty())
            return;
        if (const auto [it, neu] = vergeben.emplace(taste, wer); !neu)
            fehler << taste + QStringLiteral(": ") + it->second + QStringLiteral(" and ") + wer;
    };
    for (const QAction* a : main.menuBar()->actions())
        nehmen(buchstabe(a->text()), QStringLiteral("menu ") + a->text());
    for (const QAction* a : main.findChildren<QAction*>())
        for (const QKeySequence& k : a->shortcuts())
            nehmen(k.toString(QKeySequence::PortableText), QStringLiteral("action ") + a->objectName());
    for (const QAbstractButton* b : p.Werkzeugleiste->findChildren<QAbstractButton*>())
        nehmen(buchstabe(b->text()), QStringLiteral("button ") + b->objectName());
    return fehler;
}

// Every item of every menu of both windows has a letter of its own in both
// languages, no key acts twice, and every speed button has a hint of its
// own. Taken as a user meets them: a project open, both views of its table.
TEST_F(Befehlsbaum, EveryItemHasALetterOfItsOwnAndEveryKeyOneCommand)
{
    wahl_ = editors::OeffnenAntwort{{kopie("wasser_din_iec.pos"), kopie("erdgas_us_komma.pos")}, 1};
    QTest::keyClick(main_.get(), Qt::Key_O, Qt::ControlModifier);
    auto* p = qobject_cast<sheets::TProjektForm*>(main_->AktivesFenster());
    ASSERT_NE(p, nullptr);
    for (const char* sprache : {"de", "e1"}) {
        SCOPED_TRACE(sprache);
        ASSERT_TRUE(main_->SetzeSprache(QString::fromLatin1(sprache)));
        for (const bool ansicht : {false, true}) {
            SCOPED_TRACE(ansicht ? "the table shown" : "the table hidden");
            if (p->AnsichtSichtbar != ansicht)
                p->ViewClick();
            QStringList fehler;
            buchstabenPruefen(main_->menuBar()->actions(), QStringLiteral("main window"), fehler);
            for (const QMenu* m : {p->ProjMenu, p->PopupVorlage})
                buchstabenPruefen(m->actions(), m->objectName(), fehler);
            fehler << doppelteTasten(*main_, *p);
            for (const QAction* a : main_->findChild<QToolBar*>(QStringLiteral("SpeedBar"))->actions())
                if (!a->isSeparator() && !qobject_cast<const QWidgetAction*>(a) && a->isVisible()
                    && (a->toolTip().isEmpty() || a->toolTip() == a->objectName()))
                    fehler << QStringLiteral("speed button ") + a->objectName() + QStringLiteral(" without a hint");
            EXPECT_TRUE(fehler.isEmpty()) << fehler.join(QLatin1Char('\n')).toStdString();
        }
    }
    if (p->AnsichtSichtbar)
        p->ViewClick();
}

// A right-click on the menu bar or the speed bar offers nothing, and the
// speed bar stays.
TEST_F(Befehlsbaum, TheBarsOfferNoMenuOfTheirOwn)
{
    QWidget* leiste = main_->findChild<QToolBar*>(QStringLiteral("SpeedBar"));
    ASSERT_TRUE(leiste);
    for (QWidget* w : {static_cast<QWidget*>(main_->menuBar()), leiste}) {
        SCOPED_TRACE(w->metaObject()->className());
        // Over the bar's free end, where no item takes the click.
        const QPoint wo(w->width() - 2, w->height() / 2);
        QContextMenuEvent ereignis(QContextMenuEvent::Mouse, wo, w->mapToGlobal(wo));
        QApplication::sendEvent(w, &ereignis);
        QTest::qWait(20);
        QWidget* offen = QApplication::activePopupWidget();
        EXPECT_EQ(offen, nullptr) << (offen ? offen->metaObject()->className() : "");
        if (offen)
            offen->close();
        EXPECT_TRUE(leiste->isVisible());
    }
}

// Before a language is loaded the commands carry their built-in captions,
// and those that need a language or a position are off.
TEST(BefehlsbaumVorDemStart, BuiltInCaptionsAndStatesMatchTheStoredPicture)
{
    platform::ScriptedAnswerer antworten;
    auto main = std::make_unique<TMainForm>();
    QStringList ist{QStringLiteral("=== main window before a language")};
    ist << hauptfenster(*main);
    mitBildVergleichen("befehlsbaum_vor_dem_start.txt", ist);
    EXPECT_EQ(antworten.count(), 0);
}

} // namespace
