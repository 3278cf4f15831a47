#include "fluids/medien/dbmedien.h"

#include "fluids/medien/intern.h"
#include "fluids/medien/medienordner.h"
#include "fluids/medium_db.h"
#include "fluids/medium_engine.h"
#include "platform/datendatei.h"
#include "platform/datentabelle.h"

#include <QFile>
#include <QHash>

#include <cstdint>
#include <vector>

namespace medien {

namespace {

// memin holds one word per named medium; a file far beyond that is no index.
constexpr qint64 kMeminHoechstens = 1 << 20;

struct Datenbank {
    bool meminGelesen = false;
    std::vector<std::uint16_t> memin;
    bool tabellenGelesen = false;
    platform::DatenTabelle stoffe;
    platform::DatenTabelle funcs;
    QHash<qint64, int> stoffZeile;  // Ident -> row
    QHash<qint64, int> funcZeile;   // Ident * 100000 + property -> row
};

Datenbank& db()
{
    static Datenbank d;
    return d;
}

QString dbDatei(const QString& name)
{
    const QString programm = AktuelleMedienOrdner().programm;
    QString pfad = DateiOhneFall(programm, QStringLiteral("db/db4/") + name);
    if (pfad.isEmpty() && name.endsWith(QStringLiteral(".dac"), Qt::CaseInsensitive))
        pfad = DateiOhneFall(programm, QStringLiteral("db/db4/") + name.chopped(4));
    return pfad;
}

QString meminLesen()
{
    Datenbank& d = db();
    if (d.meminGelesen)
        return {};
    const QString pfad = dbDatei(QStringLiteral("memin.dac"));
    if (pfad.isEmpty())
        return QStringLiteral("db/db4/memin.dac: file not found");
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return pfad + QStringLiteral(": ") + f.errorString();
    if (f.size() > kMeminHoechstens || f.size() % 2 != 0)
        return pfad + QStringLiteral(": not a medium index (size %1 bytes)").arg(f.size());
    const QByteArray bytes = f.readAll();
    if (bytes.size() != f.size())
        return pfad + QStringLiteral(": read failed");
    std::vector<std::uint16_t> woerter(std::size_t(bytes.size() / 2));
    for (std::size_t i = 0; i < woerter.size(); ++i)
        woerter[i] = std::uint16_t(std::uint8_t(bytes[qsizetype(2 * i)]) |
                                   (std::uint16_t(std::uint8_t(bytes[qsizetype(2 * i + 1)])) << 8));
    d.memin = std::move(woerter);
    d.meminGelesen = true;
    return {};
}

qint64 ganz(const platform::Variant& v)
{
    return v.isNumber() ? v.toInt() : (v.kind() == platform::Variant::Kind::Text ? v.text().trimmed().toLongLong() : 0);
}

double zahl(const platform::Variant& v)
{
    if (v.isNumber())
        return v.toDouble();
    if (v.kind() == platform::Variant::Kind::Text) {
        bool ok = false;
        const double x = v.text().trimmed().toDouble(&ok);
        return ok ? x : 0;
    }
    return 0;
}

QString tabelleLaden(platform::DatenTabelle& t, const QString& name)
{
    const QString pfad = dbDatei(name);
    if (pfad.isEmpty())
        return QStringLiteral("db/db4/") + name + QStringLiteral(": file not found");
    try {
        platform::DatenTabelle neu;
        platform::DatenDateiLaden(neu, pfad);
        t = std::move(neu);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

QString tabellenLesen()
{
    Datenbank& d = db();
    if (d.tabellenGelesen)
        return {};
    platform::DatenTabelle stoffe, funcs;
    QString fehler = tabelleLaden(stoffe, QStringLiteral("memdq.dac"));
    if (fehler.isEmpty())
        fehler = tabelleLaden(funcs, QStringLiteral("memdc.dac"));
    if (fehler.isEmpty() && stoffe.FeldIndex(QStringLiteral("Ident")) < 0)
        fehler = QStringLiteral("memdq.dac: no field Ident");
    if (fehler.isEmpty() && (funcs.FeldIndex(QStringLiteral("Ident")) < 0 || funcs.FeldIndex(QStringLiteral("F2")) < 0))
        fehler = QStringLiteral("memdc.dac: no field Ident or F2");
    if (!fehler.isEmpty())
        return fehler;

    QHash<qint64, int> stoffZeile, funcZeile;
    const int ident = stoffe.FeldIndex(QStringLiteral("Ident"));
    // Walked backwards so that the first row of an identifier wins.
    for (int i = stoffe.ZeilenAnzahl() - 1; i >= 0; --i)
        stoffZeile.insert(ganz(stoffe.Zeile(i)[std::size_t(ident)]), i);
    const int fIdent = funcs.FeldIndex(QStringLiteral("Ident"));
    const int fEig = funcs.FeldIndex(QStringLiteral("F2"));
    for (int i = funcs.ZeilenAnzahl() - 1; i >= 0; --i) {
        const auto& z = funcs.Zeile(i);
        funcZeile.insert(ganz(z[std::size_t(fIdent)]) * 100000 + ganz(z[std::size_t(fEig)]), i);
    }
    d.stoffe = std::move(stoffe);
    d.funcs = std::move(funcs);
    d.stoffZeile = std::move(stoffZeile);
    d.funcZeile = std::move(funcZeile);
    d.tabellenGelesen = true;
    return {};
}

// The function row of (ident, property) as 15 doubles; empty when none.
fluids::TArrODub funktion(qint64 ident, int eigenschaft)
{
    const Datenbank& d = db();
    const int zeile = d.funcZeile.value(ident * 100000 + eigenschaft, -1);
    if (zeile < 0)
        return {};
    const auto& z = d.funcs.Zeile(zeile);
    auto feld = [&](int k) { return std::size_t(k) < z.size() ? zahl(z[std::size_t(k)]) : 0.0; };
    fluids::TArrODub r(std::size_t(fluids::kFktLaenge), 0.0);
    r[fluids::kFktTmin] = feld(3);
    r[fluids::kFktTmax] = feld(4);
    r[fluids::kFktCode] = feld(2) + 1000 * feld(5);
    for (int k = 6; k <= 17; ++k)
        r[std::size_t(fluids::kFktC1 + k - 6)] = feld(k);
    return r;
}

double stoffFeld(int zeile, const char* name)
{
    const Datenbank& d = db();
    const int i = d.stoffe.FeldIndex(QString::fromLatin1(name));
    if (i < 0)
        return 0;
    return zahl(d.stoffe.Zeile(zeile)[std::size_t(i)]);
}

} // namespace

namespace intern {
void DatenbankVergessen()
{
    db() = Datenbank{};
}
} // namespace intern

QString LoadDBMedium(fluids::MedConstData& d)
{
    d.MedCalcProc = &fluids::CalcNothing;
    const int i = d.MediumNummer - 400;
    if (i < 0)
        return {};
    if (QString fehler = meminLesen(); !fehler.isEmpty())
        return fehler;
    if (std::size_t(i) >= db().memin.size())
        return {};
    const qint64 ident = db().memin[std::size_t(i)];
    if (QString fehler = tabellenLesen(); !fehler.isEmpty())
        return fehler;
    const int zeile = db().stoffZeile.value(ident, -1);
    if (ident == 0 || zeile < 0)
        return {};

    std::string label;
    fluids::TArrODub pv;
    for (int e : {51, 52, 50}) {
        pv = funktion(ident, e);
        if (!pv.empty()) {
            label += " " + std::to_string(e);
            break;
        }
    }
    fluids::TArrODub eta = funktion(ident, 30);
    if (!eta.empty())
        label += " 30";
    fluids::TArrODub cp = funktion(ident, 40);
    if (!cp.empty())
        label += " 40";

    fluids::DBStoffWerte s;
    s.M = stoffFeld(zeile, "F1");
    s.Pc = stoffFeld(zeile, "F2");
    s.Zc = stoffFeld(zeile, "F3");
    s.Tc = stoffFeld(zeile, "F4");
    s.Tb = stoffFeld(zeile, "F5");
    s.Tm = stoffFeld(zeile, "F6");
    s.Omega = stoffFeld(zeile, "F7");
    s.Dipol = stoffFeld(zeile, "F8");
    s.RhoRef = stoffFeld(zeile, "F11");
    s.TRef = stoffFeld(zeile, "F12");
    s.VcCm3 = stoffFeld(zeile, "F14");
    const int formel = db().stoffe.FeldIndex(QStringLiteral("Formel"));
    if (formel >= 0)
        s.Formel = db().stoffe.Zeile(zeile)[std::size_t(formel)].text().trimmed().toStdString();
    fluids::DBMediumEinrichten(d, s, std::move(pv), std::move(eta), std::move(cp));

    if (fluids::MediumBeobachter* b = fluids::AktuellerMediumBeobachter())
        b->FunktionenGeladen(label);
    return {};
}

QString LoadAirMedium(fluids::MedConstData& d)
{
    d.MedCalcProc = &fluids::CalcNothing;
    if (QString fehler = tabellenLesen(); !fehler.isEmpty())
        return fehler;
    if (!db().stoffZeile.contains(kLuftIdent))
        return {};
    fluids::LuftEinrichten(d);
    return {};
}

} // namespace medien
