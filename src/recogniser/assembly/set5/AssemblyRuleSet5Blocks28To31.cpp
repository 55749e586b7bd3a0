// Assembly set 5, blocks 28 to 31 (rules R5.220 to R5.233): a kind-148
// element completed with the element its tag names and what stands in and
// under it; two verticals in a kind-42 box with falling strokes at their
// feet; a hook with one left-falling stroke under a bar, seeded from
// either stroke.

#include "recogniser/assembly/AssemblyRuleKit.h"
#include "recogniser/assembly/set5/AssemblyRuleSet5Blocks.h"
#include "recogniser/ElementGeometry.h"
#include "recogniser/ElementRelations.h"
#include "recogniser/ElementShorthand.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/strokes/StrokeCrossings.h"
#include "recogniser/strokes/StrokeJunctions.h"
#include "recogniser/strokes/StrokeShapes.h"

#include <cstdlib>

namespace recogniser::set5 {

namespace {

using namespace shorthand;

int U() { return DrawingUnit; }

// R5.221 to R5.229 on the vertical k (left as the vertical they measured);
// returns the code of the radical the closing writes depend on (1809), 0
// for any other.
int verticalRules(int i, int t, int& k)
{
    // R5.221 and R5.222: a cover or a frame over the vertical, and a bar.
    int q = 0;
    // Either a kind-66 cover or a frame closed on the seed will do. The kind of m later tells
    // which one was found.
    const int m = FirstElement([&](int m) {
        if (Kind(m) == 66 && (XInsideStroke(Top(k), m, 15) || XInsideStroke(Centre(k), m, 15)) && Top(m).Y > Top(k).Y
            && Bottom(m).Y < Top(i).Y + ElementHeightPart(i, 8))
            return true;
        // Cleared for each candidate, so that a value left by a rejected one cannot be taken for
        // part of this frame.
        q = 0;
        return ClosesFrameWith(m, i, q, false, 0) && Right(m).X < Top(k).X + U()
               && (q == 0 || Left(q).X > Top(k).X - U());
    });
    if (found(m)) {
        const int n = FirstElement([&](int n) {
            return IsHorizontalLike(n, "B") && XInsideSpan(Top(k), Left(n), Right(n), 5)
                   && YInsideSpan(Centre(n), Top(k), Top(m), 10);
        });
        if (found(n)) {
            // A cover goes into one radical with the pair, the vertical and the bar. A frame is
            // recorded as four separate radicals, and the direct kanji is asked for only after the
            // last of them.
            if (Kind(m) == 66) {
                addRadical8("R5.221", 1738, i, t, k, m, n, 0, 0, 0);
            } else {
                addRadical("R5.222", 260, m, q, 0, 0);
                addRadical("R5.222", 63, i, t, 0, 0);
                addRadical("R5.222", 505, k, 0, 0, 0);
                addRadical("R5.222", 19, n, 0, 0, 0);
                SetDirectKanjiIfNothingLeft(2980);
            }
            // Returning 0 only keeps the caller from its special writes for 1809; the general key
            // points are still set there.
            return 0;
        }
    }
    // R5.223: bars or small signs under the vertical.
    const int p = FirstElement([&](int p) {
        return (IsHorizontalLike(p, "B") || IsDotLikeElement(p)) && XInsideSpan(Bottom(k), Left(p), Right(p), 4)
               && YInsideSpan(Bottom(p), Bottom(i), Bottom(k), 20);
    });
    if (found(p)) {
        // A dot-like element fills both places, p and r. A bar needs a second bar below the seed's
        // bottom, and without one the search moves on to R5.224.
        const int r = IsDotLikeElement(p) ? p : FirstElement([&](int r) {
            return r != p && IsHorizontalLike(r, "B") && XInsideSpan(Bottom(k), Left(r), Right(r), 4)
                   && Bottom(r).Y > Bottom(i).Y && Top(r).Y < Bottom(k).Y + 2 * U();
        });
        if (found(r)) {
            const int s = FirstElement([&](int s) {
                return KindIs(s, {33, 43}) && CentreWithinXSpanOf(p, s) && CentreWithinXSpanOf(r, s)
                       && YInsideSpan(Top(s), Bottom(i), Top(p), 20) && Bottom(s).Y > Bottom(r).Y;
            });
            // Without a stroke s below, the code depends on how far the vertical passes the lower
            // bar. For a vertical 100 high, less than 5 gives 1888, also when it ends above the
            // bar's bottom, and 5 or more gives 608.
            if (found(s))
                addRadical8("R5.223", 1129, i, t, k, p, r, s, 0, 0);
            else if (H(k) > 20 * (Bottom(k).Y - Bottom(r).Y))
                addRadical8("R5.223", 1888, i, t, k, p, r, 0, 0, 0);
            else
                addRadical8("R5.223", 608, i, t, k, p, r, 0, 0, 0);
            return 0;
        }
    }
    // R5.224: two bars and a hook under the vertical.
    const int a = FirstElement(
        [&](int a) { return Kind(a) == 2 && SameXSpan8(a, i) && YInsideSpan(Bottom(a), Top(i), Top(k), 20); });
    if (found(a)) {
        // The lower bar starts near the vertical's foot and ends in line with the seed's right
        // side. Both bars and the hook are needed; if one is missing, the later rules get their
        // turn.
        const int b = FirstElement([&](int b) {
            return Kind(b) == 2 && YInsideSpan(Left(b), Bottom(i), Bottom(k), 20) && near(Left(b).X, Bottom(k).X, 20)
                   && near(Right(b).X, Right(i).X, 5);
        });
        if (found(b)) {
            const int c = FirstElement([&](int c) {
                return KindIs(c, {7, 29, 30}) && Top(c).X < Bottom(k).X && Top(c).Y < Bottom(k).Y
                       && Bottom(k).Y < Bottom(c).Y + U();
            });
            if (found(c)) {
                addRadical8("R5.224", 804, i, t, k, a, b, c, 0, 0);
                return 0;
            }
        }
    }
    // R5.225.
    if (Kind(k) == 16) {
        // Kind 16 ends here, so the rules below work on a vertical of kind 1 or 3.
        addRadical("R5.225", 1730, i, t, k, 0);
        return 0;
    }
    // R5.226: two verticals, two falling strokes and a roof. The second
    // vertical is another stroke than k.
    const int k2 = FirstElement([&](int e) {
        return e != k && Kind(e) == 1 && SameYSpan(e, k) && XInsideSpan(Top(e), Left(i), Right(i), 8);
    });
    if (found(k2)) {
        // The table order says nothing about left and right, so the two verticals are sorted by
        // the X of their tops.
        const int l = Top(k).X < Top(k2).X ? k : k2;
        const int r = l == k ? k2 : k;
        // From here k is the right vertical, for the caller too, because k is a reference. This
        // holds even if the roof below is incomplete: R5.227 to R5.229 then measure the right one.
        k = r;
        const int f = FirstElement([&](int f) {
            return Kind(f) == 3 && near(Right(f).X, Bottom(l).X, 5) && near(Top(f).Y, Bottom(i).Y, 5)
                   && Centre(f).Y > Bottom(i).Y;
        });
        // Each search in this chain runs only if the one before it succeeded, since its test reads
        // that element. Otherwise the value one past the table carries the failure on.
        const int g = !found(f) ? PadElementCount + 1 : FirstElement([&](int g) {
            return Kind(g) == 4 && near(Left(g).X, Bottom(r).X, 5) && near(Top(g).Y, Bottom(i).Y, 5)
                   && Centre(g).Y > Bottom(i).Y;
        });
        // The roof bar must reach beyond both verticals and lie above the seed, close to the top
        // of the left vertical.
        const int h = !found(g) ? PadElementCount + 1 : FirstElement([&](int h) {
            return Kind(h) == 2 && Left(h).X < Left(l).X && Right(h).X > Right(r).X && Top(h).Y < Top(i).Y
                   && near(Bottom(h).Y, Top(l).Y, 8);
        });
        const int tt = !found(h) ? PadElementCount + 1 : FirstElement([&](int e) {
            // The stroke above the roof's left part has to end nearer to the left vertical's top
            // than to the right one's.
            return KindIs(e, {3, 4}) && XInsideSpan(Right(e), Left(h), Right(h), 10) && near(Bottom(e).Y, Top(l).Y, 10)
                   && Bottom(e).Y < Top(i).Y
                   && std::abs(Top(l).X - Bottom(e).X) < std::abs(Top(r).X - Bottom(e).X);
        });
        const int u = !found(tt) ? PadElementCount + 1 : FirstElement([&](int u) {
            return Kind(u) == 3 && XInsideSpan(Bottom(u), Left(tt), Right(h), 10) && near(Bottom(u).Y, Top(r).Y, 10)
                   && Bottom(u).Y < Top(i).Y;
        });
        // Finding u means that all the earlier searches succeeded. The kind of tt alone then
        // selects the code.
        if (found(u)) {
            if (Kind(tt) == 3)
                addRadical12("R5.226", 3663, i, t, l, r, f, g, tt, u, h);
            else
                addRadical12("R5.226", 606, i, t, l, r, f, g, tt, u, h);
            return 0;
        }
    }
    // Positive values tell how far the vertical sticks out above and below the seed. With a seed
    // from 20 to 80 and a vertical from 10 to 95, d1 is 10 and d2 is 15.
    const int d1 = Top(i).Y - Top(k).Y;
    const int d2 = Bottom(k).Y - Bottom(i).Y;
    // R5.227: the vertical within the seed's height.
    if (d1 < 0 && d2 < 0) {
        addRadical("R5.227", 1021, i, t, k, 0);
        return 0;
    }
    // R5.228.
    const bool atStart = PointsRoughlyNear(First(i), Top(k)) && Centre(k).X < V(i, 4).X + ElementWidthPart(i, 2)
                         && Top(i).Y - ElementHeightPart(i, 3) < Top(k).Y
                         && Centre(k).X < Left(t).X + ElementWidthPart(t, 4)
                         && Right(t).X - ElementWidthPart(t, 4) < Right(i).X;
    // This is the second way into R5.228: a vertical near the seed's left side that starts at most
    // just under a unit above it and runs on well below its bottom.
    const bool reachesDown = Top(k).Y > Top(i).Y - U() && Bottom(k).Y > Bottom(i).Y + ElementHeightPart(i, 2)
                             && Top(k).X < Left(i).X + ElementWidthPart(i, 3);
    // The code is returned only if the radical was accepted, because the caller then writes into
    // the current radical.
    if (atStart || reachesDown)
        return addRadical("R5.228", 1809, i, t, k, 0) ? 1809 : 0;
    // R5.229.
    const int s = FirstElement([&](int s) {
        return KindIs(s, {33, 43}) && IsWithinXSpanOf(k, s) && YInsideSpan(Top(s), Bottom(i), Bottom(k), 15)
               && Bottom(k).Y - ElementHeightPart(k, 5) < Bottom(s).Y;
    });
    // The overhang belongs to this radical, so it is stored only after acceptance. In the example
    // above, the word holds 10 + 15 = 25.
    if (addRadical("R5.229", 1837, i, t, k, 0))
        currentRadical().ExtraWords(1) = d1 + d2;
    // The stroke under the vertical becomes a radical of its own, after which the direct kanji is
    // tried.
    if (found(s)) {
        addRadical("R5.229", 69, s, 0, 0, 0);
        SetDirectKanjiIfNothingLeft(7488);
    }
    return 0;
}

// Needs a seed whose tag 12 names a live element, which ruleSet5Block28 checks first. R5.220 goes
// before the vertical rules and ends the work on the seed; without a vertical, only the pair
// itself is recorded.
void block28Seed(int i)
{
    const int t = El(i).Tags(12);
    // R5.220: a left-falling stroke under the seed.
    const int j = FirstElement([&](int j) {
        return Kind(j) == 3 && XInsideSpan(Top(j), Left(i), Right(i), 5) && near(Top(j).Y, Top(i).Y, 10)
               && Top(j).Y < Centre(i).Y && Bottom(j).Y > Bottom(i).Y;
    });
    if (found(j)) {
        // This element only chooses between 125 and 368; the falling stroke is enough for the
        // rule.
        const int h = FirstElement([&](int h) {
            return Kind(h) == 66 && YInsideSpan(Top(h), Bottom(i), Bottom(j), 20)
                   && XInsideSpan(Left(h), Left(j), Right(i), 20);
        });
        if (found(h))
            addRadical("R5.220", 125, i, t, j, h);
        else
            addRadical("R5.220", 368, i, t, j, 0);
        return;
    }
    // Kinds 1 and 3 must be slender, a stroke 90 high being less than 30 wide, while kind 16 may
    // have any shape. The foot must come down past the seed's lower third: for a seed 60 high
    // ending at 80, below 60.
    int k = FirstElement([&](int k) {
        return KindIs(k, {1, 3, 16}) && (Kind(k) == 16 || 3 * W(k) < H(k))
               && XInsideSpan(Centre(k), Left(i), Right(i), 15)
               && (near(Top(k).Y, Top(i).Y, 10) || Top(k).Y < Top(i).Y) && Bottom(k).Y > Bottom(i).Y - H(i) / 3.0;
    });
    if (!found(k)) {
        // R5.230: the pair alone.
        if (El(i).Tags(11) == 63)
            addRadical("R5.230", 63, i, t, 0, 0);
        else
            addRadical("R5.230", 360, i, t, 0, 0);
        return;
    }
    // Remembered so that a radical added by verticalRules can be told from one that was current
    // before the call.
    const int before = CurrentRadical;
    const int code = verticalRules(i, t, k);
    // Both conditions matter: a new radical has become current, and the seed has been used up.
    if (CurrentRadical != before && Kind(i) == KindAbsorbed) {
        currentRadical().KeyPointA = First(i);
        currentRadical().KeyPointB = Last(i);
    }
    // Radical 1809 keeps its own measures over the closing key points.
    if (code == 1809) {
        // These writes must follow the general ones, which would otherwise put the seed's first
        // point back into KeyPointA. KeyPointB stays as set above. The vertical k may by now be
        // the right one of two.
        currentRadical().ExtraWords(1) = Bottom(k).Y - Bottom(i).Y;
        currentRadical().KeyPointA = PadPoint{Left(i).X, Bottom(i).Y};
    }
}

// Steps 5 to 7 of R5.232: one left-falling stroke under the hook.
void hookWithFaller(int i, int j, int k, int m)
{
    int l = 0;
    // The count must be exactly one: with no faller the radical is incomplete, and with several it
    // is unclear which belongs to the hook. With one match, l holds it.
    const int count = CountElements(
        [&](int x) {
            // If there is no lower element, k is 0 and the test against its bottom is left out.
            return Kind(x) == 3 && near(Top(x).X, Top(i).X, 8) && YInsideSpan(Top(x), Top(i), Bottom(i), 7)
                   && (k == 0 || Bottom(x).Y > Bottom(k).Y);
        },
        &l);
    if (count != 1)
        return;
    // A further bar under j and within the seed's height points to a different character, so
    // nothing is recorded. The elements already in use are exempt.
    const int n = FirstElement([&](int n) {
        return IsHorizontalLike(n, "B") && IsNotAmong(n, i, j, k, m, l, 0, 0, 0) && CentreWithinXSpanOf(n, j)
               && IsWithinYSpanOf(n, i);
    });
    if (found(n))
        return;
    if (Kind(i) == 16)
        addRadical8("R5.232", 460, i, j, l, k, m, 0, 0, 0);
    else
        addRadical8("R5.232", 150, i, j, l, k, m, 0, 0, 0);
}

// Steps 1 to 4 of R5.232 and R5.233, which differ in how j, k and m are
// found; returns false when the seed is not accepted.
bool kind41Bar(int i, int& j)
{
    // On failure j holds the "not found" value, so a caller that goes on has to search for j anew,
    // as both do.
    j = FirstElement([&](int j) {
        return Kind(j) == 41 && XInsideSpan(Top(i), Left(j), Right(j), 100) && Centre(j).Y > Top(i).Y
               && YInsideSpan(Bottom(j), Top(i), Bottom(i), 5);
    });
    return found(j);
}

int hookUnderBar(int i, int j)
{
    // One hook can stand for the lower bar and the upright on the left together. The callers store
    // it in k and leave m at 0.
    return FirstElement([&](int k) {
        return KindIs(k, {19, 150}) && SameXSpan8(k, j) && near(Top(k).Y, Left(j).Y, 5)
               && XInsideSpan(Top(k), Left(j), Top(i), 100) && Right(k).Y > Top(i).Y && Top(i).X > Top(k).X;
    });
}

}  // namespace

void ruleSet5Block28()
{
    ForEachSeedElement([](int i) {
        // The tag must name an element of the table.
        const int t = El(i).Tags(12);
        // The order of these tests matters: the tag is checked against the table's range before it
        // is used as an index. An absorbed partner is refused as well.
        if (Kind(i) == 148 && t > 0 && t <= PadElementCount && Kind(t) != KindAbsorbed)
            block28Seed(i);
    });
}

void ruleSet5Block29()
{
    ForEachSeedElement([](int i) {
        if (Kind(i) != 42)
            return;
        // The vertical must lie within the box's width while the box lies within the vertical's
        // height, so the stroke covers the full height of the box.
        const int a = FirstElement(
            [&](int a) { return IsVerticalLike(a, "B") && IsWithinXSpanOf(a, i) && IsWithinYSpanOf(i, a); });
        if (!found(a))
            return;
        const int b = FirstElement(
            [&](int b) { return b != a && IsVerticalLike(b, "B") && IsWithinXSpanOf(b, i) && IsWithinYSpanOf(i, b); });
        if (!found(b))
            return;
        // Sorted from left to right, because the falling strokes below are tied to one particular
        // foot each.
        const int l = Top(b).X < Top(a).X ? b : a;
        const int r = l == a ? b : a;
        const int f = FirstElement([&](int f) {
            // The left stroke starts at the box's bottom inside its left edge and ends to the left
            // of the left vertical's foot. The search for g mirrors this on the right.
            return Kind(f) == 3 && near(Top(f).Y, Bottom(i).Y, 10) && near(Right(f).X, Bottom(l).X, 10)
                   && Bottom(f).X < Bottom(l).X && Top(f).X > Left(i).X;
        });
        if (!found(f))
            return;
        const int g = FirstElement([&](int g) {
            return Kind(g) == 4 && near(Top(g).Y, Bottom(i).Y, 10) && near(Left(g).X, Bottom(r).X, 10)
                   && Bottom(g).X > Bottom(r).X && Top(g).X < Right(i).X;
        });
        if (found(g))
            addRadical8("R5.231", 3745, i, l, r, f, g, 0, 0, 0);
    });
}

void ruleSet5Block30()
{
    ForEachSeedElement([](int i) {
        if (!(KindIs(i, {8, 16, 19}) || MatchesHookKinds(i)))
            return;
        int j = 0;
        int k = 0, m = 0;
        // A kind-41 element already stands for the whole bar part, so k and m remain 0 and the
        // seed goes straight to the last step.
        if (!kind41Bar(i, j)) {
            // Of the bars over the seed's top, the one closest to it in height is taken.
            j = MinElementBy([&](int e) { return KindIs(e, {2, 47}) && XInsideSpan(Top(i), Centre(e), Right(e), 100); },
                             [&](int e) { return std::abs(Top(e).Y - Top(i).Y); }, 1000);
            if (!found(j))
                return;
            const int hook = Kind(j) == 2 ? hookUnderBar(i, j) : PadElementCount + 1;
            if (found(hook)) {
                k = hook;
            } else {
                // Member turns a failed search into 0, which marks an empty place in the rule call
                // and is what the tests on k and m below rely on.
                k = Member(FirstElement([&](int k) {
                    return IsHorizontalLike(k, "B") && SameXSpan3(k, j) && YInsideStroke(Right(k), i, 5);
                }));
                if (k != 0 && Kind(j) == 2)
                    m = Member(FirstElement([&](int m) {
                        // The upright must run from about the height of the upper bar to that of
                        // the lower one, to the left of the seed's top.
                        return KindIs(m, {1, 3, 4}) && IsTallElement(m) && XInsideSpan(Top(m), Left(j), Top(i), 100)
                               && Left(j).Y - 3 * U() < Top(m).Y && Bottom(m).Y < Left(k).Y + 3 * U()
                               && YInsideSpan(Centre(m), Left(j), Left(k), 10);
                    }));
                // A plain kind-2 bar needs both the lower bar and the upright, whereas with kind
                // 47 the lower bar is enough.
                if (!(m != 0 || (k != 0 && Kind(j) == 47)))
                    return;
            }
        }
        hookWithFaller(i, j, k, m);
    });
}

void ruleSet5Block31()
{
    ForEachSeedElement([](int i) {
        // Here the seed is the falling stroke and the hook is searched for last, so the first and
        // third elements of the radical change places compared with R5.232.
        if (!IsLeftFalling(i))
            return;
        int j = 0;
        int k = 0, m = 0;
        if (!kind41Bar(i, j)) {
            j = FirstElement([&](int j) {
                return KindIs(j, {2, 47}) && XInsideSpan(Top(i), Left(j), Right(j), 100) && near(Top(j).Y, Top(i).Y, 5);
            });
            if (!found(j))
                return;
            // The one-piece hook is looked for only under a kind-2 bar; for kind 47 the "not
            // found" value leads directly to the search for a lower bar.
            const int hook = Kind(j) == 2 ? hookUnderBar(i, j) : PadElementCount + 1;
            if (found(hook)) {
                k = hook;
            } else {
                k = Member(FirstElement([&](int k) {
                    return Kind(k) == 2 && SameXSpan8(k, j) && YInsideSpan(Right(k), Top(i), Bottom(i), 5)
                           && Top(i).Y < Bottom(k).Y;
                }));
                if (k != 0 && Kind(j) == 2)
                    m = Member(FirstElement([&](int m) {
                        // The upright may stand under either bar to the left of the seed, but its
                        // ends have to match the heights of both.
                        return IsVerticalLike(m, "B")
                               && (XInsideSpan(Top(m), Left(j), Top(i), 100) || XInsideSpan(Top(m), Left(k), Top(i), 100))
                               && near(Top(m).Y, Left(j).Y, 10) && near(Bottom(m).Y, Left(k).Y, 10);
                    }));
                if (!(m != 0 || (k != 0 && Kind(j) == 47)))
                    return;
            }
        }
        // The hook must start beside the seed's top. Since k may itself be of kind 19, which is
        // also accepted here, it has to be excluded.
        const int l = FirstElement([&](int l) {
            return l != k && (KindIs(l, {8, 16, 19}) || MatchesHookKinds(l)) && near(Top(l).X, Top(i).X, 8)
                   && YInsideSpan(Top(l), Top(i), Bottom(i), 4);
        });
        if (!found(l))
            return;
        // The kind of the hook l decides the code, as the kind of the seed does in R5.232.
        if (Kind(l) == 16)
            addRadical8("R5.233", 460, i, j, l, k, m, 0, 0, 0);
        else
            addRadical8("R5.233", 150, i, j, l, k, m, 0, 0, 0);
    });
}

}  // namespace recogniser::set5
