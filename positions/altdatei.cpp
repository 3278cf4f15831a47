// The reader and writer of the oldest position files, the line-based text
// without keys. A value is known only by its line, so reader and writer walk
// one table of the lines (kFelder): what each holds, of which kind, and what
// the reader makes of the record between them.
#include "positions/altdatei.h"

#include "positions/posdatei.h"
#include "positions/posdatei_intern.h"
#include "positions/position.h"
#include "positions/posformat.h"
#include "positions/rechenzellen.h"

#include "fields/einheiten.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "fields/textgruppen.h"
#include "fields/zahltexte.h"
#include "fluids/medien/mediennamen.h"
#include "platform/begrenztlesen.h"
#include "platform/cp1252.h"
#include "platform/dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <span>

namespace positions {

using posdatei::ZelleAusDatei;

namespace {

constexpr double kKvCv = 1.1560693641618498;
constexpr qsizetype kTextLaenge = 40;
// The line that opens every block.
constexpr QStringView kTrenner = u"__________________";
constexpr qsizetype kGanzLaenge = 32;
constexpr qsizetype kZahlLaenge = 64;
// The font colour of a result table whose results are not current (grey);
// 0, black, marks them current.
constexpr int kFarbeVeraltet = 0x808080;
// The settings menu's caption ("&Settings"), whose text without its
// accelerator mark heads the first block.
constexpr int kTextEinstellungenMenue = 29;
// "The valve kind %s of the file is not offered ..."
constexpr int kTextVentilartUnbekannt = 1203;
constexpr int kHilfeLadefehler = 13050;

// ---- reading ----------------------------------------------------------------

// A read of a number line that holds no number: the load error.
struct Lesefehler {};

class Zeilenleser {
public:
    explicit Zeilenleser(QStringView text) : t_(text) {}

    // A text line: its first 40 characters; the next read starts on the
    // following line. Past the end: empty.
    QString Text()
    {
        const qsizetype anfang = i_;
        while (i_ < t_.size() && t_[i_] != u'\r' && t_[i_] != u'\n')
            ++i_;
        const QString text = t_.mid(anfang, std::min(i_ - anfang, kTextLaenge)).toString();
        zeileBeenden();
        return text;
    }
    void Ueberspringen() { Text(); }

    int Ganz()
    {
        const QStringView t = token(kGanzLaenge);
        if (t.isEmpty())
            return 0;
        qsizetype k = 0;
        const bool negativ = t[0] == u'-';
        if (t[0] == u'-' || t[0] == u'+')
            ++k;
        if (k == t.size())
            throw Lesefehler{};
        long long wert = 0;
        for (; k < t.size(); ++k) {
            if (t[k] < u'0' || t[k] > u'9')
                throw Lesefehler{};
            wert = wert * 10 + (t[k].unicode() - u'0');
            if (wert > 2147483648LL)
                throw Lesefehler{};
        }
        if (negativ)
            wert = -wert;
        if (wert > std::numeric_limits<int>::max())
            throw Lesefehler{};
        return int(wert);
    }

    double Zahl()
    {
        const QStringView t = token(kZahlLaenge);
        if (t.isEmpty())
            return 0;
        double wert = 0;
        if (!fields::TextToFloat(t, u'.', wert))
            throw Lesefehler{};
        return wert;
    }

private:
    // Passes over blanks, control characters and line ends, takes the token
    // up to the next of them (at most `laenge` characters) and passes over
    // the rest of its line. Empty at the end of the text.
    QStringView token(qsizetype laenge)
    {
        while (i_ < t_.size() && t_[i_] <= u' ')
            ++i_;
        const qsizetype anfang = i_;
        while (i_ < t_.size() && t_[i_] > u' ' && i_ - anfang < laenge)
            ++i_;
        const QStringView t = t_.mid(anfang, i_ - anfang);
        zeileBeenden();
        return t;
    }
    // A line ends with CR LF, LF or a lone CR.
    void zeileBeenden()
    {
        while (i_ < t_.size() && t_[i_] != u'\r' && t_[i_] != u'\n')
            ++i_;
        if (i_ < t_.size() && t_[i_] == u'\r')
            ++i_;
        if (i_ < t_.size() && t_[i_] == u'\n')
            ++i_;
    }

    QStringView t_;
    qsizetype i_ = 0;
};

// The six pressure units are stored in the numbering of the older
// three-entry pressure lists.
int druckEinheitGelesen(int alt)
{
    return alt == 1 ? 2 : alt == 2 ? 4 : alt;
}

int druckEinheitGeschrieben(int neu)
{
    return neu == 2 ? 1 : neu == 4 ? 2 : neu;
}

// Kc/xT and the noise terms are one value of the position: the last case
// that shows one gives it, so that an empty case does not clear it.
void gemeinsam(fields::FallWerte& werte, const QString& text)
{
    if (!text.trimmed().isEmpty())
        werte.fill(fields::ParseFloatText(text));
}

// The rows of the third result table this format reads back, by state and
// standard (the other lines of a case are passed over).
enum class E3 { Zy, Term1, Term2, Delta };
struct E3Zeile {
    int zeile;
    E3 wert;
};
std::vector<E3Zeile> ergebnis3Zeilen(int zustand, const QString& standard)
{
    const bool mitTermen = standard == u"KORDAN" || standard == u"VDMA 89";
    const bool vdma79 = standard == u"VDMA 79";
    if (zustand == 0) {
        if (mitTermen)
            return {{0, E3::Zy}, {1, E3::Term1}, {2, E3::Term2}, {3, E3::Delta}};
        if (vdma79)
            return {{0, E3::Zy}, {1, E3::Delta}};
        return {};
    }
    if (mitTermen)
        return {{0, E3::Term1}, {1, E3::Term2}};
    if (vdma79)
        return {{0, E3::Delta}};
    return {};
}

QString lesefehler(const QString& datei)
{
    const QString text = fields::Meldungen(86, 87).trimmed();
    return text.isEmpty() ? datei : text + QLatin1Char(' ') + datei;
}

void ventilartUnbekannt(const QString& text)
{
    QString meldung = fields::DbSprachText(kTextVentilartUnbekannt);
    const qsizetype i = meldung.indexOf(QLatin1String("%s"));
    if (i >= 0)
        meldung.replace(i, 2, text);
    else
        meldung += (meldung.isEmpty() ? QString() : QStringLiteral(" ")) + text;
    platform::messageDlg(meldung, platform::MsgKind::Warning, platform::mbOK, kHilfeLadefehler);
}

// ---- writing ----------------------------------------------------------------

class Zeilenschreiber {
public:
    void Text(const QString& text)
    {
        t_ += text;
        t_ += QLatin1String("\r\n");
    }
    void Ganz(int wert) { Text(QString::number(wert)); }
    void Zahl(double wert) { Text(AltZahlText(wert)); }
    void Zelle(const Gitter& g, int spalte, int zeile) { Text(g.Zelle(spalte, zeile)); }
    void Block(const QString& ueberschrift)
    {
        Text(kTrenner.toString());
        Text(ueberschrift);
    }
    void Ende() { Text(QString()); }
    const QString& Inhalt() const { return t_; }

private:
    QString t_;
};

QString einstellungenUeberschrift()
{
    return fields::DbSprachText(kTextEinstellungenMenue).mid(1);
}

// ---- the lines of the format ------------------------------------------------

// What the reader keeps for a later line: the catalog is set once the state
// is known.
struct Lesestand {
    QString katalog;
};

// A value of the format and its place in the record. The writer writes what
// `holen` gives; the reader hands what it read to `setzen` (none: the line is
// read, so that a damaged one still fails, and dropped). `je` counts the
// repetitions of a run (Art::Je), `n` the lines of a run of values.
template <class T>
struct Wert {
    T (*holen)(const Position&, int je, int n) = nullptr;
    void (*setzen)(Position&, Lesestand&, int je, int n, T wert) = nullptr;
};

// A value the record holds as the file has it: `ort(f, je, n)` is its place
// for reading and writing alike.
template <class T, class Ort>
constexpr Wert<T> im(Ort)
{
    return {[](const Position& f, int je, int n) -> T { return Ort{}(f, je, n); },
            [](Position& f, Lesestand&, int je, int n, T wert) { Ort{}(f, je, n) = wert; }};
}

enum class Art : std::uint8_t {
    Block,    // the separator and the block's heading
    Ende,     // the empty line that closes a block
    Text,     // a text (the reader takes its first 40 characters)
    Ganz,     // an integer
    Druck,    // a pressure unit, in the numbering of the older three-entry lists
    Zahl,     // a real in 23 characters
    Zahltext, // a real written as one and read as a text: no number there reads 0
    Zellen,   // cells of a sheet table, case by case and row by row
    Je,       // the next `zeilen` entries once for each of `mal` repetitions
    Eigen,    // lines under rules of their own
    Lesen,    // reading only: what the record makes of the lines read so far
};

// One line of the format, or a run of lines of one kind. Reader and writer
// walk the same list, so a value is always found on the line it was
// written to.
struct Feld {
    Art art;
    int zeilen = 1; // lines of a run of values; Je: the entries it repeats
    int mal = 1;    // Je: how often
    Wert<QString> text{};
    qsizetype laenge = 0; // Text: the reader keeps at most this many characters
    Wert<int> ganz{};
    Wert<double> zahl{};
    // Block: the heading, a caption of the text groups (none: the settings
    // menu's caption).
    fields::Textgruppe fields::Textgruppen::*gruppe = nullptr;
    int nummer = 0;
    // Zellen: the table, its cases 1 to `faelle` (1: column 1 only), rows
    // `von` to `bis`, and the per-case values a row's text is read into.
    Tabelle tabelle{};
    int faelle = 1, von = 0, bis = 0;
    fields::FallWerte* (*werte)(Position&, int zeile) = nullptr;
    void (*eigenLesen)(Position&, Zeilenleser&) = nullptr;
    void (*eigenSchreiben)(const Position&, Zeilenschreiber&) = nullptr;
    void (*lesen)(Position&, Lesestand&) = nullptr;
};

constexpr Feld block(fields::Textgruppe fields::Textgruppen::*gruppe, int nummer)
{
    return {.art = Art::Block, .gruppe = gruppe, .nummer = nummer};
}
constexpr Feld kEinstellungenBlock{.art = Art::Block};
constexpr Feld kEnde{.art = Art::Ende};

constexpr Feld text(Wert<QString> wert, qsizetype laenge = 0)
{
    return {.art = Art::Text, .text = wert, .laenge = laenge};
}
template <class Ort>
constexpr Feld text(Ort ort, qsizetype laenge = 0)
{
    return text(im<QString>(ort), laenge);
}
constexpr Feld ganz(Wert<int> wert, Art art = Art::Ganz)
{
    return {.art = art, .ganz = wert};
}
template <class Ort>
constexpr Feld ganz(Ort ort)
{
    return ganz(im<int>(ort));
}
template <class Ort>
constexpr Feld druck(Ort ort)
{
    return ganz(im<int>(ort), Art::Druck);
}
constexpr Feld zahl(Wert<double> wert, int zeilen = 1, Art art = Art::Zahl)
{
    return {.art = art, .zeilen = zeilen, .zahl = wert};
}
template <class Ort>
constexpr Feld zahl(Ort ort, int zeilen = 1)
{
    return zahl(im<double>(ort), zeilen);
}
constexpr Feld zellen(Tabelle tabelle, int faelle, int von, int bis,
                      fields::FallWerte* (*werte)(Position&, int zeile) = nullptr)
{
    return {.art = Art::Zellen, .tabelle = tabelle, .faelle = faelle, .von = von, .bis = bis, .werte = werte};
}
constexpr Feld je(int mal, int eintraege)
{
    return {.art = Art::Je, .zeilen = eintraege, .mal = mal};
}
constexpr Feld lesen(void (*was)(Position&, Lesestand&))
{
    return {.art = Art::Lesen, .lesen = was};
}

// ---- what the reader does between the lines ---------------------------------

void nachZustand(Position& f, Lesestand& st)
{
    f.KopfZeigen();
    f.SetzeZustand(f.ZustandIndex);
    f.SetzeDatenbank(st.katalog);
}

// The valve kind by its text among the offered ones (any letter case); a
// text not offered takes the first kind and is named in a warning.
void ventilartLesen(Position& f, Lesestand&, int, int, QString art)
{
    const QStringList arten = AngeboteneVentilartTexte();
    f.VentilartIndex = 0;
    for (qsizetype k = 0; k < arten.size(); ++k)
        if (arten[k].compare(art, Qt::CaseInsensitive) == 0) {
            f.VentilartIndex = int(k);
            return;
        }
    if (!art.isEmpty())
        ventilartUnbekannt(art);
}

void nachVentilart(Position& f, Lesestand&)
{
    f.KopfZeigen();
    f.VentilObjektErzeugen();
    f.AntriebsartenLaden();
    f.AntriebsartIndex = 0;
    f.KopfZeigen();
    fields::RufeAntBaufC(f);
}

// The values a medium row holds, by state: liquid pv, pc, ny; vapour kappa,
// ny; gas kappa, Z, ny; the density in every state.
fields::FallWerte* mediumWerte(Position& f, int zeile)
{
    std::array<fields::FallWerte*, 4> werte{&f.rho, nullptr, nullptr, nullptr};
    if (f.Zustand == 0)
        werte = {&f.rho, &f.pv, &f.pc, &f.ny};
    else if (f.Zustand == 1)
        werte = {&f.rho, &f.kappa, &f.ny, nullptr};
    else if (f.Zustand == 2)
        werte = {&f.rho, &f.kappa, &f.z, &f.ny};
    return werte[std::size_t(zeile - 1)];
}

fields::FallWerte* prozessWerte(Position& f, int zeile)
{
    const std::array<fields::FallWerte*, 4> werte{&f.q, &f.p1, &f.p2, &f.t1};
    return werte[std::size_t(zeile - 1)];
}

// The wall density as shown wins over a number that shows otherwise.
void rohrWandGezeigt(Position& f, Lesestand&)
{
    Rechenzellen& z = f.Zellen();
    const QString rhor = Zelle(f.Tab(Tabelle::Rohr), 1, 5);
    if (fields::FloatToDisplayText(z.RohrRhoWand) != rhor)
        z.RohrRhoWand = fields::ParseFloatText(rhor);
}

void antriebGelesen(Position& f, Lesestand&)
{
    Dateiwerte& w = f.Dateidaten;
    Gitter& antrieb = f.Tab(Tabelle::Antrieb);
    w.p1max = posdatei::ZellenZahl(antrieb, 1, 0);
    w.p2min = posdatei::ZellenZahl(antrieb, 1, 1);
    w.t1max = posdatei::ZellenZahl(antrieb, 1, 2);
    w.membranflaeche = posdatei::ZellenZahl(antrieb, 1, 5);
    w.supply = posdatei::ZellenZahl(antrieb, 1, 7);
    NormiereAntriebsgroesse(antrieb);
}

void ergebnis1Gelesen(Position& f, Lesestand&)
{
    Rechenzellen& z = f.Zellen();
    const Gitter& e1 = f.Tab(Tabelle::Ergebnis1);
    for (int c = 1; c <= 3; ++c) {
        // The required coefficient is shown as Cv when kv_ui says so; the
        // record holds Kv.
        const double kv = posdatei::ZellenZahl(e1, c, 0);
        z.KvErf[c] = f.kv_ui != 0 ? kv / kKvCv : kv;
        z.Austrittsgeschw[c] = posdatei::ZellenZahl(e1, c, 2);
        QString spl = Zelle(e1, c, 3);
        if (spl.startsWith(u'<'))
            spl.remove(0, 1);
        z.FallSchallpegel[c] = fields::ParseFloatText(spl);
    }
}

// Both result tables first take the rows and captions of the state and
// standard read (the valve object laid them out for what the record held
// when it was built).
void ergebnisseBeschriften(Position& f, Lesestand&)
{
    f.BeschrifteErgebnis2Grid();
    f.BeschrifteErgebnis3Grid();
}

void ergebnis2Gelesen(Position& f, Lesestand&)
{
    Rechenzellen& z = f.Zellen();
    const Gitter& e2 = f.Tab(Tabelle::Ergebnis2);
    for (int c = 1; c <= 3; ++c) {
        const QString hub = Zelle(e2, c, 0);
        if (!hub.startsWith(QLatin1String("1 : ")) && hub != u"-" && hub != u"->0")
            z.HubRel[c] = fields::ParseFloatText(hub);
        z.FallX[c] = posdatei::ZellenZahl(e2, c, 1);
        z.FaktorFL[c] = posdatei::ZellenZahl(e2, c, 2);
        gemeinsam(z.FaktorXtKc, Zelle(e2, c, 3));
        z.FaktorFd[c] = posdatei::ZellenZahl(e2, c, 4);
    }
}

// Results 3: four lines a case whatever is used of them; the reader takes
// the rows of the state and standard.
void ergebnis3Lesen(Position& f, Zeilenleser& l)
{
    Rechenzellen& z = f.Zellen();
    const std::vector<E3Zeile> genutzt = ergebnis3Zeilen(f.Zustand, f.Rechenstandard);
    Gitter& e3 = f.Tab(Tabelle::Ergebnis3);
    for (int c = 1; c <= 3; ++c) {
        std::array<QString, 4> zeilen;
        for (QString& text : zeilen)
            text = l.Text();
        for (const E3Zeile& g : genutzt) {
            const QString& text = zeilen[std::size_t(g.zeile)];
            ZelleAusDatei(e3, c, g.zeile, text);
            switch (g.wert) {
            case E3::Zy: z.FaktorZy[c] = fields::ParseFloatText(text); break;
            case E3::Term1: gemeinsam(z.SchallTerm1, text); break;
            case E3::Term2: gemeinsam(z.SchallTerm2, text); break;
            case E3::Delta: gemeinsam(z.SchallDelta, text); break;
            }
        }
    }
}

void ergebnis3Schreiben(const Position& f, Zeilenschreiber& s)
{
    for (int c = 1; c <= 3; ++c)
        for (int r = 0; r <= 3; ++r)
            s.Zelle(f.Tab(Tabelle::Ergebnis3), c, r);
}

void antriebsergebnisseGelesen(Position& f, Lesestand&)
{
    Dateiwerte& w = f.Dateidaten;
    for (int r = 0; r <= 4; ++r)
        w.antriebErgebnis[std::size_t(r)] = posdatei::ZellenZahl(f.Tab(Tabelle::Ergebnis4), 1, r);
    for (int r = 0; r <= 4; ++r)
        w.antriebErgebnis[std::size_t(5 + r)] = posdatei::ZellenZahl(f.Tab(Tabelle::Ergebnis5), 1, r);
}

// The item the medium combo shows for the record, as the position window
// finds it: a user medium by its number and name, any other medium by its
// number; -1 for a typed name or a medium the list lacks.
int mediumComboIndex(const Position& f)
{
    if (f.MediumNr < 0)
        return -1;
    const medien::MediumListe& liste = medien::Mediumliste;
    if (f.MediumNr <= 19999)
        return liste.IndexVonNummer(f.MediumNr);
    for (int i = 0; i < liste.Count(); ++i)
        if (liste[i].nummer == f.MediumNr && liste[i].name == f.Mediumname)
            return i;
    return -1;
}

// ---- the table --------------------------------------------------------------

using fields::Textgruppen;

// The 17 blocks and the tail in file order.
constexpr Feld kFelder[] = {
    // Block 1: settings.
    kEinstellungenBlock,
    text(Wert<QString>{[](const Position& f, int, int) { return f.Katalog; },
                       [](Position&, Lesestand& st, int, int, QString t) { st.katalog = t; }}),
    text(Wert<QString>{[](const Position& f, int, int) { return f.Rechenstandard; },
                       [](Position& f, Lesestand&, int, int, QString t) { f.SetzeRechenstandard(t); }}),
    zahl(Wert<double>{[](const Position& f, int, int) { return f.Sicherheitsfaktor; },
                      [](Position& f, Lesestand&, int, int, double v) { f.SetzeSicherheitsfaktor(v); }}),
    text(Wert<QString>{[](const Position& f, int, int) { return f.Einheitensystem; },
                       [](Position& f, Lesestand&, int, int, QString t) { f.SetzeEinheitensystem(t); }}),
    // The coded texts carry no language: relabelling translates them from
    // none.
    lesen([](Position&, Lesestand&) { fields::Optionen().Quellsprache.clear(); }),
    kEnde,

    // Block 2: header.
    block(&Textgruppen::Positionsfenster, 1),
    text([](auto& f, int, int) -> auto& { return f.PosNr; }),
    text([](auto& f, int, int) -> auto& { return f.MessNr; }),
    // The medium combo's index: written as the format has it, never read
    // (another program's list is not ours; the name below is what counts).
    ganz(Wert<int>{[](const Position& f, int, int) { return mediumComboIndex(f); }}),
    lesen([](Position& f, Lesestand&) { f.Eintrittstext.clear(); }),
    text([](auto& f, int, int) -> auto& { return f.Mediumname; }),
    text(Wert<QString>{[](const Position& f, int, int) { return posdatei::ZustandsWort(f.Zustand); }}),
    ganz(Wert<int>{[](const Position& f, int, int) { return f.ZustandIndex; },
                   [](Position& f, Lesestand&, int, int, int v) {
                       f.ZustandIndex = v >= -1 && v < Position::kZustaende ? v : -1;
                   }}),
    lesen(nachZustand),
    text(Wert<QString>{[](const Position& f, int, int) { return AngeboteneVentilartTexte().value(f.VentilartIndex); },
                       ventilartLesen}),
    lesen(nachVentilart),
    kEnde,

    // Block 3: process.
    block(&Textgruppen::Positionsfenster, 2),
    ganz([](auto& f, int, int) -> auto& { return f.q_ui; }),
    druck([](auto& f, int, int) -> auto& { return f.p1_ui; }),
    druck([](auto& f, int, int) -> auto& { return f.p2_ui; }),
    ganz([](auto& f, int, int) -> auto& { return f.t1_ui; }),
    lesen([](Position& f, Lesestand&) { f.CaptionProcessGrid(); }),
    zellen(Tabelle::Prozess, 3, 1, 4, prozessWerte),
    kEnde,

    // Block 4: medium.
    block(&Textgruppen::Positionsfenster, 3),
    ganz([](auto& f, int, int) -> auto& { return f.rho_ui; }),
    druck([](auto& f, int, int) -> auto& { return f.pv_ui; }),
    druck([](auto& f, int, int) -> auto& { return f.pc_ui; }),
    ganz([](auto& f, int, int) -> auto& { return f.ny_ui; }),
    lesen([](Position& f, Lesestand&) { f.CaptionMediumGrid(); }),
    zellen(Tabelle::Medium, 3, 1, 4, mediumWerte),
    lesen([](Position& f, Lesestand&) {
        if (LuftViskositaetUmrechnen(f))
            DichteUmrechnen(f);
    }),
    kEnde,

    // Block 5: flashing.
    block(&Textgruppen::Flashing, 1),
    ganz([](auto& f, int, int) -> auto& { return f.dichteAustritt_ui; }),
    // A case's value is a reference only in a record being read.
    je(3, 2),
    zahl([](auto& f, int fall, int) -> decltype(auto) { return f.xd2[fall + 1]; }),
    zahl([](auto& f, int fall, int) -> decltype(auto) { return f.dichteAustritt[fall + 1]; }),
    kEnde,

    // Block 6: valve 1.
    block(&Textgruppen::Datenblatt, 1),
    ganz([](auto& f, int, int) -> auto& { return f.dn_ui; }),
    ganz([](auto& f, int, int) -> auto& { return f.pn_ui; }),
    ganz([](auto& f, int, int) -> auto& { return f.kvs_ui; }),
    ganz([](auto& f, int, int) -> auto& { return f.travel_ui; }),
    ganz([](auto& f, int, int) -> auto& { return f.sb_ui; }),
    zellen(Tabelle::Ventil1, 1, 0, 10),
    lesen([](Position& f, Lesestand&) {
        f.Zellen().Hub = posdatei::ZellenZahl(f.Tab(Tabelle::Ventil1), 1, 9);
        f.Zellen().Sitz = posdatei::ZellenZahl(f.Tab(Tabelle::Ventil1), 1, 10);
    }),
    text([](auto& f, int, int) -> auto& { return f.Dateidaten.series_v; }),
    text([](auto& f, int, int) -> auto& { return f.Dateidaten.type_v; }),
    text([](auto& f, int, int) -> auto& { return f.Dateidaten.zusatzcode_v; }),
    text([](auto& f, int, int) -> auto& { return f.Dateidaten.dn_v; }),
    text([](auto& f, int, int) -> auto& { return f.Dateidaten.pn_v; }),
    text([](auto& f, int, int) -> auto& { return f.Dateidaten.bodymat_v; }),
    text([](auto& f, int, int) -> auto& { return f.Dateidaten.noisred_v; }),
    text([](auto& f, int, int) -> auto& { return f.Dateidaten.kvs_v; }),
    text([](auto& f, int, int) -> auto& { return f.Dateidaten.charact_v; }),
    text([](auto& f, int, int) -> auto& { return f.KegelArt; }),
    text([](auto& f, int, int) -> auto& { return f.Dateidaten.fdirection_v; }),
    kEnde,

    // Block 7: valve 2.
    block(&Textgruppen::Datenblatt, 37),
    ganz([](auto& f, int, int) -> auto& { return f.kd_ui; }),
    zellen(Tabelle::Ventil2, 1, 0, 5),
    lesen([](Position& f, Lesestand&) { f.Dateidaten.sd = posdatei::ZellenZahl(f.Tab(Tabelle::Ventil2), 1, 0); }),
    text([](auto& f, int, int) -> auto& { return f.Dateidaten.packing_v; }),
    text([](auto& f, int, int) -> auto& { return f.Dateidaten.sealing_v; }),
    text([](auto& f, int, int) -> auto& { return f.Dateidaten.balanced_v; }),
    text([](auto& f, int, int) -> auto& { return f.Dateidaten.leakage_v; }),
    text([](auto& f, int, int) -> auto& { return f.Dateidaten.bonnet_v; }),
    // The friction values are taken as texts.
    zahl(im<double>([](auto& f, int, int n) -> auto& { return f.Dateidaten.reibung[std::size_t(n)]; }), 3,
         Art::Zahltext),
    kEnde,

    // Block 8: pipe.
    block(&Textgruppen::Datenblatt, 2),
    ganz([](auto& f, int, int) -> auto& { return f.dn1_ui; }),
    ganz([](auto& f, int, int) -> auto& { return f.dn2_ui; }),
    ganz([](auto& f, int, int) -> auto& { return f.cr_ui; }),
    ganz([](auto& f, int, int) -> auto& { return f.rhor_ui; }),
    ganz([](auto& f, int, int) -> auto& { return f.di_ui; }),
    ganz([](auto& f, int, int) -> auto& { return f.ws_ui; }),
    lesen([](Position& f, Lesestand&) { f.CaptionPipeGrid(); }),
    zellen(Tabelle::Rohr, 1, 0, 7),
    ganz([](auto& f, int, int) -> auto& { return f.Isolierung; }),
    ganz([](auto& f, int, int) -> auto& { return f.Rohrtyp; }),
    text([](auto& f, int, int) -> auto& { return f.Dateidaten.dn1_v; }),
    text([](auto& f, int, int) -> auto& { return f.Dateidaten.dn2_v; }),
    zahl([](auto& f, int, int) -> auto& { return f.Zellen().RohrCr; }),
    zahl([](auto& f, int, int) -> auto& { return f.Zellen().RohrRhoWand; }),
    zahl([](auto& f, int, int) -> auto& { return f.Zellen().RohrDi; }),
    zahl([](auto& f, int, int) -> auto& { return f.Zellen().RohrWs; }),
    lesen(rohrWandGezeigt),
    kEnde,

    // Block 9: actuator.
    block(&Textgruppen::Datenblatt, 38),
    druck([](auto& f, int, int) -> auto& { return f.p1max_ui; }),
    druck([](auto& f, int, int) -> auto& { return f.p2min_ui; }),
    ganz([](auto& f, int, int) -> auto& { return f.t1max_ui; }),
    ganz([](auto& f, int, int) -> auto& { return f.diapha_ui; }),
    ganz([](auto& f, int, int) -> auto& { return f.benchra_ui; }),
    ganz([](auto& f, int, int) -> auto& { return f.supply_ui; }),
    zellen(Tabelle::Antrieb, 1, 0, 7),
    lesen(antriebGelesen),
    text([](auto& f, int, int) -> auto& { return f.Dateidaten.antriebTyp_v; }),
    text([](auto& f, int, int) -> auto& { return f.Dateidaten.failsafe_v; }),
    zahl([](auto& f, int, int) -> auto& { return f.Dateidaten.benchras; }),
    zahl([](auto& f, int, int) -> auto& { return f.Dateidaten.benchrae; }),
    kEnde,

    // Block 10: valve results.
    block(&Textgruppen::Ergebnis, 1),
    ganz([](auto& f, int, int) -> auto& { return f.kv_ui; }),
    ganz([](auto& f, int, int) -> auto& { return f.dnreq_ui; }),
    ganz([](auto& f, int, int) -> auto& { return f.w_ui; }),
    lesen([](Position& f, Lesestand&) { f.CaptionValveResultGrid(); }),
    zellen(Tabelle::Ergebnis1, 3, 0, 4),
    lesen(ergebnis1Gelesen),
    je(3, 2),
    zahl([](auto& f, int fall, int) -> decltype(auto) { return f.Zellen().DnErf[fall + 1]; }),
    ganz([](auto& f, int fall, int) -> decltype(auto) { return f.Zellen().Stroemungszustand[fall + 1]; }),
    kEnde,

    // Block 11: results 2.
    block(&Textgruppen::Ergebnis, 2),
    lesen(ergebnisseBeschriften),
    zellen(Tabelle::Ergebnis2, 3, 0, 4),
    lesen(ergebnis2Gelesen),
    kEnde,

    // Block 12: results 3.
    block(&Textgruppen::Ergebnis, 3),
    {.art = Art::Eigen, .zeilen = 12, .eigenLesen = ergebnis3Lesen, .eigenSchreiben = ergebnis3Schreiben},
    kEnde,

    // Block 13: actuator results.
    block(&Textgruppen::Ergebnis, 44),
    zellen(Tabelle::Ergebnis4, 1, 0, 4),
    zellen(Tabelle::Ergebnis5, 1, 0, 4),
    lesen(antriebsergebnisseGelesen),
    kEnde,

    // Block 14: print header, each text as long as its field.
    block(&Textgruppen::DruckDialog, 14),
    text([](auto& f, int, int) -> auto& { return f.Angebotsnr; }, 15),
    text([](auto& f, int, int) -> auto& { return f.Projektnr; }, 25),
    text([](auto& f, int, int) -> auto& { return f.Kunde; }, 30),
    text([](auto& f, int, int) -> auto& { return f.BearbeitetVon; }, 30),
    kEnde,

    // Block 15: page margins.
    block(&Textgruppen::Seiteneinrichtung, 2),
    ganz([](auto& f, int, int) -> auto& { return f.top_ui; }),
    ganz([](auto& f, int, int) -> auto& { return f.left_ui; }),
    zahl([](auto& f, int, int) -> auto& { return f.RandOben; }),
    zahl([](auto& f, int, int) -> auto& { return f.RandLinks; }),
    kEnde,

    // Block 16: limits.
    block(&Textgruppen::Grenzwert, 1),
    zahl([](auto& f, int, int) -> auto& { return f.MaxSchalldruckpegel; }),
    zahl(Wert<double>{[](const Position& f, int, int) { return f.MaxAustrittsgeschwindigkeit; },
                      [](Position& f, Lesestand&, int, int, double v) { f.SetzeMaxAustrittsgeschwindigkeit(v); }}),
    ganz([](auto& f, int, int) -> auto& { return f.maxw_ui; }),
    kEnde,

    // Block 17: noise data, the stems case by case (the flow regime an
    // integer), then the bands, each band case by case.
    block(&Textgruppen::DruckDialog, 19),
    je(3, 3),
    zahl([](auto& f, int fall, int n) -> auto& { return f.Dateidaten.schall[std::size_t(fall)][std::size_t(n)]; },
         kRegimetIndex),
    ganz(Wert<int>{[](const Position& f, int fall, int) {
                       const double wert = f.Dateidaten.schall[std::size_t(fall)][kRegimetIndex];
                       return std::isfinite(wert) ? int(std::clamp(wert, -2147483648.0, 2147483647.0)) : 0;
                   },
                   [](Position& f, Lesestand&, int fall, int, int v) {
                       f.Dateidaten.schall[std::size_t(fall)][kRegimetIndex] = v;
                   }}),
    zahl([](auto& f, int fall, int n) -> auto& {
             return f.Dateidaten.schall[std::size_t(fall)][std::size_t(kRegimetIndex + 1 + n)];
         },
         kSchallStaemme - kRegimetIndex - 1),
    je(kBaender * 3, 2),
    zahl([](auto& f, int bandFall, int) -> auto& {
        return f.Dateidaten.lwa[std::size_t(bandFall / 3)][std::size_t(bandFall % 3)];
    }),
    zahl([](auto& f, int bandFall, int) -> auto& {
        return f.Dateidaten.lwi[std::size_t(bandFall / 3)][std::size_t(bandFall % 3)];
    }),
    kEnde,

    // Tail: the font colours of the two result tables, 0 when current.
    lesen([](Position& f, Lesestand&) { f.MarkResultsOutdated(); }),
    ganz(Wert<int>{[](const Position& f, int, int) { return f.VentilErgebnisseAktuell() ? 0 : kFarbeVeraltet; },
                   [](Position& f, Lesestand&, int, int, int farbe) {
                       if (farbe == 0)
                           f.MarkValveResultsCurrent();
                   }}),
    ganz(Wert<int>{[](const Position& f, int, int) { return f.AntriebErgebnisseAktuell() ? 0 : kFarbeVeraltet; },
                   [](Position& f, Lesestand&, int, int, int farbe) {
                       if (farbe == 0)
                           f.MarkActuatorResultsCurrent();
                   }}),
};

// Calls `tun(feld, je)` for every entry in file order, a run under Je once
// for each repetition.
template <class Tun>
void durchlaufen(std::span<const Feld> felder, int je, const Tun& tun)
{
    for (std::size_t i = 0; i < felder.size(); ++i) {
        const Feld& feld = felder[i];
        if (feld.art != Art::Je) {
            tun(feld, je);
            continue;
        }
        const std::span<const Feld> wiederholt = felder.subspan(i + 1, std::size_t(feld.zeilen));
        for (int k = 0; k < feld.mal; ++k)
            durchlaufen(wiederholt, k, tun);
        i += std::size_t(feld.zeilen);
    }
}

template <class T>
void gelesen(const Wert<T>& wert, Position& f, Lesestand& st, int je, int n, T v)
{
    if (wert.setzen)
        wert.setzen(f, st, je, n, std::move(v));
}

void feldLesen(const Feld& feld, int je, Position& f, Lesestand& st, Zeilenleser& l)
{
    switch (feld.art) {
    case Art::Block:
        l.Ueberspringen();
        l.Ueberspringen();
        break;
    case Art::Ende: l.Ueberspringen(); break;
    case Art::Text:
        for (int n = 0; n < feld.zeilen; ++n) {
            const QString t = l.Text();
            gelesen(feld.text, f, st, je, n, feld.laenge > 0 ? t.left(feld.laenge) : t);
        }
        break;
    case Art::Ganz:
    case Art::Druck:
        for (int n = 0; n < feld.zeilen; ++n) {
            const int v = l.Ganz();
            gelesen(feld.ganz, f, st, je, n, feld.art == Art::Druck ? druckEinheitGelesen(v) : v);
        }
        break;
    case Art::Zahl:
    case Art::Zahltext:
        for (int n = 0; n < feld.zeilen; ++n)
            gelesen(feld.zahl, f, st, je, n, feld.art == Art::Zahl ? l.Zahl() : fields::ParseFloatText(l.Text()));
        break;
    case Art::Zellen:
        for (int c = 1; c <= feld.faelle; ++c)
            for (int r = feld.von; r <= feld.bis; ++r) {
                const QString text = l.Text();
                ZelleAusDatei(f.Tab(feld.tabelle), c, r, text);
                if (fields::FallWerte* werte = feld.werte ? feld.werte(f, r) : nullptr)
                    (*werte)[c] = fields::ParseFloatText(text);
            }
        break;
    case Art::Eigen: feld.eigenLesen(f, l); break;
    case Art::Lesen: feld.lesen(f, st); break;
    case Art::Je: break; // walked by durchlaufen
    }
}

void feldSchreiben(const Feld& feld, int je, const Position& f, Zeilenschreiber& s)
{
    switch (feld.art) {
    case Art::Block:
        s.Block(feld.gruppe ? fields::Text(fields::Texte().*feld.gruppe, feld.nummer) : einstellungenUeberschrift());
        break;
    case Art::Ende: s.Text(QString()); break;
    case Art::Text:
        for (int n = 0; n < feld.zeilen; ++n)
            s.Text(feld.text.holen(f, je, n));
        break;
    case Art::Ganz:
    case Art::Druck:
        for (int n = 0; n < feld.zeilen; ++n) {
            const int v = feld.ganz.holen(f, je, n);
            s.Ganz(feld.art == Art::Druck ? druckEinheitGeschrieben(v) : v);
        }
        break;
    case Art::Zahl:
    case Art::Zahltext:
        for (int n = 0; n < feld.zeilen; ++n)
            s.Zahl(feld.zahl.holen(f, je, n));
        break;
    case Art::Zellen:
        for (int c = 1; c <= feld.faelle; ++c)
            for (int r = feld.von; r <= feld.bis; ++r)
                s.Zelle(f.Tab(feld.tabelle), c, r);
        break;
    case Art::Eigen: feld.eigenSchreiben(f, s); break;
    case Art::Lesen:
    case Art::Je: break;
    }
}

void allesLesen(Position& f, Zeilenleser& l)
{
    Lesestand st;
    durchlaufen(kFelder, 0, [&](const Feld& feld, int je) { feldLesen(feld, je, f, st, l); });
}

void schreibe(const Position& f, Zeilenschreiber& s)
{
    durchlaufen(kFelder, 0, [&](const Feld& feld, int je) { feldSchreiben(feld, je, f, s); });
}

} // namespace

QString AltZahlText(double wert)
{
    if (std::isnan(wert))
        return QStringLiteral("NAN").rightJustified(23);
    if (std::isinf(wert))
        return QString::fromLatin1(wert < 0 ? "-INF" : "INF").rightJustified(23);
    QString text(wert < 0 ? u'-' : u' ');
    int exponent = 0;
    std::string ziffern(15, '0');
    if (wert != 0) {
        fields::DezimalZiffern d = fields::DezimalZiffernVon(wert);
        fields::RundeZiffern(d, 15);
        ziffern = d.digits;
        exponent = d.exponent - 1;
    }
    text += QLatin1Char(ziffern[0]);
    text += QLatin1Char('.');
    text += QLatin1String(ziffern.data() + 1, 14);
    text += QLatin1Char('E');
    text += QLatin1Char(exponent < 0 ? '-' : '+');
    text += QString::number(std::abs(exponent)).rightJustified(4, u'0');
    return text;
}

bool IstAltText(QStringView text)
{
    // The separator opens every block, and no value of a file of the format
    // stands where the first two do: the first line, and the line after the
    // first block's seven as the reader walks them. An INI file begins with
    // a section, a key or a comment, so it never passes; a test for section
    // lines anywhere in the text would also refuse legacy texts whose free
    // texts (a tag, a customer) are bracketed.
    const auto trenner = [](const QString& zeile) { return QStringView(zeile).trimmed() == kTrenner; };
    Zeilenleser l(text);
    if (!trenner(l.Text()))
        return false;
    try {
        for (int zeile = 2; zeile <= 4; ++zeile)
            l.Ueberspringen();
        l.Zahl(); // the safety factor: an empty line there shifts the rest
        l.Ueberspringen();
        l.Ueberspringen();
    } catch (const Lesefehler&) {
        return false;
    }
    return trenner(l.Text());
}

bool LuftViskositaetUmrechnen(const Position& f)
{
    const int ny = f.ny_ui;
    return f.Zustand == 2 && f.Mediumname == u"Luft" && (ny == 0 || ny == 2 || ny == 10 || ny == 12);
}

void DichteUmrechnen(Position& f)
{
    for (int c = 1; c <= 3; ++c) {
        if (f.ny[c] == 0 || f.rho[c] == 0)
            continue;
        double normal = f.rho[c];
        double betrieb = f.rho[c];
        // A case whose density cannot be converted (no temperature, a unit
        // outside the lists) keeps its viscosity.
        try {
            fields::ConvertUnit(f, QStringLiteral("dichte"), normal, fields::UnitTableDensityGas, f.rho_ui, 0, c);
            fields::ConvertUnit(f, QStringLiteral("dichte"), betrieb, fields::UnitTableDensityGas, f.rho_ui, 1, c);
        } catch (const std::exception&) {
            continue;
        }
        if (betrieb == 0 || !std::isfinite(normal) || !std::isfinite(betrieb))
            continue;
        const double ny = f.ny[c] * normal / betrieb;
        if (!std::isfinite(ny))
            continue;
        f.ny[c] = ny;
        ZelleAusDatei(f.Tab(Tabelle::Medium), c, 4, fields::FloatToDisplayText(ny));
    }
}

AltLadeErgebnis AltPositionDateiLaden(Position& f, const QString& datei)
{
    AltLadeErgebnis ergebnis;
    QFile file(datei);
    if (!file.exists()) {
        ergebnis.dateiFehlt = true;
        return ergebnis;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        ergebnis.meldung = lesefehler(datei) + QStringLiteral("\n") + file.errorString();
        return ergebnis;
    }
    const QByteArray bytes = platform::BegrenztLesen(file, kMaxDateigroesse);
    if (file.error() != QFileDevice::NoError) {
        ergebnis.meldung = lesefehler(datei) + QStringLiteral("\n") + file.errorString();
        return ergebnis;
    }
    return AltPositionTextLaden(f, bytes, datei);
}

AltLadeErgebnis AltPositionTextLaden(Position& f, const QByteArray& bytes, const QString& datei)
{
    AltLadeErgebnis ergebnis;
    if (bytes.size() > kMaxDateigroesse) {
        ergebnis.meldung = lesefehler(datei) + QStringLiteral("\n> 16 MiB");
        return ergebnis;
    }
    fields::LeseModus lesen(f);
    const bool vorher = f.Lauf.WirdGeladen;
    f.Lauf.WirdGeladen = true;
    struct Zurueck {
        bool wert;
        Position& f;
        ~Zurueck()
        {
            f.CaptionPipeGrid();
            f.GelesenZeigen();
            f.Lauf.WirdGeladen = wert;
        }
    } zurueck{vorher, f};

    const QString text = platform::fromCp1252(bytes);
    Zeilenleser l(text);
    f.MediumAntwort = 0;
    try {
        allesLesen(f, l);
    } catch (const Lesefehler&) {
        ergebnis.meldung = lesefehler(datei);
        return ergebnis;
    } catch (const std::exception& e) {
        ergebnis.meldung = lesefehler(datei) + QStringLiteral("\n") + QString::fromUtf8(e.what());
        return ergebnis;
    }
    const double grenze = f.MaxAustrittsgeschwindigkeit;
    f.RelabelCodedFields();
    f.SetzeMaxAustrittsgeschwindigkeit(grenze);
    f.StellkraefteKlammern();
    f.setgespeichert(true);
    ergebnis.geladen = true;
    return ergebnis;
}

bool AltFormatVerweigert(const Position& f)
{
    auto eine = [](int ui, std::initializer_list<int> erlaubt) {
        for (int e : erlaubt)
            if (ui == e)
                return false;
        return true;
    };
    return eine(f.p1_ui, {0, 2}) || eine(f.p2_ui, {0, 2, 4}) || eine(f.pv_ui, {0, 2}) || eine(f.pc_ui, {0, 2})
           || eine(f.p1max_ui, {0, 2}) || eine(f.p2min_ui, {0, 2});
}

QByteArray AltPositionText(const Position& f)
{
    Zeilenschreiber s;
    schreibe(f, s);
    return platform::toCp1252(s.Inhalt());
}

AltSpeicherErgebnis AltPositionDateiSpeichern(Position& f, const QString& datei)
{
    AltSpeicherErgebnis ergebnis;
    if (AltFormatVerweigert(f)) {
        ergebnis.verweigert = true;
        ergebnis.meldung = fields::Meldungen(572, 578);
        return ergebnis;
    }
    const QByteArray bytes = AltPositionText(f);
    QSaveFile file(datei);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        ergebnis.meldung = file.errorString();
        if (ergebnis.meldung.isEmpty())
            ergebnis.meldung = datei;
        return ergebnis;
    }
    ergebnis.geschrieben = true;
    f.setgespeichert(true);
    if (QFileInfo(datei).suffix().toLower() == u"pos")
        ExporteNachSpeichernAusfuehren(f);
    return ergebnis;
}

} // namespace positions
