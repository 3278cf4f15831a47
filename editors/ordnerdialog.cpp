#include "editors/ordnerdialog.h"

#include "editors/dienste.h"

#include "platform/dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace editors {

namespace {

constexpr int kHilfeWaehler = 2160;
constexpr int kHilfeNeu = 2170;
// VerzeichnisTexte entries 1, 3, 4, 6 and 7 by their lines.
constexpr int kOrdnerWaehlenText = 572;
constexpr int kNeuerOrdnerKnopfText = 575;
constexpr int kNeuerOrdnerText = 577;
constexpr int kNeuerNameText = 578;
// Message entries 95 and 96.
constexpr int kNichtAngelegt = 95;

QPushButton* knopf(QDialog* d, const char* name)
{
    auto* k = new QPushButton(d);
    k->setObjectName(QLatin1String(name));
    k->setAutoDefault(false);
    return k;
}

void knopfTexte(QPushButton* ok, QPushButton* abbrechen, QPushButton* hilfe)
{
    ok->setText(OKText());
    abbrechen->setText(AbbrechenText());
    hilfe->setText(HilfeText());
}

// A caption from the language, or the built-in one while none is loaded.
QString sprachText(int zeile, const char* vorgabe)
{
    const QString t = Text(Texte().Sprache, zeile);
    return t.isEmpty() ? QString::fromUtf8(vorgabe) : t;
}

} // namespace

TDirDialog::TDirDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DirDialog"));
    setModal(true);
    DirectoryListBox1 = new QTreeWidget(this);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setColumnCount(1);
    DirectoryListBox1->header()->hide();
    DirectoryListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    DirectoryListBox1->setMinimumSize(320, 300);
    auto* wurzel = new QTreeWidgetItem(DirectoryListBox1, {QDir::rootPath()});
    wurzel->setData(0, Qt::UserRole, QDir::rootPath());
    wurzel->setIcon(0, style()->standardIcon(QStyle::SP_DriveHDIcon));
    wurzel->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    connect(DirectoryListBox1, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* i) { zweigLesen(i); });
    // A click on a folder reads it too, so that one without subfolders so
    // far shows those made since.
    connect(DirectoryListBox1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* i) { zweigLesen(i); });

    SpeedButton1 = knopf(this, "SpeedButton1");
    OKBtn = knopf(this, "OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = knopf(this, "CancelBtn");
    HelpBtn = knopf(this, "HelpBtn");
    auto* g = new QGridLayout(this);
    g->addWidget(DirectoryListBox1, 0, 0, 1, 4);
    g->addWidget(SpeedButton1, 1, 0), g->addWidget(OKBtn, 1, 1), g->addWidget(CancelBtn, 1, 2),
        g->addWidget(HelpBtn, 1, 3);
    setTabOrder(DirectoryListBox1, SpeedButton1);
    setTabOrder(SpeedButton1, OKBtn);
    setTabOrder(OKBtn, CancelBtn);
    setTabOrder(CancelBtn, HelpBtn);

    connect(DirectoryListBox1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* i) {
        if (i)
            ordner_ = i->data(0, Qt::UserRole).toString();
    });
    // A double click opens the folder's branch; Enter in the list is OK
    // (the list keeps the key to itself otherwise).
    DirectoryListBox1->installEventFilter(this);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [] { platform::showMessageHelp(kHilfeWaehler); });
    neu_ = new TDirNeuDialog(*this);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { neu_->exec(); });
}

QTreeWidgetItem* TDirDialog::neuerZweig(QTreeWidgetItem* oben, const QString& name)
{
    // In name order among its siblings, as the folder lists them.
    int i = 0;
    while (i < oben->childCount() && oben->child(i)->text(0).compare(name, Qt::CaseInsensitive) < 0)
        ++i;
    auto* kind = new QTreeWidgetItem({name});
    oben->insertChild(i, kind);
    kind->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    kind->setData(0, Qt::UserRole, QDir(oben->data(0, Qt::UserRole).toString()).filePath(name));
    kind->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return kind;
}

// Read whenever the branch opens (or is clicked, or about to open by the
// arrow key) and whenever the chooser is shown: a folder made meanwhile,
// here or by any other program, is listed, and one that went is no longer.
// Hidden folders are not listed; a path through one still opens, its parts
// added as the path is followed.
void TDirDialog::zweigLesen(QTreeWidgetItem* zweig)
{
    for (int i = zweig->childCount() - 1; i >= 0; --i)
        if (!QFileInfo(zweig->child(i)->data(0, Qt::UserRole).toString()).isDir())
            delete zweig->takeChild(i);
    const QDir ordner(zweig->data(0, Qt::UserRole).toString());
    const QStringList namen = ordner.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : namen) {
        bool da = false;
        for (int i = 0; i < zweig->childCount() && !da; ++i)
            da = zweig->child(i)->text(0) == name;
        if (!da)
            neuerZweig(zweig, name);
    }
    zweig->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

bool TDirDialog::SetzeOrdner(const QString& ordner)
{
    const QFileInfo info(ordner);
    if (ordner.isEmpty() || !info.isDir())
        return false;
    const QString pfad = QDir::cleanPath(info.absoluteFilePath());
    // Down from the root, each branch on the way read and opened.
    QTreeWidgetItem* zweig = DirectoryListBox1->topLevelItem(0);
    const QStringList teile = pfad.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& teil : teile) {
        zweigLesen(zweig);
        zweig->setExpanded(true);
        QTreeWidgetItem* naechster = nullptr;
        for (int i = 0; i < zweig->childCount() && !naechster; ++i)
            if (zweig->child(i)->text(0) == teil)
                naechster = zweig->child(i);
        if (!naechster)
            naechster = neuerZweig(zweig, teil); // hidden
        zweig = naechster;
    }
    DirectoryListBox1->setCurrentItem(zweig);
    DirectoryListBox1->scrollToItem(zweig);
    ordner_ = pfad;
    return true;
}

bool TDirDialog::eventFilter(QObject* objekt, QEvent* event)
{
    if (objekt == DirectoryListBox1 && event->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(event)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            accept();
            return true;
        }
        // Read before it opens: a folder that had none may have subfolders
        // now.
        if (QTreeWidgetItem* zweig = DirectoryListBox1->currentItem(); taste == Qt::Key_Right && zweig)
            zweigLesen(zweig);
    }
    return QDialog::eventFilter(objekt, event);
}

void TDirDialog::done(int r)
{
    abgebrochen_ = r != QDialog::Accepted;
    QDialog::done(r);
}

void TDirDialog::showEvent(QShowEvent* event)
{
    // The open branches as the folders are now (a closed one is read when
    // it opens).
    QList<QTreeWidgetItem*> offen;
    for (QTreeWidgetItemIterator it(DirectoryListBox1); *it; ++it)
        if ((*it)->isExpanded())
            offen << *it;
    for (QTreeWidgetItem* zweig : offen)
        zweigLesen(zweig);
    setWindowTitle(titel_.isEmpty() ? sprachText(kOrdnerWaehlenText, "Choose folder") : titel_);
    SpeedButton1->setText(sprachText(kNeuerOrdnerKnopfText, "New folder"));
    knopfTexte(OKBtn, CancelBtn, HelpBtn);
    DirectoryListBox1->setFocus();
    QDialog::showEvent(event);
}

TDirNeuDialog::TDirNeuDialog(TDirDialog& waehler)
    : QDialog(&waehler)
    , waehler_(waehler)
{
    setObjectName(QStringLiteral("DirNeuDialog"));
    setModal(true);
    neuesl = new QLabel(this);
    neuesl->setObjectName(QStringLiteral("neuesl"));
    diredit = new QLineEdit(this);
    diredit->setObjectName(QStringLiteral("diredit"));
    diredit->setMinimumWidth(360);
    neuesl->setBuddy(diredit);
    OKBtn = knopf(this, "OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = knopf(this, "CancelBtn");
    HelpBtn = knopf(this, "HelpBtn");
    auto* g = new QGridLayout(this);
    g->addWidget(neuesl, 0, 0, 1, 3);
    g->addWidget(diredit, 1, 0, 1, 3);
    g->addWidget(OKBtn, 2, 0), g->addWidget(CancelBtn, 2, 1), g->addWidget(HelpBtn, 2, 2);
    setTabOrder(diredit, OKBtn);
    setTabOrder(OKBtn, CancelBtn);
    setTabOrder(CancelBtn, HelpBtn);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, [] { platform::showMessageHelp(kHilfeNeu); });
}

void TDirNeuDialog::showEvent(QShowEvent* event)
{
    setWindowTitle(sprachText(kNeuerOrdnerText, "New folder"));
    neuesl->setText(sprachText(kNeuerNameText, "Name of the new folder:"));
    knopfTexte(OKBtn, CancelBtn, HelpBtn);
    QString ordner = waehler_.Ordner();
    if (!ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('/');
    diredit->setText(ordner);
    diredit->setFocus();
    diredit->end(false);
    QDialog::showEvent(event);
}

QString TDirNeuDialog::getippterPfad() const
{
    const QString name = diredit->text().trimmed();
    return name.isEmpty() ? QString() : QDir(waehler_.Ordner()).absoluteFilePath(QDir::fromNativeSeparators(name));
}

void TDirNeuDialog::closeEvent(QCloseEvent* event)
{
    const QString pfad = getippterPfad();
    if (pfad.isEmpty() || !QFileInfo(pfad).isDir()) {
        event->ignore();
        diredit->setFocus();
        return;
    }
    QDialog::closeEvent(event);
}

void TDirNeuDialog::done(int r)
{
    if (r != QDialog::Accepted) {
        // Cancel leaves the chooser as it was, even when its folder went
        // away meanwhile.
        diredit->setText(waehler_.Ordner());
        QDialog::done(r);
        return;
    }
    const QString pfad = getippterPfad();
    if (pfad.isEmpty() || !QDir().mkpath(pfad) || !waehler_.SetzeOrdner(pfad)) {
        platform::messageDlg(Text(Texte().Meldung, kNichtAngelegt, kNichtAngelegt + 1), platform::MsgKind::Error,
                             platform::mbOK);
        diredit->setFocus();
        return;
    }
    QDialog::done(r);
}

TDirDialog& DirDialog()
{
    static QPointer<TDirDialog> dialog;
    if (!dialog) {
        dialog = new TDirDialog;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, dialog, &QObject::deleteLater);
    }
    return *dialog;
}

bool VerzeichnisWaehlen(QString& ordner, bool neuerOrdner, const QString& titel)
{
    TDirDialog& d = DirDialog();
    if (!d.SetzeOrdner(ordner))
        d.SetzeOrdner(QDir::homePath());
    // Hidden and titled for this showing only: the chooser is the run's.
    d.SpeedButton1->setVisible(neuerOrdner);
    d.SetzeTitel(titel);
    d.exec();
    d.SetzeTitel(QString());
    d.SpeedButton1->setVisible(true);
    if (d.Abgebrochen())
        return false;
    ordner = d.Ordner();
    return true;
}

} // namespace editors
