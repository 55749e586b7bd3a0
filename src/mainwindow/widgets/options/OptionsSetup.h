#pragma once
// The options page in the main window: made the first time it is opened
// (or something reaches into it), opened by the left toolbar's "Options"
// button, and the options' settings carried between the settings file and
// the views that read them.

#include <QRgb>

class QFont;
class QImage;
class QString;
class TLookUp;
class TOptsFrame;
class TGeneralSettingsPage;
struct VoiceChoice;

// Connects the "Options" button and what the options drive outside the
// page (hints, the calligraphy tab); the page itself is made on first use.
void InstallOptionsPage(TLookUp& lu);
// After the settings are read: hands the options' values to the views.
void ApplyOptionsSettings(TLookUp& lu);
// The voices found at start-up and the online item, made once per run in the
// interface language of that moment.
const VoiceChoice& StartUpVoices(TLookUp& lu);
// The item of `id` in `voices`, or the first when it is not there.
int ChooseVoiceIndex(const VoiceChoice& voices, const QString& id);
// Before the settings are written: takes back what the views changed.
void StoreOptionsSettings(TLookUp& lu);
// After the display fonts and colours changed: the views draw again.
void ApplyDisplayFontsAndColours(TLookUp& lu);
// The floating hint of a kanji as the general settings ask for it.
QString KanjiHintForOptions(TLookUp& lu, int nomer);
// Key LF: the text box that has the focus (0 none) and giving it back.
int InputFocusSetting(TLookUp& lu);
void RestoreInputFocus(TLookUp& lu);
// The page of `lu`, made and wired on the first call.
TOptsFrame* OptionsPageOf(TLookUp& lu);
// The page if it was made, else null: for code that only looks at it.
TOptsFrame* BuiltOptionsPage(TLookUp& lu);
// The general settings page (the options page made if it was not).
TGeneralSettingsPage* GeneralSettingsPageOf(TLookUp& lu);
// Shows the options frame in the left panel and opens its page.
void ShowOptionsPage(TLookUp& lu, bool fromBar = false);
// A kana transcription sample of the fonts page ("［よみかた］", "なのり、",
// "～の") drawn by the reading drawer, as the views draw a reading: its kana
// turned back into the reading they spell, from the kana sheets or from the
// font (whatever the views' own choice is), the brackets and marks written
// by the drawer. The picture is as wide as the drawing plus 3 and starts
// KanaSampleHeadroom() above the sample's top, where the drawer raises the
// marks before a reading.
QImage KanaSamplePicture(const QString& kanaSample, const QFont& font, QRgb colour, bool fromSheets = true);
int KanaSampleHeadroom();
