#pragma once
// The fixed texts of an entry follow the language of the shared label tables
// (toolkit/DictionaryLabels.h): Italian with the Italian interface, Russian
// with the Russian data, English otherwise.

#include "toolkit/DictionaryLabels.h"

#include <QString>

// 3 Italian, 2 Russian, 1 English: the language of fixed entry texts.
inline int EntryTextLanguage() { return LabelLanguage(); }
inline QString EntryText3(const QString& english, const QString& russian, const QString& italian) {
    return LabelText3(english, russian, italian);
}
