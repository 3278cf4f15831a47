/*
 * Builds the template picker, a single-selection list over OK, Cancel and Help, and keeps the
 * chosen row in index_ when it closes. The caller fills the list with SetzeEintraege, calls
 * execute and then reads Index. done refuses OK without a selection and keeps the dialog open, so
 * after an OK that is accepted Index is never -1. Vorlagenauswahl hands out one shared instance.
 */
#include "editors/vorlagenauswahl.h"

#include "editors/dienste.h"
#include "editors/hilfe.h"

#include "platform/dialogs.h"

#include <QApplication>
#include <QGridLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

namespace editors {

namespace {

constexpr int kHilfe = 15125;

} // namespace

Tvorlagenauswahl::Tvorlagenauswahl(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("vorlagenauswahl"));
    setModal(true);
    auto* g = new QGridLayout(this);
    vorlagenlistbox = new QListWidget(this);
    vorlagenlistbox->setObjectName(QStringLiteral("vorlagenlistbox"));
    vorlagenlistbox->setSelectionMode(QAbstractItemView::SingleSelection);
    // Auto-default is off, so only okbtn, made the default below, answers Enter, whichever button
    // has focus.
    auto knopf = [this](const char* name) {
        auto* k = new QPushButton(this);
        k->setObjectName(QLatin1String(name));
        k->setAutoDefault(false);
        return k;
    };
    okbtn = knopf("okbtn");
    okbtn->setDefault(true);
    CancelBtn = knopf("CancelBtn");
    HelpBtn = knopf("HelpBtn");
    g->addWidget(vorlagenlistbox, 0, 0, 1, 3);
    g->addWidget(okbtn, 1, 0), g->addWidget(CancelBtn, 1, 1), g->addWidget(HelpBtn, 1, 2);
    setTabOrder(vorlagenlistbox, okbtn);
    setTabOrder(okbtn, CancelBtn);
    setTabOrder(CancelBtn, HelpBtn);
    // accept and reject both pass through the overridden done, which checks the selection.
    connect(okbtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // A double click is OK on the entry clicked. (Enter in the list reaches
    // the default button.)
    connect(vorlagenlistbox, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    HelpBtn->setProperty("helpContext", kHilfe);
    HilfeKnopf(HelpBtn);
}

void Tvorlagenauswahl::SetzeEintraege(const QStringList& eintraege)
{
    vorlagenlistbox->clear();
    vorlagenlistbox->addItems(eintraege);
    // No entry is current either: the first arrow key chooses the first
    // entry instead of the second.
    vorlagenlistbox->setCurrentIndex(QModelIndex());
    vorlagenlistbox->clearSelection();
}

// The first selected row, or -1 for none; with single selection there is at most one.
int Tvorlagenauswahl::gewaehlt() const
{
    const QList<QListWidgetItem*> auswahl = vorlagenlistbox->selectedItems();
    return auswahl.isEmpty() ? -1 : vorlagenlistbox->row(auswahl.constFirst());
}

// The texts are set on every show, so a language installed since the last show appears. Focus goes
// to the list so that arrow keys work at once.
void Tvorlagenauswahl::showEvent(QShowEvent* event)
{
    setWindowTitle(Text(Texte().Datei, 16));
    okbtn->setText(OKText());
    HelpBtn->setText(HilfeText());
    CancelBtn->setText(AbbrechenText());
    vorlagenlistbox->setFocus();
    QDialog::showEvent(event);
}

void Tvorlagenauswahl::done(int r)
{
    const int index = gewaehlt();
    if (r == QDialog::Accepted && index < 0) {
        platform::messageDlg(Text(Texte().Vorlagen, 10, 11), platform::MsgKind::Error, platform::mbOK, 0, this);
        vorlagenlistbox->setFocus();
        return;
    }
    // This also runs on Cancel, so Index can hold a row then too; callers tell OK apart by
    // execute's result.
    index_ = index;
    QDialog::done(r);
}

bool Tvorlagenauswahl::execute()
{
    index_ = -1;
    return exec() == QDialog::Accepted;
}

Tvorlagenauswahl& Vorlagenauswahl()
{
    // The dialog has no parent, so only deleteLater at quit frees it; QPointer then turns null,
    // and a later call makes a new dialog instead of using a deleted one.
    static QPointer<Tvorlagenauswahl> dialog;
    if (!dialog) {
        dialog = new Tvorlagenauswahl;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, dialog, &QObject::deleteLater);
    }
    return *dialog;
}

} // namespace editors
