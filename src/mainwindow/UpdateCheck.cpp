/*
 * Fetches the update notice, reads its date and text, and decides whether the user sees it.
 * check() sends the request; the reply passes through ParseUpdateNotice, then UpdateReferenceDate
 * and ShouldShowNotice, and may end in one of the callbacks. A start-up check with a failed reply
 * or no news calls neither ShowNotice nor CheckNowResult. The date functions keep no state; the
 * object holds just the running request and the busy cursor.
 */
#include "mainwindow/UpdateCheck.h"

#include "platform/net/HttpClient.h"
#include "platform/os/Shell.h"
#include "toolkit/TextHelpers.h"

#include <QRegularExpression>

namespace mainwindow {

namespace {

// The release date of each edition's data.
const char* const kReleaseDateRussian = "2/11/21";
// Day first, as splitDate reads it: the 9th of October 2021.
const char* const kReleaseDateEnglish = "9/10/21";

struct DateParts {
    int day = 0, month = 0, year = 0;
};

// A part that is missing or not a number counts as 0. A month above 12 also becomes 0 and so sorts
// before January; a year below 2000 gets 2000 added, 21 becoming 2021.
DateParts splitDate(const QString& date) {
    static const QRegularExpression separators(QStringLiteral("[./]"));
    const QStringList parts = NormalizeDateText(date.trimmed()).split(separators);
    const auto number = [&parts](int i) { return i < parts.size() ? parts[i].trimmed().toInt() : 0; };
    DateParts d{number(0), number(1), number(2)};
    if (d.month > 12) d.month = 0;
    if (d.year < 2000) d.year += 2000;
    return d;
}

}  // namespace

// Year decides first, then month, then day: 9/10/21 is not later than 2/11/21, because 10 < 11
// settles it before the days are compared. Equal dates give false.
bool FileDateIsLater(const QString& later, const QString& than) {
    if (later.trimmed().isEmpty()) return false;
    if (than.trimmed().isEmpty()) return false;
    const DateParts f = splitDate(later), d = splitDate(than);
    if (f.year != d.year) return f.year > d.year;
    if (f.month != d.month) return f.month > d.month;
    return f.day > d.day;
}

// The text must be closed by a second "*": "2/11/21*a|b*" splits into three fields and gives the
// lines "a" and "b", while "2/11/21*a|b" has two fields and gives nullopt.
std::optional<UpdateNotice> ParseUpdateNotice(const QByteArray& body) {
    QString text = QString::fromUtf8(body);
    if (!text.isEmpty() && !text[0].isDigit()) text.remove(0, 1);
    const QStringList fields = text.split(QLatin1Char('*'));
    if (fields.size() < 2 || fields[0].trimmed().isEmpty()) return std::nullopt;
    static const QRegularExpression dateForm(QStringLiteral("^\\d{1,2}[./]\\d{1,2}[./](\\d{2}|\\d{4})$"));
    UpdateNotice n;
    n.date = fields[0].trimmed();
    if (!dateForm.match(n.date).hasMatch()) return std::nullopt;
    if (fields.size() > 2) n.lines = fields[1].split(QLatin1Char('|'));
    else return std::nullopt;
    // A notice is a few lines; thousands of separators would only hold the window.
    if (n.lines.size() > kMaxNoticeLines) {
        n.lines.resize(kMaxNoticeLines);
        n.lines.back() += QStringLiteral(" …");
    }
    // Only a web page or a mail address is offered as the notice's link.
    if (fields.size() > 3 && IsWebLink(QUrl(fields[2].trimmed()))) n.link = fields[2].trimmed();
    return n;
}

QString UpdateReferenceDate(const QString& lastEditDate, bool russianEdition) {
    const QString release = QString::fromLatin1(russianEdition ? kReleaseDateRussian : kReleaseDateEnglish);
    // An empty or unreadably old edit date loses to the release date, so the result is not empty.
    return FileDateIsLater(lastEditDate, release) ? lastEditDate : release;
}

bool ShouldShowNotice(const QString& noticeDate, const QString& referenceDate, bool checkNow,
                      bool dontShowUntilNextUpdate, const QString& readyUpdateDate) {
    if (referenceDate.isEmpty() || !FileDateIsLater(noticeDate, referenceDate)) return false;
    // An automatic check while notices are held back must also beat the kept date; "Check now"
    // skips this test.
    if (!checkNow && dontShowUntilNextUpdate) return FileDateIsLater(noticeDate, readyUpdateDate);
    return true;
}

QStringList NoticeMemoLines(const UpdateNotice& notice) {
    QStringList out;
    // Lines "a" and "b" become the date with "a", an empty line, then "b"; nothing follows the
    // last one.
    for (int i = 0; i < notice.lines.size(); ++i) {
        out << (i == 0 ? notice.date + QLatin1Char(' ') + notice.lines[i] : notice.lines[i]);
        if (i + 1 < notice.lines.size()) out << QString();
    }
    return out;
}

UpdateCheck::UpdateCheck(net::HttpClient& client, QObject* parent) : QObject(parent), m_client(client) {}

UpdateCheck::~UpdateCheck() {
    // The reply handler captures this, so a request still running is cancelled before the object
    // goes.
    if (m_request) m_client.cancel(m_request);
}

void UpdateCheck::check(const Context& context, bool checkNow) {
    // A new check replaces the one still waiting, whose outcome is then not reported.
    if (m_request) m_client.cancel(m_request);
    // The user who asked waits with the busy cursor until the answer is told.
    m_busy = checkNow ? TSmartCursor::HourGlass() : nullptr;
    m_request = m_client.get(context.address, [this, context, checkNow](const net::HttpReply& reply) {
        // Cleared before any callback runs, so that pending() is already false there and a
        // callback may start another check.
        m_request = 0;
        m_busy.reset();
        if (!reply.ok()) {
            // Silent at start-up; told only to the user who asked.
            if (checkNow && CheckNowResult) CheckNowResult(0);
            return;
        }
        const auto notice = ParseUpdateNotice(reply.body);
        QString lastEdit = context.lastEditDate;
        if (lastEdit.isEmpty() && RetrieveOldDates) lastEdit = RetrieveOldDates();
        const QString reference = UpdateReferenceDate(lastEdit, context.russianEdition);
        if (notice && ShouldShowNotice(notice->date, reference, checkNow, context.dontShowUntilNextUpdate,
                                       context.readyUpdateDate)) {
            if (ShowNotice) ShowNotice(*notice);
        } else if (checkNow && CheckNowResult) {
            CheckNowResult(1);
        }
    }, {60000, 256 * 1024});
}

}  // namespace mainwindow
