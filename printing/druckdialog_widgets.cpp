#include "printing/druckdialog_widgets.h"

#include "editors/dienste.h"
#include "editors/hilfe.h"
#include "editors/widgets.h"
#include "printing/druck.h"
#include "printing/druckvorschau_widgets.h"

#include "fields/einheiten.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "platform/druckflaeche.h"
#include "positions/position.h"
#include "positions/projekttabelle.h"

#include <QApplication>
#include <QCheckBox>
#include <QChildEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace printing {

using fields::AbbrechenText;
using fields::HilfeText;
using fields::OKText;
using fields::Text;
using fields::Texte;

namespace {

constexpr int kRandMax = 30;
Tdruckendialog::Antwort& antwort()
{
    static Tdruckendialog::Antwort a;
    return a;
}

// A caption from a text group; an empty text keeps the built-in one.
template <class W>
void beschriften(W* w, const QString& text)
{
    if (w && !text.isEmpty())
        w->setText(text);
}
void titel(QWidget* w, const QString& text)
{
    if (!text.isEmpty())
        w->setWindowTitle(text);
}
QString dd(int n)
{
    return Text(Texte().DruckDialog, n);
}

bool selbsttaetig(const QString& bauart)
{
    return bauart == u"ROHM" || bauart == u"R7450" || bauart == u"HLKM" || bauart == u"ROHF";
}

// One decimal, fixed, rounded half away from zero on the value's decimal
// digits (margins are 0 to 30).
QString einDezimal(double x)
{
    const QChar sep = fields::DecimalSeparator();
    long long zehntel = 0;
    if (x != 0) {
        fields::DezimalZiffern d = fields::DezimalZiffernVon(x);
        fields::RundeZiffern(d, std::max(0, d.exponent + 1));
        if (d.exponent + 1 >= 0) {
            for (char c : d.digits)
                zehntel = zehntel * 10 + (c - '0');
            for (int k = static_cast<int>(d.digits.size()); k < d.exponent + 1; ++k)
                zehntel *= 10;
        }
    }
    const QString vor = QString::number(zehntel / 10);
    const QString text = vor + sep + QString::number(zehntel % 10);
    return x < 0 && zehntel != 0 ? QStringLiteral("-") + text : text;
}

// The margin units: the list of the program's unit system in the combos;
// a unit's table row follows the position's system, as ConvertUnit counts.
const QStringList& randEinheiten()
{
    return fields::UnitLists[fields::Optionen().Einheit == u"SI" ? 38 : 39];
}
int randZeile(const positions::Position& pos, const QString& einheit)
{
    const QStringList& liste = fields::UnitLists[pos.Einheitensystem == u"US" ? 39 : 38];
    return std::max(0, static_cast<int>(liste.indexOf(einheit)));
}

// A margin from `von` into `nach` (unit names), the value only.
double randUmrechnen(positions::Position& pos, double wert, const QString& von, const QString& nach)
{
    fields::ConvertUnit(pos, QStringLiteral("rand"), wert, fields::UnitTableCmInch, randZeile(pos, von),
                        randZeile(pos, nach), 1);
    return wert;
}

const QString& cm()
{
    static const QString s = QStringLiteral("cm");
    return s;
}

// Up and down arrows; each click steps the margin.
QWidget* spinKnopf(QWidget* parent, const char* name, const std::function<void()>& hoch,
                   const std::function<void()>& runter)
{
    auto* w = editors::Benannt(new QWidget(parent), name);
    auto* lay = new QVBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    const QString n = QString::fromLatin1(name);
    for (int i = 0; i < 2; ++i) {
        auto* b = new QToolButton(w);
        b->setObjectName(n + (i == 0 ? QStringLiteral("Up") : QStringLiteral("Down")));
        b->setArrowType(i == 0 ? Qt::UpArrow : Qt::DownArrow);
        b->setAutoRepeat(true);
        b->setFixedSize(16, 11);
        QObject::connect(b, &QToolButton::clicked, w, i == 0 ? hoch : runter);
        lay->addWidget(b);
    }
    return w;
}

// Typing stops at `laenge` characters; a longer text the program sets is
// shown whole (and may be shortened by the user).
void tippGrenze(QLineEdit* e, int laenge)
{
    auto alt = std::make_shared<QString>();
    // (A change undone below still reports its text afterwards: only the
    // text the edit really holds counts.)
    QObject::connect(e, &QLineEdit::textChanged, e, [e, alt](const QString& t) {
        if (e->text() == t)
            *alt = t;
    });
    QObject::connect(e, &QLineEdit::textEdited, e, [e, alt, laenge](const QString& neu) {
        if (neu.size() > laenge && neu.size() > alt->size()) {
            const int stelle = std::max(0, e->cursorPosition() - static_cast<int>(neu.size() - alt->size()));
            e->setText(*alt);
            e->setCursorPosition(stelle);
        }
    });
}

} // namespace

QString PdfDateiFuer(const positions::Position& pos)
{
    const QFileInfo info(pos.Dateiname.isEmpty() ? QStringLiteral("position") : pos.Dateiname);
    const QString name = info.completeBaseName().isEmpty() ? info.fileName() : info.completeBaseName();
    return info.dir().filePath(name + QStringLiteral(".pdf"));
}

void SeitenraenderVorgabe(positions::Position& pos)
{
    pos.RandOben = 1.2;
    pos.RandLinks = 2.0;
}

static DruckdatenZeilen& druckdatenZeilen()
{
    static DruckdatenZeilen z;
    return z;
}

DruckdatenZeilen SetzeDruckdatenZeilen(DruckdatenZeilen ziel)
{
    DruckdatenZeilen alt = std::move(druckdatenZeilen());
    druckdatenZeilen() = std::move(ziel);
    return alt;
}

bool KopiereDruckdatenInZeilen(int art, const positions::Position& pos, positions::TTabTabelle& tabelle)
{
    // The keys the position writer stores these values under.
    QStringList spalten, werte;
    if (art == 4) {
        spalten = {QStringLiteral("p_header\\offer"), QStringLiteral("p_header\\project"),
                   QStringLiteral("p_header\\customer"), QStringLiteral("p_header\\enteredby")};
        werte = {pos.Angebotsnr, pos.Projektnr, pos.Kunde, pos.BearbeitetVon};
    } else if (art == 0) {
        spalten = {QStringLiteral("p_borders\\top_ui"), QStringLiteral("p_borders\\left_ui"),
                   QStringLiteral("p_borders\\top"), QStringLiteral("p_borders\\left")};
        werte = {QString::number(pos.top_ui), QString::number(pos.left_ui), fields::FloatToFileText(pos.RandOben),
                 fields::FloatToFileText(pos.RandLinks)};
    } else
        return false;
    // A column the table does not have stays missing (SetzeZelle ignores
    // index -1).
    int index[4];
    for (int i = 0; i < 4; ++i)
        index[i] = tabelle.Kennungen().IndexOf(spalten[i]);
    bool geaendert = false;
    QStringList& zeilen = tabelle.Zeilen();
    for (int z = 2; z < zeilen.size(); ++z) {
        // The current row is the record's own and goes back with it.
        if (z == tabelle.AktuellerIndex())
            continue;
        positions::TTabStrings zeile;
        zeile.SetzeZeilenText(zeilen[z]);
        for (int i = 0; i < 4; ++i)
            zeile.SetzeZelle(index[i], werte[i]);
        const QString text = zeile.ZeilenText();
        if (text != zeilen[z]) {
            zeilen[z] = text;
            geaendert = true;
        }
    }
    return geaendert;
}

void KopiereDruckdatenInZeilen(int art, const positions::Position& pos)
{
    const DruckdatenZeilen& ziel = druckdatenZeilen();
    if (ziel.tabelle && KopiereDruckdatenInZeilen(art, pos, *ziel.tabelle) && ziel.geaendert)
        ziel.geaendert();
}

// ==== print dialog ========================================================

Tdruckendialog::Antwort Tdruckendialog::SetzeAntwort(Antwort a)
{
    Antwort alt = std::move(antwort());
    antwort() = std::move(a);
    return alt;
}

Tdruckendialog::Tdruckendialog() : QDialog(nullptr)
{
    setObjectName(QStringLiteral("druckendialog"));
    setWindowTitle(QStringLiteral("Drucken"));
    setProperty("helpContext", 1300);
    auto* haupt = new QVBoxLayout(this);

    // The sheets and options; Qt's print dialog takes the panel in as a
    // page of its own and gives it back when it closes.
    PanelZusatz = editors::Benannt(new QFrame(this), "PanelZusatz");
    PanelZusatz->setProperty("helpContext", 1300);
    auto* pz = new QVBoxLayout(PanelZusatz);
    formularauswahlbox = editors::Benannt(new QGroupBox(QStringLiteral("Formulare"), PanelZusatz), "formularauswahlbox");
    auto* fl = new QVBoxLayout(formularauswahlbox);
    auto kasten = [this](QWidget* box, QVBoxLayout* lay, const char* name, const char* text) {
        auto* c = editors::Benannt(new QCheckBox(QString::fromUtf8(text), box), name);
        lay->addWidget(c);
        connect(c, &QCheckBox::toggled, this, [this] { auswahlSchreiben(); });
        return c;
    };
    Kordanberchnungsblatt = kasten(formularauswahlbox, fl, "Kordanberchnungsblatt", "Berechnungsblatt");
    kordanzusatzblatt = kasten(formularauswahlbox, fl, "kordanzusatzblatt", "Zusatzblatt");
    KordangrafikBlatt = kasten(formularauswahlbox, fl, "KordangrafikBlatt", "KORDAN-Grafik");
    isablatt = kasten(formularauswahlbox, fl, "isablatt", "ISA-Blatt");
    DINIECBLATT = kasten(formularauswahlbox, fl, "DINIECBLATT", "IEC-Blatt");
    pz->addWidget(formularauswahlbox);
    optionenbox = editors::Benannt(new QGroupBox(QStringLiteral("Optionen"), PanelZusatz), "optionenbox");
    auto* ol = new QVBoxLayout(optionenbox);
    kavitationshinweis = kasten(optionenbox, ol, "kavitationshinweis", "Kavitationshinweise");
    antriebsdaten = kasten(optionenbox, ol, "antriebsdaten", "Antriebsdaten");
    kopienl = editors::Benannt(new QLabel(QStringLiteral("Kopien"), optionenbox), "kopienl");
    kopienl->hide();
    ol->addWidget(kopienl);
    pz->addWidget(optionenbox);
    auto* knoepfe = new QGridLayout;
    auto knopf = [this](const char* name, const char* text) {
        auto* b = editors::Benannt(new QPushButton(QString::fromUtf8(text), PanelZusatz), name);
        b->setAutoDefault(false);
        return b;
    };
    vorschaubtn = knopf("vorschaubtn", "Vorschau...");
    einrichtenbtn = knopf("einrichtenbtn", "Seite einrichten...");
    kopfdabtn = knopf("kopfdabtn", "Kopfdaten...");
    helpbtn = knopf("helpbtn", "");
    helpbtn->setText(HilfeText());
    editors::HilfeKnopf(helpbtn);
    knoepfe->addWidget(vorschaubtn, 0, 0);
    knoepfe->addWidget(einrichtenbtn, 0, 1);
    knoepfe->addWidget(kopfdabtn, 1, 0);
    knoepfe->addWidget(helpbtn, 1, 1);
    pz->addLayout(knoepfe);
    pz->addStretch(1);
    haupt->addWidget(PanelZusatz);
    connect(vorschaubtn, &QPushButton::clicked, this, [this] { vorschaubtnClick(); });
    connect(einrichtenbtn, &QPushButton::clicked, this, [this] { einrichtenbtnClick(); });
    connect(kopfdabtn, &QPushButton::clicked, this, [this] { kopfdabtnClick(); });

    // The state at creation: the calculation sheet and both options
    // ticked, one copy.
    Druckauswahl().Kopien = 1;
    auswahlLesen();
    VorlagenPruefen();
}

void Tdruckendialog::VorlagenPruefen()
{
    isablatt->setEnabled(EmfVorlageVorhanden(QStringLiteral("ISABLATT")));
    DINIECBLATT->setEnabled(EmfVorlageVorhanden(QStringLiteral("IECBLATT")));
    for (QCheckBox* c : {isablatt, DINIECBLATT})
        if (!c->isEnabled())
            c->setChecked(false);
    auswahlSchreiben();
}

// The boxes from the shared choice, and back (the boxes are the user's
// choice; the sheets read it from Druckauswahl()).
void Tdruckendialog::auswahlLesen()
{
    const DruckAuswahl a = Druckauswahl();
    const QSignalBlocker b1(Kordanberchnungsblatt), b2(kordanzusatzblatt), b3(KordangrafikBlatt), b4(isablatt),
        b5(DINIECBLATT), b6(kavitationshinweis), b7(antriebsdaten);
    Kordanberchnungsblatt->setChecked(a.Kordanberchnungsblatt);
    kordanzusatzblatt->setChecked(a.kordanzusatzblatt);
    KordangrafikBlatt->setChecked(a.KordangrafikBlatt && KordangrafikBlatt->isEnabled());
    isablatt->setChecked(a.isablatt && isablatt->isEnabled());
    DINIECBLATT->setChecked(a.DINIECBLATT && DINIECBLATT->isEnabled());
    kavitationshinweis->setChecked(a.kavitationshinweis);
    antriebsdaten->setChecked(a.antriebsdaten);
}

void Tdruckendialog::auswahlSchreiben()
{
    DruckAuswahl& a = Druckauswahl();
    a.Kordanberchnungsblatt = Kordanberchnungsblatt->isChecked();
    a.kordanzusatzblatt = kordanzusatzblatt->isChecked();
    a.KordangrafikBlatt = KordangrafikBlatt->isChecked();
    a.isablatt = isablatt->isChecked();
    a.DINIECBLATT = DINIECBLATT->isChecked();
    a.kavitationshinweis = kavitationshinweis->isChecked();
    a.antriebsdaten = antriebsdaten->isChecked();
}

void Tdruckendialog::FormActivate(positions::Position& pos)
{
    pos_ = &pos;
    const bool vdma79 = pos.Rechenstandard == u"VDMA 79";
    if (vdma79)
        kordanzusatzblatt->setChecked(false);
    kordanzusatzblatt->setEnabled(!vdma79);
    antriebsdaten->setEnabled(!selbsttaetig(pos.Ventilbauart));

    titel(this, dd(1));
    formularauswahlbox->setTitle(dd(3).isEmpty() ? formularauswahlbox->title() : dd(3));
    optionenbox->setTitle(dd(20).isEmpty() ? optionenbox->title() : dd(20));
    const std::pair<QAbstractButton*, int> knoepfe[] = {
        {Kordanberchnungsblatt, 4}, {kordanzusatzblatt, 19}, {DINIECBLATT, 5}, {isablatt, 6},
        {helpbtn, 10},              {vorschaubtn, 63},       {einrichtenbtn, 12}, {kopfdabtn, 13},
        {kavitationshinweis, 21},   {antriebsdaten, 22}};
    for (const auto& [k, n] : knoepfe)
        beschriften(k, dd(n));
    beschriften(kopienl, dd(7));
    const QString grafik = Text(Texte().Sprache, 1081);
    if (!grafik.isEmpty())
        KordangrafikBlatt->setText(QStringLiteral("KORDAN-") + grafik);
    // The caption of the panel's page in the print dialog.
    PanelZusatz->setWindowTitle(formularauswahlbox->title());
}

namespace {

// The printer a dialog opens on: the one the user chose last (the system's
// default until then, the first one installed when that is gone), or a PDF
// printer writing `pdfDatei` when the choice was the PDF file or no printer
// is installed; with the paper of the printer set-up once it was chosen.
std::unique_ptr<QPrinter> dialogDrucker(const DruckerWahl& wahl, const QString& pdfDatei)
{
    QPrinterInfo info;
    if (!wahl.Pdf) {
        if (!wahl.Drucker.isEmpty())
            info = QPrinterInfo::printerInfo(wahl.Drucker);
        if (info.isNull())
            info = QPrinterInfo::defaultPrinter();
        if (const QList<QPrinterInfo> alle = QPrinterInfo::availablePrinters(); info.isNull() && !alle.isEmpty())
            info = alle.first();
    }
    std::unique_ptr<QPrinter> drucker;
    if (info.isNull()) {
        drucker = std::make_unique<QPrinter>(QPrinter::HighResolution);
        drucker->setOutputFormat(QPrinter::PdfFormat);
        drucker->setOutputFileName(pdfDatei);
        // As the print job makes its PDF: A4 until the user chose.
        drucker->setPageSize(QPageSize(QPageSize::A4));
    } else {
        drucker = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    if (wahl.Papier.isValid()) {
        drucker->setPageSize(wahl.Papier);
        drucker->setPageOrientation(wahl.Ausrichtung);
    }
    return drucker;
}

QDialogButtonBox* knopfleiste(QPrintDialog& dialog)
{
    return dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
}

// Qt's dialog shows its pages below the printer only after "Options >>"
// (the button of the reset role); pressing it opens them.
void seitenOeffnen(QPrintDialog& dialog)
{
    if (QDialogButtonBox* knoepfe = knopfleiste(dialog))
        for (QAbstractButton* k : knoepfe->buttons())
            if (knoepfe->buttonRole(k) == QDialogButtonBox::ResetRole) {
                k->click();
                return;
            }
}

// A Help button beside OK and Cancel, for the dialog's help context.
void hilfeKnopf(QPrintDialog& dialog)
{
    if (QDialogButtonBox* knoepfe = knopfleiste(dialog)) {
        QPushButton* hilfe = knoepfe->addButton(QDialogButtonBox::Help);
        hilfe->setObjectName(QStringLiteral("HelpBtn"));
        if (const QString text = HilfeText(); !text.isEmpty())
            hilfe->setText(text);
        editors::HilfeKnopf(hilfe);
    }
}

// Qt's print dialog, with what is to be done once it is on screen: it
// fills its printer's row (the file offered among it) only when shown.
class TQtDruckdialog : public QPrintDialog {
public:
    using QPrintDialog::QPrintDialog;
    std::function<void()> beimZeigen;
    void setVisible(bool sichtbar) override
    {
        QPrintDialog::setVisible(sichtbar);
        if (sichtbar && beimZeigen)
            beimZeigen();
    }

protected:
    // The page set-up behind Properties is a dialog of its own, made when
    // first asked for. The margins are the position's own (page setup),
    // and the sheets measure from the paper's corner: its margins would
    // set nothing, so they are not offered. Qt's dialog names no part of
    // itself for us: the margins are the group of four number boxes (the
    // paper group holds two, width and height of a custom size).
    void childEvent(QChildEvent* ereignis) override
    {
        QPrintDialog::childEvent(ereignis);
        if (ereignis->polished())
            if (auto* seite = qobject_cast<QDialog*>(ereignis->child()))
                for (QGroupBox* box : seite->findChildren<QGroupBox*>())
                    if (box->findChildren<QDoubleSpinBox*>().size() == 4)
                        box->hide();
    }
};

} // namespace

void Tdruckendialog::panelEinsetzen(QPrintDialog& dialog)
{
    dialog.setOptionTabs({PanelZusatz});
    // The sheets are what the user comes for: their page is open and in
    // front.
    seitenOeffnen(dialog);
    if (QWidget* stapel = PanelZusatz->parentWidget())
        if (auto* reiter = qobject_cast<QTabWidget*>(stapel->parentWidget()))
            reiter->setCurrentWidget(PanelZusatz);
}

bool Tdruckendialog::DruckDialogZeigen(positions::Position& pos)
{
    auswahlLesen();
    FormActivate(pos);

    const DruckerWahl& wahl = Druckerwahl();
    const QString pdfDatei = Bereich.PdfDatei.isEmpty() ? PdfDateiFuer(pos) : Bereich.PdfDatei;
    std::unique_ptr<QPrinter> drucker = dialogDrucker(wahl, pdfDatei);
    drucker->setCopyCount(std::max(1, wahl.Kopien));
    drucker->setDocName(QFileInfo(pdfDatei).fileName());
    const QPageLayout vorher = drucker->pageLayout();

    TQtDruckdialog dialog(drucker.get(), QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("druckdialog"));
    titel(&dialog, dd(1));
    dialog.setProperty("helpContext", 1300);
    QAbstractPrintDialog::PrintDialogOptions optionen =
        QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize;
    Druckbereich& b = Bereich;
    if (b.Seitenzahlen) {
        optionen |= QAbstractPrintDialog::PrintPageRange;
        if (b.Auswahl)
            optionen |= QAbstractPrintDialog::PrintSelection;
        const int letzte = std::max(b.Erste, b.Letzte);
        dialog.setMinMax(b.Erste, letzte);
        const int von = std::clamp(std::min(b.Von, b.Bis), b.Erste, letzte);
        const int bis = std::clamp(std::max(b.Von, b.Bis), b.Erste, letzte);
        dialog.setFromTo(von, bis);
        dialog.setPrintRange(b.art == Druckbereich::Art::Seiten                 ? QAbstractPrintDialog::PageRange
                             : b.art == Druckbereich::Art::Auswahl && b.Auswahl ? QAbstractPrintDialog::Selection
                                                                                : QAbstractPrintDialog::AllPages);
    }
    dialog.setOptions(optionen);
    panelEinsetzen(dialog);
    // Opened on a printer, Qt would offer a file in the working folder
    // should the user switch to the PDF: it is the position's (or the
    // project's) as well.
    if (drucker->outputFormat() == QPrinter::NativeFormat)
        dialog.beimZeigen = [&dialog, pdfDatei] {
            if (auto* datei = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
                datei->setText(pdfDatei);
        };

    dialog_ = &dialog;
    drucker_ = drucker.get();
    laeuft_ = true;
    const bool ok = antwort() ? antwort()(*this) : dialog.exec() == QDialog::Accepted;
    laeuft_ = false;
    dialog_ = nullptr;
    drucker_ = nullptr;
    // The panel comes home before the dialog goes.
    PanelZusatz->setParent(this);
    layout()->addWidget(PanelZusatz);
    PanelZusatz->show();

    if (ok) {
        auswahlSchreiben();
        if (b.Seitenzahlen) {
            switch (dialog.printRange()) {
            case QAbstractPrintDialog::PageRange:
                b.art = Druckbereich::Art::Seiten;
                b.Von = std::min(dialog.fromPage(), dialog.toPage());
                b.Bis = std::max(dialog.fromPage(), dialog.toPage());
                break;
            case QAbstractPrintDialog::Selection:
                b.art = b.Auswahl ? Druckbereich::Art::Auswahl : Druckbereich::Art::Alle;
                break;
            default:
                b.art = Druckbereich::Art::Alle;
                break;
            }
        }
        DruckerWahl& w = Druckerwahl();
        w.Pdf = drucker->outputFormat() == QPrinter::PdfFormat;
        w.Drucker = w.Pdf ? QString() : drucker->printerName();
        if (w.Pdf)
            w.PdfDatei = drucker->outputFileName().trimmed();
        w.Kopien = std::max(1, drucker->copyCount());
        // The paper the dialog's page set-up chose holds from now on, as
        // the printer set-up's does; left alone, the paper stays unchosen.
        const QPageLayout seite = drucker->pageLayout();
        if (!seite.pageSize().isEquivalentTo(vorher.pageSize()) || seite.orientation() != vorher.orientation()) {
            w.Papier = seite.pageSize();
            w.Ausrichtung = seite.orientation();
        }
    }
    pos_ = nullptr;
    return ok;
}

// ==== printer set-up ======================================================

namespace {
EinrichtungsAntwort& einrichtungsAntwort()
{
    static EinrichtungsAntwort a;
    return a;
}
} // namespace

EinrichtungsAntwort SetzeEinrichtungsAntwort(EinrichtungsAntwort antwort)
{
    EinrichtungsAntwort alt = std::move(einrichtungsAntwort());
    einrichtungsAntwort() = std::move(antwort);
    return alt;
}

bool DruckerEinrichtung(QWidget* ueber, const QString& titel)
{
    DruckerWahl& wahl = Druckerwahl();
    std::unique_ptr<QPrinter> drucker = dialogDrucker(wahl, QString());

    QString gewaehlt;
    bool ok = false;
    if (einrichtungsAntwort()) {
        gewaehlt = drucker->outputFormat() == QPrinter::PdfFormat ? QStringLiteral("pdf") : drucker->printerName();
        ok = einrichtungsAntwort()(*drucker, gewaehlt);
    } else {
        // Qt's print dialog, not its page set-up dialog: that one is bound
        // to the printer it opened on (and refuses a PDF printer), while the
        // print dialog gives each printer chosen in its list the page
        // set-up of that printer (Properties).
        TQtDruckdialog dialog(drucker.get(), ueber);
        dialog.setObjectName(QStringLiteral("Druckereinrichtung"));
        if (!titel.isEmpty())
            dialog.setWindowTitle(titel);
        dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
        // F1 in the dialog and its Help button show the command's topic.
        dialog.setProperty("helpContext", kDruckereinrichtungHilfe);
        hilfeKnopf(dialog);
        if (QDialogButtonBox* knoepfe = knopfleiste(dialog))
            for (QAbstractButton* k : knoepfe->buttons()) {
                // Copies and pages are the print's business, not the
                // set-up's; OK sets up, it prints nothing.
                if (knoepfe->buttonRole(k) == QDialogButtonBox::ResetRole)
                    k->hide();
                else if (knoepfe->buttonRole(k) == QDialogButtonBox::AcceptRole && !OKText().isEmpty())
                    k->setText(OKText());
            }
        // The PDF file is named when printing: the set-up shows no file,
        // and the one Qt checks on OK is one that cannot be there yet, so
        // OK never asks to replace a file.
        const QTemporaryDir leer;
        dialog.beimZeigen = [&dialog, datei = leer.filePath(QStringLiteral("einrichtung.pdf"))] {
            if (auto* zeile = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
                zeile->setText(datei);
            for (const char* name : {"lOutput", "filename", "fileBrowser"})
                if (QWidget* w = dialog.findChild<QWidget*>(QLatin1String(name)))
                    w->hide();
        };
        ok = dialog.exec() == QDialog::Accepted;
        gewaehlt = drucker->outputFormat() == QPrinter::PdfFormat ? QStringLiteral("pdf") : drucker->printerName();
    }
    if (!ok)
        return false;
    wahl.Pdf = gewaehlt == QLatin1String("pdf");
    if (!wahl.Pdf && !gewaehlt.isEmpty())
        wahl.Drucker = gewaehlt;
    const QPageLayout seite = drucker->pageLayout();
    wahl.Papier = seite.pageSize();
    wahl.Ausrichtung = seite.orientation();
    return true;
}

// (Each dialog copies into a project window's rows itself on OK.)
void Tdruckendialog::kopfdabtnClick()
{
    if (pos_)
        Druckkopfdatendialog().Zeigen(*pos_);
}

void Tdruckendialog::einrichtenbtnClick()
{
    if (pos_)
        Seiteeinrichten().Zeigen(*pos_);
}

void Tdruckendialog::vorschaubtnClick()
{
    if (pos_ && !Druckvorschau().isVisible())
        Druckvorschau().vorschauAufrufen(*pos_);
}

// ==== page setup ==========================================================

Tseiteeinrichten::Tseiteeinrichten() : QDialog(nullptr)
{
    setObjectName(QStringLiteral("seiteeinrichten"));
    setModal(true);
    setWindowTitle(QStringLiteral("Seite einrichten"));
    auto* haupt = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    haupt->addLayout(links);

    auto gruppe = [this, links](const char* name, const char* text, const char* label, QLineEdit*& edit,
                                QComboBox*& combo, QWidget*& knopf, const char* editName, const char* comboName,
                                const char* spinName, bool oben) {
        auto* g = editors::Benannt(new QGroupBox(QString::fromUtf8(text), this), name);
        auto* lay = new QHBoxLayout(g);
        auto* l = new QLabel(QString::fromUtf8(label), g);
        edit = editors::Benannt(new QLineEdit(g), editName);
        edit->setMaximumWidth(70);
        knopf = spinKnopf(g, spinName, [this, oben] { this->spin(oben, 0.1); },
                          [this, oben] { this->spin(oben, -0.1); });
        combo = editors::Benannt(new QComboBox(g), comboName);
        lay->addWidget(l);
        lay->addWidget(edit);
        lay->addWidget(knopf);
        lay->addWidget(combo);
        links->addWidget(g);
        connect(combo, &QComboBox::activated, this, [this, oben] { einheitWechsel(oben); });
        // A typed margin counts once it is finished.
        connect(edit, &QLineEdit::editingFinished, this, [this, oben, edit] {
            if (edit->isModified()) {
                edit->setModified(false);
                this->spin(oben, 0.0);
            }
        });
        return std::make_pair(g, l);
    };
    std::tie(GroupBox1, Label1) = gruppe("GroupBox1", "Oberer Rand", "Abstand", obenedit, obenecbox, SpinButton1,
                                         "obenedit", "obenecbox", "SpinButton1", true);
    std::tie(GroupBox2, Label2) = gruppe("GroupBox2", "Linker Rand", "Abstand", linksedit, linksecbox, SpinButton2,
                                         "linksedit", "linksecbox", "SpinButton2", false);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    ruecksetzenb = editors::Benannt(new QPushButton(QStringLiteral("Zurücksetzen"), this), "ruecksetzenb");
    ruecksetzenb->setAutoDefault(false);
    links->addWidget(ruecksetzenb);
    links->addStretch(1);
    connect(ruecksetzenb, &QPushButton::clicked, this, [this] { ruecksetzenbClick(); });

    auto* rechts = new QVBoxLayout;
    haupt->addLayout(rechts);
    auto* box = editors::Benannt(new TMalKasten(this), "druckvorschau");
    druckvorschau = box;
    box->setFixedSize(105, 141);
    box->Malen = [this](QPainter& p) {
        const QSize g = druckvorschau->size();
        p.fillRect(QRect(-5, -5, g.width() + 15, g.height() + 15), Qt::white);
        if (!pos_)
            return;
        const positions::Position& f = *pos_;
        const DruckAuswahl a = Druckauswahl();
        if (a.Kordanberchnungsblatt)
            ZeichneBlattInKasten(p, g, [&](platform::TDruckflaeche& c) { DruckeBerechnungsblatt(f, a, c, true); });
        else if (a.kordanzusatzblatt)
            ZeichneBlattInKasten(p, g, [&f](platform::TDruckflaeche& c) { DruckeZusatzblatt(f, c); });
    };
    box->Doppelklick = [this] {
        if (pos_)
            Druckvorschau().vorschauAufrufen(*pos_, drucken_);
    };
    rechts->addWidget(box);
    OKBtn = editors::Benannt(new QPushButton(OKText(), this), "OKBtn");
    HelpBtn = editors::Benannt(new QPushButton(HilfeText(), this), "HelpBtn");
    HelpBtn->setAutoDefault(false);
    rechts->addWidget(OKBtn);
    setProperty("helpContext", 1250);
    editors::HilfeKnopf(HelpBtn, editors::kHilfeKnopf);
    rechts->addWidget(HelpBtn);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

void Tseiteeinrichten::FormActivate(positions::Position& pos)
{
    pos_ = &pos;
    const auto& t = Texte().Seiteneinrichtung;
    titel(this, Text(t, 1));
    if (!Text(t, 2).isEmpty())
        GroupBox1->setTitle(Text(t, 2));
    if (!Text(t, 3).isEmpty())
        GroupBox2->setTitle(Text(t, 3));
    beschriften(Label1, Text(t, 4));
    // The left margin's field is named by the margin, as the top one's is.
    beschriften(Label2, Text(t, 3));
    beschriften(ruecksetzenb, Text(t, 6));
    beschriften(OKBtn, Text(t, 7));
    beschriften(HelpBtn, Text(t, 8));
    for (QComboBox* c : {obenecbox, linksecbox}) {
        const QSignalBlocker b(c);
        c->clear();
        c->addItems(randEinheiten());
    }
    obenecbox->setCurrentIndex(std::clamp(pos.top_ui, 0, obenecbox->count() - 1));
    linksecbox->setCurrentIndex(std::clamp(pos.left_ui, 0, linksecbox->count() - 1));
    zeigeRaender();
}

void Tseiteeinrichten::zeigeRaender()
{
    if (!pos_)
        return;
    obenedit->setText(einDezimal(randUmrechnen(*pos_, pos_->RandOben, cm(), obenecbox->currentText())));
    linksedit->setText(einDezimal(randUmrechnen(*pos_, pos_->RandLinks, cm(), linksecbox->currentText())));
    obenedit->setModified(false);
    linksedit->setModified(false);
    druckvorschau->update();
}

void Tseiteeinrichten::spin(bool oben, double schritt)
{
    if (!pos_)
        return;
    QLineEdit* e = oben ? obenedit : linksedit;
    QComboBox* c = oben ? obenecbox : linksecbox;
    const double wert = std::clamp(fields::ParseFloatText(e->text()) + schritt, 0.0, double(kRandMax));
    e->setText(einDezimal(wert));
    e->setModified(false);
    const double neu = randUmrechnen(*pos_, fields::ParseFloatText(e->text()), c->currentText(), cm());
    double& rand = oben ? pos_->RandOben : pos_->RandLinks;
    if (neu != rand) {
        rand = neu;
        pos_->setgespeichert(false);
    }
    druckvorschau->update();
}

void Tseiteeinrichten::einheitWechsel(bool oben)
{
    if (!pos_)
        return;
    QLineEdit* e = oben ? obenedit : linksedit;
    QComboBox* c = oben ? obenecbox : linksecbox;
    double wert = oben ? pos_->RandOben : pos_->RandLinks;
    fields::ConvertUnit(*pos_, QStringLiteral("rand"), wert, e, fields::UnitTableCmInch, randZeile(*pos_, cm()),
                        randZeile(*pos_, c->currentText()), 1, false);
    e->setModified(false);
}

void Tseiteeinrichten::ruecksetzenbClick()
{
    if (!pos_)
        return;
    const double oben = pos_->RandOben, links = pos_->RandLinks;
    SeitenraenderVorgabe(*pos_);
    if (oben != pos_->RandOben || links != pos_->RandLinks)
        pos_->setgespeichert(false);
    zeigeRaender();
}

void Tseiteeinrichten::FormDeactivate()
{
    if (!pos_)
        return;
    // A margin still being typed counts.
    for (bool oben : {true, false})
        if ((oben ? obenedit : linksedit)->isModified())
            spin(oben, 0.0);
    const int oben = obenecbox->currentIndex(), links = linksecbox->currentIndex();
    if (oben != pos_->top_ui || links != pos_->left_ui) {
        pos_->top_ui = oben;
        pos_->left_ui = links;
        pos_->setgespeichert(false);
    }
    pos_ = nullptr;
}

void Tseiteeinrichten::done(int r)
{
    FormDeactivate();
    drucken_ = {};
    QDialog::done(r);
}

bool Tseiteeinrichten::Zeigen(positions::Position& pos, std::function<void()> drucken)
{
    drucken_ = std::move(drucken);
    FormActivate(pos);
    const bool ok = exec() == QDialog::Accepted;
    if (ok)
        KopiereDruckdatenInZeilen(0, pos);
    return ok;
}

// ==== header data =========================================================

Tdruckkopfdatendialog::Tdruckkopfdatendialog() : TFeldDialog(nullptr)
{
    setObjectName(QStringLiteral("druckkopfdatendialog"));
    setModal(true);
    setWindowTitle(QStringLiteral("Kopfdaten"));
    auto* g = new QGridLayout(this);
    auto zeile = [this, g](int z, const char* labelName, const char* text, const char* editName, int laenge,
                           QLabel*& label, QLineEdit*& edit) {
        label = editors::Benannt(new QLabel(QString::fromUtf8(text), this), labelName);
        edit = editors::Benannt(new QLineEdit(this), editName);
        tippGrenze(edit, laenge);
        edit->installEventFilter(this);
        g->addWidget(label, z, 0);
        g->addWidget(edit, z, 1, 1, 2);
    };
    zeile(0, "angebotsnrl", "Angebotsnr.", "angebotsnredit", 15, angebotsnrl, angebotsnredit);
    zeile(1, "projektnrl", "Projektnr.", "projektnredit", 25, projektnrl, projektnredit);
    zeile(2, "kundel", "Kunde", "kundeedit", 30, kundel, kundeedit);
    zeile(3, "bearbeitetvonl", "Bearbeitet von", "bearbeitetvonedit", 12, bearbeitetvonl, bearbeitetvonedit);
    okbtn = editors::Benannt(new QPushButton(OKText(), this), "okbtn");
    HelpBtn = editors::Benannt(new QPushButton(HilfeText(), this), "HelpBtn");
    // Return walks the edits; no button is the default.
    okbtn->setAutoDefault(false);
    HelpBtn->setAutoDefault(false);
    g->addWidget(okbtn, 4, 1);
    g->addWidget(HelpBtn, 4, 2);
    setProperty("helpContext", 3450);
    editors::HilfeKnopf(HelpBtn, editors::kHilfeKnopf);
    connect(okbtn, &QPushButton::clicked, this, &QDialog::accept);
}

void Tdruckkopfdatendialog::FormActivate(positions::Position& pos)
{
    pos_ = &pos;
    beschriften(okbtn, OKText());
    beschriften(HelpBtn, Texte().Hilfe);
    titel(this, dd(14));
    beschriften(angebotsnrl, dd(15));
    beschriften(projektnrl, dd(16));
    beschriften(kundel, dd(17));
    beschriften(bearbeitetvonl, dd(18));
    angebotsnredit->setText(pos.Angebotsnr);
    projektnredit->setText(pos.Projektnr);
    kundeedit->setText(pos.Kunde);
    bearbeitetvonedit->setText(pos.BearbeitetVon);
}

bool Tdruckkopfdatendialog::FeldTaste(QWidget* w, int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    if (w == angebotsnredit)
        projektnredit->setFocus();
    else if (w == projektnredit)
        kundeedit->setFocus();
    else if (w == kundeedit)
        bearbeitetvonedit->setFocus();
    else if (w == bearbeitetvonedit)
        accept();
    else
        return false;
    return true;
}

void Tdruckkopfdatendialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Tdruckkopfdatendialog::done(int r)
{
    if (pos_) {
        pos_->Angebotsnr = angebotsnredit->text().left(15);
        pos_->Projektnr = projektnredit->text().left(25);
        pos_->Kunde = kundeedit->text().left(30);
        pos_->BearbeitetVon = bearbeitetvonedit->text().left(30);
        pos_->setgespeichert(false);
        pos_ = nullptr;
    }
    QDialog::done(r);
}

bool Tdruckkopfdatendialog::Zeigen(positions::Position& pos)
{
    FormActivate(pos);
    const bool ok = exec() == QDialog::Accepted;
    if (ok)
        KopiereDruckdatenInZeilen(4, pos);
    return ok;
}

// ==== instances ===========================================================

// Each lives for the run, never parented to a position window.
Tdruckendialog& Druckendialog()
{
    static Tdruckendialog* d = new Tdruckendialog;
    return *d;
}

Tseiteeinrichten& Seiteeinrichten()
{
    static Tseiteeinrichten* d = new Tseiteeinrichten;
    return *d;
}

Tdruckkopfdatendialog& Druckkopfdatendialog()
{
    static Tdruckkopfdatendialog* d = new Tdruckkopfdatendialog;
    return *d;
}

} // namespace printing
