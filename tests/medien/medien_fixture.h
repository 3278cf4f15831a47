#pragma once
// Small media databases, user-medium files and folders for the medium tests,
// written into a temporary program folder.

#include "fields/referenzdb.h"
#include "fluids/medconstdata.h"
#include "fluids/medien/medienordner.h"
#include "platform/dateisuche.h"
#include "platform/datendatei.h"
#include "platform/datentabelle.h"
#include "platform/dialogs.h"
#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace medientest {

// Texts "T<n>[<arg>]" so that a test sees which entry was shown with what.
inline void TexteInstallieren()
{
    fields::SetzeDbTextQuellen([](int n) { return QStringLiteral("T%1[%s]").arg(n); },
                               [](int n) { return QStringLiteral("M%1").arg(n); }, [] { return QStringLiteral("en"); });
}

inline int AnzahlText(const platform::ScriptedAnswerer& a, int nummer)
{
    int n = 0;
    for (const auto& r : a.requests())
        if (r.text.startsWith(QStringLiteral("T%1[").arg(nummer)))
            ++n;
    return n;
}

inline void DateiSchreiben(const QString& pfad, const QByteArray& inhalt)
{
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
}

// A substance row: Ident, F1 .. F14, Formel.
struct Stoff {
    int ident;
    double F[15]; // F[1] .. F[14]
    const char* formel;
};

// A function row: Ident, F1 .. F17.
struct Funktion {
    int ident;
    double F[18]; // F[1] .. F[17]
};

inline void StoffeSchreiben(const QString& pfad, const std::vector<Stoff>& stoffe)
{
    platform::DatenTabelle t;
    std::vector<platform::FeldDefinition> felder{{QStringLiteral("Ident"), platform::FeldTyp::Integer, 0}};
    for (int k = 1; k <= 14; ++k)
        felder.push_back({QStringLiteral("F%1").arg(k), platform::FeldTyp::Float, 0});
    felder.push_back({QStringLiteral("Formel"), platform::FeldTyp::String, 40});
    t.SetzeFelder(felder);
    for (const Stoff& s : stoffe) {
        std::vector<platform::Variant> w{platform::Variant(s.ident)};
        for (int k = 1; k <= 14; ++k)
            w.push_back(s.F[k] == 0 ? platform::Variant::null() : platform::Variant(s.F[k]));
        w.push_back(platform::Variant(s.formel));
        t.AppendRecord(w);
    }
    platform::DatenDateiSpeichern(t, pfad);
}

inline void FunktionenSchreiben(const QString& pfad, const std::vector<Funktion>& funktionen)
{
    platform::DatenTabelle t;
    std::vector<platform::FeldDefinition> felder{{QStringLiteral("Ident"), platform::FeldTyp::Integer, 0}};
    for (int k = 1; k <= 17; ++k)
        felder.push_back({QStringLiteral("F%1").arg(k), platform::FeldTyp::Float, 0});
    t.SetzeFelder(felder);
    for (const Funktion& f : funktionen) {
        // Built in place: moving a variant that holds a number makes the
        // sanitizer build's optimiser report its string alternative as
        // uninitialised.
        std::vector<platform::Variant> w;
        w.reserve(18);
        w.emplace_back(f.ident);
        for (int k = 1; k <= 17; ++k)
            w.emplace_back(f.F[k]);
        t.AppendRecord(w);
    }
    platform::DatenDateiSpeichern(t, pfad);
}

inline void MeminSchreiben(const QString& pfad, const std::vector<std::uint16_t>& woerter)
{
    QByteArray b;
    for (std::uint16_t w : woerter) {
        b.append(char(w & 0xFF));
        b.append(char(w >> 8));
    }
    DateiSchreiben(pfad, b);
}

// Propane-like constants (fixture values): M, Pc, Zc, Tc, Tb, Tm, omega,
// dipole, -, -, rho_ref, T_ref, -, Vc.
inline Stoff PropanStoff(int ident)
{
    return {ident, {0, 44.097, 42.48, 0.276, 369.83, 231.02, 85.47, 0.152, 0, 0, 0, 493, 298.15, 0, 200}, "C3H8"};
}

// A program folder with memin (400 -> 1001, 401 -> gap, 402 -> 1002 without
// Zc, 403 -> 1003 not in the table, 404 -> 1004 without Vc), memdq, memdc
// and air.
class DatenbankOrdner {
public:
    DatenbankOrdner()
    {
        const QString db4 = dir.path() + QStringLiteral("/DB/db4");
        QDir().mkpath(db4);
        MeminSchreiben(db4 + QStringLiteral("/MEMIN.dac"), {1001, 0, 1002, 1003, 1004});
        Stoff ohneZc = PropanStoff(1002);
        ohneZc.F[3] = 0;
        Stoff ohneVc = PropanStoff(1004);
        ohneVc.F[14] = 0;
        StoffeSchreiben(db4 + QStringLiteral("/memdq.dac"),
                        {PropanStoff(1001), ohneZc, ohneVc,
                         {2887, {0, 28.96, 37.86, 0.3, 132.5, 78.7, 63, 0.035, 0, 0, 0, 0, 0, 0, 92}, "N2O"}});
        // Wagner vapour pressure (property 52) on 200-340 K, liquid viscosity,
        // ideal-gas cp of propane as fixture rows.
        FunktionenSchreiben(db4 + QStringLiteral("/memdc.dac"),
                            {{1001, {0, 0, 52, 200, 340, 0, -6.72219, 1.33236, -2.13868, -1.38551, 0, 0}},
                             {1001, {0, 0, 30, 190, 360, 0, 0, 222.67, 133.41}},
                             {1001, {0, 0, 40, 200, 1500, 0, -3.1, 330.8, -178, 37.6, 0, 0, 0, 0}}});
        ordner.programm = dir.path();
        ordner.vorlagen = dir.path() + QStringLiteral("/vorlagen");
        ordner.sprache = dir.path() + QStringLiteral("/spr");
        medien::SetzeMedienOrdner(ordner);
    }
    QString db4() const { return dir.path() + QStringLiteral("/DB/db4"); }

    QTemporaryDir dir;
    medien::MedienOrdner ordner;
};

} // namespace medientest
