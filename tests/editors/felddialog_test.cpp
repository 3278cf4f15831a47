// The key and focus dispatch that the sheets, popups and small dialogs share,
// on a dialog of its own with two watched edits.
#include "editors/felddialog.h"

#include "fields/optionen.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

using namespace editors;

namespace {

class Probe : public editors::TFeldDialog {
public:
    Probe()
    {
        for (QLineEdit* e : {erstes, zweites})
            e->installEventFilter(this);
    }
    // Return is the dialog's key in the first edit only.
    bool FeldTaste(QWidget* w, int key) override
    {
        tasten.push_back(key);
        return w == erstes && key == Qt::Key_Return;
    }
    void FeldVerlassen(QWidget* w) override { verlassen.push_back(w); }

    QLineEdit* erstes = new QLineEdit(this);
    QLineEdit* zweites = new QLineEdit(this);
    std::vector<QWidget*> verlassen;
    std::vector<int> tasten;
};

void fokus(QWidget* w, QEvent::Type art, Qt::FocusReason grund)
{
    QFocusEvent e(art, grund);
    QCoreApplication::sendEvent(w, &e);
}

bool hatFokusfarben(const QWidget* w)
{
    return w->palette().color(QPalette::Base) == fields::Fokushintergrund();
}

} // namespace

// Entering colours the field; leaving it for another control gives the
// colours back and runs its exit once; losing the window's activation or
// opening a popup list leaves the field as it is.
TEST(FeldDialog, FocusOutRunsTheExitOnlyWhenTheFieldIsLeft)
{
    const struct {
        Qt::FocusReason grund;
        bool verlassen;
    } faelle[] = {
        {Qt::TabFocusReason, true},           {Qt::BacktabFocusReason, true}, {Qt::MouseFocusReason, true},
        {Qt::OtherFocusReason, true},         {Qt::ActiveWindowFocusReason, false},
        {Qt::PopupFocusReason, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(int(f.grund));
        Probe d;
        fokus(d.erstes, QEvent::FocusIn, Qt::TabFocusReason);
        EXPECT_TRUE(hatFokusfarben(d.erstes));
        EXPECT_FALSE(hatFokusfarben(d.zweites));
        fokus(d.erstes, QEvent::FocusOut, f.grund);
        EXPECT_EQ(d.verlassen, f.verlassen ? std::vector<QWidget*>{d.erstes} : std::vector<QWidget*>{});
        EXPECT_EQ(hatFokusfarben(d.erstes), !f.verlassen);
    }
}

// A key the dialog handles reaches neither the field nor the dialog; any
// other key goes on to the field.
TEST(FeldDialog, AHandledKeyStopsAtTheDialog)
{
    Probe d;
    QSignalSpy erstesEnter(d.erstes, &QLineEdit::returnPressed);
    QSignalSpy zweitesEnter(d.zweites, &QLineEdit::returnPressed);
    auto taste = [](QWidget* w, int key, const QString& text = QString()) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(w, &e);
    };
    taste(d.erstes, Qt::Key_Return);
    taste(d.erstes, Qt::Key_A, QStringLiteral("a"));
    taste(d.zweites, Qt::Key_Return);
    EXPECT_EQ(erstesEnter.count(), 0);
    EXPECT_EQ(d.erstes->text(), "a");
    EXPECT_EQ(zweitesEnter.count(), 1);
    EXPECT_EQ(d.tasten, (std::vector<int>{Qt::Key_Return, Qt::Key_A, Qt::Key_Return}));
}
