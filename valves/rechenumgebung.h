#pragma once
// The calculation environment of a run: what the program opens at start
// before any position, and what a program without windows (a tool, a
// benchmark, a test) needs before it can read, size, write and print one.
// The program's start and the windowless programs open it through the same
// functions, in the same order.

#include <QString>

#include <functional>

namespace sprache {
class SprachTabellen;
class SprachListenZiele;
} // namespace sprache

namespace valves {

// Told of each failure as it happens: the program shows an error box, a tool
// keeps the text.
using Fehlermelder = std::function<void(const QString& text)>;

// Whether a reference database the run already has open is kept: the
// program's start always opens the one of its folder, a windowless run that
// opens the environment again (a test program, per suite) keeps the open one.
enum class OffeneDatenbank { Ersetzen, Behalten };

// The reference part, in the order of the program's start: the unit tables,
// the reference database "db1.mdb" of `sprOrdner`, its field properties and
// code numbers and, when a language is loaded (`sprache` and `listen`
// given), the language's code lists. A failed step is reported and the steps
// after it still run, as at the program's start.
void ReferenzdatenOeffnen(const QString& sprOrdner, sprache::SprachTabellen* sprache, sprache::SprachListenZiele* listen,
                          OffeneDatenbank offene, const Fehlermelder& melden);

// Everything a program without windows needs, in the order of the program's
// start: the calculation library of `programmordner`, the media folders
// (the program folder, `vorlagenordner`, its "spr"), the language `sprache`
// (a language code such as "de" or "e1": its file "Tarv2<code>.spr" from
// "spr" with its texts, list texts and medium names, kept for the rest of
// the run; empty: no language is loaded and the texts the caller set stay),
// then the reference part (keeping a reference database already open) and
// the ratings of the body materials. Message
// boxes on the way go to the installed answerer. Returns the first failure,
// empty when everything opened.
QString RechenumgebungOeffnen(const QString& programmordner, const QString& sprache = {},
                              const QString& vorlagenordner = {});

} // namespace valves
