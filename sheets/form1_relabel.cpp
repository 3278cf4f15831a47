// Relabelling an open position window after a language change: captions,
// page buttons, combo items and the coded cells in the new language, with
// the position's selections, result state and saved flag kept.
#include "sheets/form1.h"

#include "editors/dienste.h"
#include "editors/widgets.h"

#include "fields/comboBok_widgets.h"
#include "fields/optionen.h"
#include "fields/zahltexte.h"

#include "valves/ventil.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>

namespace sheets {

using fields::Texte;
using fields::Text;
using fields::Textgruppe;
using fields::Textgruppen;

namespace {

// The selected entries of the header combos while their items are refilled.
// The medium combo's entry is only remembered: its selection comes from the
// medium-name relabelling, which finds the medium in the new list.
struct ComboIndexe {
    int medium = -1, zustand = -1, antrieb = -1, einsatz = -1, ventil = -1;
};

ComboIndexe SaveComboIndexes(const TForm1& f)
{
    return {f.MediumCBox->currentIndex(), f.zustandcbox->currentIndex(), f.antriebbauformcbox->currentIndex(),
            f.einsatzbercbox->currentIndex(), f.ventilbauformcbox->currentIndex()};
}

void RestoreComboIndexes(TForm1& f, const ComboIndexe& i)
{
    // Programmatic selection: the user handlers (on "activated") stay quiet.
    auto setze = [](QComboBox* c, int index) { c->setCurrentIndex(index < c->count() ? index : -1); };
    setze(f.zustandcbox, i.zustand);
    setze(f.antriebbauformcbox, i.antrieb);
    setze(f.einsatzbercbox, i.einsatz);
    setze(f.ventilbauformcbox, i.ventil);
}

// A language without the entry keeps the caption shown.
void beschrifte(QLabel* l, const Textgruppe& g, int n)
{
    const QString t = Text(g, n);
    if (!t.isEmpty())
        l->setText(t);
}

// A page button with its short hint.
void beschrifte(QLabel* l, const Textgruppe& g, int n, int hinweis)
{
    beschrifte(l, g, n);
    const QString h = Text(g, hinweis);
    if (!h.isEmpty())
        l->setToolTip(h);
}

// A notebook's pages are named like the page buttons that show them, page
// by page. A name that stays is not set again: every project row read is
// relabelled, and a tab bar lays itself out anew for each name it is given.
void reiter(QTabWidget* seiten, std::initializer_list<const QLabel*> knoepfe)
{
    int seite = 0;
    for (const QLabel* k : knoepfe) {
        if (seite < seiten->count() && !k->text().isEmpty() && seiten->tabText(seite) != k->text())
            seiten->setTabText(seite, k->text());
        ++seite;
    }
}

// Items that stay are not filled again (the selection then stays as well).
void fuelle(QComboBox* c, const Textgruppe& g, std::initializer_list<int> eintraege)
{
    QStringList items;
    for (int n : eintraege)
        items << Text(g, n);
    if (items.join(QString()).isEmpty())
        return;
    QStringList da;
    for (int i = 0; i < c->count(); ++i)
        da << c->itemText(i);
    if (da == items)
        return;
    c->clear();
    c->addItems(items);
}

// Sets a flag for the length of a scope and puts the old value back.
class Flagge {
public:
    Flagge(bool& flagge, bool wert) : flagge_(flagge), alt_(flagge) { flagge_ = wert; }
    ~Flagge() { flagge_ = alt_; }
    Flagge(const Flagge&) = delete;
    Flagge& operator=(const Flagge&) = delete;

private:
    bool& flagge_;
    bool alt_;
};

} // namespace

void RelabelPositionWindow(TForm1& f)
{
    const Textgruppen& t = Texte();
    // (Qt text is Unicode: no font charset to follow.)
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    // Relabelling never rebuilds: the valve factory only relabels the valve
    // object, and the actuator kinds keep their selection.
    Flagge nurBeschriften(f.Satz().Lauf.NurBeschriften, true);

    const bool laden = f.Satz().Lauf.WirdGeladen;
    const bool gespeichert = f.Satz().Gespeichert;
    const bool ventilAktuell = f.Satz().VentilErgebnisseAktuell();
    const bool antriebAktuell = f.Satz().AntriebErgebnisseAktuell();
    const ComboIndexe indexe = SaveComboIndexes(f);

    const Textgruppe& p = t.Positionsfenster;
    beschrifte(f.kopfdp, p, 1, 11);
    beschrifte(f.prozessdp, p, 2, 12);
    beschrifte(f.mediumsdp, p, 3, 13);
    beschrifte(f.posnrl, p, 4);
    beschrifte(f.messnrl, p, 5);
    beschrifte(f.mediuml, p, 6);
    beschrifte(f.zustandl, p, 7);
    if (const QString ecke = Text(p, 9); !ecke.isEmpty()) {
        editors::SetzeZelle(f.prodagrid, 0, 0, ecke);
        editors::SetzeZelle(f.meddagrid, 0, 0, ecke);
    }
    beschrifte(f.ventilbauforml, p, 10);
    beschrifte(f.antriebbauforml, p, 8);
    beschrifte(f.einsatzberl, p, 14);

    f.Satz().CaptionProcessGrid();
    f.Satz().CaptionMediumGrid();

    // While a position is read its valve object, kinds and indicators are
    // being set from the file.
    if (!laden) {
        f.Beschriften();
        f.FillValveKindCombo();
        // FillValveKindCombo leaves no selection; the valve object reads it.
        RestoreComboIndexes(f, indexe);
        f.Satz().VentilObjektErzeugen();
        fields::RufeAntBaufC(f.Satz());
    }

    const Textgruppe& d = t.Datenblatt;
    beschrifte(f.ventd1l, d, 1, 53);
    beschrifte(f.rohrdl, d, 2, 54);
    beschrifte(f.ventd2l, d, 37, 55);
    beschrifte(f.antdal, d, 38, 56);

    if (!laden) {
        // The main window's indicators show the position's values in the
        // new language.
        f.Satz().SetzeSicherheitsfaktor(f.Satz().Sicherheitsfaktor);
        f.Satz().SetzeDatenbank(f.Satz().Katalog);
        f.Satz().setgespeichert(gespeichert);
    }

    const Textgruppe& e = t.Ergebnis;
    beschrifte(f.ergebnis1l, e, 1, 45);
    beschrifte(f.ergebnis2l, e, 2, 46);
    beschrifte(f.ergebnis3l, e, 3, 47);
    beschrifte(f.ergebnis4l, e, 44, 48);
    reiter(f.TabbedNotebook1, {f.kopfdp, f.prozessdp, f.mediumsdp});
    reiter(f.TabbedNotebook2, {f.ventd1l, f.ventd2l, f.rohrdl, f.antdal});
    reiter(f.TabbedNotebook3, {f.ergebnis1l, f.ergebnis2l, f.ergebnis3l, f.ergebnis4l});

    f.RelabelMediumNames();

    fuelle(f.zustandcbox, t.Auswahl, {4, 5, 6});
    fuelle(f.einsatzbercbox, t.Auswahl, {37, 36, 38});

    f.Satz().CaptionPipeGrid();
    f.Satz().CaptionValveResultGrid();
    f.Satz().BeschrifteErgebnis2Grid();
    f.Satz().BeschrifteErgebnis3Grid();

    // Coded cells are stored as texts of the language they were entered in:
    // those of free entry, and the catalog valve's, which it writes from the
    // codes of its article code and of the selection into the same rows.
    // (The component columns show the catalog's own texts.)
    const fields::Laufoptionen& o = fields::Optionen();
    const valves::TVentil* ventil = valves::VentilVon(f.Satz());
    const bool kodiert = f.Satz().Katalog == u"Frei" || (ventil && ventil->IstKatalogventil());
    if (kodiert && o.Sprache.compare(o.Quellsprache, Qt::CaseInsensitive) != 0)
        f.Satz().RelabelCodedFields();

    RestoreComboIndexes(f, indexe);

    // Relabelling is no change: the results keep their state.
    if (ventilAktuell)
        f.Satz().MarkValveResultsCurrent();
    else if (f.Satz().VentilErgebnisseAktuell())
        f.Satz().MarkResultsOutdated();
    if (antriebAktuell)
        f.Satz().MarkActuatorResultsCurrent();
    else if (f.Satz().AntriebErgebnisseAktuell())
        f.Satz().MarkActuatorResultsOutdated();
    if (!laden && f.Satz().Gespeichert != gespeichert)
        f.Satz().setgespeichert(gespeichert);
}

} // namespace sheets
