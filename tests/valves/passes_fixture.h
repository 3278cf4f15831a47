#pragma once
// A position with its calculation cells for the passes tests: water at
// 20 C, 10 bar to 5 bar in SI units (every display unit the calculation
// unit, temperatures in C), the recording stand-in of the calculation
// library or the real one loaded through the binding, texts that name
// their entry, and scripted answers for every message.

#include "lib/aufzeichnung.h"

#include "fields/einheiten.h"
#include "fields/referenzdb.h"
#include "fluids/medien/mediumposition.h"
#include "platform/dialogs.h"
#include "platform/dynlib.h"
#include "valves/quelbolibrary.h"
#include "valves/rechenzellen.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace passestest {

class Position : public medien::TMediumPosition {
public:
    Position() : medien::TMediumPosition(modell)
    {
        modell.Zustand = 0;
        Mediumname = QStringLiteral("Wasser");
        MediumNr = 0;
        for (int c = 1; c <= 3; ++c) {
            modell.q[c] = 10.0 * c;
            modell.p1[c] = 10;
            modell.p2[c] = 5;
            modell.t1[c] = 20;
            modell.rho[c] = 998.2;
            modell.z[c] = 1;
            pv[c] = 0.0234;
            pc[c] = 220.64;
            ny[c] = 1.0;
            kappa[c] = 1.3;
        }
    }
    fields::TPositionsModell modell;
};

// Texts "M<n>" and "T<n>", so that a test sees which entries were shown.
inline void TexteInstallieren()
{
    fields::SetzeDbTextQuellen([](int n) { return QStringLiteral("T%1").arg(n); },
                               [](int n) { return QStringLiteral("M%1").arg(n); }, [] { return QStringLiteral("en"); });
}

// The valve object's inputs: distinct values, so that a test sees where each
// argument came from.
inline void ZellenVorbelegen(valves::Rechenzellen& z)
{
    z.RechenMediumCode = 14;
    z.BaureiheNr = 2200;
    z.GeraeuschCode = 9;
    z.VentilArtCode = 2;
    z.RechenIso = 1;
    z.KennlinieCode = 2;
    z.FTC = 1;
    z.DrehGeraeuschStufe = 3;
    z.DrehKennlinienArt = 20;
    z.Sicherheitsfaktor = 1.3;
    z.KvsText = QStringLiteral("25");
    z.RechenZustand = 1.0;
    z.RechenCr = 4000;
    z.RechenRhoWand = 7000;
    z.RechenDi = 80;
    z.RechenWs = 3;
    z.RohrCr = 5000;
    z.RohrRhoWand = 7900;
    z.RohrDi = 82.5;
    z.RohrWs = 2.6;
    z.Hub = 20;
    z.Sitz = 40;
    z.Nennweite = 50;
    z.RechenPN = 16;
    z.RechenD1 = 50;
    z.RechenD2 = 50;
    z.RechenSitz = 38;
    z.RechenGrenzGeschw = 10;
}

class PassesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fields::BuildUnitTables();
        TexteInstallieren();
        ZellenVorbelegen(z);
        NeueAntworten();
    }

    // A fresh script (the old answerer goes first: it restores the one
    // before it).
    void NeueAntworten(std::deque<platform::ModalResult> skript = {})
    {
        antworten.reset();
        antworten = std::make_unique<platform::ScriptedAnswerer>(std::move(skript));
    }

    // The recording stand-in, reset, with the calls' record.
    aufzeichnung::Aufzeichnung& Aufzeichnend()
    {
        QString fehler;
        EXPECT_TRUE(valves::QuelboLibrary::instance().load(QStringLiteral(QUELBO_AUFZEICHNUNG_ORDNER), &fehler))
            << fehler.toStdString();
        EXPECT_TRUE(zugriff.load(QUELBO_AUFZEICHNUNG_ORDNER "/libquelbo.so")) << zugriff.error();
        auto holen = reinterpret_cast<aufzeichnung::Aufzeichnung* (*)()>(zugriff.symbol("QuelboAufzeichnung"));
        aufzeichnung::Aufzeichnung* a = holen();
        *a = aufzeichnung::Aufzeichnung{};
        return *a;
    }

    void Echt()
    {
        QString fehler;
        ASSERT_TRUE(valves::QuelboLibrary::instance().load(QStringLiteral(TARVIK_BIN_DIR), &fehler))
            << fehler.toStdString();
    }

    int Meldungen(const QString& text) const
    {
        int n = 0;
        for (const auto& r : antworten->requests())
            if (r.text == text)
                ++n;
        return n;
    }

    Position pos;
    fields::TPositionsModell& m = pos.modell;
    valves::Rechenzellen z;
    std::unique_ptr<platform::ScriptedAnswerer> antworten;
    platform::DynLib zugriff;
};

} // namespace passestest
