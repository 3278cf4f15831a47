// Printing every position file of the search folder, over a stand-in of the
// main window's hooks: which files print (and with which dialog), which are
// listed as stale, which windows are freed (the stale list's printed
// document is tested in tests/printing).
#include "editors/diagramme.h"
#include "printing/druck.h"
#include "sheets/druck_ordner.h"
#include "printing/projektdruckinfo.h"
#include "posdatei_support.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <utility>
#include <vector>

using namespace posdateitest;
using platform::ModalResult;
using sheets::TForm1;
using sheets::TProjektDruckInfo;

namespace {

class OrdnerDruckTest : public PosDateiTest {
protected:
    void SetUp() override
    {
        PosDateiTest::SetUp();
        sheets::Textgruppen g = sheets::Texte();
        g.DruckDialog = [](int n) { return QStringLiteral("DD%1").arg(n); };
        g.Status = [](int n) { return QStringLiteral("S%1").arg(n); };
        g.Meldung = [](int n) { return QStringLiteral("M%1").arg(n); };
        g.OK = QStringLiteral("OK");
        g.Hilfe = QStringLiteral("Hilfe");
        sheets::SetzeTextgruppen(g);
        sheets::SetzeDruckDatum([] { return QStringLiteral("01.02.2024"); });
        ordner = tmp.filePath(QStringLiteral("suche"));
        QDir().mkpath(ordner);
        offen << form; // the user's window

        sheets::OrdnerDruckHaken h;
        h.Suchverzeichnis = [this] { return ordner; };
        h.Positionsfenster = [this] { return offen; };
        h.PositionLaden = [this](const QString& datei, bool quiet) {
            EXPECT_TRUE(quiet);
            geladen << QFileInfo(datei).fileName();
            if (offen.size() >= 5)
                return false; // no window made
            Fenster* f = neu();
            offen << f;
            return sheets::PositionDateiLaden(*f, datei).geladen;
        };
        h.FensterFreigeben = [this](TForm1* f) {
            EXPECT_TRUE(offen.removeOne(f));
            freigegeben << f;
            delete f;
            fields::SetzeAktivePosition(form);
        };
        h.FortschrittMaximum = [this](int m) { maximum = m; };
        h.Fortschritt = [this](int w) { fortschritt << w; };
        h.Statustext = [this](const QString& t) { status = t; };
        h.PositionsBefehleFreigeben = [this] { ++freigaben; };
        h.Drucken = [this](TForm1& f, bool direct) { gedruckt.emplace_back(f.PosNr, direct); };
        sheets::SetzeOrdnerDruckHaken(std::move(h));
    }
    void TearDown() override
    {
        sheets::SetzeOrdnerDruckHaken({});
        sheets::SetzeDruckDatum({});
        for (TForm1* f : offen)
            if (f != form)
                delete f;
        fields::SetzeAktivePosition(form);
        PosDateiTest::TearDown();
    }

    // A position file in the search folder, its results current or stale.
    void Position(const char* name, bool aktuell)
    {
        form->PosNr = QString::fromLatin1(name);
        form->Zustand = 0;
        form->Katalog = QStringLiteral("Frei");
        if (!form->Ventil)
            BaueVentil(*form);
        if (aktuell) {
            form->MarkValveResultsCurrent();
            form->MarkActuatorResultsCurrent();
        } else
            form->MarkResultsOutdated();
        ASSERT_TRUE(sheets::PositionDateiSpeichern(*form, QDir(ordner).filePath(QLatin1String(name))).isEmpty());
        form->MarkResultsOutdated(); // the user's own window is stale: never printed
    }
    // Runs the folder print; the stale list (when shown) is read and closed.
    void Lauf()
    {
        QObject kontext;
        std::function<void()> schauen = [&] {
            if (auto* d = qobject_cast<TProjektDruckInfo*>(QApplication::activeModalWidget())) {
                titel = d->windowTitle();
                for (int i = 0; i < d->PosListBox->count(); ++i)
                    gelistet << d->PosListBox->item(i)->text();
                d->okbtn->click();
            } else
                QTimer::singleShot(10, &kontext, schauen);
        };
        QTimer::singleShot(0, &kontext, schauen);
        sheets::OrdnerPositionenDrucken();
    }

    QString ordner;
    QList<TForm1*> offen, freigegeben;
    QStringList geladen, gelistet;
    QString titel, status;
    std::vector<std::pair<QString, bool>> gedruckt;
    int maximum = 0, freigaben = 0;
    QList<int> fortschritt;
};

TEST_F(OrdnerDruckTest, CurrentFilesPrintStaleOnesAreListed)
{
    Position("c.pos", true);
    Position("B.pos", false);
    Position("a.pos", true);
    platform::ScriptedAnswerer ja{{ModalResult::Yes}, ModalResult::OK};
    Lauf();

    // (The loads answer questions of their own after the first.)
    ASSERT_GE(ja.count(), 1);
    EXPECT_EQ(ja.requests()[0].text, QStringLiteral("(") + ordner + QStringLiteral(")\nDD34DD353 DD36DD37DD38DD39DD40DD41DD42"));
    EXPECT_EQ(ja.requests()[0].helpContext, 15040);
    EXPECT_EQ(geladen, (QStringList{"a.pos", "B.pos", "c.pos"}));
    // The dialog with the first print only.
    ASSERT_EQ(gedruckt.size(), 2u);
    EXPECT_EQ(gedruckt[0], std::make_pair(QStringLiteral("a.pos"), false));
    EXPECT_EQ(gedruckt[1], std::make_pair(QStringLiteral("c.pos"), true));
    EXPECT_EQ(gelistet, QStringList{QStringLiteral("B.pos")});
    EXPECT_EQ(titel, QStringLiteral("DD23DD24"));
    // Every window it made is freed; the user's stays.
    EXPECT_EQ(freigegeben.size(), 3);
    EXPECT_FALSE(freigegeben.contains(form));
    EXPECT_EQ(offen, QList<TForm1*>{form});
    EXPECT_EQ(maximum, 300);
    EXPECT_EQ(fortschritt, (QList<int>{100, 200, 300, 0}));
    EXPECT_EQ(status, QStringLiteral("S2S3"));
    EXPECT_EQ(freigaben, 1);
}

TEST_F(OrdnerDruckTest, AStaleFirstFileLeavesTheDialogToTheFirstPrinted)
{
    Position("a.pos", false);
    Position("b.pos", true);
    platform::ScriptedAnswerer ja{{ModalResult::Yes}, ModalResult::OK};
    Lauf();
    ASSERT_EQ(gedruckt.size(), 1u);
    EXPECT_EQ(gedruckt[0], std::make_pair(QStringLiteral("b.pos"), false));
    EXPECT_EQ(gelistet, QStringList{QStringLiteral("a.pos")});
}

TEST_F(OrdnerDruckTest, FiveOpenWindowsAreNeitherPrintedNorFreed)
{
    Position("a.pos", true);
    Position("b.pos", true);
    for (int i = 0; i < 4; ++i) {
        Fenster* f = neu();
        f->MarkValveResultsCurrent();
        f->MarkActuatorResultsCurrent();
        offen << f;
    }
    fields::SetzeAktivePosition(form);
    const QList<TForm1*> vorher = offen;
    platform::ScriptedAnswerer ja{{ModalResult::Yes}, ModalResult::OK};
    Lauf();
    EXPECT_TRUE(gedruckt.empty());
    EXPECT_TRUE(freigegeben.isEmpty());
    EXPECT_EQ(offen, vorher);
    EXPECT_EQ(geladen, QStringList{QStringLiteral("a.pos")}); // a further file would get no window either
    EXPECT_EQ(freigaben, 1);
}

TEST_F(OrdnerDruckTest, EmptyFolderOrNoToTheQuestionLoadsNothing)
{
    {
        platform::ScriptedAnswerer antwort{{}, ModalResult::OK};
        QFile(QDir(ordner).filePath(QStringLiteral("notiz.txt"))).open(QIODevice::WriteOnly);
        Lauf();
        ASSERT_EQ(antwort.count(), 1);
        EXPECT_EQ(antwort.requests()[0].text, QStringLiteral("DD30DD31DD32DD33"));
        EXPECT_EQ(antwort.requests()[0].kind, platform::MsgKind::Error);
        EXPECT_EQ(antwort.requests()[0].helpContext, 15045);
    }
    Position("a.pos", true);
    platform::ScriptedAnswerer nein{{ModalResult::No}, ModalResult::OK};
    Lauf();
    EXPECT_TRUE(geladen.isEmpty());
    EXPECT_TRUE(gedruckt.empty());
    EXPECT_EQ(freigaben, 0);
}

// Counts the windows of two kinds that come to life: each is built from
// child widgets, and every child announces itself to its parent.
class Fensterzaehler : public QObject {
public:
    Fensterzaehler() { qApp->installEventFilter(this); }
    ~Fensterzaehler() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::ChildAdded) {
            if (qobject_cast<sheets::TDiagramme*>(o))
                diagramme.insert(o);
            if (qobject_cast<TForm1*>(o))
                positionen.insert(o);
        }
        return false;
    }
    QSet<QObject*> diagramme, positionen;
};

TEST_F(OrdnerDruckTest, DiagramSheetsOfEveryFileWithoutTheDiagramsWindow)
{
    sheets::Textgruppen g = sheets::Texte();
    g.Sprache = [](int n) { return QStringLiteral("L%1").arg(n); };
    sheets::SetzeTextgruppen(g);
    form->Dateidaten.kvs_v = QStringLiteral("40");
    form->Dateidaten.charact_v = QStringLiteral("lin");
    Position("a.pos", true);
    Position("b.pos", true);
    QTemporaryDir pdfs;
    auto alt = sheets::SetzeDruckerFabrik([](const sheets::DruckerWahl&, const QString& datei) {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(datei);
        return p;
    });
    sheets::OrdnerDruckHaken h = sheets::OrdnerDruck();
    h.Drucken = [&](TForm1& f, bool) {
        sheets::DruckAuswahl a;
        a.Kordanberchnungsblatt = false;
        a.KordangrafikBlatt = true;
        sheets::DruckerWahl w;
        w.Pdf = true;
        sheets::DruckePosition(f, a, w, f.PosNr, pdfs.filePath(f.PosNr + ".pdf"));
    };
    sheets::SetzeOrdnerDruckHaken(std::move(h));
    const QSet<QObject*> vorher{form};
    Fensterzaehler zaehler;
    platform::ScriptedAnswerer ja{{ModalResult::Yes}, ModalResult::OK};
    Lauf();
    sheets::SetzeDruckerFabrik(std::move(alt));

    EXPECT_TRUE(zaehler.diagramme.isEmpty());
    // One window per file, made by the load; the sheets make none.
    EXPECT_EQ((zaehler.positionen - vorher).size(), 2);
    for (const char* name : {"a.pos", "b.pos"}) {
        SCOPED_TRACE(name);
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {pdfs.filePath(QLatin1String(name) + ".pdf"), QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(text.contains(QStringLiteral("L1086"))) << text.toStdString(); // the travel axis
    }
}

} // namespace
