// Writes the two data-sheet forms the print dialog offers as template
// sheets, ISABLATT.emf (a control-valve specification form after the ISA
// layout) and IECBLATT.emf (a data sheet after the IEC 60534-7 item groups),
// both A4 forms of 210 x 282 mm with numbered lines.
//
// The forms hold no words of their own: every caption is a key that the
// program replaces with a line of the loaded language when it prints the
// form, and the lines the program can fill carry the key of their value.
// Keys stand in braces: "{L643}" is language line 643; "{q:2}" is the value
// of operating case 2 of row q and "{q}" its unit; "{p2:name}" is a caption
// that depends on the position; "{messnr}" is a single value. Lines without
// a value key are left to be filled in by hand.
//
//   buildemfvorlagen <out folder>

#include "tools/emfschreiber.h"

#include <QDir>
#include <QSaveFile>

#include <cstdio>
#include <vector>

namespace {

struct Zeile {
    const char* text; // caption key
    const char* wert; // value key (without braces), null: filled by hand
};

struct Abschnitt {
    const char* titel;
    bool dreiFaelle; // unit and value columns for three operating cases
    std::vector<Zeile> zeilen;
};

struct Formular {
    const char* datei;
    const char* titel;
    std::vector<Abschnitt> abschnitte;
};

// Page layout in 0.1 mm (y up, rows downwards at negative y).
constexpr int kLinks = 150, kRechts = 1950, kOben = -60, kUnten = -2760;
constexpr int kNummer = 210, kBezeichnung = 250, kEinheit = 900, kWert = 1100;
constexpr int kZeile = 44;

// The lines both forms share.
const Abschnitt& PositionsAbschnitt()
{
    static const Abschnitt a{"{L745}",
                             false,
                             {{"{L608}", "projektnr"},
                              {"{L609}", "kunde"},
                              {"{L607}", "angebotsnr"},
                              {"{L1164}", "posnr"},
                              {"{L1163}", "messnr"},
                              {"{L1161}", "medium"},
                              {"{L1162}", "zustand"}}};
    return a;
}

const std::vector<Zeile>& ProzessZeilen()
{
    static const std::vector<Zeile> z = {
        {"{L643}", "q"},    {"{L644}", "p1"},   {"{p2:name}", "p2"}, {"{L646}", "t1"},
        {"{rho:name}", "rho"}, {"{L651}", "pv"}, {"{L652}", "pc"},   {"{L653}", "ny"},
        {"{L654}", "kappa"}, {"{L655}", "z"}};
    return z;
}

const std::vector<Zeile>& ErgebnisZeilen()
{
    static const std::vector<Zeile> z = {{"{L658}", "kv"},       {"{L659}", "dn"}, {"{L660}", "w"},
                                         {"{L280}", "la"},       {"{hub:name}", "hub"},
                                         {"{L665}", "fl"},       {"{xt:name}", "xt"}};
    return z;
}

std::vector<Zeile> Verbunden(std::vector<Zeile> a, const std::vector<Zeile>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<Formular>& Formulare()
{
    static const std::vector<Formular> f = {
        {"ISABLATT.emf",
         "{L598}",
         {PositionsAbschnitt(),
          {"{L639}", true, Verbunden(ProzessZeilen(), ErgebnisZeilen())},
          {"{L689}",
           false,
           {{"{L692}", "rohrein"}, {"{L693}", "rohraus"}, {"{L696}", "rohrart"}, {"{L1170}", "isolierung"}}},
          {"{L674}",
           false,
           {{"{L1193}", "ventiltyp"},
            {"{L676}", "nennweite"},
            {"{L678}", "nenndruck"},
            {"{L685}", "gehaeuse"},
            {"{L724}", "leckage"},
            {"{L721}", "packung"},
            {"{L686}", "geraeusch"},
            {"{L687}", "kennlinie"},
            {"{L725}", "oberteil"},
            {"{L675}", "kvs"},
            {"{L723}", "entlastung"},
            {"{L688}", "richtung"}}},
          {"{L701}",
           false,
           {{"{L707}", "antriebstyp"},
            {"{L706}", "sicherheitsstellung"},
            {"{L1158}", "zuluft"},
            {"{L704}", "stelldruck"},
            {"{L702}", "membran"}}},
          {"{L893}", false, {{"", nullptr}, {"", nullptr}}}}},
        {"IECBLATT.emf",
         "{L597}",
         {PositionsAbschnitt(),
          {"{L639}", true, ProzessZeilen()},
          {"{L657}", true, ErgebnisZeilen()},
          {"{L674}",
           false,
           {{"{L1193}", "ventiltyp"},
            {"{L676}", "nennweite"},
            {"{L678}", "nenndruck"},
            {"{L685}", "gehaeuse"},
            {"{L686}", "geraeusch"},
            {"{L675}", "kvs"},
            {"{L723}", "entlastung"},
            {"{L724}", "leckage"},
            {"{L721}", "packung"}}},
          {"{L689}", false, {{"{L692}", "rohrein"}, {"{L693}", "rohraus"}, {"{L1170}", "isolierung"}}},
          {"{L701}",
           false,
           {{"{L707}", "antriebstyp"}, {"{L706}", "sicherheitsstellung"}, {"{L1158}", "zuluft"}, {"{L704}", "stelldruck"}}},
          {"{L893}", false, {{"", nullptr}, {"", nullptr}, {"", nullptr}}}}},
    };
    return f;
}

QString Schluessel(const char* name)
{
    return QLatin1Char('{') + QString::fromLatin1(name) + QLatin1Char('}');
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
    const int kopf = e.Schrift(32, QStringLiteral("Arial"), true);
    const int text = e.Schrift(28);

    e.Waehlen(rahmen);
    e.WaehlenVorrat(5); // hollow brush
    e.Rechteck(kLinks, kOben, kRechts, kUnten);

    int y = kOben - 30;
    e.Waehlen(titel);
    e.Text(kLinks + 60, y, QString::fromLatin1(f.titel), 60);
    y -= 90;
    e.Linie(kLinks, y, kRechts, y);

    const int breite = (kRechts - kWert) / 3;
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
            e.Text(kEinheit + 20, y - 8, QStringLiteral("{L871}"), 28);
            for (int c = 0; c < 3; ++c)
                e.Text(kWert + c * breite + 20, y - 8, QStringLiteral("{L%1}").arg(640 + c), 28);
        }
        y -= kZeile;
        e.Waehlen(text);
        const int oben = y;
        for (const Zeile& z : a.zeilen) {
            e.Text(kLinks + 15, y - 8, QString::number(nummer++), 28);
            if (*z.text)
                e.Text(kBezeichnung, y - 8, QString::fromLatin1(z.text), 28);
            if (z.wert && a.dreiFaelle) {
                e.Text(kEinheit + 20, y - 8, Schluessel(z.wert), 28);
                for (int c = 0; c < 3; ++c)
                    e.Text(kWert + c * breite + 20, y - 8,
                           QStringLiteral("{%1:%2}").arg(QString::fromLatin1(z.wert)).arg(c + 1), 28);
            } else if (z.wert) {
                e.Text(kWert + 20, y - 8, Schluessel(z.wert), 28);
            }
            y -= kZeile;
            e.Linie(kLinks, y, kRechts, y);
        }
        e.Linie(kNummer, oben, kNummer, y);
        e.Linie(kWert, oben, kWert, y);
        if (a.dreiFaelle) {
            e.Linie(kEinheit, oben, kEinheit, y);
            e.Linie(kWert + breite, oben, kWert + breite, y);
            e.Linie(kWert + 2 * breite, oben, kWert + 2 * breite, y);
        }
    }

    // Date and author at the foot of the page.
    e.Waehlen(rahmen);
    const int fuss = kUnten + 2 * kZeile;
    e.Linie(kLinks, fuss, kRechts, fuss);
    e.Waehlen(duenn);
    e.Linie(kLinks, fuss - kZeile, kRechts, fuss - kZeile);
    const int mitte = (kLinks + kRechts) / 2;
    e.Linie(mitte, fuss, mitte, kUnten);
    e.Waehlen(text);
    e.Text(kLinks + 15, fuss - 8, QStringLiteral("{L636}"), 28);
    e.Text(kLinks + 15, fuss - kZeile - 8, QStringLiteral("{datum}"), 28);
    e.Text(mitte + 15, fuss - 8, QStringLiteral("{L610}"), 28);
    e.Text(mitte + 15, fuss - kZeile - 8, QStringLiteral("{bearbeitet}"), 28);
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
