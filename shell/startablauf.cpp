/*
 * Runs the start-up work on run-wide state. It fixes the folders in Ordner() and builds the
 * language menu from .spr files ordered by settings. It chooses a language code with fallbacks,
 * and loads the run options and property categories from settings, writing the categories back. It
 * also loads the project view's field numbers, the installation number and the update-reminder
 * timing, writes usage-log start and end lines, and splits and opens command-line names.
 * OrdnerFestlegen has to run before anything that reads Ordner(), and StartProtokollieren before
 * EndeProtokollieren, whose end line depends on the start line having been written.
 */
#include "shell/startablauf.h"

#include "fields/feldprop.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fluids/medien/mediennamen.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "sprache/sprache.h"
#include "sprache/sprache_tabellen.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>

#include <algorithm>

namespace shell {

namespace {

using platform::ReadSettingString;

QString ohneSchraegstrich(QString pfad)
{
    // One character is always kept, so "/" stays the root, while "/home/u//" becomes "/home/u".
    while (pfad.size() > 1 && (pfad.endsWith(QLatin1Char('/')) || pfad.endsWith(QLatin1Char('\\'))))
        pfad.chop(1);
    return pfad;
}

} // namespace

Verzeichnisse& Ordner()
{
    static Verzeichnisse ordner;
    return ordner;
}

// Copies only the top-level files and never overwrites one that exists, and a failed copy is
// ignored. The result is true once the target folder exists.
bool VorlagenKopieren(const QString& quelle, const QString& ziel)
{
    if (!QDir().mkpath(ziel))
        return false;
    const QDir q(quelle);
    const auto namen = q.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : namen) {
        const QString nach = QDir(ziel).filePath(name);
        if (!QFileInfo::exists(nach))
            QFile::copy(q.filePath(name), nach);
    }
    return true;
}

void OrdnerFestlegen(const QString& programmOrdner, const QString& dokumente, const QString& vorlagen,
                     const QString& daten)
{
    Verzeichnisse& o = Ordner();
    o.ProgrammOrdner = ohneSchraegstrich(programmOrdner.isEmpty() ? QDir::currentPath() : programmOrdner);
    // The system may name a documents folder it never made.
    o.PersoenlicherOrdner =
        !dokumente.isEmpty() && QFileInfo(dokumente).isDir() ? ohneSchraegstrich(dokumente) : QDir::homePath();

    o.Suchverzeichnis = ohneSchraegstrich(
        ReadSettingString(QStringLiteral("Verzeichnisse"), QStringLiteral("Suchverzeichnis"), QString()));
    // The setting counts only when it names an existing folder; otherwise the personal folder is
    // used.
    if (o.Suchverzeichnis.isEmpty() || !QFileInfo(o.Suchverzeichnis).isDir())
        o.Suchverzeichnis = o.PersoenlicherOrdner;

    o.SprVerzeichnis = o.ProgrammOrdner + QStringLiteral("/spr");

    const QString programmVorlagen = o.ProgrammOrdner + QStringLiteral("/vor");
    QString v = ohneSchraegstrich(
        ReadSettingString(QStringLiteral("Verzeichnisse"), QStringLiteral("Vorlagen-Verzeichnis"), QString()));
    // A setting that names no existing folder is replaced. The user's own copy under the templates
    // folder is seeded from the program's "vor" folder, and the program's folder itself is used
    // when there is no user folder or the copy folder cannot be made. The choice is written back,
    // so the next start takes it directly.
    if (v.isEmpty() || !QFileInfo(v).isDir()) {
        v = programmVorlagen;
        if (!vorlagen.isEmpty()) {
            const QString eigene = ohneSchraegstrich(vorlagen) + QStringLiteral("/KORDAN");
            if (VorlagenKopieren(programmVorlagen, eigene))
                v = eigene;
        }
        platform::SchreibeEinstellungText(QStringLiteral("Verzeichnisse"), QStringLiteral("Vorlagen-Verzeichnis"), v);
    }
    o.Vorlagenverzeichnis = v;
    o.TmpOrdner = ohneSchraegstrich(QDir::tempPath());

    o.ProjekttoolOrdner = ohneSchraegstrich(
        ReadSettingString(QStringLiteral("Projekt"), QStringLiteral("Projekttoolverzeichnis"), QString()));
    o.EigeneSprachdateien = daten.isEmpty() ? QString() : ohneSchraegstrich(daten) + QStringLiteral("/KORDAN/spr");
}

// --- language menu -------------------------------------------------------------

SprachMenue SprachMenueAufbauen(const QString& ordner)
{
    SprachMenue menue;
    // The language folder's files, then those only the user has; a file of
    // the user's is read in place of the folder's of the same name.
    QStringList namen = QDir(ordner).entryList({QStringLiteral("*.spr")}, QDir::Files, QDir::NoSort);
    // Files that exist only in the user's folder are added, with names compared
    // case-insensitively, so a user file of the same name appears once.
    if (const QString& eigene = sprache::EigeneSprachdateien(); !eigene.isEmpty())
        for (const QString& name : QDir(eigene).entryList({QStringLiteral("*.spr")}, QDir::Files, QDir::NoSort))
            if (!namen.contains(name, Qt::CaseInsensitive))
                namen << name;
    for (const QString& name : namen) {
        // Only 11-character names are taken: the prefix, a two-letter code, then ".spr" in any
        // case. For example, "Tarv2DE.spr" gives the code "DE".
        if (name.size() != 11 || !name.startsWith(QLatin1String("Tarv2"))
            || name.mid(7).compare(QLatin1String(".spr"), Qt::CaseInsensitive) != 0)
            continue;
        QFile datei(sprache::findLanguageFile(ordner, name));
        QByteArray kopf;
        if (datei.open(QIODevice::ReadOnly))
            kopf = datei.read(4096);
        const bool gepackt = kopf.startsWith(sprache::kSprachKopfMarke);
        QList<QByteArray> zeilen = kopf.split('\n');
        for (QByteArray& z : zeilen)
            z = z.trimmed();
        // An uncompressed file needs the version line first. A file that fails this is reported
        // with help and left out of the menu.
        if (!gepackt && (zeilen.isEmpty() || zeilen[0] != sprache::kSprachVersion)) {
            platform::messageDlg(QStringLiteral("The language file '") + name
                                     + QStringLiteral("' is not valid for this version!"),
                                 platform::MsgKind::Error, platform::mbOK | platform::mbHelp, 15090);
            continue;
        }
        // Once all kSprachMenuePlaetze places are taken, every further valid file is reported on
        // its own and skipped.
        if (menue.codes.size() >= kSprachMenuePlaetze) {
            platform::messageDlg(QStringLiteral("To many language-files (*.spr)!"), platform::MsgKind::Error,
                                 platform::mbOK);
            continue;
        }
        // The compressed head holds the name after "WWJD" and a carriage
        // return, in the file's first 24 bytes.
        QByteArray sprachname;
        // A compressed head gives the name from byte 5 up to the first CR, within
        // kSprachKopfLaenge bytes. A plain file gives its second line.
        if (gepackt)
            sprachname = kopf.left(sprache::kSprachKopfLaenge).mid(5).split('\r').value(0);
        else if (zeilen.size() > 1)
            sprachname = zeilen[1];
        menue.codes << name.mid(5, 2);
        menue.captions << sprache::decodeCharset(sprachname, 0).trimmed();
    }

    // The preferred order: found languages named in the Menue settings first.
    QStringList vorzug;
    for (int i = 1; i <= kSprachMenuePlaetze; ++i) {
        // Keys 1 to 9 carry a trailing space ("Menue3 ") and the later ones do not ("Menue12").
        // Only place 1 defaults to DE and place 2 to EN.
        const QString schluessel = i < 10 ? QStringLiteral("Menue%1 ").arg(i) : QStringLiteral("Menue%1").arg(i);
        const QString vorgabe = i == 1 ? QStringLiteral("DE") : i == 2 ? QStringLiteral("EN") : QString();
        const QString code = ReadSettingString(QStringLiteral("Sprachen"), schluessel, vorgabe).trimmed();
        if (!code.isEmpty())
            vorzug << code;
    }
    SprachMenue geordnet;
    // Each preferred code is matched case-insensitively and taken once, and codes that were not
    // found add nothing. The rest follow in the order found, so found [NL, DE, EN] with preferred
    // [DE, EN] gives [DE, EN, NL].
    for (const QString& code : vorzug) {
        for (int i = 0; i < menue.codes.size(); ++i) {
            if (menue.codes[i].compare(code, Qt::CaseInsensitive) == 0 && !geordnet.codes.contains(menue.codes[i])) {
                geordnet.codes << menue.codes[i];
                geordnet.captions << menue.captions[i];
            }
        }
    }
    for (int i = 0; i < menue.codes.size(); ++i) {
        if (!geordnet.codes.contains(menue.codes[i])) {
            geordnet.codes << menue.codes[i];
            geordnet.captions << menue.captions[i];
        }
    }
    return geordnet;
}

QString SprachcodeMitRueckfall(const QString& code, const QStringList& menueCodes)
{
    // The lookup index is treated as 1-based, so a positive index i picks menueCodes[i-1]. Codes
    // shorter than two characters are never looked up.
    auto finde = [&](const QString& c) -> QString {
        const int i = c.size() < 2 ? -1 : medien::LanguageIndexOfCode(c, menueCodes);
        return i > 0 ? menueCodes[i - 1] : QString();
    };
    // The code is tried first, then E1, then DE, and finally the menu's first code. An empty menu
    // gives an empty code.
    for (const QString& c : {code, QStringLiteral("E1"), QStringLiteral("DE")}) {
        const QString m = finde(c);
        if (!m.isEmpty())
            return m;
    }
    return menueCodes.value(0);
}

// --- settings ---------------------------------------------------------------------

QString EinheitAusEinstellung(const QString& wert)
{
    // Only the exact text "US" is kept; anything else, "us" included, becomes "SI".
    return wert == QLatin1String("US") ? wert : QStringLiteral("SI");
}

std::vector<int> VentilbauformFolge(const QString& wert)
{
    // The value is upper-cased before the two named cases are checked. Each letter then becomes
    // its offset from 'A', so "ABC" gives 0, 1, 2.
    QString folge = wert.toUpper();
    if (folge == QLatin1String("ROH"))
        folge = QStringLiteral("DEFGABCJKIH");
    if (folge.isEmpty())
        folge = QStringLiteral("ABCJKIHDEFG");
    std::vector<int> indizes;
    for (QChar c : folge)
        indizes.push_back(c.unicode() - 'A');
    return indizes;
}

void OptionenLaden()
{
    fields::Laufoptionen& o = fields::Optionen();
    auto text = [](const char* abschnitt, const char* schluessel, const QString& vorgabe) {
        return ReadSettingString(QString::fromUtf8(abschnitt), QString::fromUtf8(schluessel), vorgabe);
    };
    auto ganz = [](const char* abschnitt, const char* schluessel, int vorgabe) {
        return platform::ReadSettingInteger(QString::fromUtf8(abschnitt), QString::fromUtf8(schluessel), vorgabe);
    };
    auto janein = [](const char* abschnitt, const char* schluessel, bool vorgabe) {
        return platform::ReadSettingBool(QString::fromUtf8(abschnitt), QString::fromUtf8(schluessel), vorgabe);
    };

    o.Ventilbauformfolge =
        VentilbauformFolge(text("Benutzereinstellungen", "BodyTypeOrder", QStringLiteral("ABCJKIHDEFG")));
    const QString wasser = text("Benutzereinstellungen", "CalculateLikeWaterChar", QStringLiteral("."));
    // Only the first character of the setting counts, and an empty setting gives a null QChar.
    o.WieWasserZeichen = wasser.isEmpty() ? QChar() : wasser[0];
    o.FocusColor = ganz("Farben", "Hintergrundfarbe", 14733263);
    o.FocusTextColor = ganz("Farben", "Textfarbe", 0);
    o.Hauptfensterfarbe = ganz("Farben", "Hauptfenster", 16744044);
    o.KvsFaktorMeldung = janein("Meldungen", "Sicherheitsfaktor Kvs", true);
    o.AustrittsgeschwMeldung = janein("Meldungen", "Austrittsgeschwindigkeit", true);
    o.QVertauschung = janein("Meldungen", "QVertauschung", true);
    o.SpecificGravity = fields::ParseFloatText(text("technische Variablen", "Specific Gravity", QStringLiteral("1")));
    o.MinAntriebsflaeche =
        fields::ParseFloatText(text("Benutzervorgaben", "min. Antriebsflaeche", QStringLiteral("120")));

    // The codes are listed settings: their defaults stand in the settings
    // table, once.
    auto code = [](const QString& key) {
        // A key missing from the settings table gives an empty code.
        const platform::SettingEntry* e = platform::FindSetting(QString::fromLatin1(kCodeAbschnitt), key);
        return e ? platform::ReadSettingString(*e) : QString();
    };
    o.UebersetzerCode = code(QStringLiteral("Uebersetzer"));
    o.DirektschreibCode = code(QStringLiteral("Direktschreibrecht"));
    o.KennlinienCode = code(QStringLiteral("TheoretischeKennlinie"));
    o.UpdateCode = code(QStringLiteral("Update"));
    o.Analysebenutzer.clear();
    // Analysebenutzer1 to 3 are read, and only the non-empty ones are kept, upper-cased.
    for (int i = 1; i <= 3; ++i) {
        const QString name = code(QStringLiteral("Analysebenutzer%1").arg(i));
        if (!name.isEmpty())
            o.Analysebenutzer << name.toUpper();
    }
    // These three flags are reset on every load, whatever the settings hold.
    o.Direktschreibrecht = false;
    o.TheoretischeKennlinie = false;
    o.Projektdateimodus = false;
}

namespace {

// A category's value, its key in the Eigenschaften settings, and the field numbers it gets without
// any setting.
struct Kategorie {
    fields::TNieImmer wert;
    const char* schluessel;
    std::vector<int> eingebaut;
};

const std::vector<Kategorie>& kategorien()
{
    using namespace fields;
    // Order matters: a number in two lists ends with the later category, so 46 ends as wieRohr.
    static const std::vector<Kategorie> k{
        {nieNie, "nieNie", {46, 43, 6, 129, 132, 135, 139, 142, 143, 150, 152, 159, 160}},
        {nachMeldung, "nachMeldung", {}},
        {immerimmer, "immerimmer", {}},
        {wieVuA, "wieVuA", {128, 130, 133, 136, 144, 2, 5, 7, 8, 9, 10, 11, 163, 162}},
        {wiesVent, "wiesVent", {131, 134, 137, 140, 138, 141, 148, 156, 157, 158, 161, 149}},
        {wieFakt, "wieFakt", {}},
        {wieRohr, "wieRohr", {41, 42, 44, 45, 39, 40, 46}},
        {wieMed, "wieMed", {}},
    };
    return k;
}

} // namespace

void NieImmerLaden()
{
    auto& liste = fields::NieImmerListe;
    auto setze = [&](int nummer, fields::TNieImmer k) {
        if (nummer >= 0 && nummer < int(liste.size()))
            liste[std::size_t(nummer)] = k;
    };
    // Every entry is reset to nix, then each category sets its built-in numbers and then its
    // setting's numbers, with later categories overriding. A setting of "3, x,200" sets 3, skips
    // x, and sets 200 only if the list has more than 200 entries.
    std::fill(liste.begin(), liste.end(), fields::nix);
    for (const Kategorie& k : kategorien()) {
        for (int n : k.eingebaut)
            setze(n, k.wert);
        const QString text = ReadSettingString(QStringLiteral("Eigenschaften"), QString::fromLatin1(k.schluessel),
                                               QString());
        for (const QString& teil : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const int n = teil.trimmed().toInt(&ok);
            if (ok)
                setze(n, k.wert);
        }
    }
}

void NieImmerSpeichern()
{
    for (const Kategorie& k : kategorien()) {
        // Categories whose value is below nachMeldung are not written back. The joined numbers are
        // cut to their first 255 characters.
        if (k.wert < fields::nachMeldung)
            continue;
        QStringList nummern;
        for (std::size_t i = 0; i < fields::NieImmerListe.size(); ++i)
            if (fields::NieImmerListe[i] == k.wert)
                nummern << QString::number(i);
        platform::SchreibeEinstellungText(QStringLiteral("Eigenschaften"), QString::fromLatin1(k.schluessel), nummern.join(QLatin1Char(',')).left(255));
    }
}

QString ProjektAnsichtText()
{
    QString alles;
    // ProjektAnsicht1, ProjektAnsicht2 and so on are read until the first empty one, at most 999
    // of them. The parts are joined with no separator between them.
    for (int i = 1; i < 1000; ++i) {
        const QString teil =
            ReadSettingString(QStringLiteral("Projekt"), QStringLiteral("ProjektAnsicht%1").arg(i), QString());
        if (teil.isEmpty())
            break;
        alles += teil;
    }
    return alles;
}

std::vector<int> ProjektAnsichtLaden()
{
    const QString alles = ProjektAnsichtText();
    std::vector<int> felder;
    // Non-numbers and zeros are dropped. When nothing is left, the fixed default list is used.
    for (const QString& teil : alles.split(QLatin1Char(','))) {
        bool ok = false;
        const int n = teil.trimmed().toInt(&ok);
        if (ok && n != 0)
            felder.push_back(n);
    }
    if (felder.empty())
        felder = {21, 20, 17, 22, 142, 128, 66, 64};
    return felder;
}

int InstallationsnummerLaden()
{
    const QString abschnitt = QStringLiteral("Eigenschaften");
    const QString schluessel = QStringLiteral("wieExp");
    // The number is made only once, when the setting is empty: 9·r+11 for r in 0..47999, so it
    // lies between 11 and 432002. What is read back is returned, and an unreadable value gives 0.
    if (ReadSettingString(abschnitt, schluessel, QString()).isEmpty())
        platform::SchreibeEinstellungText(abschnitt, schluessel,
                 QString::number(9 * QRandomGenerator::global()->bounded(48000) + 11));
    bool ok = false;
    const int n = ReadSettingString(abschnitt, schluessel, QString()).trimmed().toInt(&ok);
    return ok ? n : 0;
}

QString UpdateServer()
{
    return ReadSettingString(QStringLiteral("Benutzervorgaben"), QStringLiteral("Update-Server"), QString()).trimmed();
}

UpdateErinnerung UpdatePruefen(const QDate& heute)
{
    UpdateErinnerung e;
    // A "noupdate" file in the program folder hides the menu and skips all the rest, and without a
    // server nothing happens at all.
    if (QFileInfo::exists(Ordner().ProgrammOrdner + QStringLiteral("/noupdate"))) {
        e.menueVerbergen = true;
        return e;
    }
    if (UpdateServer().isEmpty())
        return e;
    const QString abschnitt = QStringLiteral("Benutzervorgaben");
    const QString schluessel = QStringLiteral("update");
    const int letzte = platform::ReadSettingInteger(abschnitt, schluessel, 1);
    // The stored value counts days from a fixed epoch, and 1 means not yet set. Past the cut-off
    // date, the first start stores today minus 30, so the next start opens the window and stores
    // its own day. After that the window opens every 30 days or more.
    const int tag = int(QDate(1899, 12, 30).daysTo(heute));
    if (letzte == 1) {
        if (heute > QDate(2009, 4, 1))
            platform::SchreibeEinstellungZahl(abschnitt, schluessel, tag - 30);
    } else if (letzte > 1 && tag - letzte >= 30) {
        platform::SchreibeEinstellungZahl(abschnitt, schluessel, tag);
        e.fensterOeffnen = true;
    }
    return e;
}

// --- usage log -------------------------------------------------------------------

namespace {

QString& protokollZeile()
{
    static QString zeile;
    return zeile;
}

bool anhaengen(const QString& zeile)
{
    // Lines are only appended to an existing log file, which is never created here. A missing file
    // or one that cannot be opened gives false.
    const QString pfad = Ordner().ProgrammOrdner + QStringLiteral("/source/ind.db");
    if (!QFileInfo(pfad).isFile())
        return false;
    QFile f(pfad);
    if (!f.open(QIODevice::Append))
        return false;
    f.write(zeile.toUtf8() + "\r\n");
    return true;
}

QString jetzt()
{
    return QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
}

} // namespace

QString Benutzerschluessel()
{
    // USER, followed by "_" and NWUSERNAME whenever the two differ. USER "u" with NWUSERNAME "n"
    // gives "u_n", and with NWUSERNAME unset gives "u_".
    const QString benutzer = qEnvironmentVariable("USER");
    const QString nw = qEnvironmentVariable("NWUSERNAME");
    QString text = benutzer;
    if (nw != benutzer)
        text += QLatin1Char('_') + nw;
    return text;
}

void StartProtokollieren()
{
    // The end line belongs to this start alone.
    const QString text = Benutzerschluessel() + QLatin1Char(' ') + jetzt();
    // The end line is written only when the start line was appended. EndeProtokollieren clears the
    // stored text, so a second call writes nothing.
    protokollZeile() = anhaengen(QStringLiteral("Lunt") + text) ? text : QString();
}

void EndeProtokollieren()
{
    if (!protokollZeile().isEmpty())
        anhaengen(protokollZeile() + QLatin1Char(' ') + jetzt());
    protokollZeile().clear();
}

// --- command line ------------------------------------------------------------------

QStringList BefehlszeilenNamen(const QStringList& argumente)
{
    QStringList namen;
    QString name;
    auto abschliessen = [&] {
        if (!name.isEmpty())
            namen << name;
        name.clear();
    };
    // argv[0] is skipped, and plain words in a row are joined with spaces into one name, which an
    // option ends. Every option but -f skips its next argument, so [prog, My, File.pos, -x, v, -f,
    // b] gives ["My File.pos", "b"].
    for (int i = 1; i < argumente.size(); ++i) {
        const QString& a = argumente[i];
        if (a.startsWith(QLatin1Char('-'))) {
            abschliessen();
            if (a != QLatin1String("-f"))
                ++i; // the option's value
            continue;
        }
        if (!name.isEmpty())
            name += QLatin1Char(' ');
        name += a;
    }
    abschliessen();
    return namen;
}

void NamenOeffnen(const QString& name, const sprache::SprachTabellen& texte,
                  const std::function<void(const QString&)>& positionLaden,
                  const std::function<void(const QString&)>& projektOeffnen)
{
    // A name without a folder is found in the current folder, which the
    // start made the search folder; the window gets the whole path, as
    // from the open dialog.
    const QFileInfo info(name);
    // Files ending in .spt, in any case, are project tables, and all other files are positions. A
    // project table with no projektOeffnen is not a folder either, so it falls through to the
    // message.
    const bool projekt = info.isFile() && info.suffix().toLower() == QLatin1String("spt");
    if (info.isFile() && !projekt) {
        positionLaden(info.absoluteFilePath());
        return;
    }
    if (projekt && projektOeffnen) {
        projektOeffnen(info.absoluteFilePath());
        return;
    }
    if (info.isDir()) {
        // A folder becomes the search folder, with its trailing slashes dropped.
        Ordner().Suchverzeichnis = ohneSchraegstrich(name);
        return;
    }
    // Neither a file nor a folder (or a project table with no one to open
    // it): reported.
    platform::messageDlg(texte.MeldungsTexte[201] + name + texte.MeldungsTexte[202], platform::MsgKind::Error,
                         platform::mbOK | platform::mbHelp, 13200);
}

} // namespace shell
