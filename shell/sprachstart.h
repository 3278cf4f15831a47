#pragma once
// The language of the run, chosen and loaded at start.

#include <QLocale>
#include <QString>

namespace sprache {
class SprachTabellen;
} // namespace sprache

namespace shell {

// The language of a fresh installation, by the system's language.
QString SprachcodeDesSystems(QLocale::Language language);

// Makes the message dialogs and the number message use the loaded texts.
void SpracheAnwenden(const sprache::SprachTabellen& tabellen);

} // namespace shell
