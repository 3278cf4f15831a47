#pragma once
// Number texts shared by the result grids, the data sheets, the exports and
// the SQL texts of the valve classes, and a few small helpers around the
// valve object.
//
// "Fixed" below means fixed-point with at most five significant digits and
// the given number of decimals (padded with zeros); a value with more than
// five digits before the point is written in the general exponent form with
// five significant digits instead. Every text uses the program's decimal
// sign (fields::DecimalSeparator) except FormatiereSQLZahl.

#include <QString>

namespace fields {

class TPositionsModell;

// Fixed with 2 decimals; 5 decimals when 0 < |x| < 0.01; "0" for 0.
QString FormatiereZweiDezimal(double x);
// "0" for 0; fixed with 0 decimals from 100 on, 1 from 10, 2 from 1, 3 from
// 0.1, 4 from 0.01, 5 from 0.001; below 0.001 (every negative value
// included) the exponent form with 4 digits and a 3-digit exponent
// ("9.000E-004").
QString FormatiereSignifikant(double x);
// Fixed with 0 decimals when |x| >= 10, else general with 2 digits.
QString FormatiereGrob(double x);
// Two significant digits: empty for 0; one decimal below 10 (negative
// values included), none from 10 on; a value that rounds to three digits
// before the point (|x| from 99.5 on) in exponent form ("1.5E2"). The
// program's decimal sign.
QString KurzZahlText(double wert);
// As KurzZahlText, but empty for negative values and "0.0" for 0.
QString KurzZahlTextPositiv(double wert);

// The shortest display text of a value in the data-sheet columns: "0" for
// 0; below 0.001 (every negative value included) the exponent form with 4
// digits and a 3-digit exponent, as stored; otherwise fixed with five
// significant digits and 0 decimals from 10 on, 1 from 1, 2 from 0.1, 3
// from 0.01, 4 from 0.001, with the trailing zeros of the decimals and a
// bare decimal sign dropped ("2.5", "12", "100" for 99.6, "1").
QString CompactFloatText(double x);

// Fixed with 0 decimals from 30 on, else "<30".
QString FormatiereSchallpegel(double x);
// General with 5 significant digits and "." as decimal sign, whatever the
// user's setting: for numbers inside SQL texts and filters.
QString FormatiereSQLZahl(double x);

// The first occurrence of the other decimal sign replaced by the current one.
QString GleicheDezimalzeichenAn(const QString& text);
// The first "," replaced by ".".
QString KommaZuPunkt(const QString& text);
// The first "-" replaced by the current decimal sign.
QString MinusZuDezimalzeichen(const QString& text);
// A summary cell "text (value)": the text before " (", and the text between
// the first "(" and the next ")" (empty when there is none).
QString TextVorKlammer(const QString& zelle);
QString TextInKlammern(const QString& zelle);

// A caption without its accelerator marks, as a hint shows it: each "&"
// goes and the character after it stays, so "&&" leaves one "&".
QString EntferneAmpersand(const QString& text);

// A language text with its "%s" places filled in order by `argumente`;
// places beyond the arguments stay as they are.
QString MitArgumenten(QString muster, const QStringList& argumente);

// The Kvs list of the self-operated designs: "KVSFANSI"/"KVSFDIN" for "ROHF"
// and "R7450", "KVSMANSI"/"KVSMDIN" for "ROHM" and "HLKM" (the ANSI list when
// the position gives its flow coefficients as Cv); any other design leaves
// `name` unchanged.
void KvsListName(const TPositionsModell& form, QString& name);

// Keeps the whole position in its one-row scratch table
// (form.Lauf.Zwischenspeicher) before its valve object is rebuilt, so that new
// fields can take their values over: the row is emptied and the position
// written into it by its writer (format 3.5, no after-save step). Raises
// std::logic_error when the position has no scratch table.
void SicherePositionInTabelle(TPositionsModell& form);

// Lets the position's valve object adapt to the chosen actuator kind, when
// the position has one.
void RufeAntBaufC(TPositionsModell& form);

} // namespace fields
