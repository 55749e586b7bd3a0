#pragma once
// A radical's Japanese name as the hints show it: the stored notation
// ("ju:,to:", names joined by ",") written in the user's transcription, the
// long vowels marked as chosen; kana when kana are chosen, word by word, a
// "," or ";" between two words written "・" ("じゅう・とう") and any other
// separator set off by blanks.
//
// `yi` is the n of a "_n" stored after the name: in the Russian interface
// with the Cyrillic transcription the n-th "й" of the name is read "и".

#include "settings/TranscriptionSettings.h"

#include <QString>

#include <functional>

QString RadicalJapaneseNameShown(const QString& notation, const TranscriptionSettings& settings, int yi = 0,
                                 bool russianInterface = false);
// CurrentTranscriptionSettings, the interface language in force.
QString RadicalJapaneseNameShown(const QString& notation, int yi = 0);
// The kana form of a name by the rule above, each word written by toKana.
QString KanaName(const QString& romaji, const std::function<QString(const QString&)>& toKana);
