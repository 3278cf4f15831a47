#pragma once
// The message-dialog service: every message box of the program is built
// here. A message has a kind, a set of buttons and a help context; the
// result is the button pressed. Tests install a scripted answerer so that no
// test ever blocks on a dialog.

#include <QString>

#include <deque>
#include <functional>
#include <vector>

class QWidget;

namespace platform {

enum class MsgKind { Warning, Error, Information, Confirmation, Custom };

// Button set, combinable with |.
enum MsgButton : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
    mbAll = 1u << 7,
    mbNoToAll = 1u << 8,
    mbYesToAll = 1u << 9,
    mbHelp = 1u << 10,
};
constexpr unsigned mbYesNo = mbYes | mbNo;
constexpr unsigned mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr unsigned mbOKCancel = mbOK | mbCancel;
constexpr unsigned mbAbortRetryIgnore = mbAbort | mbRetry | mbIgnore;

// The button that closed the dialog. `Close` is the window's close command
// (Escape or the title bar) on a box that has no Cancel button.
enum class ModalResult { None, OK, Cancel, Abort, Retry, Ignore, Yes, No, All, NoToAll, YesToAll, Close };

struct MessageRequest {
    QString text;
    MsgKind kind = MsgKind::Information;
    unsigned buttons = mbOK;
    int helpContext = 0;
    QString caption; // empty: the kind's standard caption
};

using MessageAnswerer = std::function<ModalResult(const MessageRequest&)>;

// Shows the message and returns the button pressed.
ModalResult messageDlg(const QString& text, MsgKind kind, unsigned buttons, int helpContext = 0,
                       QWidget* parent = nullptr);
ModalResult messageDlg(const MessageRequest& request, QWidget* parent = nullptr);

// How a message is shown while no answerer is set: the window system's box,
// which the application object installs. A program without windows has
// none and answers by the batch policy.
using InteractiveDialog = ModalResult (*)(const MessageRequest& request, QWidget* parent);
void setInteractiveDialog(InteractiveDialog dialog);
// The window system's message box (the widget library's InteractiveDialog).
ModalResult showMessageBox(const MessageRequest& request, QWidget* parent);

// Replaces the interactive dialog (empty: back to the real dialog). Returns
// the previous answerer.
MessageAnswerer setMessageAnswerer(MessageAnswerer answerer);

// Titles and button captions in the user's language; an empty text keeps
// the built-in one.
struct DialogTexts {
    QString warning, error, information, confirmation;
    QString yes, no, ok, cancel, help, noToAll, yesToAll;
    QString unexpectedError; // a failure that carries no text of its own
};
void setDialogTexts(const DialogTexts& texts);
// What the box says of a failure that carries no text of its own.
QString unexpectedErrorText();

// Every help request of the program (help buttons, F1, the help menu) is a
// command with its data, as the help system has always taken them: 1 a
// topic by its help context, 3 the contents, 4 a dialog's help button, 261
// a search. The help system installs itself here; without one a request
// does nothing.
void setHelpHandler(std::function<void(int command, int data)> handler);
void helpCommand(int command, int data);
// The help on a message (the Help button or F1): the topic of its context.
void showMessageHelp(int helpContext);

// A box's caption (the kind's, in the user's language) and the language's
// caption of a standard button (empty: the toolkit's own).
QString dialogCaption(MsgKind kind);
QString dialogButtonText(MsgButton bit);

// Takes back every busy cursor before a message (none in a program without
// windows).
void restoreCursors();

// The system's warning beep; silent in a program without windows.
void beep();
void setBeep(void (*beeper)());

// Test helper: answers messages from a script in order and records every
// request. With the script used up it answers with `fallback`. Restores the
// previous answerer when it goes out of scope.
class ScriptedAnswerer {
public:
    explicit ScriptedAnswerer(std::deque<ModalResult> script = {}, ModalResult fallback = ModalResult::OK);
    ~ScriptedAnswerer();
    ScriptedAnswerer(const ScriptedAnswerer&) = delete;
    ScriptedAnswerer& operator=(const ScriptedAnswerer&) = delete;

    void push(ModalResult answer) { script_.push_back(answer); }
    const std::vector<MessageRequest>& requests() const { return requests_; }
    int count() const { return static_cast<int>(requests_.size()); }

private:
    std::deque<ModalResult> script_;
    ModalResult fallback_;
    std::vector<MessageRequest> requests_;
    MessageAnswerer previous_;
};

// Records every message shown while it lives, whoever answers it (nested
// recorders each see all of them).
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    const std::vector<MessageRequest>& requests() const { return requests_; }

private:
    friend ModalResult messageDlg(const MessageRequest& request, QWidget* parent);
    std::vector<MessageRequest> requests_;
};

// Batch work: answers every message by a fixed policy and records it (with
// a MessageRecorder), so that a run over many positions never waits on a
// box. A question is
// declined ("No to all" where the box offers it, else No, else Cancel); a
// notice is acknowledged (OK). Restores the previous answerer when it goes
// out of scope.
class BatchAnswerer {
public:
    BatchAnswerer();
    ~BatchAnswerer();
    BatchAnswerer(const BatchAnswerer&) = delete;
    BatchAnswerer& operator=(const BatchAnswerer&) = delete;

    // The policy's answer to a request.
    static ModalResult answer(const MessageRequest& request);
    const std::vector<MessageRequest>& requests() const { return recorder_.requests(); }

private:
    MessageRecorder recorder_;
    MessageAnswerer previous_;
};

} // namespace platform
