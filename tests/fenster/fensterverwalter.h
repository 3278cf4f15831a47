#pragma once
// What the window manager of the test display (tools/mit-fenstermanager.sh)
// says about the program's windows: which one it made active and how it
// stacks them, read from the root window's properties with xprop. Qt's own
// view (QApplication::activeWindow) follows the manager's focus events.

#include "platform/dialogs.h"

#include <QAbstractButton>
#include <QDialog>
#include <QElapsedTimer>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <vector>

namespace fenster {

// The root window's property `name` as a list of window ids.
inline std::vector<WId> FensterListe(const char* name)
{
    QProcess p;
    p.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QString::fromLatin1(name)});
    if (!p.waitForFinished(10000))
        return {};
    const QString text = QString::fromLatin1(p.readAllStandardOutput());
    std::vector<WId> ids;
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto it = hex.globalMatch(text); it.hasNext();)
        ids.push_back(WId(it.next().captured().toULongLong(nullptr, 16)));
    return ids;
}

// The window the manager made active (0: none).
inline WId AktivesFenster()
{
    const auto ids = FensterListe("_NET_ACTIVE_WINDOW");
    return ids.empty() ? 0 : ids.front();
}

// True when the manager stacks `oben` above `unten` (both shown).
inline bool LiegtUeber(const QWidget* oben, const QWidget* unten)
{
    const auto stapel = FensterListe("_NET_CLIENT_LIST_STACKING"); // bottom first
    int io = -1, iu = -1;
    for (int i = 0; i < int(stapel.size()); ++i) {
        if (stapel[std::size_t(i)] == oben->window()->winId())
            io = i;
        if (stapel[std::size_t(i)] == unten->window()->winId())
            iu = i;
    }
    return io >= 0 && iu >= 0 && io > iu;
}

// True when `w`'s window is the one the manager and Qt both hold active.
inline bool IstVorn(const QWidget* w)
{
    return QApplication::activeWindow() == w->window() && AktivesFenster() == w->window()->winId();
}

// Lets the program and the manager settle until `w` is in front (or gives
// up after a while, as a user would look twice).
inline bool WartetBisVorn(const QWidget* w)
{
    // A window closed while we wait is not in front (and no longer there).
    const QPointer<const QWidget> fenster(w);
    return QTest::qWaitFor([&fenster] { return fenster && IstVorn(fenster); }, 3000) && fenster;
}

// The program's message boxes as a user meets them: each box must come up
// in front of the main window, take the activation and hold the keyboard;
// its answer is then clicked. What was seen of each box is kept.
class Boxen {
public:
    struct Gesehen {
        QString text;
        bool vorn = false;       // active for Qt and for the manager
        bool ueberHaupt = false; // stacked above the main window
        bool tasten = false;     // the keyboard focus is in the box
    };

    Boxen(const QWidget* haupt, std::deque<QMessageBox::StandardButton> antworten,
          QMessageBox::StandardButton rest = QMessageBox::Ok)
        : haupt_(haupt)
        , antworten_(std::move(antworten))
        , rest_(rest)
        , vorher_(platform::setMessageAnswerer({}))
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { beantworte(); });
        timer_.start();
    }
    ~Boxen() { platform::setMessageAnswerer(vorher_); }
    Boxen(const Boxen&) = delete;
    Boxen& operator=(const Boxen&) = delete;

    const std::vector<Gesehen>& gesehen() const { return gesehen_; }
    int anzahl() const { return int(gesehen_.size()); }

private:
    void beantworte()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box->property("beantwortet").toBool())
            return;
        // A person reads the box once it is up; the window manager needs a
        // moment to map and focus it.
        const int runden = box->property("runden").toInt() + 1;
        box->setProperty("runden", runden);
        if (!IstVorn(box) && runden < 100)
            return;
        box->setProperty("beantwortet", true);
        Gesehen g;
        g.text = box->text();
        g.vorn = IstVorn(box);
        g.ueberHaupt = LiegtUeber(box, haupt_);
        g.tasten = QApplication::focusWidget() && QApplication::focusWidget()->window() == box;
        gesehen_.push_back(g);
        QMessageBox::StandardButton a = rest_;
        if (!antworten_.empty()) {
            a = antworten_.front();
            antworten_.pop_front();
        }
        QAbstractButton* b = box->button(a);
        if (!b && !box->buttons().isEmpty())
            b = box->buttons().front();
        QTimer::singleShot(0, b, [b] { b->click(); });
    }

    const QWidget* haupt_;
    std::deque<QMessageBox::StandardButton> antworten_;
    QMessageBox::StandardButton rest_;
    platform::MessageAnswerer vorher_;
    QTimer timer_;
    std::vector<Gesehen> gesehen_;
};

// One key (xdotool's names, "alt+h") pressed on the X display the program
// runs on; the program then handles it as a person's. Nothing of the
// program runs meanwhile.
inline bool XTaste(const char* taste)
{
    return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(taste)}) == 0;
}

// A click of the left mouse button at `wo` (global coordinates) on the X
// display, as a person's click.
inline bool XKlick(const QPoint& wo)
{
    return QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(wo.x()),
                              QString::number(wo.y()), QStringLiteral("click"), QStringLiteral("1")}) == 0;
}

// The mouse moved onto `w` at `wo` (its own coordinates) on the X display,
// as a person's hand moves it, then `klicks` clicks of the left button.
// The place is given in X's own terms, relative to the window: Qt may learn
// of the window manager's placing late.
inline bool XMaus(QWidget* w, const QPoint& wo, int klicks = 0)
{
    const QPoint p = w->mapTo(w->window(), wo);
    QStringList args = {QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("--window"),
                        QString::number(w->window()->winId()), QString::number(p.x()), QString::number(p.y())};
    if (klicks > 0)
        args << QStringLiteral("click") << QStringLiteral("--repeat") << QString::number(klicks) << QStringLiteral("1");
    return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
}

// Real keys sent from a timer, each once what it waits for is there, so that
// they go on while a box of the program runs its own loop, as a user's keys
// do. A step that does not come within a while ends the walk: any box still
// up is then rejected, so that the test goes on to fail instead of hanging.
class Tastenfolge {
public:
    struct Schritt {
        const char* wann;              // what the step waits for, for the failure
        std::function<bool()> bereit;  // true once it is there
        std::function<void()> tun;     // then this runs (keys, what is seen)
    };

    explicit Tastenfolge(std::vector<Schritt> schritte)
        : schritte_(std::move(schritte))
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { weiter(); });
        timer_.start();
        seit_.start();
    }
    Tastenfolge(const Tastenfolge&) = delete;
    Tastenfolge& operator=(const Tastenfolge&) = delete;

    // Waits (the program's loop running) until the walk is done or gave up;
    // true when every step came.
    bool Abwarten()
    {
        (void)QTest::qWaitFor([this] { return !timer_.isActive(); }, 60000);
        return timer_.isActive() ? false : fehler_.isEmpty();
    }
    // The step that did not come (empty: none).
    const QString& Fehler() const { return fehler_; }

private:
    void weiter()
    {
        if (naechster_ >= schritte_.size()) {
            timer_.stop();
            return;
        }
        Schritt& s = schritte_[naechster_];
        if (!s.bereit()) {
            if (seit_.elapsed() > 5000) {
                fehler_ = QStringLiteral("step %1 did not come: %2").arg(naechster_ + 1).arg(QLatin1String(s.wann));
                timer_.stop();
                if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                    box->reject();
            }
            return;
        }
        ++naechster_;
        seit_.restart();
        if (s.tun)
            s.tun();
    }

    std::vector<Schritt> schritte_;
    std::size_t naechster_ = 0;
    QTimer timer_;
    QElapsedTimer seit_;
    QString fehler_;
};

} // namespace fenster
