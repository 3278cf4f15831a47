#pragma once
// Small helpers the position-file writer and reader share.

#include "positions/gitter.h"

#include <QString>

namespace platform {
class IniFile;
}

namespace positions::posdatei {

// A cell as a file gives it: the grid grows when a file carries more rows
// than the sheet's layout shows, so that saving again keeps them.
void ZelleAusDatei(Gitter& grid, int spalte, int zeile, const QString& text);
// A text key (default empty).
QString Lies(const platform::IniFile& ini, const char* sektion, const QString& key);
QString Lies(const platform::IniFile& ini, const char* sektion, const char* key);
int LiesGanz(const platform::IniFile& ini, const char* sektion, const char* key, int vorgabe);
double LiesZahl(const platform::IniFile& ini, const char* sektion, const QString& key);
double LiesZahl(const platform::IniFile& ini, const char* sektion, const char* key);
double ZellenZahl(const Gitter& grid, int spalte, int zeile);

} // namespace positions::posdatei
