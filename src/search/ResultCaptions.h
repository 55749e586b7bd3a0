#pragma once
// The heading of the results panel: what the shown kanji are, in the three
// interface languages.

#include <QString>

namespace search {

struct ResultCaptions {
    QString russian, english, italian;
};

// Russian noun for n kanji: " иероглиф", " иероглифа" or " иероглифов".
QString RussianKanjiNoun(int n);

// The captions for n kanji of a caption type: 1 search results, 2 the
// clipboard, 4 the unfolded list, 5 the session history, 7 fresh data.
// `wide` is a panel wide enough for the longer forms (RadicalButtonSize 48
// or at least 11 cells across); `shortRussian` asks for " кандзи" in the
// session history's count; `outsideScope` a search that found nothing in
// the scope and was repeated without it (said only when `wideForScope`:
// 48-pixel glyphs or at least 12 cells across). Type 3 (a flashcard group)
// is the group's name in all three, quoted as the interface language quotes
// when it is a plain name.
struct CaptionExtras {
    bool outsideScope = false;
    bool wideForScope = false;
    int grade = 0;          // type 6: the one utility group listed, else 0
    QString gradeCaption;   // type 6: that group's caption
    int checkedGroups = 0;  // type 6: groups of the listing
    QString groupName;      // type 3: the flashcard group shown
    bool russianInterface = false;  // type 3: quoted « » rather than “ ”
};
ResultCaptions CaptionsFor(int n, int type, bool wide = false, bool shortRussian = false,
                           const CaptionExtras& extras = {});

// A stored basic meaning as the hints show it: "---" for none, variants
// ("*a*b*") joined by " / ", a Russian stress ("...*!3") as a combining acute
// accent after the stressed letter.
QString NickForHint(const QString& s);

}  // namespace search
