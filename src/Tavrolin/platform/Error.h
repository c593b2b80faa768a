#pragma once

#include "Tavrolin/tavrolin_export.h"

#include <QString>
#include <exception>
#include <memory>

namespace Tavrolin {

class ErrorPrivate;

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
    // Copied, never moved: a moved-from error would have nothing to report.
    Error(const Error&) noexcept = default;
    Error& operator=(const Error&) noexcept = default;

    int number() const noexcept;
    const QString& description() const noexcept;
    // The driver's error code (SQLSTATE on PostgreSQL, the result code on SQLite); empty otherwise.
    const QString& nativeCode() const noexcept;
    const QString& statement() const noexcept;

    const char* what() const noexcept override;

private:
    // Shared by the copies, which an exception makes on its way; never changed once made.
    std::shared_ptr<const ErrorPrivate> m_d;
};

} // namespace Tavrolin
