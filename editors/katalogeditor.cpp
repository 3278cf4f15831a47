#include "editors/katalogeditor.h"

#include "editors/hilfe.h"
#include "editors/routinen.h"

#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "platform/datentabelle.h"
#include "platform/dialogs.h"
#include "valves/katalog.h"
#include "valves/katalogregeln.h"
#include "valves/katalogventil.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace editors {

namespace {

// Texts of the price label where the search gives its sentinels: the type
// has no prices, or the price table could not be read.
constexpr int kKeinPreisText = 1245;
constexpr int kPreistabelleDefektText = 1246;
constexpr int kHilfeText = 628;
// The topic of the catalog command.
constexpr int kKatalogHilfe = 3320;
constexpr int kSchliessenText = 590;

// The item role of an option's exclusion mark.
constexpr int kMarkeRolle = Qt::UserRole + 1;
// A clashing option (mark 8) is drawn in this green.
const QColor kGruen(0x30, 0xE0, 0x00);

const char* const kTag = "Tag";
const char* const kZustand = "Zustandscode";

int zeileVon(const QObject* combo)
{
    return combo ? combo->property(kTag).toInt() : -1;
}

// Italics for an excluded option, green for one that clashes with another
// feature's choice.
class OptionenZeichner : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int marke = index.data(kMarkeRolle).toInt();
        const bool gewaehlt = option.state & QStyle::State_Selected;
        painter->save();
        painter->fillRect(option.rect, option.palette.color(gewaehlt ? QPalette::Highlight : QPalette::Base));
        QFont f = option.font;
        f.setItalic(marke != valves::kMarkeErlaubt);
        painter->setFont(f);
        QColor farbe = option.palette.color(gewaehlt ? QPalette::HighlightedText : QPalette::Text);
        if (marke == valves::kMarkeGewaehlt)
            farbe = kGruen;
        painter->setPen(farbe);
        const QRect r = option.rect.adjusted(2, 0, 0, 0);
        painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());
        painter->restore();
    }
};

// A combo that fills its list when it drops down and shows the other form of
// the list on a double click.
class KatalogCombo : public QComboBox {
public:
    KatalogCombo(TAC_EditFenster& editor, QWidget* parent)
        : QComboBox(parent)
        , editor_(editor)
    {
    }

    void showPopup() override
    {
        editor_.DropDown(this);
        QComboBox::showPopup();
    }

protected:
    void mouseDoubleClickEvent(QMouseEvent*) override { editor_.DropDownAll(this); }

    void keyPressEvent(QKeyEvent* e) override
    {
        // A typed character picks from the list the rules allow.
        // (Once: a second fill in a row would give the full list.)
        const QString t = e->text();
        const bool zeichen = !t.isEmpty() && t[0].isPrint() && !t[0].isSpace();
        if (zeichen && zeileVon(this) > 0 && count() <= 1)
            editor_.DropDown(this);
        QComboBox::keyPressEvent(e);
        // A character typed into the combo drops its list, filled already.
        // Not the key a column passes on while the editor opens: its window
        // is not in front yet, and the list would take the keys meant for it.
        if (zeichen && hasFocus() && isActiveWindow() && !view()->isVisible())
            QComboBox::showPopup();
    }

private:
    TAC_EditFenster& editor_;
};

QString zahl(double v)
{
    return fields::FloatToGeneralText(v, 15, fields::DecimalSeparator());
}

QPointer<TAC_EditFenster>& letzterEditor()
{
    static QPointer<TAC_EditFenster> e;
    return e;
}

} // namespace

const QPixmap& Zustandsbild(int code)
{
    static const std::array<QPixmap, 3> bilder = [] {
        std::array<QPixmap, 3> b;
        const QString ordner = QCoreApplication::applicationDirPath() + QStringLiteral("/images/zustand");
        for (int i = 0; i < 3; ++i)
            b[std::size_t(i)].load(ordner + QString::number(7 + i) + QStringLiteral(".png"));
        return b;
    }();
    static const QPixmap keins;
    return code >= 7 && code <= 9 ? bilder[std::size_t(code - 7)] : keins;
}

TAC_EditFenster::TAC_EditFenster(TPositionsfenster& form, valves::TSpalteAC& spalte, QWidget* owner)
    : TEditorBasis(form, EditorArt::Katalog, owner)
    , spalte_(&spalte)
{
    setObjectName(QStringLiteral("AC_EditFenster"));
    resize(515, 530);

    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(0);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setWidgetResizable(true);
    panelhoch = new QWidget;
    panelhoch->setObjectName(QStringLiteral("panelhoch"));
    auto* hoch = new QHBoxLayout(panelhoch);
    hoch->setContentsMargins(0, 0, 0, 0);
    Splitter1 = new QSplitter(Qt::Horizontal, panelhoch);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    hoch->addWidget(Splitter1);
    PanelLabel = new QWidget(Splitter1);
    PanelLabel->setObjectName(QStringLiteral("PanelLabel"));
    PaintBox1 = new QWidget(PanelLabel);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PanelCombos = new QWidget(Splitter1);
    PanelCombos->setObjectName(QStringLiteral("PanelCombos"));
    Splitter1->addWidget(PanelLabel);
    Splitter1->addWidget(PanelCombos);
    Splitter1->setSizes({185, 515 - 185});
    Splitter1->setStretchFactor(1, 1);
    ScrollBox1->setWidget(panelhoch);
    haupt->addWidget(ScrollBox1, 1);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(34);
    auto* unten = new QHBoxLayout(Panel1);
    unten->setContentsMargins(48, 4, 8, 4);
    Preis = new QLabel(QStringLiteral("Preis"), Panel1);
    Preis->setObjectName(QStringLiteral("Preis"));
    unten->addWidget(Preis, 1);
    helpB = new QPushButton(Panel1);
    helpB->setObjectName(QStringLiteral("helpB"));
    helpB->setFixedSize(73, 25);
    okB = new QPushButton(Panel1);
    okB->setObjectName(QStringLiteral("okB"));
    okB->setFixedSize(97, 25);
    okB->setAutoDefault(false);
    helpB->setAutoDefault(false);
    unten->addWidget(helpB);
    unten->addWidget(okB);
    haupt->addWidget(Panel1);

    connect(okB, &QPushButton::clicked, this, [this] { okBClick(); });
    connect(helpB, &QPushButton::clicked, this, [this] { helpBClick(); });
    Preis->installEventFilter(this);
    PaintBox1->installEventFilter(this);
    PanelLabel->installEventFilter(this);
    PanelCombos->installEventFilter(this);

    // An editor still waiting for its deletion lets go of the column first,
    // so that its end cannot unhook this one.
    spalte.EditorLoesen();
    spalte.BeimEntfernen = [this] { spalteVerloren(); };
    if (spalte.Ifs)
        regeln_ = std::make_unique<valves::TRegelIFS>(
            *spalte.Ifs, [this](int m, int o, const QStringList& t, int c) { ComboWert(m, o, t, c); });
    FormUpdate();
}

TAC_EditFenster::~TAC_EditFenster()
{
    if (spalte_) {
        spalte_->EditorOffen = false;
        spalte_->BeimEntfernen = {};
    }
    regeln_.reset();
}

void TAC_EditFenster::spalteVerloren()
{
    // The entry goes with the column: nothing may reach it any more.
    regeln_.reset();
    spalte_ = nullptr;
    offen_ = false;
    Deaktivieren();
}

QComboBox* TAC_EditFenster::Combo(int zeile) const
{
    return zeile >= 0 && zeile < int(combos_.size()) ? combos_[std::size_t(zeile)] : nullptr;
}

int TAC_EditFenster::Zustandscode(const QComboBox* combo)
{
    return combo ? combo->property(kZustand).toInt() : 0;
}

QWidget* TAC_EditFenster::Startfeld() const
{
    if (QComboBox* c = Combo(startzeile_))
        return c;
    return Combo(0);
}

void TAC_EditFenster::FormUpdate()
{
    offen_ = true;
    if (!spalte_)
        return;
    spalte_->EditorOffen = true;
    helpB->setText(fields::DbSprachText(kHilfeText));
    okB->setText(fields::DbSprachText(kSchliessenText));
    setWindowTitle(spalte_->Reitertext());

    for (QLabel* l : labels_)
        delete l;
    for (QComboBox* c : combos_)
        delete c;
    labels_.clear();
    combos_.clear();

    const valves::Tifs* t = spalte_->Ifs;
    const int merkmale = t ? t->MerkmalAnzahl() : 0;
    const int h = QFontMetrics(font()).height() + 6;
    const int n = merkmale + 1;
    panelhoch->setMinimumHeight((h + 2) * n + 38);
    panelhoch->setFixedHeight((h + 2) * n + 38);

    auto* zeichner = new OptionenZeichner(this);
    for (int i = 0; i < n; ++i) {
        const int oben = (h + 2) * i + 20;
        const QString text = i == 0 ? QStringLiteral("Typ") : t->Merkmale[i - 1];
        auto* l = new QLabel(text, PanelLabel);
        l->setGeometry(20, oben, std::max(0, PanelLabel->width() - 16 - 20), h);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        l->setToolTip(text);
        l->show();
        labels_.push_back(l);

        auto* c = new KatalogCombo(*this, PanelCombos);
        c->setObjectName(QStringLiteral("Combo%1").arg(i));
        c->setProperty(kTag, i);
        c->setProperty(kZustand, 0);
        c->setGeometry(0, oben, PanelCombos->width(), h);
        c->setItemDelegate(zeichner);
        c->setInsertPolicy(QComboBox::NoInsert);
        QString gezeigt;
        if (i == 0)
            gezeigt = t ? t->Typ : QString();
        else if (const int o = t->Auswahl.size() > std::size_t(i - 1) ? t->Auswahl[std::size_t(i - 1)] : -1;
                 o >= 0 && o < t->Texte[std::size_t(i - 1)].size())
            gezeigt = t->Texte[std::size_t(i - 1)][o];
        if (!gezeigt.isEmpty()) {
            c->addItem(gezeigt);
            c->setCurrentIndex(0);
        } else {
            c->setCurrentIndex(-1);
        }
        connect(c, &QComboBox::activated, this, [this, c] { CCChange(c); });
        c->installEventFilter(this);
        c->show();
        combos_.push_back(c);
    }
    // Opened on a feature row, that feature's combo takes the focus.
    startzeile_ = 1;
    if (auto* g = spalte_->Tabelle(); g && g->currentRow() >= 0 && g->currentRow() < n)
        startzeile_ = g->currentRow();
    if (QWidget* s = Startfeld())
        s->setFocus();
    PaintBox1->update();
}

void TAC_EditFenster::zeilenbreitenRichten()
{
    for (QComboBox* c : combos_)
        c->resize(PanelCombos->width(), c->height());
    for (QLabel* l : labels_)
        l->resize(std::max(0, PanelLabel->width() - 16 - 20), l->height());
    PaintBox1->setGeometry(PanelLabel->width() - 16, 0, 16, PanelLabel->height());
}

void TAC_EditFenster::DropDown(QComboBox* combo)
{
    const int zeile = zeileVon(combo);
    if (zeile == 0) {
        const QString vorher = combo->currentText();
        combo->clear();
        combo->addItem(QStringLiteral("Typ ") + QLatin1String(valves::kStandardTyp));
        combo->setCurrentIndex(combo->findText(vorher));
        return;
    }
    if (!regeln_ || zeile < 1)
        return;
    const QString vorher = combo->currentText();
    QStringList ids;
    std::vector<valves::MarkierteOption> texte;
    regeln_->ErlaubteOptionen(true, zeile - 1, ids, texte);
    const QSignalBlocker still(combo);
    combo->clear();
    for (const valves::MarkierteOption& o : texte) {
        combo->addItem(o.Text);
        combo->setItemData(combo->count() - 1, o.Marke, kMarkeRolle);
    }
    combo->setCurrentIndex(combo->findText(vorher));
}

void TAC_EditFenster::DropDownAll(QComboBox* combo)
{
    // The list drops down again (filled as it drops): a second drop-down of
    // the same feature in a row shows every option with its mark.
    combo->showPopup();
}

void TAC_EditFenster::CCChange(QComboBox* combo)
{
    const int zeile = zeileVon(combo);
    if (zeile > 0 && regeln_) {
        regeln_->SetzeWert(zeile - 1, combo->currentText());
        konfigurationGeaendert();
    }
    preiseZeigen(true);
}

void TAC_EditFenster::konfigurationGeaendert()
{
    // Another article: the valve page shows what it names, the results no
    // longer hold and the position is to be saved.
    if (!spalte_)
        return;
    spalte_->Ventil().KonfigurationGeaendert(spalte_->Ifs);
    Form().Satz().Change();
}

void TAC_EditFenster::preiseZeigen(bool klammern)
{
    if (!spalte_ || !spalte_->Ifs)
        return;
    double preis = 0, offen = 0;
    spalte_->Ifs->Preis(preis, offen);
    QString text;
    if (preis == valves::kKeinPreis && offen == valves::kKeinOffenerPreis)
        text = QStringLiteral("Preis: ") +
               fields::DbSprachText(valves::Preistabelle().Active() ? kKeinPreisText : kPreistabelleDefektText);
    else if (klammern)
        // The open part signed once: "(+280)", a reduction "(-35)".
        text = QStringLiteral("Preis: (") + zahl(preis) + QStringLiteral(")  (") +
               (offen < 0 ? QString() : QStringLiteral("+")) + zahl(offen) + QStringLiteral(")");
    else
        text = QStringLiteral("Preis: ") + zahl(preis) + QStringLiteral("  ") + zahl(offen);
    Preis->setText(text);
}

void TAC_EditFenster::PreisClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    preiseZeigen(false);
    QApplication::restoreOverrideCursor();
}

void TAC_EditFenster::ComboWert(int merkmal, int option, const QStringList& texte, int code)
{
    QComboBox* c = Combo(merkmal + 1);
    if (!c)
        return;
    if (code != valves::kMeldungEigene) {
        const QSignalBlocker still(c);
        if (option == -1) {
            c->setCurrentIndex(-1);
        } else {
            c->clear();
            c->addItems(texte);
            c->setCurrentIndex(option);
        }
    }
    if (code != Zustandscode(c)) {
        c->setProperty(kZustand, code);
        PaintBox1->update();
    }
}

void TAC_EditFenster::FormPaint()
{
    QPainter p(PaintBox1);
    for (QComboBox* c : combos_) {
        const int code = Zustandscode(c);
        if (code > 0)
            p.drawPixmap(1, c->y() + 1, Zustandsbild(code));
    }
}

bool TAC_EditFenster::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PaintBox1 && event->type() == QEvent::Paint) {
        FormPaint();
        return true;
    }
    if (watched == Preis && event->type() == QEvent::MouseButtonPress) {
        PreisClick();
        return true;
    }
    if ((watched == PanelCombos || watched == PanelLabel) && event->type() == QEvent::Resize)
        zeilenbreitenRichten();
    return TEditorBasis::eventFilter(watched, event);
}

bool TAC_EditFenster::FeldTaste(QWidget* feld, int key)
{
    auto* c = qobject_cast<QComboBox*>(feld);
    if (!c)
        return false;
    if (key != Qt::Key_Space && key != Qt::Key_Clear && key != Qt::Key_Backspace && key != Qt::Key_Delete)
        return false;
    c->hidePopup();
    const int zeile = zeileVon(c);
    if (zeile == 0)
        c->setCurrentIndex(-1);
    else if (regeln_) {
        regeln_->MerkmalZuruecksetzen(zeile - 1);
        konfigurationGeaendert();
    }
    return true;
}

void TAC_EditFenster::FeldBetreten(QWidget* feld)
{
    // The user's focus colours, on the closed combo's face too.
    SetzeFokusfarben(feld, true);
    QPalette pal = feld->palette();
    pal.setColor(QPalette::Button, fields::Fokushintergrund());
    pal.setColor(QPalette::ButtonText, fields::Fokustext());
    feld->setPalette(pal);
}

void TAC_EditFenster::FeldVerlassen(QWidget* feld)
{
    SetzeFokusfarben(feld, false);
    QPalette pal = feld->palette();
    pal.setColor(QPalette::Button, Qt::white);
    pal.setColor(QPalette::ButtonText, QApplication::palette().color(QPalette::WindowText));
    feld->setPalette(pal);
}

bool TAC_EditFenster::Verlassen() const
{
    // While help is shown over it the editor stays open, also when the help
    // window comes to the front after the click.
    return offen_ && !HelpService::IstVorn() && TEditorBasis::Verlassen();
}

void TAC_EditFenster::okBClick()
{
    offen_ = false;
    Deaktivieren();
}

int TAC_EditFenster::Hilfekontext() const
{
    const int seite = spalte_ && spalte_->Seite ? editors::Hilfekontext(spalte_->Seite) : 0;
    return seite > 0 ? seite : kKatalogHilfe;
}

void TAC_EditFenster::helpBClick()
{
    // The help window takes the focus; the editor stays open meanwhile.
    offen_ = false;
    platform::helpCommand(kHilfeThema, Hilfekontext());
    offen_ = true;
}

QWidget* KatalogEditorOeffnen(TPositionsfenster& form, valves::TSpalteAC& spalte)
{
    if (TAC_EditFenster* alt = letzterEditor())
        alt->Deaktivieren();
    // Owned by the application, not a window of the position: a tool window
    // over an active parent would count as active itself and never see
    // the user go elsewhere. It goes with the position window.
    auto* e = new TAC_EditFenster(form, spalte, nullptr);
    letzterEditor() = e;
    e->Platziere(form.window()->geometry(), 0, 0);
    e->show();
    e->raise();
    e->activateWindow();
    return e->Startfeld();
}

} // namespace editors
