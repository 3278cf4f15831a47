/*
 * Searches a folder's "*.pos" files for those whose header tag_no equals the typed text under case
 * folding, lists them, and hands the chosen one to the open callback. Return in the edit or
 * Button1 runs the search: each file's tag is read by leseTag, and matches fill the grid from row
 * 1 in case-insensitive name order. A file that cannot be read is reported on its own, and the
 * search goes on. OK resolves the current row's file name against the folder, closes the dialog
 * and then calls the callback. The dialog's texts are set at each showing from the text group it
 * was given.
 */
#include "shell/msnsuche.h"

#include "editors/dienste.h"
#include "editors/hilfe.h"
#include "editors/widgets.h"

#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "positions/posformat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>

namespace shell {

namespace {

constexpr int kHilfe = 16100;
constexpr int kHilfeLadefehler = 13050;
// Row count of an empty grid: the title row and three blank rows.
constexpr int kStandardZeilen = 4;

// The tag of a position file, or why the file could not be read. Files
// beyond the position reader's size limit are not read at all.
struct Gelesen {
    std::optional<QString> tag;
    QString fehler;
};

// The size is checked before reading. The read is then capped at one byte past the limit, so a
// file that grew after the check is still rejected. A header without tag_no gives the empty
// default, so an empty search lists such files: "" equals "" after folding.
Gelesen leseTag(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {std::nullopt, f.errorString()};
    if (f.size() > positions::kMaxDateigroesse)
        return {std::nullopt, QStringLiteral("> 16 MiB")};
    const QByteArray bytes = f.read(positions::kMaxDateigroesse + 1);
    if (bytes.size() > positions::kMaxDateigroesse)
        return {std::nullopt, QStringLiteral("> 16 MiB")};
    if (f.error() != QFileDevice::NoError)
        return {std::nullopt, f.errorString()};
    platform::IniFile ini;
    ini.SetTrimBlanks(true);
    ini.SetText(platform::fromCp1252(bytes));
    return {ini.ReadString(QStringLiteral("header"), QStringLiteral("tag_no"), QString()), QString()};
}

} // namespace

bool GleicheMessstelle(const QString& gespeichert, const QString& gesucht)
{
    // Full-string comparison of the folded forms: the folding maps every
    // case variant of a letter to one form (final and medial sigma, the
    // micro sign and mu), which lower-casing does not.
    return gespeichert.toCaseFolded() == gesucht.toCaseFolded();
}

TMSNSuchDlg::TMSNSuchDlg(QString ordner, fields::Textgruppe suchTexte, Oeffnen oeffnen, QWidget* parent)
    : QDialog(parent), ordner_(std::move(ordner)), texte_(std::move(suchTexte)), oeffnen_(std::move(oeffnen))
{
    setObjectName(QStringLiteral("MSNSuchDlg"));
    setModal(true);
    auto* haupt = new QVBoxLayout(this);

    GroupBox1 = editors::Benannt(new QGroupBox(this), "GroupBox1");
    auto* g1 = new QGridLayout(GroupBox1);
    Label1 = editors::Benannt(new QLabel(GroupBox1), "Label1");
    Label1->setWordWrap(true);
    MStelleEdit = editors::Benannt(new QLineEdit(GroupBox1), "MStelleEdit");
    // Return in the edit has to be caught here, before the dialog's default button handles it.
    MStelleEdit->installEventFilter(this);
    Button1 = editors::Benannt(new QPushButton(GroupBox1), "Button1");
    // Every button except OKBtn has auto-default turned off, so OK stays the only default button.
    Button1->setAutoDefault(false);
    g1->addWidget(Label1, 0, 0, 1, 2);
    g1->addWidget(MStelleEdit, 1, 0);
    g1->addWidget(Button1, 1, 1);

    GroupBox2 = editors::Benannt(new QGroupBox(this), "GroupBox2");
    auto* g2 = new QVBoxLayout(GroupBox2);
    ergebnisgrid = editors::Benannt(new QTableWidget(kStandardZeilen, 2, GroupBox2), "ergebnisgrid");
    ergebnisgrid->horizontalHeader()->hide();
    ergebnisgrid->verticalHeader()->hide();
    ergebnisgrid->horizontalHeader()->setStretchLastSection(true);
    ergebnisgrid->setWordWrap(false);
    ergebnisgrid->setColumnWidth(0, 160);
    ergebnisgrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ergebnisgrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ergebnisgrid->setSelectionMode(QAbstractItemView::SingleSelection);
    g2->addWidget(ergebnisgrid);

    auto knopf = [this](const char* name) {
        auto* k = editors::Benannt(new QPushButton(this), name);
        k->setAutoDefault(false);
        return k;
    };
    OKBtn = knopf("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = knopf("CancelBtn");
    HelpBtn = knopf("HelpBtn");
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(OKBtn);
    knoepfe->addWidget(CancelBtn);
    knoepfe->addWidget(HelpBtn);

    haupt->addWidget(GroupBox1);
    haupt->addWidget(GroupBox2, 1);
    haupt->addLayout(knoepfe);
    setTabOrder(MStelleEdit, Button1);
    setTabOrder(Button1, ergebnisgrid);
    setTabOrder(ergebnisgrid, OKBtn);
    setTabOrder(OKBtn, CancelBtn);
    setTabOrder(CancelBtn, HelpBtn);

    // Room for a tag and a file name side by side.
    resize(480, 400);
    connect(Button1, &QPushButton::clicked, this, &TMSNSuchDlg::Button1Click);
    connect(OKBtn, &QPushButton::clicked, this, &TMSNSuchDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    HelpBtn->setProperty("helpContext", kHilfe);
    editors::HilfeKnopf(HelpBtn);
    // The grid is prepared here and again at each showing. Its titles come from text(10) and
    // text(11).
    ergebnisseLeeren();
}

QString TMSNSuchDlg::text(int n) const
{
    return fields::Text(texte_, n);
}

void TMSNSuchDlg::showEvent(QShowEvent* event)
{
    setWindowTitle(text(1));
    GroupBox1->setTitle(u' ' + text(2) + u' ');
    // The texts are applied at each showing rather than at construction, so they follow the
    // language loaded at that time.
    Label1->setText(fields::Text(texte_, 3, 7));
    Button1->setText(text(8));
    GroupBox2->setTitle(u' ' + text(9) + u' ');
    OKBtn->setText(fields::OKText());
    CancelBtn->setText(fields::AbbrechenText());
    HelpBtn->setText(fields::HilfeText());
    ergebnisseLeeren();
    MStelleEdit->setFocus();
    QDialog::showEvent(event);
}

bool TMSNSuchDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The edit leaves Return to its dialog, whose default button would
    // close it before anything was found.
    if (watched == MStelleEdit && event->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(event)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            Button1Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TMSNSuchDlg::ergebnisseLeeren()
{
    // clearContents frees the items. Resetting the row count shrinks a longer earlier list back to
    // the title row and three blanks.
    ergebnisgrid->clearContents();
    ergebnisgrid->setRowCount(kStandardZeilen);
    // Row 0 holds the titles and is never a result.
    for (int spalte = 0; spalte < 2; ++spalte) {
        auto* titel = new QTableWidgetItem(text(10 + spalte));
        // The title cells are only enabled, not selectable, so a row selection never lands on row
        // 0.
        titel->setFlags(Qt::ItemIsEnabled);
        QFont fett = titel->font();
        fett.setBold(true);
        titel->setFont(fett);
        ergebnisgrid->setItem(0, spalte, titel);
    }
    ergebnisgrid->setCurrentCell(1, 0);
}

void TMSNSuchDlg::Button1Click()
{
    ergebnisseLeeren();
    const QDir dir(ordner_);
    // An empty QDir path means the working folder, so an empty ordner_ searches nothing instead of
    // that folder. Hidden and system files are listed too.
    const QStringList namen = ordner_.isEmpty() ? QStringList()
                                                : dir.entryList({QStringLiteral("*.pos")},
                                                                QDir::Files | QDir::Hidden | QDir::System,
                                                                QDir::Name | QDir::IgnoreCase);
    const QString gesucht = MStelleEdit->text();
    int zeile = 1;
    for (const QString& name : namen) {
        const QString datei = dir.filePath(name);
        // A name listed but gone (or a dangling link) is skipped in silence.
        if (!QFileInfo::exists(datei))
            continue;
        const Gelesen g = leseTag(datei);
        if (!g.tag) {
            // Reported, and the search goes on with the next file.
            platform::messageDlg(fields::Text(fields::Texte().Meldung, 86, 87) + datei, platform::MsgKind::Error,
                                 platform::mbOK | platform::mbHelp, kHilfeLadefehler, this);
            continue;
        }
        if (!GleicheMessstelle(*g.tag, gesucht))
            continue;
        // The grid grows one row at a time. With 4 rows, matches 1 to 3 fill rows 1 to 3, match 4
        // sets 5 rows, and match 5 sets 6 rows.
        if (zeile >= ergebnisgrid->rowCount())
            ergebnisgrid->setRowCount(zeile + 1);
        editors::SetzeZelle(ergebnisgrid, 0, zeile, *g.tag);
        editors::SetzeZelle(ergebnisgrid, 1, zeile, name);
        ++zeile;
    }
}

void TMSNSuchDlg::OKBtnClick()
{
    // Row 0, rows out of range and blank rows give no file. The file is checked again because it
    // may have gone between the search and OK.
    const int zeile = ergebnisgrid->currentRow();
    QString datei;
    if (zeile >= 1 && zeile < ergebnisgrid->rowCount()) {
        const QString name = editors::Zelle(ergebnisgrid, 1, zeile);
        if (!name.isEmpty()) {
            const QFileInfo info(QDir(ordner_).filePath(name));
            if (info.exists() && !info.isDir())
                datei = info.filePath();
        }
    }
    // The dialog goes first: the position opens over the main window.
    accept();
    if (!datei.isEmpty() && oeffnen_)
        oeffnen_(datei);
}

} // namespace shell
