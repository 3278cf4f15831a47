#pragma once
// Real message boxes in tests: the program's own box is shown modally, takes
// the activation from the window that asked (as on a desktop), and a timer
// presses the scripted button once it is up. Use it where activation
// matters; `platform::ScriptedAnswerer` answers without any window.

#include "platform/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <vector>

class EchteBoxen {
public:
    explicit EchteBoxen(std::deque<platform::ModalResult> antworten = {},
                        platform::ModalResult rest = platform::ModalResult::OK)
        : antworten_(std::move(antworten))
        , rest_(rest)
        , vorher_(platform::setMessageAnswerer({}))
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { beantworte(); });
        timer_.start();
    }
    ~EchteBoxen() { platform::setMessageAnswerer(vorher_); }
    EchteBoxen(const EchteBoxen&) = delete;
    EchteBoxen& operator=(const EchteBoxen&) = delete;

    const QStringList& texte() const { return texte_; }
    int anzahl() const { return static_cast<int>(texte_.size()); }
    // Whether the window that was active when a box came up lost the
    // activation to it (the box really took it).
    const std::vector<bool>& aktivierungGenommen() const { return genommen_; }

private:
    static QMessageBox::StandardButton knopf(platform::ModalResult r)
    {
        using platform::ModalResult;
        switch (r) {
        case ModalResult::Yes: return QMessageBox::Yes;
        case ModalResult::No: return QMessageBox::No;
        case ModalResult::Cancel: return QMessageBox::Cancel;
        case ModalResult::Abort: return QMessageBox::Abort;
        case ModalResult::Retry: return QMessageBox::Retry;
        case ModalResult::Ignore: return QMessageBox::Ignore;
        case ModalResult::NoToAll: return QMessageBox::NoToAll;
        case ModalResult::YesToAll:
        case ModalResult::All: return QMessageBox::YesToAll;
        default: return QMessageBox::Ok;
        }
    }
    void beantworte()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box->property("beantwortet").toBool())
            return;
        // A user sees the box once it has the activation; give the window
        // system a moment to hand it over.
        const int runden = box->property("runden").toInt() + 1;
        box->setProperty("runden", runden);
        if (QApplication::activeWindow() != box && runden < 40)
            return;
        box->setProperty("beantwortet", true);
        texte_.push_back(box->text());
        genommen_.push_back(QApplication::activeWindow() == box);
        platform::ModalResult r = rest_;
        if (!antworten_.empty()) {
            r = antworten_.front();
            antworten_.pop_front();
        }
        QAbstractButton* b = box->button(knopf(r));
        if (!b && !box->buttons().isEmpty())
            b = box->buttons().front();
        // Pressed from the box's own loop, as a user's click would be.
        QTimer::singleShot(0, b, [b] { b->click(); });
    }

    std::deque<platform::ModalResult> antworten_;
    platform::ModalResult rest_;
    platform::MessageAnswerer vorher_;
    QTimer timer_;
    QStringList texte_;
    std::vector<bool> genommen_;
};
