// F2: the valve sizing of a position (valves::Dimensioniere on the record)
// with this window as its view, and the window's part of it: cursor, open
// sheets, pages.
#include "sheets/form1.h"

#include "editors/blatt_medium.h"
#include "editors/blatt_prozess.h"
#include "editors/editorbasis.h"
#include "editors/flashing.h"
#include "editors/routinen.h"
#include "editors/widgets.h"

#include "fields/einheiten.h"
#include "fields/felder.h"
#include "fields/numtext.h"
#include "fields/referenzdb.h"
#include "fields/zahltexte.h"
#include "platform/dialogs.h"
#include "valves/dimensionierung.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>

#include <array>

namespace sheets {

// ---- the view of the sizing ---------------------------------------------

void TForm1::WarteCursor()
{
    // Qt stacks override cursors, so each call here needs its own restoreOverrideCursor
    // (CursorWiederherstellen) to be undone.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TForm1::CursorZurueck()
{
    platform::restoreCursors();
}

void TForm1::PfeilCursor()
{
    QApplication::setOverrideCursor(Qt::ArrowCursor);
}

void TForm1::CursorWiederherstellen()
{
    QApplication::restoreOverrideCursor();
}

void TForm1::MediumblattAktualisieren(int fall)
{
    editors::MediumblattAktualisieren(*this, fall);
}

void TForm1::FlashingBefehl(bool frei)
{
    editors::FlashingBefehlFreigeben(frei);
}

void TForm1::FlashingdatenZeigen()
{
    editors::Flashdaten().Zeigen(*this);
}

namespace {

// The process sheet open over this window, or null.
editors::TEditorBasis* eigenesProzessblatt(TForm1& f)
{
    editors::TEditorBasis* blatt = editors::TEditorBasis::Offen(editors::EditorArt::Prozess);
    // A process sheet that is open for another position's window does not count and gives null.
    return blatt && &blatt->Form() == &f ? blatt : nullptr;
}

} // namespace

// Returns true and fills text only when the case's edit exists; otherwise text is left untouched.
bool TForm1::ProzessblattT1(int fall, QString& text)
{
    QLineEdit* te = editors::ProzessblattT1Edit(*this, fall);
    if (te)
        text = te->text();
    return te != nullptr;
}

void TForm1::ProzessblattT1Setzen(int fall, const QString& text)
{
    QLineEdit* te = editors::ProzessblattT1Edit(*this, fall);
    if (!te)
        return;
    te->setText(text);
    // The edits of all three cases are passed, not only the one just set, together with the
    // record's t1 cells of cases 1 to 3.
    editors::CopyCaseToEmptyCases(editors::ProzessblattT1Edit(*this, 1), editors::ProzessblattT1Edit(*this, 2), editors::ProzessblattT1Edit(*this, 3),
                         Satz().Eingabefehler, Satz().t1[1], Satz().t1[2], Satz().t1[3]);
}

QWidget* TForm1::Prozessblattfenster()
{
    editors::TEditorBasis* blatt = eigenesProzessblatt(*this);
    // Without its own process sheet, this window serves as the parent, so callers always get a
    // widget.
    return blatt ? static_cast<QWidget*>(blatt) : this;
}

void TForm1::SchwesterPanelVerbergen()
{
    DomDRUXPanel->hide();
}

void TForm1::ErgebnisseitenZeigen()
{
    // The result pages stay on the valve data.
    if (TabbedNotebook2->currentIndex() == 3)
        TabbedNotebook2->ZeigeSeite(0);
    if (TabbedNotebook3->currentIndex() == 3)
        TabbedNotebook3->ZeigeSeite(0);
    // The grid is chosen before any page change. The second valve-data page keeps its grid; any
    // other page falls back to page 0 and the first grid. Focus is set only when the grid is
    // visible.
    editors::TGitter* g = TabbedNotebook2->currentIndex() == 1 ? venda2grid : venda1grid;
    if (TabbedNotebook2->currentIndex() != 1)
        TabbedNotebook2->ZeigeSeite(0);
    g->setCurrentCell(0, 1);
    if (g->isVisible())
        g->setFocus();
}

// ---- checks -------------------------------------------------------------------

void TForm1::PruefeMindestDifferenzdruck()
{
    valves::PruefeMindestDifferenzdruck(Satz(), *this);
}

bool TForm1::PruefeDampfTemperatur(int c)
{
    return valves::DampfUnterSaettigung(Satz(), c, *this);
}

void TForm1::HebeDampfTemperaturenAn()
{
    QString liste;
    std::array<bool, 3> anheben{};
    for (int c = 1; c <= 3; ++c)
        if (!editors::Zelle(prodagrid, c, 4).isEmpty() && PruefeDampfTemperatur(c)) {
            anheben[std::size_t(c - 1)] = true;
            liste += u'+' + QString::number(c);
        }
    if (liste.isEmpty())
        return;
    const auto antwort = platform::messageDlg(fields::Meldungen(215, 215) + liste.mid(1) + fields::Meldungen(216, 217),
                                              platform::MsgKind::Information,
                                              platform::mbOK | platform::mbCancel | platform::mbHelp, 13150, this);
    // Cancel, Help or closing the box leaves every temperature unchanged.
    if (antwort != platform::ModalResult::OK)
        return;
    for (int c = 1; c <= 3; ++c) {
        if (!anheben[std::size_t(c - 1)])
            continue;
        double t = Satz().ts[c];
        // The saturation temperature ts[c] is converted into the unit t1 is shown in. It is then
        // written to the record and, with two decimals, to the grid.
        fields::ConvertUnit(Satz(), QStringLiteral("t"), t, fields::UnitTableTemperature, Satz().Einheitenoffset + 2, Satz().t1_ui, c);
        Satz().t1[c] = t;
        editors::SetzeZelle(prodagrid, c, 4, fields::FormatiereZweiDezimal(t));
    }
}

// ---- the driver -------------------------------------------------------------

void TForm1::ventilberechnen()
{
    // An open sheet of this position commits first.
    if (!editors::TEditorBasis::AlleSchliessen(this))
        return;
    valves::Dimensioniere(Satz(), *this);
}

} // namespace sheets
