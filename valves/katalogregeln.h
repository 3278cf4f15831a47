#pragma once
// The rule engine over one component while its editor is open: it narrows
// each feature's options to those the rules allow beside the other
// features' selections, selects a feature's last remaining option by
// itself, reports features left without options and drops the user's
// selections that clash. Every change reaches the editor through one
// callback.
//
// The engine works on the component's own entry: it reads its lists and
// reads and writes its selection (`Tifs::Auswahl`), so it must not outlive
// the entry (the editor that owns both makes sure of that).
//
// Rules: the rule of an option is the first rule line that begins with the
// option's rule identifier; it names another option when that option's
// identifier occurs anywhere in it.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace valves {

class Tifs;

// Callback codes.
inline constexpr int kMeldungGesetzt = 0;   // set to its only option, or left without selection
inline constexpr int kMeldungKeine = 7;     // no option is compatible any more
inline constexpr int kMeldungKollision = 8; // the user's selection clashed and was dropped
inline constexpr int kMeldungEigene = 9;    // keeps the user's own selection
// The option value of the callback for code 9.
inline constexpr int kEigeneAuswahl = -999;

// Exclusion marks of ErlaubteOptionen.
inline constexpr int kMarkeErlaubt = 0;
inline constexpr int kMarkeGewaehlt = 8; // its rule names another feature's selected option
inline constexpr int kMarkeAlle = 4;     // its rule names every option still allowed for an unselected feature

struct MarkierteOption {
    QString Text;
    int Marke = kMarkeErlaubt;
    bool operator==(const MarkierteOption&) const = default;
};

class TRegelIFS {
public:
    // (feature, option: its place in texts or -1 or kEigeneAuswahl, texts, code)
    using Meldung = std::function<void(int merkmal, int option, const QStringList& texte, int code)>;

    TRegelIFS(Tifs& quelle, Meldung meldung);

    // The user chose the option whose display text is `text`.
    void SetzeWert(int merkmal, const QString& text);
    // The user cleared the feature.
    void MerkmalZuruecksetzen(int merkmal);
    // The options of a feature for its drop-down (`fuerListe`) or for the
    // propagation: fills `texte` (filtered, or every option with its mark
    // when the same feature's list is dropped down a second time in a row)
    // and `regelIds` (the allowed options' identifiers); returns the lowest
    // allowed option, -1 when none (and in the full-list case).
    int ErlaubteOptionen(bool fuerListe, int merkmal, QStringList& regelIds, std::vector<MarkierteOption>& texte);
    // The propagation to a fixed point, then one report per feature.
    void RegelnAnwenden();
    // Marks the other features' selections that clash with the rules.
    void KollisionenMarkieren(int merkmal);

    const std::vector<int>& Wirksam() const { return wirksam_; }
    const std::vector<QStringList>& Erlaubt() const { return erlaubt_; }
    int OffenesMerkmal() const { return offenesMerkmal_; }

private:
    bool regelRunde();
    QString regelVon(int merkmal, int option) const;
    bool nennt(const QString& regel, int merkmal, int option) const;

    Tifs& t_;
    Meldung meldung_;
    std::vector<QStringList> erlaubt_;
    std::vector<int> wirksam_;
    int offenesMerkmal_ = -1;
};

} // namespace valves
