// The drill's set-up: settings read and written, the groups and filter boxes, and the captions in the interface language.

#include "drills/widgets/DrillForm.h"
#include "drills/widgets/DrillFormStyle.h"

#include "drills/GroupFile.h"
#include "drills/GroupWords.h"
#include "drills/AnswerCheck.h"
#include "entry/EntryImages.h"
#include "entry/EntryPainter.h"
#include "entry/widgets/GradePicture.h"
#include "settings/TranscriptionSettings.h"

#include "data/CloseFiles.h"
#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "data/ProgramState.h"
#include "search/SearchScope.h"
#include "search/widgets/LookUpRes.h"
#include "settings/FontsAndColours.h"
#include "toolkit/DictionaryLabels.h"
#include "settings/DisplayEnvironment.h"
#include "toolkit/ControlGeometry.h"
#include "toolkit/GlyphCharacters.h"
#include "toolkit/GlyphPictures.h"
#include "toolkit/ReadingPictures.h"
#include "toolkit/ReadingTexts.h"
#include "toolkit/Syllables.h"
#include "toolkit/TextHelpers.h"
#include "toolkit/Transcription.h"
#include "toolkit/widgets/MessageForm.h"

#include <algorithm>
#include <cmath>

#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QFontDatabase>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

using namespace drills;
using namespace drillform;

namespace {

// Stands as the one line of the groups box while the file holds no group. The box is then not
// empty and its index is 0, so code that needs a real group asks Session.Groups as well and does
// not rely on the index alone.
QString NoGroupsYet() {
    return Tr3(QStringLiteral(" (групп еще нет)"), QStringLiteral("  (no groups yet)"), QStringLiteral("  (nessun gruppo ancora)"));
}

}  // namespace

// ------------------------------------------------------------------ settings

DrillSettings TDrillForm::CurrentSettings() const {
    // Reads the controls into a fresh record and changes nothing in the form; a caller that wants
    // the drill to follow assigns the result to Session.S itself. ApplySettings is the way back.
    // Choices are stored as button ids, item data or list indexes, not as captions, so they
    // survive a change of language.
    DrillSettings s;
    // checkedId() gives -1 when no button is checked. Direction turns anything but 1 into 0, while
    // mode and scope below are passed on as they come.
    s.direction = m_direction->checkedId() == 1 ? 1 : 0;
    s.mode = m_mode->checkedId();
    s.scope = m_scope->checkedId();
    // An empty box has index -1, which is raised to 0 here and for the other boxes. An index equal
    // to the number of groups stands for the "All groups" line.
    s.group = std::max(0, GroupsBox->currentIndex());
    s.filter = s.scope == ScopeKana ? std::max(0, UtilityBox->currentIndex()) : std::max(0, UtilityBox->currentIndex());
    s.randomOrder = RandomOrder->isChecked();
    s.showUtility = ShowUtilityBox->isChecked();
    s.guess = std::max(0, GuessBox->currentIndex());
    s.withVoiced = TentenCheckBox->isChecked();
    s.kanaFilter = std::max(0, KanaBox->currentIndex());
    // Shuffling at each round counts only together with random order: with RandomOrder off the
    // result is false even if the second item is still checked.
    s.randomizeEachRound = RandomOrder->isChecked() && RandomizeAtEachRound->isChecked();
    s.showImmediately = ShowImmediately->isChecked();
    // The number travels in the item's data. If no item of a menu is checked, the field keeps the
    // value DrillSettings starts with; the attempts and the word input mode below work the same
    // way.
    for (QAction* a : NChO)
        if (a->isChecked()) s.choices = a->data().toInt();
    for (QAction* a : NAA)
        if (a->isChecked()) s.attempts = a->data().toInt();
    // Taken from the member and not from the checked item: ApplySettings may have checked a
    // substitute item for a tag the menu does not offer, and the stored tag must come back
    // unchanged.
    s.delayTag = m_delayTag;
    for (QAction* a : WIM)
        if (a->isChecked()) s.wordInput = a->data().toInt();
    s.enterWhenCorrect = EnterAutomaticallyWhenCorrect->isChecked();
    s.clearCanvas = ClearCanvas->isChecked();
    s.infiniteAfterWrong = InfiniteAfterWrongAnswer->isChecked();
    // The filters go by position, so the order of RL is part of what the stored settings mean.
    for (int i = 0; i < 6; ++i) s.resultFilters[size_t(i)] = RL[size_t(i)]->isChecked();
    s.listOnlyOnRequest = ShowListOnlyOnRequest->isChecked();
    // No control of the set-up shows this one; it is carried in a member between ApplySettings and
    // here.
    s.fullDefWithReading = FullDefWithReading;
    const int sec = TimerEditBox->text().toInt();
    // One digit from 1 to 9 is accepted, anything else becomes 3. "7" gives 7; "12" is out of
    // range, "07" starts with a zero, and an empty box reads as 0, so these three give 3.
    s.slideshowSeconds = sec >= 1 && sec <= 9 && !TimerEditBox->text().startsWith(QLatin1Char('0')) ? sec : 3;
    return s;
}

// Puts a stored record into the controls. m_applying is held so that setupChanged stops short
// while the controls pass through half-set states. The order matters: scope and group come before
// the filter list that is built from them. The flag ends as false and not as it was found, so this
// must not be called inside another stretch that still counts on it.
void TDrillForm::ApplySettings(const DrillSettings& s) {
    m_applying = true;
    (s.direction == 1 ? DirectionBoxButton1 : DirectionBoxButton0)->setChecked(true);
    // In an exclusive group Qt refuses to uncheck the checked button. With exclusiveness lifted
    // each button takes its own state, and a value that no button carries leaves none checked
    // instead of leaving the old choice standing.
    m_mode->setExclusive(false);
    for (QAbstractButton* b : m_mode->buttons()) b->setChecked(m_mode->id(b) == s.mode);
    m_mode->setExclusive(true);
    m_scope->setExclusive(false);
    for (QAbstractButton* b : m_scope->buttons()) b->setChecked(m_scope->id(b) == s.scope);
    m_scope->setExclusive(true);
    // The group must be chosen before fillUtilityBox(), which builds the filter entries from what
    // that group holds. An index past the end of the list is passed over, and the box stays on the
    // line it had.
    if (s.group < GroupsBox->count()) GroupsBox->setCurrentIndex(s.group);
    fillUtilityBox();
    // Set after the refill, because the refill settles on an entry of its own and the list for
    // this scope may be longer or shorter than the one before.
    if (s.filter < UtilityBox->count()) UtilityBox->setCurrentIndex(s.filter);
    RandomOrder->setChecked(s.randomOrder);
    RandomizeAtEachRound->setEnabled(s.randomOrder);
    RandomizeAtEachRound->setChecked(s.randomizeEachRound);
    ShowUtilityBox->setChecked(s.showUtility);
    GuessBox->setCurrentIndex(s.guess);
    TentenCheckBox->setChecked(s.withVoiced);
    KanaBox->setCurrentIndex(s.kanaFilter);
    ShowImmediately->setChecked(s.showImmediately);
    for (QAction* a : NChO) a->setChecked(a->data().toInt() == s.choices);
    for (QAction* a : NAA) a->setChecked(a->data().toInt() == s.attempts);
    m_delayTag = s.delayTag;
    // A tag that no menu item carries is shown as the item with tag 1, while m_delayTag keeps the
    // real value. Reading the settings back therefore returns the stored tag and not 1.
    const bool known = std::any_of(DAA.begin(), DAA.end(), [&s](QAction* a) { return a->data().toInt() == s.delayTag; });
    for (QAction* a : DAA) a->setChecked(a->data().toInt() == (known ? s.delayTag : 1));
    for (QAction* a : WIM) a->setChecked(a->data().toInt() == s.wordInput);
    EnterAutomaticallyWhenCorrect->setChecked(s.enterWhenCorrect);
    ClearCanvas->setChecked(s.clearCanvas);
    InfiniteAfterWrongAnswer->setChecked(s.infiniteAfterWrong);
    for (int i = 0; i < 6; ++i) RL[size_t(i)]->setChecked(s.resultFilters[size_t(i)]);
    ShowListOnlyOnRequest->setChecked(s.listOnlyOnRequest);
    TimerEditBox->setText(QString::number(s.slideshowSeconds));
    FullDefWithReading = s.fullDefWithReading;
    // The record itself goes into the session, not a reading of the controls, so a value the
    // controls could not show is kept as it was stored.
    Session.S = s;
    // Both calls read the controls set above: the first the mode and direction, the second the
    // chosen group.
    SetMenuItemsForMode();
    SetWordInputModeEnabled();
    m_applying = false;
}

// Writes the controls as they stand now, not Session.S, and leaves the text in DrillSettingsString
// as well as returning it.
QString TDrillForm::ComposeSettingString() {
    DrillSettingsString = drills::ComposeSettingString(CurrentSettings());
    return DrillSettingsString;
}

// Keeps the name of the chosen group so that FillGroupsBox can find it again after groups have
// moved. The name is empty when the index does not belong to a group, as on the line saying there
// are none yet.
void TDrillForm::rememberGroup() {
    const int i = GroupsBox->currentIndex();
    m_groupNameShown = Session.Groups && Session.Groups->valid(i) ? Session.Groups->DG[size_t(i)].Name : QString();
}

// Rebuilds the box from Session.Groups and decides which line is chosen afterwards. The strongest
// claim wins: a choice left by GroupDeleted, then the "All groups" line if it was chosen, then the
// group of the remembered name, then the old index. The previous state of m_applying is put back
// at the end, so the method can be called while a caller holds the flag.
void TDrillForm::FillGroupsBox() {
    const bool keepApplying = m_applying;
    m_applying = true;
    const int keep = GroupsBox->currentIndex();
    // Must be judged before the box is cleared. The "All groups" line exists from two groups on,
    // so a box with it has at least three lines; in a box of one or two lines the last one is
    // never taken for it.
    const bool wasAll = keep >= 0 && keep == GroupsBox->count() - 1 && GroupsBox->count() > 2;
    const QString keptName = wasAll ? QString() : m_groupNameShown;
    GroupsBox->clear();
    int byName = -1;
    if (Session.Groups) {
        for (const TDG& g : Session.Groups->DG) {
            // count() is read before the line is added, so it is the index the line is about to
            // get. With two groups of the same name the first one is taken.
            if (byName < 0 && !keptName.isEmpty() && g.Name == keptName) byName = GroupsBox->count();
            GroupsBox->addItem(GroupListLine(g));
        }
        // Added last, so its index equals DGN(). LayoutForWords and SetWordInputModeEnabled
        // recognise the line by that equality, and a line put before or after it would break them.
        if (Session.Groups->DGN() > 1)
            GroupsBox->addItem(Tr3(QStringLiteral("Все группы файла"), QStringLiteral("All groups in the file"), QStringLiteral("Tutti i gruppi")));
    }
    if (GroupsBox->count() == 0) GroupsBox->addItem(NoGroupsYet());
    // The group chosen before stays chosen where it stands now.
    int at = byName >= 0 ? byName : keep;
    // The line moves when the number of groups changes: with three groups it stands at 3, and
    // after one more is added it is found at 4, where the old index would now point to a group.
    if (wasAll && GroupsBox->count() > 2) at = GroupsBox->count() - 1;
    // Serves one refill and is then reset to -1; otherwise later refills would keep jumping back
    // to the same line.
    if (m_selectAfterDeletion >= 0) at = m_selectAfterDeletion;
    m_selectAfterDeletion = -1;
    // An index that no longer fits, as when the last group has gone, falls back to the first line.
    GroupsBox->setCurrentIndex(at >= 0 && at < GroupsBox->count() ? at : (GroupsBox->count() ? 0 : -1));
    rememberGroup();
    // Recorded for GroupListRefilled, which compares it to see whether another file has been
    // opened. The function that supplies the name may be unset, and the name is then empty.
    m_groupFileShown = CurrentGroupFileName ? CurrentGroupFileName() : QString();
    m_applying = keepApplying;
}

// Refills the box and then decides how far the change reaches. If the lines and the file are the
// same as before, the drill is left alone; otherwise the filters and captions that depend on the
// group are renewed and the drill is reset, unless the change came from the form itself during a
// run.
void TDrillForm::GroupListRefilled() {
    // Before the first showing the box is filled there.
    if (FirstShowing) return;
    const auto lines = [this] {
        QStringList l;
        for (int i = 0; i < GroupsBox->count(); ++i) l << GroupsBox->itemText(i);
        return l;
    };
    const QStringList before = lines();
    // The lines alone are not enough: two files may hold groups whose lines read the same. The
    // name is copied because FillGroupsBox overwrites the member.
    const QString fileBefore = m_groupFileShown;
    FillGroupsBox();
    if (lines() == before && m_groupFileShown == fileBefore) return;
    // What a group holds, kanji or words, decides the filter entries, the word input menu, the
    // direction captions and the data list, so all four follow the new choice.
    fillUtilityBox();
    SetWordInputModeEnabled();
    SetDirectionBoxItems();
    WriteLayoutDependentCaptions();
    // A change the form made itself must not end the run it belongs to: the boxes are up to date
    // by now, and the reset below is left out.
    if (m_ownGroupChange && Session.running()) return;
    // Read after the boxes have been refilled, because the refill may have moved the filter and
    // the data choice.
    Session.S = CurrentSettings();
    ClearAll(true);
}

// Leaves a choice for the next FillGroupsBox, so it has to run before the refill. A group standing
// before the deleted one keeps its index: with 1 chosen and 3 deleted, 1 stays. Otherwise the
// first line is taken: with 3 chosen and either 3 or 1 deleted, the choice goes to 0. The "All
// groups" line stands after the groups and so also gives way to the first.
void TDrillForm::GroupDeleted(int g) {
    // Before the first showing the box is filled from the settings.
    if (FirstShowing) return;
    const int i = GroupsBox->currentIndex();
    m_selectAfterDeletion = i >= 0 && i < g ? i : 0;
}

// Rewrites one line in place. A full refill is not needed for a changed count, and neither the
// choice nor the drill is touched.
void TDrillForm::GroupCountChanged(int g) {
    // Only a line that stands for a group (the "All groups" line follows
    // them), while a group is chosen.
    if (!Session.Groups || !Session.Groups->valid(g) || g >= GroupsBox->count() || GroupsBox->currentIndex() < 0) return;
    const QString line = GroupListLine(Session.Groups->DG[size_t(g)]);
    if (GroupsBox->itemText(g) == line) return;
    const bool keepApplying = m_applying;
    // A new text for the current item makes the box emit a signal although the choice is the same.
    // The flag marks it as not being a change of the set-up.
    m_applying = true;
    GroupsBox->setItemText(g, line);
    m_applying = keepApplying;
}

// Reads the marks from disk on the first call that finds a data directory and answers from
// Session.Marks after that. As long as the directory is unknown nothing is marked as loaded, so a
// later call tries again.
KanaMarks TDrillForm::CurrentKanaMarks() {
    if (!MarksLoaded && !DataDirectory.isEmpty()) {
        bool damaged = false;
        Session.Marks = ReadKanaMarks(KanaMarksPath(DataDirectory), &damaged);
        // Set for a damaged file too, so that later calls neither read it again nor repeat the
        // message.
        MarksLoaded = true;
        if (damaged) {
            // Kept aside before anything is written over it, and said once.
            const QString path = KanaMarksPath(DataDirectory);
            // KeepAsBad acts here, inside the argument, and what it returns goes into the message.
            // Taking the message out would also take out the keeping aside.
            const SmallFileMessage m = KeptAsBadMessage(path, KeepAsBad(path));
            ShowAppMessage(2, 0, m.russian, m.english, m.italian);
        }
    }
    return Session.Marks;
}

namespace {

// Shared by the group list and the list for all kanji, so both show the same number. Unlike the
// school and Joyo lists, whose sizes are written into their captions, this count is handed in.
QString joyoPlusText(int count) {
    return Tr3(QStringLiteral("Дзёё Плюс (%1)"), QStringLiteral("Joyo Plus (%1)"), QStringLiteral("Joyo Plus (%1)")).arg(count);
}

}  // namespace

// Builds the filter entries for the chosen scope and shows the controls that go with it. The
// settings store the index of an entry, so the order of entries is part of their meaning, and it
// differs by scope: 3 is "Except difficult ones" in a group but the Joyo list in the general
// scope. A new entry in the middle would change the meaning of settings already stored.
void TDrillForm::fillUtilityBox() {
    const bool keepApplying = m_applying;
    m_applying = true;
    // Both are read before clear(), which loses them. The count tells at the end whether the list
    // is of the same length: from 9 entries to 9 the choice stays, from 6 to 9 it goes back to the
    // first.
    const int keep = UtilityBox->currentIndex();
    const int keptCount = UtilityBox->count();
    UtilityBox->clear();
    const int scope = m_scope->checkedId();
    // The counts the search-scope page shows, as the database holds them.
    const search::ScopeCounts counts = TheDataModule ? search::ReadScopeCounts(TheDataModule->FDConnection) : search::ScopeCounts{};
    if (scope == ScopeKana) {
        UtilityBox->addItems({Tr3(QStringLiteral("Хирагана"), QStringLiteral("Hiragana"), QStringLiteral("Hiragana")),
                              Tr3(QStringLiteral("Катакана"), QStringLiteral("Katakana"), QStringLiteral("Katakana")),
                              Tr3(QStringLiteral("Хирагана+катакана"), QStringLiteral("Hiragana+katakana"), QStringLiteral("Hiragana+katakana"))});
        UtilityLabel->setText(Tr3(QStringLiteral("Фильтр:"), QStringLiteral("Difficulty filter"), QStringLiteral("Filtro per difficoltà")));
    } else if (scope == ScopeGroup) {
        // allGroupsChosen() takes no index, so the line now chosen is put into the session before
        // it is asked.
        Session.S.group = std::max(0, GroupsBox->currentIndex());
        const int g = Session.S.group;
        const bool all = Session.allGroupsChosen();
        // A group is taken to hold kanji when fewer of its items are words than it has items. With
        // 10 items and 4 words both flags are true; with 10 words of 10 only hasWords is. An empty
        // group gives 0 < 0 and 0 > 0, so neither holds, and it gets the kanji caption without the
        // list filters below.
        const bool hasKanji = all || (Session.Groups && Session.Groups->valid(g) && Session.Groups->GroupContainsWords(g) < Session.Groups->DG[size_t(g)].N());
        const bool hasWords = all || (Session.Groups && Session.Groups->valid(g) && Session.Groups->GroupContainsWords(g) > 0);
        UtilityBox->addItem(all || (hasKanji && hasWords) ? Tr3(QStringLiteral("Все кандзи/слова"), QStringLiteral("All kanji or words"), QStringLiteral("Tutti i kanji/parole"))
                            : hasWords ? Tr3(QStringLiteral("Все слова группы"), QStringLiteral("All words in group"), QStringLiteral("Tutti i parole in gruppo"))
                                       : Tr3(QStringLiteral("Все кандзи группы"), QStringLiteral("All kanji in group"), QStringLiteral("Tutti i kanji in gruppo")));
        UtilityBox->addItems({Tr3(QStringLiteral("Только трудные"), QStringLiteral("Only difficult ones"), QStringLiteral("Solo quelli difficili")),
                              Tr3(QStringLiteral("Только легкие"), QStringLiteral("Only easy ones"), QStringLiteral("Solo quelli facili")),
                              Tr3(QStringLiteral("Кроме трудных"), QStringLiteral("Except difficult ones"), QStringLiteral("Tranne quelli difficili")),
                              Tr3(QStringLiteral("Кроме легких"), QStringLiteral("Except easy ones"), QStringLiteral("Tranne quelli facili")),
                              Tr3(QStringLiteral("Непомеченные"), QStringLiteral("Only unmarked ones"), QStringLiteral("Solo quelli non marcati"))});
        // These come last so that the six entries before them keep their indexes in every group: a
        // group of words alone ends at 5, one with kanji goes on to 8.
        if (hasKanji)
            UtilityBox->addItems({Tr3(QStringLiteral("Школьные (1006)"), QStringLiteral("School list (1006)"), QStringLiteral("Kanji scolastici (1006)")),
                                  Tr3(QStringLiteral("Дзёё (2136)"), QStringLiteral("Joyo list (2136)"), QStringLiteral("Joyo kanji (2136)")),
                                  joyoPlusText(counts.joyoPlus())});
        UtilityLabel->setText(Tr3(QStringLiteral("Фильтр:"), QStringLiteral("Utility/difficulty filter"), QStringLiteral("Filtro per utilità/difficoltà")));
    } else {
        // The total goes into the first caption, so this entry follows the database while its
        // index stays 0.
        const int edited = counts.editedTotal();
        UtilityBox->addItems({Tr3(QStringLiteral("Все %1 кандзи").arg(edited), QStringLiteral("All %1 kanji").arg(edited), QStringLiteral("Tutti (%1)").arg(edited)),
                              Tr3(QStringLiteral("Кроме вариантов"), QStringLiteral("All except variants"), QStringLiteral("Tutti tranne le varianti")),
                              Tr3(QStringLiteral("Школьные (1006)"), QStringLiteral("School list (1006)"), QStringLiteral("Kanji scolastici (1006)")),
                              Tr3(QStringLiteral("Дзёё (2136)"), QStringLiteral("Joyo list (2136)"), QStringLiteral("Joyo kanji (2136)")),
                              joyoPlusText(counts.joyoPlus()),
                              Tr3(QStringLiteral("Как в поле поиска"), QStringLiteral("As in search scope"), QStringLiteral("Specificato dalla ricerca"))});
        UtilityLabel->setText(Tr3(QStringLiteral("Фильтр:"), QStringLiteral("Utility filter"), QStringLiteral("Filtro per utilità")));
    }
    // The same entries keep the choice; another list starts from its first entry.
    UtilityBox->setCurrentIndex(UtilityBox->count() == keptCount && keep >= 0 ? keep : 0);
    const bool kana = scope == ScopeKana;
    // The character filter and the voiced kana choice belong to kana alone and change places with
    // the groups box.
    KanaBox->setVisible(kana);
    TentenCheckBox->setVisible(kana);
    GroupsBox->setVisible(!kana);
    // No data to show for kana: the list above the card, or the box of the side column.
    GuessBox->setVisible(!kana && !SideColumnLayout());
    // The data choice has two forms, a drop-down list and a frame of buttons, and the layout
    // decides which is shown. The frame must be settled before syncGuessButtons(), which looks at
    // whether it is hidden.
    GuessBoxFrame->setVisible(!kana && SideColumnLayout());
    syncGuessButtons();
    // Kana: only the kanji and kana choices stay; there is no group to open
    // and no utility index to show.
    SpecifiedRB->setVisible(!kana);
    CustomGroupRB->setVisible(!kana);
    // Greyed but not unchecked, so the choice is still there when the scope changes back.
    ShowUtilityBox->setEnabled(!kana);
    m_applying = keepApplying;
}

// Shows the options that bear on the chosen mode. A hidden option keeps its state and is still
// read by CurrentSettings, so it is found unchanged on return to its mode.
void TDrillForm::SetMenuItemsForMode() {
    const int mode = m_mode->checkedId();
    const bool mc = mode == ModeMultipleChoice, mi = mode == ModeManualInput;
    const bool stepped = mode == ModePlainRun || mode == ModeSlideshow;
    // Drawing belongs to manual input in direction 1, from data to characters. In the other
    // direction the canvas and word input options have no use and are hidden.
    const bool drawn = mi && m_direction->checkedId() == 1;
    // Finds the submenu through the parent of its first action. The items must therefore have been
    // created with their QMenu as parent, and the list must not be empty; the cast itself checks
    // nothing. Hiding the menu's own action hides the whole submenu.
    const auto menuOf = [](const std::vector<QAction*>& items) { return static_cast<QMenu*>(items[0]->parent())->menuAction(); };
    ShowImmediately->setVisible(stepped);
    RandomizeAtEachRound->setVisible(stepped);
    menuOf(NChO)->setVisible(mc);
    menuOf(NAA)->setVisible(mc || mi);
    menuOf(DAA)->setVisible(mc || mi);
    menuOf(RL)->setVisible(mc || mi);
    EnterAutomaticallyWhenCorrect->setVisible(mi);
    ClearCanvas->setVisible(drawn);
    menuOf(WIM)->setVisible(drawn);
}

// Allows the word input menu for a single group with at least one word. Where there is nothing to
// judge by, the method returns early and the menu keeps its last state.
void TDrillForm::SetWordInputModeEnabled() {
    // Nothing to judge by without groups, or in a group with no items.
    const int g = GroupsBox->currentIndex();
    if (g < 0 || !Session.Groups || Session.Groups->DGN() <= 0) return;
    // The same test as in LayoutForWords: index DGN() is the "All groups" line, which exists from
    // two groups on. The menu is switched off for that line even if some of the groups hold words.
    const bool all = Session.Groups->DGN() > 1 && g == Session.Groups->DGN();
    if (!all && (!Session.Groups->valid(g) || Session.Groups->DG[size_t(g)].N() == 0)) return;
    static_cast<QMenu*>(WIM[0]->parent())->menuAction()->setEnabled(!all && Session.Groups->GroupContainsWords(g) > 0);
}

// Carries a change of the set-up through to the drill. The menus follow even while m_applying is
// held; the captions, the session and the reset wait for a real change.
void TDrillForm::setupChanged() {
    SetMenuItemsForMode();
    if (m_applying) return;
    SetDirectionBoxItems();
    WriteLayoutDependentCaptions();
    // Read after WriteLayoutDependentCaptions(), which may move the data choice off an entry that
    // the new mode does not offer. Read earlier, the session would keep the entry that has just
    // been left.
    Session.S = CurrentSettings();
    ClearAll(true);
}

// ------------------------------------------------------------------ captions

void TDrillForm::SwitchLanguage() {
    // The captions are written straight into the controls, and boxes are emptied and filled again.
    // Their choices are carried over by index, because the texts differ from one language to the
    // next.
    SetDirectionBoxItems();
    NoFontLabel->setText(Tr3(QStringLiteral("Выбранный шрифт — не японский."), QStringLiteral("Specified font is not Japanese."),
                             QStringLiteral("Il font specificato non è giapponese.")));
    DirectionCaption->setText(Tr3(QStringLiteral("Направление"), QStringLiteral("Direction"), QStringLiteral("Direzione")));
    ScopeCaption->setText(Tr3(QStringLiteral("Диапазон"), QStringLiteral("Scope"), QStringLiteral("Ambito")));
    ModeCaption->setText(Tr3(QStringLiteral("Режим"), QStringLiteral("Mode"), QStringLiteral("Modalità")));
    SecLabel->setText(Tr3(QStringLiteral("сек."), QStringLiteral("sec"), QStringLiteral("sec")));
    TickCounterLabel->setToolTip(Tr3(QStringLiteral("Число правильных ответов"), QStringLiteral("Number of correct answers"),
                                     QStringLiteral("Number of correct answers")));
    BatsuCounterLabel->setToolTip(Tr3(QStringLiteral("Число ошибочных ответов"), QStringLiteral("Number of incorrect answers"),
                                      QStringLiteral("Number of incorrect answers")));
    NumberLabel->setToolTip(Tr3(QStringLiteral("Позиция в списке"), QStringLiteral("Position in the list"), QStringLiteral("Position in the list")));
    // One line in the box does not by itself mean there are no groups, since a file with a single
    // group also gives one line. DGN() tells the two apart and keeps the name of a real group from
    // being overwritten.
    if (GroupsBox->count() == 1 && (!Session.Groups || Session.Groups->DGN() == 0)) GroupsBox->setItemText(0, NoGroupsYet());
    RBMultipleChoice->setText(Tr3(QStringLiteral("Угадайка"), QStringLiteral("Multiple choice"), QStringLiteral("Multiple choice")));
    RBManualInput->setText(Tr3(QStringLiteral("Ручной ввод"), QStringLiteral("Manual input"), QStringLiteral("Manual input")));
    RBPlainRun->setText(Tr3(QStringLiteral("Простой прогон"), QStringLiteral("Plain run"), QStringLiteral("Plain run")));
    RBSlideshow->setText(Tr3(QStringLiteral("Слайд-шоу"), QStringLiteral("Slideshow"), QStringLiteral("Slideshow")));
    SetAllKanjiCaption(false);
    SpecifiedRB->setText(Tr3(QStringLiteral("Заданные в поиске"), QStringLiteral("Specified by search"), QStringLiteral("Specificato dalla ricerca")));
    CustomGroupRB->setText(Tr3(QStringLiteral("Группа:"), QStringLiteral("Custom group:"), QStringLiteral("Gruppo personalizzato:")));
    KanaRB->setText(Tr3(QStringLiteral("Кана"), QStringLiteral("Kana"), QStringLiteral("Kana")));
    TentenCheckBox->setText(TentenCaption(false));
    // Read before clear(), which resets it. On the first filling the box has no choice yet and
    // gives -1, which is raised to 0 when the index is put back.
    const int guess = GuessBox->currentIndex();
    // Held over both refills, so that the passing loss of the choice is not taken for a change of
    // the set-up.
    m_applying = true;
    GuessBox->clear();
    GuessBox->addItems({Tr3(QStringLiteral("Базовое значение"), QStringLiteral("Basic meaning"), QStringLiteral("Significato base")),
                        Tr3(QStringLiteral("Кунъёми"), QStringLiteral("Kun reading"), QStringLiteral("Lettura Kun")),
                        Tr3(QStringLiteral("Онъёми"), QStringLiteral("On reading"), QStringLiteral("Lettura On")),
                        QStringLiteral("On + Kun"), QStringLiteral("On + Kun + Meaning"),
                        Tr3(QStringLiteral("Скоропись"), QStringLiteral("Cursive calligraphy"), QStringLiteral("Cursive calligraphy"))});
    GuessBox->setCurrentIndex(std::max(0, guess));
    // Has to follow the refill: it rewrites entries that must already exist, hides the ones that
    // do not fit, and takes some texts back from the box. The flag is still held, so the choice is
    // not written to the session here.
    WriteLayoutDependentCaptions();
    const int kana = KanaBox->currentIndex();
    KanaBox->clear();
    KanaBox->addItems({Tr3(QStringLiteral("Все знаки"), QStringLiteral("All characters"), QStringLiteral("Tutti i caratteri")),
                       Tr3(QStringLiteral("Только трудные"), QStringLiteral("Only difficult ones"), QStringLiteral("Solo quelli difficili")),
                       Tr3(QStringLiteral("Кроме легких"), QStringLiteral("Except easy ones"), QStringLiteral("Tranne quelli facili"))});
    KanaBox->setCurrentIndex(std::max(0, kana));
    m_applying = false;
    // Can run with the flag lowered, since it raises and restores it by itself.
    fillUtilityBox();
    BackButton->setText(Tr3(QStringLiteral("Назад"), QStringLiteral("Back"), QStringLiteral("Indietro")));
    ManualInputButton->setText(Tr3(QStringLiteral("Ввести"), QStringLiteral("Enter"), QStringLiteral("Enter")));
    ShowButton->setText(Tr3(QStringLiteral("Показать"), QStringLiteral("Show"), QStringLiteral("Mostra")));
    HintButton->setText(Tr3(QStringLiteral("Подсказка"), QStringLiteral("Hint"), QStringLiteral("Suggerimento")));
    EraseButton->setText(Tr3(QStringLiteral("Стереть"), QStringLiteral("Erase"), QStringLiteral("Erase")));
    RemoveHintButton->setText(Tr3(QStringLiteral("Убрать подсказку"), QStringLiteral("Remove hint"), QStringLiteral("Remove hint")));
    PencilButton->setToolTip(Tr3(QStringLiteral("Операции с элементом списка"), QStringLiteral("Operations with a character or word"),
                                 QStringLiteral("Operations with a character or word")));
    DeletedFromGroupLabel->setText(Tr3(QStringLiteral("Удален"), QStringLiteral("Deleted"), QStringLiteral("Deleted")));
    ClipLabel->setText(Tr3(QStringLiteral("повтор"), QStringLiteral("again"), QStringLiteral("di nuovo")));
    // A glyph with its hint, narrow enough for the button rows under the card.
    SkipButton->setText(QStringLiteral("↷"));
    SkipButton->setToolTip(Tr3(QStringLiteral("Пропустить"), QStringLiteral("Skip"), QStringLiteral("Skip")));
    MChCloseButton->setToolTip(Tr3(QStringLiteral("Спрятать результат"), QStringLiteral("Hide the result"), QStringLiteral("Hide the result")));
    OpenFileButton->setToolTip(Tr3(QStringLiteral("Открыть файл<br>с другими группами"), QStringLiteral("Open a file with<br>other groups"),
                                   QStringLiteral("Open a file with<br>other groups")));
    SettingsButton->setToolTip(Tr3(QStringLiteral("Установки дрилла"), QStringLiteral("Flashcard settings"), QStringLiteral("Impostazioni")));
    MChActionsButton->setText(Tr3(QStringLiteral("Действия"), QStringLiteral("Actions"), QStringLiteral("Actions")));
    MChCorrectAnswersLabel->setText(Tr3(QStringLiteral("Правильных ответов:"), QStringLiteral("Correct answers:"), QStringLiteral("Correct answers:")));
    RandomOrder->setText(Tr3(QStringLiteral("Случайный порядок"), QStringLiteral("Random order"), QStringLiteral("Ordine casuale")));
    RandomizeAtEachRound->setText(Tr3(QStringLiteral("Перемешивать на каждом круге"), QStringLiteral("Randomize at each round"), QStringLiteral("Randomize at each round")));
    ShowUtilityBox->setText(Tr3(QStringLiteral("Показывать употребимость"), QStringLiteral("Show utility index"), QStringLiteral("Mostra utilità")));
    EnterAutomaticallyWhenCorrect->setText(Tr3(QStringLiteral("Корректный ответ вводить моментально"), QStringLiteral("Enter automatically when correct"),
                                               QStringLiteral("Enter automatically when correct")));
    ClearCanvas->setText(Tr3(QStringLiteral("Очищать холст после ввода"), QStringLiteral("Clear the canvas after input"), QStringLiteral("Clear the canvas after input")));
    ShowImmediately->setText(Tr3(QStringLiteral("Показывать сразу"), QStringLiteral("Show immediately"), QStringLiteral("Mostra immediatamente")));
    static_cast<QMenu*>(NChO[0]->parent())->setTitle(Tr3(QStringLiteral("Число вариантов для выбора"), QStringLiteral("Number of choice options"), QStringLiteral("Number of choice options")));
    for (QAction* a : NChO) a->setText(QString::number(a->data().toInt()));
    static_cast<QMenu*>(NAA[0]->parent())->setTitle(Tr3(QStringLiteral("Число разрешенных попыток"), QStringLiteral("Number of allowed attempts"), QStringLiteral("Number of allowed attempts")));
    // The value for unlimited attempts is a marker and would mean nothing as a number, so it gets
    // words; the other items show their data.
    for (QAction* a : NAA)
        a->setText(a->data().toInt() == UnlimitedAttempts ? Tr3(QStringLiteral("Без ограничений"), QStringLiteral("Unlimited"), QStringLiteral("Unlimited"))
                                                          : QString::number(a->data().toInt()));
    static_cast<QMenu*>(DAA[0]->parent())->setTitle(Tr3(QStringLiteral("Задержка после ответа"), QStringLiteral("Delay after answer"), QStringLiteral("Delay after answer")));
    // Outside Russian this list has one form, the English one, which the Italian interface uses
    // too. The word input and result lists below do the same.
    const QStringList delays = InterfaceLanguage == LangRussian
        ? QStringList{QStringLiteral("Без задержки"), QStringLiteral("0,2 секунды"), QStringLiteral("0,5 секунды"), QStringLiteral("1 секунда"),
                      QStringLiteral("2 секунды"), QStringLiteral("3 секунды"), QStringLiteral("Долго (до нажатия кнопки «Вперед»)")}
        : QStringList{QStringLiteral("Without delay"), QStringLiteral("0.2 sec"), QStringLiteral("0.5 sec"), QStringLiteral("1 sec"),
                      QStringLiteral("2 sec"), QStringLiteral("3 sec"), QStringLiteral("Infinite (until pressing Next)")};
    // Captions go by position and not by the tag in the item's data, so the texts and the items
    // must be kept in the same order. The list must have a text for each item, seven at present,
    // because the index is not checked against it.
    for (size_t i = 0; i < DAA.size(); ++i) DAA[i]->setText(delays[int(i)]);
    InfiniteAfterWrongAnswer->setText(Tr3(QStringLiteral("Долго после ошибочного ответа"), QStringLiteral("Infinite after a wrong answer"), QStringLiteral("Infinite after a wrong answer")));
    static_cast<QMenu*>(WIM[0]->parent())->setTitle(Tr3(QStringLiteral("Режим ввода слов"), QStringLiteral("Word input mode"), QStringLiteral("Word input mode")));
    const QStringList wim = InterfaceLanguage == LangRussian
        ? QStringList{QStringLiteral("Quillo (слово по-японски)"), QStringLiteral("Quillo (чтение каной)"), QStringLiteral("Набор в боксе (слово по-японски)"),
                      QStringLiteral("Набор в боксе (чтение или значение)")}
        : QStringList{QStringLiteral("Quillo (word in Japanese)"), QStringLiteral("Quillo (reading in kana)"), QStringLiteral("Typing (word in Japanese)"),
                      QStringLiteral("Typing (reading or meaning)")};
    for (size_t i = 0; i < WIM.size(); ++i) WIM[i]->setText(wim[int(i)]);
    static_cast<QMenu*>(RL[0]->parent())->setTitle(Tr3(QStringLiteral("Список результатов"), QStringLiteral("List of results"), QStringLiteral("List of results")));
    const QStringList rl = InterfaceLanguage == LangRussian
        ? QStringList{QStringLiteral("Правильные ответы"), QStringLiteral("Ошибочные ответы"), QStringLiteral("Неудачные попытки"), QStringLiteral("Подсказки"),
                      QStringLiteral("Пропуски"), QStringLiteral("Помеченные для повторного прогона")}
        : QStringList{QStringLiteral("Correct answers"), QStringLiteral("Wrong answers"), QStringLiteral("Failed attempts"), QStringLiteral("Hints"),
                      QStringLiteral("Skipped"), QStringLiteral("Marked for repeated runs")};
    // The same order as the result filters in the settings. Moving a caption here without its
    // filter would make the menu item switch something else.
    for (size_t i = 0; i < RL.size(); ++i) RL[i]->setText(rl[int(i)]);
    ShowListOnlyOnRequest->setText(Tr3(QStringLiteral("Выводить список только по требованию"), QStringLiteral("Show the list only on request"), QStringLiteral("Show the list only on request")));
    FontMenu->setTitle(Tr3(QStringLiteral("Шрифт"), QStringLiteral("Font"), QStringLiteral("Font")));
    // In a menu text a single ampersand marks the shortcut letter; doubled, it is shown as one.
    KanjiFontMenuItem->setText(Tr3(QStringLiteral("Кандзи и кана"), QStringLiteral("Kanji && kana"), QStringLiteral("Kanji && kana")));
    CursiveFontMenuItem->setText(Tr3(QStringLiteral("Скоропись"), QStringLiteral("Cursive calligraphy"), QStringLiteral("Cursive calligraphy")));
    ColorMenu->setTitle(Tr3(QStringLiteral("Цвет"), QStringLiteral("Color"), QStringLiteral("Colore")));
    const QStringList colorTexts = InterfaceLanguage == LangRussian
        ? QStringList{QStringLiteral("Цвет иероглифа"), QStringLiteral("Цвет легкого иероглифа"), QStringLiteral("Цвет трудного иероглифа"),
                      QStringLiteral("Цвет фона иероглифа"), QStringLiteral("Цвет базового значения"), QStringLiteral("Цвет онного чтения"),
                      QStringLiteral("Цвет кунного чтения"), QStringLiteral("Цвет фона данных"), QStringLiteral("Цвет варианта для выбора"),
                      QStringLiteral("Цвет подсвеченного варианта"), QStringLiteral("Цвет правильного ответа"), QStringLiteral("Цвет ошибочного ответа")}
        : InterfaceLanguage == 3
        ? QStringList{QStringLiteral("Colore dei Kanji"), QStringLiteral("Colore per kanji facili"), QStringLiteral("Colore per kanji difficili"),
                      QStringLiteral("Colore dello sfondo dei kanji"), QStringLiteral("Colore del significato base"), QStringLiteral("Colore della lettura On"),
                      QStringLiteral("Colore della lettura Kun"), QStringLiteral("Colore dello sfondo per i dati"), QStringLiteral("Choice option color"),
                      QStringLiteral("Highlighted choice option color"), QStringLiteral("Correct answer color"),
                      QStringLiteral("Wrong answer color")}
        : QStringList{QStringLiteral("Kanji color"), QStringLiteral("Easy kanji color"), QStringLiteral("Difficult kanji color"),
                      QStringLiteral("Kanji background color"), QStringLiteral("Basic meaning color"), QStringLiteral("On reading color"),
                      QStringLiteral("Kun reading color"), QStringLiteral("Data background color"), QStringLiteral("Choice option color"),
                      QStringLiteral("Highlighted choice option color"), QStringLiteral("Correct answer color"), QStringLiteral("Wrong answer color")};
    // All three lists must keep the twelve colours in the order of ColorItems, since an item gets
    // its caption by position alone.
    for (size_t i = 0; i < ColorItems.size(); ++i) ColorItems[i]->setText(colorTexts[int(i)]);
    DefaultMenu->setTitle(Tr3(QStringLiteral("Установки по умолчанию"), QStringLiteral("Default"), QStringLiteral("Default")));
    KanjiFontDefault->setText(Tr3(QStringLiteral("Шрифт иероглифов"), QStringLiteral("Kanji font"), QStringLiteral("Font dei Kanji")));
    KanjiColorDefault->setText(Tr3(QStringLiteral("Цвета иероглифов"), QStringLiteral("Kanji colors"), QStringLiteral("Colore dei Kanji")));
    DataColorDefault->setText(Tr3(QStringLiteral("Цвета данных"), QStringLiteral("Data colors"), QStringLiteral("Colore dei dati")));
    MChColorDefault->setText(Tr3(QStringLiteral("Цвета панелей угадайки"), QStringLiteral("Multiple choice plate colors"), QStringLiteral("Multiple choice plate colors")));
    // The caption is chosen from the tag and not from the old text, so a language change keeps the
    // button in its present role: 0 starts, 1 goes on to the next, any other value continues.
    NextButton->setText(NextTag == 0 ? Tr3(QStringLiteral("Старт"), QStringLiteral("Start"), QStringLiteral("Inizio"))
                        : NextTag == 1 ? Tr3(QStringLiteral("Вперед"), QStringLiteral("Next"), QStringLiteral("Prossimo"))
                                       : Tr3(QStringLiteral("Возобновить"), QStringLiteral("Continue"), QStringLiteral("Continue")));
    // Called with the tag it already has, to write the caption in the new language.
    ChangeClearButton(ClearTag);
}

// The short form makes a difference in Russian alone. Outside the kana scope the caption there is
// "Все кандзи" or "Все иероглифы", while English has "All kanji" for both. Tr3 is given an empty
// Russian text because the first branch has already dealt with that language.
void TDrillForm::SetAllKanjiCaption(bool shortForm) {
    // In the kana scope the first choice reads as the kanji, not all of them.
    const bool kana = m_scope->checkedId() == ScopeKana;
    if (InterfaceLanguage == LangRussian)
        AllKanjiRB->setText(kana ? (shortForm ? QStringLiteral("Кандзи") : QStringLiteral("Иероглифы"))
                                 : (shortForm ? QStringLiteral("Все кандзи") : QStringLiteral("Все иероглифы")));
    else
        AllKanjiRB->setText(kana ? QStringLiteral("Kanji") : Tr3(QString(), QStringLiteral("All kanji"), QStringLiteral("Tutti i kanji")));
}

// Tag 1 makes the button read as Stop, any other as Clear. SkipButton is switched off here but not
// on, so whoever starts a test has to enable it.
void TDrillForm::ChangeClearButton(int t) {
    ClearTag = t;
    ClearButton->setText(t == 1 ? Tr3(QStringLiteral("Стоп"), QStringLiteral("Stop"), QStringLiteral("Arresto"))
                                : Tr3(QStringLiteral("Очистить"), QStringLiteral("Clear"), QStringLiteral("Pulisci")));
    // Skip serves only a test under way.
    if (t != 1) SkipButton->setEnabled(false);
}

// Tells whether captions speak of words instead of kanji. One word is enough: a group of twenty
// kanji and one word counts as words, and so does the "All groups" line when any group has a word.
// Outside the group scope, and with no groups, the answer is false.
bool TDrillForm::LayoutForWords() const {
    if (m_scope->checkedId() != ScopeGroup || !Session.Groups || GroupsBox->currentIndex() < 0) return false;
    const int g = GroupsBox->currentIndex();
    if (Session.Groups->DGN() > 1 && g == Session.Groups->DGN()) {
        for (int i = 0; i < Session.Groups->DGN(); ++i)
            if (Session.Groups->GroupContainsWords(i) > 0) return true;
        return false;
    }
    return Session.Groups->valid(g) && Session.Groups->GroupContainsWords(g) > 0;
}

// Changes the texts and not the choice: button 0 leads from the characters to their data and
// button 1 back, whatever the scope. It has to be called again when the scope or the group
// changes.
void TDrillForm::SetDirectionBoxItems() {
    if (m_scope->checkedId() == ScopeKana) {
        DirectionBoxButton0->setText(Tr3(QStringLiteral("Кана -> Транскрипция"), QStringLiteral("Kana -> Transciption"), QStringLiteral("Kana -> Trascrizione")));
        DirectionBoxButton1->setText(Tr3(QStringLiteral("Транскрипция -> Кана"), QStringLiteral("Transcription -> Kana"), QStringLiteral("Trascrizione -> Kana")));
    } else if (LayoutForWords()) {
        DirectionBoxButton0->setText(Tr3(QStringLiteral("Слова -> Данные"), QStringLiteral("Words -> Data"), QStringLiteral("Parole -> Dati")));
        DirectionBoxButton1->setText(Tr3(QStringLiteral("Данные -> Слова"), QStringLiteral("Data -> Words"), QStringLiteral("Dati -> Parole")));
    } else {
        DirectionBoxButton0->setText(Tr3(QStringLiteral("Кандзи -> Данные"), QStringLiteral("Kanji -> Data"), QStringLiteral("Kanji -> Dati")));
        DirectionBoxButton1->setText(Tr3(QStringLiteral("Данные -> Кандзи"), QStringLiteral("Data -> Kanji"), QStringLiteral("Dati -> Kanji")));
    }
}

// Fits the data list to words or kanji, direction and mode. Entries are rewritten and hidden but
// not removed, so an index means the same entry in the settings at all times. A choice that is no
// longer offered is moved to one that is.
void TDrillForm::WriteLayoutDependentCaptions() {
    const bool keepApplying = m_applying;
    m_applying = true;
    const bool words = LayoutForWords();
    const int direction = m_direction->checkedId() == 1 ? 1 : 0;
    const int mode = m_mode->checkedId();
    const bool test = mode == ModeMultipleChoice || mode == ModeManualInput;
    // Manual input in direction 0 gives "On / Kun"; the other combinations give "On + Kun".
    const QString sep = direction == 0 && mode == ModeManualInput ? QStringLiteral(" / ") : QStringLiteral(" + ");
    GuessCaption->setText(direction == 0 && test ? Tr3(QStringLiteral("Данные к проверке"), QStringLiteral("Data to guess"), QStringLiteral("Data to guess"))
                                                 : Tr3(QStringLiteral("Данные к показу"), QStringLiteral("Data to show"), QStringLiteral("Data to show")));
    QStringList texts;
    // Words use four of the six entries. Places 3 and 5 take back the text they have, as those
    // rows are hidden below, and so the list stays in step with the indexes of the box.
    if (words)
        texts = {Tr3(QStringLiteral("Краткое значение"), QStringLiteral("Short meaning"), QStringLiteral("Significato breve")),
                 Tr3(QStringLiteral("Чтение"), QStringLiteral("Reading"), QStringLiteral("Lettura")),
                 Tr3(QStringLiteral("Чтение") + sep + QStringLiteral("значение"), QStringLiteral("Reading") + sep + QStringLiteral("meaning"),
                     QStringLiteral("Lettura") + sep + QStringLiteral("significato")),
                 GuessBox->itemText(3),
                 Tr3(QStringLiteral("Полное толкование"), QStringLiteral("Full definition"), QStringLiteral("Definizione completa")),
                 GuessBox->itemText(5)};
    else
        texts = {Tr3(QStringLiteral("Базовое значение"), QStringLiteral("Basic meaning"), QStringLiteral("Significato base")),
                 Tr3(QStringLiteral("Кунъёми"), QStringLiteral("Kun reading"), QStringLiteral("Lettura Kun")),
                 Tr3(QStringLiteral("Онъёми"), QStringLiteral("On reading"), QStringLiteral("Lettura On")),
                 Tr3(QStringLiteral("Он"), QStringLiteral("On"), QStringLiteral("On")) + sep + Tr3(QStringLiteral("Кун"), QStringLiteral("Kun"), QStringLiteral("Kun")),
                 Tr3(QStringLiteral("Он"), QStringLiteral("On"), QStringLiteral("On")) + sep + Tr3(QStringLiteral("Кун"), QStringLiteral("Kun"), QStringLiteral("Kun")) + sep +
                     Tr3(QStringLiteral("Значение"), QStringLiteral("Meaning"), QStringLiteral("Significato")),
                 Tr3(QStringLiteral("Скоропись"), QStringLiteral("Cursive calligraphy"), QStringLiteral("Cursive calligraphy"))};
    for (int i = 0; i < GuessBox->count() && i < int(texts.size()); ++i) GuessBox->setItemText(i, texts[i]);
    // The casts give null if the box has another kind of view or model; the checks below then
    // leave out the hiding or the disabling.
    auto* view = qobject_cast<QListView*>(GuessBox->view());
    auto* model = qobject_cast<QStandardItemModel*>(GuessBox->model());
    // Words have no On readings and no cursive form; a test cannot ask for a full definition.
    const bool fullDefOff = words && direction == 0 && test;
    // The cursive form is a choice among plates only.
    const bool cursiveOff = mode != ModeMultipleChoice;
    for (int i = 0; i < GuessBox->count(); ++i) {
        // For words 3 and 5 go; for kanji 5 goes in all modes but multiple choice.
        const bool hidden = (words && (i == 3 || i == 5)) || (cursiveOff && i == 5);
        if (view) view->setRowHidden(i, hidden);
        // Hiding a row takes it out of the drop-down list, but arrow keys and the wheel could
        // still land on it. Disabling the item makes the box pass over it.
        if (model && model->item(i)) model->item(i)->setEnabled(!hidden && !(fullDefOff && i == 4));
    }
    // Setting a choice from code is not stopped by a hidden or disabled row, so it is moved by
    // hand. Cursive, 5, in a plain run goes to 0; the full definition, 4, in a test on words goes
    // to 2, reading with meaning.
    int at = GuessBox->currentIndex();
    if ((words && (at == 3 || at == 5)) || (cursiveOff && at == 5)) at = 0;
    if (fullDefOff && at == 4) at = 2;
    GuessBox->setCurrentIndex(at);
    m_applying = keepApplying;
    // The move above was made with the flag held, so the session is told here. If a caller holds
    // the flag, the session is left for that caller to settle.
    if (!m_applying) Session.S.guess = GuessBox->currentIndex();
    // Comes last, as the buttons copy the texts, hidden rows and choice settled above.
    syncGuessButtons();
}

// Makes the six buttons of the side column a mirror of GuessBox, which remains the source even
// when it is not shown. It has to be called after a change to the entries, the choice or the
// visibility of the frame.
void TDrillForm::syncGuessButtons() {
    auto* view = qobject_cast<QListView*>(GuessBox->view());
    auto* model = qobject_cast<QStandardItemModel*>(GuessBox->model());
    // isHidden() tells whether the frame itself was hidden. isVisible() would also be false while
    // the form is not yet on the screen, and the buttons would then be hidden for no reason.
    const bool side = !GuessBoxFrame->isHidden();
    for (int i = 0; i < 6; ++i) {
        QRadioButton* b = GuessBoxButton[size_t(i)];
        const bool exists = i < GuessBox->count();
        b->setText(exists ? GuessBox->itemText(i) : QString());
        b->setVisible(side && exists && !(view && view->isRowHidden(i)));
        b->setEnabled(exists && !(model && model->item(i) && !model->item(i)->isEnabled()));
    }
    // An index of -1 is passed over, and the buttons keep the state they had.
    if (const int at = GuessBox->currentIndex(); at >= 0 && at < 6) GuessBoxButton[size_t(at)]->setChecked(true);
}

void TDrillForm::InterfaceLanguageChanged() {
    // Set before anything else, so the new language is already in the session when ClearAll runs
    // below.
    Session.interfaceLanguage = InterfaceLanguage;
    // The boxes are filled again in the new language, and a refill of the
    // set-up boxes resets the drill: a run under way ends here by design.
    if (!FirstShowing && Session.running()) ClearAll(true);
    SwitchLanguage();
}

// The text comes ready in the interface language, so it fills all three language places and the
// one shown is the same whatever the language.
void TDrillForm::message(const QString& text, int kind, std::optional<QPoint> at) {
    // Without a given point the message goes to the middle of NextButton, 50 pixels below its
    // lower edge. For a button 80 wide and 30 high that is (40, 80) from its corner, turned into
    // screen coordinates.
    const QPoint p = at ? *at : NextButton->mapToGlobal(QPoint(NextButton->width() / 2, NextButton->height() + 50));
    ShowAppMessageAt(kind, 0, text, text, text, p.x(), p.y());
}
