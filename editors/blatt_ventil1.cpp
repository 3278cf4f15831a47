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
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <array>
#include <optional>

namespace sheets {

namespace {

constexpr double kCvZuKvs = 0.865;

QString D(int n)
{
    return Text(Texte().Datenblatt, n);
}

QString dnTabelle(bool ansi) { return QLatin1String(ansi ? "DNANSI" : "DNDIN1"); }
QString kvsTabelle(bool cv) { return QLatin1String(cv ? "KVSANSI" : "KVSDIN1"); }

} // namespace

// ---- Rating marks ----

namespace {

// Delphi's $A4A0A0 and $C0C0C0 (blue, green, red).
const QColor kGrauListe(0xA0, 0xA0, 0xA4);
const QColor kGrauCombo(0xC0, 0xC0, 0xC0);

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
    const QVariant v = index.data(Qt::UserRole);
    objekt = v.toInt();
    return v.isValid();
}

void setzeRahmen(TPositionsfenster& form, bool ansi, const QString& werkstoff, const QString& pn)
{
    valves::TDruckTemp& r = valves::DruckTemp();
    r.SetzeDruckTempNorm(ansi);
    r.SetzeDruckTempRahmen(form.Satz(), werkstoff, pn);
}

valves::EintragListe eintraegeVon(const QComboBox* combo)
{
    valves::EintragListe l;
    for (int i = 0; i < combo->count(); ++i)
        l.push_back({combo->itemText(i), combo->itemData(i, Qt::UserRole).toInt()});
    return l;
}

} // namespace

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

void PNEintraegeMarkieren(TPositionsfenster& form, bool ansi, fields::TComboBok* pn, const QComboBox* werkstoff)
{
    setzeRahmen(form, ansi, werkstoff->currentText(), pn->currentText());
    valves::EintragListe l = eintraegeVon(pn);
    valves::DruckTemp().MarkiereStufenListe(l);
    for (int i = 0; i < pn->count(); ++i)
        pn->setItemData(i, l[std::size_t(i)].objekt, Qt::UserRole);
}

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
    werkstoff->VorDemAufklappen = [werkstoff, &liste] {
        if (!liste.empty())
            SetzeEintraege(werkstoff, liste);
    };
}

void RegistriereVentilblatt1()
{
    RegistriereEditor(EditorArt::VentilStd1, [](TPositionsfenster& form, QWidget* owner) -> TEditorBasis* {
        return new Tvendaformstd1(form, owner);
    });
}

Tvendaformstd1::Tvendaformstd1(TPositionsfenster& form, QWidget* owner)
    : TEditorBasis(form, EditorArt::VentilStd1, owner)
{
    setObjectName(QStringLiteral("vendaformstd1"));
    setProperty("helpContext", 9150);
    baue();
    fuelle();
}

void Tvendaformstd1::baue()
{
    auto* g = new QGridLayout(this);
    TZeilenbau z(this, g);
    z.Zeile({baureihel = z.Label("baureihel"), baureiheedit = z.Edit("baureiheedit")});
    z.Zeile({typl = z.Label("typl"), typedit = z.Edit("typedit")});
    z.Zeile({dnlcbox = z.Combo("dnlcbox", false), dncbox = z.Combo("dncbox", true)});
    z.Zeile({pnlcbox = z.Combo("pnlcbox", false), pncbox = z.Combo(new fields::TComboBok(this), "pncbox", true)});
    z.Zeile({werkstoffl = z.Label("werkstoffl"),
             werkstoffcbox = z.Combo(new fields::TComboBok(this), "werkstoffcbox", true)});
    z.Zeile({stroemungsteilerl = z.Label("stroemungsteilerl"), stcbox = z.Combo("stcbox", false)});
    z.Zeile({kvslcbox = z.Combo("kvslcbox", false), kvscbox = z.Combo("kvscbox", true)});
    z.Zeile({kennliniel = z.Label("kennliniel"), klcbox = z.Combo("klcbox", true)});
    z.Zeile({fliessrichtl = z.Label("fliessrichtl"), flrcbox = z.Combo("flrcbox", false)});
    z.Zeile({hubl = z.Label("hubl"), hubedit = z.Edit("hubedit"), hubecbox = z.Combo("hubecbox", false)});
    z.Zeile({sbl = z.Label("sbl"), sbedit = z.Edit("sbedit"), sbecbox = z.Combo("sbecbox", false)});
    okbtn = z.Knopf("okbtn");
    HelpBtn = z.Knopf("HelpBtn");
    RatingAnzeigeEinrichten(pncbox, werkstoffcbox, werkstoffe_);
    g->addWidget(okbtn, 11, 1);
    g->addWidget(HelpBtn, 11, 2);

    // User changes only: filling the sheet changes nothing.
    for (QLineEdit* e : {baureiheedit, typedit})
        connect(e, &QLineEdit::textEdited, this, [this] { Form().Changeohnegrau(); });
    for (QLineEdit* e : {hubedit, sbedit})
        connect(e, &QLineEdit::textEdited, this, [this] { Form().Satz().Change(); });
    for (QComboBox* c : {static_cast<QComboBox*>(dncbox), static_cast<QComboBox*>(pncbox),
                         static_cast<QComboBox*>(werkstoffcbox), stcbox, kvscbox, klcbox, flrcbox}) {
        connect(c, &QComboBox::activated, this, [this] { Form().Satz().Change(); });
        if (c->lineEdit())
            connect(c->lineEdit(), &QLineEdit::textEdited, this, [this] { Form().Satz().Change(); });
    }
    connect(dnlcbox, &QComboBox::activated, this, [this] { standardGewechselt(dnlcbox); });
    connect(kvslcbox, &QComboBox::activated, this, [this] { standardGewechselt(kvslcbox); });
    connect(pnlcbox, &QComboBox::activated, this, [this] { pnStandardGewechselt(); });
    connect(hubecbox, &QComboBox::activated, this, [this](int i) { einheitGewechselt(hubecbox, i); });
    connect(sbecbox, &QComboBox::activated, this, [this](int i) { einheitGewechselt(sbecbox, i); });
    connect(okbtn, &QPushButton::clicked, this, [this] { Deaktivieren(); });
    HilfeKnopf(HelpBtn, kHilfeThema);
}

void Tvendaformstd1::fuelle()
{
    TPositionsfenster& f = Form();
    TGitter* g = f.venda1grid;
    okbtn->setText(OKText());
    HelpBtn->setText(HilfeText());
    baureihel->setText(Zelle(g, 0, 0));
    typl->setText(Zelle(g, 0, 1));
    werkstoffl->setText(Zelle(g, 0, 4));
    stroemungsteilerl->setText(Zelle(g, 0, 5));
    kennliniel->setText(Zelle(g, 0, 7));
    fliessrichtl->setText(Zelle(g, 0, 8));
    hubl->setText(D(39));
    sbl->setText(D(40));
    dnlcbox->addItems({D(28), D(29)});
    pnlcbox->addItems({D(30), D(31)});
    kvslcbox->addItems({D(32), D(33)});
    dnlcbox->setCurrentIndex(f.Satz().dn_ui == 0 ? 0 : 1);
    pnlcbox->setCurrentIndex(f.Satz().pn_ui == 0 ? 0 : 1);
    kvslcbox->setCurrentIndex(f.Satz().kvs_ui == 0 ? 0 : 1);
    const QStringList& laengen = fields::UnitLists.at(f.Satz().Einheitensystem == u"SI" ? 36 : 37);
    hubecbox->addItems(laengen);
    sbecbox->addItems(laengen);
    hubecbox->setCurrentIndex(f.Satz().travel_ui);
    sbecbox->setCurrentIndex(f.Satz().sb_ui);

    dncbox->addItems(SortierteListe(dnTabelle(f.Satz().dn_ui != 0), QStringLiteral("DN")));
    kvscbox->addItems(SortierteListe(kvsTabelle(f.Satz().kvs_ui != 0), QStringLiteral("KVS")));
    QStringList st;
    fields::FillCodeListTexts(QLatin1String(fields::Codeliste::ST), st);
    // A list with "III" elements offers the "II" element in front of the
    // first of them, unless the language lists that text already.
    for (int i = 0; i < st.size(); ++i)
        if (st[i].contains(QStringLiteral("III"))) {
            const QString zwei = QString(st[i]).replace(QStringLiteral("III"), QStringLiteral("II"));
            if (!st.contains(zwei))
                st.insert(i, zwei);
            break;
        }
    stcbox->addItems(st);
    QStringList kl, flr;
    fields::FillCodeListTexts(QLatin1String(fields::Codeliste::KL), kl);
    fields::FillCodeListTexts(QLatin1String(fields::Codeliste::FLR), flr);
    klcbox->addItems(kl);
    flrcbox->addItems(flr);

    baureiheedit->setText(Zelle(g, 1, 0));
    typedit->setText(Zelle(g, 1, 1));
    WaehleEintrag(dncbox, Zelle(g, 1, 2), true);
    WaehleEintrag(pncbox, Zelle(g, 1, 3), true);
    WaehleEintrag(werkstoffcbox, Zelle(g, 1, 4), true);
    WaehleEintrag(stcbox, Zelle(g, 1, 5), false);
    WaehleEintrag(kvscbox, Zelle(g, 1, 6), true);
    WaehleEintrag(klcbox, Zelle(g, 1, 7), false);
    WaehleEintrag(flrcbox, Zelle(g, 1, 8), false);
    hubedit->setText(Zelle(g, 1, 9));
    sbedit->setText(Zelle(g, 1, 10));
}

QWidget* Tvendaformstd1::ZeilenControl(int zeile) const
{
    const std::array<QWidget*, 11> c{baureiheedit, typedit, dncbox,  pncbox,  werkstoffcbox, stcbox,
                                     kvscbox,      klcbox,  flrcbox, hubedit, sbedit};
    return zeile >= 0 && zeile < 11 ? c[std::size_t(zeile)] : nullptr;
}

void Tvendaformstd1::showEvent(QShowEvent* event)
{
    TEditorBasis::showEvent(event);
    TGitter* g = Form().venda1grid;
    if (g->currentColumn() == 1)
        if (QWidget* w = ZeilenControl(g->currentRow()))
            w->setFocus();
}

void Tvendaformstd1::dnPruefen()
{
    // DIN sizes are millimetres; ANSI sizes are inch texts of their list.
    const bool ansi = dnlcbox->currentIndex() != 0;
    PruefeNennweite(Form(), dncbox, ansi ? dnTabelle(true) : QString(), true, this);
}

void Tvendaformstd1::pnPruefen()
{
    PruefeNenndruck(Form(), pncbox, pnlcbox->currentIndex() != 0, this);
}

void Tvendaformstd1::kvsPruefen()
{
    TPositionsfenster& f = Form();
    positions::Dateiwerte& w = Dateiwerte(f);
    ComboExitRestore(kvscbox);
    const QString text = kvscbox->currentText();
    if (text.isEmpty()) {
        w.kvs_v.clear();
        f.Satz().Eingabefehler = false;
        return;
    }
    if (kvslcbox->currentIndex() == 0) {
        if (ParseControlValue(kvscbox, f))
            w.kvs_v = kvscbox->currentText();
        return;
    }
    if (!ParseControlValue(kvscbox, f))
        return;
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
    if (!ScaleNumberText(umgerechnet, kCvZuKvs)) {
        MeldeNichtLesbar(f, kvscbox, this);
        return;
    }
    w.kvs_v = umgerechnet;
}

void Tvendaformstd1::codeSpeichern(QComboBox* combo)
{
    positions::Dateiwerte& w = Dateiwerte(Form());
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

void Tvendaformstd1::standardGewechselt(QComboBox* standard)
{
    TPositionsfenster& f = Form();
    positions::Dateiwerte& w = Dateiwerte(f);
    f.Changeohnegrau();
    const bool dn = standard == dnlcbox;
    int& index = dn ? f.Satz().dn_ui : f.Satz().kvs_ui;
    index = standard->currentIndex();
    const bool zweiter = index == 1;
    if (!WechsleListenstandard(standard, dn ? dncbox : kvscbox, dn ? w.dn_v : w.kvs_v,
                               dn ? dnTabelle(zweiter) : kvsTabelle(zweiter), QLatin1String(dn ? "DN" : "KVS"),
                               dn ? 441 : 549, dn ? 450 : 558, standardBeimEintritt_, this))
        index = standardBeimEintritt_;
}

void Tvendaformstd1::pnStandardGewechselt()
{
    TPositionsfenster& f = Form();
    positions::Dateiwerte& w = Dateiwerte(f);
    f.Changeohnegrau();
    // A material chosen for one rating set never survives a switch.
    pnListe_.clear();
    werkstoffe_.clear();
    for (QComboBox* c : {static_cast<QComboBox*>(pncbox), static_cast<QComboBox*>(werkstoffcbox)}) {
        c->clear();
        c->setEditText(QString());
    }
    w.pn_v.clear();
    w.bodymat_v.clear();
}

void Tvendaformstd1::einheitGewechselt(QComboBox* combo, int index)
{
    TPositionsfenster& f = Form();
    valves::Rechenzellen& z = f.Satz().Zellen();
    const bool hub = combo == hubecbox;
    (hub ? f.Satz().travel_ui : f.Satz().sb_ui) = index;
    TEinheitenwahl& wahl = f.Einheitenwahl();
    fields::ConvertUnit(f.Satz(), QStringLiteral("dn"), hub ? z.Hub : z.Sitz, hub ? hubedit : sbedit,
                        fields::UnitTableMmInch, wahl.vorher, index, 1, false);
    wahl.vorher = index;
    f.Changeohnegrau();
}

void Tvendaformstd1::FeldVerlassen(QWidget* fokus)
{
    TPositionsfenster& f = Form();
    positions::Dateiwerte& w = Dateiwerte(f);
    if (fokus == baureiheedit)
        w.series_v = baureiheedit->text();
    else if (fokus == typedit)
        w.type_v = typedit->text();
    else if (fokus == dncbox)
        dnPruefen();
    else if (fokus == pncbox)
        pnPruefen();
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
    for (int r = 0; r < 11; ++r) {
        QWidget* c = ZeilenControl(r);
        const QString text = qobject_cast<QLineEdit*>(c) ? static_cast<QLineEdit*>(c)->text()
                                                         : static_cast<QComboBox*>(c)->currentText();
        SetzeZelle(g, 1, r, text);
    }
    SetzeZelle(g, 0, 2, dnlcbox->currentText());
    SetzeZelle(g, 0, 3, pnlcbox->currentText());
    SetzeZelle(g, 0, 6, kvslcbox->currentText());
    SetzeZelle(g, 0, 9, hubl->text() + QStringLiteral(" [") + hubecbox->currentText() + u']');
    SetzeZelle(g, 0, 10, sbl->text() + QStringLiteral(" [") + sbecbox->currentText() + u']');
    f.Satz().dn_ui = dnlcbox->currentIndex();
    f.Satz().pn_ui = pnlcbox->currentIndex();
    f.Satz().kvs_ui = kvslcbox->currentIndex();
    f.Satz().travel_ui = hubecbox->currentIndex();
    f.Satz().sb_ui = sbecbox->currentIndex();
    QWidget* fokus = focusWidget();
    for (int r = 0; r < 11; ++r)
        if (fokus == ZeilenControl(r))
            g->setCurrentCell(r, 1);
}

bool Tvendaformstd1::FeldTaste(QWidget* w, int key)
{
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (key == Qt::Key_PageDown) {
        if (w == dncbox || w == pncbox || w == kvscbox) {
            (w == dncbox ? dnlcbox : w == pncbox ? pnlcbox : kvslcbox)->setFocus();
            return true;
        }
        if (w == hubedit || w == sbedit) {
            Form().Einheitenwahl().fall = 1;
            (w == hubedit ? hubecbox : sbecbox)->setFocus();
            return true;
        }
    }
    if (!enter)
        return false;
    if (w == dnlcbox || w == pnlcbox || w == kvslcbox) {
        (w == dnlcbox ? static_cast<QComboBox*>(dncbox) : w == pnlcbox ? pncbox : kvscbox)->setFocus();
        return true;
    }
    if (w == hubecbox || w == sbecbox) {
        int k = key;
        QLineEdit* e = w == hubecbox ? hubedit : sbedit;
        UnitComboKeyDown(1, e, e, e, k);
        return true;
    }
    if (w == sbedit) {
        // On to the second valve sheet: this one commits first.
        TPositionsfenster* f = &Form();
        FeldVerlassen(sbedit);
        if (f->Satz().Eingabefehler || !Deaktivieren())
            return true;
        if (f->TabbedNotebook2->ZeigeSeite(1)) {
            f->venda2grid->setFocus();
            f->venda2grid->setCurrentCell(0, 1);
            f->OeffneEditor(EditorArt::VentilStd2);
        }
        return true;
    }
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
        if (c == dnlcbox || c == kvslcbox)
            standardBeimEintritt_ = c->currentIndex();
        const bool ansi = pnlcbox->currentIndex() == 1;
        // A message of the ratings neither commits nor closes the sheet.
        std::optional<FeldVerlassenLaeuft> lauf;
        if (c == pncbox || c == werkstoffcbox)
            lauf.emplace(*this);
        if (c == pncbox) {
            if (pnListe_.isEmpty()) {
                pnListe_ = SortierteListe(QLatin1String(ansi ? "PNANSI" : "PNDIN1"), QStringLiteral("PN"));
                NeueEintraege(pncbox, pnListe_);
            }
            PNEintraegeMarkieren(Form(), ansi, pncbox, werkstoffcbox);
        } else if (c == werkstoffcbox) {
            QStringList texte;
            if (werkstoffe_.empty())
                fields::FillCodeListTexts(QLatin1String(fields::Codeliste::WERKS), texte);
            WerkstoffeMarkieren(Form(), ansi, werkstoffcbox, pncbox, werkstoffe_, texte);
        }
    } else
        TEditorBasis::FeldBetreten(w);
}

} // namespace sheets
