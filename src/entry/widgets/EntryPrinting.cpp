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
    for (const QScrollArea* box : entry.findChildren<QScrollArea*>())
        if (box->isVisibleTo(&entry) && box->parentWidget() && box->height() > 0)
            headerBottom = std::min(headerBottom, box->mapTo(&entry, QPoint(0, 0)).y());
    const bool sections = headerBottom != INT_MAX;
    if (!sections)
        headerBottom = entry.height();
    headerBottom = std::clamp(headerBottom, 1, std::max(1, entry.height()));
    const QImage& kun = entry.kunImage();
    const QImage& meaning = entry.meaningImage();
    int width = entry.width();
    int height = headerBottom;
    QList<const QImage*> parts;
    QList<const QList<int>*> bottoms;
    if (sections) {
        if (!kun.isNull()) {
            parts << &kun;
            bottoms << &entry.kunPaint().LineBottoms;
        }
        if (!meaning.isNull()) {
            parts << &meaning;
            bottoms << &entry.meaningPaint().LineBottoms;
        }
    }
    for (const QImage* part : parts) {
        width = std::max(width, part->width() + 20);
        height += kGap + part->height();
    }
    QImage picture(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter p(&picture);
    const_cast<TEntry&>(entry).render(&p, QPoint(0, 0), QRegion(0, 0, entry.width(), headerBottom),
                                      QWidget::DrawChildren | QWidget::DrawWindowBackground);
    int y = headerBottom;
    doc.breaks << y;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        y += kGap;
        p.drawImage(10, y, *parts[i]);
        for (int b : *bottoms[i])
            doc.breaks << y + b;
        y += parts[i]->height();
        doc.breaks << y;
    }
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
    const QString name = entry.KAI > 0 ? QStringLiteral("kanji-%1.pdf").arg(entry.KAI) : QStringLiteral("entry.pdf");
    return QDir(folder).filePath(name);
}

void PrintEntry(TEntry& entry, bool inColour)
{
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
