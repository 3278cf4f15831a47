#include "sheets/befehlstabelle.h"

#include <QAction>
#include <QMenu>

namespace sheets::befehlstabelle_detail {

namespace {

// The help context of a command, kept on its action.
constexpr char kHilfe[] = "HelpContext";

QString beschriftung(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

} // namespace

QAction* Aktion(QWidget& menue, QObject* parent, const char* name, const char* text, int hilfe,
                QKeyCombination taste, unsigned merkmale, const char* daten)
{
    auto* a = new QAction(beschriftung(text), parent ? parent : &menue);
    a->setObjectName(QString::fromLatin1(name));
    if (hilfe != kOhneHilfe)
        a->setProperty(kHilfe, hilfe);
    if (taste != QKeyCombination())
        a->setShortcut(taste);
    if (merkmale & Ankreuzbar)
        a->setCheckable(true);
    if (merkmale & Verborgen)
        a->setVisible(false);
    if (daten)
        a->setData(QString::fromLatin1(daten));
    menue.addAction(a);
    return a;
}

QWidget* Untermenue(QWidget& oben, const char* name, const char* text, int hilfe)
{
    auto* m = new QMenu(beschriftung(text), &oben);
    m->setObjectName(QString::fromLatin1(name));
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    if (hilfe != kOhneHilfe)
        m->menuAction()->setProperty(kHilfe, hilfe);
    oben.addAction(m->menuAction());
    return m;
}

void Trenner(QWidget& menue)
{
    auto* a = new QAction(&menue);
    a->setSeparator(true);
    menue.addAction(a);
}

QMenu& AlsMenue(QWidget& menue)
{
    auto* m = qobject_cast<QMenu*>(&menue);
    Q_ASSERT(m); // the menu bar takes menus only
    return *m;
}

void BeiAusloesen(QAction& a, QObject& kontext, std::function<void()> tun)
{
    QObject::connect(&a, &QAction::triggered, &kontext, std::move(tun));
}

} // namespace sheets::befehlstabelle_detail

void sheets::befehlstabelle_detail::Beschriften(QAction& a, int textNr, int hinweisNr, QString (*text)(int))
{
    if (textNr > 0)
        a.setText(text(textNr));
    if (hinweisNr > 0)
        a.setStatusTip(text(hinweisNr));
}
