#include "platform/dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace platform {

namespace {

MessageAnswerer& answererSlot()
{
    static MessageAnswerer answerer;
    return answerer;
}

std::function<void(int)>& helpSlot()
{
    static std::function<void(int)> handler;
    return handler;
}

DialogTexts& textsSlot()
{
    static DialogTexts texts;
    return texts;
}

QString orDefault(const QString& text, const char* fallback)
{
    return text.isEmpty() ? QObject::tr(fallback) : text;
}

QString standardCaption(MsgKind kind)
{
    const DialogTexts& t = textsSlot();
    switch (kind) {
    case MsgKind::Warning: return orDefault(t.warning, "Warning");
    case MsgKind::Error: return orDefault(t.error, "Error");
    case MsgKind::Information: return orDefault(t.information, "Information");
    case MsgKind::Confirmation: return orDefault(t.confirmation, "Confirm");
    case MsgKind::Custom: break;
    }
    return QApplication::applicationName();
}

// The language's caption of a standard button, or empty for Qt's own.
QString buttonText(MsgButton bit)
{
    const DialogTexts& t = textsSlot();
    switch (bit) {
    case mbYes: return t.yes;
    case mbNo: return t.no;
    case mbOK: return t.ok;
    case mbCancel: return t.cancel;
    case mbNoToAll: return t.noToAll;
    case mbYesToAll: return t.yesToAll;
    case mbHelp: return t.help;
    default: return {};
    }
}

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

ModalResult showInteractive(const MessageRequest& r, QWidget* parent)
{
    ServiceBox box(parent ? parent : QApplication::activeWindow());
    box.setIcon(iconOf(r.kind));
    box.setWindowTitle(r.caption.isEmpty() ? standardCaption(r.kind) : r.caption);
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
        if (const QString text = buttonText(b.bit); !text.isEmpty())
            button->setText(text);
        map.emplace_back(button, b.result);
    }
    if (map.empty())
        map.emplace_back(box.addButton(QMessageBox::Ok), ModalResult::OK);

    QPushButton* help = nullptr;
    if (r.buttons & mbHelp) {
        help = box.addButton(QMessageBox::Help);
        if (const QString text = buttonText(mbHelp); !text.isEmpty())
            help->setText(text);
        // Help shows the page and keeps the message open.
        help->disconnect();
        QObject::connect(help, &QPushButton::clicked, &box, [ctx = r.helpContext] {
            if (helpSlot())
                helpSlot()(ctx);
        });
    }

    box.exec();
    QAbstractButton* clicked = box.closedByWindow ? nullptr : box.clickedButton();
    for (const auto& [button, result] : map)
        if (button == clicked)
            return result;
    // Closed by the window's close command or Escape.
    return (r.buttons & mbCancel) ? ModalResult::Cancel : ModalResult::Close;
}

} // namespace

ModalResult messageDlg(const QString& text, MsgKind kind, unsigned buttons, int helpContext, QWidget* parent)
{
    MessageRequest r;
    r.text = text;
    r.kind = kind;
    r.buttons = buttons;
    r.helpContext = helpContext;
    return messageDlg(r, parent);
}

namespace {
std::vector<MessageRecorder*>& recorders()
{
    static std::vector<MessageRecorder*> r;
    return r;
}
} // namespace

ModalResult messageDlg(const MessageRequest& request, QWidget* parent)
{
    for (MessageRecorder* r : recorders())
        r->requests_.push_back(request);
    if (answererSlot())
        return answererSlot()(request);
    return showInteractive(request, parent);
}

MessageAnswerer setMessageAnswerer(MessageAnswerer answerer)
{
    return std::exchange(answererSlot(), std::move(answerer));
}

void setDialogTexts(const DialogTexts& texts) { textsSlot() = texts; }

void setHelpHandler(std::function<void(int)> handler) { helpSlot() = std::move(handler); }

ScriptedAnswerer::ScriptedAnswerer(std::deque<ModalResult> script, ModalResult fallback)
    : script_(std::move(script)), fallback_(fallback)
{
    previous_ = setMessageAnswerer([this](const MessageRequest& r) {
        requests_.push_back(r);
        if (script_.empty())
            return fallback_;
        const ModalResult answer = script_.front();
        script_.pop_front();
        return answer;
    });
}

ScriptedAnswerer::~ScriptedAnswerer() { setMessageAnswerer(std::move(previous_)); }

BatchAnswerer::BatchAnswerer()
{
    previous_ = setMessageAnswerer([this](const MessageRequest& r) {
        requests_.push_back(r);
        return answer(r);
    });
}

BatchAnswerer::~BatchAnswerer() { setMessageAnswerer(std::move(previous_)); }

ModalResult BatchAnswerer::answer(const MessageRequest& r)
{
    // Declining first: a question's Yes changes data, its No leaves them.
    const std::pair<unsigned, ModalResult> folge[] = {
        {mbNoToAll, ModalResult::NoToAll}, {mbNo, ModalResult::No},         {mbOK, ModalResult::OK},
        {mbCancel, ModalResult::Cancel},   {mbIgnore, ModalResult::Ignore}, {mbAbort, ModalResult::Abort},
    };
    for (const auto& [knopf, antwort] : folge)
        if (r.buttons & knopf)
            return antwort;
    return ModalResult::Close;
}

MessageRecorder::MessageRecorder() { recorders().push_back(this); }

MessageRecorder::~MessageRecorder() { std::erase(recorders(), this); }

} // namespace platform
