/*
 * Converts the entry-format choices between a struct of flags and its digit string, compares the
 * two, and supplies the captions of the page. Reading, writing and comparing walk the boxes in one
 * fixed order, so a box's place in that order is its digit's place in the string, and a changed
 * order would misread stored settings. The script digit counts only when the caller says the
 * interface is Russian, so one string needs the same flag for reading, writing and comparing.
 * Nothing is stored here: strings come in and go out as values.
 */
#include "settings/EntryFormatSettings.h"

EntryFormatSettings EntryFormatSettings::FromString(const QString& s, bool russianInterface) {
    EntryFormatSettings f;
    auto boxes = f.Boxes();
    // A digit past the end of the string reads as unticked, whatever the struct's own defaults
    // are: "101" gives true, false, true and then ten times false.
    for (int i = 0; i < 13; ++i) *boxes[size_t(i)] = i < s.size() && s[i] == u'1';
    // A missing digit 14 counts as shown.
    f.ChineseBox = !(s.size() > 13 && s[13] == u'2');
    if (russianInterface) {
        f.ChineseComboBox = 2;
        // Any character but '0' to '2' leaves the 2 set above, so a damaged digit cannot give an
        // index without a drop-down item.
        if (s.size() >= 15 && s[14] >= u'0' && s[14] <= u'2') f.ChineseComboBox = s[14].unicode() - u'0';
    } else {
        f.ChineseComboBox = 0;
    }
    return f;
}

QString EntryFormatSettings::ToString(bool russianInterface) const {
    QString s;
    for (bool b : BoxValues()) s += b ? u'1' : u'0';
    s += ChineseBox ? u'3' : u'2';
    // With everything at its default the string ends in "32" for the Russian interface and in "30"
    // for the others.
    s += QChar(u'0' + (russianInterface ? ChineseComboBox : 0));
    return s;
}

// The pointers lead into this object, so they must not outlive it. The order has to match
// BoxValues(), or FromString() and ToString() would disagree on which digit belongs to which box.
std::array<bool*, 13> EntryFormatSettings::Boxes() {
    return {&MinorKunsBox, &MinorMeaningsBox, &LatinNamesBox, &ReduplicativeWordsBox, &RareFormsBox,
            &RefBox, &Ref1Box, &Ref2Box, &UsuallyBox, &CompoundWordsBox, &CompoundTranslationsBox,
            &ShortenBox, &InNamesBox};
}

std::array<bool, 13> EntryFormatSettings::BoxValues() const {
    return {MinorKunsBox, MinorMeaningsBox, LatinNamesBox, ReduplicativeWordsBox, RareFormsBox,
            RefBox, Ref1Box, Ref2Box, UsuallyBox, CompoundWordsBox, CompoundTranslationsBox,
            ShortenBox, InNamesBox};
}

void EntryFormatSettings::ApplyRefBox() {
    // Both values are overwritten, so ticking RefBox again ticks both, even if one of them had
    // been cleared on its own.
    Ref1Box = RefBox;
    Ref2Box = RefBox;
}

bool EntryFormatSettings::IsDefault(bool russianInterface) const {
    for (bool b : BoxValues())
        if (!b) return false;
    // Outside the Russian interface FromString() sets the script to 0, so testing for 2 there
    // would fail even with everything ticked.
    return ChineseBox && (!russianInterface || ChineseComboBox == 2);
}

bool EntryFormatSettings::SameAs(const QString& stored, bool russianInterface) const {
    const auto v = BoxValues();
    // A missing digit counts as unticked here, as it does in FromString().
    for (int i = 0; i < 13; ++i)
        if ((i < stored.size() && stored[i] == u'1') != v[size_t(i)]) return false;
    if ((stored.size() > 13 && stored[13] == u'3') != ChineseBox) return false;
    if (russianInterface && stored.size() > 14 && QChar(u'0' + ChineseComboBox) != stored[14]) return false;
    return true;
}

QString ChangeAxeBit(const QString& stored, bool newAxeMeaning) {
    // A short string is first filled up to twelve digits from the defaults, each at its own place:
    // "101" becomes "101111111111". Without that, index 11 would lie outside it.
    QString s = stored;
    while (s.size() < 12) s += EntryFormatSettings::DefaultString()[s.size()];
    s[11] = newAxeMeaning ? u'1' : u'0';
    return s;
}

namespace {
// The columns are English, Russian and Italian, in UTF-8. A row's position is the caption index
// callers use, so a new row in the middle shifts all later captions.
const char* kCaptions[EntryFormatCaptionCount][3] = {
    {"Less important Kun readings (gray by default)", "Второстепенные кунные чтения  (серым)",
     "Letture Kun meno importanti (in grigio)"},
    {"Less important meanings of words", "Второстепенные значения слов  (серым)",
     "Significati meno importanti delle parole"},
    {"Latin names of plants and animals", "Латинские названия растений и животных", "Nomi latini di piante e animali"},
    {"Reduplicative words (\"nakanaka\", \"zenzen\", etc.)", "Редупликативные слова  (\"наканака\" и т.п.)",
     "Parole ripetute (\"nakanaka\", \"zenzen\", ecc.)"},
    {"References to rare forms (obsolete, simplified, etc.)", "Ссылки на устаревшие и прочие формы",
     "Riferimenti a forme rare (obsolete, semplificate, ecc.)"},
    {"References to other characters and words", "Ссылки на другие иероглифы и слова",
     "Riferimenti ad altri caratteri delle parole"},
    {"including \"Seldom\", \"Formerly\", \"Sometimes also\"", "включая \"Реже\", \"Ранее\", \"Иногда также\"",
     "Includi \"Raramente\", \"Precedentemente\", \"Alle volte anche\""},
    {"including \"Synonym\", \"Antonym\", \"Cmp.\"", "включая \"Синоним\", \"Антоним\", \"Ср.\"",
     "includi \"Sinonimo\", \"Antonimo\", \"conf.\""},
    {"Words with references like \"Usu.\", \"See\", etc.", "Слова со ссылками \"Чаще\", \"См.\", \"Теперь\"",
     "Parole con riferimenti come \"Gener.\", \"Vedi\", ecc."},
    {"Compound words and their transcriptions", "Составные слова и их транскрипции",
     "Parole composte e loro trascrizione"},
    {"Definitions of compound words", "Толкования составных слов", "Definizione delle parole composte"},
    {"Shorten long definitions by default", "Укорачивание толкований по умолчанию",
     "Abbrevia le definizioni lunghe per impostazione predefinita"},
    {"\"In names\" section", "Секция \"В именах\"", "Nella sezione \"nomi\""},
    {"(references to less common usage)", "(ссылки на более редкое употребление)",
     "(riferimenti ad un uso meno comune)"},
    {"(references with teaching information)", "(ссылки учебного характера)",
     "(riferimenti alle informazioni d'insegnamento)"},
    {"(to more common usage)", "(на более частое употребление)", "(ad un uso più comune)"},
    {"Readings in Mandarin Chinese", "Чтения в путунхуа", "Readings in Mandarin Chinese"},
    {"Save", "Сохранить", "Salva"},
    {"Cancel", "Отмена", "Cancella"},
    {"Default", "Стандарт", "Predefinito"},
};
}  // namespace

QString EntryFormatCaption(int index, int language) {
    if (index < 0 || index >= EntryFormatCaptionCount) return {};
    // Any language other than 2 and 3 falls back to the English column.
    const int slot = language == 2 ? 1 : language == 3 ? 2 : 0;
    return QString::fromUtf8(kCaptions[index][slot]);
}

// The index is the number ChineseComboBox holds, so the order of the items is tied to digit 15 of
// stored strings.
QString EntryFormatScriptItem(int index) {
    static const char* items[] = {"Латиница (пиньинь)", "Кириллица (Палладий)", "Оба варианта"};
    return index >= 0 && index < 3 ? QString::fromUtf8(items[index]) : QString();
}
