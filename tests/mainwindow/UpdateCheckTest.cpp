/*
 * Exercises the update check from its date arithmetic up to whole requests against a local HTTP
 * server. The first tests call the pure functions directly: comparing dates, choosing the
 * reference date, parsing the notice text. The later ones wire callbacks to an UpdateCheck, start
 * it with a Context holding the address and the date of the data, and run the event loop until an
 * answer arrives or a deadline passes. Check-now requests must always report something, while a
 * start-up check speaks only when it has a notice to show.
 */
#include "common/LoopbackHttpServer.h"
#include "mainwindow/UpdateCheck.h"
#include "platform/net/HttpClient.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include "platform/os/Shell.h"

#include <QUrl>

#include <gtest/gtest.h>

#include <optional>

using namespace mainwindow;

namespace {

TEST(UpdateCheck, DatesCompareByYearMonthDay) {
    struct Case {
        const char* later;
        const char* than;
        bool result;
    };
    // Dates are day, month, year, with slashes or dots, and a year of 21 equals 2021, so the same
    // day written both ways is not later in either direction. The year outranks the rest: day 1 of
    // month 1 in year 22 beats day 31 of month 12 in year 21. An empty date on either side gives
    // false. A month of 13 does not beat month 1 of the same year, yet the day still decides
    // between two such dates.
    const Case cases[] = {
        {"15/11/21", "1/10/21", true},   {"1/10/21", "15/11/21", false}, {"15.11.2021", "15/11/21", false},
        {"16.11.2021", "15/11/21", true}, {"15/11/21", "15.11.2021", false}, {"1/1/22", "31/12/21", true},
        {"", "1/1/21", false},          {"1/1/21", "", false},            {"1/13/21", "1/1/21", false},
        {"2/13/21", "1/13/21", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileDateIsLater(QString::fromLatin1(c.later), QString::fromLatin1(c.than)), c.result)
            << c.later << " vs " << c.than;
}

// Which notices are shown, by edition, last edit of the data, the kind of
// check and the "don't show until the next update" choice.
TEST(UpdateCheck, NoticeShownByDateEditionAndChoices) {
    struct Case {
        const char* name;
        const char* notice;
        const char* lastEdit;
        bool russian;
        bool checkNow;
        bool dontShow;
        const char* ready;
        bool shown;
    };
    // The two "between the release dates" rows differ only in edition: the English reference must
    // fall before the notice's day and the Russian one must not. Asking by hand overrides the
    // "don't show" choice but not the date, as the row with the later last edit shows. A held-back
    // notice returns at start-up only if it is strictly newer than the ready date; the same day,
    // even with a four-digit year, keeps it hidden.
    const Case cases[] = {
        {"newer than both editions' dates (English)", "15/11/21", "1/10/21", false, false, false, "", true},
        {"newer than both editions' dates (Russian)", "15/11/21", "1/10/21", true, false, false, "", true},
        {"between the release dates (English)", "20/10/21", "10/10/21", false, false, false, "", true},
        {"between the release dates (Russian)", "20/10/21", "10/10/21", true, false, false, "", false},
        {"older than the last edit", "15/11/21", "20.11.2021", false, true, false, "", false},
        {"held back, no ready date: start-up", "15/11/21", "1/10/21", false, false, true, "", false},
        {"held back, no ready date: check now", "15/11/21", "1/10/21", false, true, true, "", true},
        {"held back, newer than the ready date", "15/11/21", "1/10/21", false, false, true, "1/11/21", true},
        {"held back, not newer than the ready date", "15/11/21", "1/10/21", false, false, true, "15/11/2021", false},
        {"four-digit year like two", "15/11/2021", "1/10/21", true, false, false, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString reference = UpdateReferenceDate(QString::fromLatin1(c.lastEdit), c.russian);
        EXPECT_EQ(ShouldShowNotice(QString::fromLatin1(c.notice), reference, c.checkNow, c.dontShow,
                                   QString::fromLatin1(c.ready)),
                  c.shown);
    }
}

TEST(UpdateCheck, NoticeFileAndMemoLines) {
    // The literal is split after the byte order mark because a hex escape takes every hex digit
    // that follows, so the 1 and 5 of the date would join the last byte. The second record after
    // the link's closing star must not affect the result.
    const auto n = ParseUpdateNotice("\xEF\xBB\xBF" "15/11/21*First line|Second line*https://example.org/get*"
                                     "1/1/20*old*old*");
    ASSERT_TRUE(n.has_value());
    EXPECT_EQ(n->date, QStringLiteral("15/11/21"));
    EXPECT_EQ(n->link, QStringLiteral("https://example.org/get"));
    // The date is joined to the first line, and an empty line separates it from the second.
    EXPECT_EQ(NoticeMemoLines(*n), (QStringList{QStringLiteral("15/11/21 First line"), QString(),
                                                QStringLiteral("Second line")}));
    // Each of these breaks one requirement: some content, fields after the date, a date that is
    // not empty, slashes or dots in it, and a star closing the text.
    for (const QByteArray& bad : {QByteArray(), QByteArray("15/11/21"), QByteArray("*text*link*"), QByteArray("15-11-21*t*l*"),
                                 QByteArray("15/11/21*text with no end")})
        EXPECT_FALSE(ParseUpdateNotice(bad).has_value()) << bad.toStdString();
}

// The notice comes from the network: its link may only be a web page or a
// mail address, and a flood of separators gives a bounded memo.
TEST(UpdateCheck, NoticeLinksOnlyTheWebAndKeepsAFewLines) {
    struct Case { const char* link; bool kept; } cases[] = {
        {"https://example.org/get", true}, {"http://example.org", true}, {"mailto:a@example.org", true},
        {"file:///etc/passwd", false},     {"/etc/passwd", false},       {"javascript:alert(1)", false},
        {"smb://host/share", false},
    };
    for (const Case& c : cases) {
        const auto n = ParseUpdateNotice(QByteArray("15/11/21*Line*") + c.link + "*");
        ASSERT_TRUE(n.has_value()) << c.link;
        // A refused link is emptied while the notice itself still parses, so its text can be shown
        // without the link.
        EXPECT_EQ(n->link.isEmpty(), !c.kept) << c.link;
    }
    EXPECT_FALSE(OpenWebLink(QUrl(QStringLiteral("file:///etc/passwd"))));
    // The 20000 bars would split into 20001 empty lines; parsing still succeeds and stops at the
    // limit.
    const auto flood = ParseUpdateNotice("15/11/21*" + QByteArray(20000, '|') + "*https://example.org*");
    ASSERT_TRUE(flood.has_value());
    EXPECT_EQ(flood->lines.size(), kMaxNoticeLines);
}

struct Outcome {
    std::optional<UpdateNotice> notice;
    std::optional<int> message;
    // Tests presence, not value, so message code 0 counts as an answer.
    bool any() const { return notice || message; }
};

// The callbacks hold a reference to `o`, so it must exist whenever the event loop may deliver an
// answer.
void wire(UpdateCheck& check, Outcome& o) {
    check.ShowNotice = [&o](const UpdateNotice& n) { o.notice = n; };
    check.CheckNowResult = [&o](int code) { o.message = code; };
}

// Replies arrive through this thread's event loop, so waiting has to process events. A timeout
// returns silently; the caller's expectations must notice it.
void runUntil(const std::function<bool()>& done, int ms) {
    QDeadlineTimer t(ms);
    while (!done() && !t.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(UpdateCheck, RequestsOverHttp) {
    testsupport::LoopbackHttpServer server;
    ASSERT_TRUE(server.listening());
    server.answer(QStringLiteral("/new/updateinfo.txt"), {200, "15/11/21*New data|More kanji*https://example.org*"});
    server.answer(QStringLiteral("/old/updateinfo.txt"), {200, "1/1/21*Old*https://example.org*"});
    net::HttpClient client;
    UpdateCheck::Context ctx;
    ctx.lastEditDate = QStringLiteral("1/10/21");

    {
        UpdateCheck check(client);
        Outcome o;
        wire(check, o);
        ctx.address = server.url(QStringLiteral("/new/updateinfo.txt")).toString();
        check.check(ctx, false);
        runUntil([&] { return o.any(); }, 10000);
        ASSERT_TRUE(o.notice.has_value());
        EXPECT_EQ(o.notice->lines, (QStringList{QStringLiteral("New data"), QStringLiteral("More kanji")}));
    }
    {
        UpdateCheck check(client);
        Outcome o;
        wire(check, o);
        ctx.address = server.url(QStringLiteral("/old/updateinfo.txt")).toString();
        check.check(ctx, true);
        runUntil([&] { return o.any(); }, 10000);
        // An empty optional never equals 1, so a timeout fails here too.
        EXPECT_EQ(o.message, 1);  // no updates
        EXPECT_FALSE(o.notice.has_value());
    }
    {
        // A failing server: "Check now" hears of it, the start-up check does not.
        UpdateCheck check(client);
        Outcome o;
        wire(check, o);
        ctx.address = server.url(QStringLiteral("/missing")).toString();
        check.check(ctx, true);
        runUntil([&] { return o.any(); }, 10000);
        EXPECT_EQ(o.message, 0);
        // Clears the outcome in place; the callbacks still point at this same object.
        o = {};
        check.check(ctx, false);
        // A silent check calls nothing back, so waiting for o.any() would use up the full ten
        // seconds.
        runUntil([&] { return !check.pending(); }, 10000);
        EXPECT_FALSE(o.any());
    }
}

TEST(UpdateCheck, RequestWithoutADataDateReadsItAgain) {
    // The notice lies after the release date but before the data's own date.
    testsupport::LoopbackHttpServer server;
    ASSERT_TRUE(server.listening());
    server.answer(QStringLiteral("/n"), {200, "15/11/21*New data*https://example.org*"});
    net::HttpClient client;
    struct Case {
        const char* name;
        QString sentDate;
        QString readAgain;
        bool shown;
        int reads;
    } cases[] = {
        {"empty, read again: the newer data hide the notice", QString(), QStringLiteral("1/12/21"), false, 1},
        {"empty, still none: the release date decides", QString(), QString(), true, 1},
        {"sent with a date: not read again", QStringLiteral("1/10/21"), QStringLiteral("1/12/21"), true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpdateCheck check(client);
        Outcome o;
        wire(check, o);
        int reads = 0;
        check.RetrieveOldDates = [&] {
            ++reads;
            return c.readAgain;
        };
        UpdateCheck::Context ctx;
        ctx.address = server.url(QStringLiteral("/n")).toString();
        ctx.lastEditDate = c.sentDate;
        // Asked as "check now" so that a hidden notice still produces a message to end the wait.
        check.check(ctx, true);
        runUntil([&] { return o.any(); }, 10000);
        EXPECT_EQ(o.notice.has_value(), c.shown);
        // In the last case a second read would supply month 12, later than the notice's month 11,
        // and hide it.
        EXPECT_EQ(reads, c.reads);
    }
}

// An empty address follows the rule of a failing server: code 0 on request, nothing at start-up.
TEST(UpdateCheck, NoAddressIsSilentAtStartAndAFailureForCheckNow) {
    testsupport::LoopbackHttpServer server;
    net::HttpClient client;
    UpdateCheck check(client);
    Outcome o;
    wire(check, o);
    UpdateCheck::Context ctx;  // the default: no address
    check.check(ctx, false);
    runUntil([&] { return !check.pending(); }, 5000);
    EXPECT_FALSE(o.any());
    check.check(ctx, true);
    runUntil([&] { return o.any(); }, 5000);
    EXPECT_EQ(o.message, 0);
    EXPECT_EQ(server.requests(), 0);
}

// "Check now" shows the busy cursor until its answer is told, which is told
// with the cursor back; a start-up check leaves the cursor alone.
TEST(UpdateCheck, CheckNowWaitsWithTheBusyCursor) {
    testsupport::LoopbackHttpServer server;
    ASSERT_TRUE(server.listening());
    server.answer(QStringLiteral("/old/updateinfo.txt"), {200, "1/1/21*Old*https://example.org*"});
    net::HttpClient client;
    UpdateCheck::Context ctx;
    ctx.lastEditDate = QStringLiteral("1/10/21");
    ctx.address = server.url(QStringLiteral("/old/updateinfo.txt")).toString();
    for (const bool checkNow : {true, false}) {
        SCOPED_TRACE(checkNow ? "check now" : "at start");
        const Qt::CursorShape before = TSmartCursor::current();
        UpdateCheck check(client);
        std::optional<Qt::CursorShape> whenTold;
        // The cursor is sampled inside the callback, since a look afterwards could not tell
        // whether it was restored before or after the message.
        check.CheckNowResult = [&whenTold](int) { whenTold = TSmartCursor::current(); };
        check.check(ctx, checkNow);
        // No events have run yet, so the cursor must change within check() itself.
        EXPECT_EQ(TSmartCursor::current(), checkNow ? Qt::WaitCursor : before);
        runUntil([&] { return !check.pending(); }, 10000);
        ASSERT_FALSE(check.pending());
        EXPECT_EQ(whenTold.has_value(), checkNow);
        if (whenTold) {
            EXPECT_EQ(*whenTold, before);
        }
        EXPECT_EQ(TSmartCursor::current(), before);
    }
}

}  // namespace
