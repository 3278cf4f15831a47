#include "editors/hilfe.h"

#include "fields/referenzdb.h"
#include "platform/dialogs.h"
#include "platform/dialogs_widgets.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>

#include <climits>

namespace editors {

namespace {

constexpr int kTitelText = 1255;
constexpr int kZurueckText = 1256;
constexpr int kVorText = 1257;
constexpr int kInhaltText = 1258;
// What F1 in the main window asks for: the contents, with the data the
// program has always passed along.
constexpr int kHauptfensterF1Daten = 100;

HelpService*& instanz()
{
    static HelpService* dienst = nullptr;
    return dienst;
}

QString text(int nummer, const char* ohneSprache)
{
    const QString t = fields::DbSprachText(nummer);
    return t.isEmpty() ? QString::fromLatin1(ohneSprache) : t;
}

bool istKontext(const QString& s, int& wert)
{
    static const QRegularExpression ziffern(QStringLiteral("^[0-9]{1,10}$"));
    if (!ziffern.match(s).hasMatch())
        return false;
    const qlonglong z = s.toLongLong();
    if (z > INT_MAX)
        return false;
    wert = int(z);
    return true;
}

} // namespace

HilfeBefehl HtmlHelpCommand(int befehl, int daten)
{
    switch (befehl) {
    case kHilfeThema: return {kFensterThema, daten};
    case kHilfeInhalt:
    case kHilfeKnopf:
    case kHilfeSuchen: return {kFensterInhalt, 0};
    default: return {befehl, daten};
    }
}

HilfeKarte HilfeKarteLesen(QByteArrayView bytes)
{
    static const QRegularExpression seite(QStringLiteral("^[A-Za-z0-9_-]{1,64}\\.html$"));
    static const QRegularExpression anker(QStringLiteral("^[A-Za-z0-9_-]{0,64}$"));
    HilfeKarte karte;
    const QByteArrayView gelesen = bytes.first(std::min(bytes.size(), kHilfeKarteBytesMax));
    auto ablehnen = [&karte](int zeile, const char* warum) {
        if (karte.fehler.isEmpty())
            karte.fehler = QStringLiteral("line %1: %2").arg(zeile).arg(QLatin1String(warum));
    };
    bool kopfMoeglich = true;
    int nummer = 0;
    qsizetype start = 0;
    while (start < gelesen.size()) {
        qsizetype ende = gelesen.indexOf('\n', start);
        if (ende < 0)
            ende = gelesen.size();
        QByteArrayView roh = gelesen.sliced(start, ende - start);
        start = ende + 1;
        ++nummer;
        if (roh.endsWith('\r'))
            roh.chop(1);
        const QString zeile = QString::fromLatin1(roh).trimmed();
        if (zeile.isEmpty() || zeile.startsWith(QLatin1Char('#')))
            continue;
        if (std::exchange(kopfMoeglich, false) &&
            zeile.compare(QLatin1String("context,page,anchor"), Qt::CaseInsensitive) == 0)
            continue;
        const QStringList teile = zeile.split(QLatin1Char(','));
        if (teile.size() != 3) {
            ablehnen(nummer, "not three fields");
            continue;
        }
        int kontext = 0;
        if (!istKontext(teile[0].trimmed(), kontext)) {
            ablehnen(nummer, "no help context");
            continue;
        }
        HilfeZiel ziel{teile[1].trimmed(), teile[2].trimmed()};
        if (!seite.match(ziel.seite).hasMatch()) {
            ablehnen(nummer, "no page name");
            continue;
        }
        if (!anker.match(ziel.anker).hasMatch()) {
            ablehnen(nummer, "no anchor name");
            continue;
        }
        if (!karte.ziele.emplace(kontext, std::move(ziel)).second)
            ablehnen(nummer, "help context given twice");
    }
    if (bytes.size() > kHilfeKarteBytesMax)
        ablehnen(nummer, "the file is too long");
    return karte;
}

int Hilfekontext(const QObject* steuer)
{
    for (const QObject* o = steuer; o; o = o->parent()) {
        if (qobject_cast<const QAction*>(o)) {
            if (const int k = o->property("HelpContext").toInt())
                return k;
            continue;
        }
        if (const int k = o->property("helpContext").toInt())
            return k;
        if (const auto* quelle = dynamic_cast<const THilfeQuelle*>(o))
            if (const int k = quelle->Hilfekontext())
                return k;
        if (const auto* w = qobject_cast<const QWidget*>(o); w && w->isWindow())
            break;
    }
    return 0;
}

void HilfeKnopf(QAbstractButton* knopf, int befehl)
{
    QObject::connect(knopf, &QAbstractButton::clicked, knopf,
                     [knopf, befehl] { platform::helpCommand(befehl, Hilfekontext(knopf)); });
}

HelpService::HelpService(QString ordner, QObject* parent)
    : QObject(parent)
    , ordner_(std::move(ordner))
{
    QFile datei(ordner_ + QStringLiteral("/contexts.csv"));
    if (datei.open(QIODevice::ReadOnly))
        karte_ = HilfeKarteLesen(datei.read(kHilfeKarteBytesMax + 1));
    instanz() = this;
    platform::setHelpHandler([this](int befehl, int daten) { HelpCommand(befehl, daten); });
    if (qApp)
        qApp->installEventFilter(this);
}

HelpService::~HelpService()
{
    if (instanz() == this) {
        instanz() = nullptr;
        platform::setHelpHandler(nullptr);
    }
    delete fenster_.data();
}

bool HelpService::IstVorn()
{
    const HelpService* hilfe = Instanz();
    return hilfe && hilfe->Fenster() && QApplication::activeWindow() == hilfe->Fenster();
}

HelpService* HelpService::Instanz()
{
    return instanz();
}

void HelpService::SetzeSprache(const QString& code)
{
    sprache_ = code.compare(QLatin1String("de"), Qt::CaseInsensitive) == 0 ? QStringLiteral("de")
                                                                            : QStringLiteral("en");
}

QWidget* HelpService::Fenster() const
{
    return fenster_;
}

void HelpService::Beschriften()
{
    if (!fenster_)
        return;
    fenster_->setWindowTitle(text(kTitelText, "Help"));
    knoepfe_[0]->setText(text(kZurueckText, "Back"));
    knoepfe_[1]->setText(text(kVorText, "Forward"));
    knoepfe_[2]->setText(text(kInhaltText, "Contents"));
}

void HelpService::SetzeHauptfenster(QWidget* fenster)
{
    hauptfenster_ = fenster;
}

QUrl HelpService::Inhalt() const
{
    return QUrl::fromLocalFile(ordner_ + QLatin1Char('/') + sprache_ + QLatin1Char('/') +
                               QLatin1String(kHilfeInhaltsseite));
}

QUrl HelpService::Ziel(int kontext) const
{
    const auto it = karte_.ziele.find(kontext);
    if (it == karte_.ziele.end())
        return Inhalt();
    QUrl url = QUrl::fromLocalFile(ordner_ + QLatin1Char('/') + sprache_ + QLatin1Char('/') + it->second.seite);
    if (!it->second.anker.isEmpty())
        url.setFragment(it->second.anker);
    return url;
}

void HelpService::HelpCommand(int befehl, int daten)
{
    const HilfeBefehl b = HtmlHelpCommand(befehl, daten);
    switch (b.befehl) {
    case kFensterInhalt: zeige(Inhalt()); break;
    case kFensterThema: zeige(Ziel(b.daten)); break;
    case kFensterSchliessen: CloseHtmlHelp(); break;
    default: break; // no request of ours; the help window has nothing to show for it
    }
}

void HelpService::CloseHtmlHelp()
{
    // Hidden, not freed: the window is the run's (see zeige).
    if (fenster_)
        fenster_->close();
}

void HelpService::zeige(const QUrl& ziel)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!fenster_) {
        // A window of its own for the run, owned by no other window: it is
        // opened from message boxes and sheets that go while it stays, and a
        // box freeing it with itself left Qt activating a window that was
        // gone. Closing hides it.
        fenster_ = new QWidget(nullptr, Qt::Window);
        fenster_->setObjectName(QStringLiteral("HilfeFenster"));
        // A box asked for while it is in front stands over what it stands
        // over, never over it: the box's Help makes it the box's transient.
        platform::stehtUnterKeinemDialog(fenster_);
        auto* lay = new QVBoxLayout(fenster_);
        lay->setContentsMargins(0, 0, 0, 0);
        auto* leiste = new QToolBar(fenster_);
        browser_ = new QTextBrowser(fenster_);
        browser_->setObjectName(QStringLiteral("HilfeBrowser"));
        browser_->setOpenExternalLinks(false);
        auto aktion = [&](const char* name) {
            QAction* a = leiste->addAction(QString());
            a->setObjectName(QString::fromLatin1(name));
            return a;
        };
        QAction* zurueck = aktion("HilfeZurueck");
        QAction* vor = aktion("HilfeVor");
        QAction* inhalt = aktion("HilfeInhalt");
        knoepfe_[0] = zurueck;
        knoepfe_[1] = vor;
        knoepfe_[2] = inhalt;
        zurueck->setEnabled(false);
        vor->setEnabled(false);
        QTextBrowser* b = browser_;
        connect(zurueck, &QAction::triggered, b, &QTextBrowser::backward);
        connect(vor, &QAction::triggered, b, &QTextBrowser::forward);
        connect(inhalt, &QAction::triggered, this, [this] { zeige(Inhalt()); });
        connect(b, &QTextBrowser::backwardAvailable, zurueck, &QAction::setEnabled);
        connect(b, &QTextBrowser::forwardAvailable, vor, &QAction::setEnabled);
        lay->addWidget(leiste);
        lay->addWidget(browser_);
        // The keys go to the page (Alt+Left goes back).
        browser_->setFocus();
        fenster_->resize(640, 520);
        // First shown in the middle of the screen the user works on, wholly
        // on it, wherever a window manager would put a new window.
        if (const QWidget* bei = modal ? modal : QApplication::activeWindow(); bei && bei->screen()) {
            const QRect frei = bei->screen()->availableGeometry();
            fenster_->move(frei.center() - QPoint(fenster_->width() / 2, fenster_->height() / 2));
        }
    }
    // While a modal dialog runs, Qt passes input only to the dialog and the
    // windows transient for it: the help window asked for from the dialog
    // becomes its transient (which owns nothing, and lapses when the dialog
    // goes), else it is nobody's. Never that of a window standing on it:
    // two windows transient for each other hang the window system's input.
    fenster_->winId();
    if (modal && (modal == fenster_ || platform::stehtUeber(modal, fenster_)))
        modal = nullptr;
    if (QWindow* hilfe = fenster_->windowHandle())
        hilfe->setTransientParent(modal ? modal->windowHandle() : nullptr);
    Beschriften();
    browser_->setSource(ziel);
    // Opened again after it was closed: its way back starts at this page,
    // as in a new window.
    if (!fenster_->isVisible())
        browser_->clearHistory();
    fenster_->show();
    fenster_->raise();
    fenster_->activateWindow();
}

bool HelpService::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* taste = static_cast<QKeyEvent*>(event);
    auto* w = qobject_cast<QWidget*>(watched);
    if (taste->key() != Qt::Key_F1 || taste->modifiers() != Qt::NoModifier || !w)
        return false;
    // Through the hook like every other request.
    if (auto* menue = qobject_cast<QMenu*>(w->window()); menue && menue->activeAction())
        platform::helpCommand(kHilfeThema, Hilfekontext(menue->activeAction()));
    else if (hauptfenster_ && w->window() == hauptfenster_)
        platform::helpCommand(kHilfeInhalt, kHauptfensterF1Daten);
    else
        platform::helpCommand(kHilfeThema, Hilfekontext(w));
    return true;
}

} // namespace editors
