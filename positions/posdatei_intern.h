#pragma once
// Small helpers the position-file writer and reader share.

#include "positions/gitter.h"

#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstring>

namespace platform {
class IniFile;
}

namespace positions::posdatei {

// A cell as a file gives it: the grid grows when a file carries more rows
// than the sheet's layout shows, so that saving again keeps them.
void ZelleAusDatei(Gitter& grid, int spalte, int zeile, const QString& text);

// A section or key name put together from Latin-1 texts and numbers on the
// stack. A position names hundreds of entries, and a string of its own per
// name costs more than the look-up: the INI object itself and the position
// file writer take the name as a view, other stores a string made for them.
class Name {
public:
    Name() = default;
    explicit Name(const char* text) { *this << text; }
    Name& operator<<(const char* text)
    {
        // One walk over the text, no length taken before (the names are
        // short).
        for (; *text && n_ < kPlatz; ++text)
            z_[n_++] = char16_t(static_cast<unsigned char>(*text));
        for (; *text; ++text)
            *this << char16_t(static_cast<unsigned char>(*text));
        return *this;
    }
    Name& operator<<(char16_t c)
    {
        if (n_ < kPlatz)
            z_[n_++] = c;
        else
            langAnhaengen(c);
        return *this;
    }
    Name& operator<<(int zahl); // as QString::number writes it
    // Valid while the name lives and is not added to.
    QStringView Sicht() const { return lang_.isNull() ? QStringView(z_, n_) : QStringView(lang_); }
    QString Text() const { return Sicht().toString(); }

private:
    void langAnhaengen(char16_t c);

    static constexpr qsizetype kPlatz = 48;
    char16_t z_[kPlatz];
    qsizetype n_ = 0;
    QString lang_; // a name longer than that, all of it
};
// "stamm_fall" and "stamm_fallzusatz" ("kv_1_v").
Name FallName(const char* stamm, int fall, const char* zusatz = nullptr);
// "stammnummer_fall" ("lwi63_2").
Name NummerFallName(const char* stamm, int nummer, int fall);

// Reads as ReadString, ReadInteger and ReadBool of `ini` do; a text key's
// default is empty.
QString Lies(const platform::IniFile& ini, const char* sektion, const Name& key);
QString Lies(const platform::IniFile& ini, const char* sektion, const char* key);
int LiesGanz(const platform::IniFile& ini, const char* sektion, const Name& key, int vorgabe);
int LiesGanz(const platform::IniFile& ini, const char* sektion, const char* key, int vorgabe);
bool LiesBit(const platform::IniFile& ini, const char* sektion, const Name& key, bool vorgabe);
double LiesZahl(const platform::IniFile& ini, const char* sektion, const Name& key);
double LiesZahl(const platform::IniFile& ini, const char* sektion, const char* key);
double ZellenZahl(const Gitter& grid, int spalte, int zeile);

// Writes as WriteString and WriteInteger of `ini` do.
void Schreibe(platform::IniFile& ini, const char* sektion, const Name& key, const QString& wert);
void Schreibe(platform::IniFile& ini, const char* sektion, const Name& key, QStringView wert);
void SchreibeGanz(platform::IniFile& ini, const char* sektion, const Name& key, int wert);
// The stored word of a state of matter (0 liquid, 1 vapour, 2 gas), the
// same in every language; empty for none.
QString ZustandsWort(int zustand);

} // namespace positions::posdatei
