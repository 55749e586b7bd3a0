#pragma once
// Pure text functions of the editors and builders: usage labels to Italian,
// backslash escapes around special symbols, the Cyrillic letter numbering,
// gloss cleaning, long dashes and the bilingual name splitter. None touches
// the database or any global state.

#include <QString>

// English usage labels between "#" signs become Italian ones ("#lit.#" ->
// "#scrit.#"). A label that directly follows another is copied untranslated.
QString SubstitutePomety(const QString& s);

// Puts a backslash between a special symbol and an adjacent ordinary
// character, so that the entry renderer reads the symbol literally.
QString PlusSpecialSymbols(const QString& s);

// A look-alike for a character that is markup in the stored word and kanji
// texts (& ~ ^ # _ | * @ \ < > = $ { } [ ]), so imported text cannot change
// the markup; a null character for any other.
QChar MarkupLookAlike(QChar c);

// 1-33 the small Cyrillic letters а..я (ё is 7), 34-66 the capitals; " " otherwise.
QString CyrByNumber(int n);

// Drops dictionary tags ("(uk)", "(vs)" ...) and stray blanks from a gloss.
QString RemoveRubbish(const QString& q);

// " - " standing at position 3 or later and at least three places before the
// end becomes " — ".
QString LongerHyphens(const QString& s);

// Bilingual pairs "English\Русский" keep only the edition's half: the
// English run for Zorvane, the Cyrillic run for Velmora.
QString KeepEditionHalf(const QString& text, bool velmora);
