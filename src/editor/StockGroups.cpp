/*
 * Picks kanji and common words out of a finished edition database and saves them as flashcard
 * groups. WriteStockGroupFiles opens the edition, has StockKanjiGroups and StockWordGroups build
 * their lists in memory, and writes the files once both have succeeded, so a database error leaves
 * earlier files as they were. The kanji side filters the file's entries by the edition's Utility
 * values, sorts them by frequency and cuts long lists into parts. The word side reads Tango, whose
 * keys must be filled in by then, and stops filling a group at a fixed size.
 */
#include "editor/StockGroups.h"

#include "drills/GroupFile.h"
#include "platform/db/Database.h"

#include <QDir>

#include <algorithm>
#include <map>
#include <set>

namespace editor {

namespace {

// Words per stock word group: enough for many drills, few enough to scroll.
constexpr int WordsPerGroup = 200;

// Reads the whole table once, so the later test for a kanji is a map lookup and not a query.
std::map<int, int> utilities(db::Connection& edition) {
    std::map<int, int> u;
    db::Statement st(edition, QStringLiteral("Select Nomer,Utility from Kanji"));
    while (st.step()) u[st.columnInt(0)] = st.columnInt(1);
    return u;
}

drills::DGItem kanjiItem(int n) {
    drills::DGItem it;
    it.Kanji = n;
    return it;
}

// Commonest first (by newspaper rank), the unranked after them in file order.
void sortByFrequency(std::vector<int>& kanji, const Kanjidic2File& file) {
    std::stable_sort(kanji.begin(), kanji.end(), [&](int a, int b) {
        // Kanji numbers count from 1 and entries from 0; a number outside 1 to the entry count
        // would read past the vector.
        const int fa = file.entries[size_t(a - 1)].frequency, fb = file.entries[size_t(b - 1)].frequency;
        // An unranked kanji has frequency 0 and would sort first; 1 << 20 (1048576) takes its
        // place and sends it behind the ranked ones. Equal values keep their order because the
        // sort is stable.
        return (fa ? fa : 1 << 20) < (fb ? fb : 1 << 20);
    });
}

// One group, or several parts of equal size when the list passes the limit of a group.
void addGroups(std::vector<drills::TDG>& out, const QString& name, const QString& description,
               const std::vector<int>& kanji, bool russian) {
    // Without this return an empty list would give 0 parts, and the division for the part size
    // would divide by zero.
    if (kanji.empty()) return;
    // Both divisions round up. With a limit of 100, 250 kanji make 3 parts of up to 84: 84, 84 and
    // 82. The rounded size cannot exceed the limit, and the last part cannot come out empty.
    const int parts = int((kanji.size() + drills::MaxGroupItems - 1) / drills::MaxGroupItems);
    const size_t per = (kanji.size() + size_t(parts) - 1) / size_t(parts);
    for (int p = 0; p < parts; ++p) {
        drills::TDG g;
        // A list that fits in one group keeps its plain name; the arg calls belong to the numbered
        // pattern alone.
        g.Name = parts == 1 ? name : (russian ? QStringLiteral("%1, часть %2") : QStringLiteral("%1, part %2")).arg(name).arg(p + 1);
        g.Description = description;
        for (size_t i = size_t(p) * per; i < std::min(kanji.size(), size_t(p + 1) * per); ++i)
            g.Items.push_back(kanjiItem(kanji[i]));
        out.push_back(std::move(g));
    }
}

}  // namespace

std::vector<drills::TDG> StockKanjiGroups(const Kanjidic2File& file, db::Connection& edition, bool russian) {
    const std::map<int, int> utility = utilities(edition);
    // A kanji with no row in the edition is treated like one whose Utility has reached the limit:
    // both are left out.
    auto edited = [&](int n) {
        auto it = utility.find(n);
        return it != utility.end() && it->second < drills::FirstUneditedUtility;
    };
    std::vector<drills::TDG> out;
    for (int grade = 1; grade <= 6; ++grade) {
        std::vector<int> kanji;
        for (size_t i = 0; i < file.entries.size(); ++i)
            if (file.entries[i].grade == grade && edited(int(i + 1))) kanji.push_back(int(i + 1));
        // Sorting before addGroups cuts the list puts the commonest kanji in part 1.
        sortByFrequency(kanji, file);
        if (russian)
            addGroups(out, QStringLiteral("%1-й класс").arg(grade),
                      QStringLiteral("Кандзи кёику %1-го года обучения, начиная с самых частых").arg(grade), kanji, true);
        else
            addGroups(out, QStringLiteral("Grade %1").arg(grade),
                      QStringLiteral("Kyōiku kanji of school year %1, commonest first").arg(grade), kanji, false);
    }
    // The old four-level test: level 4 is the first, level 1 the last.
    for (int level = 4; level >= 1; --level) {
        std::vector<int> kanji;
        // Entry i is kanji i + 1. A JLPT value that converts to 0 matches no level. A kanji
        // already in a grade group can appear here again.
        for (size_t i = 0; i < file.entries.size(); ++i)
            if (file.entries[i].value("JLPT").toInt() == level && edited(int(i + 1))) kanji.push_back(int(i + 1));
        sortByFrequency(kanji, file);
        if (russian)
            addGroups(out, QStringLiteral("JLPT, уровень %1").arg(level),
                      QStringLiteral("Кандзи %1-го уровня прежнего четырехуровневого экзамена JLPT (нихонго норёку сикэн), "
                                     "начиная с самых частых").arg(level),
                      kanji, true);
        else
            addGroups(out, QStringLiteral("JLPT %1").arg(level),
                      QStringLiteral("Kanji of level %1 of the old four-level JLPT, commonest first").arg(level), kanji, false);
    }
    return out;
}

// Seven slots are filled by index, 0 to 5 for the grades and 6 for katakana. A word goes to the
// slot of its highest kanji grade: kanji of grades 1 and 3 put it in slot 2.
std::vector<drills::TDG> StockWordGroups(const Kanjidic2File& file, db::Connection& edition, bool russian) {
    auto gradeOf = [&](int k) {
        // 0 stands for "no school grade": a number outside the file, or a grade outside 1 to 6.
        if (k < 1 || k > int(file.entries.size())) return 0;
        const int g = file.entries[size_t(k - 1)].grade;
        return g >= 1 && g <= 6 ? g : 0;
    };
    std::vector<drills::TDG> out(7);
    for (int g = 1; g <= 6; ++g) {
        drills::TDG& group = out[size_t(g - 1)];
        if (russian) {
            group.Name = QStringLiteral("Слова с кандзи %1-го класса").arg(g);
            group.Description =
                g == 1 ? QStringLiteral("Употребительные слова, записанные кандзи 1-го года обучения")
                       : QStringLiteral("Употребительные слова, записанные кандзи 1-%1-го годов обучения, "
                                        "хотя бы одним из %1-го года")
                             .arg(g);
        } else {
            group.Name = QStringLiteral("Words of grade %1 kanji").arg(g);
            group.Description =
                g == 1 ? QStringLiteral("Common words written with kanji of school year 1")
                       : QStringLiteral("Common words written with kanji of school years 1 to %1, at least one of year %1")
                             .arg(g);
        }
    }
    out[6].Name = russian ? QStringLiteral("Повседневные слова катаканой") : QStringLiteral("Everyday katakana words");
    out[6].Description = russian ? QStringLiteral("Употребительные слова, записанные катаканой") : QStringLiteral("Common words written in katakana");
    // Common words (utility 1) in dictionary order; the key is what the file holds.
    db::Statement st(edition, QStringLiteral("Select Nomer,K1,K2,K3,K4,Kana,MurmurHash from Tango where Utility=1 "
                                             "and MurmurHash is not null and MurmurHash<>0 order by Nomer"));
    std::set<qint64> taken;  // rows of one spelling and reading share their key
    while (st.step()) {
        const QString kana = st.columnText(5);
        if (kana.contains(QLatin1Char('#'))) continue;  // kanji beyond the fourth
        int highest = 0;
        bool allGraded = true;
        int count = 0;
        for (int c = 1; c <= 4; ++c) {
            const int k = st.columnInt(c);
            // Neither 0 nor a negative value is a kanji; K4 can be -1, the flag
            // PossibleFlagOfHiraganaWord sets for a kana word.
            if (k <= 0) continue;
            ++count;
            const int g = gradeOf(k);
            // One kanji without a school grade is enough to keep the word out.
            if (g == 0) allGraded = false;
            highest = std::max(highest, g);
        }
        drills::TDG* target = nullptr;
        if (count == 0) {
            // Without kanji, a word qualifies by the prefix "0^" in Kana; other kana words get no
            // target.
            if (kana.trimmed().startsWith(QStringLiteral("0^"))) target = &out[6];
        } else if (allGraded && count >= 2) {
            // Two filled kanji fields are the minimum, so a word with a single kanji enters no
            // group, whatever its grade.
            target = &out[size_t(highest - 1)];
        }
        // insert comes last because it records the key: a row turned away for want of a target or
        // of room leaves no trace in the set. Of several rows with one key, the first by Nomer is
        // kept.
        if (!target || target->N() >= WordsPerGroup || !taken.insert(st.columnInt64(6)).second) continue;
        drills::DGItem it;
        // For words this field holds the 64-bit word key, not a kanji number; the row number goes
        // into TI.
        it.Kanji = st.columnInt64(6);
        it.TI = st.columnInt(0);
        target->Items.push_back(it);
    }
    // Has to wait until the loop is over: the slots are addressed by fixed index, and removing one
    // would shift those behind it.
    out.erase(std::remove_if(out.begin(), out.end(), [](const drills::TDG& g) { return g.Items.empty(); }), out.end());
    return out;
}

bool WriteStockGroupFiles(const Kanjidic2File& file, const QString& editionPath, const QString& folder, bool russian,
                          QStringList* messages) {
    std::vector<drills::TDG> kanji, words;
    try {
        db::Connection edition({QStringLiteral("Database=") + editionPath});
        edition.connect(false);
        kanji = StockKanjiGroups(file, edition, russian);
        // An edition without Tango still gives kanji groups; words stays empty, and kotoba.kdg is
        // saved with no groups in it.
        if (edition.tableExists(QStringLiteral("Tango"))) words = StockWordGroups(file, edition, russian);
    } catch (const db::Error& e) {
        if (messages) *messages << QStringLiteral("stock groups: %1").arg(e.message());
        return false;
    }
    QDir().mkpath(folder);
    QString error;
    // The files are saved one after the other, so when the second fails the first has already been
    // written.
    for (const auto& [name, groups] : {std::pair{QStringLiteral("samples.kdg"), &kanji},
                                        std::pair{QStringLiteral("kotoba.kdg"), &words}}) {
        if (!drills::SaveGroupsInFile(QDir(folder).filePath(name), *groups, russian, &error)) {
            if (messages) *messages << QStringLiteral("stock groups: cannot write %1: %2").arg(name, error);
            return false;
        }
    }
    // Counts entries, not distinct kanji: a kanji in both a grade and a level group adds 2 to the
    // figure.
    auto items = [](const std::vector<drills::TDG>& gs) {
        int n = 0;
        for (const auto& g : gs) n += g.N();
        return n;
    };
    if (messages)
        *messages << QStringLiteral("stock groups: samples.kdg %1 groups, %2 kanji; kotoba.kdg %3 groups, %4 words")
                         .arg(kanji.size())
                         .arg(items(kanji))
                         .arg(words.size())
                         .arg(items(words));
    return true;
}

}  // namespace editor
