#pragma once
// The splash window: shown while the second half of start-up runs, and again
// as the about box.

#include <QWidget>

class QLabel;
class QPushButton;

namespace sprache {
class SprachTabellen;
} // namespace sprache

namespace shell {

class TInfo : public QWidget {
    Q_OBJECT
public:
    explicit TInfo(QWidget* parent = nullptr);

    // CaptionInfoWindow: the labels and the button from the language.
    void Beschriften(const sprache::SprachTabellen& texte);
    // The about box: taller, with its close button; closing it enables
    // `hauptfenster` again.
    void AlsInfoZeigen(QWidget* hauptfenster);
    void okbtnClick();

    // The picture, drawn for the window's size.
    static QPixmap Bild(const QSize& groesse);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* label9_;
    QLabel* label10_;
    QLabel* label11_;
    QPushButton* okbtn_;
    QWidget* hauptfenster_ = nullptr;
};

} // namespace shell
