/*
 * Builds and shows the prompt to update the program. UpdateLink turns a server setting into the
 * update address, carrying the version, an installation stamp and the language, or gives nullopt
 * when the setting cannot be used. TUpdateNow shows that address and opens it through a
 * replaceable opener, or the desktop's handler when none is set; after a successful open it closes
 * and runs the end action it was given. The "today" used for day numbers can be fixed for the
 * whole process with SetzeHeute.
 */
#include "shell/aktualisierung.h"

#include "editors/dienste.h"

#include "platform/dialogs.h"
#include "platform/settings.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QUrlQuery>

namespace shell {

namespace {

constexpr int kHilfe = 747710;
constexpr int kTitelText = 1135;
constexpr int kSpaeterText = 1136;
constexpr int kJetztText = 1137;
constexpr int kSchliessenText = 1138;
constexpr int kAnsageText = 1139;
constexpr int kNichtMehrText = 1241;

// Holds the date set by SetzeHeute; while it is invalid (the default), Heute falls back to the
// system's current date.
QDate& heute()
{
    static QDate tag;
    return tag;
}

// The opener shared by every TUpdateNow; while it is empty, jetztClick uses
// QDesktopServices::openUrl.
TUpdateNow::Oeffner& oeffner()
{
    static TUpdateNow::Oeffner o;
    return o;
}

// Accepts one to five ASCII digits only, so the port's toInt cannot overflow and the range check
// that follows stays meaningful.
bool nurZiffern(const QString& s)
{
    if (s.isEmpty() || s.size() > 5)
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

// Counts days from a fixed base date; dates before it give negative numbers.
int Tagesnummer(const QDate& tag)
{
    return int(QDate(1899, 12, 30).daysTo(tag));
}

QDate Heute()
{
    return heute().isValid() ? heute() : QDate::currentDate();
}

void SetzeHeute(const QDate& tag)
{
    heute() = tag;
}

QString InstallationsStempel(int installationsnummer)
{
    // An installation without a number (a setting that is none) has a
    // stamp of its own.
    if (installationsnummer == 0)
        return QStringLiteral("15.8.2008_00.00");
    // Days and minutes apart: a clock change of the local time zone plays
    // no part.
    const qint64 minuten = installationsnummer;
    // Splits the number into whole days and minutes of the day; for example, 1500 gives one day
    // after the base date and the time 01.00.
    qint64 tage = minuten / 1440;
    qint64 rest = minuten % 1440;
    // Division truncates toward zero, so a negative number is moved back one day: -1 gives tage -1
    // and rest 1439, that is, the day before at 23.59.
    if (rest < 0)
        rest += 1440, --tage;
    const QDate tag = QDate(2008, 3, 1).addDays(tage);
    return QStringLiteral("%1.%2.%3_%4.%5")
        .arg(tag.day())
        .arg(tag.month())
        .arg(tag.year())
        .arg(rest / 60, 2, 10, QLatin1Char('0'))
        .arg(rest % 60, 2, 10, QLatin1Char('0'));
}

std::optional<QUrl> UpdateLink(const QString& server, int installationsnummer, const QString& sprachcode)
{
    QString rest = server.trimmed();
    QString schema = QStringLiteral("http");
    // Without "://" the whole text is taken as host and port and the scheme stays http; any scheme
    // other than http or https gives nullopt.
    if (const qsizetype trenner = rest.indexOf(QStringLiteral("://")); trenner >= 0) {
        schema = rest.left(trenner).toLower();
        if (schema != QLatin1String("http") && schema != QLatin1String("https"))
            return std::nullopt;
        rest = rest.mid(trenner + 3);
    }
    // Only a host and an optional port may remain: a path, query, fragment, user part, percent
    // escape, space or non-printing character gives nullopt.
    for (QChar c : rest)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('?') || c == QLatin1Char('#')
            || c == QLatin1Char('@') || c == QLatin1Char('%') || c.isSpace() || !c.isPrint())
            return std::nullopt;
    QString host = rest;
    QString port;
    // The last colon separates the port, so "host:8080" gives the port 8080, while "host:" or
    // "host:0" gives nullopt.
    if (const qsizetype doppelpunkt = rest.lastIndexOf(QLatin1Char(':')); doppelpunkt >= 0) {
        host = rest.left(doppelpunkt);
        port = rest.mid(doppelpunkt + 1);
        if (!nurZiffern(port) || port.toInt() < 1 || port.toInt() > 65535)
            return std::nullopt;
    }
    if (host.isEmpty())
        return std::nullopt;
    QUrl url;
    url.setScheme(schema);
    url.setHost(host, QUrl::StrictMode);
    if (!port.isEmpty())
        url.setPort(port.toInt());
    url.setPath(QStringLiteral("/v44/update/cp.php"));
    QUrlQuery abfrage;
    abfrage.addQueryItem(QStringLiteral("version"), QStringLiteral("4.70"));
    abfrage.addQueryItem(QStringLiteral("inst"), InstallationsStempel(installationsnummer));
    abfrage.addQueryItem(QStringLiteral("lang"), sprachcode);
    url.setQuery(abfrage);
    // StrictMode makes setHost reject a malformed host, which leaves the URL invalid or its host
    // empty.
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

// Returns the opener that was set before, so a caller can put it back later.
TUpdateNow::Oeffner TUpdateNow::SetzeOeffner(Oeffner o)
{
    Oeffner alt = std::move(oeffner());
    oeffner() = std::move(o);
    return alt;
}

TUpdateNow::TUpdateNow(std::optional<QUrl> link, bool ausErinnerung, std::function<void()> beenden, QWidget* parent)
    : QDialog(parent)
    , link_(std::move(link))
    , beenden_(std::move(beenden))
{
    setObjectName(QStringLiteral("UpdateNow"));
    // The dialog frees itself when it closes, whether through Later, a successful open or the
    // window's own close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowTitle(fields::Text(fields::Texte().Sprache, kTitelText));
    setProperty("helpContext", kHilfe);

    Ansage = new QLabel(fields::Text(fields::Texte().Sprache, kAnsageText), this);
    Ansage->setObjectName(QStringLiteral("Ansage"));
    Ansage->setWordWrap(true);
    Link = new QLabel(this);
    Link->setObjectName(QStringLiteral("Link"));
    Link->setTextFormat(Qt::PlainText);
    CloseProg = new QLabel(fields::Text(fields::Texte().Sprache, kSchliessenText), this);
    CloseProg->setObjectName(QStringLiteral("CloseProg"));
    CloseProg->setWordWrap(true);
    DontAskAgain = new QCheckBox(fields::Text(fields::Texte().Sprache, kNichtMehrText), this);
    DontAskAgain->setObjectName(QStringLiteral("DontAskAgain"));
    DontAskAgain->setVisible(ausErinnerung);
    jetzt = new QPushButton(fields::Text(fields::Texte().Sprache, kJetztText), this);
    jetzt->setObjectName(QStringLiteral("jetzt"));
    // Without a link the "now" button stays disabled and the link label stays empty, with no click
    // handling installed.
    jetzt->setEnabled(link_.has_value());
    Later = new QPushButton(fields::Text(fields::Texte().Sprache, kSpaeterText), this);
    Later->setObjectName(QStringLiteral("Later"));
    Later->setDefault(true);

    if (link_) {
        Link->setText(link_->toDisplayString());
        QFont f = Link->font();
        f.setUnderline(true);
        Link->setFont(f);
        Link->setCursor(Qt::PointingHandCursor);
        Link->installEventFilter(this);
    }

    auto* g = new QGridLayout(this);
    g->addWidget(Ansage, 0, 0, 1, 2);
    g->addWidget(Link, 1, 0, 1, 2);
    g->addWidget(CloseProg, 2, 0, 1, 2);
    g->addWidget(DontAskAgain, 3, 0, 1, 2);
    g->addWidget(jetzt, 4, 0), g->addWidget(Later, 4, 1);

    connect(jetzt, &QPushButton::clicked, this, &TUpdateNow::jetztClick);
    connect(Later, &QPushButton::clicked, this, &QDialog::close);
    // Checked stores 0 under the update setting, unchecked stores today's day number; a failed
    // write is shown in a message box and the box keeps its state.
    connect(DontAskAgain, &QCheckBox::toggled, this, [](bool an) {
        try {
            platform::WriteSettingInteger(QStringLiteral("Benutzervorgaben"), QStringLiteral("update"),
                                        an ? 0 : Tagesnummer(Heute()));
        } catch (const platform::SettingsWriteError& e) {
            platform::messageDlg(QString::fromUtf8(e.what()), platform::MsgKind::Error, platform::mbOK);
        }
    });
}

void TUpdateNow::jetztClick()
{
    if (!link_)
        return;
    // A failed open beeps and keeps the dialog open, so the user can try again or choose Later.
    const bool geoeffnet = oeffner() ? oeffner()(*link_) : QDesktopServices::openUrl(*link_);
    if (!geoeffnet) {
        platform::beep();
        return;
    }
    // The dialog closes before the end action runs, so that action never meets this prompt still
    // on screen.
    close();
    if (beenden_)
        beenden_();
}

// A left-button release on the link label acts like the "now" button and is consumed; the filter
// is only installed when a link exists.
bool TUpdateNow::eventFilter(QObject* objekt, QEvent* event)
{
    if (objekt == Link && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        jetztClick();
        return true;
    }
    return QDialog::eventFilter(objekt, event);
}

// Centres the frame on the screen the dialog is on, or on the primary screen when it has none yet;
// this runs after the base class has shown the dialog, so the frame geometry is known.
void TUpdateNow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
}

} // namespace shell
