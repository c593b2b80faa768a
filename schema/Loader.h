#pragma once

// Bulk writing for the loader and the synthetic fill (tools, never the library): prepared
// multi-row inserts with every value bound, inside transactions the loader opens itself.

#include "schema/Schema.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>
#include <memory>

namespace Tavrolin {
class DbConnection;
}

namespace Tavrolin::Schema::Detail {

// The name of a table as the backend spells it ("Patient_Data.tbMaster", "build_file.countries"
// works the same since PostgreSQL folds unquoted names).
QString qualified(const Table& table);

// Collects rows and writes them many at a time: one prepared INSERT ... VALUES (...),(...) per
// batch, every value bound; on PostgreSQL one COPY per batch.
class BatchInsert {
public:
    BatchInsert(DbConnection& db, const Table& table, QStringList columns = {});
    ~BatchInsert();
    BatchInsert(const BatchInsert&) = delete;
    BatchInsert& operator=(const BatchInsert&) = delete;

    // One row: as many values as columns, in their order. Null QVariant = NULL.
    void add(const QVariantList& row);
    void flush();
    qint64 written() const { return m_written; }

private:
    void writeRows(int rows);
    void copyRows(int rows);
    QString statementFor(int rows) const;

    DbConnection& m_db;
    QString m_table;
    QStringList m_columns;
    int m_rowsPerStatement;
    QVariantList m_pending;      // values of the rows not yet written
    int m_pendingRows = 0;
    std::unique_ptr<QSqlQuery> m_full;  // prepared once for full batches
    void* m_copy = nullptr;             // PostgreSQL: the connection that takes the rows by COPY
    qint64 m_written = 0;
};

// A transaction the loader opens on the connection's QSqlDatabase; rolled back unless
// committed.
class Transaction {
public:
    explicit Transaction(DbConnection& db);
    ~Transaction();
    void commit();

private:
    QSqlDatabase m_db;
    bool m_open = false;
};

// Runs fixed SQL with bound values; raises Error like the library does.
QSqlQuery run(DbConnection& db, const QString& sql, const QVariantList& values = {});
qint64 count(DbConnection& db, const Table& table);

} // namespace Tavrolin::Schema::Detail
