#pragma once
// What a view of a position record learns of it. The record keeps a list of
// the views that subscribed to it and tells each of them, in the order they
// subscribed, what changed that a view shows: the result state, the saved
// flag, the header and the parts of the valve pages the valve object
// switches. The record itself shows nothing and asks no view for a value it
// keeps; a record with no view (a reader, a batch run, printing) works
// alone.
//
// Every operation has an empty default, so that a view implements only
// what it shows.

#include <QString>

#include <optional>

class QWidget;

namespace positions {
enum class Tabelle;
}

namespace valves {

class Seitenbindung;
class TSpalteAC;
enum class Fensterteil;

class TPositionsAnsicht {
public:
    virtual ~TPositionsAnsicht() = default;

    // ---- Result state and saved flag ------------------------------------
    // Every result is stale.
    virtual void ZeigeErgebnisseVeraltet() {}
    // The actuator results are stale.
    virtual void ZeigeAntriebsergebnisseVeraltet() {}
    // The valve results, or the actuator results, are current.
    virtual void ZeigeVentilergebnisseAktuell() {}
    virtual void ZeigeAntriebsergebnisseAktuell() {}
    // The saved flag was set.
    virtual void ZeigeGespeichert(bool /*gespeichert*/) {}

    // ---- Header and limits ----------------------------------------------
    // The header's choices (state, valve kind, actuator kind, application
    // range), medium name and numbers as the record holds them.
    virtual void ZeigeKopf() {}
    // A position was read into the record: what a reader leaves to its view.
    virtual void ZeigeGelesen() {}
    virtual void ZeigeSicherheitsfaktor(double /*wert*/) {}
    virtual void ZeigeAustrittsgeschwindigkeit(double /*wert*/) {}
    // Whether the position's actuator can be sized (the actuator command).
    virtual void ZeigeAntriebsbefehl(bool /*frei*/) {}
    // The state of matter changed (`flussGeleert`: the new state has no
    // unit for the flow entered, and the flows were emptied). While the
    // record is read, the view changes nothing of it.
    virtual void ZeigeZustand(bool /*flussGeleert*/) {}
    // Whether a flow is entered, as a sheet the view has open on the record
    // holds it before it commits (none: the record's cells say; the first
    // view that knows answers).
    virtual std::optional<bool> FlussImBlatt() const { return std::nullopt; }
    // The calculation standard and the catalog (also when they stay as
    // they were: a view refreshes what it shows).
    virtual void ZeigeRechenstandard(const QString& /*standard*/) {}
    virtual void ZeigeKatalog(const QString& /*katalog*/) {}
    // The record's first catalog: the valve kinds it offers.
    virtual void ZeigeVentilarten() {}
    // The actuator kinds of the valve kind were loaded (AntriebsbauformCodes,
    // AntriebsartIndex).
    virtual void ZeigeAntriebsarten() {}

    // ---- What the valve object switches ---------------------------------
    // Hides or shows the right-hand page of field columns.
    virtual void ZeigeRechteSeite(bool /*zeigen*/) {}
    virtual void ZeigeTeil(Fensterteil /*teil*/, bool /*an*/) {}
    // Moves the header's controls by `versatz` pixels from their places.
    virtual void VersetzeKopf(int /*versatz*/) {}
    // Shows the first valve page when the second one is shown.
    virtual void ZeigeErsteVentilseite() {}
    // Switches the pages of a pneumatic actuator on or off.
    virtual void GibAntriebsseitenFrei(bool /*an*/) {}
    // A page of the actuator that is shown gives way to the first page.
    virtual void VerlasseAntriebsseiten() {}
    // The grid of a table gets the height of its rows and shows.
    virtual void PasseGitterEin(positions::Tabelle /*tabelle*/, int /*zeilenhoehe*/) {}
    // The actuator kinds of the record's valve kind are offered; the view's
    // choice of the first one becomes the record's.
    virtual void FuelleAntriebsarten() {}
    // The actuator-kind choice offers `text` alone and selects it.
    virtual void BieteAntriebsartAn(const QString& /*text*/) {}
    // The view's page control that receives the column pages (the first
    // view that has one gives it; none by default).
    virtual Seitenbindung RechteSeitenbindung();
    // Opens the configuration editor over a component column and gives the
    // control that has its focus (the first view that opens one).
    virtual QWidget* OeffneKatalogEditor(TSpalteAC& /*spalte*/) { return nullptr; }
    // The grid-based valve's actuator command: the view sizes the actuator.
    virtual void BerechneAntrieb() {}
};

} // namespace valves
