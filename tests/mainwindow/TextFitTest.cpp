// Every panel of the real main window, started on the full default database,
// in each interface language at the smallest and the largest radical button
// size: visible labels, buttons and tabs show their whole text, and that text
// is in the interface language.
#include "common/BoxAnswerer.h"
#include "common/FullDatabaseWindow.h"
#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "drills/GroupFile.h"
#include "entry/EntryPainter.h"
#include "entry/widgets/Details.h"
#include "entry/widgets/Entry.h"
#include "mainwindow/widgets/FloatingHintsSetup.h"
#include "mainwindow/widgets/LanguageSwitch.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/options/OptionsSetup.h"
#include "platform/os/Folders.h"
#include "search/RadicalTableInfo.h"
#include "search/widgets/RadicalTableFrame.h"
#include "settings/OptionsPages.h"
#include "settings/widgets/OptionsFrame.h"
#include "settings/DisplayEnvironment.h"
#include "toolkit/ControlGeometry.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <set>

#include <gtest/gtest.h>

namespace {

struct Setting {
    const char* edition;
    int language;
    int buttonSize;
};

std::string name(const Setting& s) {
    const char* lang[] = {"", "English", "Russian", "Italian"};
    return std::string(s.edition) + "_" + lang[s.language] + "_" + std::to_string(s.buttonSize);
}
void PrintTo(const Setting& s, std::ostream* os) { *os << name(s); }

// Words of one language that the other two never use as they stand. A text
// holding one of them in the wrong interface language was left untranslated.
const QSet<QString>& englishOnlyWords() {
    static const QSet<QString> w{
        "the", "of", "and", "with", "from", "to", "by", "for", "show", "hide", "search", "words", "word",
        "table", "radical", "radicals", "depth", "grade", "pad", "kanji->words", "entry", "details", "options",
        "help", "group", "groups", "switch", "mode", "clear", "page", "settings", "fonts", "colours",
        "flashcards", "strokes", "meaning", "reading", "list", "all", "none", "new", "delete", "add", "save",
        "open", "close", "cancel", "yes", "no", "about", "back", "next", "previous", "random", "decomposition",
        "stroke", "order", "found", "nothing", "selected", "information", "frequency", "level", "choice", "input",
        "slideshow", "download", "speed", "cycle", "source", "other", "files", "enter"};
    return w;
}
const QSet<QString>& italianOnlyWords() {
    static const QSet<QString> w{"il", "della", "delle", "dei", "degli", "per", "con", "cerca", "mostra", "nascondi",
                                 "parole", "radicali", "tavola", "impostazioni", "gruppi", "gruppo", "voce",
                                 "scomposizione", "tratti", "profondità", "aiuto", "opzioni", "dettagli"};
    return w;
}

// Texts that read the same in more than one language: names, codes, signs.
const QSet<QString>& sharedTexts() {
    static const QSet<QString> t{"OK", "Kanji", "SKIP", "JIS", "Unicode", "Quillo", "kotoba", "samples", "Hepburn",
                                 "Kunrei", "Nippon", "Romaji", "Rōmaji", "Kana", "Tab", "Enter", "Esc", "Ctrl",
                                 "Shift", "Alt", "Aa", "ON", "KUN", "Zorvane", "Velmora", "Open JTalk", "espeak-ng",
                                 "Windows", "Linux", "Qt", "SQLite", "On", "Kun", "Pad",
                                 "ОК"};  // the Cyrillic OK of the options page, the same in every language
    return t;
}

bool hasCyrillic(const QString& s) {
    for (QChar c : s)
        if (c.unicode() >= 0x400 && c.unicode() <= 0x4FF) return true;
    return false;
}

QStringList latinWords(const QString& s) {
    static const QRegularExpression re(QStringLiteral("[A-Za-zÀ-ÿ\\->]{2,}"));
    QStringList out;
    for (auto it = re.globalMatch(s); it.hasNext();) out << it.next().captured().toLower();
    return out;
}

// Why `text` is not in `language`, or empty. `data` are texts of the
// dictionary and the group files (group names and descriptions, the kanji's
// meaning), which follow the data rather than the interface.
QString foreignText(const QString& text, int language, const QStringList& data = {}) {
    QString plain = QString(text).remove(QLatin1Char('&'));
    for (const QString& d : data) plain.replace(d, QString(), Qt::CaseInsensitive);
    plain = plain.trimmed();
    if (plain.isEmpty() || sharedTexts().contains(plain)) return {};
    const QStringList words = latinWords(plain);
    switch (language) {
    case LangRussian:
        // Russian texts may quote a Latin name; all-Latin texts are English left behind.
        if (!hasCyrillic(plain))
            for (const QString& w : words)
                if (englishOnlyWords().contains(w) || italianOnlyWords().contains(w)) return QStringLiteral("not Russian");
        return {};
    case LangItalian:
        if (hasCyrillic(plain)) return QStringLiteral("Cyrillic");
        for (const QString& w : words)
            if (englishOnlyWords().contains(w)) return QStringLiteral("English word \"%1\"").arg(w);
        return {};
    default:
        if (hasCyrillic(plain)) return QStringLiteral("Cyrillic");
        for (const QString& w : words)
            if (italianOnlyWords().contains(w)) return QStringLiteral("Italian word \"%1\"").arg(w);
        return {};
    }
}

int textWidth(const QWidget* w, const QString& text) {
    return w->fontMetrics().horizontalAdvance(QString(text).remove(QLatin1Char('&')));
}

// How many pixels the text of `w` lacks, 0 when it fits.
int missingWidth(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->text().isEmpty() || Qt::mightBeRichText(l->text()) || l->textFormat() == Qt::RichText) return 0;
        const QRect r = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        if (l->wordWrap()) {
            // A wrapped label must be tall enough for all its lines.
            const QRect need = l->fontMetrics().boundingRect(r, Qt::TextWordWrap | int(l->alignment()), l->text());
            return need.height() > r.height() + 1 ? need.height() - r.height() : 0;
        }
        int widest = 0;
        for (const QString& line : l->text().split(QLatin1Char('\n'))) widest = std::max(widest, textWidth(l, line));
        return std::max(0, widest - r.width());
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        if (b->text().isEmpty()) return 0;
        if (auto* t = qobject_cast<QToolButton*>(w))
            if (t->toolButtonStyle() == Qt::ToolButtonIconOnly && !t->icon().isNull()) return 0;
        int need = 0;
        for (const QString& line : b->text().split(QLatin1Char('\n'))) need = std::max(need, textWidth(b, line));
        if (!b->icon().isNull()) need += b->iconSize().width() + 4;
        if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            QStyleOptionButton opt;
            opt.initFrom(b);
            const bool check = qobject_cast<QCheckBox*>(w);
            need += b->style()->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth, &opt, b);
            need += b->style()->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing,
                                            &opt, b);
        } else {
            need += 4;  // the frame's edges
        }
        return std::max(0, need - b->width());
    }
    return 0;
}

// How many pixels of the text of `w` a parent cuts off on the right. Inside
// a scroll area the content scrolls, so the walk stops there.
int cutByParent(QWidget* w, int textRight) {
    int right = textRight;  // in w's parent's coordinates
    QWidget* child = w;
    for (QWidget* p = w->parentWidget(); p && child != child->window(); child = p, p = p->parentWidget()) {
        if (qobject_cast<QAbstractScrollArea*>(p->parentWidget())) return 0;
        if (right > p->width() + 1) return right - p->width();
        right = p->mapToParent(QPoint(right, 0)).x();
    }
    return 0;
}

// Where the text of `w` ends, in its parent's coordinates.
int textRight(QWidget* w, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) widest = std::max(widest, textWidth(w, line));
    int need = std::min(w->width(), widest + 8);
    if (auto* l = qobject_cast<QLabel*>(w); l && (l->alignment() & (Qt::AlignRight | Qt::AlignHCenter)))
        need = w->width();
    return w->x() + need;
}

// The entry's pages (the entry and its details) write their fixed texts in
// the language of the data as well as the interface's.
bool insideEntry(const QWidget* w) {
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (qobject_cast<const TEntry*>(p) || qobject_cast<const TDetailsForm*>(p)) return true;
    return false;
}

class TextFit : public testsupport::FullDatabaseWindowTest, public ::testing::WithParamInterface<Setting> {
protected:
    // The stroke-order tab, opened online with no address set, fails to ask
    // for its diagram and says so in a box.
    testsupport::BoxAnswerer boxes;
    TextFit() {
        edition = QString::fromLatin1(GetParam().edition);
        startInSetUp = false;
    }
    void SetUp() override {
        const Setting s = GetParam();
        FullDatabaseWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The edition's stock flashcard groups, made with the shared database.
        for (const char* f : {"samples.kdg", "kotoba.kdg"}) {
            const QString from = testsupport::FullDatabaseStockGroupFile(edition, QLatin1String(f));
            if (from.isEmpty()) continue;
            QFile::copy(from, QDir(folder).filePath(QLatin1String(f)));
            std::vector<drills::TDG> groups;
            drills::ReadGroupsFile(from, {}, groups);
            for (const drills::TDG& g : groups)
                for (const QString& t : {g.Name, g.Description})
                    if (!t.isEmpty()) dataTexts << t;
        }
        // Longest first, so a name inside a longer one goes with it.
        std::sort(dataTexts.begin(), dataTexts.end(),
                  [](const QString& a, const QString& b) { return a.size() > b.size(); });
        start();
        if (HasFatalFailure()) return;
        // A full-HD desktop; the offscreen screen is smaller than any real one.
        setWorkArea(1920, 1080);
        RadicalButtonSize = s.buttonSize;
        arrangeThreePanels();
        // The Italian interface comes with the Italian master database;
        // its flag alone stands for it here, the dictionary data stay English.
        const auto switchTo = [this](int language) {
            ItalianDatabase = language == LangItalian;
            InterfaceLanguage = language == LangRussian ? LangRussian : LangEnglish;
            AllLanguageSwitches(*form);
        };
        // The panels speak the edition's other language first: what is
        // checked is what the switch wrote, not what they were made with.
        const int other = RussianEdition ? (s.language == LangRussian ? LangEnglish : LangRussian)
                                         : (s.language == LangItalian ? LangEnglish : LangItalian);
        switchTo(other);
        ASSERT_EQ(InterfaceLanguage, other);
        switchTo(s.language);
        ASSERT_EQ(InterfaceLanguage, s.language);
        const int sei = KanjiNumberOfCharacter(U'生');
        ASSERT_GT(sei, 0);
        dataTexts << KanjiArray[size_t(sei)].Nick;
        // The radical hint's preview names its radical as the hint does, from
        // the data: in velmora the Russian name under either interface.
        const HintChoices hints = HintChoices::FromStrings(form->Settings.KanjiHintSettings, form->Settings.RadicalHintSettings);
        dataTexts << RadicalHintItem(*form, 2061, 4, RadicalTableInfo[4][9], hints, 12, true).first;
        form->InsertEntry(sei);
        QApplication::processEvents();
    }
    // Every visible text of the window as it stands now, checked once.
    void check(const QString& where) {
        QApplication::processEvents();
        // Pictures of each step for a look by hand.
        if (const QString shots = qEnvironmentVariable("KD_TEXTFIT_SHOTS"); !shots.isEmpty())
            form->grab().save(QDir(shots).filePath(QString::fromStdString(name(GetParam())) + QLatin1Char('-') +
                                                   QString(where).replace(QLatin1Char(' '), QLatin1Char('_')) +
                                                   QStringLiteral(".png")));
        for (QWidget* w : form->findChildren<QWidget*>()) {
            if (!w->isVisible() || w->window() != form.get()) continue;
            QString text;
            if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
            else if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
            else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
                checkTabs(tabs, where);
                continue;
            } else continue;
            if (text.isEmpty()) continue;
            const QString key = describe(w, text);
            if (seen.count(key)) continue;
            seen.insert(key);
            if (const int lack = missingWidth(w))
                ADD_FAILURE() << where.toStdString() << ": \"" << text.toStdString() << "\" (" << className(w)
                              << " " << w->objectName().toStdString() << ") lacks " << lack << " px of "
                              << w->width() << "x" << w->height();
            else if (!Qt::mightBeRichText(text))
                if (const int cut = cutByParent(w, textRight(w, text)))
                    ADD_FAILURE() << where.toStdString() << ": \"" << text.toStdString() << "\" (" << className(w) << " "
                                  << w->objectName().toStdString() << ") is cut " << cut << " px by "
                                  << className(w->parentWidget());
            // What the entry draws follows the data as well as the interface.
            if (insideEntry(w) || Qt::mightBeRichText(text)) continue;
            // The count of a flashcard group reads in English in the Italian
            // interface too: its pieces are the English ones.
            static const QRegularExpression groupCount(
                QStringLiteral("^(Group contains|Totally) \\d+ (kanji|words)( and \\d+ (kanji|words))?$"),
                QRegularExpression::MultilineOption);
            // Texts that have no Italian of their own read in English there,
            // exactly as English writes them.
            static const QSet<QString> englishInItalian{
                "Swap left and right panels", "Customized scaling factor", "for the second monitor:",
                "Use Tab key for navigation through tabs", "Maximum bitmap:",
                "Multiple choice", "Manual input", "Plain run", "Slideshow", "Data to guess", "Data to show",
                "Cursive calligraphy", "Enter", "Erase", "Remove hint", "Actions", "Correct answers:", "Deleted",
                "Continue", "Word in Japanese:", "Other files:", "(kanji by topics)", "(Japanese words)",
                "(kanji by JLPT levels)", "The chosen font doesn't contain this rare kanji",
                "Switch to Japanese words from \"kotoba\" file", "Switch to kanji characters from \"samples\" file",
                "The group is empty!", "Test completed", "Test interrupted",
                "Popup hints for interface elements", "Word utility marks:", "Speech synthesis icons:",
                "in the phonetic dictionary", "in the kanji dictionary",
                "Show transcriptions only as a popup hint on the icon", "Recognize and show kana sequences",
                "Buttons above, canvas below"};
            // So does the calligraphy font's status after its name.
            static const QRegularExpression fontStatus(
                QStringLiteral("\\((default|custom|instead of( the missing)? [^)]*)\\)$"));
            QString checked = text;
            if (GetParam().language == LangItalian) {
                checked.remove(groupCount).remove(fontStatus);
                // A long caption may be wrapped over lines.
                if (englishInItalian.contains(QString(checked).replace(QLatin1Char('\n'), QLatin1Char(' ')))) checked.clear();
            }
            const QString why = foreignText(checked, GetParam().language, dataTexts);
            if (!why.isEmpty())
                ADD_FAILURE() << where.toStdString() << ": \"" << text.toStdString() << "\" (" << className(w) << " "
                              << w->objectName().toStdString() << ") " << why.toStdString();
        }
    }
    void checkTabs(QTabBar* tabs, const QString& where) {
        int needed = 0;
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i)) continue;
            const QString t = tabs->tabText(i);
            const QString key = describe(tabs, t);
            needed += tabs->tabRect(i).width();
            if (seen.count(key)) continue;
            seen.insert(key);
            if (tabs->tabRect(i).width() < textWidth(tabs, t) + 8)
                ADD_FAILURE() << where.toStdString() << ": tab \"" << t.toStdString() << "\" is cut";
            const QString why = foreignText(t, GetParam().language);
            if (!why.isEmpty()) ADD_FAILURE() << where.toStdString() << ": tab \"" << t.toStdString() << "\" " << why.toStdString();
        }
        // Scroll arrows mean some tab is out of sight.
        if (tabs->sizeHint().width() > tabs->width() && seen.insert(describe(tabs, "arrows")).second)
            ADD_FAILURE() << where.toStdString() << ": the tabs need " << tabs->sizeHint().width() << " px of "
                          << tabs->width();
    }
    static std::string className(QWidget* w) { return w->metaObject()->className(); }
    static QString describe(QWidget* w, const QString& text) {
        return QString::number(quintptr(w)) + QLatin1Char('|') + text + QLatin1Char('|') + QString::number(w->width());
    }

    std::set<QString> seen;
    QStringList dataTexts;
};

TEST_P(TextFit, EveryPanelFitsAndSpeaksTheInterfaceLanguage) {
    check(QStringLiteral("start"));
    // The entry tabs, each in turn.
    for (int i = 0; i < form->EntryTabControl->count(); ++i) {
        form->EntryTabControl->setCurrentIndex(i);
        check(QStringLiteral("entry tab ") + form->EntryTabControl->tabText(i));
    }
    form->EntryTabControl->setCurrentIndex(0);
    // The left column's frames: words, list, radical, options, help.
    for (int i = 0; i < form->LeftToolBarButtons.size(); ++i) {
        form->LeftToolBarButtons[i]->click();
        check(QStringLiteral("left ") + form->LeftToolBarButtons[i]->text());
        if (i == 3)
            if (TOptsFrame* opts = OptionsPageOf(*form))
                for (int p = 0; p < OptionsSubPageCount; ++p) {
                    opts->OpenSubPage(OptionsSubPage(p));
                    check(QStringLiteral("options page %1").arg(p));
                }
    }
    // The right column's frames: table, pad, flashcards, groups.
    for (int i = 1; i < form->RightToolBarButtons.size(); ++i) {
        form->RightToolBarButtons[i]->click();
        check(QStringLiteral("right ") + form->RightToolBarButtons[i]->text());
        if (i == 1) {
            // The table's modes each put up their notice.
            for (RadicalTableMode m : {RadicalTableMode::RadicalInfo, RadicalTableMode::RadicalsToWords,
                                       RadicalTableMode::KanjiToWords}) {
                form->RM->ModeSwitch(m);
                check(QStringLiteral("table mode %1").arg(int(m)));
            }
            form->RM->ModeSwitch(RadicalTableMode::Selection);
        }
    }
}

const Setting kSetups[] = {
    {"zorvane", LangEnglish, 16}, {"zorvane", LangEnglish, 48}, {"velmora", LangRussian, 16},
    {"velmora", LangRussian, 48}, {"zorvane", LangItalian, 16}, {"zorvane", LangItalian, 48},
    {"velmora", LangEnglish, 16}, {"velmora", LangEnglish, 48},
};

INSTANTIATE_TEST_SUITE_P(Languages, TextFit, ::testing::ValuesIn(kSetups),
                         [](const auto& info) { return name(info.param); });

}  // namespace
