// F2: the valve sizing of a position, and the display of its results in the
// three result grids.
#include "sheets/form1.h"
#include "sheets/posdatei.h"

#include "sheets/dienste.h"
#include "sheets/editorbasis.h"
#include "sheets/flashing.h"
#include "sheets/routinen.h"
#include "sheets/widgets.h"

#include "fields/datenmodul.h"
#include "fields/einheiten.h"
#include "fields/felder.h"
#include "fields/felder_db.h"
#include "fields/felder_quellen.h"
#include "fields/innenteile.h"
#include "fields/numtext.h"
#include "fields/referenzdb.h"
#include "fields/zahltexte.h"
#include "platform/dialogs.h"
#include "positions/posformat.h"
#include "valves/checks.h"
#include "valves/faelle.h"
#include "valves/kvkennlinie.h"
#include "valves/passes.h"
#include "valves/rechenzellen.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace sheets {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr double kMmZollFaktor = 0.03937;

// The selection loop ends after this many turns whatever the selection
// does: each restart needs a larger nominal size and each repeat a larger
// Kvs, and no series lists more sizes or Kvs values than this.
constexpr int kMaxDurchlaeufe = 64;

QString ergebnisText(int n)
{
    return Text(Texte().Ergebnis, n);
}

void cursorZurueck()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

bool istRegler(const QString& bauart)
{
    return bauart == u"ROHF" || bauart == u"ROHM" || bauart == u"R7450" || bauart == u"HLKM";
}

// A language text with its first "%s" replaced by `argument`.
QString mitArgument(const QString& muster, const QString& argument)
{
    const qsizetype i = muster.indexOf(u"%s");
    return i < 0 ? muster : muster.left(i) + argument + muster.mid(i + 2);
}

QString stroemungszustandText(int n)
{
    const QStringList* liste = fields::quellen::eigeneListe(64);
    if (n >= 0 && n <= 10 && liste && n < liste->size())
        return liste->at(n);
    return QString::number(n);
}

} // namespace

void TForm1::setzeDllWerte()
{
    if (Ventil)
        Ventil->MacheAlle(fields::FeldOperation::SetzeDllWerte);
}

// ---- display ---------------------------------------------------------------

void TForm1::ZeigeKvErgebnis(int c)
{
    const valves::Rechenzellen& z = Zellen();
    if (z.KvErf[c] != 0) {
        const bool kv = Zelle(ergebnis1grid, 0, 0) == ergebnisText(10);
        SetzeZelle(ergebnis1grid, c, 0, fields::FormatiereSignifikant(kv ? z.KvErf[c] : z.KvErf[c] * fields::KvCvFaktor));
    }
    if (z.DnErf[c] != 0) {
        const bool mm = Zelle(ergebnis1grid, 0, 1) == ergebnisText(12);
        SetzeZelle(ergebnis1grid, c, 1,
                   mm ? fields::FormatiereSignifikant(z.DnErf[c])
                      : fields::FormatiereSignifikant(z.DnErf[c] * kMmZollFaktor) + u'"');
    }
}

void TForm1::ZeigeErgebnisse23(int c)
{
    valves::Rechenzellen& z = Zellen();
    // An entered value (display cell not 0) is kept for the calculation;
    // otherwise the calculated one is shown.
    auto tausch = [c](fields::FallWerte& anzeige, fields::FallWerte& kopie) {
        if (anzeige[c] != 0)
            kopie[c] = anzeige[c];
        else
            anzeige[c] = kopie[c];
        return fields::FormatiereZweiDezimal(anzeige[c]);
    };
    SetzeZelle(ergebnis2grid, c, 2, tausch(z.FaktorFL, z.FallFL));
    SetzeZelle(ergebnis2grid, c, 4, tausch(z.FaktorFd, z.FallFd));
    const QString& s = Rechenstandard;
    if (Zustand == 1 || Zustand == 2) {
        if (s == u"DIN IEC") {
            z.SchallDelta[c] = z.Ergebnis105[c];
            SetzeZelle(ergebnis3grid, c, 0, fields::FormatiereZweiDezimal(z.SchallDelta[c]));
        } else if (s == u"VDMA 79")
            SetzeZelle(ergebnis3grid, c, 0, tausch(z.SchallDelta, z.Ergebnis105));
        else if (s == u"VDMA 89" || s == u"KORDAN") {
            SetzeZelle(ergebnis3grid, c, 0, tausch(z.SchallTerm1, z.Ergebnis61));
            SetzeZelle(ergebnis3grid, c, 1, tausch(z.SchallTerm2, z.Ergebnis62));
        }
    } else if (Zustand == 0) {
        if (s == u"DIN IEC") {
            z.FaktorZy[c] = z.Ergebnis117[c];
            SetzeZelle(ergebnis3grid, c, 0, fields::FormatiereZweiDezimal(z.FaktorZy[c]));
        } else if (s == u"VDMA 79") {
            SetzeZelle(ergebnis3grid, c, 0, tausch(z.FaktorZy, z.FallXFz));
            SetzeZelle(ergebnis3grid, c, 1, tausch(z.SchallDelta, z.Ergebnis105));
        } else {
            SetzeZelle(ergebnis3grid, c, 0, tausch(z.FaktorZy, z.FallXFz));
            SetzeZelle(ergebnis3grid, c, 1, tausch(z.SchallTerm1, z.Ergebnis61));
            SetzeZelle(ergebnis3grid, c, 2, tausch(z.SchallTerm2, z.Ergebnis62));
            SetzeZelle(ergebnis3grid, c, 3, tausch(z.SchallDelta, z.Ergebnis105));
        }
        // A liquid's kc: the floor of the valve kind, or zy when larger.
        const double boden = z.VentilArtCode == 3 || z.VentilArtCode == 4 ? 0.4 : z.VentilArtCode == 5 ? 0.25 : 0.7;
        z.FallXT[c] = std::max(boden, z.FaktorZy[c]);
    }
    SetzeZelle(ergebnis2grid, c, 3, tausch(z.FaktorXtKc, z.FallXT));
    valves::MerkeGezeigteFaktoren(z, c);
}

void TForm1::ZeigeFallErgebnisse(int c)
{
    valves::Rechenzellen& z = Zellen();
    // From here on the cell holds the display value.
    fields::ConvertUnit(*this, QStringLiteral("v"), z.Austrittsgeschw[c], fields::UnitTableVelocity, Einheitenoffset,
                        w_ui, c);
    SetzeZelle(ergebnis1grid, c, 2, fields::FormatiereSignifikant(z.Austrittsgeschw[c]));
    if (Zustand == 0 && Rechenstandard == u"DIN IEC")
        z.FallSchallpegel[c] = z.Ergebnis111[c];
    SetzeZelle(ergebnis1grid, c, 3, fields::FormatiereSchallpegel(z.FallSchallpegel[c]));
    QString hub;
    if (istRegler(Ventilbauart))
        hub = fields::FormatiereSignifikant(fields::ParseFloatText(z.KvsText) / z.KvErf[c]);
    else if (z.KennlinieText != u"az")
        hub = z.HubRel[c] == -1 ? QStringLiteral("->0") : fields::FormatiereSignifikant(z.HubRel[c]);
    else
        hub = QStringLiteral("               -");
    SetzeZelle(ergebnis2grid, c, 0, hub);
    SetzeZelle(ergebnis1grid, c, 4, stroemungszustandText(z.Stroemungszustand[c]));
    SetzeZelle(ergebnis2grid, c, 1, fields::FormatiereZweiDezimal(z.FallX[c]));
}

void TForm1::WaehleInnenteilWerkstoff()
{
    valves::Rechenzellen& z = Zellen();
    if (Ventilbauart != u"STD" || !(FallAktiv[0] || FallAktiv[1] || FallAktiv[2]))
        return;
    // The index as a number, -1 when the text is none.
    auto index = [this] {
        bool zahl = false;
        const int i = Innenteilwerkstoff.toInt(&zahl);
        return zahl ? i : -1;
    };
    const int vorher = index();
    bool kavitierend = false;
    for (int c = 1; c <= 3; ++c)
        kavitierend = kavitierend || (FallAktiv[std::size_t(c - 1)] && z.Stroemungszustand[c] == 6);
    int modus = Uebernahmemodi[18];
    if (Zelle(venda2grid, 1, 6).isEmpty()) {
        modus = 2;
        Innenteilwerkstoff = kavitierend ? QStringLiteral("15") : QStringLiteral("9");
    } else if (kavitierend && vorher < 13) {
        if (modus == 1) {
            cursorZurueck();
            const QString frage = mitArgument(fields::DbSprachText(1013), fields::DbSprachText(997));
            modus = platform::messageDlg(frage, platform::MsgKind::Confirmation,
                                         platform::mbYes | platform::mbNo | platform::mbHelp, 484805, this)
                            == platform::ModalResult::No
                        ? 2
                        : 0;
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
        if (modus == 2)
            Innenteilwerkstoff = QStringLiteral("15");
    }
    const int neu = index();
    const QStringList liste = fields::InnenteilWerkstoffe(fields::DbSprachcode());
    if (neu != vorher && neu >= 0 && neu < liste.size())
        SetzeZelle(venda2grid, 1, 6, liste[neu]);
    if (!kavitierend)
        return;
    for (int c = 1; c <= 3; ++c) {
        if (!FallAktiv[std::size_t(c - 1)] || z.Stroemungszustand[c] != 6)
            continue;
        if (neu < 13 || (neu > 19 && z.Sitz > 4))
            z.Stroemungszustand[c] = 2;
        SetzeZelle(ergebnis1grid, c, 4, stroemungszustandText(z.Stroemungszustand[c]));
    }
}

// ---- checks -------------------------------------------------------------------

bool TForm1::PruefeFallVor(int c)
{
    if (Zustand == 1) {
        CheckSteamSaturation(*this, c);
        return true;
    }
    if (Zustand == 0)
        return !CheckVapourPressure(*this, c);
    return true;
}

void TForm1::PruefeMindestDifferenzdruck()
{
    valves::Rechenzellen& z = Zellen();
    if (!valves::MindestDifferenzdruckGilt(*this, z))
        return;
    if (Zustand == 1 || Zustand == 2) {
        cursorZurueck();
        platform::messageDlg(fields::DbSprachText(1007), platform::MsgKind::Error, platform::mbOK | platform::mbHelp,
                             484802, this);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        FallAktiv.fill(false);
        return;
    }
    // The default of 0.2 bar in the unit of the minimum differential
    // pressure, which the last valve row shows.
    double vorgabe = 0.2;
    fields::ConvertUnit(*this, QStringLiteral("p"), vorgabe, fields::UnitTableDp, Einheitenoffset, z.dpmin_ui, 1);
    const int letzte = venda1grid->rowCount() - 1;
    const bool leer = Zelle(venda1grid, 1, letzte).isEmpty();
    int modus = leer ? 2 : Uebernahmemodi[16];
    if (modus == 1 && z.DpMin != vorgabe) {
        cursorZurueck();
        const auto antwort = platform::messageDlg(fields::Meldungen(564, 567), platform::MsgKind::Confirmation,
                                                  platform::mbYes | platform::mbNo, 0, this);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (antwort == platform::ModalResult::No)
            modus = 2;
    }
    if (modus == 2) {
        z.DpMin = vorgabe;
        SetzeZelle(venda1grid, 1, letzte, fields::FormatiereZweiDezimal(vorgabe));
    }
    valves::PruefeMindestDifferenzdruckFaelle(*this, z, FallAktiv);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

bool TForm1::PruefeDampfTemperatur(int c)
{
    if (Zustand != 1 || p1[c] == 0)
        return false;
    // A saturation temperature of an earlier p1 must not count when the
    // engine gives none now.
    ts[c] = 0;
    ComputeMediumProperties(nullptr, c, false, 1, false);
    if (ts[c] <= 0)
        return false;
    double t1K = t1[c];
    try {
        fields::ConvertUnit(*this, QStringLiteral("t"), t1K, fields::UnitTableTemperature, t1_ui,
                            Einheitenoffset + 2, c);
    } catch (const fields::EinheitenFehler&) {
        return false;
    }
    return t1K * 1.0001 < ts[c];
}

void TForm1::HebeDampfTemperaturenAn()
{
    QString liste;
    std::array<bool, 3> anheben{};
    for (int c = 1; c <= 3; ++c)
        if (!Zelle(prodagrid, c, 4).isEmpty() && PruefeDampfTemperatur(c)) {
            anheben[std::size_t(c - 1)] = true;
            liste += u'+' + QString::number(c);
        }
    if (liste.isEmpty())
        return;
    const auto antwort = platform::messageDlg(fields::Meldungen(215, 215) + liste.mid(1) + fields::Meldungen(216, 217),
                                              platform::MsgKind::Information,
                                              platform::mbOK | platform::mbCancel | platform::mbHelp, 13150, this);
    if (antwort != platform::ModalResult::OK)
        return;
    for (int c = 1; c <= 3; ++c) {
        if (!anheben[std::size_t(c - 1)])
            continue;
        double t = ts[c];
        fields::ConvertUnit(*this, QStringLiteral("t"), t, fields::UnitTableTemperature, Einheitenoffset + 2, t1_ui, c);
        t1[c] = t;
        SetzeZelle(prodagrid, c, 4, fields::FormatiereZweiDezimal(t));
    }
}



// ---- the driver -------------------------------------------------------------

void TForm1::ventilberechnen()
{
    // An open sheet of this position commits first.
    if (!TEditorBasis::AlleSchliessen(this))
        return;
    valves::Rechenzellen& z = Zellen();
    auto aktiv = [this](int c) -> bool& { return FallAktiv[std::size_t(c - 1)]; };
    auto einer = [this] { return FallAktiv[0] || FallAktiv[1] || FallAktiv[2]; };
    auto melden = [this](int c) {
        cursorZurueck();
        platform::messageDlg(valves::VentilBerechnungFehlertext(c), platform::MsgKind::Error, platform::mbOK, 1, this);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    };
    // A step of one case: whatever it raises (the medium engine, a unit
    // conversion, the library) stays here; the case is reported and drops
    // out, the others go on.
    auto fallSchritt = [&](int c, const auto& schritt) {
        try {
            schritt();
            return true;
        } catch (...) {
            z.SetzeVeraltet(c, true);
            aktiv(c) = false;
            melden(c);
            return false;
        }
    };

    // Every new calculation drops the sibling program's results.
    SchwesterRohtext.clear();
    if (SchwesterStatus > 0)
        SchwesterStatus = 0;
    DomDRUXPanel->hide();
    Mikroventil = Gehaeuseform == u"mikro" || Typtext.contains(u"PQZA");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ClearPositionResults();
    z.FallVeraltet.fill(false);
    FallAktiv.fill(false);

    try {
        setzeDllWerte();
        std::array<bool, 3> medium{};
        for (int c = 1; c <= 3; ++c)
            medium[std::size_t(c - 1)] =
                fallSchritt(c, [&] { ComputeMediumProperties(nullptr, c, true, 0, false); });
        for (int c = 1; c <= 3; ++c) {
            bool leer = false;
            aktiv(c) = medium[std::size_t(c - 1)] && ProcessDataComplete(0, c, *this, true, leer)
                       && MediumDataComplete(c, *this, true);
        }
        valves::CheckCaseOrder(*this, FallAktiv,
                               [this](int fall, int zeile, const QString& text) { SetzeZelle(prodagrid, fall, zeile, text); });
        // A flashing case is sized only with its vapour fraction and outlet
        // density (computed where missing, an entered value kept).
        CheckFlashing(*this, FallAktiv[0], FallAktiv[1], FallAktiv[2]);
        PruefeMindestDifferenzdruck();
        for (int c = 1; c <= 3; ++c)
            if (aktiv(c))
                fallSchritt(c, [&] { aktiv(c) = PruefeFallVor(c); });

        for (int c = 1; c <= 3; ++c) {
            z.KvErf[c] = z.DnErf[c] = 0;
            if (aktiv(c))
                fallSchritt(c, [&] {
                    setzeDllWerte();
                    aktiv(c) = valves::RechneFallVor(*this, z, c);
                });
        }
        for (int c = 1; c <= 3; ++c)
            if (aktiv(c))
                ZeigeKvErgebnis(c);

        int antwort = 0;
        double letzteDN = 0;
        double vorigeKvs = -1;
        MinNennweite = std::max({z.DnErf[1], z.DnErf[2], z.DnErf[3]});
        // ==== Selection: until the selection of a valve from the reference
        // tables comes, the valve object keeps the DN, Kvs and pipe data
        // entered, and every take-over mode is "never" (Uebernahmemodi),
        // so the pass below runs once. ====
        bool gemeldet1015 = false;
        auto melde1015 = [&] {
            if (gemeldet1015)
                return;
            gemeldet1015 = true;
            cursorZurueck();
            platform::messageDlg(fields::DbSprachText(1015), platform::MsgKind::Error,
                                 platform::mbOK | platform::mbHelp, 484801, this);
            QApplication::setOverrideCursor(Qt::WaitCursor);
        };
        std::array<valves::AuswahlErgebnis, 3> ergebnis{};
        // The library leaves the travel alone for a characteristic it has no
        // rule for; unless a measured curve settles it later, such a case
        // shows that its travel could not be determined, not the 0 of the
        // cleared results.
        for (int c = 1; c <= 3; ++c)
            if (aktiv(c))
                z.HubRel[c] = -1;
        for (int durchlauf = 1;; ++durchlauf) {
            KvsKoeffizient = 0;
            if (einer())
                if (auto* ventil = dynamic_cast<valves::TVentil*>(Ventil.get()))
                    ventil->Auswahl();
            for (int c = 1; c <= 3; ++c)
                if (aktiv(c))
                    fallSchritt(c, [&] {
                        setzeDllWerte();
                        ergebnis[std::size_t(c - 1)] = valves::RechneFallMitAuswahl(*this, z, c);
                        if (ergebnis[std::size_t(c - 1)] == valves::AuswahlErgebnis::Fehlgeschlagen)
                            aktiv(c) = false;
                    });
            if (einer()) {
                bool fpPositiv = true;
                for (int c = 1; c <= 3; ++c)
                    fpPositiv = fpPositiv && (!aktiv(c) || z.FallFp[c] >= 0);
                const double dn = z.Nennweite;
                const bool angenommen =
                    fpPositiv
                    && (KvsKoeffizient == 0 || fields::ParseFloatText(z.KvsText) <= KvsKoeffizient * dn * dn + 0.4);
                if (!angenommen) {
                    // A restart needs a nominal size the selection found at or
                    // above the smallest one asked for, larger than the last.
                    const bool neustart = durchlauf < kMaxDurchlaeufe && dn >= MinNennweite && dn > letzteDN
                                          && dn != letzteDN + 1;
                    if (neustart) {
                        letzteDN = dn;
                        MinNennweite = dn + 1;
                        continue;
                    }
                    melde1015();
                }
            }
            if (einer()) {
                // (SetzeKennlinieLinear of the Kv curve plugs in here.)
                valves::GleicheVentilfaktorenAb(z, antwort);
                QApplication::setOverrideCursor(Qt::WaitCursor);
                for (int c = 1; c <= 3; ++c)
                    if (aktiv(c))
                        ZeigeErgebnisse23(c);
                for (int c = 1; c <= 3; ++c)
                    if (aktiv(c))
                        valves::BegrenzeErgebnis3Wert(*this, z, c);
                for (int c = 1; c <= 3; ++c)
                    if (aktiv(c))
                        fallSchritt(c, [&] {
                            setzeDllWerte();
                            if (!valves::RechneFallNach(*this, z, c))
                                aktiv(c) = false;
                            else if (z.FallFp[c] < 0) {
                                // Never dropped silently.
                                aktiv(c) = false;
                                melden(c);
                            }
                        });
                for (int c = 1; c <= 3; ++c)
                    if (aktiv(c)) {
                        ZeigeKvErgebnis(c);
                        ZeigeErgebnisse23(c);
                    }
            }
            valves::SetzeMaxKv(z);
            const double kvs = fields::ParseFloatText(z.KvsText);
            if (einer() && z.MaxKv * Sicherheitsfaktor > kvs * 1.0001 && Uebernahmemodi[2] != 0) {
                // Repeated only while the selection takes a larger Kvs.
                if (kvs > vorigeKvs && durchlauf < kMaxDurchlaeufe) {
                    vorigeKvs = kvs;
                    continue;
                }
                melde1015();
            }
            break;
        }
        // A case the run leaves with a negative piping factor has no result.
        for (int c = 1; c <= 3; ++c)
            if (aktiv(c)
                && (ergebnis[std::size_t(c - 1)] == valves::AuswahlErgebnis::FpNegativ || z.FallFp[c] < 0)) {
                aktiv(c) = false;
                melden(c);
            }

        if (einer()) {
            valves::KennlinienPosition kp;
            kp.EinFallAktiv = true;
            kp.BauformIndex = BauformIndex;
            kp.Ventilbauart = Ventilbauart;
            kp.KennlinieText = z.KennlinieText;
            kp.Typtext = Typtext;
            kp.BaureiheNr = z.BaureiheNr;
            kp.KvsText = z.KvsText;
            kp.Hub = z.Hub;
            kp.StroemungsteilerText = Dateiwerte(*this).noisred_v;
            kp.Nennweite = z.Nennweite;
            kp.VentilKvs = fields::ParseFloatText(z.KvsText);
            valves::KvKennlinie = {};
            if (fields::DatenModul)
                valves::LadeKvKennlinie(fields::DatenModul->KLData, kp, valves::KvKennlinie);
            for (int c = 1; c <= 3; ++c)
                if (aktiv(c))
                    fallSchritt(c, [&] {
                        const double hub = valves::BerechneHubAusKv(kp, valves::KvKennlinie, z.HubRel[c], z.KvErf[c]);
                        z.HubRel[c] = hub >= 0 ? hub : -1;
                        ZeigeFallErgebnisse(c);
                        SchallwerteUebernehmen(c);
                    });
            WaehleInnenteilWerkstoff();
            if (einer())
                MarkValveResultsCurrent();
            // (The viscosity message of the cases without an entered
            // viscosity plugs in here.)
            valves::PruefeHilfsdruck(*this, z, FallAktiv);
            valves::MeldeHubGrenzen(z, FallAktiv);
            valves::PruefeAustrittsgeschwindigkeit(*this, z, FallAktiv);
            valves::PruefeSchallpegelGrenze(z, FallAktiv);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            // The result pages stay on the valve data.
            if (TabbedNotebook2->currentIndex() == 3)
                TabbedNotebook2->ZeigeSeite(0);
            if (TabbedNotebook3->currentIndex() == 3)
                TabbedNotebook3->ZeigeSeite(0);
            TGitter* g = TabbedNotebook2->currentIndex() == 1 ? venda2grid : venda1grid;
            if (TabbedNotebook2->currentIndex() != 1)
                TabbedNotebook2->ZeigeSeite(0);
            g->setCurrentCell(0, 1);
            if (g->isVisible())
                g->setFocus();
        }
    } catch (...) {
        // A step of the whole position raised: no case has a result.
        for (int c = 1; c <= 3; ++c)
            if (aktiv(c)) {
                aktiv(c) = false;
                melden(c);
            }
        MarkResultsOutdated();
    }
    setgespeichert(false);
    cursorZurueck();
    fields::Uebernahmekategorie = 0;
    if (Ventil)
        Ventil->MacheAlle(fields::FeldOperation::HoleVentAntImmerChange);
}

} // namespace sheets
