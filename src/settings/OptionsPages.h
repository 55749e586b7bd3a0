#pragma once
// The options page as a switchboard: its nine sub-pages with the numbers the
// settings file keeps under OT, their button captions and headings in the
// three interface languages.

#include <QString>

enum class OptionsSubPage : int {
    General = 0,
    Transcription = 1,
    UtilityGroups = 2,
    QuilloSettings = 3,
    Fonts = 4,
    FreshData = 5,
    EntryFormat = 6,
    TTorBitmap = 7,
    Statistics = 8,
};
constexpr int OptionsSubPageCount = 9;

// The sub-page opened first after start-up for the number saved under OT:
// 1 to 8 name a page, anything else means the general settings.
OptionsSubPage OptionsSubPageFromSetting(int ot);
// What OT stores at close.
int OptionsSubPageSetting(OptionsSubPage page);

// Caption of the page button in `language` (1 English, 2 Russian, 3
// Italian). The Russian "Utility groups" caption is shortened on a button
// narrower than 146 pixels; buttonWidth < 0 means "wide enough".
QString OptionsPageButtonCaption(OptionsSubPage page, int language, int buttonWidth = -1);
// The heading the sub-page writes above itself; empty for other languages.
QString OptionsPageHeading(OptionsSubPage page, int language);
