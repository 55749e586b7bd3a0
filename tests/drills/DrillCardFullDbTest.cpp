// The card's data side and the choice plates on the full default database:
// what the entry writes (nick parts, On readings with their separators, the
// kokuji mark), the kun readings the card lists, and text that fits.

#include "common/ProgramGlobals.h"
#include "drills/widgets/DrillForm.h"
#include "DrillTestSupport.h"
#include "data/DataModule.h"
#include "drills/DrillSettings.h"
#include "data/CloseFiles.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "drills/AnswerCheck.h"
#include "drills/GroupWords.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "entry/EntryImages.h"
#include "platform/db/Database.h"
#include "search/widgets/LookUpRes.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/DictionaryLabels.h"
#include "toolkit/GlyphCharacters.h"
#include "entry/EntryPainter.h"
#include "settings/TranscriptionSettings.h"

#include "common/FullDatabase.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace drills;

namespace {


// The labels the card's data side shows, by block.
struct ShownData {
    std::vector<QLabel*> on, kun, meanings;
    static QStringList texts(const std::vector<QLabel*>& ls) {
        QStringList t;
        for (const QLabel* l : ls) t << l->text().trimmed();
        return t;
    }
    std::vector<QLabel*> all() const {
        std::vector<QLabel*> a = on;
        a.insert(a.end(), kun.begin(), kun.end());
        a.insert(a.end(), meanings.begin(), meanings.end());
        return a;
    }
};

ShownData shownData(const TDrillForm& f) {
    ShownData d;
    for (QLabel* l : f.OnLabel)
        if (!l->isHidden()) d.on.push_back(l);
    for (QLabel* l : f.KunLabel)
        if (!l->isHidden()) d.kun.push_back(l);
    for (QLabel* l : f.MLabel)
        if (!l->isHidden()) d.meanings.push_back(l);
    return d;
}

// Every shown label lies inside the data side, whole, and none covers another.
void expectLaidOut(const TDrillForm& f, const ShownData& d) {
    EXPECT_FALSE(f.DataSide->isHidden());
    const QRect area(QPoint(0, 0), f.DataSide->size());
    const std::vector<QLabel*> all = d.all();
    for (const QLabel* l : all) {
        EXPECT_TRUE(area.contains(l->geometry())) << l->objectName().toStdString() << " " << l->text().toStdString();
        // The label is as wide as its text needs.
        EXPECT_GE(l->width(), QFontMetrics(l->font()).horizontalAdvance(l->text())) << l->text().toStdString();
    }
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            EXPECT_FALSE(all[i]->geometry().intersects(all[j]->geometry()))
                << all[i]->objectName().toStdString() << " / " << all[j]->objectName().toStdString();
}

// Every label of the upper block ends above every label of the lower one.
void expectAbove(const std::vector<QLabel*>& upper, const std::vector<QLabel*>& lower) {
    for (const QLabel* a : upper)
        for (const QLabel* b : lower)
            EXPECT_LE(a->geometry().bottom(), b->y()) << a->objectName().toStdString() << " / " << b->objectName().toStdString();
}

class DrillCardFullDb : public ::testing::Test {
protected:
    testsupport::ProgramGlobalsScope globals;  // what the test changes program-wide comes back
    void SetUp() override {
        const QString path = testsupport::FullDefaultDatabase(QStringLiteral("zorvane"));
        if (path.isEmpty()) GTEST_SKIP() << "dictionary data not installed";
        ResetProgramState();
        DataDirectory = dir.path();
        conn = std::make_unique<db::Connection>(QStringList{QStringLiteral("Database=") + path});
        conn->connect();
        ASSERT_TRUE(FormKanjiArray(*conn, false));
    }
    void TearDown() override { ResetProgramState(); }

    int kanji(const QString& glyph) const {
        for (int k = 1; k < int(KanjiArray.size()); ++k)
            if (KanjiText(k) == glyph) return k;
        return 0;
    }
    int firstKanji(const QString& where) const {
        db::Cursor c(*conn, QStringLiteral("Select Nomer from Kanji where ") + where + QStringLiteral(" order by Nomer limit 1"));
        return c.eof() ? 0 : c.field(0).asInteger();
    }
    // A group run over these kanji, multiple choice or a plain run, data to show `guess`.
    void start(TDrillForm& f, GroupSet& groups, const std::vector<int>& items, int mode, int guess, int delayTag = 0,
               int direction = 0) {
        groups.DG.resize(1);
        groups.DG[0].Name = QStringLiteral("g");
        for (int k : items) groups.DG[0].Items.push_back(DGItem::OfKanji(k));
        f.resize(560, 760);
        f.Session.Groups = &groups;
        DrillSettings s;
        s.mode = mode;
        s.scope = ScopeGroup;
        s.guess = guess;
        s.delayTag = delayTag;
        s.direction = direction;
        s.randomOrder = false;
        s.randomizeEachRound = false;
        drilltest::OpenAndAsk(f, s);
        ASSERT_TRUE(f.Session.running());
    }

    QTemporaryDir dir;
    std::unique_ptr<db::Connection> conn;
};

// A kanji the user renamed shows the user's name, in italics; a basic meaning
// with an accent ("*!" and its letter) carries U+0301 after that letter.
TEST_F(DrillCardFullDb, MeaningsTakeTheUsersNameAndTheAccent) {
    const int k = firstKanji(QStringLiteral("Nick <> '' and Nick not like '%*%' and Utility < 60"));
    ASSERT_GT(k, 0);
    struct Case {
        const char* nick;
        const char* userName;
        const char* meaning;
        bool italic;
    };
    const Case cases[] = {
        {"river@", "my stream", "My stream", true},
        {"bank*!2", "", "Ba\u0301nk", false},
        {"river@", "", "River@", false},  // no name given: the stored text stands
    };
    const QString saved = KanjiArray[size_t(k)].Nick;
    for (const Case& c : cases) {
        KanjiArray[size_t(k)].Nick = QString::fromUtf8(c.nick);
        NewKanNames.clear();
        if (*c.userName) NewKanNames.push_back(TNewKanNames{k, QString::fromUtf8(c.userName)});
        TDrillForm f;
        GroupSet groups;
        start(f, groups, {k}, ModePlainRun, GuessAll);
        const TDrillForm::CardRows r = f.cardRows(0);
        EXPECT_EQ(r.meanings, QStringList{QString::fromUtf8(c.meaning)}) << c.nick;
        EXPECT_EQ(r.meaningItalic, c.italic) << c.nick;
    }
    NewKanNames.clear();
    KanjiArray[size_t(k)].Nick = saved;
}

// The card's rows come from the entry's own drawing and the kun list:
// six or more kun readings give four on the card and five to the choice text.
TEST_F(DrillCardFullDb, RowsAreWhatTheEntryWritesAndTheKunListGives) {
    // The edited kanji whose kun list holds the most readings.
    int iku = 0, most = 0;
    for (int k = 1; k < int(KanjiArray.size()); ++k) {
        const TKanjiArrayElement& e = KanjiArray[size_t(k)];
        if (e.Utility.toInt() >= 60 || e.Nick.isEmpty() || !e.Onyomi.contains(QLatin1Char(','))) continue;
        const int n = int(FetchKunyomi(e.KunText.isEmpty() ? e.Kunyomi : e.KunText, false).size());
        if (n > most) {
            most = n;
            iku = k;
        }
    }
    ASSERT_GE(most, 3);
    TDrillForm f;
    GroupSet groups;
    start(f, groups, {iku}, ModePlainRun, GuessAll);
    const TDrillForm::CardRows r = f.cardRows(0);
    const TKanjiArrayElement& e = KanjiArray[size_t(iku)];
    // Meanings: ShowNick's parts.
    int L = 1;
    QStringList nick;
    for (const DrawnText& t : ShowNick(nullptr, iku, L, 0)) nick << t.Text.trimmed();
    EXPECT_EQ(r.meanings, nick.mid(0, 5));
    // On readings: ShowOn's pieces, the separators widened.
    ASSERT_FALSE(r.on.isEmpty());
    EXPECT_TRUE(r.on.contains(QStringLiteral(", "))) << r.on.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(r.kokuji);
    // Kun readings: the kun list, at most four on the card, five for a choice.
    const QStringList all = FetchKunyomi(e.KunText.isEmpty() ? e.Kunyomi : e.KunText, false);
    EXPECT_EQ(r.kun.size(), std::min(4, int(all.size()))) << e.KunText.toStdString();
    EXPECT_LE(all.size(), 5);
    EXPECT_FALSE(r.emptyKun);
    // The card shows them all: the On row on top, the kun readings under it,
    // the meanings at the bottom, none over another, all inside the panel.
    f.ShowButton->click();
    const ShownData d = shownData(f);
    EXPECT_EQ(d.texts(d.kun), r.kun);
    EXPECT_EQ(d.texts(d.meanings), r.meanings);
    QString onRow;
    for (const QLabel* l : d.on) onRow += l->text();
    EXPECT_EQ(onRow.trimmed().toStdString(), r.on.join(QString()).trimmed().toStdString());
    expectLaidOut(f, d);
    expectAbove(d.on, d.kun);
    expectAbove(d.kun, d.meanings);
    // The On readings: one row, each piece where the one before ends, centred.
    for (size_t i = 1; i < d.on.size(); ++i) {
        EXPECT_EQ(d.on[i]->y(), d.on[0]->y());
        EXPECT_EQ(d.on[i]->x(), d.on[i - 1]->geometry().right() + 1);
    }
    const int W = f.DataSide->width();
    EXPECT_LE(std::abs(d.on.front()->x() - (W - 1 - d.on.back()->geometry().right())), 1);
    // A narrower frame lays the card out again: everything still fits.
    f.resize(360, 620);
    ASSERT_LT(f.DataSide->width(), W);
    const ShownData narrow = shownData(f);
    EXPECT_EQ(narrow.all().size(), d.all().size());
    expectLaidOut(f, narrow);
    expectAbove(narrow.on, narrow.kun);
    expectAbove(narrow.kun, narrow.meanings);
}

// On + kun + meaning plates: three labels in place of the plate's text,
// each inside its plate, the kun readings beside the On readings.
// Each showing position of a kanji shows its own blocks: a block alone
// stands in the middle of the panel, On above kun above meanings otherwise.
TEST_F(DrillCardFullDb, EachShowingPositionOfAKanjiPlacesItsBlocks) {
    // An edited kanji with several On and kun readings.
    int k = 0;
    for (int i = 1; i < int(KanjiArray.size()) && !k; ++i) {
        const TKanjiArrayElement& e = KanjiArray[size_t(i)];
        if (e.Utility.toInt() < 60 && !e.Nick.isEmpty() && e.Onyomi.contains(QLatin1Char(',')) &&
            FetchKunyomi(e.KunText.isEmpty() ? e.Kunyomi : e.KunText, false).size() >= 3)
            k = i;
    }
    ASSERT_GT(k, 0);
    TDrillForm f;
    GroupSet groups;
    start(f, groups, {k}, ModePlainRun, GuessAll);
    f.ShowButton->click();
    const int H = f.DataSide->height();
    auto middle = [H](const std::vector<QLabel*>& block) {
        // As far from the top as the last label's bottom is from the bottom.
        return std::abs(block.front()->y() - (H - 1 - block.back()->geometry().bottom())) <= 3;
    };
    const struct {
        int position;
        bool on, kun, meanings;
    } cases[] = {{GuessMeaning, false, false, true}, {GuessKun, false, true, false}, {GuessOn, true, false, false},
                 {GuessOnKun, true, true, false}, {GuessAll, true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        f.showDataSide(0, c.position);
        const ShownData d = shownData(f);
        EXPECT_EQ(!d.on.empty(), c.on);
        EXPECT_EQ(!d.kun.empty(), c.kun);
        EXPECT_EQ(!d.meanings.empty(), c.meanings);
        expectLaidOut(f, d);
        expectAbove(d.on, d.kun);
        expectAbove(d.kun, d.meanings);
        expectAbove(d.on, d.meanings);
        if (c.position == GuessMeaning) {
            EXPECT_TRUE(middle(d.meanings));
        }
        if (c.position == GuessKun) {
            EXPECT_TRUE(middle(d.kun));
        }
        if (c.position == GuessOn) {  // a little above the middle
            EXPECT_EQ(d.on.front()->y(), H / 2 - d.on.front()->height() / 2 - 3);
        }
    }
}

// A word's card: its reading and its short meaning from the words table,
// a long meaning on two lines of one size, each inside the panel.
TEST_F(DrillCardFullDb, AWordCardPlacesItsReadingAboveItsMeaning) {
    TangoWords words(*conn);
    std::optional<GroupWord> shortWord, longWord;
    {
        db::Cursor c(*conn, QStringLiteral("Select Nomer from Tango where Section=1 and K1>0 order by Nomer limit 3000"));
        for (c.first(); !c.eof() && !(shortWord && longWord); c.next()) {
            const auto w = words.byNomer(c.field(0).asInteger());
            if (!w || w->TT.isEmpty()) continue;
            if (!shortWord && w->TM.size() >= 4 && w->TM.size() < 14) shortWord = w;
            if (!longWord && w->TM.size() >= 45 && w->TM.size() < 70) longWord = w;
        }
    }
    ASSERT_TRUE(shortWord && longWord);
    GroupSet groups;
    groups.DG.resize(1);
    groups.DG[0].Name = QStringLiteral("words");
    for (const GroupWord& w : {*shortWord, *longWord}) {
        DGItem i;
        i.TI = w.Nomer;
        i.Kanji = -w.Nomer;
        i.TW = w.TW;
        i.TT = w.TT;
        i.TH = w.TH;
        i.TM = w.TM;
        groups.DG[0].Items.push_back(i);
    }
    TDrillForm f;
    f.resize(560, 760);
    f.Session.Groups = &groups;
    DrillSettings s;
    s.mode = ModePlainRun;
    s.scope = ScopeGroup;
    s.guess = GuessMeaning;
    s.randomOrder = false;
    s.randomizeEachRound = false;
    drilltest::OpenAndAsk(f, s);
    ASSERT_TRUE(f.Session.running());
    f.ShowButton->click();
    const int H = f.DataSide->height();
    for (int item : {0, 1}) {
        SCOPED_TRACE(item);
        // The meaning alone, in the middle.
        f.showDataSide(item, GuessMeaning);
        ShownData d = shownData(f);
        ASSERT_FALSE(d.meanings.empty());
        EXPECT_TRUE(d.kun.empty());
        expectLaidOut(f, d);
        EXPECT_LE(std::abs(d.meanings.front()->y() - (H - 1 - d.meanings.back()->geometry().bottom())), 3);
        // The reading alone, a fifth of the way down.
        f.showDataSide(item, GuessKun);
        d = shownData(f);
        ASSERT_EQ(d.kun.size(), 1u);
        EXPECT_TRUE(d.meanings.empty());
        EXPECT_EQ(d.kun.front()->y(), qRound(H / 5.0));
        expectLaidOut(f, d);
        // Reading and meaning: the reading above, no On block for a word.
        for (int position : {GuessOn, GuessAll}) {
            f.showDataSide(item, position);
            d = shownData(f);
            EXPECT_TRUE(d.on.empty());
            ASSERT_EQ(d.kun.size(), 1u);
            ASSERT_FALSE(d.meanings.empty());
            expectLaidOut(f, d);
            expectAbove(d.kun, d.meanings);
            EXPECT_EQ(d.texts(d.meanings).join(QLatin1Char(' ')).toLower(),
                      (item == 0 ? shortWord : longWord)->TM.simplified().toLower());
        }
        if (item == 1) {
            // Two lines cut at a blank near the middle, in one size.
            ASSERT_EQ(d.meanings.size(), 2u);
            EXPECT_EQ(d.meanings[0]->font().pixelSize(), d.meanings[1]->font().pixelSize());
            for (const QLabel* l : d.meanings) EXPECT_LE(l->width(), f.DataSide->width() - 20);
        }
    }
}

// A kanji not yet edited says so, in the interface language, inside the panel.
// A reading written in kana on the card tells its transcription when the
// pointer enters its label: the hint gets the reading and the label's bottom
// edge (a fifth of its height up). Separators, readings already written in
// transcription, and hints turned off give none.
TEST_F(DrillCardFullDb, KanaReadingsGiveTheirTranscriptionUnderThePointer) {
    const int mizu = kanji(QString::fromUtf8("\xe6\xb0\xb4"));
    ASSERT_GT(mizu, 0);
    const TranscriptionSettings saved = CurrentTranscriptionSettings;
    struct Hint {
        QString reading;
        QPoint left, right;
        QLabel* label;
    };
    const struct {
        TranscriptionScript script;
        bool hintsOn;
        bool hints;
    } cases[] = {{TranscriptionScript::Hiragana, true, true},
                 {TranscriptionScript::Katakana, true, true},
                 {TranscriptionScript::Hiragana, false, false},
                 {TranscriptionScript::Romaji, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.script) * 10 + int(c.hintsOn));
        CurrentTranscriptionSettings = saved;
        CurrentTranscriptionSettings.Script = c.script;
        CurrentTranscriptionSettings.TranscriptionHintCheckBox = c.hintsOn;
        TDrillForm f;
        GroupSet groups;
        start(f, groups, {mizu}, ModePlainRun, GuessAll);
        std::vector<Hint> hints;
        QLabel* entered = nullptr;
        f.ShowTranscriptionHint = [&](const QString& reading, QPoint left, QPoint right, bool onSpeaker) {
            EXPECT_FALSE(onSpeaker);
            hints.push_back({reading, left, right, entered});
        };
        f.ShowButton->click();
        const ShownData d = shownData(f);
        ASSERT_FALSE(d.on.empty());
        ASSERT_FALSE(d.kun.empty());
        QStringList readings;
        int separators = 0;
        // The pointer starts off the card (it may still stand where the last form had a label).
        QTest::mouseMove(&f, QPoint(1, 1));
        hints.clear();
        std::vector<QLabel*> labels = d.on;
        labels.insert(labels.end(), d.kun.begin(), d.kun.end());
        for (QLabel* l : labels) {
            // The label itself takes the pointer: nothing over it swallows it.
            const QPoint centre = l->rect().center();
            EXPECT_EQ(QApplication::widgetAt(l->mapToGlobal(centre)), l) << l->objectName().toStdString();
            entered = l;
            const size_t before = hints.size();
            QTest::mouseMove(l, centre);
            if (!l->text().contains(QRegularExpression(QStringLiteral("[\\x{3040}-\\x{30FF}]")))) {
                ++separators;
                EXPECT_EQ(hints.size(), before) << l->text().toStdString();
            }
        }
        if (!c.hints) {
            EXPECT_TRUE(hints.empty());
            continue;
        }
        ASSERT_FALSE(hints.empty());
        for (const Hint& h : hints) {
            QString r = h.reading;
            readings << r.remove(QLatin1Char('^'));
            const int y = h.label->height() - qRound(0.2 * h.label->height());
            EXPECT_EQ(h.left, h.label->mapToGlobal(QPoint(0, y))) << h.label->objectName().toStdString();
            EXPECT_EQ(h.right, h.label->mapToGlobal(QPoint(h.label->width(), y)));
        }
        // The On and the kun reading of water, in the stored notation.
        EXPECT_TRUE(readings.contains(QStringLiteral("sui"))) << readings.join(u'|').toStdString();
        EXPECT_TRUE(readings.contains(QStringLiteral("mizu"))) << readings.join(u'|').toStdString();
    }
    CurrentTranscriptionSettings = saved;
}

// "Show utility index" draws the kanji's grade as the entry's header does:
// its caption in the grade font and colour of the display settings, with the
// grade's hint; small buttons while answers are asked leave the bare number.
TEST_F(DrillCardFullDb, UtilityIndexIsTheEntrysGradePicture) {
    int school = 0;
    for (int k = 1; k < int(KanjiArray.size()) && !school; ++k)
        if (KanjiArray[size_t(k)].Utility.toInt() == 3) school = k;
    ASSERT_GT(school, 0);
    const int savedSize = RadicalButtonSize;
    const auto savedFonts = DisplayFontsAndColors;
    const struct {
        int mode;
        int buttons;
        bool bare;
        int direction;  // 1: Data -> Kanji, the kanji still hidden when the grade shows
    } cases[] = {{ModePlainRun, 16, false, 0}, {ModeMultipleChoice, 16, true, 0}, {ModeManualInput, 16, true, 0},
                 {ModeMultipleChoice, 24, false, 0}, {ModePlainRun, 24, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode * 1000 + c.buttons * 10 + c.direction);
        RadicalButtonSize = c.buttons;
        DisplayFontsAndColors.Fonts[dfUtilityGradeFont].Color = c.bare ? 0xFF1F6F2Fu : 0xFF8A1020u;
        TDrillForm f;
        GroupSet groups;
        start(f, groups, {school, school + 1, school + 2, school + 3}, c.mode, GuessMeaning, 0, c.direction);
        if (c.direction == 1) {
            EXPECT_EQ(f.KanjiLabel->text(), QStringLiteral("?"));
        }
        f.ShowUtilityBox->setChecked(false);
        EXPECT_TRUE(f.GradeImage->isHidden());
        f.ShowUtilityBox->setChecked(true);
        ASSERT_FALSE(f.GradeImage->isHidden());
        const EntryFontAndColor look = EntryHeaderFont(dfUtilityGradeFont);
        EXPECT_EQ(f.GradeImage->text(), c.bare ? QStringLiteral("3") : GradeHeaderCaption(3));
        EXPECT_EQ(f.GradeImage->toolTip(), GradeHintText(3));
        EXPECT_EQ(f.GradeImage->font(), look.Font);
        EXPECT_EQ(f.GradeImage->palette().color(QPalette::WindowText).rgba(), look.Color);
        EXPECT_TRUE(f.GradeImage->styleSheet().isEmpty());
        EXPECT_GE(f.GradeImage->width(), QFontMetrics(look.Font).horizontalAdvance(f.GradeImage->text()));
    }
    RadicalButtonSize = savedSize;
    DisplayFontsAndColors = savedFonts;
}

TEST_F(DrillCardFullDb, AKanjiNotYetEditedSaysSoInEachLanguage) {
    int k = 0;
    for (int i = 1; i < int(KanjiArray.size()) && !k; ++i)
        if (KanjiArray[size_t(i)].Nick.isEmpty()) k = i;
    ASSERT_GT(k, 0) << "every kanji of the database is edited";
    TDrillForm f;
    GroupSet groups;
    start(f, groups, {k}, ModePlainRun, GuessMeaning);
    f.ShowButton->click();
    const struct {
        int language;
        const char* text;
    } cases[] = {{1, "Data not yet entered"}, {2, "Данные не отредактированы"}, {3, "Dati non ancora inseriti"}};
    for (const auto& c : cases) {
        InterfaceLanguage = c.language;
        f.showDataSide(0, GuessMeaning);
        const QLabel* note = f.NoKunLabel;
        ASSERT_FALSE(note->isHidden());
        EXPECT_EQ(note->text(), QString::fromUtf8(c.text));
        EXPECT_TRUE(shownData(f).all().empty());
        EXPECT_TRUE(QRect(QPoint(0, 0), f.DataSide->size()).contains(note->geometry()));
        const QRect needed = QFontMetrics(note->font()).boundingRect(QRect(0, 0, note->width(), 10000),
                                                                      Qt::TextWordWrap | Qt::AlignCenter, note->text());
        EXPECT_LE(needed.width(), note->width());
        EXPECT_LE(needed.height(), note->height());
    }
    InterfaceLanguage = 1;
}

TEST_F(DrillCardFullDb, PlatesOfAllTheDataHoldTheirLabelsInside) {
    std::vector<int> items;
    for (const char* g : {"行", "生", "上", "下", "木", "日"}) items.push_back(kanji(QString::fromUtf8(g)));
    for (int guess : {GuessOnKun, GuessAll}) {
        SCOPED_TRACE(guess);
        TDrillForm f;
        GroupSet groups;
        start(f, groups, items, ModeMultipleChoice, guess, 9);  // Next moves on
        const RunNode& n = f.Session.Run.node();
        for (size_t j = 0; j < n.MChoice.size(); ++j) {
            QPushButton* p = f.Plates[j];
            EXPECT_TRUE(p->text().isEmpty());
            auto* on = p->findChild<QLabel*>(QStringLiteral("MChOnLabel"));
            auto* kun = p->findChild<QLabel*>(QStringLiteral("MChKunLabel"));
            auto* meaning = p->findChild<QLabel*>(QStringLiteral("MChMeaningLabel"));
            ASSERT_TRUE(on && kun && meaning);
            const TDrillForm::CardRows r = f.cardRows(n.MChoice[j]);
            EXPECT_TRUE(on->isVisible());
            EXPECT_EQ(on->text(), r.on.join(QString()));
            EXPECT_EQ(meaning->isVisible(), guess == GuessAll);
            for (QLabel* l : {on, kun, meaning}) {
                if (!l->isVisible()) continue;
                EXPECT_LE(l->geometry().right(), p->width()) << l->objectName().toStdString() << " " << l->text().toStdString();
                EXPECT_GE(l->y(), -2);
                EXPECT_LE(l->geometry().bottom(), p->height() + 2);
            }
            if (guess == GuessAll) EXPECT_GT(kun->x(), on->x());          // beside
            else EXPECT_GT(kun->y(), on->y());                            // below
        }
        // An answer puts the tick on the right plate, its labels as they were.
        for (size_t j = 0; j < n.MChoice.size(); ++j)
            if (n.MChoice[j] == n.Nomer) {
                f.Plates[j]->click();
                EXPECT_EQ(f.Plates[j]->findChild<QLabel*>(QStringLiteral("MChOnLabel"))->text(), f.cardRows(n.MChoice[j]).on.join(QString()));
                EXPECT_TRUE(f.TickGlyph->isVisible());
                EXPECT_TRUE(f.Plates[j]->geometry().contains(f.TickGlyph->geometry()));
                break;
            }
    }
}

// Readings a typed answer brings back, and the kun readings of choice plates,
// are written as the card writes them: from the kun list, in the chosen
// transcription, long vowels marked, without the stored column's utility
// digits, name readings or long-vowel colons. 立 stores all of those
// ("*tatsu*-0*tachi*-5*...||tachi$...", On "ryu:").
TEST_F(DrillCardFullDb, TypedAnswersAndKunPlatesWriteReadingsInTheChosenTranscription) {
    const int ritsu = kanji(QString::fromUtf8("立"));
    ASSERT_GT(ritsu, 0);
    std::vector<int> items{ritsu};
    for (const char* g : {"水", "木", "山", "日"}) items.push_back(kanji(QString::fromUtf8(g)));
    const TranscriptionSettings saved = CurrentTranscriptionSettings;
    const QRegularExpression stored(QStringLiteral("[0-9|$:]"));
    const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    // The kun list of 立 holds "tatsu" alone; its On readings are three.
    const struct {
        TranscriptionScript script;
        int guess;
        const char* starts;  // how the right answer begins
        const char* holds;   // and a reading it holds
    } cases[] = {
        {TranscriptionScript::Romaji, GuessKun, "tatsu", "tatsu"},
        {TranscriptionScript::Cyrillic, GuessKun, "тацу", "тацу"},
        {TranscriptionScript::Hiragana, GuessKun, "たつ", "たつ"},
        {TranscriptionScript::Romaji, GuessOn, "RITSU, ", "RYŪ"},
        {TranscriptionScript::Cyrillic, GuessOn, "РИЦУ, ", "РЮ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.starts));
        CurrentTranscriptionSettings = saved;
        CurrentTranscriptionSettings.Script = c.script;
        // Cyrillic is the Russian edition's transcription.
        RussianData = c.script == TranscriptionScript::Cyrillic;
        const QString holds = QString::fromUtf8(c.holds);
        {
            // A wrong typed answer shows the right one.
            TDrillForm f;
            GroupSet groups;
            start(f, groups, {ritsu}, ModeManualInput, c.guess, 9);
            f.ManualInputEdit->setText(QStringLiteral("zz"));
            f.ManualInputButton->click();
            ASSERT_GE(f.Session.Run.node().Chosen, 0);
            // The cross by the box, the tick by the right answer.
            EXPECT_FALSE(f.BatsuGlyph->isHidden());
            EXPECT_FALSE(f.TickGlyph->isHidden());
            EXPECT_EQ(f.TickGlyph->y(), f.CorrectWordLabel->y() + 7);
            const QString answer = f.CorrectWordLabel->text().normalized(QString::NormalizationForm_C);
            EXPECT_TRUE(answer.startsWith(QString::fromUtf8(c.starts))) << answer.toStdString();
            if (c.guess == GuessKun) {
                EXPECT_EQ(answer, QString::fromUtf8(c.starts));
            }
            EXPECT_TRUE(answer.contains(holds)) << answer.toStdString();
            EXPECT_FALSE(answer.contains(stored)) << answer.toStdString();
            if (c.script != TranscriptionScript::Romaji) {
                EXPECT_FALSE(answer.contains(latin)) << answer.toStdString();
            }
        }
        if (c.guess != GuessKun) continue;
        // The kun plates of multiple choice.
        TDrillForm f;
        GroupSet groups;
        start(f, groups, items, ModeMultipleChoice, GuessKun, 9);
        const RunNode& n = f.Session.Run.node();
        bool seen = false;
        for (size_t j = 0; j < n.MChoice.size(); ++j) {
            if (n.MChoice[j] < 0 || n.MChoice[j] >= FillerFewKanji) continue;
            const QString text = f.Plates[j]->property("optionText").toString();
            EXPECT_FALSE(text.contains(stored)) << text.toStdString();
            if (c.script != TranscriptionScript::Romaji) {
                EXPECT_FALSE(text.contains(latin)) << text.toStdString();
            }
            if (f.Session.kanjiOf(n.MChoice[j]) == ritsu) {
                seen = true;
                EXPECT_EQ(text, QString::fromUtf8(c.starts));
            }
        }
        EXPECT_TRUE(seen);
    }
    CurrentTranscriptionSettings = saved;
}

// A kanji made in Japan (the default data mark none, so a small fixture):
// its mark beside the On readings, at the trailing edge of its plate, and in
// place of the On readings when it has none.
class DrillCard : public ::testing::Test {
protected:
    testsupport::ProgramGlobalsScope globals;  // what the test changes program-wide comes back
};

TEST_F(DrillCard, KokujiMarkOnTheCardAndThePlates) {
    ResetProgramState();
    GroupSet groups;
    groups.DG.resize(1);
    groups.DG[0].Name = QStringLiteral("g");
    for (int k : {1, 2, 3, 4}) groups.DG[0].Items.push_back(DGItem::OfKanji(k));
    const QString on[] = {QStringLiteral("-*dou*"), QStringLiteral("-"), QStringLiteral("*moku*,*boku*"), QStringLiteral("*sui*")};
    for (int guess : {GuessOn, GuessOnKun}) {
        SCOPED_TRACE(guess);
        TDrillForm f;
        f.resize(560, 760);
        f.Session.Groups = &groups;
        f.Session.Kanji = [&](int k) {
            return DrillSession::KanjiFacts{QString(QChar(0x4E00 + k)), QStringLiteral("m%1").arg(k), on[k - 1], {},
                                            k == 4 ? QStringLiteral("ka, ki, ku / ke, ko, sa") : QStringLiteral("ki, ko")};
        };
        DrillSettings s;
        s.mode = ModeMultipleChoice;
        s.scope = ScopeGroup;
        s.guess = guess;
        s.randomOrder = false;
        s.randomizeEachRound = false;
        drilltest::OpenAndAsk(f, s);
        ASSERT_TRUE(f.Session.running());
        const TDrillForm::CardRows dou = f.cardRows(0), bare = f.cardRows(1), moku = f.cardRows(2);
        EXPECT_TRUE(dou.kokuji);
        EXPECT_EQ(dou.on, QStringList{QStringLiteral("DOU")});
        EXPECT_TRUE(bare.kokuji);
        EXPECT_TRUE(bare.on.isEmpty());
        EXPECT_FALSE(moku.kokuji);
        EXPECT_EQ(moku.on, (QStringList{QStringLiteral("MOKU"), QStringLiteral(", "), QStringLiteral("BOKU")}));
        EXPECT_EQ(moku.kun, (QStringList{QStringLiteral("ki"), QStringLiteral("ko")}));
        // Six kun readings: four on the card.
        EXPECT_EQ(f.cardRows(3).kun, (QStringList{QStringLiteral("ka"), QStringLiteral("ki"), QStringLiteral("ku"), QStringLiteral("ke")}));
        const RunNode& n = f.Session.Run.node();
        for (size_t j = 0; j < n.MChoice.size(); ++j) {
            const int o = n.MChoice[j];
            auto* mark = f.Plates[j]->findChild<QLabel*>(QStringLiteral("MChKokujiLabel"));
            auto* onLabel = f.Plates[j]->findChild<QLabel*>(QStringLiteral("MChOnLabel"));
            ASSERT_TRUE(mark && onLabel);
            if (guess == GuessOn) {
                // The mark at the trailing edge, smaller than the reading.
                EXPECT_EQ(mark->isVisible(), o == 0) << o;
                if (o == 0) {
                    EXPECT_EQ(f.Plates[j]->text(), QStringLiteral("DOU"));
                }
                if (o == 1) {  // no On reading: the mark alone
                    EXPECT_EQ(f.Plates[j]->text(), bare.kokujiMark);
                }
                if (o == 0) {
                    EXPECT_LT(mark->font().pixelSize(), f.Plates[j]->font().pixelSize());
                }
            } else if (o == 1) {
                EXPECT_EQ(onLabel->text(), bare.kokujiMark);  // no On reading: the mark stands
            } else if (o == 0) {
                EXPECT_EQ(onLabel->text(), QStringLiteral("DOU"));
            }
        }
        // The card: the mark follows the readings.
        if (guess == GuessOn) {
            f.showDataSide(0, GuessOn);
            EXPECT_FALSE(f.KokujiLabel->isHidden());
            EXPECT_EQ(f.KokujiLabel->text(), dou.kokujiMark);
            EXPECT_GT(f.KokujiLabel->y(), f.OnLabel[0]->geometry().bottom());
            f.showDataSide(2, GuessOn);
            EXPECT_TRUE(f.KokujiLabel->isHidden());
        }
    }
}

// A flashcard face without kanji: the card draws the glyph pictures and
// says so in the interface language; a click puts the note away, choosing a
// Japanese face brings the characters back.
TEST_F(DrillCard, AFaceWithoutKanjiGivesGlyphPicturesAndANote) {
    if (!QFontDatabase::hasFamily(QStringLiteral("DejaVu Serif"))) GTEST_SKIP() << "no Latin-only face installed";
    const struct {
        int language;
        const char* note;
    } languages[] = {{3, "Il font specificato non è giapponese."}, {2, "Выбранный шрифт — не японский."}, {1, "Specified font is not Japanese."}};
    const TFontAndColor saved = FlashcardKanjiFont;
    for (const auto& l : languages) {
        ResetProgramState();
        InterfaceLanguage = l.language;
        FlashcardKanjiFont.Font.Family = QStringLiteral("DejaVu Serif");
        GroupSet groups;
        groups.DG.resize(1);
        groups.DG[0].Name = QStringLiteral("g");
        for (int k : {10, 20}) groups.DG[0].Items.push_back(DGItem::OfKanji(k));
        TDrillForm f;
        f.resize(560, 760);
        f.Session.Groups = &groups;
        f.Session.Kanji = [](int k) { return DrillSession::KanjiFacts{KanjiText(k), QStringLiteral("m"), {}, {}, {}}; };
        DrillSettings s;
        s.mode = ModePlainRun;
        s.scope = ScopeGroup;
        s.randomOrder = false;
        s.randomizeEachRound = false;
        f.DrillSettingsString = ComposeSettingString(s);
        f.FormShow();
        f.show();
        EXPECT_TRUE(f.KanjiFontIsAbsent);
        f.NextButton->click();
        // The glyph is a picture with ink on it, not a text the face would leave blank.
        const QPixmap pic = f.KanjiLabel->pixmap();
        ASSERT_FALSE(pic.isNull()) << l.language;
        const QImage img = pic.toImage();
        int ink = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) ink += qAlpha(img.pixel(x, y)) > 128;
        EXPECT_GT(ink, 20);
        EXPECT_TRUE(f.NoFontLabel->isVisible());
        EXPECT_EQ(f.NoFontLabel->text(), QString::fromUtf8(l.note));
        if (l.language != 1) {
            // A click on the card's position or on a counter hides it as well.
            QTest::mouseClick(l.language == 2 ? f.NumberLabel : f.TickCounterLabel, Qt::LeftButton);
            EXPECT_FALSE(f.NoFontLabel->isVisible());
            f.NextButton->click();
            EXPECT_FALSE(f.NoFontLabel->isVisible());
            continue;
        }
        // Clicked away, the note stays away on the next card.
        QTest::mouseClick(f.NoFontLabel, Qt::LeftButton);
        EXPECT_FALSE(f.NoFontLabel->isVisible());
        f.NextButton->click();
        EXPECT_FALSE(f.KanjiLabel->pixmap().isNull());
        EXPECT_FALSE(f.NoFontLabel->isVisible());
        // A Japanese face chosen: the character itself again.
        f.PickFont = [](int, const QFont&, bool* ok) {
            *ok = true;
            return QFont(QStringLiteral("Noto Sans CJK JP"));
        };
        f.FontMenuItemClick(0);
        EXPECT_FALSE(f.KanjiFontIsAbsent);
        f.BackButton->click();
        EXPECT_EQ(f.KanjiLabel->text(), KanjiText(10));
        EXPECT_FALSE(f.NoFontLabel->isVisible());
    }
    // Kana are drawn from the kana pictures the same way.
    {
        ResetProgramState();
        QTemporaryDir data;
        DataDirectory = data.path();
        FlashcardKanjiFont.Font.Family = QStringLiteral("DejaVu Serif");
        TDrillForm f;
        f.resize(560, 760);
        DrillSettings s;
        s.mode = ModePlainRun;
        s.scope = ScopeKana;
        drilltest::OpenAndAsk(f, s);
        ASSERT_TRUE(f.Session.running());
        const QImage img = f.KanjiLabel->pixmap().toImage();
        ASSERT_FALSE(img.isNull());
        int ink = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) ink += qAlpha(img.pixel(x, y)) > 128;
        EXPECT_GT(ink, 10);
        EXPECT_TRUE(f.NoFontLabel->isVisible());
    }
    FlashcardKanjiFont = saved;
    ResetProgramState();
}

// Word plates of "Reading + meaning": the reading above the meaning, both
// inside the plate; the plate's own text stays empty.
TEST_F(DrillCard, WordPlatesShowTheReadingAboveTheMeaning) {
    ResetProgramState();
    GroupSet groups;
    groups.DG.resize(1);
    groups.DG[0].Name = QStringLiteral("words");
    const struct {
        const char* writing;
        const char* reading;
        const char* meaning;
    } words[] = {{"学校", "gakkou", "school"}, {"水", "mizu", "water"}, {"山", "yama", "mountain"},
                 {"先生", "sensei", "teacher; master; doctor; a person who is very much respected for what he knows and teaches, and for what he has done in his long life"}};
    for (int i = 0; i < 4; ++i) {
        DGItem w;
        w.TI = 10 + i;
        w.Kanji = -(10 + i);
        w.TW = QString::fromUtf8(words[i].writing);
        w.TT = QString::fromUtf8(words[i].reading);
        w.TM = QString::fromUtf8(words[i].meaning);
        groups.DG[0].Items.push_back(w);
    }
    TDrillForm f;
    f.resize(560, 760);
    f.Session.Groups = &groups;
    DrillSettings s;
    s.mode = ModeMultipleChoice;
    s.scope = ScopeGroup;
    s.guess = GuessOn;  // "Reading + meaning" of a word group
    s.randomOrder = false;
    s.randomizeEachRound = false;
    drilltest::OpenAndAsk(f, s);
    ASSERT_TRUE(f.Session.running());
    ASSERT_TRUE(f.LayoutForWords());
    const RunNode& n = f.Session.Run.node();
    for (size_t j = 0; j < n.MChoice.size(); ++j) {
        QPushButton* p = f.Plates[j];
        auto* kun = p->findChild<QLabel*>(QStringLiteral("MChKunLabel"));
        auto* meaning = p->findChild<QLabel*>(QStringLiteral("MChMeaningLabel"));
        ASSERT_TRUE(kun && meaning);
        const int o = n.MChoice[j];
        EXPECT_TRUE(p->text().isEmpty());
        EXPECT_TRUE(kun->isVisible());
        EXPECT_TRUE(meaning->isVisible());
        EXPECT_EQ(kun->text(), f.cardRows(o).kun.value(0));
        EXPECT_LT(kun->y(), meaning->y());
        EXPECT_LE(meaning->geometry().right(), p->width());
        // The long meaning is cut by words, the whole of it kept.
        if (o == 3) {
            EXPECT_TRUE(meaning->text().endsWith(QStringLiteral("…")));
            EXPECT_TRUE(meaning->property("fullText").toString().startsWith(QStringLiteral("Teacher")));
        }
    }
}

// A meaning plate's text starts smaller the longer it is: 20 characters
// give 3 pixels less than the layout size, never less than 12.
TEST_F(DrillCard, LongMeaningsStartSmallerOnTheirPlates) {
    ResetProgramState();
    GroupSet groups;
    groups.DG.resize(1);
    groups.DG[0].Name = QStringLiteral("g");
    for (int k : {1, 2, 3, 4}) groups.DG[0].Items.push_back(DGItem::OfKanji(k));
    const QString meanings[] = {QStringLiteral("tree"), QStringLiteral("abcdefghij klmnopqrs"), QStringLiteral("water"),
                                QStringLiteral("fire")};
    TDrillForm f;
    f.resize(560, 760);
    f.Session.Groups = &groups;
    f.Session.Kanji = [&](int k) { return DrillSession::KanjiFacts{QString(QChar(0x4E00 + k)), meanings[k - 1], {}, {}, {}}; };
    DrillSettings s;
    s.mode = ModeMultipleChoice;
    s.scope = ScopeGroup;
    s.guess = GuessMeaning;
    s.randomOrder = false;
    s.randomizeEachRound = false;
    drilltest::OpenAndAsk(f, s);
    ASSERT_TRUE(f.Session.running());
    const RunNode& n = f.Session.Run.node();
    for (size_t j = 0; j < n.MChoice.size(); ++j) {
        QPushButton* p = f.Plates[j];
        const int base = p->property("plateBaseSize").toInt();
        ASSERT_GT(base, 12);
        const int expected = n.MChoice[j] == 1 ? std::max(12, base - 3) : base;
        EXPECT_EQ(p->font().pixelSize(), expected) << p->text().toStdString();
    }
}

// The tick and the cross of an answered question stand on meaning plates
// too, in a face that draws them.
TEST_F(DrillCard, AnswerMarksOnMeaningPlatesHaveAFaceThatDrawsThem) {
    ResetProgramState();
    GroupSet groups;
    groups.DG.resize(1);
    groups.DG[0].Name = QStringLiteral("g");
    for (int k : {1, 2, 3, 4}) groups.DG[0].Items.push_back(DGItem::OfKanji(k));
    const QString meanings[] = {QStringLiteral("tree"), QStringLiteral("grass"), QStringLiteral("water"), QStringLiteral("fire")};
    TDrillForm f;
    f.resize(560, 760);
    f.Session.Groups = &groups;
    f.Session.Kanji = [&](int k) { return DrillSession::KanjiFacts{QString(QChar(0x4E00 + k)), meanings[k - 1], {}, {}, {}}; };
    DrillSettings s;
    s.mode = ModeMultipleChoice;
    s.scope = ScopeGroup;
    s.guess = GuessMeaning;
    s.delayTag = 2;  // the marks stay while the delay runs
    drilltest::OpenAndAsk(f, s);
    ASSERT_TRUE(f.Session.running());
    const RunNode& n = f.Session.Run.node();
    size_t wrong = 0;
    while (wrong < n.MChoice.size() && n.MChoice[wrong] == n.Nomer) ++wrong;
    ASSERT_LT(wrong, n.MChoice.size());
    f.Plates[wrong]->click();
    int marked = 0;
    for (QLabel* glyph : {f.TickGlyph, f.BatsuGlyph}) {
        if (!glyph->isVisible()) continue;
        ++marked;
        const char32_t mark = glyph->text().toUcs4().value(0);
        bool drawn = false;
        for (const QString& family : glyph->font().families()) drawn = drawn || FontHasGlyph(family, mark);
        // The face Qt falls back on when the label's own has no glyph.
        drawn = drawn || QFontMetrics(glyph->font()).inFontUcs4(mark);
        EXPECT_TRUE(drawn) << glyph->text().toStdString() << " " << glyph->font().families().join(QLatin1Char(',')).toStdString();
    }
    EXPECT_EQ(marked, 2);  // the right plate and the chosen wrong one
}

// Data -> Kanji: once the question is answered, a plate under the pointer
// shows its kanji's hint at its corner; none while the question is open.
TEST_F(DrillCard, AnsweredKanjiPlatesShowTheirKanjiUnderThePointer) {
    ResetProgramState();
    GroupSet groups;
    groups.DG.resize(1);
    groups.DG[0].Name = QStringLiteral("g");
    for (int k : {1, 2, 3, 4}) groups.DG[0].Items.push_back(DGItem::OfKanji(k));
    TDrillForm f;
    f.resize(560, 760);
    f.Session.Groups = &groups;
    f.Session.Rng.seed(3);
    f.Session.Kanji = [](int k) { return DrillSession::KanjiFacts{QString(QChar(0x4E00 + k)), QStringLiteral("m%1").arg(k), {}, {}, {}}; };
    std::vector<std::pair<int, QPoint>> shown;
    int hidden = 0;
    f.ResultList->ShowKanjiHint = [&](int k, QPoint at) { shown.emplace_back(k, at); };
    f.ResultList->HideKanjiHint = [&] { ++hidden; };
    DrillSettings s;
    s.mode = ModeMultipleChoice;
    s.scope = ScopeGroup;
    s.direction = 1;
    s.guess = GuessMeaning;
    s.delayTag = 9;  // until Next
    s.attempts = 1;
    drilltest::OpenAndAsk(f, s);
    ASSERT_TRUE(f.Session.running());
    const RunNode& n = f.Session.Run.node();
    QPushButton* plate = f.Plates[1];
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QApplication::sendEvent(plate, &enter);
    EXPECT_TRUE(shown.empty());  // the question is open
    QApplication::sendEvent(plate, &leave);
    f.Plates[0]->click();
    ASSERT_GE(n.Chosen, 0);
    EXPECT_EQ(hidden, 1);  // a click on a plate first hides the floating hint
    QApplication::sendEvent(plate, &enter);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, f.Session.Card(n.MChoice[1]).kanji);
    EXPECT_EQ(shown[0].second, plate->mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(plate, &leave);
    EXPECT_EQ(hidden, 2);
}

// The kanji plates: rows end flush with the panel's right edge, the last
// row fills the panel's height, and the shapes the option count asks for.
TEST_F(DrillCard, KanjiPlatesTileTheLowerPanel) {
    const int W = 500, H = 300;
    const struct {
        int n;
        bool word;
        std::vector<int> rowLengths;  // plates per row, top to bottom
    } cases[] = {
        {3, false, {1, 1, 1}}, {4, true, {1, 1, 1, 1}}, {4, false, {2, 2}}, {5, false, {2, 2, 1}},
        {6, false, {2, 2, 2}}, {7, false, {3, 2, 2}}, {8, false, {3, 3, 2}}, {9, false, {3, 3, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        const std::vector<QRect> r = KanjiPlateRects(c.n, c.word, W, H);
        ASSERT_EQ(int(r.size()), c.n);
        int i = 0;
        for (size_t row = 0; row < c.rowLengths.size(); ++row) {
            const int first = i;
            for (int k = 0; k < c.rowLengths[row]; ++k, ++i) {
                EXPECT_EQ(r[size_t(i)].y(), r[size_t(first)].y());  // one row
                if (k > 0) {  // side by side
                    EXPECT_EQ(r[size_t(i)].x(), r[size_t(i - 1)].right() + 1);
                }
            }
            EXPECT_EQ(r[size_t(first)].x(), 1);
            EXPECT_EQ(r[size_t(i - 1)].right() + 1, W - 1);  // flush with the right edge
            if (row + 1 == c.rowLengths.size()) EXPECT_EQ(r[size_t(i - 1)].bottom() + 1, H - 1);  // fills the height
            else EXPECT_LT(r[size_t(first)].bottom(), r[size_t(i)].y());
        }
    }
}

// The data plates: one a row at the pitch of the panel's height, touching,
// the last ending 2 above the panel's bottom.
TEST_F(DrillCard, DataPlatesStackAtAnEvenPitch) {
    const int W = 500;
    for (const auto& [n, H] : {std::pair{2, 300}, {4, 300}, {6, 301}, {7, 301}, {9, 460}}) {
        SCOPED_TRACE(n);
        const std::vector<QRect> r = DataPlateRects(n, W, H);
        ASSERT_EQ(int(r.size()), n);
        const int p = H / n;
        for (int i = 0; i < n; ++i) {
            const QRect& q = r[size_t(i)];
            EXPECT_EQ(q.x(), 1);
            EXPECT_EQ(q.width(), W - 2);
            EXPECT_EQ(q.y(), 1 + i * p);
            if (i + 1 < n) EXPECT_EQ(q.height(), p);
            else EXPECT_EQ(q.y() + q.height(), H - 2);
        }
    }
}

// Past six options in one column the lower panel grows by a sixth of its
// normal height an option, kept 6 above the frame's bottom; data plates want
// a sixth of room below before they grow, kanji plates only the margin.
TEST_F(DrillCard, LowerPanelGrowsForMoreThanSixOptions) {
    const struct {
        int n, frame;
        bool data;
        int height;
    } cases[] = {
        {6, 2000, true, 600},   // six fit the normal panel
        {8, 1000, true, 800},   // 100 an option past six
        {9, 1000, true, 894},   // up to 6 above the bottom
        {8, 790, true, 600},    // less than a sixth below: stays
        {8, 790, false, 684},   // kanji plates take what there is
        {8, 706, false, 600},   // bottom at the margin already
        {7, 1000, false, 700},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " " << c.frame << " " << c.data);
        EXPECT_EQ(LowerPanelHeightForChoices(600, 100, c.frame, c.n, c.data), c.height);
    }
}

// The real drill: a kanji group test with data plates, in frames of several
// heights; the plates fill the lower panel, which grows for eight options
// where the frame has room and is back to its normal height after the run.
TEST_F(DrillCardFullDb, DataPlatesFillTheLowerPanelThatGrowsForMoreOptions) {
    const struct {
        int options, frameHeight;
        bool grows;
    } cases[] = {{4, 760, false}, {6, 1500, false}, {8, 1500, true}, {8, 860, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.options << " options, frame " << c.frameHeight);
        TDrillForm f;
        GroupSet groups;
        groups.DG.resize(1);
        groups.DG[0].Name = QStringLiteral("g");
        for (int k = 1; k <= 12; ++k) groups.DG[0].Items.push_back(DGItem::OfKanji(k));
        f.resize(560, c.frameHeight);
        f.Session.Groups = &groups;
        DrillSettings s;
        s.mode = ModeMultipleChoice;
        s.scope = ScopeGroup;
        s.guess = GuessMeaning;
        s.choices = c.options;
        s.delayTag = 0;
        drilltest::OpenAndAsk(f, s);
        ASSERT_TRUE(f.Session.running());
        ASSERT_EQ(int(f.Session.Run.node().MChoice.size()), c.options);
        const int normal = f.NormalLowerPanelHeight;
        const QRect panel = f.LowerPanel->geometry();
        if (c.grows) {
            EXPECT_EQ(panel.height(), std::min(normal + normal / 6 * (c.options - 6), f.height() - 6 - panel.y()));
            EXPECT_GT(panel.height(), normal);
            EXPECT_LE(panel.y() + panel.height(), f.height() - 6);
        } else {
            EXPECT_EQ(panel.height(), normal);
        }
        const std::vector<QRect> want = DataPlateRects(c.options, panel.width(), panel.height());
        for (int j = 0; j < c.options; ++j) {
            EXPECT_EQ(f.Plates[size_t(j)]->geometry(), want[size_t(j)]) << j;
            EXPECT_TRUE(f.Plates[size_t(j)]->isVisible()) << j;
        }
        f.ClearButton->click();
        EXPECT_EQ(f.LowerPanel->height(), f.NormalLowerPanelHeight);
    }
}

}  // namespace
