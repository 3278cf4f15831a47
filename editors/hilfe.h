#pragma once
// The help: HTML pages per language under <program>/help (en, de), a map
// from help context to page and anchor (contexts.csv), and one help window
// that shows them. Every help request of the program reaches it as a
// command with its data through the platform's help hook; buttons, F1 and
// the help menu all go that way.

#include "editors/hilfequelle.h"

#include <QByteArrayView>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <map>

class QAbstractButton;
class QAction;
class QTextBrowser;
class QWidget;

namespace editors {

// The commands of a help request.
inline constexpr int kHilfeThema = 1;    // a topic by its help context
inline constexpr int kHilfeInhalt = 3;   // the contents
inline constexpr int kHilfeKnopf = 4;    // a dialog's help button
inline constexpr int kHilfeSuchen = 261; // a search by a partial key

// The commands the help window takes.
inline constexpr int kFensterInhalt = 0;     // the contents page
inline constexpr int kFensterThema = 15;     // a topic by its help context
inline constexpr int kFensterSchliessen = 18; // close the help window

struct HilfeBefehl {
    int befehl = 0;
    int daten = 0;
    bool operator==(const HilfeBefehl&) const = default;
};
// A request as the help window takes it: a topic stays a topic; contents,
// help buttons and searches show the contents; anything else is passed on.
HilfeBefehl HtmlHelpCommand(int befehl, int daten);

// Where a help context leads: a page of the language's folder and an
// anchor on it (empty: the page's top).
struct HilfeZiel {
    QString seite;
    QString anker;
};

// The map as read: the targets by context and the first refused line
// ("line N: why"; empty when every line was taken).
struct HilfeKarte {
    std::map<int, HilfeZiel> ziele;
    QString fehler;
};
// More is not read of a map file.
inline constexpr qsizetype kHilfeKarteBytesMax = 1 << 20;
// Reads "context,page,anchor" lines; "#" starts a comment line, a first
// line "context,page,anchor" is the header. A line that is not a context
// (0 to 2^31-1), a page name (letters, digits, "_", "-", ending ".html") and
// an anchor (letters, digits, "_", "-", may be empty) is left out, as is a
// context given twice (the first stays).
HilfeKarte HilfeKarteLesen(QByteArrayView bytes);

// The page every request without a topic shows.
inline constexpr char kHilfeInhaltsseite[] = "index.html";

// The help context of a control by the one rule: the control, then each
// parent up to its window, the first that keeps a context: an action's
// "HelpContext" property, a widget's "helpContext" property, or what an
// editor keeps of its own (THilfeQuelle). 0 when none does.
int Hilfekontext(const QObject* steuer);

// A help button: a click asks for help with `befehl` and the context the
// rule finds from the button.
void HilfeKnopf(QAbstractButton* knopf, int befehl = kHilfeThema);

// The help of the run. It installs itself as the platform's help hook and
// takes F1 in every window: in the main window the contents, elsewhere the
// topic of the focused control (on an open menu, of its highlighted item).
class HelpService : public QObject {
public:
    // `ordner`: the folder with the map and the language folders.
    explicit HelpService(QString ordner, QObject* parent = nullptr);
    ~HelpService() override;

    // The installed service, or null.
    static HelpService* Instanz();
    // True when the help window of the run is the active window (it has
    // just taken the focus from an editor that stays open for it).
    static bool IstVorn();

    // The language's pages: "de" (any case) the German ones, else English.
    void SetzeSprache(const QString& code);
    // Takes the title and the buttons' texts of an open help window from
    // the language now loaded (after a language switch).
    void Beschriften();
    // The window where F1 means the contents.
    void SetzeHauptfenster(QWidget* fenster);

    const HilfeKarte& Karte() const { return karte_; }
    // The language folder now in use ("en" or "de").
    QString Sprachordner() const { return sprache_; }
    // The page and anchor a topic request for `kontext` shows: its map row,
    // the contents when it has none.
    QUrl Ziel(int kontext) const;
    QUrl Inhalt() const;

    // A help request (the platform's help hook calls this).
    void HelpCommand(int befehl, int daten);
    // Closes (hides) the help window.
    void CloseHtmlHelp();

    // The help window, made at the first request and kept for the run (null
    // before); a window of its own, which a modal dialog that asked for it
    // lets take input but does not own.
    QWidget* Fenster() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void zeige(const QUrl& ziel);

    QString ordner_;
    QString sprache_ = QStringLiteral("en");
    HilfeKarte karte_;
    QPointer<QWidget> hauptfenster_;
    QPointer<QWidget> fenster_;
    QTextBrowser* browser_ = nullptr; // the window's, valid while it lives
    // Its buttons Back, Forward, Contents, valid while it lives.
    QAction* knoepfe_[3] = {};
};

} // namespace editors
