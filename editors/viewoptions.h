#pragma once
// The view options of a project's table view: which columns it shows and in
// which order. Available are the named fields and the table's own column
// identifiers (free columns); ">" and "<" add and remove, a new field adds a
// free column of any name, dragging an entry moves it. OK hands the list to
// the view and, when asked, stores it in the settings (section "Projekt",
// keys ProjektAnsicht1, 2, ...); a store that cannot be written is reported
// and the view takes the list all the same. Help shows the projects' topic.

#include "positions/projektansicht.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace editors {

class TViewOptions : public QDialog {
    Q_OBJECT
public:
    // `spalten`: the view's columns now; `kennungen`: the table's column
    // identifiers.
    TViewOptions(std::vector<positions::AnsichtsEintrag> spalten, const QStringList& kennungen,
                 QWidget* parent = nullptr);

    // The list as the dialog holds it.
    std::vector<positions::AnsichtsEintrag> Spalten() const;

    // Called by OK with the new list (the project window rebuilds its view).
    std::function<void(const std::vector<positions::AnsichtsEintrag>&)> Uebernehmen;
    // The input box (title, prompt, default); nullopt when cancelled.
    std::function<std::optional<QString>(const QString&, const QString&, const QString&)> Eingabe;

    QListWidget* VerfBox;
    QListWidget* ViewListBox;
    QPushButton* SpaltenDazu;
    QPushButton* SpaltenWeg;
    QPushButton* Button1;
    QCheckBox* SaveEinstellungen;
    QPushButton* okbtn;
    QPushButton* cancelbtn;
    QPushButton* HelpBtn;
    QLabel* LabAnsicht;
    QLabel* LabVerfue;
    QLabel* LabBeschriftung;

private:
    void SpaltenDazuClick();
    void SpaltenWegClick();
    void Button1Click();
    void okbtnClick();
    int einfuegestelle() const;
    bool schonDa(const QString& text, int feldnummer) const;
    void eintragDazu(int stelle, const QString& text, int feldnummer);
};

} // namespace editors
