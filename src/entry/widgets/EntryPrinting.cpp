/*
 * Turns an entry into one tall white picture plus a list of y positions where a page may end, then
 * hands both to the print dialog. The header is rendered from the widget as it stands, while the
 * kun and meaning sections come from their full pictures, so neither scrolling nor box height cuts
 * them. One pass over the parts sizes the image and a second paints it; both must add the same
 * heights in the same order.
 */
#include "entry/widgets/EntryPrinting.h"

#include "entry/widgets/Entry.h"
#include "toolkit/Syllables.h"
#include "toolkit/widgets/MessageForm.h"

#include <QDir>
#include <QPainter>
#include <QScrollArea>
#include <QStandardPaths>

#include <algorithm>
#include <climits>

namespace entryprint {

namespace {

constexpr int kGap = 8;  // between the header and the sections, and between sections

}  // namespace

printing::PagedPicture EntryPrintPicture(const TEntry& entry, bool inColour)
{
    printing::PagedPicture doc;
    doc.colour = inColour;
    doc.title = entry.KAI > 0 ? CodeToText(entry.KAI) : QStringLiteral("Entry");
    // The header ends where the first section box begins.
    int headerBottom = INT_MAX;
    // isVisibleTo judges a box relative to the entry, so this works even while the entry itself is
    // hidden. The topmost box wins: boxes at y 180 and 120 give a header of 120 rows. If none is
    // found, INT_MAX stays and the whole entry is printed as header.
    for (const QScrollArea* box : entry.findChildren<QScrollArea*>())
        if (box->isVisibleTo(&entry) && box->parentWidget() && box->height() > 0)
            headerBottom = std::min(headerBottom, box->mapTo(&entry, QPoint(0, 0)).y());
    const bool sections = headerBottom != INT_MAX;
    if (!sections)
        headerBottom = entry.height();
    // The inner max keeps the upper bound at 1 or more, since std::clamp needs low <= high even
    // for an entry of zero height.
    headerBottom = std::clamp(headerBottom, 1, std::max(1, entry.height()));
    // Copies: the pictures may be drawn further (and moved) while the entry renders.
    const QImage kun = entry.kunImage();
    const QImage meaning = entry.meaningImage();
    // What stands between the kun and the meaning boxes of the first column
    // (the "In compounds" heading) goes between the two sections.
    QRect between;
    const QScrollArea* kunBox = entry.sectionBox('K', 0);
    const QScrollArea* meaningBox = entry.sectionBox('M', 0);
    if (sections && kunBox && meaningBox && kunBox->isVisibleTo(&entry) && meaningBox->isVisibleTo(&entry)) {
        const int top = kunBox->mapTo(&entry, QPoint(0, kunBox->height())).y();
        const int bottom = meaningBox->mapTo(&entry, QPoint(0, 0)).y();
        if (bottom > top)
            between = QRect(0, top, entry.width(), bottom - top);
    }
    // Either the two pointers or fromEntry are set. The pointers are borrowed, so kun and meaning
    // must outlive the list.
    struct Part {
        const QImage* picture = nullptr;
        const QList<int>* bottoms = nullptr;
        QRect fromEntry;  // a strip of the entry as shown, when no picture
    };
    QList<Part> parts;
    if (sections) {
        if (!kun.isNull())
            parts.append({&kun, &entry.kunPaint().LineBottoms, {}});
        // The strip is dropped when either section has no picture, as it then separates nothing.
        if (!between.isEmpty() && !kun.isNull() && !meaning.isNull())
            parts.append({nullptr, nullptr, between});
        if (!meaning.isNull())
            parts.append({&meaning, &entry.meaningPaint().LineBottoms, {}});
    }
    int width = entry.width();
    int height = headerBottom;
    for (const Part& part : parts) {
        if (part.picture) {
            // Room for 10 pixels on each side, matching the x used in drawImage below: a picture
            // 600 wide needs 620.
            width = std::max(width, part.picture->width() + 20);
            height += kGap + part.picture->height();
        } else {
            height += part.fromEntry.height();
        }
    }
    QImage picture(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter p(&picture);
    TEntry& shown = const_cast<TEntry&>(entry);
    shown.render(&p, QPoint(0, 0), QRegion(0, 0, entry.width(), headerBottom),
                 QWidget::DrawChildren | QWidget::DrawWindowBackground);
    int y = headerBottom;
    doc.breaks << y;
    // With header 120, kun 300, strip 24 and meaning 500, kun runs from 128 to 428, the strip to
    // 452 and meaning from 460 to 960. The strip adds no break of its own, which keeps the heading
    // with the meaning lines after it.
    for (const Part& part : parts) {
        if (!part.picture) {
            shown.render(&p, QPoint(0, y), QRegion(part.fromEntry), QWidget::DrawChildren | QWidget::DrawWindowBackground);
            y += part.fromEntry.height();
            continue;
        }
        y += kGap;
        p.drawImage(10, y, *part.picture);
        for (int b : *part.bottoms)
            doc.breaks << y + b;
        y += part.picture->height();
        doc.breaks << y;
    }
    // A QImage copied while a painter is active on it is copied deeply; ending first lets the
    // assignment below share the pixels.
    p.end();
    std::sort(doc.breaks.begin(), doc.breaks.end());
    doc.picture = picture;
    return doc;
}

QString DefaultPdfPath(const TEntry& entry)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    // A KAI of 1042 gives kanji-1042.pdf. Only the path is built here; no file is created or
    // looked for.
    const QString name = entry.KAI > 0 ? QStringLiteral("kanji-%1.pdf").arg(entry.KAI) : QStringLiteral("entry.pdf");
    return QDir(folder).filePath(name);
}

void PrintEntry(TEntry& entry, bool inColour)
{
    // The picture is complete before the dialog opens, so the paper shows the entry as it was at
    // the call.
    const printing::PagedPicture doc = EntryPrintPicture(entry, inColour);
    switch (printing::PrintWithDialog(doc, entry.window(), DefaultPdfPath(entry))) {
    case printing::PrintOutcome::Printed:
    case printing::PrintOutcome::Cancelled: break;
    case printing::PrintOutcome::NoModule:
        ShowAppMessage(0, 0, QStringLiteral("Печать недоступна: не найден модуль печати (libkd_print.so)."),
                       QStringLiteral("Printing is not available: the print module (libkd_print.so) was not found."),
                       QStringLiteral("Stampa non disponibile: il modulo di stampa (libkd_print.so) non è stato trovato."));
        break;
    case printing::PrintOutcome::Failed:
        ShowAppMessage(0, 0, QStringLiteral("Не удалось напечатать статью."),
                       QStringLiteral("The entry could not be printed."),
                       QStringLiteral("Impossibile stampare la voce."));
        break;
    }
}

}  // namespace entryprint
