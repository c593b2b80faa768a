#pragma once

// Database tests run on both backends: a parameterised fixture whose parameter is the backend.
//
//   class MyTest : public Tavrolin::Testing::DbTest {};
//   TEST_P(MyTest, Something) { db().query(...); }
//   TAVROLIN_DB_TEST_SUITE(MyTest);
//
// Each test gets an empty Patient_Data (created from the schema) and a Build_File holding the
// real reference data, loaded once per test program and backend; tests must leave Build_File
// as they found it (add their own rows inside Patient_Data or remove what they add).

#include "platform/db/DbConnection.h"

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

    // Runs fixed SQL of a test (table set-up) on the test database.
    void exec(const QString& sql) { m_db->executeScript(sql); }

private:
    std::unique_ptr<DbConnection> m_db;
    QString m_folder;     // SQLite
    QString m_conninfo;   // PostgreSQL
};

// A database of the given backend without any table, for tests of the schema and of the
// loader. The caller owns the connection; the database is removed at the end of the run.
std::unique_ptr<DbConnection> openEmptyDatabase(Backend backend);

std::string backendName(const ::testing::TestParamInfo<Backend>& info);

} // namespace Tavrolin::Testing

#define TAVROLIN_DB_TEST_SUITE(Suite)                                                             \
    INSTANTIATE_TEST_SUITE_P(Db, Suite,                                                          \
                             ::testing::Values(::Tavrolin::Backend::SQLite,                      \
                                               ::Tavrolin::Backend::PostgreSQL),                 \
                             ::Tavrolin::Testing::backendName)
