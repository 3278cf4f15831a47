#pragma once
// The language-order dialog: the languages of the main window's language
// menu in menu order, moved one place up or down. The dialog keeps no order
// of its own: each move goes to the menu's owner, which moves its codes and
// captions and stores the order, and the list follows.

#include <QDialog>
#include <QStringList>

#include <functional>

class QListWidget;
class QPushButton;

namespace shell {

// Moves entry `von` of `liste` to `nach`; the entries between shift one
// place towards `von`. Nothing changes (false) unless `nach` is an entry of
// the list other than `von`.
bool Verschieben(QStringList& liste, int von, int nach);

class TSPRFolgeDialog : public QDialog {
    Q_OBJECT
public:
    // `sprachen`: the captions of the language menu, in menu order (empty
    // ones for unused places). `verschieben`: moves the language at menu
    // place `von` to `nach` (the menu's own SpracheVerschieben).
    using Sprachen = std::function<QStringList()>;
    using Verschieber = std::function<bool(int von, int nach)>;
    TSPRFolgeDialog(Sprachen sprachen, Verschieber verschieben, QWidget* parent = nullptr);

    QListWidget* sprbox = nullptr;
    QPushButton *OKBtn = nullptr, *BitBtn1 = nullptr /* down */, *BitBtn2 = nullptr /* up */, *HelpBtn = nullptr;

protected:
    // The texts of the language now and the menu's languages, the first
    // one selected.
    void showEvent(QShowEvent* event) override;

private:
    void bewegen(int schritt);

    Sprachen sprachen_;
    Verschieber verschieben_;
};

} // namespace shell
