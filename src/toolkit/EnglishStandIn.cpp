#include "toolkit/EnglishStandIn.h"

#include "data/ProgramState.h"
#include "toolkit/TextHelpers.h"

QString EnglishMark() { return QStringLiteral("англ."); }

bool IsEnglishStandIn(const QString& text) { return ContainsLatinLetter(text) && !ContainsCyrillicLetter(text); }

QString WithEnglishMark(const QString& text, bool russianData)
{
    if (!russianData || !IsEnglishStandIn(text)) return text;
    // The mark itself is Cyrillic, so a marked text is no stand-in any more.
    return EnglishMark() + QLatin1Char(' ') + text;
}

QString WithEnglishMark(const QString& text) { return WithEnglishMark(text, RussianData); }
