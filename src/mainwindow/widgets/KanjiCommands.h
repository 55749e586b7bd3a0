#pragma once
// The kanji commands of the entry's menu (paste, web look-ups, the
// kanji's picture saved as a bitmap) and the menu of the program's own web
// pages that the help's "WWW" button and the donation reminder open.

#include <QString>

#include <functional>

class QImage;
class QMenu;
class QUrl;
class TLookUp;

namespace kanjicommands {

// The save dialog of the pictures. Called once the panels exist.
void Install(TLookUp& w);
// Reads the program's web addresses of the data folder (after the data
// folder is known).
void ReadWebAddresses(TLookUp& w);

// The items this part adds to an entry's menu (tag 0 main entry, 1 and 2 extra entries).
void AddEntryMenuItems(TLookUp& w, QMenu* menu, int tag);

// The menu of the program's own pages: every page the edition offers,
// whether it has an address or not.
QMenu* WebResourcesPopupMenu(TLookUp& w);

// Hands the page of a tag to the shell (an empty address when the page has
// none or the edition lacks it); true when something opened.
bool OpenSomeWebPage(int tag);
// The shell's open: set to the desktop's handler.
extern std::function<bool(const QUrl&)> OpenAddress;
// Opens a look-up of a kanji number; false when the look-up has no address.
bool SearchKanjiOnTheWeb(int kanji, int tag);

// The picture of a kanji number, size 16, 24 or 48, black on white: the
// glyph sheets' cell where they hold the kanji, else the whole glyph from
// the font.
QImage KanjiPicture(int kanji, int size);
// Asks for the file (the proposed name from the kanji's nick) and writes
// the picture through a temporary file; false when cancelled or failed.
bool SaveTheImage(TLookUp& w, int kanji, int size);
// The save dialog: the title and the proposed name in, the chosen path out
// (empty: cancelled). Set to a file dialog at start.
extern std::function<QString(const QString& title, const QString& proposedName)> AskPictureFileName;

}  // namespace kanjicommands
