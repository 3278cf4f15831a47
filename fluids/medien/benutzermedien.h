#pragma once
// User media: a table of states in an XML file named like the medium
// ("<name>.XML", found without regard to case) in the template folder's
// "MediaData" and then in the program folder's "db/MediaData".
//
// File layout (UTF-8):
//   <DATAPACKET Version="2.0">
//     <METADATA>
//       <FIELDS><FIELD attrname="T" fieldtype="r8"/> ...</FIELDS>
//       <PARAMS Tc="305.3" Pc="48.72" Mmol="30.07" Approx="0" .../>
//     </METADATA>
//     <ROWDATA>
//       <ROW T="250" P="20" Phase="1" Pv="13.0" Rho="470" DynVisc="0.1" H="-120"/>
//       ...
//     </ROWDATA>
//   </DATAPACKET>
// Row fields T, P (bar absolute), Phase (1 liquid), Pv, Rho, DynVisc, Gamma,
// H; numbers with "." as decimal sign; a missing or unreadable value is 0,
// which stands for no value. Parameters are read by name: Tc, Pc, Zc, Mmol,
// acentric, Formel (else Formula), Approx, and whatever else the editor
// keeps (H0, ENGLISH, CASNo, the error columns, USER).

#include "fluids/medconstdata.h"
#include "fluids/medium_user.h"

#include <QList>
#include <QPair>
#include <QString>

#include <vector>

namespace medien {

class MediumListe;

struct BenutzerMediumDatei {
    QList<QPair<QString, QString>> parameter; // in file order
    std::vector<fluids::BenutzerZeile> zeilen;

    // The parameter's text; empty when absent.
    QString Parameter(const QString& name) const;
    bool HatParameter(const QString& name) const;
};

// Limits of what a reader takes from a file.
inline constexpr qint64 kBenutzerDateiHoechstens = 16 << 20;
inline constexpr int kBenutzerZeilenHoechstens = 100000;

// Reads a user-medium file; false with the reason in `fehler` when the file
// cannot be read or is no user-medium table (then `datei` is unchanged).
bool BenutzerMediumLesen(const QString& pfad, BenutzerMediumDatei& datei, QString* fehler = nullptr);

// Writes the file atomically (the old file stays when writing fails); false
// with the reason in `fehler`.
bool BenutzerMediumSchreiben(const QString& pfad, const BenutzerMediumDatei& datei, QString* fehler = nullptr);

// A parameter as a number; -1 when it is missing or no number.
double ReadUserParam(const BenutzerMediumDatei& datei, const QString& name);

// The file of a user medium, or empty: the name must be a plain file name.
QString BenutzerMediumPfad(const QString& name);

// Takes the constants and the state table of a read file into the record
// and installs CalcUserMedium.
void BenutzerMediumEinrichten(fluids::MedConstData& d, BenutzerMediumDatei datei);

// Loads the user medium named in the record and installs CalcUserMedium.
// Without a file the procedure stays empty (SelectMedium reports it); a
// file that cannot be read gives the reason.
QString LoadUserMedium(fluids::MedConstData& d);

// Appends the user media of the program folder's "db/MediaData" and then of
// the template folder's "MediaData" (a name in both is listed twice), each
// with the number 90001; with `zuerstEntfernen` every entry numbered 90001
// is removed first.
void ListUserMedia(MediumListe& liste, bool zuerstEntfernen);

inline constexpr int kBenutzerMediumNummer = 90001;

} // namespace medien
