/*
 * Loads the pressure–temperature rating tables from a data file into one shared TDruckTemp and
 * rates materials and pressure stages against a position's service conditions.
 * LadeDruckTempTabellen finds the file, DruckTempRecords reads one byte field per row, and Laden
 * splits the records: four per set (names, table numbers, aliases, alias targets), DIN first, then
 * the tables from record 8 on. SetzeDruckTempRahmen fixes the frame of temperature, pressure,
 * stage and material that StufeZulaessig, WerkstoffZulaessig and MarkiereStufenListe then test.
 * Rating a table makes it the current one, so the list helpers restore the chosen material's table
 * afterwards.
 */
#include "valves/drucktemp.h"

#include "valves/druckstufen.h"
#include "valves/ventil.h"

#include "fields/einheiten.h"
#include "fields/referenzdb.h"
#include "fields/zahltexte.h"
#include "platform/cp1252.h"
#include "platform/datendatei.h"
#include "platform/datentabelle.h"
#include "platform/dateisuche.h"
#include "platform/dialogs.h"
#include "positions/gitter.h"
#include "positions/position.h"

#include <QDir>
#include <QSet>

#include <algorithm>

namespace valves {

namespace {

// Language texts of the ratings' messages.
constexpr int kTextNichtLesbar = 1147;
constexpr int kTextBeschaedigt = 1148;
constexpr int kTextKeineStufe = 1149;

// Upper-cases and drops spaces, so "st 37" and "ST37" give the same key.
QString schluessel(const QString& name)
{
    QString s = name.toUpper();
    s.remove(u' ');
    return s;
}

// The lines of a name record (CR LF or LF; a last line break ends the last
// name, it does not start an empty one).
QStringList namenAus(const QByteArray& record)
{
    QStringList namen = platform::fromCp1252(record).split(u'\n');
    if (!namen.isEmpty() && namen.back().isEmpty())
        namen.removeLast();
    for (QString& n : namen)
        if (n.endsWith(u'\r'))
            n.chop(1);
    return namen;
}

std::int16_t wort(const char* d)
{
    // Little-endian signed 16-bit word, low byte first: bytes 0x10, 0x00 give 16 and 0xFF, 0xFF
    // give -1.
    return std::int16_t(quint16(quint8(d[0])) | quint16(quint16(quint8(d[1])) << 8));
}

// A table record; empty when it breaks the data model.
DruckTempTabelle tabelleAus(const QByteArray& record)
{
    // Each row is kZeilenBytes long, a temperature word followed by one word per stage in z.p; a
    // table needs at least two rows to interpolate between.
    if (record.size() % kZeilenBytes != 0 || record.size() < 2 * kZeilenBytes)
        return {};
    DruckTempTabelle t(std::size_t(record.size() / kZeilenBytes));
    const char* d = record.constData();
    for (TDruTempTab& z : t) {
        z.t = wort(d);
        for (std::size_t s = 0; s < z.p.size(); ++s)
            z.p[s] = wort(d + 2 * (s + 1));
        d += kZeilenBytes;
    }
    // Temperatures must rise strictly, as sucheTempZeile's binary search needs; one row at or
    // below its predecessor voids the whole table.
    for (std::size_t i = 1; i < t.size(); ++i)
        if (t[i].t <= t[i - 1].t)
            return {};
    return t;
}

// The parts a damaged file loses, each named once; a file that loses very
// many is named by the first of them.
constexpr int kSchaedenGenannt = 30;

void hinzu(QStringList& liste, QSet<QString>& genannt, const QString& text)
{
    // Names at most kSchaedenGenannt parts; the next one becomes "..." and nothing is added after
    // it.
    if (genannt.contains(text) || liste.size() > kSchaedenGenannt)
        return;
    genannt.insert(text);
    liste << (liste.size() == kSchaedenGenannt ? QStringLiteral("...") : text);
}

} // namespace

// ---- Loading ----

void TDruckTemp::Leeren()
{
    // Leaves no table current and no material chosen; the active set and the last warned stage
    // text are kept.
    tabellen_.clear();
    din_.clear();
    ansi_.clear();
    schaeden_.clear();
    aktuell_ = -1;
    RahmenWerkstoff = -1;
}

void TDruckTemp::Laden(const std::vector<QByteArray>& records)
{
    Leeren();
    if (records.empty())
        return;
    // The first eight records are the two sets' name and alias records, so table number t in a
    // name's byte means records[8 + t]; fewer than nine records give no tables.
    const int anzahl = std::max(0, int(records.size()) - 8);
    tabellen_.resize(std::size_t(anzahl));
    std::vector<bool> beschaedigt(std::size_t(anzahl), false);
    for (int i = 0; i < anzahl; ++i) {
        tabellen_[std::size_t(i)] = tabelleAus(records[std::size_t(8 + i)]);
        beschaedigt[std::size_t(i)] = tabellen_[std::size_t(i)].empty();
    }
    std::vector<bool> verwiesen(std::size_t(anzahl), false);
    QSet<QString> genannt;

    // DIN uses records 0 to 3 and ANSI records 4 to 7.
    for (const bool ansi : {false, true}) {
        EintragListe& liste = ansi ? ansi_ : din_;
        const std::size_t erster = ansi ? 4 : 0;
        const QString satz = ansi ? QStringLiteral("ANSI") : QStringLiteral("DIN");
        // A set lacking any of its four records is named as a whole and gets no entries.
        if (records.size() < erster + 4) {
            hinzu(schaeden_, genannt, satz);
            continue;
        }
        const QStringList namen = namenAus(records[erster]);
        const QByteArray& tabellenBytes = records[erster + 1];
        // Surplus table bytes are named as damage of the set, but its names are still read.
        if (tabellenBytes.size() > namen.size())
            hinzu(schaeden_, genannt, satz);
        // Positions of the main names in the list: an alias points at one.
        std::vector<int> position(std::size_t(namen.size()), -1);
        for (int i = 0; i < namen.size(); ++i) {
            // A name with no table byte is named and left out of the list, its position staying
            // -1.
            if (i >= tabellenBytes.size()) {
                hinzu(schaeden_, genannt, namen[i]);
                continue;
            }
            int t = quint8(tabellenBytes[i]);
            if (t < anzahl)
                verwiesen[std::size_t(t)] = true;
            // A name whose table number is out of range or whose table is damaged stays listed
            // with table -1, so it can be chosen but rates nothing; for example with five tables,
            // byte 7 gives -1.
            if (t >= anzahl || beschaedigt[std::size_t(t)]) {
                hinzu(schaeden_, genannt, namen[i]);
                t = -1;
            }
            // Position of the name in the list; as all names before it were pushed, it equals i
            // here.
            position[std::size_t(i)] = int(liste.size());
            liste.push_back({namen[i], t});
        }
        const QStringList aliase = namenAus(records[erster + 2]);
        const QByteArray& aliasBytes = records[erster + 3];
        if (aliasBytes.size() > aliase.size())
            hinzu(schaeden_, genannt, satz);
        EintragListe angehaengt;
        for (int i = 0; i < aliase.size(); ++i) {
            // The alias byte is the index of a main name; the alias takes over that name's table
            // number, which may be -1.
            const int ziel = i < aliasBytes.size() ? quint8(aliasBytes[i]) : -1;
            if (ziel < 0 || ziel >= namen.size() || position[std::size_t(ziel)] < 0) {
                hinzu(schaeden_, genannt, aliase[i]);
                continue;
            }
            angehaengt.push_back({aliase[i], liste[std::size_t(position[std::size_t(ziel)])].objekt});
        }
        // Aliases go after all main names, so the positions recorded above stay valid and
        // WerkstoffIndex finds a main name before an alias of the same key.
        liste.insert(liste.end(), angehaengt.begin(), angehaengt.end());
    }
    // A damaged table's names are named above; one that no name refers to
    // by its number.
    for (int i = 0; i < anzahl; ++i)
        if (beschaedigt[std::size_t(i)] && !verwiesen[std::size_t(i)])
            hinzu(schaeden_, genannt, QStringLiteral("#%1").arg(i + 1));
}

std::vector<QByteArray> DruckTempRecords(const QString& datei)
{
    platform::DatenTabelle t;
    platform::DatenDateiLaden(t, datei);
    // Only the first field of each row is read; a file with rows whose first field is not bytes
    // throws, while a file with no rows gives no records.
    if (t.ZeilenAnzahl() > 0
        && (t.FieldCount() == 0 || platform::WertArtVon(t.FieldDefs()[0].Typ) != platform::WertArt::Bytes))
        throw platform::DatenDateiFehler(datei.toStdString() + ": the first field holds no bytes");
    std::vector<QByteArray> records;
    records.reserve(std::size_t(t.ZeilenAnzahl()));
    for (int i = 0; i < t.ZeilenAnzahl(); ++i)
        records.push_back(t.Zeile(i)[0].bytes());
    return records;
}

TDruckTemp& DruckTemp()
{
    // One object for all callers, built on the first call.
    static TDruckTemp objekt;
    return objekt;
}

void LadeDruckTempTabellen(const QString& programmordner)
{
    QString pfad = programmordner;
    // Each part is matched case-insensitively in its parent folder; a part not found is appended
    // as written, so the warning shows the expected path.
    for (const QString& teil : {QStringLiteral("db"), QStringLiteral("db4"), QStringLiteral("drtke")}) {
        const QString gefunden = platform::findEntryNoCase(pfad, teil, QDir::AllEntries);
        pfad = gefunden.isEmpty() ? pfad + u'/' + teil : gefunden;
    }
    TDruckTemp& r = DruckTemp();
    // Any std::exception while reading empties the object and warns with the path; a readable file
    // with damage keeps its sound parts and warns with the list of lost ones.
    try {
        r.Laden(DruckTempRecords(pfad));
    } catch (const std::exception&) {
        r.Leeren();
        platform::messageDlg(fields::MitArgumenten(fields::DbSprachText(kTextNichtLesbar), {QDir::toNativeSeparators(pfad)}),
                             platform::MsgKind::Warning, platform::mbOK);
        return;
    }
    if (!r.Schaeden().isEmpty())
        platform::messageDlg(fields::MitArgumenten(fields::DbSprachText(kTextBeschaedigt),
                                           {QDir::toNativeSeparators(pfad), r.Schaeden().join(QStringLiteral(", "))}),
                             platform::MsgKind::Warning, platform::mbOK);
}

// ---- The set ----

void TDruckTemp::SetzeDruckTempNorm(bool ansi)
{
    // Only switches the set; the loaded lists of both sets stay.
    ansiAktiv_ = ansi;
}

QStringList TDruckTemp::StufenTexte() const
{
    QStringList texte;
    for (int i = 0; i < Stufenzahl(ansiAktiv_); ++i)
        texte << StufenText(i, ansiAktiv_);
    return texte;
}

// ---- The rating context ----

namespace {

// The case values of a position in the first unit of their quantity (degC,
// bar absolute).
double inErsteEinheit(positions::Position& p, const char* groesse, const fields::TUnitTable& tabelle, int einheit,
                      double wert, int fall)
{
    fields::ConvertUnit(p, QLatin1String(groesse), wert, tabelle, einheit, p.Einheitenoffset + 0, fall);
    return wert;
}

template <typename Vergleich>
double eintrittsTemperatur(positions::Position& p, bool* gefuellt, Vergleich besser)
{
    bool gefunden = false;
    double wert = 0;
    // Cases 1 to 3; a case whose process-table cell in column c, row 4 is empty is skipped, and
    // with none the result is 0 and gefuellt false.
    for (int c = 1; c <= 3; ++c) {
        if (positions::Zelle(p.Tab(positions::Tabelle::Prozess), c, 4).isEmpty())
            continue;
        const double t = inErsteEinheit(p, "t", fields::UnitTableTemperature, p.t1_ui, p.t1[c], c);
        // The first filled case seeds the value; besser then keeps the larger or the smaller.
        if (!gefunden || besser(t, wert))
            wert = t;
        gefunden = true;
    }
    if (gefuellt)
        *gefuellt = gefunden;
    return wert;
}

} // namespace

double HoleMaxEintrittsTemperatur(positions::Position& position, bool* gefuellt)
{
    return eintrittsTemperatur(position, gefuellt, [](double a, double b) { return a > b; });
}

double HoleMinEintrittsTemperatur(positions::Position& position)
{
    return eintrittsTemperatur(position, nullptr, [](double a, double b) { return a < b; });
}

void TDruckTemp::SetzeDruckTempRahmen(positions::Position& position, const QString& name, const QString& stufenText)
{
    positions::Position& p = position;
    const TVentil* v = VentilVon(p);
    // Only a valve with its own limits supplies them; otherwise t1max and p1max come from the
    // position's file data in the first units.
    const TVentil* ventil = v && v->EigeneGrenzwerte() ? v : nullptr;
    // The valve's own limits: a field-object valve's fields, else the
    // actuator sheet's values.
    auto grenze = [ventil](Ventilfeld welches) {
        const fields::TPosFeld* feld = ventil->Datenfeld(welches);
        // A missing field gives 0, which raises neither temperature nor pressure above 0.
        return feld ? feld->Wert : 0;
    };
    const double t2 = ventil ? grenze(Ventilfeld::t1max)
                             : inErsteEinheit(p, "t", fields::UnitTableTemperature, p.t1max_ui, p.Dateidaten.t1max, 1);
    double t = HoleMaxEintrittsTemperatur(p);
    // The rating temperature is at least the limit: cases 180 and 220 with limit 250 give 250.
    if (t < t2)
        t = t2;
    // Not above 20 (also NaN) switches to the coldest case capped at t2: cases -10 and 5 with
    // limit 20 give 20 first, then -10.
    if (!(t > 20)) {
        // Cold service is rated at its coldest case.
        t = HoleMinEintrittsTemperatur(p);
        if (t > t2)
            t = t2;
    }
    RahmenTemperatur = t;

    // Without a stage text the position's PN text is used and must be a bare integer; a given
    // stage text may carry the set's prefix.
    const QString text = stufenText.isEmpty() ? p.Dateidaten.pn_v : stufenText;
    RahmenOhneStufe = text.trimmed().isEmpty();
    if (stufenText.isEmpty()) {
        RahmenStufe = StufeZuPN(text, ansiAktiv_);
        // Only the PN path warns about a text that is no stage.
        meldeStufe(text.trimmed(), RahmenStufe);
    } else {
        RahmenStufe = StufeAusText(text, ansiAktiv_);
    }

    QString n = name;
    // An unknown name gives -1; the normalised spelling written into n is not kept.
    RahmenWerkstoff = name.isEmpty() ? -1 : std::max(-1, NormiereWerkstoffName(n));

    double druck = 0;
    // Highest inlet pressure of the three cases, not below 0, then at least the limit and at least
    // 0.5.
    for (int c = 1; c <= 3; ++c)
        druck = std::max(druck, inErsteEinheit(p, "p", fields::UnitTablePressure, p.p1_ui, p.p1[c], c));
    const double p2 = ventil ? grenze(Ventilfeld::p1max)
                             : inErsteEinheit(p, "p", fields::UnitTablePressure, p.p1max_ui, p.Dateidaten.p1max, 1);
    if (druck < p2)
        druck = p2;
    RahmenDruck = std::max(druck, 0.5);
}

void TDruckTemp::meldeStufe(const QString& text, int stufe)
{
    // A valid stage or an empty text clears the remembered text, so an unknown text warns once per
    // run of repeated calls and again after a valid one.
    if (stufe >= 0 || text.isEmpty()) {
        gemeldet_.clear();
        return;
    }
    if (text == gemeldet_)
        return;
    gemeldet_ = text;
    platform::messageDlg(fields::MitArgumenten(fields::DbSprachText(kTextKeineStufe), {text}), platform::MsgKind::Warning,
                         platform::mbOK);
}

// ---- Ratings ----

namespace {

// The row below a temperature (x in degC x 10): r with t[r] < x <= t[r+1],
// 0 at the first row's temperature exactly; -1 below the first row, -2
// above the last.
int sucheTempZeile(const DruckTempTabelle& t, double x)
{
    // Ends with lo at the first row whose temperature is not below x. Example with rows 200, 500,
    // 1000: x 700 gives r 1, x 200 gives lo 0 and then row 0, x 1100 gives -2.
    int lo = 0;
    int hi = int(t.size()) - 1;
    while (lo <= hi) {
        const int mitte = (lo + hi) / 2;
        if (x <= t[std::size_t(mitte)].t)
            hi = mitte - 1;
        else
            lo = mitte + 1;
    }
    const int r = lo - 1;
    if (r < 0)
        return x == t.front().t ? 0 : -1;
    if (r >= int(t.size()) - 1)
        return -2;
    return r;
}

} // namespace

double TDruckTemp::NenndruckBeiTemperatur(int stufe, int tabelle, double t)
{
    // Table temperatures are stored in tenths of a degree.
    const double x = t * 10;
    // Leaves tabelle as the current table, or -1 when it is out of range, even when the result is
    // 0.
    SetzeWerkstoffTabelle(tabelle);
    const DruckTempTabelle& rows = AktuelleTabelle();
    // Stages from 10 up, a missing table and an empty (damaged) table all rate 0.
    if (stufe < 0 || stufe >= 10 || tabelle < 0 || rows.size() < 2)
        return 0;
    const int r = sucheTempZeile(rows, x);
    if (r < 0)
        return 0;
    const TDruTempTab& a = rows[std::size_t(r)];
    const TDruTempTab& b = rows[std::size_t(r) + 1];
    const double p0 = a.p[std::size_t(stufe)];
    const double p1 = b.p[std::size_t(stufe)];
    // Linear interpolation scaled by 0.1: rows 500/400 and 1000/300 at x 700 give 360, then 36.
    return ((p1 - p0) / double(b.t - a.t) * (x - a.t) + p0) * 0.1;
}

bool TDruckTemp::StufeZulaessig(int stufe, int tabelle)
{
    const double rating = NenndruckBeiTemperatur(stufe, tabelle, RahmenTemperatur);
    if (!(rating > 0))
        return false;
    // Atmospheric pressure is added to the rating before it is compared with RahmenDruck; a rating
    // of 0 or less never passes.
    return rating + fields::AtmosphaerischerDruck() >= RahmenDruck;
}

bool TDruckTemp::WerkstoffZulaessig(int tabelle)
{
    // With a stage the material must hold it; without one, any stage of the active set suffices.
    if (!RahmenOhneStufe)
        return StufeZulaessig(RahmenStufe, tabelle);
    for (int s = 0; s < Stufenzahl(ansiAktiv_); ++s)
        if (StufeZulaessig(s, tabelle))
            return true;
    return false;
}

// ---- Names ----

int TDruckTemp::WerkstoffIndex(const QString& name) const
{
    const QString s = schluessel(name);
    const EintragListe& liste = Werkstoffe();
    for (std::size_t i = 0; i < liste.size(); ++i)
        if (schluessel(liste[i].text) == s)
            return int(i);
    return -1;
}

int TDruckTemp::NormiereWerkstoffName(QString& name) const
{
    const int i = WerkstoffIndex(name);
    if (i < 0)
        return -1;
    const Eintrag& e = Werkstoffe()[std::size_t(i)];
    // Replaces the name with the list's spelling; the returned table number may be -1 for a listed
    // name without a table.
    name = e.text;
    return e.objekt;
}

void TDruckTemp::WaehleWerkstoff(const QString& name)
{
    QString n = name;
    RahmenWerkstoff = name.isEmpty() ? -1 : std::max(-1, NormiereWerkstoffName(n));
    // An unknown name or one without a table leaves the current table as it was.
    if (RahmenWerkstoff >= 0)
        SetzeWerkstoffTabelle(RahmenWerkstoff);
}

void TDruckTemp::SetzeWerkstoffTabelle(int tabelle)
{
    // Out of range becomes -1, which AktuelleTabelle answers with a static empty table.
    aktuell_ = tabelle >= 0 && tabelle < int(tabellen_.size()) ? tabelle : -1;
}

const DruckTempTabelle& TDruckTemp::AktuelleTabelle() const
{
    static const DruckTempTabelle keine;
    return aktuell_ >= 0 ? tabellen_[std::size_t(aktuell_)] : keine;
}

// ---- List helpers ----

void TDruckTemp::WeiseWerkstoffListeZu(EintragListe& liste) const
{
    liste = Werkstoffe();
}

int TDruckTemp::SucheWerkstoffe(const QString& text, EintragListe& treffer) const
{
    treffer.clear();
    const QString s = schluessel(text);
    for (const Eintrag& e : Werkstoffe())
        if (schluessel(e.text).contains(s))
            treffer.push_back({e.text, e.objekt + 1});
    return int(treffer.size());
}

void TDruckTemp::TrageWerkstoffIndizesEin(EintragListe& liste) const
{
    for (Eintrag& e : liste) {
        const int i = WerkstoffIndex(e.text);
        // Unknown names get 0 as well.
        e.objekt = i < 0 ? 0 : Werkstoffe()[std::size_t(i)].objekt + 1;
    }
}

void TDruckTemp::MarkiereStufenListe(EintragListe& liste)
{
    const int werkstoff = RahmenWerkstoff;
    // With no material, the tables of the set's materials: a table of the
    // other set reads its columns as other stages.
    std::vector<int> tabellen;
    // Without a material, each distinct table of the active set's names is tried once.
    if (werkstoff >= 0)
        tabellen.push_back(werkstoff);
    else
        for (const Eintrag& e : Werkstoffe())
            if (e.objekt >= 0 && std::find(tabellen.begin(), tabellen.end(), e.objekt) == tabellen.end())
                tabellen.push_back(e.objekt);
    for (Eintrag& e : liste) {
        // An unknown stage text gives -1, which rates 0 and is marked 0.
        const int stufe = StufeAusText(e.text, ansiAktiv_);
        bool ja = false;
        for (std::size_t i = 0; i < tabellen.size() && !ja; ++i)
            ja = StufeZulaessig(stufe, tabellen[i]);
        e.objekt = ja ? 1 : 0;
    }
    // Restores the chosen material's table, or none, since each StufeZulaessig call switched it.
    SetzeWerkstoffTabelle(werkstoff);
}

void TDruckTemp::FiltereWerkstoffListe(EintragListe& liste)
{
    // Runs backwards so erasing never shifts an entry not yet visited.
    for (std::size_t i = liste.size(); i-- > 0;)
        if (!EintragBewertet(liste[i].objekt))
            liste.erase(liste.begin() + std::ptrdiff_t(i));
}

bool WerkstoffNamenGleich(const QString& a, const QString& b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    for (;;) {
        // Characters up to code 47 (blanks, most punctuation, '/') are skipped, and the rest
        // compare by their low five bits only, so 'A' (65) and 'a' (97) both give 1.
        while (i < a.size() && a[i].unicode() <= 47)
            ++i;
        while (j < b.size() && b[j].unicode() <= 47)
            ++j;
        // Equal only when both names run out together.
        if (i >= a.size() || j >= b.size())
            return i >= a.size() && j >= b.size();
        if ((a[i].unicode() & 31) != (b[j].unicode() & 31))
            return false;
        ++i;
        ++j;
    }
}

} // namespace valves
