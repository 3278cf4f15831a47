#pragma once
// The text of a printed PDF as `pdftotext` reads it: what a user would read
// on the pages, for tests that check a print where the user meets it.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

// The PDF's pages, each page's text with its blanks run together; empty when
// the file cannot be read (or pdftotext is missing).
inline QStringList PdfSeiten(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    QStringList seiten = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    if (!seiten.isEmpty() && seiten.constLast().trimmed().isEmpty())
        seiten.removeLast(); // after the last page's form feed
    for (QString& s : seiten)
        s = s.simplified();
    return seiten;
}

// The whole text, pages joined by a blank.
inline QString PdfText(const QString& pdf)
{
    return PdfSeiten(pdf).join(u' ');
}

} // namespace testsupport
