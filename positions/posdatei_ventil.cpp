// The valve, pipe and actuator sections of a position file: what the
// grid-based valve writes when its tree is saved, and the reading back,
// including the ANSI nominal values turned into DIN ones.
#include "positions/posdatei.h"
#include "positions/posdatei_intern.h"

#include "fields/textgruppen.h"
#include "positions/position.h"

#include "fields/codelisten.h"
#include "fields/numtext.h"
#include "platform/inifile.h"
#include "positions/enefile.h"
#include "positions/posformat.h"
#include "positions/rechenzellen.h"


#include <algorithm>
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
    char16_t ziffern[12];
    int n = 0;
    unsigned betrag = zahl < 0 ? 0u - unsigned(zahl) : unsigned(zahl);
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

} // namespace

QString Lies(const platform::IniFile& ini, const char* sektion, const Name& key)
{
    const Name sek(sektion);
    if (const platform::IniFile* direkt = selbst(ini))
        return direkt->ReadStringDirect(sek.Sicht(), key.Sicht(), QString());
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
        datei->Zeile(Name(sektion).Sicht(), key.Sicht(), wert);
    else
        ini.WriteString(Name(sektion).Text(), key.Text(), wert);
}

void Schreibe(platform::IniFile& ini, const char* sektion, const Name& key, QStringView wert)
{
    if (TEneFile* datei = eneDatei(ini))
        datei->Zeile(Name(sektion).Sicht(), key.Sicht(), wert);
    else
        ini.WriteString(Name(sektion).Text(), key.Text(), wert.toString());
}

void SchreibeGanz(platform::IniFile& ini, const char* sektion, const Name& key, int wert)
{
    if (TEneFile* datei = eneDatei(ini))
        datei->Zeile(Name(sektion).Sicht(), key.Sicht(), (Name() << wert).Sicht());
    else
        ini.WriteInteger(Name(sektion).Text(), key.Text(), wert);
}

double ZellenZahl(const Gitter& grid, int spalte, int zeile)
{
    return fields::ParseFloatText(Zelle(grid, spalte, zeile));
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

// The code fields of the standard valve sheets, in file order.
struct Code {
    const char* key;
    QString Dateiwerte::*feld;
};
constexpr Code kCodes1[] = {
    {"series_v", &Dateiwerte::series_v},     {"type_v", &Dateiwerte::type_v},
    {"dn_v", &Dateiwerte::dn_v},             {"pn_v", &Dateiwerte::pn_v},
    {"bodymat_v", &Dateiwerte::bodymat_v},   {"noisred_v", &Dateiwerte::noisred_v},
    {"kvs_v", &Dateiwerte::kvs_v},           {"charact_v", &Dateiwerte::charact_v},
    {"fdirection_v", &Dateiwerte::fdirection_v},
};
constexpr Code kCodes2[] = {
    {"packing_v", &Dateiwerte::packing_v}, {"sealing_v", &Dateiwerte::sealing_v},
    {"balanced_v", &Dateiwerte::balanced_v}, {"leakage_v", &Dateiwerte::leakage_v},
    {"bonnet_v", &Dateiwerte::bonnet_v},   {"innermat_v", &Dateiwerte::innermat_v},
};
constexpr const char* kVentil1[] = {"series", "type", "dn", "pn", "bodymat", "noisred",
                                    "kvs",    "charact", "fdirection", "travel", "sb"};
constexpr const char* kVentil2[] = {"sd", "packing", "sealing", "balanced", "leakage", "bonnet", "innermat"};
constexpr const char* kRohr[] = {"isolation", "type", "dn1", "dn2", "cr", "rhor", "di", "s"};
constexpr const char* kAntrieb[] = {"p1max", "p2min", "t1max", "type", "failsafe", "diapha", "benchra", "supply"};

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

void text(platform::IniFile& ini, const char* sek, const char* key, const QString& wert)
{
    Schreibe(ini, sek, Name(key), wert);
}

void ganz(platform::IniFile& ini, const char* sek, const char* key, int wert)
{
    SchreibeGanz(ini, sek, Name(key), wert);
}

} // namespace

void VentilDatenSchreiben(Position& f, platform::IniFile& ini)
{
    Dateiwerte& w = f.Dateidaten;
    if (standardBauart(f)) {
        ganz(ini, "valve_1", "dn_ui", f.dn_ui);
        ganz(ini, "valve_1", "pn_ui", f.pn_ui);
        ganz(ini, "valve_1", "kvs_ui", f.kvs_ui);
        ganz(ini, "valve_1", "travel_ui", f.travel_ui);
        ganz(ini, "valve_1", "sb_ui", f.sb_ui);
        for (int r = 0; r < 11; ++r)
            text(ini, "valve_1", kVentil1[r], Zelle(f.Tab(Tabelle::Ventil1), 1, r));
        for (const Code& c : kCodes1)
            text(ini, "valve_1", c.key, w.*c.feld);
        ganz(ini, "valve_2", "kd_ui", f.kd_ui);
        for (int r = 0; r < 7; ++r)
            text(ini, "valve_2", kVentil2[r], Zelle(f.Tab(Tabelle::Ventil2), 1, r));
        for (const Code& c : kCodes2)
            text(ini, "valve_2", c.key, w.*c.feld);
        for (int i = 0; i < 3; ++i)
            text(ini, "valve_2", i == 0 ? "f1" : i == 1 ? "f2" : "f3", fields::FloatToFileText(w.reibung[std::size_t(i)]));
        return;
    }
    if (!rohrBauart(f))
        return;
    const Rechenzellen& z = f.Zellen();
    ganz(ini, "valve_1", "dn_ui", f.dn_ui);
    ganz(ini, "valve_1", "pn_ui", f.pn_ui);
    ganz(ini, "valve_1", "kvs_ui", f.kvs_ui);
    ganz(ini, "valve_1", "mindp_ui", z.hilfsdruck_ui);
    ganz(ini, "valve_1", "dpr_ui", z.dpmin_ui);
    for (int i = 0; i < 7; ++i)
        text(ini, "valve_1", kCodes1[i].key, w.*kCodes1[i].feld);
    text(ini, "valve_1", "poo_v", z.Ausfallart);
    if (f.Ventilbauart == u"ROHF")
        ini.WriteBool(QStringLiteral("valve_1"), QStringLiteral("sor_act"), w.sorAct);
    for (int r = 0; r < 5; ++r)
        text(ini, "valve_1", kVentil1[r], Zelle(f.Tab(Tabelle::Ventil1), 1, r));
    const RohrZeilen rz = rohrZeilen(f.Ventilbauart, z.Ausfallart, z.AntriebBauform);
    if (rz.noisred >= 0)
        text(ini, "valve_1", "noisred", Zelle(f.Tab(Tabelle::Ventil1), 1, rz.noisred));
    text(ini, "valve_1", "kvs", Zelle(f.Tab(Tabelle::Ventil1), 1, rz.kvs));
    if (rz.poo >= 0)
        text(ini, "valve_1", "poo", Zelle(f.Tab(Tabelle::Ventil1), 1, rz.poo));
    if (rz.mindp >= 0)
        text(ini, "valve_1", "mindp", Zelle(f.Tab(Tabelle::Ventil1), 1, rz.mindp));
    if (rz.dpr >= 0)
        text(ini, "valve_1", "dpr", Zelle(f.Tab(Tabelle::Ventil1), 1, rz.dpr));
}

void VentilRohrAntriebSchreiben(Position& f, platform::IniFile& ini)
{
    VentilDatenSchreiben(f, ini);
    const Dateiwerte& w = f.Dateidaten;

    ganz(ini, "pipe", "dn1_ui", f.dn1_ui);
    ganz(ini, "pipe", "dn2_ui", f.dn2_ui);
    ganz(ini, "pipe", "cr_ui", f.cr_ui);
    ganz(ini, "pipe", "rhor_ui", f.rhor_ui);
    ganz(ini, "pipe", "di_ui", f.di_ui);
    ganz(ini, "pipe", "ws_ui", f.ws_ui);
    for (int r = 0; r < 8; ++r)
        text(ini, "pipe", kRohr[r], Zelle(f.Tab(Tabelle::Rohr), 1, r));
    ganz(ini, "pipe", "isolation_v", f.Isolierung);
    ganz(ini, "pipe", "type_v", f.Rohrtyp);
    text(ini, "pipe", "schedule", w.schedule);
    text(ini, "pipe", "dn1_v", w.dn1_v);
    text(ini, "pipe", "dn2_v", w.dn2_v);

    ganz(ini, "actuator", "p1max_ui", f.p1max_ui);
    ganz(ini, "actuator", "p2min_ui", f.p2min_ui);
    ganz(ini, "actuator", "t1max_ui", f.t1max_ui);
    ganz(ini, "actuator", "diapha_ui", f.diapha_ui);
    ganz(ini, "actuator", "benchra_ui", f.benchra_ui);
    ganz(ini, "actuator", "supply_ui", f.supply_ui);
    for (int r = 0; r < 8; ++r) {
        QString wert = Zelle(f.Tab(Tabelle::Antrieb), 1, r);
        if (r == 5) {
            // The size designation "1400-60" is stored with the decimal
            // sign in place of its (first) hyphen.
            const qsizetype strich = wert.indexOf(u'-');
            if (strich >= 0)
                wert[strich] = fields::DecimalSeparator();
        }
        text(ini, "actuator", kAntrieb[r], wert);
    }
    text(ini, "actuator", "type_v", w.antriebTyp_v);
    text(ini, "actuator", "failsafe_v", w.failsafe_v);
    text(ini, "actuator", "benchras_v", fields::FloatToFileText(w.benchras));
    text(ini, "actuator", "benchrae_v", fields::FloatToFileText(w.benchrae));
}

void VentilDatenLesen(Position& f, const platform::IniFile& ini)
{
    Dateiwerte& w = f.Dateidaten;
    Rechenzellen& z = f.Zellen();
    if (standardBauart(f)) {
        for (int r = 0; r < 11; ++r)
            ZelleAusDatei(f.Tab(Tabelle::Ventil1), 1, r, Lies(ini, "valve_1", kVentil1[r]));
        for (const Code& c : kCodes1)
            w.*c.feld = Lies(ini, "valve_1", c.key);
        z.Hub = ZellenZahl(f.Tab(Tabelle::Ventil1), 1, 9);
        z.Sitz = ZellenZahl(f.Tab(Tabelle::Ventil1), 1, 10);
        for (int r = 0; r < 7; ++r)
            ZelleAusDatei(f.Tab(Tabelle::Ventil2), 1, r, Lies(ini, "valve_2", kVentil2[r]));
        w.sd = ZellenZahl(f.Tab(Tabelle::Ventil2), 1, 0);
        for (const Code& c : kCodes2)
            w.*c.feld = Lies(ini, "valve_2", c.key);
        w.reibung = {LiesZahl(ini, "valve_2", "f1"), LiesZahl(ini, "valve_2", "f2"), LiesZahl(ini, "valve_2", "f3")};
        return;
    }
    if (!rohrBauart(f))
        return;
    for (int i = 0; i < 7; ++i)
        w.*kCodes1[i].feld = Lies(ini, "valve_1", kCodes1[i].key);
    z.Ausfallart = Lies(ini, "valve_1", "poo_v");
    // Written with the pipe design, so a re-save keeps the units.
    z.hilfsdruck_ui = LiesGanz(ini, "valve_1", "mindp_ui", 0);
    z.dpmin_ui = LiesGanz(ini, "valve_1", "dpr_ui", 0);
    if (f.Ventilbauart == u"ROHF")
        w.sorAct = ini.ReadBool(QStringLiteral("valve_1"), QStringLiteral("sor_act"), true);
    f.VentilTabellenAnlegen();
    for (int r = 0; r < 5; ++r)
        ZelleAusDatei(f.Tab(Tabelle::Ventil1), 1, r, Lies(ini, "valve_1", kVentil1[r]));
    const RohrZeilen rz = rohrZeilen(f.Ventilbauart, z.Ausfallart, z.AntriebBauform);
    if (rz.noisred >= 0)
        ZelleAusDatei(f.Tab(Tabelle::Ventil1), 1, rz.noisred, Lies(ini, "valve_1", "noisred"));
    ZelleAusDatei(f.Tab(Tabelle::Ventil1), 1, rz.kvs, Lies(ini, "valve_1", "kvs"));
    if (rz.poo >= 0) {
        ZelleAusDatei(f.Tab(Tabelle::Ventil1), 1, rz.poo, Lies(ini, "valve_1", "poo"));
        const bool mitAntrieb = ini.ReadBool(QStringLiteral("valve_1"), QStringLiteral("sor_act"), true);
        ZelleAusDatei(f.Tab(Tabelle::Ventil1), 1, rz.wahl, fields::Text(fields::Texte().Auswahl, mitAntrieb ? 39 : 40));
    }
    if (rz.mindp >= 0)
        ZelleAusDatei(f.Tab(Tabelle::Ventil1), 1, rz.mindp, Lies(ini, "valve_1", "mindp"));
    if (rz.dpr >= 0)
        ZelleAusDatei(f.Tab(Tabelle::Ventil1), 1, rz.dpr, Lies(ini, "valve_1", "dpr"));
}

namespace {

// One nominal value: an empty target filled from the file, an ANSI value
// through its table, else by the factor.
void nennwertAusAnsi(const platform::IniFile& ini, const char* sektion, const char* key, const char* tabelle,
                     const char* spalte, bool mal, double faktor, int einheit, QString& ziel)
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
    nennwertAusAnsi(ini, "valve_1", "pn", "PNANSI", "PN", false, 6.0, f.pn_ui, w.pn_v);
}

} // namespace positions
