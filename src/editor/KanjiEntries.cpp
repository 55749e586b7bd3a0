#include "editor/KanjiEntries.h"

#include "editor/EditorText.h"

#include "platform/db/Database.h"

#include "toolkit/TextHelpers.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <optional>
#include <map>
#include <set>
#include <tuple>

namespace editor {

namespace {

constexpr int kMaxCompounds = 10;
constexpr int kMaxKuns = 32;
constexpr int kMaxMeanings = 31;  // slot 32 belongs to the names group
constexpr int kMaxSensesPerKun = 3;
// The master's utility of a word an entry shows that is not a (P) word; the
// edition writes it as 2, after the common words' 1 and before the 10 of the rest.
constexpr int kEntryWordUtility = 7;
constexpr int kMaxGlossesPerSense = 3;
constexpr int kMaxRussianMeanings = 4;
constexpr int kNickLength = 24;
constexpr int kUnranked = 3000;
constexpr int kConciseKuns = 3;
constexpr int kConciseMeanings = 3;
constexpr int kConciseCompounds = 2;

// ------------------------------------------------------------------ groups

QString codeKey(const QString& type, const QString& value) { return type + QLatin1Char(':') + value.toLower(); }

// Every code a variant entry may use to name a kanji, to its index.
QHash<QString, int> codeIndex(const Kanjidic2File& file) {
    QHash<QString, int> map;
    for (size_t i = 0; i < file.entries.size(); ++i) {
        const Kanjidic2Entry& e = file.entries[i];
        if (!e.jis208.isEmpty()) map.insert(codeKey(QStringLiteral("jis208"), e.jis208), int(i));
        if (!e.jis212.isEmpty()) map.insert(codeKey(QStringLiteral("jis212"), e.jis212), int(i));
        if (!e.jis213.isEmpty()) map.insert(codeKey(QStringLiteral("jis213"), e.jis213), int(i));
        if (e.codePoint > 0) map.insert(codeKey(QStringLiteral("ucs"), QString::number(e.codePoint, 16)), int(i));
    }
    return map;
}

// The kanji of groups 1-21 that entry e names as its variant, the one of the
// lowest group; -1 when none.
int variantTarget(const Kanjidic2Entry& e, const QHash<QString, int>& codes, const std::vector<int>& groups) {
    int best = -1;
    for (const Kanjidic2Entry::Variant& v : e.variants) {
        const auto it = codes.constFind(codeKey(v.type, v.value));
        if (it == codes.constEnd()) continue;
        const int g = groups[size_t(*it)];
        if (g < 1 || g > 21) continue;
        if (best < 0 || g < groups[size_t(best)]) best = *it;
    }
    return best;
}

bool isJoyo(int grade) { return grade >= 1 && grade <= 8; }

}  // namespace

std::vector<int> AssignUtilityGroups(const Kanjidic2File& file, const std::vector<KanjiWordUse>& use) {
    const size_t n = file.entries.size();
    std::vector<int> g(n, 0);
    auto wordsOf = [&](size_t i) { return i < use.size() ? use[i] : KanjiWordUse(); };

    // The Jouyou list.
    std::vector<size_t> rest;
    for (size_t i = 0; i < n; ++i) {
        const int grade = file.entries[i].grade;
        if (grade >= 1 && grade <= 6) g[i] = grade;
        else if (grade == 8) rest.push_back(i);
    }
    std::stable_sort(rest.begin(), rest.end(), [&](size_t a, size_t b) {
        const int fa = file.entries[a].frequency > 0 ? file.entries[a].frequency : kUnranked;
        const int fb = file.entries[b].frequency > 0 ? file.entries[b].frequency : kUnranked;
        return fa < fb;
    });
    const size_t level = (rest.size() + 3) / 4;
    for (size_t k = 0; k < rest.size(); ++k) g[rest[k]] = 7 + int(level ? k / level : 0);

    // Outside it, by frequency, common words and the Jinmeiyou list. Every
    // such kanji needs a meaning of its own.
    for (size_t i = 0; i < n; ++i) {
        const Kanjidic2Entry& e = file.entries[i];
        if (isJoyo(e.grade) || e.meanings.isEmpty() || e.grade == 10) continue;
        const KanjiWordUse u = wordsOf(i);
        if (e.frequency > 0 && e.frequency <= 2000) g[i] = 11;
        else if (e.frequency > 2000) g[i] = (e.grade == 9 || u.commonWords > 0) ? 12 : 13;
        else if (u.commonWords >= 2) g[i] = 14;
        else if (u.commonWords == 1) g[i] = 15;
        else if (e.grade == 9) g[i] = u.words > 0 ? 16 : 17;
    }

    // Forms and variants of those.
    const QHash<QString, int> codes = codeIndex(file);
    const std::vector<int> primary = g;
    for (size_t i = 0; i < n; ++i) {
        const Kanjidic2Entry& e = file.entries[i];
        if (g[i] != 0) continue;
        if (e.grade != 10 && !e.inJis208) continue;
        const int t = variantTarget(e, codes, primary);
        const bool hasMeaning = !e.meanings.isEmpty() || (t >= 0 && !file.entries[size_t(t)].meanings.isEmpty());
        if (t >= 0 && hasMeaning) g[i] = primary[size_t(t)] + 30;
        else if (e.grade == 10 && !e.meanings.isEmpty()) g[i] = wordsOf(i).words > 0 ? 16 : 17;
    }

    // Radicals, then the rarer kanji the dictionary's words still use.
    for (size_t i = 0; i < n; ++i) {
        const Kanjidic2Entry& e = file.entries[i];
        if (g[i] != 0 || e.meanings.isEmpty()) continue;
        const int words = wordsOf(i).words;
        if (e.radicalName) g[i] = 55;
        else if (!e.inJis208) continue;
        else if (words >= 30) g[i] = 18;
        else if (words >= 15) g[i] = 19;
        else if (words >= 8) g[i] = 20;
        else if (words >= 5) g[i] = 21;
    }
    return g;
}

std::vector<int> VariantTargets(const Kanjidic2File& file, const std::vector<int>& groups) {
    const QHash<QString, int> codes = codeIndex(file);
    std::vector<int> primary(groups.size(), 0);
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i] >= 1 && groups[i] <= 21) primary[i] = groups[i];
    std::vector<int> out(groups.size(), 0);
    for (size_t i = 0; i < groups.size() && i < file.entries.size(); ++i) {
        if (groups[i] <= 30 || groups[i] >= 55) continue;
        const int t = variantTarget(file.entries[i], codes, primary);
        if (t >= 0) out[i] = t + 1;
    }
    return out;
}

// ------------------------------------------------------------------ links

namespace {
constexpr int kMaxLinksPerKind = 6;

bool joyo(const Kanjidic2Entry& e) { return e.grade >= 1 && e.grade <= 8; }
}  // namespace

std::vector<QStringList> KanjiLinksOf(const Kanjidic2File& file, const std::vector<int>& groups) {
    const size_t n = file.entries.size();
    const QHash<QString, int> codes = codeIndex(file);
    // Every pair once, whichever side names the other.
    std::set<std::pair<int, int>> pairs;
    for (size_t i = 0; i < n; ++i) {
        if (i >= groups.size() || groups[i] == 0) continue;
        for (const Kanjidic2Entry::Variant& v : file.entries[i].variants) {
            const auto it = codes.constFind(codeKey(v.type, v.value));
            if (it == codes.constEnd() || size_t(*it) == i) continue;
            const size_t j = size_t(*it);
            if (j >= groups.size() || groups[j] == 0) continue;
            pairs.insert({int(std::min(i, j)), int(std::max(i, j))});
        }
    }
    std::vector<QStringList> silver(n), bigBlue(n), blue(n);
    auto add = [](QStringList& list, QChar mark, QChar kind, int index) {
        if (list.size() >= kMaxLinksPerKind) return;
        list << QString(mark) + kind + QString::number(index + 1).rightJustified(4, QLatin1Char('0'));
    };
    // Which of the two is the main form: the Jouyou kanji, else the one of
    // the lower utility group (the commoner), else the lower number.
    auto mainFirst = [&](int a, int b) {
        const Kanjidic2Entry& x = file.entries[size_t(a)];
        const Kanjidic2Entry& y = file.entries[size_t(b)];
        if (joyo(x) != joyo(y)) return joyo(x);
        const int ga = groups[size_t(a)] > 30 && groups[size_t(a)] < 55 ? groups[size_t(a)] - 30 : groups[size_t(a)];
        const int gb = groups[size_t(b)] > 30 && groups[size_t(b)] < 55 ? groups[size_t(b)] - 30 : groups[size_t(b)];
        const bool aVariant = groups[size_t(a)] > 30, bVariant = groups[size_t(b)] > 30;
        if (aVariant != bVariant) return !aVariant;
        if (ga != gb) return ga < gb;
        return a < b;
    };
    auto oldFormCandidate = [&](const Kanjidic2Entry& m, const Kanjidic2Entry& f) {
        return joyo(m) && !joyo(f) && (f.grade == 10 || (f.grade == 0 && f.strokeCount > m.strokeCount));
    };
    // A Jouyou kanji has one old form; where the file names several fuller
    // forms (寶 and 寳 for 宝) the one the name list allows, else the fullest,
    // is it and the others are variants.
    std::map<int, int> oldFormOf;
    for (const auto& [a0, b0] : pairs) {
        const bool aMain = mainFirst(a0, b0);
        const int main = aMain ? a0 : b0;
        const int form = aMain ? b0 : a0;
        const Kanjidic2Entry& f = file.entries[size_t(form)];
        if (!oldFormCandidate(file.entries[size_t(main)], f)) continue;
        const auto it = oldFormOf.find(main);
        if (it == oldFormOf.end()) {
            oldFormOf[main] = form;
            continue;
        }
        const Kanjidic2Entry& held = file.entries[size_t(it->second)];
        const auto rank = [](const Kanjidic2Entry& e) { return std::make_pair(e.grade == 10 ? 1 : 0, e.strokeCount); };
        if (rank(f) > rank(held)) it->second = form;
    }
    for (const auto& [a0, b0] : pairs) {
        const bool aMain = mainFirst(a0, b0);
        const int main = aMain ? a0 : b0;
        const int form = aMain ? b0 : a0;
        const Kanjidic2Entry& m = file.entries[size_t(main)];
        const Kanjidic2Entry& f = file.entries[size_t(form)];
        const auto chosen = oldFormOf.find(main);
        if (joyo(m) && joyo(f)) {
            // Two kanji of the list that the file calls variants: compare.
            add(blue[size_t(main)], QLatin1Char('^'), QLatin1Char('1'), form);
            add(blue[size_t(form)], QLatin1Char('^'), QLatin1Char('1'), main);
        } else if (oldFormCandidate(m, f) && chosen != oldFormOf.end() && chosen->second == form) {
            // An old form: one the name list still allows (國 for 国), or a
            // fuller form outside both lists (學 for 学).
            add(silver[size_t(main)], QLatin1Char('*'), QLatin1Char('0'), form);
            add(bigBlue[size_t(form)], QLatin1Char('$'), QLatin1Char('0'), main);
        } else {
            add(silver[size_t(main)], QLatin1Char('*'), QLatin1Char('3'), form);
            add(bigBlue[size_t(form)], QLatin1Char('$'), QLatin1Char('4'), main);
        }
    }
    std::vector<QStringList> out(n);
    for (size_t i = 0; i < n; ++i) out[i] = silver[i] + bigBlue[i] + blue[i];
    return out;
}

// ------------------------------------------------------------------ readings

QString SameSoundKey(const QString& notation) {
    QString k = notation;
    k.replace(QLatin1String("dy"), QLatin1String("j"));
    k.replace(QLatin1String("di"), QLatin1String("ji"));
    k.replace(QLatin1String("du"), QLatin1String("zu"));
    return k;
}

QList<KunForm> KunFormsOf(const Kanjidic2Entry& e) {
    QList<KunForm> out;
    QSet<QString> seen;
    for (qsizetype i = 0; i < e.kunNotations.size() && out.size() < kMaxKuns; ++i) {
        KunForm k;
        k.notation = e.kunNotations[i];
        if (k.notation.isEmpty()) continue;
        k.stem = size_t(i) < e.kunStems.size() ? e.kunStems[size_t(i)] : 0;
        if (k.stem < 0 || k.stem >= k.notation.size() || k.stem > 19) k.stem = 0;
        k.dashes = size_t(i) < e.kunDashes.size() ? e.kunDashes[size_t(i)] : 0;
        k.okurigana = k.stem > 0 ? k.notation.mid(k.stem) : QString();
        const QString written = e.kunReadings.value(i);
        for (const QChar c : written) {
            if (c == QLatin1Char('-') || c == QLatin1Char('.')) continue;
            k.loanWord = c.unicode() >= 0x30A1 && c.unicode() <= 0x30FA;
            break;
        }
        const QString key = SameSoundKey(k.notation) + QLatin1Char('|') + QString::number(k.stem) +
                            QLatin1Char('|') + QString::number(k.dashes);
        if (seen.contains(key)) continue;
        seen.insert(key);
        out << k;
    }
    return out;
}

namespace {
// KANJIDIC2 lists name readings without saying which are usual; the first
// ones are the common ones far more often than not.
constexpr int kMaxUsualNames = 8;
constexpr int kMaxNames = 24;

QString nameGroups(const QStringList& names) {
    if (names.isEmpty()) return {};
    QString out = QStringLiteral("|");
    for (qsizetype i = 0; i < names.size() && i < kMaxNames; ++i) {
        if (i == kMaxUsualNames) out += QLatin1Char('|');
        out += names[i] + QLatin1Char('$');
    }
    return out;
}
}  // namespace

QStringList NameReadingsOf(const Kanjidic2Entry& e) {
    QStringList out;
    QSet<QString> seen;
    for (const QString& n : e.nanoriNotations) {
        // Markup characters would break the column; notation has none, but
        // the file may hold stray ones.
        if (n.isEmpty() || n.contains(QLatin1Char('$')) || n.contains(QLatin1Char('|')) ||
            n.contains(QLatin1Char('*')))
            continue;
        const QString key = SameSoundKey(n);
        if (seen.contains(key)) continue;
        seen.insert(key);
        out << n;
    }
    return out;
}

QString KunyomiColumn(const QList<KunForm>& kuns, const QStringList& names) {
    // No kun readings: an empty kun list, no On groups, then the names.
    if (kuns.isEmpty()) return names.isEmpty() ? QString() : QStringLiteral("|") + nameGroups(names);
    QString header;
    QString body;
    for (const KunForm& k : kuns) {
        if (k.stem <= 9) header += QString::number(k.stem);
        else header += QLatin1Char('^') + QString::number(k.stem - 10);
        body += k.notation + QLatin1Char('*');
        // "-" before the first letter: a suffix form; after the last: a prefix form.
        if (k.dashes & 1) body += QStringLiteral("-0*");
        if (k.dashes & 2) body += QLatin1Char('-') + QString::number(std::min<qsizetype>(k.notation.size(), 99)) +
                                  QLatin1Char('*');
        if (!k.verbClass.isNull()) body += QStringLiteral("V") + k.verbClass + QLatin1Char('*');
    }
    QString out = header + QLatin1Char('*') + body;
    if (!names.isEmpty()) out += QLatin1Char('|') + nameGroups(names);
    return out;
}

QStringList OnReadingsOf(const Kanjidic2Entry& e) {
    QStringList out;
    QStringList keys;
    for (const QString& on : e.onNotations) {
        if (on.isEmpty()) continue;
        const QString key = SameSoundKey(on);
        const qsizetype at = keys.indexOf(key);
        if (at < 0) {
            out << on;
            keys << key;
        } else if (on == key) {
            out[at] = on;  // ジ rather than ヂ
        }
    }
    return out;
}

QString OnyomiColumn(const QStringList& on) { return KanjidicOnyomiText(on); }

// ------------------------------------------------------------------ texts

QString SuperscriptPowers(const QString& text) {
    static const QString superscripts = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
    QString s;
    s.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('*') && i > 0 && text[i - 1].isDigit() && i + 2 < text.size() &&
            text[i + 1] == QLatin1Char('*') && text[i + 2].isDigit()) {
            for (i += 2; i < text.size() && text[i].isDigit(); ++i) s += superscripts[text[i].digitValue()];
            --i;
        } else {
            s += text[i];
        }
    }
    return s;
}

QString KanjiColumnText(const QString& input) {
    const QString text = SuperscriptPowers(input);
    QString s;
    s.reserve(text.size() + 4);
    bool openQuote = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (const QChar alike = MarkupLookAlike(c); !alike.isNull()) {
            s += alike;
            continue;
        }
        switch (c.unicode()) {
        case '/': s += QChar(0x2215); break;
        case '+': s += QChar(0xFF0B); break;
        case '!': s += QChar(0xFF01); break;
        case '"':
            s += openQuote ? QChar(0x201C) : QChar(0x201D);
            openQuote = !openQuote;
            break;
        case '\'':
            // Two apostrophes are the stored form of a quotation mark.
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\'')) {
                s += QChar(0x2019);
                ++i;
            }
            s += QChar(0x2019);
            break;
        case '(':
            s += c;
            // "(" and a digit stands for a group of On readings.
            if (i + 1 < text.size() && text[i + 1].isDigit()) s += QChar(0x2060);
            break;
        case '\r':
        case '\n':
        case '\t':
            s += QLatin1Char(' ');
            break;
        default:
            s += c;
        }
    }
    return s.trimmed();
}

QString NickFromMeaning(const QString& meaning) {
    QString head = meaning.trimmed();
    // A leading comment or field label ("(water) divining", "(о времени)
    // поздний", "[mathematics] шар") says where the word applies; the name
    // is the word after it.
    for (const auto& [open, close] : {std::pair{u'(', u')'}, std::pair{u'[', u']'}, std::pair{u'［', u'］'}}) {
        if (!head.startsWith(QChar(open))) continue;
        const qsizetype end = head.indexOf(QChar(close));
        if (end > 0 && !head.mid(end + 1).trimmed().isEmpty()) head = head.mid(end + 1).trimmed();
    }
    for (const char* stop : {",", ";", " ("}) {
        const qsizetype at = head.indexOf(QLatin1String(stop));
        if (at > 0) head.truncate(at);
    }
    head = head.trimmed();
    if (head.size() > kNickLength) {
        const qsizetype blank = head.lastIndexOf(QLatin1Char(' '), kNickLength);
        head.truncate(blank > 0 ? blank : kNickLength);
    }
    // A leading or trailing "-" marks a nick of a prefix or suffix.
    while (head.startsWith(QLatin1Char('-'))) head.remove(0, 1);
    while (head.endsWith(QLatin1Char('-'))) head.chop(1);
    return KanjiColumnText(head.trimmed());
}

QString RussianNickOf(const KanjiEntrySource& s) {
    const auto cyrillic = ContainsCyrillicLetter;
    // The first gloss of a meaning that gives a Russian name: a gloss may be
    // a number ("100,000,000, сто миллионов") or left in English.
    auto nickOf = [&](const QString& meaning) {
        int depth = 0;
        qsizetype from = 0;
        for (qsizetype i = 0; i <= meaning.size(); ++i) {
            const QChar c = i < meaning.size() ? meaning[i] : QChar(u',');
            if (c == u'(' || c == u'[' || c == u'［') ++depth;
            else if ((c == u')' || c == u']' || c == u'］') && depth > 0) --depth;
            else if ((c == u',' || c == u';') && depth == 0) {
                const QString nick = NickFromMeaning(meaning.mid(from, i - from));
                if (cyrillic(nick)) return nick;
                from = i + 1;
            }
        }
        return QString();
    };
    for (const QString& m : s.russianMeanings)
        if (const QString nick = nickOf(m); !nick.isEmpty()) return nick;
    // Without a Russian word of the kanji alone, the Russian translation of
    // a kun names it: a common word's first, then the others in their order.
    // A translation with several senses stores them as "&sense&sense".
    auto fromKun = [&](qsizetype k) {
        const QStringList senses = s.kunTranslationsRussian.value(k).split(QLatin1Char('&'), Qt::SkipEmptyParts);
        for (const QString& sense : senses)
            if (const QString nick = nickOf(sense); !nick.isEmpty()) return nick;
        return QString();
    };
    const qsizetype kuns = s.kunTranslationsRussian.size();
    for (const bool commonOnly : {true, false})
        for (qsizetype k = 0; k < kuns; ++k) {
            const bool common = k < s.kunUtility.size() && s.kunUtility[k] == QLatin1Char('1');
            if (commonOnly && !common) continue;
            if (const QString nick = fromKun(k); !nick.isEmpty()) return nick;
        }
    return {};
}

QStringList WordMeaningSenses(const QString& markup, QChar* verbClass) {
    QStringList senses;
    bool vi = false, vt = false;
    const QStringList parts = markup.split(QLatin1Char('&'), Qt::SkipEmptyParts);
    for (QString s : parts) {
        s = s.trimmed();
        // The label section with the parts of speech ("#v1, vt#"; an older
        // import wrote it as the comment "(v1, vt)").
        if (s.startsWith(QLatin1Char('#')) || s.startsWith(QLatin1Char('('))) {
            const qsizetype close = s.indexOf(s[0] == QLatin1Char('#') ? QLatin1Char('#') : QLatin1Char(')'), 1);
            if (close > 0) {
                const QStringList tags = s.mid(1, close - 1).split(QLatin1Char(','));
                for (const QString& t : tags) {
                    if (t.trimmed() == QLatin1String("vi")) vi = true;
                    if (t.trimmed() == QLatin1String("vt")) vt = true;
                }
                s = s.mid(close + 1).trimmed();
            }
        }
        // Grammar codes ("*1,*2") and style marks ("@0") before the glosses.
        for (;;) {
            if ((s.startsWith(QLatin1Char('*')) || s.startsWith(QLatin1Char('@'))) && s.size() >= 2 && s[1].isDigit()) {
                s.remove(0, 2);
                if (s.startsWith(QLatin1Char(','))) s.remove(0, 1);
                continue;
            }
            break;
        }
        // Usually-kana mark and references at the end.
        qsizetype hat = s.indexOf(QLatin1Char('^'));
        if (hat >= 0) s.truncate(hat);
        // A gloss that numbers senses of its own ("(1) a, (2) b", as the
        // Russian articles do) gives one sense per number.
        static const QRegularExpression numbered(QStringLiteral("(?:^|[,;]?\\s+)\\(\\d{1,2}\\)\\s+"));
        const QStringList pieces = s.contains(numbered) ? s.split(numbered, Qt::SkipEmptyParts) : QStringList{s};
        for (const QString& piece : pieces) {
            QStringList glosses = piece.split(QStringLiteral("; "), Qt::SkipEmptyParts);
            for (QString& g : glosses) g = g.trimmed();
            glosses.removeAll(QString());
            if (glosses.isEmpty()) continue;
            senses << glosses.mid(0, kMaxGlossesPerSense).join(QStringLiteral("; "));
        }
    }
    if (verbClass) *verbClass = vi && vt ? QLatin1Char('2') : vi ? QLatin1Char('i') : vt ? QLatin1Char('t') : QChar();
    return senses;
}

namespace {

QStringList contentWords(const QString& text) {
    static const QSet<QString> stop = {QStringLiteral("the"),  QStringLiteral("and"),  QStringLiteral("for"),
                                       QStringLiteral("with"), QStringLiteral("one"),  QStringLiteral("that"),
                                       QStringLiteral("from"), QStringLiteral("into"), QStringLiteral("something"),
                                       QStringLiteral("someone"), QStringLiteral("etc"), QStringLiteral("its"),
                                       QStringLiteral("not"),  QStringLiteral("are"),  QStringLiteral("was")};
    QStringList out;
    QString w;
    auto flush = [&] {
        if (w.size() >= 3 && !stop.contains(w)) out << w;
        w.clear();
    };
    for (const QChar c : text) {
        if (c.isLetter()) w += c.toLower();
        else flush();
    }
    flush();
    return out;
}

bool sameWord(const QString& a, const QString& b) {
    if (a == b) return true;
    const QString& shorter = a.size() < b.size() ? a : b;
    const QString& longer = a.size() < b.size() ? b : a;
    return shorter.size() >= 4 && longer.startsWith(shorter);
}

}  // namespace

int MeaningSlotOf(const QStringList& meanings, const QString& compoundMeaning) {
    return FittingMeaningSlot(meanings, compoundMeaning).value_or(1);
}

std::optional<int> FittingMeaningSlot(const QStringList& meanings, const QString& compoundMeaning) {
    const QStringList words = contentWords(compoundMeaning);
    std::optional<int> best;
    int bestScore = 0;
    for (int m = 0; m < meanings.size() && m < kMaxMeanings; ++m) {
        int score = 0;
        for (const QString& mw : contentWords(meanings[m]))
            for (const QString& w : words)
                if (sameWord(mw, w)) {
                    ++score;
                    break;
                }
        if (score > bestScore) {
            bestScore = score;
            best = m + 1;
        }
    }
    return best;
}

QString EnglishKunTranslation(const QString& english) {
    if (english.isEmpty()) return {};
    // Several senses start with "&" each; one sense follows the label.
    return QStringLiteral("#англ.#") + (english.startsWith(QLatin1Char('&')) ? english : QLatin1Char(' ') + english);
}

KanjiEntryColumns EncodeKanjiEntry(const KanjiEntrySource& s) {
    KanjiEntryColumns c;
    c.Onyomi = OnyomiColumn(s.on);
    c.Kunyomi = KunyomiColumn(s.kuns, s.names);
    c.KunUtility = s.kunUtility;
    const qsizetype kuns = s.kuns.size();
    auto column = [&](const QStringList& kunTexts, const QStringList& fallbackKun, const QStringList& meanings) {
        QStringList kunParts;
        for (qsizetype k = 0; k < kuns; ++k) {
            QString t = kunTexts.value(k);
            if (t.isEmpty()) t = EnglishKunTranslation(fallbackKun.value(k));
            kunParts << t;
        }
        // Each link ends with "/" so that a translation starting with a digit
        // is never read as a sixth digit of its number.
        QString text;
        for (const QString& l : s.links) text += l + QLatin1Char('/');
        text += kunParts.join(QLatin1Char('/'));
        if (kuns > 0 && !meanings.isEmpty()) text += QLatin1Char('|');
        text += meanings.mid(0, kMaxMeanings).join(QLatin1Char('/'));
        return text;
    };
    // The decoder puts a blank after a numbered meaning's ";" itself.
    auto numbered = [](QStringList list) {
        for (QString& m : list) m.replace(QStringLiteral("; "), QStringLiteral(";"));
        return list;
    };
    const QStringList english = numbered(s.meanings);
    // Without Russian meanings the Russian column shows the English ones,
    // each marked as English, as the kun translations are.
    QStringList russian = numbered(s.russianMeanings);
    if (russian.isEmpty())
        for (const QString& m : english) russian << (m.isEmpty() ? m : QStringLiteral("#англ.# ") + m);
    c.Meanings = column(s.kunTranslations, {}, english);
    c.Russian = column(s.kunTranslationsRussian, s.kunTranslations, russian);
    c.Nick = NickFromMeaning(s.meanings.value(0));
    c.RusNick = RussianNickOf(s);
    if (c.RusNick.isEmpty()) c.RusNick = c.Nick;
    // Grouped by meaning, each group in its own order.
    QList<KanjiEntrySource::Compound> compounds = s.compounds;
    std::stable_sort(compounds.begin(), compounds.end(),
                     [](const auto& a, const auto& b) { return a.slot < b.slot; });
    QStringList items;
    for (const KanjiEntrySource::Compound& k : compounds)
        items << QString::number(std::clamp(k.slot, 1, kMaxMeanings)) + QLatin1Char(':') + QString::number(k.word);
    c.Compounds = items.join(QLatin1Char(','));

    // The concise entry: the kun readings of common words (else the first),
    // the first meanings, each with its first compounds, and no names. The
    // numbers are single digits, so only the first nine kuns and meanings
    // can be listed.
    QString kunPart;
    for (qsizetype k = 0; k < kuns && k < 9 && kunPart.size() < kConciseKuns; ++k)
        if (k < s.kunUtility.size() && s.kunUtility[k] == QLatin1Char('1')) kunPart += QString::number(k + 1);
    if (kunPart.isEmpty() && kuns > 0) kunPart = QStringLiteral("1");
    QString meaningPart;
    const qsizetype meanings = std::min<qsizetype>(english.size(), kMaxMeanings);
    for (qsizetype m = 1; m <= meanings && m <= kConciseMeanings; ++m) {
        meaningPart += QString::number(m);
        int inSlot = 0;
        for (const KanjiEntrySource::Compound& k : compounds)
            if (std::clamp(k.slot, 1, kMaxMeanings) == m) ++inSlot;
        if (inSlot > kConciseCompounds) {
            meaningPart += QLatin1Char('[');
            for (int o = 1; o <= kConciseCompounds; ++o) meaningPart += QString::number(o);
            meaningPart += QLatin1Char(']');
        }
    }
    if (!meaningPart.isEmpty()) c.Concise = kunPart + QLatin1Char('|') + meaningPart;
    return c;
}

// ------------------------------------------------------------------ the step

bool CompoundsColumnReserved(int nomer) { return nomer == 4742 || nomer == 5051 || nomer == 5526; }

namespace {

struct Word {
    qint64 nomer = 0;
    std::array<int, 4> k{};
    QList<int> kanji;  // every kanji of the writing
    QString kana;
    QString reading;
    QString meaning;
    QString russian;
    bool common = false;
};

std::vector<Word> loadWords(db::Connection& master) {
    std::vector<Word> words;
    if (!master.tableExists(QStringLiteral("Tango"))) return words;
    db::Statement st(master, QStringLiteral(
                                 "Select Nomer,K1,K2,K3,K4,Kana,Reading,Meaning,Russian,Utility from Tango order by Nomer"));
    while (st.step()) {
        Word w;
        w.nomer = st.columnInt64(0);
        for (int i = 0; i < 4; ++i) w.k[size_t(i)] = st.columnInt(1 + i);
        w.kana = st.columnText(5);
        w.reading = st.columnText(6);
        w.meaning = st.columnText(7);
        w.russian = st.columnText(8);
        w.common = st.columnInt(9) == 1;
        for (const int k : w.k)
            if (k > 0) w.kanji << k;
        // Kanji after the fourth are written "#n#" among the kana.
        for (qsizetype p = w.kana.indexOf(QLatin1Char('#')); p >= 0;) {
            const qsizetype q = w.kana.indexOf(QLatin1Char('#'), p + 1);
            if (q < 0) break;
            bool ok = false;
            const int n = w.kana.mid(p + 1, q - p - 1).toInt(&ok);
            if (ok && n > 0) w.kanji << n;
            p = w.kana.indexOf(QLatin1Char('#'), q + 1);
        }
        words.push_back(std::move(w));
    }
    return words;
}

// A word written with this one kanji alone, with kana after it at most.
bool singleKanjiWord(const Word& w, int nomer) {
    return w.k[0] == nomer && w.k[1] == 0 && w.kanji.size() == 1 && !w.kana.contains(QLatin1Char('#')) &&
           (w.kana.isEmpty() || (w.kana.startsWith(QLatin1Char('1')) && !w.kana.mid(1).contains(QLatin1Char('0'))));
}

QString joinSenses(const QStringList& senses) {
    if (senses.isEmpty()) return {};
    if (senses.size() == 1) return KanjiColumnText(senses.first());
    QString out;
    for (const QString& s : senses.mid(0, kMaxSensesPerKun)) out += QLatin1Char('&') + KanjiColumnText(s);
    return out;
}

}  // namespace

void BuildKanjiEntries(db::Connection& master, const Kanjidic2File& file, KanjiEntriesReport& report) {
    const size_t n = file.entries.size();
    const std::vector<Word> words = loadWords(master);
    report.words = int(words.size());

    // Which words use each kanji, and how much.
    std::vector<KanjiWordUse> use(n);
    std::vector<std::vector<int>> byKanji(n + 1);     // words with this kanji and at least one more
    std::vector<std::vector<int>> singleWords(n + 1);  // words of this kanji alone
    for (size_t w = 0; w < words.size(); ++w) {
        const Word& word = words[w];
        QList<int> distinct;
        for (const int k : word.kanji)
            if (!distinct.contains(k)) distinct << k;
        for (const int k : distinct) {
            if (k < 1 || size_t(k) > n) continue;
            ++use[size_t(k - 1)].words;
            if (word.common) ++use[size_t(k - 1)].commonWords;
            if (word.kanji.size() >= 2) byKanji[size_t(k)].push_back(int(w));
        }
        if (word.kanji.size() == 1 && word.k[0] >= 1 && size_t(word.k[0]) <= n && singleKanjiWord(word, word.k[0]))
            singleWords[size_t(word.k[0])].push_back(int(w));
    }

    const std::vector<int> groups = AssignUtilityGroups(file, use);
    const std::vector<int> targets = VariantTargets(file, groups);
    const std::vector<QStringList> links = KanjiLinksOf(file, groups);
    auto rank = [&](int k) {
        if (k < 1 || size_t(k) > n) return kUnranked;
        const int f = file.entries[size_t(k - 1)].frequency;
        return f > 0 ? f : kUnranked;
    };

    db::Transaction tx(master);
    const QString sql = QStringLiteral(
        "Update Kanji set Utility=?,Nick=?,RusNick=?,Onyomi=?,Kunyomi=?,KunUtility=?,Meanings=?,Russian=?,Concise=?");
    db::Statement upd(master, sql + QStringLiteral(",Compounds=? where Nomer=?"));
    // The reserved rows keep their Compounds as they are.
    db::Statement updReserved(master, sql + QStringLiteral(" where Nomer=?"));
    // The words an entry shows (the word of a kun reading, the compounds)
    // follow the common words when common words come first.
    std::set<qint64> entryWords;
    for (size_t i = 0; i < n; ++i) {
        const int nomer = int(i + 1);
        const int group = groups[i];
        if (group == 0) continue;
        report.perGroup[group] += 1;
        const Kanjidic2Entry& e = file.entries[i];

        KanjiEntrySource src;
        src.on = OnReadingsOf(e);
        src.kuns = KunFormsOf(e);
        src.names = NameReadingsOf(e);
        src.links = links[i];
        if (!src.links.isEmpty()) ++report.withLinks;
        report.links += int(src.links.size());
        if (!src.names.isEmpty()) ++report.withNames;
        // Meanings: the kanji's own, else those of the kanji it is a form of.
        QStringList meanings = e.meanings;
        if (meanings.isEmpty() && targets[i] > 0) meanings = file.entries[size_t(targets[i] - 1)].meanings;
        for (const QString& m : meanings.mid(0, kMaxMeanings)) {
            const QString t = KanjiColumnText(m);
            if (!t.isEmpty() && !src.meanings.contains(t)) src.meanings << t;
        }

        // Kun readings: the word each one makes, its translation and use.
        const std::vector<int>& singles = singleWords[size_t(nomer)];
        QSet<QString> plainForms;
        for (const KunForm& k : src.kuns)
            if (!k.dashes) plainForms.insert(k.notation + QLatin1Char('.') + QString::number(k.stem));
        for (KunForm& k : src.kuns) {
            const Word* found = nullptr;
            // The word of a prefix or suffix form is the plain form's: it is
            // translated once, under the plain form.
            const bool translated =
                k.dashes && plainForms.contains(k.notation + QLatin1Char('.') + QString::number(k.stem));
            const QString kana = k.okurigana.isEmpty() ? QString() : QLatin1Char('1') + k.okurigana;
            for (const int w : translated ? std::vector<int>() : singles) {
                const Word& word = words[size_t(w)];
                if (word.reading != k.notation || word.kana != kana) continue;
                if (k.dashes) {
                    // A prefix or suffix form takes only a word used as one.
                    const bool wanted = word.meaning.contains(k.dashes & 1 ? QLatin1String("suf") : QLatin1String("pref"));
                    if (!wanted) continue;
                }
                if (!found || (word.common && !found->common)) found = &word;
            }
            QChar verb;
            QString en, ru;
            QChar mark = QLatin1Char('0');
            if (found) {
                en = joinSenses(WordMeaningSenses(found->meaning, &verb));
                ru = joinSenses(WordMeaningSenses(found->russian));
                mark = found->common ? QLatin1Char('1') : QLatin1Char('2');
                if (!k.okurigana.isEmpty()) k.verbClass = verb;
                if (!found->common) entryWords.insert(found->nomer);
                if (!en.isEmpty()) ++report.kunTranslations;
                if (found->common) ++report.commonKuns;
            }
            src.kunTranslations << en;
            src.kunTranslationsRussian << ru;
            src.kunUtility += mark;
        }
        // A unit's name with no word to translate it would stand as a bare
        // row ("粉 [deshimetoru]"): it says nothing a reader can use.
        for (qsizetype j = src.kuns.size() - 1; j >= 0; --j) {
            if (!src.kuns[j].loanWord || !src.kunTranslations[j].isEmpty() || !src.kunTranslationsRussian[j].isEmpty())
                continue;
            src.kuns.removeAt(j);
            src.kunTranslations.removeAt(j);
            src.kunTranslationsRussian.removeAt(j);
            src.kunUtility.remove(j, 1);
        }

        // Russian meanings from the words written with this kanji alone.
        {
            std::vector<int> plain;
            for (const int w : singles)
                if (words[size_t(w)].kana.isEmpty() && !words[size_t(w)].russian.isEmpty()) plain.push_back(w);
            std::stable_sort(plain.begin(), plain.end(),
                             [&](int a, int b) { return words[size_t(a)].common && !words[size_t(b)].common; });
            for (const int w : plain)
                for (const QString& sense : WordMeaningSenses(words[size_t(w)].russian)) {
                    const QString t = KanjiColumnText(sense);
                    if (src.russianMeanings.size() < kMaxRussianMeanings && !t.isEmpty() &&
                        !src.russianMeanings.contains(t))
                        src.russianMeanings << t;
                }
            if (!src.russianMeanings.isEmpty()) ++report.russianMeanings;
        }

        // Compounds, commonest first: common words, two-kanji words, words
        // whose other kanji are common (by the sum of their frequency ranks),
        // then the dictionary's order.
        if (!CompoundsColumnReserved(nomer)) {
            std::vector<int> list = byKanji[size_t(nomer)];
            auto key = [&](int w) {
                const Word& word = words[size_t(w)];
                int others = 0;
                for (const int k : word.kanji)
                    if (k != nomer) others += rank(k);
                return std::make_tuple(word.common ? 0 : 1, word.kanji.size() == 2 ? 0 : 1, others, word.nomer);
            };
            std::sort(list.begin(), list.end(), [&](int a, int b) { return key(a) < key(b); });
            // Which meaning a compound belongs to can be told only against the
            // English meanings; with Russian ones of their own all go to the first.
            const bool slotsByMeaning = src.russianMeanings.isEmpty();
            std::vector<int> slots(list.size(), 1);
            std::vector<bool> fits(list.size(), false);
            if (slotsByMeaning)
                for (size_t i = 0; i < list.size(); ++i) {
                    const std::optional<int> slot =
                        FittingMeaningSlot(src.meanings, WordMeaningSenses(words[size_t(list[i])].meaning).value(0));
                    slots[i] = std::min<int>(slot.value_or(1), int(std::max<qsizetype>(1, src.meanings.size())));
                    fits[i] = slot.has_value();
                }
            // Every meaning that some short word fits keeps its commonest one,
            // so that no meaning stands without a compound while commoner
            // words of other meanings fill the list (a proverb is no example).
            std::vector<bool> reserved(list.size(), false);
            int reservations = 0;
            for (int m = 2; slotsByMeaning && m <= int(src.meanings.size()) && m <= kMaxMeanings; ++m)
                for (size_t i = 0; i < list.size(); ++i)
                    if (fits[i] && slots[i] == m && words[size_t(list[i])].kanji.size() <= 3) {
                        reserved[i] = true;
                        ++reservations;
                        break;
                    }
            for (size_t i = 0; i < list.size() && src.compounds.size() < kMaxCompounds; ++i) {
                if (reserved[i]) --reservations;
                else if (src.compounds.size() + reservations >= kMaxCompounds) continue;
                const Word& word = words[size_t(list[i])];
                src.compounds << KanjiEntrySource::Compound{slots[i], word.nomer};
                if (!word.common) entryWords.insert(word.nomer);
            }
            if (!src.compounds.isEmpty()) ++report.withCompounds;
            report.compounds += int(src.compounds.size());
        }

        const KanjiEntryColumns c = EncodeKanjiEntry(src);
        if (!c.Concise.isEmpty()) ++report.withConcise;
        db::Statement& st = CompoundsColumnReserved(nomer) ? updReserved : upd;
        st.reset();
        int b = 0;
        st.bind(++b, group);
        for (const QString* v :
             {&c.Nick, &c.RusNick, &c.Onyomi, &c.Kunyomi, &c.KunUtility, &c.Meanings, &c.Russian, &c.Concise})
            st.bind(++b, *v);
        if (!CompoundsColumnReserved(nomer)) st.bind(++b, c.Compounds);
        st.bind(++b, nomer);
        st.run();
        ++report.edited;
    }
    db::Statement useful(master, QStringLiteral("Update Tango set Utility=? where Nomer=? and Utility=0"));
    for (const qint64 w : entryWords) {
        useful.reset();
        useful.bind(1, kEntryWordUtility);
        useful.bind(2, w);
        useful.run();
        ++report.entryWords;
    }
    tx.commit();
}

QStringList KanjiEntriesLines(const KanjiEntriesReport& r) {
    QStringList groups;
    for (const auto& [g, count] : r.perGroup) groups << QStringLiteral("%1:%2").arg(g).arg(count);
    return {QStringLiteral("kanji entries: %1 edited; by utility group %2").arg(r.edited).arg(groups.join(QLatin1Char(' '))),
            QStringLiteral("kanji entries: %1 with name readings, %2 with links to other kanji (%3 links), %4 with "
                           "a concise form")
                .arg(r.withNames)
                .arg(r.withLinks)
                .arg(r.links)
                .arg(r.withConcise),
            QStringLiteral("kanji entries: %1 with compounds (%2 in all), %3 kun translations, %4 kun readings of "
                           "common words, %5 kanji with Russian meanings; %6 words read, %7 words the entries show "
                           "moved up behind the common words")
                .arg(r.withCompounds)
                .arg(r.compounds)
                .arg(r.kunTranslations)
                .arg(r.commonKuns)
                .arg(r.russianMeanings)
                .arg(r.words)
                .arg(r.entryWords)};
}

}  // namespace editor
