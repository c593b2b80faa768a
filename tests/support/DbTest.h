#pragma once

// Database tests run on both backends: a parameterised fixture whose parameter is the backend.
//
//   class MyTest : public Tavrolin::Testing::DbTest {};
//   TEST_P(MyTest, Something) { db().query(...); }
//   TAVROLIN_DB_TEST_SUITE(MyTest);
//
// Each test gets an empty Patient_Data (created from the schema) and a Build_File holding the
// real reference data, loaded once per run (or per test program run on its own) and backend.
// Test programs run side by side on the same Build_File: tests never change it (they add their
// own tables and rows inside Patient_Data).

#include "support/Printers.h"

#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/platform/db/SqlDialect.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace Tavrolin::Testing {

class DbTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override;
    void TearDown() override;

    DbConnection& db() { return *m_db; }
    // A second, independent connection to the same database.
    std::unique_ptr<DbConnection> openAnother() const;
    Backend backend() const { return GetParam(); }
    // How tavrolin-db names this database: "--sqlite FOLDER" or "--postgres CONNINFO".
    QStringList toolArguments() const;

    // Cuts a connection to the test database as a failing network or server would: on
    // PostgreSQL the server ends the session (and the call waits until it has), on SQLite the
    // connection is closed. The next statement on it fails.
    void endSession(DbConnection& connection);

    // Runs fixed SQL of a test (table set-up) on the test database.
    void exec(const QString& sql) { m_db->executeScript(sql); }
    // The folder of the SQLite database files (empty on PostgreSQL).
    const QString& sqliteFolder() const { return m_folder; }

private:
    std::unique_ptr<DbConnection> m_db;
    QString m_folder;     // SQLite
    QString m_conninfo;   // PostgreSQL
};

// A database of the given backend without any table, for tests of the schema and of the
// loader. The caller owns the connection; the database is removed at the end of the run.
std::unique_ptr<DbConnection> openEmptyDatabase(Backend backend);

std::string backendName(const ::testing::TestParamInfo<Backend>& info);

// The reference data prepared once for a whole ctest run (tests/support/SeedMain.cpp): a seeded
// Build_File.db and, with TAVROLIN_PG_CONNINFO set, a PostgreSQL template database that each
// test program copies. Test programs use it when TAVROLIN_TEST_SEED names the folder, and seed
// their own otherwise.
void prepareSharedSeed(const QString& folder);
void removeSharedSeed(const QString& folder);

} // namespace Tavrolin::Testing

#define TAVROLIN_DB_TEST_SUITE(Suite)                                                             \
    INSTANTIATE_TEST_SUITE_P(Db, Suite,                                                          \
                             ::testing::Values(::Tavrolin::Backend::SQLite,                      \
                                               ::Tavrolin::Backend::PostgreSQL),                 \
                             ::Tavrolin::Testing::backendName)
