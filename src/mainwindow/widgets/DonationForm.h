#pragma once
// The donation reminder of the Russian edition, shown at the close of the
// run whose start read the run counter as 10 (see DonationReminder.h).

#include "mainwindow/DonationReminder.h"

#include <QDialog>

class QLabel;
class QPushButton;
class TLookUp;

class TDonationForm : public QDialog {
    Q_OBJECT
public:
    explicit TDonationForm(TLookUp* lookUp);

    void AdjustWindowPosition();
    // Shows the window modally; the answer changes the run counter.
    void ShowDonationForm();

    QLabel* Label[4];
    QPushButton* PayButton;
    QPushButton* LaterButton;
    QPushButton* AlreadyButton;
    donation::Answer Answered = donation::Answer::Closed;

private:
    void answer(donation::Answer a);
    TLookUp* m_lookUp;
};

namespace donation {
// After the settings are read: the start-up rule and whether the reminder is due.
void CheckAtStart(TLookUp& w);
bool ReminderDue();
// The reminder made at start when due (null otherwise), and its placement
// on the main timer's first tick.
TDonationForm* HeldReminder();
void PlaceReminder();
// In the close sequence before the settings are saved.
void ShowIfDue(TLookUp& w);
}  // namespace donation
