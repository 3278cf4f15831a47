#pragma once
// What a chosen valve brings into its position besides DN, PN, Kvs and
// material: the pipe data (sizes, wall, inner diameter and wall thickness),
// and for the standard valve of the free catalog the rated travel, seat
// bore, stem diameter, packing, leakage class and bonnet. Each value follows
// one take-over rule (Uebernehmen), so that what the user entered is only
// replaced with consent. The routines work on the record; the position
// window shows what they write.

#include <QString>

#include <optional>

namespace positions {
class Position;
}

namespace valves {

// A take-over question: its text, buttons (platform::MsgButton) and help
// context.
struct Uebernahmefrage {
    QString text;
    unsigned knoepfe = 0;
    int hilfe = 0;
};
// Message entries von..bis as a Yes/No question, with Help when `hilfe` is
// not 0.
Uebernahmefrage Frage(int von, int bis, int hilfe);
// Asks a take-over question (each asks whether to keep what was entered);
// true when the answer, No, takes the proposal.
bool FrageNimmtVorschlag(const Uebernahmefrage& frage);

// The take-over rule of item `item` of the run's modes
// (Position::Uebernahmemodi; 0 keep, 1 ask, 2 take, -1 the item takes no
// part): an empty cell sets the mode to 2; with mode 1 and a value that
// differs from the proposal the question is asked, No takes (mode 2), any
// other answer keeps (mode 0). The mode stays changed for the rest of the
// run. True when the proposal is to be taken.
bool Uebernehmen(positions::Position& pos, int item, bool zelleLeer, bool verschieden,
                 const Uebernahmefrage& frage);

// True when two texts of a number (a DN, a Kvs) name the same value,
// written with either decimal sign.
bool GleicheZahl(const QString& a, const QString& b);

// The texts the take-over reads from the record: the code the data sheets
// store, else (nothing stored) what the valve's row shows.
QString DNText(const positions::Position& pos); // nominal size, mm
QString PNText(const positions::Position& pos); // PN
// The position's rating as the pipe table takes it: "PN n" or "CLASS n" of
// the standard stage at or above its PN; none when the PN is empty, no
// number or above the last stage.
std::optional<QString> StandardRating(const positions::Position& pos);
// The Kvs: the stored code, else the calculation cells' Kvs text (what
// the valve's row showed when the run read it).
QString KvsText(const positions::Position& pos);
// The highest inlet pressure of the three cases in bar (absolute).
double PNDruck(positions::Position& pos);

// The pipe data for the chosen valve: default insulation and pipe type
// (texts of the language), wall sound speed and density of the listed
// steel pipe, inlet and outlet size, inner diameter and wall thickness of
// the outlet size (by schedule, else by the valve's rating).
void UebernehmeRohrdaten(positions::Position& pos);

// Rated travel (table HUB, 7.5 mm for a micro valve), seat bore (table
// SB1), stem diameter (table KD, 4 mm for a micro valve), each in the
// display unit of its row.
void UebernehmeHub(positions::Position& pos);
void UebernehmeSitz(positions::Position& pos);
void UebernehmeKd(positions::Position& pos);
// An empty packing row gets the packing and friction of the series.
void SetzePackungVorgabe(positions::Position& pos);
// The leakage class that balancing and seat sealing give.
void SetzeLeckklasse(positions::Position& pos);
// The bonnet for the inlet temperatures: an extension bonnet for hot or
// cold service, else the standard one.
void SetzeOberteil(positions::Position& pos);

// The pipe rows 0 to 7 are all filled; otherwise the user is told (error)
// and the result is false.
bool RohrdatenVollstaendig(const positions::Position& pos);

// Seat sealing and balancing by their stored codes, in either the short
// form the code list stores or the long one ("weichd." / "weichdichtend",
// "eingeschl." / "eingeschliffen").
enum class Sitzdichtung { Metallisch, Weich, Eingeschliffen, Andere };
Sitzdichtung SitzdichtungVon(const QString& code);

} // namespace valves
