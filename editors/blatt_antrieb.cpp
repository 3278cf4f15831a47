#include "editors/blatt_antrieb.h"

#include "editors/dienste.h"
#include "editors/routinen.h"
#include "editors/ventilfelder.h"
#include "editors/widgets.h"
#include "editors/hilfe.h"

#include "fields/codelisten.h"
#include "fields/einheiten.h"
#include "fields/numtext.h"
#include "positions/posformat.h"
#include "positions/position.h"
#include "valves/antriebsauslegung.h"
#include "valves/rechenzellen.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace editors {

namespace {

// Unit lists (SI; the US list follows each).
constexpr int kDruckListe = 21;
constexpr int kDifferenzdruckListe = 23;
constexpr int kTemperaturListe = 27;
constexpr int kFlaechenListe = 44;

const QString kBereichsTrenner = QStringLiteral(" ... ");

QString D(int n)
{
    return Text(Texte().Datenblatt, n);
}

} // namespace

Tantdaform::Tantdaform(TPositionsfenster& form, QWidget* owner)
    : TEditorBasis(form, EditorArt::Antrieb, owner)
{
    setObjectName(QStringLiteral("antdaform"));
    setProperty("helpContext", 9450);
    auto* g = new QGridLayout(this);
    TZeilenbau z(this, g);
    const TGitter* grid = form.antdagrid;
    const bool si = form.Satz().Einheitensystem == u"SI";
    const auto einheiten = [&](const char* name, int siListe, int index) {
        QComboBox* c = z.Combo(name, false);
        c->addItems(fields::UnitLists.at(std::size_t(si ? siListe : siListe + 1)));
        c->setCurrentIndex(index);
        return c;
    };

    // Focus order: the rows' values first, as the keys walk them.
    p1maxl = z.Label("p1maxl");
    p1maxedit = z.Edit("p1maxedit");
    p2minl = z.Label("p2minl");
    p2minedit = z.Edit("p2minedit");
    t1maxl = z.Label("t1maxl");
    t1maxedit = z.Edit("t1maxedit");
    antrtl = z.Label("antrtl");
    atypcbox = z.Combo("atypcbox", true);
    sicherheitsstl = z.Label("sicherheitsstl");
    sichstcbox = z.Combo("sichstcbox", false);
    membranl = z.Label("membranl");
    membranacbox = z.Combo("membranacbox", true);
    stelldrbrl = z.Label("stelldrbrl");
    stelldrbraedit = z.Edit("stelldrbraedit");
    Label7 = z.Label("Label7");
    stelldrbreedit = z.Edit("stelldrbreedit");
    zuluftl = z.Label("zuluftl");
    zuluftedit = z.Edit("zuluftedit");
    p1maxecbox = einheiten("p1maxecbox", kDruckListe, form.Satz().p1max_ui);
    p2minecbox = einheiten("p2minecbox", kDruckListe, form.Satz().p2min_ui);
    t1maxecbox = einheiten("t1maxecbox", kTemperaturListe, form.Satz().t1max_ui);
    membranaecbox = einheiten("membranaecbox", kFlaechenListe, form.Satz().diapha_ui);
    stelldrbrecbox = einheiten("stelldrbrecbox", kDifferenzdruckListe, form.Satz().benchra_ui);
    zuluftecbox = einheiten("zuluftecbox", kDifferenzdruckListe, form.Satz().supply_ui);
    okbtn = z.Knopf("okbtn");
    HelpBtn = z.Knopf("HelpBtn");
    Bevel1 = Benannt(new QFrame(this), "Bevel1");
    Bevel2 = Benannt(new QFrame(this), "Bevel2");
    for (QFrame* b : {Bevel1, Bevel2})
        b->setFrameShape(QFrame::HLine);

    anordnen(g);
    fuellen(grid);
    verdrahten();

    form.Einheitenwahl().vorher = p1maxecbox->currentIndex();
    letzterFokus_ = zeilenControl(grid ? grid->currentRow() : 0);
    if (!letzterFokus_)
        letzterFokus_ = p1maxedit;
    aufbau_ = false;
}

// The grid: label, unit and value of each row, the bench range's two ends
// side by side, the buttons below the second rule.
void Tantdaform::anordnen(QGridLayout* g)
{
    const auto zeile = [g](int r, QLabel* l, QComboBox* einheit, QWidget* wert) {
        g->addWidget(l, r, 0);
        if (einheit)
            g->addWidget(einheit, r, 1);
        g->addWidget(wert, r, 2, 1, 3);
    };
    g->addWidget(Bevel1, 0, 0, 1, 5);
    zeile(1, p1maxl, p1maxecbox, p1maxedit);
    zeile(2, p2minl, p2minecbox, p2minedit);
    zeile(3, t1maxl, t1maxecbox, t1maxedit);
    zeile(4, antrtl, nullptr, atypcbox);
    zeile(5, sicherheitsstl, nullptr, sichstcbox);
    zeile(6, membranl, membranaecbox, membranacbox);
    g->addWidget(stelldrbrl, 7, 0);
    g->addWidget(stelldrbrecbox, 7, 1);
    g->addWidget(stelldrbraedit, 7, 2);
    g->addWidget(Label7, 7, 3);
    g->addWidget(stelldrbreedit, 7, 4);
    zeile(8, zuluftl, zuluftecbox, zuluftedit);
    g->addWidget(Bevel2, 9, 0, 1, 5);
    g->addWidget(okbtn, 10, 2);
    g->addWidget(HelpBtn, 10, 4);
}

// The texts of the language, then the values of the actuator grid.
void Tantdaform::fuellen(const TGitter* grid)
{
    okbtn->setText(OKText());
    HelpBtn->setText(HilfeText());
    p1maxl->setText(D(45));
    p2minl->setText(D(46));
    t1maxl->setText(D(47));
    antrtl->setText(D(48));
    membranl->setText(D(49));
    sicherheitsstl->setText(D(50));
    stelldrbrl->setText(D(51));
    zuluftl->setText(D(52));
    Label7->setText(QStringLiteral("..."));

    p1maxedit->setText(Zelle(grid, 1, 0));
    p2minedit->setText(Zelle(grid, 1, 1));
    t1maxedit->setText(Zelle(grid, 1, 2));
    QStringList liste;
    fields::FillCodeListTexts(QLatin1String(fields::Codeliste::ATYP), liste);
    atypcbox->addItems(liste);
    WaehleEintrag(atypcbox, Zelle(grid, 1, 3), true);
    setzmembranliste();
    WaehleEintrag(membranacbox, Zelle(grid, 1, 5), true);
    liste.clear();
    fields::FillCodeListTexts(QLatin1String(fields::Codeliste::SICHST), liste);
    sichstcbox->addItems(liste);
    WaehleEintrag(sichstcbox, Zelle(grid, 1, 4), false);
    const QString bereich = Zelle(grid, 1, 6);
    stelldrbraedit->setText(valves::BereichsAnfangText(bereich));
    stelldrbreedit->setText(valves::BereichsEndeText(bereich));
    zuluftedit->setText(Zelle(grid, 1, 7));
}

void Tantdaform::verdrahten()
{
    // Only what the user does counts as a change; filling the sheet does not.
    auto aenderung = [this] { Form().antChange(); };
    for (QLineEdit* e : {p1maxedit, p2minedit, t1maxedit, stelldrbraedit, stelldrbreedit, zuluftedit})
        connect(e, &QLineEdit::textEdited, this, aenderung);
    connect(atypcbox, &QComboBox::activated, this, aenderung);
    connect(atypcbox->lineEdit(), &QLineEdit::textEdited, this, aenderung);
    connect(sichstcbox, &QComboBox::currentIndexChanged, this, [this] { sicherheitsstellungGewechselt(); });
    connect(membranacbox, &QComboBox::activated, this, [this] { membranGewechselt(); });
    connect(membranacbox->lineEdit(), &QLineEdit::textEdited, this, [this] { membranGewechselt(); });
    for (QComboBox* c : {p1maxecbox, p2minecbox, t1maxecbox, stelldrbrecbox, zuluftecbox})
        connect(c, &QComboBox::currentIndexChanged, this, [this, c](int i) { einheitGewechselt(c, i); });
    connect(membranaecbox, &QComboBox::currentIndexChanged, this, [this](int i) { flaecheneinheitGewechselt(i); });
    connect(okbtn, &QPushButton::clicked, this, [this] { Deaktivieren(); });
    HilfeKnopf(HelpBtn, kHilfeKnopf);
}

QWidget* Tantdaform::zeilenControl(int zeile) const
{
    const std::array<QWidget*, 8> c{p1maxedit,  p2minedit,    t1maxedit,      atypcbox,
                                    sichstcbox, membranacbox, stelldrbraedit, zuluftedit};
    return zeile >= 0 && zeile < 8 ? c[std::size_t(zeile)] : nullptr;
}

int Tantdaform::zeileVon(const QWidget* w) const
{
    const std::array<std::array<const QWidget*, 3>, 8> zeilen{{{p1maxedit, p1maxecbox, nullptr},
                                                                {p2minedit, p2minecbox, nullptr},
                                                                {t1maxedit, t1maxecbox, nullptr},
                                                                {atypcbox, nullptr, nullptr},
                                                                {sichstcbox, nullptr, nullptr},
                                                                {membranacbox, membranaecbox, nullptr},
                                                                {stelldrbraedit, stelldrbreedit, stelldrbrecbox},
                                                                {zuluftedit, zuluftecbox, nullptr}}};
    for (std::size_t r = 0; r < zeilen.size(); ++r)
        for (const QWidget* c : zeilen[r])
            if (c && c == w)
                return int(r);
    return -1;
}

std::array<QLineEdit*, 3> Tantdaform::editsVon(const QWidget* einheit) const
{
    if (einheit == p1maxecbox)
        return {p1maxedit, p1maxedit, p1maxedit};
    if (einheit == p2minecbox)
        return {p2minedit, p2minedit, p2minedit};
    if (einheit == t1maxecbox)
        return {t1maxedit, t1maxedit, t1maxedit};
    // The bench range: the active case 1 is its start, 2 its end.
    if (einheit == stelldrbrecbox)
        return {stelldrbraedit, stelldrbreedit, stelldrbreedit};
    if (einheit == zuluftecbox)
        return {zuluftedit, zuluftedit, zuluftedit};
    return {};
}

void Tantdaform::showEvent(QShowEvent* event)
{
    TEditorBasis::showEvent(event);
    if (letzterFokus_)
        letzterFokus_->setFocus();
}

void Tantdaform::Fokussiere(QWidget* feld)
{
    if (!feld)
        return;
    letzterFokus_ = feld;
    feld->setFocus();
}

void Tantdaform::setzmembranliste()
{
    TPositionsfenster& f = Form();
    valves::Rechenzellen& z = f.Satz().Zellen();
    valves::TAntriebsRechnung r;
    r.Hub = z.Hub;
    fields::ConvertUnit(f.Satz(), QStringLiteral("dn"), r.Hub, fields::UnitTableMmInch, z.travel_ui, f.Satz().Einheitenoffset, 1);
    QStringList liste;
    valves::MembranflaechenListe(f.Satz(), r, Dateiwerte(f).antriebTyp_v, liste);
    for (QString& eintrag : liste) {
        double wert = fields::ParseFloatText(eintrag);
        if (!valves::MembranflaecheUS(wert, f.Satz()))
            fields::ConvertUnit(f.Satz(), QStringLiteral("a"), wert, fields::UnitTableArea, f.Satz().Einheitenoffset, f.Satz().diapha_ui,
                                1);
        eintrag = positions::GroessteMembranBezeichnung(fields::FloatToDisplayText(wert));
    }
    NeueEintraege(membranacbox, liste);
}

void Tantdaform::FeldBetreten(QWidget* w)
{
    if (w && qobject_cast<QComboBox*>(w->parentWidget()))
        w = w->parentWidget();
    letzterFokus_ = w;
    TEinheitenwahl& wahl = Form().Einheitenwahl();
    if (w == membranaecbox) {
        ComboEnterRemember(membranaecbox);
        if (wahl.fall == 1)
            SetzeFokusfarben(membranacbox, true);
        wahl.vorher = membranaecbox->currentIndex();
        return;
    }
    if (const auto e = editsVon(w); e[0]) {
        UnitComboEnter(static_cast<QComboBox*>(w), wahl, e[0], e[1], e[2]);
        return;
    }
    if (auto* c = qobject_cast<QComboBox*>(w))
        ComboEnterRemember(c);
    else
        TEditorBasis::FeldBetreten(w);
}

void Tantdaform::FeldVerlassenBeiFokusverlust(QWidget* w, const QFocusEvent* event)
{
    // Losing the window's activation is the deactivation's business.
    if (!NurFensterwechsel(event))
        verlassen(w);
}

void Tantdaform::FeldVerlassen(QWidget* fokus)
{
    verlassen(fokus);
}

void Tantdaform::verlassen(QWidget* w)
{
    if (w && qobject_cast<QComboBox*>(w->parentWidget()))
        w = w->parentWidget();
    TPositionsfenster& f = Form();
    positions::Dateiwerte& d = Dateiwerte(f);
    const std::array<std::pair<QLineEdit*, double*>, 6> werte{{{p1maxedit, &d.p1max},
                                                               {p2minedit, &d.p2min},
                                                               {t1maxedit, &d.t1max},
                                                               {stelldrbraedit, &d.benchras},
                                                               {stelldrbreedit, &d.benchrae},
                                                               {zuluftedit, &d.supply}}};
    for (const auto& [e, wert] : werte)
        if (w == e) {
            SetzeFokusfarben(e, false);
            // The sheet itself comes to the front: raising the position
            // window would deactivate the sheet and run this exit again.
            fields::ParseEditValue(e, *wert, f.Satz().Eingabefehler, this);
            return;
        }
    if (w == atypcbox) {
        ComboExitRestore(atypcbox);
        d.antriebTyp_v = CodeDesTextes(fields::Codeliste::ATYP, atypcbox->currentText(), false);
        setzmembranliste();
    } else if (w == sichstcbox) {
        ComboExitRestore(sichstcbox);
        d.failsafe_v = CodeDesTextes(fields::Codeliste::SICHST, sichstcbox->currentText(), false);
    } else if (w == membranacbox) {
        membranVerlassen();
    } else if (w == membranaecbox) {
        ComboExitRestore(membranaecbox);
        if (f.Einheitenwahl().fall == 1)
            SetzeFokusfarben(membranacbox, false);
        f.Einheitenwahl().fall = 0;
    } else if (const auto e = editsVon(w); e[0]) {
        UnitComboExit(static_cast<QComboBox*>(w), f.Einheitenwahl(), e[0], e[1], e[2]);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        ComboExitRestore(c);
    }
}

void Tantdaform::membranVerlassen()
{
    TPositionsfenster& f = Form();
    // A size designation ("1400-60") is its area with the travel as the
    // decimal part.
    QString text = membranacbox->currentText();
    text.replace(u'-', u'.');
    if (text != membranacbox->currentText()) {
        const QSignalBlocker sperre(membranacbox);
        membranacbox->setEditText(text);
    }
    double& flaeche = Dateiwerte(f).membranflaeche;
    flaeche = fields::ParseFloatText(text);
    if (!text.isEmpty() && flaeche == 0) {
        ParseControlValue(membranacbox, f);
        return;
    }
    ComboExitRestore(membranacbox);
    // A readable area (or none) mends an earlier unreadable one.
    f.Satz().Eingabefehler = false;
}

void Tantdaform::federUndZuluftLeeren()
{
    positions::Dateiwerte& d = Dateiwerte(Form());
    d.benchras = d.benchrae = d.supply = 0;
    for (QLineEdit* e : {stelldrbraedit, stelldrbreedit, zuluftedit})
        e->clear();
}

void Tantdaform::sicherheitsstellungGewechselt()
{
    if (aufbau_)
        return;
    // The diaphragm, bench range and supply depend on the fail-safe action:
    // the actuator sizing proposes them again.
    Form().antChange();
    Dateiwerte(Form()).membranflaeche = 0;
    {
        const QSignalBlocker sperre(membranacbox);
        membranacbox->setCurrentIndex(-1);
        membranacbox->setEditText(QString());
    }
    federUndZuluftLeeren();
}

void Tantdaform::membranGewechselt()
{
    TPositionsfenster& f = Form();
    f.antChange();
    const double flaeche = Dateiwerte(f).membranflaeche;
    const QString text = membranacbox->currentText();
    // The stored area chosen again (also as its designation) keeps what
    // was proposed for it.
    const bool gleich = text == fields::FloatToDisplayText(flaeche) ||
                        (!text.isEmpty() && fields::ParseFloatText(QString(text).replace(u'-', u'.')) == flaeche);
    if (!gleich)
        federUndZuluftLeeren();
}

void Tantdaform::einheitGewechselt(QComboBox* combo, int index)
{
    if (aufbau_ || index < 0)
        return;
    TPositionsfenster& f = Form();
    positions::Dateiwerte& d = Dateiwerte(f);
    struct Wert {
        QLineEdit* edit;
        double* wert;
    };
    struct Einheit {
        int& ui;
        const char* code;
        const fields::TUnitTable& tabelle;
        std::array<Wert, 2> werte;
    };
    Einheit e = combo == p1maxecbox   ? Einheit{f.Satz().p1max_ui, "p", fields::UnitTablePressure, {{{p1maxedit, &d.p1max}}}}
                : combo == p2minecbox ? Einheit{f.Satz().p2min_ui, "p", fields::UnitTablePressure, {{{p2minedit, &d.p2min}}}}
                : combo == t1maxecbox
                    ? Einheit{f.Satz().t1max_ui, "t", fields::UnitTableTemperature, {{{t1maxedit, &d.t1max}}}}
                : combo == stelldrbrecbox
                    ? Einheit{f.Satz().benchra_ui,
                              "p",
                              fields::UnitTableDp,
                              {{{stelldrbraedit, &d.benchras}, {stelldrbreedit, &d.benchrae}}}}
                    : Einheit{f.Satz().supply_ui, "p", fields::UnitTableDp, {{{zuluftedit, &d.supply}}}};
    const int von = e.ui;
    e.ui = index;
    try {
        for (const Wert& w : e.werte)
            if (w.edit)
                fields::ConvertUnit(f.Satz(), QLatin1String(e.code), *w.wert, w.edit, e.tabelle, von, index, 1, false);
    } catch (const fields::EinheitenFehler&) {
    }
    f.Einheitenwahl().vorher = index;
    f.antChange();
}

void Tantdaform::flaecheneinheitGewechselt(int index)
{
    if (aufbau_ || index < 0)
        return;
    TPositionsfenster& f = Form();
    double& flaeche = Dateiwerte(f).membranflaeche;
    const int von = f.Satz().diapha_ui;
    f.Satz().diapha_ui = index;
    const int vorher = membranacbox->currentIndex();
    const bool leer = membranacbox->currentText().isEmpty();
    fields::ConvertUnit(f.Satz(), QStringLiteral("a"), flaeche, fields::UnitTableArea, von, index, 1);
    setzmembranliste();
    {
        const QSignalBlocker sperre(membranacbox);
        if (vorher >= 0 && vorher < membranacbox->count())
            membranacbox->setCurrentIndex(vorher);
        else if (!leer)
            membranacbox->setEditText(fields::FloatToDisplayText(flaeche));
        const QString text = membranacbox->currentText();
        const int gleich = membranacbox->findText(text);
        if (gleich >= 0)
            membranacbox->setCurrentIndex(gleich);
        membranacbox->setEditText(text);
    }
    f.Einheitenwahl().vorher = index;
    f.antChange();
}

bool Tantdaform::FeldTaste(QWidget* w, int key)
{
    if (w && qobject_cast<QComboBox*>(w->parentWidget()))
        w = w->parentWidget();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (key == Qt::Key_Escape) {
        Deaktivieren();
        return true;
    }
    if (w == zuluftedit && enter) {
        verlassen(zuluftedit);
        if (!Form().Satz().Eingabefehler)
            Deaktivieren();
        return true;
    }
    TEinheitenwahl& wahl = Form().Einheitenwahl();
    if (w == membranaecbox) {
        if (enter && wahl.fall == 1)
            membranacbox->setFocus(Qt::TabFocusReason);
        return enter;
    }
    // Enter in a unit combo goes back to the edit of the active case.
    if (const auto e = editsVon(w); e[0]) {
        if (!enter)
            return false;
        int k = key;
        UnitComboKeyDown(wahl.fall, e[0], e[1], e[2], k);
        return true;
    }
    struct Schritt {
        QWidget* von;
        QWidget* enter;
        QComboBox* bildAb;
        int fall; // the active case Page Down sets
    };
    const Schritt schritte[] = {
        {p1maxedit, p2minedit, p1maxecbox, 1},           {p2minedit, t1maxedit, p2minecbox, 1},
        {t1maxedit, atypcbox, t1maxecbox, 1},            {atypcbox, sichstcbox, nullptr, 0},
        {sichstcbox, membranacbox, nullptr, 0},          {membranacbox, stelldrbraedit, membranaecbox, 1},
        {stelldrbraedit, stelldrbreedit, stelldrbrecbox, 1}, {stelldrbreedit, zuluftedit, stelldrbrecbox, 2},
        {zuluftedit, nullptr, zuluftecbox, 1},
    };
    for (const Schritt& s : schritte) {
        if (s.von != w)
            continue;
        if (enter) {
            s.enter->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (key == Qt::Key_PageDown) {
            if (s.bildAb) {
                wahl.fall = s.fall;
                s.bildAb->setFocus(Qt::TabFocusReason);
            }
            return true;
        }
        return false;
    }
    return false;
}

void Tantdaform::Zurueckschreiben()
{
    TPositionsfenster& f = Form();
    TGitter* grid = f.antdagrid;
    const QString texte[] = {p1maxedit->text(),
                             p2minedit->text(),
                             t1maxedit->text(),
                             atypcbox->currentText(),
                             sichstcbox->currentText(),
                             membranacbox->currentText(),
                             stelldrbraedit->text() + kBereichsTrenner + stelldrbreedit->text(),
                             zuluftedit->text()};
    for (int r = 0; r < 8; ++r)
        SetzeZelle(grid, 1, r, texte[r]);
    // The row captions name the units chosen here.
    const std::array<std::pair<QLabel*, QComboBox*>, 8> kopf{{{p1maxl, p1maxecbox},
                                                              {p2minl, p2minecbox},
                                                              {t1maxl, t1maxecbox},
                                                              {antrtl, nullptr},
                                                              {sicherheitsstl, nullptr},
                                                              {membranl, membranaecbox},
                                                              {stelldrbrl, stelldrbrecbox},
                                                              {zuluftl, zuluftecbox}}};
    for (int r = 0; r < 8; ++r) {
        const auto& [l, e] = kopf[std::size_t(r)];
        SetzeZelle(grid, 0, r, e ? l->text() + QStringLiteral(" [") + e->currentText() + u']' : l->text());
    }
    f.Satz().p1max_ui = p1maxecbox->currentIndex();
    f.Satz().p2min_ui = p2minecbox->currentIndex();
    f.Satz().t1max_ui = t1maxecbox->currentIndex();
    f.Satz().diapha_ui = membranaecbox->currentIndex();
    f.Satz().benchra_ui = stelldrbrecbox->currentIndex();
    f.Satz().supply_ui = zuluftecbox->currentIndex();
    const int zeile = zeileVon(letzterFokus_);
    if (zeile >= 0)
        grid->setCurrentCell(zeile, 1);
}

void RegistriereAntriebsblatt()
{
    RegistriereEditor(EditorArt::Antrieb,
                      [](TPositionsfenster& form, QWidget* owner) { return new Tantdaform(form, owner); });
}

} // namespace editors
