// The group editor's items: their menu and marks, dropping tiles, the item
// offered for adding, and the keys that move and scroll tiles.
#include "drills/widgets/DGForm.h"

#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "entry/EntryText.h"
#include "entry/KanjiRenaming.h"
#include "entry/StrokeOrderLayout.h"
#include "entry/widgets/GradePicture.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontTable.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/FileDialogTexts.h"
#include "toolkit/TextHelpers.h"
#include "drills/GroupExport.h"
#include "drills/GroupTileTexts.h"
#include "settings/FontsAndColours.h"
#include "settings/TranscriptionSettings.h"
#include "drills/GroupWords.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/ReadingTexts.h"
#include "toolkit/Transcription.h"
#include "toolkit/widgets/MessageForm.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QDrag>
#include <QMimeData>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

// Handles what the user does to the items of a drill group shown as tiles in one or two views:
// menu and click shortcuts, drops, arrow moves, scrolling, and the cell where a kanji, a word or a
// list waits to be added. An edit typically turns the view number into a group index with
// groupOfView, changes Groups, then calls FileWasChanged and a refresh. An offer passes from
// OfferWord, OfferList or DrawKanjiImageToAdd through CheckAddKanjiButton to AddKanjiButtonClick,
// and CancelAddingButtonClick takes it back or undoes the adding. The cell's state lives in
// AddedObjectNumber, ErasedObjectNumber, WordToAdd and OfferedList. Moving mode is held as a view
// and an item index, so code that shifts indexes ends it first.
void TDGForm::itemMenu(int view, int k, QPoint globalPos) {
    QMenu m(this);
    if (FillItemMenu(m, view, k)) m.exec(globalPos);
}

// Fills the menu without showing it. Returns false, with nothing added, when the view has no valid
// group or k is outside it, and itemMenu then opens nothing.
bool TDGForm::FillItemMenu(QMenu& m, int view, int k) {
    const int g = groupOfView(view);
    if (!Groups.valid(g) || k < 0 || k >= Groups.DG[size_t(g)].N()) return false;
    // A copy, because the actions run later and carry the item with them; the editing actions also
    // keep view and k, which must still fit the group when they fire.
    const drills::DGItem it = Groups.DG[size_t(g)].Items[size_t(k)];
    // The captions say what each entry does to this item; Russian speaks of a word in the neuter.
    const bool word = it.isWord();
    QAction* entry = m.addAction(word ? Tr3(QStringLiteral("Полное толкование"), QStringLiteral("Full definition"), QStringLiteral("Definizione completa"))
                                      : Tr3(QStringLiteral("Словарная статья"), QStringLiteral("Dictionary entry"), QStringLiteral("Voce del dizionario")),
                                 this, [this, it] {
                                     if (ShowEntry) ShowEntry(it, 0);
                                 });
    entry->setEnabled(ShowEntry != nullptr);
    m.addSeparator();
    const QString unmark = Tr3(QStringLiteral("Снять метку"), QStringLiteral("Unmark"), QStringLiteral("Non marcato"));
    // Each mark entry is a toggle: an item already marked gets tag 0, otherwise 1 for difficult
    // here and 2 for easy below.
    m.addAction(it.Difficult ? unmark
                             : Tr3(word ? QStringLiteral("Пометить как трудное") : QStringLiteral("Пометить как трудный"),
                                   QStringLiteral("Mark as difficult"), QStringLiteral("Marca come difficile")),
                this, [=, this] { markItem(view, k, it.Difficult ? 0 : 1); });
    m.addAction(it.Easy ? unmark
                        : Tr3(word ? QStringLiteral("Пометить как легкое") : QStringLiteral("Пометить как легкий"),
                              QStringLiteral("Mark as easy"), QStringLiteral("Marca come facile")),
                this, [=, this] { markItem(view, k, it.Easy ? 0 : 2); });
    // The same call starts and stops the move, since MarkToMove ends the mode when it is given the
    // item already moving; only the caption differs.
    const bool moving = MovingView == view && MovingItem == k;
    m.addAction(moving ? Tr3(QStringLiteral("Закончить сдвиг"), QStringLiteral("Stop moving"), QStringLiteral("Ferma"))
                       : Tr3(QStringLiteral("Сдвинуть стрелками"), QStringLiteral("Move by arrows"), QStringLiteral("Muovi con le frecce")),
                this, [=, this] { MarkToMove(view, k); });
    if (SplitFormat)
        m.addAction(Tr3(QStringLiteral("Перенести в другую группу"), QStringLiteral("Move to the other group"), QStringLiteral("Sposta nell'altro gruppo")),
                    this, [=, this] { moveItemToOtherView(view, k); });
    m.addAction(Tr3(QStringLiteral("Удалить из группы"), QStringLiteral("Delete from group"), QStringLiteral("Elimina dal gruppo")), this,
                [=, this] { deleteItem(view, k); });
    return true;
}

// Applies tag 0 (none), 1 (difficult) or 2 (easy). When Groups.Marking reports no success, the
// file is not flagged as changed and nothing is redrawn.
void TDGForm::markItem(int view, int k, int tag) {
    if (!Groups.Marking(groupOfView(view), k, tag)) return;
    KanjiJustAdded = false;
    // Setting a mark on the moving item ends its move; taking a mark off leaves the mode on.
    if (tag != 0 && MovingView == view && MovingItem == k) SwitchOffMovingMode();
    FileWasChanged();
    refreshGroup();
}

void TDGForm::deleteItem(int view, int k) {
    // Moving mode holds an index, which would point at a different item once the deletion closes
    // the gap, so it ends before Groups is touched. It ends even if the deletion then fails.
    SwitchOffMovingMode();
    KanjiJustAdded = false;
    if (!Groups.DeleteItem(groupOfView(view), k)) return;
    (view == 2 ? Tiles2 : Tiles1)->selected = -1;
    FileWasChanged();
    refreshCounts({groupOfView(view)});
}

// Sends item k to the group of the opposite view: from view 1 to view 2, and from any other view
// to view 1. On an error the groups, the selection and the file state stay as they were, but
// moving mode has already ended.
void TDGForm::moveItemToOtherView(int view, int k) {
    SwitchOffMovingMode();
    const int from = groupOfView(view), to = groupOfView(view == 1 ? 2 : 1);
    if (Groups.MoveItemToGroup(from, k, to) != drills::GroupError::None) return;
    // Both selections are indexes into lists that have just changed, so neither is kept.
    Tiles1->selected = Tiles2->selected = -1;
    FileWasChanged();
    refreshCounts({from, to});
}

// ------------------------------------------------------------------ dropping tiles

bool TDGForm::DropItem(int from, int k, int to, QPoint glyph) {
    // Here from and to are views, while gs and gt are the groups behind them; k is the item's
    // index in gs. The result is true only when an item really changed its place.
    const int gs = groupOfView(from), gt = groupOfView(to);
    if (!Groups.valid(gs) || !Groups.valid(gt) || k < 0 || k >= Groups.DG[size_t(gs)].N()) return false;
    TGroupTiles* target = to == 2 ? Tiles2 : Tiles1;
    const bool crossing = from != to;
    if (crossing) {
        // The other view's group holds it already: nothing moves, and its
        // tile there is shown in lime.
        const qint64 value = Groups.DG[size_t(gs)].Items[size_t(k)].Kanji;
        const int there = Groups.FindK(gt, value);
        if (there >= 0) {
            // Both views may show the same group. A drop across them then always finds the item
            // itself, so it is refused without any lime mark.
            if (gt != gs) {
                target->limeItem = there;
                target->update();
                const QPoint c = target->tileRect(there).center();
                scrollOf(to)->ensureVisible(c.x(), c.y());
            }
            return false;
        }
    }
    // The drop point becomes a list index once for both cases. The crossing flag matters because k
    // is a place in the target's own list only when the item stays in its view.
    const int at = drills::TileDropIndex(target->dropView(), glyph, k, crossing);
    if (!crossing) {
        if (at == k) {
            FileWasChanged();  // a drop, even back onto its own place, counts as an edit
            return false;
        }
        if (!Groups.MoveItem(gs, k, at)) return false;
        Tiles1->selected = Tiles2->selected = -1;
        // The selection follows the tile to its new place; at is its index after the move.
        target->selected = at;
        FileWasChanged();
        refreshGroup();
        return true;
    }
    if (Groups.MoveItemToGroup(gs, k, gt, at) != drills::GroupError::None) return false;
    Tiles1->selected = Tiles2->selected = -1;
    target->selected = at;
    FileWasChanged();
    // Two groups have changed size here, so both counts are refreshed, while a move inside one
    // group needs only refreshGroup.
    refreshCounts({gs, gt});
    return true;
}

// ------------------------------------------------------------------ the offered item

bool TDGForm::eventFilter(QObject* watched, QEvent* event) {
    // A click on the cell is acted on at mouse release and consumed, so the panel itself never
    // receives that event.
    if (watched == KanjiPanel && event->type() == QEvent::MouseButtonRelease) {
        KanjiImageClick();
        return true;
    }
    // Entering the group list with an offer waiting hands the focus on to "Add to the group".
    if (watched == GroupsBox && event->type() == QEvent::FocusIn && AddKanjiButton->isEnabled())
        QTimer::singleShot(0, AddKanjiButton, [b = AddKanjiButton] { if (b->isEnabled() && b->isVisible()) b->setFocus(); });
    return QFrame::eventFilter(watched, event);
}

// Marks and scrolls to the item with this value in group G. If FindK does not find it, the
// negative result also clears an earlier mark in the first view.
void TDGForm::MarkWithLime(qint64 value) {
    Tiles1->limeItem = Groups.FindK(G, value);
    Tiles1->update();
    if (Tiles1->limeItem >= 0) {
        const QPoint c = Tiles1->tileRect(Tiles1->limeItem).center();
        Scroll1->ensureVisible(c.x(), c.y());
    }
}

void TDGForm::removeLime() {
    Tiles1->limeItem = Tiles2->limeItem = -1;
    Tiles1->update();
    Tiles2->update();
}

// Empties the cell of a single item but leaves WordToAdd and ErasedObjectNumber alone. OfferList
// therefore zeroes the latter itself, and AddKanjiButtonClick empties the former.
void TDGForm::clearOfferedCell() {
    KanjiImage->clear();
    WordToAddLabel->hide();
    HideNickRectangle();
    AddedObjectNumber = 0;
}

// Works out the cell's geometry from the kanji on offer. With a word, a list or nothing in the
// cell, kanji 1 stands in, so the cell still has a size.
entry::KanjiPanelBox TDGForm::offeredCellBox() const {
    // A sheet glyph or the font's: the kanji offered, else the first one.
    const int kanji = AddedObjectNumber >= 1 && AddedObjectNumber <= drills::MaxKanjiNumber && !WordToAdd.isWord()
                          ? int(AddedObjectNumber)
                          : 1;
    // The height derived from this grows in steps: size 14 gives 16, 20 gives 21, and from 22 up
    // the height equals the size.
    const double size = DefaultFlashcardKanjiFont(DefaultFonts, WorkScale).Font.Size;
    // Line height from the size alone, as every view measures a font.
    const double height = size < 16 ? size + 2 : size < 22 ? size + 1 : size;
    return entry::KanjiPanelGeometry(GlyphComesFromFont(kanji, BoF[0]), height, RadicalButtonSize, WorkScale);
}

// Draws kanji n on a surface of imageSide pixels, then scales it into a white picture the size of
// the panel's inside. The box comes from offeredCellBox, which reads the current offer, so
// AddedObjectNumber and WordToAdd must be set before the call.
QPixmap TDGForm::offeredKanjiPicture(int n) const {
    const entry::KanjiPanelBox box = offeredCellBox();
    // The glyph in the drill's default kanji font, or from the sheets when the
    // large kanji of the entry come from them, in the entry's kanji colour.
    ImageSurface glyph(box.imageSide, box.imageSide);
    glyph.Font = DefaultFlashcardKanjiFont(DefaultFonts, WorkScale).Font.toQFont();
    PrepareImageBitmap(glyph, 0xFFFFFFFF, 0);
    // A colour of 0 counts as not set and falls back to opaque black.
    DrawKanji48(glyph, n, 0, 0, MainKanjiImageColor ? MainKanjiImageColor : 0xFF000000, BoF[0]);
    EndImageScene(glyph);
    // The panel's border takes its outer pixel.
    const int inner = std::max(1, box.panelSide - 2);
    QImage picture(inner, inner, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // The glyph is made in scaled pixels and shown in unscaled ones: 96 at a WorkScale of 1.5
    // covers 64. A scale of zero or less is taken as 1 to avoid dividing by it.
    const double side = box.imageSide / (WorkScale > 0 ? WorkScale : 1.0);
    // The offset is measured from the panel's edge, but this picture begins one pixel further in,
    // behind the border, hence the minus 1.
    painter.drawImage(QRectF(box.imageOffset - 1, box.imageOffset - 1, side, side), glyph.Bitmap);
    painter.end();
    return QPixmap::fromImage(picture);
}

void TDGForm::placeNickRectangle() {
    const QRect cell = KanjiPanel->geometry();
    // isHidden asks whether the label itself was hidden, not whether it is on screen, so the
    // placing also works while the form is not yet shown.
    if (!NickLabel->isHidden()) {
        // The frame 6 wider and 2 taller than its text, centred under the
        // cell but never left of it.
        const QFontMetrics fm(NickLabel->font());
        NickLabel->resize(fm.horizontalAdvance(NickLabel->text()) + 6, fm.height() + 2);
        // With a cell at x 10 and 80 wide, a label 40 wide goes to 30. One 120 wide would come out
        // at -10, and the max below holds it at 10.
        const int x = int(std::lround(cell.x() + cell.width() / 2.0 - NickLabel->width() / 2.0));
        NickLabel->move(std::max(cell.x(), x), cell.y() + cell.height() + 6);
        NickLabel->raise();
    }
    // The group buttons the basic meaning covers are hidden while it shows.
    for (QWidget* b : std::initializer_list<QWidget*>{NewGroupButton, DeleteButton, UnfoldedListButton,
                                                      GroupMenuButton, MoveUpButton, MoveDownButton})
        b->setVisible(NickLabel->isHidden() || !b->geometry().intersects(NickLabel->geometry()));
}

// Placing again after hiding is what brings back the group buttons that the label had covered.
void TDGForm::HideNickRectangle() {
    NickLabel->hide();
    placeNickRectangle();
}

// Offers a single kanji in the cell; numbers outside 1 to MaxKanjiNumber are ignored and leave the
// present offer as it is.
void TDGForm::DrawKanjiImageToAdd(int n) {
    if (n < 1 || n > drills::MaxKanjiNumber) return;
    ListLabel->hide();
    ListKanjiLabel->hide();
    WordToAddLabel->hide();
    WordToAddLabel->clear();
    // A kanji taken back by a click must come back on the next click, not an older list.
    ListHiddenByClick = false;
    // The word is emptied and the number set before the picture is made, because offeredCellBox,
    // called from there, reads both to choose the cell's geometry.
    WordToAdd = {};
    AddedObjectNumber = n;
    ErasedObjectNumber = 0;
    KanjiImage->setPixmap(offeredKanjiPicture(n));
    // Only the first part of the basic meaning, three sizes under the entry's.
    const NickParts nick =
        SplitNick(n < int(KanjiArray.size()) ? KanjiArray[size_t(n)].Nick : QString(), UserNameOf(n));
    if (nick.Parts.isEmpty()) {
        NickLabel->hide();
    } else {
        // The labels are passed as a span of one, and the parts are cut to the first to match it;
        // UserNamed is handed on unchanged.
        ShowNickLabels(std::span<QLabel* const>(&NickLabel, 1), NickParts{{nick.Parts.front()}, nick.UserNamed});
        QFont f = NickLabel->font();
        // Qt reports a pixel size of -1 for a font set in points, so the reduction is made in
        // whichever unit the font uses. Neither goes below 1: 14 becomes 11, 2 becomes 1.
        if (f.pixelSize() > 0) f.setPixelSize(std::max(1, f.pixelSize() - 3));
        else f.setPointSizeF(std::max(1.0, f.pointSizeF() - 3));
        NickLabel->setFont(f);
    }
    CancelAddingButton->setEnabled(true);
    layoutControls();
    CheckAddKanjiButton();
}

// Offers a single word; an item that is not a word is ignored.
void TDGForm::OfferWord(const drills::DGItem& word) {
    if (!word.isWord()) return;
    ListLabel->hide();
    ListKanjiLabel->hide();
    // An older list is remembered as hidden. The first click on the cell then takes the word back,
    // and the second shows the list again rather than the word.
    ListHiddenByClick = !OfferedList.empty();
    KanjiImage->clear();
    HideNickRectangle();
    WordToAdd = word;
    WordToAddLabel->setText(word.TW);
    WordToAddLabel->show();
    // Words use their Kanji value as the number on offer, the same value that CheckAddKanjiButton
    // looks up with FindK.
    AddedObjectNumber = word.Kanji;
    ErasedObjectNumber = 0;
    CancelAddingButton->setEnabled(true);
    CheckAddKanjiButton();
}

void TDGForm::OfferWordList(const std::vector<drills::DGItem>& words) {
    // The cell's list machinery counts entries; the words themselves wait in OfferedWords.
    std::vector<int> keys;
    for (size_t i = 0; i < words.size(); ++i) keys.push_back(int(i) + 1);
    // OfferList clears OfferedWords and writes the caption for kanji, so the words are stored and
    // the noun replaced only after it. Source 3 is what AddKanjiButtonClick later recognises as a
    // list of words.
    OfferList(keys, words.empty() ? 0 : 3);
    OfferedWords = words;
    if (words.empty()) return;
    const int n = int(words.size());
    QString noun = QStringLiteral("words");
    if (InterfaceLanguage == LangRussian) {
        // The last two digits decide first, then the last one: 21 takes слово, 3 takes слова, 5
        // takes слов, while 12 and 111 take слов despite their last digit.
        const int h = n % 100, t = n % 10;
        noun = h >= 11 && h <= 14 ? QStringLiteral("слов") : t == 1 ? QStringLiteral("слово") : t >= 2 && t <= 4 ? QStringLiteral("слова") : QStringLiteral("слов");
    }
    ListKanjiLabel->setText(noun);
}

// Replaces whatever is on offer with a list. An empty list withdraws the offer and leaves both the
// adding and the cancel button disabled.
void TDGForm::OfferList(const std::vector<int>& kanji, int source) {
    // A single offered item is taken back first.
    clearOfferedCell();
    // Without this, a click on the cell could bring back a single item taken back before the list
    // came.
    ErasedObjectNumber = 0;
    removeLime();
    OfferedWords.clear();
    OfferedList = kanji;
    // Source 0 means there is nothing left to add from; AddKanjiButtonClick sets it too once a
    // list has been used.
    ListSource = kanji.empty() ? 0 : source;
    ListHiddenByClick = false;
    if (kanji.empty()) {
        ListLabel->hide();
        ListKanjiLabel->hide();
        CancelAddingButton->setEnabled(false);
    } else {
        ListLabel->setText(QString::number(kanji.size()));
        ListKanjiLabel->setText(Tr3(QStringLiteral("кандзи"), QStringLiteral("kanji"), QStringLiteral("kanji")));
        ListLabel->show();
        ListKanjiLabel->show();
        CancelAddingButton->setEnabled(true);
    }
    CheckAddKanjiButton();
}

// Run after a change of the offer to decide whether it can be added to group G. A single item is
// looked up in the group first; a list is not, as its duplicates are dealt with during the adding.
void TDGForm::CheckAddKanjiButton() {
    if (!Groups.valid(G) || (AddedObjectNumber == 0 && !listOffered())) {
        AddKanjiButton->setEnabled(false);
        return;
    }
    if (!listOffered()) {
        const int k = WordToAdd.isWord() ? Groups.FindK(G, AddedObjectNumber) : Groups.ThisKanjiIsHere(G, AddedObjectNumber, 0);
        if (k >= 0) {
            // Already there: its tile turns lime and the button keeps its state.
            Tiles1->limeItem = k;
            Tiles1->update();
            if (!SplitFormat) Scroll1->ensureVisible(Tiles1->tileRect(k).center().x(), Tiles1->tileRect(k).center().y());
            // The lime mark left here also tells CancelAddingButtonClick that the cell holds an
            // item already in the group.
            return;
        }
    }
    removeLime();
    AddKanjiButton->setEnabled(true);
    AddKanjiButton->setFocus();
}

// One click handler with four outcomes, tried in this order: hide a shown list, show a hidden one,
// offer a taken-back item again, take back the item on offer. The order matters because a hidden
// list and a taken-back item can exist together, and the list wins.
void TDGForm::KanjiImageClick() {
    if (listOffered()) {
        ListLabel->hide();
        ListKanjiLabel->hide();
        ListHiddenByClick = true;
        CancelAddingButton->setEnabled(false);
    } else if (ListHiddenByClick && !OfferedList.empty() && AddedObjectNumber == 0 &&
               (!ResultsPanelVisible || ResultsPanelVisible())) {
        ListLabel->show();
        ListKanjiLabel->show();
        ListHiddenByClick = false;
        CancelAddingButton->setEnabled(true);
    } else if (AddedObjectNumber == 0 && ErasedObjectNumber != 0) {
        // Copied first, since DrawKanjiImageToAdd sets ErasedObjectNumber to 0.
        const qint64 item = ErasedObjectNumber;
        // Taking a word back leaves WordToAdd filled, which is how a returning word is told from a
        // kanji. Its label still holds the text, so showing it is enough.
        if (WordToAdd.isWord()) {
            AddedObjectNumber = item;
            WordToAddLabel->show();
        } else {
            DrawKanjiImageToAdd(int(item));
        }
        ErasedObjectNumber = 0;
        CancelAddingButton->setEnabled(true);
    } else if (AddedObjectNumber != 0) {
        ErasedObjectNumber = AddedObjectNumber;
        KanjiImage->clear();
        HideNickRectangle();
        WordToAddLabel->hide();
        AddedObjectNumber = 0;
        removeLime();
        CancelAddingButton->setEnabled(false);
    }
    CheckAddKanjiButton();
}

// Adds the offer, a list or a single item, to group G, reports what could not be added and
// prepares the undo. AddedNumber is the count CancelAddingButtonClick later removes from the
// group's end.
void TDGForm::AddKanjiButtonClick() {
    if (!Groups.valid(G)) return;
    SwitchOffMovingMode();
    // Reset before any early return, so that a failed adding leaves no older count to undo.
    AddedNumber = 0;
    const bool list = listOffered();
    // An installed Utility callback takes precedence. Otherwise the value comes from KanjiArray,
    // and a number outside it counts as unedited.
    const drills::UtilityOf utility = Utility ? Utility : drills::UtilityOf([](int k) {
        return k >= 0 && k < int(KanjiArray.size()) ? KanjiArray[size_t(k)].Utility.toInt() : drills::FirstUneditedUtility;
    });
    drills::AddResult r;
    const bool wordList = list && ListSource == 3;
    // A list shown again after its adding has no source left: there is nothing to add.
    const bool spentList = list && ListSource == 0;
    if (spentList) {
    } else if (wordList) {
        r = Groups.AddWords(G, OfferedWords);
    } else if (list) {
        r = Groups.AddKanji(G, OfferedList, utility);
    } else if (WordToAdd.isWord()) {
        r = Groups.AddWord(G, WordToAdd);
    } else {
        r = Groups.AddKanji(G, {int(AddedObjectNumber)}, utility);
    }
    // The number of entries on offer, compared below with the number refused to see whether the
    // whole list was turned away. OfferedList also holds one key per word, so its size serves word
    // lists as well.
    const int c = spentList ? 0 : list ? int(OfferedList.size()) : 1;
    if (r.error == drills::GroupError::GroupFull) {
        message(1, 0, QStringLiteral("Группа не может содержать более 1000 иероглифов или слов."),
                QStringLiteral("A group cannot contain more than 1000 kanji or words."));
        // The offer stays in the cell and the button enabled, so the same adding can be tried with
        // another group.
        return;
    }
    AddedNumber = r.added;
    if (!list) {
        if (r.error == drills::GroupError::NotAllowed) {
            message(1, 0, QStringLiteral("В учебные группы нельзя включать иероглифы,\nчьи статьи еще не отредактированы."),
                    QStringLiteral("Kanji whose entries are not yet edited\ncannot be included in flashcard groups."));
            return;
        }
        if (r.error == drills::GroupError::AlreadyThere) {
            if (WordToAdd.isWord())
                message(1, 0, QStringLiteral("Группа уже содержит это слово."), QStringLiteral("The group already contains this word."));
            else
                message(1, 0, QStringLiteral("Группа уже содержит этот иероглиф."), QStringLiteral("The group already contains this kanji."));
            // The item stays in the cell, its tile in lime; pressing again would only repeat the message.
            AddKanjiButton->setEnabled(false);
            return;
        }
        clearOfferedCell();
        WordToAdd = {};
    } else {
        // Of 5 kanji, 2 refused and 3 added reports the 2; 2 refused and none added says the group
        // has them all; 5 refused says none has an edited entry. The tests for n > 0 keep a spent
        // list, where n and c are both 0, out of that last case.
        const int n = r.refused;
        if (r.added == 0 && wordList) {
            message(1, 0, QStringLiteral("Группа уже содержит все эти слова."), QStringLiteral("The group already contains all these words."));
            CancelAddingButton->setEnabled(false);
        } else if (r.added == 0 && (n == 0 || n != c)) {
            message(1, 0, QStringLiteral("Группа уже содержит все эти иероглифы."), QStringLiteral("The group already contains all these kanji."));
            CancelAddingButton->setEnabled(false);
        } else if (n > 0 && n == c) {
            message(1, 0,
                    QStringLiteral("Ни один иероглиф в списке не имеет\nотредактированной словарной статьи.\n"
                                   "Такие иероглифы нельзя включать\nв учебные группы."),
                    QStringLiteral("No kanji in the list has an edited dictionary entry.\n"
                                   "Such characters cannot be included in flashcard groups."));
        } else if (n == 1) {
            message(1, 0,
                    QStringLiteral("У одного иероглифа в списке\nне отредактирована словарная статья.\n"
                                   "Этот иероглиф не был включен в группу."),
                    QStringLiteral("One character in the list is not yet provided\nwith an edited dictionary entry.\n"
                                   "It was not included in the group."));
        } else if (n > 1) {
            message(1, 0,
                    QStringLiteral("У %1 иероглифов в списке\nне отредактированы словарные статьи.\n"
                                   "Эти иероглифы не были включены в группу.").arg(n),
                    QStringLiteral("%1 characters in the list are not yet\nprovided with edited dictionary entries.\n"
                                   "They were not included in the group.").arg(n));
        }
        // A list refused as a whole stays on show; in the other cases it is withdrawn.
        if (!(n > 0 && n == c)) {
            // The list is withdrawn; a click on the cell may show it again.
            ListLabel->hide();
            ListKanjiLabel->hide();
            ListHiddenByClick = true;
            ListSource = 0;
        }
    }
    // The disabled button is also a signal: CancelAddingButtonClick undoes an adding only while it
    // is off.
    AddKanjiButton->setEnabled(false);
    if (r.added > 0) {
        CancelAddingButton->setEnabled(true);
        FileWasChanged();
        refreshCounts({G});
        // A point at the full height of the tiles scrolls the view to its end, where the new items
        // are.
        Scroll1->ensureVisible(0, Tiles1->height());
        KanjiJustAdded = true;  // the arrow may pick the new last item up
    }
}

void TDGForm::WithdrawOfferedList() {
    // Only an offer: after an adding the cancel button undoes it, and that stays.
    if (ListSource > 0 && CancelAddingButton->isEnabled()) CancelAddingButtonClick();
    // Cancelling a list goes through KanjiImageClick, which marks it as hidden by a click.
    // Clearing that here keeps the next click from showing it again.
    ListHiddenByClick = false;
}

void TDGForm::CancelAddingButtonClick() {
    const bool lime = Tiles1->limeItem >= 0 || Tiles2->limeItem >= 0;
    // The cancel button serves two purposes. It undoes only if something was added and the cell is
    // not holding an item shown in lime; in that case the item is taken back instead.
    if (!AddKanjiButton->isEnabled() && Groups.valid(G) && AddedNumber > 0 && (AddedObjectNumber == 0 || !lime)) {
        // Undo: the items of the last adding are at the group's end.
        Groups.RemoveLastItems(G, AddedNumber);
        AddedNumber = 0;
        refreshCounts({G});
    } else {
        // Take back: a list is hidden, a single item taken back (or offered again).
        KanjiImageClick();
    }
    CancelAddingButton->setEnabled(false);
}

// ------------------------------------------------------------------ shortcuts

bool TDGForm::TileClick(int view, int k, bool rightButton, Qt::KeyboardModifiers mods) {
    // Returns false for a bad index or a combination with no shortcut. A combination that is known
    // counts as handled even if the action itself does nothing, as when ShowEntry is not set.
    const int g = groupOfView(view);
    if (!Groups.valid(g) || k < 0 || k >= Groups.DG[size_t(g)].N()) return false;
    // Other modifiers, such as the keypad flag, are masked out, because the tests below compare
    // for equality.
    const Qt::KeyboardModifiers m = mods & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier);
    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier;
    const drills::DGItem item = Groups.DG[size_t(g)].Items[size_t(k)];
    if (!rightButton) {
        if (m == all) deleteItem(view, k);
        else if (m == Qt::ShiftModifier) { if (ShowEntry) ShowEntry(item, 0); }
        else if (m == Qt::ControlModifier) { if (ShowEntry) ShowEntry(item, 1); }
        else if (m == (Qt::ControlModifier | Qt::ShiftModifier)) { if (ShowEntry) ShowEntry(item, 2); }
        else if (m == Qt::AltModifier) MarkToMove(view, k);
        else return false;
        return true;
    }
    // Without the split view all three keys match no other branch, so the right click is reported
    // as not handled.
    if (m == all && SplitFormat) moveItemToOtherView(view, k);
    else if (m == Qt::ControlModifier) markItem(view, k, 1);
    else if (m == Qt::AltModifier) markItem(view, k, 2);
    else if (m == (Qt::ControlModifier | Qt::AltModifier)) markItem(view, k, 0);
    else return false;
    return true;
}

// Puts item k into moving mode, or ends the mode if k is already moving. Only one item moves at a
// time across both views, so both are repainted; the focus goes to the tiles so that the arrow
// keys reach them.
void TDGForm::MarkToMove(int view, int k) {
    if (MovingView == view && MovingItem == k) {
        SwitchOffMovingMode();
        return;
    }
    MovingView = view;
    MovingItem = k;
    (view == 2 ? Tiles2 : Tiles1)->setFocus();
    Tiles1->update();
    Tiles2->update();
}

void TDGForm::SwitchOffMovingMode() {
    if (MovingItem < 0) return;
    MovingView = 0;
    MovingItem = -1;
    Tiles1->update();
    Tiles2->update();
}

bool TDGForm::PickUpLastAdded(int key) {
    // Just after an adding, Left (folded) or Up (unfolded) takes the new last
    // item into moving mode; the same key then makes its first step.
    if (MovingItem >= 0 || !KanjiJustAdded || !Groups.valid(G) || Groups.DG[size_t(G)].N() < 2) return false;
    // Items are added to G, whose tiles are in the first view, so the format of view 1 decides
    // which key applies.
    const bool unfolded = tileFormat(1) == Unfolded;
    if (key != (unfolded ? Qt::Key_Up : Qt::Key_Left)) return false;
    MarkToMove(1, Groups.DG[size_t(G)].N() - 1);
    return true;
}

// Moves the item by one arrow key. Returns false, with nothing changed, for other keys and for
// steps that would leave the list.
bool TDGForm::MovingStep(int key) {
    const int g = groupOfView(MovingView);
    if (!Groups.valid(g) || MovingItem < 0) return false;
    auto& items = Groups.DG[size_t(g)].Items;
    const int n = int(items.size());
    const bool unfolded = tileFormat(MovingView) == Unfolded;
    int step = 0;
    if (unfolded) {
        if (key == Qt::Key_Up) step = -1;
        else if (key == Qt::Key_Down) step = 1;
    } else {
        // Folded tiles run ten to a row, so Up and Down jump by 10: item 23 goes down to 33,
        // trading places with that one only. In a group of 30 the step is refused.
        step = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : key == Qt::Key_Up ? -10 : key == Qt::Key_Down ? 10 : 0;
    }
    const int to = MovingItem + step;
    if (step == 0 || to < 0 || to >= n) return false;
    // The moving item trades places with the one in the target cell.
    std::swap(items[size_t(MovingItem)], items[size_t(to)]);
    TGroupTiles* t = MovingView == 2 ? Tiles2 : Tiles1;
    // The lime mark belongs to an item, not to a place, so it follows whichever of the two carried
    // it.
    if (t->limeItem == MovingItem) t->limeItem = to;
    else if (t->limeItem == to) t->limeItem = MovingItem;
    if (t->selected == MovingItem) t->selected = to;
    MovingItem = to;
    // The point is the tile's centre; a vertical margin of half its height plus one brings the
    // whole tile into view.
    scrollOf(MovingView)->ensureVisible(t->tileRect(to).center().x(), t->tileRect(to).center().y(), 0, t->tileRect(to).height() / 2 + 1);
    // Saved because SwitchOffMovingMode sets MovingView to 0, and the repaint below still needs
    // the view.
    const int view = MovingView;
    if (unfolded && (to == 0 || to == n - 1)) SwitchOffMovingMode();
    FileWasChanged();
    (view == 2 ? Tiles2 : Tiles1)->update();
    return true;
}

void TDGForm::ScrollByKey(int view, int key) {
    QScrollBar* bar = scrollOf(view)->verticalScrollBar();
    const int row = (view == 2 ? Tiles2 : Tiles1)->cell();
    // A page is a whole number of rows, at least one: a viewport of 430 with cells of 100 gives 4
    // rows, so 400. The scroll bar itself keeps the values set below within its range.
    const int page = std::max(1, int(std::lround(double(scrollOf(view)->viewport()->height()) / row))) * row;
    switch (key) {
    case Qt::Key_Up: bar->setValue(bar->value() - row); break;
    case Qt::Key_Down: bar->setValue(bar->value() + row); break;
    case Qt::Key_PageUp: bar->setValue(bar->value() - page); break;
    case Qt::Key_PageDown: bar->setValue(bar->value() + page); break;
    case Qt::Key_Home: bar->setValue(bar->minimum()); break;
    case Qt::Key_End: bar->setValue(bar->maximum()); break;
    default: break;
    }
}

// Starts, keeps or stops the scrolling while a tile is dragged near the edge of a view. p is in
// the coordinates of the whole tile area, so the scroll position is subtracted to compare it with
// the viewport.
void TDGForm::DragAutoScroll(int view, QPoint p) {
    // Where the dragged tile rests inside the visible part of the view.
    QScrollArea* area = scrollOf(view);
    const int y = p.y() - area->verticalScrollBar()->value();
    const int h = (view == 2 ? Tiles2 : Tiles1)->cell();
    const int height = area->viewport()->height();
    int step = 0, interval = 100;
    // A positive step scrolls up, because the timer subtracts it. With cells of 80 and a viewport
    // of 400, y below 50 scrolls up and y above 360 scrolls down.
    if (y < 10 + h / 2) step = h;
    else if (y > height - h / 2) step = -h;
    // Split: the outer edges scroll at half speed, and at the border between
    // the views slower still, so a drop across the border stays possible.
    if (SplitFormat && step != 0) {
        const bool atBorder = (view == 1 && step < 0) || (view == 2 && step > 0);
        // This delays only the first step; ScrollingTimerTimer then sets the interval to 100.
        interval = atBorder ? 1500 : 500;
    }
    BCtoScroll = view;
    if (step == 0) {
        StopDragScrolling();
        return;
    }
    // The timer is started only for a new direction or when idle. Restarting it at each drag
    // movement would put off the first step for as long as the mouse keeps moving.
    if (step != DoDragScrolling || !ScrollingTimer->isActive()) {
        DoDragScrolling = step;
        ScrollingTimer->start(interval);
    }
}

void TDGForm::ScrollingTimerTimer() {
    if (DoDragScrolling == 0) {
        ScrollingTimer->stop();
        return;
    }
    QScrollBar* bar = scrollOf(BCtoScroll)->verticalScrollBar();
    bar->setValue(bar->value() - DoDragScrolling);
    ScrollingTimer->setInterval(100);
}

void TDGForm::StopDragScrolling() {
    DoDragScrolling = 0;
    ScrollingTimer->stop();
}

// Splits group G into words and kanji and hands each set to its own callback, if one is installed.
// Returns false only for an invalid group or one with nothing to show.
bool TDGForm::ShowUnfoldedListClick() {
    if (!Groups.valid(G)) return false;
    std::vector<int> kanji, words;
    for (const drills::DGItem& it : Groups.DG[size_t(G)].Items) {
        if (it.isWord()) words.push_back(it.TI);
        else if (it.Kanji > 0) kanji.push_back(int(it.Kanji));
    }
    if (kanji.empty() && words.empty()) return false;
    // Words first, so the unfolded list of the kanji is what stays in front.
    if (!words.empty() && ShowGroupWords) ShowGroupWords(words);
    if (!kanji.empty() && ShowUnfoldedList) ShowUnfoldedList(kanji, Groups.DG[size_t(G)].Name);
    return true;
}
