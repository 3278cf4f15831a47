// The project table protab.dbf and the valve data table valvedat.dbf.
#include "valves/dbfexport.h"

#include "fields/codelisten.h"
#include "fields/einheiten.h"
#include "fields/felder.h"
#include "fields/felder_db.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "fields/textgruppen.h"
#include "fields/zahltexte.h"
#include "platform/dao.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "positions/posdatei.h"
#include "positions/position.h"
#include "positions/rechenzellen.h"
#include "valves/ventil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

namespace valves {

using platform::DAORecordset;
using platform::Variant;
using positions::Position;
using positions::Tabelle;

namespace {

// The question callback lives in a function-local static set by SetzeRevAltFrage. While it is
// empty, both writers take answer 2, so a tag that already has rows gets nothing written.
RevAltFrageFunktion& revAltFrage()
{
    static RevAltFrageFunktion frage;
    return frage;
}

// These are the callback's answers: 0 rewrites the first row of the tag as a new revision, and 1
// adds an alternative row. Any other value leaves the table as it was.
constexpr int kRevision = 0;
constexpr int kAlternative = 1;

// A column's name and its width in the TEXT type of the CREATE TABLE statement.
struct Spalte {
    const char* name;
    int breite;
};

// The project table as this program creates it (layout "2.5").
constexpr Spalte kProtabSpalten[] = {
    {"ITEM", 15},      {"REVISION", 15},  {"ALTERNATIV", 15}, {"TAG", 15},       {"QTY", 15},
    {"STYLE", 15},     {"STANDARDS", 15}, {"TYPE", 15},       {"DN", 15},        {"NP_UNIT", 15},
    {"PN", 15},        {"BODY_MAT", 15},  {"FLANGE", 15},     {"PACKING", 15},   {"PLUG_SEAT", 15},
    {"PROTECTION", 15}, {"SEALING", 15},  {"LEAKAGE", 15},    {"PRESSUREB", 15}, {"CHARACTER", 15},
    {"KVCALC", 15},    {"KVS", 15},       {"CV", 15},         {"NOIS_RED", 15},  {"SPL", 15},
    {"FLOW_DIR", 15},  {"BONNET", 15},    {"BELLOWS_M", 15},  {"HEATING_J", 15}, {"FUNC_CERT", 15},
    {"MAT_CERT", 15},  {"CASTING_Q", 15}, {"VALVE_G", 15},    {"BLANK2", 15},    {"FREE_O_G", 15},
    {"SHUTOFF", 15},   {"ACTUA_T", 15},   {"SIZE", 15},       {"STROKE", 15},    {"MANUAL", 15},
    {"SPRING_R", 16},  {"FAIL_S_P", 15},  {"STROKE_L", 15},   {"POSITIONER", 15}, {"SOLENOIDV", 15},
    {"LIMIT_S", 15},   {"PIPING", 15},    {"HOOK_UP", 15},    {"PRICE", 15},     {"REMARK", 15},
};

// The valve data table: a name with a count of 3 stands for the columns of
// the three operating cases (name1 to name3).
struct Gruppe {
    const char* name;
    int anzahl;
    int breite;
};
// This table is expanded in ValvedatTabelleAnlegenSql. For example, {"DFRATE", 3, 10} becomes
// DFRATE1, DFRATE2 and DFRATE3, each TEXT(10), while a count of 1 keeps the bare name.
constexpr Gruppe kValvedatSpalten[] = {
    {"POSITION", 1, 5},    {"REVISION", 1, 3},    {"ALTERNATIV", 1, 9},  {"MESSTELLE", 1, 30},
    {"MEDIUM", 1, 15},     {"ZUSTAND", 1, 15},    {"VBAUFORM", 1, 15},   {"ABAUFORM", 1, 15},
    {"AUFTRNR", 1, 20},    {"KUNDE", 1, 30},      {"PROJEKT", 1, 20},    {"BEARBEITER", 1, 20},
    {"DFRATE", 3, 10},     {"DFREINH", 1, 10},    {"EDRUCK", 3, 10},     {"EDRUCKEINH", 1, 10},
    {"ADRUCK", 3, 10},     {"ADRUCKEINH", 1, 10}, {"ETEMP", 3, 10},      {"ETEMPEINH", 1, 10},
    {"DICHTE", 3, 10},     {"DICHTEEINH", 1, 10}, {"DAMPFDR", 3, 10},    {"DMPFDREINH", 1, 10},
    {"KRITDRUCK", 3, 10},  {"KDRUCKEINH", 1, 10}, {"VISKOSIT", 3, 10},   {"VISKOEINH", 1, 10},
    {"ISENTROP", 3, 10},   {"ISENTREINH", 1, 10}, {"REALGASF", 3, 10},   {"REALGEINH", 1, 10},
    {"BAUREIHE", 1, 15},   {"VENTILTYP", 1, 15},  {"NENNWDN", 1, 10},    {"NWDNEINH", 1, 10},
    {"NENNDRCKST", 1, 10}, {"NDRUCKEINH", 1, 10}, {"WERKSTOFF", 1, 12},  {"GERMIND", 1, 10},
    {"KVSWERT", 1, 10},    {"KVSEINH", 1, 10},    {"KENNLINIE", 1, 15},  {"FLIESSR", 1, 15},
    {"HUB", 1, 10},        {"HUBEINH", 1, 10},    {"SITZBOHR", 1, 10},   {"SBEINH", 1, 10},
    {"KEGELSTD", 1, 10},   {"KSTDEINH", 1, 10},   {"STOPFBU", 1, 12},    {"DICHTKANTE", 1, 12},
    {"DRUCKENTL", 1, 12},  {"LECKAGEKL", 1, 12},  {"VOBERTEIL", 1, 12},  {"ISOLATION", 1, 12},
    {"ROHRTYP", 1, 12},    {"ENENNW", 1, 5},      {"ENENNWEINH", 1, 10}, {"ANENNW", 1, 5},
    {"ANENNWEINH", 1, 10}, {"SCHALLG", 1, 10},    {"SCHALLGEIN", 1, 10}, {"DICHTEROHR", 1, 10},
    {"DICHTREINH", 1, 10}, {"INNEND", 1, 10},     {"INNENDEINH", 1, 10}, {"WANDST", 1, 10},
    {"WANDSTEINH", 1, 10}, {"E_PMAX", 1, 10},     {"E_PMAXEINH", 1, 10}, {"A_PMAX", 1, 10},
    {"A_PMAXEINH", 1, 10}, {"E_TMAX", 1, 10},     {"E_TMAXEINH", 1, 10}, {"ANTRTYP", 1, 10},
    {"SICHSTELL", 1, 12},  {"MEMBRANFL", 1, 10},  {"MEMBFLEINH", 1, 10}, {"STELLDRBER", 1, 12},
    {"SDBEINH", 1, 12},    {"ZULUFT", 1, 10},     {"ZULUFTEINH", 1, 10}, {"KV_WERT", 3, 10},
    {"KV_EINH", 1, 10},    {"NENNWEITE", 3, 10},  {"NENNWEINH", 1, 10},  {"AUSTRG", 3, 10},
    {"AUSTRGEINH", 1, 10}, {"SCHALLPGL", 3, 10},  {"STROEMUNG", 3, 10},  {"RELHUB", 3, 10},
    {"DIFFDRUCK", 3, 10},  {"DRGF", 3, 10},       {"KC_XT", 3, 10},      {"VFORMF", 3, 10},
    {"Z_WERT", 3, 10},     {"NIVEAUEX", 3, 10},   {"NEIGEX", 3, 10},     {"LF_LG", 3, 10},
    {"AKRAFTOHN", 1, 10},  {"AKRFTOEINH", 1, 10}, {"AKRAFTMIT", 1, 10},  {"AKRFTMEINH", 1, 10},
    {"AKRAFTZUL", 1, 10},  {"AKRFTZEINH", 1, 10}, {"DRUCKDIFF", 1, 10},  {"DRUCKDEINH", 1, 10},
    {"STELLDRAW", 1, 10},  {"STBAWEINH", 1, 10},  {"DELTA_PS", 1, 10},   {"D_PS_EINH", 1, 10},
    {"AKRAFTWIRK", 1, 10}, {"AKRFTWEINH", 1, 10}, {"SICHBEIW", 1, 10},   {"HYSTERESE", 1, 10},
    {"FF_FW", 1, 10},
};

// Every column is created as text. For example, the single column ("ITEM", 15) gives "CREATE TABLE
// protab (ITEM TEXT(15))".
QString anlegenSql(const char* tabelle, const std::vector<std::pair<QString, int>>& spalten)
{
    QStringList teile;
    for (const auto& [name, breite] : spalten)
        teile << name + QStringLiteral(" TEXT(") + QString::number(breite) + u')';
    return QStringLiteral("CREATE TABLE ") + QLatin1String(tabelle) + QStringLiteral(" (") + teile.join(QStringLiteral(", ")) +
           u')';
}

// ---- what a row reads of the record ---------------------------------------

QString zelle(const Position& p, Tabelle t, int zeile, int spalte = 1)
{
    // positions::Zelle takes the column before the row. The default column 1 is the value column,
    // and fallSpalten passes columns 1 to 3 for the three cases.
    return positions::Zelle(p.Tab(t), spalte, zeile);
}

QString beschriftung(const Position& p, Tabelle t, int zeile)
{
    // Column 0 of a row holds its label; ProtabZeile25 takes the PN row's label as NP_UNIT.
    return positions::Zelle(p.Tab(t), 0, zeile);
}

// The code of a stored identifier by a fixed table; `sonst` for any other.
QString kuerzel(const QString& kennung, std::initializer_list<std::pair<const char*, const char*>> tabelle,
                const QString& sonst = QString())
{
    // The first pair whose identifier matches exactly wins. An unknown identifier gives `sonst`,
    // which is empty unless a caller passes the stored text.
    for (const auto& [von, nach] : tabelle)
        if (kennung == QLatin1String(von))
            return QString::fromUtf8(nach);
    return sonst;
}

// The style codes by valve-kind index.
QString bauformKuerzel(int index)
{
    // The table has 13 entries; an index below 0 or above 12 gives an empty STYLE.
    static constexpr const char* kCodes[] = {"SS", "AV", "3M", "SOV", "SOV", "SS", "SS",
                                             "mikro", "SBV", "BF", "RV", "-", "-"};
    return index >= 0 && index < int(std::size(kCodes)) ? QString::fromLatin1(kCodes[index]) : QString();
}

QString standards(const Position& p)
{
    // The marker text is written only for a SchwesterStatus of 1 or more; otherwise the column
    // gets an empty text.
    return p.SchwesterStatus >= 1 ? QStringLiteral("!Check!(DRUX)") : QString();
}

// "smallest - largest" of the three cases' required Kv.
QString kvcalcText(const Position& p)
{
    // All three cases count, active or not. For required Kv values of 2.1, 0.8 and 5, the text is
    // the formatted 0.8, then " - ", then the formatted 5.
    const auto& kv = p.Zellen().KvErf;
    const double a = std::min({kv[1], kv[2], kv[3]});
    const double b = std::max({kv[1], kv[2], kv[3]});
    return fields::FormatiereSignifikant(a) + QStringLiteral(" - ") + fields::FormatiereSignifikant(b);
}

QString cvText(const Position& p)
{
    // The Cv is looked up in code table KVSANSI by the stored Kvs text. Only when no entry is
    // found is the parsed Kvs multiplied by KvCvFaktor.
    const QString kvs = p.Dateidaten.kvs_v;
    QString cv;
    fields::SqlTextOfCode(QStringLiteral("KVSANSI"), QStringLiteral("KVS"), kvs, cv);
    if (cv.isEmpty())
        cv = fields::FormatiereSignifikant(fields::ParseFloatText(kvs) * fields::KvCvFaktor);
    return cv;
}

QString splText(const Position& p)
{
    // The loudest of the three cases is written, whether the case is active or not.
    const auto& l = p.Zellen().FallSchallpegel;
    return fields::FormatiereSchallpegel(std::max({l[1], l[2], l[3]}));
}

// "?" when a sized case ended choked or cavitating (flow states 2 and 6).
QString stroemungsMarke(const Position& p)
{
    // Only active cases count, and the first one in state 2 or 6 decides.
    for (int c = 1; c <= 3; ++c) {
        const int s = p.Zellen().Stroemungszustand[c];
        if (p.FallAktiv[std::size_t(c - 1)] && (s == 2 || s == 6))
            return QStringLiteral("?");
    }
    return {};
}

// PROTECTION is chosen here. A row-6 text containing "stell" gives " c". A code that is not a
// whole number, or lies in 13 to 19, gives the row text. A code of 20 or more gives the row text
// only when the seat bore is at most 4. Every other case, and an empty row text, falls back to the
// flow marker.
QString schutzText(Position& p)
{
    const QString t = zelle(p, Tabelle::Ventil2, 6);
    bool ok = false;
    int c = p.Dateidaten.innermat_v.trimmed().toInt(&ok);
    if (!ok)
        c = -1;
    QString ergebnis;
    if (t.contains(QLatin1String("stell"))) {
        ergebnis = QStringLiteral(" c");
    } else if (c == -1 || (c >= 13 && c <= 19)) {
        ergebnis = t;
    } else if (c >= 20) {
        double sitz = p.Zellen().Sitz;
        // The seat bore is converted from sb_ui into the Einheitenoffset slot with case 0, so the
        // 4.0 limit is compared in that unit.
        fields::ConvertUnit(p, QStringLiteral("dn"), sitz, fields::UnitTableMmInch, p.sb_ui, p.Einheitenoffset, 0);
        if (sitz <= 4.0)
            ergebnis = t;
    }
    if (ergebnis.isEmpty())
        ergebnis = stroemungsMarke(p);
    return ergebnis;
}

void setze(DAORecordset& satz, const char* spalte, const QString& wert)
{
    // Writing goes through DaoFeldSetzen, so a value the column refuses is retried as cut text and
    // otherwise left out, without a message.
    DaoFeldSetzen(satz, QLatin1String(spalte), Variant(wert));
}

void setze(DAORecordset& satz, const char* spalte, int wert)
{
    DaoFeldSetzen(satz, QLatin1String(spalte), Variant(wert));
}

// ---- the field objects of a valve that is not grid-based ---------------------

QString anzeige(fields::TPosFeld* feld)
{
    // A null field gives an empty text. `anzeige` gives the display text of index 0, while `text`
    // gives the raw Text.
    return feld ? feld->AnzeigeText(0) : QString();
}

QString text(fields::TPosFeld* feld)
{
    return feld ? feld->Text : QString();
}

// The protab code of list `liste` for the field's chosen entry, else its
// text.
QString protabCode(fields::TPosFeld* feld, int liste)
{
    // With no field, the code is empty. With no list entry chosen, the field's own text is used. A
    // list number or an entry index outside the Protokoll lists gives an empty text, since value()
    // returns an empty string out of range.
    if (!feld)
        return {};
    if (feld->ListenIndex < 0)
        return feld->Text;
    const auto& protokoll = fields::Codelisten.Protokoll;
    return std::size_t(liste) < protokoll.size() ? protokoll[std::size_t(liste)].value(feld->ListenIndex) : QString();
}

// ---- one export ------------------------------------------------------------

void fehlerBox(int von, int bis, int hilfe)
{
    // Shows message entries `von` to `bis` as an error with help context `hilfe`.
    platform::messageDlg(fields::Meldungen(von, bis), platform::MsgKind::Error, platform::mbOK | platform::mbHelp,
                         hilfe);
}

void alteFormBox()
{
    // Tells the user that the table has an older layout. It is shown before a 2.41 or 2.4 row is
    // written and when no layout is recognised.
    platform::messageDlg(fields::Meldungen(515, 519) + u' ' + fields::Meldungen(520, 524),
                         platform::MsgKind::Information, platform::mbOK | platform::mbHelp, 0);
}

QString vorlagenordner()
{
    // The template folder from the settings; an empty default makes the template path start with
    // '/'.
    return platform::ReadSettingString(QStringLiteral("Verzeichnisse"), QStringLiteral("Vorlagen-Verzeichnis"), {});
}

// Each failure message spans three consecutive entries, from the given number to that number + 2.
struct Meldungsnummern {
    int anlegen;      // first of the three entries when creating fails
    int anlegenHilfe; // its help context
    int oeffnen;      // first of the three entries when the folder or table fails
    int oeffnenHilfe;
};
constexpr Meldungsnummern kProtabMeldungen{471, 15095, 477, 15110};
constexpr Meldungsnummern kValvedatMeldungen{474, 15115, 480, 15120};

// Opens the folder of the position's file and the table in it, copying the
// template or creating the table when there is none. False when the export
// has ended (reported).
bool tabelleOeffnen(DbfSitzung& s, const Position& p, const char* tabelle, const QString& anlegen,
                    const Meldungsnummern& m)
{
    // The trailing '/' is needed because the folder is placed directly before the table name and
    // inside the dBase connect string.
    s.ordner = QFileInfo(p.Dateiname).absolutePath() + u'/';
    s.tabelle = QLatin1String(tabelle);
    if (!DaoOeffnen(s)) {
        fehlerBox(m.oeffnen, m.oeffnen + 2, m.oeffnenHilfe);
        return false;
    }
    const QString datei = s.ordner + s.tabelle + QStringLiteral(".dbf");
    // Only a missing .dbf gets a template copy or a CREATE TABLE; an existing table is used as it
    // is.
    if (!QFileInfo::exists(datei)) {
        const QString vorlage = vorlagenordner() + u'/' + s.tabelle + QStringLiteral(".vbf");
        // QFile::copy refuses an existing target, as the file must not be
        // overwritten; the copy of a read-only template must be writable.
        if (QFile::copy(vorlage, datei)) {
            // The owner read and write bits are added to what the copy carries, so rows can be
            // written to it.
            QFile::setPermissions(datei, QFile::permissions(datei) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
        } else {
            // The database error is caught first and only reported, and the function still returns
            // true. Any other exception ends the export with the creation message.
            try {
                s.datenbank->Execute(anlegen, platform::DAOEmptyParam);
            } catch (const platform::EDAOError&) {
                // The opening of the table below fails and is reported too.
                fields::DAOFehlerMelden();
            } catch (const std::exception&) {
                fehlerBox(m.anlegen, m.anlegen + 2, m.anlegenHilfe);
                return false;
            }
        }
    }
    return true;
}

// The key text as the table can hold it: cut to the key column's width, so
// that a tag longer than the column finds its own rows again.
QString schluesselText(DAORecordset& satz, const QString& spalte, const QString& tag)
{
    // The key column's width in the table. A width of 0 or less keeps the whole tag.
    auto feld = satz.GetFields().GetItem(Variant(spalte));
    const int breite = feld->GetSize();
    // For example, with a width of 15, a 19-character tag keeps only its first 15 characters,
    // which is what the column stores for it.
    QString t = breite > 0 ? tag.left(breite) : tag;
    // The table gives its values back without their pad blanks.
    while (t.endsWith(u' '))
        t.chop(1);
    return t;
}

bool gleich(const Variant& wert, const QString& schluessel)
{
    // A numeric key value is compared as its integer text, for example 12 as "12"; any other value
    // is compared by its text exactly.
    return (wert.isNumber() ? QString::number(wert.toInt()) : wert.text()) == schluessel;
}

int zeilenMitSchluessel(DAORecordset& satz, const QString& spalte, const QString& schluessel)
{
    // Counting starts at the current row and leaves the set at its end. This is why
    // ersteZeileRevision moves to the first row again before searching.
    int n = 0;
    while (!satz.GetEOF()) {
        if (gleich(satz.GetCollect(Variant(spalte)), schluessel))
            ++n;
        satz.MoveNext();
    }
    return n;
}

// Moves to the first row of the key and reads its revision number.
int ersteZeileRevision(DAORecordset& satz, const QString& spalte, const QString& schluessel, const char* revision)
{
    // The callers use this only when at least one row carries the key, so the search stops on that
    // row.
    satz.MoveFirst();
    while (!satz.GetEOF() && !gleich(satz.GetCollect(Variant(spalte)), schluessel))
        satz.MoveNext();
    const Variant r = satz.GetCollect(Variant(QLatin1String(revision)));
    if (r.isNumber())
        return int(r.toInt());
    bool ok = false;
    const int n = r.text().trimmed().toInt(&ok);
    // This is caught by the writers' std::exception handler: the failure message is shown and no
    // row is changed.
    if (!ok)
        throw std::runtime_error("the revision is not a whole number");
    return n;
}

bool istPosDatei(const Position& p)
{
    // The suffix is compared in lower case, so "A.POS" and "a.pos" both count.
    return QFileInfo(p.Dateiname).suffix().toLower() == u"pos";
}

} // namespace

void SetzeRevAltFrage(RevAltFrageFunktion frage)
{
    revAltFrage() = std::move(frage);
}

DbfSitzung::DbfSitzung() = default;

DbfSitzung::~DbfSitzung()
{
    // Because the destructor closes the session, every early return in the writers closes the set
    // and the database.
    DaoSchliessen(*this);
}

bool DaoOeffnen(DbfSitzung& s)
{
    try {
        // The engine is started on first use. Any exception, from the start or from the open,
        // gives false with nothing reported here.
        if (!fields::DAOEngine)
            fields::ZugriffDAOStart();
        s.datenbank = fields::DAOEngine->OpenDatabase(QString(), false, false,
                                                      QStringLiteral("dBase IV;DATABASE=") + s.ordner);
        return true;
    } catch (...) {
        return false;
    }
}

void DaoFeldSetzen(DAORecordset& satz, const QString& spalte, const Variant& wert)
{
    try {
        // When the direct write fails, the value is written again as text cut to the column width.
        // For example, a 14-character text goes into a column of width 10 as its first 10
        // characters, and a number goes in as its integer text.
        satz.SetCollect(Variant(spalte), wert);
    } catch (...) {
        try {
            auto feld = satz.GetFields().GetItem(Variant(spalte));
            const QString text = wert.isNumber() ? QString::number(wert.toInt()) : wert.text();
            feld->SetValue(Variant(text.left(std::max(0, int(feld->GetSize())))));
        } catch (...) {
            // The column stays as it was.
        }
    }
}

void DaoSchliessen(DbfSitzung& s)
{
    try {
        // The set is closed before the database, and errors on closing are ignored. The resets
        // make a second call, such as from the destructor after an explicit close, do nothing.
        if (s.satz)
            s.satz->Close();
    } catch (...) {
    }
    s.satz.reset();
    try {
        if (s.datenbank)
            s.datenbank->Close();
    } catch (...) {
    }
    s.datenbank.reset();
}

QString ProtabTabelleAnlegenSql()
{
    std::vector<std::pair<QString, int>> spalten;
    for (const Spalte& s : kProtabSpalten)
        spalten.emplace_back(QLatin1String(s.name), s.breite);
    return anlegenSql("protab", spalten);
}

QString ValvedatTabelleAnlegenSql()
{
    std::vector<std::pair<QString, int>> spalten;
    for (const Gruppe& g : kValvedatSpalten) {
        if (g.anzahl == 1)
            spalten.emplace_back(QLatin1String(g.name), g.breite);
        else
            for (int i = 1; i <= g.anzahl; ++i)
                spalten.emplace_back(QLatin1String(g.name) + QString::number(i), g.breite);
    }
    return anlegenSql("valvedat", spalten);
}

// The first column, in table order, whose upper-cased name is BLATT, BLANK1 or NP_UNIT decides the
// layout. A table with none of them gives an empty text, which ProtabSchreiben refuses.
QString ProtabLayout(DAORecordset& satz)
{
    platform::DAOFields& felder = satz.GetFields();
    const int n = felder.GetCount();
    for (int i = 0; i < n; ++i) {
        const QString name = felder.GetItem(Variant(i))->GetName().toUpper();
        if (name == u"BLATT")
            return QStringLiteral("2.4");
        if (name == u"BLANK1")
            return QStringLiteral("2.41");
        if (name == u"NP_UNIT")
            return QStringLiteral("2.5");
    }
    return {};
}

// ---- protab rows -----------------------------------------------------------

void ProtabZeileVersion(Position& p, DAORecordset& satz, const QString& layout)
{
    // Only layout 2.5 is written without a notice. Any other text shows the notice, and a text
    // that is neither 2.41 nor 2.4 writes no columns.
    if (layout == u"2.5") {
        ProtabZeile25(p, satz);
        return;
    }
    alteFormBox();
    if (layout == u"2.41")
        ProtabZeile2_41(p, satz);
    else if (layout == u"2.4")
        ProtabZeile24(p, satz);
}

namespace {

// What the rows of layouts 2.5 and 2.41 write alike: the identification, the
// valve's shown cells and its codes by the file's identifiers.
void protabGemeinsam(Position& p, DAORecordset& satz)
{
    const positions::Dateiwerte& w = p.Dateidaten;
    // ITEM, TAG, REVISION and ALTERNATIV are written here, with the number 1 for the latter two;
    // ProtabSchreiben overwrites those afterwards when it writes a revision or an alternative.
    setze(satz, "ITEM", p.PosNr);
    setze(satz, "REVISION", 1);
    setze(satz, "ALTERNATIV", 1);
    setze(satz, "TAG", p.MessNr);
    setze(satz, "STYLE", bauformKuerzel(p.BauformIndex));
    setze(satz, "Type", zelle(p, Tabelle::Ventil1, 1));
    setze(satz, "DN", zelle(p, Tabelle::Ventil1, 2));
    setze(satz, "PN", zelle(p, Tabelle::Ventil1, 3));
    setze(satz, "BODY_MAT", zelle(p, Tabelle::Ventil1, 4));
    setze(satz, "PACKING", kuerzel(w.packing_v, {{"PTFE", "P"}, {"Graphit", "G"}}));
    setze(satz, "SEALING", kuerzel(w.sealing_v, {{"metallisch", "m"}, {"eingeschl.", "e"}, {"weichd.", "w"}}));
    setze(satz, "LEAKAGE", zelle(p, Tabelle::Ventil2, 4));
    setze(satz, "PRESSUREB", kuerzel(w.balanced_v, {{"ohne", "-"}, {"Graphit", "G"}, {"PTFE", "P"}}));
    setze(satz, "CHARACTER", kuerzel(w.charact_v, {{"glp", "log"}, {"lin", "lin"}, {"az", "a/z"}}));
    setze(satz, "NOIS_RED", kuerzel(w.noisred_v, {{"-", "-"}, {"I", "ST1"}, {"II", "ST2"}, {"III", "ST3"}}));
    setze(satz, "SPL", splText(p));
    setze(satz, "FLOW_DIR", kuerzel(w.fdirection_v, {{"FTO", "FTO"}, {"FTC", "FTC"}}));
    // BONNET is the only column here that keeps the stored identifier when it has no code; the
    // other unknown identifiers give an empty text.
    setze(satz, "BONNET", kuerzel(w.bonnet_v, {{"standard", "std"}, {"Isoteil", "IT"}, {"Balgteil", "B"}}, w.bonnet_v));
    setze(satz, "ACTUA_T", zelle(p, Tabelle::Antrieb, 3));
    setze(satz, "SIZE", zelle(p, Tabelle::Antrieb, 5));
    setze(satz, "STROKE", zelle(p, Tabelle::Ventil1, 9));
    setze(satz, "SPRING_R", zelle(p, Tabelle::Antrieb, 6));
    setze(satz, "FAIL_S_P", kuerzel(w.failsafe_v, {{"ausfahrend", "FC"}, {"einfahrend", "FO"}}));
}

} // namespace

void ProtabZeile25(Position& p, DAORecordset& satz)
{
    // A position without a valve, or with a valve whose data are not held in the grids, is written
    // from the valve's field objects instead of the table cells.
    if (const TVentil* ventil = VentilVon(p); !ventil || !ventil->DatenInGittern()) {
        ProtabZeileVentil(p, satz);
        return;
    }
    protabGemeinsam(p, satz);
    setze(satz, "STANDARDS", standards(p));
    setze(satz, "PLUG_SEAT", zelle(p, Tabelle::Ventil2, 6));
    setze(satz, "PROTECTION", schutzText(p));
    // NP_UNIT is the label of the PN row, not a value cell.
    setze(satz, "NP_UNIT", beschriftung(p, Tabelle::Ventil1, 3));
    setze(satz, "KVCALC", kvcalcText(p));
    setze(satz, "KVS", p.Dateidaten.kvs_v);
    setze(satz, "CV", cvText(p));
    setze(satz, "SHUTOFF", zelle(p, Tabelle::Ergebnis4, 3));
}

void ProtabZeileVentil(Position& p, DAORecordset& satz)
{
    // `basis` supplies the type field and `ventil` the data fields. Without a TVentil, every
    // feldVon gives null and those columns get empty texts.
    auto* basis = p.Ventil.get();
    const TVentil* ventil = VentilVon(p);
    // A field the valve does not have gives an empty value.
    auto feldVon = [ventil](Ventilfeld welches) -> fields::TPosFeld* {
        return ventil ? ventil->Datenfeld(welches) : nullptr;
    };

    setze(satz, "ITEM", p.PosNr);
    setze(satz, "REVISION", 1);
    setze(satz, "ALTERNATIV", 1);
    setze(satz, "TAG", p.MessNr);
    setze(satz, "STYLE", bauformKuerzel(p.BauformIndex));
    setze(satz, "STANDARDS", standards(p));
    // PROTECTION is written only when there is a marker; otherwise the column keeps what the row
    // had, the old value when a revision is written.
    if (const QString marke = stroemungsMarke(p); !marke.isEmpty())
        setze(satz, "PROTECTION", marke);
    const QString kegel = anzeige(feldVon(Ventilfeld::KegelWerk));
    // For example, plug text "A", seat text "B" and inner-parts text "C" give "A BC". The blank
    // appears only when the plug text is not empty.
    setze(satz, "PLUG_SEAT",
          kegel + (kegel.isEmpty() ? QString() : QStringLiteral(" ")) + anzeige(feldVon(Ventilfeld::SitzWerk)) +
              anzeige(feldVon(Ventilfeld::InnenteileWerk)));
    setze(satz, "Type", anzeige(basis ? basis->VentilTyp : nullptr));
    setze(satz, "DN", text(feldVon(Ventilfeld::DN)));
    fields::TPosFeld* pn = feldVon(Ventilfeld::PN);
    // NP_UNIT comes from the PN field's companion field; with no PN field it is empty.
    setze(satz, "NP_UNIT", anzeige(pn ? pn->Begleitfeld : nullptr));
    setze(satz, "PN", text(pn));
    setze(satz, "BODY_MAT", anzeige(feldVon(Ventilfeld::Werkstoff)));
    setze(satz, "PACKING", protabCode(feldVon(Ventilfeld::Stopfb), fields::kListeSTOPFB));
    setze(satz, "SEALING", protabCode(feldVon(Ventilfeld::Dichtk), fields::kListeDICHTK));
    // LEAKAGE is written only when the valve has that field, so otherwise the column keeps its
    // previous content.
    if (fields::TPosFeld* leck = feldVon(Ventilfeld::Leckagekl))
        setze(satz, "LEAKAGE", anzeige(leck));
    setze(satz, "CHARACTER", protabCode(feldVon(Ventilfeld::KL), fields::kListeKL));
    setze(satz, "KVCALC", kvcalcText(p));
    setze(satz, "KVS", p.Dateidaten.kvs_v);
    setze(satz, "CV", cvText(p));
    setze(satz, "NOIS_RED", protabCode(feldVon(Ventilfeld::Geraeuschminderung), fields::kListeST));
    setze(satz, "SPL", splText(p));
    setze(satz, "FLOW_DIR", protabCode(feldVon(Ventilfeld::FLR), fields::kListeFLR));
    setze(satz, "BONNET", protabCode(feldVon(Ventilfeld::Oberteil), fields::kListeOTEIL));
    setze(satz, "ACTUA_T", anzeige(feldVon(Ventilfeld::AntriebsTyp)));
    setze(satz, "SIZE", text(feldVon(Ventilfeld::MembranF)));
    setze(satz, "STROKE", text(feldVon(Ventilfeld::Hub)));
    setze(satz, "SPRING_R", text(feldVon(Ventilfeld::StellDruckB)));
    setze(satz, "FAIL_S_P", protabCode(feldVon(Ventilfeld::SicherheitsSt), fields::kListeSICHST));
}

void ProtabZeile2_41(Position& p, DAORecordset& satz)
{
    protabGemeinsam(p, satz);
    // Layout 2.41 adds the Kvs row's text as KVS_CV to the columns the two layouts share.
    setze(satz, "KVS_CV", zelle(p, Tabelle::Ventil1, 6));
}

void ProtabZeile24(Position& p, DAORecordset& satz)
{
    // Layout 2.4 has its own column names and writes the position number as Blatt.
    setze(satz, "Blatt", p.PosNr);
    setze(satz, "Revision", 1);
    setze(satz, "Alternativ", 1);
    setze(satz, "Messtelle", p.MessNr);
    setze(satz, "Bauart", zelle(p, Tabelle::Ventil1, 0));
    setze(satz, "Typ", zelle(p, Tabelle::Ventil1, 1));
    setze(satz, "DN", zelle(p, Tabelle::Ventil1, 2));
    setze(satz, "PN", zelle(p, Tabelle::Ventil1, 3));
    setze(satz, "Gehaeuse", zelle(p, Tabelle::Ventil1, 4));
    // TextVorKlammer is applied to the packing, seat-edge and balancing texts in this layout; the
    // other cells go in as shown.
    setze(satz, "Stopfbuchs", fields::TextVorKlammer(zelle(p, Tabelle::Ventil2, 1)));
    setze(satz, "Dichtkante", fields::TextVorKlammer(zelle(p, Tabelle::Ventil2, 2)));
    setze(satz, "Leckrate", zelle(p, Tabelle::Ventil2, 4));
    setze(satz, "Druckentl", fields::TextVorKlammer(zelle(p, Tabelle::Ventil2, 3)));
    setze(satz, "Kennlinie", zelle(p, Tabelle::Ventil1, 7));
    setze(satz, "KvsWert", zelle(p, Tabelle::Ventil1, 6));
    setze(satz, "Stroemteil", zelle(p, Tabelle::Ventil1, 5));
    setze(satz, "Oberteil", zelle(p, Tabelle::Ventil2, 5));
    setze(satz, "Antriebsty", zelle(p, Tabelle::Antrieb, 3));
    setze(satz, "Groesse", zelle(p, Tabelle::Antrieb, 5));
    setze(satz, "Hub", zelle(p, Tabelle::Ventil1, 9));
    setze(satz, "Federberei", zelle(p, Tabelle::Antrieb, 6));
    setze(satz, "Sicherheit", zelle(p, Tabelle::Antrieb, 4));
}

void ProtabSchreiben(Position& p)
{
    DbfSitzung s;
    // A failed open has already been reported. The DbfSitzung destructor closes whatever was
    // opened.
    if (!tabelleOeffnen(s, p, "protab", ProtabTabelleAnlegenSql(), kProtabMeldungen))
        return;
    try {
        s.satz = s.datenbank->OpenRecordset(s.tabelle, platform::dbOpenDynaset, platform::DAOEmptyParam);
        DAORecordset& satz = *s.satz;
        const QString layout = ProtabLayout(satz);
        if (layout.isEmpty()) {
            // No column tells the layout, so no key column finds the tag:
            // such a table is not written.
            alteFormBox();
            return;
        }
        // The tag is looked up in column MESSTELLE for layout 2.4 and in TAG for the other
        // layouts.
        const QString schluessel = layout == u"2.4" ? QStringLiteral("MESSTELLE") : QStringLiteral("TAG");
        const QString tag = schluesselText(satz, schluessel, p.MessNr);
        const int n = zeilenMitSchluessel(satz, schluessel, tag);
        // When no row has the tag, a new row is added without asking, with revision and
        // alternative 1 from the row writer.
        if (n == 0) {
            satz.AddNew();
            ProtabZeileVersion(p, satz, layout);
            satz.Update();
        } else {
            // When the tag has rows, the callback is asked with text 532; without a callback the
            // answer is 2 and nothing is written.
            const int antwort = revAltFrage() ? revAltFrage()(fields::DbMeldungsText(532)) : 2;
            if (antwort == kRevision) {
                // Only the first row of the tag is rewritten. If its revision is 3, the row gets
                // the current data and revision 4.
                const int r = ersteZeileRevision(satz, schluessel, tag, "REVISION");
                satz.Edit();
                ProtabZeileVersion(p, satz, layout);
                // This is written after the row writer, so its revision 1 is replaced by the
                // incremented number.
                DaoFeldSetzen(satz, QStringLiteral("REVISION"), Variant(r + 1));
                satz.Update();
            } else if (antwort == kAlternative) {
                satz.AddNew();
                ProtabZeileVersion(p, satz, layout);
                // The alternative number is the count of rows with the tag plus one: with two
                // rows, the new row gets 3.
                DaoFeldSetzen(satz, QStringLiteral("ALTERNATIV"), Variant(n + 1));
                satz.Update();
            }
        }
    } catch (const platform::EDAOError&) {
        // Database errors are reported by DAOFehlerMelden. Other exceptions, including a revision
        // that is not a whole number, show the open-failure message.
        fields::DAOFehlerMelden();
    } catch (const std::exception&) {
        fehlerBox(kProtabMeldungen.oeffnen, kProtabMeldungen.oeffnen + 2, kProtabMeldungen.oeffnenHilfe);
    }
}

// ---- valvedat ----------------------------------------------------------------

namespace {

// A unit text of the position's unit system: the entry at `index` of list
// `si` or `us`.
QString einheit(const Position& p, int si, int us, int index)
{
    // Only the exact text "SI" selects the SI list; any other unit system takes the US list.
    const int liste = p.Einheitensystem == u"SI" ? si : us;
    return fields::UnitLists[std::size_t(liste)].value(index);
}

// A unit text as a dBase column holds it: its first superscript three
// written as "^3".
QString EinheitHoch3(const QString& text)
{
    // Only the first superscript three is replaced. For example, "m³/h" becomes "m^3/h", while a
    // text without one is returned unchanged.
    QString s = text;
    if (const qsizetype i = s.indexOf(QChar(0x00B3)); i >= 0)
        s.replace(i, 1, QStringLiteral("^3"));
    return s;
}

struct Zellspalte {
    const char* spalte;
    Tabelle tabelle;
    int zeile;
};

// Values of a table's value column.
constexpr Zellspalte kEinzelwerte[] = {
    {"BAUREIHE", Tabelle::Ventil1, 0},    {"VENTILTYP", Tabelle::Ventil1, 1},  {"NENNWDN", Tabelle::Ventil1, 2},
    {"NENNDRCKST", Tabelle::Ventil1, 3},  {"WERKSTOFF", Tabelle::Ventil1, 4},  {"GERMIND", Tabelle::Ventil1, 5},
    {"KVSWERT", Tabelle::Ventil1, 6},     {"KENNLINIE", Tabelle::Ventil1, 7},  {"FLIESSR", Tabelle::Ventil1, 8},
    {"HUB", Tabelle::Ventil1, 9},         {"SITZBOHR", Tabelle::Ventil1, 10},  {"KEGELSTD", Tabelle::Ventil2, 0},
    {"DICHTKANTE", Tabelle::Ventil2, 2},  {"LECKAGEKL", Tabelle::Ventil2, 4},  {"VOBERTEIL", Tabelle::Ventil2, 5},
    {"ISOLATION", Tabelle::Rohr, 0},      {"ROHRTYP", Tabelle::Rohr, 1},       {"ENENNW", Tabelle::Rohr, 2},
    {"ANENNW", Tabelle::Rohr, 3},         {"SCHALLG", Tabelle::Rohr, 4},       {"DICHTEROHR", Tabelle::Rohr, 5},
    {"INNEND", Tabelle::Rohr, 6},         {"WANDST", Tabelle::Rohr, 7},        {"E_PMAX", Tabelle::Antrieb, 0},
    {"A_PMAX", Tabelle::Antrieb, 1},      {"E_TMAX", Tabelle::Antrieb, 2},     {"ANTRTYP", Tabelle::Antrieb, 3},
    {"SICHSTELL", Tabelle::Antrieb, 4},   {"MEMBRANFL", Tabelle::Antrieb, 5},  {"STELLDRBER", Tabelle::Antrieb, 6},
    {"ZULUFT", Tabelle::Antrieb, 7},      {"AKRAFTOHN", Tabelle::Ergebnis4, 0}, {"AKRAFTMIT", Tabelle::Ergebnis4, 1},
    {"AKRAFTZUL", Tabelle::Ergebnis4, 2}, {"DRUCKDIFF", Tabelle::Ergebnis4, 3}, {"STELLDRAW", Tabelle::Ergebnis4, 4},
    {"DELTA_PS", Tabelle::Ergebnis5, 0},  {"AKRAFTWIRK", Tabelle::Ergebnis5, 1}, {"SICHBEIW", Tabelle::Ergebnis5, 2},
    {"HYSTERESE", Tabelle::Ergebnis5, 3}, {"FF_FW", Tabelle::Ergebnis5, 4},
};

// Values of the three operating cases (columns 1 to 3), whatever the state
// (the medium's values follow the state of matter).
constexpr Zellspalte kFallwerte[] = {
    {"DFRATE", Tabelle::Prozess, 1},    {"EDRUCK", Tabelle::Prozess, 2},    {"ADRUCK", Tabelle::Prozess, 3},
    {"ETEMP", Tabelle::Prozess, 4},     {"KV_WERT", Tabelle::Ergebnis1, 0},
    {"NENNWEITE", Tabelle::Ergebnis1, 1}, {"AUSTRG", Tabelle::Ergebnis1, 2}, {"SCHALLPGL", Tabelle::Ergebnis1, 3},
    {"STROEMUNG", Tabelle::Ergebnis1, 4}, {"RELHUB", Tabelle::Ergebnis2, 0}, {"DIFFDRUCK", Tabelle::Ergebnis2, 1},
    {"DRGF", Tabelle::Ergebnis2, 2},    {"KC_XT", Tabelle::Ergebnis2, 3},   {"VFORMF", Tabelle::Ergebnis2, 4},
};

// Unit columns whose list does not depend on the state of matter.
struct Einheitspalte {
    const char* spalte;
    int (*index)(const Position&);
    int si, us;
};
// Each entry reads the position's unit index for its column. `si` and `us` are the numbers of the
// unit lists that `einheit` picks by the unit system.
const Einheitspalte kEinheiten[] = {
    {"EDRUCKEINH", [](const Position& p) { return p.p1_ui; }, 21, 22},
    {"ADRUCKEINH", [](const Position& p) { return p.p2_ui; }, 25, 26},
    {"ETEMPEINH", [](const Position& p) { return p.t1_ui; }, 27, 28},
    {"VISKOEINH", [](const Position& p) { return p.ny_ui; }, 29, 30},
    {"SBEINH", [](const Position& p) { return p.sb_ui; }, 36, 37},
    {"MEMBFLEINH", [](const Position& p) { return p.diapha_ui; }, 44, 45},
    {"SDBEINH", [](const Position& p) { return p.benchra_ui; }, 23, 24},
    {"WANDSTEINH", [](const Position& p) { return p.ws_ui; }, 36, 37},
    {"KDRUCKEINH", [](const Position& p) { return p.pc_ui; }, 21, 22},
    {"HUBEINH", [](const Position& p) { return p.travel_ui; }, 36, 37},
    {"KSTDEINH", [](const Position& p) { return p.kd_ui; }, 36, 37},
    {"SCHALLGEIN", [](const Position& p) { return p.cr_ui; }, 32, 33},
    {"INNENDEINH", [](const Position& p) { return p.di_ui; }, 36, 37},
    {"E_PMAXEINH", [](const Position& p) { return p.p1max_ui; }, 21, 22},
    {"A_PMAXEINH", [](const Position& p) { return p.p2min_ui; }, 21, 22},
    {"E_TMAXEINH", [](const Position& p) { return p.t1max_ui; }, 27, 28},
    {"ZULUFTEINH", [](const Position& p) { return p.supply_ui; }, 23, 24},
    {"AKRFTOEINH", [](const Position& p) { return p.freq_wo_ui; }, 46, 47},
    {"AKRFTMEINH", [](const Position& p) { return p.freq_w_ui; }, 46, 47},
    {"AKRFTZEINH", [](const Position& p) { return p.fmax_ui; }, 46, 47},
    {"DRUCKDEINH", [](const Position& p) { return p.dpmax_ui; }, 23, 24},
    {"STBAWEINH", [](const Position& p) { return p.ps0req_ui; }, 23, 24},
    {"D_PS_EINH", [](const Position& p) { return p.dps_ui; }, 23, 24},
    {"AKRFTWEINH", [](const Position& p) { return p.fa_ui; }, 46, 47},
};

// Unit columns that name a size, pressure or flow-coefficient standard by
// a language text: entry `erster` for index 0, the next for index 1.
struct Normspalte {
    const char* spalte;
    int (*index)(const Position&);
    bool ergebnisTexte;
    int erster;
};
// `erster` is the number of the text that index 0 selects, and index 1 takes the next one.
// `ergebnisTexte` chooses the result texts instead of the data-sheet texts.
const Normspalte kNormen[] = {
    {"NWDNEINH", [](const Position& p) { return p.dn_ui; }, false, 28},
    {"NDRUCKEINH", [](const Position& p) { return p.pn_ui; }, false, 30},
    {"KVSEINH", [](const Position& p) { return p.kvs_ui; }, false, 32},
    {"ENENNWEINH", [](const Position& p) { return p.dn1_ui; }, false, 28},
    {"ANENNWEINH", [](const Position& p) { return p.dn2_ui; }, false, 28},
    {"KV_EINH", [](const Position& p) { return p.kv_ui; }, true, 10},
};

void fallSpalten(Position& p, DAORecordset& satz, const char* stamm, Tabelle t, int zeile)
{
    // Column c of the table cell goes into the column named by the stem plus c, for example
    // EDRUCK1 to EDRUCK3 from the inlet-pressure row.
    for (int c = 1; c <= 3; ++c)
        DaoFeldSetzen(satz, QLatin1String(stamm) + QString::number(c), Variant(zelle(p, t, zeile, c)));
}

} // namespace

void ValvedatZeile(Position& p, DAORecordset& satz)
{
    // REVISION and ALTERNATIV are not written here; ValvedatSchreiben sets them after the row for
    // each of its cases.
    setze(satz, "POSITION", p.PosNr);
    setze(satz, "MESSTELLE", p.MessNr);
    const positions::Kopftexte kopf = positions::KopfTexte(p);
    setze(satz, "MEDIUM", kopf.Medium);
    setze(satz, "ZUSTAND", kopf.Zustand);
    setze(satz, "VBAUFORM", kopf.Bauform);
    setze(satz, "ABAUFORM", kopf.Antriebsbauform);
    setze(satz, "AUFTRNR", p.Angebotsnr);
    setze(satz, "KUNDE", p.Kunde);
    setze(satz, "PROJEKT", p.Projektnr);
    setze(satz, "BEARBEITER", p.BearbeitetVon);

    for (const Zellspalte& f : kFallwerte)
        fallSpalten(p, satz, f.spalte, f.tabelle, f.zeile);
    for (const Zellspalte& e : kEinzelwerte)
        setze(satz, e.spalte, zelle(p, e.tabelle, e.zeile));
    setze(satz, "STOPFBU", fields::TextVorKlammer(zelle(p, Tabelle::Ventil2, 1)));
    setze(satz, "DRUCKENTL", fields::TextVorKlammer(zelle(p, Tabelle::Ventil2, 3)));

    for (const Einheitspalte& e : kEinheiten)
        setze(satz, e.spalte, einheit(p, e.si, e.us, e.index(p)));
    setze(satz, "DICHTREINH", EinheitHoch3(einheit(p, 15, 16, p.rhor_ui)));
    // The required nominal sizes are shown in mm or in inches by the
    // record's own choice, whatever the unit system (the US list would
    // name mm beside inch values).
    setze(satz, "NENNWEINH", fields::UnitLists[36].value(p.ErgebnisInZoll() ? 1 : 0));
    for (const Normspalte& n : kNormen) {
        const int i = n.index(p);
        // An index other than 0 or 1 leaves the column with whatever the row already held.
        if (i != 0 && i != 1)
            continue;
        const fields::Textgruppe& gruppe = n.ergebnisTexte ? fields::Texte().Ergebnis : fields::Texte().Datenblatt;
        setze(satz, n.spalte, fields::Text(gruppe, n.erster + i));
    }

    // The medium's values and the state-dependent units: none without a
    // state of matter, the density for each state.
    const int z = p.Zustand;
    // Each state picks its pair of lists for flow and density. For example, state 1 takes flow
    // lists 1 (SI) or 4 (US) and density lists 13 or 14. A state outside 0 to 2 writes no density,
    // flow or velocity unit.
    if (z >= 0 && z <= 2) {
        fallSpalten(p, satz, "DICHTE", Tabelle::Medium, 1);
        static constexpr int kFluss[3][2] = {{0, 3}, {1, 4}, {2, 5}};
        static constexpr int kDichte[3][2] = {{9, 10}, {13, 14}, {11, 12}};
        setze(satz, "DFREINH", EinheitHoch3(einheit(p, kFluss[z][0], kFluss[z][1], p.q_ui)));
        setze(satz, "DICHTEEINH", EinheitHoch3(einheit(p, kDichte[z][0], kDichte[z][1], p.rho_ui)));
        // State 0 takes velocity lists 32 and 33; states 1 and 2 take lists 34 and 35.
        setze(satz, "AUSTRGEINH", z == 0 ? einheit(p, 32, 33, p.w_ui) : einheit(p, 34, 35, p.w_ui));
    }
    // The medium table's rows differ by state. For state 0, row 2 is the vapour pressure, row 3
    // the critical pressure and row 4 the viscosity. For state 1, row 2 is the isentropic exponent
    // and row 3 the viscosity. State 2 adds the real-gas factor in row 3 and moves the viscosity
    // to row 4.
    if (z == 0) {
        fallSpalten(p, satz, "DAMPFDR", Tabelle::Medium, 2);
        setze(satz, "DMPFDREINH", einheit(p, 21, 22, p.pv_ui));
        fallSpalten(p, satz, "KRITDRUCK", Tabelle::Medium, 3);
        fallSpalten(p, satz, "VISKOSIT", Tabelle::Medium, 4);
    } else if (z == 1) {
        fallSpalten(p, satz, "ISENTROP", Tabelle::Medium, 2);
        fallSpalten(p, satz, "VISKOSIT", Tabelle::Medium, 3);
    } else if (z == 2) {
        fallSpalten(p, satz, "ISENTROP", Tabelle::Medium, 2);
        fallSpalten(p, satz, "REALGASF", Tabelle::Medium, 3);
        fallSpalten(p, satz, "VISKOSIT", Tabelle::Medium, 4);
    }

    // The noise values by state and calculation standard; a record without
    // a state takes them as a medium that is no liquid.
    const QString& standard = p.Rechenstandard;
    // Only KORDAN, VDMA 89 and VDMA 79 write noise columns; any other standard leaves all four
    // column groups empty.
    const bool mitTermen = standard == u"KORDAN" || standard == u"VDMA 89";
    const bool vdma79 = standard == u"VDMA 79";
    if (z == 0 && mitTermen) {
        fallSpalten(p, satz, "Z_WERT", Tabelle::Ergebnis3, 0);
        fallSpalten(p, satz, "NIVEAUEX", Tabelle::Ergebnis3, 1);
        fallSpalten(p, satz, "NEIGEX", Tabelle::Ergebnis3, 2);
        fallSpalten(p, satz, "LF_LG", Tabelle::Ergebnis3, 3);
    } else if (z == 0 && vdma79) {
        // The table shows a liquid's Delta LF under VDMA 79 in row 1, right
        // after zy; it has no row 3 then.
        fallSpalten(p, satz, "Z_WERT", Tabelle::Ergebnis3, 0);
        fallSpalten(p, satz, "LF_LG", Tabelle::Ergebnis3, 1);
    } else if (z != 0 && mitTermen) {
        fallSpalten(p, satz, "NIVEAUEX", Tabelle::Ergebnis3, 0);
        fallSpalten(p, satz, "NEIGEX", Tabelle::Ergebnis3, 1);
    } else if (z != 0 && vdma79) {
        fallSpalten(p, satz, "LF_LG", Tabelle::Ergebnis3, 0);
    }
}

void ValvedatSchreiben(Position& p)
{
    DbfSitzung s;
    if (!tabelleOeffnen(s, p, "valvedat", ValvedatTabelleAnlegenSql(), kValvedatMeldungen))
        return;
    // Every failure once the table is there, a database error too, is told
    // in one box.
    try {
        s.satz = s.datenbank->OpenRecordset(s.tabelle, platform::dbOpenDynaset, platform::DAOEmptyParam);
        DAORecordset& satz = *s.satz;
        const QString schluessel = QStringLiteral("MESSTELLE");
        const QString tag = schluesselText(satz, schluessel, p.MessNr);
        const int n = zeilenMitSchluessel(satz, schluessel, tag);
        // A new row gets revision 1 and alternative 1 after the row data.
        if (n == 0) {
            satz.AddNew();
            ValvedatZeile(p, satz);
            setze(satz, "REVISION", 1);
            setze(satz, "ALTERNATIV", 1);
            satz.Update();
        } else {
            // The question uses message entries 533 to 534. Without a callback the answer is 2 and
            // the table is left as it was.
            const int antwort =
                revAltFrage() ? revAltFrage()(fields::Meldungen(533, 534)) : 2;
            if (antwort == kRevision) {
                // The first row of the tag is rewritten, with its revision raised by one.
                const int r = ersteZeileRevision(satz, schluessel, tag, "REVISION");
                satz.Edit();
                ValvedatZeile(p, satz);
                setze(satz, "REVISION", r + 1);
                satz.Update();
            } else if (antwort == kAlternative) {
                satz.AddNew();
                ValvedatZeile(p, satz);
                // A new alternative is numbered from the count of rows with the tag plus one, and
                // it starts again at revision 1.
                setze(satz, "ALTERNATIV", n + 1);
                setze(satz, "REVISION", 1);
                satz.Update();
            }
        }
    } catch (const std::exception&) {
        fehlerBox(kValvedatMeldungen.oeffnen, kValvedatMeldungen.oeffnen + 2, kValvedatMeldungen.oeffnenHilfe);
    }
}

void ProtabExport(Position& p)
{
    // The project table is written only when the option is set and the saved file has the suffix
    // "pos".
    if (fields::Optionen().ProjekttabelleErzeugen && istPosDatei(p))
        ProtabSchreiben(p);
}

void ValvedatExport(Position& p)
{
    // The valve data table needs its own option, besides the "pos" suffix, so either table can be
    // written without the other.
    if (fields::Optionen().VentildatentabelleErzeugen && istPosDatei(p))
        ValvedatSchreiben(p);
}

void DbfExporteEinrichten()
{
    // Both exports are registered with the save hook, the project table first; each then checks
    // its own option on every save.
    positions::ExportNachSpeichernAnmelden(ProtabExport);
    positions::ExportNachSpeichernAnmelden(ValvedatExport);
}

} // namespace valves
