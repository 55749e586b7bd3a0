// The print module: the print dialog and the printer on Qt Print Support.
// Built as a library of its own and loaded with the first print.
#include "platform/print/PrintDialogBackend.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

extern "C" Q_DECL_EXPORT int kdRunPrintDialog(QWidget* parent, const QString& title, const QString& pdfPath,
                                              printing::PaintOnDevice paint, void* context, QString* writtenTo)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    // Without a printer the dialog offers the PDF file.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
    }
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted)
        return printing::PrintDialogCancelled;
    if (!paint(context, &printer))
        return printing::PrintDialogFailed;
    if (writtenTo && printer.outputFormat() == QPrinter::PdfFormat)
        *writtenTo = printer.outputFileName();
    return printing::PrintDialogPrinted;
}
