#pragma once
// The specification text file: one value per line for another tool, texts
// in double quotes, numbers always with a decimal point, choices reduced to
// digit codes. Here only the form of the file, from plain values; the
// position window gathers them (sheets/spezdatei.h).

#include <QByteArray>
#include <QString>

namespace positions {

struct Spezifikation {
    QString posNr, messNr;
    QString typ_v;         // valve type code
    QString ventilart;     // valve-kind code (code list BAUFV)
    QString fdirection_v;  // flow direction code
    QString nennweite;     // nominal-size cell as shown (an inch sign may follow)
    QString pnBeschriftung, pnWert; // nominal-pressure row: caption and value
    QString werkstoff;     // body material cell
    QString sealing_v, balanced_v;
    QString kvs_v;         // Kvs code, a number as text (empty: 0)
    QString noisred_v, packing_v, bonnet_v, failsafe_v, leakage_v;
    double schallpegel = 0;          // highest sound pressure level of the cases
    double eintrittstemperatur = 0;  // highest filled inlet temperature, calculation unit
    double t1max = 0;                // actuator maximum temperature, first temperature unit
    double membranflaeche = 0;       // first area unit
    double federbereichAnfang = 0, federbereichEnde = 0, zuluftdruck = 0; // first pressure-difference unit
    double hub = 0;                  // travel, mm
    double p1max = 0;                // first pressure unit
    QString medium;
    QString cvText;                  // the Cv text the Cv list gives for the Kvs code (empty: 0)
};

// The file's bytes: Windows code page (characters it lacks become "?"),
// CR LF line ends, "." as decimal sign whatever the program's setting. A
// double quote inside a text is written as "'" so that the quoting holds.
QByteArray SpezifikationsText(const Spezifikation& s);

// The file a position file's specification goes to: the position file's
// name without its extension ("a.pos" gives "a").
QString SpezifikationsDateiname(const QString& positionsdatei);

} // namespace positions
