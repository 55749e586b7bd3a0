// Kun translations, kun references and compound meanings in forms the
// default databases do not hold, drawn by the entry frame from fixture rows
// of both editions.

#include "EntryFixture.h"
#include "common/ProgramGlobals.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/EntryPainter.h"
#include "entry/widgets/Entry.h"
#include "platform/db/Database.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/DictionaryLabels.h"
#include "toolkit/Syllables.h"

#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

using entrytest::KanjiFixture;

QString u(const char* s) { return QString::fromUtf8(s); }

constexpr int kWater = 1;  // 水, the kanji the references point to
constexpr int kEat = 2;    // 食

class EntryTranslationForms : public entrytest::FreshEntryState {
protected:
    testsupport::ProgramGlobalsScope globals;  // what the test changes program-wide comes back
    void SetUp() override {
        FreshEntryState::SetUp();
        KanjiCodePoints[kWater] = 0x6C34;
        KanjiCodePoints[kEat] = 0x98DF;
        CurrentTranscriptionSettings.NoSquareBrackets = false;
        CurrentEntryOptions.MinorMeaningsBox = true;
    }
    void TearDown() override {
        RussianData = false;
        FreshEntryState::TearDown();
    }
    // 食: a kun without translation that refers to 水, a kun whose second
    // sub-meaning is less important; the word 101 refers to the word above
    // it in its first sub-meaning.
    static void addEat(KanjiFixture& f, bool russian, const char* translations, const char* secondPart) {
        f.addRow(kEat, {{russian ? "RusNick" : "Nick", "eat*"},
                        {"Onyomi", "*SHOKU*"},
                        {"Kunyomi", "22*taberu*^00001*kuu*"},
                        {russian ? "Russian" : "Meanings", translations},
                        {"Compounds", "1:100,1:101"},
                        {"Str", "9"},
                        {"Utility", "2"},
                        {"Uncd", QString::number(0x98DF)}});
        db::Connection& c = f.connection();
        const QString meaning = russian ? u("Russian") : u("Meaning");
        c.exec(u("Create table Tango (Nomer integer primary key, Section integer default 1, Anchor integer "
                 "default 0, K1 integer default 0, K2 integer default 0, K3 integer default 0, K4 integer "
                 "default 0, Kana, Reading, ") + meaning + u(", Hyphens, Yo, MN integer default 0, Utility integer "
                 "default 10, UC, MurmurHash bigint)"));
        c.exec(u("Insert into Tango (Nomer,K1,K2,Kana,Reading,") + meaning + u(") values "
                 "(100,2,1,'','shokusui','drinking water'),"
                 "(101,2,0,'','shokuji','^000100&") + u(secondPart) + u("')"));
    }
};

EntryPicture::PlacedText placed(TEntry& entry, const QString& text) {
    for (const EntryPicture::PlacedText& t : entry.kunPicture()->placedTexts())
        if (t.text.trimmed() == text) return t;
    return {};
}

TEST_F(EntryTranslationForms, KunWithoutTranslationGreyNumbersAndSeeAbove) {
    const struct {
        bool russian;
        const char* translations;
        const char* secondPart;
        const char* label;
        const char* lines[3];
    } cases[] = {
        {false, "_|&eat&&devour|meal", "a meal", "see",
         {"食べる [ta.beru] see 水べる", "食う [ku.u] 1) eat; 2) devour", "食 shokuji 1) see above; 2) a meal"}},
        {true, "_|&есть&&жрать|еда", "еда", "см.",
         {"食べる [ta.beru] см. 水べる", "食う [ku.u] 1) есть; 2) жрать", "食 shokuji 1) то же; 2) еда"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        RussianData = c.russian;
        KanjiFixture f(c.russian);
        addEat(f, c.russian, c.translations, c.secondPart);
        TEntry entry;
        entry.resize(480, 600);
        entry.setConnection(&f.connection());
        entry.show();
        entry.InsertEntry(kEat);
        ASSERT_TRUE(entry.LastError.isEmpty()) << entry.LastError.toStdString();
        const QString copy = entry.PlainTextLines.join(u("\n"));
        for (const char* line : c.lines)
            EXPECT_TRUE(copy.contains(u(line))) << line << "\n" << copy.toStdString();

        // The references of the kun without translation stand on its header's row.
        const auto header = placed(entry, CodeToText(kEat));
        const auto label = placed(entry, u(c.label));
        const auto reference = placed(entry, CodeToText(kWater) + u("べる"));  // with the kun's okurigana
        const auto next = placed(entry, u("[ku.u]"));
        ASSERT_FALSE(header.text.isEmpty());
        ASSERT_FALSE(label.text.isEmpty());
        ASSERT_FALSE(reference.text.isEmpty());
        const int headerBottom = header.top + QFontMetrics(header.font).height();
        EXPECT_LT(label.baseline, headerBottom);
        EXPECT_LT(reference.top, header.top + QFontMetrics(header.font).height() / 2);
        EXPECT_GT(next.top, headerBottom);

        // The less important sub-meaning's number is grey: no ink darker than the grey.
        const QImage image = entry.kunPicture()->image();
        const QRgb grey = EntryStyleFont(RunStyle::LessImportant).Color;
        for (const char* number : {"1.", "2."}) {
            const auto n = placed(entry, u(number));
            ASSERT_FALSE(n.text.isEmpty()) << number;
            const QFontMetrics m(n.font);
            int darkest = 255;
            for (int y = n.top; y < n.top + m.height(); ++y)
                for (int x = n.x; x < n.x + m.horizontalAdvance(n.text); ++x)
                    if (image.rect().contains(x, y)) darkest = std::min(darkest, qGray(image.pixel(x, y)));
            EXPECT_EQ(darkest >= qGray(grey) - 2, QByteArray(number) == "2.") << number << " " << darkest;
        }
    }
}

// A "^+" reference lines its kanji up under the first reference of the kun
// as written ("^!": at the left under the header), not under the one after
// sub-meaning 2 whose row comes earlier; in both editions.
TEST_F(EntryTranslationForms, PlusReferenceUnderTheFirstWrittenOne) {
    for (const bool russian : {false, true}) {
        SCOPED_TRACE(russian ? "velmora" : "zorvane");
        RussianData = russian;
        KanjiFixture f(russian);
        f.addRow(kEat, {{russian ? "RusNick" : "Nick", "eat*"},
                        {"Onyomi", "*SHOKU*"},
                        {"Kunyomi", "2*taberu*^!30001^_2s0001^_2s0002^+00002/0001*"},
                        {russian ? "Russian" : "Meanings", russian ? "&есть&жрать|еда" : "&eat&devour|meal"},
                        {"Str", "9"},
                        {"Utility", "2"},
                        {"Uncd", QString::number(0x98DF)}});
        TEntry entry;
        entry.resize(900, 600);
        entry.setConnection(&f.connection());
        entry.show();
        entry.InsertEntry(kEat);
        ASSERT_TRUE(entry.LastError.isEmpty()) << entry.LastError.toStdString();
        // The reference kanji right after each label.
        const QList<EntryPicture::PlacedText> texts = entry.kunPicture()->placedTexts();
        const auto kanjiAfter = [&](QChar kind) {
            const QString label = ReferenceLabel(kind).trimmed();
            for (qsizetype i = 0; i + 1 < texts.size(); ++i)
                if (texts[i].text.trimmed() == label) return texts[i + 1];
            return EntryPicture::PlacedText{};
        };
        const auto seldom = kanjiAfter(QLatin1Char('3'));
        const auto reduction = kanjiAfter(QLatin1Char('s'));
        const auto see = kanjiAfter(QLatin1Char('0'));
        ASSERT_FALSE(seldom.text.isEmpty());
        ASSERT_FALSE(reduction.text.isEmpty());
        ASSERT_EQ(see.text, CodeToText(kEat));
        ASSERT_LT(seldom.x, reduction.x);
        EXPECT_EQ(see.x, seldom.x);
        EXPECT_GT(see.top, seldom.top);
    }
}

}  // namespace
