// Damaged position files: the fixtures cut at every line and at random
// bytes, random bytes with NULs, an unreadable path. Each load ends loaded
// or with a message, never writes, and clears the loading flag.
#include "posdatei_support.h"

#include <QCryptographicHash>
#include <QDir>
#include <QRandomGenerator>

using namespace posdateitest;

namespace {

class Robust : public PosDateiTest {
protected:
    void pruefeLaden(const QByteArray& inhalt, const char* was)
    {
        const QString pfad = datei(QStringLiteral("r.pos"), inhalt);
        const QByteArray hash = QCryptographicHash::hash(inhalt, QCryptographicHash::Sha256);
        const auto ergebnis = positions::PositionDateiLaden(form->Satz(), pfad);
        ++faelle;
        EXPECT_TRUE(ergebnis.geladen || !ergebnis.meldung.isEmpty()) << was;
        EXPECT_FALSE(form->Satz().Lauf.WirdGeladen) << was;
        EXPECT_EQ(QCryptographicHash::hash(lies(pfad), QCryptographicHash::Sha256), hash) << was;
        frisch();
    }
    int faelle = 0;
};

TEST_F(Robust, DamagedFilesLoadOrSayWhy)
{
    QRandomGenerator zufall(17);
    for (const char* name : {"wasser_din_iec.pos", "erdgas_us_komma.pos", "dampf_kordan_schwester.pos",
                             "peer_gemischt.pos"}) {
        const QByteArray ganz = lies(fixture(name));
        // Cut after every fifth line end and at random bytes.
        int zeile = 0;
        for (qsizetype i = ganz.indexOf('\n'); i >= 0; i = ganz.indexOf('\n', i + 1))
            if (++zeile % 5 == 0)
                pruefeLaden(ganz.left(i + 1), name);
        for (int k = 0; k < 40; ++k)
            pruefeLaden(ganz.left(zufall.bounded(ganz.size())), name);
        // Random bytes overwritten, NULs among them.
        for (int k = 0; k < 40; ++k) {
            QByteArray b = ganz;
            for (int n = 0; n < 8; ++n)
                b[zufall.bounded(b.size())] = char(n % 2 ? 0 : zufall.bounded(256));
            pruefeLaden(b, name);
        }
    }
    for (int k = 0; k < 40; ++k) {
        QByteArray b(zufall.bounded(2000), '\0');
        for (char& c : b)
            c = char(zufall.bounded(256));
        pruefeLaden("[program]\r\nfileformat_version=3.5\r\n" + b, "random");
    }
    EXPECT_GT(faelle, 400);

    // A path that cannot be read as a file.
    QDir(tmp.path()).mkdir(QStringLiteral("ordner.pos"));
    const auto ergebnis = positions::PositionDateiLaden(form->Satz(), tmp.filePath(QStringLiteral("ordner.pos")));
    EXPECT_FALSE(ergebnis.geladen);
    EXPECT_FALSE(ergebnis.meldung.isEmpty());
    EXPECT_FALSE(form->Satz().Lauf.WirdGeladen);
}

} // namespace
