#include "shell/mainform.h"

#include "editors/dienste.h"
#include "editors/medien.h"

#include "editors/widgets.h"

#include "printing/druck.h"
#include "valves/katalog.h"
#include "valves/ventil.h"
#include "sheets/druck_ordner.h"
#include "sheets/form1.h"
#include "sheets/projektform.h"

#include "fields/positionmodel.h"
#include "fields/referenzdb.h"
#include "positions/position.h"
#include "valves/uebernahme.h"
#include "platform/inifile.h"
#include "shell/info.h"
#include "shell/schwester.h"
#include "positions/lesedienste.h"
#include "positions/programmlisten.h"
#include "sprache/sprache_tabellen.h"
#include "shell/startablauf.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>
#include <QTranslator>

#include <algorithm>
#include <functional>

namespace shell {

namespace {

// Calls `tun` whenever the watched widget gets one of `arten`.
class EreignisWaechter : public QObject {
public:
    EreignisWaechter(QWidget* w, std::initializer_list<QEvent::Type> arten, std::function<void()> tun)
        : QObject(w), arten_(arten), tun_(std::move(tun))
    {
        w->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (std::find(arten_.begin(), arten_.end(), e->type()) != arten_.end())
            tun_();
        return QObject::eventFilter(o, e);
    }

private:
    std::vector<QEvent::Type> arten_;
    std::function<void()> tun_;
};

} // namespace

TIndikator::TIndikator(const QString& objectName, const QString& caption, QWidget* parent) : QLabel(caption, parent)
{
    setObjectName(objectName);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAlignment(Qt::AlignCenter);
    setMouseTracking(true);
    setAutoFillBackground(true);
}

void TIndikator::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLabel::mouseDoubleClickEvent(event);
    emit doppelklick();
}

void TIndikator::mouseMoveEvent(QMouseEvent* event)
{
    QLabel::mouseMoveEvent(event);
    emit mausBewegt();
}

} // namespace shell

namespace {

TMainForm* instanz = nullptr;

} // namespace

TMainForm* TMainForm::Instanz()
{
    return instanz;
}

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent),
      mdiArea_(new QMdiArea(this)),
      sprache_(std::make_unique<sprache::SprachTabellen>()),
      listen_(std::make_unique<positions::ProgrammListen>()),
      positionsZwischenspeicher_(std::make_unique<platform::IniFile>()),
      schwester_(std::make_unique<shell::SchwesterUebergabe>())
{
    instanz = this;
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("KORDAN Corvane 4"));
    mdiArea_->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(mdiArea_);
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this] { fensterAktiviert(); });

    menuesAnlegen();
    speedbarAnlegen();
    statuszeileAnlegen();
    // The help button keeps its place whenever the speed bar lays it out.
    if (QWidget* k = speedBar_->widgetForAction(aktion(QStringLiteral("SpeedButton10"))))
        new shell::EreignisWaechter(k, {QEvent::Resize, QEvent::Move}, [this] { hilfeKnopfAnordnen(); });
    resize(1024, 768);

    // Nothing that needs a language or a position works before either exists.
    for (const char* name :
         {"FileNewItem", "Vorlagenauswahl1", "FileOpenItem", "SpeedButton1", "SpeedButton2", "SpeedButton14",
          "FilePrintSetupItem", "SIEinheiten1", "USEinheiten1", "Datenbernahme1", "vorschlgebernehmen",
          "Projektdrucken1", "Projekterfassung1", "SpeedButton6"})
        if (QAction* a = aktion(QString::fromLatin1(name)))
            a->setEnabled(false);
    PositionsBefehleFreigeben(0);

    // A pipe's inner diameter and wall asked without a rating take the one
    // of the position being worked on.
    fields::SetzeAktivesRatingQuelle([]() -> std::optional<QString> {
        const auto* pos = dynamic_cast<const positions::Position*>(fields::AktivePosition());
        return pos ? valves::StandardRating(*pos) : std::nullopt;
    });

    // The folder print reads its records itself; this window lends it the
    // folder, its title and its progress and status.
    sheets::OrdnerDruckHaken ordner;
    ordner.Suchverzeichnis = [] { return shell::Ordner().Suchverzeichnis; };
    ordner.Titel = [this] { return windowTitle(); };
    ordner.FortschrittMaximum = [this](int m) { progressBar1_->setMaximum(m); };
    ordner.Fortschritt = [this](int w) { progressBar1_->setValue(w); };
    ordner.Statustext = [this](const QString& t) { statusLabel_->setText(t); };
    ordner.PositionsBefehleFreigeben = [this] {
        PositionsBefehleFreigeben(static_cast<int>(mdiArea_->subWindowList().size()));
    };
    sheets::SetzeOrdnerDruckHaken(std::move(ordner));
    // The catalog loader says in the status line when its tables are ready
    // or one failed (not every desktop has a bell).
    valves::SetzeKatalogStatus([this](const QString& t) { statusLabel_->setText(t); });
    // The readers, the windows and the grid-based valves (when the actuator
    // kind changes) step the progress bar; a file or row that the
    // plant-engineering tool called switches its mode on, whoever reads it.
    positions::SetzeFortschrittsschritt([this](int n) { progressBar1_->setValue(progressBar1_->value() + n); });
    positions::SetzeAnlagenplanungsruf([this] { AnlagenModusEin(); });
    sheets::TProjektForm::SetzeVorlagenordner([] { return shell::Ordner().Vorlagenverzeichnis; });
    // Save As of a position file keeps the run's search folder for the next start.
    sheets::TForm1::SetzeSuchordner([] { return shell::Ordner().Suchverzeichnis; });
    // Save As onto a file another window holds brings that window to the
    // front, as opening the file does.
    sheets::TForm1::SetzeDateiHalter([this](const QString& datei, const QWidget* fragender) -> QWidget* {
        QMdiSubWindow* s = FensterMitDatei(datei, fragender);
        return s ? s->widget() : nullptr;
    });
    sheets::TForm1::SetzeNachVorn([this](QWidget* fenster) {
        if (auto* s = qobject_cast<QMdiSubWindow*>(fenster->parentWidget()))
            fensterNachVorn(s);
    });
    // The project window's own menu starts the project tool as the main
    // menu does.
    sheets::TProjektForm::SetzeProjekttool([this] { ProjekttoolverzeichnisClick(); });
    // Rows read from files show their progress where the main window's
    // reading does.
    sheets::TProjektForm::SetzeStatuszeile({[this](int m) { progressBar1_->setMaximum(m); },
                                            [this](int w) { progressBar1_->setValue(w); },
                                            [this](const QString& t) { statusLabel_->setText(t); },
                                            [this](bool sichtbar) { statusPanel_->setVisible(sichtbar); }});
    editors::SetzeDialogVorlagenordner([] { return shell::Ordner().Vorlagenverzeichnis; });
    // The media window's OK refills the position's medium combo.
    editors::TMedien::MediumComboErneuern = [](editors::TPositionsfenster& p) {
        if (auto* t = qobject_cast<sheets::TForm1*>(&p))
            t->FuelleMediumCBox();
    };

    // The return from the sibling program is the application's activation.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState zustand) {
        if (zustand == Qt::ApplicationActive)
            AppEventsActivate();
    });
    printing::SetzeDorvasseDruckBefehl([this](const QString& befehl) { return DorvasseDruckBefehl(befehl); });
}

TMainForm::~TMainForm()
{
    // Position windows go first, while the main window they report to is
    // still whole.
    // (Closed ones wait for their deferred deletion and are no longer listed;
    // released ones have left the area and go here if nothing freed them.)
    QList<QMdiSubWindow*> fenster = mdiArea_->findChildren<QMdiSubWindow*>();
    for (const QPointer<QMdiSubWindow>& s : freigegeben_)
        if (s)
            fenster << s;
    for (QMdiSubWindow* s : fenster) {
        s->disconnect(this);
        delete s;
    }
    fields::SetzeAktivePosition(nullptr);
    fields::SetzeAktivesRatingQuelle({});
    sheets::SetzeOrdnerDruckHaken({});
    sheets::TProjektForm::SetzeStatuszeile({});
    printing::SetzeDorvasseDruckBefehl({});
    editors::SetzeDialogVorlagenordner({});
    sheets::TForm1::SetzeSuchordner({});
    sheets::TForm1::SetzeDateiHalter({});
    sheets::TForm1::SetzeNachVorn({});
    valves::SetzeKatalogStatus({});
    positions::SetzeFortschrittsschritt({});
    positions::SetzeAnlagenplanungsruf({});
    editors::TMedien::MediumComboErneuern = {};
    if (instanz == this)
        instanz = nullptr;
}

QAction* TMainForm::aktion(const QString& objectName) const
{
    return findChild<QAction*>(objectName);
}

shell::TIndikator* TMainForm::indikator(const QString& objectName) const
{
    return findChild<shell::TIndikator*>(objectName);
}

void TMainForm::statuszeileAnlegen()
{
    QStatusBar* sb = statusBar();
    sb->setObjectName(QStringLiteral("StatusLine"));
    sb->setSizeGripEnabled(false);

    statusPanel_ = new QWidget(sb);
    statusPanel_->setObjectName(QStringLiteral("StatusPanel"));
    auto* lay = new QHBoxLayout(statusPanel_);
    lay->setContentsMargins(0, 0, 0, 0);
    statusLabel_ = new QLabel(statusPanel_);
    statusLabel_->setObjectName(QStringLiteral("StatusLabel"));
    progressBar1_ = new QProgressBar(statusPanel_);
    progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar1_->setMaximumWidth(150);
    lay->addWidget(statusLabel_);
    lay->addWidget(progressBar1_);
    statusPanel_->hide();
    sb->addWidget(statusPanel_);

    // The indicator line: the position indicators from the left, the option
    // indicators from the right edge.
    auto* zeile = new QWidget(sb);
    zeile->setObjectName(QStringLiteral("Indikatoren"));
    zeile->setMinimumHeight(22);
    sb->addWidget(zeile, 1);
    // The indicator line shifts when the status line's progress panel comes
    // and goes, and its panels are placed from the window's right edge.
    new shell::EreignisWaechter(zeile, {QEvent::Resize, QEvent::Move}, [this] { indikatorenAnordnen(); });
    const std::pair<const char*, const char*> indikatoren[] = {
        {"gespanz", ""},          {"rechstandardl", ""},        {"databasel", ""},
        {"kvsfanz", ""},          {"maxv2anz", ""},             {"dezimalanz", "Komma"},
        {"uebernahmeanz", "Übern."}, {"einheitanz", "ANSI"},    {"meddaanz", "Med."},
        {"rohrdaanz", "Rohr"},    {"venfaktanz", "Fakt."},      {"sekventanz", "s.Ven."},
        {"ventantanz", "V.u. A."},
    };
    QPalette pal = zeile->palette();
    pal.setColor(QPalette::Window, editors::IndikatorGrund());
    for (const auto& [name, caption] : indikatoren) {
        auto* i = new shell::TIndikator(QString::fromLatin1(name), QString::fromUtf8(caption), zeile);
        i->setPalette(pal);
        const QString n = i->objectName();
        connect(i, &shell::TIndikator::doppelklick, this, [this, n] { indikatorDoppelklick(n); });
        connect(i, &shell::TIndikator::mausBewegt, this, [this, n] { indikatorHinweis(n); });
    }
    // A hint hides the indicator line; when it goes, the indicators that
    // apply come back.
    connect(sb, &QStatusBar::messageChanged, this, [this](const QString& text) {
        if (text.isEmpty())
            PositionsIndikatorenZeigen();
    });
    // An indicator's hint hides the indicator under the mouse with the rest,
    // so that one never hears the mouse leave it: the hint goes when the
    // mouse leaves the status line.
    new shell::EreignisWaechter(sb, {QEvent::Leave}, [sb] {
        if (!sb->currentMessage().isEmpty())
            sb->clearMessage();
    });
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    indikatorenAnordnen();
}

void TMainForm::hilfeKnopfAnordnen()
{
    // The help button of the speed bar stands 50 pixels left of the right
    // edge: the room after it takes what the free room before it gives up
    // (a narrow window leaves the button where the bar ends).
    QAction* hilfe = aktion(QStringLiteral("SpeedButton10"));
    auto* frei = speedBar_ ? speedBar_->findChild<QWidget*>(QStringLiteral("SpeedBarFrei")) : nullptr;
    QWidget* k = hilfe && speedBar_ ? speedBar_->widgetForAction(hilfe) : nullptr;
    if (!k || !frei || !hilfeAbstand_ || !k->isVisible())
        return;
    int versatz = k->mapTo(this, QPoint(0, 0)).x() - (width() - 50);
    if (versatz > 0)
        versatz = std::min(versatz, frei->width());
    const int rand = std::max(0, hilfeAbstand_->width() + versatz);
    if (rand != hilfeAbstand_->width())
        hilfeAbstand_->setFixedWidth(rand);
}

void TMainForm::indikatorenAnordnen()
{
    QWidget* zeile = statusBar()->findChild<QWidget*>(QStringLiteral("Indikatoren"));
    if (!zeile)
        return;
    // Offsets from the right edge of the window; each panel reaches to the
    // next one.
    const int w = width();
    const std::pair<const char*, int> rechts[] = {{"ventantanz", 378}, {"sekventanz", 328}, {"venfaktanz", 277},
                                                  {"rohrdaanz", 238},  {"meddaanz", 199},   {"einheitanz", 157},
                                                  {"uebernahmeanz", 113}, {"dezimalanz", 65}};
    const int links = zeile->mapTo(this, QPoint(0, 0)).x();
    for (std::size_t i = 0; i < std::size(rechts); ++i) {
        const int x = w - rechts[i].second - links;
        const int ende = i + 1 < std::size(rechts) ? w - rechts[i + 1].second - links : w - 12 - links;
        if (auto* ind = indikator(QString::fromLatin1(rechts[i].first)))
            ind->setGeometry(x, 1, ende - x - 1, 20);
    }
    hilfeKnopfAnordnen();
    // The position's panels from the left, each wide enough for its text
    // (a catalog's name is longer than a number).
    int x = 0;
    for (const char* name : {"gespanz", "rechstandardl", "databasel", "kvsfanz", "maxv2anz"}) {
        if (auto* ind = indikator(QString::fromLatin1(name))) {
            const int text = ind->fontMetrics().horizontalAdvance(ind->text()) + 2 * ind->frameWidth() + 8;
            const int breite = std::max(90, text);
            ind->setGeometry(x, 1, breite, 20);
            x += breite + 2;
        }
    }
}
