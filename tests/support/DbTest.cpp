#include "DbTest.h"

#include "platform/Error.h"
#include "platform/db/Connect.h"
#include "schema/Schema.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <map>
#include <unistd.h>

namespace Tavrolin::Testing {

namespace {

QString programTag()
{
    QString name = QString::fromLocal8Bit(program_invocation_short_name).toLower();
    name.replace(QRegularExpression(QStringLiteral("[^a-z0-9_]")), QStringLiteral("_"));
    return QStringLiteral("%1_%2").arg(name.left(30)).arg(::getpid());
}

QString pgConninfo()
{
    return qEnvironmentVariable("TAVROLIN_PG_CONNINFO");
}

// What a test program keeps for the whole run: the seeded reference data of each backend and
// the databases to remove at the end.
class Resources : public ::testing::Environment {
public:
    static Resources& get()
    {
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

    // A Build_File.db with the reference data, made once.
    QString seededBuildFile()
    {
        if (m_seededBuildFile.isEmpty()) {
            const QString folder = tempRoot() + QStringLiteral("/seed");
            {
                auto db = openSqlite(folder, true);
                Schema::create(*db, Schema::Database::BuildFile);
                Schema::seed(*db);
            }
            m_seededBuildFile = folder + QStringLiteral("/Build_File.db");
        }
        return m_seededBuildFile;
    }

    QString newSqliteFolder()
    {
        const QString folder = tempRoot() + QStringLiteral("/db%1").arg(++m_folders);
        QDir().mkpath(folder);
        return folder;
    }

    QString pgAdminConninfo()
    {
        const QString conninfo = pgConninfo();
        if (conninfo.isEmpty()) {
            throw Error(Error::DatabaseError,
                        QStringLiteral("TAVROLIN_PG_CONNINFO is not set: run the tests through "
                                       "scripts/test, which starts a PostgreSQL server."));
        }
        return conninfo;
    }

    // A new, empty PostgreSQL database; removed when the run ends.
    QString newPgDatabase(const QString& suffix)
    {
        const QString name = QStringLiteral("tavrolin_%1_%2").arg(programTag(), suffix);
        auto admin = openPostgres(pgAdminConninfo());
        admin->executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
        admin->executeScript(QStringLiteral("CREATE DATABASE %1").arg(name));
        m_pgDatabases.push_back(name);
        return name;
    }

    QString pgConninfoFor(const QString& database)
    {
        return pgAdminConninfo() + QStringLiteral(" dbname=") + database;
    }

    // The PostgreSQL database that the tests of this program share, with the reference data.
    QString sharedPgDatabase()
    {
        if (m_sharedPg.isEmpty()) {
            const QString name = newPgDatabase(QStringLiteral("shared"));
            auto db = openPostgres(pgConninfoFor(name));
            Schema::create(*db, Schema::Database::BuildFile);
            Schema::seed(*db);
            m_sharedPg = name;
        }
        return m_sharedPg;
    }

    int nextNumber() { return ++m_numbers; }

    void TearDown() override
    {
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
        m_temp.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> m_temp;
    QString m_seededBuildFile;
    QString m_sharedPg;
    std::vector<QString> m_pgDatabases;
    int m_folders = 0;
    int m_numbers = 0;
};

} // namespace

std::string backendName(const ::testing::TestParamInfo<Backend>& info)
{
    return info.param == Backend::SQLite ? "SQLite" : "PostgreSQL";
}

void DbTest::SetUp()
{
    try {
        Resources& r = Resources::get();
        if (backend() == Backend::SQLite) {
            const QString build = r.seededBuildFile();
            m_folder = r.newSqliteFolder();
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
        FAIL() << "database set-up failed: " << e.description().toStdString() << "\n"
               << e.statement().toStdString();
    }
}

void DbTest::TearDown()
{
    m_db.reset();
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
    const QString name = r.newPgDatabase(QStringLiteral("e%1").arg(r.nextNumber()));
    return openPostgres(r.pgConninfoFor(name));
}

} // namespace Tavrolin::Testing
