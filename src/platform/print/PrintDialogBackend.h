#pragma once
// What the print module (libkd_print.so, on Qt Print Support) exports: the
// print dialog run over a printer that the caller's function paints.

#include <QString>

class QPagedPaintDevice;
class QWidget;

namespace printing {

inline constexpr char kPrintModule[] = "kd_print";
inline constexpr char kRunPrintDialog[] = "kdRunPrintDialog";

enum { PrintDialogCancelled = 0, PrintDialogPrinted = 1, PrintDialogFailed = 2 };

using PaintOnDevice = bool (*)(void* context, QPagedPaintDevice* device);
// Shows the dialog (a PDF file at pdfPath is the printer when none is set
// up); on acceptance `paint` draws the pages. Returns one of the values
// above; `writtenTo` gets the PDF file written, if any.
using RunPrintDialog = int (*)(QWidget* parent, const QString& title, const QString& pdfPath, PaintOnDevice paint,
                               void* context, QString* writtenTo);

}  // namespace printing
