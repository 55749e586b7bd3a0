// Combination set 4, blocks 240 to 268: alternative codes tried for one
// pass. A trying block gives a radical another code, remembers the old one
// in its first stroke's words and asks for a pass; the restoring block just
// before it gives the old code back when no rule used the radical meanwhile.
// The stroke's tag keeps the trying block from trying again. Block 268
// makes sure a lone 1780 gets a second pass.

#include "recogniser/combination/set4/CombinationSet4Blocks.h"

namespace recogniser::cset4 {

namespace {

// "Seed ...: recode i to c" with nothing else.
template <typename Seed>
void restore(CombinationContext& ctx, const char* label, Seed seed, int to)
{
    // Only the code goes back; the tag stays. That keeps the trying block that runs next from
    // taking the radical again: block 243 turns a 45 with tag 338 back into 338, and block 244
    // then refuses it because the tag is already 338.
    seeds(ctx, [&](int i) {
        if (seed(i))
            recodeLive(label, i, to);
    });
}

// "Seed ...: recode i to c; Tag(m1(i)) := t; PassAgain."
template <typename Seed>
void tryCode(CombinationContext& ctx, const char* label, Seed seed, int to, int tag)
{
    // The tag passed in must be the value that both the seed test and the restoring block compare
    // with. Otherwise the radical would be tried again in the next pass, or would not get its old
    // code back.
    seeds(ctx, [&](int i) {
        if (!seed(i))
            return;
        recodeLive(label, i, to);
        setTag(label, m1(i), tag);
        passAgain(ctx, label);
    });
}

}  // namespace

void combinationSet4Block240(CombinationContext& ctx)
{
    // Both tests are needed. If a rule has made something else of the 1321 meanwhile, the tag
    // alone does not bring the 7 back.
    restore(ctx, "C4.240", [](int i) { return code(i) == 1321 && Tag(m1(i)) == 7; }, 7);
}

void combinationSet4Block241(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        const int t = Tag(m1(i));
        // Tag 7 marks a radical already tried here. Tag 112 marks a 7 that block 261 made from a
        // 112; recoding it to 1321 would hide it from block 260, which looks for code 7. With W
        // 90, H must be over 30.
        if (!(code(i) == 7 && 3 * H(i) > W(i) && t != 7 && t != 11 && t != 112 && !ctx.PassRequested))
            return;
        auto j = search(ctx, [&](int x) { return Stk(6, i, x); });
        auto k = search(ctx, [&](int x) { return CentreIn(x, i, 10) || Stk(6, x, i) || Above(i, x) || Above(x, i); });
        // The recode happens whatever the searches find. They only decide about the tag, and
        // without tag 7 block 240 leaves the 1321 as it is.
        recodeLive("C4.241", i, 1321);
        passAgain(ctx, "C4.241");
        // Remembered (and so given back next pass) unless it has a right-hand
        // neighbour and nothing else around it.
        if (j() && k())
            setTag("C4.241", m1(i), 7);
        if (!j())
            setTag("C4.241", m1(i), 7);
    });
}

void combinationSet4Block242(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        // Block 241 has just passed over a 7 with tag 11. Clearing the tag after it, not before,
        // makes the radical wait one pass before it can be tried there.
        if (code(i) == 7 && Tag(m1(i)) == 11)
            setTag("C4.242", m1(i), 0);
    });
}

void combinationSet4Block243(CombinationContext& ctx)
{
    restore(ctx, "C4.243", [](int i) { return code(i) == 45 && Tag(m1(i)) == 338; }, 338);
}

void combinationSet4Block244(CombinationContext& ctx)
{
    tryCode(ctx, "C4.244", [](int i) { return code(i) == 338 && F1(i) == 45 && Tag(m1(i)) != 338; }, 45, 338);
}

void combinationSet4Block245(CombinationContext& ctx)
{
    restore(ctx, "C4.245", [](int i) { return code(i) == 2140 && Tag(m1(i)) == 1076; }, 1076);
}

void combinationSet4Block246(CombinationContext& ctx)
{
    // Tried only while CombinationChanged is clear, so a pass in which rules still changed
    // something leaves the 1076 alone.
    tryCode(ctx, "C4.246", [](int i) { return code(i) == 1076 && Tag(m1(i)) != 1076 && !CombinationChanged; }, 2140,
            1076);
}

void combinationSet4Block247(CombinationContext& ctx)
{
    restore(ctx, "C4.247", [](int i) { return code(i) == 2 && Tag(m1(i)) == 116; }, 116);
}

void combinationSet4Block248(CombinationContext& ctx)
{
    tryCode(ctx, "C4.248", [](int i) { return code(i) == 116 && Tag(m1(i)) != 116; }, 2, 116);
}

void combinationSet4Block249(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        // Tag 83 only says that block 250 was here. The old code may be 83 or 582, so it is read
        // from the third memo.
        if (code(i) == 15 && Tag(m1(i)) == 83)
            recodeLive("C4.249", i, Memo3(m1(i)));
    });
}

void combinationSet4Block250(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        const int ci = code(i);
        if (!(in(ci, {83, 582}) && Tag(m1(i)) != 83 && 3 * H(i) < DrawingSize))
            return;
        auto j = search(ctx, [&](int x) { return code(x) >= 1 && Above(i, x) && !CentreIn(x, i, 5); });
        if (!(j() && j.code() >= 1))
            return;
        // In the first pass the trial waits if CombinationChanged is set, and then no pass is
        // asked for here. From the second pass on it goes ahead either way.
        if (RecognitionPass > 1 || !CombinationChanged) {
            setMemo("C4.250", m1(i), 3, ci);
            recodeLive("C4.250", i, 15);
            setTag("C4.250", m1(i), 83);
            passAgain(ctx, "C4.250");
        }
    });
}

void combinationSet4Block251(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 19)
            return;
        const int t = Tag(m1(i));
        // The tag itself holds the old code. Other tag values belong to other rules and must not
        // be taken for a code to give back.
        if (t == 199 || t == 873)
            recodeLive("C4.251", i, t);
    });
}

void combinationSet4Block252(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        const int ci = code(i);
        // Once only: a radical whose stroke already remembers its code was
        // tried (without this the pair 251/252 would swap it every pass).
        if (!(in(ci, {199, 873}) && 1.5 * H(i) < W(i) && Tag(m1(i)) != ci))
            return;
        setTag("C4.252", m1(i), ci);
        recodeLive("C4.252", i, 19);
        passAgain(ctx, "C4.252");
    });
}

void combinationSet4Block253(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        // 1913 in the second memo is the mark of block 254, and the first memo holds the code to
        // give back.
        if (codeIn(i, {13, 19}) && Memo2(m1(i)) == 1913)
            setLiveCode("C4.253", i, Memo1(m1(i)));
    });
}

void combinationSet4Block254(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        const int ci = code(i);
        if (!in(ci, {199, 285, 403, 457, 873, 1770, 1779, 1780}))
            return;
        const int e = m1(i);
        const int memo = Memo2(e);
        // A stroke the classifier took for a bar or an upright, drawn flat
        // or tall enough, goes back to that plain code for a pass.
        const bool bar = memo == 19 && (5 * H(i) < W(i) || HorLike(e));
        // With W 20, H must be over 100, unless VertLike accepts the stroke. The memo cannot be 19
        // and 13 at once, so bar and upright exclude each other.
        const bool upright = memo == 13 && (5 * W(i) < H(i) || VertLike(e));
        if (!bar && !upright)
            return;
        setMemo("C4.254", e, 1, ci);
        setLiveCode("C4.254", i, upright ? 13 : 19);
        // Overwriting the 19 or 13 does two jobs: block 253 can recognise the trial, and this
        // block cannot start it a second time.
        setMemo("C4.254", e, 2, 1913);
        passAgain(ctx, "C4.254");
    });
}

void combinationSet4Block255(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) == 8 && Memo3(m1(i)) == 722)
            recodeLive("C4.255", i, Tag(m1(i)));
    });
}

void combinationSet4Block256(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        const int ci = code(i);
        const int e = m1(i);
        // Memo 722 marks a radical already tried here, and tag 8 a 722 made by block 258. The tag
        // test matters because this block runs before block 257 has turned that 722 back into 8.
        // Dividing by 3.0 keeps the fraction: H 50 gives a bound of 16.67, so F1 may be 16.
        if (!(in(ci, {722, 1029, 1810, 3013, 3660, 3704, 3705}) && Macro(e) != 722 && Memo3(e) != 722 && Tag(e) != 8
              && F1(i) < H(i) / 3.0))
            return;
        auto j = search(ctx, [&](int x) { return code(x) == 435 && Above(x, i); });
        if (RecognitionPass > 1 && !j()) {
            // Here the tag holds the old code and the third memo the mark, which is how block 255
            // reads them.
            setTag("C4.256", e, ci);
            setMemo("C4.256", e, 3, 722);
            recodeLive("C4.256", i, 8);
            passAgain(ctx, "C4.256");
        }
        // The first pass changes nothing and only asks for a second one, where the recode above is
        // allowed.
        if (RecognitionPass <= 1)
            passAgain(ctx, "C4.256");
        if (j.code() == 435 && RecognitionPass > 1)
            passAgain(ctx, "C4.256");
    });
}

void combinationSet4Block257(CombinationContext& ctx)
{
    restore(ctx, "C4.257", [](int i) { return code(i) == 722 && Tag(m1(i)) == 8; }, 8);
}

void combinationSet4Block258(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        const int t = Tag(m1(i));
        // Tag 722 marks an 8 that block 256 has made from a 722. It has to stay an 8 until block
        // 255 gives it back.
        if (!(code(i) == 8 && t != 8 && t != 722 && F1(i) > H(i) / 15.0))
            return;
        if (RecognitionPass > 1) {
            recodeLive("C4.258", i, 722);
            setTag("C4.258", m1(i), 8);
        }
        passAgain(ctx, "C4.258");
    });
}

void combinationSet4Block259(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) != 1771)
            return;
        // No tag is needed, because there is no way back: the code is now 2009 and no longer fits
        // the seed test.
        recodeLive("C4.259", i, 2009);
        passAgain(ctx, "C4.259");
    });
}

void combinationSet4Block260(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) == 7 && Tag(m1(i)) == 112)
            setLiveCode("C4.260", i, 112);
    });
}

void combinationSet4Block261(CombinationContext& ctx)
{
    // A lone radical is not tried, since the count must be above 1. The tag 112 also keeps block
    // 241 off the resulting 7.
    tryCode(
        ctx, "C4.261", [&](int i) { return code(i) == 112 && ctx.RadicalSlotCount > 1 && Tag(m1(i)) != 112; }, 7, 112);
}

void combinationSet4Block262(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (code(i) == 1076 && Tag(m1(i)) == 1831)
            setLiveCode("C4.262", i, 1831);
    });
}

void combinationSet4Block263(CombinationContext& ctx)
{
    tryCode(
        ctx, "C4.263", [&](int i) { return code(i) == 1831 && ctx.RadicalSlotCount > 1 && Tag(m1(i)) != 1831; }, 1076,
        1831);
}

void combinationSet4Block264(CombinationContext& ctx)
{
    restore(ctx, "C4.264", [](int i) { return code(i) == 137 && Tag(m1(i)) == 301; }, 301);
}

void combinationSet4Block265(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!(code(i) == 301 && Tag(m1(i)) != 301 && 5 * F1(i) > F2(i)))
            return;
        // As in block 258, the first pass only asks for another one; recode and tag wait until the
        // second.
        if (RecognitionPass > 1) {
            recodeLive("C4.265", i, 137);
            setTag("C4.265", m1(i), 301);
        }
        passAgain(ctx, "C4.265");
    });
}

void combinationSet4Block266(CombinationContext& ctx)
{
    restore(ctx, "C4.266", [](int i) { return code(i) == 20 && Tag(m1(i)) == 37; }, 37);
}

void combinationSet4Block267(CombinationContext& ctx)
{
    seeds(ctx, [&](int i) {
        if (!(code(i) == 37 && RecognitionPass > 1 && Tag(m1(i)) != 37))
            return;
        // Asking for a code of at least 1 leaves out withdrawn radicals, so only a live one above
        // the 37 allows the trial.
        auto j = search(ctx, [&](int x) { return code(x) >= 1 && DirAbove(x, i); });
        if (!(j() && j.code() >= 1))
            return;
        recodeLive("C4.267", i, 20);
        // Remembered only when the recode took effect.
        if (code(i) == 20)
            setTag("C4.267", m1(i), 37);
        passAgain(ctx, "C4.267");
    });
}

void combinationSet4Block268(CombinationContext& ctx)
{
    // Later passes must not ask again, or a 1780 that stays unjoined would keep the passes going.
    if (!(RecognitionPass == 1 && !CombinationChanged))
        return;
    seeds(ctx, [&](int i) {
        if (code(i) == 1780)
            passAgain(ctx, "C4.268");
    });
}

}  // namespace recogniser::cset4
