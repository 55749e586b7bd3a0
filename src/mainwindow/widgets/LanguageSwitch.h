#pragma once
// Interface language switching of the main window: the window's own texts,
// every panel relabelling itself, and the window caption.

class QWidget;
class TLookUp;

// Decides the interface language and writes the main window's texts.
void SwitchLanguage(TLookUp& lu);
// SwitchLanguage, then every panel's own relabelling, then the entry drawn
// again in the new language. The options' language box calls it.
void AllLanguageSwitches(TLookUp& lu);
// The window caption; a trailing blank while a reading box has the focus.
// Nothing before the window's layout handling is on.
void FormTheCaption(TLookUp& lu, bool withSpaceOnEnd);
// The control of the main window the language switch knows by `name`
// ("PhDDictionaryButton", "LMLeftHideButton", "STHideButton", ...), or null.
QWidget* NamedControl(TLookUp& lu, const char* name);

// Connects the options' language box, the caption's renewals (activation,
// focus of the reading boxes) and the narrow captions' resize check.
void InstallLanguageSwitch(TLookUp& lu);
