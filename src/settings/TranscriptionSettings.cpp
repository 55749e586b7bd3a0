#include "settings/TranscriptionSettings.h"

TranscriptionSettings CurrentTranscriptionSettings;

int TranscriptionSettings::TranscriptionType() const
{
    switch (Script) {
    case TranscriptionScript::Romaji: return 1;
    case TranscriptionScript::Cyrillic: return 2;
    case TranscriptionScript::Hiragana: return OnByKatakana ? 4 : 3;
    case TranscriptionScript::Katakana: return 5;
    }
    return 1;
}

namespace {

// Digits 1-13 in their order in the packed string.
template <typename Settings>
auto pairDigits(Settings& s)
{
    return std::array{&s.B_si, &s.B_sya, &s.B_tu, &s.B_zi, &s.B_zya, &s.B_du, &s.B_ti,
                      &s.B_tya, &s.B_hu, &s.B_nma, &s.B_ha, &s.B_wo, &s.B_desu};
}

}  // namespace

void TranscriptionSettings::ApplyHepburn()
{
    for (bool* b : pairDigits(*this))
        *b = false;
    LongVowel = LongVowelStyle::Macron;
    Script = TranscriptionScript::Romaji;
}

void TranscriptionSettings::ApplyKunrei()
{
    for (bool* b : pairDigits(*this))
        *b = true;
    LongVowel = LongVowelStyle::Cap;
    Script = TranscriptionScript::Romaji;
}

TranscriptionSettings TranscriptionSettings::FromString(const QString& TranscriptionSettingsString)
{
    QString text = TranscriptionSettingsString;
    if (text.size() == 17)
        text += QStringLiteral("10");
    TranscriptionSettings s;
    auto digit = [&](int position, int maximum) -> int {  // 1-based; -1 when unusable
        if (position > text.size())
            return -1;
        const int d = text.at(position - 1).digitValue();
        return (d >= 0 && d <= maximum) ? d : -1;
    };
    const auto pairs = pairDigits(s);
    for (int k = 0; k < 13; ++k)
        if (const int d = digit(k + 1, 1); d >= 0)
            *pairs[size_t(k)] = d == 1;
    if (const int d = digit(14, 3); d >= 0)
        s.LongVowel = LongVowelStyle(d);
    if (const int d = digit(15, 3); d >= 0)
        s.Script = TranscriptionScript(d);
    if (const int d = digit(16, 1); d >= 0)
        s.OnByKatakana = d == 1;
    if (const int d = digit(17, 1); d >= 0)
        s.NoSquareBrackets = d == 1;
    if (const int d = digit(18, 1); d >= 0)
        s.TranscriptionHintCheckBox = d == 1;
    if (const int d = digit(19, 1); d >= 0)
        s.TranscriptionHintComboBox = d;
    return s;
}

QString TranscriptionSettings::ToString() const
{
    QString out;
    out.reserve(19);
    for (const bool* b : pairDigits(*this))
        out += *b ? u'1' : u'0';
    out += QChar(u'0' + int(LongVowel));
    out += QChar(u'0' + int(Script));
    out += OnByKatakana ? u'1' : u'0';
    out += NoSquareBrackets ? u'1' : u'0';
    out += TranscriptionHintCheckBox ? u'1' : u'0';
    out += TranscriptionHintComboBox == 1 ? u'1' : u'0';
    return out;
}
