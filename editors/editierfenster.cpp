// The popup editor of a data-sheet column.
#include "editors/editierfenster.h"


#include "editors/hilfe.h"
#include "fields/felder.h"
#include "fields/feldprop.h"
#include "fields/optionen.h"
#include "fields/numtext.h"
#include "fields/referenzdb.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <set>

namespace editors {

using valves::TSpalte;

namespace {

QPointer<TEditierFenster>& offenesEditor()
{
    static QPointer<TEditierFenster> e;
    return e;
}

constexpr int kWiederverwenden = -123;
constexpr int kNurLesenTag = 0x100;
constexpr int kGeschuetzterWert = 513;
constexpr int kTaste = 1200; // ms after a key
constexpr int kWechsel = 200; // ms after a combo change or a commit
constexpr int kKnopfBreite = 75;
constexpr int kBevelLinks = 8; // the left edge of the bevel and the group frames
constexpr int kKnopfHoehe = 25;

int tagVon(const QWidget* w)
{
    return w ? w->property("Tag").toInt() : 0;
}

void setzeTag(QWidget* w, int tag)
{
    if (w)
        w->setProperty("Tag", tag);
}

// A control that can take the focus (the labels and frames cannot).
bool fensterSteuer(const QWidget* w)
{
    return w && !qobject_cast<const QLabel*>(w) && !qobject_cast<const QFrame*>(w) && w->isEnabled() &&
           (w->focusPolicy() & Qt::TabFocus);
}

bool istFenstertaste(int taste)
{
    return taste == Qt::Key_Tab || taste == Qt::Key_Backtab || taste == Qt::Key_Escape;
}

// The hint of a field's row in the field properties on its control, and for
// a control that takes the focus also the row's help context (F1); a reused
// control loses those of the field it had.
void hinweisUndHilfe(QWidget* w, const fields::TPosFeld& feld, bool mitHilfe)
{
    const fields::TFeldProp* p = fields::FeldPropVon(feld.Feldnummer);
    w->setToolTip(p && p->Hinweistext ? fields::DbSprachText(p->Hinweistext) : QString());
    if (mitHilfe)
        w->setProperty("helpContext", p ? p->Hilfekontext : 0);
}

void faerbe(QWidget* w, const QColor& grund, const QColor& text)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, grund);
    pal.setColor(QPalette::Text, text);
    w->setPalette(pal);
}

} // namespace

TEditierFenster* TEditierFenster::Offen()
{
    return offenesEditor().data();
}

void TEditierFenster::OeffnenUeber(TSpalte& spalte)
{
    int verzoegerung = 0;
    if (TEditierFenster* alt = Offen()) {
        // The editor of another column commits before it goes, unless it
        // stays (a help or message window is over it). The new one goes on
        // with its commit delay (Enter walks from page to page).
        verzoegerung = alt->verzoegerung_;
        if (!alt->Deaktivieren())
            return;
    }
    auto* editor = new TEditierFenster(spalte, verzoegerung);
    editor->show();
    editor->activateWindow();
    if (QWidget* a = editor->AktivesSteuerelement())
        a->setFocus(Qt::OtherFocusReason);
}

void RegistriereSpaltenEditor()
{
    valves::SetzeSpaltenEditor({[]() -> valves::TSpaltenEditor* { return TEditierFenster::Offen(); },
                                [](TSpalte& spalte) { TEditierFenster::OeffnenUeber(spalte); }});
}

TEditierFenster::TEditierFenster(TSpalte& spalte, int verzoegerung)
    : TEditorBasis(spalte.Seiten.data(), Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , spalte_(&spalte)
    , verzoegerung_(verzoegerung)
{
    offenesEditor() = this;
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(13);
    setFont(f);
    okB = new QPushButton(this);
    okB->setObjectName(QStringLiteral("okB"));
    helpB = new QPushButton(this);
    helpB->setObjectName(QStringLiteral("helpB"));
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->lower();
    steuer_ = {okB, helpB, Bevel1};
    connect(okB, &QPushButton::clicked, this, [this] { okBClick(); });
    connect(helpB, &QPushButton::clicked, this, [this] { helpBClick(); });
    okB->installEventFilter(this);
    helpB->installEventFilter(this);

    zeitgeber_ = new QTimer(this);
    zeitgeber_->setObjectName(QStringLiteral("Timer222"));
    zeitgeber_->setSingleShot(true);
    connect(zeitgeber_, &QTimer::timeout, this, [this] { ZeitZeit(); });
    FormUpdate();
}

TEditierFenster::~TEditierFenster()
{
    // Controls going with the window must not commit again.
    abmelden();
}

void TEditierFenster::abmelden()
{
    freigegeben_ = true;
    for (auto& s : felder_)
        if (s.w)
            s.w->removeEventFilter(this);
    if (offenesEditor() == this)
        offenesEditor() = nullptr;
    if (spalte_)
        spalte_->EditorOffen = false;
}

void TEditierFenster::SpalteVerloren()
{
    spalte_ = nullptr;
    felder_.clear();
    letzterAusgang_ = ausstehend_ = nullptr;
    zeitgeber_->stop();
    Verwerfen();
}

fields::TPosFeld* TEditierFenster::gueltig(fields::TPosFeld* feld) const
{
    return feld && spalte_ && spalte_->Enthaelt(feld) ? feld : nullptr;
}

fields::TPosFeld* TEditierFenster::FeldVon(const QWidget* control) const
{
    for (const auto& s : felder_)
        if (s.w == control)
            return gueltig(s.feld);
    return nullptr;
}

// ---- Building ----

void TEditierFenster::FormUpdate()
{
    if (!spalte_)
        return;
    update();
    // Controls built last time are candidates for reuse.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->objectName().isEmpty())
            setzeTag(w, kWiederverwenden);
    for (auto& r : rahmen_)
        delete r.data();
    rahmen_.clear();
    darfSchliessen_ = true;
    spalte_->EditorOffen = true;
    QTableWidget* grid = spalte_->Tabelle();

    helpB->setText(fields::DbSprachText(628));
    okB->setText(fields::DbSprachText(590));
    if (spalte_->Seiten && spalte_->Seite)
        setWindowTitle(spalte_->Seiten->tabText(spalte_->Seiten->indexOf(spalte_->Seite)));

    // Metrics from the height of "A".
    const QFontMetrics fm(font());
    const int h = fm.height();
    r_ = h + 8;
    w_ = (100 * h + 800) / 16;
    // A column is wide enough for its captions, whatever length a language
    // gives them: a caption row's text takes the column, a list's caption
    // its part before the unit list, which keeps its width.
    {
        listeBreite_ = w_ - w_ * 60 / 100;
        const int liste = listeBreite_;
        int breit = w_;
        for (int p = 0; p < 2; ++p)
            for (int j = 0; j < (grid ? grid->rowCount() : 0); ++j) {
                const TSpalte::Zellobjekt o = spalte_->ObjektIn(p, j);
                if (o.textnummer)
                    breit = std::max(breit, fm.horizontalAdvance(fields::DbSprachText(o.textnummer)) + 8);
                else if (o.feld && o.feld->Steuerart == 5)
                    breit = std::max(breit,
                                     fm.horizontalAdvance(fields::DbSprachText(o.feld->Beschriftungsnummer)) + 8 + liste);
                else if (o.feld && o.feld->Steuerart == 4)
                    breit = std::max(breit, fm.horizontalAdvance(o.feld->AnzeigeText(0)) + 8);
            }
        w_ = breit;
    }

    steuer_.resize(3);
    felder_.clear();
    aktiv_ = nullptr;
    abgelehnt_ = 0;
    spalten_ = 2;
    zeilen_ = 0;
    int bevelTop = 8;
    const int zeilenImGitter = grid ? grid->rowCount() : 0;
    std::set<int> markiert;

    for (int p = 0; p < 2; ++p) {
        int s = 0;
        for (int j = 0; j < zeilenImGitter; ++j) {
            const TSpalte::Zellobjekt o = spalte_->ObjektIn(p, j);
            const int left = p * (w_ + 16) + 20;
            const int top = s * (r_ + 2) + 20;
            QWidget* erster = nullptr;
            if (o.textnummer) {
                auto* l = new QLabel(fields::DbSprachText(o.textnummer), this);
                l->setGeometry(left, top, w_, r_);
                l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                steuer_.push_back(l);
                erster = l;
            } else if (fields::TPosFeld* f = o.feld) {
                erster = feldBauen(f, p, QPoint(left, top));
                // A field closing a group: the caption column marks the row
                // and draws the group's frame.
                if (p == 0 && (f->Feldflags & fields::feldflag::Gruppenende)) {
                    markiert.insert(j);
                    bevelTop = gruppeSchliessen(s, bevelTop);
                }
            }
            if (erster && !aktiv_ && grid && grid->currentRow() == j && grid->currentColumn() == p &&
                fensterSteuer(erster))
                aktiv_ = erster;
            ++s;
            if (markiert.count(j) || (o.feld && (o.feld->Feldflags & fields::feldflag::Gruppenende)))
                ++s;
        }
        zeilen_ = std::max(zeilen_, s);
    }
    if (!aktiv_) // no current cell: the first value control
        for (const auto& s : felder_)
            if (s.w && tagVon(s.w) == 1 && fensterSteuer(s.w)) {
                aktiv_ = s.w;
                break;
            }

    einpassen(bevelTop);

    // What was not reused goes; the rest is shown.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!w->objectName().isEmpty())
            continue;
        if (tagVon(w) == kWiederverwenden) {
            w->removeEventFilter(this);
            w->hide();
            w->deleteLater();
        } else {
            w->show();
        }
    }
}

// The controls of field `f` in grid column `p` at `ort` by its kind; returns
// the one a current cell in its row gives the focus.
QWidget* TEditierFenster::feldBauen(fields::TPosFeld* f, int p, const QPoint& ort)
{
    const int c = w_ - listeBreite_; // the caption before a list (kind 5)
    QWidget* erster = nullptr;
    switch (f->Steuerart) {
    case 5:
        erster = kreate(f, 1, ort + QPoint(c, 0), w_ - c, p);
        {
            auto* l = new QLabel(fields::DbSprachText(f->Beschriftungsnummer), this);
            l->setGeometry(ort.x(), ort.y(), c, r_);
            l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            steuer_.push_back(l);
        }
        break;
    case 6: {
        erster = kreate(f, 1, ort, w_, p);
        if (f->ListenIndex < 0)
            if (auto* box = qobject_cast<QComboBox*>(erster); box && box->isEditable())
                box->setEditText(f->Text);
        auto* mit = dynamic_cast<fields::TMitReib*>(f);
        if (mit && mit->Zweitfeld)
            kreate(mit->Zweitfeld, 0, ort + QPoint(5 * w_ / 3 + 16, 0), w_ / 3, p);
        auto* l = new QLabel(fields::DbSprachText(mit && mit->Zweitfeld
                                                       ? mit->Zweitfeld->Beschriftungsnummer
                                                       : f->Beschriftungsnummer),
                             this);
        l->setGeometry(ort.x() + w_ + 16, ort.y(), 2 * w_ / 3, r_);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        steuer_.push_back(l);
        spalten_ = 3;
        break;
    }
    case 7: {
        auto* bench = dynamic_cast<fields::TPFeldBench*>(f);
        const int b = w_ * 4 / 10;
        if (bench && bench->Drittfeld)
            erster = kreate(bench->Drittfeld, 0, ort, b, p);
        if (bench && bench->Zweitfeld) {
            QWidget* z = kreate(bench->Zweitfeld, 0, ort + QPoint(w_ * 6 / 10, 0), b, p);
            if (!erster)
                erster = z;
        }
        auto* l = new QLabel(QStringLiteral("..."), this);
        l->setGeometry(ort.x() + b, ort.y(), w_ * 2 / 10, r_);
        l->setAlignment(Qt::AlignCenter);
        steuer_.push_back(l);
        break;
    }
    default:
        erster = kreate(f, f->Steuerart, ort, w_, p);
        break;
    }
    return erster;
}

int TEditierFenster::gruppeSchliessen(int zeile, int bevelTop)
{
    auto* rahmen = new QFrame(this);
    rahmen->setFrameShape(QFrame::Box);
    rahmen->setFrameShadow(QFrame::Sunken);
    const int hoehe = (zeile + 1) * (r_ + 2) + (r_ - kBevelLinks) / 2 - bevelTop + 20;
    rahmen->setGeometry(kBevelLinks, bevelTop, Bevel1->width(), hoehe);
    rahmen->lower();
    rahmen_.push_back(rahmen);
    return (zeile + 1) * (r_ + 2) + (kBevelLinks + r_) / 2 + 20;
}

void TEditierFenster::einpassen(int bevelTop)
{
    // Size, bevel and frames (anchored to the form's edges), buttons at the
    // bottom right.
    const int breite = (w_ + 16) * spalten_ + 24;

    const int hoehe = (r_ + 2) * zeilen_ + 68;
    setFixedSize(breite, hoehe);
    const int unten = hoehe - kKnopfHoehe - 16;
    Bevel1->setGeometry(kBevelLinks, bevelTop, breite - 2 * kBevelLinks, std::max(0, unten - bevelTop));
    for (auto& r : rahmen_)
        r->setGeometry(kBevelLinks, r->y(), breite - 2 * kBevelLinks, r->height());
    helpB->setGeometry(breite - kKnopfBreite - 8, hoehe - kKnopfHoehe - 8, kKnopfBreite, kKnopfHoehe);
    okB->setGeometry(breite - 2 * kKnopfBreite - 16, hoehe - kKnopfHoehe - 8, kKnopfBreite, kKnopfHoehe);

    // Over the column's page, kept inside the main window's right and
    // bottom edges.
    if (spalte_->Seite) {
        QPoint ort = spalte_->Seite->mapToGlobal(QPoint(0, 0));
        const QWidget* haupt = spalte_->Seite->window();
        const QRect hr(haupt->mapToGlobal(QPoint(0, 0)), haupt->size());
        ort.setX(std::min(ort.x(), hr.right() - breite));
        ort.setY(std::min(ort.y(), hr.bottom() - hoehe));
        move(ort);
    }
}

QWidget* TEditierFenster::kreate(fields::TPosFeld* feld, int art, const QPoint& ort, int breite, int spalte)
{
    QWidget* w = nullptr;
    QWidget* bisher = feld->Steuerelement.widget();
    const bool passt = bisher && bisher->parent() == this && tagVon(bisher) == kWiederverwenden &&
                       ((art == 0 && qobject_cast<QLineEdit*>(bisher)) ||
                        ((art == 1 || art == 2) && qobject_cast<QComboBox*>(bisher)) ||
                        (art == 4 && qobject_cast<QLabel*>(bisher)));
    if (passt) {
        w = bisher;
        w->removeEventFilter(this);
        w->disconnect(this);
    } else if (art == 1 || art == 2) {
        w = new QComboBox(this);
    } else if (art == 4) {
        w = new QLabel(this);
    } else {
        w = new QLineEdit(this);
    }
    w->setGeometry(ort.x(), ort.y(), breite, r_);
    steuer_.push_back(w);
    felder_.push_back({w, feld});
    if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(feld->AnzeigeText(0));
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setzeTag(l, (feld->Feldflags & fields::feldflag::NurLesen) ? kNurLesenTag : spalte);
        hinweisUndHilfe(l, *feld, false);
        return w;
    }
    verdrahte(w, feld, spalte);
    hinweisUndHilfe(w, *feld, true);
    feld->StarteInitControl(fields::Steuerbindung(w));
    return w;
}

void TEditierFenster::verdrahte(QWidget* control, fields::TPosFeld* feld, int spalte)
{
    setzeTag(control, (feld->Feldflags & fields::feldflag::NurLesen) ? kNurLesenTag : spalte);
    control->installEventFilter(this);
    if (auto* box = qobject_cast<QComboBox*>(control)) {
        connect(box, &QComboBox::activated, this, [this, box] { CChange(box); });
        // The edit of an editable box may come later (StarteInitControl).
        connect(box, &QComboBox::editTextChanged, this, [this, box] {
            if (box->lineEdit() && box->lineEdit()->isModified()) {
                box->lineEdit()->setModified(false);
                CChange(box);
            }
        });
    }
}

// ---- Events ----

bool TEditierFenster::event(QEvent* e)
{
    // Every deactivation commits the active control, also one a message box
    // of the editor's own causes (the veto keeps the editor then), once the
    // activation change is done.
    if (e->type() == QEvent::WindowDeactivate && !freigegeben_)
        DeaktivierungVormerken();
    return TEditorBasis::event(e);
}

bool TEditierFenster::Verlassen() const
{
    return !freigegeben_ && isVisible() && QApplication::activeWindow() != this;
}

bool TEditierFenster::Einspruch() const
{
    // The help window in front keeps the editor: the user reads about the
    // field being edited.
    return !darfSchliessen_ || HelpService::IstVorn();
}

void TEditierFenster::closeEvent(QCloseEvent* e)
{
    TEditorBasis::closeEvent(e);
    if (e->isAccepted())
        abmelden();
}

bool TEditierFenster::eventFilter(QObject* watched, QEvent* e)
{
    if (freigegeben_)
        return QDialog::eventFilter(watched, e);
    // Focus in and out and the key down go to the base's hooks.
    if (TEditorBasis::eventFilter(watched, e))
        return true;
    auto* w = qobject_cast<QWidget*>(watched);
    return e->type() == QEvent::KeyPress && w && !freigegeben_ && zeichenFiltern(w, *static_cast<QKeyEvent*>(e));
}

void TEditierFenster::FeldBetreten(QWidget* feld)
{
    if (FeldVon(feld))
        Enter(feld);
}

void TEditierFenster::FeldVerlassen(QWidget* feld)
{
    if (fields::TPosFeld* f = FeldVon(feld))
        fields::FeldVerlassen(f, fields::Steuerbindung(feld), editiert_);
}

bool TEditierFenster::FeldTaste(QWidget* feld, int key)
{
    TasteDown(feld, key);
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool TEditierFenster::zeichenFiltern(QWidget* w, const QKeyEvent& k)
{
    // Tab and Escape are the window's (walk on, close), not typing: they
    // neither start the commit timer nor meet the number filter.
    const QString t = k.text();
    if (t.isEmpty() || istFenstertaste(k.key()))
        return false;
    QChar z = t[0];
    if (!FormKeyPress(z))
        return true;
    fields::TPosFeld* f = FeldVon(w);
    auto* edit = qobject_cast<QLineEdit*>(w);
    if (!f || !(f->Feldflags & fields::feldflag::Numerisch) || !edit)
        return false;
    const QChar vorher = z;
    if (!TastePress(z))
        return true;
    if (z == vorher)
        return false;
    edit->insert(QString(z));
    return true;
}

void TEditierFenster::paintEvent(QPaintEvent* e)
{
    QDialog::paintEvent(e);
    QPainter p(this);
    for (const auto& s : felder_)
        if (s.w && tagVon(s.w) == kGeschuetzterWert) {
            p.setPen(QColor(128, 0, 0));
            p.fillRect(s.w->x() - 12, s.w->y() + 4, 7, 5, QColor(128, 0, 0));
        }
}

// ---- Handlers ----

void TEditierFenster::CChange(QComboBox* box)
{
    editiert_ = true;
    zeitgeber_->start(verzoegerung_);
    ausstehend_ = FeldVon(box);
    verzoegerung_ = kWechsel;
}

void TEditierFenster::ZeitZeit()
{
    zeitgeber_->stop();
    if (!editiert_)
        return;
    verzoegerung_ = kWechsel;
    if (fields::TPosFeld* f = gueltig(ausstehend_))
        fields::FeldVerlassen(f, fields::Steuerbindung(), editiert_);
}

void TEditierFenster::okBClick()
{
    Deaktivieren();
}

void TEditierFenster::helpBClick()
{
    darfSchliessen_ = false;
    platform::helpCommand(kHilfeThema, Hilfekontext());
    darfSchliessen_ = true;
}

int TEditierFenster::Hilfekontext() const
{
    return spalte_ ? editors::Hilfekontext(spalte_->Seite.data()) : 0;
}

void TEditierFenster::TasteDown(QWidget* control, int taste)
{
    letzterAusgang_ = qobject_cast<QPushButton*>(control) ? nullptr : FeldVon(control);
    if (taste != Qt::Key_Return && taste != Qt::Key_Enter)
        return;
    const auto it = std::find(steuer_.begin(), steuer_.end(), control);
    if (it == steuer_.end())
        return;
    const auto k = std::size_t(it - steuer_.begin());
    if (k < 3)
        return;
    std::size_t start = k + 1;
    if (tagVon(control) == 0 || tagVon(control) == kNurLesenTag) {
        // From the caption column (or a read-only value) on to the partner
        // on the right.
        QWidget* partner = childAt(control->x() + w_ + 20, control->y() + 1);
        while (partner && partner->parentWidget() != this)
            partner = partner->parentWidget();
        const auto pit = std::find(steuer_.begin(), steuer_.end(), partner);
        start = pit == steuer_.end() ? steuer_.size() : std::size_t(pit - steuer_.begin());
    }
    QWidget* ziel = nullptr;
    for (std::size_t i = start; i < steuer_.size() && !ziel; ++i)
        if (fensterSteuer(steuer_[i]) && steuer_[i]->isVisibleTo(this))
            ziel = steuer_[i];
    if (ziel && ziel->y() >= control->y()) {
        ziel->setFocus(Qt::TabFocusReason);
        return;
    }
    weiterZurNaechstenSeite();
}

void TEditierFenster::weiterZurNaechstenSeite()
{
    // Past the last control: the next data-sheet page, once round at most;
    // the first page opens nothing, nor does a page without a column grid.
    QTabWidget* seiten = spalte_ ? spalte_->Seiten.data() : nullptr;
    if (!seiten || seiten->count() == 0)
        return;
    const int n = seiten->count();
    const int von = seiten->currentIndex();
    for (int schritt = 1; schritt <= n; ++schritt) {
        const int i = (von + schritt) % n;
        if (!seiten->isTabVisible(i))
            continue;
        seiten->setCurrentIndex(i);
        if (i == 0)
            return;
        const auto gitter = seiten->widget(i)->findChildren<QTableWidget*>(Qt::FindDirectChildrenOnly);
        if (!gitter.isEmpty() && gitter.first()->property("Tag").toInt() == 2) {
            emit gitter.first()->cellDoubleClicked(gitter.first()->currentRow(), gitter.first()->currentColumn());
            return;
        }
    }
}

bool TEditierFenster::FormKeyPress(QChar zeichen)
{
    if (zeichen == u'\r' || zeichen == u'\n')
        return false;
    if (letzterAusgang_) {
        editiert_ = true;
        zeitgeber_->start(kTaste);
        ausstehend_ = letzterAusgang_;
        verzoegerung_ = kTaste;
    }
    return true;
}

bool TEditierFenster::TastePress(QChar& zeichen)
{
    if (zeichen == u',' || zeichen == u'.') {
        zeichen = fields::DecimalSeparator();
        return true;
    }
    static const QString kErlaubt = QStringLiteral("\b+-0123456789Ee\r");
    if (zeichen == QChar(0) || kErlaubt.contains(zeichen))
        return true;
    QApplication::beep();
    if (++abgelehnt_ >= 5) {
        abgelehnt_ = 0;
        // The message window must not close the editor.
        darfSchliessen_ = false;
        platform::messageDlg(fields::MeldungFalscheZahl, platform::MsgKind::Error,
                             platform::mbOK | platform::mbHelp, fields::kHelpFalscheZahl);
        darfSchliessen_ = true;
    }
    return false;
}

void TEditierFenster::Enter(QWidget* control)
{
    faerbe(control, fields::Fokushintergrund(), fields::Fokustext());
    if (auto* e = qobject_cast<QLineEdit*>(control))
        e->update();
}

void TEditierFenster::Exxit(QWidget* control)
{
    faerbe(control, Qt::white, QApplication::palette().color(QPalette::WindowText));
}

} // namespace editors
