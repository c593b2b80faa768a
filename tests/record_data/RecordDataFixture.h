#pragma once

// Rows of the record written and read whole, column by column, on both backends.

#include "Tavrolin/platform/Clock.h"
#include "Tavrolin/platform/db/DbConnection.h"
#include "Tavrolin/record/RecordQueries.h"
#include "Tavrolin/platform/db/Statement.h"
#include "schema/Schema.h"
#include "support/DbTest.h"

#include <QDateTime>
#include <algorithm>
#include <map>

namespace Tavrolin::Testing {

// One stored value as the library reads it: null kept apart from the empty text.
struct Cell {
    bool null = true;
    QString text;

    static Cell of(const QString& t) { return Cell{false, t}; }
    bool operator==(const Cell& o) const { return null == o.null && text == o.text; }
};

inline std::ostream& operator<<(std::ostream& os, const Cell& c)
{
    return os << (c.null ? std::string("NULL") : '"' + c.text.toStdString() + '"');
}

// Column (lower case) -> value.
using StoredRow = std::map<QString, Cell>;

// Stored values written in the tests' UTF-8 source ("Ñ").
inline Cell c(const char* utf8)
{
    return Cell::of(QString::fromUtf8(utf8));
}

inline QString s(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

class RecordDataTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        Clock::setFixed(kNow);
    }

    void TearDown() override
    {
        Clock::setFixed(QDateTime());
        DbTest::TearDown();
    }

    RecordQueries queries() { return RecordQueries(db()); }

    static const Schema::Table& tableOf(const QString& name)
    {
        const Schema::Table* t = Schema::table(name);
        if (!t)
            throw std::runtime_error("no table " + name.toStdString());
        return *t;
    }

    // Inserts a row; values by column name, bound by the column's type (dates as
    // month/day/year texts). A column not given takes its default.
    void insert(const QString& table, const std::map<QString, QVariant>& values)
    {
        const Schema::Table& t = tableOf(table);
        Statement s(u"insert into ");
        s.table(QStringLiteral("Patient_Data.dbo.") + t.name).sql(u" (");
        bool first = true;
        for (const auto& [column, value] : values) {
            if (!first)
                s.sql(u", ");
            s.column(column);
            first = false;
        }
        s.sql(u") values (");
        first = true;
        for (const auto& [column, value] : values) {
            if (!first)
                s.sql(u", ");
            first = false;
            const Schema::Column* c = t.column(column);
            if (!c)
                throw std::runtime_error("no column " + column.toStdString());
            if (value.isNull())
                s.value(QVariant());
            else if (c->type == Schema::Type::Date)
                s.date(value.toString());
            else if (c->type == Schema::Type::DateTime)
                s.dateTime(value.toString());
            else
                s.value(value);
        }
        s.sql(u")");
        db().execute(s);
    }

    // Every column of the table filled with a value of its own (`tag` tells rows apart);
    // `keys` overrides the key columns.
    std::map<QString, QVariant> fullRow(const QString& table, const std::map<QString, QVariant>& keys,
                                        const QString& tag)
    {
        std::map<QString, QVariant> row;
        for (const Schema::Column& c : tableOf(table).columns) {
            switch (c.type) {
            case Schema::Type::Text:
                row[c.name] = QStringLiteral("%1 %2").arg(tag, c.name);
                break;
            case Schema::Type::Date:
                row[c.name] = QStringLiteral("01/02/1950");
                break;
            case Schema::Type::DateTime:
                row[c.name] = QStringLiteral("01/02/1950 03:04:05 AM");
                break;
            default:
                row[c.name] = 7;
                break;
            }
        }
        for (const auto& [k, v] : keys)
            row[k] = v;
        return row;
    }

    // All rows matching the keys, every column.
    std::vector<StoredRow> readRows(const QString& table, const std::map<QString, QString>& keys)
    {
        Statement s(u"select * from ");
        s.table(QStringLiteral("Patient_Data.dbo.") + table);
        const char16_t* joiner = u" where ";
        for (const auto& [k, v] : keys) {
            s.sql(joiner).column(k).sql(u" = ").text(v);
            joiner = u" and ";
        }
        Recordset rs = db().query(s);
        std::vector<StoredRow> out;
        for (; !rs.isEOF(); rs.MoveNext()) {
            StoredRow row;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const Field f = rs.field(i);
                row[f.name().toLower()] = f.isNull() ? Cell{} : Cell::of(f.text());
            }
            out.push_back(std::move(row));
        }
        // In key order: an update may move a row within the table (PostgreSQL does).
        const Schema::Table& t = tableOf(table);
        const auto sortKey = [&t](const StoredRow& row) {
            QString key;
            if (t.primaryKey.isEmpty()) {
                for (const auto& [column, cell] : row)
                    key += cell.text + u'\x1f';
            } else {
                for (const QString& column : t.primaryKey)
                    key += row.at(column.toLower()).text + u'\x1f';
            }
            return key;
        };
        std::stable_sort(out.begin(), out.end(), [&](const StoredRow& a, const StoredRow& b) {
            return sortKey(a) < sortKey(b);
        });
        return out;
    }

    StoredRow readRow(const QString& table, const std::map<QString, QString>& keys)
    {
        const std::vector<StoredRow> rows = readRows(table, keys);
        if (rows.size() != 1)
            throw std::runtime_error(table.toStdString() + ": expected one row, found " + std::to_string(rows.size()));
        return rows.front();
    }

    int count(const QString& table, const std::map<QString, QString>& keys = {})
    {
        return int(readRows(table, keys).size());
    }

    // 03/10/2020 02:15:37 PM
    static inline const QDateTime kNow{QDate(2020, 3, 10), QTime(14, 15, 37)};
};

// Compares two whole rows; `changed` lists the columns (lower case) expected to differ and what
// they must hold afterwards. Every other column must be unchanged.
inline void expectRow(const StoredRow& before, const StoredRow& after,
                      const std::map<QString, Cell>& changed, const std::string& where)
{
    ASSERT_EQ(before.size(), after.size()) << where;
    for (const auto& [column, old] : before) {
        const auto it = changed.find(column);
        const Cell expected = it == changed.end() ? old : it->second;
        EXPECT_EQ(after.at(column), expected) << where << ": column " << column.toStdString();
    }
    for (const auto& [column, value] : changed)
        EXPECT_TRUE(before.count(column)) << where << ": no column " << column.toStdString();
}

} // namespace Tavrolin::Testing
