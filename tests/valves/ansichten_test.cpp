// The views of a position record: every view that subscribed learns of a
// change, in the order it subscribed; one that left, or was closed by
// another while the views were told, learns nothing more.

#include "valves/positionsansicht.h"
#include "valves/ventilposition.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace valves {
namespace {

// A view that writes what it was told into a shared log, under its name.
class Protokollansicht : public TPositionsAnsicht {
public:
    Protokollansicht(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}

    // Runs after the view noted the saved flag (a view that closes another).
    std::function<void()> beiGespeichert;

    void ZeigeErgebnisseVeraltet() override { note("veraltet"); }
    void ZeigeAntriebsergebnisseVeraltet() override { note("antrieb veraltet"); }
    void ZeigeVentilergebnisseAktuell() override { note("ventil aktuell"); }
    void ZeigeAntriebsergebnisseAktuell() override { note("antrieb aktuell"); }
    void ZeigeGespeichert(bool g) override
    {
        note(g ? "gespeichert" : "ungespeichert");
        if (beiGespeichert)
            beiGespeichert();
    }
    void ZeigeSicherheitsfaktor(double w) override { note("sf " + std::to_string(int(w * 10))); }
    void ZeigeTeil(Fensterteil, bool an) override { note(an ? "teil an" : "teil aus"); }
    void ZeigeKopf() override { note("kopf"); }

private:
    void note(const std::string& was) { log_.push_back(name_ + ": " + was); }
    std::string name_;
    std::vector<std::string>& log_;
};

TEST(Ansichten, EveryViewLearnsOfAChangeInTheOrderItSubscribed)
{
    struct Fall {
        const char* name;
        std::function<void(TVentilPosition&)> aenderung;
        std::vector<std::string> erwartet; // each is told to "a", then to "b"
        bool gespeichert;                  // the record's saved flag after the change
    };
    const std::vector<Fall> faelle = {
        {"a change", [](TVentilPosition& p) { p.Change(); }, {"veraltet", "ungespeichert"}, false},
        {"saved", [](TVentilPosition& p) { p.setgespeichert(true); }, {"gespeichert"}, true},
        {"valve results current", [](TVentilPosition& p) { p.MarkValveResultsCurrent(); }, {"ventil aktuell"}, false},
        {"actuator results stale", [](TVentilPosition& p) { p.MarkActuatorResultsOutdated(); },
         {"antrieb veraltet"}, false},
        {"safety factor", [](TVentilPosition& p) { p.SetzeSicherheitsfaktor(1.3); }, {"sf 13"}, false},
        {"a part the valve switches", [](TVentilPosition& p) { p.TeilZeigen(Fensterteil::AntriebGitter, true); },
         {"teil an"}, false},
        {"the header", [](TVentilPosition& p) { p.KopfZeigen(); }, {"kopf"}, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TVentilPosition satz;
        std::vector<std::string> log;
        Protokollansicht a("a", log), b("b", log);
        satz.AnsichtAnmelden(a);
        satz.AnsichtAnmelden(b);
        satz.AnsichtAnmelden(a); // twice is once
        f.aenderung(satz);
        std::vector<std::string> erwartet;
        for (const std::string& was : f.erwartet)
            for (const char* wer : {"a", "b"})
                erwartet.push_back(std::string(wer) + ": " + was);
        EXPECT_EQ(log, erwartet);
        EXPECT_EQ(satz.Gespeichert, f.gespeichert);
    }
}

TEST(Ansichten, AViewThatLeftOrWasClosedLearnsNothingMore)
{
    TVentilPosition satz;
    std::vector<std::string> log;
    Protokollansicht a("a", log), b("b", log), c("c", log);
    for (Protokollansicht* v : {&a, &b, &c})
        satz.AnsichtAnmelden(*v);

    satz.AnsichtAbmelden(b);
    satz.KopfZeigen();
    EXPECT_EQ(log, (std::vector<std::string>{"a: kopf", "c: kopf"}));

    // "a" closes "c" while the views are told of the saved flag: "c" is not
    // told, now or later, and the record keeps its value.
    log.clear();
    a.beiGespeichert = [&] { satz.AnsichtAbmelden(c); };
    satz.setgespeichert(true);
    satz.MarkResultsOutdated();
    EXPECT_EQ(log, (std::vector<std::string>{"a: gespeichert", "a: veraltet"}));
    EXPECT_TRUE(satz.Gespeichert);
    EXPECT_FALSE(satz.VentilErgebnisseAktuell());
}

TEST(Ansichten, ARecordWithoutViewsKeepsItsValues)
{
    TVentilPosition satz;
    satz.SetzeSicherheitsfaktor(1.25);
    satz.AntriebsbefehlFreigeben(true);
    satz.Change();
    EXPECT_DOUBLE_EQ(satz.Sicherheitsfaktor, 1.25);
    EXPECT_TRUE(satz.AntriebBerechenbar);
    EXPECT_FALSE(satz.Gespeichert);
    EXPECT_FALSE(satz.RechteSeiteWidget());
}

} // namespace
} // namespace valves
