/*
 * Routes every message box through one function, in this order: each live recorder sees the
 * request, then an installed answerer answers it, else the window system's box shows it, else the
 * batch policy answers and the text goes to the warning log. Shared state sits in function-local
 * statics and a beep pointer, and the setters replace it. ScriptedAnswerer and BatchAnswerer
 * install themselves as answerer when built and put back the previous one when destroyed, so
 * nested helpers must end in reverse order. Captions fall back to translated built-in texts when
 * the configured text is empty.
 */
#include "platform/dialogs.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QDebug>

#include <utility>

namespace platform {

namespace {

// A function-local static is created on first use, so it is ready whatever order static
// initialisation runs in.
MessageAnswerer& answererSlot()
{
    static MessageAnswerer answerer;
    return answerer;
}

std::function<void(int, int)>& helpSlot()
{
    static std::function<void(int, int)> handler;
    return handler;
}

DialogTexts& textsSlot()
{
    static DialogTexts texts;
    return texts;
}

// Example: an empty t.error gives tr("Error"); a non-empty one is returned unchanged.
QString orDefault(const QString& text, const char* fallback)
{
    return text.isEmpty() ? QObject::tr(fallback) : text;
}

} // namespace

QString dialogCaption(MsgKind kind)
{
    const DialogTexts& t = textsSlot();
    switch (kind) {
    case MsgKind::Warning: return orDefault(t.warning, "Warning");
    case MsgKind::Error: return orDefault(t.error, "Error");
    case MsgKind::Information: return orDefault(t.information, "Information");
    case MsgKind::Confirmation: return orDefault(t.confirmation, "Confirm");
    case MsgKind::Custom: break;
    }
    // Custom, and any value outside the cases, takes the application name as caption.
    return QCoreApplication::applicationName();
}

QString dialogButtonText(MsgButton bit)
{
    const DialogTexts& t = textsSlot();
    // No fallback here: an empty result tells the box to keep the toolkit's caption, as for Abort,
    // Retry, Ignore and All.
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

QString unexpectedErrorText()
{
    return orDefault(textsSlot().unexpectedError, "An unexpected error ended the command.");
}

void helpCommand(int command, int data)
{
    // Without an installed handler the request is dropped.
    if (helpSlot())
        helpSlot()(command, data);
}

void showMessageHelp(int helpContext) { helpCommand(1, helpContext); }

namespace {

InteractiveDialog& interactiveSlot()
{
    static InteractiveDialog dialog = nullptr;
    return dialog;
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
    // Recording comes before answering, so every request is seen whichever branch answers it, and
    // each nested recorder gets its own copy.
    for (MessageRecorder* r : recorders())
        r->requests_.push_back(request);
    // The answerer wins over the interactive box, so scripted and batch runs never reach a real
    // dialog.
    if (answererSlot())
        return answererSlot()(request);
    if (interactiveSlot())
        return interactiveSlot()(request, parent);
    // No window system: nobody could answer a box, so the batch policy does.
    qWarning().noquote() << request.text;
    return BatchAnswerer::answer(request);
}

void setInteractiveDialog(InteractiveDialog dialog) { interactiveSlot() = dialog; }

namespace {
void (*beeperSlot)() = nullptr;
}

void beep()
{
    if (beeperSlot)
        beeperSlot();
}

void setBeep(void (*beeper)()) { beeperSlot = beeper; }

void restoreCursors()
{
    // The cursor stack belongs to a GUI application; with a plain core
    // application Qt's cursor functions must not be called.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    // Override cursors stack; each restore pops one, so this loops until none is left.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

MessageAnswerer setMessageAnswerer(MessageAnswerer answerer)
{
    // Returns the old answerer so that scoped helpers can put it back.
    return std::exchange(answererSlot(), std::move(answerer));
}

void setDialogTexts(const DialogTexts& texts) { textsSlot() = texts; }

void setHelpHandler(std::function<void(int, int)> handler) { helpSlot() = std::move(handler); }

ScriptedAnswerer::ScriptedAnswerer(std::deque<ModalResult> script, ModalResult fallback)
    : script_(std::move(script)), fallback_(fallback)
{
    // The lambda holds this; the class cannot be copied, and the destructor removes the lambda
    // before the object goes. Answers come from the front of the script; once it is empty,
    // fallback_ answers.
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
    previous_ = setMessageAnswerer(&BatchAnswerer::answer);
}

BatchAnswerer::~BatchAnswerer() { setMessageAnswerer(std::move(previous_)); }

ModalResult BatchAnswerer::answer(const MessageRequest& r)
{
    // Declining first: a question's Yes changes data, its No leaves them.
    const std::pair<unsigned, ModalResult> folge[] = {
        {mbNoToAll, ModalResult::NoToAll}, {mbNo, ModalResult::No},         {mbOK, ModalResult::OK},
        {mbCancel, ModalResult::Cancel},   {mbIgnore, ModalResult::Ignore}, {mbAbort, ModalResult::Abort},
    };
    // Example: mbYesNoCancel gives No, since mbNo comes before mbCancel; mbYes alone matches
    // nothing and gives Close.
    for (const auto& [knopf, antwort] : folge)
        if (r.buttons & knopf)
            return antwort;
    return ModalResult::Close;
}

MessageRecorder::MessageRecorder() { recorders().push_back(this); }

// Removing this keeps messageDlg from writing into a destroyed recorder.
MessageRecorder::~MessageRecorder() { std::erase(recorders(), this); }

} // namespace platform
