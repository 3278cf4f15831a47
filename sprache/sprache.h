#pragma once
// Language files: their two stored forms, their byte encoding and how the
// program finds them.
//
// A language file is a text of lines; line 0 is the version "3.53", line 1
// the language's name. It is stored either plain (the text itself, lines
// ended by CR LF) or compressed: a 24-byte head "WWJD" CR name CR (cut to 24
// bytes, zero filler after it) followed by one zlib stream of the whole text.
//
// The bytes are in the Windows code page of the file's character set, the
// number on its "[CHARS]=" line (0, the default, is CP1252; 204 Cyrillic is
// CP1251; 186 Baltic is CP1257 ...). Inside the program the lines are Unicode.

#include "platform/dateisuche.h"
#include <QString>
#include <QStringList>

#include <stdexcept>

class QByteArray;
class QByteArrayView;

namespace sprache {

// The version line every language file begins with.
inline constexpr char kSprachVersion[] = "3.53";
// The head mark of the compressed form.
inline constexpr char kSprachKopfMarke[] = "WWJD";
inline constexpr int kSprachKopfLaenge = 24;
// The English file, the fall-back for texts from line 900 on.
inline constexpr char kEnglischeSprachdatei[] = "Tarv2e1.spr";

// A language file that cannot be opened or read, or whose compressed text is
// damaged. The text names the file.
class SprachDateiFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// --- character sets --------------------------------------------------------

// The code page name of a font character set number, as the decoder knows
// it ("windows-1252" for 0 and for every number without a code page of its
// own). A negative number stands for its absolute value.
QString codePageOfCharset(int charset);
// Bytes of the character set to text and back. Characters the code page
// lacks are written as '?'.
QString decodeCharset(QByteArrayView bytes, int charset);
QByteArray encodeCharset(QStringView text, int charset);

// The character-set number of a language text: the integer after "=" on the
// first line whose name part (before "=") is "[CHARS]", compared without
// regard to ASCII case and not on line 0. -1 when the value is not a number
// (blanks and tabs around it allowed, nothing else), 0 when there is no such
// line. `line` receives the line's index or -1.
// The reader takes it from the bytes read as CP1252, the writer from the
// text it writes. The rule looks at ASCII characters only, which every
// code page of a language file reads and writes alike, so both find the
// same character set and a file loaded and saved keeps its texts.
int charsSectionValue(const QStringList& lines, int* line = nullptr);

// --- the two stored forms --------------------------------------------------

// Reads a language file of either form into `list` (SprachDateiLaden). A file
// whose first four bytes are neither "WWJD" nor "3.53" leaves `list`
// unchanged. Throws SprachDateiFehler when the file cannot be read, its
// compressed text is damaged, or its text is larger than 64 MiB (no
// language file comes near it; more is taken as damage).
void SprachDateiLaden(QStringList& list, const QString& path);
// The same on the file's bytes; `path` names the file in errors. False
// (the list unchanged) for an unknown head.
bool SprachTextAusBytes(QStringList& list, const QByteArray& bytes, const QString& path);

// Writes `list` in the compressed form (SprachDateiSpeichern); an existing
// file is replaced. Throws SprachDateiFehler when the file cannot be written.
void SprachDateiSpeichern(const QStringList& list, const QString& path);

// Writes `list` in the plain form: every line followed by CR LF.
void SprachDateiSpeichernText(const QStringList& list, const QString& path);

// The bytes of both forms, for the writers above and for tests.
QByteArray sprachTextBytes(const QStringList& list);
QByteArray sprachKopf(const QStringList& list);

// Splits a text into lines at CR LF, CR or LF; a break at the very end makes
// no extra empty line.
QStringList splitTextLines(const QString& text);

// --- finding files ---------------------------------------------------------

using platform::findFileNoCase;

// The user's own language files: the translation editor writes the files
// it changed into this folder, and a file there is read in place of the
// language folder's file of the same name (the name compared without regard
// to case). Empty (the default): none, the language folder alone counts.
void SetzeEigeneSprachdateien(const QString& ordner);
const QString& EigeneSprachdateien();
// The language file `name` of the language folder `folder` as the program
// reads it: the user's own copy where there is one, else the folder's own;
// empty when neither exists.
QString findLanguageFile(const QString& folder, const QString& name);

// The language file name the language switch loads for `code`: "TARV2" +
// code + ".SPR", but only for a code that is one of `codes` (the program's
// own list of language codes, compared without regard to case; the code is
// taken as the list spells it). Empty for any other code.
QString languageFileNameOfCode(const QString& code, const QStringList& codes);

// --- small text helpers ----------------------------------------------------

// The unit text without its gauge or absolute mark: the part before "(" when
// it stands at position 2 to 7 (1-based), else the first two characters.
QString StripPressureMark(const QString& unitText);

// Marks the symbol letter z of a printed label: "xF" + text when the text
// begins with "z"; otherwise its first " z" becomes " xFz" and then its first
// " Z" becomes " xFz".
QString MarkSymbolLetter(const QString& text);

} // namespace sprache
