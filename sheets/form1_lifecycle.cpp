// The position window's life: creation, change marking, the setters other
// parts call, activation, saving and closing.
#include "sheets/form1.h"
#include "editors/blatt_antrieb.h"
#include "editors/blatt_prozess.h"
#include "sheets/druck_auftrag.h"
#include "sheets/posdatei.h"

#include "editors/dienste.h"
#include "editors/editorbasis.h"
#include "editors/flashing.h"
#include "editors/routinen.h"
#include "editors/widgets.h"

#include "fields/comboBok_widgets.h"
#include "fields/felder.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "fields/zahltexte.h"
#include "fluids/medien/mediennamen.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/settings.h"
#include "positions/lesedienste.h"
#include "positions/posformat.h"
#include "valves/antriebsauslegung.h"
#include "valves/faelle.h"
#include "valves/rechenzellen.h"
#include "valves/seiten.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTableWidget>

#include <array>
#include <utility>

namespace sheets {

using fields::Text;
using fields::Texte;

namespace {

// "%s exists already. Replace it?"
constexpr int kTextErsetzen = 1306;

std::function<QString()>& suchordner()
{
    static std::function<QString()> s;
    return s;
}

// "%s is open in another window, which comes to the front now. ..."
constexpr int kTextAnderswoOffen = 1336;

// Text n with the file in place of its "%s" (before it, when a
// translation lost the mark).
QString mitDatei(int n, const QString& datei)
{
    QString text = fields::DbSprachText(n);
    return text.contains(QLatin1String("%s")) ? text.replace(QLatin1String("%s"), datei)
                                               : datei + QLatin1Char('\n') + text;
}

TForm1::DateiHalter& dateiHalter()
{
    static TForm1::DateiHalter h;
    return h;
}

TForm1::NachVorn& nachVorn()
{
    static TForm1::NachVorn n;
    return n;
}

// Shows how a save ended; true when the file was written.
bool gespeichertZeigen(QWidget* fenster, const positions::SpeicherErgebnis& ergebnis)
{
    if (ergebnis.verweigert) {
        // The older format cannot store the pressure units: nothing written.
        platform::messageDlg(ergebnis.meldung, platform::MsgKind::Error, platform::mbOK | platform::mbHelp, 15030,
                             fenster);
        return false;
    }
    if (!ergebnis.geschrieben && ergebnis.meldung.isEmpty())
        return false; // the user chose not to save
    if (!ergebnis.geschrieben || !ergebnis.meldung.isEmpty()) {
        platform::messageDlg(ergebnis.meldung, platform::MsgKind::Error, platform::mbOK, 0, fenster);
        return false;
    }
    if (!ergebnis.warnung.isEmpty())
        platform::messageDlg(ergebnis.warnung, platform::MsgKind::Warning, platform::mbOK, 0, fenster);
    return true;
}

} // namespace

TForm1::TForm1(QWidget* parent, const fields::Laufkontext& lauf)
    : TPositionsfenster(parent)
{
    // The window shows its record from the start.
    Satz().AnsichtAnmelden(*this);
    Satz().Lauf = lauf;
    setAttribute(Qt::WA_DeleteOnClose);
    baueKomponenten();
    verbindeHandler();
    Satz().Zustand = -1;
    Satz().Fallanzahl = 3;
    Satz().Unbenannt = true;
    Satz().Gespeichert = false;
    FuelleMediumCBox();
    Satz().CaptionProcessGrid();
    Satz().CaptionValveResultGrid();
    // Nothing is computed yet.
    Satz().MarkResultsOutdated();
    positions::Fortschrittsschritt(2);
}

TForm1::~TForm1()
{
    // The valve object and its field tree go first, while the window still
    // shows what they switch (the model's destructor would do it after the
    // window); the editors of this position follow it (editorbasis).
    Satz().Ventil.reset();
    Satz().AnsichtAbmelden(*this);
}

// ---- virtual operations --------------------------------------------------

void TForm1::LadeFehler()
{
    platform::messageDlg(fields::Meldungen(86, 87) + Satz().Dateiname, platform::MsgKind::Error, platform::mbOK | platform::mbHelp,
                         13050, this);
    platform::restoreCursors();
    Verdecken(false);
    // Released without a question; the main window disables the position
    // commands when its last child goes.
    Satz().Gespeichert = true;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        deleteLater();
}

void TForm1::Beschriften() {}

bool TForm1::NSpeichern()
{
    CommitFocusedControl();
    if (Satz().Unbenannt)
        return SpeichernUnter();
    if (SpeichereDatei(Satz().Dateiname, false)) {
        quelldatei_ = Satz().Dateiname;
        Satz().setgespeichert(true);
    }
    return Satz().Gespeichert;
}

QString TForm1::GehalteneDatei() const
{
    return quelldatei_ == Satz().Dateiname ? quelldatei_ : QString();
}

void TForm1::SetzeSuchordner(std::function<QString()> s)
{
    suchordner() = std::move(s);
}

void TForm1::SetzeDateiHalter(DateiHalter halter)
{
    dateiHalter() = std::move(halter);
}

void TForm1::SetzeNachVorn(NachVorn n)
{
    nachVorn() = std::move(n);
}

bool TForm1::SpeichernUnter()
{
    CommitFocusedControl();
    editors::SpeicherAnfrage anfrage;
    anfrage.titel = Text(Texte().Speichern, 5);
    anfrage.hilfekontext = 1200;
    // Each entry of the language is one filter (its text as it stands
    // when it names none).
    for (int i : {1, 2, 3, 4}) {
        const QString text = Text(Texte().Speichern, i);
        anfrage.filter << editors::DateiFilter(text).value(0, text.trimmed());
        anfrage.indizes << i;
    }
    anfrage.dateiname = Satz().Dateiname;
    anfrage.ordner = QFileInfo(Satz().Dateiname).path();
    anfrage.vorlagenFilter = 3;
    const std::optional<editors::SpeicherAntwort> antwort = editors::FrageSpeichername(anfrage);
    if (!antwort || antwort->dateiname.isEmpty())
        return false;
    const int filter = antwort->filterIndex;
    QString ziel = antwort->dateiname;
    auto mitEndung = [](const QString& name, const QString& endung) {
        const QFileInfo fi(name);
        return QDir(fi.path()).filePath(fi.completeBaseName() + endung);
    };
    if (filter == 1 || filter == 2)
        ziel = mitEndung(ziel, QStringLiteral(".pos"));
    else if (filter == 3)
        ziel = mitEndung(ziel, QStringLiteral(".vor"));
    if (!ErsetzenErlaubt(ziel, 1200))
        return false;
    Satz().Unbenannt = false;
    if (filter != 3) {
        setfilename(ziel);
        if (filter != 2)
            Satz().Dateiversion = QStringLiteral("3.5");
    }
    // Format 2.5 is written on request only: the position keeps its
    // version, so that Save writes it as before.
    if (!(filter == 2 ? gespeichertZeigen(this, positions::PositionDateiSpeichern(Satz(), ziel, positions::Leser::Pos25))
                      : SpeichereDatei(ziel, filter == 3)))
        return Satz().Gespeichert;
    if (filter != 3)
        quelldatei_ = ziel;
    Satz().setgespeichert(true);
    // A position file saved under a name of its own keeps the search
    // folder of the run for the next start.
    if (filter == 1 && suchordner()) {
        if (const QString ordner = suchordner()(); !ordner.isEmpty())
            platform::SchreibeEinstellungText(QStringLiteral("Verzeichnisse"), QStringLiteral("Suchverzeichnis"),
                                              ordner);
    }
    return true;
}

bool TForm1::ErsetzenErlaubt(const QString& ziel, int hilfekontext)
{
    // An existing file is replaced only when the user says so, asked in
    // the interface's language.
    if (!QFileInfo::exists(ziel))
        return true;
    // A file another window holds is not replaced: that window's next save
    // would write over this one without a question. As opening it again
    // does, its window comes to the front, and nothing is saved here.
    if (QWidget* halter = dateiHalter() ? dateiHalter()(ziel, this) : nullptr) {
        platform::messageDlg(mitDatei(kTextAnderswoOffen, ziel), platform::MsgKind::Information, platform::mbOK,
                             hilfekontext, this);
        if (nachVorn())
            nachVorn()(halter);
        return false;
    }
    return platform::messageDlg(mitDatei(kTextErsetzen, ziel), platform::MsgKind::Confirmation, platform::mbYesNo,
                                hilfekontext, this)
           == platform::ModalResult::Yes;
}

void TForm1::Ausdrucken()
{
    PositionDrucken(*this, false);
}

void TForm1::FormDrucken()
{
    Ausdrucken();
}

void TForm1::setfilename(const QString& name)
{
    Satz().Dateiname = name;
    setWindowTitle(name);
}

void TForm1::ZeigeGespeichert(bool gespeichert)
{
    emit gespeichertGeaendert(gespeichert);
}

// The record goes to the position-file writer (format 3.5). A failure is
// shown and leaves the position unsaved, so closing asks again; a warning
// of a save that succeeded is shown too.
bool TForm1::SpeichereDatei(const QString& dateiname, bool alsVorlage)
{
    // A template is a position file of this format under another name; the
    // caller keeps the window's own name and version for it. A position
    // saves in the format it was read in.
    return gespeichertZeigen(this, alsVorlage ? positions::PositionDateiSpeichern(Satz(), dateiname, positions::Leser::Pos35)
                                  : positions::PositionDateiSpeichernImFormat(Satz(), dateiname));
}


// ---- change marking ------------------------------------------------------

void TForm1::Changeohnegrau()
{
    Satz().setgespeichert(false);
}

void TForm1::antChange()
{
    Satz().MarkActuatorResultsOutdated();
    Satz().setgespeichert(false);
}

// ---- setters ------------------------------------------------------------

std::optional<bool> TForm1::FlussImBlatt() const
{
    // With the process sheet open its flow edits count: they reach the
    // record's cells only when it commits.
    return editors::FlussImProzessblatt(*this);
}

void TForm1::ZeigeZustand(bool flussGeleert)
{
    if (zustandcbox->currentIndex() != Satz().ZustandIndex)
        zustandcbox->setCurrentIndex(Satz().ZustandIndex);
    emit zustandGeaendert(Satz().Zustand);
    if (!Satz().Lauf.WirdGeladen) {
        // An open process sheet writes its flow unit back when it commits.
        editors::ProzessblattZustandZeigen(*this, flussGeleert);
        // The record may have named another medium (water turned steam).
        if (MediumCBox->currentText() != Satz().Mediumname) {
            MediumCBox->setCurrentIndex(MediumCBox->findText(Satz().Mediumname, Qt::MatchFixedString | Qt::MatchCaseSensitive));
            MediumCBox->setEditText(Satz().Mediumname);
        }
        HebeDampfTemperaturenAn();
    }
    editors::EnableMediumCalculation(*this, true);
    // Only a liquid flashes.
    editors::UpdateFlashingMenu(*this);
}

void TForm1::ZeigeRechenstandard(const QString& standard)
{
    emit rechenstandardGeaendert(standard);
}

void TForm1::ZeigeKatalog(const QString& katalog)
{
    emit katalogGeaendert(katalog);
}

void TForm1::ZeigeVentilarten()
{
    FillValveKindCombo();
}

void TForm1::ZeigeSicherheitsfaktor(double wert)
{
    emit sicherheitsfaktorGeaendert(wert);
}

void TForm1::ZeigeAustrittsgeschwindigkeit(double wert)
{
    emit austrittsgeschwindigkeitGeaendert(wert);
}

// ---- drivers --------------------------------------------------------------

void TForm1::antriebberechnen()
{
    // An open sheet of this position commits first.
    if (!editors::TEditorBasis::AlleSchliessen(this))
        return;
    Satz().SchwesterDatenVerwerfen();
    SchwesterPanelVerbergen();
    valves::TAntriebsRechnung r;
    const valves::TVentil* ventil = valves::VentilVon(Satz());
    const bool kompatibel = ventil && ventil->DatenInGittern();
    const bool aktuell = valves::AntriebAuslegen(Satz(), r, kompatibel, [this] {
        WarteCursor();
        TabbedNotebook2->ZeigeSeite(3);
        TabbedNotebook3->ZeigeSeite(3);
        antdagrid->setFocus();
    });
    if (aktuell)
        valves::BeschrifteStellkraefte(Satz(), valves::KontextVon(Satz()), Satz().Dateidaten.balanced_v != u"ohne");
    // The forces and pressures beside their long captions need more room
    // than a new window gives the result page.
    RahmenWachsenLassen(true);
    CursorZurueck();
    // Partly given process data of the actuator: the actuator sheet opens
    // on its first row for the missing values; after a message about the
    // chosen actuator's area, bench range or supply, on that row.
    int gegeben = 0;
    for (int zeile = 0; zeile <= 2; ++zeile)
        gegeben += editors::Zelle(antdagrid, 1, zeile).trimmed().isEmpty() ? 0 : 1;
    const int zeile = gegeben > 0 && gegeben < 3 ? 0 : r.KorrekturZeile;
    if (zeile >= 0) {
        TabbedNotebook2->ZeigeSeite(3);
        antdagrid->setCurrentCell(zeile, 1);
        antdagrid->setFocus();
        OeffneEditor(editors::EditorArt::Antrieb);
        // A bench range that ends at or below its start is mended at its
        // end: the sheet waits there, not in the start's edit of its row.
        if (zeile == r.KorrekturZeile && r.KorrekturFederende)
            if (auto* blatt =
                    qobject_cast<editors::Tantdaform*>(editors::TEditorBasis::Offen(editors::EditorArt::Antrieb)))
                blatt->Fokussiere(blatt->stelldrbreedit);
    }
}

// ---- activation, closing --------------------------------------------------

void TForm1::FormActivate()
{
    fields::SetzeAktivePosition(&Satz());
    if (Satz().Lauf.WirdGeladen)
        return;
    positions::Fortschrittsschritt(1);
    Satz().SetzeRechenstandard(Satz().Rechenstandard);
    Satz().setgespeichert(Satz().Gespeichert);
    Satz().SetzeDatenbank(Satz().Katalog);
    Satz().SetzeSicherheitsfaktor(Satz().Sicherheitsfaktor);
    Satz().SetzeMaxAustrittsgeschwindigkeit(Satz().MaxAustrittsgeschwindigkeit);
    // The flashing command follows the window in front, and a case that no
    // longer flashes loses its flashing data.
    editors::UpdateFlashingMenu(*this);
    editors::EnableMediumCalculation(*this, true);
    emit antriebBerechnenFreigeben(Satz().AntriebBerechenbar);
    speedExtraRegel();
}

void TForm1::CommitFocusedControl()
{
    QWidget* fokus = focusWidget();
    if (!fokus || !isAncestorOf(fokus))
        return;
    const bool vorher = std::exchange(ausgangSofort_, true);
    fokus->clearFocus();
    fokus->setFocus();
    ausgangSofort_ = vorher;
}

bool TForm1::FormCloseQuery()
{
    CommitFocusedControl();
    if (Satz().Gespeichert)
        return true;
    return SpeichernVorDemSchliessen(windowTitle(),
                                     [this] { return Satz().Unbenannt ? SpeichernUnter() : NSpeichern(); },
                                     [this] { Satz().setgespeichert(true); });
}

bool TForm1::SpeichernVorDemSchliessen(const QString& name, const std::function<bool()>& speichern,
                                       const std::function<void()>& verwerfen)
{
    const auto antwort =
        platform::messageDlg(fields::Meldungen(14, 15) + name + fields::DbMeldungsText(16),
                             platform::MsgKind::Confirmation, platform::mbYesNoCancel, 0, this);
    switch (antwort) {
    case platform::ModalResult::Yes:
        return speichern();
    case platform::ModalResult::No:
        verwerfen();
        return true;
    default:
        return false;
    }
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace sheets
