#include "shell/austauschdialoge.h"

#include "editors/dienste.h"
#include "editors/hilfe.h"

#include "fields/referenzdb.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace shell {

namespace {

constexpr int kHilfe = 15215;
// Results of the list dialogs: an entry k gives kErsterEintrag + k.
constexpr int kErsterEintrag = 10;
constexpr int kWeiter = -2;
// The list question's width when its title is short.
constexpr int kListeBreite = 233;

// One dialog of each kind for the run, freed when the program ends.
template <class D> D& einmal(QPointer<D>& dialog)
{
    if (!dialog) {
        dialog = new D;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, dialog, &QObject::deleteLater);
    }
    return *dialog;
}

QPushButton* knopf(QWidget* eltern, const char* name)
{
    auto* k = new QPushButton(eltern);
    k->setObjectName(QLatin1String(name));
    k->setAutoDefault(false);
    return k;
}

} // namespace

// --- revision question --------------------------------------------------------

Tvdatform::Tvdatform(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("vdatform"));
    setModal(true);
    resize(401, 225);
    auto* aussen = new QVBoxLayout(this);
    feld = new QFrame(this);
    feld->setObjectName(QStringLiteral("feld"));
    feld->setFrameShape(QFrame::Box);
    feld->setFrameShadow(QFrame::Sunken);
    auto* innen = new QVBoxLayout(feld);
    Text1 = new QLabel(feld);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setWordWrap(true);
    Text1->setMinimumSize(321, 97);
    QFont f = Text1->font();
    f.setBold(true);
    Text1->setFont(f);
    innen->addWidget(Text1);
    aussen->addWidget(feld);
    auto* reihe = new QHBoxLayout;
    revBtn = knopf(this, "revBtn");
    altBtn = knopf(this, "altBtn");
    cancelBtn = knopf(this, "cancelBtn");
    HelpBtn = knopf(this, "HelpBtn");
    // Enter answers Revision, the first of the row.
    revBtn->setDefault(true);
    for (QPushButton* k : {revBtn, altBtn, cancelBtn, HelpBtn})
        reihe->addWidget(k);
    aussen->addLayout(reihe);
    connect(revBtn, &QPushButton::clicked, this, [this] {
        wahl_ = kRevision;
        done(1);
    });
    connect(altBtn, &QPushButton::clicked, this, [this] {
        wahl_ = kAlternative;
        done(1);
    });
    connect(cancelBtn, &QPushButton::clicked, this, [this] {
        wahl_ = kRevAltAbbruch;
        reject();
    });
    // This one asks for the contents, with its context as the data.
    HelpBtn->setProperty("helpContext", kHilfe);
    editors::HilfeKnopf(HelpBtn, editors::kHilfeInhalt);
}

void Tvdatform::Vorbereiten(const QString& caption)
{
    wahl_ = kRevAltAbbruch;
    setWindowTitle(caption);
    Text1->setText(fields::Meldungen(525, 531));
    altBtn->setText(fields::DbMeldungsText(535));
    revBtn->setText(fields::DbMeldungsText(536));
    cancelBtn->setText(fields::AbbrechenText());
    HelpBtn->setText(fields::HilfeText());
    revBtn->setFocus();
}

Tvdatform& vdatform()
{
    static QPointer<Tvdatform> dialog;
    return einmal(dialog);
}

int RevAltFrage(const QString& caption)
{
    Tvdatform& d = vdatform();
    d.Vorbereiten(caption);
    d.exec();
    return d.Wahl();
}

// --- table chooser --------------------------------------------------------------

TImpExpTabFrag::TImpExpTabFrag(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("ImpExpTabFrag"));
    setModal(true);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setMinimumSize(320, 342);
    l->addWidget(ListBox1);
    connect(ListBox1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { done(kErsterEintrag + ListBox1->row(i)); });
    ListBox1->installEventFilter(this);
}

bool TImpExpTabFrag::eventFilter(QObject* o, QEvent* e)
{
    // Enter takes the current table; the list has no button to default to.
    if (o == ListBox1 && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && ListBox1->currentRow() >= 0) {
            done(kErsterEintrag + ListBox1->currentRow());
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TImpExpTabFrag::Vorbereiten(const QStringList& tabellen)
{
    setWindowTitle(fields::DbSprachText(1016));
    ListBox1->clear();
    ListBox1->addItems(tabellen);
    ListBox1->setCurrentRow(tabellen.isEmpty() ? -1 : 0);
    ListBox1->setFocus();
}

TImpExpTabFrag& ImpExpTabFrag()
{
    static QPointer<TImpExpTabFrag> dialog;
    return einmal(dialog);
}

int TabelleWaehlen(const QStringList& tabellen)
{
    TImpExpTabFrag& d = ImpExpTabFrag();
    d.Vorbereiten(tabellen);
    return d.exec();
}

// --- list question -------------------------------------------------------------

TMListFrag::TMListFrag(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("MListFrag"));
    setModal(true);
    resize(kListeBreite, 271);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setMinimumSize(kListeBreite, 233);
    l->addWidget(ListBox1);
    auto* reihe = new QHBoxLayout;
    Ok = knopf(this, "Ok");
    Weiter = knopf(this, "Weiter");
    Ok->setDefault(true);
    reihe->addWidget(Ok);
    reihe->addWidget(Weiter);
    l->addLayout(reihe);
    setTabOrder(ListBox1, Ok);
    setTabOrder(Ok, Weiter);
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { okWahl(); });
    connect(Ok, &QPushButton::clicked, this, [this] { okWahl(); });
    connect(Weiter, &QPushButton::clicked, this, [this] { done(kWeiter); });
}

void TMListFrag::okWahl()
{
    const QList<QListWidgetItem*> gewaehlt = ListBox1->selectedItems();
    done(gewaehlt.isEmpty() ? kErsterEintrag - 1 : kErsterEintrag + ListBox1->row(gewaehlt.first()));
}

void TMListFrag::Vorbereiten(const QStringList& eintraege)
{
    setWindowTitle(fields::DbSprachText(324) + eintraege.value(0));
    // The title names the value asked about, so the user must read it
    // whole: the window grows for it (a window manager draws a title in a
    // bold font, beside its icon and three buttons), within the screen.
    QFont titelschrift = font();
    titelschrift.setBold(true);
    const QFontMetrics fm(titelschrift);
    const int titelleiste = std::max(fm.height(), style()->pixelMetric(QStyle::PM_TitleBarHeight));
    int breite = std::max(kListeBreite, fm.horizontalAdvance(windowTitle()) + 5 * titelleiste);
    if (const QScreen* s = screen())
        breite = std::min(breite, s->availableGeometry().width());
    resize(breite, height());
    ListBox1->clear();
    ListBox1->addItems(eintraege);
    // The value asked about is current but not chosen: Ok alone keeps it,
    // Down goes to the first entry of the list proper.
    ListBox1->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    ListBox1->clearSelection();
    Ok->setText(fields::OKText());
    // Weiter: take the value as it stands and ask no more for this column.
    Weiter->setText(fields::DbSprachText(1220));
    ListBox1->setFocus();
}

TMListFrag& MListFrag()
{
    static QPointer<TMListFrag> dialog;
    return einmal(dialog);
}

int ListeFragen(const QStringList& eintraege)
{
    TMListFrag& d = MListFrag();
    d.Vorbereiten(eintraege);
    return d.exec();
}

} // namespace shell
