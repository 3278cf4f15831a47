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

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QDialogButtonBox>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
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
// Language lines of the print range: its box, all pages, the selection,
// the pages from/to.
constexpr int kBereichText = 1214, kAlleText = 1215, kAuswahlText = 1216, kSeitenText = 1217, kVonText = 1218,
              kBisText = 1219;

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
    setModal(true);
    setWindowTitle(QStringLiteral("Drucken"));
    auto* haupt = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    haupt->addLayout(oben);

    // The printer.
    druckerbox = editors::Benannt(new QGroupBox(QStringLiteral("Drucker"), this), "druckerbox");
    auto* dg = new QGridLayout(druckerbox);
    druckercbox = editors::Benannt(new QComboBox(druckerbox), "druckercbox");
    pdfdateiedit = editors::Benannt(new QLineEdit(druckerbox), "pdfdateiedit");
    pdfdateibtn = editors::Benannt(new QToolButton(druckerbox), "pdfdateibtn");
    pdfdateibtn->setText(QStringLiteral("..."));
    kopienedit = editors::Benannt(new QSpinBox(druckerbox), "kopienedit");
    kopienedit->setRange(1, 999);
    dg->addWidget(druckercbox, 0, 0, 1, 2);
    dg->addWidget(pdfdateiedit, 1, 0);
    dg->addWidget(pdfdateibtn, 1, 1);
    exemplarel = editors::Benannt(new QLabel(QStringLiteral("Exemplare"), druckerbox), "exemplarel");
    dg->addWidget(exemplarel, 2, 0);
    dg->addWidget(kopienedit, 2, 1);
    dg->setRowStretch(3, 1);
    oben->addWidget(druckerbox);
    connect(druckercbox, &QComboBox::currentIndexChanged, this, [this] { druckerWechsel(); });
    connect(pdfdateibtn, &QToolButton::clicked, this, [this] { pdfDateiWaehlen(); });

    // The sheets and options beside it.
    PanelZusatz = editors::Benannt(new QFrame(this), "PanelZusatz");
    auto* pz = new QVBoxLayout(PanelZusatz);
    pz->setContentsMargins(0, 0, 0, 0);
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
    setProperty("helpContext", 1300);
    editors::HilfeKnopf(helpbtn);
    knoepfe->addWidget(vorschaubtn, 0, 0);
    knoepfe->addWidget(einrichtenbtn, 0, 1);
    knoepfe->addWidget(kopfdabtn, 1, 0);
    knoepfe->addWidget(helpbtn, 1, 1);
    pz->addLayout(knoepfe);
    oben->addWidget(PanelZusatz);

    // The pages, for a print over numbered pages only.
    bereichbox = editors::Benannt(new QGroupBox(this), "bereichbox");
    auto* bl = new QGridLayout(bereichbox);
    allebtn = editors::Benannt(new QRadioButton(bereichbox), "allebtn");
    auswahlbtn = editors::Benannt(new QRadioButton(bereichbox), "auswahlbtn");
    seitenbtn = editors::Benannt(new QRadioButton(bereichbox), "seitenbtn");
    vonl = editors::Benannt(new QLabel(bereichbox), "vonl");
    bisl = editors::Benannt(new QLabel(bereichbox), "bisl");
    vonedit = editors::Benannt(new QSpinBox(bereichbox), "vonedit");
    bisedit = editors::Benannt(new QSpinBox(bereichbox), "bisedit");
    bl->addWidget(allebtn, 0, 0, 1, 5);
    bl->addWidget(auswahlbtn, 1, 0, 1, 5);
    bl->addWidget(seitenbtn, 2, 0);
    bl->addWidget(vonl, 2, 1);
    bl->addWidget(vonedit, 2, 2);
    bl->addWidget(bisl, 2, 3);
    bl->addWidget(bisedit, 2, 4);
    allebtn->setChecked(true);
    // Typing a page chooses the pages.
    for (QSpinBox* s : {vonedit, bisedit})
        connect(s, &QSpinBox::valueChanged, this, [this] { seitenbtn->setChecked(true); });
    bereichbox->hide();
    haupt->addWidget(bereichbox);
    connect(vorschaubtn, &QPushButton::clicked, this, [this] { vorschaubtnClick(); });
    connect(einrichtenbtn, &QPushButton::clicked, this, [this] { einrichtenbtnClick(); });
    connect(kopfdabtn, &QPushButton::clicked, this, [this] { kopfdabtnClick(); });

    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    okbtn = editors::Benannt(new QPushButton(OKText(), this), "okbtn");
    okbtn->setDefault(true);
    abbrechenbtn = editors::Benannt(new QPushButton(AbbrechenText(), this), "abbrechenbtn");
    abbrechenbtn->setAutoDefault(false);
    unten->addWidget(okbtn);
    unten->addWidget(abbrechenbtn);
    haupt->addLayout(unten);
    connect(okbtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(abbrechenbtn, &QPushButton::clicked, this, &QDialog::reject);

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

void Tdruckendialog::pdfDateiWaehlen()
{
    editors::SpeicherAnfrage anfrage;
    anfrage.filter = {QStringLiteral("PDF (*.pdf)")};
    anfrage.indizes = {1};
    anfrage.dateiname = pdfdateiedit->text();
    anfrage.ordner = QFileInfo(anfrage.dateiname).path();
    // Nothing else asks before the print replaces an existing file.
    anfrage.ueberschreibenFragen = true;
    if (const std::optional<editors::SpeicherAntwort> antwort = editors::FrageSpeichername(anfrage))
        pdfdateiedit->setText(antwort->dateiname);
}

bool Tdruckendialog::PdfGewaehlt() const
{
    return druckercbox->currentData().toString() == QLatin1String("pdf");
}

void Tdruckendialog::druckerWechsel()
{
    const bool pdf = PdfGewaehlt();
    pdfdateiedit->setEnabled(pdf);
    pdfdateibtn->setEnabled(pdf);
    // A PDF is one file; copies are a printer's business.
    kopienedit->setEnabled(!pdf);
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
    beschriften(exemplarel, dd(7));
    druckerbox->setTitle(dd(2).isEmpty() ? druckerbox->title() : dd(2));
    const QString grafik = Text(Texte().Sprache, 1081);
    if (!grafik.isEmpty())
        KordangrafikBlatt->setText(QStringLiteral("KORDAN-") + grafik);
    beschriften(okbtn, OKText());
    beschriften(abbrechenbtn, AbbrechenText());
    auto sprache = [](int n) { return Text(Texte().Sprache, n); };
    bereichbox->setTitle(sprache(kBereichText));
    const std::pair<QWidget*, int> bereich[] = {{allebtn, kAlleText}, {auswahlbtn, kAuswahlText},
                                                {seitenbtn, kSeitenText}, {vonl, kVonText}, {bisl, kBisText}};
    for (const auto& [w, n] : bereich) {
        if (auto* k = qobject_cast<QAbstractButton*>(w))
            beschriften(k, sprache(n));
        else
            beschriften(qobject_cast<QLabel*>(w), sprache(n));
    }
}

void Tdruckendialog::bereichZeigen()
{
    const Druckbereich& b = Bereich;
    bereichbox->setVisible(b.Seitenzahlen);
    auswahlbtn->setEnabled(b.Auswahl);
    const int letzte = std::max(b.Erste, b.Letzte);
    for (const auto& [s, wert] : {std::pair{vonedit, b.Von}, std::pair{bisedit, b.Bis}}) {
        const QSignalBlocker sperre(s);
        s->setRange(b.Erste, letzte);
        s->setValue(wert);
    }
    if (b.art == Druckbereich::Art::Seiten && b.Seitenzahlen)
        seitenbtn->setChecked(true);
    else if (b.art == Druckbereich::Art::Auswahl && b.Auswahl)
        auswahlbtn->setChecked(true);
    else
        allebtn->setChecked(true);
}

void Tdruckendialog::bereichLesen()
{
    Druckbereich& b = Bereich;
    if (!b.Seitenzahlen)
        return;
    if (seitenbtn->isChecked())
        b.art = Druckbereich::Art::Seiten;
    else if (auswahlbtn->isChecked() && b.Auswahl)
        b.art = Druckbereich::Art::Auswahl;
    else
        b.art = Druckbereich::Art::Alle;
    b.Von = std::min(vonedit->value(), bisedit->value());
    b.Bis = std::max(vonedit->value(), bisedit->value());
}

namespace {
// The printers as they are now, and the PDF file last (data: the printer's
// name, "pdf" for the file); the one `wahl` names is current.
void DruckerListeFuellen(QComboBox& liste, const DruckerWahl& wahl)
{
    liste.clear();
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        liste.addItem(name, name);
    liste.addItem(fields::DbSprachText(1383), QStringLiteral("pdf"));
    int index = liste.count() - 1;
    if (!wahl.Pdf) {
        const QString name = wahl.Drucker.isEmpty() ? QPrinterInfo::defaultPrinterName() : wahl.Drucker;
        const int i = liste.findData(name);
        if (i >= 0)
            index = i;
        else if (liste.count() > 1)
            index = 0;
    }
    liste.setCurrentIndex(index);
}

} // namespace

bool Tdruckendialog::DruckDialogZeigen(positions::Position& pos)
{
    auswahlLesen();
    FormActivate(pos);

    const DruckerWahl& wahl = Druckerwahl();
    {
        const QSignalBlocker b(druckercbox);
        DruckerListeFuellen(*druckercbox, wahl);
    }
    druckerWechsel();
    pdfdateiedit->setText(Bereich.PdfDatei.isEmpty() ? PdfDateiFuer(pos) : Bereich.PdfDatei);
    bereichZeigen();
    kopienedit->setValue(std::max(1, wahl.Kopien));

    laeuft_ = true;
    const bool ok = antwort() ? antwort()(*this) : exec() == QDialog::Accepted;
    laeuft_ = false;
    if (ok) {
        auswahlSchreiben();
        bereichLesen();
        DruckerWahl& w = Druckerwahl();
        w.Pdf = PdfGewaehlt();
        w.Drucker = w.Pdf ? QString() : druckercbox->currentData().toString();
        w.PdfDatei = pdfdateiedit->text().trimmed();
        w.Kopien = kopienedit->value();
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
    const QPrinterInfo info = wahl.Pdf              ? QPrinterInfo()
                              : wahl.Drucker.isEmpty() ? QPrinterInfo::defaultPrinter()
                                                       : QPrinterInfo::printerInfo(wahl.Drucker);
    std::unique_ptr<QPrinter> drucker;
    if (info.isNull()) {
        // As the print job makes its PDF: A4 until the user chose.
        drucker = std::make_unique<QPrinter>(QPrinter::HighResolution);
        drucker->setOutputFormat(QPrinter::PdfFormat);
        drucker->setPageSize(QPageSize(QPageSize::A4));
    } else {
        drucker = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    if (wahl.Papier.isValid()) {
        drucker->setPageSize(wahl.Papier);
        drucker->setPageOrientation(wahl.Ausrichtung);
    }

    // The printer is chosen here as in the print dialog, from the same list.
    QString gewaehlt;
    bool ok = false;
    if (einrichtungsAntwort()) {
        QComboBox liste;
        DruckerListeFuellen(liste, wahl);
        gewaehlt = liste.currentData().toString();
        ok = einrichtungsAntwort()(*drucker, gewaehlt);
    } else {
        // Qt warns that the dialog is for native printers; its Linux dialog
        // sets up a PDF printer's paper and orientation all the same.
        QPageSetupDialog dialog(drucker.get(), ueber);
        dialog.setObjectName(QStringLiteral("Druckereinrichtung"));
        if (!titel.isEmpty())
            dialog.setWindowTitle(titel);
        // The margins are the position's own (page setup), and the sheets
        // measure from the paper's corner: the dialog's margins would set
        // nothing, so they are not offered.
        // Qt's dialog names no part of itself for us: the margins are the
        // group of four number boxes (the paper group holds two, width
        // and height of a custom size).
        for (QGroupBox* box : dialog.findChildren<QGroupBox*>())
            if (box->findChildren<QDoubleSpinBox*>().size() == 4)
                box->hide();
        // F1 in the dialog and its Help button show the command's topic.
        dialog.setProperty("helpContext", kDruckereinrichtungHilfe);
        if (auto* knoepfe = dialog.findChild<QDialogButtonBox*>()) {
            QPushButton* hilfe = knoepfe->addButton(QDialogButtonBox::Help);
            hilfe->setObjectName(QStringLiteral("HelpBtn"));
            if (const QString text = HilfeText(); !text.isEmpty())
                hilfe->setText(text);
            editors::HilfeKnopf(hilfe);
        }
        auto* druckerzeile = new QHBoxLayout;
        auto* liste = new QComboBox(&dialog);
        liste->setObjectName(QStringLiteral("druckercbox"));
        DruckerListeFuellen(*liste, wahl);
        auto* druckerlabel = new QLabel(fields::DbSprachText(594), &dialog);
        druckerlabel->setBuddy(liste);
        druckerzeile->addWidget(druckerlabel);
        druckerzeile->addWidget(liste, 1);
        if (auto* aussen = qobject_cast<QBoxLayout*>(dialog.layout()))
            aussen->insertLayout(0, druckerzeile);
        else
            delete druckerzeile;
        ok = dialog.exec() == QDialog::Accepted;
        gewaehlt = liste->currentData().toString();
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
    editors::HilfeKnopf(HelpBtn);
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
