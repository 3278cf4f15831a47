// The media data the build ships beside the program: the substance table
// db/db4/memdq.dac, the function table memdc.dac, the medium index
// memin.dac and the master medium-name file. The data must hang together
// (every named medium reaches a substance, every function row is one the
// program can evaluate) and must give published property values when
// evaluated with the program's equations.

#include "fluids/estimation.h"
#include "platform/datendatei.h"
#include "platform/datentabelle.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

using platform::DatenTabelle;

namespace {

const QString kDb4 = QStringLiteral(TARVIK_BIN_DIR "/db/db4/");
constexpr int kErsteNummer = 400;
constexpr int kIndexWorte = 994; // medium numbers 400 to 1393
constexpr double kR = fluids::kGasConstantMolar;

// Numbers the water procedure computes; they have names but no substance.
const std::set<int> kWasserNummern = {419, 439, 904};

// The medium numbers that position files of old versions store by name.
const std::vector<std::pair<const char*, int>> kAlteNamen = {
    {"Aceton", 455}, {"Acetylen", 416}, {"Aethan", 401}, {"Aethylen", 496}, {"Ammoniak", 404},
    {"Anilin", 409}, {"Argon", 425}, {"Benzin", -1}, {"Benzol", 402}, {"Butan", 422},
    {"Butylen", 428}, {"Chlor", 418}, {"Chlorwasserst.", 429}, {"Cyanwasserst.", 432},
    {"Cyclopropan", 415}, {"Dichlormethan", 407}, {"Dicyan", 435}, {"Essigsaeure", 417},
    {"Ethylenoxid", 489}, {"Fluor", 411}, {"Fluorbenzol", 410}, {"Freon 22", 1393}, {"H2S", 453},
    {"Helium", 426}, {"Hexan", 420}, {"Isobutan", 414}, {"Isobuten", 806}, {"Kohlendioxid", 558},
    {"Kohlenoxid", 438}, {"Methan", 406}, {"Methylalkohol", 433}, {"Methylchlorid", 431},
    {"n-Butan", 611}, {"Neon", 424}, {"Nirtrobenzol", 443}, {"Pentan", 421}, {"Propan", 400},
    {"Propen", 423}, {"Propylen", 413}, {"Sauerstoff", 412}, {"Schwefeldioxid", 408},
    {"Stickstoff", 403}, {"Stickstoffdiox.", 405}, {"Vinylchlorid", 442}, {"Wasserstoff", 427},
    {"Xylol", 440}, {"Wasser", 419}, {"Wasserdampf", 439}, {"Luft", 434},
};

struct Stoff {
    double M, Pc, Zc, Tc, Tb, Tm, Omega, Dipol, RhoRef, TRef, Vc; // Vc in m3/mol
    bool OmegaGegeben;
};

// A function row as the program holds it: Tmin, Tmax, code, c1 .. c12.
struct Funktion {
    int Eigenschaft;
    std::vector<double> e;
    int Koeffizienten; // non-empty coefficient fields
    int LetzterKoeffizient; // 1-based number of the last non-empty one
};

struct Medien {
    std::map<int, Stoff> stoffe;
    std::map<std::pair<int, int>, Funktion> funktionen;
    std::vector<int> index; // memin words
    QStringList namen;      // master file, lines from 2 on
    QStringList namenDe;
    QString fehler;
};

QStringList spr(const QString& datei, QString& fehler)
{
    QFile f(QStringLiteral(TARVIK_SOURCE_DIR "/data/lang/") + datei);
    if (!f.open(QIODevice::ReadOnly)) {
        fehler += datei + QStringLiteral(" cannot be read. ");
        return {};
    }
    QStringList zeilen = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

Medien lade()
{
    Medien m;
    DatenTabelle q;
    DatenTabelle c;
    try {
        platform::DatenDateiLaden(q, kDb4 + QStringLiteral("memdq.dac"));
        platform::DatenDateiLaden(c, kDb4 + QStringLiteral("memdc.dac"));
    } catch (const std::exception& e) {
        m.fehler = QString::fromUtf8(e.what());
        return m;
    }
    const auto d = [&](int zeile, const char* feld) {
        return q.Zeile(zeile)[size_t(q.FeldIndex(QString::fromLatin1(feld)))].toDouble();
    };
    for (int z = 0; z < q.ZeilenAnzahl(); ++z) {
        Stoff s{d(z, "F1"), d(z, "F2"), d(z, "F3"), d(z, "F4"), d(z, "F5"), d(z, "F6"), d(z, "F7"),
                d(z, "F8"), d(z, "F11"), d(z, "F12"), d(z, "F14") * 1e-6,
                !q.Zeile(z)[size_t(q.FeldIndex(QStringLiteral("F7")))].isNull()};
        if (s.Vc == 0 && s.Pc > 0)
            s.Vc = s.Zc * s.Tc * kR / s.Pc / 1e5;
        m.stoffe[int(d(z, "Ident"))] = s;
    }
    // Fields by position: 0 Ident, 1 F1, 2 F2 (property), 3/4 limits,
    // 5 F5, 6 .. 17 c1 .. c12.
    for (int z = 0; z < c.ZeilenAnzahl(); ++z) {
        const auto& zeile = c.Zeile(z);
        Funktion f;
        f.Eigenschaft = int(zeile[2].toDouble());
        f.e = {zeile[3].toDouble(), zeile[4].toDouble(), zeile[2].toDouble() + 1000 * zeile[5].toDouble()};
        f.Koeffizienten = 0;
        f.LetzterKoeffizient = 0;
        for (int k = 6; k <= 17; ++k) {
            f.e.push_back(zeile[size_t(k)].toDouble());
            if (!zeile[size_t(k)].isNull()) {
                ++f.Koeffizienten;
                f.LetzterKoeffizient = k - 5;
            }
        }
        m.funktionen[{int(zeile[0].toDouble()), f.Eigenschaft}] = f;
    }
    QFile idx(kDb4 + QStringLiteral("memin.dac"));
    if (!idx.open(QIODevice::ReadOnly)) {
        m.fehler = QStringLiteral("memin.dac cannot be read");
        return m;
    }
    const QByteArray b = idx.readAll();
    for (qsizetype i = 0; i + 1 < b.size(); i += 2)
        m.index.push_back(int(quint8(b[i])) | int(quint8(b[i + 1])) << 8);
    if (b.size() % 2 != 0)
        m.index.push_back(-1);
    m.namen = spr(QStringLiteral("MedE1.spr"), m.fehler);
    m.namenDe = spr(QStringLiteral("Medde.spr"), m.fehler);
    return m;
}

const Medien& medien()
{
    static const Medien m = lade();
    return m;
}

class Mediendaten : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(medien().fehler.isEmpty()) << medien().fehler.toStdString(); }
    static const Medien& m() { return medien(); }

    static std::optional<int> ident(int nummer)
    {
        const int i = nummer - kErsteNummer;
        if (i < 0 || i >= int(m().index.size()) || m().index[size_t(i)] == 0)
            return std::nullopt;
        return m().index[size_t(i)];
    }
    static const Stoff& stoff(int id) { return m().stoffe.at(id); }
    static const Funktion* funktion(int id, int eigenschaft)
    {
        const auto it = m().funktionen.find({id, eigenschaft});
        return it == m().funktionen.end() ? nullptr : &it->second;
    }
    // The vapour-pressure row the program picks: 51, else 52, else 50.
    static const Funktion* dampfdruck(int id)
    {
        for (int e : {51, 52, 50}) {
            if (const Funktion* f = funktion(id, e))
                return f;
        }
        return nullptr;
    }
};

// The equations of the codes the data uses, as the program defines them;
// T must lie inside the row's limits.
double werte(const Funktion& f, const Stoff& s, double T)
{
    const std::vector<double>& e = f.e;
    const auto c = [&](int k) { return e[size_t(k + 2)]; };
    int code = int(e[2]);
    if (code >= 50 && code <= 54)
        code -= 30;
    switch (code) {
    case 20:
        return std::exp(c(1) + c(2) / (T + c(3)) + c(4) * T + c(5) * std::log(T) + c(6) * std::pow(T, c(7)));
    case 22: {
        const double tc = c(5) > 0 ? c(5) : s.Tc;
        const double pc = c(6) > 0 ? c(6) : s.Pc;
        const double tau = 1 - T / tc;
        return pc * std::exp((c(1) * tau + c(2) * std::pow(tau, 1.5) + c(3) * std::pow(tau, 3) + c(4) * std::pow(tau, 6))
                             / (1 - tau));
    }
    case 30:
        return std::pow(10.0, c(2) * (1 / T - 1 / c(3)));
    case 40: {
        const double t = T / 1000;
        return c(1) + c(2) * t + c(3) * t * t + c(4) * t * t * t + c(5) / (t * t);
    }
    default:
        ADD_FAILURE() << "code " << code << " is not evaluated here";
        return -1;
    }
}

// Mode 1 of code 40: H(T) in kJ/mol, the constant chosen so that the NIST
// sets give 0 at 298.15 K.
double enthalpie(const Funktion& f, double T)
{
    const auto c = [&](int k) { return f.e[size_t(k + 2)]; };
    const double t = T / 1000;
    return c(1) * t + c(2) * t * t / 2 + c(3) * t * t * t / 3 + c(4) * t * t * t * t / 4 - c(5) / t + c(6) - c(8);
}

} // namespace

TEST_F(Mediendaten, EveryOldNameReachesASubstanceWithItsConstants)
{
    // Published acentric factors of these quantum and noble gases are 0 or
    // below; every other medium must have one above 0.
    const std::set<int> omegaNichtPositiv = {424, 425, 426, 427};
    for (const auto& [name, nummer] : kAlteNamen) {
        SCOPED_TRACE(name);
        if (nummer < 0 || kWasserNummern.count(nummer)) {
            EXPECT_FALSE(ident(nummer).has_value());
            continue;
        }
        const auto id = ident(nummer);
        ASSERT_TRUE(id.has_value());
        ASSERT_TRUE(m().stoffe.count(*id)) << "no substance " << *id;
        const Stoff& s = stoff(*id);
        EXPECT_GT(s.Tc, 0);
        EXPECT_GT(s.Pc, 0);
        EXPECT_GT(s.M, 0);
        EXPECT_GT(s.Zc, 0);
        EXPECT_TRUE(s.OmegaGegeben);
        if (omegaNichtPositiv.count(nummer)) {
            EXPECT_LE(s.Omega, 0);
            EXPECT_GT(s.Omega, -0.5);
        } else {
            EXPECT_GT(s.Omega, 0);
        }
        // Zc and Vc agree, so deriving one from the other changes nothing.
        EXPECT_NEAR(s.Zc, s.Pc * 1e5 * s.Vc / (kR * s.Tc), 0.002);
    }
}

TEST_F(Mediendaten, OldNameLuftGivesAirsBuiltInConstants)
{
    const auto id = ident(434);
    ASSERT_EQ(id, 2887);
    const Stoff& s = stoff(2887);
    EXPECT_DOUBLE_EQ(s.Tc, 132.52);
    EXPECT_DOUBLE_EQ(s.Pc, 37.66);
    EXPECT_DOUBLE_EQ(s.M, 28.963);
    EXPECT_DOUBLE_EQ(s.Zc, 0.288);
    EXPECT_DOUBLE_EQ(s.Omega, 0.07);
    EXPECT_DOUBLE_EQ(s.Tm, 60.15);
    EXPECT_DOUBLE_EQ(s.Tb, 80.85);
    EXPECT_DOUBLE_EQ(s.Dipol, 0);
    EXPECT_DOUBLE_EQ(s.Vc, 0.288 * 132.52 * kR / 37.66 / 1e5);
    const Funktion* cp = funktion(2887, 40);
    ASSERT_NE(cp, nullptr);
    const std::vector<double> erwartet = {30.018, -8.5446, 21.052, -9.4275, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<double>(cp->e.begin() + 3, cp->e.end()), erwartet);
    EXPECT_EQ(dampfdruck(2887), nullptr);
    EXPECT_EQ(funktion(2887, 30), nullptr);
}

TEST_F(Mediendaten, IndexAndMasterNamesAgree)
{
    ASSERT_EQ(int(m().index.size()), kIndexWorte);
    ASSERT_GE(m().namen.size(), 2);
    EXPECT_EQ(m().namen[0], QStringLiteral("3.53"));
    EXPECT_EQ(m().namenDe.value(0), QStringLiteral("3.53"));
    // Line 2 + i names medium 400 + i; beyond the file a line is empty.
    for (int i = 0; i < kIndexWorte; ++i) {
        const int nummer = kErsteNummer + i;
        SCOPED_TRACE(nummer);
        const bool benannt = !m().namen.value(2 + i).isEmpty();
        const int wort = m().index[size_t(i)];
        EXPECT_EQ(!m().namenDe.value(2 + i).isEmpty(), benannt) << "German and master lists differ";
        if (kWasserNummern.count(nummer)) {
            EXPECT_TRUE(benannt);
            EXPECT_EQ(wort, 0);
            continue;
        }
        EXPECT_EQ(wort != 0, benannt);
        if (wort != 0) {
            EXPECT_TRUE(m().stoffe.count(wort)) << "identifier " << wort << " has no substance";
        }
    }
    EXPECT_LE(m().namen.size(), 2 + kIndexWorte);
}

TEST_F(Mediendaten, FunctionRowsAreOnesTheProgramEvaluates)
{
    // Property number -> the code it is read as and the last coefficient
    // that code uses. Vapour-pressure rows never fill c11 and c12, where
    // the program keeps its continuity factors.
    const std::map<int, std::pair<int, int>> bekannt = {
        {50, {20, 7}}, {51, {21, 4}}, {52, {22, 6}}, {30, {30, 3}}, {40, {40, 8}},
    };
    ASSERT_FALSE(m().funktionen.empty());
    for (const auto& [schluessel, f] : m().funktionen) {
        SCOPED_TRACE(testing::Message() << "Ident " << schluessel.first << ", property " << schluessel.second);
        ASSERT_TRUE(bekannt.count(f.Eigenschaft));
        const auto [code, letzter] = bekannt.at(f.Eigenschaft);
        int gelesen = int(f.e[2]);
        if (gelesen >= 50 && gelesen <= 54)
            gelesen -= 30;
        EXPECT_EQ(gelesen, code);
        EXPECT_LE(f.LetzterKoeffizient, letzter);
        EXPECT_GT(f.Koeffizienten, 0);
        ASSERT_TRUE(m().stoffe.count(schluessel.first));
        const Stoff& s = stoff(schluessel.first);
        EXPECT_GE(f.e[0], 0);
        EXPECT_LT(f.e[0], f.e[1]);
        if (f.Eigenschaft >= 50) {
            // A fit past the critical point would hide the program's own
            // extrapolation towards Pc.
            EXPECT_LE(f.e[1], s.Tc + 1);
        }
    }
    // At most one vapour-pressure row per substance, so the pick order
    // 51, 52, 50 never hides one.
    for (const auto& [id, s] : m().stoffe) {
        int n = 0;
        for (int e : {50, 51, 52})
            n += funktion(id, e) ? 1 : 0;
        EXPECT_LE(n, 1) << "Ident " << id;
    }
}

TEST_F(Mediendaten, VapourPressureFitsPassThroughTheNormalBoilingPoint)
{
    // A wrong unit conversion or a shifted coefficient misses 1.01325 bar
    // by far more than the few per cent the published fits differ.
    int geprueft = 0;
    for (const auto& [id, s] : m().stoffe) {
        const Funktion* f = dampfdruck(id);
        if (!f || s.Tb < f->e[0] || s.Tb > f->e[1])
            continue;
        EXPECT_NEAR(werte(*f, s, s.Tb) / 1.01325, 1.0, 0.05) << "Ident " << id;
        ++geprueft;
    }
    EXPECT_GT(geprueft, 40);
}

TEST_F(Mediendaten, HeatCapacityRowsAreConsistentShomateSets)
{
    // The NIST sets put H - H(298.15 K) into their constants: mode 1 gives
    // 0 at 298.15 K. Air's built-in function carries no such constants.
    int geprueft = 0;
    for (const auto& [schluessel, f] : m().funktionen) {
        if (f.Eigenschaft != 40 || schluessel.first == 2887)
            continue;
        EXPECT_NEAR(enthalpie(f, 298.15), 0.0, 0.02) << "Ident " << schluessel.first;
        ++geprueft;
    }
    EXPECT_GT(geprueft, 10);
    // Ideal-gas cp at 298.15 K, NIST Chemistry WebBook.
    const struct {
        int nummer;
        double cp;
    } faelle[] = {{403, 29.12}, {406, 35.69}, {558, 37.12}, {434, 29.1}};
    for (const auto& fall : faelle) {
        const int id = *ident(fall.nummer);
        const Funktion* f = funktion(id, 40);
        ASSERT_NE(f, nullptr) << fall.nummer;
        EXPECT_NEAR(werte(*f, stoff(id), 298.15), fall.cp, 0.01 * fall.cp) << fall.nummer;
    }
}

namespace {

// The program's liquid density of a database medium at T and p: the
// saturated volume from the reference density (the correction fades to 0
// at Tc), then Aalto-Keskinen for the pressure.
double fluessigDichte(const Stoff& s, double pv, double T, double p)
{
    const double vRef = fluids::CostaldVolume(s.Vc, s.Omega, s.Pc, s.Tc, s.TRef);
    const double x0 = s.RhoRef / (s.M / vRef / 1000) - 1;
    const double x = T < s.TRef ? x0 : x0 * (1 - std::pow((T - s.TRef) / (s.Tc - s.TRef), 2));
    const double vs = fluids::CostaldVolume(s.Vc, s.Omega, s.Pc, s.Tc, T) / (1 + x);
    return s.M / fluids::AaltoKeskinenVolume(s.Omega, pv, p, vs, s.Pc, s.Tc, T) / 1000;
}

double vStern(const Stoff& s)
{
    return s.Zc * s.Tc * kR / s.Pc / 1e5;
}

} // namespace

TEST_F(Mediendaten, PropertiesMatchPublishedValues)
{
    const auto pv = [&](int nummer, double T) {
        const int id = *ident(nummer);
        return werte(*dampfdruck(id), stoff(id), T);
    };
    const struct {
        const char* was;
        double wert;
        double referenz;
        double toleranz; // relative
    } faelle[] = {
        // NIST Chemistry WebBook, saturation properties: 9.974 bar.
        {"propane pv 300 K", pv(400, 300), 9.98, 0.02},
        // NIST Chemistry WebBook, saturated liquid at 300 K: 489 kg/m3.
        {"propane liquid 300 K 20 bar", fluessigDichte(stoff(400), pv(400, 300), 300, 20), 490, 0.03},
        // NIST Chemistry WebBook, saturation properties: 10.617 bar.
        {"ammonia pv 300 K", pv(404, 300), 10.6, 0.02},
        // NIST Chemistry WebBook, isothermal properties: 11.24 kg/m3.
        {"nitrogen 300 K 10 bar",
         fluids::PRDensity(false, stoff(403).Omega, stoff(403).Pc, stoff(403).Tc, 300, 10) * stoff(403).M / 1000, 11.2,
         0.01},
        // NIST Chemistry WebBook, isothermal properties: 11.21 uPa s.
        {"methane viscosity 300 K 1 bar",
         fluids::LucasGasViscosity(1, stoff(406).Dipol, vStern(stoff(406)), stoff(406).M, stoff(406).Pc, stoff(406).Tc,
             300),
         0.0112, 0.05},
        // CRC Handbook, viscosity of liquids: 0.604 mPa s at 25 C.
        {"benzene liquid viscosity 298 K", werte(*funktion(402, 30), stoff(402), 298.15), 0.60, 0.08},
    };
    for (const auto& f : faelle)
        EXPECT_NEAR(f.wert / f.referenz, 1.0, f.toleranz) << f.was << ": " << f.wert;
}
