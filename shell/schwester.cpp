// The hand-off to the sibling program and the read-back at the return.
#include "shell/schwester.h"

#include "fields/optionen.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "positions/enefile.h"
#include "positions/posdatei.h"
#include "sheets/form1.h"
#include "sheets/projektform.h"
#include "shell/startablauf.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>

#include <exception>

#include <sys/stat.h>

namespace shell {

namespace {

// Holds the link put in by SetzeLink. It stays empty until one is set, and an empty link means the
// system's.
std::shared_ptr<SiblingLink>& link()
{
    static std::shared_ptr<SiblingLink> l;
    return l;
}

// A single SystemSiblingLink kept for the run stands in whenever no link was set, or when a null
// one was set.
SiblingLink& aktuellerLink()
{
    static SystemSiblingLink system;
    return link() ? *link() : system;
}

std::function<qint64()>& uhr()
{
    static std::function<qint64()> u;
    return u;
}

// Gives milliseconds from the installed clock, or from a steady timer started at the first call.
// Only differences matter: Aktiviert compares the result with moment_.
qint64 jetzt()
{
    if (uhr())
        return uhr()();
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t.elapsed();
}

void fehler(const QString& text)
{
    platform::messageDlg(text, platform::MsgKind::Error, platform::mbOK);
}

// A project row written without sibling data loses the sibling's sections.
QString projektDateiSchneiden(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return datei + QStringLiteral(": ") + f.errorString();
    // A trailing CRLF leaves an empty last entry, which is dropped so the rewrite adds no extra
    // line. For example, "a\r\nb\r\n" splits to ["a","b",""], becomes ["a","b"], and is written
    // back as "a\r\nb\r\n".
    QStringList zeilen = platform::fromCp1252(f.readAll()).split(QStringLiteral("\r\n"));
    f.close();
    if (!zeilen.isEmpty() && zeilen.constLast().isEmpty())
        zeilen.removeLast();
    // No sibling header after the first line means there is nothing to cut, and the file stays as
    // it was written.
    if (!AbschnitteAbschneiden(SchwesterKopfzeilen(), zeilen))
        return {};
    QString text;
    for (const QString& z : std::as_const(zeilen))
        text += z + QStringLiteral("\r\n");
    // QSaveFile writes to a temporary file and replaces the saved row only on commit, so a failed
    // write leaves the row as DirektSpeichern wrote it.
    QSaveFile aus(datei);
    const QByteArray bytes = platform::toCp1252(text);
    if (!aus.open(QIODevice::WriteOnly) || aus.write(bytes) != bytes.size() || !aus.commit())
        return datei + QStringLiteral(": ") + aus.errorString();
    return {};
}

} // namespace

long long SystemSiblingLink::paste(const QString&, int)
{
    // No window of another program can be found or pasted into here.
    return -1;
}

// The file goes as a single argument with no shell between, and the working folder is the one the
// caller passes.
bool SystemSiblingLink::launch(const QString& programm, const QString& datei, const QString& ordner)
{
    return QProcess::startDetached(programm, {datei}, ordner);
}

QString SchwesterProgramm()
{
    const QString gesetzt =
        platform::ReadSettingString(QStringLiteral("Verzeichnisse"), QStringLiteral("Schwesterprogramm"), QString());
    if (!gesetzt.isEmpty())
        return gesetzt;
    // cleanPath resolves the "..", so the sibling's folder is looked up beside the program's
    // folder, not inside it.
    return QDir::cleanPath(Ordner().ProgrammOrdner + QStringLiteral("/../DRUX/DRUX"));
}

bool IstAusfuehrbar(const QString& programm)
{
    const QFileInfo i(programm);
    return !programm.isEmpty() && i.isFile() && i.isExecutable();
}

QString Uebergabedatei(const QString& persoenlicherOrdner)
{
    const QString ordner = persoenlicherOrdner + QStringLiteral("/TMP");
    // An empty personal folder would give "/TMP" at the root, so it falls through to the private
    // folder. mkpath also succeeds for a folder that already exists.
    if (!persoenlicherOrdner.isEmpty() && QDir().mkpath(ordner) && QFileInfo(ordner).isDir())
        return ordner + QStringLiteral("/TEMP.pos");
    // A folder only this user can reach, kept for the run, in place of a
    // drive root others could write to.
    static QTemporaryDir privat;
    // An invalid temporary folder gives an empty name, and Uebergeben turns that into a failure
    // before writing anything.
    return privat.isValid() ? privat.filePath(QStringLiteral("TEMP.pos")) : QString();
}

const QStringList& SchwesterKopfzeilen()
{
    static const QStringList k{QStringLiteral("[Pellomar]"),          QStringLiteral("[preferences_additional]"),
                               QStringLiteral("[header_additional]"), QStringLiteral("[valve_additional]"),
                               QStringLiteral("[actuator_additional]"), QStringLiteral("[accessories]"),
                               QStringLiteral("[pipe_additional]"),   QStringLiteral("[2PhaseFlow]")};
    return k;
}

bool AbschnitteAbschneiden(const QStringList& kopfzeilen, QStringList& zeilen)
{
    // The search starts at the second line, so a header in the first line never cuts. With headers
    // {"[h]"}, the lines ["[p]","a","[h]","b"] become ["[p]","a"].
    for (qsizetype i = 1; i < zeilen.size(); ++i)
        if (kopfzeilen.contains(zeilen[i])) {
            zeilen.resize(i);
            return true;
        }
    return false;
}

Dateistand Dateistand::Von(const QString& datei)
{
    Dateistand s;
    QFile f(datei);
    const QFileInfo i(datei);
    // The file is opened first, so a file that cannot be read counts as missing. If stat fails,
    // zeitNs stays 0 while size and digest still tell files apart.
    if (!i.isFile() || !f.open(QIODevice::ReadOnly))
        return s;
    s.vorhanden = true;
    struct stat st {};
    if (::stat(QFile::encodeName(datei).constData(), &st) == 0)
        s.zeitNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.groesse = i.size();
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    s.sha256 = h.result();
    return s;
}

SchwesterUebergabe::SchwesterUebergabe() = default;
SchwesterUebergabe::~SchwesterUebergabe() = default;

sheets::TForm1* SchwesterUebergabe::Fenster() const
{
    return fenster_;
}

void SchwesterUebergabe::SetzeLink(std::shared_ptr<SiblingLink> l)
{
    link() = std::move(l);
}

void SchwesterUebergabe::SetzeUhr(std::function<qint64()> u)
{
    uhr() = std::move(u);
}

bool SchwesterUebergabe::Uebergeben(sheets::TForm1& fenster, const QString& datei, const QString& programm)
{
    // Pending is cleared first, so any throw below leaves no hand-off pending.
    ausstehend_ = false;
    fenster_ = &fenster;
    datei_ = datei;
    try {
        if (datei.isEmpty())
            throw std::runtime_error("no hand-off folder");
        if (auto* projekt = qobject_cast<sheets::TProjektForm*>(&fenster)) {
            QString grund = projekt->DirektSpeichern(datei);
            // A row with a SchwesterStatus below 1 carries no sibling data, so its sibling
            // sections are cut from the saved file.
            if (grund.isEmpty() && projekt->Satz().SchwesterStatus < 1)
                grund = projektDateiSchneiden(datei);
            if (!grund.isEmpty())
                throw std::runtime_error(grund.toStdString());
        } else {
            // No exports and the saved mark as it is: the file is not the
            // position's own.
            positions::TEneFile ini(datei);
            positions::PositionSchreiben(fenster.Satz(), ini, false);
            ini.Commit();
        }
        // The file's state is taken after writing and before the sibling can touch it. Aktiviert
        // compares against this state to see whether anything came back.
        stand_ = Dateistand::Von(datei);
        SiblingLink& l = aktuellerLink();
        // The name is pasted first. The program is launched only when no sibling window exists
        // (-1), and any other paste result counts as handed over.
        if (l.paste(datei, 1) == -1 && !l.launch(programm, datei, QFileInfo(datei).absolutePath()))
            throw std::runtime_error("not started");
        moment_ = jetzt();
        ausstehend_ = true;
        return true;
    } catch (const std::exception&) {
        fenster_ = nullptr;
        fehler(QString::fromLatin1(kFehlerAusfuehren));
        return false;
    }
}

bool SchwesterUebergabe::Aktiviert(const std::function<void()>& zeichenAnhaengen)
{
    if (!ausstehend_)
        return false;
    // The hand-off stays pending within 2000 ms. With moment_ at 10000, an activation at 11500
    // only runs the callback, while one at 12000 ends the hand-off.
    if (jetzt() - moment_ < 2000) {
        if (zeichenAnhaengen)
            zeichenAnhaengen();
        return false;
    }
    ausstehend_ = false;
    // The QPointer is null once the handed-over window has been destroyed, and fenster_ is cleared
    // so the window is handed back only once.
    const QPointer<sheets::TForm1> fenster = fenster_;
    fenster_ = nullptr;
    // A window closed meanwhile has nothing to take the position back.
    if (!fenster)
        return false;
    // An unchanged file asks the sibling to save, using mode 2 with waiting. A result of 0 gets
    // the update message, and -1 or a throw gets both messages. Otherwise, a file still unchanged
    // gets only the "not returned" one.
    if (Dateistand::Von(datei_) == stand_) {
        long long box = -1;
        try {
            box = aktuellerLink().paste(QStringLiteral("save"), 2);
        } catch (...) {
            box = -1;
        }
        if (box == 0)
            fehler(QString::fromUtf8(kBitteAktualisieren));
        else if (box == -1)
            fehler(QString::fromUtf8(kNichtZurueck) + QStringLiteral("\n") + QString::fromUtf8(kNichtSchliessen));
        else if (Dateistand::Von(datei_) == stand_)
            fehler(QString::fromUtf8(kNichtZurueck));
    }
    // The file is checked again after the save request, and the window is checked too after the
    // request and the messages. Only a changed file goes back into a window that still exists.
    if (Dateistand::Von(datei_) == stand_ || !fenster)
        return false;
    return zuruecklesen(*fenster);
}

bool SchwesterUebergabe::zuruecklesen(sheets::TForm1& fenster)
{
    if (auto* projekt = qobject_cast<sheets::TProjektForm*>(&fenster)) {
        // A failed reload is shown over the window, and the hand-off file is kept.
        const QString grund = projekt->ZeileNeuLaden(datei_);
        if (!grund.isEmpty()) {
            platform::messageDlg(grund, platform::MsgKind::Error, platform::mbOK, 0, &fenster);
            return false;
        }
    } else {
        // The load reads from the hand-off file, so the window's own file name is put back
        // afterwards rather than keeping the hand-off file's name.
        const QString name = fenster.Satz().Dateiname;
        const positions::LadeErgebnis e = positions::PositionDateiLaden(fenster.Satz(), datei_);
        fenster.setfilename(name);
        if (!e.geladen) {
            // The file stays for another try or a look.
            platform::messageDlg(e.meldung, platform::MsgKind::Error, platform::mbOK, 0, &fenster);
            return false;
        }
        fields::WirdGeladen laden(fenster.Satz());
        sheets::RelabelPositionWindow(fenster);
    }
    // The hand-off file is removed only after a successful read-back. The position is then marked
    // unsaved, since its content came from the sibling.
    QFile::remove(datei_);
    fenster.Satz().setgespeichert(false);
    return true;
}

} // namespace shell
