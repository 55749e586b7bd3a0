/*
 * Turns a word search into conditions that can be rendered as SQL or evaluated in memory. A query
 * keeps the search's own conditions apart from the user's filters, so a refresh can rebuild
 * filters and order without touching the rest. The reading/meaning builders and the position
 * planner both produce base conditions; the planner tidies a copy of the box, then expresses kanji
 * as tests on K1 to K4 and kana as patterns on Kana. Conditions are rendered in the order of the
 * text, because the bound values must match the placeholders.
 */
#include "words/WordQuery.h"

#include "toolkit/TextHelpers.h"

#include <algorithm>
#include <tuple>

namespace words {

// Gives base and scope as one expression for a search that does not go through SQL text. The order
// is not part of it and has to be passed separately.
Expr WordQuery::where() const {
    std::vector<Expr> all = base;
    all.insert(all.end(), scope.begin(), scope.end());
    return Expr::andOf(std::move(all));
}

QStringList WordQuery::lines(const QString& mc, QVariantList& params, const QString& selectList) const {
    QStringList out;
    QString first = QStringLiteral("Select ") + selectList + QStringLiteral(" from Tango where ");
    bool any = false;
    for (const Expr& e : base) {
        if (!any) out << first + RenderSql(e, mc, params);
        else out << QStringLiteral("and ") + RenderSql(e, mc, params);
        any = true;
    }
    // With an empty base the constant 1 stands as the first condition, so the scope lines can
    // begin with "and " without a check.
    if (!any) out << first + QStringLiteral("1");
    for (const Expr& e : scope) out << QStringLiteral("and ") + RenderSql(e, mc, params);
    out << RenderOrder(order);
    return out;
}

// Rebuilds the filters from nothing, so repeated calls do not pile up conditions. It also resets
// ExtraClauses, which is why it has to run before PlusOrderClause counts the order line.
void PlusNoNamesClause(WordQuery& q, const ScopeOptions& o) {
    q.scope.clear();
    q.ExtraClauses = 0;
    auto add = [&](Expr e) {
        q.scope.push_back(std::move(e));
        ++q.ExtraClauses;
    };
    if (!o.InclNames) add(Expr::notOf(Expr::like(Col::Meaning, QStringLiteral(">%"))));
    // Rows without kanji have K1=0, and K4=-1 sets the hiragana words apart among them. Leaving
    // out both kinds needs K1>0; leaving out hiragana alone needs K4<>-1; leaving out katakana
    // alone keeps rows with kanji or with K4=-1. With both boxes on nothing is added.
    if (!o.InclKatakana && !o.InclHiragana) add(Expr::cmp(Col::K1, Expr::Op::Gt, 0));
    else if (o.InclKatakana && !o.InclHiragana) add(Expr::cmp(Col::K4, Expr::Op::Ne, -1));
    else if (!o.InclKatakana && o.InclHiragana)
        add(Expr::orOf({Expr::cmp(Col::K1, Expr::Op::Gt, 0), Expr::eq(Col::K4, -1)}));
    // K1=0 keeps the kana words when one-kanji words are excluded. K1=5, K2=0 fails both sides,
    // while K1=5, K2=9 passes by the second.
    if (!o.InclSingles) add(Expr::orOf({Expr::eq(Col::K1, 0), Expr::cmp(Col::K2, Expr::Op::Gt, 0)}));
    if (!o.InclCompounds) add(Expr::eq(Col::K2, 0));
    if (!o.InclIllustrative) add(Expr::notOf(Expr::like(Col::Meaning, QStringLiteral("@%"))));
}

// A master database gets no section order, and a names search gets no commonness order even when
// CommonWordsFirst is on.
void PlusOrderClause(WordQuery& q, const ScopeOptions& o) {
    ++q.ExtraClauses;
    q.order.bySection = !o.masterDatabase;
    q.order.byUtility = o.CommonWordsFirst && !o.allNamesSearch;
    q.order.tag = o.OrderTag;
}

void ReplaceExtraClauses(WordQuery& q, const ScopeOptions& o) {
    PlusNoNamesClause(q, o);
    PlusOrderClause(q, o);
}

void SortWordsInOrder(std::vector<WQType>& words, const OrderSpec& o) {
    // An option that is off puts 0 in its place in the key, so the words tie there and the next
    // part decides. With bySection off and byUtility on, Utility 1 comes before Utility 2 whatever
    // the sections.
    const auto key = [&o](const WQType& w) {
        // Tags 1 and 2 leave the kanji out; tag 2 compares the reading first.
        const auto k = o.tag == 3 ? w.K : std::array<int, 4>{};
        return std::make_tuple(o.bySection ? w.Section : 0, o.byUtility ? w.Utility : 0, k);
    };
    std::stable_sort(words.begin(), words.end(), [&](const WQType& a, const WQType& b) {
        const auto ka = key(a), kb = key(b);
        if (ka != kb) return ka < kb;
        if (o.tag == 2) {
            const int r = QString::compare(a.Reading, b.Reading, Qt::CaseSensitive);
            if (r != 0) return r < 0;
        }
        // Nomer settles the remaining ties, so words with different numbers end up in the same
        // order however they were fetched.
        return a.Nomer < b.Nomer;
    });
}

namespace {
// A pattern of the reading analysis in the bound form: "''" is one
// apostrophe, "%" stays the wildcard, "_" and "\" are literal.
QString BoundReadingPattern(const QString& s) {
    QString out;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        // Consumes both apostrophes in one step: "shin''i%" becomes "shin'i%". Without the extra
        // advance the second one would be copied too. A single apostrophe passes unchanged.
        if (c == QLatin1Char('\'') && i + 1 < s.size() && s[i + 1] == QLatin1Char('\'')) {
            out += c;
            ++i;
        } else if (c == QLatin1Char('_') || c == QLatin1Char('\\')) {
            out += QLatin1Char('\\');
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}
}  // namespace

// An empty list or an empty first pattern gives a disjunction without members, so a caller that
// wants no reading condition has to test the list itself.
Expr ReadingCondition(const QStringList& patterns) {
    std::vector<Expr> alts;
    if (patterns.isEmpty() || patterns.front().isEmpty()) return Expr::orOf({});
    // The first pattern decides for the whole list whether two characters are cut from the start
    // or the end, so the patterns must share one shape.
    const QString& p1 = patterns.front();
    const bool startsStar = p1.size() > 1 && p1[1] == QLatin1Char('*');
    const bool endsStar = p1.size() > 1 && p1[p1.size() - 2] == QLatin1Char('*');
    for (const QString& s : patterns) {
        if (s.isEmpty()) break;
        // For "%*abc*%" core becomes "abc", and the alternatives are "abc", "abc*%" and the full
        // pattern. The star is an ordinary character to LIKE, so the shorter forms catch a reading
        // that fills the field or stands at its start. Without stars core equals s and the same
        // test appears twice.
        QString core = s;
        if (startsStar) core = core.mid(2);
        if (endsStar) core.chop(2);
        alts.push_back(Expr::like(Col::Reading, BoundReadingPattern(core)));
        if (startsStar) alts.push_back(Expr::like(Col::Reading, BoundReadingPattern(s.mid(2))));
        alts.push_back(Expr::like(Col::Reading, BoundReadingPattern(s)));
    }
    return Expr::orOf(std::move(alts));
}

// Outside the Russian edition, or on a master database, text and bare are both the trimmed input
// and attempt has no effect.
MeaningForm NormalizeMeaning(const QString& meaning, bool russianEdition, bool master, int attempt) {
    MeaningForm f;
    QString m = meaning.trimmed();
    if (russianEdition && !master) {
        // Noted before the replacement, since afterwards no ё is left to find.
        if (m.contains(QChar(0x0451)) || m.contains(QChar(0x0401))) f.yoFolded = true;
        m.replace(QChar(0x0451), QChar(0x0435)).replace(QChar(0x0401), QChar(0x0415));
        QString out, suffix;
        for (const QChar c : m) {
            // The combining acute follows its letter, so out.size() is the 1-based place of the
            // stressed letter. For "за́мок" the mark comes when out holds "за", which gives bare
            // "замок" and, on attempt 1, text "замок\(!2)".
            if (c == QChar(0x0301)) {
                f.hadStress = true;
                suffix += QStringLiteral("\\(!") + QString::number(out.size()) + QLatin1Char(')');
            } else {
                out += c;
            }
        }
        f.bare = out;
        f.text = attempt == 1 ? out + suffix : out;
        return f;
    }
    f.bare = f.text = m;
    return f;
}

// The returned conditions are meant to be joined by and. formOut hands hadStress to the caller,
// which uses it to decide on a second attempt; with a blank meaning it keeps its defaults.
std::vector<Expr> ReadingMeaningBase(const ReadingMeaningSpec& s, MeaningForm* formOut) {
    std::vector<Expr> base;
    if (!s.patterns.isEmpty()) base.push_back(ReadingCondition(s.patterns));
    MeaningForm form;
    if (!s.meaning.trimmed().isEmpty()) {
        form = NormalizeMeaning(s.meaning, s.russianEdition, s.master, s.attempt);
        // BuildLikeCondition is used here for its parameter values alone. Each becomes an
        // alternative on Col::Meaning, so the actual column is chosen when the expression is
        // rendered.
        const SqlCondition c = BuildLikeCondition(form.text, QStringLiteral("Meaning"), QLatin1Char('\\'), true);
        std::vector<Expr> alts;
        for (const QVariant& p : c.params) alts.push_back(Expr::like(Col::Meaning, p.toString()));
        base.push_back(Expr::orOf(std::move(alts)));
        // The second attempt searches the text without its stress suffix and keeps out rows where
        // a suffix follows directly. After "замок\(!2)" found nothing, a row with "замок\(!1)"
        // records another stress and must not appear as an answer.
        if (s.attempt == 2)
            base.push_back(Expr::notOf(Expr::like(
                Col::Meaning, QStringLiteral("%") + LikeLiteral(form.bare) + LikeLiteral(QStringLiteral("\\(!")) +
                                  QStringLiteral("%"))));
        if (form.yoFolded) base.push_back(Expr::textNe(Col::Yo, QString()));
    }
    if (s.russianEdition && s.normalizedReading.contains(QStringLiteral("ду")))
        base.push_back(Expr::like(Col::Kana, QStringLiteral("%^%")));
    if (formOut) *formOut = form;
    return base;
}

// Returns an empty list when both inputs are blank, and AddPositionLines then inserts nothing.
std::vector<Expr> JointPositionLines(const QStringList& patterns, const QString& meaning) {
    std::vector<Expr> lines;
    if (!patterns.isEmpty()) lines.push_back(ReadingCondition(patterns));
    const QString m = meaning.trimmed();
    if (!m.isEmpty()) {
        const SqlCondition c = BuildLikeCondition(m, QStringLiteral("Meaning"), QLatin1Char('\\'), true);
        std::vector<Expr> alts;
        for (const QVariant& v : c.params) alts.push_back(Expr::like(Col::Meaning, v.toString()));
        lines.push_back(Expr::orOf(std::move(alts)));
    }
    return lines;
}

bool JointMeaningIsRussian(bool russianEdition, bool editorMode, bool meaningIsCyrillic) {
    return russianEdition || (editorMode && meaningIsCyrillic);
}

// ------------------------------------------------------------ position search

bool BoxState::isSpecified() const {
    // Each mode looks at its own cells. A small tsu mark or a tail length alone does not make the
    // box specified.
    if (radicalMode) {
        for (const auto& cell : radicals)
            for (int r : cell)
                if (r) return true;
        return false;
    }
    for (int i = 0; i < 4; ++i)
        if (kanji[i] || !kana[i].isEmpty()) return true;
    return false;
}

namespace {
bool IsVowel(QChar c) { return QStringLiteral("aiueo").contains(c); }

// Radical mode: one Unfolded subquery per cell (numbers only).
QStringList RadicalLines(BoxState& b, const QString& unfoldedTable) {
    // The result starts without a leading "and", because PositionSql places it straight after
    // "where". A box without radicals gives an empty list.
    QStringList lines;
    const bool c34 = std::any_of(b.radicals[2].begin(), b.radicals[2].end(), [](int r) { return r; }) ||
                     std::any_of(b.radicals[3].begin(), b.radicals[3].end(), [](int r) { return r; });
    QString prefix = c34 ? QStringLiteral("K3>0 and ") : QString();
    int last = 0;
    for (int cell = 0; cell < 4; ++cell) {
        std::array<int, 4> R = b.radicals[cell];
        if (std::none_of(R.begin(), R.end(), [](int r) { return r; })) continue;
        last = cell + 1;
        // Repeated codes are counted and cleared, so rs asks for each radical once. {5,5,5,0}
        // gives d1=5 and count=3; {5,5,7,7} gives d1=5, count=2 and d2=7. Four places hold at most
        // two different repeated codes, and the second can then occur just twice.
        int count = 1, d1 = 0, d2 = 0;
        for (int a = 0; a < 3; ++a) {
            for (int c = a + 1; c < 4; ++c) {
                if (R[c] != 0 && R[c] == R[a]) {
                    if (d1 && R[c] != d1) d2 = R[c];
                    else ++count;
                    R[c] = 0;
                }
            }
            if (count > 1 && !d1) d1 = R[a];
        }
        std::vector<int> rs;
        for (int r : R)
            if (r) rs.push_back(r);
        lines << prefix + QStringLiteral("K") + QString::number(cell + 1) +
                     QStringLiteral(" in (Select KNomer from ") + unfoldedTable + QStringLiteral(" where");
        prefix = QStringLiteral("and ");
        for (size_t i = 0; i < rs.size(); ++i) {
            const QString r = QString::number(rs[i]);
            QStringList ors;
            // A radical may stand in any of R1 to R12, so it is compared with all twelve; the
            // groups for several radicals are joined by and.
            for (int k = 1; k <= 12; ++k) ors << QStringLiteral("R%1=").arg(k) + r;
            lines << (i ? QStringLiteral("and ") : QString()) + QLatin1Char('(') + ors.join(QStringLiteral(" or ")) +
                         QLatin1Char(')');
        }
        if (d1) lines << QStringLiteral("and (Doubles like '%*%1:%2*%')").arg(d1).arg(count);
        if (d2) lines << QStringLiteral("and (Doubles like '%*%1:2*%')").arg(d2);
        // Closes the parenthesis opened by "in (Select" above, so both branches have to end with
        // it.
        lines << (b.withNonStandard ? QStringLiteral(" and DLevel>%1)").arg(b.decompositionDepth)
                                    : QStringLiteral(" and DLevel>%1 and Altern=0)").arg(b.decompositionDepth));
    }
    // In BoxMode::Only the word must end after the last filled cell: with cells 1 and 2 filled
    // this gives K3=0. After cell 4 there is no further column to test.
    if (b.mode == BoxMode::Only && last > 0 && last < 4) lines << QStringLiteral("and K%1=0").arg(last + 1);
    return lines;
}

// Takes a 1-based position from 1 to 4 and relies on K1 to K4 being neighbours in Col.
Col KCol(int i) { return Col(int(Col::K1) + i - 1); }
Expr KanaLike(const QString& p) { return Expr::like(Col::Kana, p); }
// Kanji beyond the four K columns stand in Kana between # marks, so number 120 is looked for as
// %#120#%.
Expr KanaHasKanji(qint64 k) { return KanaLike(QStringLiteral("%#") + QString::number(k) + QStringLiteral("#%")); }
Expr NoLongKanji() { return Expr::notOf(KanaLike(QStringLiteral("%#%"))); }
}  // namespace

// Kanji and kana of a cell move together. If just cell 4 is filled, each pass moves it one place,
// to 3, 2 and 1, so three passes cover the worst case.
bool RemoveEmptySpaces(BoxState& b) {
    if (b.radicalMode || b.mode != BoxMode::Only) return false;
    auto filled = [&](int i) { return b.kanji[size_t(i)] != 0 || !b.kana[size_t(i)].isEmpty(); };
    bool moved = false;
    // Three passes close any gap of the four cells.
    for (int pass = 0; pass < 3; ++pass)
        for (int i = 1; i < 4; ++i)
            if (filled(i) && !filled(i - 1)) {
                std::swap(b.kanji[size_t(i)], b.kanji[size_t(i - 1)]);
                std::swap(b.kana[size_t(i)], b.kana[size_t(i - 1)]);
                moved = true;
            }
    return moved;
}

// Each cell is compared with the earlier ones, so the first occurrence stays: {7,0,7,9} becomes
// {7,0,0,9}.
bool RemoveDoubles(BoxState& b) {
    if (b.radicalMode || b.mode != BoxMode::Free) return false;
    bool dropped = false;
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = 0; j < i; ++j)
            if (b.kanji[i] && b.kanji[j] == b.kanji[i]) {
                b.kanji[i] = 0;
                dropped = true;
            }
    return dropped;
}

// Takes the box by value, so tidying it leaves the caller's cells as they were. In radical mode
// base stays empty and just radicalLines is filled.
PositionPlan BuildPositionPlan(BoxState b, const QString& unfoldedTable) {
    PositionPlan p;
    if (b.radicalMode) {
        p.radicalLines = RadicalLines(b, unfoldedTable);
        return p;
    }
    RemoveEmptySpaces(b);
    RemoveDoubles(b);
    if (b.mode == BoxMode::Free) {
        for (QString& k : b.kana) k.clear();  // the free order takes kanji only
    }
    // The kana of the word in the stored form.
    QString allKana;
    const bool anyKana = std::any_of(b.kana.begin(), b.kana.end(), [](const QString& s) { return !s.isEmpty(); }) ||
                         std::any_of(b.smallTsu.begin(), b.smallTsu.end(), [](bool t) { return t; });
    // The mode is tested again because the small tsu marks are not cleared along with the kana in
    // free order.
    if (anyKana && b.mode != BoxMode::Free) {
        for (int c = 0; c < 4; ++c) {
            // A small tsu between two kanji has no syllable to attach to, so it is written as a
            // number and an apostrophe: 1' between the first two cells.
            if (c > 0 && b.kanji[c - 1] && b.kanji[c] && b.smallTsu[c - 1]) allKana += QString::number(c) + QLatin1Char('\'');
            if (!b.kana[c].isEmpty()) {
                // Kana after a kanji gets a number that places it in the word. In BoxMode::Only
                // this is the count of kanji so far: kanji, "ki", kanji, "ru" gives "1ki2ru".
                if (c > 0 && b.kanji[c - 1]) {
                    int n = 0;
                    for (int j = 0; j <= c; ++j)
                        if (b.kanji[j]) ++n;
                    allKana += QString::number(b.mode == BoxMode::Tails ? c : n);
                }
                // Kana that gets no number while the string is still empty opens it with 0. A word
                // of kana alone therefore starts with 0, which the K.empty() branch below relies
                // on.
                if (allKana.isEmpty()) allKana = QStringLiteral("0");
                if (c > 0 && b.smallTsu[c - 1]) {
                    // The mark doubles the first consonant of the syllable, with ch doubled as
                    // tch: "i" and "chi" with the mark between them give "0itchi".
                    const QChar f = b.kana[c][0];
                    allKana += f == QLatin1Char('c') ? QLatin1Char('t') : f;
                }
                allKana += b.kana[c];
            }
        }
        // N is resolved after the cells are joined, because the letter that decides may come from
        // the next cell. "0saNpo" becomes "0sampo", "0shiNi" becomes "0shin'i", and a closing N
        // becomes n.
        QString out;
        for (int i = 0; i < allKana.size(); ++i) {
            if (allKana[i] != QLatin1Char('N')) {
                out += allKana[i];
                continue;
            }
            const QChar nx = i + 1 < allKana.size() ? allKana[i + 1] : QChar();
            if (nx.isNull()) out += QLatin1Char('n');
            else if (nx == QLatin1Char('m') || nx == QLatin1Char('n') || nx == QLatin1Char('p')) out += QLatin1Char('m');
            else if (IsVowel(nx)) out += QStringLiteral("n'");
            else out += QLatin1Char('n');
        }
        allKana = out;
    }
    QString tail = QStringLiteral("%");
    std::vector<qint64> K;
    for (int k : b.kanji)
        if (k) K.push_back(k);
    if (b.mode == BoxMode::Free) {
        for (size_t i = 0; i < K.size() && i < 4; ++i)
            p.base.push_back(Expr::orOf({Expr::eq(Col::K1, K[i]), Expr::eq(Col::K2, K[i]), Expr::eq(Col::K3, K[i]),
                                         Expr::eq(Col::K4, K[i]), KanaHasKanji(K[i])}));
    } else if (b.mode == BoxMode::Only) {
        // K leaves out the cells without kanji, so the j-th kanji belongs in the j-th column. Two
        // kanji give tests on K1 and K2 plus K3=0, which rules out longer words.
        for (size_t j = 0; j < K.size(); ++j) p.base.push_back(Expr::eq(KCol(int(j) + 1), K[j]));
        // After four kanji there is no fifth column to test, so the absence of # in Kana shows
        // that the word ends. NULL is tested apart, because NOT LIKE on NULL is not true in SQL.
        if (K.size() == 4) p.base.push_back(Expr::orOf({Expr::isNull(Col::Kana), NoLongKanji()}));
        else if (!K.empty()) p.base.push_back(Expr::eq(KCol(int(K.size()) + 1), 0));
    } else {
        const qint64 X = b.kanji[3], Y = b.kanji[2], Z = b.kanji[1];
        // True when the box fixes just the end of the word: the last cell is filled, the first is
        // empty, and no length, kana or gap says more. The kanji must then be matched from the
        // end, in whatever column that falls.
        const bool onlyEnd = !b.kanji[0] && X && b.tailLength <= 0 && !(b.kanji[1] && !b.kanji[2]) && allKana.isEmpty();
        if (K.empty()) {
            p.base.push_back(Expr::eq(Col::K1, 0));
            // Without kana in the first cell the leading 0 goes, so that the match may start
            // anywhere: "0ka" from cell 2 becomes "ka" and is searched as %ka%. Kana in the last
            // cell drops the closing wildcard, which ties the match to the end.
            if (b.kana[0].isEmpty() && !allKana.isEmpty()) allKana = allKana.mid(1);
            if (!b.kana[3].isEmpty()) tail.clear();
        } else if (!onlyEnd) {
            for (int c = 0; c < 4; ++c) {
                if (!b.kanji[c]) continue;
                int i = c + 1;
                // Kana cells directly before a kanji take no K column, so each shifts the column
                // one to the left: in kanji, kana, kanji the third cell is tested in K2.
                for (int j = c - 1; j >= 0 && !b.kana[j].isEmpty(); --j) --i;
                p.base.push_back(Expr::eq(KCol(i), b.kanji[c]));
            }
        } else if (!b.kanji[2]) {
            // The word length is unknown, so each alternative stands for one, with X in the last
            // used column. In longer words X is in Kana, and the negated pattern makes sure that
            // no further # follows it.
            p.base.push_back(Expr::orOf(
                {Expr::andOf({Expr::eq(Col::K4, X), NoLongKanji()}), Expr::andOf({Expr::eq(Col::K3, X), Expr::eq(Col::K4, 0)}),
                 Expr::andOf({Expr::eq(Col::K2, X), Expr::eq(Col::K3, 0)}),
                 Expr::andOf({Expr::eq(Col::K1, X), Expr::eq(Col::K2, 0), KanaLike(QStringLiteral("0^%"))}),
                 Expr::andOf({KanaHasKanji(X), Expr::notOf(KanaLike(QStringLiteral("%#%1#%#%").arg(X)))})}));
        } else if (!b.kanji[1]) {
            // In the long form Y is either in Kana with one more kanji after it, hence two further
            // # but not four, or in K4 with X as the one kanji in Kana.
            p.base.push_back(Expr::orOf(
                {Expr::andOf({Expr::eq(Col::K4, X), Expr::eq(Col::K3, Y), NoLongKanji()}),
                 Expr::andOf({Expr::eq(Col::K3, X), Expr::eq(Col::K2, Y), Expr::eq(Col::K4, 0)}),
                 Expr::andOf({Expr::eq(Col::K2, X), Expr::eq(Col::K1, Y), Expr::eq(Col::K3, 0)}),
                 Expr::andOf({KanaHasKanji(X), Expr::notOf(KanaLike(QStringLiteral("%#%1#%#%").arg(X))),
                              Expr::orOf({Expr::andOf({KanaLike(QStringLiteral("%#%1#%#%#%").arg(Y)),
                                                       Expr::notOf(KanaLike(QStringLiteral("%#%1#%#%#%#%#%").arg(Y)))}),
                                          Expr::andOf({Expr::eq(Col::K4, Y),
                                                       Expr::notOf(KanaLike(QStringLiteral("%#%#%#%#%")))})})})}));
        } else {
            p.base.push_back(Expr::orOf(
                {Expr::andOf({Expr::eq(Col::K4, X), Expr::eq(Col::K3, Y), Expr::eq(Col::K2, Z), NoLongKanji()}),
                 Expr::andOf({Expr::eq(Col::K3, X), Expr::eq(Col::K2, Y), Expr::eq(Col::K1, Z), Expr::eq(Col::K4, 0)}),
                 Expr::andOf({KanaHasKanji(X), Expr::notOf(KanaLike(QStringLiteral("%#%1#%#%").arg(X))),
                              Expr::orOf({KanaLike(QStringLiteral("%#%1#%#%#%").arg(Y)),
                                          Expr::andOf({Expr::eq(Col::K4, Y),
                                                       Expr::notOf(KanaLike(QStringLiteral("%#%#%#%#%*")))})}),
                              Expr::orOf({KanaLike(QStringLiteral("%#%1#%#%#%#%#%").arg(Z)),
                                          Expr::andOf({Expr::orOf({Expr::eq(Col::K4, Z), Expr::eq(Col::K3, Z)}),
                                                       Expr::notOf(KanaLike(QStringLiteral("%#%#%#%#%#%#%")))})})})}));
        }
        // Word length.
        if (b.tailLength > 0 && !K.empty()) {
            int L = b.tailLength;
            // Kanji in cells 3 or 4 make the word at least that long; a longer
            // length the user typed (shown in the box's corner) still holds.
            if (b.kanji[3]) L = std::max(L, 4);
            else if (b.kanji[2]) L = std::max(L, 3);
            if (L <= 3) {
                p.base.push_back(Expr::cmp(KCol(L), Expr::Op::Ne, 0));
                p.base.push_back(Expr::eq(KCol(L + 1), 0));
            } else if (L == 4) {
                // The test is K4>0 and not K4<>0, since -1 in K4 marks hiragana words.
                p.base.push_back(Expr::cmp(Col::K4, Expr::Op::Gt, 0));
                p.base.push_back(Expr::orOf({Expr::isNull(Col::Kana), NoLongKanji()}));
            } else {
                // Each kanji past the fourth takes two # marks. L=6 gives %#%#%#%#%, and the
                // negated pattern with one more pair caps the length at six. From 9 up there is no
                // cap, so L=9 finds nine or more.
                QString P = QStringLiteral("%");
                for (int i = 0; i < L - 4; ++i) P += QStringLiteral("#%#%");
                p.base.push_back(KanaLike(P));
                if (L < 9) p.base.push_back(Expr::notOf(KanaLike(P + QStringLiteral("#%#%"))));
            }
        }
    }
    if (!allKana.isEmpty()) {
        const QString lit = LikeLiteral(allKana);
        // BoxMode::Only asks for the whole Kana field, so its pattern gets no wildcards.
        p.base.push_back(KanaLike(b.mode == BoxMode::Only ? lit : QStringLiteral("%") + lit + tail));
    }
    if (K.empty()) {
        // Must stay the last element, because AddPositionLines uses hiraganaOnly to insert in
        // front of it.
        p.base.push_back(Expr::eq(Col::K4, -1));
        p.hiraganaOnly = true;
    }
    p.allKana = allKana;
    return p;
}

void AddPositionLines(PositionPlan& p, std::vector<Expr> lines) {
    const auto at = p.hiraganaOnly && !p.base.empty() ? p.base.end() - 1 : p.base.end();
    p.base.insert(at, std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()));
}

Expr NoPlaceholderReading() { return Expr::textNe(Col::Reading, QStringLiteral("XXX")); }

// Conditions are read from q.base, not from p.base, so the caller has to copy p.base into q after
// its last AddPositionLines. The radical lines hold plain numbers and bind nothing, which leaves
// the order of params undisturbed.
QString PositionSql(const PositionPlan& p, const WordQuery& q, const QString& mc, QVariantList& params,
                    const QString& selectList) {
    QStringList lines;
    lines << QStringLiteral("Select ") + selectList + QStringLiteral(" from ") + p.table + QStringLiteral(" where");
    lines << p.radicalLines;
    // Radical lines already follow "where", so with them even the first base condition needs its
    // "and".
    bool first = p.radicalLines.isEmpty();
    for (const Expr& e : q.base) {
        lines << (first ? QString() : QStringLiteral("and ")) + RenderSql(e, mc, params);
        first = false;
    }
    if (first) lines << QStringLiteral("1");
    for (const Expr& e : q.scope) lines << QStringLiteral("and ") + RenderSql(e, mc, params);
    lines << RenderOrder(q.order);
    return lines.join(QLatin1Char('\n'));
}

}  // namespace words
