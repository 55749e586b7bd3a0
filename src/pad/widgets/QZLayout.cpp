// The pad frame's layout: sizes and places of the canvas, cells, labels and
// check boxes, and the options menu's items.
#include "pad/widgets/QZ.h"
#include "pad/widgets/QZFrameShared.h"

#include "data/CodeBook.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/EntryText.h"
#include "entry/KanjiRenaming.h"
#include "entry/widgets/GradePicture.h"
#include "recogniser/candidates/PadSearch.h"
#include "recogniser/RecogniserState.h"
#include "pad/KanaCellText.h"
#include "settings/DisplayEnvironment.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/FileDialogTexts.h"
#include "toolkit/ReadingFlags.h"
#include "toolkit/ReadingPictures.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/GlyphSheets.h"
#include "toolkit/Syllables.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/Transcription.h"
#include "toolkit/widgets/MessageForm.h"
#include "settings/FontsAndColours.h"
#include "settings/TranscriptionSettings.h"

#include <QAction>
#include <QCheckBox>
#include <algorithm>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QRawFont>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QWheelEvent>

namespace pad {

// A new layout of an empty canvas shows the large caption again (Clear and
// Erase leave the small one until then); a drawing kept through the layout
// is not covered by it.
void TQZ::showLargeCaptionIfEmpty()
{
    if (Gamen->ShowCaption || Session.ShownStrokeCount() > 0 || Session.PenIsDown())
        return;
    Gamen->ShowCaption = true;
    // The empty cells spell the word for radicals again.
    m_radicalLetters = true;
    showRadicalLetters();
    Gamen->update();
}

void TQZ::QuilloSetSizes()
{
    const QuilloSettings& q = Session.Settings();
    const int W = width();
    const int H = height();
    // Radical cells of 48 or 24 pixels, or none; the width they keep and the
    // button height go with them.
    const int radCell = q.RadCellSize == 0 ? 48 : q.RadCellSize == 1 ? 24 : 0;
    const int kept = radCell == 48 ? 48 + 38 : radCell == 24 ? 24 + 36 : 20;
    const int a = radCell == 48 ? 35 : 25;
    const int gap = RadicalButtonSize == 48 ? 14 : 10;
    const bool boxesShown = !m_drillMode && !q.MoveHere;
    const int boxY = H - 44;   // the two boxes keep to the bottom

    const int canvasX = 10;
    const int canvasY = q.CanvasBelow ? TheT + 2 * a + 2 * gap : TheT;
    const int canvasW = std::max(60, W - kept);
    int canvasH = canvasW;
    DrawNextKanjiButton->setVisible(m_byCharacters);
    if (m_drillMode && m_wantsKana && m_kanaWord) {
        // A kana word is drawn in a row: the canvas takes the height there is.
        canvasH = std::max(60, H - 20 - 2 * a - 2 * gap);
    } else if (!m_drillMode) {
        const int under = 2 * a + canvasY + 3 * gap + (boxesShown ? H - boxY : 0) + (RadicalButtonSize == 16 ? 102 : 206)
                          + nickGrowth();
        if (canvasW + under > H)
            canvasH = std::max(60, H - under);
    }

    // Radical cells right of the canvas, as many as fit.
    const int box = radCell == 48 ? 56 : 32;
    const int z = radCell == 48 ? 4 : 2;
    for (size_t i = 0; i < RadCells.size(); ++i) {
        TPadCell* c = RadCells[i];
        c->setFixedSize(box, box);
        c->move(canvasX + canvasW + 6 + z, (box + z + 5) * int(i) + TheT);
        const int bottom = c->y() + box;
        const bool fits = radCell != 0 && H >= bottom + gap;
        // Cells past the eighth are made when a drawing first needs them and stay.
        const bool made = int(i) < m_radCellN;
        c->setVisible(fits && made);
        // A square canvas reaching almost to a cell's bottom ends with it.
        if (fits && made && canvasH == canvasW && !q.CanvasBelow && bottom > canvasY + canvasH
            && bottom - (canvasY + canvasH) < 20)
            canvasH = bottom - canvasY;
    }
    m_canvasFrame->setGeometry(canvasX, canvasY, canvasW, canvasH);
    Gamen->setGeometry(canvasX + 1, canvasY + 1, canvasW - 2, canvasH - 2);
    Session.SetFieldSize(canvasW - 2, canvasH - 2);
    NumberInWordLabel->setGeometry(canvasX + 10, canvasY, canvasW / 4, canvasW / 8);
    {
        QFont f = NumberInWordLabel->font();
        f.setPixelSize(std::max(10, canvasW / 10));
        NumberInWordLabel->setFont(f);
    }

    // Two rows of buttons, under the canvas or above it.
    const int rowY = q.CanvasBelow ? TheT : canvasY + canvasH + gap;
    const int searchY = rowY + a + gap;
    const int g = int(std::lround(canvasW / 3.0 - gap / 2.0));
    const int wide = canvasW - 2 * g - 2 * gap;
    const int right = canvasX + canvasW;
    QuilloRedoButton->setGeometry(canvasX, rowY, g, a);
    QuilloUndoButton->setGeometry(canvasX + g + gap, rowY, g, a);
    QuilloClearButton->setGeometry(right - wide, rowY, wide, a);
    QuilloSearchButton->setGeometry(canvasX, searchY, g, a);
    DrawNextKanjiButton->setGeometry(canvasX, searchY, g, a);
    QuilloSaveButton->setGeometry(canvasX + g + gap, searchY, g, a);
    QuilloOptionsButton->setGeometry(right - wide, searchY, wide, a);

    // The kanji and kana cells, smaller when the room below is short.
    int x = int(std::lround(canvasW / 3.0));
    const int o = (RadicalButtonSize == 16 ? 62 : 100) + nickGrowth() + (boxesShown ? H - boxY : 0);
    if (H < canvasY + canvasH + 2 * a + 3 * gap + o + x)
        x = std::max(24, H - canvasY - canvasH - 2 * a - 3 * gap - o);
    const int cellsY = int(std::lround((q.CanvasBelow ? canvasY + canvasH : searchY + a) + gap + gap / 3.0));
    const int v = int(std::lround((canvasW - 2 * x) / 3.0));
    KanjiImage->setFixedSize(x, x);
    KanaImage->setFixedSize(x, x);
    KanaImage->CaptionPixels = KanjiImage->CaptionFit(KanjiImage->Caption);
    const bool kanaShown = q.Kana && !m_drillMode;
    if (kanaShown) {
        KanjiImage->move(canvasX + v, cellsY);
        KanaImage->move(right - v - x, cellsY);
    } else {
        KanjiImage->move(canvasX + (canvasW - x) / 2, cellsY);
    }
    KanjiImage->setVisible(!m_drillMode && m_shownWord.isEmpty());
    KanaImage->setVisible(kanaShown && m_shownWord.isEmpty());
    if (!kanaShown) {
        // Without the cell its labels go too: left over from before a drill
        // they stood over the drill pad's buttons.
        QuilloKanaLabel->hide();
        QuilloKanaLabel2->hide();
    }
    QuilloOrLabel->adjustSize();
    placeUnderKanjiCell();
    QuilloPartialSearchCheckBox->setGeometry(10, boxY, std::max(100, W - 20), 20);
    QuilloShowEntriesCheckBox->setGeometry(10, boxY + 20, std::max(100, W - 20), 20);
    QuilloAdjustCheckBoxesAndMenuItems();
    if (!m_shownWord.isEmpty())
        DrawKanaWord(m_shownWord, m_shownScripts);
    else if (kanaShown && KanaImage->Code() > 0) {
        // Its labels follow the cell; a wiped cell stays wiped.
        const bool wiped = KanaImage->Purged();
        drawKanaCell(Session.Result().kana);
        if (wiped)
            KanaImage->Purge();
    }
    showRadicalLetters();
    refreshRadicalPictures();
    // Both cells write in the base kanji family, whatever font the entry's
    // main kanji image was given.
    KanjiImage->CellFont = KanaImage->CellFont = BaseKanjiFont().Font;
    // A new cell width wipes both cells: what they showed was drawn for the
    // old size, and the next result draws them again.
    if (KanjiImage->width() != m_kanjiCellWidth) {
        m_kanjiCellWidth = KanjiImage->width();
        KanjiImage->Purge();
        KanaImage->Purge();
    }
}

int TQZ::nickGrowth()
{
    // How much larger the meaning font is than its default.
    const TFontSpec& def = DefaultFonts.Records[ddDefaultNickFont].Font;
    if (def.Family.isEmpty())
        return 0;
    return int(std::lround(NickFont.Font.Size - def.Size));
}

void TQZ::showNickLabels(int kanji)
{
    const bool known = kanji > 0 && size_t(kanji) < KanjiArray.size();
    const NickParts parts = SplitNick(known ? KanjiArray[size_t(kanji)].Nick : QString(),
                                      known ? UserNameOf(kanji) : QString());
    ShowNickLabels(NickLabel, parts);
    // A hidden frame keeps no text, so showing the pad again shows only the parts.
    for (qsizetype i = parts.Parts.size(); i < qsizetype(NickLabel.size()); ++i)
        NickLabel[size_t(i)]->clear();
    if (m_drillMode || !KanjiImage->isVisibleTo(this))
        setNickLabelsShown(false);
}

void TQZ::setNickLabelsShown(bool shown)
{
    for (QLabel* l : NickLabel)
        l->setVisible(shown && !l->text().isEmpty());
}

// The frames centred under the kanji cell, 10 below it; a part marked to
// share its line with the next one has it 10 to its right, the others start
// lines of their own 5 apart.
// A new layout keeps every part of the meaning where it was shown: hiding all
// but the first frame, as a fresh layout used to, dropped the rest of a shown
// meaning on each resize until the next result.
void TQZ::placeNickLabels()
{
    int widest = 0;
    for (QLabel* l : NickLabel) {
        if (l->text().isEmpty())
            continue;
        const QFontMetrics fm(l->font());
        l->resize(fm.horizontalAdvance(l->text()) + 12, fm.height() + 2);
        widest = std::max(widest, l->width());
    }
    const QRect kanji = KanjiImage->geometry();
    const int x = std::max(4, int(std::lround(kanji.x() + kanji.width() / 2.0 - widest / 2.0)));
    QLabel* prev = nullptr;
    for (QLabel* l : NickLabel) {
        if (l->text().isEmpty())
            break;
        if (!prev)
            l->move(x, kanji.y() + kanji.height() + 10);
        else if (prev->property("sameLine").toBool())
            l->move(prev->x() + prev->width() + 10, prev->y());
        else
            l->move(x, prev->y() + prev->height() + 5);
        prev = l;
    }
}

void TQZ::placeUnderKanjiCell()
{
    placeNickLabels();
    // 44 under the kanji cell, further when a larger meaning font needs it;
    // below the lowest meaning frame, which they would otherwise cover.
    int twinY = KanjiImage->y() + KanjiImage->height() + 44 + nickGrowth();
    for (QLabel* l : NickLabel)
        if (l->isVisibleTo(this))
            twinY = std::max(twinY, l->y() + l->height() + 5);
    for (size_t i = 0; i < TwinKanjiImage.size(); ++i)
        TwinKanjiImage[i]->move(KanjiImage->x() + int(i) * (TwinKanjiImage[i]->width() + 12), twinY);
    // "Or:" left of the first further candidate, its foot a tenth of the cell above the cell's foot.
    // Radical cells of 48 or 24 pixels keep the wider gap; without cells only English does.
    const int gap = InterfaceLanguage == 1 || Session.Settings().RadCellSize != 2 ? 10 : 4;
    const int twinH = TwinKanjiImage.empty() ? 36 : TwinKanjiImage[0]->height();
    QuilloOrLabel->move(std::max(4, KanjiImage->x() - QuilloOrLabel->width() - gap),
                        twinY + twinH - QuilloOrLabel->height() - int(std::lround(twinH / 10.0)));
}

void TQZ::QuilloAdjustCheckBoxesAndMenuItems()
{
    // "Keep all checkboxes in this panel": the settings page shows them instead.
    const bool shown = !Session.Settings().MoveHere && !m_drillMode;
    // A further candidate reaching down to a box hides that box; the
    // kana's name label reaching the lower one hides both.
    bool partialCovered = false, entriesCovered = false;
    for (TPadCell* c : TwinKanjiImage) {
        if (!c->isVisibleTo(this))
            continue;
        const int foot = c->y() + c->height() + 10;
        partialCovered = partialCovered || foot > QuilloPartialSearchCheckBox->y();
        entriesCovered = entriesCovered || foot > QuilloShowEntriesCheckBox->y();
    }
    if (QuilloKanaLabel2->isVisibleTo(this) && QuilloKanaLabel2->y() + QuilloKanaLabel2->height() + 5 > QuilloShowEntriesCheckBox->y())
        partialCovered = entriesCovered = true;
    // So does a second or third line of the meaning.
    for (size_t i = 1; i < 3; ++i)
        if (NickLabel[i]->isVisibleTo(this) && NickLabel[i]->y() + NickLabel[i]->height() + 5 > QuilloShowEntriesCheckBox->y())
            partialCovered = entriesCovered = true;
    QuilloPartialSearchCheckBox->setVisible(shown && !partialCovered);
    QuilloShowEntriesCheckBox->setVisible(shown && !entriesCovered);
}

void TQZ::QuilloSearchButtonClick()
{
    if (m_drillMode) {
        // "Entry": the entry of the kanji drawn.
        if (InsertEntry && Session.Result().bestKanji > 0)
            InsertEntry(Session.Result().bestKanji);
        return;
    }
    if (!QuilloSearchButton->isEnabled())
        return;
    Session.PartialSearch();
}

void TQZ::updateOptionsMenuItems()
{
    const PadResult& r = Session.Result();
    const int l = InterfaceLanguage;
    bool canSplit = false;
    bool anyLit = false;
    // Radicals of record 1 are left out: a joined radical always lies after
    // its sources, so record 1 has no parts, and its colour alone does not
    // turn the item into "Remove".
    for (int i = 0; i < int(r.radicals.size()); ++i) {
        if (r.radicals[size_t(i)].record <= 1)
            continue;
        canSplit = canSplit || Session.CanSplit(i);
        anyLit = anyLit || Session.RadicalHighlight(i) > 0;
    }
    const bool busy = Session.Busy();
    QuilloOMSplit->setEnabled(canSplit && !busy);
    const bool colour = (canSplit || r.radicals.size() >= 2) && !busy;
    QuilloOMColor->setEnabled(colour);
    // The item takes the colours away again while they are on.
    QuilloOMColor->setProperty("tag", colour && anyLit ? 1 : 0);
    QuilloOMColor->setText(colour && anyLit ? tr3(l, "Remove color highlighting", "Убрать цветовые выделения",
                                                  "Rimuovi il colore dell'evidenziazione")
                                            : tr3(l, "Highlight radicals by colors", "Выделить радикалы цветами",
                                                  "Evidenzia radicali per colore"));
    QuilloOMRebuild->setEnabled(r.anySplit && !busy);
    QuilloOMAllow->setEnabled(Session.HasDisallowances());
    if (m_helpItems[0]) {
        m_helpItems[1]->setVisible(bool(ShowHelpChapter));
        m_helpItems[2]->setVisible(bool(ShowHelpDocument));
        m_helpItems[3]->setVisible(bool(ShowHelpDocument));
        m_helpItems[0]->setVisible(ShowHelpChapter || ShowHelpDocument);
    }
}

void TQZ::QuilloOMSplitClick()
{
    updateOptionsMenuItems();
    if (QuilloOMSplit->isEnabled())
        Session.SplitAll();
}

void TQZ::QuilloOMColorClick()
{
    updateOptionsMenuItems();
    if (!QuilloOMColor->isEnabled())
        return;
    if (QuilloOMColor->property("tag").toInt() == 1) {
        Session.ClearHighlights();
        updateOptionsMenuItems();
        return;
    }
    // Every radical split first, then each cell in a colour of its own.
    Session.ClearHighlights();
    m_colourAfterSplit = true;
    Session.SplitAll();
}

}  // namespace pad
