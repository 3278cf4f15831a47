/*
 * Keeps one media window, bound to a position window, that shows a chosen medium's properties at
 * an operating point and edits user-medium files. The temperature and two pressures come from the
 * edits, the sliders or one of the position's three cases. DoTundP converts them from display
 * units into calculation units, runs the medium engine on medium_ and writes one column of the
 * property table. When the curves page is showing, Malen also redraws the eight charts. The third
 * page loads a user-medium file into UserGrid and ConstUserGrid in the position's units. Edits
 * there set geaendert_, and SaveUserDaten writes the file back when the page is left, the folder
 * is opened or the window is written back. The shared flag unterdrueckt_ mutes the change handlers
 * while the code itself fills edits and tables.
 */
#include "editors/medien.h"

#include "editors/dienste.h"
#include "editors/mediumliste.h"
#include "editors/positionsfenster.h"

#include "fields/comboBok_widgets.h"
#include "fields/einheiten.h"
#include "fields/numtext.h"
#include "fields/referenzdb.h"
#include "fluids/medien/benutzermedien.h"
#include "fluids/medien/bibliothek.h"
#include "fluids/medien/mediennamen.h"
#include "fluids/medien/medienordner.h"
#include "platform/dialogs.h"
#include "positions/gitter.h"
#include "fluids/medien/mediumauswahl.h"
#include "fluids/medium_engine.h"

#include <QApplication>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <cmath>
#include <exception>
#include <optional>
#include <memory>

namespace editors {

// Empty unless a handler is installed elsewhere; OkBClick and Zurueckschreiben test it before
// calling, so the position's medium combo is renewed only when one is set.
std::function<void(TPositionsfenster&)> TMedien::MediumComboErneuern;
// Replaceable function object with desktop services as the default; OpenFolderClick calls it only
// while it is non-empty.
std::function<bool(const QUrl&)> TMedien::OrdnerOeffnen = [](const QUrl& url) {
    return QDesktopServices::openUrl(url);
};

namespace {

// The single window: set by Instanz and reset to null by the handler of the window's destroyed
// signal.
TMedien* instanz = nullptr;

// Language text by its number, from the reference database.
QString sprache(int n)
{
    return fields::DbSprachText(n);
}

// Reports of the medium engine meant for this window.
class Beobachter final : public fluids::MediumBeobachter {
public:
    // The reference is safe to hold only while the engine knows this observer; the destroyed
    // handler in Instanz unregisters it before the window's widgets go.
    explicit Beobachter(TMedien& w) : w_(w) {}
    // The engine's text about the fitted functions it loaded; DoTundP clears it for media that are
    // not database media.
    void FunktionenGeladen(const std::string& text) override { w_.Label2->setText(QString::fromStdString(text)); }
    void FlashdatenPruefen(const std::string& text) override { w_.Panel15->setText(QString::fromStdString(text)); }

private:
    TMedien& w_;
};
// Owned here so that the engine holds only a plain pointer; made in the constructor and released
// in the destroyed handler, after the engine's pointer is cleared.
std::unique_ptr<Beobachter> beobachter;

// Background of charts 0, 2, 5 and 6 and the shading of the isentropic-exponent chart's two-phase
// side.
const QColor kBlau(208, 208, 224);
// Background of charts 1, 3, 4 and 7 and the colour of the vapour area in the vapour-pressure
// chart.
const QColor kBraun(224, 208, 192);

// Which chart shows which curve: liquid viscosity, vapour viscosity, liquid
// enthalpy, vapour enthalpy, isentropic exponent, vapour pressure, liquid
// density, vapour density.
constexpr int kTitel = 1266; // language texts 1266 .. 1273
// Language text put before the path when a user-medium file cannot be written.
constexpr int kSchreibfehler = 1265;
// Caption of the button that opens the user-medium file's folder.
constexpr int kOrdnerOeffnen = 1274;

// A widget or action with its component name.
template <class W, class... Args>
W* neu(const char* name, Args&&... args)
{
    // A parent, if any, comes among the forwarded arguments; only the object name is added here.
    auto* w = new W(std::forward<Args>(args)...);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// An 11 × 11 transparent image with a black 2-pixel cross from (1,1) to (9,9); chart 6 uses it as
// the operating-point marker at marker size 11.
QImage kreuzBild()
{
    QImage bild(11, 11, QImage::Format_ARGB32);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(1, 1, 9, 9);
    p.drawLine(1, 9, 9, 1);
    return bild;
}

// Returns the first axis of that orientation, or null. kurvenAufbauen gives every chart one value
// axis per orientation, so callers use the result unchecked.
QValueAxis* achse(QChart* c, Qt::Orientation o)
{
    const auto achsen = c->axes(o);
    return achsen.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(achsen.first());
}

// The series has to be in the chart before an axis can be attached to it, hence the addSeries
// first.
void anAchsen(QChart* c, QAbstractSeries* s)
{
    c->addSeries(s);
    s->attachAxis(achse(c, Qt::Horizontal));
    s->attachAxis(achse(c, Qt::Vertical));
}

// The axes take the range of the curves shown (and of the chart's marks);
// every chart spans at least the temperature range of the last drawing.
void achsenAnpassen(QChart* c, const QList<QXYSeries*>& serien, const QList<QPointF>& extra, double xVon, double xBis)
{
    // Bounds over all curve points and marks. Example: curves over x 280..350 and y 0.2..1.5 with
    // xVon 250 and xBis 400 give an x range of 250..400 and a y range of 0.2..1.5 before rounding.
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool erster = true;
    // The first point sets both bounds of each direction; every later point only widens them.
    auto nimm = [&](const QPointF& p) {
        if (erster) {
            x0 = x1 = p.x();
            y0 = y1 = p.y();
            erster = false;
            return;
        }
        x0 = std::min(x0, p.x());
        x1 = std::max(x1, p.x());
        y0 = std::min(y0, p.y());
        y1 = std::max(y1, p.y());
    };
    for (QXYSeries* s : serien)
        for (const QPointF& p : s->points())
            nimm(p);
    for (const QPointF& p : extra)
        nimm(p);
    // A chart without a curve has no scale to show: numbers on its axes
    // would be the axes' defaults, not values of the medium.
    for (const Qt::Orientation o : {Qt::Horizontal, Qt::Vertical})
        achse(c, o)->setLabelsVisible(!erster);
    // Without any point the axes keep the ranges of the previous drawing; only their labels are
    // hidden.
    if (erster)
        return;
    // Extends the curves' own range to the temperature span of the drawing, so a curve that stops
    // early still sits on the full span.
    x0 = std::min(x0, xVon);
    x1 = std::max(x1, xBis);
    // A single temperature would give an empty range, which the axis cannot show: one unit is
    // added.
    if (x1 <= x0)
        x1 = x0 + 1;
    // A flat curve gets 10 % of its magnitude above it. Example: y0 = y1 = -20 gives -20..-18; y0
    // = y1 = 0 gives 0..1.
    if (y1 <= y0)
        y1 = y0 + (y0 == 0 ? 1 : std::abs(y0) * 0.1);
    achse(c, Qt::Horizontal)->setRange(x0, x1);
    // The values scale on round numbers that enclose every point, so that
    // the top label is at or above the largest value.
    QValueAxis* y = achse(c, Qt::Vertical);
    y->setRange(y0, y1);
    y->applyNiceNumbers();
}

// The rows and columns a selection of a table spans.
QTableWidgetSelectionRange auswahlUmfang(const QTableWidget& t)
{
    // The bounding rectangle of all selected ranges. Example: rows 3–4 and 6–7 of column 1 give
    // rows 3..7, including the unselected row 5. With no selection the default range is returned;
    // its row count is not positive, and callers test for that.
    const QList<QTableWidgetSelectionRange> bereiche = t.selectedRanges();
    if (bereiche.isEmpty())
        return {};
    int oben = bereiche.first().topRow(), unten = bereiche.first().bottomRow();
    int links = bereiche.first().leftColumn(), rechts = bereiche.first().rightColumn();
    for (const QTableWidgetSelectionRange& b : bereiche) {
        oben = std::min(oben, b.topRow());
        unten = std::max(unten, b.bottomRow());
        links = std::min(links, b.leftColumn());
        rechts = std::max(rechts, b.rightColumn());
    }
    return QTableWidgetSelectionRange(oben, links, unten, rechts);
}

} // namespace

// Creates the window on the first call, with `owner` as its parent; later calls ignore `owner`. On
// destruction the pointer, the engine's observer and the observer object are cleared, in that
// order.
TMedien& TMedien::Instanz(QWidget* owner)
{
    if (!instanz) {
        instanz = new TMedien(owner);
        // A lambda with no receiver: it runs for the window's own destroyed signal, when nothing
        // of the window may be touched any more.
        QObject::connect(instanz, &QObject::destroyed, [] {
            instanz = nullptr;
            fluids::SetzeMediumBeobachter(nullptr);
            beobachter.reset();
        });
    }
    return *instanz;
}

// Gives the window only if one exists; unlike Instanz it never creates one.
TMedien* TMedien::Vorhanden()
{
    return instanz;
}

// A dialog window, not a tool window: the main window's shortcuts reach into
// its tool windows, and its own F4 (the cases into the user table) would
// clash with the main window's F4. "The medium" is the kind it reports; it
// is in no kind's registry, so the position's sheets never close it.
TMedien::TMedien(QWidget* parent)
    : TEditorBasis(FuerDenLauf{}, EditorArt::Medium, parent)
{
    setObjectName(QStringLiteral("Medien"));
    // Must come before verbinden, which connects to and installs filters on the widgets built
    // here.
    aufbauen();
    verbinden();
    // Registered last, because its callbacks write into Label2 and Panel15, which exist only once
    // aufbauen has run.
    beobachter = std::make_unique<Beobachter>(*this);
    fluids::SetzeMediumBeobachter(beobachter.get());
}

// The radio buttons `von` to `bis` of a group box, named after the box with
// their number, which is their id in the group (and their text when
// `nummerText`).
QButtonGroup* TMedien::knopfGruppe(QGroupBox& box, QBoxLayout* layout, int von, int bis, bool nummerText)
{
    // The group belongs to the window. The ids run from `von` to `bis`: the case box uses 1..3,
    // the numbers of the position's cases, and the user-type box uses 0..2, the values of the
    // file's "Approx" parameter.
    auto* gruppe = new QButtonGroup(this);
    for (int i = von; i <= bis; ++i) {
        auto* r = new QRadioButton(nummerText ? QString::number(i) : QString(), &box);
        r->setObjectName(box.objectName() + QString::number(i));
        layout->addWidget(r);
        gruppe->addButton(r, i);
    }
    return gruppe;
}

// The widgets are made in the order the focus goes through them.
void TMedien::aufbauen()
{
    auto* haupt = new QVBoxLayout(this);
    auswahlAufbauen(*haupt);
    haupt->addLayout(punktAufbauen());
    // Tab order 0 table, 1 curves, 2 editor; beschriften sets the tab texts by these indices.
    PageControl1 = neu<QTabWidget>("PageControl1", this);
    PageControl1->addTab(tabelleAufbauen(), QString());
    PageControl1->addTab(kurvenAufbauen(), QString());
    PageControl1->addTab(editorAufbauen(), QString());
    haupt->addWidget(PageControl1, 1);
    aktionenAufbauen();
    haupt->addLayout(knoepfeAufbauen());
    resize(1000, 640);
}

// The medium choice and the engine's reports.
void TMedien::auswahlAufbauen(QVBoxLayout& haupt)
{
    auto* oben = new QHBoxLayout;
    // Not editable: a medium is only picked from the list. Its entries are drawn by
    // MediumEintragZeichnen.
    MediumBox = neu<fields::TComboBok>("MediumBox", this);
    MediumBox->setEditable(false);
    MediumBox->setDrawItemHandler(MediumEintragZeichnen);
    MediumBox->setMinimumWidth(220);
    // Filled lazily, just before it first opens (see VorDemAufklappen in verbinden).
    usermedien = neu<fields::TComboBok>("usermedien", this);
    usermedien->setMinimumWidth(160);
    // Name of the chosen medium; a double-click hides it (eventFilter) until the next Zeigen shows
    // it again.
    MedName = neu<QLabel>("MedName", this);
    MedName->setFrameShape(QFrame::Panel);
    MedName->setMinimumWidth(180);
    // Number of the chosen medium, as nummer_ holds it.
    Panel14 = neu<QLabel>("Panel14", this);
    Panel14->setFrameShape(QFrame::Panel);
    Panel14->setMinimumWidth(60);
    oben->addWidget(MediumBox);
    oben->addWidget(usermedien);
    oben->addWidget(MedName, 1);
    oben->addWidget(Panel14);
    haupt.addLayout(oben);
    auto* status = new QHBoxLayout;
    // Receives the engine's reports through Beobachter.
    Label2 = neu<QLabel>("Label2", this);
    Panel15 = neu<QLabel>("Panel15", this);
    status->addWidget(Label2);
    status->addWidget(Panel15, 1);
    haupt.addLayout(status);
}

// The operating point: temperature and two pressures, their sliders, the
// case they come from.
QLayout* TMedien::punktAufbauen()
{
    auto* punkt = new QHBoxLayout;
    // Each edit comes with its caption label, in the order they appear in the row.
    const auto edit = [&](QLineEdit*& e, QLabel*& l, const char* en, const char* ln) {
        l = neu<QLabel>(ln, this);
        e = neu<QLineEdit>(en, this);
        e->setMaximumWidth(90);
        punkt->addWidget(l);
        punkt->addWidget(e);
    };
    const auto regler = [&](QSlider*& r, const char* name, int bis) {
        r = neu<QSlider>(name, Qt::Horizontal, this);
        r->setRange(0, bis);
        punkt->addWidget(r);
    };
    edit(Edit1, Label4, "Edit1", "Label4");
    // Range 0 to 1000, read as kelvin by TrackBar1Change.
    regler(TrackBar1, "TrackBar1", 1000);
    edit(Edit2, Label5, "Edit2", "Label5");
    // Range 0 to 3000, read as tenths of a bar by TrackBar2Change, so 0 to 300 bar.
    regler(TrackBar2, "TrackBar2", 3000);
    edit(Edit3, Label6, "Edit3", "Label6");
    Betriebsfall = neu<QGroupBox>("Betriebsfall", this);
    // The ids 1..3 are the case numbers that fallInEdits reads from the position.
    BetriebsfallGruppe = knopfGruppe(*Betriebsfall, new QHBoxLayout(Betriebsfall), 1, 3, true);
    punkt->addWidget(Betriebsfall);
    return punkt;
}

// The property table, one column a computation.
QWidget* TMedien::tabelleAufbauen()
{
    // Without a parent here; addTab in aufbauen reparents the page.
    TabSheet4 = neu<QWidget>("TabSheet4");
    auto* tabLayout = new QVBoxLayout(TabSheet4);
    // Column 0 holds the captions and column 1 the units; computed columns start at 2, the least
    // value of spalte_.
    StringGrid1 = neu<QTableWidget>("StringGrid1", kMedienTabellenZeilen, 14, TabSheet4);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabLayout->addWidget(StringGrid1);
    auto* tabKnoepfe = new QHBoxLayout;
    // "+" moves the next computation into a new column; ClearGrid sets it back to column 2.
    PlusGrid = neu<QPushButton>("PlusGrid", QStringLiteral("+"), TabSheet4);
    ClearGrid = neu<QPushButton>("ClearGrid", TabSheet4);
    tabKnoepfe->addWidget(PlusGrid);
    tabKnoepfe->addWidget(ClearGrid);
    tabKnoepfe->addStretch();
    tabLayout->addLayout(tabKnoepfe);
    return TabSheet4;
}

// The eight charts over temperature.
QWidget* TMedien::kurvenAufbauen()
{
    Kurven = neu<QWidget>("Kurven");
    auto* kurvenLayout = new QGridLayout(Kurven);
    // Eight charts on a 4-wide grid. Example: chart index 5 goes to row 1, column 1.
    for (int i = 0; i < kKurven; ++i) {
        auto* c = new QChart;
        c->legend()->hide();
        c->setBackgroundBrush(i == 0 || i == 2 || i == 5 || i == 6 ? kBlau : kBraun);
        c->setMargins(QMargins(2, 2, 2, 2));
        auto* x = new QValueAxis;
        auto* y = new QValueAxis;
        x->setMinorTickCount(1);
        y->setMinorTickCount(1);
        // Whole numbers on the temperature axis, four significant digits on the value axis.
        x->setLabelFormat(QStringLiteral("%.0f"));
        y->setLabelFormat(QStringLiteral("%.4g"));
        // The axes exist before any series, as anAchsen attaches series to them.
        c->addAxis(x, Qt::AlignBottom);
        c->addAxis(y, Qt::AlignLeft);
        QChartView*& v = Chart[std::size_t(i)];
        v = new QChartView(c, Kurven);
        v->setObjectName(QStringLiteral("Chart%1").arg(i + 1));
        v->setRenderHint(QPainter::Antialiasing, false);
        v->setMinimumSize(200, 150);
        kurvenLayout->addWidget(v, i / 4, i % 4);
    }
    // Needs Chart[5], so it runs only after the loop.
    chart6Aufbauen();
    // The isentropic-exponent chart: the two-phase side shaded behind the
    // curve while it shows one series.
    Chart5Flaeche = new QGraphicsRectItem(Chart[4]->chart());
    Chart5Flaeche->setBrush(kBlau);
    Chart5Flaeche->setPen(Qt::NoPen);
    Chart5Flaeche->setZValue(0.5);
    Chart5Flaeche->hide();

    auto* kurvenKnoepfe = new QHBoxLayout;
    DonTClear = neu<QCheckBox>("DonTClear", Kurven);
    ShowPoints = neu<QCheckBox>("ShowPoints", Kurven);
    kurvenKnoepfe->addWidget(DonTClear);
    kurvenKnoepfe->addWidget(ShowPoints);
    kurvenKnoepfe->addStretch();
    // The two checkboxes take row 2 across all four chart columns.
    kurvenLayout->addLayout(kurvenKnoepfe, 2, 0, 1, 4);
    return Kurven;
}

// The vapour-pressure chart: the vapour area, the critical and the
// operating point, the captions of the two sides.
void TMedien::chart6Aufbauen()
{
    QChart* c6 = Chart[5]->chart();
    // The area does not own its edge: the edge goes with the area.
    auto* kante = new QLineSeries;
    // Only an upper edge is given; Malen replaces its points with the computed vapour area.
    flaeche_ = new QAreaSeries(kante);
    kante->setParent(flaeche_);
    flaeche_->setColor(kBraun);
    flaeche_->setPen(Qt::NoPen);
    anAchsen(c6, flaeche_);
    kritisch_ = new QScatterSeries;
    kritisch_->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
    kritisch_->setMarkerSize(8);
    kritisch_->setColor(Qt::black);
    // A fixed "PC" label at the critical-point marker; without clipping it stays readable at the
    // edge of the plot.
    kritisch_->setPointLabelsFormat(QStringLiteral("PC"));
    kritisch_->setPointLabelsVisible(true);
    kritisch_->setPointLabelsClipping(false);
    anAchsen(c6, kritisch_);
    betrieb_ = new QScatterSeries;
    // The cross image, at the size of the image itself.
    betrieb_->setLightMarker(kreuzBild());
    betrieb_->setMarkerSize(11);
    anAchsen(c6, betrieb_);
    // Positioned in pixels by chart6Beschriftung from points that Malen stores; their texts are
    // set on each drawing.
    for (int i = 0; i < 2; ++i) { // "liquid" and "vapour"
        auto* text = new QGraphicsSimpleTextItem(c6);
        QFont f = text->font();
        f.setBold(true);
        text->setFont(f);
        text->setZValue(10);
        chart6Texte_ << text;
    }
}

// The user-medium editor: its table, its constants, its file.
QWidget* TMedien::editorAufbauen()
{
    TabSheet5 = neu<QWidget>("TabSheet5");
    auto* ed = new QHBoxLayout(TabSheet5);
    auto* links = new QVBoxLayout;
    // Rows 0 and 1 are the headings that userGridKoepfe writes; data rows follow.
    UserGrid = neu<QTableWidget>("UserGrid", 3, 8, TabSheet5);
    UserGrid->horizontalHeader()->hide();
    UserGrid->verticalHeader()->hide();
    // Contiguous selection, so copy and cut act on one block.
    UserGrid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // A key starts editing; editing by mouse click is done by userGridMaus on button release.
    UserGrid->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    links->addWidget(UserGrid, 1);
    auto* dateiZeile = new QHBoxLayout;
    Label7 = neu<QLabel>("Label7", TabSheet5);
    FilenameLabel = neu<QLabel>("FilenameLabel", TabSheet5);
    dateiZeile->addWidget(Label7);
    dateiZeile->addWidget(FilenameLabel, 1);
    links->addLayout(dateiZeile);
    ed->addLayout(links, 3);
    auto* rechts = new QVBoxLayout;
    // One row for each name in kKonstanten: the caption in column 0, the value in column 1.
    ConstUserGrid = neu<QTableWidget>("ConstUserGrid", 14, 2, TabSheet5);
    ConstUserGrid->horizontalHeader()->hide();
    ConstUserGrid->verticalHeader()->hide();
    ConstUserGrid->horizontalHeader()->setStretchLastSection(true);
    ConstUserGrid->setColumnWidth(0, 150);
    rechts->addWidget(ConstUserGrid, 1);
    Label8 = neu<QLabel>("Label8", TabSheet5);
    rechts->addWidget(Label8);
    Label9 = neu<QLabel>("Label9", TabSheet5);
    rechts->addWidget(Label9);
    RadioUserTyp = neu<QGroupBox>("RadioUserTyp", TabSheet5);
    RadioUserTypGruppe = knopfGruppe(*RadioUserTyp, new QVBoxLayout(RadioUserTyp), 0, 2, false);
    rechts->addWidget(RadioUserTyp);
    ErrorLog = neu<QPlainTextEdit>("ErrorLog", TabSheet5);
    ErrorLog->setMaximumHeight(80);
    rechts->addWidget(ErrorLog);
    // Captioned "F4"; verbinden connects it to the GetData action, so it does what the key does.
    Button12 = neu<QPushButton>("Button12", QStringLiteral("F4"), TabSheet5);
    OpenFolder = neu<QPushButton>("OpenFolder", TabSheet5);
    rechts->addWidget(Button12);
    rechts->addWidget(OpenFolder);
    ed->addLayout(rechts, 2);
    return TabSheet5;
}

// F4 (the cases into the user table) and the user table's context menu.
void TMedien::aktionenAufbauen()
{
    GetData = neu<QAction>("GetData", this);
    // Window-wide context, so F4 works from any widget of this dialog.
    GetData->setShortcut(Qt::Key_F4);
    GetData->setShortcutContext(Qt::WindowShortcut);
    addAction(GetData);
    CutPaste = neu<QMenu>("CutPaste", this);
    // Pointer-to-member pairs, so that each menu action lands in its own member; their texts come
    // from beschriften.
    const std::pair<QAction* TMedien::*, const char*> eintraege[] = {
        {&TMedien::MenuCut, "MenuCut"}, {&TMedien::MenuCopy, "MenuCopy"}, {&TMedien::MenuPaste, "MenuPaste"}};
    for (const auto& [aktion, name] : eintraege) {
        this->*aktion = CutPaste->addAction(QString());
        (this->*aktion)->setObjectName(QString::fromLatin1(name));
    }
}

// OK and Cancel.
QLayout* TMedien::knoepfeAufbauen()
{
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    OkB = neu<QPushButton>("OkB", this);
    Cancelb = neu<QPushButton>("Cancelb", this);
    // Without auto-default, Enter never presses OK or Cancel; keyPressEvent swallows Enter as
    // well.
    OkB->setAutoDefault(false);
    Cancelb->setAutoDefault(false);
    unten->addWidget(OkB);
    unten->addWidget(Cancelb);
    return unten;
}

void TMedien::verbinden()
{
    // MedName for its double-click and the user table's viewport for its mouse handling, both in
    // eventFilter.
    MedName->installEventFilter(this);
    UserGrid->viewport()->installEventFilter(this);
    // Any change in an edit, typed or set by a slider, counts as a point of no case; fallInEdits
    // mutes this through unterdrueckt_ when it loads a case.
    for (QLineEdit* e : {Edit1, Edit2, Edit3})
        connect(e, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    connect(TrackBar1, &QSlider::valueChanged, this, &TMedien::TrackBar1Change);
    connect(TrackBar2, &QSlider::valueChanged, this, &TMedien::TrackBar2Change);
    connect(BetriebsfallGruppe, &QButtonGroup::idClicked, this, [this](int fall) { BetriebsfallClick(fall); });
    // activated fires only for a user's choice, not for the setCurrentIndex in Zeigen; the medium
    // number is the item data.
    connect(MediumBox, &QComboBox::activated, this,
            [this](int i) { mediumGewaehlt(MediumBox->itemData(i).toInt(), MediumBox->itemText(i)); });
    usermedien->VorDemAufklappen = [this] { usermedienFuellen(); };
    // A user medium always takes the common user-medium number, whatever its item data.
    connect(usermedien, &QComboBox::activated, this,
            [this](int i) { mediumGewaehlt(medien::kBenutzerMediumNummer, usermedien->itemText(i)); });

    connect(PlusGrid, &QPushButton::clicked, this, [this] {
        ++spalte_;
        DoTundP();
    });
    // DoTundP then sets the column count to 3, which drops every computed column after the first.
    connect(ClearGrid, &QPushButton::clicked, this, [this] {
        spalte_ = 2;
        DoTundP();
    });
    // Unchecking redraws, so the kept curves are dropped; checking takes effect at the next
    // drawing.
    connect(DonTClear, &QCheckBox::toggled, this, [this](bool an) {
        if (!an)
            DoTundP();
    });
    connect(ShowPoints, &QCheckBox::toggled, this, [this] { DoTundP(); });
    // The captions of chart 6 and the shading of chart 5 sit in pixels, so they follow every
    // change of the plot area.
    connect(Chart[5]->chart(), &QChart::plotAreaChanged, this, [this] { chart6Beschriftung(); });
    connect(Chart[4]->chart(), &QChart::plotAreaChanged, this, [this] { chart5Flaeche(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) { PageControl1Change(i); });

    connect(RadioUserTypGruppe, &QButtonGroup::idClicked, this, [this] { UserAnders(); });
    for (QTableWidget* t : {UserGrid, ConstUserGrid})
        connect(t, &QTableWidget::itemChanged, this, [this] {
            if (!unterdrueckt_)
                UserAnders();
        });
    // Keeps one empty row below the data: choosing any cell of the last row appends another.
    connect(UserGrid, &QTableWidget::currentCellChanged, this, [this](int zeile) {
        // A cell of the last row chosen: one empty row more.
        if (!unterdrueckt_ && zeile >= 0 && zeile == UserGrid->rowCount() - 1)
            UserGrid->insertRow(UserGrid->rowCount());
    });
    connect(GetData, &QAction::triggered, this, [this] { GetDataExecute(); });
    connect(Button12, &QPushButton::clicked, GetData, &QAction::trigger);
    connect(OpenFolder, &QPushButton::clicked, this, [this] { OpenFolderClick(); });
    connect(MenuCut, &QAction::triggered, this, [this] { MenuCutClick(); });
    connect(MenuCopy, &QAction::triggered, this, [this] { MenuCopyClick(); });
    connect(MenuPaste, &QAction::triggered, this, [this] { MenuPasteClick(); });

    connect(OkB, &QPushButton::clicked, this, [this] { OkBClick(); });
    // A plain close; unlike Escape (see reject) it goes through the window's close handling.
    connect(Cancelb, &QPushButton::clicked, this, [this] { close(); });
}

// Run on each Zeigen, so a change of language shows at the next opening.
void TMedien::beschriften()
{
    setWindowTitle(sprache(207));
    ShowPoints->setText(sprache(1093));
    DonTClear->setText(sprache(1094));
    Betriebsfall->setTitle(sprache(203));
    MenuCut->setText(sprache(1106));
    MenuPaste->setText(sprache(978));
    MenuCopy->setText(sprache(977));
    PageControl1->setTabText(0, sprache(207));
    PageControl1->setTabText(1, sprache(1095));
    PageControl1->setTabText(2, sprache(1096));
    ClearGrid->setText(sprache(1097));
    // The user-type buttons 0..2 take the texts 1108..1110.
    for (int i = 0; i < 3; ++i)
        RadioUserTypGruppe->button(i)->setText(sprache(1108 + i));
    Label7->setText(sprache(1113));
    Label8->setText(sprache(1112));
    Label9->setText(sprache(1114));
    OpenFolder->setText(sprache(kOrdnerOeffnen));
    OkB->setText(OKText());
    Cancelb->setText(AbbrechenText());
    // Chart i takes the title kTitel + i, so the eight charts use 1266..1273.
    for (int i = 0; i < kKurven; ++i)
        Chart[std::size_t(i)]->chart()->setTitle(sprache(kTitel + i));
}


namespace {

// Entry `index` of unit list `liste`, trimmed; empty when the index lies outside the list.
QString einheit(int liste, int index)
{
    const QStringList& l = fields::UnitLists[std::size_t(liste)];
    return index >= 0 && index < l.size() ? l[index].trimmed() : QString();
}

QString zahl(double x)
{
    return fields::FloatToDisplayText(x);
}

// A process value of a case as the position shows it: the text of its
// process row, which keeps what the user typed where the value itself is a
// conversion's (60, not 59.9993), else the value.
QString wieGezeigt(const TPositionsfenster& f, int fall, int zeile, double wert)
{
    // Process rows 4, 2 and 3 hold the temperature, the inlet and the outlet pressure, as
    // fallInEdits uses them.
    const QString text = positions::Zelle(f.Satz().Tab(positions::Tabelle::Prozess), fall, zeile).trimmed();
    if (!text.isEmpty())
        return text;
    // A value of zero shows as an empty edit.
    return wert == 0 ? QString() : zahl(wert);
}

// A number a user typed: either decimal sign; false for anything else.
bool zahlLesen(const QString& text, double& wert)
{
    // Tries the locale's decimal sign, then '.', then ','. Example: "1,5" under a point locale
    // fails the first two and reads as 1.5 by the third.
    const QString t = text.trimmed();
    return fields::TextToFloat(t, fields::DecimalSeparator(), wert) || fields::TextToFloat(t, u'.', wert)
           || fields::TextToFloat(t, u',', wert);
}

// The parameter names of the file, in the row order of ConstUserGrid. Rows 0 and 1 are converted
// to the position's units, row 3 is captioned in g/mol and row 4 gets a caption of its own.
const char* const kKonstanten[] = {"Tc",    "Pc",    "Zc",     "Mmol",  "acentric", "H0",       "ENGLISH",
                                   "Formula", "CASNo", "PVerr", "RHOerr", "VISCerr", "GAMMAerr", "Herr"};
// Columns of the user table: T, P, phase, Pv, density, viscosity, isentropic exponent, enthalpy.
constexpr int kUserSpalten = 8;

// The position's p1 of case 1 for the time of a conversion.
class FallP1Leihe {
public:
    // Replaces the position's p1 of case 1 for its own lifetime and restores it in the destructor,
    // also when a conversion throws.
    FallP1Leihe(TPositionsfenster& f, double wert) : f_(f), alt_(f.Satz().p1[1]) { f_.Satz().p1[1] = wert; }
    ~FallP1Leihe() { f_.Satz().p1[1] = alt_; }
    FallP1Leihe(const FallP1Leihe&) = delete;
    FallP1Leihe& operator=(const FallP1Leihe&) = delete;

private:
    TPositionsfenster& f_;
    double alt_;
};

} // namespace

// False without a position or when the conversion throws; true means that `wert` now holds the
// value in unit `nach`.
bool TMedien::umrechnen(const char* groesse, double& wert, const fields::TUnitTable& tabelle, int von, int nach,
                        int fall) const
{
    TPositionsfenster* f = Position();
    if (!f)
        return false;
    try {
        fields::ConvertUnit(f->Satz(), QString::fromLatin1(groesse), wert, tabelle, von, nach, fall);
        return true;
    } catch (const std::exception&) {
        // A density the case lacks, or a unit index outside its table.
        return false;
    }
}

// Picks the display unit from the position and the computing unit from the unit system's offset in
// the quantity's table. `zurAnzeige` decides the direction: true converts from the computing unit
// into the display unit.
bool TMedien::umrechnen(Groesse g, double& wert, bool zurAnzeige) const
{
    TPositionsfenster* f = Position();
    if (!f)
        return false;
    // The position's display unit, and the unit the medium computes in,
    // counted from the unit system's offset in each table.
    const auto& s = f->Satz();
    const int o = s.Einheitenoffset;
    struct Umrechnung {
        const char* name;
        const fields::TUnitTable& tabelle;
        int anzeige;
        int rechnung;
    };
    const Umrechnung u = [&]() -> Umrechnung {
        switch (g) {
        // Temperature computes in row offset + 2 of its table and viscosity in offset + 1; every
        // pressure computes at the offset itself.
        case Groesse::T: return {"t", fields::UnitTableTemperature, s.t1_ui, o + 2};
        case Groesse::P1: return {"p", fields::UnitTablePressure, s.p1_ui, o};
        // The outlet pressure converts under its own name, "p2", so a difference to the inlet
        // pressure is resolved by the conversion (see FallP1Leihe).
        case Groesse::P2: return {"p2", fields::UnitTablePressure, s.p2_ui, o};
        case Groesse::Pc: return {"p", fields::UnitTablePressure, s.pc_ui, o};
        case Groesse::Pv: return {"p", fields::UnitTablePressure, s.pv_ui, o};
        case Groesse::Ny: break;
        }
        // Viscosity, and also any value the switch does not name.
        return {"", fields::UnitTableViscosity, s.ny_ui, o + 1};
    }();
    return zurAnzeige ? umrechnen(u.name, wert, u.tabelle, u.rechnung, u.anzeige)
                      : umrechnen(u.name, wert, u.tabelle, u.anzeige, u.rechnung);
}

bool TMedien::inAnzeige(Groesse g, double& wert) const
{
    return umrechnen(g, wert, true);
}

// Converts from row 2 (K) into the display row directly: only display rows 0..2 are handled, 10
// added for US, and any other unit returns the input unchanged. Example: 273.15 K with a degC
// display gives 0, and a residue below 1e-9 becomes exactly 0.
double TMedien::kelvinInAnzeige(double kelvin) const
{
    // The unit conversion rounds its input to the display form first, as
    // for a typed value; a computed temperature in K would come back from
    // 0 degF as -0.0004 degF. Row 2 of either list is K.
    const TPositionsfenster* f = Position();
    if (!f || f->Satz().t1_ui < 0 || f->Satz().t1_ui > 2)
        return kelvin;
    const int zeile = f->Satz().t1_ui + (f->Satz().Einheitensystem == u"US" ? 10 : 0);
    const double celsius = fields::UnitTableTemperature[2].ToBase(kelvin);
    const double x = fields::UnitTableTemperature[zeile].FromBase(celsius);
    // What is left of the offsets' rounding is no temperature.
    return std::abs(x) < 1e-9 ? 0.0 : x;
}

bool TMedien::ausAnzeige(Groesse g, double& wert) const
{
    return umrechnen(g, wert, false);
}


// Rows 10 and 12 are the US-system rows of 0 and 2, as userTabellenzeileViskositaet adds 10 for
// US.
bool TMedien::IstKinematisch(int tabellenzeile)
{
    return tabellenzeile == 0 || tabellenzeile == 2 || tabellenzeile == 10 || tabellenzeile == 12;
}

int TMedien::userTabellenzeileViskositaet() const
{
    const TPositionsfenster* f = Position();
    // Row 1 without a position, which IstKinematisch treats as dynamic.
    return f ? f->Satz().ny_ui + (f->Satz().Einheitensystem == u"US" ? 10 : 0) : 1;
}

void TMedien::einheitenUndLabel()
{
    const TPositionsfenster* f = Position();
    // Without a position the previous units and captions stay.
    if (!f)
        return;
    const auto& s = f->Satz();
    // Every unit list comes in an SI/US pair, the US list numbered one higher.
    const bool si = s.Einheitensystem != u"US";
    tEinheit_ = einheit(si ? 27 : 28, s.t1_ui);
    p1Einheit_ = einheit(si ? 21 : 22, s.p1_ui);
    p2Einheit_ = einheit(si ? 25 : 26, s.p2_ui);
    pcEinheit_ = einheit(si ? 21 : 22, s.pc_ui);
    pvEinheit_ = einheit(si ? 21 : 22, s.pv_ui);
    // The density always uses the first unit of its list.
    rhoEinheit_ = einheit(si ? 15 : 16, 0);
    nyEinheit_ = einheit(si ? 29 : 30, s.ny_ui);
    Label4->setText(sprache(1087) + QStringLiteral(" [") + tEinheit_ + u']');
    Label5->setText(QStringLiteral("P1 [") + p1Einheit_ + u']');
    Label6->setText(QStringLiteral("P2 [") + p2Einheit_ + u']');
}

// Each row gets an English caption that is replaced by its language text where that text is not
// empty, plus its unit in column 1. Example: row 3 "T" becomes text 1087 with the temperature
// unit.
void TMedien::tabelleBeschriften()
{
    StringGrid1->setColumnCount(14);
    StringGrid1->setRowCount(kMedienTabellenZeilen);
    static const char* const kopf[kMedienTabellenZeilen] = {
        "",   "Medium", "Formula", "T",   "",    "State", "Rho", "Pv", "Ts", "DynVisc", "Isentropic Exponent", "Z",
        "Mmol", "Tc", "Pc", "Rhoc", "Zc", "ac", "", "P2", "Rho2", "T2Sat@P2", "Rho2SatVap", "Enthalpy", "h2SatLiq",
        "h2SatVap", "Xd"};
    static const std::pair<int, int> texte[] = {{1, 200},  {2, 1098}, {3, 1087}, {4, 1088}, {5, 201},  {6, 648},
                                                {7, 651},  {8, 1099}, {9, 653},  {10, 654}, {11, 655}, {12, 649},
                                                {13, 1107}, {14, 652}, {17, 1111}, {23, 1092}, {26, 697}};
    QStringList zeilen;
    for (const char* k : kopf)
        zeilen << QString::fromLatin1(k);
    for (const auto& [zeile, text] : texte)
        if (const QString t = sprache(text); !t.isEmpty())
            zeilen[zeile] = t;
    const TPositionsfenster* f = Position();
    const bool us = f && f->Satz().Einheitensystem == u"US";
    // The dynamic viscosity: mPas, or the same number in cP.
    const QString bar = einheit(us ? 22 : 21, 0), mpas = einheit(us ? 30 : 29, 1);
    const QString einheiten[kMedienTabellenZeilen] = {
        {}, {}, {}, tEinheit_, bar, {}, rhoEinheit_, bar, tEinheit_, mpas, {}, {}, QStringLiteral("g/mol"),
        tEinheit_, bar, rhoEinheit_, {}, {}, {}, bar, rhoEinheit_, tEinheit_, rhoEinheit_,
        QStringLiteral("kJ/kg"), QStringLiteral("kJ/kg"), QStringLiteral("kJ/kg"), QStringLiteral("%")};
    for (int z = 0; z < kMedienTabellenZeilen; ++z) {
        StringGrid1->setItem(z, 0, new QTableWidgetItem(zeilen[z]));
        StringGrid1->setItem(z, 1, new QTableWidgetItem(einheiten[z]));
    }
}

// Sorted library and user media come first, then the named media numbered 400 + their index (index
// 5 gives 405, empty names are skipped); the basic media are added with sorting switched off.
void TMedien::FillMediumBox()
{
    medien::MediumListe liste;
    liste.sortiert = true;
    medien::ListLibraryMedia(liste);
    medien::ListUserMedia(liste, false);
    for (qsizetype i = 0; i < medien::Mediennamen.size(); ++i)
        if (!medien::Mediennamen[i].isEmpty())
            liste.Add(medien::Mediennamen[i], 400 + int(i));
    liste.sortiert = false;
    medien::AddBasicMedia(liste);
    MediumComboFuellen(*MediumBox, liste);
}

// The item data is the medium number, which the activated handler and Zeigen read back.
void MediumComboFuellen(QComboBox& box, const medien::MediumListe& liste)
{
    box.clear();
    for (int i = 0; i < liste.Count(); ++i)
        box.addItem(liste[i].name, liste[i].nummer);
}


void TMedien::Zeigen(TPositionsfenster& form)
{
    // The window takes the activation only after it is shown: a box shown
    // meanwhile stands over the main window and must not close it.
    const EigenerHandlerLaeuft laeuft(*this);
    // Columns 0 and 1 are captions and units, so computations never go before column 2.
    spalte_ = std::max(spalte_, 2);
    // Binds first: everything after it reads Position().
    Binden(form);
    unterdrueckt_ = false;
    // Sets the unit texts that tabelleBeschriften and the labels use, so it comes before them.
    einheitenUndLabel();
    tabelleBeschriften();
    beschriften();
    FillMediumBox();
    MedName->setText(form.Satz().Mediumname);
    MedName->show();
    nummer_ = form.Satz().MediumNr;
    Panel14->setText(QString::number(nummer_));
    int eintrag = -1;
    // Matches by number and name together, because several entries can share a number (all user
    // media do); without a match the combo is cleared (index -1).
    for (int i = 0; i < MediumBox->count() && eintrag < 0; ++i)
        if (MediumBox->itemData(i).toInt() == nummer_ && MediumBox->itemText(i) == form.Satz().Mediumname)
            eintrag = i;
    MediumBox->setCurrentIndex(eintrag);
    // Case 1 is chosen when no case is checked.
    if (BetriebsfallGruppe->checkedId() < 0)
        BetriebsfallGruppe->button(1)->setChecked(true);
    // The point and the user medium are this position's whichever page
    // opens: the graphs and the table compute from the edits, and numbers
    // left from another position would be shown under this one's units.
    fallInEdits(BetriebsfallGruppe->checkedId());
    usermedienZeigen();
    show();
    raise();
    activateWindow();
    const bool editor = PageControl1->currentWidget() == TabSheet5;
    // Chooses the page by the medium number. Example: number 120 with the editor open switches to
    // the curves, and the page change saves the table and computes. Number -1 opens the editor; an
    // editor already open is reloaded for this position; otherwise the checked case is computed.
    if (nummer_ >= 0 && nummer_ <= 90000 && editor)
        PageControl1->setCurrentWidget(Kurven);
    else if (nummer_ == -1 && !editor)
        PageControl1->setCurrentWidget(TabSheet5);
    else if (editor)
        PageControl1Change(PageControl1->currentIndex());
    else if (BetriebsfallGruppe->checkedId() > 0)
        BetriebsfallClick(BetriebsfallGruppe->checkedId());
    // Recorded after the switches, as the page left by the next page change.
    editorSeite_ = PageControl1->currentIndex();
}

void TMedien::BetriebsfallClick(int fall)
{
    // Computes only when the case could be loaded into the edits.
    if (fallInEdits(fall))
        DoTundP();
}

bool TMedien::fallInEdits(int fall)
{
    const TPositionsfenster* f = Position();
    // Only cases 1 to 3, and only with a position bound.
    if (!f || fall < 1 || fall > 3)
        return false;
    // Muted, so that the three setText calls neither clear the case choice nor compute three
    // times.
    unterdrueckt_ = true;
    Edit1->setText(wieGezeigt(*f, fall, 4, f->Satz().t1[fall]));
    Edit2->setText(wieGezeigt(*f, fall, 2, f->Satz().p1[fall]));
    Edit3->setText(wieGezeigt(*f, fall, 3, f->Satz().p2[fall]));
    unterdrueckt_ = false;
    return true;
}

void TMedien::usermedienZeigen()
{
    const TPositionsfenster* f = Position();
    int eintrag = -1;
    // Only a user medium is selected. Before the combo first opens it is empty, so findText gives
    // -1 and nothing is shown.
    if (f && fluids::QuelleVonNummer(f->Satz().MediumNr) == fluids::MediumQuelle::Benutzer)
        eintrag = usermedien->findText(f->Satz().Mediumname);
    usermedien->setCurrentIndex(eintrag);
}

void TMedien::Edit1Change()
{
    if (unterdrueckt_)
        return;
    // A group in exclusive mode keeps one button checked, so exclusivity is switched off while all
    // buttons are unchecked.
    BetriebsfallGruppe->setExclusive(false);
    for (QAbstractButton* b : BetriebsfallGruppe->buttons())
        b->setChecked(false);
    BetriebsfallGruppe->setExclusive(true);
    DoTundP();
}

// The temperature slider runs in K.
void TMedien::TrackBar1Change(int k)
{
    // Example: 300 K under a degC display shows 26.85; when the conversion fails the edit keeps
    // its text. The new text recomputes through Edit1Change.
    double t = k;
    if (inAnzeige(Groesse::T, t))
        Edit1->setText(zahl(t));
}

// The pressure slider runs in tenths of a bar(a).
void TMedien::TrackBar2Change(int k)
{
    // Example: position 25 gives 2.5 bar, which is then converted into the position's p1 unit.
    double p = k / 10.0;
    if (inAnzeige(Groesse::P1, p))
        Edit2->setText(zahl(p));
}

void TMedien::mediumGewaehlt(int nummer, const QString& name)
{
    nummer_ = nummer;
    MedName->setText(name);
    Panel14->setText(QString::number(nummer_));
    DoTundP();
}

// The user media, listed when the combo first opens.
void TMedien::usermedienFuellen()
{
    // Filled once: while it holds entries, the list is not read again.
    if (usermedien->count() > 0)
        return;
    medien::MediumListe liste;
    liste.sortiert = true;
    medien::ListUserMedia(liste, false);
    for (int i = 0; i < liste.Count(); ++i)
        usermedien->addItem(liste[i].name, liste[i].nummer);
}

void TMedien::DoTundP()
{
    TPositionsfenster* f = Position();
    if (!f)
        return;
    // Each value that cannot be converted becomes 0.
    double t = fields::ParseFloatText(Edit1->text());
    double p1 = fields::ParseFloatText(Edit2->text());
    double p2 = fields::ParseFloatText(Edit3->text());
    if (!ausAnzeige(Groesse::T, t))
        t = 0;
    {
        // An outlet pressure given as a difference refers to the typed inlet
        // pressure.
        FallP1Leihe leihe(*f, p1);
        // The inner block ends the loan of case 1's p1 before the medium is computed.
        if (!ausAnzeige(Groesse::P1, p1))
            p1 = 0;
        if (!ausAnzeige(Groesse::P2, p2))
            p2 = 0;
    }
    fluids::MedConstData& d = medium_;
    // The fitted functions the label names are a database medium's: another
    // medium has none, and a database medium chosen again names them again
    // as it is loaded.
    if (fluids::QuelleVonNummer(nummer_) != fluids::MediumQuelle::Datenbank)
        Label2->clear();
    // The medium is chosen by the name in MedName and nummer_.
    medien::SelectMediumIfChanged(d, MedName->text(), nummer_);
    // Earlier results are cleared first, so a failed computation shows no values of the last one.
    RechenwerteLeeren(d);
    d.T = t;
    d.P1 = p1;
    d.P2 = p2;
    try {
        medien::MedCalcProc(d);
    } catch (const std::exception&) {
        // What the procedure left is shown; the rest stays empty.
    }
    // Drops any column after the current one. Example: "+" pressed twice from column 2 gives
    // column 4 and 5 columns.
    StringGrid1->setColumnCount(spalte_ + 1);
    // State texts are the language texts 534 + state; temperatures go through kelvinInAnzeige.
    const QStringList spalte = Tabellenspalte(
        d,
        [this](double k) { return kelvinInAnzeige(k); },
        [](int zustand) { return sprache(534 + zustand); }, f->Satz().Einheitensystem == u"US");
    for (int z = 0; z < kMedienTabellenZeilen; ++z)
        StringGrid1->setItem(z, spalte_, new QTableWidgetItem(spalte[z]));
    // The charts are drawn only while visible; switching to them computes again through
    // PageControl1Change.
    if (PageControl1->currentWidget() == Kurven)
        Malen();
}

void TMedien::Malen()
{
    if (!Position())
        return;
    // Curves of medium_ as DoTundP last computed it.
    const Medienkurven k = KurvenRechnen(
        medium_,
        [this](double kelvin) { return kelvinInAnzeige(kelvin); },
        Position()->Satz().Einheitensystem == u"US");
    // Kept for chart5Flaeche, which recomputes the shading whenever the plot area changes.
    ts_ = k.ts;
    const bool behalten = DonTClear->isChecked();
    const bool punkte = ShowPoints->isChecked();
    const QString xTitel = QStringLiteral("T /[") + tEinheit_ + u']';
    for (int i = 0; i < kKurven; ++i) {
        QChart* c = Chart[std::size_t(i)]->chart();
        QList<QXYSeries*>& serien = kurvenSerien_[std::size_t(i)];
        const auto passt = [&](QXYSeries* s) { return punkte == (s->type() == QAbstractSeries::SeriesTypeScatter); };
        // When not keeping, one series of the right kind (points or line) only gets new points.
        // Otherwise the old series are deleted unless kept, and a new one is added, so with
        // keeping on, three drawings leave three series in each chart.
        if (!behalten && serien.size() == 1 && passt(serien.first())) {
            serien.first()->replace(k.linien[std::size_t(i)]);
        } else {
            if (!behalten) {
                for (QXYSeries* s : std::as_const(serien)) {
                    c->removeSeries(s);
                    delete s;
                }
                serien.clear();
            }
            QXYSeries* s = nullptr;
            if (punkte) {
                auto* sc = new QScatterSeries;
                sc->setMarkerSize(4);
                sc->setPen(Qt::NoPen);
                s = sc;
            } else {
                s = new QLineSeries;
            }
            s->replace(k.linien[std::size_t(i)]);
            anAchsen(c, s);
            serien << s;
        }
        achse(c, Qt::Horizontal)->setTitleText(xTitel);
        QList<QPointF> marken;
        // The axes of chart 6 also enclose the critical and the operating point.
        if (i == 5) {
            if (k.kritisch)
                marken << k.kritischerPunkt;
            if (k.betrieb)
                marken << k.betriebspunkt;
        }
        achsenAnpassen(c, serien, marken, k.xVon, k.xBis);
    }
    flaeche_->upperSeries()->replace(k.flaeche);
    // An absent point empties its marker series rather than leaving the old marker.
    kritisch_->replace(k.kritisch ? QList<QPointF>{k.kritischerPunkt} : QList<QPointF>{});
    betrieb_->replace(k.betrieb ? QList<QPointF>{k.betriebspunkt} : QList<QPointF>{});
    // Stored so that the captions can be placed again on a later change of the plot area.
    chart6TextPunkte_ = k.textPunkte;
    chart6Texte_[0]->setText(sprache(535));
    chart6Texte_[1]->setText(sprache(536));
    chart6Beschriftung();
    chart5Flaeche();
}

void TMedien::chart5Flaeche()
{
    QChart* c = Chart[4]->chart();
    const QList<QXYSeries*>& serien = kurvenSerien_[4];
    // Hidden while several curves are kept or no saturation temperature is known.
    if (serien.size() != 1 || ts_ <= 0) {
        Chart5Flaeche->hide();
        return;
    }
    const QRectF pa = c->plotArea();
    // The saturation temperature's pixel x, clamped to the plot. Example: plot 50..450 px and ts_
    // at 600 px shade the whole width.
    const double x = std::clamp(c->mapToPosition(QPointF(ts_, 0), serien.first()).x(), pa.left(), pa.right());
    Chart5Flaeche->setRect(QRectF(pa.left(), pa.top(), x - pa.left(), pa.height()));
    Chart5Flaeche->show();
}

void TMedien::chart6Beschriftung()
{
    QChart* c = Chart[5]->chart();
    for (int i = 0; i < chart6Texte_.size(); ++i) {
        QGraphicsSimpleTextItem* t = chart6Texte_[i];
        // A caption without a computed point is hidden.
        if (i >= chart6TextPunkte_.size()) {
            t->hide();
            continue;
        }
        // Mapped through the area series, so the point uses chart 6's axes; the caption's left
        // edge sits at the point, centred vertically on it.
        const QPointF p = c->mapToPosition(chart6TextPunkte_[i], flaeche_);
        t->setPos(p.x(), p.y() - t->boundingRect().height() / 2);
        t->show();
    }
}


void TMedien::PageControl1Change(int index)
{
    // Leaving the editor saves its table first.
    if (editorSeite_ >= 0 && PageControl1->widget(editorSeite_) == TabSheet5 && PageControl1->widget(index) != TabSheet5)
        SaveUserDaten();
    editorSeite_ = index;
    QWidget* seite = PageControl1->widget(index);
    if (seite == Kurven) {
        DoTundP();
    } else if (seite == TabSheet5) {
        // Changes were saved when the page was left, so the table now read counts as unchanged.
        geaendert_ = false;
        // A database-range number (0..90000) edits "<name>_USER", e.g. "Water_USER"; other numbers
        // edit the file of the name itself.
        if (nummer_ < 0 || nummer_ > 90000)
            AnzeigenUserGrid(MedName->text());
        else
            AnzeigenUserGrid(MedName->text() + QStringLiteral("_USER"));
    }
}

void TMedien::OkBClick()
{
    // Closes first; the medium is written to the position afterwards, and nothing is written when
    // no position is bound.
    close();
    TPositionsfenster* f = Position();
    if (!f)
        return;
    f->Satz().Mediumname = MedName->text();
    f->Satz().MediumNr = nummer_;
    medien::RememberMediumUsed(nummer_, f->Satz().Mediumname);
    if (MediumComboErneuern)
        MediumComboErneuern(*f);
    // Marks the position unsaved, as its medium has changed.
    f->Satz().setgespeichert(false);
}

void TMedien::Zurueckschreiben()
{
    // Saves the table only while the editor page is open; on other pages it was saved when its
    // page was left.
    if (PageControl1->currentWidget() == TabSheet5)
        SaveUserDaten();
    TPositionsfenster* f = Position();
    // Renews the position's medium combo only when the position has no medium name.
    if (f && f->Satz().Mediumname.isEmpty() && MediumComboErneuern)
        MediumComboErneuern(*f);
}

bool TMedien::Verlassen() const
{
    // The user table's context menu is the window's own: while it is open
    // the window has not been left.
    return !CutPaste->isVisible() && TEditorBasis::Verlassen();
}

// Enter presses no button, as in every editor. The main window's command
// keys stay in the main window: this window is not a sheet of the position
// but a browser of media that only OK hands on.
void TMedien::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}

// Escape hides the window as it stands, without the commit of a close: a
// changed user table stays changed (it is saved when its page is left). The
// hiding deactivates the window, and that deactivation commits nothing.
void TMedien::reject()
{
    const EigenerHandlerLaeuft laeuft(*this);
    QDialog::reject();
}

bool TMedien::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MedName) {
        // Only a double-click on the name is taken; every other event passes on.
        if (event->type() != QEvent::MouseButtonDblClick)
            return QDialog::eventFilter(watched, event);
        MedName->hide();
        return true;
    }
    if (watched == UserGrid->viewport())
        return userGridMaus(event);
    return TEditorBasis::eventFilter(watched, event);
}

// The user table's viewport: column widths that share its width, a click
// that edits a data cell, a double-click that selects every data row, the
// right button's context menu.
bool TMedien::userGridMaus(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize: {
        // Equal widths for the eight columns, at least 20 px. Example: 800 px gives 100 each, 120
        // px gives 20 each. The event passes on.
        const int breite = std::max(20, UserGrid->viewport()->width() / kUserSpalten);
        for (int i = 0; i < kUserSpalten; ++i)
            UserGrid->setColumnWidth(i, breite);
        return false;
    }
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(event);
        const QModelIndex i = UserGrid->indexAt(m->position().toPoint());
        mausZeile_ = i.row();
        mausSpalte_ = i.column();
        if (m->button() == Qt::RightButton) {
            // A right click on an unselected cell selects that cell; a click inside a selection
            // keeps the block for the menu.
            if (i.isValid() && !UserGrid->selectionModel()->isSelected(i))
                UserGrid->setCurrentCell(i.row(), i.column());
            CutPaste->popup(m->globalPosition().toPoint());
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(event);
        const QModelIndex i = UserGrid->indexAt(m->position().toPoint());
        // Only a left click released on the cell it was pressed on, in a data row, starts editing,
        // creating the item first if needed.
        if (m->button() == Qt::LeftButton && i.isValid() && i.row() == mausZeile_ && i.column() == mausSpalte_
            && i.row() >= kErsteDatenzeile) {
            if (!UserGrid->item(i.row(), i.column()))
                UserGrid->setItem(i.row(), i.column(), new QTableWidgetItem);
            UserGrid->editItem(UserGrid->item(i.row(), i.column()));
        }
        return false;
    }
    // Selects every data row in all columns and consumes the double-click, so it does not start
    // editing.
    case QEvent::MouseButtonDblClick:
        UserGrid->clearSelection();
        if (UserGrid->rowCount() > kErsteDatenzeile)
            UserGrid->setRangeSelected(QTableWidgetSelectionRange(kErsteDatenzeile, 0, UserGrid->rowCount() - 1,
                                                                  kUserSpalten - 1),
                                       true);
        return true;
    default:
        return false;
    }
}

// ---- The user-medium editor --------------------------------------------

void TMedien::userGridKoepfe()
{
    // Headings in column order: T, P, phase, Pv, density, viscosity, isentropic exponent,
    // enthalpy. They match the columns of kUserWerte and kPhase, kViskositaet and kEnthalpie.
    const QStringList kopf = {sprache(873), QStringLiteral("P"), QStringLiteral("Phase"), sprache(651),
                              sprache(648), sprache(653),        sprache(654),           QStringLiteral("h")};
    // The table stores the density as typed, in kg/m³ whatever the
    // position's unit system.
    const QStringList einheiten = {tEinheit_, p1Einheit_, {}, pvEinheit_, einheit(15, 0), nyEinheit_, {},
                                   QStringLiteral("kJ/kg")};
    for (int s = 0; s < kUserSpalten; ++s) {
        for (int z = 0; z < 2; ++z) {
            auto* item = new QTableWidgetItem(z == 0 ? kopf[s] : einheiten[s]);
            // Heading cells are enabled but neither selectable nor editable.
            item->setFlags(Qt::ItemIsEnabled);
            item->setBackground(palette().button());
            UserGrid->setItem(z, s, item);
        }
    }
}

Tabellenzellen TMedien::userZellen() const
{
    // Every row, headings included, with eight texts each; a cell without an item gives an empty
    // string.
    Tabellenzellen z;
    for (int r = 0; r < UserGrid->rowCount(); ++r) {
        QStringList zeile;
        for (int s = 0; s < kUserSpalten; ++s) {
            const QTableWidgetItem* i = UserGrid->item(r, s);
            zeile << (i ? i->text() : QString());
        }
        z.push_back(zeile);
    }
    return z;
}

void TMedien::userZellenSetzen(const Tabellenzellen& z)
{
    // The previous state of the flag is restored, so a call nested in another muted fill keeps it
    // muted.
    const bool vorher = std::exchange(unterdrueckt_, true);
    UserGrid->setRowCount(int(z.size()));
    // Heading rows are left as they are; a row shorter than eight cells is filled with empty text.
    for (int r = kErsteDatenzeile; r < int(z.size()); ++r)
        for (int s = 0; s < kUserSpalten; ++s) {
            const QString text = s < z[std::size_t(r)].size() ? z[std::size_t(r)][s] : QString();
            if (QTableWidgetItem* i = UserGrid->item(r, s))
                i->setText(text);
            else
                UserGrid->setItem(r, s, new QTableWidgetItem(text));
        }
    unterdrueckt_ = vorher;
}


namespace {

// The numbers of a user-table row that the file holds as they are shown
// after a conversion (or none): the column, the quantity, the field of the
// row, and whether a value must be above zero (a temperature need not).
struct UserWert {
    // Column of the user table.
    int spalte;
    // Quantity to convert through; no value means the number is stored as shown.
    std::optional<TMedien::Groesse> groesse;
    // Field of the file's row that holds the value.
    double fluids::BenutzerZeile::*feld;
    bool positiv;
};
// Density and isentropic exponent are stored as typed; only the temperature may be zero or below.
const UserWert kUserWerte[] = {
    {0, TMedien::Groesse::T, &fluids::BenutzerZeile::T, false},
    {1, TMedien::Groesse::P1, &fluids::BenutzerZeile::P, true},
    {3, TMedien::Groesse::Pv, &fluids::BenutzerZeile::Pv, true},
    {4, std::nullopt, &fluids::BenutzerZeile::Rho, true},
    {6, std::nullopt, &fluids::BenutzerZeile::Gamma, true},
};
// The columns of the phase, the viscosity and the enthalpy.
constexpr int kPhase = 2, kViskositaet = 5, kEnthalpie = 7;

// A number typed where zero is a value: "0" itself, else anything but zero.
bool nullOderWert(const QString& text, double x)
{
    // Example: "0" is a value, while "0.0" reads as zero with other text and counts as empty.
    return x != 0 || text.trimmed() == u"0";
}

} // namespace

void TMedien::AnzeigenUserGrid(const QString& name)
{
    const bool vorher = std::exchange(unterdrueckt_, true);
    // An empty safe name becomes "_", so the file always has a name.
    QString sicher = SichererMediumDateiname(name);
    if (sicher.isEmpty())
        sicher = QStringLiteral("_");
    const QString datei = sicher + QStringLiteral(".XML");
    FilenameLabel->setText(datei);
    const medien::MedienOrdner o = medien::AktuelleMedienOrdner();
    const QString pfad = medien::BenutzerMediumPfad(sicher);
    medien::BenutzerMediumDatei inhalt;
    // No file yet: the label stays hidden until the first change, and the path points into the
    // template folder's MediaData, or into the program's db/MediaData when there is no template
    // folder.
    if (pfad.isEmpty()) {
        // A new table goes where the user may write: the template folder.
        FilenameLabel->hide();
        const QString ordner = !o.vorlagen.isEmpty() ? QDir(o.vorlagen).filePath(QStringLiteral("MediaData"))
                                                     : QDir(o.programm).filePath(QStringLiteral("db/MediaData"));
        pfad_ = QDir(ordner).filePath(datei);
    } else {
        FilenameLabel->show();
        pfad_ = pfad;
        QString fehler;
        // A read error goes to the log; the table is still set up from the empty content.
        if (!medien::BenutzerMediumLesen(pfad, inhalt, &fehler))
            ErrorLog->appendPlainText(fehler);
    }
    // Kept so that saving writes back every parameter of the file, also those the table does not
    // show.
    gelesenParameter_ = inhalt.parameter;

    UserGrid->clearContents();
    UserGrid->setRowCount(3);
    userGridKoepfe();
    konstantenAnzeigen(inhalt);
    const double approx = medien::ReadUserParam(inhalt, QStringLiteral("Approx"));
    // An Approx outside 0..2 chooses button 0.
    if (QAbstractButton* knopf = RadioUserTypGruppe->button(approx >= 0 && approx <= 2 ? int(approx) : 0))
        knopf->setChecked(true);

    Tabellenzellen zellen = userZellen();
    zellen.resize(kErsteDatenzeile);
    const int kinematisch = IstKinematisch(userTabellenzeileViskositaet());
    for (const fluids::BenutzerZeile& z : inhalt.zeilen) {
        // Rows without a positive temperature are dropped, and so are all rows when no position is
        // bound.
        if (z.T <= 0 || !Position())
            continue;
        QStringList zeile(kUserSpalten, QString());
        for (const UserWert& w : kUserWerte) {
            double x = z.*w.feld;
            // Only positive values are shown, and only when their conversion succeeds.
            if (x > 0 && (!w.groesse || inAnzeige(*w.groesse, x)))
                zeile[w.spalte] = zahl(x);
        }
        // Phase 1 shows as the liquid text (535); saveButtonClick reads it back by its first two
        // letters.
        if (z.Phase == 1)
            zeile[kPhase] = sprache(535);
        double ny = z.DynVisc;
        // Viscosity is stored dynamic; under a kinematic display unit it is divided by the row's
        // density and left empty without one.
        if (ny > 0 && inAnzeige(Groesse::Ny, ny)) {
            if (!kinematisch)
                zeile[kViskositaet] = zahl(ny);
            else if (z.Rho > 0)
                zeile[kViskositaet] = zahl(ny / z.Rho);
        }
        if (z.H != 0)
            zeile[kEnthalpie] = zahl(z.H);
        zellen.push_back(zeile);
    }
    // One empty row below the data, for typing.
    zellen.push_back(QStringList(kUserSpalten, QString()));
    userZellenSetzen(zellen);
    unterdrueckt_ = vorher;
    geaendert_ = false;
}

// The constants with their captions; the critical temperature and pressure
// in the position's units.
void TMedien::konstantenAnzeigen(const medien::BenutzerMediumDatei& inhalt)
{
    ConstUserGrid->clearContents();
    // Tc and Pc are converted when positive; every other value is shown as the file holds it.
    for (int r = 0; r < 14; ++r) {
        QString titel = QString::fromLatin1(kKonstanten[r]);
        if (r == 0)
            titel += QStringLiteral(" [") + tEinheit_ + u']';
        else if (r == 1)
            titel += QStringLiteral(" [") + pcEinheit_ + u']';
        else if (r == 3)
            titel += QStringLiteral(" [g/mol]");
        else if (r == 4)
            titel = QStringLiteral("Acentric Factor");
        auto* kopf = new QTableWidgetItem(titel);
        kopf->setFlags(Qt::ItemIsEnabled);
        ConstUserGrid->setItem(r, 0, kopf);
        QString wert = inhalt.Parameter(QString::fromLatin1(kKonstanten[r]));
        if (r == 0 || r == 1) {
            double x = medien::ReadUserParam(inhalt, QString::fromLatin1(kKonstanten[r]));
            if (x > 0 && inAnzeige(r == 0 ? Groesse::T : Groesse::Pc, x))
                wert = zahl(x);
        }
        ConstUserGrid->setItem(r, 1, new QTableWidgetItem(wert));
    }
}


void TMedien::UserAnders()
{
    geaendert_ = true;
    // Shows the file name, which a new table hides until its first change.
    FilenameLabel->show();
}

void TMedien::WerteAusFormZuGrid(int fall, int zeile)
{
    TPositionsfenster* form = Position();
    if (!form)
        return;
    TPositionsfenster& f = *form;
    const positions::Gitter& prozess = f.Satz().Tab(positions::Tabelle::Prozess);
    const positions::Gitter& medium = f.Satz().Tab(positions::Tabelle::Medium);
    // Appends rows until `zeile` exists.
    while (UserGrid->rowCount() <= zeile)
        UserGrid->insertRow(UserGrid->rowCount());
    auto setze = [&](int spalte, const QString& text) {
        if (QTableWidgetItem* i = UserGrid->item(zeile, spalte))
            i->setText(text);
        else
            UserGrid->setItem(zeile, spalte, new QTableWidgetItem(text));
    };
    // A constant of the table checked against the case: filled when empty,
    // otherwise a contradiction is noted.
    auto pruefe = [&](int konstante, const QString& wert, const QString& kennung) {
        if (wert.isEmpty())
            return;
        QTableWidgetItem* k = ConstUserGrid->item(konstante, 1);
        if (!k) {
            k = new QTableWidgetItem;
            ConstUserGrid->setItem(konstante, 1, k);
        }
        double a = 0, b = 0;
        if (k->text().trimmed().isEmpty())
            k->setText(wert);
        else if (!zahlLesen(k->text(), a) || !zahlLesen(wert, b) || std::abs(a - b) > 1e-6 * std::max(std::abs(a), std::abs(b)))
            ErrorLog->appendPlainText(kennung + QStringLiteral("? Case") + QString::number(fall) + QStringLiteral("  ")
                                      + k->text() + QStringLiteral("<>") + wert);
    };
    // Cells are copied as the position shows them, in its display units.
    const bool vorher = std::exchange(unterdrueckt_, true);
    setze(0, positions::Zelle(prozess, fall, 4));
    setze(1, positions::Zelle(prozess, fall, 2));
    const int offset = f.Satz().Einheitenoffset;
    // State 0 takes a liquid case: phase text, vapour pressure from medium row 2, critical
    // pressure checked from row 3, viscosity from row 4. Other states take the viscosity from row
    // 3 (state 1) or 4 and the isentropic exponent from row 2.
    if (f.Satz().Zustand == 0) {
        setze(2, sprache(535));
        setze(3, positions::Zelle(medium, fall, 2));
        pruefe(1, positions::Zelle(medium, fall, 3), QStringLiteral("PC"));
        setze(5, positions::Zelle(medium, fall, 4));
        setze(7, QString());
    } else {
        setze(2, QString());
        setze(3, QString());
        setze(5, positions::Zelle(medium, fall, f.Satz().Zustand == 1 ? 3 : 4));
        setze(6, positions::Zelle(medium, fall, 2));
        if (f.Satz().Zustand == 2) {
            double m = f.Satz().rho[fall];
            // Row 3 of the gas densities: the molar mass in g/mol.
            if (m > 0 && umrechnen("dichte", m, fields::UnitTableDensityGas, f.Satz().rho_ui, offset + 3, fall) && m > 0)
                pruefe(3, zahl(m), QStringLiteral("Mmol"));
        }
    }
    double rho = f.Satz().rho[fall];
    const fields::TUnitTable& tabelle = f.Satz().Zustand == 0   ? fields::UnitTableDensityLiquid
                                        : f.Satz().Zustand == 1 ? fields::UnitTableVolumeSteam
                                                         : fields::UnitTableDensityGas;
    // Density table by state: liquid density, steam volume or gas density, converted to offset
    // (liquid) or offset + 1.
    const bool ok = rho > 0 && umrechnen("dichte", rho, tabelle, f.Satz().rho_ui, f.Satz().Zustand == 0 ? offset : offset + 1, fall);
    setze(4, ok && rho > 0 ? zahl(rho) : QString());
    unterdrueckt_ = vorher;
}

void TMedien::GetDataExecute()
{
    if (!Position())
        return;
    Tabellenzellen z = userZellen();
    // Each case is written at `zeile`; the row advances only when its temperature is set and it
    // differs from every earlier data row. Example: start 5, cases 1 and 2 equal, case 3
    // different: case 1 at 5, case 2 at 6 equals row 5, case 3 overwrites 6 and the row advances
    // to 7.
    const int start = NaechsteFreieZeile(z);
    int zeile = start;
    for (int fall = 1; fall <= 3; ++fall) {
        WerteAusFormZuGrid(fall, zeile);
        z = userZellen();
        const QStringList& neu = z[std::size_t(zeile)];
        bool gleich = neu[0].isEmpty();
        for (int r = kErsteDatenzeile; r < zeile && !gleich; ++r)
            gleich = z[std::size_t(r)] == neu;
        if (!gleich)
            ++zeile;
    }
    z = userZellen();
    // Rows after `zeile` are dropped and row `zeile`, holding no kept case, is emptied as the free
    // row.
    z.resize(std::size_t(zeile + 1), QStringList(kUserSpalten, QString()));
    z.back() = QStringList(kUserSpalten, QString());
    userZellenSetzen(z);
    // Counted as a change only when at least one row was added.
    if (zeile > start)
        UserAnders();
}


namespace {
// Sets a parameter of a user-medium file, appending it when new.
void setzeParameter(medien::BenutzerMediumDatei& datei, const QString& name, const QString& wert)
{
    // Replaces the first parameter of that name, keeping its place in the file; a new one goes at
    // the end.
    for (auto& p : datei.parameter)
        if (p.first == name) {
            p.second = wert;
            return;
        }
    datei.parameter.append({name, wert});
}

QString dateiZahl(double x)
{
    // Fifteen significant digits with '.' as the decimal sign, whatever the locale.
    return fields::FloatToGeneralText(x, 15, u'.');
}
} // namespace

// The constants into the file; the critical temperature and pressure back
// from the position's units.
void TMedien::konstantenLesen(medien::BenutzerMediumDatei& datei)
{
    for (int r = 0; r < 14; ++r) {
        const QTableWidgetItem* i = ConstUserGrid->item(r, 1);
        QString text = i ? i->text().trimmed() : QString();
        double x = 0;
        if (r == 0) {
            // A Tc that is not a number, or reads as zero without being "0", is stored empty; a
            // failed conversion keeps the text as typed.
            if (!zahlLesen(text, x) || !nullOderWert(text, x))
                text.clear();
            else if (ausAnzeige(Groesse::T, x))
                text = dateiZahl(x);
        } else if (r == 1) {
            // Only a positive Pc is converted; any other text is stored as typed.
            if (zahlLesen(text, x) && x > 0 && ausAnzeige(Groesse::Pc, x))
                text = dateiZahl(x);
        }
        setzeParameter(datei, QString::fromLatin1(kKonstanten[r]), text);
    }
}

bool TMedien::saveButtonClick()
{
    if (!Position())
        return false;
    medien::BenutzerMediumDatei datei;
    // Starts from the parameters last read or written, so those the table does not show survive.
    datei.parameter = gelesenParameter_;
    konstantenLesen(datei);
    // Merges the user names of the file with the environment's USER, trimmed, sorted and without
    // duplicates. Example: "b, a" and USER "a" give "a,b".
    QStringList nutzer = medien::BenutzerMediumDatei{gelesenParameter_, {}}.Parameter(QStringLiteral("USER"))
                             .split(u',', Qt::SkipEmptyParts);
    const QString ich = qEnvironmentVariable("USER");
    if (!ich.isEmpty())
        nutzer << ich;
    for (QString& n : nutzer)
        n = n.trimmed();
    nutzer.removeAll(QString());
    nutzer.sort();
    nutzer.removeDuplicates();
    setzeParameter(datei, QStringLiteral("USER"), nutzer.join(u','));
    // No checked button gives -1, stored as 0.
    setzeParameter(datei, QStringLiteral("Approx"), QString::number(std::max(0, RadioUserTypGruppe->checkedId())));

    // Rows.
    const QString fluessig = sprache(535).left(2);
    const bool kinematisch = IstKinematisch(userTabellenzeileViskositaet());
    const Tabellenzellen z = userZellen();
    for (int r = kErsteDatenzeile; r < int(z.size()); ++r) {
        const QStringList& c = z[std::size_t(r)];
        // Rows blank in every cell are skipped.
        if (std::all_of(c.begin(), c.end(), [](const QString& s) { return s.trimmed().isEmpty(); }))
            continue;
        fluids::BenutzerZeile zeile;
        double x = 0;
        for (const UserWert& w : kUserWerte) {
            const QString& text = c[w.spalte];
            // A value is stored only when it reads as a number, passes its sign rule and converts;
            // otherwise the field keeps its default.
            if (zahlLesen(text, x) && (w.positiv ? x > 0 : nullOderWert(text, x))
                && (!w.groesse || ausAnzeige(*w.groesse, x)))
                zeile.*w.feld = x;
        }
        // Liquid when the cell starts with the first two letters of the liquid text.
        zeile.Phase = !fluessig.isEmpty() && c[kPhase].trimmed().startsWith(fluessig) ? 1 : 0;
        if (zahlLesen(c[kViskositaet], x) && ausAnzeige(Groesse::Ny, x)) {
            // A kinematic value is turned dynamic with the row's density, so a row without density
            // gets no viscosity.
            if (kinematisch)
                x = x * zeile.Rho;
            if (x > 0)
                zeile.DynVisc = x;
        }
        // Enthalpies at or below -9999 are not stored.
        if (zahlLesen(c[kEnthalpie], x) && nullOderWert(c[kEnthalpie], x) && x > -9999)
            zeile.H = x;
        datei.zeilen.push_back(zeile);
    }

    QString fehler;
    const QFileInfo ziel(pfad_);
    // Creates the folder, which for a new table in the template folder may not exist yet.
    QDir().mkpath(ziel.absolutePath());
    if (!medien::BenutzerMediumSchreiben(pfad_, datei, &fehler)) {
        platform::messageDlg(sprache(kSchreibfehler) + pfad_ + QStringLiteral("\n") + fehler, platform::MsgKind::Error,
                             platform::mbOK, 0);
        return false;
    }
    // What was written becomes the base of the next save.
    gelesenParameter_ = datei.parameter;
    return true;
}

void TMedien::SaveUserDaten()
{
    if (!geaendert_)
        return;
    // A failed write leaves geaendert_ set, so leaving the page again tries to save again.
    if (!saveButtonClick())
        return;
    // The next selection reads the file again, the sizing's too.
    medien::MedienGeaendert();
    geaendert_ = false;
}

void TMedien::MenuCopyClick()
{
    // Cells of the selection's bounding rectangle, tab-separated, one line per row, with a final
    // newline; heading rows are included when selected.
    const QTableWidgetSelectionRange u = auswahlUmfang(*UserGrid);
    if (u.rowCount() <= 0)
        return;
    QStringList zeilen;
    for (int r = u.topRow(); r <= u.bottomRow(); ++r) {
        QStringList zellen;
        for (int s = u.leftColumn(); s <= u.rightColumn(); ++s) {
            const QTableWidgetItem* i = UserGrid->item(r, s);
            zellen << (i ? i->text() : QString());
        }
        zeilen << zellen.join(u'\t');
    }
    QGuiApplication::clipboard()->setText(zeilen.join(u'\n') + u'\n');
}

void TMedien::MenuCutClick()
{
    MenuCopyClick();
    const QTableWidgetSelectionRange u = auswahlUmfang(*UserGrid);
    if (u.rowCount() <= 0)
        return;
    // Heading rows are never removed; rows go from the bottom up so the indices above stay valid.
    const int oben = std::max(u.topRow(), kErsteDatenzeile);
    const bool vorher = std::exchange(unterdrueckt_, true);
    for (int r = u.bottomRow(); r >= oben; --r)
        UserGrid->removeRow(r);
    // At least one data row stays for typing.
    if (UserGrid->rowCount() <= kErsteDatenzeile)
        UserGrid->setRowCount(kErsteDatenzeile + 1);
    unterdrueckt_ = vorher;
    UserAnders();
}

void TMedien::MenuPasteClick()
{
    Tabellenzellen z = userZellen();
    // The pasted table is set in one muted fill, so the change is marked once rather than per
    // cell.
    TabelleEinfuegen(z, kUserSpalten, QGuiApplication::clipboard()->text());
    userZellenSetzen(z);
    UserAnders();
}

void TMedien::OpenFolderClick()
{
    // Saves first when changed. A new table never changed has no file, and when its folder does
    // not exist either, nothing opens.
    SaveUserDaten();
    const QString ordner = QFileInfo(pfad_).absolutePath();
    if (!pfad_.isEmpty() && QFileInfo(ordner).isDir() && OrdnerOeffnen)
        OrdnerOeffnen(QUrl::fromLocalFile(ordner));
}

} // namespace editors
