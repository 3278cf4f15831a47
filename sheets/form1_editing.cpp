// Editing in the position window: header fields and combos, keyboard flow,
// page buttons, and the opening of the data-sheet editors from the summary
// grids.
#include "sheets/form1.h"
#include "sheets/druck_auftrag.h"

#include "editors/dienste.h"
#include "editors/editorbasis.h"
#include "editors/flashing.h"
#include "editors/routinen.h"
#include "editors/widgets.h"

#include "fields/comboBok_widgets.h"
#include "fields/referenzdb.h"
#include "fields/zahltexte.h"
#include "fluids/medien/mediennamen.h"
#include "printing/druckvorschau_widgets.h"
#include "platform/dialogs.h"
#include "valves/faelle.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QMouseEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

#include <utility>

namespace sheets {

namespace {

bool istEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

struct EditorPlatz {
    editors::EditorArt art;
    bool hauptfensterBesitzer; // else the application owns it
    int dx, dy;
};

constexpr EditorPlatz kPlaetze[] = {
    {editors::EditorArt::Prozess, false, -108, -90},   {editors::EditorArt::Medium, false, -108, -90},
    {editors::EditorArt::VentilStd1, true, 168, 12},   {editors::EditorArt::VentilRoh1, true, 162, 22},
    {editors::EditorArt::VentilStd2, true, 98, -105},  {editors::EditorArt::Rohr, false, 172, 18},
    {editors::EditorArt::Antrieb, true, 147, 20},      {editors::EditorArt::Ergebnis1, false, -104, 110},
    {editors::EditorArt::Ergebnis2, false, -127, 109}, {editors::EditorArt::Ergebnis3, false, -119, 120},
};

} // namespace

// ---- editors ---------------------------------------------------------------

void TForm1::OeffneEditor(editors::EditorArt art)
{
    const bool frei = Satz().Katalog == u"Frei";
    const bool std = Satz().Ventilbauart == u"STD";
    const bool roh = valves::IstRegler(Satz().Ventilbauart);
    bool erlaubt = true;
    editors::TSeitenKnopf* knopf = nullptr;
    switch (art) {
    case editors::EditorArt::Prozess: knopf = prozessdp; break;
    case editors::EditorArt::Medium: knopf = mediumsdp; break;
    case editors::EditorArt::VentilStd1: erlaubt = frei && std; knopf = ventd1l; break;
    case editors::EditorArt::VentilRoh1: erlaubt = frei && roh; knopf = ventd1l; break;
    case editors::EditorArt::VentilStd2: erlaubt = frei && std; knopf = ventd2l; break;
    case editors::EditorArt::Rohr: knopf = rohrdl; break;
    case editors::EditorArt::Antrieb: erlaubt = frei && std; knopf = antdal; break;
    case editors::EditorArt::Ergebnis1: knopf = ergebnis1l; break;
    case editors::EditorArt::Ergebnis2: knopf = ergebnis2l; break;
    case editors::EditorArt::Ergebnis3: erlaubt = Satz().Rechenstandard != u"DIN IEC"; knopf = ergebnis3l; break;
    // The catalog editor has no page button: the valve's catalog columns
    // open it (KatalogEditorOeffnen).
    case editors::EditorArt::Katalog: break;
    }
    const editors::EditorFabrik* fabrik = EditorFabrikVon(art);
    if (!erlaubt || !fabrik)
        return;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool warGespeichert = Satz().Gespeichert;
    const bool ventilAktuell = Satz().VentilErgebnisseAktuell();
    const bool antriebAktuell = Satz().AntriebErgebnisseAktuell();

    // One editor of a kind: an open one commits and goes first.
    bool frei_ = true;
    if (editors::TEditorBasis* alt = editors::TEditorBasis::Offen(art))
        frei_ = alt->Deaktivieren();
    if (frei_) {
        const EditorPlatz* platz = nullptr;
        for (const auto& p : kPlaetze)
            if (p.art == art)
                platz = &p;
        QWidget* haupt = window();
        if (editors::TEditorBasis* e = (*fabrik)(*this, platz->hauptfensterBesitzer ? haupt : nullptr)) {
            e->setWindowTitle(knopf->text() + QStringLiteral("  [") + windowTitle() + QStringLiteral("]"));
            e->adjustSize();
            e->Platziere(haupt->frameGeometry(), platz->dx, platz->dy);
            e->show();
            // A window manager need not focus a tool window it maps: the
            // sheet asks for the keyboard, so that typing goes on in it.
            e->activateWindow();
        }
    }
    // Opening alone changes nothing.
    Satz().setgespeichert(warGespeichert);
    if (ventilAktuell)
        Satz().MarkValveResultsCurrent();
    if (antriebAktuell)
        Satz().MarkActuatorResultsCurrent();
    QApplication::restoreOverrideCursor();
}

void TForm1::gridDoppelklick(editors::TGitter* grid)
{
    if (grid == prodagrid)
        OeffneEditor(editors::EditorArt::Prozess);
    else if (grid == meddagrid)
        OeffneEditor(editors::EditorArt::Medium);
    else if (grid == venda1grid)
        OeffneEditor(Satz().Ventilbauart == u"STD" ? editors::EditorArt::VentilStd1 : editors::EditorArt::VentilRoh1);
    else if (grid == venda2grid)
        OeffneEditor(editors::EditorArt::VentilStd2);
    else if (grid == rohrdagrid)
        OeffneEditor(editors::EditorArt::Rohr);
    else if (grid == antdagrid)
        OeffneEditor(editors::EditorArt::Antrieb);
    else if (grid == ergebnis1grid)
        OeffneEditor(editors::EditorArt::Ergebnis1);
    else if (grid == ergebnis2grid)
        OeffneEditor(editors::EditorArt::Ergebnis2);
    else if (grid == ergebnis3grid)
        OeffneEditor(editors::EditorArt::Ergebnis3);
}

void TForm1::seitenKnopfKlick(editors::TSeitenKnopf* k)
{
    if (k == kopfdp || k == prozessdp || k == mediumsdp) {
        TabbedNotebook1->ZeigeSeite(k == kopfdp ? 0 : k == prozessdp ? 1 : 2);
        TabbedNotebook1->setFocus();
    } else if (k == ventd1l || k == ventd2l || k == rohrdl)
        TabbedNotebook2->ZeigeSeite(k == ventd1l ? 0 : k == ventd2l ? 1 : 2);
    else if (k == antdal) {
        if (TabbedNotebook2->currentIndex() != 3) {
            TabbedNotebook2->ZeigeSeite(3);
            TabbedNotebook3->ZeigeSeite(3);
        }
    } else if (k == ergebnis1l || k == ergebnis2l || k == ergebnis3l || k == ergebnis4l)
        TabbedNotebook3->ZeigeSeite(k == ergebnis1l ? 0 : k == ergebnis2l ? 1 : k == ergebnis3l ? 2 : 3);
}

void TForm1::seitenKnopfDoppelklick(editors::TSeitenKnopf* k)
{
    editors::TGitter* grid = k == prozessdp  ? prodagrid
                         : k == mediumsdp ? meddagrid
                         : k == ventd1l   ? venda1grid
                         : k == ventd2l   ? venda2grid
                         : k == rohrdl    ? rohrdagrid
                         : k == antdal    ? antdagrid
                         : k == ergebnis1l ? ergebnis1grid
                         : k == ergebnis2l ? ergebnis2grid
                         : k == ergebnis3l ? ergebnis3grid
                                           : nullptr;
    if (grid)
        gridDoppelklick(grid);
}

void TForm1::ProzessSeiteOeffnen()
{
    TabbedNotebook1->ZeigeSeite(1);
    prodagrid->setFocus();
    prodagrid->setCurrentCell(1, 1);
    gridDoppelklick(prodagrid);
}

// ---- header fields -------------------------------------------------------

void TForm1::fokusFarben(QWidget* w, bool an)
{
    editors::SetzeFokusfarben(w, an);
}

void TForm1::poseditExit()
{
    // The new number is stored before the question: a focus-out that the
    // question itself causes finds nothing to ask.
    const QString text = posedit->text();
    const QString alt = std::exchange(Satz().PosNr, text);
    if (!HatEigeneDatei()) {
        // No file to name after the number.
    } else if (!alt.isEmpty() && text != alt) {
        const QString frage = fields::DbMeldungsText(17) + windowTitle() + fields::DbMeldungsText(18) + text
                              + QStringLiteral(".pos") + fields::DbMeldungsText(19);
        if (platform::messageDlg(frage, platform::MsgKind::Confirmation, platform::mbYesNo | platform::mbHelp, 11050,
                                 this)
            == platform::ModalResult::Yes)
            editors::FileNameFromPositionNumber(*this);
    } else if (alt.isEmpty() && !text.isEmpty())
        editors::FileNameFromPositionNumber(*this);
    fokusFarben(posedit, false);
}

void TForm1::messeditExit()
{
    Satz().MessNr = messedit->text();
    fokusFarben(messedit, false);
}

void TForm1::posnrlClick()
{
    printing::Druckvorschau().vorschauAufrufen(Satz(), DruckbefehlVon(*this));
}

void TForm1::MediumCBoxEnter()
{
    editors::ComboEnterRemember(MediumCBox);
    Satz().Eintrittstext = Satz().Mediumname;
}

void TForm1::MediumCBoxChange()
{
    const QString text = MediumCBox->currentText();
    int index = MediumCBox->currentIndex();
    if (index < 0 || MediumCBox->itemText(index) != text)
        index = MediumCBox->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    const int nummer = index >= 0 ? MediumCBox->itemData(index).toInt() : -1;
    if (index >= 0 && nummer == medien::kKeinMediumNummer) {
        // "...": the media window; the medium stays.
        MediumCBox->setCurrentIndex(-1);
        MediumCBox->setEditText(Satz().Mediumname);
        emit mediumFensterOeffnen();
        return;
    }
    Satz().MediumAntwort = 0;
    Satz().MediumAusDatenbank.fill(false);
    Satz().MediumNr = index < 0 || index >= medien::Mediumliste.Count() ? -1 : nummer;
    if (Satz().MediumNr >= 0)
        medien::RememberMediumUsed(Satz().MediumNr, text);
    Satz().Mediumname = text;
    if (Satz().MediumNr >= 0 && Satz().MediumNr <= 2)
        Satz().SetzeZustand(Satz().MediumNr);
    ChangeSS();
    editors::EnableMediumCalculation(*this, true);
}

void TForm1::MediumCBoxAktiviert()
{
    // The editable combo commits its text when its field loses the focus
    // (Tab, a menu, its own list or another window taking it): a text its
    // inline completion filled up to an entry becomes that entry and the
    // combo reports an activation, from inside the focus change. That is
    // no choice: typing "." shows "...", and the media window opened from
    // a menu's opening left the menu bar on a window that was gone. A user
    // chooses in the field itself: the field holds the focus and no popup
    // is up (the combo's own list has closed before it reports).
    const bool gewaehlt = MediumCBox->lineEdit() && MediumCBox->lineEdit()->hasFocus()
                          && !QApplication::activePopupWidget();
    if (gewaehlt) {
        MediumCBoxChange();
        return;
    }
    const int index = MediumCBox->currentIndex();
    if (index >= 0 && MediumCBox->itemData(index).toInt() == medien::kKeinMediumNummer) {
        // "..." was not chosen: the field shows the position's medium.
        MediumCBox->setCurrentIndex(-1);
        MediumCBox->setEditText(Satz().Mediumname);
        return;
    }
    // A medium completed by the commit is the one the field shows, so the
    // position takes it, once the focus change is over: taking it may ask
    // (a new state's limits).
    QTimer::singleShot(0, this, [this, text = MediumCBox->currentText()] {
        if (MediumCBox->currentText() == text && text != Satz().Mediumname)
            MediumCBoxChange();
    });
}

void TForm1::MediumCBoxExit()
{
    if (Satz().Mediumname != Satz().Eintrittstext && !Satz().Eintrittstext.isEmpty()) {
        bool behalten = false;
        if (Satz().MediumNr == -1 && !positions::MediumdatenLeer(Satz().Tab(positions::Tabelle::Medium))) {
            behalten = platform::messageDlg(fields::Meldungen(192, 194), platform::MsgKind::Confirmation,
                                            platform::mbYesNo | platform::mbHelp, 11100, this)
                       == platform::ModalResult::Yes;
        }
        if (!behalten) {
            Satz().LoescheMediumsdaten();
            editors::UpdateFlashingMenu(*this);
            Satz().CaptionMediumGrid();
        }
    }
    Satz().Eintrittstext = Satz().Mediumname;
    editors::ComboExitRestore(MediumCBox);
}

void TForm1::zustandcboxChange()
{
    Satz().MediumAntwort = 0;
    if (zustandcbox->currentIndex() != Satz().Zustand)
        Satz().SetzeZustand(zustandcbox->currentIndex());
    ChangeSS();
}

void TForm1::ventilbauformcboxChange()
{
    if (!Satz().Ventil || !Satz().VentilImAufbau)
        Satz().VentilObjektErzeugen();
    Satz().Change();
}

void TForm1::antriebbauformcboxChange()
{
    fields::RufeAntBaufC(Satz());
    Satz().Change();
}

void TForm1::einsatzbercboxChange()
{
    Satz().Change();
    // The liquid limit of the self-operated designs follows the area.
    valves::UpdateVelocityLimit(Satz(), Satz().Zellen(), Satz().Zustand, Satz().maxw_ui, Satz().AngebotenerEinsatzbereich(),
                                valves::Grenzwertanlass::Einsatzbereich);
    Satz().SetzeMaxAustrittsgeschwindigkeit(Satz().MaxAustrittsgeschwindigkeit);
}

void TForm1::ControlSeiteMouseDown()
{
    // The first control of a column page is its grid; its double click
    // opens the column's editor.
    QWidget* seite = RechteSeite->currentWidget();
    if (!seite)
        return;
    const auto kinder = seite->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    if (kinder.isEmpty())
        return;
    if (auto* gitter = qobject_cast<QTableWidget*>(kinder.first()))
        emit gitter->cellDoubleClicked(gitter->currentRow(), gitter->currentColumn());
}

// ---- keys and focus ----------------------------------------------------------

void TForm1::keyPressEvent(QKeyEvent* event)
{
    // Enter never presses a default button here.
    if (istEnter(event->key()))
        return;
    QWidget::keyPressEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == RechteSeite && event->type() == QEvent::MouseButtonDblClick) {
        // A double click on a page's free area, passed up to the page control.
        ControlSeiteMouseDown();
        return true;
    }
    if (watched == posnrl && event->type() == QEvent::MouseButtonRelease) {
        // A click: the left button let go over the caption.
        const auto* maus = static_cast<QMouseEvent*>(event);
        if (maus->button() == Qt::LeftButton && posnrl->rect().contains(maus->position().toPoint())) {
            posnrlClick();
            return true;
        }
    }
    QObject* quelle = watched;
    if (MediumCBox->lineEdit() && watched == MediumCBox->lineEdit())
        quelle = MediumCBox;
    if (event->type() == QEvent::FocusIn) {
        if (quelle == posedit || quelle == messedit)
            fokusFarben(static_cast<QWidget*>(quelle), true);
        else if (quelle == MediumCBox)
            MediumCBoxEnter();
        else if (quelle == zustandcbox || quelle == ventilbauformcbox || quelle == antriebbauformcbox
                 || quelle == einsatzbercbox) {
            editors::ComboEnterRemember(static_cast<QComboBox*>(quelle));
            Satz().Eintrittstext = Satz().Mediumname;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // A menu or list popping up, the menu bar taking the keys for its
        // mnemonic, or another window activated, takes the focus without
        // leaving the field: its exit (which may ask a modal
        // question) runs when the user really leaves it, never inside the
        // menu's own event handling.
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(event)->reason();
        if (grund == Qt::PopupFocusReason || grund == Qt::MenuBarFocusReason || grund == Qt::ActiveWindowFocusReason)
            return QWidget::eventFilter(watched, event);
        // The exits of the item number and the medium may ask: a box opened
        // inside the focus change would take the activation while Qt is
        // still moving the focus, so they run once the change is over
        // (or at once where a save or close commits the field).
        if (quelle == posedit) {
            if (ausgangSofort_)
                poseditExit();
            else
                QTimer::singleShot(0, this, &TForm1::poseditExit);
        } else if (quelle == messedit) {
            messeditExit();
        } else if (quelle == MediumCBox && watched == MediumCBox->lineEdit()) {
            if (ausgangSofort_) {
                MediumCBoxExit();
            } else {
                // The next header combo's entry overwrites the text the
                // medium had on entry: the exit compares with this one.
                QTimer::singleShot(0, this, [this, eintritt = Satz().Eintrittstext] {
                    Satz().Eintrittstext = eintritt;
                    MediumCBoxExit();
                });
            }
        }
        else if (quelle == zustandcbox || quelle == ventilbauformcbox || quelle == antriebbauformcbox
                 || quelle == einsatzbercbox)
            editors::ComboExitRestore(static_cast<QComboBox*>(quelle));
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (auto* grid = qobject_cast<editors::TGitter*>(quelle)) {
            if (istEnter(key)) {
                gridDoppelklick(grid);
                return true;
            }
        } else if (istEnter(key)) {
            if (quelle == posedit)
                messedit->setFocus();
            else if (quelle == messedit)
                MediumCBox->setFocus();
            else if (quelle == MediumCBox)
                zustandcbox->setFocus();
            else if (quelle == zustandcbox)
                ventilbauformcbox->setFocus();
            else if (quelle == ventilbauformcbox)
                antriebbauformcbox->setFocus();
            else if (quelle == antriebbauformcbox) {
                if (einsatzbercbox->isVisible())
                    einsatzbercbox->setFocus();
                else
                    ProzessSeiteOeffnen();
            } else if (quelle == einsatzbercbox)
                ProzessSeiteOeffnen();
            else
                return QWidget::eventFilter(watched, event);
            return true;
        } else if (key == Qt::Key_Delete && quelle == einsatzbercbox) {
            einsatzbercbox->setCurrentIndex(-1);
            valves::UpdateVelocityLimit(Satz(), Satz().Zellen(), Satz().Zustand, Satz().maxw_ui, -1,
                                        valves::Grenzwertanlass::Einsatzbereich);
            Satz().SetzeMaxAustrittsgeschwindigkeit(Satz().MaxAustrittsgeschwindigkeit);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace sheets
