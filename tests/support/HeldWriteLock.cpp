/*
 * Opens a transaction on a second connection, takes a write lock in it and keeps it open until
 * destruction.
 */
#include "HeldWriteLock.h"
#include "Tavrolin/platform/db/SqlDialect.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace Tavrolin::Testing {

HeldWriteLock::HeldWriteLock(std::unique_ptr<DbConnection> other, const QStringList& tables)
    : m_other(std::move(other))
{
    QSqlDatabase db = m_other->database();
    // Beginning alone locks nothing on either backend; the statement below does. Failures are
    // recorded without throwing, so the test runs on without the lock.
    if (!db.transaction()) {
        ADD_FAILURE() << "cannot begin: " << db.lastError().text().toStdString();
        return;
    }
    QSqlQuery q(db);
    QString sql;
    if (m_other->backend() == Backend::SQLite) {
        // Any write takes the file's lock; a table of its own leaves no trace once rolled back.
        sql = QStringLiteral("create table Patient_Data.tbHeldWriteLock (x integer)");
    } else {
        QStringList qualified;
        for (const QString& t : tables)
            qualified << QStringLiteral("patient_data.") + t;
        sql = QStringLiteral("lock table %1 in exclusive mode").arg(qualified.join(u", "));
    }
    if (!q.exec(sql))
        ADD_FAILURE() << "cannot take the lock: " << q.lastError().text().toStdString();
}

HeldWriteLock::~HeldWriteLock()
{
    // Ending the transaction frees the lock on both backends, and on SQLite also undoes the
    // created table.
    m_other->database().rollback();
}

} // namespace Tavrolin::Testing
