// The group editor's files and groups: choosing, loading and saving a file,
// adding, renaming, deleting and moving groups, exporting one; the editor's
// preparation and showing.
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

namespace {

QString baseName(const QString& path) { return QFileInfo(path).completeBaseName(); }

}  // namespace


QString ChooseGroupFile(const QString& folder, const QString& saved, QStringList* available) {
    QStringList files;
    for (const QString& f : QDir(folder).entryList({QStringLiteral("*.kdg")}, QDir::Files)) files << QDir(folder).filePath(f);
    if (available) *available = files;
    if (!saved.isEmpty() && QFileInfo::exists(saved)) return saved;
    if (QFileInfo::exists(folder + QStringLiteral("/samples.kdg"))) return folder + QStringLiteral("/samples.kdg");
    return files.isEmpty() ? QString() : files.first();
}

void TDGForm::CheckAvailableFiles() {
    AvailableFiles.clear();
    CurrentFileName = ChooseGroupFile(GroupsFolder ? GroupsFolder() : QString(), SavedGroupFileName, &AvailableFiles);
    Relabel();
}

void TDGForm::LoadCurrentFile() {
    // A name being given belongs to the file being left: a renaming must not
    // land on a group of the next one.
    HideAddGroupRect();
    // Another file (or the same read anew) opens with one view.
    SetSplitFormat(false);
    m_loading = true;
    Groups.DG.clear();
    G = G2 = -1;
    LastRead = drills::ReadGroupsFile(CurrentFileName, Words, Groups.DG);
    m_readWasDamaged = LastRead.bad();
    m_loading = false;
    ChangesUndone();
    WasClosedWithoutSaving = false;
    // A file that is not there takes no groups until one is created or opened.
    NewGroupButton->setEnabled(LastRead.problem != drills::GroupFileProblem::Missing);
    ShowGroupsAndReload();
    Relabel();
    const QString msg = drills::GroupFileMessage(LastRead, CurrentFileName);
    if (!msg.isEmpty()) message(0, 0, msg, msg, msg);
}

void TDGForm::ShowGroupsAndReload() {
    ShowGroups(Groups.ReloadSelection(LastSessionGroup, CurrentFileName == SavedGroupFileName));
    // The chosen group is shown in the format of its kind: characters only
    // for mostly kanji, writing + reading + meaning for words.
    if (Groups.valid(G)) SetFormat(Groups.MoreThanHalfAreKanji(G) ? Folded : Unfolded);
}

void TDGForm::ShowGroups(int select) {
    m_loading = true;
    GroupsBox->clear();
    ExtraComboBox->clear();
    for (const drills::TDG& g : Groups.DG) {
        GroupsBox->addItem(drills::GroupListLine(g));
        ExtraComboBox->addItem(drills::GroupListLine(g));
    }
    if (Groups.DGN() == 0)
        GroupsBox->addItem(Tr3(QStringLiteral("  (групп нет)"), QStringLiteral("  (no groups)"), QStringLiteral("  (nessun gruppo)")));
    m_loading = false;
    G = Groups.DGN() ? std::clamp(select, 0, Groups.DGN() - 1) : -1;
    if (!Groups.valid(G2)) G2 = Groups.DGN() > 1 ? (G == 0 ? 1 : 0) : -1;
    m_loading = true;
    ExtraComboBox->setCurrentIndex(G2);
    m_loading = false;
    if (G >= 0) GroupsBox->setCurrentRow(G);
    refreshGroup();
    if (GroupListChanged) GroupListChanged();
}

void TDGForm::groupsBoxChange() {
    if (m_loading) return;
    G = Groups.valid(GroupsBox->currentRow()) ? GroupsBox->currentRow() : -1;
    Tiles1->selected = -1;
    KanjiJustAdded = false;
    SwitchOffMovingMode();
    refreshGroup();
}

TDGForm::Format TDGForm::tileFormat(int view) const {
    (void)view;  // the format applies to both views
    return DisplayFormat;
}

void TDGForm::refreshGroup() {
    // The tiles are drawn anew: a hint of one of them would outlive it.
    if (HideHint) HideHint();
    const bool has = Groups.valid(G);
    for (QWidget* w : std::initializer_list<QWidget*>{DeleteButton, GroupMenuButton, UnfoldedListButton}) w->setEnabled(has);
    MoveUpButton->setEnabled(has && G > 0);
    MoveDownButton->setEnabled(has && G + 1 < Groups.DGN());
    SaveAsButton->setEnabled(has || SaveAsButton->isEnabled());
    SplitFormatButton->setEnabled(Groups.DGN() >= 2);
    GroupLabel->setVisible(has);
    m_loading = true;
    if (has) {
        const QString d = Groups.DG[size_t(G)].Description;
        GroupMemo->setPlainText(drills::DescriptionLines(d).join(QLatin1Char('\n')));
        GroupMemo->setVisible(!d.isEmpty());
        NoDescriptionLabel->setVisible(d.isEmpty());
        // A description shown needs no adding.
        AddDescription->setEnabled(d.isEmpty());
        UnmarkAllDifficult->setEnabled(Groups.HasDifficult(G));
        UnmarkAllEasy->setEnabled(Groups.HasEasy(G));
    } else {
        GroupMemo->clear();
        GroupMemo->hide();
        NoDescriptionLabel->hide();
        AddDescription->setEnabled(false);
    }
    if (Groups.DGN() == 0) {
        // Nothing to save under another name, nothing to move, nowhere to add.
        SaveAsButton->setEnabled(false);
        AddKanjiButton->setEnabled(false);
        SwitchOffMovingMode();
    }
    m_loading = false;
    Tiles1->relayout();
    Tiles2->relayout();
    Relabel();
    layoutControls();
}

void TDGForm::refreshCounts(std::initializer_list<int> changed) {
    m_loading = true;
    for (int i = 0; i < Groups.DGN(); ++i) {
        if (i < GroupsBox->count()) GroupsBox->item(i)->setText(drills::GroupListLine(Groups.DG[size_t(i)]));
        if (i < ExtraComboBox->count()) ExtraComboBox->setItemText(i, drills::GroupListLine(Groups.DG[size_t(i)]));
    }
    m_loading = false;
    if (GroupCountChanged)
        for (const int g : changed)
            if (Groups.valid(g)) GroupCountChanged(g);
    refreshGroup();
}

void TDGForm::SetFormat(Format f) {
    if (f == Split) return SetSplitFormat(true);
    DisplayFormat = f;
    FoldedFormatButton->setEnabled(f != Folded);
    UnfoldedFormatButton->setEnabled(f != Unfolded);
    // The disabled button's hint stands 6 below it, the others' where the window puts them.
    FoldedFormatButton->setProperty("hintGap", f == Folded ? QVariant(6) : QVariant());
    UnfoldedFormatButton->setProperty("hintGap", f == Unfolded ? QVariant(6) : QVariant());
    SetSplitFormat(SplitFormat);
}

void TDGForm::SetSplitFormat(bool on) {
    const bool was = SplitFormat;
    SplitFormat = on && Groups.DGN() >= 2;
    if (SplitFormat && !was) {
        // The lower view opens on the second group when the first is shown above, else on the first.
        G2 = G <= 0 ? 1 : 0;
        m_loading = true;
        ExtraComboBox->setCurrentIndex(G2);
        m_loading = false;
    }
    SplitFormatButton->setChecked(SplitFormat);
    Scroll2->setVisible(SplitFormat);
    ExtraComboBox->setVisible(SplitFormat);
    ExtraComboBoxLabel->setVisible(SplitFormat);
    refreshGroup();
}

void TDGForm::FileWasChanged() {
    CancelButton->setEnabled(true);
    SaveButton->setEnabled(true);
    SaveAsButton->setEnabled(true);
}

void TDGForm::ChangesUndone() {
    CancelButton->setEnabled(false);
    SaveButton->setEnabled(false);
    // Saved or dropped: the last adding can no longer be taken back.
    AddedNumber = 0;
}

bool TDGForm::SaveGroupsInFile(const QString& path) {
    if (path.isEmpty()) return false;
    SwitchOffMovingMode();
    // A file that was read with damage is kept aside before it is replaced.
    if (m_readWasDamaged && path == CurrentFileName && QFileInfo::exists(path) &&
        drills::KeepDamagedCopy(path).isEmpty()) {
        message(0, 0,
                QStringLiteral("Не удаётся сохранить копию повреждённого файла %1, поэтому он не перезаписан.")
                    .arg(baseName(path)),
                QStringLiteral("No copy of the damaged file %1 could be kept, so it was not written over.")
                    .arg(baseName(path)),
                QStringLiteral("Non è stato possibile conservare una copia del file danneggiato %1, quindi non è "
                               "stato sovrascritto.")
                    .arg(baseName(path)));
        return false;
    }
    QString error;
    if (!drills::SaveGroupsInFile(path, Groups.DG, InterfaceLanguage == LangRussian, &error)) {
        message(0, 0, QStringLiteral("Не удаётся записать файл %1: %2").arg(baseName(path), error),
                QStringLiteral("The file %1 cannot be written: %2").arg(baseName(path), error),
                QStringLiteral("Impossibile scrivere il file %1: %2").arg(baseName(path), error));
        return false;
    }
    if (path == CurrentFileName) m_readWasDamaged = false;
    ChangesUndone();
    return true;
}

void TDGForm::AskAboutChanges() {
    DontClose = false;
    if (!IsChanged() || WasClosedWithoutSaving) return;
    message(4, 3, QStringLiteral("Сохранить изменения в группах файла ") + baseName(CurrentFileName) + QStringLiteral(" ?"),
            QStringLiteral("Save changes in the groups of ") + baseName(CurrentFileName) + QStringLiteral(" ?"));
    if (MessageAnswerOK) {
        // A failed write keeps the program open, so nothing is lost.
        if (!SaveGroupsInFile(CurrentFileName)) DontClose = true;
    } else if (MessageAnswerNo) {
        // The unsaved groups are let go: nothing of them is shown or drilled any more.
        Groups.DG.clear();
        G2 = -1;
        ShowGroups(-1);
        WasClosedWithoutSaving = true;
    } else {
        DontClose = true;
    }
}

void TDGForm::newGroup() { ShowAddGroupRect(1); }

void TDGForm::renameGroup() {
    if (Groups.valid(G)) ShowAddGroupRect(4);
}

void TDGForm::ShowAddGroupRect(int mode) {
    auto* caption = AddGroupRect->findChild<QLabel*>(QStringLiteral("AddingNewGroupLabel"));
    if (mode == 4) {
        caption->setText(Tr3(QStringLiteral("Переименование группы"), QStringLiteral("Renaming the group"), QStringLiteral("Nome del nuovo gruppo")));
        AddGroupButton->setText(Tr3(QStringLiteral("Сохранить"), QStringLiteral("Save"), QStringLiteral("Salva")));
    } else {
        caption->setText(Tr3(QStringLiteral("  Новая группа"), QStringLiteral("  New group"), QStringLiteral(" Nuovo gruppo")));
        AddGroupButton->setText(Tr3(QStringLiteral("Создать"), QStringLiteral("Create"), QStringLiteral("Crea")));
    }
    AddGroupMode = mode;
    // Renaming asks for the new name from scratch and keeps the description.
    GroupNameEdit->clear();
    NewDMemo->setPlainText(mode == 4 ? drills::DescriptionLines(Groups.DG[size_t(G)].Description).join(QLatin1Char('\n')) : QString());
    NewDMemo->setPlaceholderText(Tr3(QStringLiteral(" Описание (факультативно)"), QStringLiteral(" Description (optional)"),
                                     QStringLiteral(" Descrizione (opzionale)")));
    AddGroupButton->setEnabled(!GroupNameEdit->text().isEmpty());
    if (CancelAddingButton->isEnabled() && AddKanjiButton->isEnabled()) CancelAddingButtonClick();
    AddGroupRect->show();
    AddGroupRect->raise();
    for (QWidget* w : std::initializer_list<QWidget*>{Scroll1, Scroll2, ExtraComboBox, ExtraComboBoxLabel, FoldedFormatButton, UnfoldedFormatButton, SplitFormatButton})
    {
        w->setProperty("hiddenByPanel", !w->isHidden());
        w->hide();
    }
    GroupsBox->setEnabled(false);
    layoutControls();
    GroupNameEdit->setFocus();
}

void TDGForm::HideAddGroupRect() {
    if (AddGroupRect->isHidden()) return;
    // The panel's box had the focus: it goes back to the list of groups,
    // not to whatever control comes next in the window.
    QWidget* focus = QApplication::focusWidget();
    const bool focusInPanel = !focus || AddGroupRect->isAncestorOf(focus);
    AddGroupMode = 0;
    AddGroupRect->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{Scroll1, Scroll2, ExtraComboBox, ExtraComboBoxLabel, FoldedFormatButton, UnfoldedFormatButton, SplitFormatButton})
        if (w->property("hiddenByPanel").toBool()) w->show();
    GroupsBox->setEnabled(true);
    layoutControls();
    if (focusInPanel && GroupsBox->isVisible()) GroupsBox->setFocus();
}

void TDGForm::AddGroupButtonClick() {
    // The name as typed, blanks and all: the file keeps it so.
    const QString name = GroupNameEdit->text();
    if (name.isEmpty()) return;
    const QString description = drills::TakeDescription(NewDMemo->toPlainText().split(QLatin1Char('\n')));
    if (AddGroupMode == 4 && Groups.valid(G)) {
        Groups.Rename(G, name, description);
        HideAddGroupRect();
        FileWasChanged();
        const int keep = G;
        ShowGroups(keep);
        return;
    }
    int idx = -1;
    if (Groups.Adding(name, description, &idx) == drills::GroupError::DuplicateName) {
        message(0, 0, QStringLiteral("Файл уже содержит группу с таким именем!"),
                QStringLiteral("File already contains a group with this name!"),
                QStringLiteral("Il file contiene già un gruppo con questo nome!"));
        // The panel closes and the file counts as changed, as after any press of Create.
        HideAddGroupRect();
        FileWasChanged();
        return;
    }
    HideAddGroupRect();
    FileWasChanged();
    ShowGroups(idx);
    CheckAddKanjiButton();
}

void TDGForm::deleteGroup() {
    if (!Groups.valid(G)) return;
    const QString name = Groups.DG[size_t(G)].Name;
    message(3, 1, QStringLiteral("Удалить группу «") + name + QStringLiteral("»?"),
            QStringLiteral("Delete group \"") + name + QStringLiteral("\"?"),
            QStringLiteral("Eliminare il gruppo \"") + name + QStringLiteral("\"?"));
    if (!MessageAnswerOK) return;
    if (GroupDeleted) GroupDeleted(G);
    if (!Groups.DeleteThisGroup(G)) return;
    G2 = -1;
    if (SplitFormat && Groups.DGN() < 2) SetSplitFormat(false);
    ShowGroupsAndReload();
    message(1, 0, QStringLiteral("Группа удалена."), QStringLiteral("The group is deleted."), QStringLiteral("Il gruppo è cancellato."));
    FileWasChanged();
}

void TDGForm::moveGroup(bool up) {
    if (!(up ? Groups.MoveGroupUp(G) : Groups.MoveGroupDown(G))) return;
    FileWasChanged();
    // The drill's list is refilled too (ShowGroups tells it): it picks a group
    // by its place in the file and refills its list on showing only while no
    // run is under way, so with its old lines the two groups that changed
    // places would be drilled under each other's names.
    ShowGroups(up ? G - 1 : G + 1);
}

void TDGForm::createFile() {
    const QString folder = GroupsFolder ? GroupsFolder() : QString();
    QDir().mkpath(folder);
    const filedialogs::Texts d = filedialogs::For(filedialogs::Dialog::CreateGroupFile);
    QString name = QFileDialog::getSaveFileName(this, d.title, folder, d.filter);
    if (name.isEmpty()) return;
    if (!name.endsWith(QStringLiteral(".kdg"))) name += QStringLiteral(".kdg");
    for (const QString& f : AvailableFiles)
        if (f.toLower() == name.toLower()) {
            message(0, 0, QStringLiteral("Файл с таким именем уже есть!"), QStringLiteral("File with this name already exists!"));
            return;
        }
    AskAboutChanges();
    if (DontClose) return;
    SetFormat(Folded);
    CurrentFileName = name;
    AvailableFiles << name;
    Groups.DG.clear();
    SaveGroupsInFile(name);
    LoadCurrentFile();
    NewGroupButton->setEnabled(true);
    SaveAsButton->setEnabled(false);
}

void TDGForm::openFile() {
    const filedialogs::Texts d = filedialogs::For(filedialogs::Dialog::OpenGroupFile);
    const QString name = QFileDialog::getOpenFileName(this, d.title, GroupsFolder ? GroupsFolder() : QString(), d.filter);
    // Choosing the file already open does nothing.
    if (name.isEmpty() || drills::SameGroupFile(name, CurrentFileName)) return;
    AskAboutChanges();
    if (DontClose) return;
    SetFormat(Folded);
    CurrentFileName = name;
    LoadCurrentFile();
}

void TDGForm::switchFile() {
    const QString folder = GroupsFolder ? GroupsFolder() : QString();
    SwitchToFile(folder + QLatin1Char('/') + SwitchFileButton->property("target").toString() + QStringLiteral(".kdg"));
}

bool TDGForm::SwitchToFile(const QString& path) {
    AskAboutChanges();
    if (DontClose) return false;
    CurrentFileName = path;
    SetFormat(Folded);
    LoadCurrentFile();
    return true;
}

void TDGForm::saveAs() {
    const filedialogs::Texts d = filedialogs::For(filedialogs::Dialog::SaveGroupFile);
    const QString name = QFileDialog::getSaveFileName(this, d.title, GroupsFolder ? GroupsFolder() : QString(), d.filter);
    if (name.isEmpty()) return;
    if (!SaveGroupsInFile(name)) return;
    CurrentFileName = name;
    if (!AvailableFiles.contains(name)) AvailableFiles << name;
    Relabel();
}

void TDGForm::cancelAllChanges() { CancelAllChanges(true); }

bool TDGForm::CancelAllChanges(bool ask) {
    if (!IsChanged()) return false;
    if (ask) {
        message(3, 1, QStringLiteral("Отменить все изменения?"), QStringLiteral("Cancel all changes?"));
        if (!MessageAnswerOK) return false;
    }
    const int keep = G;
    LoadCurrentFile();
    if (Groups.DGN() && keep >= 0) ShowGroups(keep < Groups.DGN() ? keep : 0);
    return true;
}

void TDGForm::ExportGroup(int form, const QString& path) {
    if (!Groups.valid(G)) return;
    QString error;
    if (!drills::WriteExportFile(path, drills::GroupExportLines(Groups.DG[size_t(G)], form, drills::KanjiArrayExportSources()), &error))
        message(0, 0, QStringLiteral("Не удаётся записать файл %1: %2").arg(QFileInfo(path).fileName(), error),
                QStringLiteral("The file %1 cannot be written: %2").arg(QFileInfo(path).fileName(), error),
                QStringLiteral("Impossibile scrivere il file %1: %2").arg(QFileInfo(path).fileName(), error));
}

void TDGForm::exportClick(int form) {
    drills::SetExportQuoteMarks();  // set even when the dialog is cancelled
    const filedialogs::Texts d = filedialogs::For(filedialogs::Dialog::ExportGroup);
    const QString name = QFileDialog::getSaveFileName(this, d.title, GroupsFolder ? GroupsFolder() : QString(), d.filter);
    if (!name.isEmpty()) ExportGroup(form, name.endsWith(QStringLiteral(".txt")) ? name : name + QStringLiteral(".txt"));
}

#include <memory>

namespace {
QString groupsFolder() { return DataDirectory + QStringLiteral("/Groups"); }

void installStockGroups() {
    const QString from = TheDataModule ? drills::StockGroupsSource(TheDataModule->FDConnection.databasePath()) : DataDirectory;
    drills::InstallStockGroupFiles(from, groupsFolder());
}
}  // namespace

void PrepareGroupEditor(TDGForm* form) {
    if (form->property("prepared").toBool()) return;
    form->setProperty("prepared", true);
    form->GroupsFolder = groupsFolder;
    if (TheDataModule && TheDataModule->FDConnection.connected()) {
        // One per editor: a data module opened later must not meet the connection of an earlier one.
        auto words = std::make_shared<drills::TangoWords>(TheDataModule->FDConnection);
        form->Words = [words](qint64 key) { return words->byKey(key); };
    }
    installStockGroups();
    form->CheckAvailableFiles();
    form->LoadCurrentFile();
}

bool ReadStartGroups(const QString& savedFile, std::vector<drills::TDG>& groups) {
    installStockGroups();
    std::vector<drills::TDG> read;
    const drills::GroupFileReport r = drills::ReadGroupsFile(ChooseGroupFile(groupsFolder(), savedFile), {}, read);
    if (r.bad()) return false;
    groups = std::move(read);
    return true;
}

void ShowGroupEditor(TDGForm* form, QWidget* container) {
    PrepareGroupEditor(form);
    form->setParent(container);
    form->setGeometry(container->rect());
    form->show();
    form->SetFormat(form->DisplayFormat);
    form->raise();
}
