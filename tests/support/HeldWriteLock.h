#pragma once

// Another connection holding the write lock on Patient_Data tables, as a bulk load or an
// administrator's open transaction does, until destroyed. Reading stays possible on both
// backends (SQLite in WAL mode; PostgreSQL's EXCLUSIVE mode lets plain selects through);
// every insert, update or delete of the tables has to wait.

#include "Tavrolin/platform/db/DbConnection.h"

#include <QStringList>
#include <memory>

namespace Tavrolin::Testing {

class HeldWriteLock {
public:
    // `tables` are names in Patient_Data; SQLite locks the whole database file.
    HeldWriteLock(std::unique_ptr<DbConnection> other, const QStringList& tables);
    ~HeldWriteLock();
    HeldWriteLock(const HeldWriteLock&) = delete;
    HeldWriteLock& operator=(const HeldWriteLock&) = delete;

private:
    std::unique_ptr<DbConnection> m_other;
};

} // namespace Tavrolin::Testing
