/*
 * Builds the databases that the tests run on. One process-wide Resources object finds or makes the
 * seeded reference data at the first request, hands out fresh SQLite folders and PostgreSQL
 * databases, and removes them when the run ends. DbTest::SetUp draws on it for each test: on
 * SQLite a new folder with a link to the seeded file, on PostgreSQL one database per program whose
 * patient_data schema is rebuilt. prepareSharedSeed does the slow seeding once, and later programs
 * find its result through the folder named in the environment, so it has to finish before they
 * start.
 */
#include "DbTest.h"

#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/db/Connect.h"
#include "Tavrolin/platform/db/SqlDialect.h"
#include "schema/Schema.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <cerrno>
#include <map>
#include <unistd.h>

namespace Tavrolin::Testing {

namespace {

QString programTag()
{
    // The result goes unquoted into SQL as part of a database name, so everything but lower-case
    // letters, digits and underscores is replaced: "Db-Test" with process 4711 gives
    // "db_test_4711". The process number keeps programs running side by side apart, and the cut at
    // 30 keeps the whole name below PostgreSQL's limit of 63 bytes.
    QString name = QString::fromLocal8Bit(program_invocation_short_name).toLower();
    name.replace(QRegularExpression(QStringLiteral("[^a-z0-9_]")), QStringLiteral("_"));
    return QStringLiteral("%1_%2").arg(name.left(30)).arg(::getpid());
}

QString pgConninfo()
{
    return qEnvironmentVariable("TAVROLIN_PG_CONNINFO");
}

// Where ctest keeps the reference data it prepared once for the run (see prepareSharedSeed);
// empty when a test program runs on its own.
QString sharedSeedFolder()
{
    return qEnvironmentVariable("TAVROLIN_TEST_SEED");
}

const QString kPgTemplateFile = QStringLiteral("/postgres-template");

QString seedSqlite(const QString& folder)
{
    {
        // The inner block closes the connection before the path is handed out, so nobody links to
        // a file that is still being seeded.
        auto db = openSqlite(folder, true);
        Schema::create(*db, Schema::Database::BuildFile);
        Schema::seed(*db);
    }
    return folder + QStringLiteral("/Build_File.db");
}

// One template database per seed folder, so that two builds sharing a server do not meet.
QString pgTemplateName(const QString& folder)
{
    // Hashing the absolute path gives a relative and an absolute spelling of one folder the same
    // name. Twelve hex digits are valid in an unquoted identifier.
    const QByteArray hash = QCryptographicHash::hash(QDir(folder).absolutePath().toUtf8(), QCryptographicHash::Sha1);
    return QStringLiteral("tavrolin_seed_%1").arg(QString::fromLatin1(hash.toHex().left(12)));
}

QString preparedPgTemplate(const QString& folder)
{
    // prepareSharedSeed clears the folder first and writes this file last, so its presence means
    // that the template was completely seeded.
    QFile file(folder + kPgTemplateFile);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Error(Error::DatabaseError,
                    QStringLiteral("No PostgreSQL reference data was prepared in %1 (was TAVROLIN_PG_CONNINFO set "
                                   "when ctest ran the set-up?).").arg(folder));
    }
    return QString::fromUtf8(file.readAll()).trimmed();
}

// What a test program keeps for the whole run: the seeded reference data of each backend and
// the databases to remove at the end.
class Resources : public ::testing::Environment {
public:
    static Resources& get()
    {
        // The static initialiser runs once, so the environment is registered with gtest a single
        // time however many tests ask for it.
        static Resources* instance = [] {
            auto* r = new Resources;
            ::testing::AddGlobalTestEnvironment(r);   // gtest owns it and tears it down
            return r;
        }();
        return *instance;
    }

    QString tempRoot()
    {
        if (!m_temp) {
            m_temp = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("tavrolin-test-XXXXXX")));
            if (!m_temp->isValid())
                throw Error(Error::DatabaseError, QStringLiteral("Cannot create a temporary folder."));
        }
        return m_temp->path();
    }

    // A Build_File.db with the reference data: the one ctest prepared for the whole run, or one
    // made here once.
    QString seededBuildFile()
    {
        // The path is kept only after success; after an exception it is still empty and the next
        // test tries again.
        if (m_seededBuildFile.isEmpty()) {
            const QString shared = sharedSeedFolder();
            if (!shared.isEmpty()) {
                const QString file = shared + QStringLiteral("/sqlite/Build_File.db");
                if (!QFileInfo::exists(file))
                    throw Error(Error::DatabaseError, QStringLiteral("The prepared reference data %1 is missing.").arg(file));
                m_seededBuildFile = file;
            } else {
                m_seededBuildFile = seedSqlite(tempRoot() + QStringLiteral("/seed"));
            }
        }
        return m_seededBuildFile;
    }

    QString newSqliteFolder()
    {
        // The counter rises before use, giving db1, db2 and so on, so no two tests of a program
        // write to the same files.
        const QString folder = tempRoot() + QStringLiteral("/db%1").arg(++m_folders);
        QDir().mkpath(folder);
        return folder;
    }

    QString pgAdminConninfo()
    {
        const QString conninfo = pgConninfo();
        if (conninfo.isEmpty()) {
            // Throws rather than skips: DbTest::SetUp turns the error into a failed test, so a
            // missing server cannot pass unnoticed.
            throw Error(Error::DatabaseError,
                        QStringLiteral("TAVROLIN_PG_CONNINFO is not set: run the tests through "
                                       "scripts/test, which starts a PostgreSQL server."));
        }
        return conninfo;
    }

    // A new, empty PostgreSQL database; removed when the run ends.
    // A copy of `templateName` when given.
    QString newPgDatabase(const QString& suffix, const QString& templateName = QString())
    {
        const QString name = QStringLiteral("tavrolin_%1_%2").arg(programTag(), suffix);
        auto admin = openPostgres(pgAdminConninfo());
        // A process number can come round again, so a database left by an earlier run may bear
        // this name. The statements go separately because PostgreSQL does not allow CREATE
        // DATABASE inside a transaction block.
        admin->executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
        // PostgreSQL refuses to copy a template while another session is connected to it; hence
        // prepareSharedSeed closes its connection before publishing the name.
        if (templateName.isEmpty())
            admin->executeScript(QStringLiteral("CREATE DATABASE %1").arg(name));
        else
            admin->executeScript(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, templateName));
        m_pgDatabases.push_back(name);
        return name;
    }

    QString pgConninfoFor(const QString& database)
    {
        // Needs the keyword=value form of the connection string, not a URI: "host=/tmp" becomes
        // "host=/tmp dbname=NAME". libpq lets the last dbname win.
        return pgAdminConninfo() + QStringLiteral(" dbname=") + database;
    }

    // The PostgreSQL database that the tests of this program share, with the reference data.
    QString sharedPgDatabase()
    {
        if (m_sharedPg.isEmpty()) {
            const QString shared = sharedSeedFolder();
            if (!shared.isEmpty()) {
                m_sharedPg = newPgDatabase(QStringLiteral("shared"), preparedPgTemplate(shared));
            } else {
                const QString name = newPgDatabase(QStringLiteral("shared"));
                auto db = openPostgres(pgConninfoFor(name));
                Schema::create(*db, Schema::Database::BuildFile);
                Schema::seed(*db);
                // Set only once seeding is through. If it throws, the next call drops the
                // half-filled database and starts again; the name is then listed twice for
                // removal, which DROP IF EXISTS tolerates.
                m_sharedPg = name;
            }
        }
        return m_sharedPg;
    }

    int nextNumber() { return ++m_numbers; }

    void TearDown() override
    {
        // A run that made no PostgreSQL database skips this, so SQLite tests need no server. FORCE
        // ends sessions that are still connected, which would otherwise block the drop.
        if (!m_pgDatabases.empty()) {
            try {
                auto admin = openPostgres(pgAdminConninfo());
                for (const QString& name : m_pgDatabases)
                    admin->executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
            } catch (const Error&) {
                // a throwaway server; nothing to report at exit
            }
            m_pgDatabases.clear();
        }
        // Deletes the temporary folder with all the SQLite files made in it.
        m_temp.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> m_temp;
    // In a ctest run this lies in the shared seed folder, not under m_temp, and stays when the
    // temporary folder goes.
    QString m_seededBuildFile;
    QString m_sharedPg;
    std::vector<QString> m_pgDatabases;
    int m_folders = 0;
    int m_numbers = 0;
};

} // namespace

std::string backendName(const ::testing::TestParamInfo<Backend>& info)
{
    // gtest accepts only letters, digits and underscores in these names.
    return info.param == Backend::SQLite ? "SQLite" : "PostgreSQL";
}

void DbTest::SetUp()
{
    try {
        Resources& r = Resources::get();
        if (backend() == Backend::SQLite) {
            const QString build = r.seededBuildFile();
            m_folder = r.newSqliteFolder();
            // The link must be there before the folder is opened, so that the connection finds the
            // seeded reference data beside the test's own files instead of needing a copy.
            QFile::link(build, m_folder + QStringLiteral("/Build_File.db"));
            m_db = openSqlite(m_folder, true);
        } else {
            m_conninfo = r.pgConninfoFor(r.sharedPgDatabase());
            m_db = openPostgres(m_conninfo);
            // tests add tables of their own to Patient_Data: start from an empty schema
            m_db->executeScript(QStringLiteral("DROP SCHEMA IF EXISTS patient_data CASCADE"));
        }
        Schema::create(*m_db, Schema::Database::PatientData);
    } catch (const Error& e) {
        // A fatal failure here makes gtest skip the test body, which would otherwise dereference a
        // null m_db; TearDown still runs and copes with null.
        FAIL() << "database set-up failed: " << e.description().toStdString() << "\n"
               << e.statement().toStdString();
    }
}

void DbTest::TearDown()
{
    // Closing now also releases any locks the test held, on which the next SetUp's DROP SCHEMA
    // would wait.
    m_db.reset();
}

QStringList DbTest::toolArguments() const
{
    if (backend() == Backend::SQLite)
        return {QStringLiteral("--sqlite"), m_folder};
    return {QStringLiteral("--postgres"), m_conninfo};
}

std::unique_ptr<DbConnection> DbTest::openAnother() const
{
    if (backend() == Backend::SQLite)
        return openSqlite(m_folder);
    return openPostgres(m_conninfo);
}

std::unique_ptr<DbConnection> openEmptyDatabase(Backend backend)
{
    Resources& r = Resources::get();
    if (backend == Backend::SQLite)
        return openSqlite(r.newSqliteFolder(), true);
    // Gives the suffixes e1, e2 and so on, which cannot clash with "shared".
    const QString name = r.newPgDatabase(QStringLiteral("e%1").arg(r.nextNumber()));
    return openPostgres(r.pgConninfoFor(name));
}

void prepareSharedSeed(const QString& folder)
{
    // Clearing first also removes an old template name, which would mislead the test programs if
    // this run has no PostgreSQL or fails midway.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    seedSqlite(folder + QStringLiteral("/sqlite"));
    const QString conninfo = pgConninfo();
    if (conninfo.isEmpty())
        return;   // the PostgreSQL tests will say what is missing
    const QString name = pgTemplateName(folder);
    {
        auto admin = openPostgres(conninfo);
        admin->executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
        admin->executeScript(QStringLiteral("CREATE DATABASE %1").arg(name));
    }
    {
        // A PostgreSQL session is bound to one database, so seeding needs a second connection.
        auto db = openPostgres(conninfo + QStringLiteral(" dbname=") + name);
        Schema::create(*db, Schema::Database::BuildFile);
        Schema::seed(*db);
    }
    QFile file(folder + kPgTemplateFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(name.toUtf8()) < 0)
        throw Error(Error::DatabaseError, QStringLiteral("Cannot write %1.").arg(file.fileName()));
}

void removeSharedSeed(const QString& folder)
{
    QFile file(folder + kPgTemplateFile);
    const QString conninfo = pgConninfo();
    if (!conninfo.isEmpty() && file.open(QIODevice::ReadOnly)) {
        // The name has to be read before the folder is deleted. If the drop throws, the folder
        // remains and the removal can be repeated.
        const QString name = QString::fromUtf8(file.readAll()).trimmed();
        auto admin = openPostgres(conninfo);
        admin->executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    }
    QDir(folder).removeRecursively();
}

void DbTest::endSession(DbConnection& connection)
{
    if (backend() == Backend::SQLite) {
        // QSqlDatabase copies share one underlying connection, so closing this one closes it for
        // the connection's owner too.
        connection.database().close();
        return;
    }
    // Asked on the connection itself, since the function reports the session that runs it.
    QSqlQuery own = connection.run(QStringLiteral("select pg_backend_pid()"), {});
    const int pid = own.next() ? own.value(0).toInt() : 0;
    auto admin = openAnother();
    admin->run(QStringLiteral("select pg_terminate_backend(?)"), {pid});
    // The session ends a moment later; wait until the server has let it go.
    const QDeadlineTimer deadline(10000);
    // Asks every 10 ms for up to 10 seconds; running out of time records a failure but lets the
    // test continue.
    while (!deadline.hasExpired()) {
        QSqlQuery q = admin->run(QStringLiteral("select count(*) from pg_stat_activity where pid = ?"), {pid});
        if (q.next() && q.value(0).toInt() == 0)
            return;
        QThread::msleep(10);
    }
    ADD_FAILURE() << "the PostgreSQL session " << pid << " did not end";
}

} // namespace Tavrolin::Testing
