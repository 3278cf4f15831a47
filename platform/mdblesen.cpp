/*
 * Reads Access files through a separate reader program and turns its tab-separated text into table
 * lists and tables. IstJetKopf and IstJetDatei check a file's header only. LeserAusgabe runs the
 * reader with a time limit and an output cap. Zerlegen splits the output into lines of optional
 * fields, and the two AusText functions check the shape of those lines. MdbTabellenLesen and
 * MdbTabelleLesen chain these steps and raise MdbLeseFehler for any failure.
 */
#include "platform/mdblesen.h"

#include "platform/mdbformat.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringDecoder>

#include <algorithm>

namespace platform {

bool IstJetKopf(QByteArrayView kopf)
{
    // A header shorter than 20 bytes cannot hold the 16-byte mark that starts at offset 4, so an
    // empty or short file is rejected.
    if (kopf.size() < 20)
        return false;
    const QByteArrayView marke = kopf.sliced(4, 16);
    return marke == QByteArrayView("Standard Jet DB\0", 16) || marke == QByteArrayView("Standard ACE DB\0", 16);
}

bool IstJetDatei(const QString& pfad)
{
    QFile f(pfad);
    // A file that cannot be opened counts as not a Jet file rather than raising an error.
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return IstJetKopf(f.read(20));
}

namespace {

using Feld = std::optional<QString>;

// Splits the output into lines and each line into its fields; false when
// it is malformed. An empty output has no lines.
bool Zerlegen(QByteArrayView ausgabe, std::vector<std::vector<Feld>>& zeilen)
{
    if (ausgabe.isEmpty())
        return true;
    if (!ausgabe.endsWith('\n'))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    std::vector<Feld> zeile;
    QByteArray feld;
    bool nullFeld = false;
    // Ends the current field. A Null field is stored as nullopt; otherwise the collected bytes are
    // decoded as UTF-8, and invalid UTF-8 makes the whole output malformed.
    auto feldEnde = [&] {
        if (nullFeld) {
            zeile.emplace_back(std::nullopt);
        } else {
            QString text = utf8.decode(feld);
            if (utf8.hasError())
                return false;
            zeile.emplace_back(std::move(text));
        }
        feld.clear();
        nullFeld = false;
        return true;
    };
    // Example: a, TAB, b, LF, backslash, N, TAB, LF gives two lines: ["a", "b"] and [Null, ""].
    for (qsizetype i = 0; i < ausgabe.size(); ++i) {
        const char c = ausgabe[i];
        if (c == '\t' || c == '\n') {
            if (!feldEnde())
                return false;
            if (c == '\n') {
                zeilen.push_back(std::move(zeile));
                zeile.clear();
            }
            continue;
        }
        if (nullFeld)
            return false; // "\N" is the whole field or nothing
        if (c == '\r')
            return false; // written escaped, never raw
        if (c != '\\') {
            feld += c;
            continue;
        }
        // A backslash as the last byte has no escape letter to complete it.
        if (++i == ausgabe.size())
            return false;
        switch (ausgabe[i]) {
        case '\\': feld += '\\'; break;
        case 't': feld += '\t'; break;
        case 'n': feld += '\n'; break;
        case 'r': feld += '\r'; break;
        case 'N':
            // "\N" counts only at the start of a field; any byte after it fails at the nullFeld
            // check above.
            if (!feld.isEmpty())
                return false;
            nullFeld = true;
            break;
        default: return false;
        }
    }
    return true;
}

bool IstName(const Feld& f)
{
    // A name must be present and non-empty, so both Null and "" fail.
    return f && !f->isEmpty();
}

} // namespace

std::optional<QStringList> MdbTabellenlisteAusText(QByteArrayView ausgabe)
{
    std::vector<std::vector<Feld>> zeilen;
    if (!Zerlegen(ausgabe, zeilen))
        return std::nullopt;
    QStringList namen;
    for (const auto& z : zeilen) {
        // Each line of the list must hold exactly one name; a TAB in a line gives two fields and
        // rejects the list.
        if (z.size() != 1 || !IstName(z.front()))
            return std::nullopt;
        namen.push_back(*z.front());
    }
    return namen;
}

std::optional<MdbTabelle> MdbTabelleAusText(QByteArrayView ausgabe)
{
    std::vector<std::vector<Feld>> zeilen;
    // An empty output has no header line and is rejected here, whereas an empty table list is
    // accepted.
    if (!Zerlegen(ausgabe, zeilen) || zeilen.empty())
        return std::nullopt;
    MdbTabelle t;
    for (const Feld& f : zeilen.front()) {
        if (!IstName(f))
            return std::nullopt;
        t.spalten.push_back(*f);
    }
    const std::size_t n = zeilen.front().size();
    for (std::size_t i = 1; i < zeilen.size(); ++i) {
        // Every record needs as many fields as the header has names; output with only a header
        // gives a table without rows.
        if (zeilen[i].size() != n)
            return std::nullopt;
        t.zeilen.push_back(std::move(zeilen[i]));
    }
    return t;
}

MdbLeseFehler::MdbLeseFehler(const QString& pfad)
    : std::runtime_error("Access file not readable")
    , text_(QStringLiteral("Unrecognized database format '%1'.").arg(pfad))
{
}

namespace {

// Runs the reader and returns what it wrote; throws MdbLeseFehler when it
// cannot start, outlives the time limit, writes more than the cap, fails or
// dies.
QByteArray LeserAusgabe(const QString& pfad, const QStringList& argumente, const MdbLeseOptionen& optionen)
{
    // Without a program set in the options, the reader is looked for next to the application's
    // executable.
    const QString programm = optionen.programm.isEmpty()
                                 ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tarvik-mdbread"))
                                 : optionen.programm;
    QProcess p;
    p.setStandardErrorFile(QProcess::nullDevice());
    p.setStandardInputFile(QProcess::nullDevice());
    p.setReadChannel(QProcess::StandardOutput);
    const QDeadlineTimer frist(std::max(optionen.zeitgrenzeMs, 0));
    // Kills the reader and waits for it before throwing, so no reader process outlives a failed
    // call.
    auto abbrechen = [&] {
        p.kill();
        p.waitForFinished(-1);
        throw MdbLeseFehler(pfad);
    };
    p.start(programm, argumente, QIODevice::ReadOnly);
    // The wait gets at least 1 ms, even when a limit of 0 has already passed.
    if (!p.waitForStarted(int(std::max<qint64>(frist.remainingTime(), 1))))
        abbrechen();
    QByteArray ausgabe;
    for (;;) {
        // Reading at most one byte past the cap is enough to detect an overrun. Example: with a
        // cap of 1000 and 990 bytes held, up to 11 bytes are read, and reaching 1001 aborts.
        ausgabe += p.read(optionen.ausgabeGrenze + 1 - ausgabe.size());
        if (ausgabe.size() > optionen.ausgabeGrenze)
            abbrechen();
        // The loop ends only once the reader has stopped and its output has been drained.
        if (p.state() == QProcess::NotRunning && p.bytesAvailable() == 0)
            break;
        if (frist.hasExpired())
            abbrechen();
        // At most a pipe's worth arrives per wait, so the cap bounds the
        // memory; a reader that closed its output but goes on is waited for
        // in short steps, as a wait for its end takes in all it writes.
        const int rest = int(std::clamp<qint64>(frist.remainingTime(), 1, 100));
        if (p.bytesAvailable() == 0 && !p.waitForReadyRead(rest) && p.state() != QProcess::NotRunning
            && p.bytesAvailable() == 0)
            p.waitForFinished(std::min(rest, 10));
    }
    // Output from a reader that crashed or exited with a non-zero code is discarded, even if it
    // looks complete.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw MdbLeseFehler(pfad);
    return ausgabe;
}

} // namespace

QStringList MdbTabellenLesen(const QString& pfad, const MdbLeseOptionen& optionen)
{
    // Malformed output raises the same MdbLeseFehler as a failed reader.
    const auto namen = MdbTabellenlisteAusText(LeserAusgabe(pfad, {pfad}, optionen));
    if (!namen)
        throw MdbLeseFehler(pfad);
    return *namen;
}

MdbTabelle MdbTabelleLesen(const QString& pfad, const QString& tabelle, const MdbLeseOptionen& optionen)
{
    auto t = MdbTabelleAusText(LeserAusgabe(pfad, {pfad, tabelle}, optionen));
    if (!t)
        throw MdbLeseFehler(pfad);
    return std::move(*t);
}

} // namespace platform
