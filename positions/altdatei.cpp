// The reader and writer of the oldest position files, the line-based text
// without keys. Reader and writer walk the same 17 blocks in the same order;
// a value is known only by its line.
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

void leseEinstellungenKopf(Position& f, Zeilenleser& l)
{
    // Block 1: settings.
    l.Ueberspringen();
    l.Ueberspringen();
    const QString katalog = l.Text();
    f.SetzeRechenstandard(l.Text());
    f.SetzeSicherheitsfaktor(l.Zahl());
    f.SetzeEinheitensystem(l.Text());
    // The coded texts carry no language: relabelling translates them from
    // none.
    fields::Optionen().Quellsprache.clear();
    l.Ueberspringen();

    // Block 2: header.
    l.Ueberspringen();
    l.Ueberspringen();
    f.PosNr = l.Text();
    f.MessNr = l.Text();
    // The medium combo's index of the writing program: its medium numbers
    // are not ours, the name below is what counts.
    l.Ganz();
    f.Eintrittstext.clear();
    f.Mediumname = l.Text();
    l.Ueberspringen(); // the state's name
    const int zustand = l.Ganz();
    f.ZustandIndex = zustand >= -1 && zustand < Position::kZustaende ? zustand : -1;
    f.KopfZeigen();
    f.SetzeZustand(f.ZustandIndex);
    f.SetzeDatenbank(katalog);
    const QString art = l.Text();
    const QStringList arten = AngeboteneVentilartTexte();
    f.VentilartIndex = 0;
    bool gefunden = false;
    for (qsizetype k = 0; k < arten.size() && !gefunden; ++k)
        if (arten[k].compare(art, Qt::CaseInsensitive) == 0) {
            f.VentilartIndex = int(k);
            gefunden = true;
        }
    if (!gefunden && !art.isEmpty())
        ventilartUnbekannt(art);
    f.KopfZeigen();
    f.VentilObjektErzeugen();
    f.AntriebsartenLaden();
    f.AntriebsartIndex = 0;
    f.KopfZeigen();
    fields::RufeAntBaufC(f);
    l.Ueberspringen();
}

void leseProzessMedium(Position& f, Zeilenleser& l)
{
    // Block 3: process.
    l.Ueberspringen();
    l.Ueberspringen();
    f.q_ui = l.Ganz();
    f.p1_ui = druckEinheitGelesen(l.Ganz());
    f.p2_ui = druckEinheitGelesen(l.Ganz());
    f.t1_ui = l.Ganz();
    f.CaptionProcessGrid();
    fields::FallWerte* prozess[] = {&f.q, &f.p1, &f.p2, &f.t1};
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 4; ++r) {
            const QString text = l.Text();
            ZelleAusDatei(f.Tab(Tabelle::Prozess), c, r, text);
            (*prozess[r - 1])[c] = fields::ParseFloatText(text);
        }
    l.Ueberspringen();

    // Block 4: medium.
    l.Ueberspringen();
    l.Ueberspringen();
    f.rho_ui = l.Ganz();
    f.pv_ui = druckEinheitGelesen(l.Ganz());
    f.pc_ui = druckEinheitGelesen(l.Ganz());
    f.ny_ui = l.Ganz();
    f.CaptionMediumGrid();
    std::array<fields::FallWerte*, 4> werte{&f.rho, nullptr, nullptr, nullptr};
    if (f.Zustand == 0)
        werte = {&f.rho, &f.pv, &f.pc, &f.ny};
    else if (f.Zustand == 1)
        werte = {&f.rho, &f.kappa, &f.ny, nullptr};
    else if (f.Zustand == 2)
        werte = {&f.rho, &f.kappa, &f.z, &f.ny};
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 4; ++r) {
            const QString text = l.Text();
            ZelleAusDatei(f.Tab(Tabelle::Medium), c, r, text);
            if (werte[std::size_t(r - 1)])
                (*werte[std::size_t(r - 1)])[c] = fields::ParseFloatText(text);
        }
    l.Ueberspringen();
    if (LuftViskositaetUmrechnen(f))
        DichteUmrechnen(f);

    // Block 5: flashing.
    l.Ueberspringen();
    l.Ueberspringen();
    f.dichteAustritt_ui = l.Ganz();
    for (int c = 1; c <= 3; ++c) {
        f.xd2[c] = l.Zahl();
        f.dichteAustritt[c] = l.Zahl();
    }
    l.Ueberspringen();
}

void leseVentil(Position& f, Zeilenleser& l)
{
    Dateiwerte& w = f.Dateidaten;
    Rechenzellen& z = f.Zellen();
    // Block 6: valve 1.
    l.Ueberspringen();
    l.Ueberspringen();
    for (int* ui : {&f.dn_ui, &f.pn_ui, &f.kvs_ui, &f.travel_ui, &f.sb_ui})
        *ui = l.Ganz();
    for (int r = 0; r <= 10; ++r)
        ZelleAusDatei(f.Tab(Tabelle::Ventil1), 1, r, l.Text());
    z.Hub = posdatei::ZellenZahl(f.Tab(Tabelle::Ventil1), 1, 9);
    z.Sitz = posdatei::ZellenZahl(f.Tab(Tabelle::Ventil1), 1, 10);
    w.series_v = l.Text();
    w.type_v = l.Text();
    l.Ueberspringen(); // a code of the writing program's own, no value of ours
    w.dn_v = l.Text();
    w.pn_v = l.Text();
    w.bodymat_v = l.Text();
    w.noisred_v = l.Text();
    w.kvs_v = l.Text();
    w.charact_v = l.Text();
    f.KegelArt = l.Text();
    w.fdirection_v = l.Text();
    l.Ueberspringen();

    // Block 7: valve 2.
    l.Ueberspringen();
    l.Ueberspringen();
    f.kd_ui = l.Ganz();
    for (int r = 0; r <= 5; ++r)
        ZelleAusDatei(f.Tab(Tabelle::Ventil2), 1, r, l.Text());
    w.sd = posdatei::ZellenZahl(f.Tab(Tabelle::Ventil2), 1, 0);
    for (QString* code : {&w.packing_v, &w.sealing_v, &w.balanced_v, &w.leakage_v, &w.bonnet_v})
        *code = l.Text();
    // The friction values are taken as texts.
    for (double& reibung : w.reibung)
        reibung = fields::ParseFloatText(l.Text());
    l.Ueberspringen();
}

void leseRohrAntrieb(Position& f, Zeilenleser& l)
{
    Dateiwerte& w = f.Dateidaten;
    Rechenzellen& z = f.Zellen();
    // Block 8: pipe.
    l.Ueberspringen();
    l.Ueberspringen();
    for (int* ui : {&f.dn1_ui, &f.dn2_ui, &f.cr_ui, &f.rhor_ui, &f.di_ui, &f.ws_ui})
        *ui = l.Ganz();
    f.CaptionPipeGrid();
    for (int r = 0; r <= 7; ++r)
        ZelleAusDatei(f.Tab(Tabelle::Rohr), 1, r, l.Text());
    f.Isolierung = l.Ganz();
    f.Rohrtyp = l.Ganz();
    w.dn1_v = l.Text();
    w.dn2_v = l.Text();
    z.RohrCr = l.Zahl();
    z.RohrRhoWand = l.Zahl();
    z.RohrDi = l.Zahl();
    z.RohrWs = l.Zahl();
    // The wall density as shown wins over a number that shows otherwise.
    const QString rhor = Zelle(f.Tab(Tabelle::Rohr), 1, 5);
    if (fields::FloatToDisplayText(z.RohrRhoWand) != rhor)
        z.RohrRhoWand = fields::ParseFloatText(rhor);
    l.Ueberspringen();

    // Block 9: actuator.
    l.Ueberspringen();
    l.Ueberspringen();
    f.p1max_ui = druckEinheitGelesen(l.Ganz());
    f.p2min_ui = druckEinheitGelesen(l.Ganz());
    for (int* ui : {&f.t1max_ui, &f.diapha_ui, &f.benchra_ui, &f.supply_ui})
        *ui = l.Ganz();
    Gitter& antrieb = f.Tab(Tabelle::Antrieb);
    for (int r = 0; r <= 7; ++r)
        ZelleAusDatei(antrieb, 1, r, l.Text());
    w.p1max = posdatei::ZellenZahl(antrieb, 1, 0);
    w.p2min = posdatei::ZellenZahl(antrieb, 1, 1);
    w.t1max = posdatei::ZellenZahl(antrieb, 1, 2);
    w.membranflaeche = posdatei::ZellenZahl(antrieb, 1, 5);
    w.supply = posdatei::ZellenZahl(antrieb, 1, 7);
    NormiereAntriebsgroesse(antrieb);
    w.antriebTyp_v = l.Text();
    w.failsafe_v = l.Text();
    w.benchras = l.Zahl();
    w.benchrae = l.Zahl();
    l.Ueberspringen();
}

void leseErgebnisse(Position& f, Zeilenleser& l)
{
    Rechenzellen& z = f.Zellen();
    // Block 10: valve results.
    l.Ueberspringen();
    l.Ueberspringen();
    f.kv_ui = l.Ganz();
    f.dnreq_ui = l.Ganz();
    f.w_ui = l.Ganz();
    f.CaptionValveResultGrid();
    Gitter& e1 = f.Tab(Tabelle::Ergebnis1);
    for (int c = 1; c <= 3; ++c) {
        for (int r = 0; r <= 4; ++r)
            ZelleAusDatei(e1, c, r, l.Text());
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
    for (int c = 1; c <= 3; ++c) {
        z.DnErf[c] = l.Zahl();
        z.Stroemungszustand[c] = l.Ganz();
    }
    l.Ueberspringen();

    // Block 11: results 2. Both result tables first take the rows and
    // captions of the state and standard read (the valve object laid them
    // out for what the record held when it was built).
    l.Ueberspringen();
    l.Ueberspringen();
    f.BeschrifteErgebnis2Grid();
    f.BeschrifteErgebnis3Grid();
    Gitter& e2 = f.Tab(Tabelle::Ergebnis2);
    for (int c = 1; c <= 3; ++c) {
        for (int r = 0; r <= 4; ++r)
            ZelleAusDatei(e2, c, r, l.Text());
        const QString hub = Zelle(e2, c, 0);
        if (!hub.startsWith(QLatin1String("1 : ")) && hub != u"-" && hub != u"->0")
            z.HubRel[c] = fields::ParseFloatText(hub);
        z.FallX[c] = posdatei::ZellenZahl(e2, c, 1);
        z.FaktorFL[c] = posdatei::ZellenZahl(e2, c, 2);
        gemeinsam(z.FaktorXtKc, Zelle(e2, c, 3));
        z.FaktorFd[c] = posdatei::ZellenZahl(e2, c, 4);
    }
    l.Ueberspringen();

    // Block 12: results 3, four lines a case whatever is used of them.
    l.Ueberspringen();
    l.Ueberspringen();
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
    l.Ueberspringen();

    // Block 13: actuator results.
    l.Ueberspringen();
    l.Ueberspringen();
    Dateiwerte& w = f.Dateidaten;
    for (int r = 0; r <= 4; ++r)
        ZelleAusDatei(f.Tab(Tabelle::Ergebnis4), 1, r, l.Text());
    for (int r = 0; r <= 4; ++r)
        ZelleAusDatei(f.Tab(Tabelle::Ergebnis5), 1, r, l.Text());
    for (int r = 0; r <= 4; ++r)
        w.antriebErgebnis[std::size_t(r)] = posdatei::ZellenZahl(f.Tab(Tabelle::Ergebnis4), 1, r);
    for (int r = 0; r <= 4; ++r)
        w.antriebErgebnis[std::size_t(5 + r)] = posdatei::ZellenZahl(f.Tab(Tabelle::Ergebnis5), 1, r);
    l.Ueberspringen();
}

void leseRest(Position& f, Zeilenleser& l)
{
    // Block 14: print header.
    l.Ueberspringen();
    l.Ueberspringen();
    f.Angebotsnr = l.Text().left(15);
    f.Projektnr = l.Text().left(25);
    f.Kunde = l.Text().left(30);
    f.BearbeitetVon = l.Text().left(30);
    l.Ueberspringen();

    // Block 15: page margins.
    l.Ueberspringen();
    l.Ueberspringen();
    f.top_ui = l.Ganz();
    f.left_ui = l.Ganz();
    f.RandOben = l.Zahl();
    f.RandLinks = l.Zahl();
    l.Ueberspringen();

    // Block 16: limits.
    l.Ueberspringen();
    l.Ueberspringen();
    f.MaxSchalldruckpegel = l.Zahl();
    f.SetzeMaxAustrittsgeschwindigkeit(l.Zahl());
    f.maxw_ui = l.Ganz();
    l.Ueberspringen();

    // Block 17: noise data.
    l.Ueberspringen();
    l.Ueberspringen();
    Dateiwerte& w = f.Dateidaten;
    for (int c = 1; c <= 3; ++c)
        for (int k = 0; k < kSchallStaemme; ++k)
            w.schall[std::size_t(c - 1)][std::size_t(k)] = k == kRegimetIndex ? l.Ganz() : l.Zahl();
    for (int b = 0; b < kBaender; ++b)
        for (int c = 1; c <= 3; ++c) {
            w.lwa[std::size_t(b)][std::size_t(c - 1)] = l.Zahl();
            w.lwi[std::size_t(b)][std::size_t(c - 1)] = l.Zahl();
        }
    l.Ueberspringen();

    // Tail: the font colours of the two result tables, 0 when current.
    f.MarkResultsOutdated();
    if (l.Ganz() == 0)
        f.MarkValveResultsCurrent();
    if (l.Ganz() == 0)
        f.MarkActuatorResultsCurrent();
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

void schreibe(const Position& f, Zeilenschreiber& s)
{
    const fields::Textgruppen& t = fields::Texte();
    const Rechenzellen& z = f.Zellen();
    const Dateiwerte& w = f.Dateidaten;

    s.Block(einstellungenUeberschrift());
    s.Text(f.Katalog);
    s.Text(f.Rechenstandard);
    s.Zahl(f.Sicherheitsfaktor);
    s.Text(f.Einheitensystem);
    s.Ende();

    s.Block(fields::Text(t.Positionsfenster, 1));
    s.Text(f.PosNr);
    s.Text(f.MessNr);
    s.Ganz(f.MediumNr);
    s.Text(f.Mediumname);
    s.Text(posdatei::ZustandsWort(f.Zustand));
    s.Ganz(f.ZustandIndex);
    s.Text(AngeboteneVentilartTexte().value(f.VentilartIndex));
    s.Ende();

    s.Block(fields::Text(t.Positionsfenster, 2));
    s.Ganz(f.q_ui);
    s.Ganz(druckEinheitGeschrieben(f.p1_ui));
    s.Ganz(druckEinheitGeschrieben(f.p2_ui));
    s.Ganz(f.t1_ui);
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 4; ++r)
            s.Zelle(f.Tab(Tabelle::Prozess), c, r);
    s.Ende();

    s.Block(fields::Text(t.Positionsfenster, 3));
    s.Ganz(f.rho_ui);
    s.Ganz(druckEinheitGeschrieben(f.pv_ui));
    s.Ganz(druckEinheitGeschrieben(f.pc_ui));
    s.Ganz(f.ny_ui);
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 4; ++r)
            s.Zelle(f.Tab(Tabelle::Medium), c, r);
    s.Ende();

    s.Block(fields::Text(t.Flashing, 1));
    s.Ganz(f.dichteAustritt_ui);
    for (int c = 1; c <= 3; ++c) {
        s.Zahl(f.xd2[c]);
        s.Zahl(f.dichteAustritt[c]);
    }
    s.Ende();

    s.Block(fields::Text(t.Datenblatt, 1));
    for (int ui : {f.dn_ui, f.pn_ui, f.kvs_ui, f.travel_ui, f.sb_ui})
        s.Ganz(ui);
    for (int r = 0; r <= 10; ++r)
        s.Zelle(f.Tab(Tabelle::Ventil1), 1, r);
    s.Text(w.series_v);
    s.Text(w.type_v);
    s.Text(QString());
    s.Text(w.dn_v);
    s.Text(w.pn_v);
    s.Text(w.bodymat_v);
    s.Text(w.noisred_v);
    s.Text(w.kvs_v);
    s.Text(w.charact_v);
    s.Text(f.KegelArt);
    s.Text(w.fdirection_v);
    s.Ende();

    s.Block(fields::Text(t.Datenblatt, 37));
    s.Ganz(f.kd_ui);
    for (int r = 0; r <= 5; ++r)
        s.Zelle(f.Tab(Tabelle::Ventil2), 1, r);
    for (const QString* code : {&w.packing_v, &w.sealing_v, &w.balanced_v, &w.leakage_v, &w.bonnet_v})
        s.Text(*code);
    for (double reibung : w.reibung)
        s.Zahl(reibung);
    s.Ende();

    s.Block(fields::Text(t.Datenblatt, 2));
    for (int ui : {f.dn1_ui, f.dn2_ui, f.cr_ui, f.rhor_ui, f.di_ui, f.ws_ui})
        s.Ganz(ui);
    for (int r = 0; r <= 7; ++r)
        s.Zelle(f.Tab(Tabelle::Rohr), 1, r);
    s.Ganz(f.Isolierung);
    s.Ganz(f.Rohrtyp);
    s.Text(w.dn1_v);
    s.Text(w.dn2_v);
    for (double wert : {z.RohrCr, z.RohrRhoWand, z.RohrDi, z.RohrWs})
        s.Zahl(wert);
    s.Ende();

    s.Block(fields::Text(t.Datenblatt, 38));
    s.Ganz(druckEinheitGeschrieben(f.p1max_ui));
    s.Ganz(druckEinheitGeschrieben(f.p2min_ui));
    for (int ui : {f.t1max_ui, f.diapha_ui, f.benchra_ui, f.supply_ui})
        s.Ganz(ui);
    for (int r = 0; r <= 7; ++r)
        s.Zelle(f.Tab(Tabelle::Antrieb), 1, r);
    s.Text(w.antriebTyp_v);
    s.Text(w.failsafe_v);
    s.Zahl(w.benchras);
    s.Zahl(w.benchrae);
    s.Ende();

    s.Block(fields::Text(t.Ergebnis, 1));
    s.Ganz(f.kv_ui);
    s.Ganz(f.dnreq_ui);
    s.Ganz(f.w_ui);
    for (int c = 1; c <= 3; ++c)
        for (int r = 0; r <= 4; ++r)
            s.Zelle(f.Tab(Tabelle::Ergebnis1), c, r);
    for (int c = 1; c <= 3; ++c) {
        s.Zahl(z.DnErf[c]);
        s.Ganz(z.Stroemungszustand[c]);
    }
    s.Ende();

    s.Block(fields::Text(t.Ergebnis, 2));
    for (int c = 1; c <= 3; ++c)
        for (int r = 0; r <= 4; ++r)
            s.Zelle(f.Tab(Tabelle::Ergebnis2), c, r);
    s.Ende();

    s.Block(fields::Text(t.Ergebnis, 3));
    for (int c = 1; c <= 3; ++c)
        for (int r = 0; r <= 3; ++r)
            s.Zelle(f.Tab(Tabelle::Ergebnis3), c, r);
    s.Ende();

    s.Block(fields::Text(t.Ergebnis, 44));
    for (int r = 0; r <= 4; ++r)
        s.Zelle(f.Tab(Tabelle::Ergebnis4), 1, r);
    for (int r = 0; r <= 4; ++r)
        s.Zelle(f.Tab(Tabelle::Ergebnis5), 1, r);
    s.Ende();

    s.Block(fields::Text(t.DruckDialog, 14));
    s.Text(f.Angebotsnr);
    s.Text(f.Projektnr);
    s.Text(f.Kunde);
    s.Text(f.BearbeitetVon);
    s.Ende();

    s.Block(fields::Text(t.Seiteneinrichtung, 2));
    s.Ganz(f.top_ui);
    s.Ganz(f.left_ui);
    s.Zahl(f.RandOben);
    s.Zahl(f.RandLinks);
    s.Ende();

    s.Block(fields::Text(t.Grenzwert, 1));
    s.Zahl(f.MaxSchalldruckpegel);
    s.Zahl(f.MaxAustrittsgeschwindigkeit);
    s.Ganz(f.maxw_ui);
    s.Ende();

    s.Block(fields::Text(t.DruckDialog, 19));
    for (int c = 1; c <= 3; ++c)
        for (int k = 0; k < kSchallStaemme; ++k) {
            const double wert = w.schall[std::size_t(c - 1)][std::size_t(k)];
            if (k == kRegimetIndex)
                s.Ganz(std::isfinite(wert) ? int(std::clamp(wert, -2147483648.0, 2147483647.0)) : 0);
            else
                s.Zahl(wert);
        }
    for (int b = 0; b < kBaender; ++b)
        for (int c = 1; c <= 3; ++c) {
            s.Zahl(w.lwa[std::size_t(b)][std::size_t(c - 1)]);
            s.Zahl(w.lwi[std::size_t(b)][std::size_t(c - 1)]);
        }
    s.Ende();

    s.Ganz(f.VentilErgebnisseAktuell() ? 0 : kFarbeVeraltet);
    s.Ganz(f.AntriebErgebnisseAktuell() ? 0 : kFarbeVeraltet);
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
        leseEinstellungenKopf(f, l);
        leseProzessMedium(f, l);
        leseVentil(f, l);
        leseRohrAntrieb(f, l);
        leseErgebnisse(f, l);
        leseRest(f, l);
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
