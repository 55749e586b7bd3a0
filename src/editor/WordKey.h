#pragma once
// The word key: a 64-bit hash of a word's spelling and first reading that
// survives rebuilds of the edition database (word numbers do not). Flashcard
// groups and the word dictionary find words by it, so the text and the hash
// must never change.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// MurmurHash64B (MurmurHash2, 64-bit result computed with 32-bit words):
// multiplier 0x5bd1e995, shift 24, the 32-bit seed in the lower half. The
// result is returned as the signed number the Tango column stores.
qint64 MurmurHash64B(const void* s, int len, quint32 seed);

// The key text of a word row: K1..K4 as in JWords (K4 before the hiragana
// flag), the kana unchanged, the first variant of the written reading, then
// "|>" and "|1" when they apply. writtenReading and writtenMeaning are the
// texts the Tango builder writes into Reading and the meaning column.
QString WordKeyText(int k1, int k2, int k3, int k4, const QString& kana, const QString& writtenReading,
                    const QString& writtenMeaning);

// The bytes that are hashed. The key must not depend on the machine, so the
// code page is pinned to Windows-1251 (the Russian ANSI code page the
// maintainers' data was keyed with): ASCII stays one byte each, Cyrillic and
// the other characters of that page get their byte, and everything else
// becomes "?", as the system conversion writes unmappable characters.
QByteArray WordKeyBytes(const QString& keyText);

// MurmurHash64B of WordKeyBytes(WordKeyText(...)), seed 0.
qint64 WordKey(int k1, int k2, int k3, int k4, const QString& kana, const QString& writtenReading,
               const QString& writtenMeaning);
