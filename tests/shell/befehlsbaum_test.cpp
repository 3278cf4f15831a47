// The commands a user sees, pinned as a whole: the main window's menu tree
// and speed bar, and a project window's tool bar, keys and menus, written
// out line by line and compared with the stored picture in
// fixtures/befehlsbaum.txt. Names, captions, keys, help contexts, order and
// enabled states are what tests and users find the commands by; a change
// in any of them shows here as the first differing line.
#include "hauptfenster_fixture.h"

#include "editors/dienste.h"
#include "sheets/projektform.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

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
