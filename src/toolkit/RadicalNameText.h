#pragma once
// A radical's Japanese name as the hints show it: the stored notation
// ("ju:,to:", names joined by ",") written in the user's transcription, the
// long vowels marked as chosen, kana when kana are chosen ("じゅう、とう").

#include "settings/TranscriptionSettings.h"

#include <QString>

QString RadicalJapaneseNameShown(const QString& notation, const TranscriptionSettings& settings);
QString RadicalJapaneseNameShown(const QString& notation);  // CurrentTranscriptionSettings
