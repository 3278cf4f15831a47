// Every position and project file of the tests' data, read and written
// back, gives the bytes it gave before the readers and writers were made
// faster: a position written as a file and into a project row and back, a
// project whose rows each go through a record of their own, under both
// decimal signs. The SHA-1 of every output is frozen in
// fixtures/bytes_eingefroren.txt; a difference writes the new list to the
// build folder (bytes_eingefroren.neu.txt) to be compared line by line.
#include "support/fixture_textgruppen.h"
#include "support/projekttabelle_erzeugen.h"
#include "support/referenzdatenbank.h"

#include "fields/einheiten.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "fields/textgruppen.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "positions/enefile.h"
#include "positions/posdatei.h"
#include "positions/position.h"
#include "positions/projekttabelle.h"
#include "positions/projektzeile.h"
#include "support/testdateien.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString sha1(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

// The files of a folder with one of the endings (every file for none),
// by name.
QStringList dateien(const QString& ordner, const QStringList& muster = {})
{
    QStringList aus;
    for (const QString& name : QDir(ordner).entryList(muster, QDir::Files, QDir::Name))
        aus << ordner + u'/' + name;
    return aus;
}

// A position written as the grid-based valve's window writes it.
QByteArray geschrieben(positions::Position& p)
{
    positions::TEneFile ini{QString()};
    positions::PositionSchreiben(p, ini, false);
    positions::VentilRohrAntriebSchreiben(p, ini);
    return platform::toCp1252(ini.Inhalt());
}

const QString kDatum = QStringLiteral("01.02.2025 10:11");

class BytesEingefroren : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::ReferenzdatenbankOeffnen();
        fields::BuildUnitTables();
        fields::SetzeTextgruppen(testsupport::FixtureTextgruppen());
        fields::SetzeDbTextQuellen([](int n) { return QStringLiteral("T%1").arg(n); },
                                   [](int n) { return QStringLiteral("M%1 ").arg(n); },
                                   [] { return QStringLiteral("de"); });
        fields::Optionen().Sprache = QStringLiteral("de");
    }
    void TearDown() override
    {
        fields::SetzeTextgruppen({});
        fields::SetzeDbTextQuellen({}, {}, {});
    }
    QTemporaryDir tmp;
    QStringList zeilen; // "label sha1"

    void merke(const QString& label, const QByteArray& bytes) { zeilen << label + u' ' + sha1(bytes); }

    // The position file read, written; written into a project row, read
    // from it into a new record and written once more, as a row and as a
    // file.
    void position(const QString& pfad, const QString& label)
    {
        const QByteArray bytes = testsupport::Dateiinhalt(pfad);
        positions::Position a;
        const positions::LadeErgebnis e = positions::PositionTextLaden(a, bytes, pfad);
        if (!e.geladen) {
            zeilen << label + QStringLiteral(" not-loaded");
            return;
        }
        merke(label + QStringLiteral(" file"), geschrieben(a));
        positions::TTabTabelle t;
        t.Zeilen() << QString() << QString();
        t.GeheZuZeile(2);
        positions::PositionInZeile(t, a, kDatum);
        positions::Position b;
        const bool gelesen = positions::ZeileInPosition(t, b);
        t.Zeilen() << QString();
        t.GeheZuZeile(3);
        positions::PositionInZeile(t, b, kDatum);
        t.GeheZuZeile(2);
        merke(label + QStringLiteral(" row") + (gelesen ? QString() : QStringLiteral("-unread")),
              (t.Zeilen()[1] + u'\n' + t.Zeilen()[2] + u'\n' + t.Zeilen()[3]).toUtf8());
        merke(label + QStringLiteral(" from-row"), geschrieben(b));
    }

    // The project read, every row read into a record of its own and
    // written back, the table saved.
    void projekt(const QString& pfad, const QString& label)
    {
        positions::TTabTabelle t;
        if (!t.LadenAusDatei(pfad).isEmpty()) {
            zeilen << label + QStringLiteral(" not-loaded");
            return;
        }
        QString gelesen;
        for (int r = 2; r < t.Count(); ++r) {
            t.GeheZuZeile(r);
            positions::Position p;
            gelesen += positions::ZeileInPosition(t, p) ? u'1' : u'0';
            positions::PositionInZeile(t, p, kDatum);
        }
        const QString ziel = tmp.filePath(QStringLiteral("zurueck.spt"));
        std::vector<positions::TTabTabelle::Zeichenverlust> verluste;
        const QString fehler = t.SpeichernInDatei(ziel, &verluste);
        merke(label + QStringLiteral(" rows ") + gelesen + QStringLiteral(" lost ") +
                  QString::number(verluste.size()) + (fehler.isEmpty() ? QString() : QStringLiteral(" unsaved")),
              testsupport::Dateiinhalt(ziel));
    }
};

TEST_F(BytesEingefroren, PositionsAndProjectsWriteTheFrozenBytes)
{
    ASSERT_TRUE(fields::Referenzdatenbank) << "reference database not built";
    platform::ScriptedAnswerer antworten{{}, platform::ModalResult::OK};
    const QString quelle = QStringLiteral(TARVIK_SOURCE_DIR);
    QStringList positionen = dateien(quelle + QStringLiteral("/tests/positions/fixtures"), {QStringLiteral("*.pos")});
    positionen += dateien(quelle + QStringLiteral("/fuzz/corpus/positionsdatei"));
    QStringList projekte = dateien(quelle + QStringLiteral("/tests/positions/fixtures"), {QStringLiteral("*.spt")});
    projekte += dateien(quelle + QStringLiteral("/fuzz/corpus/projekttabelle"));
    // A generated project of a few rows, as the measurements use.
    const QString erzeugt = tmp.filePath(QStringLiteral("erzeugt.spt"));
    ASSERT_EQ(testsupport::ProjekttabelleErzeugen(quelle + QStringLiteral("/tests/positions/fixtures/wasser_din_iec.pos"),
                                                  erzeugt, 12),
              QString());
    ASSERT_GE(positionen.size(), 30);
    ASSERT_GE(projekte.size(), 5);

    for (const char16_t zeichen : {u'.', u','}) {
        fields::DecimalSeparatorScope scope{QChar(zeichen)};
        const QString vor = QString(QChar(zeichen)) + u' ';
        for (const QString& pfad : positionen)
            position(pfad, vor + pfad.mid(quelle.size() + 1));
        for (const QString& pfad : projekte)
            projekt(pfad, vor + pfad.mid(quelle.size() + 1));
        projekt(erzeugt, vor + QStringLiteral("generated"));
    }

    const QString eingefroren =
        QString::fromUtf8(testsupport::Dateiinhalt(quelle + QStringLiteral("/tests/positions/fixtures/bytes_eingefroren.txt")));
    const QString jetzt = zeilen.join(u'\n') + u'\n';
    if (jetzt != eingefroren) {
        QFile neu(QStringLiteral(TARVIK_BINARY_DIR "/bytes_eingefroren.neu.txt"));
        if (neu.open(QIODevice::WriteOnly | QIODevice::Truncate))
            neu.write(jetzt.toUtf8());
    }
    EXPECT_TRUE(jetzt == eingefroren) << "see " TARVIK_BINARY_DIR "/bytes_eingefroren.neu.txt";
}

} // namespace
