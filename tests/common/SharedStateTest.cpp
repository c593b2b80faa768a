/*
 * Checks the per-thread state that SharedState::current() hands out, and the free functions that
 * fill its connection, user, settings and referral table. Nothing resets that state between tests,
 * which run on the same thread, so a test sets the slots it relies on before it reads them. The
 * slot only refers to a connection and the test owns it. The last test turns to clsDemographics,
 * which also holds a connection of its own.
 */
#include "Tavrolin/common/HostHandOver.h"
#include "Tavrolin/common/ReferralSources.h"
#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/common/clsDemographics.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/Connect.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

using namespace Tavrolin;

namespace {

TEST(SharedState, DbWithoutConnectionRaisesError91)
{
    SharedState::current().setConnection(nullptr);
    try {
        SharedState::current().db();
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), 91);
        EXPECT_EQ(e.description(), QStringLiteral("Object variable or With block variable not set"));
    }
}

TEST(SharedState, EachThreadHasItsOwnSlots)
{
    SharedState& mine = SharedState::current();
    mine.setUserId(QStringLiteral("main"));

    SharedState* other = nullptr;
    QString otherUser = QStringLiteral("unset");
    // Like "unset" above, 99 is a value the thread must overwrite, so a body that never stored its
    // results fails the checks.
    size_t otherRows = 99;
    std::thread t([&] {
        other = &SharedState::current();
        otherUser = other->userId();
        otherRows = other->referralSources.size();
        // Runs after the row count was taken, so the count is that of a fresh thread.
        FillReferralSources();
    });
    t.join();
    // Only the address is compared; other is not dereferenced once its thread has ended.
    EXPECT_NE(other, &mine);
    EXPECT_EQ(otherUser, QString());
    EXPECT_EQ(otherRows, 0u);
    EXPECT_EQ(mine.userId(), QStringLiteral("main"));
    EXPECT_EQ(&SharedState::current(), &mine);
}

TEST(SharedState, OneSharedAgeCalculator)
{
    clsDemographics& a = SharedState::current().demographics();
    clsDemographics& b = SharedState::current().demographics();
    EXPECT_EQ(&a, &b);
    // Read as month/day/year, the span ends one day before the first birthday, yet the expected
    // age is already 1.
    EXPECT_EQ(a.ComputeAge(QStringLiteral("03/11/2019"), QStringLiteral("03/10/2020")), 1);
}

// Init of a patient header or search: the connection becomes the shared one (the latest
// wins, a null included) and the referral table is refilled.
TEST(SharedState, InitMakesTheConnectionSharedAndRefillsTheTable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto first = openSqlite(dir.filePath(QStringLiteral("a")), true);
    auto second = openSqlite(dir.filePath(QStringLiteral("b")), true);
    SharedState& state = SharedState::current();

    initSharedConnection(first.get());
    EXPECT_EQ(&state.db(), first.get());
    initSharedConnection(second.get());
    EXPECT_EQ(&state.db(), second.get());
    // Two calls have run by now, so 8 rows rather than 16 show that a refill replaces the table.
    EXPECT_EQ(state.referralSources.size(), 8u);

    initSharedConnection(nullptr);
    EXPECT_EQ(state.connection(), nullptr);
    EXPECT_EQ(state.referralSources.size(), 8u);
}

// A host that shows only the record hands everything over in one call, as a header's Con + Init,
// UserID and clsUserSet would; a later call replaces all three.
TEST(SharedState, SetSharedConnectionHandsOverConnectionUserAndSettings)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto first = openSqlite(dir.filePath(QStringLiteral("a")), true);
    auto second = openSqlite(dir.filePath(QStringLiteral("b")), true);
    QObject settings1, settings2;
    SharedState& state = SharedState::current();
    // Emptied so that the 8 rows below can only come from setSharedConnection, not from an earlier
    // test.
    state.referralSources.clear();

    setSharedConnection(first.get(), QStringLiteral("EMP-0042"), &settings1);
    EXPECT_EQ(&state.db(), first.get());
    EXPECT_EQ(state.userId(), QStringLiteral("EMP-0042"));
    EXPECT_EQ(state.userSettings(), &settings1);
    EXPECT_EQ(state.referralSources.size(), 8u);

    setSharedConnection(second.get(), QStringLiteral("EMP-0043"), &settings2);
    EXPECT_EQ(&state.db(), second.get());
    EXPECT_EQ(state.userId(), QStringLiteral("EMP-0043"));
    EXPECT_EQ(state.userSettings(), &settings2);
    // Clears the slots while both connections and both settings objects are still alive.
    setSharedConnection(nullptr, QString(), nullptr);
    EXPECT_EQ(state.connection(), nullptr);
    EXPECT_EQ(state.userSettings(), nullptr);
}

TEST(SharedState, AConnectionTheHostDestroysLeavesTheSlotEmpty)
{
    QTemporaryDir dir;
    auto db = openSqlite(dir.path(), true);
    initSharedConnection(db.get());
    // Destroys the connection without telling SharedState, which has to notice by itself.
    db.reset();
    EXPECT_EQ(SharedState::current().connection(), nullptr);
    EXPECT_THROW(SharedState::current().db(), Error);
}

TEST(clsDemographics, KeepsItsConnectionAndDoesNothingOnInit)
{
    QTemporaryDir dir;
    auto db = openSqlite(dir.path(), true);
    clsDemographics demo;
    demo.setCon(db.get());
    demo.Init();
    EXPECT_EQ(demo.Con(), db.get());
    // value<DbConnection*>() gives null if the property holds an unrelated type, so this checks
    // its type too.
    EXPECT_EQ(demo.property("Con").value<DbConnection*>(), db.get());
}

} // namespace
