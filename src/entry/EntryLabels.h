#pragma once
// The fixed label texts drawn inside an entry: style marks, usage notes and
// grade captions, in the entry language (Italian with the Italian interface,
// Russian with the Russian data, English otherwise).
//
// The style-mark, reference and name labels live in toolkit/MarkupLabels.h,
// which the word dictionary shares.

#include "toolkit/MarkupLabels.h"

#include <QChar>
#include <QString>

// 3 Italian, 2 Russian, 1 English: the language of fixed entry texts.
int EntryTextLanguage();
QString EntryText3(const QString& english, const QString& russian, const QString& italian);

QString UsageNoteLabel(QChar code);  // empty for a code not in the table
QString VariantFormLabel(QChar code);  // silver links: the other kanji is a form of this one
QString VariantOfLabel(QChar code);    // big-blue links: this kanji is a form of the other
// Caption of a utility group. Grades 1-10 use the first caption style
// ("Grade 6" / "Grade 7") until the scope page with its caption choice exists.
QString GradeCaption(int grade);
