// Roads a user walks through the real main window, typed key by key, with
// real message boxes that take the activation from the sheet that asked.
#include "benutzerweg_fixture.h"

#include "../support/echte_boxen.h"

#include "platform/anwendung.h"
#include "fields/comboBok.h"
#include "sheets/widgets.h"

#include <gtest/gtest.h>

#include <QPointer>

namespace {

using platform::ModalResult;
using sheets::EditorArt;
using sheets::TEditorBasis;

class Benutzerweg : public BenutzerwegFixture {};

// A question raised by a field's exit deactivates the sheet, which commits
// and closes; the handler that asked is still running when the box returns.
// The sheet must outlive that handler. Liquid: a changed p1 of case 2 asks to
// compute the medium data; steam: p1 typed before t1.
TEST_F(Benutzerweg, AQuestionFromASheetFieldNeverFreesTheSheetUnderItsHandler)
{
    struct Fall {
        const char* name;
        const char* medium; // empty: the template's water
        std::vector<std::pair<const char*, const char*>> eingaben;
        ModalResult antwort;
    };
    const Fall faelle[] = {
        {"water, yes", "", {{"qedit1", "37"}, {"p1edit1", "8.5"}, {"p2edit1", "3.2"}, {"t1edit1", "65"}, {"p1edit2", "9"}},
         ModalResult::Yes},
        {"water, no", "", {{"qedit1", "37"}, {"p1edit1", "8.5"}, {"p2edit1", "3.2"}, {"t1edit1", "65"}, {"p1edit2", "9"}},
         ModalResult::No},
        {"steam, p1 first", "Wasserdampf", {{"qedit1", "2000"}, {"p1edit1", "10"}, {"p2edit1", "5"}, {"t1edit1", "200"}},
         ModalResult::Yes},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        sheets::TForm1* f = neuePosition();
        ASSERT_TRUE(f);
        if (*fall.medium) {
            const int i = f->MediumCBox->findText(QString::fromUtf8(fall.medium));
            ASSERT_GE(i, 0);
            f->MediumCBox->setCurrentIndex(i);
            emit f->MediumCBox->activated(i);
            ruhe();
        }
        f->TabbedNotebook1->setCurrentWidget(f->prodagrid);
        QPointer<TEditorBasis> blatt = doppelklick(f->prodagrid, 1, 1, EditorArt::Prozess);
        ASSERT_TRUE(blatt);
        EchteBoxen boxen({}, fall.antwort);
        for (const auto& [name, text] : fall.eingaben) {
            if (!blatt || !blatt->isVisible())
                blatt = doppelklick(f->prodagrid, 1, 1, EditorArt::Prozess);
            ASSERT_TRUE(blatt) << name;
            auto* e = blatt->findChild<QLineEdit*>(QString::fromLatin1(name));
            ASSERT_TRUE(e) << name;
            klick(e);
            tippe(QString::fromLatin1(text));
        }
        ruhe();
        EXPECT_GE(boxen.anzahl(), 1);
        for (bool genommen : boxen.aktivierungGenommen())
            EXPECT_TRUE(genommen);
        EXPECT_EQ(platform::TAnwendung::ZurueckgehalteneFreigaben(), 0);
        if (TEditorBasis* offen = TEditorBasis::Offen(EditorArt::Prozess))
            QTest::mouseClick(offen->findChild<QWidget*>(QStringLiteral("okbtn")), Qt::LeftButton);
        ruhe();
        // The position is whole and still open, with what was typed.
        ASSERT_EQ(main_->AktivesFenster(), f);
        EXPECT_FALSE(TEditorBasis::Offen(EditorArt::Prozess));
        EXPECT_EQ(sheets::Zelle(f->prodagrid, 1, 1), QString::fromLatin1(fall.eingaben[0].second));
        f->Gespeichert = true;
        if (QWidget* sub = f->parentWidget())
            sub->close();
        ruhe();
    }
}

} // namespace
