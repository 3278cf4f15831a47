#pragma once
// The reviewer's index of the language files: every line number with the
// table entries the loader fills from it and its text in each language.

#include <QString>
#include <QStringList>

namespace sprache {

// The index as Markdown for the English and the German file (their lines
// as SprachDateiLaden reads them).
QString buildLanguageIndex(const QStringList& englisch, const QStringList& deutsch);

} // namespace sprache
