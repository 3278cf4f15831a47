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
    return bauart == u"ROHF" || bauart == u"ROHM" || bauart == u"R7450" || bauart == u"HLKM";
}

void leereSpalte(TGitter* g, int spalte, int bisZeile)
{
    for (int r = 0; r < g->rowCount() && r <= bisZeile; ++r)
        SetzeZelle(g, spalte, r, QString());
}

// The grid's height follows its rows.
void zeilen(TGitter* g, int anzahl, int /*hoehe*/)
{
    g->setRowCount(anzahl);
}

// The row of the Kvs in venda1grid for a design.
int kvsZeile(const QString& bauart)
{
    return istRegler(bauart) ? valves::ReglerZeilenVon(bauart, QString(), QString()).kvs : 6;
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

void TForm1::SetzeGrenzGeschwFluessig(double mProS)
{
    Zellen().GrenzGeschwFluessig = mProS;
}

void TForm1::GrenzwerteAktualisieren()
{
    valves::Rechenzellen& z = Zellen();
    z.Sicherheitsfaktor = Sicherheitsfaktor;
    valves::UpdateVelocityLimit(*this, z, Zustand, maxw_ui, einsatzbercbox->isVisible() ? einsatzbercbox->currentIndex() : -1);
    valves::UpdateKvsSafetyFactor(*this, z);
    SetzeMaxAustrittsgeschwindigkeit(MaxAustrittsgeschwindigkeit);
    SetzeSicherheitsfaktor(z.Sicherheitsfaktor);
}

void TForm1::AntriebsbefehlFreigeben(bool frei)
{
    AntriebBerechenbar = frei;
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

void TForm1::KompatibelDatenLoeschen()
{
    valves::Rechenzellen& z = Zellen();
    // Valve data of both sections.
    leereSpalte(venda1grid, 1, venda1grid->rowCount());
    leereSpalte(venda2grid, 1, venda2grid->rowCount());
    Typtext.clear();
    Innenteilwerkstoff.clear();
    z.Hub = z.Sitz = z.DpMin = z.Hilfsdruck = 0;
    z.Ausfallart.clear();
    ClearPositionResults();
    // Pipe data.
    leereSpalte(rohrdagrid, 1, rohrdagrid->rowCount());
    z.RohrCr = z.RohrRhoWand = z.RohrDi = z.RohrWs = 0;
    Isolierung = Rohrtyp = 0;
    // Actuator data and results.
    leereSpalte(antdagrid, 1, antdagrid->rowCount());
    p1max_ui = p2min_ui = t1max_ui = diapha_ui = benchra_ui = supply_ui = 0;
    leereSpalte(ergebnis4grid, 1, 4);
    leereSpalte(ergebnis5grid, 1, 4);
}

void TForm1::SicherePositionInTabelle()
{
    // Without the main window's scratch table (a window of its own) the
    // rebuilt valve keeps the window's unit indexes.
    if (fields::PositionsZwischenspeicher)
        fields::SicherePositionInTabelle(*this);
}

void TForm1::KompatibelEinheitenLesen()
{
    // The previous valve's unit choices, from the snapshot taken before the
    // rebuild (else the file being read); a missing or unreadable key
    // gives 0. With neither the indexes stay as the window keeps them.
    const platform::IniFile* ini = fields::PositionsZwischenspeicher ? fields::PositionsZwischenspeicher : IniObjekt;
    if (!ini)
        return;
    struct Schluessel {
        const char* abschnitt;
        const char* name;
        int* index;
    };
    const Schluessel schluessel[] = {
        {"pipe", "cr_ui", &cr_ui},           {"pipe", "rhor_ui", &rhor_ui},
        {"pipe", "di_ui", &di_ui},           {"pipe", "ws_ui", &ws_ui},
        {"valve_1", "travel_ui", &travel_ui}, {"valve_1", "sb_ui", &sb_ui},
        {"pipe", "dn1_ui", &dn1_ui},         {"pipe", "dn2_ui", &dn2_ui},
        {"valve_1", "dn_ui", &dn_ui},        {"valve_1", "pn_ui", &pn_ui},
        {"valve_1", "kvs_ui", &kvs_ui},      {"valve_2", "kd_ui", &kd_ui},
        {"actuator", "p1max_ui", &p1max_ui}, {"actuator", "p2min_ui", &p2min_ui},
        {"actuator", "t1max_ui", &t1max_ui}, {"actuator", "diapha_ui", &diapha_ui},
        {"actuator", "benchra_ui", &benchra_ui}, {"actuator", "supply_ui", &supply_ui},
    };
    for (const Schluessel& k : schluessel)
        *k.index = ini->ReadInteger(QLatin1String(k.abschnitt), QLatin1String(k.name), 0);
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

void TForm1::KompatibelDllWerteSetzen()
{
    valves::Rechenzellen& z = Zellen();
    const bool std = Ventilbauart == u"STD";
    const bool regler = istRegler(Ventilbauart);

    // What the run takes from the window.
    z.Sicherheitsfaktor = Sicherheitsfaktor;
    z.MaxSchalldruckpegel = MaxSchalldruckpegel;
    z.Rechenstandard = Rechenstandard;
    z.Katalog = Katalog;

    // Characteristic, noise-reduction element and flow direction reach the
    // calculation as the codes the valve sheet stored, not as the grid's
    // texts in the language shown.
    const positions::Dateiwerte& codes = Dateiwerte(*this);
    valves::KompatibelTexte t;
    t.Ventilbauart = Ventilbauart;
    t.Rechenstandard = Rechenstandard;
    t.KennlinieText = std ? codes.charact_v : QString();
    t.DNText = Zelle(venda1grid, 1, 2);
    t.PNText = Zelle(venda1grid, 1, 3);
    t.RohrDN1Text = Zelle(rohrdagrid, 1, 2);
    t.RohrDN2Text = Zelle(rohrdagrid, 1, 3);
    t.StroemungsteilerText = std ? codes.noisred_v : QString();
    t.KvsText = std || regler ? Zelle(venda1grid, 1, kvsZeile(Ventilbauart)) : z.KvsText;
    t.FlussrichtungText = std ? codes.fdirection_v : QString();
    t.KegelArt = KegelArt;
    t.AntriebBauform = z.AntriebBauform;
    t.MaxAustrittsgeschwindigkeit = MaxAustrittsgeschwindigkeit;
    t.GeschwEinheit = maxw_ui;
    t.Mikroventil = Mikroventil;
    t.BaureiheNr = z.BaureiheNr;

    valves::KompatibelCodes c;
    c.RechenMediumCode = z.RechenMediumCode;
    c.KennlinieCode = z.KennlinieCode;
    c.RechenDN = z.Nennweite;
    c.RechenPN = z.RechenPN;
    c.RechenD1 = z.RechenD1;
    c.RechenD2 = z.RechenD2;
    c.GeraeuschCode = z.GeraeuschCode;
    c.VentilArtCode = z.VentilArtCode;
    c.FTC = z.FTC;
    c.RechenGrenzGeschw = z.RechenGrenzGeschw;
    c.RechenZustand = z.RechenZustand;
    c.EinheitHub = travel_ui;
    c.EinheitSitz = sb_ui;
    c.KdEinheit = kd_ui;
    valves::SetzeKompatibelDllWerte(*this, t, c);
    z.RechenMediumCode = c.RechenMediumCode;
    z.KennlinieCode = c.KennlinieCode;
    z.Nennweite = c.RechenDN;
    z.RechenPN = c.RechenPN;
    z.RechenD1 = c.RechenD1;
    z.RechenD2 = c.RechenD2;
    z.GeraeuschCode = c.GeraeuschCode;
    z.VentilArtCode = c.VentilArtCode;
    z.FTC = c.FTC;
    z.RechenGrenzGeschw = c.RechenGrenzGeschw;
    z.RechenZustand = c.RechenZustand;
    z.DrehGeraeuschStufe = c.DrehGeraeuschStufe;
    z.DrehKennlinienArt = c.DrehKennlinienArt;
    travel_ui = c.EinheitHub;
    sb_ui = c.EinheitSitz;
    kd_ui = c.KdEinheit;
    z.KvsText = t.KvsText;
    z.KennlinieText = t.KennlinieText;

    // Pipe wall and valve dimensions, from their display units into the
    // calculation units.
    auto zahl = [](const TGitter* g, int zeile) { return fields::ParseFloatText(Zelle(g, 1, zeile)); };
    z.RohrCr = zahl(rohrdagrid, 4);
    z.RohrRhoWand = zahl(rohrdagrid, 5);
    z.RohrDi = zahl(rohrdagrid, 6);
    z.RohrWs = zahl(rohrdagrid, 7);
    z.cr_ui = cr_ui;
    z.rhor_ui = rhor_ui;
    z.di_ui = di_ui;
    z.ws_ui = ws_ui;
    if (std) {
        z.Hub = zahl(venda1grid, 9);
        z.Sitz = zahl(venda1grid, 10);
    }
    z.travel_ui = travel_ui;
    z.sb_ui = sb_ui;
    auto umgerechnet = [this](const char* groesse, double wert, const fields::TUnitTable& tabelle, int von) {
        fields::ConvertUnit(*this, QString::fromLatin1(groesse), wert, tabelle, von, Einheitenoffset, 1);
        return wert;
    };
    z.RechenCr = umgerechnet("rhor", z.RohrCr, fields::UnitTableVelocity, cr_ui);
    z.RechenRhoWand = umgerechnet("dichteohneextra", z.RohrRhoWand, fields::UnitTableDensity, rhor_ui);
    z.RechenDi = umgerechnet("dn", z.RohrDi, fields::UnitTableMmInch, di_ui);
    z.RechenWs = umgerechnet("dn", z.RohrWs, fields::UnitTableMmInch, ws_ui);
    z.RechenHub = umgerechnet("dn", z.Hub, fields::UnitTableMmInch, travel_ui);
    z.RechenSitz = umgerechnet("dn", z.Sitz, fields::UnitTableMmInch, sb_ui);
}

void TForm1::KompatibelSpeichern()
{
    if (IniQuelle)
        VentilRohrAntriebSchreiben(*this, *IniQuelle);
}

void TForm1::SchreibePos35(platform::IniFile& ini, bool nachSpeichern)
{
    PositionSchreiben(*this, ini, nachSpeichern);
}

} // namespace sheets
