#pragma once
// Answers the list of positions to print (TProjektDruckInfo) that a print
// command is about to show modally: once it is up, `lesen` sees it, and its
// OK is clicked. Keep the returned object alive until the command returns;
// it stops looking when it goes.

#include "printing/projektdruckinfo_widgets.h"

#include <QApplication>
#include <QListWidget>
#include <QObject>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

namespace testsupport {

// The entries of the dialog's position list.
inline QStringList DruckInfoListe(const printing::TProjektDruckInfo& d)
{
    QStringList liste;
    for (int i = 0; i < d.PosListBox->count(); ++i)
        liste << d.PosListBox->item(i)->text();
    return liste;
}

inline std::unique_ptr<QObject> DruckInfoBestaetigen(std::function<void(printing::TProjektDruckInfo&)> lesen)
{
    auto kontext = std::make_unique<QObject>();
    auto* takt = new QTimer(kontext.get());
    QObject::connect(takt, &QTimer::timeout, takt, [takt, lesen = std::move(lesen)] {
        if (auto* d = qobject_cast<printing::TProjektDruckInfo*>(QApplication::activeModalWidget())) {
            takt->stop();
            lesen(*d);
            d->okbtn->click();
        }
    });
    takt->start(10);
    return kontext;
}

} // namespace testsupport
