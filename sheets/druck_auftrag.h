#pragma once
// The position window's print commands: the print dialog and preview of the
// printing layer (printing/druckdialog_widgets.h) over the window's record,
// and the print job named after the window.

#include <functional>
#include <memory>

class QString;

namespace printing {
class TDruckauftrag;
}

namespace positions {
class Position;
}

namespace sheets {

class TForm1;

// The print command for a record, with or without a window: the print
// dialog unless `direct`, then DruckePosition (printing/druck.h) with its
// choices, the job named `hauptTitel` followed by the file name in
// parentheses. False when the print dialog was cancelled (nothing printed).
bool PositionDrucken(positions::Position& satz, const QString& hauptTitel, bool direct);
// The same as one of several positions printed in one run (a folder's):
// the first printed opens `auftrag` (empty until then) on the printer its
// dialog chose (printed directly: where the dialog would have opened, a PDF
// beside its file), and every other follows into it, into the same PDF.
bool PositionDrucken(positions::Position& satz, const QString& hauptTitel, bool direct,
                     std::unique_ptr<printing::TDruckauftrag>& auftrag);

// The window's print command: the record's, named after the main window
// the position window sits in.
void PositionDrucken(TForm1& form, bool direct);

// PositionDrucken(form, false) as long as the window lives: the print
// button of a preview or page setup opened for the window.
std::function<void()> DruckbefehlVon(TForm1& form);

} // namespace sheets
