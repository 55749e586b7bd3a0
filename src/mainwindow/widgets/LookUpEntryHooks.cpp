// The entry area's own services: the plain-text memo, the details tab, the
// entry heading, the list badges and the column count of the entry.
#include "mainwindow/widgets/LookUp.h"

#include "data/CloseFiles.h"
#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/EntryPainter.h"
#include "entry/widgets/Details.h"
#include "settings/FontsAndColours.h"
#include "entry/widgets/Entry.h"
#include "editor/widgets/KanjiEditFrame.h"
#include "mainwindow/widgets/EditorSetup.h"
#include "toolkit/RadInfoString.h"
#include "search/Decomposition.h"
#include "search/KanjiNumberSets.h"
#include "search/RadicalTableCodes.h"
#include "search/RadicalTableInfo.h"
#include "search/SearchScope.h"
#include "search/widgets/ScopePage.h"
#include "search/widgets/SearchInputBoxes.h"
#include "settings/DisplayEnvironment.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

namespace {

// The entry hands over its plain-text copy with every kanji; a hidden memo
// takes it only when it is shown, since nobody sees it before.
class PlainTextFiller : public QObject {
public:
    // The memo itself, and the font it takes, wait for the tab's first
    // showing: nobody sees them before, and a memo costs its text document
    // and scroll bars.
    PlainTextFiller(QWidget* tab, QPlainTextEdit*& memo, std::function<QFont()> font)
        : QObject(tab), m_tab(tab), m_memo(memo), m_font(std::move(font)) {
        tab->installEventFilter(this);
    }
    void set(QString text) {
        m_text = std::move(text);
        m_pending = true;
        if (m_memo && m_memo->isVisible()) {
            fill();
            takeFocus();
        }
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show) {
            if (!m_memo) make();
            fill();
            takeFocus();
        }
        return false;
    }

private:
    void make() {
        m_memo = new QPlainTextEdit(m_tab);
        m_memo->setObjectName(QStringLiteral("PlainTextMemo"));
        m_memo->setReadOnly(true);
        m_tab->layout()->addWidget(m_memo);
        m_memo->show();
        // Its size before its text and the focus: a memo still at its
        // made-up size scrolls to keep the caret in view and shows the copy
        // from its second line once laid out.
        m_tab->layout()->activate();
    }
    // The copy is there to be selected and copied. A box the user is typing
    // in keeps the focus: the keys would go into the read-only copy.
    void takeFocus() {
        QWidget* f = QApplication::focusWidget();
        if (f && f != m_memo && (qobject_cast<QLineEdit*>(f) || qobject_cast<QComboBox*>(f))) return;
        m_memo->setFocus(Qt::OtherFocusReason);
    }
    void fill() {
        if (!m_pending) return;
        m_pending = false;
        // The font as the user has it now: it may have changed since the last entry.
        m_memo->setFont(m_font());
        m_memo->setPlainText(m_text);
        m_memo->verticalScrollBar()->setValue(0);
    }
    QWidget* m_tab;
    QPlainTextEdit*& m_memo;
    std::function<QFont()> m_font;
    QString m_text;
    bool m_pending = false;
};

// The radical table as the details tab's key row reads it.
RadicalTableSource radicalTableSource() {
    RadicalTableSource s;
    s.Info = [](int column, int row) {
        if (column < 1 || column > radtable::ColumnCount || row < 1 || row > radtable::RowCount) return QString();
        // Strings generated from the kanji carry no bushu number; the code
        // book's string of the cell's radical does.
        const QString info = RadicalTableInfo[column][row];
        if (info.indexOf(QLatin1Char('#'), 1) < 0) {
            const QString book = CodeBookInfoString(radtable::CellCode(column, row));
            if (book.indexOf(QLatin1Char('#'), 1) > 0) return book;
        }
        return info;
    };
    s.Code = [](int column, int row) { return radtable::CellCode(column, row); };
    s.GlyphNumber = [](const QString& info) { return RadInfoGlyphNumber(info); };
    s.Body = [](const QString& info) { return RadInfoBody(info); };
    s.CellOfCode = [](int code, int& column, int& row) {
        const radtable::Cell c = radtable::CellOfCode(code);
        column = c.column;
        row = c.row;
        return c.valid();
    };
    s.LastColumnStrokes = [](int row) { return radtable::LastColumnStrokes(row); };
    s.InfoByCode = [](int code, int& strokes) {
        if (!TheDataModule || !TheDataModule->FDConnection.connected()) return QString();
        static std::unique_ptr<TRadInfoStrings> strings;
        try {
            if (!strings) strings = std::make_unique<TRadInfoStrings>(TheDataModule->FDConnection);
            int n = 0;
            const QString info = strings->RadInfoStringByCode(code, n);
            strokes = n;
            return info;
        } catch (...) {
            return QString();
        }
    };
    auto data = std::make_shared<std::unique_ptr<search::DecompositionData>>();
    s.Decompose = [data](int kanji) {
        QList<QList<int>> rows;
        if (!*data) {
            *data = std::make_unique<search::DecompositionData>();
            if (RadicalArray.size() > 1 && StructureArray.size() > 1 && RadicalArray[1][raRadical] != -1 &&
                StructureArray[1][saKNomer] != -1)
                (*data)->setFromArrays({RadicalArray.begin() + 1, RadicalArray.end()},
                                       {StructureArray.begin() + 1, StructureArray.end()});
            else if (TheDataModule)
                (*data)->load(TheDataModule->FDConnection);
        }
        for (const search::DecompositionRow& r : search::DecomposeForPartialSearch(**data, kanji, 2)) {
            QList<int> row;
            for (int e : r.elements()) row << e;
            rows << row;
        }
        return rows;
    };
    s.CustomName = [](int code) {
        for (const TNewRadNames& n : NewRadNames)
            if (n.Code == code) return n.Eng;
        return QString();
    };
    return s;
}

}  // namespace

void TLookUp::wireEntryHooks() {
    // The plain-text tab: a read-only memo the entry fills after each kanji.
    // The font of the kun translations, a little larger, taken at each entry.
    const auto memoFont = [] {
        QFont f = EntryHeaderFont(dfKunTranslationFont).Font;
        const double scale = WorkScale > 0 ? WorkScale : 1.0;
        if (f.pointSizeF() > 0) f.setPointSizeF(std::max(1.0, std::round((f.pointSizeF() + 2) / scale)));
        else if (f.pixelSize() > 0) f.setPixelSize(std::max(1, int(std::lround((f.pixelSize() + 2) / scale))));
        return f;
    };
    auto* memoLayout = new QVBoxLayout(AaTab);
    memoLayout->setContentsMargins(7, 7, 7, 7);
    auto* filler = new PlainTextFiller(AaTab, PlainTextMemo, memoFont);
    Entry->services.ShowPlainTextCopy = [filler](const QStringList& lines) { filler->set(lines.join(QLatin1Char('\n'))); };
    Entry->services.ShowPlainTextTab = [this] { EntryTabControl->setCurrentWidget(AaTab); };
    Entry->services.ShowEntryTab = [this] { EntryTabControl->setCurrentWidget(EntryTab); };

    // The details tab, before the plain-text tab.
    MF = new TDetailsForm;
    MF->Radicals = radicalTableSource();
    EntryTabControl->insertTab(EntryTabControl->indexOf(AaTab), MF, QStringLiteral("Details"));
    connect(EntryTabControl, &QTabWidget::currentChanged, this, [this](int) {
        QWidget* tab = EntryTabControl->currentWidget();
        const int k = Entry->CurrentKanji;
        if (k < 1 || (tab != MF && tab != EntryTab)) return;
        const bool leftBehind = TakeEntryTabLeftBehind(tab);
        if (tab == MF && (MF->shownKanji() != k || leftBehind))
            MF->ShowDetails(k);
        else if (tab == EntryTab && (Entry->KAI != k || Entry->LastUL != Entry->UnfoldingLevel || leftBehind))
            Entry->InsertEntry(k);
    });
    // The heading, the history arrows, the active tab and the column count
    // are the entry toolbar's (EntryTabs.cpp).
    Entry->services.KanjiListFlags = [](int nomer) {
        return (IsNewJoyoKanji(nomer) ? TEntry::KanjiListNewJoyo : 0) |
               (IsKyoiku2020Kanji(nomer) ? TEntry::KanjiListKyoiku2020 : 0) |
               (IsRemovedJoyoKanji(nomer) ? TEntry::KanjiListRemovedJoyo : 0);
    };
    // The marks as the scope page's boxes and style stand, saved or not.
    Entry->services.ListMarksShown = [this] {
        const bool live = ScopePage && ScopePage->LabelsFilled;
        const QString scope = live ? ScopePage->CurrentString() : Settings.SearchScope;
        const bool sameColour = live ? ScopePage->JinBevelPos == 1 : search::ScopeBoxChecked(scope, 28);
        return (search::ScopeBoxChecked(scope, 26) ? TEntry::ListMarkClassical : 0) |
               (search::ScopeBoxChecked(scope, 27) ? TEntry::ListMark2004 : 0) |
               (sameColour ? TEntry::ListMark2004SameColour : 0) |
               (search::ScopeBoxChecked(scope, 30) ? TEntry::ListMarkNewJoyo : 0) |
               (search::ScopeBoxChecked(scope, 31) ? TEntry::ListMarkRemoved : 0);
    };

    // Shift and Alt on a kanji of the entry: the word search by kanji
    // positions and the flashcard groups, as the search boxes reach them.
    Entry->services.SendToWordSearch = [this](int kanji) {
        if (SearchBoxes && SearchBoxes->SendImageToPositioning) SearchBoxes->SendImageToPositioning(kanji);
    };
    // While the kanji editor is open the kanji goes to the editor instead.
    Entry->services.AddKanjiToDrill = [this](int kanji) {
        if (KanjiEditorOpen)
            if (auto* kanjiEditor = qobject_cast<editor::TKEFrame*>(OpenKanjiEditor(*this))) {
                kanjiEditor->GotoNumber(kanji);
                return;
            }
        if (SearchBoxes && SearchBoxes->AddKanjiToDrill) SearchBoxes->AddKanjiToDrill(kanji);
    };

}
