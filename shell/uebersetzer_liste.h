#pragma once
// The list editor of the translator: one selection list, its row of the
// reference table NIdents (list name, identifiers, protocol and library
// codes) and its texts in the edited language, one cell per entry.

#include "fields/codelisten.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QPushButton;
class QTableWidget;

namespace shell {

// The lists' comma texts as the program's string lists write and read them.
using fields::KommaListe;
using fields::KommaText;

class TListenEdit : public QDialog {
    Q_OBJECT
public:
    // `sprache`: the name of the loaded language; `texte`: the list's line
    // of the edited language file.
    TListenEdit(int listennummer, const QString& sprache, const QString& texte, QWidget* parent = nullptr);

    void FormShow();
    // Writes the list's row of NIdents (a record is added when there is
    // none) and takes the texts of row 2 as the result.
    void OKClick();
    // Toggles the comma-text view: every row joined into one cell.
    void ZwoClick();

    // The list's texts after OK.
    const QString& Texte() const { return texte_; }

    QTableWidget* Gitter = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Zwo = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QStringList zeile(int r) const;
    void setzeZeile(int r, const QStringList& zellen);

    int nummer_;
    QString sprache_;
    QString texte_;
    bool kommaAnsicht_ = false;
};

} // namespace shell
