#include "mainwindow/widgets/RadicalInformationSetup.h"

#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "entry/ClassicalRadicals.h"
#include "entry/widgets/Details.h"
#include "entry/widgets/Entry.h"
#include "search/HighlightLayer.h"
#include "mainwindow/widgets/FloatingHintsSetup.h"
#include "mainwindow/widgets/LookUp.h"
#include "mainwindow/widgets/help/HelpSetup.h"
#include "radicals/DecompositionTree.h"
#include "radicals/OneRadicalSearch.h"
#include "toolkit/RadInfoString.h"
#include "radicals/widgets/DecompFrame.h"
#include "radicals/widgets/RadInfoFrame.h"
#include "search/RadicalSelection.h"
#include "search/RadicalTableCodes.h"
#include "search/widgets/LookUpRes.h"
#include "search/widgets/RadicalTableFrame.h"
#include "search/widgets/SearchInputBoxes.h"
#include "settings/DisplayEnvironment.h"
#include "toolkit/widgets/FloatingHint.h"

#include <QLabel>
#include <QAction>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QTabWidget>

#include <memory>
#include <vector>

namespace {

RadInfoPanels* panelsOf(TLookUp& w) { return qobject_cast<RadInfoPanels*>(w.RInf); }

db::Connection* connection() {
    if (!TheDataModule || !TheDataModule->FDConnection.connected()) return nullptr;
    return &TheDataModule->FDConnection;
}

QString infoStringByCode(int code, int& strokes) {
    db::Connection* conn = connection();
    if (!conn) return {};
    // One reader for the run; it keeps no state between calls that matters.
    static std::unique_ptr<TRadInfoStrings> strings;
    static db::Connection* for_ = nullptr;
    try {
        if (!strings || for_ != conn) {
            strings = std::make_unique<TRadInfoStrings>(*conn);
            for_ = conn;
        }
        int n = 0;
        const QString info = strings->RadInfoStringByCode(code, n);
        strokes = n;
        return info;
    } catch (...) {
        return {};
    }
}

// A filled cell of the table's first page (rows 1-25, every column), at
// random: the radical the panel opens with, framed where the table opens.
QPoint randomFirstPageCell() {
    constexpr int firstPageRows = 25;
    std::vector<QPoint> filled;
    for (int column = 1; column <= radtable::ColumnCount; ++column)
        for (int row = 1; row <= firstPageRows; ++row)
            if (radtable::CellCode(column, row) != 0) filled.emplace_back(column, row);
    if (filled.empty()) return {};
    return filled[size_t(QRandomGenerator::global()->bounded(int(filled.size())))];
}

// The table scrolls by its pages to the cell's row, and further when its
// view holds less than a page.
void bringCellIntoView(TRM& rm, QPoint cell) {
    rm.ScrollTheMenu(cell.y());
    const double s = WorkScale > 0 ? WorkScale : 1.0;
    const QRect r = rm.Pointer.geometry.cellRect(cell.x(), cell.y());
    const QPointF centre = QPointF(r.center()) / s;
    rm.RadicalMenu->ensureVisible(int(centre.x()), int(centre.y()), int(r.width() / s / 2) + 2,
                                  int(r.height() / s / 2) + 2);
}

// The left panel shows the radical frames.
void bringUp(TLookUp& w) {
    w.FoldAll();
    for (QFrame* f : {w.PhD, w.UnR, w.Opts, w.Hlp}) f->hide();
    w.RInf->show();
    w.RInf->raise();
    for (int i = 0; i < w.LeftToolBarButtons.size(); ++i) w.LeftToolBarButtons[i]->setChecked(i == 2);
    if (!w.LeftFramesContainer->isVisible()) w.ManagePanels(1);
}

void showCell(TLookUp& w, int panel, int column, int row) {
    RadInfoPanels* p = panelsOf(w);
    TRadInfo* f = p->NewRInf(panel);
    f->GiveInfo(column, row, QString(), false);
    if (panel == 1) p->OpenRInf2();
    bringUp(w);
}

void connectFrame(TLookUp& w, TRadInfo* f) {
    RadInfoPanels* panels = panelsOf(w);
    f->RadInfoStringByCode = infoStringByCode;
    f->ShowTheInfoFrame = [&w](int column, int row) {
        TRM& rm = *w.RM;
        if (!rm.CompressedMenuShown) {
            rm.ShowInfoFrame(column, row);
            rm.ScrollTheMenu(row);
        } else {
            // The packed view frames the cell where it landed, when that is
            // within its first 25 rows; a frame left on another radical
            // would name the wrong one.
            const QPoint packed = rm.packedCellOf(column, row);
            const bool shown = packed.x() > 0 && packed.y() <= 25;
            if (shown) rm.ShowInfoFrame(column, row);
            rm.CompressedInfoCell = shown ? packed : QPoint();
            rm.Canvas->update();
            if (shown) rm.ScrollTheMenu(packed.y());
        }
        if (rm.Pointer.CheckArrows) rm.Pointer.CheckArrows();
    };
    f->HighLight = [&w, f](int panel) {
        RadicalHighlightLayer& layer = w.RM->Layer;
        // A highlighting in force is compressed first.
        if (TableHighlighted && !w.RM->CompressedMenuShown && layer.CompressEnabled && layer.Compress) {
            layer.Compress();
            w.RM->update();
            return;
        }
        // Without a cell: the radicals it is made of.
        if (f->BackupH <= 0) {
            if (w.HighlightRadicalsForKanji && f->Tag > 0) w.HighlightRadicalsForKanji(-f->Tag, 3);
            return;
        }
        if (w.RM->CompressedMenuShown) layer.BlackAll();
        RadInfoRequestPanel = panel;
        HighlightInRadicalTable(w, f->BackupH, f->BackupV);
    };
    f->ShowKanjiHint = [&w](int kanji, const QPoint& at) { ShowWindowKanjiHint(w, kanji, at, false); };
    f->ShowRadicalHint = [&w](int code, int strokes, const QString& info, const QPoint& at) {
        if (w.RM->ShowRadicalHint) w.RM->ShowRadicalHint(code, strokes, info, at);
    };
    f->ShowTranscriptionHint = [&w](const QString& reading, const QPoint& left, const QPoint& right) {
        TFloatingHint* hint = FloatingHintOf(w);
        if (!hint) return;
        const QPoint a = hint->parentWidget()->mapFromGlobal(left), b = hint->parentWidget()->mapFromGlobal(right);
        hint->FontSizeIncrement = w.Settings.HintFontSizeIncrement;
        hint->ShowTranscriptionHint(reading, a.x(), b.x(), a.y(), false);
    };
    f->HideHints = [&w] {
        if (w.LUR->HideKanjiHint) w.LUR->HideKanjiHint();
        if (w.RM->HideHint) w.RM->HideHint();
    };
    f->Renamed = [&w] {
        if (auto* mf = w.findChild<TDetailsForm*>()) FormBushuArray(mf->Radicals, InterfaceLanguage == LangRussian);
    };
    f->BlackAll = [&w] {
        w.RM->Layer.BlackAll();
        w.RM->update();
        if (w.RM->Canvas) w.RM->Canvas->update();
    };
    f->LeaveCompressedTable = [&w] {
        if (w.RM->CompressedMenuShown) w.RM->Layer.BlackAll();
    };
    f->SelectForSearch = [&w](int panel) {
        RadInfoRequestPanel = panel;
        w.RM->Pointer.Selection();
        RadInfoRequestPanel = -1;
    };
    f->FindAllKanji = [&w](int code) -> std::vector<int> {
        db::Connection* conn = connection();
        if (!conn) return {};
        try {
            const bool standardOnly = w.SearchBoxes && w.SearchBoxes->WithoutNS->isChecked();
            return radinfo::OneRadicalSearch(*conn, code, w.Settings.DecompositionDepth, standardOnly);
        } catch (...) {
            return {};
        }
    };
    f->ShowFoundKanji = [&w](const std::vector<int>& kanji, bool unfolded) {
        if (unfolded && w.SearchBoxes && w.SearchBoxes->ShowUnfoldedList) {
            w.SearchBoxes->ShowUnfoldedList(kanji);
            return;
        }
        w.LastFoundKanji = kanji;
        w.LUR->ShowKanji(kanji, 1, false);
        w.SetLURHeading(w.LUR->Caption());
    };
    f->ShowEntry = [&w](int kanji) {
        if (w.InsertEntry) w.InsertEntry(kanji);
    };
    f->OpenInExtraEntry = [&w](int kanji, int toEntry) { w.OpenInExtraEntry(kanji, 0, toEntry); };
    // Every panel, the second one too, opens its chapter of the help.
    f->ShowHelp = [&w](const QString& chapter) { helpframe::ShowChapter(w, chapter); };
    f->SetRadical = [&w](int code) {
        if (w.RM->Pointer.SetRadical) w.RM->Pointer.SetRadical(code);
    };
    f->SendImageToPositioning = [&w](int kanji) {
        if (w.RM->Pointer.SendImageToPositioning) w.RM->Pointer.SendImageToPositioning(kanji);
    };
    f->ShowDecomposition = [panels](int code) { panels->ShowRadicalDecomposition(code); };
    f->OpenRelated = [&w, panels](int panel, int tag, bool ctrlOrShift) {
        int b = ctrlOrShift ? 1 - panel : panel;
        if (b == 0 && tag > 0 && w.RM->CompressedMenuShown) w.RM->Layer.BlackAll();
        TRadInfo* target = panels->NewRInf(b);
        if (tag < 0) {
            target->GiveInfoByCode(-tag);
        } else {
            const QPoint c = radinfo::DecodeCellTag(tag);
            target->GiveInfo(c.x(), c.y(), QString(), false);
            if (b == 0) {
                w.RM->ShowInfoFrame(c.x(), c.y());
                w.RM->ScrollTheMenu(c.y());
            }
        }
        if (b > 0) panels->OpenRInf2();
    };
    if (f->TagFloat == 0) {
        f->OpenSecondPanel = [panels, f] {
            TRadInfo* second = panels->NewRInf(1);
            if (const radinfo::HistoryEntry* e = f->RadRow.current()) {
                second->Tag = e->C;
                second->GiveInfo(e->H, e->V, e->S, false);
            }
            panels->OpenRInf2();
        };
    }
    f->BitmapSizeChanged = [&w](bool small) { w.Settings.RadInfoSmallBitmap = small; };
    f->PreparingPage = [&w](bool inTable) {
        if (w.Hlp->isVisible()) w.Hlp->hide();
        w.FoldAll();
        w.Settings.RunsWithoutRadicalInfo = -1;  // met the pages: saved as 0 after the save's +1
        if (w.LUR->HideKanjiHint) w.LUR->HideKanjiHint();
        if (!inTable) w.RM->HideInfoFrame();  // no cell of its own to mark
    };
    f->PageShown = [&w, f](bool calledFromButton) {
        if (w.LeftToolBarButtons.size() > 2) w.LeftToolBarButtons[2]->setChecked(true);
        w.HideExtraEntry(1);
        if (!calledFromButton && (!w.LeftFramesContainer->isVisible() || !f->isVisible())) bringUp(w);
    };
}

// The page of a radical in information panel 0 or 1: its table cell (the
// first panel frames it), or column 0 with its information string. The
// second panel is opened when openSecond.
void showElementPage(TLookUp& w, int code, int column, int row, const QString& info, int strokes, int panel,
                     bool openSecond) {
    RadInfoPanels* p = panelsOf(w);
    TRadInfo* target = p->NewRInf(panel);
    if (column > 0) {
        target->GiveInfo(column, row, QString(), false);
        if (panel == 0) {
            if (w.RM->CompressedMenuShown) w.RM->Layer.BlackAll();  // the whole table again
            w.RM->ShowInfoFrame(column, row);
            w.RM->ScrollTheMenu(row);
        }
    } else if (!info.isEmpty()) {
        target->Tag = code;
        target->GiveInfo(0, strokes, info, false);
    } else {
        target->GiveInfoByCode(code);
    }
    if (panel == 1 && openSecond) p->OpenRInf2();
    bringUp(w);
}

// The classical radicals of the key marks, formed once from the radical
// table as the details tab forms them.
void ensureBushuArray(TLookUp& w) {
    for (int b = 1; b <= BushuCount; ++b)
        if (BushuArray[size_t(b)].Rad != 0) return;
    if (auto* mf = w.findChild<TDetailsForm*>()) FormBushuArray(mf->Radicals, InterfaceLanguage == LangRussian);
}

void connectDecomposition(TLookUp& w, TDecompForm* df) {
    df->Connection = connection;
    // Raised by one at the next save: a run that used the tree is saved as 0.
    df->Decomposing = [&w] { w.Settings.RunsWithoutDecomposition = -1; };
    // Classical radicals the table does not name are known by their kanji.
    const auto bushuGlyph = df->Tree.BushuGlyph;
    df->Tree.BushuGlyph = [bushuGlyph](int b) {
        const int g = bushuGlyph(b);
        if (g > 0 || b < 1 || b > 214) return g;
        static std::array<int, 215> byKanji{};
        static bool read = false;
        if (!read) {
            if (db::Connection* conn = connection()) {
                try {
                    byKanji = radinfo::KeyRadicalKanji(*conn);
                } catch (...) {
                }
            }
            read = true;
        }
        return byKanji[size_t(b)];
    };
    const auto bushuCode = df->Tree.BushuCode;
    df->Tree.BushuCode = [&w, bushuCode](int b) {
        ensureBushuArray(w);
        return bushuCode(b);
    };
    df->ElementClicked = [&w](int code, int column, int row, const QString& info, int strokes,
                              Qt::KeyboardModifiers mods) {
        const Qt::KeyboardModifiers keys = mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (keys == Qt::ControlModifier) {
            // The element goes into the Kanji => Words box; the table then
            // shows no information frame: the click opens no page for it.
            if (column > 0) {
                w.RM->ShowInfoFrame(column, row);
                if (w.RM->Pointer.SetRadical) w.RM->Pointer.SetRadical(code);
                w.RM->HideInfoFrame();
            }
            return;
        }
        // Its page: in the first panel without a key, in the second with
        // Shift or Shift+Ctrl; Alt in any combination does nothing.
        if (keys != Qt::NoModifier && keys != Qt::ShiftModifier && keys != (Qt::ShiftModifier | Qt::ControlModifier))
            return;
        showElementPage(w, code, column, row, info, strokes, keys == Qt::NoModifier ? 0 : 1, true);
    };
    // A radical key of the details tab opens its page as an element of the
    // tree does, but a key outside the table leaves a closed second panel closed.
    if (w.MF && !w.MF->RadicalKeyClicked)
        w.MF->RadicalKeyClicked = [&w](int code, int column, int row, const QString& info, int strokes,
                                       Qt::KeyboardModifiers mods) {
            const int panel = (mods & Qt::ShiftModifier) ? 1 : 0;
            showElementPage(w, code, column, row, info, strokes, panel, column > 0);
        };
    df->EntryMenuRequested = [&w](const QPoint& at) {
        if (w.Entry) w.Entry->PopupEntryMenu(at);
    };
    df->RightPanelIsNarrow = [&w] { return w.RightContainer && w.RightContainer->width() < 1.4 * BasicWidth; };
    df->KanjiPictureReleased = [&w, df](Qt::MouseButton button, Qt::KeyboardModifiers mods) {
        // As the entry's big kanji, but the frame lit is this picture's.
        if (w.Entry) w.Entry->Image1MouseUp(df->CurrentCode, button, mods, df->RedFrame);
    };
    df->EntryKanji = [&w] { return w.Entry ? w.Entry->CurrentKanji : 0; };
    df->BlackAll = [&w] {
        w.RM->Layer.BlackAll();
        w.RM->update();
        if (w.RM->Canvas) w.RM->Canvas->update();
    };
    df->RadInfoStringByCode = [](int code, int& strokes) { return infoStringByCode(code, strokes); };
    df->KanjiImageClicked = [&w](int code) {
        panelsOf(w)->NewRInf(0)->GiveInfoByCode(code);
        bringUp(w);
    };
}

}  // namespace

QFrame* NewRadicalPanels(QWidget* parent) { return new RadInfoPanels(parent); }

void HighlightInRadicalTable(TLookUp& w, int column, int row) {
    RadicalTablePointer& p = w.RM->Pointer;
    p.HOR = column;
    p.VER = row;
    p.ShiftedClick = p.ClickWasMid = p.ControlledClick = false;
    // The request opens the highlighting without a right click on the table.
    if (RadInfoRequestPanel < 0) RadInfoRequestPanel = 0;
    p.HighLight();
    RadInfoRequestPanel = -1;
    w.RM->ScrollTheMenu(row);
    w.RM->update();
    if (w.RM->Canvas) w.RM->Canvas->update();
}

void ShowRadicalInformation(TLookUp& w, int code) {
    panelsOf(w)->NewRInf(0)->GiveInfoByCode(code);
    bringUp(w);
}

void ShowRadicalPanel(TLookUp& w) {
    RadInfoPanels* p = panelsOf(w);
    TRadInfo* f = p->NewRInf(0);
    // The table frames the panel's cell where it shows it as it is: on
    // view, neither packed nor with a whole column lit; else only the
    // panel's arrows know the cell.
    const auto frameInTable = [&w](int column, int row) {
        if (column <= 0 || !w.RightFramesContainer->isVisibleTo(&w) || w.RM->CompressedMenuShown ||
            HighlightedColumn != 0)
            return;
        w.RM->ShowInfoFrame(column, row);
    };
    if (f->IsFirstShow) {
        f->SetBitmapSize(!w.Settings.RadInfoSmallBitmap);
        const QPoint cell = randomFirstPageCell();
        if (cell.x() > 0) {
            f->GiveInfo(cell.x(), cell.y(), QString(), true);
            f->TheCaption2->show();
            frameInTable(cell.x(), cell.y());
            // The user may have scrolled the table away from its first page.
            if (w.RM->InfoFrameVisible && w.RM->InfoFrameCell == cell) bringCellIntoView(*w.RM, cell);
        }
    } else if (f->Tag > 0) {
        const QPoint cell = radtable::ButtonByCode(f->Tag);
        frameInTable(cell.x(), cell.y());
    }
    bringUp(w);
}

QString RadicalInfoString(int code, int& strokes) {
    strokes = 0;
    return infoStringByCode(code, strokes);
}

void InstallRadicalInformation(TLookUp& w) {
    RadInfoPanels* panels = panelsOf(w);
    if (!panels) return;
    panels->ConnectFrame = [&w](TRadInfo* f) { connectFrame(w, f); };
    panels->ConnectDecomposition = [&w](TDecompForm* df) { connectDecomposition(w, df); };
    // The table's reset hides the panels' red frames too: a new highlight
    // only the first panel's, the table's reset every panel's.
    w.RM->Layer.HideOtherRedFrames = [others = w.RM->Layer.HideOtherRedFrames, panels] {
        if (others) others();
        if (panels->RInf[0]) panels->RInf[0]->HideRedFrame();
    };
    w.RM->Layer.HideExtraRedFrames = [others = w.RM->Layer.HideExtraRedFrames, panels] {
        if (others) others();
        if (panels->RInf[1]) panels->RInf[1]->HideRedFrame();
    };

    // The radical table's ends of the information panels.
    RadicalTablePointer& p = w.RM->Pointer;
    p.GiveInfo = [&w](int panel, int column, int row) { showCell(w, panel, column, row); };
    p.RadInfoPanelCode = [panels](int panel) {
        return panel >= 0 && panel < 2 && panels->RInf[panel] ? panels->RInf[panel]->Tag : 0;
    };
    p.RadInfoPanelInfo = [panels](int panel) {
        return panel >= 0 && panel < 2 && panels->RInf[panel] ? panels->RInf[panel]->TheHint : QString();
    };
    if (!p.RadInfoStringByCode)
        p.RadInfoStringByCode = [](int code) {
            int strokes = -11;
            return infoStringByCode(code, strokes);
        };
    if (w.LeftToolBarButtons.size() > 2)
        QObject::connect(w.LeftToolBarButtons[2], &QPushButton::clicked, &w, [&w] { ShowRadicalPanel(w); });

    // The decomposition tab of the entry area, after the entry itself.
    auto* df = new TDecompForm(nullptr, false);
    df->setObjectName(QStringLiteral("DF"));
    connectDecomposition(w, df);
    w.EntryTabControl->insertTab(1, df, QStringLiteral("Decomposition"));
    const auto refresh = [&w, df] {
        const int kanji = w.Entry ? w.Entry->CurrentKanji : 0;
        if (w.EntryTabControl->currentWidget() != df || kanji < 1) return;
        const bool leftBehind = w.TakeEntryTabLeftBehind(df);
        if (df->CurrentCode != kanji || leftBehind) df->DecomposeKanji(kanji, false);
    };
    QObject::connect(w.EntryTabControl, &QTabWidget::currentChanged, &w, refresh);
    if (auto previous = w.InsertEntry)
        w.InsertEntry = [previous, refresh](int kanji) {
            previous(kanji);
            refresh();
        };
}

void ApplyDecompositionSizes(const TLookUp& w) {
    KanjiDecompositionSize = w.Settings.KanjiDecompositionSize;
    RadicalDecompositionSize = w.Settings.RadicalDecompositionSize;
}

void StoreDecompositionSizes(TLookUp& w) {
    if (auto* df = w.EntryTabControl->findChild<TDecompForm*>(QStringLiteral("DF")))
        w.Settings.KanjiDecompositionSize = df->TheSize;
    const RadInfoPanels* panels = panelsOf(w);
    w.Settings.RadicalDecompositionSize = panels && panels->DF2 ? panels->DF2->TheSize : RadicalDecompositionSize;
}
