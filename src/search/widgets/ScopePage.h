#pragma once
// The scope page: which utility groups kanji searches cover, how many kanji
// each group holds, the listing of the checked groups, and the marks the
// entry shows for the Jinmei-yō and Jōyō changes. Changes count for the next
// search at once; Save keeps them for the next run.

#include "search/SearchScope.h"

#include <QFrame>

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
struct SettingsValues;

namespace db {
class Connection;
}

class TScopeForm : public QFrame {
    Q_OBJECT
public:
    explicit TScopeForm(QWidget* parent = nullptr);

    // Boxes 1-31 (index 0 unused); box 28 is hidden and carries the style
    // of the 2004 marks.
    std::array<QCheckBox*, search::ScopeBoxCount + 1> Box{};
    std::array<QLabel*, search::ScopeGroupBoxes + 1> Count{};
    QLabel* SearchScopeNumber;
    QLabel* InJISNumber;
    QLabel* InTotalNumber;
    QPushButton* CheckAllButton;
    QPushButton* UncheckAllButton;
    QPushButton* SearchButton;  // "View"
    QPushButton* SaveButton;
    QPushButton* CancelButton;
    QPushButton* HelpButton;
    // Caption styles of the grades in the entry (settings keys KK and JJ).
    QComboBox* KyoikuCaptionBox;
    QComboBox* JoyoCaptionBox;
    // The mark pictures: new Jōyō kanji, removed from Jōyō, the classical
    // Jinmei-yō list, and the two styles of the 2004 Jinmei-yō marks (Tag 0
    // pale, 1 in the same colour) with the frame round the chosen one.
    QLabel* NewJoyoImage;
    QLabel* RemovedFromJoyoImage;
    QLabel* JimmeiImage;
    QLabel* Jimmei6Image;
    QLabel* Jimmei6Image2;
    QFrame* JinBevel;
    int JinBevelPos = 0;  // 0 pale, 1 the same colour

    // The saved scope (settings key SS) and the database; set by the window.
    QString* SearchScopeString = nullptr;
    // The saved caption words (KK, JJ). The program-wide words, which the
    // entry's grade captions read, follow the boxes' choice at once.
    SettingsValues* Settings = nullptr;
    std::function<void(const QString& chapter)> ShowHelpChapter;
    db::Connection* Connection = nullptr;
    bool LabelsFilled = false;
    int GradeForList = 0;
    int NumberOfAllChecked = 0;
    search::ScopeCounts Counts;

    // "View": the kanji of the checked groups (empty: nothing found).
    std::function<void(const std::vector<int>& kanji, int gradeForList, int checkedGroups)> ShowList;
    // "View" found no kanji of the checked groups: the nothing-found panel.
    std::function<void()> ShowNothingFound;

    // Reads the counts and checks the boxes from the saved string.
    void FillInLabels();
    void SwitchLanguage();
    // The boxes as a scope string.
    QString CurrentString() const;
    void SetBoxes(const QString& scope);
    void CheckBoxClick();
    void CheckAllButtonClick();
    void UncheckAllButtonClick();
    void SearchButtonClick();
    void SaveButtonClick();
    void CancelButtonClick();
    void HelpButtonClick();
    // The frame round the picture of the chosen style of the 2004 marks.
    void MoveJinBevel(int code);
    void Jimmei6ImageClick(int tag);
    // The first item equal to the caption; the first item when none is.
    static void SetCaptionInBox(QComboBox* box, const QString& caption);

    // As wide as the page is when no text wraps; narrower where the column is.
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    std::array<QLabel*, search::ScopeGroupBoxes + 1> m_groupLabels{};
    // The long texts of the mark boxes, which wrap in a narrow column; a
    // click on one toggles its box.
    std::array<QLabel*, search::ScopeBoxCount + 1> m_boxTexts{};
    int m_unwrappedWidth = 0;
    std::vector<QLabel*> wrappingLabels() const;
    class QGroupBox* m_joyo;
    class QGroupBox* m_outside;
    class QGroupBox* m_marks;
    class QGroupBox* m_kyoiku;
    QLabel* m_kyoikuLine;
    QLabel* m_kyoikuCaptionLabel;
    QLabel* m_joyoCaptionLabel;
    QLabel* m_newJoyoMarksLabel;
    QLabel* m_jimmeiMarksLabel;
    void fillCaptionBoxes();
    QString savedKyoikuWord() const;
    QString savedJoyoWord() const;
    // The saved words without Settings: those in force when the page was made, then Save's.
    QString m_savedKyoiku, m_savedJoyo;
    void publishCaptionChoice();
    void placeJinBevel();
    QLabel* m_restLine;
    QLabel* m_scopeCaption;
    QLabel* m_jisCaption;
    QLabel* m_totalCaption;
};
