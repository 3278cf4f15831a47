#pragma once
// The trim materials (the stored value of a position is the item index, 0
// to 22). The German list and the list of every other language differ in
// five entries.

#include <QStringList>

namespace fields {

// The list for a language code: German for "de", else the English one.
QStringList InnenteilWerkstoffe(const QString& sprachcode);

} // namespace fields
