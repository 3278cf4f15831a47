#pragma once
// A position as a record: everything its file holds and its sizing needs,
// one home for each value, and no window. The position window is a view of
// one record; readers, writers, the sizing driver and printing work on the
// record alone.
//
// The unit system, state of matter, per-case process values and the field
// tree come from the position model; the medium and its per-case values
// from the medium hand-over. Here: header and tag data, the position's
// settings, the unit indexes the sheets use, the summary tables (the cells
// as entered and as shown), the calculation cells, the values only the file
// keeps, and the sibling program's raw text.

#include "fields/positionmodel.h"
#include "fluids/medien/mediumposition.h"
#include "positions/gitter.h"
#include "positions/posformat.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>

namespace platform {
class IniFile;
}

namespace positions {

struct Rechenzellen;

// The summary tables of a position, by the grid that shows each.
enum class Tabelle {
    Prozess,   // prodagrid: Q, p1, p2, t1 of the three cases
    Medium,    // meddagrid: density and the state's properties
    Ventil1,   // venda1grid: valve data
    Ventil2,   // venda2grid: valve data 2
    Rohr,      // rohrdagrid: pipe data
    Antrieb,   // antdagrid: actuator data
    Ergebnis1, // ergebnis1grid: Kv, DN, velocity, level, flow state
    Ergebnis2, // ergebnis2grid: travel and valve factors
    Ergebnis3, // ergebnis3grid: noise values
    Ergebnis4, // ergebnis4grid: actuator results
    Ergebnis5, // ergebnis5grid: actuator results, second half
};
inline constexpr int kTabellen = 11;

class Position : public fields::TPositionsModell, public medien::TMediumPosition {
public:
    Position();
    ~Position() override;

    // ---- Summary tables ------------------------------------------------
    Gitter& Tab(Tabelle t) { return tabellen_[std::size_t(t)]; }
    const Gitter& Tab(Tabelle t) const { return tabellen_[std::size_t(t)]; }

    // ---- Calculation cells (one set, at a fixed address) ----------------
    Rechenzellen& Zellen() { return *zellen_; }
    const Rechenzellen& Zellen() const { return *zellen_; }

    // ---- Values only the file and the data sheets keep ------------------
    Dateiwerte Dateidaten;

    // ---- What the valve object above the record does ---------------------
    // Lays out the valve tables for the design (rows and captions); a record
    // without a valve object leaves them.
    virtual void VentilTabellenAnlegen() {}
    // Builds the valve object for the chosen valve kind (a record alone has
    // none).
    virtual void VentilObjektErzeugen() {}
    // Sets the outlet-velocity limit from the state and the valve (a record
    // alone keeps what it has).
    virtual void AustrittsgrenzeVorgeben() {}

    // ---- Settings of the position ------------------------------------------
    // Each sets the record's value and what follows from it.
    // While a position is read, the state sets nothing but itself; else
    // its consequences follow (ZustandsfolgenAnwenden).
    void SetzeZustand(int zustand) override;
    // What a change of the state of matter from `alterZustand` to the
    // current one does to the record: velocities in Mach for vapour and gas
    // (m/s with a liquid's sound speed for a liquid), results cleared, the
    // flow unit carried over to the new state's list (flows entered:
    // `flussEingetragen`) or, where that list has no such unit, the flows
    // emptied (then true), no density unit, no medium data, every table
    // captioned anew.
    bool ZustandsfolgenAnwenden(int alterZustand, bool flussEingetragen);
    // True when a flow is entered in the process table.
    bool FlussEingetragen() const;
    virtual void SetzeDatenbank(const QString& katalog);
    virtual void SetzeRechenstandard(const QString& standard);
    virtual void SetzeSicherheitsfaktor(double wert) { Sicherheitsfaktor = wert; }
    virtual void SetzeMaxAustrittsgeschwindigkeit(double wert) { MaxAustrittsgeschwindigkeit = wert; }
    // The actuator kinds of the valve kind (AntriebsbauformCodes) from the
    // reference data; no kind chosen (a relabelling keeps the one chosen).
    virtual void AntriebsartenLaden();
    // The header's choices and texts changed in the record: a view shows
    // them.
    virtual void KopfZeigen() {}
    // A read of the record ended (read or not): a view shows what it read.
    virtual void GelesenZeigen() {}

    // ---- Captions of the tables (in the units and language chosen) -------
    void CaptionProcessGrid();
    void CaptionMediumGrid();
    void CaptionValveResultGrid();
    void CaptionPipeGrid();
    void BeschrifteErgebnis2Grid();
    void BeschrifteErgebnis3Grid();
    // The captions of the two required forces of the actuator results
    // (rows 0 and 1): the force of the plug variant the valve does not have
    // stands in parentheses (`entlastet`: the valve's plug is balanced).
    // The parameterless form takes the valve's balancing and, as after the
    // actuator sizing, marks only forces that are shown: a read position
    // shows them as the sizing left them.
    void StellkraefteKlammern(bool entlastet);
    void StellkraefteKlammern();
    // The coded cells of valve, actuator and pipe in the current language,
    // from their stored codes.
    void RelabelCodedFields();
    // Empties the valve results (values, not captions), their cells and the
    // noise printout that came with them.
    void ClearPositionResults();
    // Empties the medium table's case columns and sets every per-case
    // medium value to 0 (density, vapour and critical pressure, viscosity,
    // kappa, Z, saturation temperature, outlet steam fraction and density);
    // an unset (-1) unit of density, vapour or critical pressure or outlet
    // density becomes 0, of the viscosity 1.
    void LoescheMediumsdaten();
    // Every new calculation drops the sibling program's results: its raw
    // sections go, and its state becomes -1 in a project row (the row
    // written back loses the sibling's cells) and 0 elsewhere.
    void SchwesterDatenVerwerfen();
    // Brings the record back to what a new one holds, so that a position
    // read into it next keeps nothing of the one before: no valve object,
    // the tables at their new sizes and empty (their observers stay), the
    // calculation cells, the file's values and every value of the position
    // as a new record has them. What ties the record to its holder stays:
    // its file name, the untitled and saved marks, the INI source, the run
    // state and the result marks (every read sets those).
    void Zuruecksetzen();
    // The record is a row of a project table shown in its window.
    bool IstProjektzeile() const { return Projektzeile; }
    bool Projektzeile = false;
    // The actuator's results go out of date; the valve's stay as they are.
    virtual void MarkActuatorResultsOutdated();

protected:
    // What a change of the state of matter asks and tells beyond the
    // record: whether a flow is entered (a sheet open on the record may
    // hold one its cells do not have yet), and that the state changed
    // (`flussGeleert`: the flows were emptied).
    virtual bool FlussEingetragenBeimZustandswechsel() const { return FlussEingetragen(); }
    virtual void ZustandGewechselt(bool /*flussGeleert*/) {}

public:

private:
    // Declared before the position fields that live in it.
    std::unique_ptr<Rechenzellen> zellen_;
    std::array<Gitter, kTabellen> tabellen_;

public:
    // ---- Position fields ------------------------------------------------
    QString Dateiversion = QStringLiteral("3.5"); // "3.5", "2.5" or "2.0-2.4"
    QString Projektnr, Kunde, BearbeitetVon, Angebotsnr;
    QString PosNr, MessNr;
    // (Mediumname, MediumNr, pv, pc, ny, kappa = gamma, ts, xd2,
    // dichteAustritt = rhoxd2 and MediumAusDatenbank: TMediumPosition;
    // q, p1, p2, t1, rho, z, Schallgeschw, Zustand, Einheitensystem,
    // Gehaeuseform, Ventilbauart, Ventil: TPositionsModell.)
    QString KegelArt; // plug kind ("pb", "vp", ...)
    // What a new position starts with: the sound level limit in dB(A) and
    // the print margins in cm.
    static constexpr double kSchallpegelgrenzeVorgabe = 85.0;
    static constexpr double kRandObenVorgabe = 1.2, kRandLinksVorgabe = 2.0;
    // The sound level limit: one copy, in the calculation cells that the
    // checks read.
    double& MaxSchalldruckpegel;
    double MinNennweite = 0.0;
    double KvsKoeffizient = 0.0;
    // The sizing run's take-over mode per item (0 never, 1 after a message,
    // 2 always, -1 none); item 2 is the Kvs, item 16 the minimum
    // differential pressure, item 18 the trim material. A grid-based
    // valve's run fills them (valves::VorDerAuswahl) before a step reads
    // one.
    std::array<int, 21> Uebernahmemodi{};
    // Trim material: index into the materials list, as text ("" none).
    QString Innenteilwerkstoff;
    // Actuator design code of the chosen actuator kind (table BAUFA).
    QString Antriebbauart;
    double RandOben = kRandObenVorgabe, RandLinks = kRandLinksVorgabe;
    int BauformIndex = 0;
    // The item indexes of the header's choices (-1: none): the state of
    // matter's entry, the offered valve kind's entry, the actuator kind
    // (an index into AntriebsbauformCodes) and the application range.
    int ZustandIndex = -1;
    int VentilartIndex = -1;
    int AntriebsartIndex = -1;
    int EinsatzbereichIndex = -1;
    // The header offers three states of matter and four application ranges.
    static constexpr int kZustaende = 3;
    static constexpr int kEinsatzbereiche = 4;
    int Fallanzahl = 3;
    fields::FallWerte c_med;
    // Unit indexes, by their position-file keys (the model holds q_ui,
    // p1_ui, p2_ui, t1_ui, rho_ui, dn_ui, kvs_ui; the medium view pv_ui,
    // pc_ui, ny_ui, dichteAustritt_ui = rhoxd2_ui).
    // The units of the pipe wall, travel and seat bore live in the
    // calculation cells, which convert those values for the library.
    int pn_ui = 0, kd_ui = 0;
    int& travel_ui;
    int& sb_ui;
    int dn1_ui = 0, dn2_ui = 0;
    int& rhor_ui;
    int& di_ui;
    int& cr_ui;
    int& ws_ui;
    int dnreq_ui = 0, kv_ui = 0;
    // What the first result table shows, as its captions say: the required
    // flow coefficient as Cv (else Kv) and the required size in inches
    // (else mm), by the record's unit choices.
    bool ErgebnisInCv() const { return kv_ui != 0; }
    bool ErgebnisInZoll() const { return dnreq_ui != 0; }
    // The outlet-velocity limit (in its unit maxw_ui) and the unit the
    // outlet velocity is shown in: one copy, in the calculation cells that
    // the passes, the checks and the limits popup read.
    double& MaxAustrittsgeschwindigkeit;
    int& maxw_ui;
    int& w_ui;
    int top_ui = 0, left_ui = 0;
    int p1max_ui = 0, p2min_ui = 0, t1max_ui = 0, diapha_ui = 0, benchra_ui = 0, supply_ui = 0;
    int freq_wo_ui = 0, freq_w_ui = 0, fmax_ui = 0, fa_ui = 0, ps0req_ui = 0, dps_ui = 0, dpmax_ui = 0;
    // Pipe insulation index (0-3) and pipe-type index.
    int Isolierung = 0, Rohrtyp = 0;
    QStringList AntriebsbauformCodes;
    bool MikroVorgaben = false;
    bool AntriebBerechenbar = false;
    bool Mikroventil = false;
    QString AufgerufenVon;
    int MediumAntwort = 0; // 0 not asked, else the answer (platform::ModalResult as int)
    std::array<bool, 3> FallAktiv{};
    bool Unbenannt = true;
    platform::IniFile* IniObjekt = nullptr;
    QString SchwesterRohtext;
    int SchwesterStatus = 0;
    QString Dateiname;
    // The Kvs safety factor, the calculation standard and the catalog: one
    // copy each, in the calculation cells that the passes and the valve
    // object read.
    double& Sicherheitsfaktor;
    QString& Rechenstandard;
    QString& Katalog;
    // The input-error flag: the shared lock of all data sheets.
    bool Eingabefehler = false;
    // The medium text when a header combo was entered.
    QString Eintrittstext;
    // Set while the valve object is being built (the valve-kind combo's
    // change is ignored then).
    bool VentilImAufbau = false;

    // The second result table's pressure-ratio row is xT (gases and steam),
    // else xFz (liquids), as its caption follows the state of matter.
    bool ZeigtXT() const { return Zustand != 0; }
    // Whether the position shows actuator results: the self-operated
    // regulators' own actuators of the free catalog have none.
    bool AntriebsergebnisseGezeigt() const;
};

// The valve kinds a position offers, in the order of the valve-kind
// setting: the code-list indexes of its valid entries. The window's combo
// lists them, `VentilartIndex` and a file's `valvet_index` count in them.
std::vector<int> AngeboteneVentilartCodes();
// Their texts in the language's code list, in the same order.
QStringList AngeboteneVentilartTexte();

// The header's texts as the position window shows them and the printed
// sheets repeat them: the medium as entered (a name being typed included),
// the state of matter, the offered valve kind ("" while none is chosen) and
// the actuator kind, and the captions of the two kinds. One function of the
// record, so a window and a print without one say the same.
struct Kopftexte {
    QString Medium, Zustand;
    QString Bauform, BauformCaption;
    QString Antriebsbauform, AntriebsbauformCaption;
};
// What the header says where the language has no text: the window's own
// captions and state names, which it shows until it is relabelled.
inline constexpr const char* kZustandVorgaben[] = {"flüssig", "dampfförmig", "gasförmig"};
inline constexpr const char* kBauformCaptionVorgabe = "Ventilbauform";
inline constexpr const char* kAntriebsbauformCaptionVorgabe = "Antriebsbauform";
Kopftexte KopfTexte(const Position& p);

// True when every cell of the medium table in columns 1 to 3, rows 1 to the
// last, is empty.
bool MediumdatenLeer(const Gitter& medium);

// The designations of the diaphragm size that comes for two travels (area
// and travel joined by a hyphen, one per travel). The diaphragm table keeps
// them as numbers with the travel as decimals (1400.6, 1400.12): the hyphen
// read as a decimal sign gives the area back.
inline constexpr const char* kGroessteMembranBezeichnungen[] = {"1400-60", "1400-120"};

// One of those designations written with a decimal point or comma between
// area and travel, with the travel in full or without its trailing zero
// ("1400.60", "1400,6"), becomes its hyphen form; any other text stays.
QString GroessteMembranBezeichnung(const QString& text);
// The same for cell (1, 5) of the actuator table.
void NormiereAntriebsgroesse(Gitter& antrieb);

// The text of a case's flow state `code` (the language's list of the flow
// states, a code outside it as its number) for a position in state
// `zustand`: code 0 of a vapour or gas says only that the flow is not
// choked, since the list's text for it speaks of the liquid's cavitation.
QString StroemungszustandText(int code, int zustand);

// The flow-unit index of state `alt` at `index` in the list of state `neu`
// (0 liquid, 1 vapour, 2 gas); -1 when the new list has no such unit.
int UebersetzeFlusseinheit(int alt, int neu, int index);

} // namespace positions
