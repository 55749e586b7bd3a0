#pragma once
// Speech in the main window: one speech service for the kanji entry's
// speaker icons, the word dictionary's "Play sound" and the options page's
// haiku, speaking with the voice chosen on the options page.

class SpeechService;
class TLookUp;

SpeechService* InstallSpeech(TLookUp& lu);
// The service installed in `lu`, or none.
SpeechService* SpeechOf(TLookUp& lu);
