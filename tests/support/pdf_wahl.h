#pragma once
// What a user does in the print dialog to print into a PDF file: chooses
// Qt's "Print to File (PDF)" and names the file. Inside a test's answer
// (Tdruckendialog::SetzeAntwort) it sets the printer the dialog works on,
// as Qt's dialog does on OK.

#include "printing/druckdialog_widgets.h"

#include <QPrinter>

namespace testsupport {

inline void PdfWaehlen(printing::Tdruckendialog& d, const QString& pdf)
{
    d.Drucker()->setOutputFormat(QPrinter::PdfFormat);
    d.Drucker()->setOutputFileName(pdf);
}

} // namespace testsupport
