#pragma once
// A tall picture printed page after page: the pages end on the lines where
// the picture allows a break (between lines of text), scaled to the page's
// width and no larger than one screen pixel to the point. The print dialog
// comes from Qt Print Support, loaded at the first print (see
// platform/os/LoadableModule.h); a PDF file needs no module.

#include <QImage>
#include <QList>
#include <QPair>
#include <QString>

class QPagedPaintDevice;
class QWidget;

namespace printing {

struct PagedPicture {
    QImage picture;
    QList<int> breaks;  // picture rows where a page may end, ascending
    bool colour = true;  // false: printed in shades of grey
    QString title;       // the print job's name
};

// The picture rows [first, last) each page takes when `pageRows` rows fit
// on a page: a page ends on the last break that fits, or where the page
// ends when none does.
QList<QPair<int, int>> PageSlices(const QList<int>& breaks, int pictureRows, int pageRows);

// Paints every page onto the device (a printer or a PDF writer); false when
// painting cannot begin or the picture is empty.
bool PaintPages(const PagedPicture& document, QPagedPaintDevice& device);

// The document as a PDF file at `path` (written beside it, then renamed).
bool WritePdf(const PagedPicture& document, const QString& path);

enum class PrintOutcome { Printed, Cancelled, Failed, NoModule };

// The print dialog; with no printer set up, its printer is the PDF file
// `pdfPath` (the user may change it there). `writtenTo`: the PDF file
// written, empty when the job went to a printer.
PrintOutcome PrintWithDialog(const PagedPicture& document, QWidget* parent, const QString& pdfPath,
                             QString* writtenTo = nullptr);

}  // namespace printing
