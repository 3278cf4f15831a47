/*
 * Shared editing routines, most acting on a position window or its record. Numbers are read with
 * either decimal separator, tried in turn. The unit-combo handlers keep the window's
 * TEinheitenwahl: entering a combo remembers its item index in `vorher`, and leaving it clears the
 * active case in `fall`, so enter and exit must come in pairs. Vapour pressure, steam saturation
 * and completeness checks hand the record and the window to the valves layer. The file-name
 * routines create and then remove a trial file before a name is taken.
 */
#include "editors/routinen.h"

#include "editors/dienste.h"
#include "editors/editorbasis.h"
#include "editors/positionsfenster.h"
#include "editors/widgets.h"

#include "fields/einheiten.h"
#include "fields/numtext.h"
#include "fields/optionen.h"
#include "fields/referenzdb.h"
#include "fields/zahltexte.h"
#include "platform/dialogs.h"
#include "platform/settings.h"
#include "valves/dimensionierung.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableWidget>

#include <algorithm>

namespace editors {

namespace {

// The point is tried first and the comma second; the first reading that succeeds gives `wert`.
bool leseZahl(const QString& text, double& wert)
{
    return fields::TextToFloat(text, u'.', wert) || fields::TextToFloat(text, u',', wert);
}

// Case 0 (no active case) and any value outside 1-3 give null, which every caller here passes only
// to null-guarded code.
QLineEdit* editVon(int fall, QLineEdit* e1, QLineEdit* e2, QLineEdit* e3)
{
    return fall == 1 ? e1 : fall == 2 ? e2 : fall == 3 ? e3 : nullptr;
}

} // namespace

// Switching off does not restore the earlier palette: it sets a white background and the
// application's window-text colour. A null widget is ignored.
void SetzeFokusfarben(QWidget* w, bool an)
{
    if (!w)
        return;
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, an ? fields::Fokushintergrund() : QColor(Qt::white));
    pal.setColor(QPalette::Text, an ? fields::Fokustext() : QApplication::palette().color(QPalette::WindowText));
    w->setPalette(pal);
}

// A null combo records -1 as the earlier index, so a later comparison sees a change.
void UnitComboEnter(QComboBox* combo, int activeCase, TEinheitenwahl& wahl, QLineEdit* e1, QLineEdit* e2,
                    QLineEdit* e3)
{
    ComboEnterRemember(combo);
    SetzeFokusfarben(editVon(activeCase, e1, e2, e3), true);
    wahl.vorher = combo ? combo->currentIndex() : -1;
}

void UnitComboEnter(QComboBox* combo, TEinheitenwahl& wahl, QLineEdit* e1, QLineEdit* e2, QLineEdit* e3)
{
    UnitComboEnter(combo, wahl.fall, wahl, e1, e2, e3);
}

// The case edit is uncoloured before `fall` is reset to 0; in the other order `editVon` would find
// no edit and the highlight would stay.
void UnitComboExit(QComboBox* combo, TEinheitenwahl& wahl, QLineEdit* e1, QLineEdit* e2, QLineEdit* e3)
{
    ComboExitRestore(combo);
    SetzeFokusfarben(editVon(wahl.fall, e1, e2, e3), false);
    wahl.fall = 0;
}

// Only Return and Enter act; `key` is never changed, so the caller still handles the key itself.
void UnitComboKeyDown(int activeCase, QLineEdit* e1, QLineEdit* e2, QLineEdit* e3, int& key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    if (QLineEdit* e = editVon(activeCase, e1, e2, e3))
        e->setFocus();
}

// Page Down returns before the Enter test, so it never moves to `next`.
void CaseEditKeyDown(QWidget* next, QComboBox* unitCombo, QLineEdit* edit, bool checkNumber, int& key)
{
    if (key == Qt::Key_PageDown) {
        if (unitCombo)
            unitCombo->setFocus();
        return;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    double wert = 0;
    // No edit, an empty text or `checkNumber` off count as readable. For example, text "abc" with
    // `checkNumber` on gives false: the focus goes to `next` and then straight back to `edit`.
    const bool lesbar = !checkNumber || !edit || edit->text().isEmpty() || leseZahl(edit->text(), wert);
    if (next)
        next->setFocus();
    if (!lesbar && edit)
        edit->setFocus();
}

void ComboEnterRemember(QComboBox* combo)
{
    SetzeFokusfarben(combo, true);
    if (combo && combo->lineEdit())
        combo->lineEdit()->deselect();
}

void ComboExitRestore(QComboBox* combo)
{
    SetzeFokusfarben(combo, false);
    if (combo && combo->lineEdit())
        combo->lineEdit()->deselect();
}

// Only cases 2 and 3 whose text is empty or exactly "0" are filled; any other text stays. For
// example, e1 "2.5", e2 "" and e3 "1" make e2 "2.5" and `wert2` equal to `wert1`, and leave e3 and
// `wert3` as they were.
void CopyCaseToEmptyCases(QLineEdit* e1, QLineEdit* e2, QLineEdit* e3, bool fehler, double wert1, double& wert2,
                          double& wert3)
{
    if (!fields::Optionen().Datenuebernahme || fehler || !e1)
        return;
    auto kopiere = [&](QLineEdit* e, double& wert) {
        if (e && (e->text().isEmpty() || e->text() == u"0")) {
            wert = wert1;
            e->setText(e1->text());
        }
    };
    kopiere(e2, wert2);
    kopiere(e3, wert3);
}

bool CheckVapourPressure(TPositionsfenster& form, int fall)
{
    return valves::Dampfdruckfehler(form.Satz(), fall, form);
}

// The sheet is the window holding `p1Edit`, and otherwise the open process editor; with neither,
// or with an empty p1 edit, nothing is checked and false is returned.
bool CheckP1AboveP2(QLineEdit* p1Edit, QLineEdit* p2Edit, const QComboBox* p1Einheit, const QComboBox* p2Einheit,
                    int fall, bool immerMelden)
{
    if (!p1Edit || p1Edit->text().isEmpty())
        return false;
    TEditorBasis* blatt = qobject_cast<TEditorBasis*>(p1Edit->window());
    if (!blatt)
        blatt = TEditorBasis::Offen(EditorArt::Prozess);
    if (!blatt)
        return false;
    TPositionsfenster& f = blatt->Form();
    auto einheit = [](const QComboBox* c, int sonst) { return c ? c->currentIndex() : sonst; };
    // Both pressures are converted from their shown units to one target unit index (0 for SI
    // positions, 2 otherwise), so the comparison does not depend on the combos.
    const int barA = f.Satz().Einheitensystem == u"SI" ? 0 : 2;
    double p1 = f.Satz().p1[fall], p2 = f.Satz().p2[fall];
    // The record's stored values are compared, not the edits' texts. A failed conversion of either
    // value ends the check quietly with false.
    try {
        fields::ConvertUnit(f.Satz(), QStringLiteral("p"), p1, fields::UnitTablePressure, einheit(p1Einheit, f.Satz().p1_ui), barA,
                            fall);
        fields::ConvertUnit(f.Satz(), QStringLiteral("p2"), p2, fields::UnitTablePressure, einheit(p2Einheit, f.Satz().p2_ui), barA,
                            fall);
    } catch (const fields::EinheitenFehler&) {
        return false;
    }
    if (p1 >= p2)
        return false;
    // The flag is set even when the message is held back for the focus.
    f.Satz().Eingabefehler = true;
    // While the user is still on the pair the message waits for its exit.
    const QWidget* fokus = QApplication::focusWidget();
    if (!immerMelden && fokus && (fokus == p1Edit || fokus == p2Edit))
        return true;
    // The sheet is raised so that the error dialog, parented to it, appears in front.
    blatt->raise();
    platform::messageDlg(fields::DbMeldungsText(69), platform::MsgKind::Error, platform::mbOK | platform::mbHelp, 13600,
                         blatt);
    p1Edit->setFocus();
    return true;
}

bool CheckSteamSaturation(TPositionsfenster& f, int k)
{
    return valves::DampfSaettigungPruefen(f.Satz(), k, f);
}

// Controls that are neither line edit nor combo pass untouched and leave the error flag as it was.
bool ParseControlValue(QWidget* control, TPositionsfenster& form)
{
    auto* edit = qobject_cast<QLineEdit*>(control);
    auto* combo = qobject_cast<QComboBox*>(control);
    if (!edit && !combo)
        return true;
    const QString text = edit ? edit->text() : combo->currentText();
    if (text.isEmpty()) {
        form.Satz().Eingabefehler = false;
        return true;
    }
    double wert = 0;
    // A readable text is written back in display format, so "1,5" and "1.5" end up shown the same
    // way.
    if (leseZahl(text, wert)) {
        const QString neu = fields::FloatToDisplayText(wert);
        if (edit)
            edit->setText(neu);
        else
            combo->setEditText(neu);
        form.Satz().Eingabefehler = false;
        return true;
    }
    if (QWidget* fenster = control->window())
        fenster->raise();
    platform::messageDlg(fields::DbMeldungsText(64), platform::MsgKind::Error, platform::mbOK | platform::mbHelp,
                         13100, control->window());
    form.Satz().Eingabefehler = true;
    control->setFocus();
    return false;
}

// The product goes through the display text, is parsed again and is then formatted with two
// decimals; for example, "1.5" with factor 2 becomes 3 written with two decimals. Empty or
// unreadable text returns false and is left alone.
bool ScaleNumberText(QString& text, double factor)
{
    double wert = 0;
    if (text.isEmpty() || !leseZahl(text, wert))
        return false;
    text = fields::FormatiereZweiDezimal(fields::ParseFloatText(fields::FloatToDisplayText(wert * factor)));
    return true;
}

bool ProcessDataComplete(int modus, int spalte, TPositionsfenster& form, bool melden, bool& spalteLeerOut)
{
    return valves::ProzessdatenVollstaendig(form.Satz(), modus, spalte, melden, spalteLeerOut, form);
}

// An open editor of the chosen kind is deactivated only when it belongs to this window; another
// position's sheet stays open.
void GotoPositionGridCell(TPositionsfenster& form, int seite, int zeile, int spalte)
{
    if (TEditorBasis* e = TEditorBasis::Offen(seite == 2 ? EditorArt::Prozess : EditorArt::Medium))
        if (&e->Form() == &form)
            e->Deaktivieren();
    // The flag is read after the deactivation; while it is set, the page and grid focus stay as
    // they were.
    if (form.Satz().Eingabefehler)
        return;
    // The page is shown before the grid takes the focus, so the focused grid is visible when its
    // current cell is set.
    form.TabbedNotebook1->ZeigeSeite(seite);
    TGitter* g = seite == 2 ? form.meddagrid : form.prodagrid;
    g->setFocus();
    g->setCurrentCell(zeile, spalte);
}

// Only the window's signal is emitted; whatever is connected to it enables or disables the
// command.
void EnableMediumCalculation(TPositionsfenster& form, bool frei)
{
    emit form.mediumBerechnungFreigeben(frei);
}

// The folder comes from the setting Verzeichnisse/Suchverzeichnis; when that is empty, the
// two-argument form uses the current directory.
bool TestFileNameCreatable(const QString& name)
{
    return TestFileNameCreatable(name, platform::ReadSettingString(QStringLiteral("Verzeichnisse"),
                                                                 QStringLiteral("Suchverzeichnis"), QString()));
}

// Names of four characters or fewer are never refused by the dot rule, because the prefix tested
// is empty. For "12.~os" the prefix is "12" and passes; for "12.3.~os" it is "12.3" and is
// refused.
bool TestFileNameCreatable(const QString& name, const QString& ordner)
{
    bool ok = !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != u".." && name != u".";
    // A dot before a four-character extension ("12.3.~os") is refused.
    if (ok && name.left(std::max<qsizetype>(0, name.size() - 4)).contains(u'.'))
        ok = false;
    if (ok) {
        // Created exclusively: an existing file of that name is left alone
        // (it proves the name can exist there).
        const QString pfad = QDir(ordner.isEmpty() ? QDir::currentPath() : ordner).filePath(name);
        QFile probe(pfad);
        // An existing entry of that name passes only when it is a regular file; a folder of that
        // name fails.
        if (probe.exists())
            ok = QFileInfo(pfad).isFile();
        else if (probe.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            probe.close();
            probe.remove();
        } else
            ok = false;
    }
    if (!ok)
        platform::messageDlg(Text(Texte().Vorlagen, 3), platform::MsgKind::Error, platform::mbOK);
    return ok;
}

// The test uses the ".~os" extension in the search folder, but the name set is "<number>.pos" in
// the folder of the current file name. When the test fails, its message is shown and the file name
// stays as it was.
void FileNameFromPositionNumber(TPositionsfenster& form)
{
    const QString nummer = form.posedit->text();
    if (!TestFileNameCreatable(nummer + QStringLiteral(".~os")))
        return;
    const QString ordner = QFileInfo(form.Satz().Dateiname).path();
    form.setfilename(QDir(ordner).filePath(nummer + QStringLiteral(".pos")));
}

} // namespace editors
