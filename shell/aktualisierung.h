#pragma once
// The update window: the link to the update page of this version and
// installation. Following it opens the page in the user's web browser (the
// program downloads and runs nothing) and ends the program through its exit
// command, so that unsaved positions are asked for first.

#include <QDate>
#include <QDialog>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace shell {

// Day numbers count days since 30 December 1899.
int Tagesnummer(const QDate& tag);
// Today, or the day a test set (a null date: the clock again).
QDate Heute();
void SetzeHeute(const QDate& tag);

// The installation's stamp in the link: 1 March 2008, 00:00 plus
// `installationsnummer` minutes, as "d.m.yyyy_hh.nn".
QString InstallationsStempel(int installationsnummer);

// The update page's link on `server` (the setting Benutzervorgaben/
// Update-Server): a bare host (a port allowed) is reached by "http://",
// "https://" may be given; any other scheme, a path, query, user or blank
// is refused. None when the server is empty or refused.
std::optional<QUrl> UpdateLink(const QString& server, int installationsnummer, const QString& sprachcode);

class TUpdateNow : public QDialog {
    Q_OBJECT
public:
    // `link`: the page (none: no link and "Now" off). `ausErinnerung`: opened
    // by the start-up reminder, which offers the check box. `beenden`: the
    // main window's exit command.
    TUpdateNow(std::optional<QUrl> link, bool ausErinnerung, std::function<void()> beenden,
               QWidget* parent = nullptr);

    // Opens a link in the browser; true when the system took it. Tests put
    // their own in place (empty: QDesktopServices::openUrl).
    using Oeffner = std::function<bool(const QUrl&)>;
    static Oeffner SetzeOeffner(Oeffner oeffner);

    QLabel *Link = nullptr, *CloseProg = nullptr, *Ansage = nullptr;
    QPushButton *jetzt = nullptr, *Later = nullptr;
    QCheckBox* DontAskAgain = nullptr;

    // Opens the link: refused by the system, a beep and the window stays;
    // taken, the window closes and the program is asked to end.
    void jetztClick();

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::optional<QUrl> link_;
    std::function<void()> beenden_;
};

} // namespace shell
