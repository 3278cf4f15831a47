#pragma once
// The folders the media come from: the program folder (its "db/db4" holds
// the media database, "db/MediaData" user media and the library link), the
// template folder (its "MediaData" holds further user media) and the
// language folder (the medium-name files).

#include <QString>

namespace medien {

struct MedienOrdner {
    QString programm;
    QString vorlagen;
    QString sprache;
};

// The folders in use. Until set: the data module's program folder (else the
// executable's), the template folder of the settings and the program
// folder's "spr".
MedienOrdner AktuelleMedienOrdner();
// Sets the folders; every cached media file, the library folder and the
// loaded library are forgotten, so the next use reads them anew.
void SetzeMedienOrdner(const MedienOrdner& ordner);

// `relativ` ("db/db4/memin.dac") below `basis`, each part matched without
// regard to case; empty when some part does not exist.
QString DateiOhneFall(const QString& basis, const QString& relativ);

// A medium name that may become a file name: not empty, no path separator,
// not beginning with ".".
bool IstReinerDateiname(const QString& name);

} // namespace medien
