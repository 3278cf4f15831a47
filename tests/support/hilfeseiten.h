#pragma once
// Checks on the built help pages, read as the help window reads them: a
// target (page and anchor) exists, and a page's links lead to pages and
// anchors that exist. And the page view of the help window shown.

#include "editors/hilfe.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QWidget>

#include <map>
#include <set>

namespace testsupport {

// The page view of the help window `dienst` shows (null while none is).
inline QTextBrowser* HilfeBrowser(const editors::HelpService& dienst)
{
    QWidget* fenster = dienst.Fenster();
    return fenster ? fenster->findChild<QTextBrowser*>() : nullptr;
}

// The page and anchor the help window of `dienst` shows, as "page.html#anchor",
// or "(none)" while it shows nothing.
inline QString HilfeGezeigt(const editors::HelpService* dienst)
{
    const QTextBrowser* b = dienst ? HilfeBrowser(*dienst) : nullptr;
    if (!b || !dienst->Fenster()->isVisible())
        return QStringLiteral("(none)");
    const QUrl u = b->source();
    return u.adjusted(QUrl::RemoveFragment).fileName() + (u.hasFragment() ? u'#' + u.fragment() : QString());
}

struct Hilfeseite {
    bool gefunden = false;
    std::set<QString> anker;
    QStringList verweise;
};

inline Hilfeseite HilfeseiteLesen(const QString& datei)
{
    Hilfeseite s;
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return s;
    s.gefunden = true;
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(f.readAll()));
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat cf = it.fragment().charFormat();
            for (const QString& a : cf.anchorNames())
                s.anker.insert(a);
            if (!cf.anchorHref().isEmpty())
                s.verweise << cf.anchorHref();
        }
    return s;
}

// Empty when the page and the anchor exist in the language's folder, else
// what is missing.
inline QString HilfezielFehlt(const QString& ordner, const QString& sprache, const editors::HilfeZiel& ziel)
{
    const QString datei = ordner + u'/' + sprache + u'/' + ziel.seite;
    const Hilfeseite s = HilfeseiteLesen(datei);
    if (!s.gefunden)
        return QStringLiteral("no page ") + datei;
    if (!ziel.anker.isEmpty() && !s.anker.count(ziel.anker))
        return QStringLiteral("no anchor ") + datei + u'#' + ziel.anker;
    return {};
}

// Empty when every link of every page of the language leads to a page and
// anchor there, else the first that does not.
inline QString HilfeverweiseFehlen(const QString& ordner, const QString& sprache)
{
    const QDir d(ordner + u'/' + sprache);
    const QStringList seiten = d.entryList({QStringLiteral("*.html")}, QDir::Files);
    if (seiten.isEmpty())
        return QStringLiteral("no pages in ") + d.path();
    for (const QString& seite : seiten)
        for (const QString& v : HilfeseiteLesen(d.filePath(seite)).verweise) {
            const qsizetype raute = v.indexOf(u'#');
            editors::HilfeZiel ziel{raute < 0 ? v : v.left(raute), raute < 0 ? QString() : v.mid(raute + 1)};
            if (ziel.seite.isEmpty())
                ziel.seite = seite;
            if (const QString fehlt = HilfezielFehlt(ordner, sprache, ziel); !fehlt.isEmpty())
                return seite + QStringLiteral(": ") + fehlt;
        }
    return {};
}

} // namespace testsupport
