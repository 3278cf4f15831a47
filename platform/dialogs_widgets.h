#pragma once
// Where the dialogs of the program stand on the window system (widget
// library): every box and dialog is transient for the window it works over,
// so that a window manager keeps it in front of that window and hands the
// activation back to it when it goes.

class QWidget;

namespace platform {

// The window a dialog stands over. `angefragt` is the window or control the
// caller names (null: none): while one of that window's own dialogs (a data
// sheet over it) is active, the dialog belongs to that one, where the user
// is. While no window is active because a box has just gone and the window
// manager has not yet handed the activation back, the window that box stood
// over counts as the one the user is in. Without any window the main window
// of the run stands in. A window marked by `stehtUnterKeinemDialog` is never
// the answer: the window it stands over, if any, takes its place.
QWidget* besitzerFenster(QWidget* angefragt);

// Marks the top-level `fenster` as one no dialog may stand over: the help
// window, which the dialogs themselves ask for and then stand under. A box
// raised while it is active stands over what the help window stands over.
void stehtUnterKeinemDialog(QWidget* fenster);

// True when `fenster` stands over `besitzer` by its transient parents
// (a sheet over the main window, a box over the sheet).
bool stehtUeber(const QWidget* fenster, const QWidget* besitzer);

// Makes the top-level `fenster` transient for `besitzer`'s window: a window
// manager stacks it above that window, never below it as an ordinary
// window. Call before the window is mapped (from its show event).
void transientFuer(QWidget* fenster, QWidget* besitzer);

} // namespace platform
