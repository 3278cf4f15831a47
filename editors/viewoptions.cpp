/*
 * Runs the dialog that picks and orders the columns of a table view. The left list holds the
 * available entries: named fields sorted by name, then the table's column identifiers. The right
 * list holds the current view and can be reordered by dragging. Each item carries its field number
 * in kFeldRolle; 0 marks an entry known only by its text, such as a column identifier or a caption
 * the user typed. The buttons copy entries across, remove them, or add a typed caption. OK
 * collects the right list through Spalten(), saves it when asked, passes it to Uebernehmen and
 * accepts the dialog.
 */
#include "editors/viewoptions.h"

#include "editors/dienste.h"
#include "editors/hilfe.h"
#include "fields/feldprop.h"
#include "fields/referenzdb.h"
#include "fields/textgruppen.h"
#include "fields/zahltexte.h"
#include "platform/dialogs.h"
#include "platform/settings.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QMimeData>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace editors {

namespace {

// Item data role that holds the field number; 0 means the item is identified by its text alone.
constexpr int kFeldRolle = Qt::UserRole;
// The projects' topic, which tells of the table view.
constexpr int kHilfeProjekte = 15185;

QLabel* beschriftung(QWidget* d, const char* name, int text)
{
    auto* l = new QLabel(fields::DbSprachText(text), d);
    l->setObjectName(QLatin1String(name));
    return l;
}

QListWidgetItem* eintrag(const QString& text, int feldnummer)
{
    auto* i = new QListWidgetItem(text);
    i->setData(kFeldRolle, feldnummer);
    return i;
}

// Field 0 and out-of-range numbers have no name, so they yield an empty text.
QString feldname(int n)
{
    if (n <= 0 || n >= int(fields::FeldPropListe.size()))
        return {};
    return fields::DbSprachText(fields::FeldPropListe[std::size_t(n)].Namenstext);
}

// The view list: an entry dragged with the left button moves to where it is
// dropped (before the entry under the mouse, at the end below the last).
// The move is the list's own, so it does not ask where the drag came from.
class Spaltenliste : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void dragEnterEvent(QDragEnterEvent* e) override { annehmen(e); }
    void dragMoveEvent(QDragMoveEvent* e) override { annehmen(e); }
    // For example, with items A–E, B and D selected and the drop in the lower half of E: nach
    // becomes 5. Taking D (3 < 5) lowers it to 4 and taking B lowers it to 3. The remaining items
    // are A, C, E, so the result is A, C, E, B, D, with the moved items still selected.
    void dropEvent(QDropEvent* e) override
    {
        if (!annehmen(e))
            return;
        const QModelIndex ziel = indexAt(e->position().toPoint());
        int nach = ziel.isValid() ? ziel.row() : count();
        // A drop on the lower half of an entry goes after it.
        if (ziel.isValid() && e->position().y() > visualRect(ziel).center().y())
            ++nach;
        QList<QListWidgetItem*> bewegt;
        // The loop runs from the end so that takeItem never shifts indices not yet visited. Each
        // item removed above the target moves the target up by one, and prepend keeps the moved
        // items in their original order.
        for (int i = count() - 1; i >= 0; --i)
            if (item(i)->isSelected()) {
                if (i < nach)
                    --nach;
                bewegt.prepend(takeItem(i));
            }
        for (QListWidgetItem* it : bewegt)
            insertItem(nach++, it);
        for (QListWidgetItem* it : bewegt)
            it->setSelected(true);
        e->setDropAction(Qt::IgnoreAction); // the items are moved, nothing to delete
        e->accept();
    }

private:
    // Only data in the list's own model format is accepted, and only while the list has a
    // selection, because dropEvent moves the selected items rather than reading the dropped data.
    bool annehmen(QDropEvent* e)
    {
        const bool ok = e->mimeData() && e->mimeData()->hasFormat(model()->mimeTypes().value(0)) &&
                        !selectedItems().isEmpty();
        if (ok)
            e->acceptProposedAction();
        else
            e->ignore();
        return ok;
    }
};

} // namespace

TViewOptions::TViewOptions(std::vector<positions::AnsichtsEintrag> spalten, const QStringList& kennungen,
                           QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ViewOptions"));
    // The project menu's item of the same text, without its mnemonic.
    setWindowTitle(fields::EntferneAmpersand(fields::DbSprachText(992)));
    setProperty("helpContext", kHilfeProjekte);
    VerfBox = new QListWidget(this);
    VerfBox->setObjectName(QStringLiteral("VerfBox"));
    VerfBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ViewListBox = new Spaltenliste(this);
    ViewListBox->setObjectName(QStringLiteral("ViewListBox"));
    ViewListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ViewListBox->setDragEnabled(true);
    ViewListBox->setAcceptDrops(true);
    ViewListBox->setDropIndicatorShown(true);
    ViewListBox->setDragDropMode(QAbstractItemView::DragDrop);
    ViewListBox->setDefaultDropAction(Qt::MoveAction);
    SpaltenDazu = new QPushButton(QStringLiteral(">"), this);
    SpaltenDazu->setObjectName(QStringLiteral("SpaltenDazu"));
    SpaltenWeg = new QPushButton(QStringLiteral("<"), this);
    SpaltenWeg->setObjectName(QStringLiteral("SpaltenWeg"));
    Button1 = new QPushButton(fields::DbSprachText(973), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    SaveEinstellungen = new QCheckBox(fields::DbSprachText(912), this);
    SaveEinstellungen->setObjectName(QStringLiteral("SaveEinstellungen"));
    okbtn = new QPushButton(fields::OKText(), this);
    okbtn->setObjectName(QStringLiteral("okbtn"));
    // Enter presses OK; the help button has autoDefault turned off so that it never becomes the
    // default while it has focus.
    okbtn->setDefault(true);
    cancelbtn = new QPushButton(fields::AbbrechenText(), this);
    cancelbtn->setObjectName(QStringLiteral("cancelbtn"));
    HelpBtn = new QPushButton(fields::HilfeText(), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    HelpBtn->setAutoDefault(false);
    HilfeKnopf(HelpBtn);
    LabAnsicht = beschriftung(this, "LabAnsicht", 995);
    LabVerfue = beschriftung(this, "LabVerfue", 994);
    LabBeschriftung = beschriftung(this, "LabBeschriftung", 993);
    // The buddies let the captions' mnemonics move the focus to their lists.
    LabVerfue->setBuddy(VerfBox);
    LabBeschriftung->setBuddy(ViewListBox);

    auto* raster = new QGridLayout;
    raster->addWidget(LabAnsicht, 0, 0, 1, 3);
    raster->addWidget(LabVerfue, 1, 0);
    raster->addWidget(LabBeschriftung, 1, 2);
    raster->addWidget(VerfBox, 2, 0);
    auto* knoepfe = new QVBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(SpaltenDazu);
    knoepfe->addWidget(SpaltenWeg);
    knoepfe->addStretch();
    raster->addLayout(knoepfe, 2, 1);
    raster->addWidget(ViewListBox, 2, 2);
    auto* unten = new QHBoxLayout;
    unten->addWidget(Button1);
    unten->addWidget(SaveEinstellungen);
    unten->addStretch();
    unten->addWidget(okbtn);
    unten->addWidget(cancelbtn);
    unten->addWidget(HelpBtn);
    auto* aussen = new QVBoxLayout(this);
    aussen->addLayout(raster);
    aussen->addLayout(unten);

    // Available: every named field by its name, then the table's columns.
    std::vector<std::pair<QString, int>> felder;
    // Entry 0 and fields without a name text are skipped. stable_sort keeps fields whose names
    // compare equal, ignoring case, in field-number order.
    for (int n = 1; n < int(fields::FeldPropListe.size()); ++n)
        if (fields::FeldPropListe[std::size_t(n)].Namenstext != 0)
            felder.emplace_back(feldname(n), n);
    std::stable_sort(felder.begin(), felder.end(), [](const auto& a, const auto& b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    for (const auto& [name, n] : felder)
        VerfBox->addItem(eintrag(name, n));
    // Column identifiers follow the named fields unsorted and carry field number 0.
    for (const QString& k : kennungen)
        VerfBox->addItem(eintrag(k, 0));
    // The first entry that sorts at or after "A", ignoring case, is scrolled to the top, so
    // entries that sort before letters start out of view.
    for (int i = 0; i < VerfBox->count(); ++i)
        if (VerfBox->item(i)->text().compare(QLatin1String("A"), Qt::CaseInsensitive) >= 0) {
            VerfBox->scrollToItem(VerfBox->item(i), QAbstractItemView::PositionAtTop);
            break;
        }

    // An empty view falls back to the standard view, so the dialog never opens with an empty right
    // list.
    if (spalten.empty())
        spalten = positions::StandardAnsicht();
    for (const positions::AnsichtsEintrag& e : spalten)
        ViewListBox->addItem(eintrag(e.feldnummer != 0 ? feldname(e.feldnummer) : e.text, e.feldnummer));

    // The default prompt can be replaced through Eingabe, and Button1Click does nothing when it is
    // empty. An empty optional means the prompt was cancelled.
    Eingabe = [this](const QString& titel, const QString& frage, const QString& vorgabe) {
        return FrageText(this, titel, frage, vorgabe);
    };

    connect(SpaltenDazu, &QPushButton::clicked, this, &TViewOptions::SpaltenDazuClick);
    connect(SpaltenWeg, &QPushButton::clicked, this, &TViewOptions::SpaltenWegClick);
    connect(Button1, &QPushButton::clicked, this, &TViewOptions::Button1Click);
    connect(okbtn, &QPushButton::clicked, this, &TViewOptions::okbtnClick);
    connect(cancelbtn, &QPushButton::clicked, this, &QDialog::reject);
}

std::vector<positions::AnsichtsEintrag> TViewOptions::Spalten() const
{
    std::vector<positions::AnsichtsEintrag> s;
    for (int i = 0; i < ViewListBox->count(); ++i) {
        const QListWidgetItem* it = ViewListBox->item(i);
        const int n = it->data(kFeldRolle).toInt();
        // Named fields are stored by number only, so a renamed name text does not change the saved
        // view.
        s.push_back({n, n != 0 ? QString() : it->text()});
    }
    return s;
}

// After the selected view entry; at the end when none or the last is.
int TViewOptions::einfuegestelle() const
{
    // The last selected index wins: with rows 1 and 3 selected, new entries go in at 4.
    int stelle = -1;
    for (int i = 0; i < ViewListBox->count(); ++i)
        if (ViewListBox->item(i)->isSelected())
            stelle = i;
    return stelle < 0 ? ViewListBox->count() : stelle + 1;
}

// Both the text and the number must match, so a column identifier whose text equals a field name
// is not a duplicate.
bool TViewOptions::schonDa(const QString& text, int feldnummer) const
{
    for (int i = 0; i < ViewListBox->count(); ++i) {
        const QListWidgetItem* it = ViewListBox->item(i);
        if (it->text() == text && it->data(kFeldRolle).toInt() == feldnummer)
            return true;
    }
    return false;
}

void TViewOptions::eintragDazu(int stelle, const QString& text, int feldnummer)
{
    ViewListBox->insertItem(stelle, eintrag(text, feldnummer));
}

void TViewOptions::SpaltenDazuClick()
{
    // stelle grows with each insert, so several selected fields land one after another in list
    // order. Duplicates only beep and are skipped; the rest are still added.
    int stelle = einfuegestelle();
    for (int i = 0; i < VerfBox->count(); ++i) {
        const QListWidgetItem* it = VerfBox->item(i);
        if (!it->isSelected())
            continue;
        const int n = it->data(kFeldRolle).toInt();
        if (schonDa(it->text(), n)) {
            platform::beep();
            continue;
        }
        eintragDazu(stelle++, it->text(), n);
    }
}

void TViewOptions::SpaltenWegClick()
{
    const int alt = ViewListBox->currentRow();
    // Removal runs from the end so the indices not yet visited stay valid.
    int weg = 0;
    for (int i = ViewListBox->count() - 1; i >= 0; --i)
        if (ViewListBox->item(i)->isSelected()) {
            delete ViewListBox->takeItem(i);
            ++weg;
        }
    if (weg == 0)
        return;
    ViewListBox->clearSelection();
    // For example, with 5 entries, current row 3 and rows 1 and 3 removed, 3 entries remain and
    // row clamp(1, 0, 2) = 1 becomes current. If no row was current, alt is -1 and the clamp gives
    // 0.
    const int neu = std::clamp(alt - weg, 0, std::max(0, ViewListBox->count() - 1));
    if (ViewListBox->count() > 0) {
        ViewListBox->setCurrentRow(neu);
        ViewListBox->item(neu)->setSelected(true);
    }
}

void TViewOptions::Button1Click()
{
    if (!Eingabe)
        return;
    const std::optional<QString> name = Eingabe(fields::DbSprachText(973), fields::DbSprachText(1008), QString());
    // A cancelled prompt, an empty name or a caption already in the view adds nothing and gives no
    // message.
    if (!name || name->isEmpty() || schonDa(*name, 0))
        return;
    eintragDazu(einfuegestelle(), *name, 0);
}

void TViewOptions::okbtnClick()
{
    const std::vector<positions::AnsichtsEintrag> s = Spalten();
    if (SaveEinstellungen->isChecked()) {
        // The parts are stored as ProjektAnsicht1, ProjektAnsicht2 and so on. The first failed
        // write stops the loop, but the view is still applied and the dialog still accepted.
        const QStringList teile = positions::AnsichtsEinstellung(s);
        for (int i = 0; i < teile.size(); ++i)
            if (!platform::SchreibeEinstellungText(QStringLiteral("Projekt"),
                                                 QStringLiteral("ProjektAnsicht%1").arg(i + 1), teile[i]))
                break;
    }
    if (Uebernehmen)
        Uebernehmen(s);
    accept();
}

} // namespace editors
