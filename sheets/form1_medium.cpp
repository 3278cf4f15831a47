// The medium-property driver and the result state of the position window.
#include "sheets/form1.h"

#include "sheets/blatt_medium.h"
#include "sheets/editorbasis.h"
#include "sheets/flashing.h"
#include "sheets/posdatei.h"
#include "sheets/routinen.h"
#include "sheets/widgets.h"

#include "fields/felder.h"
#include "fields/referenzdb.h"
#include "fields/zahltexte.h"
#include "fluids/medconstdata.h"
#include "fluids/medien/mediumauswahl.h"
#include "platform/dialogs.h"
#include "positions/posformat.h"
#include "valves/rechenzellen.h"

#include <QTableWidget>

namespace sheets {

namespace {

const QColor kSchwarz(0, 0, 0);
const QColor kGrau(0x80, 0x80, 0x80); // 8421504

void setzeSchrift(TGitter* grid, const QColor& farbe)
{
    QPalette pal = grid->palette();
    pal.setColor(QPalette::Text, farbe);
    grid->setPalette(pal);
}

} // namespace

void ValueCellText(bool negativErlaubt, QString& text, double wert)
{
    if (wert == 0 || (wert < 0 && !negativErlaubt))
        text.clear();
    else
        text = fields::FormatiereSignifikant(wert);
}

bool TForm1::GridAktuell(const TGitter* grid) const
{
    // The grid's colour shows the record's flag; it is never read back.
    if (grid == ergebnis4grid || grid == ergebnis5grid)
        return AntriebErgebnisseAktuell();
    return VentilErgebnisseAktuell();
}

void TForm1::speedExtraRegel()
{
    const bool aus = SchwesterStatus <= 0
                     && (!GridAktuell(ergebnis1grid) || (AntriebBerechenbar && !GridAktuell(ergebnis4grid)));
    emit speedExtraFreigeben(!aus);
}

void TForm1::MarkResultsOutdated()
{
    fields::TPositionsModell::MarkResultsOutdated();
    for (TGitter* g : {ergebnis1grid, ergebnis2grid, ergebnis3grid, ergebnis4grid, ergebnis5grid})
        setzeSchrift(g, kGrau);
    if (SchwesterStatus <= 0)
        emit speedExtraFreigeben(false);
}

void TForm1::MarkActuatorResultsOutdated()
{
    Position::MarkActuatorResultsOutdated();
    setzeSchrift(ergebnis4grid, kGrau);
    setzeSchrift(ergebnis5grid, kGrau);
    if (SchwesterStatus <= 0 && AntriebBerechenbar)
        emit speedExtraFreigeben(false);
}

void TForm1::MarkValveResultsCurrent()
{
    fields::TPositionsModell::MarkValveResultsCurrent();
    for (TGitter* g : {ergebnis1grid, ergebnis2grid, ergebnis3grid})
        setzeSchrift(g, kSchwarz);
    if (!AntriebBerechenbar)
        emit speedExtraFreigeben(true);
}

void TForm1::MarkActuatorResultsCurrent()
{
    fields::TPositionsModell::MarkActuatorResultsCurrent();
    setzeSchrift(ergebnis4grid, kSchwarz);
    setzeSchrift(ergebnis5grid, kSchwarz);
    emit speedExtraFreigeben(true);
}



void TForm1::ComputeMediumProperties(QWidget* control, int fall, bool fragen, int modus, bool blattAktualisieren)
{
    Q_UNUSED(control);
    const bool rechnen = [&] {
        if (p1[fall] == 0)
            return false;
        if (modus <= 0 && t1[fall] == 0 && Zelle(prodagrid, fall, 4).isEmpty())
            return false;
        if (MediumNr < 0)
            return false;
        if (!fragen)
            return true;
        if (!blattAktualisieren && MediumColumnEmpty(*this, fall))
            return true;
        // Takeover of medium data: category wieMed (never, after a
        // message, always).
        switch (fields::Kategoriemodus[4]) {
        case 2:
            return true;
        case 1:
            if (MediumAntwort == 0) {
                const auto antwort = platform::messageDlg(fields::DbMeldungsText(75) + fields::DbMeldungsText(76),
                                                          platform::MsgKind::Confirmation,
                                                          platform::mbYesNo | platform::mbHelp, 11150, this);
                MediumAntwort = int(antwort);
            }
            return MediumAntwort == int(platform::ModalResult::Yes);
        default:
            return false;
        }
    }();
    if (rechnen) {
        fluids::MedConstData& d = medien::MedKonst;
        medien::SelectMediumIfChanged(Mediumname, MediumNr);
        medien::ReadOperatingCase(*this, fall, d);
        if (!d.MedCalcProc)
            return;
        medien::MedCalcProc(d);
        if (modus > 0) {
            ts[fall] = d.Ts1;
            return;
        }
        MediumAusDatenbank[std::size_t(fall - 1)] = true;
        medien::WriteMediumResults(*this, fall, d);

        // The medium grid, then an open medium sheet, whose write-back would
        // otherwise put its old values over these.
        struct Zeile {
            int zeile;
            double wert;
            bool negativ;
        };
        std::vector<Zeile> zeilen;
        if (Zustand == 0)
            zeilen = {{1, rho[fall], false}, {2, pv[fall], true}, {3, pc[fall], false}, {4, ny[fall], false}};
        else if (Zustand == 1)
            zeilen = {{1, rho[fall], false}, {2, kappa[fall], false}, {3, ny[fall], false}};
        else if (Zustand == 2)
            zeilen = {{1, rho[fall], false}, {2, kappa[fall], false}, {3, z[fall], false}, {4, ny[fall], false}};
        for (const Zeile& z_ : zeilen) {
            QString text;
            ValueCellText(z_.negativ, text, z_.wert);
            SetzeZelle(meddagrid, fall, z_.zeile, text);
        }
        MediumblattAktualisieren(*this, fall);
    }
    UpdateFlashingMenu(*this);
}

} // namespace sheets
