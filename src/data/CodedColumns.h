#pragma once
// Decoders of the small coded columns that mark letters of stored texts:
// UC (capitals) and Yo (the Russian ё written as е).

#include <QChar>
#include <QString>

// Upper case of one letter: Cyrillic only when the data are Russian.
QChar UpperCaseCyrChar(QChar c);
// The same with the data's language given: safe off the main thread, where
// the program-wide flag may be changing.
QChar UpperCaseCyrChar(QChar c, bool russianData);

// UC: positions each ended by "*". Throws std::invalid_argument for an entry
// that is not a number.
QString CapitalizeAtPositions(const QString& s, const QString& uc);
QString CapitalizeAtPositions(const QString& s, const QString& uc, bool russianData);
// Yo: ordinals separated by ",". Throws std::invalid_argument likewise.
QString RestoreYoAtPositions(const QString& s, const QString& yo);
