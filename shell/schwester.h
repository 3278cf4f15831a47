#pragma once
// Handing the active position to the maker's sibling sizing program and
// taking it back: the position goes into the hand-off file TEMP.pos, the
// sibling program gets the file's name (pasted into its window, or as the
// argument it is started with), and when the user comes back to this
// program and the file changed, the position is read back from it.
//
// This system has no way to find or paste into the sibling's window, so
// the link says "no window" and the program is started with the file.

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace sheets {
class TForm1;
}

namespace shell {

// The way to the sibling program.
class SiblingLink {
public:
    virtual ~SiblingLink() = default;
    // Pastes `text` into the sibling's window (mode 1: its second text box,
    // the window brought to the top, no waiting; mode 2: its first text box,
    // waiting until handled). -1: no sibling window; 0: a window without a
    // text box; otherwise the box that took the text.
    virtual long long paste(const QString& text, int mode) = 0;
    // Starts `programm` with the one argument `datei` in the folder `ordner`
    // (no shell between). False when it could not be started.
    virtual bool launch(const QString& programm, const QString& datei, const QString& ordner) = 0;
};

// The link of this system: no sibling window is ever found; the program is
// started detached.
class SystemSiblingLink : public SiblingLink {
public:
    long long paste(const QString& text, int mode) override;
    bool launch(const QString& programm, const QString& datei, const QString& ordner) override;
};

// The sibling executable: the setting Verzeichnisse/Schwesterprogramm, else
// DRUX/DRUX beside the program's folder.
QString SchwesterProgramm();
// Whether `programm` is an executable file.
bool IstAusfuehrbar(const QString& programm);

// The hand-off file: <documents>/TMP/TEMP.pos, the folder made when
// missing; when it cannot be made, a folder private to this run.
QString Uebergabedatei(const QString& persoenlicherOrdner);

// Cuts `zeilen` at the first line after the first that equals one of
// `kopfzeilen`: that line and all after it go. True when it cut.
bool AbschnitteAbschneiden(const QStringList& kopfzeilen, QStringList& zeilen);
// The sibling's section headers a project row without sibling data is cut at.
const QStringList& SchwesterKopfzeilen();

// What tells a changed file from the one written: time stamp (ns), size and
// content digest. A missing file has none of them.
struct Dateistand {
    bool vorhanden = false;
    qint64 zeitNs = 0;
    qint64 groesse = 0;
    QByteArray sha256;
    bool operator==(const Dateistand&) const = default;
    static Dateistand Von(const QString& datei);
};

// The texts of the hand-off, as the sibling program's users know them.
inline constexpr char kFehlerAusfuehren[] = "Error executing Merivex";
inline constexpr char kBitteAktualisieren[] = "Please update Pellomar  (2006 or later)";
inline constexpr char kNichtZurueck[] = "no file saved/returned";
inline constexpr char kNichtSchliessen[] =
    "Um Daten vom DRUX zu übernehmen, diesen nicht schließen, oder im DRUX auf speichern clicken";

// The pending hand-off: at most one.
class SchwesterUebergabe {
public:
    SchwesterUebergabe();
    ~SchwesterUebergabe();

    // Tests put their own link and clock (ms, steady) in; null: the system's.
    static void SetzeLink(std::shared_ptr<SiblingLink> link);
    static void SetzeUhr(std::function<qint64()> uhr);

    // Hands `fenster` over through `datei` (the program `programm`): true
    // when pending. Any failure shows kFehlerAusfuehren and leaves nothing
    // pending.
    bool Uebergeben(sheets::TForm1& fenster, const QString& datei, const QString& programm);

    // The application was activated. Within 2 s of the hand-off
    // `zeichenAnhaengen` marks it and the hand-off stays; otherwise it ends
    // here: a changed file is read back into the window that was handed
    // over, an unchanged one asks the sibling to save first. True when a
    // position was read back.
    bool Aktiviert(const std::function<void()>& zeichenAnhaengen);

    bool Ausstehend() const { return ausstehend_; }
    sheets::TForm1* Fenster() const;

private:
    bool zuruecklesen(sheets::TForm1& fenster);

    bool ausstehend_ = false;
    QPointer<sheets::TForm1> fenster_;
    QString datei_;
    Dateistand stand_;
    qint64 moment_ = 0;
};

} // namespace shell
