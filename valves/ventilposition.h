#pragma once
// A position with its valve object and no window: what the valve family
// asks of its position, answered from the record alone. Readers, the sizing
// driver and printing of a project work on one of these; the position
// window derives from it and overrides only what it shows.

#include "positions/position.h"
#include "valves/ventil.h"

namespace valves {

class TVentilPosition : public positions::Position, public TVentilFenster {
public:
    positions::Position& Position() override { return *this; }

    int& BauformIndexWert() override { return BauformIndex; }
    QString KatalogWert() const override { return Katalog; }
    platform::IniFile* IniObjektWert() const override { return IniObjekt; }
    void SetzeGrenzGeschwFluessig(double mProS) override;

    // The limits of the design; a regulator of the free catalog takes the
    // record's application range.
    void GrenzwerteAktualisieren() override;
    void SicherePositionInTabelle() override;
    void KompatibelEinheitenLesen() override;
    void KompatibelDllWerteSetzen() override;
    void KompatibelSpeichern() override;
    void SchreibePos35(platform::IniFile& ini, bool nachSpeichern) override;
    Rechenzellen* ZellenDerPosition() override { return &Zellen(); }
    QString KegelArtText() const override { return KegelArt; }
    void PositionsergebnisseLoeschen() override { ClearPositionResults(); }
    void Ergebnis2GridBeschriften() override { BeschrifteErgebnis2Grid(); }
    void AntriebsbefehlFreigeben(bool frei) override { AntriebBerechenbar = frei; }
    // The language's data and result captions.
    QString DatenblattText(int n) const override;
    QString ErgebnisText(int n) const override;
    // The valve page for the design and catalog (BeschrifteVentilGrids), a
    // rotary valve's travel row named as its own page names it, and the
    // result captions.
    void VentilGridsBeschriften() override;
    void VentilTabellenAnlegen() override { VentilGridsBeschriften(); }
    // The actuator kind of the record's entry (AntriebsartIndex).
    void AntriebsartGewechselt() override;

    // The record's state change and, for a position with a valve, the
    // velocity limit the new state takes (a view shows both).
    void SetzeZustand(int zustand) override;

    // What the reader asks of the record's holder.
    void VentilObjektErzeugen() override;
    void AustrittsgrenzeVorgeben() override;

    // The application range the position offers (the regulators of the free
    // catalog have one): its index, else -1.
    int AngebotenerEinsatzbereich() const;

protected:
    // The actuator kind of entry `eintrag` of the offered kinds: its code
    // and design.
    void AntriebsartUebernehmen(int eintrag);
    // The velocity limit and Kvs safety factor for application range
    // `einsatzbereich` (-1: none shown).
    void GrenzwerteMitEinsatzbereich(int einsatzbereich);
};

// The self-operated regulators' designs.
bool IstRegler(const QString& ventilbauart);

} // namespace valves
