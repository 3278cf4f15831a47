/*
 * Builds and runs the second valve sheet of the standard design. baue lays out the Kd row, then
 * three code rows that each carry a friction factor, then leakage, bonnet and trim rows, and wires
 * signals that react only to user input. fuelle loads lists and values from venda2grid (column 0
 * captions, column 1 values, one row per summary row). Code combos store their code into
 * Dateiwerte as soon as they change or are left, and friction edits are checked into
 * Dateiwerte().reibung on exit. Zurueckschreiben writes texts back, joining each code text with
 * its factor. meldet_ suppresses exit and focus handling while a check shows its message.
 */
#include "editors/blatt_ventil2.h"

#include "editors/dienste.h"
#include "editors/routinen.h"
#include "editors/ventilfelder.h"
#include "editors/widgets.h"
#include "editors/hilfe.h"

#include "fields/codelisten.h"
#include "fields/einheiten.h"
#include "fields/innenteile.h"
#include "fields/numtext.h"
#include "fields/referenzdb.h"
#include "fields/zahltexte.h"
#include "platform/dialogs.h"
#include "positions/posformat.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <array>
#include <string>

namespace editors {

namespace {

// Text n of the data-sheet text set.
QString D(int n)
{
    return Text(Texte().Datenblatt, n);
}

// Index i is the code list of the i-th combo in fuelle and codeSpeichern (packing, sealing edge,
// balancing, leakage, bonnet). Reordering it breaks both.
constexpr std::array<const char*, 5> kListen{fields::Codeliste::STOPFB, fields::Codeliste::DICHTK,
                                             fields::Codeliste::DRENTL, fields::Codeliste::LECKKL,
                                             fields::Codeliste::OTEIL};

} // namespace

void RegistriereVentilblatt2()
{
    RegistriereEditor(EditorArt::VentilStd2, [](TPositionsfenster& form, QWidget* owner) -> TEditorBasis* {
        return new Tvendaformstd2(form, owner);
    });
}

Tvendaformstd2::Tvendaformstd2(TPositionsfenster& form, QWidget* owner)
    : TEditorBasis(form, EditorArt::VentilStd2, owner)
{
    setObjectName(QStringLiteral("vendaformstd2"));
    // fuelle must follow baue, since it fills the widgets baue creates.
    setProperty("helpContext", 9250);
    baue();
    fuelle();
}

void Tvendaformstd2::baue()
{
    auto* g = new QGridLayout(this);
    TZeilenbau z(this, g);
    z.Zeile({kdl = z.Label("kdl"), kdedit = z.Edit("kdedit"), kdecbox = z.Combo("kdecbox", false)});
    // The friction rows: the part, then its friction force.
    z.Zeile({stopfbuchsel = z.Label("stopfbuchsel"), stopfbuchsecbox = z.Combo("stopfbuchsecbox", true),
             f1l = z.Label("f1l"), reibf1edit = z.Edit("reibf1edit")});
    z.Zeile({dichtkantel = z.Label("dichtkantel"), dichtkantecbox = z.Combo("dichtkantecbox", true),
             f2l = z.Label("f2l"), reibf2edit = z.Edit("reibf2edit")});
    z.Zeile({drentll = z.Label("drentll"), drentlcbox = z.Combo("drentlcbox", true), f3l = z.Label("f3l"),
             reibf3edit = z.Edit("reibf3edit")});
    z.Zeile({leckagekll = z.Label("leckagekll"), leckageklcbox = z.Combo("leckageklcbox", true)});
    z.Zeile({oberteill = z.Label("oberteill"), oberteilcbox = z.Combo("oberteilcbox", true)});
    z.Zeile({Innenteilel = z.Label("Innenteilel"), InnenteileCBox = z.Combo("InnenteileCBox", true)});
    okbtn = z.Knopf("okbtn");
    HelpBtn = z.Knopf("HelpBtn");
    g->addWidget(okbtn, 7, 2);
    g->addWidget(HelpBtn, 7, 3);

    // User changes only: filling the sheet changes nothing.
    connect(kdedit, &QLineEdit::textEdited, this, [this] { Form().Satz().Change(); });
    // A unit choice converts the Kd value and its text to the new unit.
    connect(kdecbox, &QComboBox::activated, this, [this](int i) { kdEinheitGewechselt(i); });
    for (QLineEdit* e : {reibf1edit, reibf2edit, reibf3edit})
        connect(e, &QLineEdit::textEdited, this, [this] { Form().Satz().Change(); });
    // The handler is connected to both activated and, for editable combos, the line edit's
    // textEdited, so a picked item and typed text both act. Non-editable combos have no line edit.
    auto geaendert = [this](QComboBox* c, auto handler) {
        connect(c, &QComboBox::activated, this, handler);
        if (c->lineEdit())
            connect(c->lineEdit(), &QLineEdit::textEdited, this, handler);
    };
    // A new packing stores its code and drops f1: it is set to 0 and the edit is emptied, so no
    // factor of the former packing remains. The drop on balancing below works the same way for f3.
    geaendert(stopfbuchsecbox, [this] {
        codeSpeichern(stopfbuchsecbox);
        Dateiwerte(Form()).reibung[0] = 0;
        reibf1edit->clear();
        Form().Satz().Change();
    });
    // The sealing edge instead may preset f2 from its code.
    geaendert(dichtkantecbox, [this] { dichtkanteGewechselt(); });
    geaendert(drentlcbox, [this] {
        codeSpeichern(drentlcbox);
        Dateiwerte(Form()).reibung[2] = 0;
        reibf3edit->clear();
        Form().Satz().Change();
    });
    // These three only mark the position as changed; their codes are stored when the field is
    // left.
    for (QComboBox* c : {leckageklcbox, oberteilcbox, InnenteileCBox})
        geaendert(c, [this] { Form().Satz().Change(); });
    connect(okbtn, &QPushButton::clicked, this, [this] { Deaktivieren(); });
    HilfeKnopf(HelpBtn, kHilfeKnopf);
}

void Tvendaformstd2::fuelle()
{
    TPositionsfenster& f = Form();
    okbtn->setText(OKText());
    HelpBtn->setText(HilfeText());
    kdl->setText(D(41));
    stopfbuchsel->setText(D(42));
    dichtkantel->setText(D(43));
    leckagekll->setText(D(44));
    oberteill->setText(D(60));
    drentll->setText(D(61));
    f1l->setText(D(57));
    f2l->setText(D(58));
    f3l->setText(D(59));
    Innenteilel->setText(fields::DbSprachText(997));

    // Unit list 36 for the "SI" unit system, 37 otherwise.
    kdecbox->addItems(fields::UnitLists.at(f.Satz().Einheitensystem == u"SI" ? 36 : 37));
    kdecbox->setCurrentIndex(f.Satz().kd_ui);

    TGitter* g = f.venda2grid;
    kdedit->setText(Zelle(g, 1, 0));
    const std::array<QLineEdit*, 3> reib{reibf1edit, reibf2edit, reibf3edit};
    // fuelle and Zurueckschreiben both read and write these combos at grid rows 1 to 5.
    const std::array<QComboBox*, 5> combos{stopfbuchsecbox, dichtkantecbox, drentlcbox, leckageklcbox, oberteilcbox};
    for (std::size_t i = 0; i < combos.size(); ++i) {
        QStringList texte;
        fields::FillCodeListTexts(QLatin1String(kListen[i]), texte);
        // The bonnet list gets "IT-L" appended after its code-list texts.
        if (combos[i] == oberteilcbox)
            texte << QStringLiteral("IT-L");
        combos[i]->addItems(texte);
        const QString zelle = Zelle(g, 1, int(i) + 1);
        // For the friction rows the cell holds "text (factor)": the part in parentheses goes to
        // the edit, the text before it to the combo. "X (0.5)" gives "X" and "0.5".
        if (i < 3) {
            reib[i]->setText(fields::TextInKlammern(zelle));
            WaehleEintrag(combos[i], fields::TextVorKlammer(zelle), true);
        } else {
            WaehleEintrag(combos[i], zelle, true);
        }
    }
    InnenteileCBox->addItems(fields::InnenteilWerkstoffe(fields::DbSprachcode()));
    WaehleEintrag(InnenteileCBox, Zelle(g, 1, 6), true);
}

QWidget* Tvendaformstd2::ZeilenControl(int zeile) const
{
    const std::array<QWidget*, 7> c{kdedit,        stopfbuchsecbox, dichtkantecbox, drentlcbox,
                                    leckageklcbox, oberteilcbox,    InnenteileCBox};
    return zeile >= 0 && zeile < 7 ? c[std::size_t(zeile)] : nullptr;
}

void Tvendaformstd2::showEvent(QShowEvent* event)
{
    TEditorBasis::showEvent(event);
    if (meldet_)
        return;
    TGitter* g = Form().venda2grid;
    // Only when the grid's value column is current does the control of its current row take focus.
    // A row outside 0 to 6 gives nullptr and nothing happens.
    if (g->currentColumn() == 1)
        if (QWidget* w = ZeilenControl(g->currentRow()))
            w->setFocus();
}

void Tvendaformstd2::codeSpeichern(QComboBox* combo)
{
    positions::Dateiwerte& w = Dateiwerte(Form());
    // ziel[i], combos[i] and kListen[i] describe the same field.
    QString* ziel[] = {&w.packing_v, &w.sealing_v, &w.balanced_v, &w.leakage_v, &w.bonnet_v};
    const std::array<QComboBox*, 5> combos{stopfbuchsecbox, dichtkantecbox, drentlcbox, leckageklcbox, oberteilcbox};
    for (std::size_t i = 0; i < combos.size(); ++i) {
        if (combos[i] != combo)
            continue;
        QString code;
        fields::CodeOfText(QLatin1String(kListen[i]), combo->currentText(), code);
        *ziel[i] = code.isEmpty() ? combo->currentText() : code;
    }
}

void Tvendaformstd2::dichtkanteGewechselt()
{
    codeSpeichern(dichtkantecbox);
    // The reference is taken after codeSpeichern, so it reads the new code.
    const QString& code = Dateiwerte(Form()).sealing_v;
    double& f2 = Dateiwerte(Form()).reibung[1];
    // Example: code "weichd." sets f2 to 0.3 and shows it. Any other code leaves f2 and its edit
    // as they were.
    const std::pair<const char*, double> vorgaben[] = {{"metallisch", 2.0}, {"eingeschl.", 20.0}, {"weichd.", 0.3}};
    for (const auto& [k, wert] : vorgaben)
        if (code == QLatin1String(k)) {
            f2 = wert;
            reibf2edit->setText(fields::KurzZahlText(f2));
        }
    Form().Satz().Change();
}

void Tvendaformstd2::kdEinheitGewechselt(int index)
{
    TPositionsfenster& f = Form();
    f.Satz().kd_ui = index;
    TEinheitenwahl& wahl = f.Einheitenwahl();
    // Kd (Dateiwerte sd) and its edit are converted from wahl.vorher to the new unit, and vorher
    // then follows. Without that, the next change would start from the wrong unit.
    fields::ConvertUnit(f.Satz(), QStringLiteral("dn"), Dateiwerte(f).sd, kdedit, fields::UnitTableMmInch, wahl.vorher, index,
                        1, false);
    wahl.vorher = index;
    f.Changeohnegrau();
}

void Tvendaformstd2::reibungPruefen(int i)
{
    TPositionsfenster& f = Form();
    QLineEdit* e = i == 0 ? reibf1edit : i == 1 ? reibf2edit : reibf3edit;
    double& wert = Dateiwerte(f).reibung[std::size_t(i)];
    fields::ParseEditValue(e, wert, f.Satz().Eingabefehler, this);
    if (f.Satz().Eingabefehler)
        return;
    // An empty edit is not range-checked.
    if (e->text().isEmpty())
        return; // f3 is 0 then; f1 and f2 stay "not given"
    // f1 and f2 must be above 0; f3 may be 0. For example, f1 = 0 is an error, while f3 = 0 is
    // shown again in short form.
    const bool ok = i < 2 ? wert > 0 : wert >= 0;
    if (ok) {
        e->setText(i < 2 ? fields::KurzZahlText(wert) : fields::KurzZahlTextPositiv(wert));
        return;
    }
    f.Satz().Eingabefehler = true;
    // meldet_ stays set for the whole message, so the dialog's focus changes reach no exit
    // handling. The sheet is raised first so the dialog appears over it.
    meldet_ = true;
    raise();
    activateWindow();
    platform::messageDlg(i < 2 ? fields::Meldungen(250, 252) : fields::Meldungen(253, 255), platform::MsgKind::Error,
                         platform::mbOK, 0, this);
    meldet_ = false;
    e->setFocus();
    // The focus returns to the bad edit with its text selected, up to 20 characters.
    e->setSelection(0, 20);
}

void Tvendaformstd2::FeldVerlassen(QWidget* fokus)
{
    TPositionsfenster& f = Form();
    if (fokus == kdedit) {
        fields::ParseEditValue(kdedit, Dateiwerte(f).sd, f.Satz().Eingabefehler, this);
    } else if (fokus == reibf1edit || fokus == reibf2edit || fokus == reibf3edit) {
        reibungPruefen(fokus == reibf1edit ? 0 : fokus == reibf2edit ? 1 : 2);
    } else if (fokus == kdecbox) {
        // kdecbox is listed before the general combo branch, so it is not treated as a code combo.
        UnitComboExit(kdecbox, f.Einheitenwahl(), kdedit, kdedit, kdedit);
    } else if (fokus == InnenteileCBox) {
        ComboExitRestore(InnenteileCBox);
        // The item index; -1 for a typed text or none.
        f.Satz().Innenteilwerkstoff = QString::number(InnenteileCBox->findText(InnenteileCBox->currentText()));
    } else if (auto* c = qobject_cast<QComboBox*>(fokus)) {
        ComboExitRestore(c);
        codeSpeichern(c);
    }
}

void Tvendaformstd2::Zurueckschreiben()
{
    TPositionsfenster& f = Form();
    TGitter* g = f.venda2grid;
    QWidget* fokus = focusWidget();
    int zeile = -1;
    // The grid's current cell follows the focused control. The unit combo counts as row 0, and
    // each friction edit as the row of its combo.
    for (int r = 0; r < 7; ++r)
        if (fokus == ZeilenControl(r))
            zeile = r;
    if (fokus == kdecbox)
        zeile = 0;
    else if (fokus == reibf1edit || fokus == reibf2edit || fokus == reibf3edit)
        zeile = fokus == reibf1edit ? 1 : fokus == reibf2edit ? 2 : 3;
    if (zeile >= 0)
        g->setCurrentCell(zeile, 1);

    const QStringList& einheiten = fields::UnitLists.at(f.Satz().Einheitensystem == u"SI" ? 36 : 37);
    const int ui = kdecbox->currentIndex();
    // The caption gets an empty unit when the index is outside the list, for example -1.
    SetzeZelle(g, 0, 0,
               D(41) + QStringLiteral(" [") + (ui >= 0 && ui < einheiten.size() ? einheiten[ui] : QString())
                   + QStringLiteral("]"));
    SetzeZelle(g, 1, 0, kdedit->text());
    const std::array<std::pair<QComboBox*, QLineEdit*>, 3> reib{
        {{stopfbuchsecbox, reibf1edit}, {dichtkantecbox, reibf2edit}, {drentlcbox, reibf3edit}}};
    for (std::size_t i = 0; i < reib.size(); ++i) {
        const QString text = reib[i].first->currentText();
        const QString r = reib[i].second->text();
        SetzeZelle(g, 1, int(i) + 1,
                   text.isEmpty() ? QString() : r.isEmpty() ? text : text + QStringLiteral(" (") + r + u')');
    }
    SetzeZelle(g, 1, 4, leckageklcbox->currentText());
    SetzeZelle(g, 1, 5, oberteilcbox->currentText());
    SetzeZelle(g, 1, 6, InnenteileCBox->currentText());
    // An index of -1 keeps the stored unit.
    f.Satz().kd_ui = ui < 0 ? f.Satz().kd_ui : ui;
    if (!f.Satz().Gespeichert)
        f.Satz().Change();
}

bool Tvendaformstd2::FeldTaste(QWidget* w, int key)
{
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (w == kdedit) {
        // Any key in the Kd edit sets Einheitenwahl().fall to 1.
        Form().Einheitenwahl().fall = 1;
        if (key == Qt::Key_PageDown) {
            kdecbox->setFocus();
            return true;
        }
    }
    if (w == kdecbox) {
        int k = key;
        UnitComboKeyDown(1, kdedit, kdedit, kdedit, k);
        // Every key on the unit combo goes to UnitComboKeyDown, but only Enter is reported as
        // handled.
        return enter;
    }
    if (enter) {
        if (w == reibf1edit || w == reibf2edit || w == reibf3edit) {
            (w == reibf1edit ? stopfbuchsecbox : w == reibf2edit ? dichtkantecbox : drentlcbox)->setFocus();
            return true;
        }
        if (w == InnenteileCBox) {
            // On to the pipe sheet: this one commits first.
            TPositionsfenster* f = &Form();
            // The sheet commits before leaving; when Deaktivieren refuses, it stays. Otherwise
            // page 2 opens with the pipe editor at row 0.
            if (!Deaktivieren())
                return true;
            if (f->TabbedNotebook2->ZeigeSeite(2)) {
                f->rohrdagrid->setCurrentCell(0, 1);
                f->rohrdagrid->setFocus();
                f->OeffneEditor(EditorArt::Rohr);
            }
            return true;
        }
        // Enter on rows 0 to 5 moves to the next row; an Enter on the Kd edit arrives here too.
        for (int r = 0; r < 6; ++r)
            if (w == ZeilenControl(r)) {
                ZeilenControl(r + 1)->setFocus();
                return true;
            }
    }
    if (key == Qt::Key_PageUp) {
        if (w == stopfbuchsecbox || w == dichtkantecbox || w == drentlcbox) {
            (w == stopfbuchsecbox ? reibf1edit : w == dichtkantecbox ? reibf2edit : reibf3edit)->setFocus();
            return true;
        }
    }
    return false;
}

void Tvendaformstd2::FeldBetreten(QWidget* w)
{
    if (w == kdecbox)
        UnitComboEnter(kdecbox, 1, Form().Einheitenwahl(), kdedit, kdedit, kdedit);
    else if (auto* c = qobject_cast<QComboBox*>(w))
        ComboEnterRemember(c);
    else
        TEditorBasis::FeldBetreten(w);
}

void Tvendaformstd2::FeldVerlassenBeiFokusverlust(QWidget* w, const QFocusEvent* event)
{
    // The focus moves of an exit's own message leave no field.
    if (!meldet_)
        TEditorBasis::FeldVerlassenBeiFokusverlust(w, event);
}

} // namespace editors
