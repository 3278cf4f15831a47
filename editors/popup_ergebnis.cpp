/*
 * Implements the three popup editors for a valve position's result grids. Tergebnis1form only
 * displays the required values per case, and its combos reformat or convert them from the numbers
 * stored in Rechenzellen. Tergebnis2form edits the valve factors and Tergebnis3form the noise
 * quantities, whose rows GeraeuschlayoutVon picks from the state and the calculation standard.
 * Each editor parses an edit into Rechenzellen when the field is left and writes all texts back to
 * its grid in Zurueckschreiben. Enter on the last field of a case closes the popup and opens the
 * other one, so a case's factors lead to its noise, and its noise leads to the next case's
 * factors.
 */
#include "editors/popup_ergebnis.h"

#include "editors/dienste.h"
#include "editors/routinen.h"
#include "editors/widgets.h"
#include "editors/hilfe.h"

#include "fields/einheiten.h"
#include "fields/felder_db.h"
#include "fields/numtext.h"
#include "fields/zahltexte.h"
#include "valves/rechenzellen.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace editors {

namespace {
// Inches per millimetre, as every inch text of the program.
constexpr double kZollProMm = 0.03937;

// An exact text match selects that entry; a caption matching no entry, an empty one included,
// selects the first entry.
void waehleText(QComboBox* combo, const QString& text)
{
    const int i = combo->findText(text);
    combo->setCurrentIndex(i >= 0 ? i : 0);
}
} // namespace

Tergebnis1form::Tergebnis1form(TPositionsfenster& form, QWidget* owner)
    : TEditorBasis(form, EditorArt::Ergebnis1, owner)
{
    setObjectName(QStringLiteral("ergebnis1form"));
    setProperty("helpContext", 8150);
    const Textgruppen& t = Texte();
    const TGitter* grid = form.ergebnis1grid;
    auto* g = new QGridLayout(this);
    // The case headers 1 to 3 sit in layout columns 2 to 4, because columns 0 and 1 hold the row
    // labels and combos.
    for (int c = 1; c <= 3; ++c)
        g->addWidget(new QLabel(QString::number(c), this), 0, c + 1);
    static const char* const namen[5] = {"kv%1edit", "dnerf%1edit", "v2%1edit", "sdp%1edit", "stroemung%1edit"};
    for (int r = 0; r < 5; ++r)
        for (int c = 1; c <= 3; ++c) {
            // The edits are indexed [row][case] with cases 1 to 3, so index 0 of each row is
            // unused. They are disabled because this popup only displays results.
            auto* e = new QLineEdit(Zelle(grid, c, r), this);
            e->setObjectName(QString::fromLatin1(namen[r]).arg(c));
            e->setEnabled(false);
            edits[std::size_t(r)][std::size_t(c)] = e;
            g->addWidget(e, r + 1, c + 1);
        }
    auto combo = [this](const char* name) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->installEventFilter(this);
        return c;
    };
    kvlcbox = combo("kvlcbox");
    kvlcbox->addItems({Text(t.Ergebnis, 10), Text(t.Ergebnis, 11)});
    // Column 0 of each grid row holds the caption text of the current choice.
    waehleText(kvlcbox, Zelle(grid, 0, 0));
    dnerlcbox = combo("dnerlcbox");
    dnerlcbox->addItems({Text(t.Ergebnis, 12), Text(t.Ergebnis, 13)});
    waehleText(dnerlcbox, Zelle(grid, 0, 1));
    v2ecbox = combo("v2ecbox");
    const bool si = form.Satz().Einheitensystem == u"SI";
    // Picks one of four unit lists, by whether Zustand is 0 and whether the unit system is SI. The
    // current entry is then taken from w_ui.
    v2ecbox->addItems(fields::UnitLists[std::size_t(form.Satz().Zustand == 0 ? (si ? 32 : 33) : (si ? 34 : 35))]);
    v2ecbox->setCurrentIndex(form.Satz().w_ui);
    v2l = new QLabel(Text(t.Ergebnis, 5), this);
    sdpl = new QLabel(Text(t.Ergebnis, 7), this);
    stroemungl = new QLabel(Text(t.Ergebnis, 8), this);
    g->addWidget(kvlcbox, 1, 0, 1, 2);
    g->addWidget(dnerlcbox, 2, 0, 1, 2);
    g->addWidget(v2l, 3, 0), g->addWidget(v2ecbox, 3, 1);
    g->addWidget(sdpl, 4, 0);
    g->addWidget(stroemungl, 5, 0);
    okbtn = new QPushButton(OKText(), this);
    okbtn->setObjectName(QStringLiteral("okbtn"));
    okbtn->setAutoDefault(false);
    HelpBtn = new QPushButton(HilfeText(), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    HelpBtn->setAutoDefault(false);
    g->addWidget(okbtn, 6, 2), g->addWidget(HelpBtn, 6, 3);
    connect(okbtn, &QPushButton::clicked, this, [this] { Deaktivieren(); });
    HilfeKnopf(HelpBtn);
    // The handlers are connected only after the initial selections, so setting up the combos
    // triggers none of them.
    connect(kvlcbox, &QComboBox::currentIndexChanged, this, [this](int i) { kvGewechselt(i); });
    connect(dnerlcbox, &QComboBox::currentIndexChanged, this, [this](int i) { dnGewechselt(i); });
    connect(v2ecbox, &QComboBox::currentIndexChanged, this, [this](int i) { geschwGewechselt(i); });
    aufbau_ = false;
}

void Tergebnis1form::kvGewechselt(int index)
{
    if (aufbau_)
        return;
    // Recomputes from the stored KvErf rather than from the edit text, so switching back and forth
    // never piles up rounding. Empty edits stay empty. For example, with index 1 a stored 10 shows
    // as 10 * KvCvFaktor.
    const valves::Rechenzellen& z = Form().Satz().Zellen();
    for (int c = 1; c <= 3; ++c) {
        QLineEdit* e = edits[0][std::size_t(c)];
        if (!e->text().isEmpty())
            e->setText(fields::FormatiereSignifikant(index == 1 ? z.KvErf[c] * fields::KvCvFaktor : z.KvErf[c]));
    }
    Form().Changeohnegrau();
}

void Tergebnis1form::dnGewechselt(int index)
{
    if (aufbau_)
        return;
    const valves::Rechenzellen& z = Form().Satz().Zellen();
    for (int c = 1; c <= 3; ++c) {
        QLineEdit* e = edits[1][std::size_t(c)];
        if (e->text().isEmpty())
            continue;
        // For example, a DnErf of 50 mm gives 50 * 0.03937 = 1.9685, formatted to significant
        // digits and followed by an inch mark.
        e->setText(index == 1 ? fields::FormatiereSignifikant(z.DnErf[c] * kZollProMm) + u'"'
                              : fields::FormatiereSignifikant(z.DnErf[c]));
    }
    Form().Changeohnegrau();
}

void Tergebnis1form::geschwGewechselt(int index)
{
    // Index -1 arrives when the combo has no selection, and it is ignored.
    if (aufbau_ || index < 0)
        return;
    TPositionsfenster& f = Form();
    valves::Rechenzellen& z = f.Satz().Zellen();
    // Converts a copy case by case from the old unit w_ui to the chosen one, so a failure in any
    // case leaves all stored velocities untouched.
    fields::FallWerte w = z.Austrittsgeschw;
    try {
        for (int c = 1; c <= 3; ++c)
            fields::ConvertUnit(f.Satz(), QStringLiteral("v"), w[c], fields::UnitTableVelocity, f.Satz().w_ui, index, c);
    } catch (const fields::EinheitenFehler&) {
        // A case that cannot convert (Mach without its sound speed): the
        // unit stays, nothing is converted.
        const QSignalBlocker sperre(v2ecbox);
        v2ecbox->setCurrentIndex(f.Satz().w_ui);
        return;
    }
    // The stored velocities are now in the new unit, and w_ui and Einheitenwahl().vorher record
    // it, so the next switch converts from here.
    z.Austrittsgeschw = w;
    for (int c = 1; c <= 3; ++c) {
        QLineEdit* e = edits[2][std::size_t(c)];
        if (!e->text().isEmpty())
            e->setText(fields::FormatiereSignifikant(w[c]));
    }
    f.Satz().w_ui = index;
    f.Einheitenwahl().vorher = index;
    f.Changeohnegrau();
}

void Tergebnis1form::FeldBetreten(QWidget* w)
{
    if (auto* c = qobject_cast<QComboBox*>(w))
        UnitComboEnter(c, 0, Form().Einheitenwahl(), nullptr, nullptr, nullptr);
}

void Tergebnis1form::FeldVerlassenBeiFokusverlust(QWidget* w, const QFocusEvent* event)
{
    // The display switches have no exit: every focus-out takes the colours.
    Q_UNUSED(event);
    if (auto* c = qobject_cast<QComboBox*>(w))
        ComboExitRestore(c);
}

void Tergebnis1form::Zurueckschreiben()
{
    TPositionsfenster& f = Form();
    for (int r = 0; r < 5; ++r)
        for (int c = 1; c <= 3; ++c)
            SetzeZelle(f.ergebnis1grid, c, r, edits[std::size_t(r)][std::size_t(c)]->text());
    f.Satz().kv_ui = kvlcbox->currentIndex();
    f.Satz().dnreq_ui = dnerlcbox->currentIndex();
    f.Satz().w_ui = v2ecbox->currentIndex();
    f.Satz().CaptionValveResultGrid();
}

// ---- valve factors ---------------------------------------------------------

namespace {

QPushButton* knopf(QWidget* eltern, const char* name, const QString& text)
{
    auto* k = new QPushButton(text, eltern);
    k->setObjectName(QLatin1String(name));
    k->setAutoDefault(false);
    return k;
}

bool istEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Parses an edit into its case value; case 1 then fills empty cases 2, 3.
void parseFall(TPositionsfenster& f, QWidget* fenster, const std::array<QLineEdit*, 4>& reihe,
               fields::FallWerte& werte, int fall)
{
    // Input errors are recorded in the record's Eingabefehler.
    fields::ParseEditValue(reihe[std::size_t(fall)], werte[fall], f.Satz().Eingabefehler, fenster);
    if (fall == 1)
        CopyCaseToEmptyCases(reihe[1], reihe[2], reihe[3], f.Satz().Eingabefehler, werte[1], werte[2], werte[3]);
}

} // namespace

Tergebnis2form::Tergebnis2form(TPositionsfenster& form, QWidget* owner)
    : TEditorBasis(form, EditorArt::Ergebnis2, owner)
{
    setObjectName(QStringLiteral("ergebnis2form"));
    // Liquids have a page of their own.
    setProperty("helpContext", form.Satz().Zustand == 0 ? 8210 : 8220);
    const TGitter* grid = form.ergebnis2grid;
    auto* g = new QGridLayout(this);
    for (int c = 1; c <= 3; ++c)
        g->addWidget(new QLabel(QString::number(c), this), 0, c);
    static const char* const namen[5] = {"y%1edit", "x%1edit", "fl%1edit", "xt%1edit", "fd%1edit"};
    static const char* const labels[5] = {"ylabel", "xlabel", "fllabel", "xtlabel", "fdlabel"};
    for (int r = 0; r < 5; ++r) {
        auto* l = new QLabel(Zelle(grid, 0, r), this);
        l->setObjectName(QLatin1String(labels[r]));
        g->addWidget(l, r + 1, 0);
        for (int c = 1; c <= 3; ++c) {
            auto* e = new QLineEdit(Zelle(grid, c, r), this);
            e->setObjectName(QString::fromLatin1(namen[r]).arg(c));
            // Rows 0 and 1 are display only. In rows 2 to 4 every keystroke marks the record
            // changed.
            e->setEnabled(r >= 2);
            e->installEventFilter(this);
            if (r >= 2)
                connect(e, &QLineEdit::textEdited, this, [this] { Form().Satz().Change(); });
            edits[std::size_t(r)][std::size_t(c)] = e;
            g->addWidget(e, r + 1, c);
        }
    }
    okbtn = knopf(this, "okbtn", OKText());
    HelpBtn = knopf(this, "HelpBtn", HilfeText());
    g->addWidget(okbtn, 6, 2), g->addWidget(HelpBtn, 6, 3);
    connect(okbtn, &QPushButton::clicked, this, [this] { Deaktivieren(); });
    HilfeKnopf(HelpBtn);
    // The popup reopens on the grid's current cell, but only when that cell is an editable one
    // (rows 2 to 4, columns 1 to 3). showEvent focuses it after the base class has shown the
    // popup.
    const int r = grid->currentRow(), c = grid->currentColumn();
    if (r >= 2 && r <= 4 && c >= 1 && c <= 3)
        letzterFokus_ = edits[std::size_t(r)][std::size_t(c)];
}

void Tergebnis2form::showEvent(QShowEvent* event)
{
    TEditorBasis::showEvent(event);
    if (letzterFokus_)
        letzterFokus_->setFocus();
}

bool Tergebnis2form::finde(const QWidget* w, int& zeile, int& fall) const
{
    // Searches only rows 2 to 4, so the display rows never count as fields. On false, zeile and
    // fall are left past their ranges and carry no meaning.
    for (zeile = 2; zeile < 5; ++zeile)
        for (fall = 1; fall <= 3; ++fall)
            if (edits[std::size_t(zeile)][std::size_t(fall)] == w)
                return true;
    return false;
}

void Tergebnis2form::FeldVerlassen(QWidget* fokus)
{
    int r = 0, c = 0;
    if (!finde(fokus, r, c))
        return;
    valves::Rechenzellen& z = Form().Satz().Zellen();
    // Row 2 parses into FaktorFL, row 3 into FaktorXtKc and row 4 into FaktorFd.
    fields::FallWerte& werte = r == 2 ? z.FaktorFL : r == 3 ? z.FaktorXtKc : z.FaktorFd;
    SetzeFokusfarben(fokus, false);
    parseFall(Form(), this, edits[std::size_t(r)], werte, c);
}

void Tergebnis2form::FeldBetreten(QWidget* w)
{
    int r = 0, c = 0;
    if (finde(w, r, c)) {
        letzterFokus_ = w;
        TEditorBasis::FeldBetreten(w);
    }
}

void Tergebnis2form::FeldVerlassenBeiFokusverlust(QWidget* w, const QFocusEvent* event)
{
    // The exit sets the colours back itself.
    if (!NurFensterwechsel(event))
        FeldVerlassen(w);
}

bool Tergebnis2form::FeldTaste(QWidget* w, int key)
{
    int r = 0, c = 0;
    if (!finde(w, r, c) || !istEnter(key))
        return false;
    // Enter moves down within the same case, from row 2 to 3 to 4.
    if (r < 4) {
        edits[std::size_t(r + 1)][std::size_t(c)]->setFocus(Qt::TabFocusReason);
        return true;
    }
    // The last factor of a case goes on to the noise of the same case.
    TPositionsfenster& f = Form();
    // The next popup opens only when Deaktivieren returns true. The key counts as handled either
    // way.
    if (Deaktivieren()) {
        f.TabbedNotebook3->ZeigeSeite(2);
        f.ergebnis3grid->setCurrentCell(0, c);
        f.OeffneEditor(EditorArt::Ergebnis3);
    }
    return true;
}

void Tergebnis2form::Zurueckschreiben()
{
    TPositionsfenster& f = Form();
    for (int r = 0; r < 5; ++r)
        for (int c = 1; c <= 3; ++c)
            SetzeZelle(f.ergebnis2grid, c, r, edits[std::size_t(r)][std::size_t(c)]->text());
    f.Satz().BeschrifteErgebnis2Grid();
    int r = 0, c = 0;
    // Puts the grid cursor back on the last edited cell.
    if (finde(letzterFokus_, r, c))
        f.ergebnis2grid->setCurrentCell(r, c);
}

// ---- noise coefficients ----------------------------------------------------

Geraeuschlayout GeraeuschlayoutVon(int zustand, const QString& s)
{
    using G = Tergebnis3form;
    // Entries not set here keep Geraeuschlayout's own values, and the constructor treats a
    // negative row as hidden. For example, Zustand 0 with VDMA 79 shows Zy in grid row 0 and
    // DeltaLF in row 1 and leaves F1 and F2 unset. Any other standard at Zustand 0 shows all four,
    // and with KORDAN only Zy can be edited. For another Zustand, only VDMA 79, VDMA 89 and KORDAN
    // set any row.
    Geraeuschlayout l;
    if (zustand == 0) {
        if (s == u"VDMA 79") {
            l.zeilen[G::Zy] = 0;
            l.zeilen[G::DeltaLF] = 1;
            l.hilfe = 8330;
        } else {
            l.zeilen = {0, 1, 2, 3};
            l.nurZy = s == u"KORDAN";
            l.hilfe = s == u"KORDAN" ? 8310 : s == u"VDMA 89" ? 8320 : 0;
        }
    } else if (s == u"VDMA 79") {
        l.zeilen[G::DeltaLF] = 0;
        l.hilfe = 8350;
    } else if (s == u"VDMA 89" || s == u"KORDAN") {
        l.zeilen[G::F1] = 0;
        l.zeilen[G::F2] = 1;
        l.hilfe = 8340;
    }
    return l;
}

namespace {
// DeltaLF, and any other value, selects SchallDelta.
fields::FallWerte& geraeuschWerte(valves::Rechenzellen& z, int groesse)
{
    switch (groesse) {
    case Tergebnis3form::Zy: return z.FaktorZy;
    case Tergebnis3form::F1: return z.SchallTerm1;
    case Tergebnis3form::F2: return z.SchallTerm2;
    default: return z.SchallDelta;
    }
}
} // namespace

Tergebnis3form::Tergebnis3form(TPositionsfenster& form, QWidget* owner)
    : TEditorBasis(form, EditorArt::Ergebnis3, owner)
{
    setObjectName(QStringLiteral("ergebnis3form"));
    const TGitter* grid = form.ergebnis3grid;
    const Geraeuschlayout layout = GeraeuschlayoutVon(form.Satz().Zustand, form.Satz().Rechenstandard);
    zeilen = layout.zeilen;
    hilfeKontext = layout.hilfe;
    auto* g = new QGridLayout(this);
    for (int c = 1; c <= 3; ++c)
        g->addWidget(new QLabel(QString::number(c), this), 0, c);
    static const char* const namen[4] = {"zy%1edit", "f1%1edit", "f2%1edit", "deltalf%1edit"};
    static const char* const labels[4] = {"zylabel", "f1label", "f2label", "deltalflabel"};
    // A hidden quantity's widgets are made invisible and do not advance zeile, so the shown rows
    // stay packed from layout row 1 on.
    int zeile = 1;
    for (int k = 0; k < 4; ++k) {
        const int r = zeilen[std::size_t(k)];
        auto* l = new QLabel(r >= 0 ? Zelle(grid, 0, r) : QString(), this);
        l->setObjectName(QLatin1String(labels[k]));
        l->setVisible(r >= 0);
        g->addWidget(l, zeile, 0);
        for (int c = 1; c <= 3; ++c) {
            auto* e = new QLineEdit(r >= 0 ? Zelle(grid, c, r) : QString(), this);
            e->setObjectName(QString::fromLatin1(namen[k]).arg(c));
            e->setVisible(r >= 0);
            // When nurZy is set, only the Zy row can be edited.
            e->setEnabled(!(layout.nurZy && k != Zy));
            e->installEventFilter(this);
            connect(e, &QLineEdit::textEdited, this, [this] { Form().Satz().Change(); });
            edits[std::size_t(k)][std::size_t(c)] = e;
            g->addWidget(e, zeile, c);
        }
        if (r >= 0)
            ++zeile;
    }
    okbtn = knopf(this, "okbtn", OKText());
    HelpBtn = knopf(this, "HelpBtn", HilfeText());
    // The buttons go in layout row 5, below at most four quantity rows.
    g->addWidget(okbtn, 5, 2), g->addWidget(HelpBtn, 5, 3);
    connect(okbtn, &QPushButton::clicked, this, [this] { Deaktivieren(); });
    HilfeKnopf(HelpBtn);
    const int r = grid->currentRow(), c = grid->currentColumn();
    // Finds the quantity that sits in the grid's current row, so the popup reopens on that cell.
    for (int k = 0; k < 4; ++k)
        if (zeilen[std::size_t(k)] >= 0 && zeilen[std::size_t(k)] == r && c >= 1 && c <= 3)
            letzterFokus_ = edits[std::size_t(k)][std::size_t(c)];
}

void Tergebnis3form::showEvent(QShowEvent* event)
{
    TEditorBasis::showEvent(event);
    if (letzterFokus_)
        letzterFokus_->setFocus();
}

bool Tergebnis3form::finde(const QWidget* w, int& groesse, int& fall) const
{
    for (groesse = 0; groesse < 4; ++groesse)
        for (fall = 1; fall <= 3; ++fall)
            if (edits[std::size_t(groesse)][std::size_t(fall)] == w)
                return zeilen[std::size_t(groesse)] >= 0;
    return false;
}

void Tergebnis3form::FeldVerlassen(QWidget* fokus)
{
    int k = 0, c = 0;
    if (!finde(fokus, k, c))
        return;
    SetzeFokusfarben(fokus, false);
    parseFall(Form(), this, edits[std::size_t(k)], geraeuschWerte(Form().Satz().Zellen(), k), c);
}

void Tergebnis3form::FeldBetreten(QWidget* w)
{
    int k = 0, c = 0;
    if (finde(w, k, c)) {
        letzterFokus_ = w;
        TEditorBasis::FeldBetreten(w);
    }
}

void Tergebnis3form::FeldVerlassenBeiFokusverlust(QWidget* w, const QFocusEvent* event)
{
    // The exit sets the colours back itself.
    if (!NurFensterwechsel(event))
        FeldVerlassen(w);
}

bool Tergebnis3form::FeldTaste(QWidget* w, int key)
{
    int k = 0, c = 0;
    if (!finde(w, k, c) || !istEnter(key))
        return false;
    // The next shown and editable quantity of the same case.
    int naechste = -1;
    // Skips hidden and disabled quantities. With nurZy set, for example, Enter on Zy finds none
    // and goes straight on to the next case.
    for (int n = k + 1; n < 4 && naechste < 0; ++n)
        if (zeilen[std::size_t(n)] >= 0 && edits[std::size_t(n)][std::size_t(c)]->isEnabled())
            naechste = n;
    if (naechste >= 0) {
        edits[std::size_t(naechste)][std::size_t(c)]->setFocus(Qt::TabFocusReason);
        return true;
    }
    // The last one goes on to the factors of the next case.
    TPositionsfenster& f = Form();
    // After case 3 there is no next case, so the popup only closes, and only if Deaktivieren
    // returns true.
    if (Deaktivieren() && c < 3) {
        f.TabbedNotebook3->ZeigeSeite(1);
        // Row 2 is the first editable factor row, opened in the next case's column.
        f.ergebnis2grid->setCurrentCell(2, c + 1);
        f.OeffneEditor(EditorArt::Ergebnis2);
    }
    return true;
}

void Tergebnis3form::Zurueckschreiben()
{
    TPositionsfenster& f = Form();
    for (int k = 0; k < 4; ++k) {
        const int r = zeilen[std::size_t(k)];
        // A hidden quantity has no grid row, so nothing of it is written back.
        if (r < 0)
            continue;
        for (int c = 1; c <= 3; ++c)
            SetzeZelle(f.ergebnis3grid, c, r, edits[std::size_t(k)][std::size_t(c)]->text());
    }
    f.Satz().BeschrifteErgebnis3Grid();
    int k = 0, c = 0;
    if (finde(letzterFokus_, k, c))
        f.ergebnis3grid->setCurrentCell(zeilen[std::size_t(k)], c);
}

void RegistriereErgebnispopups()
{
    RegistriereEditor(EditorArt::Ergebnis1,
                      [](TPositionsfenster& form, QWidget* owner) { return new Tergebnis1form(form, owner); });
    RegistriereEditor(EditorArt::Ergebnis2,
                      [](TPositionsfenster& form, QWidget* owner) { return new Tergebnis2form(form, owner); });
    RegistriereEditor(EditorArt::Ergebnis3,
                      [](TPositionsfenster& form, QWidget* owner) { return new Tergebnis3form(form, owner); });
}

} // namespace editors
