#pragma once

// The SQL of the address and contact blocks. Codes are always bound values.

#include <QString>
#include <optional>

namespace Tavrolin {

class DbConnection;

class EntryQueries {
public:
    explicit EntryQueries(const DbConnection& db) : m_db(db) {}

    // The company's street, barangay and zip code joined by single blanks, as the database joins
    // them: empty when any of the three is null. Nothing when no company has the code.
    std::optional<QString> employerAddress(const QString& companyId) const;

private:
    const DbConnection& m_db;
};

} // namespace Tavrolin
