#pragma once
// The "Statistics" sub-page (counts of the edition database, made afresh at
// each opening) and the "Fresh data" sub-page (the batches of data updates;
// "View" lists the kanji of the ticked batches).

#include "settings/DictionaryStatistics.h"

#include <QFrame>

#include <functional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace db {
class Connection;
}

class TStatisticsPage : public QFrame {
    Q_OBJECT
public:
    explicit TStatisticsPage(QWidget* parent = nullptr);
    // Counts `conn` (none: the data module's connection) and shows the lines.
    void ShowStatistics(db::Connection* conn = nullptr);
    QPlainTextEdit* StatMemo = nullptr;
    // Radical buttons over 16: a larger font and a leading empty line.
    bool LargeButtons = false;
    QSize sizeHint() const override;
};

class TFreshDataPage : public QFrame {
    Q_OBJECT
public:
    explicit TFreshDataPage(QWidget* parent = nullptr);
    // Builds the list once per run.
    void FrSortOut(db::Connection* conn = nullptr);
    void SwitchLanguage();

    // Shows the kanji numbers in the unfolded list (set by the main window).
    std::function<void(const QList<int>&)> ShowKanji;

    QList<QCheckBox*> FDBox;
    QPushButton* FrViewButton = nullptr;
    QList<FreshDataRow> Rows;

private:
    void view();
    db::Connection* conn_ = nullptr;
    QWidget* list_ = nullptr;
    QLabel* empty_ = nullptr;
};
