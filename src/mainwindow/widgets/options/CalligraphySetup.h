#pragma once
// The calligraphy tab of the entry area: made with the options page, set up
// from the settings file the first time it is shown, and following the
// kanji the entry shows.

class TLookUp;
class TClgrFrame;

TClgrFrame* InstallCalligraphyTab(TLookUp& lu);
TClgrFrame* CalligraphyViewOf(TLookUp& lu);
// The tab's caption in the interface language.
void SwitchCalligraphyLanguage(TLookUp& lu);
// Before the settings are written: the font lists and, when the view's
// settings were applied or changed in this run, its settings string.
void StoreCalligraphySettings(TLookUp& lu);
