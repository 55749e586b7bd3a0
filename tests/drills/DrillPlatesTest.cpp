// The answer plates of a multiple-choice test: on a short drill frame (a small
// main window) as on a tall one, every plate is as high as its text and shows
// it whole.

#include "common/ProgramGlobals.h"
#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "drills/DrillSettings.h"
#include "drills/GroupFile.h"
#include "drills/widgets/DrillForm.h"
#include "DrillTestSupport.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using namespace drills;

namespace {

struct Frame {
    int width, height;
};

struct Facts {
    const char* nick;
    const char* onyomi;
    const char* kunyomi;
};

// Short readings and meanings in both data languages: each fits a plate's
// width at any of the frames, so a cut text is a fault.
const Facts kEnglish[] = {{"tree", "MOKU", "ki"}, {"water", "SUI", "mizu"}, {"fire", "KA", "hi"},
                          {"gold", "KIN", "kane"}, {"earth", "DO", "tsuchi"}, {"sun", "NICHI", "hi"},
                          {"moon", "GETSU", "tsuki"}, {"rain", "U", "ame"}, {"hand", "SHU", "te"}};
const Facts kRussian[] = {{"дерево", "MOKU", "ki"}, {"вода", "SUI", "mizu"}, {"огонь", "KA", "hi"},
                          {"золото", "KIN", "kane"}, {"земля", "DO", "tsuchi"}, {"солнце", "NICHI", "hi"},
                          {"луна", "GETSU", "tsuki"}, {"дождь", "U", "ame"}, {"рука", "SHU", "te"}};

GroupSet kanjiGroup() {
    GroupSet groups;
    groups.DG.resize(1);
    groups.DG[0].Name = QStringLiteral("g");
    for (int k = 1; k <= 9; ++k) groups.DG[0].Items.push_back(DGItem::OfKanji(k));
    return groups;
}

// The text a plate shows in one line: the button's own, or a label's.
struct ShownText {
    QString text, full;
    QFont font;
    QRect rect;  // in the plate
};

QList<ShownText> shownTexts(const QPushButton* p) {
    QList<ShownText> out;
    if (!p->text().isEmpty())
        out << ShownText{p->text(), p->property("fullText").toString(), p->font(), p->rect()};
    for (const QLabel* l : p->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (!l->isHidden() && !l->text().isEmpty())
            out << ShownText{l->text(), l->property("fullText").isValid() ? l->property("fullText").toString() : l->text(),
                             l->font(), l->geometry()};
    return out;
}

struct Case {
    Frame frame;
    int language;
    int guess;
    int choices;
};

class DrillPlates : public ::testing::TestWithParam<Case> {
protected:
    testsupport::ProgramGlobalsScope globals;
};

TEST_P(DrillPlates, EachPlateHoldsItsTextWhole) {
    const Case c = GetParam();
    ResetProgramState();
    QTemporaryDir dir;
    DataDirectory = dir.path();
    InterfaceLanguage = c.language;
    RussianData = c.language == LangRussian;
    const Facts* facts = RussianData ? kRussian : kEnglish;
    GroupSet groups = kanjiGroup();
    TDrillForm f;
    f.Session.Groups = &groups;
    f.Session.Kanji = [facts](int k) {
        const Facts& x = facts[(k - 1) % 9];
        return DrillSession::KanjiFacts{QString(QChar(0x6728 + k)), QString::fromUtf8(x.nick),
                                        QString::fromUtf8(x.onyomi), QString::fromUtf8(x.kunyomi), {}};
    };
    f.resize(c.frame.width, c.frame.height);
    DrillSettings s;
    s.mode = ModeMultipleChoice;
    s.scope = ScopeGroup;
    s.delayTag = 0;
    s.guess = c.guess;
    s.choices = c.choices;
    drilltest::OpenAndAsk(f, s);
    ASSERT_TRUE(f.Session.running());
    const QRect lower = f.LowerPanel->geometry();
    EXPECT_LE(lower.bottom(), f.height()) << "the lower panel ends inside the frame";
    int shown = 0;
    for (const QPushButton* p : f.Plates) {
        if (p->isHidden()) continue;
        ++shown;
        SCOPED_TRACE(p->property("fullText").toString().toStdString() + " " +
                     p->property("optionText").toString().toStdString());
        EXPECT_GE(p->geometry().top(), 0);
        EXPECT_LE(p->geometry().bottom(), lower.height());
        const QList<ShownText> texts = shownTexts(p);
        EXPECT_FALSE(texts.isEmpty());
        for (const ShownText& t : texts) {
            const QFontMetrics m(t.font);
            EXPECT_GE(t.font.pixelSize(), 11) << "readable size";
            EXPECT_GE(p->height(), m.height()) << "plate " << p->height() << " for a line of " << m.height();
            EXPECT_EQ(t.text, t.full) << "text cut";
            EXPECT_LE(m.horizontalAdvance(t.text), t.rect.width());
            EXPECT_GE(t.rect.top(), 0);
            EXPECT_LE(t.rect.top() + m.height(), p->height()) << "a line reaching out of its plate";
        }
    }
    EXPECT_EQ(shown, c.choices);
}

std::vector<Case> cases() {
    // The drill frames of an 800x600 window and of a 1600x1000 one, and two between.
    const Frame frames[] = {{355, 500}, {360, 520}, {420, 600}, {550, 800}};
    std::vector<Case> out;
    for (const Frame& fr : frames)
        for (const int language : {LangEnglish, LangRussian, LangItalian})
            for (const int guess : {GuessMeaning, GuessOn, GuessOnKun})
                for (const int choices : {4, 6})
                    out.push_back({fr, language, guess, choices});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Frames, DrillPlates, ::testing::ValuesIn(cases()), [](const ::testing::TestParamInfo<Case>& i) {
    const Case& c = i.param;
    return std::to_string(c.frame.width) + "x" + std::to_string(c.frame.height) + "_lang" + std::to_string(c.language) +
           "_guess" + std::to_string(c.guess) + "_" + std::to_string(c.choices);
});

}  // namespace
