// The settings menu's dialogs of the main window: the takeover modes and
// the further settings, made on first use and kept for the run.

#include "shell/mainform.h"

#include "editors/editierfenster.h"
#include "shell/einstellungsdialoge.h"
#include "fields/felder.h"
#include "fields/optionen.h"
#include "sheets/form1.h"
#include "sprache/sprache_tabellen.h"
#include "shell/startablauf.h"

#include <QAction>
#include <QMdiArea>

QDialog* TMainForm::Uebernahmedialog()
{
    if (!uebernahmeDialog_) {
        shell::UebernahmeDienste d;
        // Applying a mode sets it for the category, then each open position window whose record
        // has a valve re-evaluates the protection of its fields; windows without a valve are
        // skipped.
        d.setzen = [this](int kategorie, int modus) {
            SetUebernahmemodus(kategorie, modus);
            // Every open position re-evaluates the protection of its fields.
            for (sheets::TForm1* f : Positionsfenster())
                if (f->Satz().Ventil)
                    f->Satz().Ventil->MacheAlle(fields::FeldOperation::HoleVentAntImmerChange);
        };
        // The mode argument is ignored: saving goes by the category alone.
        d.speichern = [this](int kategorie, int) { UebernahmemodusSpeichern(kategorie); };
        d.kategorienSpeichern = [] { shell::NieImmerSpeichern(); };
        d.anzeige = [this](int kategorie) { return Uebernahmeanzeige(kategorie); };
        // The services are moved into the dialog, so d is not used after this, and the main window
        // becomes the dialog's parent.
        uebernahmeDialog_ = new shell::TPrgVUebern(std::move(d), this);
    }
    return uebernahmeDialog_;
}

QDialog* TMainForm::Einstellungsdialog()
{
    if (!einstellungsDialog_) {
        shell::EinstellungsDienste d;
        d.spracheGeladen = [this] { return SpracheGeladen(); };
        // The array's order matches welcher in ordnerSetzen: 0 search folder, 1 template folder, 2
        // language folder.
        d.ordner = [] {
            const shell::Verzeichnisse& o = shell::Ordner();
            return std::array<QString, 3>{o.Suchverzeichnis, o.Vorlagenverzeichnis, o.SprVerzeichnis};
        };
        d.ordnerSetzen = [this](int welcher, const QString& pfad) {
            shell::Verzeichnisse& o = shell::Ordner();
            // Any value other than 0 or 1 sets the language folder.
            if (welcher == 0)
                o.Suchverzeichnis = pfad;
            else if (welcher == 1)
                o.Vorlagenverzeichnis = pfad;
            else {
                o.SprVerzeichnis = pfad;
                // The language menu is rebuilt so that it follows the new language folder.
                SprachMenueAufbauen();
            }
        };
        // One entry per language action, in list order; a hidden action gives an empty string, so
        // each entry keeps the index of its action.
        d.sprachen = [this] {
            QStringList captions;
            for (QAction* a : sprachAktionen_)
                captions << (a->isVisible() ? a->text() : QString());
            return captions;
        };
        d.verschieben = [this](int von, int nach) { return SpracheVerschieben(von, nach); };
        d.hauptfarbeAnwenden = [this] {
            mdiArea_->setBackground(shell::AusFarbwert(fields::Optionen().Hauptfensterfarbe));
            // The viewport is repainted so the new colour shows at once.
            mdiArea_->viewport()->update();
        };
        // Nothing happens without an open edit window or without a focused widget in it.
        d.fokusAuffrischen = [] {
            if (editors::TEditierFenster* e = editors::TEditierFenster::Offen())
                if (QWidget* w = e->focusWidget())
                    e->Enter(w);
        };
        d.dezimalzeichen = [this](QChar c) { SetDezimalzeichen(c); };
        d.uebersetzerZeigen = [this] {
            if (QAction* a = aktion(QStringLiteral("Translator1")))
                a->setVisible(true);
        };
        d.updateZeigen = [this] { Update1Click(false); };
        einstellungsDialog_ = new shell::TWEinstel(std::move(d), this);
    }
    return einstellungsDialog_;
}
