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

#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>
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
// Kanji with several On and kun readings: beside each other they pass the
// width of a plate of two columns.
const Facts kLongReadings[] = {{"stand up", "RITSU, RYŪ, RITTORU", "tatsu, tateru"}, {"life", "SEI, SHŌ", "ikiru, ikasu, umu"},
                               {"see", "KEN", "miru, mieru, miseru"}, {"soil", "DO, TO", "tsuchi"},
                               {"circle", "EN", "marui"}, {"fire", "KA", "hi, ho"},
                               {"name", "MEI, MYŌ", "na"}, {"above", "JŌ, SHŌ, SHAN", "ue, kami, ageru"}, {"mountain", "SAN, SEN", "yama"}};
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
    bool longReadings = false;
};

// A fresh program state in `language`, its data folder in `dir`.
void StartInLanguage(const QTemporaryDir& dir, int language) {
    ResetProgramState();
    DataDirectory = dir.path();
    InterfaceLanguage = language;
    RussianData = language == LangRussian;
}

// The drill's kanji facts from a table of nine, kanji k showing the table's (k-1) mod 9.
std::function<DrillSession::KanjiFacts(int)> kanjiFacts(const Facts* facts) {
    return [facts](int k) {
        const Facts& x = facts[(k - 1) % 9];
        return DrillSession::KanjiFacts{QString(QChar(0x6728 + k)), QString::fromUtf8(x.nick),
                                        QString::fromUtf8(x.onyomi), QString::fromUtf8(x.kunyomi), {}};
    };
}

class DrillPlates : public ::testing::TestWithParam<Case> {
protected:
    testsupport::ProgramGlobalsScope globals;
};

TEST_P(DrillPlates, EachPlateHoldsItsTextWhole) {
    const Case c = GetParam();
    QTemporaryDir dir;
    StartInLanguage(dir, c.language);
    const Facts* facts = c.longReadings ? kLongReadings : RussianData ? kRussian : kEnglish;
    GroupSet groups = kanjiGroup();
    TDrillForm f;
    f.Session.Groups = &groups;
    f.Session.Kanji = kanjiFacts(facts);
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
    // A frame with room for a column of plates keeps them one a row.
    if (c.frame.height >= 800) {
        for (const QPushButton* p : f.Plates) {
            if (p->isHidden()) continue;
            EXPECT_GE(p->width(), lower.width() - 4) << "one plate a row";
        }
    }
}

std::vector<Case> cases() {
    // The drill frames of an 800x600 window and of a 1600x1000 one, and two between.
    const Frame frames[] = {{355, 500}, {360, 520}, {420, 600}, {550, 800}};
    std::vector<Case> out;
    for (const Frame& fr : frames)
        for (const int language : {LangEnglish, LangRussian, LangItalian})
            for (const int guess : {GuessMeaning, GuessOn, GuessOnKun, GuessAll})
                for (const int choices : {4, 6})
                    out.push_back({fr, language, guess, choices});
    for (const Frame& fr : frames)
        for (const int guess : {GuessOnKun, GuessAll}) out.push_back({fr, LangEnglish, guess, 6, true});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Frames, DrillPlates, ::testing::ValuesIn(cases()), [](const ::testing::TestParamInfo<Case>& i) {
    const Case& c = i.param;
    return std::to_string(c.frame.width) + "x" + std::to_string(c.frame.height) + "_lang" + std::to_string(c.language) +
           "_guess" + std::to_string(c.guess) + "_" + std::to_string(c.choices) + (c.longReadings ? "_long" : "");
});

}  // namespace

// Kana plates write their transcription ("gu", "yu") on low plates in a
// small frame: the whole line, descenders included, inside the plate's border.
// Among data plates a filler's note ("only so many kanji") is italic and
// grows from a small size until it spans 0.7 of its plate, as far as the
// plate's height lets it.
TEST(FillerPlates, AmongDataPlatesTheNoteIsItalicAndSpansMostOfThePlate) {
    testsupport::ProgramGlobalsScope globals;
    QTemporaryDir dir;
    StartInLanguage(dir, LangEnglish);
    GroupSet groups = kanjiGroup();
    groups.DG[0].Items.resize(2);
    for (const int width : {360, 550}) {
        SCOPED_TRACE(width);
        TDrillForm f;
        f.Session.Groups = &groups;
        f.Session.Kanji = kanjiFacts(kEnglish);
        f.resize(width, 800);
        DrillSettings s;
        s.mode = ModeMultipleChoice;
        s.scope = ScopeGroup;
        s.delayTag = 0;
        s.guess = GuessMeaning;
        s.choices = 4;
        drilltest::OpenAndAsk(f, s);
        ASSERT_TRUE(f.Session.running());
        const RunNode& n = f.Session.Run.node();
        int fillers = 0;
        for (size_t j = 0; j < n.MChoice.size(); ++j) {
            if (n.MChoice[j] < FillerFewKanji) continue;
            ++fillers;
            const QPushButton* p = f.Plates[j];
            const QFont font = p->font();
            EXPECT_TRUE(font.italic());
            const QString text = p->property("fullText").toString();
            ASSERT_FALSE(text.isEmpty());
            QFont larger = font;
            larger.setPixelSize(font.pixelSize() + 1);
            const bool wide = QFontMetrics(font).horizontalAdvance(text) >= 0.7 * p->width() - QFontMetrics(font).averageCharWidth();
            const bool tall = QFontMetrics(larger).height() > p->height() - 2;
            EXPECT_TRUE(wide || tall) << font.pixelSize() << " px on a plate of " << p->width() << "x" << p->height();
            EXPECT_LE(QFontMetrics(font).horizontalAdvance(text), p->width() - 12);
        }
        EXPECT_EQ(fillers, 2);
    }
}

TEST(KanaPlates, HoldTheirTranscriptionWhole) {
    testsupport::ProgramGlobalsScope globals;
    for (const Frame fr : {Frame{355, 500}, Frame{360, 520}, Frame{550, 800}})
        for (const int language : {LangEnglish, LangRussian})
            for (const int choices : {4, 6, 9}) {
                SCOPED_TRACE(std::to_string(fr.width) + "x" + std::to_string(fr.height) + " " + std::to_string(choices));
                QTemporaryDir dir;
                StartInLanguage(dir, language);
                TDrillForm f;
                f.resize(fr.width, fr.height);
                DrillSettings s;
                s.mode = ModeMultipleChoice;
                s.scope = ScopeKana;
                s.delayTag = 0;
                s.choices = choices;
                drilltest::OpenAndAsk(f, s);
                ASSERT_TRUE(f.Session.running());
                int shown = 0;
                for (QPushButton* p : f.Plates) {
                    if (p->isHidden()) continue;
                    ++shown;
                    QStyleOptionButton o;
                    o.initFrom(p);
                    o.text = p->text();
                    const QRect inside = p->style()->subElementRect(QStyle::SE_PushButtonContents, &o, p);
                    const QFontMetrics m(p->font());
                    EXPECT_GE(inside.height(), m.height()) << p->text().toStdString() << " on a plate " << p->height() << " high";
                    EXPECT_GE(p->font().pixelSize(), 9);
                }
                EXPECT_EQ(shown, choices);
            }
}

// The tick and the cross of an answered question: 16 to 24 pixels by the
// plates' height (16 for more than six kanji plates); on plates one a row at
// their left, centred in height, on plates side by side at their top left.
TEST(ChoiceMarks, SizedByThePlatesAndPlacedOnThem) {
    struct Row {
        int direction, choices, width, height;
    } rows[] = {{0, 4, 550, 800}, {0, 9, 420, 600}, {1, 4, 550, 800}, {1, 5, 355, 500}, {1, 7, 550, 800}, {1, 3, 550, 800}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "direction " << r.direction << ", " << r.choices << " options, " << r.width << "x" << r.height);
        testsupport::ProgramGlobalsScope globals;
        QTemporaryDir dir;
        StartInLanguage(dir, LangEnglish);
        GroupSet groups = kanjiGroup();
        TDrillForm f;
        f.Session.Groups = &groups;
        f.Session.Kanji = kanjiFacts(kEnglish);
        f.resize(r.width, r.height);
        DrillSettings s;
        s.mode = ModeMultipleChoice;
        s.scope = ScopeGroup;
        s.direction = r.direction;
        s.guess = GuessMeaning;
        s.choices = r.choices;
        s.delayTag = 9;  // the marks stay until Next
        drilltest::OpenAndAsk(f, s);
        ASSERT_TRUE(f.Session.running());
        const RunNode& n = f.Session.Run.node();
        size_t right = 0, wrong = 0;
        while (n.MChoice[right] != n.Nomer) ++right;
        while (wrong == right || n.MChoice[wrong] >= FillerFewKanji) ++wrong;
        EXPECT_TRUE(f.TickGlyph->isHidden());
        f.Plates[wrong]->click();
        ASSERT_EQ(n.Chosen, int(wrong));
        const int h = f.Plates[0]->height() - 24;
        const int side = std::min(h < 16 || (r.direction == 1 && r.choices > 6) ? 16 : std::min(h, 24), f.Plates[0]->height());
        const bool oneARow = f.Plates[0]->width() >= f.LowerPanel->width() - 20;
        EXPECT_EQ(oneARow, r.direction == 0 || r.choices < 4);
        for (auto [glyph, plate] : {std::pair{f.TickGlyph, f.Plates[right]}, std::pair{f.BatsuGlyph, f.Plates[wrong]}}) {
            EXPECT_TRUE(glyph->isVisible()) << glyph->text().toStdString();
            EXPECT_EQ(glyph->size(), QSize(side, side));
            EXPECT_TRUE(plate->geometry().contains(glyph->geometry())) << glyph->text().toStdString();
            if (oneARow) {
                EXPECT_EQ(glyph->x(), plate->x() + 6);
                EXPECT_NEAR(glyph->geometry().center().y(), plate->geometry().center().y(), 1);
            } else {
                EXPECT_EQ(glyph->pos(), plate->pos() + QPoint(4, 4));
            }
        }
        // A resize keeps them on their plates.
        f.resize(r.width + 40, r.height + 40);
        EXPECT_TRUE(f.Plates[right]->geometry().contains(f.TickGlyph->geometry()));
        // The next question starts without them.
        f.NextButton->click();
        EXPECT_TRUE(f.TickGlyph->isHidden());
        EXPECT_TRUE(f.BatsuGlyph->isHidden());
    }
}

// Two columns of data plates: rows at an even pitch inside the panel, the
// halves side by side, an odd last plate across its row.
TEST(DataPlateRects, TwoColumns) {
    const int W = 343, H = 164;
    for (const int n : {4, 5, 6, 7}) {
        SCOPED_TRACE(n);
        const std::vector<QRect> r = DataPlateRects(n, W, H, 2);
        ASSERT_EQ(int(r.size()), n);
        const int rows = (n + 1) / 2, pitch = H / rows;
        for (int i = 0; i < n; ++i) {
            const QRect& q = r[size_t(i)];
            EXPECT_TRUE(QRect(0, 0, W, H).contains(q)) << i;
            EXPECT_EQ(q.y(), 1 + (i / 2) * pitch) << i;
            const bool alone = i == n - 1 && i % 2 == 0;
            EXPECT_EQ(q.x(), i % 2 ? 1 + (W - 2) / 2 : 1) << i;
            EXPECT_NEAR(q.width(), alone ? W - 2 : (W - 2) / 2.0, 1) << i;
            for (int j = 0; j < i; ++j) EXPECT_FALSE(q.intersects(r[size_t(j)])) << i << " over " << j;
        }
        EXPECT_EQ(r.back().bottom(), H - 3);  // the last row ends 2 above the panel's bottom, as one column does
    }
}

// ---------------------------------------------------------------- the whole frame

namespace {

// The drill's controls by name, for the messages.
std::vector<std::pair<const QWidget*, const char*>> namedControls(const TDrillForm& f) {
    return {{f.DirectionBox, "DirectionBox"}, {f.ScopeBox, "ScopeBox"}, {f.ModeBox, "ModeBox"}, {f.GuessBoxFrame, "GuessBoxFrame"},
            {f.GuessCaption, "GuessCaption"}, {f.GradeImage, "GradeImage"},
            {f.DirectionCaption, "DirectionCaption"}, {f.ModeCaption, "ModeCaption"}, {f.ScopeCaption, "ScopeCaption"},
            {f.DirectionBoxButton0, "DirectionBoxButton0"}, {f.DirectionBoxButton1, "DirectionBoxButton1"},
            {f.GuessCaption, "GuessCaption"}, {f.GuessBox, "GuessBox"}, {f.RBMultipleChoice, "RBMultipleChoice"},
            {f.RBManualInput, "RBManualInput"}, {f.RBPlainRun, "RBPlainRun"}, {f.RBSlideshow, "RBSlideshow"},
            {f.TimerEditBox, "TimerEditBox"}, {f.SecLabel, "SecLabel"}, {f.AllKanjiRB, "AllKanjiRB"},
            {f.SpecifiedRB, "SpecifiedRB"}, {f.CustomGroupRB, "CustomGroupRB"}, {f.KanaRB, "KanaRB"},
            {f.GroupsBox, "GroupsBox"}, {f.OpenFileButton, "OpenFileButton"}, {f.SettingsButton, "SettingsButton"},
            {f.UtilityBox, "UtilityBox"}, {f.KanaBox, "KanaBox"}, {f.TentenCheckBox, "TentenCheckBox"},
            {f.UtilityLabel, "UtilityLabel"}, {f.GoToBeginningButton, "GoToBeginningButton"},
            {f.BackButton, "BackButton"}, {f.NextButton, "NextButton"}, {f.AttemptLabel, "AttemptLabel"},
            {f.GoToEndButton, "GoToEndButton"}, {f.SkipButton, "SkipButton"}, {f.ClearButton, "ClearButton"},
            {f.PencilButton, "PencilButton"}, {f.NumberLabel, "NumberLabel"}, {f.RoundNumberLabel, "RoundNumberLabel"},
            {f.TickCounterLabel, "TickCounterLabel"}, {f.BatsuCounterLabel, "BatsuCounterLabel"},
            {f.UpperPanel, "UpperPanel"}, {f.LowerPanel, "LowerPanel"}, {f.ResultsPlate, "ResultsPlate"},
            {f.GroupFileInfoLabel, "GroupFileInfoLabel"}, {f.GroupInfoLabel, "GroupInfoLabel"},
            {f.ShowButton, "ShowButton"}, {f.HintButton, "HintButton"}, {f.DeletedFromGroupLabel, "DeletedFromGroupLabel"},
            {f.ClipLabel, "ClipLabel"}, {f.CaptionLabel, "CaptionLabel"}, {f.ManualInputEdit, "ManualInputEdit"},
            {f.ManualInputButton, "ManualInputButton"}, {f.CorrectWordLabel, "CorrectWordLabel"},
            {f.RemoveHintButton, "RemoveHintButton"}, {f.MChHeadingLabel, "MChHeadingLabel"},
            {f.MChActionsButton, "MChActionsButton"}, {f.MChCloseButton, "MChCloseButton"}};
}

std::string nameOf(const TDrillForm& f, const QWidget* w) {
    for (const auto& [control, name] : namedControls(f))
        if (control == w) return name;
    for (size_t j = 0; j < f.Plates.size(); ++j)
        if (f.Plates[j] == w) return "plate " + std::to_string(j);
    return w->metaObject()->className() + std::string(" ") + w->objectName().toStdString();
}

std::string shown(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// Every shown control inside the frame and none over another; the labels and
// buttons that sit on the card (and the results plate that covers it) inside
// the card; the controls of the card's panels and of the results inside them.
void expectLaidOut(const TDrillForm& f, const char* stage) {
    SCOPED_TRACE(stage);
    const bool side = f.SideColumnLayout();
    // Beside the card the results plate covers the set-up column, not the card.
    QList<const QWidget*> onTheCard = {f.GroupFileInfoLabel, f.GroupInfoLabel, f.ShowButton, f.HintButton,
                                       f.DeletedFromGroupLabel, f.ClipLabel};
    if (!side) onTheCard << f.ResultsPlate << f.GradeImage;
    const QRect card = f.UpperPanel->geometry().united(f.LowerPanel->geometry());
    // The set-up column's boxes frame their choices: none over another, and a
    // control that reaches into a box lies inside it (its caption on its top edge).
    const QList<const QWidget*> boxes = {f.DirectionBox, f.ScopeBox, f.ModeBox, f.GuessBoxFrame};
    const QList<const QWidget*> captions = {f.DirectionCaption, f.ScopeCaption, f.ModeCaption, f.GuessCaption};
    const bool resultsBeside = side && !f.ResultsPlate->isHidden();
    QList<const QWidget*> laidOut;
    for (const QWidget* c : f.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (c->isHidden() || c->isWindow() || c->geometry().isEmpty()) continue;
        if (boxes.contains(c)) {
            EXPECT_TRUE(side) << nameOf(f, c) << " shown above the card";
            EXPECT_TRUE(f.rect().contains(c->geometry())) << nameOf(f, c) << " at " << shown(c->geometry());
            for (const QWidget* other : boxes) {
                if (other != c && !other->isHidden()) {
                    EXPECT_FALSE(c->geometry().intersects(other->geometry())) << nameOf(f, c) << " over " << nameOf(f, other);
                }
            }
            continue;
        }
        // Under the results plate beside the card: covered, not laid over.
        if (resultsBeside && c != f.ResultsPlate && f.ResultsPlate->geometry().contains(c->geometry())) continue;
        EXPECT_TRUE(f.rect().contains(c->geometry())) << nameOf(f, c) << " at " << shown(c->geometry()) << " in "
                                                      << shown(f.rect());
        if (onTheCard.contains(c)) {
            EXPECT_TRUE(card.contains(c->geometry())) << nameOf(f, c) << " at " << shown(c->geometry()) << " off the card " << shown(card);
            continue;
        }
        // The attempt count stands in the Next button's place while Next is hidden.
        if (c == f.AttemptLabel && f.NextButton->isHidden()) continue;
        for (qsizetype b = 0; b < boxes.size(); ++b) {
            const QWidget* box = boxes[b];
            if (box->isHidden() || c == f.ResultsPlate || !box->geometry().intersects(c->geometry())) continue;
            const QRect room = c == captions[b] ? box->geometry().adjusted(0, -10, 0, 0) : box->geometry();
            EXPECT_TRUE(room.contains(c->geometry())) << nameOf(f, c) << " " << shown(c->geometry()) << " across the edge of "
                                                      << nameOf(f, box) << " " << shown(box->geometry());
        }
        laidOut << c;
    }
    for (qsizetype i = 0; i < laidOut.size(); ++i)
        for (qsizetype j = i + 1; j < laidOut.size(); ++j)
            EXPECT_FALSE(laidOut[i]->geometry().intersects(laidOut[j]->geometry()))
                << nameOf(f, laidOut[i]) << " " << shown(laidOut[i]->geometry()) << " over " << nameOf(f, laidOut[j]) << " "
                << shown(laidOut[j]->geometry());
    // The card's kanji sized for its panel as the plates left it.
    if (f.Session.running() && f.KanjiLabel->parentWidget() == f.UpperPanel && !f.KanjiLabel->isHidden()) {
        EXPECT_LE(f.KanjiLabel->font().pixelSize(), f.UpperPanel->height()) << "the card's kanji taller than its panel";
    }
    for (const QWidget* panel : {static_cast<const QWidget*>(f.LowerPanel), static_cast<const QWidget*>(f.ResultsPlate)}) {
        if (panel->isHidden()) continue;
        for (const QWidget* c : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (c->isHidden() || c->isWindow() || c->geometry().isEmpty()) continue;
            EXPECT_TRUE(panel->rect().contains(c->geometry()))
                << nameOf(f, c) << " at " << shown(c->geometry()) << " past " << nameOf(f, panel) << " " << shown(panel->rect());
        }
    }
}

struct FrameCase {
    Frame frame;
    int language;
    int mode;
    int direction;
};

class DrillFrameLayout : public ::testing::TestWithParam<FrameCase> {
protected:
    testsupport::ProgramGlobalsScope globals;
};

// From the set-up through a question and its answer to the results.
TEST_P(DrillFrameLayout, EveryControlInsideTheFrameAndNoneOverAnother) {
    const FrameCase c = GetParam();
    QTemporaryDir dir;
    StartInLanguage(dir, c.language);
    const Facts* facts = RussianData ? kRussian : kEnglish;
    GroupSet groups = kanjiGroup();
    TDrillForm f;
    f.Session.Groups = &groups;
    f.Session.Kanji = kanjiFacts(facts);
    f.resize(c.frame.width, c.frame.height);
    DrillSettings s;
    s.mode = c.mode;
    s.scope = ScopeGroup;
    s.delayTag = 9;  // the answer stays until Next
    s.guess = GuessAll;
    s.direction = c.direction;
    s.choices = 6;
    f.DrillSettingsString = ComposeSettingString(s);
    f.FormShow();
    f.show();
    expectLaidOut(f, "set-up");
    f.NextButton->click();
    ASSERT_TRUE(f.Session.running());
    expectLaidOut(f, "question");
    if (c.mode == ModeMultipleChoice) {
        f.Plates[0]->click();
    } else {
        f.ManualInputEdit->setText(QStringLiteral("x"));
        f.ManualInputButton->click();
    }
    ASSERT_GE(f.Session.Run.node().Chosen, 0);
    expectLaidOut(f, "answer");
    f.ClearButton->click();  // Stop: the results
    ASSERT_TRUE(f.ResultsPlate->isVisible());
    expectLaidOut(f, "results");
}

std::vector<FrameCase> frameCases() {
    // The drill frames of an 800x600 window and of a 1600x1000 one, of smaller
    // screens, and a wide short one.
    const Frame frames[] = {{355, 500}, {550, 800}, {355, 440}, {320, 380}, {560, 420}};
    std::vector<FrameCase> out;
    for (const Frame& fr : frames)
        for (const int language : {LangEnglish, LangRussian})
            for (const auto& [mode, direction] : {std::pair{ModeMultipleChoice, 0}, std::pair{ModeMultipleChoice, 1},
                                                  std::pair{ModeManualInput, 0}})
                out.push_back({fr, language, mode, direction});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Frames, DrillFrameLayout, ::testing::ValuesIn(frameCases()),
                         [](const ::testing::TestParamInfo<FrameCase>& i) {
                             const FrameCase& c = i.param;
                             return std::to_string(c.frame.width) + "x" + std::to_string(c.frame.height) + "_lang" +
                                    std::to_string(c.language) + "_mode" + std::to_string(c.mode) + "_dir" +
                                    std::to_string(c.direction);
                         });

}  // namespace
