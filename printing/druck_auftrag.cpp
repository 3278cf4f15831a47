// Printing a position record: the questions before the sheets, the print
// job and its frame, and the printer they print on.

#include "printing/druck.h"
#include "printing/sanduhr.h"

#include "fields/referenzdb.h"
#include "fields/textgruppen.h"
#include "platform/dialogs.h"
#include "platform/druckflaeche.h"
#include "positions/position.h"
#include "valves/ventilposition.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>

#include <cmath>
#include <exception>

namespace printing {

namespace {

// One printer factory serves the whole process and is created on first use. SetzeDruckerFabrik
// swaps it, and geraet asks it before any other source.
DruckerFabrik& fabrik()
{
    static DruckerFabrik f;
    return f;
}

// The print services are shared the same way. Each hook that is empty counts as a service that is
// not there.
Druckdienste& dienste()
{
    static Druckdienste d;
    return d;
}

// The painter surface of a printer: a new page of the sheet is a new page
// of the printer.
class TDruckerFlaeche : public platform::TMalerFlaeche {
public:
    // The painter draws at px device pixels per sheet unit, the same in x and y. The printer is
    // held by reference, so it must outlive this surface.
    TDruckerFlaeche(QPainter& maler, QPagedPaintDevice& drucker, double px)
        : TMalerFlaeche(maler, px, px), m_drucker(drucker)
    {
    }
    void NeueSeite() override
    {
        m_drucker.newPage();
        ++seiten;
    }
    // Starts at 1 for the page the painter was already on, and each NeueSeite adds one. Blatt adds
    // the final count to the job's total.
    int seiten = 1;

private:
    QPagedPaintDevice& m_drucker;
};

// Device pixels per 0.1 mm: the page's width in pixels over its width in
// mm, over ten.
double pixelProEinheit(QPagedPaintDevice& drucker)
{
    // Example: A4 at 1200 dpi is 210 mm and about 9921 px wide, so 9921 / 210 / 10 gives about
    // 4.72 px per 0.1 mm. If the layout reports no size, dpi / 254 gives the same figure from 25.4
    // mm per inch.
    const QPageLayout layout = drucker.pageLayout();
    const int dpi = drucker.logicalDpiX();
    const double mm = layout.fullRect(QPageLayout::Millimeter).width();
    const double px = layout.fullRectPixels(dpi).width();
    if (mm > 0 && px > 0)
        return px / mm / 10.0;
    return dpi / 254.0;
}

} // namespace

DruckerWahl& Druckerwahl()
{
    static DruckerWahl w;
    return w;
}

// The old factory is moved out before the new one is moved in and is then returned, so a caller
// can put it back later.
DruckerFabrik SetzeDruckerFabrik(DruckerFabrik f)
{
    DruckerFabrik alt = std::move(fabrik());
    fabrik() = std::move(f);
    return alt;
}

// Works like SetzeDruckerFabrik: the previous services come back to the caller.
Druckdienste SetzeDruckdienste(Druckdienste neu)
{
    Druckdienste alt = std::move(dienste());
    dienste() = std::move(neu);
    return alt;
}

namespace {

// Sources are tried in order: the installed factory, then the services' printer hook, then Qt's
// PDF writer. The PDF writer is used only when PDF output was chosen; otherwise the result is null
// and Blatt reports an error.
std::unique_ptr<QPagedPaintDevice> geraet(const DruckerWahl& wahl, const QString& pdfDatei)
{
    if (fabrik())
        return fabrik()(wahl, pdfDatei);
    if (dienste().drucker)
        return dienste().drucker(wahl, pdfDatei);
    if (!wahl.Pdf)
        return nullptr;
    // Qt's PDF writer needs no print system; it writes at 1200 dpi, as
    // the system's printer does.
    auto p = std::make_unique<QPdfWriter>(pdfDatei);
    p->setResolution(1200);
    // The sheets are laid out on A4.
    p->setPageSize(QPageSize(QPageSize::A4));
    return p;
}

} // namespace

std::unique_ptr<QPagedPaintDevice> NeuerDrucker(const DruckerWahl& wahl, const QString& pdfDatei)
{
    std::unique_ptr<QPagedPaintDevice> p = geraet(wahl, pdfDatei);
    // Whatever made the printer, the paper the user set up is the one the
    // print goes on.
    if (p && wahl.Papier.isValid()) {
        p->setPageSize(wahl.Papier);
        // The orientation is applied only together with a valid paper size. An invalid size leaves
        // both as the device made them.
        p->setPageOrientation(wahl.Ausrichtung);
    }
    return p;
}

void DruckerEinrichten(QPagedPaintDevice& drucker, const QString& titel, int kopien)
{
    // A PDF writer gets its title and zero margins here. Any other device goes to the setup
    // service if one is installed, otherwise it is left as it is; kopien matters only to that
    // service.
    if (auto* pdf = dynamic_cast<QPdfWriter*>(&drucker)) {
        pdf->setTitle(titel);
        pdf->setPageMargins(QMarginsF()); // the sheets measure from the paper's corner
    } else if (dienste().einrichten) {
        dienste().einrichten(drucker, titel, kopien);
    }
}

// ---- the frame ------------------------------------------------------------

struct TDruckauftrag::Daten {
    DruckerWahl wahl;
    QString titel, pdfDatei;
    // The PDF of the run stays open across its sheets.
    std::unique_ptr<QPagedPaintDevice> pdf;
    // Begun on the PDF writer by the first PDF sheet and left open for the whole job.
    QPainter pdfMaler;
    // The total pages of every sheet printed so far, including extra pages a sheet started itself.
    int seiten = 0;
};

TDruckauftrag::TDruckauftrag(const DruckerWahl& wahl, QString titel, QString pdfDatei) : d(std::make_unique<Daten>())
{
    d->wahl = wahl;
    d->titel = std::move(titel);
    d->pdfDatei = std::move(pdfDatei);
}

TDruckauftrag::~TDruckauftrag()
{
    // Ending the painter completes the PDF. A job that printed no PDF sheet has an inactive
    // painter and nothing to end.
    if (d->pdfMaler.isActive())
        d->pdfMaler.end();
}

int TDruckauftrag::Seiten() const
{
    return d->seiten;
}

void TDruckauftrag::SetzeTitel(const QString& titel)
{
    d->titel = titel;
}

bool TDruckauftrag::Blatt(const std::function<void(TDruckflaeche&)>& zeichne)
{
    // Every failure shows error text 583–585 and makes Blatt return false.
    auto fehler = [] {
        platform::messageDlg(fields::Meldungen(583, 585), platform::MsgKind::Error, platform::mbOK, 0);
        return false;
    };
    // The sheet is recorded first, so a drawing that throws fails before any printer is opened or
    // any page is started.
    platform::TAufnahmeFlaeche aufnahme;
    try {
        zeichne(aufnahme);
    } catch (...) {
        return fehler();
    }

    QPainter papierMaler;
    std::unique_ptr<QPagedPaintDevice> papier;
    QPainter* maler = nullptr;
    QPagedPaintDevice* drucker = nullptr;
    try {
        if (d->wahl.Pdf) {
            // The first PDF sheet creates the writer and begins its painter. Later sheets only add
            // a page on the same writer, so the whole run writes one file.
            if (!d->pdf) {
                d->pdf = NeuerDrucker(d->wahl, d->pdfDatei);
                if (!d->pdf)
                    return fehler();
                DruckerEinrichten(*d->pdf, d->titel, 1);
                if (!d->pdfMaler.begin(d->pdf.get())) {
                    // The writer is dropped when its painter cannot begin, so the next sheet tries
                    // to create it afresh.
                    d->pdf.reset();
                    return fehler();
                }
            } else {
                d->pdf->newPage();
            }
            maler = &d->pdfMaler;
            drucker = d->pdf.get();
        } else {
            // On paper, each sheet is a printer job of its own, with a new device and painter. The
            // copy count is at least 1.
            papier = NeuerDrucker(d->wahl, d->pdfDatei);
            if (!papier)
                return fehler();
            DruckerEinrichten(*papier, d->titel, std::max(1, d->wahl.Kopien));
            if (!papierMaler.begin(papier.get()))
                return fehler();
            maler = &papierMaler;
            drucker = papier.get();
        }
        // save and restore keep this sheet's pen and font from carrying over on the shared PDF
        // painter.
        maler->save();
        TDruckerFlaeche flaeche(*maler, *drucker, pixelProEinheit(*drucker));
        aufnahme.AbspielenAuf(flaeche);
        maler->restore();
        d->seiten += flaeche.seiten;
        // Ending the paper painter finishes that job. The PDF painter stays open for the next
        // sheet.
        if (papierMaler.isActive())
            papierMaler.end();
    } catch (...) {
        if (papierMaler.isActive())
            papierMaler.end();
        return fehler();
    }
    return true;
}

// ---- the jobs ---------------------------------------------------------------

bool DruckeDiagrammblatt(const positions::Position& pos, TDruckflaeche& canvas)
{
    // No diagram is drawn for outdated valve results, regulators or records carrying sibling data.
    // A false return means no sheet.
    if (!pos.VentilErgebnisseAktuell() || valves::IstRegler(pos.Ventilbauart) || pos.SchwesterStatus > 0)
        return false;
    // The chart is drawn by the widget layer: without it there is no sheet.
    constexpr int kBreite = 680, kHoehe = 500;
    if (!dienste().diagramm)
        return false;
    // Recorded as vectors, so that paper and PDF get sharp lines and real
    // text.
    QPicture bild;
    {
        QPainter maler(&bild);
        maler.setRenderHint(QPainter::Antialiasing);
        if (!dienste().diagramm(pos, maler, QRectF(0, 0, kBreite, kHoehe)))
            return false;
    }
    bild.setBoundingRect(QRect(0, 0, kBreite, kHoehe));

    canvas.TextOut(0, 0, QString());
    canvas.Font = platform::DruckSchrift{};
    canvas.Font.Zeichensatz = fields::Texte().Zeichensatz;
    canvas.Font.Hoehe = 39;
    canvas.Stiftbreite = 2;
    int y = DruckY0(pos);
    int x0 = DruckX0(pos);
    int textIndex = 0;
    DruckeSeitenkopf(pos, canvas, y, x0, textIndex);
    // The chart is 680 wide and is stretched over the 1700 units from x0+210 to x0+1910, so s =
    // 2.5. Its height of 500 therefore becomes 1250 units, starting at y+300.
    const double s = 1700.0 / kBreite;
    canvas.VektorbildStrecken(x0 + 210, -(y + 300), x0 + 1910, -(y + int(std::lround(kHoehe * s)) + 300), bild);
    return true;
}

bool AntriebsergebnisseVeraltet(const positions::Position& pos)
{
    return pos.Ventilbauart == QLatin1String("STD") && pos.AntriebBerechenbar && !pos.AntriebErgebnisseAktuell();
}

void DruckePosition(const positions::Position& pos, const DruckAuswahl& a, const DruckerWahl& wahl,
                    const QString& titel, const QString& pdfDatei)
{
    // The job lives only for this call, so any PDF it opened is finished when the call returns.
    TDruckauftrag auftrag(wahl, titel, pdfDatei);
    DruckePosition(pos, a, auftrag);
}

void DruckePosition(const positions::Position& pos, const DruckAuswahl& a, TDruckauftrag& auftrag)
{
    // The hourglass is switched off while a dialog waits for an answer and switched back on
    // afterwards.
    Sanduhr sanduhr;
    const bool ventilAktuell = pos.VentilErgebnisseAktuell();

    bool berechnung = a.Kordanberchnungsblatt;
    auto frage = [&sanduhr](int von, int bis) {
        sanduhr.aus();
        const bool ja = platform::messageDlg(fields::Meldungen(von, bis), platform::MsgKind::Confirmation, platform::mbYesNo,
                                             0) == platform::ModalResult::Yes;
        sanduhr.an();
        return ja;
    };
    // A "no" drops the calculation sheet. The actuator question comes only if the sheet is still
    // wanted. Example: with outdated valve results and a "no", the actuator question is skipped.
    if (berechnung && !ventilAktuell)
        berechnung = frage(220, 224);
    if (berechnung && a.antriebsdaten && AntriebsergebnisseVeraltet(pos))
        berechnung = frage(394, 398);

    bool zusatz = a.kordanzusatzblatt;
    // The additional sheet needs current valve results. The error is shown once, and the sheet is
    // dropped from every copy.
    if (zusatz && !ventilAktuell) {
        sanduhr.aus();
        platform::messageDlg(fields::Meldungen(275, 278), platform::MsgKind::Error, platform::mbOK, 0);
        sanduhr.an();
        zusatz = false;
    }

    const bool seite2 = SchwesterSeite2(pos);
    // Only a drawn diagram takes a page (regulators and sibling data have none).
    platform::TAufnahmeFlaeche diagramm;
    // The diagram is recorded once, before the loop, and played back for each copy.
    const bool mitDiagramm = a.KordangrafikBlatt && ventilAktuell && DruckeDiagrammblatt(pos, diagramm);
    // Each copy prints the chosen sheets in the same order. There is always at least one copy,
    // even when Kopien is zero or negative.
    for (int kopie = 0; kopie < std::max(1, a.Kopien); ++kopie) {
        if (berechnung)
            auftrag.Blatt([&](TDruckflaeche& c) {
                DruckeBerechnungsblatt(pos, a, c, true);
                if (seite2) {
                    // The sibling's second page follows on a new page inside the same sheet, so on
                    // paper it goes out in the same job.
                    c.NeueSeite();
                    DruckeSchwesterSeite2(c, true);
                }
            });
        if (zusatz)
            auftrag.Blatt([&pos](TDruckflaeche& c) { DruckeZusatzblatt(pos, c); });
        if (mitDiagramm)
            auftrag.Blatt([&diagramm](TDruckflaeche& c) { diagramm.AbspielenAuf(c); });
        if (a.isablatt)
            auftrag.Blatt([&pos](TDruckflaeche& c) { DruckeEmfVorlage(pos, c, QStringLiteral("ISABLATT")); });
        if (a.DINIECBLATT)
            auftrag.Blatt([&pos](TDruckflaeche& c) { DruckeEmfVorlage(pos, c, QStringLiteral("IECBLATT")); });
    }
}

} // namespace printing
