/*
 * Joins the description and, where there is one, the statement text on a new line into UTF-8 bytes
 * at construction, so that the noexcept what() only returns a pointer.
 */
#include "Tavrolin/platform/Error.h"

namespace Tavrolin {

Error::Error(int number, QString description)
    : Error(number, std::move(description), QString(), QString())
{
}

Error::Error(int number, QString description, QString nativeCode, QString statement)
    : m_number(number)
    , m_description(std::move(description))
    , m_nativeCode(std::move(nativeCode))
    , m_statement(std::move(statement))
{
    m_what = m_description.toUtf8();
    if (!m_statement.isEmpty())
        m_what += "\n" + m_statement.toUtf8();
}

const char* Error::what() const noexcept
{
    return m_what.constData();
}

} // namespace Tavrolin
