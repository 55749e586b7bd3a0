#pragma once
// The entry on paper: its header as shown, then the kun section and the
// meaning section whole (every line, not only what the boxes show), the
// pages ending between lines. "Print out" prints in shades of grey,
// "Print in color" as shown.

#include "platform/print/PagedPicture.h"

class TEntry;

namespace entryprint {

printing::PagedPicture EntryPrintPicture(const TEntry& entry, bool inColour);
// Where the print dialog offers the PDF file when no printer is set up.
QString DefaultPdfPath(const TEntry& entry);
// The print dialog for the entry; a failure is said to the user.
void PrintEntry(TEntry& entry, bool inColour);

}  // namespace entryprint
