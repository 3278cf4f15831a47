#pragma once
// Routines shared by the position window and every data sheet: focus
// colours and unit combos, the active operating case, copying case 1 into
// empty cases, the plausibility checks of process data, tolerant number
// reading and scaling, completeness tests of the summary grids, grid
// navigation, the medium-calculation command and the position file name
// derived from the position number.

#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

namespace editors {

class TPositionsfenster;
struct TEinheitenwahl;

// Focus colours on / off (white background, window-text font).
void SetzeFokusfarben(QWidget* w, bool an);

// A unit combo entered: its focus colours and those of the edit of
// `activeCase` (1 -> e1, 2 -> e2, 3 -> e3, else none); the combo's item index
// becomes `wahl.vorher`. Without `activeCase`, the window's (`wahl.fall`).
void UnitComboEnter(QComboBox* combo, int activeCase, TEinheitenwahl& wahl, QLineEdit* e1, QLineEdit* e2,
                    QLineEdit* e3);
void UnitComboEnter(QComboBox* combo, TEinheitenwahl& wahl, QLineEdit* e1, QLineEdit* e2, QLineEdit* e3);
// A unit combo left: the colours back on it and on the active case's edit;
// no case is active any more.
void UnitComboExit(QComboBox* combo, TEinheitenwahl& wahl, QLineEdit* e1, QLineEdit* e2, QLineEdit* e3);
// Enter focuses the edit of the active case. `key` is a Qt::Key.
void UnitComboKeyDown(int activeCase, QLineEdit* e1, QLineEdit* e2, QLineEdit* e3, int& key);
// Page Down: the unit combo; Enter: the next edit (an unreadable number
// comes back to `edit`, so that its exit reports it).
void CaseEditKeyDown(QWidget* next, QComboBox* unitCombo, QLineEdit* edit, bool checkNumber, int& key);
void ComboEnterRemember(QComboBox* combo);
void ComboExitRestore(QComboBox* combo);

// Copies case 1 into cases 2 and 3 whose edit is empty or "0" (only with
// the option Datenuebernahme and no input error).
void CopyCaseToEmptyCases(QLineEdit* e1, QLineEdit* e2, QLineEdit* e3, bool fehler, double wert1, double& wert2,
                          double& wert3);

// A liquid's vapour pressure above p1 + min(5 % p1, 0.2 bar): reported
// (message entries 218, case, 219, 70-74), true.
bool CheckVapourPressure(TPositionsfenster& form, int fall);

// The process sheet that holds `p1Edit` and `p2Edit` of case `fall`: p1
// below p2 of the case (both in the units its combos `p1Einheit` and
// `p2Einheit` show; without a combo the position's unit) sets the
// input-error flag and, unless the focus is still on one of the two edits
// (`immerMelden` overrides this), shows message entry 69 and puts the focus
// back on `p1Edit`. True in both cases; p1 equal to p2 passes.
bool CheckP1AboveP2(QLineEdit* p1Edit, QLineEdit* p2Edit, const QComboBox* p1Einheit, const QComboBox* p2Einheit,
                    int fall, bool immerMelden = false);

// Steam, or a vapour case without an inlet temperature: an inlet
// temperature below saturation is raised to the saturation temperature,
// the case's medium data follow, and the t1 edit of an open process sheet
// (else the process grid) shows it. True when the user was told (steam with
// an entered t1).
bool CheckSteamSaturation(TPositionsfenster& form, int fall);

// Reads the control's text with "." or ",": an empty text or a number
// clears the input-error flag (a number is shown in display format), true;
// anything else: message entry 64, the flag set, the focus back, false.
bool ParseControlValue(QWidget* control, TPositionsfenster& form);

// text := number(text) * factor with two decimals; false (text unchanged)
// when the text is no number.
bool ScaleNumberText(QString& text, double factor);

// Completeness of a case column of the summary grids. Mode 0: rows 1-4,
// 1: rows 2-4 (flow computed), 2: rows 1, 2, 4 (p2 computed).
bool ProcessDataComplete(int modus, int spalte, TPositionsfenster& form, bool melden, bool& spalteLeer);

// Closes the process (page 2: the medium) sheet and, unless an input error
// is pending, shows the page with the cell (row, col) current.
void GotoPositionGridCell(TPositionsfenster& form, int seite, int zeile, int spalte);

// Enables or disables the medium-calculation command of the main window.
void EnableMediumCalculation(TPositionsfenster& form, bool frei);

// True when `name` can be created in the search folder: no dot before a
// four-character extension, no path separator, and a trial file can be
// created there exclusively (an existing file is never opened, truncated
// or removed). Otherwise VorlagenTexte entry 3, false.
bool TestFileNameCreatable(const QString& name);
bool TestFileNameCreatable(const QString& name, const QString& ordner);

// After the position number changed: the file is named after it.
void FileNameFromPositionNumber(TPositionsfenster& form);

} // namespace editors
