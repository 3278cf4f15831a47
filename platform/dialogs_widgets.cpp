// The message service's box on the window system: the application object
// installs it (setInteractiveDialog).
#include "platform/dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

namespace platform {

namespace {

QMessageBox::Icon iconOf(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Warning: return QMessageBox::Warning;
    case MsgKind::Error: return QMessageBox::Critical;
    case MsgKind::Information: return QMessageBox::Information;
    case MsgKind::Confirmation: return QMessageBox::Question;
    case MsgKind::Custom: break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonSpec {
    MsgButton bit;
    QMessageBox::StandardButton standard;
    ModalResult result;
};

const ButtonSpec kButtons[] = {
    {mbYes, QMessageBox::Yes, ModalResult::Yes},
    {mbNo, QMessageBox::No, ModalResult::No},
    {mbOK, QMessageBox::Ok, ModalResult::OK},
    {mbCancel, QMessageBox::Cancel, ModalResult::Cancel},
    {mbAbort, QMessageBox::Abort, ModalResult::Abort},
    {mbRetry, QMessageBox::Retry, ModalResult::Retry},
    {mbIgnore, QMessageBox::Ignore, ModalResult::Ignore},
    {mbAll, QMessageBox::YesToAll, ModalResult::All}, // no "All" in Qt; see below
    {mbNoToAll, QMessageBox::NoToAll, ModalResult::NoToAll},
    {mbYesToAll, QMessageBox::YesToAll, ModalResult::YesToAll},
};

// QMessageBox maps the close command of a box without Cancel onto its only
// button; callers here must tell "closed" from "OK", so the close command
// and Escape end the box without a clicked button.
class ServiceBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool closedByWindow = false;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        closedByWindow = true;
        QDialog::closeEvent(e);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Escape) {
            closedByWindow = true;
            QDialog::reject();
            return;
        }
        QMessageBox::keyPressEvent(e);
    }
};

} // namespace

ModalResult showMessageBox(const MessageRequest& r, QWidget* parent)
{
    ServiceBox box(parent ? parent : QApplication::activeWindow());
    box.setIcon(iconOf(r.kind));
    box.setWindowTitle(r.caption.isEmpty() ? dialogCaption(r.kind) : r.caption);
    box.setText(r.text);

    std::vector<std::pair<QAbstractButton*, ModalResult>> map;
    for (const auto& b : kButtons) {
        if (!(r.buttons & b.bit))
            continue;
        QAbstractButton* button = nullptr;
        if (b.bit == mbAll)
            button = box.addButton(QObject::tr("&All"), QMessageBox::AcceptRole);
        else
            button = box.addButton(b.standard);
        if (const QString text = dialogButtonText(b.bit); !text.isEmpty())
            button->setText(text);
        map.emplace_back(button, b.result);
    }
    if (map.empty())
        map.emplace_back(box.addButton(QMessageBox::Ok), ModalResult::OK);

    // F1 on the box asks for the same topic as its Help button.
    box.setProperty("helpContext", r.helpContext);
    QPushButton* help = nullptr;
    if (r.buttons & mbHelp) {
        help = box.addButton(QMessageBox::Help);
        if (const QString text = dialogButtonText(mbHelp); !text.isEmpty())
            help->setText(text);
        // Help shows the page and keeps the message open.
        help->disconnect();
        QObject::connect(help, &QPushButton::clicked, &box, [ctx = r.helpContext] { showMessageHelp(ctx); });
    }

    box.exec();
    QAbstractButton* clicked = box.closedByWindow ? nullptr : box.clickedButton();
    for (const auto& [button, result] : map)
        if (button == clicked)
            return result;
    // Closed by the window's close command or Escape.
    return (r.buttons & mbCancel) ? ModalResult::Cancel : ModalResult::Close;
}


} // namespace platform
