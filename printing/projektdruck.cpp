// Printing a range of a project's rows, each read into a record of its own.
#include "printing/projektdruck.h"

#include "printing/druck.h"
#include "printing/sanduhr.h"

#include "fields/referenzdb.h"
#include "fields/textgruppen.h"
#include "platform/dialogs.h"
#include "platform/druckflaeche.h"
#include "positions/projekttabelle.h"
#include "positions/projektzeile.h"
#include "valves/ventilposition.h"

#include <algorithm>

namespace printing {

using platform::ModalResult;

namespace {

// Function-local static, so the hook exists before its first use; it stays empty until
// SetzeProjektZeilenHaken sets it.
ProjektZeilenHaken& haken()
{
    static ProjektZeilenHaken h;
    return h;
}

// The designs without a diagram sheet.
bool ohneDiagramm(const QString& bauart)
{
    return bauart == u"ROHF" || bauart == u"ROHM" || bauart == u"R7450" || bauart == u"HLKM";
}

// The pages of the document so far. A row draws onto pages of its own that
// join the document only when the row drew without an error, so a failing
// row leaves no half page.
struct Seiten {
    // The recorded pages; anhaengen replays them onto another surface.
    platform::TAufnahmeFlaeche flaeche;
    bool leer = true;
    // Every page but the document's first starts with a page break.
    void neueSeite()
    {
        if (!leer)
            flaeche.NeueSeite();
        leer = false;
    }
    // zeile.leer starts as the document's leer, so after the merge it is false if either the
    // document or the row has a page.
    void anhaengen(const Seiten& zeile)
    {
        zeile.flaeche.AbspielenAuf(flaeche);
        leer = zeile.leer;
    }
};

} // namespace

// Returns the previous hook so the caller can put it back.
ProjektZeilenHaken SetzeProjektZeilenHaken(ProjektZeilenHaken neu)
{
    ProjektZeilenHaken alt = std::move(haken());
    haken() = std::move(neu);
    return alt;
}

QString ProjektDruckTitel(const QString& projektdatei, int von, int bis, bool alle)
{
    if (alle)
        return projektdatei;
    // Example: "a.prj", 3, 7 gives "a.prj(3_7)".
    return projektdatei + QStringLiteral("(%1_%2)").arg(von).arg(bis);
}

int ProjektZeilenDrucken(positions::TTabTabelle& tabelle, int von, int bis, const DruckAuswahl& a,
                         const DruckerWahl& wahl, const QString& titel, const QString& pdfDatei)
{
    // von is clamped to at least 1 and bis to Count() − 2; row r is read from table position r +
    // 1.
    von = std::max(von, 1);
    bis = std::min(bis, tabelle.Count() - 2);
    Sanduhr sanduhr;
    // The hourglass is switched off while the question is open and on again afterwards.
    auto frage = [&sanduhr](int erste, int letzte) {
        sanduhr.aus();
        const ModalResult antwort =
            platform::messageDlg(fields::Meldungen(erste, letzte), platform::MsgKind::Confirmation,
                                 platform::mbYes | platform::mbNo | platform::mbCancel | platform::mbNoToAll
                                     | platform::mbYesToAll,
                                 0);
        sanduhr.an();
        return antwort;
    };

    // Restored after the loop, including when the run is cancelled.
    const int zurueck = tabelle.AktuellerIndex();
    // The answers about stale results, for the rows that follow.
    ModalResult rechnungsAntwort = ModalResult::None, antriebsAntwort = ModalResult::None;
    bool abbruch = false;
    Seiten dokument;
    for (int r = von; r <= bis && !abbruch; ++r) {
        Seiten zeile;
        // The row's first page gets a page break only if the document already has pages.
        zeile.leer = dokument.leer;
        try {
            tabelle.GeheZuZeile(r + 1);
            valves::TVentilPosition satz;
            const bool gelesen = positions::ZeileInPosition(tabelle, satz);
            if (haken())
                haken()(r, satz);
            // An unreadable row still gets a page naming its item and tag numbers, and then skips
            // every other sheet.
            if (!gelesen) {
                // The row is named by what it holds, read or not.
                const QString posNr = satz.PosNr.isEmpty() ? tabelle.LeseWert(u"header\\item_no") : satz.PosNr;
                const QString messNr = satz.MessNr.isEmpty() ? tabelle.LeseWert(u"header\\tag_no") : satz.MessNr;
                const fields::Textgruppe& d = fields::Texte().Druck;
                zeile.neueSeite();
                zeile.flaeche.TextOut(0, -100,
                                      fields::Text(d, 93) + u' ' + posNr + QStringLiteral("  ") + fields::Text(d, 94)
                                          + u' ' + messNr);
                dokument.anhaengen(zeile);
                continue;
            }
            SchwesterStatusAktualisieren(satz);
            const bool aktuell = satz.VentilErgebnisseAktuell();

            // Answers carry over to later rows: YesToAll prints stale rows without asking, NoToAll
            // skips them without asking, and Yes or No asks again at the next stale row.
            bool rechnung = a.Kordanberchnungsblatt && (aktuell || rechnungsAntwort == ModalResult::YesToAll);
            if (a.Kordanberchnungsblatt && !rechnung && rechnungsAntwort != ModalResult::NoToAll) {
                rechnungsAntwort = frage(220, 224);
                // A break out of the try also ends the loop, and this row's pages are dropped.
                if (rechnungsAntwort == ModalResult::Cancel) {
                    abbruch = true;
                    break;
                }
                rechnung = rechnungsAntwort == ModalResult::Yes || rechnungsAntwort == ModalResult::YesToAll;
            }
            // Asked only when the calculation sheet is still going to print; NoToAll drops it for
            // every later row with stale drive results.
            if (a.antriebsdaten && rechnung && AntriebsergebnisseVeraltet(satz)
                && antriebsAntwort != ModalResult::YesToAll) {
                if (antriebsAntwort == ModalResult::NoToAll)
                    rechnung = false;
                else {
                    antriebsAntwort = frage(394, 398);
                    if (antriebsAntwort == ModalResult::Cancel) {
                        abbruch = true;
                        break;
                    }
                    if (antriebsAntwort == ModalResult::No || antriebsAntwort == ModalResult::NoToAll)
                        rechnung = false;
                }
            }

            bool zusatz = a.kordanzusatzblatt;
            // There is no all-answer here: each row without current results shows the error and
            // loses its additional sheet.
            if (zusatz && !aktuell) {
                sanduhr.aus();
                platform::messageDlg(fields::Meldungen(275, 278), platform::MsgKind::Error, platform::mbOK, 0);
                sanduhr.an();
                zusatz = false;
            }

            if (rechnung) {
                zeile.neueSeite();
                // Cleared before each calculation sheet, so the sibling pages are fetched for this
                // row.
                SchwesterBilder() = {};
                DruckeBerechnungsblatt(satz, a, zeile.flaeche, true);
            }
            if (rechnung && SchwesterSeite2(satz)) {
                zeile.neueSeite();
                DruckeSchwesterSeite2(zeile.flaeche, true);
            } else if (zusatz) {
                zeile.neueSeite();
                DruckeZusatzblatt(satz, zeile.flaeche);
            }
            if (a.KordangrafikBlatt && aktuell && !ohneDiagramm(satz.Ventilbauart) && satz.SchwesterStatus < 1) {
                // Only a drawn diagram takes a page.
                platform::TAufnahmeFlaeche diagramm;
                // The diagram is recorded separately and takes a page only if drawing it reports
                // success.
                if (DruckeDiagrammblatt(satz, diagramm)) {
                    zeile.neueSeite();
                    diagramm.AbspielenAuf(zeile.flaeche);
                }
            }
            for (const auto& [angehakt, name] :
                 {std::pair{a.isablatt, QStringLiteral("ISABLATT")}, std::pair{a.DINIECBLATT, QStringLiteral("IECBLATT")}})
                if (angehakt) {
                    zeile.neueSeite();
                    DruckeEmfVorlage(satz, zeile.flaeche, name);
                }
            // A row that throws after drawing some pages never reaches this line, so none of its
            // pages reach the document.
            dokument.anhaengen(zeile);
        } catch (...) {
            // The row is left out; the rest still prints.
        }
    }
    tabelle.GeheZuZeile(zurueck);
    sanduhr.aus();
    // A cancelled run prints nothing, even rows already drawn; otherwise one print job replays
    // every page and the result is what auftrag.Seiten() reports.
    if (abbruch || dokument.leer)
        return 0;
    TDruckauftrag auftrag(wahl, titel, pdfDatei);
    auftrag.Blatt([&dokument](TDruckflaeche& c) { dokument.flaeche.AbspielenAuf(c); });
    return auftrag.Seiten();
}

} // namespace printing
