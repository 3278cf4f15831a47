#pragma once
// Menus built from tables: a window lists its commands one row each (object
// name, caption, key, help context, what it runs), separators and submenus
// as rows of their own, and one builder walks the list. Read top to bottom,
// the table is the menu as the user sees it.

#include <QKeyCombination>

#include <functional>
#include <span>
#include <vector>

class QAction;
class QMenu;
class QObject;
class QString;
class QWidget;

namespace sheets {

enum class Zeilenart {
    Befehl,   // an action in the current menu
    Trenner,  // a separator line
    Menue,    // a submenu: the rows up to its Ende go into it
    Ende,     // closes the current submenu
    Einschub, // what a table cannot list: the row's `einschub` fills the current menu
};

// Bits of `Befehlszeile::merkmale`.
enum Befehlsmerkmal : unsigned {
    Ankreuzbar = 1, // a check mark shows its state
    Verborgen = 2,  // not shown until the window offers it
};

// A row without a help context sets no "HelpContext" property at all.
constexpr int kOhneHilfe = -1;

template <class Fenster>
struct Befehlszeile {
    Zeilenart art;
    // Object name of the action; of a submenu, both the menu's and its
    // action's.
    const char* name = nullptr;
    // The caption (UTF-8) until the language's text replaces it; none: empty.
    const char* text = nullptr;
    int hilfe = kOhneHilfe;
    QKeyCombination taste = {};
    // What choosing the command runs on the window (none: the window
    // connects it itself).
    void (*ausfuehren)(Fenster&) = nullptr;
    unsigned merkmale = 0;
    // The action's data, as text (what a checked item stands for).
    const char* daten = nullptr;
    // Where the window keeps the action, if it does.
    QAction* Fenster::*ablage = nullptr;
    // Caption and status hint by language text number (0: not relabelled
    // this way); BefehleBeschriften sets them on the kept action.
    int textNr = 0;
    int hinweisNr = 0;
    void (*einschub)(Fenster&, QMenu&) = nullptr;
};

namespace befehlstabelle_detail {
// `parent` null: the action belongs to its menu.
QAction* Aktion(QWidget& menue, QObject* parent, const char* name, const char* text, int hilfe,
                QKeyCombination taste, unsigned merkmale, const char* daten);
// The new submenu, as the widget the rows below it go into.
QWidget* Untermenue(QWidget& oben, const char* name, const char* text, int hilfe);
void Trenner(QWidget& menue);
QMenu& AlsMenue(QWidget& menue);
void BeiAusloesen(QAction& a, QObject& kontext, std::function<void()> tun);
void Beschriften(QAction& a, int textNr, int hinweisNr, QString (*text)(int));
} // namespace befehlstabelle_detail

// Walks `zeilen` into `wurzel`, a menu bar or a menu. The actions belong to
// `parent` (null: to the menu that shows them); a window that finds its
// commands by name makes itself their parent, so that they come before
// those of the windows it holds.
template <class Fenster>
void BefehleAnlegen(Fenster& fenster, QWidget& wurzel, std::span<const Befehlszeile<Fenster>> zeilen,
                    QObject* parent)
{
    namespace d = befehlstabelle_detail;
    std::vector<QWidget*> offen{&wurzel};
    for (const Befehlszeile<Fenster>& z : zeilen) {
        QWidget& hier = *offen.back();
        switch (z.art) {
        case Zeilenart::Befehl: {
            QAction* a = d::Aktion(hier, parent, z.name, z.text, z.hilfe, z.taste, z.merkmale, z.daten);
            if (z.ausfuehren)
                d::BeiAusloesen(*a, fenster, [&fenster, tun = z.ausfuehren] { tun(fenster); });
            if (z.ablage)
                fenster.*z.ablage = a;
            break;
        }
        case Zeilenart::Trenner:
            d::Trenner(hier);
            break;
        case Zeilenart::Menue:
            offen.push_back(d::Untermenue(hier, z.name, z.text, z.hilfe));
            break;
        case Zeilenart::Ende:
            if (offen.size() > 1)
                offen.pop_back();
            break;
        case Zeilenart::Einschub:
            z.einschub(fenster, d::AlsMenue(hier));
            break;
        }
    }
}

// The captions and status hints of the kept actions from the language's
// texts by number (`text`).
template <class Fenster>
void BefehleBeschriften(Fenster& fenster, std::span<const Befehlszeile<Fenster>> zeilen, QString (*text)(int))
{
    for (const Befehlszeile<Fenster>& z : zeilen)
        if (z.ablage && fenster.*z.ablage)
            befehlstabelle_detail::Beschriften(*(fenster.*z.ablage), z.textNr, z.hinweisNr, text);
}

} // namespace sheets
