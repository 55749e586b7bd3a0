#pragma once
// The calligraphy tab of the entry area: its view is made and set up from
// the settings the first time the tab is shown, then follows the kanji the
// entry shows.

#include <QString>

class QWidget;
class TLookUp;
class TClgrFrame;

void InstallCalligraphyTab(TLookUp& lu);
// The stored basic meaning the view shows for a kanji (its name boxes mark
// an English stand-in themselves, and the file name offered on saving keeps
// it plain).
QString CalligraphyNickOf(int code);
TClgrFrame* CalligraphyViewOf(TLookUp& lu);  // null until the tab was first shown
QWidget* CalligraphyTabOf(TLookUp& lu);
// The tab's caption in the interface language.
void SwitchCalligraphyLanguage(TLookUp& lu);
// Before the settings are written: the font lists and, when the view's
// settings were applied or changed in this run, its settings string.
void StoreCalligraphySettings(TLookUp& lu);
