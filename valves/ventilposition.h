#pragma once
// A position with its valve object: what the valve family asks of its
// position, answered from the record alone. Readers, the sizing driver and
// printing work on one of these. What a view shows of it, the record tells
// the views that subscribed to it (valves/positionsansicht.h); it has none
// of its own.

#include "positions/position.h"
#include "valves/positionsansicht.h"
#include "valves/ventil.h"

#include <QVarLengthArray>

#include <algorithm>
#include <vector>

namespace valves {

class TVentilPosition : public positions::Position, public TVentilFenster {
public:
    positions::Position& Position() override { return *this; }

    // ---- Views ----------------------------------------------------------
    // A view subscribes for as long as it shows the record and leaves before
    // it goes; the record does not own it.
    void AnsichtAnmelden(TPositionsAnsicht& ansicht);
    void AnsichtAbmelden(TPositionsAnsicht& ansicht);

    // ---- Changes a view shows: the record's part, then its views ---------
    void MarkResultsOutdated() final;
    void MarkActuatorResultsOutdated() final;
    void MarkValveResultsCurrent() final;
    void MarkActuatorResultsCurrent() final;
    void setgespeichert(bool gespeichert) final;
    void SetzeSicherheitsfaktor(double wert) final;
    void SetzeMaxAustrittsgeschwindigkeit(double wert) final;
    void KopfZeigen() final;
    void GelesenZeigen() final;
    void AntriebsbefehlFreigeben(bool frei) final;
    void AntriebsartenLaden() final;

    // The calculation standard: factors entered under the old one are no
    // input of the new one, so a change outside a read clears them and the
    // results, and marks the position changed.
    void SetzeRechenstandard(const QString& standard) final;
    // The catalog: a record's first one comes before its valve; a change
    // outside a read rebuilds the valve for the new catalog
    // (VentilFuerKatalogNeu) and marks the position changed.
    void SetzeDatenbank(const QString& katalog) final;
    // The valve object for the catalog just set, built from the position:
    // the position goes into the scratch row (or a row of its own), the new
    // valve reads its part from it as a reader would, and the views show
    // the header.
    void VentilFuerKatalogNeu();

    // ---- What the valve object switches: its views show it ------------------
    void RechteSeiteZeigen(bool zeigen) final;
    void TeilZeigen(Fensterteil teil, bool an) final;
    void KopfVersetzen(int versatz) final;
    void ErsteVentilseiteZeigen() final;
    void AntriebsseitenFreigeben(bool an) final;
    void AntriebsseitenVerlassen() final;
    void GitterEinpassen(positions::Tabelle tabelle, int zeilenhoehe) final;
    void AntriebsartenFuellen() final;
    void AntriebsartAnbieten(const QString& text) final;
    Seitenbindung RechteSeiteWidget() final;
    QWidget* KatalogEditorOeffnen(TSpalteAC& spalte) final;
    void AntriebBerechnen() final;

    int& BauformIndexWert() override { return BauformIndex; }
    QString KatalogWert() const override { return Katalog; }
    platform::IniFile* IniObjektWert() const override { return IniObjekt; }
    void SetzeGrenzGeschwFluessig(double mProS) override;

    // The limits of the design; a regulator of the free catalog takes the
    // record's application range. Its views show both.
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
    // Each view in turn, as it subscribed. A view that leaves while the
    // views are told (one closing another) is not told any more.
    template <class F>
    void fuerAnsichten(F&& f)
    {
        const QVarLengthArray<TPositionsAnsicht*, 4> jetzt(ansichten_.begin(), ansichten_.end());
        for (TPositionsAnsicht* a : jetzt)
            if (std::find(ansichten_.begin(), ansichten_.end(), a) != ansichten_.end())
                f(*a);
    }

    bool FlussEingetragenBeimZustandswechsel() const override;
    void ZustandGewechselt(bool flussGeleert) override;

    // The actuator kind of entry `eintrag` of the offered kinds: its code
    // and design.
    void AntriebsartUebernehmen(int eintrag);
    // The velocity limit and Kvs safety factor for application range
    // `einsatzbereich` (-1: none shown).
    void GrenzwerteMitEinsatzbereich(int einsatzbereich);

private:
    std::vector<TPositionsAnsicht*> ansichten_;
};

// The self-operated regulators' designs.
bool IstRegler(const QString& ventilbauart);

} // namespace valves
