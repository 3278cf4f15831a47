/*
 * Edits language files side by side. Reload reads every language file of the language folder and
 * of the user's own folder into parallel string lists, and a table model shows them with one row
 * per file and one column per line, optionally reordered by one language's sorted texts. Every
 * cell edit goes through Bearbeite and Setze, which check the edit language, record undo entries
 * and mark the file as changed. Commands that change the number of lines end in nachEinfuegen,
 * which keeps all lists equally long and the sort map current. Saving first checks each changed
 * file's character set and then writes into the user's own folder. A search mode filters the whole
 * application's mouse events, so a right click on a control elsewhere finds that control's text in
 * the lists.
 */
#include "shell/uebersetzer.h"

#include "shell/uebersetzer_liste.h"
#include "fields/referenzdb.h"
#include "platform/dialogs.h"
#include "sprache/sprache.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace shell {

namespace {

// The save command's texts: the extension asked for, a file that could not
// be written, the files that were.
constexpr int kTextEndungTitel = 1379;
constexpr int kTextEndungFrage = 1380;
constexpr int kTextGespeichert = 1381;
constexpr int kTextSchreibfehler = 1265;

UebersetzerFrage& frageHook()
{
    // Created on first use and empty by default, so frage shows the input dialog until
    // SetzeUebersetzerFrage installs a replacement.
    static UebersetzerFrage f;
    return f;
}

// With a hook set, the hook answers and no dialog opens. Without one, a cancelled dialog gives
// nullopt, while an accepted empty text gives an empty string.
std::optional<QString> frage(QWidget* w, const QString& titel, const QString& text, const QString& vorgabe)
{
    if (frageHook())
        return frageHook()(titel, text, vorgabe);
    bool ok = false;
    const QString s = QInputDialog::getText(w, titel, text, QLineEdit::Normal, vorgabe, &ok);
    if (!ok)
        return std::nullopt;
    return s;
}

// A control's text as the user sees it, for the search mode. Long texts are
// cut: no language line comes near the limit.
constexpr int kSuchtextLaenge = 255;

// The first matching widget kind decides which text is read. Menus and menu bars give the action
// under the cursor, or nothing when there is none. Any widget kind not listed gives its window
// title.
QString kontrollText(QWidget* w, const QPoint& global)
{
    QString text;
    QWidget* ansicht = w->parentWidget();
    // The viewport is checked first because it is a plain widget: the later casts would miss it,
    // and the click would fall through to the window title instead of the item under the cursor.
    if (auto* v = qobject_cast<QAbstractItemView*>(ansicht); v && v->viewport() == w) {
        text = v->indexAt(w->mapFromGlobal(global)).data().toString();
    } else if (auto* v2 = qobject_cast<QAbstractItemView*>(w)) {
        text = v2->indexAt(v2->viewport()->mapFromGlobal(global)).data().toString();
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        text = l->text();
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        text = b->text();
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        text = e->text();
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        text = c->currentText();
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        text = g->title();
    } else if (auto* m = qobject_cast<QMenu*>(w)) {
        if (QAction* a = m->actionAt(m->mapFromGlobal(global)))
            text = a->text();
    } else if (auto* mb = qobject_cast<QMenuBar*>(w)) {
        if (QAction* a = mb->actionAt(mb->mapFromGlobal(global)))
            text = a->text();
    } else {
        text = w->windowTitle();
    }
    return text.left(kSuchtextLaenge);
}

} // namespace

UebersetzerFrage SetzeUebersetzerFrage(UebersetzerFrage f)
{
    // Returns the previous hook, so a caller can put it back later. An empty function brings back
    // the dialog.
    return std::exchange(frageHook(), std::move(f));
}

// The grid's view of the lists: row r is file r, column c is line c.
class UebersetzerModell : public QAbstractTableModel {
public:
    // The model is a Qt child of the translator window, so t_ stays valid for as long as the model
    // lives.
    explicit UebersetzerModell(TTranslator* t) : QAbstractTableModel(t), t_(t) {}

    int rowCount(const QModelIndex& p = {}) const override
    {
        // The table is flat: a valid parent has no children. There is one row per loaded file.
        return p.isValid() ? 0 : static_cast<int>(t_->Sprachlisten().size());
    }
    int columnCount(const QModelIndex& p = {}) const override
    {
        // The column count is taken from file 0. This fits every row only because zeilenAngleichen
        // pads all lists to the same length.
        return p.isValid() || t_->Sprachlisten().empty() ? 0 : static_cast<int>(t_->Sprachlisten()[0].size());
    }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (!i.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        // The column is mapped to its line first, so under a sort language the columns show lines
        // in sorted order. value() gives an empty text past a list's end.
        return t_->Sprachlisten()[i.row()].value(t_->zeileVonSpalte(i.column()));
    }
    bool setData(const QModelIndex& i, const QVariant& v, int role) override
    {
        if (!i.isValid() || role != Qt::EditRole)
            return false;
        // A refusal by Bearbeite (unchanged text, or a declined edit-language warning) returns
        // false, and the view keeps the old text.
        return t_->Bearbeite(i.row(), t_->zeileVonSpalte(i.column()), v.toString());
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        return QAbstractTableModel::flags(i) | Qt::ItemIsEditable;
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        // The horizontal header shows the real line number. Under a sort language these numbers
        // therefore appear out of order.
        if (o == Qt::Horizontal)
            return t_->zeileVonSpalte(s);
        return QFileInfo(t_->Sprachdateien().value(s)).fileName();
    }
    // An empty reset pair makes the views reread everything. It is used whenever the lists change
    // shape: a load, an insert, a delete or a new sort.
    void neu()
    {
        beginResetModel();
        endResetModel();
    }
    // Repaints the single cell that Setze changed.
    void zelle(int r, int c) { emit dataChanged(index(r, c), index(r, c)); }

private:
    TTranslator* t_;
};

namespace {

// Every grid editor that opens tells the translator, which forgets a
// Cancel answer to the edit-language warning.
class UebersetzerDelegat : public QStyledItemDelegate {
public:
    UebersetzerDelegat(TTranslator* t) : QStyledItemDelegate(t), t_(t) {}
    QWidget* createEditor(QWidget* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        // Called before the editor is made, so each new edit session asks the edit-language
        // question again after an earlier Cancel.
        t_->EditorGeoeffnet();
        return QStyledItemDelegate::createEditor(p, o, i);
    }

private:
    TTranslator* t_;
};

} // namespace

// Only the widgets are built here. The files are loaded on the first show, and WA_DeleteOnClose
// deletes the window once closeEvent accepts the close.
TTranslator::TTranslator(UebersetzerUmgebung umgebung, QWidget* parent)
    : QWidget(parent, Qt::Window), umgebung_(std::move(umgebung))
{
    setObjectName(QStringLiteral("Translator"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Translator"));

    auto* lay = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    auto knopf = [&](const char* name, const QString& text, auto fn) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, fn);
        oben->addWidget(b);
        return b;
    };
    knopf("Button1", QStringLiteral("Save"), [this] { Button1Click(); });
    knopf("Reload", QStringLiteral("Reload"), [this] { Reload(); });
    knopf("Test", QStringLiteral("Test"), [this] { TestClick(); });
    knopf("GoNext", QStringLiteral("Go next"), [this] { GoNextClick(); });
    auto* gotoMenue = new QMenu(this);
    goto1_ = gotoMenue->addAction(QStringLiteral("Go to @...."));
    goto1_->setObjectName(QStringLiteral("Goto1"));
    goto2_ = gotoMenue->addAction(QStringLiteral("Go to empty"));
    goto2_->setObjectName(QStringLiteral("Goto2"));
    for (QAction* a : {goto1_, goto2_})
        a->setCheckable(true); // the menu toggles the checked state itself
    auto* gotoKnopf = new QToolButton(this);
    gotoKnopf->setText(QStringLiteral("..."));
    gotoKnopf->setMenu(gotoMenue);
    gotoKnopf->setPopupMode(QToolButton::InstantPopup);
    oben->addWidget(gotoKnopf);
    auto haken = [&](const char* name, const QString& text) {
        auto* c = new QCheckBox(text, this);
        c->setObjectName(QString::fromLatin1(name));
        oben->addWidget(c);
        return c;
    };
    showMed_ = haken("ShowMed", QStringLiteral("Show med"));
    // Toggling this box rereads the files from disk, which discards any unsaved edits and the undo
    // list.
    connect(showMed_, &QCheckBox::toggled, this, [this] { Reload(); });
    searchMode_ = haken("SearchMode", QStringLiteral("Search mode"));
    // setSuchmodus also sets this box back when the mode is switched off elsewhere, for example by
    // the destructor or by closeEvent.
    connect(searchMode_, &QCheckBox::toggled, this, &TTranslator::setSuchmodus);
    special_ = haken("Special", QStringLiteral("Special"));
    sortLang_ = new QComboBox(this);
    sortLang_->setObjectName(QStringLiteral("SortLang"));
    // Entry 0 is NoSort; entry k sorts by file k−1.
    connect(sortLang_, &QComboBox::currentIndexChanged, this, &TTranslator::SortLangChange);
    oben->addWidget(sortLang_);
    edit2_ = new QLineEdit(this);
    edit2_->setObjectName(QStringLiteral("Edit2"));
    // Typing here jumps to the first sorted text that is not below the typed text.
    connect(edit2_, &QLineEdit::textChanged, this, &TTranslator::Edit2Change);
    oben->addWidget(edit2_);
    oben->addStretch();
    lay->addLayout(oben);

    auto* labels = new QHBoxLayout;
    sprachLabel_ = new QLabel(this);
    sprachLabel_->setObjectName(QStringLiteral("SPrachLabel"));
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label2_ = new QLabel(this);
    label2_->setObjectName(QStringLiteral("Label2"));
    labels->addWidget(sprachLabel_);
    labels->addWidget(label1_);
    labels->addWidget(label2_, 1);
    lay->addLayout(labels);

    auto* mitte = new QHBoxLayout;
    modell_ = new UebersetzerModell(this);
    gitter_ = new QTableView(this);
    gitter_->setObjectName(QStringLiteral("Gitter"));
    gitter_->setModel(modell_);
    gitter_->setItemDelegate(new UebersetzerDelegat(this));
    gitter_->horizontalHeader()->setDefaultSectionSize(120);
    gitter_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Only keys start an edit here. Double clicks go to GitterDblClick, which chooses between
    // editing in place and opening the lists dialog.
    gitter_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    connect(gitter_, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { GitterDblClick(i.row(), zeileVonSpalte(i.column())); });
    gitter_->setContextMenuPolicy(Qt::CustomContextMenu);
    mitte->addWidget(gitter_, 1);
    undoBox_ = new QListWidget(this);
    undoBox_->setObjectName(QStringLiteral("UndoBox"));
    undoBox_->setMaximumWidth(200);
    connect(undoBox_, &QListWidget::itemActivated, this, [this](QListWidgetItem* i) { Undo(undoBox_->row(i)); });
    mitte->addWidget(undoBox_);
    lay->addLayout(mitte, 1);

    // Shows the real line number of the current column, which under a sort language is not the
    // column index.
    connect(gitter_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i) { label1_->setText(QStringLiteral("No.: %1").arg(zeileVonSpalte(i.column()))); });

    popup_ = new QMenu(this);
    // Entries marked spezial are collected so that they are enabled only while the Special box is
    // checked.
    auto eintrag = [&](const char* name, const QString& text, auto fn, bool spezial) {
        QAction* a = popup_->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, fn);
        if (spezial)
            spezial_.push_back(a);
        return a;
    };
    eintrag("Copy2Empty1", QStringLiteral("Copy to empty"), [this] { Copy2Empty1Click(); }, false);
    eintrag("AutoTranslate1", QStringLiteral("Auto translate"), [this] { AutoTranslate1Click(); }, false);
    eintrag("delete1", QStringLiteral("Delete"), [this] { delete1Click(); }, true);
    eintrag("InsertBlanc1", QStringLiteral("Insert blank"), [this] { InsertBlanc1Click(); }, true);
    eintrag("In1", QStringLiteral("Insert line everywhere"), [this] { Button3Click(); }, true);
    eintrag("In2", QStringLiteral("New word"), [this] { NeuSpaltClick(); }, true);
    auto spezialFolgen = [this](bool an) {
        for (QAction* a : spezial_)
            a->setEnabled(an);
    };
    // The entries start disabled because the Special box starts unchecked.
    spezialFolgen(false);
    connect(special_, &QCheckBox::toggled, this, spezialFolgen);
    connect(gitter_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { popup_->popup(gitter_->viewport()->mapToGlobal(p)); });

    resize(900, 500);
}

TTranslator::~TTranslator()
{
    // Removes the application event filter if search mode is still on, so the application keeps no
    // filter pointing at a destroyed window.
    setSuchmodus(false);
}

void TTranslator::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The first show loads the files. Later shows only reread the edit language, which the main
    // program may have changed in the meantime.
    if (!geladen_)
        Reload();
    else
        Aktualisiere();
}

void TTranslator::Reload()
{
    // Everything held in memory is dropped: the lists, the undo entries, the changed flags and the
    // sort order.
    geladen_ = true;
    sprachdateien_.clear();
    sprachlisten_.clear();
    undo_.clear();
    // The language folder's files, a file of the user's own in place of the
    // folder's of the same name, by name.
    QFileInfoList dateien;
    // The language folder comes first and the user's own folder second. A file of the own folder
    // therefore replaces the entry with the same name, compared case-insensitively.
    for (const QString& o : {umgebung_.sprachOrdner, umgebung_.eigenerOrdner}) {
        if (o.isEmpty())
            continue;
        for (const QFileInfo& fi : QDir(o).entryInfoList({QStringLiteral("*.spr")}, QDir::Files)) {
            const auto gleich = std::find_if(dateien.begin(), dateien.end(), [&](const QFileInfo& d) {
                return d.fileName().compare(fi.fileName(), Qt::CaseInsensitive) == 0;
            });
            if (gleich != dateien.end())
                *gleich = fi;
            else
                dateien << fi;
        }
    }
    // The row order is the case-insensitive order of the file names.
    std::sort(dateien.begin(), dateien.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.fileName().compare(b.fileName(), Qt::CaseInsensitive) < 0;
    });
    QStringList fehler;
    for (const QFileInfo& fi : dateien) {
        if (fi.fileName().startsWith(QLatin1String("med"), Qt::CaseInsensitive) && !showMed_->isChecked())
            continue;
        QStringList liste;
        try {
            // A file that cannot be read is left out. All such files are named together in one
            // message after the grid has been rebuilt.
            sprache::SprachDateiLaden(liste, fi.filePath());
        } catch (const sprache::SprachDateiFehler&) {
            fehler << fi.fileName();
            continue;
        }
        sprachdateien_ << fi.filePath();
        sprachlisten_.push_back(std::move(liste));
    }
    geaendert_.assign(sprachlisten_.size(), false);
    zeilenAngleichen();
    // The sort is reset to NoSort. The combo box is refilled with its signals blocked, so
    // SortLangChange does not run halfway through the rebuild.
    sortSprache_ = -1;
    sortierliste_.clear();
    {
        const QSignalBlocker still(sortLang_);
        sortLang_->clear();
        sortLang_->addItem(QStringLiteral("NoSort"));
        for (const QStringList& l : sprachlisten_)
            sortLang_->addItem(l.value(1));
    }
    modell_->neu();
    undoZeigen();

    // The line index of "[#Lists]" in file 0, or -1 when it is missing or no file loaded.
    // GitterDblClick and kontrolleGefunden count from it.
    listenzeile_ = sprachlisten_.empty() ? -1 : static_cast<int>(sprachlisten_[0].indexOf(QStringLiteral("[#Lists]")));
    Aktualisiere();
    if (!fehler.isEmpty())
        platform::messageDlg(QStringLiteral("Error reading ") + fehler.join(QStringLiteral(", ")),
                             platform::MsgKind::Error, platform::mbOK);
}

// Pads every list with empty lines up to the longest. For example, lists of 1200 and 1195 lines
// both end up with 1200.
void TTranslator::zeilenAngleichen()
{
    qsizetype laenge = 0;
    for (const QStringList& l : sprachlisten_)
        laenge = std::max(laenge, l.size());
    for (QStringList& l : sprachlisten_)
        while (l.size() < laenge)
            l.append(QString());
}

void TTranslator::Aktualisiere()
{
    const QString name = umgebung_.aktuelleSprache ? umgebung_.aktuelleSprache() : QString();
    bearbeitungssprache_ = -1;
    for (int i = 0; i < static_cast<int>(sprachlisten_.size()); ++i)
        if (sprachlisten_[i].size() > 1 && sprachlisten_[i][1] == name)
            bearbeitungssprache_ = i;
    sprachLabel_->setText(QStringLiteral("Edit Language: ")
                          + (bearbeitungssprache_ >= 0 ? sprachlisten_[bearbeitungssprache_][1] : QString()));
}

void TTranslator::Setze(int datei, int zeile, const QString& text)
{
    // Cells outside a list are ignored. Setze is the single write path that records undo entries.
    if (datei < 0 || datei >= static_cast<int>(sprachlisten_.size()) || zeile < 0
        || zeile >= sprachlisten_[datei].size())
        return;
    const int position = datei * 65536 + zeile;
    // A run of edits on the same cell keeps only the text from before the first edit, so one undo
    // step goes back past the whole run.
    if (undo_.empty() || undo_.back().position != position) {
        undo_.push_back({sprachlisten_[datei][zeile], position});
        undoZeigen();
    }
    sprachlisten_[datei][zeile] = text;
    geaendert_[datei] = true;
    modell_->zelle(datei, spalteVonZeile(zeile));
}

void TTranslator::Undo(int eintrag)
{
    if (eintrag < 0 || eintrag >= static_cast<int>(undo_.size()))
        return;
    // The entry is removed before Setze runs. Setze then records the text being replaced as a new
    // entry, unless the last remaining entry belongs to the same cell, so an undo can itself be
    // undone. Bearbeite is bypassed, so no edit-language warning appears.
    const UndoEintrag e = undo_[eintrag];
    undo_.erase(undo_.begin() + eintrag);
    undoZeigen();
    Setze(e.position / 65536, e.position % 65536, e.alt);
}

int TTranslator::undoAnzahl() const
{
    return static_cast<int>(undo_.size());
}

void TTranslator::undoZeigen()
{
    undoBox_->clear();
    for (const UndoEintrag& e : undo_)
        undoBox_->addItem(QStringLiteral("%1:%2 %3").arg(e.position / 65536).arg(e.position % 65536).arg(e.alt));
}

void TTranslator::EditorGeoeffnet()
{
    // A Cancel lasts only until the next editor opens. Until then, further edits in the same
    // session are refused without asking.
    if (warnung_ == Warnung::Abbrechen)
        warnung_ = Warnung::Keine;
}

// Returns false for a file out of range or for unchanged text, and then no undo entry is made. In
// a file that is not the edit language, All stops the question for the rest of the window's life.
// Yes lets this one edit through, and any other answer refuses it.
bool TTranslator::Bearbeite(int datei, int zeile, const QString& text)
{
    if (datei < 0 || datei >= static_cast<int>(sprachlisten_.size()))
        return false;
    if (sprachlisten_[datei].value(zeile) == text)
        return false;
    if (datei != bearbeitungssprache_ && warnung_ != Warnung::Alle) {
        if (warnung_ == Warnung::Abbrechen)
            return false;
        const QString name = umgebung_.aktuelleSprache ? umgebung_.aktuelleSprache() : QString();
        const auto antwort =
            platform::messageDlg(QStringLiteral("Edit Language is ") + name + QStringLiteral("!\r Change the Edit "
                                                                                            "Language in "
                                                                                            "Main-(Corvane)"
                                                                                            "Program!\r Edit ?"),
                                 platform::MsgKind::Warning, platform::mbYes | platform::mbCancel | platform::mbAll,
                                 0, this);
        if (antwort == platform::ModalResult::All) {
            warnung_ = Warnung::Alle;
        } else if (antwort != platform::ModalResult::Yes) {
            warnung_ = Warnung::Abbrechen;
            return false;
        }
    }
    Setze(datei, zeile, text);
    return true;
}

int TTranslator::aktuelleDatei() const
{
    // Both accessors give -1 when no cell is current. The line accessor maps through the sort.
    return gitter_->currentIndex().isValid() ? gitter_->currentIndex().row() : -1;
}

int TTranslator::aktuelleZeile() const
{
    return gitter_->currentIndex().isValid() ? zeileVonSpalte(gitter_->currentIndex().column()) : -1;
}

void TTranslator::waehle(int datei, int zeile)
{
    // Selects a cell by its file and its real line, translating the line into the column that
    // shows it.
    gitter_->setCurrentIndex(modell_->index(datei, spalteVonZeile(zeile)));
}

int TTranslator::zeileVonSpalte(int spalte) const
{
    if (sortSprache_ < 0 || spalte < 2 || spalte >= static_cast<int>(sortierliste_.size()))
        return spalte;
    return sortierliste_[spalte].second;
}

int TTranslator::spalteVonZeile(int zeile) const
{
    // The inverse search is linear, and it gives the line itself when the sorted list has no entry
    // for it.
    if (sortSprache_ < 0 || zeile < 2)
        return zeile;
    for (int c = 2; c < static_cast<int>(sortierliste_.size()); ++c)
        if (sortierliste_[c].second == zeile)
            return c;
    return zeile;
}

// Builds (text, line) pairs of the sort language, ordered case-insensitively. The sort is stable,
// so equal texts such as empty lines keep ascending line order. The list is empty without a sort
// language.
void TTranslator::sortierlisteBilden()
{
    sortierliste_.clear();
    if (sortSprache_ < 0 || sortSprache_ >= static_cast<int>(sprachlisten_.size()))
        return;
    const QStringList& l = sprachlisten_[sortSprache_];
    for (int i = 0; i < l.size(); ++i)
        sortierliste_.emplace_back(l[i], i);
    std::stable_sort(sortierliste_.begin(), sortierliste_.end(), [](const auto& a, const auto& b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
}

void TTranslator::SortLangChange(int eintrag)
{
    // The current line is read before the sort changes, so the same line stays selected after the
    // columns are reordered.
    const int zeile = aktuelleZeile();
    const int datei = aktuelleDatei();
    sortSprache_ = eintrag - 1;
    sortierlisteBilden();
    modell_->neu();
    if (zeile >= 0) {
        waehle(std::max(datei, 0), zeile);
        Zeige(zeile);
    }
}

void TTranslator::Edit2Change(const QString& text)
{
    if (sortSprache_ < 0 || sortierliste_.empty())
        return;
    // lower_bound needs the same comparison that sortierlisteBilden sorted with. A text above
    // every entry lands on the last entry.
    auto it = std::lower_bound(sortierliste_.begin(), sortierliste_.end(), text, [](const auto& e, const QString& t) {
        return e.first.compare(t, Qt::CaseInsensitive) < 0;
    });
    if (it == sortierliste_.end())
        --it;
    // The position in the sorted list is used as the column, since for columns from 2 on, column c
    // shows entry c.
    const QModelIndex i = modell_->index(sortSprache_, static_cast<int>(it - sortierliste_.begin()));
    gitter_->setCurrentIndex(i);
    gitter_->scrollTo(i);
}

void TTranslator::Zeige(int zeile, bool links)
{
    // Without a sort, lines below 2 are raised to 2. The current file row is kept, and with links
    // the column is scrolled to the left edge.
    if (sortSprache_ < 0)
        zeile = std::max(zeile, 2);
    const int datei = std::max(aktuelleDatei(), 0);
    const QModelIndex i = modell_->index(datei, spalteVonZeile(zeile));
    if (!i.isValid())
        return;
    gitter_->setCurrentIndex(i);
    gitter_->scrollTo(i);
    if (links)
        gitter_->horizontalScrollBar()->setValue(gitter_->horizontalHeader()->sectionPosition(i.column()));
}

void TTranslator::nachEinfuegen(int zeile)
{
    // Runs after any change to the number of lines: it pads the lists, rebuilds the sort, resets
    // the model and shows the line.
    zeilenAngleichen();
    sortierlisteBilden();
    modell_->neu();
    Zeige(zeile);
}

void TTranslator::delete1Click()
{
    const int d = aktuelleDatei(), z = aktuelleZeile();
    if (d < 0 || z < 0)
        return;
    // The line is removed only in this file, so its later lines move one column back against the
    // other files, and padding refills the end. Structural changes are not recorded for undo.
    sprachlisten_[d].removeAt(z);
    geaendert_[d] = true;
    nachEinfuegen(z);
}

void TTranslator::InsertBlanc1Click()
{
    const int d = aktuelleDatei(), z = aktuelleZeile();
    if (d < 0 || z < 0)
        return;
    // Inserts an empty line only in this file, so its later lines move one column forward against
    // the other files.
    sprachlisten_[d].insert(z, QString());
    geaendert_[d] = true;
    nachEinfuegen(z);
    waehle(d, z);
}

void TTranslator::Button3Click()
{
    const int d = aktuelleDatei(), z = aktuelleZeile();
    if (z < 0)
        return;
    // Inserts into every file, so the lines of all files stay lined up.
    for (std::size_t i = 0; i < sprachlisten_.size(); ++i) {
        sprachlisten_[i].insert(z, QString());
        geaendert_[i] = true;
    }
    nachEinfuegen(z);
    waehle(d, z);
}

void TTranslator::NeuSpaltClick()
{
    if (bearbeitungssprache_ < 0)
        return;
    const int n = static_cast<int>(sprachlisten_[bearbeitungssprache_].indexOf(QStringLiteral("§§§"))) - 1;
    if (n < 0)
        return;
    const auto wort = frage(this, sprachLabel_->text(), QStringLiteral("Word_%1").arg(n), QString());
    if (!wort || wort->isEmpty())
        return;
    for (int i = 0; i < static_cast<int>(sprachlisten_.size()); ++i) {
        // The other files get the word prefixed with "@", which marks text that is not yet
        // translated.
        sprachlisten_[i].insert(n, i == bearbeitungssprache_ ? *wort : QStringLiteral("@") + *wort);
        geaendert_[i] = true;
    }
    zeilenAngleichen();
    sortierlisteBilden();
    modell_->neu();
    waehle(bearbeitungssprache_, n);
    Zeige(n);
}

void TTranslator::Copy2Empty1Click()
{
    const int d = aktuelleDatei(), z = aktuelleZeile();
    if (d < 0 || z < 0)
        return;
    const QString text = sprachlisten_[d][z];
    // Each empty cell of this line is filled through Setze, so each fill can be undone. There is
    // no edit-language check.
    for (int i = 0; i < static_cast<int>(sprachlisten_.size()); ++i)
        if (sprachlisten_[i][z].isEmpty())
            Setze(i, z, text);
}

TTranslator::Zerlegung TTranslator::AutoTrans(int datei, int ausser, const QString& text) const
{
    Zerlegung z;
    const QStringList& l = sprachlisten_[datei];
    int beste = -1;
    qsizetype stelle = -1;
    for (int i = 1; i < l.size(); ++i) {
        if (i == ausser || l[i].size() < 2 || (beste >= 0 && l[i].size() <= l[beste].size()))
            continue;
        const qsizetype p = text.indexOf(l[i]);
        if (p >= 0) {
            beste = i;
            stelle = p;
        }
    }
    if (beste < 0) {
        z.rest = text;
        return z;
    }
    Zerlegung vorn = AutoTrans(datei, ausser, text.left(stelle));
    z.stuecke = std::move(vorn.stuecke);
    z.stuecke.push_back({vorn.rest, beste});
    const QString hinten = text.mid(stelle + l[beste].size());
    if (hinten.size() > 1) {
        Zerlegung h = AutoTrans(datei, ausser, hinten);
        z.stuecke.insert(z.stuecke.end(), h.stuecke.begin(), h.stuecke.end());
        z.rest = h.rest;
    } else {
        z.rest = hinten;
    }
    return z;
}

void TTranslator::AutoTranslate1Click()
{
    const int d = aktuelleDatei(), z = aktuelleZeile();
    if (d < 0 || z < 0)
        return;
    const Zerlegung teile = AutoTrans(d, z, sprachlisten_[d][z]);
    for (int g = 0; g < static_cast<int>(sprachlisten_.size()); ++g) {
        if (g == d)
            continue;
        QString text = QStringLiteral("@");
        for (const Stueck& s : teile.stuecke)
            text += s.literal + sprachlisten_[g].value(s.zeile);
        Setze(g, z, text + teile.rest);
    }
}

void TTranslator::GitterDblClick(int datei, int zeile)
{
    if (datei < 0 || datei >= static_cast<int>(sprachlisten_.size()))
        return;
    // The lists section ends before the texts the program reads from 1080 on.
    constexpr int kListenEnde = 1080;
    // Lines after "[#Lists]" and before 1080 open the lists dialog, and all others are edited in
    // the cell.
    if (listenzeile_ < 0 || zeile <= listenzeile_ || zeile >= kListenEnde) {
        gitter_->edit(modell_->index(datei, spalteVonZeile(zeile)));
        return;
    }
    auto* d = new TListenEdit(zeile - listenzeile_, umgebung_.aktuelleSprache ? umgebung_.aktuelleSprache() : QString(),
                              sprachlisten_[datei].value(zeile), this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    connect(d, &QDialog::accepted, this, [this, d, datei, zeile] {
        // Writes only a changed result. Setze is used directly, so the edit-language warning does
        // not appear here.
        if (d->Texte() != sprachlisten_[datei].value(zeile))
            Setze(datei, zeile, d->Texte());
    });
    d->open();
}

void TTranslator::GoNextClick()
{
    // The search runs through the edit language, or through file 0 without one, in real line order
    // rather than column order.
    const int sprache = std::max(bearbeitungssprache_, 0);
    if (sprachlisten_.empty())
        return;
    const QStringList& l = sprachlisten_[sprache];
    // The checked filters combine with "or". With neither checked, every line matches.
    auto passt = [&](int i) {
        if (goto2_->isChecked() && l[i].isEmpty())
            return true;
        if (goto1_->isChecked() && l[i].startsWith(QLatin1Char('@')))
            return true;
        return !goto1_->isChecked() && !goto2_->isChecked();
    };
    auto suche = [&](int ab) {
        for (int i = ab; i < l.size(); ++i)
            if (passt(i))
                return i;
        return -1;
    };
    int zeile = suche(std::max(aktuelleZeile(), 0) + 1);
    if (zeile < 0) {
        if (platform::messageDlg(QStringLiteral("Finished! Go to first field?"), platform::MsgKind::Confirmation,
                                 platform::mbYesNoCancel, 0, this)
            != platform::ModalResult::Yes)
            return;
        zeile = suche(2);
        if (zeile < 0)
            zeile = 2;
    }
    waehle(sprache, zeile);
    Zeige(zeile);
    // Opens the editor on the found cell right away.
    gitter_->edit(gitter_->currentIndex());
}

bool TTranslator::speichernGefragt(const QString& endung)
{
    // Texts the file's code page cannot hold would be stored as "?": the
    // translator sees them before anything is written.
    QStringList verloren;
    for (std::size_t i = 0; i < sprachlisten_.size(); ++i) {
        if (!geaendert_[i])
            continue;
        // Each line of a changed file is sent through that file's character set and back. Any line
        // that comes back different is listed as "file No. line: text".
        const int cs = sprache::charsSectionValue(sprachlisten_[i]);
        const QStringList& l = sprachlisten_[i];
        for (int z = 0; z < l.size(); ++z)
            if (sprache::decodeCharset(sprache::encodeCharset(l[z], cs), cs) != l[z])
                verloren << QFileInfo(sprachdateien_[static_cast<int>(i)]).fileName()
                                + QStringLiteral(" No. %1: ").arg(z) + l[z];
    }
    // Returns true when nothing would be lost; otherwise it returns true only if the user answers
    // OK.
    if (verloren.isEmpty())
        return true;
    return platform::messageDlg(QStringLiteral("These texts cannot be stored in their file's character set and "
                                               "will be saved with \"?\" (")
                                    + endung + QStringLiteral("):\r") + verloren.join(QLatin1Char('\r')),
                                platform::MsgKind::Warning, platform::mbOKCancel, 0, this)
           == platform::ModalResult::OK;
}

void TTranslator::Button1Click()
{
    // A cancelled prompt falls back to ".spr", so the save still goes ahead.
    QString endung = frage(this, fields::DbSprachText(kTextEndungTitel), fields::DbSprachText(kTextEndungFrage),
                           QStringLiteral(".spr"))
                         .value_or(QStringLiteral(".spr"));
    if (!speichernGefragt(endung))
        return;
    // ".spr" is compared case-insensitively. It writes the file in its own form under its own
    // name; any other extension writes the text form as base name plus extension, e.g.
    // "Tarv2DE.spr" with ".txt" gives "Tarv2DE.txt".
    const bool spr = endung.compare(QLatin1String(".spr"), Qt::CaseInsensitive) == 0;
    QStringList gespeichert;
    for (int i = 0; i < static_cast<int>(sprachlisten_.size()); ++i) {
        if (!geaendert_[i])
            continue;
        const QFileInfo fi(sprachdateien_[i]);
        // The user's own folder takes the changed files, never the
        // installation; the extension only replaces the file's own and never
        // leads out of that folder.
        const QString ordner = umgebung_.eigenerOrdner.isEmpty() ? fi.path() : umgebung_.eigenerOrdner;
        const QString ziel = ordner + QLatin1Char('/') + (spr ? fi.fileName() : fi.completeBaseName() + endung);
        // An extension containing "/" or a NUL character is reported as a write error for each
        // changed file.
        const bool sicher = !endung.contains(QLatin1Char('/')) && !endung.contains(QChar(0));
        try {
            if (!sicher)
                throw sprache::SprachDateiFehler("bad extension");
            if (!QDir().mkpath(ordner))
                throw sprache::SprachDateiFehler("no folder");
            if (spr) {
                sprache::SprachDateiSpeichern(sprachlisten_[i], ziel);
                // From now on the user's copy is the file shown.
                sprachdateien_[i] = ziel;
            } else {
                sprache::SprachDateiSpeichernText(sprachlisten_[i], ziel);
            }
            // Only files that were written lose their changed flag. Files that failed stay marked,
            // and closeEvent sees them.
            geaendert_[i] = false;
            gespeichert << QDir::toNativeSeparators(ziel);
        } catch (const sprache::SprachDateiFehler&) {
            platform::messageDlg(fields::DbSprachText(kTextSchreibfehler) + ziel, platform::MsgKind::Error,
                                 platform::mbOK, 0, this);
        }
    }
    // The translator sees where the files went: the user's own folder, not
    // the installation's the editor read them from.
    if (!gespeichert.isEmpty())
        platform::messageDlg(fields::DbSprachText(kTextGespeichert) + u'\n' + gespeichert.join(u'\n'),
                             platform::MsgKind::Information, platform::mbOK, 0, this);
}

void TTranslator::TestClick()
{
    // Hands the edit language's list to the program's test callback. Without an edit language or a
    // callback, nothing happens.
    if (bearbeitungssprache_ < 0 || !umgebung_.testen)
        return;
    umgebung_.testen(sprachlisten_[bearbeitungssprache_]);
}

void TTranslator::closeEvent(QCloseEvent* e)
{
    if (std::find(geaendert_.begin(), geaendert_.end(), true) != geaendert_.end()) {
        switch (platform::messageDlg(QStringLiteral("Save the changed language files?"),
                                     platform::MsgKind::Confirmation, platform::mbYesNoCancel, 0, this)) {
        case platform::ModalResult::Yes:
            Button1Click();
            // The close is cancelled if any file is still unsaved: a write failed, or the
            // character-set warning was declined.
            if (std::find(geaendert_.begin(), geaendert_.end(), true) != geaendert_.end()) {
                e->ignore();
                return;
            }
            break;
        case platform::ModalResult::No:
            break;
        default:
            e->ignore();
            return;
        }
    }
    // Search mode is switched off before the window goes, so the application filter is removed.
    setSuchmodus(false);
    QWidget::closeEvent(e);
}

void TTranslator::setSuchmodus(bool an)
{
    // Calling again with the same state does nothing, which stops the re-entry from the checkbox's
    // toggled signal. The filter is installed on the application, so it sees events for every
    // object.
    if (an == suchmodus_)
        return;
    suchmodus_ = an;
    if (an)
        qApp->installEventFilter(this);
    else if (qApp)
        qApp->removeEventFilter(this);
    if (searchMode_->isChecked() != an)
        searchMode_->setChecked(an);
}

bool TTranslator::eventFilter(QObject* ziel, QEvent* e)
{
    if (suchmodus_
        && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::NonClientAreaMouseButtonPress)) {
        auto* m = static_cast<QMouseEvent*>(e);
        auto* w = qobject_cast<QWidget*>(ziel);
        // Only right clicks on widgets outside this window are handled, and they are swallowed so
        // the clicked control does not react. Clicks inside the translator pass through.
        if (m->button() == Qt::RightButton && w && w->window() != this && !isAncestorOf(w)) {
            platform::beep();
            kontrolleGefunden(w, m->globalPosition().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(ziel, e);
}

void TTranslator::kontrolleGefunden(QWidget* w, const QPoint& global)
{
    const QString text = kontrollText(w, global);
    int zeile = -1;
    const int sprache = std::max(bearbeitungssprache_, 0);
    // Looks for an exact match in the edit language (or file 0) first. Otherwise it takes the
    // first line, counting from "[#Lists]" or from 0, that contains the text. An empty text is not
    // searched.
    if (!sprachlisten_.empty() && !text.isEmpty()) {
        const QStringList& l = sprachlisten_[sprache];
        zeile = static_cast<int>(l.indexOf(text));
        for (int i = std::max(listenzeile_, 0); zeile < 0 && i < l.size(); ++i)
            if (l[i].contains(text))
                zeile = i;
    }
    // An item view's viewport is named after its view.
    QWidget* benannt = w;
    if (auto* v = qobject_cast<QAbstractItemView*>(w->parentWidget()); v && v->viewport() == w)
        benannt = v;
    // Shows the control's object name and class with its text, even when no line matched.
    label2_->setText(benannt->objectName() + QLatin1Char('(') + QString::fromLatin1(benannt->metaObject()->className())
                     + QLatin1Char(')') + text);
    // Brings the translator to the front before jumping to the found line.
    raise();
    activateWindow();
    if (zeile >= 0 && !sprachlisten_.empty()) {
        waehle(sprache, zeile);
        Zeige(zeile);
    }
}

} // namespace shell
