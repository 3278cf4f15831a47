#pragma once
// The rotary valves: the segmented ball valve (design 8), the butterfly
// valve (9) and the eccentric rotary plug valve (10). They keep the standard
// valve's columns, trade the globe-valve fields for rotary ones, narrow the
// lists to the entries their design has, choose the valve-type key their
// Kvs and travel rows are stored under, and set their own defaults after
// the standard selection. Their actuator is not sized here: choosing one
// switches actuator sizing off.

#include "valves/ventil.h"

#include <array>

namespace valves {

class TDrehVentil : public TSTDVentil {
public:
    using TSTDVentil::TSTDVentil;

    // Flange connection (butterfly and segmented ball valve only).
    fields::TPFeldCombo* AFlansch = nullptr;
    // The rotary actuator's bench range is one number, not the standard
    // actuator's range of two; the standard valve's StellDruckB stays null.
    fields::TPFeldNumerisch* StellDruckBDreh = nullptr;

    // The standard columns with the rotary travel, plain seal and packing
    // lists, the rotary actuator's diaphragm and bench range, and the
    // actuator types and fail-safe positions a rotary actuator has.
    void CreateSpaltenUsw() override;
    // Switches actuator sizing off and shows the actuator pages' panels.
    void AntBaufC() override;
    void Auswahl() override;
    void NachLaden() override;
    bool IstDrehventil() const override { return true; }

    // The diaphragm list: the areas of the chosen actuator type, or of
    // "default" while none is chosen.
    void MembranListe(fields::TPosFeld* feld, QString& sql);
};

// The eccentric rotary plug valve.
class TOrrinVentil : public TDrehVentil {
public:
    using TDrehVentil::TDrehVentil;

    // Seal index 2: the soft seal, which only closes tight flowing to close.
    static constexpr int kWeichdichtend = 2;

    void CreateSpaltenUsw() override;
    void SetzeDllWerte() override;
    // Flow direction by state (and seal), the standard selection, then
    // trims, leakage class and the opening angle.
    void Auswahl() override;

    // The user chose a seal: a soft seal forces flow to close.
    void DichtungAnders(fields::TPosFeld* feld);
    // The Kvs list of the key that flow direction and seal give ("x": the
    // soft seal flowing to open does not exist and offers none).
    void KvsListe(fields::TPosFeld* feld, QString& sql);
};

// The butterfly valve.
class TKlappe : public TDrehVentil {
public:
    using TDrehVentil::TDrehVentil;

    // The valve-type keys of the butterfly types; TypIndex indexes them.
    static constexpr std::array<const char*, 13> kKlappenVTypen{
        "PQXDD", "PQXDS", "PQXDL", "PQJC",      "PQJC",       "PQXE",       "WG31a",
        "WG31e", "WG35b", "MXF88PN25", "MXF88PN50", "MXF88PN100", "MXF88PN160"};

    fields::TPFeldListe* KlappeTyp = nullptr;
    fields::TPFeldCombo* Lagerung = nullptr;
    // The butterfly type (index into kKlappenVTypen), -1 none.
    int TypIndex = -1;

    void CreateSpaltenUsw() override;
    // Only the plain butterflies (type 4, or no type with a plain type
    // index) have a noise reduction.
    void NachLaden() override;
    void SetzeDllWerte() override;
    // The type from the Kvs rows when none is chosen, the standard
    // selection, then seat bore, seal, bearing, butterfly type and leakage
    // class of the type.
    void Auswahl() override;

    // The low-noise butterfly and the low-noise disc go together.
    void KlappeTypAnders(fields::TPosFeld* feld);
    void GeraeuschAnders(fields::TPosFeld* feld);
    // The Kvs list of the butterfly type's key, of the size, and of the
    // travel when the user entered it.
    void KvsListe(fields::TPosFeld* feld, QString& sql);

private:
    void GeraeuschminderungAnlegen();
};

// The segmented ball valve.
class TKugelSegment : public TDrehVentil {
public:
    using TDrehVentil::TDrehVentil;

    void CreateSpaltenUsw() override;
    void SetzeDllWerte() override;
    void Auswahl() override;
};

} // namespace valves
