#pragma once
// Titles and filters of the program's file dialogs in the interface's
// language. Only the descriptions are translated: the patterns in brackets
// stay as they are in every language, since the dialog filters by them.

#include <QString>

namespace filedialogs {

enum class Dialog {
    CreateGroupFile,
    OpenGroupFile,
    SaveGroupFile,
    ExportGroup,
    SaveDrawing,
    OpenDrawing,
    SaveRadicalPicture,
    SaveCalligraphy,
    SaveKanjiPicture,  // the title names the picture's size
    OpenDatabase,
};

struct Texts {
    QString title;
    QString filter;
};

// `size` is the kanji picture's side in pixels (SaveKanjiPicture only).
Texts For(Dialog d, int size = 0);

}  // namespace filedialogs
