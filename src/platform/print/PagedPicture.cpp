/*
 * Cuts a tall picture into ranges of rows and draws each range on a page of its own. PaintPages
 * does the drawing for both outputs: WritePdf hands it a PDF writer, and PrintWithDialog gives it
 * to the print module as a callback. The rows per page follow from the device's page and
 * resolution, so the same picture can break differently on another printer.
 */
#include "platform/print/PagedPicture.h"

#include "platform/print/PrintDialogBackend.h"
#include "platform/os/LoadableModule.h"

#include <QFile>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace printing {

// With breaks 40, 90 and 130, 200 rows and 100 rows to a page, the result is [0, 90), [90, 130)
// and [130, 200). A break counts only when it lies past the page's first row, so each round moves
// on and the loop ends.
QList<QPair<int, int>> PageSlices(const QList<int>& breaks, int pictureRows, int pageRows)
{
    QList<QPair<int, int>> pages;
    if (pictureRows <= 0 || pageRows <= 0)
        return pages;
    int first = 0;
    while (first < pictureRows) {
        int last = std::min(pictureRows, first + pageRows);
        if (last < pictureRows) {
            // Breaks ascend, so the last match is the furthest; 0 means that none fits and the
            // page is cut at its full height.
            int best = 0;
            for (int b : breaks)
                if (b > first && b <= last)
                    best = b;
            if (best > first)
                last = best;
        }
        pages.append({first, last});
        first = last;
    }
    return pages;
}

bool PaintPages(const PagedPicture& document, QPagedPaintDevice& device)
{
    if (document.picture.isNull())
        return false;
    const QImage picture = document.colour ? document.picture
                                           : document.picture.convertToFormat(QImage::Format_Grayscale8);
    QPainter p;
    if (!p.begin(&device))
        return false;
    const QRect page = device.pageLayout().paintRectPixels(device.logicalDpiX());
    // One screen pixel at most to the point; a wide picture is fitted.
    const double scale = std::min(double(page.width()) / picture.width(), device.logicalDpiX() / 72.0);
    // A page of 2000 by 3000 pixels at 300 dpi and a picture 1000 wide give scale 2 and 1500 rows.
    // The minimum of 1 matters because PageSlices returns no pages for 0.
    const int pageRows = std::max(1, int(page.height() / scale));
    const QList<QPair<int, int>> slices = PageSlices(document.breaks, picture.height(), pageRows);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (qsizetype i = 0; i < slices.size(); ++i) {
        // The painter starts on the first page, so a new one is asked for only from the second
        // slice on.
        if (i > 0 && !device.newPage()) {
            p.end();
            return false;
        }
        const auto [first, last] = slices[i];
        const QRectF target(0, 0, picture.width() * scale, (last - first) * scale);
        p.drawImage(target, picture, QRectF(0, first, picture.width(), last - first));
    }
    return p.end();
}

bool WritePdf(const PagedPicture& document, const QString& path)
{
    const QString temporary = path + QStringLiteral(".part");
    bool ok = false;
    {
        // The inner block destroys the writer, and so closes its file, before the rename.
        QPdfWriter writer(temporary);
        writer.setTitle(document.title);
        writer.setResolution(300);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        ok = PaintPages(document, writer);
    }
    if (ok) {
        // QFile::rename does not replace an existing file.
        QFile::remove(path);
        ok = QFile::rename(temporary, path);
    }
    if (!ok)
        QFile::remove(temporary);
    return ok;
}

namespace {

bool paintThroughModule(void* context, QPagedPaintDevice* device)
{
    return PaintPages(*static_cast<const PagedPicture*>(context), *device);
}

}  // namespace

PrintOutcome PrintWithDialog(const PagedPicture& document, QWidget* parent, const QString& pdfPath, QString* writtenTo)
{
    if (writtenTo)
        writtenTo->clear();
    const auto run = reinterpret_cast<RunPrintDialog>(ResolveLoadable(kPrintModule, kRunPrintDialog));
    if (!run)
        return PrintOutcome::NoModule;
    QString written;
    // The context is a plain void pointer: const is cast away here and put back in
    // paintThroughModule.
    const int r = run(parent, document.title, pdfPath, &paintThroughModule, const_cast<PagedPicture*>(&document),
                      &written);
    if (writtenTo)
        *writtenTo = written;
    return r == PrintDialogPrinted ? PrintOutcome::Printed
         : r == PrintDialogCancelled ? PrintOutcome::Cancelled
                                     : PrintOutcome::Failed;
}

}  // namespace printing
