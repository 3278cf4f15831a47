/*
 * Shows the language menu's captions in a list and moves the selected one a place up or down, by
 * the arrow buttons or by Ctrl+Up and Ctrl+Down. The captions are fetched through the sprachen
 * callback each time the dialog is shown. Each move first goes to the verschieben callback, and
 * only when that returns true does the list move its own item, so the list never runs ahead of the
 * menu. Verschieben is the bounds-checked list move the menu owner can use.
 */
#include "shell/sprachfolge.h"

#include "editors/dienste.h"

#include "platform/dialogs.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>

namespace shell {

namespace {

constexpr int kHilfe = 2100;
constexpr int kSprachFolgeText = 335;
constexpr int kNachObenText = 1243;
constexpr int kNachUntenText = 1244;

} // namespace

// Moving index 0 to index 2 in ["a","b","c"] gives ["b","c","a"]. Equal or out-of-range places
// return false, so an empty list always does.
bool Verschieben(QStringList& liste, int von, int nach)
{
    if (von < 0 || von >= liste.size() || nach < 0 || nach >= liste.size() || von == nach)
        return false;
    liste.move(von, nach);
    return true;
}

TSPRFolgeDialog::TSPRFolgeDialog(Sprachen sprachen, Verschieber verschieben, QWidget* parent)
    : QDialog(parent)
    , sprachen_(std::move(sprachen))
    , verschieben_(std::move(verschieben))
{
    setObjectName(QStringLiteral("SPRFolgeDialog"));
    auto* g = new QGridLayout(this);
    sprbox = new QListWidget(this);
    sprbox->setObjectName(QStringLiteral("sprbox"));
    sprbox->setSelectionMode(QAbstractItemView::SingleSelection);
    // With auto-default off, only OK stays the default button, so Enter pressed while a move
    // button has focus still triggers OK.
    auto knopf = [this](const char* name) {
        auto* k = new QPushButton(this);
        k->setObjectName(QLatin1String(name));
        k->setAutoDefault(false);
        return k;
    };
    BitBtn2 = knopf("BitBtn2");
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    BitBtn1 = knopf("BitBtn1");
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    OKBtn = knopf("OKBtn");
    OKBtn->setDefault(true);
    HelpBtn = knopf("HelpBtn");
    // The list spans three rows in the first column, with the arrow buttons beside it. OK and Help
    // sit right-aligned in row 3 across both columns.
    g->addWidget(sprbox, 0, 0, 3, 1);
    g->addWidget(BitBtn2, 0, 1), g->addWidget(BitBtn1, 1, 1);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(OKBtn), unten->addWidget(HelpBtn);
    g->addLayout(unten, 3, 0, 1, 2);
    setTabOrder(sprbox, BitBtn2);
    setTabOrder(BitBtn2, BitBtn1);
    setTabOrder(BitBtn1, OKBtn);
    setTabOrder(OKBtn, HelpBtn);

    connect(BitBtn2, &QPushButton::clicked, this, [this] { bewegen(-1); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { bewegen(1); });
    // From the keyboard: Ctrl with an arrow moves the selected language.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up), this), &QShortcut::activated, this,
            [this] { bewegen(-1); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down), this), &QShortcut::activated, this,
            [this] { bewegen(1); });
    // OK only hides: the dialog lives for the run.
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::hide);
    connect(HelpBtn, &QPushButton::clicked, this, [] { platform::showMessageHelp(kHilfe); });
}

void TSPRFolgeDialog::showEvent(QShowEvent* event)
{
    // The texts are set at every show, so a language changed since the last show appears in the
    // title, the buttons and the tooltips.
    setWindowTitle(fields::Text(fields::Texte().Sprache, kSprachFolgeText));
    OKBtn->setText(fields::OKText());
    HelpBtn->setText(fields::HilfeText());
    BitBtn2->setToolTip(fields::Text(fields::Texte().Sprache, kNachObenText));
    BitBtn1->setToolTip(fields::Text(fields::Texte().Sprache, kNachUntenText));
    sprbox->clear();
    // Empty captions are skipped and '&' marks are removed. The list is rebuilt at every show with
    // the first row selected.
    const QStringList captions = sprachen_ ? sprachen_() : QStringList();
    for (QString c : captions)
        if (!c.isEmpty())
            sprbox->addItem(c.remove(QLatin1Char('&')));
    if (sprbox->count() > 0)
        sprbox->setCurrentRow(0);
    sprbox->setFocus();
    QDialog::showEvent(event);
}

void TSPRFolgeDialog::bewegen(int schritt)
{
    // From row 2, a step of -1 gives place 1. The top row moving up, the bottom row moving down,
    // no selection, or a refusal by the callback all leave the list as it was.
    const int von = sprbox->currentRow();
    const int nach = von + schritt;
    if (von < 0 || nach < 0 || nach >= sprbox->count() || !verschieben_ || !verschieben_(von, nach))
        return;
    // takeItem and insertItem move the same item, so its text is not copied, and the moved row
    // stays selected.
    sprbox->insertItem(nach, sprbox->takeItem(von));
    sprbox->setCurrentRow(nach);
}

} // namespace shell
