#pragma once
// What the pad frame's files share.

#include <QString>

namespace pad {

constexpr int TheT = 10;            // the top margin

inline QString tr3(int language, const char* en, const char* ru, const char* it)
{
    return QString::fromUtf8(language == 2 ? ru : language == 3 ? it : en);
}

}  // namespace pad
