// Unit companions: the chosen unit of a numeric field, its list, its stored
// position and the conversion between that unit and the base unit.
#include "fields/einheiten.h"
#include "fields/felder.h"
#include "fields/felder_quellen.h"
#include "fields/positionmodel.h"
#include "platform/dialogs.h"


namespace fields {

namespace {

bool usSystem(const TPositionsModell* pos)
{
    return pos && pos->Einheitensystem == u"US";
}

// The unit a field starts in when nothing names one: the first of the
// position's unit system.
int ersteEinheit(const TPositionsModell* pos)
{
    return usSystem(pos) ? 1 : 0;
}

int alsZahl(const QString& s, int sonst)
{
    bool ok = false;
    const int n = s.trimmed().toInt(&ok);
    return ok ? n : sonst;
}

QString einheitText(const QStringList* liste, int index)
{
    if (!liste || index < 0 || index >= liste->size())
        throw std::out_of_range("unit index " + std::to_string(index) + " outside the unit list");
    return liste->at(index);
}

} // namespace

TPFeldEinheit::TPFeldEinheit(TPosFeld* feld)
    : TPosFeld(feld, feld ? feld->Feldnummer : 0)
{
    if (feld)
        feld->Begleitfeld = this;
    const quellen::Eigenschaften& e = quellen::feldEigenschaften(Feldnummer);

    const qsizetype semikolon = e.schluessel.indexOf(u';');
    if (semikolon >= 0)
        Schluessel = e.schluessel.mid(semikolon + 1);
    else
        Schluessel = (feld ? feld->Schluessel : Schluessel) + QStringLiteral("_ui");

    const int r = e.listenreferenz;
    if (r >= 1001 && r - 1000 < kUnitListCount) {
        Anzeigeliste = &UnitLists[static_cast<std::size_t>(r - 1000)];
        Faktor = Zweiteinheitfaktor(r - 1000);
    } else if (r > quellen::hoechsteCodeliste() && r < 1001) {
        Anzeigeliste = quellen::eigeneListe(r);
    } else {
        Anzeigeliste = quellen::eigeneListe(Feldnummer);
    }

    Steuerart = Beschriftungsnummer != 0 ? 5 : 2;
    Feldflags |= feldflag::NurLesen;
    EinheitenVorbereiten();

    // The unit the position shown before had for this field, from the
    // scratch row; a position being read takes none of it (its file names
    // the unit, or the field starts in its system's first unit).
    const int p = Hook && Hook->Lauf.LeseModus
                      ? -1
                      : alsZahl(LeseWertAus(Hook ? Hook->Lauf.Zwischenspeicher : nullptr, -2), -1);
    if (p >= 0 && p < static_cast<int>(Indexliste.size()))
        ListenIndex = Indexliste[static_cast<std::size_t>(p)];
    else
        ListenIndex = ersteEinheit(Hook);
}

void TPFeldEinheit::EinheitenVorbereiten()
{
    const int n = Anzeigeliste ? static_cast<int>(Anzeigeliste->size()) : 0;
    if (Indexliste.empty()) {
        Indexliste.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            Indexliste[static_cast<std::size_t>(i)] = i;
    }
    if (!(Feldflags & feldflag::EinheitNichtUmordnen) && usSystem(Hook)) {
        const std::size_t h = std::min<std::size_t>(static_cast<std::size_t>(n), Indexliste.size()) / 2;
        for (std::size_t i = 0; i < h; ++i)
            std::swap(Indexliste[i], Indexliste[h + i]);
    }
    // A list without a second-unit factor (not a unit list) converts nothing.
    if (Faktor == 0)
        Faktor = 1;
}

double TPFeldEinheit::Umrechnen(int kind, double x)
{
    if (kind == -1)
        return ListenIndex == 1 ? x * Faktor : x;
    return kind == 1 ? x / Faktor : x;
}

void TPFeldEinheit::LadenSelbst()
{
    const QString gespeichert = LeseWert(-2);
    // A file or table row that keeps no unit for the field has chosen
    // none: the field starts as a new one does (its caption names a unit,
    // and saving writes it). A stored unit outside the list stays unknown,
    // and the column shows its error text.
    if (gespeichert.trimmed().isEmpty()) {
        ListenIndex = ersteEinheit(Hook);
        return;
    }
    const int p = alsZahl(gespeichert, -1);
    ListenIndex = p >= 0 && p < static_cast<int>(Indexliste.size()) ? Indexliste[static_cast<std::size_t>(p)] : -1;
}

void TPFeldEinheit::SpeichernSelbst()
{
    const int p = SucheIndex(Indexliste, ListenIndex);
    if (p >= 0)
        SchreibeWert(QString::number(p), -2);
    else
        platform::beep();
}

void TPFeldEinheit::StarteInitControl(const Steuerbindung& control)
{
    Steuerelement = control;
    if (control.istListe()) {
        control.setzeBearbeitbar(false);
        QStringList eintraege;
        for (int i : Indexliste)
            eintraege.append(einheitText(Anzeigeliste, i));
        control.listeFuellen(eintraege, SucheIndex(Indexliste, ListenIndex));
    } else if (control) {
        control.setText(ListenIndex >= 0 ? einheitText(Anzeigeliste, ListenIndex) : QString());
    }
}

void TPFeldEinheit::FeldChange()
{
    int gewaehlt = -1;
    if (Steuerelement.istListe()) {
        gewaehlt = Steuerelement.gewaehlterEintrag();
    } else {
        const QString t = Steuerelement.text();
        for (std::size_t i = 0; i < Indexliste.size(); ++i)
            if (Anzeigeliste && Indexliste[i] < Anzeigeliste->size() && Anzeigeliste->at(Indexliste[i]) == t)
                gewaehlt = static_cast<int>(i);
    }
    auto* feld = dynamic_cast<TPosFeld*>(Owner());
    if (feld && gewaehlt >= 0 && gewaehlt < static_cast<int>(Indexliste.size()))
        feld->UnitChange(Indexliste[static_cast<std::size_t>(gewaehlt)]);
}

QString TPFeldEinheit::AnzeigeText(int)
{
    const QString einheit = einheitText(Anzeigeliste, ListenIndex);
    if (Steuerart == 2)
        return einheit;
    return quellen::sprachText(Beschriftungsnummer) + QStringLiteral(" [") + einheit + QStringLiteral("]");
}

double TUnitBara::Umrechnen(int kind, double x)
{
    const double a = AtmosphaerischerDruck();
    if (kind == -1) {
        switch (ListenIndex) {
        case 1:
            return x + a;
        case 2:
            return x * Faktor;
        case 3:
            return a + x * Faktor;
        default:
            return x;
        }
    }
    switch (kind) {
    case 1:
        return x - a;
    case 2:
        return x / Faktor;
    case 3:
        return (x - a) / Faktor;
    default:
        return x;
    }
}

double TUnitCFK::Umrechnen(int kind, double x)
{
    if (kind == -1) {
        switch (ListenIndex) {
        case 1:
            return (x - 32) * 5 / 9;
        case 2:
            return x - 273.15;
        default:
            return x;
        }
    }
    switch (kind) {
    case 1:
        return x * 9 / 5 + 32;
    case 2:
        return x + 273.15;
    default:
        return x;
    }
}

} // namespace fields
