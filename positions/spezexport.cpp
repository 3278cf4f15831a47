// The specification text file: the record's values in the file's units and
// the atomic write.
#include "positions/spezexport.h"

#include "positions/posdatei.h"
#include "positions/position.h"
#include "positions/rechenzellen.h"

#include "fields/codelisten.h"
#include "fields/einheiten.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "positions/enefile.h"
#include "positions/posformat.h"
#include "positions/spezdatei.h"

#include <QFileInfo>
#include <QSaveFile>

#include <stdexcept>

namespace positions {

namespace {

// `wert` from the unit at `einheit` into the first unit of the quantity's
// list, in either unit system.
double inErsteEinheit(Position& f, const char* groesse, const fields::TUnitTable& tabelle, int einheit, double wert)
{
    fields::ConvertUnit(f, QLatin1String(groesse), wert, tabelle, einheit, f.Einheitenoffset, 0);
    return wert;
}

// The highest inlet temperature of the cases whose temperature cell is
// filled, in the calculation unit; 0 when none is.
double hoechsteEintrittstemperatur(Position& f)
{
    bool gefunden = false;
    double hoechste = 0;
    for (int c = 1; c <= 3; ++c) {
        if (Zelle(f.Tab(Tabelle::Prozess), c, 4).isEmpty())
            continue;
        const double t = inErsteEinheit(f, "t", fields::UnitTableTemperature, f.t1_ui, f.t1[c]);
        if (!gefunden || t > hoechste)
            hoechste = t;
        gefunden = true;
    }
    return hoechste;
}

} // namespace

Spezifikation SpezifikationsWerte(Position& f)
{
    const Dateiwerte& w = f.Dateidaten;
    const Rechenzellen& z = f.Zellen();
    Spezifikation s;
    s.posNr = f.PosNr;
    s.messNr = f.MessNr;
    s.typ_v = w.type_v;
    s.ventilart = f.Gehaeuseform;
    s.fdirection_v = w.fdirection_v;
    s.nennweite = Zelle(f.Tab(Tabelle::Ventil1), 1, 2);
    s.pnBeschriftung = Zelle(f.Tab(Tabelle::Ventil1), 0, 3);
    s.pnWert = Zelle(f.Tab(Tabelle::Ventil1), 1, 3);
    s.werkstoff = Zelle(f.Tab(Tabelle::Ventil1), 1, 4);
    s.sealing_v = w.sealing_v;
    s.balanced_v = w.balanced_v;
    s.kvs_v = w.kvs_v;
    s.noisred_v = w.noisred_v;
    s.packing_v = w.packing_v;
    s.bonnet_v = w.bonnet_v;
    s.failsafe_v = w.failsafe_v;
    s.leakage_v = w.leakage_v;
    // Case 2 wins a tie with case 1, case 3 only when strictly higher.
    s.schallpegel = z.FallSchallpegel[1];
    if (z.FallSchallpegel[2] >= s.schallpegel)
        s.schallpegel = z.FallSchallpegel[2];
    if (z.FallSchallpegel[3] > s.schallpegel)
        s.schallpegel = z.FallSchallpegel[3];
    s.eintrittstemperatur = hoechsteEintrittstemperatur(f);
    s.t1max = inErsteEinheit(f, "t", fields::UnitTableTemperature, f.t1max_ui, w.t1max);
    s.membranflaeche = inErsteEinheit(f, "a", fields::UnitTableArea, f.diapha_ui, w.membranflaeche);
    s.federbereichAnfang = inErsteEinheit(f, "p", fields::UnitTableDp, f.benchra_ui, w.benchras);
    s.federbereichEnde = inErsteEinheit(f, "p", fields::UnitTableDp, f.benchra_ui, w.benchrae);
    s.zuluftdruck = inErsteEinheit(f, "p", fields::UnitTableDp, f.supply_ui, w.supply);
    s.hub = inErsteEinheit(f, "dn", fields::UnitTableMmInch, f.travel_ui, z.Hub);
    s.p1max = inErsteEinheit(f, "p", fields::UnitTablePressure, f.p1max_ui, w.p1max);
    s.medium = f.Mediumname;
    if (!w.kvs_v.isEmpty())
        fields::SqlTextOfCode(QStringLiteral("KVSANSI"), QStringLiteral("KVS"), w.kvs_v, s.cvText);
    return s;
}

void SpezDateiSchreiben(Position& position, const QString& datei)
{
    const QByteArray inhalt = SpezifikationsText(SpezifikationsWerte(position));
    QSaveFile ausgabe(datei);
    if (!ausgabe.open(QIODevice::WriteOnly) || ausgabe.write(inhalt) != inhalt.size() || !ausgabe.commit())
        throw std::runtime_error(SchreibfehlerText(datei, ausgabe.errorString()).toStdString());
}

void SpezifikationsExport(Position& position)
{
    if (!fields::Optionen().SpezifikationsdateiErzeugen)
        return;
    if (QFileInfo(position.Dateiname).suffix().toLower() != u"pos")
        return;
    SpezDateiSchreiben(position, SpezifikationsDateiname(position.Dateiname));
}

void SpezifikationsExportEinrichten()
{
    ExportNachSpeichernAnmelden(SpezifikationsExport);
}

} // namespace positions
