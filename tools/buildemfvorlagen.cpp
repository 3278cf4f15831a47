// Writes the two blank data-sheet forms the print dialog offers as template
// sheets, ISABLATT.emf (a control-valve specification form after the ISA
// layout) and IECBLATT.emf (a data sheet after the IEC 60534-7 item groups),
// both A4 forms of 210 x 282 mm with numbered, labelled lines to fill in by
// hand.
//
//   buildemfvorlagen <out folder>

#include "tools/emfschreiber.h"

#include <QDir>
#include <QSaveFile>

#include <cstdio>
#include <vector>

namespace {

struct Abschnitt {
    const char* titel;
    bool dreiFaelle; // value columns for three operating cases
    std::vector<const char*> zeilen;
};

struct Formular {
    const char* datei;
    const char* titel;
    const char* untertitel;
    std::vector<Abschnitt> abschnitte;
};

// Page layout in 0.1 mm (y up, rows downwards at negative y).
constexpr int kLinks = 150, kRechts = 1950, kOben = -60, kUnten = -2760;
constexpr int kNummer = 210, kBezeichnung = 250, kEinheit = 900, kWert = 1100;
constexpr int kZeile = 48;

const std::vector<Formular>& Formulare()
{
    static const std::vector<Formular> f = {
        {"ISABLATT.emf",
         "CONTROL VALVE SPECIFICATION",
         "Specification form after the ISA layout",
         {{"General", false, {"Project / customer", "Item / tag number", "Service", "P&ID / line number"}},
          {"Service conditions", true,
           {"Fluid", "Flow rate", "Inlet pressure", "Outlet pressure", "Inlet temperature",
            "Density / molecular weight", "Vapour pressure / critical pressure", "Viscosity",
            "Required flow coefficient", "Travel", "Predicted sound level"}},
          {"Line", false, {"Pipe size in / out, schedule", "Pipe material", "Insulation"}},
          {"Body and bonnet", false,
           {"Body type", "Body size / port size", "Pressure class", "End connections and facing", "Body / bonnet material",
            "Bonnet type, packing"}},
          {"Trim", false,
           {"Trim type", "Flow characteristic", "Balanced / unbalanced", "Rated flow coefficient, FL, xT",
            "Plug / seat / cage material", "Seat leakage class"}},
          {"Actuator", false, {"Type and size", "Fail position", "Supply pressure", "Bench range", "Handwheel"}},
          {"Accessories", false, {"Positioner, input signal", "Limit switches", "Solenoid valve", "Air set"}},
          {"Tests", false, {"Hydrostatic test pressure", "Leakage test"}}}},
        {"IECBLATT.emf",
         "CONTROL VALVE DATA SHEET",
         "Data sheet after the IEC 60534-7 item groups",
         {{"Identification", false, {"Plant / project", "Tag number", "Service", "Line number / schedule"}},
          {"Process conditions", true,
           {"Fluid and state", "Flow rate", "Inlet pressure p1", "Outlet pressure p2 / pressure drop",
            "Inlet temperature t1", "Density", "Vapour pressure pv / critical pressure pc", "Kinematic viscosity",
            "Ratio of specific heats, compressibility"}},
          {"Sizing results", true,
           {"Required flow coefficient", "Travel", "Outlet velocity", "Sound pressure level"}},
          {"Valve body", false,
           {"Type", "Nominal size / pressure rating", "End connections", "Body material", "Bonnet, packing"}},
          {"Trim", false,
           {"Type, characteristic", "Rated flow coefficient", "Liquid pressure recovery factor FL, xT",
            "Trim material", "Seat leakage class"}},
          {"Actuator", false, {"Type, action", "Air supply", "Stroking time"}},
          {"Accessories", false, {"Positioner", "Limit switches / solenoid valve", "Filter regulator"}},
          {"Tests and documents", false, {"Tests", "Certificates"}},
          {"Remarks", false, {"", "", ""}}}},
    };
    return f;
}

QByteArray Zeichnen(const Formular& f)
{
    emfschreiber::EmfSchreiber e;
    e.Abbildung(2); // MM_LOMETRIC
    e.Hintergrund(1); // TRANSPARENT
    e.Ausrichtung(0); // top left
    const int rahmen = e.Stift(5);
    const int duenn = e.Stift(2);
    const int grau = e.Pinsel(0xe6e6e6);
    const int titel = e.Schrift(60, QStringLiteral("Arial"), true);
    const int klein = e.Schrift(26);
    const int kopf = e.Schrift(32, QStringLiteral("Arial"), true);
    const int text = e.Schrift(28);

    e.Waehlen(rahmen);
    e.WaehlenVorrat(5); // hollow brush
    e.Rechteck(kLinks, kOben, kRechts, kUnten);

    int y = kOben - 30;
    e.Waehlen(titel);
    e.Text(kLinks + 60, y, QString::fromLatin1(f.titel), 60);
    e.Waehlen(klein);
    y -= 75;
    e.Text(kLinks + 60, y, QString::fromLatin1(f.untertitel), 26);
    y -= 45;
    e.Linie(kLinks, y, kRechts, y);

    int nummer = 1;
    for (const Abschnitt& a : f.abschnitte) {
        // Heading band, then the numbered lines with their columns.
        e.Waehlen(duenn);
        e.Waehlen(grau);
        e.Rechteck(kLinks, y, kRechts, y - kZeile);
        e.Waehlen(kopf);
        e.Text(kBezeichnung, y - 6, QString::fromLatin1(a.titel), 32);
        if (a.dreiFaelle) {
            e.Waehlen(text);
            const int breite = (kRechts - kWert) / 3;
            for (int c = 0; c < 3; ++c)
                e.Text(kWert + c * breite + 20, y - 10, QStringLiteral("Case %1").arg(c + 1), 28);
            e.Text(kEinheit + 20, y - 10, QStringLiteral("Unit"), 28);
        }
        y -= kZeile;
        e.Waehlen(text);
        const int oben = y;
        for (const char* z : a.zeilen) {
            e.Text(kLinks + 15, y - 10, QString::number(nummer++), 28);
            if (*z)
                e.Text(kBezeichnung, y - 10, QString::fromLatin1(z), 28);
            y -= kZeile;
            e.Linie(kLinks, y, kRechts, y);
        }
        e.Linie(kNummer, oben, kNummer, y);
        e.Linie(kWert, oben, kWert, y);
        if (a.dreiFaelle) {
            const int breite = (kRechts - kWert) / 3;
            e.Linie(kEinheit, oben, kEinheit, y);
            e.Linie(kWert + breite, oben, kWert + breite, y);
            e.Linie(kWert + 2 * breite, oben, kWert + 2 * breite, y);
        }
    }

    // Signature block at the foot of the page.
    e.Waehlen(rahmen);
    const int fuss = kUnten + 3 * kZeile;
    e.Linie(kLinks, fuss, kRechts, fuss);
    e.Waehlen(duenn);
    e.Linie(kLinks, fuss - kZeile, kRechts, fuss - kZeile);
    e.Waehlen(text);
    const char* fussfelder[] = {"Rev.", "Date", "Revision", "By", "Checked", "Approved"};
    const int spalten[] = {kLinks, kLinks + 150, kLinks + 450, kLinks + 1100, kLinks + 1350, kLinks + 1600};
    for (int i = 0; i < 6; ++i) {
        e.Text(spalten[i] + 15, fuss - 10, QString::fromLatin1(fussfelder[i]), 28);
        if (i > 0)
            e.Linie(spalten[i], fuss, spalten[i], kUnten);
    }
    return e.Fertig();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: buildemfvorlagen <out folder>\n", stderr);
        return 2;
    }
    const QDir ordner(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(ordner.path())) {
        std::fprintf(stderr, "buildemfvorlagen: cannot make %s\n", argv[1]);
        return 1;
    }
    for (const Formular& f : Formulare()) {
        QSaveFile datei(ordner.filePath(QString::fromLatin1(f.datei)));
        const QByteArray bytes = Zeichnen(f);
        if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate) || datei.write(bytes) != bytes.size()
            || !datei.commit()) {
            std::fprintf(stderr, "buildemfvorlagen: cannot write %s\n", qPrintable(datei.fileName()));
            return 1;
        }
    }
    return 0;
}
