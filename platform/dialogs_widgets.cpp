// The message service's box on the window system: the application object
// installs it (setInteractiveDialog).
#include "platform/dialogs.h"
#include "platform/dialogs_widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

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

// The window the last box stood over. The window manager hands the
// activation back to it when the box goes, but only a moment later: a
// second box that follows at once finds no window active and must stand
// over the same window, or the manager would hand the activation to the
// window below when that one goes.
QPointer<QWidget>& zurueckAn()
{
    static QPointer<QWidget> fenster;
    return fenster;
}

QWidget* hauptfensterDesLaufs()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible())
            return w;
    return nullptr;
}

constexpr const char* kKeinBesitzer = "platformStehtUnterKeinemDialog";

bool ohneDialoge(const QWidget* fenster)
{
    return fenster && fenster->property(kKeinBesitzer).toBool();
}

// The window that `fenster` stands over (null: none), for a window that no
// dialog may stand over.
QWidget* darunter(const QWidget* fenster)
{
    const QWindow* w = fenster->windowHandle();
    const QWindow* unten = w ? w->transientParent() : nullptr;
    if (!unten)
        return nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->windowHandle() == unten)
            return ohneDialoge(t) ? nullptr : t;
    return nullptr;
}

} // namespace

bool stehtUeber(const QWidget* fenster, const QWidget* besitzer)
{
    const QWindow* ziel = besitzer->windowHandle();
    if (!ziel)
        return false;
    for (const QWindow* w = fenster->windowHandle(); w; w = w->transientParent())
        if (w->transientParent() == ziel)
            return true;
    return false;
}

void stehtUnterKeinemDialog(QWidget* fenster)
{
    if (fenster)
        fenster->window()->setProperty(kKeinBesitzer, true);
}

QWidget* besitzerFenster(QWidget* angefragt)
{
    QWidget* besitzer = angefragt ? angefragt->window() : nullptr;
    if (ohneDialoge(besitzer))
        besitzer = darunter(besitzer);
    QWidget* aktiv = QApplication::activeWindow();
    // A box raised from the help window, or while it is in front, must not
    // stand over it: the help window stands over the box once the box's Help
    // is pressed, and two windows transient for each other hang the window
    // system's input.
    if (ohneDialoge(aktiv))
        aktiv = darunter(aktiv);
    else if (!aktiv && zurueckAn() && zurueckAn()->isVisible())
        aktiv = zurueckAn();
    if (aktiv && aktiv != besitzer && (!besitzer || stehtUeber(aktiv, besitzer)))
        besitzer = aktiv;
    return besitzer ? besitzer : hauptfensterDesLaufs();
}

void transientFuer(QWidget* fenster, QWidget* besitzer)
{
    if (!fenster || !besitzer || !fenster->isWindow())
        return;
    besitzer = besitzer->window();
    if (besitzer == fenster || stehtUeber(besitzer, fenster))
        return;
    QWindow* w = fenster->windowHandle();
    QWindow* b = besitzer->windowHandle();
    if (w && b && w->transientParent() != b)
        w->setTransientParent(b);
}

ModalResult showMessageBox(const MessageRequest& r, QWidget* parent)
{
    // The box stands over the window the user is in, so that the window
    // manager hands the activation back to it when the box goes.
    ServiceBox box(besitzerFenster(parent));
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
    zurueckAn() = box.parentWidget();
    QAbstractButton* clicked = box.closedByWindow ? nullptr : box.clickedButton();
    for (const auto& [button, result] : map)
        if (button == clicked)
            return result;
    // Closed by the window's close command or Escape.
    return (r.buttons & mbCancel) ? ModalResult::Cancel : ModalResult::Close;
}


} // namespace platform
