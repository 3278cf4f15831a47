#pragma once
// The valve object of a position and its data-sheet columns. Every position
// window owns one valve object, the root of its field-object tree; its class
// decides which data sheets the position shows and how its values reach the
// calculation. ErzeugeVentilObjekt is the only place that builds one, and
// it picks the class through one table by design index.
//
// The valve family talks to its position window through TVentilFenster,
// which the window implements (valves/ sits below the window's folder).

#include "fields/felder.h"

#include <QString>

#include <functional>
#include <type_traits>

namespace platform {
class IniFile;
}

namespace fields {
class TPositionsModell;
}

namespace valves {

// What the valve family asks of its position window. The widget-bound
// operations have empty defaults, so that a window which does not show a
// part yet still builds its valve.
class TVentilFenster {
public:
    virtual ~TVentilFenster() = default;

    virtual fields::TPositionsModell& Position() = 0;

    // The design combo (ventilbauformcbox): its text ("" when none) and item
    // index.
    virtual QString BauformComboText() const = 0;
    virtual int BauformComboEintrag() const = 0;
    // Design index (TForm1.BauformIndex) and catalog field (TForm1.Katalog).
    virtual int& BauformIndexWert() = 0;
    virtual QString KatalogWert() const = 0;
    // The INI object of the read in progress (null when none).
    virtual platform::IniFile* IniObjektWert() const = 0;
    // TForm1.GrenzGeschwFluessig, m/s.
    virtual void SetzeGrenzGeschwFluessig(double mProS) = 0;

    // Keeps the position's values in the scratch project table across a
    // class change.
    virtual void SicherePositionInTabelle() {}
    // UpdateVelocityLimit and UpdateKvsSafetyFactor after a valve was built.
    virtual void GrenzwerteAktualisieren() {}

    // ---- Grid-based valve (TKompatibel), the window's widgets ----
    // Hides or shows the right-hand page of field columns.
    virtual void RechteSeiteZeigen(bool) {}
    // Clears valve, result, pipe and actuator data and the actuator results.
    virtual void KompatibelDatenLoeschen() {}
    // Unit indexes from the position snapshot (a missing key gives 0).
    virtual void KompatibelEinheitenLesen() {}
    // Refills the actuator-kind combo and selects its first entry.
    virtual void AntriebsartenFuellen() {}
    // Lays out the valve grids and the result captions for the design.
    virtual void VentilGridsBeschriften() {}
    // The actuator kind changed: looks up its design and lays out the
    // actuator page.
    virtual void AntriebsartGewechselt() {}
    // Reads the grids into the calculation inputs (codes and unit
    // conversions).
    virtual void KompatibelDllWerteSetzen() {}
    // Writes the pipe and actuator sections through the position writer.
    virtual void KompatibelSpeichern() {}
    // Selection step of the grid-based valve (take-over, PN check, pipe).
    virtual void KompatibelAuswahl() {}
    // The position window's actuator sizing.
    virtual void AntriebBerechnen() {}
};

// A data-sheet column: a page of the right-hand page control with its own
// grid; it owns its fields. The page and its drawing are the window's.
class TSpalte : public fields::TSpalteBasis {
public:
    explicit TSpalte(fields::TBasisFeld* owner);

    // Caption text number of the page.
    int Beschriftung = 0;

    // Sets the caption and creates the column's fields.
    virtual void CreateAlleFelder() {}

    // Creates a field of class F with field number `feldnummer` in this
    // column and its companion of class B (a caption or unit companion, or
    // none when B is void); the field's Kennung becomes `kennung`.
    template <class F, class B = void>
    F* NeuesFeld(int feldnummer, int kennung = 0)
    {
        auto* feld = new F(this, feldnummer);
        feld->Kennung = kennung;
        if constexpr (!std::is_void_v<B>)
            feld->Begleitfeld = new B(feld);
        return feld;
    }
};

// The valve column (caption 209; a further valve column 243).
class TVentil1 : public TSpalte {
public:
    using TSpalte::TSpalte;
    static constexpr int kBeschriftung = 209;
    static constexpr int kBeschriftungWeitere = 243;
    // A column takes fields while it holds this many or fewer.
    static constexpr int kFelderJeSpalte = 10;

    void CreateAlleFelder() override;

    // Creates the field in this column while it holds ten or fewer fields,
    // else in the next valve column of the valve (created right after this
    // one, caption 243, when there is none): eleven fields a column.
    template <class F, class B = void>
    F* Dazu12(int feldnummer, int kennung = 0)
    {
        return NaechsteFreieSpalte()->template NeuesFeld<F, B>(feldnummer, kennung);
    }

private:
    TVentil1* NaechsteFreieSpalte();
};

// The actuator column (caption 244) and the pipe column (caption 210).
class TAntrieb : public TSpalte {
public:
    using TSpalte::TSpalte;
    static constexpr int kBeschriftung = 244;
    void CreateAlleFelder() override;
};

class TRohr : public TSpalte {
public:
    using TSpalte::TSpalte;
    static constexpr int kBeschriftung = 210;
    void CreateAlleFelder() override;
};

// The abstract valve. Built only by ErzeugeVentilObjekt, which runs
// Erstellen once the object is in its place.
class TVentil : public fields::TVentilBasis {
public:
    explicit TVentil(TVentilFenster& fenster);

    TVentilFenster& Fenster() const { return fenster_; }

    // The valve's own operations beyond the tree walk (empty here).
    virtual void CreateSpaltenUsw() {}
    virtual void Auswahl() {}
    virtual void Antriebberechnen() {}

    // With an INI object: makes it the tree's source and lets every field
    // read its keys. Null does nothing.
    void LadeAusIni(platform::IniFile* ini);
    // Refreshes every column the valve owns (over a copy of the list, since
    // a refresh may change it).
    void SpaltenAktualisieren() override;

    // The constructor's steps after the object is the position's valve:
    // velocity limit 5 m/s, columns, reading, NachLaden, takeover refresh,
    // column refresh, limits, Tag 1.
    void Erstellen();

private:
    TVentilFenster& fenster_;
};

// The grid-based valve of the designs 0 to 7: its data live in the position
// window's grids; each operation asks the window to do its part.
class TKompatibel : public TVentil {
public:
    using TVentil::TVentil;

    void CreateSpaltenUsw() override;
    void BeschriftenSelbst() override;
    void AntBaufC() override;
    void SetzeDllWerte() override;
    void SpeichernSelbst() override;
    void Auswahl() override;
    void Antriebberechnen() override;
};

// The valve core with field-object columns, and the standard globe valve on
// it. The factory builds neither; the rotary valves derive from
// TSTDVentil. Their pages need the position window's right-hand page.
class TVentilKern : public TVentil {
public:
    using TVentil::TVentil;

    TVentil1* Ventil12 = nullptr;
    TRohr* Rohr = nullptr;
    TAntrieb* Antrieb = nullptr;

    void CreateSpaltenUsw() override;
};

class TSTDVentil : public TVentilKern {
public:
    using TVentilKern::TVentilKern;

    void CreateSpaltenUsw() override;
    // The standard valve sizes no actuator of its own.
    void Antriebberechnen() override;
};

// ---- Factory ----

// The maker's catalog (TForm1.Katalog): every design becomes the catalog
// valve.
inline constexpr const char* kKatalogKordan = "KORDAN";

// One creator per design index 0 to 10, and one for the catalog valve.
using VentilErzeuger = std::function<TVentil*(TVentilFenster&)>;
inline constexpr int kBauformIndexMax = 10;
inline constexpr int kKatalogPlatz = kBauformIndexMax + 1;

// The class table: replaces the creator of a place (0 to 10, or
// kKatalogPlatz) and returns the one it held. An empty creator leaves the
// position without a valve.
VentilErzeuger RegistriereVentilklasse(int platz, VentilErzeuger erzeuger);

// Set while a language switch relabels the open positions: the factory
// then only relabels.
extern bool NurBeschriften;

// Builds the valve object of the position window (see the .cpp for the
// steps); the result is also the position's Ventil. Null when the design
// index has no class.
TVentil* ErzeugeVentilObjekt(TVentilFenster& fenster);

// The design code of a valve kind (table Baufv) and of an actuator kind
// (table BAUFA): "" when the table has none.
QString VentilbauartVon(const QString& bauform);
QString AntriebsbauartVon(const QString& bauform);

} // namespace valves
