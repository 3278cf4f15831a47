/*
 * Shows a position's charts in a modal dialog with three tabs: the valve characteristic, the
 * pressure-temperature rating ("Bodymat") and a sweep analysis. Each tab's page is built the first
 * time it becomes current, marked by its "gebaut" property, and `aktuell_` holds the chart of the
 * current tab, on which the copy and zoom tools act. The analysis tab is shown only when the
 * callback given to SetzeNeuigkeitenSichtbar returns true and the user is listed as an analysis
 * user. Its chart is recomputed from the line at Memo1's caret whenever the caret moves or the
 * "Punkte" box is clicked.
 */
#include "shell/diagramme.h"

#include "editors/positionsfenster.h"
#include "fields/datenmodul.h"
#include "fields/felder.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/textgruppen.h"
#include "platform/datentabelle.h"
#include "positions/rechenzellen.h"
#include "printing/diagrammbau_widgets.h"
#include "valves/kvkennlinie.h"
#include "valves/passes.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QStyle>
#include <QKeyEvent>
#include <QLabel>
#include <QLineSeries>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScatterSeries>
#include <QStandardItemModel>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QTableView>
#include <QTextBlock>
#include <QToolBar>
#include <QVBoxLayout>
#include <QValueAxis>

#include <random>

namespace shell {

using positions::Tabelle;

namespace {

// The help topics of the characteristic and the rating tab.
constexpr int kHilfeKennlinie = 747712;
constexpr int kHilfeDruckTemperatur = 747713;

// Looks up text `n` in the installed language's text group.
QString Sprache(int n)
{
    return fields::Text(fields::Texte().Sprache, n);
}

// Holds the callback set by SetzeNeuigkeitenSichtbar. It stays empty until that is called, and
// FormShow treats empty as false, so the analysis tab stays hidden.
std::function<bool()>& neuigkeiten()
{
    static std::function<bool()> f;
    return f;
}

// The tutorial banner of the analysis chart.
const char* const kBanner = "Nur für Schulungszwecke /Tutorial, keine Dokumentation! kein Support.  In "
                            "Kundenversion nicht enthalten";

QChartView* Ansicht(QChart* chart, QWidget* parent)
{
    auto* v = new QChartView(chart, parent);
    v->setRenderHint(QPainter::Antialiasing);
    return v;
}

// The chart's first axis of that orientation, or null when it has none or that axis is no
// QValueAxis; callers skip their work on null.
QValueAxis* Achse(QChart* chart, Qt::Orientation o)
{
    const auto a = chart->axes(o);
    return a.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(a.first());
}

// Compares USER in upper case with each non-blank entry, trimmed and upper-cased. For example,
// USER "mm" matches the entry " MM ". An unset or empty USER never matches.
bool Analysebenutzer()
{
    const QString user = qEnvironmentVariable("USER").toUpper();
    if (user.isEmpty())
        return false;
    for (const QString& n : fields::Optionen().Analysebenutzer)
        if (!n.trimmed().isEmpty() && n.trimmed().toUpper() == user)
            return true;
    return false;
}

// For these four constructions FormShow hides the characteristic tab.
bool OhneKennlinie(const QString& bauart)
{
    return bauart == u"ROHF" || bauart == u"ROHM" || bauart == u"R7450" || bauart == u"HLKM";
}


// The cases of the position that have a medium and take their inputs: the
// points the sweep starts from.
std::vector<printing::AnalyseFall> AnalyseFaelle(valves::TVentilPosition& satz, positions::Rechenzellen& z)
{
    // Only cases 1 to 3 are tried. A case is skipped when its process cell (c, 1) is blank or when
    // setting its medium inputs throws; any exception is swallowed, so one failing case does not
    // stop the others.
    std::vector<printing::AnalyseFall> faelle;
    for (int c = 1; c <= 3; ++c) {
        if (satz.Tab(Tabelle::Prozess).Zelle(c, 1).trimmed().isEmpty())
            continue;
        try {
            valves::SetzeMediumEingaben(satz, z, c);
        } catch (...) {
            continue;
        }
        printing::AnalyseFall fall;
        fall.Nummer = c;
        valves::FuelleBerechnungsSatz(satz, z, c, fall.Satz);
        fall.Kv = z.KvErf[c];
        faelle.push_back(fall);
    }
    return faelle;
}

// What the drawn points span; `leer` while none was drawn.
struct AnalyseBereich {
    // The first point sets all four bounds, so that the zero defaults never widen the range. For
    // example, points (5, 2) and (7, 1) give x 5..7 and y 1..2, not 0..7.
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    bool leer = true;
    void merke(double x, double y)
    {
        if (leer) {
            xmin = xmax = x;
            ymin = ymax = y;
            leer = false;
        }
        xmin = std::min(xmin, x);
        xmax = std::max(xmax, x);
        ymin = std::min(ymin, y);
        ymax = std::max(ymax, y);
    }
};

// The series must be in the chart before attachAxis. Only axes that exist are attached.
void AnalyseReiheAnhaengen(QChart* chart, QXYSeries* s)
{
    chart->addSeries(s);
    if (auto* x = Achse(chart, Qt::Horizontal))
        s->attachAxis(x);
    if (auto* y = Achse(chart, Qt::Vertical))
        s->attachAxis(y);
}

// One series per y variable over the sweep, as points or as lines, then the
// cases themselves over the first y variable.
AnalyseBereich AnalyseReihenZeichnen(QChart* chart, bool alsPunkte, const QStringList& namen,
                                     const printing::AnalyseAchsen& achsen, const printing::AnalyseErgebnis& analyse,
                                     const std::vector<printing::AnalyseFall>& faelle)
{
    // Each y index gives one series named by namen.value(y), which is empty when the index is out
    // of range. Every sweep point is read at the x and y slots.
    AnalyseBereich bereich;
    for (int y : achsen.y) {
        QXYSeries* s = nullptr;
        if (alsPunkte) {
            auto* p = new QScatterSeries;
            p->setMarkerShape(QScatterSeries::MarkerShapeRotatedRectangle);
            p->setMarkerSize(7);
            s = p;
        } else {
            s = new QLineSeries;
        }
        s->setName(namen.value(y));
        for (const printing::AnalysePunkt& p : analyse.Punkte) {
            s->append(p[std::size_t(achsen.x)], p[std::size_t(y)]);
            bereich.merke(p[std::size_t(achsen.x)], p[std::size_t(y)]);
        }
        AnalyseReiheAnhaengen(chart, s);
    }
    // Case markers are drawn only when a y variable exists. Each case's Satz is copied into a
    // zeroed point, and AnalyseAbleiten then fills the derived slots, so the x and y indices mean
    // the same as for the sweep points. Each marker is labelled "(c)".
    if (!achsen.y.empty())
        for (const printing::AnalyseFall& fall : faelle) {
            printing::AnalysePunkt p{};
            std::copy(fall.Satz.begin(), fall.Satz.end(), p.begin());
            printing::AnalyseAbleiten(p);
            auto* s = new QScatterSeries;
            const QString text = "(" + QString::number(fall.Nummer) + ")";
            s->setName(text);
            s->append(p[std::size_t(achsen.x)], p[std::size_t(achsen.y.front())]);
            s->setPointLabelsFormat(text);
            s->setPointLabelsVisible(true);
            bereich.merke(p[std::size_t(achsen.x)], p[std::size_t(achsen.y.front())]);
            AnalyseReiheAnhaengen(chart, s);
        }
    return bereich;
}

// Axis titles "names / unit" and, when anything was drawn, the ranges.
void AnalyseAchsenBeschriften(QChart* chart, const QStringList& namen, const QStringList& einheiten,
                              const printing::AnalyseAchsen& achsen, const AnalyseBereich& b)
{
    // Only the first y variable's unit goes into the left title. The bottom title keeps " / " even
    // when x has no unit.
    QStringList ynamen;
    for (int y : achsen.y)
        ynamen << namen.value(y);
    QString links = ynamen.join(u',');
    if (!achsen.y.empty() && !einheiten.value(achsen.y.front()).isEmpty())
        links += " / " + einheiten.value(achsen.y.front());
    QString unten = namen.value(achsen.x) + " / ";
    if (!einheiten.value(achsen.x).isEmpty())
        unten += einheiten.value(achsen.x);
    if (auto* ax = Achse(chart, Qt::Horizontal)) {
        ax->setTitleText(unten);
        // Equal x bounds are widened by 1, so that all points at x = 3 give the range 3..4 and
        // never an empty span.
        if (!b.leer)
            ax->setRange(b.xmin, b.xmax == b.xmin ? b.xmin + 1 : b.xmax);
    }
    if (auto* ay = Achse(chart, Qt::Vertical)) {
        ay->setTitleText(links);
        if (!b.leer) {
            const auto [von, bis] = printing::AnalyseWertebereich(b.ymin, b.ymax);
            ay->setRange(von, bis);
        }
    }
}

} // namespace

void SetzeNeuigkeitenSichtbar(std::function<bool()> sichtbar)
{
    neuigkeiten() = std::move(sichtbar);
}


// The analysis tab (index 2) starts hidden until FormShow decides on it. Button3 stays hidden
// until CharacterShow, and the table panel stays hidden until Button3 is clicked.
TDiagramme::TDiagramme(editors::TPositionsfenster* eigner, QWidget* parent) : QDialog(parent), eigner_(eigner)
{
    setObjectName(QStringLiteral("Diagramme"));
    setWindowTitle(QStringLiteral("Diagramme"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    resize(760, 560);
    auto* lay = new QVBoxLayout(this);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    // Adds a named toolbar action whose trigger calls member `f` of this dialog.
    auto aktion = [this](const char* name, const QString& text, void (TDiagramme::*f)()) {
        auto* a = ToolBar1->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, f);
        return a;
    };
    CopyTo = aktion("CopyTo", QString(), &TDiagramme::CopytoClick);
    CopyTo->setIcon(QIcon::fromTheme(QStringLiteral("edit-copy"), style()->standardIcon(QStyle::SP_FileIcon)));
    ToolButton8 = aktion("ToolButton8", QStringLiteral("+"), &TDiagramme::ToolButton8Click);
    ToolButton9 = aktion("ToolButton9", QStringLiteral("−"), &TDiagramme::ToolButton9Click);
    ToolButton4 = aktion("ToolButton4", QStringLiteral("1:1"), &TDiagramme::ToolButton4Click);
    lay->addWidget(ToolBar1);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    lay->addWidget(PageControl1, 1);

    Character = new QWidget;
    Character->setObjectName(QStringLiteral("Character"));
    auto* cl = new QVBoxLayout(Character);
    Chart1 = printing::ErzeugeDiagramm();
    Chart1View = Ansicht(Chart1, Character);
    Chart1View->setObjectName(QStringLiteral("Chart1"));
    cl->addWidget(Chart1View, 1);
    Button3 = new QPushButton(QStringLiteral("DB"), Character);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->hide();
    connect(Button3, &QPushButton::clicked, this, &TDiagramme::Button3Click);
    cl->addWidget(Button3, 0, Qt::AlignLeft);
    Panel5 = new QWidget(Character);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    auto* pl = new QVBoxLayout(Panel5);
    pl->setContentsMargins(0, 0, 0, 0);
    DBGrid1 = new QTableView(Panel5);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataSource1 = new QStandardItemModel(this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    pl->addWidget(DBGrid1);
    Panel5->hide();
    cl->addWidget(Panel5);
    PageControl1->addTab(Character, QStringLiteral("Character"));

    Bodymat = new QWidget;
    Bodymat->setObjectName(QStringLiteral("Bodymat"));
    auto* bl = new QVBoxLayout(Bodymat);
    ChartTP = printing::ErzeugeDiagramm();
    ChartTP->legend()->show();
    ChartTPView = Ansicht(ChartTP, Bodymat);
    ChartTPView->setObjectName(QStringLiteral("ChartTP"));
    bl->addWidget(ChartTPView);
    PageControl1->addTab(Bodymat, QStringLiteral("Bodymat"));

    Analyse = new QWidget;
    Analyse->setObjectName(QStringLiteral("Analyse"));
    auto* al = new QHBoxLayout(Analyse);
    auto* links = new QVBoxLayout;
    Memo1 = new QPlainTextEdit(Analyse);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setMaximumWidth(180);
    Memo1->installEventFilter(this);
    Memo1->viewport()->installEventFilter(this);
    links->addWidget(Memo1, 1);
    Punkte = new QCheckBox(Analyse);
    Punkte->setObjectName(QStringLiteral("Punkte"));
    connect(Punkte, &QCheckBox::clicked, this, &TDiagramme::PunkteClick);
    links->addWidget(Punkte);
    al->addLayout(links);
    auto* rechts = new QVBoxLayout;
    Label1 = new QLabel(Analyse);
    Label1->setObjectName(QStringLiteral("Label1"));
    rechts->addWidget(Label1);
    Chart2 = printing::ErzeugeDiagramm();
    Chart2View = Ansicht(Chart2, Analyse);
    Chart2View->setObjectName(QStringLiteral("Chart2"));
    rechts->addWidget(Chart2View, 1);
    al->addLayout(rechts, 1);
    PageControl1->addTab(Analyse, QStringLiteral("Analyse"));
    PageControl1->setTabVisible(2, false);

    // Memo1 lists the preset lines and then every variable name, one per line. AnalyseShow reads
    // the line at the caret with AnalyseZeileLesen to choose the axes.
    Memo2 = printing::AnalyseNamen();
    Memo3 = printing::AnalyseEinheiten();
    Memo1->setPlainText(QStringList{QStringLiteral("berechnungsart"), QStringLiteral("Q,p2,p1,pvc"),
                                    QStringLiteral("q"), QStringLiteral("pvc"), QStringLiteral("uvc"),
                                    QStringLiteral("Tvc"), QStringLiteral("Ts")}
                            .join(u'\n') +
                        u'\n' + Memo2.join(u'\n'));

    Button1 = new QPushButton(QStringLiteral("Close"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, &QDialog::close);
    lay->addWidget(Button1, 0, Qt::AlignRight);

    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
}

TDiagramme::~TDiagramme() = default;

void TDiagramme::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Runs on every show, so the texts follow the installed language each time.
    FormShow();
}

void TDiagramme::FormShow()
{
    setWindowTitle(Sprache(1081));
    PageControl1->setTabText(0, Sprache(1082));
    PageControl1->setTabText(1, Sprache(1083));
    PageControl1->setTabText(2, Sprache(1285));
    Button1->setText(Sprache(185));
    CopyTo->setToolTip(Sprache(1084));
    ToolButton8->setToolTip(Sprache(1286));
    ToolButton9->setToolTip(Sprache(1287));
    ToolButton4->setToolTip(Sprache(1288));
    Punkte->setText(Sprache(1289));
    // Without an owner there is no position, so only the texts are set.
    if (!eigner_)
        return;
    // Builds the current page on the first show, when no tab change has set `aktuell_` yet.
    if (!aktuell_)
        PageControl1Change();
    if (gezeigt_)
        return;
    gezeigt_ = true;
    // Tab visibility is decided once. The callback is tested for emptiness before it is called.
    // PageControl1Change then runs again, because hiding tab 0 can move the current page to
    // another tab.
    PageControl1->setTabVisible(2, neuigkeiten() && neuigkeiten()() && Analysebenutzer());
    if (OhneKennlinie(eigner_->Satz().Ventilbauart))
        PageControl1->setTabVisible(0, false);
    PageControl1Change();
}

void TDiagramme::PageControl1Change()
{
    // Each page is built only once; later changes only switch `aktuell_`.
    switch (PageControl1->currentIndex()) {
    case 0:
        aktuell_ = Chart1;
        if (!Character->property("gebaut").toBool())
            CharacterShow();
        break;
    case 1:
        aktuell_ = ChartTP;
        if (!Bodymat->property("gebaut").toBool())
            BodymatShow();
        break;
    case 2:
        aktuell_ = Chart2;
        if (!Analyse->property("gebaut").toBool())
            AnalyseShow();
        break;
    default:
        break;
    }
    // F1 on the tabs themselves asks for the page shown: the tab bar is no
    // child of its pages.
    const QWidget* seite = PageControl1->currentWidget();
    PageControl1->setProperty("helpContext", seite ? seite->property("helpContext") : QVariant());
}

void TDiagramme::CharacterShow()
{
    Character->setProperty("gebaut", true);
    Character->setProperty("helpContext", kHilfeKennlinie);
    if (!eigner_)
        return;
    // The database button appears only with the direct-write option. The measured table is shown
    // at once unless the theoretical characteristic is chosen and a data module exists.
    Button3->setVisible(fields::Optionen().Direktschreibrecht);
    printing::CharacteristicChart(eigner_->Satz(), Chart1);
    if (!fields::Optionen().TheoretischeKennlinie && fields::DatenModul)
        tabelleZeigen();
}

void TDiagramme::tabelleZeigen()
{
    // Clearing first means old rows vanish even when the filter is empty or the query returns
    // nothing. The model is set on the grid only when rows were found.
    DataSource1->clear();
    if (!eigner_ || !fields::DatenModul)
        return;
    const printing::KennlinienSuche suche = printing::KennlinienDiagrammFilter(eigner_->Satz());
    if (suche.Filter.isEmpty())
        return;
    const printing::KennlinienZeilen z = printing::KennlinienTabelleAbfragen(fields::DatenModul->KLData, suche.Filter);
    if (z.Zeilen.empty())
        return;
    DataSource1->setColumnCount(int(z.Felder.size()));
    DataSource1->setHorizontalHeaderLabels(z.Felder);
    for (const QStringList& zeile : z.Zeilen) {
        QList<QStandardItem*> items;
        for (const QString& t : zeile)
            items << new QStandardItem(t);
        DataSource1->appendRow(items);
    }
    DBGrid1->setModel(DataSource1);
}

void TDiagramme::Button3Click()
{
    Panel5->show();
    tabelleZeigen();
}

void TDiagramme::BodymatShow()
{
    Bodymat->setProperty("gebaut", true);
    Bodymat->setProperty("helpContext", kHilfeDruckTemperatur);
    if (!eigner_)
        return;
    printing::DruckTempDiagramm(eigner_->Satz(), ChartTP);
}

void TDiagramme::AnalyseShow()
{
    Analyse->setProperty("gebaut", true);
    // The page is marked built before the checks, so a sister position or a position with no
    // active case stays empty without a retry on each tab change. Caret moves and the check box
    // call this again, so each call recomputes everything.
    if (!eigner_ || eigner_->Satz().SchwesterStatus >= 1)
        return;
    editors::TPositionsfenster& f = *eigner_;
    if (!(f.Satz().FallAktiv[0] || f.Satz().FallAktiv[1] || f.Satz().FallAktiv[2]))
        return;

    // The variables of the line at the caret.
    const QString zeile = Memo1->textCursor().block().text();
    printing::AnalyseAchsen achsen = printing::AnalyseZeileLesen(zeile);

    // The valve's fields first write their values into the calculation cells that the cases read.
    if (f.Satz().Ventil)
        f.Satz().Ventil->MacheAlle(fields::FeldOperation::SetzeDllWerte);
    positions::Rechenzellen& z = f.Satz().Zellen();
    const valves::KennlinienPosition kp = valves::KennlinienPositionVon(f.Satz());
    // Held by a shared pointer so that the HubAusKv closure keeps the loaded characteristic alive.
    auto kennlinie = std::make_shared<valves::TKvKennlinie>();
    if (fields::DatenModul)
        valves::LadeKvKennlinie(fields::DatenModul->KLData, kp, *kennlinie);

    const std::vector<printing::AnalyseFall> faelle = AnalyseFaelle(f.Satz(), z);

    // The fixed seed makes each call draw the same random numbers, so redrawing the same line
    // gives the same chart. Zufall captures the generator by reference, so it may only run within
    // AnalyseLauf here.
    std::mt19937 gen(20240607u);
    std::uniform_real_distribution<double> gleich(-1.0, 1.0);
    printing::AnalyseDienste d;
    d.Rechne = [](std::array<double, printing::kAnalyseSlots>& s) { return valves::RufeVentilBerechnungMitSatz(s); };
    d.HubAusKv = [kp, kennlinie](double hub, double kv) { return valves::BerechneHubAusKv(kp, *kennlinie, hub, kv); };
    d.Zufall = [&] { return gleich(gen); };
    // Without cases the result is empty. The bounds stay `leer`, so only the axis titles change.
    const printing::AnalyseErgebnis analyse = faelle.empty() ? printing::AnalyseErgebnis{} : AnalyseLauf(faelle, d);

    Label1->setText(analyse.KvFixiert ? "Kv fixiert! Kv=" + fields::FloatToGeneralText(analyse.FixKv, 6, u'.')
                                       : QString());
    // With Kv fixed, a relative-stroke x axis is replaced by "x".
    if (analyse.KvFixiert && achsen.x == printing::AnalyseIndex(QStringLiteral("hubrelativ")))
        achsen.x = printing::AnalyseIndex(QStringLiteral("x"));

    // Old series go first, because each call draws the full set again.
    Chart2->removeAllSeries();
    const AnalyseBereich bereich = AnalyseReihenZeichnen(Chart2, Punkte->isChecked(), Memo2, achsen, analyse, faelle);
    AnalyseAchsenBeschriften(Chart2, Memo2, Memo3, achsen, bereich);
    // The banner is added once, tracked by a property on the chart. Its negative z value puts it
    // behind the series.
    if (!Chart2->property("banner").toBool()) {
        auto* t = new QGraphicsSimpleTextItem(QString::fromUtf8(kBanner), Chart2);
        t->setPos(100, 50);
        t->setZValue(-1);
        Chart2->setProperty("banner", true);
    }
}

void TDiagramme::PunkteClick()
{
    AnalyseShow();
}

bool TDiagramme::eventFilter(QObject* o, QEvent* e)
{
    // Acts on the release of Up or Down, or on a mouse release in the text area, after the caret
    // has moved to its new line. The base filter still runs, so the memo handles the events as
    // usual.
    if (o == Memo1 && e->type() == QEvent::KeyRelease) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Up || k == Qt::Key_Down)
            AnalyseShow();
    } else if (o == Memo1->viewport() && e->type() == QEvent::MouseButtonRelease) {
        AnalyseShow();
    }
    return QDialog::eventFilter(o, e);
}

void TDiagramme::CopytoClick()
{
    // Falls back to the analysis view when `aktuell_` is null. The clipboard gets the grabbed
    // image as image data, PNG and SVG.
    QChartView* v = aktuell_ == Chart1 ? Chart1View : aktuell_ == ChartTP ? ChartTPView : Chart2View;
    if (!v)
        return;
    auto* daten = new QMimeData;
    const QImage bild = v->grab().toImage();
    daten->setImageData(bild);
    QByteArray png;
    {
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        bild.save(&b, "PNG");
    }
    daten->setData(QStringLiteral("image/png"), png);
    QByteArray svg;
    {
        QBuffer b(&svg);
        b.open(QIODevice::WriteOnly);
        QSvgGenerator gen;
        gen.setOutputDevice(&b);
        gen.setSize(v->size());
        gen.setViewBox(QRect(QPoint(0, 0), v->size()));
        gen.setTitle(aktuell_ ? aktuell_->title() : QString());
        QPainter m(&gen);
        v->render(&m);
    }
    daten->setData(QStringLiteral("image/svg+xml"), svg);
    QApplication::clipboard()->setMimeData(daten);
}

void TDiagramme::ToolButton8Click()
{
    // "+" enlarges by the factor 1.142857 and "−" shrinks by 0.8. One of each gives about 0.914,
    // so "1:1" is the way back to the original view.
    if (aktuell_)
        aktuell_->zoom(1.142857);
}

void TDiagramme::ToolButton9Click()
{
    if (aktuell_)
        aktuell_->zoom(0.8);
}

void TDiagramme::ToolButton4Click()
{
    if (aktuell_)
        aktuell_->zoomReset();
}

void ZeigeDiagramme(editors::TPositionsfenster& fenster)
{
    // The position window is the parent, so the dialog shows over it and is freed with it at the
    // latest. WA_DeleteOnClose frees it on close.
    auto* d = new TDiagramme(&fenster, &fenster);
    d->exec();
}

} // namespace shell
