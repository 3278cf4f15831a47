// A flow unit changed on the process sheet while one case has no density,
// walked key by key through the real main window with real message boxes:
// the cases with a density are converted, the other one is reported, and
// the sheet, the summary grid, the saved file and F2 all take the values in
// the unit the caption names.
#include "benutzerweg_fixture.h"

#include "../support/echte_boxen.h"

#include "fields/numtext.h"
#include "fields/referenzdb.h"
#include "editors/dienste.h"
#include "valves/rechenzellen.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <map>

namespace {

using platform::ModalResult;
using editors::EditorArt;
using editors::TEditorBasis;

class Einheitenwechsel : public BenutzerwegFixture {};

// The entries of a section of a saved position file.
std::map<QString, QString> abschnitt(const QString& datei, const QString& name)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    std::map<QString, QString> werte;
    bool drin = false;
    for (const QByteArray& roh : f.readAll().split('\n')) {
        const QString zeile = QString::fromLatin1(roh).trimmed();
        if (zeile.startsWith(u'['))
            drin = zeile == u'[' + name + u']';
        else if (drin && zeile.contains(u'='))
            werte[zeile.section(u'=', 0, 0)] = zeile.section(u'=', 1);
    }
    return werte;
}

TEST_F(Einheitenwechsel, KgPerHourChosenWhileCaseThreeHasNoDensity)
{
    EchteBoxen boxen({}, ModalResult::Yes);
    sheets::TForm1* f = neuePosition();
    ASSERT_TRUE(f);
    ASSERT_EQ(f->Satz().Zustand, 0); // the template's water
    ASSERT_EQ(f->Satz().q_ui, 0);    // m³/h

    // Case 1 typed, copied into cases 2 and 3 with their medium data.
    f->TabbedNotebook1->setCurrentWidget(f->prodagrid);
    QPointer<TEditorBasis> p = doppelklick(f->prodagrid, 1, 1, EditorArt::Prozess);
    ASSERT_TRUE(p);
    for (auto [name, text] : {std::pair{"qedit1", "10"}, {"p1edit1", "10"}, {"p2edit1", "5"}, {"t1edit1", "20"}}) {
        auto* e = p->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_TRUE(e) << name;
        klick(e);
        tippe(QString::fromLatin1(text));
    }
    QTest::mouseClick(p->findChild<QPushButton*>(QStringLiteral("okbtn")), Qt::LeftButton);
    ruhe();
    ASSERT_FALSE(TEditorBasis::Offen(EditorArt::Prozess));
    for (int c = 1; c <= 3; ++c)
        ASSERT_FALSE(editors::Zelle(f->meddagrid, c, 1).isEmpty()) << c;
    befehl(Qt::Key_F2);
    ASSERT_TRUE(f->Satz().VentilErgebnisseAktuell()) << boxen.texte().join(QStringLiteral(" / ")).toStdString();
    const double kv1 = f->Satz().Zellen().KvErf[1], kv2 = f->Satz().Zellen().KvErf[2];
    ASSERT_GT(kv1, 0);

    // The density of case 3 deleted on the medium sheet.
    f->TabbedNotebook1->setCurrentWidget(f->meddagrid);
    QPointer<TEditorBasis> m = doppelklick(f->meddagrid, 3, 1, EditorArt::Medium);
    ASSERT_TRUE(m);
    auto* dichte3 = m->findChild<QLineEdit*>(QStringLiteral("dichteedit3"));
    ASSERT_TRUE(dichte3);
    klick(dichte3);
    dichte3->selectAll();
    QTest::keyClick(dichte3, Qt::Key_Delete);
    QTest::keyClick(dichte3, Qt::Key_Tab);
    ruhe();
    QTest::mouseClick(m->findChild<QPushButton*>(QStringLiteral("okbtn")), Qt::LeftButton);
    ruhe();
    ASSERT_TRUE(editors::Zelle(f->meddagrid, 3, 1).isEmpty());
    const double rho1 = f->Satz().rho[1];

    // kg/h chosen with the arrow key in the flow's unit list.
    f->TabbedNotebook1->setCurrentWidget(f->prodagrid);
    p = doppelklick(f->prodagrid, 1, 1, EditorArt::Prozess);
    ASSERT_TRUE(p);
    auto* einheit = p->findChild<QComboBox*>(QStringLiteral("qecbox"));
    ASSERT_TRUE(einheit);
    klick(einheit);
    const int vorher = boxen.anzahl();
    QTest::keyClick(einheit, Qt::Key_Down);
    ruhe();
    // One message, for case 3; the sheet is still there on kg/h.
    ASSERT_EQ(boxen.anzahl() - vorher, 1) << boxen.texte().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(boxen.texte().back(), fields::Meldungen(49, 51));
    ASSERT_TRUE(p && p->isVisible());
    EXPECT_EQ(einheit->currentText(), QStringLiteral("kg/h"));
    EXPECT_EQ(p->findChild<QLabel*>(QStringLiteral("qlabel"))->text().trimmed(), QStringLiteral("W"));
    EXPECT_EQ(f->Satz().q_ui, 1);
    const QString w1 = p->findChild<QLineEdit*>(QStringLiteral("qedit1"))->text();
    EXPECT_NEAR(fields::ParseFloatText(w1) / (10 * rho1), 1.0, 1e-5) << w1.toStdString();
    EXPECT_EQ(p->findChild<QLineEdit*>(QStringLiteral("qedit3"))->text(), QStringLiteral("10"));
    QTest::mouseClick(p->findChild<QPushButton*>(QStringLiteral("okbtn")), Qt::LeftButton);
    ruhe();
    ASSERT_FALSE(TEditorBasis::Offen(EditorArt::Prozess));
    EXPECT_TRUE(editors::Zelle(f->prodagrid, 0, 1).contains(QStringLiteral("[kg/h]")))
        << editors::Zelle(f->prodagrid, 0, 1).toStdString();
    EXPECT_EQ(editors::Zelle(f->prodagrid, 1, 1), w1);
    EXPECT_EQ(editors::Zelle(f->prodagrid, 3, 1), QStringLiteral("10"));

    // Opened again and closed untouched, it still says kg/h.
    p = doppelklick(f->prodagrid, 1, 1, EditorArt::Prozess);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->findChild<QComboBox*>(QStringLiteral("qecbox"))->currentText(), QStringLiteral("kg/h"));
    QTest::mouseClick(p->findChild<QPushButton*>(QStringLiteral("okbtn")), Qt::LeftButton);
    ruhe();
    EXPECT_EQ(f->Satz().q_ui, 1);
    EXPECT_TRUE(editors::Zelle(f->prodagrid, 0, 1).contains(QStringLiteral("[kg/h]")));

    // F2 sizes cases 1 and 2 for the same volume flow as before.
    befehl(Qt::Key_F2);
    ASSERT_TRUE(f->Satz().VentilErgebnisseAktuell()) << boxen.texte().join(QStringLiteral(" / ")).toStdString();
    EXPECT_NEAR(f->Satz().Zellen().KvErf[1] / kv1, 1.0, 1e-4) << f->Satz().Zellen().KvErf[1] << " before " << kv1;
    EXPECT_NEAR(f->Satz().Zellen().KvErf[2] / kv2, 1.0, 1e-4);

    // The file keeps the unit with the values.
    const QString datei = dir_.filePath(QStringLiteral("einheit.pos"));
    const auto vorherSpeichern = editors::SetzeSpeicherDialog(
        [&datei](const editors::SpeicherAnfrage&) { return editors::SpeicherAntwort{datei, 1}; });
    befehl(Qt::Key_S, Qt::ControlModifier);
    editors::SetzeSpeicherDialog(vorherSpeichern);
    const auto prozess = abschnitt(datei, QStringLiteral("process"));
    ASSERT_FALSE(prozess.empty());
    EXPECT_EQ(prozess.at(QStringLiteral("q_ui")), QStringLiteral("1"));
    EXPECT_EQ(prozess.at(QStringLiteral("q_1")), w1);
    EXPECT_EQ(prozess.at(QStringLiteral("q_3")), QStringLiteral("10"));
    f->Satz().Gespeichert = true;
}

} // namespace
