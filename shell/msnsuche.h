#pragma once
// The tag search: finds the position files of a folder whose tag number is
// the text typed (the whole text, without regard to case) and opens the one
// chosen.

#include "fields/textgruppen.h"

#include <QDialog>
#include <QString>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace shell {

// Whether a stored tag is the tag typed: the whole text, compared by Unicode
// case folding (so "fic 101" is "FIC 101", never "FIC 1012").
bool GleicheMessstelle(const QString& gespeichert, const QString& gesucht);

class TMSNSuchDlg : public QDialog {
    Q_OBJECT
public:
    // Opens a position file (the shell passes its LoadPositionFile).
    using Oeffnen = std::function<void(const QString& datei)>;

    // Searches the "*.pos" files of `ordner`; `suchTexte` is the language's
    // text group of the dialog (entries from 1).
    TMSNSuchDlg(QString ordner, fields::Textgruppe suchTexte, Oeffnen oeffnen, QWidget* parent = nullptr);

    QGroupBox *GroupBox1 = nullptr, *GroupBox2 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* MStelleEdit = nullptr;
    QPushButton* Button1 = nullptr;
    // Row 0 holds the column titles; results from row 1, column 0 the tag,
    // column 1 the file name.
    QTableWidget* ergebnisgrid = nullptr;
    QPushButton *OKBtn = nullptr, *CancelBtn = nullptr, *HelpBtn = nullptr;

    // The search over the folder with the text of MStelleEdit.
    void Button1Click();
    // Opens the file of the current result row, if it has one, and closes.
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    // Return in the tag's edit searches; elsewhere (the results) it is the
    // default button's, OK.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ergebnisseLeeren();
    QString text(int n) const;

    QString ordner_;
    fields::Textgruppe texte_;
    Oeffnen oeffnen_;
};

} // namespace shell
