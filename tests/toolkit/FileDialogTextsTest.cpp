#include "data/ProgramState.h"
#include "toolkit/FileDialogTexts.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

using filedialogs::Dialog;

const Dialog kAll[] = {Dialog::CreateGroupFile,  Dialog::OpenGroupFile,      Dialog::SaveGroupFile,
                       Dialog::ExportGroup,      Dialog::SaveDrawing,        Dialog::OpenDrawing,
                       Dialog::SaveRadicalPicture, Dialog::SaveCalligraphy, Dialog::SaveKanjiPicture,
                       Dialog::OpenDatabase};

// The patterns the dialog filters by, filter by filter.
QStringList patterns(const QString& filter) {
    QStringList out;
    static const QRegularExpression inBrackets(QStringLiteral("\\(([^)]*)\\)"));
    for (const QString& f : filter.split(QStringLiteral(";;"))) {
        const QRegularExpressionMatch m = inBrackets.match(f);
        out << (m.hasMatch() ? m.captured(1) : QStringLiteral("<none>"));
    }
    return out;
}

// The words a user reads: the filters' descriptions and the title.
QString described(const filedialogs::Texts& t) {
    QString s = t.title;
    for (const QString& f : t.filter.split(QStringLiteral(";;"))) s += QLatin1Char(' ') + f.section(QLatin1Char('('), 0, 0);
    return s;
}

class FileDialogTexts : public ::testing::Test {
protected:
    void TearDown() override { ResetProgramState(); }
};

// Every language filters by the same patterns as English, and the Russian
// interface shows no English word (acronyms like BMP aside) in a dialog's title or filter names.
TEST_F(FileDialogTexts, EachLanguageNamesTheSameFilesInItsOwnWords) {
    for (const Dialog d : kAll) {
        SCOPED_TRACE(int(d));
        InterfaceLanguage = LangEnglish;
        const filedialogs::Texts en = filedialogs::For(d, 48);
        ASSERT_FALSE(en.title.isEmpty());
        ASSERT_FALSE(patterns(en.filter).contains(QStringLiteral("<none>"))) << en.filter.toStdString();
        for (const int lang : {LangRussian, LangItalian}) {
            SCOPED_TRACE(lang);
            InterfaceLanguage = lang;
            const filedialogs::Texts t = filedialogs::For(d, 48);
            EXPECT_EQ(patterns(t.filter), patterns(en.filter)) << t.filter.toStdString();
            // The two picture dialogs keep one title in every language (below).
            const bool oneTitle = d == Dialog::SaveRadicalPicture || d == Dialog::SaveKanjiPicture;
            if (oneTitle) EXPECT_EQ(t.title, en.title);
            else EXPECT_NE(t.title, en.title);
            if (lang == LangRussian && d != Dialog::SaveRadicalPicture) {
                // The database and drawing filters are one text in every
                // language (below): the title only.
                static const QRegularExpression latinWord(QStringLiteral("[a-z]{2,}"));
                const bool oneFilter =
                    d == Dialog::OpenDatabase || d == Dialog::SaveDrawing || d == Dialog::OpenDrawing;
                const QString words = oneFilter ? t.title
                                      : oneTitle                ? described({QString(), t.filter})
                                                                : described(t);
                EXPECT_FALSE(words.contains(latinWord)) << words.toStdString();
            }
        }
    }
}

// The kanji picture's dialog names the size saved, in one title whatever
// the language.
TEST_F(FileDialogTexts, KanjiPictureTitleNamesItsSize) {
    struct Case {
        int size;
        const char* title;
    };
    for (const int lang : {LangEnglish, LangRussian, LangItalian}) {
        InterfaceLanguage = lang;
        for (const Case c : {Case{16, "Save bitmap 16x16"}, Case{24, "Save bitmap 24x24"}, Case{48, "Save bitmap 48x48"}})
            EXPECT_EQ(filedialogs::For(Dialog::SaveKanjiPicture, c.size).title, QString::fromLatin1(c.title)) << lang;
    }
}

// The radical picture's dialog has one title, whatever the language and the
// size of the picture saved.
TEST_F(FileDialogTexts, RadicalPictureTitleIsTheSameEverywhere) {
    for (const int lang : {LangEnglish, LangRussian, LangItalian}) {
        InterfaceLanguage = lang;
        for (const int size : {24, 48})
            EXPECT_EQ(filedialogs::For(Dialog::SaveRadicalPicture, size).title, QStringLiteral("Save Bitmap 24x24"))
                << lang << " " << size;
    }
}

// Create and Open name the group files differently from Save as.
TEST_F(FileDialogTexts, GroupFileDialogsNameTheirFiles) {
    InterfaceLanguage = LangEnglish;
    const struct {
        Dialog dialog;
        const char* filter;
    } cases[] = {
        {Dialog::CreateGroupFile, "Kanji drill groups (*.kdg)"},
        {Dialog::OpenGroupFile, "Kanji drill groups (*.kdg)"},
        {Dialog::SaveGroupFile, "Flashcard group files (*.kdg)"},
    };
    for (const auto& c : cases) EXPECT_EQ(filedialogs::For(c.dialog).filter, QString::fromUtf8(c.filter)) << int(c.dialog);
}

// The open-database and the drawing dialogs' filters read the same in every language.
TEST_F(FileDialogTexts, DatabaseFilterIsOneTextInEveryLanguage) {
    for (const int lang : {LangEnglish, LangRussian, LangItalian}) {
        InterfaceLanguage = lang;
        EXPECT_EQ(filedialogs::For(Dialog::OpenDatabase).filter, QStringLiteral("Database files (*.db)")) << lang;
        for (const Dialog d : {Dialog::SaveDrawing, Dialog::OpenDrawing})
            EXPECT_EQ(filedialogs::For(d).filter, QStringLiteral("written kanji structure (*.wks)")) << lang;
    }
}

}  // namespace
