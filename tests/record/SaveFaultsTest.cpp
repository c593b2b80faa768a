// What a clerk sees when a save meets a fault the clerk cannot see coming, through the real
// form on both backends: another session's lock, a full disk, a database open for reading only,
// a value the database refuses. Each time one message, nothing written (no history copy
// either), the edits still on the form, and once the cause is gone the same form saves them.

#include "MasterFixture.h"

#include "support/HeldWriteLock.h"

#include "Tavrolin/common/SharedState.h"
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/SqliteDialect.h"
#include "Tavrolin/record/ctlPatMaster_p.h"

#include <QAtomicInt>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>

namespace Tavrolin::Testing {
namespace {

using namespace Qt::StringLiterals;

class SaveFaults : public MasterFormTest {
protected:
    // The same database through a connection that may only read: on SQLite both files attached
    // read-only (file modes would not stop root, who runs the tests); on PostgreSQL a session
    // whose transactions are read-only, as on a standby.
    std::unique_ptr<DbConnection> openReadOnly()
    {
        if (backend() == Backend::PostgreSQL) {
            auto c = openAnother();
            c->executeScript(u"set default_transaction_read_only = on"_s);
            return c;
        }
        std::map<QString, QString> files;
        QSqlQuery list(db().database());
        list.exec(u"PRAGMA database_list"_s);
        while (list.next())
            files[list.value(1).toString()] = list.value(2).toString();
        static QAtomicInt counter;
        const QString name = u"read-only-%1"_s.arg(counter.fetchAndAddRelaxed(1));
        {
            QSqlDatabase d = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
            d.setDatabaseName(u":memory:"_s);
            d.setConnectOptions(u"QSQLITE_OPEN_URI"_s);
            EXPECT_TRUE(d.open());
            QSqlQuery q(d);
            for (const char* alias : {"Patient_Data", "Build_File"}) {
                const QString file = files.at(QString::fromLatin1(alias));
                EXPECT_TRUE(q.exec(u"ATTACH DATABASE 'file:%1?mode=ro' AS %2"_s.arg(file, QString::fromLatin1(alias))))
                    << q.lastError().text().toStdString();
            }
        }
        return std::make_unique<DbConnection>(name, std::make_unique<SqliteDialect>(name));
    }

    void handOver(DbConnection& connection)
    {
        SharedState::current().setConnection(&connection);
        settings->connection = &connection;
    }

    void addPatient(const QString& hosp)
    {
        insert(u"tbMaster"_s, {{u"HospNum"_s, hosp}, {u"LastName"_s, u"BEFORE"_s}, {u"Sex"_s, u"F"_s}});
        insert(u"tbMaster2"_s, {{u"HospNum"_s, hosp}, {u"BirthPlace"_s, u"BEFORE"_s}});
    }

    // Fills Patient_Data.db up to a page limit of this connection, as a full disk would.
    void fillTheDisk()
    {
        exec(u"create table Patient_Data.tbFiller (x text)"_s);
        QSqlQuery q(db().database());
        q.exec(u"PRAGMA Patient_Data.page_count"_s);
        q.next();
        const int pages = q.value(0).toInt();
        q.exec(u"PRAGMA Patient_Data.max_page_count = %1"_s.arg(pages + 1));
        const QString filler(900, u'F');
        for (int i = 0; i < 100; ++i) {
            if (!q.exec(u"insert into Patient_Data.tbFiller values ('%1')"_s.arg(filler)))
                return;   // full
        }
        ADD_FAILURE() << "the page limit did not fill";
    }

    void giveTheDiskRoom()
    {
        QSqlQuery(db().database()).exec(u"PRAGMA Patient_Data.max_page_count = 1073741823"_s);
    }
};

struct FaultCase {
    const char* name;
    bool sqliteOnly;
    // Sets the fault up once the clerk has edited; gives what takes it away again.
    std::function<std::function<void()>()> fault;
    // What the one message begins with (per backend where they differ).
    QString sqliteMessage, postgresMessage;
};

TEST_P(SaveFaults, OneMessageNothingWrittenAndTheSameFormSavesOnceTheCauseIsGone)
{
    const QString readOnly = u"The database cannot be written: it is open for reading only. Nothing was saved."_s;
    const FaultCase cases[] = {
        {"another session holds a lock on tbMaster2", false,
         [this]() -> std::function<void()> {
             auto lock = std::make_shared<HeldWriteLock>(openAnother(), QStringList{u"tbMaster2"_s});
             return [lock]() mutable { lock.reset(); };
         },
         // SQLite locks the file: the save waits at its start and gives up before writing;
         // PostgreSQL waits where the save reads the rows again to lock them.
         u"Nothing was saved: the start of the save failed (database is locked)."_s,
         u"Nothing was saved: the reading of the record as stored now failed (canceling statement due to lock timeout)."_s},
        {"the disk is full", true,
         [this]() -> std::function<void()> {
             fillTheDisk();
             return [this] { giveTheDiskRoom(); };
         },
         u"Nothing was saved: the update of tbMaster failed (database or disk is full)."_s, QString()},
        {"the database is open for reading only", false,
         [this]() -> std::function<void()> {
             auto ro = std::shared_ptr<DbConnection>(openReadOnly());
             handOver(*ro);
             return [this, ro] { handOver(db()); };
         },
         readOnly, readOnly},
    };
    int n = 0;
    for (const FaultCase& c : cases) {
        if (c.sqliteOnly && backend() != Backend::SQLite)
            continue;
        SCOPED_TRACE(c.name);
        const QString hosp = u"%1"_s.arg(++n, 8, 10, QChar(u'0'));
        addPatient(hosp);
        h.reset();
        h = std::make_unique<RecordHarness>();
        open(hosp);
        startEditing();
        // Long enough to need pages of its own.
        const QString name = u"AFTER "_s + QString(6000, u'X');
        page1().txtPatientName[0]->setText(name);
        const StoredRow master = row(u"tbMaster"_s, hosp);
        const StoredRow master2 = row(u"tbMaster2"_s, hosp);

        const std::function<void()> remedy = c.fault();
        // A database that refuses writes is said at once: no statement that writes runs.
        QStringList writes;
        SharedState::current().db().setStatementObserver([&](const QString& sql) {
            if (!sql.startsWith(u"select"_s, Qt::CaseInsensitive))
                writes << sql.left(40);
        });
        QSignalSpy saved(&record(), &ctlPatMaster::Saved);
        pressSave();
        SharedState::current().db().setStatementObserver({});
        ASSERT_EQ(messages().count(), 1) << messages().texts().join(u'\n').toStdString();
        const QString expected = backend() == Backend::SQLite ? c.sqliteMessage : c.postgresMessage;
        EXPECT_EQ(messages().last().text, expected);
        EXPECT_EQ(messages().last().icon, MsgIcon::Critical);
        EXPECT_EQ(saved.count(), 0);
        if (expected == readOnly)
            EXPECT_TRUE(writes.isEmpty()) << writes.join(u", ").toStdString();
        remedy();
        EXPECT_EQ(row(u"tbMaster"_s, hosp), master);
        EXPECT_EQ(row(u"tbMaster2"_s, hosp), master2);
        EXPECT_EQ(historyRows(u"tbHisMaster"_s, hosp), 0);
        EXPECT_EQ(historyRows(u"tbHisMaster2"_s, hosp), 0);

        messages().clear();
        pressSave();
        EXPECT_EQ(messages().texts(), QStringList{u"Successfully saved."_s});
        EXPECT_EQ(saved.count(), 1);
        EXPECT_EQ(row(u"tbMaster"_s, hosp).at(u"lastname"_s), Cell::of(name));
        EXPECT_EQ(historyRows(u"tbHisMaster"_s, hosp), 1);
        EXPECT_EQ(historyRows(u"tbHisMaster2"_s, hosp), 1);
        messages().clear();
    }
}

// A database open for reading only is noticed when the record opens: "&Update" stays offered
// (the clerk may look), and the save says so at once.
TEST_P(SaveFaults, ARecordOnAReadOnlyDatabaseOpensForEditingAndItsSaveWritesNothing)
{
    addPatient(u"00000077"_s);
    auto ro = openReadOnly();
    handOver(*ro);
    open(u"00000077"_s);
    record().setRights(u"E"_s);
    EXPECT_TRUE(ctlPatMasterPrivate::get(&record())->cmdUpdate()->isEnabled());
    ctlPatMasterPrivate::get(&record())->cmdUpdate()->click();
    pressSave();
    EXPECT_EQ(messages().texts(),
              QStringList{u"The database cannot be written: it is open for reading only. Nothing was saved."_s});
    handOver(db());
}

// A value the database would refuse or spoil is found before the save reads or writes
// anything: one message naming the box, no statement run, no history copy, no Saved; a host
// calling Save gets the same words as an Error. Birth dates are set by code, as a host or a
// script could, past the box's own check.
TEST_P(SaveFaults, AValueTheDatabaseWouldRefuseIsNamedByItsBoxBeforeAnythingRuns)
{
    const struct {
        const char* name;
        std::function<void()> enter;
        QString line;   // the message's line about it
    } cases[] = {
        {"a NUL pasted into the first name",
         [this] { page1Box(1)->setText(u"JUAN"_s + QChar(u'\0') + u"X"_s); },
         u"1. Patient Name - First Name: holds the character NUL (U+0000), which cannot be stored."_s},
        {"half of a character in the spouse's address",
         [this] { page2Spouse()->setAddress(u"BLK 5 "_s + QChar(0xDC00)); },
         u"15. Spouse Name (Address): holds half of a character (U+DC00), which cannot be stored."_s},
        {"a birth date of noughts", [this] { birthDateBox()->setText(u"00/00/0000"_s); },
         u"3. Date of Birth: \"00/00/0000\" is no date."_s},
        {"the 30th of February", [this] { birthDateBox()->setText(u"02/30/2020"_s); },
         u"3. Date of Birth: \"02/30/2020\" is no date."_s},
        {"a birth date far ahead", [this] { birthDateBox()->setText(u"12/31/9999"_s); },
         u"3. Date of Birth: 12/31/9999 lies after today."_s},
    };
    addPatient(u"00000088"_s);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.reset();
        h = std::make_unique<RecordHarness>();
        open(u"00000088"_s);
        startEditing();
        c.enter();
        const QString expected = u"Nothing was saved. Please correct:\n"_s + c.line;
        const StoredRow master = row(u"tbMaster"_s, u"00000088"_s);
        const StoredRow master2 = row(u"tbMaster2"_s, u"00000088"_s);
        QStringList statements;
        SharedState::current().db().setStatementObserver([&](const QString& sql) { statements << sql.left(40); });

        QSignalSpy saved(&record(), &ctlPatMaster::Saved);
        pressSave();
        EXPECT_EQ(messages().texts(), QStringList{expected});
        EXPECT_EQ(saved.count(), 0);
        messages().clear();
        ASSERT_TRUE(record().ValidateData());
        try {
            record().Save();
            ADD_FAILURE() << "the host's Save went through";
        } catch (const Error& e) {
            EXPECT_EQ(e.description(), expected);
        }
        SharedState::current().db().setStatementObserver({});
        EXPECT_TRUE(statements.isEmpty()) << statements.join(u", "_s).toStdString();
        EXPECT_EQ(row(u"tbMaster"_s, u"00000088"_s), master);
        EXPECT_EQ(row(u"tbMaster2"_s, u"00000088"_s), master2);
        EXPECT_EQ(historyRows(u"tbHisMaster"_s, u"00000088"_s), 0);
    }
}

TAVROLIN_DB_TEST_SUITE(SaveFaults);

} // namespace
} // namespace Tavrolin::Testing
