// The calligraphy view: its font lists and settings string, the stand-ins
// for missing families, and the real view drawing crosses for a missing
// font and for a kanji its font draws blank.

#include "entry/CalligraphyFonts.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/widgets/CalligraphyView.h"
#include "settings/FontsAndColours.h"
#include "toolkit/GlyphInk.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace calligraphy;

using namespace Qt::StringLiterals;

namespace {

TEST(CalligraphyFonts, FlagsAndLists) {
    struct Flag {
        const char* entry;
        const char* plain;
        bool missing, substituted;
    };
    const Flag flags[] = {
        {"IPAexMincho", "IPAexMincho", false, false},
        {"]IPAexMincho", "IPAexMincho", false, true},
        {"}ackaisyo", "ackaisyo", true, false},
        {"  }beautiful font", "beautiful font", true, false},
        {"", "", false, false},
    };
    for (const Flag& f : flags) {
        const QString e = QString::fromUtf8(f.entry);
        EXPECT_EQ(FlagsRemoved(e), QString::fromUtf8(f.plain)) << f.entry;
        EXPECT_EQ(IsMissing(e), f.missing) << f.entry;
        EXPECT_EQ(IsSubstituted(e), f.substituted) << f.entry;
    }
    struct Split {
        const char* list;
        QStringList entries;
    };
    const Split splits[] = {
        {"", {}},
        {"MS Mincho", {"MS Mincho"}},
        {"MS Mincho / beautiful font / 0", {"MS Mincho", "beautiful font", "0"}},
        // A "/" inside a family name without the blank before it is kept.
        {"A/B / C", {"A/B", "C"}},
        {"衡山毛筆フォント草書 / KanjiStrokeOrders", {"衡山毛筆フォント草書", "KanjiStrokeOrders"}},
    };
    for (const Split& s : splits) {
        EXPECT_EQ(SplitFontList(QString::fromUtf8(s.list)), s.entries) << s.list;
        if (!s.entries.isEmpty()) {
            EXPECT_EQ(JoinFontList(s.entries), QString::fromUtf8(s.list));
        }
    }
}

TEST(CalligraphyFonts, CellsFromTheSettingsAndBack) {
    // Nothing saved: the seven defaults, each its own default.
    std::vector<Cell> cells = CellsFromSettings(QString(), QString());
    ASSERT_EQ(int(cells.size()), DefaultCellCount);
    EXPECT_EQ(cells[0].font, QStringLiteral("MS Mincho"));
    EXPECT_EQ(cells[6].defaultFont, QStringLiteral("KanjiStrokeOrders"));
    // A cell the user added has no default ("0").
    cells = CellsFromSettings(QStringLiteral("A / B / C / D"), QStringLiteral("A / B / C / 0"));
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_TRUE(cells[3].defaultFont.isEmpty());
    EXPECT_EQ(DefaultFontListSetting(cells), QStringLiteral("A / B / C / 0"));
    // A substituted cell is written as its default, so the stand-in is
    // chosen again at the next start; a missing one under its own name.
    cells[0].font = QStringLiteral("]Stand In");
    cells[1].font = QStringLiteral("}B");
    EXPECT_EQ(FontListSetting(cells), QStringLiteral("A / B / C / D"));
}

TEST(CalligraphyFonts, MissingFamiliesGetStandInsOrTheMissingFlag) {
    const QStringList installedFamilies = {QStringLiteral("Noto Serif CJK JP"), QStringLiteral("@Fake Mincho"),
                                           QStringLiteral("Some Mincho Long"), QStringLiteral("Short Mincho"),
                                           QStringLiteral("KouzanBrushFontSousyo"), QStringLiteral("Plain")};
    const auto installed = [&](const QString& f) { return installedFamilies.contains(f); };
    struct Case {
        const char* font;
        const char* def;
        const char* expected;
    };
    const Case cases[] = {
        {"Plain", "", "Plain"},                                    // installed: unflagged
        {"MS Mincho", "MS Mincho", "]Noto Serif CJK JP"},          // the font table's stand-in
        {"Old Mincho Pro", "", "]Short Mincho"},                   // shortest "mincho", never "@"
        {"Old Gothic Pro", "", "}Old Gothic Pro"},                 // no Gothic installed
        {"Gone", "KouzanBrushFontSousyo", "KouzanBrushFontSousyo"}, // back to the cell's default
        {"Gone", "", "}Gone"},
        {"]Noto Serif CJK JP", "MS Mincho", "Noto Serif CJK JP"},  // an old flag is dropped
    };
    for (const Case& c : cases) {
        std::vector<Cell> cells = {{QString::fromUtf8(c.font), QString::fromUtf8(c.def)}};
        FormFontArray(cells, installed, installedFamilies);
        EXPECT_EQ(cells[0].font, QString::fromUtf8(c.expected)) << c.font;
    }
}

// The preferred Mincho stand-in comes before any other; a Japanese system
// names it, and the families searched, in Japanese.
TEST(CalligraphyFonts, PreferredMinchoStandInAndJapaneseNames) {
    const struct {
        bool japanese;
        QStringList families;
        const char* font;
        const char* expected;
    } cases[] = {
        {false, {u"Kozuka Mincho Pro M"_s, u"Noto Serif CJK JP"_s}, "MS Mincho", "]Kozuka Mincho Pro M"},
        {false, {u"Kozuka Mincho Pro M"_s}, "MS Gothic", "}MS Gothic"},  // no preferred Gothic
        {true, {u"小塚明朝 Pro M"_s}, "MS Mincho", "]小塚明朝 Pro M"},
        {true, {u"IPAex明朝"_s, u"IPA明朝 長い名前"_s, u"Some Mincho"_s}, "Old Mincho", "]IPAex明朝"},
        {true, {u"IPAexゴシック"_s, u"Some Gothic"_s}, "Old Gothic", "]IPAexゴシック"},
        {false, {u"IPAexゴシック"_s}, "Old Gothic", "}Old Gothic"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        const auto installed = [&](const QString& f) { return c.families.contains(f); };
        std::vector<Cell> cells = {{QString::fromUtf8(c.font), QString()}};
        FormFontArray(cells, installed, c.families, c.japanese);
        EXPECT_EQ(cells[0].font, QString::fromUtf8(c.expected));
    }
}

TEST(CalligraphyFonts, StylesOfTheFonts) {
    struct Case {
        const char* family;
        FontStyle style;
    };
    const Case cases[] = {
        {"MS Mincho", FontStyle::Ming},          {"IPAex明朝", FontStyle::Ming},
        {"Noto Serif CJK JP", FontStyle::Ming},  {"MS Gothic", FontStyle::Gothic},
        {"ackaisyo", FontStyle::Kaisho},         {"KouzanBrushFont", FontStyle::Kaisho},
        {"acgyosyo", FontStyle::Gyosho},         {"KouzanBrushFontGyousyo", FontStyle::Gyosho},
        {"KouzanBrushFontSousyo", FontStyle::Sosho}, {"beautiful font", FontStyle::BallPen},
        {"SetoFont", FontStyle::BallPen},        {"KanjiStrokeOrders", FontStyle::StrokeOrder},
        {"DejaVu Sans", FontStyle::Other},
    };
    for (const Case& c : cases) EXPECT_EQ(StyleOf(QString::fromUtf8(c.family)), c.style) << c.family;
    // An unknown font is named in the hint and has no comment.
    EXPECT_EQ(StyleHint(FontStyle::Other, QStringLiteral("]X"), 1, QStringLiteral("Font ")), QStringLiteral("Font «X»"));
    EXPECT_TRUE(StyleComment(FontStyle::Other, 1).isEmpty());
    EXPECT_TRUE(StyleComment(FontStyle::Sosho, 2).startsWith(QStringLiteral(" 草書")));
}

TEST(CalligraphyFonts, ViewSettingsStringRoundTrip) {
    struct Case {
        const char* cx;
        int cells;
        ViewSettings expected;
    };
    const Case cases[] = {
        {"", 7, {}},
        {"0111", 7, {}},  // four characters or fewer: defaults
        {"31016", 7, {8, true, false, true, 6}},
        {"5000" "11", 12, {32, false, false, false, 11}},  // a two-digit cell is read whole
        {"2111" "9", 7, {4, true, true, true, 0}},          // beyond the cells: cell 0
        {"x1110", 7, {0, true, true, true, 0}},              // not a grid digit: no grid
    };
    for (const Case& c : cases) {
        const ViewSettings s = ParseViewSettings(QString::fromLatin1(c.cx), c.cells);
        EXPECT_EQ(s, c.expected) << c.cx;
        EXPECT_EQ(ParseViewSettings(FormViewSettings(s), c.cells), s) << c.cx;
    }
}

TEST(CalligraphyFonts, ViewSettingsStringIsWrittenAsRead) {
    EXPECT_EQ(FormViewSettings({8, true, false, true, 6}), QStringLiteral("31016"));
    EXPECT_EQ(FormViewSettings({32, false, false, false, 11}), QStringLiteral("500011"));
    EXPECT_EQ(FormViewSettings({}), QStringLiteral("01110"));
}

// The save dialog's proposed name: the nick capitalised, quotes dropped,
// ".bmp"; nothing for a kanji without a nick.
TEST(CalligraphyFonts, SaveFileNameOfANick) {
    struct Case {
        const char* nick;
        bool russian;
        const char* expected;
    };
    const Case cases[] = {
        {"water", false, "Water.bmp"},
        {"\"big\" tree", false, "Big tree.bmp"},
        {"вода", true, "Вода.bmp"},
        {"''река'' Ян", true, "Река Ян.bmp"},  // stored doubled apostrophes are quotes
        {"", false, ""},
        {"\"\"", false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaveFileName(QString::fromUtf8(c.nick), c.russian), QString::fromUtf8(c.expected)) << c.nick;
}

TEST(CalligraphyFonts, GridHasNMinusOneLinesWithTheMiddleDark) {
    const auto lines = GridLines(8, 160);
    ASSERT_EQ(lines.size(), 7u);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_DOUBLE_EQ(lines[i].at, 20.0 * (i + 1));
        EXPECT_EQ(lines[i].dark, i == 3);
    }
    EXPECT_TRUE(GridLines(0, 160).empty());
}

// Below 8 squares every line is dark; from 16 on the quarter lines join the middle one.
TEST(CalligraphyFonts, DarkGridLinesByTheNumberOfSquares) {
    const struct {
        int n;
        std::vector<int> dark;  // 1-based numbers of the dark lines
    } cases[] = {{2, {1}}, {4, {1, 2, 3}}, {8, {4}}, {16, {4, 8, 12}}, {32, {8, 16, 24}}};
    for (const auto& c : cases) {
        const auto lines = GridLines(c.n, 320);
        ASSERT_EQ(int(lines.size()), c.n - 1) << c.n;
        std::vector<int> dark;
        for (int i = 0; i < int(lines.size()); ++i)
            if (lines[size_t(i)].dark) dark.push_back(i + 1);
        EXPECT_EQ(dark, c.dark) << c.n;
    }
}

// --- the view -------------------------------------------------------------

class CalligraphyViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = DisplayFontsAndColors;
        EnlargedFontColor = 0xFF202020;
        EnlargedBackgroundColor = 0xFFF9F9F9;
    }
    void TearDown() override { DisplayFontsAndColors = saved; }
    FontAndColorSet saved;
};

// Set up when the tab is first opened, the view takes the entry's fill as
// the settings have made it by then.
TEST_F(CalligraphyViewTest, TakesTheEntrysFillAtItsSetUp) {
    for (const QRgb colour : {QRgb(0xFFE0F0E0), QRgb(0)}) {
        TClgrFrame v;
        EntryColor = colour;
        v.StartingOperations(QString(), QString(), QString());
        EXPECT_EQ(v.palette().color(QPalette::Window).rgba(), colour ? colour : DefaultEntryFill);
    }
}

TEST_F(CalligraphyViewTest, CellsAreBetweenThreeAndTwelve) {
    TClgrFrame v;
    v.resize(420, 560);
    v.StartingOperations(QString(), QString(), QString());
    v.DrawAll(0);
    EXPECT_EQ(v.CellCount(), DefaultCellCount);
    while (v.RemoveEnabled()) v.FontRemoveClick();
    EXPECT_EQ(v.CellCount(), MinCells);
    v.FontRemoveClick();
    EXPECT_EQ(v.CellCount(), MinCells);
    while (v.AddEnabled()) v.AddFont(QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(v.CellCount(), MaxCells);
    EXPECT_EQ(v.CurrentCell(), MaxCells - 1);  // the added cell is current
    // What the settings file gets comes back as the same cells.
    TClgrFrame again;
    again.StartingOperations(v.FontListSetting(), v.DefaultFontListSetting(), v.FormClgrSettings());
    EXPECT_EQ(again.CellCount(), MaxCells);
    EXPECT_EQ(again.CurrentCell(), MaxCells - 1);
}

TEST_F(CalligraphyViewTest, CrossesForAMissingFontAndForAKanjiTheFontDoesNotDraw) {
    const QString noto = QStringLiteral("Noto Sans CJK JP");
    if (!glyphink::FamilyInstalled(noto) || !glyphink::FamilyInstalled(QStringLiteral("DejaVu Sans")))
        GTEST_SKIP() << "fonts-noto-cjk or fonts-dejavu-core is not installed";
    constexpr int kan = 1124;
    const int savedCode = KanjiCodePoints[kan];
    KanjiCodePoints[kan] = 0x6F22;  // 漢
    TClgrFrame v;
    v.resize(420, 560);
    v.show();
    v.StartingOperations(noto + QStringLiteral(" / No Such Family Zq9 / DejaVu Sans"), QStringLiteral("0 / 0 / 0"),
                         QStringLiteral("01110"));
    v.DrawAll(kan);
    EXPECT_EQ(v.StateOfCell(0), TClgrFrame::CellState::Drawn);
    EXPECT_EQ(v.StateOfCell(1), TClgrFrame::CellState::MissingFont);
    // DejaVu Sans has no kanji: without font merging off and the ink test
    // the cell would show Noto's glyph under DejaVu's name.
    EXPECT_EQ(v.StateOfCell(2), TClgrFrame::CellState::MissingGlyph);
    // The big kanji of a drawing font has ink in the kanji colour.
    int ink = 0;
    const QImage& big = v.EnlargedImage();
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x) ink += big.pixel(x, y) == 0xFF202020u;
    EXPECT_GT(ink, 100);
    EXPECT_TRUE(v.NoFontNote().isEmpty());
    v.SetCurrentFont(1);
    EXPECT_TRUE(v.NoFontNote().contains(QStringLiteral("No Such Family Zq9"))) << qPrintable(v.NoFontNote());
    v.SetCurrentFont(2);
    EXPECT_EQ(v.NoFontNote(), QStringLiteral("The chosen font doesn't contain this rare kanji"));
    // The grid is drawn over the background, not over the kanji's colour.
    v.SetCurrentFont(0);
    v.SetGrid(8);
    EXPECT_EQ(v.FormClgrSettings().left(1), QStringLiteral("3"));
    // Each cell's hint names the style of its font.
    EXPECT_EQ(v.CellHint(v.CellAt(QPoint(8, 8))), QStringLiteral("East Asian<br>Gothic typeface"));
    EXPECT_EQ(v.CellHint(2), QStringLiteral("Font «DejaVu Sans»"));
    // A font of no known style has no comment; a known style's comment starts with a blank.
    v.SetCurrentFont(2);
    EXPECT_TRUE(v.Comment().isEmpty()) << qPrintable(v.Comment());
    v.SetCurrentFont(0);
    EXPECT_TRUE(v.Comment().startsWith(QStringLiteral(" East Asian Gothic typeface"))) << qPrintable(v.Comment());
    EXPECT_TRUE(v.CellHint(-1).isEmpty());
    // A saved picture is the big kanji.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("kan.png"));
    ASSERT_TRUE(v.SaveImage(file));
    EXPECT_EQ(QImage(file).size(), v.EnlargedImage().size());
    KanjiCodePoints[kan] = savedCode;
}

TEST_F(CalligraphyViewTest, FontLineSaysDefaultOrCustomAndTheHelpItemOpensItsChapter) {
    const QString noto = QStringLiteral("Noto Sans CJK JP");
    if (!glyphink::FamilyInstalled(noto) || !glyphink::FamilyInstalled(QStringLiteral("DejaVu Sans")))
        GTEST_SKIP() << "fonts-noto-cjk or fonts-dejavu-core is not installed";
    constexpr int kan = 1124;
    const int savedCode = KanjiCodePoints[kan];
    const int savedLanguage = InterfaceLanguage;
    KanjiCodePoints[kan] = 0x6F22;  // 漢
    const struct {
        int language;
        const char *byDefault, *custom, *rare;
    } cases[] = {
        {1, " (default)", " (custom)", "The chosen font doesn't contain this rare kanji"},
        {2, " (по умолчанию)", " (задан пользователем)", "Выбранный шрифт не содержит начертания этого редкого иероглифа"},
        // The Italian interface has no texts of its own here.
        {3, " (default)", " (custom)", "The chosen font doesn't contain this rare kanji"},
    };
    for (const auto& c : cases) {
        InterfaceLanguage = c.language;
        TClgrFrame v;
        v.resize(520, 560);
        v.show();
        // Cell 0 keeps its default font, cell 1 was chosen by the user.
        v.StartingOperations(noto + QStringLiteral(" / ") + noto + QStringLiteral(" / DejaVu Sans"),
                             noto + QStringLiteral(" / 0 / 0"), QStringLiteral("01110"));
        v.DrawAll(kan);
        EXPECT_TRUE(v.FontLine().endsWith(noto + QString::fromUtf8(c.byDefault))) << qPrintable(v.FontLine());
        v.SetCurrentFont(1);
        EXPECT_TRUE(v.FontLine().endsWith(noto + QString::fromUtf8(c.custom))) << qPrintable(v.FontLine());
        v.SetCurrentFont(2);
        EXPECT_EQ(v.NoFontNote(), QString::fromUtf8(c.rare));
    }
    InterfaceLanguage = 1;
    TClgrFrame v;
    QString chapter;
    v.ShowHelpChapter = [&chapter](const QString& c) { chapter = c; };
    QAction* help = v.OptionsMenu()->findChild<QAction*>(QStringLiteral("HelpMenuItem"));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->text(), QStringLiteral("Help"));
    help->trigger();
    EXPECT_EQ(chapter, QStringLiteral("enlarge.htm"));
    KanjiCodePoints[kan] = savedCode;
    InterfaceLanguage = savedLanguage;
}

// "Default font" is offered only where it would change something: a cell
// with a default font that shows another one.
TEST_F(CalligraphyViewTest, DefaultFontItemOnlyForACellAwayFromItsDefault) {
    const QString noto = QStringLiteral("Noto Sans CJK JP"), dejavu = QStringLiteral("DejaVu Sans");
    if (!glyphink::FamilyInstalled(noto) || !glyphink::FamilyInstalled(dejavu))
        GTEST_SKIP() << "fonts-noto-cjk or fonts-dejavu-core is not installed";
    TClgrFrame v;
    v.resize(420, 560);
    v.StartingOperations(dejavu + QStringLiteral(" / ") + noto + QStringLiteral(" / ") + noto,
                         noto + QStringLiteral(" / ") + noto + QStringLiteral(" / 0"), QStringLiteral("01110"));
    v.DrawAll(0);
    QAction* item = v.OptionsMenu()->findChild<QAction*>(QStringLiteral("FontDefault"));
    ASSERT_NE(item, nullptr);
    const struct {
        int cell;
        bool enabled;
    } cases[] = {{0, true}, {1, false}, {2, false}};
    for (const auto& c : cases) {
        v.SetCurrentFont(c.cell);
        EXPECT_EQ(item->isEnabled(), c.enabled) << c.cell;
    }
    v.SetCurrentFont(0);
    item->trigger();
    EXPECT_TRUE(v.FontLine().endsWith(noto + QStringLiteral(" (default)"))) << qPrintable(v.FontLine());
    EXPECT_FALSE(item->isEnabled());
}

// The basic meaning in framed labels from the panel's corner, each part a
// frame ("_" joins two on a line); the kanji's hint under a frame.
TEST_F(CalligraphyViewTest, NickPartsInFramesWithTheKanjisHint) {
    constexpr int kan = 1124;
    TClgrFrame v;
    v.resize(420, 560);
    v.NickOf = [](int) { return QStringLiteral("eat*_*drink*food*"); };
    int hinted = 0;
    QPoint at;
    v.ShowKanjiHint = [&](int code, QPoint global) {
        hinted = code;
        at = global;
    };
    v.show();
    v.StartingOperations(QString(), QString(), QStringLiteral("01110"));
    v.DrawAll(kan);
    EXPECT_EQ(v.NickTexts(), (QStringList{QStringLiteral("Eat"), QStringLiteral("Drink"), QStringLiteral("Food")}));
    auto* first = v.findChild<QLabel*>(QStringLiteral("NickLabel0"));
    auto* second = v.findChild<QLabel*>(QStringLiteral("NickLabel1"));
    auto* third = v.findChild<QLabel*>(QStringLiteral("NickLabel2"));
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(first->pos(), v.KanjiPanel().topLeft() + QPoint(5, 5));
    EXPECT_EQ(second->y(), first->y());
    EXPECT_EQ(second->x(), first->x() + first->width() + 10);
    EXPECT_EQ(third->x(), first->x());
    EXPECT_EQ(third->y(), first->y() + first->height() + 5);
    EXPECT_EQ(first->width(), QFontMetrics(first->font()).horizontalAdvance(first->text()) + 12);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(second, &enter);
    EXPECT_EQ(hinted, kan);
    EXPECT_EQ(at, second->mapToGlobal(QPoint(0, second->height() + 10)));
    // Without "Show kanji meaning" no frame.
    v.SetDisplay(false, true, true);
    EXPECT_TRUE(v.NickTexts().isEmpty());
}

// A comment longer than its box takes the room it needs from the panel's
// height; the panel keeps its width.
TEST_F(CalligraphyViewTest, LongCommentTakesRoomFromTheKanjiPanel) {
    TClgrFrame v;
    v.resize(220, 320);  // room for a square panel, a box of three lines under it
    v.show();
    v.StartingOperations(QString(), QString(), QStringLiteral("01110"));  // cell 0: the Ming style
    v.DrawAll(0);
    auto* memo = v.findChild<QTextEdit*>(QStringLiteral("FontMemo"));
    ASSERT_NE(memo, nullptr);
    ASSERT_FALSE(v.Comment().isEmpty());
    const QRect panel = v.KanjiPanel();
    EXPECT_EQ(panel.width(), 220 - 2 * 5);
    EXPECT_LT(panel.height(), panel.width());
    EXPECT_EQ(memo->geometry().bottom() + 1, v.height() - 5);
    EXPECT_EQ(panel.bottom() + 1 + 3, memo->y());
    QTextDocument text;
    text.setDefaultFont(memo->font());
    text.setPlainText(memo->toPlainText());
    text.setTextWidth(memo->width() - 2 * memo->frameWidth());
    EXPECT_GE(memo->height(), int(text.size().height()));
    EXPECT_EQ(memo->verticalScrollBar()->maximum(), 0);  // the whole comment on view
}

}  // namespace
