/*
 * Checks that reportFailures and showFailures turn whatever a piece of work throws into an Error
 * that reaches a report function or a message box. Both return true if the work ran through and
 * false once a failure has been passed on. They differ when passing it on fails in turn: an
 * exception from the report function reaches the caller, while one from the box stays inside
 * showFailures.
 */
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/Failures.h"
#include "Tavrolin/platform/ui/ShowFailures.h"
#include "support/MessageRecorder.h"
#include "support/Printers.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

using namespace Tavrolin;

namespace {

struct FailureCase {
    const char* name;
    std::function<void()> work;
    int number;
    QString description;
    QString nativeCode;
};

TEST(ReportFailures, HandsEveryKindOfFailureOnAsAnError)
{
    // An Error keeps its own number, text and native code, while the other three rows arrive as
    // number 51. An empty what() is replaced by "Internal error", and a thrown int, which carries
    // no text, gets a fixed sentence.
    const FailureCase cases[] = {
        {"a library error, whole",
         [] { throw Error(Error::DatabaseError, QStringLiteral("no such table: tbNowhere"), QStringLiteral("1"),
                          QStringLiteral("select 1 from tbNowhere")); },
         Error::DatabaseError, QStringLiteral("no such table: tbNowhere"), QStringLiteral("1")},
        {"a standard exception", [] { throw std::runtime_error("out of range"); }, 51, QStringLiteral("out of range"),
         QString()},
        {"a standard exception without a message", [] { throw std::runtime_error(""); }, 51,
         QStringLiteral("Internal error"), QString()},
        {"anything else", [] { throw 42; }, 51, QStringLiteral("An unexpected error occurred."), QString()},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Error> reported;
        EXPECT_FALSE(reportFailures(c.work, [&](const Error& e) { reported.push_back(e); }));
        // Fatal, because the checks below index the first element.
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported[0].number(), c.number);
        EXPECT_EQ(reported[0].description(), c.description);
        EXPECT_EQ(reported[0].nativeCode(), c.nativeCode);
    }
}

TEST(ReportFailures, WorkThatRunsThroughReportsNothing)
{
    int runs = 0, reports = 0;
    EXPECT_TRUE(reportFailures([&] { ++runs; }, [&](const Error&) { ++reports; }));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(reports, 0);
}

// A report that fails (the host's log refuses the line) is the caller's to handle, not a
// failure of the work reported again.
TEST(ReportFailures, WhatTheReportRaisesGoesOn)
{
    int reports = 0;
    EXPECT_THROW(reportFailures([] { throw Error(5, QStringLiteral("first")); },
                                [&](const Error&) {
                                    ++reports;
                                    throw Error(438, QStringLiteral("Object doesn't support this property or method"));
                                }),
                 Error);
    EXPECT_EQ(reports, 1);
}

TEST(ShowFailures, ShowsTheDescriptionWithTheIconAndTitleGiven)
{
    // Takes the place of the real box until the test ends. The work that succeeds adds no message,
    // hence a count of 2 after three calls.
    Testing::MessageRecorder recorder;
    EXPECT_TRUE(showFailures([] {}));
    EXPECT_FALSE(showFailures([] { throw Error(Error::DatabaseError, QStringLiteral("database is locked")); },
                              MsgIcon::None, kLibraryTitle));
    EXPECT_FALSE(showFailures([] { throw std::runtime_error("bad"); }, MsgIcon::Critical));
    ASSERT_EQ(recorder.count(), 2);
    EXPECT_EQ(recorder.messages()[0].text, QStringLiteral("database is locked"));
    EXPECT_EQ(recorder.messages()[0].title, kLibraryTitle);
    EXPECT_EQ(recorder.messages()[0].icon, MsgIcon::None);
    EXPECT_EQ(recorder.messages()[0].buttons, MsgButtons::OK);
    EXPECT_EQ(recorder.messages()[1].text, QStringLiteral("bad"));
    EXPECT_EQ(recorder.messages()[1].icon, MsgIcon::Critical);
}

TEST(ShowFailures, ABoxThatCannotBeShownDoesNotThrow)
{
    Testing::MessageRecorder recorder;
    recorder.onMessage([](const Message&) { throw std::runtime_error("no display"); });
    // The inner check sees the false result, the outer one that nothing was thrown: the caller
    // still learns that the work failed.
    EXPECT_NO_THROW(EXPECT_FALSE(showFailures([] { throw Error(5, QStringLiteral("x")); })));
}

} // namespace
