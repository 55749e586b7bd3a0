#pragma once
// The small vocabulary that the entry, the word dictionary, the lists, the
// hints and the drills share: grade captions and their hints, variant and
// reference labels, usage and style marks, kinds of proper names, grammar
// suffixes, and the Russian endings after numbers.
//
// Language of the labels (LabelLanguage): Italian with the Italian interface,
// else Russian when the data are the Russian edition's, else English. The
// hints (GradeHintText, CommonWordHint, LinkCaption) follow the interface
// language alone. Texts are kept exactly, leading blanks included.
//
// A code that should be a number and is not falls back to the table's
// default (never an exception): the stored data are not always clean.

#include <QChar>
#include <QString>
#include <QStringList>

class QFont;

// Which test decides first: the Italian interface (most labels) or the
// Russian data (the reference labels of compound meanings).
enum class LabelOrder { ItalianFirst, RussianDataFirst };

// 3 Italian, 2 Russian, 1 English.
int LabelLanguage(LabelOrder order = LabelOrder::ItalianFirst);
// The text of LabelLanguage(); an empty Italian text falls back to English.
QString LabelText3(const QString& english, const QString& russian, const QString& italian,
                   LabelOrder order = LabelOrder::ItalianFirst);

// Caption styles of the school grades (1-6, digit "6") and the daily-use
// grades (7-10, digit "7") as the scope page lists them for an interface
// language; the chosen styles are kept in the two words below. The main
// window sets them from the settings file (keys KK and JJ), the scope page
// whenever its choice changes; an empty or unknown word means the first item.
QStringList KyoikuCaptionItems(int interfaceLanguage);
QStringList JoyoCaptionItems(int interfaceLanguage);
extern QString KyoikuCaptionWord;
extern QString JoyoCaptionWord;

// Short caption of a grade code (utility group); " " for a code without one.
QString GradeCaption(int grade);
// The caption as a kanji's header shows it: the first letter of groups 1-10
// capital, a colon after a vowel written as the long-vowel mark.
QString GradeHeaderCaption(int grade);
// The hint explaining a grade, in the interface language (may hold <i>, <br>).
QString GradeHintText(int grade);
// Year of a kanji-list edition 1..9; empty otherwise.
QString ListYearText(int n);

QString VariantFormLabel(QChar code);  // "??????" outside "0".."7"
QString VariantOfLabel(QChar code);    // "??????" outside "0".."8"
QString ReferenceLabel(QChar code, LabelOrder order = LabelOrder::ItalianFirst);    // "??????" for a code not in the table
QString UsageNoteLabel(QChar code);    // empty for a code not in the table
QString StyleMarkLabel(QChar code);    // between "#" marks; empty when unknown
// Kind of a proper name; "proper name" for a number not in the table or a
// code that is no number. InBars puts it between "|" and "|".
QString NameTypeLabel(int code, bool inBars = false);
QString NameTypeLabel(const QString& code, bool inBars = false);
// The suffix of a grammar code ("*1" -> "~suru", "[*1" -> "~[suru]"); "`"
// marks a word boundary inside it. "~" for a code the tables lack.
QString ExpandGrammarSuffixes(const QString& code);

// Kind 1: the hint of a very common word; empty otherwise.
QString CommonWordHint(int kind);
// Text, or name + "(link)" when Text (after blanks) begins with "^".
QString LinkCaption(const QString& text, const QString& name);
// Russian endings after a number given as text ("1 знак", "2 знака", "5
// знаков"; "1 ошибка"...). A last character that is no digit takes the row
// of 0 and 5-9.
QString RussianCountEndingA(const QString& number, bool flag);
QString RussianCountEndingKa(const QString& number, bool flag);

// Shrinks fonts of 10, 11 and 12 points of some families so small text keeps
// its look; returns the scaled shift to add to the text's top.
int FixSmallFontSize(QFont& font);
