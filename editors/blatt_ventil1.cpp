/*
 * Builds and runs the first valve sheet of the standard design, on top of the shared head rows of
 * TVentilblattKopf. The constructor lays the rows out in baue, then fuelle loads lists and values
 * from venda1grid, whose column 0 holds captions and column 1 values, indexed by summary row.
 * While editing, FeldVerlassen checks each left field and stores its code or number in the
 * position's Dateiwerte or Satz. Zurueckschreiben writes the captions, unit texts and unit indices
 * back when the sheet closes. ZeilenControl maps summary rows to controls, which drives Enter
 * navigation. The PN list is cached in pnListe_ and dropped when the PN standard changes.
 */
#include "editors/blatt_ventil1.h"

#include "editors/dienste.h"
#include "editors/routinen.h"
#include "editors/ventilfelder.h"
#include "editors/widgets.h"
#include "editors/hilfe.h"

#include "fields/codelisten.h"
#include "fields/comboBok_widgets.h"
#include "fields/einheiten.h"
#include "fields/numtext.h"
#include "fields/referenzdb.h"
#include "fields/zahltexte.h"
#include "platform/daovariant.h"
#include "positions/posformat.h"
#include "valves/rechenzellen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <array>

namespace editors {

namespace {

// Text n of the data-sheet text set, for captions that the grid does not supply.
QString D(int n)
{
    return Text(Texte().Datenblatt, n);
}

// The flag selects the ANSI or Cv table, otherwise the DIN table. fuelle and Listenname use the
// same names, so the lists and their checks stay in step.
QString dnTabelle(bool ansi) { return QLatin1String(ansi ? "DNANSI" : "DNDIN1"); }
QString kvsTabelle(bool cv) { return QLatin1String(cv ? "KVSANSI" : "KVSDIN1"); }

} // namespace

void RegistriereVentilblatt1()
{
    RegistriereEditor(EditorArt::VentilStd1, [](TPositionsfenster& form, QWidget* owner) -> TEditorBasis* {
        return new Tvendaformstd1(form, owner);
    });
}

// fuelle must run after baue, because it writes into the widgets that baue creates.
Tvendaformstd1::Tvendaformstd1(TPositionsfenster& form, QWidget* owner)
    : TVentilblattKopf(form, EditorArt::VentilStd1, owner)
{
    setObjectName(QStringLiteral("vendaformstd1"));
    setProperty("helpContext", 9150);
    baue();
    fuelle();
}

void Tvendaformstd1::baue()
{
    // The head rows come first, so their row numbers match ZeilenControl's rows 0 to 6. The
    // buttons go to row 11, below the last field row.
    auto* g = new QGridLayout(this);
    TZeilenbau z(this, g);
    KopfzeilenBauen(z);
    z.Zeile({kennliniel = z.Label("kennliniel"), klcbox = z.Combo("klcbox", true)});
    z.Zeile({fliessrichtl = z.Label("fliessrichtl"), flrcbox = z.Combo("flrcbox", false)});
    z.Zeile({hubl = z.Label("hubl"), hubedit = z.Edit("hubedit"), hubecbox = z.Combo("hubecbox", false)});
    z.Zeile({sbl = z.Label("sbl"), sbedit = z.Edit("sbedit"), sbecbox = z.Combo("sbecbox", false)});
    KnoepfeBauen(z);
    g->addWidget(okbtn, 11, 1);
    g->addWidget(HelpBtn, 11, 2);

    KopfVerbinden();
    // textEdited fires only for typing, not for setText, so filling the sheet in fuelle does not
    // mark the position as changed.
    for (QLineEdit* e : {hubedit, sbedit})
        connect(e, &QLineEdit::textEdited, this, [this] { Form().Satz().Change(); });
    for (QComboBox* c : {klcbox, flrcbox})
        WertAendertErgebnisse(c);
    // activated fires only on a user's choice. A changed PN standard invalidates the cached PN
    // list and the ratings.
    connect(pnlcbox, &QComboBox::activated, this, [this] { pnStandardGewechselt(); });
    connect(hubecbox, &QComboBox::activated, this, [this](int i) { einheitGewechselt(hubecbox, i); });
    connect(sbecbox, &QComboBox::activated, this, [this](int i) { einheitGewechselt(sbecbox, i); });
    HilfeKnopf(HelpBtn, kHilfeThema);
}

void Tvendaformstd1::fuelle()
{
    TPositionsfenster& f = Form();
    TGitter* g = f.venda1grid;
    KopfBeschriften();
    // Captions for characteristic and flow direction come from the grid's caption column (rows 7
    // and 8). Travel and seat bore captions come from the text set.
    kennliniel->setText(Zelle(g, 0, 7));
    fliessrichtl->setText(Zelle(g, 0, 8));
    hubl->setText(D(39));
    sbl->setText(D(40));
    dnlcbox->addItems({D(28), D(29)});
    // dn_ui 0 selects the first item; any other stored value selects the second.
    dnlcbox->setCurrentIndex(f.Satz().dn_ui == 0 ? 0 : 1);
    // Travel and seat bore share one length unit list: list 36 for the "SI" unit system, list 37
    // for any other.
    const QStringList& laengen = fields::UnitLists.at(f.Satz().Einheitensystem == u"SI" ? 36 : 37);
    hubecbox->addItems(laengen);
    sbecbox->addItems(laengen);
    hubecbox->setCurrentIndex(f.Satz().travel_ui);
    sbecbox->setCurrentIndex(f.Satz().sb_ui);

    // Example: with dn_ui 1 the sizes come from DNANSI, with dn_ui 0 from DNDIN1; kvs_ui picks
    // between KVSANSI and KVSDIN1 the same way.
    dncbox->addItems(SortierteListe(dnTabelle(f.Satz().dn_ui != 0), QStringLiteral("DN")));
    kvscbox->addItems(SortierteListe(kvsTabelle(f.Satz().kvs_ui != 0), QStringLiteral("KVS")));
    QStringList st;
    fields::FillCodeListTexts(QLatin1String(fields::Codeliste::ST), st);
    // A list with "III" elements offers the "II" element in front of the
    // first of them, unless the language lists that text already.
    for (int i = 0; i < st.size(); ++i)
        if (st[i].contains(QStringLiteral("III"))) {
            // The copy leaves st[i] itself unchanged. replace changes every "III", so "A III"
            // gives "A II", which is inserted at i and so lands just before "A III".
            const QString zwei = QString(st[i]).replace(QStringLiteral("III"), QStringLiteral("II"));
            if (!st.contains(zwei))
                st.insert(i, zwei);
            // Only the first element containing "III" is treated.
            break;
        }
    stcbox->addItems(st);
    QStringList kl, flr;
    fields::FillCodeListTexts(QLatin1String(fields::Codeliste::KL), kl);
    fields::FillCodeListTexts(QLatin1String(fields::Codeliste::FLR), flr);
    klcbox->addItems(kl);
    flrcbox->addItems(flr);

    KopfwerteZeigen();
    // Values come from the grid's value column, rows 5 to 10, in ZeilenControl's order.
    WaehleEintrag(stcbox, Zelle(g, 1, 5), false);
    WaehleEintrag(kvscbox, Zelle(g, 1, 6), true);
    WaehleEintrag(klcbox, Zelle(g, 1, 7), false);
    WaehleEintrag(flrcbox, Zelle(g, 1, 8), false);
    hubedit->setText(Zelle(g, 1, 9));
    sbedit->setText(Zelle(g, 1, 10));
}

QWidget* Tvendaformstd1::ZeilenControl(int zeile) const
{
    // Index = summary row, so this order must match the grid's rows. Rows outside 0 to 10 give
    // nullptr.
    const std::array<QWidget*, 11> c{baureiheedit, typedit, dncbox,  pncbox,  werkstoffcbox, stcbox,
                                     kvscbox,      klcbox,  flrcbox, hubedit, sbedit};
    return zeile >= 0 && zeile < 11 ? c[std::size_t(zeile)] : nullptr;
}

void Tvendaformstd1::dnPruefen()
{
    // DIN sizes are millimetres; ANSI sizes are inch texts of their list.
    const bool ansi = dnlcbox->currentIndex() != 0;
    // An empty table name is passed for DIN, the DNANSI table for ANSI.
    PruefeNennweite(Form(), dncbox, ansi ? dnTabelle(true) : QString(), true, this);
}

void Tvendaformstd1::kvsPruefen()
{
    TPositionsfenster& f = Form();
    positions::Dateiwerte& w = Dateiwerte(f);
    ComboExitRestore(kvscbox);
    const QString text = kvscbox->currentText();
    // An emptied field clears the stored Kvs and also any input-error flag.
    if (text.isEmpty()) {
        w.kvs_v.clear();
        f.Satz().Eingabefehler = false;
        return;
    }
    // Unit index 0 means the text is a Kvs value already and is stored as typed once it parses.
    if (kvslcbox->currentIndex() == 0) {
        if (ParseControlValue(kvscbox, f))
            w.kvs_v = kvscbox->currentText();
        return;
    }
    if (!ParseControlValue(kvscbox, f))
        return;
    // Otherwise the text is a Cv. A matching Cv row of KVSANSI2, restricted to those Feld1 values,
    // supplies its listed Kvs first.
    const double cv = fields::ParseFloatText(kvscbox->currentText());
    platform::Variant kvs;
    fields::HoleEinzelwert(QStringLiteral("SELECT KVS FROM KVSANSI2 WHERE CVS=") + fields::FormatiereSQLZahl(cv)
                               + QStringLiteral(" AND (Feld1='VQA' OR Feld1='VQB' OR Feld1='PQZA')"),
                           0, kvs);
    if (kvs.isNumber()) {
        w.kvs_v = fields::FloatToDisplayText(kvs.toDouble());
        return;
    }
    QString umgerechnet = kvscbox->currentText();
    // Only when the table has no number is the text scaled by kCvZuKvs. A text that fails to scale
    // stores nothing and reports it as unreadable.
    if (!ScaleNumberText(umgerechnet, kCvZuKvs)) {
        MeldeNichtLesbar(f, kvscbox, this);
        return;
    }
    w.kvs_v = umgerechnet;
}

void Tvendaformstd1::codeSpeichern(QComboBox* combo)
{
    positions::Dateiwerte& w = Dateiwerte(Form());
    // Each code combo is paired with its code list and its Dateiwerte field. Only the combo passed
    // in is written; any other combo leaves every field unchanged.
    const std::array<std::pair<QComboBox*, std::pair<const char*, QString*>>, 4> ziele{
        {{werkstoffcbox, {fields::Codeliste::WERKS, &w.bodymat_v}},
         {stcbox, {fields::Codeliste::ST, &w.noisred_v}},
         {klcbox, {fields::Codeliste::KL, &w.charact_v}},
         {flrcbox, {fields::Codeliste::FLR, &w.fdirection_v}}}};
    for (const auto& [c, ziel] : ziele) {
        if (c != combo)
            continue;
        ComboExitRestore(c);
        *ziel.second = CodeDesTextes(ziel.first, c->currentText(), c == stcbox);
    }
}

QString Tvendaformstd1::Listenname(bool dn) const
{
    // dn true names the size table, false the Kvs table. Unit index 1 selects the ANSI or Cv
    // table.
    return dn ? dnTabelle(dnlcbox->currentIndex() == 1) : kvsTabelle(kvslcbox->currentIndex() == 1);
}

void Tvendaformstd1::pnStandardGewechselt()
{
    Form().Changeohnegrau();
    // The PN list follows the new standard when the combo is entered.
    pnListe_.clear();
    // PNListeFuellen returns early while pnListe_ is non-empty, so clearing it is what forces the
    // rebuild.
    RatingsVerwerfen();
}

void Tvendaformstd1::einheitGewechselt(QComboBox* combo, int index)
{
    TPositionsfenster& f = Form();
    valves::Rechenzellen& z = f.Satz().Zellen();
    const bool hub = combo == hubecbox;
    (hub ? f.Satz().travel_ui : f.Satz().sb_ui) = index;
    TEinheitenwahl& wahl = f.Einheitenwahl();
    // The cell value (Hub or Sitz) and its edit are converted from wahl.vorher to the new unit.
    // wahl is one object shared by both unit combos and the head.
    fields::ConvertUnit(f.Satz(), QStringLiteral("dn"), hub ? z.Hub : z.Sitz, hub ? hubedit : sbedit,
                        fields::UnitTableMmInch, wahl.vorher, index, 1, false);
    // vorher must follow, or the next change would convert from the old unit a second time.
    wahl.vorher = index;
    f.Changeohnegrau();
}

void Tvendaformstd1::FeldVerlassen(QWidget* fokus)
{
    TPositionsfenster& f = Form();
    // Head fields are handled entirely by KopfVerlassen; every other field is dispatched here.
    if (KopfVerlassen(fokus))
        return;
    if (fokus == dncbox)
        dnPruefen();
    else if (fokus == kvscbox)
        kvsPruefen();
    else if (fokus == werkstoffcbox || fokus == stcbox || fokus == klcbox || fokus == flrcbox)
        codeSpeichern(static_cast<QComboBox*>(fokus));
    else if (fokus == hubedit)
        fields::ParseEditValue(hubedit, f.Satz().Zellen().Hub, f.Satz().Eingabefehler, this);
    else if (fokus == sbedit)
        fields::ParseEditValue(sbedit, f.Satz().Zellen().Sitz, f.Satz().Eingabefehler, this);
    else if (fokus == hubecbox)
        UnitComboExit(hubecbox, f.Einheitenwahl(), hubedit, hubedit, hubedit);
    else if (fokus == sbecbox)
        UnitComboExit(sbecbox, f.Einheitenwahl(), sbedit, sbedit, sbedit);
    else if (auto* c = qobject_cast<QComboBox*>(fokus))
        ComboExitRestore(c);
}

void Tvendaformstd1::Zurueckschreiben()
{
    TPositionsfenster& f = Form();
    TGitter* g = f.venda1grid;
    // The first 11 summary rows are written by the shared routine; this routine adds the unit
    // captions and indices.
    ZeilenZurueckschreiben(11);
    SetzeZelle(g, 0, 2, dnlcbox->currentText());
    SetzeZelle(g, 0, 3, pnlcbox->currentText());
    SetzeZelle(g, 0, 6, kvslcbox->currentText());
    // Example: caption "Travel" with unit "mm" gives "Travel [mm]".
    SetzeZelle(g, 0, 9, hubl->text() + QStringLiteral(" [") + hubecbox->currentText() + u']');
    SetzeZelle(g, 0, 10, sbl->text() + QStringLiteral(" [") + sbecbox->currentText() + u']');
    // Indices go back to the position so the next fuelle reselects the same units and lists.
    f.Satz().dn_ui = dnlcbox->currentIndex();
    f.Satz().pn_ui = pnlcbox->currentIndex();
    f.Satz().kvs_ui = kvslcbox->currentIndex();
    f.Satz().travel_ui = hubecbox->currentIndex();
    f.Satz().sb_ui = sbecbox->currentIndex();
    FokuszeileSetzen(11);
}

bool Tvendaformstd1::FeldTaste(QWidget* w, int key)
{
    if (KopfTaste(w, key))
        return true;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // PageDown from a travel or seat-bore edit moves to its unit combo, with Einheitenwahl().fall
    // set to 1 first.
    if (key == Qt::Key_PageDown && (w == hubedit || w == sbedit)) {
        Form().Einheitenwahl().fall = 1;
        (w == hubedit ? hubecbox : sbecbox)->setFocus();
        return true;
    }
    if (!enter)
        return false;
    if (w == hubecbox || w == sbecbox) {
        int k = key;
        QLineEdit* e = w == hubecbox ? hubedit : sbedit;
        UnitComboKeyDown(1, e, e, e, k);
        return true;
    }
    // Seat bore is the last row.
    if (w == sbedit) {
        // On to the second valve sheet: this one commits first.
        TPositionsfenster* f = &Form();
        FeldVerlassen(sbedit);
        // The sheet stays open on an input error or when Deaktivieren refuses. Only otherwise does
        // page 1 open with the second sheet's editor at row 0.
        if (f->Satz().Eingabefehler || !Deaktivieren())
            return true;
        if (f->TabbedNotebook2->ZeigeSeite(1)) {
            f->venda2grid->setFocus();
            f->venda2grid->setCurrentCell(0, 1);
            f->OeffneEditor(EditorArt::VentilStd2);
        }
        return true;
    }
    // Enter moves from row r to r+1, for rows 0 to 9. A disabled noise-reduction combo is skipped:
    // Enter on row 4 then lands on klcbox at row 7.
    for (int r = 0; r < 10; ++r)
        if (w == ZeilenControl(r)) {
            QWidget* naechstes = ZeilenControl(r + 1);
            if (naechstes == stcbox && !stcbox->isEnabled())
                naechstes = klcbox;
            naechstes->setFocus();
            return true;
        }
    return false;
}

void Tvendaformstd1::FeldBetreten(QWidget* w)
{
    if (w == hubecbox)
        UnitComboEnter(hubecbox, 1, Form().Einheitenwahl(), hubedit, hubedit, hubedit);
    else if (w == sbecbox)
        UnitComboEnter(sbecbox, 1, Form().Einheitenwahl(), sbedit, sbedit, sbedit);
    else if (auto* c = qobject_cast<QComboBox*>(w)) {
        ComboEnterRemember(c);
        // The size and Kvs unit combos also remember their index at entry in
        // standardBeimEintritt_.
        if (c == dnlcbox || c == kvslcbox)
            standardBeimEintritt_ = c->currentIndex();
        RatingsMarkieren(c);
    } else
        TEditorBasis::FeldBetreten(w);
}

void Tvendaformstd1::PNListeFuellen()
{
    // The cache is built once per PN standard. Unit index 1 reads PNANSI, any other index PNDIN1.
    if (!pnListe_.isEmpty())
        return;
    const bool ansi = pnlcbox->currentIndex() == 1;
    pnListe_ = SortierteListe(QLatin1String(ansi ? "PNANSI" : "PNDIN1"), QStringLiteral("PN"));
    NeueEintraege(pncbox, pnListe_);
}

QStringList Tvendaformstd1::WerkstoffTexte()
{
    // Rebuilt from the WERKS code list on every call.
    QStringList texte;
    fields::FillCodeListTexts(QLatin1String(fields::Codeliste::WERKS), texte);
    return texte;
}

} // namespace editors
