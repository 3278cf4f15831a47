#pragma once
// The translation editor: every language file of the language folder side by
// side in one grid (a row per file, a column per line), edited, tested in the
// running program and saved again in either stored form into the user's own
// language folder, whose files the program reads first. Its own captions are
// fixed English texts; it takes nothing from the language files for itself.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QTableView;

namespace shell {

class UebersetzerModell;

// What the editor takes from the program above it.
struct UebersetzerUmgebung {
    // The folder of the language files.
    QString sprachOrdner;
    // The user's own language files: a file there is shown in place of the
    // language folder's of the same name, and every changed file is saved
    // there (made when needed), never into the language folder. Empty: a
    // file is saved where it was read.
    QString eigenerOrdner;
    // Line 1 of the loaded language (its name): the language the program
    // runs in.
    std::function<QString()> aktuelleSprache;
    // Runs the language switch for the current language on the given texts
    // (the translator-test load).
    std::function<void(const QStringList&)> testen;
};

// A line of text asked of the user; none when cancelled. Tests install a
// script; empty: the platform's input box.
using UebersetzerFrage =
    std::function<std::optional<QString>(const QString& titel, const QString& frage, const QString& vorgabe)>;
UebersetzerFrage SetzeUebersetzerFrage(UebersetzerFrage frage);

class TTranslator : public QWidget {
    Q_OBJECT
public:
    // The answer remembered for the edit-language warning.
    enum class Warnung { Keine, Abbrechen, Alle };

    TTranslator(UebersetzerUmgebung umgebung, QWidget* parent = nullptr);
    ~TTranslator() override;

    // Reads every "*.spr" of the language folder and of the user's own
    // anew.
    void Reload();
    // Finds the edited language again and shows its name.
    void Aktualisiere();

    // Puts `text` into line `zeile` of file `datei`, remembering the old text
    // for undo when the last undo entry is for another place.
    void Setze(int datei, int zeile, const QString& text);
    // Takes undo entry `eintrag` back.
    void Undo(int eintrag);
    // An edit of the grid: the edit-language warning, then Setze. False when
    // the edit is dropped.
    bool Bearbeite(int datei, int zeile, const QString& text);
    // A grid editor was opened: a Cancel answer is forgotten.
    void EditorGeoeffnet();

    // Sorting the columns by the texts of file `datei` (-1: by line number,
    // "NoSort"); the combo's entry 0 is "NoSort", entry i file i - 1.
    void SortLangChange(int eintrag);
    // Finds the first text at or after `text` in the sort order (the last
    // when beyond) and shows it in the sort language's row.
    void Edit2Change(const QString& text);
    // The line a grid column shows and back: while sorted, column c >= 2 is
    // the line of sort entry c.
    int zeileVonSpalte(int spalte) const;
    int spalteVonZeile(int zeile) const;

    // Selects line `zeile` (at least 2) and scrolls it into view.
    void Zeige(int zeile, bool links = false);

    void Button1Click();   // save
    void TestClick();
    void GoNextClick();
    void NeuSpaltClick();  // new word
    void Button3Click();   // an empty line everywhere
    void delete1Click();
    void InsertBlanc1Click();
    void Copy2Empty1Click();
    void AutoTranslate1Click();
    // A double click: a line of the lists section opens the list editor,
    // any other line the grid's editor.
    void GitterDblClick(int datei, int zeile);

    // Decomposes `text` by the lines of file `datei` (not line `ausser`):
    // pieces of literal text, each followed by a line number, and the tail.
    struct Stueck {
        QString literal;
        int zeile;
    };
    struct Zerlegung {
        std::vector<Stueck> stuecke;
        QString rest;
    };
    Zerlegung AutoTrans(int datei, int ausser, const QString& text) const;

    // The selected cell.
    int aktuelleDatei() const;
    int aktuelleZeile() const;
    void waehle(int datei, int zeile);

    const QStringList& Sprachdateien() const { return sprachdateien_; }
    const std::vector<QStringList>& Sprachlisten() const { return sprachlisten_; }
    const std::vector<bool>& DateiGeaendert() const { return geaendert_; }
    int Bearbeitungssprache() const { return bearbeitungssprache_; }
    int Listenzeile() const { return listenzeile_; }
    int undoAnzahl() const;
    QTableView* gitter() const { return gitter_; }

    // Search mode: right presses anywhere outside the editor are taken and
    // name the text of the control under the mouse.
    void setSuchmodus(bool an);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* ziel, QEvent* e) override;

private:
    void undoZeigen();
    void zeilenAngleichen();
    void sortierlisteBilden();
    void nachEinfuegen(int zeile);
    bool speichernGefragt(const QString& endung);
    void kontrolleGefunden(QWidget* w, const QPoint& global);

    UebersetzerUmgebung umgebung_;
    QStringList sprachdateien_;
    std::vector<QStringList> sprachlisten_;
    std::vector<bool> geaendert_;
    int bearbeitungssprache_ = -1;
    int listenzeile_ = -1;
    Warnung warnung_ = Warnung::Keine;
    struct UndoEintrag {
        QString alt;
        int position; // file * 65536 + line
    };
    std::vector<UndoEintrag> undo_;
    int sortSprache_ = -1;
    std::vector<std::pair<QString, int>> sortierliste_;
    bool geladen_ = false;
    bool suchmodus_ = false;

    UebersetzerModell* modell_ = nullptr;
    QTableView* gitter_ = nullptr;
    QComboBox* sortLang_ = nullptr;
    QLineEdit* edit2_ = nullptr;
    QCheckBox* showMed_ = nullptr;
    QCheckBox* searchMode_ = nullptr;
    QCheckBox* special_ = nullptr;
    QLabel* sprachLabel_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QListWidget* undoBox_ = nullptr;
    QAction* goto1_ = nullptr;
    QAction* goto2_ = nullptr;
    QMenu* popup_ = nullptr;
    std::vector<QAction*> spezial_;
};

} // namespace shell
