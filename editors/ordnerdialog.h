#pragma once
// The folder chooser and its new-folder dialog. The chooser lists folders
// only, as a tree from the file system's root whose branches are read when
// they are opened and again each time the chooser is shown; a new folder
// made in it is chosen at once.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace editors {

class TDirNeuDialog;

class TDirDialog : public QDialog {
    Q_OBJECT
public:
    explicit TDirDialog(QWidget* parent = nullptr);

    // The folder the list shows.
    QString Ordner() const { return ordner_; }
    // Shows `ordner` in the list; false (nothing changes) when it is no
    // folder.
    bool SetzeOrdner(const QString& ordner);
    // Whether the dialog was last closed by Cancel (or Escape).
    bool Abgebrochen() const { return abgebrochen_; }
    // The title of the next showings; empty: the chooser's own.
    void SetzeTitel(const QString& titel) { titel_ = titel; }

    QTreeWidget* DirectoryListBox1 = nullptr;
    QPushButton *SpeedButton1 = nullptr /* new folder */, *OKBtn = nullptr, *CancelBtn = nullptr,
                *HelpBtn = nullptr;
    TDirNeuDialog* neuDialog() const { return neu_; }

    void done(int r) override;

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Lists the subfolders of `zweig` as they are now.
    void zweigLesen(QTreeWidgetItem* zweig);
    // A branch for the folder `name` below `oben`, in name order.
    QTreeWidgetItem* neuerZweig(QTreeWidgetItem* oben, const QString& name);

    TDirNeuDialog* neu_ = nullptr;
    QString ordner_;
    QString titel_;
    bool abgebrochen_ = false;
};

class TDirNeuDialog : public QDialog {
    Q_OBJECT
public:
    explicit TDirNeuDialog(TDirDialog& waehler);

    QLabel* neuesl = nullptr;
    QLineEdit* diredit = nullptr;
    QPushButton *OKBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;

    // OK makes the folder named in the edit with every missing parent (a
    // relative name below the chooser's folder) and chooses it; a folder
    // that cannot be made is reported and the dialog stays open. Cancel
    // closes and changes nothing.
    void done(int r) override;

protected:
    void showEvent(QShowEvent* event) override;
    // The window's close closes only on a folder that exists; Cancel and
    // Escape put the chooser's folder back first.
    void closeEvent(QCloseEvent* event) override;

private:
    // The folder the edit names, relative to the chooser's; empty for none.
    QString getippterPfad() const;

    TDirDialog& waehler_;
};

// The folder chooser of the run (made on first use) shown modally on
// `ordner` (a folder that does not exist: the home folder), its new-folder
// button shown only with `neuerOrdner`, titled `titel` (empty: its own
// title). Confirmed: true and `ordner` is the chosen folder; cancelled:
// false and `ordner` stays.
bool VerzeichnisWaehlen(QString& ordner, bool neuerOrdner = true, const QString& titel = {});
TDirDialog& DirDialog();

} // namespace editors
