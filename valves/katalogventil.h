#pragma once
// The catalog valve: a position of the maker's catalog sizes and prints
// like the grid-based valve (its data live in the window's grids), and
// holds besides a list of configured components, each an article code of
// the catalog (a Tifs) shown as a column of its own.

#include "valves/ventil.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace valves {

class Tifs;
class TAC_Ventil;

// The type a catalog valve starts with when nothing names one.
inline constexpr const char* kStandardTyp = "PQJE";

// One component as a two-column sheet: the type in row 0, feature r - 1 in
// row r, the selected option's text beside it. Its entry belongs to the
// valve.
class TSpalteAC : public TSpalte {
public:
    TSpalteAC(TAC_Ventil& ventil, Tifs* ifs);
    ~TSpalteAC() override;

    Tifs* Ifs = nullptr;
    // Set by the editor open over the column: it lets go of the entry
    // (closes) when the column or its valve goes.
    std::function<void()> BeimEntfernen;
    void EditorLoesen();

    // Rows: the entry's features and compatibility entries, or 5 without
    // an entry; the grid has one more, the type row.
    int Zeilen() const;
    int GitterZeilen() const override { return Zeilen() + 1; }
    // The feature of a grid row: -1 for the type row.
    int MerkmalIn(int zeile) const { return zeile - 1; }

    // The column rebuilds whenever it is refreshed; one without rows goes.
    void Aktualisieren() override;
    void FelderInsGitter() override {}
    // The tab caption: the text of Beschriftung, or for 0 and below the
    // name of the valve's component at position -Beschriftung.
    QString Reitertext() const override;
    void EditorOeffnen() override;
    // The grid's drawing and typed keys (its delegate calls them): the
    // cells from the entry; a typed key opens the editor and goes to it.
    void ZelleZeichnen(QPainter& painter, int spalte, int zeile, const QRect& rect, bool ausgewaehlt);
    void TasteGedrueckt(const QString& zeichen);

    // The texts of a cell as the grid shows them.
    QString ZellText(int spalte, int zeile) const;

    TAC_Ventil& Ventil() const { return ventil_; }

private:
    TAC_Ventil& ventil_;
};

class TAC_Ventil : public TVentilKern {
public:
    explicit TAC_Ventil(TVentilFenster& fenster);
    ~TAC_Ventil() override;

    // The components in order: their names (the keys of "config") and
    // entries (null until loaded). The valve owns the entries.
    QStringList Komponenten;
    std::vector<std::unique_ptr<Tifs>> Eintraege;

    int KomponentenAnzahl() const { return int(Komponenten.size()); }
    Tifs* Eintrag(int i) const;
    // Caption number of the component at position i: 209 for "valve", 244
    // for "actuator", else -i (the name is the caption).
    int BeschriftungVon(int i) const;

    // What the valve component's article code names of the valve, as the
    // grid-based valve keeps it: nominal size and rating as numbers in text
    // ("40", "16": the selected options that read "DN n" and "PN n"), the
    // body material as a code of list WERKS (the option code of the feature
    // "Gehäusewerkstoff"), the characteristic as a code of list KL (the
    // feature "Kennlinie": G equal percentage, L linear) and the type when
    // list VTYP holds it. Empty where the code names nothing. The stem
    // seal (feature "Abdichtung") names the packing as a code of list
    // STOPFB: P PTFE, R graphite; a bellows (F) names none, and the
    // packing then stays empty (`dichtungGewaehlt` with an empty `packung`).
    struct Ventildaten {
        QString typ, dn, pn, werkstoff, kennlinie, packung;
        bool dichtungGewaehlt = false;
    };
    Ventildaten KatalogVentildaten() const;
    // Writes them into the valve rows and codes of the record (type, size,
    // rating, material, characteristic, packing): the valve page shows the
    // configured valve, and sizing, printing and the files take it from
    // there. A value the code leaves open keeps its row as it is, or, with
    // `offeneLeeren` (the user changed the configuration), empties it.
    void VentildatenEintragen(bool offeneLeeren = false);
    // The user changed the configuration of a component (its entry) in
    // its editor: the valve component's is the valve page's.
    void KonfigurationGeaendert(const Tifs* eintrag);

    void CreateSpaltenUsw() override;
    void LadenSelbst() override;
    void NachLaden() override;
    void SpeichernSelbst() override;
    // The grid-based valve's selection over the article code's valve data:
    // what the code names stays, the rest (Kvs, series, travel, seat, trim)
    // is proposed as for a valve of free entry, and the pipe follows the
    // size.
    void Auswahl() override;
    void BeschriftenSelbst() override;
    void AntBaufC() override;
    void SetzeDllWerte() override;
    void Antriebberechnen() override;
    void VentilDatenDruck(const TDruckDienste& dienste, platform::TDruckflaeche& canvas, int x0, int& y) override;
    bool IstKatalogventil() const override { return true; }
    // Its valve and actuator data live in the window's grids, as the
    // grid-based valve's do; only the pipe has a column of fields.
    bool DatenInGittern() const override { return true; }

    // The pipe column shows the pipe grid's values again (after the
    // selection has filled the grid).
    void RohrspalteAusGitter();
    // What the user changed in the pipe column since it last matched the
    // grid goes into the grid (after a field of the column was committed).
    void RohrspalteInsGitter();

private:
    void entfernen(int i);
    // The packing row as the article's stem seal names it; a row that
    // already holds that packing keeps its friction value.
    void PackungEintragen(const QString& packung);
    void RohrIndexeAlsText();
    // The pipe column's keys as it would write them, as an INI text.
    QString RohrspalteAlsText();
    // That text when the column last matched the grid; none before the
    // column was built.
    std::optional<QString> rohrspalteGesehen_;
};

} // namespace valves
