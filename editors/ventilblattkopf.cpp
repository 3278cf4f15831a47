/*
 * Builds and drives the seven shared rows at the top of the valve data sheets (series, type,
 * nominal size, pressure stage, body material, flow divider and Kvs), together with the standard
 * combos beside them. Values are shown from column 1 of venda1grid and written back to it, and the
 * labels come from column 0. Pressure-temperature ratings from DruckTemp mark combo entries
 * through their UserRole data, and the draw handlers grey those entries out. The rows must be
 * built before the buttons, because setting up the rating display needs both rating combos.
 * Connecting the signals needs the rows and buttons to exist.
 */
#include "editors/ventilblattkopf.h"

#include "editors/dienste.h"
#include "editors/routinen.h"
#include "editors/ventilfelder.h"
#include "editors/widgets.h"

#include "fields/comboBok_widgets.h"
#include "positions/posformat.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionViewItem>

namespace editors {

namespace {

// Entry `n` of the data-sheet text table.
QString D(int n)
{
    return Text(Texte().Datenblatt, n);
}

} // namespace

// ---- Rating marks ----

namespace {

// Delphi's $A4A0A0 and $C0C0C0 (blue, green, red).
const QColor kGrauListe(0xA0, 0xA0, 0xA4);
const QColor kGrauCombo(0xC0, 0xC0, 0xC0);

// Painter state is saved and restored, so each entry starts from the view's own pen and font. A
// grey entry keeps the selection background but not the highlighted text colour.
void zeichneEintrag(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index, bool grau,
                    const QColor& grauton)
{
    const bool gewaehlt = option.state & QStyle::State_Selected;
    maler->save();
    maler->fillRect(option.rect, option.palette.color(gewaehlt ? QPalette::Highlight : QPalette::Base));
    maler->setPen(grau ? grauton : option.palette.color(gewaehlt ? QPalette::HighlightedText : QPalette::Text));
    maler->setFont(option.font);
    maler->drawText(option.rect.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter,
                    index.data(Qt::DisplayRole).toString());
    maler->restore();
}

// An entry that was marked (entries are marked when the combo is entered).
bool markiert(const QModelIndex& index, int& objekt)
{
    // An entry without UserRole data counts as unmarked, and `objekt` then reads as 0.
    const QVariant v = index.data(Qt::UserRole);
    objekt = v.toInt();
    return v.isValid();
}

// The norm is set before the frame, because the frame is built for the norm just chosen.
void setzeRahmen(TPositionsfenster& form, bool ansi, const QString& werkstoff, const QString& pn)
{
    valves::TDruckTemp& r = valves::DruckTemp();
    r.SetzeDruckTempNorm(ansi);
    r.SetzeDruckTempRahmen(form.Satz(), werkstoff, pn);
}

// One entry per combo item, in combo order, so list index i matches item i.
valves::EintragListe eintraegeVon(const QComboBox* combo)
{
    valves::EintragListe l;
    for (int i = 0; i < combo->count(); ++i)
        l.push_back({combo->itemText(i), combo->itemData(i, Qt::UserRole).toInt()});
    return l;
}

} // namespace

// Signals are blocked while the items are replaced, so refilling does not fire the combo's change
// handlers. When the old text is no longer an item, the index becomes -1; an editable combo keeps
// the old text as its edit text.
void SetzeEintraege(QComboBox* combo, const valves::EintragListe& liste)
{
    const QString text = combo->currentText();
    combo->blockSignals(true);
    combo->clear();
    for (const valves::Eintrag& e : liste)
        combo->addItem(e.text, e.objekt);
    const int i = combo->findText(text);
    combo->setCurrentIndex(i);
    if (i < 0 && combo->isEditable())
        combo->setEditText(text);
    combo->blockSignals(false);
}

// The marks are copied back item by item by index, which relies on the marking keeping the list's
// length and order.
void PNEintraegeMarkieren(TPositionsfenster& form, bool ansi, fields::TComboBok* pn, const QComboBox* werkstoff)
{
    setzeRahmen(form, ansi, werkstoff->currentText(), pn->currentText());
    valves::EintragListe l = eintraegeVon(pn);
    valves::DruckTemp().MarkiereStufenListe(l);
    for (int i = 0; i < pn->count(); ++i)
        pn->setItemData(i, l[std::size_t(i)].objekt, Qt::UserRole);
}

// With the material list already filled, only the rating frame is set again (with no material),
// and the combo is left untouched. Otherwise the list is built from `texte` with object 0, the
// indices are entered, and only a filtered copy goes into the combo; `liste` keeps the full set.
void WerkstoffeMarkieren(TPositionsfenster& form, bool ansi, fields::TComboBok* werkstoff, const QComboBox* pn,
                         valves::EintragListe& liste, const QStringList& texte)
{
    if (!liste.empty()) {
        setzeRahmen(form, ansi, QString(), pn->currentText());
        return;
    }
    setzeRahmen(form, ansi, werkstoff->currentText(), pn->currentText());
    valves::TDruckTemp& r = valves::DruckTemp();
    for (const QString& t : texte)
        liste.push_back({t, 0});
    r.TrageWerkstoffIndizesEin(liste);
    valves::EintragListe bewertet = liste;
    r.FiltereWerkstoffListe(bewertet);
    SetzeEintraege(werkstoff, bewertet);
}

// PN entries grey out when they are marked with object 0, and material entries when they are
// marked but not rated. The material grey depends on whether the index comes from the combo's own
// model.
void RatingAnzeigeEinrichten(fields::TComboBok* pn, fields::TComboBok* werkstoff, const valves::EintragListe& liste)
{
    pn->setDrawItemHandler([](QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) {
        int objekt = 0;
        zeichneEintrag(maler, option, index, markiert(index, objekt) && objekt == 0, kGrauListe);
    });
    werkstoff->setDrawItemHandler(
        [werkstoff](QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) {
            int objekt = 0;
            const bool grau = markiert(index, objekt) && !valves::DruckTemp().EintragBewertet(objekt);
            zeichneEintrag(maler, option, index, grau, index.model() == werkstoff->model() ? kGrauCombo : kGrauListe);
        });
    werkstoff->setWerkstoffSuche([](const QString& text) {
        valves::EintragListe l;
        valves::DruckTemp().SucheWerkstoffe(text, l);
        std::vector<fields::SuchTreffer> treffer;
        for (const valves::Eintrag& e : l)
            treffer.push_back({e.text, e.objekt});
        return treffer;
    });
    // Before the drop-down opens, the full cached material list replaces the filtered items.
    // `liste` is captured by reference and must outlive the combo.
    werkstoff->VorDemAufklappen = [werkstoff, &liste] {
        if (!liste.empty())
            SetzeEintraege(werkstoff, liste);
    };
}

// ---- The shared rows ----

TVentilblattKopf::TVentilblattKopf(TPositionsfenster& form, EditorArt art, QWidget* owner)
    : TEditorBasis(form, art, owner)
{
}

// The PN and material rows use TComboBok combos owned by the sheet, which the rating display
// needs.
void TVentilblattKopf::KopfzeilenBauen(TZeilenbau& z)
{
    z.Zeile({baureihel = z.Label("baureihel"), baureiheedit = z.Edit("baureiheedit")});
    z.Zeile({typl = z.Label("typl"), typedit = z.Edit("typedit")});
    z.Zeile({dnlcbox = z.Combo("dnlcbox", false), dncbox = z.Combo("dncbox", true)});
    z.Zeile({pnlcbox = z.Combo("pnlcbox", false), pncbox = z.Combo(new fields::TComboBok(this), "pncbox", true)});
    z.Zeile({werkstoffl = z.Label("werkstoffl"),
             werkstoffcbox = z.Combo(new fields::TComboBok(this), "werkstoffcbox", true)});
    z.Zeile({stroemungsteilerl = z.Label("stroemungsteilerl"), stcbox = z.Combo("stcbox", false)});
    z.Zeile({kvslcbox = z.Combo("kvslcbox", false), kvscbox = z.Combo("kvscbox", true)});
}

// The rating display is set up here, once both rating combos exist, with the member list that
// later marking fills.
void TVentilblattKopf::KnoepfeBauen(TZeilenbau& z)
{
    okbtn = z.Knopf("okbtn");
    HelpBtn = z.Knopf("HelpBtn");
    RatingAnzeigeEinrichten(pncbox, werkstoffcbox, werkstoffe_);
}

// Choosing an item or typing in the combo's edit marks all results stale, not only unsaved.
void TVentilblattKopf::WertAendertErgebnisse(QComboBox* combo)
{
    connect(combo, &QComboBox::activated, this, [this] { Form().Satz().Change(); });
    if (combo->lineEdit())
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this] { Form().Satz().Change(); });
}

// Series and type edits only mark the position unsaved, while the five value combos make results
// stale. The DN and Kvs standard combos switch their value lists; no handler is connected to the
// PN standard combo here.
void TVentilblattKopf::KopfVerbinden()
{
    for (QLineEdit* e : {baureiheedit, typedit})
        connect(e, &QLineEdit::textEdited, this, [this] { Form().Changeohnegrau(); });
    for (QComboBox* c : {dncbox, static_cast<QComboBox*>(pncbox), static_cast<QComboBox*>(werkstoffcbox), stcbox,
                         kvscbox})
        WertAendertErgebnisse(c);
    connect(dnlcbox, &QComboBox::activated, this, [this] { standardGewechselt(dnlcbox); });
    connect(kvslcbox, &QComboBox::activated, this, [this] { standardGewechselt(kvslcbox); });
    connect(okbtn, &QPushButton::clicked, this, [this] { Deaktivieren(); });
}

// Each standard combo gets two entries, and a stored index other than 0 selects the second. For
// example, `pn_ui` 2 shows index 1.
void TVentilblattKopf::KopfBeschriften()
{
    TPositionsfenster& f = Form();
    TGitter* g = f.venda1grid;
    okbtn->setText(OKText());
    HelpBtn->setText(HilfeText());
    baureihel->setText(Zelle(g, 0, 0));
    typl->setText(Zelle(g, 0, 1));
    werkstoffl->setText(Zelle(g, 0, 4));
    stroemungsteilerl->setText(Zelle(g, 0, 5));
    pnlcbox->addItems({D(30), D(31)});
    kvslcbox->addItems({D(32), D(33)});
    pnlcbox->setCurrentIndex(f.Satz().pn_ui == 0 ? 0 : 1);
    kvslcbox->setCurrentIndex(f.Satz().kvs_ui == 0 ? 0 : 1);
}

// Column 1, rows 0-4: series and type as text, and nominal size, pressure stage and material
// chosen by their text.
void TVentilblattKopf::KopfwerteZeigen()
{
    TGitter* g = Form().venda1grid;
    baureiheedit->setText(Zelle(g, 1, 0));
    typedit->setText(Zelle(g, 1, 1));
    WaehleEintrag(dncbox, Zelle(g, 1, 2), true);
    WaehleEintrag(pncbox, Zelle(g, 1, 3), true);
    WaehleEintrag(werkstoffcbox, Zelle(g, 1, 4), true);
}

// The new index is stored in the record first. When the list switch fails, the record gets back
// the index remembered on entry, not the combo's current one.
void TVentilblattKopf::standardGewechselt(QComboBox* standard)
{
    TPositionsfenster& f = Form();
    positions::Dateiwerte& w = Dateiwerte(f);
    f.Changeohnegrau();
    const bool dn = standard == dnlcbox;
    int& index = dn ? f.Satz().dn_ui : f.Satz().kvs_ui;
    index = standard->currentIndex();
    if (!WechsleListenstandard(standard, dn ? dncbox : kvscbox, dn ? w.dn_v : w.kvs_v, Listenname(dn),
                               QLatin1String(dn ? "DN" : "KVS"), dn ? 441 : 549, dn ? 450 : 558,
                               standardBeimEintritt_, this))
        index = standardBeimEintritt_;
}

// Only the PN and material combos are rated. ANSI is assumed when the PN standard combo shows its
// second entry. Material texts are fetched only while the cached list is empty.
void TVentilblattKopf::RatingsMarkieren(QComboBox* combo)
{
    if (combo != pncbox && combo != werkstoffcbox)
        return;
    const bool ansi = pnlcbox->currentIndex() == 1;
    FeldVerlassenLaeuft lauf(*this);
    if (combo == pncbox) {
        PNListeFuellen();
        PNEintraegeMarkieren(Form(), ansi, pncbox, werkstoffcbox);
        return;
    }
    QStringList texte;
    if (werkstoffe_.empty())
        texte = WerkstoffTexte();
    WerkstoffeMarkieren(Form(), ansi, werkstoffcbox, pncbox, werkstoffe_, texte);
}

// After this, the next rating of the material combo fetches the texts again, because the cached
// list is empty.
void TVentilblattKopf::RatingsVerwerfen()
{
    positions::Dateiwerte& w = Dateiwerte(Form());
    werkstoffe_.clear();
    for (QComboBox* c : {static_cast<QComboBox*>(pncbox), static_cast<QComboBox*>(werkstoffcbox)}) {
        c->clear();
        c->setEditText(QString());
    }
    w.pn_v.clear();
    w.bodymat_v.clear();
}

// Page Down goes from a value combo to its standard combo, and Enter goes back; true means the key
// was handled.
bool TVentilblattKopf::KopfTaste(QWidget* w, int key)
{
    if (key == Qt::Key_PageDown && (w == dncbox || w == pncbox || w == kvscbox)) {
        (w == dncbox ? dnlcbox : w == pncbox ? pnlcbox : kvslcbox)->setFocus();
        return true;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (w == dnlcbox || w == pnlcbox || w == kvslcbox)) {
        (w == dnlcbox ? dncbox : w == pnlcbox ? static_cast<QComboBox*>(pncbox) : kvscbox)->setFocus();
        return true;
    }
    return false;
}

// False for any other control, so the caller handles that control's exit. Only the PN combo is
// checked here, against the norm its standard combo shows.
bool TVentilblattKopf::KopfVerlassen(QWidget* fokus)
{
    TPositionsfenster& f = Form();
    positions::Dateiwerte& w = Dateiwerte(f);
    if (fokus == baureiheedit)
        w.series_v = baureiheedit->text();
    else if (fokus == typedit)
        w.type_v = typedit->text();
    else if (fokus == pncbox)
        PruefeNenndruck(f, pncbox, pnlcbox->currentIndex() != 0, this);
    else
        return false;
    return true;
}

// Each row's control text goes to column 1 of its row; a control that is not a line edit is read
// as a combo.
void TVentilblattKopf::ZeilenZurueckschreiben(int zeilen)
{
    TGitter* g = Form().venda1grid;
    for (int r = 0; r < zeilen; ++r) {
        QWidget* c = ZeilenControl(r);
        const QString text = qobject_cast<QLineEdit*>(c) ? static_cast<QLineEdit*>(c)->text()
                                                         : static_cast<QComboBox*>(c)->currentText();
        SetzeZelle(g, 1, r, text);
    }
}

// The grid's current cell follows the focused row control, in column 1.
void TVentilblattKopf::FokuszeileSetzen(int zeilen)
{
    TGitter* g = Form().venda1grid;
    QWidget* fokus = focusWidget();
    for (int r = 0; r < zeilen; ++r)
        if (fokus == ZeilenControl(r))
            g->setCurrentCell(r, 1);
}

// The reverse of FokuszeileSetzen: when column 1 is current, the control of the current row takes
// the focus, if there is one.
void TVentilblattKopf::showEvent(QShowEvent* event)
{
    TEditorBasis::showEvent(event);
    TGitter* g = Form().venda1grid;
    if (g->currentColumn() == 1)
        if (QWidget* w = ZeilenControl(g->currentRow()))
            w->setFocus();
}

} // namespace editors
