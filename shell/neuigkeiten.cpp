/*
 * Turns a news file's bytes into lines and keeps, in a seen list, the user keys that have already
 * been shown the news. Erzeugen reads the news file, adds the given key to the seen list when it
 * is new and saves the list, and shows the window only in that case. The window is made either way
 * and stays hidden otherwise.
 */
#include "shell/neuigkeiten.h"

#include "editors/dienste.h"

#include "platform/cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace shell {

namespace {

constexpr int kTitelText = 1242;

QStringList zeilenVon(const QString& text)
{
    // Splits at LF and removes one CR per line. For example, "a\r\nb\r\n" gives "a" and "b", and
    // empty text gives no lines.
    QStringList zeilen = text.split(QLatin1Char('\n'));
    for (QString& z : zeilen)
        if (z.endsWith(QLatin1Char('\r')))
            z.chop(1);
    // The line end of the last line makes no line of its own.
    if (!zeilen.isEmpty() && zeilen.constLast().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

} // namespace

QStringList NeuigkeitenLesen(QByteArrayView bytes)
{
    bytes = bytes.first(std::min(bytes.size(), kNeuigkeitenBytesMax));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // One invalid UTF-8 sequence anywhere makes the whole text read as CP1252.
    if (utf8.hasError())
        text = platform::fromCp1252(bytes);
    return zeilenVon(text);
}

QStringList GesehenLesen(QByteArrayView bytes)
{
    QStringList schluessel;
    for (QString z : zeilenVon(QString::fromUtf8(bytes))) {
        // A key never ends in a carriage return: saved, it would read back
        // without it.
        while (z.endsWith(QLatin1Char('\r')))
            z.chop(1);
        if (!z.isEmpty())
            schluessel << z;
    }
    return schluessel;
}

QStringList GesehenListeLaden(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kNeuigkeitenBytesMax)
        return {};
    return GesehenLesen(f.read(kNeuigkeitenBytesMax));
}

bool GesehenListeSpeichern(const QString& datei, const QStringList& schluessel)
{
    QSaveFile f(datei);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    for (const QString& s : schluessel)
        f.write(s.toUtf8() + '\n');
    // Nothing replaces the file until commit, so a failed write leaves the old list in place.
    return f.commit();
}

TNewsForm* TNewsForm::Erzeugen(const QString& newsDatei, const QString& gesehenDatei, const QString& schluessel,
                              QWidget* parent)
{
    QFile f(newsDatei);
    if (!QFileInfo(newsDatei).isFile() || !f.open(QIODevice::ReadOnly))
        return nullptr;
    auto* fenster = new TNewsForm(NeuigkeitenLesen(f.read(kNeuigkeitenBytesMax)), parent);
    QStringList gesehen = GesehenListeLaden(gesehenDatei);
    // The key is added and the list saved before the window shows.
    if (!gesehen.contains(schluessel)) {
        gesehen << schluessel;
        GesehenListeSpeichern(gesehenDatei, gesehen);
        fenster->show();
    }
    return fenster;
}

TNewsForm::TNewsForm(const QStringList& zeilen, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("NewsForm"));
    setWindowTitle(fields::Text(fields::Texte().Sprache, kTitelText));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setPlainText(zeilen.join(QLatin1Char('\n')));
    Memo1->setMinimumSize(480, 320);
    Button1 = new QPushButton(fields::OKText(), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Memo1);
    l->addWidget(Button1, 0, Qt::AlignRight);
    // Closing only hides: the window stays for the News command.
    connect(Button1, &QPushButton::clicked, this, &QDialog::close);
}

} // namespace shell
