/*
 * Implements the search combo box and the one-combo chooser. TComboBok creates a QListWidget
 * beside itself in its parent on first use: its key-ups send the current text to the search
 * function, the hits fill that list, Down moves the focus into it, a click copies the clicked text
 * back into the combo, and losing focus hides it. An optional draw handler paints the items of
 * both the combo and the list through one delegate. TInputModal ends with the picked index plus 3
 * when its combo's drop-down closes (Tag 0 only) or on Enter, and frees itself afterwards when Tag
 * is 0.
 */
#include "fields/comboBok_widgets.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QStyledItemDelegate>

#include <algorithm>

namespace fields {

namespace {

// Draws items through the owner-draw handler of a TComboBok.
class ZeichenDelegate : public QStyledItemDelegate {
public:
    ZeichenDelegate(const TComboBok* box, QObject* parent)
        : QStyledItemDelegate(parent)
        , box_(box)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The handler is read from the box at every paint, so replacing it with setDrawItemHandler
        // takes effect without a new delegate; an empty handler falls back to the standard
        // drawing.
        if (box_->drawItemHandler())
            box_->drawItemHandler()(painter, option, index);
        else
            QStyledItemDelegate::paint(painter, option, index);
    }

private:
    const TComboBok* box_;
};

// The chooser's combo box reports the closing of its drop-down.
class SuchComboBox : public QComboBox {
public:
    explicit SuchComboBox(TInputModal* form)
        : QComboBox(form)
        , form_(form)
    {
    }

    void hidePopup() override
    {
        // hidePopup runs both when the user picks an item and when the drop-down is dismissed;
        // with nothing picked, currentIndex may be -1, which SuchboxCloseUp turns into result 2.
        QComboBox::hidePopup();
        // The box closes its drop-down before it takes over the item the
        // user picked there; report the close-up once that choice is made.
        QMetaObject::invokeMethod(
            this, [this] { form_->SuchboxCloseUp(this); }, Qt::QueuedConnection);
    }

private:
    TInputModal* form_;
};

} // namespace

TComboBok::TComboBok(QWidget* parent)
    : QComboBox(parent)
{
}

TComboBok::~TComboBok() = default;

void TComboBok::setDrawItemHandler(DrawItemHandler handler)
{
    drawItem_ = std::move(handler);
    // A new delegate is installed only for a non-empty handler; passing an empty one leaves the
    // current delegate in place, and that delegate then draws with the default painting.
    if (drawItem_)
        setItemDelegate(new ZeichenDelegate(this, this));
    if (listBox_ && drawItem_) {
        listBox_->setItemDelegate(new ZeichenDelegate(this, listBox_));
        listBox_->setUniformItemSizes(true);
    }
}

QListWidget* TComboBok::HoleListBox()
{
    if (listBox_)
        return listBox_;
    // Owned by the combo box (freed with it) but shown in the combo's parent
    // so that it floats over the controls below.
    listBox_ = new QListWidget(parentWidget());
    // The list's Qt parent is the combo's parent, not the combo, so it is deleted explicitly when
    // the combo is destroyed.
    connect(this, &QObject::destroyed, listBox_, [lb = listBox_] { delete lb; });
    // The height is left as the widget's current one; ZeigeWerkstoffSuche sets the real height
    // once it knows the hits.
    listBox_->setGeometry(x(), y() + height(), width(), listBox_->height());
    listBox_->setFrameShape(QFrame::Box);
    listBox_->setLineWidth(1);
    QPalette pal = listBox_->palette();
    pal.setColor(QPalette::Base, palette().color(QPalette::Base));
    listBox_->setPalette(pal);
    if (drawItem_) {
        listBox_->setItemDelegate(new ZeichenDelegate(this, listBox_));
        listBox_->setUniformItemSizes(true);
    }
    connect(listBox_, &QListWidget::itemClicked, this, [this] { listBoxClick(); });
    // Both the list and its viewport are filtered: key presses and focus changes reach the list
    // itself, while mouse releases reach the viewport.
    listBox_->installEventFilter(this);
    listBox_->viewport()->installEventFilter(this);
    return listBox_;
}

void TComboBok::ZeigeWerkstoffSuche(int key, const SuchFunktion& suche)
{
    // Every key that types a character counts, punctuation too: a name
    // such as "EN-GJL-250" is searched again after its "-" as after a
    // letter.
    const bool suchTaste = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Space
                           || (key > Qt::Key_Space && key <= 255);
    // Example: typing "EN" shows nothing, and the third character makes the text "EN-" long enough
    // to search.
    if (!suchTaste || currentText().size() <= 2 || !suche)
        return;
    const std::vector<SuchTreffer> treffer = suche(currentText());
    QListWidget* liste = HoleListBox();
    liste->clear();
    if (treffer.empty()) {
        liste->hide();
        return;
    }
    // The combo's own drop-down is closed so that it does not cover the hit list.
    hidePopup();
    for (const SuchTreffer& t : treffer) {
        auto* item = new QListWidgetItem(t.text, liste);
        item->setData(Qt::UserRole, t.objekt);
    }
    // Every row takes the height of the first row; with a row height of 16 and 3 hits the list
    // becomes (3 + 1) * 16 + 8 = 72 pixels high, and with 25 hits it stops at 11 rows, 184 pixels.
    const int zeile = liste->sizeHintForRow(0);
    for (int i = 0; i < liste->count(); ++i)
        liste->item(i)->setSizeHint(QSize(400, zeile));
    const int zeilen = std::min(int(treffer.size()), 10) + 1;
    liste->setGeometry(x(), y() + height(), width(), zeilen * zeile + 8);
    liste->show();
    liste->raise();
}

void TComboBok::showPopup()
{
    if (VorDemAufklappen)
        VorDemAufklappen();
    QComboBox::showPopup();
}

void TComboBok::keyReleaseEvent(QKeyEvent* event)
{
    QComboBox::keyReleaseEvent(event);
    // Auto-repeated releases are skipped, so a held key searches once, on its real release.
    if (suche_ && !event->isAutoRepeat())
        ZeigeWerkstoffSuche(event->key(), suche_);
}

void TComboBok::listBoxClick()
{
    const QListWidgetItem* item = listBox_->currentItem();
    const QString text = item ? item->text() : QString();
    // In a non-editable combo findText gives -1 for a text it does not hold, which clears the
    // current selection.
    if (isEditable())
        setEditText(text);
    else
        setCurrentIndex(findText(text));
}

bool TComboBok::eventFilter(QObject* watched, QEvent* event)
{
    if (listBox_ && (watched == listBox_ || watched == listBox_->viewport())) {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            if (watched == listBox_->viewport()) {
                // Let the list take the click first, then hand the focus back.
                const bool handled = QComboBox::eventFilter(watched, event);
                setFocus(Qt::MouseFocusReason);
                return handled;
            }
            break;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Enter in the list only moves the focus back to the combo; the list then loses the
            // focus and the FocusOut case below hides it, leaving the combo's text as it was.
            if (watched == listBox_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
                setFocus(Qt::OtherFocusReason);
                return true;
            }
            break;
        }
        case QEvent::FocusOut:
            if (watched == listBox_) {
                listBox_->hide();
                setFocus(Qt::OtherFocusReason);
            }
            break;
        default:
            break;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void TComboBok::focusOutEvent(QFocusEvent* event)
{
    // When the focus moves into the list (Down in keyPressEvent) the list already has it, so it
    // stays visible; any other loss of focus hides it.
    if (listBox_ && !listBox_->hasFocus())
        listBox_->hide();
    QComboBox::focusOutEvent(event);
}

void TComboBok::keyPressEvent(QKeyEvent* event)
{
    // Down opens no drop-down and changes no item while the hit list is showing; it only moves the
    // focus into the list so the hits can be walked with the arrow keys.
    if (event->key() == Qt::Key_Down && listBox_ && listBox_->isVisible() && !listBox_->hasFocus()) {
        event->accept();
        listBox_->setFocus(Qt::OtherFocusReason);
        return;
    }
    QComboBox::keyPressEvent(event);
}

TInputModal::TInputModal(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint)
    , suchbox_(new SuchComboBox(this))
{
    suchbox_->setObjectName(QStringLiteral("Suchbox"));
    suchbox_->setGeometry(8, 8, 145, 21);
    suchbox_->setEditable(true);
    suchbox_->installEventFilter(this);
    if (suchbox_->lineEdit())
        suchbox_->lineEdit()->installEventFilter(this);
    setFixedSize(145 + 16, 21 + 16);
}

void TInputModal::SuchboxCloseUp(QObject* sender)
{
    // A close-up from the drop-down (sender set) ends only a Tag-0 form; Enter comes with nullptr
    // and ends every form.
    if (Tag != 0 && sender)
        return;
    // Example: the first entry gives 3 and the fifth gives 7; no current item (-1) gives 2, the
    // Cancel value.
    done(suchbox_->currentIndex() + 3);
}

void TInputModal::SuchboxKeyPress(QChar key)
{
    if (key == u'\r')
        SuchboxCloseUp(nullptr);
}

bool TInputModal::eventFilter(QObject* watched, QEvent* event)
{
    // The line edit is filtered too, because the editable combo's key presses arrive there.
    if ((watched == suchbox_ || watched == suchbox_->lineEdit()) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            SuchboxKeyPress(u'\r');
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TInputModal::done(int result)
{
    QDialog::done(result);
    // A Tag-0 form is deleted after the dialog has ended, so exec() still returns before the
    // object goes away.
    if (Tag == 0)
        deleteLater();
}

void TInputModal::reject()
{
    done(2);
}

void TInputModal::closeEvent(QCloseEvent* event)
{
    // Closing the window hides a form with a Tag and frees any other.
    if (Tag == 0)
        deleteLater();
    QDialog::closeEvent(event);
}

} // namespace fields
