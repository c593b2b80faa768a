#pragma once

// The SQL of the one-box address search: the small geographic tables read once, and the
// barangays found by their words (tbcoPSGCBarangayWords and its word list), from indexes.

#include <QString>
#include <QStringList>
#include <vector>

namespace Tavrolin {

class DbConnection;

class AddressQueries {
public:
    explicit AddressQueries(const DbConnection& db) : m_db(db) {}

    struct Municipality {
        QString pcode, mcode, name, province;
    };
    struct ZipRow {
        QString zipCode, town, province;
    };
    struct BarangayWord {
        QString word, pcode, mcode, barangay;
    };

    std::vector<Municipality> municipalities() const;
    std::vector<ZipRow> zipCodes() const;
    // Barangays per municipality key ("pp-mm"), from the index of the barangays' keys alone.
    std::vector<std::pair<QString, int>> barangayCounts() const;

    // How many barangays hold each of the words (words held by none are left out).
    std::vector<std::pair<QString, int>> wordCounts(const QStringList& words) const;
    // Up to `limit` words of the word list that start with the text.
    QStringList wordsStartingWith(const QString& prefix, int limit) const;
    // The words of the word list that start with `prefix` and are between minLength and
    // maxLength characters long, for reading a slip.
    QStringList wordsNear(const QString& prefix, int minLength, int maxLength) const;
    // The barangays holding one of the words; with provinces (and municipality codes) given,
    // only those there.
    std::vector<BarangayWord> barangaysWith(const QStringList& words, const QStringList& pcodes = {},
                                            const QStringList& mcodes = {}) const;

private:
    const DbConnection& m_db;
};

} // namespace Tavrolin
