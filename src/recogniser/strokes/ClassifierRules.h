#pragma once
// Rule rows of the classifier and the two ways they run.
//
// A row is (label, patterns, kind, test, effect): the test holds the row's
// conditions in their order (patterns tested where the row tests them), the
// kind is written when the test holds (0: the row writes no kind) and the
// effect writes the rest (key points, code words, a reversal).
//
// A cascade tries its rows top to bottom; the first that holds writes its
// result, then its refinement rows are tried (each writes when it holds),
// and the cascade ends. A fallback row of row k is tried only when row k was
// tried, failed, and had got at least to its split point (Mark(after) in
// row k's test; after = 1 means "row k was itself entered", for fallbacks of
// fallbacks). A test may call Stop() to end the cascade with no result.
//
// A row stage (code words, "rules in order") tries every row and writes
// each that holds.

#include "recogniser/strokes/ClassifierTerms.h"

#include <iterator>
#include <vector>

namespace recogniser::classify {

struct Rule {
    const char* label;       // "B4", "C7.18" ...
    const char* patterns;    // the patterns the row tests, for readers
    int kind;                // written when the test holds; 0 none
    bool (*test)();
    void (*effect)() = nullptr;
    int fallbackOf = 0;      // row number (1-based) this row falls back from
    int after = 0;           // that row's split point
    int refinementOf = 0;    // row number this row refines
    int refinementOf2 = 0;   // a second row it refines
};

// Runs a cascade; true when a row wrote a result.
bool RunCascade(const Rule* rows, int count);
template <int Count>
bool RunCascade(const Rule (&rows)[Count]) { return RunCascade(rows, Count); }

// Runs every row that holds, in order.
void RunRowStage(const Rule* rows, int count);
template <int Count>
void RunRowStage(const Rule (&rows)[Count]) { RunRowStage(rows, Count); }

// Cascades and stages by name (bodies in the cascade sources).
void RunStageA();
bool RunCascadeB();
void RunStageC0First();
void RunStageC0Rest();
bool RunCascadeC1();
bool RunCascadeC2();
bool RunCascadeC3();
bool RunCascadeC4();
bool RunCascadeC5();
void RunStageC5bFirst();
void RunStageC5bRest();
bool RunCascadeC6();
bool RunCascadeC7();
void RunStageC8a();
bool RunCascadeC8();
void RunStageC9();

void ClassifyLoopedShapes();
void ClassifyTurningStrokes();
void ClassifyZigzagShapes();

// A rule table as a whole: its rows and the number of its first row (the
// code-word stages split across two steps continue their numbering).
struct RuleTableView {
    const char* name;
    const Rule* rows;
    int count;
    int firstRow;
};
// Every rule table of the classifier, in the order the classifier runs
// them (for checks of their numbering and links).
std::vector<RuleTableView> ClassifierRuleTables();
void AddRuleTablesA(std::vector<RuleTableView>& out);
void AddRuleTablesC(std::vector<RuleTableView>& out);
void AddRuleTablesLooped(std::vector<RuleTableView>& out);
void AddRuleTablesTurning(std::vector<RuleTableView>& out);

// Kinds later stages may still replace.
bool IsProvisionalKind(int kind);

}  // namespace recogniser::classify
