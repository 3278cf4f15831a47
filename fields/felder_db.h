#pragma once
// Numeric fields whose values the user picks from lists of the reference
// database: nominal size (mm, or ANSI size in inch), pressure rating (PN, or
// pressure class) and flow coefficient (Kvs, or Cv). They keep the number in
// the base unit (Wert: mm, PN, Kvs) and the text exactly as the list shows
// it, and translate between the two through the tables NDNTyp, NPNTyp,
// KVSDIN and KVSANSI2. The list is queried again each time the editor binds
// the field and on every unit change.
//
// Stored form: key + "_v" holds Wert, the key itself the text.

#include "fields/felder.h"

#include <array>

namespace fields {

// Pressure class per PN where the table has no class, and Cv per Kvs.
extern double PNClassFaktor;
extern double KvCvFaktor;

// The rated pressure classes of the body ratings and the PN each stands
// for: Class 150 ... 2500 as the tables give them (NPNTyp, PNANSI: Class
// 150 = PN 20 ... Class 2500 = PN 420), and Class 125 and 250, which no list
// offers, for PN 10 and PN 25. A rated class keeps its stage wherever it is
// converted; PNClassFaktor serves only numbers that are none of these.
struct Klassenstufe {
    int klasse;
    int pn;
};
inline constexpr std::array<Klassenstufe, 8> kKlassenstufen{
    {{125, 10}, {150, 20}, {250, 25}, {300, 50}, {600, 110}, {900, 150}, {1500, 260}, {2500, 420}}};
// The PN a rated class stands for; 0 for a number that is no rated class.
int PNDerKlasse(double klasse);
// The rated class that stands for a PN; 0 when none does.
int KlasseDesPN(double pn);

class TPFeldComboVary : public TPFeldNumerisch {
public:
    explicit TPFeldComboVary(TBasisFeld* owner, int feldnummer = 0);

    // Refills the bound combo box from the field's list query.
    virtual void SetzeControlListe();
    // Wert from Text in the current unit.
    virtual void SetMValue();

    void LadenSelbst() override;
    void SpeichernSelbst() override;
    void StarteInitControl(const Steuerbindung& control) override;
    void UnitChange(int unit) override;
    void FeldChange() override;
    // Program write of a proposal: replaces Wert (when allowed) and rebuilds
    // the text; always ends with AenderungMelden.
    void Setz(double x) override;

protected:
    // The unit index of the companion (0 without one).
    int Einheit() const;
};

// Nominal size; unit 1 = ANSI size.
class TDNFeld : public TPFeldComboVary {
public:
    explicit TDNFeld(TBasisFeld* owner, int feldnummer = 0);

    // The sizes the valve type offers, as DN or as ANSI size.
    void DNListe(TPosFeld* feld, QString& sql);

    void WertNachText() override;
    void SetMValue() override;
};

// Pressure rating; unit 1 = pressure class.
class TPNFeld : public TPFeldComboVary {
public:
    explicit TPNFeld(TBasisFeld* owner, int feldnummer = 0);

    // The ratings the valve type offers, as PN or as class.
    void PNListe(TPosFeld* feld, QString& sql);

    // A PN and a class do not convert: a change of unit clears the value.
    void UnitChange(int unit) override;
    void WertNachText() override;
    void SetMValue() override;
};

// Flow coefficient; unit 1 = Cv. Its list query comes from the valve.
class TKvsFeld : public TPFeldComboVary {
public:
    using TPFeldComboVary::TPFeldComboVary;

    void WertNachText() override;
    void SetMValue() override;
};

// A number with an extra text column in the project view.
class TPFeldVaryExtra : public TPFeldNumerisch {
public:
    using TPFeldNumerisch::TPFeldNumerisch;
};

// The list query of the pipe-size fields: every size of NDNTyp, as ANSI size
// when the field's unit is not 0.
void RohrDNString(TPosFeld* feld, QString& sql);

// The valve type whose flag column ("t" + type) of NDNTyp and NPNTyp selects
// the sizes and ratings offered: the identifier of code list 16 at the list
// index of the valve's type field, or the position's valve kind when that
// field has no index. Empty when there is none or when it is not a plain
// identifier (letters, digits, "_"), so that no other text reaches the SQL.
QString VentilTypFuerListen(const TPosFeld& feld);

} // namespace fields
