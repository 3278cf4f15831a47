/*
 * Shows one selection list in a table for translation and writes it back to the reference table
 * NIdents. Showing the dialog loads the grid. Row 0 holds the list number and the entry indices 0
 * to 16, and row 1 the list name from the record. Row 2 holds the edited language's texts, and the
 * rows from 3 on hold the record's fields from index 2 up to the one before the last, one
 * comma-text entry per cell. The "Comma text" button toggles between this cell view and one joined
 * text per row. OK first returns to the cell view, writes row 1 and the rows from 3 on into the
 * record, and keeps row 2's joined text as the result. Column 0 holds labels only and is never
 * read back.
 */
#include "shell/uebersetzer_liste.h"

#include "fields/codelisten.h"

#include "fields/referenzdb.h"
#include "platform/dao.h"
#include "platform/dialogs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace shell {


namespace {

// The label column has six entries, so the grid keeps six rows even for short records: two further
// fields give 3 + 2 = 5 rows, raised to 6.
constexpr int kMindestZeilen = 6;

// Reading and writing both use this query, so they address the same record.
QString abfrage(int nummer)
{
    return QStringLiteral("SELECT * FROM NIdents WHERE TextIndex=%1").arg(nummer);
}

} // namespace

// The grid stays empty until the dialog is shown. OK runs OKClick before accept, so Texte() holds
// the result once the dialog closes. Cancel leaves texte_ as it was given.
TListenEdit::TListenEdit(int listennummer, const QString& sprache, const QString& texte, QWidget* parent)
    : QDialog(parent), nummer_(listennummer), sprache_(sprache), texte_(texte)
{
    setObjectName(QStringLiteral("ListenEdit"));
    setWindowTitle(QStringLiteral("List Translator"));
    auto* lay = new QVBoxLayout(this);
    Gitter = new QTableWidget(this);
    Gitter->setObjectName(QStringLiteral("Gitter"));
    lay->addWidget(Gitter, 1);
    auto* knoepfe = new QHBoxLayout;
    Zwo = new QPushButton(QStringLiteral("Comma text"), this);
    Zwo->setObjectName(QStringLiteral("Zwo"));
    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    auto* abbrechen = new QPushButton(QStringLiteral("Cancel"), this);
    knoepfe->addWidget(Zwo);
    knoepfe->addStretch();
    knoepfe->addWidget(OK);
    knoepfe->addWidget(abbrechen);
    lay->addLayout(knoepfe);
    connect(Zwo, &QPushButton::clicked, this, &TListenEdit::ZwoClick);
    connect(OK, &QPushButton::clicked, this, [this] {
        OKClick();
        accept();
    });
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    resize(800, 300);
}

// Runs on every show, so a reshown dialog drops unsaved edits and starts again in the cell view.
void TListenEdit::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

// Missing items read as empty. Trailing empty cells are dropped, so a list of 5 entries in an
// 18-column grid yields 5 items; empty cells inside the list are kept.
QStringList TListenEdit::zeile(int r) const
{
    QStringList z;
    for (int c = 1; c < Gitter->columnCount(); ++c) {
        const QTableWidgetItem* i = Gitter->item(r, c);
        z << (i ? i->text() : QString());
    }
    while (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

// Widens the grid when the row has more entries than there are columns. Cells past the list's end
// are left untouched.
void TListenEdit::setzeZeile(int r, const QStringList& zellen)
{
    if (Gitter->columnCount() < zellen.size() + 1)
        Gitter->setColumnCount(static_cast<int>(zellen.size()) + 1);
    for (int c = 0; c < zellen.size(); ++c)
        Gitter->setItem(r, c + 1, new QTableWidgetItem(zellen[c]));
}

void TListenEdit::FormShow()
{
    kommaAnsicht_ = false;
    QStringList felder;
    // When no record is found, felder stays empty: the loop below adds nothing and felder.value(1)
    // gives an empty list name.
    fields::ErstenDatensatzLesen(abfrage(nummer_), felder, 0);
    const QStringList texte = KommaListe(texte_);
    QList<QStringList> weitere;
    for (int f = 2; f < felder.size() - 1; ++f)
        weitere << KommaListe(felder[f]);
    // Width is at least 17 so the index row 0..16 fits; texts of 20 entries give 21 columns with
    // the label column.
    qsizetype breite = std::max<qsizetype>(17, texte.size());
    for (const QStringList& w : weitere)
        breite = std::max(breite, w.size());
    // Clearing all items keeps cells of an earlier show from surviving the reload.
    Gitter->clear();
    Gitter->setRowCount(std::max(kMindestZeilen, 3 + static_cast<int>(weitere.size())));
    Gitter->setColumnCount(static_cast<int>(breite) + 1);
    const QStringList kopf{QString(), QStringLiteral("[ListName]"), QString(), QStringLiteral("Identifier"),
                           QStringLiteral("protab"), QStringLiteral("dll")};
    for (int r = 0; r < kopf.size(); ++r)
        Gitter->setItem(r, 0, new QTableWidgetItem(kopf[r]));
    // Replaces the empty label of row 0 with the list number.
    Gitter->setItem(0, 0, new QTableWidgetItem(QString::number(nummer_)));
    for (int i = 0; i <= 16; ++i)
        Gitter->setItem(0, i + 1, new QTableWidgetItem(QString::number(i)));
    Gitter->setItem(1, 1, new QTableWidgetItem(felder.value(1)));
    Gitter->setItem(2, 0, new QTableWidgetItem(sprache_));
    setzeZeile(2, texte);
    for (int k = 0; k < weitere.size(); ++k)
        setzeZeile(3 + k, weitere[k]);
}

void TListenEdit::ZwoClick()
{
    // Each row's cells are read before any item is removed, since zeile reads them from the grid.
    kommaAnsicht_ = !kommaAnsicht_;
    const int zeilen = Gitter->rowCount();
    if (kommaAnsicht_) {
        QStringList texte;
        for (int r = 0; r < zeilen; ++r)
            texte << KommaText(zeile(r));
        for (int r = 0; r < zeilen; ++r)
            for (int c = 1; c < Gitter->columnCount(); ++c)
                delete Gitter->takeItem(r, c);
        // In the comma view, the grid narrows to the label column and one wide text column.
        Gitter->setColumnCount(2);
        Gitter->setColumnWidth(1, 500);
        for (int r = 0; r < zeilen; ++r)
            Gitter->setItem(r, 1, new QTableWidgetItem(texte[r]));
    } else {
        QList<QStringList> zellen;
        for (int r = 0; r < zeilen; ++r) {
            const QTableWidgetItem* i = Gitter->item(r, 1);
            zellen << KommaListe(i ? i->text() : QString());
        }
        for (int r = 0; r < zeilen; ++r) {
            // The joined text is removed first because setzeZeile writes nothing for an empty
            // list, so without this the joined text would stay in column 1.
            delete Gitter->takeItem(r, 1);
            setzeZeile(r, zellen[r]);
        }
    }
}

void TListenEdit::OKClick()
{
    // zeile reads per-cell entries, so a pending comma view is split back first.
    if (kommaAnsicht_)
        ZwoClick();
    try {
        auto rs = fields::RecordsetOeffnen(abfrage(nummer_));
        // When there is no record, a new one is added with its TextIndex set to the list number.
        if (rs->GetEOF()) {
            rs->AddNew();
            rs->SetCollect(platform::Variant(QStringLiteral("TextIndex")), platform::Variant(nummer_));
        } else {
            rs->Edit();
        }
        const int n = rs->GetFields().GetCount();
        // Field 1 comes from row 1 and each field f ≥ 2 from row f + 1. With 6 fields, fields 1 to
        // 4 come from rows 1, 3, 4 and 5. Field 0 and the last field are not written.
        for (int f = 1; f <= n - 2; ++f)
            rs->SetCollect(platform::Variant(f), platform::Variant(KommaText(zeile(f == 1 ? 1 : f + 1))));
        rs->Update();
        rs->Close();
    } catch (const platform::EDAOError& e) {
        // The texts still go back to the translator; the lost row is said.
        platform::messageDlg(QStringLiteral("Error writing NIdents: ") + QString::fromLocal8Bit(e.what()),
                             platform::MsgKind::Error, platform::mbOK, 0, this);
    }
    texte_ = KommaText(zeile(2));
}

} // namespace shell
