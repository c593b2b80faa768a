#pragma once

#include "Tavrolin/tavrolin_export.h"

#include <QString>
#include <exception>

namespace Tavrolin {

// A run-time error as the library reports it: a number and a description. Database failures
// also carry the driver's own code and the statement text (never the bound values).
class TAVROLIN_EXPORT Error : public std::exception {
public:
    // Numbers the library raises itself, with the platform's usual meaning.
    enum : int {
        InvalidProcedureCall = 5,
        Overflow = 6,
        ObjectRequired = 91,
        InvalidUseOfNull = 94,
        ClientSiteNotAvailable = 398,
        CannotCreateObject = 429,
        ObjectDoesNotSupport = 438,
        InvalidIdentifier = 3001,
        ObjectClosed = 3704,
        DatabaseError = -2147217900,
    };

    Error(int number, QString description);
    Error(int number, QString description, QString nativeCode, QString statement);

    int number() const noexcept { return m_number; }
    const QString& description() const noexcept { return m_description; }
    // The driver's error code (SQLSTATE on PostgreSQL, the result code on SQLite); empty otherwise.
    const QString& nativeCode() const noexcept { return m_nativeCode; }
    const QString& statement() const noexcept { return m_statement; }

    const char* what() const noexcept override;

private:
    int m_number;
    QString m_description;
    QString m_nativeCode;
    QString m_statement;
    QByteArray m_what;
};

} // namespace Tavrolin
