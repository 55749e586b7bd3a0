#pragma once
// The only way the recogniser reaches the pad. Each service forwards to one
// method of the pad frame; the pad sets these hooks when it is created. Until
// then (and in headless runs such as the evaluation tool and the tests) every
// service does nothing and every question answers "no", except the database
// searches and ButtonExists, which need no pad and answer from PadSearch.h.

#include <functional>
#include <string>

namespace recogniser {

struct PadServiceHooks {
    std::function<void(int x, int y, int x2, int y2)> ThickLine;
    std::function<void(int layer)> FreeLayer;           // layer N belongs to stroke N + 1
    std::function<void(int layer)> RenewLayer;
    std::function<void()> MarkUnknownStroke;
    std::function<void()> ClearQuilloKana;
    std::function<void()> ClearKanjiCell;
    std::function<void()> DrawAllRadicals;
    std::function<void()> EnableUndoButton;
    std::function<void()> DrawTwinKanji;
    std::function<void(int table)> FullSearch;          // 1 Structure, 2 Unfolded
    std::function<void()> PartialSearch;
    std::function<void(int kanji, int row)> FilterAndGetDBRads;
    std::function<void(int kanji, int row)> GetLayout;
    std::function<void(int stroke)> MakeStrokeBlack;    // counted from 1
    std::function<void(const std::string&)> DrawKanaCharacter;
    std::function<void(const std::string&)> DrawKanaWord;
    std::function<void(int kanji)> DrawKanjiCharacter;
    std::function<void(int r)> SetCurrentHLRad;
    std::function<bool(int code)> ButtonExists;
    std::function<bool()> PartialSearchWanted;
    std::function<bool()> CheckForBreak;
    std::function<void()> ShowDebuggingInfo1;
    std::function<void(int pass)> ShowDebuggingInfo2;
};

// The hooks in use; the pad frame fills them, tests may too.
PadServiceHooks& PadServices();

void PadThickLine(int x, int y, int x2, int y2);
void PadFreeLayer(int n);
void PadRenewLayer(int n);
void PadMarkUnknownStroke();
void PadClearQuilloKana();
void PadClearKanjiCell();
void PadDrawAllRadicals();
void PadEnableUndoButton();
void PadDrawTwinKanji();
void PadFullSearch(int theTable);
void PadPartialSearch();
void PadFilterAndGetDBRads(int index, int row = 0);
void PadGetLayout(int index, int row = 0);
void PadMakeStrokeBlack(int n);
void PadDrawKanaCharacter(const std::string& kanaSyllable);
void PadDrawKanaWord(const std::string& kanaWord);
void PadDrawKanjiCharacter(int kanjiCode);
void PadSetCurrentHLRad(int r);
bool PadButtonExists(int c);
bool PadPartialSearchWanted();
bool PadCheckForBreak();
void PadShowDebuggingInfo1();
void PadShowDebuggingInfo2(int n);

}  // namespace recogniser
