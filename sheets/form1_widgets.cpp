// The components of the position window and the wiring of their handlers.
#include "sheets/form1.h"
#include "editors/ergebniszeichner.h"
#include "editors/mediumliste.h"
#include "editors/widgets.h"

#include "fields/comboBok_widgets.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace sheets {

namespace {

// A notebook page whose grids of fixed height stand at its top, as those
// that fill a page alone (side by side when there are two), under the panel
// that covers the page while its valve kind blocks it.
struct SeiteMitGitter {
    QWidget* seite = nullptr;
    std::vector<editors::TGitter*> gitter;
    QFrame* sperre = nullptr;

    SeiteMitGitter(std::initializer_list<std::pair<const char*, positions::Gitter*>> tabellen, const char* sperrName)
        : seite(new QWidget)
    {
        QBoxLayout* reihe = tabellen.size() > 1 ? static_cast<QBoxLayout*>(new QHBoxLayout(seite))
                                                : static_cast<QBoxLayout*>(new QVBoxLayout(seite));
        reihe->setContentsMargins(0, 0, 0, 0);
        for (const auto& [name, tabelle] : tabellen)
            gitter.push_back(editors::NeuesGitter(seite, QString::fromLatin1(name), *tabelle));
        for (editors::TGitter* g : gitter)
            reihe->addWidget(g, 0, Qt::AlignTop);
        sperre = editors::Benannt(new QFrame(seite), sperrName);
        sperre->setFrameShape(QFrame::Panel);
        sperre->setAutoFillBackground(true);
        sperre->hide();
    }
};

// The header page: item and measuring-point numbers, medium, state, valve
// and actuator kind, application area.
QWidget* kopfseite(TForm1& f)
{
    auto* kopf = new QWidget;
    auto* form = new QFormLayout(kopf);
    // The header's first row stands 18 pixels down; the regulators' header,
    // a row longer, 10 pixels higher (KopfVersetzen).
    QMargins rand = form->contentsMargins();
    rand.setTop(18);
    form->setContentsMargins(rand);
    f.posedit = editors::Benannt(new QLineEdit(kopf), "posedit");
    f.messedit = editors::Benannt(new QLineEdit(kopf), "messedit");
    f.MediumCBox = editors::Benannt(new fields::TComboBok(kopf), "MediumCBox");
    f.MediumCBox->setEditable(true);
    f.MediumCBox->setInsertPolicy(QComboBox::NoInsert);
    f.MediumCBox->setDrawItemHandler(editors::MediumEintragZeichnen);
    f.zustandcbox = editors::Benannt(new QComboBox(kopf), "zustandcbox");
    for (const char* zustand : positions::kZustandVorgaben)
        f.zustandcbox->addItem(QString::fromUtf8(zustand));
    f.zustandcbox->setCurrentIndex(-1);
    f.ventilbauformcbox = editors::Benannt(new QComboBox(kopf), "ventilbauformcbox");
    f.antriebbauformcbox = editors::Benannt(new QComboBox(kopf), "antriebbauformcbox");
    f.einsatzbercbox = editors::Benannt(new QComboBox(kopf), "einsatzbercbox");
    f.einsatzbercbox->addItems(
        {QStringLiteral("Fernwärme"), QStringLiteral("Industrie"), QStringLiteral("HLK"), QStringLiteral("unbekannt")});
    f.einsatzbercbox->setCurrentIndex(-1);
    f.posnrl = editors::Benannt(new QLabel(QStringLiteral("Pos.-Nr."), kopf), "posnrl");
    f.messnrl = editors::Benannt(new QLabel(QStringLiteral("Mess-Nr."), kopf), "messnrl");
    f.mediuml = editors::Benannt(new QLabel(QStringLiteral("Medium"), kopf), "mediuml");
    f.zustandl = editors::Benannt(new QLabel(QStringLiteral("Zustand"), kopf), "zustandl");
    f.ventilbauforml =
        editors::Benannt(new QLabel(QString::fromUtf8(positions::kBauformCaptionVorgabe), kopf), "ventilbauforml");
    f.antriebbauforml =
        editors::Benannt(new QLabel(QString::fromUtf8(positions::kAntriebsbauformCaptionVorgabe), kopf), "antriebbauforml");
    f.einsatzberl = editors::Benannt(new QLabel(QStringLiteral("Einsatzbereich"), kopf), "einsatzberl");
    form->addRow(f.posnrl, f.posedit);
    form->addRow(f.messnrl, f.messedit);
    form->addRow(f.mediuml, f.MediumCBox);
    form->addRow(f.zustandl, f.zustandcbox);
    form->addRow(f.ventilbauforml, f.ventilbauformcbox);
    form->addRow(f.antriebbauforml, f.antriebbauformcbox);
    form->addRow(f.einsatzberl, f.einsatzbercbox);
    // The application area is offered only where a setting asks for it.
    f.einsatzbercbox->hide();
    f.einsatzberl->hide();
    return kopf;
}

} // namespace

void TForm1::baueKomponenten()
{
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    PanelAlles = editors::Benannt(new QFrame(this), "PanelAlles");
    aussen->addWidget(PanelAlles);
    auto* spalten = new QHBoxLayout(PanelAlles);

    // Left: header, process and medium pages with their page buttons.
    auto* links = new QVBoxLayout;
    // The columns get the width their grids ask for, and equal parts of any
    // width beyond that.
    spalten->addLayout(links);
    auto* knoepfe1 = new QHBoxLayout;
    links->addLayout(knoepfe1);
    kopfdp = editors::Benannt(new editors::TSeitenKnopf(QStringLiteral("Kopf"), PanelAlles), "kopfdp");
    prozessdp = editors::Benannt(new editors::TSeitenKnopf(QStringLiteral("Prozessdaten"), PanelAlles), "prozessdp");
    mediumsdp = editors::Benannt(new editors::TSeitenKnopf(QStringLiteral("Mediumsdaten"), PanelAlles), "mediumsdp");
    for (auto* k : {kopfdp, prozessdp, mediumsdp})
        knoepfe1->addWidget(k);
    TabbedNotebook1 = editors::Benannt(new editors::TTabNotebook(PanelAlles), "TabbedNotebook1");
    links->addWidget(TabbedNotebook1);

    TabbedNotebook1->addTab(kopfseite(*this), QStringLiteral("Kopf"));
    prodagrid = editors::NeuesGitter(nullptr, QStringLiteral("prodagrid"), Satz().Tab(positions::Tabelle::Prozess));
    TabbedNotebook1->addTab(prodagrid, QStringLiteral("Prozess"));
    meddagrid = editors::NeuesGitter(nullptr, QStringLiteral("meddagrid"), Satz().Tab(positions::Tabelle::Medium));
    TabbedNotebook1->addTab(meddagrid, QStringLiteral("Medium"));

    // Middle: valve, pipe and actuator data; results below. The data pages
    // and their buttons are one widget, so that hiding it keeps them hidden
    // when a reader shows the notebooks again.
    auto* mitte = new QVBoxLayout;
    spalten->addLayout(mitte);
    Datenseiten = editors::Benannt(new QWidget(PanelAlles), "Datenseiten");
    auto* daten = new QVBoxLayout(Datenseiten);
    daten->setContentsMargins(0, 0, 0, 0);
    mitte->addWidget(Datenseiten);
    auto* knoepfe2 = new QHBoxLayout;
    daten->addLayout(knoepfe2);
    ventd1l = editors::Benannt(new editors::TSeitenKnopf(QStringLiteral("Ventil 1"), PanelAlles), "ventd1l");
    ventd2l = editors::Benannt(new editors::TSeitenKnopf(QStringLiteral("Ventil 2"), PanelAlles), "ventd2l");
    rohrdl = editors::Benannt(new editors::TSeitenKnopf(QStringLiteral("Rohr"), PanelAlles), "rohrdl");
    antdal = editors::Benannt(new editors::TSeitenKnopf(QStringLiteral("Antrieb"), PanelAlles), "antdal");
    for (auto* k : {ventd1l, ventd2l, rohrdl, antdal})
        knoepfe2->addWidget(k);
    TabbedNotebook2 = editors::Benannt(new editors::TTabNotebook(PanelAlles), "TabbedNotebook2");
    daten->addWidget(TabbedNotebook2);
    venda1grid = editors::NeuesGitter(nullptr, QStringLiteral("venda1grid"), Satz().Tab(positions::Tabelle::Ventil1));
    TabbedNotebook2->addTab(venda1grid, QStringLiteral("Ventil1"));
    const SeiteMitGitter ventil2({{"venda2grid", &Satz().Tab(positions::Tabelle::Ventil2)}}, "ventil2panel");
    venda2grid = ventil2.gitter[0];
    ventil2panel = ventil2.sperre;
    TabbedNotebook2->addTab(ventil2.seite, QStringLiteral("Ventil2"));
    rohrdagrid = editors::NeuesGitter(nullptr, QStringLiteral("rohrdagrid"), Satz().Tab(positions::Tabelle::Rohr));
    TabbedNotebook2->addTab(rohrdagrid, QStringLiteral("Rohr  "));
    const SeiteMitGitter antrieb({{"antdagrid", &Satz().Tab(positions::Tabelle::Antrieb)}}, "antpanel");
    antdagrid = antrieb.gitter[0];
    antpanel = antrieb.sperre;
    TabbedNotebook2->addTab(antrieb.seite, QStringLiteral("  Antr   "));

    auto* knoepfe3 = new QHBoxLayout;
    mitte->addLayout(knoepfe3);
    ergebnis1l = editors::Benannt(new editors::TSeitenKnopf(QStringLiteral("Ergebnis 1"), PanelAlles), "ergebnis1l");
    ergebnis2l = editors::Benannt(new editors::TSeitenKnopf(QStringLiteral("Ergebnis 2"), PanelAlles), "ergebnis2l");
    ergebnis3l = editors::Benannt(new editors::TSeitenKnopf(QStringLiteral("Ergebnis 3"), PanelAlles), "ergebnis3l");
    ergebnis4l = editors::Benannt(new editors::TSeitenKnopf(QStringLiteral("Ergebnis 4"), PanelAlles), "ergebnis4l");
    for (auto* k : {ergebnis1l, ergebnis2l, ergebnis3l, ergebnis4l})
        knoepfe3->addWidget(k);
    TabbedNotebook3 = editors::Benannt(new editors::TTabNotebook(PanelAlles), "TabbedNotebook3");
    mitte->addWidget(TabbedNotebook3);
    ergebnis1grid = editors::NeuesGitter(nullptr, QStringLiteral("ergebnis1grid"), Satz().Tab(positions::Tabelle::Ergebnis1));
    ergebnis1grid->setItemDelegate(new editors::TErgebnisZeichner(ergebnis1grid));
    TabbedNotebook3->addTab(ergebnis1grid, QStringLiteral("  Ergebnis1  "));
    ergebnis2grid = editors::NeuesGitter(nullptr, QStringLiteral("ergebnis2grid"), Satz().Tab(positions::Tabelle::Ergebnis2));
    TabbedNotebook3->addTab(ergebnis2grid, QStringLiteral("  Ergebnis2  "));
    const SeiteMitGitter ergebnis3({{"ergebnis3grid", &Satz().Tab(positions::Tabelle::Ergebnis3)}}, "ergebnis3panel");
    ergebnis3grid = ergebnis3.gitter[0];
    ergebnis3panel = ergebnis3.sperre;
    TabbedNotebook3->addTab(ergebnis3.seite, QStringLiteral("  Ergebnis3  "));
    const SeiteMitGitter ergebnis4({{"ergebnis4grid", &Satz().Tab(positions::Tabelle::Ergebnis4)},
                                    {"ergebnis5grid", &Satz().Tab(positions::Tabelle::Ergebnis5)}},
                                   "ergebnis4panel");
    ergebnis4grid = ergebnis4.gitter[0];
    ergebnis5grid = ergebnis4.gitter[1];
    ergebnis4panel = ergebnis4.sperre;
    TabbedNotebook3->addTab(ergebnis4.seite, QStringLiteral("  Ergebnis4  "));

    // Right: the valve object's column pages.
    RechteSeite = editors::Benannt(new QTabWidget(PanelAlles), "RechteSeite");
    spalten->addWidget(RechteSeite);
    RechteSeite->hide(); // shown when a valve object adds column pages

    // The marker stands in the row of the header's page buttons, after
    // them: a widget of the frame outside its layouts sits at the frame's
    // corner, over the first button.
    DomDRUXPanel = editors::Benannt(new QLabel(QStringLiteral("DRUX"), PanelAlles), "DomDRUXPanel");
    DomDRUXPanel->setStyleSheet(QStringLiteral("color: maroon; font-family: Arial;"));
    knoepfe1->addWidget(DomDRUXPanel);
    DomDRUXPanel->hide();
    Panel1 = editors::Benannt(new QFrame(PanelAlles), "Panel1");
    Verdecken(false);
    Label2 = editors::Benannt(new QLabel(PanelAlles), "Label2");
    Label2->hide();

    // A page its valve kind locks refuses to come to the front.
    TabbedNotebook2->setVeto([this](int seite) {
        if (seite == 1 && ventil2Gesperrt_)
            return false;
        if (seite == 3 && antriebGesperrt_)
            return false;
        return true;
    });
    TabbedNotebook3->setVeto([this](int seite) { return !(seite == 3 && antriebsergebnisGesperrt_); });
    // The grids of fixed height: their rows at 25 pixels (the noise grid
    // keeps its own steps).
    const auto zeilenHoehe = [](int zeilen) { return zeilen * 25 + 4; };
    for (editors::TGitter* g : {meddagrid, venda1grid, venda2grid, antdagrid, ergebnis4grid, ergebnis5grid})
        g->SetzeHoehenregel(zeilenHoehe);
    ergebnis3grid->SetzeHoehenregel([zeilenHoehe](int zeilen) {
        static constexpr int kStufen[] = {29, 54, 54, 104};
        return zeilen >= 1 && zeilen <= 4 ? kStufen[zeilen - 1] : zeilenHoehe(zeilen);
    });
}

void TForm1::verbindeHandler()
{
    for (QWidget* w : std::initializer_list<QWidget*>{posedit, messedit, MediumCBox, zustandcbox, ventilbauformcbox,
                                                      antriebbauformcbox, einsatzbercbox, prodagrid, meddagrid,
                                                      venda1grid, venda2grid, rohrdagrid, antdagrid, ergebnis1grid,
                                                      ergebnis2grid, ergebnis3grid})
        w->installEventFilter(this);
    if (MediumCBox->lineEdit())
        MediumCBox->lineEdit()->installEventFilter(this);
    RechteSeite->installEventFilter(this);
    posnrl->installEventFilter(this);
    connect(RechteSeite, &QTabWidget::tabBarDoubleClicked, this, [this] { ControlSeiteMouseDown(); });

    connect(posedit, &QLineEdit::textEdited, this, [this] { Changeohnegrau(); });
    connect(messedit, &QLineEdit::textEdited, this, [this] { Changeohnegrau(); });
    connect(MediumCBox, &QComboBox::activated, this, [this] { MediumCBoxAktiviert(); });
    if (MediumCBox->lineEdit())
        connect(MediumCBox->lineEdit(), &QLineEdit::textEdited, this, [this] { MediumCBoxChange(); });
    // The header's choices are the record's; the combos show them.
    connect(zustandcbox, &QComboBox::currentIndexChanged, this, [this](int i) { Satz().ZustandIndex = i; });
    connect(ventilbauformcbox, &QComboBox::currentIndexChanged, this, [this](int i) { Satz().VentilartIndex = i; });
    connect(antriebbauformcbox, &QComboBox::currentIndexChanged, this, [this](int i) { Satz().AntriebsartIndex = i; });
    connect(einsatzbercbox, &QComboBox::currentIndexChanged, this, [this](int i) { Satz().EinsatzbereichIndex = i; });
    connect(zustandcbox, &QComboBox::activated, this, [this] { zustandcboxChange(); });
    connect(ventilbauformcbox, &QComboBox::activated, this, [this] { ventilbauformcboxChange(); });
    connect(antriebbauformcbox, &QComboBox::activated, this, [this] { antriebbauformcboxChange(); });
    connect(einsatzbercbox, &QComboBox::activated, this, [this] { einsatzbercboxChange(); });

    for (editors::TGitter* g : {prodagrid, meddagrid, venda1grid, venda2grid, rohrdagrid, antdagrid, ergebnis1grid,
                            ergebnis2grid, ergebnis3grid})
        connect(g, &editors::TGitter::cellDoubleClicked, this, [this, g] { gridDoppelklick(g); });
    for (editors::TSeitenKnopf* k : {kopfdp, prozessdp, mediumsdp, ventd1l, ventd2l, rohrdl, antdal, ergebnis1l, ergebnis2l,
                            ergebnis3l, ergebnis4l}) {
        connect(k, &editors::TSeitenKnopf::clicked, this, [this, k] { seitenKnopfKlick(k); });
        connect(k, &editors::TSeitenKnopf::doubleClicked, this, [this, k] { seitenKnopfDoppelklick(k); });
    }
}

editors::TGitter* TForm1::GitterVon(positions::Tabelle t) const
{
    using T = positions::Tabelle;
    switch (t) {
    case T::Prozess: return prodagrid;
    case T::Medium: return meddagrid;
    case T::Ventil1: return venda1grid;
    case T::Ventil2: return venda2grid;
    case T::Rohr: return rohrdagrid;
    case T::Antrieb: return antdagrid;
    case T::Ergebnis1: return ergebnis1grid;
    case T::Ergebnis2: return ergebnis2grid;
    case T::Ergebnis3: return ergebnis3grid;
    case T::Ergebnis4: return ergebnis4grid;
    case T::Ergebnis5: return ergebnis5grid;
    }
    return nullptr;
}

void TForm1::ZeigeTeil(valves::Fensterteil teil, bool an)
{
    using F = valves::Fensterteil;
    switch (teil) {
    case F::Einsatzbereich:
        einsatzbercbox->setVisible(an);
        einsatzberl->setVisible(an);
        break;
    case F::Ventil2Sperre:
        ventil2Gesperrt_ = an;
        ventil2panel->setVisible(an);
        break;
    case F::AntriebSperre:
        antriebGesperrt_ = an;
        antpanel->setVisible(an);
        break;
    case F::Ventil2Gitter: venda2grid->setVisible(an); break;
    case F::AntriebGitter: antdagrid->setVisible(an); break;
    case F::AntriebsergebnisGitter:
        ergebnis4grid->setVisible(an);
        ergebnis5grid->setVisible(an);
        break;
    case F::AntriebsergebnisSperre:
        antriebsergebnisGesperrt_ = an;
        ergebnis4panel->setVisible(an);
        break;
    case F::Datenseiten:
        // Every valve built says so; only a change is made, since showing a
        // widget polishes it and all it holds, a cost each read of a
        // position would pay.
        if (Datenseiten->isVisibleTo(this) != an)
            Datenseiten->setVisible(an);
        break;
    }
}

void TForm1::VersetzeKopf(int versatz)
{
    // The header's rows are laid out by its form, top down; a design that
    // shows the application-area row moves the whole block up, so the
    // shift is the form's top margin (moving single controls would put one
    // row over another at the form's next layout pass).
    QLayout* form = posedit->parentWidget()->layout();
    if (!form)
        return;
    const QVariant grund = form->property("grundrandOben");
    const int oben = grund.isValid() ? grund.toInt() : form->contentsMargins().top();
    form->setProperty("grundrandOben", oben);
    QMargins m = form->contentsMargins();
    m.setTop(std::max(0, oben + versatz));
    form->setContentsMargins(m);
}

void TForm1::ZeigeErsteVentilseite()
{
    if (TabbedNotebook2->currentIndex() == 1)
        TabbedNotebook2->setCurrentIndex(0);
}

void TForm1::GibAntriebsseitenFrei(bool an)
{
    // A page that goes off gives way to the first page, not to the tab
    // bar's next one.
    if (!an)
        VerlasseAntriebsseiten();
    TabbedNotebook2->setTabEnabled(1, an);
    TabbedNotebook2->setTabEnabled(3, an);
    TabbedNotebook3->setTabEnabled(3, an);
}

void TForm1::VerlasseAntriebsseiten()
{
    if (TabbedNotebook2->currentIndex() == 1 || TabbedNotebook2->currentIndex() == 3)
        TabbedNotebook2->setCurrentIndex(0);
    if (TabbedNotebook3->currentIndex() == 3)
        TabbedNotebook3->setCurrentIndex(0);
}

void TForm1::PasseGitterEin(positions::Tabelle t, int /*zeilenhoehe*/)
{
    // The grid's height follows its rows by itself.
    GitterVon(t)->show();
}

void TForm1::Verdecken(bool an)
{
    verdeckt_ = an;
    Panel1->setVisible(an);
}

void TForm1::BieteAntriebsartAn(const QString& text)
{
    antriebbauformcbox->clear();
    antriebbauformcbox->addItem(text);
    antriebbauformcbox->setCurrentIndex(0);
}

} // namespace sheets
