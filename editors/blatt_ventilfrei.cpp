/*
 * Provides the first data sheet for self-operated regulators, which the editor registry builds for
 * the sheet kind VentilRoh1. The constructor works out the regulator's row layout from the design,
 * failure mode and actuator form, then builds the grid, fills it and shows only the rows whose
 * index is not negative. That layout, `zeilen_`, is shared state: filling, leaving a field, key
 * navigation, the summary-row lookup and write-back all read its row numbers, and a mode change
 * recomputes it. Leaving a field stores its code or number in the position record. Write-back puts
 * the row texts into the summary grid, and Enter after the last shown row moves on to the pipe
 * sheet.
 */
#include "editors/blatt_ventilfrei.h"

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
#include "positions/posformat.h"
#include "valves/rechenzellen.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <array>
#include <initializer_list>

namespace editors {

namespace {

// The actuating pressures a volume regulator offers, in bar.
constexpr std::array<double, 2> kWirkdruckAngebote{0.2, 0.5};

// Text n of the data-sheet group of the loaded language.
QString D(int n)
{
    return Text(Texte().Datenblatt, n);
}

// Text n of the selection group. While that text is empty, the fallback literal is used, so combo
// items are never blank.
QString A(int n, const char* vorgabe)
{
    const QString t = Text(Texte().Auswahl, n);
    return t.isEmpty() ? QLatin1String(vorgabe) : t;
}

// The pressure-difference units of the unit system (bar and psi).
const QStringList& dpEinheiten(const TPositionsfenster& f)
{
    return fields::UnitLists.at(f.Satz().Einheitensystem == u"SI" ? 23 : 24);
}

// The point separator is tried first, then the comma, so both "1.5" and "1,5" read as 1.5.
bool lesbar(const QString& text, double& wert)
{
    return fields::TextToFloat(text, u'.', wert) || fields::TextToFloat(text, u',', wert);
}

} // namespace

void RegistriereVentilblattRoh1()
{
    // Each call of the factory builds a new sheet on the given position window and owner.
    RegistriereEditor(EditorArt::VentilRoh1, [](TPositionsfenster& form, QWidget* owner) -> TEditorBasis* {
        return new Tvendaformroh1(form, owner);
    });
}

Tvendaformroh1::Tvendaformroh1(TPositionsfenster& form, QWidget* owner)
    : TVentilblattKopf(form, EditorArt::VentilRoh1, owner)
{
    setObjectName(QStringLiteral("vendaformroh1"));
    setProperty("helpContext", 9160);
    const valves::Rechenzellen& z = form.Satz().Zellen();
    // This must come before `baue` and `fuelle`: filling reads the grid rows from `zeilen_`, and
    // `zeigeZeilen` hides every row whose index is negative.
    zeilen_ = valves::ReglerZeilenVon(form.Satz().Ventilbauart, z.Ausfallart, z.AntriebBauform);
    baue();
    fuelle();
    zeigeZeilen();
}

void Tvendaformroh1::baue()
{
    // The bevel and buttons are placed at fixed grid rows 11 and 12. The other rows come from the
    // row builder.
    auto* g = new QGridLayout(this);
    // Every row has its place; the hidden ones close up (a grid row whose
    // widgets are all hidden takes no room).
    TZeilenbau z(this, g);
    KopfzeilenBauen(z);
    z.Zeile({wirkweisel = z.Label("wirkweisel"), wirkweisecbox = z.Combo("wirkweisecbox", false)});
    z.Zeile({antriebl = z.Label("antriebl"), antriebcbox = z.Combo("antriebcbox", false)});
    z.Zeile({mindpl = z.Label("mindpl"), mindpedit = z.Edit("mindpedit"), mindpecbox = z.Combo("mindpecbox", false)});
    z.Zeile({wirkpl = z.Label("wirkpl"), wirkpcbox = z.Combo("wirkpcbox", true),
             wirkpecbox = z.Combo("wirkpecbox", false)});
    Bevel1 = Benannt(new QFrame(this), "Bevel1");
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    KnoepfeBauen(z);
    g->addWidget(Bevel1, 11, 0, 1, 3);
    g->addWidget(okbtn, 12, 1);
    g->addWidget(HelpBtn, 12, 2);
    // A fixed-size constraint sizes the sheet to its layout's hint, so the hidden rows give back
    // their space.
    g->setSizeConstraint(QLayout::SetFixedSize);

    // Every value that the sizing reads marks the results stale.
    KopfVerbinden();
    connect(mindpedit, &QLineEdit::textEdited, this, [this] { Form().Satz().Change(); });
    WertAendertErgebnisse(wirkpcbox);
    connect(pnlcbox, &QComboBox::activated, this, [this] { pnStandardGewechselt(); });
    connect(wirkweisecbox, &QComboBox::activated, this, [this](int i) { wirkweiseGewechselt(i); });
    // Only index 1 turns the actuator off; index 0, or any other index, sets `sorAct`.
    connect(antriebcbox, &QComboBox::activated, this, [this](int i) {
        Dateiwerte(Form()).sorAct = i != 1;
        Form().Changeohnegrau();
    });
    connect(mindpecbox, &QComboBox::activated, this, [this](int i) { mindpEinheitGewechselt(i); });
    connect(wirkpecbox, &QComboBox::activated, this, [this](int i) { wirkdruckEinheitGewechselt(i); });
    HilfeKnopf(HelpBtn, kHilfeKnopf);
}

// Labels and lists come first, then the current values are selected from column 1 of the summary
// grid at the rows `zeilen_` names, skipping rows that are not shown.
void Tvendaformroh1::fuelle()
{
    TPositionsfenster& f = Form();
    const valves::Rechenzellen& z = f.Satz().Zellen();
    const positions::Dateiwerte& w = Dateiwerte(f);
    TGitter* g = f.venda1grid;
    // Only these two designs get the two extra nominal-size kinds in `dnlcbox`.
    const bool klein = f.Satz().Ventilbauart == u"ROHM" || f.Satz().Ventilbauart == u"HLKM";
    KopfBeschriften();
    wirkweisel->setText(D(64));
    antriebl->setText(D(67));
    mindpl->setText(D(65));
    wirkpl->setText(D(66));

    dnlcbox->addItems({D(28), D(29)});
    if (klein)
        dnlcbox->addItems({D(62), D(63)});
    // A stored kind beyond the list is pulled back into range. For example, `dn_ui` 3 on a design
    // with only two kinds selects 1.
    dnlcbox->setCurrentIndex(std::clamp(f.Satz().dn_ui, 0, dnlcbox->count() - 1));
    antriebcbox->addItems({A(39, "mit"), A(40, "ohne")});
    wirkweisecbox->addItems({A(34, "direkt"), A(35, "Hilfsenergie")});
    mindpecbox->addItems(dpEinheiten(f));
    wirkpecbox->addItems(dpEinheiten(f));
    // The differential-pressure unit follows `hilfsdruck_ui` and the actuating-pressure unit
    // follows `dpmin_ui`. The unit-change handlers keep the same pairing.
    mindpecbox->setCurrentIndex(z.hilfsdruck_ui);
    wirkpecbox->setCurrentIndex(z.dpmin_ui);

    dncbox->addItems(SortierteListe(dnListe(), QStringLiteral("DN")));
    QString kvsListe;
    fields::KvsListName(f.Satz(), kvsListe);
    kvscbox->addItems(SortierteListe(kvsListe, QStringLiteral("KVS")));
    QStringList st;
    fields::FillCodeListTexts(QLatin1String(fields::Codeliste::ST), st);
    stcbox->addItems(st);
    // Only this actuator form gets fixed offers; for other forms `wirkpcbox` starts empty and
    // takes a typed value.
    if (z.AntriebBauform == u"roh_volumen") {
        // 0.2 and 0.5 bar in the unit of pw.
        const int bar = int(dpEinheiten(f).indexOf(QStringLiteral("bar")));
        for (double angebot : kWirkdruckAngebote) {
            // Each offer is converted in place from bar to the current unit, so with bar already
            // selected 0.2 stays 0.2.
            fields::ConvertUnit(f.Satz(), QStringLiteral("p"), angebot, fields::UnitTableDp, bar, z.dpmin_ui, 1);
            wirkpcbox->addItem(fields::FloatToDisplayText(angebot));
        }
    }

    KopfwerteZeigen();
    // The noise-reduction row is optional, but the Kvs row is read without a check.
    if (zeilen_.stroemungsteiler >= 0)
        WaehleEintrag(stcbox, Zelle(g, 1, zeilen_.stroemungsteiler), false);
    WaehleEintrag(kvscbox, Zelle(g, 1, zeilen_.kvs), true);
    // Any other failure mode leaves the combo with no selection.
    wirkweisecbox->setCurrentIndex(z.Ausfallart == u"direkt" ? 0 : z.Ausfallart == u"hilfsg" ? 1 : -1);
    antriebcbox->setCurrentIndex(w.sorAct ? 0 : 1);
    if (zeilen_.mindp >= 0)
        mindpedit->setText(Zelle(g, 1, zeilen_.mindp));
    if (zeilen_.wirkdruck >= 0)
        WaehleEintrag(wirkpcbox, Zelle(g, 1, zeilen_.wirkdruck), true);
}

QString Tvendaformroh1::dnListe() const
{
    QString name;
    // The list name depends on the design and on the kind chosen in `dnlcbox`, so it changes when
    // that kind changes.
    valves::DnListName(Form().Satz().Ventilbauart, dnlcbox->currentIndex(), name);
    return name;
}

void Tvendaformroh1::zeigeZeilen()
{
    const std::array<std::pair<int, std::array<QWidget*, 3>>, 5> wahl{{
        {zeilen_.stroemungsteiler, {stroemungsteilerl, stcbox, nullptr}},
        {zeilen_.wirkweise, {wirkweisel, wirkweisecbox, nullptr}},
        {zeilen_.antrieb, {antriebl, antriebcbox, nullptr}},
        {zeilen_.mindp, {mindpl, mindpedit, mindpecbox}},
        {zeilen_.wirkdruck, {wirkpl, wirkpcbox, wirkpecbox}},
    }};
    // A row's widgets show only when its index is not negative; the null slot of a two-widget row
    // is skipped.
    for (const auto& [zeile, widgets] : wahl)
        for (QWidget* w : widgets)
            if (w)
                w->setVisible(zeile >= 0);
    adjustSize();
}

QWidget* Tvendaformroh1::ZeilenControl(int zeile) const
{
    // Summary rows 0 to 4 are the fixed header controls, whatever the layout.
    if (zeile >= 0 && zeile <= 4) {
        const std::array<QWidget*, 5> fest{baureiheedit, typedit, dncbox, pncbox, werkstoffcbox};
        return fest[std::size_t(zeile)];
    }
    const std::array<std::pair<int, QWidget*>, 6> rest{{{zeilen_.stroemungsteiler, stcbox},
                                                        {zeilen_.kvs, kvscbox},
                                                        {zeilen_.wirkweise, wirkweisecbox},
                                                        {zeilen_.antrieb, antriebcbox},
                                                        {zeilen_.mindp, mindpedit},
                                                        {zeilen_.wirkdruck, wirkpcbox}}};
    for (const auto& [z, w] : rest)
        if (z == zeile && z >= 0)
            return w;
    return nullptr;
}

void Tvendaformroh1::dnPruefen()
{
    // Kinds 0 and 2 are millimetre sizes; 1 (with its inch mark) and 3 are
    // inch sizes looked up in their list first.
    const int art = dnlcbox->currentIndex();
    const bool inZoll = art == 1 || art == 3;
    // A list name is passed only for the inch kinds, and the inch-mark flag only for kind 1.
    PruefeNennweite(Form(), dncbox, inZoll ? dnListe() : QString(), art == 1, this);
}

void Tvendaformroh1::kvsPruefen()
{
    TPositionsfenster& f = Form();
    QString& code = Dateiwerte(f).kvs_v;
    ComboExitRestore(kvscbox);
    const QString text = kvscbox->currentText();
    // An empty entry clears the stored Kvs code and clears the input error.
    if (text.isEmpty()) {
        code.clear();
        f.Satz().Eingabefehler = false;
        return;
    }
    // With unit kind 1, the text is first looked up as a code in the KVSANSI table. If it has
    // none, the number is scaled by `kCvZuKvs`; if it cannot be read, this returns early and the
    // stored code is left as it was.
    if (kvslcbox->currentIndex() == 1) {
        QString kvs;
        fields::SqlCodeOfText(QStringLiteral("KVSANSI"), QStringLiteral("KVS"), text, kvs);
        if (kvs.isEmpty()) {
            kvs = text;
            if (!ScaleNumberText(kvs, kCvZuKvs)) {
                MeldeNichtLesbar(f, kvscbox, this);
                return;
            }
        }
        code = kvs;
        f.Satz().Eingabefehler = false;
        return;
    }
    double wert = 0;
    if (!lesbar(text, wert)) {
        MeldeNichtLesbar(f, kvscbox, this);
        return;
    }
    // A plain number is normalised and shown back, so "2,5" is stored and displayed in display
    // form.
    code = fields::FloatToDisplayText(wert);
    kvscbox->setEditText(code);
    f.Satz().Eingabefehler = false;
}

void Tvendaformroh1::wirkdruckVerlassen()
{
    TPositionsfenster& f = Form();
    // `DpMin` changes only when the control's value is accepted.
    if (ParseControlValue(wirkpcbox, f))
        f.Satz().Zellen().DpMin = fields::ParseFloatText(wirkpcbox->currentText());
    ComboExitRestore(wirkpcbox);
}

QString Tvendaformroh1::Listenname(bool dn) const
{
    if (dn)
        return dnListe();
    QString liste;
    fields::KvsListName(Form().Satz(), liste);
    return liste;
}

void Tvendaformroh1::pnStandardGewechselt()
{
    TPositionsfenster& f = Form();
    f.Changeohnegrau();
    // The rating standard is stored at once, not only at write-back.
    f.Satz().pn_ui = pnlcbox->currentIndex();
    RatingsVerwerfen();
}

void Tvendaformroh1::wirkweiseGewechselt(int index)
{
    TPositionsfenster& f = Form();
    valves::Rechenzellen& z = f.Satz().Zellen();
    const QString neu = index == 1 ? QStringLiteral("hilfsg") : QStringLiteral("direkt");
    // Choosing the mode already in effect does nothing. Index 1 means "hilfsg", and any other
    // index means "direkt".
    if (z.Ausfallart == neu)
        return;
    // The mode decides which cases the sizing drops for lack of auxiliary
    // pressure: a value like any other.
    z.Ausfallart = neu;
    f.Satz().Change();
    // The layout is recomputed and the rows reshown, because the mode decides which rows exist.
    zeilen_ = valves::ReglerZeilenVon(f.Satz().Ventilbauart, z.Ausfallart, z.AntriebBauform);
    zeigeZeilen();
}

void Tvendaformroh1::mindpEinheitGewechselt(int index)
{
    TPositionsfenster& f = Form();
    valves::Rechenzellen& z = f.Satz().Zellen();
    z.hilfsdruck_ui = index;
    TEinheitenwahl& wahl = f.Einheitenwahl();
    // `Hilfsdruck` and the edit are converted from the unit recorded on entry (`vorher`) to the
    // new one.
    fields::ConvertUnit(f.Satz(), QStringLiteral("p"), z.Hilfsdruck, mindpedit, fields::UnitTableDp, wahl.vorher, index, 1,
                        false);
    // This must follow the conversion so that the next change converts from the unit now shown.
    wahl.vorher = index;
    f.Changeohnegrau();
}

void Tvendaformroh1::wirkdruckEinheitGewechselt(int index)
{
    TPositionsfenster& f = Form();
    valves::Rechenzellen& z = f.Satz().Zellen();
    const int von = f.Einheitenwahl().vorher;
    z.dpmin_ui = index;
    // `DpMin` and every offer text are converted from the same previous unit to the new one.
    auto umrechnen = [&](double& wert) {
        fields::ConvertUnit(f.Satz(), QStringLiteral("p"), wert, fields::UnitTableDp, von, index, 1);
    };
    umrechnen(z.DpMin);
    // The offer that was chosen stays chosen; a typed value shows pw.
    const QString text = wirkpcbox->currentText();
    // The current item counts as chosen only if its text is still what is shown, meaning the user
    // has not typed over it.
    const int gewaehlt =
        wirkpcbox->currentIndex() >= 0 && wirkpcbox->itemText(wirkpcbox->currentIndex()) == text
            ? wirkpcbox->currentIndex()
            : -1;
    // Signals are blocked so that rewriting the item texts and selecting fire none of the combo's
    // handlers.
    wirkpcbox->blockSignals(true);
    for (int i = 0; i < wirkpcbox->count(); ++i) {
        double angebot = fields::ParseFloatText(wirkpcbox->itemText(i));
        umrechnen(angebot);
        wirkpcbox->setItemText(i, fields::FloatToDisplayText(angebot));
    }
    // A chosen offer stays on its item, for example 0.5 bar becoming the same item in psi. A typed
    // value is replaced by the converted `DpMin`, and an empty field stays empty.
    const QString neu = gewaehlt >= 0   ? wirkpcbox->itemText(gewaehlt)
                        : text.isEmpty() ? QString()
                                         : fields::FloatToDisplayText(z.DpMin);
    WaehleEintrag(wirkpcbox, neu, true);
    wirkpcbox->blockSignals(false);
    f.Einheitenwahl().vorher = index;
    f.Changeohnegrau();
}

void Tvendaformroh1::FeldVerlassen(QWidget* fokus)
{
    TPositionsfenster& f = Form();
    positions::Dateiwerte& w = Dateiwerte(f);
    // Header fields are handled by the shared head and end here.
    if (KopfVerlassen(fokus))
        return;
    if (fokus == dncbox)
        dnPruefen();
    else if (fokus == kvscbox)
        kvsPruefen();
    else if (fokus == werkstoffcbox || fokus == stcbox) {
        auto* c = static_cast<QComboBox*>(fokus);
        ComboExitRestore(c);
        // The same branch serves both combos: noise reduction writes `noisred_v` from the ST list,
        // and body material writes `bodymat_v` from the material list.
        const bool st = c == stcbox;
        (st ? w.noisred_v : w.bodymat_v) =
            CodeDesTextes(st ? fields::Codeliste::ST : fields::Codeliste::WERKS, c->currentText(), st);
    } else if (fokus == antriebcbox) {
        ComboExitRestore(antriebcbox);
        // This follows the same rule as the combo's activation handler, so leaving and choosing
        // agree.
        w.sorAct = antriebcbox->currentIndex() != 1;
    } else if (fokus == mindpedit)
        fields::ParseEditValue(mindpedit, f.Satz().Zellen().Hilfsdruck, f.Satz().Eingabefehler, this);
    else if (fokus == wirkpcbox)
        wirkdruckVerlassen();
    else if (fokus == mindpecbox)
        UnitComboExit(mindpecbox, f.Einheitenwahl(), mindpedit, mindpedit, mindpedit);
    else if (fokus == wirkpecbox) {
        ComboExitRestore(wirkpecbox);
        SetzeFokusfarben(wirkpcbox, false);
        // Resetting `fall` means that Enter in the unit combo no longer sends focus back to the
        // value.
        f.Einheitenwahl().fall = 0;
    } else if (auto* c = qobject_cast<QComboBox*>(fokus))
        ComboExitRestore(c);
}

void Tvendaformroh1::Zurueckschreiben()
{
    TPositionsfenster& f = Form();
    valves::Rechenzellen& z = f.Satz().Zellen();
    // The selector indices are saved before the grids are relabelled, so the relabelling can use
    // them.
    f.Satz().dn_ui = dnlcbox->currentIndex();
    f.Satz().pn_ui = pnlcbox->currentIndex();
    f.Satz().kvs_ui = kvslcbox->currentIndex();
    z.hilfsdruck_ui = mindpecbox->currentIndex();
    z.dpmin_ui = wirkpecbox->currentIndex();
    // The valve page takes the rows of the design, mode and type first: the
    // record's one regulator layout, the one this sheet's rows follow.
    f.Satz().VentilGridsBeschriften();
    TGitter* g = f.venda1grid;
    ZeilenZurueckschreiben(zeilen_.anzahl);
    SetzeZelle(g, 0, 2, dnlcbox->currentText());
    SetzeZelle(g, 0, 3, pnlcbox->currentText());
    SetzeZelle(g, 0, zeilen_.kvs, kvslcbox->currentText());
    if (zeilen_.antrieb >= 0)
        SetzeZelle(g, 0, zeilen_.antrieb, antriebl->text());
    if (zeilen_.mindp >= 0)
        SetzeZelle(g, 0, zeilen_.mindp, mindpl->text() + QStringLiteral(" [") + mindpecbox->currentText() + u']');
    if (zeilen_.wirkdruck >= 0)
        SetzeZelle(g, 0, zeilen_.wirkdruck,
                   wirkpl->text() + QStringLiteral(" [") + wirkpecbox->currentText() + u']');
    FokuszeileSetzen(zeilen_.anzahl);
}

void Tvendaformroh1::weiterZumRohrblatt(QWidget* feld)
{
    // The last row: this sheet commits, the pipe sheet follows.
    TPositionsfenster* f = &Form();
    // Leaving the field commits its value first. An input error, or a refused deactivation, keeps
    // the user on this sheet.
    FeldVerlassen(feld);
    if (f->Satz().Eingabefehler || !Deaktivieren())
        return;
    // The pipe editor opens only if page 2 can be shown, with the pipe grid focused on cell (0,
    // 1).
    if (f->TabbedNotebook2->ZeigeSeite(2)) {
        f->rohrdagrid->setFocus();
        f->rohrdagrid->setCurrentCell(0, 1);
        f->OeffneEditor(EditorArt::Rohr);
    }
}

bool Tvendaformroh1::FeldTaste(QWidget* w, int key)
{
    if (KopfTaste(w, key))
        return true;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // PageDown from a pressure value jumps to its unit combo and sets `fall` to 1, so that Enter
    // there returns to the value.
    if (key == Qt::Key_PageDown && (w == mindpedit || w == wirkpcbox)) {
        Form().Einheitenwahl().fall = 1;
        (w == mindpedit ? mindpecbox : wirkpecbox)->setFocus();
        return true;
    }
    if (!enter)
        return false;
    if (w == mindpecbox) {
        int k = key;
        UnitComboKeyDown(1, mindpedit, mindpedit, mindpedit, k);
        return true;
    }
    if (w == wirkpecbox) {
        // Enter in the actuating-pressure unit combo goes back only when it was reached by
        // PageDown. Either way, the key is consumed.
        if (Form().Einheitenwahl().fall == 1)
            wirkpcbox->setFocus();
        return true;
    }
    // The next shown field of a row; none: on to the pipe sheet.
    auto erstes = [](std::initializer_list<std::pair<int, QWidget*>> kandidaten) -> QWidget* {
        for (const auto& [zeile, feld] : kandidaten)
            if (zeile >= 0)
                return feld;
        return nullptr;
    };
    QWidget* naechstes = nullptr;
    if (w == baureiheedit)
        naechstes = typedit;
    else if (w == typedit)
        naechstes = dncbox;
    else if (w == dncbox)
        naechstes = pncbox;
    else if (w == pncbox)
        naechstes = werkstoffcbox;
    else if (w == werkstoffcbox)
        naechstes = zeilen_.stroemungsteiler >= 0 ? static_cast<QWidget*>(stcbox) : kvscbox;
    else if (w == stcbox)
        naechstes = kvscbox;
    else if (w == kvscbox)
        naechstes = erstes({{zeilen_.wirkweise, wirkweisecbox}, {zeilen_.wirkdruck, wirkpcbox}});
    else if (w == wirkweisecbox)
        naechstes = erstes({{zeilen_.mindp, mindpedit}, {zeilen_.wirkdruck, wirkpcbox}});
    else if (w == antriebcbox) {
        // Enter in the actuator combo never leaves the sheet. With no differential-pressure row,
        // focus stays where it is.
        if (zeilen_.mindp >= 0)
            mindpedit->setFocus();
        return true;
    } else if (w == mindpedit)
        naechstes = erstes({{zeilen_.wirkdruck, wirkpcbox}});
    else if (w != wirkpcbox)
        return false;
    if (naechstes)
        naechstes->setFocus();
    else
        weiterZumRohrblatt(w);
    return true;
}

void Tvendaformroh1::FeldBetreten(QWidget* w)
{
    TEinheitenwahl& wahl = Form().Einheitenwahl();
    if (w == mindpecbox)
        UnitComboEnter(mindpecbox, 1, wahl, mindpedit, mindpedit, mindpedit);
    else if (w == wirkpecbox) {
        ComboEnterRemember(wirkpecbox);
        if (wahl.fall == 1)
            SetzeFokusfarben(wirkpcbox, true);
        // This records the unit in use on entry, which `wirkdruckEinheitGewechselt` converts from.
        wahl.vorher = wirkpecbox->currentIndex();
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        ComboEnterRemember(c);
        // The index of a standard selector is remembered on entry.
        if (c == dnlcbox || c == pnlcbox || c == kvslcbox)
            standardBeimEintritt_ = c->currentIndex();
        RatingsMarkieren(c);
    } else
        TEditorBasis::FeldBetreten(w);
}

void Tvendaformroh1::PNListeFuellen()
{
    // The PN list is filled only while the combo is empty.
    if (pncbox->count() != 0)
        return;
    QString liste;
    valves::PnListName(Form().Satz().Ventilbauart, pnlcbox->currentIndex(), liste);
    NeueEintraege(pncbox, SortierteListe(liste, QStringLiteral("PN")));
}

QStringList Tvendaformroh1::WerkstoffTexte()
{
    // The design's materials fill the combo; the text shown stays.
    const QString text = werkstoffcbox->currentText();
    // Signals stay blocked while the design's materials refill the combo. The previous text is
    // then reselected, and every item text is returned.
    werkstoffcbox->blockSignals(true);
    valves::FuelleWerkstoffCombo(Form().Satz().Ventilbauart, pnlcbox->currentIndex(), werkstoffcbox);
    WaehleEintrag(werkstoffcbox, text, true);
    werkstoffcbox->blockSignals(false);
    QStringList texte;
    for (int i = 0; i < werkstoffcbox->count(); ++i)
        texte << werkstoffcbox->itemText(i);
    return texte;
}

} // namespace editors
