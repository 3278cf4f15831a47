// The position writer: the whole position in the order of format 3.5, the
// sibling program's part, and the file save around it.
#include "positions/posdatei.h"
#include "positions/posdatei_intern.h"

#include "positions/position.h"

#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "fields/codelisten.h"
#include "platform/dao.h"
#include "platform/dialogs.h"
#include "positions/altdatei.h"
#include "positions/enefile.h"
#include "positions/posformat.h"
#include "positions/rechenzellen.h"

#include <QFileInfo>

#include <algorithm>
#include <exception>

namespace positions {

// A registry of exports run after a save, built on first call and shared by
// ExportNachSpeichernAnmelden and ExporteNachSpeichernAusfuehren; entries stay for the program's
// life.
std::vector<ExportFunktion>& ExporteNachSpeichern()
{
    static std::vector<ExportFunktion> exporte;
    return exporte;
}

void ExportNachSpeichernAnmelden(ExportFunktion exportFunktion)
{
    auto& exporte = ExporteNachSpeichern();
    // Null functions and ones already listed are skipped, so registering twice runs an export
    // once; the list order is the run order.
    if (exportFunktion && std::find(exporte.begin(), exporte.end(), exportFunktion) == exporte.end())
        exporte.push_back(exportFunktion);
}

void ExporteNachSpeichernAusfuehren(Position& position)
{
    // A copy: an export must not change the list under the loop.
    const std::vector<ExportFunktion> exporte = ExporteNachSpeichern();
    // Each export has its own try, so one that throws is reported and the exports after it still
    // run.
    for (ExportFunktion e : exporte) {
        try {
            e(position);
        } catch (const platform::EDAOError&) {
            // Database errors go to the shared database-error report; other standard exceptions
            // show their what() text, and anything else shows a fixed text.
            fields::DAOFehlerMelden();
        } catch (const std::exception& fehler) {
            platform::messageDlg(QString::fromUtf8(fehler.what()), platform::MsgKind::Error, platform::mbOK);
        } catch (...) {
            platform::messageDlg(QStringLiteral("Unknown error"), platform::MsgKind::Error, platform::mbOK);
        }
    }
}

namespace {

// The readers of this format take a value without the blanks and tabs
// around it, so it is written without them: a text that kept them (a cell
// of an older file such as " 0.00000000000000E+0000") would come back as
// another text. " -", the opening safety factor's mark for no value, is
// written as it stands, as other writers of the format have it (the reader
// restores it).
QStringView ohneRand(const QString& wert)
{
    const auto rand = [](QChar c) { return c == u' ' || c == u'\t'; };
    // Quick path: when neither end is a blank or tab, or the value is exactly " -", the whole
    // string is returned unsliced.
    if (wert.isEmpty() || (!rand(wert.front()) && !rand(wert.back())) || wert == u" -")
        return wert;
    qsizetype a = 0, e = wert.size();
    // Trims from both ends, e.g. "\t12.5 " (size 6): a stops at 1, e stops at 5, giving "12.5"; a
    // text of blanks only yields an empty view.
    while (a < e && rand(wert[a]))
        ++a;
    while (e > a && rand(wert[e - 1]))
        --e;
    // The view points into `wert`, so the caller must keep that string alive while the view is
    // used; text() uses it within the same call.
    return QStringView(wert).sliced(a, e - a);
}

// Bundles the position, the target and the format rules for the section writers below; all text
// and cell writes go through ohneRand and posdatei::Schreibe.
class Schreiber {
public:
    Schreiber(Position& f, platform::IniFile& i, const Formatregeln& r) : position(f), ini(i), regeln(r) {}
    // A pressure unit position as the format stores it.
    int druck(int einheit) const { return regeln.druckEinheitenAlt ? EinheitIndexAlt(einheit) : einheit; }
    void text(const char* sek, const posdatei::Name& key, const QString& wert)
    {
        // ohneRand applies to every text and cell this writer puts out, not only to numbers.
        posdatei::Schreibe(ini, sek, key, ohneRand(wert));
    }
    void text(const char* sek, const char* key, const QString& wert) { text(sek, posdatei::Name(key), wert); }
    void zahl(const char* sek, const posdatei::Name& key, double wert)
    {
        fields::ZahlPuffer puffer;
        // The number is formatted into a buffer on the stack in the file's number notation before
        // it is written.
        posdatei::Schreibe(ini, sek, key, fields::FloatToFileText(wert, puffer));
    }
    void zahl(const char* sek, const char* key, double wert) { zahl(sek, posdatei::Name(key), wert); }
    void ganz(const char* sek, const posdatei::Name& key, int wert) { posdatei::SchreibeGanz(ini, sek, key, wert); }
    void ganz(const char* sek, const char* key, int wert) { ganz(sek, posdatei::Name(key), wert); }
    // Flags go straight to the target's WriteBool instead of through posdatei.
    void bit(const char* sek, const char* key, bool wert) { ini.WriteBool(QLatin1String(sek), QLatin1String(key), wert); }
    void zelle(const char* sek, const posdatei::Name& key, const Gitter& g, int spalte, int zeile)
    {
        text(sek, key, g.ZellenText(spalte, zeile));
    }
    void zelle(const char* sek, const char* key, const Gitter& g, int spalte, int zeile)
    {
        zelle(sek, posdatei::Name(key), g, spalte, zeile);
    }

    Position& position;
    platform::IniFile& ini;
    // Held by reference: the rules object must outlive the writer, which lives only for one
    // allesSchreiben call.
    const Formatregeln& regeln;
};

// Thrown by the pass-through below for a pressure unit the older format
// has no index for; the write is then refused as a whole.
struct OhneAltIndex {};

// The INI target as the valve's field tree sees it in format 2.5: every
// write goes through, the two actuator pressure units in the older
// numbering. The tree writes each key once, so the finished section holds
// each once, converted, whether the unit lives in the record (grid-based
// valves) or in a field object of the valve.
class AltDruckEinheiten : public platform::IniFile {
public:
    explicit AltDruckEinheiten(platform::IniFile& ziel) : ziel_(ziel) {}
    // A pressure unit that arrives as text is parsed and handed to WriteInteger, so both write
    // paths share one conversion; text that is not an integer goes on as -1.
    void WriteString(const QString& sek, const QString& key, const QString& wert) override
    {
        if (!istDruck(sek, key)) {
            ziel_.WriteString(sek, key, wert);
            return;
        }
        bool ok = false;
        const int einheit = wert.trimmed().toInt(&ok);
        WriteInteger(sek, key, ok ? einheit : -1);
    }
    void WriteInteger(const QString& sek, const QString& key, int wert) override
    {
        if (istDruck(sek, key)) {
            // Throws instead of writing when the unit has no old index; PositionSchreiben and
            // PositionDateiSpeichern catch this and report the save as refused.
            if (!HatEinheitIndexAlt(wert, false))
                throw OhneAltIndex{};
            wert = EinheitIndexAlt(wert);
        }
        ziel_.WriteInteger(sek, key, wert);
    }
    void WriteBool(const QString& sek, const QString& key, bool wert) override { ziel_.WriteBool(sek, key, wert); }
    QString ReadString(const QString& sek, const QString& key, const QString& vorgabe) const override
    {
        return ziel_.ReadString(sek, key, vorgabe);
    }
    int ReadInteger(const QString& sek, const QString& key, int vorgabe) const override
    {
        return ziel_.ReadInteger(sek, key, vorgabe);
    }
    bool ReadBool(const QString& sek, const QString& key, bool vorgabe) const override
    {
        return ziel_.ReadBool(sek, key, vorgabe);
    }

private:
    static bool istDruck(const QString& sek, const QString& key)
    {
        // Section and key are matched without regard to case, so "Actuator" / "P1MAX_UI" are
        // converted too.
        return sek.compare(QLatin1String("actuator"), Qt::CaseInsensitive) == 0
               && (key.compare(QLatin1String("p1max_ui"), Qt::CaseInsensitive) == 0
                   || key.compare(QLatin1String("p2min_ui"), Qt::CaseInsensitive) == 0);
    }
    platform::IniFile& ziel_;
};

void schreibeKopf(Schreiber& s)
{
    Position& f = s.position;
    // The format version text comes from the rules, so a 2.5 save and a 3.5 save differ here.
    s.text("program", "fileformat_version", QLatin1String(s.regeln.dateiformat));
    s.text("program", "program_version", QLatin1String(positions::kProgrammversion));
    s.text("program", "language", fields::Optionen().Sprache);
    // error is always written as false; the two cal flags record whether the valve and actuator
    // results are current.
    s.bit("program", "error", false);
    s.bit("program", "valve_cal", f.VentilErgebnisseAktuell());
    s.bit("program", "actuator_cal", f.AntriebErgebnisseAktuell());
    // called_by is only written when the format's rules ask for it.
    if (s.regeln.aufgerufenVon)
        s.text("program", "called_by", f.AufgerufenVon);

    s.text("preferences", "database", f.Katalog);
    s.text("preferences", "calc_std", f.Rechenstandard);
    s.zahl("preferences", "safety_f", f.Sicherheitsfaktor);
    s.text("preferences", "unit_std", f.Einheitensystem);

    s.text("header", "item_no", f.PosNr);
    s.text("header", "tag_no", f.MessNr);
    s.ganz("header", "med_index", f.MediumNr);
    s.text("header", "medium", f.Mediumname);
    // The state number is written twice: as a word from ZustandsWort and, below, as state_index.
    s.text("header", "state", posdatei::ZustandsWort(f.Zustand));
    s.ganz("header", "state_index", f.ZustandIndex);
    s.ganz("header", "valvet_index", f.BauformIndex);
    s.ganz("header", "actuatort_index", f.AntriebsartIndex);
    s.ganz("header", "range_index", f.EinsatzbereichIndex);
}

void schreibeProzessMedium(Schreiber& s)
{
    Position& f = s.position;
    s.ganz("process", "q_ui", f.q_ui);
    // Pressure units pass through druck, so in the older numbering p1, p2, pv and pc are converted
    // like the actuator's.
    s.ganz("process", "p1_ui", s.druck(f.p1_ui));
    s.ganz("process", "p2_ui", s.druck(f.p2_ui));
    s.ganz("process", "t1_ui", f.t1_ui);
    for (int c = 1; c <= 3; ++c) {
        int zeile = 1;
        // Process rows are 1 to 4 (q, p1, p2, t1) and columns are the cases 1 to 3; case 2's p1
        // becomes key "p1_2" from column 2, row 2.
        for (const char* stamm : {"q", "p1", "p2", "t1"})
            s.zelle("process", posdatei::FallName(stamm, c), f.Tab(Tabelle::Prozess), c, zeile++);
    }

    s.ganz("medium", "rho_ui", f.rho_ui);
    s.ganz("medium", "pv_ui", s.druck(f.pv_ui));
    s.ganz("medium", "pc_ui", s.druck(f.pc_ui));
    s.ganz("medium", "ny_ui", f.ny_ui);
    // Writes one medium row for all three cases under the stem's case keys.
    auto reihe = [&](const char* stamm, int zeile) {
        for (int c = 1; c <= 3; ++c)
            s.zelle("medium", posdatei::FallName(stamm, c), f.Tab(Tabelle::Medium), c, zeile);
    };
    reihe("rho", 1);
    // The state decides which rows follow rho: state 0 writes pv, pc, ny from rows 2 to 4, state 2
    // writes gamma, z, ny, state 1 writes gamma and ny from rows 2 and 3; any other state writes
    // rho only.
    if (f.Zustand == 0) {
        reihe("pv", 2);
        reihe("pc", 3);
        reihe("ny", 4);
    } else if (f.Zustand == 2) {
        reihe("gamma", 2);
        reihe("z", 3);
        reihe("ny", 4);
    } else if (f.Zustand == 1) {
        reihe("gamma", 2);
        reihe("ny", 3);
    }
    for (int c = 1; c <= 3; ++c)
        s.ini.WriteBool(QStringLiteral("medium"), posdatei::FallName("meddadbact", c).Text(),
                        f.MediumAusDatenbank[std::size_t(c - 1)]);

    s.ganz("flashing", "rhoxd2_ui", f.dichteAustritt_ui);
    for (int c = 1; c <= 3; ++c) {
        // xd2 and dichteAustritt are indexed by the case number itself (1 to 3), unlike the flags
        // above.
        s.zahl("flashing", posdatei::FallName("xd2", c), f.xd2[c]);
        s.zahl("flashing", posdatei::FallName("rhoxd2", c), f.dichteAustritt[c]);
    }
}

void schreibeErgebnisse(Schreiber& s)
{
    Position& f = s.position;
    const Rechenzellen& z = f.Zellen();
    s.ganz("results_1", "kv_ui", f.kv_ui);
    s.ganz("results_1", "dnreq_ui", f.dnreq_ui);
    s.ganz("results_1", "w_ui", f.w_ui);
    for (int c = 1; c <= 3; ++c) {
        int zeile = 0;
        // The result tables start at row 0, unlike the process table, which starts at row 1.
        for (const char* stamm : {"kv", "dnreq", "w", "spl", "flow"})
            s.zelle("results_1", posdatei::FallName(stamm, c), f.Tab(Tabelle::Ergebnis1), c, zeile++);
    }
    for (int c = 1; c <= 3; ++c) {
        // The "_v" suffix gives keys such as "kv_1_v" for the computed values kept beside the
        // shown cells.
        s.zahl("results_1", posdatei::FallName("kv", c, "_v"), z.KvErf[c]);
        s.zahl("results_1", posdatei::FallName("dnreq", c, "_v"), z.DnErf[c]);
        s.ganz("results_1", posdatei::FallName("flow", c, "_v"), z.Stroemungszustand[c]);
    }

    // Row 3 of the second result table is keyed "kc" for state 0 and "xt" for every other state.
    const char* faktor = f.Zustand == 0 ? "kc" : "xt";
    for (int c = 1; c <= 3; ++c) {
        int zeile = 0;
        for (const char* stamm : {"reltrav", "x", "fl", faktor, "fd"})
            s.zelle("results_2", posdatei::FallName(stamm, c), f.Tab(Tabelle::Ergebnis2), c, zeile++);
    }

    // Which keys and rows the third result section has depends on the state and the calculation
    // standard; the list supplies both.
    const auto liste = positions::Ergebnis3Schluesselliste(f.Zustand, f.Rechenstandard);
    for (int c = 1; c <= 3; ++c)
        for (const auto& k : liste)
            s.zelle("results_3", posdatei::FallName(k.stamm, c), f.Tab(Tabelle::Ergebnis3), c, k.zeile);
}

// The sibling program's part and the actuator results.
void schreibeZusatzTeil(Schreiber& s)
{
    Position& f = s.position;
    // The sibling program's raw text becomes a key of its own with value true, and only when the
    // target is a TEneFile or a class derived from it.
    if (!f.SchwesterRohtext.isEmpty() && dynamic_cast<positions::TEneFile*>(&s.ini))
        s.ini.WriteBool(QStringLiteral("preferences_additional"), f.SchwesterRohtext, true);
    // Status -1 writes maxw and DRUX_Version with empty values.
    if (f.SchwesterStatus == -1) {
        s.text("preferences_additional", "maxw", QString());
        s.text("Pellomar", "DRUX_Version", QString());
    }
    s.ganz("results_4", "freq_wo_ui", f.freq_wo_ui);
    s.ganz("results_4", "freq_w_ui", f.freq_w_ui);
    s.ganz("results_4", "fmax_ui", f.fmax_ui);
    s.ganz("results_4", "dpmax_ui", f.dpmax_ui);
    s.ganz("results_4", "ps0req_ui", f.ps0req_ui);
    s.ganz("results_4", "dps_ui", f.dps_ui);
    s.ganz("results_4", "fa_ui", f.fa_ui);
    int zeile = 0;
    // Both actuator result tables are read from column 1, rows 0 to 4, in the key order listed.
    for (const char* key : {"freq_wo", "freq_w", "fmax", "dpmax", "ps0req"})
        s.zelle("results_4", key, f.Tab(Tabelle::Ergebnis4), 1, zeile++);
    zeile = 0;
    for (const char* key : {"dps", "fa", "si_close", "frictionf", "si_open"})
        s.zelle("results_4", key, f.Tab(Tabelle::Ergebnis5), 1, zeile++);
}

void schreibeDruckUndGrenzen(Schreiber& s)
{
    Position& f = s.position;
    s.text("p_header", "offer", f.Angebotsnr);
    s.text("p_header", "project", f.Projektnr);
    s.text("p_header", "customer", f.Kunde);
    s.text("p_header", "enteredby", f.BearbeitetVon);

    s.ganz("p_borders", "top_ui", f.top_ui);
    s.ganz("p_borders", "left_ui", f.left_ui);
    s.zahl("p_borders", "top", f.RandOben);
    s.zahl("p_borders", "left", f.RandLinks);

    s.ganz("limits", "maxw_ui", f.maxw_ui);
    s.zahl("limits", "maxsdp", f.MaxSchalldruckpegel);
    s.zahl("limits", "maxw", f.MaxAustrittsgeschwindigkeit);
    for (int c = 1; c <= 3; ++c)
        s.zahl("limits", posdatei::FallName("c_med", c), f.c_med[c]);
}

void schreibeSchalldruck(Schreiber& s)
{
    // The sound pressure values come from the values kept only for the file, not from a sheet
    // table.
    const Dateiwerte& w = s.position.Dateidaten;
    // schall is indexed [case][stem], while lwi, lwa and w below are indexed [band or
    // number][case]; the index order differs per array.
    for (int c = 1; c <= 3; ++c)
        for (int k = 0; k < positions::kSchallStaemme; ++k)
            s.zahl("sdp_printout", posdatei::FallName(positions::kSchallStamm[std::size_t(k)], c),
                   w.schall[std::size_t(c - 1)][std::size_t(k)]);
    for (const auto* gruppe : {&w.lwi, &w.lwa}) {
        // The stem is chosen by comparing the group's address with lwi's.
        const char* stamm = gruppe == &w.lwi ? "lwi" : "lwa";
        for (int b = 0; b < positions::kBaender; ++b)
            for (int c = 1; c <= 3; ++c)
                s.zahl("sdp_printout", posdatei::NummerFallName(stamm, positions::kBand[std::size_t(b)], c),
                       (*gruppe)[std::size_t(b)][std::size_t(c - 1)]);
    }
    for (int c = 1; c <= 3; ++c)
        for (int k = 1; k <= positions::kWWerte; ++k)
            s.zahl("sdp_printout", posdatei::NummerFallName("w", k, c), w.w[std::size_t(k - 1)][std::size_t(c - 1)]);
}


// The whole position into `ini`; false (and nothing written) when the
// format refuses its pressure units.
bool allesSchreiben(Position& position, platform::IniFile& ini, const Formatregeln& regeln)
{
    // The units held in the record are checked before anything is written; a unit held in a field
    // object is caught later by the pass-through's throw.
    if (regeln.druckEinheitenAlt && Pos25Verweigert(position))
        return false;
    Schreiber s(position, ini, regeln);
    schreibeKopf(s);
    schreibeProzessMedium(s);
    // The valve object and its fields write their sections (the grid-based
    // valve through VentilRohrAntriebSchreiben).
    if (regeln.druckEinheitenAlt) {
        // The pass-through is used only for the older unit numbering; otherwise the field tree
        // writes to the target directly.
        AltDruckEinheiten durch(ini);
        position.fields::TPositionsModell::SchreibePos35(durch, false);
    } else
        position.fields::TPositionsModell::SchreibePos35(ini, false);
    // Sections follow the order of format 3.5: header and process/medium, then the valve tree,
    // then results, the sibling part, printout data and sound pressure.
    schreibeErgebnisse(s);
    schreibeZusatzTeil(s);
    schreibeDruckUndGrenzen(s);
    schreibeSchalldruck(s);
    return true;
}

} // namespace

QString Pos25Verweigerung()
{
    // The refusal text shown to the user when a save in format 2.5 is refused.
    return fields::Meldungen(572, 578);
}

bool Pos25Verweigert(const Position& f)
{
    // All six pressure units need an old index; p2_ui is checked with the second argument true,
    // the other five with false.
    return !HatEinheitIndexAlt(f.p1_ui, false) || !HatEinheitIndexAlt(f.p2_ui, true)
           || !HatEinheitIndexAlt(f.pv_ui, false) || !HatEinheitIndexAlt(f.pc_ui, false)
           || !HatEinheitIndexAlt(f.p1max_ui, false) || !HatEinheitIndexAlt(f.p2min_ui, false);
}

void PositionSchreiben(Position& position, platform::IniFile& ini, bool nachSpeichern)
{
    // Without a format, the position is written in format 3.5.
    PositionSchreiben(position, ini, nachSpeichern, Leser::Pos35);
}

bool PositionSchreiben(Position& position, platform::IniFile& ini, bool nachSpeichern, Leser format)
{
    const Formatregeln& regeln = RegelnFuer(format);
    // False means refused, either up front or by the pass-through's throw; other exceptions leave
    // this function.
    try {
        if (!allesSchreiben(position, ini, regeln))
            return false;
    } catch (const OhneAltIndex&) {
        return false;
    }
    // Without nachSpeichern, and unless the rules always want it, the target is not committed and
    // the saved flag stays as it was.
    if (!nachSpeichern && !regeln.stetsNachSpeichern)
        return true;
    // A file is written completely before the position counts as saved and
    // before anything is exported from it.
    if (auto* datei = dynamic_cast<positions::TEneFile*>(&ini); datei && !ini.FileName().isEmpty()) {
        datei->Commit();
        position.setgespeichert(true);
        // The suffix test ignores case, so ".POS" also runs the exports.
        if (QFileInfo(ini.FileName()).suffix().toLower() == u"pos")
            ExporteNachSpeichernAusfuehren(position);
        return true;
    }
    // Any other target counts as saved without a commit.
    position.setgespeichert(true);
    return true;
}

SpeicherErgebnis PositionDateiSpeichern(Position& position, const QString& datei, Leser format)
{
    SpeicherErgebnis ergebnis;
    // The lines collect in this local TEneFile and reach the disk only at Commit; on every early
    // return they are dropped with it.
    positions::TEneFile ini(datei);
    try {
        if (!allesSchreiben(position, ini, RegelnFuer(format))) {
            // The collected lines go with `ini`: nothing reaches the disk.
            ergebnis.verweigert = true;
            ergebnis.meldung = Pos25Verweigerung();
            return ergebnis;
        }
        // Commit sits inside the try, so a write error on disk comes back as the result's message.
        ini.Commit();
    } catch (const OhneAltIndex&) {
        ergebnis.verweigert = true;
        ergebnis.meldung = Pos25Verweigerung();
        return ergebnis;
    } catch (const std::exception& e) {
        ergebnis.meldung = QString::fromUtf8(e.what());
        return ergebnis;
    } catch (...) {
        // Errors that are not standard exceptions get a text naming the file.
        ergebnis.meldung = SchreibfehlerText(datei, platform::unexpectedErrorText());
        return ergebnis;
    }
    // Only now is the save complete: the result is marked written and the position saved.
    ergebnis.geschrieben = true;
    position.setgespeichert(true);
    if (!ini.NichtDarstellbar().isEmpty())
        ergebnis.warnung = ini.NichtDarstellbar().join(QStringLiteral(", "));
    // The file is saved; an export that fails is reported on its own.
    if (QFileInfo(datei).suffix().toLower() == u"pos")
        ExporteNachSpeichernAusfuehren(position);
    return ergebnis;
}

QString PositionDateiSpeichern(Position& position, const QString& datei, QString* warnung)
{
    // Saves in format 3.5; the result's message text is returned and its warning is copied only
    // when a target is given.
    const SpeicherErgebnis e = PositionDateiSpeichern(position, datei, Leser::Pos35);
    if (warnung)
        *warnung = e.warnung;
    return e.meldung;
}

namespace {

// A position read from the legacy line text: the user chooses between
// format 2.5 and that text again, for the three valve kinds both can hold;
// any other kind is not saved.
SpeicherErgebnis altSpeichern(Position& position, const QString& datei)
{
    SpeicherErgebnis ergebnis;
    const int art = position.BauformIndex;
    const fields::TCodelisten& listen = fields::Codelisten;
    // A missing code list gives an empty code, so the kind is treated as one format 2.5 cannot
    // hold.
    const QString code = listen.Kennungen.size() > std::size_t(fields::kListeBAUFV)
                             ? listen.Kennungen[fields::kListeBAUFV].value(art)
                             : QString();
    if (code != u"durchgang" && code != u"eck" && code != u"dreiwege") {
        const QString name = listen.Texte.size() > std::size_t(fields::kListeBAUFV)
                                 ? listen.Texte[fields::kListeBAUFV].value(art)
                                 : QString();
        // The kind's display name goes between the two message parts; the dialog only informs, and
        // nothing is saved.
        platform::messageDlg(fields::DbMeldungsText(483) + name + fields::Meldungen(484, 486),
                             platform::MsgKind::Confirmation, platform::mbOK | platform::mbHelp, 15015);
        return ergebnis;
    }
    // The question names the file version the position was read with.
    const QString frage = fields::Meldungen(413, 415) + u' ' + position.Dateiversion + u' ' + fields::Meldungen(416, 418);
    const platform::ModalResult antwort = platform::messageDlg(
        frage, platform::MsgKind::Confirmation, platform::mbYes | platform::mbNo | platform::mbHelp, 15010);
    if (antwort == platform::ModalResult::Yes) {
        // After a Yes the position carries version 2.5, so later saves through
        // PositionDateiSpeichernImFormat go straight to format 2.5.
        position.Dateiversion = QLatin1String(kDateiformat25);
        return PositionDateiSpeichern(position, datei, Leser::Pos25);
    }
    // Help, or closing the dialog, returns an empty result: nothing written and not refused.
    if (antwort != platform::ModalResult::No)
        return ergebnis;
    // With No, the legacy line text is written again; its written, refused and message fields are
    // carried over, and no warning is set.
    const AltSpeicherErgebnis alt = AltPositionDateiSpeichern(position, datei);
    ergebnis.geschrieben = alt.geschrieben;
    ergebnis.verweigert = alt.verweigert;
    ergebnis.meldung = alt.meldung;
    return ergebnis;
}

} // namespace

SpeicherErgebnis PositionDateiSpeichernImFormat(Position& position, const QString& datei)
{
    // The version read decides the format: the legacy line text asks the user first, 2.5 saves in
    // format 2.5, and any other version saves in format 3.5.
    if (position.Dateiversion == QLatin1String(kAltDateiversion))
        return altSpeichern(position, datei);
    return PositionDateiSpeichern(position, datei,
                                  position.Dateiversion == QLatin1String(kDateiformat25) ? Leser::Pos25 : Leser::Pos35);
}

QString posdatei::ZustandsWort(int zustand)
{
    // States 0, 1 and 2 have words; any other state gives an empty text.
    switch (zustand) {
    case 0: return QStringLiteral("flüssig");
    case 1: return QStringLiteral("dampfförmig");
    case 2: return QStringLiteral("gasförmig");
    default: return {};
    }
}

} // namespace positions
