// The valve, pipe and actuator sections of a position file: what the
// grid-based valve writes when its tree is saved, and the reading back,
// including the ANSI nominal values turned into DIN ones.
#include "positions/posdatei.h"
#include "positions/posdatei_intern.h"

#include "fields/textgruppen.h"
#include "positions/position.h"

#include "fields/codelisten.h"
#include "fields/felder_db.h"
#include "fields/numtext.h"
#include "platform/inifile.h"
#include "positions/enefile.h"
#include "positions/lesedienste.h"
#include "positions/posformat.h"
#include "positions/projekttabelle.h"
#include "positions/rechenzellen.h"


#include <algorithm>
#include <span>
#include <typeinfo>

namespace positions {

namespace posdatei {

void ZelleAusDatei(Gitter& grid, int spalte, int zeile, const QString& text)
{
    if (zeile < 0)
        return;
    if (zeile >= grid.Zeilen()) {
        if (text.isEmpty())
            return;
        grid.SetzeZeilen(zeile + 1);
    }
    grid.SetzeZelle(spalte, zeile, text);
}

void Name::langAnhaengen(char16_t c)
{
    if (lang_.isNull())
        lang_ = QString(reinterpret_cast<const QChar*>(z_), n_);
    lang_ += QChar(c);
}

Name& Name::operator<<(int zahl)
{
    unsigned betrag = zahl < 0 ? 0u - unsigned(zahl) : unsigned(zahl);
    int laenge = zahl < 0 ? 2 : 1;
    for (unsigned t = betrag; t >= 10; t /= 10)
        ++laenge;
    // Straight into the room on the stack, last digit first.
    if (n_ + laenge <= kPlatz) {
        char16_t* p = z_ + n_ + laenge;
        do {
            *--p = char16_t(u'0' + betrag % 10);
            betrag /= 10;
        } while (betrag != 0);
        if (zahl < 0)
            *--p = u'-';
        n_ += laenge;
        return *this;
    }
    char16_t ziffern[12];
    int n = 0;
    do {
        ziffern[n++] = char16_t(u'0' + betrag % 10);
        betrag /= 10;
    } while (betrag != 0);
    if (zahl < 0)
        ziffern[n++] = u'-';
    while (n > 0)
        *this << ziffern[--n];
    return *this;
}

Name FallName(const char* stamm, int fall, const char* zusatz)
{
    Name name;
    name << stamm << u'_' << fall;
    if (zusatz)
        name << zusatz;
    return name;
}

Name NummerFallName(const char* stamm, int nummer, int fall)
{
    Name name;
    name << stamm << nummer << u'_' << fall;
    return name;
}

namespace {

// The INI object itself, not a store that stands in for one: it is asked
// without strings for the names.
const platform::IniFile* selbst(const platform::IniFile& ini)
{
    return typeid(ini) == typeid(platform::IniFile) ? &ini : nullptr;
}

// The position file writer (not a class derived from it), which takes the
// names as views.
TEneFile* eneDatei(platform::IniFile& ini)
{
    return typeid(ini) == typeid(TEneFile) ? static_cast<TEneFile*>(&ini) : nullptr;
}

// A project row's INI view (not a class derived from it), which takes the
// names as views too.
const SPTZeileTIniFile* zeile(const platform::IniFile& ini)
{
    return typeid(ini) == typeid(SPTZeileTIniFile) ? static_cast<const SPTZeileTIniFile*>(&ini) : nullptr;
}

SPTZeileTIniFile* zeile(platform::IniFile& ini)
{
    return typeid(ini) == typeid(SPTZeileTIniFile) ? static_cast<SPTZeileTIniFile*>(&ini) : nullptr;
}

} // namespace

QString Lies(const platform::IniFile& ini, const char* sektion, const Name& key)
{
    const Name sek(sektion);
    if (const platform::IniFile* direkt = selbst(ini))
        return direkt->ReadStringDirect(sek.Sicht(), key.Sicht(), QString());
    if (const SPTZeileTIniFile* z = zeile(ini))
        return z->Wert(sek.Sicht(), key.Sicht());
    return ini.ReadString(sek.Text(), key.Text(), QString());
}

QString Lies(const platform::IniFile& ini, const char* sektion, const char* key)
{
    return Lies(ini, sektion, Name(key));
}

int LiesGanz(const platform::IniFile& ini, const char* sektion, const Name& key, int vorgabe)
{
    if (const platform::IniFile* direkt = selbst(ini)) {
        int wert = 0;
        return platform::IniFile::ParseInteger(direkt->PeekString(Name(sektion).Sicht(), key.Sicht(), QString()), wert)
                   ? wert
                   : vorgabe;
    }
    if (const SPTZeileTIniFile* z = zeile(ini)) {
        int wert = 0;
        return platform::IniFile::ParseInteger(z->Wert(Name(sektion).Sicht(), key.Sicht()), wert) ? wert : vorgabe;
    }
    return ini.ReadInteger(Name(sektion).Text(), key.Text(), vorgabe);
}

int LiesGanz(const platform::IniFile& ini, const char* sektion, const char* key, int vorgabe)
{
    return LiesGanz(ini, sektion, Name(key), vorgabe);
}

bool LiesBit(const platform::IniFile& ini, const char* sektion, const Name& key, bool vorgabe)
{
    if (selbst(ini))
        return LiesGanz(ini, sektion, key, vorgabe ? 1 : 0) != 0;
    if (const SPTZeileTIniFile* z = zeile(ini)) {
        const QString wert = z->Wert(Name(sektion).Sicht(), key.Sicht());
        return wert.isEmpty() ? vorgabe : wert.contains(u'1');
    }
    return ini.ReadBool(Name(sektion).Text(), key.Text(), vorgabe);
}

double LiesZahl(const platform::IniFile& ini, const char* sektion, const Name& key)
{
    if (const platform::IniFile* direkt = selbst(ini))
        return fields::ParseFloatText(direkt->PeekString(Name(sektion).Sicht(), key.Sicht(), QString()));
    return fields::ParseFloatText(Lies(ini, sektion, key));
}

double LiesZahl(const platform::IniFile& ini, const char* sektion, const char* key)
{
    return LiesZahl(ini, sektion, Name(key));
}

void Schreibe(platform::IniFile& ini, const char* sektion, const Name& key, const QString& wert)
{
    if (TEneFile* datei = eneDatei(ini))
        datei->Zeile(sektion, key.Sicht(), wert);
    else if (SPTZeileTIniFile* z = zeile(ini))
        z->SchreibeWert(Name(sektion).Sicht(), key.Sicht(), wert);
    else
        ini.WriteString(Name(sektion).Text(), key.Text(), wert);
}

void Schreibe(platform::IniFile& ini, const char* sektion, const Name& key, QStringView wert)
{
    if (TEneFile* datei = eneDatei(ini))
        datei->Zeile(sektion, key.Sicht(), wert);
    else if (SPTZeileTIniFile* z = zeile(ini))
        z->SchreibeWert(Name(sektion).Sicht(), key.Sicht(), wert);
    else
        ini.WriteString(Name(sektion).Text(), key.Text(), wert.toString());
}

void SchreibeGanz(platform::IniFile& ini, const char* sektion, const Name& key, int wert)
{
    if (TEneFile* datei = eneDatei(ini))
        datei->Zeile(sektion, key.Sicht(), (Name() << wert).Sicht());
    else if (SPTZeileTIniFile* z = zeile(ini))
        z->SchreibeWert(Name(sektion).Sicht(), key.Sicht(), (Name() << wert).Sicht());
    else
        ini.WriteInteger(Name(sektion).Text(), key.Text(), wert);
}

double ZellenZahl(const Gitter& grid, int spalte, int zeile)
{
    return fields::ParseFloatText(grid.ZellenText(spalte, zeile));
}

} // namespace posdatei

using namespace posdatei;

namespace {

constexpr double kKvCv = 1.1560693641618498;

bool standardBauart(const Position& f)
{
    return f.Ventilbauart == u"STD" && f.Katalog == u"Frei";
}

bool rohrBauart(const Position& f)
{
    const QString& b = f.Ventilbauart;
    return b == u"ROHF" || b == u"ROHM" || b == u"HLKM" || (b == u"R7450" && f.Katalog == u"Frei");
}

// Rows of the pipe design's sheet after `bodymat` (row 4), as the writer
// and the reader number them: the rows the window's valve page shows (the
// regulators' layout of the valve layer, which this floor cannot name).
struct RohrZeilen {
    int noisred = -1, kvs = -1, poo = -1, wahl = -1, mindp = -1, dpr = -1;
};
RohrZeilen rohrZeilen(const QString& bauart, const QString& pooCode, const QString& typCode)
{
    RohrZeilen z;
    int r = 5;
    const bool klein = bauart == u"ROHM" || bauart == u"HLKM";
    if (!klein)
        z.noisred = r++;
    z.kvs = r++;
    if (!klein && bauart != u"R7450") {
        z.poo = r++;
        z.wahl = r++;
        // Only a flow regulator has the row; another design may keep the
        // mode from an earlier one.
        if (pooCode == u"hilfsg")
            z.mindp = r++;
    }
    if (typCode == u"roh_volumen")
        z.dpr = r;
    return z;
}

// How a key of the valve, pipe and actuator sections holds its value.
enum class Art {
    Einheit, // a unit position of the record; read with the header, before the valve object is built
    Ganz,    // an integer of the record, read with its section
    Bit,     // a flag, "1" or "0"
    Zelle,   // a row of the section's sheet table, column 1
    Code,    // a text only the file keeps (a stored code)
    Zahl,    // a number only the file keeps
};

// One key and where its value lives. A sheet's row is fixed, or, on the
// pipe designs' sheet, the row the design gives it (none: no key).
struct Schluessel {
    const char* key;
    Art art;
    int& (*ganz)(Position&) = nullptr;
    bool& (*bit)(Position&) = nullptr;
    QString& (*text)(Position&) = nullptr;
    double& (*zahl)(Position&) = nullptr;
    int zeile = -1;
    int RohrZeilen::*rohrZeile = nullptr;
    // A cell stored otherwise than shown.
    QString (*gespeichert)(QString) = nullptr;
    // A key of one design only.
    bool (*nurFuer)(const Position&) = nullptr;
};

template <auto Glied>
QString& codeVon(Position& f)
{
    return f.Dateidaten.*Glied;
}

template <auto Glied>
double& zahlVon(Position& f)
{
    return f.Dateidaten.*Glied;
}

constexpr Schluessel einheit(const char* key, int& (*ganz)(Position&))
{
    return {key, Art::Einheit, ganz};
}

constexpr Schluessel zelle(const char* key, int zeile, QString (*gespeichert)(QString) = nullptr)
{
    return {.key = key, .art = Art::Zelle, .zeile = zeile, .gespeichert = gespeichert};
}

constexpr Schluessel rohrZelle(const char* key, int RohrZeilen::*zeile)
{
    return {.key = key, .art = Art::Zelle, .rohrZeile = zeile};
}

constexpr Schluessel code(const char* key, QString& (*text)(Position&))
{
    return {.key = key, .art = Art::Code, .text = text};
}

constexpr Schluessel zahl(const char* key, double& (*wert)(Position&))
{
    return {.key = key, .art = Art::Zahl, .zahl = wert};
}

// The size designation "1400-60" is stored with the decimal sign in place
// of its (first) hyphen.
QString antriebsgroesseGespeichert(QString wert)
{
    const qsizetype strich = wert.indexOf(u'-');
    if (strich >= 0)
        wert[strich] = fields::DecimalSeparator();
    return wert;
}

// The sections of the standard design, in file order.
constexpr Schluessel kVentil1[] = {
    einheit("dn_ui", [](Position& f) -> int& { return f.dn_ui; }),
    einheit("pn_ui", [](Position& f) -> int& { return f.pn_ui; }),
    einheit("kvs_ui", [](Position& f) -> int& { return f.kvs_ui; }),
    einheit("travel_ui", [](Position& f) -> int& { return f.travel_ui; }),
    einheit("sb_ui", [](Position& f) -> int& { return f.sb_ui; }),
    zelle("series", 0),
    zelle("type", 1),
    zelle("dn", 2),
    zelle("pn", 3),
    zelle("bodymat", 4),
    zelle("noisred", 5),
    zelle("kvs", 6),
    zelle("charact", 7),
    zelle("fdirection", 8),
    zelle("travel", 9),
    zelle("sb", 10),
    code("series_v", codeVon<&Dateiwerte::series_v>),
    code("type_v", codeVon<&Dateiwerte::type_v>),
    code("dn_v", codeVon<&Dateiwerte::dn_v>),
    code("pn_v", codeVon<&Dateiwerte::pn_v>),
    code("bodymat_v", codeVon<&Dateiwerte::bodymat_v>),
    code("noisred_v", codeVon<&Dateiwerte::noisred_v>),
    code("kvs_v", codeVon<&Dateiwerte::kvs_v>),
    code("charact_v", codeVon<&Dateiwerte::charact_v>),
    code("fdirection_v", codeVon<&Dateiwerte::fdirection_v>),
};
constexpr Schluessel kVentil2[] = {
    einheit("kd_ui", [](Position& f) -> int& { return f.kd_ui; }),
    zelle("sd", 0),
    zelle("packing", 1),
    zelle("sealing", 2),
    zelle("balanced", 3),
    zelle("leakage", 4),
    zelle("bonnet", 5),
    zelle("innermat", 6),
    code("packing_v", codeVon<&Dateiwerte::packing_v>),
    code("sealing_v", codeVon<&Dateiwerte::sealing_v>),
    code("balanced_v", codeVon<&Dateiwerte::balanced_v>),
    code("leakage_v", codeVon<&Dateiwerte::leakage_v>),
    code("bonnet_v", codeVon<&Dateiwerte::bonnet_v>),
    code("innermat_v", codeVon<&Dateiwerte::innermat_v>),
    zahl("f1", [](Position& f) -> double& { return f.Dateidaten.reibung[0]; }),
    zahl("f2", [](Position& f) -> double& { return f.Dateidaten.reibung[1]; }),
    zahl("f3", [](Position& f) -> double& { return f.Dateidaten.reibung[2]; }),
};

// The valve section of the pipe designs: their sheet has fewer rows, and
// the regulators keep their mode, its units and the actuator choice.
constexpr Schluessel kRohrVentil[] = {
    einheit("dn_ui", [](Position& f) -> int& { return f.dn_ui; }),
    einheit("pn_ui", [](Position& f) -> int& { return f.pn_ui; }),
    einheit("kvs_ui", [](Position& f) -> int& { return f.kvs_ui; }),
    // Read here as well, so a re-save keeps the units.
    {"mindp_ui", Art::Ganz, [](Position& f) -> int& { return f.Zellen().hilfsdruck_ui; }},
    {"dpr_ui", Art::Ganz, [](Position& f) -> int& { return f.Zellen().dpmin_ui; }},
    code("series_v", codeVon<&Dateiwerte::series_v>),
    code("type_v", codeVon<&Dateiwerte::type_v>),
    code("dn_v", codeVon<&Dateiwerte::dn_v>),
    code("pn_v", codeVon<&Dateiwerte::pn_v>),
    code("bodymat_v", codeVon<&Dateiwerte::bodymat_v>),
    code("noisred_v", codeVon<&Dateiwerte::noisred_v>),
    code("kvs_v", codeVon<&Dateiwerte::kvs_v>),
    code("poo_v", [](Position& f) -> QString& { return f.Zellen().Ausfallart; }),
    {.key = "sor_act",
     .art = Art::Bit,
     .bit = [](Position& f) -> bool& { return f.Dateidaten.sorAct; },
     .nurFuer = [](const Position& f) { return f.Ventilbauart == u"ROHF"; }},
    zelle("series", 0),
    zelle("type", 1),
    zelle("dn", 2),
    zelle("pn", 3),
    zelle("bodymat", 4),
    rohrZelle("noisred", &RohrZeilen::noisred),
    rohrZelle("kvs", &RohrZeilen::kvs),
    rohrZelle("poo", &RohrZeilen::poo),
    rohrZelle("mindp", &RohrZeilen::mindp),
    rohrZelle("dpr", &RohrZeilen::dpr),
};

// Pipe and actuator, written by the grid-based valve whatever its design.
constexpr Schluessel kRohr[] = {
    einheit("dn1_ui", [](Position& f) -> int& { return f.dn1_ui; }),
    einheit("dn2_ui", [](Position& f) -> int& { return f.dn2_ui; }),
    einheit("cr_ui", [](Position& f) -> int& { return f.cr_ui; }),
    einheit("rhor_ui", [](Position& f) -> int& { return f.rhor_ui; }),
    einheit("di_ui", [](Position& f) -> int& { return f.di_ui; }),
    einheit("ws_ui", [](Position& f) -> int& { return f.ws_ui; }),
    zelle("isolation", 0),
    zelle("type", 1),
    zelle("dn1", 2),
    zelle("dn2", 3),
    zelle("cr", 4),
    zelle("rhor", 5),
    zelle("di", 6),
    zelle("s", 7),
    {"isolation_v", Art::Ganz, [](Position& f) -> int& { return f.Isolierung; }},
    {"type_v", Art::Ganz, [](Position& f) -> int& { return f.Rohrtyp; }},
    code("schedule", codeVon<&Dateiwerte::schedule>),
    code("dn1_v", codeVon<&Dateiwerte::dn1_v>),
    code("dn2_v", codeVon<&Dateiwerte::dn2_v>),
};
constexpr Schluessel kAntrieb[] = {
    einheit("p1max_ui", [](Position& f) -> int& { return f.p1max_ui; }),
    einheit("p2min_ui", [](Position& f) -> int& { return f.p2min_ui; }),
    einheit("t1max_ui", [](Position& f) -> int& { return f.t1max_ui; }),
    einheit("diapha_ui", [](Position& f) -> int& { return f.diapha_ui; }),
    einheit("benchra_ui", [](Position& f) -> int& { return f.benchra_ui; }),
    einheit("supply_ui", [](Position& f) -> int& { return f.supply_ui; }),
    zelle("p1max", 0),
    zelle("p2min", 1),
    zelle("t1max", 2),
    zelle("type", 3),
    zelle("failsafe", 4),
    zelle("diapha", 5, antriebsgroesseGespeichert),
    zelle("benchra", 6),
    zelle("supply", 7),
    code("type_v", codeVon<&Dateiwerte::antriebTyp_v>),
    code("failsafe_v", codeVon<&Dateiwerte::failsafe_v>),
    zahl("benchras_v", zahlVon<&Dateiwerte::benchras>),
    zahl("benchrae_v", zahlVon<&Dateiwerte::benchrae>),
};

// A section of such keys over the sheet table its cells belong to.
struct Abschnitt {
    const char* name;
    Tabelle tabelle;
    std::span<const Schluessel> schluessel;
};

// The row a cell key stands for in this position's sheet; -1 for none.
int zeileVon(const Schluessel& s, const RohrZeilen& rz)
{
    return s.rohrZeile ? rz.*s.rohrZeile : s.zeile;
}

RohrZeilen rohrZeilenVon(const Position& f)
{
    const Rechenzellen& z = f.Zellen();
    return rohrZeilen(f.Ventilbauart, z.Ausfallart, z.AntriebBauform);
}

void schreibe(Position& f, platform::IniFile& ini, const Abschnitt& a)
{
    const RohrZeilen rz = rohrZeilenVon(f);
    const char* sek = a.name;
    for (const Schluessel& s : a.schluessel) {
        if (s.nurFuer && !s.nurFuer(f))
            continue;
        switch (s.art) {
        case Art::Einheit:
        case Art::Ganz: SchreibeGanz(ini, sek, Name(s.key), s.ganz(f)); break;
        case Art::Bit: ini.WriteBool(QLatin1String(sek), QLatin1String(s.key), s.bit(f)); break;
        case Art::Code: Schreibe(ini, sek, Name(s.key), s.text(f)); break;
        case Art::Zahl: {
            fields::ZahlPuffer puffer;
            Schreibe(ini, sek, Name(s.key), fields::FloatToFileText(s.zahl(f), puffer));
            break;
        }
        case Art::Zelle: {
            const int zeile = zeileVon(s, rz);
            if (zeile < 0)
                break;
            const QString& wert = f.Tab(a.tabelle).ZellenText(1, zeile);
            Schreibe(ini, sek, Name(s.key), s.gespeichert ? s.gespeichert(wert) : wert);
            break;
        }
        }
    }
}

// The values of a section's keys other than its units and cells.
void werteLesen(Position& f, const platform::IniFile& ini, const Abschnitt& a)
{
    const char* sek = a.name;
    for (const Schluessel& s : a.schluessel) {
        if (s.nurFuer && !s.nurFuer(f))
            continue;
        switch (s.art) {
        case Art::Einheit:
        case Art::Zelle: break;
        case Art::Ganz: s.ganz(f) = LiesGanz(ini, sek, Name(s.key), 0); break;
        case Art::Bit: s.bit(f) = ini.ReadBool(QLatin1String(sek), QLatin1String(s.key), true); break;
        case Art::Code: s.text(f) = Lies(ini, sek, Name(s.key)); break;
        case Art::Zahl: s.zahl(f) = LiesZahl(ini, sek, Name(s.key)); break;
        }
    }
}

// The cells of a section into its sheet table as the sheet is laid out now.
void zellenLesen(Position& f, const platform::IniFile& ini, const Abschnitt& a)
{
    const RohrZeilen rz = rohrZeilenVon(f);
    for (const Schluessel& s : a.schluessel) {
        const int zeile = s.art == Art::Zelle ? zeileVon(s, rz) : -1;
        if (zeile >= 0)
            ZelleAusDatei(f.Tab(a.tabelle), 1, zeile, Lies(ini, a.name, Name(s.key)));
    }
}

constexpr Abschnitt kStandardVentil1{"valve_1", Tabelle::Ventil1, kVentil1};
constexpr Abschnitt kStandardVentil2{"valve_2", Tabelle::Ventil2, kVentil2};
constexpr Abschnitt kRohrbauartVentil{"valve_1", Tabelle::Ventil1, kRohrVentil};
constexpr Abschnitt kRohrAbschnitt{"pipe", Tabelle::Rohr, kRohr};
constexpr Abschnitt kAntriebAbschnitt{"actuator", Tabelle::Antrieb, kAntrieb};

} // namespace

void StandardVentilSchreiben(Position& f, platform::IniFile& ini)
{
    schreibe(f, ini, kStandardVentil1);
    schreibe(f, ini, kStandardVentil2);
}

void VentilDatenSchreiben(Position& f, platform::IniFile& ini)
{
    if (standardBauart(f))
        StandardVentilSchreiben(f, ini);
    else if (rohrBauart(f))
        schreibe(f, ini, kRohrbauartVentil);
}

void VentilRohrAntriebSchreiben(Position& f, platform::IniFile& ini)
{
    VentilDatenSchreiben(f, ini);
    schreibe(f, ini, kRohrAbschnitt);
    schreibe(f, ini, kAntriebAbschnitt);
}

void RohrLesen(Position& f, const platform::IniFile& ini)
{
    for (const Schluessel& s : kRohrAbschnitt.schluessel)
        if (s.art == Art::Einheit)
            s.ganz(f) = LiesGanz(ini, kRohrAbschnitt.name, Name(s.key), 0);
    zellenLesen(f, ini, kRohrAbschnitt);
    werteLesen(f, ini, kRohrAbschnitt);
    Rechenzellen& z = f.Zellen();
    const Gitter& rohr = f.Tab(Tabelle::Rohr);
    z.RohrCr = ZellenZahl(rohr, 1, 4);
    z.RohrRhoWand = ZellenZahl(rohr, 1, 5);
    z.RohrDi = ZellenZahl(rohr, 1, 6);
    z.RohrWs = ZellenZahl(rohr, 1, 7);
}

namespace {

// The standard design's two valve sections; `fortschritt` steps the main
// window's progress bar as the reader of the valve data does (1 once the
// codes of `valve_1` are in, 3 once its travel and seat are).
void standardVentilLesen(Position& f, const platform::IniFile& ini, bool fortschritt)
{
    zellenLesen(f, ini, kStandardVentil1);
    werteLesen(f, ini, kStandardVentil1);
    if (fortschritt)
        Fortschrittsschritt(1);
    Rechenzellen& z = f.Zellen();
    z.Hub = ZellenZahl(f.Tab(Tabelle::Ventil1), 1, 9);
    z.Sitz = ZellenZahl(f.Tab(Tabelle::Ventil1), 1, 10);
    if (fortschritt)
        Fortschrittsschritt(3);
    zellenLesen(f, ini, kStandardVentil2);
    werteLesen(f, ini, kStandardVentil2);
    f.Dateidaten.sd = ZellenZahl(f.Tab(Tabelle::Ventil2), 1, 0);
}

} // namespace

void StandardVentilLesen(Position& f, const platform::IniFile& ini)
{
    standardVentilLesen(f, ini, false);
}

void VentilDatenLesen(Position& f, const platform::IniFile& ini)
{
    if (standardBauart(f)) {
        standardVentilLesen(f, ini, true);
        return;
    }
    if (!rohrBauart(f))
        return;
    // The mode read decides the sheet's rows, and with them where the
    // cells go.
    werteLesen(f, ini, kRohrbauartVentil);
    Fortschrittsschritt(1);
    f.VentilTabellenAnlegen();
    zellenLesen(f, ini, kRohrbauartVentil);
    const RohrZeilen rz = rohrZeilenVon(f);
    if (rz.poo >= 0) {
        const bool mitAntrieb = ini.ReadBool(QStringLiteral("valve_1"), QStringLiteral("sor_act"), true);
        ZelleAusDatei(f.Tab(Tabelle::Ventil1), 1, rz.wahl, fields::Text(fields::Texte().Auswahl, mitAntrieb ? 39 : 40));
    }
    SetzeRohrEinheitenVorgabe(f);
}

void SetzeRohrEinheitenVorgabe(Position& f)
{
    // A regulator's sheet shows no travel, seat bore or stem, so nothing
    // ever chooses their units: an unset one (-1, as another program may
    // write it) becomes the first unit, mm.
    for (int* einheit : {&f.travel_ui, &f.sb_ui, &f.kd_ui})
        if (*einheit == -1)
            *einheit = 0;
}

namespace {

// One nominal value: an empty target filled from the file, an ANSI value
// through its table, else through `gestuft` (a value the table lacks that
// has a code of its own; 0: none), else by the factor.
void nennwertAusAnsi(const platform::IniFile& ini, const char* sektion, const char* key, const char* tabelle,
                     const char* spalte, bool mal, double faktor, int einheit, QString& ziel,
                     int (*gestuft)(double) = nullptr)
{
    if (!ziel.isEmpty())
        return;
    const QString text = Lies(ini, sektion, key);
    if (text.isEmpty())
        return;
    if (einheit != 1) {
        ziel = text;
        return;
    }
    QString code;
    fields::SqlCodeOfText(QLatin1String(tabelle), QLatin1String(spalte), text, code);
    if (!code.isEmpty()) {
        ziel = code;
        return;
    }
    const double zahl = fields::ParseFloatText(text);
    if (gestuft)
        if (const int wert = gestuft(zahl)) {
            ziel = QString::number(wert);
            return;
        }
    const double wert = mal ? zahl * faktor : zahl / faktor;
    if (wert != 0)
        ziel = fields::FloatToFileText(wert);
}

} // namespace

void NennwerteNachDinLesen(Position& f, const platform::IniFile& ini)
{
    Dateiwerte& w = f.Dateidaten;
    nennwertAusAnsi(ini, "valve_1", "dn", "DNANSI", "DN", true, 25.4, f.dn_ui, w.dn_v);
    nennwertAusAnsi(ini, "pipe", "dn2", "DNANSI", "DN", true, 25.4, f.dn2_ui, w.dn2_v);
    nennwertAusAnsi(ini, "pipe", "dn1", "DNANSI", "DN", true, 25.4, f.dn1_ui, w.dn1_v);
    nennwertAusAnsi(ini, "valve_1", "kvs", "KVSANSI", "KVS", false, kKvCv, f.kvs_ui, w.kvs_v);
    // A rated class the list does not offer (125, 250) keeps its stage.
    nennwertAusAnsi(ini, "valve_1", "pn", "PNANSI", "PN", false, 6.0, f.pn_ui, w.pn_v, fields::PNDerKlasse);
}

} // namespace positions
