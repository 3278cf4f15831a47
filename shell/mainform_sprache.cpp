// The language menu, the language switch and the relabelling of the open
// windows.

#include "shell/mainform.h"

#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "fluids/medien/mediennamen.h"
#include "platform/dialogs.h"
#include "editors/dienste.h"
#include "editors/hilfe.h"
#include "shell/uebersetzer.h"
#include "sheets/form1.h"
#include "shell/info.h"
#include "positions/programmlisten.h"
#include "sprache/sprache.h"
#include "sprache/sprache_tabellen.h"
#include "shell/sprachstart.h"
#include "shell/startablauf.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include "shell/sanduhr.h"

namespace {

using shell::Sanduhr;

// What the position windows take from the shell: the text groups of the
// loaded language.
void positionsdiensteEinrichten(sprache::SprachTabellen* t)
{
    // Turns a pointer to one of the tables' text-group members into a lookup by entry number. The
    // lookup reads that member through `t` on each call, so `t` must live as long as the installed
    // groups are used.
    auto gruppe = [t](sprache::TextGruppe sprache::SprachTabellen::*g) {
        return [t, g](int n) { return (t->*g)[n]; };
    };
    fields::Textgruppen gruppen;
    gruppen.Datenblatt = gruppe(&sprache::SprachTabellen::DatenblattTexte);
    gruppen.Ergebnis = gruppe(&sprache::SprachTabellen::ErgebnisTexte);
    gruppen.Auswahl = gruppe(&sprache::SprachTabellen::AuswahlTexte);
    gruppen.Vorlagen = gruppe(&sprache::SprachTabellen::VorlagenTexte);
    gruppen.Datei = gruppe(&sprache::SprachTabellen::DateiTexte);
    gruppen.Meldung = gruppe(&sprache::SprachTabellen::MeldungsTexte);
    gruppen.Status = gruppe(&sprache::SprachTabellen::StatusTexte);
    gruppen.Positionsfenster = gruppe(&sprache::SprachTabellen::PositionsfensterTexte);
    gruppen.Info = gruppe(&sprache::SprachTabellen::InfoTexte);
    gruppen.Druck = gruppe(&sprache::SprachTabellen::DruckTexte);
    gruppen.DruckDialog = gruppe(&sprache::SprachTabellen::DruckDialogTexte);
    gruppen.BlattDruck = gruppe(&sprache::SprachTabellen::BlattDruckTexte);
    gruppen.Flashing = gruppe(&sprache::SprachTabellen::FlashingTexte);
    gruppen.Seiteneinrichtung = gruppe(&sprache::SprachTabellen::SeiteneinrichtungTexte);
    gruppen.Sicherheitsfaktor = gruppe(&sprache::SprachTabellen::SicherheitsfaktorTexte);
    gruppen.Grenzwert = gruppe(&sprache::SprachTabellen::GrenzwertTexte);
    gruppen.Sprache = [t](int n) { return t->text(n); };
    gruppen.OK = t->OKText;
    gruppen.Abbrechen = t->AbbrechenText;
    gruppen.Hilfe = t->HilfeText;
    gruppen.Version = QLatin1String(sprache::kProgrammVersion);
    gruppen.Zeichensatz = t->Charset;
    // The save dialog: filters 1 to 4 (position 3.5, position 2.5, template,
    // any name) and its title, from the file texts.
    gruppen.Speichern = [t](int n) {
        // Maps the dialog's entry number to an index of DateiTexte, and index 0 is never used. For
        // example, n = 1 gives DateiTexte[8] and n = 5, the title, gives DateiTexte[3]. Any n
        // outside 1 to 5 gives an empty string.
        static const int eintrag[] = {0, 8, 18, 12, 11, 3};
        return n >= 1 && n <= 5 ? t->DateiTexte[eintrag[n]] : QString();
    };
    gruppen.OhneDruckzeichen = [](const QString& einheit) { return sprache::StripPressureMark(einheit); };
    fields::SetzeTextgruppen(std::move(gruppen));
}

// Qt's name of a language of ours: the code of a language file ("e1",
// "de", "sp", ...) as Qt names its translations.
QString qtSprache(const QString& code)
{
    // The code is lower-cased first, so "E1" becomes "en" and "SP" becomes "es". A code not listed
    // passes through lower-cased: "DE" becomes "de".
    const QString c = code.toLower();
    if (c == QLatin1String("e1"))
        return QStringLiteral("en");
    if (c == QLatin1String("sp"))
        return QStringLiteral("es");
    if (c == QLatin1String("un"))
        return QStringLiteral("hu");
    return c;
}

} // namespace

// At most one Qt base translator is installed. The old one is taken out of the application before
// its object is freed, so the application never holds a freed translator. For example, code "sp"
// loads "qtbase_es" from Qt's translations folder.
void TMainForm::QtTexteLaden(const QString& code)
{
    if (qtTexte_) {
        QCoreApplication::removeTranslator(qtTexte_.get());
        qtTexte_.reset();
    }
    auto neu = std::make_unique<QTranslator>();
    // The old translator is already gone at this point, so a failed load leaves none installed
    // rather than the previous language's.
    if (!neu->load(QStringLiteral("qtbase_") + qtSprache(code), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return; // none for this language: Qt's texts stay English
    QCoreApplication::installTranslator(neu.get());
    qtTexte_ = std::move(neu);
}

// The menu has a fixed set of actions. Action i shows caption i and stays visible only while i is
// below the number of codes. Actions beyond that get an empty text and are hidden. sprachCodes_
// keeps the codes in menu order.
void TMainForm::SprachMenueAufbauen()
{
    const shell::SprachMenue m = shell::SprachMenueAufbauen(shell::Ordner().SprVerzeichnis);
    sprachCodes_ = m.codes;
    for (int i = 0; i < sprachAktionen_.size(); ++i) {
        QAction* a = sprachAktionen_[i];
        a->setText(i < m.captions.size() ? m.captions[i] : QString());
        a->setVisible(i < m.codes.size());
    }
}

bool TMainForm::SetzeSprache(const QString& code)
{
    Sanduhr sanduhr;
    if (sheets::TForm1* f = AktivesFenster()) {
        // Taking the focus away and giving it back sends the focused widget its focus-out handling
        // before the texts change.
        if (QWidget* fokus = f->focusWidget()) {
            fokus->clearFocus();
            fokus->setFocus();
        }
    }

    const QString gewaehlt = shell::SprachcodeMitRueckfall(code, sprachCodes_);
    if (editors::HelpService* hilfe = editors::HelpService::Instanz())
        hilfe->SetzeSprache(gewaehlt);
    // An empty code means no language file could be chosen. The help has already been told, and
    // the current tables stay in place. The override cursor is lifted for the message box and set
    // again afterwards, so the cursor stack is as it was before the box.
    if (gewaehlt.isEmpty()) {
        QGuiApplication::restoreOverrideCursor();
        platform::messageDlg(QStringLiteral("No valid language file detected!"), platform::MsgKind::Error,
                             platform::mbOK);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        spracheGeladen_ = false;
        return false;
    }

    // A language that fails to load leaves the previous one in place: the
    // load goes into tables of its own.
    sprache::SprachTabellen neu;
    // The replacement character and, during a translator test, the test texts go into the new
    // tables before the load.
    neu.Ersatzzeichen = sprache_->Ersatzzeichen;
    if (testTexte_) {
        neu.SprachTexte = *testTexte_;
        neu.Uebersetzertest = true;
    }
    // ladeSprache is set only for the duration of the load and is cleared whatever the load's
    // outcome.
    listen_->ladeSprache = gewaehlt;
    const bool fehler = neu.LoadLanguageFile(shell::Ordner().SprVerzeichnis,
                                             sprache::languageFileNameOfCode(gewaehlt, sprachCodes_), listen_.get());
    listen_->ladeSprache.clear();
    // LoadLanguageFile returns true on failure. In that case *sprache_ is untouched, and only the
    // loaded flag drops.
    if (fehler) {
        spracheGeladen_ = false;
        return false;
    }
    *sprache_ = std::move(neu);
    // The test flag is only for the load itself. The kept tables never carry it.
    sprache_->Uebersetzertest = false;

    for (const char* name :
         {"FileNewItem", "Vorlagenauswahl1", "FileOpenItem", "SpeedButton1", "SpeedButton2", "SpeedButton14",
          "FilePrintSetupItem", "SIEinheiten1", "USEinheiten1", "Datenbernahme1", "vorschlgebernehmen",
          "Projektdrucken1", "Projekterfassung1", "SpeedButton6"})
        freigeben(QString::fromLatin1(name), true);
    spracheGeladen_ = true;
    auto& o = fields::Optionen();
    // The language being replaced is kept as the source language before the new code is stored.
    o.Quellsprache = o.Sprache;
    o.Sprache = gewaehlt;
    sprache_->Sprachcode = gewaehlt;
    shell::SpracheAnwenden(*sprache_);
    // Every closure installed below captures this pointer into the object sprache_ keeps. They
    // therefore read whatever that object holds at the time of the call.
    sprache::SprachTabellen* t = sprache_.get();
    positionsdiensteEinrichten(t);
    fields::SetzeDbTextQuellen([t](int n) { return t->text(n); }, [t](int n) { return t->MeldungsTexte[n]; },
                               [] { return fields::Optionen().Sprache; });

    mainFormBeschriften();
    // The indicator texts are language texts.
    SetDatenuebernahme(o.Datenuebernahme ? 1 : 0);
    SetEinheit(o.Einheit);
    SetDezimalzeichen(o.Dezimalzeichen);
    QtTexteLaden(gewaehlt);
    if (editors::HelpService* hilfe = editors::HelpService::Instanz())
        hilfe->Beschriften();
    // The medium names are loaded before the medium list is bound, so the list shows the new
    // names.
    medien::LoadMediumNames(gewaehlt);
    listen_->bindMediumList();
    positionenBeschriften();
    PositionsIndikatorenZeigen();
    return true;
}

void TMainForm::mainFormBeschriften()
{
    // Each entry labels, by object name, an indicator, an action, or both. '\b' is removed from
    // the caption.
    const auto& h = sprache_->Hauptfenster;
    if (!h.caption.isEmpty())
        setWindowTitle(h.caption);
    for (const sprache::HauptfensterEintrag& e : h.eintraege) {
        QString caption = e.caption;
        caption.remove(QLatin1Char('\b'));
        if (auto* i = indikator(e.objectName); i && !caption.isEmpty()) {
            i->setText(caption);
            i->setStatusTip(e.hint);
        }
        QAction* a = aktion(e.objectName);
        if (!a)
            continue;
        if (!caption.isEmpty())
            a->setText(caption);
        if (!e.hint.isEmpty()) {
            // A hint of the form "short|long" gives the tooltip its short part and the status tip
            // its long part. For example, "Open|Opens a file" gives the tooltip "Open" and the
            // status tip "Opens a file". A hint without '|' is all long. It becomes the tooltip
            // only when the action has no caption.
            const qsizetype strich = e.hint.indexOf(QLatin1Char('|'));
            const QString kurz = strich < 0 ? QString() : e.hint.left(strich);
            const QString lang = strich < 0 ? e.hint : e.hint.mid(strich + 1);
            if (!kurz.isEmpty())
                a->setToolTip(kurz);
            else if (caption.isEmpty())
                a->setToolTip(lang);
            a->setStatusTip(lang);
        }
    }
}

void TMainForm::positionenBeschriften()
{
    // The relabelling keeps each window's result state and saved flag.
    for (sheets::TForm1* f : Positionsfenster())
        sheets::RelabelPositionWindow(*f);
}

void TMainForm::HelpAbout()
{
    // A window of its own: a child would be disabled with the main window.
    if (!info_)
        info_ = std::make_unique<shell::TInfo>();
    info_->Beschriften(*sprache_);
    info_->AlsInfoZeigen(this);
}

void TMainForm::SpracheTesten(const QStringList& texte)
{
    // testTexte_ points at the caller's list only during this call. A later language switch
    // therefore reads the file alone again.
    testTexte_ = &texte;
    SetzeSprache(fields::Optionen().Sprache);
    testTexte_ = nullptr;
}

void TMainForm::Translator1Click()
{
    // Only one translator window is shown at a time: the child found by this object name is
    // brought forward instead of a second one being made.
    if (auto* t = findChild<shell::TTranslator*>(QStringLiteral("Translator"))) {
        t->show();
        t->raise();
        t->activateWindow();
        return;
    }
    shell::UebersetzerUmgebung u;
    u.sprachOrdner = shell::Ordner().SprVerzeichnis;
    u.eigenerOrdner = shell::Ordner().EigeneSprachdateien;
    // Both callbacks capture `this`. The window is a child of the main window and is destroyed
    // with it.
    u.aktuelleSprache = [this] { return sprache_->text(1); };
    u.testen = [this](const QStringList& texte) { SpracheTesten(texte); };
    auto* t = new shell::TTranslator(std::move(u), this);
    t->show();
}
