// The position window as the valve object's window: the grid-based valve
// keeps its data in the valve, pipe and actuator grids, and these hooks lay
// them out, clear them and read them into the calculation cells.
#include "sheets/form1.h"
#include "sheets/posdatei.h"

#include "sheets/dienste.h"
#include "sheets/widgets.h"

#include "fields/einheiten.h"
#include "fields/numtext.h"
#include "fields/felder.h"
#include "fields/referenzdb.h"
#include "fields/zahltexte.h"
#include "platform/inifile.h"
#include "positions/posformat.h"
#include "valves/faelle.h"
#include "valves/kompatibelcodes.h"
#include "valves/rechenzellen.h"
#include "valves/ventillisten.h"

#include <QComboBox>
#include <QTableWidget>

namespace sheets {

namespace {

// Caption D n of the valve and actuator pages: entry n + 1 of the data
// captions.
QString D(int n)
{
    return Text(Texte().Datenblatt, n + 1);
}

QString einheit(int liste, int index)
{
    const QStringList& l = fields::UnitLists.at(std::size_t(liste));
    return index >= 0 && index < l.size() ? l[index] : QString();
}

bool istRegler(const QString& bauart)
{
    return valves::IstRegler(bauart);
}

// The grid's height follows its rows.
void zeilen(TGitter* g, int anzahl, int /*hoehe*/)
{
    g->setRowCount(anzahl);
}

// A regulator's pressure-difference row: caption D n and its unit.
QString dpBeschriftung(int n, bool si, int einheitIndex)
{
    return D(n) + QStringLiteral(" [") + einheit(si ? 23 : 24, einheitIndex) + QStringLiteral("]");
}

// The height of a regulator's valve page: 25 pixels a row and the frame.
int reglerHoehe(int zeilenAnzahl)
{
    return 4 + 25 * zeilenAnzahl;
}

} // namespace

QString TForm1::BauformComboText() const
{
    return ventilbauformcbox->currentIndex() < 0 ? QString() : ventilbauformcbox->currentText();
}

int TForm1::BauformComboEintrag() const
{
    return ventilbauformcbox->currentIndex();
}

void TForm1::GrenzwerteAktualisieren()
{
    // The application range as the window offers it.
    GrenzwerteMitEinsatzbereich(einsatzbercbox->isVisible() ? einsatzbercbox->currentIndex() : -1);
    SetzeMaxAustrittsgeschwindigkeit(MaxAustrittsgeschwindigkeit);
    SetzeSicherheitsfaktor(Sicherheitsfaktor);
}

void TForm1::AntriebsbefehlFreigeben(bool frei)
{
    TVentilPosition::AntriebsbefehlFreigeben(frei);
    emit antriebBerechnenFreigeben(frei);
}

QString TForm1::DatenblattText(int n) const
{
    return Text(Texte().Datenblatt, n);
}

QString TForm1::ErgebnisText(int n) const
{
    return Text(Texte().Ergebnis, n);
}

void TForm1::RechteSeiteZeigen(bool zeigen)
{
    RechteSeite->setVisible(zeigen);
}

void TForm1::AntriebsartenFuellen()
{
    FillActuatorKindCombo();
    if (!valves::NurBeschriften && antriebbauformcbox->count() > 0)
        antriebbauformcbox->setCurrentIndex(0);
}

void TForm1::AntriebsartGewechselt()
{
    valves::Rechenzellen& z = Zellen();
    const QString alt = z.AntriebBauform;
    const int i = antriebbauformcbox->currentIndex();
    if (i >= 0 && i < AntriebsbauformCodes.size()) {
        z.AntriebBauform = AntriebsbauformCodes[i];
        Antriebbauart = valves::AntriebsbauartVon(z.AntriebBauform);
    }
    if (Katalog != u"Frei")
        return;
    // The actuator page for the new kind.
    const bool regler = Antriebbauart == u"ROHA" || Antriebbauart == u"R7450A" || Antriebbauart == u"HLKMA";
    antdagrid->setVisible(!regler);
    antpanel->setVisible(regler);
    ergebnis4grid->setVisible(!regler);
    ergebnis5grid->setVisible(!regler);
    ergebnis4panel->setVisible(regler);
    if (regler)
        AntriebsbefehlFreigeben(false);
    else if (Antriebbauart == u"PNEU")
        zeilen(antdagrid, 8, 204);
    // A volume regulator has one more valve row: its actuating pressure.
    const bool volumenNeu = z.AntriebBauform == u"roh_volumen";
    const bool volumenAlt = alt == u"roh_volumen";
    if (volumenNeu != volumenAlt && istRegler(Ventilbauart)) {
        const valves::ReglerZeilen rz = valves::ReglerZeilenVon(Ventilbauart, z.Ausfallart, z.AntriebBauform);
        zeilen(venda1grid, rz.anzahl, reglerHoehe(rz.anzahl));
        if (rz.wirkdruck >= 0)
            SetzeZelle(venda1grid, 0, rz.wirkdruck, dpBeschriftung(65, Einheitensystem == u"SI", z.dpmin_ui));
    }
}

void TForm1::VentilGridsBeschriften()
{
    if (Katalog == u"Frei") {
        if (Ventilbauart == u"STD")
            beschrifteVentilGridsStd();
        else if (istRegler(Ventilbauart))
            beschrifteVentilGridsRoh();
    }
    BeschrifteErgebnis2Grid();
    BeschrifteErgebnis3Grid();
}

void TForm1::beschrifteVentilGridsStd()
{
    for (int* ui : {&travel_ui, &sb_ui, &kd_ui})
        if (*ui == -1)
            *ui = 0;
    einsatzbercbox->hide();
    einsatzberl->hide();
    ventil2panel->hide();
    antpanel->hide();
    venda1grid->show();
    venda2grid->show();
    const bool si = Einheitensystem == u"SI";
    const int laengen = si ? 36 : 37;
    zeilen(venda1grid, 11, 279);
    const std::pair<int, QString> v1[] = {
        {0, D(3)},
        {1, D(9)},
        {2, D(dn_ui == 0 ? 27 : 28)},
        {3, D(pn_ui == 0 ? 29 : 30)},
        {4, D(7)},
        {5, D(8)},
        {6, D(kvs_ui == 0 ? 31 : 32)},
        {7, D(6)},
        {8, D(5)},
        {9, D(38) + QStringLiteral(" [") + einheit(laengen, travel_ui) + QStringLiteral("]")},
        {10, D(39) + QStringLiteral(" [") + einheit(laengen, sb_ui) + QStringLiteral("]")},
    };
    for (const auto& [zeile, text] : v1)
        SetzeZelle(venda1grid, 0, zeile, text);
    zeilen(venda2grid, 7, 179);
    SetzeZelle(venda2grid, 0, 0,
               D(40) + (si ? QStringLiteral(" [") : QStringLiteral("[")) + einheit(laengen, kd_ui)
                   + QStringLiteral("]"));
    const int v2[] = {41, 42, 60, 43, 59};
    for (int k = 0; k < 5; ++k)
        SetzeZelle(venda2grid, 0, k + 1, D(v2[k]));
    SetzeZelle(venda2grid, 0, 6, fields::DbSprachText(1000));
}

void TForm1::beschrifteVentilGridsRoh()
{
    einsatzbercbox->show();
    einsatzberl->show();
    if (TabbedNotebook2->currentIndex() == 1)
        TabbedNotebook2->ZeigeSeite(0);
    venda2grid->hide();
    ventil2panel->show();
    venda1grid->show();
    // The rows come from the one layout the regulator sheet and the position
    // file use, so that each caption stands beside its value.
    const valves::Rechenzellen& z = Zellen();
    const valves::ReglerZeilen rz = valves::ReglerZeilenVon(Ventilbauart, z.Ausfallart, z.AntriebBauform);
    zeilen(venda1grid, rz.anzahl, reglerHoehe(rz.anzahl));
    const int dn[] = {27, 28, 61, 62};
    SetzeZelle(venda1grid, 0, 0, D(3));
    SetzeZelle(venda1grid, 0, 1, D(9));
    SetzeZelle(venda1grid, 0, 2, D(dn[std::clamp(dn_ui, 0, 3)]));
    SetzeZelle(venda1grid, 0, 3, D(pn_ui == 0 ? 29 : 30));
    SetzeZelle(venda1grid, 0, 4, D(7));
    const bool si = Einheitensystem == u"SI";
    const std::pair<int, QString> beschriftungen[] = {
        {rz.stroemungsteiler, D(8)},
        {rz.kvs, D(kvs_ui == 0 ? 31 : 32)},
        {rz.wirkweise, D(63)},
        {rz.antrieb, D(66)},
        {rz.mindp, dpBeschriftung(64, si, z.hilfsdruck_ui)},
        {rz.wirkdruck, dpBeschriftung(65, si, z.dpmin_ui)},
    };
    for (const auto& [zeile, text] : beschriftungen)
        if (zeile >= 0)
            SetzeZelle(venda1grid, 0, zeile, text);
}

} // namespace sheets
