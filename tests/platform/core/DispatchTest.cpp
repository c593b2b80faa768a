/*
 * Checks that Dispatch reads, writes and calls members of a QObject by name at run time, ignoring
 * case and converting arguments to the declared types. A small Sample class offers one member for
 * each case, and its public fields show what really arrived. Failures are compared by error number
 * through a helper that returns 0 when nothing was thrown. The last two tests use the same calls
 * on a host's settings, its webcam and a database connection. Sample carries Q_OBJECT in a .cpp
 * file, so the moc output has to be included at the end.
 */
#include "Tavrolin/platform/Dispatch.h"
#include "Tavrolin/platform/Error.h"
#include "support/FakeUserSettings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Tavrolin/platform/db/Connect.h"
#include "Tavrolin/platform/db/Recordset.h"
#include "Tavrolin/platform/db/Statement.h"

using namespace Tavrolin;
using namespace Tavrolin::Testing;

namespace {

// An object with the kinds of members a host's object offers.
class Sample : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE setName)
    Q_PROPERTY(int Count READ Count)
    Q_PROPERTY(QObject* Child READ Child)
public:
    QString Name() const { return m_name; }
    void setName(const QString& n) { m_name = n; }
    // Has no writer, neither in the property nor as a setCount, so writing Count must end in error
    // 438.
    int Count() const { return 7; }
    QObject* Child() const { return m_child; }

    Q_INVOKABLE int Add(int a, int b) { return a + b; }
    // For the default argument Qt's meta-object lists a second, shorter signature, which is how a
    // call with one argument finds a match and gets the exclamation mark.
    Q_INVOKABLE QString Echo(const QString& s, const QString& suffix = QStringLiteral("!"))
    {
        return s + suffix;
    }
    Q_INVOKABLE void Remember(const QVariant& v) { remembered = v; }
    Q_INVOKABLE QVariant Nothing() { return {}; }
    Q_INVOKABLE void Take(QObject* o) { taken = o; }
    Q_INVOKABLE void Fail() { throw Error(5, QStringLiteral("Invalid procedure call or argument")); }
    // A write-only member: only its writer.
    Q_INVOKABLE void setLevel(short level) { written = level; }
    Q_INVOKABLE void setBroken(const QString&) { throw Error(5, QStringLiteral("Invalid procedure call or argument")); }
    // Not a writer: two arguments.
    Q_INVOKABLE void setPair(int, int) {}

    QVariant remembered;
    // Starts at a value no test writes, so an unused writer can be told from one that stored 0.
    int written = -1;
    // A marker that is neither null nor a real object, so a call that passes null leaves a visible
    // change. It is only compared, never followed.
    QObject* taken = reinterpret_cast<QObject*>(1);
    QObject* m_child = nullptr;

private:
    QString m_name;
};

// Catches Tavrolin's Error alone; any other exception goes on to the test framework. As 0 means no
// error, a case that expects a number fails when the call goes through.
template <typename F>
int errorNumberOf(F&& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

TEST(Dispatch, ReadsAndWritesPropertiesByName)
{
    Sample s;
    Dispatch::set(&s, "Name", QStringLiteral("JUAN"));
    EXPECT_EQ(Dispatch::get(&s, "Name").toString(), QStringLiteral("JUAN"));
    EXPECT_EQ(Dispatch::get(&s, "Count").toInt(), 7);
    // The platform's late binding ignores case.
    EXPECT_EQ(Dispatch::get(&s, "name").toString(), QStringLiteral("JUAN"));
    Dispatch::set(&s, "NAME", 42);   // converted to the property's type
    EXPECT_EQ(s.Name(), QStringLiteral("42"));
}

TEST(Dispatch, CallsMethodsWithConvertedArguments)
{
    Sample s;
    // The text "3" becomes the int 3 for the second parameter, so the sum is 5; a text that is no
    // number gives error 13 instead.
    EXPECT_EQ(Dispatch::call(&s, "Add", {2, QStringLiteral("3")}).toInt(), 5);
    EXPECT_EQ(Dispatch::call(&s, "echo", {QStringLiteral("a")}).toString(), QStringLiteral("a!"));
    EXPECT_EQ(Dispatch::call(&s, "Echo", {QStringLiteral("a"), QStringLiteral("?")}).toString(),
              QStringLiteral("a?"));
    // A QVariant parameter receives the value as given, null included.
    Dispatch::call(&s, "Remember", {QVariant(QDate(2020, 3, 10))});
    EXPECT_EQ(s.remembered.toDate(), QDate(2020, 3, 10));
    EXPECT_FALSE(Dispatch::call(&s, "Nothing").isValid());
    // Remember returns nothing, which reaches the caller as an invalid QVariant. The null argument
    // must also replace the date stored just before.
    EXPECT_FALSE(Dispatch::call(&s, "Remember", {QVariant()}).isValid());
    EXPECT_FALSE(s.remembered.isValid());
}

TEST(Dispatch, PassesObjectsAndReadsObjectProperties)
{
    Sample s, child;
    s.m_child = &child;
    EXPECT_EQ(Dispatch::getObject(&s, "Child"), &child);
    // The cast makes the variant hold a QObject pointer, the type that Take declares, and not a
    // pointer to Sample.
    Dispatch::call(&s, "Take", {QVariant::fromValue(static_cast<QObject*>(&child))});
    EXPECT_EQ(s.taken, &child);
    // An invalid variant passed for an object parameter arrives as a null pointer and is not a
    // type error.
    Dispatch::call(&s, "Take", {QVariant()});
    EXPECT_EQ(s.taken, nullptr);
    s.m_child = nullptr;
    EXPECT_EQ(Dispatch::getObject(&s, "Child"), nullptr);
}

TEST(Dispatch, ErrorsOfThePlatform)
{
    Sample s;
    // The number tells the kinds of failure apart: 91 for a null object, 438 for an unknown or
    // read-only member, 450 for the wrong number of arguments, 13 for one that does not convert.
    // An Error thrown by the member itself keeps its own number, here 5.
    const struct {
        const char* what;
        std::function<void()> run;
        int number;
    } cases[] = {
        {"get on null", [] { Dispatch::get(nullptr, "Name"); }, 91},
        {"set on null", [] { Dispatch::set(nullptr, "Name", 1); }, 91},
        {"call on null", [] { Dispatch::call(nullptr, "Add", {1, 2}); }, 91},
        {"missing property", [&] { Dispatch::get(&s, "Missing"); }, 438},
        {"missing method", [&] { Dispatch::call(&s, "Missing"); }, 438},
        {"write to read-only", [&] { Dispatch::set(&s, "Count", 3); }, 438},
        {"wrong argument count", [&] { Dispatch::call(&s, "Add", {1}); }, 450},
        {"argument that does not convert", [&] { Dispatch::call(&s, "Add", {QStringLiteral("x"), 1}); }, 13},
        {"object of the wrong kind", [&] { Dispatch::call(&s, "Take", {42}); }, 13},
        {"the member's own error", [&] { Dispatch::call(&s, "Fail"); }, 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorNumberOf(c.run), c.number) << c.what;

    // Only the texts are checked here; that such calls throw at all is shown by the table above.
    try {
        Dispatch::get(nullptr, "x");
    } catch (const Error& e) {
        EXPECT_EQ(e.description(), QStringLiteral("Object variable or With block variable not set"));
    }
    try {
        Dispatch::call(&s, "Missing");
    } catch (const Error& e) {
        EXPECT_EQ(e.description(), QStringLiteral("Object doesn't support this property or method"));
    }
}

TEST(Dispatch, WriteOnlyMembersThroughTheirWriters)
{
    Sample s;
    // No property is called Level, so the name leads to setLevel, and a small first letter finds
    // it as well.
    Dispatch::set(&s, "Level", QStringLiteral("12"));
    EXPECT_EQ(s.written, 12);
    Dispatch::set(&s, "level", 3);
    EXPECT_EQ(s.written, 3);
    EXPECT_TRUE(Dispatch::has(&s, "Level"));

    // Reading one is not supported; a value that does not convert, a writer's own error and a
    // two-argument "writer" are what they would be for any member.
    EXPECT_EQ(errorNumberOf([&] { Dispatch::get(&s, "Level"); }), 438);
    EXPECT_EQ(errorNumberOf([&] { Dispatch::set(&s, "Level", QStringLiteral("many")); }), 13);
    EXPECT_EQ(errorNumberOf([&] { Dispatch::set(&s, "Broken", QStringLiteral("x")); }), 5);
    // setPair takes two arguments and so does not count as a writer: the member is unknown, 438,
    // and this is not a matter of argument count, 450.
    EXPECT_EQ(errorNumberOf([&] { Dispatch::set(&s, "Pair", 1); }), 438);
    // Still 3, so the value that did not convert never reached the writer.
    EXPECT_EQ(s.written, 3);
}

TEST(Dispatch, Has)
{
    Sample s;
    EXPECT_TRUE(Dispatch::has(&s, "Name"));
    EXPECT_TRUE(Dispatch::has(&s, "add"));
    EXPECT_FALSE(Dispatch::has(&s, "Missing"));
    // Asking about a null object gives false, where get, set and call raise error 91.
    EXPECT_FALSE(Dispatch::has(nullptr, "Name"));
}

// The members that the library reaches on the host's objects, through the test doubles.
TEST(Dispatch, HostObjectsThroughTheirMemberNames)
{
    // Declared before the connection, so it is destroyed after it and the folder goes only once
    // the database is closed.
    QTemporaryDir dir;
    auto db = openSqlite(dir.path(), true);
    FakeUserSettings settings(db.get(), QStringLiteral("EMP042"));

    EXPECT_EQ(Dispatch::getObject(&settings, "sqlconnection"), db.get());
    EXPECT_EQ(Dispatch::get(&settings, "EmployeeCode").toString(), QStringLiteral("EMP042"));
    Dispatch::call(&settings, "addlog", {QStringLiteral("Invalid use of Null")});
    EXPECT_EQ(settings.log, QStringList{QStringLiteral("Invalid use of Null")});

    QObject* webcam = Dispatch::getObject(Dispatch::getObject(&settings, "ZORVEKClasses"), "objWebcam");
    ASSERT_EQ(webcam, settings.webcam());
    Dispatch::call(webcam, "SetZorvekUser", {QVariant::fromValue(static_cast<QObject*>(&settings))});
    Dispatch::set(webcam, "SaveToDatabase", true);
    Dispatch::set(webcam, "IDNumber", QStringLiteral("00012345"));
    Dispatch::call(webcam, "TakePhoto");
    const QVariant photo = Dispatch::call(webcam, "GetPhoto");
    // The double notes each call in turn, so this compares the order as well as the values. The ID
    // number keeps its leading zeros, which shows that it travels as text.
    EXPECT_EQ(settings.webcam()->calls,
              (QStringList{QStringLiteral("SetZorvekUser"), QStringLiteral("SaveToDatabase=true"),
                           QStringLiteral("IDNumber=00012345"), QStringLiteral("TakePhoto"),
                           QStringLiteral("GetPhoto")}));
    EXPECT_EQ(settings.webcam()->user, &settings);
    EXPECT_FALSE(photo.value<QImage>().isNull());
    EXPECT_TRUE(settings.webcam()->saved.contains(QStringLiteral("00012345")));
}

// Execute of a connection reached by name takes a statement with bound values, never SQL text.
TEST(Dispatch, ExecuteOnTheConnectionTakesAStatementOnly)
{
    QTemporaryDir dir;
    auto db = openSqlite(dir.path(), true);
    db->executeScript(QStringLiteral("create table Patient_Data.tbT (Name varchar(40))"));
    QObject* con = db.get();

    Statement insert;
    insert.sql(u"insert into ").table(QStringLiteral("Patient_Data..tbT"))
        .sql(u" (Name) values (").text(QStringLiteral("O'BRIEN")).sql(u")");
    // The result is the number of rows written. The quote in the name is part of a bound value and
    // needs no doubling.
    EXPECT_EQ(Dispatch::call(con, "Execute", {QVariant::fromValue(insert)}).toInt(), 1);
    // A string does not convert to a Statement, so the call stops with error 13 before any SQL
    // runs. The row read back below shows that the delete had no effect.
    EXPECT_EQ(errorNumberOf([&] {
                  Dispatch::call(con, "Execute",
                                 {QStringLiteral("delete from Patient_Data.tbT")});
              }),
              13);
    Recordset rs = db->query(Statement(u"select Name from Patient_Data.tbT"));
    ASSERT_FALSE(rs.isEOF());
    EXPECT_EQ(rs.text(QStringLiteral("Name")), QStringLiteral("O'BRIEN"));
}

} // namespace

#include "DispatchTest.moc"
