#pragma once
// The update check without its window: reading the update notice, comparing
// its date with the date of the data, and the request itself. The notice's
// address is a setting; with none set nothing is sent, a start-up check
// stays silent and a check the user asked for reports a connection failure
// at once.

#include "data/SmartCursor.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace net {
class HttpClient;
}

namespace mainwindow {

// True when the date `later` (day/month/year with "." or "/", two- or
// four-digit year) is after `than`; false when `later` is empty; an empty
// `than` counts as equal to `later`.
bool FileDateIsLater(const QString& later, const QString& than);

struct UpdateNotice {
    QString date;        // as the notice writes it
    QStringList lines;   // the text split at "|"
    QString link;
};

// The newest notice of the file: an optional non-digit first character,
// then "date*text*link*". nullopt when the date is missing or not closed.
// At most kMaxNoticeLines lines are kept; a link that is not a web page or
// a mail address is dropped.
constexpr int kMaxNoticeLines = 100;
std::optional<UpdateNotice> ParseUpdateNotice(const QByteArray& body);

// The date the program compares with: the later of the data's last edit
// and the release date built into the edition.
QString UpdateReferenceDate(const QString& lastEditDate, bool russianEdition);

// Whether a notice is shown: newer than the reference date and, for a
// check the user did not start with "Check now" while notices are held
// back until the next update, newer than the date kept for that.
bool ShouldShowNotice(const QString& noticeDate, const QString& referenceDate, bool checkNow,
                      bool dontShowUntilNextUpdate, const QString& readyUpdateDate);

// The memo's lines: the date and a blank before the first line, an empty
// line after every line that "|" ended.
QStringList NoticeMemoLines(const UpdateNotice& notice);

// One request at a time; the outcome arrives through the event loop.
class UpdateCheck : public QObject {
    Q_OBJECT
public:
    struct Context {
        QString address;              // the notice's address; empty: nothing is sent
        QString lastEditDate;
        bool russianEdition = false;
        bool dontShowUntilNextUpdate = false;
        QString readyUpdateDate;
    };
    // A notice to show.
    std::function<void(const UpdateNotice& notice)> ShowNotice;
    // The result line of a "Check now": 0 connection failure, 1 no updates.
    std::function<void(int code)> CheckNowResult;
    // Reads the data's last-edit date again; asked when the request went out
    // without one (the data were rebuilt or not yet probed).
    std::function<QString()> RetrieveOldDates;

    explicit UpdateCheck(net::HttpClient& client, QObject* parent = nullptr);
    ~UpdateCheck() override;
    void check(const Context& context, bool checkNow);
    bool pending() const { return m_request != 0; }

private:
    net::HttpClient& m_client;
    quint64 m_request = 0;
    ISmartCursor m_busy;  // while a "Check now" waits
};

}  // namespace mainwindow
