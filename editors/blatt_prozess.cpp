// The process data sheet and the case-sheet frame it shares with the medium
// data sheet.
#include "editors/blatt_prozess.h"

#include "editors/dienste.h"
#include "editors/flashing.h"
#include "editors/routinen.h"
#include "editors/widgets.h"
#include "editors/hilfe.h"

#include "fields/einheiten.h"
#include "fields/numtext.h"
#include "fields/referenzdb.h"
#include "fields/zahltexte.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace editors {

namespace {

// Both the main Return key and the keypad Enter key count as Enter for every edit and unit combo
// on the sheet.
bool istEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// ---- the frame -------------------------------------------------------------

TFallBlatt::TFallBlatt(TPositionsfenster& form, EditorArt art, QWidget* owner)
    : TEditorBasis(form, art, owner)
{
    // The caption label sits on top and the grid below it; grid row 0 holds the three case headers
    // in columns 2 to 4, leaving column 0 for row labels and column 1 for unit combos; the OK and
    // Help buttons sit right-aligned after the stretch.
    auto* aussen = new QVBoxLayout(this);
    betriebsfl1 = new QLabel(this);
    betriebsfl1->setObjectName(QStringLiteral("betriebsfl1"));
    aussen->addWidget(betriebsfl1);
    raster_ = new QGridLayout;
    aussen->addLayout(raster_);
    for (int k = 0; k < 3; ++k) {
        auto* kopf = new QLabel(QString::number(k + 1), this);
        kopf->setObjectName(QStringLiteral("Label%1").arg(k + 1));
        kopf->setAlignment(Qt::AlignCenter);
        // Headers take drops and pass their events to this sheet's eventFilter, which runs the
        // column drag that copies one case onto another.
        kopf->setAcceptDrops(true);
        kopf->installEventFilter(this);
        koepfe_[std::size_t(k)] = kopf;
        raster_->addWidget(kopf, 0, 2 + k);
    }
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    okbtn = new QPushButton(OKText(), this);
    okbtn->setObjectName(QStringLiteral("okbtn"));
    okbtn->setAutoDefault(false);
    HelpBtn = new QPushButton(HilfeText(), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    HelpBtn->setAutoDefault(false);
    // The buttons take no focus: the field left stays the focused one, and
    // the deactivation decides whether it has anything to read.
    okbtn->setFocusPolicy(Qt::NoFocus);
    HelpBtn->setFocusPolicy(Qt::NoFocus);
    knoepfe->addWidget(okbtn);
    knoepfe->addWidget(HelpBtn);
    aussen->addLayout(knoepfe);
    // OK runs the same deactivation that Escape triggers in FeldTaste.
    connect(okbtn, &QPushButton::clicked, this, [this] { Deaktivieren(); });
    HilfeKnopf(HelpBtn, kHilfeKnopf);
}

// Appends a row of label, optional unit combo and three case edits, and returns its index; the
// lambdas capture that index, which stays valid because rows are only ever appended.
int TFallBlatt::NeueZeile(const QString& labelName, const QString& labelText, const QString& comboName,
                          const QString& editName)
{
    const int zeile = int(zeilen_.size());
    Zeile z;
    z.label = new QLabel(labelText, this);
    z.label->setObjectName(labelName);
    if (!comboName.isEmpty()) {
        z.combo = new QComboBox(this);
        z.combo->setObjectName(comboName);
        z.combo->installEventFilter(this);
        // Changes made while stumm_ is set (programmatic fills), and index -1 from a cleared
        // combo, are ignored; otherwise EinheitGewechselt gets the previous and new index, e.g.
        // switching from unit 0 to 2 calls EinheitGewechselt(zeile, 0, 2) and then stores 2.
        connect(z.combo, &QComboBox::currentIndexChanged, this, [this, zeile](int neu) {
            if (stumm_ || neu < 0)
                return;
            const int alt = vorherIndex_[std::size_t(zeile)];
            if (neu != alt)
                EinheitGewechselt(zeile, alt, neu);
            // The index is read back from the combo instead of taking `neu`, because
            // EinheitGewechselt may refill the combo.
            vorherIndex_[std::size_t(zeile)] = zeilen_[std::size_t(zeile)].combo->currentIndex();
        });
    }
    for (int k = 0; k < 3; ++k) {
        auto* e = new QLineEdit(this);
        e->setObjectName(editName + QString::number(k + 1));
        e->installEventFilter(this);
        // Each edit reports its row and its 1-based case (k + 1), except during muted fills.
        connect(e, &QLineEdit::textChanged, this, [this, zeile, k] {
            if (!stumm_)
                EditGeaendert(zeile, k + 1);
        });
        z.e[std::size_t(k)] = e;
    }
    zeilen_.push_back(z);
    // -1 marks "no unit yet" until FuelleCombo records the first real index.
    vorherIndex_.push_back(-1);
    return zeile;
}

// Hides every row, then places only the listed rows in grid rows 1 onward, in list order; unlisted
// rows stay hidden, and sichtbar_ keeps the list for KopiereFall and showEvent.
void TFallBlatt::Anordnen(const std::vector<int>& sichtbar)
{
    sichtbar_ = sichtbar;
    for (const Zeile& z : zeilen_) {
        z.label->hide();
        if (z.combo)
            z.combo->hide();
        for (QLineEdit* e : z.e)
            e->hide();
    }
    int r = 1;
    QWidget* vorher = nullptr;
    // Chains each widget after the previous one in the tab order; the first call only remembers
    // its widget.
    auto kette = [&](QWidget* w) {
        if (vorher)
            setTabOrder(vorher, w);
        vorher = w;
    };
    for (int i : sichtbar) {
        const Zeile& z = zeilen_[std::size_t(i)];
        raster_->addWidget(z.label, r, 0);
        z.label->show();
        if (z.combo) {
            raster_->addWidget(z.combo, r, 1);
            z.combo->show();
        }
        for (int k = 0; k < 3; ++k) {
            raster_->addWidget(z.e[std::size_t(k)], r, 2 + k);
            z.e[std::size_t(k)]->show();
        }
        ++r;
    }
    // Tab order: each row's edits, then its unit; the buttons last.
    for (int i : sichtbar) {
        const Zeile& z = zeilen_[std::size_t(i)];
        for (QLineEdit* e : z.e)
            kette(e);
        if (z.combo)
            kette(z.combo);
    }
    kette(okbtn);
    kette(HelpBtn);
}

// The refill runs muted so that clear and addItems do not reach the unit-change handler;
// std::exchange restores the earlier flag, so a nested call does not unmute early.
void TFallBlatt::FuelleCombo(QComboBox* combo, const QStringList& eintraege, int index)
{
    const bool warStumm = std::exchange(stumm_, true);
    combo->clear();
    combo->addItems(eintraege);
    // An out-of-range index falls back to entry 0, e.g. index 7 on a five-entry list selects entry
    // 0.
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : 0);
    stumm_ = warStumm;
    // The shown index becomes the "previous" one, so the next user change converts from it.
    for (std::size_t i = 0; i < zeilen_.size(); ++i)
        if (zeilen_[i].combo == combo)
            vorherIndex_[i] = combo->currentIndex();
}

// A linear search over all rows, including hidden ones; `fall` comes back 1-based.
bool TFallBlatt::FindeEdit(const QObject* o, int& zeile, int& fall) const
{
    for (std::size_t i = 0; i < zeilen_.size(); ++i)
        for (int k = 0; k < 3; ++k)
            if (zeilen_[i].e[std::size_t(k)] == o) {
                zeile = int(i);
                fall = k + 1;
                return true;
            }
    return false;
}

// Resolves the source of a field drag from the object name carried in the drag data.
QLineEdit* TFallBlatt::editNamens(const QString& name) const
{
    for (const Zeile& z : zeilen_)
        for (QLineEdit* e : z.e)
            if (e && e->objectName() == name)
                return e;
    return nullptr;
}

// Marks the edit that has focus now, so its focus-out exit is skipped while the focus moves to
// `ziel`; the mark is cleared again right after.
void TFallBlatt::FokusOhneVerlassen(QWidget* ziel)
{
    schonVerlassen_ = qobject_cast<QLineEdit*>(focusWidget());
    if (ziel)
        ziel->setFocus();
    schonVerlassen_ = nullptr;
}

void TFallBlatt::verlassen(int zeile, int fall)
{
    // A check that puts the focus back passes it through other edits on
    // the way; their exits must not run (one would clear the error flag).
    ++imVerlassen_;
    // The counter, not a bool, lets nested exits run while still keeping outside focus-outs
    // blocked until the outermost one returns.
    EditVerlassen(zeile, fall);
    --imVerlassen_;
}

void TFallBlatt::JetztVerlassen(int zeile, int fall)
{
    verlassen(zeile, fall);
}

// Ignores widgets that are not case edits; first moves the grid's current cell to the edit's row
// and case, so the grid follows the field being left.
void TFallBlatt::FeldVerlassen(QWidget* fokus)
{
    int zeile = 0, fall = 0;
    if (!FindeEdit(fokus, zeile, fall))
        return;
    if (TGitter* g = Gitter())
        g->setCurrentCell(GitterZeile(zeile), fall);
    // A field left as it was entered has nothing to read or copy: opening
    // and closing a sheet changes nothing. A pending error is checked again.
    auto* e = static_cast<QLineEdit*>(fokus);
    if (!Form().Satz().Eingabefehler && e->text() == e->property("eintrittText").toString())
        return;
    // imSchliessen_ reaches pruefeP1UeberP2, so a p1/p2 conflict found now is reported at once
    // rather than waiting for the other edit.
    imSchliessen_ = true;
    verlassen(zeile, fall);
    imSchliessen_ = false;
}

// Equal or out-of-range cases do nothing; otherwise each visible row's text is copied from case
// `quelle` to case `ziel`, and the target's exit parses and checks it row by row, e.g.
// KopiereFall(1, 3) copies column 1 into column 3.
void TFallBlatt::KopiereFall(int quelle, int ziel)
{
    if (quelle == ziel || quelle < 1 || quelle > 3 || ziel < 1 || ziel > 3)
        return;
    for (int i : sichtbar_) {
        QLineEdit* von = zeilen_[std::size_t(i)].e[std::size_t(quelle - 1)];
        QLineEdit* nach = zeilen_[std::size_t(i)].e[std::size_t(ziel - 1)];
        nach->setText(von->text());
        verlassen(i, ziel);
    }
}

// Converts each non-empty case edit of a row from unit `alt` to `neu`; a case that `moeglich`
// rejects or whose conversion throws EinheitenFehler is returned in the list, and `melden` is
// called for it after unmuting.
std::vector<int> TFallBlatt::UmrechnenJeFall(int zeile, const QString& groesse, const fields::TUnitTable& tabelle,
                                             int alt, int neu, fields::FallWerte& werte,
                                             const std::function<bool(int)>& moeglich,
                                             const std::function<void(int)>& melden)
{
    TPositionsfenster& f = Form();
    const Zeile& z = zeilen_[std::size_t(zeile)];
    std::vector<int> fehlend;
    // The converted texts are written muted, so a unit change does not count as an edit through
    // EditGeaendert.
    const bool warStumm = std::exchange(stumm_, true);
    for (int k = 1; k <= 3; ++k) {
        QLineEdit* e = z.e[std::size_t(k - 1)];
        if (e->text().isEmpty())
            continue;
        if (moeglich && !moeglich(k)) {
            fehlend.push_back(k);
            continue;
        }
        // ConvertUnit changes `v` in place; `werte[k]` and the text are updated only on success,
        // so a failed case keeps its old value and text.
        double v = fields::ParseFloatText(e->text());
        try {
            fields::ConvertUnit(f.Satz(), groesse, v, tabelle, alt, neu, k);
        } catch (const fields::EinheitenFehler&) {
            fehlend.push_back(k);
            continue;
        }
        werte[k] = v;
        e->setText(fields::FloatToDisplayText(v));
    }
    stumm_ = warStumm;
    if (melden && !fehlend.empty()) {
        // The user is still on the sheet: the boxes take the activation
        // without committing it half-way.
        const FeldVerlassenLaeuft laeuft(*this);
        for (int k : fehlend)
            melden(k);
    }
    return fehlend;
}

void TFallBlatt::showEvent(QShowEvent* event)
{
    // Records every edit's text as its entry text, so a field left unchanged is recognized as
    // having nothing to read.
    TEditorBasis::showEvent(event);
    for (const Zeile& z : zeilen_)
        for (QLineEdit* e : z.e)
            e->setProperty("eintrittText", e->text());
    TGitter* g = Gitter();
    betriebsfl1->setText(Zelle(g, 0, 0));
    // The edit of the grid's current cell.
    QLineEdit* ziel = nullptr;
    // The grid's current column chooses the case, clamped to 1..3, e.g. column 0 (the row header)
    // gives case 1; with no matching visible row, the first visible row takes the focus.
    const int fall = std::clamp(g->currentColumn(), 1, 3);
    for (int i : sichtbar_)
        if (GitterZeile(i) == g->currentRow())
            ziel = zeilen_[std::size_t(i)].e[std::size_t(fall - 1)];
    if (!ziel && !sichtbar_.empty())
        ziel = zeilen_[std::size_t(sichtbar_.front())].e[std::size_t(fall - 1)];
    if (ziel)
        ziel->setFocus();
}

// A press inside an edit's selected text starts a drag of the whole field
// (elsewhere the mouse selects as usual); an edit dropped on another gives
// it its text and runs the target's exit.
bool TFallBlatt::editZiehen(QLineEdit* e, QEvent* event, int zeile, int fall)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(event);
        // Every press first drops any pending field drag.
        ziehEdit_ = nullptr;
        if (m->button() != Qt::LeftButton || !e->hasSelectedText())
            return false;
        const int pos = e->cursorPositionAt(m->position().toPoint());
        if (pos < e->selectionStart() || pos > e->selectionEnd())
            return false;
        ziehEdit_ = e;
        ziehStart_ = m->position().toPoint();
        // The press is consumed so the selection stays in place for the drag.
        return true;
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (ziehEdit_ != e || !(m->buttons() & Qt::LeftButton))
            return false;
        // Movement below the platform drag distance is swallowed, so the edit does not reselect
        // while the drag is still undecided.
        if ((m->position().toPoint() - ziehStart_).manhattanLength() < QApplication::startDragDistance())
            return true;
        ziehEdit_ = nullptr;
        auto* daten = new QMimeData;
        daten->setText(e->text());
        // The custom format carries the source edit's object name; the plain text lets other
        // targets take the value too.
        daten->setData(QString::fromLatin1(kFallFeldMime), e->objectName().toUtf8());
        auto* drag = new QDrag(e);
        drag->setMimeData(daten);
        drag->exec(Qt::CopyAction);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (ziehEdit_ == e) {
            ziehEdit_ = nullptr;
            e->deselect();
        }
        return false;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        auto* d = static_cast<QDropEvent*>(event);
        // Drops without the sheet's field format, such as plain text from elsewhere, go on to the
        // edit's default handling.
        if (!d->mimeData()->hasFormat(QString::fromLatin1(kFallFeldMime)))
            return false;
        QLineEdit* quelle = editNamens(QString::fromUtf8(d->mimeData()->data(QString::fromLatin1(kFallFeldMime))));
        int qz = 0, qf = 0;
        // An unknown source, a drop onto itself, or a source that is not one of the case edits is
        // refused, but still consumed.
        if (!quelle || quelle == e || !FindeEdit(quelle, qz, qf)) {
            d->ignore();
            return true;
        }
        d->acceptProposedAction();
        // Enter and move only accept the drop; the text is copied, and the target's exit run, only
        // on the drop itself.
        if (event->type() == QEvent::Drop) {
            e->setText(quelle->text());
            verlassen(zeile, fall);
        }
        return true;
    }
    default:
        return false;
    }
}

const TFallBlatt::Zeile* TFallBlatt::comboZeile(const QObject* o) const
{
    for (const Zeile& z : zeilen_)
        if (z.combo && z.combo == o)
            return &z;
    return nullptr;
}

void TFallBlatt::FeldBetreten(QWidget* w)
{
    int zeile = 0, fall = 0;
    // Entering an edit sets its focus colours and records its entry text; entering a unit combo
    // passes the row's three edits and the position's unit choice to UnitComboEnter.
    if (FindeEdit(w, zeile, fall)) {
        auto* e = static_cast<QLineEdit*>(w);
        SetzeFokusfarben(e, true);
        e->setProperty("eintrittText", e->text());
    } else if (const Zeile* z = comboZeile(w)) {
        UnitComboEnter(z->combo, Form().Einheitenwahl(), z->e[0], z->e[1], z->e[2]);
    }
}

void TFallBlatt::FeldVerlassenBeiFokusverlust(QWidget* w, const QFocusEvent* event)
{
    int zeile = 0, fall = 0;
    // For edits, closing and a mere window switch skip everything; otherwise the colours are
    // reset, and the exit is skipped for the edit marked by FokusOhneVerlassen or while another
    // exit is running.
    if (FindeEdit(w, zeile, fall)) {
        // Leaving the window is the deactivation's business.
        if (geschlossen_ || NurFensterwechsel(event))
            return;
        SetzeFokusfarben(w, false);
        if (schonVerlassen_ == w || imVerlassen_ > 0)
            return;
        // The guard spans the exit, so the boxes it raises see a field exit in progress.
        const FeldVerlassenLaeuft laeuft(*this);
        verlassen(zeile, fall);
    } else if (const Zeile* z = comboZeile(w)) {
        UnitComboExit(z->combo, Form().Einheitenwahl(), z->e[0], z->e[1], z->e[2]);
    }
}

bool TFallBlatt::FeldTaste(QWidget* w, int key)
{
    int zeile = 0, fall = 0;
    const bool edit = FindeEdit(w, zeile, fall);
    const Zeile* z = edit ? nullptr : comboZeile(w);
    if (!edit && !z)
        return false;
    // Escape deactivates the sheet from any case edit or unit combo.
    if (key == Qt::Key_Escape) {
        Deaktivieren();
        return true;
    }
    if (edit)
        return EditTaste(zeile, fall, key) || istEnter(key);
    if (!istEnter(key))
        return false;
    // Enter in a unit combo is handed over together with the case last recorded in the position's
    // unit choice.
    UnitComboKeyDown(Form().Einheitenwahl().fall, z->e[0], z->e[1], z->e[2], key);
    return true;
}

bool TFallBlatt::eventFilter(QObject* watched, QEvent* event)
{
    int zeile = 0, fall = 0;
    // Case edits get the field drag first and then the base filter; the header loop below runs
    // only for other watched objects.
    if (FindeEdit(watched, zeile, fall)) {
        if (editZiehen(static_cast<QLineEdit*>(watched), event, zeile, fall))
            return true;
        return TEditorBasis::eventFilter(watched, event);
    }
    for (int k = 0; k < 3; ++k) {
        QLabel* kopf = koepfe_[std::size_t(k)];
        if (kopf != watched)
            continue;
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(event);
            if (m->button() == Qt::LeftButton) {
                ziehVon_ = k + 1;
                ziehStart_ = m->position().toPoint();
            }
            break;
        }
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(event);
            if (ziehVon_ == k + 1 && (m->buttons() & Qt::LeftButton)
                && (m->position().toPoint() - ziehStart_).manhattanLength() >= QApplication::startDragDistance()) {
                auto* daten = new QMimeData;
                // A header drag carries its 1-based case number in the column format.
                daten->setData(QString::fromLatin1(kFallSpalteMime), QByteArray::number(k + 1));
                auto* drag = new QDrag(kopf);
                drag->setMimeData(daten);
                // The start is cleared before the drag runs, so a later move cannot start a second
                // drag.
                ziehVon_ = 0;
                drag->exec(Qt::CopyAction);
                return true;
            }
            break;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* d = static_cast<QDropEvent*>(event);
            // Data missing or unreadable reads as 0 and is refused, as is a drop on the header it
            // came from.
            const int quelle = d->mimeData()->data(QString::fromLatin1(kFallSpalteMime)).toInt();
            if (quelle >= 1 && quelle <= 3 && quelle != k + 1)
                d->acceptProposedAction();
            else
                d->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* d = static_cast<QDropEvent*>(event);
            const int quelle = d->mimeData()->data(QString::fromLatin1(kFallSpalteMime)).toInt();
            if (quelle >= 1 && quelle <= 3 && quelle != k + 1) {
                d->acceptProposedAction();
                // E.g. dragging header 1 onto header 3 calls KopiereFall(1, 3).
                KopiereFall(quelle, k + 1);
            }
            return true;
        }
        default:
            break;
        }
    }
    return TEditorBasis::eventFilter(watched, event);
}

// ---- the process data sheet ------------------------------------------------

namespace {

// The values match the order of the NeueZeile calls in the constructor; grid row = value + 1.
enum ProzessZeile { ZQ, ZP1, ZP2, ZT1 };

// The process data sheet: flow Q, pressures p1 and p2, and temperature t1 for three cases, read
// from and written back to prodagrid at column = case, row = row index + 1.
class TProdaForm final : public TFallBlatt {
public:
    TProdaForm(TPositionsfenster& form, QWidget* owner)
        : TFallBlatt(form, EditorArt::Prozess, owner)
    {
        setObjectName(QStringLiteral("prodaform"));
        hilfekontext_ = 7250;
        NeueZeile(QStringLiteral("qlabel"), QStringLiteral("Q"), QStringLiteral("qecbox"), QStringLiteral("qedit"));
        NeueZeile(QStringLiteral("Label14"), QStringLiteral("p1"), QStringLiteral("p1ecbox"),
                  QStringLiteral("p1edit"));
        NeueZeile(QStringLiteral("Label15"), QStringLiteral("p2"), QStringLiteral("p2ecbox"),
                  QStringLiteral("p2edit"));
        NeueZeile(QStringLiteral("Label16"), QStringLiteral("t1"), QStringLiteral("t1ecbox"),
                  QStringLiteral("t1edit"));
        Anordnen({ZQ, ZP1, ZP2, ZT1});

        // The unit lists differ between the SI and the other unit system; each combo opens on the
        // unit stored in the position.
        const bool si = form.Satz().Einheitensystem == u"SI";
        flussZeileFuellen();
        FuelleCombo(combo(ZP1), fields::UnitLists[si ? 21 : 22], form.Satz().p1_ui);
        FuelleCombo(combo(ZP2), fields::UnitLists[si ? 25 : 26], form.Satz().p2_ui);
        FuelleCombo(combo(ZT1), fields::UnitLists[si ? 27 : 28], form.Satz().t1_ui);
        // The position's unit choice is seeded with the flow unit.
        form.Einheitenwahl().vorher = form.Satz().q_ui;

        // The grid texts are loaded muted, so opening the sheet does not mark the position changed
        // through EditGeaendert.
        stumm_ = true;
        for (int z = ZQ; z <= ZT1; ++z)
            for (int k = 1; k <= 3; ++k)
                edit(z, k)->setText(Zelle(form.prodagrid, k, z + 1));
        stumm_ = false;
    }

    // The t1 edit of case `k` (1-3).
    QLineEdit* T1Edit(int k) const { return edit(ZT1, k); }

    // The flow edits hold a text.
    bool FlussEingetragen() const
    {
        // True as soon as any case's flow edit is non-empty.
        for (int k = 1; k <= 3; ++k)
            if (!edit(ZQ, k)->text().isEmpty())
                return true;
        return false;
    }

    // The state of matter changed under the open sheet: the flow row shows
    // the new state's units on the unit the position has now, so that the
    // write-back keeps it.
    void ZustandZeigen(bool flussLeeren)
    {
        // Clearing runs muted, so it does not mark the position changed.
        if (flussLeeren) {
            const bool warStumm = std::exchange(stumm_, true);
            for (int k = 1; k <= 3; ++k)
                edit(ZQ, k)->clear();
            stumm_ = warStumm;
        }
        flussZeileFuellen();
    }

protected:
    TGitter* Gitter() const override { return Form().prodagrid; }
    int GitterZeile(int zeile) const override { return zeile + 1; }

    void Zurueckschreiben() override
    {
        TPositionsfenster& f = Form();
        // geschlossen_ is set first, so focus-outs during closing skip their exits; then the four
        // unit indices and all twelve texts go back to the position and the grid.
        geschlossen_ = true;
        f.Satz().q_ui = combo(ZQ)->currentIndex();
        f.Satz().p1_ui = combo(ZP1)->currentIndex();
        f.Satz().p2_ui = combo(ZP2)->currentIndex();
        f.Satz().t1_ui = combo(ZT1)->currentIndex();
        for (int z = ZQ; z <= ZT1; ++z)
            for (int k = 1; k <= 3; ++k)
                SetzeZelle(f.prodagrid, k, z + 1, edit(z, k)->text());
        f.Satz().CaptionProcessGrid();
    }

    void EditGeaendert(int, int) override
    {
        // Any edit marks the position changed and resets MediumAntwort to 0.
        Form().ChangeSS();
        Form().Satz().MediumAntwort = 0;
    }

    void EditVerlassen(int zeile, int k) override
    {
        TPositionsfenster& f = Form();
        switch (zeile) {
        case ZQ:
            // The flow is parsed into q[k]; case 1 is also copied into empty cases 2 and 3.
            fields::ParseEditValue(edit(ZQ, k), f.Satz().q[k], f.Satz().Eingabefehler, this);
            if (k == 1)
                CopyCaseToEmptyCases(edit(ZQ, 1), edit(ZQ, 2), edit(ZQ, 3), f.Satz().Eingabefehler, f.Satz().q[1], f.Satz().q[2], f.Satz().q[3]);
            break;
        case ZP1: p1Verlassen(k); break;
        case ZP2:
            fields::ParseEditValue(edit(ZP2, k), f.Satz().p2[k], f.Satz().Eingabefehler, this);
            // p2 stops on a parse error; case 1 is copied onward only when the p1/p2 check passes,
            // while the flashing menu is updated either way.
            if (f.Satz().Eingabefehler)
                break;
            if (!pruefeP1UeberP2(k) && k == 1)
                CopyCaseToEmptyCases(edit(ZP2, 1), edit(ZP2, 2), edit(ZP2, 3), f.Satz().Eingabefehler, f.Satz().p2[1], f.Satz().p2[2],
                                     f.Satz().p2[3]);
            UpdateFlashingMenu(f);
            break;
        case ZT1: t1Verlassen(k); break;
        default: break;
        }
    }

    bool EditTaste(int zeile, int k, int key) override
    {
        // The case is recorded for the unit combo's Enter handling.
        Form().Einheitenwahl().fall = k;
        QComboBox* c = combo(zeile);
        // PageDown jumps to the row's unit combo.
        if (key == Qt::Key_PageDown) {
            c->setFocus();
            return true;
        }
        if (!istEnter(key))
            return false;
        switch (zeile) {
        // Enter moves down the same case column, Q to p1 to p2 to t1; t1 has its own handling.
        case ZQ: CaseEditKeyDown(edit(ZP1, k), c, edit(ZQ, k), true, key); break;
        case ZP1: CaseEditKeyDown(edit(ZP2, k), c, edit(ZP1, k), true, key); break;
        case ZP2: CaseEditKeyDown(edit(ZT1, k), c, edit(ZP2, k), true, key); break;
        case ZT1: t1Enter(k); break;
        default: break;
        }
        return true;
    }

    void EinheitGewechselt(int zeile, int alt, int neu) override
    {
        TPositionsfenster& f = Form();
        const bool si = f.Satz().Einheitensystem == u"SI";
        switch (zeile) {
        case ZQ: {
            f.Satz().q_ui = neu;
            // The state is clamped to 0..2, choosing the liquid, steam or gas flow table.
            const int zustand = std::clamp(f.Satz().Zustand, 0, 2);
            const fields::TUnitTable& tabelle = zustand == 0   ? fields::UnitTableFlowLiquid
                                                : zustand == 1 ? fields::UnitTableFlowSteam
                                                               : fields::UnitTableFlowGas;
            const bool gas = zustand == 2;
            flussLabel();
            UmrechnenJeFall(
                ZQ, QStringLiteral("q"), tabelle, alt, neu, f.Satz().q,
                [&](int k) {
                    // A case converts only when the medium grid's row 1 has a value for it, and
                    // for gas only when p1 and t1 are also filled.
                    bool da = !Zelle(f.meddagrid, k, 1).isEmpty();
                    if (gas)
                        da = da && !edit(ZP1, k)->text().isEmpty() && !edit(ZT1, k)->text().isEmpty();
                    return da;
                },
                [&](int k) {
                    // Each case takes a block of three messages, e.g. case 2 of a gas shows
                    // messages 109 to 111.
                    const int von = (gas ? 106 : 43) + 3 * (k - 1);
                    platform::messageDlg(fields::Meldungen(von, von + 2), platform::MsgKind::Error, platform::mbOK, 0,
                                         this);
                });
            break;
        }
        case ZP1: {
            f.Satz().p1_ui = neu;
            const bool delta = combo(ZP2)->currentIndex() == 4;
            const int barA = si ? 0 : 2;
            const bool warStumm = std::exchange(stumm_, true);
            // A p2 given as a difference is held absolute while p1 changes.
            if (delta) {
                for (int k = 1; k <= 3; ++k)
                    setzeP2(k, 4, barA, alt);
            }
            for (int k = 1; k <= 3; ++k) {
                QLineEdit* e = edit(ZP1, k);
                if (e->text().isEmpty())
                    continue;
                double v = fields::ParseFloatText(e->text());
                fields::ConvertUnit(f.Satz(), QStringLiteral("p"), v, fields::UnitTablePressure, alt, neu, k);
                f.Satz().p1[k] = v;
                e->setText(fields::FloatToDisplayText(v));
            }
            if (delta)
                for (int k = 1; k <= 3; ++k)
                    setzeP2(k, barA, 4);
            stumm_ = warStumm;
            break;
        }
        case ZP2:
            f.Satz().p2_ui = neu;
            // p2 and t1 convert with no precondition and no message; a failed case keeps its old
            // text.
            UmrechnenJeFall(ZP2, QStringLiteral("p2"), fields::UnitTablePressure, alt, neu, f.Satz().p2, {}, {});
            break;
        case ZT1:
            f.Satz().t1_ui = neu;
            UmrechnenJeFall(ZT1, QStringLiteral("t"), fields::UnitTableTemperature, alt, neu, f.Satz().t1, {}, {});
            break;
        // Unknown rows return early, skipping the common tail below.
        default: return;
        }
        // Every handled row stores the new unit in the unit choice and then calls Changeohnegrau.
        f.Einheitenwahl().vorher = neu;
        f.Changeohnegrau();
    }

private:
    QComboBox* combo(int zeile) const { return zeilen_[std::size_t(zeile)].combo; }
    // `k` is the 1-based case.
    QLineEdit* edit(int zeile, int k) const { return zeilen_[std::size_t(zeile)].e[std::size_t(k - 1)]; }

    // The flow units of the position's state, on its q_ui, and their caption.
    void flussZeileFuellen()
    {
        // The flow unit list is chosen by the system block plus the state; q_ui is preselected and
        // the caption refreshed.
        const TPositionsfenster& f = Form();
        const bool si = f.Satz().Einheitensystem == u"SI";
        const int zustand = std::clamp(f.Satz().Zustand, 0, 2);
        FuelleCombo(combo(ZQ), fields::UnitLists[std::size_t((si ? 0 : 3) + zustand)], f.Satz().q_ui);
        flussLabel();
    }

    void flussLabel()
    {
        const int zustand = std::clamp(Form().Satz().Zustand, 0, 2);
        // The caption comes from a parallel list at the combo's index; an index outside that list
        // gives an empty caption.
        const QStringList& l = fields::UnitLists[std::size_t(6 + zustand)];
        const int i = combo(ZQ)->currentIndex();
        zeilen_[ZQ].label->setText(i >= 0 && i < l.size() ? l[i] : QString());
    }

    // A drop from p1 (row 4) counts from p1 in `p1Einheit` (-1: the
    // position's p1 unit).
    void setzeP2(int k, int von, int nach, int p1Einheit = -1)
    {
        TPositionsfenster& f = Form();
        QLineEdit* e = edit(ZP2, k);
        // An empty p2 edit is left alone; otherwise the converted value is stored in p2[k] and
        // shown.
        if (e->text().isEmpty())
            return;
        double v = fields::ParseFloatText(e->text());
        fields::ConvertUnit(f.Satz(), QStringLiteral("p2"), v, fields::UnitTablePressure, von, nach, k, p1Einheit);
        f.Satz().p2[k] = v;
        e->setText(fields::FloatToDisplayText(v));
    }

    // p1 below p2 of a case: the input-error flag is set. While the user is
    // still on the pair's other pressure edit the message waits for that
    // edit's exit; a closing sheet always says why it stays open.
    bool pruefeP1UeberP2(int k)
    {
        // imSchliessen_ decides whether the message is shown now or waits for the other pressure
        // edit's exit.
        return CheckP1AboveP2(edit(ZP1, k), edit(ZP2, k), combo(ZP1), combo(ZP2), k, imSchliessen_);
    }

    // Cases 2 and 3 that hold case 1's p1 and t1 follow its medium data.
    void gleicheFaelleNachziehen()
    {
        TPositionsfenster& f = Form();
        // Texts are compared, not parsed values; matching cases are recalculated without an edit
        // to anchor messages.
        for (int c = 2; c <= 3; ++c)
            if (edit(ZP1, c)->text() == edit(ZP1, 1)->text() && edit(ZT1, c)->text() == edit(ZT1, 1)->text())
                f.ComputeMediumProperties(nullptr, c, true, 0, false);
    }

    void p1Verlassen(int k)
    {
        TPositionsfenster& f = Form();
        const double alt = f.Satz().p1[k];
        // The order is parse, then saturation, then vapour pressure, then the p1/p2 check; the
        // first failure ends the exit before copying or recalculating.
        fields::ParseEditValue(edit(ZP1, k), f.Satz().p1[k], f.Satz().Eingabefehler, this);
        if (f.Satz().Eingabefehler)
            return;
        if (CheckSteamSaturation(f, k) || CheckVapourPressure(f, k) || pruefeP1UeberP2(k))
            return;
        if (k == 1)
            CopyCaseToEmptyCases(edit(ZP1, 1), edit(ZP1, 2), edit(ZP1, 3), f.Satz().Eingabefehler, f.Satz().p1[1], f.Satz().p1[2],
                                 f.Satz().p1[3]);
        // The medium is recalculated only when the parsed value changed, which also marks the
        // case's medium as no longer taken from the database; case 1 then carries cases 2 and 3
        // along.
        if (f.Satz().p1[k] != alt) {
            f.ComputeMediumProperties(edit(ZP1, k), k, true, 0, false);
            f.Satz().MediumAusDatenbank[std::size_t(k - 1)] = false;
            if (k == 1)
                gleicheFaelleNachziehen();
        }
    }

    void t1Verlassen(int k)
    {
        TPositionsfenster& f = Form();
        const double alt = f.Satz().t1[k];
        fields::ParseEditValue(edit(ZT1, k), f.Satz().t1[k], f.Satz().Eingabefehler, this);
        if (f.Satz().Eingabefehler)
            return;
        // For case 1, a saturation failure skips only the copy to the empty cases and still
        // recalculates; for cases 2 and 3 it ends the exit.
        if (k == 1) {
            if (!CheckSteamSaturation(f, 1))
                CopyCaseToEmptyCases(edit(ZT1, 1), edit(ZT1, 2), edit(ZT1, 3), f.Satz().Eingabefehler, f.Satz().t1[1], f.Satz().t1[2],
                                     f.Satz().t1[3]);
        } else if (CheckSteamSaturation(f, k))
            return;
        if (f.Satz().t1[k] != alt) {
            f.ComputeMediumProperties(edit(ZT1, k), k, true, 0, false);
            f.Satz().MediumAusDatenbank[std::size_t(k - 1)] = false;
            if (k == 1)
                gleicheFaelleNachziehen();
        }
    }

    // Enter in the last row walks on to the medium data of the case.
    void t1Enter(int k)
    {
        TPositionsfenster& f = Form();
        // The t1 exit runs at once; an input error keeps the focus here.
        JetztVerlassen(ZT1, k);
        if (f.Satz().Eingabefehler)
            return;
        // The position grid cell is moved first, and the medium sheet opens only if that move
        // raised no input error.
        GotoPositionGridCell(f, 2, 1, k);
        if (!f.Satz().Eingabefehler)
            f.OeffneEditor(EditorArt::Medium);
    }
};

} // namespace

namespace {

TProdaForm* offenesProzessblatt(const TPositionsfenster& form)
{
    // A process sheet counts only if it belongs to this position window.
    auto* blatt = dynamic_cast<TProdaForm*>(TEditorBasis::Offen(EditorArt::Prozess));
    return blatt && &blatt->Form() == &form ? blatt : nullptr;
}

} // namespace

std::optional<bool> FlussImProzessblatt(const TPositionsfenster& form)
{
    // std::nullopt means no open sheet, which keeps it apart from an open sheet whose flow edits
    // are all empty.
    if (const TProdaForm* blatt = offenesProzessblatt(form))
        return blatt->FlussEingetragen();
    return std::nullopt;
}

QLineEdit* ProzessblattT1Edit(const TPositionsfenster& form, int fall)
{
    const TProdaForm* blatt = offenesProzessblatt(form);
    // nullptr when no sheet is open or the case is outside 1..3.
    return blatt && fall >= 1 && fall <= 3 ? blatt->T1Edit(fall) : nullptr;
}

void ProzessblattZustandZeigen(TPositionsfenster& form, bool flussLeeren)
{
    // Nothing happens when no process sheet is open for this position.
    if (TProdaForm* blatt = offenesProzessblatt(form))
        blatt->ZustandZeigen(flussLeeren);
}

void RegistriereProzessblatt()
{
    // The factory builds a new sheet for the position on each call.
    RegistriereEditor(EditorArt::Prozess, [](TPositionsfenster& form, QWidget* owner) -> TEditorBasis* {
        return new TProdaForm(form, owner);
    });
}

} // namespace editors
