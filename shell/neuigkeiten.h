#pragma once
// The news window: the text file "news.txt" of the program folder, shown
// once to each user at start and afterwards on request. Who has seen the
// news is kept in a list of user keys, one a line.

#include <QByteArrayView>
#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

namespace shell {

// Files larger than this are read up to it (the news) or not at all (the
// seen list).
inline constexpr qsizetype kNeuigkeitenBytesMax = 1 << 20;

// The lines of a news file's bytes (UTF-8 when they are, else CP1252; line
// ends CR LF or LF), at most kNeuigkeitenBytesMax of them read.
QStringList NeuigkeitenLesen(QByteArrayView bytes);
// The user keys of a seen list's bytes: non-empty lines without their line
// end or trailing carriage returns (UTF-8).
QStringList GesehenLesen(QByteArrayView bytes);

// Reads a seen-list file; a missing, unreadable or oversized file gives
// the empty list.
QStringList GesehenListeLaden(const QString& datei);
// Writes the list (one key a line) by replacing the file; false when that
// fails.
bool GesehenListeSpeichern(const QString& datei, const QStringList& schluessel);

class TNewsForm : public QDialog {
    Q_OBJECT
public:
    // The window over `newsDatei`, or null when that file does not exist.
    // With `schluessel` not in the seen list `gesehenDatei` the key is added
    // (a list that cannot be saved is let be) and the window shows itself;
    // otherwise it stays hidden until asked for.
    static TNewsForm* Erzeugen(const QString& newsDatei, const QString& gesehenDatei, const QString& schluessel,
                               QWidget* parent = nullptr);

    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;

private:
    TNewsForm(const QStringList& zeilen, QWidget* parent);
};

} // namespace shell
