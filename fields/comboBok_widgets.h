#pragma once
// Two small controls: a combo box that carries its own free-floating list
// box for search-as-you-type (the windows that use it fill the list with the
// matches and show it in place of the combo's drop-down), and a tiny
// stay-on-top chooser with one combo box.

#include <QComboBox>
#include <QDialog>

#include <functional>
#include <vector>

class QListWidget;
class QStyleOptionViewItem;
class QPainter;
class QModelIndex;

namespace fields {

// A hit of a combo's search list: its text and its mark, kept as the
// item's Qt::UserRole for the owner-draw handler.
struct SuchTreffer {
    QString text;
    int objekt = 0;
};
using SuchFunktion = std::function<std::vector<SuchTreffer>(const QString& text)>;

class TComboBok : public QComboBox {
    Q_OBJECT
public:
    // Draws one item of the combo and of its list box (the owner-draw
    // handler; the list box uses it too when it is set).
    using DrawItemHandler = std::function<void(QPainter*, const QStyleOptionViewItem&, const QModelIndex&)>;

    explicit TComboBok(QWidget* parent = nullptr);
    ~TComboBok() override;

    // The list box under the combo box, created on the first call: same
    // parent, placed directly under the combo with its width, single border,
    // the combo's colours.
    QListWidget* HoleListBox();
    // The list box when it exists, else nullptr.
    QListWidget* ListBox() const { return listBox_; }

    void setDrawItemHandler(DrawItemHandler handler);
    const DrawItemHandler& drawItemHandler() const { return drawItem_; }

    // The search list while typing, after the key-up of `key`: for Left,
    // Right, Space and the character keys (codes 33 to 255: digits, letters
    // and punctuation), when the combo's text is longer than two
    // characters, the list box takes the hits of `suche` for that text. No hit hides it; else the combo's own drop-down closes
    // and the list box shows under the combo, (min(hits, 10) + 1) rows and
    // 8 pixels high, its rows 400 pixels wide.
    void ZeigeWerkstoffSuche(int key, const SuchFunktion& suche);
    // With a search set, every key-up runs ZeigeWerkstoffSuche with it.
    void setWerkstoffSuche(SuchFunktion suche) { suche_ = std::move(suche); }
    // Runs before the combo's own drop-down opens (it may refill the items).
    std::function<void()> VorDemAufklappen;

    void showPopup() override;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void listBoxClick();

    QListWidget* listBox_ = nullptr;
    DrawItemHandler drawItem_;
    SuchFunktion suche_;
};

// A chooser for one entry: the combo box `Suchbox` (145 x 21 at the form's
// origin, 8 pixel border). With Tag 0 picking an entry ends the dialog and
// the form frees itself when closed; with any other Tag only Enter ends it
// and closing hides the form. The result of exec() is the chosen item index
// + 3 (so that no entry collides with OK = 1 and Cancel = 2; no selection
// gives 2).
class TInputModal : public QDialog {
    Q_OBJECT
public:
    explicit TInputModal(QWidget* parent = nullptr);

    QComboBox* Suchbox() const { return suchbox_; }
    int Tag = 0;

    // Closing the drop-down (with the box as sender) or Enter (without).
    void SuchboxCloseUp(QObject* sender);
    void SuchboxKeyPress(QChar key);

    // Closing without a choice ends with 2 (Cancel).
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* suchbox_;
};

} // namespace fields
