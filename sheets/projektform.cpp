// The project window: rows of a project table read into the position
// window's record and written back from it.
#include "sheets/projektform.h"
#include "sheets/posdatei.h"
#include "sheets/vgitter.h"

#include "editors/dienste.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "fields/zahltexte.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"
#include "positions/posdatei.h"
#include "positions/posformat.h"
#include "positions/projektansicht.h"
#include "positions/projekttabelle.h"
#include "positions/projektzeile.h"
#include "valves/ventilposition.h"

#include "printing/druckdialog_widgets.h"
#include "printing/projektdruck_widgets.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QStringTokenizer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace sheets {

using fields::Text;
using fields::Texte;

namespace {

const QString kTitel = QStringLiteral("!Titel");
// "The project folder could not be created: "
constexpr int kOrdnerFehlerText = 1204;
// Help of the open dialog for position files and of the project's save
// dialog.
constexpr int kHilfeOeffnen = 1100;
constexpr int kHilfeSpeichernUnter = 741200;
// Help of the refusal of format 2.5.
constexpr int kHilfePos25 = 15030;

// The system's tick count (milliseconds since the machine started), not
// the run's: a project's last autosave stands at 0 when the window is made,
// so its first row load while unsaved saves the rows at once.
qint64 programmUhr()
{
    QElapsedTimer t;
    t.start();
    return t.msecsSinceReference();
}

TProjektForm::Uhr& uhr()
{
    static TProjektForm::Uhr u = programmUhr;
    return u;
}

TProjektForm::Schreiber& schreiber()
{
    static TProjektForm::Schreiber s = [](positions::TTabTabelle& t, const QString& datei) {
        return t.SpeichernInDatei(datei);
    };
    return s;
}

QString mitEndung(const QString& name, const QString& endung)
{
    const QFileInfo fi(name);
    return QDir(fi.path()).filePath(fi.completeBaseName() + endung);
}

// At most this many cells are named in the box; the rest are counted.
constexpr std::size_t kMaxVerlusteGenannt = 20;

// The cells of `t` that its file cannot hold, one a line: the row's title
// (its number when it has none), the column, the text and what the file
// keeps of it. Empty when every cell fits the code page.
QString verlusteText(const positions::TTabTabelle& t)
{
    const std::vector<positions::TTabTabelle::Zeichenverlust> verluste = t.Zeichenverluste();
    QStringList zeilen;
    for (std::size_t i = 0; i < verluste.size() && i < kMaxVerlusteGenannt; ++i) {
        const positions::TTabTabelle::Zeichenverlust& v = verluste[i];
        const auto wieGespeichert = [](const QString& text) {
            return QLatin1Char('"') + text + QStringLiteral("\" \u2192 \"")
                   + platform::fromCp1252(platform::toCp1252(text)) + QLatin1Char('"');
        };
        if (v.zeile < 2) {
            // A column's name (or the header) itself.
            zeilen << wieGespeichert(v.kennung);
            continue;
        }
        const QStringList zellen = positions::SptZellenLesen(t.Zeilen().value(v.zeile));
        const QString titel = zellen.value(0).isEmpty() ? QString::number(v.zeile - 1) : zellen.value(0);
        zeilen << titel + QStringLiteral(": ") + v.kennung + QStringLiteral(": ")
                      + wieGespeichert(zellen.value(t.Kennungen().IndexOf(v.kennung)));
    }
    if (verluste.size() > kMaxVerlusteGenannt)
        zeilen << QStringLiteral("\u2026 (+%1)").arg(verluste.size() - kMaxVerlusteGenannt);
    return zeilen.join(QLatin1Char('\n'));
}

} // namespace

TProjektForm::Uhr TProjektForm::SetzeUhr(Uhr neu)
{
    Uhr alt = std::move(uhr());
    uhr() = neu ? std::move(neu) : Uhr(programmUhr);
    return alt;
}

TProjektForm::Schreiber TProjektForm::SetzeSchreiber(Schreiber neu)
{
    Schreiber alt = std::move(schreiber());
    schreiber() = neu ? std::move(neu) : Schreiber([](positions::TTabTabelle& t, const QString& datei) {
        return t.SpeichernInDatei(datei);
    });
    return alt;
}

QString TProjektForm::MitZeichen(const QString& datei, QChar zeichen)
{
    const QFileInfo fi(datei);
    const QString suffix = fi.suffix();
    const QString basis = suffix.isEmpty() ? fi.fileName() : fi.completeBaseName();
    return QDir(fi.path()).filePath(basis + zeichen + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix));
}

TProjektForm::TProjektForm(QWidget* parent, const fields::Laufkontext& lauf)
    : TForm1(parent, lauf)
    , Tabelle(std::make_unique<positions::TTabTabelle>())
{
    // A project window is built to have its rows read into it.
    fields::LeseModus lesen(Satz());
    setObjectName(QStringLiteral("ProjektForm"));
    Satz().Projektzeile = true;
    // The cover panel lies over the position sheets while no row is shown.
    auto* layout = new QVBoxLayout(Panel1);
    Panel1Text = new QLabel(Panel1);
    Panel1Text->setObjectName(QStringLiteral("Panel1Text"));
    Panel1Text->setAlignment(Qt::AlignCenter);
    Panel1Text->setWordWrap(true);
    layout->addWidget(Panel1Text);
    Panel1->setAutoFillBackground(true);
    Satz().Unbenannt = true;
    baueWerkzeugleiste();
    PanelAlles->installEventFilter(this);
    Beschriften();
    deckelZeigen(QString());
    Satz().setgespeichert(true);
    knoepfeSetzen();
}

TProjektForm::~TProjektForm()
{
    disconnect(fokusVerbindung_);
    if (Gitter)
        Gitter->disconnect(this);
}

void TProjektForm::resizeEvent(QResizeEvent* event)
{
    TForm1::resizeEvent(event);
    Panel1->setGeometry(PanelAlles->rect());
}

bool TProjektForm::eventFilter(QObject* watched, QEvent* event)
{
    // The cover follows the sheets' panel when the view's splitter moves.
    if (watched == PanelAlles && event->type() == QEvent::Resize)
        Panel1->setGeometry(PanelAlles->rect());
    return TForm1::eventFilter(watched, event);
}

void TProjektForm::deckelZeigen(const QString& text)
{
    Panel1Text->setText(text);
    Panel1->setGeometry(PanelAlles->rect());
    Verdecken(true);
    Panel1->raise();
}

int TProjektForm::AktuellerIndex() const
{
    return Tabelle->AktuellerIndex();
}

// ---- virtual operations -----------------------------------------------------

void TProjektForm::LadeFehler()
{
    const QString text = fields::Meldungen(86, 87) + Satz().Dateiname;
    platform::messageDlg(text, platform::MsgKind::Error, platform::mbOK | platform::mbHelp, 13050, this);
    platform::restoreCursors();
    // The project stays usable; the row is only covered.
    deckelZeigen(text);
}

bool TProjektForm::NSpeichern()
{
    if (Satz().Unbenannt)
        return SpeichernUnter();
    return ProjektSave(Projektdatei);
}

bool TProjektForm::SpeichernUnter()
{
    return ProjektSaveTo(Projektdatei);
}

void TProjektForm::setfilename(const QString& name)
{
    Satz().Dateiname = name;
    beschriftung();
}

void TProjektForm::beschriftung()
{
    setWindowTitle(QFileInfo(Projektdatei).fileName()
                   + QString::asprintf("  %d/%d", AktuellerIndex() - 1, Tabelle->Count() - 2));
}

void TProjektForm::ZeigeGespeichert(bool gespeichert)
{
    // TForm1's emits the indicator signal, which asks IstGespeichert.
    TForm1::ZeigeGespeichert(gespeichert);
    // An edit in the sheets shows in the view's row at once.
    if (!gespeichert && AnsichtSichtbar && Ansicht && !Satz().Lauf.WirdGeladen && !schreibtInAnsicht_
        && AktuellerIndex() > 1) {
        zeileInAnsicht();
        Gitter->ZeileZeigen(AktuellerIndex() - 2);
    }
    SetzUndo();
}

bool TProjektForm::IstGespeichert() const
{
    // A changed record goes into its row before anything is saved, so it
    // counts as a change of the project.
    return ProjektGespeichert && (Satz().Gespeichert || AktuellerIndex() <= 1);
}

bool TProjektForm::FormCloseQuery()
{
    AnsichtUebernehmen();
    if (!Satz().Gespeichert && AktuellerIndex() > 1)
        Speichern();
    if (ProjektGespeichert)
        return true;
    // Named by its file: the caption names it with the row it counts.
    return SpeichernVorDemSchliessen(Projektdatei, [this] { return NSpeichern(); }, [this] { setpgespeichert(true); });
}

// ---- rows --------------------------------------------------------------------

void TProjektForm::GotoNumA(int n)
{
    AnsichtUebernehmen();
    if (!Satz().Gespeichert && AktuellerIndex() > 1)
        Speichern();
    Tabelle->GeheZuZeile(n);
    AnsichtZeileGewechselt(n);
    if (n > 1) {
        setfilename(Tabelle->LeseWert(kTitel));
        Panel1Text->clear();
    } else {
        // No row shown says nothing of the table: a project whose last row
        // was deleted still differs from its file.
        deckelZeigen(QString());
        Satz().setgespeichert(true);
        setfilename(QStringLiteral("<>"));
    }
}

void TProjektForm::GotoNummer(int n)
{
    GotoNumA(n);
    if (n > 1)
        zeileLesen();
    sicherungPruefen();
}

bool TProjektForm::zeileInPosition(positions::Position& position)
{
    return positions::ZeileInPosition(*Tabelle, position);
}

void TProjektForm::wieNeu()
{
    // What the row shown before left in the record (its tables, valve object
    // and values) must not show through where the next row's reader or the
    // defaults set nothing. The record went into its row before the step.
    Satz().Zuruecksetzen();
    Satz().KopfZeigen();
    Satz().CaptionProcessGrid();
    Satz().CaptionValveResultGrid();
}

void TProjektForm::zeileLesen()
{
    // The row is read into the record as a new window would read it.
    wieNeu();
    if (!zeileInPosition(Satz())) {
        // Nothing of the row may go back over it.
        Satz().setgespeichert(true);
        LadeFehler();
        return;
    }
    // Labelled in the program's language as a position file opened in a
    // window of its own is (the medium by its name, the flow states by their
    // codes, the grids' corners), since the row's texts are those of the
    // language and the run it was written in: a row shows the same however
    // it was reached, as its view column does.
    {
        fields::WirdGeladen laden(Satz());
        RelabelPositionWindow(*this);
    }
    Verdecken(false);
    Satz().setgespeichert(true);
}

void TProjektForm::sicherungPruefen()
{
    if (ProjektGespeichert)
        return;
    const qint64 jetzt = uhr()();
    if (jetzt - LetzteSicherung <= kSicherungsabstand)
        return;
    if (Sicherungsdatei.isEmpty())
        Sicherungsdatei = MitZeichen(Projektdatei, QLatin1Char('#'));
    // A failed autosave is silent: the project itself is untouched.
    (void)schreiber()(*Tabelle, Sicherungsdatei);
    LetzteSicherung = jetzt;
}

void TProjektForm::Speichern()
{
    if (Verdeckt())
        return;
    andereVersionMelden(Satz());
    CommitFocusedControl();
    if (!positions::PositionInZeile(*Tabelle, Satz(), positions::RevisionsDatumJetzt()))
        platform::messageDlg(positions::Pos25Verweigerung(), platform::MsgKind::Error,
                             platform::mbOK | platform::mbHelp, 15030, this);
    ProjektChange();
}

void TProjektForm::andereVersionMelden(const positions::Position& position)
{
    // An empty version is this one.
    if (position.Dateiversion.isEmpty() || position.Dateiversion == QLatin1String(positions::kDateiformat)
        || position.Dateiversion == QLatin1String(positions::kDateiformat25))
        return;
    platform::messageDlg(fields::DbMeldungsText(483) + positions::KopfTexte(position).Bauform + fields::Meldungen(484, 486),
                         platform::MsgKind::Confirmation, platform::mbOK | platform::mbHelp, 15015, this);
}

void TProjektForm::NurSpeichern()
{
    if (Verdeckt())
        return;
    CommitFocusedControl();
    // Format 2.5 cannot store every pressure unit: the row then stays as
    // it was and the edits only in the window, which the user must know.
    if (!positions::PositionInZeileSchreiben(*Tabelle, Satz(), true))
        platform::messageDlg(positions::Pos25Verweigerung(), platform::MsgKind::Error,
                             platform::mbOK | platform::mbHelp, 15030, this);
}

void TProjektForm::goFirstClick()
{
    if (Tabelle->Count() > 2)
        GotoNummer(2);
}

void TProjektForm::goPriorClick()
{
    if (AktuellerIndex() > 2)
        GotoNummer(AktuellerIndex() - 1);
}

void TProjektForm::goNextClick()
{
    if (AktuellerIndex() + 1 < Tabelle->Count())
        GotoNummer(AktuellerIndex() + 1);
}

void TProjektForm::goLastClick()
{
    if (Tabelle->Count() > 2)
        GotoNummer(Tabelle->Count() - 1);
}

void TProjektForm::useFirstLastClick(int tag)
{
    positions::TTabTabelle& t = *Tabelle;
    int quelle = -1;
    if (tag == 1)
        quelle = t.Count() < 3 ? -1 : 2;
    else if (tag == 2)
        quelle = t.Count() - 1;
    else if (tag == 3)
        quelle = AktuellerIndex();
    // No row to copy: a new row as the project menu's "New" makes it.
    if (quelle < 2) {
        Neu1Click();
        return;
    }
    AnsichtUebernehmen();
    if (!Satz().Gespeichert)
        Speichern();
    // The current row's line is up to date once it was written back.
    t.GeheZuZeile(AktuellerIndex());
    // The copy is made of the row's cells, its title prefixed with its
    // number: a title in quotes (it holds a quote or a TAB) stays one cell.
    QStringList zellen = positions::SptZellenLesen(t.Zeilen().at(quelle));
    const QString nummer = QString::number(t.Count() - 1) + QLatin1Char('_');
    if (zellen.isEmpty())
        zellen << nummer;
    else
        zellen[0].prepend(nummer);
    t.Zeilen().append(positions::SptZeilenText(zellen));
    ProjektChange();
    GotoNummer(t.Count() - 1);
}

void TProjektForm::doDeleteClick()
{
    const int index = AktuellerIndex();
    if (index < 2)
        return;
    const QString text = fields::MitArgumenten(fields::DbSprachText(974), {Satz().PosNr, Satz().MessNr});
    if (platform::messageDlg(text, platform::MsgKind::Confirmation, platform::mbYesNo, 484803, this)
        != platform::ModalResult::Yes)
        return;
    // Nothing of the row goes back anywhere: its line is gone.
    Satz().setgespeichert(true);
    Tabelle->Geaendert = false;
    Tabelle->Zeilen().removeAt(index);
    ProjektChange();
    GotoNummer(index < Tabelle->Count() ? index : index - 1);
    ProjektAnders(-1);
}

void TProjektForm::DoUndoClick()
{
    const int index = AktuellerIndex();
    if (index < 2)
        return;
    if (platform::messageDlg(fields::DbSprachText(976), platform::MsgKind::Confirmation, platform::mbYesNo, 484804,
                             this)
        != platform::ModalResult::Yes)
        return;
    Satz().setgespeichert(true);
    Tabelle->Geaendert = false;
    GotoNummer(index);
    // The view showed the changes; it shows the row as read again.
    ProjektAnders(2);
}

QString TProjektForm::DirektLaden(const QString& datei, const QString& titel)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly) || f.size() > positions::kMaxDateigroesse)
        return fields::Meldungen(86, 87) + datei;
    const QString text = platform::fromCp1252(f.readAll());
    positions::TTabTabelle& t = *Tabelle;
    const int zurueck = t.AktuellerIndex();
    // The title is a cell: a quote or a tab of a file's name stays in it.
    t.Zeilen().append(positions::SptZeilenText({titel}));
    t.GeheZuZeile(t.Count() - 1);
    positions::PositionsTextInZeile(t.AktuelleZeile(), text);
    // Back to the row the window shows; the new one is in its line.
    t.GeheZuZeile(zurueck);
    beschriftung();
    ProjektChange();
    return {};
}

void TProjektForm::ffnen1Click()
{
    AnsichtUebernehmen();
    editors::OeffnenAnfrage anfrage;
    QString positionen = Text(Texte().Datei, 8);
    while (positionen.endsWith(QLatin1Char(' ')))
        positionen.chop(1);
    anfrage.titel = Text(Texte().Datei, 2);
    anfrage.filter = editors::DateiFilter(positionen + QStringLiteral("|*.*|*.*"));
    anfrage.ordner = QFileInfo(Projektdatei).path();
    anfrage.hilfekontext = kHilfeOeffnen;
    const std::optional<editors::OeffnenAntwort> antwort = editors::FrageOeffnen(anfrage);
    if (!antwort || antwort->dateien.isEmpty())
        return;
    // Shown once the files are chosen, as the main window's opening does.
    fortschrittBeginnen(100, lesenStatustext());
    const QString name = Satz().Dateiname;
    int angehaengt = 0;
    for (const QString& datei : antwort->dateien) {
        // The window names the file it reads, as it names a row it shows.
        setfilename(datei);
        const QString fehler = DirektLaden(datei, QFileInfo(datei).completeBaseName() + QStringLiteral("_POS"));
        fortschrittSchritt();
        if (!fehler.isEmpty()) {
            platform::messageDlg(fehler, platform::MsgKind::Error, platform::mbOK | platform::mbHelp, 13050, this);
            continue;
        }
        ++angehaengt;
    }
    if (angehaengt > 0)
        GotoNummer(Tabelle->Count() - angehaengt);
    else
        setfilename(name);
    fortschrittEnde();
}

QString TProjektForm::DateinameAusTag(const QString& tag, int zeile)
{
    static const QString verboten = QStringLiteral("/\\:*?\"<>|");
    QString name;
    for (QChar c : tag)
        name += c.unicode() < 32 || c.unicode() == 127 || verboten.contains(c) ? QLatin1Char('_') : c;
    qsizetype vorn = 0;
    while (vorn < name.size() && (name[vorn] == QLatin1Char('.') || name[vorn] == QLatin1Char(' ')))
        ++vorn;
    name = name.mid(vorn).left(100);
    return name.isEmpty() ? QStringLiteral("pos") + QString::number(zeile) : name;
}

QString TProjektForm::SaveProjektAlt(const QString& ordnerWunsch)
{
    QString ordner = ordnerWunsch;
    while (QFileInfo::exists(ordner))
        ordner += QLatin1Char('~');
    if (!QDir().mkpath(ordner)) {
        const QString text = fields::DbSprachText(kOrdnerFehlerText) + ordner;
        platform::messageDlg(text, platform::MsgKind::Error, platform::mbOK, 0, this);
        return text;
    }
    // The shown row goes into its line first; the rows are then read into
    // a record of their own, so the window keeps what it shows.
    if (!Satz().Gespeichert && AktuellerIndex() > 1)
        Speichern();
    positions::TTabTabelle& t = *Tabelle;
    const int zurueck = t.AktuellerIndex();
    t.GeheZuZeile(zurueck);
    QString fehler;
    bool verweigert = false;
    QStringList verluste;
    for (int zeile = 2; zeile < t.Count() && fehler.isEmpty(); ++zeile) {
        t.GeheZuZeile(zeile);
        valves::TVentilPosition position;
        if (!zeileInPosition(position))
            continue;
        const QString basis = QDir(ordner).filePath(DateinameAusTag(position.MessNr, zeile));
        QString datei = basis + QStringLiteral(".pos");
        for (int k = 1; QFileInfo::exists(datei); ++k)
            datei = basis + QStringLiteral("(%1).pos").arg(k);
        // The record is the file's position now: the exports after saving
        // go by its name.
        position.Dateiname = datei;
        // A row of another version is written in this format all the same,
        // after the note a single row's save shows.
        andereVersionMelden(position);
        const positions::SpeicherErgebnis e = positions::PositionDateiSpeichern(
            position, datei,
            position.Dateiversion == QLatin1String(positions::kDateiformat25) ? positions::Leser::Pos25
                                                                              : positions::Leser::Pos35);
        if (!e.geschrieben || e.verweigert) {
            fehler = e.meldung;
            verweigert = e.verweigert;
        } else if (!e.warnung.isEmpty()) {
            verluste << QFileInfo(datei).fileName() + QStringLiteral(": ") + e.warnung;
        }
    }
    t.GeheZuZeile(zurueck);
    if (!verluste.isEmpty())
        platform::messageDlg(verluste.join(QLatin1Char('\n')), platform::MsgKind::Warning, platform::mbOK, 0, this);
    if (verweigert)
        // Format 2.5 cannot store the row's pressure units: that row and
        // the rows after it are not written.
        platform::messageDlg(fehler, platform::MsgKind::Error, platform::mbOK | platform::mbHelp, kHilfePos25, this);
    else if (!fehler.isEmpty())
        platform::messageDlg(fehler, platform::MsgKind::Error, platform::mbOK, 0, this);
    return fehler;
}

// ---- the project ---------------------------------------------------------------

void TProjektForm::setpgespeichert(bool gespeichert)
{
    ProjektGespeichert = gespeichert;
    emit gespeichertGeaendert(IstGespeichert());
}

void TProjektForm::ProjektChange()
{
    setpgespeichert(false);
}

void TProjektForm::verlusteMelden()
{
    // The rows as they go into the file.
    Tabelle->GeheZuZeile(AktuellerIndex());
    if (const QString text = verlusteText(*Tabelle); !text.isEmpty())
        platform::messageDlg(text, platform::MsgKind::Warning, platform::mbOK, 0, this);
}

bool TProjektForm::ProjektSave(const QString& datei)
{
    AnsichtUebernehmen();
    if (!Satz().Gespeichert && AktuellerIndex() > 1)
        Speichern();
    verlusteMelden();
    // The new table is written beside the file first; only once it stands
    // complete does the old file become the backup and the new one take its
    // name. A failure on the way leaves the old file as it was.
    const QString sicherung = MitZeichen(datei, QLatin1Char('~'));
    const QString neu = datei + QStringLiteral(".neu");
    bool ok = schreiber()(*Tabelle, neu).isEmpty();
    if (ok && QFileInfo::exists(datei)) {
        QFile::remove(sicherung);
        ok = QFile::rename(datei, sicherung);
    }
    if (ok && !QFile::rename(neu, datei)) {
        QFile::rename(sicherung, datei);
        ok = false;
    }
    if (!ok) {
        QFile::remove(neu);
        return ProjektSaveTo(datei);
    }
    setpgespeichert(true);
    if (!Sicherungsdatei.isEmpty())
        QFile::remove(Sicherungsdatei);
    return true;
}

bool TProjektForm::ProjektSaveTo(const QString& datei)
{
    // "POS - Project": every row as a position file in a folder.
    constexpr int kOrdnerFilterText = 1213;
    auto ohneEndblanks = [](QString text) {
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
        return text;
    };
    editors::SpeicherAnfrage anfrage;
    anfrage.titel = Text(Texte().Datei, 1);
    // The project table, the row as a position file, as a template, in
    // format 2.5 (by name), under any name, and every row into a folder.
    const QString filter[] = {
        fields::DbSprachText(1028) + QStringLiteral("|*.spt"),
        ohneEndblanks(Text(Texte().Datei, 8)),
        ohneEndblanks(Text(Texte().Datei, 12)),
        ohneEndblanks(Text(Texte().Datei, 18)),
        ohneEndblanks(Text(Texte().Datei, 11)),
        // The folder's name is typed, not picked: every file is offered.
        fields::DbSprachText(kOrdnerFilterText) + QStringLiteral("|*"),
    };
    for (int i = 0; i < 6; ++i) {
        anfrage.filter << editors::DateiFilter(filter[i]).value(0, filter[i].trimmed());
        anfrage.indizes << i + 1;
    }
    anfrage.dateiname = datei;
    anfrage.ordner = QFileInfo(datei).path();
    anfrage.vorlagenFilter = 3;
    anfrage.hilfekontext = kHilfeSpeichernUnter;
    const std::optional<editors::SpeicherAntwort> antwort = editors::FrageSpeichername(anfrage);
    if (!antwort || antwort->dateiname.isEmpty())
        return false;
    const int art = antwort->filterIndex >= 1 && antwort->filterIndex <= 6 ? antwort->filterIndex : 1;
    // The file each choice writes; the folder of every row makes a new
    // folder beside one that exists, and replaces nothing.
    QString ziel;
    switch (art) {
    case 1: ziel = mitEndung(antwort->dateiname, QStringLiteral(".spt")); break;
    case 2: ziel = mitEndung(antwort->dateiname, QStringLiteral(".pos")); break;
    case 3: ziel = mitEndung(antwort->dateiname, QStringLiteral(".vor")); break;
    case 6: ziel = mitEndung(antwort->dateiname, QString()); break;
    default: ziel = antwort->dateiname; break;
    }
    // An existing file is replaced only when the user says so, as the
    // position window asks.
    if (art != 6 && !ErsetzenErlaubt(ziel, kHilfeSpeichernUnter))
        return false;
    if (!Satz().Gespeichert && AktuellerIndex() > 1)
        Speichern();
    if (art != 1) {
        // The rows as they stand now, before anything else is written; a
        // failure here is as silent as an autosave's.
        if (!Sicherungsdatei.isEmpty())
            (void)schreiber()(*Tabelle, Sicherungsdatei);
        // None of these saves the project itself.
        if (art == 6)
            SaveProjektAlt(ziel);
        else
            PosSave(ziel);
        return false;
    }
    verlusteMelden();
    const QString fehler = schreiber()(*Tabelle, ziel);
    if (!fehler.isEmpty()) {
        platform::messageDlg(fehler, platform::MsgKind::Error, platform::mbOK, 0, this);
        return false;
    }
    Projektdatei = ziel;
    beschriftung();
    Satz().Unbenannt = false;
    setpgespeichert(true);
    if (!Sicherungsdatei.isEmpty())
        QFile::remove(Sicherungsdatei);
    Sicherungsdatei = MitZeichen(ziel, QLatin1Char('#'));
    return true;
}

// ---- printing ------------------------------------------------------------------

void TProjektForm::Projdrucken()
{
    if (!Satz().Gespeichert && AktuellerIndex() > 1)
        Speichern();
    printing::ProjektDruckFenster fenster;
    fenster.ZeileSichern = [this] {
        if (!Satz().Gespeichert && AktuellerIndex() > 1)
            Speichern();
    };
    fenster.ProjektGeaendert = [this] { ProjektChange(); };
    if (AnsichtSichtbar) {
        // View row r shows row number r + 1.
        if (const auto zeilen = Gitter->AusgewaehlteZeilen())
            fenster.Auswahl = std::make_pair(zeilen->first + 1, zeilen->second + 1);
    }
    printing::Projdrucken(Satz(), *Tabelle, Projektdatei, AktuellerIndex(), fenster);
}

void TProjektForm::Ausdrucken()
{
    printing::Druckendialog().Bereich.art = printing::Tdruckendialog::Druckbereich::Art::Seiten;
    Projdrucken();
}

} // namespace sheets
