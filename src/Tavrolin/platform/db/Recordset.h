#pragma once

#include "Tavrolin/tavrolin_export.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace Tavrolin {

// One column of the current row. The value is kept as the database returned it (null stays
// null; dates and date-times as QDate and QDateTime on every backend); text() is how the library
// shows it: null as "", numbers in plain decimal, a date as mm/dd/yyyy and a date and time as
// "03/10/2020 02:15:37 PM".
class TAVROLIN_EXPORT Field {
public:
    Field() = default;
    Field(QString name, QVariant value) : m_name(std::move(name)), m_value(std::move(value)) {}

    const QString& name() const { return m_name; }
    const QVariant& value() const { return m_value; }
    bool isNull() const { return m_value.isNull(); }
    QString text() const { return textOf(m_value); }

    static QString textOf(const QVariant& value);

private:
    QString m_name;
    QVariant m_value;
};

// What a query gives back, read forward. A result without rows is no error: isEOF() is true
// at once. A row that cannot be read (opening the result or moving on to it) raises Error with
// the driver's code and text, exactly as a statement that fails; the recordset is closed then,
// so a list is never taken for complete when it was cut short.
class TAVROLIN_EXPORT Recordset {
public:
    Recordset() = default;
    Recordset(QSqlQuery query, QString statement);
    // Reads every row at once and lets go of the statement, for results that hold a lock while
    // their statement is open (an UPDATE ... RETURNING on SQLite).
    static Recordset readAll(QSqlQuery query, QString statement);
    Recordset(Recordset&&) noexcept = default;
    Recordset& operator=(Recordset&&) noexcept = default;
    ~Recordset();

    bool isEOF() const { return m_eof; }
    bool isOpen() const { return m_open; }

    int fieldCount() const { return int(m_names.size()); }
    QString fieldName(int index) const;
    // Column by name, case-insensitively (PostgreSQL folds unquoted names); a name the result
    // does not have raises error 3265, as does reading past the end.
    Field field(const QString& name) const;
    Field field(int index) const;
    QVariant value(const QString& name) const { return field(name).value(); }
    QString text(const QString& name) const { return field(name).text(); }

    void MoveNext();
    void Close();

private:
    enum class ColumnKind { Other, Date, DateTime };
    int indexOf(const QString& name) const;
    void readRow();
    bool fetchFromQuery();

    std::unique_ptr<QSqlQuery> m_query;
    QString m_statement;
    std::vector<QString> m_names;
    std::vector<ColumnKind> m_kinds;   // from the SQLite declared types; Other elsewhere
    std::vector<QVariant> m_row;
    std::vector<std::vector<QVariant>> m_buffer;   // readAll: the rows still to come
    size_t m_nextBuffered = 0;
    bool m_buffered = false;
    bool m_eof = true;
    bool m_open = false;
};

} // namespace Tavrolin
