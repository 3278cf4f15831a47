/*
 * A modal print preview that stacks five page panels in a scroll area, each holding a cream sheet
 * with a paint box that draws one sheet through the same routines used for printing, scaled from
 * the page's 0.1 mm units into the box's pixels. aktuell lays the panels out from seite_, the page
 * size in pixels, and from the print dialog's current ticks; the zoom and fit actions only change
 * seite_ and then call aktuell. vorschauAufrufen stores the record and print command, maximises,
 * fits, sets the texts and runs the modal loop; done clears the sibling images and the print
 * command. The record is reached through a QPointer to its owning object, so paints after that
 * object is gone draw nothing.
 */
#include "printing/druckvorschau_widgets.h"

#include "editors/dienste.h"
#include "editors/hilfe.h"
#include "editors/widgets.h"
#include "printing/druck.h"
#include "printing/druckdialog_widgets.h"

#include "platform/druckflaeche.h"
#include "positions/position.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace printing {

using fields::HilfeText;
using fields::Text;
using fields::Texte;

namespace {

// The page's extent in 0.1 mm as the boxes show it.
constexpr int kSeiteBreite = 2100;
constexpr int kSeiteHoehe = 2820;
// Gap above and below each sheet inside its panel; a panel is the page height plus twice this.
constexpr int kRand = 7; // border of a page panel

// Rounds to the nearest pixel but never below 1, so repeated zooming out cannot shrink a page to
// zero, e.g. 0.4 gives 1.
int gerundet(double x)
{
    return std::max(1, static_cast<int>(std::lround(x)));
}

// Entry n of the print dialog's text group; FormActivate treats an empty result as "keep the
// built-in text".
QString dd(int n)
{
    return Text(Texte().DruckDialog, n);
}

} // namespace

// Without a Malen callback only the widget background shows.
void TMalKasten::paintEvent(QPaintEvent*)
{
    if (!Malen)
        return;
    QPainter p(this);
    Malen(p);
}

// The base handler runs first, then the optional callback.
void TMalKasten::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    if (Doppelklick)
        Doppelklick();
}

// The surface gets separate x and y scales in pixels per 0.1 mm, e.g. a 391 x 532 box gives
// 391/2100 ≈ 0.186 and 532/2820 ≈ 0.189. save and restore keep painter state set by the sheet from
// leaking into the next paint, and the catch makes sure restore still runs.
void ZeichneBlattInKasten(QPainter& maler, QSize groesse, const std::function<void(platform::TDruckflaeche&)>& blatt)
{
    maler.save();
    platform::TMalerFlaeche flaeche(maler, double(groesse.width()) / kSeiteBreite,
                                    double(groesse.height()) / kSeiteHoehe);
    try {
        blatt(flaeche);
    } catch (...) {
        // A page that cannot be drawn stays as far as it got; printing it
        // reports the error.
    }
    maler.restore();
}

// Fits by height first, leaving a 20-pixel margin, and falls back to width if that is too wide.
// Example 1000 x 800: h = 780, w = round(780 / 1.3594) = 574, which fits. With a width of 500: w =
// 480, h = round(480 × 1.3594) = 653.
QSize SeiteEinpassen(int breite, int hoehe)
{
    int h = std::max(1, hoehe - 20);
    int w = gerundet(h / kSeitenverhaeltnis);
    if (breite < w) {
        w = std::max(1, breite - 20);
        h = gerundet(w * kSeitenverhaeltnis);
    }
    return {w, h};
}

// Each step scales both sides by 1.1 or by 1/1.1 and rounds, e.g. 391 x 532 becomes 430 x 585, and
// zooming out again gives 391 x 532.
QSize SeiteZoomen(QSize seite, bool vergroessern)
{
    const double f = vergroessern ? kZoomFaktor : 1.0 / kZoomFaktor;
    return {gerundet(seite.width() * f), gerundet(seite.height() * f)};
}

// Has no parent and is modal. The two right-hand buttons start at x 0; aktuell moves them to the
// right edge on each layout.
Tdruckvorschauachema::Tdruckvorschauachema() : QDialog(nullptr)
{
    setObjectName(QStringLiteral("druckvorschauachema"));
    setModal(true);
    setWindowTitle(QStringLiteral("Druckvorschau"));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    MainMenu1 = editors::Benannt(new QMenuBar(this), "MainMenu1");
    lay->setMenuBar(MainMenu1);
    Vorschau1 = MainMenu1->addMenu(QStringLiteral("&Vorschau"));
    Vorschau1->setObjectName(QStringLiteral("Vorschau1"));
    auto aktion = [this](const char* name, const QString& text, const QKeySequence& taste,
                         void (Tdruckvorschauachema::*f)()) {
        QAction* a = Vorschau1->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(taste);
        connect(a, &QAction::triggered, this, f);
        return a;
    };
    Vergrern1 = aktion("Vergrern1", QStringLiteral("&Vergrößern"), QKeySequence(Qt::Key_Plus),
                       &Tdruckvorschauachema::Vergrern1Click);
    Verkleinern1 = aktion("Verkleinern1", QStringLiteral("Ver&kleinern"), QKeySequence(Qt::Key_Minus),
                          &Tdruckvorschauachema::Verkleinern1Click);
    ganzeSeiteanzeigen1 = aktion("ganzeSeiteanzeigen1", QStringLiteral("&Ganze Seite anzeigen"), QKeySequence(),
                                 &Tdruckvorschauachema::ganzeSeiteanzeigen1Click);
    Vorschau1->addSeparator();
    Beenden1 = Vorschau1->addAction(QStringLiteral("&Beenden"));
    Beenden1->setObjectName(QStringLiteral("Beenden1"));
    connect(Beenden1, &QAction::triggered, this, &QDialog::close);

    ButtonPanel = editors::Benannt(new QWidget(this), "ButtonPanel");
    ButtonPanel->setFixedHeight(30);
    lay->addWidget(ButtonPanel);
    // Places a 25-pixel button 3 pixels down in the 30-pixel panel at the given x.
    auto knopf = [this](const char* name, QStyle::StandardPixmap bild, const QString& text, int x) {
        auto* b = editors::Benannt(new QToolButton(ButtonPanel), name);
        b->setIcon(style()->standardIcon(bild));
        b->setToolTip(text);
        b->setGeometry(x, 3, 25, 25);
        return b;
    };
    SpeedButton1 = knopf("SpeedButton1", QStyle::SP_ArrowUp, QStringLiteral("Vergrößern"), 5);
    SpeedButton2 = knopf("SpeedButton2", QStyle::SP_ArrowDown, QStringLiteral("Verkleinern"), 33);
    SpeedButton3 = knopf("SpeedButton3", QStyle::SP_ComputerIcon, QStringLiteral("Drucken"), 70);
    SpeedButton5 = knopf("SpeedButton5", QStyle::SP_DialogHelpButton, HilfeText(), 0);
    SpeedButton5->setProperty("helpContext", 15130);
    editors::HilfeKnopf(SpeedButton5);
    SpeedButton4 = knopf("SpeedButton4", QStyle::SP_DialogCloseButton, QStringLiteral("Schließen"), 0);
    connect(SpeedButton1, &QToolButton::clicked, this, &Tdruckvorschauachema::Vergrern1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &Tdruckvorschauachema::Verkleinern1Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &Tdruckvorschauachema::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &QDialog::close);

    ScrollBox1 = editors::Benannt(new QScrollArea(this), "ScrollBox1");
    // Not resizable, because aktuell sets the content widget's size itself from the page size and
    // the visible pages.
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    auto* inhalt = new QWidget;
    inhalt->setObjectName(QStringLiteral("Inhalt"));
    ScrollBox1->setWidget(inhalt);
    lay->addWidget(ScrollBox1, 1);
    // The window's page keys, also when a click put the focus into the
    // scroll box, which would page by its own step.
    ScrollBox1->installEventFilter(this);
    // The sheet uses this cream colour so the page area stands out from the panel around it.
    QPalette creme;
    creme.setColor(QPalette::Window, QColor(255, 251, 240));
    // Panel i matches case i in zeichneSeite: calculation sheet, second page, diagram, ISA
    // template, IEC template.
    for (int i = 0; i < 5; ++i) {
        auto* panel = new QWidget(inhalt);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        auto* blatt = new QWidget(panel);
        blatt->setObjectName(QStringLiteral("PanelS%1").arg(i + 1));
        blatt->setAutoFillBackground(true);
        blatt->setPalette(creme);
        auto* box = new TMalKasten(blatt);
        box->setObjectName(QStringLiteral("PaintBox%1").arg(i + 1));
        // Paints at the box's current size, which aktuell keeps equal to seite_.
        box->Malen = [this, i, box](QPainter& p) { zeichneSeite(i, p, box->size()); };
        Panel[std::size_t(i)] = panel;
        PanelS[std::size_t(i)] = blatt;
        PaintBox[std::size_t(i)] = box;
    }
}

positions::Position* Tdruckvorschauachema::Position() const
{
    // halter_ becomes null once its object is destroyed, which hides pos_ from every caller.
    return halter_.isNull() ? nullptr : pos_;
}

// Reads the print dialog's selection on every paint, so ticks changed while the preview is open
// show up at the next repaint.
void Tdruckvorschauachema::zeichneSeite(int seite, QPainter& maler, QSize groesse)
{
    if (!Position())
        return;
    const positions::Position& f = *Position();
    const DruckAuswahl a = Druckauswahl();
    ZeichneBlattInKasten(maler, groesse, [&](platform::TDruckflaeche& c) {
        switch (seite) {
        case 0:
            DruckeBerechnungsblatt(f, a, c, false);
            break;
        case 1:
            // Mirrors zeigen[1] in aktuell: the sibling's second page takes precedence over the
            // additional sheet.
            if ((a.Kordanberchnungsblatt || a.kordanzusatzblatt) && SchwesterSeite2(f))
                DruckeSchwesterSeite2(c, false);
            else if (a.kordanzusatzblatt)
                DruckeZusatzblatt(f, c);
            break;
        case 2:
            DruckeDiagrammblatt(f, c);
            break;
        case 3:
            DruckeEmfVorlage(f, c, QStringLiteral("ISABLATT"));
            break;
        case 4:
            DruckeEmfVorlage(f, c, QStringLiteral("IECBLATT"));
            break;
        default:
            break;
        }
    });
}

void Tdruckvorschauachema::aktuell()
{
    SpeedButton5->move(width() - 80, SpeedButton5->y());
    SpeedButton4->move(width() - 50, SpeedButton4->y());
    const DruckAuswahl a = Druckauswahl();
    const bool schwester = Position() && SchwesterSeite2(*Position());
    // Which panels show, in panel order; this must match the case conditions in zeichneSeite.
    const bool zeigen[5] = {a.Kordanberchnungsblatt, (a.Kordanberchnungsblatt && schwester) || a.kordanzusatzblatt,
                            a.KordangrafikBlatt, a.isablatt, a.DINIECBLATT};
    const int sicht = ScrollBox1->viewport()->width();
    // Centres the page horizontally. With a 1000-pixel viewport and a 574-pixel page, links = 213
    // and breite = 1000; with a 1200-pixel page, links = 0 and breite = 1200, so the area scrolls
    // sideways.
    const int links = std::max(0, (sicht - seite_.width()) / 2);
    const int breite = std::max(sicht, links + seite_.width());
    int y = 0;
    // Every box and sheet is sized even when hidden, so a panel shown later already has the
    // current page size; only visible panels advance y.
    for (std::size_t i = 0; i < 5; ++i) {
        Panel[i]->setVisible(zeigen[i]);
        PaintBox[i]->setGeometry(0, 0, seite_.width(), seite_.height());
        PanelS[i]->setGeometry(links, kRand, seite_.width(), seite_.height());
        if (!zeigen[i])
            continue; // hidden pages take no room
        Panel[i]->setGeometry(0, y, breite, seite_.height() + 2 * kRand);
        y += Panel[i]->height();
        PaintBox[i]->update();
    }
    // At least 1 pixel high, so the content widget does not collapse to zero height when nothing
    // is ticked.
    ScrollBox1->widget()->resize(breite, std::max(y, 1));
}

void Tdruckvorschauachema::ganzeSeiteanzeigen1Click()
{
    // Fits to the scroll box's outer size, not its viewport.
    seite_ = SeiteEinpassen(ScrollBox1->width(), ScrollBox1->height());
    aktuell();
}

void Tdruckvorschauachema::Vergrern1Click()
{
    seite_ = SeiteZoomen(seite_, true);
    aktuell();
}

void Tdruckvorschauachema::Verkleinern1Click()
{
    seite_ = SeiteZoomen(seite_, false);
    aktuell();
}

void Tdruckvorschauachema::SpeedButton3Click()
{
    // Opened from the print dialog: back to it, which prints.
    if (Druckendialog().Laeuft()) {
        close();
        return;
    }
    if (!Position() || !drucken_)
        return;
    // (A copy: the command may outlive this showing.)
    const std::function<void()> drucken = drucken_;
    drucken();
    // Lays out and repaints again after the print command returns.
    aktuell();
}

void Tdruckvorschauachema::Scrollup()
{
    QScrollBar* s = ScrollBox1->verticalScrollBar();
    // Moves by the scroll box height minus 20, so 20 pixels of the previous view stay visible,
    // e.g. 780 pixels for a box 800 pixels high; QScrollBar clamps the value to its range.
    s->setValue(s->value() - (ScrollBox1->height() - 20));
}

void Tdruckvorschauachema::Scrolldown()
{
    QScrollBar* s = ScrollBox1->verticalScrollBar();
    s->setValue(s->value() + (ScrollBox1->height() - 20));
}

void Tdruckvorschauachema::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_PageUp) {
        Scrollup();
        return;
    }
    if (event->key() == Qt::Key_PageDown) {
        Scrolldown();
        return;
    }
    // Every other key gets the dialog's default handling.
    QDialog::keyPressEvent(event);
}

bool Tdruckvorschauachema::eventFilter(QObject* objekt, QEvent* event)
{
    if (objekt == ScrollBox1 && event->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(event)->key();
        if (taste == Qt::Key_PageUp || taste == Qt::Key_PageDown) {
            keyPressEvent(static_cast<QKeyEvent*>(event));
            // Returning true keeps the scroll area from also paging by its own step.
            return true;
        }
    }
    return QDialog::eventFilter(objekt, event);
}

void Tdruckvorschauachema::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Resizes that happen while hidden, e.g. during construction, are skipped; the page keeps its
    // size and only its centring and the button positions change.
    if (isVisible())
        aktuell();
}

void Tdruckvorschauachema::merke(positions::Position& pos)
{
    pos_ = &pos;
    // A record that is a window's is forgotten with the window; one that is
    // no object's is the caller's to keep alive while the preview shows it.
    QObject* halter = dynamic_cast<QObject*>(&pos);
    // If the record is not a QObject, the dialog itself is the holder; it lives for the whole run,
    // so Position() never turns null for such a record.
    halter_ = halter ? halter : this;
}

void Tdruckvorschauachema::FormActivate(positions::Position& pos)
{
    merke(pos);
    aktuell();
    // Some texts come in two parts that are joined; an empty result keeps the text set in the
    // constructor.
    auto zwei = [](int a, int b) { return dd(a) + dd(b); };
    if (!dd(46).isEmpty())
        setWindowTitle(dd(46));
    const std::pair<QToolButton*, QString> hinweise[] = {{SpeedButton1, zwei(47, 48)}, {SpeedButton2, zwei(49, 50)},
                                                         {SpeedButton3, dd(51)},       {SpeedButton5, dd(52)},
                                                         {SpeedButton4, zwei(53, 54)}};
    for (const auto& [b, t] : hinweise)
        if (!t.isEmpty())
            b->setToolTip(t);
    if (!dd(55).isEmpty())
        Vorschau1->setTitle(dd(55));
    const std::pair<QAction*, QString> menue[] = {
        {Vergrern1, zwei(56, 57)}, {Verkleinern1, zwei(58, 59)}, {ganzeSeiteanzeigen1, zwei(60, 61)}, {Beenden1, dd(62)}};
    for (const auto& [a, t] : menue)
        if (!t.isEmpty())
            a->setText(t);
}

// The order matters: the layout must be activated at maximised size before
// ganzeSeiteanzeigen1Click reads the scroll box's size, and FormActivate lays out again before
// exec blocks.
void Tdruckvorschauachema::vorschauAufrufen(positions::Position& pos, std::function<void()> drucken)
{
    drucken_ = std::move(drucken);
    merke(pos);
    // Maximised: the layout gets the screen's room before the page is
    // fitted to it.
    if (QScreen* s = QGuiApplication::primaryScreen())
        setGeometry(s->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    layout()->activate();
    ganzeSeiteanzeigen1Click();
    FormActivate(pos);
    exec();
}

// QDialog routes accept, reject and closing through done, so the cleanup runs however the preview
// ends.
void Tdruckvorschauachema::done(int r)
{
    // The next preview or print fetches fresh pages from the sibling
    // program.
    SchwesterBilder().Bild1.reset();
    SchwesterBilder().Bild2.reset();
    // The print command was this showing's.
    drucken_ = {};
    QDialog::done(r);
}

Tdruckvorschauachema& Druckvorschau()
{
    // Lives for the run.
    static Tdruckvorschauachema* v = new Tdruckvorschauachema;
    return *v;
}

} // namespace printing
