// Every position fixture read, sized with no window (batch answers) and
// written: the written file and the messages of the run, as a SHA-256 per
// fixture, must stay what they were, sized fresh, sized once more, read
// again into a warm run, and with the decimal comma. The pictures stand in
// tests/valves/fixtures/bemessen_sha256.txt; a wanted change writes the new
// picture to the build folder, to be copied over the stored one.

#include "valves/dimensionierung.h"
#include "valves/ventilposition.h"

#include "fields/numtext.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "positions/enefile.h"
#include "positions/posdatei.h"
#include "positions/posformat.h"
#include "support/rechenumgebung.h"
#include "fields/referenzdb.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

namespace {

class BemessenDateien : public testsupport::RechenumgebungTest {
protected:
    // The picture is of the run without a language: texts another test of
    // the program installed would change its messages.
    void SetUp() override { fields::SetzeDbTextQuellen({}, {}, {}); }

    // The file the record writes and the run's messages, as a hash.
    static QByteArray Bild(valves::TVentilPosition& p, const valves::DimensionierungsErgebnis& e)
    {
        positions::TEneFile ini(QString{});
        positions::PositionSchreiben(p, ini, false);
        QByteArray alles = ini.Inhalt().toUtf8();
        for (const auto& m : e.meldungen)
            alles += "\n--" + QByteArray::number(int(m.kind)) + ' ' + m.text.toUtf8();
        return QCryptographicHash::hash(alles, QCryptographicHash::Sha256).toHex();
    }

    // One line per fixture and way: name, way, hash of the first sizing,
    // hash of the second.
    static QByteArray Durchgang(const char* weg)
    {
        QByteArray zeilen;
        const QDir ordner(QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures"));
        for (const QString& name : ordner.entryList({QStringLiteral("*.pos")}, QDir::Files, QDir::Name)) {
            QFile f(ordner.filePath(name));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            platform::BatchAnswerer antworten;
            valves::TVentilPosition p;
            zeilen += name.toUtf8() + ' ' + weg;
            if (!positions::PositionTextLaden(p, f.readAll(), ordner.filePath(name)).geladen) {
                zeilen += " not-read\n";
                continue;
            }
            const auto erste = valves::Dimensioniere(p);
            zeilen += ' ' + Bild(p, erste);
            const auto zweite = valves::Dimensioniere(p);
            zeilen += ' ' + Bild(p, zweite) + '\n';
        }
        return zeilen;
    }
};

TEST_F(BemessenDateien, SizedFixturesWriteWhatTheyAlwaysWrote)
{
    QByteArray bild = Durchgang("kalt") + Durchgang("warm");
    {
        fields::DecimalSeparatorScope komma(u',');
        bild += Durchgang("komma");
    }
    QFile gespeichert(QStringLiteral(TARVIK_SOURCE_DIR "/tests/valves/fixtures/bemessen_sha256.txt"));
    const QByteArray erwartet = gespeichert.open(QIODevice::ReadOnly) ? gespeichert.readAll() : QByteArray();
    if (bild != erwartet) {
        QFile neu(QStringLiteral(TARVIK_BINARY_DIR "/bemessen_sha256.txt"));
        if (neu.open(QIODevice::WriteOnly))
            neu.write(bild);
    }
    EXPECT_EQ(bild.toStdString(), erwartet.toStdString()) << "the picture is in " TARVIK_BINARY_DIR;
}

// The keys of a written file that stand twice in their section, as
// "section\\key".
QStringList Doppelte(const positions::TEneFile& datei)
{
    QStringList doppelt;
    for (const QString& abschnitt : datei.Abschnitte()) {
        QSet<QString> gesehen;
        for (const QString& k : datei.Schluessel(abschnitt)) {
            const qsizetype vorher = gesehen.size();
            gesehen.insert(k.toCaseFolded());
            if (gesehen.size() == vorher)
                doppelt << abschnitt + u'\\' + k;
        }
    }
    return doppelt;
}

// Every position file the program writes holds one value per key: each
// fixture (a catalog valve's among them) read and written as it was read,
// written in format 2.5, and sized and written.
TEST_F(BemessenDateien, EveryWrittenFileHoldsOneValuePerKey)
{
    const QString quelle = QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures");
    QStringList dateien;
    for (const QString& name : QDir(quelle).entryList({QStringLiteral("*.pos")}, QDir::Files, QDir::Name))
        dateien << QDir(quelle).filePath(name);
    dateien << QDir(quelle).filePath(QStringLiteral("austausch/katalog.pos"));
    for (const QString& pfad : dateien) {
        SCOPED_TRACE(pfad.toStdString());
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        platform::BatchAnswerer antworten;
        valves::TVentilPosition p;
        if (!positions::PositionTextLaden(p, f.readAll(), pfad).geladen)
            continue;
        for (const positions::Leser format : {positions::Leser::Pos35, positions::Leser::Pos25}) {
            positions::TEneFile datei(QString{});
            if (positions::PositionSchreiben(p, datei, false, format)) {
                EXPECT_EQ(Doppelte(datei).join(u' ').toStdString(), "") << (format == positions::Leser::Pos25 ? "2.5" : "3.5");
            }
        }
        valves::Dimensioniere(p);
        positions::TEneFile bemessen(QString{});
        positions::PositionSchreiben(p, bemessen, false);
        EXPECT_EQ(Doppelte(bemessen).join(u' ').toStdString(), "") << "sized";
    }
}

// What the selection chose (the body material among it) is saved as the
// file is read back: sized, saved, opened and saved again, every fixture
// writes the same bytes, and no value of the valve sections begins with a
// blank the reader would drop.
TEST_F(BemessenDateien, ASizedFixtureSavesAgainAsItWasSaved)
{
    const QDir ordner(QStringLiteral(TARVIK_SOURCE_DIR "/tests/positions/fixtures"));
    int gewaehlt = 0;
    for (const QString& name : ordner.entryList({QStringLiteral("*.pos")}, QDir::Files, QDir::Name)) {
        SCOPED_TRACE(name.toStdString());
        QFile f(ordner.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        platform::BatchAnswerer antworten;
        valves::TVentilPosition p;
        if (!positions::PositionTextLaden(p, f.readAll(), ordner.filePath(name)).geladen)
            continue;
        // The material left to the selection.
        positions::Gitter& ventil = p.Tab(positions::Tabelle::Ventil1);
        if (p.Ventilbauart == u"STD" && p.Katalog == u"Frei" && ventil.Zeilen() > 4) {
            ventil.SetzeZelle(1, 4, QString());
            p.Dateidaten.bodymat_v.clear();
        }
        const QString vorher = ventil.Zelle(1, 4);
        valves::Dimensioniere(p);
        const QString werkstoff = p.Tab(positions::Tabelle::Ventil1).Zelle(1, 4);
        gewaehlt += werkstoff != vorher && !werkstoff.isEmpty();
        positions::TEneFile erste(QString{});
        positions::PositionSchreiben(p, erste, false);
        const QString gespeichert = erste.Inhalt();
        // (The one value stored with its blank is si_open's " -" mark,
        // which the reader restores.)
        for (const QString& zeile : gespeichert.split(QStringLiteral("\r\n")))
            EXPECT_TRUE(!zeile.contains(QStringLiteral("= ")) || zeile == u"si_open= -") << zeile.toStdString();

        valves::TVentilPosition wieder;
        ASSERT_TRUE(positions::PositionTextLaden(wieder, platform::toCp1252(gespeichert), ordner.filePath(name)).geladen);
        positions::TEneFile zweite(QString{});
        positions::PositionSchreiben(wieder, zweite, false);
        EXPECT_EQ(zweite.Inhalt().toStdString(), gespeichert.toStdString());
    }
    // The selection chose a body material in some of them.
    EXPECT_GT(gewaehlt, 0);
}

} // namespace
