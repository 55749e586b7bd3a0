// Which links of the kanji's data the entry shows under the entry-format
// boxes, and what the copy writes for them.
#include "entry/EntryCompounds.h"
#include "entry/KanjiRowDecoder.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"

#include <gtest/gtest.h>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Kanji numbers of the fixture: 休 527, 日 2160, given their code points as
// the kanji arrays have them after start-up.
constexpr int kYasumu = 527;
constexpr int kHi = 2160;

struct StateGuard {
    bool russian = RussianData;
    int language = InterfaceLanguage;
    int points[2] = {KanjiCodePoints[kYasumu], KanjiCodePoints[kHi]};
    StateGuard() {
        KanjiCodePoints[kYasumu] = 0x4F11;
        KanjiCodePoints[kHi] = 0x65E5;
        RussianData = false;
        InterfaceLanguage = LangEnglish;
    }
    ~StateGuard() {
        RussianData = russian;
        InterfaceLanguage = language;
        KanjiCodePoints[kYasumu] = points[0];
        KanjiCodePoints[kHi] = points[1];
    }
};

// The links shown, each as its kind ("*" form, "$" form-of, "^" reference)
// and its kind code.
QString shownKinds(const QList<KanjiLink>& links) {
    QString out;
    for (const KanjiLink& l : links)
        out += QLatin1Char(l.LinkKind == KanjiLink::Silver ? '*' : l.LinkKind == KanjiLink::BigBlue ? '$' : '^') + l.Code;
    return out;
}

// A form, a form-of link and five references: see, usually in kana, an
// erroneous use, a seldom one (a less common usage) and one not to be
// confused with (teaching information).
DecodedKanji allKinds() {
    DecodedKanji d;
    d.SilverLinks[1] = u("02160");
    d.BigBlueLinks[1] = u("20527");
    d.BlueLinks[1] = u("00527");
    d.BlueLinks[2] = u("#2160");
    d.BlueLinks[3] = u("m0527");
    d.BlueLinks[4] = u("32160");
    d.BlueLinks[5] = u("80527");
    return d;
}

// The references end at the first kind the reference boxes switch off; the
// box of the words with "Usu." references is about kun readings and hides
// none of them.
TEST(KanjiLinksShown, ReferenceBoxesEndTheReferences) {
    StateGuard guard;
    struct Case {
        const char* what;
        void (*set)(EntryOptions&, bool& concise);
        const char* shown;
    };
    const Case cases[] = {
        {"defaults", [](EntryOptions&, bool&) {}, "*0$2^0^#^m^3^8"},
        {"words with Usu. references off", [](EntryOptions& o, bool&) { o.UsuallyBox = false; }, "*0$2^0^#^m^3^8"},
        {"less common usage off", [](EntryOptions& o, bool&) { o.Ref1Box = false; }, "*0$2^0^#^m"},
        {"teaching references off", [](EntryOptions& o, bool&) { o.Ref2Box = false; }, "*0$2^0^#^m^3"},
        {"all references off", [](EntryOptions& o, bool&) { o.RefBox = false; }, "*0$2"},
        {"concise format", [](EntryOptions&, bool& concise) { concise = true; }, "*0$2^0"},
        {"rare forms off", [](EntryOptions& o, bool&) { o.RareFormsBox = false; }, "$2^0^#^m^3^8"},
    };
    for (const Case& c : cases) {
        DecodedKanji d = allKinds();
        EntryOptions o;
        c.set(o, d.ConciseFormat);
        EXPECT_EQ(shownKinds(KanjiLinks(d, o)).toStdString(), c.shown) << c.what;
    }
}

// The copy's empty line before the links comes with any link in the data,
// also when the entry format hides every one of them; a kanji without links
// adds nothing.
TEST(KanjiLinksCopy, EmptyLineWheneverTheDataHoldsALink) {
    StateGuard guard;
    struct Case {
        const char* what;
        const char* silver;
        const char* bigBlue;
        const char* blue;
        bool rareForms, references, ref1;
        QStringList copy;
    };
    const QString hi = u("日"), yasumu = u("休");
    const Case cases[] = {
        {"no links", "", "", "", true, true, true, {}},
        {"a form, rare forms off", "02160", "", "", false, true, true, {QString()}},
        {"a reference, references off", "", "", "00527", true, false, true, {QString()}},
        {"a seldom reference first, less common usage off", "", "", "32160", true, true, false, {QString()}},
        {"a form shown", "02160", "", "", true, true, true, {QString(), u("Obsolete form: ") + hi}},
        {"a form hidden, a form-of shown", "02160", "20527", "32160", false, true, false,
         {QString(), u("Simplified form of ") + yasumu}},
    };
    for (const Case& c : cases) {
        DecodedKanji d;
        d.SilverLinks[1] = u(c.silver);
        d.BigBlueLinks[1] = u(c.bigBlue);
        d.BlueLinks[1] = u(c.blue);
        EntryOptions o;
        o.RareFormsBox = c.rareForms;
        o.RefBox = c.references;
        o.Ref1Box = c.ref1;
        const QStringList copy = LinksPlainText(d, o);
        EXPECT_EQ(copy, c.copy) << c.what << ": " << copy.size() << " lines, \"" << copy.join(u("|")).toStdString() << "\"";
    }
}

// Ten links in the data, more than the entry has pictures for: the entry
// takes the first eight in its order (forms, forms-of, references), and the
// copy lists those eight and no other.
TEST(KanjiLinksCopy, ListsOnlyTheLinksTheEntryShows) {
    StateGuard guard;
    const QString stems = u("甲乙丙丁戊己庚辛壬癸");
    constexpr int first = 3000;
    struct Points {
        std::array<int, 10> saved{};
        explicit Points(const QString& stems) {
            for (int i = 0; i < 10; ++i) {
                saved[i] = KanjiCodePoints[first + i];
                KanjiCodePoints[first + i] = stems[i].unicode();
            }
            KanjiCodePointsChanged();
        }
        ~Points() {
            for (int i = 0; i < 10; ++i) KanjiCodePoints[first + i] = saved[i];
            KanjiCodePointsChanged();
        }
    } points(stems);
    DecodedKanji d;
    const auto link = [&](const char* code, int i) { return u(code) + QString::number(first + i); };
    d.SilverLinks[1] = link("0", 0);
    d.SilverLinks[2] = link("1", 1);
    d.SilverLinks[3] = link("2", 2);
    d.BigBlueLinks[1] = link("2", 3);
    d.BigBlueLinks[2] = link("2", 4);
    for (int i = 0; i < 5; ++i) d.BlueLinks[i + 1] = link("0", 5 + i);
    const EntryOptions options;
    const QList<KanjiLink> shown = KanjiLinks(d, options);
    ASSERT_EQ(shown.size(), MaxLinksShown);
    for (int i = 0; i < MaxLinksShown; ++i) EXPECT_EQ(shown[i].Kanji, first + i) << "link " << i;
    const QString copy = LinksPlainText(d, options).join(u("\n"));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(copy.count(stems[i]), i < MaxLinksShown ? 1 : 0) << QString(stems[i]).toStdString() << " in \"" << copy.toStdString() << "\"";
}

}  // namespace
