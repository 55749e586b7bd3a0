// The details tab on fixture rows (offscreen): codes, JIS set, JLPT and
// frequency, the key row and its index, book values, and the format menu
// changing what is shown and the settings string at once.
#include "EntryFixture.h"
#include "common/ProgramGlobals.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/DetailsFormat.h"
#include "entry/EntryPainter.h"
#include "entry/widgets/Details.h"
#include "platform/db/Database.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "toolkit/ControlGeometry.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPixmap>

#include <QTest>

#include <gtest/gtest.h>

namespace {

using entrytest::KanjiFixture;

QString u(const char* s) { return QString::fromUtf8(s); }

class DetailsForm : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        ClearKanjiArrays();
        InterfaceLanguage = LangEnglish;
        russianEdition = RussianEdition;
        RussianEdition = false;  // no Russian dictionary row: position 24 stays "0"
        DetailsSettingsString.clear();
        BushuArray.fill(TBushu{});  // the tab builds it from its (empty) radical table
        f.addRow(1, {{"Nick", "water*"}, {"Str", "4"}, {"Utility", "1"}, {"Uncd", QString::number(0x6C34)},
                     {"FrOfUse", "223"}, {"Bushu", "*85*"}, {"Dicts", "#2M1234/3,567B34S22"}});
        f.addRow(2966, {{"Nick", "bow*"}, {"Str", "3"}, {"Utility", "20"}, {"Uncd", QString::number(0x5F0C)},
                        {"Bushu", "*57*1*"}, {"Dicts", ""}});
        f.addRow(7000, {{"Nick", "rare*"}, {"Str", "12"}, {"Utility", "62"}, {"Uncd", QString::number(0x4E02)}});
    }
    void TearDown() override {
        RussianEdition = russianEdition;
        ResetProgramState();
        ClearKanjiArrays();
        DetailsSettingsString.clear();
    }
    static void trigger(TDetailsForm& form, const char* name) {
        QAction* a = nullptr;
        for (QAction* x : form.formatMenu()->findChildren<QAction*>())
            if (x->objectName() == u(name)) a = x;
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    }
    KanjiFixture f;
    bool russianEdition = false;
};

TEST_F(DetailsForm, ShowsCodesSetLevelFrequencyKeyAndBooks) {
    TDetailsForm form;
    form.resize(420, 600);
    form.setConnection(&f.connection());
    int history = 0;
    form.CheckArrowsAndHints = [&](int nomer) { history = nomer; };
    form.ShowDetails(1);
    EXPECT_EQ(form.shownKanji(), 1);
    EXPECT_EQ(history, 1);
    struct Expect {
        const char* label;
        const char* text;
    };
    const Expect expected[] = {
        {"UnicodeValueLabel", "6C34"},
        {"JISValueLabel", "3021"},
        {"EUCValueLabel", "B0A1"},
        {"ShiftJISValueLabel", "889F"},
        {"StandardSetLabel", "JIS X 0208,  Level 1"},
        {"JLPTLabel", "JLPT 2"},
        {"FrOfUseLabel", "Frequency: 223"},
        {"BushuLabel", "85"},
        // Without a radical table the key counts no strokes: 4 remain.
        {"CodeLabel", "85.4"},
        {"GreatDictPageLabel", "(vol. 3, page 567)"},
        {"StrokesLabel", "4"},
    };
    for (const Expect& e : expected) EXPECT_EQ(form.text(u(e.label)), u(e.text)) << e.label;
    EXPECT_TRUE(form.text(u("OrLabel")).isEmpty());
}

// With the master database the books' indices come from its own columns: C,
// D and P, each read whole; the other books show nothing.
TEST_F(DetailsForm, MasterDatabaseReadsItsOwnIndexColumns) {
    for (const char* column : {"RefC", "RefD", "RefP"})
        f.connection().exec(QStringLiteral("Alter table Kanji add column %1").arg(QLatin1String(column)));
    f.connection().exec(u("Update Kanji set RefC = '4321', RefD = '765a', RefP = '98' where Nomer = 1"));
    MasterDatabaseInUse = true;
    TDetailsForm form;
    form.resize(420, 600);
    form.setConnection(&f.connection());
    form.ShowDetails(1);
    QStringList values;
    for (int i = 0; QLabel* value = form.findChild<QLabel*>(QStringLiteral("BookValueLabel%1").arg(i)); ++i)
        if (!value->isHidden() && !value->text().isEmpty()) values << value->text();
    MasterDatabaseInUse = false;
    EXPECT_TRUE(values.contains(u("4321"))) << values.join(u("|")).toStdString();
    EXPECT_TRUE(values.contains(u("765a"))) << values.join(u("|")).toStdString();
    // The "Dicts" text of an edition is not read: its B and S indices stay out.
    EXPECT_FALSE(values.contains(u("34"))) << values.join(u("|")).toStdString();
    EXPECT_FALSE(values.contains(u("22"))) << values.join(u("|")).toStdString();
}

// Each book row's value stands DetailsGap (14) right of its own caption,
// the great dictionary's page as far right of its value, all on the row's
// line; a narrow tab lets the rows scroll rather than wrap or cut them.
TEST_F(DetailsForm, BookValuesStandAfterTheirOwnCaptions) {
    for (int width : {420, 160}) {
        TDetailsForm form;
        form.resize(width, 600);
        form.setConnection(&f.connection());
        form.ShowDetails(1);
        int shown = 0;
        const auto label = [&](const QString& name) { return form.findChild<QLabel*>(name); };
        for (int i = 0; label(QStringLiteral("BookLabel%1").arg(i)); ++i) {
            const QLabel* caption = label(QStringLiteral("BookLabel%1").arg(i));
            const QLabel* value = label(QStringLiteral("BookValueLabel%1").arg(i));
            ASSERT_NE(value, nullptr);
            if (caption->isHidden()) continue;
            ++shown;
            EXPECT_EQ(value->x(), caption->x() + caption->width() + 14) << width << " " << i;
            EXPECT_EQ(value->y(), caption->y()) << width << " " << i;
            EXPECT_LE(value->x() + value->width(), value->parentWidget()->width()) << width << " " << i;
        }
        EXPECT_GT(shown, 0);
        const QLabel* page = form.findChild<QLabel*>(u("GreatDictPageLabel"));
        ASSERT_TRUE(page && !page->isHidden());
        const QLabel* great = label(QStringLiteral("BookValueLabel0"));
        EXPECT_EQ(page->x(), great->x() + great->width() + 14) << width;
        EXPECT_EQ(page->y(), great->y()) << width;
        EXPECT_LE(page->x() + page->width(), page->parentWidget()->width()) << width;
    }
}

TEST_F(DetailsForm, KanjiOutsideTheSetAndTwoKeys) {
    TDetailsForm form;
    form.resize(420, 600);
    form.setConnection(&f.connection());
    form.ShowDetails(2966);
    EXPECT_EQ(form.text(u("JISValueLabel")), u("5021"));
    EXPECT_EQ(form.text(u("StandardSetLabel")), u("JIS X 0208,  Level 2"));
    EXPECT_EQ(form.text(u("OrLabel")), u("or"));
    EXPECT_EQ(form.text(u("Bushu2Label")), u("1"));
    // The second key's picture shows the hand only when its radical has a table cell.
    const QLabel* key2 = form.findChild<QLabel*>(u("Bushu2Image"));
    ASSERT_NE(key2, nullptr);
    EXPECT_EQ(key2->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(form.findChild<QLabel*>(u("BushuImage"))->cursor().shape(), Qt::PointingHandCursor);
    BushuArray[1].X = 1;
    BushuArray[1].Y = 1;
    form.ShowDetails(2966);
    EXPECT_EQ(key2->cursor().shape(), Qt::PointingHandCursor);
    // Files built before the builder put one "*" between the keys hold "**"
    // there: both keys show all the same.
    for (const char* stored : {"*57**1*", "*57*1*"}) {
        db::Statement st(f.connection(), u("Update Kanji set Bushu=? where Nomer=2966"));
        st.bind(1, u(stored)).run();
        form.ShowDetails(2966);
        EXPECT_EQ(form.text(u("BushuLabel")), u("57")) << stored;
        EXPECT_EQ(form.text(u("Bushu2Label")), u("1")) << stored;
        EXPECT_FALSE(form.findChild<QLabel*>(u("Bushu2Label"))->isHidden()) << stored;
        EXPECT_FALSE(form.findChild<QLabel*>(u("OrLabel"))->isHidden()) << stored;
    }
    EXPECT_TRUE(form.text(u("JLPTLabel")).isEmpty());
    EXPECT_TRUE(form.text(u("FrOfUseLabel")).isEmpty());
    form.ShowDetails(7000);
    EXPECT_EQ(form.text(u("UnicodeValueLabel")), u("4E02"));
    EXPECT_TRUE(form.text(u("JISValueLabel")).isEmpty());
    EXPECT_TRUE(form.text(u("EUCValueLabel")).isEmpty());
    EXPECT_EQ(form.text(u("StandardSetLabel")), u("JIS X 0213"));
    // A number the table lacks leaves the tab as it was.
    form.ShowDetails(12345);
    EXPECT_EQ(form.shownKanji(), 7000);
}

// The big kanji's panel is sized as the entry's: by the main-kanji font's
// line, or 60 for a glyph from the sheets; the stroke count follows it.
TEST_F(DetailsForm, KanjiPanelFollowsTheMainKanjiFontOrTheSheets) {
    testsupport::ProgramGlobalsScope globals;
    const FontScale scale;
    SetDefaultFontsAndColors(DisplayFontsAndColors, InitializeFonts(scale), scale);
    RadicalButtonSize = 24;
    WorkScale = 1;
    const struct {
        double fontSize;
        int source, kanji, panel;
    } cases[] = {
        {60, GlyphSourceFont, 1, 64},
        {100, GlyphSourceFont, 1, 104},
        {100, GlyphSourceSheets, 1, 60},
        {100, GlyphSourceSheets, 7000, 104},
    };
    TDetailsForm form;
    form.resize(420, 600);
    form.setConnection(&f.connection());
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fontSize << " " << c.source << " " << c.kanji);
        DisplayFontsAndColors.Fonts[dfKanji48Font].Font.Size = c.fontSize;
        BoF[0] = c.source;
        form.ShowDetails(c.kanji);
        const QLabel* panel = form.findChild<QLabel*>(u("KanjiPanel"));
        const QLabel* strokes = form.findChild<QLabel*>(u("StrokesLabel"));
        ASSERT_TRUE(panel && strokes);
        EXPECT_EQ(panel->size(), QSize(c.panel, c.panel));
        EXPECT_EQ(panel->pixmap().size(), QSize(c.panel - 2, c.panel - 2));
        EXPECT_EQ(strokes->x(), panel->x() + panel->width() + 6);
        EXPECT_EQ(strokes->y() + strokes->height(), panel->y() + panel->height() + 2);
        // The grade caption centred over the panel, its foot 2 above it.
        const QLabel* grade = form.findChild<QLabel*>(u("GradeImage"));
        ASSERT_NE(grade, nullptr);
        EXPECT_EQ(grade->x(), std::max(1, panel->x() + (panel->width() - grade->width()) / 2));
        EXPECT_EQ(grade->y(), std::max(1, panel->y() - 2 - grade->height()));
    }
}

// The tab is filled as the entry is, in the colour the user gave the entry
// (the default when none), its big kanji's picture too.
TEST_F(DetailsForm, TakesTheEntrysFill) {
    testsupport::ProgramGlobalsScope globals;
    TDetailsForm form;
    form.resize(420, 600);
    form.setConnection(&f.connection());
    for (const QRgb colour : {QRgb(0xFFE0F0E0), QRgb(0)}) {
        EntryColor = colour;
        form.ShowDetails(1);
        const QRgb want = colour ? colour : DefaultEntryFill;
        const QWidget* container = form.findChild<QLabel*>(u("KanjiPanel"))->parentWidget();
        EXPECT_EQ(container->palette().color(QPalette::Window).rgba(), want);
        EXPECT_EQ(form.findChild<QLabel*>(u("KanjiPanel"))->pixmap().toImage().pixel(0, 0), want);
    }
}

// The basic meaning over the big kanji is written as the entry writes it:
// in the nick font and colour, a name of the user's own in italics.
TEST_F(DetailsForm, NickTakesTheEntrysNickFont) {
    testsupport::ProgramGlobalsScope globals;
    const FontScale scale;
    SetDefaultFontsAndColors(DisplayFontsAndColors, InitializeFonts(scale), scale);
    DisplayFontsAndColors.Fonts[dfNickFont].Font.Size = 23;
    const EntryFontAndColor nickFont = EntryHeaderFont(dfNickFont);
    TDetailsForm form;
    form.resize(420, 600);
    form.setConnection(&f.connection());
    form.UserName = [](int) { return u("brook"); };
    const struct {
        const char* nick;
        const char* text;
        bool italic;
    } cases[] = {{"water*", "Water", false}, {"water@", "Brook", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nick);
        KanjiArray[1].Nick = u(c.nick);
        form.ShowDetails(1);
        const QLabel* nick = form.findChild<QLabel*>(u("NickLabel0"));
        ASSERT_NE(nick, nullptr);
        EXPECT_EQ(form.text(u("NickLabel0")), u(c.text));
        EXPECT_EQ(nick->font().family(), nickFont.Font.family());
        EXPECT_EQ(nick->font().pixelSize(), nickFont.Font.pixelSize());
        EXPECT_EQ(nick->font().pointSizeF(), nickFont.Font.pointSizeF());
        EXPECT_EQ(nick->font().italic(), c.italic);
        EXPECT_EQ(nick->palette().color(QPalette::WindowText).rgba(), nickFont.Color);
    }
}

// The basic meaning's frames stand as over the entry's kanji: the first at
// the top about x 140 but clear of the kanji panel; a part that asks for it
// follows on its line, the others start a line under the one before.
TEST_F(DetailsForm, NickFramesStandAsOverTheEntrysKanji) {
    const struct {
        const char* nick;
        int lines;  // lines the frames take
    } cases[] = {{"water*", 1}, {"water*_*well*", 1}, {"water*stream*", 2}};
    TDetailsForm form;
    form.resize(520, 600);
    form.setConnection(&f.connection());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nick);
        KanjiArray[1].Nick = u(c.nick);
        form.ShowDetails(1);
        const QLabel* panel = form.findChild<QLabel*>(u("KanjiPanel"));
        const QLabel* first = form.findChild<QLabel*>(u("NickLabel0"));
        const QLabel* second = form.findChild<QLabel*>(u("NickLabel1"));
        ASSERT_TRUE(panel && first && second);
        EXPECT_EQ(first->y(), 2);
        EXPECT_GE(first->x(), panel->x() + panel->width() + 30);
        // About x 140; right of the kanji, and of a grade caption wider than the kanji.
        const int centre = 140 - qRound(std::max(first->width(), !second->isHidden() ? second->width() : 0) / 2.0);
        const QLabel* grade = form.findChild<QLabel*>(u("GradeImage"));
        const int panelRight = panel->x() + panel->width();
        const int gradeRight = !grade->isHidden() ? grade->x() + grade->width() : 0;
        const int x = panelRight < gradeRight && centre < gradeRight + 30 ? gradeRight + 30
                                                                          : std::max(centre, panelRight + 30);
        EXPECT_EQ(first->x(), x);
        if (second->isHidden()) continue;
        if (c.lines == 1) {
            EXPECT_EQ(second->y(), first->y());
            EXPECT_EQ(second->x(), first->x() + first->width() + 10);
        } else {
            EXPECT_EQ(second->x(), first->x());
            EXPECT_EQ(second->y(), first->y() + first->height() + 5);
        }
    }
}

// The key row stands beside the kanji with the small radical buttons or a
// middle panel of more than 11 result cells (a second key raises it: higher
// with the small buttons); otherwise under the kanji.
TEST_F(DetailsForm, KeyRowBesideTheKanjiFollowsButtonSizeAndPanelCells) {
    const int savedSize = RadicalButtonSize, savedCells = BasicCellCount;
    const double savedScale = WorkScale;
    WorkScale = 1;
    const struct {
        int buttonSize, cells, kanji;
        bool beside;
        int y;  // of the heading beside the kanji with two keys; 0: level with the kanji's foot
    } cases[] = {
        {24, 9, 1, false, 0},     {24, 11, 2966, false, 0}, {24, 12, 1, true, 0},
        {24, 12, 2966, true, 52}, {16, 9, 1, true, 0},      {16, 9, 2966, true, 40},
    };
    for (const auto& c : cases) {
        RadicalButtonSize = c.buttonSize;
        BasicCellCount = c.cells;
        TDetailsForm form;
        form.resize(520, 600);
        form.setConnection(&f.connection());
        form.ShowDetails(c.kanji);
        const QWidget* panel = form.findChild<QWidget*>(u("KanjiPanel"));
        const QLabel* heading = form.findChild<QLabel*>(u("BushuHeadingLabel"));
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(heading, nullptr);
        const QRect k = panel->geometry();
        const std::string what = std::to_string(c.buttonSize) + "/" + std::to_string(c.cells) + "/" +
                                 std::to_string(c.kanji);
        if (!c.beside) {
            EXPECT_EQ(heading->x(), 10) << what;
            EXPECT_EQ(heading->y(), k.y() + k.height() + 30) << what;
        } else {
            EXPECT_EQ(heading->x(), k.x() + k.width() + 40) << what;
            if (c.y > 0) EXPECT_EQ(heading->y(), c.y) << what;
            else EXPECT_EQ(heading->y() + heading->height(), k.y() + k.height() + 2) << what;
        }
        // The key pictures: 28 with the small buttons, else 52; the second
        // row's labels stand lower under a large picture.
        const QLabel* image = form.findChild<QLabel*>(u("BushuImage"));
        const QLabel* image2 = form.findChild<QLabel*>(u("Bushu2Image"));
        ASSERT_TRUE(image && image2);
        const int side = c.buttonSize == 16 ? 28 : 52;
        EXPECT_EQ(image->size(), QSize(side, side)) << what;
        if (c.kanji == 2966) {
            EXPECT_EQ(image2->y(), image->y() + side + 4) << what;
            const int rowY = image2->y() + (c.buttonSize == 16 ? 8 : 20);
            for (const char* name : {"OrLabel", "Bushu2Label", "Code2Label"})
                EXPECT_EQ(form.findChild<QLabel*>(u(name))->y(), rowY) << what << " " << name;
        }
    }
    // A very dense screen enlarges the key pictures by its scale.
    WorkScale = 2.5;
    TDetailsForm form;
    form.resize(520, 600);
    form.setConnection(&f.connection());
    form.ShowDetails(1);
    const QLabel* image = form.findChild<QLabel*>(u("BushuImage"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), QSize(130, 130));
    EXPECT_EQ(image->pixmap().size(), QSize(130, 130));
    WorkScale = savedScale;
    RadicalButtonSize = savedSize;
    BasicCellCount = savedCells;
}

// The tab follows the main window's resizing: a key name put away on a
// narrow tab comes back on a wide one, and the key row moves beside the
// kanji when the middle panel's cell count grows after the tab's width did.
TEST_F(DetailsForm, LayoutFollowsWidthAndCellCountAfterTheKanjiIsShown) {
    const int savedSize = RadicalButtonSize, savedCells = BasicCellCount;
    const double savedScale = WorkScale;
    WorkScale = 1;
    RadicalButtonSize = 24;
    BasicCellCount = 12;
    TDetailsForm form;
    form.resize(520, 600);
    form.setConnection(&f.connection());
    form.show();
    form.ShowDetails(1);
    BushuArray[85].Name = u("water on the left side");
    form.ShowDetails(1);
    auto* name = form.findChild<QLabel*>(u("BushuNameLabel"));
    auto* code = form.findChild<QLabel*>(u("CodeLabel"));
    auto* jlpt = form.findChild<QLabel*>(u("JLPTLabel"));
    auto* heading = form.findChild<QLabel*>(u("BushuHeadingLabel"));
    auto* panel = form.findChild<QWidget*>(u("KanjiPanel"));
    ASSERT_TRUE(name && code && jlpt && heading && panel);
    const struct {
        const char* what;
        int width;
        bool nameShown;
    } widths[] = {{"wide", 520, true}, {"narrow", 260, false}, {"wide again", 520, true}};
    for (const auto& w : widths) {
        SCOPED_TRACE(w.what);
        form.resize(w.width, 600);
        QApplication::processEvents();
        EXPECT_EQ(!name->isHidden(), w.nameShown);
        EXPECT_EQ(code->x(), w.width - 2 * 14 - jlpt->width());  // the right column, the name shown or not
        if (w.nameShown) {
            EXPECT_LE(name->x() + name->width() + 5, code->x());
        }
    }
    // The window narrows the tab's cell count after its width: under the kanji.
    BasicCellCount = 9;
    form.SetSizes();
    EXPECT_EQ(heading->x(), 10);
    EXPECT_EQ(heading->y(), panel->y() + panel->height() + 30);
    BasicCellCount = 12;
    form.SetSizes();
    EXPECT_EQ(heading->x(), panel->x() + panel->width() + 40);
    WorkScale = savedScale;
    RadicalButtonSize = savedSize;
    BasicCellCount = savedCells;
}

// The tab is made while the interface still speaks English (before the
// settings are read); shown after the start chose Russian, its fixed texts
// are Russian.
TEST_F(DetailsForm, FixedTextsFollowALanguageChosenAfterTheTabWasMade) {
    TDetailsForm form;
    form.resize(420, 600);
    form.setConnection(&f.connection());
    form.formatMenu();  // the tab's contents are made now, in English
    auto* codes = form.findChild<QLabel*>(u("CodesHeadingLabel"));
    ASSERT_NE(codes, nullptr);
    ASSERT_EQ(codes->text(), u("Codes in computer standards"));
    InterfaceLanguage = LangRussian;
    form.ShowDetails(1);
    const struct {
        const char* label;
        const char* text;
    } expected[] = {
        {"CodesHeadingLabel", "Коды в компьютерных стандартах"},
        {"IndicesHeadingLabel", "Индексы в словарях и учебниках"},
        {"BushuHeadingLabel", "Ключ"},
    };
    for (const auto& e : expected) EXPECT_EQ(form.text(u(e.label)), u(e.text)) << e.label;
}

// The format menu names books and editions by their titles in the interface
// language, never by the item's own name.
TEST_F(DetailsForm, FormatMenuNamesTheBooksInTheInterfaceLanguage) {
    const struct {
        int language;
        const char* name;
        const char* text;
    } cases[] = {
        {LangEnglish, "BusyPeople", "Course for busy people"},
        {LangRussian, "BusyPeople", "Курс для занятых людей"},
        {LangRussian, "ClassicDict", "Классический словарь иероглифов"},
        {LangRussian, "NewClassicDict", "Новый"},
        {LangRussian, "MnemonicBook6", "6-е издание"},
        {LangEnglish, "GuideBook3", "3rd esition"},
        {LangRussian, "PairTextbook2", "Учебник, 2-е издание"},
    };
    for (const auto& c : cases) {
        InterfaceLanguage = c.language;
        TDetailsForm form;
        QString shown;
        for (QAction* a : form.formatMenu()->findChildren<QAction*>()) {
            if (a->objectName() == u(c.name)) shown = a->text();
            if (!a->objectName().isEmpty()) {
                EXPECT_NE(a->text(), a->objectName()) << c.language;
            }
        }
        for (QMenu* m : form.formatMenu()->findChildren<QMenu*>()) {
            if (m->objectName() == u(c.name)) shown = m->title();
            // The codes name their submenus themselves ("JIS", "EUC").
            if (!FormatMenuBookCaption(m->objectName(), c.language).isEmpty()) {
                EXPECT_NE(m->title(), m->objectName()) << c.language;
            }
        }
        EXPECT_EQ(shown, u(c.text)) << c.name;
    }
}

TEST_F(DetailsForm, FormatMenuChangesTheTabAndTheSettingsString) {
    TDetailsForm form;
    form.resize(420, 600);
    form.setConnection(&f.connection());
    form.ShowDetails(1);
    trigger(form, "KUTEN");
    EXPECT_EQ(form.text(u("JISValueLabel")), u("16-01"));
    EXPECT_EQ(DetailsSettingsString.size(), 24);
    EXPECT_EQ(DetailsSettingsString[5], QLatin1Char('2'));
    trigger(form, "DecimalUnicode");
    EXPECT_EQ(form.text(u("UnicodeValueLabel")), QString::number(0x6C34));
    trigger(form, "NoEUC");
    EXPECT_TRUE(form.text(u("EUCValueLabel")).isEmpty());
    EXPECT_TRUE(form.text(u("EUCLabel")).isEmpty());
    trigger(form, "JISset");  // a check item: off
    EXPECT_TRUE(form.text(u("StandardSetLabel")).isEmpty());
    EXPECT_EQ(DetailsSettingsString, u("011022111000011111111110"));
    // All four codes hidden: the codes heading goes too.
    trigger(form, "NoUnicode");
    trigger(form, "NoJIS");
    trigger(form, "NoShiftJIS");
    EXPECT_TRUE(form.text(u("CodesHeadingLabel")).isEmpty());
    // A new tab starts from the stored string.
    TDetailsForm again;
    again.setConnection(&f.connection());
    again.ShowDetails(1);
    EXPECT_TRUE(again.text(u("UnicodeValueLabel")).isEmpty());
    EXPECT_TRUE(again.text(u("StandardSetLabel")).isEmpty());
}

// Each code and book submenu names its items by the values the settings
// string keeps for them: a stored string checks the item of its value, and
// choosing that item writes the same string back.
TEST_F(DetailsForm, FormatMenuItemsReadAndWriteTheirSettingPositions) {
    const struct {
        int position;  // 1-based, in the settings string
        QList<const char*> items;
    } groups[] = {
        {4, {"DecimalUnicode", "HexadecimalUnicode", "NoUnicode"}},
        {5, {"DecimalEUC", "HexadecimalEUC", "NoEUC"}},
        {6, {"DecimalJIS", "HexadecimalJIS", "KUTEN", "NoJIS"}},
        {7, {"DecimalShiftJIS", "HexadecimalShiftJIS", "NoShiftJIS"}},
        {9, {"ClassicalClassicDict", "NewClassicDict", "NoClassicDict"}},
        {10, {"CharDict1990", "CharDict2013", "LearnersDict1999", "LearnersDict2013", "NoCharDict"}},
        {11, {"PairDictMain", "PairTextbook2", "PairTextbook2011", "NoPairDict"}},
        {12, {"MnemonicBook1", "MnemonicBook6", "NoMnemonicBook"}},
        {13, {"GuideBook1", "GuideBook3", "NoGuideBook"}},
    };
    for (const auto& g : groups) {
        for (qsizetype v = 0; v < g.items.size(); ++v) {
            SCOPED_TRACE(g.items[v]);
            QString stored = u("111111111000011111111110");
            stored[g.position - 1] = QLatin1Char(char('0' + v));
            DetailsSettingsString = stored;
            TDetailsForm form;
            for (qsizetype i = 0; i < g.items.size(); ++i) {
                QAction* a = nullptr;
                for (QAction* x : form.formatMenu()->findChildren<QAction*>())
                    if (x->objectName() == u(g.items[i])) a = x;
                ASSERT_NE(a, nullptr) << g.items[i];
                EXPECT_EQ(a->isChecked(), i == v) << g.items[i];
                // The last item of each submenu is its "Don't show".
                EXPECT_EQ(a->text() == u("Don't show"), i == g.items.size() - 1) << g.items[i];
            }
            trigger(form, g.items[(v + 1) % g.items.size()]);
            EXPECT_NE(DetailsSettingsString, stored);
            trigger(form, g.items[v]);
            EXPECT_EQ(DetailsSettingsString, stored);
        }
    }
    // The Shift-JIS submenu keeps its printed title under its own name.
    TDetailsForm form;
    QMenu* shiftJis = form.formatMenu()->findChild<QMenu*>(u("ShiftJIS"));
    ASSERT_NE(shiftJis, nullptr);
    EXPECT_EQ(shiftJis->title(), u("Shift-JIS"));
}

// A double click on a code or index copies its value; on the big kanji it
// copies the kanji itself, never the picture label's empty text.
TEST_F(DetailsForm, DoubleClickCopiesAValueOrTheKanji) {
    TDetailsForm form;
    form.resize(420, 600);
    form.setConnection(&f.connection());
    form.show();
    form.ShowDetails(1);
    QClipboard* clipboard = QApplication::clipboard();
    ASSERT_NE(clipboard, nullptr);
    const struct {
        const char* label;
        QString copied;
    } cases[] = {
        {"UnicodeValueLabel", u("6C34")},
        {"KanjiPanel", QString(QChar(0x6C34))},
        {"JISValueLabel", u("3021")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        clipboard->setText(u("before"));
        auto* label = form.findChild<QLabel*>(u(c.label));
        ASSERT_NE(label, nullptr);
        QTest::mouseDClick(label, Qt::LeftButton, Qt::NoModifier, label->rect().center());
        EXPECT_EQ(clipboard->text(), c.copied);
    }
}

// The set label's line: the frequency stands on it, centred in the part
// that the set label leaves free (at least 10 right of it); JLPT stands one
// lower at the right column, pushed right of a frequency moved next to the
// set label. A line too long for the tab sends JLPT up beside the kanji
// (half-way down it) when the key row stands under the kanji, and the free
// part then runs to the tab's edge. The codes heading stands 8 below the set
// label, hidden or not.
TEST_F(DetailsForm, FrequencyAndJlptShareTheSetLabelsLine) {
    const int savedSize = RadicalButtonSize, savedCells = BasicCellCount;
    const double savedScale = WorkScale;
    WorkScale = 1;
    RadicalButtonSize = 24;
    const struct {
        const char* what;
        int width, cells;
        bool jisSet;
        bool up;
    } cases[] = {
        {"wide tab", 520, 9, true, false},
        {"wide tab, set hidden", 520, 9, false, false},
        {"narrow tab, keys under the kanji", 260, 9, true, true},
        {"narrow tab, keys beside the kanji", 260, 12, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BasicCellCount = c.cells;
        DetailsSettingsString = c.jisSet ? u("111111111000011111111110") : u("011111111000011111111110");
        TDetailsForm form;
        form.resize(c.width, 600);
        form.setConnection(&f.connection());
        form.ShowDetails(1);
        auto* set = form.findChild<QLabel*>(u("StandardSetLabel"));
        auto* freq = form.findChild<QLabel*>(u("FrOfUseLabel"));
        auto* jlpt = form.findChild<QLabel*>(u("JLPTLabel"));
        auto* codes = form.findChild<QLabel*>(u("CodesHeadingLabel"));
        auto* kanji = form.findChild<QLabel*>(u("KanjiPanel"));
        ASSERT_TRUE(set && freq && jlpt && codes && kanji);
        ASSERT_EQ(set->isHidden(), !c.jisSet);
        ASSERT_FALSE(freq->isHidden());
        ASSERT_FALSE(jlpt->isHidden());
        const int e = set->x() + set->width();
        const int column = c.width - 28 - jlpt->width();  // the right column: JLPT's right edge 2 gaps in
        // The narrow tab is too narrow for the set, frequency and JLPT on one line.
        EXPECT_EQ(e + 3 * 14 + freq->width() + jlpt->width() > c.width, c.width < 400);
        EXPECT_EQ(freq->y(), set->y());
        if (c.up) {
            EXPECT_EQ(jlpt->y(), qRound(kanji->y() + kanji->height() / 2.0));
        } else {
            EXPECT_EQ(jlpt->y(), set->y() + 1);
        }
        const int end = c.up ? c.width : column;
        const int centred = qRound(e + (end - e - freq->width()) / 2.0);
        if (centred >= e + 10) {
            EXPECT_EQ(freq->x(), centred);
            EXPECT_EQ(jlpt->x(), column);
        } else {
            EXPECT_EQ(freq->x(), e + 10);
            EXPECT_EQ(jlpt->x(), std::max(column, freq->x() + freq->width() + 10));
        }
        EXPECT_EQ(codes->y(), set->y() + set->height() + 8);
    }
    WorkScale = savedScale;
    RadicalButtonSize = savedSize;
    BasicCellCount = savedCells;
}

}  // namespace
