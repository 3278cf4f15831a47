#pragma once
// The position window's print commands: the print dialog and preview of the
// printing layer (printing/druckdialog_widgets.h) over the window's record,
// and the print job named after the window.

#include <functional>

namespace sheets {

class TForm1;

// The window's print command: the print dialog unless `direct`, then
// DruckePosition (printing/druck.h) with its choices, named after the
// window.
void PositionDrucken(TForm1& form, bool direct);

// PositionDrucken(form, false) as long as the window lives: the print
// button of a preview or page setup opened for the window.
std::function<void()> DruckbefehlVon(TForm1& form);

} // namespace sheets
