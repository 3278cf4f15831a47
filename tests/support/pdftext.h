#pragma once
// The text of a printed PDF as `pdftotext` reads it: what a user would read
// on the pages, for tests that check a print where the user meets it.

#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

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

// The size of the PDF's first page in points as pdfinfo reads it (width,
// height: a landscape page is wider than high); empty when the file cannot
// be read (or pdfinfo is missing).
inline QSizeF PdfSeitengroesse(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    static const QRegularExpression groesse(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    const auto m = groesse.match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// The whole text, pages joined by a blank.
inline QString PdfText(const QString& pdf)
{
    return PdfSeiten(pdf).join(u' ');
}

// A word of a PDF page and its box in points (pdftotext -bbox: x to the
// right, y down from the page's top).
struct PdfWort {
    QString text;
    double x1, y1, x2, y2;
};

// The words of the PDF's page `seite` (from 1), or of every page when it is
// 0; empty when the file cannot be read.
inline std::vector<PdfWort> PdfWoerter(const QString& pdf, int seite = 0)
{
    QStringList args{QStringLiteral("-bbox")};
    if (seite > 0)
        args << QStringLiteral("-f") << QString::number(seite) << QStringLiteral("-l") << QString::number(seite);
    args << pdf << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    static const QRegularExpression wort(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<PdfWort> w;
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (auto it = wort.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        w.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                     m.captured(4).toDouble()});
    }
    return w;
}

} // namespace testsupport
