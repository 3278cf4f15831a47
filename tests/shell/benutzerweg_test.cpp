// Roads a user walks through the real main window, typed key by key, with
// real message boxes that take the activation from the sheet that asked.
#include "benutzerweg_fixture.h"

#include "../support/echte_boxen.h"

#include <QAction>

#include "platform/anwendung.h"
#include "fields/comboBok_widgets.h"
#include "fields/numtext.h"
#include "editors/dienste.h"
#include "printing/druckdialog_widgets.h"
#include "editors/widgets.h"
#include "valves/rechenzellen.h"
#include "positions/position.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <functional>

namespace {

using platform::ModalResult;
using editors::EditorArt;
using editors::TEditorBasis;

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
        EXPECT_EQ(editors::Zelle(f->prodagrid, 1, 1), QString::fromLatin1(fall.eingaben[0].second));
        f->Satz().Gespeichert = true;
        if (QWidget* sub = f->parentWidget())
            sub->close();
        ruhe();
    }
}


// The text of a PDF, by poppler's pdftotext.
QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// IEC 60534-2-1, turbulent, not choked, no fittings: Kv of a liquid (Q in
// m³/h, Δp in bar, ρ in kg/m³) and of a gas or vapour (W in kg/h, p1 in
// bar(a), ρ1 in kg/m³; N6 = 3.16 with p in kPa).
double kvFluessig(double q, double dp, double rho) { return q * std::sqrt(rho / 1000.0 / dp); }
double kvGas(double w, double p1, double p2, double rho1, double kappa, double xt)
{
    const double x = (p1 - p2) / p1;
    const double y = 1.0 - x / (3.0 * kappa / 1.4 * xt);
    return w / (3.16 * y * std::sqrt(x * p1 * 100.0 * rho1));
}

// Water, air and steam, each typed into a new position from Ctrl+N to F2:
// the valve on valve sheet 1, the factors on their popup, case 1 on the
// process sheet (copied into cases 2 and 3); sized by F2, saved, closed,
// opened again and printed to PDF. The Kv of every case agrees with the
// hand calculation from the medium data the position shows; the reopened
// position shows the same; the printed sheet carries tag and Kv.
TEST_F(Benutzerweg, WaterAirAndSteamFromCtrlNToThePrintedSheet)
{
    struct Medium {
        const char* name;     // in the medium list
        const char* q;        // m³/h for the liquid, else the flow in the first unit of the state
        const char* p1;
        const char* p2;
        const char* t1;
        const char* tag;
        // The density the medium sheet shows for case 1 (a gas: at 0 °C and
        // 1.01325 bar; a vapour: the specific volume), from tables.
        double dichte1;
        // Kv by hand from the medium data the position shows for a case.
        std::function<double(sheets::TForm1&, int)> kvHand;
    };
    const Medium medien[] = {
        {"Wasser", "10", "10", "5", "20", "FV-101", 998.21,
         [](sheets::TForm1& f, int c) { return kvFluessig(10, 5, f.Satz().rho[c]); }},
        // A gas shows its norm density (0 °C, 1.01325 bar) and Z.
        {"Luft", "1000", "10", "8", "20", "FV-102", 1.2929,
         [](sheets::TForm1& f, int c) {
             const double rho1 = f.Satz().rho[c] * 10 / 1.01325 * 273.15 / 293.15 / f.Satz().z[c];
             return kvGas(1000 * f.Satz().rho[c], 10, 8, rho1, f.Satz().kappa[c], 0.7);
         }},
        // A vapour shows its specific volume.
        {"Wasserdampf", "2000", "10", "8", "200", "FV-103", 0.20600,
         [](sheets::TForm1& f, int c) { return kvGas(2000, 10, 8, 1 / f.Satz().rho[c], f.Satz().kappa[c], 0.7); }},
    };
    for (const Medium& m : medien) {
        SCOPED_TRACE(m.name);
        EchteBoxen boxen({}, ModalResult::Yes);
        sheets::TForm1* f = neuePosition();
        ASSERT_TRUE(f);
        klick(f->posedit);
        tippe(QString::fromLatin1(m.tag));
        const int i = f->MediumCBox->findText(QString::fromLatin1(m.name));
        ASSERT_GE(i, 0);
        f->MediumCBox->setCurrentIndex(i);
        emit f->MediumCBox->activated(i);
        ruhe();

        // The valve: DN 50, PN 16, Kvs 40, typed into valve sheet 1.
        f->TabbedNotebook2->setCurrentWidget(f->venda1grid);
        TEditorBasis* v1 = doppelklick(f->venda1grid, 1, 2, EditorArt::VentilStd1);
        ASSERT_TRUE(v1);
        for (auto [name, text] : {std::pair{"dncbox", "50"}, {"pncbox", "16"}, {"kvscbox", "40"}}) {
            auto* c = v1->findChild<QComboBox*>(QString::fromLatin1(name));
            ASSERT_TRUE(c && c->lineEdit()) << name;
            klick(c->lineEdit());
            tippe(QString::fromLatin1(text));
        }
        // The characteristic chosen by the arrow keys in its list.
        auto* kl = v1->findChild<QComboBox*>(QStringLiteral("klcbox"));
        ASSERT_TRUE(kl);
        klick(kl);
        const int glp = kl->findText(QStringLiteral("gleichprozentig"));
        ASSERT_GE(glp, 0);
        while (kl->currentIndex() != glp)
            QTest::keyClick(kl, kl->currentIndex() < glp ? Qt::Key_Down : Qt::Key_Up);
        QTest::mouseClick(v1->findChild<QPushButton*>(QStringLiteral("okbtn")), Qt::LeftButton);
        ruhe();
        ASSERT_FALSE(TEditorBasis::Offen(EditorArt::VentilStd1));
        // The standard, from the Position menu; the valve factors on their popup.
        main_->aktion(QStringLiteral("DINIEC534T831"))->trigger();
        f->OeffneEditor(EditorArt::Ergebnis2);
        TEditorBasis* faktoren = TEditorBasis::Offen(EditorArt::Ergebnis2);
        ASSERT_TRUE(faktoren);
        for (int c = 1; c <= 3; ++c)
            for (auto [stamm, text] : {std::pair{"fl%1edit", "0.9"}, {"xt%1edit", "0.7"}}) {
                auto* e = faktoren->findChild<QLineEdit*>(QString::fromLatin1(stamm).arg(c));
                ASSERT_TRUE(e) << stamm << c;
                klick(e);
                tippe(QString::fromLatin1(text));
            }
        QTest::mouseClick(faktoren->findChild<QPushButton*>(QStringLiteral("okbtn")), Qt::LeftButton);
        ruhe();

        // Case 1 on the process sheet, Enter after each value.
        f->TabbedNotebook1->setCurrentWidget(f->prodagrid);
        TEditorBasis* p = doppelklick(f->prodagrid, 1, 1, EditorArt::Prozess);
        ASSERT_TRUE(p);
        for (auto [name, text] : {std::pair{"qedit1", m.q}, {"p1edit1", m.p1}, {"p2edit1", m.p2}, {"t1edit1", m.t1}}) {
            auto* e = p->findChild<QLineEdit*>(QString::fromLatin1(name));
            ASSERT_TRUE(e) << name;
            klick(e);
            tippe(QString::fromLatin1(text), Qt::Key_Return);
        }
        // Enter in t1 went on to the medium sheet; its OK closes it.
        if (TEditorBasis* med = TEditorBasis::Offen(EditorArt::Medium))
            QTest::mouseClick(med->findChild<QPushButton*>(QStringLiteral("okbtn")), Qt::LeftButton);
        ruhe();
        befehl(Qt::Key_F2);
        ASSERT_TRUE(f->Satz().VentilErgebnisseAktuell()) << boxen.texte().join(QStringLiteral(" / ")).toStdString();
        EXPECT_NEAR(f->Satz().rho[1] / m.dichte1, 1.0, 0.003) << f->Satz().rho[1];
        for (int c = 1; c <= 3; ++c) {
            const double hand = m.kvHand(*f, c);
            EXPECT_NEAR(f->Satz().Zellen().KvErf[c] / hand, 1.0, 0.005) << c << ": " << f->Satz().Zellen().KvErf[c] << " by hand " << hand;
        }
        const QString kvText = editors::Zelle(f->ergebnis1grid, 1, 0);
        EXPECT_FALSE(kvText.isEmpty());
        // Kv/Kvs between 0.2 and 0.6 on an equal-percentage plug: a travel
        // well inside the stroke.
        const double hub = fields::ParseFloatText(editors::Zelle(f->ergebnis2grid, 1, 0));
        EXPECT_GT(hub, 30.0) << editors::Zelle(f->ergebnis2grid, 1, 0).toStdString();
        EXPECT_LT(hub, 95.0);

        // Saved under a name of its own, closed, opened again.
        const QString datei = dir_.filePath(QString::fromLatin1(m.tag) + QStringLiteral(".pos"));
        const auto vorherSpeichern = editors::SetzeSpeicherDialog(
            [&datei](const editors::SpeicherAnfrage&) { return editors::SpeicherAntwort{datei, 1}; });
        befehl(Qt::Key_S, Qt::ControlModifier);
        editors::SetzeSpeicherDialog(vorherSpeichern);
        ASSERT_TRUE(QFile::exists(datei));
        EXPECT_TRUE(f->Satz().Gespeichert);
        const int boxenVorher = boxen.anzahl();
        qobject_cast<QMdiSubWindow*>(f->parentWidget())->close();
        ruhe();
        EXPECT_EQ(boxen.anzahl(), boxenVorher) << "a saved position closes without a question";
        ASSERT_TRUE(main_->Positionsfenster().empty());
        const auto vorherOeffnen = editors::SetzeOeffnenDialog(
            [&datei](const editors::OeffnenAnfrage&) { return editors::OeffnenAntwort{{datei}, 1}; });
        befehl(Qt::Key_O, Qt::ControlModifier);
        editors::SetzeOeffnenDialog(vorherOeffnen);
        ruhe();
        sheets::TForm1* g = main_->AktivesFenster();
        ASSERT_TRUE(g);
        EXPECT_TRUE(g->Satz().Gespeichert);
        EXPECT_EQ(g->posedit->text(), QString::fromLatin1(m.tag));
        EXPECT_EQ(editors::Zelle(g->prodagrid, 2, 1), QString::fromLatin1(m.q));
        EXPECT_EQ(editors::Zelle(g->ergebnis1grid, 1, 0), kvText);
        EXPECT_TRUE(g->Satz().VentilErgebnisseAktuell());

        // Save As onto that same file asks in the interface's language
        // before it replaces it.
        {
            const auto vorher = editors::SetzeSpeicherDialog(
                [&datei](const editors::SpeicherAnfrage&) { return editors::SpeicherAntwort{datei, 1}; });
            const int n = boxen.anzahl();
            main_->findChild<QAction*>(QStringLiteral("FileSaveAsItem"))->trigger();
            ruhe();
            editors::SetzeSpeicherDialog(vorher);
            ASSERT_EQ(boxen.anzahl(), n + 1);
            EXPECT_EQ(boxen.texte().back(), datei + QStringLiteral(" existiert bereits. Ersetzen?"));
        }

        // Printed to PDF from the print dialog.
        const QString pdf = dir_.filePath(QString::fromLatin1(m.tag) + QStringLiteral(".pdf"));
        QTimer druckdialog;
        QObject::connect(&druckdialog, &QTimer::timeout, [&pdf, &druckdialog] {
            // Qt's print dialog: its last printer is the PDF file, named in
            // its file row; Print is its accepting button.
            auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            druckdialog.stop();
            auto* drucker = d->findChild<QComboBox*>(QStringLiteral("printers"));
            auto* datei = d->findChild<QLineEdit*>(QStringLiteral("filename"));
            auto* knoepfe = d->findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
            if (!drucker || !datei || !knoepfe) {
                ADD_FAILURE() << "Qt's print dialog lacks its printer list, file row or buttons";
                d->reject();
                return;
            }
            // The sheets are a page of it.
            EXPECT_TRUE(d->isAncestorOf(printing::Druckendialog().PanelZusatz));
            drucker->setCurrentIndex(drucker->count() - 1);
            datei->setText(pdf);
            for (QAbstractButton* k : knoepfe->buttons())
                if (knoepfe->buttonRole(k) == QDialogButtonBox::AcceptRole)
                    QTest::mouseClick(k, Qt::LeftButton);
        });
        druckdialog.start(10);
        befehl(Qt::Key_P, Qt::ControlModifier);
        ruhe();
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains(QString::fromLatin1(m.tag))) << text.left(400).toStdString();
        EXPECT_TRUE(text.contains(kvText)) << kvText.toStdString();
        qobject_cast<QMdiSubWindow*>(g->parentWidget())->close();
        ruhe();
    }
}

// The medium chosen with the arrow keys in the header's combo, then Tab:
// the position keeps the medium the combo shows, in its file and on its
// printed header.
TEST_F(Benutzerweg, AMediumChosenWithTheArrowKeysIsTheOneTheFileKeeps)
{
    sheets::TForm1* f = neuePosition();
    ASSERT_TRUE(f);
    platform::ScriptedAnswerer antworten{{}, ModalResult::OK};
    klick(f->MediumCBox);
    const QString vorher = f->MediumCBox->currentText();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ruhe();
    const QString gezeigt = f->MediumCBox->currentText();
    ASSERT_NE(gezeigt, vorher);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ruhe();
    EXPECT_EQ(f->Satz().Mediumname, gezeigt);
    EXPECT_EQ(positions::KopfTexte(f->Satz()).Medium, gezeigt);
}


// Ctrl+O of a position a window holds already brings that window to the
// front, with what was typed into it still unsaved, by whatever name the
// file is chosen (here through a link); no second window of it opens, whose
// save would write over the first one's edits. A new position saved under a
// name holds that file the same way.
TEST_F(Benutzerweg, OpeningAnOpenFileBringsItsWindowToTheFront)
{
    EchteBoxen boxen;
    const QString datei = dir_.filePath("wasser.pos");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures/wasser_din_iec.pos"), datei));
    QFile(datei).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(QFile::link(datei, dir_.filePath("verweis.pos")));
    QString gewaehlt;
    const auto vorherOeffnen = editors::SetzeOeffnenDialog(
        [&gewaehlt](const editors::OeffnenAnfrage&) { return editors::OeffnenAntwort{{gewaehlt}, 1}; });

    gewaehlt = datei;
    befehl(Qt::Key_O, Qt::ControlModifier);
    sheets::TForm1* a = main_->AktivesFenster();
    ASSERT_TRUE(a);
    klick(a->messedit);
    tippe(QStringLiteral("TI-4711"));
    ASSERT_FALSE(a->Satz().Gespeichert);
    sheets::TForm1* b = neuePosition();
    ASSERT_TRUE(b && b != a);

    for (const QString& name : {datei, dir_.filePath("verweis.pos")}) {
        SCOPED_TRACE(name.toStdString());
        main_->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(b->parentWidget()));
        gewaehlt = name;
        befehl(Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(main_->Positionsfenster().size(), 2);
        EXPECT_EQ(main_->AktivesFenster(), a);
        EXPECT_EQ(a->messedit->text(), QStringLiteral("TI-4711"));
        EXPECT_FALSE(a->Satz().Gespeichert);
    }

    const QString neu = dir_.filePath("neu.pos");
    main_->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(b->parentWidget()));
    const auto vorherSpeichern =
        editors::SetzeSpeicherDialog([&neu](const editors::SpeicherAnfrage&) { return editors::SpeicherAntwort{neu, 1}; });
    befehl(Qt::Key_S, Qt::ControlModifier);
    editors::SetzeSpeicherDialog(vorherSpeichern);
    ASSERT_TRUE(QFile::exists(neu));
    main_->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(a->parentWidget()));
    gewaehlt = neu;
    befehl(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(main_->Positionsfenster().size(), 2);
    EXPECT_EQ(main_->AktivesFenster(), b);
    EXPECT_EQ(boxen.anzahl(), 0) << boxen.texte().join(" / ").toStdString();
    editors::SetzeOeffnenDialog(vorherOeffnen);
    a->Satz().Gespeichert = true;
}

} // namespace
