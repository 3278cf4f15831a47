#pragma once
// A catalog valve configured as the user does it: its valve column's editor
// opened, each option chosen from the list the rules drop down, OK.

#include "editors/katalogeditor.h"
#include "valves/katalogventil.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QStringList>

#include <gtest/gtest.h>

namespace testsupport {

inline void KatalogventilKonfigurieren(valves::TAC_Ventil& v, const QStringList& optionen)
{
    valves::TSpalteAC* spalte = nullptr;
    for (int i = 0; i < v.ComponentCount() && !spalte; ++i)
        spalte = dynamic_cast<valves::TSpalteAC*>(v.Components(i));
    ASSERT_NE(spalte, nullptr);
    spalte->EditorOeffnen();
    auto* e = dynamic_cast<editors::TAC_EditFenster*>(editors::TEditorBasis::Offen(editors::EditorArt::Katalog));
    ASSERT_NE(e, nullptr);
    for (const QString& option : optionen) {
        bool gewaehlt = false;
        for (int zeile = 1; zeile < e->ComboAnzahl() && !gewaehlt; ++zeile) {
            QComboBox* c = e->Combo(zeile);
            e->DropDown(c);
            if (const int i = c->findText(option); i >= 0) {
                c->setCurrentIndex(i);
                emit c->activated(i);
                gewaehlt = true;
            }
        }
        ASSERT_TRUE(gewaehlt) << option.toStdString();
    }
    e->okBClick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace testsupport
