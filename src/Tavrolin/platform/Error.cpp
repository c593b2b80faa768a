/*
 * Builds the record behind a run-time error; the short constructor forwards to the full one with
 * an empty native code and statement, and the accessors read straight from the record that all
 * copies share.
 */
#include "Tavrolin/platform/Error.h"
#include "Tavrolin/platform/Error_p.h"

namespace Tavrolin {

Error::Error(int number, QString description)
    : Error(number, std::move(description), QString(), QString())
{
}

Error::Error(int number, QString description, QString nativeCode, QString statement)
{
    auto d = std::make_shared<ErrorPrivate>();
    d->m_number = number;
    d->m_description = std::move(description);
    d->m_nativeCode = std::move(nativeCode);
    d->m_statement = std::move(statement);
    // Encoded once here because what() hands out a pointer into this array, which stays valid
    // while one copy of the error lives.
    d->m_what = d->m_description.toUtf8();
    if (!d->m_statement.isEmpty())
        d->m_what += "\n" + d->m_statement.toUtf8();
    m_d = std::move(d);
}

int Error::number() const noexcept { return m_d->m_number; }
const QString& Error::description() const noexcept { return m_d->m_description; }
const QString& Error::nativeCode() const noexcept { return m_d->m_nativeCode; }
const QString& Error::statement() const noexcept { return m_d->m_statement; }

const char* Error::what() const noexcept
{
    return m_d->m_what.constData();
}

} // namespace Tavrolin
