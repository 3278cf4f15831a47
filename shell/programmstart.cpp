#include "shell/programmstart.h"
#include "positions/projektansicht.h"

#include "shell/aktualisierung.h"
#include "shell/austauschdialoge.h"
#include "editors/blaetter.h"
#include "editors/hilfe.h"
#include "positions/ansichtsfelder.h"
#include "positions/spezexport.h"

#include "fields/codelisten.h"
#include "fields/datenmodul.h"
#include "fields/einheiten.h"
#include "fields/feldprop.h"
#include "fields/felder_db.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "fluids/medien/medienordner.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "shell/mainform.h"
#include "positions/programmlisten.h"
#include "sprache/sprache.h"
#include "sprache/sprache_listen.h"
#include "sprache/sprache_tabellen.h"
#include "valves/dbfexport.h"
#include "valves/drucktemp.h"
#include "valves/rechenumgebung.h"
#include "shell/sprachstart.h"
#include "shell/startablauf.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

#include <exception>

namespace shell {

namespace {

std::vector<int>& projektAnsicht()
{
    static std::vector<int> felder;
    return felder;
}

double atmosphaerischerDruck()
{
    return fields::ParseFloatText(platform::ReadSettingString(QStringLiteral("technische Variablen"),
                                                            QStringLiteral("atmosphaerischer Druck"),
                                                            QStringLiteral("1.013")));
}

} // namespace

const std::vector<int>& ProjektAnsicht()
{
    return projektAnsicht();
}

Benutzerordner SystemBenutzerordner()
{
    Benutzerordner o;
    o.programm = QCoreApplication::applicationDirPath();
    o.dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The templates folder where the desktop names one: the environment,
    // else the user's folder list.
    o.vorlagen = qEnvironmentVariable("XDG_TEMPLATES_DIR");
    if (o.vorlagen.isEmpty()) {
        QFile liste(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                    + QStringLiteral("/user-dirs.dirs"));
        if (liste.open(QIODevice::ReadOnly) && liste.size() < (1 << 20)) {
            for (const QByteArray& zeile : liste.readAll().split('\n')) {
                const QByteArray z = zeile.trimmed();
                if (!z.startsWith("XDG_TEMPLATES_DIR="))
                    continue;
                QString wert = QString::fromUtf8(z.mid(18)).remove(QLatin1Char('"'));
                wert.replace(QStringLiteral("$HOME"), QDir::homePath());
                // A list naming the home folder itself means "none".
                if (QDir(wert) != QDir::home())
                    o.vorlagen = wert;
            }
        }
    }
    // A desktop without one still gives every user a data folder of their
    // own; the first start makes the user's template folder there, so that
    // templates, exchange files and user media never go into the
    // installation.
    o.daten = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (o.vorlagen.isEmpty())
        o.vorlagen = o.daten;
    return o;
}

void HauptfensterStarten(TMainForm& h, const Benutzerordner& ordner)
{
    OrdnerFestlegen(ordner.programm, ordner.dokumente, ordner.vorlagen, ordner.daten);
    sprache::SetzeEigeneSprachdateien(Ordner().EigeneSprachdateien);
    // The process works in the search folder unless GuideBDE says
    // otherwise: a file named on the command line without its folder is
    // looked for there.
    if (platform::ReadSettingString(QStringLiteral("Verzeichnisse"), QStringLiteral("GuideBDE"), QString()).isEmpty())
        QDir::setCurrent(Ordner().Suchverzeichnis);
    medien::SetzeMedienOrdner({Ordner().ProgrammOrdner, Ordner().Vorlagenverzeichnis, Ordner().SprVerzeichnis});
    fields::SetzeAtmosphaerischenDruck(atmosphaerischerDruck());
    fields::Optionen().SpecificGravity = fields::ParseFloatText(platform::ReadSettingString(
        QStringLiteral("technische Variablen"), QStringLiteral("Specific Gravity"), QStringLiteral("1")));
    const bool uebersetzer =
        !platform::ReadSettingString(QStringLiteral("Sprachen"), QStringLiteral("Translator"), QString()).isEmpty();
    h.aktion(QStringLiteral("Translator1"))->setVisible(uebersetzer);

    // The help before the language, which picks its pages.
    auto* hilfe = new editors::HelpService(Ordner().ProgrammOrdner + QStringLiteral("/help"), &h);
    hilfe->SetzeHauptfenster(&h);

    h.SprachMenueAufbauen();
    QString code = platform::ReadSettingString(QStringLiteral("Sprachen"), QStringLiteral("Sprachdatei"), QString())
                       .left(2);
    if (code.isEmpty())
        code = SprachcodeDesSystems(QLocale::system().language());
    if (h.SetzeSprache(code))
        platform::SchreibeEinstellungText(QStringLiteral("Sprachen"), QStringLiteral("Sprachdatei"), h.GetSprache());
    // Unread news show now.
    h.NeuigkeitenZeigen();
}

void ZweiteStarthaelfte(TMainForm& h, const QStringList& argumente)
{
    // Saving a position also writes its specification file and the two
    // dBase tables beside it when the user switched them on; a tag already
    // in a table asks the revision question.
    positions::SpezifikationsExportEinrichten();
    valves::DbfExporteEinrichten();
    valves::SetzeRevAltFrage(shell::RevAltFrage);
    editors::DatenblaetterRegistrieren();

    // EinstellungenLaden
    h.OptionenAusEinstellungen();
    h.SchwesterKnopfZeigen();
    h.ImportMenueAufbauen();
    h.ExportMenueAufbauen();
    h.ImportVorbereitungEinrichten();
    fields::SetzeAtmosphaerischenDruck(atmosphaerischerDruck());
    Ordner().TmpOrdner = QDir::tempPath();
    const QString werkzeug = Ordner().ProjekttoolOrdner;
    h.aktion(QStringLiteral("Projekttoolverzeichnis"))
        ->setEnabled(!werkzeug.isEmpty() && QFileInfo(QDir(werkzeug).filePath(QLatin1String(kProjekttoolDatei))).isFile());

    // The unit tables, the reference database and the code lists, as every
    // program without windows opens them; a failure shows in an error box.
    valves::ReferenzdatenOeffnen(Ordner().SprVerzeichnis, h.SpracheGeladen() ? &h.Sprache() : nullptr,
                                 h.SpracheGeladen() ? &h.Listen() : nullptr, valves::OffeneDatenbank::Ersetzen,
                                 [](const QString& text) {
                                     platform::messageDlg(text, platform::MsgKind::Error, platform::mbOK);
                                 });
    // The project view's language column offers the languages of the menu
    // and loads one language's list texts into the program's lists, beside
    // the program's own texts.
    const QPointer<TMainForm> fenster(&h);
    positions::SetzeSprachlistenQuellen(
        [fenster] { return fenster ? fenster->SprachCodes() : QStringList(); },
        [fenster](const QString& datei) {
            if (fenster)
                positions::SprachlistenLaden(Ordner().SprVerzeichnis, datei, fenster->Sprache(), fenster->Listen());
        });

    StartProtokollieren();
    InstallationsnummerLaden();
    // The update reminder, at most once a month.
    const UpdateErinnerung erinnerung = UpdatePruefen(shell::Heute());
    if (erinnerung.menueVerbergen)
        h.aktion(QStringLiteral("Update1"))->setVisible(false);
    if (erinnerung.fensterOeffnen)
        h.Update1Click(true);
    projektAnsicht() = ProjektAnsichtLaden();
    // Free columns of the view are kept by their identifiers.
    positions::ViewSpalten() = positions::AnsichtAusText(ProjektAnsichtText());

    fields::PNClassFaktor = 6.0;
    fields::KvCvFaktor = 1.1560693641618498;
    NieImmerLaden();
    // The ratings of the body materials, before any position opens.
    valves::LadeDruckTempTabellen(Ordner().ProgrammOrdner);

    if (!h.SpracheGeladen())
        return;
    for (const QString& name : BefehlszeilenNamen(argumente))
        NamenOeffnen(name, h.Sprache(), [&h](const QString& datei) { h.PositionOeffnen(datei); },
                     [&h](const QString& datei) { h.ProjektOeffnen(datei); });
}

void DatenModulAnlegen()
{
    if (fields::DatenModul)
        return;
    try {
        fields::DatenModulErzeugen(Ordner().ProgrammOrdner);
    } catch (const std::exception& e) {
        platform::messageDlg(QString::fromUtf8(e.what()), platform::MsgKind::Error, platform::mbOK);
    }
}

} // namespace shell
