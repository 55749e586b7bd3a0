#pragma once
// Label tables shared by the kanji entry and the word dictionary: style
// marks, reference labels, kinds of proper names and the grammar suffixes of
// "*n" codes, in the language of fixed entry texts (Italian with the Italian
// interface, Russian with the Russian data, English otherwise).

#include <QChar>
#include <QString>

QString MarkupText3(const QString& english, const QString& russian, const QString& italian);

QString StyleMarkLabel(QChar code);  // between "#" marks (italic toggles)
QString ReferenceLabel(QChar code);  // "??????" for a code not in the table
QString NameTypeLabel(int code);     // kind of proper name; never empty
// The suffix a grammar code stands for ("*1" -> "~suru").
QString GrammarSuffix(const QString& code);
