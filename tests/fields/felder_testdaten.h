#pragma once
// Field-property rows, code lists and language texts for the field tests,
// and a position with an in-memory INI source. The program's tables are
// globals: the fixture keeps what was there and puts it back.

#include "fields/codelisten.h"
#include "fields/einheiten.h"
#include "fields/felder.h"
#include "fields/feldprop.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/positionmodel.h"
#include "fields/referenzdb.h"
#include "platform/inifile.h"

#include <QTableWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace feldtest {

using namespace fields;
using namespace Qt::Literals::StringLiterals;

// Field numbers of the test rows.
enum : int {
    kEdit = 101,    // header\remark, a text
    kMenge = 102,   // process\q, one entry per case
    kDruck = 103,   // actuator\p1max, pressure with TUnitBara
    kTemp = 104,    // actuator\t1max with its unit under its own key
    kDp = 105,      // limits\dp, bar or psi, with a caption
    kKennl = 106,   // valve_1\charact, code list 9
    kIso = 107,     // pipe\iso, own list, text and index
    kNorm = 108,    // valve_1\std, own two-entry list (no unit list)
    kNurLesen = 109, // results\kv, read-only
    kOhneStrich = 110, // a key without a backslash
    kKvs = 133,     // valve_1\kvs
};

inline constexpr int kTextUeberschreiben = 1013;

// A column that counts the repaints of its grid.
struct TestSpalte : TSpalteBasis {
    using TSpalteBasis::TSpalteBasis;
    int neuGezeichnet = 0;
    void GitterNeuZeichnen() override
    {
        ++neuGezeichnet;
        TSpalteBasis::GitterNeuZeichnen();
    }
};

// A valve that counts the calls the field exit makes.
struct TestVentil : TVentilBasis {
    using TVentilBasis::TVentilBasis;
    int nachLaden = 0;
    int spalten = 0;
    void NachLaden() override { ++nachLaden; }
    void SpaltenAktualisieren() override { ++spalten; }
};

struct FelderTest : ::testing::Test {
    void SetUp() override
    {
        gespeichertProps = FeldPropListe;
        gespeicherteNieImmer = NieImmerListe;
        gespeicherteListen = Codelisten;

        FeldPropListe.assign(140, TFeldProp{});
        NieImmerListe.assign(140, nix);
        zeile(kEdit, u"header\\remark", 0, 0, 11);
        zeile(kMenge, u"process\\q", 1000 + 23, 0, 12, kFlagNumerisch);
        zeile(kDruck, u"actuator\\p1max", 1000 + 21, 0, 13, kFlagNumerisch);
        zeile(kTemp, u"actuator\\t1max;actuator\\tunit", 1000 + 27, 0, 14, kFlagNumerisch);
        zeile(kDp, u"limits\\dp", 1000 + 23, 500, 15, kFlagNumerisch);
        zeile(kKennl, u"valve_1\\charact", kListeKL, 0, 16);
        zeile(kIso, u"pipe\\iso", 0, 0, 17, kFlagWertUndText);
        FeldPropListe[kIso].Eigenliste = {u"none"_s, u"hot"_s, u"cold"_s};
        zeile(kNorm, u"valve_1\\std", 0, 0, 18);
        FeldPropListe[kNorm].Eigenliste = {u"DIN"_s, u"ANSI"_s};
        zeile(kNurLesen, u"results\\kv", 0, 0, 19, kFlagNurLesen);
        zeile(kOhneStrich, u"lonely", 0, 0, 20);
        zeile(kKvs, u"valve_1\\kvs", 1000 + 23, 0, 21, kFlagNumerisch);

        Codelisten = TCodelisten{};
        Codelisten.Namen = QStringList(25, QString());
        Codelisten.Anzahl.assign(25, 0);
        Codelisten.Texte.assign(25, {});
        Codelisten.Kennungen.assign(25, {});
        Codelisten.Protokoll.assign(25, {});
        Codelisten.Namen[kListeKL] = u"KL"_s;
        Codelisten.Kennungen[kListeKL] = {u"lin"_s, u"glp"_s, u"az"_s};
        Codelisten.Texte[kListeKL] = {u"linear"_s, u"equal %"_s, u"on/off"_s};

        texte = {{kTextUeberschreiben, u"Keep the value of %s?"_s},
                 {11, u"remark"_s},
                 {12, u"flow"_s},
                 {13, u"p1max"_s},
                 {16, u"characteristic"_s},
                 {500, u"Pressure drop"_s}};
        SetzeDbTextQuellen([this](int n) { return texte.count(n) ? texte.at(n) : QString(); }, {}, {});

        SetzeAtmosphaerischenDruck(1.013);
        BuildUnitTables();
        Optionen().Kategoriemodus.fill(0);

        pos.IniQuelle = &ini;
        pos.Ventil = std::make_unique<TestVentil>(&pos);
        ventil = static_cast<TestVentil*>(pos.Ventil.get());
        spalte = new TestSpalte(ventil);
        spalte->Gitter = &gitter;
    }

    void TearDown() override
    {
        pos.Ventil.reset();
        FeldPropListe = gespeichertProps;
        NieImmerListe = gespeicherteNieImmer;
        Codelisten = gespeicherteListen;
        SetzeDbTextQuellen({}, {}, {});
        SetzeAtmosphaerischenDruck(1.013);
        SetDecimalSeparator(u'.');
    }

    static void zeile(int n, const char16_t* schluessel, int liste, int beschriftung, int name,
                      std::int32_t flags = 0)
    {
        TFeldProp& p = FeldPropListe[static_cast<std::size_t>(n)];
        p.Schluessel = QString::fromUtf16(schluessel);
        p.Listenbezug = liste;
        p.Beschriftung = beschriftung;
        p.Namenstext = name;
        p.Flags = flags;
    }

    // A field of kind T created in the test column as the data sheets do:
    // the column's Tag carries the field number.
    template <class T>
    T* feld(int nummer)
    {
        spalte->Tag = nummer;
        return new T(spalte);
    }

    std::vector<TFeldProp> gespeichertProps;
    std::vector<TNieImmer> gespeicherteNieImmer;
    TCodelisten gespeicherteListen;
    std::map<int, QString> texte;

    QTableWidget gitter{3, 2};
    platform::IniFile ini;
    TPositionsModell pos;
    TestVentil* ventil = nullptr;
    TestSpalte* spalte = nullptr;
    // The popup editor's "the current control changed" flag.
    bool editiert = false;
};

} // namespace feldtest
