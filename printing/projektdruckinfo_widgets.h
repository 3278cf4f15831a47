#pragma once
// The list of positions a folder print left out because their results are
// stale; it can print itself as a plain-text document.

#include <QDialog>
#include <QStringList>

#include <functional>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace printing {

// Where a plain-text document goes, line by line; false when the device
// refused a line (nothing more is written then).
using TextDrucker = std::function<bool(const QStringList& zeilen)>;
// Installs a text printer (tests: a list); empty restores the default
// printer. Returns the one installed before.
TextDrucker SetzeTextDrucker(TextDrucker drucker);

class TProjektDruckInfo : public QDialog {
    Q_OBJECT
public:
    explicit TProjektDruckInfo(QWidget* parent = nullptr);
    ~TProjektDruckInfo() override;

    void FormActivate();
    void okbtnClick();
    // Prints the list; a failed write is reported and ends the print.
    void FilePrint();
    // The document FilePrint writes.
    QStringList Dokument() const;

    QFrame* feld = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* PosListBox = nullptr;
    QPushButton* okbtn = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* HelpBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace printing
