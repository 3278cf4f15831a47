#include "fuzz/ziele.h"

#include "fluids/medien/benutzermedien.h"
#include "fluids/medium_user.h"

#include <QFile>
#include <QTemporaryDir>

namespace tarvikfuzz {

int fuzzBenutzerMedium(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("fuzz.xml"));
    {
        QFile f(pfad);
        pruefe(f.open(QIODevice::WriteOnly | QIODevice::Truncate), "temporary file");
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    medien::BenutzerMediumDatei datei;
    if (!medien::BenutzerMediumLesen(pfad, datei))
        return 0;

    // What was read is written and reads back alike.
    const QString zurueck = dir.filePath(QStringLiteral("zurueck.xml"));
    pruefe(medien::BenutzerMediumSchreiben(zurueck, datei), "a read table can be written");
    medien::BenutzerMediumDatei wieder;
    pruefe(medien::BenutzerMediumLesen(zurueck, wieder), "a written table reads back");
    pruefe(wieder.parameter == datei.parameter, "parameters survive a save");
    pruefe(wieder.zeilen.size() == datei.zeilen.size(), "rows survive a save");

    // The property procedure over the table, at its own points and beyond.
    std::vector<double> temperaturen{1.0, 300.0, 1e6};
    std::vector<double> druecke{0.5, 10.0, 1e4};
    for (std::size_t i = 0; i < datei.zeilen.size() && i < 8; ++i) {
        temperaturen.push_back(datei.zeilen[i].T);
        druecke.push_back(datei.zeilen[i].P);
    }
    fluids::MedConstData d;
    medien::BenutzerMediumEinrichten(d, std::move(datei));
    for (double T : temperaturen)
        for (double p : druecke) {
            d.T = T;
            d.P1 = p;
            d.P2 = p / 2;
            fluids::CalcUserMedium(d);
        }
    return 0;
}

} // namespace tarvikfuzz
